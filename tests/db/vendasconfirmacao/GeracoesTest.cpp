// The ticket confirmations of generations 3 and 2 (ConfirmarPassagem_v3, ConfirmarPassagem_v2) on the
// small test network of the fast confirmation: each generation's modes, the completion of an open-date
// ticket with its refusals and the minimum fare, the intermediation share, the prefix row, the shift
// cash item, an empty packet, a refusal in the last row, and one seat sold at once through v2, v3 and
// the fast generation.
#include "common/uBaseObject.h"
#include "common/uCLPassagem.h"
#include "common/uTipo/Comum.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/Exceptions.h"
#include "tests/db/confirmacaofast/ConfirmacaoFastDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace fastconf;

namespace {

enum class Geracao { V3, V2, Fast };
const char* Nome(Geracao g) { return g == Geracao::V3 ? "v3" : g == Geracao::V2 ? "v2" : "fast"; }

// Agency 0002 (id 2), agent 1234 (person 9450001, user 9450002); sale mode on sale 77 by default.
std::shared_ptr<TConfirmacaoParam> Parametros(TConfirmarTipo modo = ctVenda)
{
    auto p = std::make_shared<TConfirmacaoParam>();
    p->Agencia_Codigo = "0002";
    p->Agente_CodigoSAT = "1234";
    p->TipoConfirmacao = modo;
    p->TipoAtendimento = ctNormal;
    p->Venda_Id = modo == ctVenda ? 77 : 0;
    p->Funcionario_Id = 9450001;
    p->Usuario_Id = 9450002;
    p->DataVenda = rtl::EncodeDate(2027, 2, 20);
    p->Impresso = std::make_shared<TImpressoPersistent>();
    p->ImpressoClone = std::make_shared<TImpressoPersistent>();
    auto s = Sessao();
    s->Seccionamento_Id = 2;
    s->Usuario_Id = 9450002;
    p->Sessao = s;
    return p;
}

struct Resposta {
    bool Resultado = false;
    std::string Msg;
    std::int32_t pVenda_Id = -1;
    std::int32_t pPassagem_Id = -1;
    std::string Texto() const { return Resultado ? "True" : "False: " + Msg; }
};

Resposta Confirmar(TSMVendas& vendas, Geracao g, const rtl::Variant& pacote,
                   const std::shared_ptr<TConfirmacaoParam>& p = Parametros(), std::int32_t passagemAntes = 33)
{
    rpc::Out<std::string> msg;
    rpc::Out<std::int32_t> pVenda;
    rpc::Out<std::int32_t> pPassagem;
    pVenda = -5;
    pPassagem = passagemAntes;
    Resposta r;
    const boost::json::value json = TZuBaseObject::ObjetoParaJSON(p);
    rtl::Variant passagem = pacote;
    if (g == Geracao::V3)
        r.Resultado = vendas.ConfirmarPassagem_v3(passagem, json, msg, pVenda, pPassagem, false);
    else if (g == Geracao::V2)
        r.Resultado = vendas.ConfirmarPassagem_v2(passagem, json, msg, pVenda, pPassagem);
    else
        r.Resultado = vendas.ConfirmarPassagemFast(pacote, p->Sessao, 77, msg, pVenda, pPassagem, false);
    r.Msg = *msg;
    r.pVenda_Id = *pVenda;
    r.pPassagem_Id = *pPassagem;
    return r;
}

// A packet with the columns a generation-3 point of sale adds to the server's layout.
rtl::Variant PacoteV3(const std::vector<Valores>& linhas)
{
    OpcoesPacotePassagem o;
    o.Mais = {{"IntermediacaoValor", data::ftCurrency}, {"IntermediacaoPercentagem", data::ftCurrency},
              {"TaxaServicoValor", data::ftCurrency}, {"TaxaServicoPercentagem", data::ftCurrency},
              {"Contrato_EmpresaCodigo", data::ftString}};
    return Pacote(linhas, o);
}

// What a call can leave: tickets (model:number:Codigo:Empresa:type:seat:Agencia:OpConfir:Tarifa:Pedagio),
// seat locks, sale headers beyond sale 77, sale items (table:sale), history notes.
std::string Estado()
{
    return ScalarRaw(
        "SELECT CONCAT_WS(' | ',"
        " (SELECT IFNULL(GROUP_CONCAT(TRIM(Modelo), ':', Bilhete + 0, ':', Codigo, ':', Empresa, ':', IFNULL(TipoBilh, '-'),"
        "   ':', IFNULL(Poltrona, '-'), ':', IFNULL(Agencia, '-'), ':', IFNULL(OperConf, '-'), ':', Tarifa + 0, ':',"
        "   Pedagio + 0 ORDER BY Id), '') FROM MyOrb.MSGPA50),"
        " (SELECT IFNULL(GROUP_CONCAT(Id ORDER BY Id), '') FROM MyOrb.MSGPA90),"
        " (SELECT IFNULL(GROUP_CONCAT(Tipo, ':', Usuarios_Id, ':', Pessoa_Id_Vendedor), '') FROM Venda WHERE Id <> 77),"
        " (SELECT CONCAT_WS(',', (SELECT GROUP_CONCAT('BPe:', Venda_Id = 77) FROM VendaItemBPe),"
        "   (SELECT GROUP_CONCAT('Item:', Venda_Id = 77) FROM VendaItem)))," 
        " (SELECT IFNULL(GROUP_CONCAT(SUBSTRING_INDEX(SUBSTRING_INDEX(mOp, 'Operação.....: ', -1), '\\r', 1)), '')"
        "   FROM MyOrb.MSATA63))");
}

class Geracoes : public FixtureFast {
protected:
    void SetUp() override
    {
        FixtureFast::SetUp();
        ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSATA63;"
                " DELETE FROM Venda WHERE Id <> 77; DELETE FROM MovimentoFinanceiroItem;"
                " DELETE FROM MovimentoFinanceiro WHERE Id = 9450010; DELETE FROM Tarifa;"
                " DELETE FROM Parametro WHERE Nome IN ('HabilitarFechamentoDeTurno', 'ModeloPassagemCortesia');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarFechamentoDeTurno', 'N'),"
                "   ('ModeloPassagemCortesia', 'CORTESIA');"
                " UPDATE Seccionamento SET IntermediacaoAtiva = 0 WHERE Codigo = '0002'");
        passetest::Semaforo(41, 4);
        passetest::Semaforo(42, 5);
    }
    TSMVendas vendas;
};

// What differs between the generations in both modes: ticket type, Agencia and OpConfir, toll column,
// the sale header of the confirmation mode (type 5) and the sale item, the history note, the out values.
TEST_F(Geracoes, EachGenerationInEachModeWritesItsRecordSaleAndItem)
{
    struct Caso {
        Geracao g;
        TConfirmarTipo modo;
        const char* estado;
        bool novaVenda; // pVenda_Id is a new sale header (else 77)
        bool comPassagem; // pPassagem_Id is the new record (else untouched)
    } casos[] = {
        // Sale mode: no confirming agent, so no history note.
        {Geracao::V3, ctVenda, "BPE:101:00001:00001:01:04:-:-:100.0000:2.0000 | 42 |  | BPe:1 | ", false, true},
        {Geracao::V3, ctConfirmacao,
         "BPE:101:00001:00001:07:04:0002:1234:100.0000:2.0000 | 42 | Cobrador:9450002:9450001 | Item:0 |"
         " Confirmação de passagem ( ZGV XE )",
         true, true},
        {Geracao::V2, ctVenda, "BPE:101:00001:00001:01:04:0002:-:100.0000:7.0000 | 42 |  | Item:1 | ", false, true},
        {Geracao::V2, ctConfirmacao,
         "BPE:101:00001:00001:07:04:0002:1234:100.0000:7.0000 | 42 | Cobrador:9450002:9450001 | Item:0 |"
         " Confirmação de passagem",
         true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(Nome(c.g)) + (c.modo == ctVenda ? " sale" : " confirmation"));
        SetUp();
        const Resposta r =
            Confirmar(vendas, c.g, PacoteV3({Assento({{"Pedagio", rtl::Currency(2)}, {"Adicional", rtl::Currency(7)}})}),
                      Parametros(c.modo));
        ASSERT_EQ(r.Texto(), "True");
        EXPECT_EQ(Estado(), c.estado);
        const std::string novaVenda = ScalarRaw("SELECT IFNULL(MAX(Id), 77) FROM Venda");
        EXPECT_EQ(std::to_string(r.pVenda_Id), c.novaVenda ? novaVenda : "77");
        const std::string id = ScalarRaw("SELECT MAX(Id) FROM MyOrb.MSGPA50");
        EXPECT_EQ(std::to_string(r.pPassagem_Id), c.comPassagem ? id : "33");
    }
}

TEST_F(Geracoes, AnEmptyPacketCommitsNothingAndARefusalInTheLastRowLeavesNothingOfTheFirst)
{
    const Valores feriado = {{"DataHoraSaida", Saida(5)}, {"DataHoraViagem", Saida(5)}, {"Viagem_Id", 0},
                             {"Bilhete_Numero", 102}, {"Poltrona", 5}, {"Semaforo_Id", 42}};
    for (Geracao g : {Geracao::V3, Geracao::V2}) {
        SCOPED_TRACE(Nome(g));
        Resposta r = Confirmar(vendas, g, Pacote({}));
        EXPECT_EQ(r.Texto(), "True");
        EXPECT_EQ(r.pVenda_Id, 77);
        EXPECT_EQ(r.pPassagem_Id, 33);
        r = Confirmar(vendas, g, PacoteV3({Assento(), Assento(feriado)}));
        EXPECT_EQ(r.Texto(), "False: A data informada não está na frequência do horário.Operation aborted EAbort");
        EXPECT_EQ(Estado(), " | 41,42 |  |  | ");
    }
}

// An open-date row (no travel date) passes no schedule check, even on a day the schedule does not run,
// and its seat "00" passes the seat check: a record without seat.
TEST_F(Geracoes, AnOpenDateRowPassesNoScheduleCheck)
{
    const Valores aberta = {{"DataHoraViagem", rtl::Variant(rtl::NullTag{})}, {"DataHoraSaida", Saida(5)},
                            {"Poltrona", 0}, {"Semaforo_Id", 0}};
    for (Geracao g : {Geracao::V3, Geracao::V2}) {
        SCOPED_TRACE(Nome(g));
        SetUp();
        EXPECT_EQ(Confirmar(vendas, g, PacoteV3({Assento(aberta)})).Texto(), "True");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(Bilhete + 0, ':', IFNULL(Poltrona, '-')) FROM MyOrb.MSGPA50"), "101:-");
    }
}

// An open-date ticket whose form is flagged used receives trip and seat; the refusals come in their
// order, each in the silent abort's form, and leave the record as it was; a ticket whose form is not
// flagged used is written as a new record.
TEST_F(Geracoes, CompletingAnOpenDateTicketRefusesWhatMayNotBeCompleted)
{
    struct Caso {
        const char* nome;
        const char* registro; // SitBilh, TipoBilh, Poltrona, CodEmb of the record
        bool utilizado;
        const char* resposta;
        const char* passagens;
    } casos[] = {
        {"cancelled", "'C', '11', NULL, '0002'", true, "False: Passagem cancelada ou devolvida.Operation aborted EAbort",
         "-:C:11:-:-"},
        {"excess baggage", "'N', '13', NULL, '0002'", true,
         "False: A passagem 101 não pode ser confirmada porque é de excesso de bagagem.Operation aborted EAbort",
         "-:N:13:-:-"},
        {"already marked", "'N', '11', '05', '0002'", true,
         "False: A passagem 101 não pode ser confirmada porque já está marcada.Operation aborted EAbort", "05:N:11:-:-"},
        {"another boarding", "'N', '11', NULL, '0003'", true,
         "False: Não é permitido alterar o embarque da passagem 101.Operation aborted EAbort", "-:N:11:-:-"},
        {"a free senior ticket skips the minimum fare", "'N', '11', NULL, '0002'", true, "True", "04:N:11:0002:RMD7"},
        // Recorded as a new ticket, which the identity key of the records refuses: never completed.
        {"a form not flagged used", "'N', '11', NULL, '0002'", false,
         "False: Erro na classe: EMySQLNativeException\r\nErro: Passagem já gravada: empresa 00001, modelo BPE,"
         " série 1, bilhete 0000000101 Exception",
         "-:N:11:-:-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (Geracao g : {Geracao::V3, Geracao::V2}) {
            SCOPED_TRACE(Nome(g));
            SetUp();
            ExecRaw(std::string("INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh,"
                                " Poltrona, CodEmb, Desemb, Tarifa) VALUES ('00001', '00001', '       BPE', '    1',"
                                " '0000000101', ") + c.registro + ", '0005', 0)");
            auto p = Parametros();
            p->Impresso->Utilizado = c.utilizado;
            p->NumeroRMD = "RMD7";
            const Resposta r = Confirmar(vendas, g, PacoteV3({Assento()}), p);
            EXPECT_EQ(r.Texto(), c.resposta);
            EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(IFNULL(Poltrona, '-'), ':', SitBilh, ':', TipoBilh, ':',"
                                " IFNULL(Agencia, '-'), ':', IFNULL(NumRMD, '-') ORDER BY Id) FROM MyOrb.MSGPA50"),
                      c.passagens);
        }
    }
}

// With VinculoECF_Aberto the completed ticket is copied under the ECF form's identity and the copy gets
// the same trip and seat, with its own history note; the ticket it is linked to gets them too.
TEST_F(Geracoes, TheEcfCopyAndTheLinkedTicketOfACompletedTicketTakeItsTrip)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, CodEmb, Desemb, Tarifa)"
            " VALUES (9450101, '00001', '00001', '       BPE', '    1', '0000000150', 'N', '11', '0002', '0005', 0);"
            "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, CodEmb, Desemb,"
            " Tarifa) VALUES (9450100, '00001', '00001', '       BPE', '    1', '0000000101', 'N', '11', '0002', '0005', 0);"
            "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9450100, 9450101, 1)");
    auto p = Parametros();
    p->Impresso->Utilizado = true;
    p->VinculoECF_Aberto = true;
    p->ImpressoClone->Empresa_Codigo = "00001";
    p->ImpressoClone->Modelo_Codigo = "ECF";
    p->ImpressoClone->Serie_Codigo = "1";
    p->ImpressoClone->Bilhete_Numero = 201;
    p->PassagemVinculada_Gravar = true;
    ASSERT_EQ(Confirmar(vendas, Geracao::V3, PacoteV3({Assento()}), p).Texto(), "True");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(TRIM(Modelo), Bilhete + 0, ':', IFNULL(Poltrona, '-'), ':', IFNULL(CodLin, '-')"
                        " ORDER BY Bilhete + 0) FROM MyOrb.MSGPA50"),
              "BPE101:04:1001,BPE150:04:1001,ECF201:04:1001");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE mOp LIKE '%Confirmação de passagem em aberto modelo ECF%'"),
              "1");
    ExecRaw("DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9450100");
}

// Fare 100.00 on 0002 x 0005 and no discount rule: the minimum is 100.00. A completed normal ticket
// stored at 90.00 is refused, at 100.00 it passes, and MarcarTarifaMaior skips the check.
TEST_F(Geracoes, TheMinimumFareOfACompletedTicket)
{
    struct Caso {
        const char* tarifa;
        bool marcarMaior;
        const char* resposta;
    } casos[] = {
        {"90.00", false,
         "False: A tarifa da passagem 101 está menor que o mínimo permitido para este horário.Operation aborted EAbort"},
        {"100.00", false, "True"},
        {"90.00", true, "True"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tarifa) + (c.marcarMaior ? " with MarcarTarifaMaior" : ""));
        SetUp();
        ExecRaw("INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id,"
                " Vigencia_Id, Valor) VALUES (1, 2, 5, 1, 1, 100.00)");
        ExecRaw(std::string("INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh,"
                            " CodEmb, Desemb, CodAgExt, Tarifa) VALUES ('00001', '00001', '       BPE', '    1',"
                            " '0000000101', 'N', '01', '0002', '0005', '0002', ") + c.tarifa + ")");
        auto p = Parametros();
        p->Impresso->Utilizado = true;
        p->MarcarTarifaMaior = c.marcarMaior;
        EXPECT_EQ(Confirmar(vendas, Geracao::V3, PacoteV3({Assento()}), p).Texto(), c.resposta);
    }
    ExecRaw("DELETE FROM Tarifa");
}

// Generation 3's share: 10 % of the stored fare plus the row's intermediation value, in both modes on
// the new record (a confirmation-mode ticket too); none for a requisitioned ticket. One prefix row.
TEST_F(Geracoes, IntermediationPrefixAndShiftCashItemActOnTheNewRecordInBothModes)
{
    ExecRaw("DELETE FROM PrefixoLinha; DELETE FROM LinhaPrefixoTrecho;"
            " INSERT INTO PrefixoLinha (Linha_Id, VeiculoPoderConcedente_Id, Prefixo) VALUES (1, 1, 'P-1001')");
    struct Caso {
        const char* nome;
        TConfirmarTipo modo;
        TTipoAtendimento atendimento;
        const char* resultado; // Tarifa|IntermediacaoValor|IntermediacaoPercentagem|prefix|cash item entry
    } casos[] = {
        {"sale mode", ctVenda, ctNormal, "92.7000|10.3000|10.0000|P-1001|100.0000"},
        {"confirmation mode", ctConfirmacao, ctNormal, "92.7000|10.3000|10.0000|P-1001|100.0000"},
        // The complement keeps the row's value; no share is taken.
        {"a requisitioned ticket", ctVenda, ctRequisitada, "100.0000|3.0000|0.0000|P-1001|100.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        ExecRaw("UPDATE Seccionamento SET IntermediacaoAtiva = 1, IntermediacaoTipoTrecho = 'AMBOS',"
                " IntermediacaoPercentagem = 10, IntermediacaoVigenciaDataInicial = '2020-01-01',"
                " IntermediacaoVigenciaDataFinal = NULL WHERE Codigo = '0002';"
                " UPDATE Parametro SET Valor = 'S' WHERE Nome = 'HabilitarFechamentoDeTurno';"
                " INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id) VALUES (9450010, 2, 9450002)");
        auto p = Parametros(c.modo);
        p->TipoAtendimento = c.atendimento;
        const Resposta r = Confirmar(vendas, Geracao::V3,
                                     PacoteV3({Assento({{"IntermediacaoValor", rtl::Currency(3)},
                                                        {"eOperacaoSimultanea", true}})}),
                                     p);
        ASSERT_EQ(r.Texto(), "True");
        const std::string id = std::to_string(r.pPassagem_Id);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', P.Tarifa, IFNULL(C.IntermediacaoValor, 0), IFNULL(C.IntermediacaoPercentagem, 0),"
                            " (SELECT GROUP_CONCAT(Prefixo) FROM PassagemLinhaPrefixo WHERE Passagem_Id = P.Id),"
                            " (SELECT GROUP_CONCAT(ValorEntrada) FROM MovimentoFinanceiroItem"
                            "   WHERE MovimentoFinanceiro_Id = 9450010 AND DocumentoFinanceiro_Documento_Id = P.Id))"
                            " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
                            " WHERE P.Id = " + id),
                  c.resultado);
    }
    // An agency that closes by shift with no open cash movement of the agent: refused, nothing kept.
    SetUp();
    ExecRaw("UPDATE Parametro SET Valor = 'S' WHERE Nome = 'HabilitarFechamentoDeTurno'");
    EXPECT_EQ(Confirmar(vendas, Geracao::V3, PacoteV3({Assento()})).Texto(),
              "False: Não há movimento financeiro (caixa) em aberto para o usuário nesta agência.Operation aborted EAbort");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "0");
}

// Seat 4 held by lock 41 of agent 1234, 43 of 5678 and 44 of 9012 (all aged): sellers through v2, v3
// and the fast generation confirm it at once; one ticket, the others get the seat refusal.
TEST_F(Geracoes, OneSeatConfirmedAtOnceThroughEachGenerationMakesOneTicket)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        SetUp();
        ExecRaw("DELETE FROM MyOrb.MSGPA90");
        passetest::Semaforo(41, 4);
        passetest::Semaforo(43, 4, "5678");
        passetest::Semaforo(44, 4, "9012");
        ExecRaw("UPDATE MyOrb.MSGPA90 SET dGrav = CURRENT_DATE - INTERVAL 1 DAY");
        const Geracao geracoes[] = {Geracao::V2, Geracao::V3, Geracao::Fast};
        const Valores linhas[] = {Assento({{"Bilhete_Numero", 101}, {"Semaforo_Id", 41}}),
                                  Assento({{"Bilhete_Numero", 102}, {"Semaforo_Id", 43}}),
                                  Assento({{"Bilhete_Numero", 103}, {"Semaforo_Id", 44}})};
        const auto respostas = AoMesmoTempo<TSMVendas>(3, "assento", [&](TSMVendas& v, int i) {
            const auto k = static_cast<std::size_t>(i);
            const Resposta r = Confirmar(v, geracoes[k], PacoteV3({linhas[k]}));
            if (!r.Resultado) throw rtl::Exception(r.Msg);
        });
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
        for (const auto& resposta : respostas)
            if (resposta != "(sem erro)") EXPECT_NE(resposta.find("Poltrona 4"), std::string::npos) << resposta;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Poltrona = '04' AND SitBilh = 'N'"), "1");
    }
}

} // namespace
