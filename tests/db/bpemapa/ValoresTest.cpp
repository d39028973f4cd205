// The money side of an emission's BPe model, filled as the emission flow fills it (the state's base
// reduction, identification to trip, then the values) from a ticket print row and its payment rows:
// one table row per road, ticket type, courtesy, fare kind, reduction and payment shape. Each row
// asserts every amount, the ICMS block, the payments and the numbers of the emission request, and the
// three sums (Total - Desconto = Pago; components = Total; payments = Pago) in the model and in the
// request, except where the row names a break the sale's rules keep.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Substituicao.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/rtl/Currency.h"
#include "tests/db/bpemapa/MundoMapa.h"
#include "tests/db/bpemapa/PacoteImpressao.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace bpemapa;
using korvane::test::ExecRaw;
using rtl::Currency;

namespace {

// How the payments reach the filling: as a null pointer, as an open dataset without records, or as
// one with records. MoneyTable builds the last two alike from linhas, so a PacoteVazio row must
// leave linhas empty. The value also decides which substitution flag is set when substituiVoucher
// is true.
enum class Formato { SemPacote, PacoteVazio, Linhas };

// An expected part of the total, compared by position, so a row lists its parts in the model's
// order. In the rows below "01" is the fare, "02" the toll, "03" the boarding fee and "04" the
// insurance. A fee of zero gets no entry: rows without a Seguro value expect no "04".
struct Componente {
    const char* tipo;
    const char* descricao;
    double valor;
};
// An expected payment of the model, which need not match the packet one to one: cash 30 and debit
// 25 on a "22" are expected as a single "99" of 55, while a "13" keeps cash 60 and debit 40 apart.
struct Pagamento {
    const char* forma;
    double valor;
    int bandeira = 0; // > 0: card data expected with that brand
};
struct Icms {
    const char* cst;
    // reducao is the percentage taken off the base, not the one left: a fare of 100 in the
    // reducing state expects base 40, reducao 60 and a tax of 12 % of 40, 4.80. The other taxes
    // come either from a rate (4 % of 105 gives 4.20) or from an amount: in the youth row
    // OutrosVlr 1.2345 gives 1.23 and the rate is expected as 0.
    double base, valor, aliquota, valorOutros, percentualOutros, reducao;
};

// One row of the table: first what goes in, then what must come out, of the model and of the
// request. The rows use designated initialisers, which C++ accepts only in declaration order, so
// moving a field here means reordering the rows that name it. A field left out takes the default
// given here: no payment packet, no flags, zero amounts, no break.
struct Caso {
    const char* nome;
    Valores valores{};
    Formato formato = Formato::SemPacote;
    std::vector<LinhaPagamento> linhas{};
    // Marks the sale as a voucher for the filling and also picks how the request is built. The
    // model's amounts then include the intermediation and the request's total leaves it out: 100 +
    // 5 + 3 is 108 in the model and 105 in the request.
    bool voucher = false;
    // With formato Linhas this sets the flag named here; with the other two formats MoneyTable
    // sets SubstituicaoPorTrocaDeEmpresa instead.
    bool substituiVoucher = false; // SubstituicaoDeVoucherOuBPe
    bool substituiBPe = false;     // the ticket substitutes a BPe (key, protocol and event)
    // The model.
    int tipoDesconto{};
    // total is the amount before the discount and pago the amount after it: 110 - 50 = 60 in the
    // youth row. A negative discount raises what is paid: the promotional fare is 100 - 10 = 90,
    // the total with the fee 95, and 95 - (-10) = 105 is paid.
    double total{}, pago{}, desconto{};
    std::vector<Componente> componentes{};
    Icms icms{};
    std::vector<Pagamento> pagamentos{};
    // The request: total, pago and each payment as written.
    double pedidoTotal{}, pedidoPago{};
    // Stated apart from pagamentos because the request may lower a payment: a non-voucher with an
    // intermediation of 3 pays 105 in the model and 102 in the request.
    std::vector<double> pedidoPagamentos{};
    // The sum a kept rule breaks, "" for none: "desconto" (Total - Desconto = Pago, model and request),
    // "pagamentos" (payments = Pago in the request), "pagamentos-modelo" (in the model and the
    // request), "componentes-pedido" (components = total in the request).
    const char* quebra = "";
};

// Amounts of the fixture: T 100, TR 100, TE 5, ICMS 12 %, boarding XS -> XT (base T + TE).
std::vector<Caso> Casos()
{
    // Boarding and landing in XR, the state whose rows expect a reduced base and CST "20". These
    // rows leave the boarding fee out, so the base before the reduction is the fare alone: 100
    // becomes 40, and the senior's 50 becomes 20.
    const Valores reduzido = {{"Embarque_UF", "XR"}, {"Desembarque_UF", "XR"}};
    // Lays the values of b over a and returns the result; on a key in both, b wins. a is taken by
    // value, so the shared maps reduzido and te5 stay as they are from row to row.
    auto com = [](Valores a, const Valores& b) {
        for (const auto& [k, v] : b) a[k] = v;
        return a;
    };
    // The boarding fee counts twice in what a row expects: as component "03" and, on a taxed
    // ticket, in the ICMS base. A fare of 100 gives base 105 and tax 12.60. The free youth and
    // pass rows still list the fee but expect a base of 0.
    const Valores te5 = {{"TaxaEmbarque", Currency(5)}};
    // The youth row of road B shows how the amounts hang together. The charged fare is 50, so the
    // full fare is 2 x 50 = 100; with toll 3, boarding fee 5 and insurance 2 the total is 110. The
    // discount is the other half, 50, and 60 is paid. The ICMS base is 50 + 5 = 55, without toll
    // and insurance, and 12 % of it is 6.60. Adicional and Pedagio both hold 3, yet the toll is
    // expected once.
    return {
        // ---- Road A ----
        {.nome = "A: promotional net fare, negative discount (kept: the total carries it)",
         .valores = com(te5, {{"DescontoValor", Currency(-10)}}),
         .tipoDesconto = 1, .total = 95, .pago = 105, .desconto = -10,
         .componentes = {{"01", "Tarifa", 90}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"01", 105}}, .pedidoTotal = 95, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "A: the same sold \"Cheia\": no discount, the full fare",
         .valores = com(te5, {{"DescontoValor", Currency(-10)}, {"TarifaTipo", "Cheia"}}),
         .formato = Formato::PacoteVazio,
         .tipoDesconto = 0, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"01", 105}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "A: \"15\" loses its negative discount, presence 2; cash by Forma_Id 10",
         .valores = com(te5, {{"TipoBilhete", "15"}, {"TarifaTipo", "Cheia"}, {"DescontoValor", Currency(-10)}}),
         .formato = Formato::Linhas, .linhas = {{10, "Dinheiro", 0, "", 105}},
         .tipoDesconto = 0, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"01", 105}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "A: \"03\" keeps the discount out; credit card by Forma_Id 14",
         .valores = com(te5, {{"TipoBilhete", "03"}, {"DescontoValor", Currency(-10)}}),
         .formato = Formato::Linhas, .linhas = {{14, "Cartão de crédito", 2, "A1", 105}},
         .tipoDesconto = 0, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"03", 105, 2}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "A: another discount with its code on a net fare: the fare without DV (mended); debit by Forma",
         .valores = com(te5, {{"TipoBilhete", "20"}, {"Desconto_Id", "77"}, {"DescontoValor", Currency(-10)},
                              {"Outros", Currency(4)}}),
         .formato = Formato::Linhas, .linhas = {{0, "Cartão de débito", 3, "B2", 105}},
         .tipoDesconto = 0, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 4.20, 4, 0},
         .pagamentos = {{"04", 105, 3}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "A: \"22\" at half the full fare; several payment rows",
         .valores = com(te5, {{"TipoBilhete", "22"}, {"Desconto_Id", "5"}, {"Tarifa", Currency(50)}}),
         .formato = Formato::Linhas, .linhas = {{10, "Dinheiro", 0, "", 30}, {15, "Cartão de débito", 1, "", 25}},
         .tipoDesconto = 99, .total = 105, .pago = 55, .desconto = 50,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 55, 6.60, 12, 0, 0, 0},
         .pagamentos = {{"99", 55}}, .pedidoTotal = 105, .pedidoPago = 55, .pedidoPagamentos = {55}},
        {.nome = "A: \"22\" charged above half: the discount stays half the full fare (kept)",
         .valores = com(te5, {{"TipoBilhete", "22"}, {"Desconto_Id", "5"}, {"Tarifa", Currency(60)}}),
         .tipoDesconto = 99, .total = 105, .pago = 65, .desconto = 50,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 65, 7.80, 12, 0, 0, 0},
         .pagamentos = {{"01", 65}}, .pedidoTotal = 105, .pedidoPago = 65, .pedidoPagamentos = {65},
         .quebra = "desconto"},
        {.nome = "A: courtesy to a third party: paid 0 (kept), discount the full fare",
         .valores = com(te5, {{"TipoBilhete", "17"}, {"TipoCortesia", "terceiro"}, {"Desconto_Id", "9"},
                              {"Tarifa", Currency()}}),
         .tipoDesconto = 99, .total = 105, .pago = 0, .desconto = 100,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 5, 0.60, 12, 0, 0, 0},
         .pagamentos = {{"01", 0}}, .pedidoTotal = 105, .pedidoPago = 0, .pedidoPagamentos = {0},
         .quebra = "desconto"},
        {.nome = "A: reduction 40 on a net fare: base 40.00, CST 20; substituting a BPe without payments",
         .valores = com(reduzido, {{"TipoBilhete", "20"}, {"Desconto_Id", "77"}}),
         .substituiBPe = true,
         .tipoDesconto = 0, .total = 100, .pago = 100, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}},
         .icms = {"20", 40, 4.80, 12, 0, 0, 60},
         .pagamentos = {{"99", 100}}, .pedidoTotal = 100, .pedidoPago = 100, .pedidoPagamentos = {100}},
        {.nome = "A: reduction 40 on a full fare: base 40.00 (mended), not 100.00",
         .valores = com(reduzido, {{"TipoBilhete", "20"}, {"Desconto_Id", "77"}, {"TarifaTipo", "Cheia"}}),
         .formato = Formato::Linhas, .linhas = {{0, "PIX", 5, "C3", 100}},
         .tipoDesconto = 0, .total = 100, .pago = 100, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}},
         .icms = {"20", 40, 4.80, 12, 0, 0, 60},
         .pagamentos = {{"99", 100, 5}}, .pedidoTotal = 100, .pedidoPago = 100, .pedidoPagamentos = {100}},
        {.nome = "A: a voucher's intermediation in every amount; the request takes it off once",
         .valores = com(te5, {{"IntermediacaoValor", Currency(3)}}), .voucher = true,
         .tipoDesconto = 0, .total = 108, .pago = 108, .desconto = 0,
         .componentes = {{"01", "Tarifa", 103}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"01", 108}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "A: a non-voucher's payments lose the intermediation, its total does not (kept)",
         .valores = com(te5, {{"IntermediacaoValor", Currency(3)}}),
         .formato = Formato::Linhas, .linhas = {{20, "Vale", 0, "", 105}},
         .tipoDesconto = 0, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"99", 105}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {102},
         .quebra = "pagamentos"},
        {.nome = "A: a voucher substituting a voucher pays the substituted value without X (kept)",
         .valores = com(te5, {{"IntermediacaoValor", Currency(2)}}), .formato = Formato::Linhas,
         .linhas = {{10, "Dinheiro", 0, "", 107}}, .voucher = true, .substituiVoucher = true,
         .tipoDesconto = 0, .total = 107, .pago = 107, .desconto = 0,
         .componentes = {{"01", "Tarifa", 102}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"99", 105}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {103},
         .quebra = "pagamentos-modelo"},
        {.nome = "A: a pre-paid voucher's ticket pays \"99\"",
         .valores = com(te5, {{"Alp_Id", 31}}),
         .formato = Formato::Linhas, .linhas = {{10, "Dinheiro", 0, "", 105}},
         .tipoDesconto = 0, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 105, 12.60, 12, 0, 0, 0},
         .pagamentos = {{"99", 105}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        // ---- Road B ----
        {.nome = "B: youth with a fare: the full fare twice the fare; toll and insurance",
         .valores = com(te5, {{"TipoBilhete", "10"}, {"Tarifa", Currency(50)}, {"Seguro", Currency(2)},
                              {"Adicional", Currency(3)}, {"Pedagio", Currency(3)}, {"OutrosVlr", Currency(1.2345)},
                              {"Outros", Currency(4)}}),
         .formato = Formato::PacoteVazio,
         .tipoDesconto = 10, .total = 110, .pago = 60, .desconto = 50,
         .componentes = {{"01", "Tarifa", 100}, {"02", "Pedágio", 3}, {"03", "TaxaEmbarque", 5}, {"04", "Seguro", 2}},
         .icms = {"00", 55, 6.60, 12, 1.23, 0, 0},
         .pagamentos = {{"01", 60}}, .pedidoTotal = 110, .pedidoPago = 60, .pedidoPagamentos = {60}},
        {.nome = "B: senior within a reducing state; substituting a voucher with one payment",
         .valores = com(reduzido, {{"TipoBilhete", "11"}, {"Tarifa", Currency(50)}}),
         .formato = Formato::Linhas, .linhas = {{10, "Dinheiro", 0, "", 50}}, .substituiVoucher = true,
         .tipoDesconto = 2, .total = 100, .pago = 50, .desconto = 50,
         .componentes = {{"01", "Tarifa", 100}},
         .icms = {"20", 20, 2.40, 12, 0, 0, 60},
         .pagamentos = {{"99", 50}}, .pedidoTotal = 100, .pedidoPago = 50, .pedidoPagamentos = {50}},
        {.nome = "B: student, a substitution by change of company with an empty payment packet",
         .valores = com(te5, {{"TipoBilhete", "18"}, {"Tarifa", Currency(50)}}),
         .formato = Formato::PacoteVazio, .substituiVoucher = true,
         .tipoDesconto = 5, .total = 105, .pago = 55, .desconto = 50,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 55, 6.60, 12, 0, 0, 0},
         .pagamentos = {{"99", 55}}, .pedidoTotal = 105, .pedidoPago = 55, .pedidoPagamentos = {55}},
        // ---- Road C ----
        {.nome = "C: free youth: the fees paid, the fare the discount",
         .valores = com(te5, {{"TipoBilhete", "10"}, {"Tarifa", Currency()}, {"Outros", Currency(4)},
                              {"OutrosVlr", Currency(0.5)}}),
         .tipoDesconto = 10, .total = 105, .pago = 5, .desconto = 100,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 0, 0, 0, 0.50, 4, 0},
         .pagamentos = {{"01", 5}}, .pedidoTotal = 105, .pedidoPago = 5, .pedidoPagamentos = {5}},
        {.nome = "C: a pass by voucher: pays the fees and X (mended), discount the fare alone (mended)",
         .valores = com(te5, {{"TipoBilhete", "06"}, {"Tarifa", Currency()}, {"IntermediacaoValor", Currency(2)}}),
         .voucher = true,
         .tipoDesconto = 4, .total = 107, .pago = 7, .desconto = 100,
         .componentes = {{"01", "Tarifa", 102}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 0, 0, 0, 0, 0, 0},
         .pagamentos = {{"01", 7}}, .pedidoTotal = 105, .pedidoPago = 5, .pedidoPagamentos = {5}},
        {.nome = "C: courtesy exempt from everything: nothing paid",
         .valores = com(te5, {{"TipoBilhete", "17"}, {"TipoCortesia", "Diretoria"}, {"Tarifa", Currency()},
                              {"Seguro", Currency(2)}, {"IsentarGeral", true}, {"Outros", Currency(4)}}),
         .tipoDesconto = 8, .total = 107, .pago = 0, .desconto = 107,
         .componentes = {{"01", "Tarifa", 100}, {"03", "TaxaEmbarque", 5}, {"04", "Seguro", 2}},
         .icms = {"00", 0, 0, 12, 0, 4, 0},
         .pagamentos = {{"01", 0}}, .pedidoTotal = 107, .pedidoPago = 0, .pedidoPagamentos = {0}},
        {.nome = "C: courtesy not exempt: the full fare in its component (mended)",
         .valores = com(te5, {{"TipoBilhete", "17"}, {"TipoCortesia", "Funcionário"}, {"Tarifa", Currency(80)}}),
         .tipoDesconto = 8, .total = 105, .pago = 105, .desconto = 0,
         .componentes = {{"01", "TarifaReal", 100}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 85, 10.20, 12, 0, 0, 0},
         .pagamentos = {{"01", 105}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105}},
        {.nome = "C: courtesy not exempt by voucher: the request keeps X in the \"TarifaReal\" component (kept)",
         .valores = com(te5, {{"TipoBilhete", "17"}, {"TipoCortesia", "Funcionário"}, {"Tarifa", Currency(80)},
                              {"IntermediacaoValor", Currency(2)}}),
         .voucher = true,
         .tipoDesconto = 8, .total = 107, .pago = 107, .desconto = 0,
         .componentes = {{"01", "TarifaReal", 102}, {"03", "TaxaEmbarque", 5}},
         .icms = {"00", 85, 10.20, 12, 0, 0, 0},
         .pagamentos = {{"01", 107}}, .pedidoTotal = 105, .pedidoPago = 105, .pedidoPagamentos = {105},
         .quebra = "componentes-pedido"},
        {.nome = "C: \"13\" with cash and debit rows",
         .valores = {{"TipoBilhete", "13"}},
         .formato = Formato::Linhas,
         .linhas = {{10, "Dinheiro", 0, "", 60}, {15, "Cartão de débito", 1, "", 40}},
         .tipoDesconto = 99, .total = 100, .pago = 100, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}},
         .icms = {"00", 0, 0, 0, 0, 0, 0},
         .pagamentos = {{"01", 60}, {"04", 40}}, .pedidoTotal = 100, .pedidoPago = 100, .pedidoPagamentos = {60, 40}},
        {.nome = "C: \"13\" without payments states its total paid (mended)",
         .valores = {{"TipoBilhete", "13"}},
         .tipoDesconto = 99, .total = 100, .pago = 100, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}},
         .icms = {"00", 0, 0, 0, 0, 0, 0},
         .pagamentos = {{"01", 100}}, .pedidoTotal = 100, .pedidoPago = 100, .pedidoPagamentos = {100}},
        // ---- Half cents ----
        {.nome = "half cent of a total and a component: to the even cent (100.125 -> 100.12)",
         .valores = {{"TipoBilhete", "20"}, {"Desconto_Id", "77"}, {"Tarifa", Currency(100.125)},
                     {"TarifaReal", Currency(100.125)}},
         .tipoDesconto = 0, .total = 100.12, .pago = 100.12, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100.12}},
         .icms = {"00", 100.125, 12.02, 12, 0, 0, 0},
         .pagamentos = {{"01", 100.12}}, .pedidoTotal = 100.12, .pedidoPago = 100.12, .pedidoPagamentos = {100.12}},
        {.nome = "half cent upward to the even cent (100.135 -> 100.14)",
         .valores = {{"TipoBilhete", "20"}, {"Desconto_Id", "77"}, {"Tarifa", Currency(100.135)},
                     {"TarifaReal", Currency(100.135)}},
         .tipoDesconto = 0, .total = 100.14, .pago = 100.14, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100.14}},
         .icms = {"00", 100.135, 12.02, 12, 0, 0, 0},
         .pagamentos = {{"01", 100.14}}, .pedidoTotal = 100.14, .pedidoPago = 100.14, .pedidoPagamentos = {100.14}},
        {.nome = "half cent of the taxes: away from zero (12.125 % of 100 -> 12.13; 0.125 % -> 0.13)",
         .valores = {{"ICMS", Currency(12.125)}, {"Outros", Currency(0.125)}},
         .tipoDesconto = 0, .total = 100, .pago = 100, .desconto = 0,
         .componentes = {{"01", "Tarifa", 100}},
         .icms = {"00", 100, 12.13, 12.13, 0.13, 0.13, 0},
         .pagamentos = {{"01", 100}}, .pedidoTotal = 100, .pedidoPago = 100, .pedidoPagamentos = {100}},
    };
}

// JSON does not tell 105 and 105.0 apart as amounts, but the parser does: a number without a
// fraction arrives as an integer and one like 100.12 as a double. Both must be accepted, since the
// same field holds either, depending on the row.
double Num(const boost::json::value& v) { return v.is_double() ? v.as_double() : static_cast<double>(v.as_int64()); }

// Fixture shared by the tests below: it prepares the database before each one, clears it
// afterwards, and offers Preencher, which runs the filling steps on a packet the test has built.
class BPeValores : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        PrepararMundo();
    }
    // Runs after a failed assertion too, so the rows prepared for one test do not remain for the
    // next.
    void TearDown() override { ExecRaw(kLimpar); }

    // The flow's order: the state's reduction, identification to trip, the values.
    void Preencher(TSMBPe& bpe, TZuBPE& c, data::TClientDataSet& p, data::TDataSet* pagamento,
                   const TDadosPassagemSubstituicao& dados, bool voucher, bool substituiBPe)
    {
        // The mapping holds addresses, not copies: Dados points to the caller's object and Sessao
        // to the fixture's member. Both outlive m, which lives only for this call.
        TBPeMapeamento m;
        m.eVoucher = voucher;
        m.Dados = &dados;
        m.Sessao = &sessao;
        // Messages logged during the filling are dropped.
        m.Log = [](const std::string&) {};
        // The key, the protocol and the event type are set together, as one description of the
        // substituted BPe; without the flag they keep the mapping's own defaults.
        if (substituiBPe) {
            m.AChaveAcesso = "35270261584223000138630120000003451123456789";
            m.AProtocolo = "135270000000001";
            m.ABPeTipoEvento = 1;
        }
        // Comes first because its result tr is an argument of CarregarValoresBPe, the last step.
        // The three calls share c and p, and p is not const: the filling can change the packet, as
        // the test of type "15" shows, so a packet should serve one call only.
        const TBPeTributacao tr = bpe.ReducaoBaseICMSBPe(c, p, voucher);
        bpe.CarregarDadosEmissaoBPe(c, p, m);
        bpe.CarregarValoresBPe(c, p, pagamento, tr, m);
    }
    korvane::test::SessaoDeTeste sessao_;
    // gtest creates a new fixture object for each test, so a test may change the session, as the
    // child fare test does with Seccionamento_Codigo, without affecting the others.
    TSessao sessao;
};

// Runs each row through the filling and then the request, with a new packet, model and
// substitution data; only the TSMBPe object is shared between rows. An EXPECT that fails lets the
// row go on, while a failed ASSERT on a list size leaves the whole test, so the rows after it are
// not run.
TEST_F(BPeValores, MoneyTable)
{
    TSMBPe bpe;
    for (const Caso& k : Casos()) {
        // Adds the row's name to each failure message until the end of this turn of the loop;
        // without it a failure would show amounts but not the case they belong to.
        SCOPED_TRACE(k.nome);
        auto p = PacotePassagem(k.valores);
        // Stays null for SemPacote, and get() then passes a null dataset to the filling, which is
        // a different input from an open packet without records.
        std::unique_ptr<data::TClientDataSet> pagamento;
        if (k.formato != Formato::SemPacote) pagamento = PacotePagamento(k.linhas);
        TDadosPassagemSubstituicao dados;
        // At most one of the two flags is true, chosen by whether the row has payment records. The
        // senior row has one and takes the first; the student row has an empty packet and takes
        // the second.
        dados.SubstituicaoDeVoucherOuBPe = k.substituiVoucher && k.formato == Formato::Linhas;
        dados.SubstituicaoPorTrocaDeEmpresa = k.substituiVoucher && k.formato != Formato::Linhas;
        // Filled for each row, also those that substitute nothing; the values are compared further
        // down only when substituiVoucher is set.
        dados.PassagemSubstituida->Codigo = "00009";
        dados.PassagemSubstituida->Modelo = "VOUCHER";
        dados.PassagemSubstituida->Serie = "V1";
        dados.PassagemSubstituida->Bilhete = "0000000077";
        dados.PassagemSubstituidaFormaPagamento = "Dinheiro";
        TZuBPE c;
        Preencher(bpe, c, *p, pagamento.get(), dados, k.voucher, k.substituiBPe);

        const TZuBPe_Valor& v = c.Valor;
        EXPECT_EQ(v.TipoDesconto, k.tipoDesconto);
        // Both sides go through Currency, a decimal type, so that amounts such as 100.12 are not
        // compared as binary fractions.
        EXPECT_EQ(Currency(v.Total), Currency(k.total));
        EXPECT_EQ(Currency(v.Pago), Currency(k.pago));
        EXPECT_EQ(Currency(v.Desconto), Currency(k.desconto));
        EXPECT_EQ(v.Troco, 0);
        // The intermediation is expected on its own in the model whether or not the sale is a
        // voucher, although only a voucher's total includes it.
        EXPECT_EQ(v.Intermediacao, p->FieldByName("IntermediacaoValor").AsCurrency());
        // Must stop the test on a difference, because the loop below indexes the model's list by
        // the expected size.
        ASSERT_EQ(v.Componentes.size(), k.componentes.size());
        // Adds up the model's own amounts, not the expected ones, for the sum check against the
        // total further down.
        Currency componentes;
        for (std::size_t i = 0; i < k.componentes.size(); ++i) {
            EXPECT_EQ(v.Componentes[i].Tipo, k.componentes[i].tipo) << i;
            EXPECT_EQ(v.Componentes[i].Descricao, k.componentes[i].descricao) << i;
            EXPECT_EQ(Currency(v.Componentes[i].Valor), Currency(k.componentes[i].valor)) << i;
            componentes += Currency(v.Componentes[i].Valor);
        }
        const TZuBPe_ICMS& im = c.Impostos;
        EXPECT_EQ(im.Tipo, TTipoICMS_BPe::tpICMS);
        EXPECT_EQ(im.CST, k.icms.cst);
        // The base is compared unrounded: the half-cent row expects 100.125 here beside a total of
        // 100.12. Its tax, 12 % of that base, is 12.015 and is expected as 12.02.
        EXPECT_EQ(Currency(im.ICMS.ValorBaseDeCalculo), Currency(k.icms.base));
        EXPECT_EQ(Currency(im.ICMS.Valor), Currency(k.icms.valor));
        EXPECT_EQ(Currency(im.ICMS.Aliquota), Currency(k.icms.aliquota));
        EXPECT_EQ(Currency(im.ICMS.ValorOutrosTributos), Currency(k.icms.valorOutros));
        EXPECT_EQ(Currency(im.ICMS.PercentualOutrosTributos), Currency(k.icms.percentualOutros));
        EXPECT_EQ(Currency(im.ICMS.PercentualReducaoBaseCalculo), Currency(k.icms.reducao));
        // The model's flag has to agree with the percentage: true for the XR rows, which expect
        // 60, and false wherever the reduction is 0.
        EXPECT_EQ(c.ReducaoICMSRO, k.icms.reducao != 0);
        ASSERT_EQ(c.Pagamento.size(), k.pagamentos.size());
        Currency pagos;
        for (std::size_t i = 0; i < k.pagamentos.size(); ++i) {
            const TZuBPe_Pagamento& pg = c.Pagamento[i];
            EXPECT_EQ(pg.Forma, k.pagamentos[i].forma) << i;
            EXPECT_EQ(Currency(pg.Valor), Currency(k.pagamentos[i].valor)) << i;
            pagos += Currency(pg.Valor);
            // A row states a brand only where card data is expected. Payments with an
            // authorisation ("A1", "B2", "C3") expect it; the debit payments with brand 1 and an
            // empty authorisation expect none, so their rows leave bandeira at 0.
            if (k.pagamentos[i].bandeira > 0) {
                EXPECT_EQ(pg.Cartao.TipoIntegracao, 1);
                EXPECT_EQ(pg.Cartao.CNPJ, "61584223000138"); // the issuing company's
                // The card repeats the amount of the payment it belongs to.
                EXPECT_EQ(Currency(pg.Cartao.Valor), Currency(k.pagamentos[i].valor));
                EXPECT_EQ(pg.Cartao.Bandeira, k.pagamentos[i].bandeira);
            } else {
                EXPECT_EQ(pg.Cartao.TipoIntegracao, 0);
            }
        }
        if (k.substituiVoucher) {
            // Joined into one string so that a failure shows the five fields side by side and a
            // value in the wrong field is easy to see. Checked for both kinds of substitution.
            EXPECT_EQ(c.PassagemSubstituida.BilheteCodigo + "|" + c.PassagemSubstituida.BilheteModelo + "|" +
                          c.PassagemSubstituida.BilheteSerie + "|" + c.PassagemSubstituida.BilheteNumero + "|" +
                          c.PassagemSubstituida.FormaPagamento,
                      "00009|VOUCHER|V1|0000000077|Dinheiro");
        }
        // The three sums in the model.
        const std::string quebra = k.quebra;
        // Skipped for the rows marked "desconto", whose amounts do not meet this rule: the "22"
        // charged at 60 has 105 - 50 = 55 but pays 65, and the third party's courtesy has 105 -
        // 100 = 5 but pays 0. Their exact amounts are still checked above.
        if (quebra != "desconto") {
            EXPECT_EQ(Currency(v.Total) - Currency(v.Desconto), Currency(v.Pago));
        }
        // Holds for each row without exception; the row marked "componentes-pedido" breaks this
        // sum only in the request.
        EXPECT_EQ(componentes, Currency(v.Total));
        // The voucher that substitutes a voucher is the exception: its total and paid amount are
        // 107, but its payment is 107 - 2 = 105. The inequality makes the test fail if the break
        // disappears, so the mark cannot outlive it. A row marked "pagamentos" still has to
        // balance here.
        if (quebra != "pagamentos-modelo") {
            EXPECT_EQ(pagos, Currency(v.Pago));
        } else {
            EXPECT_NE(pagos, Currency(v.Pago));
        }

        // The request, as the flow builds it: a voucher's in intermediation mode.
        const std::string json = k.voucher ? c.ExecutarESalvarJSON() : (c.ConstruirJSON(), c.JSONString);
        // Held by value because the parsed document is a temporary that ends with this statement;
        // the references taken below point into this copy. A missing key makes at() throw, which
        // gtest reports as a failure of the test.
        const boost::json::object info = boost::json::parse(json).at("informacoes").as_object();
        const boost::json::object& valor = info.at("valor").as_object();
        const Currency total(Num(valor.at("total"))), pago(Num(valor.at("pago"))), desconto(Num(valor.at("desconto")));
        EXPECT_EQ(total, Currency(k.pedidoTotal));
        EXPECT_EQ(pago, Currency(k.pedidoPago));
        // Compared with the same expected value as the model's discount: removing the
        // intermediation lowers the total and the paid amount alike and leaves their difference.
        // The pass by voucher goes from 107 and 7 to 105 and 5, with 100 in both.
        EXPECT_EQ(desconto, Currency(k.desconto));
        // Sums of what the request itself states, kept apart from the model's sums because the two
        // can differ.
        Currency pedidoComponentes, pedidoPagos;
        for (const auto& item : valor.at("componentes").as_array())
            pedidoComponentes += Currency(Num(item.at("valor")));
        const auto& pagamentos = info.at("pagamento").as_array();
        // Guards the indexing of pedidoPagamentos in the loop below.
        ASSERT_EQ(pagamentos.size(), k.pedidoPagamentos.size());
        for (std::size_t i = 0; i < pagamentos.size(); ++i) {
            EXPECT_EQ(Currency(Num(pagamentos[i].at("valor"))), Currency(k.pedidoPagamentos[i])) << i;
            pedidoPagos += Currency(Num(pagamentos[i].at("valor")));
        }
        // The same rule as in the model, now on the request's own numbers, with the same rows left
        // out.
        if (quebra != "desconto") {
            EXPECT_EQ(total - desconto, pago);
        }
        // The marked row keeps the intermediation in its "TarifaReal" component: 102 + 5 = 107
        // against a total of 105. In the other voucher rows the component loses it together with
        // the total.
        if (quebra != "componentes-pedido") {
            EXPECT_EQ(pedidoComponentes, total);
        } else {
            EXPECT_NE(pedidoComponentes, total);
        }
        // Two marks lead to the inequality here. "pagamentos" breaks only in the request, 102
        // against 105. "pagamentos-modelo" breaks in both: the payment, 105 in the model, loses
        // the intermediation of 2 once more and stands at 103, against 105 paid.
        if (quebra != "pagamentos" && quebra != "pagamentos-modelo") {
            EXPECT_EQ(pedidoPagos, pago);
        } else {
            EXPECT_NE(pedidoPagos, pago); // the kept break shows
        }
        // The tax block lies one level deeper than the other amounts, under "tipo". The
        // intermediation is not part of the base, so model and request share the expected values,
        // also for vouchers.
        const auto& icms = info.at("impostos").at("icms").at("tipo").as_object();
        EXPECT_EQ(Currency(Num(icms.at("base_de_calculo"))), Currency(k.icms.base));
        EXPECT_EQ(Currency(Num(icms.at("valor"))), Currency(k.icms.valor));
    }
}

// The discount type's printed texts, by ticket type and the columns that choose them.
TEST_F(BPeValores, DiscountTexts)
{
    // Each entry changes few columns, to show which of them choose the text. Type "11" from XS to
    // XT gets the "FED-" text; with the landing also in XS it gets the "EST-" text; with Tipo "5"
    // the message changes and the second text is empty.
    const struct {
        // Must contain "TipoBilhete", since the trace below reads it with at(), which throws on a
        // missing key.
        Valores valores;
        int tipo;
        // An empty string is an expectation too: the text must then be empty. codigo is filled
        // only in the entries for "14" and "21", which repeat their Desconto_Id there.
        const char *msg, *tipoMsg, *codigo;
    } casos[] = {
        {{{"TipoBilhete", "11"}, {"Tarifa", Currency(50)}}, 2, "Bilhete de viagem do idoso", "FED-Idoso Lei 10.741", ""},
        {{{"TipoBilhete", "11"}, {"Tarifa", Currency(50)}, {"Desembarque_UF", "XS"}, {"Desembarque_Codigo", "5521"}},
         2, "Bilhete de viagem do idoso", "EST-Idoso Lei 1307", ""},
        {{{"TipoBilhete", "11"}, {"Tarifa", Currency(50)}, {"Tipo", "5"}}, 2, "AÇÃO MELHOR IDADE", "", ""},
        {{{"TipoBilhete", "23"}, {"Tarifa", Currency()}}, 3, "Gratuidade de criança", "Criança Lei 3006.2005", ""},
        {{{"TipoBilhete", "16"}, {"Tarifa", Currency()}}, 8, "Transporte militar gratuito", "", ""},
        {{{"TipoBilhete", "09"}, {"Tarifa", Currency()}}, 8, "Passe livre auditores e Agente de trabalho",
         "Passe DEC. 4.552", ""},
        {{{"TipoBilhete", "05"}, {"Tarifa", Currency()}}, 9, "Passe livre empresarial", "Passe Lei 8.899", ""},
        {{{"TipoBilhete", "18"}, {"Tarifa", Currency()}}, 5, "Bilhete de viagem do estudante", "Lei 3948", ""},
        {{{"TipoBilhete", "14"}, {"Desconto_Id", "41"}, {"DescontoValor", Currency(-10)}}, 0, "", "", "41"},
        {{{"TipoBilhete", "21"}, {"Desconto_Id", "42"}, {"TipoCortesia", "Terceiro"}}, 99, "", "", "42"},
        {{{"TipoBilhete", ""}}, 0, "", "", ""},
    };
    TSMBPe bpe;
    // Passed as const and left at its defaults, so one object can serve all the entries.
    TDadosPassagemSubstituicao dados;
    for (const auto& k : casos) {
        // The type alone does not identify an entry: the three for "11" share the trace "11/2" and
        // are told apart by the texts in the failure.
        SCOPED_TRACE(k.valores.at("TipoBilhete").AsString() + "/" + std::to_string(k.tipo));
        auto p = PacotePassagem(k.valores);
        TZuBPE c;
        // No payment packet, no voucher and no substituted BPe: only the packet's columns differ
        // between entries.
        Preencher(bpe, c, *p, nullptr, dados, false, false);
        EXPECT_EQ(c.Valor.TipoDesconto, k.tipo);
        EXPECT_EQ(c.Valor.Msg, k.msg);
        EXPECT_EQ(c.Valor.TipoMsg, k.tipoMsg);
        EXPECT_EQ(c.Valor.CodigoDesconto, k.codigo);
    }
}

// The call's copy of the packet: a "15" row becomes "Líquida" and loses its negative discount.
TEST_F(BPeValores, Type15ChangesTheCallsCopy)
{
    TSMBPe bpe;
    TDadosPassagemSubstituicao dados;
    // Starts from the opposite of what is expected, a "Cheia" fare with a discount of -10, so that
    // an untouched packet fails the checks below.
    auto p = PacotePassagem({{"TipoBilhete", "15"}, {"TarifaTipo", "Cheia"}, {"DescontoValor", Currency(-10)}});
    TZuBPE c;
    Preencher(bpe, c, *p, nullptr, dados, false, false);
    // Read from p, the dataset given to the filling, because the change is made there and not only
    // in the model.
    EXPECT_EQ(p->FieldByName("TarifaTipo").AsString(), "Líquida");
    EXPECT_EQ(p->FieldByName("DescontoValor").AsCurrency(), Currency());
    EXPECT_EQ(c.Identificacao.PresencaComprador, 2);
}

// The child gratuity's original fare comes from the fare look-up of the leg at the sale's local time
// (line 1001, 0002 x 0005: today's fare 90.00, insurance 3.60 for 585 km, the additional fare 1.50).
TEST_F(BPeValores, ChildFareThroughTheFareLookUp)
{
    ExecRaw(korvane::test::kRedeTarifa);
    // The fare settings as this test reads them, whatever an earlier suite left.
    ExecRaw("DELETE FROM Parametro WHERE Nome IN ('PedagioAdicionalIntegrado', 'HabilitarBuscaTarifaConsultaDeHorario');"
            " INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', 'N'),"
            "  ('HabilitarBuscaTarifaConsultaDeHorario', 'N');"
            // No discount rule an earlier suite left (the demo world's 10 % would apply to the leg).
            " DELETE FROM DescontoRegraLinha; DELETE FROM DescontoRegraTrecho; DELETE FROM DescontoRegra;"
            // The network's periods start in 2027; the sale happens today: a period in force now.
            " INSERT INTO Vigencia (Id, DataInicial) VALUES (55210, '2020-01-01');"
            " INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id,"
            "  Vigencia_Id, Valor) VALUES (1, 2, 5, NULL, 55210, 90.00)");
    // A second call in this test, after the one in SetUp, made once the fare rows and settings are
    // in place.
    PrepararMundo();
    TSMBPe bpe;
    TDadosPassagemSubstituicao dados;
    // The session's section is the boarding section of the packet below, code "0002".
    sessao.Seccionamento_Codigo = "0002";
    // The fare columns keep their default TarifaReal of 100, which differs from the looked-up
    // fare; so the checks can tell an amount taken from the packet from one taken from the
    // database.
    auto p = PacotePassagem({{"TipoBilhete", "08"}, {"Tarifa", Currency()}, {"Linha_Codigo", "1001"},
                             {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"}, {"Categoria", "0"},
                             {"Embarque_Id", 2}});
    TZuBPE c;
    Preencher(bpe, c, *p, nullptr, dados, false, false);
    EXPECT_EQ(c.Valor.TipoDesconto, 3);
    EXPECT_EQ(c.Valor.Msg, "Gratuidade de criança");
    EXPECT_EQ(c.Valor.TipoMsg, "Criança Lei 2521");
    // The sum of the look-up's parts: fare 90.00, insurance 3.60 and additional fare 1.50.
    EXPECT_EQ(c.Valor.TarifaOriginal, Currency(95.10));
    EXPECT_EQ(Currency(c.Valor.Total), Currency(100)); // road C: the packet's full fare
    // A leg without a fare raises the look-up's refusal.
    auto sem = PacotePassagem({{"TipoBilhete", "08"}, {"Tarifa", Currency()}, {"Linha_Codigo", "1001"},
                               {"Embarque_Codigo", "0005"}, {"Desembarque_Codigo", "0042"}, {"Categoria", "0"}});
    // A new model, so nothing filled by the first call is carried into the failing one.
    TZuBPE c2;
    // The macro catches the exception, so the test goes on to its clean-up. c2 may be partly
    // filled by then and is not read.
    EXPECT_ANY_THROW(Preencher(bpe, c2, *sem, nullptr, dados, false, false));
    // Undoes what this test added beyond the fixture's own preparation; TearDown runs after it.
    ExecRaw(korvane::test::kRedeTarifaFim);
    // The two settings are removed, not put back to an earlier value. The fare is deleted before
    // the period its Vigencia_Id refers to.
    ExecRaw("DELETE FROM Parametro WHERE Nome IN ('PedagioAdicionalIntegrado', 'HabilitarBuscaTarifaConsultaDeHorario');"
            " DELETE FROM Tarifa WHERE Vigencia_Id = 55210;"
            " DELETE FROM Vigencia WHERE Id = 55210");
}

} // namespace
