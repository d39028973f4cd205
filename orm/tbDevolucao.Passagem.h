/*
 * Carries a ticket's identification, fare parts, itinerary and agency code as plain values, each
 * kept in a private field behind a property. The same fields are named again in
 * JSON_TRANSFER_CLASS at the end, so a new value needs a property for callers, a field to hold it
 * and an entry in that list to travel as JSON.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// The fare view of a refunded ticket, read from the legacy ticket record and never written: every
// column but the key is read only.
class TCLDevolucaoPassagem : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLDevolucaoPassagem)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, TipoBilh)
    JSON_PROPERTY(std::string, Passagem_Codigo)
    JSON_PROPERTY(std::string, Passagem_Modelo)
    JSON_PROPERTY(std::string, Passagem_Serie)
    JSON_PROPERTY(std::string, Passagem_Bilhete)
    JSON_PROPERTY(rtl::Currency, Tarifa)
    JSON_PROPERTY(rtl::Currency, Seguro)
    JSON_PROPERTY(rtl::Currency, TaxaEmb)
    JSON_PROPERTY(rtl::Currency, Pedagio)
    JSON_PROPERTY(rtl::Currency, Balsa)
    JSON_PROPERTY(rtl::Currency, IntermediacaoValor)
    JSON_PROPERTY(rtl::Currency, TaxaServicoValor)
    JSON_PROPERTY(rtl::Currency, TotalDesconto)
    JSON_PROPERTY(std::string, Itinerario)
    JSON_PROPERTY(std::string, Agencia_Codigo)

private:
    // JSON_PROPERTY is given the name without its F, so the field name has to match: Tarifa goes
    // with FTarifa. The braces start numbers at zero, while strings start empty on their own.
    std::int32_t FId{};
    std::string FTipoBilh;
    std::string FPassagem_Codigo;
    std::string FPassagem_Modelo;
    std::string FPassagem_Serie;
    std::string FPassagem_Bilhete;
    rtl::Currency FTarifa{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmb{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    rtl::Currency FIntermediacaoValor{};
    rtl::Currency FTaxaServicoValor{};
    rtl::Currency FTotalDesconto{};
    std::string FItinerario;
    std::string FAgencia_Codigo;

    JSON_TRANSFER_CLASS(TCLDevolucaoPassagem, "tbDevolucao.Passagem", (TZuEntidadeGenerica), (), (),
        (FId, FTipoBilh, FPassagem_Codigo, FPassagem_Modelo, FPassagem_Serie, FPassagem_Bilhete, FTarifa, FSeguro,
        FTaxaEmb, FPedagio, FBalsa, FIntermediacaoValor, FTaxaServicoValor, FTotalDesconto, FItinerario,
        FAgencia_Codigo))
};
