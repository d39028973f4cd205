// TSMBPe: the two packets a point of sale fetches before a BPe is issued or printed: the ticket data
// (one row of modules/bpe/DadosPassagemSql.h) and the sale's payments, per payment item (A) or per
// payment form apportioned over the sale's voucher passengers (B).
#include "common/ZuTarifa.h"
#include "host/uSMContainer.h"
#include "modules/bpe/DadosPassagemSql.h"
#include "modules/bpe/RateioPagamentoSql.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <string>

using bpe::sql::Abrir;

namespace {

// One row per payment and payment item of the ticket's sale.
const char* const kSqlPagamentosPassagem = R"SQL(
SELECT V.Id, V.DataOperacao, VP.Id AS PlanoPagamento_Id, VP.Tipo AS FormaDePagamento,
       VP.Valor, VP.Valor AS ValorPago, VPI.QtdParcela AS QtdParcelaTEF, VPI.CartaoBandeira AS Bandeira,
       VPI.AutorizacaoCodigo AS CodigoAutorizacao,
       CASE WHEN VPI.CartaoBandeira IN ('Visa', 'Visa Electron') THEN '1'
            WHEN VPI.CartaoBandeira = 'Mastercard' THEN '2'
            WHEN VPI.CartaoBandeira = 'American Express' THEN '3'
            WHEN VPI.CartaoBandeira = 'Sorocred' THEN '4'
            WHEN VPI.CartaoBandeira = 'Elo Debito' THEN '5'
            WHEN VPI.CartaoBandeira = 'Diners' THEN '6'
            ELSE '99' END AS Bandeira_Id,
       VPI.Comprovante1Via, VPI.Comprovante2Via, VPI.AutorizacaoCodigo AS CodigoAutorizacao,
       VPI.ComprovanteNSU AS NSU,
       CD.Id AS CarteiraDigital_Id, CDI.Id AS CarteiraDigitalItem_Id, PCD.NomeUsual AS CarteiraDigital_Nome
FROM VendaItemBPe VB
JOIN Venda V ON V.Id = VB.Venda_Id
JOIN VendaPagamento VP ON VP.Venda_Id = V.Id
LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id
LEFT JOIN CarteiraDigitalItemVendaPagamento CIV
  ON CIV.Id = (SELECT MIN(W.Id) FROM CarteiraDigitalItemVendaPagamento W WHERE W.VendaPagamento_Id = VP.Id)
LEFT JOIN CarteiraDigitalItem CDI ON CDI.Id = CIV.CarteiraDigitalItem_Id
LEFT JOIN CarteiraDigital CD ON CD.Id = CDI.CarteiraDigital_Id
LEFT JOIN Pessoa PCD ON PCD.Id = CD.Pessoa_Id
WHERE VB.MSGPA50_Id = :Passagem_Id
ORDER BY VB.Id, VP.Id, VPI.Id
)SQL";

// A ticket may have more than one sale item; the lowest Id decides, so repeated calls settle on
// the same sale.
const char* const kSqlVendaDaPassagem =
    "SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = :Passagem_Id ORDER BY Id LIMIT 1";

// Both public methods get their ticket packet here, and the variant only chooses the SQL. Nothing
// is caught, so each caller puts its own message in front of a failure.
rtl::Variant PacoteDadosPassagem(std::int32_t iPassagem_Id, bpe::VarianteDadosPassagem variante)
{
    auto q = Abrir(bpe::SqlDadosPassagem(variante).c_str(), {{"Passagem_Id", iPassagem_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// The dataset of packet B, its fields in the order the point of sale reads them.
void CriarPagamentoRateio(data::TClientDataSet& cds)
{
    // Names, types and sizes are a contract with the reader of the packet: the loop that fills the
    // rows finds fields by these names, so a rename must be made in both places.
    auto& d = cds.FieldDefs();
    d.Add("Passagem_Id", data::ftInteger);
    d.Add("Forma", data::ftString, 30);
    d.Add("Forma_Id", data::ftInteger);
    d.Add("Bandeira_Id", data::ftInteger);
    d.Add("Valor", data::ftCurrency);
    d.Add("ValorPago", data::ftCurrency);
    d.Add("Cartao", data::ftBoolean);
    d.Add("Bandeira", data::ftString, 50);
    d.Add("Tipo", data::ftString, 50);
    d.Add("Parcelas", data::ftInteger);
    d.Add("Comprovante1Via", data::ftString, 500);
    d.Add("Comprovante2Via", data::ftString, 500);
    d.Add("NSU", data::ftString, 10);
    d.Add("CodigoAutorizacao", data::ftString, 20);
    d.Add("CarteiraDigital_Id", data::ftInteger);
    d.Add("CarteiraDigital_Nome", data::ftString, 50);
    d.Add("CarteiraDigitalItem_Id", data::ftInteger);
    // Holds the passenger's share again for a digital wallet row and zero for the other forms.
    d.Add("CarteiraDigital_Valor", data::ftCurrency);
    d.Add("TotalSeguroViagem", data::ftCurrency);
    // Must come after the last Add: it builds the empty, open dataset from the definitions above,
    // which Append then needs.
    cds.CreateDataSet();
}

// A passenger's share is kept to the cent (half away from zero), as every amount of a document.
rtl::Currency Centavos(const data::TField& f) { return ArredondarCentavosMetadeLongeDoZero(f.AsCurrency()); }

} // namespace

// Packet A. The ticket and the payments are loaded in separate try blocks so that the message
// tells which of the two failed. A failure in the second leaves fcds already assigned.
bool TSMBPe::BPe_CarregarDadosPassagem(std::int32_t iPassagem_Id, rpc::Out<rtl::Variant>& fcds,
                                       rpc::Out<rtl::Variant>& fcdsPagamento)
{
    try {
        fcds = PacoteDadosPassagem(iPassagem_Id, bpe::VarianteDadosPassagem::Passagem);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao carregar dados para impressão: ") + e.what());
    }
    try {
        // The payment items are outer joined, so a payment without items still gives one row, its
        // item columns NULL and Bandeira_Id '99'. Valor belongs to the payment, not the item: a
        // payment of 90.00 with two items comes as two rows of 90.00 each.
        fcdsPagamento = KorvaneServidor->ResultOleVariantMaster(kSqlPagamentosPassagem, {{"Passagem_Id", iPassagem_Id}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao carregar pagamentos para impressão: ") + e.what());
    }
    return true;
}

// Packet B. The payments are looked up by sale, not by ticket, so two tickets of the same sale get
// the same payment rows.
bool TSMBPe::BPe_CarregarDadosPassagemPagamentoRateio(std::int32_t iPassagem_Id, rpc::Out<rtl::Variant>& fcds,
                                                      rpc::Out<rtl::Variant>& fcdsPagamento)
{
    try {
        fcds = PacoteDadosPassagem(iPassagem_Id, bpe::VarianteDadosPassagem::PagamentoRateio);

        auto venda = Abrir(kSqlVendaDaPassagem, {{"Passagem_Id", iPassagem_Id}});
        // Without a sale there is nothing to apportion, so the call raises; packet A has no such
        // check and its payment query just finds no rows.
        if (venda->IsEmpty()) throw rtl::Exception("Venda não encontrada para o bilhete informado.");

        data::TClientDataSet cds;
        CriarPagamentoRateio(cds);
        auto q = Abrir(bpe::kSqlRateioPagamento, {{"Venda_Id", venda->FieldByName("Venda_Id").AsInteger()}});
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string forma = q->FieldByName("FormaDePagamento").AsString();
            // Rounded once and reused for each amount of the share below, so they can't differ by
            // a cent: 5.005 becomes 5.01 in all of them.
            const rtl::Currency porPassagem = Centavos(q->FieldByName("ValorRateadoPorPassagem"));
            cds.Append();
            // Defaults come before the branches, so cash and card rows carry zeros and an empty
            // name in the wallet fields instead of NULL. The wallet branch overwrites them and
            // must stay after this block.
            cds.FieldByName("Forma_Id").SetAsInteger(0);
            cds.FieldByName("CarteiraDigital_Id").SetAsInteger(0);
            cds.FieldByName("CarteiraDigitalItem_Id").SetAsInteger(0);
            cds.FieldByName("CarteiraDigital_Nome").SetAsString("");
            cds.FieldByName("CarteiraDigital_Valor").SetAsCurrency(rtl::Currency());
            cds.FieldByName("TotalSeguroViagem").SetAsCurrency(Centavos(q->FieldByName("TotalSeguroViagem")));
            cds.FieldByName("Forma").SetAsString(forma);
            // The form is chosen by its text, ignoring case: "DINHEIRO" is cash too. The card
            // fields are not set for cash or wallet rows and stay NULL.
            if (rtl::SameText(forma, "Dinheiro")) {
                cds.FieldByName("Cartao").SetAsBoolean(false);
            } else if (rtl::SameText(forma, "Carteira digital")) {
                cds.FieldByName("Cartao").SetAsBoolean(false);
                cds.FieldByName("CarteiraDigital_Id").SetAsInteger(q->FieldByName("CarteiraDigital_Id").AsInteger());
                cds.FieldByName("CarteiraDigital_Nome").SetAsString(q->FieldByName("CarteiraDigital_Nome").AsString());
                cds.FieldByName("CarteiraDigitalItem_Id")
                    .SetAsInteger(q->FieldByName("CarteiraDigitalItem_Id").AsInteger());
                cds.FieldByName("CarteiraDigital_Valor").SetAsCurrency(porPassagem);
            } else {
                // Every form that is neither cash nor digital wallet lands here and is marked as a
                // card, an unknown or empty one included. A new form that is not a card needs its
                // own branch above.
                cds.FieldByName("Cartao").SetAsBoolean(true);
                cds.FieldByName("Bandeira").SetAsString(q->FieldByName("Bandeira").AsString());
                cds.FieldByName("NSU").SetAsString(q->FieldByName("NSU").AsString());
                // An integer read from BandeiraTEF_Id, whereas packet A works out its Bandeira_Id
                // from the brand name, as text.
                cds.FieldByName("Bandeira_Id").SetAsInteger(q->FieldByName("BandeiraTEF_Id").AsInteger());
                cds.FieldByName("CodigoAutorizacao").SetAsString(q->FieldByName("CodigoAutorizacao").AsString());
                cds.FieldByName("Parcelas").SetAsInteger(q->FieldByName("QtdParcelaTEF").AsInteger());
                cds.FieldByName("Comprovante1Via").SetAsString(q->FieldByName("Comprovante1Via").AsString());
                cds.FieldByName("Comprovante2Via").SetAsString(q->FieldByName("Comprovante2Via").AsString());
            }
            cds.FieldByName("Valor").SetAsCurrency(porPassagem);
            cds.FieldByName("ValorPago").SetAsCurrency(porPassagem);
            cds.Post();
        }
        // The loop leaves the cursor on the last row. With no payments it never runs, and the
        // packet is an empty dataset that still has its fields.
        cds.First();
        // Assigned only once all rows are posted, so a failure in the loop leaves fcdsPagamento
        // untouched, though fcds is already filled.
        fcdsPagamento = rtl::Variant(cds.Data());
    } catch (const std::exception& e) {
        // One message covers the ticket, the sale and the payments; only the appended text tells
        // which step failed.
        throw rtl::Exception(std::string("Problemas ao gerar dados para impressão passagem e formas de pagamento: ") +
                             e.what());
    }
    // The result is never false: failures leave as exceptions.
    return true;
}
