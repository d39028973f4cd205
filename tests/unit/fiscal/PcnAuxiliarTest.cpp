#include "fiscal/pcnAuxiliar.h"
#include "fiscal/pcnConversao.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace fiscal;

namespace {

TEST(PcnConversao, CodeTexts)
{
    const TpcnTipoEmissao tipos[] = {teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(TipoEmissaoParaTexto(tipos[i]), std::to_string(i + 1));
    EXPECT_EQ(TipoAmbienteParaTexto(taProducao), "1");
    EXPECT_EQ(TipoAmbienteParaTexto(taHomologacao), "2");
    EXPECT_EQ(EnumeradoParaTexto(tzManual, {"S", "P"}, {tzSistema, tzPCN}), "");
}

TEST(PcnAuxiliarNumeros, ZerosKeepLastOrFirstCharacters)
{
    EXPECT_EQ(InteiroComZerosCurto(150000, 14), "00000000150000");
    EXPECT_EQ(InteiroComZerosCurto(123456789, 4), "6789");
    EXPECT_EQ(InteiroComZerosCurto(9223372036854775807LL, 18), "223372036854775807");
    EXPECT_EQ(PorZeros(" 12345 ", 3), "123");
    EXPECT_EQ(PorZeros("12", 4), "0012");
    EXPECT_EQ(InteiroComZeros(12345, 3), "123");
    EXPECT_EQ(CompletarAEsquerda("ab", 4, '*'), "**ab");
    EXPECT_EQ(CompletarADireita("ab", 4, '*'), "ab**");
    EXPECT_EQ(CompletarADireita("ação", 2, ' '), "aç");
    EXPECT_EQ(MascaraDecimal(0, false), "0");
    EXPECT_EQ(MascaraDecimal(2, true), ",0.00");
}

TEST(PcnAuxiliarNumeros, DecimalTextsIgnoreTheProcessSeparators)
{
    EXPECT_EQ(RealParaTexto('.', "0.00", 1234.5L), "1234.50");
    EXPECT_EQ(RealParaTexto('.', ",0.00", 1234567.891L), "1234567.89");
    EXPECT_EQ(RealParaTexto('.', "", 2.25L), "2.25");
    EXPECT_DOUBLE_EQ(static_cast<double>(TextoParaReal(" 1.5 ")), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(TextoParaReal("1,5")), 1.5);
    EXPECT_THROW(TextoParaReal("1.2.3"), rtl::EConvertError);
    EXPECT_DOUBLE_EQ(static_cast<double>(TextoParaRealOuPadrao("abc", 7)), 7);
    EXPECT_DOUBLE_EQ(static_cast<double>(TextoParaRealOuPadrao("", 7)), 7);
}

TEST(PcnAuxiliarDatas, FixedPatterns)
{
    const rtl::TDateTime d = rtl::EncodeDateTime(2024, 3, 5, 7, 8, 9, 0);
    EXPECT_EQ(DataHoraXML(d), "2024-03-05T07:08:09");
    EXPECT_EQ(FormatarDataBR("", d), "05/03/2024");
    EXPECT_EQ(FormatarDataBR("yyyymmdd", d), "20240305");
    rtl::TFormatSettings outros;
    outros.DateSeparator = '-';
    outros.TimeSeparator = '.';
    rtl::SetFormatSettings(outros);
    EXPECT_EQ(FormatarDataHoraBR("", d), "05/03/2024 07:08:09");
    EXPECT_EQ(DataHoraXML(d), "2024-03-05T07:08:09");
    rtl::SetFormatSettings(rtl::TFormatSettings{});
}

TEST(PcnAuxiliarTexto, AccentsBreaksTagsAndLists)
{
    EXPECT_EQ(TrocarAcentos("Ação ß"), "Acao  ");
    EXPECT_EQ(TrocarAcentos("ÀÉÎÕÜÑç\tx\r\n"), "AEIOUNc x\r\n");
    EXPECT_EQ(TrocarQuebrasPorSeparador("a\r\nb\nc\rd"), "a;b;c;d");
    EXPECT_EQ(TrocarQuebrasPorSeparador("a\nb", "|"), "a|b");
    EXPECT_EQ(RemoverTags("<a><b x=\"1\">texto</b> <<c>mais</a>"), "texto <mais");
    EXPECT_EQ(RemoverTags("1 > 0 <b>"), "1 > 0 ");
    EXPECT_EQ(TextoEntreMarcas("x[1]y", "[", "]"), "1");
    EXPECT_TRUE(ContemItemDaLista("det|nItem", "|prod|det|"));
    EXPECT_TRUE(ContemItemDaLista("abc|prod", "|prod|det|"));
    EXPECT_FALSE(ContemItemDaLista("xprod", "|prod|det|"));
    EXPECT_EQ(PosicaoAPartir("a", "banana", 3), 4);
    EXPECT_EQ(PosicaoAPartir("a", "banana", 7), 0);
    EXPECT_EQ(SeparadorPresente("a|b,c"), ',');
    EXPECT_EQ(SeparadorPresente("a b"), ' ');
    rtl::TStringList lista;
    EXPECT_EQ(DividirPorSeparador("a b;c;;d", ';', lista), 4);
    EXPECT_EQ(lista.CommaText(), "\"a b\",c,,d");
    EXPECT_EQ(TrocarSeExistir("aXa", "X", "-"), "a-a");
    EXPECT_EQ(TrocarSeExistir("aXa", "Y", "-"), "aXa");
    EXPECT_TRUE(SoDigitos("0123"));
    EXPECT_FALSE(SoDigitos(""));
    EXPECT_EQ(ExtrairDigitos("a1b2"), "12");
    const std::string chave = "143507123";
    EXPECT_EQ(EmbaralharComChave(EmbaralharComChave("senha secreta", chave), chave), "senha secreta");
}

TEST(PcnAuxiliarXml, EntitiesDeclarationsAndElements)
{
    EXPECT_EQ(TratarTextoEntidades("&amp;lt;", true, true), "<");
    EXPECT_EQ(TratarTextoEntidades("S&atilde;o &Aacute;gua &apos;x&#39;", true, true), "São Água 'x'");
    EXPECT_EQ(TratarTextoEntidades("S\xE3o", true, false), "São");
    EXPECT_EQ(TratarTextoEntidades("<a & \"b\" 'c'>", false, true), "&lt;a &amp; &quot;b&quot; &#39;c&#39;&gt;");

    EXPECT_TRUE(XmlDeclaraUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"));
    EXPECT_FALSE(XmlDeclaraUTF8("<?xml version=\"1.0\" encoding='UTF-8'?><a/>"));
    EXPECT_EQ(ConverterXmlParaUTF8("<a/>"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");

    const std::string resposta =
        "<soap:Body><ns2:TransmitirArquivoResponse><ns2:TransmitirArquivoResult>&lt;Recibo/&gt;"
        "</ns2:TransmitirArquivoResult></ns2:TransmitirArquivoResponse></soap:Body>";
    EXPECT_EQ(SepararDados(resposta, "TransmitirArquivoResult"), "&lt;Recibo/&gt;");
    EXPECT_EQ(SepararDados("<A><b x='1'>v</B></A>", "b"), "v");
    EXPECT_EQ(SepararDados("<A><b>v</b></A>", "B", true), "<b>v</b>");
    EXPECT_EQ(SepararDados("<A><b>v", "b"), "");
    EXPECT_EQ(HexaParaInteiro("ff"), 255);
    EXPECT_EQ(HexaParaTexto("4a4b"), "JK");
    EXPECT_TRUE(CNPJValido("98765432000198"));
    EXPECT_FALSE(CPFValido("98765432101"));
}

TEST(PcnAuxiliarArquivos, WriteAnewOrAppendAndFindByMask)
{
    const std::string pasta = korvane::test::HomeDeTeste() + "pcn/";
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta + "sub");
    EXPECT_EQ(PastaDoPrograma(), korvane::test::HomeDeTeste());
    EXPECT_EQ(PastaComBarra(" /x "), "/x/");
    EXPECT_EQ(PastaComBarra(""), "");

    GravarTexto(pasta + "a.xml", "um", false, true);
    GravarTexto(pasta + "a.xml", "dois", true, false);
    GravarTexto(pasta + "b.xml", "x", true, false);
    GravarTexto(pasta + "b.xml", "", false, false); // written anew even when empty
    std::ifstream f(pasta + "a.xml", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "um\r\ndois");
    EXPECT_EQ(std::filesystem::file_size(pasta + "b.xml"), 0u);

    rtl::TStringList lista;
    lista.Add("antigo");
    ProcurarArquivos(pasta + "*.xml", lista, false);
    lista.Sort();
    EXPECT_EQ(lista.CommaText(), "a.xml,b.xml");
    ProcurarArquivos(pasta + "s?b", lista, true);
    EXPECT_EQ(lista.CommaText(), pasta + "sub");
}

TEST(PcnAuxiliarFuso, SystemOffsetFollowsTheProcessTimeZone)
{
    const char* antes = std::getenv("TZ");
    const std::string guardado = antes ? antes : "";
    struct Caso {
        const char* tz;
        const char* fuso;
    };
    const Caso casos[] = {{"America/Sao_Paulo", "-03:00"}, {"UTC", "+00:00"}, {"Asia/Kolkata", "+05:30"}};
    for (const auto& c : casos) {
        ::setenv("TZ", c.tz, 1);
        ::tzset();
        EXPECT_EQ(FusoDoSistema(), c.fuso) << c.tz;
    }
    if (antes) ::setenv("TZ", guardado.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(PcnAuxiliarFuso, TimeZoneSettingRefusesAndKeepsTheOldValue)
{
    TTimeZoneConf tz;
    tz.SetTimeZoneStr("-03:00"); // not manual: stays empty
    EXPECT_EQ(tz.TimeZoneStr(), "");
    tz.SetModoDeteccao(tzManual);
    EXPECT_EQ(tz.TimeZoneStr(), FusoDoSistema());
    tz.SetTimeZoneStr("-02:00");
    struct Caso {
        const char* valor;
        const char* erro;
    };
    const Caso casos[] = {
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"003:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-xx:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
        {"-03:ab", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
    };
    for (const auto& c : casos) {
        try {
            tz.SetTimeZoneStr(c.valor);
            ADD_FAILURE() << c.valor << " accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.erro) << c.valor;
        }
        EXPECT_EQ(tz.TimeZoneStr(), "-02:00") << c.valor;
    }
    tz.SetTimeZoneStr("+14:30");
    EXPECT_EQ(tz.TimeZoneStr(), "+14:30");
    tz.SetTimeZoneStr("  ");
    EXPECT_EQ(tz.TimeZoneStr(), FusoDoSistema());

    TTimeZoneConf copia;
    copia.Assign(tz);
    EXPECT_EQ(copia.ModoDeteccao(), tzManual);
    EXPECT_EQ(copia.TimeZoneStr(), tz.TimeZoneStr());
    tz.SetModoDeteccao(tzPCN);
    EXPECT_EQ(tz.TimeZoneStr(), "");
}

} // namespace
