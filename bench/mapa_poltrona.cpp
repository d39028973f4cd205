// The seat map of a trip as the point of sale loads it (TSMHorarios.CarregarMapaPoltronaOperacaoSimultanea
// over REST on korvane-servidor), beside the statements one call issues, captured once in process by
// the data-access layer's trace and replayed directly through Connector/C prepared statements with the
// same binds, in one run: one session at a time, and 16 sessions at once.
//
// The trip is generated here (ids 63000..63999): 46 seats on two floors, 8 stops, 35 markings of
// every kind (sales, reservations, free and partial passes, students) over varied legs, special seats
// of three kinds and a 10-seat discount list. Needs the test database (KORVANE_TEST_DB_HOST, _PORT,
// _USER, _PASSWORD).
#include "bench/Carga.h"
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSessoes = 16;

const char* const kFim = R"SQL(
DELETE FROM Pessoa WHERE Id = 63000; DELETE FROM PessoaEmpresa WHERE Id = 63000;
DELETE FROM Seccionamento WHERE Id BETWEEN 63000 AND 63999; DELETE FROM Linha WHERE Id = 63000;
DELETE FROM ItinerarioLinhaRota WHERE Id = 63000; DELETE FROM ComplementoRota WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM LinhaKmTempo WHERE Id BETWEEN 63000 AND 63999; DELETE FROM TipoVeiculo WHERE Id = 63000;
DELETE FROM MapaPoltrona WHERE Id = 63000; DELETE FROM MapaPoltronaItem WHERE MapaPoltrona_Id = 63000;
DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id = 63000; DELETE FROM MapaPoltronaEspaco WHERE MapaPoltrona_Id = 63000;
DELETE FROM Vigencia WHERE Id = 63000; DELETE FROM Horario WHERE Id = 63000;
DELETE FROM HorarioItem WHERE Id BETWEEN 63000 AND 63999; DELETE FROM HorarioItemDetalhe WHERE HorarioItem_Id BETWEEN 63000 AND 63999;
DELETE FROM Viagem WHERE Id = 63000; DELETE FROM ViagemItem WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM Veiculo WHERE Id = 63000; DELETE FROM ViagemVeiculo WHERE Id = 63000;
DELETE FROM ViagemPoltronaEspecial WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM ViagemPoltronaEspecialNumero WHERE ViagemPoltronaEspecial_Id BETWEEN 63000 AND 63999;
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 63000 AND 63999;
)SQL";

// Stops M001..M008 every 50 km; the trip tomorrow at 07:00; markings on seats 1..35 by seat modulo 7:
// sold, reservation, free youth, free senior, senior with a fare, free disabled, student; legs by seat
// modulo 4 (whole route, M001-M004, M004-M008, M002-M007).
const char* const kDados = R"SQL(
INSERT INTO Pessoa (Id, NomeUsual) VALUES (63000, 'Viação de carga');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (63000, '63000', 63000);
INSERT INTO Seccionamento (Id, Codigo, Nome) SELECT 63000 + s.seq, CONCAT('M', LPAD(s.seq, 3, '0')),
  CONCAT('Rodoviária de carga ', s.seq) FROM seq_1_to_8 s;
INSERT INTO Linha (Id, Codigo, Descricao, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id)
  VALUES (63000, 'M630', 'Linha de carga', 63000, 63001, 63008);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (63000, 63000);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) SELECT 63000 + s.seq, 63000 + s.seq FROM seq_1_to_8 s;
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso)
  SELECT 63000 + s.seq, 63000, 63000 + s.seq, 'Ida', 50 * (s.seq - 1), 40 * (s.seq - 1) FROM seq_1_to_8 s;
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (63000, 'Double Deck de carga', '06');
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (63000, 'Carga 46');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT 63000, n.seq, IF(n.seq <= 12, (n.seq - 1) DIV 3 + 1, (n.seq - 13) DIV 4 + 1),
         IF(n.seq <= 12, (n.seq - 1) MOD 3 + 1, (n.seq - 13) MOD 4 + 1), IF(n.seq <= 12, 1, 2) FROM seq_1_to_46 n;
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (63000, 63000, 1);
INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) SELECT 63000, s.seq, 'Espaço panorâmico' FROM seq_13_to_16 s;
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (63000, '2020-01-01', NULL);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, TipoVeiculo_Id, MapaPoltrona_Id, VendaMultiplasTarifas)
  VALUES (63000, 63000, '07:00', 'Ida', 63000, 63000, 0);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT 63000 + s.seq, 63000, 63000 + s.seq, 40 * (s.seq - 1) FROM seq_1_to_8 s;
INSERT INTO HorarioItemDetalhe (HorarioItem_Id, Vigencia_Id) SELECT 63000 + s.seq, 63000 FROM seq_1_to_8 s;
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)
  VALUES (63000, 63000, CURRENT_DATE + INTERVAL 1 DAY, '07:00', 63000, 63000, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 63000 + s.seq, 63000, 63000 + s.seq, 40 * (s.seq - 1), 1 FROM seq_1_to_8 s;
INSERT INTO Veiculo (Id, Codigo, Placa, AnoChassi, TipoVeiculo_Id) VALUES (63000, 'VC630', 'CRG6300', '2024', 63000);
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (63000, 63001, 63000);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES
  (63001, 63000, 'Idoso', 2), (63002, 63000, 'Jovem', 2), (63003, 63000, 'Espaço mulher', 4);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona, Plataforma) VALUES
  (63001, 3, 'Ambos'), (63001, 4, 'Ambos'), (63002, 5, 'Agência'), (63002, 6, 'Ambos'),
  (63003, 13, 'Ambos'), (63003, 14, 'Ambos'), (63003, 15, 'Ambos'), (63003, 16, 'Ambos');
INSERT IGNORE INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (4, '04', 'Reserva'),
  (6, '06', 'Passe'), (10, '10', 'Jovem'), (11, '11', 'Idoso'), (18, '18', 'Estudante parcial');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, Tarifa, NomePass,
  NumDoc, OrgExp)
SELECT 63000 + s.seq, '63000', '63000', IF(s.seq MOD 7 = 1, '   RESERVA', '       BPE'), '    1',
       LPAD(63000 + s.seq, 10, '0'), CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, 'M630', 'M630', '1',
       '07:00', '07:00', LPAD(s.seq, 2, '0'),
       ELT(s.seq MOD 4 + 1, 'M001', 'M001', 'M004', 'M002'), ELT(s.seq MOD 4 + 1, 'M008', 'M004', 'M008', 'M007'),
       ELT(s.seq MOD 4 + 1, 'M001', 'M001', 'M004', 'M002'), ELT(s.seq MOD 4 + 1, 'M008', 'M004', 'M008', 'M007'),
       ELT(s.seq MOD 3 + 1, 'M001', 'M002', 'M004'), 'M001',
       ELT(s.seq MOD 7 + 1, '01', '04', '10', '11', '11', '06', '18'), 'N', '1',
       ELT(s.seq MOD 7 + 1, 120, 120, 0, 0, 60, 0, 60), CONCAT('PASSAGEIRO DE CARGA ', s.seq), LPAD(s.seq * 7919, 9, '0'),
       'SSP'
  FROM seq_1_to_35 s;
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";

const char* const kDesconto = "36=5%;37=10%;38=5%;39=10%;40=15%;41=5%;42=10%;43=5%;44=10%;45=15%";

std::string Amanha() { return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1)); }

std::string Alvo()
{
    return "/datasnap/rest/TSMHorarios/CarregarMapaPoltronaOperacaoSimultanea/null/null/null/null/null/0/63000/" +
           Amanha() + "/" + Amanha() + "/M001/M008/M001/true/0/0/" + e2e::Encode(kDesconto);
}

e2e::Servidor* servidor = nullptr;
std::vector<bench::Comando> gComandos;
std::size_t gBytes = 0;

void BM_Rest(benchmark::State& state)
{
    carga::SessaoHttp http(servidor->HttpPort, "web", "Senha");
    const std::string alvo = Alvo();
    for (auto _ : state) {
        const auto& r = http.Get(alvo);
        // A whole answer: the five packets, the map id and the multiplier.
        if (r.result_int() != 200 || r.body().size() + 4096 < gBytes)
            throw std::runtime_error("unexpected answer: " + r.body().substr(0, 300));
    }
    http.Fechar();
    state.SetItemsProcessed(state.iterations());
}

void BM_Direto(benchmark::State& state)
{
    bench::Repeticao r;
    std::vector<bench::Comando> comandos = gComandos;
    std::size_t linhas = 0;
    for (auto _ : state) linhas = r.Executar(comandos);
    state.counters["statements"] = static_cast<double>(comandos.size());
    state.counters["rows"] = static_cast<double>(linhas);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rest)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_Rest)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(kSessoes);

// One call in process with the trace on: the statements, and the size of the REST answer.
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-mapa-captura");
    TSMHorarios horarios;
    auto chamar = [&] {
        rtl::Variant p1, p2, marcacao, situacao, espaco;
        std::int32_t mapa = 0;
        rpc::Out<std::int32_t> multiplicador;
        const rtl::TDateTime amanha = rtl::IncDay(rtl::Date(), 1);
        horarios.CarregarMapaPoltronaOperacaoSimultanea(p1, p2, marcacao, situacao, espaco, 0, 63000, amanha, amanha,
                                                        "M001", "M008", "M001", true, 0, mapa, kDesconto,
                                                        multiplicador);
        if (mapa != 63000) throw std::runtime_error("the generated trip did not load");
    };
    chamar(); // connections open
    gComandos = bench::Capturar(chamar);
    if (std::getenv("MAPA_SQL"))
        for (const auto& c : gComandos) std::fprintf(stderr, "  %s\n", c.sql.substr(0, 110).c_str());
    carga::SessaoHttp http(servidor->HttpPort, "web", "Senha");
    const auto& r = http.Get(Alvo());
    if (r.result_int() != 200) throw std::runtime_error("REST: " + r.body().substr(0, 300));
    gBytes = r.body().size();
    http.Fechar();
    std::printf("one call: %zu statements, REST answer %zu bytes\n", gComandos.size(), gBytes);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    e2e::ResetTables(); // the REST user "web" / "Senha"
    korvane::test::ExecRaw(kFim);
    korvane::test::ExecRaw(kDados);
    servidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    Capturar();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tempo = [&](const std::string& nome) {
        auto it = reporter.times.find(nome);
        return it == reporter.times.end() ? 0.0 : it->second.first;
    };
    const double direto = tempo("BM_Direto"), rest = tempo("BM_Rest");
    if (direto > 0 && rest > 0)
        std::printf("1 session: REST %.0f us / statements %.0f us = %.2f (at most 1.5)\n", rest, direto, rest / direto);
    // With threads, each time is the wall time per iteration of one thread: throughput is its inverse.
    const std::string juntos = "/threads:" + std::to_string(kSessoes);
    const double diretoJuntos = tempo("BM_Direto" + juntos), restJuntos = tempo("BM_Rest" + juntos);
    if (diretoJuntos > 0 && restJuntos > 0)
        std::printf("%d sessions: REST %.0f us, statements %.0f us per call and thread; throughput REST / statements = "
                    "%.0f%% (at least 70%%)\n",
                    kSessoes, restJuntos, diretoJuntos, 100.0 * diretoJuntos / restJuntos);
    delete servidor;
    korvane::test::ExecRaw(kFim);
    benchmark::Shutdown();
    return 0;
}
