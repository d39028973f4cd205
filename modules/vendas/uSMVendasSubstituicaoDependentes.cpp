// TSMVendas: what a ticket substitution does to the tickets that hang on the old ticket and to travel
// insurance. The dependent tickets become refunded ("D"), the old ticket's insurance is cancelled and,
// when the new sale carries insurance, the new ticket gets its insurance voucher ("27") registered
// with the insurer. Everything runs on c.Conexao inside the substitution's transaction; failures reach
// the engine, which rolls back.
//
// Links read (MyOrb.PassagemVinculo): 2 child ticket (principal = the adult's ticket), 10 issue
// (principal = the voucher, linked = the ticket issued from it), 11 travel insurance (principal = the
// insured ticket, linked = its insurance voucher).
#include "common/ZuDialogs.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/SeguroViagem.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

using vendas::substituicao::TContexto;

namespace {

const char* const kSqlTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// Links of a ticket as principal, of one type, oldest first.
const char* const kSqlVinculadas =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Principal AND Tipo = :Tipo ORDER BY Id";

// The voucher a ticket was issued from (its first issue link).
const char* const kSqlEmitidaDe =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Passagem_Id AND Tipo = 10 ORDER BY Id LIMIT 1";

const char* const kSqlSeguroMaisRecente =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Passagem_Id AND Tipo = 11 ORDER BY Id DESC LIMIT 1";

const char* const kSqlTemSeguro =
    "SELECT 1 FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Passagem_Id AND Tipo = 11 LIMIT 1";

const char* const kSqlModelo = "SELECT Modelo FROM MyOrb.MSGPA50 WHERE Id = :Id";

const char* const kSqlSituacao = "UPDATE MyOrb.MSGPA50 SET SitBilh = :SitBilh WHERE Id = :Id";

const char* const kSqlOperacaoSeguradora = "SELECT Operacao FROM SeguroViagemPassagem WHERE Passagem_Id = :Passagem_Id";

const char* const kSqlVinculoSubstituicao =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, 3)";

const char* const kMsgVoucherSeguro = "Erro ao gravar o VOUCHER Outras Receitas de seguro viagem!";

std::vector<std::int32_t> Vinculadas(db::Connection* c, std::int32_t principal, std::int32_t tipo)
{
    auto q = KorvaneServidor->GetDataSet(kSqlVinculadas, c, {{"Principal", principal}, {"Tipo", tipo}});
    std::vector<std::int32_t> ids;
    for (q->First(); !q->Eof(); q->Next()) ids.push_back(q->FieldByName("Passagem_Id_Vinculada").AsInteger());
    return ids;
}

std::int32_t PrimeiraVinculada(db::Connection* c, std::int32_t principal, std::int32_t tipo)
{
    const std::vector<std::int32_t> ids = Vinculadas(c, principal, tipo);
    return ids.empty() ? 0 : ids.front();
}

std::int32_t EmitidaDe(db::Connection* c, std::int32_t passagem)
{
    return vendas::Consultar<std::int32_t>(c, kSqlEmitidaDe, {{"Passagem_Id", passagem}}, "Passagem_Id_Principal");
}

void Situacao(db::Connection* c, std::int32_t passagem, const char* situacao)
{
    vendas::Executar(c, kSqlSituacao, {{"SitBilh", situacao}, {"Id", passagem}});
}

// The insurance of ticket T: its newest insurance voucher is cancelled ("C", one history line) and its
// policy gets one cancellation row unless it has one. relogio gives the database's date and time for
// the line. False when T has no insurance link.
//
// T's row is locked first, as the voucher writers lock it before they link a voucher to it, then the
// voucher's row, which every cancellation of a policy holds before it looks at the policy
// (vendas::cancelamento::CancelarApolice): two cancellations of one policy run one after the other.
// The engine locks the old ticket before its first read, so the transaction's view already holds
// whatever an earlier substitution of the same ticket (and of the tickets that hang on it) committed.
// The cancellation rows are not read with a lock: a locking read of a missing row holds the index gap
// at the end of the table, where every other session's cancellation goes, and two substitutions at
// once would deadlock on it.
template <class Relogio> bool CancelarSeguroPassagem(TContexto& c, std::int32_t passagem, Relogio&& relogio)
{
    db::Connection* cx = c.Conexao;
    vendas::Existe(cx, kSqlTravarPassagem, {{"Id", passagem}});
    const std::int32_t voucher = vendas::Consultar<std::int32_t>(cx, kSqlSeguroMaisRecente,
                                                                 {{"Passagem_Id", passagem}}, "Passagem_Id_Vinculada");
    if (voucher == 0) return false;
    // The database's own message reaches the engine when the policy's cancellation fails.
    vendas::cancelamento::CancelarApolice(cx, voucher, "");
    Situacao(cx, voucher, "C");
    const auto& p = c.Pedido;
    KorvaneServidor->GravarHistoricoPassagem(
        voucher,
        "Operação.....: Cancelamento de passagem (XE)\r\nData e hora..: " + rtl::DateTimeToStr(relogio()) +
            " ( Servidor ) \r\nSeccionamento: " + p.SessaoSeccionamento_Codigo + " - " + p.SessaoSeccionamento_Nome +
            "\r\nUsuário......: " + p.SessaoFuncionario_CodigoSAT + " - " + p.SessaoFuncionario_NomeUsual + "\r\n",
        cx);
    return true;
}

} // namespace

void TSMVendas::SubstituicaoDependentes(TContexto& c)
{
    const auto relogio = [this] { return DataHoraBanco(); };
    db::Connection* cx = c.Conexao;
    const std::int32_t antiga = c.Pedido.PassagemVinculo_Principal;
    const std::vector<std::int32_t> filhos = Vinculadas(cx, antiga, 2);
    if (!filhos.empty()) {
        for (std::int32_t filho : filhos) {
            Situacao(cx, filho, "D");
            CancelarSeguroPassagem(c, filho, relogio);
        }
        return;
    }
    if (c.Geracao.Dependentes == vendas::substituicao::TDependentes::SoFilhos) return;
    // An electronic ticket without children issued from a voucher: the voucher (unless the generation
    // leaves it), its first child and the ticket issued from that child. The model's first three
    // characters are compared as they are (a lower-case "bpe" does not count).
    const std::string modelo = rtl::Trim(vendas::Consultar<std::string>(cx, kSqlModelo, {{"Id", antiga}}, "Modelo"));
    if (modelo.compare(0, 3, "BPE") != 0) return;
    const std::int32_t voucher = EmitidaDe(cx, antiga);
    if (voucher == 0) return;
    if (c.Geracao.Dependentes == vendas::substituicao::TDependentes::Completos) Situacao(cx, voucher, "D");
    const std::int32_t filho = PrimeiraVinculada(cx, voucher, 2);
    if (filho == 0) return;
    Situacao(cx, filho, "D");
    const std::int32_t emitida = PrimeiraVinculada(cx, filho, 10);
    if (emitida != 0) Situacao(cx, emitida, "D");
    CancelarSeguroPassagem(c, emitida != 0 ? emitida : filho, relogio);
}

void TSMVendas::SubstituicaoSeguroAntigo(TContexto& c)
{
    const auto relogio = [this] { return DataHoraBanco(); };
    const std::int32_t antiga = c.Pedido.PassagemVinculo_Principal;
    if (CancelarSeguroPassagem(c, antiga, relogio) || !c.Geracao.SeguroPelaOrigem) return;
    // Insurance sold with the voucher the old ticket was issued from.
    const std::int32_t voucher = EmitidaDe(c.Conexao, antiga);
    if (voucher != 0) CancelarSeguroPassagem(c, voucher, relogio);
}

void TSMVendas::SubstituicaoSeguroNovo(TContexto& c)
{
    const TVendaSubstituicaoV3& p = c.Pedido;
    if (p.ValorSeguroViagem <= rtl::Currency()) return;
    try {
        db::Connection* cx = c.Conexao;
        const std::int32_t nova = p.PassagemVinculo_Vinculada;
        if (c.Geracao.SeguroConfereVinculo) {
            // Insurance links of the new ticket are written under its row's lock.
            vendas::Existe(cx, kSqlTravarPassagem, {{"Id", nova}});
            if (vendas::Existe(cx, kSqlTemSeguro, {{"Passagem_Id", nova}})) return;
        }
        auto numero = BPe_CalcularSerieBilheteUF(p.SessaoSeccionamento_Codigo, c.NovaCodigo, "VOUCHER", "");
        if (!numero || numero->Bilhete.empty()) return;
        rpc::Out<std::int32_t> voucher;
        const bool gravou = GravarVOUCHEROutrasReceitas(nova, numero->Codigo, numero->Modelo, numero->Serie,
                                                        numero->Bilhete, "27", p.ValorSeguroViagem, voucher,
                                                        p.SessaoSeccionamento_Codigo, p.SessaoFuncionario_CodigoSAT, 11);
        if (!gravou || voucher.Value <= 0) GerarErro(kMsgVoucherSeguro);

        bool segurado = false;
        if (!c.Geracao.LeFornecedorSeguro || c.FornecedorSeguroViagem == 1) {
            segurado = GravarSeguroViagemCertificado(voucher.Value, cx);
        } else {
            // The registration lives with the insurer, outside the database: the engine names it in its
            // log should the substitution roll back.
            const bool registrado = seguro::TemApolice(voucher.Value, cx);
            segurado = GravarSeguroViagemVaiSeguro(voucher.Value, p.VendaPessoa_Id, p.ValorSeguroViagem, cx);
            if (segurado && !registrado)
                c.RegistrosSeguradora.push_back(
                    {nova, voucher.Value,
                     vendas::Consultar<std::string>(cx, kSqlOperacaoSeguradora, {{"Passagem_Id", voucher.Value}},
                                                    "Operacao")});
        }
        if (!segurado) GerarErro(kMsgVoucherSeguro);

        BPe_GravarVendaItem(p.Venda_Id, voucher.Value, cx);
        vendas::Executar(cx, kSqlVinculoSubstituicao, {{"Principal", p.PassagemVinculo_Principal},
                                                       {"Vinculada", voucher.Value}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro! \r\r") + e.what());
    }
}
