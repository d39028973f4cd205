// TSMImpressos: life cycle and the fiscal printer of a point of sale (the stock-side checks are in
// uSMImpressosEstoque.cpp).
#include "modules/impressos/uSMImpressos.h"

#include "common/uTipo/ImpressoraFiscal.h"
#include "host/uImpressoraFiscal.h"
#include "host/uSMContainer.h"

// The provider dspECF is served by the provider calls; its queries are bound to the calling session's
// write connection before each call.
TSMImpressos::TSMImpressos()
{
    MontarProviderECF();
    RegisterProvider("dspECF", &dspECF);
}

TSMImpressos::~TSMImpressos()
{
    for (db::Query* q : {&QECF, &QECFItem})
        try {
            q->Close();
        } catch (...) {
        }
}

std::shared_ptr<TECF> TSMImpressos::SerieECF(const std::string& pSeccionamento_Codigo, const std::string& pEmpresa,
                                             std::int32_t pPDV)
{
    return host::SerieECF(KorvaneServidor->ConexaoMysqlGravacao(), pSeccionamento_Codigo, pEmpresa, pPDV);
}
