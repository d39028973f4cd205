#pragma once
// Boarding: the agency boarding list, baggage tags and boarding-fee tickets.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"

// Filter of the agency boarding list.
class TConsultaEmbarqueAgencia {
public:
    std::string Embarque_Codigo;
    std::string Linha_Codigo;
    std::string Horario_Sentido;
    rtl::TDateTime Viagem_DataSaida{};
    std::string Viagem_HoraSaida;
    rtl::TDateTime Viagem_DataViagem{};
    bool SomenteNaoEmbarcadaApp{};
    std::int32_t Usuario_Id{};

    JSON_TRANSFER_CLASS(TConsultaEmbarqueAgencia, "uTipo", (),
        (Embarque_Codigo, Linha_Codigo, Horario_Sentido, Viagem_DataSaida, Viagem_HoraSaida, Viagem_DataViagem,
         SomenteNaoEmbarcadaApp, Usuario_Id),
        (),
        ())
};

// Baggage tag of a boarding item.
class TConsultaEmbarqueItemBagagem {
public:
    std::int32_t Id{};
    std::int32_t Embarque_Id{};
    std::int32_t EmbarqueItem_Id{};
    std::int32_t EmbarqueItemBagagem_Id{};
    std::int32_t Passagem_Id{};
    std::string Empresa;
    std::string Serie;
    std::string Modelo;
    std::int32_t Numero{};
    std::int32_t EmbarqueUsuario_Id{};
    rtl::TDateTime EmbarqueDataHora{};
    std::int32_t DesembarqueUsuario_Id{};
    rtl::TDateTime DesembarqueDataHora{};
    bool OffLine{};
    std::string Linha_Codigo;
    std::string Linha_Sentido;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string DadosAntigo_Empresa;
    std::string DadosAntigo_Modelo;
    std::string DadosAntigo_Serie;
    std::int32_t DadosAntigo_Numero{};

    JSON_TRANSFER_CLASS(TConsultaEmbarqueItemBagagem, "uTipo", (),
        (Id, Embarque_Id, EmbarqueItem_Id, EmbarqueItemBagagem_Id, Passagem_Id, Empresa, Serie, Modelo, Numero,
         EmbarqueUsuario_Id, EmbarqueDataHora, DesembarqueUsuario_Id, DesembarqueDataHora, OffLine,
         Linha_Codigo, Linha_Sentido, DataSaida, HoraSaida, DadosAntigo_Empresa, DadosAntigo_Modelo,
         DadosAntigo_Serie, DadosAntigo_Numero),
        (),
        ())
};

// Answer of an electronic boarding-fee ticket.
class TRespostaEmbarqueVirtual {
public:
    std::string Erro;
    std::string Bilhete;
    std::int32_t Codigo{};
    std::string Mensagem;
    std::string TarifaDescricao;
    bool Ok{};

    JSON_TRANSFER_CLASS(TRespostaEmbarqueVirtual, "uTipo", (),
        (Erro, Bilhete, Codigo, Mensagem, TarifaDescricao, Ok),
        (),
        ())
};
