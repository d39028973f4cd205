#pragma once
// What the emission flow hands to the routines that fill its TZuBPE from a sold ticket's print data
// (uSMBPeMapeamento.cpp: identification, agency, issuer, reprint answer, ticket, passenger,
// substitution, trip, last fields, additional information; uSMBPeValores.cpp: discount type, totals,
// fare components, ICMS and payments), and the money helpers they share.
//
// The routines read the current row of the ticket packet and, for the payments, the payment packet of
// the same print data. Money is exact in rtl::Currency: totals, fare components and discounts are
// rounded to cents with a tie to the even cent, tax values (ICMS, other taxes) with a tie away from
// zero; the model's double fields receive the rounded amounts.
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <functional>
#include <string>

class TSessao;
class TZuBPE;
class TDadosPassagemSubstituicao;

// One line of the emission log; the flow passes its daily log writer. Empty: the debug log.
using TBPeLogEmissao = std::function<void(const std::string&)>;

// The call's arguments the filling reads.
struct TBPeMapeamento {
    bool eVoucher = false;     // the ticket's model is "VOUCHER"
    bool eReimpressao = false; // a reprint: the stored answer is loaded
    std::string AChaveAcesso, AProtocolo; // the BPe this ticket substitutes, if any
    std::int32_t ABPeTipoEvento = 0;
    const TSessao* Sessao = nullptr;                   // the child fare's agency and employee
    const TDadosPassagemSubstituicao* Dados = nullptr; // substitution data for the payment rule
    TBPeLogEmissao Log;
    // The voucher-to-BPe filling over the row of Proc_ConsDadosVendaBPe_Passagem: the passenger's
    // document under its columns Passageiro_NumDocto and Passageiro_TipoDocto, the intransferable
    // notice by look-up of the ticket, and the stored answer whenever the row has a key (its
    // emission-type digit read from a 44-character key only).
    bool eVoucherFisco = false;
};

// The tax working values the values step starts from (ReducaoBaseICMSBPe).
struct TBPeTributacao {
    std::string CST, CSTParcial;
    bool Reducao = false;           // the boarding state reduces the ICMS base
    rtl::Currency AliquotaReducao;  // the percentage of the fare that forms the reduced base
    rtl::Currency Restante;         // 100 minus that percentage (the printed reduction)
    rtl::Currency Intermediacao;    // X: the intermediation of a voucher, 0 for any other ticket
};

namespace bpe {

// One line to the emission log, or to the debug log when the flow gave none.
void RegistrarEmissao(const TBPeLogEmissao& Log, const std::string& Texto);

// Cents, a tie to the even cent (totals, components, discounts).
rtl::Currency Centavos(rtl::Currency v);
// Cents, a tie away from zero (tax values and rates).
rtl::Currency CentavosImposto(rtl::Currency v);
// rate % of a base, exact, to the cent with a tie away from zero (an ICMS or other-tax value).
rtl::Currency ImpostoSobre(rtl::Currency Aliquota, rtl::Currency Base);
// The reduced ICMS base of a fare: rate % of the fare charged, to the even cent (100.00 at 40 %:
// 40.00). Shared by every BPe filling that reduces the base.
rtl::Currency BaseReduzidaICMS(rtl::Currency Tarifa, rtl::Currency AliquotaReducao);
// The fare was sold net: "Líquida" (case ignored) or empty.
bool TarifaLiquida(const std::string& TarifaTipo);

// A contingency answer of the service put into the identification and the ticket's series and number,
// entered now with the answer's motive as its justification (the voucher flow and the emission flow).
void AplicarContingencia(TZuBPE& c);

} // namespace bpe
