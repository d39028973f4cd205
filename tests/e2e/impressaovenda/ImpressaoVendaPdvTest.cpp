// The print data of a sale served by korvane-servidor as the point of sale (TCP) and a web client
// (REST) call it: both packets decoded field by field (names, types, widths and values) and the
// layout array, and the refusal of a sale not confirmed.
#include "platform/data/ClientDataSet.h"
#include "tests/db/impressaovenda/ImpressaoVendaDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Calls the ticket-printing method of a running server over both transports and checks what a
// client would decode from the answer. The sample rows are loaded again before each test, so a
// test does not depend on what an earlier one did to them. A TCP answer carries five values in a
// fixed order, while REST carries the ticket packet alone, so the refusal text and the false
// result are read over TCP. Each packet goes from JSON to bytes to a TClientDataSet, and reads by
// field name depend on where its cursor was last moved.
class ImpressaoVendaPdv : public e2e::EventoNoServidor<impressaovendatest::kDados> {
protected:
    void SetUp() override { korvane::test::ExecRaw(impressaovendatest::kDados); }
    // GoogleTest calls the suite teardown it finds on the fixture, and this one hides the base's,
    // so the base's has to be called here by hand. The cleanup statements run first, before the
    // base takes down what it set up.
    static void TearDownTestSuite()
    {
        korvane::test::ExecRaw(impressaovendatest::kLimpar);
        e2e::EventoNoServidor<impressaovendatest::kDados>::TearDownTestSuite();
    }
    // ASSERT_TRUE compiles only in a function returning void, which is why the client is passed in
    // by reference and not returned. When it fails it ends this helper, not the test that called
    // it.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(e2e::Pdv("GUICHE-01", "7")).as_object().contains("session")); }
    // %22 is an encoded double quote, so the method name travels quoted, the DataSnap form for a
    // POST that calls a method by its exact name. The arguments go in the body as the
    // "_parameters" array, in the same order as in a TCP call.
    static e2e::RawHttpReply Post(const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST",
                                 "/datasnap/rest/TSMVendas/%22ImprimirVendaPassagemFormaPagamentoRateio%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
};

using namespace data;

} // namespace

TEST_F(ImpressaoVendaPdv, PointOfSaleReadsBothPacketsOfACashAndCardSaleOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.ImprimirVendaPassagemFormaPagamentoRateio", {9500030, 0, 7, bj::array{}});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // pDados, pPagamento, Layout, pMsg, the result
    // This has to be fatal: the lines below index up to resposta[4].
    ASSERT_EQ(resposta.size(), 5u);
    EXPECT_EQ(resposta[2], bj::value(bj::array{}));
    EXPECT_EQ(resposta[3], bj::value(""));
    EXPECT_EQ(resposta[4], bj::value(true));

    TClientDataSet dados;
    dados.SetData(Bytes(resposta[0]));
    // The two records are tickets 9500031 and 9500032 of sale 9500030. The counts are fatal
    // because the loops below read fields by position and by name from the first record.
    ASSERT_EQ(dados.FieldCount(), 176);
    ASSERT_EQ(dados.RecordCount(), 2);
    // The first BPe ticket: its first fields by name, type, width and value ("" for NULL), then the
    // values of others by name.
    const CampoEsperado bpe[] = {
        {"Id", ftInteger, 0, "9500031"}, {"Codigo", ftString, 5, "00095"}, {"Empresa", ftString, 5, "00095"},
        {"Empresa_NomeUsual", ftString, 25, ""}, {"Modelo", ftString, 10, "       BPE"},
        {"Serie", ftString, 5, "    1"}, {"Bilhete", ftString, 10, "009500031"}, {"Descricao", ftString, 50, ""},
        {"AgenteEmitente_CodigoSAT", ftString, 6, ""}, {"Agencia_Emitente", ftString, 50, ""},
        {"Agente_Nome", ftString, 35, ""}, {"Agente_Login", ftString, 25, ""},
        {"DataVenda", ftDate, 0, "01/06/2027"}, {"DataCaixa", ftDate, 0, "01/06/2027"},
        {"DataSaida", ftDate, 0, ""}, {"HoraSaida", ftTime, 0, ""}, {"DataViagem", ftDate, 0, "10/06/2027"},
        {"HoraViagem", ftTime, 0, "08:00:00"}, {"Linha_Codigo", ftString, 5, ""},
        {"Linha_Descricao", ftString, 50, ""}, {"Linha_Prefixo", ftString, 15, ""},
        {"Linha_Passagem_Codigo", ftString, 5, "L95"},
        {"Linha_Passagem_Descricao", ftString, 50, "Origem Impressão x Destino Impressão"},
        {"Sentido", ftString, 5, "Ida"}, {"Categoria", ftString, 2, "01"}, {"Poltrona", ftString, 2, "10"},
        {"Origem_Codigo", ftString, 4, "9501"}, {"Destino_Codigo", ftString, 4, "9502"},
        {"Embarque_Id", ftInteger, 0, "9500001"}, {"Embarque_Codigo", ftString, 4, "9501"},
        {"Embarque_Nome", ftString, 30, "Origem Impressão"}, {"Embarque_UF", ftString, 2, "XQ"},
    };
    // The table is matched by position, entry i against field i, so its 32 entries must stay in
    // packet order without gaps. A column inserted near the start of the packet makes every later
    // entry fail.
    for (std::size_t i = 0; i < std::size(bpe); ++i) {
        const auto& f = dados.Fields(static_cast<int>(i));
        EXPECT_EQ(f.FieldName(), bpe[i].nome);
        EXPECT_EQ(f.DataType(), bpe[i].tipo) << bpe[i].nome;
        EXPECT_EQ(f.Size(), bpe[i].tamanho) << bpe[i].nome;
        // NULL is turned into an empty text before comparing, so this check does not tell a NULL
        // field from an empty string.
        EXPECT_EQ(f.IsNull() ? std::string() : f.AsString(), bpe[i].valor) << bpe[i].nome;
    }
    // These are looked up by name, so their order is free, and only the value is compared, not the
    // type or width.
    const std::pair<const char*, const char*> valores[] = {
        {"Tarifa", "50"}, {"TaxaEmbarque", "0"}, {"Adicional", "0"}, {"Descontos", "0"},
        {"TipoBilhete", "01"}, {"Situacao", "N"}, {"Passageiro_Nome", "Passageiro 9500031"},
        {"Venda_Id", "9500030"}, {"VendaItem_Id", "9500031"}, {"ExisteComplemento", "0"},
        {"AgenciaEmitente_Codigo", "9501"}, {"AgenciaEmitente_Nome", "Origem Impressão"},
        {"AgenciaEmitente_EnderecoNumero", "0"}, {"AgenciaEmitente_UF", "XQ"}, {"Sequencial", "0"},
        {"IsentarCobrancaImpostos", "False"}, {"BPeTipoCST_Codigo", "00"}, {"BPeTipoCST_CobrarICMS", "True"},
        {"VendaTrecho_Agrupada", "False"}, {"Passagem_Id_Principal_SeguroViagem", "0"}, {"ICMS", "0"},
        {"ICMSVlr", "0"}, {"Outros", "0"}, {"OutrosVlr", "0"}, {"TipoPagamento", ""}, {"Acerto_Valor", ""},
        {"Informatizado", ""}, {"Layout", ""}, {"NumeroDAV", ""}, {"eQRCode", ""}, {"QRCode_Erro", ""},
    };
    // The cursor still stands on the first ticket here. Its payment columns are expected blank,
    // which is half of the rule checked after Last(): the sale's totals belong to one ticket only.
    for (const auto& [nome, valor] : valores) {
        const auto& f = dados.FieldByName(nome);
        EXPECT_EQ(f.IsNull() ? std::string() : f.AsString(), valor) << nome;
    }
    // The sale-wide payment pass writes into the last ticket: the card's receipts and the total.
    dados.Last();
    EXPECT_EQ(dados.FieldByName("Id").AsString(), "9500032");
    EXPECT_EQ(dados.FieldByName("TipoPagamento").AsString(), "Cartão de crédito");
    EXPECT_EQ(dados.FieldByName("Comprovante1Via").AsString(), "VIA CLIENTE 95");
    EXPECT_EQ(dados.FieldByName("Comprovante2Via").AsString(), "VIA LOJA 95");
    // The amount is that of the whole sale: 100,00, where the fare of the first ticket alone is
    // 50.
    EXPECT_EQ(dados.FieldByName("Acerto_Valor").AsString(), "100,00");
    EXPECT_EQ(dados.FieldByName("Acerto_ValorPago").AsString(), "100,00");
    // Types and widths of the last fields.
    EXPECT_EQ(dados.Fields(175).FieldName(), "eQRCode");
    // Positions count from zero, so 175 is the last of the 176 fields.
    EXPECT_EQ(dados.Fields(175).DataType(), ftBoolean);
    EXPECT_EQ(dados.FieldByName("QRCode_Erro").Size(), 1000);
    EXPECT_EQ(dados.FieldByName("DataHoraRegistroBPe").DataType(), ftDateTime);
    EXPECT_EQ(dados.FieldByName("TaxaServicoPercentagem").DataType(), ftCurrency);

    TClientDataSet pagamento;
    pagamento.SetData(Bytes(resposta[1]));
    // There is one row for each ticket and payment form: 2 tickets x 2 forms (cash and card) = 4
    // rows.
    ASSERT_EQ(pagamento.RecordCount(), 4);
    pagamento.Last(); // the card's share of the second ticket
    // Like the ticket table, this one is in packet order, but it covers the whole packet: 18
    // entries for 18 fields. A column added to the packet needs an entry here and a new count
    // below.
    const CampoEsperado cartao[] = {
        {"Passagem_Id", ftInteger, 0, "9500032"}, {"Forma", ftString, 30, "Cartão de crédito"},
        {"Forma_Id", ftInteger, 0, "0"}, {"Bandeira_Id", ftInteger, 0, "2"}, {"Valor", ftCurrency, 0, "25,00"},
        {"ValorPago", ftCurrency, 0, "25,00"}, {"Cartao", ftBoolean, 0, "True"}, {"Bandeira", ftString, 50, "MASTERCARD"},
        {"Tipo", ftString, 50, ""}, {"Parcelas", ftInteger, 0, "2"},
        {"Comprovante1Via", ftString, 500, "VIA CLIENTE 95"}, {"Comprovante2Via", ftString, 500, "VIA LOJA 95"},
        {"NSU", ftString, 10, "NSU95"}, {"CodigoAutorizacao", ftString, 20, "AUT95"},
        {"CarteiraDigital_Id", ftInteger, 0, "0"}, {"CarteiraDigital_Nome", ftString, 50, ""},
        {"CarteiraDigitalItem_Id", ftInteger, 0, "0"}, {"CarteiraDigital_Valor", ftCurrency, 0, "0,00"},
    };
    // Fatal, because the loop uses 18 as the bound for both the packet and the table.
    ASSERT_EQ(pagamento.FieldCount(), 18);
    for (int i = 0; i < 18; ++i) {
        const auto& f = pagamento.Fields(i);
        EXPECT_EQ(f.FieldName(), cartao[i].nome);
        EXPECT_EQ(f.DataType(), cartao[i].tipo) << cartao[i].nome;
        EXPECT_EQ(f.Size(), cartao[i].tamanho) << cartao[i].nome;
        EXPECT_EQ(f.IsNull() ? std::string() : f.AsString(), cartao[i].valor) << cartao[i].nome;
    }
    pagamento.First(); // the cash share of the first ticket: no card data
    EXPECT_EQ(pagamento.FieldByName("Passagem_Id").AsString(), "9500031");
    EXPECT_EQ(pagamento.FieldByName("Forma").AsString(), "Dinheiro");
    EXPECT_EQ(pagamento.FieldByName("Cartao").AsString(), "False");
    // Asked through IsNull() because the text comparison used above would hide the difference: a
    // cash row has no card brand at all, not a brand numbered 0.
    EXPECT_TRUE(pagamento.FieldByName("Bandeira_Id").IsNull());
}

// One sale is printed and another refused over REST, then the refusal is repeated over TCP to read
// the outputs that REST leaves out.
TEST_F(ImpressaoVendaPdv, WebClientPrintsOverRestAndHearsTheRefusalOfASaleNotConfirmed)
{
    // REST answers with the first output: the ticket packet.
    auto r = Post({9500010, 0, 7, bj::array{1}});
    // Checked before parsing, since an error body might not hold a packet to decode.
    ASSERT_EQ(r.Status, 200) << r.Body;
    TClientDataSet dados;
    dados.SetData(Bytes(bj::parse(r.Body)));
    ASSERT_EQ(dados.FieldCount(), 176);
    ASSERT_EQ(dados.RecordCount(), 2);
    EXPECT_EQ(dados.FieldByName("Id").AsString(), "9500011");
    // The cursor is on the first ticket, which shows its own fare of 60; the sale's total of
    // 100,00 is again found only after moving to the last one.
    EXPECT_EQ(dados.FieldByName("Tarifa").AsString(), "60");
    dados.Last();
    EXPECT_EQ(dados.FieldByName("Acerto_Valor").AsString(), "100,00");
    EXPECT_EQ(dados.FieldByName("TipoPagamento").AsString(), "Dinheiro");

    // A sale not confirmed: no packet, and the sale stays as it was.
    r = Post({9500080, 0, 7, bj::array{}});
    // A refusal is a normal answer, not a failed call: the status stays 200 and the missing packet
    // is the only sign of it here.
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(r.Body, "null");
    // Read straight from the database, so it proves that trying to print did not confirm the sale.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9500080"), "0");

    // Over TCP the whole answer: the refusal text in pMsg and a new empty layout array.
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The layout array is sent as [2] on purpose: getting an empty one back shows that the server
    // replaces the argument and does not echo it.
    bj::value recusa = pdv.Execute("TSMVendas.ImprimirVendaPassagemFormaPagamentoRateio", {9500080, 0, 7, bj::array{2}});
    ASSERT_TRUE(recusa.as_object().contains("result")) << bj::serialize(recusa);
    EXPECT_EQ(recusa.at("result").at(2), bj::value(bj::array{}));
    EXPECT_EQ(recusa.at("result").at(3), bj::value("Venda não confirmada!\r\nnão é possível imprimir as passagens!"));
    EXPECT_EQ(recusa.at("result").at(4), bj::value(false));

    // Over TCP a failing print is an error answer with the print's prefix.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ImprimirVendaPassagemFormaPagamentoRateio",
                                        {9500070, -1, 7, bj::array{}})),
              R"({"error":"Erro ao imprimir venda: Erro ao gerar impressão! Passagen(s) não encontrada!"})");
}
