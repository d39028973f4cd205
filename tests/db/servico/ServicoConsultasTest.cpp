// The service object's shared business look-ups and writers, called in process on a session as the
// modules call them, against the test database.
#include "common/ZuLogFile.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Passagem.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <latch>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;

namespace {

// Two states (RO with an ICMS rate), agencies 0002 (Porto Velho, issued by company 00001, 3.5 %
// intermediation) and 123 (no percentage), company 00001 (5 %) and 00009 (none), a user with a SAT
// code, ticket types, a ticket with its complement on a line of the state authority, an open and a
// closed cash movement, a turnstile of 00001 at 0002 and an inactive one at 123.
const std::string kDados = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM PessoaFuncionario; DELETE FROM Usuarios; DELETE FROM TipoBilhete; DELETE FROM Linha;
DELETE FROM PoderConcedente; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento;
DELETE FROM MovimentoFinanceiro; DELETE FROM SeccionamentoCatracaEletronica; DELETE FROM BPeNumeracao;
DELETE FROM BPeEmpresaEmitente; DELETE FROM SeccionamentoCartaoZucard; DELETE FROM VendaTransacaoCartao;
DELETE FROM Fidelidade; DELETE FROM SeccionamentoAgenciadora; DELETE FROM ZuPassagem.Gateway;
DELETE FROM ZuPassagem.Gateway_Param; DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero;
DELETE FROM VendaBilhete; DELETE FROM VendaBilheteSeccionamento;
DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente';
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N');
INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (1, 'Rondônia', 'RO', 12.5), (2, 'Acre', 'AC', NULL);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'Porto Velho', 1);
INSERT INTO Pessoa (Id, Nome, eEmpresa) VALUES (54001, 'Viação Korvane Ltda', 1), (54002, 'Expresso Norte', 1),
  (54003, 'João Bilheteiro', 0);
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id, PercentualIntermediacao) VALUES (54001, '00001', 54001, 5),
  (54002, '00009', 54002, NULL);
)SQL" + korvane::test::Cenario()
      .Agencia(54002, "0002", "Rodoviária de Porto Velho").Com("Localidade_Id", 1).Com("Pessoa_Id_Emitente", 54001).Com("IntermediacaoPercentagem", "3.5")
      .Agencia(54123, "123", "Ji-Paraná").Com("IntermediacaoPercentagem", 0)
      .Sql() + R"SQL(
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (54001, 54003, 'SAT77');
INSERT INTO Usuarios (IdUser, Login, Nome, Pessoa_Id_Funcionario) VALUES (54001, 'joao', 'João Bilheteiro', 54003);
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (54001, '01', 'Normal'), (54011, '11', 'Passe Livre Idoso'),
  (54020, '20', 'Promoção de Verão');
INSERT INTO PoderConcedente (Id, Descricao, Sigla) VALUES (54001, 'Departamento Estadual de Estradas', 'DER-RO');
)SQL" + korvane::test::Cenario().Linha(54001, "7001", 54001).Com("PoderConcedente_Id", 54001).Sql() + R"SQL(
INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa) VALUES
  (54001, '7001', 100, 5.5, 1.25, 2, 0), (54002, '9999', 10, 0, 0, 0, 0);
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES (54001, 54001, 100);
INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id, DataHoraFechamento) VALUES
  (54001, 54002, 54001, NULL), (54002, 54002, 54001, NULL), (54003, 54002, 54001, '2026-01-01 10:00:00');
INSERT INTO SeccionamentoCatracaEletronica (Id, Seccionamento_Id, PessoaEmpresa_Id, Ativo) VALUES
  (54001, 54002, 54001, 1), (54002, 54123, 54001, 0);
INSERT INTO BPeEmpresaEmitente (Id, PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente) VALUES
  (54001, 54001, NULL, 54001), (54002, 54001, 54123, 54002);
)SQL";

class Servico : public ::testing::Test {
protected:
    // Runs once for each suite, and again for the suites of the derived fixtures. Tests of one
    // suite therefore share these rows, and one that changes a row which others read must put it
    // back.
    static void SetUpTestSuite() { ExecRaw(kDados); }

    // Declared before the service reference, because members are initialised in this order and the
    // session has to be open when ServicoDeTeste() is called. The threads further down keep the
    // same order.
    SessaoDeTeste sessao;
    TKorvaneServidor& s = ServicoDeTeste();
};

// Reads a file under the test home as raw bytes, so line ends are compared as written. A file that
// does not exist gives an empty string.
std::string Ler(const std::string& relativo)
{
    std::ifstream in(HomeDeTeste() + relativo, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each look-up with arguments that find a row and arguments that find none.
TEST_F(Servico, LookUpsAnswerTheirValueAndTheirNoRowValue)
{
    // The calls are kept as functions and run in the loop below, not while the table is built, so
    // a failed comparison carries the name of its case.
    struct Caso {
        const char* nome;
        std::function<std::string()> comLinha, semLinha;
        std::string valor, vazio;
    };
    // std::to_string writes a floating-point value with six decimals, hence "12.500000", and a
    // boolean as 1 or 0. CurrToStr uses the decimal comma and drops trailing zeros, hence "3,5"
    // and "5".
    auto txt = [](auto v) { return std::to_string(v); };
    auto moeda = [](rtl::Currency c) { return rtl::CurrToStr(c); };
    // The ticket total is 100 + 5.5 + 1.25 + 2 + 0 = 108.75. Of the two open cash movements the
    // one with the higher id, 54002, is returned, and the closed 54003 is passed over. State AC
    // exists, but its NULL rate reads as 0. Agency 123 has an issuer row of its own, while 0002
    // falls back to the company's row without an agency. Ticket 54002 lies on a line that has no
    // row, so it has no authority. With the parameter at N the second argument of
    // VerificarEmissaoTaxaVirtual decides.
    const std::vector<Caso> casos = {
        {"AliquotaUF", [&] { return txt(s.AliquotaUF("RO")); }, [&] { return txt(s.AliquotaUF("AC")); },
         "12.500000", "0.000000"},
        {"BPe_ConsEmpresaEmitente", [&] { return txt(s.BPe_ConsEmpresaEmitente("00001", "0002")); },
         [&] { return txt(s.BPe_ConsEmpresaEmitente("00009", "0002")); }, "54001", "0"},
        {"BPe_ConsEmpresaEmitente of an agency row", [&] { return txt(s.BPe_ConsEmpresaEmitente("00001", "123")); },
         [&] { return txt(s.BPe_ConsEmpresaEmitente("", "")); }, "54002", "0"},
        {"BPeHabilitado_EmpresaSeccionamento", [&] { return txt(s.BPeHabilitado_EmpresaSeccionamento("00001", "0002")); },
         [&] { return txt(s.BPeHabilitado_EmpresaSeccionamento("00009", "0002")); }, "1", "0"},
        {"EmpresaPercentualIntermediacao", [&] { return moeda(s.EmpresaPercentualIntermediacao("00001")); },
         [&] { return moeda(s.EmpresaPercentualIntermediacao("77777")); }, "5", "0"},
        {"SeccionamentoPercentualIntermediacao", [&] { return moeda(s.SeccionamentoPercentualIntermediacao("0002")); },
         [&] { return moeda(s.SeccionamentoPercentualIntermediacao("9999")); }, "3,5", "0"},
        {"MovimentoFinanceiroEmAberto_Id", [&] { return txt(s.MovimentoFinanceiroEmAberto_Id(54002, 54001)); },
         [&] { return txt(s.MovimentoFinanceiroEmAberto_Id(54123, 54001)); }, "54002", "0"},
        {"Seccionamento_Codigo", [&] { return s.Seccionamento_Codigo(54123); }, [&] { return s.Seccionamento_Codigo(1); },
         "123", ""},
        {"Seccionamento_Descricao", [&] { return s.Seccionamento_Descricao("0002"); },
         [&] { return s.Seccionamento_Descricao("0003"); }, "0002 - Rodoviária de Porto Velho", ""},
        {"UF_Seccionamento", [&] { return s.UF_Seccionamento("0002"); }, [&] { return s.UF_Seccionamento("123"); }, "RO",
         ""},
        {"Usuario_Id_CodigoSAT", [&] { return txt(s.Usuario_Id_CodigoSAT("SAT77")); },
         [&] { return txt(s.Usuario_Id_CodigoSAT("SAT00")); }, "54001", "0"},
        {"Usuario_Nome", [&] { return s.Usuario_Nome(54001); }, [&] { return s.Usuario_Nome(1); }, "João Bilheteiro", ""},
        {"ValorTotalPassagem", [&] { return moeda(s.ValorTotalPassagem(54001)); },
         [&] { return moeda(s.ValorTotalPassagem(1)); }, "108,75", "0"},
        {"RetornaOrgaoReguladorPassagem", [&] { return s.RetornaOrgaoReguladorPassagem(54001); },
         [&] { return s.RetornaOrgaoReguladorPassagem(54002); }, "DER-RO", ""},
        {"TipoBilhete_Descricao", [&] { return s.TipoBilhete_Descricao("11"); }, [&] { return s.TipoBilhete_Descricao("99"); },
         "Passe Livre Idoso", ""},
        {"VerificarEmissaoTaxaVirtual", [&] { return txt(s.VerificarEmissaoTaxaVirtual("00001", "0002", "123")); },
         [&] { return txt(s.VerificarEmissaoTaxaVirtual("00001", "123", "0002")); }, "1", "0"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.comLinha(), c.valor) << c.nome;
        EXPECT_EQ(c.semLinha(), c.vazio) << c.nome;
    }
    // The identifier has 32 characters and differs between two calls in a row, so it is not
    // derived from fixed data alone.
    const std::string id = s.CalcularIdentificadorSCD();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, s.CalcularIdentificadorSCD());
}

// The turnstile that counts is the issuing agency's when the parameter says so.
TEST_F(Servico, TurnstileOfTheIssuingAgencyWhenTheParameterSaysSo)
{
    // The results are kept in variables and the parameter is put back before the checks, because
    // the look-up table test of this suite counts on N.
    ExecRaw("UPDATE Parametro SET Valor = 'S' WHERE Nome = 'HabilitarCatracaEletronicaEmitente'");
    // The arguments are those of the look-up table in swapped roles: now the agency in third place
    // decides, so the active turnstile of 0002 counts here and the inactive one of 123 gives false
    // in the next call.
    const bool emitente = s.VerificarEmissaoTaxaVirtual("00001", "123", "0002");
    const bool embarque = s.VerificarEmissaoTaxaVirtual("00001", "0002", "123");
    ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitarCatracaEletronicaEmitente'");
    EXPECT_TRUE(emitente);
    EXPECT_FALSE(embarque);
}

// Reads on the write connection see what the caller has written and not yet committed.
TEST_F(Servico, WriteConnectionLookUpsSeeTheCallersUncommittedRows)
{
    db::Connection* c = s.ConexaoMysqlGravacao();
    c->StartTransaction();
    // The agency is inserted on the write connection inside the open transaction. The look-up that
    // follows takes no connection argument, so it can find the row just by reading on that same
    // connection itself.
    s.ExecuteSQL(korvane::test::Cenario().Agencia(54999, "0999", "Nova").Sql(), c);
    const std::string visto = s.Seccionamento_Descricao("0999");
    c->Rollback();
    EXPECT_EQ(visto, "0999 - Nova");
    EXPECT_EQ(s.Seccionamento_Descricao("0999"), "");
}

TEST_F(Servico, FarePartsAreWrittenAndRollBackWithTheirCaller)
{
    // CONCAT_WS leaves out NULL arguments, which would shift the later fields to the left, so each
    // column that may be NULL is replaced by a dash.
    auto partes = [] {
        return ScalarRaw("SELECT CONCAT_WS('|', P.Tarifa, C.TarifaReal, IFNULL(C.IntermediacaoValor, '-'),"
                         " IFNULL(C.IntermediacaoPercentagem, '-'), IFNULL(C.TaxaServicoValor, '-'),"
                         " IFNULL(C.TaxaServicoPercentagem, '-')) FROM MyOrb.MSGPA50 P"
                         " JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id WHERE P.Id = 54001");
    };
    const std::string antes = partes();
    db::Connection* c = s.ConexaoMysqlGravacao();
    c->StartTransaction();
    // Both writers set the base fare, so the 88 of the second call replaces the 90 of the first,
    // while the intermediation figures of the first stay in place.
    EXPECT_TRUE(s.AtualizarIntermediacaoPassagem(54001, rtl::Currency(90), rtl::Currency(4.5), rtl::Currency(5)));
    EXPECT_TRUE(s.AtualizarTaxaServicoPassagem(54001, rtl::Currency(88), rtl::Currency(2), rtl::Currency(2.5)));
    const rtl::Currency dentro = s.ValorTotalPassagem(54001);
    c->Rollback();
    // The total read inside the transaction is 88 + 5.5 + 1.25 + 2 = 96.75. It uses the new fare
    // and leaves out the intermediation amount of 4.5 and the service fee of 2.
    EXPECT_EQ(rtl::CurrToStr(dentro), "96,75");
    EXPECT_EQ(partes(), antes);

    // The same two calls run again without a transaction, and this time the values stay. The order
    // is stored value and then percentage, so the row ends in 4.5 and 5 followed by 2 and 2.5.
    s.AtualizarIntermediacaoPassagem(54001, rtl::Currency(90), rtl::Currency(4.5), rtl::Currency(5));
    s.AtualizarTaxaServicoPassagem(54001, rtl::Currency(88), rtl::Currency(2), rtl::Currency(2.5));
    EXPECT_EQ(partes(), "88.0000|88.0000|4.5000|5.0000|2.0000|2.5000");
    // Puts back the fare of 100 and the NULLs, since the look-up table test expects a total of
    // 108,75 from this same ticket.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = 100 WHERE Id = 54001;"
            "UPDATE MyOrb.MSGPA50Complemento SET TarifaReal = 100, IntermediacaoValor = NULL,"
            " IntermediacaoPercentagem = NULL, TaxaServicoValor = NULL, TaxaServicoPercentagem = NULL WHERE Id = 54001");
}

// ---- BPe numbers ----------------------------------------------------------------------------------------

class BPe : public Servico {
protected:
    // Runs before each test, so each starts from the same counters. UltimoBilhete holds the last
    // number handed out, which makes the next number one higher: 42 for the row at 41, and 1 for a
    // row at 0.
    void SetUp() override
    {
        ExecRaw("DELETE FROM BPeNumeracao;"
                "INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES"
                " ('00001', '123', 'BPE123RO', '7', 41), ('00001', '123', 'BPE123', '8', 0),"
                " ('00001', '123', 'VOUCHER', '1', 999), ('00001', '0002', 'BPE0002', '2', 0)");
    }
    // Joins the four fields with slashes for comparison; a result with no numbering found has them
    // all empty and reads "///".
    static std::string Texto(const TBPe_Bilhete& b) { return b.Codigo + "/" + b.Modelo + "/" + b.Serie + "/" + b.Bilhete; }
};

// For the model BPE the name looked up is built from model, agency and state: BPE, 123 and RO make
// BPE123RO, whose counter goes from 41 to 42. The series is filled with spaces to five places and
// the number with zeros to ten. VOUCHER is looked up as given, with or without a state, so both
// calls draw on one counter and get 1000 and 1001. The lower-case bpe does not count as the model
// BPE.
TEST_F(BPe, TheModelBPECarriesTheAgencyAndStateOthersGoAsGiven)
{
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilheteUF("123", "00001", "BPE", "RO")), "00001/BPE123RO/    7/0000000042");
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilhete("123", "00001", "BPE")), "00001/BPE123/    8/0000000001");
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilheteUF("123", "00001", "VOUCHER", "RO")), "00001/VOUCHER/    1/0000001000");
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilhete("123", "00001", "VOUCHER")), "00001/VOUCHER/    1/0000001001");
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilhete("123", "00001", "bpe")), "///"); // no numbering of that model
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilhete("0002", "00001", "BPE")), "00001/BPE0002/    2/0000000001");
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilhete("0002", "00001", "BPE")), "00001/BPE0002/    2/0000000002");
    // The counter in the table equals the last number given, after two calls from 0.
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Modelo = 'BPE0002'"), "2");
}

// A fixed clock for the logs, which makes the day in the file name and the time in each line known
// in advance. Passing nullptr to SetClock brings the real clock back.
rtl::TDateTime DiaDoLog() { return rtl::EncodeDateTime(2027, 3, 5, 10, 0, 0, 0); }

TEST_F(BPe, AFailureRaisesWithThePrefixOfTheSalesModule)
{
    zulog::SetClock(&DiaDoLog);
    // The fixed day gives the same file names on each run, so what an earlier run left is removed;
    // otherwise the searches below could match old lines.
    std::remove((HomeDeTeste() + "LogBPe/05-03-27.txt").c_str());
    std::remove((HomeDeTeste() + "LogServidor/05-03-27.txt").c_str());
    ConfigLocal().SetSModoDebug(true);
    // Hiding the table makes the query fail in the database itself. ErrorMessage turns the
    // exception into text, so the lines that bring back the table, the debug setting and the clock
    // run before the first check and later tests find them as usual.
    ExecRaw("RENAME TABLE BPeNumeracao TO BPeNumeracaoFora");
    const std::string erro = ErrorMessage([&] { s.BPe_CalcularSerieBilhete("0002", "00001", "BPE"); });
    ExecRaw("RENAME TABLE BPeNumeracaoFora TO BPeNumeracao");
    ConfigLocal().SetSModoDebug(false);
    zulog::SetClock(nullptr);
    // The BPe log and the debug log hold the message and where it was raised.
    for (const char* arquivo : {"LogBPe/05-03-27.txt", "LogServidor/05-03-27.txt"}) {
        const std::string log = Ler(arquivo);
        EXPECT_NE(log.find("SMVendas.BPe_CalcularSerieBilhete - Table 'zgv.bpenumeracao' doesn't exist\n"),
                  std::string::npos) << arquivo << ": " << log;
        // The first frame of the call stack, on a line of its own after the message.
        EXPECT_NE(log.find("\n  0# "), std::string::npos) << arquivo << ": " << log; // where it was raised
    }
    EXPECT_EQ(erro.rfind("SMVendas.BPe_CalcularSerieBilhete - ", 0), 0u) << erro;
    // The database's message and the error's class; the call stack goes to the server's BPe log only.
    EXPECT_EQ(erro.substr(erro.size() - std::string("bpenumeracao' doesn't exist EMySQLNativeException").size()),
              "bpenumeracao' doesn't exist EMySQLNativeException")
        << erro;
    // A source file name in the text would mean that stack frames had reached the caller along
    // with the message.
    EXPECT_EQ(erro.find(".cpp:"), std::string::npos) << erro;
}

// A number taken in a transaction is the caller's: a rollback gives it back, a commit keeps it.
TEST_F(BPe, InsideTheCallersTransactionTheNumberFollowsIt)
{
    db::Connection* c = s.ConexaoMysqlGravacao();
    c->StartTransaction();
    EXPECT_EQ(s.BPe_CalcularSerieBilhete("0002", "00001", "BPE")->Bilhete, "0000000001");
    // The call must neither commit nor roll back a transaction that it did not open; if it did,
    // the rollback in the next line would no longer give the number back.
    EXPECT_TRUE(c->ServerInTransaction());
    c->Rollback();
    c->StartTransaction();
    // The rolled-back number comes out again as 1, and a second call in the same transaction
    // already sees it as used and gets 2.
    EXPECT_EQ(s.BPe_CalcularSerieBilhete("0002", "00001", "BPE")->Bilhete, "0000000001");
    EXPECT_EQ(s.BPe_CalcularSerieBilhete("0002", "00001", "BPE")->Bilhete, "0000000002");
    c->Commit();
    // Called with no transaction open, it continues after the committed 2.
    EXPECT_EQ(s.BPe_CalcularSerieBilhete("0002", "00001", "BPE")->Bilhete, "0000000003");
}

// Sessions started together on one company, agency and model, half of them inside a transaction of
// their own, get distinct numbers, all of them.
TEST_F(BPe, ConcurrentSessionsGetDistinctNumbers)
{
    constexpr int N = 12;
    std::latch largada(N);
    // One slot for each thread, sized beforehand, so the threads write to separate elements
    // without a lock and the results are read after the joins.
    std::vector<std::string> numeros(N);
    std::vector<std::string> erros(N);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < N; ++i) {
        sessoes.emplace_back([&, i] {
            // An exception leaving the thread function would end the process, so its text is kept
            // and checked in the main thread.
            try {
                SessaoDeTeste propria("bpe-" + std::to_string(i));
                db::Connection* c = ServicoDeTeste().ConexaoMysqlGravacao();
                // Sessions and connections are ready before the latch opens, so the calls start
                // close together and compete for the same counter row.
                largada.arrive_and_wait();
                // The odd sessions take their number inside a transaction and keep it open until
                // their own commit; the even ones leave the transaction to the call.
                if (i % 2) c->StartTransaction();
                numeros[i] = ServicoDeTeste().BPe_CalcularSerieBilhete("0002", "00001", "BPE")->Bilhete;
                if (i % 2) c->Commit();
            } catch (const std::exception& e) {
                erros[i] = e.what();
            }
        });
    }
    for (auto& t : sessoes) t.join();
    for (const std::string& e : erros) EXPECT_EQ(e, "");
    std::set<int> distintos;
    for (const std::string& n : numeros) distintos.insert(std::atoi(n.c_str()));
    // Twelve distinct numbers with 1 as the lowest and 12 as the highest can be just 1 to 12
    // without a gap. A session that got no number would leave an empty string, which atoi reads as
    // 0, and so break the check of the lowest.
    EXPECT_EQ(distintos.size(), static_cast<std::size_t>(N));
    EXPECT_EQ(*distintos.begin(), 1);
    EXPECT_EQ(*distintos.rbegin(), N);
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Modelo = 'BPE0002'"), std::to_string(N));
}

// ---- Branded-card rows -----------------------------------------------------------------------------------

class CartaoZuCard : public Servico {
protected:
    // Agency 54002 owns card 54010. The three earlier rows name other cards, so the card id of a
    // new row tells where it came from: 54040 belongs to neither a sale nor a voucher, 54020 to
    // sale 54500, and 54030 to voucher 54600.
    void SetUp() override
    {
        ExecRaw("DELETE FROM SeccionamentoCartaoZucard; DELETE FROM VendaTransacaoCartao;"
                "INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id) VALUES (54010, 54002);"
                "INSERT INTO VendaTransacaoCartao (Id, Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id, Valor) VALUES"
                " (54001, 'Venda', 54040, NULL, NULL, 10), (54002, 'Venda', 54020, NULL, 54500, 50),"
                " (54003, 'Venda', 54030, 54600, NULL, 20)");
    }
    // Returns the rows added after the three of SetUp, told apart by their higher ids and in the
    // order of insertion. The registration time changes with each run, so just its presence is
    // shown.
    static std::vector<std::string> Novas()
    {
        return ColumnRaw("SELECT CONCAT_WS('|', Tipo, IFNULL(SeccionamentoCartaoZuCard_Id, '-'), IFNULL(ALP_Id, '-'),"
                         " IFNULL(Venda_Id, '-'), IFNULL(DevolucaoPassagem_Id, '-'), Valor,"
                         " IF(DataHoraRegistro IS NULL, 'sem hora', 'com hora'))"
                         " FROM VendaTransacaoCartao WHERE Id > 54003 ORDER BY Id");
    }
};

TEST_F(CartaoZuCard, AZeroCancellationIsRefusedAZeroRefundIsWritten)
{
    // The refusal comes before the insert, so no row is left. The refund of zero below goes
    // through and is stored as 0.0000.
    EXPECT_EQ(ErrorMessage([&] { s.CancelamentoCartaoZuCARD(54002, 54500, 0, rtl::Currency()); }),
              "Erro ao gravar VendaTransacaoCartão Valor = 0");
    EXPECT_TRUE(Novas().empty());
    s.DevolucaoCartaoZuCARD(54002, 77, 54500, 0, rtl::Currency());
    EXPECT_EQ(Novas(), std::vector<std::string>({"Devolução|54010|-|54500|77|0.0000|com hora"}));
}

// The card agency: the agency's own card, else an earlier row of the same sale or voucher, before
// rows of neither (which come first in the table); with neither id, the newest row of neither.
TEST_F(CartaoZuCard, TheCardAgencyComesFromTheAgencyOrFromTheSameSale)
{
    // The agency has a card of its own, so 54010 is used. The sale and voucher ids passed as 0 are
    // stored as NULL, which makes this a row of neither kind; the refund below relies on that.
    s.CancelamentoCartaoZuCARD(54002, 0, 0, rtl::Currency(15));
    // Without an agency the card comes from the earlier row of the same sale, 54020, and in the
    // next call from that of the same voucher, 54030.
    s.CancelamentoCartaoZuCARD(0, 54500, 0, rtl::Currency(50));
    s.CancelamentoCartaoZuCARD(0, 0, 54600, rtl::Currency(20));
    // With no agency, sale or voucher the newest row of neither kind is the one written by the
    // first call, so the card is 54010 and not the older 54040. Moving the first call would change
    // this result.
    s.DevolucaoCartaoZuCARD(0, 78, 0, 0, rtl::Currency(10));
    // The earlier rows are not consulted when an agency is given, so the card id is stored as 0.
    s.CancelamentoCartaoZuCARD(54123, 0, 0, rtl::Currency(1)); // an agency without a card
    EXPECT_EQ(Novas(), std::vector<std::string>({
                           "Cancelamento|54010|-|-|-|15.0000|com hora",
                           "Cancelamento|54020|-|54500|-|50.0000|com hora",
                           "Cancelamento|54030|54600|-|-|20.0000|com hora",
                           "Devolução|54010|-|-|78|10.0000|com hora",
                           "Cancelamento|0|-|-|-|1.0000|com hora",
                       }));
}

TEST_F(CartaoZuCard, AFailedInsertRaisesWithTheDatabaseMessage)
{
    // More than the column holds.
    const std::string erro =
        ErrorMessage([&] { s.DevolucaoCartaoZuCARD(54002, 1, 0, 0, rtl::Currency(500000000000000LL)); });
    EXPECT_EQ(erro.rfind("Erro ao gravar VendaTransacaoCartao: ", 0), 0u) << erro;
    // A text longer than the prefix shows that the database's own message follows, without fixing
    // its wording.
    EXPECT_GT(erro.size(), std::string("Erro ao gravar VendaTransacaoCartao: ").size());
    EXPECT_TRUE(Novas().empty());
}

// ---- Intermediation percentage and its log ------------------------------------------------------------

TEST_F(Servico, IntermediationPercentageOfTheAgencyElseTheCompanyLogged)
{
    zulog::SetClock(&DiaDoLog);
    const std::string arquivo = "LogIntermedicao/05-03-27.txt";
    struct Caso {
        const char* empresa;
        const char* agencia;
        const char* valor;
        std::vector<std::string> linhas;
    };
    // Agency 123 has a percentage of 0, which counts as none, so the 5 of company 00001 applies.
    // Agency 0002 uses its own 3.5 before the company is asked. Company 00009 has NULL, so the
    // answer is 0 and the log holds just the entry line.
    const std::vector<Caso> casos = {
        {"00001", "123", "5",
         {"Entrou validação percentual intermediação Empresa: 00001 Seccionamento: 123",
          "Entrou taxa de intermediação empresa: Empresa: 00001  Seccionamento: 123 intermediação percentual: 5"}},
        {"00001", "0002", "3,5",
         {"Entrou validação percentual intermediação Empresa: 00001 Seccionamento: 0002",
          "Entrou taxa de intermediação do seccionamento: Seccionamento: 0002 intermediação percentual: 3,5"}},
        {"00009", "123", "0", {"Entrou validação percentual intermediação Empresa: 00009 Seccionamento: 123"}},
    };
    for (const Caso& c : casos) {
        // The file is deleted before each case because its whole content is compared, and the
        // fixed clock gives all the cases the same file name.
        std::remove((HomeDeTeste() + arquivo).c_str());
        EXPECT_EQ(rtl::CurrToStr(s.EmpresaSeccionamentoPercentualIntermediacao(c.empresa, c.agencia)), c.valor)
            << c.agencia;
        std::string esperado;
        // The time before each line is that of DiaDoLog, so the clock must stay fixed until the
        // loop has ended.
        for (const std::string& l : c.linhas) esperado += "05/03/2027 10:00:00 " + l + "\n";
        EXPECT_EQ(Ler(arquivo), esperado) << c.agencia;
    }
    zulog::SetClock(nullptr);
}

// ---- Voucher company, insurance gateway, loyalty rule ---------------------------------------------------

TEST_F(Servico, VoucherCompanyByTheNewestLinkElseTheIssuer)
{
    // The links are cleared because they take precedence over the agency's issuer, which the first
    // check is about.
    ExecRaw("DELETE FROM SeccionamentoAgenciadora");
    EXPECT_EQ(s.Empresa_CodigoVoucher("0002"), "00001"); // the agency's issuer
    ExecRaw("INSERT INTO SeccionamentoAgenciadora (Id, Seccionamento_Id, Pessoa_Id_Empresa) VALUES"
            " (54001, 54002, 54001), (54002, 54002, 54002)");
    // Of the two links the one with the higher id wins; it points to person 54002, whose company
    // code is 00009. The issuer 00001 no longer counts.
    EXPECT_EQ(s.Empresa_CodigoVoucher("0002"), "00009");
    // Agency 123 has neither a link nor an issuer, so the call raises. The message breaks its
    // lines with a bare carriage return, and the comparison includes them.
    EXPECT_EQ(ErrorMessage([&] { s.Empresa_CodigoVoucher("123"); }),
              "\r\rA configuração da empresa emitente do voucher ainda\rnão foi feita para esta agência.\r\r"
              "Informe o comercial sobre este problema!");
}

TEST_F(Servico, InsuranceGatewaySettingsOfTheNewestGateway)
{
    ExecRaw("DELETE FROM ZuPassagem.Gateway; DELETE FROM ZuPassagem.Gateway_Param");
    // With no gateway at all the call raises, whereas a gateway that lacks the requested key gives
    // an empty string, as the last check shows.
    EXPECT_EQ(ErrorMessage([&] { s.VaiSeguroInsurenceGatewayParam("url"); }),
              "Não existe Gateway configurado para o Type \"VaiSeguro\" e Category \"Insurance\"");
    // Gateway 54002 is chosen over 54001 as the newer one, although its category is written in
    // lower case. Gateway 54003 is newer still but has another category, so its token is not found
    // below.
    ExecRaw("INSERT INTO ZuPassagem.Gateway (Id, Type, Category) VALUES (54001, 'VaiSeguro', 'Insurance'),"
            " (54002, 'VaiSeguro', 'insurance'), (54003, 'VaiSeguro', 'payment');"
            "INSERT INTO ZuPassagem.Gateway_Param (Gateway_Id, Index_Key, Index_Value) VALUES"
            " (54001, 'url', 'https://antigo.example'), (54002, 'url', 'https://seguro.example'),"
            " (54003, 'token', 'x')");
    EXPECT_EQ(s.VaiSeguroInsurenceGatewayParam("url"), "https://seguro.example");
    EXPECT_EQ(s.VaiSeguroInsurenceGatewayParam("token"), "");
}

TEST_F(Servico, LoyaltyRuleOfTheSaleOrAZeroedRecord)
{
    // The first rule has a period but no line or agency and holds for sales of the same day. The
    // second has no period, is tied to one line and one agency, and holds for sales in advance.
    ExecRaw("DELETE FROM Fidelidade;"
            "INSERT INTO Fidelidade (Id, Descricao, Tipo, Valor, VendaEmAberto, VendaAntecipada, DataInicial, DataFinal,"
            " Linha_Id, Seccionamento_Id) VALUES"
            " (54001, 'Pontos em dobro', 'Pontos', 2, 1, 0, '2027-01-01', '2027-12-31', NULL, NULL),"
            " (54002, 'Linha 7001 na rodoviária', 'Percentual', 12.3456, 0, 1, NULL, NULL, 54001, 54002)");
    // Sells in the given year for a trip the given number of days later and returns the rule found
    // as one text. The parameters linha and agencia choose between the general rule and the tied
    // one.
    auto regra = [&](int ano, int dias, int linha, int agencia) {
        TFidelidade f;
        // The record starts with values that no rule has, so a call that left it untouched would
        // be noticed when no rule applies.
        f.Id = -1;
        f.Descricao = "antes";
        const rtl::TDateTime venda = rtl::EncodeDateTime(ano, 3, 5, 18, 30, 0, 0);
        s.ConsRegraFidalidade(venda, rtl::IncDay(venda, dias), linha, 1, 2, agencia, "0002", "123", "0002", "123", f);
        return std::to_string(f.Id) + "|" + f.Descricao + "|" + f.Tipo + "|" + rtl::CurrToStr(f.Valor) + "|" +
               (f.VendaEmAberto ? "aberto" : "-") + "|" + (f.VendaAntecipada ? "antecipada" : "-");
    };
    EXPECT_EQ(regra(2027, 0, 54001, 54123), "54001|Pontos em dobro|Pontos|2|aberto|-");
    // Two days between sale and trip make it a sale in advance, and line and agency both match, so
    // the second rule applies with its four decimals intact.
    EXPECT_EQ(regra(2027, 2, 54001, 54002), "54002|Linha 7001 na rodoviária|Percentual|12,3456|-|antecipada");
    EXPECT_EQ(regra(2027, 0, 54001, 54002), "54001|Pontos em dobro|Pontos|2|aberto|-"); // not sold in advance
    // The sale lies before the period of the first rule, and the agency is not that of the second.
    // The record comes back with id 0, empty texts, value 0 and both flags off.
    EXPECT_EQ(regra(2026, 0, 54001, 54123), "0|||0|-|-");
}

// ---- Special seats of promotional actions ----------------------------------------------------------------

TEST_F(Servico, PromotionalSeatsAsAListOrAsLinesAndTheirQuota)
{
    // Action 54001 is confirmed, offered at agency 54002 and meant for ticket type 20; action
    // 54002 is not confirmed and is meant for type 01. Seat 5 hangs on the confirmed action but
    // under another kind of special seat, so it must not appear in the lists.
    ExecRaw("DELETE FROM VendaBilhete; DELETE FROM VendaBilheteSeccionamento; DELETE FROM ViagemPoltronaEspecial;"
            " DELETE FROM ViagemPoltronaEspecialNumero;"
            "INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado) VALUES (54001, 54020, 1), (54002, 54001, 0);"
            "INSERT INTO VendaBilheteSeccionamento (VendaBilhete_Id, Seccionamento_Id) VALUES (54001, 54002);"
            "INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES"
            " (54001, 54100, 'Ação promocional', 4, 54001), (54002, 54100, 'Idoso', 2, 54001),"
            " (54003, 54100, 'Ação promocional', 9, 54002);"
            "INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona) VALUES"
            " (54001, 12), (54001, 3), (54002, 5), (54003, 7)");
    const rtl::TDateTime dia = rtl::EncodeDateTime(2027, 3, 5, 0, 0, 0, 0);
    // The seats were inserted as 12 and 3 and come back in numeric order, filled to two digits:
    // "03, 12".
    EXPECT_EQ(s.ListaPoltronaEspecial_AcaoPromocional(54100, "0002", "20", dia, false), "03, 12");
    // With the last argument true each seat stands on its own line, and the last one ends in a
    // line break too.
    EXPECT_EQ(s.ListaPoltronaEspecial_AcaoPromocional(54100, "0002", "20", dia, true), "03\r\n12\r\n");
    EXPECT_EQ(s.ListaPoltronaEspecial_AcaoPromocional(54100, "123", "20", dia, false), ""); // not offered there
    EXPECT_EQ(s.ListaPoltronaEspecial_AcaoPromocional(54100, "0002", "01", dia, true), ""); // unconfirmed action
    // The quota is the quantity of 4 set for the trip, not the number of seats listed, which is 2.
    // The third argument here is the id of the action, where the list calls take the code of the
    // ticket type.
    EXPECT_EQ(s.QtdPoltronaEspecial_AcaoPromocional(54100, "0002", 54001, dia), 4);
    // An unconfirmed action gives 0 even though its row holds 9, and the next call gives 0 because
    // the action is not offered at that agency.
    EXPECT_EQ(s.QtdPoltronaEspecial_AcaoPromocional(54100, "0002", 54002, dia), 0);
    EXPECT_EQ(s.QtdPoltronaEspecial_AcaoPromocional(54100, "123", 54001, dia), 0);
}

} // namespace
