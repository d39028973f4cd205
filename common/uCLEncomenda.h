#pragma once
// Transfer classes of the unit uCLEncomenda: a parcel, one of its legs and its return, as the point of
// sale exchanges them in the JSON object form. The fields are the JSON keys, in this order; dates and
// times are day numbers.
#include "common/uCLPessoa.h"
#include "common/uCLSeccionamento.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

// A return of a parcel to its sender. Which date DataDevolucao and DataRegistro carry depends on the
// loader (the parcel loader and the return receipt fill them the other way round).
class TEncomendaDevolucao {
public:
    TEncomendaDevolucao();

    std::int32_t Id{};
    std::int32_t Encomenda_Id{};
    std::shared_ptr<TSeccionamento> AgenciaEmitente;
    std::shared_ptr<TPessoaFuncionario> AgenteEmitente;
    rtl::TDateTime DataDevolucao{};
    rtl::TDateTime DataRegistro{};
    rtl::TDateTime HoraRegistro{};
    std::string CodigoDevolucao;
    std::string CompTEF;
    std::string Motivo;
    rtl::TDateTime DataCaixa{};

    JSON_TRANSFER_CLASS(TEncomendaDevolucao, "uCLEncomenda", (),
        (Id, Encomenda_Id, AgenciaEmitente, AgenteEmitente, DataDevolucao, DataRegistro, HoraRegistro,
         CodigoDevolucao, CompTEF, Motivo, DataCaixa),
        (),
        ())
};

// A parcel. A new one is registered now (both DataRegistro and HoraRegistro carry the full current
// date-time) and owns five empty sub-objects.
class TEncomenda {
public:
    TEncomenda();

    std::int32_t Id{};
    rtl::TDateTime DataRegistro{};
    rtl::TDateTime HoraRegistro{};
    std::shared_ptr<TSeccionamento> AgenciaEmitente;
    std::shared_ptr<TPessoaFuncionario> AgenteEmitente;
    std::shared_ptr<TPessoa> Remetente;
    // A registered addressee (Id not 0), or Id 0 and the three texts below.
    std::shared_ptr<TPessoa> Destinatario;
    std::string Destinatario_Docto;
    std::string Destinatario_Nome;
    std::string Destinatario_Telefone;
    std::int32_t DescontoAutorizado_Id{};
    bool Cortesia{};
    bool Confirmada{};
    rtl::TDateTime DataCaixa{};
    std::string Obs;
    std::string ObjetoStr;
    double ValorDeclarado{};
    double ValorTarifa{};
    std::string FormaPagamento;
    // 0 when the parcel was not returned; Devolucao is filled only otherwise.
    rtl::TDateTime DataDevolucao{};
    std::shared_ptr<TEncomendaDevolucao> Devolucao;

    JSON_TRANSFER_CLASS(TEncomenda, "uCLEncomenda", (),
        (Id, DataRegistro, HoraRegistro, AgenciaEmitente, AgenteEmitente, Remetente, Destinatario,
         Destinatario_Docto, Destinatario_Nome, Destinatario_Telefone, DescontoAutorizado_Id, Cortesia,
         Confirmada, DataCaixa, Obs, ObjetoStr, ValorDeclarado, ValorTarifa, FormaPagamento, DataDevolucao,
         Devolucao),
        (),
        ())
};

// One leg of a parcel: the trip that carries it from one agency to another.
class TExpedicao {
public:
    TExpedicao();

    std::int32_t Id{};
    std::int32_t Encomenda_Id{};
    std::int32_t Viagem_Id{};
    std::shared_ptr<TSeccionamento> Seccionamento_Inicial;
    std::shared_ptr<TSeccionamento> Seccionamento_Final;
    std::shared_ptr<TLinha> Linha;
    double KmTrecho{};
    // "SIM" when the leg was transferred to another trip, else "NÃO".
    std::string Transferido;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};

    JSON_TRANSFER_CLASS(TExpedicao, "uCLEncomenda", (),
        (Id, Encomenda_Id, Viagem_Id, Seccionamento_Inicial, Seccionamento_Final, Linha, KmTrecho, Transferido,
         DataSaida, HoraSaida),
        (),
        ())
};
