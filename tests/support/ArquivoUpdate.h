#pragma once
// The bytes of an update file handed out as the packed parameter list with its one blob parameter
// "UPDATE": in process (a Variant array of [name, value] pairs) and on the wire (the same as JSON,
// the value an array of byte numbers).
#include "platform/rtl/Variant.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace korvane::test {

inline std::string ConteudoUpdate(const rtl::Variant& pacote)
{
    EXPECT_TRUE(pacote.IsVarArray());
    if (!pacote.IsVarArray() || pacote.Elements().size() != 1) return "(not one parameter)";
    const rtl::Variant& par = pacote.Elements()[0];
    EXPECT_EQ(par.Elements()[0].AsString(), "UPDATE");
    const rtl::TBytes& b = par.Elements()[1].AsBytes();
    return std::string(b.begin(), b.end());
}

inline std::string ConteudoUpdate(const boost::json::value& pacote)
{
    const boost::json::array& lista = pacote.as_array();
    EXPECT_EQ(lista.size(), 1u);
    if (lista.size() != 1) return "(not one parameter)";
    const boost::json::array& par = lista.at(0).as_array();
    EXPECT_EQ(par.at(0).as_string(), "UPDATE");
    std::string texto;
    for (const boost::json::value& b : par.at(1).as_array()) texto += static_cast<char>(b.to_number<int>());
    return texto;
}

} // namespace korvane::test
