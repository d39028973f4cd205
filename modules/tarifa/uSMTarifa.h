#pragma once
// TSMTarifa: the fare module. It answers what ticket issue, substitution, the seat confirmation, the
// travel vouchers, the BPe module and the fiscal registers ask about a leg's price: the leg fare and
// its components, the fare together with its discount, ICMS rates and bases, other taxes, tolls,
// insurance prices and stock, a ticket's fare class, and the schedule, trip, seat map and vehicle type
// of a line's departure. One instance per client session; other modules create one on the spot in
// the same session and call its methods directly.
//
// Conventions of every method:
//   - the module keeps no state between calls; each call makes its own queries (and its own leg fare
//     component TZuTarifa, bound to the session's write connection) and frees them before returning;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - a scalar look-up that finds no row gives its no-row value (0, empty text, false);
//   - the discount search and computation are TSMDesconto's, on an instance made for the call.
//
// Families, one source file each: leg fares and discounted fares (uSMTarifaBusca.cpp); taxes, toll,
// insurance and the fare class (uSMTarifaTributos.cpp); the trip look-ups (uSMTarifaHorarios.cpp).
// The server class and its published methods are registered in uSMTarifaRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
template <class T>
class Out; // platform/rpc/Convert.h
}

class TDesctoProgressivo;
class TTarifaClass;
class TTarifaDesconto;
class TTarifaDesconto_v2;

class TSMTarifa : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMTarifa";

    TSMTarifa();
    ~TSMTarifa() override;

    // Closes the module's own queries (it owns none between calls).
    void DSServerModuleDestroy();

    // ---- Leg fares and discounted fares ---------------------------------------------------------
    // The fare components of a leg. Any failure answers false with a new, empty TarifaOut.
    bool BuscarTarifa(const std::shared_ptr<TTarifaClass>& TarifaIn, rpc::Out<std::shared_ptr<TTarifaClass>>& TarifaOut);
    // The fare of a leg with its discount, filled in place; false when the fare was looked up and not
    // found (only with MostrarMsgErro off: otherwise the failure is raised).
    bool BuscarTarifaDesconto(std::shared_ptr<TTarifaDesconto>& pTarifaDesconto);
    bool BuscarTarifaDesconto_v2(std::shared_ptr<TTarifaDesconto_v2>& pTarifaDesconto);
    // The discounted fare of a given discount (Proc_ConsTarifaDesconto_DS); unchanged without a row.
    void CalcularTarifaDesconto(std::shared_ptr<TDesctoProgressivo>& Desconto);

    // ---- Taxes, toll, insurance and fare class --------------------------------------------------
    // The outgoing ICMS rate of the agency's state (code left-padded or cut to 4); 0 without a row.
    double ICMSAgencia(const std::string& pAgencia);
    // The components that form the ICMS base in the state, summed exactly; the fare alone when the
    // state has no UFBaseICMS row.
    rtl::Currency ICMSBaseCalculoTarifario(const std::string& sUF_Sigla, rtl::Currency cTarifa,
                                           rtl::Currency cTaxaEmbarque, rtl::Currency cSeguro, rtl::Currency cPedagio,
                                           rtl::Currency cBalsa);
    // The percentage held by the parameter of that name; 0 without a row. A parameter that holds a
    // credential (host/uParametrosReservados.h) is refused and its value never read.
    double OutrosTributos(const std::string& pParametro);
    // The toll of a leg by Func_ConsPedagio; pSentido "1" is the outbound direction, any other the
    // return.
    rtl::Currency Func_ConsPedagio(const std::string& pLinha_Codigo, const std::string& pTipoVeiculo_Codigo,
                                   const std::string& pEmbarque_Codigo, const std::string& pDesembarque_Codigo,
                                   const std::string& pSentido, rtl::TDateTime pDataOperacao);
    rtl::Currency ConsultarSeguroViagem(std::int32_t pViagem_Id, std::int32_t pAgenciaEmitente_Id,
                                        std::int32_t pOrigem_Id, std::int32_t pDestino_Id);
    // True while the company has an insurance certificate not yet attached to a ticket.
    bool ExisteSeguroViagemCertificado(const std::string& Empresa_Codigo);
    // Packet (ClasseTarifaria_Id, ClasseTarifaria_Descricao, Tipo, Percentual) of a ticket's fare classes.
    rtl::Variant ConsClasseTarifariaPassagem(std::int32_t iPassagem_Id);

    // ---- Trip look-ups by line, direction, departure date and time --------------------------------
    // The departure times of the line's trips on the date, joined by commas; empty without a line.
    std::string getHorarios(const std::string& pLinha, const std::string& pSentido, rtl::TDateTime pDataSaida);
    // One value of the departure at pHorario; 0 when an argument is empty or no trip matches.
    std::int32_t getHorario_id(const std::string& pLinha, const std::string& pSentido, const std::string& pHorario,
                               rtl::TDateTime pDataSaida);
    std::int32_t getViagem_id(const std::string& pLinha, const std::string& pSentido, const std::string& pHorario,
                              rtl::TDateTime pDataSaida);
    std::int32_t getMapaPoltrona_id(const std::string& pLinha, const std::string& pSentido,
                                    const std::string& pHorario, rtl::TDateTime pDataSaida);
    std::int32_t getVeiculo(const std::string& pLinha, const std::string& pSentido, const std::string& pHorario,
                            rtl::TDateTime pDataSaida);

private:
    // Whether a sale is priced by the travel date: a rule by date of type 2 in force on that date.
    bool VendaPorDataViagemVigencia(rtl::TDateTime DataViagem);
    // The single value of a departure (column `coluna` of the trip look-up), 0 without a row; a
    // database failure raises the prefix and its message (none: unchanged).
    std::int32_t ValorDaPartida(const char* coluna, const char* prefixoErro, const std::string& pLinha,
                                const std::string& pSentido, const std::string& pHorario, rtl::TDateTime pDataSaida);
};

// Registers the server class DSCTarifa (module TSMTarifa) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMTarifa(rpc::TDSServer& server);
