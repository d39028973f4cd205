// korvane-pacote: prints the data packets of server answers as tables.
//
//   curl ... | korvane-pacote        korvane-tcp ... | korvane-pacote        korvane-pacote < arquivo
//   korvane-pacote --sem Campo1,Campo2 ...   leaves those fields out of the tables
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
#include <string>
#include <vector>

namespace {

namespace bj = boost::json;
namespace pk = data::packet;

constexpr std::size_t Largura = 160;

struct Achado {
    std::string Nome;
    pk::DataPacket Pacote;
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
                Achado a{"pacote " + std::to_string(achados.size() + 1), pk::ReadPacket(bytes)};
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

// The fields left out (--sem), at every level.
std::vector<std::string> Omitidos;

bool Omitido(const std::string& campo) { return std::find(Omitidos.begin(), Omitidos.end(), campo) != Omitidos.end(); }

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

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) != "--sem") {
            std::cerr << "usage: korvane-pacote [--sem Campo1,Campo2]\n";
            return 2;
        }
        std::string lista = argv[i + 1];
        for (std::size_t p = 0; p <= lista.size();) {
            std::size_t q = lista.find(',', p);
            if (q == std::string::npos) q = lista.size();
            if (q > p) Omitidos.push_back(lista.substr(p, q - p));
            p = q + 1;
        }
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
