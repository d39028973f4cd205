// The passenger list of a trip at an agency (TSMAgencia::ConsultaEmbarqueAgencia: permission check,
// closed-boarding refusal check, release of lapsed locks, then the list) beside the same statements
// run directly through Connector/C prepared statements with the same values, in one run: one call at
// a time, and 16 agencies at once (one session or bare connection per agency, each on a trip of its
// own). Each trip has 46 seats and 44 tickets at its agency, half of them boarded, and an open
// boarding with a lock history. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER,
// _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "common/uTipo/Embarque.h"
#include "host/uPermissao.h"
#include "modules/agencia/AgenciaSql.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kAgencias = 16;

// Agencies B001..B016 (Id 901..916) and the alighting agency B000 (900); line B900 with one schedule
// and trip per agency (Horario and Viagem 901..916, 06:00 + k minutes today); 44 tickets per trip at
// its agency (MSGPA50 Id 90000 + 100 k + seat), even seats boarded in boarding 900 + k. kFim removes
// them, before and after the run.
const char* const kFim = R"SQL(
DELETE FROM Seccionamento WHERE Id BETWEEN 900 AND 916; DELETE FROM Linha WHERE Id = 900;
DELETE FROM Horario WHERE Id BETWEEN 901 AND 916; DELETE FROM Viagem WHERE Id BETWEEN 901 AND 916;
DELETE FROM Embarque WHERE Id BETWEEN 901 AND 916; DELETE FROM EmbarqueSituacao WHERE Embarque_Id BETWEEN 901 AND 916;
DELETE FROM EmbarqueItem WHERE Embarque_Id BETWEEN 901 AND 916; DELETE FROM Usuarios WHERE IdUser IN (991, 992);
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 90000 AND 92000;
)SQL";

const char* const kDados = R"SQL(
INSERT IGNORE INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180);
INSERT IGNORE INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1);
INSERT IGNORE INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06');
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id)
  SELECT 900 + s.seq, CONCAT('B', LPAD(s.seq, 3, '0')), CONCAT('Agência de carga ', s.seq), 1 FROM seq_0_to_16 s;
INSERT INTO Linha (Id, Codigo, Descricao, Pessoa_Id) VALUES (900, 'B900', 'Linha de carga', 1);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, TipoVeiculo_Id)
  SELECT 900 + s.seq, 900, SEC_TO_TIME(21600 + 60 * s.seq), 'Ida', 1 FROM seq_1_to_16 s;
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, TipoVeiculo_Id, Confirmado)
  SELECT 900 + s.seq, 900 + s.seq, CURRENT_DATE, SEC_TO_TIME(21600 + 60 * s.seq), 1, 1 FROM seq_1_to_16 s;
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo) VALUES (991, 'perfil.carga', 'Perfil de carga', NULL, 'P'),
  (992, 'agente.carga', 'Agente de carga', 991, 'U');
INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, Tipo, DataHoraAbertura)
  SELECT 900 + s.seq, 900 + s.seq, 900 + s.seq, 992, 'Agência', NOW() FROM seq_1_to_16 s;
INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao, DataHoraRegistro)
  SELECT 900 + s.seq, 992, 'Bloqueado', NOW() - INTERVAL 3 HOUR FROM seq_1_to_16 s;
INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao, DataHoraRegistro)
  SELECT 900 + s.seq, 992, 'Pendente', NOW() - INTERVAL 2 HOUR FROM seq_1_to_16 s;
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Sentido, Saida, HorInic, Viagem,
  HorPart, Poltrona, CodEmb, Desemb, SitBilh, TipoBilh, NomePass, NumDoc)
  SELECT 90000 + 100 * a.seq + p.seq, '00001', '00001', '       BPE', '    1', LPAD(90000 + 100 * a.seq + p.seq, 10, '0'),
         'B900', 'B900', '1', CURRENT_DATE, SEC_TO_TIME(21600 + 60 * a.seq), CURRENT_DATE,
         SEC_TO_TIME(21600 + 60 * a.seq), LPAD(p.seq, 2, '0'), CONCAT('B', LPAD(a.seq, 3, '0')), 'B000', 'N', '01',
         CONCAT('Passageiro ', p.seq), CONCAT('RG', p.seq)
    FROM seq_1_to_16 a JOIN seq_1_to_44 p;
INSERT INTO EmbarqueItem (Embarque_Id, Usuario_Id, MSGPA50_Id)
  SELECT 900 + a.seq, 992, 90000 + 100 * a.seq + p.seq FROM seq_1_to_16 a JOIN seq_1_to_44 p WHERE p.seq MOD 2 = 0;
)SQL";


std::string Codigo(int agencia)
{
    char s[8];
    std::snprintf(s, sizeof s, "B%03d", agencia);
    return s;
}

std::string Hora(int agencia)
{
    char s[8];
    std::snprintf(s, sizeof s, "06:%02d", agencia);
    return s;
}

// The agency of a benchmark thread: 1 alone, 1..16 at once.
int AgenciaDaThread(const benchmark::State& state) { return state.thread_index() % kAgencias + 1; }

void BM_Consulta(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao("carga" + std::to_string(state.thread_index()));
    TSMAgencia agencia;
    const int a = AgenciaDaThread(state);
    auto dados = std::make_shared<TConsultaEmbarqueAgencia>();
    dados->Embarque_Codigo = Codigo(a);
    dados->Linha_Codigo = "B900";
    dados->Horario_Sentido = "Ida";
    dados->Viagem_DataSaida = rtl::Date();
    dados->Viagem_HoraSaida = Hora(a);
    dados->Viagem_DataViagem = rtl::Date();
    dados->Usuario_Id = 992;
    std::size_t bytes = 0;
    for (auto _ : bench::Chamadas(state, "BM_Consulta")) {
        rtl::Variant pacote = agencia.ConsultaEmbarqueAgencia(dados);
        bytes = pacote.AsBytes().size();
    }
    state.counters["packet_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations());
}

void BM_Direto(benchmark::State& state)
{
    bench::Direto d;
    const int a = AgenciaDaThread(state);
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    const std::map<std::string, bench::Valor> viagem{
        {"Embarque_Codigo", Codigo(a)}, {"Linha_Codigo", "B900"}, {"Horario_Sentido", "Ida"}, {"Sentido", "1"},
        {"Viagem", hoje},           {"Saida", hoje},          {"HorInic", Hora(a)}};
    std::size_t linhas = 0;
    for (auto _ : bench::Chamadas(state, "BM_Direto")) {
        const bench::Linhas perfil = d.Run(host::kSqlPerfil, {{"IdUser", 992}});
        const int p = std::stoi(perfil.at(0).at(0));
        if (!d.Run(host::kSqlPermissao, {{"User_Id", 992}, {"Perfil_Id", p}, {"Permissao", "actConcluirEmbarqueConfigurado"}}).empty())
            throw std::runtime_error("the load user must not hold the permission");
        if (!d.Run(agencia::kSqlEmbarqueFechado, viagem).empty()) throw std::runtime_error("closed boarding");
        d.Run(agencia::kSqlAjustarBloqueados, {});
        linhas = d.Run(agencia::kSqlListaEmbarque.c_str(), viagem).size();
    }
    if (linhas != 44) throw std::runtime_error("the list should hold 44 tickets");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Consulta)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(kAgencias);
BENCHMARK(BM_Consulta)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(kAgencias);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kFim);
    korvane::test::ExecRaw(kDados);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ImprimirRazoes(reporter, "BM_Direto", "BM_Consulta", kAgencias, 1.5, 70);
    ImprimirTempos(reporter, {"BM_Direto", "BM_Consulta"}, kAgencias);
    korvane::test::ExecRaw(kFim);
    benchmark::Shutdown();
    return 0;
}
