// TSMImpressos: life cycle and the stock flag of a printed form on the session's write connection.
#include "modules/impressos/uSMImpressos.h"

#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"

TSMImpressos::TSMImpressos() = default;

TSMImpressos::~TSMImpressos() = default;

void TSMImpressos::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, std::int32_t Numero, bool Utilizado)
{
    TSMVendas vendas;
    vendas.MarcarImpressoUtilizado(Empresa, Modelo, Serie, Numero, KorvaneServidor->ConexaoMysqlGravacao(), Utilizado);
}
