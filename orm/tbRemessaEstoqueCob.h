/*
 * Holds the header of a collector remittance, the values looked up for it and its two child lists.
 * The agency and collector ids are what is saved; the codes and names next to them are for reading
 * and do not follow a changed id until the header is loaded again.
 */
#pragma once
#include "orm/tbRemessaEstoqueCob.Item.h"
#include "orm/tbRemessaEstoqueCob.Viagem.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A remittance of printed forms to a collector, with its items and the trips it covers (both lists
// created with the header, never null).
class TCLRemessaEstoqueCob : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLRemessaEstoqueCob)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id_Origem)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Origem_Nome)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id_Destino)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Destino_Nome)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_Cobrador)
    JSON_PROPERTY(std::string, Cobrador_Codigo)
    JSON_PROPERTY(std::string, Cobrador_NomeUsual)
    JSON_PROPERTY(rtl::TDateTime, DataRemessa)
    JSON_PROPERTY(rtl::TDateTime, HoraRemessa)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(rtl::TDateTime, DataRecebimento)
    JSON_PROPERTY(rtl::TDateTime, HoraRecebimento)
    JSON_PROPERTY(std::string, UsuarioRecebimento)
    JSON_PROPERTY(rtl::TDateTime, Estorno_Data)
    JSON_PROPERTY(rtl::TDateTime, Estorno_Hora)
    JSON_PROPERTY(std::string, Estorno_Obs)
    JSON_PROPERTY(std::string, Estorno_Usuario)
    JSON_PROPERTY(json::Owned<json::TObjectList<TCLRemessaEstoqueCobItem>>, Itens)
    JSON_PROPERTY(json::Owned<json::TObjectList<TCLRemessaEstoqueCobViagem>>, Viagens)

private:
    std::int32_t FId{};
    // Named after its column, unlike FOrigem_Id in TCLRemessaEstoque, so a plain JSON_PROPERTY is
    // enough here.
    std::int32_t FSeccionamento_Id_Origem{};
    std::string FOrigem_Codigo;
    std::string FOrigem_Nome;
    std::int32_t FSeccionamento_Id_Destino{};
    std::string FDestino_Codigo;
    std::string FDestino_Nome;
    // May point to a person without an employee record; the two collector texts below then have no
    // value in the query.
    std::int32_t FPessoa_Id_Cobrador{};
    std::string FCobrador_Codigo;
    std::string FCobrador_NomeUsual;
    rtl::TDateTime FDataRemessa{};
    rtl::TDateTime FHoraRemessa{};
    // The SELECT turns the stored value into 0 or 1; the save writes the integer as it stands.
    std::int32_t FConfirmada{};
    rtl::TDateTime FDataRecebimento{};
    rtl::TDateTime FHoraRecebimento{};
    // A name for display only, since the receiving user's id is not among the mapped columns.
    std::string FUsuarioRecebimento;
    // These reversal values are read-only here; recording a reversal means writing to
    // EstornoRemessaEstoqueCob, not saving this header.
    rtl::TDateTime FEstorno_Data{};
    rtl::TDateTime FEstorno_Hora{};
    std::string FEstorno_Obs;
    std::string FEstorno_Usuario;
    // Neither list belongs to the header's statements, so a saved header does not imply saved
    // items or trips.
    json::Owned<json::TObjectList<TCLRemessaEstoqueCobItem>> FItens;
    json::Owned<json::TObjectList<TCLRemessaEstoqueCobViagem>> FViagens;

    // A field left out of this list would still have its property but would be missing from the
    // transfer, so extend it with each new field.
    JSON_TRANSFER_CLASS(TCLRemessaEstoqueCob, "tbRemessaEstoqueCob", (TZuEntidadeGenerica), (), (),
        (FId, FSeccionamento_Id_Origem, FOrigem_Codigo, FOrigem_Nome, FSeccionamento_Id_Destino, FDestino_Codigo,
        FDestino_Nome, FPessoa_Id_Cobrador, FCobrador_Codigo, FCobrador_NomeUsual, FDataRemessa, FHoraRemessa,
        FConfirmada, FDataRecebimento, FHoraRecebimento, FUsuarioRecebimento, FEstorno_Data, FEstorno_Hora,
        FEstorno_Obs, FEstorno_Usuario, FItens, FViagens))
};
