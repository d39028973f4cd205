#include "fiscal/pcnLeitor.h"

#include "fiscal/pcnAuxiliar.h"
#include "fiscal/ZuBlocoXUtil.Base.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace fiscal {

namespace {
constexpr auto npos = std::string::npos;

// First "<" + tag that is the whole name (followed by ">", a blank or "/"), from a position.
std::size_t AberturaDe(const std::string& texto, const std::string& tag, std::size_t desde = 0) {
    const std::string abre = "<" + tag;
    for (std::size_t p = texto.find(abre, desde); p != npos; p = texto.find(abre, p + 1)) {
        std::size_t seguinte = p + abre.size();
        if (seguinte < texto.size() && (texto[seguinte] == '>' || texto[seguinte] == ' ' || texto[seguinte] == '/'))
            return p;
    }
    return npos;
}

int Numero(const std::string& s, int inicio, int tamanho) { return rtl::StrToInt(rtl::Copy(s, inicio, tamanho)); }
} // namespace

std::string DecodificarEntidadesXML(const std::string& texto) {
    std::string r = texto;
    static const char* const trocas[][2] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
    for (const auto& t : trocas) r = rtl::StringReplace(r, t[0], t[1], rtl::rfReplaceAll);
    for (std::size_t p = r.find("&#x"); p != npos; p = r.find("&#x", p)) {
        std::size_t fim = r.find(';', p);
        if (fim == npos) break;
        std::string bytes;
        if (!TentarHexParaBytes(r.substr(p + 3, fim - p - 3), bytes)) {
            p = fim;
            continue;
        }
        r.replace(p, fim - p + 1, bytes);
        p += bytes.size();
    }
    return rtl::Trim(r);
}

bool TLeitor::CarregarArquivo(const std::string& CaminhoArquivo) {
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f) throw rtl::Exception("Cannot open file \"" + CaminhoArquivo + "\"");
    return CarregarArquivo(f);
}

bool TLeitor::CarregarArquivo(std::istream& Stream) {
    Arquivo.assign(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
    return true;
}

std::string TLeitor::rExtrai(int nivel, const std::string& TagInicio, std::string TagFim, int item) {
    if (TagFim.empty()) TagFim = TagInicio;
    if (nivel < 1 || nivel >= static_cast<int>(FNivel.size())) nivel = 1;
    FNivel[0] = Arquivo;
    std::string texto = FNivel[static_cast<std::size_t>(nivel - 1)];
    const std::string fecha = "</" + TagFim + ">";
    for (int i = 1; i < item; ++i) {
        std::size_t p = texto.find(fecha);
        texto = p == npos ? std::string() : texto.substr(p + fecha.size());
    }
    std::size_t p = texto.find(fecha);
    if (p != npos) {
        texto.erase(p + fecha.size());
    } else if ((p = texto.find("</" + TagFim + ":")) != npos) {
        std::size_t gt = texto.find('>', p);
        texto.erase(gt == npos ? texto.size() : gt + 1);
    }
    std::size_t inicio = texto.find("<" + TagInicio + ">");
    if (inicio == npos) inicio = texto.find("<" + TagInicio + " ");
    if (inicio == npos) inicio = texto.find("<" + TagInicio + ":");
    if (inicio == npos) {
        Grupo.clear();
        return {};
    }
    std::string r = rtl::TrimRight(texto.substr(inicio));
    FNivel[static_cast<std::size_t>(nivel)] = r;
    Grupo = r;
    return r;
}

rtl::Variant TLeitor::rCampo(TpcnTipoCampo Tipo, std::string TAG, const std::string& TAGparada) {
    TAG = rtl::UpperCase(rtl::Trim(TAG));
    const std::string grupo = rtl::UpperCase(Grupo);
    std::string conteudo;
    std::size_t abre = AberturaDe(grupo, TAG);
    if (abre != npos && !TAGparada.empty()) {
        std::size_t parada = AberturaDe(grupo, rtl::UpperCase(rtl::Trim(TAGparada)));
        if (parada != npos && parada < abre) abre = npos;
    }
    if (abre != npos) {
        std::size_t gt = grupo.find('>', abre);
        std::size_t fecha = grupo.find("</" + TAG + ">", abre);
        if (gt != npos && fecha != npos && fecha > gt && grupo[gt - 1] != '/')
            conteudo = rtl::Trim(std::string_view(Grupo).substr(gt + 1, fecha - gt - 1));
    }
    if (Tipo > tcDatHorCFe) throw rtl::Exception("Tag <" + TAG + "> com conteúdo inválido. " + conteudo);
    switch (Tipo) {
    case tcStr: return rtl::Variant(DecodificarEntidadesXML(conteudo));
    case tcEsp: return rtl::Variant(conteudo);
    default: break;
    }
    if (conteudo.empty()) return rtl::Variant(0);
    switch (Tipo) {
    case tcInt: return rtl::Variant(static_cast<long long>(rtl::StrToInt64Def(ExtrairDigitos(conteudo), 0)));
    case tcDat: return rtl::Variant(rtl::EncodeDate(Numero(conteudo, 1, 4), Numero(conteudo, 6, 2), Numero(conteudo, 9, 2)));
    case tcDatHor:
        return rtl::Variant(rtl::EncodeDateTime(Numero(conteudo, 1, 4), Numero(conteudo, 6, 2), Numero(conteudo, 9, 2),
                                                Numero(conteudo, 12, 2), Numero(conteudo, 15, 2), Numero(conteudo, 18, 2), 0));
    case tcHor: return rtl::Variant(rtl::EncodeTime(Numero(conteudo, 1, 2), Numero(conteudo, 4, 2), Numero(conteudo, 7, 2), 0));
    case tcDatCFe: return rtl::Variant(rtl::EncodeDate(Numero(conteudo, 1, 4), Numero(conteudo, 5, 2), Numero(conteudo, 7, 2)));
    case tcHorCFe: return rtl::Variant(rtl::EncodeTime(Numero(conteudo, 1, 2), Numero(conteudo, 3, 2), Numero(conteudo, 5, 2), 0));
    case tcDatVcto: return rtl::Variant(rtl::EncodeDate(Numero(conteudo, 7, 4), Numero(conteudo, 4, 2), Numero(conteudo, 1, 2)));
    case tcDatHorCFe:
        return rtl::Variant(rtl::EncodeDateTime(Numero(conteudo, 1, 4), Numero(conteudo, 5, 2), Numero(conteudo, 7, 2),
                                                Numero(conteudo, 9, 2), Numero(conteudo, 11, 2), Numero(conteudo, 13, 2), 0));
    default: return rtl::Variant(static_cast<double>(TextoParaRealOuPadrao(conteudo, 0)));
    }
}

std::string TLeitor::rCampoCNPJCPF(const std::string& TAGparada) {
    std::string r = rCampo(tcStr, "CNPJ", TAGparada).AsString();
    return r.empty() ? rCampo(tcStr, "CPF", TAGparada).AsString() : r;
}

rtl::Variant TLeitor::rAtributo(const std::string& Atributo, const std::string& Tag) {
    std::size_t desde = 0;
    if (!Tag.empty()) {
        desde = Grupo.find(Tag);
        if (desde == npos) return rtl::Variant(std::string());
    }
    std::size_t nome = Grupo.find(Atributo, desde);
    if (Atributo.empty() || nome == npos) return rtl::Variant(std::string());
    std::size_t p = nome + Atributo.size();
    std::size_t aspas = Grupo.find_first_of("\"'", p);
    if (aspas == npos) return rtl::Variant(std::string());
    std::size_t fecha = Grupo.find(Grupo[aspas], aspas + 1);
    if (fecha == npos) return rtl::Variant(std::string());
    return rtl::Variant(DecodificarEntidadesXML(Grupo.substr(aspas + 1, fecha - aspas - 1)));
}

int TLeitor::PosLast(const std::string& SubStr, const std::string& S) { return UltimaPosicao(SubStr, S); }

} // namespace fiscal
