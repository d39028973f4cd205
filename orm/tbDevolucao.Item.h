/*
 * Holds one ticket of a refund, combining stored amounts, the nested ticket with its fare parts,
 * and working values that exist only in memory and JSON. The item refers to its refund by
 * DevolucaoPassagem_Id and to the ticket by MSGPA50_Id.
 */
#pragma once
#include "orm/tbDevolucao.Passagem.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// One refunded ticket of a refund, with the fare view of the ticket (created with the item, never
// null). The properties without a column are filled and read by the refund module only.
class TCLDevolucaoPassagemItem : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLDevolucaoPassagemItem)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, DevolucaoPassagem_Id)
    JSON_PROPERTY(std::int32_t, MSGPA50_Id)
    JSON_PROPERTY(double, Comissao)
    JSON_PROPERTY(double, DiferencaTrecho)
    JSON_PROPERTY(std::int32_t, Credito)
    JSON_PROPERTY(json::Owned<TCLDevolucaoPassagem>, Passagem)
    JSON_PROPERTY(rtl::Currency, Total)
    JSON_PROPERTY(rtl::Currency, Multa)
    JSON_PROPERTY(std::string, CodigoRecebimento)
    JSON_PROPERTY(bool, IdosoParcial)
    JSON_PROPERTY(std::int32_t, eForaDoPrazo)
    JSON_PROPERTY(bool, eSemEventoNaoEmbarque)
    JSON_PROPERTY(bool, eComEventoNaoEmbarque)
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, ALP_Id)
    JSON_PROPERTY(rtl::Currency, ValorDinheiro)
    JSON_PROPERTY(rtl::Currency, ValorCredito)

private:
    std::int32_t FId{};
    std::string FDevolucaoPassagem_Id;
    std::int32_t FMSGPA50_Id{};
    // Commission and fare difference are held as double, while the other amounts of the item use
    // rtl::Currency.
    double FComissao{};
    double FDiferencaTrecho{};
    std::int32_t FCredito{};
    // Owned by the item, so it lives and dies with it.
    json::Owned<TCLDevolucaoPassagem> FPassagem;
    // From here to FIdosoParcial the members have no column and are not restored by loading the
    // row.
    rtl::Currency FTotal{};
    rtl::Currency FMulta{};
    std::string FCodigoRecebimento;
    bool FIdosoParcial{};
    // Stored as an integer flag, unlike the two bool members after it, which have no column.
    std::int32_t FeForaDoPrazo{};
    bool FeSemEventoNaoEmbarque{};
    bool FeComEventoNaoEmbarque{};
    std::int32_t FVenda_Id{};
    std::int32_t FALP_Id{};
    // Stored split of the amount into cash and credit card.
    rtl::Currency FValorDinheiro{};
    rtl::Currency FValorCredito{};

    // Includes the members without a column, so they travel in JSON too.
    JSON_TRANSFER_CLASS(TCLDevolucaoPassagemItem, "tbDevolucao.Item", (TZuEntidadeGenerica), (), (),
        (FId, FDevolucaoPassagem_Id, FMSGPA50_Id, FComissao, FDiferencaTrecho, FCredito, FPassagem, FTotal,
        FMulta, FCodigoRecebimento, FIdosoParcial, FeForaDoPrazo, FeSemEventoNaoEmbarque, FeComEventoNaoEmbarque,
        FVenda_Id, FALP_Id, FValorDinheiro, FValorCredito))
};
