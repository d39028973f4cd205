// The Reducao Z and stock files of the BlocoX component: their XML byte for byte in both layout
// generations, the saved file (code page, CR LF, a signature that verifies) and the file base.
#include "fiscal/ZuBlocoX.h"
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace fiscal;
using fiscalteste::Falha;
using korvane::test::Certificados;
using korvane::test::LerArquivo;

namespace {

// Each expected document below starts with this declaration and goes straight on to the root
// element. The comparisons are byte for byte, so a line break added here would fail them.
constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A component with small identification values and the server's decimal comma.
class BlocoXArquivos : public fiscalteste::ComPasta {
protected:
    // The format settings are shared outside the fixture, so they are saved in formato before
    // being replaced and TearDown puts them back. Expected values such as 1234,50 depend on the
    // decimal comma set here.
    void SetUp() override {
        ComPasta::SetUp();
        formato = rtl::FormatSettings();
        rtl::TFormatSettings fs = formato;
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
        rtl::SetFormatSettings(fs);
        // These identification values are repeated literally in kCabecalhoRZ and
        // kCabecalhoEstoque. Change both sides together.
        bx.Estabelecimento().Ie = "111222333";
        bx.PafECF().NumeroCredenciamento = "CRED01";
        bx.ECF().NumeroFabricacao = "DR0001";
        bx.Configuracoes().VersaoER = erv0205;
        TZuBlocoX_ReducaoZ& rz = bx.ReducoesZ();
        // The reference day and the emission moment fall on different days, so a generator that
        // mixed up the two fields would not match the expected text.
        rz.DataReferencia = rtl::EncodeDate(2026, 3, 5);
        rz.DataHoraEmissaoReducaoZ = rtl::EncodeDateTime(2026, 3, 6, 1, 2, 3, 0);
        // Counters and totals are plain integers. The generator pads them, so 7 becomes 0007 and
        // 150000 becomes 00000000150000, with no decimal separator.
        rz.CRZ = 7;
        rz.COO = 123;
        rz.CRO = 1;
        rz.VendaBrutaDiaria = 150000;
        rz.GT = 987654;
    }
    // Without this restore the decimal comma would leak into whatever test runs next in the same
    // process.
    void TearDown() override {
        rtl::SetFormatSettings(formato);
        ComPasta::TearDown();
    }

    // One totalizer with one product and one service line.
    void UmTotalizador() {
        // Adds to the list without clearing it, so a second call on the same component would give
        // two totalizers. The table loop clears the list before each case for this reason.
        TZuBlocoX_Totalizador& t = bx.ReducoesZ().TotalizadoresParciais().Add();
        t.Identificacao = "T01";
        t.Valor = 1234.5;
        TZuBlocoX_Produto& p = t.Produtos().Add();
        // Covers three text rules at once: the accent is dropped, the double blank shrinks to one
        // and the ampersand is escaped, giving "PEDAGIO A &amp; B".
        p.Descricao = "PEDÁGIO  A & B";
        // With both a GTIN and an own code filled in, layout 0204 is expected to write P1 with the
        // type Proprio. Layout 0205 writes both codes in their own elements and no type.
        p.Codigo().Tipo = tpcProprio;
        p.Codigo().CodigoGTIN = "789";
        p.Codigo().CodigoProprio = "P1";
        p.Quantidade = 2;
        p.Unidade = "UN";
        // The unit value appears in the 0204 lines, while discount, surcharge, cancellation and
        // net total appear in the 0205 lines. Setting them together lets one helper serve both
        // layouts.
        p.ValorUnitario = 10.25;
        p.ValorDesconto = 0.5;
        p.ValorTotalLiquido = 20;
        TZuBlocoX_Servico& s = t.Servicos().Add();
        // The CR LF pair is expected to become a single semicolon, "Passagem;RJ", not two.
        s.Descricao = "Passagem\r\nRJ";
        // The code type is left at its default here, which is why the 0204 text pairs the code S1
        // with the type GTIN.
        s.Codigo().CodigoProprio = "S1";
        // Service quantities carry two decimals (1,00), while product quantities carry three
        // (2,000).
        s.Quantidade = 1;
        s.Unidade = "UN";
        s.ValorUnitario = 55.9;
        s.ValorAcrescimo = 1.25;
        s.ValorCancelamento = 3;
        s.ValorTotalLiquido = 55.9;
    }

    TZuBlocoX bx;
    // Settings found before the test started, kept for TearDown.
    rtl::TFormatSettings formato;
};

// Stops right after DataReferencia because the layouts part there: 0205 continues with
// DataHoraEmissao, 0204 goes directly to the counters.
const std::string kCabecalhoRZ = std::string(kDecl) +
    "<ReducaoZ Versao=\"1.0\"><Mensagem><Estabelecimento><Ie>111222333</Ie></Estabelecimento>"
    "<PafEcf><NumeroCredenciamento>CRED01</NumeroCredenciamento></PafEcf>"
    "<Ecf><NumeroFabricacao>DR0001</NumeroFabricacao><DadosReducaoZ><DataReferencia>2026-03-05</DataReferencia>";
// The SetUp values padded to 4, 9, 3, 14 and 18 digits.
const std::string kContadores =
    "<CRZ>0007</CRZ><COO>000000123</COO><CRO>001</CRO>"
    "<VendaBrutaDiaria>00000000150000</VendaBrutaDiaria><GT>000000000000987654</GT>";
const std::string kRodapeRZ = "</DadosReducaoZ></Ecf></Mensagem></ReducaoZ>";

// Each case prepares the shared component, builds the XML unsigned and compares the whole text, so
// element order and empty elements are checked too.
TEST_F(BlocoXArquivos, ReducaoZByteForByte) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        std::string esperado;
    };
    const Caso casos[] = {
        {"layout 0205 with a product and a service (accent, &, blanks, line break, decimal comma)",
         [&] { UmTotalizador(); },
         kCabecalhoRZ + "<DataHoraEmissao>2026-03-06T01:02:03</DataHoraEmissao>" + kContadores +
             "<TotalizadoresParciais><TotalizadorParcial><Nome>T01</Nome><Valor>1234,50</Valor><ProdutosServicos>"
             "<Produto><Descricao>PEDAGIO A &amp; B</Descricao><CodigoGTIN>789</CodigoGTIN><CodigoCEST/>"
             "<CodigoNCMSH/><CodigoProprio>P1</CodigoProprio><Quantidade>2,000</Quantidade><Unidade>UN</Unidade>"
             "<ValorDesconto>0,50</ValorDesconto><ValorAcrescimo>0,00</ValorAcrescimo>"
             "<ValorCancelamento>0,00</ValorCancelamento><ValorTotalLiquido>20,00</ValorTotalLiquido></Produto>"
             "<Servico><Descricao>Passagem;RJ</Descricao><CodigoGTIN/><CodigoCEST/><CodigoNCMSH/>"
             "<CodigoProprio>S1</CodigoProprio><Quantidade>1,00</Quantidade><Unidade>UN</Unidade>"
             "<ValorDesconto>0,00</ValorDesconto><ValorAcrescimo>1,25</ValorAcrescimo>"
             "<ValorCancelamento>3,00</ValorCancelamento><ValorTotalLiquido>55,90</ValorTotalLiquido></Servico>"
             "</ProdutosServicos></TotalizadorParcial></TotalizadoresParciais>" +
             kRodapeRZ},
        {"layout 0204: no emission moment, code and its type, unit value",
         [&] {
             // The loop sets the version back to 0205 after the case, so this change does not
             // reach the next one.
             bx.Configuracoes().VersaoER = erv0204;
             UmTotalizador();
         },
         kCabecalhoRZ + kContadores +
             "<TotalizadoresParciais><TotalizadorParcial><Nome>T01</Nome><Valor>1234,50</Valor><ProdutosServicos>"
             "<Produto><Descricao>PEDAGIO A &amp; B</Descricao><Codigo>P1</Codigo><CodigoTipo>Proprio</CodigoTipo>"
             "<Quantidade>2,000</Quantidade><Unidade>UN</Unidade><ValorUnitario>10,25</ValorUnitario></Produto>"
             "<Servico><Descricao>Passagem;RJ</Descricao><Codigo>S1</Codigo><CodigoTipo>GTIN</CodigoTipo>"
             "<Quantidade>1,00</Quantidade><Unidade>UN</Unidade><ValorUnitario>55,90</ValorUnitario></Servico>"
             "</ProdutosServicos></TotalizadorParcial></TotalizadoresParciais>" +
             kRodapeRZ},
        {"no totalizers: no group at all", [] {},
         kCabecalhoRZ + "<DataHoraEmissao>2026-03-06T01:02:03</DataHoraEmissao>" + kContadores + kRodapeRZ},
        {"a totalizer without lines keeps an empty lines group; empty identification is self-closed",
         [&] {
             // An empty text is expected as the self-closed <Ie/>, whereas a totalizer with no
             // lines keeps an open and close pair for ProdutosServicos.
             bx.Estabelecimento().Ie = "";
             TZuBlocoX_Totalizador& t = bx.ReducoesZ().TotalizadoresParciais().Add();
             t.Identificacao = "Can-T";
             t.Valor = 0;
             // Inserted at index 0 after Can-T was added, so F1 must come out first: output
             // follows list position, not order of creation. Its value is never set and is
             // expected as 0,00.
             bx.ReducoesZ().TotalizadoresParciais().Insert(0).Identificacao = "F1";
         },
         std::string(kDecl) +
             "<ReducaoZ Versao=\"1.0\"><Mensagem><Estabelecimento><Ie/></Estabelecimento>"
             "<PafEcf><NumeroCredenciamento>CRED01</NumeroCredenciamento></PafEcf>"
             "<Ecf><NumeroFabricacao>DR0001</NumeroFabricacao><DadosReducaoZ><DataReferencia>2026-03-05</DataReferencia>"
             "<DataHoraEmissao>2026-03-06T01:02:03</DataHoraEmissao>" +
             kContadores +
             "<TotalizadoresParciais><TotalizadorParcial><Nome>F1</Nome><Valor>0,00</Valor><ProdutosServicos>"
             "</ProdutosServicos></TotalizadorParcial><TotalizadorParcial><Nome>Can-T</Nome><Valor>0,00</Valor>"
             "<ProdutosServicos></ProdutosServicos></TotalizadorParcial></TotalizadoresParciais>" +
             kRodapeRZ},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases run on one component within a single test, so totalizers of the previous case
        // would otherwise show up in this one.
        bx.ReducoesZ().TotalizadoresParciais().Clear();
        c.preparar();
        bx.ReducoesZ().GerarXML(false);
        EXPECT_EQ(bx.ReducoesZ().XMLOriginal(), c.esperado);
        // Building with false must leave the signed text empty.
        EXPECT_EQ(bx.ReducoesZ().XMLAssinado(), "");
        // Undoes what a case may have changed. The checks above are EXPECT, not ASSERT, so a
        // mismatch does not skip this reset and spoil the cases that follow.
        bx.Configuracoes().VersaoER = erv0205;
        bx.Estabelecimento().Ie = "111222333";
    }
}

// Two overflow rules are fixed here. CRZ, COO and CRO treat the width as a minimum and grow past
// it. The two totals keep their last 14 and 18 digits, so 123456789012345 loses its leading 1 and
// becomes 23456789012345.
TEST_F(BlocoXArquivos, CountersArePaddedAndTotalsKeepTheirLastDigits) {
    struct Caso {
        // The largest counter used, 1234567890, still fits 32 bits; the totals need 64 bits for
        // their 19-digit case.
        std::int32_t crz, coo, cro;
        std::int64_t venda, gt;
        std::string esperado;
    };
    const Caso casos[] = {
        {0, 0, 0, 0, 0,
         "<CRZ>0000</CRZ><COO>000000000</COO><CRO>000</CRO><VendaBrutaDiaria>00000000000000</VendaBrutaDiaria>"
         "<GT>000000000000000000</GT>"},
        // Wider than the field: written in full (the length limits are alerts only).
        {12345, 1234567890, 1234, 12345678901234, 123456789012345678,
         "<CRZ>12345</CRZ><COO>1234567890</COO><CRO>1234</CRO><VendaBrutaDiaria>12345678901234</VendaBrutaDiaria>"
         "<GT>123456789012345678</GT>"},
        {1, 1, 1, 123456789012345, 1234567890123456789,
         "<CRZ>0001</CRZ><COO>000000001</COO><CRO>001</CRO><VendaBrutaDiaria>23456789012345</VendaBrutaDiaria>"
         "<GT>234567890123456789</GT>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        TZuBlocoX_ReducaoZ& rz = bx.ReducoesZ();
        rz.CRZ = c.crz;
        rz.COO = c.coo;
        rz.CRO = c.cro;
        rz.VendaBrutaDiaria = c.venda;
        rz.GT = c.gt;
        rz.GerarXML(false);
        // Anchoring the search between the end of DataHoraEmissao and the end of DadosReducaoZ
        // proves that nothing else stands around the counters. It relies on layout 0205 and on
        // having no totalizers.
        EXPECT_NE(rz.XMLOriginal().find("</DataHoraEmissao>" + c.esperado + "</DadosReducaoZ>"), std::string::npos)
            << rz.XMLOriginal();
    }
}

// Unlike the reduction header there is no Ecf group: the date sits directly inside DadosEstoque.
const std::string kCabecalhoEstoque = std::string(kDecl) +
    "<Estoque Versao=\"1.0\"><Mensagem><Estabelecimento><Ie>111222333</Ie></Estabelecimento>"
    "<PafEcf><NumeroCredenciamento>CRED01</NumeroCredenciamento></PafEcf>"
    "<DadosEstoque><DataReferencia>2026-03-31</DataReferencia>";

// Builds the XML three times on the same object, so it also shows that each build starts afresh
// and does not append to the previous text.
TEST_F(BlocoXArquivos, StockByteForByte) {
    TZuBlocoX_Estoque& e = bx.Estoque();
    e.DataReferencia = rtl::EncodeDate(2026, 3, 31);
    e.GerarXML(false);
    // With no products the Produtos group is left out altogether.
    EXPECT_EQ(e.XMLOriginal(), kCabecalhoEstoque + "</DadosEstoque></Mensagem></Estoque>");

    TZuBlocoX_Produto& negativo = e.Produtos().Add();
    negativo.Descricao = "Água";
    negativo.Codigo().Tipo = tpcEAN;
    negativo.Codigo().CodigoGTIN = "7891";
    negativo.Codigo().CodigoNCMSH = "2201";
    negativo.Codigo().CodigoProprio = "A1";
    // The sign does not reach the quantity: -3 is written as 3,000 and shows up as SituacaoEstoque
    // Negativo.
    negativo.Quantidade = -3;
    negativo.QuantidadeTotalAquisicaoMercadoria = 12;
    negativo.Unidade = "UN";
    // Unit values have three decimals in the stock file (2,500), against two in the reduction
    // (10,25).
    negativo.ValorUnitario = 2.5;
    negativo.ValorTotalAquisicaoMercadoria = 30;
    negativo.ValorTotalICMSDebitoFornecedor = 5.4;
    negativo.ValorBaseCalculoICMSST = 1;
    negativo.ValorTotalICMSST = 0.18;
    negativo.SituacaoTributaria = stTributado;
    negativo.Aliquota = 18;
    negativo.IndicadorArredondamento = true;
    negativo.Ippt = ipptTerceiros;
    // Leaves the quantity and most other fields unset to fix the defaults: zero stock counts as
    // Positivo, Ippt is Proprio and rounding is false.
    TZuBlocoX_Produto& zero = e.Produtos().Add();
    zero.Descricao = "Bilhete";
    zero.Codigo().CodigoProprio = "B2";
    zero.Unidade = "PC";
    zero.SituacaoTributaria = stISSQN;

    e.GerarXML(false);
    EXPECT_EQ(e.XMLOriginal(),
              kCabecalhoEstoque +
                  "<Produtos><Produto><Descricao>Agua</Descricao><CodigoGTIN>7891</CodigoGTIN><CodigoCEST/>"
                  "<CodigoNCMSH>2201</CodigoNCMSH><CodigoProprio>A1</CodigoProprio><Quantidade>3,000</Quantidade>"
                  "<QuantidadeTotalAquisicao>12,000</QuantidadeTotalAquisicao><Unidade>UN</Unidade>"
                  "<ValorUnitario>2,500</ValorUnitario><ValorTotalAquisicao>30,00</ValorTotalAquisicao>"
                  "<ValorTotalICMSDebitoFornecedor>5,40</ValorTotalICMSDebitoFornecedor>"
                  "<ValorBaseCalculoICMSST>1,00</ValorBaseCalculoICMSST><ValorTotalICMSST>0,18</ValorTotalICMSST>"
                  "<SituacaoTributaria>Tributado pelo ICMS</SituacaoTributaria><Aliquota>18,00</Aliquota>"
                  "<IsArredondado>true</IsArredondado><Ippt>Terceiros</Ippt><SituacaoEstoque>Negativo</SituacaoEstoque>"
                  "</Produto><Produto><Descricao>Bilhete</Descricao><CodigoGTIN/><CodigoCEST/><CodigoNCMSH/>"
                  "<CodigoProprio>B2</CodigoProprio><Quantidade>0,000</Quantidade>"
                  "<QuantidadeTotalAquisicao>0,000</QuantidadeTotalAquisicao><Unidade>PC</Unidade>"
                  "<ValorUnitario>0,000</ValorUnitario><ValorTotalAquisicao>0,00</ValorTotalAquisicao>"
                  "<ValorTotalICMSDebitoFornecedor>0,00</ValorTotalICMSDebitoFornecedor>"
                  "<ValorBaseCalculoICMSST>0,00</ValorBaseCalculoICMSST><ValorTotalICMSST>0,00</ValorTotalICMSST>"
                  "<SituacaoTributaria>Tributado pelo ISSQN</SituacaoTributaria><Aliquota>0,00</Aliquota>"
                  "<IsArredondado>false</IsArredondado><Ippt>Proprio</Ippt><SituacaoEstoque>Positivo</SituacaoEstoque>"
                  "</Produto></Produtos></DadosEstoque></Mensagem></Estoque>");

    // In the older layout the stock line has a single code with its type and drops the acquisition
    // and ICMS amounts.
    bx.Configuracoes().VersaoER = erv0204;
    // Products stay in the list between builds, so the two earlier ones must go first.
    e.Produtos().Clear();
    TZuBlocoX_Produto& antigo = e.Produtos().Add();
    antigo.Descricao = "Cafe";
    antigo.Codigo().CodigoProprio = "C3";
    // A fraction below zero is enough for Negativo; the text keeps the size, 0,500.
    antigo.Quantidade = -0.5;
    antigo.Unidade = "KG";
    // Four decimals go in to show rounding rather than cutting: 1.2346 becomes 1,235.
    antigo.ValorUnitario = 1.2346;
    antigo.SituacaoTributaria = stSubstTributaria;
    e.GerarXML(false);
    EXPECT_EQ(e.XMLOriginal(),
              kCabecalhoEstoque +
                  "<Produtos><Produto><Descricao>Cafe</Descricao><Codigo>C3</Codigo><CodigoTipo>GTIN</CodigoTipo>"
                  "<Quantidade>0,500</Quantidade><Unidade>KG</Unidade><ValorUnitario>1,235</ValorUnitario>"
                  "<SituacaoTributaria>Substituicao tributaria</SituacaoTributaria><Aliquota>0,00</Aliquota>"
                  "<IsArredondado>false</IsArredondado><Ippt>Proprio</Ippt><SituacaoEstoque>Negativo</SituacaoEstoque>"
                  "</Produto></Produtos></DadosEstoque></Mensagem></Estoque>");
}

// Values outside the enumerations, above or below, must give an empty text. That is why the
// expected strings end with a bar and nothing after it.
TEST(BlocoXTextos, EnumerationTexts) {
    EXPECT_EQ(TextoTipoCodigo(tpcGTIN) + "|" + TextoTipoCodigo(tpcEAN) + "|" + TextoTipoCodigo(tpcProprio) + "|" +
                  TextoTipoCodigo(static_cast<TZuBlocoX_TipoCodigo>(9)),
              "GTIN|EAN|Proprio|");
    EXPECT_EQ(TextoSituacaoTributaria(stIsento) + "|" + TextoSituacaoTributaria(stNaoTributado) + "|" +
                  TextoSituacaoTributaria(static_cast<TZuBlocoX_SitTributaria>(-1)),
              "Isento|Nao tributado|");
    EXPECT_EQ(TextoIppt(ipptProprio) + "|" + TextoIppt(static_cast<TZuBlocoX_Ippt>(5)), "Proprio|");
}

// ---- Saving -------------------------------------------------------------------------------------

TEST_F(BlocoXArquivos, SaveToFileSignedEndsWithCrLfAndTheSignatureVerifies) {
    bx.Configuracoes().Geral().SetSSLLib(libOpenSSL);
    // The contents of the PFX file are passed, not its path.
    bx.Configuracoes().Certificados().SetDadosPFX(LerArquivo(Certificados().empresaPfx));
    bx.Configuracoes().Certificados().SetSenha(Certificados().senhaPfx);
    UmTotalizador();

    const std::string nome = (pasta / "reducaoz_20260306010203.xml").string();
    bx.ReducoesZ().SaveToFile(nome, true);
    const std::string assinado = bx.ReducoesZ().XMLAssinado();
    // Stops the test here if nothing was signed, since the comparisons below would say little
    // about an empty text.
    ASSERT_FALSE(assinado.empty());
    // The file is the signed text plus one CR LF. The line end comes after the root element,
    // outside the signed Mensagem.
    EXPECT_EQ(LerArquivo(nome), assinado + "\r\n");
    EXPECT_NE(assinado.find("</Mensagem><Signature xmlns="), std::string::npos);

    // A separate verifier with its own CA file, so the check does not lean on the settings of the
    // component that signed.
    TDFeSSL verificador;
    verificador.SetSSLCryptLib(cryOpenSSL);
    RegistrarXmlSignLinux();
    verificador.SetSSLXmlSignLib(xsXmlSec);
    verificador.ArquivoCA = Certificados().ca;
    std::string msg;
    // Verifies the bytes read back from disk, final CR LF included, so damage done while saving
    // would be noticed as well.
    EXPECT_TRUE(verificador.VerificarAssinatura(LerArquivo(nome), msg, "Mensagem")) << msg;

    // The stock file is signed on its own root.
    bx.Estoque().Produtos().Add().Descricao = "X";
    // Reuses the path of the reduction file, so the save must also replace what was there.
    bx.Estoque().SaveToFile(nome, true);
    // 24 is the length of the expected ending: 12 for the Signature tag, 10 for the Estoque tag
    // and 2 for CR LF. Adjust it if that text changes.
    EXPECT_EQ(LerArquivo(nome).substr(LerArquivo(nome).size() - 24), "</Signature></Estoque>\r\n");
    EXPECT_TRUE(verificador.VerificarAssinatura(bx.Estoque().XMLAssinado(), msg, "Mensagem")) << msg;
}

// The file exists beforehand with other text, so appending to it or leaving it alone would fail
// the comparison.
TEST_F(BlocoXArquivos, SaveToFileUnsignedWritesTheOriginalAnew) {
    const std::string nome = Arquivo("rz.xml", "texto anterior muito mais longo do que nada");
    // GerarXML is not called first: SaveToFile has to build the XML itself.
    bx.ReducoesZ().SaveToFile(nome, false);
    EXPECT_EQ(LerArquivo(nome), bx.ReducoesZ().XMLOriginal() + "\r\n");
    EXPECT_EQ(bx.ReducoesZ().XMLAssinado(), "");
}

TEST_F(BlocoXArquivos, SigningFailureWritesNothing) {
    // No certificate configured: the facade refuses to sign and no file appears.
    bx.Configuracoes().Geral().SetSSLLib(libOpenSSL);
    const std::string nome = (pasta / "nunca.xml").string();
    // Accepts whatever derives from std::exception, so the exact error type is not fixed here.
    // What matters is that the failure comes before the file is created.
    EXPECT_THROW(bx.ReducoesZ().SaveToFile(nome, true), std::exception);
    EXPECT_FALSE(std::filesystem::exists(nome));
}

// The base class offers both calls but must refuse them with an error, leaving the real work to
// the derived files.
TEST_F(BlocoXArquivos, TheFileBaseBuildsNothing) {
    TZuBlocoX_BaseFile base(&bx);
    EXPECT_EQ(Falha<EZuBlocoXException>([&] { base.GerarXML(true); }), "Método não implementado \"GerarXML\"");
    // The message is matched exactly, and it names SaveToFileName although the method called is
    // SaveToFile.
    EXPECT_EQ(Falha<EZuBlocoXException>([&] { base.SaveToFile((pasta / "b.xml").string(), false); }),
              "Método não implementado \"SaveToFileName\"");
    EXPECT_FALSE(std::filesystem::exists(pasta / "b.xml"));
}

} // namespace
