/*
 * Serves a scripted ticket service and can mirror its effects in a database. Responder turns an
 * answer kind into a stored reply plus a mode, and Atender picks the reply for a request:
 * certificate paths first, then the stored reply, which AtenderComBanco may replace once
 * GravarNoBanco was called. The mode decides what is written, the stored reply supplies the fixed
 * body and the delay. Script and request handling share mutex_, so requests are handled one at a
 * time and the script cannot change halfway through one.
 */
#include "tests/fakes/FakeBPe.h"

#include <boost/json.hpp>

#include <mysql.h>

#include <cstdio>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakes {

namespace {

const char* const kBase = "/bpe.v2/";

// The success body for a key and protocol made per item. Both are inserted without escaping, which
// works because they consist of digits; "numero" stays 17 whatever the item is.
std::string CorpoAutorizado(const std::string& chave, const std::string& protocolo)
{
    return R"({"tipo_ambiente":2,"versao_aplicacao":"BPe-1.00","codigo_status":100,)"
           R"("motivo":"Autorizado o uso do BP-e","status":"autorizado","codigo_uf":41,)"
           R"("protocolo":")" + protocolo + R"(","protocolo_data_hora_recebimento":"03/05/2019",)"
           R"("chave_de_acesso":")" + chave + R"(","url_qrcode":"https://qr.example/bpe",)"
           R"("url_consulta_publica":"https://consulta.example/bpe","serie":"1","numero":17,)"
           R"("emitido":true,"contingencia":false})";
}

std::string CorpoContingencia(const std::string& chave)
{
    return R"({"codigo_status":0,"chave_de_acesso":")" + chave + R"(","emitido":false,"contingencia":true})";
}

// One connection of the fake to the database, for the writes of one request. Every value is bound.
class Conexao {
public:
    explicit Conexao(const BancoBPe& b) : m_(mysql_init(nullptr))
    {
        const bool socket = !b.Socket.empty();
        // With a socket path set, host is null and port is 0, so the client library connects
        // through the socket and Host and Porta are ignored.
        if (!mysql_real_connect(m_, socket ? nullptr : b.Host.c_str(), b.Usuario.c_str(), b.Senha.c_str(), "ZGV",
                                socket ? 0 : static_cast<unsigned>(b.Porta), socket ? b.Socket.c_str() : nullptr, 0)) {
            // The message is copied before mysql_close, which frees the handle that owns it. The
            // close is needed here because the destructor does not run when a constructor throws.
            const std::string erro = mysql_error(m_);
            mysql_close(m_);
            throw std::runtime_error("FakeBPe: banco: " + erro);
        }
    }
    ~Conexao() { mysql_close(m_); }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // The connection's LAST_INSERT_ID(): the id an insert made, or the one it named with LAST_INSERT_ID(Id).
    std::string UltimoId()
    {
        static const std::string sql = "SELECT LAST_INSERT_ID()";
        if (mysql_real_query(m_, sql.data(), sql.size()) != 0)
            throw std::runtime_error(std::string("FakeBPe: ") + mysql_error(m_));
        MYSQL_RES* r = mysql_store_result(m_);
        std::string v;
        if (r) {
            // An empty result or a NULL column leaves the returned text empty instead of raising
            // an error.
            if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0]) v = row[0];
            mysql_free_result(r);
        }
        return v;
    }

    // Runs one statement with its values bound as text (the server converts them to the columns' types).
    void Executar(const std::string& sql, const std::vector<std::string>& valores = {})
    {
        Rodar(sql, valores, [](MYSQL_STMT*) { return true; });
    }

    // Whether the query with its values bound as text returns a row.
    bool Existe(const std::string& sql, const std::vector<std::string>& valores)
    {
        bool existe = false;
        Rodar(sql, valores, [&](MYSQL_STMT* st) {
            // The rows must be buffered on the client first, as mysql_stmt_num_rows counts only
            // what has been stored.
            if (mysql_stmt_store_result(st) != 0) return false;
            existe = mysql_stmt_num_rows(st) > 0;
            return true;
        });
        return existe;
    }

private:
    // Prepares, binds and executes the statement, then lets depois read it (false: a failure).
    template <class F>
    void Rodar(const std::string& sql, const std::vector<std::string>& valores, F depois)
    {
        MYSQL_STMT* st = mysql_stmt_init(m_);
        if (!st) throw std::runtime_error(std::string("FakeBPe: ") + mysql_error(m_));
        // Copies the error text, closes the statement and throws, in that order, since closing
        // frees the text. It never returns, so the checks below need no return of their own.
        const auto falhar = [&] {
            const std::string erro = mysql_stmt_error(st);
            mysql_stmt_close(st);
            throw std::runtime_error("FakeBPe: " + erro);
        };
        if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0) falhar();
        // Both vectors get their full size before the loop because each bind keeps a pointer into
        // tamanhos; growing that vector later could move the lengths and leave the pointers
        // dangling. The texts in valores are not copied either, and must live until the statement
        // has run.
        std::vector<MYSQL_BIND> binds(valores.size());
        std::vector<unsigned long> tamanhos(valores.size());
        for (std::size_t i = 0; i < valores.size(); ++i) {
            tamanhos[i] = valores[i].size();
            binds[i] = MYSQL_BIND{};
            binds[i].buffer_type = MYSQL_TYPE_STRING;
            binds[i].buffer = const_cast<char*>(valores[i].data());
            binds[i].buffer_length = tamanhos[i];
            binds[i].length = &tamanhos[i];
        }
        // A statement without values has nothing to bind, so the call is skipped.
        if (!binds.empty() && mysql_stmt_bind_param(st, binds.data()) != 0) falhar();
        // depois runs only after a successful execute and before the close, while the result can
        // still be read.
        if (mysql_stmt_execute(st) != 0 || !depois(st)) falhar();
        mysql_stmt_close(st);
    }

    MYSQL* m_;
};

// The id of the key in BPe.ChaveAcesso, the row made when missing.
std::string IdDaChave(Conexao& c, const std::string& chave, int ambiente)
{
    // On a duplicate key, assigning Id through LAST_INSERT_ID(Id) makes the existing row's id the
    // one UltimoId reads. That value belongs to the connection, so both calls must use the same
    // Conexao with no other insert between them.
    c.Executar("INSERT INTO BPe.ChaveAcesso (TipoAmbiente, Chave) VALUES (?, ?) ON DUPLICATE KEY UPDATE Id = LAST_INSERT_ID(Id)",
               {std::to_string(ambiente), chave});
    return c.UltimoId();
}

// Returns null for any other JSON type, so callers can test one pointer. The pointer refers into v
// and is valid only as long as v is.
const boost::json::object* Objeto(const boost::json::value& v) { return v.is_object() ? &v.get_object() : nullptr; }

} // namespace

// Laid out like ChaveDoItem for item 17 and emission type 1, but ending in 1 where that function
// ends in 7, so the fixed key never equals one made for an item.
const char* FakeBPe::ChaveAutorizada() { return "41190512345678000190630010000000171000000171"; }
const char* FakeBPe::Protocolo() { return "141190000000017"; }

FakeBPe::FakeBPe(int porta) : http_(porta)
{
    // The default answer is stored before the handler is registered, so the handler finds a
    // complete script on its first call.
    Responder(RespostaBPe::Autorizada);
    http_.Responder([this](const PedidoHttp& p) { return Atender(p); });
}

std::string FakeBPe::UrlBase() const { return http_.Url(kBase); }

std::string FakeBPe::UrlPortaFechada()
{
    // Port 0 in the zeroed address lets the system choose a free port, and getsockname then reads
    // which one it was.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    const int porta = ntohs(a.sin_port);
    ::close(s); // bound, never listening, now closed: connections are refused
    return "http://127.0.0.1:" + std::to_string(porta) + kBase;
}

// Stores the reply through ResponderCorpo and records the kind in modo_. The mutex is taken only
// at the end, because ResponderCorpo and Silenciar lock it themselves and it is not recursive. Any
// earlier Silenciar delay is lost, as the whole reply is replaced.
void FakeBPe::Responder(RespostaBPe r)
{
    const std::string chave = ChaveAutorizada(), protocolo = Protocolo();
    switch (r) {
    case RespostaBPe::Autorizada:
        ResponderCorpo(R"({"tipo_ambiente":2,"versao_aplicacao":"BPe-1.00","codigo_status":100,)"
                       R"("motivo":"Autorizado o uso do BP-e","status":"autorizado","codigo_uf":41,)"
                       R"("protocolo":")" + protocolo + R"(","protocolo_data_hora_recebimento":"03/05/2019",)"
                       R"("chave_de_acesso":")" + chave + R"(","url_qrcode":"https://qr.example/bpe",)"
                       R"("url_consulta_publica":"https://consulta.example/bpe","serie":"1","numero":17,)"
                       R"("emitido":true,"contingencia":false})");
        break;
    case RespostaBPe::RecusadaEm200:
        ResponderCorpo(R"({"codigo_status":539,"motivo":"Rejeição: duplicidade de BP-e","emitido":false,"contingencia":false})");
        break;
    case RespostaBPe::Erro400Aninhado:
        ResponderCorpo(R"({"erro":{"detalhes":{"bpe":{"informacoes":{"passagem":{"passageiro":)"
                       R"({"numero_documento":"Documento inválido"}}}}}}})",
                       400);
        break;
    case RespostaBPe::Erro400Vazio: ResponderCorpo("", 400); break;
    case RespostaBPe::Erro500: ResponderCorpo("Internal failure", 500); break;
    case RespostaBPe::Contingencia:
        ResponderCorpo(R"({"codigo_status":0,"chave_de_acesso":")" + chave + R"(","emitido":false,"contingencia":true})");
        break;
    case RespostaBPe::NaoJson: ResponderCorpo("<html>Service Unavailable</html>"); break;
    case RespostaBPe::ArrayJson: ResponderCorpo("[1,2,3]"); break;
    case RespostaBPe::Status100: ResponderCorpo(R"({"codigo_status":100,"motivo":"Autorizado o uso do BP-e"})"); break;
    case RespostaBPe::Status101: ResponderCorpo(R"({"codigo_status":101,"motivo":"Cancelamento homologado"})"); break;
    // The code is a JSON string here, while 100 and 101 above are numbers, so a client meets both
    // forms.
    case RespostaBPe::Status102: ResponderCorpo(R"({"codigo_status":"102","motivo":"Inutilizado"})"); break;
    case RespostaBPe::InteiroInvalido: ResponderCorpo(R"({"codigo_status":"abc"})"); break;
    case RespostaBPe::EventoRegistrado:
        ResponderCorpo(R"({"codigo_status":135,"motivo":"Evento registrado","protocolo":")" + protocolo + "\"}");
        break;
    case RespostaBPe::ChaveInvalida:
        ResponderCorpo(R"({"codigo_status":100,"chave_de_acesso":"../../etc/x","emitido":true})");
        break;
    case RespostaBPe::AutorizadaSemResposta:
        // The nested call stores the authorised body and sets modo_ to Autorizada; the delay has
        // to follow it, since storing a body resets the delay. The assignment after the switch
        // then puts modo_ to AutorizadaSemResposta.
        Responder(RespostaBPe::Autorizada);
        Silenciar(60000);
        break;
    }
    std::lock_guard<std::mutex> trava(mutex_);
    modo_ = r;
}

// Takes effect from the next request and opens no connection itself; a wrong setting shows up as a
// 500 on a request that needs the database. Nothing switches the writing off again.
void FakeBPe::GravarNoBanco(const BancoBPe& banco)
{
    std::lock_guard<std::mutex> trava(mutex_);
    banco_ = banco;
    comBanco_ = true;
}

std::string FakeBPe::ChaveDoItem(int vendaItemId, int tipoEmissao)
{
    // Nine and eight digits plus the terminating zero. The remainders below keep the numbers
    // within those widths.
    char numero[10], codigo[9];
    const unsigned id = static_cast<unsigned>(vendaItemId);
    std::snprintf(numero, sizeof numero, "%09u", id % 1000000000u);
    std::snprintf(codigo, sizeof codigo, "%08u", id % 100000000u);
    // 25 fixed digits, 9 of number, 1 of emission type, 8 of code and a closing 7 make 44. Item 17
    // with type 1 ends in 000000017 1 00000017 7, written without the spaces. The same item and
    // type always give the same key, so tests can compute it beforehand.
    return std::string("4119051234567800019063001") + numero + std::to_string(tipoEmissao) + codigo + "7";
}

// Must be called with mutex_ held, as it reads modo_, banco_ and resposta_ without locking. Paths,
// modes or bodies that call for no database work fall back to the stored reply. Each branch that
// needs the database opens its own connection and closes it on leaving, also when a statement
// throws.
RespostaHttp FakeBPe::AtenderComBanco(const PedidoHttp& pedido)
{
    const std::string caminho = pedido.Caminho();
    // With an error code given, parse reports bad JSON there instead of throwing, and o becomes
    // null. An empty body is handled this way too.
    boost::system::error_code ec;
    const boost::json::value corpo = boost::json::parse(pedido.Corpo, ec);
    const boost::json::object* o = ec ? nullptr : Objeto(corpo);
    if (caminho == std::string(kBase) + "emitir") {
        const bool autoriza = modo_ == RespostaBPe::Autorizada || modo_ == RespostaBPe::AutorizadaSemResposta;
        // Order matters: o is tested before it is used, and the type before the value is read. An
        // id must be a JSON integer from 1 to 2147483647 so that the cast to int keeps its value;
        // "17" as a string, 0 or 2147483648 gets the stored reply and writes nothing.
        if ((!autoriza && modo_ != RespostaBPe::Contingencia) || !o || !o->contains("id") || !o->at("id").is_int64() ||
            o->at("id").as_int64() <= 0 || o->at("id").as_int64() > 2147483647)
            return resposta_;
        const int item = static_cast<int>(o->at("id").as_int64());
        const std::string chave = ChaveDoItem(item, autoriza ? 1 : 2);
        Conexao c(banco_);
        const std::string idChave = IdDaChave(c, chave, banco_.TipoAmbiente);
        if (autoriza) {
            // Takes the 9 number digits, the emission type and the first code digit of the key.
            // Item 17 gives 1411 followed by 00000001710, 15 digits in all.
            const std::string protocolo = "1411" + chave.substr(25, 11);
            c.Executar("UPDATE VendaItemBPe SET ChaveAcesso = ?, Protocolo = ?, DataHoraAutorizacao = NOW(),"
                       " Processado = 1 WHERE Id = ?",
                       {chave, protocolo, std::to_string(item)});
            // IGNORE turns a duplicate-key error into a warning, so a row already there for this
            // key does not stop the emission.
            c.Executar("INSERT IGNORE INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES (?, NULL, '-03:00')",
                       {idChave});
            c.Executar("INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES (?, ?)", {protocolo, idChave});
            RespostaHttp r = RespostaHttp::Json(CorpoAutorizado(chave, protocolo));
            // The body is new, so the delay must be carried over from the stored reply; otherwise
            // Silenciar and AutorizadaSemResposta would have no effect here. The rows are already
            // written when the answer starts to wait.
            r.AtrasoMs = resposta_.AtrasoMs;
            return r;
        }
        // No protocol is set, which is why a later status query does not find a key that was only
        // issued in contingency.
        c.Executar("UPDATE VendaItemBPe SET ChaveAcesso = ?, DataHoraContingencia = NOW() WHERE Id = ?",
                   {chave, std::to_string(item)});
        RespostaHttp r = RespostaHttp::Json(CorpoContingencia(chave));
        r.AtrasoMs = resposta_.AtrasoMs;
        return r;
    }
    // The status of a key, as the service knows it: in force (100) once authorised, else not known (217).
    const std::string situacao = std::string(kBase) + "consultar/situacao/";
    // Only the emitting modes look the key up. In others, such as Status101, the scripted reply
    // answers the query.
    const bool emite = modo_ == RespostaBPe::Autorizada || modo_ == RespostaBPe::AutorizadaSemResposta ||
                       modo_ == RespostaBPe::Contingencia;
    if (emite && caminho.rfind(situacao, 0) == 0) {
        Conexao c(banco_);
        // The key is whatever follows the prefix in the path. A protocol in the row is what marks
        // it as authorised.
        const bool autorizada = c.Existe("SELECT 1 FROM VendaItemBPe WHERE ChaveAcesso = ? AND Protocolo IS NOT NULL LIMIT 1",
                                         {caminho.substr(situacao.size())});
        return RespostaHttp::Json(autorizada ? R"({"codigo_status":100,"motivo":"Autorizado o uso do BP-e"})"
                                             : R"({"codigo_status":217,"motivo":"Rejeição: BP-e não consta na base de dados da SEFAZ"})");
    }
    const bool cancelar = caminho == std::string(kBase) + "cancelar";
    // An event is recorded only in EventoRegistrado mode and with a text key in the body. The
    // key's row is created if needed, so an event can name a key that was never emitted here. The
    // branch does not return: the client still gets the stored reply below.
    if ((cancelar || caminho == std::string(kBase) + "nao-embarcou") && modo_ == RespostaBPe::EventoRegistrado && o &&
        o->contains("chave_acesso") && o->at("chave_acesso").is_string()) {
        Conexao c(banco_);
        const std::string idChave = IdDaChave(c, std::string(o->at("chave_acesso").as_string()), banco_.TipoAmbiente);
        c.Executar("INSERT INTO BPe.Evento (ChaveAcesso_Id, TipoEvento, Protocolo) VALUES (?, ?, ?)",
                   {idChave, cancelar ? "CANCELAMENTO" : "NAO_EMBARQUE", Protocolo()});
    }
    return resposta_;
}

// Replaces the whole stored reply, including its delay, so Silenciar must come after it. modo_ is
// left alone: with a database in use, a valid emission in an authorising mode still gets the
// generated body rather than this one.
void FakeBPe::ResponderCorpo(const std::string& corpo, int status)
{
    std::lock_guard<std::mutex> trava(mutex_);
    resposta_ = RespostaHttp::Json(corpo, status);
}

void FakeBPe::Silenciar(int ms)
{
    std::lock_guard<std::mutex> trava(mutex_);
    resposta_.AtrasoMs = ms;
}

void FakeBPe::Certificados(const std::vector<Certificado>& lista)
{
    std::lock_guard<std::mutex> trava(mutex_);
    certificados_ = lista;
}

RespostaHttp FakeBPe::Atender(const PedidoHttp& pedido)
{
    // Held to the end, across the database work and the observer. AtenderComBanco relies on it.
    std::lock_guard<std::mutex> trava(mutex_);
    const std::string caminho = pedido.Caminho();
    // With no certificates set, this path gets the ordinary scripted answer instead of an empty
    // list.
    if (!certificados_.empty() && caminho == std::string(kBase) + "certificados") {
        std::string lista;
        // Id goes in as raw JSON text while Empresa is serialized, which quotes and escapes it: 7
        // and 01 give {"id":7,"empresa":{"codigo":"01"}}.
        for (const Certificado& c : certificados_)
            lista += (lista.empty() ? "" : ",") + std::string("{\"id\":") + c.Id + ",\"empresa\":{\"codigo\":" +
                     boost::json::serialize(boost::json::value(c.Empresa)) + "}}";
        return RespostaHttp::Json("[" + lista + "]");
    }
    for (const Certificado& c : certificados_)
        if (caminho == std::string(kBase) + "certificados/" + c.Id + "/private_key/download") {
            RespostaHttp r = RespostaHttp::Json(c.Chave);
            // The Json helper is used only to build the reply; the content type is then changed to
            // that of a file download.
            r.ContentType = "application/octet-stream";
            return r;
        }
    RespostaHttp resposta = resposta_;
    if (comBanco_) {
        // A write that fails answers 500 with its reason: the request fails as with a service whose
        // database is out, and the fake goes on serving.
        try {
            resposta = AtenderComBanco(pedido);
        } catch (const std::exception& e) {
            resposta = RespostaHttp::Json(boost::json::serialize(boost::json::object{{"erro", e.what()}}), 500);
        }
    }
    // The observer sees the final reply, after any database work. It runs under mutex_, so it must
    // not call a method of this object that locks it, such as Responder or Silenciar, or it would
    // deadlock.
    if (aoAtender_) aoAtender_(pedido, resposta);
    return resposta;
}

// Replaces the previous observer; an empty function turns the notification off.
void FakeBPe::AoAtender(std::function<void(const PedidoHttp&, const RespostaHttp&)> observador)
{
    std::lock_guard<std::mutex> trava(mutex_);
    aoAtender_ = std::move(observador);
}

} // namespace fakes
