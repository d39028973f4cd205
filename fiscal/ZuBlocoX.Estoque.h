/*
 * Holds the reference date and the product list that the caller fills before generating; the list
 * belongs to this object and is handed out by reference for editing.
 */
#pragma once
// The stock file: the stock position per product.
#include "fiscal/ZuBlocoX.Comum.h"

#include "platform/rtl/DateTime.h"

namespace fiscal {

class TZuBlocoX_Estoque : public TZuBlocoX_BaseFile {
public:
    explicit TZuBlocoX_Estoque(TZuBlocoX* AOwner) : TZuBlocoX_BaseFile(AOwner) {}

    void GerarXML(bool Assinar) override;
    void SaveToFile(const std::string& AXmlFileName, bool AAssinar) override;

    rtl::TDateTime DataReferencia;
    TZuBlocoX_Produtos& Produtos() { return FProdutos; }

private:
    TZuBlocoX_Produtos FProdutos;
};

} // namespace fiscal
