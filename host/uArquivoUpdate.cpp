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

bool ExisteNaPastaUpdate(const std::string& nome)
{
    if (!NomeSimplesValido(nome)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PastaUpdate() + nome, ec);
}

rtl::Variant PacoteUpdate(const std::string& nome)
{
    ExigirNomeSimples(nome);
    const std::string caminho = PastaUpdate() + nome;
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(caminho, ec)) in.open(caminho, std::ios::binary);
    if (!in.is_open() || !in) {
        const int erro = errno ? errno : ENOENT;
        throw rtl::EInOutError("Cannot open file \"Update/" + nome + "\". " + std::strerror(erro));
    }
    rtl::TBytes conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw rtl::EInOutError("Cannot read file \"Update/" + nome + "\".");
    db::TParams params;
    params.Add("UPDATE", data::ftBlob, db::ptInput).SetAsBytes(conteudo);
    return rpc::PackageParams(params);
}

} // namespace host
