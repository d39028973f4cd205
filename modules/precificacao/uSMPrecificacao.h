#pragma once
// TSMPrecificacao: the dynamic-pricing module. It tells the fare engines which pricing rule prices a
// leg (the company's own rule or the outside pricing service's), reads the rule's prices, the seat
// spaces of a trip, and writes the pricing audit row of a sold ticket. The point of sale calls its
// published methods; the fare engines, the seat map and the sale create it in process in the same
// session and call the others too.
//
// Conventions of every method:
//   - each routine makes its own query on the calling session's write or read connection, as the
//     routine says, and frees it; no transaction is opened here: a write joins the caller's;
//   - every value from the caller is bound as a statement parameter;
//   - a schedule or trip id of 0 reaches the rule checks as NULL where the check says so;
//   - money is Currency, and every difference of prices is an exact Currency subtraction.
//
// Families, one source file each: the fare engine (uSMPrecificacaoMotor.cpp with its discount path in
// uSMPrecificacaoDesconto.cpp, its dynamic paths in uSMPrecificacaoDinamica*.cpp and its benefit
// adjustments in uSMPrecificacaoBeneficio*.cpp), the rule look-up (uSMPrecificacaoRegra.cpp), the rule checks of
// both kinds and the senior-sale check (uSMPrecificacaoVerifica.cpp), seat spaces, percentages, the
// audit row and the error log (uSMPrecificacaoApoio.cpp). The server class and its published methods
// are registered in uSMPrecificacaoRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TConsPrecificacaoV2; // common/uTipo.h
class TTarifaV1;           // common/uTipo.h
class TTarifaV2;           // common/uTipo.h

class TSMPrecificacao : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMPrecificacao";

    TSMPrecificacao();
    ~TSMPrecificacao() override;

    // ---- Fare engine of the sale (uSMPrecificacaoMotor.cpp, MotorTarifa.h) -------------------------
    // Prices one leg of a trip for one vehicle category, and one seat when Poltrona is not 0: the leg
    // fare and its components, then the outside service (only when bPrecificacaoVedidirir), the own
    // dynamic rule or the discount rules, then the benefit adjustments; everything is written into
    // the request. False only when the leg has no fare (MsgErro holds the reason). A Tarifa of 0 with
    // true from the outside service means no usable outside price: callers price again with false.
    // A database error after the leg fare ends the call with the silent abort (EAbort), its text in
    // the pricing log.
    bool BuscarTarifaDescontoV1(std::shared_ptr<TTarifaV1>& TarifaV1, bool bPrecificacaoVedidirir);
    // The earlier generation on the same engine: it decides by itself whether to ask the outside
    // service, whose answer it does not use (the leg keeps its own fare, the amounts to record and to
    // pay are 0), and keeps the earlier differences of the own rule and the discount path.
    bool BuscarTarifaDesconto(std::shared_ptr<TTarifaV2>& TarifaV2);

    // ---- Rule look-up ----------------------------------------------------------------------------
    // The own rule of the leg and its prices, written into the request: the priced base fare, the five
    // occupancy terms and the five seat-space terms, so that base + level + space is a seat's price.
    // Raises whatever the database raises.
    void BuscarRegraPrecificacao(std::shared_ptr<TConsPrecificacaoV2>& vConsPrecificacao);

    // ---- Rule checks ---------------------------------------------------------------------------------
    // True when an own rule applies to the leg.
    bool VerificaSeExistePrecificacao(const std::shared_ptr<TConsPrecificacaoV2>& vConsPrecificacao);
    // In process, for the fare engines: whether an outside-service rule applies to the leg, and that
    // rule's id and flags written into the request.
    bool VerificaSeExistePrecificacaoVedidIrir(const TConsPrecificacaoV2& vConsPrecificacao);
    void VerificaSeExistePrecificacaoVedidIrirV1(TConsPrecificacaoV2& vConsPrecificacao);
    // Whether senior-passenger conditions apply to a departure of the line at that time.
    bool HorarioMelhorIdade(const std::string& sLinha_Codigo, std::int32_t iSeccionamento_Id,
                            rtl::TDateTime tHoraSaida, rtl::TDateTime dDataViagem);

    // ---- Seat spaces, percentages, audit row ----------------------------------------------------------
    std::string ConsPrecificacaoPoltronaTipo(std::int32_t iViagem_Id, std::int32_t iSeccionamento_Id_Embarque,
                                             std::int32_t iPoltrona);
    rtl::Variant PrecificacaoPoltronaTipo(std::int32_t iViagem_Id, std::int32_t iSeccionamento_Id_Embarque);
    bool GravarMemoriaDeCalculo(std::int32_t iPassagem_Id, std::int32_t iPrecificacao_Id,
                                rtl::Currency dTarifaPraticada, rtl::Currency dTarifaPrecificada,
                                const std::string& sTexto);
    // The one percentage equal to reducing by a percent and then by b percent, cut to 2 decimals.
    static rtl::Currency CombinarPercentuais(rtl::Currency a, rtl::Currency b);
    // Appends a dated line to "error_precificacao.log" in the application folder.
    static void GravarLogErro(const std::string& sTexto);

    // The section id of a code (read connection); 0 when there is none.
    std::int32_t SeccionamentoId(const std::string& sCodigo);
};

// Registers the server classes DSPrecificacao (module TSMPrecificacao) and DSPrecificacaoVedidirir
// (module TSMPrecificacaoVedidIrir) with their published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPrecificacao(rpc::TDSServer& server);
