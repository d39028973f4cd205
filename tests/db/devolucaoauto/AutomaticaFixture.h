/*
 * Prepares tickets that can be refunded automatically, calls the three refund entry points with
 * mostly fixed arguments and reads back the split and the log. AutomaticaDb rebuilds the world and
 * stops the log clock before each test. A test then adds payments with Pagamento() or
 * PagamentoCarteira(), fills in a Chamada and passes it to V1, V2 or V3. Parcelas() shows how a
 * refund was divided over the payments, and LinhasDoLog() and NoLog() read the day's file. The log
 * path, the expected stamp and the clock are three separate constants that must agree.
 */
#pragma once
// The automatic refunds' small world: agency 9680001 "9681" (user 9680901), company 96801, tickets
// 9680201..9680220 of model "BPE" in situation "S" (substituted), ticket 96802NN sold by sale 96800NN;
// payments 96801xx; customer 9680802 with wallet 9680001. Every refund of the agency and every row of
// the range is removed before and after each test, and so is the day log of the fixed test clock
// (5 March 2026 10:15:30, DevolucaoAutomatica/05-03-26.txt in the test home).
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace autotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline std::string N(long long v) { return std::to_string(v); }

inline constexpr int kAgencia = 9680001;
inline constexpr int kUsuario = 9680901;
inline const std::string kPrefixo = "Problemas ao gerar passagem automática: ";
inline const std::string kObs = "Devolução automática pela substituição de passagem";

// These strings are built at start-up in the order they are written, so kDevolucoes and kFaixa
// have to stay above kLimpar, which joins them in.
inline const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680001)";
// The leading space lets it follow a column name directly, as in "WHERE Id" + kFaixa.
inline const std::string kFaixa = " BETWEEN 9680000 AND 9689999";

// The order matters. Refunds are found by agency, not by id range, so rows that point to a refund
// must go before DevolucaoPassagem, or the subselect finds nothing. In the same way the cash-back
// rows go before the wallet items, and ContaReembolso before the link table it is joined through.
// There is no final semicolon, so Mundo() adds one.
inline const std::string kLimpar =
    "DELETE FROM CarteiraDigitalItemCashback WHERE DevolucaoPassagem_Id IN " + kDevolucoes +
    "  OR CarteiraDigitalItem_Id IN (SELECT Id FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9680001);"
    " DELETE FROM CarteiraDigitalItemVendaPagamento WHERE VendaPagamento_Id" + kFaixa + ";"
    " DELETE FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9680001;"
    " DELETE FROM CarteiraDigital WHERE Id = 9680001;"
    " DELETE CR FROM ContaReembolso CR JOIN PessoaContaReembolso P ON P.ContaReembolso_Id = CR.Id WHERE P.Pessoa_Id = 9680802;"
    " DELETE FROM PessoaContaReembolso WHERE Pessoa_Id = 9680802;"
    " DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + " OR VendaPagamento_Id" + kFaixa + ";"
    " DELETE FROM VendaPagamento WHERE Id" + kFaixa + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + " OR MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9680001;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '96801';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + ";"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitaDevolucaoSCD', 'TipoSituacaoDevolucaoDinheiro',"
    "  'HabilitaDevolucaoContaReembolso');"
    " DELETE FROM Pessoa WHERE Id = 9680802;"
    " DELETE FROM Seccionamento WHERE Id = 9680001 OR Codigo = '9681'";

// By default the SCD refund and the refund account are switched off. A test that needs other
// parameters runs Mundo() again with its own, before adding payments, since the cleanup removes
// those.
inline std::string Mundo(const std::string& scd = "0", const std::string& situacao = "Devolução",
                         const std::string& conta = "0")
{
    // seq_1_to_20 is MariaDB's built-in sequence table and yields one row per number. For 1 it
    // gives ticket 9680201, numbered '0000000001', sold by sale 9680001; for 20, ticket 9680220
    // and sale 9680020.
    return kLimpar + ";" +
           korvane::test::Cenario()
               .Agencia(kAgencia, "9681", "Automática Centro")
               .Parametro("PrazoBaixaSCD", "30")
               .Parametro("HabilitaDevolucaoSCD", scd)
               .Parametro("TipoSituacaoDevolucaoDinheiro", situacao)
               .Parametro("HabilitaDevolucaoContaReembolso", conta)
               .Sql() +
           " INSERT INTO Pessoa (Id, NomeUsual) VALUES (9680802, 'Rita Cliente');"
           " INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (9680001, 9680802);"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, CodAgExt, NomePass, Tarifa)"
           " SELECT 9680200 + seq, '96801', '96801', '       BPE', '    1', LPAD(seq, 10, '0'), 'S', '9681', 'RITA', 100"
           " FROM seq_1_to_20;"
           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 9680000 + seq, 9680200 + seq FROM seq_1_to_20";
}

// Payment `id` (less 9680100) of the sale of ticket 96802NN.
inline void Pagamento(int id, int passagem, const std::string& tipo, const std::string& valor)
{
    // Ticket and sale ids run 200 apart, so ticket 9680201 leads to sale 9680001, and payment 1 is
    // stored as 9680101. `valor` goes in unquoted and must be a number with a decimal point.
    ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (" + N(9680100 + id) + ", " +
            N(passagem - 200) + ", '" + tipo + "', " + valor + ")");
}

// A wallet payment `id` of the ticket's sale that spent cash-back item 96807NN (10.00).
inline void PagamentoCarteira(int id, int passagem)
{
    // The payment is inserted first because the last statement links the wallet item to it.
    // Payment 1 yields item 9680701, registered three days ago and valid for 30 more. Those dates
    // come from the database's own clock, which the fixed test clock does not move.
    Pagamento(id, passagem, "Carteira digital", "10");
    const std::string item = N(9680700 + id);
    ExecRaw("INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo,"
            " Valor, Utilizado, DataHoraRegistro, DataValidade, Observacao, Estornado) VALUES (" + item +
            ", 9680001, 9680901, 9680001, " + N(passagem) + ", 'Cashback', 10, 'Pagamento', NOW() - INTERVAL 3 DAY,"
            " CURDATE() + INTERVAL 30 DAY, 'Cashback da venda', 0);"
            " INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo,"
            " Sistema, DataHoraRegistro) VALUES (" + item + ", 9680001, " + N(passagem) + ", 5, 1, 'ZGV', NOW());"
            " INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (" + item +
            ", " + N(9680100 + id) + ")");
}

// The split rows of a refund as "payment:value[:item written]" (payment less 9680100), in the order written.
inline V Parcelas(int devolucao)
{
    // Besides ':item', a row tied to a refund account ends in ':conta'. Payment 9680101 with 50
    // and an item reads "1:50.00:item". A refund without split rows gives an empty vector.
    return ColumnRaw("SELECT CONCAT(VendaPagamento_Id - 9680100, ':', CAST(Valor AS DECIMAL(18,2)),"
                     " IF(DevolucaoPassagemItem_Id IS NULL, '', ':item'), IF(ContaReembolso_Id IS NULL, '', ':conta'))"
                     " FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = " + N(devolucao) + " ORDER BY Id");
}

// Invariant settings make the point the decimal separator whatever the machine's locale, so
// "12.50" is read the same everywhere.
inline rtl::Currency C(const std::string& v) { return rtl::StrToCurr(v, rtl::TFormatSettings::Invariant()); }

inline rtl::TDateTime RelogioDeTeste() { return rtl::EncodeDateTime(2026, 3, 5, 10, 15, 30, 0); }

// The name is day-month-year of RelogioDeTeste(), so changing that date means changing this path
// and the stamp in LinhasDoLog().
inline std::string ArquivoDoDia() { return PastaAplicacao() + "DevolucaoAutomatica/05-03-26.txt"; }

// The day log's lines (without the stamp "2026-03-05 10:15:30 - ", which every line must carry).
inline V LinhasDoLog()
{
    // If the file does not exist the stream fails to open, the loop does not run and the result is
    // empty. No log and an empty log look the same.
    V linhas;
    std::ifstream in(ArquivoDoDia(), std::ios::binary);
    const std::string carimbo = "2026-03-05 10:15:30 - ";
    for (std::string l; std::getline(in, l);) {
        EXPECT_EQ(l.rfind(carimbo, 0), 0u) << l;
        // The check above does not stop the loop, so a line shorter than the 22-character stamp
        // still gets here. substr throws when it starts past the end, and the min turns such a
        // line into "" instead.
        linhas.push_back(l.substr(std::min(l.size(), carimbo.size())));
    }
    return linhas;
}
// Compares whole lines after the stamp is removed; part of a message does not match.
inline bool NoLog(const std::string& linha)
{
    const V linhas = LinhasDoLog();
    return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
}

// The arguments of one call, defaults of the substitutions' call.
struct Chamada {
    // The amounts are text so that a test can write "12.50" and have C() turn it into Currency
    // without passing through a floating-point value. Conta starts as a null pointer, meaning the
    // call names no refund account.
    int Passagem_Id = 9680201;
    std::string Agencia = "0", Fatura = "0", Cashback = "0";
    bool Confirmada = true;
    bool Transacao = true;
    std::shared_ptr<TContaReembolso> Conta{};
};

class AutomaticaDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(Mundo());
        zulog::SetClock(&RelogioDeTeste);
        // The clock is fixed, so every test logs to the same file name, and lines from an earlier
        // run would be read as this test's. Removing a file that is not there is no error.
        std::filesystem::remove(ArquivoDoDia());
    }
    void TearDown() override
    {
        ExecRaw(kLimpar);
        // The log clock is shared by the whole process, so the replacement is taken out again for
        // the tests that follow.
        zulog::SetClock(nullptr);
        std::filesystem::remove(ArquivoDoDia());
    }

    int V3(Chamada c)
    {
        // The only one of the three that passes on every field of Chamada.
        return vendas.GerarDevolucaoPassagemAutomatica_V3(9, kAgencia, kUsuario, kUsuario, c.Passagem_Id, kObs, true, C(c.Agencia),
                                                         C(c.Fatura), C(c.Cashback), c.Conta, c.Confirmada, c.Transacao);
    }
    int V2(const Chamada& c)
    {
        // Conta and Confirmada are not passed on, so setting them has no effect here.
        return vendas.GerarDevolucaoPassagemAutomatica_V2(9, kAgencia, kUsuario, kUsuario, c.Passagem_Id, kObs, true, C(c.Agencia),
                                                         C(c.Fatura), C(c.Cashback), c.Transacao);
    }
    int V1(const Chamada& c)
    {
        // Passes only the ticket, Agencia and Fatura; Cashback and Transacao are dropped as well,
        // so a test of those needs V2 or V3.
        return vendas.GerarDevolucaoPassagemAutomatica(9, kAgencia, kUsuario, kUsuario, c.Passagem_Id, kObs, true, C(c.Agencia),
                                                      C(c.Fatura));
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas; // created inside the session, as the server creates it
};

} // namespace autotest
