/*
 * Writes the stock document as nested groups in a fixed order, from the establishment and
 * application blocks to one entry per product. GerarXML opens with IniciarXML and ends with
 * ConcluirXML, which also receives the signing choice; SaveToFile generates anew before it writes,
 * so the file reflects the current fields. Layout erv0205 adds acquisition and tax totals to each
 * product.
 */
#include "fiscal/ZuBlocoX.Estoque.h"

#include "fiscal/ZuBlocoX.h"

#include "platform/rtl/FormatSettings.h"

#include <cmath>

namespace fiscal {

void TZuBlocoX_Estoque::GerarXML(bool Assinar) {
    const bool v0205 = FZuBlocoX->Configuracoes().VersaoER == erv0205;
    IniciarXML();
    // The opening text carries the attribute, while the closing call at the end gives the bare
    // name; the two must be kept in step by hand.
    FGerador.wGrupo("Estoque Versao=\"1.0\"");
    FGerador.wGrupo("Mensagem");
    GerarEstabelecimento();
    GerarPafEcf();
    FGerador.wGrupo("DadosEstoque");
    Campo("DataReferencia", rtl::FormatDateTime("yyyy-mm-dd", DataReferencia));
    // With no products the Produtos group is left out altogether, not written empty.
    if (FProdutos.Count() > 0) {
        FGerador.wGrupo("Produtos");
        for (int i = 0; i < FProdutos.Count(); ++i) {
            const TZuBlocoX_Produto& p = FProdutos[i];
            FGerador.wGrupo("Produto");
            Campo("Descricao", p.Descricao);
            GerarCodigo(p.Codigo());
            // The sign is dropped here and told by SituacaoEstoque below: -2.5 becomes 2.5 with
            // "Negativo", and zero counts as "Positivo".
            Campo("Quantidade", Decimais(std::fabs(p.Quantidade), 3), 1, 20);
            if (v0205) Campo("QuantidadeTotalAquisicao", Decimais(p.QuantidadeTotalAquisicaoMercadoria, 3), 1, 1);
            Campo("Unidade", p.Unidade);
            Campo("ValorUnitario", Decimais(p.ValorUnitario, 3), 1, 20);
            if (v0205) {
                Campo("ValorTotalAquisicao", Decimais(p.ValorTotalAquisicaoMercadoria, 2), 1, 1);
                Campo("ValorTotalICMSDebitoFornecedor", Decimais(p.ValorTotalICMSDebitoFornecedor, 2), 1, 1);
                Campo("ValorBaseCalculoICMSST", Decimais(p.ValorBaseCalculoICMSST, 2), 1, 1);
                Campo("ValorTotalICMSST", Decimais(p.ValorTotalICMSST, 2), 1, 1);
            }
            Campo("SituacaoTributaria", TextoSituacaoTributaria(p.SituacaoTributaria), 1, 1);
            Campo("Aliquota", Decimais(p.Aliquota, 2), 4, 4);
            Campo("IsArredondado", p.IndicadorArredondamento ? "true" : "false", 1, 1);
            Campo("Ippt", TextoIppt(p.Ippt), 1, 1);
            Campo("SituacaoEstoque", p.Quantidade < 0 ? "Negativo" : "Positivo", 1, 1);
            FGerador.wGrupo("/Produto");
        }
        FGerador.wGrupo("/Produtos");
    }
    FGerador.wGrupo("/DadosEstoque");
    FGerador.wGrupo("/Mensagem");
    FGerador.wGrupo("/Estoque");
    ConcluirXML(Assinar, "Estoque");
}

void TZuBlocoX_Estoque::SaveToFile(const std::string& AXmlFileName, bool AAssinar) {
    GerarXML(AAssinar);
    GravarXML(AXmlFileName);
}

} // namespace fiscal
