#include "host/uArquivoUpdate.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "platform/db/Params.h"
#include "platform/rpc/ProviderPackets.h"
#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace host {

std::string PastaUpdate() { return PastaAplicacao() + "Update/"; }

std::string UltimoNomeDoCaminho(const std::string& caminho)
{
    const std::size_t barra = caminho.find_last_of("/\\");
    return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

bool NomeSimplesValido(const std::string& nome)
{
    return !nome.empty() && nome != "." && nome.find_first_of("/\\") == std::string::npos &&
           nome.find("..") == std::string::npos && nome.find('\0') == std::string::npos;
}

void ExigirNomeSimples(const std::string& nome)
{
    if (!NomeSimplesValido(nome)) GerarErroFmt("Nome de arquivo inválido: %s", {nome});
}

std::string TrocarExtensao(const std::string& nome, const std::string& extensao)
{
    const std::size_t ponto = nome.rfind('.');
    return (ponto == std::string::npos ? nome : nome.substr(0, ponto)) + extensao;
}

namespace {

// A last name that names a file of the update folder: not "", "." or "..", without a NUL (which would
// end the path early).
bool NomeDeArquivo(const std::string& nome)
{
    return !nome.empty() && nome != "." && nome != ".." && nome.find('\0') == std::string::npos;
}

[[noreturn]] void ErroAbrir(const std::string& nome, int erro)
{
    throw rtl::EInOutError("Cannot open file \"Update/" + nome + "\". " + std::strerror(erro));
}

// The packed file; `nome` has no folder separator and names a file (NomeDeArquivo).
rtl::Variant LerPacote(const std::string& nome)
{
    const std::string caminho = PastaUpdate() + nome;
    std::error_code ec;
    std::ifstream in;
    errno = 0;
    if (std::filesystem::is_regular_file(caminho, ec)) in.open(caminho, std::ios::binary);
    if (!in.is_open() || !in) ErroAbrir(nome, errno ? errno : ENOENT);
    rtl::TBytes conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw rtl::EInOutError("Cannot read file \"Update/" + nome + "\".");
    db::TParams params;
    params.Add("UPDATE", data::ftBlob, db::ptInput).SetAsBytes(conteudo);
    return rpc::PackageParams(params);
}

} // namespace

rtl::Variant PacoteUpdate(const std::string& nome)
{
    ExigirNomeSimples(nome);
    return LerPacote(nome);
}

rtl::Variant PacoteUpdateDoCaminho(const std::string& caminho)
{
    const std::string nome = UltimoNomeDoCaminho(caminho);
    if (!NomeDeArquivo(nome)) ErroAbrir(nome, ENOENT);
    return LerPacote(nome);
}

rtl::Variant PacoteAtualizacaoDoCaminho(const std::string& caminho)
{
    const std::string nome = UltimoNomeDoCaminho(caminho);
    const std::string pacote = TrocarExtensao(nome, ".zip");
    if (!NomeDeArquivo(nome)) ErroAbrir(pacote, ENOENT);
    return LerPacote(pacote);
}

bool AtualizacaoNaPastaUpdate(const std::string& caminho)
{
    const std::string nome = UltimoNomeDoCaminho(caminho);
    if (!NomeDeArquivo(nome)) return false;
    std::error_code ec;
    const std::string arquivo = PastaUpdate() + nome;
    if (!std::filesystem::is_regular_file(arquivo, ec)) return false;
    return CompararVersao(VersaoArquivo(arquivo), TZuVersao{}) > 0;
}

} // namespace host
