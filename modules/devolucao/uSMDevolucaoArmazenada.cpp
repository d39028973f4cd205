// TSMDevolucao: the confirmation of a refund stored beforehand as entities (uSMDevolucaoPreparada.cpp).
// One transaction of the session's write connection at READ COMMITTED, after the agency gate: the
// refund's tickets are locked in ascending id (the order every refund takes them in), then the
// header, which every writer of a stored refund locks; under those locks a refund already confirmed
// or reversed is refused (it would be renumbered and its cash booked out again), every ticket must
// still be "N" and in no other live refund. The number comes from the one draw of every refund path
// (NumeracaoDevolucao.h). The request e-mail and the BPe cancellation events follow the commit, so a
// rollback never leaves an e-ticket cancelled.
// Tables read: DevolucaoPassagem, DevolucaoPassagemItem, DevolucaoPassagemCancel, MyOrb.MSGPA50 with
// its complement and links, PassagemTemp, AcertoTEF, VendaItem*, ALPPassagem*, Seccionamento,
// SeccionamentoCartaoZucard, MovimentoFinanceiro, Parametro. Written: MyOrb.MSGPA50 ("D"),
// MyOrb.MSATA63 (history), RequisitadaFaturaCredito, ZuPassagem.VendaItemStatus, DevolucaoPassagem,
// DevolucaoNumeracao, MovimentoFinanceiroItem, VendaTransacaoCartao (branded card), EnviarEmail.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/devolucao/DevolucaoPreparada.h"
#include "modules/devolucao/MultaDevolucao.h"
#include "modules/devolucao/NumeracaoDevolucao.h"
#include "modules/devolucao/SituacaoDevolucao.h"
#include "modules/devolucao/SqlDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using rtl::Currency;

namespace {

using devolucao::sql::kFaturaCredito;
using devolucao::sql::kMarcarDevolvida;

const char* const kPrefixo = "Erro ao confirmar devolução de passagem: ";
const char* const kOperacao = "Operação.....: Devolução de passagem (XE)\r\nSeccionamento: ";

const char* const kAgenciaEmitente =
    "SELECT IFNULL(S.Codigo, '') AS Codigo FROM DevolucaoPassagem D"
    " LEFT JOIN Seccionamento S ON S.Id = D.Seccionamento_Id_AgenciaEmitente WHERE D.Id = :Id";

const char* const kPassagensDaDevolucao =
    "SELECT MSGPA50_Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = :Id ORDER BY MSGPA50_Id";
const char* const kTravarPassagem = "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// Another live refund (one of the three situations, not reversed) with an item of the ticket; a
// locking read through the ticket's key, as the packet-driven confirmation reads it.
const char* const kOutraDevolucaoViva =
    "SELECT P.Empresa, P.Modelo, P.Serie, P.Bilhete, D.Numero"
    " FROM DevolucaoPassagemItem I FORCE INDEX (IX_DevolucaoPassagemItem_MSGPA50)"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE I.MSGPA50_Id = :Id AND D.Id <> :Devolucao_Id AND D.Situacao IN ('SCD', 'Solicitação', 'Devolução')"
    "   AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id)"
    " ORDER BY I.Id LIMIT 1 FOR UPDATE";

// The items with their tickets and the header's flags.
const char* const kItens =
    "SELECT P.Id, P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete, TRIM(P.TipoBilh) AS TipoBilh,"
    " IFNULL(P.Tarifa, 0) AS Tarifa, IFNULL(P.Seguro, 0) AS Seguro, IFNULL(P.Pedagio, 0) AS Pedagio,"
    " IFNULL(P.Balsa, 0) AS Balsa, IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0) AS Adicional,"
    " IF(D.DevolverTaxaEmb = 1, IFNULL(P.TaxaEmb, 0), 0) AS TaxaEmb,"
    " IFNULL(C.IntermediacaoValor, 0) AS Intermediacao, IFNULL(C.TaxaServicoValor, 0) AS TaxaServico,"
    " IFNULL(I.Credito, 0) AS Credito,"
    " IFNULL((SELECT PT.Contrato_Id FROM PassagemTemp PT WHERE PT.A50Codigo = P.Codigo AND PT.A50cModelo = P.Modelo"
    "   AND PT.A50cSerie = P.Serie AND PT.A50cBilhete = P.Bilhete ORDER BY PT.Id LIMIT 1), 0) AS Contrato_Id,"
    " " ZU_DEV_ALP_PASSAGEM " AS ALP_Id, " ZU_DEV_VENDA_PASSAGEM " AS Venda_Id,"
    " IFNULL((SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id"
    "   ORDER BY V.Id LIMIT 1), 0) AS Vinculada_Id,"
    " IF(D.CobrarMulta, 1, 0) AS CobrarMulta, IF(D.DevolverTaxaEmb, 1, 0) AS DevolverTaxaEmb,"
    " IFNULL(D.Seccionamento_Id_AgenciaEmitente, 0) AS Agencia_Id"
    " FROM DevolucaoPassagemItem I JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE I.DevolucaoPassagem_Id = :Id ORDER BY I.Id";

// The sale's first credit-card settlement (card type 1).
const char* const kCartaoCredito = "SELECT 1 FROM AcertoTEF WHERE Venda_Id = :Id AND TipoCartao = 1 LIMIT 1";

const char* const kExistePassagem = "SELECT 1 FROM MyOrb.MSGPA50 WHERE Id = :Id";
// The open cash session of the agency and user, locked: the cash-out joins it.
const char* const kMovimentoEmAberto =
    "SELECT Id FROM MovimentoFinanceiro WHERE Seccionamento_Id = :Seccionamento_Id AND Usuario_Id = :Usuario_Id"
    " AND DataHoraFechamento IS NULL ORDER BY Id DESC LIMIT 1 FOR UPDATE";
const char* const kCartaoAtivo =
    "SELECT 1 FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = :Id AND Ativo = 1 LIMIT 1";
const char* const kConfirmar =
    "UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :Numero, Situacao = :Situacao WHERE Id = :Id";

struct TItem {
    std::int32_t Id = 0, Vinculada_Id = 0, Contrato_Id = 0, ALP_Id = 0, Venda_Id = 0;
    std::string Modelo, TipoBilh;
    Currency Tarifa, Seguro, Pedagio, Balsa, Adicional, TaxaEmb, Intermediacao, TaxaServico;
    bool Credito = false;
};

class ConfirmacaoArmazenada {
public:
    ConfirmacaoArmazenada(TSMDevolucao& modulo, std::int32_t devolucao, const TSessao& sessao)
        : modulo_(modulo), id_(devolucao), sessao_(sessao), c_(KorvaneServidor->ConexaoMysqlGravacao())
    {
    }

    bool Executar(bool& pagamentoPrazo)
    {
        PortaoDaAgencia();
        try {
            if (!c_->InTransaction()) vendas::Executar(c_, "SET TRANSACTION ISOLATION LEVEL READ COMMITTED", {});
            db::NivelTransacao transacao(c_);
            Travar();
            LerItens();
            for (const TItem& i : itens_) Processar(i);
            const Currency total = base_ - multa_ + taxa_ + outros_;
            const std::string situacao = prazo_ ? "Solicitação" : "Devolução";
            if (TParametro().AsBoolean("HabilitarFechamentoDeTurno", KorvaneServidor->Seccionamento_Codigo(sessao_.Seccionamento_Id)))
                SaidaDeCaixa(total);
            const std::int32_t numero = devolucao::ProximoNumeroDevolucao(c_);
            if (!prazo_ && vendas::Existe(c_, kCartaoAtivo, {{"Id", agencia_}})) {
                try {
                    KorvaneServidor->DevolucaoCartaoZuCARD(agencia_, id_, venda_, alp_, total);
                } catch (const std::exception& e) {
                    GerarErro(std::string("Erro ao inserir devolução cartão ZuCARD: ") + e.what());
                }
            }
            vendas::Executar(c_, kConfirmar, {{"Numero", numero}, {"Situacao", situacao}, {"Id", id_}});
            transacao.Confirmar();
        } catch (const std::exception& e) {
            KorvaneServidor->InserirLog(std::string("ConfirmarDevolucaoPassagem: ") + e.what());
            GerarErro(kPrefixo + std::string(e.what()));
        }
        pagamentoPrazo = prazo_;
        if (prazo_) EmailDeSolicitacao();
        EventosBPe();
        return true;
    }

private:
    // The agency gate, before any write: the issuing agency's code within SeccNaoConfDevolucao refuses.
    void PortaoDaAgencia()
    {
        const std::string codigo = vendas::Consultar<std::string>(c_, kAgenciaEmitente, {{"Id", id_}}, "Codigo");
        if (codigo.empty()) return; // no agency: nothing to match (an empty text is within every text)
        const std::string proibidas = TParametro().AsString("SeccNaoConfDevolucao");
        if (proibidas.find(codigo) == std::string::npos) return;
        GerarErro("Agência \"" + codigo + "\" não tem permissão para confirmar devolução de passagem.\r\n\r\n"
                  "Informe os dados do agente e da agência permitida e tente novamente.");
    }

    // The tickets in ascending id, then the header; a ticket added while we waited (the header lock
    // holds item writers back from here on) is locked after them.
    void Travar()
    {
        std::set<std::int32_t> passagens;
        auto ler = [&] {
            std::vector<std::int32_t> ids;
            auto q = KorvaneServidor->GetDataSet(kPassagensDaDevolucao, c_, {{"Id", id_}});
            for (q->First(); !q->Eof(); q->Next()) ids.push_back(q->FieldByName("MSGPA50_Id").AsInteger());
            return ids;
        };
        auto travar = [&](std::int32_t p) {
            if (!passagens.insert(p).second) return;
            auto q = KorvaneServidor->GetDataSet(kTravarPassagem, c_, {{"Id", p}});
            situacao_[p] = q->IsEmpty() ? std::optional<std::string>() : q->FieldByName("SitBilh").AsString();
        };
        for (std::int32_t p : ler()) travar(p);
        devolucao::ExigirDevolucaoAberta(c_, id_);
        for (std::int32_t p : ler()) travar(p);
    }

    void LerItens()
    {
        auto q = KorvaneServidor->GetDataSet(kItens, c_, {{"Id", id_}});
        if (q->IsEmpty()) GerarErro("Não existe passagens vinculada à devolução");
        for (q->First(); !q->Eof(); q->Next()) {
            TItem i;
            i.Id = q->FieldByName("Id").AsInteger();
            i.Vinculada_Id = q->FieldByName("Vinculada_Id").AsInteger();
            i.Contrato_Id = q->FieldByName("Contrato_Id").AsInteger();
            i.ALP_Id = q->FieldByName("ALP_Id").AsInteger();
            i.Venda_Id = q->FieldByName("Venda_Id").AsInteger();
            i.Modelo = q->FieldByName("Modelo").AsString();
            i.TipoBilh = q->FieldByName("TipoBilh").AsString();
            const std::pair<const char*, Currency*> valores[] = {
                {"Tarifa", &i.Tarifa},   {"Seguro", &i.Seguro},   {"Pedagio", &i.Pedagio},
                {"Balsa", &i.Balsa},     {"Adicional", &i.Adicional}, {"TaxaEmb", &i.TaxaEmb},
                {"Intermediacao", &i.Intermediacao}, {"TaxaServico", &i.TaxaServico}};
            for (const auto& [campo, valor] : valores) *valor = q->FieldByName(campo).AsCurrency();
            i.Credito = q->FieldByName("Credito").AsInteger() == 1;
            cobrarMulta_ = q->FieldByName("CobrarMulta").AsInteger() == 1;
            agencia_ = q->FieldByName("Agencia_Id").AsInteger();
            itens_.push_back(std::move(i));
        }
        // Under the locks: still "N" and in no other live refund.
        for (const TItem& i : itens_) {
            const auto& s = situacao_[i.Id];
            if (!s) GerarErro(devolucao::kMsgPassagemNaoEncontrada);
            const std::string recusa = devolucao::RecusaSituacao(*s);
            if (!recusa.empty()) GerarErro(recusa);
            auto o = KorvaneServidor->GetDataSet(kOutraDevolucaoViva, c_, {{"Id", i.Id}, {"Devolucao_Id", id_}});
            if (!o->IsEmpty())
                GerarErro("Já existe uma devolução para o bilhete abaixo: \r\n\r\nEmpresa: " + o->FieldByName("Empresa").AsString() +
                          "\r\nModelo: " + o->FieldByName("Modelo").AsString() + "\r\nSerie: " +
                          o->FieldByName("Serie").AsString() + "\r\nBilhete: " + o->FieldByName("Bilhete").AsString() +
                          "\r\nNº Devolução: " + o->FieldByName("Numero").AsString() + "\r\n\r\nNão é possível continuar!");
        }
    }

    std::string Historico() const
    {
        return std::string(kOperacao) + sessao_.Seccionamento_Codigo + " - " + sessao_.Seccionamento_Nome + "\r\n" +
               "Data e hora..: " + rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) " + "\r\n" +
               "Usuário......: " + sessao_.Funcionario_CodigoSAT + " - " + sessao_.Funcionario_NomeUsual + "\r\n";
    }

    void MarcarDevolvida(std::int32_t passagem)
    {
        vendas::Executar(c_, kMarcarDevolvida, {{"Id", passagem}});
        KorvaneServidor->GravarHistoricoPassagem(passagem, Historico(), c_);
    }

    // One item: its tickets "D", its share of the totals, the requisition credit, the online sale item
    // cancelled, and whether it is paid later.
    void Processar(const TItem& i)
    {
        MarcarDevolvida(i.Id);
        if (i.Vinculada_Id != 0 && vendas::Existe(c_, kExistePassagem, {{"Id", i.Vinculada_Id}})) MarcarDevolvida(i.Vinculada_Id);
        const Currency parte = i.Tarifa + i.Intermediacao + i.TaxaServico;
        base_ += parte;
        taxa_ += i.TaxaEmb;
        outros_ += i.Seguro + i.Balsa + i.Pedagio;
        if (cobrarMulta_) multa_ += devolucao::CalcularMulta(parte);
        const bool requisitada = i.TipoBilh == "02" && i.Contrato_Id != 0;
        if (requisitada)
            vendas::Executar(c_, kFaturaCredito, {{"Id", i.Id}, {"Contrato_Id", i.Contrato_Id},
                                                  {"Valor", parte + i.Seguro + i.Adicional + i.TaxaEmb}});
        TSMVendas().CancelamentoStatusCanal(i.Id);
        // Paid later: an item on credit, a requisition with a contract, or a sale paid by credit card.
        if (i.Credito || requisitada || (i.Venda_Id > 0 && vendas::Existe(c_, kCartaoCredito, {{"Id", i.Venda_Id}})))
            prazo_ = true;
        if (venda_ == 0) venda_ = i.Venda_Id;
        if (alp_ == 0) alp_ = i.ALP_Id;
    }

    // The refund total out of the open cash session of the session's agency and user; without
    // one the confirmation is refused (an item of no cash session is counted by no close).
    void SaidaDeCaixa(Currency total)
    {
        const std::int32_t movimento = vendas::Consultar<std::int32_t>(
            c_, kMovimentoEmAberto, {{"Seccionamento_Id", sessao_.Seccionamento_Id}, {"Usuario_Id", sessao_.Usuario_Id}}, "Id");
        if (movimento == 0) GerarErro("Não há movimento financeiro (caixa) em aberto para o usuário nesta agência.");
        KorvaneServidor->GravarMovimentoFinanceiro(movimento, 3, id_, Currency(), total);
    }

    void EmailDeSolicitacao()
    {
        try {
            modulo_.GerarEmailDevolucao(id_);
        } catch (const std::exception& e) {
            KorvaneServidor->LogServidor("ConfirmarDevolucaoPassagem: e-mail de solicitação da devolução " +
                                         std::to_string(id_) + " não gerado: " + e.what());
        }
    }

    // The BPe cancellation events, after the commit: a failing item is logged and the others go on.
    void EventosBPe()
    {
        for (const TItem& i : itens_) {
            if (!rtl::StartsText("BPE", i.Modelo)) continue;
            try {
                TSMBPe bpe;
                std::string protocolo, chave;
                bpe.BPe_EnviarEventoDeCancelamento(i.Id, protocolo, chave);
                if (i.Vinculada_Id != 0 && vendas::Existe(c_, kExistePassagem, {{"Id", i.Vinculada_Id}}))
                    bpe.BPe_EnviarEventoDeCancelamento(i.Vinculada_Id, protocolo, chave);
            } catch (const std::exception& e) {
                KorvaneServidor->LogServidor("ConfirmarDevolucaoPassagem: evento de cancelamento BPe da passagem " +
                                             std::to_string(i.Id) + " não enviado: " + e.what());
            }
        }
    }

    TSMDevolucao& modulo_;
    const std::int32_t id_;
    const TSessao sessao_;
    db::Connection* c_;
    std::map<std::int32_t, std::optional<std::string>> situacao_;
    std::vector<TItem> itens_;
    bool cobrarMulta_ = false, prazo_ = false;
    std::int32_t agencia_ = 0, venda_ = 0, alp_ = 0;
    Currency base_, multa_, taxa_, outros_;
};

} // namespace

bool TSMDevolucao::ConfirmarDevolucaoPassagem(std::int32_t pDevolucao_Id, const std::shared_ptr<TSessao>& pSessao,
                                              bool /*pSolicitacao*/, rpc::Out<bool>& ePagamentoPrazo)
{
    const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
    bool prazo = false;
    ePagamentoPrazo = false;
    const bool r = ConfirmacaoArmazenada(*this, pDevolucao_Id, sessao).Executar(prazo);
    ePagamentoPrazo = prazo;
    return r;
}
