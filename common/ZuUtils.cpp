#include "common/ZuUtils.h"

#include "platform/rtl/Utf8.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>

namespace {

// ---- UTF-8 walking. A byte that does not start a valid sequence counts as one character whose
// code is the byte itself (as the runtime's text routines do) and is copied through unchanged.

struct CodePoint {
    char32_t cp;
    std::size_t len; // bytes
};

CodePoint DecodeAt(std::string_view s, std::size_t i)
{
    std::uint32_t cp = 0;
    const std::size_t next = rtl::NextCodePoint(s, i, cp);
    return {static_cast<char32_t>(cp), next - i};
}

std::string Utf8Of(char32_t cp)
{
    std::string s;
    rtl::AppendCodePoint(s, static_cast<std::uint32_t>(cp));
    return s;
}

std::int32_t CharCount(std::string_view s)
{
    std::int32_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += DecodeAt(s, i).len)
        ++n;
    return n;
}

// Byte offset just after the first `chars` characters (s.size() when the text is shorter).
std::size_t ByteOffset(std::string_view s, std::int32_t chars)
{
    std::size_t i = 0;
    for (std::int32_t k = 0; k < chars && i < s.size(); ++k)
        i += DecodeAt(s, i).len;
    return i;
}

std::string Repeat(std::string_view unit, std::int32_t count)
{
    std::string s;
    if (count <= 0)
        return s;
    s.reserve(unit.size() * static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k)
        s += unit;
    return s;
}

// Letter folding of RemoverAcentos/NormalizarAcentos; 0 when the character is not folded.
char FoldLetter(char32_t cp)
{
    static constexpr char kLatin1[64] = {
        // U+00C0 .. U+00FF
        'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I', //
        0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 'Y', 0,   0,   //
        'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', //
        0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y'};
    if (cp >= 0xC0 && cp <= 0xFF)
        return kLatin1[cp - 0xC0];
    if (cp == 0x178)
        return 'Y';
    return 0;
}

enum class Filtro { Simbolos, Acentos, Normalizar };

std::string FiltrarCaracteres(std::string_view texto, Filtro filtro)
{
    std::string out;
    out.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const CodePoint c = DecodeAt(texto, i);
        char substituto = 0;
        if (filtro != Filtro::Simbolos)
            substituto = FoldLetter(c.cp);
        if (substituto == 0 && filtro != Filtro::Normalizar) {
            switch (c.cp) {
            case U'/': case U'?': case U'\\': case U'|':
            case 0x00B0: // °
            case 0x00BA: // º
            case 0x0192: // ƒ
                substituto = ' ';
                break;
            case 0x00AA: // ª: a symbol only for RemoverSimbolos
                if (filtro == Filtro::Simbolos)
                    substituto = ' ';
                break;
            default:
                break;
            }
        }
        if (substituto != 0)
            out += substituto;
        else
            out.append(texto.substr(i, c.len));
        i += c.len;
    }
    return out;
}

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

std::string Aspear(std::string s, bool aspas) { return aspas ? "'" + s + "'" : s; }

// ---- Home folder and version of the running executable.

std::mutex gAmbienteMutex;
std::string gPastaAplicacao;                // empty: the executable's folder
std::optional<TZuVersao> gVersaoExecutavel; // declared at start

std::string ComBarra(std::string pasta)
{
    if (pasta.empty() || pasta.back() != '/')
        pasta += '/';
    return pasta;
}

const std::string& PastaExecutavel()
{
    static const std::string pasta = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec && exe.has_parent_path())
            return ComBarra(exe.parent_path().string());
        const auto atual = std::filesystem::current_path(ec);
        return ComBarra(ec ? std::string(".") : atual.string());
    }();
    return pasta;
}

// ---- Version resource of a Windows (PE) executable.

class LeitorArquivo {
public:
    explicit LeitorArquivo(const std::string& caminho) : f_(caminho, std::ios::binary) {}
    bool Aberto() const { return f_.is_open(); }
    bool Ler(std::uint64_t pos, void* destino, std::size_t n)
    {
        f_.clear();
        f_.seekg(static_cast<std::streamoff>(pos));
        f_.read(static_cast<char*>(destino), static_cast<std::streamsize>(n));
        return f_.gcount() == static_cast<std::streamsize>(n);
    }
    std::optional<std::uint32_t> U32(std::uint64_t pos)
    {
        unsigned char b[4];
        if (!Ler(pos, b, 4))
            return std::nullopt;
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::optional<std::uint16_t> U16(std::uint64_t pos)
    {
        unsigned char b[2];
        if (!Ler(pos, b, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }

private:
    std::ifstream f_;
};

std::uint32_t U32De(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks DOS header -> PE header -> resource directory -> RT_VERSION (first name, first language)
// -> VS_FIXEDFILEINFO, and answers its file version words.
std::optional<TZuVersao> VersaoRecursoPE(const std::string& caminho)
{
    LeitorArquivo f(caminho);
    if (!f.Aberto())
        return std::nullopt;
    const auto mz = f.U16(0);
    const auto peOff = f.U32(0x3C);
    if (!mz || *mz != 0x5A4D || !peOff)
        return std::nullopt;
    const auto assinatura = f.U32(*peOff);
    if (!assinatura || *assinatura != 0x00004550) // "PE\0\0"
        return std::nullopt;
    const auto nSecoes = f.U16(*peOff + 6);
    const auto tamOpcional = f.U16(*peOff + 20);
    const std::uint64_t opcional = *peOff + 24;
    const auto magic = f.U16(opcional);
    if (!nSecoes || !tamOpcional || !magic || *nSecoes > 96)
        return std::nullopt;
    std::uint64_t posQtdDiretorios = 0;
    if (*magic == 0x10B)
        posQtdDiretorios = opcional + 92;
    else if (*magic == 0x20B)
        posQtdDiretorios = opcional + 108;
    else
        return std::nullopt;
    const auto qtdDiretorios = f.U32(posQtdDiretorios);
    if (!qtdDiretorios || *qtdDiretorios < 3)
        return std::nullopt;
    const auto rvaRecursos = f.U32(posQtdDiretorios + 4 + 2 * 8);
    if (!rvaRecursos || *rvaRecursos == 0)
        return std::nullopt;

    struct Secao {
        std::uint32_t va, tamVirtual, tamBruto, posBruta;
    };
    std::vector<Secao> secoes;
    const std::uint64_t tabela = opcional + *tamOpcional;
    for (std::uint16_t k = 0; k < *nSecoes; ++k) {
        unsigned char b[40];
        if (!f.Ler(tabela + 40ull * k, b, sizeof b))
            return std::nullopt;
        secoes.push_back({U32De(b + 12), U32De(b + 8), U32De(b + 16), U32De(b + 20)});
    }
    auto posDeRva = [&](std::uint32_t rva) -> std::optional<std::uint64_t> {
        for (const Secao& s : secoes) {
            const std::uint32_t tam = std::max(s.tamVirtual, s.tamBruto);
            if (rva >= s.va && rva - s.va < tam && rva - s.va < s.tamBruto)
                return static_cast<std::uint64_t>(s.posBruta) + (rva - s.va);
        }
        return std::nullopt;
    };
    const auto base = posDeRva(*rvaRecursos);
    if (!base)
        return std::nullopt;

    // Entry of a resource directory: the one with id `id`, or the first one when id is negative.
    auto entrada = [&](std::uint64_t diretorio, long id) -> std::optional<std::uint32_t> {
        const auto nomeadas = f.U16(diretorio + 12);
        const auto porId = f.U16(diretorio + 14);
        if (!nomeadas || !porId)
            return std::nullopt;
        const unsigned total = *nomeadas + *porId;
        for (unsigned k = 0; k < total; ++k) {
            const auto nome = f.U32(diretorio + 16 + 8ull * k);
            const auto dados = f.U32(diretorio + 20 + 8ull * k);
            if (!nome || !dados)
                return std::nullopt;
            if (id < 0 || ((*nome & 0x80000000u) == 0 && *nome == static_cast<std::uint32_t>(id)))
                return *dados;
        }
        return std::nullopt;
    };
    auto subdiretorio = [&](std::optional<std::uint32_t> e) -> std::optional<std::uint64_t> {
        if (!e || (*e & 0x80000000u) == 0)
            return std::nullopt;
        return *base + (*e & 0x7FFFFFFFu);
    };
    constexpr long kRtVersion = 16;
    const auto tipos = subdiretorio(entrada(*base, kRtVersion));
    if (!tipos)
        return std::nullopt;
    const auto nomes = subdiretorio(entrada(*tipos, -1));
    if (!nomes)
        return std::nullopt;
    const auto folha = entrada(*nomes, -1);
    if (!folha || (*folha & 0x80000000u) != 0)
        return std::nullopt;
    const auto rvaDados = f.U32(*base + *folha);
    const auto tamDados = f.U32(*base + *folha + 4);
    if (!rvaDados || !tamDados)
        return std::nullopt;
    const auto posDados = posDeRva(*rvaDados);
    if (!posDados)
        return std::nullopt;
    const std::size_t tam = std::min<std::uint32_t>(*tamDados, 4096);
    std::vector<unsigned char> dados(tam);
    if (tam < 16 || !f.Ler(*posDados, dados.data(), tam))
        return std::nullopt;
    // VS_VERSIONINFO: header of 6 bytes, the key "VS_VERSION_INFO" in UTF-16, padding to 32 bits,
    // then VS_FIXEDFILEINFO, whose signature is looked for on the 32-bit boundaries.
    for (std::size_t k = 0; k + 16 <= tam; k += 4) {
        if (U32De(dados.data() + k) == 0xFEEF04BDu)
            return TZuVersao{U32De(dados.data() + k + 8), U32De(dados.data() + k + 12)};
    }
    return std::nullopt;
}

} // namespace

// ---- Dates and times ------------------------------------------------------------------------

rtl::TDateTime DataISOParaData(const std::string& texto)
{
    const std::int32_t ano = rtl::StrToInt(rtl::Copy(texto, 1, 4));
    const std::int32_t mes = rtl::StrToInt(rtl::Copy(texto, 6, 2));
    const std::int32_t dia = rtl::StrToInt(rtl::Copy(texto, 9, 2));
    return rtl::EncodeDate(ano, mes, dia);
}

std::int32_t CalcularIdade(rtl::TDateTime data1, rtl::TDateTime data2)
{
    if (data1.Value > data2.Value)
        std::swap(data1, data2);
    int a1, m1, d1, a2, m2, d2;
    rtl::DecodeDate(data1, a1, m1, d1);
    rtl::DecodeDate(data2, a2, m2, d2);
    std::int32_t anos = a2 - a1;
    if (m2 < m1 || (m2 == m1 && d2 < d1))
        --anos;
    return anos;
}

rtl::TDateTime MinutosParaHora(std::int32_t minutos) { return rtl::TDateTime(minutos / rtl::MinsPerDay); }

std::int32_t DiaDaData(rtl::TDateTime data) { return rtl::DayOf(data); }
std::int32_t MesDaData(rtl::TDateTime data) { return rtl::MonthOf(data); }
std::int32_t AnoDaData(rtl::TDateTime data) { return rtl::YearOf(data); }

std::string DataSQL(rtl::TDateTime data, bool aspas) { return Aspear(rtl::FormatDateTime("yyyy-mm-dd", data), aspas); }
std::string DataSQL(bool aspas, rtl::TDateTime data) { return DataSQL(data, aspas); }
std::string HoraSQL(rtl::TDateTime hora, bool aspas) { return Aspear(rtl::FormatDateTime("hh:nn:ss", hora), aspas); }
std::string HoraSQL(bool aspas, rtl::TDateTime hora) { return HoraSQL(hora, aspas); }
std::string DataHoraSQL(rtl::TDateTime dataHora, bool aspas)
{
    return Aspear(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", dataHora), aspas);
}
std::string DataHoraSQL(bool aspas, rtl::TDateTime dataHora) { return DataHoraSQL(dataHora, aspas); }

std::string DataSQLOuNull(rtl::TDateTime data)
{
    if (data.Value == 0)
        return "NULL";
    int ano, mes, dia;
    rtl::DecodeDate(data, ano, mes, dia);
    char buf[32];
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", ano, mes, dia);
    return buf;
}

rtl::TDateTime TextoParaHora(const std::string& texto)
{
    const rtl::TDateTime nan(std::numeric_limits<double>::quiet_NaN());
    if ((texto.size() != 4 && texto.size() != 6) || !SomenteNumeros(texto))
        return nan; // only digits can make up the 4 or 6 characters
    auto parte = [&](std::size_t i) { return (texto[i] - '0') * 10 + (texto[i + 1] - '0'); };
    const int segundos = texto.size() == 6 ? parte(4) : 0;
    rtl::TDateTime hora;
    if (!rtl::TryEncodeTime(parte(0), parte(2), segundos, 0, hora))
        return nan;
    return hora;
}

rtl::TDateTime TextoParaHoraDef(const std::string& texto, rtl::TDateTime padrao)
{
    const rtl::TDateTime hora = TextoParaHora(texto);
    return std::isnan(hora.Value) ? padrao : hora;
}

// ---- Character tests and filters --------------------------------------------------------------

bool SomenteNumeros(std::string_view texto)
{
    if (texto.empty())
        return false;
    for (char c : texto)
        if (!EhDigito(c))
            return false;
    return true;
}

std::string ApenasNumeros(std::string_view texto)
{
    std::string out;
    for (char c : texto)
        if (EhDigito(c))
            out += c;
    return out;
}

std::int32_t ContarCaractere(char32_t caractere, std::string_view texto)
{
    std::int32_t n = 0;
    for (std::size_t i = 0; i < texto.size();) {
        const CodePoint c = DecodeAt(texto, i);
        if (c.cp == caractere)
            ++n;
        i += c.len;
    }
    return n;
}

std::string RemoverSimbolos(std::string_view texto) { return FiltrarCaracteres(texto, Filtro::Simbolos); }
std::string RemoverAcentos(std::string_view texto) { return FiltrarCaracteres(texto, Filtro::Acentos); }
std::string NormalizarAcentos(std::string_view texto) { return FiltrarCaracteres(texto, Filtro::Normalizar); }

// ---- Comparing and searching --------------------------------------------------------------------

bool IgualTexto(std::string_view a, std::string_view b) { return rtl::AnsiUpperCase(a) == rtl::AnsiUpperCase(b); }

bool TextoNaLista(std::string_view texto, std::initializer_list<std::string_view> lista)
{
    for (std::string_view item : lista)
        if (rtl::AnsiSameText(texto, item))
            return true;
    return false;
}

bool TextoNaLista(std::string_view texto, const std::vector<std::string>& lista)
{
    for (const std::string& item : lista)
        if (rtl::AnsiSameText(texto, item))
            return true;
    return false;
}

bool StrNaLista(std::string_view texto, std::initializer_list<std::string_view> lista)
{
    for (std::string_view item : lista)
        if (texto == item)
            return true;
    return false;
}

bool StrNaLista(std::string_view texto, const std::vector<std::string>& lista)
{
    for (const std::string& item : lista)
        if (texto == item)
            return true;
    return false;
}

bool StrNaListaCSV(std::string_view texto, std::string_view lista)
{
    rtl::TStringList itens;
    itens.SetCommaText(lista);
    return std::find(itens.begin(), itens.end(), texto) != itens.end();
}

bool Contem(std::string_view subTexto, std::string_view texto)
{
    return !subTexto.empty() && texto.find(subTexto) != std::string_view::npos;
}

bool ContemTexto(std::string_view subTexto, std::string_view texto)
{
    return Contem(rtl::AnsiUpperCase(subTexto), rtl::AnsiUpperCase(texto));
}

std::int32_t PosTexto(std::string_view subTexto, std::string_view texto)
{
    return rtl::Pos(rtl::AnsiUpperCase(subTexto), rtl::AnsiUpperCase(texto));
}

std::int32_t PosTextoEx(std::string_view subTexto, std::string_view texto, std::int32_t inicio)
{
    return rtl::Pos(rtl::AnsiUpperCase(subTexto), rtl::AnsiUpperCase(texto), inicio);
}

// ---- Padding, cutting and building ---------------------------------------------------------------

std::string PadR(std::string_view texto, std::int32_t n, char32_t preenchimento)
{
    if (n <= 0)
        return {};
    const std::int32_t tam = CharCount(texto);
    if (tam >= n)
        return std::string(texto.substr(0, ByteOffset(texto, n)));
    return std::string(texto) + Repeat(Utf8Of(preenchimento), n - tam);
}

std::string PadL(std::string_view texto, std::int32_t n, char32_t preenchimento)
{
    if (n <= 0)
        return {};
    const std::int32_t tam = CharCount(texto);
    if (tam >= n)
        return std::string(texto.substr(0, ByteOffset(texto, n)));
    return Repeat(Utf8Of(preenchimento), n - tam) + std::string(texto);
}

std::string IntZero(std::int32_t valor, std::uint8_t tamanho) { return PadL(std::to_string(valor), tamanho, U'0'); }
std::string Int64Zero(std::int64_t valor, std::uint8_t tamanho) { return PadL(std::to_string(valor), tamanho, U'0'); }
std::string StrZero(std::string_view texto, std::uint8_t tamanho) { return PadL(texto, tamanho, U'0'); }

std::string Espacos(std::int32_t quantidade) { return quantidade > 0 ? std::string(quantidade, ' ') : std::string(); }

std::string Replicar(char32_t caractere, std::int32_t quantidade) { return Repeat(Utf8Of(caractere), quantidade); }

std::string Direita(std::string_view texto, std::int32_t n)
{
    if (n <= 0)
        return {};
    const std::int32_t tam = CharCount(texto);
    if (tam <= n)
        return std::string(texto);
    return std::string(texto.substr(ByteOffset(texto, tam - n)));
}

std::string Concatenar(std::string_view primeiro, std::string_view separador, std::string_view segundo)
{
    std::string out(primeiro);
    if (!segundo.empty()) {
        if (!out.empty())
            out += separador;
        out += segundo;
    }
    return out;
}

std::string SubstituirTodos(std::string_view texto, std::string_view antigo, std::string_view novo)
{
    if (antigo.empty())
        return std::string(texto);
    std::string out;
    out.reserve(texto.size());
    std::size_t i = 0;
    for (std::size_t p; (p = texto.find(antigo, i)) != std::string_view::npos; i = p + antigo.size()) {
        out.append(texto.substr(i, p - i));
        out.append(novo);
    }
    out.append(texto.substr(i));
    return out;
}

std::string SubstituirTodosTexto(std::string_view texto, std::string_view antigo, std::string_view novo)
{
    if (antigo.empty())
        return std::string(texto);
    return rtl::StringReplace(texto, antigo, novo, rtl::rfReplaceAll | rtl::rfIgnoreCase);
}

std::string SubstituirTrecho(std::string_view texto, std::int32_t posicao, std::int32_t quantidade,
                             std::string_view novo)
{
    if (posicao < 1 || posicao > CharCount(texto))
        return std::string(texto);
    const std::size_t inicio = ByteOffset(texto, posicao - 1);
    std::size_t fim = inicio;
    if (quantidade > 0)
        fim += ByteOffset(texto.substr(inicio), quantidade);
    std::string out(texto.substr(0, inicio));
    out += novo;
    out += texto.substr(fim);
    return out;
}

bool ExtrairToken(std::string& origem, std::string& token, std::initializer_list<char32_t> separadores)
{
    if (origem.empty())
        return false;
    const std::string_view s = origem;
    for (std::size_t i = 0; i < s.size();) {
        const CodePoint c = DecodeAt(s, i);
        for (char32_t sep : separadores) {
            if (c.cp == sep) {
                token = std::string(s.substr(0, i));
                origem.erase(0, i + c.len);
                return true;
            }
        }
        i += c.len;
    }
    token = std::move(origem);
    origem.clear();
    return true;
}

bool ExtrairToken(std::string& origem, std::string& token, char32_t separador)
{
    return ExtrairToken(origem, token, {separador});
}

std::string TextoAntes(std::string_view texto, char32_t caractere)
{
    for (std::size_t i = 0; i < texto.size();) {
        const CodePoint c = DecodeAt(texto, i);
        if (c.cp == caractere)
            return std::string(texto.substr(0, i));
        i += c.len;
    }
    return std::string(texto);
}

std::string TextoDepois(std::string_view texto, char32_t caractere)
{
    for (std::size_t i = 0; i < texto.size();) {
        const CodePoint c = DecodeAt(texto, i);
        if (c.cp == caractere)
            return std::string(texto.substr(i + c.len));
        i += c.len;
    }
    return {};
}

std::string TextoParaHex(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

// ---- Number and document masks -----------------------------------------------------------------

std::string FormatarValor(const std::string& mascara, std::uint8_t tamanho, bool valido, long double valor)
{
    std::string texto;
    if (valido) {
        texto = rtl::FormatFloat(mascara, valor);
    } else {
        texto = rtl::FormatFloat(mascara, 0.0L);
        for (char& c : texto)
            if (c == '0')
                c = '?';
    }
    if (tamanho != 0) {
        const std::int32_t tam = CharCount(texto);
        if (tam < tamanho)
            texto = Espacos(tamanho - tam) + texto;
        else if (tam > tamanho)
            texto = std::string(tamanho, '?');
    }
    return texto;
}

std::string FormatarMoeda(long double valor, std::uint8_t tamanho)
{
    return FormatarValor(MascaraMoeda, tamanho, true, valor);
}
std::string FormatarMoeda(rtl::Currency valor, std::uint8_t tamanho)
{
    return FormatarMoeda(valor.ToExtended(), tamanho);
}
std::string FormatarPercentual(long double valor, std::uint8_t tamanho)
{
    return FormatarValor(MascaraPercentual, tamanho, true, valor);
}
std::string FormatarPercentual(rtl::Currency valor, std::uint8_t tamanho)
{
    return FormatarPercentual(valor.ToExtended(), tamanho);
}
std::string FormatarInteiro(std::int32_t valor, std::uint8_t tamanho)
{
    return FormatarValor(MascaraInteiro, tamanho, true, valor);
}

std::string FormatarCPF(std::string_view texto)
{
    if (texto.size() != 11 || !SomenteNumeros(texto))
        return std::string(texto);
    std::string out;
    out.reserve(14);
    out.append(texto.substr(0, 3)).append(".").append(texto.substr(3, 3)).append(".");
    out.append(texto.substr(6, 3)).append("-").append(texto.substr(9, 2));
    return out;
}

std::string FormatarCNPJ(std::string_view texto)
{
    if (texto.size() != 14 || !SomenteNumeros(texto))
        return std::string(texto);
    std::string out;
    out.reserve(18);
    out.append(texto.substr(0, 2)).append(".").append(texto.substr(2, 3)).append(".");
    out.append(texto.substr(5, 3)).append("/").append(texto.substr(8, 4)).append("-");
    out.append(texto.substr(12, 2));
    return out;
}

std::string FormatarCPFCNPJ(std::string_view texto)
{
    const std::int32_t tam = CharCount(texto);
    if (tam == 11)
        return FormatarCPF(texto);
    if (tam == 14)
        return FormatarCNPJ(texto);
    return std::string(texto);
}

// ---- Environment -------------------------------------------------------------------------------

std::string PastaAplicacao()
{
    std::lock_guard lock(gAmbienteMutex);
    return gPastaAplicacao.empty() ? PastaExecutavel() : gPastaAplicacao;
}

void SetPastaAplicacao(const std::string& pasta)
{
    std::string definida;
    if (!pasta.empty()) {
        std::error_code ec;
        auto absoluta = std::filesystem::absolute(pasta, ec);
        definida = ComBarra((ec ? std::filesystem::path(pasta) : absoluta).lexically_normal().string());
    }
    std::lock_guard lock(gAmbienteMutex);
    gPastaAplicacao = std::move(definida);
}

std::string UsuarioWindows()
{
    long sugerido = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(sugerido > 0 ? static_cast<std::size_t>(sugerido) : 1024);
    passwd entrada{};
    passwd* resultado = nullptr;
    int erro;
    while ((erro = ::getpwuid_r(::geteuid(), &entrada, buffer.data(), buffer.size(), &resultado)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (erro == 0 && resultado == nullptr)
        erro = ENOENT; // the user id has no account entry
    if (erro != 0)
        throw rtl::Exception(std::system_category().message(erro));
    return resultado->pw_name;
}

// ---- Version numbers ---------------------------------------------------------------------------

void DefinirVersaoExecutavel(TZuVersao versao)
{
    std::lock_guard lock(gAmbienteMutex);
    gVersaoExecutavel = versao;
}

TZuVersao VersaoArquivo(const std::string& arquivo)
{
    try {
        std::error_code ec;
        if (std::filesystem::equivalent(arquivo, "/proc/self/exe", ec) && !ec) {
            std::lock_guard lock(gAmbienteMutex);
            if (gVersaoExecutavel)
                return *gVersaoExecutavel;
        }
        return VersaoRecursoPE(arquivo).value_or(TZuVersao{});
    } catch (...) {
        return {};
    }
}

TZuVersao VersaoDeTexto(std::string_view texto)
{
    std::uint16_t numeros[4] = {0, 0, 0, 0};
    std::size_t i = 0;
    for (std::uint16_t& numero : numeros) {
        while (i < texto.size() && !EhDigito(texto[i]))
            ++i;
        std::uint32_t valor = 0;
        for (; i < texto.size() && EhDigito(texto[i]); ++i)
            valor = (valor * 10 + static_cast<std::uint32_t>(texto[i] - '0')) & 0xFFFF; // low 16 bits
        numero = static_cast<std::uint16_t>(valor);
    }
    return TZuVersao{static_cast<std::uint32_t>(numeros[0]) << 16 | numeros[1],
                     static_cast<std::uint32_t>(numeros[2]) << 16 | numeros[3]};
}

std::string VersaoParaTexto(TZuVersao versao)
{
    return std::to_string(versao.Major()) + "." + std::to_string(versao.Minor()) + "." +
           std::to_string(versao.Release()) + "." + std::to_string(versao.Build());
}

std::int32_t CompararVersao(TZuVersao a, TZuVersao b)
{
    if (a.MS != b.MS)
        return a.MS > b.MS ? 1 : -1;
    if (a.LS != b.LS)
        return a.LS > b.LS ? 1 : -1;
    return 0;
}
