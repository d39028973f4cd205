#pragma once
// A packet of the schedule and connection searches as the point of sale reads it: its fields against
// the module's own layout (name, type, size of texts; tests/unit/horarios/layouts.txt pins each
// layout) and the listed values of each row.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

using Valores = std::vector<std::map<std::string, std::string>>;

// `definir` is the module's layout function (modules/horarios/LayoutBusca.h, LayoutConexao.h).
inline void Conferir(const boost::json::value& pacote, void (*definir)(data::TFieldDefs&), const Valores& valores)
{
    data::TFieldDefs layout;
    definir(layout);
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote));
    ASSERT_EQ(cds.FieldCount(), layout.Count());
    for (int i = 0; i < cds.FieldCount(); ++i) {
        SCOPED_TRACE(layout[i].Name);
        EXPECT_EQ(cds.Fields(i).FieldName(), layout[i].Name);
        EXPECT_EQ(cds.Fields(i).DataType(), layout[i].DataType);
        if (layout[i].DataType == data::ftString) {
            EXPECT_EQ(cds.Fields(i).Size(), layout[i].Size);
        }
    }
    ASSERT_EQ(cds.RecordCount(), static_cast<int>(valores.size()));
    int linha = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++linha)
        for (const auto& [nome, valor] : valores[linha])
            EXPECT_EQ(cds.FieldByName(nome).AsString(), valor) << nome << " row " << linha + 1;
}

} // namespace e2e
