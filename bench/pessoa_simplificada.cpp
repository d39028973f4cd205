// The simplified registration (TSMPessoa.InserirAtualizarPessoaSimplificadaV2) over REST against a
// running korvane-servidor, beside the same statements run directly through Connector/C prepared
// statements with the same values, in one run, 16 sessions at once (one REST session or one bare
// connection per thread, each on a customer of its own):
//   - Novo: a new customer (a CPF nobody has): look-up by CPF, person and natural person, situation,
//     score header with nine items, privacy-log row;
//   - Alteracao: a correction of one field (the phone, alternating between two numbers): stored
//     values, person and natural person updated, score header with one item, privacy-log row.
// Each registration is one transaction (the score part nested in it). Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/Carga.h"
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "modules/pessoa/CadastroClienteSql.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace bj = boost::json;
using namespace pessoa;

// Stands in three places that must agree: the Threads() of the four benchmarks, the seq_1_to_16
// rows of kDados, and the "/threads:16" key that main looks for.
constexpr int kSessoes = 16;
// The base 56100 is written out again in kDados and in the two correction benchmarks, so a change
// here must be made there too.
constexpr int kPrimeiroCliente = 56101; // customers 56101..56116, one per thread
// %22 is an encoded double quote, so the method name reaches the server in quotes.
const std::string kAlvo = "/datasnap/rest/TSMPessoa/%22InserirAtualizarPessoaSimplificadaV2%22/";

// The customers of the corrections, and what the new registrations leave, are removed before and
// after the run; new customers are named "Carga ...".
const char* const kFim = R"SQL(
DELETE FROM PessoaFisica WHERE Pessoa_Id IN (SELECT Id FROM Pessoa WHERE Nome LIKE 'Carga %');
DELETE FROM PessoaSituacao WHERE Pessoa_Id IN (SELECT Id FROM Pessoa WHERE Nome LIKE 'Carga %');
DELETE FROM LogSistemaLGPD WHERE Pessoa_Id IN (SELECT Id FROM Pessoa WHERE Nome LIKE 'Carga %');
DELETE FROM CadastroClientePontuacaoItem WHERE CadastroClientePontuacao_Id IN
  (SELECT Id FROM CadastroClientePontuacao WHERE Cliente_Id IN (SELECT Id FROM Pessoa WHERE Nome LIKE 'Carga %'));
DELETE FROM CadastroClientePontuacao WHERE Cliente_Id IN (SELECT Id FROM Pessoa WHERE Nome LIKE 'Carga %');
DELETE FROM Pessoa WHERE Nome LIKE 'Carga %';
)SQL";

// The explicit ids run from 56101 to 56116 and would collide with rows left by a broken run, hence
// kFim before it. The correction benchmarks send these same values back, so that the phone is the
// one field that differs; a change to a name, CPF, RG or date here has to be repeated there.
const char* const kDados = R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo, eCliente)
  SELECT 56100 + s.seq, CONCAT('Carga Cliente ', s.seq), CONCAT('Carga Cliente ', s.seq), '(11) 3000-0000',
         '(11) 99000-0000', CONCAT('carga', s.seq, '@example.com'), 'Fisica', 1 FROM seq_1_to_16 s;
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo)
  SELECT 56100 + s.seq, CONCAT('561.000.', LPAD(s.seq, 3, '0'), '-00'), CONCAT('RG', s.seq), '1985-06-15', 'Feminino'
    FROM seq_1_to_16 s;
)SQL";

// The look-up by CPF that the registration makes first.
const char* const kSqlPessoaPorCpf =
    "SELECT Pessoa.Id FROM Pessoa JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " WHERE PessoaFisica.CPF = :Doc LIMIT 1";
const char* const kInicio = "START TRANSACTION";
const char* const kFimTransacao = "COMMIT";
// The name has to be the same in kRelease, or the release fails for want of such a savepoint.
const char* const kSavepoint = "SAVEPOINT korvane_sp1";
const char* const kRelease = "RELEASE SAVEPOINT korvane_sp1";

// Set in main before the benchmarks start and deleted after they end; the threads in between just
// read its port.
e2e::Servidor* servidor = nullptr;
// Shared by both new-customer benchmarks and all their threads, and not reset between them. The
// library may call a benchmark function several times to find its iteration count, so a counter
// local to the function would produce the same CPF again.
std::atomic<long long> sequencia{0};

// Formats an eleven-digit number built from n: 1 gives 70000000001 and then "700.000.000-01". The
// last two digits are simply part of the count, not computed check digits. The leading 7 keeps
// these apart from the seeded customers, whose CPFs begin with 561.
std::string Cpf(long long n)
{
    char d[32], s[32];
    std::snprintf(d, sizeof d, "%011lld", 70000000000LL + n);
    std::snprintf(s, sizeof s, "%.3s.%.3s.%.3s-%.2s", d, d + 3, d + 6, d + 9);
    return s;
}

// The phone of a correction: starting from the stored one, every call changes it.
const char* Telefone(long long i) { return i % 2 ? "(11) 3000-1111" : "(11) 3000-0000"; }
// Puts the even-numbered phone back. An earlier call of the benchmark with an odd number of
// iterations leaves "(11) 3000-1111" stored, and the next call, which begins with that very
// number, would then change nothing.
void TelefoneInicial(int id)
{
    korvane::test::ExecRaw("UPDATE Pessoa SET Telefone1 = '(11) 3000-0000' WHERE Id = " + std::to_string(id));
}

// Builds the form as a type, id and fields object. A new customer goes with id 0 and an empty
// tipoCadastro, a correction with the stored id and "Alteração". Boost.JSON makes an object of a
// braced list when each element is a pair that starts with a string, so an entry of another shape
// would turn the whole list into an array.
bj::value Formulario(int id, const std::string& nome, const std::string& cpf, const std::string& telefone,
                     const std::string& email, const std::string& rg, const char* tipoCadastro)
{
    return bj::value{{"type", "uTipo.TPessoaPassageiro"},
                     {"id", 1},
                     {"fields",
                      {{"Id", id},
                       {"Nome", nome},
                       {"Telefone", telefone},
                       {"Celular", "(11) 99000-0000"},
                       {"Email", email},
                       {"Tipo", "Fisica"},
                       {"CPF_CNPJ", cpf},
                       {"RG_IE", rg},
                       {"Genero", "Feminino"},
                       {"DataNascimento", static_cast<double>(rtl::EncodeDate(1985, 6, 15))},
                       {"Usuario_Id", 70},
                       {"Agencia_Id", 2},
                       {"TipoCadastro", tipoCadastro}}}};
}

// Object id 2, as the form in the same body has 1. The user 70 and section 2 are the values the
// direct benchmarks bind in their own statements.
const bj::value kSessao{{"type", "uTipo.TSessao"}, {"id", 2}, {"fields", {{"Usuario_Id", 70}, {"Seccionamento_Id", 2}}}};

// The parameters go by position: the form first, the session second.
std::string Corpo(const bj::value& formulario)
{
    return bj::serialize(bj::object{{"_parameters", bj::array{formulario, kSessao}}});
}

// Also looks into the body, because an answer with status 200 but without the returned form would
// otherwise be timed as a completed registration.
void Conferir(const boost::beast::http::response<boost::beast::http::string_body>& r)
{
    if (r.result_int() != 200 || r.body().find("\"TipoCadastro\"") == std::string::npos)
        throw std::runtime_error("unexpected answer: " + r.body().substr(0, 300));
}

// Thread 0 gets 56101 and thread 15 gets 56116. As no two threads share a customer, the
// corrections don't wait for each other's row locks.
int Cliente(const benchmark::State& state) { return kPrimeiroCliente + state.thread_index() % kSessoes; }

// The HTTP session is opened before the timed loop and kept for all the calls of the thread, as
// the direct benchmark keeps its connection.
void BM_RestNovo(benchmark::State& state)
{
    // The body is built once with markers; each call puts its own CPF and name in (the driver's own
    // work stays small beside the server's).
    const std::string modelo =
        Corpo(Formulario(0, "Carga Novo #NOME#", "#CPF#", "(11) 3000-0000", "novo@example.com", "RG", ""));
    const auto nomeEm = modelo.find("#NOME#");
    const auto cpfEm = modelo.find("#CPF#");
    // The body is put together in one forward pass, so the name marker has to come before the CPF
    // marker, as the order of the fields in Formulario gives it.
    if (nomeEm == std::string::npos || cpfEm == std::string::npos || cpfEm < nomeEm) throw std::logic_error("body template");
    carga::SessaoHttp http(servidor->HttpPort, "web", "Senha");
    std::string corpo;
    for (auto _ : bench::Chamadas(state, "BM_RestNovo")) {
        const long long n = ++sequencia;
        corpo.assign(modelo, 0, nomeEm);
        corpo += std::to_string(n);
        // Copies the text between the markers; 6 is the length of "#NOME#" and the 5 below that of
        // "#CPF#". With the markers at 100 and 180, it takes 74 characters from position 106. The
        // number and the CPF need no JSON escaping, so they can go in as they are.
        corpo.append(modelo, nomeEm + 6, cpfEm - nomeEm - 6);
        corpo += Cpf(n);
        corpo.append(modelo, cpfEm + 5, std::string::npos);
        Conferir(http.Get(kAlvo, corpo));
    }
    http.Fechar();
    state.SetItemsProcessed(state.iterations());
}

// Sends 21 statements for each customer, nine of them score items, with the values that
// BM_RestNovo puts in its form. A statement added to the registration must be added here too, or
// the two no longer do the same work.
void BM_DiretoNovo(benchmark::State& state)
{
    bench::Direto d;
    for (auto _ : bench::Chamadas(state, "BM_DiretoNovo")) {
        const long long n = ++sequencia;
        const std::string cpf = Cpf(n), nome = "Carga Novo " + std::to_string(n);
        d.Run(kInicio, {});
        // A row here would mean a CPF used twice, and the insert path would no longer be what is
        // measured.
        if (!d.Run(kSqlPessoaPorCpf, {{"Doc", cpf}}).empty()) throw std::runtime_error("CPF taken");
        d.Run(kSqlInserirPessoa, {{"Nome", nome}, {"Telefone", "(11) 3000-0000"}, {"Celular", "(11) 99000-0000"},
                                  {"Email", "novo@example.com"}, {"Tipo", "Fisica"}});
        // Read before the score header is inserted, since the same statement fetches that header's
        // id further down.
        const int id = std::stoi(d.Run(kSqlUltimoId, {}).at(0).at(0));
        // The form carries no profession or marital status, so both are bound as a default-built
        // Valor.
        d.Run(kSqlInserirFisica, {{"Pessoa_Id", id}, {"RG", "RG"}, {"CPF", cpf}, {"Sexo", "Feminino"},
                                  {"DataNascimento", "1985-06-15"}, {"Profissao_Id", bench::Valor()},
                                  {"EstadoCivil", bench::Valor()}});
        d.Run(kSqlInserirPessoaSituacao, {{"Usuario_Id", 70}, {"Pessoa_Id", id}, {"Situacao", "Normal"},
                                          {"DataSituacao", rtl::FormatDateTime("yyyy-mm-dd", rtl::Now())},
                                          {"HoraSituacao", rtl::FormatDateTime("hh:nn:ss", rtl::Now())},
                                          {"Obs", "Cadastro simplificado"}});
        // The score part runs inside the open transaction. Releasing the savepoint keeps its rows
        // but makes nothing permanent; that happens at the COMMIT.
        d.Run(kSavepoint, {});
        d.Run(kSqlInserirPontuacao, {{"Agente_Id", 70}, {"Agencia_Id", 2}, {"Cliente_Id", id}, {"Evento", "Cadastro"}});
        const int cabecalho = std::stoi(d.Run(kSqlUltimoId, {}).at(0).at(0));
        for (const char* campo : {"CPF", "Sexo", "DataNascimento", "Nome", "Telefone", "Celular", "Email", "Documento",
                                  "Localidade_id"})
            d.Run(kSqlInserirPontuacaoItem,
                  {{"CadastroClientePontuacao_Id", cabecalho}, {"Campo", campo}, {"Acao", "Inserir"}, {"Preenchido", 1}});
        d.Run(kRelease, {});
        d.Run(kSqlInserirLogLGPD, {{"Pessoa_Id", id}, {"Usuario_Id", 70}, {"Seccionamento_Id", 2}, {"Sistema", "ZGV XE"},
                                   {"Operacao", "LGPD - Novo cadastro"}, {"Texto", "Novo cadastro em nome de: " + nome + "\r\n"}});
        d.Run(kFimTransacao, {});
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RestAlteracao(benchmark::State& state)
{
    // k is the seed's sequence number, 1 to 16, from which name, e-mail, CPF and RG are rebuilt:
    // customer 56107 gives k = 7 and "561.000.007-00".
    const int id = Cliente(state), k = id - 56100;
    const std::string nome = "Carga Cliente " + std::to_string(k), email = "carga" + std::to_string(k) + "@example.com";
    char cpf[32];
    std::snprintf(cpf, sizeof cpf, "561.000.%03d-00", k);
    TelefoneInicial(id);
    carga::SessaoHttp http(servidor->HttpPort, "web", "Senha");
    long long i = 0;
    // Both bodies are serialized before the timing starts; index 0 holds the stored phone, index 1
    // the other one.
    const std::string corpos[2] = {
        Corpo(Formulario(id, nome, cpf, Telefone(0), email, "RG" + std::to_string(k), "Alteração")),
        Corpo(Formulario(id, nome, cpf, Telefone(1), email, "RG" + std::to_string(k), "Alteração"))};
    // i is raised before use, so the first call sends body 1, which differs from the phone just
    // reset, and the calls then alternate.
    for (auto _ : bench::Chamadas(state, "BM_RestAlteracao")) Conferir(http.Get(kAlvo, corpos[++i % 2]));
    http.Fechar();
    state.SetItemsProcessed(state.iterations());
}

// Eleven statements for each correction. The stored row is read first, because the log text needs
// the old phone as well as the new one.
void BM_DiretoAlteracao(benchmark::State& state)
{
    const int id = Cliente(state), k = id - 56100;
    const std::string nome = "Carga Cliente " + std::to_string(k), rg = "RG" + std::to_string(k);
    char cpf[32];
    std::snprintf(cpf, sizeof cpf, "561.000.%03d-00", k);
    TelefoneInicial(id);
    bench::Direto d;
    long long i = 0;
    for (auto _ : bench::Chamadas(state, "BM_DiretoAlteracao")) {
        const char* novo = Telefone(++i);
        d.Run(kInicio, {});
        const bench::Linhas guardado = d.Run(kSqlGuardado, {{"Id", id}});
        const std::string antigo = guardado.at(0).at(1);
        // Compares the stored text with the new number; equal phones would mean that the
        // alternation broke and the update changes nothing.
        if (antigo == novo) throw std::runtime_error("the phone should differ");
        d.Run(kSqlAtualizarPessoa, {{"Nome", nome}, {"Telefone", novo}, {"Celular", "(11) 99000-0000"}, {"Id", id}});
        d.Run(kSqlAtualizarFisica, {{"RG", rg}, {"CPF", cpf}, {"DataNascimento", "1985-06-15"}, {"Sexo", "Feminino"},
                                    {"Profissao_Id", bench::Valor()}, {"EstadoCivil", bench::Valor()}, {"Pessoa_Id", id}});
        d.Run(kSavepoint, {});
        d.Run(kSqlInserirPontuacao, {{"Agente_Id", 70}, {"Agencia_Id", 2}, {"Cliente_Id", id}, {"Evento", "Alteração"}});
        const int cabecalho = std::stoi(d.Run(kSqlUltimoId, {}).at(0).at(0));
        d.Run(kSqlInserirPontuacaoItem,
              {{"CadastroClientePontuacao_Id", cabecalho}, {"Campo", "Telefone"}, {"Acao", "Alterar"}, {"Preenchido", 1}});
        d.Run(kRelease, {});
        d.Run(kSqlInserirLogLGPD, {{"Pessoa_Id", id}, {"Usuario_Id", 70}, {"Seccionamento_Id", 2}, {"Sistema", "ZGV XE"},
                                   {"Operacao", "LGPD - Atualização de cadastro"},
                                   {"Texto", "Alterou o Telefone de: " + antigo + " para: " + novo + "\r\n"}});
        d.Run(kFimTransacao, {});
    }
    state.SetItemsProcessed(state.iterations());
}

// Real time is what counts here: a thread mostly waits for the server or the database, and that
// wait uses no CPU time in this process.
BENCHMARK(BM_DiretoNovo)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_RestNovo)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_DiretoAlteracao)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_RestAlteracao)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);

} // namespace

// Leftovers are removed before the seed rows go in, and the server starts once user and customers
// exist. It is deleted before the last clean-up, so the rows are removed after its work has ended.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    e2e::ResetTables(); // the REST user "web" / "Senha"
    korvane::test::ExecRaw(kFim);
    korvane::test::ExecRaw(kDados);
    servidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark without a result, for example one left out by a filter, gives 0.0, and its ratio
    // is then not printed.
    auto tempo = [&](const std::string& nome) {
        auto it = reporter.times.find(nome + "/threads:" + std::to_string(kSessoes));
        return it == reporter.times.end() ? 0.0 : it->second.first;
    };
    // Each time is the wall time per iteration of one thread: throughput is its inverse.
    for (const char* caso : {"Novo", "Alteracao"}) {
        // Direct time goes over REST time because throughput is the inverse: 4000 µs direct and
        // 5000 µs over REST print 80%. The 60% is text in the output; the exit code doesn't depend
        // on it.
        const double direto = tempo(std::string("BM_Direto") + caso), rest = tempo(std::string("BM_Rest") + caso);
        if (direto > 0 && rest > 0)
            std::printf("%s, %d sessions: throughput over REST / direct = %.0f%% (at least 60%%)\n", caso, kSessoes,
                        100.0 * direto / rest);
    }
    ImprimirTempos(reporter, {"BM_DiretoNovo", "BM_RestNovo", "BM_DiretoAlteracao", "BM_RestAlteracao"}, kSessoes);
    delete servidor;
    korvane::test::ExecRaw(kFim);
    benchmark::Shutdown();
    return 0;
}
