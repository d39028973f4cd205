#pragma once
// The fare engine of the sale (TSMPrecificacao::BuscarTarifaDescontoV1, and the earlier
// BuscarTarifaDesconto, which runs the same engine on a copy of its request): what one call carries
// from step to step, and the steps that live in source files of their own.
//
// One call, in order: the leg fare and its components (uSMPrecificacaoMotor.cpp); the pricing request;
// the choice of the path, first match wins: the outside pricing service, the own dynamic rule, or the
// discount rules (uSMPrecificacaoDesconto.cpp); the dynamic paths and the benefit adjustments are
// PrecificacaoDinamica.h's. Each path ends with the benefit adjustments of its variant. Everything is written into the caller's request. From the rule checks on, an error of the
// runtime's Exception class ends the call with the silent abort (EAbort) after its text went to the
// fare and pricing logs; the paths catch only what they handle themselves.
//
// Rounding to cents is ZuTarifa's ArredondarCentavosMetadePar (a tie to the even cent); the percent of
// an amount is PrecificacaoDinamica.h's PercentualDe.
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <memory>
#include <string>

class TSMPrecificacao;
namespace db {
class Query;
}

namespace precificacao {

// Which published method runs the engine. The earlier one differs only where a step tests it:
//   - the pricing request gets no Funcionario_Id;
//   - the outside path asks the service and throws its answer away (the engine's own code);
//   - the own rule is chosen without the connection-discount condition (no such field), its path
//     does not reset the prices and lists first (entries go after what the request holds), and its
//     promotional action with the action's own discount takes the bases of the outside variant,
//     sets neither TarifaReal nor TarifaPromocional of the calculated fare first, zeroes none of the
//     four included components, and ends with TarifaReal = Tarifa, TarifaPromocional = TG;
//   - the discount path leaves DescontoPercentagem alone in the discounted-fare step; in its benefit
//     variant the regular branch with a progressive fare sets the calculated TarifaPromocional to
//     Tarifa, with "Líquida" leaves DescontoPercentual alone; the action that keeps the age-band
//     discounts runs that regular branch (no ListaTarifaCategoria entry); the action with its own
//     discount zeroes none of the four included components and ends with TarifaReal = Tarifa.
enum class Geracao { Atual, Anterior };

// One call of the engine. The request and its nested objects belong to the caller (the entry point
// made sure none is missing); the pricing request belongs to the call.
struct TMotorTarifa {
    TSMPrecificacao& modulo;
    TTarifaV1& tarifa;
    std::shared_ptr<TConsPrecificacaoV2> pedido;
    Geracao geracao = Geracao::Atual;
    bool vedidIrirPermitido = true; // bPrecificacaoVedidirir of the call
    std::int32_t tipoVeiculo_Id = 0; // vehicle type of Categoria_Codigo, 0 when there is none

    TConsPrecificacaoV2& Pedido() { return *pedido; }
};

// Seguro + Pedagio + Balsa + TaxaEmbarque of the request.
rtl::Currency Acrescimos(const TTarifaV1& t);

// Sets to 0 the ten occupancy and seat-space prices of the calculated fare, Precificacao_Id,
// TarifaGravar, TarifaPrecificada, TarifaReal, TarifaPagar and DescontoBeneficio, and empties the ten
// category price lists and ListaTarifaPrecificada (the reset every path starts with; a path that
// empties more lists empties them itself).
void ReiniciarPrecos(TTarifaV1& t);

// Fills the pricing request for the outside service: ePrecificacao = true, TarifaBase = Tarifa,
// TipoTarifa, the four codes, DataVenda and VendaData = the sale date, DataViagem and ViagemData,
// Agencia_Id = the session's agency, Linha_Id, Horario_Id, Viagem_Id.
void PrepararPedidoVedidIrir(TMotorTarifa& m);

// The discount path: the classic discount rules, the per-seat discounts, then the benefit
// adjustments of the discount variant.
void CaminhoDesconto(TMotorTarifa& m);

// The trip's departure (date, time of day, direction) as the discount path binds it into its rule
// search (a 0 date or time and an empty direction as NULL) and into the per-seat discount routine;
// shared with the search's reads ahead of them.
void LigarSaidaRegra(db::Query& q, rtl::TDateTime dataSaida, rtl::TDateTime horaSaida, const std::string& sentido);
void LigarSaidaPoltrona(db::Query& q, rtl::TDateTime dataSaida, rtl::TDateTime horaSaida, const std::string& sentido);

} // namespace precificacao
