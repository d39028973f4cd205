#pragma once
// The rows of a data packet as text, each row's fields joined by "|" in field order, for comparing a
// whole packet with a list of expected rows.
#include "platform/data/ClientDataSet.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace korvane::test {

inline std::vector<std::string> LinhasDoPacote(const rtl::TBytes& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    std::vector<std::string> out;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        for (int i = 0; i < cds.FieldCount(); ++i) linha += (i ? "|" : "") + cds.Fields(i).AsString();
        out.push_back(linha);
    }
    return out;
}

// A packet as the wire carries it: an array of byte numbers.
inline std::vector<std::string> LinhasDoPacote(const boost::json::value& bytes)
{
    rtl::TBytes b;
    for (const boost::json::value& n : bytes.as_array()) b.push_back(static_cast<std::uint8_t>(n.to_number<int>()));
    return LinhasDoPacote(b);
}

// The rows of a packet that keeps no order: each row the texts of the named fields joined by "|" ("-"
// for NULL), the rows sorted.
inline std::vector<std::string> LinhasOrdenadas(const rtl::TBytes& pacote, const std::vector<std::string>& campos)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    std::vector<std::string> out;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const data::TField& f = cds.FieldByName(campos[i]);
            linha += (i ? "|" : "") + (f.IsNull() ? std::string("-") : f.AsString());
        }
        out.push_back(linha);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace korvane::test
