#pragma once
// TSMDevolucao: the refunds module. For now it holds the permission check of client actions that the
// refund screens ask, on the session's read connection (the rule in host/uPermissao.h).
// One instance per client session.
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}
class TContaReembolso;
class TDevolucaoPassagemV2;
class TSessao;

class TSMDevolucao : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMDevolucao";

    // Whether the user may use the action `Permissao`, under the user's own profile; a user without a
    // profile raises "não foi possível determinar o perfil do Usuário!" and "Tente novamente por
    // favor." on two lines.
    bool VerificarPermissao(const std::string& Permissao, std::int32_t User_Id);

    // ---- Refund confirmation (uSMDevolucaoConfirmacao.cpp; the generations in GeracaoDevolucao.h) ----
    // The refund of the tickets of cdsDados (the rows of the eligibility packet) in one transaction of
    // the session's write connection: header, items, the tickets "D" with their history notes and
    // linked tickets, insurance, the split over the sale's payments, requisition credit, branded-card
    // row, number, fine vouchers, wallet credit and cash-back reversal; the request e-mail and the BPe
    // cancellation events after the commit. The rows' tickets are locked in ascending id before the
    // duplicate check; a ticket no longer "N" under the lock is refused. Result: the refund's id. Any
    // failure before the commit leaves nothing and raises "Erro ao gravar a devolução de passagem: " +
    // its message. cdsCashback is not read.
    std::int32_t ConfirmarDevolucaoPassagemV4(const rtl::Variant& cdsDados, const rtl::Variant& cdsCashback,
                                              const std::shared_ptr<TSessao>& pSessao,
                                              const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2,
                                              const std::shared_ptr<TContaReembolso>& pContaReembolso);
    std::int32_t ConfirmarDevolucaoPassagemV3(const rtl::Variant& cdsDados, const rtl::Variant& cdsCashback,
                                              const std::shared_ptr<TSessao>& pSessao,
                                              const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2);
    std::int32_t ConfirmarDevolucaoPassagemV2(const rtl::Variant& cdsDados, const std::shared_ptr<TSessao>& pSessao,
                                              const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2);
};

void RegistrarSMDevolucao(rpc::TDSServer& server);
