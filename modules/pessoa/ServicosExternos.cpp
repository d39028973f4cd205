/*
 * Keeps process-wide settings for requests to outside services: the static setters of TSMPessoa
 * replace them, and OpcoesServicoExterno copies the current values, so a change reaches only
 * options built afterwards.
 */
#include "modules/pessoa/ServicosExternos.h"

#include "modules/pessoa/uSMPessoa.h"

#include <atomic>
#include <system_error>
#include <mutex>

namespace {

std::atomic<long> gTempoMs{60000};
std::mutex gCaMutex;
std::string gCaFile;

} // namespace

void TSMPessoa::DefinirTempoServicosExternos(long ms) { gTempoMs = ms; }

void TSMPessoa::DefinirCaServicosExternos(const std::string& arquivo)
{
    std::lock_guard<std::mutex> trava(gCaMutex);
    gCaFile = arquivo;
}

namespace pessoa {

TOpcoesRequisicaoRest OpcoesServicoExterno()
{
    TOpcoesRequisicaoRest o;
    o.TimeoutMs = gTempoMs;
    o.ConnectTimeoutMs = gTempoMs;
    o.MinimoTls12 = true;
    o.ContentTypeCorpo = "application/json; charset=utf-8";
    // Held until the return, so a setter on another thread cannot change the string while it is
    // copied.
    std::lock_guard<std::mutex> trava(gCaMutex);
    o.CaFile = gCaFile;
    return o;
}

std::string DescreverFalha(const ERequisicaoRest& e)
{
    std::string texto = std::string("Request Error ") + net::NomeFalha(e.Falha);
    if (e.Falha == net::TRESTFalha::Socket) texto += " " + std::to_string(e.Codigo) + " " + std::error_code(e.Codigo, std::system_category()).message();
    return texto;
}

std::string JuntarEndereco(const std::string& base, const std::string& caminho)
{
    // The empty test comes first because back() on an empty string is undefined; "a" or "a/" with
    // "b" gives "a/b", an empty base gives "/b".
    if (!base.empty() && base.back() == '/') return base + caminho;
    return base + "/" + caminho;
}

} // namespace pessoa
