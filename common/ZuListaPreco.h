#pragma once
// Per-category and per-seat price lists: the text form in which the fare engine hands prices for
// every vehicle category and seat to the trip search, the point of sale and the seat map.
//
// A list is entries "key=value" separated by ";" (nothing before the first or after the last; an
// empty list is the empty text). Keys: a category code or seat number, left-padded with "0" to two
// characters and cut to the first two. Amounts and percentages: "#,##0.00" under the process's
// number format (1.234,50; -10,00). A seat's discount value is "total&percentage". Entries keep
// the order in which they were appended; a key may appear more than once.
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TListaPrecoItem {
    std::string Chave;
    std::string Valor;
};

// The two-character keys.
std::string ListaPrecoChaveCategoria(const std::string& codigo); // "1" -> "01", "123" -> "12"
std::string ListaPrecoChavePoltrona(std::int32_t poltrona);      // 7 -> "07", 101 -> "10"
// An amount as a list value, from the Currency widened to extended precision (12.345 -> 12,35).
std::string ListaPrecoValor(rtl::Currency valor);

// Appends "chave=valor", after a ";" unless the list is empty.
void ListaPrecoAdicionar(std::string& lista, const std::string& chave, const std::string& valor);
void ListaPrecoAdicionar(std::string& lista, const std::string& chave, rtl::Currency valor);
// Appends a seat's "total&percentage" entry (seat 7, 85, 15 -> "07=85,00&15,00").
void ListaPrecoAdicionarDescontoPoltrona(std::string& lista, std::int32_t poltrona, rtl::Currency total,
                                         rtl::Currency percentual);
// Joins another list (trimmed) after this one with ";"; an empty other list changes nothing and
// an empty list takes the other unchanged.
void ListaPrecoJuntar(std::string& lista, const std::string& outra);

// The entries of a list: the key is the text before the first "=", the value the rest.
std::vector<TListaPrecoItem> ListaPrecoSeparar(const std::string& lista);
// A seat's discount value split at "&": total and percentage texts (no "&": the whole text, "").
std::pair<std::string, std::string> ListaPrecoSepararDescontoPoltrona(const std::string& valor);
