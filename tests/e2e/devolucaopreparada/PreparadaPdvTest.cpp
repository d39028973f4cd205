// A refund prepared and confirmed through korvane-servidor: a point of sale (TCP, terminal 7) saves the
// header entity with Execute, asks DevolucaoPassagemItem for each ticket's item entity (its fare view
// FPassagem nested) and stores the items with ExecuteItens; the confirmation of the stored refund
// answers whether it is paid later, over REST and over TCP; a web client lists the refunds with
// CarregarDevolucaoPassagemV2. The world is the database tests' (tests/db/devolucaopreparada).
#include "common/uBaseObject.h"
#include "orm/tbDevolucao.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/devolucaopreparada/PreparadaFixture.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace devprep;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

inline const std::string kDados = kMundo;

class PreparadaPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        ExecRaw(kLimpar);
    }

    static e2e::RawHttpReply Post(const std::string& metodo, const std::string& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMDevolucao/%22" + metodo + "%22/", Web(), corpo,
                                 20s);
    }

    // Execute over TCP: the header comes back with its new key.
    static int NovaDevolucao(TcpClient& pdv)
    {
        const bj::value r = pdv.Execute("TSMDevolucao.Execute", {TZuBaseObject::ObjetoParaJSON(Cabecalho())});
        EXPECT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
        return r.at("result").at(0).at("fields").at("FId").to_number<int>();
    }

    // The item of a ticket over TCP, stored into the refund through ExecuteItens.
    static bj::value Incluir(TcpClient& pdv, int devolucao, int passagem)
    {
        const bj::value r = pdv.Execute("TSMDevolucao.DevolucaoPassagemItem",
                                        {devolucao, "00969", "1", Modelo(passagem), Numero(passagem), true, false,
                                         json::Marshal(Sessao())});
        EXPECT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
        const bj::value item = r.at("result").at(0);
        const bj::object& f = item.at("fields").as_object();
        rtl::Variant pacote = PacoteItens({{.Devolucao_Id = devolucao, .MSGPA50_Id = f.at("FMSGPA50_Id").to_number<int>(),
                                            .Credito = f.at("FCredito").to_number<int>(),
                                            .ValorDinheiro = f.at("FValorDinheiro").to_number<double>()}});
        const bj::value g = pdv.Execute("TSMDevolucao.ExecuteItens", {rpc::BytesToJson(pacote.AsBytes())});
        EXPECT_TRUE(g.as_object().contains("result")) << bj::serialize(g);
        EXPECT_EQ(g.at("result").as_array().back(), true) << bj::serialize(g);
        return item;
    }
};

} // namespace

TEST_F(PreparadaPdv, APreparedRefundIsStoredAndConfirmedOverTcpAndRest)
{
    ExecRaw("INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9690011, 9690006);"
            " INSERT INTO AcertoTEF (TipoCartao, CodigoAutorizacao, Valor, Venda_Id) VALUES (1, 'AUT-E2E', 107, 9690011)");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // A refund of two cash tickets, prepared over TCP.
    const int id = NovaDevolucao(pdv);
    ASSERT_GT(id, 0);
    const bj::value item = Incluir(pdv, id, 9690002);
    EXPECT_EQ(item.at("type"), "tbDevolucao.Item.TCLDevolucaoPassagemItem");
    EXPECT_EQ(item.at("fields").at("FTotal").to_number<double>(), 107);
    EXPECT_EQ(item.at("fields").at("FMulta").to_number<double>(), 5);
    const bj::value& vista = item.at("fields").at("FPassagem");
    EXPECT_EQ(vista.at("type"), "tbDevolucao.Passagem.TCLDevolucaoPassagem");
    EXPECT_EQ(vista.at("fields").at("FPassagem_Bilhete"), "9690002");
    EXPECT_EQ(vista.at("fields").at("FTarifa").to_number<double>(), 100);
    EXPECT_EQ(vista.at("fields").at("FItinerario"), "Preparada Centro x Preparada Bloqueada");
    Incluir(pdv, id, 9690004);
    // The same ticket again: the duplicate refusal reaches the point of sale.
    const bj::value dup = pdv.Execute("TSMDevolucao.DevolucaoPassagemItem",
                                      {id, "00969", "1", "ECF", "9690004", true, false, json::Marshal(Sessao())});
    ASSERT_TRUE(dup.as_object().contains("error")) << bj::serialize(dup);
    EXPECT_EQ(dup.at("error"), "Passagem duplicada!\rEssa passagem já existe neste registro.");

    // Confirmed over REST: the answer is ePagamentoPrazo, false for cash.
    const auto web = Post("ConfirmarDevolucaoPassagem",
                          bj::serialize(bj::object{{"_parameters", bj::array{id, json::Marshal(Sessao()), false}}}));
    ASSERT_EQ(web.Status, 200) << web.Body;
    EXPECT_EQ(bj::parse(web.Body), false);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Confirmada, Situacao) FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)),
              "1|Devolução");
    EXPECT_EQ(ColumnRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id IN (9690002, 9690004)"), (V{"D", "D"}));

    // A ticket of a credit-card sale: paid later, over TCP (ePagamentoPrazo, then the result).
    const int prazo = NovaDevolucao(pdv);
    const bj::value cartao = Incluir(pdv, prazo, 9690006);
    EXPECT_EQ(cartao.at("fields").at("FCredito"), 1);
    EXPECT_EQ(cartao.at("fields").at("FCodigoRecebimento"), "AUT-E2E");
    const bj::value r = pdv.Execute("TSMDevolucao.ConfirmarDevolucaoPassagem", {prazo, json::Marshal(Sessao()), false});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result"), (bj::array{true, true}));
    EXPECT_EQ(ScalarRaw("SELECT Situacao FROM DevolucaoPassagem WHERE Id = " + std::to_string(prazo)), "Solicitação");

    // Confirmed twice: refused over TCP.
    const bj::value outra = pdv.Execute("TSMDevolucao.ConfirmarDevolucaoPassagem", {prazo, json::Marshal(Sessao()), false});
    ASSERT_TRUE(outra.as_object().contains("error")) << bj::serialize(outra);
    EXPECT_EQ(std::string(outra.at("error").as_string()), kPrefixo + "Esta devolução já foi confirmada.");

    // Listed by a web client: both refunds registered today, the cash one by its situation.
    ExecRaw("UPDATE DevolucaoPassagem SET DataRegistro = CURDATE() WHERE Id IN (" + std::to_string(id) + ", " +
            std::to_string(prazo) + ")");
    auto filtro = std::make_shared<TDevolucaoPassagemV2>();
    filtro->AgenciaEmitente_Id = kAgencia;
    filtro->DataRegistro_Inicial = rtl::DateToStr(rtl::Date());
    filtro->DataRegistro_Final = rtl::DateToStr(rtl::Date());
    const std::pair<std::string, V> casos[] = {{"", {std::to_string(id), std::to_string(prazo)}},
                                               {"Devolução", {std::to_string(id)}}};
    for (const auto& [situacao, esperado] : casos) {
        SCOPED_TRACE(situacao);
        filtro->Situacao = situacao;
        const auto lista = Post("CarregarDevolucaoPassagemV2", bj::serialize(json::Marshal(filtro)));
        ASSERT_EQ(lista.Status, 200) << lista.Body;
        data::TClientDataSet cds;
        cds.SetData(e2e::Bytes(bj::parse(lista.Body)));
        V ids;
        for (cds.First(); !cds.Eof(); cds.Next()) ids.push_back(cds.FieldByName("DevolucaoPassagem_Id").AsString());
        EXPECT_EQ(ids, esperado);
    }
}

TEST_F(PreparadaPdv, TheEntitiesTravelOverRest)
{
    // Execute: the one body parameter is the header itself; the answer is the header with its key.
    const auto salvo = Post("Execute", bj::serialize(TZuBaseObject::ObjetoParaJSON(Cabecalho())));
    ASSERT_EQ(salvo.Status, 200) << salvo.Body;
    const bj::value cabecalho = bj::parse(salvo.Body);
    EXPECT_EQ(cabecalho.at("type"), "tbDevolucao.TCLDevolucao");
    const int id = cabecalho.at("fields").at("FId").to_number<int>();
    ASSERT_GT(id, 0);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Numero, '-'), Confirmada, Obs) FROM DevolucaoPassagem WHERE Id = " +
                        std::to_string(id)),
              "-|0|Preparada");

    // The item of a ticket for it, its fare view nested.
    const auto item = Post("DevolucaoPassagemItem",
                           bj::serialize(bj::object{{"_parameters", bj::array{id, "00969", "1", "ECF", "9690008", false, false,
                                                                              json::Marshal(Sessao())}}}));
    ASSERT_EQ(item.Status, 200) << item.Body;
    const bj::value v = bj::parse(item.Body);
    EXPECT_EQ(v.at("fields").at("FMSGPA50_Id"), 9690008);
    EXPECT_EQ(v.at("fields").at("FTotal").to_number<double>(), 102);
    EXPECT_EQ(v.at("fields").at("FPassagem").at("fields").at("FPassagem_Bilhete"), "9690008");
    EXPECT_EQ(v.at("fields").at("FPassagem").at("fields").at("FTaxaEmb").to_number<double>(), 0);

    // A refusal reaches the web client as the error text.
    const auto recusa = Post("DevolucaoPassagemItem",
                             bj::serialize(bj::object{{"_parameters", bj::array{id, "00969", "1", "ECF", "9690098", false,
                                                                                false, json::Marshal(Sessao())}}}));
    EXPECT_EQ(recusa.Status, 500) << recusa.Body;
    EXPECT_NE(recusa.Body.find("Passagem não encontrada no sistema."), std::string::npos) << recusa.Body;
}
