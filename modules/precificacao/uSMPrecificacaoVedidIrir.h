#pragma once
// TSMPrecificacaoVedidIrir: the outside pricing service. It asks the service for the suggested price
// of each vehicle category and seat space of a leg (HTTPS GET of the setting PrecificacaoVedidIrirURL +
// "suggested_price/") and writes them into the pricing request. The point of sale calls it through
// DSPrecificacaoVedidirir; the fare engine creates it in process and treats any failure as the absence
// of an outside price.
//
// The call: TLS 1.2 only, the peer's certificate and host name verified, connect and read time-outs of
// 60000 ms each, redirects followed, no user agent. A transport failure or an HTTP error status leaves
// one line in "log/PrecificacaoVedidIrir.txt" and fails with "RD: Falha ao carregar tarifa."; so does a
// reply that is not a JSON array of objects of at least two members. A session whose service is silent
// waits for the read time-out once per call.
#include "platform/rpc/Session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TConsPrecificacaoV2; // common/uTipo.h

class TSMPrecificacaoVedidIrir : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMPrecificacaoVedidIrir";

    TSMPrecificacaoVedidIrir();
    ~TSMPrecificacaoVedidIrir() override;

    // Fills the four category prices and the four seat-space prices of the request from the service.
    void BuscarRegraPrecificacaoVedidIrir(std::shared_ptr<TConsPrecificacaoV2>& ConsPrecificacao);

    // The code of a line (write connection); empty when there is none.
    std::string LinhaCodigo(std::int32_t Linha_Id);
    // Appends a dated line to "error_vedidirir.log" in the application folder.
    static void GravarLogErro(const std::string& sTexto);

    // The time-outs of the call, in ms (60000 each unless a test sets shorter ones).
    static void DefinirTempos(long conexaoMs, long leituraMs);
};

// The server class DSPrecificacaoVedidirir is registered with DSPrecificacao by RegistrarSMPrecificacao
// (uSMPrecificacao.h).
