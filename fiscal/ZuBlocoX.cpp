#include "fiscal/ZuBlocoX.h"

#include "fiscal/ZuBlocoX.WebServices.h"

#include <mutex>

namespace fiscal {

namespace {
std::mutex& TravaPadroes() {
    static std::mutex trava;
    return trava;
}
TZuBlocoXPadroes& Padroes() {
    static TZuBlocoXPadroes padroes;
    return padroes;
}
} // namespace

TZuBlocoXPadroes PadroesBlocoX() {
    std::lock_guard<std::mutex> g(TravaPadroes());
    return Padroes();
}

void DefinirPadroesBlocoX(const TZuBlocoXPadroes& APadroes) {
    std::lock_guard<std::mutex> g(TravaPadroes());
    Padroes() = APadroes;
}

TZuBlocoX::TZuBlocoX(TZuComponent* AOwner)
    : TZuDFe(AOwner, [](TZuDFe* dono) -> TConfiguracoes* { return new TConfiguracoesBlocoX(dono); }) {
    FEstoque = new TZuBlocoX_Estoque(this);
    FReducoesZ = new TZuBlocoX_ReducaoZ(this);
    FPafECF = new TZuBlocoX_PafECF();
    FEstabelecimento = new TZuBlocoX_Estabelecimento();
    FECF = new TZuBlocoX_ECF();
    FWebServices = new TZuBlocoX_WebServices(this);

    const TZuBlocoXPadroes padroes = PadroesBlocoX();
    FPafECF->Versao = "02.05";
    FPafECF->NumeroCredenciamento = padroes.NumeroCredenciamento;
    FPafECF->NomeComercial = "ZGV";
    FPafECF->NomeEmpresarialDesenvolvedor = padroes.NomeEmpresarial;
    FPafECF->CnpjDesenvolvedor = padroes.Cnpj;
    FEstabelecimento->Cnpj = padroes.Cnpj;
    FEstabelecimento->Ie = padroes.Ie;
    FEstabelecimento->NomeEmpresarial = padroes.NomeEmpresarial;
    FECF->Versao = "01.00.00";
    FECF->NumeroCredenciamento = padroes.NumeroCredenciamento;
    FECF->Modelo = "FS800i";
    FECF->Marca = "DARUMA AUTOMAÇÃO";
    FECF->Tipo = "IF-ECF";
}

TZuBlocoX::~TZuBlocoX() {
    delete FEstoque;
    delete FReducoesZ;
    delete FPafECF;
    delete FEstabelecimento;
    delete FECF;
    delete FWebServices;
}

TConfiguracoes* TZuBlocoX::CriarConfiguracoes() { return new TConfiguracoesBlocoX(this); }

} // namespace fiscal
