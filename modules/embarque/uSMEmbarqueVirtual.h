#pragma once
// TSMEmbarqueVirtual: the boarding-fee proof of a ticket, in one of three forms: the QR text of a
// terminal turnstile (a boarding stop whose installation code is listed in a parameter), a stocked
// pre-printed boarding ticket of the boarding agency, or an electronic fee ticket taken from the
// company's stock in the schema Embarque_Eletronico. It also cancels a ticket's electronic fee ticket
// and asks the outside boarding API whether it is up. Clients reach it as DSCEmbarqueVirtual; the
// printing, cancellation and sale flows create it in process in the same session.
//
// Conventions of every method:
//   - every value from the caller is bound as a statement parameter;
//   - statements run on the session's write connection; a write runs in a level of its own (a
//     transaction, or a savepoint inside the caller's) and rolls back that level on failure;
//   - a stocked ticket is tied to a ticket only while it is still free, and an electronic fee
//     ticket is taken only while it is unused, so two tickets never share a fee ticket;
//   - the boarding API's credential (TaxaVirtualAutorizador) goes out in its header only, never to a log.
//
// Families: the terminal turnstile (uSMEmbarqueVirtualCatraca.cpp), stocked tickets
// (uSMEmbarqueVirtualEstoque.cpp), electronic fee tickets (uSMEmbarqueVirtualEletronico.cpp), the
// printed form (uSMEmbarqueVirtualImpressao.cpp), the API status (uSMEmbarqueVirtualStatus.cpp). The
// server class and its published methods are registered in uSMEmbarqueVirtualRegistro.cpp.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TRespostaEmbarqueVirtual;

class TSMEmbarqueVirtual : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMEmbarqueVirtual";

    TSMEmbarqueVirtual();
    ~TSMEmbarqueVirtual() override;

    // ---- Terminal turnstile ---------------------------------------------------------------------
    // True when HabilitarQRCodeCatracaCuritiba is on and the installation code of the ticket's
    // boarding stop is one of ListaCodigoInstalacaoANTTCatracaCuritiba (case ignored).
    bool ValidarEmbarqueCatracaCuritiba(std::int32_t pPassagem_id);
    // "999" + the company's active four-digit turnstile code + "0" for the ticket types that pay no
    // fee at the turnstile, "1" for the others; empty without an active code.
    std::string GerarQRCodeCuritiba(const std::string& pEmpresa, const std::string& pTipoBilh);

    // ---- Stocked boarding tickets -----------------------------------------------------------------
    // The newest free (or already this ticket's) stocked ticket of a confirmed batch of the boarding
    // agency pAgencia; the outputs are cleared first. True when one was found.
    bool ValidarTicketEmbarque(const std::string& pAgencia, std::int32_t iPassagem_Id, rpc::Out<std::string>& pTicket,
                               rpc::Out<bool>& eQRCode, rpc::Out<std::int32_t>& iTicketEmbarqueEstoque_Id);
    // Ties the stocked ticket to the ticket, unless the ticket already has one (it keeps it). A
    // stocked ticket another ticket took meanwhile is refused.
    void AtualizarTicketEmbarqueEstoque(std::int32_t iTicketEmbarqueEstoque_Id, std::int32_t iPassagem_Id);

    // ---- Electronic fee tickets ------------------------------------------------------------------
    // The ticket's fee proof: the turnstile QR text, the e-ticket it (or its voucher) already has, or
    // a new e-ticket from the stock of the agency's city. RespostaEmbarque is always a new object.
    bool QRCode(const std::string& pEmpresa, const std::string& pAgencia, const std::string& pOrgaoRegulador,
                double pDistancia, std::int32_t pPassagem_Id,
                rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>>& RespostaEmbarque);
    // Records the cancellation of the ticket's e-ticket once; always true.
    bool CancelarTaxaVirtual(std::int32_t pPassagem_Id);

    // ---- Printed form ------------------------------------------------------------------------------
    // The data packet of the ticket's boarding-fee form: one record, or none.
    rtl::Variant ImprimirTaxaVirtual(const std::string& pCodigo, const std::string& pModelo, const std::string& pSerie,
                                     const std::string& pBilhete);

    // ---- Boarding API ------------------------------------------------------------------------------
    // True when the API's status call answers {"status": "UP"}.
    bool StatusEmbarqueEletronico();

    // The time-outs of the status call (60000 ms each unless changed; tests shorten them).
    static void DefinirTempos(long conexaoMs, long leituraMs);

private:
    // Issues a new e-ticket of the fee of the company's city and distance band to ticket Passagem_Id,
    // in up to six attempts. The answer is filled; true when issued.
    bool EmitirTaxaVirtual(const std::string& empresa, const std::string& localidade, double distancia,
                           const std::string& orgaoRegulador, std::int32_t Passagem_Id,
                           TRespostaEmbarqueVirtual& resposta);
    // Ties the stocked ticket; false when another ticket took it (this ticket has none).
    bool VincularEstoque(std::int32_t iTicketEmbarqueEstoque_Id, std::int32_t iPassagem_Id);
};

// Registers the server class DSCEmbarqueVirtual (module TSMEmbarqueVirtual) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMEmbarqueVirtual(rpc::TDSServer& server);
