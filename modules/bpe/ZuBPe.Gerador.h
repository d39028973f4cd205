#pragma once
// TZuBPeGerador: the XML text writer of the local BPe file, on the fiscal framework's writer
// (fiscal/pcnGerador.h): the same field kinds and value treatment (accents folded, characters outside
// printable ASCII blanked, the five XML characters escaped, blank runs collapsed, line breaks as ";");
// a mandatory empty field is one self-closing element, an optional empty one is left out. Sizes are
// not refused and, for the BPe file, no alert is kept. The TXT form is never filled (no layout).
#include "fiscal/pcnGerador.h"
#include "modules/bpe/ZuBPe.Conversao.h"

#include <string>

class TZuBPeGerador : public fiscal::TGerador {
public:
    using fiscal::TGerador::wCampo;
    void wCampo(TBPeTipoCampo Tipo, const std::string& ID, const std::string& TAG, int min, int max, int ocorrencias,
                const rtl::Variant& valor, const std::string& Descricao = "", bool ParseTextoXML = true,
                const std::string& Atributo = "");
    void wCampoN(TBPeTipoCampo Tipo, const std::string& TAG, const rtl::Variant& Valor) { wCampo(Tipo, "", TAG, 0, 0, 0, Valor); }
    void wCampoO(TBPeTipoCampo Tipo, const std::string& TAG, const rtl::Variant& Valor) { wCampo(Tipo, "", TAG, 0, 0, 1, Valor); }
    bool SalvarArquivo(const std::string& CaminhoArquivo, TBPeFormatoGravacao FormatoGravacao = TBPeFormatoGravacao::fgXML);
};

// The fiscal framework's field kind of a BPe field kind.
fiscal::TpcnTipoCampo TipoCampoFiscal(TBPeTipoCampo tipo);
