#pragma once
// TDetalhePassagem: the working detail of one ticket or reservation that the point of sale sends and
// that the seat, schedule, lock, reservation and ticket operations of the sales module pass around.
// Dates and times are date-times (0: none); the seat is a text ("00" for an open-date ticket);
// Sentido is "1" outbound, anything else return.
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

enum class TTipoReserva { Confirmacao, Venda, Reserva };
BOOST_DESCRIBE_ENUM(TTipoReserva, Confirmacao, Venda, Reserva)

// The first half of the fields (Boost.Describe lists at most 52 members a class); the marshaller
// writes inherited fields first, in one "fields" object.
class TDetalhePassagemIdentidade {
public:
    TTipoReserva Tipo = TTipoReserva::Confirmacao;
    // Identity: issuing company (Codigo), the company that numbers it (Empresa), model, series, number.
    std::string Codigo;
    std::string Empresa;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;
    std::string CodLin;
    rtl::TDateTime Saida{};
    rtl::TDateTime HorInic{};
    rtl::TDateTime Viagem{};
    rtl::TDateTime HorPart{};
    std::string Sentido;
    std::string Categ;
    std::string Poltrona;
    std::string CodOrig;
    std::string CodDes;
    std::string CodEmb;
    std::string Desemb;
    std::string CodAgExt; // the agency that issues or reserves
    std::string Agencia;
    std::string Operador; // the employee's SAT code
    std::string NomePass;
    std::string NumDoc;
    std::string OrgExp;
    std::string Fone;
    std::int32_t Passageiro_Id{};
    std::int32_t Pessoa_Id{};
    rtl::TDateTime PassageiroDataNascimento{};
    rtl::TDateTime Venda{};
    rtl::TDateTime Hora{};

    BOOST_DESCRIBE_CLASS(TDetalhePassagemIdentidade, (),
        (Tipo, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Saida, HorInic, Viagem, HorPart, Sentido, Categ,
         Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Agencia, Operador, NomePass, NumDoc, OrgExp, Fone,
         Passageiro_Id, Pessoa_Id, PassageiroDataNascimento, Venda, Hora),
        (),
        ())
};

class TDetalhePassagem : public TDetalhePassagemIdentidade {
public:
    std::int32_t NumAlp{};
    bool TipoHorarioConexao{};
    bool MelhorIdade{};
    std::int32_t Semaforo_Id{}; // the seat-lock row (MyOrb.MSGPA90.Id)
    std::int32_t MSGPA50_Id{};
    bool PodeSobrepor{};
    rtl::Currency Tarifa{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Seguro{};
    rtl::Currency Adicional{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    double DescontoPoltrona{};
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoLiquido{};
    rtl::Currency DescontoEfetivo{};
    rtl::Currency DescontoLimite{};
    bool AlpTelevenda{};
    bool AlpRequisitada{};
    rtl::Currency Requisitada_Tarifa{};
    bool MarcacaoIdosoParcial{};
    std::string ConexaoOrigem;
    std::string ConexaoDestino;
    std::string ConexaoEmbarque;
    std::string ConexaoDesembarque;

    JSON_TRANSFER_CLASS(TDetalhePassagem, "uClassDetalhePassagem", (TDetalhePassagemIdentidade),
        (NumAlp, TipoHorarioConexao,
         MelhorIdade, Semaforo_Id, MSGPA50_Id, PodeSobrepor, Tarifa, TaxaEmbarque, Seguro, Adicional, Pedagio,
         Balsa, DescontoPoltrona, DescontoRecurso, DescontoLiquido, DescontoEfetivo, DescontoLimite,
         AlpTelevenda, AlpRequisitada, Requisitada_Tarifa, MarcacaoIdosoParcial, ConexaoOrigem, ConexaoDestino,
         ConexaoEmbarque, ConexaoDesembarque),
        (),
        ())
};
