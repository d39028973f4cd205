#pragma once
// The building blocks of the fiscal register and fiscal menu statements of TSMPAFECF, as string-literal
// macros so that each statement stays one constant text; and the month argument of the monthly ones.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <string>

// The base: coupon sale items with their sale, ticket and selling agency; a sale counts when it is
// confirmed and has no cancellation.
#define KORVANE_PAFECF_S                                                                                         \
    " FROM VendaItemECF JOIN Venda ON Venda.Id = VendaItemECF.Venda_Id"                                           \
    " JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = VendaItemECF.MSGPA50_Id"                                       \
    " JOIN Seccionamento Agencia ON Agencia.Id = Venda.Seccionamento_Id"
#define KORVANE_PAFECF_VENDA_VALIDA                                                                              \
    " Venda.Confirmada = 1"                                                                                      \
    " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id)"
#define KORVANE_PAFECF_IMPRESSO_NO_PERIODO " AND VendaItemECF.DataImpressao BETWEEN :DataInicial AND :DataFinal"
#define KORVANE_PAFECF_S_WHERE " WHERE" KORVANE_PAFECF_VENDA_VALIDA KORVANE_PAFECF_IMPRESSO_NO_PERIODO

// The selling agency's code.
#define KORVANE_PAFECF_A " AND Agencia.Codigo = :Agencia"

// The sale has a settlement row (whatever their number: the sale counts once).
#define KORVANE_PAFECF_P " AND EXISTS (SELECT 1 FROM VendaPlanoAcerto WHERE VendaPlanoAcerto.Venda_Id = Venda.Id)"
// The settlement rows joined, for the reports by payment form: a sale counts once per settlement row.
#define KORVANE_PAFECF_P_JOIN                                                                                    \
    " JOIN VendaPlanoAcerto ON VendaPlanoAcerto.Venda_Id = Venda.Id"                                              \
    " LEFT JOIN PlanoAcerto ON PlanoAcerto.Id = VendaPlanoAcerto.PlanoAcerto_Id"                                  \
    " LEFT JOIN Planopagto PlanoPagto ON PlanoPagto.Id = PlanoAcerto.Planopagto_Id"

// The boarding stop's town and state; the alighting stop's.
#define KORVANE_PAFECF_O                                                                                         \
    " JOIN Seccionamento Origem ON Origem.Codigo = Passagem.CodEmb"                                               \
    " JOIN Localidade LocOrigem ON LocOrigem.Id = Origem.Localidade_Id"                                           \
    " JOIN UF UFOrigem ON UFOrigem.Id = LocOrigem.UF_Id"
#define KORVANE_PAFECF_DESTINO                                                                                   \
    " JOIN Seccionamento Destino ON Destino.Codigo = Passagem.Desemb"                                             \
    " JOIN Localidade LocalidadeDestino ON LocalidadeDestino.Id = Destino.Localidade_Id"                          \
    " JOIN UF UFDestino ON UFDestino.Id = LocalidadeDestino.UF_Id"

// A ticket's value without and with the ferry; a missing part counts 0.
#define KORVANE_PAFECF_V                                                                                         \
    "IFNULL(Passagem.Tarifa, 0) + IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0)"                      \
    " + IFNULL(Passagem.Pedagio, 0)"
#define KORVANE_PAFECF_V5 KORVANE_PAFECF_V " + IFNULL(Passagem.Balsa, 0)"
// Sums of money as exact four-decimal amounts.
#define KORVANE_PAFECF_SOMA(x) "CAST(SUM(" x ") AS DECIMAL(18,4))"
#define KORVANE_PAFECF_SOMA_V KORVANE_PAFECF_SOMA(KORVANE_PAFECF_V)

// The optional printer serial of the sale item (:ECF NULL drops it).
#define KORVANE_PAFECF_SERIAL_ITEM " AND (:ECF IS NULL OR VendaItemECF.NumeroECF = :ECF)"

namespace pafecf {

// The first and last day of a month, built from the "01/<month>/<year>" text of the process's date
// format; a month and year that form no date raise the conversion error.
struct TMes {
    rtl::TDateTime inicial;
    rtl::TDateTime final;
};
inline TMes Mes(std::int32_t mes, std::int32_t ano)
{
    const std::string sufixo = "/" + std::to_string(mes) + "/" + std::to_string(ano);
    const rtl::TDateTime inicial = rtl::StrToDate("01" + sufixo);
    return {inicial, rtl::StrToDate(std::to_string(rtl::DaysInAMonth(ano, mes)) + sufixo)};
}

} // namespace pafecf
