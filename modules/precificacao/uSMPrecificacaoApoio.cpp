// TSMPrecificacao: seat spaces of a trip, the combination of two percentages, the pricing audit row
// and the module's error log.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "host/uSMContainer.h"
#include "modules/precificacao/PrecificacaoLog.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Query.h"

#include <exception>

namespace {

// Gives the space name of one seat as a single value, while the CALL below covers the whole trip.
const char* const kFuncPoltronaTipo =
    "SELECT Func_ConsPrecificacaoPoltronaTipo(:Viagem_Id, :Seccionamento_Id_Embarque, :Poltrona)";
const char* const kProcPoltronaTipo = "CALL Proc_ConsPrecificacaoPoltronaTipo(:Viagem_Id, :Seccionamento_Id_Embarque)";
const char* const kInsertMemoria =
    "INSERT INTO MyOrb.MSGPA50MemoriaCalculo"
    " (MSGPA50_Id, Precificacao_Id, TarifaPraticada, TarifaPrecificada, MemoriaCalculo)"
    " VALUES (:MSGPA50_Id, :Precificacao_Id, :TarifaPraticada, :TarifaPrecificada, :MemoriaCalculo)";

// R − p × R / 100 stored into a Currency: the exact value, in ten-thousandths times 10^6, rounded once
// to the nearest ten-thousandth, ties to even, as the store of a Currency expression rounds.
rtl::Currency Reduzir(rtl::Currency r, rtl::Currency p)
{
    // Raw() counts ten-thousandths, so 100 less 10 percent is 1,000,000 × 1,000,000 − 1,000,000 ×
    // 100,000 = 9 × 10^11, and dividing by 10^6 gives 900,000, that is 90.0000. The 128-bit type
    // keeps the product of two 64-bit raws from overflowing.
    constexpr __int128 kEscala = 1'000'000; // Currency::Scale × 100 (the percent)
    const __int128 exato = static_cast<__int128>(r.Raw()) * kEscala - static_cast<__int128>(r.Raw()) * p.Raw();
    __int128 q = exato / kEscala;
    const __int128 resto = exato % kEscala;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    // Integer division truncates toward zero and leaves the remainder with the sign of exato, so
    // the correction moves away from zero in that same direction. A tie moves q just when it is
    // odd.
    if (dobro > kEscala || (dobro == kEscala && q % 2 != 0)) q += exato < 0 ? -1 : 1;
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(q));
}

} // namespace

// Applies the percentages one after the other to 100 and returns what was taken off, so they
// compound instead of adding up: 10 and 5 give 100 → 90 → 85.5, hence 14.50 and not 15. A
// percentage of 0 leaves the remainder as it is.
rtl::Currency TSMPrecificacao::CombinarPercentuais(rtl::Currency a, rtl::Currency b)
{
    rtl::Currency r = 100;
    r = Reduzir(r, a);
    r = Reduzir(r, b);
    return rtl::Currency(Truncar((rtl::Currency(100) - r).ToExtended(), 2));
}

// Returns an empty text when the function gives no row. TermoEspacoPoltrona then matches none of
// its space names and falls back to the term of no space.
std::string TSMPrecificacao::ConsPrecificacaoPoltronaTipo(std::int32_t iViagem_Id, std::int32_t iSeccionamento_Id_Embarque,
                                                          std::int32_t iPoltrona)
{
    return precificacao::ComLogDeFalha("ConsPrecificacaoPoltronaTipo", [&] {
        auto q = KorvaneServidor->CriarADQueryGravacao(kFuncPoltronaTipo);
        q->ParamByName("Viagem_Id").SetAsInteger(iViagem_Id);
        q->ParamByName("Seccionamento_Id_Embarque").SetAsInteger(iSeccionamento_Id_Embarque);
        q->ParamByName("Poltrona").SetAsInteger(iPoltrona);
        q->Open();
        return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
    });
}

// Opens the routine as a result set and hands the rows back packed in a Variant. The dynamic paths
// execute the same CALL without opening it and then select from the table it fills.
rtl::Variant TSMPrecificacao::PrecificacaoPoltronaTipo(std::int32_t iViagem_Id, std::int32_t iSeccionamento_Id_Embarque)
{
    return precificacao::ComLogDeFalha("PrecificacaoPoltronaTipo", [&] {
        auto q = KorvaneServidor->CriarADQueryGravacao(kProcPoltronaTipo);
        q->ParamByName("Viagem_Id").SetAsInteger(iViagem_Id);
        q->ParamByName("Seccionamento_Id_Embarque").SetAsInteger(iSeccionamento_Id_Embarque);
        q->Open();
        return KorvaneServidor->ResultOleVariantQuery(*q);
    });
}

// Writes one row that links the ticket to the rule, with the fare before pricing, the priced fare
// and the calculation text. A std::exception from the insert does not leave this method as such:
// its text goes to GerarErro.
bool TSMPrecificacao::GravarMemoriaDeCalculo(std::int32_t iPassagem_Id, std::int32_t iPrecificacao_Id,
                                             rtl::Currency dTarifaPraticada, rtl::Currency dTarifaPrecificada,
                                             const std::string& sTexto)
{
    // No transaction of its own: the row joins the caller's on the write connection.
    try {
        auto q = KorvaneServidor->CriarADQueryGravacao(kInsertMemoria);
        q->ParamByName("MSGPA50_Id").SetAsInteger(iPassagem_Id);
        q->ParamByName("Precificacao_Id").SetAsInteger(iPrecificacao_Id);
        q->ParamByName("TarifaPraticada").SetAsCurrency(dTarifaPraticada);
        q->ParamByName("TarifaPrecificada").SetAsCurrency(dTarifaPrecificada);
        q->ParamByName("MemoriaCalculo").SetAsString(sTexto);
        q->ExecSQL();
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gravar memória de cálculo precificação! ") + e.what());
    }
    return true;
}

void TSMPrecificacao::GravarLogErro(const std::string& sTexto)
{
    precificacao::GravarLinhaDeErro(precificacao::kLogErroPrecificacao, sTexto);
}
