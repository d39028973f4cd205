#include "common/ZuDesconto.h"

#include "platform/json/MarshalImpl.h"

void TZuDescontoRegra::Limpar()
{
    FId = 0;
    FDescricao.clear();
    FPercentagem = rtl::Currency();
    FTipoTarifa = "Cheia";
    FMsgPassagem.clear();
    FMsgVigencia.clear();
    FValorLiquido = rtl::Currency();
    FValorCheio = rtl::Currency();
    FValorTarifa = rtl::Currency();
}

JSON_INSTANTIATE(TZuDescontoRegra)
JSON_INSTANTIATE(TZuDescontoBilhete)
