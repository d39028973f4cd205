// korvane-pacote: prints the data packets of server answers as tables, reads their values, edits them.
//
//   curl ... | korvane-pacote        korvane-tcp ... | korvane-pacote        korvane-pacote < arquivo
//   korvane-pacote --sem Campo1,Campo2 ...   leaves those fields out of the tables
//   korvane-pacote --com Campo1,Campo2 ...   shows only those fields (of every level) in the tables
//   korvane-pacote --valores Campo1,Campo2   prints those values, one line a row, separated by tabs
//   korvane-pacote --editar [Campo=valor ...] [--linha N Campo=valor ...] ...
//                                            joins the packets read into one (their rows one after
//                                            the other; every packet must have the first one's
//                                            fields), sets the fields given before any --linha on
//                                            every row and those after "--linha N" on row N (from 1),
//                                            and writes the packet back as the JSON array of its
//                                            bytes, in the form (binary or XML) of the first packet
//
// Values are written as the tables show them: numbers with a decimal point (money exact, at most four
// decimals), true/false, dates yyyy-mm-dd, times hh:nn:ss, date-times "yyyy-mm-dd hh:nn:ss"; an empty
// value is an empty text in a text field and null in any other. A value that does not fit its field,
// or a field the packet does not have, stops the tool with a message and status 1.
//
// Reads one JSON answer a line. An answer without a data packet is printed as it came; in one with
// packets (arrays of byte numbers holding a binary or XML packet) each packet is replaced by
// "<pacote N>" and printed after the line: its fields and rows as a table, or field by field, one row
// after the other, when the table would be wider than 160 characters. A nested dataset's cell reads
// "(N linhas)" and its rows follow the table as a table of their own. Dates are written yyyy-mm-dd,
// times hh:nn:ss, numbers with a decimal point, null as an empty cell. A line that is no JSON is
// printed unchanged.
#include "platform/data/DataPacket.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace bj = boost::json;
namespace pk = data::packet;

constexpr std::size_t Largura = 160;

struct Achado {
    std::string Nome;
    pk::DataPacket Pacote;
    bool Xml = false; // read from the XML form
};

bool BytesDePacote(const bj::array& a, rtl::TBytes& out)
{
    if (a.size() < 4) return false;
    out.clear();
    out.reserve(a.size());
    for (const bj::value& v : a) {
        if (!v.is_int64() && !v.is_uint64()) return false;
        const std::int64_t n = v.to_number<std::int64_t>();
        if (n < 0 || n > 255) return false;
        out.push_back(static_cast<std::uint8_t>(n));
    }
    const bool xml = out.size() > 5 && (std::string(out.begin(), out.begin() + 5) == "<?xml" ||
                                        std::string(out.begin(), out.begin() + 5) == "<DATA");
    return xml || pk::IsBinaryPacket(out.data(), out.size());
}

// Replaces every packet in `v` by its name, in document order.
void Trocar(bj::value& v, std::vector<Achado>& achados)
{
    if (v.is_array()) {
        rtl::TBytes bytes;
        if (BytesDePacote(v.as_array(), bytes)) {
            try {
                Achado a{"pacote " + std::to_string(achados.size() + 1), pk::ReadPacket(bytes),
                         !pk::IsBinaryPacket(bytes.data(), bytes.size())};
                v = "<" + a.Nome + ">";
                achados.push_back(std::move(a));
                return;
            } catch (const std::exception&) {
                // Not a packet after all: printed as the numbers it is.
            }
        }
        for (bj::value& e : v.as_array()) Trocar(e, achados);
    } else if (v.is_object()) {
        for (auto& kv : v.as_object()) Trocar(kv.value(), achados);
    }
}

std::size_t Colunas(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Visivel(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

std::string Numero(double d)
{
    if (!std::isfinite(d)) return "NaN";
    return json::Serialize(bj::value(d));
}

std::string Celula(const pk::PacketField& f, const rtl::Variant& v)
{
    using rtl::TVarType;
    switch (v.VarType()) {
    case TVarType::varEmpty:
    case TVarType::varNull: return "";
    case TVarType::varBoolean: return v.AsBoolean() ? "true" : "false";
    case TVarType::varDouble: return Numero(v.AsFloat());
    case TVarType::varCurrency: {
        std::string s = v.AsString();
        for (char& c : s) if (c == ',') c = '.';
        return s;
    }
    case TVarType::varDate: {
        const rtl::TDateTime d = v.AsDateTime();
        if (f.DataType == data::ftDate) return rtl::FormatDateTime("yyyy-mm-dd", d);
        if (f.DataType == data::ftTime) return rtl::FormatDateTime("hh:nn:ss", d);
        const std::string ms = rtl::FormatDateTime("zzz", d);
        return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", d) + (ms == "000" ? "" : "." + ms);
    }
    case TVarType::varBytes: return "(" + std::to_string(v.AsBytes().size()) + " bytes)";
    default: return Visivel(v.AsString());
    }
}

// The fields left out (--sem) and, when not empty, the only ones shown (--com), at every level.
std::vector<std::string> Omitidos, Mostrados;

bool Omitido(const std::string& campo)
{
    auto em = [&campo](const std::vector<std::string>& l) { return std::find(l.begin(), l.end(), campo) != l.end(); };
    return em(Omitidos) || (!Mostrados.empty() && !em(Mostrados));
}

void Imprimir(const std::string& nome, const std::vector<pk::PacketField>& todos, const pk::PacketRows& todas)
{
    // The fields shown and, for each, its position in the rows (and in the rows' nested lists).
    std::vector<pk::PacketField> campos;
    std::vector<std::size_t> valor, detalheDe;
    std::size_t detalhes = 0;
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const bool aninhado = todos[i].DataType == data::ftDataSet;
        if (!Omitido(todos[i].Name)) {
            campos.push_back(todos[i]);
            valor.push_back(i);
            detalheDe.push_back(detalhes);
        }
        if (aninhado) ++detalhes;
    }
    pk::PacketRows linhas;
    for (const pk::PacketRow& r : todas) {
        pk::PacketRow l;
        for (std::size_t c = 0; c < campos.size(); ++c) {
            l.Values.push_back(valor[c] < r.Values.size() ? r.Values[valor[c]] : rtl::Variant());
            if (campos[c].DataType == data::ftDataSet)
                l.Details.push_back(detalheDe[c] < r.Details.size() ? r.Details[detalheDe[c]] : pk::PacketRows{});
        }
        linhas.push_back(std::move(l));
    }

    std::cout << nome << ": " << campos.size() << (campos.size() == 1 ? " campo, " : " campos, ") << linhas.size()
              << (linhas.size() == 1 ? " linha" : " linhas") << "\n";
    std::vector<std::vector<std::string>> tabela;
    std::vector<std::size_t> largura;
    for (const pk::PacketField& f : campos) largura.push_back(Colunas(f.Name));
    struct Aninhado {
        std::string Nome;
        const pk::PacketField* Campo;
        const pk::PacketRows* Linhas;
    };
    std::vector<Aninhado> aninhados;
    for (std::size_t r = 0; r < linhas.size(); ++r) {
        const pk::PacketRow& linha = linhas[r];
        std::vector<std::string> celulas;
        std::size_t detalhe = 0;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            std::string c;
            if (campos[i].DataType == data::ftDataSet) {
                const pk::PacketRows* filhas = detalhe < linha.Details.size() ? &linha.Details[detalhe] : nullptr;
                ++detalhe;
                const std::size_t n = filhas ? filhas->size() : 0;
                c = "(" + std::to_string(n) + (n == 1 ? " linha)" : " linhas)");
                if (n > 0)
                    aninhados.push_back({nome + ", linha " + std::to_string(r + 1) + ", " + campos[i].Name, &campos[i], filhas});
            } else if (i < linha.Values.size()) {
                c = Celula(campos[i], linha.Values[i]);
            }
            largura[i] = std::max(largura[i], Colunas(c));
            celulas.push_back(std::move(c));
        }
        tabela.push_back(std::move(celulas));
    }
    std::size_t total = 0;
    for (std::size_t l : largura) total += l + 3;
    auto preencher = [](const std::string& s, std::size_t w) { return s + std::string(w - Colunas(s), ' '); };
    if (total <= Largura + 3) {
        auto escrever = [&](const std::vector<std::string>& cs) {
            std::string s;
            for (std::size_t i = 0; i < cs.size(); ++i) s += (i ? " | " : "") + preencher(cs[i], largura[i]);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            std::cout << s << "\n";
        };
        std::vector<std::string> cabecalho;
        for (const pk::PacketField& f : campos) cabecalho.push_back(f.Name);
        escrever(cabecalho);
        std::string traco;
        for (std::size_t i = 0; i < largura.size(); ++i) traco += (i ? "-+-" : "") + std::string(largura[i], '-');
        std::cout << traco << "\n";
        for (const auto& cs : tabela) escrever(cs);
    } else {
        std::size_t w = 0;
        for (const pk::PacketField& f : campos) w = std::max(w, Colunas(f.Name));
        for (std::size_t r = 0; r < tabela.size(); ++r) {
            std::cout << "linha " << r + 1 << "\n";
            for (std::size_t i = 0; i < campos.size(); ++i) {
                std::string s = "  " + preencher(campos[i].Name, w) + " : " + tabela[r][i];
                while (!s.empty() && s.back() == ' ') s.pop_back();
                std::cout << s << "\n";
            }
        }
    }
    for (const Aninhado& a : aninhados) Imprimir(a.Nome, a.Campo->Fields, *a.Linhas);
}

// ---- Values and editing --------------------------------------------------------------------------

[[noreturn]] void Falhar(const std::string& msg) { throw std::runtime_error(msg); }

bool Digitos(const std::string& s, std::size_t de, std::size_t n)
{
    if (de + n > s.size()) return false;
    for (std::size_t i = de; i < de + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A decimal number written with a point, exact: at most four decimals.
rtl::Currency Dinheiro(const std::string& s, const std::string& campo)
{
    std::size_t i = 0;
    const bool negativo = !s.empty() && s[0] == '-';
    if (negativo) ++i;
    std::int64_t inteiro = 0, fracao = 0;
    std::size_t digitos = 0, decimais = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digitos) {
        if (inteiro > 90000000000000LL) Falhar(campo + ": " + s + " is too large");
        inteiro = inteiro * 10 + (s[i] - '0');
    }
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++decimais) {
            if (decimais == 4) Falhar(campo + ": " + s + " has more than four decimals");
            fracao = fracao * 10 + (s[i] - '0');
        }
    if (i != s.size() || digitos + decimais == 0) Falhar(campo + ": " + s + " is no number");
    for (std::size_t d = decimais; d < 4; ++d) fracao *= 10;
    const std::int64_t raw = inteiro * rtl::Currency::Scale + fracao;
    return rtl::Currency::FromRaw(negativo ? -raw : raw);
}

// "yyyy-mm-dd", "hh:nn:ss" or "yyyy-mm-dd hh:nn:ss", as the field's type asks.
rtl::TDateTime Data(const std::string& s, data::TFieldType tipo, const std::string& campo)
{
    rtl::TDateTime d, t;
    std::size_t hora = 0;
    const bool comData = tipo != data::ftTime;
    const bool comHora = tipo != data::ftDate;
    bool ok = true;
    if (comData) {
        ok = s.size() >= 10 && Digitos(s, 0, 4) && s[4] == '-' && Digitos(s, 5, 2) && s[7] == '-' && Digitos(s, 8, 2) &&
             rtl::TryEncodeDate(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)), d);
        hora = 11;
        if (ok && !comHora) ok = s.size() == 10;
    }
    if (ok && comHora) {
        if (comData && s.size() == 10) return d; // a date-time at midnight may be written as its date
        ok = (!comData || s[10] == ' ') && s.size() == hora + 8 && Digitos(s, hora, 2) && s[hora + 2] == ':' &&
             Digitos(s, hora + 3, 2) && s[hora + 5] == ':' && Digitos(s, hora + 6, 2) &&
             rtl::TryEncodeTime(std::stoi(s.substr(hora, 2)), std::stoi(s.substr(hora + 3, 2)),
                                std::stoi(s.substr(hora + 6, 2)), 0, t);
    }
    if (!ok) Falhar(campo + ": " + s + " is no " + (comData ? comHora ? "yyyy-mm-dd hh:nn:ss" : "yyyy-mm-dd" : "hh:nn:ss"));
    return comData ? rtl::TDateTime(d.Value + t.Value) : t;
}

bool Texto(data::TFieldType t)
{
    switch (t) {
    case data::ftString: case data::ftFixedChar: case data::ftWideString: case data::ftFixedWideChar:
    case data::ftMemo: case data::ftFmtMemo: case data::ftWideMemo: case data::ftGuid: return true;
    default: return false;
    }
}

// `valor` as a value of field `f`.
rtl::Variant Valor(const pk::PacketField& f, const std::string& valor)
{
    using namespace data;
    if (Texto(f.DataType)) return rtl::Variant(valor);
    if (valor.empty()) return rtl::Variant(rtl::NullTag{});
    switch (f.DataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftShortint: case ftByte:
    case ftLargeint: case ftLongWord: {
        const rtl::Currency c = Dinheiro(valor, f.Name);
        if (c.Raw() % rtl::Currency::Scale != 0) Falhar(f.Name + ": " + valor + " is no integer");
        const std::int64_t n = c.Raw() / rtl::Currency::Scale;
        if (f.DataType == ftLargeint || f.DataType == ftLongWord) return rtl::Variant(static_cast<long long>(n));
        if (n < INT32_MIN || n > INT32_MAX) Falhar(f.Name + ": " + valor + " is too large");
        return rtl::Variant(static_cast<int>(n));
    }
    case ftBoolean:
        if (valor == "true") return rtl::Variant(true);
        if (valor == "false") return rtl::Variant(false);
        Falhar(f.Name + ": " + valor + " is neither true nor false");
    case ftCurrency: case ftBCD: case ftFMTBcd: return rtl::Variant(Dinheiro(valor, f.Name));
    case ftFloat: case ftExtended: case ftSingle: {
        std::size_t lidos = 0;
        double d = 0;
        try {
            d = std::stod(valor, &lidos);
        } catch (const std::exception&) {
            lidos = 0;
        }
        if (lidos != valor.size() || !std::isfinite(d)) Falhar(f.Name + ": " + valor + " is no number");
        return rtl::Variant(d);
    }
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return rtl::Variant(Data(valor, f.DataType, f.Name));
    default: Falhar(f.Name + ": a field of this type cannot be edited here");
    }
}

std::size_t Posicao(const std::vector<pk::PacketField>& campos, const std::string& nome)
{
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i].Name == nome) return i;
    Falhar("the packet has no field " + nome);
}

bool MesmosCampos(const std::vector<pk::PacketField>& a, const std::vector<pk::PacketField>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].DataType != b[i].DataType || !MesmosCampos(a[i].Fields, b[i].Fields))
            return false;
    return true;
}

// The packets of every answer on standard input, in order.
std::vector<Achado> LerPacotes()
{
    std::vector<Achado> todos;
    std::string linha;
    while (std::getline(std::cin, linha)) {
        boost::system::error_code ec;
        bj::value v = bj::parse(linha, ec);
        if (ec) continue;
        std::vector<Achado> achados;
        Trocar(v, achados);
        for (Achado& a : achados) todos.push_back(std::move(a));
    }
    return todos;
}

struct Atribuicao {
    std::optional<std::size_t> Linha; // from 0; none: every row
    std::string Campo, Valor;
};

int Editar(const std::vector<Atribuicao>& atribuicoes)
{
    std::vector<Achado> pacotes = LerPacotes();
    if (pacotes.empty()) Falhar("no data packet on standard input");
    pk::DataPacket pacote = std::move(pacotes[0].Pacote);
    for (std::size_t i = 1; i < pacotes.size(); ++i) {
        if (!MesmosCampos(pacote.Fields, pacotes[i].Pacote.Fields))
            Falhar("packet " + std::to_string(i + 1) + " has other fields than packet 1");
        for (pk::PacketRow& r : pacotes[i].Pacote.Rows) pacote.Rows.push_back(std::move(r));
    }
    for (const Atribuicao& a : atribuicoes) {
        const std::size_t c = Posicao(pacote.Fields, a.Campo);
        const rtl::Variant v = Valor(pacote.Fields[c], a.Valor);
        if (a.Linha && *a.Linha >= pacote.Rows.size())
            Falhar("the packet has no row " + std::to_string(*a.Linha + 1) + " (it has " +
                   std::to_string(pacote.Rows.size()) + ")");
        for (std::size_t r = 0; r < pacote.Rows.size(); ++r) {
            if (a.Linha && *a.Linha != r) continue;
            pk::PacketRow& linha = pacote.Rows[r];
            if (linha.Values.size() < pacote.Fields.size()) linha.Values.resize(pacote.Fields.size(), rtl::Variant(rtl::NullTag{}));
            linha.Values[c] = v;
        }
    }
    rtl::TBytes bytes;
    if (pacotes[0].Xml) {
        const std::string xml = pk::WriteXml(pacote, pk::TXmlEncoding::Escaped);
        bytes.assign(xml.begin(), xml.end());
    } else {
        pk::WriteBinary(pacote, bytes);
    }
    std::string out = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) out += (i ? "," : "") + std::to_string(bytes[i]);
    std::cout << out << "]\n";
    return 0;
}

int Valores(const std::vector<std::string>& campos)
{
    for (const Achado& a : LerPacotes()) {
        std::vector<std::size_t> pos;
        for (const std::string& c : campos) pos.push_back(Posicao(a.Pacote.Fields, c));
        for (const pk::PacketRow& r : a.Pacote.Rows) {
            std::string s;
            for (std::size_t i = 0; i < pos.size(); ++i) {
                const pk::PacketField& f = a.Pacote.Fields[pos[i]];
                s += (i ? "\t" : "") + (f.DataType == data::ftDataSet || pos[i] >= r.Values.size() ? std::string()
                                                                                                      : Celula(f, r.Values[pos[i]]));
            }
            std::cout << s << "\n";
        }
    }
    return 0;
}

std::vector<std::string> Lista(const std::string& lista)
{
    std::vector<std::string> nomes;
    for (std::size_t p = 0; p <= lista.size();) {
        std::size_t q = lista.find(',', p);
        if (q == std::string::npos) q = lista.size();
        if (q > p) nomes.push_back(lista.substr(p, q - p));
        p = q + 1;
    }
    return nomes;
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::string uso = "usage: korvane-pacote [--sem Campo1,Campo2] [--com Campo1,Campo2] | --valores Campo1,Campo2 |"
                            " --editar [Campo=valor ...] [--linha N Campo=valor ...] ...\n";
    try {
        if (argc >= 2 && std::string(argv[1]) == "--valores") {
            if (argc != 3) {
                std::cerr << uso;
                return 2;
            }
            return Valores(Lista(argv[2]));
        }
        if (argc >= 2 && std::string(argv[1]) == "--editar") {
            std::vector<Atribuicao> atribuicoes;
            std::optional<std::size_t> linha;
            for (int i = 2; i < argc; ++i) {
                const std::string a = argv[i];
                if (a == "--linha") {
                    const std::string n = i + 1 < argc ? argv[i + 1] : "";
                    if (n.empty() || !Digitos(n, 0, n.size()) || n.size() > 6 || std::stoi(n) < 1) {
                        std::cerr << uso;
                        return 2;
                    }
                    linha = static_cast<std::size_t>(std::stoi(n) - 1);
                    ++i;
                    continue;
                }
                const std::size_t igual = a.find('=');
                if (igual == std::string::npos || igual == 0) {
                    std::cerr << uso;
                    return 2;
                }
                atribuicoes.push_back({linha, a.substr(0, igual), a.substr(igual + 1)});
            }
            return Editar(atribuicoes);
        }
    } catch (const std::exception& e) {
        std::cerr << "korvane-pacote: " << e.what() << "\n";
        return 1;
    }
    for (int i = 1; i < argc; i += 2) {
        const std::string opcao = argv[i];
        if ((opcao != "--sem" && opcao != "--com") || i + 1 >= argc) {
            std::cerr << uso;
            return 2;
        }
        for (std::string& nome : Lista(argv[i + 1])) (opcao == "--sem" ? Omitidos : Mostrados).push_back(std::move(nome));
    }
    std::string linha;
    while (std::getline(std::cin, linha)) {
        boost::system::error_code ec;
        bj::value v = bj::parse(linha, ec);
        if (ec) {
            std::cout << linha << "\n";
            continue;
        }
        std::vector<Achado> achados;
        Trocar(v, achados);
        if (achados.empty()) {
            std::cout << linha << "\n";
            continue;
        }
        if (!(v.is_string() && achados.size() == 1)) std::cout << json::Serialize(v) << "\n";
        for (const Achado& a : achados) Imprimir(a.Nome, a.Pacote.Fields, a.Pacote.Rows);
    }
    return 0;
}
