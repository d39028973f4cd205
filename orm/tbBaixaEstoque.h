#pragma once
#include "orm/tbBaixaEstoque.Item.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A write-off of printed forms at an agency, with its items (created with the header, never null).
class TCLBaixaEstoque : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLBaixaEstoque)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id)
    JSON_PROPERTY(std::string, Seccionamento_Codigo)
    JSON_PROPERTY(std::string, Seccionamento_Nome)
    JSON_PROPERTY(rtl::TDateTime, DataBaixa)
    JSON_PROPERTY(rtl::TDateTime, HoraBaixa)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(std::string, Obs)
    JSON_PROPERTY(rtl::TDateTime, Estorno_Data)
    JSON_PROPERTY(rtl::TDateTime, Estorno_Hora)
    JSON_PROPERTY(std::string, Estorno_Obs)
    JSON_PROPERTY(std::string, Estorno_Usuario)
    JSON_PROPERTY(std::string, Motivo)
    JSON_PROPERTY(json::Owned<json::TObjectList<TCLBaixaEstoqueItem>>, Itens)

private:
    std::int32_t FId{};
    std::int32_t FSeccionamento_Id{};
    std::string FSeccionamento_Codigo;
    std::string FSeccionamento_Nome;
    rtl::TDateTime FDataBaixa{};
    rtl::TDateTime FHoraBaixa{};
    std::int32_t FConfirmada{};
    std::string FObs;
    rtl::TDateTime FEstorno_Data{};
    rtl::TDateTime FEstorno_Hora{};
    std::string FEstorno_Obs;
    std::string FEstorno_Usuario;
    std::string FMotivo;
    json::Owned<json::TObjectList<TCLBaixaEstoqueItem>> FItens;

    JSON_TRANSFER_CLASS(TCLBaixaEstoque, "tbBaixaEstoque", (TZuEntidadeGenerica), (), (),
        (FId, FSeccionamento_Id, FSeccionamento_Codigo, FSeccionamento_Nome, FDataBaixa, FHoraBaixa, FConfirmada,
        FObs, FEstorno_Data, FEstorno_Hora, FEstorno_Obs, FEstorno_Usuario, FMotivo, FItens))
};

// The data of a write-off reversal, the argument of the write-off module's reversal method: a plain
// class (no entity, not registered) whose JSON names are its field names as they stand.
class TCLEstornoBaixaEstoque {
public:
    std::int32_t Id{};
    std::int32_t BaixaEstoque_Id{};
    std::int32_t Usuario_Id{};
    rtl::TDateTime DataHoraEstorno{};
    std::string Obs;

    JSON_TRANSFER_CLASS(TCLEstornoBaixaEstoque, "tbBaixaEstoque", (),
                        (Id, BaixaEstoque_Id, Usuario_Id, DataHoraEstorno, Obs), (), ())
};
