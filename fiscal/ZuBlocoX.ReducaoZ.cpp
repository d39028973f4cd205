/*
 * Writes the daily reduction document: identification, the printer's number, its counters and
 * totals, then every partial totalizer with its product and service lines. GerarXML walks the
 * totalizers and leaves each line to GerarLinha, which picks fields by layout version. IniciarXML
 * must come first and ConcluirXML last; SaveToFile regenerates the document before writing it.
 */
#include "fiscal/ZuBlocoX.ReducaoZ.h"

#include "fiscal/ZuBlocoX.h"

#include "platform/rtl/FormatSettings.h"

#include <cstdio>

namespace fiscal {

namespace {
// Year-month-day "T" hour:minute:second, every part zero-padded, no time zone.
std::string DataHoraSemFuso(rtl::TDateTime d) {
    // A four-digit year gives 19 characters, well within the 32-byte buffer. Milliseconds are
    // decoded because the call returns them, but they are not written.
    int a, m, dia, h, min, s, ms;
    rtl::DecodeDateTime(d, a, m, dia, h, min, s, ms);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d", a, m, dia, h, min, s);
    return texto;
}
} // namespace

// Products and services share one field layout; servico changes the element name and gives the
// quantity two decimals instead of three. Opening and closing names must follow the same choice.
void TZuBlocoX_ReducaoZ::GerarLinha(const TZuBlocoX_Produto& linha, bool servico) {
    const bool v0204 = FZuBlocoX->Configuracoes().VersaoER == erv0204;
    FGerador.wGrupo(servico ? "Servico" : "Produto");
    Campo("Descricao", linha.Descricao);
    GerarCodigo(linha.Codigo());
    Campo("Quantidade", Decimais(linha.Quantidade, servico ? 2 : 3));
    Campo("Unidade", linha.Unidade);
    if (v0204) {
        // The older layout carries the unit value, as the stock file does.
        Campo("ValorUnitario", Decimais(linha.ValorUnitario, 2));
    } else {
        // Every version other than erv0204 gets these four amounts in place of the unit value.
        Campo("ValorDesconto", Decimais(linha.ValorDesconto, 2));
        Campo("ValorAcrescimo", Decimais(linha.ValorAcrescimo, 2));
        Campo("ValorCancelamento", Decimais(linha.ValorCancelamento, 2));
        Campo("ValorTotalLiquido", Decimais(linha.ValorTotalLiquido, 2));
    }
    FGerador.wGrupo(servico ? "/Servico" : "/Produto");
}

void TZuBlocoX_ReducaoZ::GerarXML(bool Assinar) {
    IniciarXML();
    FGerador.wGrupo("ReducaoZ Versao=\"1.0\"");
    FGerador.wGrupo("Mensagem");
    GerarEstabelecimento();
    GerarPafEcf();
    FGerador.wGrupo("Ecf");
    Campo("NumeroFabricacao", FZuBlocoX->ECF().NumeroFabricacao);
    FGerador.wGrupo("DadosReducaoZ");
    Campo("DataReferencia", rtl::FormatDateTime("yyyy-mm-dd", DataReferencia));
    if (FZuBlocoX->Configuracoes().VersaoER == erv0205)
        Campo("DataHoraEmissao", DataHoraSemFuso(DataHoraEmissaoReducaoZ));
    // The width given to Zeros is also Campo's last argument in these five fields, so a new width
    // has to be changed in both places.
    Campo("CRZ", Zeros(CRZ, 4), 4, 4);
    Campo("COO", Zeros(COO, 9), 9, 9);
    Campo("CRO", Zeros(CRO, 3), 3, 3);
    Campo("VendaBrutaDiaria", Zeros(VendaBrutaDiaria, 14, true), 1, 14);
    Campo("GT", Zeros(GT, 18, true), 1, 18);
    // No totalizers means no TotalizadoresParciais group.
    if (FTotalizadoresParciais.Count() > 0) {
        FGerador.wGrupo("TotalizadoresParciais");
        for (int i = 0; i < FTotalizadoresParciais.Count(); ++i) {
            const TZuBlocoX_Totalizador& t = FTotalizadoresParciais[i];
            FGerador.wGrupo("TotalizadorParcial");
            Campo("Nome", t.Identificacao);
            Campo("Valor", Decimais(t.Valor, 2), 1, 11);
            // Unlike the outer group, this one is written even when the totalizer has no lines;
            // products come before services.
            FGerador.wGrupo("ProdutosServicos");
            for (int p = 0; p < t.Produtos().Count(); ++p) GerarLinha(t.Produtos()[p], false);
            for (int s = 0; s < t.Servicos().Count(); ++s) GerarLinha(t.Servicos()[s], true);
            FGerador.wGrupo("/ProdutosServicos");
            FGerador.wGrupo("/TotalizadorParcial");
        }
        FGerador.wGrupo("/TotalizadoresParciais");
    }
    FGerador.wGrupo("/DadosReducaoZ");
    FGerador.wGrupo("/Ecf");
    FGerador.wGrupo("/Mensagem");
    FGerador.wGrupo("/ReducaoZ");
    ConcluirXML(Assinar, "ReducaoZ");
}

void TZuBlocoX_ReducaoZ::SaveToFile(const std::string& AXmlFileName, bool AAssinar) {
    GerarXML(AAssinar);
    GravarXML(AXmlFileName);
}

} // namespace fiscal
