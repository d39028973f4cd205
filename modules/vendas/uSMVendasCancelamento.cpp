// TSMVendas: the cancellation of a sold ticket with everything that hangs on it. In one transaction on
// the session's write connection: its child-seat tickets (links of type 2) with their insurance
// vouchers, its excess-baggage tickets (for an e-ticket also those of the vouchers it was issued from),
// the vouchers it was issued from (type 10), its insurance voucher (type 11; for an e-ticket also the
// one of its voucher), its online channel status, and for a disabled-person pass ticket the companion's
// ticket on the same pass; then the cancellation records. The BPe cancellation events follow the
// commit, so a failing event leaves the cancellation in place and stops the events after it.
//
// Two sessions cancelling one ticket: the ticket's row is locked before it is read, so the second
// waits for the first to commit and then finds it cancelled (no second record, history line or
// event). The transaction runs at READ COMMITTED: the plain reads after that lock see what sessions
// before it committed, and the deletes of rows that are not there take no gap locks that cancellations
// of other tickets would queue behind.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "modules/vendas/Cancelamento.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kPrefixo = "Erro ao cancelar passagem: ";

const char* const kTextoPassagem = "Operação.....: Cancelamento de passagem individual \r\nData e hora..: ";
const char* const kTextoDesconto =
    "Operação.....: Cancelamento de passagem individual ( Excluindo Desconto )\r\nData e hora..: ";
const char* const kTextoVoucher = "Operação.....: Cancelamento de passagem vínculo individual \r\nData e hora..: ";

// The main ticket, locked until the commit.
const char* const kSqlTravarPassagem =
    "SELECT Modelo, TipoBilh, SitBilh, CodAgExt FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSqlPessoa = "SELECT Pessoa_Id FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id LIMIT 1";
// The issuing agency; a NULL code finds none.
const char* const kSqlOrigem = "SELECT Id, Codigo, Nome FROM Seccionamento WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";

const char* const kSqlVinculadas =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Principal AND Tipo = :Tipo ORDER BY Id";
// The vouchers a ticket was issued from, oldest link first; the latest link alone leads further.
const char* const kSqlEmitidaDe =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Vinculada AND Tipo = 10 ORDER BY Id";
const char* const kSqlUltimaEmissao =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Vinculada AND Tipo = 10 ORDER BY Id DESC LIMIT 1";

const char* const kSqlExiste = "SELECT 1 FROM MyOrb.MSGPA50 WHERE Id = :Id";
// The excess-baggage tickets of a ticket that exist.
const char* const kSqlBagagens =
    "SELECT E.Passagem_Id_Excesso FROM ExcessoBagagem E JOIN MyOrb.MSGPA50 P ON P.Id = E.Passagem_Id_Excesso"
    " WHERE E.Passagem_Id_Bilhete = :Id ORDER BY E.Id";

const char* const kSqlCancelarVoucher = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";
// A pass ticket's situation as it stands, under its lock (the pass list is a plain read).
const char* const kSqlSituacaoTravada = "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

std::vector<std::int32_t> Ids(db::Connection* c, const char* sql, const db::TParamValues& params, const char* coluna)
{
    auto q = KorvaneServidor->GetDataSet(sql, c, params);
    std::vector<std::int32_t> ids;
    for (q->First(); !q->Eof(); q->Next()) ids.push_back(q->FieldByName(coluna).AsInteger());
    return ids;
}

std::vector<std::int32_t> Vinculadas(db::Connection* c, std::int32_t principal, std::int32_t tipo)
{
    return Ids(c, kSqlVinculadas, {{"Principal", principal}, {"Tipo", tipo}}, "Passagem_Id_Vinculada");
}

std::int32_t PrimeiraVinculada(db::Connection* c, std::int32_t principal, std::int32_t tipo)
{
    const std::vector<std::int32_t> ids = Vinculadas(c, principal, tipo);
    return ids.empty() ? 0 : ids.front();
}

std::int32_t UltimaEmissao(db::Connection* c, std::int32_t passagem)
{
    return vendas::Consultar<std::int32_t>(c, kSqlUltimaEmissao, {{"Vinculada", passagem}}, "Passagem_Id_Principal");
}

} // namespace

bool TSMVendas::ConfirmarCancelamentoDePassagem(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                                std::string& sProtocolo, std::string& sChaveAcesso,
                                                const std::string& sMotivo, std::int32_t /*iVenda_Id*/,
                                                rtl::Currency /*vValor*/)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::int32_t filho = 0;
    std::int32_t acompanhante = 0;
    try {
        db::NivelTransacao nivel(c, true);
        auto q = KorvaneServidor->GetDataSet(kSqlTravarPassagem, c, {{"Id", Passagem_Id}});
        if (q->IsEmpty()) GerarErro("Passagem não encontrada para cancelamento: " + std::to_string(Passagem_Id));
        if (q->FieldByName("SitBilh").AsString() == "C") {
            nivel.Confirmar();
            return true;
        }
        if (!pSessao) GerarErro("Sessão não informada.");
        const TSessao& sessao = *pSessao;
        const bool eletronica = rtl::Trim(q->FieldByName("Modelo").AsString()).compare(0, 3, "BPE") == 0;
        const std::string tipoBilhete = q->FieldByName("TipoBilh").AsString();
        const std::int32_t pessoa =
            vendas::Consultar<std::int32_t>(c, kSqlPessoa, {{"Id", Passagem_Id}}, "Pessoa_Id");
        vendas::cancelamento::TTextos textos;
        textos.Passagem = kTextoPassagem;
        textos.Desconto = kTextoDesconto;
        {
            auto o = KorvaneServidor->GetDataSet(kSqlOrigem, c, {{"Codigo", q->FieldByName("CodAgExt").Value()}});
            if (!o->IsEmpty()) {
                textos.OrigemCodigo = o->FieldByName("Codigo").AsString();
                textos.OrigemNome = o->FieldByName("Nome").AsString();
            }
        }
        const std::int32_t seguro = PrimeiraVinculada(c, Passagem_Id, 11);

        // Child-seat tickets and their insurance vouchers; a link whose ticket is gone is passed over.
        for (std::int32_t id : Vinculadas(c, Passagem_Id, 2)) {
            if (!vendas::Existe(c, kSqlExiste, {{"Id", id}})) continue;
            CancelamentoPassagemIndividual(id, sessao, textos);
            filho = id;
            if (const std::int32_t voucher = PrimeiraVinculada(c, id, 11); voucher != 0) {
                CancelamentoPassagemIndividual(voucher, sessao, textos);
                CancelamentoSeguroViagem(voucher);
            }
        }

        // Excess baggage of the ticket and, for an e-ticket, of each voucher up the chain of latest
        // issue links (a ticket met twice ends the chain).
        auto bagagens = [&](std::int32_t bilhete) {
            for (std::int32_t id : Ids(c, kSqlBagagens, {{"Id", bilhete}}, "Passagem_Id_Excesso"))
                CancelamentoPassagemIndividual(id, sessao, textos);
        };
        bagagens(Passagem_Id);
        if (eletronica) {
            std::set<std::int32_t> vistas{Passagem_Id};
            for (std::int32_t v = UltimaEmissao(c, Passagem_Id); v != 0 && vistas.insert(v).second;
                 v = UltimaEmissao(c, v))
                bagagens(v);
        }

        // The vouchers the ticket was issued from: cancelled with a history line naming the ticket;
        // their discounts and coupons stay.
        std::int32_t voucherEmissao = 0;
        for (std::int32_t voucher : Ids(c, kSqlEmitidaDe, {{"Vinculada", Passagem_Id}}, "Passagem_Id_Principal")) {
            vendas::Executar(c, kSqlCancelarVoucher, {{"Id", voucher}});
            KorvaneServidor->GravarHistoricoPassagem(
                voucher,
                std::string(kTextoVoucher) + rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) \r\n" +
                    "Seccionamento: " + sessao.Seccionamento_Codigo + " - " + sessao.Seccionamento_Nome + "\r\n" +
                    "Usuário......: " + sessao.Funcionario_CodigoSAT + " - " + sessao.Funcionario_NomeUsual + "\r\n" +
                    "Passagem Id  : " + std::to_string(Passagem_Id) + "\r\n",
                c);
            voucherEmissao = voucher;
        }

        CancelamentoStatusCanal(Passagem_Id);

        if (seguro > 0) {
            CancelamentoPassagemIndividual(seguro, sessao, textos);
            CancelamentoSeguroViagem(seguro);
        }
        // An e-ticket: the insurance voucher of the voucher it was issued from.
        if (eletronica) {
            if (const std::int32_t origem = UltimaEmissao(c, Passagem_Id); origem != 0) {
                if (const std::int32_t voucher = PrimeiraVinculada(c, origem, 11); voucher != 0) {
                    CancelamentoPassagemIndividual(voucher, sessao, textos);
                    CancelamentoSeguroViagem(voucher);
                }
            }
        }

        // A disabled-person pass ticket: the other valid tickets of the pass on the same trip and leg.
        if (rtl::SameText(tipoBilhete, "06")) {
            data::TClientDataSet lista;
            lista.SetData(host::CarregarListaPessoaPassePassagem(pessoa, Passagem_Id).AsBytes());
            std::vector<std::pair<std::int32_t, std::string>> passes;
            for (lista.First(); !lista.Eof(); lista.Next())
                passes.emplace_back(lista.FieldByName("Id").AsInteger(), lista.FieldByName("Modelo").AsString());
            for (const auto& [id, modelo] : passes) {
                if (id == Passagem_Id) continue;
                const std::string situacao =
                    vendas::Consultar<std::string>(c, kSqlSituacaoTravada, {{"Id", id}}, "SitBilh");
                if (!rtl::SameText(situacao, "N")) continue;
                CancelamentoPassagemIndividual(id, sessao, textos);
                GravarPassagemCancelamento(id, pSessao, sMotivo);
                if (!rtl::SameText(rtl::Trim(modelo), "VOUCHER")) acompanhante = id;
            }
        }

        CancelamentoPassagemIndividual(Passagem_Id, sessao, textos);

        if (Passagem_Id > 0) GravarPassagemCancelamento(Passagem_Id, pSessao, sMotivo);
        if (filho > 0) GravarPassagemCancelamento(filho, pSessao, sMotivo);
        if (voucherEmissao > 0) GravarPassagemCancelamento(voucherEmissao, pSessao, sMotivo);
        nivel.Confirmar();
    } catch (const std::exception& e) {
        const std::string texto = kPrefixo + std::string(e.what());
        KorvaneServidor->InserirLog(texto);
        throw rtl::Exception(texto);
    }

    // After the commit: a failing event reaches the caller and stops the ones after it.
    host::EnviarEventoCancelamentoBPe(Passagem_Id, sProtocolo, sChaveAcesso);
    if (filho > 0) host::EnviarEventoCancelamentoBPe(filho, sProtocolo, sChaveAcesso);
    if (acompanhante > 0) host::EnviarEventoCancelamentoBPe(acompanhante, sProtocolo, sChaveAcesso);
    return true;
}
