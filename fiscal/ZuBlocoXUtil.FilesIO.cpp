#include "fiscal/ZuBlocoXUtil.FilesIO.h"

#include "common/ZuUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fiscal {

std::string PastaDoAplicativo() { return PastaAplicacao(); }

std::string ComBarraFinal(std::string_view caminho) {
    std::string r = rtl::Trim(caminho);
    if (!r.empty() && r.back() != '/') r += '/';
    return r;
}

void GravarTextoEmArquivo(const std::string& arquivo, std::string_view bytes, bool adicionar,
                          bool quebraDeLinha, bool criarPasta) {
    if (arquivo.empty()) return;
    std::error_code ec;
    const bool existe = std::filesystem::exists(arquivo, ec);
    if (existe && bytes.empty()) return;
    if (!existe && criarPasta) {
        auto pasta = std::filesystem::path(arquivo).parent_path();
        if (!pasta.empty()) std::filesystem::create_directories(pasta, ec);
    }
    EscreverNoArquivo(arquivo, bytes, adicionar && existe, quebraDeLinha);
}

void EscreverNoArquivo(const std::string& arquivo, std::string_view bytes, bool noFim, bool quebraDeLinha) {
    std::FILE* f = std::fopen(arquivo.c_str(), noFim ? "ab" : "wb");
    if (!f) throw rtl::Exception("Cannot create file \"" + arquivo + "\". " + std::strerror(errno));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (quebraDeLinha) ok = std::fwrite("\r\n", 1, 2, f) == 2 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw rtl::Exception("Cannot write file \"" + arquivo + "\". " + std::strerror(errno));
}

void GravarArquivo(const std::string& arquivo, std::string_view bytes, bool criarPasta) {
    GravarTextoEmArquivo(arquivo, bytes, false, false, criarPasta);
}

void GravarLinhaDeLog(const std::string& arquivo, std::string_view bytes, bool nomearNaoImprimiveis) {
    if (arquivo.empty()) return;
    try {
        GravarTextoEmArquivo(arquivo, nomearNaoImprimiveis ? NomearNaoImprimiveis(bytes) : std::string(bytes),
                             true, true, false);
    } catch (...) {
        // A log line that cannot be written is lost, never an error of the caller.
    }
}

std::string NomearNaoImprimiveis(std::string_view bytes) {
    std::string r;
    for (unsigned char c : bytes) {
        switch (c) {
        case 0: r += "[NUL]"; break;
        case 1: r += "[SOH]"; break;
        case 2: r += "[STX]"; break;
        case 3: r += "[ETX]"; break;
        case 5: r += "[ENQ]"; break;
        case 6: r += "[ACK]"; break;
        case 8: r += "[BS]"; break;
        case 9: r += "[TAB]"; break;
        case 10: r += "[LF]"; break;
        case 12: r += "[FF]"; break;
        case 13: r += "[CR]"; break;
        case 17: r += "[WAK]"; break;
        case 21: r += "[NAK]"; break;
        case 27: r += "[ESC]"; break;
        case 28: r += "[FS]"; break;
        case 29: r += "[GS]"; break;
        default:
            if (c >= 32 && c <= 126) r += static_cast<char>(c);
            else r += "[" + std::to_string(c) + "]";
        }
    }
    return r;
}

std::string CodigoUltimoErroHex(int codigo) {
    if (codigo == 0) codigo = errno;
    return rtl::IntToHex(static_cast<std::uint32_t>(codigo), 8);
}

std::string VersaoDoArquivo(const std::string&) { return {}; }

} // namespace fiscal
