// The pre-paid voucher corrections and the settings: the ALP number under many sessions, the issuing
// agent and agency, the clone of an issued ticket into a reservation (with the BPe service's accepted
// and refused cancellation, and ids that name nothing or do not belong together), the contingency
// switch per state and the active users of an agency.
#include "tests/db/manutencao/vendas_Mundo.h"

#include "host/uEventoBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/rpc/Out.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/fakes/FakeBPeEventos.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <set>

using namespace manutencaovendas;

namespace {

// Three confirmed ALPs of type "T994" (numbers 4, 7 and NULL), one of another type numbered 50, and
// unconfirmed ones 9940411-9940430 of "T994" and 9940431 of the new type "T994N".
const std::string kAlps =
    "INSERT INTO ALP (Id, Tipo, Numero, Confirmada) VALUES (9940401, 'T994', 4, 1), (9940402, 'T994', 7, 1),"
    " (9940403, 'T994', NULL, 1), (9940404, 'T994X', 50, 1), (9940431, 'T994N', NULL, 0)";

// The issued ticket 9940201 (an authorised BPe of company 99401, boarded five minutes ago at the
// service) with its complement 9940201, issued from itinerary 9940301 of ALP 9940401 by issue row
// 9940201; ticket 9940202 with complement 9940202 belongs to nothing.
std::string Chave(int id) { return "4127011234567800019063001000" + N(id) + "100000001"; }
std::string Protocolo(int id) { return "141270" + N(id) + "01"; }

std::string Emitida()
{
    const std::string i = "9940201";
    return Bilhete(9940201, "01") + Bilhete(9940202, "01") +
           " UPDATE MyOrb.MSGPA50 SET NumDoc = NULL, DataCaixa = '2027-03-01' WHERE Id = 9940201;"
           " INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES (9940201, 9940201, 88.9),"
           "  (9940202, 9940202, 1);"
           " INSERT INTO ALPPassagem (Id, ALP_Id) VALUES (9940301, 9940401), (9940302, 9940402);"
           " INSERT INTO ALPPassagemEmitida (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (9940201, 9940301, 9940201);"
           " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('99401', '9941',"
           "  'RESERVA', '7', 0);"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES (" + i +
           ", 9940002, " + i + ", '" + Protocolo(9940201) + "', '" + Chave(9940201) + "');"
           " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (" + i + ", 2, '" + Chave(9940201) + "');"
           " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES ('" + Protocolo(9940201) + "', " + i + ");"
           " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES (" + i +
           ", UTC_TIMESTAMP() - INTERVAL 5 MINUTE, NULL)";
}

const std::string kLimparBPe = "DELETE FROM BPe.Evento WHERE ChaveAcesso_Id = 9940201;"
                               " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id = 9940201;"
                               " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id = 9940201;"
                               " DELETE FROM BPe.ChaveAcesso WHERE Id = 9940201;"
                               " DELETE FROM BPeAgenteEvento WHERE MSGPA50_Id = 9940201;"
                               " DELETE FROM PassagemEvento WHERE MSGPA50_Id = 9940201";

class Alp : public ManutencaoVendasDb {
protected:
    void SetUp() override
    {
        ManutencaoVendasDb::SetUp();
        ExecRaw(kLimparBPe);
        ExecRaw(kAlps);
        for (int id = 9940411; id <= 9940430; ++id)
            ExecRaw("INSERT INTO ALP (Id, Tipo, Confirmada) VALUES (" + N(id) + ", 'T994', 0)");
        ExecRaw(Emitida());
        bpeeventos::Parametros(servico_.UrlBase());
        host::DefinirEventosBPe({[](std::int32_t id, std::string& protocolo, std::string& chave) {
                                     TSMBPe bpe;
                                     bpe.BPe_EnviarEventoDeCancelamento(id, protocolo, chave);
                                 },
                                 nullptr, nullptr});
    }
    void TearDown() override
    {
        host::DefinirEventosBPe({});
        bpeeventos::LimparParametros();
        ExecRaw(kLimparBPe);
        ManutencaoVendasDb::TearDown();
    }
    std::string Clonar(int passagem = 9940201, int complemento = 9940201, int emissao = 9940201, int itinerario = 9940301)
    {
        return Mensagem([&] { EXPECT_TRUE(suporte.ClonarPassagemEmitidaEmReserva(passagem, complemento, emissao, itinerario)); });
    }
    // The state the clone changes: the reservations of the world, the complement's ticket, the issue rows.
    std::string Estado()
    {
        return ScalarRaw("SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '99401' AND"
                         " TRIM(Modelo) = 'RESERVA'), (SELECT MSGPA50_Id FROM MyOrb.MSGPA50Complemento WHERE Id = 9940201),"
                         " (SELECT COUNT(*) FROM ALPPassagemReserva WHERE ALPPassagem_Id = 9940301),"
                         " (SELECT COUNT(*) FROM ALPPassagemEmitida WHERE Id = 9940201))");
    }

    fakes::FakeBPeEventos servico_;
};

} // namespace

// Confirmed ALPs of the type give the next number (NULL numbers count for nothing, other types not at
// all); the first of a new type gets 1; each with its audit row.
TEST_F(Alp, AlpNumberIsTheHighestOfItsTypePlusOne)
{
    EXPECT_TRUE(suporte.GerarNumeroEConfirmarALP(9940411, "T994"));
    EXPECT_TRUE(suporte.GerarNumeroEConfirmarALP(9940431, "T994N"));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, ':', Numero, ':', Confirmada) FROM ALP WHERE Id IN (9940411, 9940431)"
                        " ORDER BY Id"),
              (V{"9940411:8:1", "9940431:1:1"}));
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Gerar número e confirmar ALP|ALP Id 9940411 Tipo: T994 Número: 8|0|9940001",
                              "ZGV XE|Manutenção suporte|Gerar número e confirmar ALP|ALP Id 9940431 Tipo: T994N Número: 1|0|9940001"}));
}

// Twenty sessions confirming twenty ALPs of one type get the twenty numbers after the highest, each once.
TEST_F(Alp, ManySessionsGetDistinctAlpNumbers)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMManutencaoSuporte>(
        20, "manutencao-vendas-alp-", [&](TSMManutencaoSuporte& m, int i) {
            korvane::test::SessaoLogada logado(kSuporte);
            m.GerarNumeroEConfirmarALP(9940411 + i, "T994");
        });
    for (const std::string& r : respostas) EXPECT_EQ(r, kSemErro);
    V numeros = ColumnRaw("SELECT Numero FROM ALP WHERE Id BETWEEN 9940411 AND 9940430 AND Confirmada = 1 ORDER BY Numero");
    V esperados;
    for (int n = 8; n <= 27; ++n) esperados.push_back(N(n));
    EXPECT_EQ(numeros, esperados);
}

// The counterpart rows of the ALP take the agent and agency, with the audit row; an ALP without one
// changes nothing and has no row.
TEST_F(Alp, CounterpartTakesTheIssuingAgentAndAgency)
{
    ExecRaw("INSERT INTO ALPContraPartida (ALP_Id, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente)"
            " VALUES (9940401, 1, 1)");
    suporte.AtualizarContraPartida(9940401, 9940009, 9940002);
    suporte.AtualizarContraPartida(9940402, 9940009, 9940002);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Pessoa_Id_AgenteEmitente, ':', Seccionamento_Id_AgenciaEmitente) FROM"
                        " ALPContraPartida WHERE ALP_Id = 9940401"),
              "9940009:9940002");
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Atualizar contrapartida ALP|ALP Id 9940401 Agente emitente Id:"
                              " 9940009 Agência emitente Id: 9940002|0|9940001"}));
}

// The clone: the reservation copies the ticket (NULL texts as empty, the reservation model and series,
// the same number), takes the complement and the itinerary, the issue row goes, the BPe is cancelled
// at the service; the issued ticket itself stays. A second clone of the same issue is refused.
TEST_F(Alp, CloneIntoReservationWithTheCancellationAccepted)
{
    EXPECT_EQ(Clonar(), kSemErro);
    EXPECT_EQ(servico_.Quantos("cancelar"), 1);
    const std::string reserva =
        ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '99401' AND TRIM(Modelo) = 'RESERVA'");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Modelo, Serie, Bilhete, NumDoc, NomePass, Tarifa, Venda, Hora, DataCaixa,"
                        " DataDigit IS NULL, TipoBilh) FROM MyOrb.MSGPA50 WHERE Id = " + reserva),
              "   RESERVA|    7|0009940201||PASSAGEIRO 9940201|88.9000|2027-03-01 10:00:00|10:30:00|2027-03-01|1|01");
    EXPECT_EQ(Estado(), "1/" + reserva + "/1/0");
    EXPECT_EQ(ScalarRaw("SELECT TRIM(Modelo) FROM MyOrb.MSGPA50 WHERE Id = 9940201"), "BPE");
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Clonar passagem emitida em reserva|Passagem Id 9940201"
                              " Reserva Id: " + reserva + " ALP Passagem Id: 9940301|0|9940001"}));

    EXPECT_EQ(Clonar(9940201, 9940202, 9940201, 9940301),
              "Erro: complemento 9940202 não é da passagem 9940201");
    EXPECT_EQ(Estado(), "1/" + reserva + "/1/0");
}

// A refused cancellation (and refused no-boarding) undoes the whole clone and reaches the client.
TEST_F(Alp, RefusedCancellationUndoesTheClone)
{
    servico_.Recusar("cancelar", "Rejeição: prazo superado");
    servico_.Recusar("nao-embarcou", "Rejeição: evento duplicado");
    EXPECT_EQ(Clonar(), "Erro: Erro ao realizar cancelamento: Evento de cancelamento e evento de não embarque não"
                        " realizado! Rejeição: evento duplicado");
    EXPECT_EQ(Estado(), "0/9940201/0/1");
    EXPECT_TRUE(Auditoria().empty());
    // The number the series routine gave is back too.
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Empresa = '99401'"), "0");
}

// Ids that name nothing or do not belong together are refused before anything is written.
TEST_F(Alp, CloneRefusesIdsThatDoNotBelongTogether)
{
    struct Caso {
        int passagem, complemento, emissao, itinerario;
        const char* erro;
    };
    const Caso casos[] = {
        {9949999, 9940201, 9940201, 9940301, "Erro: passagem 9949999 não encontrada"},
        {9940201, 9949999, 9940201, 9940301, "Erro: complemento 9949999 não é da passagem 9940201"},
        {9940201, 9940202, 9940201, 9940301, "Erro: complemento 9940202 não é da passagem 9940201"},
        {9940202, 9940202, 9940201, 9940301, "Erro: emissão 9940201 não é da passagem 9940202 pelo itinerário 9940301"},
        {9940201, 9940201, 9940201, 9940302, "Erro: emissão 9940201 não é da passagem 9940201 pelo itinerário 9940302"},
        {9940201, 9940201, 9949999, 9940301, "Erro: emissão 9949999 não é da passagem 9940201 pelo itinerário 9940301"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.erro);
        EXPECT_EQ(Clonar(k.passagem, k.complemento, k.emissao, k.itinerario), k.erro);
    }
    EXPECT_EQ(Estado(), "0/9940201/0/1");
    EXPECT_TRUE(servico_.Pedidos().empty());
}

// The states of the BPe service rows with their contingency flag, the switch with its audit row (a
// state without a service row changes nothing), and the active users of agency 12 looked up as "0012".
TEST_F(ManutencaoVendasDb, ContingencyPerStateAndUsersOfAnAgency)
{
    ExecRaw("INSERT INTO BPe.UF (Sigla, CodigoIBGE, Nome) VALUES ('Q1', 9941, 'Estado Um');"
            " INSERT INTO BPe.WebService (UF_CodigoIBGE, ContingenciaManual) VALUES (9941, 0), (9942, 1)");
    const auto estados = [&] {
        V todos = Linhas(suporte.CarregarUFsHabilitadas());
        V nossos;
        std::copy_if(todos.begin(), todos.end(), std::back_inserter(nossos),
                     [](const std::string& l) { return l.rfind("994", 0) == 0; });
        return nossos;
    };
    EXPECT_EQ(estados(), (V{"9941|Estado Um - Q1|0", "9942||1"}));
    EXPECT_TRUE(suporte.HabilitarDesabilitarModoContingenciaUF(9941, true));
    EXPECT_TRUE(suporte.HabilitarDesabilitarModoContingenciaUF(9942, false));
    EXPECT_TRUE(suporte.HabilitarDesabilitarModoContingenciaUF(9943, true));
    EXPECT_EQ(estados(), (V{"9941|Estado Um - Q1|1", "9942||0"}));
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Modo contingência UF|UF 9941 Contingência manual: habilitada|0|9940001",
                              "ZGV XE|Manutenção suporte|Modo contingência UF|UF 9942 Contingência manual: desabilitada|0|9940001"}));

    ExecRaw("UPDATE Seccionamento SET Codigo = '0012' WHERE Id = 9940002;"
            " UPDATE Usuarios SET Seccionamento_Id = 9940002 WHERE IdUser IN (9940002, 9940003)");
    EXPECT_EQ(Linhas(suporte.CarregarUsuariosAtivosPorAgencia(12)), (V{"Vendedor|vendedor994|Agência Destino"}));
    EXPECT_EQ(Linhas(suporte.CarregarUsuariosAtivosPorAgencia(9941)), (V{"Suporte|suporte994|Agência Suporte"}));
}

// With the audit row refused, none of the corrections that write one stands.
TEST_F(Alp, ARefusedAuditRowUndoesEachCorrection)
{
    ExecRaw("INSERT INTO ALPContraPartida (ALP_Id, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente)"
            " VALUES (9940401, 1, 1);"
            " INSERT INTO BPe.WebService (UF_CodigoIBGE, ContingenciaManual) VALUES (9941, 0);"
            " INSERT INTO AcertoTEF (Id, CodigoAutorizacao, DataRegistro, Venda_Id) VALUES (9940331, 'F994', '2027-03-01', 9940001)");
    FalharAuditoria();
    const std::string recusa = "auditoria recusada";
    rpc::Out<std::string> msg;
    EXPECT_EQ(Mensagem([&] { suporte.GerarNumeroEConfirmarALP(9940411, "T994"); }),
              "Erro ao gerar número e confirmar ALP: " + recusa);
    EXPECT_EQ(Mensagem([&] { suporte.AtualizarContraPartida(9940401, 9940009, 9940002); }), recusa);
    EXPECT_EQ(Mensagem([&] { suporte.HabilitarDesabilitarModoContingenciaUF(9941, true); }),
              "Erro ao habilitar/desabilitar modo contingência: " + recusa);
    EXPECT_EQ(Mensagem([&] { suporte.AlterarCodigoAutorizacaoTEF("F994", "G994", kSuporte, msg); }), recusa);
    EXPECT_EQ(Clonar(), "Erro: " + recusa);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('/', (SELECT CONCAT(IFNULL(Numero, '-'), Confirmada) FROM ALP WHERE Id = 9940411),"
                        " (SELECT Pessoa_Id_AgenteEmitente FROM ALPContraPartida WHERE ALP_Id = 9940401),"
                        " (SELECT ContingenciaManual FROM BPe.WebService WHERE UF_CodigoIBGE = 9941),"
                        " (SELECT CodigoAutorizacao FROM AcertoTEF WHERE Id = 9940331))"),
              "-0/1/0/F994");
    EXPECT_EQ(Estado(), "0/9940201/0/1");
    EXPECT_EQ(servico_.Quantos("cancelar"), 0);
}
