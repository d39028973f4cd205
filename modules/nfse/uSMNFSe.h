#pragma once
// TSMNFSe: the service invoice (NFS-e) recorded for a ticket, read from both invoice stores, and the
// correction of the customer the ticket's invoice request is made out to. The invoices themselves are
// issued and stored by other programs; the module holds no state between calls.
//
// Both methods run on the session's write connection (a read sees the caller's open writes); every
// value is bound. The methods are in uSMNFSe.cpp, the server class DSNFSe in uSMNFSeRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace rpc {
class TDSServer;
}
class TNFSeDados; // common/uTipo/Passagem.h

class TSMNFSe : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMNFSe";

    TSMNFSe();
    ~TSMNFSe() override;

    // The ticket's invoice requests with their invoice from the main store (NFSe) and from ZuMais.NFSe,
    // equal rows once; an empty packet for a ticket without a request or whose invoice is in neither.
    rtl::Variant CarregarDadosNFSePorPassagem(std::int32_t iPassagem_Id);
    // Writes the customer fields of Dados (empty texts as empty texts) on the request
    // Dados.VendaPassagemNFSe_Id in one transaction; true also when no request has that id. A failure
    // rolls back and raises "Erro ao atualizar dados do cliente: " and its reason.
    bool AlterarDadosNFSe(std::shared_ptr<TNFSeDados>& Dados);
};

void RegistrarSMNFSe(rpc::TDSServer& server);
