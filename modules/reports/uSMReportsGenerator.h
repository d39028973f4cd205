#pragma once
// TSMReportsGenerator: the definitions of the tabular reports that the point of sale prints itself: a
// report's header (title, data source, page and break settings) from table Geralst and its field
// definitions (column, title, mask, position, style, totals) from table Geradet. The server prints
// nothing.
//
// Conventions: each call makes its own query on the calling session's read connection and its own
// client dataset, and frees both before it returns, so the module holds nothing between calls (its
// destruction has nothing to close). The packets' fields are the module's own layout (ReportsCampos.h),
// not the columns' types: flags arrive as 1 or 0 and a text longer than its field is cut to its size.
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string_view>

class TSMReportsGenerator : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMReportsGenerator";

    // ---- Report definitions (uSMReportsGeneratorDefinicoes.cpp) -------------------------------------
    // The header packet of the Geralst rows whose Numero is the argument; empty (all fields defined)
    // when there is none.
    rtl::Variant BuscarConfiguracaoRelatorio(std::int32_t Relatorio_Numero);
    // The packet of the distinct Geradet rows of the report (Relatorio = the header's Codigo), in no
    // particular order; empty when there is none.
    rtl::Variant BuscarConfiguracaoCampos(std::int32_t Relatorio_Codigo);
};

// Registers the server class DSReportsGenerator (module TSMReportsGenerator) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMReportsGenerator(rpc::TDSServer& server);
