#pragma once
// The sale print data in its three generations, one engine (uSMVendasImpressaoVenda.cpp):
//   - Rateio: the sale's payments apportioned over its BPe tickets, one pass after all tickets;
//   - TEF: the legacy settlement plans (else the whole sale payments) in a pass per ticket record, BPe
//     rows from Proc_ConsVendaBPe2 with the older issuer fields, a reduced boarding-fee step and no
//     promotional free-ticket reason (171 and 17 fields, ImpressaoVendaTEFCampos.h);
//   - TEFv2: the tickets of Rateio (176 fields) with the payments of TEF (17 fields).
#include "platform/rpc/Out.h"
#include "platform/rtl/Variant.h"

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <string>

class TSMVendas;

namespace vendas {

enum class GeracaoImpressao { Rateio, TEF, TEFv2 };

// The refusal of a sale not confirmed (false, pMsg), the confirmation that ALP_Id -1 asks for, the
// build in one transaction on the write connection ("Erro ao imprimir venda: " + message on failure).
bool ImprimirVendaGeracao(TSMVendas& vendas, GeracaoImpressao geracao, std::int32_t Venda_Id, std::int32_t ALP_Id,
                          std::int32_t Terminal_Id, rpc::Out<rtl::Variant>& pDados, rpc::Out<rtl::Variant>& pPagamento,
                          boost::json::array& Layout, rpc::Out<std::string>& pMsg);

} // namespace vendas
