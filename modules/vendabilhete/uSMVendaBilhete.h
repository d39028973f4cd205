#pragma once
// TSMVendaBilhete: the ticket types an agency may sell on a date, with the rules of each type's sale
// configuration (discount, age limits, what the fare includes, printing, the holiday and weekday
// calendar), the age-band discount, and look-ups of ticket types by description, classification and
// transferability. Only the point of sale calls it.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's write or read connection (as each method
//     says) and frees it; nothing is written;
//   - every value from the caller is bound as a statement parameter;
//   - no row gives false, an empty text or an empty packet; database errors reach the client unchanged.
//
// The sale calendar of a configuration on a date D at an agency S is computed in the query
// (uSMVendaBilheteCalendario.cpp): S's state, whether D is a holiday there (national holidays have no
// state), and whether one of the configuration's running patterns holds on D (a validity period in
// force and not cancelled, D's weekday flag set or D a holiday the pattern includes, and D not a
// holiday the pattern excludes). Only configurations whose pattern holds are offered.
//
// Families, one source file each: the calendar and the offer (uSMVendaBilheteCalendario.cpp) and the
// ticket-type look-ups (uSMVendaBilheteTipos.cpp). The server class and its published methods are
// registered in uSMVendaBilheteRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TVendaBilhete; // common/uTipo/Passagem.h
namespace rpc {
template <class T>
class Out; // platform/rpc/Out.h
class TDSServer;
}

class TSMVendaBilhete : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMVendaBilhete";

    TSMVendaBilhete();
    ~TSMVendaBilhete() override;

    // ---- The calendar and the offer (write connection) -------------------------------------------
    // The confirmed configurations of the individual-item menu that may be sold on DataVenda at the
    // agency: Id (the ticket type's), Codigo, Descricao, Classificacao, UF_Id_Poder, eFeriado,
    // FrequenciaOk.
    rtl::Variant ListarTiposDeBilhetesParaVendaPDV(std::int32_t Seccionamento_Id, rtl::TDateTime DataVenda);
    // The first confirmed configuration of the type (any menu) that may be sold then and there, copied
    // into VendaBilhete (created when the client passed none), with the age band's percentage as the
    // discount value when the configuration allows it; false, VendaBilhete untouched, when none.
    bool ExisteVendaBilhete(const std::string& TipoBilhete_Codigo, std::int32_t Seccionamento_Id,
                            rtl::TDateTime DataVenda, std::int32_t Idade,
                            std::shared_ptr<TVendaBilhete>& VendaBilhete);
    // The percentage of the first age band of a confirmed configuration that holds Idade (both bounds
    // included); false and 0 when none.
    bool ConsultarDescontoFaixaEtaria(std::int32_t VendaBilhete_Id, std::int32_t Idade,
                                      rpc::Out<rtl::Currency>& Percentagem);

    // ---- Ticket-type look-ups ---------------------------------------------------------------------
    // The confirmed configuration of highest id of the type so described that Func_VendaBilheteFrequencia
    // offers today at the issuing agency: at most one row (write connection).
    rtl::Variant TipoBilheteClassificacao(const std::string& TipoBilhete_Descricao,
                                          const std::string& AgenciaEmitente_Codigo);
    // Read connection.
    std::string TipoBilhetePorDescricao(const std::string& TipoBilhete_Descricao);
    bool TipoBilheteIntransferivel(const std::string& TipoBilhete_Codigo);
    rtl::Variant TiposBilhetesIntranferiveis();
};

// Registers the server class DSVendaBilhete (module TSMVendaBilhete) and its published methods.
void RegistrarSMVendaBilhete(rpc::TDSServer& server);
