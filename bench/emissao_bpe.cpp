// The emission of a BPe ticket (TSMBPe.GerarEmissaoBPe, first sending with print) served by
// korvane-servidor over REST, against a local BPe service that answers "issued" at once and writes
// nothing, so that every call finds its ticket not issued and sends it. Each REST session emits its
// own ticket (tickets 8553000..8553015 of company 00531, made here). Beside it, the call's own
// statements, captured once in process by the data-access layer's trace and replayed directly through
// Connector/C with the ticket's ids swapped for the session's, plus one bare libcurl POST of the same
// request body to the same service. Both sides at 1 and 16 sessions, 3 interleaved rounds, medians
// (bench/Comparacao.h): p50/p99 of a call, calls a second and statements a call from the database's
// counters. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the rows it
// writes are removed.
#include "bench/Carga.h"
#include "bench/Comparacao.h"
#include "bench/RastroSql.h"
#include "common/uTipo.h"
#include "modules/bpe/uClassBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/json/Marshal.h"
#include "tests/db/bpeemissao/MundoEmissao.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>
#include <curl/curl.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSessoes = 16;
constexpr int kPassagemBase = 8553000;       // session k emits ticket 8553000 + k
constexpr int kPassagemCapturada = 8553099; // the ticket of the captured call
const std::string kIdCapturado = std::to_string(kPassagemCapturada);

const char* const kLimparBench =
    "DELETE FROM VendaItemBPe WHERE Id BETWEEN 8553000 AND 8553099;"
    " DELETE FROM BPeComplemento WHERE Passagem_Id BETWEEN 8553000 AND 8553099;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 8553000 AND 8553099";

std::string Bilhete(int id)
{
    char b[16];
    std::snprintf(b, sizeof b, "%010d", id);
    return b;
}

std::string MundoBench()
{
    std::string tickets, itens;
    auto um = [&](int id) {
        const std::string i = std::to_string(id);
        tickets += std::string(tickets.empty() ? "" : ",") + "(" + i + ", '00531', '       BPE', '  012', '" + Bilhete(id) +
                   "', '5521', '5522', '12', 'N')";
        itens += std::string(itens.empty() ? "" : ",") + "(" + i + ", 8553, " + i + ")";
    };
    for (int k = 0; k < kSessoes; ++k) um(kPassagemBase + k);
    um(kPassagemCapturada);
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodOrig, CodDes, Poltrona, SitBilh) VALUES " +
           tickets + "; INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES " + itens;
}

// A BPe service that answers every request with the same authorised emission at once, on a fixed
// set of threads (each serves one connection at a time, keep-alive honoured), so that it costs the
// same little on both sides and keeps nothing per request.
class ServicoImediato {
public:
    ServicoImediato()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int um = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) || ::listen(fd_, 256))
            throw std::runtime_error("the BPe stand-in could not listen");
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        const std::string corpo =
            R"({"tipo_ambiente":2,"versao_aplicacao":"BPe-1.00","codigo_status":100,)"
            R"("motivo":"Autorizado o uso do BP-e","status":"autorizado","codigo_uf":41,)"
            R"("protocolo":"141100000000001","protocolo_data_hora_recebimento":"03/05/2019",)"
            R"("chave_de_acesso":"41190512345678000190630010085530001100000017",)"
            R"("url_qrcode":"https://qr.example/bpe","url_consulta_publica":"https://consulta.example/bpe",)"
            R"("serie":"1","numero":17,"emitido":true,"contingencia":false})";
        resposta_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                    std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
        for (int i = 0; i < 48; ++i) threads_.emplace_back([this] { Servir(); });
    }
    ~ServicoImediato()
    {
        parar_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        for (auto& t : threads_) t.join();
        ::close(fd_);
    }
    std::string UrlBase() const { return "http://127.0.0.1:" + std::to_string(porta_) + "/bpe.v2/"; }
    long Pedidos() const { return pedidos_.load(); }

private:
    void Servir()
    {
        while (!parar_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) {
                if (parar_) return;
                continue;
            }
            const int um = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            Conversar(c);
            ::close(c);
        }
    }
    // Requests of one connection: headers up to the blank line, then Content-Length bytes of body.
    void Conversar(int c)
    {
        std::string buf;
        char bloco[16384];
        for (;;) {
            std::size_t fim;
            while ((fim = buf.find("\r\n\r\n")) == std::string::npos) {
                const ssize_t n = ::recv(c, bloco, sizeof bloco, 0);
                if (n <= 0) return;
                buf.append(bloco, static_cast<std::size_t>(n));
            }
            std::size_t tamanho = 0;
            std::string cabecalhos = buf.substr(0, fim);
            std::transform(cabecalhos.begin(), cabecalhos.end(), cabecalhos.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (auto p = cabecalhos.find("content-length:"); p != std::string::npos)
                tamanho = std::strtoul(cabecalhos.c_str() + p + 15, nullptr, 10);
            const bool fechar = cabecalhos.find("connection: close") != std::string::npos;
            while (buf.size() < fim + 4 + tamanho) {
                const ssize_t n = ::recv(c, bloco, sizeof bloco, 0);
                if (n <= 0) return;
                buf.append(bloco, static_cast<std::size_t>(n));
            }
            buf.erase(0, fim + 4 + tamanho);
            ++pedidos_;
            if (::send(c, resposta_.data(), resposta_.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(resposta_.size()))
                return;
            if (fechar) return;
        }
    }

    int fd_ = -1, porta_ = 0;
    std::string resposta_;
    std::atomic<bool> parar_{false};
    std::atomic<long> pedidos_{0};
    std::vector<std::thread> threads_;
};

ServicoImediato* gServico = nullptr;
e2e::Servidor* gServidor = nullptr;
std::vector<bench::Comando> gComandos;
std::string gCorpoPedido; // the captured call's request to the service

std::unique_ptr<data::TClientDataSet> Pacote(int id) { return bpeemissao::Pacote(id, {{"Bilhete", Bilhete(id)}}); }

std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 5531;
    s->Usuario_Login = "bench553";
    s->Seccionamento_Id = 55210;
    s->Seccionamento_Codigo = "5521";
    return s;
}

boost::json::value Bytes(const rtl::TBytes& b)
{
    boost::json::array a;
    for (auto x : b) a.push_back(x);
    return a;
}

// The REST body of a first sending with print of ticket `id`.
std::string CorpoRest(int id)
{
    auto pacote = Pacote(id);
    auto pagamento = bpemapa::PacotePagamento({{1, "Dinheiro", 0, "", 100}});
    auto emissao = std::make_shared<TEmissaoBPe>();
    emissao->Passagem_Codigo = "00531";
    boost::json::object corpo;
    corpo["_parameters"] = boost::json::array{Bytes(pacote->Data()),
                                              Bytes(pagamento->Data()),
                                              json::Marshal(emissao),
                                              json::Marshal(std::make_shared<TDadosPassagemSubstituicao>()),
                                              json::Marshal(std::make_shared<TZuClassBPe>()),
                                              json::Marshal(Sessao()),
                                              false,
                                              false,
                                              "",
                                              "",
                                              0,
                                              true};
    return boost::json::serialize(corpo);
}

bool Emitiu(const std::string& resposta)
{
    return resposta.find("\"error\"") == std::string::npos && resposta.find("ImprimePrimeiraVia") != std::string::npos;
}

// A first sending with print of the captured ticket, in process on this thread's session, by a module
// made before (as a session's module outlives its calls); raises when the ticket is not issued.
void EmitirEmProcesso(TSMBPe& bpe)
{
    auto pacote = Pacote(kPassagemCapturada);
    auto pagamento = bpemapa::PacotePagamento({{1, "Dinheiro", 0, "", 100}});
    auto emissao = std::make_shared<TEmissaoBPe>();
    auto dados = std::make_shared<TDadosPassagemSubstituicao>();
    auto dadosBPe = std::make_shared<TZuClassBPe>();
    if (!bpe.GerarEmissaoBPe(rtl::Variant(pacote->Data()), rtl::Variant(pagamento->Data()), emissao, dados, dadosBPe,
                             Sessao(), false, false, "", "", 0, true) ||
        !emissao->ImprimeSegundaVia)
        throw std::runtime_error("the in-process emission did not issue its ticket");
}

// The body the emission posts for the captured ticket: one call against a recording stand-in.
std::string PedidoDaCaptura()
{
    fakes::FakeBPe gravador;
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(gravador.UrlBase()) +
                           " WHERE Nome = 'ApiBPeHostHomologacao'");
    {
        korvane::test::SessaoDeTeste sessao("bench-emissao-pedido");
        TSMBPe bpe;
        EmitirEmProcesso(bpe);
    }
    const auto pedidos = gravador.Pedidos();
    if (pedidos.size() != 1 || pedidos[0].Caminho() != "/bpe.v2/emitir")
        throw std::runtime_error("the emission did not post one request");
    return pedidos[0].Corpo;
}

// One call in process with the trace on, after one on the same ticket that opens the connections and
// prepares the statements (the ticket's additional information is written by then, as after the first
// REST call of a session).
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-emissao-captura");
    TSMBPe bpe;
    EmitirEmProcesso(bpe);
    gComandos = bench::Capturar([&] { EmitirEmProcesso(bpe); });
    std::printf("one call: %zu statements\n", gComandos.size());
    // EMISSAO_SQL set: each statement and its own time, alone on a bare connection.
    if (std::getenv("EMISSAO_SQL"))
        for (const bench::Comando& c : gComandos) {
            bench::Repeticao r;
            std::vector<bench::Comando> um{c};
            r.Executar(um);
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 20; ++i) r.Executar(um);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 20;
            std::fprintf(stderr, "  %8.0f us  %s\n", us, c.sql.substr(0, 150).c_str());
        }
}

// The captured statements with the ticket's id (bound as a 64-bit integer, or inside a text: the lock's
// name, the ticket number) swapped for another of the same width.
void Trocar(std::vector<bench::Comando>& comandos, std::string& corpo, int para)
{
    const std::string de = kIdCapturado, novo = std::to_string(para);
    for (bench::Comando& c : comandos)
        for (bench::Bind& b : c.binds) {
            if (b.tipo == MYSQL_TYPE_LONGLONG && b.dados.size() == sizeof(std::int64_t)) {
                std::int64_t v;
                std::memcpy(&v, b.dados.data(), sizeof v);
                const std::int64_t p = para;
                if (v == kPassagemCapturada) std::memcpy(b.dados.data(), &p, sizeof p);
                continue;
            }
            for (auto at = std::search(b.dados.begin(), b.dados.end(), de.begin(), de.end()); at != b.dados.end();
                 at = std::search(at, b.dados.end(), de.begin(), de.end()))
                at = std::copy(novo.begin(), novo.end(), at);
        }
    for (auto at = corpo.find(de); at != std::string::npos; at = corpo.find(de, at + novo.size())) corpo.replace(at, de.size(), novo);
}

std::size_t Descartar(char*, std::size_t tamanho, std::size_t n, void*) { return tamanho * n; }

// The bare POST: a libcurl handle of its own, as the emission's own exchange makes one a call.
bool Postar(const std::string& url, const std::string& corpo)
{
    CURL* c = curl_easy_init();
    if (!c) return false;
    curl_slist* cab = curl_slist_append(nullptr, "Content-Type: application/json");
    cab = curl_slist_append(cab, "Expect:");
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(corpo.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cab);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Descartar);
    const CURLcode r = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(cab);
    curl_easy_cleanup(c);
    return r == CURLE_OK && status == 200;
}

std::function<bool()> AbrirDireto(int sessao)
{
    struct Estado {
        std::vector<bench::Comando> comandos = gComandos;
        std::string corpo = gCorpoPedido;
        bench::Repeticao r;
    };
    auto e = std::make_shared<Estado>();
    Trocar(e->comandos, e->corpo, kPassagemBase + sessao);
    const std::string url = gServico->UrlBase() + "emitir";
    return [e, url] {
        e->r.Executar(e->comandos);
        return Postar(url, e->corpo);
    };
}

std::function<bool()> AbrirRest(int sessao)
{
    auto http = carga::AbrirSessaoHttp(gServidor->HttpPort, "web", "Senha");
    auto corpo = std::make_shared<std::string>(CorpoRest(kPassagemBase + sessao));
    return [http, corpo] {
        const auto& r = http->Get("/datasnap/rest/TSMBPe/%22GerarEmissaoBPe%22", *corpo);
        if (r.result_int() == 200 && Emitiu(r.body())) return true;
        std::fprintf(stderr, "REST status %d: %s\n", r.result_int(), r.body().substr(0, 300).c_str());
        return false;
    };
}

} // namespace

int main()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    ServicoImediato servico;
    gServico = &servico;
    bpeemissao::Preparar(servico.UrlBase());
    korvane::test::ExecRaw(kLimparBench);
    korvane::test::ExecRaw(MundoBench());
    gCorpoPedido = PedidoDaCaptura();
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(servico.UrlBase()) +
                           " WHERE Nome = 'ApiBPeHostHomologacao'");
    Capturar();
    std::printf("request body: %zu bytes\n", gCorpoPedido.size());
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    const long antes = servico.Pedidos();
    const bool ok = bench::Comparar(
        "BPe emission (GerarEmissaoBPe, first sending with print): the call's statements plus one bare POST, and REST",
        {{"statements + POST", AbrirDireto}, {"REST", AbrirRest}});
    std::printf("\nrequests the stand-in answered: %ld\n", servico.Pedidos() - antes);
    delete gServidor;
    korvane::test::ExecRaw(kLimparBench);
    korvane::test::ExecRaw(bpeemissao::kLimpar);
    korvane::test::ExecRaw(bpemapa::kLimpar);
    curl_global_cleanup();
    return ok ? 0 : 1;
}
