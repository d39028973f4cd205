#pragma once
// Discount classes of the framework library: the discount rule found for a fare and the printed-form
// identity of a discount.
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <string>


// A discount rule found for a fare.
class TZuDescontoRegra {
public:
    // Empties the rule: no id, texts and amounts, TipoTarifa "Cheia".
    void Limpar();

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(rtl::Currency, Percentagem)
    JSON_PROPERTY(std::string, TipoTarifa)
    JSON_PROPERTY(std::string, MsgPassagem)
    JSON_PROPERTY(std::string, MsgVigencia)
    JSON_PROPERTY(rtl::Currency, ValorLiquido)
    JSON_PROPERTY(rtl::Currency, ValorCheio)
    JSON_PROPERTY(rtl::Currency, ValorTarifa)

private:
    std::int32_t FId{};
    std::string FDescricao;
    rtl::Currency FPercentagem{};
    std::string FTipoTarifa;
    std::string FMsgPassagem;
    std::string FMsgVigencia;
    rtl::Currency FValorLiquido{};
    rtl::Currency FValorCheio{};
    rtl::Currency FValorTarifa{};

    JSON_TRANSFER_CLASS(TZuDescontoRegra, "ZuDesconto", (),
        (),
        (),
        (FId, FDescricao, FPercentagem, FTipoTarifa, FMsgPassagem, FMsgVigencia, FValorLiquido, FValorCheio,
         FValorTarifa))
};

// Printed-form identity of a discount.
class TZuDescontoBilhete {
public:
    JSON_PROPERTY(std::string, Empresa)
    JSON_PROPERTY(std::string, Modelo)
    JSON_PROPERTY(std::string, Serie)
    JSON_PROPERTY(std::int32_t, Numero)

private:
    std::string FEmpresa;
    std::string FModelo;
    std::string FSerie;
    std::int32_t FNumero{};

    JSON_TRANSFER_CLASS(TZuDescontoBilhete, "ZuDesconto", (),
        (),
        (),
        (FEmpresa, FModelo, FSerie, FNumero))
};
