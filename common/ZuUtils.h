#pragma once
// Free text, date, number, mask, version and environment routines of the framework library.
// Texts are UTF-8; positions and counts are characters (code points) numbered from 1.
// Every routine is stateless (apart from the two start-up setters at the end) and thread-safe.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// ---- Dates and times ------------------------------------------------------------------------

// Date from "yyyy-mm-dd" (characters 1-4, 6-7, 9-10; the separators are not examined).
// A part that is not a number or a date that does not exist raises EConvertError.
rtl::TDateTime DataISOParaData(const std::string& texto);
// Whole years between two dates, in either order.
std::int32_t CalcularIdade(rtl::TDateTime data1, rtl::TDateTime data2);
// Minutes as a time of day (1440 or more runs into the following days).
rtl::TDateTime MinutosParaHora(std::int32_t minutos);
std::int32_t DiaDaData(rtl::TDateTime data);
std::int32_t MesDaData(rtl::TDateTime data);
std::int32_t AnoDaData(rtl::TDateTime data);

// "yyyy-mm-dd", "hh:nn:ss" and "yyyy-mm-dd hh:nn:ss"; with aspas, enclosed in single quotes.
// The flag may come first or second.
std::string DataSQL(rtl::TDateTime data, bool aspas);
std::string DataSQL(bool aspas, rtl::TDateTime data);
std::string HoraSQL(rtl::TDateTime hora, bool aspas);
std::string HoraSQL(bool aspas, rtl::TDateTime hora);
std::string DataHoraSQL(rtl::TDateTime dataHora, bool aspas);
std::string DataHoraSQL(bool aspas, rtl::TDateTime dataHora);
// NULL for the zero date, else the quoted date 'yyyy-mm-dd' (the time of day is dropped).
std::string DataSQLOuNull(rtl::TDateTime data);

// Time from "hhnn" or "hhnnss"; any other text gives a TDateTime holding NaN (never raises).
rtl::TDateTime TextoParaHora(const std::string& texto);
rtl::TDateTime TextoParaHoraDef(const std::string& texto, rtl::TDateTime padrao);

// ---- Character tests and filters --------------------------------------------------------------

bool SomenteNumeros(std::string_view texto);   // not empty and only '0'..'9'
std::string ApenasNumeros(std::string_view texto);
std::int32_t ContarCaractere(char32_t caractere, std::string_view texto);
// Same length; / ? \ | ª ° º and the florin sign become spaces.
std::string RemoverSimbolos(std::string_view texto);
// Same length; accented Latin-1 letters folded, / ? \ | ° º and the florin sign become spaces.
std::string RemoverAcentos(std::string_view texto);
// Same length; only the letter folding of RemoverAcentos.
std::string NormalizarAcentos(std::string_view texto);

// ---- Comparing and searching --------------------------------------------------------------------

bool IgualTexto(std::string_view a, std::string_view b);   // locale-aware, case ignored
bool TextoNaLista(std::string_view texto, std::initializer_list<std::string_view> lista);
bool TextoNaLista(std::string_view texto, const std::vector<std::string>& lista);
bool StrNaLista(std::string_view texto, std::initializer_list<std::string_view> lista);
bool StrNaLista(std::string_view texto, const std::vector<std::string>& lista);
// The list text is split with the delimited-text rule: ',' delimits, '"' quotes, and an unquoted
// item also ends at a blank (or any character up to #32).
bool StrNaListaCSV(std::string_view texto, std::string_view lista);
bool Contem(std::string_view subTexto, std::string_view texto);        // case-sensitive; "" -> false
bool ContemTexto(std::string_view subTexto, std::string_view texto);   // case ignored
std::int32_t PosTexto(std::string_view subTexto, std::string_view texto);
std::int32_t PosTextoEx(std::string_view subTexto, std::string_view texto, std::int32_t inicio);

// ---- Padding, cutting and building ---------------------------------------------------------------

// The first n characters, or the text filled on the right to exactly n.
std::string PadR(std::string_view texto, std::int32_t n, char32_t preenchimento);
// The text filled on the left to exactly n; a longer text keeps its FIRST n characters.
std::string PadL(std::string_view texto, std::int32_t n, char32_t preenchimento);
std::string IntZero(std::int32_t valor, std::uint8_t tamanho);   // IntZero(-5, 4) = "00-5"
std::string Int64Zero(std::int64_t valor, std::uint8_t tamanho);
std::string StrZero(std::string_view texto, std::uint8_t tamanho);
std::string Espacos(std::int32_t quantidade);
std::string Replicar(char32_t caractere, std::int32_t quantidade);
std::string Direita(std::string_view texto, std::int32_t n);
std::string Concatenar(std::string_view primeiro, std::string_view separador, std::string_view segundo);
std::string SubstituirTodos(std::string_view texto, std::string_view antigo, std::string_view novo);
std::string SubstituirTodosTexto(std::string_view texto, std::string_view antigo, std::string_view novo);
std::string SubstituirTrecho(std::string_view texto, std::int32_t posicao, std::int32_t quantidade,
                             std::string_view novo);
// Takes the text before the first separator into token and removes it, with the separator, from
// origem. False, with nothing changed, when origem is empty.
bool ExtrairToken(std::string& origem, std::string& token, std::initializer_list<char32_t> separadores);
bool ExtrairToken(std::string& origem, std::string& token, char32_t separador);
std::string TextoAntes(std::string_view texto, char32_t caractere);
std::string TextoDepois(std::string_view texto, char32_t caractere);
// Two upper-case hex digits per byte (callers convert to the single-byte code page first).
std::string TextoParaHex(std::string_view bytes);

// ---- Number and document masks -----------------------------------------------------------------

inline constexpr const char* MascaraMoeda = "#,##0.00";
inline constexpr const char* MascaraPercentual = "#,##0.00%";
inline constexpr const char* MascaraInteiro = "#,##0";
inline constexpr const char* MascaraValor = "#,###.##";
inline constexpr const char* MascaraMoeda4 = "#,##0.00##";
inline constexpr const char* MascaraPeso = "#,##0.00# Kg";
inline constexpr const char* MascaraPercentualInteiro = "#,##0%";
inline constexpr const char* MascaraQuantidade = "#,##0.###";
inline constexpr const char* MascaraCoordenada = "0.000000";
inline constexpr const char* MascaraDecimal1 = "#,##0.0";
inline constexpr const char* MascaraQuilometragem = "#,##0";
inline constexpr const char* MascaraVelocidade = "#,##0 km/h";

// The value through the mask (process-wide separators); not valido: 0 through the mask with every
// '0' turned into '?'. A width other than 0 left-pads with blanks, or gives width '?' when the
// result does not fit.
std::string FormatarValor(const std::string& mascara, std::uint8_t tamanho, bool valido, long double valor);
std::string FormatarMoeda(long double valor, std::uint8_t tamanho = 0);
std::string FormatarMoeda(rtl::Currency valor, std::uint8_t tamanho = 0);
std::string FormatarPercentual(long double valor, std::uint8_t tamanho = 0);
std::string FormatarPercentual(rtl::Currency valor, std::uint8_t tamanho = 0);
std::string FormatarInteiro(std::int32_t valor, std::uint8_t tamanho = 0);
std::string FormatarCPF(std::string_view texto);
std::string FormatarCNPJ(std::string_view texto);
std::string FormatarCPFCNPJ(std::string_view texto);

// ---- Choosing one of two -----------------------------------------------------------------------

inline std::string IIFStr(bool condicao, const std::string& verdadeiro, const std::string& falso)
{
    return condicao ? verdadeiro : falso;
}
inline std::int32_t IIFInt(bool condicao, std::int32_t verdadeiro, std::int32_t falso)
{
    return condicao ? verdadeiro : falso;
}
inline bool IIFBool(bool condicao, bool verdadeiro, bool falso) { return condicao ? verdadeiro : falso; }
inline rtl::Variant IIFVar(bool condicao, const rtl::Variant& verdadeiro, const rtl::Variant& falso)
{
    return condicao ? verdadeiro : falso;
}

// ---- Environment -------------------------------------------------------------------------------

// The home folder that stands for the executable's folder, always ending with "/": the folder set
// at start (SetPastaAplicacao, from --home), else the folder of the running executable.
std::string PastaAplicacao();
// Sets the home folder (made absolute); an empty text goes back to the executable's folder.
void SetPastaAplicacao(const std::string& pasta);
// Login name of the effective user; raises Exception with the system's message when it has none.
std::string UsuarioWindows();

// ---- Version numbers ---------------------------------------------------------------------------

// A file version as two 32-bit words: MS = major << 16 | minor, LS = release << 16 | build.
struct TZuVersao {
    std::uint32_t MS = 0;
    std::uint32_t LS = 0;

    constexpr std::uint16_t Major() const { return static_cast<std::uint16_t>(MS >> 16); }
    constexpr std::uint16_t Minor() const { return static_cast<std::uint16_t>(MS & 0xFFFF); }
    constexpr std::uint16_t Release() const { return static_cast<std::uint16_t>(LS >> 16); }
    constexpr std::uint16_t Build() const { return static_cast<std::uint16_t>(LS & 0xFFFF); }
    friend constexpr bool operator==(const TZuVersao&, const TZuVersao&) = default;
};

// The file version of a Windows executable's version resource (the point-of-sale programs in the
// update folder); the running executable answers the version declared with
// DefinirVersaoExecutavel. Zero for anything else or on any failure; never raises.
TZuVersao VersaoArquivo(const std::string& arquivo);
// Declares the running executable's own version (called once at start).
void DefinirVersaoExecutavel(TZuVersao versao);
TZuVersao VersaoDeTexto(std::string_view texto);   // "1.2.10.300", "V1-2-10-300", "1.2" ...
std::string VersaoParaTexto(TZuVersao versao);     // "1.2.10.300"
std::int32_t CompararVersao(TZuVersao a, TZuVersao b); // 1 newer, -1 older, 0 equal
