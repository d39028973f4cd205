/*
 * Cuts tags, contents and declarations out of XML text by position, without building a tree. Both
 * tag readers end in Extrair, which may call itself once with a namespace prefix added. The
 * declaration routines work apart from it, and a text without a declaration comes back whole.
 */
#include "fiscal/ZuBlocoXUtil.XMLHTML.h"

#include "platform/rtl/StrUtils.h"

namespace fiscal {

namespace {
constexpr auto npos = std::string_view::npos;

std::string Extrair(std::string_view xml, std::string_view tag, bool incluirTags, bool tentarPrefixo,
                    bool ignorarCaixa) {
    // ASCII upper-casing keeps the byte count, so positions found in busca are cut from xml with
    // its original case.
    const std::string busca = ignorarCaixa ? rtl::UpperCase(xml) : std::string(xml);
    const std::string nome = ignorarCaixa ? rtl::UpperCase(tag) : std::string(tag);
    const std::string abre = "<" + nome;

    std::size_t inicio = busca.find(abre);
    while (inicio != npos) {
        std::size_t seguinte = inicio + abre.size();
        // Skips longer names: searching "<a" passes over "<ab>" and also over "<a/>".
        if (seguinte < busca.size() && (busca[seguinte] == ' ' || busca[seguinte] == '>')) break;
        inicio = busca.find(abre, inicio + 1);
    }
    if (inicio != npos) {
        if (incluirTags) {
            std::size_t fecha = busca.find("/" + nome);
            std::size_t ultimo = fecha == npos ? npos : fecha + nome.size() + 1;
            if (fecha != npos && ultimo < xml.size() && ultimo >= inicio)
                return std::string(xml.substr(inicio, ultimo - inicio + 1));
        } else {
            std::size_t gt = busca.find('>', inicio);
            std::size_t fecha = busca.find("/" + nome + ">");
            // The slash sits one past the "<" of the closing tag, hence the 2. In "<a>xy</a>" gt
            // is 2 and fecha 6, so 2 characters are taken from position 3.
            if (gt != npos && fecha != npos)
                return fecha >= gt + 2 ? std::string(xml.substr(gt + 1, fecha - gt - 2)) : std::string();
        }
    }
    if (!tentarPrefixo) return {};
    std::size_t doisPontos = xml.find(":" + std::string(tag));
    if (doisPontos == npos || doisPontos == 0) return {};
    std::size_t lt = xml.rfind('<', doisPontos);
    if (lt == npos) return {};
    std::string prefixo(xml.substr(lt + 1, doisPontos - lt - 1));
    // In "<ns:a>" the prefix is "ns". Passing false for the retry ends the recursion here.
    return Extrair(xml, prefixo + ":" + std::string(tag), incluirTags, false, ignorarCaixa);
}
} // namespace

std::string ExtrairTag(std::string_view xml, std::string_view tag, bool incluirTags, bool tentarPrefixo,
                       bool ignorarCaixa) {
    return Extrair(xml, tag, incluirTags, tentarPrefixo, ignorarCaixa);
}

std::string ConteudoDaTag(std::string_view xml, std::string_view tag, bool ignorarCaixa) {
    return ExtrairTag(xml, tag, false, true, ignorarCaixa);
}

std::string LerDeclaracaoXML(std::string_view xml) {
    std::size_t a = xml.find("<?");
    if (a == npos) return {};
    std::size_t b = xml.find("?>", a + 2);
    if (b == npos) return {};
    return std::string(xml.substr(a, b + 2 - a));
}

std::string SemDeclaracaoXML(std::string_view xml, bool todas) {
    std::string declaracao = LerDeclaracaoXML(xml);
    if (declaracao.empty()) return std::string(xml);
    // Even with todas, just the copies identical to the first declaration go.
    return rtl::StringReplace(xml, declaracao, "", todas ? rtl::rfReplaceAll : rtl::rfNone);
}

bool DeclaracaoEhUTF8(std::string_view xml) {
    std::string inicio = rtl::AnsiLowerCase(rtl::LeftStr(xml, 50));
    std::size_t p = inicio.find("encoding");
    return p != npos && inicio.find("utf-8", p + 8) != npos;
}

} // namespace fiscal
