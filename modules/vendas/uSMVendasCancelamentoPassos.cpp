// TSMVendas: the steps every ticket cancellation is made of. Each runs on the session's write connection
// inside the caller's transaction and lets failures through to the caller, which rolls back:
//   - the single-ticket step: the ticket "C" with a history line, its discount receipt (with a history
//     line of its own), its courtesy authorisation, the coupons it generated and its coupon uses removed;
//   - the insurance step: the policy of a travel-insurance voucher ticket cancelled once;
//   - the channel step: the ticket's sale item "canceled" in the online sales channel, when the channel
//     confirmed it;
//   - the record writer (published): one PassagemCancelamento row per ticket, and the ticket's virtual
//     boarding fee cancelled.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

const char* const kSqlCancelar = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";

// The ticket as the receipt and the coupon uses name it; the company is Codigo when Empresa is NULL.
const char* const kSqlIdentidade =
    "SELECT IFNULL(Empresa, Codigo) AS Empresa, Modelo, Serie, Bilhete, TipoBilh FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The receipt's items name the ticket by company, unpadded model and series, and number padded to 10.
const char* const kSqlRecibo =
    "SELECT Desconto_Id FROM MyOrb.DescontoItem"
    " WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirItensRecibo =
    "DELETE FROM MyOrb.DescontoItem WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete";
const char* const kSqlExcluirRecibo = "DELETE FROM MyOrb.Desconto WHERE Id = :Id";

const char* const kSqlExcluirCortesia = "DELETE FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id = :Id";
const char* const kSqlExcluirCuponsGerados = "DELETE FROM CupomDesconto WHERE Passagem_Id = :Id";

// Coupon uses point at the ticket found by its stored (padded) identity.
const char* const kSqlPassagemPelaIdentidade =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete";
const char* const kSqlExcluirUsosCupom = "DELETE FROM CupomDescontoItem WHERE MSGPA50_Id = :Id";

// The insurance voucher's row, which every writer of its policy's cancellation holds first.
const char* const kSqlTravarVoucher = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSqlApolice = "SELECT Id FROM SeguroViagemPassagem WHERE Passagem_Id = :Passagem_Id ORDER BY Id LIMIT 1";
const char* const kSqlApoliceCancelada =
    "SELECT 1 FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = :Id LIMIT 1";
const char* const kSqlCancelarApolice =
    "INSERT INTO SeguroViagemPassagemCancelamento (SeguroViagemPassagem_Id) VALUES (:Id)";

// The ticket's first BPe sale item whose online status is "confirmed".
const char* const kSqlItemConfirmado =
    "SELECT I.Id FROM VendaItemBPe I WHERE I.MSGPA50_Id = :Id AND EXISTS (SELECT 1 FROM ZuPassagem.VendaItemStatus S"
    "   WHERE S.VendaItem_Tipo = 'VendaItemBPe' AND S.VendaItem_Id = I.Id AND S.Status = 'confirmed') ORDER BY I.Id LIMIT 1";
const char* const kSqlItemCancelado =
    "INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao)"
    " VALUES ('VendaItemBPe', :Id, 'canceled', :Agora)";

const char* const kSqlTaxaVirtual = "SELECT Empresa, CodEmb, CodAgExt FROM MyOrb.MSGPA50 WHERE Id = :Id";

// One record per ticket (unique MSGPA50_Id): a second cancellation overwrites who, where and why, so
// writers that meet leave one row.
const char* const kSqlRegistro =
    "INSERT INTO PassagemCancelamento (MSGPA50_Id, Usuario_Id, Agencia_Id, Obs)"
    " VALUES (:MSGPA50_Id, :Usuario_Id, :Agencia_Id, :Obs)"
    " ON DUPLICATE KEY UPDATE Usuario_Id = VALUES(Usuario_Id), Agencia_Id = VALUES(Agencia_Id), Obs = VALUES(Obs)";

const std::string kCrLf = "\r\n";

// The lines after the date-time that every history of the step ends with: agency, the main ticket's
// issuing agency (when the flow shows it) and user.
std::string Rodape(const TSessao& s, const vendas::cancelamento::TTextos& t)
{
    std::string r = "Seccionamento: " + s.Seccionamento_Codigo + " - " + s.Seccionamento_Nome + kCrLf;
    if (t.SecOrigem) r += "Sec. Origem..: " + t.OrigemCodigo + " - " + t.OrigemNome + kCrLf;
    r += "Usuário......: " + s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + kCrLf;
    return r;
}

} // namespace

namespace vendas::cancelamento {

void CancelarApolice(db::Connection* conexao, std::int32_t Voucher_Id, const std::string& prefixoErro)
{
    // Under the voucher's lock the plain reads below see every cancellation committed before it.
    vendas::Existe(conexao, kSqlTravarVoucher, {{"Id", Voucher_Id}});
    const std::int32_t apolice =
        vendas::Consultar<std::int32_t>(conexao, kSqlApolice, {{"Passagem_Id", Voucher_Id}}, "Id");
    if (apolice == 0 || vendas::Existe(conexao, kSqlApoliceCancelada, {{"Id", apolice}})) return;
    if (prefixoErro.empty()) {
        vendas::Executar(conexao, kSqlCancelarApolice, {{"Id", apolice}});
        return;
    }
    try {
        vendas::Executar(conexao, kSqlCancelarApolice, {{"Id", apolice}});
    } catch (const std::exception& e) {
        GerarErro(prefixoErro + e.what());
    }
}

void GravarRegistro(db::Connection* conexao, std::int32_t MSGPA50_Id, std::int32_t Usuario_Id, std::int32_t Agencia_Id,
                    const std::string& Obs)
{
    vendas::Executar(conexao, kSqlRegistro,
                     {{"MSGPA50_Id", MSGPA50_Id}, {"Usuario_Id", Usuario_Id}, {"Agencia_Id", Agencia_Id}, {"Obs", Obs}});
}

} // namespace vendas::cancelamento

void TSMVendas::CancelamentoPassagemIndividual(std::int32_t Passagem_Id, const TSessao& Sessao,
                                               const vendas::cancelamento::TTextos& Textos)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    vendas::Executar(c, kSqlCancelar, {{"Id", Passagem_Id}});
    const std::string dataHora = rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) " + kCrLf;
    const std::string rodape = Rodape(Sessao, Textos);
    KorvaneServidor->GravarHistoricoPassagem(Passagem_Id, Textos.Passagem + dataHora + rodape, c);

    auto q = KorvaneServidor->GetDataSet(kSqlIdentidade, c, {{"Id", Passagem_Id}});
    if (!q->IsEmpty()) {
        // A NULL company is bound as NULL and so matches no receipt and no coupon use.
        const rtl::Variant empresa = q->FieldByName("Empresa").Value();
        const std::string modelo = rtl::Trim(q->FieldByName("Modelo").AsString());
        const std::string serie = rtl::Trim(q->FieldByName("Serie").AsString());
        const std::string bilhete = rtl::Trim(q->FieldByName("Bilhete").AsString());
        const std::string tipo = q->FieldByName("TipoBilh").AsString();

        const db::TParamValues recibo{
            {"Empresa", empresa}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", PadL(bilhete, 10, U'0')}};
        const std::int32_t desconto = vendas::Consultar<std::int32_t>(c, kSqlRecibo, recibo, "Desconto_Id");
        if (desconto != 0) {
            vendas::Executar(c, kSqlExcluirItensRecibo, recibo);
            vendas::Executar(c, kSqlExcluirRecibo, {{"Id", desconto}});
            KorvaneServidor->GravarHistoricoPassagem(
                Passagem_Id, Textos.Desconto + dataHora + "Desconto.....: " + std::to_string(desconto) + kCrLf + rodape,
                c);
        }
        if (rtl::SameText(tipo, "17")) vendas::Executar(c, kSqlExcluirCortesia, {{"Id", Passagem_Id}});
        vendas::Executar(c, kSqlExcluirCuponsGerados, {{"Id", Passagem_Id}});

        db::TParamValues armazenada = vendas::IdentidadeArmazenada("", modelo, serie, bilhete);
        armazenada[0].Value = empresa;
        std::vector<std::int32_t> usos;
        {
            auto u = KorvaneServidor->GetDataSet(kSqlPassagemPelaIdentidade, c, armazenada);
            for (u->First(); !u->Eof(); u->Next()) usos.push_back(u->FieldByName("Id").AsInteger());
        }
        for (std::int32_t id : usos) vendas::Executar(c, kSqlExcluirUsosCupom, {{"Id", id}});
    } else {
        vendas::Executar(c, kSqlExcluirCuponsGerados, {{"Id", Passagem_Id}});
    }
}

void TSMVendas::CancelamentoSeguroViagem(std::int32_t Voucher_Id)
{
    vendas::cancelamento::CancelarApolice(KorvaneServidor->ConexaoMysqlGravacao(), Voucher_Id,
                                          "Erro ao inserir cancelamento do seguro viagem: ");
}

void TSMVendas::CancelamentoStatusCanal(std::int32_t Passagem_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::int32_t item = vendas::Consultar<std::int32_t>(c, kSqlItemConfirmado, {{"Id", Passagem_Id}}, "Id");
    if (item != 0) vendas::Executar(c, kSqlItemCancelado, {{"Id", item}, {"Agora", rtl::Now()}});
}

void TSMVendas::GravarPassagemCancelamento(std::int32_t MSGPA50_Id, const std::shared_ptr<TSessao>& pSessao,
                                           const std::string& pObs)
{
    if (!pSessao) GerarErro("Sessão não informada.");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    {
        auto q = KorvaneServidor->GetDataSet(kSqlTaxaVirtual, c, {{"Id", MSGPA50_Id}});
        if (!q->IsEmpty() &&
            KorvaneServidor->VerificarEmissaoTaxaVirtual(q->FieldByName("Empresa").AsString(),
                                                         q->FieldByName("CodEmb").AsString(),
                                                         q->FieldByName("CodAgExt").AsString())) {
            TSMEmbarqueVirtual embarqueVirtual;
            embarqueVirtual.CancelarTaxaVirtual(MSGPA50_Id);
        }
    }
    vendas::cancelamento::GravarRegistro(c, MSGPA50_Id, pSessao->Usuario_Id, pSessao->Seccionamento_Id, pObs);
}
