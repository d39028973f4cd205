// The QR address of a ticket issued in contingency: the consultation base, the access key, the
// environment and the key's signature made with the issuing company's private key.
#include "modules/bpe/ZuBPe.h"

#include "common/ZuUtils.h"
#include "fiscal/ZuEAD.h"
#include "host/uConfigLocal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The company code names a file: digits only, so that it can never leave the folder.
std::string CodigoEmpresaCertificado(const std::string& codigo)
{
    if (codigo.empty() || !std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw rtl::Exception("Código de empresa inválido para o certificado da contingência: \"" + codigo + "\"");
    return codigo;
}

} // namespace

std::string TZuBPE::ArquivoCertificadoContingencia() const
{
    return (std::filesystem::path(PastaAplicacao()) / "certificados" /
            ("CERTIFICADO_" + CodigoEmpresaCertificado(Passagem.BilheteCodigo) + ".crt"))
        .string();
}

void TZuBPE::ObterChavePrivada(std::string& Chave)
{
    const std::string arquivo = ArquivoCertificadoContingencia();
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw rtl::EInOutError("Cannot open file \"" + arquivo + "\". " + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw rtl::EInOutError("Cannot read file \"" + arquivo + "\".");
    // The lines as a string list gives them back: each one ended by CR LF.
    rtl::TStringList linhas;
    linhas.SetText(ss.str());
    Chave.clear();
    for (const std::string& linha : linhas) Chave += linha + "\r\n";
}

std::string TZuBPE::AssinarChaveQRCode()
{
    std::string base = Identificacao.URLQRCode;
    if (base.empty()) {
        const std::string uf = rtl::UpperCase(Identificacao.UFInicioViagem);
        if (uf == "RS" || uf == "RO" || uf == "PR")
            base = ConfigLocal().BPeURLQRCodePortal();
        else if (uf == "MS")
            base = ConfigLocal().BPeURLQRCodeMS();
    }
    fiscal::TZuEAD ead;
    ead.OnGetChavePrivada = [this](std::string& chave) { ObterChavePrivada(chave); };
    const std::string assinatura =
        ead.CalcularAssinatura(Identificacao.ChaveAcesso, fiscal::dgstSHA1, fiscal::outBase64);
    // The Base64 text goes in as it is: the portals read it without URL decoding.
    return base + "?chBPe=" + Identificacao.ChaveAcesso + "&tpAmb=" + std::to_string(Identificacao.TipoAmbiente) +
           "&sign=" + assinatura;
}
