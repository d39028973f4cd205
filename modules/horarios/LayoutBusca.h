#pragma once
// The field layouts of the schedule search packets: CarregarHorariosParam (115 fields) and
// CarregarHorariosParam_v3 (59), each from its table in LayoutBusca.cpp.
namespace data {
class TFieldDefs;
}

namespace horarios {

void DefinirCamposBusca(data::TFieldDefs& defs);
void DefinirCamposBuscaV3(data::TFieldDefs& defs);

} // namespace horarios
