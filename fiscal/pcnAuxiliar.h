#pragma once
// Conversions and helpers of the fiscal documents: date-time and number texts of the BlocoX files,
// text, encoding, XML and file helpers, and the time-zone setting TTimeZoneConf. Texts are UTF-8
// (the process code page here), so the code-page conversions keep them as they are.
#include "fiscal/pcnConversao.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal {

// ---- Dates, times and numbers ------------------------------------------------------------------

std::string DataHoraXML(rtl::TDateTime d); // yyyy-mm-ddThh:nn:ss
// Zeros in front up to the width, then the last width characters (a longer number loses its front).
std::string InteiroComZerosCurto(std::int64_t valor, int largura);
std::string InteiroComZeros(std::int64_t valor, int largura);
// Trimmed, zeros in front up to the width; a longer text keeps its first width characters.
std::string PorZeros(std::string_view texto, int largura);
std::string CompletarAEsquerda(std::string_view texto, int largura, char preenchimento);
std::string CompletarADireita(std::string_view texto, int largura, char preenchimento);
std::string MascaraDecimal(int decimais, bool comMilhar);
// Formatted with the process settings (FloatToStr without a pattern), without the thousands
// separator and with caractereDecimal as the decimal separator.
std::string RealParaTexto(char caractereDecimal, const std::string& padrao, long double valor);
// "." and "," both taken as the decimal separator; EConvertError when not a number.
long double TextoParaReal(std::string_view texto);
long double TextoParaRealOuPadrao(std::string_view texto, long double padrao);
std::string FormatarDataBR(const std::string& padrao, rtl::TDateTime d);     // "DD/MM/YYYY" by default
std::string FormatarDataHoraBR(const std::string& padrao, rtl::TDateTime d); // "DD/MM/YYYY hh:nn:ss"

// ---- Text --------------------------------------------------------------------------------------

bool SoDigitos(std::string_view texto); // not empty and only 0-9
bool SoDigitosTexto(std::string_view texto);
std::string ExtrairDigitos(std::string_view texto);
inline bool EstaVazio(std::string_view texto) { return texto.empty(); }
inline bool NaoEstaVazio(std::string_view texto) { return !texto.empty(); }
// Accented letters lose their accent; any other character outside blank to "~" (BS, LF and CR
// apart) becomes one blank, character by character.
std::string TrocarAcentos(std::string_view texto);
std::string TrocarQuebrasPorSeparador(std::string_view texto, std::string_view separador = ";");
std::string RemoverTags(std::string_view texto);
std::string TextoEntreMarcas(std::string_view texto, std::string_view inicio, std::string_view fim);
// One of the items of "|a|b|" at the start of the text or right after a "|" in it.
bool ContemItemDaLista(std::string_view texto, std::string_view lista);
int PosicaoAPartir(std::string_view padrao, std::string_view texto, int inicio); // bytes, from 1
// The first separator of the list that occurs in the text, a blank when none.
char SeparadorPresente(std::string_view texto, std::string_view lista = ";,|");
// Adds the pieces between separators to the list; their count.
int DividirPorSeparador(std::string_view texto, char separador, rtl::TStringList& lista);
std::string TrocarSeExistir(std::string_view texto, std::string_view padrao, std::string_view substituto);
// The same obscuring as ObscurecerTexto (one implementation): it protects nothing.
std::string EmbaralharComChave(std::string_view bytes, std::string_view chave);

// ---- Encodings and XML -------------------------------------------------------------------------

std::string TextoParaUTF8(std::string_view texto);
std::string UTF8ParaTexto(std::string_view bytes); // Windows-1252 when not UTF-8
std::string AnsiParaTexto(std::string_view bytes);  // Windows-1252 bytes
std::string TextoDeBytes(std::string_view bytes, bool utf8);
std::string TextoPelaPaginaDoSistema(std::string_view texto);
std::string TextoDaMensagem(std::string_view texto);
bool XmlDeclaraUTF8(std::string_view texto); // encoding="utf-8" in the first 50 characters
std::string ConverterXmlParaUTF8(std::string_view texto);
// Decoding: the entities (&amp; first) and the named accented letters become characters; encoding:
// & < > " ' become entities.
std::string TratarTextoEntidades(std::string_view bytes, bool decodificar, bool comoUTF8);
// Content (or element) of the first element named nome, any case; "NS2:" + nome when missing.
std::string SepararDados(std::string_view texto, std::string_view nome, bool manterTags = false);
std::int64_t HexaParaInteiro(std::string_view hexa);
std::string HexaParaTexto(std::string_view hexa);
bool CNPJValido(const std::string& texto);
bool CPFValido(const std::string& texto);

// ---- Files and folders -------------------------------------------------------------------------

std::string PastaDoPrograma(); // the home folder, ending in "/"
std::string PastaComBarra(std::string_view pasta);
// The names of files and folders matching the mask (* and ?), with the mask's folder when asked.
void ProcurarArquivos(const std::string& mascara, rtl::TStringList& lista, bool comPasta);
// Appends when asked and the file exists, else writes it anew; CR LF after the bytes when asked.
void GravarTexto(const std::string& arquivo, std::string_view bytes, bool adicionar, bool quebraFinal);

// ---- Time zone ---------------------------------------------------------------------------------

// The process's current UTC offset, "-03:00" in Brasília time.
std::string FusoDoSistema();

class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return FModoDeteccao; }
    void SetModoDeteccao(TTimeZoneModoDeteccao modo);
    const std::string& TimeZoneStr() const { return FTimeZoneStr; }
    // Only tzManual keeps a value: blank takes the system's offset, anything else must be
    // "+hh:mm"/"-hh:mm" with hours up to 14 and minutes up to 59; a refused value raises and the
    // old one stays.
    void SetTimeZoneStr(const std::string& valor);
    void Assign(const TTimeZoneConf& origem);

private:
    TTimeZoneModoDeteccao FModoDeteccao = tzSistema;
    std::string FTimeZoneStr;
};

} // namespace fiscal
