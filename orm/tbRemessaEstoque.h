/*
 * Holds the header of a remittance between agencies together with values that are only looked up
 * through joins. The ids, dates and lot are saved with the header, whereas the codes, names and
 * reversal fields come from other tables and changing them here does not alter those tables.
 */
#pragma once
#include "orm/tbRemessaEstoque.Item.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A remittance of printed forms from one agency to another, with its items (created with the header,
// never null; the remittance module loads and saves them).
class TCLRemessaEstoque : public TZuEntidadeGenerica {
    // DescricaoDaClasse, defined in the .cpp, is a member of the class, which is why it may take
    // pointers to the private fields.
    ORM_ENTIDADE(TCLRemessaEstoque)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Lote)
    JSON_PROPERTY(rtl::TDateTime, DataRemessa)
    JSON_PROPERTY(rtl::TDateTime, HoraRemessa)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(rtl::TDateTime, DataRecebimento)
    JSON_PROPERTY(rtl::TDateTime, HoraRecebimento)
    JSON_PROPERTY(std::string, UsuarioRecebimento)
    JSON_PROPERTY_FIELD(std::int32_t, Seccionamento_Id_Origem, FOrigem_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Origem_Nome)
    JSON_PROPERTY_FIELD(std::int32_t, Seccionamento_Id_Destino, FDestino_Id)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Destino_Nome)
    JSON_PROPERTY(rtl::TDateTime, Estorno_Data)
    JSON_PROPERTY(rtl::TDateTime, Estorno_Hora)
    JSON_PROPERTY(std::string, Estorno_Obs)
    JSON_PROPERTY(std::string, Estorno_Usuario)
    JSON_PROPERTY(json::Owned<json::TObjectList<TCLRemessaEstoqueItem>>, Itens)

private:
    std::int32_t FId{};
    std::string FLote;
    rtl::TDateTime FDataRemessa{};
    rtl::TDateTime FHoraRemessa{};
    // Read as 0 or 1, a null in the table giving 0, but saved with whatever integer it holds.
    std::int32_t FConfirmada{};
    rtl::TDateTime FDataRecebimento{};
    rtl::TDateTime FHoraRecebimento{};
    // The user's name, found through Usuario_Id_Recebimento; that id is not a mapped column, so
    // saving this entity does not write it.
    std::string FUsuarioRecebimento;
    std::int32_t FOrigem_Id{};
    std::string FOrigem_Codigo;
    std::string FOrigem_Nome;
    std::int32_t FDestino_Id{};
    std::string FDestino_Codigo;
    std::string FDestino_Nome;
    // The four reversal fields come from a left join and have no value in the query while the
    // remittance has no reversal row.
    rtl::TDateTime FEstorno_Data{};
    rtl::TDateTime FEstorno_Hora{};
    std::string FEstorno_Obs;
    std::string FEstorno_Usuario;
    // Absent from the header's SQL: saving or loading the header alone leaves the items as they
    // are.
    json::Owned<json::TObjectList<TCLRemessaEstoqueItem>> FItens;

    JSON_TRANSFER_CLASS(TCLRemessaEstoque, "tbRemessaEstoque", (TZuEntidadeGenerica), (), (),
        (FId, FLote, FDataRemessa, FHoraRemessa, FConfirmada, FDataRecebimento, FHoraRecebimento,
        FUsuarioRecebimento, FOrigem_Id, FOrigem_Codigo, FOrigem_Nome, FDestino_Id, FDestino_Codigo,
        FDestino_Nome, FEstorno_Data, FEstorno_Hora, FEstorno_Obs, FEstorno_Usuario, FItens))
};
