// The rule reads a search makes for each of its trips (discount rule, per-seat discounts, outside
// pricing rule, loyalty rule) answered for a whole set of reads by one statement: each read's answer,
// columns and rows, is the one its routine gives on its own, over a table of values that walks every
// condition of the rules (channels, fare bands, progressive steps, each list kind, validity windows,
// priorities and ties, NULLs, texts in another case). Both sides read the same snapshot.
#include "bench/GeradorRede.h"
#include "host/uSMContainer.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/horarios/LeiturasAntecipadas.h"
#include "modules/precificacao/PrecificacaoSql.h"
#include "platform/db/Connection.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Checks that reading many rules in one batch gives what reading them one by one gives. A
// generated network starting on this day is shared by the suite, and each test plants its rules on
// top of it. A test builds a list of closures that bind one combination of parameters each, and
// Conferir runs that list twice, alone and batched, and compares the texts. The rules' validity
// windows, the days given by Dia and the trip ids such as 14901 all rest on this date, so it
// cannot move without them.
const std::string kDiaBase = "2031-03-03";

// A query's answer as text: the column names, then each row's values ("<null>" for NULL).
std::vector<std::vector<std::string>> Linhas(db::Query& q)
{
    // Row 0 holds the column names, so an answer without rows has size 1, not 0. Conferir counts
    // on this when it tests for size above 1, and it also lets two empty answers differ by their
    // columns.
    std::vector<std::vector<std::string>> r(1);
    for (int i = 0; i < q.FieldCount(); ++i)
        r[0].push_back(q.Fields(i).FieldName());
    for (q.First(); !q.Eof(); q.Next()) {
        r.emplace_back();
        for (int i = 0; i < q.FieldCount(); ++i)
            r.back().push_back(q.Fields(i).IsNull() ? "<null>" : q.Fields(i).AsString());
    }
    return r;
}

// Flattens an answer into one text, so that a mismatch prints readably and whole answers can be
// kept in a set and counted.
std::string Texto(const std::vector<std::vector<std::string>>& linhas)
{
    std::string t;
    for (const auto& l : linhas) {
        for (const auto& v : l)
            t += v + " | ";
        t += "\n";
    }
    return t;
}

using Ligar = std::function<void(db::Query&)>;

// Holds the rules and the connection the comparisons run on. The network is built once, as the
// tests write only rule and discount rows; those are put in before each test and removed after it.
class LeiturasEmLote : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        e2e::ResetTables();
        bench::GerarRede(kDiaBase);
        bench::GerarLinhaDimensionada(kDiaBase, 10);
    }

    void SetUp() override
    {
        // Rows left by a run that was interrupted would otherwise meet the same fixed ids in the
        // inserts below.
        LimparRegras();
        ExecRaw(R"SQL(
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, ValorTarifa,
  ValorCheio, ValorLiquido, VendaInicial, VendaFinal, ViagemInicial, ViagemFinal, Canal, ExclusivoConexao, VendaCasada,
  TipoAproveitamento, TarifaMinima, TarifaMaxima, Prioridade, Ativo) VALUES
 (9001, 'LoteTeste', 'Aberta', 5, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, 0, 1),
 (9002, 'LoteTeste', 'Web', 10, 'Liquida', 'Msg web', NULL, 1.5, 2.25, 3, NULL, NULL, NULL, NULL, 'WEB', NULL, NULL, NULL, NULL, NULL, 1, 1),
 (9003, 'LoteTeste', 'Faixa', 12, 'Cheia', NULL, 'Vale', 0, 0, 0, NULL, NULL, NULL, NULL, 'Agência', NULL, NULL, NULL, 50, 100, 1, 1),
 (9004, 'LoteTeste', 'Linha e poltrona', 30, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, 2, 1),
 (9005, 'LoteTeste', 'Trecho agência categoria', 40, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, 3, 1),
 (9006, 'LoteTeste', 'Inativa', 90, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, 9, 0),
 (9007, 'LoteTeste', 'Vencida', 80, 'Cheia', NULL, NULL, 0, 0, 0, '2020-01-01', '2020-12-31', NULL, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, 8, 1),
 (9008, 'LoteTeste', 'Conexão light', 30, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, '2031-03-04', '2031-03-04', 'Todos', 1, NULL, 'Light', NULL, NULL, 2, 1),
 (9009, 'LoteTeste', 'Casada', 60, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 'Todos', NULL, 1, NULL, NULL, 60, 5, 1),
 (9010, 'OutroTipo', 'Outro tipo', 99, 'Cheia', NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, 9, 1);
INSERT INTO DescontoRegraProgressivo (DescontoRegra_Id, DiasAntecedencia, Percentagem) VALUES
 (9003, 0, 15), (9003, 10, 20), (9009, 400, 70);
INSERT INTO DescontoRegraLinha (DescontoRegra_Id, Linha_Id, Sentido, HoraSaida) VALUES
 (9004, 50, 'Ida', NULL), (9009, 50, NULL, '05:00:00');
INSERT INTO DescontoRegraPoltrona (DescontoRegra_Id, Poltrona) VALUES (9004, 7), (9004, 8);
INSERT INTO DescontoRegraTrecho (DescontoRegra_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES
 (9005, 1931, NULL), (9005, NULL, 1945);
INSERT INTO DescontoRegraAgencia (DescontoRegra_Id, Seccionamento_Id) VALUES (9005, 1000);
INSERT INTO DescontoRegraCategoria (DescontoRegra_Id, TipoVeiculo_Id) VALUES (9005, 2);
INSERT INTO Fidelidade (Id, Descricao, Tipo, Valor, VendaEmAberto, VendaAntecipada, DataInicial, DataFinal, Linha_Id,
  Seccionamento_Id, Ativo) VALUES
 (9001, 'Da outra agência', 'Percentual', 1, 0, 0, '2031-01-01', NULL, NULL, 1001, 1),
 (9002, 'Da agência', 'Percentual', 2, 1, 0, NULL, NULL, NULL, 1000, 1),
 (9003, 'Da linha e agência', 'Valor', 3.5, 0, 0, NULL, '2031-12-31', 49, 1000, 1),
 (9004, 'Antecipada', 'Percentual', 4, 0, 1, '2031-01-01', NULL, 48, NULL, 1),
 (9005, 'Inativa', 'Percentual', 5, 0, 0, NULL, NULL, 49, 1000, 0),
 (9006, 'Vencida', 'Percentual', 6, 0, 0, NULL, '2030-01-01', 49, NULL, 1);
INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Ativo, DataInicial, DataFinal, CanalVenda, Linha_Id,
  Horario_Id, Viagem_Id, Categoria_Id, Origem_Id, Agencia_Id) VALUES
 (9001, 'Linha', 'VedidIrir', 1, NULL, NULL, NULL, 49, NULL, NULL, NULL, NULL, NULL),
 (9002, 'Horário', 'VedidIrir', 1, NULL, NULL, 'Agência', NULL, 4901, NULL, NULL, NULL, NULL),
 (9003, 'Viagem', 'VedidIrir', 1, '2031-01-01', '2031-12-31', NULL, NULL, NULL, 14904, NULL, NULL, NULL),
 (9004, 'Categoria e origem', 'VedidIrir', 1, NULL, NULL, NULL, 48, NULL, NULL, 2, 1912, NULL),
 (9005, 'Agência', 'VedidIrir', 1, NULL, NULL, NULL, 48, NULL, NULL, NULL, NULL, 1001),
 (9006, 'Inativa', 'VedidIrir', 0, NULL, NULL, NULL, 47, NULL, NULL, NULL, NULL, NULL),
 (9007, 'Própria', 'Própria', 1, NULL, NULL, NULL, 47, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Ativo) VALUES (9001, 3, 1), (9002, 4, 0);
INSERT INTO Precificacao.PrecificacaoAproveitamento (Precificacao_Id, Tipo) VALUES (9002, 'Alto'), (9004, 'Baixo');
)SQL");
        conn = OpenTestConnection();
    }

    void TearDown() override
    {
        // Goes before the deletes: a failed ASSERT leaves Conferir without its Rollback, and
        // dropping the connection ends the transaction that was left open.
        conn.reset();
        LimparRegras();
    }

    static void LimparRegras()
    {
        // The lists go before the rules they belong to, the order a foreign key would ask for. The
        // bound of 9000 also takes in rules 9011 to 9016, which one test adds for itself.
        // ViagemDescontoPoltrona has no rule id, so it is cleared by trip: a test that gives
        // discounts to a further trip has to add it to this last statement.
        ExecRaw("DELETE FROM DescontoRegraProgressivo WHERE DescontoRegra_Id >= 9000;"
                "DELETE FROM DescontoRegraLinha WHERE DescontoRegra_Id >= 9000;"
                "DELETE FROM DescontoRegraPoltrona WHERE DescontoRegra_Id >= 9000;"
                "DELETE FROM DescontoRegraTrecho WHERE DescontoRegra_Id >= 9000;"
                "DELETE FROM DescontoRegraAgencia WHERE DescontoRegra_Id >= 9000;"
                "DELETE FROM DescontoRegraCategoria WHERE DescontoRegra_Id >= 9000;"
                "DELETE FROM DescontoRegra WHERE Id >= 9000;"
                "DELETE FROM Fidelidade WHERE Id >= 9000;"
                "DELETE FROM Precificacao.PrecificacaoPoltrona WHERE Precificacao_Id >= 9000;"
                "DELETE FROM Precificacao.PrecificacaoAproveitamento WHERE Precificacao_Id >= 9000;"
                "DELETE FROM Precificacao.Precificacao WHERE Id >= 9000;"
                "DELETE FROM ViagemDescontoPoltrona WHERE Viagem_Id IN (14901, 14902, 14903);");
    }

    // Builds a read and binds it but does not open it, so the same closure serves both sides: one
    // opens the query, the other hands it to the batch. The text is set before the binding,
    // because the parameters looked up by name come from it.
    std::unique_ptr<db::Query> Leitura(const char* sql, const Ligar& ligar)
    {
        auto q = std::make_unique<db::Query>();
        q->SetConnection(conn.get());
        q->SetSQL(sql);
        ligar(*q);
        return q;
    }

    // Each read opened on its own (`abrir`), then all of them by one batch and answered from it; the
    // answers compared, and the batch sent as one statement. A read that always answers one row
    // (`umaLinha`) is meant to reach several answers instead of rows and none.
    void Conferir(const char* sql, const std::vector<Ligar>& casos,
                  const std::function<void(db::Query&)>& abrir = [](db::Query& q) { q.Open(); }, bool umaLinha = false)
    {
        ASSERT_FALSE(casos.empty());
        conn->StartTransaction(); // both sides on one snapshot
        // These answers are read before the scope below exists, so none of them can come from what
        // the batch stored.
        std::vector<std::vector<std::vector<std::string>>> sozinhas;
        for (const Ligar& ligar : casos) {
            auto q = Leitura(sql, ligar);
            abrir(*q);
            sozinhas.push_back(Linhas(*q));
        }
        {
            // Opened before the batch and closed before the Rollback, so the batch and the reads
            // answered from it stay within both the scope and the snapshot.
            db::TEscopoLeiturasReferencia escopo;
            // This vector owns the queries, and leituras only points at them. The pointers stay
            // good while the vector grows, as what moves is the unique_ptr and not the query it
            // holds.
            std::vector<std::unique_ptr<db::Query>> lote;
            std::vector<const db::Query*> leituras;
            for (const Ligar& ligar : casos) {
                lote.push_back(Leitura(sql, ligar));
                leituras.push_back(lote.back().get());
            }
            // Receives the unopened reads together. They keep the order of casos, which is why
            // index i below names the same case in lote and in sozinhas.
            horarios::LerEmLote(leituras);
            int comAlgo = 0;
            std::set<std::string> respostas;
            for (std::size_t i = 0; i < lote.size(); ++i) {
                // False means the batch holds no answer for this read. The test stops there, since
                // the query was not opened and has no rows to compare; opening it normally instead
                // would hide the gap.
                ASSERT_TRUE(lote[i]->AbrirSeGuardada()) << "read " << i << " not answered by the batch";
                const auto linhas = Linhas(*lote[i]);
                EXPECT_EQ(Texto(linhas), Texto(sozinhas[i])) << "read " << i;
                // Above 1 because the column names are always the first entry.
                comAlgo += linhas.size() > 1 ? 1 : 0;
                respostas.insert(Texto(linhas));
            }
            if (umaLinha) {
                // With one row guaranteed per read, counting rows proves nothing about the rules.
                // The answers must also differ among themselves, or a batch that gave the same row
                // to all the reads would pass.
                EXPECT_EQ(comAlgo, static_cast<int>(lote.size()));
                EXPECT_GT(respostas.size(), 1u);
            } else {
                // The table of values is meant to reach both answers: some rows and none.
                EXPECT_GT(comAlgo, 0);
                EXPECT_LT(comAlgo, static_cast<int>(lote.size()));
            }
        }
        conn->Rollback();
    }

    std::unique_ptr<db::Connection> conn;
};

// A day of March 2031, the month of the base date: Dia(3) is the base day itself, Dia(4) the day
// after it.
rtl::TDateTime Dia(int d) { return rtl::EncodeDate(2031, 3, d); }

TEST_F(LeiturasEmLote, RegraDeDesconto)
{
    std::vector<Ligar> casos;
    struct Trecho {
        const char* embarque;
        const char* desembarque;
        const char* agencia;
        int tipoVeiculo;
    };
    // Rule 9005 asks for vehicle category 2, which the first two entries carry and the third does
    // not. The third also changes the agency, so it differs from them in more than the stretch.
    const Trecho trechos[] = {{"B931", "B950", "B000", 2}, {"B932", "B945", "B000", 2}, {"B932", "B950", "B001", 1}};
    // The loops make 3 x 3 x 3 x 3 x 2 x 2 = 324 reads. "loteteste" is the planted type in another
    // case, and "Nenhum" belongs to no planted rule, which gives reads without rows. The closures
    // copy their loop values, because Conferir runs them twice after the loops are over. Further
    // parameters are derived from the same variables instead of getting loops of their own, which
    // would multiply the count.
    for (const char* tipo : {"LoteTeste", "loteteste", "Nenhum"})
        for (const Trecho& t : trechos)
            for (const int web : {0, 1, -1})
                for (const int tarifa : {-1, 40, 60})
                    for (const int poltrona : {-1, 7})
                        for (const char* sentido : {"Ida", "Volta"})
                            casos.push_back([=](db::Query& q) {
                                auto texto = [&](const char* n, const char* v) {
                                    if (v) q.ParamByName(n).SetAsString(v);
                                    else q.ParamByName(n).Clear();
                                };
                                texto("Desconto_Tipo", tipo);
                                // With the trip on the 4th or the 20th, a sale on the 1st or the
                                // 4th is 3, 19, 0 or 16 days ahead, on both sides of the 10-day
                                // step of rule 9003.
                                q.ParamByName("DataVenda").SetAsDate(Dia(web == -1 ? 1 : 4));
                                // Rule 9008 is valid for trips on the 4th only, so the 20th falls
                                // outside its window. Fare 60 leaves the date NULL, to cover a
                                // read that gives no trip date.
                                if (tarifa == 60) q.ParamByName("DataViagem").Clear();
                                else q.ParamByName("DataViagem").SetAsDate(Dia(poltrona == 7 ? 20 : 4));
                                texto("Linha_Codigo", tarifa == 40 && web == 1 ? "B049" : "B050");
                                q.ParamByName("DataSaida").SetAsDate(Dia(4));
                                // Five o'clock is the departure time rule 9009 asks for; the
                                // return trips with web 0 give none.
                                if (sentido[0] == 'V' && web == 0) q.ParamByName("HoraSaida").Clear();
                                else q.ParamByName("HoraSaida").SetAsTime(rtl::EncodeTime(5, 0, 0, 0));
                                texto("Horario_Sentido", poltrona == -1 && web == -1 ? nullptr : sentido);
                                texto("Origem_Codigo", t.embarque);
                                texto("Destino_Codigo", t.desembarque);
                                texto("Embarque_Codigo", t.embarque);
                                texto("Desembarque_Codigo", t.desembarque);
                                texto("Agencia_Codigo", t.agencia);
                                q.ParamByName("TipoVeiculo_Id").SetAsInteger(t.tipoVeiculo);
                                q.ParamByName("Funcionario_Id").SetAsInteger(7);
                                // A negative value stands for NULL throughout these loops. Seat 7
                                // is on the list of rule 9004, and NULL is a read that names no
                                // seat.
                                if (poltrona < 0) q.ParamByName("Poltrona").Clear();
                                else q.ParamByName("Poltrona").SetAsInteger(poltrona);
                                // The fares surround the limits: 40 is below the 50 to 100 band of
                                // rule 9003, while 60 is inside it and exactly at the maximum of
                                // rule 9009.
                                if (tarifa < 0) q.ParamByName("Tarifa").Clear();
                                else q.ParamByName("Tarifa").SetAsCurrency(rtl::Currency(tarifa));
                                if (web < 0) q.ParamByName("ExclusivoWEB").Clear();
                                else q.ParamByName("ExclusivoWEB").SetAsInteger(web);
                                // Goes with "light" a few lines down, under the same fare: rule
                                // 9008 wants both the connection and that type, which it stores as
                                // "Light".
                                q.ParamByName("ExclusivoConexao").SetAsInteger(tarifa == 60 ? 1 : 0);
                                // Rule 9009 applies to this kind of sale, so it can only come up
                                // among the reads with web 1.
                                if (web == 1) q.ParamByName("VendaCasada").SetAsInteger(1);
                                else q.ParamByName("VendaCasada").Clear();
                                texto("TipoAproveitamento", tarifa == 60 ? "light" : "");
                            });
    Conferir(desconto_sql::kConsDesconto1, casos);
}

TEST_F(LeiturasEmLote, DescontosPorPoltrona)
{
    // The values include 0, 100 and fractions, and the seats of 14901 are inserted as 1, 12, 3,
    // out of order, so a difference in sorting or in number formatting would show.
    ExecRaw("INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES"
            " (14901, 1, 5), (14901, 12, 12.5), (14901, 3, 100), (14902, 46, 0), (14903, 2, 7.25)");
    // Line 49's trips of 2031-03-04, three with per-seat discounts: their departure times in seconds.
    const std::vector<std::string> linhas =
        ColumnRaw("SELECT TIME_TO_SEC(HoraSaida) FROM Viagem WHERE Id BETWEEN 14900 AND 14905 ORDER BY Id");
    // Three of these trips have discounts, so at least a fourth is needed to have one without any.
    ASSERT_GE(linhas.size(), 4u);
    std::vector<Ligar> casos;
    // Twelve reads per trip: three spellings of the direction, two lines and two types. The time
    // is copied into the closure by itself, so the vector need not be.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        for (const char* sentido : {"Ida", "ida", "Volta"})
            for (const char* linha : {"B049", "B999"})
                for (const char* tipo : {"Efetivo", ""})
                    casos.push_back([=, saida = linhas[i]](db::Query& q) {
                        // Splits the seconds of the day into a time: 18300 gives 18300 / 3600 = 5
                        // hours, 305 % 60 = 5 minutes and 0 seconds, so 05:05:00.
                        const int segundos = std::stoi(saida);
                        const rtl::TDateTime hora = rtl::EncodeTime(segundos / 3600, segundos / 60 % 60, segundos % 60, 0);
                        // The empty type stands for NULL here, not for an empty text.
                        if (*tipo) q.ParamByName("Desconto_Tipo").SetAsString(tipo);
                        else q.ParamByName("Desconto_Tipo").Clear();
                        q.ParamByName("DataVenda").SetAsDate(Dia(3));
                        q.ParamByName("DataViagem").SetAsDate(Dia(4));
                        q.ParamByName("Linha_Codigo").SetAsString(linha);
                        q.ParamByName("DataSaida").SetAsDate(Dia(4));
                        q.ParamByName("HoraSaida").SetAsTime(hora);
                        q.ParamByName("Horario_Sentido").SetAsString(sentido);
                        // From here on the values are the same in all the reads; what varies is
                        // the trip's time, the line, the direction and the type.
                        for (const char* n : {"Origem_Codigo", "Embarque_Codigo", "Agencia_Codigo"})
                            q.ParamByName(n).SetAsString("B931");
                        for (const char* n : {"Destino_Codigo", "Desembarque_Codigo"})
                            q.ParamByName(n).SetAsString("B950");
                        q.ParamByName("TipoVeiculo_Id").SetAsInteger(2);
                        q.ParamByName("Funcionario_Id").SetAsInteger(7);
                    });
    // The side that reads alone opens through the function that belongs to this statement, not
    // through a plain Open, so its answer is the one the batch has to match.
    Conferir(desconto_sql::kConsDescontoPoltrona, casos, [](db::Query& q) { desconto_sql::AbrirDescontosPoltrona(q); });
}

TEST_F(LeiturasEmLote, RegraDeFidelidade)
{
    std::vector<Ligar> casos;
    for (const int linha : {47, 48, 49, 50})
        for (const int agencia : {1000, 1001})
            for (const int venda : {1, 4})
                for (const int viagem : {0, 3})
                    for (const int ano : {2029, 2031})
                        casos.push_back([=](db::Query& q) {
                            // A quarter of a day is 06:00, so the dates are bound with a time in
                            // them and the windows are compared with more than midnight.
                            const rtl::TDateTime dv(rtl::EncodeDate(ano, 3, venda).Value + 0.25);
                            q.ParamByName("pVendaData").SetAsDateTime(dv);
                            q.ParamByName("pViagemData").SetAsDateTime(rtl::IncDay(dv, viagem));
                            q.ParamByName("pLinha_Id").SetAsInteger(linha);
                            q.ParamByName("pHorario_Id").SetAsInteger(100 * linha + 1);
                            q.ParamByName("pViagem_Id").SetAsInteger(10000 + 100 * linha + 1);
                            for (const char* n : {"pOrigemCodigo", "pEmbarqueCodigo"})
                                q.ParamByName(n).SetAsString("B931");
                            for (const char* n : {"pDestinoCodigo", "pDesembarqueCodigo"})
                                q.ParamByName(n).SetAsString("B950");
                            q.ParamByName("pAgencia_Id").SetAsInteger(agencia);
                        });
    Conferir(host::kConsFidelidade, casos);
}

TEST_F(LeiturasEmLote, RegraDePrecificacaoExterna)
{
    std::vector<Ligar> casos;
    for (const int linha : {47, 48, 49, 50})
        for (const int horario : {0, 1, 4})
            for (const int categoria : {1, 2})
                for (const int agencia : {1000, 1001})
                    for (const int ano : {2030, 2031})
                        casos.push_back([=](db::Query& q) {
                            q.ParamByName("VendaData").SetAsDate(rtl::EncodeDate(ano, 3, 3));
                            // In 2030 the trip falls before the window of rule 9003, which covers
                            // 2031 only, so the same trip is tried with that rule open and closed.
                            q.ParamByName("ViagemData").SetAsDate(rtl::EncodeDate(ano, 3, 4));
                            q.ParamByName("Linha_Id").SetAsInteger(linha);
                            precificacao_sql::LigarIdOuNulo(q, "Horario_Id", horario ? 100 * linha + horario : 0);
                            q.ParamByName("Viagem_Id").SetAsInteger(10000 + 100 * linha + (horario ? horario : 1));
                            // Rule 9004 asks for category 2 and origin 1912 together. Tying the
                            // origin to the category makes a read meet both or miss both, without
                            // a further loop.
                            q.ParamByName("Origem_Id").SetAsInteger(categoria == 2 ? 1912 : 1913);
                            q.ParamByName("Destino_Id").SetAsInteger(1950);
                            q.ParamByName("Embarque_Id").SetAsInteger(1912);
                            q.ParamByName("Desembarque_Id").SetAsInteger(1950);
                            q.ParamByName("Categoria_Id").SetAsInteger(categoria);
                            q.ParamByName("Agencia_Id").SetAsInteger(agencia);
                            q.ParamByName("Funcionario_Id").SetAsInteger(7);
                        });
    Conferir(precificacao_sql::kProcVedidIrir, casos);
}

// The own pricing rule check (Func_ConsPrecificacaoAtiva) over channels, validity, the trip, schedule
// and line given or completed from each other, category and agency.
TEST_F(LeiturasEmLote, RegraDePrecificacaoPropria)
{
    // These come on top of the rules from SetUp, which has only one of this type. The window of
    // 9013 opens on 2031-01-01 and the one of 9014 closes on 2030-12-31, so in either year of the
    // cases one is valid and the other is not.
    ExecRaw(R"SQL(
INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Ativo, DataInicial, DataFinal, CanalVenda, Linha_Id,
  Horario_Id, Viagem_Id, Categoria_Id, Origem_Id, Agencia_Id) VALUES
 (9011, 'Agência', 'Própria', 1, NULL, NULL, 'Agência', 48, NULL, NULL, NULL, NULL, NULL),
 (9012, 'Internet', 'Própria', 1, NULL, NULL, 'Internet', 49, NULL, NULL, NULL, NULL, NULL),
 (9013, 'Horário', 'Própria', 1, '2031-01-01', NULL, NULL, NULL, 4904, NULL, NULL, NULL, NULL),
 (9014, 'Viagem', 'Própria', 1, NULL, '2030-12-31', NULL, NULL, NULL, 14801, NULL, NULL, NULL),
 (9015, 'Categoria e agência', 'Própria', 1, NULL, NULL, NULL, 47, NULL, NULL, 2, NULL, 1001),
 (9016, 'Inativa', 'Própria', 0, NULL, NULL, NULL, 48, NULL, NULL, NULL, NULL, NULL);
)SQL");
    std::vector<Ligar> casos;
    // The loops make 4 x 3 x 2 x 2 x 2 x 2 x 2 = 384 reads, with line, schedule and trip given or
    // left out independently of each other.
    for (const int linha : {0, 47, 48, 49})
        for (const int horario : {0, 1, 4})
            for (const bool viagem : {false, true})
                for (const int categoria : {0, 2})
                    for (const int agencia : {1000, 1001})
                        for (const char* canal : {"Agências próprias", "internet"})
                            for (const int ano : {2030, 2031})
                                casos.push_back([=](db::Query& q) {
                                    const int l = linha ? linha : 49; // no line given: the schedule's or trip's
                                    q.ParamByName("VendaData").SetAsDate(rtl::EncodeDate(ano, 3, 3));
                                    q.ParamByName("ViagemData").SetAsDate(rtl::EncodeDate(ano, 3, 4));
                                    q.ParamByName("Origem_Id").SetAsInteger(1912);
                                    q.ParamByName("Destino_Id").SetAsInteger(1950);
                                    q.ParamByName("Embarque_Id").SetAsInteger(1912);
                                    q.ParamByName("Desembarque_Id").SetAsInteger(1950);
                                    q.ParamByName("Agencia_Id").SetAsInteger(agencia);
                                    // An absent line is bound as the number 0, and so is an absent
                                    // category below, while an absent schedule or trip goes
                                    // through LigarIdOuNulo.
                                    q.ParamByName("Linha_Id").SetAsInteger(linha);
                                    precificacao_sql::LigarIdOuNulo(q, "Horario_Id", horario ? 100 * l + horario : 0);
                                    precificacao_sql::LigarIdOuNulo(q, "Viagem_Id",
                                                                    viagem ? 10000 + 100 * l + (horario ? horario : 1) : 0);
                                    q.ParamByName("Categoria_Id").SetAsInteger(categoria);
                                    // Neither text is spelt as in the rules, which hold "Agência"
                                    // and "Internet", so matching the channel takes more than
                                    // comparing the bytes.
                                    q.ParamByName("CanalVenda").SetAsString(canal);
                                });
    // The check answers one row whatever the rules say, so the last argument asks for differing
    // answers instead of a mix of rows and none. The opener repeats the default, as it has to be
    // written out to reach the argument after it.
    Conferir(precificacao_sql::kFuncAtiva, casos, [](db::Query& q) { q.Open(); }, true);
}

} // namespace
