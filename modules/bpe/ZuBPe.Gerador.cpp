/*
 * Adapts the fiscal framework's writer to the BPe client's own enumerations. Each call translates
 * its enum value and hands the rest to the base class, which does the writing.
 */
#include "modules/bpe/ZuBPe.Gerador.h"

// Maps by name, not by casting, so the two enumerations may order their values differently.
fiscal::TpcnTipoCampo TipoCampoFiscal(TBPeTipoCampo tipo)
{
    switch (tipo) {
    case TBPeTipoCampo::tcStr: return fiscal::tcStr;
    case TBPeTipoCampo::tcInt: return fiscal::tcInt;
    case TBPeTipoCampo::tcDat: return fiscal::tcDat;
    case TBPeTipoCampo::tcDatHor: return fiscal::tcDatHor;
    case TBPeTipoCampo::tcEsp: return fiscal::tcEsp;
    case TBPeTipoCampo::tcDe2: return fiscal::tcDe2;
    case TBPeTipoCampo::tcDe3: return fiscal::tcDe3;
    case TBPeTipoCampo::tcDe4: return fiscal::tcDe4;
    case TBPeTipoCampo::tcDe6: return fiscal::tcDe6;
    case TBPeTipoCampo::tcDe10: return fiscal::tcDe10;
    case TBPeTipoCampo::tcHor: return fiscal::tcHor;
    case TBPeTipoCampo::tcDatCFe: return fiscal::tcDatCFe;
    case TBPeTipoCampo::tcHorCFe: return fiscal::tcHorCFe;
    case TBPeTipoCampo::tcDatVcto: return fiscal::tcDatVcto;
    case TBPeTipoCampo::tcDatHorCFe: return fiscal::tcDatHorCFe;
    case TBPeTipoCampo::tcBoolStr: return fiscal::tcBoolStr;
    case TBPeTipoCampo::tcStrOrig: return fiscal::tcStrOrig;
    }
    // Reached only by a value outside the enumeration, which is then treated as text.
    return fiscal::tcStr;
}

// wCampoN and wCampoO both end up here, differing only in ocorrencias, 0 or 1.
void TZuBPeGerador::wCampo(TBPeTipoCampo Tipo, const std::string& ID, const std::string& TAG, int min, int max,
                           int ocorrencias, const rtl::Variant& valor, const std::string& Descricao,
                           bool ParseTextoXML, const std::string& Atributo)
{
    fiscal::TGerador::wCampo(TipoCampoFiscal(Tipo), ID, TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML,
                             Atributo);
    // Must follow the base call, and empties the whole list, not just this field's entries.
    ListaDeAlertas.Clear(); // the BPe file keeps no alert
}

bool TZuBPeGerador::SalvarArquivo(const std::string& CaminhoArquivo, TBPeFormatoGravacao FormatoGravacao)
{
    // Anything other than fgXML is passed on as fgTXT.
    return fiscal::TGerador::SalvarArquivo(CaminhoArquivo, FormatoGravacao == TBPeFormatoGravacao::fgXML ? fiscal::fgXML : fiscal::fgTXT);
}
