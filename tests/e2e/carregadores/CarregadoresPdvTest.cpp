// The sale and ticket loaders served by korvane-servidor as the point of sale (TCP) and a web client
// (REST) call them: the tickets of a mixed sale, the fiscal-printer record with its out packet and the
// pending sale, each packet decoded field by field (names, types, widths and values), and a refusal.
#include "platform/data/ClientDataSet.h"
#include "tests/db/carregadores/CarregadoresDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

using e2e::Bytes;
using e2e::CampoEsperado;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Calls the loaders on a running server and decodes the data packets they return. The same seed
// data is written again before each test, so the ids, numbers and prices expected below all refer
// to it. Answers arrive in two shapes: over TCP the values sit in a "result" array, over REST the
// body is the packet itself. Either way the packet is loaded into a client dataset, whose fields
// are then compared with a table of names, types, widths and texts.
class CarregadoresPdv : public e2e::EventoNoServidor<carregadorestest::kDados> {
protected:
    void SetUp() override { korvane::test::ExecRaw(carregadorestest::kDados); }
    // Returns void because ASSERT_TRUE leaves the function with a bare return, which a function
    // returning a value would not compile with.
    static void Conectar(TcpClient& pdv) { ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session")); }
};

using namespace data;

} // namespace

// The sale mixes tickets of different kinds. The first record is checked in full, and the third
// only for the flag that sets it apart.
TEST_F(CarregadoresPdv, WebClientReloadsTheTicketsOfAMixedSaleOverRest)
{
    // The sale id travels as the last segment of the path, so a GET without a body is enough.
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarPassagensDaVenda/49001", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    TClientDataSet cds;
    cds.SetData(Bytes(r.Json()));
    ASSERT_EQ(cds.RecordCount(), 4);
    // Entries stand in packet order, because the loop below pairs them with the fields by
    // position. Each holds name, type, size and the value as text, with a decimal comma. An empty
    // text means the value is not compared, only the name, type and size. Text codes are padded to
    // their width: the model "BPE4901" has 7 characters and gets 3 spaces in front to fill 10, and
    // ticket 49001 gets 5 zeros.
    const CampoEsperado esperado[] = {
        {"Id", ftInteger, 0, "49001"},
        {"MotivoViagem", ftInteger, 0, "7"},
        {"Codigo", ftString, 5, "00049"},
        {"Empresa", ftString, 5, "00049"},
        {"Modelo", ftString, 10, "   BPE4901"},
        {"Serie", ftString, 5, "    1"},
        {"Bilhete", ftString, 10, "0000049001"},
        {"CodAgExt", ftString, 10, "4901"},
        {"Operador", ftString, 10, "S4901"},
        {"Venda", ftDateTime, 0, "01/05/2027 10:30:00"},
        {"Hora", ftTime, 0, "10:30:00"},
        {"DataCaixa", ftDate, 0, "01/05/2027"},
        {"Saida", ftDate, 0, "10/05/2027"},
        {"HorInic", ftTime, 0, "08:00:00"},
        {"Viagem", ftDate, 0, "10/05/2027"},
        {"HorPart", ftTime, 0, "08:00:00"},
        {"CodLin", ftString, 10, "L49"},
        {"Sentido", ftString, 5, "Ida"},
        {"Categ", ftString, 2, "01"},
        {"Poltrona", ftString, 3, "12"},
        {"CodOrig", ftString, 10, "4901"},
        {"CodDes", ftString, 10, "4902"},
        {"CodEmb", ftString, 10, "4901"},
        {"Desemb", ftString, 10, "4902"},
        {"Tarifa", ftBCD, 4, "100"},
        {"Seguro", ftBCD, 4, "2,5"},
        {"Pedagio", ftBCD, 4, "3"},
        {"Balsa", ftBCD, 4, "1"},
        {"TaxaEmb", ftBCD, 4, "4,5"},
        {"SeguroViagem", ftBCD, 4, "0"},
        {"Adicional", ftBCD, 4, "4"},
        {"DescontoRecurso", ftBCD, 4, "2"},
        {"DescontoEfetivo", ftBCD, 4, "3"},
        {"DescontoLimite", ftBCD, 4, "0"},
        {"DescontoAutorizado", ftBCD, 4, "0"},
        {"DescontoItem_Id", ftInteger, 0, ""},
        {"TipoBilh", ftString, 2, "W9"},
        {"TipoBilhete_Descricao", ftString, 60, "Passagem de carga"},
        {"SitBilh", ftString, 1, "N"},
        {"Passageiro_Id", ftInteger, 0, "49004"},
        {"CPF", ftString, 14, "555.666.777-88"},
        {"NomePass", ftString, 60, "Passageira Bilhete"},
        {"NumDoc", ftString, 20, "DOC-1"},
        {"OrgExp", ftString, 20, "SSP"},
        {"Fone", ftString, 20, "11 3333-0000"},
        {"Tipo", ftString, 1, "1"},
        {"PassagemVendaCasada", ftInteger, 0, ""},
        {"Informatizado", ftInteger, 0, "0"},
        {"Agencia_Emitente", ftString, 73, "4901 - Origem Carga"},
        {"Cliente_Id", ftInteger, 0, "49003"},
        {"Cliente_Nome", ftString, 70, "Cliente Carga"},
        {"Cliente_Documento", ftString, 18, "111.222.333-44"},
        {"Agente_Nome", ftString, 70, "Vendedor Carga"},
        {"Agente_Login", ftString, 30, "carga"},
        {"DataRegistro", ftDate, 0, "01/05/2027"},
        {"HoraRegistro", ftTime, 0, "10:30:00"},
        {"Venda_Id", ftInteger, 0, "49001"},
        {"RequisicaoDados", ftString, 20, "REQ-1"},
        {"ValorAcrescimo", ftBCD, 4, "0,5"},
        {"ValorDesconto", ftBCD, 4, "0,25"},
        {"VendaItem_Id", ftInteger, 0, "49001"},
        {"Cartao", ftInteger, 0, "1"},
        {"IsentarGeral", ftShortint, 0, "1"},
        {"CupomDesconto_Id", ftInteger, 0, "49001"},
        {"Viagem_Id", ftInteger, 0, "49001"},
        {"IntermediacaoValor", ftBCD, 4, "2"},
    };
    // The ids handed out by the database are not fixed: checked apart.
    EXPECT_NE(cds.FieldByName("DescontoItem_Id").AsInteger(), 0);
    // This id and the one above have an empty text in the table, so the loop skips their values.
    // These two checks make sure that they are at least filled in.
    EXPECT_NE(cds.FieldByName("PassagemVendaCasada").AsInteger(), 0);
    // Has to be fatal: the loop runs up to the packet's field count and indexes the table with it,
    // so a longer packet would read past the end of the table. A new field in the packet needs an
    // entry at the same position.
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(std::size(esperado)));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        const auto& e = esperado[i];
        EXPECT_EQ(cds.Fields(i).FieldName(), e.nome);
        EXPECT_EQ(cds.Fields(i).DataType(), e.tipo) << e.nome;
        EXPECT_EQ(cds.Fields(i).Size(), e.tamanho) << e.nome;
        // Tests the first character of the expected text, so "" skips the comparison while "0" is
        // still compared.
        if (*e.valor) EXPECT_EQ(cds.Fields(i).AsString(), e.valor) << e.nome;
    }
    // The printed form of the sale is the computerised one.
    cds.Next();
    // Two steps from the first record lead to the third, ticket 49003. It carries 1 where the
    // first record has 0.
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Id").AsString(), "49003");
    EXPECT_EQ(cds.FieldByName("Informatizado").AsString(), "1");
}

TEST_F(CarregadoresPdv, PointOfSaleReadsTheFiscalPrinterRecordInItsOutPacketOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.CarregarDadosImpressaoECF", {"49", "ECF", "1", "49002", 49006});
    // An answer with "error" has no "result", and reading it below would throw. Failing here
    // prints the server's message instead.
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The out parameter comes first and the function's own result last, so the packet is element 0
    // and the boolean element 1.
    const bj::array& resposta = r.at("result").as_array(); // pDados, the result
    ASSERT_EQ(resposta.size(), 2u);
    EXPECT_EQ(resposta[1], bj::value(true));
    TClientDataSet cds;
    cds.SetData(Bytes(resposta[0]));
    ASSERT_EQ(cds.RecordCount(), 1);
    // The 88 fields at their widths, and the values of the ticket without seat paid by a credit card in 3.
    const CampoEsperado esperado[] = {
        {"Id", ftInteger, 0, "49002"}, {"Codigo", ftString, 5, "00049"}, {"Empresa", ftString, 5, "00049"},
        {"Modelo", ftString, 10, "       ECF"}, {"Serie", ftString, 5, "    1"}, {"Bilhete", ftString, 10, "0000049002"},
        {"Descricao", ftString, 50, "Origem Carga x Destino Carga"}, {"AgenciaEmitente_Codigo", ftString, 4, "4901"},
        {"AgenteEmitente_CodigoSAT", ftString, 6, "S4901"}, {"Empresa_NomeUsual", ftString, 25, ""},
        {"Agencia_Emitente", ftString, 50, ""}, {"Agente_Nome", ftString, 35, ""}, {"Agente_Login", ftString, 25, ""},
        {"DataVenda", ftDate, 0, "01/05/2027"}, {"HoraVenda", ftTime, 0, "10:31:00"},
        {"DataCaixa", ftDate, 0, "01/05/2027"}, {"DataSaida", ftDate, 0, "10/05/2027"},
        {"HoraSaida", ftTime, 0, "08:00:00"}, {"DataViagem", ftDate, 0, "10/05/2027"},
        {"HoraViagem", ftTime, 0, "08:00:00"}, {"Linha_Codigo", ftString, 5, "L49"}, {"Sentido", ftString, 5, "Ida"},
        {"Prefixo", ftString, 15, "ANTT-49"}, {"Categoria", ftString, 2, "01"}, {"Poltrona", ftString, 2, "0"},
        {"Origem_Codigo", ftString, 4, "4901"}, {"Destino_Codigo", ftString, 4, "4902"},
        {"Embarque_Codigo", ftString, 4, "4901"}, {"Desembarque_Codigo", ftString, 4, "4902"},
        {"Embarque", ftString, 60, "4901-Origem Carga"}, {"Desembarque", ftString, 60, "4902-Destino Carga"},
        {"ICMSVlr", ftFloat, 0, "9,6"}, {"ICMS", ftFloat, 0, "12"}, {"OutrosVlr", ftFloat, 0, "2,92"},
        {"Outros", ftFloat, 0, "3,65"}, {"TipoPagamento", ftString, 50, "Cartão crédito 3x "},
        {"FormaPagamento", ftString, 25, "Cartão crédito 3x "}, {"Embarque_UF", ftString, 2, "YA"},
        {"Desembarque_UF", ftString, 2, "YB"}, {"Plataforma", ftString, 6, ""}, {"UFEmb_Id", ftInteger, 0, "49001"},
        {"UFDesemb_Id", ftInteger, 0, "49002"}, {"TEF1Via", ftString, 500, "VIA CLIENTE 49"},
        {"TEF2Via", ftString, 500, "VIA LOJA 49"}, {"Viagem_Tipo", ftString, 20, "Extra"},
        {"Acerto_Valor", ftFloat, 0, "131"}, {"Acerto_ValorPago", ftFloat, 0, ""}, {"Tarifa", ftFloat, 0, "80"},
        {"Seguro", ftFloat, 0, "0"}, {"TaxaEmbarque", ftFloat, 0, "4,5"}, {"Adicional", ftFloat, 0, "0"},
        {"Pedagio", ftFloat, 0, ""}, {"Balsa", ftFloat, 0, ""}, {"DescontoRecurso", ftFloat, 0, "0"},
        {"DescontoEfetivo", ftFloat, 0, "0"}, {"DescontoLimite", ftFloat, 0, "0"},
        {"DescontoAutorizado", ftFloat, 0, "0"}, {"DescontoItem_Id", ftInteger, 0, "0"},
        {"TipoBilhete", ftString, 2, "W9"}, {"Situacao", ftString, 1, "N"},
        {"Passageiro_Nome", ftString, 100, "Caio Cupom Fiscal"},
        {"Passageiro_NumeroDocto", ftString, 20, "DOC-2"}, {"Passageiro_OrgExpDocto", ftString, 10, "SSP"},
        {"Passageiro_Telefone", ftString, 15, "11 3333-0000 r."}, {"ALP_Id", ftInteger, 0, ""}, {"Venda_Id", ftInteger, 0, "49001"},
        {"Cliente_Nome", ftString, 35, ""}, {"Cliente_Documento", ftString, 20, ""}, {"VendaItem_Id", ftInteger, 0, ""},
        {"Informatizado", ftBoolean, 0, "True"}, {"CodigoRecebimento", ftInteger, 0, ""},
        {"Layout", ftString, 1500, ""}, {"Impressora", ftString, 50, ""}, {"LPP", ftString, 50, ""},
        {"Altura", ftInteger, 0, ""}, {"Largura", ftInteger, 0, ""}, {"TituloImpressao", ftString, 50, ""},
        {"DataRegistro", ftDate, 0, ""}, {"HoraRegistro", ftTime, 0, ""}, {"Tipo", ftString, 10, ""},
        {"Observer_Id_Fila", ftInteger, 0, ""}, {"Msg", ftString, 100, ""}, {"Observer_Imprimiu", ftBoolean, 0, ""},
        {"Observer_COO", ftString, 10, ""}, {"Observer_CCF", ftString, 10, ""},
        {"Observer_NumeroSerie", ftString, 20, ""}, {"TarifaReal", ftCurrency, 0, "0,00"},
        {"TarifaPromocional", ftCurrency, 0, "0,00"},
    };
    // Keeps the table at 88 entries at compile time, the same number the empty packet is held to
    // below. The amounts in it belong together: with a fare of 80, ICMS at 12 percent gives 9,6
    // and the other taxes at 3,65 percent give 2,92. Currency fields print two decimals, so their
    // zero reads "0,00", while a float zero reads "0".
    static_assert(std::size(esperado) == 88);
    e2e::ConferirCampos(cds, esperado);

    // An unknown ticket: true and the 88 fields without a record.
    r = pdv.Execute("TSMVendas.CarregarDadosImpressaoECF", {"49", "ECF", "1", "99999", 49001});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The boolean is true here as well, so it does not tell whether the ticket was found. A caller
    // has to look at the record count.
    EXPECT_EQ(r.at("result").at(1), bj::value(true));
    // The same dataset is loaded again, so the counts below describe this second packet and not
    // the first one.
    cds.SetData(Bytes(r.at("result").at(0)));
    EXPECT_EQ(cds.FieldCount(), 88);
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST_F(CarregadoresPdv, PendingSaleComesBackInThePricedSeatLayoutOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    bj::value r = pdv.Execute("TSMVendas.CarregarDadosVendaPendentePDV", {49003});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    // The loop below only proves that each field received is a known one. This count is what
    // notices a field that has gone missing.
    ASSERT_EQ(cds.FieldCount(), 129);
    ASSERT_EQ(cds.RecordCount(), 2);
    // Every field as the priced-seat packet defines it (type and width).
    for (int i = 0; i < cds.FieldCount(); ++i) {
        // Fields are looked up by name, so their order is not part of this check, unlike in the
        // mixed sale test. The lookup must be fatal when it fails, since the lines after it
        // dereference the iterator.
        const auto& campo = cds.Fields(i);
        const auto& campos = korvane::test::CamposPassagem();
        auto c = std::find_if(campos.begin(), campos.end(), [&](const auto& x) { return x.Nome == campo.FieldName(); });
        ASSERT_NE(c, campos.end()) << campo.FieldName();
        EXPECT_EQ(campo.DataType(), c->Tipo) << c->Nome;
        EXPECT_EQ(campo.Size(), c->Tamanho) << c->Nome;
    }
    // The first ticket, field by field where the values matter to the confirmation.
    const std::pair<const char*, const char*> valores[] = {
        {"Bilhete_Numero", "49011"}, {"Bilhete_Modelo", "   BPE4901"}, {"Empresa_Codigo", "00049"},
        {"Poltrona", "21"}, {"Linha_Codigo", "L49"}, {"Categoria_Codigo", "01"}, {"Viagem_Id", "49001"},
        {"TarifaGravar", "103,00"}, {"TarifaTela", "113,00"}, {"Total", "113,00"}, {"Seguro", "2,50"}, {"TaxaEmbarque", "4,50"},
        {"Pedagio", "3,00"}, {"Balsa", "1,00"}, {"Adicional", "4,00"}, {"ICMS", "12"}, {"Outros", "3,65"},
        {"DataHoraSaida", "10/05/2027 08:00:00"}, {"DataHoraViagem", "10/05/2027 08:00:00"},
        {"Semaforo_Id", "49003"}, {"Passageiro_Nome", "Passageira Pessoa"}, {"Passageiro_Id", "49004"},
        {"Pessoa_Id", "49004"}, {"MelhorIdade", "True"}, {"VendaEmAberto", "False"}, {"Registrada", "False"},
        {"JaTemDescontoPromocional", "True"}, {"PassagemVinculada_Id", "49012"}, {"IdAmigo", "4711"},
    };
    // The dataset still stands on its first record after loading, so these values belong to the
    // first of the two tickets.
    for (const auto& [nome, valor] : valores) EXPECT_EQ(cds.FieldByName(nome).AsString(), valor) << nome;

    // Over REST the same packet.
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/CarregarDadosVendaPendentePDV/49003", Web());
    // The full comparison was done on the TCP packet. Here the two counts and one price are enough
    // to show that the other route delivers the same layout and data.
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    TClientDataSet pelaWeb;
    pelaWeb.SetData(Bytes(rest.Json()));
    EXPECT_EQ(pelaWeb.FieldCount(), 129);
    EXPECT_EQ(pelaWeb.RecordCount(), 2);
    EXPECT_EQ(pelaWeb.FieldByName("TarifaGravar").AsString(), "103,00");
}

// Here an unknown ticket is an error, whereas the fiscal printer loader answers true with an empty
// packet.
TEST_F(CarregadoresPdv, UnknownTicketsPassengerIsRefusedOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    Conectar(pdv);
    // The passenger object is written by hand in its marshalled form, with type, id and fields.
    // Only the four values that identify the ticket are given, and number 1 matches no ticket in
    // the seed data.
    const bj::value detalhe{{"type", "uTipo.TDadosPassageiro"},
                            {"id", 1},
                            {"fields", {{"Codigo", "00049"}, {"Modelo", "BPE4901"}, {"Serie", "1"}, {"Bilhete", "1"}}}};
    // The whole answer is compared, so it must hold the error text and nothing else, with no
    // "result" beside it.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.CarregarDadosPassageiroPassagem", {detalhe, false})),
              R"({"error":"Dados do passageiro não encontrado..."})");
}
