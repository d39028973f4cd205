#include "common/ZuCrypt.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Built-in defaults, used until the configuration sets the installation's values.
constexpr std::uint16_t kMPadrao = 33797;
constexpr std::uint16_t kAPadrao = 12829;
constexpr std::uint16_t kChavePadrao = 24137;
constexpr const char* kAlfabetoPadrao = "pkceEK-8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT_sOBV73wtXJzQr";

struct Tabelas {
    TZuCryptConfig config;
    std::vector<std::uint32_t> digitos;                       // index -> character
    std::unordered_map<std::uint32_t, std::uint8_t> indices;  // character -> index
};

std::shared_ptr<const Tabelas> Montar(const TZuCryptConfig& config)
{
    auto t = std::make_shared<Tabelas>();
    t->config = config;
    if (rtl::IsValidUtf8(config.Alfabeto))
        t->digitos = rtl::CodePoints(config.Alfabeto);
    for (std::size_t i = 0; i < t->digitos.size() && i < 64; ++i)
        t->indices.emplace(t->digitos[i], static_cast<std::uint8_t>(i));
    if (t->digitos.size() != 64 || t->indices.size() != 64)
        throw rtl::Exception("Alfabeto de criptografia inválido: são necessários 64 caracteres distintos.");
    return t;
}

std::mutex gMutex;
std::shared_ptr<const Tabelas> gTabelas;

std::shared_ptr<const Tabelas> Atuais()
{
    std::lock_guard lock(gMutex);
    if (!gTabelas)
        gTabelas = Montar(TZuCryptConfig{kMPadrao, kAPadrao, kChavePadrao, kAlfabetoPadrao});
    return gTabelas;
}

std::uint16_t Avancar(std::uint16_t chave, std::uint8_t embaralhado, const TZuCryptConfig& c)
{
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(chave) + embaralhado) * c.M + c.A);
}

std::string Encriptar(const std::string& texto, std::uint16_t chave, const Tabelas& t)
{
    const std::string bytes = rtl::Utf8ToWin1252(texto);
    std::vector<std::uint8_t> embaralhados;
    embaralhados.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(ch) ^ (chave >> 8));
        embaralhados.push_back(b);
        chave = Avancar(chave, b, t.config);
    }
    // Groups of up to three bytes, little-endian, written as 6-bit digits from the lowest up.
    std::vector<std::uint32_t> saida;
    saida.reserve((embaralhados.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < embaralhados.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, embaralhados.size() - i);
        std::uint32_t grupo = 0;
        for (std::size_t k = 0; k < n; ++k)
            grupo |= static_cast<std::uint32_t>(embaralhados[i + k]) << (8 * k);
        for (std::size_t k = 0; k <= n; ++k)
            saida.push_back(t.digitos[(grupo >> (6 * k)) & 0x3F]);
    }
    return rtl::FromCodePoints(saida);
}

std::string Decriptar(const std::string& texto, std::uint16_t chave, const Tabelas& t)
{
    const std::vector<std::uint32_t> caracteres = rtl::CodePoints(texto);
    std::string embaralhados;
    embaralhados.reserve(caracteres.size() * 3 / 4 + 1);
    for (std::size_t i = 0; i < caracteres.size(); i += 4) {
        const std::size_t n = std::min<std::size_t>(4, caracteres.size() - i);
        if (n < 2)
            break; // a single trailing character carries no whole byte
        std::uint32_t grupo = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const auto it = t.indices.find(caracteres[i + k]);
            const std::uint32_t digito = it == t.indices.end() ? 0 : it->second;
            grupo |= digito << (6 * k);
        }
        for (std::size_t k = 0; k + 1 < n; ++k)
            embaralhados += static_cast<char>((grupo >> (8 * k)) & 0xFF);
    }
    std::string bytes;
    bytes.reserve(embaralhados.size());
    for (char ch : embaralhados) {
        const auto b = static_cast<std::uint8_t>(ch);
        bytes += static_cast<char>(b ^ (chave >> 8));
        chave = Avancar(chave, b, t.config); // the key always advances with the scrambled byte
    }
    return rtl::Win1252ToUtf8(bytes);
}

} // namespace

TZuCryptConfig ZuCryptConfig() { return Atuais()->config; }

void SetZuCryptConfig(const TZuCryptConfig& config)
{
    auto novas = Montar(config);
    std::lock_guard lock(gMutex);
    gTabelas = std::move(novas);
}

std::string Encriptar(const std::string& texto, std::uint16_t chave) { return Encriptar(texto, chave, *Atuais()); }

std::string Decriptar(const std::string& texto, std::uint16_t chave) { return Decriptar(texto, chave, *Atuais()); }

std::string EncriptarSenha(const std::string& texto)
{
    const auto t = Atuais();
    return Encriptar(texto, t->config.ChaveInicial, *t);
}

std::string DecriptarSenha(const std::string& texto)
{
    const auto t = Atuais();
    return Decriptar(texto, t->config.ChaveInicial, *t);
}
