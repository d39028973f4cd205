#include "common/uCLPessoa.h"

#include "common/ZuUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include "platform/json/MarshalImpl.h"

TPessoa::TPessoa()
{
    Fisica = std::make_shared<TPessoaFisica>();
    Juridica = std::make_shared<TPessoaJuridica>();
}

std::int32_t SomaPesos(std::string_view digitos, std::int32_t A, std::int32_t B, std::int32_t C)
{
    std::int32_t soma = 0;
    std::int32_t peso = C;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        if (*it < '0' || *it > '9')
            throw rtl::EConvertError("'" + std::string(1, *it) + "' is not a valid integer value");
        soma += (*it - '0') * peso;
        peso = peso >= B ? A : peso + 1;
    }
    return soma;
}

std::int32_t DigitoModulo11(std::string_view digitos, std::int32_t A, std::int32_t B, std::int32_t C)
{
    std::int32_t resto = SomaPesos(digitos, A, B, C) % 11;
    return resto > 1 ? 11 - resto : 0;
}

namespace {

// Exactly n digits, not all the same, and the two check digits (weights A..B from the right) right.
bool DocumentoValido(std::string_view texto, std::size_t n, std::int32_t pesoMaximo)
{
    if (texto.size() != n || !SomenteNumeros(texto))
        return false;
    if (texto.find_first_not_of(texto[0]) == std::string_view::npos)
        return false;
    if (DigitoModulo11(texto.substr(0, n - 2), 2, pesoMaximo, 2) != texto[n - 2] - '0')
        return false;
    return DigitoModulo11(texto.substr(0, n - 1), 2, pesoMaximo, 2) == texto[n - 1] - '0';
}

} // namespace

bool ValidarCPF(std::string_view texto) { return DocumentoValido(texto, 11, 11); }

bool ValidarCNPJ(std::string_view texto) { return DocumentoValido(texto, 14, 9); }

bool ValidarEmail(std::string_view texto)
{
    // The local set: ASCII letters and digits, the signs below and U+0080 to U+00FF.
    auto local = [](std::uint32_t c) {
        constexpr std::string_view sinais = "!#$%&'*+-=?^_`{|}~";
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               (c < 0x80 && c != 0 && sinais.find(static_cast<char>(c)) != std::string_view::npos) ||
               (c >= 0x80 && c <= 0xFF);
    };
    auto dominio = [](std::uint32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    enum Estado {
        Inicio,      // start of the local part
        Palavra,     // in an unquoted word
        Aspas,       // in a quoted string
        Escape,      // after a backslash in a quoted string
        FimAspas,    // after a closing quote
        Ponto,       // after a dot of the local part
        Rotulo,      // start of a domain label
        NoRotulo,    // in a domain label
        Hifen        // after a hyphen in a domain label
    };
    Estado estado = Inicio;
    int rotulos = 1;
    for (std::uint32_t c : rtl::CodePoints(texto)) {
        switch (estado) {
        case Inicio:
            if (local(c))
                estado = Palavra;
            else if (c == '"')
                estado = Aspas;
            else
                return false;
            break;
        case Palavra:
            if (c == '@')
                estado = Rotulo;
            else if (c == '.')
                estado = Ponto;
            else if (!local(c))
                return false;
            break;
        case Aspas:
            if (c == '"')
                estado = FimAspas;
            else if (c == '\\')
                estado = Escape;
            else if (c > 0xFF || c == '\r')
                return false;
            break;
        case Escape: estado = Aspas; break;
        case FimAspas:
            if (c == '@')
                estado = Rotulo;
            else if (c == '.')
                estado = Ponto;
            else
                return false;
            break;
        case Ponto:
            if (local(c))
                estado = Palavra;
            else if (c == '"')
                estado = Aspas;
            else
                return false;
            break;
        case Rotulo:
            if (!dominio(c))
                return false;
            estado = NoRotulo;
            break;
        case NoRotulo:
            if (c == '.') {
                estado = Rotulo;
                ++rotulos;
            } else if (c == '-') {
                estado = Hifen;
            } else if (!dominio(c)) {
                return false;
            }
            break;
        case Hifen:
            if (dominio(c))
                estado = NoRotulo;
            else if (c != '-')
                return false;
            break;
        }
    }
    return estado == NoRotulo && rotulos > 1;
}

JSON_INSTANTIATE(TPessoa)
JSON_INSTANTIATE(TPessoaFisica)
JSON_INSTANTIATE(TPessoaJuridica)
JSON_INSTANTIATE(TPessoaFuncionario)
