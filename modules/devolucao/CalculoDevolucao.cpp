// The amounts of one ticket's refund: fine, availability, cash-back and split.
#include "modules/devolucao/CalculoDevolucao.h"

#include "common/ZuDialogs.h"
#include "modules/devolucao/MultaDevolucao.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace devolucao {

namespace {

using rtl::Currency;

// Whole-type test of the walk: only these types give money back at the agency.
bool TipoAgencia(const std::string& tipo)
{
    for (const char* t : {"Cartão de débito", "Carteira digital", "Dinheiro", "PIX"})
        if (rtl::AnsiSameText(tipo, t)) return true;
    return false;
}

} // namespace

TPoolPagamento PoolDoTipo(const std::string& Tipo)
{
    const std::string t = rtl::AnsiUpperCase(Tipo);
    if (t == rtl::AnsiUpperCase("Cartão de crédito")) return TPoolPagamento::Fatura;
    if (t == "CASHBACK") return TPoolPagamento::Cashback;
    if (rtl::Pos(t, rtl::AnsiUpperCase("Cartão de débito,Carteira digital,Dinheiro,Pix")) > 0)
        return TPoolPagamento::Agencia;
    return TPoolPagamento::Nenhum;
}

TValoresDevolucao CalcularValoresDevolucao(const TEntradaDevolucao& e)
{
    TValoresDevolucao r;
    r.Multa = (e.CobrarMulta && !e.DireitoArrependimento) ? CalcularMulta(e.BaseMulta) : Currency();
    // The fine is taken from what is paid back, never beyond it: a ticket paid almost entirely by
    // discount would otherwise come out with a negative refund (and a negative cash-back).
    r.Multa = std::min(r.Multa, std::max(e.TotalPago, Currency()));
    r.TotalDevolver = e.TotalPago - r.Multa;

    const bool online = e.TotalOnline.has_value();
    // The payments as this ticket may still use them: each pool's amounts already taken by the other
    // tickets of the refund come off its payments first, in list order, so that the walk below does
    // not hand a second ticket the cash the first one took.
    std::vector<TPagamentoDisponivel> pagamentos = e.Pagamentos;
    if (!online) {
        Currency agencia = e.AgenciaInicial, fatura, cashback;
        for (const auto& p : pagamentos) {
            switch (PoolDoTipo(p.Tipo)) {
            case TPoolPagamento::Agencia: agencia += p.Valor; break;
            case TPoolPagamento::Fatura: fatura += p.Valor; break;
            case TPoolPagamento::Cashback: cashback += p.Valor; break;
            case TPoolPagamento::Nenhum: break;
            }
        }
        agencia -= e.JaViaAgencia;
        fatura -= e.JaViaFatura;
        cashback -= e.JaCashback;
        if (r.TotalDevolver > agencia + fatura + cashback) GerarErro(kMsgPagamentosInsuficientes);
        if (cashback > Currency()) {
            if (cashback >= r.TotalDevolver) {
                r.TotalCashback = r.TotalDevolver;
                r.TotalDevolver = Currency();
            } else {
                r.TotalCashback = cashback;
                r.TotalDevolver -= cashback;
            }
        }

        Currency restoAgencia = e.JaViaAgencia, restoFatura = e.JaViaFatura, restoCashback = e.JaCashback;
        for (auto& p : pagamentos) {
            Currency* resto = nullptr;
            switch (PoolDoTipo(p.Tipo)) {
            case TPoolPagamento::Agencia: resto = &restoAgencia; break;
            case TPoolPagamento::Fatura: resto = &restoFatura; break;
            case TPoolPagamento::Cashback: resto = &restoCashback; break;
            case TPoolPagamento::Nenhum: break;
            }
            if (resto == nullptr || *resto <= Currency() || p.Valor <= Currency()) continue;
            const Currency baixa = std::min(p.Valor, *resto);
            p.Valor -= baixa;
            *resto -= baixa;
        }
    }

    Currency a, f;
    if (online) {
        if (*e.TotalOnline > Currency()) {
            if (e.HabilitaDevolucaoSCD)
                a = *e.TotalOnline - r.Multa;
            else
                f = *e.TotalOnline - r.Multa;
        }
    } else {
        Currency resto = r.TotalDevolver;
        for (const auto& p : pagamentos) {
            const bool credito = rtl::AnsiSameText(p.Tipo, "Cartão de crédito");
            if (!credito && !TipoAgencia(p.Tipo)) continue;
            const Currency tomado = std::max(Currency(), std::min(p.Valor, resto));
            resto -= tomado;
            (credito ? f : a) += tomado;
        }
    }
    if (e.Solicitacao && a != Currency()) {
        f += a;
        a = Currency();
    }
    r.DevolverViaAgencia = a;
    r.DevolverViaFatura = f;
    if (e.Requisitada) {
        r.DevolverViaAgencia = Currency();
        r.DevolverViaFatura = r.TotalDevolver;
    }
    r.Credito = r.DevolverViaFatura > Currency();
    return r;
}

} // namespace devolucao
