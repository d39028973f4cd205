// The automatic refunds of substituted tickets on a test session: the situation each generation
// chooses and what it writes, the number draw, the caller's transaction, a forced failure and the day
// log.
#include "tests/db/devolucaoauto/AutomaticaFixture.h"

#include "platform/db/Connection.h"
#include "tests/support/FalhaDeTeste.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace autotest;
using korvane::test::FalhaDeTeste;
using korvane::test::Operacao;

namespace {

using Automatica = AutomaticaDb;

// The header and item of a refund as one text.
std::string Registro(int id)
{
    return ScalarRaw("SELECT CONCAT_WS('|', D.Situacao, D.Confirmada, D.Automatica, D.Numero IS NOT NULL,"
                     " CAST(D.ValorRestituirViaAgencia AS DECIMAL(18,2)), CAST(D.ValorRestituirViaFatura AS DECIMAL(18,2)),"
                     " CAST(D.ValorCashback AS DECIMAL(18,2)), IFNULL(DATEDIFF(D.DataLiberarPagamento, D.DataOperacao), '-'),"
                     " D.DevolverTaxaEmb, D.CobrarMulta, D.DevolucaoPassagemTipo_Id, D.Obs = '" + kObs + "',"
                     " D.DataOperacao = CURDATE(), CAST(I.ValorDinheiro AS DECIMAL(18,2)), CAST(I.ValorCredito AS DECIMAL(18,2)),"
                     " CAST(I.ValorCashback AS DECIMAL(18,2)), IFNULL(LENGTH(I.Identificador), '-'), P.SitBilh)"
                     " FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
                     " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id WHERE D.Id = " + N(id));
}

// The ticket's history notes, first line of each.
V Historico(int passagem)
{
    return ColumnRaw("SELECT SUBSTRING_INDEX(H.MOP, '\\r\\n', 1) FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P"
                     " ON H.CCODIGO = P.Codigo AND H.CBILHET = P.Bilhete WHERE P.Id = " + N(passagem) + " ORDER BY H.Id");
}

// Cash-back items given back for the refund.
std::string Estornos(int id)
{
    return ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback WHERE DevolucaoPassagem_Id = " + N(id));
}

} // namespace

TEST_F(Automatica, TheSituationAndWhatEachCaseWrites)
{
    struct Caso {
        const char* nome;
        const char* scd;
        Chamada chamada;
        const char* registro;
        V historico;
        bool estorna;         // the reversal runs
        const char* estornos; // cash-back items it gives back
    };
    const auto kAuto = "Operação.....: Devolução de passagem automática (XE)";
    const auto kSCD = "Operação.....: SCD Emitido (Substituição)";
    const Caso casos[] = {
        {"SCD: agency 40 with the setting on; the cash-back waits for the write-off", "1",
         {.Agencia = "40", .Cashback = "5"},
         "SCD|1|1|1|40.00|0.00|5.00|30|1|0|9|1|1|40.00|0.00|5.00|32|D", {kAuto, kSCD}, false, "0"},
        {"Solicitação: the setting off, invoice 10", "0", {.Agencia = "40", .Fatura = "10"},
         "Solicitação|1|1|1|40.00|10.00|0.00|-|1|0|9|1|1|40.00|10.00|0.00|-|D", {kAuto}, false, "0"},
        {"Devolução: no invoice amount; the cash-back is given back", "0", {.Agencia = "10", .Cashback = "15"},
         "Devolução|1|1|1|10.00|0.00|15.00|-|1|0|9|1|1|10.00|0.00|15.00|-|D", {kAuto}, true, "1"},
        {"Devolução: nothing at the agency nor on the invoice", "1", {.Cashback = "15"},
         "Devolução|1|1|1|0.00|0.00|15.00|-|1|0|9|1|1|0.00|0.00|15.00|-|D", {kAuto}, true, "0"},
        {"pConfirmada false still ends confirmed and numbered", "0", {.Agencia = "10", .Confirmada = false},
         "Devolução|1|1|1|10.00|0.00|0.00|-|1|0|9|1|1|10.00|0.00|0.00|-|D", {kAuto}, false, "0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecRaw(Mundo(caso.scd));
        std::filesystem::remove(ArquivoDoDia());
        PagamentoCarteira(1, 9680201); // wallet 10.00 that spent a cash-back item
        const int id = V3(caso.chamada);
        EXPECT_EQ(Registro(id), caso.registro);
        EXPECT_EQ(Historico(9680201), caso.historico);
        EXPECT_EQ(Estornos(id), caso.estornos);
        EXPECT_EQ(NoLog("Estorno de cashback"), caso.estorna);
    }
}

TEST_F(Automatica, TheThreeGenerationsSideBySide)
{
    // Each ticket's sale paid cash 50.00 (id 1) and PIX 30.00 (id 2); the agency amount is 60.00, the
    // invoice amount 5.00, cash-back 2.00; SCD on; request mode in the setting.
    ExecRaw(Mundo("1", "Solicitação"));
    for (int passagem : {9680201, 9680202, 9680203}) {
        const int base = (passagem - 9680200) * 10;
        Pagamento(base + 1, passagem, "Dinheiro", "50");
        Pagamento(base + 2, passagem, "Pix", "30");
    }
    const Chamada c{.Agencia = "60", .Fatura = "5", .Cashback = "2"};
    Chamada c1 = c, c2 = c, c3 = c;
    c1.Passagem_Id = 9680201;
    c2.Passagem_Id = 9680202;
    c3.Passagem_Id = 9680203;
    const int id1 = V1(c1), id2 = V2(c2), id3 = V3(c3);

    // The first generation: "Devolução", no cash-back or release date, no identifier; kind mode
    // whatever the setting (the agency amount over cash and PIX, nothing to the invoice); no log.
    EXPECT_EQ(Registro(id1), "Devolução|1|1|1|60.00|5.00|0.00|-|1|0|9|1|1|60.00|5.00|0.00|-|D");
    EXPECT_EQ(Parcelas(id1), (V{"11:50.00", "12:10.00"}));
    // The second and third: "SCD", request mode (the whole 65.00 over any payment, largest first),
    // the item id only in the third's rows.
    EXPECT_EQ(Registro(id2), "SCD|1|1|1|60.00|5.00|2.00|30|1|0|9|1|1|60.00|5.00|2.00|32|D");
    EXPECT_EQ(Parcelas(id2), (V{"21:50.00", "22:15.00"}));
    EXPECT_EQ(Registro(id3), "SCD|1|1|1|60.00|5.00|2.00|30|1|0|9|1|1|60.00|5.00|2.00|32|D");
    EXPECT_EQ(Parcelas(id3), (V{"31:50.00:item", "32:15.00:item"}));
    EXPECT_EQ(Historico(9680201), (V{"Operação.....: Devolução de passagem automática (XE)"}));
    EXPECT_EQ(Historico(9680202).size(), 2u);

    // Numbers follow each other; two logged runs, one per generation that logs.
    const V numeros = ColumnRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id IN (" + N(id1) + "," + N(id2) + "," + N(id3) +
                                ") ORDER BY Id");
    ASSERT_EQ(numeros.size(), 3u);
    EXPECT_EQ(std::stoi(numeros[1]), std::stoi(numeros[0]) + 1);
    EXPECT_EQ(std::stoi(numeros[2]), std::stoi(numeros[1]) + 1);
    const V linhas = LinhasDoLog();
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "--- INICIO SUBSTITUIÇÃO / REMARCAÇÃO / DEVOLUÇÃO AUTOMÁTICA ----"), 2);
    EXPECT_TRUE(NoLog("Passagem Id: 9680202"));
    EXPECT_FALSE(NoLog("Passagem Id: 9680201"));
}

TEST_F(Automatica, WithNoNumberedRefundTheFirstNumberIsZero)
{
    ExecRaw("DELETE FROM DevolucaoNumeracao; UPDATE DevolucaoPassagem SET Numero = NULL WHERE Numero IS NOT NULL");
    const int primeira = V3({.Passagem_Id = 9680201, .Agencia = "10"});
    const int segunda = V1({.Passagem_Id = 9680202, .Agencia = "10"});
    EXPECT_EQ(ColumnRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id IN (" + N(primeira) + ", " + N(segunda) + ") ORDER BY Id"),
              (V{"0", "1"}));
    EXPECT_TRUE(NoLog("Devolução de passagem Número: 0"));
}

TEST_F(Automatica, InTheCallersTransactionOnlyTheCallerDecides)
{
    Pagamento(1, 9680201, "Dinheiro", "50");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::string contagem =
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680001),"
        " (SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id" + kFaixa + "),"
        " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96801'), (SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9680201))";

    // The caller rolls back: only the log lines remain.
    c->StartTransaction();
    const int id = V3({.Agencia = "40", .Transacao = false});
    EXPECT_GT(id, 0);
    c->Rollback();
    EXPECT_EQ(ScalarRaw(contagem), "0|0|0|S");
    const V linhas = LinhasDoLog();
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), "Devolução Id: " + N(id)), linhas.end());
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "START Transaction"), 0);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "COMMIT Realizado"), 0);

    // The caller commits: the refund stays whole.
    c->StartTransaction();
    const int mantida = V2({.Agencia = "40", .Transacao = false});
    c->Commit();
    EXPECT_EQ(ScalarRaw(contagem), "1|1|1|D");
    EXPECT_EQ(Registro(mantida), "Devolução|1|1|1|40.00|0.00|0.00|-|1|0|9|1|1|40.00|0.00|0.00|-|D");
}

TEST_F(Automatica, AFailedItemInsertRollsBackAndIsLogged)
{
    Pagamento(1, 9680201, "Dinheiro", "50");
    FalhaDeTeste falha("DevolucaoPassagemItem", Operacao::Insert);
    falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
    const std::string vazio = "0|0|S";
    const std::string contagem =
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680001),"
        " (SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id" + kFaixa + "),"
        " (SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9680201))";

    const std::string v3 = Mensagem([&] { V3({.Agencia = "40"}); });
    EXPECT_EQ(v3, kPrefixo + falha.Texto());
    EXPECT_EQ(ScalarRaw(contagem), vazio);
    V linhas = LinhasDoLog();
    const auto rollback = std::find(linhas.begin(), linhas.end(), "ROLLBACK Realizado");
    ASSERT_NE(rollback, linhas.end());
    ASSERT_NE(rollback + 1, linhas.end());
    EXPECT_EQ(*(rollback + 1), "Erro ao Gerar passagem automática V3: " + falha.Texto());
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "COMMIT Realizado"), 0);

    std::filesystem::remove(ArquivoDoDia());
    EXPECT_EQ(Mensagem([&] { V2({.Agencia = "40"}); }), kPrefixo + falha.Texto());
    EXPECT_TRUE(NoLog("Erro ao Gerar passagem automática V2: " + falha.Texto()));
    // The first generation raises the database's message as it is, and logs nothing.
    std::filesystem::remove(ArquivoDoDia());
    EXPECT_EQ(Mensagem([&] { V1({.Agencia = "40"}); }), falha.Texto());
    EXPECT_FALSE(std::filesystem::exists(ArquivoDoDia()));
    EXPECT_EQ(ScalarRaw(contagem), vazio);

    // A ticket that is not there is refused before any write.
    falha.Desarmar();
    EXPECT_EQ(Mensagem([&] { V3({.Passagem_Id = 9689999, .Agencia = "40"}); }),
              kPrefixo + "Passagem não encontrada ou indisponível no sistema.");
    EXPECT_EQ(Mensagem([&] { V1({.Passagem_Id = 9689999, .Agencia = "40"}); }),
              "Passagem não encontrada ou indisponível no sistema.");
    EXPECT_EQ(ScalarRaw(contagem), vazio);

    // A missing setting fails the same way, before any write.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'PrazoBaixaSCD'");
    EXPECT_EQ(Mensagem([&] { V3({.Agencia = "40"}); }), kPrefixo + "Parametro não configurado: PrazoBaixaSCD");
    EXPECT_EQ(ScalarRaw(contagem), vazio);
}

TEST_F(Automatica, ALogThatCannotBeWrittenNeverFailsTheRefund)
{
    // The day log's folder is taken by a file: no line can be written.
    std::filesystem::remove_all(PastaAplicacao() + "DevolucaoAutomatica");
    { std::ofstream(PastaAplicacao() + "DevolucaoAutomatica") << "x"; }
    const int id = V3({.Agencia = "10"});
    std::filesystem::remove(PastaAplicacao() + "DevolucaoAutomatica");
    EXPECT_EQ(Registro(id), "Devolução|1|1|1|10.00|0.00|0.00|-|1|0|9|1|1|10.00|0.00|0.00|-|D");
}

// One run of the third generation in request mode, with the refund account booked, compared line by
// line with the golden log (its ids, number and agency time filled in).
TEST_F(Automatica, OneRunsLogMatchesTheGoldenFile)
{
    ExecRaw(Mundo("0", "Solicitação", "1"));
    Pagamento(1, 9680201, "Cartão de crédito", "50");
    Pagamento(2, 9680201, "Pix", "30");
    auto conta = std::make_shared<TContaReembolso>();
    conta->SetPessoa_Id(9680802);
    conta->SetTipoReembolso(0);
    conta->SetTipoChave(0);
    conta->SetChavePix("123.456.789-00");
    const int id = V3({.Agencia = "20", .Fatura = "40", .Cashback = "0", .Conta = conta});
    const std::string item = ScalarRaw("SELECT Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + N(id));
    const std::string numero = ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id = " + N(id));
    EXPECT_EQ(Parcelas(id), (V{"1:50.00:item", "2:10.00:item:conta"}));
    EXPECT_EQ(conta->VendaPagamentoReembolso_Id(),
              std::stoi(ScalarRaw("SELECT MAX(Id) FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = " + N(id))));

    std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/tests/db/devolucaoauto/DevolucaoAutomaticaV3.log");
    ASSERT_TRUE(in.good());
    V esperado;
    for (std::string l; std::getline(in, l);) {
        for (const auto& [marca, valor] : {std::pair<std::string, std::string>{"{Id}", N(id)}, {"{Item}", item}, {"{Numero}", numero}}) {
            const auto p = l.find(marca);
            if (p != std::string::npos) l.replace(p, marca.size(), valor);
        }
        esperado.push_back(l);
    }
    V linhas = LinhasDoLog();
    ASSERT_EQ(linhas.size(), esperado.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        if (esperado[i] == "Data hora: {Agencia}") {
            // The agency's local time, in the process format (dd/mm/yyyy hh:nn:ss).
            EXPECT_EQ(linhas[i].rfind("Data hora: ", 0), 0u);
            EXPECT_EQ(linhas[i].size(), std::string("Data hora: 05/03/2026 10:15:30").size()) << linhas[i];
            continue;
        }
        EXPECT_EQ(linhas[i], esperado[i]);
    }
}
