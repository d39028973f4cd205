// Authorised discounts of printed forms: the refusals in their order with exact compares, the value
// rounded to cents, a trip-less grant, cancelled and unfound grants, and the bare value.
#include "common/ZuDesconto.h"
#include "common/uTipo/Desconto.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>

using namespace korvane::test;

namespace {

// Renders a value as the case table writes it. %g drops trailing zeros, so 7.50 gives "7.5" and
// zero gives "0"; its six significant digits are enough for the amounts used here.
std::string Texto(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Forms 00001 / MP / A number 1..5. 1: 10.125 for agency 0002 on trip 111 (line 1001, 2027-03-01
// 08:00:00) from 0002 to 0005, boarding 0003, alighting 0042; 2: 7.50 without trip; 3: unconfirmed;
// 4: cancelled and unconfirmed; 5: its boarding stop has no agency row.
const std::string kAutorizados = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM PessoaEmpresa;
DELETE FROM Produto; DELETE FROM ProdutoImpresso; DELETE FROM ModeloImpresso; DELETE FROM SerieImpresso;
DELETE FROM ProdutoIndividual; DELETE FROM DescontoAutorizado;
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Tietê")
      .Agencia(3, "0003", "Campinas")
      .Agencia(5, "0005", "BH")
      .Agencia(42, "0042", "Pouso Alegre")
      .Linha(1, "1001", 1)
      .Horario(1, "08:00:00")
      .Viagem(111, "2027-03-01")
      .Sql() + R"SQL(
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (1, 'PASSAGEM', 'Passagem', 1, 'Impresso');
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (1, 'MP');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (1, 'A');
INSERT INTO ProdutoImpresso (Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES (1, 1, 1);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 4), (5, 1, 5);
INSERT INTO DescontoAutorizado (ProdutoIndividual_Id, Viagem_Id, Seccionamento_Id_Solicitante, Seccionamento_Id_Origem,
  Seccionamento_Id_Destino, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque, ValorDescontoAutorizado, Confirmado,
  DataCancelamento) VALUES
  (1, 111, 2, 2, 5, 3, 42, 10.125, 1, NULL), (2, NULL, 2, 2, 5, 3, 42, 7.50, 1, NULL),
  (3, 111, 2, 2, 5, 3, 42, 5.555, 0, NULL), (4, 111, 2, 2, 5, 3, 42, 9.00, 0, '2027-01-01 10:00:00'),
  (5, NULL, 2, 2, 5, 99, 42, 3.00, 1, NULL);
)SQL";

// Looks up authorised discounts on five prepared forms and compares either the refusal text or the
// amount found. The rows are loaded once, since the tests only query them; each case gets its own
// search object instead. The cases go through two searches that write into that object and one
// call that takes plain arguments and returns the amount. A last test reads the stored value
// without the sale's details.
class DescontoAutorizado : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kAutorizados); }

    // The sale that fits form 1's grant.
    static std::shared_ptr<TDescontoBusca> Busca(std::int32_t numero)
    {
        // The blanks around company, model and series are deliberate: the stored codes have none,
        // so the lookup must ignore them. The agency and line codes set further down get no such
        // leniency, as the cases with "002" and "1001 " show.
        auto d = std::make_shared<TDescontoBusca>();
        d->Bilhete = std::make_shared<TZuDescontoBilhete>();
        d->Bilhete->SetEmpresa(" 00001 ");
        d->Bilhete->SetModelo("MP ");
        d->Bilhete->SetSerie(" A");
        d->Bilhete->SetNumero(numero);
        d->Agencia_Codigo = "0002";
        d->Linha_Codigo = "1001";
        d->DataSaida = rtl::EncodeDate(2027, 3, 1);
        d->HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
        d->Origem_Codigo = "0002";
        d->Destino_Codigo = "0005";
        d->Embarque_Codigo = "0003";
        d->Desembarque_Codigo = "0042";
        // No case expects 99, so a result of "0" proves that the search wrote the zero itself and
        // did not leave the field untouched.
        d->Autorizado = rtl::Currency(99);
        return d;
    }

    // Declared before desconto, so the session exists before the service is constructed and
    // outlives it.
    SessaoDeTeste sessao;
    TSMDesconto desconto;
};

// Each case starts from the sale that fits form 1, picks a form number and changes the fields
// under test. Form 1 holds 10.125, which binary floating point stores exactly, so 10.13 comes from
// the rounding rule and not from a representation error; rounding half to even would give 10.12.
TEST_F(DescontoAutorizado, RecusasEmOrdem)
{
    const struct {
        const char* nome;
        std::int32_t numero;
        // Changes the fitting sale; left empty when the sale is used as it is.
        std::function<void(TDescontoBusca&)> ajuste;
        // Both outcomes share this one text, so a case expecting an amount also fails when a
        // refusal comes, and the other way round.
        const char* esperado; // the refusal, or the value found
    } casos[] = {
        {"the fitting sale: 10.125 rounds half away to 10.13", 1, {}, "10.13"},
        {"unconfirmed comes before any compare", 3, [](TDescontoBusca& d) { d.Agencia_Codigo = "9"; },
         "O desconto autorizado não foi confirmado."},
        {"cancelled, even unconfirmed: nothing, no message", 4, {}, "0"},
        {"a stop without its agency row: not found", 5, {}, "0"},
        {"no grant for the number", 9, {}, "0"},
        {"agency compared as exact text and named as granted", 1, [](TDescontoBusca& d) { d.Agencia_Codigo = "002"; },
         "Passagem com desconto autorizado para a agência 0002."},
        {"agency first of all the compares", 1,
         [](TDescontoBusca& d) {
             // Agency, line and origin are all wrong here, and the message names the agency, so
             // that compare has to come before the other two.
             d.Agencia_Codigo = "0003";
             d.Linha_Codigo = "9";
             d.Origem_Codigo = "9";
         },
         "Passagem com desconto autorizado para a agência 0002."},
        {"line", 1, [](TDescontoBusca& d) { d.Linha_Codigo = "1001 "; }, "Passagem com desconto autorizado para a linha 1001."},
        {"date", 1, [](TDescontoBusca& d) { d.DataSaida = rtl::EncodeDate(2027, 3, 2); },
         "Passagem com desconto autorizado para saída em 01/03/2027."},
        {"departure seconds apart, shown as hh:nn", 1, [](TDescontoBusca& d) { d.HoraSaida = rtl::EncodeTime(8, 0, 30, 0); },
         "Passagem com desconto autorizado para saída às 08:00."},
        {"the date's own time does not count", 1,
         [](TDescontoBusca& d) { d.DataSaida = rtl::EncodeDateTime(2027, 3, 1, 23, 0, 0, 0); }, "10.13"},
        {"origin", 1, [](TDescontoBusca& d) { d.Origem_Codigo = "0003"; }, "Passagem com desconto autorizado para origem em 0002."},
        {"destination", 1, [](TDescontoBusca& d) { d.Destino_Codigo = "0042"; },
         "Passagem com desconto autorizado para destino em 0005."},
        {"boarding", 1, [](TDescontoBusca& d) { d.Embarque_Codigo = "0002"; },
         "Passagem com desconto autorizado para embarque em 0003."},
        {"alighting", 1, [](TDescontoBusca& d) { d.Desembarque_Codigo = "0005"; },
         "Passagem com desconto autorizado para desembarque em 0042."},
        {"no trip: any line, date and time", 2,
         [](TDescontoBusca& d) {
             // Form 2 has a null trip, so there is no line, date or time to compare with, and
             // three values that fit nothing still give 7.50. The next case shows that the stops
             // are stored on the grant itself and are compared all the same.
             d.Linha_Codigo = "X";
             d.DataSaida = rtl::EncodeDate(2030, 1, 1);
             d.HoraSaida = rtl::EncodeTime(23, 59, 0, 0);
         },
         "7.5"},
        {"no trip: the stops still count", 2, [](TDescontoBusca& d) { d.Embarque_Codigo = "0002"; },
         "Passagem com desconto autorizado para embarque em 0003."},
    };
    for (const auto& c : casos) {
        // Both searches must give the same answer for the same sale.
        for (bool tarifa : {false, true}) {
            // Built anew for each pass, because the adjustment and the search both write into it.
            auto d = Busca(c.numero);
            // An empty std::function throws when called, hence the test.
            if (c.ajuste) c.ajuste(*d);
            const std::string erro = ErrorMessage([&] {
                if (tarifa)
                    desconto.BuscarAutorizadoTarifa(d);
                else
                    desconto.BuscarAutorizado(d);
            });
            // ErrorMessage returns "(no error)" when nothing was thrown; only then is the amount
            // read from the object. For a refusal the text itself is the result, and the amount is
            // not looked at.
            const std::string obtido = erro == "(no error)" ? Texto(d->Autorizado.ToDouble()) : erro;
            EXPECT_EQ(obtido, c.esperado) << c.nome << (tarifa ? " (fare search)" : "");

            // This form returns the amount instead of storing it. Throwing the formatted amount
            // sends it out by the same way as a refusal, so one string covers both outcomes.
            const std::string direto = ErrorMessage([&] {
                // Takes its codes, date and time from d, which still carries the case's
                // adjustment, so the same sale is tested. The form number goes in as text here,
                // and the company code keeps a leading blank.
                const double v = desconto.DescontoAutorizado(" 00001", "MP", "A", std::to_string(c.numero), d->Agencia_Codigo,
                                                             d->Linha_Codigo, d->Origem_Codigo, d->Destino_Codigo,
                                                             d->Embarque_Codigo, d->Desembarque_Codigo, d->DataSaida,
                                                             d->HoraSaida);
                throw std::runtime_error(Texto(v));
            });
            EXPECT_EQ(direto, c.esperado) << c.nome << " (explicit arguments)";
        }
    }
}

TEST_F(DescontoAutorizado, ValorSemConferencia)
{
    // The stored amount comes back as it is, where the searches above round the same grant to
    // 10.13.
    EXPECT_DOUBLE_EQ(desconto.CarregarDescontoAutorizado("00001", "MP", "A", 1), 10.125);
    EXPECT_DOUBLE_EQ(desconto.CarregarDescontoAutorizado("00001", "MP", "A", 3), 5.555) << "unconfirmed, unrounded";
    // The searches find nothing for this form, as its boarding stop 99 has no agency row; the bare
    // value does not depend on that row.
    EXPECT_DOUBLE_EQ(desconto.CarregarDescontoAutorizado("00001", "MP", "A", 5), 3.0) << "no stop join";
    // Cancellation is the one state among these forms that still suppresses the bare value: 9.00
    // is stored, yet 0 comes back.
    EXPECT_DOUBLE_EQ(desconto.CarregarDescontoAutorizado("00001", "MP", "A", 4), 0.0) << "cancelled";
}

} // namespace
