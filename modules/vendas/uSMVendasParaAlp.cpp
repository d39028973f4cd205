// TSMVendas: the calls the ALP module makes while it turns ALP reservations into sold tickets, each
// on a TSMVendas of the calling session (host/uVendasParaAlp.h says why they go through host/).
#include "common/uLayoutImpressao.h"
#include "host/uVendasParaAlp.h"
#include "modules/vendas/VendasParaAlp.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Classes.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Adapts TSMVendas to the interface through which the ALP module reaches sales, so that module
// depends on host types only. InstalarVendasParaAlp registers the factory, the factory makes an
// adapter on request, and each call is forwarded to the TSMVendas the adapter holds. Connections
// received are passed on unchanged, so those calls stay inside the caller's transaction. Where the
// two signatures differ, the adapter fills in fixed arguments or converts types.
class TVendasParaAlpSessao : public host::TVendasParaAlp {
public:
    void ClonarPassagem(const std::string& pEmpresaOrigem, const std::string& pSerieOrigem,
                        const std::string& pModeloOrigem, const std::string& pBilheteOrigem,
                        const std::string& pEmpresaDestino, const std::string& pSerieDestino,
                        const std::string& pModeloDestino, const std::string& pBilheteDestino,
                        db::Connection* pConexao) override
    {
        // Series comes before model in this call, while the other ticket calls here put model
        // first. All are strings, so the compiler would not notice a swap.
        vendas_.ClonarPassagem(pEmpresaOrigem, pSerieOrigem, pModeloOrigem, pBilheteOrigem, pEmpresaDestino, pSerieDestino,
                               pModeloDestino, pBilheteDestino, pConexao);
    }
    std::string CalcTipLin(const std::string& Origem, const std::string& Destino) override
    {
        return vendas_.CalcTipLin(Origem, Destino);
    }
    void GravarMSGPA50PedagioIntegrado(std::int32_t MSGPA50_Id, rtl::Currency Valor, db::Connection* Conexao) override
    {
        vendas_.GravarMSGPA50PedagioIntegrado(MSGPA50_Id, Valor, Conexao);
    }
    void DescontoPassagem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                          const std::string& Bilhete, const std::string& Agencia, const std::string& UsuarioSAT,
                          const std::string& Nome, const std::string& Telefone, rtl::TDateTime DataHora, bool ReciboManual,
                          double Recurso, double Efetivo) override
    {
        // The interface has no counterpart for the last four arguments, so each call from this
        // side sends zeros and an empty text.
        vendas_.DescontoPassagem(Empresa, Modelo, Serie, Bilhete, Agencia, UsuarioSAT, Nome, Telefone, DataHora, ReciboManual,
                                 Recurso, Efetivo, 0, 0, 0, "");
    }
    void GravarVendaItemECF(std::int32_t pVenda_Id, const std::string& pEmpresa, const std::string& pModelo,
                            const std::string& pSerie, const std::string& pBilhete) override
    {
        // The closing argument is fixed at 0 because callers of the interface cannot supply it.
        vendas_.GravarVendaItemECF(pVenda_Id, pEmpresa, pModelo, pSerie, pBilhete, 0);
    }
    void BPe_GravarVendaItem(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao) override
    {
        vendas_.BPe_GravarVendaItem(Venda_Id, MSGPA50_Id, pConexao);
    }
    void GravarVendaItem(std::int32_t Venda, const std::string& Empresa, const std::string& Modelo,
                         const std::string& Serie, const std::string& Bilhete) override
    {
        vendas_.GravarVendaItem(Venda, Empresa, Modelo, Serie, Bilhete);
    }
    void CancelarReserva(std::int32_t Passagem_Id, const std::shared_ptr<THistoricoPassagem>& Historico) override
    {
        vendas_.CancelarReserva(Passagem_Id, Historico);
    }
    std::int32_t BuscarECFItem_Id(const std::string& NumeroSerie, const std::string& Seccionamento) override
    {
        return vendas_.BuscarECFItem_Id(NumeroSerie, Seccionamento);
    }
    bool ImpressoInformatizadoLivre(const TSessao& Sessao, const std::string& Empresa, const std::string& SubTipo,
                                    TImpressoPersistent& Impresso) override
    {
        // Impresso is filled by reference only when the result is true. The form is read with a
        // row lock, so the call belongs inside the transaction that uses the form.
        return vendas_.ImpressoInformatizadoLivre(Sessao, Empresa, SubTipo, Impresso);
    }
    std::shared_ptr<TLayout> GerarLayoutImpressao_NEW(const std::string& Empresa, const std::string& Modelo,
                                                      const std::string& Serie, const std::string& Bilhete,
                                                      std::int32_t Terminal_Id,
                                                      const std::vector<std::string>& pTipoPagamento,
                                                      const std::string& pICMS, const std::string& pOutros,
                                                      bool bReimpressao) override
    {
        // The sales method takes its own string list type, so the vector is copied into one,
        // keeping the order of the payment types.
        rtl::TStringList tipos;
        for (const std::string& t : pTipoPagamento) tipos.Add(t);
        // Holds the layout the sales method hands back through an output argument; it is read only
        // after the call, to become an ordinary return value.
        rpc::Out<std::shared_ptr<TLayout>> layout;
        vendas_.GerarLayoutImpressao_NEW(Empresa, Modelo, Serie, Bilhete, Terminal_Id, layout, tipos, pICMS, pOutros,
                                         bReimpressao);
        return *layout;
    }

private:
    // Held by value, so it lives exactly as long as the adapter, and successive calls on one
    // adapter work on the same TSMVendas.
    TSMVendas vendas_;
};

// Each call makes a new adapter and gives its ownership to the caller, so no TSMVendas is shared
// between callers.
std::unique_ptr<host::TVendasParaAlp> Criar() { return std::make_unique<TVendasParaAlpSessao>(); }

} // namespace

// Hands over the factory function, not an instance. It has to run before the first ALP call that
// asks host for an adapter.
void InstalarVendasParaAlp() { host::DefinirVendasParaAlp(&Criar); }
