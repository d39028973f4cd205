// The rule routine on real rules, the pricing search with its transactions, the per-seat list and the
// fare basis of a line's resource discount.
#include "tests/db/desconto/DescontoTeste.h"

#include "common/uTipo/Tarifa.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"

using namespace descontotest;
using korvane::test::ExecRaw;
using korvane::test::ServicoDeTeste;

namespace {

// Drives TSMDesconto against a database holding known lines, stops and rules, and checks what it
// picks, what it returns and which transactions it leaves open. DescontoBusca loads the network
// and the rules for its tests; DescontoPreco inherits the leg builder and the members, but loads a
// recording Proc_ConsPrecificacao in place of the rules. A pricing or rule test takes a leg from
// Trecho, changes the fields its case is about, calls the module and reads the outcome from that
// same object, in Efetivo, Limite and Autorizado. The tests of a suite share their tables, so each
// teardown empties them with kLimpar.
const std::string kRede =
    "DELETE FROM Linha; DELETE FROM Seccionamento; DELETE FROM Horario; DELETE FROM Viagem;"
    "DELETE FROM LinhaRecurso; DELETE FROM ViagemDescontoPoltrona;"
    + korvane::test::Cenario().Linha(1, "1001", 1).Linha(2, "2002", 1).Sql()
    + korvane::test::Cenario()
          .Agencia(2, "0002", "São Paulo")
          .Agencia(3, "0003", "Atibaia")
          .Agencia(5, "0005", "Belo Horizonte")
          .Sql();

// Priorities decide the expected ids. Rule 1 has priority 0 and remains when the narrower rules
// drop out, while rules 2 to 6 carry 5, 9, 3, 4 and 8. Rule 2 also asks for the direction Ida.
// Rule 7 outranks rule 8, so a search that ignored Ativo would answer 40 instead of 35.
const char* const kRegras =
    "DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha; DELETE FROM DescontoRegraTrecho;"
    "DELETE FROM DescontoRegraAgencia; DELETE FROM DescontoRegraCategoria; DELETE FROM DescontoRegraPoltrona;"
    "DELETE FROM DescontoRegraProgressivo;"
    // 1: 10 % on line 1001. 2: 20 % on line 1001, seats 1 and 2 only, higher priority.
    // 3: 15 % at agency 0003, Web only. 4: 25 % for leito (type 4) in March 2027, progressive from
    // 30 days ahead. 5: 30 % on a busy bus ("Ótimo") from 0003 boarding. 6: 5 %, connections only,
    // for fares up to 100. 7: a limit of 40 %, inactive; 8: a limit of 35 %.
    "INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, Canal, Prioridade, ViagemInicial, ViagemFinal,"
    " ExclusivoConexao, TipoAproveitamento, TarifaMaxima, Ativo) VALUES"
    " (1, 'Efetivo', 'Linha', 10, 'Todos', 0, NULL, NULL, NULL, NULL, NULL, 1),"
    " (2, 'Efetivo', 'Poltronas', 20, 'Todos', 5, NULL, NULL, NULL, NULL, NULL, 1),"
    " (3, 'Efetivo', 'Web', 15, 'WEB', 9, NULL, NULL, NULL, NULL, NULL, 1),"
    " (4, 'Efetivo', 'Leito', 25, 'Agência', 3, '2027-03-01', '2027-03-31', NULL, NULL, NULL, 1),"
    " (5, 'Efetivo', 'Ótimo', 30, 'Todos', 4, NULL, NULL, NULL, 'Ótimo', NULL, 1),"
    " (6, 'Efetivo', 'Conexão', 5, 'Todos', 8, NULL, NULL, 1, NULL, 100, 1),"
    " (7, 'Limite', 'Inativo', 40, 'Todos', 9, NULL, NULL, NULL, NULL, NULL, 0),"
    " (8, 'Limite', 'Limite', 35, 'Todos', 0, NULL, NULL, NULL, NULL, NULL, 1);"
    "INSERT INTO DescontoRegraLinha (DescontoRegra_Id, Linha_Id, Sentido) VALUES (1, 1, NULL), (2, 1, 'Ida');"
    "INSERT INTO DescontoRegraPoltrona (DescontoRegra_Id, Poltrona) VALUES (2, 1), (2, 2);"
    "INSERT INTO DescontoRegraAgencia (DescontoRegra_Id, Seccionamento_Id) VALUES (3, 3);"
    "INSERT INTO DescontoRegraCategoria (DescontoRegra_Id, TipoVeiculo_Id) VALUES (4, 4);"
    "INSERT INTO DescontoRegraProgressivo (DescontoRegra_Id, DiasAntecedencia, Percentagem) VALUES (4, 30, 35), (4, 60, 45);"
    "INSERT INTO DescontoRegraTrecho (DescontoRegra_Id, Seccionamento_Id_Embarque) VALUES (5, 3);";

// Rows this program leaves to no one: the programs after it find these tables as the schema made them.
const char* const kLimpar =
    "DELETE FROM Linha; DELETE FROM Seccionamento; DELETE FROM Horario; DELETE FROM Viagem;"
    "DELETE FROM LinhaRecurso; DELETE FROM ViagemDescontoPoltrona; DELETE FROM DescontoRegra;"
    "DELETE FROM DescontoRegraLinha; DELETE FROM DescontoRegraTrecho; DELETE FROM DescontoRegraAgencia;"
    "DELETE FROM DescontoRegraCategoria; DELETE FROM DescontoRegraPoltrona; DELETE FROM DescontoRegraProgressivo;";

// The rules are loaded once per suite, which is enough because no test here changes them.
// GoogleTest runs the tests of one suite together, so the two written below DescontoPreco still
// find these rows, and in the default order kLimpar has run before the pricing suite starts.
class DescontoBusca : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kRede);
        ExecRaw(kRegras);
    }
    static void TearDownTestSuite() { ExecRaw(kLimpar); }

    // The unchanged leg ends at rule 1: seat 10 is not in rule 2's list and vehicle type 2 is not
    // leito. The sale is 9 days before the trip (8 to the end of February, 1 more), short of the
    // 30-day step. Call it again for each case, so that one case's changes do not reach the next.
    static std::shared_ptr<TDescontoBusca> Trecho()
    {
        auto b = NovaBusca();
        b->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 2, 20) + rtl::EncodeTime(9, 0, 0, 0));
        b->DataViagem = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(8, 0, 0, 0));
        b->Linha_Codigo = "1001";
        b->DataSaida = rtl::EncodeDate(2027, 3, 1);
        b->HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
        b->Horario_Sentido = "Ida";
        b->Origem_Codigo = b->Embarque_Codigo = b->Agencia_Codigo = "0002";
        b->Destino_Codigo = b->Desembarque_Codigo = "0005";
        b->TipoVeiculo_Id = 2;
        b->Poltrona = 10;
        b->Tarifa = rtl::Currency(119.15);
        return b;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the session
    // exists before desconto is constructed and outlives it.
    korvane::test::SessaoDeTeste sessao;
    TSMDesconto desconto;
    // Stays empty; the rule searches take it as their second argument.
    std::shared_ptr<TZuDescontoRegra> nenhum;
};

// Which rule the routine picks for a leg: restrictions, validity, channel, priority and progressive
// steps.
TEST_F(DescontoBusca, RegraEscolhidaPeloTrecho)
{
    // The progressive cases sit exactly on their steps: from 2027-01-30 to 2027-03-01 is 1 + 28 +
    // 1 = 30 days, and from 2026-12-31 it is 31 + 28 + 1 = 60, so a step applies from its own day
    // on. The fare ceiling of rule 6 includes 100 itself; the 119.15 of the plain leg is above it
    // and falls back to rule 1. With no fare the ceiling does not exclude the rule.
    const struct {
        const char* caso;
        void (*ajustar)(TDescontoBusca&);
        int id;
        const char* percentagem;
    } casos[] = {
        {"line rule", [](TDescontoBusca&) {}, 1, "10"},
        {"listed seat wins by priority", [](TDescontoBusca& b) { b.Poltrona = 2; }, 2, "20"},
        {"seat rule needs the direction", [](TDescontoBusca& b) { b.Poltrona = 2; b.Horario_Sentido = "Volta"; }, 1, "10"},
        {"no seat, no seat rule", [](TDescontoBusca& b) { b.Poltrona = 0; }, 1, "10"},
        {"another line", [](TDescontoBusca& b) { b.Linha_Codigo = "2002"; }, 0, "0"},
        {"web rule not for an agency sale", [](TDescontoBusca& b) { b.Agencia_Codigo = "0003"; }, 1, "10"},
        {"leito in March", [](TDescontoBusca& b) { b.TipoVeiculo_Id = 4; }, 4, "25"},
        {"leito bought 30 days ahead",
         [](TDescontoBusca& b) { b.TipoVeiculo_Id = 4; b.DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 1, 30)); }, 4,
         "35"},
        {"leito bought 60 days ahead",
         [](TDescontoBusca& b) { b.TipoVeiculo_Id = 4; b.DataVenda = rtl::TDateTime(rtl::EncodeDate(2026, 12, 31)); }, 4,
         "45"},
        {"leito in April",
         [](TDescontoBusca& b) { b.TipoVeiculo_Id = 4; b.DataViagem = rtl::TDateTime(rtl::EncodeDate(2027, 4, 1)); }, 1,
         "10"},
        {"busy bus from the listed boarding",
         [](TDescontoBusca& b) { b.TipoAproveitamento = "mlAprovOtimo"; b.Embarque_Codigo = "0003"; }, 5, "30"},
        {"busy bus from another boarding", [](TDescontoBusca& b) { b.TipoAproveitamento = "mlAprovOtimo"; }, 1, "10"},
        {"connection with a fare up to 100",
         [](TDescontoBusca& b) { b.ExclusivoConexao = true; b.Tarifa = rtl::Currency(100); }, 6, "5"},
        {"connection above 100", [](TDescontoBusca& b) { b.ExclusivoConexao = true; }, 1, "10"},
        {"connection without a fare", [](TDescontoBusca& b) { b.ExclusivoConexao = true; b.Tarifa = rtl::Currency(); },
         6, "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto b = Trecho();
        c.ajustar(*b);
        desconto.BuscarRegra("Efetivo", nenhum, b);
        EXPECT_EQ(b->Efetivo->Id(), c.id);
        // The id alone would not do: rule 4 answers with 25, 35 or 45 under the same id, depending
        // on the days ahead.
        EXPECT_EQ(b->Efetivo->Percentagem(), rtl::Currency(std::stod(c.percentagem)));
    }
    // Rule 8 must win although the inactive rule 7 has the higher priority. The Efetivo id stays 0
    // because a Limite search fills only its own target.
    auto b = Trecho();
    desconto.BuscarRegra("Limite", nenhum, b);
    EXPECT_EQ(b->Limite->Id(), 8);
    EXPECT_EQ(b->Efetivo->Id(), 0);
}

// Here the search goes through the fare request, which runs one rule search per type named in
// Tipos and puts each result in its own rule object: 10 from rule 1 and 35 from rule 8.
TEST_F(DescontoBusca, EfetivoELimiteNumaSoBusca)
{
    auto pedido = std::make_shared<TTarifaDesconto>();
    pedido->DescontoBusca = Trecho();
    pedido->DescontoBusca->Tipos = "dtEfetivo,dtLimite";
    EXPECT_TRUE(desconto.BuscarDescontoTarifa(pedido));
    EXPECT_EQ(pedido->DescontoBusca->Efetivo->Percentagem(), rtl::Currency(10));
    EXPECT_EQ(pedido->DescontoBusca->Limite->Percentagem(), rtl::Currency(35));
}

// The procedure writes its arguments to Chamada as one text joined by '|'. CONCAT_WS skips NULL
// arguments, so each is spelled out as 'NULL' to keep the positions fixed. Resposta steers the
// answer: no row gives an empty result, a number becomes the price, and a NULL price raises the
// error, since the check comes before the SELECT.
const char* const kPrecoEco = R"SQL(
DROP DATABASE IF EXISTS PrecoEco; CREATE DATABASE PrecoEco;
CREATE TABLE PrecoEco.Chamada (Id INT AUTO_INCREMENT PRIMARY KEY, Texto VARCHAR(600));
CREATE TABLE PrecoEco.Resposta (Preco DECIMAL(18,4) NULL);
DROP PROCEDURE IF EXISTS Proc_ConsPrecificacao;
CREATE PROCEDURE Proc_ConsPrecificacao(pTarifaBase DECIMAL(18,4), pTarifaTipo VARCHAR(10), pVendaData DATE,
  pVendaHora TIME, pViagemData DATE, pViagemHora TIME, pViagem_Id INT, pCategoria_Id INT, pOrigem_Id INT,
  pDestino_Id INT, pEmbarque_Id INT, pDesembarque_Id INT, pAgencia_Id INT, pCanalVenda VARCHAR(30))
BEGIN
  INSERT INTO PrecoEco.Chamada (Texto) VALUES (CONCAT_WS('|', IFNULL(pTarifaBase, 'NULL'),
    IFNULL(pTarifaTipo, 'NULL'), IFNULL(pVendaData, 'NULL'), IFNULL(pVendaHora, 'NULL'), IFNULL(pViagemData, 'NULL'),
    IFNULL(pViagemHora, 'NULL'), IFNULL(pViagem_Id, 'NULL'), IFNULL(pCategoria_Id, 'NULL'), IFNULL(pOrigem_Id, 'NULL'),
    IFNULL(pDestino_Id, 'NULL'), IFNULL(pEmbarque_Id, 'NULL'), IFNULL(pDesembarque_Id, 'NULL'),
    IFNULL(pAgencia_Id, 'NULL'), IFNULL(pCanalVenda, 'NULL')));
  IF EXISTS (SELECT 1 FROM PrecoEco.Resposta WHERE Preco IS NULL) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sem regra de preço';
  END IF;
  SELECT Preco AS TarifaPrecificada, 77 AS Precificacao_Id FROM PrecoEco.Resposta;
END;
)SQL";

// Its static suite methods hide those of DescontoBusca, so GoogleTest calls these alone and
// kRegras is not loaded for the pricing tests.
class DescontoPreco : public DescontoBusca {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kRede);
        ExecRaw(kPrecoEco);
    }
    // kPrecoEco replaced Proc_ConsPrecificacao on the server, and that definition writes to
    // PrecoEco. The routine is therefore reloaded before its database is dropped.
    static void TearDownTestSuite()
    {
        RecarregarRotina("Proc_ConsPrecificacao");
        ExecRaw("DROP DATABASE IF EXISTS PrecoEco");
        ExecRaw(kLimpar);
    }
    // Runs before each test, and the tests that loop call it again per case: a price left in
    // Resposta would give the next case two rows, or keep raising the error after a NULL.
    void SetUp() override { ExecRaw("DELETE FROM PrecoEco.Chamada; DELETE FROM PrecoEco.Resposta;"); }
    // The text goes into the SQL as it stands, so "NULL" stores a null price and selects the
    // failure, while "98.7654" stores a number.
    static void Preco(const std::string& valor) { ExecRaw("INSERT INTO PrecoEco.Resposta VALUES (" + valor + ")"); }
    static Textos ChamadasPreco() { return korvane::test::ColumnRaw("SELECT Texto FROM PrecoEco.Chamada ORDER BY Id"); }
    // The write connection, on which the transaction checks look for what the search left open.
    db::Connection& Gravacao() { return *ServicoDeTeste().ConexaoMysqlGravacao(); }
};

TEST_F(DescontoPreco, ValoresEnviadosETarifaPrecificada)
{
    Preco("98.7654");
    auto b = Trecho();
    b->Viagem_Id = 111;
    b->Destino_Codigo = "9999"; // no such stop: id 0
    // This id, the limit of 30 and the authorised 2 play the part of an earlier result; the checks
    // below expect all three cleared by the search.
    b->Efetivo->SetId(3);
    b->Limite->SetPercentagem(rtl::Currency(30));
    b->Autorizado = rtl::Currency(2);
    EXPECT_TRUE(desconto.Buscar(b));
    // The stops and the agency travel as ids, not codes: 0002 becomes 2, 0005 becomes 5 and the
    // unknown 9999 becomes 0. The sale and travel moments are each split into a date and a time,
    // and the fare shows the four decimals of its DECIMAL(18,4) parameter.
    EXPECT_EQ(ChamadasPreco(),
              Textos({"119.1500|Normal|2027-02-20|09:00:00|2027-03-01|08:00:00|111|2|2|0|2|5|2|Agência"}));
    EXPECT_EQ(b->Efetivo->Id(), 0);
    EXPECT_EQ(b->Efetivo->TipoTarifa(), "Precificação");
    EXPECT_EQ(b->Efetivo->Descricao(), "Precificação");
    // FromRaw takes ten-thousandths, so 987654 stands for 98.7654 and the comparison involves no
    // floating-point rounding.
    EXPECT_EQ(b->Efetivo->ValorTarifa(), rtl::Currency::FromRaw(987654));
    EXPECT_EQ(b->Limite->Percentagem(), rtl::Currency());
    EXPECT_EQ(b->Autorizado, rtl::Currency());
    EXPECT_EQ(desconto.TarifaPrecificacao(b), rtl::Currency::FromRaw(987654));
}

TEST_F(DescontoPreco, SemPrecoAcimaDeZeroBuscarDaFalso)
{
    // No row and a price of 0 both come out as 0. A price of -5 is still stored as it came, so a
    // false answer does not mean that ValorTarifa is zero.
    const struct {
        const char* resposta; // empty: no row
        const char* valor;
    } casos[] = {{"", "0"}, {"0", "0"}, {"-5", "-5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        SetUp();
        if (*c.resposta) Preco(c.resposta);
        auto b = Trecho();
        EXPECT_FALSE(desconto.Buscar(b));
        EXPECT_EQ(b->Efetivo->TipoTarifa(), "Precificação");
        EXPECT_EQ(b->Efetivo->ValorTarifa(), rtl::Currency(std::stod(c.valor)));
    }
    // The second generation answers by the request's own promotional fare.
    SetUp();
    Preco("50");
    auto v2 = std::make_shared<TTarifaDesconto_v2>();
    v2->DescontoBusca = Trecho();
    // The price of 50 is found and stored, yet the answer is false, because TarifaPromocional has
    // not been set on this request.
    EXPECT_FALSE(desconto.BuscarDescontoTarifa_v2(v2));
    EXPECT_EQ(v2->DescontoBusca->Efetivo->ValorTarifa(), rtl::Currency(50));
    // A negative value is enough for a true answer, so the rule here is not "above zero" as it is
    // in Buscar. The search leaves the value as it was.
    v2->TarifaPromocional = rtl::Currency(-1);
    EXPECT_TRUE(desconto.BuscarDescontoTarifa_v2(v2));
    EXPECT_EQ(v2->TarifaPromocional, rtl::Currency(-1));
}

// Inside a caller's transaction the search neither commits nor rolls back; with none open it leaves
// none, after a failure too, which comes out as "Error Message: " and the routine's text.
TEST_F(DescontoPreco, Transacoes)
{
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "failure" : "success");
        SetUp();
        // A NULL price makes the procedure signal its error, which gives the failing round.
        Preco(falha ? "NULL" : "10");
        auto b = Trecho();

        std::string mensagem;
        try {
            desconto.Buscar(b);
        } catch (const std::exception& e) {
            mensagem = e.what();
        }
        EXPECT_EQ(mensagem, falha ? "Error Message: sem regra de preço" : "");
        // Checked after success and failure alike: a transaction still open here would take in
        // whatever the connection writes next.
        EXPECT_FALSE(Gravacao().InTransaction());
        EXPECT_FALSE(Gravacao().ServerInTransaction());

        // The caller's own write survives the search and is still undone by its rollback.
        Gravacao().StartTransaction();
        // Removes the call recorded by Buscar above. The empty list expected at the end needs this
        // delete to outlast the rollback, so it must not belong to the transaction just started.
        // It also has to come before the insert below: under InnoDB a delete from another
        // connection would wait for that uncommitted row.
        ExecRaw("DELETE FROM PrecoEco.Chamada");
        auto escrita = KorvaneServidor->CriarADQueryGravacao();
        // This row tells the outcomes apart. If the search committed, 'do chamador' would remain
        // after the rollback; if it rolled back, the transaction checks below would fail.
        escrita->ExecSQL("INSERT INTO PrecoEco.Chamada (Texto) VALUES ('do chamador')");
        mensagem.clear();
        try {
            desconto.TarifaPrecificacao(b);
        } catch (const std::exception& e) {
            mensagem = e.what();
        }
        EXPECT_EQ(mensagem, falha ? "Error Message: sem regra de preço" : "");
        EXPECT_TRUE(Gravacao().InTransaction());
        EXPECT_TRUE(Gravacao().ServerInTransaction());
        Gravacao().Rollback();
        // Both the caller's row and the call the procedure recorded inside the same transaction
        // are gone.
        EXPECT_EQ(ChamadasPreco(), Textos());
    }
}

// Trecho sets no Viagem_Id, so the trip is found from the line, departure and direction of the
// leg. Trip 112 leaves a day later, and its seat 3 must not appear.
TEST_F(DescontoBusca, DescontosPorPoltronaDaViagem)
{
    ExecRaw(korvane::test::Cenario()
          .HorarioDaLinha(1, 1, "08:00", "Ida")
          .Viagem(111, "2027-03-01")
          .Viagem(112, "2027-03-02")
          .Sql() +
            "INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES (111, 40, 5),"
            " (111, 1, 15), (111, 2, 12.5), (112, 3, 99);");
    auto b = Trecho();
    auto cds = Abrir(desconto.ListaDescontoPorPoltrona(b));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Viagem_Id").AsInteger(), 111);
    EXPECT_EQ(cds->FieldByName("Quantidade").AsInteger(), 3);
    // The rows were inserted as 40, 1, 2 and come back by seat number in one text, with seats
    // padded to two digits, a decimal comma and two decimals: 12.5 becomes 12,50.
    EXPECT_EQ(cds->FieldByName("Desconto_Poltrona").AsString(), "01=15,00;02=12,50;40=5,00");
    // Another direction finds no trip, and the table of the previous call is gone.
    b->Horario_Sentido = "Volta";
    EXPECT_EQ(Abrir(desconto.ListaDescontoPorPoltrona(b))->RecordCount(), 0);
}

TEST_F(DescontoBusca, BaseDoDescontoDeRecursoNosDoisSentidos)
{
    // 1: 0002 x 0005 boarded and left at its ends; 4: the same run boarded at 0003.
    ExecRaw("INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino,"
            " Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque, Ativo, TipoTarifa) VALUES"
            " (1, 1, 2, 5, NULL, NULL, 1, 'LÍQUIDA'), (2, 1, 3, 5, NULL, NULL, 0, 'Cheia'),"
            " (3, 2, 3, 5, NULL, NULL, 1, 'Cheia'), (4, 1, 2, 5, 3, NULL, 1, 'Cheia')");
    const struct {
        const char *linha, *origem, *destino, *embarque, *desembarque;
        bool liquida, cheia;
    } casos[] = {
        {"1001", "0002", "0005", "0002", "0005", true, false},  // as recorded, type in capitals
        {"1001", "0005", "0002", "0005", "0002", true, false},  // the opposite direction
        {"1001", "0002", "0005", "0003", "0005", false, true},  // boarded on the way: row 4
        {"1001", "0005", "0002", "0005", "0003", false, true},  // row 4 in the opposite direction
        {"1001", "0005", "0002", "0003", "0005", false, false}, // reversed ends, boarding not reversed
        {"1001", "0002", "0005", "0003", "0003", false, false}, // no row for that alighting
        {"1001", "0003", "0005", "0003", "0005", false, false}, // inactive row
        {"2002", "0005", "0003", "0005", "0003", false, true},
        {"1001", "0002", "0003", "0002", "0003", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.linha) + " " + c.origem + " " + c.destino + " " + c.embarque + " " + c.desembarque);
        // The last argument chooses the fare basis asked about, true for Líquida and false for
        // Cheia. Both are asked per case, so a row of one basis must not answer for the other.
        EXPECT_EQ(desconto.LinhaDescontoRecurso(c.linha, c.origem, c.destino, c.embarque, c.desembarque, true), c.liquida);
        EXPECT_EQ(desconto.LinhaDescontoRecurso(c.linha, c.origem, c.destino, c.embarque, c.desembarque, false), c.cheia);
    }
}

} // namespace
