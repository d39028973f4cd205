// The schedule search of a busy leg (about 40 rows: trips, schedules without a trip, connections,
// cash-back, restrictions, seat maps, special seats, vias) through TZuHorarioBusca.Executar, beside the
// statements one search issues (captured once by the bench-only trace) run directly through
// Connector/C prepared statements with the same values: at 1 and 16 sessions (a connection each), 3
// interleaved rounds, medians (bench/Comparacao.h): p50/p99 of a call, calls a second, and the
// statements a search and a row cost, from the database's counters. Every search is checked to give
// the rows of the captured one. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER,
// _PASSWORD); the test network replaces the tables it writes.
#include "bench/Comparacao.h"
#include "bench/ConectorDireto.h"
#include "bench/Contagem.h"
#include "bench/RastroSql.h"
#include "common/ZuHorario.h"
#include "common/ZuHorarioSql.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <mysql.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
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

// The statements one search issues, captured once with the values it binds, and the rows it gave.
std::vector<bench::Comando> gComandos;
std::size_t gLinhas = 0;

// One session of the search: a connection of its own, a fresh search each call.
std::function<bool()> AbrirBusca()
{
    auto conn = std::make_shared<db::Connection>(korvane::test::TestConnectionSettings());
    return [conn] {
        TZuHorarioBusca b;
        b.Connection = conn.get();
        Preparar(b);
        b.Executar();
        const bool ok = b.Horarios().size() == gLinhas;
        b.Limpar();
        return ok;
    };
}

// One session of the statements run directly, on a bare connection.
std::function<bool()> AbrirDireto()
{
    auto r = std::make_shared<bench::Repeticao>();
    auto comandos = std::make_shared<std::vector<bench::Comando>>(gComandos);
    return [r, comandos] {
        r->Executar(*comandos);
        return true;
    };
}

} // namespace

int main()
{
    korvane::test::ExecRaw(korvane::test::kRede);
    korvane::test::ExecRaw(kMovimento);
    {
        db::Connection conn(korvane::test::TestConnectionSettings());
        TZuHorarioBusca aquecer;
        aquecer.Connection = &conn;
        Preparar(aquecer);
        aquecer.Executar(); // statements prepared
        TZuHorarioBusca b;
        b.Connection = &conn;
        Preparar(b);
        bench::ContadorComandos contador;
        const bench::Comandos antes = contador.Ler();
        gComandos = bench::Capturar([&] { b.Executar(); });
        gLinhas = b.Horarios().size();
        bench::ImprimirComandos("TZuHorarioBusca.Executar", contador.Desde(antes), 1,
                                static_cast<long long>(gLinhas));
        std::printf("one search: %zu rows, %zu statements\n", gLinhas, gComandos.size());
    }
    bench::Comparacao c;
    c.viagens = static_cast<long long>(gLinhas); // statements a row of the answer
    const bool ok = bench::Comparar("Schedule search of a busy leg (TZuHorarioBusca.Executar): the captured statements "
                                    "directly, and the search in process",
                                    {{"statements", [](int) { return AbrirDireto(); }},
                                     {"search", [](int) { return AbrirBusca(); }}},
                                    c);
    return ok ? 0 : 1;
}
