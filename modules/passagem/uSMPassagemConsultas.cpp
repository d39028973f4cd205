// TSMPassagem: the read-only checks of a ticket (boarding through the emission link, substitution
// authorisation and exemption, leg-by-leg sale) and the value of the first ticket of a substitution
// chain when it came from a pre-paid voucher (ALP).
#include "host/uSMContainer.h"
#include "modules/passagem/uSMPassagem.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

#include <set>

namespace {

// The inner join drops an item whose Embarque row is missing, while the left join keeps a boarding
// whose agency is not found. Rows come in id order because EmbarqueRealizado shows only the first
// one.
const char* const kSqlEmbarques =
    "SELECT CONCAT(Seccionamento.Codigo, ' - ', Seccionamento.Nome) AS Agencia, EmbarqueItem.DataHoraEmbarque"
    " FROM EmbarqueItem"
    " JOIN Embarque ON Embarque.Id = EmbarqueItem.Embarque_Id"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = Embarque.Agencia_Id"
    " WHERE EmbarqueItem.MSGPA50_Id = :Passagem_Id ORDER BY EmbarqueItem.Id";

// The electronic ticket issued from a voucher (the voucher is the principal of an emission link).
const char* const kSqlBPeEmitido =
    "SELECT Passagem.Empresa, Passagem.Modelo, Passagem.Serie, Passagem.Bilhete"
    " FROM MyOrb.PassagemVinculo Vinculo JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = Vinculo.Passagem_Id_Vinculada"
    " WHERE Vinculo.Passagem_Id_Principal = :Passagem_Id AND Vinculo.Tipo = 10 ORDER BY Vinculo.Id LIMIT 1";

// The reverse direction of the emission link: given the issued ticket, it finds the voucher. When
// several type 10 links exist, the lowest link id decides.
const char* const kSqlVoucherDeOrigem =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Passagem_Id AND Tipo = 10 ORDER BY Id LIMIT 1";

const char* const kSqlPoltrona = "SELECT Poltrona FROM MyOrb.MSGPA50 WHERE Id = :Passagem_Id";

const char* const kSqlAutorizacao = "SELECT 1 FROM AutorizacaoSubstituicao WHERE Passagem_Id = :Passagem_Id LIMIT 1";

const char* const kSqlIsencao = "SELECT eMulta, eDiferenca FROM SubstituicaoIsencao WHERE Id = :Id";

// The inner select takes the ticket's own leg sale, the lowest item id if it has several, and the
// outer one lists every ticket of that sale, the given one included. A ticket in no leg sale makes
// the inner select NULL, which equals nothing, so the result is empty.
const char* const kSqlTrechoaTrecho =
    "SELECT Passagem.Id AS id, Passagem.Codigo, Passagem.Modelo, Passagem.Serie AS serie,"
    " Passagem.Bilhete AS bilhete, Item.VendaTrecho_Id"
    " FROM VendaTrechoItem Item JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = Item.Passagem_Id"
    " WHERE Item.VendaTrecho_Id = (SELECT Proprio.VendaTrecho_Id FROM VendaTrechoItem Proprio"
    "   WHERE Proprio.Passagem_Id = :Passagem_Id ORDER BY Proprio.Id LIMIT 1)"
    " ORDER BY Item.Id";

// The database function resolves the chain. If it gives NULL or an id without a ticket, no row
// comes back and the total is 0.
const char* const kSqlPrimeiraDaCadeia =
    "SELECT Passagem.Id, Passagem.Empresa, Passagem.Modelo, Passagem.Serie, Passagem.Bilhete"
    " FROM MyOrb.MSGPA50 Passagem WHERE Passagem.Id = Func_PassagemOriginal(:Passagem_Id)";

// The match is on the four-part ticket number, not on the ticket id, so all four values must come
// from the same ticket row.
const char* const kSqlPassagemTemp =
    "SELECT Requisicao_Id, Contrato_Id FROM PassagemTemp"
    " WHERE A50cEmpresa = :Empresa AND A50cModelo = :Modelo AND A50cSerie = :Serie AND A50cBilhete = :Bilhete"
    " ORDER BY Id LIMIT 1";

// A NULL amount counts as 0 in the sum.
const char* const kSqlValorALP =
    "SELECT ALP.Id AS ALP_Id, IFNULL(Passagem.Tarifa, 0) + IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0)"
    "  + IFNULL(Passagem.Pedagio, 0) + IFNULL(Passagem.Balsa, 0) + IFNULL(Complemento.IntermediacaoValor, 0) AS Total"
    " FROM MyOrb.MSGPA50 Passagem"
    " JOIN MyOrb.MSGPA50Complemento Complemento ON Complemento.MSGPA50_Id = Passagem.Id"
    " JOIN ALPPassagemEmitida Emitida ON Emitida.MSGPA50_Id = Passagem.Id"
    " JOIN ALPPassagem ON ALPPassagem.Id = Emitida.ALPPassagem_Id"
    " JOIN ALP ON ALP.Id = ALPPassagem.ALP_Id"
    " WHERE Passagem.Id = :Passagem_Id ORDER BY Emitida.Id LIMIT 1";

// A query on the connection, opened (the service's own helper).
std::unique_ptr<db::Query> Abrir(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, c, params);
}

} // namespace

// Looks for a boarding on the ticket itself, then on the voucher it was issued from, and so on up
// the links. The first ticket with a boarding settles the answer. For example, ticket 20 issued
// from voucher 10, with the boarding recorded on 10: the first pass finds nothing and moves to 10,
// whose emission link leads back to 20, so 20's number fills the outputs and the result is true.
bool TSMPassagem::EmbarqueRealizado(std::int32_t iPassagem_Id, rpc::Out<std::string>& sMsg,
                                    rpc::Out<std::string>& sEmpresa, rpc::Out<std::string>& sModelo,
                                    rpc::Out<std::string>& sSerie, rpc::Out<std::string>& sBilhete)
{
    DSServerModuleCreate();
    sMsg = std::string();
    sEmpresa = std::string();
    sModelo = std::string();
    sSerie = std::string();
    sBilhete = std::string();
    // Follows emission links from a ticket to its voucher; a ticket met again (a link cycle) ends the walk.
    std::set<std::int32_t> vistos;
    std::int32_t id = iPassagem_Id;
    // With links 7 to 9 and 9 to 7, the third insert finds 7 already present and the loop ends
    // with false.
    while (vistos.insert(id).second) {
        auto embarques = Abrir(FConexaoGravacao, kSqlEmbarques, {{"Passagem_Id", id}});
        if (!embarques->IsEmpty()) {
            const std::string embarque = "Embarque já realizado!\r\nAgência: " + embarques->FieldByName("Agencia").AsString() +
                                         "\r\nData e hora do embarque: " +
                                         embarques->FieldByName("DataHoraEmbarque").AsString();
            // Tested before the seat, so a boarded voucher with an issued ticket gives true even
            // when it has no seat number.
            auto bpe = Abrir(FConexaoGravacao, kSqlBPeEmitido, {{"Passagem_Id", id}});
            if (!bpe->IsEmpty()) {
                sEmpresa = bpe->FieldByName("Empresa").AsString();
                sModelo = bpe->FieldByName("Modelo").AsString();
                sSerie = bpe->FieldByName("Serie").AsString();
                sBilhete = bpe->FieldByName("Bilhete").AsString();
                sMsg = "BP-e já emitido para este VOUCHER\r\nBP-e " + *sEmpresa + " / " + *sModelo + " / " + *sSerie +
                       " / " + *sBilhete + "\r\n\r\n" + embarque;
                return true;
            }
            auto poltrona = Abrir(FConexaoGravacao, kSqlPoltrona, {{"Passagem_Id", id}});
            // A missing row, a NULL seat and seat 0 all count as having no seat.
            const bool temPoltrona = !poltrona->IsEmpty() && !poltrona->FieldByName("Poltrona").IsNull() &&
                                     poltrona->FieldByName("Poltrona").AsInteger() != 0;
            // Ends the walk here, without trying the voucher, and leaves the message empty
            // although a boarding was found.
            if (!temPoltrona) return false; // an open-date ticket
            sMsg = embarque;
            return true;
        }
        auto voucher = Abrir(FConexaoGravacao, kSqlVoucherDeOrigem, {{"Passagem_Id", id}});
        if (voucher->IsEmpty()) return false;
        id = voucher->FieldByName("Passagem_Id_Principal").AsInteger();
    }
    return false;
}

bool TSMPassagem::ExisteAutorizacaoParaSubstituicao(std::int32_t pPassagem_Id)
{
    DSServerModuleCreate();
    return !Abrir(FConexaoLeitura, kSqlAutorizacao, {{"Passagem_Id", pPassagem_Id}})->IsEmpty();
}

bool TSMPassagem::ExisteIsencaoSubstituicao(std::int32_t iSubstituicaoIsencao_Id, rpc::Out<bool>& eMulta,
                                            rpc::Out<bool>& eDiferencaTrecho)
{
    DSServerModuleCreate();
    auto q = Abrir(FConexaoLeitura, kSqlIsencao, {{"Id", iSubstituicaoIsencao_Id}});
    // The two flags are assigned only when the exemption exists, so their values count only after
    // a true result.
    if (q->IsEmpty()) return false;
    eMulta = q->FieldByName("eMulta").AsInteger() == 1;
    eDiferencaTrecho = q->FieldByName("eDiferenca").AsInteger() == 1;
    return true;
}

rtl::Variant TSMPassagem::ExisteTrechoaTrecho(std::int32_t pPassagem_id, rpc::Out<bool>& eVendaTrecho)
{
    DSServerModuleCreate();
    auto q = Abrir(FConexaoLeitura, kSqlTrechoaTrecho, {{"Passagem_Id", pPassagem_id}});
    // The flag tells whether the ticket belongs to a leg sale; the packet is built in both cases,
    // with no rows when it does not.
    eVendaTrecho = !q->IsEmpty();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Works in three steps: the first ticket of the chain, its requisition and contract by ticket
// number, then its voucher value by id. Only the last step decides the returned amount.
rtl::Currency TSMPassagem::TotalPassagemPrincipal(std::int32_t pPassagem_Id, rpc::Out<std::int32_t>& pALP_Id,
                                                  rpc::Out<std::int32_t>& pContrato_Id,
                                                  rpc::Out<std::int32_t>& pRequisicao_Id)
{
    DSServerModuleCreate();
    // Cleared first because the early returns below would otherwise leave the outputs unset.
    pALP_Id = 0;
    pContrato_Id = 0;
    pRequisicao_Id = 0;
    auto primeira = Abrir(FConexaoGravacao, kSqlPrimeiraDaCadeia, {{"Passagem_Id", pPassagem_Id}});
    if (primeira->IsEmpty()) return {};
    auto temp = Abrir(FConexaoGravacao, kSqlPassagemTemp,
                      {{"Empresa", primeira->FieldByName("Empresa").AsString()},
                       {"Modelo", primeira->FieldByName("Modelo").AsString()},
                       {"Serie", primeira->FieldByName("Serie").AsString()},
                       {"Bilhete", primeira->FieldByName("Bilhete").AsString()}});
    // Optional data: without this row both ids stay 0 and the voucher look-up still runs.
    if (!temp->IsEmpty()) {
        pRequisicao_Id = temp->FieldByName("Requisicao_Id").AsInteger();
        pContrato_Id = temp->FieldByName("Contrato_Id").AsInteger();
    }
    // Uses the id of the first ticket, not the caller's, since the amount wanted is that of the
    // start of the chain.
    auto alp = Abrir(FConexaoGravacao, kSqlValorALP, {{"Passagem_Id", primeira->FieldByName("Id").AsInteger()}});
    // The total is then 0 and pALP_Id stays 0, yet the requisition and contract ids may already be
    // filled.
    if (alp->IsEmpty()) return {};
    pALP_Id = alp->FieldByName("ALP_Id").AsInteger();
    // A fare of 100.00 and a boarding fee of 5.50, with the other amounts NULL, give 105.50.
    return alp->FieldByName("Total").AsCurrency();
}
