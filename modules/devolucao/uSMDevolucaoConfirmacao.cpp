// TSMDevolucao: the refund confirmation, three generations on one frame (GeracaoDevolucao.h). The
// frame runs in one transaction of the session's write connection; the modules it calls (sales,
// cash-back, boarding fee) join it. The BPe events and the request e-mail come after the commit.
//
// Concurrency: the transaction runs at READ COMMITTED. The rows' tickets are locked (MyOrb.MSGPA50
// FOR UPDATE, ascending id) before the duplicate check, whose read is a locking one as well; a second
// confirmation of one ticket waits for the first and then hears the duplicate refusal. Under the lock
// every ticket must still be "N". The number is drawn under the one lock row of refund numbers
// (NumeracaoDevolucao.h).
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Substituicao.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/cashback/uSMCashBack.h"
#include "modules/devolucao/GeracaoDevolucao.h"
#include "modules/devolucao/NumeracaoDevolucao.h"
#include "modules/devolucao/RateioReembolso.h"
#include "modules/devolucao/SituacaoDevolucao.h"
#include "modules/devolucao/SqlDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devolucao {

const TGeracaoDevolucao& GeracaoV4()
{
    static const TGeracaoDevolucao g{
        "ConfirmarDevolucaoPassagemV4",
        /*CabecalhoCompleto*/ true, /*ItemCompleto*/ true, /*Cashback*/ true,
        "Operação.....: Devolução de passagem (PDV)\r\nSeccionamento: ",
        /*RecusaLarga*/ true, /*PularRepetida*/ true,
        /*VinculosETaxa*/ true, /*ItemNoVoucher*/ false, /*SeguroAposItem*/ false,
        TRegraRateio::AposItem,
        /*EmailAntesDosEventos*/ true,
    };
    return g;
}

const TGeracaoDevolucao& GeracaoV3()
{
    static const TGeracaoDevolucao g{
        "ConfirmarDevolucaoPassagemV3",
        true, true, true,
        "Operação.....: Devolução de passagem (PDV)\r\nSeccionamento: ",
        true, true,
        true, false, false,
        TRegraRateio::AposMarcacao,
        true,
    };
    return g;
}

const TGeracaoDevolucao& GeracaoV2()
{
    static const TGeracaoDevolucao g{
        "ConfirmarDevolucaoPassagemV2",
        false, false, false,
        "Operação.....: Devolução de passagem (XE)\r\nSeccionamento: ",
        false, false,
        false, true, true,
        TRegraRateio::Nenhum,
        false,
    };
    return g;
}

} // namespace devolucao

namespace {

using devolucao::sql::kFaturaCredito;
using devolucao::sql::kMarcarDevolvida;

using devolucao::TGeracaoDevolucao;
using devolucao::TRegraRateio;

const char* const kPrefixo = "Erro ao gravar a devolução de passagem: ";
const char* const kOperacaoSCD = "Operação.....: SCD Emitido\r\nSeccionamento: ";

// ---- Statements -----------------------------------------------------------------------------------

// The ticket under its lock, with what the later steps ask of it (the boarding-fee and link steps
// read these columns of every ticket they name).
const char* const kTravarPassagem =
    "SELECT Id, SitBilh, Empresa, CodEmb, CodAgExt, TipoBilh, Modelo FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// The principal of the ticket's latest issue link (type 10).
const char* const kPrincipalEmissao =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Id AND Tipo = 10 ORDER BY Id DESC LIMIT 1";

// A live refund (one of the three situations, not reversed) with an item of the ticket or of its
// issue principal; a locking read, so that a refund committed while we waited for the ticket is seen.
// Through the ticket's key: walked in id order (for the first item) the read would lock its way
// through every other refund's new items and deadlock with them.
const char* const kRecusaLarga =
    "SELECT P.Empresa, P.Modelo, P.Serie, P.Bilhete, D.Numero"
    " FROM DevolucaoPassagemItem I FORCE INDEX (IX_DevolucaoPassagemItem_MSGPA50)"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE I.MSGPA50_Id IN (:Id, :Principal) AND D.Situacao IN ('SCD', 'Solicitação', 'Devolução')"
    "   AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id)"
    " ORDER BY I.Id LIMIT 1 FOR UPDATE";
// The second generation's: a confirmed, not reversed refund in "Solicitação" or "Devolução" with an
// item of the ticket itself.
const char* const kRecusaEstreita =
    "SELECT P.Empresa, P.Modelo, P.Serie, P.Bilhete, D.Numero"
    " FROM DevolucaoPassagemItem I FORCE INDEX (IX_DevolucaoPassagemItem_MSGPA50)"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE I.MSGPA50_Id = :Id AND D.Confirmada = 1 AND D.Situacao IN ('Solicitação', 'Devolução')"
    "   AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id)"
    " ORDER BY I.Id LIMIT 1 FOR UPDATE";

const char* const kCabecalhoCompleto =
    "INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
    " Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, Pessoa_Nome_Cliente, Pessoa_Documento_Cliente, DataOperacao,"
    " DataRegistro, HoraRegistro, DevolverTaxaEmb, CobrarMulta, CobrarComissao, Obs, Confirmada, Situacao,"
    " ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorMulta, ValorCashback, Automatica,"
    " RestituirCarteiraDigital, DataLiberarPagamento)"
    " VALUES (:Tipo_Id, :Agencia_Id, :Usuario_Id, :Agente_Id, :Cliente_Id, :Cliente_Nome, :Cliente_Doc, :Data,"
    " :Data, :Hora, :DevolverTaxaEmb, :CobrarMulta, 0, :Obs, 0, :Situacao, 0, 0, 0, 0, 0, :Carteira, :Liberar)";
const char* const kCabecalhoV2 =
    "INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
    " Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, DataOperacao, DataRegistro, HoraRegistro, DevolverTaxaEmb,"
    " CobrarMulta, CobrarComissao, Obs, Confirmada, Situacao, ValorRestituirViaFatura, ValorRestituirViaAgencia,"
    " ValorMulta, Automatica)"
    " VALUES (:Tipo_Id, :Agencia_Id, :Usuario_Id, :Agente_Id, :Cliente_Id, :Data, :Data, :Hora, :DevolverTaxaEmb,"
    " :CobrarMulta, 0, :Obs, 0, :Situacao, 0, 0, 0, 0)";

const char* const kItemCompleto =
    "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho,"
    " ValorDinheiro, ValorCredito, ValorCashback, Identificador)"
    " VALUES (:Devolucao_Id, :Id, 0, :Credito, 0, :Dinheiro, :ValorCredito, :Cashback, :Identificador)";
const char* const kItemV2 =
    "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho,"
    " ValorDinheiro, ValorCredito)"
    " VALUES (:Devolucao_Id, :Id, 0, :Credito, 0, :Dinheiro, :ValorCredito)";

// The same columns of a ticket the call does not lock (linked tickets).
const char* const kPassagemTaxa =
    "SELECT Id, SitBilh, Empresa, CodEmb, CodAgExt, TipoBilh, Modelo FROM MyOrb.MSGPA50 WHERE Id = :Id";


// The live travel insurance of a ticket.
const char* const kSeguroVivo =
    "SELECT S.Id FROM SeguroViagemPassagem S WHERE S.Passagem_Id = :Id AND NOT EXISTS"
    " (SELECT 1 FROM SeguroViagemPassagemCancelamento C WHERE C.SeguroViagemPassagem_Id = S.Id) ORDER BY S.Id LIMIT 1";
const char* const kSeguroCancelado =
    "SELECT 1 FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = :Id LIMIT 1";
const char* const kCancelarSeguro =
    "INSERT INTO SeguroViagemPassagemCancelamento (SeguroViagemPassagem_Id) VALUES (:Id)";
// The ticket's first travel-insurance link (type 11, the ticket as principal).
const char* const kVinculadaSeguro =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Id AND Tipo = 11 ORDER BY Id LIMIT 1";
// The VOUCHER a BPe ticket replaced: the principal of its latest issue link, still "E".
const char* const kVoucherSubstituido =
    "SELECT P.Id FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Id = (SELECT MAX(L.Id) FROM MyOrb.PassagemVinculo L WHERE L.Passagem_Id_Vinculada = :Id AND L.Tipo = 10)"
    "   AND TRIM(P.Modelo) = 'VOUCHER' AND P.SitBilh = 'E'";

const char* const kCartaoAtivo =
    "SELECT 1 FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = :Id AND Ativo = 1 LIMIT 1";

const char* const kConfirmarCompleto =
    "UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :Numero, ValorMulta = :Multa, ValorCashback = :Cashback,"
    " ValorRestituirViaFatura = :Fatura, ValorRestituirViaAgencia = :Agencia WHERE Id = :Id";
const char* const kConfirmarV2 =
    "UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :Numero, ValorMulta = :Multa,"
    " ValorRestituirViaFatura = :Fatura, ValorRestituirViaAgencia = :Agencia WHERE Id = :Id";

// ---- Helpers ----------------------------------------------------------------------------------------

using vendas::Existe;

std::unique_ptr<db::Query> Abrir(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, c, params);
}

std::int32_t Inteiro(db::Connection* c, const char* sql, const db::TParamValues& params, const char* coluna)
{
    return vendas::Consultar<std::int32_t>(c, sql, params, coluna);
}

// A packet field as the client sent it; an absent or empty field counts 0 (older clients send fewer).
std::int32_t CampoInteiro(const data::TClientDataSet& cds, const char* nome)
{
    const data::TField* f = cds.FindField(nome);
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
rtl::Currency CampoMoeda(const data::TClientDataSet& cds, const char* nome)
{
    const data::TField* f = cds.FindField(nome);
    return f == nullptr || f->IsNull() ? rtl::Currency() : f->AsCurrency();
}
std::string CampoTexto(const data::TClientDataSet& cds, const char* nome)
{
    const data::TField* f = cds.FindField(nome);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

bool EhBPe(const std::string& modelo) { return rtl::StartsText("BPE", rtl::Trim(modelo)); }

// A ticket refunded with a main ticket (linked excess tickets), for the BPe events after the commit.
struct TBilheteDevolvido {
    std::int32_t id = 0;
    std::int32_t tipo = 0;
    bool eBPe = false;
};

// The columns of a ticket the steps read, once a call per ticket.
struct TDadosPassagem {
    bool Existe = false;
    std::string SitBilh; // as read under the lock, before this call marks it
    std::string Empresa, CodEmb, CodAgExt, TipoBilh, Modelo;
};

TDadosPassagem LerDados(db::Query& q)
{
    TDadosPassagem d;
    d.Existe = !q.IsEmpty();
    if (!d.Existe) return d;
    d.SitBilh = q.FieldByName("SitBilh").AsString();
    d.Empresa = q.FieldByName("Empresa").AsString();
    d.CodEmb = q.FieldByName("CodEmb").AsString();
    d.CodAgExt = q.FieldByName("CodAgExt").AsString();
    d.TipoBilh = q.FieldByName("TipoBilh").AsString();
    d.Modelo = q.FieldByName("Modelo").AsString();
    return d;
}

// One row of the packet, read once.
struct Linha {
    std::int32_t Passagem_Id = 0;
    std::int32_t PassagemVinculada_Id = 0;
    rtl::TDateTime DataVenda{};
    rtl::Currency Tarifa, Intermediacao, Seguro, Pedagio, Outros, TaxaEmbarque, Multa;
    rtl::Currency TotalCashback, DevolverViaFatura, DevolverViaAgencia;
    bool Credito = false;
    std::string TipoBilhete_Codigo;
    std::int32_t Contrato_Id = 0;
    std::int32_t ALP_Id = 0;
    std::int32_t Venda_Id = 0;
    std::string Passagem_Empresa, Passagem_Modelo, Passagem_Serie, Passagem_Bilhete;
    std::int32_t VoucherSeguroViagem_Id = 0;
};

std::vector<Linha> LerPacote(const rtl::Variant& cdsDados)
{
    std::vector<Linha> linhas;
    if (cdsDados.IsNull() || cdsDados.IsEmpty()) return linhas;
    data::TClientDataSet cds;
    cds.SetData(cdsDados.AsBytes());
    if (!cds.Active()) return linhas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        Linha l;
        l.Passagem_Id = CampoInteiro(cds, "Passagem_Id");
        l.PassagemVinculada_Id = CampoInteiro(cds, "PassagemVinculada_Id");
        const data::TField* venda = cds.FindField("DataVenda");
        if (venda != nullptr && !venda->IsNull()) l.DataVenda = venda->AsDateTime();
        l.Tarifa = CampoMoeda(cds, "Tarifa");
        l.Intermediacao = CampoMoeda(cds, "Intermediacao");
        l.Seguro = CampoMoeda(cds, "Seguro");
        l.Pedagio = CampoMoeda(cds, "Pedagio");
        l.Outros = CampoMoeda(cds, "Outros");
        l.TaxaEmbarque = CampoMoeda(cds, "TaxaEmbarque");
        l.Multa = CampoMoeda(cds, "Multa");
        l.TotalCashback = CampoMoeda(cds, "TotalCashback");
        l.DevolverViaFatura = CampoMoeda(cds, "DevolverViaFatura");
        l.DevolverViaAgencia = CampoMoeda(cds, "DevolverViaAgencia");
        l.Credito = CampoInteiro(cds, "Credito") == 1;
        l.TipoBilhete_Codigo = CampoTexto(cds, "TipoBilhete_Codigo");
        l.Contrato_Id = CampoInteiro(cds, "Contrato_Id");
        l.ALP_Id = CampoInteiro(cds, "ALP_Id");
        l.Venda_Id = CampoInteiro(cds, "Venda_Id");
        l.Passagem_Empresa = CampoTexto(cds, "Passagem_Empresa");
        l.Passagem_Modelo = CampoTexto(cds, "Passagem_Modelo");
        l.Passagem_Serie = CampoTexto(cds, "Passagem_Serie");
        l.Passagem_Bilhete = CampoTexto(cds, "Passagem_Bilhete");
        l.VoucherSeguroViagem_Id = CampoInteiro(cds, "VoucherSeguroViagem_Id");
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// ---- The frame ---------------------------------------------------------------------------------------

class Confirmacao {
public:
    Confirmacao(TSMDevolucao& modulo, const TGeracaoDevolucao& g, const std::shared_ptr<TSessao>& sessao,
                const std::shared_ptr<TDevolucaoPassagemV2>& pedido, const std::shared_ptr<TContaReembolso>& conta)
        : modulo_(modulo), g_(g), sessao_(sessao ? *sessao : TSessao{}), pedido_(pedido ? *pedido : TDevolucaoPassagemV2{}),
          conta_(conta), c_(KorvaneServidor->ConexaoMysqlGravacao())
    {
    }

    std::int32_t Executar(const rtl::Variant& cdsDados)
    {
        try {
            // At READ COMMITTED the locking reads take the rows they find and no gaps: two refunds of
            // distinct tickets then never wait on each other's item gaps (the ticket and number locks
            // serialise what must be serialised), and every read sees the latest commit.
            if (!c_->InTransaction()) vendas::Executar(c_, "SET TRANSACTION ISOLATION LEVEL READ COMMITTED", {});
            db::NivelTransacao transacao(c_);
            linhas_ = LerPacote(cdsDados);
            if (linhas_.empty()) GerarErro("Não existe passagem a ser devolvida!");
            TravarPassagens();
            for (const Linha& l : linhas_) RecusarExistente(l);
            for (const Linha& l : linhas_) ExigirNormal(l);
            GravarCabecalho();
            for (const Linha& l : linhas_) Processar(l);
            CartaoZuCard();
            ConfirmarNumero();
            VouchersDeMulta();
            CreditoCarteira();
            EstornarCashback();
            transacao.Confirmar();
        } catch (const std::exception& e) {
            KorvaneServidor->InserirLog(std::string(g_.Nome) + ": " + e.what());
            GerarErro(kPrefixo + std::string(e.what()));
        }
        if (g_.EmailAntesDosEventos) EmailDeSolicitacao();
        EventosBPe();
        if (!g_.EmailAntesDosEventos) EmailDeSolicitacao();
        return id_;
    }

private:
    const db::TParamValues Id(std::int32_t passagem) const { return {{"Id", passagem}}; }

    // The rows' tickets FOR UPDATE in ascending id, the order every refund takes them in.
    void TravarPassagens()
    {
        std::set<std::int32_t> ids;
        for (const Linha& l : linhas_) ids.insert(l.Passagem_Id);
        for (std::int32_t id : ids) dados_[id] = LerDados(*Abrir(c_, kTravarPassagem, Id(id)));
    }

    // Step 3: the ticket (or its issue principal) is already in a live refund.
    void RecusarExistente(const Linha& l)
    {
        std::unique_ptr<db::Query> q;
        if (g_.RecusaLarga) {
            const std::int32_t principal = Inteiro(c_, kPrincipalEmissao, Id(l.Passagem_Id), "Passagem_Id_Principal");
            q = Abrir(c_, kRecusaLarga, {{"Id", l.Passagem_Id}, {"Principal", principal}});
        } else {
            q = Abrir(c_, kRecusaEstreita, Id(l.Passagem_Id));
        }
        if (q->IsEmpty()) return;
        const std::string numero = q->FieldByName("Numero").IsNull() ? "" : q->FieldByName("Numero").AsString();
        GerarErro("Já existe uma devolução para o bilhete abaixo: \r\n\r\nEmpresa: " + q->FieldByName("Empresa").AsString() +
                  "\r\n" + "Modelo: " + q->FieldByName("Modelo").AsString() + "\r\n" +
                  "Serie: " + q->FieldByName("Serie").AsString() + "\r\n" +
                  "Bilhete: " + q->FieldByName("Bilhete").AsString() + "\r\n" + "Nº Devolução: " + numero + "\r\n" +
                  "\r\n" + "Não é possível continuar!");
    }

    // Under the lock the ticket must still be "N": one cancelled, substituted or refunded since the
    // eligibility check is refused with the eligibility check's texts (else it would be paid twice).
    void ExigirNormal(const Linha& l)
    {
        const TDadosPassagem& d = dados_[l.Passagem_Id];
        if (!d.Existe) GerarErro(devolucao::kMsgPassagemNaoEncontrada);
        const std::string recusa = devolucao::RecusaSituacao(d.SitBilh);
        if (!recusa.empty()) GerarErro(recusa);
    }

    // Step 4: the header, unconfirmed with zero amounts.
    void GravarCabecalho()
    {
        const rtl::TDateTime local = KorvaneServidor->DataHoraSeccionamento(pedido_.AgenciaEmitente_Id);
        db::Query q;
        q.SetConnection(c_);
        q.SetSQL(g_.CabecalhoCompleto ? kCabecalhoCompleto : kCabecalhoV2);
        q.ParamByName("Tipo_Id").SetAsInteger(pedido_.DevolucaoPassagemTipo_Id);
        q.ParamByName("Agencia_Id").SetAsInteger(pedido_.AgenciaEmitente_Id);
        q.ParamByName("Usuario_Id").SetAsInteger(sessao_.Usuario_Id);
        q.ParamByName("Agente_Id").SetAsInteger(pedido_.AgenteEmitente_Id);
        q.ParamByName("Cliente_Id").SetAsInteger(pedido_.PessoaCliente_Id);
        if (g_.CabecalhoCompleto && pedido_.PessoaCliente_Id == 0) q.ParamByName("Cliente_Id").Clear();
        q.ParamByName("Data").SetAsDate(rtl::DateOf(local));
        q.ParamByName("Hora").SetAsTime(rtl::TimeOf(local));
        q.ParamByName("DevolverTaxaEmb").SetAsInteger(pedido_.DevolverTaxaEmbarque ? 1 : 0);
        q.ParamByName("CobrarMulta").SetAsInteger(pedido_.CobrarMulta ? 1 : 0);
        q.ParamByName("Obs").SetAsString(pedido_.Observacao);
        q.ParamByName("Situacao").SetAsString(pedido_.Situacao);
        if (g_.CabecalhoCompleto) {
            const std::int32_t prazo = TParametro().AsInteger("PrazoBaixaSCD");
            q.ParamByName("Cliente_Nome").SetAsString(pedido_.PessoaCliente_nome);
            q.ParamByName("Cliente_Doc").SetAsString(pedido_.PessoaCliente_doc);
            q.ParamByName("Carteira").SetAsInteger(pedido_.RestituirCarteiraDigital ? 1 : 0);
            q.ParamByName("Liberar").SetAsDate(rtl::IncDay(rtl::DateOf(local), prazo));
            if (pedido_.Situacao != "SCD") q.ParamByName("Liberar").Clear();
        }
        try {
            q.ExecSQL();
        } catch (const std::exception& e) {
            GerarErro(std::string("Erro ao gerar devolução de passagem: ") + e.what());
        }
        id_ = KorvaneServidor->GetLastInsertId(c_);
    }

    // The ticket's refund history note (or the SCD voucher's).
    std::string Historico(const char* operacao) const
    {
        return std::string(operacao) + sessao_.Seccionamento_Codigo + " - " + sessao_.Seccionamento_Nome + "\r\n" +
               "Data e hora..: " + rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) " +
               "\r\n" + "Usuário......: " + sessao_.Funcionario_CodigoSAT + " - " + sessao_.Funcionario_NomeUsual +
               "\r\n";
    }

    void MarcarPassagemDevolvida(std::int32_t passagem)
    {
        if (passagem == 0) return;
        vendas::Executar(c_, kMarcarDevolvida, Id(passagem));
        KorvaneServidor->GravarHistoricoPassagem(passagem, Historico(g_.OperacaoHistorico), c_);
    }

    // Step V: the ticket's virtual boarding fee, when the company issues one there; once a call per
    // ticket (the steps name some tickets twice, and a second cancellation does nothing).
    void TaxaVirtual(std::int32_t passagem)
    {
        if (passagem == 0 || !taxaVista_.insert(passagem).second) return;
        const TDadosPassagem& d = Dados(passagem);
        if (!d.Existe) return;
        if (EmiteTaxaVirtual(d)) embarque_.CancelarTaxaVirtual(passagem);
    }

    // The ticket's columns: those read under the lock for the packet's tickets, else read once a call.
    const TDadosPassagem& Dados(std::int32_t passagem)
    {
        const auto achada = dados_.find(passagem);
        if (achada != dados_.end()) return achada->second;
        return dados_.emplace(passagem, LerDados(*Abrir(c_, kPassagemTaxa, Id(passagem)))).first->second;
    }

    // Whether the company issues the virtual boarding fee at the ticket's agency: its setting and
    // turnstile rows, asked once a call per company and agencies.
    bool EmiteTaxaVirtual(const TDadosPassagem& d)
    {
        const std::string chave = d.Empresa + '\x1f' + d.CodEmb + '\x1f' + d.CodAgExt;
        const auto achada = taxaEmitida_.find(chave);
        if (achada != taxaEmitida_.end()) return achada->second;
        const bool emite = KorvaneServidor->VerificarEmissaoTaxaVirtual(d.Empresa, d.CodEmb, d.CodAgExt);
        taxaEmitida_.emplace(chave, emite);
        return emite;
    }

    // Step L: every excess-baggage ticket ("08") connected to the ticket is refunded with it.
    void VinculosExcesso(std::int32_t passagem)
    {
        std::vector<std::int32_t> conectadas;
        try {
            data::TClientDataSet cds;
            cds.SetData(vendas_.VinculosPassagem(passagem).AsBytes());
            for (cds.First(); !cds.Eof(); cds.Next()) conectadas.push_back(cds.FieldByName("Passagem_Id").AsInteger());
        } catch (const std::exception& e) {
            GerarErro(std::string("Erro ao buscar vínculos: ") + e.what());
        }
        for (std::int32_t id : conectadas) {
            if (id == passagem) continue;
            const TDadosPassagem& d = Dados(id);
            if (!d.Existe || rtl::Trim(d.TipoBilh) != "08") continue;
            const bool bpe = EhBPe(d.Modelo);
            MarcarPassagemDevolvida(id);
            TaxaVirtual(id);
            vinculadas_.push_back({id, 8, bpe});
        }
    }

    // Cancels the live insurance row, once.
    void CancelarSeguro(std::int32_t seguro)
    {
        if (!Existe(c_, kSeguroCancelado, Id(seguro))) vendas::Executar(c_, kCancelarSeguro, Id(seguro));
    }

    // Step I: the live insurance of the ticket, else of its type-11 linked ticket.
    void Seguro(std::int32_t passagem)
    {
        if (passagem == 0) return;
        std::int32_t seguro = Inteiro(c_, kSeguroVivo, Id(passagem), "Id");
        if (seguro == 0) {
            const std::int32_t vinculada = VinculadaSeguro(passagem);
            if (vinculada != 0) seguro = Inteiro(c_, kSeguroVivo, Id(vinculada), "Id");
        }
        if (seguro == 0) return;
        CancelarSeguro(seguro);
        MarcarPassagemDevolvida(passagem);
    }

    // Step T: the ticket's travel-insurance voucher.
    void VoucherSeguro(std::int32_t passagem) { MarcarPassagemDevolvida(VinculadaSeguro(passagem)); }

    // The ticket's first travel-insurance link (read once a call: steps I and T both ask it).
    std::int32_t VinculadaSeguro(std::int32_t passagem)
    {
        const auto achada = vinculadaSeguro_.find(passagem);
        if (achada != vinculadaSeguro_.end()) return achada->second;
        const std::int32_t v = Inteiro(c_, kVinculadaSeguro, Id(passagem), "Passagem_Id_Vinculada");
        vinculadaSeguro_.emplace(passagem, v);
        return v;
    }

    // Step N: the ticket's item (none written when the refund has one already); its id.
    std::int32_t GravarItem(const Linha& l, std::int32_t passagem)
    {
        // The refund is this call's own: its items are the ones written here.
        const auto existente = itens_.find(passagem);
        if (existente != itens_.end()) return existente->second;
        std::string identificador;
        if (g_.ItemCompleto && pedido_.Situacao == "SCD" && l.DevolverViaAgencia > rtl::Currency())
            identificador = KorvaneServidor->CalcularIdentificadorSCD();
        db::Query q;
        q.SetConnection(c_);
        q.SetSQL(g_.ItemCompleto ? kItemCompleto : kItemV2);
        q.ParamByName("Devolucao_Id").SetAsInteger(id_);
        q.ParamByName("Id").SetAsInteger(passagem);
        q.ParamByName("Credito").SetAsInteger(l.Credito ? 1 : 0);
        q.ParamByName("Dinheiro").SetAsCurrency(l.DevolverViaAgencia);
        q.ParamByName("ValorCredito").SetAsCurrency(l.DevolverViaFatura);
        if (g_.ItemCompleto) {
            q.ParamByName("Cashback").SetAsCurrency(l.TotalCashback);
            q.ParamByName("Identificador").SetAsString(identificador);
            if (identificador.empty()) q.ParamByName("Identificador").Clear();
        }
        try {
            q.ExecSQL();
        } catch (const std::exception& e) {
            GerarErro(std::string("Erro ao gerar devolução passagem item: ") + e.what());
        }
        const std::int32_t item = KorvaneServidor->GetLastInsertId(c_);
        itens_.emplace(passagem, item);
        if (!identificador.empty()) KorvaneServidor->GravarHistoricoPassagem(passagem, Historico(kOperacaoSCD), c_);
        return item;
    }

    // Step 5 for one row.
    void Processar(const Linha& l)
    {
        // A ticket named twice in the packet counts once. Under the ticket's lock, after the duplicate
        // check, the only live item it can have is the one this call wrote.
        if (g_.PularRepetida && itens_.count(l.Passagem_Id) != 0) return;
        validade_ = rtl::IncHour(l.DataVenda, 8760);

        MarcarPassagemDevolvida(l.Passagem_Id);
        if (g_.VinculosETaxa) TaxaVirtual(l.Passagem_Id);
        if (l.PassagemVinculada_Id > 0) {
            MarcarPassagemDevolvida(l.PassagemVinculada_Id);
            if (g_.VinculosETaxa) TaxaVirtual(l.PassagemVinculada_Id);
        }

        multa_ += l.Multa;
        if (g_.Cashback) cashback_ += l.TotalCashback;
        fatura_ += l.DevolverViaFatura;
        agencia_ += l.DevolverViaAgencia;

        if (g_.Rateio == TRegraRateio::AposMarcacao) Ratear(l, 0);

        if (rtl::SameText(l.TipoBilhete_Codigo, "02")) {
            rtl::Currency valor = l.Tarifa + l.Intermediacao + l.Seguro + l.Pedagio + l.Outros - l.Multa;
            if (pedido_.DevolverTaxaEmbarque) valor += l.TaxaEmbarque;
            try {
                vendas::Executar(c_, kFaturaCredito, {{"Id", l.Passagem_Id}, {"Contrato_Id", l.Contrato_Id}, {"Valor", valor}});
            } catch (const std::exception& e) {
                GerarErro(std::string("Problemas ao registrar fatura de crédito: ") + e.what());
            }
        }

        vendas_.CancelamentoStatusCanal(l.Passagem_Id);

        if (alp_ == 0) alp_ = l.ALP_Id;
        if (venda_ == 0) venda_ = l.Venda_Id;

        std::int32_t passagemDoItem = l.Passagem_Id;
        if (EhBPe(l.Passagem_Modelo)) {
            const std::int32_t voucher = Inteiro(c_, kVoucherSubstituido, Id(l.Passagem_Id), "Id");
            if (g_.VinculosETaxa) {
                VinculosExcesso(l.Passagem_Id);
                if (l.VoucherSeguroViagem_Id != 0 && !g_.SeguroAposItem) Seguro(l.VoucherSeguroViagem_Id);
                VoucherSeguro(l.Passagem_Id);
                TaxaVirtual(l.Passagem_Id);
                if (voucher != 0) {
                    VinculosExcesso(voucher);
                    if (!g_.SeguroAposItem) Seguro(voucher);
                    VoucherSeguro(voucher);
                    TaxaVirtual(voucher);
                }
            }
            if (g_.ItemNoVoucher && voucher != 0) {
                MarcarPassagemDevolvida(voucher);
                passagemDoItem = voucher;
            }
        } else if (g_.VinculosETaxa) {
            VinculosExcesso(l.Passagem_Id);
            if (!g_.SeguroAposItem) Seguro(l.VoucherSeguroViagem_Id);
            VoucherSeguro(l.Passagem_Id);
            TaxaVirtual(l.Passagem_Id);
        }
        const std::int32_t item = GravarItem(l, passagemDoItem);

        if (g_.SeguroAposItem && l.VoucherSeguroViagem_Id > 0) {
            const std::int32_t seguro = Inteiro(c_, kSeguroVivo, Id(l.VoucherSeguroViagem_Id), "Id");
            if (seguro != 0) {
                CancelarSeguro(seguro);
                MarcarPassagemDevolvida(l.VoucherSeguroViagem_Id);
            }
        }

        if (g_.Rateio == TRegraRateio::AposItem) Ratear(l, item);
    }

    // The split of the ticket's amounts over its sale's payments (the V4 member books the refund
    // account and writes the item id; the V3 member neither).
    void Ratear(const Linha& l, std::int32_t item)
    {
        const devolucao::MembroRateio& membro =
            g_.Rateio == TRegraRateio::AposItem ? devolucao::kRateioV4 : devolucao::kRateioV3;
        // The split's settings are the call's: read at its first ticket.
        if (!configuracaoRateio_) configuracaoRateio_ = devolucao::LerConfiguracaoRateio(membro);
        RatearReembolsoPagamentos(membro, *configuracaoRateio_, id_, item, l.Passagem_Id,
                                  {l.DevolverViaAgencia, l.DevolverViaFatura, l.TotalCashback}, conta_);
    }

    // Step 6: the branded-card row of the agency share.
    void CartaoZuCard()
    {
        if (pedido_.RestituirCarteiraDigital || agencia_ <= rtl::Currency()) return;
        if (!Existe(c_, kCartaoAtivo, Id(pedido_.AgenciaEmitente_Id))) return;
        try {
            KorvaneServidor->DevolucaoCartaoZuCARD(pedido_.AgenciaEmitente_Id, id_, venda_, alp_, agencia_);
        } catch (const std::exception& e) {
            GerarErro(std::string("Erro ao gravar a devolução de passagem para transações Zucard: ") + e.what());
        }
    }

    // Step 7: the number and the totals.
    void ConfirmarNumero()
    {
        const std::int32_t numero = devolucao::ProximoNumeroDevolucao(c_);
        try {
            db::TParamValues p = {{"Numero", numero}, {"Multa", multa_}, {"Fatura", fatura_}, {"Agencia", agencia_}, {"Id", id_}};
            if (g_.Cashback || g_.CabecalhoCompleto) p.push_back({"Cashback", cashback_});
            vendas::Executar(c_, g_.CabecalhoCompleto ? kConfirmarCompleto : kConfirmarV2, p);
        } catch (const std::exception& e) {
            GerarErro(std::string("Erro ao confirmar devolução de passagem: ") + e.what());
        }
    }

    // Step 8: the other-revenue voucher ("24", link 9) of each fine.
    void VouchersDeMulta()
    {
        if (multa_ <= rtl::Currency()) return;
        for (const Linha& l : linhas_) {
            if (l.Multa <= rtl::Currency()) continue;
            const std::unique_ptr<TBPe_Bilhete> b =
                vendas_.BPe_CalcularSerieBilheteUF(sessao_.Seccionamento_Codigo, l.Passagem_Empresa, "VOUCHER", "");
            if (!b || b->Bilhete.empty()) GerarErro("Erro ao gravar o VOUCHER Outras Receitas!");
            rpc::Out<std::int32_t> voucher;
            vendas_.GravarVOUCHEROutrasReceitas(l.Passagem_Id, b->Codigo, b->Modelo, b->Serie, b->Bilhete, "24", l.Multa,
                                                voucher, sessao_.Seccionamento_Codigo, sessao_.Funcionario_CodigoSAT, 9);
        }
    }

    // Step 9: the agency share to the customer's wallet.
    void CreditoCarteira()
    {
        if (agencia_ <= rtl::Currency() || !pedido_.RestituirCarteiraDigital) return;
        vendas_.GravarCreditoCarteiraDigital(pedido_.PessoaCliente_Id, sessao_.Usuario_Id, pedido_.AgenciaEmitente_Id, id_,
                                             "Devolução", agencia_, validade_);
    }

    // Step 10: the cash-back of the refunded wallet payments, inside this transaction.
    void EstornarCashback()
    {
        if (!g_.Cashback || cashback_ <= rtl::Currency() || rtl::SameText(pedido_.Situacao, "SCD")) return;
        TSMCashBack cashback;
        cashback.EstornarCashback(false, id_, pedido_.AgenciaEmitente_Id, sessao_.Usuario_Id);
    }

    // The request e-mail of a "Solicitação", after the commit: a failure is logged and the committed
    // refund and its events go on.
    void EmailDeSolicitacao()
    {
        if (!rtl::AnsiSameText(pedido_.Situacao, "Solicitação")) return;
        try {
            modulo_.GerarEmailDevolucao(id_);
        } catch (const std::exception& e) {
            KorvaneServidor->LogServidor(std::string(g_.Nome) + ": e-mail de solicitação da devolução " +
                                         std::to_string(id_) + " não gerado: " + e.what());
        }
    }

    // The BPe cancellation events, after the commit; the first failure ends the loop (logged), the
    // refund stays and its id is returned.
    void EventosBPe()
    {
        try {
            for (const Linha& l : linhas_) {
                if (!EhBPe(l.Passagem_Modelo)) continue;
                TSMBPe bpe;
                std::string protocolo, chave;
                bpe.BPe_EnviarEventoDeCancelamento(l.Passagem_Id, protocolo, chave);
                if (l.PassagemVinculada_Id > 0) bpe.BPe_EnviarEventoDeCancelamento(l.PassagemVinculada_Id, protocolo, chave);
                for (const TBilheteDevolvido& b : vinculadas_)
                    if (b.eBPe) bpe.BPe_EnviarEventoDeCancelamento(b.id, protocolo, chave);
            }
        } catch (const std::exception& e) {
            KorvaneServidor->LogServidor(std::string(g_.Nome) + ": evento de cancelamento BPe da devolução " +
                                         std::to_string(id_) + " não enviado: " + e.what());
        }
    }

    TSMDevolucao& modulo_;
    const TGeracaoDevolucao& g_;
    const TSessao sessao_;
    const TDevolucaoPassagemV2 pedido_;
    std::shared_ptr<TContaReembolso> conta_;
    db::Connection* c_;
    TSMVendas vendas_;
    TSMEmbarqueVirtual embarque_;

    std::vector<Linha> linhas_;
    std::map<std::int32_t, TDadosPassagem> dados_;
    std::map<std::string, bool> taxaEmitida_;
    std::map<std::int32_t, std::int32_t> itens_; // ticket -> this refund's item of it
    std::optional<devolucao::ConfiguracaoRateio> configuracaoRateio_;
    std::vector<TBilheteDevolvido> vinculadas_;
    std::set<std::int32_t> taxaVista_;
    std::map<std::int32_t, std::int32_t> vinculadaSeguro_;
    std::int32_t id_ = 0;
    std::int32_t alp_ = 0;
    std::int32_t venda_ = 0;
    rtl::TDateTime validade_{};
    rtl::Currency multa_, cashback_, fatura_, agencia_;
};

} // namespace

std::int32_t TSMDevolucao::ConfirmarDevolucaoPassagemV4(const rtl::Variant& cdsDados, const rtl::Variant& /*cdsCashback*/,
                                                        const std::shared_ptr<TSessao>& pSessao,
                                                        const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2,
                                                        const std::shared_ptr<TContaReembolso>& pContaReembolso)
{
    return Confirmacao(*this, devolucao::GeracaoV4(), pSessao, pDevolucaoPassagemV2, pContaReembolso).Executar(cdsDados);
}

std::int32_t TSMDevolucao::ConfirmarDevolucaoPassagemV3(const rtl::Variant& cdsDados, const rtl::Variant& /*cdsCashback*/,
                                                        const std::shared_ptr<TSessao>& pSessao,
                                                        const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2)
{
    return Confirmacao(*this, devolucao::GeracaoV3(), pSessao, pDevolucaoPassagemV2, nullptr).Executar(cdsDados);
}

std::int32_t TSMDevolucao::ConfirmarDevolucaoPassagemV2(const rtl::Variant& cdsDados, const std::shared_ptr<TSessao>& pSessao,
                                                        const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2)
{
    return Confirmacao(*this, devolucao::GeracaoV2(), pSessao, pDevolucaoPassagemV2, nullptr).Executar(cdsDados);
}
