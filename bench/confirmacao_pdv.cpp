// The point of sale's seat confirmation (TSMVendas.ConfirmarMarcacaoPoltronaPDV) served by
// korvane-servidor over REST: one BPe seat of a direct trip of the generated network
// (bench/GeradorRede.h, line 1's first trip of day 1, first to last stop), the request in the object
// form and the point of sale's full priced-seat packet, beside the statements one call issues,
// captured once in process by the bench-only statement trace and replayed directly through
// Connector/C with the same binds: at 1 and 16 sessions (one REST session or bare connection each),
// three rounds interleaved, medians, with the statements a call costs from the database's counters
// and the server's CPU time a call (bench/Rodadas.h). Every call takes two BPe numbers of one
// counter, as the service does. KORVANE_BENCH_SQL=1 lists the captured statements.
// --binary 'LABEL PATH' (bench/Binarios.h) runs another build's korvane-servidor too, as a side of its
// own.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the
// tables it writes.
#include "bench/Binarios.h"
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Horario.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSessoes = 16;

std::vector<bench::Comando> gComandos;
std::shared_ptr<THorarioConfirmarFastPrecificacao> gPedido;
std::string gCorpo;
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

// A REST client of a server: every answer must be a confirmation.
bench::Lado LadoRest(const std::string& nome, const e2e::Servidor& servidor)
{
    const int porta = servidor.HttpPort;
    return {nome, [porta](int) {
                auto http = std::make_shared<carga::SessaoHttp>(porta, "web", "Senha");
                return std::function<void()>([http] {
                    const auto& r = http->Get(kAlvo, gCorpo);
                    if (r.result_int() != 200 || r.body().find("\"error\"") != std::string::npos)
                        throw std::runtime_error("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 300));
                });
            },
            servidor.Process->Pid()};
}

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
    // KORVANE_BENCH_SQL=1 lists them, as prepared.
    if (const char* listar = std::getenv("KORVANE_BENCH_SQL"); listar && *listar == '1')
        for (const bench::Comando& c : gComandos) std::printf("  %s\n", c.sql.c_str());
    // The call alone, in process (no transport, no JSON text): this program's CPU time a call, which
    // the MariaDB client's share of the round trips is part of.
    const char* vezes = std::getenv("KORVANE_BENCH_VEZES");
    const int kVezes = vezes && std::atoi(vezes) > 0 ? std::atoi(vezes) : 200;
    const double antes = carga::CpuDesteProcesso();
    for (int i = 0; i < kVezes; ++i) chamar();
    std::printf("in process: %.1f us CPU a call (%d calls)\n", (carga::CpuDesteProcesso() - antes) * 1e6 / kVezes, kVezes);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> opcoes;
    const std::vector<bench::Binario> binarios = bench::LerBinarios(argc, argv, &opcoes);
    if (!opcoes.empty()) {
        std::fprintf(stderr, "usage: bench_confirmacao_pdv [--binary 'LABEL PATH']...\n");
        return 2;
    }
    const rtl::TDateTime hoje = bench::PrepararBusca();
    bench::GerarViagemVinteParadas();
    korvane::test::ExecRaw(kDados);
    const auto pedido = gPedido = Pedido(rtl::IncDay(hoje, 1));
    Capturar(pedido);
    boost::json::array parametros{korvane::test::PedidoJson(pedido), korvane::test::PacoteJson(korvane::test::PacotePassagem())};
    gCorpo = boost::json::serialize(boost::json::object{{"_parameters", parametros}});
    auto servidores = bench::IniciarServidores("server", binarios);
    std::vector<bench::Lado> lados;
    lados.push_back(bench::LadoDireto(gComandos));
    for (const auto& s : servidores) lados.push_back(LadoRest(s.rotulo + " over REST", *s.servidor));
    bench::Rodadas rodadas(std::move(lados));
    rodadas.Executar();
    rodadas.Imprimir();
    servidores.clear();
    return 0;
}
