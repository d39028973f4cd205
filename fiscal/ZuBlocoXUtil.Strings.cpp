#include "fiscal/ZuBlocoXUtil.Strings.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fiscal {

namespace {
bool Digito(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string_view> Partes(std::string_view texto, char separador) {
    std::vector<std::string_view> partes;
    std::size_t inicio = 0;
    while (true) {
        std::size_t p = texto.find(separador, inicio);
        if (p == std::string_view::npos) {
            partes.push_back(texto.substr(inicio));
            return partes;
        }
        partes.push_back(texto.substr(inicio, p - inicio));
        inicio = p + 1;
    }
}

std::string NormalizarParte(std::string_view parte) {
    if (parte.empty()) return "000000000";
    std::string aparada = rtl::Trim(parte);
    if (EhNumerico(aparada)) {
        if (aparada.size() > 9) return aparada.substr(0, 9);
        return std::string(9 - aparada.size(), '0') + aparada;
    }
    return aparada;
}
} // namespace

std::string TextoEntre(std::string_view texto, std::string_view inicio, std::string_view fim,
                       bool incluirMarcadores) {
    std::size_t a = texto.find(inicio);
    if (a == std::string_view::npos) return {};
    std::size_t depois = a + inicio.size();
    std::size_t b = texto.find(fim, depois);
    if (b == std::string_view::npos) return {};
    if (incluirMarcadores) return std::string(texto.substr(a, b + fim.size() - a));
    return std::string(texto.substr(depois, b - depois));
}

int UltimaPosicao(std::string_view sub, std::string_view texto) {
    if (sub.empty()) return 0;
    std::size_t p = texto.rfind(sub);
    if (p == std::string_view::npos) return 0;
    return static_cast<int>(rtl::CharCount(texto.substr(0, p))) + 1;
}

int ContarOcorrencias(std::string_view texto, std::string_view sub) {
    if (sub.empty()) return 0;
    int n = 0;
    for (std::size_t p = texto.find(sub); p != std::string_view::npos; p = texto.find(sub, p + 1)) ++n;
    return n;
}

bool EhNumerico(std::string_view texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), Digito);
}

std::string ApenasDigitos(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (Digito(c)) r += c;
    return r;
}

std::string Espacos(int quantidade) { return std::string(static_cast<std::size_t>(std::max(quantidade, 0)), ' '); }

std::string PreencherEsquerda(std::string_view texto, int tamanho, char preenchimento) {
    int n = rtl::Length(texto);
    if (n >= tamanho) return rtl::LeftStr(texto, std::max(tamanho, 0));
    return std::string(static_cast<std::size_t>(tamanho - n), preenchimento) + std::string(texto);
}

std::string RemoverOcorrencias(std::string_view padrao, std::string_view texto) {
    if (padrao.empty()) return std::string(texto);
    return rtl::StringReplace(texto, padrao, "", rtl::rfReplaceAll);
}

std::string ValorOuPadrao(const std::string& valor, const std::string& padrao, bool aparar) {
    return (aparar ? rtl::Trim(valor) : valor).empty() ? padrao : valor;
}

std::string TrocarQuebrasDeLinha(std::string_view texto, std::string_view novaQuebra) {
    if (rtl::Trim(texto).empty()) return std::string(texto);
    std::string r = rtl::StringReplace(texto, "\r\n", "\n", rtl::rfReplaceAll);
    r = rtl::StringReplace(r, "\r", "\n", rtl::rfReplaceAll);
    if (novaQuebra != "\n") r = rtl::StringReplace(r, "\n", novaQuebra, rtl::rfReplaceAll);
    return r;
}

std::string SubstituirRapido(std::string_view texto, std::string_view antigo, std::string_view novo,
                             bool substituirTodos, bool ignorarCaixa) {
    if (texto.empty() || antigo.empty()) return std::string(texto);
    unsigned flags = (substituirTodos ? rtl::rfReplaceAll : 0u) | (ignorarCaixa ? rtl::rfIgnoreCase : 0u);
    return rtl::StringReplace(texto, antigo, novo, flags);
}

std::string ParaUTF8(std::string_view texto) { return std::string(texto); }

std::string DeUTF8(std::string_view bytes) {
    if (rtl::IsValidUtf8(bytes)) return std::string(bytes);
    return rtl::Win1252ToUtf8(bytes);
}

double CompararVersoes(std::string_view a, std::string_view b, char separador) {
    if (rtl::Trim(a) == rtl::Trim(b)) return 0;
    auto pa = Partes(a, separador);
    auto pb = Partes(b, separador);
    std::size_t n = std::max(pa.size(), pb.size()); // separators + 1
    double soma = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double peso = std::pow(10.0, static_cast<double>(n - 1 - i));
        std::string x = NormalizarParte(i < pa.size() ? pa[i] : std::string_view{});
        std::string y = NormalizarParte(i < pb.size() ? pb[i] : std::string_view{});
        if (x != y) soma += x > y ? peso : -peso;
    }
    return soma;
}

std::string ObscurecerTexto(std::string_view bytes, std::string_view chave) {
    std::string r(bytes);
    if (r.empty() || chave.empty()) return r;
    for (std::size_t i = 0; i < r.size(); ++i) {
        char k = chave[i % chave.size()];
        if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
    }
    return r;
}

} // namespace fiscal
