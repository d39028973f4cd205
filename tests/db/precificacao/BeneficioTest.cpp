// The benefit and promotional-action adjustment of the fare engine, in the variant of each pricing
// path, called in process on a session after a path has set the fare to record. The promotional
// actions, the senior sale of a schedule and the senior percentage come from the database.
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/precificacao/PrecificacaoTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace korvane::test;
using precificacao::Caminho;

namespace {

// Rows of inputs and expected results drive these tests: Requisicao turns a row into a request,
// AjustarBeneficios changes that request in place, and Conferir compares the calculated fare with
// the row. The remaining tests build a single row by hand, add what the table cannot express, such
// as several benefit flags at once, and assert on the request directly. The database rows and the
// senior percentage are set up once and shared by the suite, so a test that alters them has to put
// them back. Requests are not shared between rows, because the adjustment overwrites its own
// inputs.
rtl::Currency C(double v) { return rtl::Currency(v); }

// Actions: 51001 an amount of 20.00 that keeps the passenger's resource discounts and includes the
// boarding fee; 51002 15 % keeping them; 51003 15 % without them; 51004 keeps the age-band
// discounts; 51005 not confirmed.
const char* const kAcoes = R"SQL(
DELETE FROM VendaBilhete WHERE Id BETWEEN 51001 AND 51005; DELETE FROM TipoBilhete WHERE Id = 51001;
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (51001, '51', 'Promoção de março');
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado, DescontoTipo, DescontoValor, IncluirTaxaEmbarque,
  PermitirAplicarDesconto, PermitirDescontoFaixaEtaria, BilheteMensagem) VALUES
  (51001, 51001, 1, 'Valor', 20, 1, 1, 0, 'Promoção: R$ 20 de desconto'),
  (51002, 51001, 1, 'Percentual', 15, 0, 1, 0, 'Promoção 15%'),
  (51003, 51001, 1, 'Percentual', 15, 0, 0, 0, 'Promoção 15%'),
  (51004, 51001, 1, 'Percentual', 15, 0, 0, 1, NULL),
  (51005, 51001, 0, 'Valor', 20, 0, 1, 0, NULL);
)SQL";

// GoogleTest builds a new fixture object per test, so modulo is fresh for each test but serves all
// rows of a table. The database rows live as long as the suite.
class Beneficio : public PrecificacaoTeste {
protected:
    // This static method hides the one of the base class, so the base setup has to be called
    // explicitly. It goes first because the inserts and the parameter build on what it prepares.
    static void SetUpTestSuite()
    {
        PrecificacaoTeste::SetUpTestSuite();
        ExecRaw(kAcoes);
        // The expected 50 in the senior sale rows depends on this setting, so changing it means
        // recalculating them.
        DefinirParametro("MelhorIdadeDescontoPercentual", "50");
    }
    TSMPrecificacao modulo;
};

// Selects which flags Requisicao raises. Nenhum still asks for benefits to be calculated but names
// none, while SemBeneficios switches the calculation off; the two take different branches and give
// different results.
enum class Quem { Nenhum, SemBeneficios, Acao, Deficiente, Idoso, MelhorIdade, IdosoEstadual, Jovem, Estudante };

// Rows fill this by position and the nine numbers share one type, so two swapped values still
// compile. Keep the order in step with the column comment above the first table.
struct Entrada {
    double tg, tarifa, tarifaCalc, referencial, recurso, progressivo, efetivo, promocional, descontoValor;
    const char* tipoTarifa;
};

// Only tg is compared in every row that reaches Conferir. An empty optional, or a member left off
// the end of the row, means "not checked". For tarifaTipo a null pointer skips the check, whereas
// an empty string demands an empty type.
struct Esperado {
    double tg;
    std::optional<double> real{}, promocional{}, descontoValor{}, recurso{}, descontoPercentual{};
    const char* tarifaTipo = nullptr;
};

struct Caso {
    const char* nome;
    Caminho caminho;
    Quem quem;
    std::int32_t acao; // promotional action id
    const char* hora;  // departure time: 08:00 sells senior seats, 12:00 does not
    Entrada e;
    Esperado s;
};

// A request as a path leaves it: TG and its total, the leg fare and its parts.
std::shared_ptr<TTarifaV1> Requisicao(const Caso& c)
{
    // A new request per call keeps one row's adjusted fares from becoming the next row's input.
    auto t = std::make_shared<TTarifaV1>();
    t->SetLinha_Codigo("1001");
    t->Sessao()->Seccionamento_Id = 2;
    t->SetHoraSaida(rtl::StrToTime(c.hora));
    t->SetDataSaida(rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0));
    t->SetCategoria_Codigo("02");
    t->TarifaCalculada()->SetTarifaGravar(C(c.e.tg));
    // The real fare starts equal to the fare to record, so a row can tell an untouched value from
    // a rewritten one: the unconfirmed action expects 90.123 in both.
    t->TarifaCalculada()->SetTarifaReal(C(c.e.tg));
    t->SetTarifa(C(c.e.tarifa));
    t->SetTarifaCalc(C(c.e.tarifaCalc));
    t->SetTarifaReferencial(C(c.e.referencial));
    t->SetDescontoRecurso(C(c.e.recurso));
    t->DescontoProgressivo()->Tarifa = C(c.e.progressivo);
    t->DescontoProgressivo()->DescEfetivo = C(c.e.efetivo);
    t->SetTarifaPromocional(C(c.e.promocional));
    t->SetDescontoValor(C(c.e.descontoValor));
    t->Efetivo()->SetTipoTarifa(c.e.tipoTarifa);
    t->SetTaxaEmbarque(C(5));
    // The amount to pay already contains the boarding fee of 5.00, so a row with tg 0 starts with
    // 5.00 to pay.
    t->SetTarifaPagar(C(c.e.tg + 5));
    t->SetTipoRecurso("Recurso");
    t->SeteCalcularBeneficios(c.quem != Quem::SemBeneficios);
    t->SeteAcaoPromocional(c.quem == Quem::Acao);
    t->SetAcaoPromocional_Id(c.acao);
    t->SetePasseDeficienteParcial(c.quem == Quem::Deficiente);
    t->SeteIdosoParcial(c.quem == Quem::Idoso);
    // A state connection is a senior sale with one more flag, so IdosoEstadual raises this flag
    // and the next one together.
    t->SeteMelhorIdade(c.quem == Quem::MelhorIdade || c.quem == Quem::IdosoEstadual);
    t->SeteIdosoConexaoEstadual(c.quem == Quem::IdosoEstadual);
    t->SeteJovemParcial(c.quem == Quem::Jovem);
    t->SeteEstudanteParcial(c.quem == Quem::Estudante);
    return t;
}

// Uses non-fatal expectations and puts the row's name in each message, so one run reports every
// mismatch of every row. The values come from the calculated fare object, not from the fields of
// the same name on the request.
void Conferir(const Caso& c, const TTarifaV1& t)
{
    const TTarifaCalculadaV1& tc = *t.TarifaCalculada();
    EXPECT_EQ(tc.TarifaGravar(), C(c.s.tg)) << c.nome;
    if (c.s.real) {
        EXPECT_EQ(tc.TarifaReal(), C(*c.s.real)) << c.nome << ": TarifaReal";
    }
    if (c.s.promocional) {
        EXPECT_EQ(tc.TarifaPromocional(), C(*c.s.promocional)) << c.nome << ": TarifaPromocional";
    }
    if (c.s.descontoValor) {
        EXPECT_EQ(tc.DescontoValor(), C(*c.s.descontoValor)) << c.nome << ": DescontoValor";
    }
    if (c.s.recurso) {
        EXPECT_EQ(tc.DescontoRecurso(), C(*c.s.recurso)) << c.nome << ": DescontoRecurso";
    }
    if (c.s.descontoPercentual) {
        EXPECT_EQ(tc.DescontoPercentual(), C(*c.s.descontoPercentual)) << c.nome << ": DescontoPercentual";
    }
    if (c.s.tarifaTipo) {
        EXPECT_EQ(tc.TarifaTipo(), c.s.tarifaTipo) << c.nome << ": TarifaTipo";
    }
}

// Exact halves go to the even cent: 101.25 / 2 = 50.625 gives 50.62, and 0.03 / 2 = 0.015 gives
// 0.02. The base differs by path. With 15 % on a dynamic price of 90, the own rule gives 90 -
// 13.50 = 76.50, while the outside path takes the same 13.50 off the calculated leg fare, 110 -
// 13.50 = 96.50. The state connection records the 50 % but does not halve the fare: 98.765 becomes
// 98.76.
TEST_F(Beneficio, EachBranchSettlesTheFareToRecordInItsPathsVariant)
{
    using O = std::optional<double>;
    // An empty optional under a short name, which marks the columns a row does not check.
    const O _;
    const Caso casos[] = {
        // tg, tarifa, calc, referencial, recurso, progressivo, efetivo, promocional, descontoValor, tipo
        {"regular, own rule, a fourth decimal", Caminho::Propria, Quem::Nenhum, 0, "08:00",
         {123.456, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {123.46, 123.46, _, _, _, _, "Cheia"}},
        {"regular, discount rules, net fare", Caminho::Desconto, Quem::Nenhum, 0, "08:00",
         {0, 100, 100, 100, 0, 0, 0, 85, 15, "Líquida"}, {85, 100, 85, 15, 0, _, "Líquida"}},
        {"regular, discount rules, progressive fare", Caminho::Desconto, Quem::Nenhum, 0, "08:00",
         {0, 100, 100, 100, 0, 81, 0, 81, 19, "Cheia"}, {81, 100, 81, _, _, _, ""}},
        {"disabled pass, outside: the half goes to the even cent", Caminho::VedidIrir, Quem::Deficiente, 0, "08:00",
         {101.25, 101.25, 100, 100, 10, 0, 0, 0, 0, "Cheia"}, {50.62, _, _, _, 5}},
        {"disabled pass, discount rules: half the leg fare", Caminho::Desconto, Quem::Deficiente, 0, "08:00",
         {90, 77.78, 77.78, 77.78, 0.03, 0, 0, 0, 0, "Cheia"}, {38.89, _, _, _, 0.02}},
        {"senior, no senior sale on the schedule, own rule", Caminho::Propria, Quem::Idoso, 0, "12:00",
         {80, 80, 80, 80, 0, 0, 0, 0, 0, "Cheia"}, {40}},
        {"partial senior, discount rules: half the reference fare", Caminho::Desconto, Quem::Idoso, 0, "08:00",
         {0, 100, 100, 90.05, 10, 0, 0, 0, 0, "Cheia"}, {45.02, 90.05, _, _, 5}},
        {"senior sale, 50 %, no resource discount", Caminho::Propria, Quem::MelhorIdade, 0, "08:00",
         {100, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {50, 50, 50, 50, 0, 50, "Cheia"}},
        {"senior sale, 50 %, a resource discount of 10.00", Caminho::Propria, Quem::MelhorIdade, 0, "08:00",
         {100, 100, 95, 100, 10, 0, 0, 0, 0, "Cheia"}, {50, 50, 50, 45, 10, 50}},
        {"senior sale on a state connection keeps the resource and effective discounts", Caminho::Desconto,
         Quem::IdosoEstadual, 0, "08:00", {0, 100, 98.765, 100, 2, 0, 1, 0, 0, "Cheia"}, {98.76, 98.76, 98.76, _, 2, 50}},
        {"youth, discount rules, no progressive fare", Caminho::Desconto, Quem::Jovem, 0, "08:00",
         {0, 77.78, 77.78, 77.78, 0, 0, 0, 0, 0, "Cheia"}, {38.89}},
        {"student, discount rules, progressive fare 60.00", Caminho::Desconto, Quem::Estudante, 0, "08:00",
         {0, 77.78, 77.78, 77.78, 0, 60, 0, 0, 0, "Cheia"}, {30}},
        {"youth, own rule: a net half fare", Caminho::Propria, Quem::Jovem, 0, "08:00",
         {101.25, 100, 100, 100, 3.01, 0, 0.05, 0, 0, "Cheia"}, {50.62, _, _, _, 1.5, _, "Líquida"}},
        {"action: amount with resource discounts, discount rules", Caminho::Desconto, Quem::Acao, 51001, "08:00",
         {0, 100, 97, 100, 3.333, 0, 0, 0, 0, "Cheia"}, {80, 97, 80, 20, 3.33, _, "Líquida"}},
        {"action: 15 % on the own rule's price", Caminho::Propria, Quem::Acao, 51002, "08:00",
         {90, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {76.5, 90, 90, 13.5, 0, 15, "Líquida"}},
        {"action: 15 % of the dynamic price off the leg's own fare, outside", Caminho::VedidIrir, Quem::Acao, 51003,
         "08:00", {90, 90, 110, 100, 4, 0, 0, 0, 0, "Cheia"}, {96.5, 90, 96.5, 13.5, 0, 15, "Líquida"}},
        {"action keeping the age-band discounts, discount rules", Caminho::Desconto, Quem::Acao, 51004, "08:00",
         {0, 100, 97, 95, 0, 0, 0, 85, 15, "Cheia"}, {97, 85, _, _, _, _, "Cheia"}},
        {"an action that is not confirmed changes nothing", Caminho::Propria, Quem::Acao, 51005, "08:00",
         {90.123, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {90.123, 90.123}},
        {"no benefits on the outside path: the dynamic price stays", Caminho::VedidIrir, Quem::SemBeneficios, 0, "08:00",
         {88.888, 88.888, 100, 100, 5, 0, 0, 0, 0, "Cheia"}, {88.888, 88.888, _, _, 0}},
        {"no benefits on the discount rules: the leg's calculated fare", Caminho::Desconto, Quem::SemBeneficios, 0,
         "08:00", {0, 100, 96.5, 95, 0, 0, 0, 0, 0, "Cheia"}, {96.5, 100, _, _, _, _, "Cheia"}},
    };
    for (const Caso& c : casos) {
        auto t = Requisicao(c);
        // The fourth argument is left at its default here; the next test passes true to select the
        // earlier method.
        precificacao::AjustarBeneficios(modulo, *t, c.caminho);
        Conferir(c, *t);
    }
}

// Most rows mirror one in the table above, so the differences can be read side by side. Action
// 51002 on the own rule gives 100 - 13.50 = 86.50 here against 76.50 there, and action 51004
// records 100 instead of the calculated 97.
TEST_F(Beneficio, TheEarlierMethodKeepsItsOwnDifferences)
{
    using O = std::optional<double>;
    const O _;
    const Caso casos[] = {
        {"discount rules, progressive fare: the promotional fare recorded is the leg fare", Caminho::Desconto,
         Quem::Nenhum, 0, "08:00", {0, 100, 100, 100, 0, 85, 0, 85, 15, "Cheia"}, {85, 100, 100}},
        {"discount rules, net fare: the percentage is left alone", Caminho::Desconto, Quem::Nenhum, 0, "08:00",
         {0, 100, 100, 100, 0, 0, 0, 85, 15, "Líquida"}, {85, 100, 85, 15, _, 0, "Líquida"}},
        {"keeping the age bands runs the regular branch", Caminho::Desconto, Quem::Acao, 51004, "08:00",
         {0, 100, 97, 95, 0, 0, 0, 85, 15, "Cheia"}, {100, 100, 85, _, _, _, "Cheia"}},
        {"the action's amount ends on the leg fare", Caminho::Desconto, Quem::Acao, 51001, "08:00",
         {0, 100, 97, 100, 0, 0, 0, 0, 0, "Cheia"}, {80, 100, 80, 20, _, _, "Líquida"}},
        {"the action's percentage on the own rule takes the outside bases", Caminho::Propria, Quem::Acao, 51002,
         "08:00", {90, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {86.5, 100, 86.5, 13.5, 0, 15, "Líquida"}},
    };
    for (const Caso& c : casos) {
        auto t = Requisicao(c);
        // A percentage already on the request shows whether it leaks into the result: the net fare
        // row still expects a calculated percentage of 0.
        t->SetDescontoPercentagem(C(15));
        precificacao::AjustarBeneficios(modulo, *t, c.caminho, true);
        Conferir(c, *t);
        // Action 51001 includes the boarding fee, so its row is the telling one: the fee stays at
        // 5.00 here, while the default method sets it to zero.
        EXPECT_EQ(t->TaxaEmbarque(), C(5)) << c.nome; // no included component is zeroed
        EXPECT_EQ(t->ListaTarifaCategoria(), "") << c.nome;
    }
}

// Rows raise the flags of a single benefit, so the extra flags are set by hand after the request
// is built. The expected order is action, then disabled pass, then the senior and youth or student
// benefits.
TEST_F(Beneficio, TheHighestBranchWinsAndOnlyItApplies)
{
    // An action, a disabled pass and a senior benefit at once: the action alone.
    Caso c{"action first", Caminho::Propria, Quem::Acao, 51002, "08:00", {90, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {76.5}};
    auto t = Requisicao(c);
    t->SetePasseDeficienteParcial(true);
    t->SeteMelhorIdade(true);
    t->SeteJovemParcial(true);
    precificacao::AjustarBeneficios(modulo, *t, c.caminho);
    // 15 % off 90 is 76.50. Stacking another benefit on top, or choosing the 50 % senior sale
    // instead, would give a different fare.
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(76.5));
    EXPECT_EQ(t->TarifaCalculada()->DescontoPercentual(), C(15));

    // A disabled pass before the senior and youth benefits.
    Caso d{"disabled before senior", Caminho::Propria, Quem::Deficiente, 0, "08:00",
           {90, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {45}};
    // Starting from a new request drops the action and the flags raised for the first half.
    t = Requisicao(d);
    t->SeteMelhorIdade(true);
    t->SeteEstudanteParcial(true);
    precificacao::AjustarBeneficios(modulo, *t, d.caminho);
    // Half of 90 is 45 for the disabled pass and for the 50 % senior sale alike, so the fare alone
    // cannot tell which branch ran. The percentage in the next check does.
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(45));
    EXPECT_EQ(t->TarifaCalculada()->DescontoPercentual(), C(0)); // not the senior percentage
}

// The row's fare is 100 - 20 = 80, but the point is the components around it: only the fee that
// the action includes goes to zero, and the total is not recalculated.
TEST_F(Beneficio, AnActionIncludingTheBoardingFeeZeroesItButLeavesTheAmountToPay)
{
    Caso c{"fee included", Caminho::Desconto, Quem::Acao, 51001, "08:00", {0, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {80}};
    auto t = Requisicao(c);
    // A non-zero insurance is needed, since zeroing it by mistake would otherwise go unnoticed.
    t->SetSeguro(C(2));
    precificacao::AjustarBeneficios(modulo, *t, c.caminho);
    EXPECT_EQ(t->TaxaEmbarque(), C(0));
    EXPECT_EQ(t->Seguro(), C(2)); // not included by this action
    EXPECT_EQ(t->TarifaPagar(), C(5)); // as the path left it
    EXPECT_EQ(t->TarifaCalculada()->DescontoMsgPassagem(), "Promoção: R$ 20 de desconto");
    // The request came in with the resource type "Recurso"; the action's net type replaces it in
    // the result.
    EXPECT_EQ(t->TarifaCalculada()->RecursoTipo(), "Líquida");
}

// Entries have the form category=price with a decimal comma, joined by semicolons. The category is
// the "02" that Requisicao sets.
TEST_F(Beneficio, TheDiscountPathWithoutBenefitsListsTheCategory)
{
    Caso c{"list", Caminho::Desconto, Quem::SemBeneficios, 0, "08:00", {0, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {100}};
    auto t = Requisicao(c);
    // An entry of another category is there beforehand to show that the list is extended, not
    // rebuilt.
    t->SetListaTarifaCategoria("01=70,00");
    t->SetTarifaMenorPreco(C(88.5));
    precificacao::AjustarBeneficios(modulo, *t, c.caminho);
    EXPECT_EQ(t->ListaTarifaCategoria(), "01=70,00;02=88,50");
    // The second call runs on the same request on purpose. With an itinerary fare of 95 present,
    // that is listed instead of the lowest price of 88.50, and the existing "02" entry stays
    // beside the new one.
    t->SetTarifaItinerario(C(95));
    precificacao::AjustarBeneficios(modulo, *t, c.caminho);
    EXPECT_EQ(t->ListaTarifaCategoria(), "01=70,00;02=88,50;02=95,00");
}

// The missing setting must surface as an exception from AjustarBeneficios, with its name in the
// message, and not as a discount of zero.
TEST_F(Beneficio, ASeniorPercentageThatIsNotConfiguredReachesTheEngine)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'MelhorIdadeDescontoPercentual'");
    Caso c{"no setting", Caminho::Propria, Quem::MelhorIdade, 0, "08:00", {100, 100, 100, 100, 0, 0, 0, 0, 0, "Cheia"}, {0}};
    auto t = Requisicao(c);
    try {
        precificacao::AjustarBeneficios(modulo, *t, c.caminho);
        // This failure is non-fatal, so the test still goes on to restore the setting when no
        // exception is thrown.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Parametro não configurado: MelhorIdadeDescontoPercentual");
    }
    // The setting is written only once for the suite, so leaving it deleted would break senior
    // sale rows that run later, for instance under a shuffled test order.
    DefinirParametro("MelhorIdadeDescontoPercentual", "50");
}

} // namespace
