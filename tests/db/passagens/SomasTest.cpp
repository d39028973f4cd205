// Sums over a small generated day: the payment-form shares of every sale's tickets add up to what the
// sale took in each form, within half a cent per ticket.
#include "bench/GeradorCaixa.h"
#include "tests/db/passagens/PassagensFixture.h"

#include <cstdlib>
#include <map>

using namespace passagenstest;

namespace {

// Adds up, in whole cents, the payment-form shares of the tickets listed for a generated day and
// compares them with what the generator recorded for each sale. The day is created once before the
// first test and removed after the last, and both tests reach it through the static `dia`. The
// first test lists the tickets agent by agent and groups them by sale number; the second asks the
// remaining lists for the same day and wants rows from each, plus an exact total of the money
// refunded. Amounts arrive as text and pass through Centavos, so the sums compare integers.
std::int64_t Centavos(const std::string& texto)
{
    const double v = std::strtod(movimentotest::NumeroSimples(texto).c_str(), nullptr);
    // The cast truncates, so half a cent is added away from zero first: a product of 1011.9999
    // becomes 1012, and -1011.9999 becomes -1012.
    return static_cast<std::int64_t>(v * 100 + (v < 0 ? -0.5 : 0.5));
}

class SomasDoDia : public ::testing::Test {
protected:
    // The date has to stay the same as kGerado, or the lists would be asked about a day without
    // the generated sales.
    static void SetUpTestSuite() { dia = new bench::DiaDeCaixa(bench::GerarDiaDeCaixa(120, 7, "2031-06-16")); }
    static void TearDownTestSuite()
    {
        bench::LimparDiaDeCaixa();
        delete dia;
    }
    static bench::DiaDeCaixa* dia;
    // Declared before `agencia`, so the session exists when the module is built and outlives it.
    korvane::test::SessaoDeTeste sessao;
    TSMAgencia agencia;
};
bench::DiaDeCaixa* SomasDoDia::dia = nullptr;

const rtl::TDateTime kGerado = rtl::EncodeDate(2031, 6, 16);

} // namespace

TEST_F(SomasDoDia, SharesOfEverySaleAddUpToItsFormAmounts)
{
    static const V kFormas = {"Dinheiro", "PIX", "CartaoCredito", "CartaoDebito", "CarteiraDigital", "PagamentoPorLink"};
    V campos = {"Numero_Venda", "ValorPassagem"};
    campos.insert(campos.end(), kFormas.begin(), kFormas.end());
    // Sale number, then form, to cents. A missing key starts at zero, so the first ticket of a
    // sale needs no preparation.
    std::map<int, std::map<std::string, std::int64_t>> somas;
    std::map<int, int> bilhetes;
    std::size_t linhas = 0;
    // The agents asked for are G1 to G5; a ticket sold by anyone else would leave the row count
    // below short of `dia->passagens`.
    for (int agente = 1; agente <= 5; ++agente) {
        const rtl::Variant lista =
            agencia.ListarPassagemAgente("G910", "G" + std::to_string(agente), "", kGerado, kGerado, false, false);
        data::TClientDataSet cds;
        cds.SetData(lista.AsBytes());
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int venda = cds.FieldByName("Numero_Venda").AsInteger();
            ++bilhetes[venda];
            for (const std::string& f : kFormas) somas[venda][f] += Centavos(cds.FieldByName(f).AsString());
            ++linhas;
        }
    }
    EXPECT_EQ(linhas, static_cast<std::size_t>(dia->passagens));
    for (const bench::VendaGerada& v : dia->vendas) {
        // The count per sale also catches a ticket listed twice while another is missing, which
        // the overall total would let through.
        EXPECT_EQ(bilhetes[v.id], static_cast<int>(v.passagens.size())) << "sale " << v.id;
        // The difference is doubled to keep the half-cent limit in integers. With 10.00 over three
        // tickets of 3.33 the sum is 999 against 1000, and 2 <= 3 passes; two cents off gives 4
        // and fails. A sale of one ticket must match exactly.
        for (const std::string& f : kFormas) {
            const auto it = v.formas.find(f);
            // A form the sale did not use is expected at zero, so a share booked under the wrong
            // form shows up too.
            const std::int64_t esperado = it == v.formas.end() ? 0 : it->second;
            // Each ticket's share is rounded to the cent: at most half a cent off per ticket.
            EXPECT_LE(std::llabs(somas[v.id][f] - esperado) * 2, static_cast<long long>(v.passagens.size()))
                << "sale " << v.id << " " << f << ": " << somas[v.id][f] << " for " << esperado;
        }
    }
}

TEST_F(SomasDoDia, EveryListOfTheCashUpAnswersOnTheGeneratedDay)
{
    // The collector sales, refunds, re-markings and substitutions the generator spreads over the day.
    EXPECT_FALSE(Campos(agencia.ListarPassagemAgente("G910", "", "", kGerado, kGerado, true, false), {"Id"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemCobrador("G910", "", kGerado, kGerado, false, 0), {"Venda_Id"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemDevolucao("G910", "", "", kGerado, kGerado), {"Total"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemDevolucaoSCDEmitido("G910", "", "", kGerado, kGerado), {"Total"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemDevolucaoSolicitacao("G910", "", "", kGerado, kGerado, true), {"Total"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemDevolucaoSCDBaixado("G910", "", "", kGerado, kGerado), {"Total"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemDevolucaoCredito("G910", "", "", kGerado, kGerado), {"Total"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarPassagemDevolucaoDinheiro("G910", "", "", kGerado, kGerado), {"Total"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarVendaSubstituicaoIsenta("G910", "", "", kGerado, kGerado), {"Diferenca"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarVendaSubstituicaoRequisitada("G910", "", "", kGerado, kGerado), {"Valor"}).empty());
    EXPECT_FALSE(Campos(agencia.ListarRemarcacaoAgente("G910", "", "", kGerado, kGerado), {"Valor"}).empty());
    // Unlike the shares, the refunds are compared without tolerance: the cents of all listed rows
    // must equal the generator's total.
    std::int64_t devolvido = 0;
    for (const std::string& v : Campos(agencia.ListarVendaSubstituicao("G910", "", "", kGerado, kGerado), {"ValorRestituirViaAgencia"}))
        devolvido += Centavos(v);
    EXPECT_EQ(devolvido, dia->devolvidoEmDinheiro);
    EXPECT_FALSE(Campos(agencia.ListarPassagemVinculoAgente("G910", "", "", kGerado, kGerado), {"Id"}).empty());
}
