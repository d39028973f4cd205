/*
 * Turns a tree of parts into the text of a MIME message and supplies the encodings its headers and
 * bodies need. The caller converts texts with Converter, encodes headers with PalavraCodificada
 * and bodies with QuotedPrintable or Base64EmLinhas, and stores the results in the tree. Escrever
 * comes last: it copies headers and bodies as they stand and encodes nothing itself.
 */
#include "fiscal/ZuMailMime.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>

namespace fiscal::mime {

namespace {

constexpr char kHexa[] = "0123456789ABCDEF";

// The byte must be unsigned, or the shift could give a negative index. 0xE9 becomes "=E9".
void Escapar(std::string& out, unsigned char c)
{
    out += '=';
    out += kHexa[c >> 4];
    out += kHexa[c & 15];
}

// One line of the text (without its break) in quoted-printable, with soft breaks before 76.
void LinhaQP(std::string& out, std::string_view linha)
{
    std::size_t coluna = 0;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        auto c = static_cast<unsigned char>(linha[i]);
        bool ultimo = i + 1 == linha.size();
        // A blank at the end of a line is escaped because mail transports may strip it.
        bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo);
        std::size_t largura = literal ? 1 : 3;
        // Column 75 is the limit, leaving room for the "=" of the soft break. At column 73 an
        // escape of width 3 would reach 76, so it moves whole to the next line.
        if (coluna + largura > 75) {
            out += "=\r\n";
            coluna = 0;
        }
        if (literal)
            out += static_cast<char>(c);
        else
            Escapar(out, c);
        coluna += largura;
    }
}

std::string Fronteira()
{
    static std::atomic<unsigned> contador{0};
    auto agora = std::chrono::steady_clock::now().time_since_epoch().count();
    // "=_" can't occur in quoted-printable or base64 output, so encoded bodies can't contain the
    // boundary. The counter keeps nested multiparts apart.
    return "=_ZuMail_" + std::to_string(++contador) + "_" + std::to_string(agora);
}

} // namespace

std::string QuotedPrintable(std::string_view texto)
{
    std::string out;
    out.reserve(texto.size() + texto.size() / 8);
    std::size_t p = 0;
    // The "<=" admits the empty last line after a final break. LF and CRLF both come out as CRLF.
    while (p <= texto.size()) {
        std::size_t f = texto.find('\n', p);
        std::string_view linha = texto.substr(p, f == std::string_view::npos ? std::string_view::npos : f - p);
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        LinhaQP(out, linha);
        if (f == std::string_view::npos) break;
        out += "\r\n";
        p = f + 1;
    }
    return out;
}

std::string Base64EmLinhas(std::string_view bytes)
{
    std::string b = rtl::EncodeBase64(bytes);
    std::string out;
    out.reserve(b.size() + b.size() / 38 + 2);
    for (std::size_t i = 0; i < b.size(); i += 76) {
        out.append(b, i, 76);
        out += "\r\n";
    }
    return out;
}

// Plain ASCII comes back unchanged, which BuildMimeMess uses to decide on quotes. Otherwise "São
// 1" in UTF-8 gives "=?UTF-8?Q?S=C3=A3o_1?=".
std::string PalavraCodificada(std::string_view texto, const std::string& charset)
{
    bool simples = true;
    for (unsigned char c : texto) simples = simples && c >= 32 && c < 127;
    if (simples) return std::string(texto);
    std::string out = "=?" + charset + "?Q?";
    for (unsigned char c : texto) {
        if (c == ' ')
            out += '_';
        else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            out += static_cast<char>(c);
        else
            Escapar(out, c);
    }
    return out + "?=";
}

std::string Converter(std::string_view texto, const std::string& de, const std::string& para)
{
    if (texto.empty() || rtl::SameText(de, para)) return std::string(texto);
    iconv_t cd = ::iconv_open(para.c_str(), de.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(texto);
    std::string entrada(texto), saida(texto.size() * 4 + 16, '\0');
    char* in = entrada.data();
    char* out = saida.data();
    std::size_t restoIn = entrada.size(), restoOut = saida.size();
    std::size_t r = ::iconv(cd, &in, &restoIn, &out, &restoOut);
    ::iconv_close(cd);
    // An unknown charset or a failed conversion gives back the original text, not a half-converted
    // one.
    if (r == static_cast<std::size_t>(-1)) return std::string(texto);
    saida.resize(saida.size() - restoOut);
    return saida;
}

std::string TipoPorExtensao(const std::string& nome)
{
    static const std::map<std::string, std::string> tipos = {{"png", "image/png"}, {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"}, {"gif", "image/gif"}, {"bmp", "image/bmp"}, {"svg", "image/svg+xml"},
        {"pdf", "application/pdf"}, {"xml", "text/xml"}, {"txt", "text/plain"}, {"htm", "text/html"},
        {"html", "text/html"}, {"zip", "application/zip"}};
    // The last dot counts, in either letter case: "Nota.v2.PDF" is application/pdf.
    std::size_t p = nome.rfind('.');
    if (p == std::string::npos) return "application/octet-stream";
    auto it = tipos.find(rtl::LowerCase(nome.substr(p + 1)));
    return it == tipos.end() ? "application/octet-stream" : it->second;
}

// Calls itself for each child. A multipart gets its Content-Type here, so its cabecalhos must not
// carry one, and its corpo is not written.
std::string Escrever(const Parte& parte)
{
    std::string out;
    std::string fronteira;
    for (const auto& [nome, valor] : parte.cabecalhos) out += nome + ": " + valor + "\r\n";
    if (!parte.multipart.empty()) {
        fronteira = Fronteira();
        out += "Content-Type: multipart/" + parte.multipart + "; boundary=\"" + fronteira + "\"\r\n";
    }
    out += "\r\n";
    if (parte.multipart.empty()) return out + parte.corpo;
    // The line break before a boundary belongs to the boundary (RFC 2046 5.1.1): a part's own last
    // line break stays its own.
    for (const Parte& f : parte.filhas) out += "--" + fronteira + "\r\n" + Escrever(f) + "\r\n";
    return out + "--" + fronteira + "--\r\n";
}

} // namespace fiscal::mime
