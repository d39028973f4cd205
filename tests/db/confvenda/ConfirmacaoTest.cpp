// The confirmation of a paid sale: the spread of a surcharge or a discount over its tickets and their
// taxes, the residue put on the last ticket, what a payment link or a multi-company sale changes, and
// that every failure leaves the sale as it was.
#include "tests/db/confvenda/ConfirmacaoFixture.h"

using namespace confvendatest;

namespace {

using Confirmacao = ConfirmacaoDb;

// Three tickets of 50.00 + 5.00 boarding fee, from SP (ICMS on the ticket total) to RJ.
void TresBilhetes(int venda, int primeiro)
{
    Bilhetes({{primeiro, venda, "50", "5"}, {primeiro + 1, venda, "50", "5"}, {primeiro + 2, venda, "50", "5"}});
}

} // namespace

TEST_F(Confirmacao, ADiscountOfTenSpreadsOverThreeTicketsWithTheLastCentOnTheLastTicket)
{
    TresBilhetes(84001, 84101);
    Pagar(84001, "155.00");
    EXPECT_EQ(Confirmar(84001, 10), "(sem erro)");
    // Base = ticket total - share (SP is listed); ICMS 12 %, other taxes 4.5 % (2.32515 -> 2.33).
    EXPECT_EQ(Passagens(84001),
              (V{"84101|46.6700|46.6700|46.6700|3.3300|5.0000|Desconto no guichê|51.6700|6.2000|2.3300",
                 "84102|46.6700|46.6700|46.6700|3.3300|5.0000|Desconto no guichê|51.6700|6.2000|2.3300",
                 "84103|46.6600|46.6600|46.6600|3.3400|5.0000|Desconto no guichê|51.6600|6.2000|2.3200"}));
    EXPECT_EQ(Confirmada(84001), "1");
    EXPECT_EQ(Acrescimos(84001), V{});
    // Paid 155.00 against tickets worth 155.00: nothing left over.
    EXPECT_EQ(LinhasDoLog(), (V{"Residuo calculado: 0", "Residuo arredondado: 0", "Residuo não aplicado: 0"}));
}

TEST_F(Confirmacao, ASurchargeTakesPrecedenceAndLeavesTheTicketsAlone)
{
    Bilhetes({{84111, 84002, "60"}, {84112, 84002, "40"}});
    TresBilhetes(84003, 84121);
    Pagar(84002, "110.00");
    EXPECT_EQ(Confirmar(84002, 5, 10), "(sem erro)");
    EXPECT_EQ(Confirmar(84003, 0, 10), "(sem erro)");
    EXPECT_EQ(Acrescimos(84002), (V{"84111|6.0000", "84112|4.0000"}));
    EXPECT_EQ(Acrescimos(84003), (V{"84121|3.3300", "84122|3.3300", "84123|3.3400"}));
    EXPECT_EQ(Passagens(84002), (V{"84111|60.0000|60.0000|60.0000|-|-|-|60.0000|-|-",
                                   "84112|40.0000|40.0000|40.0000|-|-|-|40.0000|-|-"}));
    EXPECT_EQ(Confirmada(84002), "1");
    // The surcharge is taken off what was paid: 110.00 - 10.00 against 100.00.
    EXPECT_EQ(LinhasDoLog()[0], "Residuo calculado: 0");
}

TEST_F(Confirmacao, TaxesOfADiscountedTicket)
{
    // One ticket per sale, fare + boarding fee, share = the whole discount.
    struct Caso {
        const char* tarifa;
        const char* taxa;
        const char* origem;
        const char* destino;
        rtl::Currency desconto;
        const char* icms;
        const char* outros;
    } casos[] = {
        {"100", "5", "8401", "8402", 10, "11.4000", "4.2800"}, // SP listed: base 95.00 (4.275 -> 4.28)
        {"100", "5", "8402", "8401", 10, "10.8000", "4.0500"}, // RJ not listed: base 90.00
        {"11", "0", "8402", "8403", 10, "0.1200", "0.0400"},   // 12.5 % of 1.00 = 0.125, 4.5 % = 0.045
        {"13", "0", "8402", "8403", 10, "0.3800", "0.1400"},   // 0.375 and 0.135
        {"100", "5", "8403", "8404", 10, "8.6400", "4.0500"},  // within MG: ICMS on 80 % of 90.00
    };
    int venda = 84010;
    for (const Caso& c : casos) {
        const int bilhete = venda + 100;
        Bilhete b{bilhete, venda, c.tarifa, c.taxa};
        b.origem = c.origem;
        b.destino = c.destino;
        Bilhetes({b});
        EXPECT_EQ(Confirmar(venda, c.desconto), "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(ICMSValor, '|', OutrosTributosValor) FROM MyOrb.MSGPA50Complemento"
                            " WHERE MSGPA50_Id = " + std::to_string(bilhete)),
                  std::string(c.icms) + "|" + c.outros)
            << c.origem << " -> " << c.destino << " fare " << c.tarifa;
        ++venda;
    }
}

TEST_F(Confirmacao, TheStateListIsMatchedItemByItemAndCaseSensitively)
{
    const std::pair<const char*, const char*> listas[] = {
        {"SP,PR", "11.4000"}, {"PR,SP", "11.4000"}, {"SP", "11.4000"}, {"sp,PR", "10.8000"},
        {"S,P", "10.8000"},   {"SPX", "10.8000"}, {"", "10.8000"},
    };
    int venda = 84020;
    for (const auto& [lista, icms] : listas) {
        ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(lista) + " WHERE Nome = 'UFICMSTotal'");
        Bilhetes({{venda + 100, venda, "100", "5"}});
        EXPECT_EQ(Confirmar(venda, 10), "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT ICMSValor FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(venda + 100)),
                  icms)
            << "UFICMSTotal = '" << lista << "'";
        ++venda;
    }
}

TEST_F(Confirmacao, TheResidueWithinTwoCentsGoesOntoTheLastEligibleTicket)
{
    // Tickets of 50.00 and 30.00 and an excess-baggage ticket of 20.00 with the highest id: worth
    // 100.00 together; the residue lands on the 30.00 ticket.
    struct Caso {
        const char* pago;
        const char* tarifa;
        V log;
    } casos[] = {
        {"100.01", "30.0100", {"Residuo calculado: 0,01", "Residuo arredondado: 0,01", "Residuo aplicado: 0,01"}},
        {"99.98", "29.9800", {"Residuo calculado: -0,02", "Residuo arredondado: -0,02", "Residuo aplicado: -0,02"}},
        {"100.03", "30.0000", {"Residuo calculado: 0,03", "Residuo arredondado: 0,03", "Residuo não aplicado: 0,03"}},
        {"100.00", "30.0000", {"Residuo calculado: 0", "Residuo arredondado: 0", "Residuo não aplicado: 0"}},
        // The database brings 0.015 to 2 decimals, halves away from zero.
        {"100.015", "30.0200", {"Residuo calculado: 0,02", "Residuo arredondado: 0,02", "Residuo aplicado: 0,02"}},
        {"99.985", "29.9800", {"Residuo calculado: -0,02", "Residuo arredondado: -0,02", "Residuo aplicado: -0,02"}},
    };
    int venda = 84030;
    for (const Caso& c : casos) {
        const int b = 84100 + (venda - 84030) * 3 + 200;
        Bilhete excesso{b + 2, venda, "20"};
        excesso.tipo = "13";
        Bilhetes({{b, venda, "50"}, {b + 1, venda, "30"}, excesso});
        Pagar(venda, c.pago);
        ApagarLog();
        EXPECT_EQ(Mensagem([&] { EXPECT_TRUE(pagamento.ConfirmarVenda(venda)); }), "(sem erro)");
        EXPECT_EQ(Tarifas(venda), (V{std::to_string(b) + "|50.0000", std::to_string(b + 1) + "|" + c.tarifa,
                                     std::to_string(b + 2) + "|20.0000"}))
            << "paid " << c.pago;
        EXPECT_EQ(LinhasDoLog(), c.log) << "paid " << c.pago;
        EXPECT_EQ(Confirmada(venda), "1");
        ++venda;
    }
}

TEST_F(Confirmacao, WhatCountsForTheResidueAndWhichTicketTakesIt)
{
    // Only excess-baggage tickets: the residue is computed and logged, no fare changes.
    Bilhete b1{84501, 84040, "30"}, b2{84502, 84040, "20"};
    b1.tipo = b2.tipo = "13";
    Bilhetes({b1, b2});
    Pagar(84040, "50.01");
    EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarVenda(84040); }), "(sem erro)");
    EXPECT_EQ(Tarifas(84040), (V{"84501|30.0000", "84502|20.0000"}));
    EXPECT_EQ(LinhasDoLog().back(), "Residuo aplicado: 0,01");

    // A BPe ticket neither counts nor takes the residue; a surcharge is taken off the payments and a
    // replaced ticket off the tickets: 40.01 - 10.00 - (50.00 - 20.00) = 0.01 on the voucher.
    Bilhete bpe{84512, 84041, "30"};
    bpe.modelo = "BPE8401SP";
    Bilhetes({{84511, 84041, "50"}, bpe});
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Modelo, SitBilh, Tarifa) VALUES (84519, LPAD('VOUCHER', 10, ' '), 'S', 20);"
            " INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
            "  VALUES (84001, 84519, 84511, 3), (84002, 84512, 84511, 11);"
            " INSERT INTO VendaPagamentoAcrescimo (Venda_Id, Passagem_Id, Valor) VALUES (84041, 84511, 10)");
    Pagar(84041, "40.01");
    EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarVenda(84041); }), "(sem erro)");
    EXPECT_EQ(Tarifas(84041), (V{"84511|50.0100", "84512|30.0000"}));

    // No payment, or tickets worth less than those they replaced: no residue at all.
    Bilhetes({{84521, 84042, "50"}});
    Bilhetes({{84531, 84043, "10"}});
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Modelo, SitBilh, Tarifa) VALUES (84539, LPAD('VOUCHER', 10, ' '), 'S', 10.01);"
            " INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
            "  VALUES (84003, 84539, 84531, 3)");
    Pagar(84043, "0.01");
    ApagarLog();
    for (int venda : {84042, 84043}) EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarVenda(venda); }), "(sem erro)");
    EXPECT_EQ(LinhasDoLog(), (V{"Residuo calculado: 0", "Residuo arredondado: 0", "Residuo não aplicado: 0",
                                "Residuo calculado: 0", "Residuo arredondado: 0", "Residuo não aplicado: 0"}));
}

TEST_F(Confirmacao, APaymentLinkOrSeveralCompaniesKeepTheSaleUnconfirmed)
{
    // A link row: ConfirmarVenda leaves everything, the residue too.
    Bilhetes({{84601, 84050, "50"}});
    Pagar(84050, "50.01");
    ExecRaw("INSERT INTO VendaPagamentoLink (Venda_Id, Link) VALUES (84050, 'https://pagar.exemplo/84050')");
    EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarVenda(84050); }), "(sem erro)");
    EXPECT_EQ(Tarifas(84050), V{"84601|50.0000"});
    EXPECT_EQ(Confirmada(84050), "0");
    EXPECT_EQ(LinhasDoLog(), V{});

    // Paid through a link: the request spreads and applies the residue, the sale stays unconfirmed.
    Bilhetes({{84611, 84051, "50"}});
    Pagar(84051, "40.01", "Pagamento por link");
    EXPECT_EQ(Confirmar(84051, 10), "(sem erro)");
    EXPECT_EQ(Tarifas(84051), V{"84611|40.0100"});
    EXPECT_EQ(ScalarRaw("SELECT DescontoValor FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 84611"), "10.0000");
    EXPECT_EQ(Confirmada(84051), "0");

    // Several companies: only the named company's tickets take the discount.
    Bilhete outra{84622, 84052, "50"};
    outra.codigo = "00002";
    Bilhetes({{84621, 84052, "50"}, outra});
    EXPECT_EQ(Confirmar(84052, 10, 0, true, "2"), "(sem erro)");
    EXPECT_EQ(Tarifas(84052), (V{"84621|50.0000", "84622|40.0000"}));
    EXPECT_EQ(Confirmada(84052), "0");
}

TEST_F(Confirmacao, SeparateArgumentsSpreadWithoutConfirmingAndARepeatSpreadsNothingMore)
{
    TresBilhetes(84060, 84701);
    EXPECT_EQ(Mensagem([&] {
                  EXPECT_TRUE(pagamento.ConfirmarPagamento(84060, 10, rtl::Currency(2.5L), 0, false, "", "Promoção"));
              }),
              "(sem erro)");
    const V umaVez = Passagens(84060);
    EXPECT_EQ(umaVez[2], "84703|46.6600|46.6600|46.6600|3.3400|2.5000|Promoção|51.6600|6.2000|2.3200");
    EXPECT_EQ(Confirmada(84060), "0");

    // The same discount again, by either method: the tickets keep the one spread; the request still
    // confirms the sale, and a confirmed sale is left alone by a further request.
    EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarPagamento(84060, 10, rtl::Currency(2.5L), 0, false, "", "Promoção"); }),
              "(sem erro)");
    EXPECT_EQ(Confirmar(84060, 10), "(sem erro)");
    EXPECT_EQ(Passagens(84060), umaVez);
    EXPECT_EQ(Confirmada(84060), "1");
    ApagarLog();
    EXPECT_EQ(Confirmar(84060, 10, 5), "(sem erro)");
    EXPECT_EQ(Passagens(84060), umaVez);
    EXPECT_EQ(Acrescimos(84060), V{});
    EXPECT_EQ(LinhasDoLog(), V{});

    // A surcharge repeated: one set of shares.
    TresBilhetes(84062, 84721);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarPagamento(84062, 0, 0, 10, false, "", ""); }), "(sem erro)");
    EXPECT_EQ(Acrescimos(84062), (V{"84721|3.3300", "84722|3.3300", "84723|3.3400"}));

    // Several companies: each company's spread is its own, and a repeat of one changes nothing.
    Bilhete outra{84732, 84063, "50"};
    outra.codigo = "00002";
    Bilhetes({{84731, 84063, "50"}, outra});
    EXPECT_EQ(Confirmar(84063, 10, 0, true, "2"), "(sem erro)");
    EXPECT_EQ(Confirmar(84063, 4, 0, true, "1"), "(sem erro)");
    EXPECT_EQ(Confirmar(84063, 10, 0, true, "2"), "(sem erro)");
    EXPECT_EQ(Tarifas(84063), (V{"84731|46.0000", "84732|40.0000"}));

    // A discount of exactly the fares' sum brings every fare to 0.
    Bilhetes({{84711, 84061, "50"}, {84712, 84061, "30.01"}});
    EXPECT_EQ(Confirmar(84061, rtl::Currency(80.01L)), "(sem erro)");
    EXPECT_EQ(Tarifas(84061), (V{"84711|0.0000", "84712|0.0000"}));
}

TEST_F(Confirmacao, TheComplementsFiguresComeFromTheValuesReadWithTheTicket)
{
    // No promotional fare and no paid total recorded: they read as 0 and drop by the share.
    Bilhetes({{84741, 84064, "50"}});
    ExecRaw("UPDATE MyOrb.MSGPA50Complemento SET TarifaPromocional = NULL, ValorTotalPago = NULL WHERE MSGPA50_Id = 84741");
    EXPECT_EQ(Confirmar(84064, 10), "(sem erro)");
    EXPECT_EQ(Passagens(84064), V{"84741|40.0000|40.0000|-10.0000|10.0000|5.0000|Desconto no guichê|-10.0000|4.8000|1.8000"});
}

TEST_F(Confirmacao, AFailureLeavesTheSaleAsItWas)
{
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        rtl::Currency desconto;
        rtl::Currency acrescimo;
        std::string mensagem;
    } casos[] = {
        {"other taxes not configured", [] { ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos'"); }, 10, 0,
         "Erro ao confirmar venda e pagamentos: Parametro não configurado: OutrosTributos"},
        {"state list not configured", [] { ExecRaw("DELETE FROM Parametro WHERE Nome = 'UFICMSTotal'"); }, 10, 0,
         "Erro ao confirmar venda e pagamentos: Parametro não configurado: UFICMSTotal"},
        {"second ticket from an agency without state",
         [] { ExecRaw("UPDATE MyOrb.MSGPA50 SET CodOrig = '8409' WHERE Id = 84802"); }, 10, 0,
         "Erro ao confirmar venda e pagamentos: UF não cadastrada ou indisponivel: 8409"},
        {"discount above the fares", [] {}, rtl::Currency(80.01L), 0,
         "Erro ao confirmar venda e pagamentos: O desconto de 80,01 é maior que as tarifas das passagens da venda."},
        {"residue failing after a surcharge",
         [] {
             ExecRaw("DROP FUNCTION IF EXISTS Func_PassagemValorPago;"
                     " CREATE FUNCTION Func_PassagemValorPago(pPassagem_Id INT) RETURNS DECIMAL(18,4) READS SQL DATA"
                     " BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'valor pago indisponivel'; RETURN 0; END");
         },
         0, 10, "Erro ao confirmar venda e pagamentos: Erro ao aplicar residuo de pagamento sobre o último item da venda!"},
    };
    for (const Caso& c : casos) {
        ReiniciarMundo();
        ApagarLog();
        Bilhetes({{84801, 84070, "50"}, {84802, 84070, "30"}});
        Pagar(84070, "70.00");
        const V antes = Passagens(84070);
        c.preparar();
        EXPECT_EQ(Confirmar(84070, c.desconto, c.acrescimo), c.mensagem) << c.nome;
        korvane::test::RecarregarRotina("Func_PassagemValorPago");
        EXPECT_EQ(Passagens(84070), antes) << c.nome;
        EXPECT_EQ(Confirmada(84070), "0") << c.nome;
        EXPECT_EQ(Acrescimos(84070), V{}) << c.nome;
    }
    EXPECT_EQ(LinhasDoLog(), V{"Erro ao aplicar residuo de pagamento sobre o último item da venda: valor pago indisponivel"});
}

TEST_F(Confirmacao, TheOtherMethodsRaiseUnderTheirOwnPrefix)
{
    Bilhetes({{84901, 84080, "50"}});
    Pagar(84080, "50.00");
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos'");
    EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarPagamento(84080, 10, 0, 0, false, "", ""); }),
              "Erro ao confirmar pagamentos: Parametro não configurado: OutrosTributos");
    ExecRaw("DROP FUNCTION IF EXISTS Func_PassagemValorPago;"
            " CREATE FUNCTION Func_PassagemValorPago(pPassagem_Id INT) RETURNS DECIMAL(18,4) READS SQL DATA"
            " BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'valor pago indisponivel'; RETURN 0; END");
    const std::string venda = Mensagem([&] { pagamento.ConfirmarVenda(84080); });
    const std::string residuo = Mensagem([&] { pagamento.AplicarResiduoDePagamentoNoUltimoItem(84080); });
    korvane::test::RecarregarRotina("Func_PassagemValorPago");
    EXPECT_EQ(venda, "Erro ao confirmar venda: Erro ao aplicar residuo de pagamento sobre o último item da venda!");
    EXPECT_EQ(residuo, "Erro ao aplicar residuo de pagamento sobre o último item da venda!");
    EXPECT_EQ(Confirmada(84080), "0");
    EXPECT_EQ(Tarifas(84080), V{"84901|50.0000"});
    EXPECT_EQ(Mensagem([&] { pagamento.ConfirmarVendaPagamento_Id(nullptr); }),
              "Erro ao confirmar venda e pagamentos: Dados da venda não informados.");
}
