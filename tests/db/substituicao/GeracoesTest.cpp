// The five generations of the ticket substitution side by side on one world: what each writes on
// the main path and where their switches differ (duplicate rule, payment link, dependents, the new
// ticket's insurance, invoice credit, boarding fee, cash-back); the old e-ticket's event after the
// commit; and the refusals every generation makes before anything is written.
#include "tests/db/substituicao/GeracoesTestMundo.h"

#include "host/uConfigLocal.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/LogDepuracao.h"

#include <algorithm>

// The main path, departure an hour away (past the limit), same passenger: what each generation writes.
TEST_F(Geracoes, EachGenerationWritesItsOwnRows)
{
    struct Caso {
        int geracao;
        V vinculos;
        const char* antiga;
        V devolucoes;
        int tipo;                 // oBPeTipoEvento; -1 left alone
        const char* evento;
        const char* substituicoes; // VendaSubstituicao rows of the sale
        const char* carteira;      // wallet credits of the customer
    };
    const std::string d = "9740201|9|1|1|30.5500";
    const Caso casos[] = {
        {5, {"9740201>9740202:3:1"}, "D", {d}, 1, "9740201:naoEmbarque", "0", "1"},
        {4, {"9740201>9740202:3:1"}, "D", {d}, 1, "9740201:naoEmbarque", "0", "1"},
        {3, {"9740201>9740202:3:-"}, "D", {d}, -1, "9740201:cancelamento", "0", "1"},
        {2, {"9740201>9740202:3:-"}, "D", {d}, -1, "9740201:cancelamento", "0", "1"},
        {1, {"9740201>9740202:10:-"}, "S", {}, -1, "9740201:cancelamento", "1", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeGeracao(c.geracao));
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        PartidaProxima();
        GravarEventos();
        const Resposta r = Geracao(c.geracao);
        EXPECT_TRUE(r.Resultado);
        EXPECT_EQ(VinculosAntiga(), c.vinculos);
        EXPECT_EQ(SitBilh(kAntiga), c.antiga);
        EXPECT_EQ(SitBilh(kNova), "N");
        EXPECT_EQ(DevolucoesAgencia(), c.devolucoes);
        EXPECT_EQ(r.Tipo, c.tipo);
        if (c.geracao > 1) {
            EXPECT_EQ(r.Protocolo, "");
            EXPECT_EQ(r.Chave, "");
        }
        EXPECT_EQ(EventosEnviados(), V{c.evento});
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaSubstituicao WHERE Venda_Id = 9740002"), c.substituicoes);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
                            " WHERE C.Pessoa_Id = 9740801"),
                  c.carteira);
    }
}

// A type-3 link of the old ticket to an insurance voucher blocks every generation but the fifth, the
// first with the substitution's prefix (its check runs inside the transaction); a type-10 link, as the
// first generation writes, blocks none.
TEST_F(Geracoes, TheDuplicateRuleOfEachGeneration)
{
    struct Caso {
        int geracao;
        int tipoVinculo;
        const char* resultado;
    };
    const Caso casos[] = {
        {5, 3, "(sem erro)"}, {4, 3, "dup"}, {3, 3, "dup"}, {2, 3, "dup"}, {1, 3, "prefixo"},
        {5, 10, "(sem erro)"}, {4, 10, "(sem erro)"}, {3, 10, "(sem erro)"}, {2, 10, "(sem erro)"}, {1, 10, "(sem erro)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeGeracao(c.geracao) + " link " + N(c.tipoVinculo));
        ExecRaw(Mundo() + ";" + kLimparGeracoes + ";" +
                Bilhete(9860010, "2027-03-11", "15:00:00", "ANA", "123", "VOUCHER", "N", "27") +
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9740201, 9860010, " +
                N(c.tipoVinculo) + ")");
        const V antes = Estado();
        const std::string m = Mensagem([&] { Geracao(c.geracao); });
        const std::string esperada = std::string(c.resultado) == "dup"       ? kDuplicada
                                     : std::string(c.resultado) == "prefixo" ? kPrefixo + kDuplicada
                                                                             : c.resultado;
        EXPECT_EQ(m, esperada);
        if (esperada != "(sem erro)") {
            EXPECT_EQ(Estado(), antes);
        }
    }
}

// A sale paid by payment link: V5 keeps the old ticket valid, V4 and V3 leave the sale unconfirmed
// with the old ticket refunded, V2 and the first generation confirm it all the same.
TEST_F(Geracoes, ThePaymentLinkOfEachGeneration)
{
    struct Caso {
        int geracao;
        const char* antiga;
        const char* confirmada;
    };
    const Caso casos[] = {{5, "N", "0"}, {4, "D", "0"}, {3, "D", "0"}, {2, "D", "1"}, {1, "S", "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeGeracao(c.geracao));
        ExecRaw(Mundo() + ";" + kLimparGeracoes +
                "; INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9740002, 'Pagamento por link', 120)");
        EXPECT_TRUE(Geracao(c.geracao).Resultado);
        EXPECT_EQ(SitBilh(kAntiga), c.antiga);
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), c.confirmada);
        // The refunds the later generations write are confirmed whatever the sale.
        if (c.geracao >= 2 && c.geracao <= 4) {
            EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Confirmada) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001"),
                      "1");
        }
    }
}

// An e-ticket without children, issued from voucher 9860020 whose first child 9860021 issued 9860022
// (insured by 9860023, policy 9860001); a second child 9860024. V5 and V4 refund the voucher, its first
// child and that child's ticket and cancel the insurance; V2 all but the voucher; V3 and the first
// generation nothing. Children of the old ticket itself are refunded by all but the first.
TEST_F(Geracoes, TheDependentsOfEachGeneration)
{
    const std::string cadeia =
        Bilhete(9860020, "2027-03-10", "15:00:00", "ANA", "123", "VOUCHER") +
        Bilhete(9860021, "2027-03-10", "15:00:00", "BIA", "456", "VOUCHER") +
        Bilhete(9860022, "2027-03-10", "15:00:00", "BIA", "456") +
        Bilhete(9860023, "2027-03-10", "15:00:00", "BIA", "456", "VOUCHER", "N", "27") +
        Bilhete(9860024, "2027-03-10", "15:00:00", "CAIO", "789", "VOUCHER") +
        " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
        "  (9860020, 9740201, 10), (9860020, 9860021, 2), (9860021, 9860022, 10), (9860022, 9860023, 11),"
        "  (9860020, 9860024, 2);"
        " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, Seguradora) VALUES"
        "  (9860001, 9860023, 5, 'Capemisa')";
    const auto situacoes = [] {
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id" +
                         kFaixaGeracoes) +
               " cancelamentos " +
               ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9860001");
    };
    struct Caso {
        int geracao;
        const char* cadeia;
        const char* filhos; // the world's child 9745001 and its insurance voucher 9745002
    };
    const Caso casos[] = {
        {5, "9860020:D,9860021:D,9860022:D,9860023:C,9860024:N cancelamentos 1", "9745001:D,9745002:C"},
        {4, "9860020:D,9860021:D,9860022:D,9860023:C,9860024:N cancelamentos 1", "9745001:D,9745002:C"},
        {3, "9860020:N,9860021:N,9860022:N,9860023:N,9860024:N cancelamentos 0", "9745001:D,9745002:C"},
        {2, "9860020:N,9860021:D,9860022:D,9860023:C,9860024:N cancelamentos 1", "9745001:D,9745002:C"},
        {1, "9860020:N,9860021:N,9860022:N,9860023:N,9860024:N cancelamentos 0", "9745001:N,9745002:N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeGeracao(c.geracao));
        ExecRaw(Mundo() + ";" + kLimparGeracoes + ";" + cadeia);
        EXPECT_TRUE(Geracao(c.geracao).Resultado);
        EXPECT_EQ(situacoes(), c.cadeia);

        ExecRaw(Mundo() + ";" + kLimparGeracoes + MundoCompleto());
        EXPECT_TRUE(Geracao(c.geracao).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                            " WHERE Id IN (9745001, 9745002)"),
                  c.filhos);
    }
}

// Insurance of the new ticket when it already has an insurance voucher (link 11): V5 leaves it; the
// older generations insure it from the certificate stock and link it to the old ticket by type 3 (the
// voucher writer hands back a ticket's existing voucher of the link type rather than a second one).
TEST_F(Geracoes, TheNewTicketsInsuranceOfEachGeneration)
{
    for (const int g : {5, 4, 3, 2}) {
        SCOPED_TRACE(NomeGeracao(g));
        ExecRaw(Mundo() + ";" + kLimparGeracoes + MundoCompleto() +
                Bilhete(9860030, "2027-03-11", "15:00:00", "ANA", "123", "VOUCHER", "N", "27") +
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9740202, 9860030, 11)");
        EXPECT_TRUE(Geracao(g, [](auto& p) { p.ValorSeguroViagem = C("6.75"); }).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740202 AND Tipo = 11"), "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagem S JOIN MyOrb.PassagemVinculo V"
                            " ON V.Passagem_Id_Vinculada = S.Passagem_Id AND V.Passagem_Id_Principal = 9740201 AND V.Tipo = 3"
                            " WHERE S.Passagem_Id = 9860030 AND S.SeguroViagemCertificado_Id BETWEEN 9745001 AND 9745004"),
                  g == 5 ? "0" : "1");
    }
}

// A requisitioned substitution with a credit of 30 against contract 9860001 (the invoice amount 12.34):
// the older generations credit the 30 itself, V5 and V4 the invoice amount; a waiver id credits 0.
TEST_F(Geracoes, TheInvoiceCreditOfEachGeneration)
{
    struct Caso {
        int geracao;
        int isencao;
        const char* valor;
    };
    const Caso casos[] = {{5, 0, "12.3400"}, {4, 0, "12.3400"}, {3, 0, "30.0000"}, {2, 0, "30.0000"}, {2, 9860001, "0.0000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeGeracao(c.geracao) + (c.isencao ? " waived" : ""));
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        auto contrato = std::make_shared<TContrato>();
        contrato->Id = 9860001;
        contrato->Requisicao_Id = 9860002;
        EXPECT_TRUE(Geracao(
                        c.geracao,
                        [&](auto& p) {
                            p.ValorRequisitada = C("-30");
                            p.ValorRestituirViaFatura = C("12.34");
                            p.SubstituicaoIsencao_Id = c.isencao;
                        },
                        contrato)
                        .Resultado);
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, '|', Contrato_Id, '|', Valor) FROM RequisitadaFaturaCredito"
                            " WHERE MSGPA50_Id = 9740201"),
                  V{std::string("9740201|9860001|") + c.valor});
    }
}

// The old ticket's electronic boarding fee: V2 cancels it only where the old ticket's company has an
// active turnstile at its boarding agency; V3 (as V5) whenever a "Normal" boarding row exists.
TEST_F(Geracoes, TheBoardingFeeOfTheSecondGenerationNeedsATurnstile)
{
    struct Caso {
        int geracao;
        bool catraca;
        const char* linhas;
    };
    const Caso casos[] = {{2, false, "Normal"}, {2, true, "Normal,Cancelado"}, {3, false, "Normal,Cancelado"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeGeracao(c.geracao) + (c.catraca ? " with a turnstile" : " without a turnstile"));
        ExecRaw(Mundo() + ";" + kLimparGeracoes +
                "; INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem, status)"
                " VALUES (97401, 97402, 9740201, 'Normal')");
        if (c.catraca)
            ExecRaw("INSERT INTO SeccionamentoCatracaEletronica (Id, Seccionamento_Id, PessoaEmpresa_Id, Ativo)"
                    " SELECT 9860001, 9740001, Id, 1 FROM PessoaEmpresa WHERE Codigo = '97401'");
        EXPECT_TRUE(Geracao(c.geracao).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(status ORDER BY id) FROM Embarque_Eletronico.embarque WHERE id_passagem = 9740201"),
                  c.linhas);
    }
}

// V3 credits the new sale's cash-back from its request's rule; without a rule id there is none.
TEST_F(Geracoes, TheThirdGenerationCreditsTheCashback)
{
    for (const int regra : {9740001, 0}) {
        SCOPED_TRACE(regra);
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        auto p = PedidoAntigo<TVendaSubstituicaoV2>();
        p->RestituirCarteiraDigital = false;
        p->Cashback->SetId(regra);
        p->Cashback->SetValor(C("4.5"));
        EXPECT_TRUE(V3(p).Resultado);
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', Valor) FROM CarteiraDigitalItem WHERE Referencia_Id = 9740202"),
                  regra ? V{"Cashback|4.5000"} : V{});
    }
}

// V2 and V3 send the old e-ticket's cancellation once the substitution is committed: the sender sees
// the committed link from another connection. A failing event is logged under the generation's label
// and leaves the substitution committed.
TEST_F(Geracoes, TheOlderGenerationsSendTheEventAfterTheCommit)
{
    for (const int g : {3, 2}) {
        SCOPED_TRACE(NomeGeracao(g));
        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        V vistos;
        host::DefinirEventosBPe({[&](std::int32_t id, std::string&, std::string&) {
                                     vistos.push_back(N(id) + " " +
                                                      ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo"
                                                                " WHERE Passagem_Id_Principal = 9740201 AND Tipo = 3") +
                                                      " " + SitBilh(kAntiga));
                                 },
                                 nullptr, nullptr});
        EXPECT_TRUE(Geracao(g).Resultado);
        EXPECT_EQ(vistos, V{"9740201 1 D"});

        ExecRaw(Mundo() + ";" + kLimparGeracoes);
        host::DefinirEventosBPe(
            {[](std::int32_t, std::string&, std::string&) { throw rtl::Exception("serviço fora do ar"); }, nullptr, nullptr});
        ConfigLocal().SetSModoDebug(true);
        const std::string antes = korvane::test::LogDepuracao();
        const Resposta r = Geracao(g);
        ConfigLocal().SetSModoDebug(false);
        EXPECT_TRUE(r.Resultado);
        const std::string log = korvane::test::LogDepuracao().substr(antes.size());
        EXPECT_NE(log.find("ConfirmarSubstituicaoDePassagem_V" + N(g) + " EnviarEventoCancelamentoBPe - serviço fora do ar"),
                  std::string::npos)
            << log;
        EXPECT_EQ(VinculosAntiga(), V{"9740201>9740202:3:-"});
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
    }
}

// What the steps would read without asking is refused before anything is written: a missing request,
// contract, cash-back rule (V3) or, with eECF, fiscal-printer data. Inside the transaction, a cancelled
// or refunded old ticket is refused by every generation (it would be refunded or substituted twice).
TEST_F(Geracoes, TheOlderGenerationsRefuseWhatTheyCannotRead)
{
    const V antes = Estado();
    std::shared_ptr<TZuDadosECF> semEcf;
    auto semRegra = PedidoAntigo<TVendaSubstituicaoV2>();
    semRegra->Cashback = nullptr;
    EXPECT_EQ(Mensagem([&] { V3(nullptr); }), "Substituição de passagem não informada!");
    EXPECT_EQ(Mensagem([&] { V2(nullptr); }), "Substituição de passagem não informada!");
    EXPECT_EQ(Mensagem([&] { V1(nullptr); }), "Substituição de passagem não informada!");
    EXPECT_EQ(Mensagem([&] { V3(PedidoAntigo<TVendaSubstituicaoV2>(), false, nullptr, nullptr); }),
              "Contrato da venda não informado!");
    EXPECT_EQ(Mensagem([&] { V2(PedidoAntigo<TVendaSubstituicao>(), false, nullptr, nullptr); }),
              "Contrato da venda não informado!");
    EXPECT_EQ(Mensagem([&] { V3(semRegra); }), "Cashback da venda não informado!");
    EXPECT_EQ(Mensagem([&] { V3(PedidoAntigo<TVendaSubstituicaoV2>(), true, semEcf); }), "Dados do ECF não informados!");
    EXPECT_EQ(Mensagem([&] { V2(PedidoAntigo<TVendaSubstituicao>(), true, semEcf); }), "Dados do ECF não informados!");
    EXPECT_EQ(Mensagem([&] { V1(PedidoAntigo<TVendaSubstituicao>(), true, semEcf); }), "Dados do ECF não informados!");
    EXPECT_EQ(Estado(), antes);

    for (const int g : {3, 2, 1}) {
        for (const char* situacao : {"C", "D"}) {
            SCOPED_TRACE(NomeGeracao(g) + " " + situacao);
            ExecRaw(Mundo() + ";" + kLimparGeracoes + "; UPDATE MyOrb.MSGPA50 SET SitBilh = '" + situacao +
                    "' WHERE Id = 9740201");
            const V antesSituacao = Estado();
            EXPECT_EQ(Mensagem([&] { Geracao(g); }),
                      kPrefixo + "Passagem a ser substituída está com situação diferente de normal!");
            EXPECT_EQ(Estado(), antesSituacao);
        }
    }
}

// Eight sessions substitute the one old ticket at once, V3 and V2 alternately, each with a new ticket
// of its own: one substitutes, the others are refused as duplicates (unprefixed) and leave nothing.
TEST_F(Geracoes, ManySessionsSubstitutingOneOldTicketLeaveOneSubstitution)
{
    constexpr int n = 8;
    ExecRaw(Pares(n, false));
    const V respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "geracoes-dup", [](TSMVendas& v, int i) {
        std::shared_ptr<TZuDadosECF> ecf;
        rpc::Out<std::string> protocolo, chave;
        rpc::Out<std::int32_t> tipo;
        if (i % 2 == 0)
            v.ConfirmarSubstituicaoDePassagem_V3(PedidoAntigo<TVendaSubstituicaoV2>(kAntiga, 9860201 + i, 9860301 + i), false,
                                                 ecf, protocolo, chave, tipo, std::make_shared<TContrato>());
        else
            v.ConfirmarSubstituicaoDePassagem_V2(PedidoAntigo<TVendaSubstituicao>(kAntiga, 9860201 + i, 9860301 + i), false,
                                                 ecf, protocolo, chave, tipo, std::make_shared<TContrato>());
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), kDuplicada), n - 1);
    EXPECT_EQ(VinculosAntiga().size(), 1u);
    EXPECT_EQ(DevolucoesAgencia().size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id" + kFaixaGeracoes + " AND Confirmada = 1"), "1");
}
