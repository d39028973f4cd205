// TSMBPe: the money side of an emission's TZuBPE, from the current row of the ticket packet and the
// payment packet of the sale's print data: the ICMS base reduction of the boarding state, the
// discount type and its printed texts, the totals, the fare components, the ICMS block and the
// payments.
//
// Three roads by discount type: A (no discount, promotional fare, or another discount with its code),
// B (senior, student and youth with a fare: the full fare is twice the fare charged) and C (the
// gratuities, courtesies and type "13"). Amounts are exact Currency values; every road leaves Total -
// Desconto = Pago, the components summing to Total and the payments to Pago, except where the sale's
// own rules say otherwise (a net promotional fare's negative discount, "22" discounted at half the
// full fare, the third-party courtesy paid 0).
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Substituicao.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"

#include <chrono>
#include <optional>
#include <string>

using rtl::Currency;

namespace bpe {

// 2.345 gives 2.34 and 2.355 gives 2.36.
Currency Centavos(Currency v) { return ArredondarCentavosMetadePar(v); }

// 2.345 gives 2.35 and -2.345 gives -2.35.
Currency CentavosImposto(Currency v) { return ArredondarCentavosMetadeLongeDoZero(v); }

// Works on whole numbers, so no binary fraction can shift a tie. 18 % of 33.25: 180000 x 332500 =
// 59850000000, which is 598 cents and a remainder of 50000000, exactly half; the tie goes up to
// 5.99.
Currency ImpostoSobre(Currency Aliquota, Currency Base)
{
    // Both in ten-thousandths: their product is rate x base x 1e8, and rate % of the base in cents is
    // rate x base; one rounding, from the exact remainder.
    const __int128 produto = static_cast<__int128>(Aliquota.Raw()) * Base.Raw();
    // 100000000 raw units of the product make one cent. The product is held in 128 bits because
    // two 64-bit raw values can overflow 64.
    const __int128 unidade = 100000000;
    const __int128 magnitude = produto < 0 ? -produto : produto;
    __int128 centavos = magnitude / unidade;
    // Comparing the doubled remainder avoids a division. Rounding the magnitude and restoring the
    // sign afterwards sends negative ties away from zero too.
    if ((magnitude % unidade) * 2 >= unidade) ++centavos;
    if (produto < 0) centavos = -centavos;
    return Currency::FromRaw(static_cast<std::int64_t>(centavos * 100));
}

// The rate is the share of the fare that is kept, not the share cut off. It differs from
// ImpostoSobre only in the tie, so the two cannot be swapped.
Currency BaseReduzidaICMS(Currency Tarifa, Currency AliquotaReducao)
{
    // As above: rate % of the fare in cents is the raw product over 1e8; a tie to the even cent.
    const __int128 produto = static_cast<__int128>(Tarifa.Raw()) * AliquotaReducao.Raw();
    const __int128 unidade = 100000000;
    const __int128 magnitude = produto < 0 ? -produto : produto;
    __int128 centavos = magnitude / unidade;
    const __int128 resto = (magnitude % unidade) * 2;
    // On a tie only an odd cent count goes up: 50 % of 0.25 is 12.5 cents and stays 0.12, while 50
    // % of 0.35 is 17.5 cents and becomes 0.18.
    if (resto > unidade || (resto == unidade && (centavos % 2) != 0)) ++centavos;
    if (produto < 0) centavos = -centavos;
    return Currency::FromRaw(static_cast<std::int64_t>(centavos * 100));
}

bool TarifaLiquida(const std::string& TarifaTipo) { return TarifaTipo.empty() || IgualTexto(TarifaTipo, "Líquida"); }

// The match is exact, accents and case included; any other text, an empty one too, gives "99".
std::string CodigoFormaPagamento(const std::string& Forma)
{
    return Forma == "Dinheiro"            ? "01"
           : Forma == "Cartão de débito"  ? "04"
           : Forma == "Cartão de crédito" ? "03"
                                          : "99";
}

} // namespace bpe

namespace {

using bpe::Centavos;
using bpe::CentavosImposto;
using bpe::ImpostoSobre;

void Registrar(const TBPeLogEmissao& log, const std::string& texto) { bpe::RegistrarEmissao(log, texto); }

std::string Mascara(Currency v) { return rtl::FormatFloat("#,##0.00", v.ToExtended()); }

Currency Moeda(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsCurrency(); }
std::string Texto(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }

// Changes the call's copy of the ticket row.
void Gravar(data::TClientDataSet& d, const char* campo, const std::string& valor)
{
    // A data set accepts field values only in edit state, and Post keeps the change in the row,
    // where later reads of the same field find it.
    d.Edit();
    d.FieldByName(campo).SetAsString(valor);
    d.Post();
}
void Gravar(data::TClientDataSet& d, const char* campo, Currency valor)
{
    d.Edit();
    d.FieldByName(campo).SetAsCurrency(valor);
    d.Post();
}

// The amounts of the ticket row.
struct Quantias {
    // Filled by position in CarregarValoresBPe, so the order must stay: Tarifa, TarifaReal,
    // Seguro, TaxaEmbarque, Adicional, Pedagio, Balsa, DescontoValor.
    Currency T, TR, S, TE, A, P, B, DV;
};

// Rounds each component by itself, so callers pass the exact sum. It adds to the list without
// clearing it.
void Componente(TZuBPE& c, const char* tipo, const char* descricao, Currency valor)
{
    c.Valor.Componentes.push_back(TZuBPe_ValorComponente{tipo, Centavos(valor).ToDouble(), descricao});
}

// Toll, other, boarding fee, insurance: each only when not 0 (roads A and B).
void OutrosComponentesAB(TZuBPE& c, const Quantias& q)
{
    if (q.P != Currency()) Componente(c, "02", "Pedágio", q.P);
    if (q.B != Currency()) Componente(c, "99", "Outros", q.B);
    if (q.TE != Currency()) Componente(c, "03", "TaxaEmbarque", q.TE);
    if (q.S != Currency()) Componente(c, "04", "Seguro", q.S);
}

// Boarding fee, insurance, toll, other: each only when not 0 (road C).
void OutrosComponentesC(TZuBPE& c, const Quantias& q)
{
    if (q.TE != Currency()) Componente(c, "03", "TaxaEmbarque", q.TE);
    if (q.S != Currency()) Componente(c, "04", "Seguro", q.S);
    if (q.P != Currency()) Componente(c, "02", "Pedágio", q.P);
    if (q.B != Currency()) Componente(c, "99", "Outros", q.B);
}

// Stores the three amounts as given and does not check that they agree, since some discounts
// follow their own rule. It must run before the payments, which read Valor.Pago.
void Totais(TZuBPE& c, Currency total, Currency pago, Currency desconto)
{
    c.Valor.Total = total.ToDouble();
    c.Valor.Pago = pago.ToDouble();
    c.Valor.Desconto = desconto.ToDouble();
    c.Valor.Troco = 0;
}

void Pagar(TZuBPE& c, const std::string& forma, Currency valor)
{
    TZuBPe_Pagamento p;
    p.Forma = forma;
    p.Valor = valor.ToDouble();
    c.Pagamento.push_back(p);
}

// Form "01" of Valor.Pago, the single payment of the courtesies and gratuities.
void PagarDinheiro(TZuBPE& c) { Pagar(c, "01", Currency(c.Valor.Pago)); }

// The old ticket's identity is copied only when the substitution data carries that ticket; its
// payment form is copied either way.
void SubstituidaDe(TZuBPE& c, const TDadosPassagemSubstituicao& d)
{
    TZuBPe_Passagem& s = c.PassagemSubstituida;
    if (d.PassagemSubstituida) {
        const TMSGPA50& p = *d.PassagemSubstituida;
        s.BilheteCodigo = p.Codigo;
        s.BilheteModelo = p.Modelo;
        s.BilheteSerie = p.Serie;
        s.BilheteNumero = p.Bilhete;
        // Date and time come from two fields, each of which may hold the other part as well, so
        // each is cut to its own part before they are added.
        s.DataHoraVenda = rtl::TDateTime(rtl::DateOf(p.Venda).Value + rtl::TimeOf(p.Hora).Value);
    }
    s.FormaPagamento = d.PassagemSubstituidaFormaPagamento;
}

// The single payment of roads A and B.
void RegraPagamento(TZuBPE& c, data::TDataSet* pagamento, const TBPeMapeamento& mapa, data::TDataSet& passagem,
                    const Quantias& q)
{
    // Read back from the model, so Totais must have run. The cases below go from the least known
    // about the payment to the most, and each ends with exactly one payment added.
    const Currency pago(c.Valor.Pago);
    // Without substitution data the answer is false, which also guards the later uses of
    // mapa.Dados.
    const bool substituida =
        mapa.Dados && (mapa.Dados->SubstituicaoDeVoucherOuBPe || mapa.Dados->SubstituicaoPorTrocaDeEmpresa);
    const std::string formaSemPacote = c.Substituicao.eSubstituicao ? "99" : "01";
    // No packet, or a closed one, is settled before substitution is looked at, so
    // PassagemSubstituida is not filled on this path.
    if (!pagamento || !pagamento->Active()) {
        Pagar(c, formaSemPacote, pago);
        return;
    }
    if (pagamento->IsEmpty()) {
        if (substituida) {
            SubstituidaDe(c, *mapa.Dados);
            Pagar(c, "99", pago);
        } else {
            Pagar(c, formaSemPacote, pago);
        }
        return;
    }
    pagamento->First();
    if (substituida) {
        SubstituidaDe(c, *mapa.Dados);
        // The substituted ticket's value, even when Pago differs from it.
        Pagar(c, "99", Centavos(q.T + q.S + q.TE + q.A));
        return;
    }
    // One payment entry cannot name several forms, so a ticket with two or more payment rows, or
    // with an Alp_Id, reports its whole Pago under "99".
    if (passagem.FieldByName("Alp_Id").AsInteger() >= 1 || pagamento->RecordCount() >= 2) {
        Pagar(c, "99", pago);
        return;
    }
    std::string forma;
    bool cartao = false;
    // The form's id decides when there is one: 10 gives "01", 14 gives "03", 15 gives "04", the
    // rest "99". The form's text is read only when the id is 0.
    const std::int32_t formaId = pagamento->FieldByName("Forma_Id").AsInteger();
    if (formaId != 0) {
        forma = formaId == 10 ? "01" : formaId == 14 ? "03" : formaId == 15 ? "04" : "99";
        cartao = formaId == 14 || formaId == 15;
    } else {
        const std::string texto = Texto(*pagamento, "Forma");
        forma = bpe::CodigoFormaPagamento(texto);
        // By text, every form but cash gets card data, "99" included; by id, only 14 and 15 do.
        cartao = forma != "01";
    }
    TZuBPe_Pagamento p;
    p.Forma = forma;
    p.Valor = pago.ToDouble();
    if (cartao) {
        p.Cartao.TipoIntegracao = 1;
        // Taken from the model, so the issuer must be filled before the values.
        p.Cartao.CNPJ = c.Emitente.CNPJ;
        p.Cartao.Valor = pago.ToDouble();
        p.Cartao.Bandeira = pagamento->FieldByName("Bandeira_Id").AsInteger();
        p.Cartao.Autorizacao = Texto(*pagamento, "CodigoAutorizacao");
    }
    c.Pagamento.push_back(p);
}

// The ICMS block of road C: no base, no value; the rate and the other taxes as the row gives them.
void ICMSSemBase(TZuBPE& c, const TBPeTributacao& tr, data::TDataSet& p, bool comAliquota)
{
    // Fills the whole block, base and value as 0. A caller that wants a base, as the taxed
    // courtesy does, must write it after this call.
    TZuBPe_ICMS& im = c.Impostos;
    im.Tipo = TTipoICMS_BPe::tpICMS;
    if (tr.Reducao) im.ICMS.PercentualReducaoBaseCalculo = tr.Restante.ToDouble();
    im.ICMS.ValorBaseDeCalculo = 0;
    im.ICMS.Valor = 0;
    // Only the type "17" courtesies ask for the rate; it is then stated even though the value is
    // 0.
    im.ICMS.Aliquota = comAliquota ? CentavosImposto(Moeda(p, "ICMS")).ToDouble() : 0;
    im.CST = tr.CST.empty() ? "00" : tr.CST;
    // With no base to compute from, the other taxes are taken from the row's amount and
    // percentage.
    im.ICMS.ValorOutrosTributos = CentavosImposto(Moeda(p, "OutrosVlr")).ToDouble();
    im.ICMS.PercentualOutrosTributos = CentavosImposto(Moeda(p, "Outros")).ToDouble();
}

} // namespace

// The base before any reduction by the boarding state; the roads that reduce it replace this
// result with BaseReduzidaICMS of the fare alone.
Currency TSMBPe::BaseCalculoICMS(const std::string& UF, Currency T, Currency TE, Currency S, Currency P, Currency B)
{
    TSMTarifa tarifa;
    return tarifa.ICMSBaseCalculoTarifario(UF, T, TE, S, P, B);
}

// Prices the trip again through the tariff module to get the original fare of a type "08" ticket.
// The row supplies line, route, departure and vehicle category; the session supplies agency and
// employee.
Currency TSMBPe::CalcularTarifaCrianca(data::TDataSet& P, const TSessao* Sessao)
{
    // One shared object is both request and answer: the search receives it and the result is read
    // from the same object.
    auto r = std::make_shared<TTarifaDesconto>();
    r->Linha_Codigo = Texto(P, "Linha_Codigo");
    r->DataViagem = r->DataSaida = rtl::DateOf(P.FieldByName("Viagem_DataSaida").AsDateTime());
    // The sale time is the one HoraLocalAgencia gives for the boarding point, not a sale date of
    // the row.
    r->DataVenda = HoraLocalAgencia(P.FieldByName("Embarque_Id").AsInteger());
    r->HoraSaida = rtl::TimeOf(P.FieldByName("Viagem_HoraSaida").AsDateTime());
    r->Origem_Codigo = r->Embarque_Codigo = Texto(P, "Embarque_Codigo");
    r->Destino_Codigo = r->Desembarque_Codigo = Texto(P, "Desembarque_Codigo");
    r->TipoVeiculo_Id = P.FieldByName("Categoria").AsInteger();
    r->BuscarLinhaEstadual = true;
    r->MostrarMsgErro = true;
    TDescontoBusca& b = *r->DescontoBusca;
    b.Tipos = "dtEfetivo";
    b.Horario_Sentido = Texto(P, "Sentido");
    // Without a session the search still runs, with an empty agency and employee 0.
    b.Agencia_Codigo = Sessao ? Sessao->Seccionamento_Codigo : std::string();
    b.Funcionario_Id = Sessao ? Sessao->Funcionario_Id : 0;
    b.TipoVeiculo_Id = r->TipoVeiculo_Id;
    TSMTarifa tarifa;
    tarifa.BuscarTarifaDesconto(r);
    // Insurance and the additional amount count in the result: 100.00 + 2.00 + 3.00 less an
    // effective discount of 50.00 gives 55.00.
    return r->DescontoProgressivo->Tarifa + r->Seguro + r->Adicional - r->DescontoRecurso -
           r->DescontoProgressivo->DescEfetivo;
}

// Runs before CarregarValoresBPe, which takes the result as given. Without a reduction the row's
// own tax codes stand and the rates stay 0.
TBPeTributacao TSMBPe::ReducaoBaseICMSBPe(TZuBPE& ZuBPE, data::TDataSet& P, bool eVoucher)
{
    TBPeTributacao tr;
    tr.CST = Texto(P, "BPeTipoCST_Codigo");
    tr.CSTParcial = Texto(P, "BPeTipoCST_CodigoParcial");
    const std::string uf = Texto(P, "Embarque_UF");
    // A reduction applies only to a trip within one state; for any other the state's rate is not
    // even looked up.
    if (IgualTexto(uf, Texto(P, "Desembarque_UF"))) {
        TSMVendas vendas;
        data::TClientDataSet estado;
        estado.SetData(vendas.ConsultarUFReducaoBaseCalculoICMS(uf).AsBytes());
        // A state without a row counts as rate 0, which means no reduction.
        const Currency aliquota =
            estado.IsEmpty() ? Currency() : estado.FieldByName("AliquotaReducaoBaseCalculo").AsCurrency();
        if (aliquota > Currency()) {
            // Both codes change because road B prints the partial one and the other roads the full
            // one.
            tr.CST = tr.CSTParcial = "20";
            tr.AliquotaReducao = aliquota;
            // A rate of 40 leaves 60: the 40 forms the base, the 60 is printed as the reduction.
            tr.Restante = Currency(100) - aliquota;
            tr.Reducao = true;
        }
    }
    // Written in both cases, so an object filled before does not keep an old true.
    ZuBPE.ReducaoICMSRO = tr.Reducao;
    // 0 outside a voucher, so the roads can add it to totals and fare without asking which ticket
    // they have.
    tr.Intermediacao = eVoucher ? Moeda(P, "IntermediacaoValor") : Currency();
    return tr;
}

// Chooses the discount type, from it one of the roads, and lets that road write totals,
// components, ICMS and payments. Issuer, trip states and substitution flag must already be in the
// model, and the component and payment lists empty, since entries are only added. The ticket row
// may be changed on the way, for type "15" only.
void TSMBPe::CarregarValoresBPe(TZuBPE& ZuBPE, data::TClientDataSet& P, data::TDataSet* Pagamento,
                                const TBPeTributacao& tr, const TBPeMapeamento& Mapa)
{
    TZuBPE& c = ZuBPE;
    const auto inicio = std::chrono::steady_clock::now();
    const std::string tipoBilhete = Texto(P, "TipoBilhete");
    // Must come before TarifaTipo is read below: type "15" counts as net whatever the row said.
    if (tipoBilhete == "15") Gravar(P, "TarifaTipo", std::string("Líquida"));
    const Currency X = tr.Intermediacao;
    Registrar(Mapa.Log, "Intermediação valor: " + Mascara(Moeda(P, "IntermediacaoValor")));
    Registrar(Mapa.Log, "Carregando FZuBPe.Valor...");

    // A copy of the row's amounts: a later change must be made both here and in the row to stay in
    // step.
    Quantias q{Moeda(P, "Tarifa"),  Moeda(P, "TarifaReal"), Moeda(P, "Seguro"), Moeda(P, "TaxaEmbarque"),
               Moeda(P, "Adicional"), Moeda(P, "Pedagio"),  Moeda(P, "Balsa"),  Moeda(P, "DescontoValor")};
    TZuBPe_Valor& v = c.Valor;
    // The default; a type "08" ticket replaces it below with the child fare.
    v.TarifaOriginal = q.TR;
    Registrar(Mapa.Log, "Tarifa Real: " + Mascara(q.TR));
    Registrar(Mapa.Log, "Tipo Bilhete: " + tipoBilhete);

    const std::string tarifaTipo = Texto(P, "TarifaTipo");
    const bool liquida = bpe::TarifaLiquida(tarifaTipo);
    const std::string cortesia = Texto(P, "TipoCortesia");
    const bool terceiro = IgualTexto(cortesia, "Terceiro");

    // The discount type and its printed texts.
    v.TipoDesconto = 0;
    // A ticket without a type keeps discount type 0 and so takes road A.
    if (!tipoBilhete.empty()) {
        // The sales module is asked only about types outside this list. A type it calls
        // promotional stops here, even if a case below names it.
        bool promocional = TextoNaLista(tipoBilhete, {"01", "02", "03", "07", "12", "15"});
        if (!promocional) {
            TSMVendas vendas;
            promocional = vendas.TipoBilheteAcaoPromocional(tipoBilhete);
        }
        auto tipo = [&](std::int32_t codigo, const char* msg, const char* tipoMsg) {
            v.TipoDesconto = codigo;
            v.Msg = msg;
            v.TipoMsg = tipoMsg;
        };
        if (promocional) {
            // A promotional ticket whose fare is not net keeps type 0 and is treated as having no
            // discount.
            if (liquida) v.TipoDesconto = 1;
        } else if (tipoBilhete == "11") {
            // Row type "5" selects the campaign text. Otherwise the states in the model decide: a
            // trip between two states cites the federal law, one within a state the state law.
            const bool acao = IgualTexto(Texto(P, "Tipo"), "5");
            tipo(2, acao ? "AÇÃO MELHOR IDADE" : "Bilhete de viagem do idoso",
                 acao                                          ? ""
                 : c.Passagem.OrigemUF != c.Passagem.DestinoUF ? "FED-Idoso Lei 10.741"
                                                               : "EST-Idoso Lei 1307");
        } else if (tipoBilhete == "08") {
            tipo(3, "Gratuidade de criança", "Criança Lei 2521");
            v.TarifaOriginal = CalcularTarifaCrianca(P, Mapa.Sessao);
        } else if (tipoBilhete == "23") {
            tipo(3, "Gratuidade de criança", "Criança Lei 3006.2005");
        } else if (tipoBilhete == "06") {
            tipo(4, "Autorização de viagem - Passe livre", "Passe Lei 8.899");
        } else if (tipoBilhete == "18") {
            tipo(5, "Bilhete de viagem do estudante", "Lei 3948");
        } else if (tipoBilhete == "16" || tipoBilhete == "26") {
            tipo(8, "Transporte militar gratuito", "");
        } else if (tipoBilhete == "09") {
            tipo(8, "Passe livre auditores e Agente de trabalho", "Passe DEC. 4.552");
        } else if (tipoBilhete == "05") {
            tipo(9, "Passe livre empresarial", "Passe Lei 8.899");
        } else if (tipoBilhete == "10") {
            // Only the employee courtesy matches; another type "17" falls to 99 below.
            tipo(10, "Bilhete de viagem do jovem", "Lei 12.852");
        } else if (tipoBilhete == "17" && IgualTexto(cortesia, "Funcionário")) {
            tipo(8, "Passe livre auditores e Agente de trabalho", "Passe DEC. 4.552");
        } else {
            tipo(99, "", "");
            // The code also chooses the road: 99 with a code goes to road A, 99 without one to
            // road C.
            v.CodigoDesconto = Texto(P, "Desconto_Id");
        }
    }
    Registrar(Mapa.Log, "Tipo Desconto: " + std::to_string(v.TipoDesconto));
    Registrar(Mapa.Log, "Código Desconto: " + v.CodigoDesconto);
    Registrar(Mapa.Log, "Msg Desconto: " + v.Msg);
    Registrar(Mapa.Log, "Tipo Mensagem: " + v.TipoMsg);
    Registrar(Mapa.Log, "Tipo cortesia: " + cortesia);

    // Kept apart because the roads may change v.TipoDesconto, to 0 or to 8, while the decisions
    // below need the type first found.
    const std::int32_t td = v.TipoDesconto;
    const bool estradaA = td == 0 || td == 1 || (td == 99 && !v.CodigoDesconto.empty());
    // With a fare of 0 there is nothing to double, so a free senior, student or youth ticket goes
    // on to the gratuities, which start from TarifaReal.
    const bool estradaB = !estradaA && (td == 2 || td == 5 || td == 10) && q.T != Currency();
    const Currency icms = Moeda(P, "ICMS");
    const Currency outros = Moeda(P, "Outros");
    const std::string uf = Texto(P, "Embarque_UF");
    TZuBPe_ICMS& im = c.Impostos;

    if (estradaA) {
        // Totals. Only a promotional fare (type 1) but "03" keeps its discount in the total.
        bool totalComDesconto = false;
        Currency total, pago, desconto;
        if (td == 1) {
            // A negative discount would put the total of a type "15" ticket below what was paid,
            // so it becomes 0 in the copy and in the row.
            if (tipoBilhete == "15" && q.DV < Currency()) {
                q.DV = Currency();
                Gravar(P, "DescontoValor", Currency());
            }
            if (tipoBilhete == "03") {
                total = pago = Centavos(q.T + q.S + q.TE + q.A + X);
            } else {
                // Rebuilds the price before the discount: fare 80.00, insurance 2.00, boarding fee
                // 3.00 and discount 20.00 give total 105.00, paid 85.00 and discount 20.00.
                total = Centavos(q.T + q.S + q.TE + q.A + q.DV + X);
                pago = Centavos(q.T + q.S + q.TE + q.A + X);
                totalComDesconto = true;
            }
            desconto = total - pago;
        } else if (tipoBilhete == "22") {
            // The total starts from TarifaReal and the payment from the fare charged; the discount
            // computed here is replaced below by half of TarifaReal.
            total = Centavos(q.TR + q.S + q.TE + q.A + X);
            pago = Centavos(q.T + q.S + q.TE + q.A + X);
            desconto = total - pago;
        } else if (terceiro) {
            total = Centavos(q.TR + q.S + q.TE + q.A + X);
            pago = Currency(); // the courtesy to a third party is paid by nobody
        } else {
            total = pago = Centavos(q.T + q.S + q.TE + q.A + X);
            desconto = total - pago;
        }
        // The printed discount.
        if (tarifaTipo == "Cheia")
            desconto = Currency();
        else if (tipoBilhete == "03")
            desconto = Currency();
        else if (tipoBilhete == "22")
            desconto = Centavos(q.TR / 2);
        else if (terceiro)
            desconto = Centavos(q.TR);
        else if (tipoBilhete == "14" || tipoBilhete == "17")
            desconto = Currency();
        // The discount need not be total less paid. Type "22" with TarifaReal 100.00 prints 50.00
        // whatever was paid; a third-party courtesy prints 100.00 although its total also holds
        // the fees.
        Totais(c, total, pago, desconto);
        // A discount type without an amount is dropped. The road does not change, since it was
        // chosen before.
        if ((v.TipoDesconto == 1 || v.TipoDesconto == 99) && desconto == Currency()) v.TipoDesconto = 0;

        // The fare component.
        std::optional<Currency> tarifa;
        // The intermediation alone makes no fare component: with TarifaReal 0 nothing is listed.
        auto realOuNada = [&]() -> std::optional<Currency> {
            if (q.TR != Currency()) return q.TR + X;
            return std::nullopt;
        };
        if (tipoBilhete == "15") {
            c.Identificacao.PresencaComprador = 2;
            // Follows the total of type "15": without a discount the fare charged is listed, with
            // one the discount is added back.
            if (liquida && q.DV == Currency()) {
                if (q.T != Currency()) tarifa = q.T + X;
            } else if (q.TR != Currency() && q.DV <= Currency()) {
                tarifa = q.TR + X;
            } else {
                tarifa = q.T + q.DV + X;
            }
        } else if (liquida && q.DV == Currency()) {
            // Types whose total starts from TarifaReal must list that fare as well, or the
            // components would not add up to the total.
            if (tipoBilhete == "22" || terceiro)
                tarifa = realOuNada();
            else if (q.T != Currency())
                tarifa = q.T + X;
        } else if (liquida) {
            if (tipoBilhete == "22" || terceiro)
                tarifa = realOuNada();
            else if (tipoBilhete == "14" || tipoBilhete == "03")
                tarifa = q.T + X;
            else if (tipoBilhete == "17")
                tarifa = q.TR + X;
            else
                // The discount belongs in the fare only where the total carries it.
                tarifa = totalComDesconto ? q.T + q.DV + X : q.T + X;
        } else {
            // For a fare that is not net TarifaReal is preferred, and the fare charged stands in
            // when it is 0.
            tarifa = q.TR != Currency() ? q.TR + X : q.T + X;
        }
        // An empty optional leaves the fare out, while a fare of 0 that was set is still listed.
        if (tarifa) Componente(c, "01", "Tarifa", *tarifa);
        OutrosComponentesAB(c, q);

        // ICMS.
        im.Tipo = TTipoICMS_BPe::tpICMS;
        // The full base is computed even when a reduction follows, because the other taxes are
        // taken from it.
        Currency base = BaseCalculoICMS(uf, q.T, q.TE, q.S, q.P, q.B);
        im.ICMS.ValorBaseDeCalculo = base.ToDouble();
        im.ICMS.Valor = ImpostoSobre(icms, base).ToDouble();
        im.ICMS.ValorOutrosTributos = ImpostoSobre(outros, base).ToDouble();
        im.ICMS.Aliquota = CentavosImposto(icms).ToDouble();
        im.ICMS.PercentualOutrosTributos = CentavosImposto(outros).ToDouble();
        im.CST = tr.CST.empty() ? "00" : tr.CST;
        // Replaces only the base and the ICMS value; the other taxes stay on the full base. Fare
        // 100.00 at a rate of 40 gives base 40.00, and ICMS of 18 % on it is 7.20; the printed
        // reduction is 60.
        if (tr.Reducao) {
            im.ICMS.PercentualReducaoBaseCalculo = tr.Restante.ToDouble();
            base = bpe::BaseReduzidaICMS(q.T, tr.AliquotaReducao);
            im.ICMS.ValorBaseDeCalculo = base.ToDouble();
            im.ICMS.Valor = ImpostoSobre(icms, base).ToDouble();
        }
        // Last, because it reads the Pago that Totais stored.
        RegraPagamento(c, Pagamento, Mapa, P, q);
    } else if (estradaB) {
        // The full fare is taken as twice the fare charged.
        const Currency total = Centavos(q.T * 2 + q.S + q.TE + q.A + X);
        // Fare 50.00, insurance 2.00 and boarding fee 3.00 give paid 55.00 against a total of
        // 105.00, so the discount is the other half of the fare, 50.00.
        const Currency pago = Centavos(q.T + q.S + q.TE + q.A + X);
        Totais(c, total, pago, Centavos(total - pago));
        Componente(c, "01", "Tarifa", q.T * 2 + X);
        OutrosComponentesAB(c, q);
        im.Tipo = TTipoICMS_BPe::tpICMS;
        im.CST = tr.CSTParcial.empty() ? "00" : tr.CSTParcial;
        Currency base;
        // Only one base is computed here, since this road takes the amount of other taxes from the
        // row and needs no full base for them.
        if (tr.Reducao) {
            im.ICMS.PercentualReducaoBaseCalculo = tr.Restante.ToDouble();
            base = bpe::BaseReduzidaICMS(q.T, tr.AliquotaReducao);
        } else {
            base = BaseCalculoICMS(uf, q.T, q.TE, q.S, q.P, q.B);
        }
        im.ICMS.ValorBaseDeCalculo = base.ToDouble();
        im.ICMS.Valor = ImpostoSobre(icms, base).ToDouble();
        im.ICMS.Aliquota = CentavosImposto(icms).ToDouble();
        im.ICMS.ValorOutrosTributos = CentavosImposto(Moeda(P, "OutrosVlr")).ToDouble();
        RegraPagamento(c, Pagamento, Mapa, P, q);
    } else if (tipoBilhete == "17") {
        Registrar(Mapa.Log, "Cortesia");
        const bool isentarGeral = P.FieldByName("IsentarGeral").AsBoolean();
        Registrar(Mapa.Log, std::string("Isentar gera? ") + (isentarGeral ? "SIM" : "NÃO"));
        // A row without TarifaReal falls back on the fare charged, so the courtesy still shows
        // what was given.
        const Currency F = q.TR != Currency() ? q.TR : q.T;
        const Currency total = Centavos(F + q.TE + q.A + q.S + X);
        if (isentarGeral) {
            // Full exemption: with TarifaReal 100.00 and fees of 5.00 the total is 105.00, paid 0
            // and discount 105.00, fees included.
            Totais(c, total, Currency(), total);
            Componente(c, "01", "Tarifa", F + X);
            OutrosComponentesC(c, q);
            ICMSSemBase(c, tr, P, true);
        } else {
            Registrar(Mapa.Log, std::string("Isentar cobrança de impostos? ") +
                                    (P.FieldByName("IsentarCobrancaImpostos").AsBoolean() ? "SIM" : "NÃO"));
            // Without the exemption the ticket counts as paid in full, with no discount.
            Totais(c, total, total, Currency());
            // The fare the total carries, whichever name it goes by.
            Componente(c, "01", q.TR != Currency() ? "TarifaReal" : "Tarifa", F + X);
            OutrosComponentesC(c, q);
            ICMSSemBase(c, tr, P, true);
            // Written after ICMSSemBase, which would set base and value back to 0.
            const Currency base = BaseCalculoICMS(uf, q.T, q.TE, q.S, q.P, q.B);
            im.ICMS.ValorBaseDeCalculo = base.ToDouble();
            im.ICMS.Valor = ImpostoSobre(icms, base).ToDouble();
        }
        // One payment is listed even when the exemption makes its amount 0.
        PagarDinheiro(c);
        // A type "17" that is not an employee's arrives here as 99 without a code; it gets the
        // same type and texts as the employee's.
        if (v.TipoDesconto != 8) {
            v.TipoDesconto = 8;
            v.Msg = "Passe livre auditores e Agente de trabalho";
            v.TipoMsg = "Passe DEC. 4.552";
        }
    } else if (tipoBilhete == "13") {
        // Only the fare counts for this type: fees and intermediation enter neither the total nor
        // the components.
        const Currency total = Centavos(q.T);
        Totais(c, total, total, Currency());
        Componente(c, "01", "Tarifa", q.T);
        ICMSSemBase(c, tr, P, false);
        if (Pagamento && Pagamento->Active() && !Pagamento->IsEmpty()) {
            // The only path that lists one payment per packet row. Each keeps the row's own
            // ValorPago, with no adjustment to the total.
            for (Pagamento->First(); !Pagamento->Eof(); Pagamento->Next()) {
                const std::string forma = Texto(*Pagamento, "Forma");
                Pagar(c, bpe::CodigoFormaPagamento(forma), Moeda(*Pagamento, "ValorPago"));
            }
        } else {
            // Without payment rows the ticket still states who paid its total.
            RegraPagamento(c, Pagamento, Mapa, P, q);
        }
    } else {
        // Gratuities: the fare is given away; the passenger pays the fees and the intermediation.
        const Currency total = Centavos(q.TR + q.TE + q.A + q.S + X);
        // TarifaReal 100.00 and fees of 5.00 give total 105.00, paid 5.00 and discount 100.00.
        // Whatever no earlier branch took ends here, also a 99 without a code.
        const Currency pago = Centavos(q.TE + q.A + q.S + X);
        Totais(c, total, pago, Centavos(q.TR));
        Componente(c, "01", "Tarifa", q.TR + X);
        OutrosComponentesC(c, q);
        ICMSSemBase(c, tr, P, false);
        // The passenger's share is reported as cash; the payment packet is not read.
        PagarDinheiro(c);
    }
    // Only road C logs its totals.
    if (!estradaA && !estradaB) {
        Registrar(Mapa.Log, "Valor total: " + Mascara(Currency(v.Total)));
        Registrar(Mapa.Log, "Total pago.: " + Mascara(Currency(v.Pago)));
        Registrar(Mapa.Log, "Troco......: " + Mascara(Currency(v.Troco)));
        Registrar(Mapa.Log, "Desconto...: " + Mascara(Currency(v.Desconto)));
    }

    // The time includes the calls to the sales and tariff modules; the steady clock keeps it right
    // if the system time is changed meanwhile.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    Registrar(Mapa.Log, "Tempo FZuBPe.Valor: " + std::to_string(ms) + " ms");
    Registrar(Mapa.Log, "Fim dos valores...");
    Registrar(Mapa.Log, "Id........: " + Texto(P, "Id"));
    Registrar(Mapa.Log, "Codigo....: " + Texto(P, "Codigo"));
    Registrar(Mapa.Log, "Empresa...: " + Texto(P, "Empresa"));
    Registrar(Mapa.Log, "Modelo....: " + Texto(P, "Modelo"));
    Registrar(Mapa.Log, "Série.....: " + Texto(P, "serie"));
    Registrar(Mapa.Log, "Bilhete...: " + Texto(P, "Bilhete"));
    Registrar(Mapa.Log, "");
    // The row's own amount, not X: a ticket that is no voucher still reports it here although its
    // totals leave it out.
    v.Intermediacao = Moeda(P, "IntermediacaoValor");
}
