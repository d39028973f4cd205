// TSMVendas: ticket substitution. The old ticket (principal) is linked to the new one (linked),
// refunded with the amounts the point of sale worked out, its dependents, insurance and charges
// settled, the new sale confirmed (or, under a payment link, the old ticket kept valid), and the
// voucher, loyalty and cash-back of the new sale written, all in one transaction on the session's
// write connection; after the commit the old e-ticket's BPe event. One routine serves every
// generation: what differs between them is a row of TGeracao. The first generation writes an issue
// link (10) and runs its own steps (uSMVendasSubstituicaoV1.cpp) inside the same transaction; its
// event's failure reaches the caller.
//
// The older generations take the request classes that came before TVendaSubstituicaoV3; their fields
// are copied into one, which the steps read, and the link's id copied back.
//
// Two calls for one old ticket: the old ticket's row is locked first inside the transaction and the
// duplicate check is repeated under that lock, so the second caller waits for the first and is
// refused as a duplicate once the first has committed.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Substituicao.h"
#include "host/uEventoBPe.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/vendas/DiarioOperacao.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>

namespace {

using vendas::substituicao::kV1;
using vendas::substituicao::kV2;
using vendas::substituicao::kV3;
using vendas::substituicao::kV4;
using vendas::substituicao::kV5;
using vendas::substituicao::TContexto;
using vendas::substituicao::TFormaDevolucao;
using vendas::substituicao::TGeracao;
using vendas::substituicao::TLinkPagamento;

const char* const kPrefixo = "Não foi possível concluir a substituição de passagem\r\r";
const char* const kDuplicada = "Passagem principal já existe vínculo de substituição!";
const char* const kObservacaoDevolucao = "Devolução automática pela substituição de passagem";

// A substitution link of the old ticket to another ticket. With ignoraSeguro, a link to a travel-
// insurance voucher ("27") does not count; a linked ticket without a type is an ordinary ticket, and
// a link whose ticket is gone counts only without ignoraSeguro (the join needs the ticket).
const char* const kSqlDuplicadaSemSeguro =
    "SELECT 1 FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Passagem_Id AND V.Tipo = 3"
    "   AND (P.TipoBilh IS NULL OR P.TipoBilh <> '27')"
    " LIMIT 1";
const char* const kSqlDuplicadaQualquer =
    "SELECT 1 FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Passagem_Id AND Tipo = 3 LIMIT 1";

// The old ticket, locked for the whole substitution: every later step reads or writes it.
const char* const kSqlTravarAntiga =
    "SELECT Id, SitBilh, TipoBilh, Viagem, HorPart, NomePass, NumDoc, CodEmb"
    " FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

const char* const kSqlPassagemComparada =
    "SELECT Viagem, HorPart, NomePass, NumDoc FROM MyOrb.MSGPA50 WHERE Id = :Id";

const char* const kSqlInserirVinculo =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo, TipoSubstituicao)"
    " VALUES (:Principal, :Vinculada, :Tipo, :TipoSubstituicao)";

const char* const kSqlIdentidadeNova =
    "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id";

const char* const kSqlVoltarNormal = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = :Id";

const char* const kSqlTaxaEmbarqueVirtual =
    "SELECT 1 FROM Embarque_Eletronico.embarque WHERE id_passagem = :Passagem_Id AND status = 'Normal' LIMIT 1";
// With the turnstile gate: the company and agencies that decide it, then a boarding row of any status.
const char* const kSqlCatracaAntiga = "SELECT Empresa, CodEmb, CodAgExt FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kSqlEmbarqueQualquer =
    "SELECT 1 FROM Embarque_Eletronico.embarque WHERE id_passagem = :Passagem_Id LIMIT 1";

const char* const kSqlCPF = "SELECT CPF FROM PessoaFisica WHERE Pessoa_Id = :Pessoa_Id LIMIT 1";

// After the commit: the old ticket's model and company, and the new ticket's company (its own, else
// the owner of its line). A NULL company reads as empty.
const char* const kSqlEventoAntiga = "SELECT Modelo, IFNULL(Empresa, '') AS Empresa FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kSqlEmpresaNova =
    "SELECT IFNULL(P.Empresa,"
    "  (SELECT PE.Codigo FROM Linha L JOIN PessoaEmpresa PE ON PE.Pessoa_Id = L.Pessoa_Id"
    "    WHERE L.Codigo = P.CodLin ORDER BY L.Id LIMIT 1)) AS Empresa"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id";

// The cash-back packet the cash-back writer reads.
constexpr data::TCampoPacote kCamposCashback[] = {
    {"CashBack_Id", data::ftInteger},        {"CashBack_Descricao", data::ftString, 50},
    {"CashBack_Valor", data::ftCurrency},    {"CashBack_Percentagem", data::ftCurrency},
    {"Empresa_Codigo", data::ftString, 5},   {"Bilhete_Modelo", data::ftString, 10},
    {"Bilhete_Serie", data::ftString, 5},    {"Bilhete_Numero", data::ftString, 10},
    {"Passageiro_CPF", data::ftString, 14},
};

// The refusal of a second substitution found under the lock: raised without the prefix.
class EDuplicada : public rtl::Exception {
public:
    EDuplicada() : rtl::Exception(kDuplicada) {}
};

bool ComecaComBPe(const std::string& modelo) { return rtl::SameText(rtl::Trim(modelo).substr(0, 3), "BPE"); }

bool Duplicada(db::Connection* c, const TGeracao& g, std::int32_t antiga)
{
    return vendas::Existe(c, g.DuplicadoIgnoraSeguro ? kSqlDuplicadaSemSeguro : kSqlDuplicadaQualquer,
                          {{"Passagem_Id", antiga}});
}

// Step 6 (its row was read under the lock): an old ticket that is gone, or that is no longer in force.
// A NULL situation is not normal; for the generations without the strict check only a cancelled or
// refunded ticket is refused (it would be refunded or substituted twice).
void ConferirAntiga(const TGeracao& g, const db::Query& antiga)
{
    if (antiga.IsEmpty()) GerarErro("Passagem a ser substituída não encontrada no sistema!");
    const std::string situacao = rtl::Trim(antiga.FieldByName("SitBilh").AsString());
    if (g.ExigeSituacaoNormal ? situacao != "N" : (situacao == "C" || situacao == "D"))
        GerarErro("Passagem a ser substituída está com situação diferente de normal!");
}

// Step 5: the link of the old ticket to the new one, its id into the request.
void Vincular(TContexto& c, std::int32_t tipo)
{
    TVendaSubstituicaoV3& p = c.Pedido;
    vendas::Executar(c.Conexao, kSqlInserirVinculo,
                     {{"Principal", p.PassagemVinculo_Principal},
                      {"Vinculada", p.PassagemVinculo_Vinculada},
                      {"Tipo", tipo},
                      {"TipoSubstituicao", c.Tipo == 0 ? rtl::Null : rtl::Variant(c.Tipo)}});
    p.PassagemVinculo_Id = KorvaneServidor->GetLastInsertId(c.Conexao);
}

// Step 20: the old ticket's electronic boarding fee; the result is not looked at. With the turnstile
// gate, only where the company has an active turnstile, and whatever the boarding row's status.
void CancelarTaxaEmbarque(const TContexto& c, std::int32_t velha)
{
    bool cancelar = false;
    if (c.Geracao.TaxaEmbarqueCatraca) {
        db::Query q;
        q.SetConnection(c.Conexao);
        q.SetSQL(kSqlCatracaAntiga);
        db::AssignParams(q.Params(), {{"Id", velha}});
        q.Open();
        cancelar = !q.IsEmpty() &&
                   KorvaneServidor->VerificarEmissaoTaxaVirtual(q.FieldByName("Empresa").AsString(),
                                                                q.FieldByName("CodEmb").AsString(),
                                                                q.FieldByName("CodAgExt").AsString()) &&
                   vendas::Existe(c.Conexao, kSqlEmbarqueQualquer, {{"Passagem_Id", velha}});
    } else {
        cancelar = vendas::Existe(c.Conexao, kSqlTaxaEmbarqueVirtual, {{"Passagem_Id", velha}});
    }
    if (cancelar) {
        TSMEmbarqueVirtual embarque;
        embarque.CancelarTaxaVirtual(velha);
    }
}

// Step 4: the type, decided once the local time at the boarding agency is past departure less
// MaxAntDesmarcarPassagem minutes. Names and documents as exact text, dates by day, times by time of
// day; a NULL name or document reads as empty.
std::int32_t TipoSubstituicao(db::Connection* c, const db::Query& antiga, std::int32_t nova)
{
    const rtl::TDateTime local = KorvaneServidor->DataHoraSeccionamento(antiga.FieldByName("CodEmb").AsString());
    const rtl::TDateTime viagem = antiga.FieldByName("Viagem").AsDateTime();
    const rtl::TDateTime partida = antiga.FieldByName("HorPart").AsDateTime();
    const rtl::TDateTime partidaCompleta(static_cast<double>(rtl::DateOf(viagem)) + static_cast<double>(rtl::TimeOf(partida)));
    const rtl::TDateTime limite = rtl::IncMinute(partidaCompleta, -TParametro().AsInteger("MaxAntDesmarcarPassagem"));
    if (rtl::CompareDateTime(local, limite) <= 0) return 0;

    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kSqlPassagemComparada);
    db::AssignParams(q.Params(), {{"Id", nova}});
    q.Open();
    const bool nomeIgual = q.FieldByName("NomePass").AsString() == antiga.FieldByName("NomePass").AsString();
    const bool documentoIgual = q.FieldByName("NumDoc").AsString() == antiga.FieldByName("NumDoc").AsString();
    const bool dataIgual = rtl::SameDate(q.FieldByName("Viagem").AsDateTime(), viagem);
    const bool horaIgual =
        rtl::CompareDateTime(rtl::TimeOf(q.FieldByName("HorPart").AsDateTime()), rtl::TimeOf(partida)) == 0;
    if (!nomeIgual && !documentoIgual && !dataIgual) return 3;
    if (nomeIgual && documentoIgual && (!dataIgual || !horaIgual)) return 1;
    if (!nomeIgual && !documentoIgual && dataIgual && horaIgual) return 2;
    return 0;
}

// Step 23: the one-row packet of the new ticket's cash-back.
rtl::Variant PacoteCashback(const TContexto& c, const TMSGPA50& nova)
{
    const TCashBack& regra = *c.Pedido.Cashback;
    const std::int32_t pessoa = nova.Passageiro_Id != 0 ? nova.Passageiro_Id : nova.Pessoa_Id;
    auto leitura = KorvaneServidor->CriarADQueryLeitura();
    leitura->SetSQL(kSqlCPF);
    db::AssignParams(leitura->Params(), {{"Pessoa_Id", pessoa}});
    leitura->Open();
    const std::string cpf = leitura->IsEmpty() ? std::string() : leitura->FieldByName("CPF").AsString();

    data::TClientDataSet cds;
    data::DefinirCampos(cds.FieldDefs(), kCamposCashback);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("CashBack_Id").SetAsInteger(regra.Id());
    cds.FieldByName("CashBack_Descricao").SetAsString(regra.Descricao());
    cds.FieldByName("CashBack_Valor").SetAsCurrency(regra.Valor());
    cds.FieldByName("CashBack_Percentagem").SetAsCurrency(regra.Percentagem());
    cds.FieldByName("Empresa_Codigo").SetAsString(c.NovaCodigo);
    cds.FieldByName("Bilhete_Modelo").SetAsString(c.NovaModelo);
    cds.FieldByName("Bilhete_Serie").SetAsString(c.NovaSerie);
    cds.FieldByName("Bilhete_Numero").SetAsString(c.NovaBilhete);
    cds.FieldByName("Passageiro_CPF").SetAsString(cpf);
    cds.Post();
    return rtl::Variant(cds.Data());
}

// Steps 4 to 23, inside the transaction, the old ticket's row already locked.
void Passos(TContexto& c, const db::Query& antiga, bool eECF, TZuDadosECF* ecf,
            const std::shared_ptr<TContaReembolso>* conta)
{
    TSMVendas& vendas = c.Vendas;
    TVendaSubstituicaoV3& p = c.Pedido;
    const TGeracao& g = c.Geracao;
    const std::int32_t velha = p.PassagemVinculo_Principal;
    const std::int32_t nova = p.PassagemVinculo_Vinculada;

    // 6, 4, 5
    ConferirAntiga(g, antiga);
    if (g.Classifica) c.Tipo = TipoSubstituicao(c.Conexao, antiga, nova);
    Vincular(c, 3);

    // 7, 8
    c.Requisitada = c.Contrato.Requisicao_Id != 0 || rtl::SameText(antiga.FieldByName("TipoBilh").AsString(), "02");
    TSMPagamento pagamento;
    if (g.LinkPagamento == TLinkPagamento::Passo8) c.LinkPagamento = pagamento.VendaLinkDePagamento(p.Venda_Id);

    // 9, 10
    vendas.GravarMSGPA50Componente(nova, rtl::Currency(), "", rtl::Currency());
    if (eECF && !ecf->ModoEmRede()) vendas.SubstituicaoContadoresECF(c, *ecf);

    // 11
    if (g.Devolucao == TFormaDevolucao::Primeira) {
        c.Devolucao_Id = vendas.GerarDevolucaoPassagemAutomatica(9, p.SessaoSeccionamento_Id, p.SessaoFuncionario_Id,
                                                                 p.SessaoUsuario_Id, velha, kObservacaoDevolucao, true,
                                                                 p.ValorRestituirViaAgencia, p.ValorRestituirViaFatura);
    } else if (g.Devolucao == TFormaDevolucao::ComConta) {
        std::shared_ptr<TContaReembolso> contaReembolso = *conta; // the refund books into the caller's object
        c.Devolucao_Id = vendas.GerarDevolucaoPassagemAutomatica_V3(
            9, p.SessaoSeccionamento_Id, p.SessaoFuncionario_Id, p.SessaoUsuario_Id, velha, kObservacaoDevolucao, true,
            p.ValorRestituirViaAgencia, p.ValorRestituirViaFatura, p.ValorRestituirViaCashback, contaReembolso,
            !c.LinkPagamento, false);
    } else {
        c.Devolucao_Id = vendas.GerarDevolucaoPassagemAutomatica_V2(
            9, p.SessaoSeccionamento_Id, p.SessaoFuncionario_Id, p.SessaoUsuario_Id, velha, kObservacaoDevolucao, true,
            p.ValorRestituirViaAgencia, p.ValorRestituirViaFatura, p.ValorRestituirViaCashback, false);
    }

    // 12: the agency amount kept as wallet credit, valid for 8760 hours from the journey's first sale.
    if (c.Devolucao_Id > 0 && p.VendaPessoa_Id > 0 && p.RestituirCarteiraDigital &&
        p.ValorRestituirViaAgencia > rtl::Currency())
        vendas.GravarCreditoCarteiraDigital(p.VendaPessoa_Id, p.SessaoUsuario_Id, p.SessaoSeccionamento_Id,
                                            c.Devolucao_Id, "Devolução", p.ValorRestituirViaAgencia,
                                            rtl::IncHour(p.PassagemDataVendaOriginal, 8760));

    // 13
    {
        db::Query q;
        q.SetConnection(c.Conexao);
        q.SetSQL(kSqlIdentidadeNova);
        db::AssignParams(q.Params(), {{"Id", nova}});
        q.Open();
        if (q.IsEmpty()) GerarErro("Passagem a nova substituída!");
        c.NovaCodigo = q.FieldByName("Codigo").AsString();
        c.NovaModelo = rtl::Trim(q.FieldByName("Modelo").AsString());
        c.NovaSerie = rtl::Trim(q.FieldByName("Serie").AsString());
        c.NovaBilhete = q.FieldByName("Bilhete").AsString();
    }

    // 14 to 16
    vendas.SubstituicaoDependentes(c);
    vendas.SubstituicaoSeguroAntigo(c);
    vendas.SubstituicaoSeguroNovo(c); // decides itself whether the new ticket gets insurance

    // 17
    if (g.LinkPagamento == TLinkPagamento::Passo17) c.LinkPagamento = pagamento.VendaLinkDePagamento(p.Venda_Id);
    if (!c.LinkPagamento) {
        vendas.ConfirmarVenda_Id(p.Venda_Id);
    } else if (g.LinkPagamentoMantemValida) {
        try {
            vendas::Executar(c.Conexao, kSqlVoltarNormal, {{"Id", velha}});
        } catch (const std::exception& e) {
            GerarErro(std::string("Problemas ao atualizar passagem principal: ") + e.what());
        }
    }

    // 18, 19
    vendas.SubstituicaoCobrancas(c);
    const std::unique_ptr<TMSGPA50> registro =
        vendas.CarregarPassagemConfirmacao(c.NovaCodigo, c.NovaModelo, c.NovaSerie, c.NovaBilhete, c.Conexao);

    // 20
    CancelarTaxaEmbarque(c, velha);

    // 21: a ticket on a printed form or a fiscal printer gets its computerised voucher.
    if (c.NovaModelo != "VOUCHER" && !ComecaComBPe(c.NovaModelo) &&
        !vendas.GravarVOUCHERInformatizadoECF(registro->Id, p.Venda_Id))
        GerarErro("Não foi possível gerar o voucher informatizado/ecf");

    // 22, 23
    vendas.GravarTransacaoFidelidade(p.Venda_Id);
    if (g.LeCashback && p.Cashback->Id() != 0) {
        const rtl::Variant pacote = PacoteCashback(c, *registro);
        TSessao sessao;
        sessao.Usuario_Id = p.SessaoUsuario_Id;
        sessao.Seccionamento_Id = p.SessaoSeccionamento_Id;
        bool incluido = false;
        try {
            incluido = vendas.VerificarEIncluirCashbackVenda(p.Venda_Id, pacote, sessao);
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
        if (!incluido) GerarErro("Erro ao incluir cashback!");
    }
}

std::string TextoDaFalha(const std::exception& e)
{
    std::string texto = std::string(e.what()) + " " + rtl::ExceptionClassName(e);
    if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) texto += " " + nosso->StackTrace().ToString();
    return texto;
}

// Step 25, after the commit: the old e-ticket's event. The no-boarding event for a typed substitution
// on the same company, else the cancellation (always, for the generations that do not classify).
// Nothing here undoes the substitution: every failure, the database's included, is logged under the
// generation's label and swallowed.
void EventoBPe(db::Connection* c, const TGeracao& g, std::int32_t velha, std::int32_t nova, std::int32_t tipo)
{
    try {
        db::Query antiga;
        antiga.SetConnection(c);
        antiga.SetSQL(kSqlEventoAntiga);
        db::AssignParams(antiga.Params(), {{"Id", velha}});
        antiga.Open();
        if (antiga.IsEmpty() || !ComecaComBPe(antiga.FieldByName("Modelo").AsString())) return;
        const bool naoEmbarque =
            tipo != 0 && vendas::Consultar<std::string>(c, kSqlEmpresaNova, {{"Id", nova}}, "Empresa") ==
                             antiga.FieldByName("Empresa").AsString();
        host::EnviarEventoSubstituicaoBPe(velha, naoEmbarque);
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(g.RotuloEvento + TextoDaFalha(e));
    }
}

// The outs of the generations that have them (the first has none).
struct TSaidas {
    rpc::Out<std::string>* Protocolo = nullptr;
    rpc::Out<std::string>* ChaveAcesso = nullptr;
    rpc::Out<std::int32_t>* BPeTipoEvento = nullptr;
};

bool Substituir(TSMVendas& vendas, const TGeracao& g, const std::shared_ptr<TVendaSubstituicaoV3>& pedido, bool eECF,
                const std::shared_ptr<TZuDadosECF>& ecf, const TSaidas& saidas,
                const std::shared_ptr<TContrato>& contrato, const std::shared_ptr<TContaReembolso>* conta)
{
    if (saidas.Protocolo) *saidas.Protocolo = std::string();
    if (saidas.ChaveAcesso) *saidas.ChaveAcesso = std::string();
    if (saidas.BPeTipoEvento && g.Classifica) *saidas.BPeTipoEvento = 0;
    // What the steps read without asking, refused before anything is written.
    if (!pedido) GerarErro("Substituição de passagem não informada!");
    if (!contrato) GerarErro("Contrato da venda não informado!");
    if (g.Devolucao == TFormaDevolucao::ComConta && !(conta && *conta)) GerarErro("Conta de reembolso não informada!");
    if (g.LeCashback && !pedido->Cashback) GerarErro("Cashback da venda não informado!");
    if (eECF && !ecf) GerarErro("Dados do ECF não informados!");

    TVendaSubstituicaoV3& p = *pedido;
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    TContexto c{vendas, conexao, p, *contrato, g};

    // 1, 2
    if (g.LeFornecedorSeguro) c.FornecedorSeguroViagem = TParametro().AsInteger("FornecedorSeguroViagem");
    if (g.DuplicadoAntes && Duplicada(conexao, g, p.PassagemVinculo_Principal)) GerarErro(kDuplicada);

    // 3 to 24
    try {
        // READ COMMITTED: the refund's split reads the payments' refunded amounts inside statements
        // that, at REPEATABLE READ, would share-lock the index gaps they scan (links, sale items,
        // refund rows); two substitutions of different tickets then each waited for the other's
        // gap while holding the refund number. Every read that decides a write here locks its rows
        // first, so the latest committed rows are the ones to read.
        db::NivelTransacao nivel(conexao, true);
        db::Query antiga;
        antiga.SetConnection(conexao);
        antiga.SetSQL(kSqlTravarAntiga);
        db::AssignParams(antiga.Params(), {{"Id", p.PassagemVinculo_Principal}});
        antiga.Open();
        // Read after the lock is granted, this sees what a substitution that held it committed.
        if (Duplicada(conexao, g, p.PassagemVinculo_Principal)) {
            if (g.DuplicadoAntes) throw EDuplicada();
            GerarErro(kDuplicada);
        }
        // What the steps below and their callees write, journalled for the undo.
        vendas::TDiarioOperacao diario(conexao, p.Venda_Id, p.PassagemVinculo_Principal, p.PassagemVinculo_Vinculada);
        if (g.Primeira) {
            ConferirAntiga(g, antiga);
            Vincular(c, 10);
            vendas.SubstituicaoPrimeiraGeracao(c, eECF, ecf.get());
        } else {
            Passos(c, antiga, eECF, ecf.get(), conta);
        }
        diario.Gravar();
        nivel.Confirmar();
    } catch (const EDuplicada&) {
        throw rtl::Exception(kDuplicada);
    } catch (const std::exception& e) {
        // The level is rolled back; an insurer's registration made meanwhile stays at the insurer.
        for (const auto& r : c.RegistrosSeguradora)
            KorvaneServidor->InserirLog(std::string(g.Nome) + " desfeita: registro na seguradora mantido - passagem " +
                                        std::to_string(r.Passagem_Id) + ", voucher " + std::to_string(r.Voucher_Id) +
                                        ", operação " + r.Operacao);
        throw rtl::Exception(kPrefixo + std::string(e.what()));
    }
    if (saidas.BPeTipoEvento && g.Classifica) *saidas.BPeTipoEvento = c.Tipo;

    // 25, 26. The first generation's event comes after the commit too, but its failure reaches the
    // caller, prefixed, with the substitution committed.
    if (g.Primeira) {
        try {
            if (vendas.SubstituicaoEventoPrimeiraGeracao(c)) host::EnviarEventoSubstituicaoBPe(p.PassagemVinculo_Principal, false);
        } catch (const std::exception& e) {
            throw rtl::Exception(kPrefixo + std::string(e.what()));
        }
    } else {
        EventoBPe(conexao, g, p.PassagemVinculo_Principal, p.PassagemVinculo_Vinculada, c.Tipo);
    }
    return true;
}

// The request of an older generation as the one the steps read (its cash-back rule, when it has
// one, shared); the link's id goes back into it however the call ends.
template <class TPedido>
std::shared_ptr<TVendaSubstituicaoV3> ComoV3(const TPedido& r)
{
    auto p = std::make_shared<TVendaSubstituicaoV3>();
    p->Venda_Id = r.Venda_Id;
    p->ALP_Id = r.ALP_Id;
    p->PassagemVinculo_Id = r.PassagemVinculo_Id;
    p->SubstituicaoIsencao_Id = r.SubstituicaoIsencao_Id;
    p->PassagemVinculo_Principal = r.PassagemVinculo_Principal;
    p->PassagemVinculo_PrincipalBPe = r.PassagemVinculo_PrincipalBPe;
    p->PassagemVinculo_Vinculada = r.PassagemVinculo_Vinculada;
    p->ValorDiferenca = r.ValorDiferenca;
    p->ValorRemarcacao = r.ValorRemarcacao;
    p->ValorRestituirViaFatura = r.ValorRestituirViaFatura;
    p->ValorRestituirViaAgencia = r.ValorRestituirViaAgencia;
    p->ValorRecebido = r.ValorRecebido;
    p->Ressarcimento = r.Ressarcimento;
    p->TrocaDeEmpresa = r.TrocaDeEmpresa;
    p->eRemarcacao = r.eRemarcacao;
    p->SessaoSeccionamento_Id = r.SessaoSeccionamento_Id;
    p->SessaoSeccionamento_Codigo = r.SessaoSeccionamento_Codigo;
    p->SessaoSeccionamento_Nome = r.SessaoSeccionamento_Nome;
    p->SessaoFuncionario_Id = r.SessaoFuncionario_Id;
    p->SessaoFuncionario_CodigoSAT = r.SessaoFuncionario_CodigoSAT;
    p->SessaoFuncionario_NomeUsual = r.SessaoFuncionario_NomeUsual;
    p->SessaoUsuario_Id = r.SessaoUsuario_Id;
    p->Contrato_Id = r.Contrato_Id;
    p->ValorRequisitada = r.ValorRequisitada;
    p->eIsento = r.eIsento;
    p->PassagemDataVendaOriginal = r.PassagemDataVendaOriginal;
    p->VendaPessoa_Id = r.VendaPessoa_Id;
    p->RestituirCarteiraDigital = r.RestituirCarteiraDigital;
    p->ValorSeguroViagem = r.ValorSeguroViagem;
    if constexpr (requires { r.Cashback; })
        p->Cashback = r.Cashback;
    else
        p->Cashback = nullptr;
    return p;
}

// An older generation: its request seen as the newest, without a refund account.
template <class TPedido>
bool SubstituirAnterior(TSMVendas& vendas, const TGeracao& g, const std::shared_ptr<TPedido>& pedido, bool eECF,
                        const std::shared_ptr<TZuDadosECF>& ecf, const TSaidas& saidas,
                        const std::shared_ptr<TContrato>& contrato)
{
    if (saidas.Protocolo) *saidas.Protocolo = std::string();
    if (saidas.ChaveAcesso) *saidas.ChaveAcesso = std::string();
    if (!pedido) GerarErro("Substituição de passagem não informada!");
    const std::shared_ptr<TVendaSubstituicaoV3> p = ComoV3(*pedido);
    try {
        const bool feito = Substituir(vendas, g, p, eECF, ecf, saidas, contrato, nullptr);
        pedido->PassagemVinculo_Id = p->PassagemVinculo_Id;
        return feito;
    } catch (...) {
        pedido->PassagemVinculo_Id = p->PassagemVinculo_Id;
        throw;
    }
}

} // namespace

bool TSMVendas::ConfirmarSubstituicaoDePassagem_V5(const std::shared_ptr<TVendaSubstituicaoV3>& VendaSubstituicao,
                                                   bool eECF, std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                   rpc::Out<std::string>& oProtocolo,
                                                   rpc::Out<std::string>& oChaveAcesso,
                                                   rpc::Out<std::int32_t>& oBPeTipoEvento,
                                                   const std::shared_ptr<TContrato>& pContrato,
                                                   const std::shared_ptr<TContaReembolso>& pContaReembolso)
{
    return Substituir(*this, kV5, VendaSubstituicao, eECF, ADadosECF, {&oProtocolo, &oChaveAcesso, &oBPeTipoEvento},
                      pContrato, &pContaReembolso);
}

bool TSMVendas::ConfirmarSubstituicaoDePassagem_V4(const std::shared_ptr<TVendaSubstituicaoV3>& VendaSubstituicao,
                                                   bool eECF, std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                   rpc::Out<std::string>& oProtocolo,
                                                   rpc::Out<std::string>& oChaveAcesso,
                                                   rpc::Out<std::int32_t>& oBPeTipoEvento,
                                                   const std::shared_ptr<TContrato>& pContrato)
{
    return Substituir(*this, kV4, VendaSubstituicao, eECF, ADadosECF, {&oProtocolo, &oChaveAcesso, &oBPeTipoEvento},
                      pContrato, nullptr);
}

bool TSMVendas::ConfirmarSubstituicaoDePassagem_V3(const std::shared_ptr<TVendaSubstituicaoV2>& VendaSubstituicao,
                                                   bool eECF, std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                   rpc::Out<std::string>& oProtocolo,
                                                   rpc::Out<std::string>& oChaveAcesso,
                                                   rpc::Out<std::int32_t>& oBPeTipoEvento,
                                                   const std::shared_ptr<TContrato>& pContrato)
{
    return SubstituirAnterior(*this, kV3, VendaSubstituicao, eECF, ADadosECF,
                              {&oProtocolo, &oChaveAcesso, &oBPeTipoEvento}, pContrato);
}

bool TSMVendas::ConfirmarSubstituicaoDePassagem_V2(const std::shared_ptr<TVendaSubstituicao>& VendaSubstituicao,
                                                   bool eECF, std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                   rpc::Out<std::string>& oProtocolo,
                                                   rpc::Out<std::string>& oChaveAcesso,
                                                   rpc::Out<std::int32_t>& oBPeTipoEvento,
                                                   const std::shared_ptr<TContrato>& pContrato)
{
    return SubstituirAnterior(*this, kV2, VendaSubstituicao, eECF, ADadosECF,
                              {&oProtocolo, &oChaveAcesso, &oBPeTipoEvento}, pContrato);
}

bool TSMVendas::ConfirmarSubstituicaoDePassagem(const std::shared_ptr<TVendaSubstituicao>& VendaSubstituicao, bool eECF,
                                                std::shared_ptr<TZuDadosECF>& ADadosECF)
{
    // This generation has no contract: the steps that would read one are not its own.
    return SubstituirAnterior(*this, kV1, VendaSubstituicao, eECF, ADadosECF, {}, std::make_shared<TContrato>());
}
