// TSMVendas: cancellation of an e-ticket (two generations) and its no-boarding. Each method runs one
// transaction on the session's write connection and reuses the shared cancellation steps
// (uSMVendasCancelamentoPassos.cpp).
//
//   - BPe_EventoCancelamento: the ticket and its child-seat tickets "C", committed; then the BPe
//     cancellation events; then, outside any transaction, the cancellation records. A failed event
//     leaves the tickets cancelled and writes no record.
//   - BPe_EventoCancelamento_V2: also the tickets issued from it, the channel status, the cash of the
//     sale back to the agency's branded card as one "Devolução", and the records, all committed
//     before the events.
//   - BPe_EventoNaoEmbarque: the seat released (the ticket stays "N") with the child-seat and
//     pass-companion tickets, up to 24 hours after departure in the session agency's local time; the
//     events are sent before the commit, so a failed event undoes the release.
//
// Reads that decide a write lock what they read: the released ticket (its seat goes into the
// history), and the sale before the card refund is looked for, so that two cancellations of tickets
// of one sale post one refund.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <array>
#include <exception>
#include <string>
#include <vector>

namespace {

const char* const kPrefixoCancelamento = "Erro ao cancelar passagem BP-e";
const char* const kPrefixoNaoEmbarque = "Erro ao desmarcar (não embarque) passagem\r\n";

// The linked tickets of a kind whose ticket row exists, in link order.
const char* const kVinculadas =
    "SELECT V.Passagem_Id_Vinculada AS Id FROM MyOrb.PassagemVinculo V"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = :Tipo ORDER BY V.Id";

// The child-seat tickets still valid.
const char* const kFilhasValidas =
    "SELECT V.Passagem_Id_Vinculada AS Id FROM MyOrb.PassagemVinculo V"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 2 AND P.SitBilh = 'N' ORDER BY V.Id";

// The ticket's issuing agency (none: no row).
const char* const kAgenciaEmissora =
    "SELECT S.Id, S.Codigo, S.Nome FROM MyOrb.MSGPA50 P JOIN Seccionamento S ON S.Codigo = P.CodAgExt"
    " WHERE P.Id = :Id LIMIT 1";

const char* const kCartaoAtivo =
    "SELECT Id FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = :Seccionamento_Id AND Ativo = 1 LIMIT 1";
// The sale's row, locked while its refund is looked for and written (no row: nothing to lock).
const char* const kTravarVenda = "SELECT Id FROM Venda WHERE Id = :Id FOR UPDATE";
const char* const kDinheiroDaVenda =
    "SELECT COALESCE(SUM(Valor), 0) AS Valor FROM VendaPagamento WHERE Venda_Id = :Venda_Id AND Tipo = 'Dinheiro'";
// A refund of this sale (NULL: the refund written without a sale), amount and credential; a locking
// read, so it sees a refund committed while this call waited for the sale.
const char* const kDevolucaoExistente =
    "SELECT Id FROM VendaTransacaoCartao WHERE Tipo = 'Devolução' AND Venda_Id <=> :Venda_Id AND Valor = :Valor"
    " AND SeccionamentoCartaoZuCard_Id = :Cartao LIMIT 1 FOR UPDATE";

// The ticket to release with its passenger, still valid, locked.
const char* const kBilheteNaoEmbarque =
    "SELECT P.Id, P.TipoBilh, P.Viagem, P.HorPart, P.Poltrona, C.Pessoa_Id FROM MyOrb.MSGPA50 P"
    "  LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Id = :Id AND P.SitBilh = 'N' FOR UPDATE";
const char* const kLiberarPoltrona = "UPDATE MyOrb.MSGPA50 SET Poltrona = NULL WHERE Id = :Id";
const char* const kTipoBilhete = "SELECT TipoBilh FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The voucher this ticket was issued from, while it is not cancelled or refunded (a NULL situation
// counts as neither).
const char* const kVoucherDeEmissao =
    "SELECT V.Passagem_Id_Principal AS Id FROM MyOrb.PassagemVinculo V"
    "  JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Id AND V.Tipo = 10 AND (P.SitBilh IS NULL OR P.SitBilh NOT IN ('C', 'D'))"
    " ORDER BY V.Id LIMIT 1";
const char* const kDesvincularEmbarque = "UPDATE EmbarqueItem SET MSGPA50_Id = NULL WHERE MSGPA50_Id = :Id";

constexpr std::int64_t kMsPorDia = 86'400'000;

std::vector<std::int32_t> Ids(db::Connection* conexao, const char* sql, const db::TParamValues& params)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.Open();
    std::vector<std::int32_t> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("Id").AsInteger());
    return ids;
}

std::string Id(std::int32_t id) { return std::to_string(id); }

vendas::cancelamento::TTextos TextosPrimeiraGeracao()
{
    vendas::cancelamento::TTextos t;
    t.Passagem = "Operação.....: Cancelamento de BP-e\r\nData e hora..: ";
    t.Desconto = "Operação.....: Cancelamento de BP-e ( Excluindo Desconto )\r\nData e hora..: ";
    t.SecOrigem = false;
    return t;
}

const TSessao& Sessao(const std::shared_ptr<TSessao>& pSessao)
{
    if (!pSessao) GerarErro("Sessão não informada.");
    return *pSessao;
}

// A ticket's departure: the date of its trip at the time it leaves the boarding stop.
rtl::TDateTime Partida(rtl::TDateTime viagem, rtl::TDateTime horPart)
{
    const std::int64_t hora = std::int64_t{rtl::HourOf(horPart)} * 3'600'000 + std::int64_t{rtl::MinuteOf(horPart)} * 60'000 +
                              std::int64_t{rtl::SecondOf(horPart)} * 1'000 + rtl::MilliSecondOf(horPart);
    return rtl::IncMilliSecond(rtl::DateOf(viagem), hora);
}

} // namespace

bool TSMVendas::NaoEmbarqueForaDoPrazo(rtl::TDateTime Partida, rtl::TDateTime Agora)
{
    // Whole days in exact milliseconds: 23:59:59.999 after departure is inside, 24:00:00 is not.
    const std::int64_t atraso = rtl::DateTimeToMilliseconds(Agora) - rtl::DateTimeToMilliseconds(Partida);
    return atraso > 0 && atraso / kMsPorDia >= 1;
}

void TSMVendas::BPe_EventoCancelamento(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                       std::string& sProtocolo, std::string& sChaveAcesso, const std::string& sMotivo)
{
    const TSessao& sessao = Sessao(pSessao);
    std::int32_t filha = 0;
    try {
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        {
            db::NivelTransacao nivel(conexao);
            KorvaneServidor->LogBPeText("Cancelamento de passagem BP-e ID = " + Id(Passagem_Id));
            const auto textos = TextosPrimeiraGeracao();
            CancelamentoPassagemIndividual(Passagem_Id, sessao, textos);
            for (std::int32_t id : Ids(conexao, kVinculadas, {{"Id", Passagem_Id}, {"Tipo", 2}})) {
                CancelamentoPassagemIndividual(id, sessao, textos);
                KorvaneServidor->InserirLog("Cancelamento de passagem vinculada ID = " + Id(id));
                filha = id;
            }
            nivel.Confirmar();
        }
        host::EnviarEventoCancelamentoBPe(Passagem_Id, sProtocolo, sChaveAcesso);
        if (filha > 0) host::EnviarEventoCancelamentoBPe(filha, sProtocolo, sChaveAcesso);
    } catch (const std::exception& e) {
        throw rtl::Exception(kPrefixoCancelamento + std::string(e.what()));
    }
    // Only once the events went out; each record commits by itself.
    if (Passagem_Id > 0) GravarPassagemCancelamento(Passagem_Id, pSessao, sMotivo);
    if (filha > 0) GravarPassagemCancelamento(filha, pSessao, sMotivo);
}

void TSMVendas::BPe_EventoCancelamento_V2(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                          std::string& sProtocolo, std::string& sChaveAcesso, const std::string& sMotivo,
                                          std::int32_t iVenda_Id, rtl::Currency /*vValor: not used*/)
{
    const TSessao& sessao = Sessao(pSessao);
    try {
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        std::int32_t lembrada = 0;
        {
            db::NivelTransacao nivel(conexao);

            vendas::cancelamento::TTextos textos;
            textos.Passagem = "Operação.....: Cancelamento de passagem ( VENDA )\r\nData e hora..: ";
            textos.Desconto = "Operação.....: Cancelamento de passagem VENDA ( Excluindo Desconto )\r\nData e hora..: ";
            std::int32_t origem_Id = 0;
            {
                db::Query q;
                q.SetConnection(conexao);
                q.SetSQL(kAgenciaEmissora);
                db::AssignParams(q.Params(), {{"Id", Passagem_Id}});
                q.Open();
                if (!q.IsEmpty()) {
                    origem_Id = q.FieldByName("Id").AsInteger();
                    textos.OrigemCodigo = q.FieldByName("Codigo").AsString();
                    textos.OrigemNome = q.FieldByName("Nome").AsString();
                }
            }

            // Child-seat tickets, then the tickets issued from this one: the last of all is remembered.
            for (int tipo : {2, 10})
                for (std::int32_t id : Ids(conexao, kVinculadas, {{"Id", Passagem_Id}, {"Tipo", tipo}})) {
                    CancelamentoPassagemIndividual(id, sessao, textos);
                    lembrada = id;
                }

            CancelamentoStatusCanal(Passagem_Id);

            // The sale's cash back to the branded card of the issuing agency (else the session's).
            const std::int32_t agencia = origem_Id > 0 ? origem_Id : sessao.Seccionamento_Id;
            if (vendas::Existe(conexao, kCartaoAtivo, {{"Seccionamento_Id", agencia}})) {
                const rtl::Variant venda = iVenda_Id == 0 ? rtl::Null : rtl::Variant(iVenda_Id);
                // Cancellations of tickets of one sale take turns from here to their commit.
                if (iVenda_Id != 0) vendas::Existe(conexao, kTravarVenda, {{"Id", iVenda_Id}});
                const rtl::Currency dinheiro =
                    vendas::Consultar<rtl::Currency>(conexao, kDinheiroDaVenda, {{"Venda_Id", iVenda_Id}}, "Valor");
                const std::int32_t credencial = zucard::Credencial(agencia, zucard::Escolha::Primeira);
                if (!vendas::Existe(conexao, kDevolucaoExistente,
                                    {{"Venda_Id", venda}, {"Valor", dinheiro}, {"Cartao", credencial}})) {
                    zucard::Lancamento l;
                    l.Tipo = "Devolução";
                    l.SeccionamentoCartaoZuCard_Id = credencial;
                    l.Venda_Id = iVenda_Id;
                    l.Valor = dinheiro;
                    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(sessao.Seccionamento_Id);
                    zucard::Lancar(l);
                }
            }

            CancelamentoPassagemIndividual(Passagem_Id, sessao, textos);
            if (Passagem_Id > 0) GravarPassagemCancelamento(Passagem_Id, pSessao, sMotivo);
            if (lembrada > 0) GravarPassagemCancelamento(lembrada, pSessao, sMotivo);
            nivel.Confirmar();
        }
        host::EnviarEventoCancelamentoBPe(Passagem_Id, sProtocolo, sChaveAcesso);
        if (lembrada > 0) host::EnviarEventoCancelamentoBPe(lembrada, sProtocolo, sChaveAcesso);
    } catch (const std::exception& e) {
        throw rtl::Exception(kPrefixoCancelamento + std::string(e.what()));
    }
}

void TSMVendas::BPe_EventoNaoEmbarque(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao& sessao = Sessao(pSessao);
    vendas::TransacaoPropria(kPrefixoNaoEmbarque, [&](db::Connection* conexao) {
        KorvaneServidor->LogBPeText("Desmarcar (não embarque) passagem BP-e ID = " + Id(Passagem_Id));
        const TBilheteNaoEmbarque bilhete = NaoEmbarquePassagem(Passagem_Id, sessao);

        std::int32_t acompanhante = 0;
        if (bilhete.TipoBilh == "06") {
            data::TClientDataSet passes;
            passes.SetData(host::CarregarListaPessoaPassePassagem(bilhete.Pessoa_Id, Passagem_Id).AsBytes());
            for (passes.First(); !passes.Eof(); passes.Next()) {
                const std::int32_t id = passes.FieldByName("Id").AsInteger();
                if (id == Passagem_Id || !rtl::SameText(passes.FieldByName("SitBilh").AsString(), "N")) continue;
                NaoEmbarquePassagem(id, sessao);
                DesvincularEmbarquePassagem(id);
                if (!rtl::SameText(rtl::Trim(passes.FieldByName("Modelo").AsString()), "VOUCHER")) acompanhante = id;
            }
        }

        // Courtesy, pass and free-of-charge tickets keep their children seated.
        std::int32_t filha = 0;
        const std::string tipo = rtl::UpperCase(
            vendas::Consultar<std::string>(conexao, kTipoBilhete, {{"Id", Passagem_Id}}, "TipoBilh"));
        static const std::array<const char*, 5> kFilhasSentadas = {"17", "08", "06", "05", "09"};
        bool mantemFilhas = false;
        for (const char* t : kFilhasSentadas) mantemFilhas = mantemFilhas || tipo == t;
        if (!mantemFilhas)
            for (std::int32_t id : Ids(conexao, kFilhasValidas, {{"Id", Passagem_Id}})) {
                filha = id;
                KorvaneServidor->LogBPeText("Desmarcar (não embarque) passagem vinculada BP-e ID = " + Id(id));
                NaoEmbarquePassagem(id, sessao);
            }

        // Inside the transaction: a refused event undoes the release.
        host::EnviarEventoNaoEmbarqueBPe(Passagem_Id);
        if (filha > 0) host::EnviarEventoNaoEmbarqueBPe(filha);
        if (acompanhante > 0) host::EnviarEventoNaoEmbarqueBPe(acompanhante);

        DesvincularEmbarquePassagem(Passagem_Id);
    });
}

TSMVendas::TBilheteNaoEmbarque TSMVendas::NaoEmbarquePassagem(std::int32_t Passagem_Id, const TSessao& Sessao)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kBilheteNaoEmbarque);
    db::AssignParams(q.Params(), {{"Id", Passagem_Id}});
    q.Open();
    if (q.IsEmpty()) GerarErro("Passagem não encontrada para desmarcação: " + Id(Passagem_Id));

    // A trip without date or time reads as day zero and midnight: long past, so refused.
    const rtl::TDateTime partida = Partida(q.FieldByName("Viagem").AsDateTime(), q.FieldByName("HorPart").AsDateTime());
    if (NaoEmbarqueForaDoPrazo(partida, KorvaneServidor->DataHoraSeccionamento(Sessao.Seccionamento_Id)))
        GerarErro("A Data do evento de não embarque não pode ser superior de 24 horas.");

    const std::string historico = "Operação.....: Embarque não realizado\r\nData e hora..: " +
                                  rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) \r\n" +
                                  "Seccionamento: " + Sessao.Seccionamento_Codigo + " - " + Sessao.Seccionamento_Nome +
                                  "\r\n" + "Usuário......: " + Sessao.Funcionario_CodigoSAT + " - " +
                                  Sessao.Funcionario_NomeUsual + "\r\n" + "DADOS ANTERIORES" + "\r\n" +
                                  "Poltrona.....: " + q.FieldByName("Poltrona").AsString();
    KorvaneServidor->GravarHistoricoPassagem(Passagem_Id, historico, conexao);
    vendas::Executar(conexao, kLiberarPoltrona, {{"Id", Passagem_Id}});

    return {q.FieldByName("TipoBilh").AsString(), q.FieldByName("Pessoa_Id").AsInteger()};
}

void TSMVendas::DesvincularEmbarquePassagem(std::int32_t Passagem_Id)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    const std::int32_t voucher = vendas::Consultar<std::int32_t>(conexao, kVoucherDeEmissao, {{"Id", Passagem_Id}}, "Id");
    if (voucher > 0) vendas::Executar(conexao, kDesvincularEmbarque, {{"Id", voucher}});
}
