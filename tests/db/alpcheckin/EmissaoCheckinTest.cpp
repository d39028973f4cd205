// TSMAlp::EmissaoWebChekin against the database, on the world of EmissaoCheckinFixture.h: the four
// identity sources, the rewritten tickets and their satellites, the fiscal counters, the ticket type
// by kind, what is left untouched, refusals, a failed print and eight sessions at once.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "modules/alp/AlpEmissaoCheckin.h"
#include "modules/vendas/VendasParaAlp.h"
#include "tests/db/alpcheckin/EmissaoCheckinFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <boost/json/array.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace emissaocheckin;
using korvane::test::AoMesmoTempo;

// What the print stage saw of the last call (the recording stage below).
int gImpressoes = 0;
void EtapaGravada(TSMAlp&, std::int32_t Venda_Id, std::int32_t Alp_Id, const TSessao&, rtl::Variant& pDados,
                  boost::json::array& Layout)
{
    ++gImpressoes;
    pDados = rtl::Variant(std::to_string(Venda_Id) + "/" + std::to_string(Alp_Id));
    Layout = boost::json::array{"layout"};
}
void EtapaQueFalha(TSMAlp&, std::int32_t, std::int32_t, const TSessao&, rtl::Variant&, boost::json::array&)
{
    throw std::runtime_error("impressora sem papel");
}

class EmissaoCheckin : public AlpDbTeste {
protected:
    EmissaoCheckin() : AlpDbTeste(kLimpar, kMundo) { InstalarVendasParaAlp(); }
    void TearDown() override
    {
        alp::DefinirEtapaImpressaoCheckin(nullptr);
        AlpDbTeste::TearDown();
    }

    struct TResposta {
        std::string Erro;
        std::int32_t Resultado = -1;
        rtl::Variant Dados;
        boost::json::array Layout;
    };
    static TResposta Emitir(TSMAlp& m, std::shared_ptr<TImpressoPersistent> forma,
                            std::shared_ptr<TZuDadosECF> ecf = std::make_shared<TZuDadosECF>(), bool voucher = false)
    {
        TResposta r;
        rpc::Out<rtl::Variant> dados;
        rpc::Out<std::int32_t> resultado;
        r.Layout = boost::json::array{"antigo"};
        r.Erro = Mensagem([&] {
            EXPECT_TRUE(m.EmissaoWebChekin(10000001, 10000501, Sessao(), forma, voucher, dados, r.Layout, ecf, resultado));
        });
        r.Resultado = resultado.Value;
        r.Dados = dados.Value;
        return r;
    }
    TResposta Emitir(std::shared_ptr<TImpressoPersistent> forma = Forma()) { return Emitir(alp, std::move(forma)); }

    // The two tickets by id: Codigo, Modelo, Serie, Bilhete, TipoBilh, Tipo, CodAgExt, Operador, whether
    // Venda is the sale's date and DataCaixa is cleared, the fare.
    static std::string Bilhetes()
    {
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Codigo, Modelo, Serie, Bilhete, IFNULL(TipoBilh, '-'), IFNULL(Tipo, '-'),"
                         " CodAgExt, IFNULL(Operador, '-'), Venda = CURDATE(), DataCaixa IS NULL, Tarifa) ORDER BY Id SEPARATOR ',')"
                         " FROM MyOrb.MSGPA50 WHERE Id IN (10000101, 10000102)");
    }
    // Counts: issued links, counterparts, reservations, history lines, VendaItem, VendaItemBPe, VendaItemECF.
    static std::string Contagens()
    {
        return ScalarRaw(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM ALPPassagemEmitida WHERE ALPPassagem_Id = 10000001),"
            " (SELECT COUNT(*) FROM ALPContraPartida WHERE ALP_Id = 10000001),"
            " (SELECT COUNT(*) FROM ALPPassagemReserva WHERE ALPPassagem_Id = 10000001),"
            " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '77001'),"
            " (SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 10000501),"
            " (SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 10000501),"
            " (SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 10000501))");
    }
    static const std::string& Intocados()
    {
        static const std::string v = "77001|   RESERVA|    9|0010000101|-|-|7K01|-|0|0|45.6700,"
                                     "77001|   RESERVA|    9|0010000102|-|-|7K01|-|0|0|32.1000";
        return v;
    }
};

// Each identity source gives the two tickets their numbers in order and the sale item of its kind;
// the ALP is closed once: counterpart, two history notes, reservations released.
TEST_F(EmissaoCheckin, TheFourIdentitySources)
{
    struct Caso {
        const char* nome;
        std::string mundo;
        std::shared_ptr<TImpressoPersistent> forma;
        std::string identidades; // Modelo|Serie|Bilhete of both tickets
        std::string contagens;
    };
    const Caso casos[] = {
        {"fiscal printer", kImpressora, Forma("ECF7K031", "E"), "  ECF7K031|    E|0000000500,  ECF7K031|    E|0000000501",
         "2|1|0|2|0|0|2"},
        {"electronic series, company not enabled: VOUCHER", kEletronico, Forma(),
         "   VOUCHER|    7|0000000900,   VOUCHER|    7|0000000901", "2|1|0|2|0|2|0"},
        {"the clerk's lowest free form", kFormasDoCaixa, Forma(), "      INF7|    2|0000000700,      INF7|    2|0000000701",
         "2|1|0|2|2|0|0"},
        {"the client's form", "", Forma(), "       M7K|    1|0000000500,       M7K|    1|0000000501", "2|1|0|2|2|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kLimpar + kMundo + c.mundo);
        const TResposta r = c.forma->Modelo_Codigo == "ECF7K031" ? Emitir(alp, c.forma, Contadores()) : Emitir(c.forma);
        EXPECT_EQ(r.Erro, "(sem erro)");
        EXPECT_EQ(r.Resultado, 1000);
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Modelo, Serie, Bilhete) ORDER BY Id SEPARATOR ',') FROM MyOrb.MSGPA50"
                            " WHERE Id IN (10000101, 10000102)"),
                  c.identidades);
        EXPECT_EQ(Contagens(), c.contagens);
    }
}

// The client's form: the rewritten rows (company, agency, seller, phone-sale type, sale day, fares
// kept to the cent), the forms spent, the issued links, the counterpart and the note signed by the user.
TEST_F(EmissaoCheckin, TheRewrittenTicketsAndTheirSatellites)
{
    EXPECT_EQ(Emitir().Erro, "(sem erro)");
    EXPECT_EQ(Bilhetes(), "77001|       M7K|    1|0000000500|12|-|7K03|S7K|1|1|45.6700,"
                          "77001|       M7K|    1|0000000501|12|-|7K03|S7K|1|1|32.1000");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Numero, ':', Utilizado) FROM ProdutoIndividual WHERE Produto_Id = 10000001 AND Numero < 503"
                        " ORDER BY Numero"),
              V({"500:1", "501:1", "502:0"}));
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(M.Bilhete, '>', E.ALPPassagem_Id) ORDER BY M.Id) FROM ALPPassagemEmitida E"
                        " JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id WHERE E.ALPPassagem_Id = 10000001"),
              "0000000500>10000001,0000000501>10000001");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente, Informatizada,"
                        " DataOperacao = DataRegistro) FROM ALPContraPartida WHERE ALP_Id = 10000001"),
              "10000601|10000003|1|1");
    const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '77001' AND CBILHET = '0000000500'");
    EXPECT_EQ(nota.substr(0, nota.find("Data e hora")), "Operação.....: Contra partida ALP ID 10000001\r\n");
    EXPECT_NE(nota.find(" ( Servidor ) \r\nAtendimento..: Informatizada\r\nSeccionamento: 7K03 - Guichê CK\r\n"
                        "Usuário......: F7K - Clara\r\n"),
              std::string::npos)
        << nota;
}

// The fiscal printer's counters: the client's + the ticket's position, the printer unit of the
// agency, NF 0 stored as NULL, the ICMS rate of the reservation's agency; the unit's last number.
TEST_F(EmissaoCheckin, FiscalPrinterCounters)
{
    ExecRaw(kImpressora);
    EXPECT_EQ(Emitir(alp, Forma("ECF7K031", "E"), Contadores()).Erro, "(sem erro)");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', E.NumeroECF, E.CRZ, E.CRO, E.CBP, E.MFAdicional, E.NumeroOrdemUsuarioECF, E.COO,"
                        " E.CCF, E.GRG, E.GNF, E.ECFItem_Id, REPLACE(E.Aliquota, ',', '.'), REPLACE(E.Totalizador, ',', '.'),"
                        " IFNULL(E.NF, 'NULL'))"
                        " FROM VendaItemECF E JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id WHERE E.Venda_Id = 10000501 ORDER BY M.Id"),
              V({"SER-7K|31|2|5|A|1|121|41|8|10|10000001|12.5|89.9|NULL", "SER-7K|31|2|5|A|1|122|42|9|11|10000001|12.5|89.9|NULL"}));
    EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 10000001"), "501");

    // In network mode the printer keeps its own counters: the items stay bare.
    ExecRaw(kLimpar + kMundo + kImpressora);
    auto rede = Contadores();
    rede->SetModoEmRede(true);
    EXPECT_EQ(Emitir(alp, Forma("ECF7K031", "E"), rede).Erro, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', COUNT(COO)) FROM VendaItemECF WHERE Venda_Id = 10000501"), "2|0");
}

// The ticket type by the ALP's kind, elderly first; a kind without one is refused before any write.
TEST_F(EmissaoCheckin, TicketTypeByKind)
{
    struct Caso {
        const char* tipo;
        int idoso;
        std::string esperado;
    } const casos[] = {
        {"Televenda", 1, "11,11"}, {"Agência", 0, "03,03"}, {"Televenda", 0, "12,12"}, {"Internet", 0, "15,15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.idoso ? " idoso" : ""));
        ExecRaw(kLimpar + kMundo + "UPDATE ALP SET Tipo = '" + c.tipo + "', Idoso = " + std::to_string(c.idoso) +
                " WHERE Id = 10000001");
        EXPECT_EQ(Emitir().Erro, "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(TipoBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (10000101, 10000102)"),
                  c.esperado);
    }
    for (const char* tipo : {"Requisitada", "Remessa"}) {
        SCOPED_TRACE(tipo);
        ExecRaw(kLimpar + kMundo + "UPDATE ALP SET Tipo = '" + tipo + "' WHERE Id = 10000001");
        EXPECT_EQ(Emitir().Erro, std::string("Erro ao emitir check-in Tipo de ALP sem tipo de bilhete definido: ") + tipo);
        EXPECT_EQ(Bilhetes(), Intocados());
        EXPECT_EQ(Contagens(), "0|0|2|0|0|0|0");
    }
}

// A departure already past at the boarding agency, or a ticket no longer in force, is left as it is:
// with none left nothing is written; an "Internet" ALP (no pending check) issues the rest.
TEST_F(EmissaoCheckin, PastOrCancelledTicketsAreLeftUntouched)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = CURRENT_DATE - INTERVAL 1 DAY WHERE Id = 10000101;"
            " UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 10000102");
    const TResposta r = Emitir();
    EXPECT_EQ(r.Erro, "(sem erro)");
    EXPECT_EQ(r.Resultado, 1000);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Bilhete ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (10000101, 10000102)"),
              "0010000101,0010000102");
    EXPECT_EQ(Contagens(), "0|0|2|0|0|0|0");

    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = 10000102; UPDATE ALP SET Tipo = 'Internet' WHERE Id = 10000001");
    EXPECT_EQ(Emitir().Erro, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Bilhete ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (10000101, 10000102)"),
              "0010000101,0000000500");
    // Every reserved ticket of the ALP gets the counterpart's note, and every reservation is released.
    EXPECT_EQ(Contagens(), "1|1|0|2|1|0|0");
}

// With a counterpart already there the tickets are issued but no note is written and the
// reservations stay; asked again, nothing more is written.
TEST_F(EmissaoCheckin, AnExistingCounterpartKeepsTheReservations)
{
    ExecRaw("INSERT INTO ALPContraPartida (ALP_Id, Informatizada, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente)"
            " VALUES (10000001, 1, 10000601, 10000003)");
    EXPECT_EQ(Emitir().Erro, "(sem erro)");
    EXPECT_EQ(Contagens(), "2|1|2|0|2|0|0");
    const std::string bilhetes = Bilhetes();
    EXPECT_EQ(Emitir(Forma("M7K", "1", 505)).Erro, "(sem erro)");
    EXPECT_EQ(Contagens(), "2|1|2|0|2|0|0");
    EXPECT_EQ(Bilhetes(), bilhetes);
}

// Refusals roll the whole check-in back: seats still to issue, no form.
TEST_F(EmissaoCheckin, RefusalsWriteNothing)
{
    ExecRaw("UPDATE ALPPassagem SET Quantidade = 3 WHERE Id = 10000001");
    EXPECT_EQ(Emitir().Erro, "Erro ao emitir check-in Existem itinerários pendentes nesta ALP.");
    EXPECT_EQ(Bilhetes(), Intocados());
    EXPECT_EQ(Contagens(), "0|0|2|0|0|0|0");
    EXPECT_EQ(ScalarRaw("SELECT SUM(Utilizado) FROM ProdutoIndividual WHERE Produto_Id = 10000001"), "0");

    EXPECT_EQ(Emitir(nullptr).Erro, "Erro ao emitir check-in Dados do impresso não informado!");
    // A fiscal-printer counter that is no number fails the conversion.
    ExecRaw("UPDATE ALPPassagem SET Quantidade = 2 WHERE Id = 10000001;" + kImpressora);
    auto ruim = Contadores();
    ruim->SetCOO("12a");
    EXPECT_EQ(Emitir(alp, Forma("ECF7K031", "E"), ruim).Erro.rfind("Erro ao emitir check-in ", 0), 0u);
    EXPECT_EQ(Contagens(), "0|0|2|0|0|0|0");
}

// The print stage runs after the commit: when it fails the issue stays, and the call asked again
// writes nothing and prints the sale again.
TEST_F(EmissaoCheckin, APrintFailureKeepsTheIssueAndARetryPrintsAgain)
{
    alp::DefinirEtapaImpressaoCheckin(&EtapaQueFalha);
    TResposta r = Emitir();
    EXPECT_EQ(r.Erro, "Erro ao emitir check-in impressora sem papel");
    EXPECT_EQ(Contagens(), "2|1|0|2|2|0|0");
    const std::string bilhetes = Bilhetes();

    alp::DefinirEtapaImpressaoCheckin(&EtapaGravada);
    gImpressoes = 0;
    r = Emitir();
    EXPECT_EQ(r.Erro, "(sem erro)");
    EXPECT_EQ(r.Resultado, 1000);
    EXPECT_EQ(gImpressoes, 1);
    EXPECT_EQ(r.Dados.AsString(), "10000501/10000001");
    EXPECT_EQ(r.Layout, boost::json::array{"layout"});
    EXPECT_EQ(Contagens(), "2|1|0|2|2|0|0");
    EXPECT_EQ(Bilhetes(), bilhetes);
}

// Eight sessions check the ALP in at once: one conversion on the clerk's two forms, one counterpart,
// no number given twice, every call answered.
TEST_F(EmissaoCheckin, EightSessionsAtOnceIssueOnce)
{
    ExecRaw(kFormasDoCaixa);
    const auto respostas = AoMesmoTempo<TSMAlp>(8, "checkin", [](TSMAlp& m, int) {
        const TResposta r = Emitir(m, Forma());
        if (r.Erro != "(sem erro)") throw std::runtime_error(r.Erro);
        if (r.Resultado != 1000) throw std::runtime_error("Resultado " + std::to_string(r.Resultado));
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(Contagens(), "2|1|0|2|2|0|0");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Bilhete ORDER BY Bilhete) FROM MyOrb.MSGPA50 WHERE Id IN (10000101, 10000102)"),
              "0000000700,0000000701");
    EXPECT_EQ(ScalarRaw("SELECT SUM(Utilizado) FROM ProdutoIndividual WHERE Produto_Id = 10000002"), "2");
}

} // namespace
