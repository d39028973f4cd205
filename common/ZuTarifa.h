#pragma once
// The fare unit: cutting amounts to decimal places (Truncar, Arredondar), rounding a Currency to
// cents under either rule for a tie, and the leg fare look-up TZuTarifa (fare, reference fare, insurance, boarding fee, toll,
// ferry, additional fares, kilometres and the line-resource discount of one leg).
//
// Truncar and Arredondar take a Currency amount widened to extended precision and give a value
// that, stored back into a Currency, is exactly the decimal meant for 0 to 4 places. The scaled
// amount is brought to 15 significant digits through text before it is cut, so floating-point
// noise never decides the outcome (1.15 truncated at 2 places stays 1.15).
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Drops the digits beyond `places` decimals (toward zero on both signs).
long double Truncar(long double value, std::int32_t places);
// Rounds to `places` decimals, a remainder of exactly one half away from zero.
long double Arredondar(long double value, std::int32_t places);
// A Currency to cents from its exact ten-thousandths, a tie to the even cent (0.125 -> 0.12,
// 0.375 -> 0.38, 50.625 -> 50.62): the fare engine's benefits and the sale's taxes.
rtl::Currency ArredondarCentavosMetadePar(rtl::Currency value);
// A Currency to cents from its exact ten-thousandths, a tie away from zero (0.125 -> 0.13,
// -0.125 -> -0.13): Arredondar(value, 2) for every Currency amount, without the floating detour.
rtl::Currency ArredondarCentavosMetadeLongeDoZero(rtl::Currency value);

// The tax text a form layout prints: "<rate>;<amount>;", the amount being base / 100 x rate cut to
// cents toward zero, both numbers in the general format (decimal separator of the process) after
// conversion to four decimals ("12;3,99;" for a base of 33.33 at 12 %).
std::string TextoTributo(long double base, double taxa);
// base / 100 x rate at four decimals, then to cents with a tie to the even cent.
double ValorTributo(long double base, double taxa);

namespace db {
class Connection;
class Query;
} // namespace db

// One additional fare of a leg. The component owns its items; a caller that keeps one copies it.
class TZuTarifaAdicional {
public:
    std::int32_t Id = 0;
    std::string Descricao;
    rtl::Currency Valor;
};

// The fare components of one leg. A caller creates one per look-up, assigns Connection, sets the
// leg (Categoria or TipoVeiculo after Connection: their setters query the database), calls Busca
// and reads the outputs, valid until the next Busca. The rules live in the routines
// Proc_ConsTarifaDS and Proc_ConsTarifaAdicional_DS; this class fixes how they are called and read,
// folds an interstate toll into the fares when asked, and reports failure. One caller, one thread.
class TZuTarifa {
public:
    TZuTarifa();
    ~TZuTarifa();
    TZuTarifa(const TZuTarifa&) = delete;
    TZuTarifa& operator=(const TZuTarifa&) = delete;

    // Binds every query of the component to the connection (the caller's write connection).
    void SetConnection(db::Connection* c);

    // Inputs.
    std::string Linha;
    std::string Origem;      // section code of the trip's origin
    std::string Destino;     // section code of the trip's destination
    std::string Embarque;    // where the passenger boards
    std::string Desembarque; // where the passenger alights
    rtl::TDateTime DataOperacao; // passed as a date; 0 goes as NULL (today)
    bool BuscarLinhaEstadual = true;
    bool BuscarAdicionalLista = false;
    bool Homologacao = false; // kept for callers; the look-up is the same
    bool MostrarMsgErro = true;
    bool PedagioAdicionalIntegrado = false;

    // The vehicle category (TipoVeiculo.CategoriaSAT) and type id, kept consistent: setting one to a
    // new value looks the other up and raises "Categoria não cadastrada: %s" or "Tipo de veículo não
    // cadastrado: %d", leaving both unchanged. Setting the current value does nothing.
    const std::string& Categoria() const { return FCategoria; }
    void SetCategoria(const std::string& valor);
    std::int32_t TipoVeiculo() const { return FTipoVeiculo; }
    void SetTipoVeiculo(std::int32_t valor);

    // Runs the look-up; true when a fare was found. A failure sets MsgErro (by default "Tarifa não
    // disponível para origem x destino.") and answers false, or is raised again with the same
    // message when MostrarMsgErro is set. Outputs read before a failure keep their values.
    bool Busca();
    // Releases the queries' results and the additional-fare list.
    void Limpar();

    // Outputs.
    rtl::Currency TarifaCalc() const { return FTarifaCalc; }
    rtl::Currency Tarifa() const { return FTarifa; }
    rtl::Currency TarifaReferencial() const { return FTarifaReferencial; }
    rtl::Currency Seguro() const { return FSeguro; }
    rtl::Currency TaxaEmbarque() const { return FTaxaEmbarque; }
    rtl::Currency Adicional() const { return FAdicional; }
    rtl::Currency Pedagio() const { return FPedagio; } // 0 when folded into the fares
    rtl::Currency Balsa() const { return FBalsa; }
    rtl::Currency DescontoRecurso() const { return FDescontoRecurso; }
    rtl::Currency KmTotal() const { return FKmTotal; }
    rtl::Currency KmRecurso() const { return FKmRecurso; }
    rtl::Currency TarifaAntesDoRecurso() const { return FTarifaAntesDoRecurso; }
    const std::string& TipoRecurso() const { return FTipoRecurso; }
    const std::string& LinhaTarifa() const { return FLinhaTarifa; }
    const std::string& MsgErro() const { return FMsgErro; }
    const std::vector<std::unique_ptr<TZuTarifaAdicional>>& AdicionalLista() const { return FAdicionalLista; }

private:
    void LimparSaidas();
    void Buscar();
    void CarregarAdicionais(const std::string& linha);
    bool BuscarUF();

    std::unique_ptr<db::Query> FQryTarifa;
    std::unique_ptr<db::Query> FQryAdicional;
    std::unique_ptr<db::Query> FQryTipoVeiculo;
    std::unique_ptr<db::Query> FQryCategoria;
    std::unique_ptr<db::Query> FQryUF;

    std::string FCategoria;
    std::int32_t FTipoVeiculo = 0;

    rtl::Currency FTarifaCalc;
    rtl::Currency FTarifa;
    rtl::Currency FTarifaReferencial;
    rtl::Currency FSeguro;
    rtl::Currency FTaxaEmbarque;
    rtl::Currency FAdicional;
    rtl::Currency FPedagio;
    rtl::Currency FBalsa;
    rtl::Currency FDescontoRecurso;
    rtl::Currency FKmTotal;
    rtl::Currency FKmRecurso;
    rtl::Currency FTarifaAntesDoRecurso;
    std::string FTipoRecurso;
    std::string FLinhaTarifa;
    std::string FMsgErro;
    std::vector<std::unique_ptr<TZuTarifaAdicional>> FAdicionalLista;
};
