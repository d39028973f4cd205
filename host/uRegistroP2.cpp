/*
 * Stores the P2 list as one XML file and reads it back, with the company and state it was built
 * for written into the packet itself. The keyed GravarRegistroP2 inserts the two values into the
 * text and hands it to the plain one, which writes a temporary file and renames it.
 * ChaveRegistroP2 works on text already read, so it needs no lock.
 */
#include "host/uRegistroP2.h"

#include "common/ZuUtils.h"
#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace host {

std::string ArquivoRegistroP2() { return PastaAplicacao() + "registroP2.cds"; }

std::recursive_mutex& LockRegistroP2()
{
    // Recursive, because a caller that holds it across a read and a rewrite enters it again in
    // both routines.
    static std::recursive_mutex lock;
    return lock;
}

void GravarRegistroP2(const std::string& xml)
{
    std::lock_guard<std::recursive_mutex> guard(LockRegistroP2());
    const std::string destino = ArquivoRegistroP2();
    // Unique per process and write, in the same folder (a rename does not cross file systems).
    static std::atomic<unsigned> sequencia{0};
    // For process 812 the first write goes to registroP2.cds.tmp812_0, the next to
    // registroP2.cds.tmp812_1.
    const std::string temporario =
        destino + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(sequencia.fetch_add(1));
    {
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream state before
        // the rename.
        out.flush();
        if (!out) {
            // Saved first, since std::remove may overwrite errno.
            const int erro = errno;
            std::remove(temporario.c_str());
            throw rtl::Exception("Não foi possível gravar " + destino + ": " + std::strerror(erro));
        }
    }
    if (std::rename(temporario.c_str(), destino.c_str()) != 0) {
        const int erro = errno;
        std::remove(temporario.c_str());
        throw rtl::Exception("Não foi possível gravar " + destino + ": " + std::strerror(erro));
    }
}

namespace {

// The packet's own PARAMS element: the last one before the end of its METADATA (a nested dataset's
// come earlier, inside its field).
constexpr const char* kParamsVazio = "<PARAMS/></METADATA>";
// Writer and reader share these names; after a change, files already written would count as having
// no key.
constexpr const char* kAtributoEmpresa = "KorvaneP2Empresa";
constexpr const char* kAtributoUF = "KorvaneP2UF";

// Escaping the quote lets Atributo take the next quote as the end of the value.
std::string Escapar(const std::string& valor)
{
    std::string out;
    for (char c : valor) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// One pass from left to right, so nothing is decoded twice: "&amp;lt;" becomes "&lt;", not "<".
std::string Desescapar(const std::string& valor)
{
    static const std::pair<const char*, char> kEntidades[] = {{"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    for (std::size_t i = 0; i < valor.size();) {
        bool trocado = false;
        if (valor[i] == '&') {
            for (const auto& [entidade, c] : kEntidades) {
                if (valor.compare(i, std::strlen(entidade), entidade) == 0) {
                    out += c;
                    i += std::strlen(entidade);
                    trocado = true;
                    break;
                }
            }
        }
        // An ampersand that starts none of the four entities is copied as it stands.
        if (!trocado) out += valor[i++];
    }
    return out;
}

// The value of the attribute in the element's text; nullopt when absent.
std::optional<std::string> Atributo(const std::string& elemento, const std::string& nome)
{
    // The leading space keeps the name from matching the tail of a longer attribute name.
    const std::string marca = " " + nome + "=\"";
    const std::size_t inicio = elemento.find(marca);
    if (inicio == std::string::npos) return std::nullopt;
    const std::size_t valor = inicio + marca.size();
    const std::size_t fim = elemento.find('"', valor);
    if (fim == std::string::npos) return std::nullopt;
    return Desescapar(elemento.substr(valor, fim - valor));
}

} // namespace

void GravarRegistroP2(const std::string& xml, const TChaveRegistroP2& chave)
{
    const std::size_t pos = xml.find(kParamsVazio);
    // Raised before the file is touched, so the previous list stays.
    if (pos == std::string::npos) throw rtl::Exception("Lista P2 sem o elemento PARAMS do pacote.");
    std::string texto = xml;
    // Only the 9 characters of the empty element are replaced; the closing METADATA tag that was
    // matched with it remains.
    texto.replace(pos, std::strlen("<PARAMS/>"),
                  std::string("<PARAMS ") + kAtributoEmpresa + "=\"" + Escapar(chave.Empresa) + "\" " + kAtributoUF +
                      "=\"" + Escapar(chave.UF) + "\"/>");
    GravarRegistroP2(texto);
}

std::optional<TChaveRegistroP2> ChaveRegistroP2(const std::string& xml)
{
    const std::size_t fimMetadados = xml.find("</METADATA>");
    if (fimMetadados == std::string::npos) return std::nullopt;
    // Searching backwards from the end of the metadata finds the last PARAMS before it, and the
    // cut there keeps row data out of the attribute search.
    const std::size_t inicio = xml.rfind("<PARAMS", fimMetadados);
    if (inicio == std::string::npos) return std::nullopt;
    const std::string elemento = xml.substr(inicio, fimMetadados - inicio);
    std::optional<std::string> empresa = Atributo(elemento, kAtributoEmpresa);
    std::optional<std::string> uf = Atributo(elemento, kAtributoUF);
    // Both attributes must be present, but an empty value counts: an empty company is a valid key.
    if (!empresa || !uf) return std::nullopt;
    return TChaveRegistroP2{std::move(*empresa), std::move(*uf)};
}

std::optional<std::string> LerRegistroP2()
{
    std::lock_guard<std::recursive_mutex> guard(LockRegistroP2());
    std::ifstream in(ArquivoRegistroP2(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream texto;
    // An empty file gives an empty string, not nullopt.
    texto << in.rdbuf();
    return texto.str();
}

} // namespace host
