// TSMImpressos: life cycle, the stock flag of a printed form on the session's write connection and
// the fiscal printer of a point of sale.
#include "modules/impressos/uSMImpressos.h"

#include "common/uTipo/ImpressoraFiscal.h"
#include "host/uImpressoraFiscal.h"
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

std::shared_ptr<TECF> TSMImpressos::SerieECF(const std::string& pSeccionamento_Codigo, const std::string& pEmpresa,
                                             std::int32_t pPDV)
{
    return host::SerieECF(KorvaneServidor->ConexaoMysqlGravacao(), pSeccionamento_Codigo, pEmpresa, pPDV);
}
