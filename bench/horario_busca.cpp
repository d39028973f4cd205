// The schedule search of a busy leg (about 40 rows: trips, schedules without a trip, connections,
// cash-back, restrictions, seat maps, special seats, vias) through TZuHorarioBusca.Executar, beside the
// same statements run directly through Connector/C prepared statements with the same values, and the
// ratio of the two. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "common/ZuHorario.h"
#include "common/ZuHorarioSql.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zuhorario;
using korvane::test::TestDb;

// The test network with 34 more outbound schedules of line 1001 every quarter of an hour from 05:15,
// each with its trip of the day, special seats and vias, and four connections 0002 x 0005 changing
// buses at 0041.
const char* const kMovimento = R"SQL(
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id)
  SELECT 100 + seq, 1, SEC_TO_TIME(5 * 3600 + seq * 900), 'Ida', 'Normal', 1, 1 FROM seq_1_to_34;
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT h.Id * 10 + k.ComplementoRota_Id, h.Id, k.ComplementoRota_Id, k.TempoPercurso
    FROM Horario h JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = 1 AND k.Sentido = 'Ida' WHERE h.Id > 100;
INSERT INTO HorarioFrequencia (Horario_Id, Frequencia_Id) SELECT Id, 1 FROM Horario WHERE Id > 100;
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id)
  SELECT Id + 900, Id, '2027-03-01', HoraSaida, 'Normal', 1, 1 FROM Horario WHERE Id > 100;
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)
  SELECT v.Id * 10 + i.ComplementoRota_Id, v.Id, i.ComplementoRota_Id, i.TempoTotal
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id WHERE v.Id > 1000;
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) SELECT Id, Id, 'Idoso', 2 FROM Viagem WHERE Id > 1000;
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona)
  SELECT Id, 3 FROM Viagem WHERE Id > 1000 UNION ALL SELECT Id, 4 FROM Viagem WHERE Id > 1000;
INSERT INTO HorarioVia (Horario_Id, Seccionamento_Id)
  SELECT h.Id, s.Id FROM Horario h JOIN Seccionamento s ON s.Id IN (3, 41, 42) WHERE h.Id > 100;
INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem)
  SELECT 10 + seq, 'Troca em Mogi Mirim', 2, 5, '2027-03-01' FROM seq_1_to_4;
INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final)
  SELECT 10 + seq, 1, 100 + seq, 1000 + seq, 2, 41 FROM seq_1_to_4
  UNION ALL SELECT 10 + seq, 2, 120 + seq, 1020 + seq, 41, 5 FROM seq_1_to_4;
)SQL";

void Preparar(TZuHorarioBusca& b)
{
    b.Origem = "0002";
    b.Destino = "0005";
    b.DataViagem = rtl::EncodeDate(2027, 3, 1);
    b.ConsultarCashBack = true;
    b.AgenciaEmitente = "0002";
}

void BM_Executar(benchmark::State& state)
{
    db::Connection conn(korvane::test::TestConnectionSettings());
    std::size_t linhas = 0;
    for (auto _ : state) {
        TZuHorarioBusca b;
        b.Connection = &conn;
        Preparar(b);
        b.Executar();
        linhas = b.Horarios().size();
        b.Limpar();
    }
    state.counters["rows"] = static_cast<double>(linhas);
}

using bench::Direto;
using bench::Linhas;
using bench::Valor;

int Int(const std::string& s) { return s.empty() ? 0 : std::stoi(s); }

// The search's steps, statement by statement, with the values the search binds.
std::size_t BuscaDireta(Direto& d)
{
    const std::string dia = "2027-03-01", origem = "0002", destino = "0005";
    d.Run(kProcConsHorarios, {{"DataViagem", dia}, {"Origem", origem}, {"Destino", destino}, {"Embarque", origem},
                              {"Desembarque", destino}, {"IncluirParalisado", 1}, {"IncluirBloqueado", 1},
                              {"IncluirCancelado", 0}, {"IncluirConcluido", 1}, {"IncluirSemFreq", 0},
                              {"Linha", Valor()}, {"HoraSaida", Valor()}, {"Sentido", Valor()}});
    const Linhas rows = d.Run(kHorarios, {{"Linha_Tipo", "Rodoviário"}});
    std::size_t mantidas = 0;
    for (const auto& r : rows) {
        const int horario = Int(r[0]), viagem = Int(r[1]), conexao = Int(r[2]), mapa = Int(r[28]);
        if (viagem > 0) {
            d.Run(kProcConsCashback, {{"DataVenda", dia}, {"DataViagem", dia}, {"Linha_Codigo", r[11]},
                                      {"DataSaida", r[4]}, {"HoraSaida", r[5]}, {"Horario_Sentido", r[8]},
                                      {"Origem_Codigo", origem}, {"Destino_Codigo", destino},
                                      {"Embarque_Codigo", ""}, {"Desembarque_Codigo", ""},
                                      {"Agencia_Codigo", "0002"}, {"TipoVeiculo_Id", Int(r[18])}});
            d.Run(kCashback, {});
        }
        std::string restrita;
        const auto restricao = [&](int v, const std::string& o, const std::string& de, const std::string& e,
                                   const std::string& s, const char* tipo) {
            const Linhas x = d.Run(kRestricao, {{"Viagem_Id", v}, {"Origem_Codigo", o}, {"Destino_Codigo", de},
                                                {"Embarque_Codigo", e}, {"Desembarque_Codigo", s}, {"Poltrona", 0},
                                                {"Tipo", "Agência"}, {"TipoRestricao", tipo}});
            if (!x.empty())
                restrita += x[0][0];
        };
        if (viagem > 0) {
            if (conexao != 0) {
                for (const auto& t : d.Run(kTrechos, {{"Conexao_Id", conexao}}))
                    restricao(Int(t[0]), t[1], t[2], t[1], t[2], "Conexão");
                for (const auto& t : d.Run(kProcConexaoTrecho, {{"Conexao_Id", conexao}, {"Origem", origem},
                                                                {"Destino", destino}}))
                    restricao(Int(t[0]), t[1], t[2], t[1], t[2], "Conexão");
            } else {
                restricao(viagem, origem, destino, "", "", "Ambos");
            }
        }
        if (mapa != 0)
            d.Run(kPoltronas, {{"MapaPoltrona_Id", mapa}});
        if (viagem > 0)
            d.Run(kSituacoesParalisacao,
                  {{"Horario_Id", horario}, {"Viagem_Id", viagem}, {"DataRef", dia}, {"DataSaida", r[4]}});
        if (viagem != 0) {
            d.Run(kViagemCotas, {{"Viagem_Id", viagem}});
            d.Run(kViagemNumeros, {{"Viagem_Id", viagem}});
        } else {
            d.Run(kHorarioCotas, {{"Horario_Id", horario}});
            d.Run(kHorarioNumeros, {{"Horario_Id", horario}});
        }
        if (d.Run(kHorarioVia, {{"Horario_Id", horario}}).empty())
            d.Run(kLinhaVia, {{"Linha_Id", Int(r[10])}});
        if (restrita.empty() || conexao < 1)
            ++mantidas;
    }
    return mantidas;
}

void BM_Direto(benchmark::State& state)
{
    Direto d;
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = BuscaDireta(d);
    state.counters["rows"] = static_cast<double>(linhas);
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Executar)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ExecRaw(korvane::test::kRede);
    korvane::test::ExecRaw(kMovimento);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto direto = reporter.times.find("BM_Direto");
    auto busca = reporter.times.find("BM_Executar");
    if (direto != reporter.times.end() && busca != reporter.times.end() && direto->second.first > 0)
        std::printf("BM_Executar / BM_Direto: %.2f real time, %.2f CPU time of this process\n",
                    busca->second.first / direto->second.first, busca->second.second / direto->second.second);
    benchmark::Shutdown();
    return 0;
}
