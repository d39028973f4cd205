#pragma once
// TZuBlocoX: the component through which the server produces the BlocoX files of the state tax
// authority and calls its BlocoX web service. It holds the identification of the taxpayer, of the
// point-of-sale program and of the fiscal printer, the Reducao Z and stock files and the call set.
#include "fiscal/ZuBlocoX.DFe.h"
#include "fiscal/ZuBlocoX.Estoque.h"
#include "fiscal/ZuBlocoX.ReducaoZ.h"

#include <string>

namespace fiscal {

class TZuBlocoX_WebServices; // unit ZuBlocoX.WebServices

class TZuBlocoX_PafECF {
public:
    std::string Versao, NumeroCredenciamento, NomeComercial, NomeEmpresarialDesenvolvedor, CnpjDesenvolvedor;
};

class TZuBlocoX_Estabelecimento {
public:
    std::string Cnpj, Ie, NomeEmpresarial;
};

class TZuBlocoX_ECF {
public:
    std::string Versao, NumeroCredenciamento, NumeroFabricacao, Modelo, Marca, Caixa, Tipo;
};

// The deployment's own values that the component starts from: the host fills them from its INI at
// start-up; empty when not configured.
struct TZuBlocoXPadroes {
    std::string NumeroCredenciamento; // PAF-ECF accreditation number (program and printer)
    std::string Cnpj;                 // the client company's CNPJ (developer and establishment)
    std::string NomeEmpresarial;      // its registered name (developer and establishment)
    std::string Ie;                   // its state registration
};
TZuBlocoXPadroes PadroesBlocoX();
void DefinirPadroesBlocoX(const TZuBlocoXPadroes& APadroes);

class TZuBlocoX : public TZuDFe {
public:
    explicit TZuBlocoX(TZuComponent* AOwner = nullptr);
    ~TZuBlocoX() override;

    TZuBlocoX_Estabelecimento& Estabelecimento() { return *FEstabelecimento; }
    TZuBlocoX_PafECF& PafECF() { return *FPafECF; }
    TZuBlocoX_ECF& ECF() { return *FECF; }
    TConfiguracoesBlocoX& Configuracoes() const { return static_cast<TConfiguracoesBlocoX&>(TZuDFe::Configuracoes()); }
    void SetConfiguracoes(const TConfiguracoesBlocoX& AValue) { Configuracoes().Assign(AValue); }

    TZuBlocoX_Estoque& Estoque() { return *FEstoque; }
    TZuBlocoX_ReducaoZ& ReducoesZ() { return *FReducoesZ; }
    TZuBlocoX_WebServices& WebServices() { return *FWebServices; }

protected:
    std::string GetAbout() override { return "ZuBlocoX Ver: 1.1.0a"; }
    TConfiguracoes* CriarConfiguracoes() override;

private:
    TZuBlocoX_PafECF* FPafECF = nullptr;
    TZuBlocoX_Estabelecimento* FEstabelecimento = nullptr;
    TZuBlocoX_Estoque* FEstoque = nullptr;
    TZuBlocoX_ReducaoZ* FReducoesZ = nullptr;
    TZuBlocoX_ECF* FECF = nullptr;
    TZuBlocoX_WebServices* FWebServices = nullptr;
};

} // namespace fiscal
