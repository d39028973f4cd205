#pragma once
// The generations of the refund confirmation on one frame (uSMDevolucaoConfirmacao.cpp):
// ConfirmarDevolucaoPassagemV4, V3 and V2 are each one row of the table below. A row says which
// columns the generation writes and which steps the frame runs for it; everything else is shared.

namespace devolucao {

// Where the ticket's amounts are split over the sale's payments.
enum class TRegraRateio {
    AposItem,     // after the ticket's item, with the item id and the refund account
    AposMarcacao, // right after the ticket is marked refunded, before the requisition credit, no item id
    Nenhum,       // not split
};

struct TGeracaoDevolucao {
    const char* Nome;              // prefix of the debug lines
    // ---- header and items ----
    bool CabecalhoCompleto;        // customer name and document, cash-back, wallet flag, SCD release date;
                                   // without it a refund with no customer stores Pessoa_Id_Cliente 0
    bool ItemCompleto;             // item ValorCashback and SCD identifier (with its "SCD Emitido" line)
    bool Cashback;                 // the rows' TotalCashback summed, stored and reversed
    const char* OperacaoHistorico; // first line of the ticket's refund history note
    // ---- checks ----
    bool RecusaLarga;              // live refunds in "SCD", "Solicitação", "Devolução", the ticket or its
                                   // type-10 principal; else confirmed ones in "Solicitação" or
                                   // "Devolução", the ticket itself
    bool PularRepetida;            // a ticket already in the refund is skipped
    // ---- per ticket ----
    bool VinculosETaxa;            // linked excess tickets, travel-insurance voucher, virtual boarding fee
    bool ItemNoVoucher;            // a BPe ticket from a VOUCHER substitution: the voucher is marked
                                   // refunded and the item is written for it (else the steps run on the
                                   // voucher and the item is the ticket's)
    bool SeguroAposItem;           // the insurance of VoucherSeguroViagem_Id after the item, without the
                                   // type-11 fallback (else step I before it)
    TRegraRateio Rateio;
    // ---- after the commit ----
    bool EmailAntesDosEventos;     // the request e-mail before the BPe events (else after them)
};

const TGeracaoDevolucao& GeracaoV4();
const TGeracaoDevolucao& GeracaoV3();
const TGeracaoDevolucao& GeracaoV2();

} // namespace devolucao
