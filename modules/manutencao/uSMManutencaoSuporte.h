#pragma once
// TSMManutencaoSuporte: the corrections that support staff make by hand from the back-office support
// screen (tickets, sales, payments, pre-paid vouchers, electronic-ticket settings).
//
// Conventions of every method:
//   - first the support gate (VerificarPermissaoSuporte): the user logged in on the calling session
//     must hold "actManutencaoSuporte" of the module "ManutencaoSuporte" in Permissoes; no login, no
//     grant, a blocked grant or a user id argument that names another user is refused with
//     "Usuário sem permissão para manutenção de suporte." before anything is read or written;
//   - a correction and its audit row (RegistrarLogSuporte, one LogSistema row) are one transaction on
//     the session's write connection: the writer raises, so no correction stands without its row and
//     a failed correction leaves no row; the row carries the logged-in user;
//   - a ticket named by identity (pEmpresa, pModelo, pSerie, pBilhete) is the MyOrb.MSGPA50 row of
//     that Codigo, Modelo padded left with blanks to 10, Serie with blanks to 5 and Bilhete with "0"
//     to 10, the padding done by the database on the bound values;
//   - every value from the caller is bound as a statement parameter.
//
// Families, one source file each: the ticket corrections (uSMManutencaoSuportePassagem*.cpp), the
// sales, payments and settings corrections (uSMManutencaoSuporteVendas*.cpp). The gate and the audit
// writer are in uSMManutencaoSuporte.cpp; the server class and its published methods are registered
// in uSMManutencaoSuporteRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rpc {
template <class T>
class Out; // platform/rpc/Out.h
class TDSServer;
}

class TSMManutencaoSuporte : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMManutencaoSuporte";

    TSMManutencaoSuporte();
    ~TSMManutencaoSuporte() override;

    // ---- Ticket corrections -----------------------------------------------------------------------
    // Passenger data and situation.
    void CarregarDadosPassagem(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                               const std::string& pBilhete, rpc::Out<std::string>& sNome,
                               rpc::Out<std::string>& sDoumento, rpc::Out<std::string>& sOrgExp,
                               rpc::Out<std::string>& sSituacao);
    bool AlterarDadosPassageiro(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                const std::string& pBilhete, const std::string& pNome, const std::string& pDocumento,
                                const std::string& pTipo, std::int32_t pUsuario_Id);
    // Situation and type of a ticket by id; refused for a ticket bound to the ZuCard card.
    void AlterarSitBilhete(std::int32_t iUsuario_Id, std::int32_t iPassagem_Id, const std::string& sSitBilh);
    bool AlterarSituacaoBilhete(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                const std::string& pBilhete, const std::string& pSituacao, std::int32_t pUsuario_Id);
    void AlterarTipoBilhete(std::int32_t iUsuario_Id, std::int32_t iPassagem_Id, const std::string& sTipoBilhete);
    // Model and seat.
    bool AlterarBPe_Para_Voucher(std::int32_t iPassagem_Id);
    void VoltarPoltronaMarcada(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                               const std::string& pBilhete, std::int32_t pUsuario_Id);
    rtl::Variant CarregarDadosPassagemComplemento(const std::string& pEmpresa, const std::string& pModelo,
                                                  const std::string& pSerie, const std::string& pBilhete);
    // Cashier dates of the ticket, of its re-marking and of its substitution.
    rtl::TDateTime CarregarDadosPassagemDataCaixa(const std::string& pEmpresa, const std::string& pModelo,
                                                  const std::string& pSerie, const std::string& pBilhete);
    bool AlterarDataCaixaPassagem(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                  const std::string& pBilhete, rtl::TDateTime dDataCaixa, bool eNull,
                                  std::int32_t iUsuario_Id);
    rtl::TDateTime CarregarDadosRemarcacaoDataCaixa(std::int32_t pRemarcacao_Id, const std::string& pEmpresa,
                                                    const std::string& pModelo, const std::string& pSerie,
                                                    const std::string& pBilhete);
    bool AlterarDataCaixaRemarcacao(std::int32_t pRemarcacao_Id, const std::string& pEmpresa,
                                    const std::string& pModelo, const std::string& pSerie, const std::string& pBilhete,
                                    rtl::TDateTime dDataCaixa, bool eNull, std::int32_t pUsuario_Id);
    rtl::TDateTime CarregarDadosPassagemVinculo(const std::string& pEmpresa, const std::string& pModelo,
                                                const std::string& pSerie, const std::string& pBilhete,
                                                rpc::Out<std::int32_t>& pVendaSubstituicao_Id);
    bool AlterarDataCaixaVendaSubstituicao(std::int32_t pVendaSubstituicao_Id, rtl::TDateTime pDataCaixa,
                                           std::int32_t pUsuario_Id);
    // The printed form of the ticket.
    void CarregarDadosImpresso(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                               const std::string& pBilhete, rpc::Out<bool>& bUtilizado, rpc::Out<bool>& bCancelado,
                               rpc::Out<bool>& bDestruido, rpc::Out<bool>& bExtraviado, rpc::Out<bool>& bEmTransito);
    bool AlterarDadosProdutoIndividual(const std::string& pEmpresa, const std::string& pModelo,
                                       const std::string& pSerie, const std::string& pBilhete, bool bUtilizado,
                                       bool bCancelado, bool bDestruido, bool bExtraviado, bool bEmTransito,
                                       std::int32_t pUsuario_Id);
    // Internet tickets to cancel.
    rtl::Variant CarregarPassagensWebCancelar();
    rtl::Variant CarregarPassagensWebEmitidasBPE();
    bool AtualizarPassagemWebCancelar(std::int32_t iPassagem_Id);
    // Duplicates and substitution links.
    rtl::Variant ConsultarBilhetesDuplicados(const std::string& pEmpresa, const std::string& pModelo,
                                             const std::string& pSerie, const std::string& pBilhete);
    rtl::Variant CarregarPassagemVinculada(const std::string& pEmpresa, const std::string& pModelo,
                                           const std::string& pSerie, const std::string& pBilhete, bool ePrincipal);
    bool VincularPassagemSubstituicao(const std::string& pEmpresaSub, const std::string& pModeloSub,
                                      const std::string& pSerieSub, const std::string& pBilheteSub,
                                      const std::string& pEmpresaNova, const std::string& pModeloNova,
                                      const std::string& pSerieNova, const std::string& pBilheteNova,
                                      rtl::Currency pValor, bool eRemarcacao, std::int32_t iUsuario_Id);

    // ---- Sales, payments and settings corrections -------------------------------------------------
    // (declared here by their own family, uSMManutencaoSuporteVendas*.cpp)
    // Sale state (uSMManutencaoSuporteVendas.cpp): the sale locked in the state it leaves; a sale with
    // card postings is refused.
    bool ConfirmarVendaPendente(std::int32_t pVenda_Id, std::int32_t pUsuario_Id);
    bool VoltarVendaPendente(std::int32_t pVenda_Id, std::int32_t pUsuario_Id);
    // A sale for each internet ticket without one (the ids of "lista_passagens.txt" in the application
    // folder when it exists, else iPassagem_Id), one transaction per ticket; true when one was made.
    bool GerarNumeroDeVendaPorPassagem(std::int32_t iPassagem_Id, std::int32_t iUsuario_Id);
    // Payments (uSMManutencaoSuporteVendasPagamento.cpp).
    rtl::Variant CarregarFormasDePagamentoDaVenda(std::int32_t pVenda_Id);
    bool ExcluirFormaDePagamentoDaVenda(std::int32_t pVendaPlanoAcerto_Id, std::int32_t iUsuario_Id);
    bool AlterarCodigoAutorizacaoTEF(const std::string& pCodigoAnterior, const std::string& pCodigoNovo,
                                     std::int32_t pUsuario_Id, rpc::Out<std::string>& sMsg);
    rtl::Variant ConsultarPassagensPorCodigoAutorizacaoTEF(const std::string& pCodigo, rtl::TDateTime pData,
                                                           std::int32_t pUsuario_Id);
    // Pre-paid vouchers (uSMManutencaoSuporteVendasAlp.cpp).
    bool GerarNumeroEConfirmarALP(std::int32_t iALP_Id, const std::string& sTipo);
    void AtualizarContraPartida(std::int32_t iALP_Id, std::int32_t iAgente_Id, std::int32_t iAgencia_Id);
    bool ClonarPassagemEmitidaEmReserva(std::int32_t iPassagem_Id, std::int32_t iPassagemComplemento_Id,
                                        std::int32_t iALPPassagemEmitida_Id, std::int32_t iALPassagem_Id);
    // Settings and look-ups (uSMManutencaoSuporteVendasConfiguracao.cpp).
    rtl::Variant CarregarUFsHabilitadas();
    bool HabilitarDesabilitarModoContingenciaUF(std::int32_t pUF_CodigoIBGE, bool pHabilitar);
    rtl::Variant CarregarUsuariosAtivosPorAgencia(std::int32_t pCodAgencia);

    // A sale's pending state changed (0 pending, 1 confirmed): the refusals, and the label of its row.
    struct TMudancaEstadoVenda {
        int De, Para;
        const char* RecusaCartao;
        const char* RecusaEstado;
        const char* Rotulo;
    };

private:
    // The sale locked in the state it leaves, then changed with its audit row, one transaction; a sale
    // with card postings is refused first.
    void MudarEstadoDaVenda(std::int32_t Venda_Id, std::int32_t Usuario_Id, const TMudancaEstadoVenda& Mudanca);

public:
    // ---- end of the sales, payments and settings corrections --------------------------------------

    // The refusal of the support gate.
    static constexpr const char* kSemPermissao = "Usuário sem permissão para manutenção de suporte.";
    // The grant that the gate asks, and its module in Permissoes.
    static constexpr const char* kPermissaoSuporte = "actManutencaoSuporte";
    static constexpr const char* kModuloPermissao = "ManutencaoSuporte";

protected:
    // The support gate for a method that takes no user id: the logged-in user's id, or the refusal.
    std::int32_t VerificarPermissaoSuporte();
    // The same for a method that takes one: Usuario_Id must be the logged-in user's own id.
    std::int32_t VerificarPermissaoSuporte(std::int32_t Usuario_Id);

    // The audit row of a correction: one LogSistema row (Sistema "ZGV XE", Operacao "Manutenção
    // suporte", Atualizado 0, the database's date and time) on the session's write connection. Raises
    // when the row cannot be written, so that inside the correction's transaction it undoes the
    // correction.
    void RegistrarLogSuporte(const std::string& Texto, const std::string& Mensagem, std::int32_t Usuario_Id);

    // Runs corpo in one transaction on the session's write connection: commits when it returns,
    // rolls back and raises again the same error when it raises.
    void EmTransacao(const std::function<void()>& corpo);
};

// Registers the server class DSManutencaoSuporte (module TSMManutencaoSuporte) and its published methods.
void RegistrarSMManutencaoSuporte(rpc::TDSServer& server);
