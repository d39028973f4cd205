#include "fiscal/ZuBlocoX.Base.h"
#include "fiscal/ZuBlocoX.Compress.h"
#include "fiscal/ZuBlocoXUtil.Base.h"
#include "fiscal/ZuBlocoXUtil.DateTime.h"
#include "fiscal/ZuBlocoXUtil.FilesIO.h"
#include "fiscal/ZuBlocoXUtil.Math.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"
#include "fiscal/ZuBlocoXUtil.XMLHTML.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace fiscal;

namespace {

std::string Ler(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ZuBlocoXUtilTexto, MarkersPositionsAndCounts)
{
    EXPECT_EQ(TextoEntre("a[b]c", "[", "]", false), "b");
    EXPECT_EQ(TextoEntre("a[b]c", "[", "]", true), "[b]");
    EXPECT_EQ(TextoEntre("a[bc", "[", "]", false), "");
    EXPECT_EQ(TextoEntre("abc", "[", "]", false), "");
    // The end marker is looked for after the start marker only.
    EXPECT_EQ(TextoEntre("]a[b]", "[", "]", false), "b");

    EXPECT_EQ(UltimaPosicao("a", "banana"), 6);
    EXPECT_EQ(UltimaPosicao("x", "banana"), 0);
    EXPECT_EQ(UltimaPosicao("o", "ação o"), 6); // characters, not bytes
    EXPECT_EQ(ContarOcorrencias("aaa", "aa"), 2);
    EXPECT_EQ(ContarOcorrencias("aaa", ""), 0);
}

TEST(ZuBlocoXUtilTexto, SmallTextRoutines)
{
    EXPECT_TRUE(EhNumerico("0123"));
    EXPECT_FALSE(EhNumerico(""));
    EXPECT_FALSE(EhNumerico("12a"));
    EXPECT_EQ(ApenasDigitos("98.765/0001-98"), "98765000198");
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(PreencherEsquerda("12345", 3, '0'), "123");
    EXPECT_EQ(PreencherEsquerda("7", 3, '0'), "007");
    EXPECT_EQ(RemoverOcorrencias("ab", "xabyABab"), "xyAB");
    EXPECT_EQ(ValorOuPadrao("  ", "p", true), "p");
    EXPECT_EQ(ValorOuPadrao("  ", "p", false), "  ");
    EXPECT_EQ(ValorOuPadrao(" v ", "p", true), " v ");
    EXPECT_EQ(TrocarQuebrasDeLinha("a\r\nb\rc\nd", "|"), "a|b|c|d");
    EXPECT_EQ(TrocarQuebrasDeLinha(" \r\n ", "|"), " \r\n ");
    EXPECT_EQ(SubstituirRapido("aXbxc", "x", "--", true, true), "a--b--c");
    EXPECT_EQ(SubstituirRapido("aXbxc", "x", "--", false, false), "aXb--c");
    EXPECT_EQ(SubstituirRapido("aaaa", "aa", "b", true, false), "bb");
    EXPECT_EQ(DeUTF8("a\xE7\xE3o"), "ação"); // not UTF-8: read as Windows-1252
    EXPECT_EQ(DeUTF8("ação"), "ação");
}

TEST(ZuBlocoXUtilNumeros, RoundingHalvesAwayFromZero)
{
    struct Caso {
        long double valor;
        int expoente;
        long double esperado;
    };
    const Caso casos[] = {{2.5L, 0, 3}, {-2.5L, 0, -3}, {25, 1, 30}, {1.006L, -2, 1.01L}, {-35, 1, -40}, {-1.234L, -2, -1.23L}};
    for (const auto& c : casos)
        EXPECT_NEAR(static_cast<double>(ArredondarCasas(c.valor, static_cast<std::int8_t>(c.expoente))),
                    static_cast<double>(c.esperado), 1e-12)
            << static_cast<double>(c.valor) << " at " << c.expoente;
    EXPECT_EQ(TruncarSeguro(4.99L), 4);
    EXPECT_EQ(TruncarSeguro(4.9999999999L), 5);
    EXPECT_EQ(TruncarSeguro(-4.5L), -4);
}

TEST(ZuBlocoXUtilBytes, HexadecimalAndBigEndian)
{
    EXPECT_EQ(HexParaBytes("4a4B"), "JK");
    EXPECT_EQ(HexParaBytes(" 4A4 "), "J");
    try {
        HexParaBytes("4AZZ");
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'$ZZ' is not a valid integer value"); // the runtime's text
    }
    EXPECT_EQ(HexParaBytesOuPadrao("ZZ", "padrao"), "padrao");
    std::string bytes = "x";
    EXPECT_FALSE(TentarHexParaBytes("4G", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(BytesParaHex(std::string("\x00\xff\x1a", 3)), "00FF1A");

    const std::string be = InteiroParaBytesBE(65537, 4);
    EXPECT_EQ(be, std::string("\x00\x01\x00\x01", 4));
    EXPECT_EQ(BytesBEParaInteiro(be), 65537);
    EXPECT_EQ(InteiroParaBytesBE(0x12345, 2), "\x12\x34"); // needs more digits: the first ones stay
    EXPECT_EQ(BytesBEParaInteiro(""), 0);
    EXPECT_THROW(BytesBEParaInteiro("12345"), rtl::EConvertError);
}

TEST(ZuBlocoXUtilVersoes, PartsWeighTenTimesTheNext)
{
    EXPECT_EQ(CompararVersoes("1.0.2u", "1.1.0", '.'), -9);
    EXPECT_GT(CompararVersoes("1.10", "1.9", '.'), 0);
    EXPECT_EQ(CompararVersoes(" 2.1 ", "2.1", '.'), 0);
    EXPECT_EQ(CompararVersoes("2.1", "2.1.0", '.'), 0); // a missing part counts as zeros
    EXPECT_LT(CompararVersoes("1-2", "1-3", '-'), 0);
}

TEST(ZuBlocoXUtilOcultar, SameCallWithSameKeyRestores)
{
    const std::string texto = "Senha do certificado", chave = "123456789";
    const std::string oculto = ObscurecerTexto(texto, chave);
    EXPECT_NE(oculto, texto);
    EXPECT_EQ(ObscurecerTexto(oculto, chave), texto);
    EXPECT_EQ(ObscurecerTexto(texto, ""), texto);
    // A byte equal to its key byte stays as it is.
    EXPECT_EQ(ObscurecerTexto("1a", "1b"), std::string("1\x03"));
}

TEST(ZuBlocoXUtilXml, TagsDeclarationsAndMissingEnds)
{
    EXPECT_EQ(ConteudoDaTag("<ns:modulo>AB</ns:modulo>", "modulo", false), "AB");
    EXPECT_EQ(ConteudoDaTag("<moduloX>1</moduloX><modulo>2</modulo>", "modulo", false), "2");
    EXPECT_EQ(ConteudoDaTag("<A><Recibo x=\"1\">R</Recibo></A>", "recibo", true), "R");
    EXPECT_EQ(ConteudoDaTag("<A><Recibo>R</Recibo></A>", "recibo", false), "");
    EXPECT_EQ(ExtrairTag("<a><b>1</b></a>", "b", true, false, false), "<b>1</b>");
    // Opening tag without its end: nothing, whatever is asked.
    for (bool incluir : {false, true}) {
        EXPECT_EQ(ExtrairTag("<a><b>1", "b", incluir, true, false), "") << incluir;
        EXPECT_EQ(ExtrairTag("<b", "b", incluir, true, false), "") << incluir;
        EXPECT_EQ(ExtrairTag("<ns:b>1", "b", incluir, true, false), "") << incluir;
        EXPECT_EQ(ExtrairTag(":b", "b", incluir, true, false), "") << incluir;
    }

    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EXPECT_EQ(LerDeclaracaoXML(decl + "<a/>"), decl);
    EXPECT_EQ(LerDeclaracaoXML("<?xml <a/>"), "");
    EXPECT_EQ(SemDeclaracaoXML(decl + "<a>" + decl + "</a>", false), "<a>" + decl + "</a>");
    EXPECT_EQ(SemDeclaracaoXML(decl + "<a>" + decl + "</a>", true), "<a></a>");
    EXPECT_TRUE(DeclaracaoEhUTF8(decl));
    EXPECT_FALSE(DeclaracaoEhUTF8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_FALSE(DeclaracaoEhUTF8("<?xml version=\"1.0\" standalone=\"yes\" ?>           encoding=\"utf-8\""));
}

TEST(ZuBlocoXUtilHttpHeader, AddReplacesByPrefixAndValuesAreTrimmed)
{
    THttpHeader h;
    EXPECT_EQ(h.AddHeader("Content-Type", "text/xml"), 0);
    EXPECT_EQ(h.AddHeader("SOAPAction", "x"), 1);
    EXPECT_EQ(h.AddHeader("Content-Type", "application/soap+xml"), 0);
    EXPECT_EQ(h.Count(), 2);
    EXPECT_EQ(h.GetHeaderValue("Content"), "application/soap+xml");
    EXPECT_EQ(h.GetHeaderIndex("content"), -1);
    h.Add("Sem dois pontos");
    EXPECT_EQ(h.GetHeaderValue(2), "");
    EXPECT_EQ(h.GetHeaderValue(5), "");
    EXPECT_EQ(h.GetHeaderValue("Nada"), "");
}

TEST(ZuBlocoXUtilDataHora, CompactDateTime)
{
    rtl::TDateTime esperado = rtl::EncodeDateTime(2024, 3, 5, 14, 7, 9, 0);
    EXPECT_DOUBLE_EQ(LerDataHoraCompacta(" 20240305140709 "), esperado);
    EXPECT_DOUBLE_EQ(LerDataHoraCompacta("20240305"), rtl::EncodeDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(LerDataHoraCompacta("20241305140709"), 0); // month 13
    EXPECT_DOUBLE_EQ(LerDataHoraCompacta("2024030514xx09"), rtl::EncodeDateTime(2024, 3, 5, 14, 0, 9, 0));
}

class ZuBlocoXUtilArquivos : public ::testing::Test {
protected:
    void SetUp() override {
        pasta_ = korvane::test::HomeDeTeste() + "fiscal-util/";
        std::filesystem::remove_all(pasta_);
    }
    std::string pasta_;
};

TEST_F(ZuBlocoXUtilArquivos, WritingFilesAndLogLines)
{
    EXPECT_EQ(PastaDoAplicativo(), korvane::test::HomeDeTeste());
    EXPECT_EQ(ComBarraFinal(" /tmp/x "), "/tmp/x/");
    EXPECT_EQ(ComBarraFinal("/tmp/x/"), "/tmp/x/");
    EXPECT_EQ(ComBarraFinal(""), "");

    const std::string arquivo = pasta_ + "a/b/texto.txt";
    EXPECT_THROW(GravarTextoEmArquivo(arquivo, "x", false, false, false), rtl::Exception);
    GravarTextoEmArquivo(arquivo, "um", false, true, true);
    EXPECT_EQ(Ler(arquivo), "um\r\n");
    GravarTextoEmArquivo(arquivo, "dois", true, false, false);
    EXPECT_EQ(Ler(arquivo), "um\r\ndois");
    GravarTextoEmArquivo(arquivo, "", false, false, false); // empty bytes leave an existing file alone
    EXPECT_EQ(Ler(arquivo), "um\r\ndois");
    GravarArquivo(arquivo, "tres", false);
    EXPECT_EQ(Ler(arquivo), "tres");

    const std::string log = pasta_ + "a/log.txt";
    GravarLinhaDeLog(log, "\x02" "A\r\n\x03", true);
    GravarLinhaDeLog(log, "B", false);
    EXPECT_EQ(Ler(log), "[STX]A[CR][LF][ETX]\r\nB\r\n");
    EXPECT_NO_THROW(GravarLinhaDeLog(pasta_ + "nao/existe/log.txt", "x", false));
    EXPECT_FALSE(std::filesystem::exists(pasta_ + "nao"));
}

TEST(ZuBlocoXUtilSistema, NamesOfUnprintableBytesAndCodes)
{
    EXPECT_EQ(NomearNaoImprimiveis(std::string("\x00\x04~\x7f\xc8\x1d", 6)), "[NUL][4]~[127][200][GS]");
    EXPECT_EQ(CodigoUltimoErroHex(255), "000000FF");
    EXPECT_EQ(VersaoDoArquivo("/proc/self/exe"), "");
}

TEST(ZuBlocoXUtilZip, OneDeflatedEntryThatReadsBack)
{
    std::string dados;
    for (int i = 0; i < 200; ++i) dados += "<ReducaoZ>linha " + std::to_string(i) + "</ReducaoZ>";
    std::istringstream entrada(dados);
    entrada.get(); // the archive holds the stream from its start
    const std::string arquivo = CompactarStream(entrada, "reducao.xml");
    ASSERT_EQ(arquivo.substr(0, 2), "PK");
    EXPECT_LT(arquivo.size(), dados.size());

    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(arquivo.data(), arquivo.size(), 0, &erro);
    zip_t* z = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(zip_get_num_entries(z, 0), 1);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_STREQ(st.name, "reducao.xml");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LE(std::abs(static_cast<double>(st.mtime - std::time(nullptr))), 4.0);
    std::string lido(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, 0, 0);
    ASSERT_EQ(zip_fread(f, lido.data(), st.size), static_cast<zip_int64_t>(st.size));
    zip_fclose(f);
    zip_close(z);
    EXPECT_EQ(lido, dados);

    std::ostringstream saida;
    std::istringstream outra("abc");
    EXPECT_TRUE(CompactarEmStream(outra, saida, "a.txt"));
    EXPECT_EQ(saida.str().substr(0, 2), "PK");
    EXPECT_EQ(CompactarTexto("abc", "a.txt").size(), saida.str().size());
}

} // namespace
