#include "modules/bpe/ZuBPe.Leitor.h"

#include "modules/bpe/ZuBPe.Gerador.h"

rtl::Variant TZuBPeLeitor::rCampo(TBPeTipoCampo Tipo, const std::string& TAG, const std::string& TAGparada)
{
    return fiscal::TLeitor::rCampo(TipoCampoFiscal(Tipo), TAG, TAGparada);
}
