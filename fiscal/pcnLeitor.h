#pragma once
// TLeitor reads XML replies by plain tag search: rExtrai cuts one element out as the current group
// (case-sensitive), rCampo and rAtributo read typed values from the group (tag names in any case).
#include "fiscal/pcnConversao.h"

#include "platform/rtl/Variant.h"

#include <array>
#include <istream>
#include <string>

namespace fiscal {

// The five XML entities (&amp; first, so "&amp;lt;" ends as "<") and the hexadecimal character
// references (two digits a byte) become characters; trimmed.
std::string DecodificarEntidadesXML(const std::string& texto);

class TLeitor {
public:
    std::string Arquivo;
    std::string Grupo;

    bool CarregarArquivo(const std::string& CaminhoArquivo);
    bool CarregarArquivo(std::istream& Stream);

    // The item-th element TagInicio ... </TagFim> of level nivel - 1 (level 0 is Arquivo), kept as
    // level nivel and as Grupo; "" (and an empty Grupo) when there is none.
    std::string rExtrai(int nivel, const std::string& TagInicio, std::string TagFim = "", int item = 1);
    // Value of the first element TAG of Grupo (any case), by type; with TAGparada, only an element
    // that starts before TAGparada's. Raises for tcBoolStr and tcStrOrig and for impossible dates.
    rtl::Variant rCampo(TpcnTipoCampo Tipo, std::string TAG, const std::string& TAGparada = "");
    std::string rCampoCNPJCPF(const std::string& TAGparada = "");
    rtl::Variant rAtributo(const std::string& Atributo, const std::string& Tag = "");
    static int PosLast(const std::string& SubStr, const std::string& S);

private:
    std::array<std::string, 10> FNivel;
};

} // namespace fiscal
