#pragma once
// A packet of the schedule and connection searches as the point of sale reads it: its fields against
// a layout (name, type, size of texts) and the listed values of each row.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace e2e {

struct Campo {
    const char* nome;
    data::TFieldType tipo;
    int tamanho;
};

using Valores = std::vector<std::map<std::string, std::string>>;

inline void Conferir(const boost::json::value& pacote, const std::vector<Campo>& layout, const Valores& valores)
{
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote));
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(layout.size()));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        SCOPED_TRACE(layout[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), layout[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), layout[i].tipo);
        if (layout[i].tipo == data::ftString) {
            EXPECT_EQ(cds.Fields(i).Size(), layout[i].tamanho);
        }
    }
    ASSERT_EQ(cds.RecordCount(), static_cast<int>(valores.size()));
    int linha = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++linha)
        for (const auto& [nome, valor] : valores[linha])
            EXPECT_EQ(cds.FieldByName(nome).AsString(), valor) << nome << " row " << linha + 1;
}

} // namespace e2e
