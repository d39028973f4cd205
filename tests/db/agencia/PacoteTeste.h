#pragma once
// Reading a returned data packet in the agency's database tests.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <vector>

namespace korvane::test {

using Rows = std::vector<std::string>;

// Every row of a packet as the texts of the given columns joined by "|": "-" for NULL, date-times as
// "yyyy-mm-dd hh:nn".
inline Rows Linhas(const rtl::Variant& pacote, const std::vector<std::string>& campos)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    Rows out;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (i) linha += "|";
            const auto& f = cds.FieldByName(campos[i]);
            if (f.IsNull())
                linha += "-";
            else if (f.DataType() == data::ftDateTime)
                linha += rtl::FormatDateTime("yyyy-mm-dd hh:nn", f.AsDateTime());
            else
                linha += f.AsString();
        }
        out.push_back(linha);
    }
    return out;
}

} // namespace korvane::test
