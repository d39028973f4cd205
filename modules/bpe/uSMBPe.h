#pragma once
// TSMBPe: the server-method module of the electronic bus ticket. It carries one BPe client component
// (ZuBPE) whose environment and base address its creation reads from the parameters: BPeTipoAmbiente
// as an integer into Identificacao.TipoAmbiente, then only the host that value needs
// (ApiBPeHostProducao for 1, ApiBPeHostHomologacao for any other value). A parameter missing raises
// "Parametro não configurado: %s" and the module is not created. Errors of the component go to the
// debug log as "Codigo: <code> - <text>" and nowhere else.
//
// One instance per client session (server class DSCBPe), or made on the spot by another module for
// one call on the caller's thread; every creation reads the parameters afresh. No method is published
// yet.
#include "modules/bpe/ZuBPe.h"
#include "platform/rpc/Session.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}

class TSMBPe : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMBPe";

    TSMBPe();
    ~TSMBPe() override;

    TZuBPE& ZuBPE() { return *FZuBPE; }

    // The component's error handler.
    void ZuBPEErro(std::int32_t ACodigo, const std::string& AErro);

private:
    void DSServerModuleCreate();

    std::unique_ptr<TZuBPE> FZuBPE;
};

void RegistrarSMBPe(rpc::TDSServer& server);
