// The single-ticket print packet, the reprint layout and the card-settlement print data served by
// korvane-servidor as the point of sale (TCP) and a web client (REST) call them (the rows of
// tests/db/impressaopassagem/ImpressaoPassagemDados.h).
#include "platform/data/ClientDataSet.h"
#include "tests/db/impressaopassagem/ImpressaoPassagemDados.h"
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

using namespace impressaopassagemtest;

// Fixture whose helpers are static and reach the running server through the inherited `servidor_`.
// The tests read the same seeded rows, so expected values here must change together with that
// data.
class ImpressaoPassagemPdv : public e2e::EventoNoServidor<kDados> {
protected:
    // Hides the base class's function of the same name, so it has to call that one itself, after
    // its own cleaning statement has run.
    static void TearDownTestSuite()
    {
        korvane::test::ExecRaw(kLimpar);
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
    }
    // The ASSERT_ macros need a function returning void, so the client is passed in by reference
    // and connected in place. A reply without "session" counts as a failure.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(e2e::Pdv("GUICHE-01", "7")).as_object().contains("session")); }
    // The method name travels between encoded quotes, as in
    // /datasnap/rest/TSMVendas/%22ImprimirPassagem_NEW%22/, and the inputs as the "_parameters"
    // array of the body.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                 {{"Authorization", e2e::Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // Compares type, declared size and text on the current record, so the caller must position the
    // data set first. A null field is read as "", so an expected "" matches both null and empty
    // text. EXPECT_ lets one run report every differing field by name.
    static void Conferir(const data::TClientDataSet& d, std::span<const CampoEsperado> campos)
    {
        for (const CampoEsperado& c : campos) {
            const auto& f = d.FieldByName(c.nome);
            EXPECT_EQ(f.DataType(), c.tipo) << c.nome;
            EXPECT_EQ(f.Size(), c.tamanho) << c.nome;
            EXPECT_EQ(f.IsNull() ? std::string() : f.AsString(), c.valor) << c.nome;
        }
    }
};

using namespace data;

} // namespace

// The 63-field packet over REST and TCP alike: the computerised form's record with its flat layout.
TEST_F(ImpressaoPassagemPdv, TheSingleTicketPacketOverRestAndTcp)
{
    auto r = Post("ImprimirPassagem_NEW", {9590010, kTerminal});
    ASSERT_EQ(r.Status, 200) << r.Body;
    TClientDataSet rest;
    // Over REST the whole body is the packet, while the TCP answer below holds it as the first
    // element of "result".
    rest.SetData(Bytes(bj::parse(r.Body)));

    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value t = pdv.Execute("TSMVendas.ImprimirPassagem_NEW", {9590010, kTerminal});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    TClientDataSet tcp;
    tcp.SetData(Bytes(t.at("result").at(0)));

    // One set of expectations for both packets, so a difference between the two transports fails
    // here.
    for (TClientDataSet* d : {&rest, &tcp}) {
        ASSERT_EQ(d->FieldCount(), 63);
        ASSERT_EQ(d->RecordCount(), 2);
        d->First();
        EXPECT_EQ(d->Fields(0).FieldName(), "Id");
        // Index 62 is the last of the 63 fields; checking both ends as well as the count catches a
        // field added or moved at the edges.
        EXPECT_EQ(d->Fields(62).FieldName(), "PassagemVendaCasada");
        // Text depends on the field type: the ftFloat 100 reads "100", whereas the ftCurrency
        // amounts of the settlement test read "100,00". Modelo is padded on the left to its full
        // size of 10, seven spaces and "FPN". In Layout each of the three entries ends with "@".
        const CampoEsperado campos[] = {
            {"Id", ftInteger, 0, "9590011"}, {"Codigo", ftString, 5, "00959"}, {"Modelo", ftString, 10, "       FPN"},
            {"Descricao", ftString, 50, "Agência Lages x Agência Curitiba"}, {"DataVenda", ftDate, 0, "01/06/2027"},
            {"HoraViagem", ftTime, 0, "08:15:00"}, {"Sentido", ftString, 5, "Ida"}, {"Tarifa", ftFloat, 0, "100"},
            {"DescontoEfetivo", ftFloat, 0, "10"}, {"Informatizado", ftBoolean, 0, "True"},
            {"CodigoRecebimento", ftInteger, 0, ""}, {"Impressora", ftString, 50, "IMP-959"},
            {"LPP", ftString, 50, "66"}, {"Altura", ftInteger, 0, "600"}, {"TituloImpressao", ftString, 50, "FPN-1|11"},
            {"Cartao", ftBoolean, 0, ""}, {"Comprovante1Via", ftString, 500, "VIA B 1"},
            {"PassagemVendaCasada", ftInteger, 0, "9590001"},
            {"Layout", ftString, 1500,
             "Cartão de crédito | Cartão de débito_10_0___8_False_False_False@"
             "ICMS ( 12,00% )  Vlr ( 12,00 );_20_0___8_False_False_False@ZGV/0000000011/FPN/1_30_0___8_False_False_False@"},
        };
        Conferir(*d, campos);
    }
}

// The reprint layout travels as the platform's TLayout object with "/R" in the SAT description; a sale
// not confirmed is an error answer.
TEST_F(ImpressaoPassagemPdv, TheReprintLayoutWithItsMark)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The inputs are positional and mix strings with numbers, so their order and JSON types have
    // to stay as they are.
    bj::value r = pdv.Execute("TSMVendas.GerarReImpressaoVenda",
                              {"9591", "00959", "FPN", "1", "11", 9590010, kTerminal, 100.0, false});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // Layout, the result
    ASSERT_EQ(resposta.size(), 2u);
    EXPECT_EQ(resposta[1], bj::value(true));
    const bj::value& layout = resposta[0];
    EXPECT_EQ(layout.at("type"), bj::value("uLayoutImpressao.TLayout")) << bj::serialize(layout);
    EXPECT_EQ(layout.at("fields").at("FImpressora"), bj::value("IMP-959"));
    // Searching the serialized object finds the text whichever field of the layout carries it.
    const std::string texto = bj::serialize(layout);
    // The first print of this ticket has the same text ending in "FPN/1"; the added "/R" is what
    // tells a reprint apart.
    EXPECT_NE(texto.find("ZGV/0000000011/FPN/1/R"), std::string::npos) << texto;
    EXPECT_NE(texto.find("ICMS ( 12,00% )  Vlr ( 12,00 )"), std::string::npos) << texto;

    // Here only the mark is looked for in the raw body, since the layout's structure was checked
    // over TCP.
    auto rest = Post("GerarReImpressaoVenda", {"9591", "00959", "FPN", "1", "11", 9590010, kTerminal, 100.0, false});
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_NE(rest.Body.find("ZGV/0000000011/FPN/1/R"), std::string::npos) << rest.Body;

    // The whole reply is compared, so neither a "result" nor a differently worded message passes.
    // It runs on the connection already used above, which must still be open after the first call.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.GerarReImpressaoVenda",
                                        {"9592", "00959", "FPN", "1", "61", 9590060, kTerminal, 100.0, false})),
              R"({"error":"Venda não confirmada!"})");
}

// The card-settlement print data of a sale on two plans: over TCP the 171-field and 17-field packets
// of the first generation, over REST the 176-field ticket packet of the second.
TEST_F(ImpressaoPassagemPdv, TheCardSettlementPacketsOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.ImprimirVendaPassagemTEF", {9590100, 0, kTerminal, bj::array{}});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // pDados, pPagamento, Layout, pMsg, the result
    // The size is asserted before the elements are indexed by position; the output parameters come
    // first and the function's result last.
    ASSERT_EQ(resposta.size(), 5u);
    // This call leaves the layout an empty array and the message an empty string, with the data
    // carried by the two packets.
    EXPECT_EQ(resposta[2], bj::value(bj::array{}));
    EXPECT_EQ(resposta[3], bj::value(""));
    EXPECT_EQ(resposta[4], bj::value(true));

    TClientDataSet dados;
    dados.SetData(Bytes(resposta[0]));
    ASSERT_EQ(dados.FieldCount(), 171);
    ASSERT_EQ(dados.RecordCount(), 2);
    dados.First();
    // A sample of the 171 columns. TipoPagamento carries the instalments in its text, "3x", where
    // the payment packet below has them as the number 3 in Parcelas.
    const CampoEsperado bpe[] = {
        {"Id", ftInteger, 0, "9590101"}, {"Empresa_TAR", ftString, 20, "TAR959"},
        {"EmpresaEmitenteJuridica_Id", ftInteger, 0, "9590001"},
        {"EmpresaEmitente_Nome", ftString, 70, "Emissora 959 Ltda"},
        {"EmpresaEmitenteUF_UF", ftString, 2, "YS"}, {"TipoPagamento", ftString, 50, "Cartão de crédito 3x"},
        {"Acerto_Valor", ftCurrency, 0, "100,00"}, {"Comprovante1Via", ftString, 500, "TEF 1"},
        {"TaxaServicoPercentagem", ftCurrency, 0, "0,00"},
    };
    Conferir(dados, bpe);
    // The last column, index 170 of 171, pins the end of the field order.
    EXPECT_EQ(dados.Fields(170).FieldName(), "TaxaServicoPercentagem");

    TClientDataSet pagamento;
    pagamento.SetData(Bytes(resposta[1]));
    ASSERT_EQ(pagamento.FieldCount(), 17);
    ASSERT_EQ(pagamento.RecordCount(), 2);
    // The card plan is expected in the second of the two records, hence Last(). It shows 50,00,
    // while the ticket packet shows 100,00 for the settlement.
    pagamento.Last();
    // Tipo is expected empty although the other card fields are filled. The receipt text "TEF 1"
    // is the same one the ticket packet carries.
    const CampoEsperado cartao[] = {
        {"Forma", ftString, 30, "Cartão crédito 3x"}, {"Forma_Id", ftInteger, 0, "14"},
        {"Bandeira_Id", ftInteger, 0, "9590001"}, {"Valor", ftCurrency, 0, "50,00"},
        {"ValorPago", ftCurrency, 0, "50,00"}, {"Cartao", ftBoolean, 0, "True"}, {"Bandeira", ftString, 50, "VISA959"},
        {"Tipo", ftString, 50, ""}, {"Parcelas", ftInteger, 0, "3"}, {"Comprovante1Via", ftString, 500, "TEF 1"},
        {"Comprovante2Via", ftString, 500, "TEF 2"}, {"NSU", ftString, 10, "NSU959"},
        {"CodigoAutorizacao", ftString, 20, "NSUC959"},
    };
    Conferir(pagamento, cartao);

    auto rest = Post("ImprimirVendaPassagemTEF_v2", {9590100, 0, kTerminal, bj::array{}});
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    TClientDataSet v2;
    // This answer is a single packet rather than a list of outputs, so the parsed body is decoded
    // directly.
    v2.SetData(Bytes(bj::parse(rest.Body)));
    ASSERT_EQ(v2.FieldCount(), 176);
    v2.First();
    // The issuer's name is read from EmpresaEmitente_RazaoSocial here, with the value the first
    // generation gives in EmpresaEmitente_Nome.
    EXPECT_EQ(v2.FieldByName("EmpresaEmitente_RazaoSocial").AsString(), "Emissora 959 Ltda");
    EXPECT_EQ(v2.FieldByName("Acerto_Valor").AsString(), "100,00");
}
