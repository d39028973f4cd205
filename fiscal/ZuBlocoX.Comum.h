#pragma once
// What the two BlocoX files share: the file base (generator, original and signed texts), the
// product and totalizer lines with their collections, and the enumeration texts.
#include "fiscal/ZuBlocoX.Base.h"
#include "fiscal/pcnGerador.h"

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fiscal {

class TZuBlocoX;

class EZuBlocoXException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EZuBlocoXException"; }
};

enum TZuBlocoX_TipoCodigo { tpcGTIN, tpcEAN, tpcProprio };
enum TZuBlocoX_SitTributaria { stIsento, stNaoTributado, stSubstTributaria, stTributado, stISSQN };
enum TZuBlocoX_Ippt { ipptProprio, ipptTerceiros };

// An unlisted value gives "".
std::string TextoTipoCodigo(TZuBlocoX_TipoCodigo valor);
std::string TextoSituacaoTributaria(TZuBlocoX_SitTributaria valor);
std::string TextoIppt(TZuBlocoX_Ippt valor);

class TZuBlocoX_Codigo {
public:
    TZuBlocoX_TipoCodigo Tipo = tpcGTIN;
    std::string CodigoGTIN, CodigoCEST, CodigoNCMSH, CodigoProprio;
};

class TZuBlocoX_Produto {
public:
    TZuBlocoX_Codigo& Codigo() { return *FCodigo; }
    const TZuBlocoX_Codigo& Codigo() const { return *FCodigo; }

    std::string Descricao;
    double ValorUnitario = 0;
    TZuBlocoX_Ippt Ippt = ipptProprio;
    double Aliquota = 0;
    std::string Unidade;
    double Quantidade = 0;
    double ValorDesconto = 0, ValorAcrescimo = 0, ValorCancelamento = 0, ValorTotalLiquido = 0;
    bool IndicadorArredondamento = false;
    TZuBlocoX_SitTributaria SituacaoTributaria = stIsento;
    std::string SituacaoEstoque; // never written to a file
    double ValorTotalAquisicaoMercadoria = 0, QuantidadeTotalAquisicaoMercadoria = 0;
    double ValorTotalICMSDebitoFornecedor = 0, ValorBaseCalculoICMSST = 0, ValorTotalICMSST = 0;

private:
    std::unique_ptr<TZuBlocoX_Codigo> FCodigo = std::make_unique<TZuBlocoX_Codigo>();
};
using TZuBlocoX_Servico = TZuBlocoX_Produto;

// An owning collection: Add at the end, Insert at an index, Items by index.
template <class T> class TZuBlocoX_Colecao {
public:
    T& Add() { return *FItens.emplace_back(std::make_unique<T>()); }
    T& Insert(int Index) {
        return **FItens.insert(FItens.begin() + Index, std::make_unique<T>());
    }
    T& Items(int Index) { return *FItens.at(static_cast<std::size_t>(Index)); }
    const T& Items(int Index) const { return *FItens.at(static_cast<std::size_t>(Index)); }
    T& operator[](int Index) { return Items(Index); }
    const T& operator[](int Index) const { return Items(Index); }
    int Count() const { return static_cast<int>(FItens.size()); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItens;
};
using TZuBlocoX_Produtos = TZuBlocoX_Colecao<TZuBlocoX_Produto>;
using TZuBlocoX_Servicos = TZuBlocoX_Colecao<TZuBlocoX_Servico>;

class TZuBlocoX_Totalizador {
public:
    std::string Identificacao;
    double Valor = 0;
    TZuBlocoX_Produtos& Produtos() { return FProdutos; }
    const TZuBlocoX_Produtos& Produtos() const { return FProdutos; }
    TZuBlocoX_Servicos& Servicos() { return FServicos; }
    const TZuBlocoX_Servicos& Servicos() const { return FServicos; }

private:
    TZuBlocoX_Produtos FProdutos;
    TZuBlocoX_Servicos FServicos;
};
using TZuBlocoX_Totalizadores = TZuBlocoX_Colecao<TZuBlocoX_Totalizador>;

// A BlocoX file: builds its XML with the generator and signs it through the owner's facade.
class TZuBlocoX_BaseFile : public TZuComponent {
public:
    explicit TZuBlocoX_BaseFile(TZuBlocoX* AOwner);

    const std::string& XMLOriginal() const { return FXMLOriginal; }
    const std::string& XMLAssinado() const { return FXMLAssinado; }

    virtual void GerarXML(bool Assinar);
    // GerarXML, then the signed text (else the original) in the system code page and CR LF, into a
    // new file.
    virtual void SaveToFile(const std::string& AXmlFileName, bool AAssinar);

protected:
    // A text element (text treatment on; the lengths only raise alerts).
    void Campo(const std::string& TAG, const std::string& valor, int min = 0, int max = 1000);
    // The value with that many decimals and the process's decimal separator, no thousands.
    static std::string Decimais(double valor, int casas);
    // The integer in decimal, zero-padded in front to the width; with cortar, its last width digits.
    static std::string Zeros(std::int64_t valor, int largura, bool cortar = false);
    // The "Codigo*" elements, the generation's layout (the older one also names the code's type).
    void GerarCodigo(const TZuBlocoX_Codigo& codigo);

    // The "Estabelecimento" and "PafEcf" groups, common to both files.
    void GerarEstabelecimento();
    void GerarPafEcf();
    // Starts the text: the texts emptied, the declaration written.
    void IniciarXML();
    // Takes the generated text as the original and, when asked, signs it.
    void ConcluirXML(bool Assinar, const std::string& docElement);
    // The signed text (else the original) in the system code page and CR LF, into a new file.
    void GravarXML(const std::string& AXmlFileName);

    TZuBlocoX* FZuBlocoX;
    TGerador FGerador;
    std::string FXMLOriginal, FXMLAssinado;
};

} // namespace fiscal
