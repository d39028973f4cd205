// TSMDevolucao: refunds prepared ticket by ticket as entities (orm/tbDevolucao*.h) and kept until the
// stored-refund confirmation (uSMDevolucaoArmazenada.cpp) confirms them. DevolucaoPassagemItem only
// reads; Execute, ExecuteItens and ExcluirItemDevolucao write on the session's write connection, each
// in one transaction under the lock of the refund's header, the lock the confirmation takes too: a
// confirmed or reversed refund keeps its items, its number and its confirmation as they are.
// Tables read: MyOrb.MSGPA50 with its complement and discount items, Seccionamento, ProdutoIndividual
// and the form tables, PassagemTemp, RequisicaoFatura, FaturaReceber, VendaItem, VendaItemECF,
// VendaItemBPe, VendaItemTerceiro, VendaPlanoAcerto, ALPPlanoAcerto, PlanoAcerto, AcertoTEF, ALP,
// AlpRecebimento, ALPPassagem, ALPPassagemEmitida, DevolucaoPassagem and its satellites. Written:
// DevolucaoPassagem, DevolucaoPassagemItem, Historico.Historico (through the entity layer).
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/DevolucaoPreparada.h"
#include "modules/devolucao/MultaDevolucao.h"
#include "modules/devolucao/SituacaoDevolucao.h"
#include "modules/devolucao/SqlDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "orm/tbDevolucao.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

using orm::TGenericDao;
using rtl::Currency;

namespace {

// The ticket by its stored identity, with its fare parts and flags; the seat, trip and form
// rules as the eligibility check reads them.
const char* const kFatos =
    "SELECT P.Id, P.Codigo, TRIM(P.TipoBilh) AS TipoBilh, P.SitBilh,"
    " IFNULL(P.Tarifa, 0) AS Tarifa, IFNULL(P.Seguro, 0) AS Seguro, IFNULL(P.TaxaEmb, 0) AS TaxaEmb,"
    " IFNULL(P.Pedagio, 0) AS Pedagio, IFNULL(P.Balsa, 0) AS Balsa,"
    " IFNULL(C.IntermediacaoValor, 0) AS Intermediacao, IFNULL(C.TaxaServicoValor, 0) AS TaxaServico,"
    " " ZU_DEV_DESCONTOS " AS TotalDesconto,"
    " CONCAT(IFNULL((SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P.CodEmb ORDER BY S.Id LIMIT 1), ''), ' x ',"
    "  IFNULL((SELECT S.Nome FROM Seccionamento S WHERE S.Codigo = P.Desemb ORDER BY S.Id LIMIT 1), '')) AS Itinerario,"
    " IFNULL(P.CodAgExt, '') AS Agencia_Codigo,"
    " (" ZU_DEV_POLTRONA_VAZIA " AND P.Viagem IS NOT NULL) AS PoltronaVazia,"
    " (NOT " ZU_DEV_POLTRONA_VAZIA " AND P.Viagem IS NOT NULL"
    "   AND TIMESTAMP(P.Viagem, IFNULL(P.HorPart, '00:00:00')) < NOW()) AS ViagemRealizada,"
    " IFNULL(CURRENT_DATE > DATE(Func_PassagemDataVendaOriginal(P.Id)) + INTERVAL 12 MONTH, 0) AS Vencida,"
    " " ZU_DEV_FATURADA " AS Faturada,"
    " IFNULL((SELECT PI.Cancelado FROM ProdutoIndividual PI JOIN Produto PR ON PR.Id = PI.Produto_Id" ZU_DEV_JUNCAO_FORMULARIO
    "   WHERE PI.Numero = CAST(P.Bilhete AS UNSIGNED) ORDER BY PI.Id LIMIT 1), 0) AS Cancelado,"
    " IFNULL((SELECT PI.Extraviado FROM ProdutoIndividual PI JOIN Produto PR ON PR.Id = PI.Produto_Id" ZU_DEV_JUNCAO_FORMULARIO
    "   WHERE PI.Numero = CAST(P.Bilhete AS UNSIGNED) ORDER BY PI.Id LIMIT 1), 0) AS Extraviado,"
    " " ZU_DEV_VENDA_PASSAGEM " AS Venda_Id, " ZU_DEV_ALP_PASSAGEM " AS ALP_Id"
    " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id LIMIT 1";

// The sale and ALP of a ticket by id (the stored refund's first item).
const char* const kVendaAlp =
    "SELECT P.Codigo, " ZU_DEV_VENDA_PASSAGEM " AS Venda_Id, " ZU_DEV_ALP_PASSAGEM " AS ALP_Id"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id";

// The settlement of a sale or an ALP. Receipt code: without ALP the sale's latest settlement plan;
// with ALP its latest receipt code, else the code of its latest card settlement. Acerto_ECF: the
// authorisation code of the sale's first credit-card settlement (card type 1), NULL without one.
const char* const kAcerto =
    "SELECT IF(:ALP_Id = 0,"
    "  (SELECT CAST(MAX(VPA.PlanoAcerto_Id) AS CHAR) FROM VendaPlanoAcerto VPA WHERE VPA.Venda_Id = :Venda_Id),"
    "  COALESCE((SELECT R.CodigoRecebimento FROM AlpRecebimento R WHERE R.ALP_Id = :ALP_Id ORDER BY R.Id DESC LIMIT 1),"
    "   (SELECT CAST(T.Codigo AS CHAR) FROM AcertoTEF T WHERE T.ALP_Id = :ALP_Id ORDER BY T.Id DESC LIMIT 1))) AS Acerto_Id,"
    " (SELECT T.CodigoAutorizacao FROM AcertoTEF T WHERE T.Venda_Id = :Venda_Id AND :Venda_Id > 0 AND T.TipoCartao = 1"
    "   ORDER BY T.Id LIMIT 1) AS Acerto_ECF,"
    " IFNULL((SELECT A.Tipo FROM ALP A WHERE A.Id = :ALP_Id), '') AS ALP_Tipo,"
    " IFNULL((SELECT A.Emissor FROM ALP A WHERE A.Id = :ALP_Id), '') AS ALP_Emissor,"
    " (SELECT T.TipoCartao FROM AcertoTEF T WHERE T.ALP_Id = :ALP_Id AND :ALP_Id > 0 ORDER BY T.Id LIMIT 1) AS ALP_TipoCartao";

// The cash-like settlement (plans 10, 15 and 39) and the first credit-card settlement of the
// sale, or of the ALP for a ticket without sale.
const char* const kPago =
    "SELECT IFNULL((SELECT SUM(PA.Valor) FROM PlanoAcerto PA WHERE PA.Planopagto_Id IN (10, 15, 39) AND PA.Id IN"
    "   (SELECT VPA.PlanoAcerto_Id FROM VendaPlanoAcerto VPA WHERE VPA.Venda_Id = :Venda_Id AND :Venda_Id > 0"
    "    UNION SELECT APA.PlanoAcerto_Id FROM ALPPlanoAcerto APA WHERE APA.ALP_Id = :ALP_Id AND :Venda_Id = 0)), 0) AS Dinheiro,"
    " IFNULL((SELECT T.Valor FROM AcertoTEF T WHERE T.TipoCartao = 1"
    "   AND ((:Venda_Id > 0 AND T.Venda_Id = :Venda_Id) OR (:Venda_Id = 0 AND :ALP_Id > 0 AND T.ALP_Id = :ALP_Id))"
    "   ORDER BY T.Id LIMIT 1), 0) AS Credito";

// The tickets whose refunds draw on the same payments: the sale's (BPe, form and fiscal-printer
// items), else the ALP's, and the ticket itself.
#define ZU_DEV_PASSAGENS_DO_PAGAMENTO                                                                          \
    "(SELECT VB.MSGPA50_Id FROM VendaItemBPe VB WHERE VB.Venda_Id = :Venda_Id AND :Venda_Id > 0"               \
    " UNION SELECT VI.MSGPA50_Id FROM VendaItem VI WHERE VI.Venda_Id = :Venda_Id AND :Venda_Id > 0"            \
    " UNION SELECT VE.MSGPA50_Id FROM VendaItemECF VE WHERE VE.Venda_Id = :Venda_Id AND :Venda_Id > 0"         \
    " UNION SELECT APE.MSGPA50_Id FROM ALPPassagemEmitida APE JOIN ALPPassagem AP ON AP.Id = APE.ALPPassagem_Id" \
    "   WHERE AP.ALP_Id = :ALP_Id AND :Venda_Id = 0 AND :ALP_Id > 0"                                           \
    " UNION SELECT :Passagem_Id)"

// What those tickets already took: the first item per ticket in a confirmed refund that no reversal
// cancels (other than the refund being prepared), plus every item already stored in that refund.
const char* const kJaDevolvido =
    "SELECT IFNULL(SUM(I.ValorDinheiro), 0) AS Dinheiro, IFNULL(SUM(I.ValorCredito), 0) AS Credito"
    " FROM DevolucaoPassagemItem I WHERE I.Id IN (SELECT MIN(I2.Id) FROM DevolucaoPassagemItem I2"
    "   JOIN DevolucaoPassagem D ON D.Id = I2.DevolucaoPassagem_Id"
    "  WHERE D.Confirmada = 1 AND D.Id <> :Devolucao_Id AND I2.MSGPA50_Id IN " ZU_DEV_PASSAGENS_DO_PAGAMENTO
    "    AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel DC WHERE DC.DevolucaoPassagem_Id = D.Id)"
    "  GROUP BY I2.MSGPA50_Id)"
    " OR (I.DevolucaoPassagem_Id = :Devolucao_Id AND :Devolucao_Id > 0)";

// The stored refund's first item (lowest id), which the company and payment checks compare with.
const char* const kPrimeiroItem =
    "SELECT I.MSGPA50_Id, IFNULL(I.Credito, 0) AS Credito FROM DevolucaoPassagemItem I"
    " WHERE I.DevolucaoPassagem_Id = :Devolucao_Id ORDER BY I.Id LIMIT 1";
// Any row means the ticket is already an item of this refund. The caller tests for existence
// alone, so the selected 1 has no meaning of its own.
const char* const kJaNaDevolucao =
    "SELECT 1 FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = :Devolucao_Id AND MSGPA50_Id = :Id";

// The %s takes the ticket's state, and some refusals put further lines of explanation into the
// same argument. The closing full stop of the format then ends the last of those lines.
const char* const kFmtEsta = "A passagem informada está %s.";
// Shared by DevolucaoPassagemItem, which refuses the ticket when the item is prepared, and
// ExecuteItens, which refuses it again when the item is stored.
const char* const kMsgDuplicada = "Passagem duplicada!\rEssa passagem já existe neste registro.";

// One row of kAcerto. DevolucaoPassagemItem reads it for the ticket being added and again for the
// refund's first ticket: the two Acerto_Id are compared, and the other fields feed the card
// detection of the new ticket.
struct TAcerto {
    std::string Acerto_Id;
    // Keeps a NULL code apart from an empty text, which AsString alone would not show.
    bool TemAcertoECF = false;
    std::string Acerto_ECF;
    std::string ALP_Tipo, ALP_Emissor;
    // Says whether the ALP has a card type at all. Type 0 is a real value in the card detection,
    // so the number by itself cannot stand for "no card".
    bool ALP_TemCartao = false;
    std::int32_t ALP_TipoCartao = 0;
};

// kAcerto selects scalar expressions without a FROM, so it yields exactly one row, and the fields
// can be read without an IsEmpty test even when the sale or the ALP is 0.
TAcerto LerAcerto(db::Connection* c, std::int32_t venda, std::int32_t alp)
{
    auto q = KorvaneServidor->GetDataSet(kAcerto, c, {{"Venda_Id", venda}, {"ALP_Id", alp}});
    TAcerto a;
    a.Acerto_Id = q->FieldByName("Acerto_Id").AsString();
    a.TemAcertoECF = !q->FieldByName("Acerto_ECF").IsNull();
    a.Acerto_ECF = q->FieldByName("Acerto_ECF").AsString();
    a.ALP_Tipo = q->FieldByName("ALP_Tipo").AsString();
    a.ALP_Emissor = q->FieldByName("ALP_Emissor").AsString();
    a.ALP_TemCartao = !q->FieldByName("ALP_TipoCartao").IsNull();
    a.ALP_TipoCartao = q->FieldByName("ALP_TipoCartao").AsInteger();
    return a;
}

Currency Moeda(db::Query& q, const char* campo) { return q.FieldByName(campo).AsCurrency(); }
bool Sim(db::Query& q, const char* campo) { return q.FieldByName(campo).AsInteger() != 0; }

// Stops a balance at zero: 30.00 paid less 45.00 already taken gives 0.00 and not -15.00.
Currency NaoNegativo(Currency v) { return v < Currency() ? Currency() : v; }

} // namespace

// Prepares one item and returns it as JSON without storing it. The steps depend on their order:
// facts, refusals, total, fare view, settlement, remaining payments, fine, comparison with the
// stored refund, card detection. With pDevolucao_Id at 0 the comparison is skipped, as there is no
// stored refund to compare with.
boost::json::value TSMDevolucao::DevolucaoPassagemItem(std::int32_t pDevolucao_Id, const std::string& pEmpresa,
                                                       const std::string& pSerie, const std::string& pModelo,
                                                       const std::string& pBilhete, bool pDevolverTaxaEmbarque,
                                                       bool /*pCobrarComissao*/, const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
    // The same connection that ExecuteItens writes on, so items it has just committed already
    // count in the duplicate check and in the remaining payments.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The search uses the stored form of the four identity parts, while the fare view further down
    // gets them back as the caller sent them.
    const devolucao::TIdentidadePassagem id = devolucao::IdentidadeArmazenada(pEmpresa, pModelo, pSerie, pBilhete);

    auto f = KorvaneServidor->GetDataSet(
        kFatos, c, {{"Empresa", id.Empresa}, {"Modelo", id.Modelo}, {"Serie", id.Serie}, {"Bilhete", id.Bilhete}});
    if (f->IsEmpty()) GerarErro("Passagem não encontrada no sistema.");
    const std::int32_t passagem = f->FieldByName("Id").AsInteger();
    const std::string tipo = f->FieldByName("TipoBilh").AsString();
    const Currency tarifa = Moeda(*f, "Tarifa"), seguro = Moeda(*f, "Seguro"), taxa = Moeda(*f, "TaxaEmb"),
                   pedagio = Moeda(*f, "Pedagio"), balsa = Moeda(*f, "Balsa"), interm = Moeda(*f, "Intermediacao"),
                   servico = Moeda(*f, "TaxaServico"), descontos = Moeda(*f, "TotalDesconto");
    // The ticket's own value, with the full boarding fee but without intermediation and service
    // fee. It serves to classify the ticket, not to refund it. Fare 100.00, insurance 2.00, toll
    // 3.00, ferry 0.00, boarding fee 5.00 and discounts 10.00 give 100.00.
    const Currency passagemTotal = tarifa + seguro + pedagio + balsa + taxa - descontos;
    const bool realizada = Sim(*f, "ViagemRealizada");
    // Needs the empty-seat flag, a positive ticket value and a type other than "11". An empty seat
    // on a ticket without value therefore does not count as a no-show here.
    const bool naoEmbarcada = Sim(*f, "PoltronaVazia") && tipo != "11" && passagemTotal > Currency();
    // The sale and the ALP steer all the payment queries below. Where both are present kPago reads
    // the sale, and it turns to the ALP when the sale is 0.
    const std::int32_t venda = f->FieldByName("Venda_Id").AsInteger();
    const std::int32_t alp = f->FieldByName("ALP_Id").AsInteger();
    // Asks for a permission of the session's user. In the tests below it stands after &&, so the
    // permission is looked up when the refusal really applies and not before.
    auto permitido = [&](const char* p) { return VerificarPermissao(p, sessao.Usuario_Id); };

    // The refusals, in order.
    if (Sim(*f, "Vencida") && !permitido("actPermitirDevolucaoDePassagemVencida"))
        GerarErroFmt(kFmtEsta, {"vencida.\rNão é possível fazer a devolução sem permissão"});
    // The stored code is turned into a state name, and "Normal" alone passes. Any other name ends
    // up in the message in lower case.
    const std::string situacao = devolucao::NomeSituacao(rtl::Trim(f->FieldByName("SitBilh").AsString()));
    if (!rtl::SameText(situacao, "Normal")) GerarErroFmt(kFmtEsta, {rtl::AnsiLowerCase(situacao)});
    // The first of two permissions that a realised trip without a no-show needs. A user who has
    // this one but not actPermitirDevolucaoPassagemForaDoPrazo passes here and is refused by the
    // next test.
    if (realizada && !permitido("actPermitirDevolucaoEmbarqueConfigurado"))
        GerarErroFmt(kFmtEsta, {"com a viagem realizada\r\nNão é possível fazer a devolução: Use a substtiuição/remarcação"
                                "\r\nSem permissão"});
    if (!naoEmbarcada && realizada && !permitido("actPermitirDevolucaoPassagemForaDoPrazo"))
        GerarErroFmt(kFmtEsta, {"com a viagem realizada e sem evento de não embarque\r\nNão é possível fazer a devolução: "
                                "Use a substtiuição/remarcação\r\nSem permissão"});
    if (naoEmbarcada && realizada && !permitido("actPermitirDevolucaoPassagemNaoEmbarcada"))
        GerarErroFmt(kFmtEsta, {"como \"Não embarcada\"\r\nNão é possível fazer a devolução: Use a substtiuição/remarcação"
                                "\r\nSem permissão"});
    // No permission lifts this refusal or the two after it. Cancelado and Extraviado come from the
    // ticket's form and read as 0 when no form row is found, so such a ticket passes both.
    if (Sim(*f, "Faturada")) GerarErroFmt(kFmtEsta, {"faturada"});
    if (Sim(*f, "Cancelado")) GerarErroFmt(kFmtEsta, {"cancelada"});
    if (Sim(*f, "Extraviado")) GerarErroFmt(kFmtEsta, {"extraviada"});
    // Stands before the zero-total test so that a free ticket of type "11" gets its own message.
    // One with a positive value goes on and is marked IdosoParcial.
    if (tipo == "11" && passagemTotal == Currency())
        GerarErro("A passagem informada é idoso gratuita.\r\nNão é possível fazer a devolução: Realize o evento não embarque.");
    // What the item gives back: fare parts, fees, the boarding fee when returned, less the discounts.
    const Currency taxaDevolvida = pDevolverTaxaEmbarque ? taxa : Currency();
    // Unlike passagemTotal this includes intermediation and service fee, and the boarding fee if
    // it is returned. With the amounts above plus intermediation 8.00 and service fee 2.00 the
    // total is 110.00, or 105.00 when the boarding fee is kept.
    const Currency total = tarifa + interm + servico + taxaDevolvida + seguro + pedagio + balsa - descontos;
    // Keeping the boarding fee can lead here too: a ticket whose only value is that fee has
    // nothing left to give back.
    if (total == Currency()) GerarErro("Operação não permitida para passagem sem valores.");

    // The fare view and the item.
    auto item = std::make_shared<TCLDevolucaoPassagemItem>();
    // The view belongs to the item, so what is set through this reference goes out with the item's
    // JSON.
    TCLDevolucaoPassagem& vista = *item->Passagem();
    vista.SetId(passagem);
    vista.SetTipoBilh(tipo);
    vista.SetPassagem_Codigo(pEmpresa);
    vista.SetPassagem_Modelo(pModelo);
    vista.SetPassagem_Serie(pSerie);
    vista.SetPassagem_Bilhete(pBilhete);
    vista.SetItinerario(f->FieldByName("Itinerario").AsString());
    vista.SetTarifa(tarifa);
    vista.SetSeguro(seguro);
    vista.SetPedagio(pedagio);
    vista.SetBalsa(balsa);
    vista.SetTotalDesconto(descontos);
    vista.SetAgencia_Codigo(f->FieldByName("Agencia_Codigo").AsString());
    // The fee as returned, 0 when it is kept, and not the fee paid. This way the parts shown in
    // the view, less the discounts, add up to the item's Total.
    vista.SetTaxaEmb(taxaDevolvida);
    vista.SetIntermediacaoValor(interm);
    vista.SetTaxaServicoValor(servico);

    // Read once and used twice: the receipt code goes into the item now, and the ALP and card
    // fields decide the card detection at the end.
    const TAcerto acerto = LerAcerto(c, venda, alp);
    item->SetMSGPA50_Id(passagem);
    item->SetCodigoRecebimento(acerto.Acerto_Id);
    item->SetTotal(total);
    item->SetComissao(0);
    item->SetCredito(0);
    // Zero-value tickets of type "11" were refused above; what gets here with a positive value
    // paid a part of the fare.
    item->SetIdosoParcial(tipo == "11" && passagemTotal > Currency());
    item->SetDiferencaTrecho(0);
    // Follows the trip flag alone: a realised trip counts as out of time even when the user's
    // permissions let the refund through.
    item->SeteForaDoPrazo(realizada ? 1 : 0);
    // The two no-show flags are opposites, so exactly one of them is set on each item.
    item->SeteSemEventoNaoEmbarque(!naoEmbarcada);
    item->SeteComEventoNaoEmbarque(naoEmbarcada);
    item->SetVenda_Id(venda);
    item->SetALP_Id(alp);
    // For a refund not stored yet the field keeps its default, as there is no id to link to.
    if (pDevolucao_Id > 0) item->SetDevolucaoPassagem_Id(std::to_string(pDevolucao_Id));

    // What the payments still hold, after every confirmed refund of their tickets and the
    // items already in this refund (never below 0).
    {
        auto pago = KorvaneServidor->GetDataSet(kPago, c, {{"Venda_Id", venda}, {"ALP_Id", alp}});
        // pDevolucao_Id plays two parts in kJaDevolvido: it leaves this refund out of the
        // confirmed ones, and it brings in the items already stored in it, confirmed or not. With
        // 0 the second part is off. Passagem_Id makes the ticket count its own refunds even when
        // it has neither sale nor ALP.
        auto ja = KorvaneServidor->GetDataSet(
            kJaDevolvido, c, {{"Venda_Id", venda}, {"ALP_Id", alp}, {"Passagem_Id", passagem}, {"Devolucao_Id", pDevolucao_Id}});
        // Cash and credit are worked out apart. With 150.00 of cash paid, 60.00 taken by a
        // confirmed refund of another ticket of the sale and 40.00 by an item already in this
        // refund, 50.00 is left.
        item->SetValorDinheiro(NaoNegativo(Moeda(*pago, "Dinheiro") - Moeda(*ja, "Dinheiro")));
        item->SetValorCredito(NaoNegativo(Moeda(*pago, "Credito") - Moeda(*ja, "Credito")));
    }

    // The fine whatever the refund's flag (CarregarDevolucao applies it).
    item->SetMulta(devolucao::CalcularMulta(tarifa + (interm > Currency() ? interm : Currency()) + servico));

    // Against the stored refund's first item: the same company, not there yet, the same payment. The
    // payment check compares the item as built above, before the card detection below.
    if (pDevolucao_Id > 0) {
        // A stored refund without items accepts a ticket of any company and settlement; its first
        // ticket then sets both for those that follow.
        auto primeiro = KorvaneServidor->GetDataSet(kPrimeiroItem, c, {{"Devolucao_Id", pDevolucao_Id}});
        if (!primeiro->IsEmpty()) {
            // The item row holds just the ticket id, so company, sale and ALP are read from the
            // ticket itself. If that ticket row is gone, the test below treats it as another
            // company.
            auto dono = KorvaneServidor->GetDataSet(kVendaAlp, c, {{"Id", primeiro->FieldByName("MSGPA50_Id").AsInteger()}});
            if (dono->IsEmpty() || dono->FieldByName("Codigo").AsString() != id.Empresa)
                GerarErro("Só é possível incluir bilhetes da mesma empresa");
            // Comes before the payment comparison so that a repeated ticket is reported as a
            // duplicate and not as a difference in payment.
            if (vendas::Existe(c, kJaNaDevolucao, {{"Devolucao_Id", pDevolucao_Id}, {"Id", passagem}}))
                GerarErro(kMsgDuplicada);
            // The settlement code is not among the columns stored with an item, so the first
            // ticket's code is worked out again from its sale or ALP, by the same query that gave
            // the new ticket's code.
            const TAcerto seu = LerAcerto(c, dono->FieldByName("Venda_Id").AsInteger(), dono->FieldByName("ALP_Id").AsInteger());
            if (primeiro->FieldByName("Credito").AsInteger() != item->Credito() || seu.Acerto_Id != item->CodigoRecebimento())
                GerarErro("Só é possível incluir bilhetes com a mesma\rforma de pagamento e acerto.");
        }
    }

    // Card detection: a televenda or internet ALP (not a partner's debit card), else the sale's credit card.
    if (acerto.ALP_Tipo == "Televenda" || acerto.ALP_Tipo == "Internet") {
        // Set for every televenda or internet ALP, even one without a card settlement, and taken
        // back just below for the partner case. That case needs ALP_TemCartao as well, since a
        // missing card type could otherwise pass for type 0.
        item->SetCredito(1);
        if (rtl::SameText(acerto.ALP_Emissor, "Parceiros") && acerto.ALP_TemCartao && acerto.ALP_TipoCartao == 0)
            item->SetCredito(0);
    } else if (acerto.TemAcertoECF) {
        // The card's authorisation code replaces the receipt code. This has to wait until after
        // the comparison above, which works with receipt codes on both sides. A ticket without a
        // sale does not get here, because kAcerto looks this code up by sale.
        item->SetCodigoRecebimento(acerto.Acerto_ECF);
        item->SetCredito(1);
    }

    return TZuBaseObject::ObjetoParaJSON(item);
}

// Puts a stored refund together: header, items with their fare views, latest reversal and latest
// balance payout. The fine is calculated on each load from the ticket's present values. An id
// without a header row raises no error here; the header then goes out with its default fields.
boost::json::value TSMDevolucao::CarregarDevolucao(std::int32_t pId)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto cabecalho = std::make_shared<TCLDevolucao>();
    {
        db::Query q;
        q.SetConnection(c);
        TGenericDao::AbrirSelect(*cabecalho, q, "DevolucaoPassagem.Id = :Id", {{"Id", pId}});
        if (!q.IsEmpty()) TGenericDao::SetarDados(*cabecalho, q);
    }
    // Taken from the header before the items are read, as it decides every item's fine. Values
    // other than 1 mean no fine.
    const bool cobrarMulta = cabecalho->CobrarMulta() == 1;
    {
        // Serves just to shape the SELECT. Each row gets an item of its own in the loop, because
        // the list keeps the pointers; one shared object would show the last row in every entry.
        TCLDevolucaoPassagemItem modelo;
        db::Query q;
        q.SetConnection(c);
        TGenericDao::AbrirSelect(modelo, q,
                                 "DevolucaoPassagemItem.DevolucaoPassagem_Id = :Id ORDER BY DevolucaoPassagemItem.Id DESC",
                                 {{"Id", pId}});
        for (q.First(); !q.Eof(); q.Next()) {
            auto item = std::make_shared<TCLDevolucaoPassagemItem>();
            TGenericDao::SetarDados(*item, q);
            TCLDevolucaoPassagem& vista = *item->Passagem();
            // A second query is needed because q is still being walked. The load thus runs one
            // more SELECT for each item.
            db::Query v;
            v.SetConnection(c);
            TGenericDao::AbrirSelect(vista, v, "MyOrb.MSGPA50.Id = :Id", {{"Id", item->MSGPA50_Id()}});
            // Must come before the fine, which takes fare, intermediation, service fee and
            // discounts from the view. If the ticket row is missing, the view keeps its defaults
            // and the fine is worked out on those.
            if (!v.IsEmpty()) TGenericDao::SetarDados(vista, v);
            // The fine per item, by the header's flag, on the fare net of its discounts.
            item->SetMulta(cobrarMulta ? devolucao::CalcularMulta(vista.Tarifa() + vista.IntermediacaoValor() +
                                                                  vista.TaxaServicoValor() - vista.TotalDesconto())
                                       : Currency());
            // Rows arrive by descending id, so the newest item comes first. The item that
            // DevolucaoPassagemItem compares with, the one with the lowest id, is the last in this
            // list.
            cabecalho->DevolucaoPassagemItem()->Add(item);
        }
    }
    {
        db::Query q;
        q.SetConnection(c);
        // Descending id with LIMIT 1 picks the latest reversal. Without one the nested object
        // stays as created, so it is present but unfilled.
        TGenericDao::AbrirSelect(*cabecalho->DevolucaoPassagemCancel(), q,
                                 "DevolucaoPassagemCancel.DevolucaoPassagem_Id = :Id ORDER BY DevolucaoPassagemCancel.Id DESC LIMIT 1",
                                 {{"Id", pId}});
        if (!q.IsEmpty()) TGenericDao::SetarDados(*cabecalho->DevolucaoPassagemCancel(), q);
    }
    {
        db::Query q;
        q.SetConnection(c);
        // Same pattern as the reversal: the latest payout, or an unfilled object when there is
        // none.
        TGenericDao::AbrirSelect(*cabecalho->DevolucaoPassagemSaldo(), q,
                                 "DevolucaoPassagemSaldo.DevolucaoPassagem_Id = :Id ORDER BY DevolucaoPassagemSaldo.Id DESC LIMIT 1",
                                 {{"Id", pId}});
        if (!q.IsEmpty()) TGenericDao::SetarDados(*cabecalho->DevolucaoPassagemSaldo(), q);
    }
    return TZuBaseObject::ObjetoParaJSON(cabecalho);
}

namespace {

// The IF turns a NULL flag into 0 and any non-zero value into 1, so Execute gets a plain 0 or 1.
const char* const kNumeroConfirmacao = "SELECT Numero, IF(Confirmada, 1, 0) AS Confirmada FROM DevolucaoPassagem WHERE Id = :Id";

} // namespace

// Saves the header, new when its id is 0. Number and confirmation are not taken from the caller: a
// new refund starts with neither, and a stored one gets back what the database holds. The caller's
// object is changed in place, so it shows these values afterwards.
void TSMDevolucao::Execute(std::shared_ptr<TCLDevolucao>& pDevolucao)
{
    TCLDevolucao& d = ParametroInformado(pDevolucao, "pDevolucao");
    // Kept from before the save, because saving may change the object's id and the error path must
    // put the old one back.
    const std::int32_t id = d.Id();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao transacao(c);
        if (id == 0) {
            // Numbering and confirmation belong to the confirmations.
            d.SetNumero("");
            d.SetConfirmada(0);
        } else {
            // Lock first, read second. In the other order a confirmation could commit between the
            // read and the save, and the save would then write the old number and flag over the
            // new ones.
            devolucao::TravarCabecalho(c, id);
            auto q = KorvaneServidor->GetDataSet(kNumeroConfirmacao, c, {{"Id", id}});
            if (!q->IsEmpty()) {
                // A refund without a number has NULL here, which becomes an empty text in the
                // object.
                d.SetNumero(q->FieldByName("Numero").IsNull() ? std::string() : q->FieldByName("Numero").AsString());
                d.SetConfirmada(q->FieldByName("Confirmada").AsInteger());
            }
        }
        // Runs on the connection that holds the transaction and the lock. If it throws, Confirmar
        // is skipped and transacao, which lives inside the try, is gone before the catch runs.
        TGenericDao::Salvar(d, *c);
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // After a failed first save the id goes back to 0, so that a retry inserts the refund
        // instead of trying to update a row that was not kept.
        d.SetId(id);
        GerarErro(e.what());
    }
}

namespace {

// FOR UPDATE holds the item row until the transaction ends, so its owner cannot change between the
// check in ExecuteItens and the UPDATE.
const char* const kDonoDoItem = "SELECT DevolucaoPassagem_Id FROM DevolucaoPassagemItem WHERE Id = :Id FOR UPDATE";
// DevolucaoPassagem_Id is not among the columns set, so an update cannot move an item to another
// refund.
const char* const kAlterarItem =
    "UPDATE DevolucaoPassagemItem SET MSGPA50_Id = :MSGPA50_Id, Comissao = :Comissao, Credito = :Credito,"
    " DiferencaTrecho = :DiferencaTrecho, eForaDoPrazo = :eForaDoPrazo, ValorDinheiro = :ValorDinheiro,"
    " ValorCredito = :ValorCredito WHERE Id = :Id";
// Takes the same values as kAlterarItem plus the refund's id, which lets ExecuteItens build one
// parameter list for both statements.
const char* const kInserirItem =
    "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho, eForaDoPrazo,"
    " ValorDinheiro, ValorCredito)"
    " VALUES (:DevolucaoPassagem_Id, :MSGPA50_Id, :Comissao, :Credito, :DiferencaTrecho, :eForaDoPrazo, :ValorDinheiro,"
    " :ValorCredito)";
// Leaving out the item's own id allows an item to be saved again with the ticket it already has. A
// new item comes with id 0, so any stored item with that ticket counts.
const char* const kOutroItemDaPassagem =
    "SELECT 1 FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = :DevolucaoPassagem_Id AND MSGPA50_Id = :MSGPA50_Id"
    " AND Id <> :Id";

// A missing column and a NULL both read as 0, so a row without an Id is taken as new. Flags may
// come as booleans or as numbers; true gives 1.
std::int32_t CampoInteiro(const data::TClientDataSet& cds, const char* nome)
{
    const data::TField* f = cds.FindField(nome);
    if (f == nullptr || f->IsNull()) return 0;
    return f->DataType() == data::ftBoolean ? (f->AsBoolean() ? 1 : 0) : f->AsInteger();
}
// Same rule for money: a missing column or a NULL reads as 0.00.
Currency CampoMoeda(const data::TClientDataSet& cds, const char* nome)
{
    const data::TField* f = cds.FindField(nome);
    return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
}

} // namespace

// Stores a packet of items, one row each: an Id other than 0 updates, 0 inserts. All rows share
// one transaction, so an error in the third row also leaves the first two unsaved. Errors go on to
// the caller, as nothing is caught here.
bool TSMDevolucao::ExecuteItens(rtl::Variant& pDados)
{
    // An absent packet, and below one without rows, returns false before a transaction is opened.
    if (pDados.IsNull() || pDados.IsEmpty()) return false;
    data::TClientDataSet cds;
    cds.SetData(pDados.AsBytes());
    if (!cds.Active() || cds.IsEmpty()) return false;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::int64_t ultimo = 0;
    db::NivelTransacao transacao(c);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const std::int32_t id = CampoInteiro(cds, "Id");
        const std::int32_t devolucaoId = CampoInteiro(cds, "DevolucaoPassagem_Id");
        const std::int32_t passagem = CampoInteiro(cds, "MSGPA50_Id");
        // Checked for every row, because each row names its own refund and a packet may hold rows
        // of several. It must precede the item checks, which rely on the refund being held still.
        devolucao::ExigirDevolucaoAberta(c, devolucaoId);
        if (id != 0) {
            auto dono = KorvaneServidor->GetDataSet(kDonoDoItem, c, {{"Id", id}});
            // Without this an item id of another refund would be changed under the lock of the
            // wrong header. An id that has no row passes, and the UPDATE then finds nothing to
            // change.
            if (!dono->IsEmpty() && dono->FieldByName("DevolucaoPassagem_Id").AsInteger() != devolucaoId)
                GerarErro("O item " + std::to_string(id) + " pertence a outra devolução.");
        }
        // Runs on the connection that does the inserts, so it also sees rows stored earlier in
        // this loop: the same ticket twice in one packet is refused at its second row.
        if (vendas::Existe(c, kOutroItemDaPassagem, {{"DevolucaoPassagem_Id", devolucaoId}, {"MSGPA50_Id", passagem}, {"Id", id}}))
            GerarErro(kMsgDuplicada);
        // The parameters both statements share; any non-zero eForaDoPrazo is stored as 1.
        db::TParamValues p = {{"MSGPA50_Id", passagem},
                              {"Comissao", CampoMoeda(cds, "Comissao")},
                              {"Credito", CampoInteiro(cds, "Credito")},
                              {"DiferencaTrecho", CampoMoeda(cds, "DiferencaTrecho")},
                              {"eForaDoPrazo", CampoInteiro(cds, "eForaDoPrazo") != 0 ? 1 : 0},
                              {"ValorDinheiro", CampoMoeda(cds, "ValorDinheiro")},
                              {"ValorCredito", CampoMoeda(cds, "ValorCredito")}};
        if (id != 0) {
            // Each statement gets just the id it names: the item's for the update, the refund's
            // for the insert.
            p.push_back({"Id", id});
            ultimo = vendas::Executar(c, kAlterarItem, p);
        } else {
            p.push_back({"DevolucaoPassagem_Id", devolucaoId});
            ultimo = vendas::Executar(c, kInserirItem, p);
        }
    }
    // Reached when every row went through; until here nothing is final, and the header locks are
    // held.
    transacao.Confirmar();
    // ultimo was overwritten by each row, so the result speaks for the last one.
    return ultimo == 1;
}

namespace {

// LIMIT 1 keeps the count at 0 or 1, which the caller turns into its result.
const char* const kExcluirItem =
    "DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = :Devolucao_Id AND MSGPA50_Id = :Id LIMIT 1";

} // namespace

// Takes a ticket out of a refund that is still open. False means that the refund does not exist or
// does not hold the ticket; a confirmed or reversed refund is an error instead.
bool TSMDevolucao::ExcluirItemDevolucao(std::int32_t pDevolucao_Id, std::int32_t pMSGPA50_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao transacao(c);
    // The state is read together with the lock, which lasts until the transaction ends, so a
    // confirmation cannot slip in between the tests and the DELETE.
    const devolucao::TCabecalhoTravado cab = devolucao::TravarCabecalho(c, pDevolucao_Id);
    // Leaves without Confirmar, which loses nothing as nothing was written.
    if (!cab.Existe) return false;
    // A confirmed or reversed refund keeps its tickets: they are refunded ("D") or were given back.
    if (cab.Estornada) GerarErro(devolucao::kMsgDevolucaoEstornada);
    // Tested after the reversal, so a refund that is both confirmed and reversed is reported as
    // reversed.
    if (cab.Confirmada) GerarErro(devolucao::kMsgDevolucaoJaConfirmada);
    const std::int64_t n = vendas::Executar(c, kExcluirItem, {{"Devolucao_Id", pDevolucao_Id}, {"Id", pMSGPA50_Id}});
    transacao.Confirmar();
    return n == 1;
}
