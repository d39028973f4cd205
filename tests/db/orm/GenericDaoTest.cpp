// The generic data-access object against the real database: load through the generated SELECT,
// insert and update with their change history, the row count rules, rollback of a failed history row
// and many sessions inserting at once.
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/DbConnection.h"
#include "tests/support/EntidadesTeste.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

using namespace korvane::test;
using namespace orm;

namespace {

// Gives each test newly made example tables, one agency row and an open connection, with helpers
// that read rows and history back as text. The helpers query through conn, so they also see what
// an open transaction on it has not yet committed.
class GenericDao : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = OpenTestConnection();
        CriarTabelasExemplo(*conn);
        // Cleans before the test as well as after it, in case an earlier run stopped before
        // TearDown. Keys start over when the tables are made anew, so old history rows would
        // otherwise be counted as those of a new row with the same key.
        ExecRaw("DELETE FROM Historico.Historico WHERE Entidade IN ('OrmExemplo', 'OrmExemploItem');"
                "DROP TRIGGER IF EXISTS Historico.OrmFalhaHistorico;"
                "DELETE FROM Seccionamento WHERE Codigo = 'ORM1';"
                "INSERT INTO Seccionamento (Codigo, Nome) VALUES ('ORM1', 'Agência ORM')");
        agencia = Inteiro("SELECT Id FROM Seccionamento WHERE Codigo = 'ORM1'");
    }
    void TearDown() override
    {
        // The trigger sits on the shared history table and the agency in a real table, so dropping
        // the example tables alone would leave both behind.
        ExecRaw("DROP TRIGGER IF EXISTS Historico.OrmFalhaHistorico; DROP TABLE IF EXISTS OrmExemploItem;"
                "DROP TABLE IF EXISTS OrmExemplo; DELETE FROM Seccionamento WHERE Codigo = 'ORM1';"
                "DELETE FROM Historico.Historico WHERE Entidade IN ('OrmExemplo', 'OrmExemploItem')");
    }

    // Returns the first column of the first row and doesn't check that there is one, so the SQL
    // should be an aggregate or look for a row known to exist.
    std::int32_t Inteiro(const std::string& sql, const db::TParamValues& valores = {})
    {
        db::Query q;
        q.SetConnection(conn.get());
        q.SetSQL(sql);
        db::AssignParams(q.Params(), valores);
        q.Open();
        return q.Fields(0).AsInteger();
    }
    // The row as text, column by column ("NULL" for null).
    std::string Linha(const std::string& sql, std::int32_t id)
    {
        // The SQL must contain the parameter :Id. Values come out in the text format of the data
        // layer, with a decimal comma and day/month/year, as in "12,35" and "07/03/2026".
        db::Query q;
        q.SetConnection(conn.get());
        q.SetSQL(sql);
        q.ParamByName("Id").SetAsInteger(id);
        q.Open();
        std::string s;
        for (int i = 0; i < q.FieldCount(); ++i)
            s += (i ? "|" : "") + (q.Fields(i).IsNull() ? std::string("NULL") : q.Fields(i).AsString());
        return s;
    }
    // The history rows of a key, in order: Atributo Operacao Tipo Valor Usuario.
    std::vector<std::string> Historico(std::int32_t chave, const std::string& entidade = "OrmExemplo")
    {
        db::Query q;
        q.SetConnection(conn.get());
        // Agora is worked out by the server against its own clock, so the clock of the machine
        // running the test doesn't matter. A test has to read its history within 5 seconds of
        // saving.
        q.SetSQL("SELECT Atributo, Operacao, Tipo, Valor, Usuario, DataOperacao = CURDATE() AND "
                 "ABS(TIME_TO_SEC(TIMEDIFF(HoraOperacao, CURTIME()))) < 5 AS Agora FROM Historico.Historico "
                 "WHERE Entidade = :Entidade AND Chave = :Chave ORDER BY Id");
        q.ParamByName("Entidade").SetAsString(entidade);
        q.ParamByName("Chave").SetAsInteger(chave);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            // EXPECT and not ASSERT, because the fatal form can't be used in a function that
            // returns a value.
            EXPECT_EQ(q.FieldByName("Agora").AsInteger(), 1) << "date and time of the server's clock";
            r.push_back(q.Fields(0).AsString() + " " + q.Fields(1).AsString() + " " + q.Fields(2).AsString() + " " +
                        q.Fields(3).AsString() + " " + q.Fields(4).AsString());
        }
        return r;
    }
    // Fills an unsaved entity with values that exercise the conversions: a name with outer blanks,
    // a text of blanks only, a date carrying a time, a time carrying a date and an amount with
    // four decimals. It reads agencia, so SetUp must have run.
    TCLExemplo Exemplo()
    {
        TCLExemplo e;
        e.SetUsuarioHistorico(42);
        e.SetNome("  Ana \n");
        e.SetConfirmada(0);
        e.SetSeccionamento_Id(agencia);
        e.SetValor(rtl::Currency::FromRaw(123456));
        e.SetPeso(2.5);
        e.SetData(rtl::EncodeDateTime(2026, 3, 7, 15, 4, 5, 0));
        e.SetHora(rtl::EncodeDateTime(2026, 3, 7, 9, 8, 7, 0));
        e.SetMarcado(true);
        e.SetObs(" \r\n ");
        return e;
    }

    std::unique_ptr<db::Connection> conn;
    // Given by the database in SetUp, so expected texts are built from it instead of a fixed
    // number.
    std::int32_t agencia = 0;
};

// (Marcado as text: the data-access layer reads a negative INT value as unsigned.)
const char* const kLinha = "SELECT Nome, Confirmada, Seccionamento_Id, Valor, Peso, Data, Hora, CAST(Marcado AS CHAR), "
                           "Obs FROM OrmExemplo WHERE Id = :Id";

TEST_F(GenericDao, SessaoSemAnsiQuotes)
{
    // The Origins quote their literals with "": the session must read them as texts.
    EXPECT_EQ(Inteiro("SELECT LOCATE('ANSI_QUOTES', @@SESSION.sql_mode)"), 0);
    // With ANSI_QUOTES on, "Fisica" would be taken as a column name and the query would fail
    // instead of returning 1.
    EXPECT_EQ(Inteiro(R"(SELECT IF("Fisica" = 'Fisica', 1, 0))"), 1);
}

// Follows one row through insert, update and reload, then does the same with an item that belongs
// to it. The steps build on each other: the update needs the key from the insert, and the history
// check counts the rows of both saves.
TEST_F(GenericDao, InsereAlteraComHistoricoECarrega)
{
    TCLExemplo e = Exemplo();
    TGenericDao::Salvar(e, *conn);
    ASSERT_GT(e.Id(), 0);
    EXPECT_EQ(Inteiro("SELECT MAX(Id) FROM OrmExemplo"), e.Id());
    // Text kept with its blanks, blank text NULL, flag column 0, money in full, date part only.
    EXPECT_EQ(Linha(kLinha, e.Id()), "  Ana \n|0|" + std::to_string(agencia) +
                                         "|12,3456|2,5|07/03/2026|09:08:07|-1|NULL");
    // Eight columns keep history, written in this order; Obs is stored but leaves no row. The
    // number after the operation follows the kind of value: 1 text, 2 integer, 3 decimal, 4
    // boolean, 5 date, 6 time.
    EXPECT_EQ(Historico(e.Id()), (std::vector<std::string>{
                                     "Nome Inclusão 1   Ana \n 42", "Confirmada Inclusão 2 0 42",
                                     "Seccionamento_Id Inclusão 2 " + std::to_string(agencia) + " 42",
                                     "Valor Inclusão 3 12,3456 42", "Peso Inclusão 3 2,5 42",
                                     "Data Inclusão 5 07/03/2026 42", "Hora Inclusão 6 09:08:07 42",
                                     "Marcado Inclusão 4 -1 42"}));

    // Update: two decimals, 0 as NULL outside the flag columns, the same key, history again.
    e.SetSeccionamento_Id(0);
    e.SetConfirmada(1);
    // An empty text becomes NULL in the table but stays an empty value in the history, hence the
    // two spaces in "Nome Alteração 1  7".
    e.SetNome("");
    e.SetUsuarioHistorico(7);
    TGenericDao::Salvar(e, *conn);
    EXPECT_EQ(Linha(kLinha, e.Id()), "NULL|1|NULL|12,35|2,5|07/03/2026|09:08:07|-1|NULL");
    auto h = Historico(e.Id());
    // Has to be fatal: begin() + 8 below skips the insert's rows and would run past the end of a
    // shorter list. 16 is 8 rows for each of the two saves.
    ASSERT_EQ(h.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(h.begin() + 8, h.end()),
              (std::vector<std::string>{"Nome Alteração 1  7", "Confirmada Alteração 2 1 7",
                                        "Seccionamento_Id Alteração 2 0 7", "Valor Alteração 3 12,35 7",
                                        "Peso Alteração 3 2,5 7", "Data Alteração 5 07/03/2026 7",
                                        "Hora Alteração 6 09:08:07 7", "Marcado Alteração 4 -1 7"}));

    // The same row loads back through the generated SELECT; a stored true other than 1 reads as 1.
    ExecRaw("UPDATE OrmExemplo SET Confirmada = 5, Seccionamento_Id = " + std::to_string(agencia) +
            " WHERE Id = " + std::to_string(e.Id()));
    // This row makes TemItem read 1 in the reload below. Its four decimals also show that loading
    // doesn't round: 1.2345 comes back as raw 12345.
    ExecRaw("INSERT INTO OrmExemploItem (Exemplo_Id, Valor) VALUES (" + std::to_string(e.Id()) + ", 1.2345)");
    db::Query q;
    q.SetConnection(conn.get());
    TCLExemplo carregado;
    // Opens the generated SELECT on q; SetarDados then copies from the row q stands on, so the
    // order of the two calls matters.
    TGenericDao::AbrirSelect(carregado, q, "OrmExemplo.Id = :Id", {{"Id", e.Id()}});
    ASSERT_EQ(q.RecordCount(), 1);
    TGenericDao::SetarDados(carregado, q);
    EXPECT_EQ(carregado.Id(), e.Id());
    EXPECT_EQ(carregado.Nome(), "");
    EXPECT_EQ(carregado.Confirmada(), 1);
    EXPECT_EQ(carregado.Agencia_Nome(), "Agência ORM");
    // The update rounded 12.3456 to 12.35, which is 123500 in raw ten-thousandths.
    EXPECT_EQ(carregado.Valor().Raw(), 123500);
    EXPECT_EQ(carregado.Data().Value, rtl::EncodeDate(2026, 3, 7).Value);
    EXPECT_EQ(rtl::TimeToStr(carregado.Hora()), "09:08:07");
    EXPECT_FALSE(carregado.Marcado()); // -1 is not 1
    EXPECT_EQ(carregado.TemItem(), 1);

    TCLExemploItem item;
    TGenericDao::AbrirSelect(item, q, "OrmExemploItem.Exemplo_Id = :Id", {{"Id", e.Id()}});
    TGenericDao::SetarDados(item, q);
    EXPECT_EQ(item.Exemplo_Id(), std::to_string(e.Id()));
    EXPECT_EQ(item.Valor().Raw(), 12345);
    // The item writes its text key as an integer column.
    item.SetComissao(0.125);
    TGenericDao::Salvar(item, *conn);
    EXPECT_EQ(Linha("SELECT Exemplo_Id, Comissao FROM OrmExemploItem WHERE Id = :Id", item.Id()),
              std::to_string(e.Id()) + "|0,13");
}

// A column loaded as NULL saves back as NULL (the time not as midnight, the amount, number and boolean
// not as 0) until a value is given; a stored midnight or 0 saves back as itself. (Confirmada loads
// through IF(Confirmada,1,0): its NULL reaches the entity as 0.)
TEST_F(GenericDao, NulosCarregadosVoltamNulos)
{
    // Two rows that an entity could easily confuse, one with NULLs and one with real zeros and
    // midnight. Seccionamento_Id and Data are given in neither, so they stay NULL in both.
    ExecRaw("INSERT INTO OrmExemplo (Nome) VALUES ('nulos');"
            "INSERT INTO OrmExemplo (Nome, Confirmada, Valor, Peso, Hora, Marcado) VALUES ('zeros', 0, 0, 0, '00:00:00', 0)");
    // Loads the named row into a new entity, applies the change, saves it and returns the stored
    // row. The lookup takes the first match, so names must be unique in the table.
    auto salvarCarregado = [&](const std::string& nome, auto&& mudar) {
        const std::int32_t id = Inteiro("SELECT Id FROM OrmExemplo WHERE Nome = :Nome", {{"Nome", nome}});
        db::Query q;
        q.SetConnection(conn.get());
        TCLExemplo e;
        TGenericDao::AbrirSelect(e, q, "OrmExemplo.Id = :Id", {{"Id", id}});
        TGenericDao::SetarDados(e, q);
        mudar(e);
        TGenericDao::Salvar(e, *conn);
        return Linha(kLinha, id);
    };
    const auto nada = [](TCLExemplo&) {};
    EXPECT_EQ(salvarCarregado("nulos", nada), "nulos|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
    EXPECT_EQ(salvarCarregado("zeros", nada), "zeros|0|NULL|0|0|NULL|00:00:00|0|NULL");
    // Just the three columns given a value stop being NULL; Peso, loaded as NULL and not touched,
    // stays so. Currency(5) is five whole units, unlike FromRaw.
    EXPECT_EQ(salvarCarregado("nulos", [](TCLExemplo& e) {
                  e.SetHora(rtl::EncodeTime(10, 30, 0, 0));
                  e.SetValor(rtl::Currency(5));
                  e.SetMarcado(true);
              }),
              "nulos|0|NULL|5|NULL|NULL|10:30:00|-1|NULL");
    // An entity filled from no row is a new one: its zeros are values.
    db::Query q;
    q.SetConnection(conn.get());
    TCLExemplo novo;
    // No row has the key -1, so SetarDados finds nothing to copy and the save below inserts.
    TGenericDao::AbrirSelect(novo, q, "OrmExemplo.Id = :Id", {{"Id", -1}});
    TGenericDao::SetarDados(novo, q);
    TGenericDao::Salvar(novo, *conn);
    EXPECT_EQ(Linha(kLinha, novo.Id()), "NULL|0|NULL|0|0|NULL|00:00:00|0|NULL");
}

// Covers how the row count of an UPDATE is judged: a match without a change is a success, no match
// is an error.
TEST_F(GenericDao, AlteracaoSemMudancaContaUmaLinhaEChaveAusenteFalha)
{
    TCLExemplo e = Exemplo();
    TGenericDao::Salvar(e, *conn);
    TGenericDao::Salvar(e, *conn);
    // By default the server counts just the rows an UPDATE really changed, which would be 0 here
    // and look like a missing key. History is written all the same: 3 saves of 8 rows make 24.
    TGenericDao::Salvar(e, *conn); // nothing changed: still one matched row
    EXPECT_EQ(Historico(e.Id()).size(), 24u);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OrmExemplo"), 1);

    TCLExemplo ausente = Exemplo();
    ausente.SetId(e.Id() + 1000);
    EXPECT_EQ(Mensagem([&] { TGenericDao::Salvar(ausente, *conn); }), "Erro ao alterar!");
    EXPECT_TRUE(Historico(ausente.Id()).empty());
    // Alterar reports the missing row by returning false, while Salvar turns it into an exception.
    EXPECT_FALSE(TGenericDao::Alterar(ausente, *conn));
}

TEST_F(GenericDao, RollbackLevaLinhaEHistoricoJuntos)
{
    // Refuses the history row of Peso, the fifth in order, so the save breaks off with four rows
    // already written. The last argument gives the schema, as neither the trigger nor its table is
    // qualified in the SQL.
    ExecRaw("CREATE TRIGGER OrmFalhaHistorico BEFORE INSERT ON Historico FOR EACH ROW "
            "BEGIN IF NEW.Entidade = 'OrmExemplo' AND NEW.Atributo = 'Peso' THEN "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'historico recusado'; END IF; END",
            "Historico");
    TCLExemplo e = Exemplo();
    conn->StartTransaction();
    EXPECT_EQ(Mensagem([&] { TGenericDao::Salvar(e, *conn); }), "historico recusado");
    // The entity's row and the first history rows were written inside the caller's transaction.
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OrmExemplo"), 1);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM Historico.Historico WHERE Entidade = 'OrmExemplo'"), 4);
    // The exception alone undid nothing, as the counts above show. Whoever opened the transaction
    // has to roll it back.
    conn->Rollback();
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM OrmExemplo"), 0);
    EXPECT_EQ(Inteiro("SELECT COUNT(*) FROM Historico.Historico WHERE Entidade = 'OrmExemplo'"), 0);
}

TEST_F(GenericDao, DezesseisSessoesInserindoAoMesmoTempo)
{
    constexpr int n = 16;
    // Sized before the threads start, so each one writes its own slot without a lock and nothing
    // is reallocated meanwhile.
    std::vector<std::int32_t> chaves(n);
    std::vector<std::string> erros(n);
    // Holds the threads until all 16 are connected and have their entity ready, so that the
    // inserts really overlap.
    std::latch largada(n);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < n; ++i)
        sessoes.emplace_back([&, i] {
            // A connection of its own for each thread; the fixture's conn is not touched until
            // they have been joined.
            auto c = OpenTestConnection();
            TCLExemplo e = Exemplo();
            e.SetNome("Sessão " + std::to_string(i));
            e.SetUsuarioHistorico(100 + i);
            largada.arrive_and_wait();
            // Mensagem keeps the exception's text, or "(sem erro)" when there was none. An
            // exception leaving the thread's function would end the whole process.
            erros[static_cast<std::size_t>(i)] = Mensagem([&] {
                c->StartTransaction();
                TGenericDao::Salvar(e, *c);
                c->Commit();
            });
            chaves[static_cast<std::size_t>(i)] = e.Id();
        });
    for (auto& t : sessoes)
        t.join();
    EXPECT_EQ(std::set<std::string>(erros.begin(), erros.end()), std::set<std::string>{"(sem erro)"});
    // A set drops duplicates, so 16 distinct keys mean that no session picked up the key of
    // another's insert.
    EXPECT_EQ(std::set<std::int32_t>(chaves.begin(), chaves.end()).size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::int32_t k = chaves[static_cast<std::size_t>(i)];
        EXPECT_EQ(Linha("SELECT Nome FROM OrmExemplo WHERE Id = :Id", k), "Sessão " + std::to_string(i));
        const auto h = Historico(k);
        ASSERT_EQ(h.size(), 8u) << k;
        // Name and user both derive from i, so a history row filed under the wrong key would show:
        // session 3 must read "Nome Inclusão 1 Sessão 3 103".
        EXPECT_EQ(h[0], "Nome Inclusão 1 Sessão " + std::to_string(i) + " " + std::to_string(100 + i));
    }
}

} // namespace
