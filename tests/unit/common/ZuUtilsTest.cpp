/*
 * Checks the ZuUtils helpers for dates, text, lists, masks, paths and version numbers against
 * literal expected values. Larger groups use local tables walked by one loop that streams the
 * input into the failure text, so a broken row can be found. A global environment installs the
 * number and date formats before the first test, and the mask tests rely on it. The version-file
 * tests share a fixture that gives each test its own temporary folder. The application folder and
 * the declared executable version are set through process-wide calls, so the order of steps inside
 * those tests matters.
 */
#include "common/ZuUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/ExecutavelWindows.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using rtl::EncodeDate;
using rtl::EncodeDateTime;
using rtl::EncodeTime;
using rtl::TDateTime;
using korvane::test::ExecutavelWindows;

namespace {

// The service's number and date formats: decimal comma, thousands point, "dd/MM/yyyy".
class ServiceFormats : public ::testing::Environment {
public:
    // GoogleTest calls this once before the first test, so the formats hold even when a filter
    // runs a single mask test.
    void SetUp() override { rtl::SetFormatSettings(rtl::TFormatSettings{}); }
};
// The initializer runs before main, which is early enough for GoogleTest to pick the environment
// up. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const kFormats = ::testing::AddGlobalTestEnvironment(new ServiceFormats);

// ---- Dates and times ------------------------------------------------------------------------

TEST(ZuUtilsDatas, CalcularIdadeCountsWholeYearsInEitherOrder)
{
    struct Caso {
        TDateTime a, b;
        int anos;
    };
    // A year counts once its anniversary is reached. From 29/02/2000 to 28/02/2024 the calendar
    // years differ by 24, but the anniversary is a day away, so 23. From 31/12/1990 to 01/01/1991
    // the year number changes after one day and the age stays 0.
    const Caso casos[] = {
        {EncodeDate(2000, 2, 29), EncodeDate(2024, 2, 28), 23},
        {EncodeDate(2000, 2, 29), EncodeDate(2024, 2, 29), 24},
        {EncodeDate(1990, 5, 10), EncodeDate(2020, 5, 9), 29},
        {EncodeDate(1990, 5, 10), EncodeDate(2020, 5, 10), 30},
        {EncodeDate(1990, 12, 31), EncodeDate(1991, 1, 1), 0},
        {EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 1), 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CalcularIdade(c.a, c.b), c.anos) << c.a.Value << " " << c.b.Value;
        // The same pair reversed must give the same count, not a negative one.
        EXPECT_EQ(CalcularIdade(c.b, c.a), c.anos) << "swapped " << c.a.Value << " " << c.b.Value;
    }
}

TEST(ZuUtilsDatas, DataISOParaDataReadsFixedPositions)
{
    EXPECT_EQ(DataISOParaData("2024-03-05").Value, EncodeDate(2024, 3, 5).Value);
    // Text after the tenth character is ignored too: the 10:00 leaves no time fraction in the
    // result.
    EXPECT_EQ(DataISOParaData("2024/03/05 10:00").Value, EncodeDate(2024, 3, 5).Value); // separators unchecked
    // In turn: a month out of range, 29 February in a common year, letters in the year, a letter
    // inside the month, and text that ends before the day.
    for (const char* invalida : {"2024-13-01", "2023-02-29", "abcd-01-01", "2024-0a-01", "2024-03"})
        EXPECT_THROW(DataISOParaData(invalida), rtl::EConvertError) << invalida;
}

TEST(ZuUtilsDatas, MinutosParaHoraAndDateParts)
{
    EXPECT_DOUBLE_EQ(MinutosParaHora(90).Value, EncodeTime(1, 30, 0, 0).Value);
    // TDateTime counts days, so 1500 minutes is 25 hours, or one day plus 1/24. The result runs
    // past midnight instead of wrapping to 01:00.
    EXPECT_DOUBLE_EQ(MinutosParaHora(1440 + 60).Value, 1.0 + 1.0 / 24);
    // One minute before midnight: a date part obtained by rounding the value instead of cutting it
    // would answer 6.
    const TDateTime d = EncodeDateTime(2024, 3, 5, 23, 59, 0, 0);
    EXPECT_EQ(DiaDaData(d), 5);
    EXPECT_EQ(MesDaData(d), 3);
    EXPECT_EQ(AnoDaData(d), 2024);
}

TEST(ZuUtilsDatas, SqlLiterals)
{
    const TDateTime d = EncodeDateTime(2024, 3, 5, 9, 7, 3, 0);
    // These helpers accept the flag before or after the date. In both orders true adds the quotes,
    // so the two forms must stay in step.
    EXPECT_EQ(DataSQL(d, true), "'2024-03-05'");
    EXPECT_EQ(DataSQL(false, d), "2024-03-05");
    EXPECT_EQ(HoraSQL(d, false), "09:07:03");
    EXPECT_EQ(HoraSQL(true, EncodeDateTime(2024, 3, 5, 23, 0, 0, 0)), "'23:00:00'");
    EXPECT_EQ(DataHoraSQL(d, true), "'2024-03-05 09:07:03'");
    EXPECT_EQ(DataHoraSQL(false, d), "2024-03-05 09:07:03");

    EXPECT_EQ(DataSQLOuNull(TDateTime(0)), "NULL");
    // The time of day is dropped, and unlike NULL the date comes out quoted.
    EXPECT_EQ(DataSQLOuNull(EncodeDateTime(2024, 3, 5, 10, 30, 0, 0)), "'2024-03-05'");
    // The year is padded to four digits.
    EXPECT_EQ(DataSQLOuNull(EncodeDate(5, 1, 2)), "'0005-01-02'");
    // 0.5 is noon on day zero, and day zero of TDateTime is 30/12/1899.
    EXPECT_EQ(DataSQLOuNull(TDateTime(0.5)), "'1899-12-30'"); // only exactly zero is NULL
}

TEST(ZuUtilsDatas, TextoParaHora)
{
    struct Caso {
        const char* texto;
        double hora; // NaN: not a time
    };
    const double nan = std::nan("");
    // Accepted texts have exactly four digits (HHMM) or six (HHMMSS), with hour, minute and second
    // in range. "+930" and " 930" have four characters but not four digits, so they are refused,
    // as is the three-digit "930".
    const Caso casos[] = {
        {"0930", EncodeTime(9, 30, 0, 0).Value},  {"093015", EncodeTime(9, 30, 15, 0).Value},
        {"2359", EncodeTime(23, 59, 0, 0).Value}, {"000000", 0.0},
        {"2460", nan},   {"9:30", nan},  {"0960", nan}, {"093060", nan}, {"", nan},
        {"930", nan},    {"09300", nan}, {"+930", nan}, {" 930", nan},   {"0930000", nan},
    };
    for (const Caso& c : casos) {
        const TDateTime h = TextoParaHora(c.texto);
        // NaN compares unequal even to itself, so the rows that expect no time need isnan instead
        // of an equality check.
        if (std::isnan(c.hora))
            EXPECT_TRUE(std::isnan(h.Value)) << c.texto;
        else
            EXPECT_DOUBLE_EQ(h.Value, c.hora) << c.texto;
    }
    // The default replaces the NaN answer: "2460" gives back 0.25 (06:00), while the valid "1200"
    // gives 0.5 and ignores the default.
    EXPECT_DOUBLE_EQ(TextoParaHoraDef("2460", TDateTime(0.25)).Value, 0.25);
    EXPECT_DOUBLE_EQ(TextoParaHoraDef("1200", TDateTime(0.25)).Value, 0.5);
}

// ---- Character tests and filters --------------------------------------------------------------

TEST(ZuUtilsCaracteres, DigitTestsAndFilters)
{
    // Empty text does not count as numeric, so a caller needs no separate check for it.
    EXPECT_FALSE(SomenteNumeros(""));
    EXPECT_TRUE(SomenteNumeros("0123"));
    EXPECT_FALSE(SomenteNumeros("12a"));
    EXPECT_FALSE(SomenteNumeros(" 1"));
    // The superscript two is not taken as a digit, and the bytes of multi-byte characters leave
    // nothing behind.
    EXPECT_EQ(ApenasNumeros("(11) 9.8765-4321 ç²"), "11987654321");
    EXPECT_EQ(ContarCaractere(';', "a;b;;c"), 3);
    // Counting works on whole characters and respects case: the two lower-case letters count, the
    // two capitals do not.
    EXPECT_EQ(ContarCaractere(U'ç', "çaÇç"), 2);
}

TEST(ZuUtilsCaracteres, SymbolsAndAccents)
{
    EXPECT_EQ(RemoverSimbolos("ªº"), "  ");
    // The two filters differ on the feminine ordinal: RemoverSimbolos blanks it, RemoverAcentos
    // keeps it. Both blank the masculine one.
    EXPECT_EQ(RemoverAcentos("ªº"), "ª ");
    EXPECT_EQ(RemoverSimbolos("a/b?c\\d|e°fƒ"), "a b c d e f ");
    EXPECT_EQ(RemoverSimbolos("São"), "São");
    // Each symbol becomes one blank, with no merging or trimming: the slash gives the blank before
    // SP, and the five symbols after it give the five at the end.
    EXPECT_EQ(RemoverAcentos("São João/SP?|\\°ƒ"), "Sao Joao SP     ");
    // NormalizarAcentos folds letters and leaves symbols alone, which sets it apart from
    // RemoverAcentos.
    EXPECT_EQ(NormalizarAcentos("Ação / º ª ƒ?"), "Acao / º ª ƒ?");

    const std::string acentuadas = "ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŸàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
    const std::string dobradas = "AAAAAACEEEEIIIINOOOOOUUUUYYaaaaaaceeeeiiiinooooouuuuyy";
    EXPECT_EQ(NormalizarAcentos(acentuadas), dobradas);
    EXPECT_EQ(RemoverAcentos(acentuadas), dobradas);
    // These characters have no single base letter in the folding table, so both functions pass
    // them through; the sharp s, for one, does not become "ss".
    const std::string naoDobradas = "ÆÐ×ØÞßæð÷øþ€";
    EXPECT_EQ(NormalizarAcentos(naoDobradas), naoDobradas);
    EXPECT_EQ(RemoverAcentos(naoDobradas), naoDobradas);
}

// ---- Comparing and searching --------------------------------------------------------------------

TEST(ZuUtilsComparacao, CaseInsensitiveComparisons)
{
    EXPECT_TRUE(IgualTexto("ação", "AÇÃO"));
    // Case is ignored, accents are not.
    EXPECT_FALSE(IgualTexto("acao", "ação"));
    EXPECT_TRUE(TextoNaLista("sp", {"RJ", "SP"}));
    EXPECT_TRUE(TextoNaLista("são paulo", std::vector<std::string>{"RJ", "SÃO PAULO"}));
    EXPECT_FALSE(TextoNaLista("MG", {"RJ", "SP"}));
    EXPECT_FALSE(TextoNaLista("MG", {}));
    // StrNaLista compares exactly, where TextoNaLista above finds "sp" in the same list.
    EXPECT_FALSE(StrNaLista("sp", {"RJ", "SP"}));
    EXPECT_TRUE(StrNaLista("SP", std::vector<std::string>{"RJ", "SP"}));
}

TEST(ZuUtilsComparacao, StrNaListaCSVFollowsTheDelimitedTextRule)
{
    struct Caso {
        const char* texto;
        const char* lista;
        bool achou;
    };
    // Items are compared whole and with case. Blanks around an item are skipped, so "RJ, SP" holds
    // "SP". Empty text holds no items at all, while "a," holds two, the second one empty. A
    // semicolon does not separate, so "RJ;SP" is a single item.
    const Caso casos[] = {
        {"SP", "RJ, SP", true},
        {"sp", "RJ, SP", false},
        {"São", "RJ,São Paulo", true},           // an unquoted blank splits the item
        {"Paulo", "RJ,São Paulo", true},
        {"São Paulo", "RJ,São Paulo", false},
        {"São Paulo", "RJ,\"São Paulo\"", true}, // quoted items keep blanks and commas
        {"a,b", "\"a,b\",c", true},
        {"c", "\"a,b\",c", true},
        {"a\"b", "\"a\"\"b\"", true},            // a doubled quote stands for one
        {"RJ", "   RJ   ", true},
        {"", "a,", true},                        // a final delimiter adds an empty item
        {"", "a,,b", true},
        {"", "", false},
        {"", "a", false},
        {"SP", "RJ;SP", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(StrNaListaCSV(c.texto, c.lista), c.achou) << "'" << c.texto << "' in '" << c.lista << "'";
}

TEST(ZuUtilsComparacao, ContainsAndPosition)
{
    // An empty search text is not found, unlike with std::string::find, which would report
    // position 0.
    EXPECT_FALSE(Contem("", "abc"));
    EXPECT_TRUE(Contem("b", "abc"));
    EXPECT_FALSE(Contem("B", "abc"));
    EXPECT_TRUE(ContemTexto("ÇÃ", "ação"));
    EXPECT_FALSE(ContemTexto("", "ação"));
    // Positions start at 1 and 0 means not found. Counted in bytes the answer would be 4, because
    // the cedilla takes two bytes in UTF-8.
    EXPECT_EQ(PosTexto("ÃO", "ação"), 3); // characters, not bytes
    EXPECT_EQ(PosTexto("x", "ação"), 0);
    // The search starts at character 3, but the result still counts from the start of the text:
    // the next "a" of "banana" is the fourth character. A start past the end gives 0.
    EXPECT_EQ(PosTextoEx("A", "banana", 3), 4);
    EXPECT_EQ(PosTextoEx("A", "banana", 7), 0);
}

// ---- Padding, cutting and building ---------------------------------------------------------------

TEST(ZuUtilsTexto, PaddingKeepsTheFirstCharacters)
{
    struct Caso {
        const char* texto;
        int n;
        char32_t fill;
        const char* padL;
        const char* padR;
    };
    // The width counts characters, not bytes, and the filler may itself be multi-byte. Text longer
    // than the width loses its end in both functions, even in PadL, and a width of zero or less
    // gives empty text.
    const Caso casos[] = {
        {"12345", 3, U'0', "123", "123"},
        {"12", 5, U'0', "00012", "12000"},
        {"", 3, U' ', "   ", "   "},
        {"abc", 3, U' ', "abc", "abc"},
        {"ção", 5, U'*', "**ção", "ção**"},
        {"ção", 2, U' ', "çã", "çã"},
        {"x", 3, U'º', "ººx", "xºº"},
        {"x", 0, U' ', "", ""},
        {"x", -1, U' ', "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PadL(c.texto, c.n, c.fill), c.padL) << c.texto << " " << c.n;
        EXPECT_EQ(PadR(c.texto, c.n, c.fill), c.padR) << c.texto << " " << c.n;
    }
    // The sign is padded like any other character, so the zeros land in front of it.
    EXPECT_EQ(IntZero(-5, 4), "00-5");
    // The cut of PadL applies here as well: a number wider than the field keeps its leading digits
    // and loses the last ones.
    EXPECT_EQ(IntZero(123456, 4), "1234");
    EXPECT_EQ(IntZero(7, 2), "07");
    EXPECT_EQ(Int64Zero(9876543210LL, 12), "009876543210");
    EXPECT_EQ(StrZero("7", 3), "007");
    EXPECT_EQ(StrZero("", 0), "");
}

TEST(ZuUtilsTexto, RepeatRightAndConcatenate)
{
    EXPECT_EQ(Espacos(3), "   ");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(-2), "");
    EXPECT_EQ(Replicar('-', 3), "---");
    EXPECT_EQ(Replicar(U'º', 2), "ºº");
    EXPECT_EQ(Replicar('-', 0), "");
    EXPECT_EQ(Direita("abcdef", 2), "ef");
    EXPECT_EQ(Direita("ab", 5), "ab");
    // Two characters are taken, which are three bytes here.
    EXPECT_EQ(Direita("ação", 2), "ão");
    EXPECT_EQ(Direita("ab", 0), "");

    // The separator appears only when both sides have text, so a list can be built up from an
    // empty string without a leading comma.
    EXPECT_EQ(Concatenar("", ", ", "B"), "B");
    EXPECT_EQ(Concatenar("A", ", ", ""), "A");
    EXPECT_EQ(Concatenar("A", ", ", "B"), "A, B");
    EXPECT_EQ(Concatenar("", ", ", ""), "");
}

TEST(ZuUtilsTexto, Replacing)
{
    EXPECT_EQ(SubstituirTodos("aaa", "a", "aa"), "aaaaaa"); // no re-scanning of replaced text
    EXPECT_EQ(SubstituirTodos("a.b.c", ".", ""), "abc");
    // An empty search text changes nothing.
    EXPECT_EQ(SubstituirTodos("abc", "", "x"), "abc");
    EXPECT_EQ(SubstituirTodos("Abc", "a", "x"), "Abc");
    EXPECT_EQ(SubstituirTodosTexto("Ação e AÇÃO", "ação", "X"), "X e X");
    EXPECT_EQ(SubstituirTodosTexto("abc", "", "x"), "abc");

    // The position starts at 1: from character 2, three characters (bcd) give way to XY.
    EXPECT_EQ(SubstituirTrecho("abcdef", 2, 3, "XY"), "aXYef");
    // A count that runs past the end is clipped; only the f is left to replace.
    EXPECT_EQ(SubstituirTrecho("abcdef", 6, 10, "XY"), "abcdeXY");
    // A count of zero removes nothing, which makes the call an insertion before the position.
    EXPECT_EQ(SubstituirTrecho("abc", 2, 0, "Z"), "aZbc");
    EXPECT_EQ(SubstituirTrecho("ação", 2, 2, "c"), "aco");
    EXPECT_EQ(SubstituirTrecho("abc", 0, 1, "Z"), "abc");
    // A position outside the text leaves it unchanged. Position 4 of "abc" is already outside, so
    // this call cannot append.
    EXPECT_EQ(SubstituirTrecho("abc", 4, 1, "Z"), "abc");
    EXPECT_EQ(SubstituirTrecho("", 1, 1, "Z"), "");
}

TEST(ZuUtilsTexto, ExtrairToken)
{
    std::string origem = "a;b;c";
    // Preset so that a call that fails to write the token is noticed.
    std::string token = "antes";
    ASSERT_TRUE(ExtrairToken(origem, token, ';'));
    EXPECT_EQ(token, "a");
    EXPECT_EQ(origem, "b;c");

    origem = "sem separador";
    // Without a separator the rest of the text is the last token and the source is left empty.
    ASSERT_TRUE(ExtrairToken(origem, token, ';'));
    EXPECT_EQ(token, "sem separador");
    EXPECT_EQ(origem, "");

    token = "intacto";
    // An exhausted source returns false and leaves the token as it was, which is what lets a
    // caller loop until false.
    EXPECT_FALSE(ExtrairToken(origem, token, ';'));
    EXPECT_EQ(token, "intacto");

    origem = "ção,y;z";
    // With several separators the one that comes first in the text ends the token, not the first
    // one in the list; the semicolon stays in the source.
    ASSERT_TRUE(ExtrairToken(origem, token, {';', ','}));
    EXPECT_EQ(token, "ção");
    EXPECT_EQ(origem, "y;z");

    origem = "x§y";
    ASSERT_TRUE(ExtrairToken(origem, token, U'§'));
    EXPECT_EQ(token, "x");
    EXPECT_EQ(origem, "y");

    origem = ";b";
    // An empty token with a true result is a real token. Only the return value tells the end.
    ASSERT_TRUE(ExtrairToken(origem, token, ';'));
    EXPECT_EQ(token, "");
    EXPECT_EQ(origem, "b");
}

TEST(ZuUtilsTexto, BeforeAfterAndHex)
{
    EXPECT_EQ(TextoAntes("chave=valor=x", '='), "chave");
    // The first separator splits the text, so later ones stay in the second half.
    EXPECT_EQ(TextoDepois("chave=valor=x", '='), "valor=x");
    // Without a separator the whole text counts as before and nothing as after.
    EXPECT_EQ(TextoAntes("chave", '='), "chave");
    EXPECT_EQ(TextoDepois("chave", '='), "");
    EXPECT_EQ(TextoDepois("açãoºfim", U'º'), "fim");
    // The explicit length keeps the final zero byte, which a plain C string would lose. Each byte
    // gives two upper-case digits.
    EXPECT_EQ(TextoParaHex(std::string("\x01\xAB" "z\x00", 4)), "01AB7A00");
    EXPECT_EQ(TextoParaHex(""), "");
}

// ---- Number and document masks -----------------------------------------------------------------

TEST(ZuUtilsMascaras, MoneyWidthsAndInvalidValues)
{
    EXPECT_EQ(FormatarMoeda(1234.5L), "1.234,50");
    EXPECT_EQ(FormatarMoeda(1234.5L, 10), "  1.234,50");
    EXPECT_EQ(FormatarMoeda(1234.5L, 8), "1.234,50");
    // The text needs eight characters. Rather than show a shortened amount, a field that is too
    // narrow is filled with question marks.
    EXPECT_EQ(FormatarMoeda(1234.5L, 5), "?????");
    // The raw value counts ten-thousandths, so the half cent is exact and the rounding does not
    // depend on binary fractions.
    EXPECT_EQ(FormatarMoeda(rtl::Currency::FromRaw(12345650), 0), "1.234,57"); // 1234.565, half away from zero
    EXPECT_EQ(FormatarMoeda(rtl::Currency(-3), 0), "-3,00");
    EXPECT_EQ(FormatarMoeda(0.0L), "0,00");
    // The false flag marks the value as invalid: the mask shows question marks for digits and the
    // 99 is not printed. A width still pads it, as the next case shows.
    EXPECT_EQ(FormatarValor(MascaraMoeda, 0, false, 99), "?,??");
    EXPECT_EQ(FormatarValor(MascaraMoeda, 6, false, 99), "  ?,??");
    // The value is already a percentage and is not multiplied by 100.
    EXPECT_EQ(FormatarPercentual(12.5L), "12,50%");
    EXPECT_EQ(FormatarPercentual(rtl::Currency(7), 8), "   7,00%");
    EXPECT_EQ(FormatarInteiro(1234567), "1.234.567");
    EXPECT_EQ(FormatarInteiro(-12, 4), " -12");
}

TEST(ZuUtilsMascaras, Documents)
{
    // The mask does not verify check digits: 09 would be the valid pair for 123456789, yet 01 is
    // formatted.
    EXPECT_EQ(FormatarCPF("12345678901"), "123.456.789-01");
    // Text of the wrong length, or with a character that is not a digit, comes back unchanged
    // instead of raising an error.
    EXPECT_EQ(FormatarCPF("1234567890"), "1234567890");
    EXPECT_EQ(FormatarCPF("1234567890a"), "1234567890a");
    EXPECT_EQ(FormatarCNPJ("12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarCNPJ("1234567800019a"), "1234567800019a");
    // The length picks the mask: 11 digits for CPF, 14 for CNPJ, and 12 fits neither.
    EXPECT_EQ(FormatarCPFCNPJ("12345678901"), "123.456.789-01");
    EXPECT_EQ(FormatarCPFCNPJ("12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarCPFCNPJ("123456789012"), "123456789012");
}

// ---- Environment -------------------------------------------------------------------------------

TEST(ZuUtilsAmbiente, PastaAplicacaoDefaultsToTheExecutablesFolder)
{
    // The expected folder is taken from the running process, so the test does not depend on where
    // it was built.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(PastaAplicacao(), exe);

    SetPastaAplicacao("/tmp/korvane-home");
    // A trailing slash is added when missing and not doubled when present, so callers can append a
    // file name directly.
    EXPECT_EQ(PastaAplicacao(), "/tmp/korvane-home/");
    SetPastaAplicacao("/tmp/korvane-home/");
    EXPECT_EQ(PastaAplicacao(), "/tmp/korvane-home/");
    SetPastaAplicacao("relativa/pasta");
    // A relative folder is resolved against the current directory.
    EXPECT_EQ(PastaAplicacao(), (std::filesystem::current_path() / "relativa/pasta").string() + "/");
    // Empty text returns to the default, which also undoes the change for later tests in the same
    // process.
    SetPastaAplicacao("");
    EXPECT_EQ(PastaAplicacao(), exe);
}

TEST(ZuUtilsAmbiente, UsuarioWindowsIsTheEffectiveLogin)
{
    const passwd* pw = ::getpwuid(::geteuid());
    // getpwuid gives null when the user has no account entry; stopping here keeps the next line
    // from reading through it.
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(UsuarioWindows(), pw->pw_name);
}

// ---- Version numbers ---------------------------------------------------------------------------

TEST(ZuUtilsVersao, ParseWriteAndCompare)
{
    struct Caso {
        const char* texto;
        const char* dotted;
    };
    // Runs of digits are the parts and whatever lies between them separates. Missing parts are
    // zero and a fifth is dropped. Each part keeps 16 bits, so 70000 becomes 70000 - 65536 = 4464.
    const Caso casos[] = {
        {"1.2.10.300", "1.2.10.300"}, {"V1-2-10-300", "1.2.10.300"}, {"1.2", "1.2.0.0"},
        {"", "0.0.0.0"},              {"versão 3", "3.0.0.0"},       {"70000.1.2.3.4", "4464.1.2.3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VersaoParaTexto(VersaoDeTexto(c.texto)), c.dotted) << c.texto;

    const TZuVersao v = VersaoDeTexto("1.2.10.300");
    // Two parts share each 32-bit word, the more significant one in the high half: 1 and 2 in MS,
    // 10 and 300 in LS.
    EXPECT_EQ(v.MS, (1u << 16) | 2u);
    EXPECT_EQ(v.LS, (10u << 16) | 300u);

    // Parts compare as numbers; as text "10" would sort before "9".
    EXPECT_EQ(CompararVersao(VersaoDeTexto("1.2.10.0"), VersaoDeTexto("1.2.9.9")), 1);
    EXPECT_EQ(CompararVersao(VersaoDeTexto("1.2.9.9"), VersaoDeTexto("1.2.10.0")), -1);
    EXPECT_EQ(CompararVersao(VersaoDeTexto("2.0.0.0"), VersaoDeTexto("1.65535.65535.65535")), 1);
    // 65535 in the high half sets the top bit, which a signed comparison would read as a negative
    // number.
    EXPECT_EQ(CompararVersao(VersaoDeTexto("65535.0.0.0"), VersaoDeTexto("1.0.0.0")), 1); // unsigned words
    EXPECT_EQ(CompararVersao(VersaoDeTexto("1.2.3.4"), VersaoDeTexto("v1.2.3.4")), 0);
}

class ZuUtilsVersaoArquivo : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path pasta_ = std::filesystem::temp_directory_path() /
                                   ("zuutils-versao-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(pasta_); }
    void TearDown() override { std::filesystem::remove_all(pasta_); }
    std::string Gravar(const std::string& nome, const std::vector<unsigned char>& bytes)
    {
        const auto caminho = (pasta_ / nome).string();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the path is returned and read.
        std::ofstream(caminho, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
        return caminho;
    }
};

TEST_F(ZuUtilsVersaoArquivo, ReadsTheVersionResourceOfWindowsExecutables)
{
    const TZuVersao esperada = VersaoDeTexto("2.1.10.5");
    for (bool pe32Plus : {false, true}) {
        // The second pass reuses the name; opening the stream for writing truncates the previous
        // file.
        const auto exe = Gravar("ZGV_Cliente.exe", ExecutavelWindows(pe32Plus, esperada.MS, esperada.LS));
        EXPECT_EQ(VersaoParaTexto(VersaoArquivo(exe)), "2.1.10.5") << (pe32Plus ? "PE32+" : "PE32");
    }
}

TEST_F(ZuUtilsVersaoArquivo, GivesZeroForAnythingElse)
{
    const TZuVersao zero{};
    EXPECT_EQ(VersaoArquivo((pasta_ / "nao-existe.exe").string()), zero);
    // A folder exists but is not a readable file, a different path from the missing file above.
    EXPECT_EQ(VersaoArquivo(pasta_.string()), zero);
    EXPECT_EQ(VersaoArquivo(Gravar("texto.exe", {'M', 'Z', 'x'})), zero);
    auto exe = ExecutavelWindows(false, 0x00020001, 0x000A0005);
    // The start of the file stays intact, so the reader gets as far as the resources before the
    // data runs out.
    exe.resize(0x250); // cut inside the resource tree
    EXPECT_EQ(VersaoArquivo(Gravar("cortado.exe", exe)), zero);
    auto semRecurso = ExecutavelWindows(false, 0x00020001, 0x000A0005);
    semRecurso[0x200 + 16] = 3; // the only resource is an icon
    EXPECT_EQ(VersaoArquivo(Gravar("icone.exe", semRecurso)), zero);
    EXPECT_EQ(VersaoArquivo("/bin/sh"), zero); // a Linux executable has no version resource
}

TEST_F(ZuUtilsVersaoArquivo, RunningExecutableAnswersItsDeclaredVersion)
{
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    // The version must be declared before the queries below; this Linux program carries no version
    // resource to read it from.
    DefinirVersaoExecutavel(VersaoDeTexto("3.4.5.6"));
    EXPECT_EQ(VersaoParaTexto(VersaoArquivo(exe)), "3.4.5.6");
    // The link and the resolved path must both be recognised as the running program.
    EXPECT_EQ(VersaoParaTexto(VersaoArquivo("/proc/self/exe")), "3.4.5.6");
    // The declared version belongs to the running program alone and does not leak to other files.
    EXPECT_EQ(VersaoArquivo("/bin/sh"), TZuVersao{});
}

} // namespace
