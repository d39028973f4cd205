#pragma once
// A packet layout as a table: each field's name, type and, for a text, its size in characters. A
// module writes its packet's fields once as a constant table, defines them on a dataset with
// DefinirCampos, and its tests read the same table.
#include "platform/data/FieldTypes.h"

#include <span>
#include <string_view>

namespace data {

class TFieldDefs;

struct TCampoPacote {
    std::string_view Nome;
    TFieldType Tipo;
    int Tamanho = 0; // characters of a text field, 0 where the type has no size
};

// Adds the fields to defs in the table's order.
void DefinirCampos(TFieldDefs& defs, std::span<const TCampoPacote> campos);

} // namespace data
