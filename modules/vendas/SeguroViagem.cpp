/*
 * Gathers the helpers for REST exchanges about sold tickets: request options, a query to the sales
 * API, failure texts, a traffic log, time-ordered identifiers and the check for an existing
 * insurance row. ConsultarApiVendas shows how they combine: BaseApiVendas picks the address,
 * Opcoes sets the limits and TextoMembro extracts one member of the JSON reply. A blank address
 * setting raises an error, while HTTP and request failures are logged and returned as empty text.
 * The time-outs set through DefinirTempos are shared by the whole process and read at each call of
 * Opcoes.
 */
#include "modules/vendas/SeguroViagem.h"

#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>

namespace seguro {

namespace {

// Milliseconds, one minute each until DefinirTempos changes them. Atomic, so one thread can set
// them while others build requests; the pair is not updated as a unit.
std::atomic<long> gConexaoMs{60000};
std::atomic<long> gLeituraMs{60000};

bool EhAutorizacao(const std::string& nome) { return rtl::SameText(nome, "Authorization"); }

} // namespace

bool TemApolice(std::int32_t Passagem_Id, db::Connection* conexao)
{
    return !KorvaneServidor
                ->GetDataSet("SELECT Id FROM SeguroViagemPassagem WHERE Passagem_Id = :Passagem_Id LIMIT 1", conexao,
                             {{"Passagem_Id", Passagem_Id}})
                ->IsEmpty();
}

// 1062 is MySQL's duplicate-entry error, and its message names the violated key. Searching for
// chave tells a clash on that key from one on another, so renaming the key in the database means
// changing the caller's text too.
bool Duplicado(const db::EMySQLNativeException& e, const char* chave)
{
    return e.ErrorCode() == 1062 && std::string(e.what()).find(chave) != std::string::npos;
}

void DefinirTempos(long conexaoMs, long leituraMs)
{
    gConexaoMs = conexaoMs;
    gLeituraMs = leituraMs;
}

TOpcoesRequisicaoRest Opcoes()
{
    TOpcoesRequisicaoRest o;
    o.TimeoutMs = 0; // the two time-outs below bound the exchange
    o.ConnectTimeoutMs = gConexaoMs;
    o.ReadTimeoutMs = gLeituraMs;
    // OpenSSL 3 refuses TLS 1.0 and 1.1 at its default security level: ask for 1.2 or later.
    o.MinimoTls12 = true;
    o.ContentTypeCorpo = "application/json; charset=utf-8";
    return o;
}

// BPeTipoAmbiente 2 selects the Homologacao address and any other value the production one. Trim
// serves the blank test alone: the setting is returned as stored and the path is appended
// directly, so the two must agree on the slash between them.
std::string BaseApiVendas()
{
    if (Parametro().AsInteger("BPeTipoAmbiente") == 2) {
        const std::string base = Parametro().AsString("APIv4URLHomologacao");
        if (rtl::Trim(base).empty())
            GerarErro("Parâmetro não configurado para geração do QRCode Homologação: APIv4URLHomologacao");
        return base;
    }
    const std::string base = Parametro().AsString("APIv4URL");
    if (rtl::Trim(base).empty()) GerarErro("Parâmetro não configurado para geração do QRCode Produção: APIv4URL");
    return base;
}

std::string LinhaFalhaHttp(int status, const std::string& texto)
{
    return "HTTP Error: " + std::to_string(status) + " " + texto;
}

std::string LinhaFalhaRequisicao(const ERequisicaoRest& e)
{
    switch (e.Falha) {
    case net::TRESTFalha::TempoConexao: return "Timeout trying to connect";
    case net::TRESTFalha::Socket:
        return "Socket Error: " + std::to_string(e.Codigo) + " " +
               std::error_code(e.Codigo, std::system_category()).message();
    default: return std::string("Error: [ERequisicaoRest] ") + e.what();
    }
}

// An empty result covers a non-2xx status, a failed request, malformed JSON and an absent member
// alike; only the first two leave a line in the log.
std::string ConsultarApiVendas(const std::string& caminho, const TArrayParamRequest& query, const std::string& membro)
{
    const std::string url = BaseApiVendas() + caminho;
    TArrayParamRequest params;
    // The access key travels in this header alone, unencoded; it is never written to a log.
    AdicionarParametroRequisicao(params, "Authorization", Parametro().AsString("APIv4Autorizacao"), false, rpHTTPHEADER);
    params.insert(params.end(), query.begin(), query.end());
    std::string corpo;
    try {
        auto r = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, url, params, "", Opcoes());
        if (r->StatusCode < 200 || r->StatusCode >= 300) {
            KorvaneServidor->LogTXT(LinhaFalhaHttp(r->StatusCode, r->StatusText), kLogQRCode);
            return {};
        }
        corpo = r->Content;
    } catch (const ERequisicaoRest& e) {
        KorvaneServidor->LogTXT(LinhaFalhaRequisicao(e), kLogQRCode);
        return {};
    }
    return TextoMembro(corpo, membro);
}

// A string member comes back without its quotes and any other type as JSON text, so "x" gives x
// and 5 gives 5. Malformed input, a root that is not an object, and a missing or null member all
// give empty text.
std::string TextoMembro(const std::string& json, const std::string& membro)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(json, ec);
    if (ec || !v.is_object()) return {};
    const boost::json::value* m = v.as_object().if_contains(membro);
    if (!m || m->is_null()) return {};
    if (m->is_string()) return std::string(m->as_string());
    return boost::json::serialize(*m);
}

// A null resposta means that no reply arrived, and falha is written in its place. Both halves bear
// the same time, taken when the entry is written rather than when the request left. An
// Authorization header keeps its name but loses its value, in either direction and in any letter
// case.
void LogTrafego(const std::string& metodo, const std::string& url, const TArrayParamRequest& cabecalhos,
                const std::string& contentType, const std::string& corpo, const net::TRESTResponse* resposta,
                const std::string& falha)
{
    try {
        const std::string agora = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", zulog::Now());
        std::string t = agora + " Sent:\n" + metodo + " " + url + " HTTP/1.1\n";
        for (const TParamRequest& p : cabecalhos)
            if (p.tipo == rpHTTPHEADER) t += p.nome + ":" + (EhAutorizacao(p.nome) ? std::string() : " " + p.valor) + "\n";
        if (!corpo.empty()) t += "Content-Type: " + contentType + "\n\n" + corpo + "\n";
        if (resposta) {
            t += agora + " Recv:\nHTTP/1.1 " + std::to_string(resposta->StatusCode) + " " + resposta->StatusText + "\n";
            for (const auto& [nome, valor] : resposta->Headers)
                t += nome + ":" + (EhAutorizacao(nome) ? std::string() : " " + valor) + "\n";
            t += "\n" + resposta->Content + "\n";
        } else {
            t += agora + " Fail: " + falha + "\n";
        }
        const std::filesystem::path arquivo(PastaAplicacao() + kLogTrafego);
        std::filesystem::create_directories(arquivo.parent_path());
        zulog::Append(arquivo.string(), t);
    } catch (...) {
        // The traffic log never breaks the registration.
    }
}

// Depends on its arguments alone, so fixed input gives a fixed identifier. The time comes first,
// which makes the texts sort by millisecond.
std::string GerarUUIDv7(std::uint64_t ms, const std::array<std::uint8_t, 16>& aleatorio)
{
    std::array<std::uint8_t, 16> b = aleatorio;
    // Writes the low 48 bits of ms, highest byte first: i = 0 takes ms >> 40 and i = 5 takes ms >>
    // 0. For 0x0123456789AB the text starts with 01234567-89ab.
    for (int i = 0; i < 6; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(ms >> (8 * (5 - i)));
    // Fixes the version in the upper half of byte 6 and the variant in the top two bits of byte 8,
    // keeping the other random bits: 0xC5 becomes 0x75 in the first and 0x85 in the second.
    b[6] = static_cast<std::uint8_t>(0x70 | (b[6] & 0x0F));
    b[8] = static_cast<std::uint8_t>(0x80 | (b[8] & 0x3F));
    static const char* const hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 0x0F];
    }
    return s;
}

std::string GerarUUIDv7()
{
    // One generator serves all threads, and the standard does not promise that concurrent calls on
    // a random_device are free of races, hence the lock. Four draws of 32 bits fill the 16 bytes.
    static std::mutex trava;
    static std::random_device fonte;
    std::array<std::uint8_t, 16> aleatorio{};
    {
        std::lock_guard<std::mutex> guarda(trava);
        for (std::size_t i = 0; i < aleatorio.size(); i += 4) {
            const std::uint32_t n = fonte();
            for (std::size_t k = 0; k < 4; ++k) aleatorio[i + k] = static_cast<std::uint8_t>(n >> (8 * k));
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return GerarUUIDv7(static_cast<std::uint64_t>(ms), aleatorio);
}

} // namespace seguro
