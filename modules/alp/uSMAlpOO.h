#pragma once
// TSMAlpOO: the ALP record as an entity (orm/tbAlp.h) for the modules that load and store it without
// the dataset provider. The module has no state and no design-time queries. The server class DSCAlpOO
// and its published methods are registered in uSMAlpOORegistro.cpp.
#include "platform/rpc/Session.h"

#include <cstdint>
#include <memory>
#include <string_view>

class TCLAlp;

class TSMAlpOO : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMAlpOO";

    // The ALP by id (read connection) with its agencies, agent, client, passenger and refund date; an
    // ALP never refunded, or without client or passenger, loads with those left empty. An unknown id
    // gives an empty entity (Id 0). The caller owns it.
    std::shared_ptr<TCLAlp> CarregarAlp(std::int32_t pId);
    // Stores the ALP's own row on the session's write connection: an update when its Id is not 0,
    // else an insert whose key comes back in the entity. A failure raises its message and leaves the
    // entity's key as it came.
    void Execute(std::shared_ptr<TCLAlp>& pAlp);
};

// Publishes DSCAlpOO (uSMAlpOORegistro.cpp); RegistrarSMAlp, the folder's one registration, calls it.
namespace rpc {
class TDSServer;
}
void PublicarSMAlpOO(rpc::TDSServer& server);
