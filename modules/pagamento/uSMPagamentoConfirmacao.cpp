// TSMPagamento: the confirmation of a paid sale. A surcharge or discount given at the till is spread
// over the sale's tickets, and the last cents between what was paid and what the tickets are worth go
// onto the fare of the sale's last ticket.
//
// The confirmations of one sale run one after another: each first locks the sale row. A repeat changes
// nothing and answers True as the first did: a sale already confirmed is left alone, and a spread is
// made once per ticket (a surcharge share is its VendaPagamentoAcrescimo row, a discount share is kept
// in the complement's DescontoRateio), which also covers the sales these methods never mark confirmed
// (a payment link, several companies).
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Pagamento.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- Statements ----------------------------------------------------------------------------------

const char* const kConfirmarVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Venda_Id";

// The sale's lock, and whether the sale is confirmed already (Confirmada is NOT NULL; an unknown sale
// gives no row and locks nothing). Taken before any plain read of the transaction, so that the plain
// reads after it see what the confirmation that held the lock before committed.
const char* const kTravarVenda = "SELECT Confirmada FROM Venda WHERE Id = :Venda_Id FOR UPDATE";

// A surcharge share of the ticket already written for the sale. These rows are written only by the
// confirmation, under the sale's lock, which is held here.
const char* const kAcrescimoRateado =
    "SELECT 1 FROM VendaPagamentoAcrescimo WHERE Venda_Id = :Venda_Id AND Passagem_Id = :Passagem_Id LIMIT 1";

// One row per ticket: Passagem_Id and its share ValorDoRateio. Empresa is NULL (as text) unless the
// sale spans several companies.
const char* const kRateio = "CALL Proc_VendaRateioDoTotal(:Venda_Id, :Valor, :Empresa)";

const char* const kInserirAcrescimo =
    "INSERT INTO VendaPagamentoAcrescimo (Venda_Id, Passagem_Id, Valor) VALUES (:Venda_Id, :Passagem_Id, :Valor)";

const char* const kPassagem =
    "SELECT MSGPA50.Tarifa, MSGPA50.TaxaEmb, MSGPA50.Seguro, MSGPA50.Pedagio, MSGPA50.CodOrig, MSGPA50.CodDes,"
    "   MSGPA50.Modelo, MSGPA50.SitBilh, MSGPA50.TipoBilh,"
    "   MSGPA50Complemento.TarifaReal, MSGPA50Complemento.TarifaPromocional, MSGPA50Complemento.DescontoValor,"
    "   MSGPA50Complemento.DescontoPercentagem, MSGPA50Complemento.DescontoMsgPassagem,"
    "   MSGPA50Complemento.ValorTotalPago, MSGPA50Complemento.ICMSValor, MSGPA50Complemento.OutrosTributosValor,"
    "   MSGPA50Complemento.DescontoRateio"
    " FROM MyOrb.MSGPA50"
    " JOIN MyOrb.MSGPA50Complemento ON MSGPA50Complemento.MSGPA50_Id = MSGPA50.Id"
    " WHERE MSGPA50.Id = :Passagem_Id"
    " FOR UPDATE";

const char* const kNovaTarifa = "UPDATE MyOrb.MSGPA50 SET Tarifa = :NovaTarifa WHERE Id = :Passagem_Id";

// Every figure is computed from the values read with the ticket; the share is also kept as the mark of
// the spread (DescontoRateio).
const char* const kComplementoComDesconto =
    "UPDATE MyOrb.MSGPA50Complemento SET TarifaReal = :TarifaReal,"
    "   TarifaPromocional = :TarifaPromocional, DescontoValor = :DescontoValor, DescontoRateio = :DescontoValor,"
    "   DescontoPercentagem = :DescontoPercentagem, DescontoMsgPassagem = :DescontoMsgPassagem,"
    "   ValorTotalPago = :ValorTotalPago, ICMSValor = :ICMSValor, OutrosTributosValor = :OutrosTributosValor"
    " WHERE MSGPA50_Id = :Passagem_Id";

// paid (less surcharges) - (voucher tickets - the tickets they replaced), at 2 decimals; no row when
// the sale has no payment or its tickets are worth less than those they replaced.
const char* const kResiduo =
    "SELECT ROUND(Pagamento.Pago - IFNULL(Acrescimo.Valor, 0) - (Passagem.Valor - Substituida.Valor), 2) AS Residuo"
    " FROM (SELECT COUNT(*) AS Quantidade, IFNULL(SUM(Valor), 0) AS Pago FROM VendaPagamento"
    "        WHERE Venda_Id = :Venda_Id) Pagamento"
    " CROSS JOIN (SELECT SUM(Valor) AS Valor FROM VendaPagamentoAcrescimo WHERE Venda_Id = :Venda_Id) Acrescimo"
    " CROSS JOIN (SELECT IFNULL(SUM(Func_PassagemValorPago(MSGPA50.Id)), 0) AS Valor FROM MyOrb.MSGPA50"
    "              WHERE MSGPA50.Id IN (SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id)"
    "                AND MSGPA50.Modelo = LPAD('VOUCHER', 10, ' ') AND MSGPA50.SitBilh IN ('N', 'E')) Passagem"
    " CROSS JOIN (SELECT IFNULL(SUM(Func_PassagemValorPago(MSGPA50.Id)), 0) AS Valor FROM MyOrb.MSGPA50"
    "              WHERE MSGPA50.Id IN (SELECT PassagemVinculo.Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    "                                    WHERE PassagemVinculo.Tipo = 3 AND PassagemVinculo.Passagem_Id_Vinculada IN"
    "                                          (SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id))) Substituida"
    " WHERE Pagamento.Quantidade > 0 AND Passagem.Valor >= Substituida.Valor";

// The ticket that absorbs the residue: a voucher in force, of a type that is no baggage or fee
// ticket, with a fare, the highest id of the sale.
const char* const kUltimaPassagem =
    "SELECT MSGPA50.Id FROM VendaItemBPe"
    " JOIN MyOrb.MSGPA50 ON MSGPA50.Id = VendaItemBPe.MSGPA50_Id"
    " WHERE VendaItemBPe.Venda_Id = :Venda_Id"
    "   AND MSGPA50.Modelo = LPAD('VOUCHER', 10, ' ') AND MSGPA50.SitBilh IN ('N', 'E')"
    "   AND IFNULL(MSGPA50.TipoBilh, '') NOT IN ('13', '24', '25', '27') AND MSGPA50.Tarifa > 0"
    " ORDER BY MSGPA50.Id DESC LIMIT 1";

const char* const kAplicarResiduo = "UPDATE MyOrb.MSGPA50 SET Tarifa = Tarifa + :Residuo WHERE Id = :Passagem_Id";

const rtl::Currency kResiduoMaximo = rtl::Currency::FromRaw(200); // 0.02

// To the cent, halves to the even cent.
std::int64_t CentavosPar(long double centavos)
{
    const long double r = std::nearbyintl(centavos); // the default rounding mode: ties to even
    if (!(std::fabs(r) < 9.2e14L)) rtl::detail::CurrencyOverflow();
    return static_cast<std::int64_t>(r);
}

rtl::Currency DeCentavos(std::int64_t centavos) { return rtl::Currency::FromRaw(centavos * 100); }

// value x percentage / 100 at the cent, computed in extended precision.
rtl::Currency PercentualPar(rtl::Currency base, long double percentual)
{
    return DeCentavos(CentavosPar(static_cast<long double>(base.Raw()) * percentual / 10000.0L));
}

struct Rateio {
    std::int32_t Venda_Id{};
    rtl::Currency ValorDesconto;
    rtl::Currency DescontoPercentual;
    rtl::Currency ValorAcrescimo;
    bool MultiEmpresa{};
    std::string Empresa;
    std::string DescontoMsg;
};

struct Parte {
    std::int32_t Passagem_Id;
    rtl::Currency Valor;
};

std::vector<Parte> Partes(const Rateio& r, rtl::Currency valor)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kRateio);
    q->ParamByName("Venda_Id").SetAsInteger(r.Venda_Id);
    q->ParamByName("Valor").SetAsCurrency(valor);
    db::TParam& empresa = q->ParamByName("Empresa");
    if (r.MultiEmpresa) empresa.SetAsString(r.Empresa);
    else {
        empresa.DataType = data::ftString;
        empresa.Clear();
    }
    q->Open();
    std::vector<Parte> partes;
    for (q->First(); !q->Eof(); q->Next())
        partes.push_back({q->FieldByName("Passagem_Id").AsInteger(), q->FieldByName("ValorDoRateio").AsCurrency()});
    return partes;
}

// One ticket of a discount spread as read, and locked, before anything is changed. A NULL amount of
// the complement reads as 0.
struct PassagemLida {
    std::int32_t Id;
    rtl::Currency Desconto; // the share D
    rtl::Currency Tarifa;
    rtl::Currency Total; // fare + boarding fee + insurance + toll
    rtl::Currency TarifaPromocional;
    rtl::Currency ValorTotalPago;
    std::string Origem;
    std::string Destino;
    bool Rateada; // the ticket already took a discount spread
};

// The ticket of a share with its complement; none when either row is missing (such a ticket is left
// alone).
std::optional<PassagemLida> LerPassagem(const Rateio& r, const Parte& parte)
{
    auto p = KorvaneServidor->CriarADQueryGravacao(kPassagem);
    p->ParamByName("Passagem_Id").SetAsInteger(parte.Passagem_Id);
    p->Open();
    if (p->IsEmpty()) return std::nullopt;
    const rtl::Currency tarifa = p->FieldByName("Tarifa").AsCurrency();
    if (parte.Valor > tarifa)
        GerarErro("O desconto de " + rtl::FormatCurr("#,##0.00", r.ValorDesconto) +
                  " é maior que as tarifas das passagens da venda.");
    return PassagemLida{parte.Passagem_Id,
                        parte.Valor,
                        tarifa,
                        tarifa + p->FieldByName("TaxaEmb").AsCurrency() + p->FieldByName("Seguro").AsCurrency() +
                            p->FieldByName("Pedagio").AsCurrency(),
                        p->FieldByName("TarifaPromocional").AsCurrency(),
                        p->FieldByName("ValorTotalPago").AsCurrency(),
                        p->FieldByName("CodOrig").AsString(),
                        p->FieldByName("CodDes").AsString(),
                        !p->FieldByName("DescontoRateio").IsNull()};
}

// A discount share D of one ticket: its fare, complement and taxes.
void DescontarPassagem(const Rateio& r, const PassagemLida& l, TSMEvento& evento)
{
    const rtl::Currency d = l.Desconto;
    {
        auto u = KorvaneServidor->CriarADQueryGravacao(kNovaTarifa);
        u->ParamByName("NovaTarifa").SetAsCurrency(l.Tarifa - d);
        u->ParamByName("Passagem_Id").SetAsInteger(l.Id);
        u->ExecSQL();
    }

    TParametro parametros;
    const bool icmsNoTotal = StrNaListaCSV(evento.Seccionamento_UF(l.Origem), parametros.AsString("UFICMSTotal"));
    const rtl::Currency base = (icmsNoTotal ? l.Total : l.Tarifa) - d;
    const rtl::Currency reduzida = evento.ValorReducaoBaseDeCalculoUF(l.Origem, l.Destino, base);
    const double aliquota = evento.ICMSUFEquivalencia_Seccionamento(l.Origem, l.Destino);
    const rtl::Currency icms = PercentualPar(reduzida, aliquota);
    const rtl::Currency outros = PercentualPar(base, parametros.AsFloat("OutrosTributos"));

    auto c = KorvaneServidor->CriarADQueryGravacao(kComplementoComDesconto);
    c->ParamByName("TarifaReal").SetAsCurrency(l.Tarifa - d);
    c->ParamByName("TarifaPromocional").SetAsCurrency(l.TarifaPromocional - d);
    c->ParamByName("DescontoValor").SetAsCurrency(d);
    c->ParamByName("DescontoPercentagem").SetAsCurrency(r.DescontoPercentual);
    c->ParamByName("DescontoMsgPassagem").SetAsString(r.DescontoMsg);
    c->ParamByName("ValorTotalPago").SetAsCurrency(l.ValorTotalPago - d);
    c->ParamByName("ICMSValor").SetAsCurrency(icms);
    c->ParamByName("OutrosTributosValor").SetAsCurrency(outros);
    c->ParamByName("Passagem_Id").SetAsInteger(l.Id);
    c->ExecSQL();
}

bool AcrescimoRateado(std::int32_t Venda_Id, const std::vector<Parte>& partes)
{
    for (const Parte& parte : partes) {
        auto q = KorvaneServidor->CriarADQueryGravacao(kAcrescimoRateado);
        q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
        q->ParamByName("Passagem_Id").SetAsInteger(parte.Passagem_Id);
        q->Open();
        if (!q->IsEmpty()) return true;
    }
    return false;
}

// A surcharge goes to VendaPagamentoAcrescimo, the tickets untouched; otherwise a discount lowers the
// tickets, in the order the routine answers. A spread is written whole in one transaction, so one of
// its tickets already holding a share of the same kind means the spread was made: nothing is done.
void Ratear(const Rateio& r)
{
    if (r.ValorAcrescimo != rtl::Currency(0)) {
        const std::vector<Parte> partes = Partes(r, r.ValorAcrescimo);
        if (AcrescimoRateado(r.Venda_Id, partes)) return;
        for (const Parte& parte : partes) {
            auto q = KorvaneServidor->CriarADQueryGravacao(kInserirAcrescimo);
            q->ParamByName("Venda_Id").SetAsInteger(r.Venda_Id);
            q->ParamByName("Passagem_Id").SetAsInteger(parte.Passagem_Id);
            q->ParamByName("Valor").SetAsCurrency(parte.Valor);
            q->ExecSQL();
        }
    } else if (r.ValorDesconto != rtl::Currency(0)) {
        std::vector<PassagemLida> lidas;
        for (const Parte& parte : Partes(r, r.ValorDesconto))
            if (std::optional<PassagemLida> l = LerPassagem(r, parte)) {
                if (l->Rateada) return;
                lidas.push_back(std::move(*l));
            }
        if (lidas.empty()) return;
        TSMEvento evento;
        for (const PassagemLida& l : lidas) DescontarPassagem(r, l, evento);
    }
}

// Locks the sale row; true when the sale is confirmed already.
bool TravarVenda(std::int32_t Venda_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kTravarVenda);
    q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    q->Open();
    return !q->IsEmpty() && q->FieldByName("Confirmada").AsInteger() != 0;
}

void ConfirmarNaVenda(std::int32_t Venda_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kConfirmarVenda);
    q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    q->ExecSQL();
}

} // namespace

bool TSMPagamento::ConfirmarVendaPagamento_Id(const std::shared_ptr<TFormaPagamentoPDV>& ADados)
{
    const std::int32_t venda = ADados ? ADados->Venda_Id : 0;
    KorvaneServidor->InserirLog("ConfirmarVenda_Id Venda: " + std::to_string(venda));
    try {
        if (!ADados) GerarErro("Dados da venda não informados.");
        const TFormaPagamentoPDV& d = *ADados;
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        if (TravarVenda(venda)) { // confirmed before: nothing more to do
            nivel.Confirmar();
            return true;
        }
        const bool link = VendaLinkDePagamento(venda);
        if (!link && !d.MultiEmpresa) ConfirmarNaVenda(venda);
        Ratear({venda, d.ValorDesconto, d.DescontoPercentual, d.ValorAcrescimo, d.MultiEmpresa, d.Empresa, d.DescontoMsg});
        AplicarResiduoDePagamentoNoUltimoItem(venda);
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao confirmar venda e pagamentos: ") + erro.what());
    }
    return true;
}

bool TSMPagamento::ConfirmarPagamento(std::int32_t pVenda_Id, rtl::Currency pValorDesconto, rtl::Currency pDescontoPercentual,
                                      rtl::Currency pValorAcrescimo, bool eMultiEmpresa, const std::string& pEmpresaCodigo,
                                      const std::string& pDescontoMsg)
{
    try {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        TravarVenda(pVenda_Id);
        Ratear({pVenda_Id, pValorDesconto, pDescontoPercentual, pValorAcrescimo, eMultiEmpresa, pEmpresaCodigo, pDescontoMsg});
        AplicarResiduoDePagamentoNoUltimoItem(pVenda_Id);
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao confirmar pagamentos: ") + erro.what());
    }
    return true;
}

bool TSMPagamento::ConfirmarVenda(std::int32_t pVenda_Id)
{
    try {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        if (!TravarVenda(pVenda_Id) && !VendaLinkDePagamento(pVenda_Id)) {
            KorvaneServidor->InserirLog("ConfirmarVenda_Id Venda: " + std::to_string(pVenda_Id));
            ConfirmarNaVenda(pVenda_Id);
            AplicarResiduoDePagamentoNoUltimoItem(pVenda_Id);
        }
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao confirmar venda: ") + erro.what());
    }
    return true;
}

void TSMPagamento::AplicarResiduoDePagamentoNoUltimoItem(std::int32_t pVenda_Id)
{
    try {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        TravarVenda(pVenda_Id); // held already when a confirmation calls
        rtl::Currency residuo;
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kResiduo);
            q->ParamByName("Venda_Id").SetAsInteger(pVenda_Id);
            q->Open();
            if (!q->IsEmpty()) residuo = q->FieldByName("Residuo").AsCurrency();
        }
        KorvaneServidor->LogServidor("Residuo calculado: " + rtl::CurrToStr(residuo));
        const rtl::Currency r = ArredondarCentavosMetadePar(residuo);
        KorvaneServidor->LogServidor("Residuo arredondado: " + rtl::CurrToStr(r));
        if (r != rtl::Currency(0) && r >= -kResiduoMaximo && r <= kResiduoMaximo) {
            KorvaneServidor->LogServidor("Residuo aplicado: " + rtl::CurrToStr(r));
            auto u = KorvaneServidor->CriarADQueryGravacao(kUltimaPassagem);
            u->ParamByName("Venda_Id").SetAsInteger(pVenda_Id);
            u->Open();
            if (!u->IsEmpty()) {
                const std::int32_t passagem = u->Fields(0).AsInteger();
                auto a = KorvaneServidor->CriarADQueryGravacao(kAplicarResiduo);
                a->ParamByName("Residuo").SetAsCurrency(r);
                a->ParamByName("Passagem_Id").SetAsInteger(passagem);
                a->ExecSQL();
            }
        } else {
            KorvaneServidor->LogServidor("Residuo não aplicado: " + rtl::CurrToStr(r));
        }
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        KorvaneServidor->LogServidor(std::string("Erro ao aplicar residuo de pagamento sobre o último item da venda: ") +
                                     erro.what());
        GerarErro("Erro ao aplicar residuo de pagamento sobre o último item da venda!");
    }
}
