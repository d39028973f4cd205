/*
 * Keeps the day's counters, totals, dates and partial totalizers for the caller to fill before
 * generating. The counters and totals start at zero, and the totalizer list is owned here and
 * edited through the returned reference.
 */
#pragma once
// The Reducao Z file: the day's fiscal-printer totals, partial totalizers and their lines.
#include "fiscal/ZuBlocoX.Comum.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

namespace fiscal {

class TZuBlocoX_ReducaoZ : public TZuBlocoX_BaseFile {
public:
    explicit TZuBlocoX_ReducaoZ(TZuBlocoX* AOwner) : TZuBlocoX_BaseFile(AOwner) {}

    void GerarXML(bool Assinar) override;
    void SaveToFile(const std::string& AXmlFileName, bool AAssinar) override;

    std::int64_t VendaBrutaDiaria = 0;
    std::int32_t CRO = 0;
    std::int64_t GT = 0;
    std::int32_t CRZ = 0;
    std::int32_t COO = 0;
    rtl::TDateTime DataReferencia;
    rtl::TDateTime DataHoraEmissaoReducaoZ;
    TZuBlocoX_Totalizadores& TotalizadoresParciais() { return FTotalizadoresParciais; }

private:
    // Writes one product or service line inside the totalizer group GerarXML has open.
    void GerarLinha(const TZuBlocoX_Produto& linha, bool servico);
    TZuBlocoX_Totalizadores FTotalizadoresParciais;
};

} // namespace fiscal
