/*
 * Turns a constant packet layout into field definitions, appending to what defs already holds.
 */
#include "platform/data/CampoPacote.h"

#include "platform/data/DataSet.h"

#include <string>

namespace data {

void DefinirCampos(TFieldDefs& defs, std::span<const TCampoPacote> campos)
{
    for (const TCampoPacote& c : campos) defs.Add(std::string(c.Nome), c.Tipo, c.Tamanho);
}

} // namespace data
