#pragma once
// The field layouts of the connection packets: the legs of the second generation (123 fields), of the
// first generation (57), the list of legs (40), and the totals of a connection. Every layout takes
// its names, types and sizes from one table, so a field reads alike in each packet.
namespace data {
class TFieldDefs;
}

namespace horarios {

void DefinirCamposConexaoV2(data::TFieldDefs& defs);
void DefinirCamposConexao(data::TFieldDefs& defs);
void DefinirCamposListaConexao(data::TFieldDefs& defs);
void DefinirCamposTotalizacao(data::TFieldDefs& defs);

} // namespace horarios
