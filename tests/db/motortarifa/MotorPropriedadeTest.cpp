// Properties of the fare engine over generated requests: fares and components with four decimals,
// percentages negative and fractional, each of the three paths and the benefit branches (promotional
// actions aside). For every request: the amounts rounded to cents are whole cents, the sums the engine
// defines hold to the ten-thousandth, and the same request priced twice gives the same answer.
#include "tests/db/motortarifa/MotorTarifaTeste.h"

#include "common/ZuTarifa.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/fakes/FakePrecificacao.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace motortest;
using korvane::test::ExecRaw;
using rtl::Currency;

namespace {

// An amount as decimal text with a point and four places (-12.3400).
std::string Texto(rtl::Currency v)
{
    const std::int64_t r = v.Raw();
    // The sign is removed in unsigned arithmetic because negating the smallest 64-bit value as a
    // signed number would overflow. For -12.3400 the raw value is -123400 and a becomes 123400.
    const std::uint64_t a = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
    std::string frac = std::to_string(a % 10000);
    // The sign comes from r and not from the whole part, so -0.5 keeps its minus although the
    // whole part is 0. The fraction is padded on the left: raw 120005 splits into 12 and 5 and
    // gives "12.0005", where a plain join would give "12.5".
    return (r < 0 ? "-" : "") + std::to_string(a / 10000) + "." + std::string(4 - frac.size(), '0') + frac;
}

// Raw counts ten-thousandths, so one cent is 100. 12.3400 (123400) passes and 12.3450 (123450,
// remainder 50) does not. Comparing with 0 also serves negative amounts, whose remainder is zero
// or negative.
bool Centavo(Currency v) { return v.Raw() % 100 == 0; }

std::string Sql(Currency v) { return Texto(v); }

// A fixed seed: a failure names its case and reproduces.
class Gerador {
public:
    explicit Gerador(unsigned semente) : g_(semente) {}
    // Both ends are included, so Entre(0, 6) can reach the last Beneficio and Entre(0, 1) is an
    // even choice.
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }
    // An amount of a..b units with four decimals.
    Currency Valor(int a, int b) { return Currency::FromRaw(std::uniform_int_distribution<std::int64_t>(a * 10000LL, b * 10000LL)(g_)); }
    // A percentage between -max and max with up to four decimals.
    Currency Percentual(int max) { return Valor(-max, max); }

private:
    // Each draw moves this state on, so a case depends on the draws before it. Adding, removing or
    // reordering a draw in Preparar changes the later cases even with the same seed.
    std::mt19937 g_;
};

// The values are drawn by number in Preparar and index porCaminho in the test. A new path or
// benefit needs the ranges there, and the counter array, widened with it.
enum Caminho { kDesconto, kPropria, kVedidIrir };
enum Beneficio { kNenhum, kRegular, kDeficiente, kIdoso, kMelhorIdade, kJovem, kEstudante };

// What the test needs to know about a case after it was written to the database. A poltrona of 0
// asks for the whole trip, 1 to 6 for one seat of the map.
struct Caso {
    Caminho caminho;
    Beneficio beneficio;
    int poltrona;
    Currency tarifa, taxa, seguro, pedagio;
};

class MotorPropriedade : public MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        // This setting belongs to the class and not to an object, so it outlives the suite;
        // TearDownTestSuite has to set it again for whatever runs later in the same process.
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 1000);
    }
    static void TearDownTestSuite()
    {
        TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000);
        // The generated cases overwrite the fare and the boarding fee of the shared network. They
        // go back to 100 and 5, the values kRedeMotor inserts, and the rows the generator added
        // are removed.
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;"
                " DELETE FROM Precificacao.PrecificacaoPoltrona; DELETE FROM TarifaSeguro; DELETE FROM Pedagio;"
                " UPDATE Tarifa SET Valor = 100 WHERE Seccionamento_Id_Origem = 2;"
                " UPDATE TaxaEmbarque SET Valor = 5 WHERE Seccionamento_id = 2");
        MotorTeste::TearDownTestSuite();
    }

    // Writes the generated leg, rules and service answer into the database and the fake.
    Caso Preparar(Gerador& g)
    {
        // The braces matter: their initializers are evaluated from left to right, so the draws
        // happen in a fixed order. Ordinary function arguments have no such guarantee, and the
        // same seed could then give different cases under different compilers.
        Caso c{static_cast<Caminho>(g.Entre(0, 2)), static_cast<Beneficio>(g.Entre(0, 6)),
               g.Entre(0, 1) ? g.Entre(1, 6) : 0, g.Valor(20, 400), g.Valor(0, 9), g.Valor(0, 5), g.Valor(0, 8)};
        std::ostringstream sql;
        // SetUp runs once for the whole loop of cases, so each case first clears what the one
        // before it left. Without these deletes a rule or a seat discount of case 5 would still be
        // priced in case 6.
        sql << "UPDATE Tarifa SET Valor = " << Sql(c.tarifa) << " WHERE Seccionamento_Id_Origem = 2;"
            << "UPDATE TaxaEmbarque SET Valor = " << Sql(c.taxa) << " WHERE Seccionamento_id = 2;"
            << "DELETE FROM TarifaSeguro; DELETE FROM Pedagio; DELETE FROM MotorEco.Resposta;"
            << "DELETE FROM ViagemDescontoPoltrona; DELETE FROM Precificacao.Precificacao;"
            << "DELETE FROM Precificacao.PrecificacaoAproveitamento; DELETE FROM Precificacao.PrecificacaoPoltrona;"
            << "INSERT INTO TarifaSeguro (Linha_Id, KmInicial, KmFinal, Valor) VALUES (NULL, 0, 99999, " << Sql(c.seguro) << ");"
            << "INSERT INTO Pedagio (Linha_Id, KmPercurso, Sentido, Vigencia_Id, Valor) VALUES (1, 200, NULL, 1, "
            << Sql(c.pedagio) << ");";
        // Two of the three outcomes are non-zero, so about a third of the cases have no effective
        // rule and the search answers no row.
        if (g.Entre(0, 2)) {
            const char* tipos[] = {"Líquida", "Cheia"};
            sql << "INSERT INTO MotorEco.Resposta VALUES (0, 5, 'Gerada', " << Sql(g.Percentual(40)) << ", '"
                << tipos[g.Entre(0, 1)] << "', 'msg', 'vig', 0, 0, 0, " << g.Entre(0, 1) << ");";
        }
        // Each seat gets a row about half the time, so seats with and without a discount mix in
        // one trip. A negative percentage is drawn as often as a positive one.
        for (int p = 1; p <= 6; ++p)
            if (g.Entre(0, 1))
                sql << "INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES (100, " << p << ", "
                    << Sql(g.Percentual(30)) << ");";
        if (c.caminho == kPropria) {
            sql << "INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id, Preco, PrecoApNenhum,"
                << " PrecoEspacoNenhum) VALUES (70, 'Gerada', 'Própria', 'Acréscimo', 10, " << Sql(g.Valor(30, 300)) << ", "
                << Sql(g.Percentual(20)) << ", " << Sql(g.Percentual(20)) << ");"
                << "INSERT INTO Precificacao.PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES (70, 'Bom', "
                << Sql(g.Percentual(25)) << ");";
            // These seats are drawn apart from those of ViagemDescontoPoltrona above, so a seat
            // can have a percentage in both tables, in one or in neither.
            for (int p = 1; p <= 6; ++p)
                if (g.Entre(0, 1))
                    sql << "INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo)"
                        << " VALUES (70, " << p << ", " << Sql(g.Percentual(30)) << ", 1);";
        } else if (c.caminho == kVedidIrir) {
            // This rule is written without a price: the price of this path comes from the fake
            // service prepared below.
            sql << "INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id) VALUES"
                << " (71, 'Fora', 'VedidIrir', 'Acréscimo', 10);";
            const Currency preco = g.Valor(40, 250);
            // The service answer carries the price with a decimal comma, so 123.4500 is handed
            // over as "123,4500".
            std::string texto = Texto(preco);
            for (char& ch : texto)
                if (ch == '.') ch = ',';
            // The price is given under the description of vehicle type 1, the one with category 01
            // that Trecho asks for.
            fake.ResponderPrecos({{"Convencional", texto}});
        }
        ExecRaw(sql.str());
        return c;
    }

    // Builds a new request on each call, so the second pricing of a case cannot start from results
    // the first one left in the object.
    static std::shared_ptr<TTarifaV1> Pedido(const Caso& c)
    {
        auto t = Trecho();
        t->SetPoltrona(c.poltrona);
        t->SetTipoAproveitamento("mlAprovBom");
        t->SetListaPoltronasAndar1("01\n02\n03\n04\n05\n06");
        // Trecho turns this on, so kNenhum has to turn it off here. kRegular leaves it on with
        // none of the five switches below set, which is how the two cases differ.
        t->SeteCalcularBeneficios(c.beneficio != kNenhum);
        t->SetePasseDeficienteParcial(c.beneficio == kDeficiente);
        t->SeteIdosoParcial(c.beneficio == kIdoso);
        t->SeteMelhorIdade(c.beneficio == kMelhorIdade);
        t->SeteJovemParcial(c.beneficio == kJovem);
        t->SeteEstudanteParcial(c.beneficio == kEstudante);
        return t;
    }

    // Joins the results into one text so that two pricings compare in a single check. The bars
    // keep neighbouring values apart: "1" and "23" cannot pass for "12" and "3". A result that is
    // not listed here is not covered by the repeatability check.
    static std::string Resposta(const TTarifaV1& t)
    {
        const TTarifaCalculadaV1& c = *t.TarifaCalculada();
        std::ostringstream o;
        for (Currency v : {t.Tarifa(), t.TarifaPagar(), t.TarifaPromocional(), t.DescontoValor(), t.TarifaMenorPreco(),
                           t.PoltronaPercentagem(), t.TarifaPrecificada(), c.TarifaGravar(), c.TarifaReal(),
                           c.TarifaPromocional(), c.DescontoValor(), c.DescontoRecurso(), c.DescontoEfetivo(),
                           c.DescontoBeneficio(), c.DescontoPercentual()})
            o << Texto(v) << '|';
        o << t.MenorPoltrona() << '|' << t.ListaTarifaPoltrona() << '|' << t.DescontoPoltrona() << '|'
          << t.ListaAcrescimoDescontoPoltronaPrecificacao() << '|' << t.ListaPoltrona() << '|' << t.ListaTarifaCategoria()
          << '|' << t.ListaTarifaPrecificada() << '|' << t.ListaPrecoApBom() << '|' << c.TarifaTipo();
        return o.str();
    }

    void SetUp() override
    {
        MotorTeste::SetUp();
        // The address belongs to the fake of this test object, so the parameter is replaced in
        // SetUp and not once for the suite. Deleting first leaves a single row with that name.
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL'; INSERT INTO Parametro (Nome, Valor)"
                " VALUES ('PrecificacaoVedidIrirURL', " + korvane::test::QuotedRaw(fake.UrlBase()) + ")");
    }

    fakes::FakePrecificacao fake;
};

TEST_F(MotorPropriedade, RoundedAmountsSumsAndRepeatability)
{
    Gerador g(20271);
    // Counted by the path the priced request reports, not by the one drawn, so the checks at the
    // end show that the engine really took it.
    int porCaminho[3] = {};
    int semPreco = 0;
    for (int i = 0; i < 90; ++i) {
        const Caso c = Preparar(g);
        SCOPED_TRACE("case " + std::to_string(i) + ": path " + std::to_string(c.caminho) + ", benefit " +
                     std::to_string(c.beneficio) + ", seat " + std::to_string(c.poltrona) + ", fare " + Texto(c.tarifa));
        auto t = Pedido(c);
        // An ASSERT and not an EXPECT: the code below dereferences the calculated fare, which
        // makes sense only after a successful pricing.
        ASSERT_TRUE(Precificar(t));
        auto outra = Pedido(c);
        ASSERT_TRUE(Precificar(outra));
        EXPECT_EQ(Resposta(*t), Resposta(*outra)); // the same request priced twice

        const TTarifaCalculadaV1& calc = *t->TarifaCalculada();
        // The four components added on top of a fare. The network has no ferry rows, but Balsa
        // stays in so that the sum has the same terms as the engine's.
        const Currency acrescimos = t->Seguro() + t->Pedagio() + t->Balsa() + t->TaxaEmbarque();
        EXPECT_EQ(t->Seguro(), c.seguro);
        EXPECT_EQ(t->Pedagio(), c.pedagio);
        EXPECT_EQ(t->TaxaEmbarque(), c.taxa);
        // What the benefit adjustments round, whatever the branch.
        EXPECT_TRUE(Centavo(calc.DescontoRecurso())) << Texto(calc.DescontoRecurso());
        EXPECT_TRUE(Centavo(calc.DescontoEfetivo())) << Texto(calc.DescontoEfetivo());
        // The generated fares have four decimals. With kNenhum the benefit adjustments are not
        // asked for, so no whole-cent claim is made for this amount.
        if (c.beneficio != kNenhum) EXPECT_TRUE(Centavo(calc.TarifaGravar())) << Texto(calc.TarifaGravar());

        // A zero fare is sorted out first because the sums checked in the branches below
        // presuppose a price. The outside path is then tested before ePrecificacao, so that it is
        // not counted as the own path.
        if (t->Tarifa() == Currency()) {
            ++semPreco; // the outside service priced no seat: nothing to record, the callers price again
            EXPECT_TRUE(t->ePrecificacao());
        } else if (t->ePrecificacaoVedidIrir()) {
            ++porCaminho[kVedidIrir];
            // The outside price goes to Tarifa; the amount to pay adds the components.
            EXPECT_EQ(t->TarifaPagar(), t->Tarifa() + acrescimos);
        } else if (t->ePrecificacao()) {
            ++porCaminho[kPropria];
            // Without per-seat rows the amount to pay is the dynamic price plus the components.
            if (t->ListaTarifaPoltrona().empty() && c.beneficio == kRegular)
                EXPECT_EQ(calc.TarifaReal(), ArredondarCentavosMetadePar(t->TarifaPagar() - acrescimos));
            // With a fare of 100.00 and a promotional price of 90.00 the discount is 10.00; a
            // surcharge to 105.00 gives -5.00, so the equality holds for both signs.
            if (c.poltrona != 0 && !t->ListaAcrescimoDescontoPoltronaPrecificacao().empty() &&
                t->TarifaPromocional() != Currency())
                EXPECT_EQ(t->DescontoValor(), t->Tarifa() - t->TarifaPromocional());
        } else {
            ++porCaminho[kDesconto];
            // A zero promotional price means there is none, and the plain fare is the base. With
            // base 90.00, components of 12.00 and a progressive discount of 2.00, the amount to
            // pay is 100.00.
            const Currency base = t->TarifaPromocional() != Currency() ? t->TarifaPromocional() : t->Tarifa();
            if (c.poltrona == 0) {
                EXPECT_EQ(t->TarifaPagar(), base + acrescimos - t->DescontoProgressivo()->DescEfetivo);
                // Each seat total is the fare less a whole-cent discount, plus the components.
                if (t->TarifaMenorPreco() != Currency() && t->MenorPoltrona() != 0 &&
                    t->TarifaMenorPreco() != t->TarifaPromocional() + acrescimos)
                    EXPECT_TRUE(Centavo(t->TarifaMenorPreco() - (t->Tarifa() - t->DescontoRecurso() + acrescimos)));
            }
            if (t->eTarifaPromocional() && t->TarifaPromocional() != Currency())
                EXPECT_EQ(t->DescontoValor(), t->Tarifa() - t->TarifaPromocional());
            EXPECT_EQ(t->TarifaItinerario(), t->TarifaPagar());
        }
    }
    // Every path was generated and taken.
    EXPECT_GT(porCaminho[kDesconto], 0);
    EXPECT_GT(porCaminho[kPropria], 0);
    EXPECT_GT(porCaminho[kVedidIrir], 0);
    // The fake is given a price for each case on the outside path, so a case that ends without one
    // is a failure here.
    EXPECT_EQ(semPreco, 0);
}

} // namespace
