// The amounts the writers compute, to the cent: the benefit rules and the taxes of the complement,
// the integrated toll, the intermediation share by scope and the net discount.
#include "tests/db/gravacaofast/GravacaoFastFixture.h"

#include "platform/rtl/FormatSettings.h"

#include <fstream>
#include <sstream>

using namespace gravacaofast;

namespace {

// The order is that of the fields in the expected strings below. The two texts can be NULL, and
// without IFNULL the fields after them would move one place left.
const char* const kColunasBeneficio =
    "TarifaReal, TarifaPromocional, DescontoValor, DescontoBeneficio, IFNULL(TarifaTipo, '-'),"
    " IFNULL(DescontoMsgPassagem, '-'), DescontoPercentagem, ValorTotalPago";

std::string Complemento(const char* colunas, int id)
{
    return Linha(colunas, "MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(id));
}

} // namespace

// Ticket type and fare together pick the rule. Types 10 and 11 with a fare are partial, type 16 at
// fare 0 is free, and type 40 goes either way by its BPe discount type: partial at 45, free at 0.
// Type 18 at fare 0 and type 16 with a fare fall to the last rule, which keeps the packet's own
// discount fields.
TEST_F(GravacaoFast, ExactlyOneBenefitRuleShapesTheComplement)
{
    using C = rtl::Currency;
    struct Caso {
        const char* nome;
        Valores valores;
        std::string complemento; // kColunasBeneficio
    };
    // First case: 30,125 doubled is 60,25, while 30,125 itself lies on a tie and goes to 30,12, as
    // 2 is even. The senior case has the same halves but 40 as its percentage, and keeps the
    // packet's TarifaTipo. Free tickets take TarifaReal for the fare and the whole discount. Under
    // the last rule a real fare of 0 becomes 90 + 10 = 100, and a promotional fare equal to the
    // real one clears the discount of 5, its percentage and its text.
    const Caso casos[] = {
        {"partial: twice the fare, ties to even", {{"TipoBilhete", "11"}, {"TarifaGravar", C(30.125)}, {"Total", C(35.13)}},
         "60.2500|30.1200|30.1200|30.1200|Líquida|Parcial|50.0000|35.1300"},
        {"partial senior", {{"TipoBilhete", "10"}, {"MelhorIdade", true}, {"TarifaGravar", C(30)}, {"TarifaTipo", "Cheia"}},
         "60.0000|30.0000|30.0000|30.0000|Cheia|Melhor idade|40.0000|105.0000"},
        {"partial by the BPe discount type", {{"TipoBilhete", "40"}, {"TarifaGravar", C(45)}},
         "90.0000|45.0000|45.0000|45.0000|Líquida|Parcial|50.0000|105.0000"},
        {"free: the packet's real fare", {{"TipoBilhete", "16"}, {"TarifaGravar", C(0)}, {"TarifaReal", C(80)}},
         "80.0000|80.0000|80.0000|80.0000|Líquida|Gratuidade|100.0000|105.0000"},
        {"free by the BPe discount type", {{"TipoBilhete", "40"}, {"TarifaGravar", C(0)}, {"TarifaReal", C(70)}},
         "70.0000|70.0000|70.0000|70.0000|Líquida|Gratuidade|100.0000|105.0000"},
        {"type 18 at fare 0 is no gratuity",
         {{"TipoBilhete", "18"}, {"TarifaGravar", C(0)}, {"TarifaReal", C(80)}, {"TarifaPromocional", C(0)},
          {"DescontoValor", C(80)}, {"DescontoPercentagem", 100.0}, {"DescontoMsgPassagem", "Estudante"},
          {"DescontoBeneficio", C(80)}, {"TarifaTipo", "Cheia"}},
         "80.0000|0.0000|80.0000|80.0000|Cheia|Estudante|100.0000|105.0000"},
        {"type 16 with a fare is no partial benefit",
         {{"TipoBilhete", "16"}, {"TarifaGravar", C(50)}, {"TarifaReal", C(100)}, {"TarifaPromocional", C(50)},
          {"DescontoValor", C(50)}, {"DescontoPercentagem", 50.0}, {"DescontoMsgPassagem", "Meia"},
          {"TarifaTipo", "Cheia"}},
         "100.0000|50.0000|50.0000|0.0000|Cheia|Meia|50.0000|105.0000"},
        {"other: no real fare gives promotional plus discount",
         {{"TarifaReal", C(0)}, {"TarifaPromocional", C(90)}, {"DescontoValor", C(10)}, {"DescontoPercentagem", 10.0},
          {"DescontoMsgPassagem", "Promoção"}, {"TarifaTipo", "Cheia"}},
         "100.0000|90.0000|10.0000|0.0000|Cheia|Promoção|10.0000|105.0000"},
        {"other: no discount when promotional equals real",
         {{"DescontoValor", C(5)}, {"DescontoPercentagem", 5.0}, {"DescontoMsgPassagem", "velha"}, {"TarifaTipo", "Cheia"}},
         "100.0000|100.0000|0.0000|0.0000|Líquida|-|0.0000|105.0000"},
    };
    Pacote pacote;
    std::vector<int> ids;
    for (const Caso& c : casos) {
        auto e = Estado();
        // Writes at once, because the next call of Linha moves the shared data set to another row.
        ids.push_back(Gravar(*e, pacote.Linha(c.valores)));
    }
    Confirmar();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(Complemento(kColunasBeneficio, ids[i]), casos[i].complemento) << casos[i].nome;
}

TEST_F(GravacaoFast, ICMSByTheRondoniaRuleElseByTheGeneralRule)
{
    using C = rtl::Currency;
    struct Caso {
        const char* nome;
        Valores valores;
        const char* reducaoRO; // the RO base-reduction rate for the case
        std::string impostos;  // ICMSValor|OutrosTributosValor
    };
    // The second amount does not depend on the ICMS rule: OutrosTributos is 3,65 in kMundo, and
    // 3,65 % of 33,33 is 1,216545, so 1,22 in each Rondônia case.
    const Valores rondonia = {{"Linha_Codigo", "5102"}, {"Origem_Codigo", "5103"}, {"Destino_Codigo", "5104"},
                              {"Embarque_Codigo", "5103"}, {"Desembarque_Codigo", "5104"}, {"TarifaGravar", C(33.33)}};
    // Takes `v` by value, so `rondonia` stays as it is for the other cases. The added
    // Desembarque_Codigo comes after the one already in the list and wins, since Pacote::Linha
    // sets the values in order.
    auto com = [](Valores v, Valores mais) {
        v.insert(v.end(), mais.begin(), mais.end());
        return v;
    };
    const Caso casos[] = {
        // 17,5 × 33,33 × 60 / 10000 = 3,49965: four decimals, the tie to the even digit.
        {"Rondônia, rate > 0", rondonia, "60", "3.4996|1.2200"},
        {"Rondônia, rate 0", rondonia, "0", "0.0000|1.2200"},
        {"Rondônia, rate below 0", rondonia, "-5", "0.0000|1.2200"},
        // Alighting in another state: the general rule, here on the RO base reduced to 60 %: 17,5 % of 19,998.
        {"Rondônia line, alighting elsewhere", com(rondonia, {{"Desembarque_Codigo", "5102"}}), "60", "3.5000|1.2200"},
        // 12 % of 10,375 = 1,245: to the cent half away from zero.
        {"general, two states", {{"TarifaGravar", C(10.375)}}, "60", "1.2500|0.3800"},
        // One state: 10 % of the fare reduced to 80 % (8,30).
        {"general, one state", {{"TarifaGravar", C(10.375)}, {"Destino_Codigo", "5105"}, {"Desembarque_Codigo", "5105"}},
         "60", "0.8300|0.3800"},
    };
    Pacote pacote;
    for (const Caso& c : casos) {
        ExecRaw(std::string("UPDATE UF SET AliquotaReducaoBaseCalculo = ") + c.reducaoRO + " WHERE Sigla = 'RO'");
        auto e = Estado();
        const int id = Gravar(*e, pacote.Linha(c.valores));
        conexao->Commit();
        EXPECT_EQ(Complemento("ICMSValor, OutrosTributosValor", id), c.impostos) << c.nome;
        // Opened for the next case, whose UPDATE of the rate follows. Under InnoDB's default
        // isolation the snapshot is taken at the first read, not here, so the writer still sees
        // the new rate. After the last case TearDown rolls it back.
        conexao->StartTransaction();
    }
}

TEST_F(GravacaoFast, IntegratedTollOnInterstateLegsOnly)
{
    using C = rtl::Currency;
    // The fares module's toll of a leg, whatever the leg: 6,20.
    ExecRaw("DROP FUNCTION Func_ConsPedagio; CREATE FUNCTION Func_ConsPedagio(pLinha_Id INT, pTipoVeiculo_Id INT,"
            " pEmbarque_Codigo VARCHAR(10), pDesembarque_Codigo VARCHAR(10), pSentido VARCHAR(5), pDataOperacao DATE)"
            " RETURNS DECIMAL(18,4) DETERMINISTIC RETURN 6.2");
    struct Caso {
        const char* nome;
        const char* integrado;
        Valores valores;
        std::string resultado; // Tarifa|Pedagio|integrated toll ("-": none)
    };
    // With a toll of 4,50 in the packet the fare becomes 100 + 4,50 and Pedagio 0, and the toll
    // gets its own row. With none, the 6,20 of the function goes to that row alone and the fare
    // stays 100. The third case moves only the destination to 5105 and leaves the alighting at
    // 5102, so the destination decides whether the leg is interstate; the packet's toll then stays
    // in Pedagio.
    const Caso casos[] = {
        {"interstate with the packet's toll: into the fare", "S", {{"Pedagio", C(4.5)}}, "104.5000|0.0000|4.5000"},
        {"interstate without one: the fares module's, fare unchanged", "S", {}, "100.0000|0.0000|6.2000"},
        {"one state: none", "S", {{"Pedagio", C(4.5)}, {"Destino_Codigo", "5105"}}, "100.0000|4.5000|-"},
        {"setting off: none", "N", {{"Pedagio", C(4.5)}}, "100.0000|4.5000|-"},
    };
    Pacote pacote;
    std::vector<int> ids;
    for (const Caso& c : casos) {
        // Ends the transaction before the parameter changes; one that had already read could go on
        // seeing the old value.
        conexao->Commit();
        DefinirParametro("PedagioAdicionalIntegrado", c.integrado);
        conexao->StartTransaction();
        auto e = Estado();
        ids.push_back(Gravar(*e, pacote.Linha(c.valores)));
    }
    Confirmar();
    // Puts the real routine back. The stub lives in the database, not in the transaction, and
    // would answer 6,20 to later tests.
    korvane::test::RecarregarRotina("Func_ConsPedagio");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string id = std::to_string(ids[i]);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tarifa, Pedagio, IFNULL((SELECT Valor FROM MyOrb.MSGPA50PedagioIntegrado"
                            " WHERE MSGPA50_Id = P.Id), '-')) FROM MyOrb.MSGPA50 P WHERE Id = " + id),
                  casos[i].resultado)
            << casos[i].nome;
    }
}

TEST_F(GravacaoFast, IntermediationByScopeAndLegWithBothRoundings)
{
    using C = rtl::Currency;
    struct Caso {
        const char* escopo;
        const char* destino; // 5102 another state, 5105 the same
        bool arredondarTela;
        std::string resultado; // Tarifa|TarifaReal|IntermediacaoValor|IntermediacaoPercentagem
    };
    // Outside the scope the ticket stays as Gravar wrote it, with the fare 100 of TarifaGravar and
    // not the screen fare 100,255.
    const std::string sem = "100.0000|100.0000|0.0000|0.0000";
    // Rounded screen fare 100,26: 10 % is 10,026 -> 10,03, fare 90,23. Unrounded 100,255: 10,0255 ->
    // 10,03 and 90,225 -> 90,22 (ties to even).
    const std::string com = "90.2300|90.2300|10.0300|10.0000";
    // FEDERAL pays on the leg to another state, ESTADUAL on the leg within one, AMBOS on both.
    // OUTRO, a scope with none of these names, still pays on the one-state leg.
    const Caso casos[] = {
        {"FEDERAL", "5102", true, com},  {"FEDERAL", "5105", true, sem}, {"estadual", "5102", true, sem},
        {"ESTADUAL", "5105", true, com}, {"AMBOS", "5102", true, com},    {"AMBOS", "5105", true, com},
        {"OUTRO", "5105", true, com},    {"FEDERAL", "5102", false, "90.2200|90.2200|10.0300|10.0000"},
    };
    Pacote pacote;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.escopo) + " " + c.destino + (c.arredondarTela ? " rounded" : " unrounded"));
        // The share has run since 2020 and has no end date, so it is in force at the state's time
        // in 2027.
        ExecRaw(std::string("UPDATE Seccionamento SET IntermediacaoAtiva = 1, IntermediacaoTipoTrecho = '") + c.escopo +
                "', IntermediacaoPercentagem = 10, IntermediacaoVigenciaDataInicial = '2020-01-01',"
                " IntermediacaoVigenciaDataFinal = NULL WHERE Codigo = '5101'");
        auto e = Estado();
        const data::TDataSet& linha = pacote.Linha({{"Destino_Codigo", c.destino}, {"TarifaTela", C(100.255)}});
        const int id = Gravar(*e, linha);
        // Needs the id from Gravar, for it lowers the fare in both rows already written: Tarifa in
        // the ticket and TarifaReal in the complement.
        vendas::fast::GravarIntermediacao(*e, linha, id, c.arredondarTela);
        conexao->Commit();
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', P.Tarifa, C.TarifaReal, C.IntermediacaoValor, C.IntermediacaoPercentagem)"
                            " FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id WHERE P.Id = " +
                            std::to_string(id)),
                  c.resultado);
        conexao->StartTransaction();
    }
}

TEST_F(GravacaoFast, IntermediationOfANormalTicketWithoutScreenFareIsOnlyLogged)
{
    ExecRaw("UPDATE Seccionamento SET IntermediacaoAtiva = 1, IntermediacaoTipoTrecho = 'AMBOS',"
            " IntermediacaoPercentagem = 10 WHERE Codigo = '5101'");
    Pacote pacote;
    auto e = Estado();
    // The default TipoBilhete "01" is the normal ticket, so a screen fare of 0 is the only change
    // this case needs.
    const data::TDataSet& linha = pacote.Linha({{"TarifaTela", rtl::Currency(0)}});
    const int id = Gravar(*e, linha);
    vendas::fast::GravarIntermediacao(*e, linha, id, true);
    Confirmar();
    EXPECT_EQ(Complemento("IntermediacaoValor", id), "0.0000");
    // The file is named by the machine's date, not by the 2027 clock of Estado. If it is missing,
    // the text stays empty and the check below fails.
    std::ifstream in(korvane::test::HomeDeTeste() + "LogIntermediacao/" +
                     rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt");
    std::ostringstream log;
    log << in.rdbuf();
    // The id ties the line to this ticket, as the day's file may hold lines of other tests.
    EXPECT_NE(log.str().find("Bilhete do tipo normal com TarifaTela = 0 (" + std::to_string(id) + ")"), std::string::npos)
        << log.str();
}

TEST_F(GravacaoFast, NetDiscountWithAndWithoutCouponIsOneRowPerTicket)
{
    // Both coupons share code and dates, so only the Id can tell which is the newest.
    ExecRaw("INSERT INTO CupomDesconto (Id, Cupom, DataVigenciaInicial, DataVigenciaFinal) VALUES"
            " (51001, 'GF1', '2020-01-01', '2030-12-31'), (51002, 'GF1', '2020-01-01', '2030-12-31')");
    Pacote pacote;
    auto e = Estado();
    const int semCupom = Gravar(*e, pacote.Linha({{"DescontoLiquido", rtl::Currency(12.5)}}));
    const int comCupom =
        Gravar(*e, pacote.Linha({{"DescontoLiquido", rtl::Currency(7.25)}, {"CupomDesconto", "GF1"}}));
    Confirmar();
    // A re-confirmation of both tickets in another call changes the values, not the number of rows.
    conexao->StartTransaction();
    auto outra = Estado();
    EXPECT_EQ(Mensagem([&] { vendas::fast::GravarDescontoLiquido(*outra, semCupom, "GFX", rtl::Currency(1)); }),
              "Não foi encontrado nenhum cupom de desconto\rCupom informado: GFX");
    // Drops whatever the refused coupon's call may have written before the two calls that count.
    conexao->Rollback();
    conexao->StartTransaction();
    // The 13 and 8 must replace the 12,50 and 7,25 that Gravar stored for the same tickets.
    vendas::fast::GravarDescontoLiquido(*outra, semCupom, "", rtl::Currency(13));
    vendas::fast::GravarDescontoLiquido(*outra, comCupom, "GF1", rtl::Currency(8));
    Confirmar();
    // Read without a WHERE, because kMundo emptied the table: a second row for either ticket would
    // show up here.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, '|', ValorDesconto) FROM MyOrb.DescontoLiquido ORDER BY Id"),
              (V{std::to_string(semCupom) + "|13.0000", std::to_string(comCupom) + "|8.0000"}));
    // The use goes to the newest coupon of the code.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(CupomDesconto_Id, '|', MSGPA50_Id, '|', Valor, '|', DataHoraRegistro IS NOT NULL)"
                        " FROM CupomDescontoItem"),
              V{"51002|" + std::to_string(comCupom) + "|8.0000|1"});
}
