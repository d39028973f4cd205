// TSMVendas: the sale print data by the legacy card-settlement model, in two generations beside the
// apportioning one; the engine is the sale print's (uSMVendasImpressaoVenda.cpp, ImpressaoVendaGeracao.h).
#include "modules/vendas/ImpressaoVendaGeracao.h"
#include "modules/vendas/uSMVendas.h"

#include <boost/json.hpp>

bool TSMVendas::ImprimirVendaPassagemTEF(std::int32_t Venda_Id, std::int32_t ALP_Id, std::int32_t Terminal_Id,
                                         rpc::Out<rtl::Variant>& pDados, rpc::Out<rtl::Variant>& pPagamento,
                                         boost::json::array& Layout, rpc::Out<std::string>& pMsg)
{
    return vendas::ImprimirVendaGeracao(*this, vendas::GeracaoImpressao::TEF, Venda_Id, ALP_Id, Terminal_Id, pDados,
                                        pPagamento, Layout, pMsg);
}

bool TSMVendas::ImprimirVendaPassagemTEF_v2(std::int32_t Venda_Id, std::int32_t ALP_Id, std::int32_t Terminal_Id,
                                            rpc::Out<rtl::Variant>& pDados, rpc::Out<rtl::Variant>& pPagamento,
                                            boost::json::array& Layout, rpc::Out<std::string>& pMsg)
{
    return vendas::ImprimirVendaGeracao(*this, vendas::GeracaoImpressao::TEFv2, Venda_Id, ALP_Id, Terminal_Id, pDados,
                                        pPagamento, Layout, pMsg);
}
