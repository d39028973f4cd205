#pragma once
// Vehicles in transit at a stop.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"

// Filter of the vehicles-in-transit query.
class TConsultaCarroTransito {
public:
    std::int32_t Ordem{};
    std::int32_t TipoPeriodo{};
    std::string Seccionamento_Codigo;
    std::string DataInicial;
    std::string DataFinal;
    std::string Linha_Codigo;
    std::string Horario_Sentido;
    std::string Viagem_DataSaida;
    std::string Viagem_HoraSaida;
    std::string Viagem_MapaViagem;
    std::string Viagem_MapaEletronico;
    std::string Viagem_Tipo;
    std::string Viagem_Intermediaria;
    std::string Veiculo_Codigo;
    std::string Cobrador_Codigo;
    std::string Motorista_Codigo;
    bool ReceitaTotal{};

    JSON_TRANSFER_CLASS(TConsultaCarroTransito, "uTipo", (),
        (Ordem, TipoPeriodo, Seccionamento_Codigo, DataInicial, DataFinal, Linha_Codigo, Horario_Sentido,
         Viagem_DataSaida, Viagem_HoraSaida, Viagem_MapaViagem, Viagem_MapaEletronico, Viagem_Tipo,
         Viagem_Intermediaria, Veiculo_Codigo, Cobrador_Codigo, Motorista_Codigo, ReceitaTotal),
        (),
        ())
};

// Record of a vehicle in transit at one stop.
class TDigitacaoCarro {
public:
    std::int32_t Id{};
    std::int32_t Viagem_Id{};
    std::int32_t ViagemItem_Id{};
    std::int32_t Pessoa_Id_Agente{};
    std::int32_t Pessoa_Id_Agente2{};
    std::string Seccionamento_Codigo;
    rtl::TDateTime DataRegistro{};
    rtl::TDateTime HoraRegistro{};
    rtl::TDateTime DataChegada{};
    rtl::TDateTime HoraChegada{};
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::int32_t PassChegada{};
    std::int32_t PassSaida{};
    std::int32_t PassEmbarque{};
    std::int32_t PassDesembarque{};
    std::string Obs;
    std::string MotivoAtraso;
    std::int32_t MotivoAtraso_Id{};
    std::string MotivoAtraso_Descricao;
    bool eImportado{};

    JSON_TRANSFER_CLASS(TDigitacaoCarro, "uTipo", (),
        (Id, Viagem_Id, ViagemItem_Id, Pessoa_Id_Agente, Pessoa_Id_Agente2, Seccionamento_Codigo, DataRegistro,
         HoraRegistro, DataChegada, HoraChegada, DataSaida, HoraSaida, PassChegada, PassSaida, PassEmbarque,
         PassDesembarque, Obs, MotivoAtraso, MotivoAtraso_Id, MotivoAtraso_Descricao, eImportado),
        (),
        ())
};
