#include "fiscal/pcnGerador.h"
#include "fiscal/pcnAuxiliar.h"
#include "fiscal/pcnLeitor.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"
#include "fiscal/ZuBlocoXUtil.XMLHTML.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

using namespace fiscal;

namespace {

std::vector<std::string> Alertas(const TGerador& g) { return {g.ListaDeAlertas.begin(), g.ListaDeAlertas.end()}; }

struct CasoCampo {
    TpcnTipoCampo tipo;
    int min, max, ocorrencias;
    rtl::Variant valor;
    const char* xml;
    const char* alerta; // "" for none
};

TEST(PcnGerador, FieldTypesLengthsAndAlerts)
{
    const rtl::TDateTime quando = rtl::EncodeDateTime(2024, 3, 5, 7, 8, 9, 0);
    const CasoCampo casos[] = {
        {tcInt, 4, 9, 1, 5, "<c>0005</c>", ""},
        {tcInt, 1, 4, 1, 123456, "<c>123456</c>", "TAG: ID:I/c(D) - Tamanho maior que o máximo permitido [123456]."},
        {tcInt, 1, 4, 0, 0, "", ""},
        {tcInt, 1, 4, 1, "abc", "<c>0</c>", ""},
        {tcStr, 0, 10, 1, "", "<c/>", ""},
        {tcStr, 0, 10, 0, "", "", ""},
        {tcStr, 1, 10, 1, "", "<c/>", "TAG: ID:I/c(D) - Nenhum valor informado."},
        {tcStr, 5, 10, 1, "abc", "<c>abc</c>", "TAG: ID:I/c(D) - Tamanho menor que o mínimo permitido [abc]."},
        {tcStr, 5, 10, 1, "a", "<c>a</c>", ""}, // one character is not "too short"
        {tcStr, 0, 20, 1, " Ação & <x> ", "<c>Acao &amp; &lt;x&gt;</c>", ""},
        {tcStrOrig, 0, 20, 1, " x ", "<c>x</c>", ""},
        {tcDe2, 1, 15, 1, 1.5, "<c>1.50</c>", ""},
        {tcDe2, 6, 15, 1, 1.5, "<c>0001.50</c>", ""},
        {tcDe2, 1, 15, 1, 1.556, "<c>1.56</c>", "TAG: ID:I/c(D) - Numero máximo de casas decimais permitidas 2 [1,556]."},
        {tcDe3, 1, 15, 0, 0.0, "", ""},
        {tcDe2, 1, 15, 1, "x", "<c>0.00</c>", ""},
        {tcDat, 0, 10, 1, quando, "<c>2024-03-05</c>", ""},
        {tcDat, 0, 10, 1, rtl::TDateTime(0), "<c/>", ""},
        {tcDatCFe, 0, 8, 1, quando, "<c>20240305</c>", ""},
        {tcDatHor, 0, 19, 1, quando, "<c>2024-03-05T07:08:09</c>", ""},
        {tcHor, 0, 8, 1, quando, "<c>07:08:09</c>", ""},
        {tcHorCFe, 0, 6, 1, quando, "<c>070809</c>", ""},
        {tcDatVcto, 0, 10, 1, quando, "<c>05/03/2024</c>", ""},
        {tcDatHorCFe, 0, 10, 0, quando, "<c></c>", ""},
        {tcEsp, 0, 14, 1, "0123", "<c>0123</c>", ""},
        {tcEsp, 0, 14, 1, "12a", "<c>12a</c>", "TAG: ID:I/c(D) - Conteúdo inválido [12a]."},
        {tcBoolStr, 0, 5, 0, true, "<c>true</c>", ""},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.wCampo(c.tipo, "I", "c", c.min, c.max, c.ocorrencias, c.valor, "D");
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.tipo << " " << c.valor.AsString();
        std::vector<std::string> esperado;
        if (*c.alerta) esperado.push_back(c.alerta);
        EXPECT_EQ(Alertas(g), esperado) << c.tipo << " " << c.valor.AsString();
    }
}

TEST(PcnGerador, OptionsChangeTheForms)
{
    TGerador g;
    g.Opcoes.DecimalChar = ",";
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.wCampo(tcDe2, "", "v", 1, 10, 1, 2.0);
    g.wCampo(tcStr, "", "e", 0, 10, 1, "", "", true, "x=\"1\"");
    g.wCampo(tcStr, "", "t", 0, 10, 1, "a  b\r\nc");
    g.wCampo(tcStr, "", "s", 0, 10, 1, "a & b", "", false);
    EXPECT_EQ(g.ArquivoFormatoXML, "<v>2,00</v><e x=\"1\"></e><t>a b;c</t><s>a & b</s>");

    TGerador s;
    s.Opcoes.SuprimirDecimais = true;
    s.wCampo(tcDe2, "", "v", 1, 4, 1, 12.0);
    s.wCampo(tcDe2, "", "w", 1, 4, 1, 12.5);
    EXPECT_EQ(s.ArquivoFormatoXML, "<v>12</v><w>12.50</w>");
    EXPECT_EQ(s.ListaDeAlertas.Count(), 1); // 12.50 is longer than 4 without room for the point

    TGerador v;
    v.Opcoes.SomenteValidar = true;
    v.wGrupo("A");
    v.wCampo(tcInt, "", "n", 1, 2, 1, 123);
    EXPECT_EQ(v.ArquivoFormatoXML, "");
    EXPECT_EQ(v.ListaDeAlertas.Count(), 1);
}

TEST(PcnGerador, GroupsIndentAndKeepTheTagChainForAlerts)
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.Opcoes.TamanhoIdentacao = 2;
    g.wGrupo("ReducaoZ Versao=\"1.0\"");
    g.wGrupo("Mensagem");
    g.wCampo(tcStr, "Z1", "Nome", 1, 3, 1, "abcd");
    g.wCampo(tcStr, "Z2", "Vazio", 0, 3, 1, "", "", true, "a=\"1\"");
    g.wGrupo("/Mensagem");
    g.wGrupo("/ReducaoZ");
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<ReducaoZ Versao=\"1.0\">\r\n"
              "  <Mensagem>\r\n"
              "    <Nome>abcd</Nome>\r\n"
              "    <Vazio/>\r\n"
              "  </Mensagem>\r\n"
              "</ReducaoZ>\r\n");
    EXPECT_EQ(Alertas(g), std::vector<std::string>{
                              "TAG:<ReducaoZ><Mensagem> ID:Z1/Nome() - Tamanho maior que o máximo permitido [abcd]."});
    EXPECT_EQ(g.TagNivel, "");
    EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);

    TGerador d;
    d.IgnorarTagNivel = "|infNFe|";
    d.wGrupo("infNFe");
    d.wGrupo("det nItem=\"1\"");
    d.wGrupo("prod");
    EXPECT_EQ(d.TagNivel, "<det><prod>");
    d.wGrupo("/det");
    EXPECT_EQ(d.TagNivel, "");
    d.Prefixo = "ns3:";
    d.wGrupoNFSe("Rps");
    d.wCampoNFSe(tcStr, "", "Numero", 0, 5, 1, "1");
    d.wGrupoNFSe("/Rps");
    EXPECT_NE(d.ArquivoFormatoXML.find("<ns3:Rps><ns3:Numero>1</ns3:Numero></ns3:Rps>"), std::string::npos);
}

TEST(PcnGerador, CNPJAndCPFWriters)
{
    struct Caso {
        const char* valor;
        const char* xml;
        std::size_t alertas;
    };
    const Caso casos[] = {
        {"98.765.432/0001-98", "<CNPJ>98765432000198</CNPJ>", 0},
        {"98765432000199", "<CNPJ>98765432000199</CNPJ>", 1},
        {"987.654.321-00", "<CPF>98765432100</CPF>", 0},
        {"87654321", "<CPF>00087654321</CPF>", 1},
        {"", "<CNPJ>00000000000000</CNPJ>", 0},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.wCampoCNPJCPF("E02", "E03", c.valor);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.valor;
        EXPECT_EQ(static_cast<std::size_t>(g.ListaDeAlertas.Count()), c.alertas) << c.valor;
    }
    TGerador g;
    g.wCampoCNPJ("C02", "98.765.432/0001-98", 1058, true);
    g.wCampoCPF("C02a", "98765432101", 1058, true);
    g.wCampoCNPJ("C02", "123", 2496, true);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>98765432000198</CNPJ><CPF>98765432101</CPF><CNPJ/>");
    EXPECT_EQ(Alertas(g), std::vector<std::string>{"TAG: ID:C02a/CPF(CPF) - Conteúdo inválido."});
}

TEST(PcnGerador, SavesOneLineAndFillsATxtLayout)
{
    const std::string arquivo = korvane::test::HomeDeTeste() + "gerador.xml";
    TGerador g;
    g.wGrupo("a");
    g.wGrupo("/a");
    ASSERT_TRUE(g.SalvarArquivo(arquivo));
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "<a></a>\r\n");

    TGerador t;
    t.LayoutArquivoTXT.Add("<A01>NOTA FISCAL|^ID^|");
    t.LayoutArquivoTXT.Add("<B01>IDE|CUF¨|NNF¨|");
    t.LayoutArquivoTXT.Add("<C01>EMIT|XNOME¨|");
    t.wGrupo("infNFe", "A01");
    t.wGrupo("ide", "B01");
    t.wCampo(tcInt, "", "cUF", 2, 2, 1, 35);
    t.gtAjustarRegistros("NFe123");
    EXPECT_EQ(t.ArquivoFormatoTXT, "NOTA FISCAL|NFe123|\r\nIDe|35||\r\n");
}

TEST(PcnLeitor, ExtractIsCaseSensitiveFieldsAreNot)
{
    TLeitor l;
    std::istringstream xml(
        "<retorno><dados Versao=\"1.0\"><recibo>  R&amp;lt;1  </recibo><Data>2024-03-05</Data>"
        "<Valor>12,5</Valor><Qtd>a1b2</Qtd><Hora>070809</Hora><Vazio/></dados>"
        "<item><n>1</n></item><item><n>2</n></item></retorno>");
    ASSERT_TRUE(l.CarregarArquivo(xml));

    EXPECT_EQ(l.rExtrai(1, "Dados"), "");
    EXPECT_EQ(l.Grupo, "");
    ASSERT_NE(l.rExtrai(1, "dados"), "");
    EXPECT_EQ(l.rCampo(tcStr, "Recibo").AsString(), "R<1");
    EXPECT_EQ(l.rCampo(tcEsp, "recibo").AsString(), "R&amp;lt;1");
    EXPECT_DOUBLE_EQ(l.rCampo(tcDat, "data").AsDateTime(), rtl::EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "Valor").AsFloat(), 12.5);
    EXPECT_EQ(l.rCampo(tcInt, "Qtd").AsInteger(), 12);
    EXPECT_DOUBLE_EQ(l.rCampo(tcHorCFe, "Hora").AsDateTime(), rtl::EncodeTime(7, 8, 9, 0));
    EXPECT_EQ(l.rCampo(tcInt, "Vazio").AsInteger(), 0);
    EXPECT_EQ(l.rCampo(tcStr, "Falta").AsString(), "");
    EXPECT_EQ(l.rAtributo("Versao").AsString(), "1.0");
    EXPECT_EQ(l.rCampo(tcStr, "Data", "Recibo").AsString(), ""); // Data starts after Recibo
    EXPECT_EQ(l.rCampo(tcStr, "Recibo", "Data").AsString(), "R<1");
    try {
        l.rCampo(tcBoolStr, "data");
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Tag <DATA> com conteúdo inválido. 2024-03-05");
    }

    EXPECT_EQ(l.rExtrai(1, "item", "item", 2), "<item><n>2</n></item>");
    EXPECT_EQ(l.rCampo(tcInt, "n").AsInteger(), 2);
    EXPECT_EQ(l.rExtrai(1, "item", "item", 3), "");

    l.Grupo = "<d><Data>2024-02-30</Data></d>";
    EXPECT_THROW(l.rCampo(tcDat, "Data"), rtl::EConvertError);
    l.Grupo = "<d><CPF>98765432100</CPF></d>";
    EXPECT_EQ(l.rCampoCNPJCPF(), "98765432100");
    l.Grupo = "<x a='v&quot;' b=\"2\">";
    EXPECT_EQ(l.rAtributo("a").AsString(), "v\"");
    EXPECT_EQ(l.rAtributo("c").AsString(), "");
    EXPECT_EQ(TLeitor::PosLast("a", "banana"), 6);
}

TEST(PcnLeitor, NestedLevelsAndNamespacedEnds)
{
    TLeitor l;
    l.Arquivo = "<env><ns:Body><Resp><Cod>1</Cod></Resp></ns:Body></env>";
    ASSERT_NE(l.rExtrai(1, "env"), "");
    EXPECT_EQ(l.rExtrai(2, "Resp"), "<Resp><Cod>1</Cod></Resp>");
    EXPECT_EQ(l.rCampo(tcInt, "cod").AsInteger(), 1);
    l.Arquivo = "<a><ns:Body x>y</ns:Body:z></a>";
    EXPECT_EQ(l.rExtrai(1, "ns:Body"), "<ns:Body x>y</ns:Body:z>");
    EXPECT_EQ(DecodificarEntidadesXML(" &#x41;&#x4142;&amp;lt; "), "AAB<");
}

// Outside replies may arrive cut anywhere: every reader gives what it can find and never reads past
// the end (the sanitizer build would stop on the first bad read).
TEST(PcnLeitor, RepliesCutAnywhereNeverReadPastTheEnd)
{
    const std::string resposta =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope><soap:Body>"
        "<ns2:TransmitirArquivoResponse><ns2:TransmitirArquivoResult>&lt;Resposta Versao=&quot;1.0&quot;&gt;"
        "</ns2:TransmitirArquivoResult></ns2:TransmitirArquivoResponse><Recibo a='1'><Data>2024-03-05</Data>"
        "<Situacao>1</Situacao></Recibo></soap:Body></soap:Envelope>";
    for (std::size_t n = 0; n <= resposta.size(); ++n) {
        const std::string parte = resposta.substr(0, n);
        for (const char* tag : {"TransmitirArquivoResult", "Recibo", "Situacao", "soap:Body", "Data"}) {
            for (bool incluir : {false, true})
                for (bool caixa : {false, true}) ExtrairTag(parte, tag, incluir, true, caixa);
            SepararDados(parte, tag);
            SepararDados(parte, tag, true);
            TextoEntre(parte, std::string("<") + tag, "</", true);
        }
        LerDeclaracaoXML(parte);
        SemDeclaracaoXML(parte, true);
        RemoverTags(parte);
        DecodificarEntidadesXML(parte);

        TLeitor l;
        l.Arquivo = parte;
        l.rExtrai(1, "soap:Body");
        l.rExtrai(2, "Recibo");
        l.rCampo(tcStr, "Situacao", "Data");
        l.rCampo(tcInt, "Situacao");
        l.rAtributo("a", "Recibo");
        try {
            l.rCampo(tcDat, "Data");
        } catch (const rtl::EConvertError&) {
            // a date cut short is an impossible date
        }
    }
    EXPECT_EQ(ConteudoDaTag(resposta, "Situacao", false), "1");
}

} // namespace
