// TSMVendas: the narrow cancellations of one ticket that the point of sale asks in particular
// situations. No BPe event is sent. The identity family (CancelarPassagemIndividual, its _V2 and
// CancelarPassagemECFEmAberto) finds the ticket by company code as sent and the padded model, series
// and number, cancels it and its child-seat tickets with the simple step (situation and history only)
// and, for the first and second generation, marks the ticket's own printed form cancelled: the form of
// the ticket's company, never that of another company with the same model and series.
// CancelamentoECFTaluro takes the ticket by id and uses the full single-ticket step. Every flow runs
// in one transaction on the session's write connection and leaves nothing when it fails, except
// CancelarPassagemReservaBPe, which runs statement by statement.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kPrefixoPassagem = "Erro ao cancelar passagem";
const char* const kNaoEncontrada = "Passagem não encontrada no sistema.";

const char* const kTextoCancelamento = "Operação.....: Cancelamento de passagem\r\nData e hora..: ";
const char* const kTextoIndividual = "Operação.....: Cancelamento de passagem individual \r\nData e hora..: ";
const char* const kTextoVinculo = "Operação.....: Cancelamento de passagem vínculo individual \r\nData e hora..: ";

// The ticket by its stored identity, locked until the commit.
const char* const kSqlPorIdentidade =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1 FOR UPDATE";

const char* const kSqlCancelar = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";

// Links of a ticket whose other ticket exists, oldest link first.
const char* const kSqlFilhos =
    "SELECT V.Passagem_Id_Vinculada AS Id FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 2 ORDER BY V.Id";
const char* const kSqlVouchersEmissao =
    "SELECT V.Passagem_Id_Principal AS Id FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Id AND V.Tipo = 10 ORDER BY V.Id";

// A "canceled" row for each BPe sale item of the ticket whose latest online status exists and is not
// "canceled"; an item without status rows compares as NULL and gets none.
const char* const kSqlCanalCancelado =
    "INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao)"
    " SELECT 'VendaItemBPe', I.Id, 'canceled', NOW() FROM VendaItemBPe I WHERE I.MSGPA50_Id = :Id"
    " AND (SELECT S.Status FROM ZuPassagem.VendaItemStatus S WHERE S.VendaItem_Tipo = 'VendaItemBPe'"
    "      AND S.VendaItem_Id = I.Id ORDER BY S.Id DESC LIMIT 1) <> 'canceled'";

// The ticket's printed form: the first product of the ticket's company printed with that model and
// series.
const char* const kSqlProdutoImpresso =
    "SELECT P.Id FROM Produto P JOIN ProdutoImpresso PI ON PI.Produto_id = P.Id"
    " JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id"
    " JOIN PessoaEmpresa E ON E.Pessoa_Id = P.Pessoa_Id_Empresa"
    " WHERE M.Codigo = :Modelo AND S.Codigo = :Serie AND E.Codigo = :Empresa ORDER BY P.Id LIMIT 1";
const char* const kSqlFormaCancelada =
    "UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Produto_Id = :Produto_Id AND Numero = :Numero";

// CancelamentoECFTaluro.
const char* const kSqlTaluro = "SELECT CodAgExt FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSqlOrigem = "SELECT Codigo, Nome FROM Seccionamento WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";
// The ticket's first ECF sale item that the online channel confirmed; ECF items are named
// "VendaItemECF" in the channel, so a BPe item with the same id is never touched.
const char* const kSqlItemECFConfirmado =
    "SELECT I.Id FROM VendaItemECF I WHERE I.MSGPA50_Id = :Id AND EXISTS (SELECT 1 FROM ZuPassagem.VendaItemStatus S"
    "   WHERE S.VendaItem_Tipo = 'VendaItemECF' AND S.VendaItem_Id = I.Id AND S.Status = 'confirmed')"
    " ORDER BY I.Id LIMIT 1";
const char* const kSqlItemECFCancelado =
    "INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao)"
    " VALUES ('VendaItemECF', :Id, 'canceled', :Agora)";

// CancelarPassagemReservaBPe: a NULL company code matches as well as the code padded to five.
const char* const kCondicaoReserva =
    " (Codigo IS NULL OR Codigo = :Empresa) AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete";

// CancelarSeguroViagemPDV: the ticket by its identity as sent, locked.
const char* const kSqlSeguro =
    "SELECT Id, TipoBilh FROM MyOrb.MSGPA50 WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1 FOR UPDATE";
// Whether any sale the ticket is an item of is confirmed; the sales are locked against a confirmation
// that would meet the deletion.
const char* const kSqlVendaConfirmada =
    "SELECT V.Id FROM Venda V WHERE V.Confirmada = 1 AND V.Id IN ("
    " SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = :Id UNION SELECT Venda_Id FROM VendaItem WHERE MSGPA50_Id = :Id"
    " UNION SELECT Venda_Id FROM VendaItemECF WHERE MSGPA50_Id = :Id) LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirSeguro[] = {
    "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id",
    "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id AND Tipo = 11",
    "DELETE FROM SeguroViagemPassagem WHERE Passagem_Id = :Id",
    "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id",
    "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id",
};

std::vector<std::int32_t> Ids(db::Connection* c, const char* sql, std::int32_t id)
{
    auto q = KorvaneServidor->GetDataSet(sql, c, {{"Id", id}});
    std::vector<std::int32_t> ids;
    for (q->First(); !q->Eof(); q->Next()) ids.push_back(q->FieldByName("Id").AsInteger());
    return ids;
}

std::int32_t PorIdentidade(db::Connection* c, const std::string& empresa, const std::string& modelo,
                           const std::string& serie, const std::string& bilhete)
{
    const std::int32_t id = vendas::Consultar<std::int32_t>(
        c, kSqlPorIdentidade, vendas::IdentidadeArmazenada(empresa, modelo, serie, bilhete), "Id");
    if (id == 0) GerarErro(kNaoEncontrada);
    return id;
}

// The lines after the date-time of the simple step's history: agency and user.
std::string Rodape(const TSessao& s)
{
    return " ( Servidor ) \r\nSeccionamento: " + s.Seccionamento_Codigo + " - " + s.Seccionamento_Nome +
           "\r\nUsuário......: " + s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + "\r\n";
}

const TSessao& SessaoInformada(const std::shared_ptr<TSessao>& s)
{
    if (!s) GerarErro("Sessão não informada.");
    return *s;
}

// The printed form numbered like the ticket, of the ticket's company; a number that is not an integer
// names no form.
void CancelarFormulario(db::Connection* c, const std::string& empresa, const std::string& modelo,
                        const std::string& serie, const std::string& bilhete)
{
    const std::int32_t produto = vendas::Consultar<std::int32_t>(
        c, kSqlProdutoImpresso, {{"Modelo", rtl::Trim(modelo)}, {"Serie", rtl::Trim(serie)}, {"Empresa", empresa}},
        "Id");
    std::int32_t numero = 0;
    if (produto == 0 || !rtl::TryStrToInt(rtl::Trim(bilhete), numero)) return;
    vendas::Executar(c, kSqlFormaCancelada, {{"Produto_Id", produto}, {"Numero", numero}});
}

// The child-seat tickets of `id` with the simple step; the last one (the one that gets a record).
std::int32_t CancelarFilhos(TSMVendas& vendas, db::Connection* c, std::int32_t id, const TSessao& sessao,
                            const std::string& operacao)
{
    std::int32_t ultimo = 0;
    for (std::int32_t f : Ids(c, kSqlFilhos, id)) {
        vendas.CancelamentoPassagemSimples(f, sessao, operacao);
        KorvaneServidor->InserirLog("Cancelamento de passagem vinculada ID = " + std::to_string(f));
        ultimo = f;
    }
    return ultimo;
}

} // namespace

void TSMVendas::CancelamentoPassagemSimples(std::int32_t Passagem_Id, const TSessao& Sessao,
                                            const std::string& Operacao)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    vendas::Executar(c, kSqlCancelar, {{"Id", Passagem_Id}});
    KorvaneServidor->GravarHistoricoPassagem(
        Passagem_Id, Operacao + rtl::DateTimeToStr(DataHoraBanco()) + Rodape(Sessao), c);
}

void TSMVendas::CancelarPassagemIndividual(const std::string& pEmpresa, const std::string& pModelo,
                                           const std::string& pSerie, const std::string& pBilhete,
                                           const std::shared_ptr<TSessao>& pSessao, const std::string& sMotivo)
{
    const auto [passagem, filho] =
        vendas::TransacaoPropria(kPrefixoPassagem, [&](db::Connection* c) -> std::pair<std::int32_t, std::int32_t> {
            const TSessao& sessao = SessaoInformada(pSessao);
            const std::int32_t id = PorIdentidade(c, pEmpresa, pModelo, pSerie, pBilhete);
            KorvaneServidor->InserirLog("Cancelamento de passagem ID = " + std::to_string(id));
            CancelamentoPassagemSimples(id, sessao, kTextoCancelamento);
            const std::int32_t ultimo = CancelarFilhos(*this, c, id, sessao, kTextoCancelamento);
            CancelarFormulario(c, pEmpresa, pModelo, pSerie, pBilhete);
            return {id, ultimo};
        });
    // After the commit: a failing record reaches the caller as it is, the cancellation staying.
    if (passagem > 0) GravarPassagemCancelamento(passagem, pSessao, sMotivo);
    if (filho > 0) GravarPassagemCancelamento(filho, pSessao, sMotivo);
}

void TSMVendas::CancelarPassagemIndividual_V2(const std::string& pEmpresa, const std::string& pModelo,
                                              const std::string& pSerie, const std::string& pBilhete,
                                              const std::shared_ptr<TSessao>& pSessao, const std::string& sMotivo,
                                              std::int32_t /*iVenda_Id*/, rtl::Currency /*vValor*/)
{
    vendas::TransacaoPropria(kPrefixoPassagem, [&](db::Connection* c) {
        const TSessao& sessao = SessaoInformada(pSessao);
        const std::int32_t id = PorIdentidade(c, pEmpresa, pModelo, pSerie, pBilhete);
        const std::int32_t filho = CancelarFilhos(*this, c, id, sessao, kTextoIndividual);
        // The vouchers the ticket was issued from: cancelled, with a history naming the ticket.
        for (std::int32_t voucher : Ids(c, kSqlVouchersEmissao, id)) {
            vendas::Executar(c, kSqlCancelar, {{"Id", voucher}});
            vendas::Executar(c, kSqlCanalCancelado, {{"Id", voucher}});
            KorvaneServidor->GravarHistoricoPassagem(voucher,
                                                     kTextoVinculo + rtl::DateTimeToStr(DataHoraBanco()) +
                                                         Rodape(sessao) + "Passagem Id  : " + std::to_string(id) +
                                                         "\r\n",
                                                     c);
        }
        CancelamentoPassagemSimples(id, sessao, kTextoIndividual);
        vendas::Executar(c, kSqlCanalCancelado, {{"Id", id}});
        GravarPassagemCancelamento(id, pSessao, sMotivo);
        if (filho > 0) GravarPassagemCancelamento(filho, pSessao, sMotivo);
        CancelarFormulario(c, pEmpresa, pModelo, pSerie, pBilhete);
    });
}

void TSMVendas::CancelarPassagemECFEmAberto(const std::string& pEmpresa, const std::string& pModelo,
                                            const std::string& pSerie, const std::string& pBilhete,
                                            const std::shared_ptr<TSessao>& pSessao, const std::string& sMotivo)
{
    vendas::TransacaoPropria(kPrefixoPassagem, [&](db::Connection* c) {
        const TSessao& sessao = SessaoInformada(pSessao);
        const std::int32_t id = PorIdentidade(c, pEmpresa, pModelo, pSerie, pBilhete);
        KorvaneServidor->InserirLog("Cancelamento de passagem ID = " + std::to_string(id));
        CancelamentoPassagemSimples(id, sessao, kTextoCancelamento);
        const std::int32_t filho = CancelarFilhos(*this, c, id, sessao, kTextoCancelamento);
        GravarPassagemCancelamento(id, pSessao, sMotivo);
        if (filho > 0) GravarPassagemCancelamento(filho, pSessao, sMotivo);
    });
}

bool TSMVendas::CancelamentoECFTaluro(std::int32_t /*iVenda_Id*/, std::int32_t iPassagem_Id, rtl::Currency /*cValor*/,
                                      const std::shared_ptr<TSessao>& FSessao)
{
    return vendas::TransacaoPropria("Erro ao cancelar ECF fiscal: ", [&](db::Connection* c) {
        const TSessao& sessao = SessaoInformada(FSessao);
        auto q = KorvaneServidor->GetDataSet(kSqlTaluro, c, {{"Id", iPassagem_Id}});
        if (q->IsEmpty()) GerarErro(kNaoEncontrada);
        vendas::cancelamento::TTextos textos;
        textos.Passagem = "Operação.....: Cancelamento de ECF ( Vínculo )\r\nData e hora..: ";
        textos.Desconto = "Operação.....: Cancelamento de ECF ( Excluindo Desconto )\r\nData e hora..: ";
        {
            // A NULL issuing agency finds none: the line shows an empty code and name.
            auto o = KorvaneServidor->GetDataSet(kSqlOrigem, c, {{"Codigo", q->FieldByName("CodAgExt").Value()}});
            if (!o->IsEmpty()) {
                textos.OrigemCodigo = o->FieldByName("Codigo").AsString();
                textos.OrigemNome = o->FieldByName("Nome").AsString();
            }
        }
        CancelamentoPassagemIndividual(iPassagem_Id, sessao, textos);
        for (std::int32_t f : Ids(c, kSqlFilhos, iPassagem_Id)) CancelamentoPassagemIndividual(f, sessao, textos);
        for (std::int32_t v : Ids(c, kSqlVouchersEmissao, iPassagem_Id))
            CancelamentoPassagemIndividual(v, sessao, textos);
        const std::int32_t item =
            vendas::Consultar<std::int32_t>(c, kSqlItemECFConfirmado, {{"Id", iPassagem_Id}}, "Id");
        if (item != 0) vendas::Executar(c, kSqlItemECFCancelado, {{"Id", item}, {"Agora", rtl::Now()}});
        return true;
    });
}

bool TSMVendas::CancelarPassagemReservaBPe(const std::string& pEmpresa, const std::string& pModelo,
                                           const std::string& pSerie, const std::string& pBilhete)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const db::TParamValues identidade = vendas::IdentidadeArmazenada(PadL(pEmpresa, 5, U'0'), pModelo, pSerie, pBilhete);
    // The first ticket of the identity and its first BPe sale item: an access key (not NULL, not
    // empty) means the e-ticket was issued and the reservation stays.
    const std::string chave = vendas::Consultar<std::string>(
        c,
        std::string("SELECT B.ChaveAcesso FROM VendaItemBPe B WHERE B.MSGPA50_Id = (SELECT Id FROM MyOrb.MSGPA50 WHERE") +
            kCondicaoReserva + " ORDER BY Id LIMIT 1) ORDER BY B.Id LIMIT 1",
        identidade, "ChaveAcesso");
    if (!chave.empty()) return false;
    vendas::Executar(c, std::string("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE") + kCondicaoReserva, identidade);
    return true;
}

void TSMVendas::CancelarReserva(std::int32_t Passagem_Id, const std::shared_ptr<THistoricoPassagem>& Historico)
{
    vendas::TransacaoPropria("Erro ao cancelar reserva: ", [&](db::Connection* c) {
        vendas::Executar(c, kSqlCancelar, {{"Id", Passagem_Id}});
        if (Historico) RegistrarHistoricoPassagem(c, *Historico);
    });
}

bool TSMVendas::CancelarSeguroViagemPDV(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                        const std::string& Bilhete)
{
    return vendas::TransacaoPropria("Problemas ao cancelar seguro viagem: ", [&](db::Connection* c) {
        auto q = KorvaneServidor->GetDataSet(
            kSqlSeguro, c, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
        if (q->IsEmpty()) GerarErro("Passagem não encontrada");
        const std::int32_t id = q->FieldByName("Id").AsInteger();
        // Only the insurance voucher of a sale still being made is removed.
        if (q->FieldByName("TipoBilh").AsString() != "27") GerarErro("A passagem informada não é um seguro viagem.");
        if (vendas::Existe(c, kSqlVendaConfirmada, {{"Id", id}}))
            GerarErro("Não é possível cancelar uma venda já confirmada!");
        for (const char* sql : kSqlExcluirSeguro) vendas::Executar(c, sql, {{"Id", id}});
        return true;
    });
}
