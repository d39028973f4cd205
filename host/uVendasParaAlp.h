#pragma once
// What the ALP module asks of the sales module while it turns ALP reservations into sold tickets.
// The sales module uses the ALP module (the sale confirmation matches its tickets to ALP itineraries),
// so the ALP module cannot include the sales module's header: the sales module installs these calls
// here (InstalarVendasParaAlp, from its registration and from the tests that use them), and the ALP
// module creates them for a call. Each call runs in the calling session, inside the caller's
// transaction, exactly as the sales module's own method of that name.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class THistoricoPassagem;
class TImpressoPersistent;
class TSessao;
class TLayout;

namespace db {
class Connection;
}

namespace host {

class TVendasParaAlp {
public:
    virtual ~TVendasParaAlp() = default;
    virtual void ClonarPassagem(const std::string& pEmpresaOrigem, const std::string& pSerieOrigem,
                                const std::string& pModeloOrigem, const std::string& pBilheteOrigem,
                                const std::string& pEmpresaDestino, const std::string& pSerieDestino,
                                const std::string& pModeloDestino, const std::string& pBilheteDestino,
                                db::Connection* pConexao) = 0;
    virtual std::string CalcTipLin(const std::string& Origem, const std::string& Destino) = 0;
    virtual void GravarMSGPA50PedagioIntegrado(std::int32_t MSGPA50_Id, rtl::Currency Valor, db::Connection* Conexao) = 0;
    virtual void DescontoPassagem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                  const std::string& Bilhete, const std::string& Agencia, const std::string& UsuarioSAT,
                                  const std::string& Nome, const std::string& Telefone, rtl::TDateTime DataHora,
                                  bool ReciboManual, double Recurso, double Efetivo) = 0;
    virtual void GravarVendaItemECF(std::int32_t pVenda_Id, const std::string& pEmpresa, const std::string& pModelo,
                                    const std::string& pSerie, const std::string& pBilhete) = 0;
    virtual void BPe_GravarVendaItem(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao) = 0;
    virtual void GravarVendaItem(std::int32_t Venda, const std::string& Empresa, const std::string& Modelo,
                                 const std::string& Serie, const std::string& Bilhete) = 0;
    // The reserved ticket "C" with the caller's history note (the contestation of an ALP).
    virtual void CancelarReserva(std::int32_t Passagem_Id, const std::shared_ptr<THistoricoPassagem>& Historico) = 0;
    // The printer unit of that serial at the agency of that code; 0 when none.
    virtual std::int32_t BuscarECFItem_Id(const std::string& NumeroSerie, const std::string& Seccionamento) = 0;
    // The lowest free computerised ticket form the session's employee holds at its agency, of company
    // Empresa and subtype SubTipo (each, when empty, any), locked until the caller's transaction ends:
    // its company, model, series and number into Impresso. False, Impresso untouched, when none.
    virtual bool ImpressoInformatizadoLivre(const TSessao& Sessao, const std::string& Empresa, const std::string& SubTipo,
                                            TImpressoPersistent& Impresso) = 0;
    // The print layout of the ticket on its computerised form (the check-in's print data), with the
    // payment descriptions (first one first) and the tax texts; nullptr when none could be built.
    virtual std::shared_ptr<TLayout> GerarLayoutImpressao_NEW(const std::string& Empresa, const std::string& Modelo,
                                                              const std::string& Serie, const std::string& Bilhete,
                                                              std::int32_t Terminal_Id,
                                                              const std::vector<std::string>& pTipoPagamento,
                                                              const std::string& pICMS, const std::string& pOutros,
                                                              bool bReimpressao) = 0;
};

using TFabricaVendasParaAlp = std::unique_ptr<TVendasParaAlp> (*)();

// Installs the factory (the last one given wins).
void DefinirVendasParaAlp(TFabricaVendasParaAlp fabrica);
// A new instance in the calling session; raises "Módulo de vendas não instalado." when none was
// installed.
std::unique_ptr<TVendasParaAlp> CriarVendasParaAlp();

} // namespace host
