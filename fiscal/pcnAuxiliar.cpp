#include "fiscal/pcnAuxiliar.h"

#include "fiscal/ZuBlocoX.Validador.h"
#include "fiscal/ZuBlocoXUtil.FilesIO.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

#include <fnmatch.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <filesystem>

namespace fiscal {

namespace {
std::string Cortar(std::string_view texto, int largura) { return rtl::LeftStr(texto, std::max(largura, 0)); }

// The letter without its accent, 0 when the character has none.
char SemAcento(std::uint32_t cp) {
    struct Troca {
        std::uint32_t de, ate;
        char letra;
    };
    static const Troca trocas[] = {
        {0xC0, 0xC4, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'}, {0xD1, 0xD1, 'N'},
        {0xD2, 0xD6, 'O'}, {0xD9, 0xDC, 'U'}, {0xE0, 0xE4, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'},
        {0xEC, 0xEF, 'i'}, {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'}, {0xF9, 0xFC, 'u'},
    };
    for (const auto& t : trocas)
        if (cp >= t.de && cp <= t.ate) return t.letra;
    return 0;
}
} // namespace

// ---- Dates, times and numbers ------------------------------------------------------------------

std::string DataHoraXML(rtl::TDateTime d) {
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.TimeSeparator = ':';
    return rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", d, fs);
}

std::string InteiroComZerosCurto(std::int64_t valor, int largura) {
    std::string s = std::to_string(valor);
    if (static_cast<int>(s.size()) < largura) s.insert(0, static_cast<std::size_t>(largura) - s.size(), '0');
    return largura <= 0 ? std::string() : s.substr(s.size() - static_cast<std::size_t>(largura));
}

std::string InteiroComZeros(std::int64_t valor, int largura) { return PorZeros(std::to_string(valor), largura); }

std::string PorZeros(std::string_view texto, int largura) { return CompletarAEsquerda(rtl::Trim(texto), largura, '0'); }

std::string CompletarAEsquerda(std::string_view texto, int largura, char preenchimento) {
    int n = rtl::Length(texto);
    if (n >= largura) return Cortar(texto, largura);
    return std::string(static_cast<std::size_t>(largura - n), preenchimento) + std::string(texto);
}

std::string CompletarADireita(std::string_view texto, int largura, char preenchimento) {
    int n = rtl::Length(texto);
    if (n >= largura) return Cortar(texto, largura);
    return std::string(texto) + std::string(static_cast<std::size_t>(largura - n), preenchimento);
}

std::string MascaraDecimal(int decimais, bool comMilhar) {
    std::string m = decimais < 1 ? "0" : "0." + std::string(static_cast<std::size_t>(decimais), '0');
    return comMilhar ? "," + m : m;
}

std::string RealParaTexto(char caractereDecimal, const std::string& padrao, long double valor) {
    const auto& fs = rtl::FormatSettings();
    std::string s = padrao.empty() ? rtl::FloatToStr(valor) : rtl::FormatFloat(padrao, valor);
    if (fs.ThousandSeparator != fs.DecimalSeparator) s.erase(std::remove(s.begin(), s.end(), fs.ThousandSeparator), s.end());
    std::replace(s.begin(), s.end(), fs.DecimalSeparator, caractereDecimal);
    return s;
}

long double TextoParaReal(std::string_view texto) {
    std::string s = rtl::Trim(texto);
    const char sep = rtl::FormatSettings().DecimalSeparator;
    std::replace(s.begin(), s.end(), '.', sep);
    std::replace(s.begin(), s.end(), ',', sep);
    return rtl::StrToFloat(s);
}

long double TextoParaRealOuPadrao(std::string_view texto, long double padrao) {
    if (rtl::Trim(texto).empty()) return padrao;
    try {
        return TextoParaReal(texto);
    } catch (const rtl::EConvertError&) {
        return padrao;
    }
}

std::string FormatarDataBR(const std::string& padrao, rtl::TDateTime d) {
    return rtl::FormatDateTime(padrao.empty() ? "DD/MM/YYYY" : padrao, rtl::DateOf(d));
}

std::string FormatarDataHoraBR(const std::string& padrao, rtl::TDateTime d) {
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    return rtl::FormatDateTime(padrao.empty() ? "DD/MM/YYYY hh:nn:ss" : padrao, d, fs);
}

// ---- Text --------------------------------------------------------------------------------------

bool SoDigitos(std::string_view texto) { return EhNumerico(texto); }
bool SoDigitosTexto(std::string_view texto) { return EhNumerico(texto); }
std::string ExtrairDigitos(std::string_view texto) { return ApenasDigitos(texto); }

std::string TrocarAcentos(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::uint32_t cp : rtl::CodePoints(texto)) {
        if (char letra = SemAcento(cp)) r += letra;
        else if (cp == 8 || cp == 10 || cp == 13 || (cp >= 32 && cp <= 126)) r += static_cast<char>(cp);
        else r += ' ';
    }
    return r;
}

std::string TrocarQuebrasPorSeparador(std::string_view texto, std::string_view separador) {
    if (rtl::Trim(texto).empty()) return std::string(texto);
    std::string r = rtl::StringReplace(texto, "\r\n", "\n", rtl::rfReplaceAll);
    r = rtl::StringReplace(r, "\n", separador, rtl::rfReplaceAll);
    return rtl::StringReplace(r, "\r", separador, rtl::rfReplaceAll);
}

std::string RemoverTags(std::string_view texto) {
    std::string r(texto);
    std::size_t desde = 0;
    while (true) {
        std::size_t fecha = r.find('>', desde);
        if (fecha == std::string::npos) return r;
        std::size_t abre = fecha == 0 ? std::string::npos : r.rfind('<', fecha - 1);
        if (abre == std::string::npos || abre < desde) {
            desde = fecha + 1; // a ">" without its "<" stays
            continue;
        }
        r.erase(abre, fecha - abre + 1);
        desde = abre;
    }
}

std::string TextoEntreMarcas(std::string_view texto, std::string_view inicio, std::string_view fim) {
    return TextoEntre(texto, inicio, fim, false);
}

bool ContemItemDaLista(std::string_view texto, std::string_view lista) {
    std::size_t i = 0;
    while (i < lista.size()) {
        std::size_t j = lista.find('|', i);
        if (j == std::string_view::npos) j = lista.size();
        std::string_view item = lista.substr(i, j - i);
        if (!item.empty() && (texto.substr(0, item.size()) == item || texto.find("|" + std::string(item)) != std::string_view::npos))
            return true;
        i = j + 1;
    }
    return false;
}

int PosicaoAPartir(std::string_view padrao, std::string_view texto, int inicio) {
    if (padrao.empty() || inicio < 1 || static_cast<std::size_t>(inicio) > texto.size()) return 0;
    std::size_t p = texto.find(padrao, static_cast<std::size_t>(inicio - 1));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

char SeparadorPresente(std::string_view texto, std::string_view lista) {
    for (char c : lista)
        if (texto.find(c) != std::string_view::npos) return c;
    return ' ';
}

int DividirPorSeparador(std::string_view texto, char separador, rtl::TStringList& lista) {
    int n = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t j = texto.find(separador, i);
        lista.Add(std::string(texto.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i)));
        ++n;
        if (j == std::string_view::npos) return n;
        i = j + 1;
    }
}

std::string TrocarSeExistir(std::string_view texto, std::string_view padrao, std::string_view substituto) {
    if (padrao.empty() || texto.find(padrao) == std::string_view::npos) return std::string(texto);
    return rtl::StringReplace(texto, padrao, substituto, rtl::rfReplaceAll);
}

std::string EmbaralharComChave(std::string_view bytes, std::string_view chave) { return ObscurecerTexto(bytes, chave); }

// ---- Encodings and XML -------------------------------------------------------------------------

std::string TextoParaUTF8(std::string_view texto) { return ParaUTF8(texto); }
std::string UTF8ParaTexto(std::string_view bytes) { return DeUTF8(bytes); }
std::string AnsiParaTexto(std::string_view bytes) { return rtl::Win1252ToUtf8(bytes); }
std::string TextoDeBytes(std::string_view bytes, bool utf8) { return utf8 ? UTF8ParaTexto(bytes) : AnsiParaTexto(bytes); }
std::string TextoPelaPaginaDoSistema(std::string_view texto) { return std::string(texto); }
std::string TextoDaMensagem(std::string_view texto) { return std::string(texto); }

bool XmlDeclaraUTF8(std::string_view texto) {
    return rtl::AnsiLowerCase(rtl::LeftStr(texto, 50)).find("encoding=\"utf-8\"") != std::string::npos;
}

std::string ConverterXmlParaUTF8(std::string_view texto) {
    if (XmlDeclaraUTF8(texto)) return std::string(texto);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + TextoParaUTF8(texto);
}

std::string TratarTextoEntidades(std::string_view bytes, bool decodificar, bool comoUTF8) {
    if (!decodificar) {
        std::string r = rtl::StringReplace(bytes, "&", "&amp;", rtl::rfReplaceAll);
        r = rtl::StringReplace(r, "<", "&lt;", rtl::rfReplaceAll);
        r = rtl::StringReplace(r, ">", "&gt;", rtl::rfReplaceAll);
        r = rtl::StringReplace(r, "\"", "&quot;", rtl::rfReplaceAll);
        return rtl::StringReplace(r, "'", "&#39;", rtl::rfReplaceAll);
    }
    static const char* const trocas[][2] = {
        {"&amp;", "&"},      {"&lt;", "<"},       {"&gt;", ">"},       {"&quot;", "\""},    {"&#39;", "'"},
        {"&aacute;", "á"},   {"&Aacute;", "Á"},   {"&acirc;", "â"},    {"&Acirc;", "Â"},    {"&atilde;", "ã"},
        {"&Atilde;", "Ã"},   {"&agrave;", "à"},   {"&Agrave;", "À"},   {"&eacute;", "é"},   {"&Eacute;", "É"},
        {"&ecirc;", "ê"},    {"&Ecirc;", "Ê"},    {"&iacute;", "í"},   {"&Iacute;", "Í"},   {"&oacute;", "ó"},
        {"&Oacute;", "Ó"},   {"&otilde;", "õ"},   {"&Otilde;", "Õ"},   {"&ocirc;", "ô"},    {"&Ocirc;", "Ô"},
        {"&uacute;", "ú"},   {"&Uacute;", "Ú"},   {"&uuml;", "ü"},     {"&Uuml;", "Ü"},     {"&ccedil;", "ç"},
        {"&Ccedil;", "Ç"},   {"&apos;", "'"},
    };
    std::string r = TextoDeBytes(bytes, comoUTF8);
    for (const auto& t : trocas) r = rtl::StringReplace(r, t[0], t[1], rtl::rfReplaceAll);
    return r;
}

std::string SepararDados(std::string_view texto, std::string_view nome, bool manterTags) {
    const std::string maiusculo = rtl::UpperCase(texto);
    std::string n = rtl::UpperCase(nome);
    std::size_t abre = maiusculo.find("<" + n);
    if (abre == std::string::npos) {
        n = "NS2:" + n;
        abre = maiusculo.find("<" + n);
        if (abre == std::string::npos) return {};
    }
    const std::string fechamento = "</" + n;
    std::size_t fecha = maiusculo.find(fechamento, abre);
    if (fecha == std::string::npos) return {};
    if (manterTags) {
        std::size_t fim = maiusculo.find('>', fecha);
        if (fim == std::string::npos) return {};
        return std::string(texto.substr(abre, fim - abre + 1));
    }
    std::size_t gt = maiusculo.find('>', abre);
    if (gt == std::string::npos || gt > fecha) return {};
    return std::string(texto.substr(gt + 1, fecha - gt - 1));
}

std::int64_t HexaParaInteiro(std::string_view hexa) { return rtl::StrToInt64("$" + rtl::Trim(hexa)); }

std::string HexaParaTexto(std::string_view hexa) {
    std::string r;
    for (std::size_t i = 0; i + 1 < hexa.size(); i += 2)
        r += static_cast<char>(HexaParaInteiro(hexa.substr(i, 2)));
    return r;
}

bool CNPJValido(const std::string& texto) { return ErroDeCNPJ(texto).empty(); }
bool CPFValido(const std::string& texto) { return ErroDeCPF(texto).empty(); }

// ---- Files and folders -------------------------------------------------------------------------

std::string PastaDoPrograma() { return PastaDoAplicativo(); }
std::string PastaComBarra(std::string_view pasta) { return ComBarraFinal(pasta); }

void ProcurarArquivos(const std::string& mascara, rtl::TStringList& lista, bool comPasta) {
    lista.Clear();
    const std::filesystem::path caminho(mascara);
    const std::string padrao = caminho.filename().string();
    std::string pasta = caminho.parent_path().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(pasta.empty() ? "." : pasta, ec), fim;
    for (; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (::fnmatch(padrao.c_str(), nome.c_str(), 0) == 0)
            lista.Add(comPasta && !pasta.empty() ? ComBarraFinal(pasta) + nome : nome);
    }
}

void GravarTexto(const std::string& arquivo, std::string_view bytes, bool adicionar, bool quebraFinal) {
    std::error_code ec;
    const bool existe = std::filesystem::exists(arquivo, ec);
    EscreverNoArquivo(arquivo, bytes, adicionar && existe, quebraFinal);
}

// ---- Time zone ---------------------------------------------------------------------------------

std::string FusoDoSistema() {
    std::time_t agora = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&agora, &local);
    long minutos = local.tm_gmtoff / 60;
    char sinal = minutos < 0 ? '-' : '+';
    if (minutos < 0) minutos = -minutos;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", sinal, minutos / 60, minutos % 60);
    return buf;
}

void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao modo) {
    if (modo == FModoDeteccao) return;
    FModoDeteccao = modo;
    if (modo != tzManual) FTimeZoneStr.clear();
    else if (FTimeZoneStr.empty()) FTimeZoneStr = FusoDoSistema();
}

void TTimeZoneConf::SetTimeZoneStr(const std::string& valor) {
    if (valor == FTimeZoneStr) return;
    if (FModoDeteccao != tzManual) {
        FTimeZoneStr.clear();
        return;
    }
    if (rtl::Trim(valor).empty()) {
        FTimeZoneStr = FusoDoSistema();
        return;
    }
    if (valor.size() != 6) throw rtl::Exception("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    if (valor[0] != '+' && valor[0] != '-') throw rtl::Exception("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    if (valor[3] != ':') throw rtl::Exception("Quarto caractere deve ser \":\". Ex: -03:00");
    const int hora = rtl::StrToIntDef(valor.substr(1, 2), -99);
    if (hora < -11 || hora > 14) throw rtl::Exception("Hora deve estar entre -11 a +14. Ex: -03:00");
    const int minuto = rtl::StrToIntDef(valor.substr(4, 2), -99);
    if (minuto < 0 || minuto > 59) throw rtl::Exception("Minuto deve estar entre 0 a 59. Ex: -03:00");
    FTimeZoneStr = valor;
}

void TTimeZoneConf::Assign(const TTimeZoneConf& origem) {
    FModoDeteccao = origem.FModoDeteccao;
    FTimeZoneStr = origem.FTimeZoneStr;
}

} // namespace fiscal
