// The ticket confirmations of generations 3 and 2 at korvane-servidor, as an older point of sale calls
// them over TCP and a web client over REST: a seat of the demo trip (tomorrow's 08:00 trip 111 of line
// 1001, cashier caixa.tiete at 0002) marked and priced, then confirmed with ConfirmarPassagem_v3 or
// ConfirmarPassagem_v2 and a TConfirmacaoParam; the ticket recorded and the lock gone. One schedule
// refusal per transport, in Msg's layout. The packet is a var parameter: over TCP it comes back first,
// then Msg, pVenda_Id, pPassagem_Id and the result; REST answers a call with its first output (the
// packet) alone, so a web client reads Msg's outcome from the records.
#include "common/uCLPassagem.h"
#include "common/uTipo/Comum.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TransportePdv.h"
#include "tests/support/VendaDemo.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace bj = boost::json;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using korvane::test::ScalarRaw;
using rtl::Currency;

namespace {

rtl::TDateTime Amanha() { return rtl::IncDay(rtl::Date(), 1); }
rtl::TDateTime Partida() { return korvane::test::PartidaVendaDemo(); }
std::string Texto(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", d); }

using Resposta = e2e::RespostaPdv;
using Transporte = e2e::TransportePdv;

// The parameters of a sale-mode confirmation of sale `venda` by caixa.tiete at 0002.
bj::value Parametros(int venda)
{
    auto p = std::make_shared<TConfirmacaoParam>();
    p->Agencia_Codigo = "0002";
    p->Agente_CodigoSAT = korvane::test::SessaoVendaDemo().Funcionario_CodigoSAT;
    p->TipoConfirmacao = ctVenda;
    p->TipoAtendimento = ctNormal;
    p->Venda_Id = venda;
    p->Funcionario_Id = 60001;
    p->Usuario_Id = 60001;
    p->DataVenda = rtl::Date();
    p->Impresso = std::make_shared<TImpressoPersistent>();
    p->ImpressoClone = std::make_shared<TImpressoPersistent>();
    p->Sessao = std::make_shared<TSessao>(korvane::test::SessaoVendaDemo());
    return json::Marshal(p);
}

class ConfirmacaoGeracoesPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        korvane::test::CarregarVendaDemo();
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/570_ConfirmacaoV3.sql")));
        ExecRaw("DELETE FROM Seccionamentopdv WHERE Id = 7;"
                " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaPrecificacaoConexao', 'N'), ('FornecedorSeguroViagem', '1')");
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static Transporte PorTcp(TcpClient& pdv) { return e2e::PorTcp(pdv); }
    static Transporte PorRest() { return e2e::PorRest(servidor_->HttpPort); }

    // Seat `poltrona` marked by caixa.tiete and priced (over TCP: the packet is the confirmation's
    // second output), filled in as the point of sale fills it; its lock in `trava`, its number in `numero`.
    static bj::value PacotePrecificado(const Transporte& tcp, int poltrona, int& trava, int& numero)
    {
        const std::string partida = Texto(Partida());
        Resposta marca = tcp("TSMHorarios", "MarcacaoPoltrona_V3",
                             {"0002", "caixa.tiete", "1001", partida.c_str(), "1", "0002", "0005", "0002", "0005", 1,
                              poltrona, false, 0, partida.c_str(), "Marcar"});
        EXPECT_EQ(marca.Erro, "");
        trava = marca.Saidas.at(0).to_number<int>();
        Resposta conf = tcp("TSMVendas", "ConfirmarMarcacaoPoltronaPDV",
                            {korvane::test::PedidoJson(
                                 korvane::test::PedidoConfirmacaoVendaDemo(Partida(), 111, poltrona, trava)),
                             korvane::test::PacoteJson(korvane::test::PacotePassagem())});
        EXPECT_EQ(conf.Erro, "");
        PacoteAberto p(conf.Saidas.at(1));
        numero = p["Bilhete_Numero"].AsInteger();
        const Currency tarifa = p["TarifaTela"].AsCurrency();
        korvane::test::PreencherComoPdv(p.Cds(), tarifa, Currency(5.25));
        return korvane::test::PacoteJson(p.Cds().Data());
    }

    // The seat confirmed through `metodo` on transport `t`: True, the ticket recorded with its BPe sale
    // item (v3) or printed-form item (v2) and the lock released.
    static void Confirmar(const Transporte& t, const Transporte& tcp, const char* metodo, int poltrona)
    {
        int trava = 0, numero = 0;
        const bj::value pacote = PacotePrecificado(tcp, poltrona, trava, numero);
        Resposta venda = t("TSMVendas", "GravarVenda", {1, 2, 60001, 60001});
        ASSERT_EQ(venda.Erro, "");
        const int vendaId = venda.Saidas.at(0).to_number<int>();
        const bool v3 = std::string(metodo) == "ConfirmarPassagem_v3";
        bj::array args{pacote, Parametros(vendaId)};
        if (v3) args.emplace_back(false);
        Resposta r = t("TSMVendas", metodo, args);
        ASSERT_EQ(r.Erro, "");
        EXPECT_EQ(r.Saidas.at(0), pacote); // the packet, as it came
        const std::string passagem = ScalarRaw(
            "SELECT IFNULL(MAX(Id), 0) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'BPE0002SP' AND Bilhete = LPAD(" +
            std::to_string(numero) + ", 10, '0')");
        if (r.Saidas.size() > 1) { // over TCP: Msg, pVenda_Id, pPassagem_Id, the result
            ASSERT_EQ(r.Saidas.size(), 5u);
            EXPECT_EQ(r.Saidas[1], bj::value(""));
            EXPECT_EQ(r.Saidas[2], bj::value(vendaId));
            EXPECT_EQ(std::to_string(r.Saidas[3].to_number<int>()), passagem);
            EXPECT_EQ(r.Saidas[4], bj::value(true));
        }
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Poltrona, SitBilh, TipoBilh, CodLin) FROM MyOrb.MSGPA50 WHERE Id = " +
                            passagem),
                  std::to_string(poltrona) + "|N|01|1001");
        EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + (v3 ? "VendaItemBPe" : "VendaItem") +
                            " WHERE Venda_Id = " + std::to_string(vendaId) + " AND MSGPA50_Id = " + passagem),
                  "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id = " + std::to_string(trava)), "0");
    }

    // A row at a time line 1001 has no schedule: the schedule's refusal, then the silent abort; nothing
    // recorded.
    static void Recusar(const Transporte& t, const char* metodo)
    {
        data::TClientDataSet cds;
        cds.SetData(korvane::test::PacotePassagemBytes());
        cds.Append();
        const rtl::TDateTime semHorario = rtl::IncHour(Amanha(), 3);
        for (auto [nome, valor] : std::vector<std::pair<const char*, rtl::Variant>>{
                 {"Sentido", "Ida"}, {"Poltrona", 30}, {"DataHoraViagem", semHorario}, {"DataHoraSaida", semHorario},
                 {"Empresa_Codigo", "00001"}, {"Bilhete_Empresa", "00001"}, {"Bilhete_Modelo", "BPE0002SP"},
                 {"Bilhete_Serie", "1"}, {"Bilhete_Numero", 98}, {"Linha_Codigo", "1001"}, {"Origem_Codigo", "0002"},
                 {"Destino_Codigo", "0005"}, {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"},
                 {"Categoria_Codigo", "06"}, {"TipoBilhete", "01"}, {"Viagem_Id", 0}, {"TarifaGravar", Currency(100)}})
            cds.FieldByName(nome).SetValue(valor);
        cds.Post();
        const std::string recusa = std::string(
            t("TSMHorarios", "VerificarHorario",
              {"1001", "0002", "0005", "0002", "0005", "Ida", "06", "hvDataSaida", Texto(semHorario).c_str(),
               Texto(rtl::Now()).c_str(), 30, false, 0})
                .Saidas.at(0)
                .as_string());
        ASSERT_NE(recusa, "");
        bj::array args{korvane::test::PacoteJson(cds.Data()), Parametros(0)};
        if (std::string(metodo) == "ConfirmarPassagem_v3") args.emplace_back(false);
        Resposta r = t("TSMVendas", metodo, args);
        ASSERT_EQ(r.Erro, "");
        if (r.Saidas.size() > 1) { // over TCP: Msg after the packet, then the result
            EXPECT_EQ(r.Saidas.at(1), bj::value(recusa + "Operation aborted EAbort"));
            EXPECT_EQ(r.Saidas.back(), bj::value(false));
        }
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0000000098'"), "0");
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(ConfirmacaoGeracoesPdv, OlderPointsOfSaleConfirmOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    Confirmar(PorTcp(pdv), PorTcp(pdv), "ConfirmarPassagem_v3", 22);
    Confirmar(PorTcp(pdv), PorTcp(pdv), "ConfirmarPassagem_v2", 23);
    Recusar(PorTcp(pdv), "ConfirmarPassagem_v3");
}

TEST_F(ConfirmacaoGeracoesPdv, WebClientsConfirmOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    Confirmar(PorRest(), PorTcp(pdv), "ConfirmarPassagem_v3", 24);
    Confirmar(PorRest(), PorTcp(pdv), "ConfirmarPassagem_v2", 25);
    Recusar(PorRest(), "ConfirmarPassagem_v2");
}
