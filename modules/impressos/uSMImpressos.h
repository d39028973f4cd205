#pragma once
// TSMImpressos: the printed-forms module. For now the stock flag that the baggage tags move
// (MarcarImpressoUtilizado on the session's write connection) and the fiscal printer of a point of
// sale (SerieECF). One instance per client session; the agency module creates one for a call and
// frees it.
//
// Conventions: the values are bound as statement parameters; the stock update itself is the sales
// module's (TSMVendas::MarcarImpressoUtilizado), given the write connection.
#include "platform/rpc/Session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TECF;

class TSMImpressos : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMImpressos";

    TSMImpressos();
    ~TSMImpressos() override;

    // Sets or clears the used flag of the stock form; a failure is logged, never raised.
    void MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, bool Utilizado);
    // The fiscal printer of the agency, company (left-padded with "0" to 5) and point of sale, on the
    // session's write connection (host/uImpressoraFiscal.h has the fields); none raises "Impressora não
    // cadastrada ou indisponível ECF no caixa %d".
    std::shared_ptr<TECF> SerieECF(const std::string& pSeccionamento_Codigo, const std::string& pEmpresa,
                                   std::int32_t pPDV);
};

// Registers the server class DSCImpressos (module TSMImpressos) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMImpressos(rpc::TDSServer& server);
