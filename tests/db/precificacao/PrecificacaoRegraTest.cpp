// The own rule of a leg and its prices, the rule checks of both kinds, the seat spaces, the audit
// row and the senior-sale check, called in process on a session as the fare engines call them.
#include "common/ZuLogFile.h"
#include "host/uSMContainer.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/precificacao/PrecificacaoTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

using namespace korvane::test;

namespace {

using Precificacao = PrecificacaoTeste;

// Calls the pricing module in process against the rules, trips and seat maps that the fixture
// loads once for the suite, and checks what it leaves in the request, the logs and the audit
// table. Most tests build a request with Pedido, hand it to a TSMPrecificacao and read the answer
// back from the same object. The database outlives each test, so a test that changes a rule, a
// table name, a parameter or the log clock puts it back before it ends. Log files are deleted
// before the call whose lines are to be compared.
rtl::Currency C(double v) { return rtl::Currency(v); }

// Used in failure messages alone; the position is what counts. It must agree with TermoFaixa,
// TermoEspaco and the faixa and espaco columns of Forma, the fifth being the price without a band
// or space.
const char* const kFaixas[] = {"Ótimo", "Bom", "Médio", "Mínimo", ""};
const char* const kEspacos[] = {"Panorâmico", "Confort", "Econômico", "Mulher", ""};

// The occupancy and seat-space terms of a normalised request, in the order of kFaixas and kEspacos.
rtl::Currency TermoFaixa(const TConsPrecificacaoV2& c, int i)
{
    // All five getters are read and one is picked, so i must be 0 to 4; nothing checks the range.
    const rtl::Currency t[] = {c.PrecoApOtimo(), c.PrecoApBom(), c.PrecoApMedio(), c.PrecoApMinimo(), c.PrecoApNenhum()};
    return t[i];
}
rtl::Currency TermoEspaco(const TConsPrecificacaoV2& c, int i)
{
    const rtl::Currency t[] = {c.PrecoEspacoPanoramico(), c.PrecoEspacoConfort(), c.PrecoEspacoEconomico(),
                               c.PrecoEspacoMulher(), c.PrecoEspacoNenhum()};
    return t[i];
}

// Walks 3 forms by 5 bands by 5 spaces, 75 seats in all. Whatever way the rule stores its prices,
// base plus band term plus space term of the answered request must give the seat's price.
TEST_F(Precificacao, EachFormGivesBackTheAbsolutePriceOfEverySeat)
{
    // The rules of the fixture as the back office wrote them, and the absolute price of a seat of each
    // band and space under that rule.
    struct Forma {
        const char* nome;
        std::int32_t viagem, horario;
        double base;
        double faixa[5], espaco[5];
        // Tells which array holds full seat prices instead of amounts added to the base. At most
        // one is true in a row of the table below.
        bool faixaAbsoluta, espacoAbsoluto;
    };
    // A seat without a band under Aproveitamento, or without a space under Espaço, costs the base
    // itself (80 and 90), although the rule rows store 0 there. Rule 3 has no rows for the Médio
    // and Mínimo bands, and they are expected to add 0.
    const Forma formas[] = {
        {"Acréscimo", 100, 10, 100, {20, 10, 5, -5, 0}, {25, 15, -10, 8, 0}, false, false},
        {"Aproveitamento", 110, 11, 80, {95, 90, 85, 70, 80}, {12, 0, 0, 6, 0}, true, false},
        {"Espaço", 120, 12, 90, {7, 3, 0, 0, 0}, {110, 105, 85, 100, 90}, false, true},
    };
    TSMPrecificacao precificacao;
    for (const Forma& f : formas) {
        // A new request for each form, so no term of the previous rule can be left in it.
        auto pedido = Pedido(f.viagem, f.horario);
        precificacao.BuscarRegraPrecificacao(pedido);
        EXPECT_EQ(pedido->TarifaPrecificada(), C(f.base)) << f.nome;
        for (int b = 0; b < 5; ++b)
            for (int e = 0; e < 5; ++e) {
                double absoluto = f.base;
                // An absolute band price already contains the base, so only the space is added:
                // Ótimo with Panorâmico is 95 + 12 = 107, which the request must give as 80 + 15 +
                // 12. Espaço mirrors this: 110 + 7 = 117, given as 90 + 20 + 7.
                if (f.faixaAbsoluta) absoluto = f.faixa[b] + f.espaco[e];
                else if (f.espacoAbsoluto) absoluto = f.espaco[e] + f.faixa[b];
                else absoluto = f.base + f.faixa[b] + f.espaco[e];
                EXPECT_EQ(pedido->TarifaPrecificada() + TermoFaixa(*pedido, b) + TermoEspaco(*pedido, e), C(absoluto))
                    << f.nome << ", faixa " << kFaixas[b] << ", espaço " << kEspacos[e];
            }
    }
}

// The sums of the previous test would still come out right if a constant moved from all band terms
// to all space terms. Pinning single terms closes that gap.
TEST_F(Precificacao, TheTermsOfEachFormAreExactDifferences)
{
    TSMPrecificacao precificacao;
    auto acrescimo = Pedido(100, 10);
    precificacao.BuscarRegraPrecificacao(acrescimo);
    EXPECT_EQ(acrescimo->Precificacao_Id(), 1);
    // Rule 1 has two seat rows, seat 1 active and seat 2 inactive; one active row is enough. Rule
    // 2 has no seat rows, hence the false further down.
    EXPECT_TRUE(acrescimo->TemDescontoPoltrona()); // an active seat row
    EXPECT_EQ(acrescimo->PrecoApOtimo(), C(20));
    EXPECT_EQ(acrescimo->PrecoEspacoConfort(), C(15));

    auto aproveitamento = Pedido(110, 11);
    precificacao.BuscarRegraPrecificacao(aproveitamento);
    EXPECT_EQ(aproveitamento->Precificacao_Id(), 2);
    EXPECT_FALSE(aproveitamento->TemDescontoPoltrona());
    EXPECT_EQ(aproveitamento->TarifaPrecificada(), C(80));
    // The stored band price less the base: 95 - 80 = 15, and for Mínimo 70 - 80 = -10, so a term
    // may be negative.
    EXPECT_EQ(aproveitamento->PrecoApOtimo(), C(15));
    EXPECT_EQ(aproveitamento->PrecoApMinimo(), C(-10));
    EXPECT_EQ(aproveitamento->PrecoApNenhum(), C(0));
    EXPECT_EQ(aproveitamento->PrecoEspacoPanoramico(), C(12)); // spaces unchanged

    auto espaco = Pedido(120, 12);
    precificacao.BuscarRegraPrecificacao(espaco);
    EXPECT_EQ(espaco->TarifaPrecificada(), C(90));
    // Here the spaces are the differences: 110 - 90 = 20, and Econômico 85 - 90 = -5.
    EXPECT_EQ(espaco->PrecoEspacoPanoramico(), C(20));
    EXPECT_EQ(espaco->PrecoEspacoEconomico(), C(-5));
    EXPECT_EQ(espaco->PrecoEspacoNenhum(), C(0));
    EXPECT_EQ(espaco->PrecoApOtimo(), C(7)); // bands unchanged
    EXPECT_EQ(espaco->PrecoApNenhum(), C(0));
}

// No rule of the fixture answers trip 0 with schedule 0, and the call must then overwrite the
// request instead of leaving it alone.
TEST_F(Precificacao, ALegWithoutARuleReadsAsZeros)
{
    TSMPrecificacao precificacao;
    auto pedido = Pedido(0, 0, 2);
    // Old values are planted first, so a call that returned without writing would fail the checks.
    // The outside-service procedure does the opposite and keeps what the request held.
    pedido->SetPrecificacao_Id(9);
    pedido->SetTarifaPrecificada(C(55));
    pedido->SetPrecoApBom(C(3));
    pedido->SetMemoriaDeCalculo("antes");
    pedido->SetTemDescontoPoltrona(true);
    precificacao.BuscarRegraPrecificacao(pedido);
    EXPECT_EQ(pedido->Precificacao_Id(), 0);
    EXPECT_EQ(pedido->TarifaPrecificada(), C(0)); // never the leg's own fare
    EXPECT_EQ(pedido->PrecoApBom(), C(0));
    EXPECT_EQ(pedido->MemoriaDeCalculo(), "");
    EXPECT_FALSE(pedido->TemDescontoPoltrona());
}

TEST_F(Precificacao, WhatReachesTheRuleProcedure)
{
    TSMPrecificacao precificacao;
    // The fare kind: the partial-fare rule of schedule 22 answers a partial fare only, and takes the
    // leg's own fare as its base.
    auto normal = Pedido(220, 22, 2);
    // Differs from the 100 that Pedido sets, so the price read back below can only have come from
    // this leg's fare. Rule 6 has no price of its own.
    normal->SetTarifaBase(C(64.5));
    precificacao.BuscarRegraPrecificacao(normal);
    EXPECT_EQ(normal->Precificacao_Id(), 0);
    auto parcial = Pedido(220, 22, 2);
    parcial->SetTarifaBase(C(64.5));
    parcial->SetTipoTarifa(tpParcial);
    precificacao.BuscarRegraPrecificacao(parcial);
    EXPECT_EQ(parcial->Precificacao_Id(), 6);
    EXPECT_EQ(parcial->TarifaPrecificada(), C(64.5));

    // The rest, as the procedure tells it in its memo: the dates of DataVenda and DataViagem, the time
    // of the server's clock (not DataVenda's 09:15) and of ViagemData, the section ids (0 for a code
    // that is none), the agency and the channel of the company's own agencies.
    auto pedido = Pedido(100, 10);
    // Each pair of dates disagrees on purpose, to show which field supplies which part. The memo's
    // trip moment, 10/03/2027 08:05:00, joins the day of DataViagem with the time of ViagemData,
    // and its sale day is 2 March, not the 27 February of VendaData.
    pedido->SetDataVenda(rtl::EncodeDateTime(2027, 3, 2, 9, 15, 0, 0));
    pedido->SetVendaData(rtl::EncodeDateTime(2027, 2, 27, 0, 0, 0, 0));
    pedido->SetDataViagem(rtl::EncodeDateTime(2027, 3, 10, 23, 0, 0, 0));
    pedido->SetViagemData(rtl::EncodeDateTime(2027, 3, 9, 8, 5, 0, 0));
    // No agency of the fixture has this code, so the memo shows boarding 0, while 0007 becomes 7.
    // The section stays 2-5 because it comes from origin and destination, which keep Pedido's
    // codes.
    pedido->SetEmbarque_Codigo("9999");
    pedido->SetDesembarque_Codigo("0007");
    pedido->SetTipoVeiculo_Id(4);
    pedido->SetAgencia_Id(3);
    // Taken before the call, so the time in the memo can be compared with it.
    const rtl::TDateTime antes = rtl::Now();
    precificacao.BuscarRegraPrecificacao(pedido);
    const std::string memoria = pedido->MemoriaDeCalculo();
    EXPECT_NE(memoria.find("Regra 1 (Acréscimo), forma Acréscimo, base 100,00. Pedido: tarifa 100,00 Normal,"),
              std::string::npos)
        << memoria;
    std::smatch m;
    // An assertion that stops the test, because the three groups of the match are converted to
    // numbers right after.
    ASSERT_TRUE(std::regex_search(memoria, m, std::regex("venda 02/03/2027 (\\d\\d):(\\d\\d):(\\d\\d), ")))
        << memoria;
    // The time as a fraction of a day, the unit of TDateTime: 12:30:00 is 45000 / 86400, about
    // 0.52. Taking the floor off the clock value leaves the same kind of fraction.
    const double hora = (std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3])) / 86400.0;
    const double agora = antes - std::floor(antes);
    EXPECT_LT(std::fabs(hora - agora), 5.0 / 86400) << memoria; // the server's clock
    EXPECT_NE(memoria.find(", viagem 10/03/2027 08:05:00, Viagem_Id 100, Categoria_Id 4, trecho 2-5, embarque 0-7,"
                           " Agencia_Id 3, canal Agências próprias."),
              std::string::npos)
        << memoria;
}

TEST_F(Precificacao, TheMemoGoesToTheErrorLogWhenTheSettingSaysSo)
{
    TSMPrecificacao precificacao;
    ApagarArquivo("error_precificacao.log");
    auto pedido = Pedido(110, 11);
    precificacao.BuscarRegraPrecificacao(pedido);
    // The fixture loads the setting as 0, so this call must write nothing; the line checked below
    // then belongs to the second call alone.
    EXPECT_EQ(LerArquivo("error_precificacao.log"), "");

    DefinirParametro("HabilitaLogErrorFormatacao", "1");
    precificacao.BuscarRegraPrecificacao(pedido);
    DefinirParametro("HabilitaLogErrorFormatacao", "0");
    const std::string log = LerArquivo("error_precificacao.log");
    // The match must cover the whole file and allows one line break, at the end, so it also proves
    // that a single line was written.
    EXPECT_TRUE(std::regex_match(log, std::regex("\\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d = Regra 2 \\(Aproveitamento\\)[^\n]*\n")))
        << log;

    // A missing setting is an error, not the same as 0. The row is inserted again at the end
    // because later tests read the same table.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitaLogErrorFormatacao'");
    EXPECT_EQ(ErrorMessage([&] { precificacao.BuscarRegraPrecificacao(pedido); }),
              "Parametro não configurado: HabilitaLogErrorFormatacao");
    DefinirParametro("HabilitaLogErrorFormatacao", "0");
}

TEST_F(Precificacao, OwnRuleCheckPassesAScheduleAndATripOfZeroAsNone)
{
    TSMPrecificacao precificacao;
    struct Caso {
        const char* caso;
        std::int32_t viagem, horario, linha;
        const char* embarque;
        bool esperado;
    };
    // Trip 100 runs on schedule 10, which has rule 1. Trip 200 runs on schedule 20, whose only
    // rule is of the outside service, so the check for own rules must not find it. The unknown
    // boarding code passes here because rule 1 names no boarding stop.
    const Caso casos[] = {
        {"the schedule of the rule", 0, 10, 1, "0002", true},
        {"schedule 0: the trip's schedule", 100, 0, 1, "0002", true},
        {"neither: no schedule, no rule", 0, 0, 1, "0002", false},
        {"another schedule's trip", 200, 0, 2, "0002", false},
        {"an unknown boarding code", 100, 10, 1, "XXXX", true},
    };
    for (const Caso& c : casos) {
        auto pedido = Pedido(c.viagem, c.horario, c.linha);
        pedido->SetEmbarque_Codigo(c.embarque);
        EXPECT_EQ(precificacao.VerificaSeExistePrecificacao(pedido), c.esperado) << c.caso;
    }
    // A rule restricted to a boarding stop: the unknown code reaches the function as 0 and no longer
    // matches.
    ExecRaw("UPDATE Precificacao.Precificacao SET Embarque_Id = 2 WHERE Id = 1");
    auto desconhecido = Pedido(100, 10);
    desconhecido->SetEmbarque_Codigo("XXXX");
    // Both answers are kept in variables so that the rule gets its NULL back before anything is
    // asserted. The second call is the control: code 0002 is agency 2 and still matches the
    // restricted rule.
    const bool comCodigoDesconhecido = precificacao.VerificaSeExistePrecificacao(desconhecido);
    const bool comCodigo = precificacao.VerificaSeExistePrecificacao(Pedido(100, 10));
    ExecRaw("UPDATE Precificacao.Precificacao SET Embarque_Id = NULL WHERE Id = 1");
    EXPECT_FALSE(comCodigoDesconhecido);
    EXPECT_TRUE(comCodigo);
}

TEST_F(Precificacao, OutsideServiceChecksAndTheirFlags)
{
    TSMPrecificacao precificacao;
    EXPECT_TRUE(precificacao.VerificaSeExistePrecificacaoVedidIrir(*Pedido(0, 20, 2)));
    EXPECT_FALSE(precificacao.VerificaSeExistePrecificacaoVedidIrir(*Pedido(0, 10, 1))); // an own rule only
    // Schedule 0 is no schedule: the function has no trip to find one in.
    EXPECT_FALSE(precificacao.VerificaSeExistePrecificacaoVedidIrir(*Pedido(200, 0, 2)));

    // The procedure: schedule 0 as NULL (the trip's schedule is taken), trip 0 as 0.
    auto comPoltronas = Pedido(200, 0, 2);
    precificacao.VerificaSeExistePrecificacaoVedidIrirV1(*comPoltronas);
    EXPECT_EQ(comPoltronas->Precificacao_Id(), 4);
    EXPECT_TRUE(comPoltronas->RegraPoltrona());
    // The only band row of rule 4 has a price of 0, so the flag follows the presence of a row and
    // not its amount. Rule 5 has neither seat nor band rows, and both its flags are false.
    EXPECT_TRUE(comPoltronas->RegraAproveitamento());

    auto semPoltronas = Pedido(0, 21, 2);
    precificacao.VerificaSeExistePrecificacaoVedidIrirV1(*semPoltronas);
    EXPECT_EQ(semPoltronas->Precificacao_Id(), 5);
    EXPECT_FALSE(semPoltronas->RegraPoltrona());
    EXPECT_FALSE(semPoltronas->RegraAproveitamento());

    // No rule: the fields keep what they held.
    auto semRegra = Pedido(0, 0, 1);
    // Planted values that no rule of the fixture could produce, 77 being no rule id there.
    semRegra->SetPrecificacao_Id(77);
    semRegra->SetRegraPoltrona(true);
    precificacao.VerificaSeExistePrecificacaoVedidIrirV1(*semRegra);
    EXPECT_EQ(semRegra->Precificacao_Id(), 77);
    EXPECT_TRUE(semRegra->RegraPoltrona());
}

// A fixed moment for the log. It decides both the file name, 05-03-27.txt, and the stamp at the
// start of each line, so the whole file can be compared as text.
rtl::TDateTime DiaDoLog() { return rtl::EncodeDateTime(2027, 3, 5, 10, 0, 0, 0); }

TEST_F(Precificacao, DatabaseFailuresOfTheChecksGoToThePricingLog)
{
    zulog::SetClock(&DiaDoLog);
    ApagarArquivo("LogPrecificacao/05-03-27.txt");
    TSMPrecificacao precificacao;
    // Taking the table away makes the checks fail with a real database error. ErrorMessage hands
    // the error back as text, so the rename that restores the table is still reached, and it runs
    // before the assertions.
    ExecRaw("RENAME TABLE Precificacao.Precificacao TO Precificacao.PrecificacaoFora");
    const std::string propria = ErrorMessage([&] { precificacao.VerificaSeExistePrecificacao(Pedido(100, 10)); });
    const std::string fora = ErrorMessage([&] { precificacao.VerificaSeExistePrecificacaoVedidIrir(*Pedido(0, 20, 2)); });
    auto pedido = Pedido(200, 20, 2);
    pedido->SetPrecificacao_Id(33);
    const std::string v1 = ErrorMessage([&] { precificacao.VerificaSeExistePrecificacaoVedidIrirV1(*pedido); });
    ExecRaw("RENAME TABLE Precificacao.PrecificacaoFora TO Precificacao.Precificacao");
    zulog::SetClock(nullptr);

    EXPECT_NE(propria.find("doesn't exist"), std::string::npos) << propria; // the database's message
    EXPECT_EQ(fora, propria);
    EXPECT_EQ(v1, "(no error)"); // logged, and the request left as it was
    EXPECT_EQ(pedido->Precificacao_Id(), 33);
    const std::string log = LerArquivo("LogPrecificacao/05-03-27.txt");
    // Three lines in the order of the calls, each with its method name. The V1 line carries the
    // same message although that method raised nothing to its caller.
    EXPECT_EQ(log, "05/03/2027 10:00:00 | VerificaSeExistePrecificacao: " + propria + "\n" +
                       "05/03/2027 10:00:00 | VerificaSeExistePrecificacaoVedidIrir: " + propria + "\n" +
                       "05/03/2027 10:00:00 | VerificaSeExistePrecificacaoVedidIrirV1: " + propria + "\n");
}

TEST_F(Precificacao, SeatSpacesOfATripFromTheMapAndTheWomensQuota)
{
    TSMPrecificacao precificacao;
    // Trip 100 takes the women's seats of its schedule; trip 110 has a quota of its own, which replaces
    // the schedule's; trip 120 takes the seat map of its schedule.
    const std::map<std::int32_t, std::vector<std::string>> esperado = {
        {100, {"Espaço panorâmico", "Espaço confort", "Espaço mulher", "Espaço mulher", "Normal", "Espaço econômico"}},
        {110, {"Espaço panorâmico", "Espaço confort", "Normal", "Normal", "Espaço mulher", "Espaço econômico"}},
        {120, {"Espaço panorâmico", "Espaço confort", "Normal", "Normal", "Normal", "Espaço econômico"}},
    };
    for (const auto& [viagem, tipos] : esperado) {
        data::TClientDataSet cds;
        cds.SetData(precificacao.PrecificacaoPoltronaTipo(viagem, 2).AsBytes());
        std::vector<std::string> lidos;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            // Checked before the push, so the expected number is the count so far plus one: rows
            // must come in seat order from 1 without gaps.
            EXPECT_EQ(cds.FieldByName("Poltrona").AsInteger(), static_cast<int>(lidos.size()) + 1);
            lidos.push_back(cds.FieldByName("Tipo").AsString());
        }
        EXPECT_EQ(lidos, tipos) << "viagem " << viagem;
        // The lookup of a single seat must agree with the list, seat by seat; seats count from 1
        // and the vector from 0.
        for (std::size_t i = 0; i < tipos.size(); ++i)
            EXPECT_EQ(precificacao.ConsPrecificacaoPoltronaTipo(viagem, 2, static_cast<std::int32_t>(i) + 1), tipos[i])
                << "viagem " << viagem << ", poltrona " << i + 1;
    }
    // For an unknown trip the list is a readable dataset without rows, while the single lookup
    // falls back to Normal instead of failing.
    data::TClientDataSet vazio;
    vazio.SetData(precificacao.PrecificacaoPoltronaTipo(999, 2).AsBytes());
    EXPECT_EQ(vazio.RecordCount(), 0);
    EXPECT_EQ(precificacao.ConsPrecificacaoPoltronaTipo(999, 2, 1), "Normal");
}

TEST_F(Precificacao, TheAuditRowJoinsTheCallersTransaction)
{
    TSMPrecificacao precificacao;
    // The test opens and ends the transaction on the write connection itself. If the method
    // committed or wrote through another connection, its row would survive the rollback and the
    // count would not be 0.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    EXPECT_TRUE(precificacao.GravarMemoriaDeCalculo(501, 1, C(100), C(95.5), "base 95,50"));
    conexao->Rollback();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50MemoriaCalculo"), "0");

    conexao->StartTransaction();
    // Four decimals in the fare show that the column keeps them: 88.8888 is read back unrounded.
    EXPECT_TRUE(precificacao.GravarMemoriaDeCalculo(502, 2, C(88.8888), C(80), "memória"));
    conexao->Commit();
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Precificacao_Id, TarifaPraticada, TarifaPrecificada,"
                        " MemoriaCalculo) FROM MyOrb.MSGPA50MemoriaCalculo"),
              "502|2|88.8888|80.0000|memória");

    const std::string mensagem =
        ErrorMessage([&] { precificacao.GravarMemoriaDeCalculo(503, 1, C(1), C(1), std::string(70000, 'x')); });
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Whatever follows the fixed text is left open.
    EXPECT_EQ(mensagem.rfind("Erro ao gravar memória de cálculo precificação! ", 0), 0u) << mensagem;
}

TEST_F(Precificacao, SeniorSaleNeedsTheScheduleFlagAndADateRule)
{
    TSMPrecificacao precificacao;
    // A bare time of day is written on 30 December 1899, day zero of TDateTime, so only the
    // fraction remains: 08:00 is one third.
    const rtl::TDateTime oito = rtl::EncodeDateTime(1899, 12, 30, 8, 0, 0, 0);
    const rtl::TDateTime meioDia = rtl::EncodeDateTime(1899, 12, 30, 12, 0, 0, 0);
    EXPECT_TRUE(precificacao.HorarioMelhorIdade("1001", 2, oito, rtl::EncodeDateTime(2027, 3, 10, 15, 0, 0, 0)));
    EXPECT_FALSE(precificacao.HorarioMelhorIdade("1001", 2, oito, rtl::EncodeDateTime(2027, 4, 10, 0, 0, 0, 0)));
    EXPECT_FALSE(precificacao.HorarioMelhorIdade("1001", 2, meioDia, rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0)));
    EXPECT_FALSE(precificacao.HorarioMelhorIdade("2002", 2, oito, rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0)));
}

TEST_F(Precificacao, ManyThreadsAppendToTheErrorLogAndNoLineIsLost)
{
    ApagarArquivo("error_precificacao.log");
    constexpr int kThreads = 12;
    constexpr int kLinhas = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinhas; ++i)
                TSMPrecificacao::GravarLogErro("t" + std::to_string(t) + " linha " + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    std::istringstream in(LerArquivo("error_precificacao.log"));
    std::set<std::string> vistas;
    std::string linha;
    const std::regex forma("\\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d = (t\\d+ linha \\d+)");
    int total = 0;
    while (std::getline(in, linha)) {
        ++total;
        std::smatch m;
        // Two writes mixed into one line, or a line cut short, do not fit the pattern and stop the
        // test.
        ASSERT_TRUE(std::regex_match(linha, m, forma)) << linha;
        vistas.insert(m[1]);
    }
    // 12 threads by 150 lines make 1800. The total alone would miss a lost line hidden by a
    // doubled one, so the distinct texts are counted too.
    EXPECT_EQ(total, kThreads * kLinhas);
    EXPECT_EQ(vistas.size(), static_cast<std::size_t>(kThreads * kLinhas));
}

} // namespace
