/*
 * Builds and splits price lists held in one string, with entries of the form key=value joined by
 * semicolons. The adding functions append to the caller's string, and ListaPrecoSeparar takes it
 * apart again. Nothing is escaped, so keys must not contain ';' or '=' and values must not contain
 * ';'.
 */
#include "common/ZuListaPreco.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Pads on the left and cuts on the right: "7" gives "07", "ABC" gives "AB" and an empty text "00".
std::string DuasPosicoes(std::string texto)
{
    if (texto.size() < 2)
        texto.insert(0, 2 - texto.size(), '0');
    return texto.substr(0, 2);
}

} // namespace

std::string ListaPrecoChaveCategoria(const std::string& codigo) { return DuasPosicoes(codigo); }

std::string ListaPrecoChavePoltrona(std::int32_t poltrona) { return DuasPosicoes(std::to_string(poltrona)); }

std::string ListaPrecoValor(rtl::Currency valor) { return rtl::FormatFloat("#,##0.00", valor.ToExtended()); }

void ListaPrecoAdicionar(std::string& lista, const std::string& chave, const std::string& valor)
{
    if (!lista.empty())
        lista += ';';
    lista += chave;
    lista += '=';
    lista += valor;
}

void ListaPrecoAdicionar(std::string& lista, const std::string& chave, rtl::Currency valor)
{
    ListaPrecoAdicionar(lista, chave, ListaPrecoValor(valor));
}

void ListaPrecoAdicionarDescontoPoltrona(std::string& lista, std::int32_t poltrona, rtl::Currency total,
                                         rtl::Currency percentual)
{
    ListaPrecoAdicionar(lista, ListaPrecoChavePoltrona(poltrona), ListaPrecoValor(total) + "&" + ListaPrecoValor(percentual));
}

void ListaPrecoJuntar(std::string& lista, const std::string& outra)
{
    const std::string texto = rtl::Trim(outra);
    // Skipping blank text avoids a stray ';', which would later split into an empty entry.
    if (texto.empty())
        return;
    if (!lista.empty())
        lista += ';';
    lista += texto;
}

// Splits each entry at its first '=', so "01=5;02" gives 01 with 5 and 02 with an empty value.
std::vector<TListaPrecoItem> ListaPrecoSeparar(const std::string& lista)
{
    std::vector<TListaPrecoItem> itens;
    if (lista.empty())
        return itens;
    std::size_t inicio = 0;
    while (true) {
        std::size_t fim = lista.find(';', inicio);
        std::string entrada = lista.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        std::size_t igual = entrada.find('=');
        if (igual == std::string::npos)
            itens.push_back({entrada, ""});
        else
            itens.push_back({entrada.substr(0, igual), entrada.substr(igual + 1)});
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return itens;
}

// Without '&' the whole text is the total and the percentage is empty.
std::pair<std::string, std::string> ListaPrecoSepararDescontoPoltrona(const std::string& valor)
{
    std::size_t e = valor.find('&');
    if (e == std::string::npos)
        return {valor, ""};
    return {valor.substr(0, e), valor.substr(e + 1)};
}
