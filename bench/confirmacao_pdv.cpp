// The point of sale's seat confirmation (TSMVendas.ConfirmarMarcacaoPoltronaPDV) served by
// korvane-servidor over REST: one BPe seat of a direct trip of the generated network
// (bench/GeradorRede.h, line 1's first trip of day 1, first to last stop), the request in the object
// form and the point of sale's full priced-seat packet, beside the statements one call issues,
// captured once in process by the bench-only statement trace and replayed directly through
// Connector/C with the same binds; one call at a time, and 16 sessions at once (one REST session or
// bare connection each). Every call takes two BPe numbers of one counter, as the service does.
// Targets: at most 1.5 times the statements; at least 70 % of their throughput at 16 sessions.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the
// tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/RatioReporter.h"
#include "common/uTipo/Horario.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSessoes = 16;

std::vector<bench::Comando> gComandos;
std::shared_ptr<THorarioConfirmarFastPrecificacao> gPedido;
std::string gCorpo;
e2e::Servidor* gServidor = nullptr;
const std::string kAlvo = "/datasnap/rest/TSMVendas/%22ConfirmarMarcacaoPoltronaPDV%22/";

// Beside the network: its stops in São Paulo state, company 00001 issuing its own BPe with a
// numbering at the selling agency B000, the confirmation's settings and the selling user 7.
const char* const kDados = R"SQL(
INSERT IGNORE INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180);
INSERT IGNORE INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1);
UPDATE Seccionamento SET Localidade_Id = 1;
DELETE FROM BPeEmpresaEmitente; DELETE FROM BPeNumeracao;
INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo) VALUES (1, NULL, 1, 1);
INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00001', 'B000', 'BPEB000SP', '1', 0);
DELETE FROM Parametro WHERE Nome IN ('MotivoViagemObrigatorio', 'IdosoParcialConexaoEstadual', 'OutrosTributos',
  'QtdMaxPasseLivreNormal');
INSERT INTO Parametro (Nome, Valor) VALUES ('MotivoViagemObrigatorio', 'N'), ('IdosoParcialConexaoEstadual', 'N'),
  ('OutrosTributos', '3,65'), ('QtdMaxPasseLivreNormal', '2');
UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitaPrecificacaoConexao';
)SQL";

// Seat 20 of the 20-stop trip, B000 to B019, sold as a BPe of company 00001 by user 7 at B000.
std::shared_ptr<THorarioConfirmarFastPrecificacao> Pedido(rtl::TDateTime dia)
{
    auto p = korvane::test::PedidoConfirmacao<THorarioConfirmarFastPrecificacao>();
    const rtl::TDateTime saida(dia.Value + rtl::EncodeTime(5, 0, 0, 0).Value);
    p->Agencia_Codigo = "B000";
    p->DataVenda = rtl::Now();
    p->DataViagem = saida;
    p->Origem_Codigo = p->Embarque_Codigo = "B000";
    p->Destino_Codigo = p->Desembarque_Codigo = "B019";
    p->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "BPE";
    p->PoltronaSelecionada = 20;
    p->QuantidadePoltronaMarcadaNova = 1;
    p->TipoConfirmacao = tpVenda;
    auto& h = *p->DadosHorario;
    h.DataHoraInicial = h.DataHoraViagem = h.DataHoraSaida = saida;
    h.Linha_Id = 1;
    h.Linha_Codigo = "B001";
    h.Linha_Descricao = "Linha 1";
    h.Empresa_Codigo = "00001";
    h.Sentido = "Ida";
    h.Horario_Id = 100;
    h.Viagem_Id = bench::kViagemVinteParadas;
    h.Categoria = "06";
    p->Sessao->Usuario_Id = 7;
    p->Sessao->Seccionamento_Id = 1000;
    p->Sessao->Seccionamento_Codigo = "B000";
    return p;
}

void BM_Rest(benchmark::State& state)
{
    carga::SessaoHttp http(gServidor->HttpPort, "web", "Senha");
    for (auto _ : state) {
        const auto& r = http.Get(kAlvo, gCorpo);
        if (r.result_int() != 200 || r.body().find("\"error\"") != std::string::npos) {
            state.SkipWithError(("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 300)).c_str());
            break;
        }
    }
    http.Fechar();
    state.SetItemsProcessed(state.iterations());
}

void BM_Direto(benchmark::State& state)
{
    std::vector<bench::Comando> comandos = gComandos;
    bench::Repeticao r;
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = r.Executar(comandos);
    state.counters["statements"] = static_cast<double>(comandos.size());
    state.counters["rows"] = static_cast<double>(linhas);
    state.SetItemsProcessed(state.iterations());
}

// The same call in process on a session of its own, without the transport: where the time goes.
void BM_Processo(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao("bench-confirmacao-processo");
    TSMVendas vendas;
    const boost::json::value json = korvane::test::PedidoJson(gPedido);
    const rtl::Variant vazio = korvane::test::PacotePassagem();
    for (auto _ : state) {
        boost::json::value pedido = json;
        rtl::Variant pacote = vazio;
        rpc::Out<std::string> msg;
        if (!vendas.ConfirmarMarcacaoPoltronaPDV(pedido, pacote, msg)) {
            state.SkipWithError("not confirmed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Processo)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rest)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_Rest)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime()->Threads(kSessoes);

// The call once in process with the trace on (after a call that opens the connections and reads the
// settings); the answer must hold the one priced BPe row.
void Capturar(const std::shared_ptr<THorarioConfirmarFastPrecificacao>& pedido)
{
    korvane::test::SessaoDeTeste sessao("bench-confirmacao-captura");
    TSMVendas vendas;
    auto chamar = [&] {
        boost::json::value json = korvane::test::PedidoJson(pedido);
        rtl::Variant pacote = korvane::test::PacotePassagem();
        rpc::Out<std::string> msg;
        if (!vendas.ConfirmarMarcacaoPoltronaPDV(json, pacote, msg)) throw std::runtime_error("not confirmed");
        return pacote;
    };
    chamar();
    rtl::Variant pacote;
    bench::Capturar(gComandos, [&] { pacote = chamar(); });
    korvane::test::PacoteAberto linha(pacote);
    if (linha.Linhas() != 1 || linha["Bilhete_Modelo"].AsString() != "BPEB000SP")
        throw std::runtime_error("expected one BPe row");
    std::printf("one BPe seat: fare %s, %zu statements\n", linha["TarifaTela"].AsString().c_str(), gComandos.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const rtl::TDateTime hoje = bench::PrepararBusca();
    bench::GerarViagemVinteParadas();
    korvane::test::ExecRaw(kDados);
    const auto pedido = gPedido = Pedido(rtl::IncDay(hoje, 1));
    Capturar(pedido);
    boost::json::array parametros{korvane::test::PedidoJson(pedido), korvane::test::PacoteJson(korvane::test::PacotePassagem())};
    gCorpo = boost::json::serialize(boost::json::object{{"_parameters", parametros}});
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto tempo = [&](const std::string& nome) { return reporter.Tempo(nome); };
    const std::string juntos = "/threads:" + std::to_string(kSessoes);
    std::printf("one call: REST %.1f us, in process %.1f us, statements %.1f us\n", tempo("BM_Rest"),
                tempo("BM_Processo"), tempo("BM_Direto"));
    std::printf("%d sessions: REST %.1f us, statements %.1f us per call and thread\n", kSessoes, tempo("BM_Rest" + juntos),
                tempo("BM_Direto" + juntos));
    ImprimirRazoes(reporter, "BM_Direto", "BM_Rest", kSessoes, 1.5, 70);
    delete gServidor;
    benchmark::Shutdown();
    return 0;
}
