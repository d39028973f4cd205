#pragma once
// The named fields of every row of a data packet joined by "|", decimals in one plain form (point as
// the decimal separator, no trailing zeros) whatever field type the packing chose for them.
#include "platform/data/ClientDataSet.h"

#include <regex>
#include <string>
#include <vector>

namespace movimentotest {

inline std::string NumeroSimples(std::string s)
{
    static const std::regex decimal("-?[0-9]+[.,][0-9]+");
    if (!std::regex_match(s, decimal)) return s;
    for (char& c : s)
        if (c == ',') c = '.';
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

inline std::vector<std::string> CamposDoPacote(const rtl::TBytes& pacote, const std::vector<std::string>& nomes)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    std::vector<std::string> linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string l;
        for (std::size_t i = 0; i < nomes.size(); ++i) {
            l += (i ? "|" : "") + NumeroSimples(cds.FieldByName(nomes[i]).AsString());
        }
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace movimentotest
