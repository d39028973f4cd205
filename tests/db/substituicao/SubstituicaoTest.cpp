// A ticket substitution on a session against the database: the rows of the main path, the payment
// link, the old ticket's BPe event, the differences of the fourth generation and the refusals.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

#include "host/uConfigLocal.h"
#include "tests/support/LogDepuracao.h"

namespace {

V Vinculos()
{
    return ColumnRaw("SELECT CONCAT(Passagem_Id_Principal, '>', Passagem_Id_Vinculada, ':', Tipo, ':', IFNULL(TipoSubstituicao, '-'))"
                     " FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixa + " ORDER BY Id");
}

V Devolucoes()
{
    return ColumnRaw("SELECT CONCAT(I.MSGPA50_Id, '|', D.DevolucaoPassagemTipo_Id, '|', D.Automatica, '|', D.Confirmada, '|',"
                     " D.ValorRestituirViaAgencia, '|', D.ValorRestituirViaFatura, '|', D.Obs)"
                     " FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
                     " WHERE D.Seccionamento_Id_AgenciaEmitente = 9740001 ORDER BY D.Id");
}

V Carteira()
{
    return ColumnRaw("SELECT CONCAT(I.Tipo, '|', I.Valor, '|', IFNULL(I.Referencia_Id, '-'), '|', IFNULL(I.DataValidade, '-'))"
                     " FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
                     " WHERE C.Pessoa_Id = 9740801 ORDER BY I.Id");
}

std::string Devolucao() { return ScalarRaw("SELECT MAX(Id) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001"); }

} // namespace

// Type 1 on a BPE ticket with cash-back: the link carries the type, the refund the request's amounts to
// the cent, the wallet the agency amount for 8760 hours from the first sale and the ticket's cash-back;
// the sale is confirmed, the loyalty transaction written, and the same company gets the no-boarding event.
TEST_F(SubstituicaoDb, TheMainPathWritesEveryRow)
{
    PartidaProxima();
    auto p = Pedido();
    p->ValorRestituirViaFatura = C("12.34");
    p->Cashback->SetId(9740001);
    p->Cashback->SetDescricao("Volta");
    p->Cashback->SetValor(C("4.5"));
    p->Cashback->SetPercentagem(C("5"));

    const Resposta r = V5(p);
    EXPECT_TRUE(r.Resultado);
    EXPECT_EQ(r.Tipo, 1);
    EXPECT_EQ(r.Protocolo, "");
    EXPECT_EQ(r.Chave, "");
    EXPECT_EQ(Vinculos(), V{"9740201>9740202:3:1"});
    EXPECT_EQ(N(p->PassagemVinculo_Id), ScalarRaw("SELECT Id FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740201"));
    EXPECT_EQ(Devolucoes(), V{"9740201|9|1|1|30.5500|12.3400|Devolução automática pela substituição de passagem"});
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740201"), "D");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740202"), "N");
    EXPECT_EQ(Carteira(), (V{"Devolução|30.5500|" + Devolucao() + "|2028-02-29", "Cashback|4.5000|9740202|" +
                                 ScalarRaw("SELECT DATE(Func_HoraLocalSecc(9740001, '" + std::string(kRelogio) + "')) + INTERVAL 12 MONTH")}));
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(T.Referencia_Id, '|', I.MSGPA50_Id, '|', I.Documento) FROM TransacaoFidelidade T"
                        " JOIN TransacaoFidelidadeItens I ON I.TransacaoFidelidade_Id = T.Id WHERE T.Referencia_Id" + kFaixa),
              V{"9740002|9740202|974.000.000-01"});
    EXPECT_EQ(EventosEnviados(), V{"9740201:naoEmbarque"});
}

// Without the wallet flag, without a customer or without an agency amount, nothing reaches the wallet;
// without cash-back no cash-back credit either.
TEST_F(SubstituicaoDb, TheWalletCreditNeedsItsFourConditions)
{
    struct Caso {
        const char* nome;
        bool carteira;
        int pessoa;
        const char* agencia;
        V creditos;
    };
    const Caso casos[] = {
        {"all four", true, kCliente, "30.55", {"Devolução|30.5500"}},
        {"not to the wallet", false, kCliente, "30.55", {}},
        {"no customer", true, 0, "30.55", {}},
        {"no agency amount", true, kCliente, "0", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        auto p = Pedido();
        p->RestituirCarteiraDigital = c.carteira;
        p->VendaPessoa_Id = c.pessoa;
        p->ValorRestituirViaAgencia = C(c.agencia);
        EXPECT_TRUE(V5(p).Resultado);
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(I.Tipo, '|', I.Valor) FROM CarteiraDigitalItem I JOIN CarteiraDigital C"
                            " ON C.Id = I.CarteiraDigital_Id WHERE C.Pessoa_Id = 9740801"),
                  c.creditos);
        EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740201"), "D");
    }
}

// A ticket on a fiscal printer gets its computerised voucher (link 10 to the new ticket); "VOUCHER" and
// a model starting with "bpe" in any case get none.
TEST_F(SubstituicaoDb, OnlyAPrintedTicketGetsTheComputerisedVoucher)
{
    struct Caso {
        const char* modelo;
        const char* vinculos10;
    };
    const Caso casos[] = {{"ECF", "1"}, {"VOUCHER", "0"}, {"bpe", "0"}, {"BPeX", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        ExecRaw(Mundo());
        ExecRaw(std::string("UPDATE MyOrb.MSGPA50 SET Modelo = LPAD('") + c.modelo + "', 10, ' ') WHERE Id = 9740202");
        EXPECT_TRUE(V5(Pedido()).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 9740202 AND Tipo = 10"),
                  c.vinculos10);
    }
}

// A sale paid by payment link: V5 writes the refund and puts the old ticket back to "N" without
// confirming the sale; V4 leaves the old ticket refunded.
TEST_F(SubstituicaoDb, APaymentLinkKeepsTheOldTicketValidInTheFifthGenerationOnly)
{
    for (const bool quinta : {true, false}) {
        SCOPED_TRACE(quinta ? "V5" : "V4");
        ExecRaw(Mundo());
        ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9740002, 'Pagamento por link', 120)");
        EXPECT_TRUE(quinta ? V5(Pedido()).Resultado : V4(Pedido()).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740201"), quinta ? "N" : "D");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9740001"), "1");
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "0");
    }
}

// The old ticket's event: no-boarding for a typed substitution on the same company (the new ticket's
// own, or its line's owner's when it has none), else the cancellation; nothing for a non-BPe old
// ticket; a failing send leaves the substitution committed and returns True.
TEST_F(SubstituicaoDb, TheOldTicketsEventFollowsTypeAndCompany)
{
    struct Caso {
        const char* nome;
        bool tipada;
        std::string ajuste;
        V eventos;
    };
    const Caso casos[] = {
        {"typed, same company", true, "", {"9740201:naoEmbarque"}},
        {"type 0", false, "", {"9740201:cancelamento"}},
        {"typed, other company", true, "UPDATE MyOrb.MSGPA50 SET Empresa = '97402' WHERE Id = 9740202", {"9740201:cancelamento"}},
        {"typed, the new ticket's company from its line", true, "UPDATE MyOrb.MSGPA50 SET Empresa = NULL WHERE Id = 9740202",
         {"9740201:naoEmbarque"}},
        {"typed, the old ticket without company", true, "UPDATE MyOrb.MSGPA50 SET Empresa = NULL WHERE Id = 9740201",
         {"9740201:cancelamento"}},
        {"non-BPe old ticket", true, "UPDATE MyOrb.MSGPA50 SET Modelo = '       ECF' WHERE Id = 9740201", {}},
        {"lower-case bpe old ticket", true, "UPDATE MyOrb.MSGPA50 SET Modelo = '       bpe' WHERE Id = 9740201",
         {"9740201:naoEmbarque"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        if (c.tipada) PartidaProxima();
        if (!c.ajuste.empty()) ExecRaw(c.ajuste);
        GravarEventos();
        EXPECT_TRUE(V5(Pedido()).Resultado);
        EXPECT_EQ(EventosEnviados(), c.eventos);
    }

    ExecRaw(Mundo());
    GravarEventos();
    Eventos().falhar = true;
    ConfigLocal().SetSModoDebug(true);
    const bool ok = V5(Pedido()).Resultado;
    ConfigLocal().SetSModoDebug(false);
    EXPECT_TRUE(ok);
    EXPECT_EQ(EventosEnviados(), V{"9740201:cancelamento"});
    EXPECT_NE(korvane::test::LogDepuracao().find("ConfirmarSubstituicaoDePassagem_V3 EnviarEventoCancelamentoBPe - serviço fora do ar"),
              std::string::npos);
    EXPECT_EQ(Vinculos().size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740201"), "D");
}

// The duplicate rule: a type-3 link to an ordinary ticket refuses a second substitution unprefixed and
// writes nothing; a link to a travel-insurance voucher ("27") refuses it in V4 only.
TEST_F(SubstituicaoDb, ASecondSubstitutionOfTheOldTicketIsRefused)
{
    struct Caso {
        const char* nome;
        const char* tipoVinculada;
        bool quinta;
        bool recusa;
    };
    const Caso casos[] = {
        {"V5, ordinary ticket", "01", true, true},
        {"V5, insurance voucher", "27", true, false},
        {"V4, ordinary ticket", "01", false, true},
        {"V4, insurance voucher", "27", false, true},
        {"V5, linked ticket without a type", nullptr, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        ExecRaw(Bilhete(9740210, "2027-03-11", "15:00:00", "ANA", "123", "VOUCHER", "N", c.tipoVinculada ? c.tipoVinculada : "") +
                (c.tipoVinculada ? "" : " UPDATE MyOrb.MSGPA50 SET TipoBilh = NULL WHERE Id = 9740210;") +
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9740201, 9740210, 3)");
        const V antes = Estado();
        const std::string m = Mensagem([&] { c.quinta ? V5(Pedido()) : V4(Pedido()); });
        if (c.recusa) {
            EXPECT_EQ(m, kDuplicada);
            EXPECT_EQ(Estado(), antes);
        } else {
            EXPECT_EQ(m, "(sem erro)");
            EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740201"), "D");
        }
    }
}

// The old ticket's situation: V4 takes only "N"; V5 refuses a cancelled or refunded ticket (which it
// would refund again) and takes the others.
TEST_F(SubstituicaoDb, TheOldTicketsSituationIsChecked)
{
    const std::string recusa = kPrefixo + "Passagem a ser substituída está com situação diferente de normal!";
    struct Caso {
        const char* situacao;
        bool quinta;
        bool aceita;
    };
    const Caso casos[] = {
        {"N", true, true},  {"C", true, false}, {"D", true, false}, {"S", true, true},  {nullptr, true, true},
        {"N", false, true}, {"C", false, false}, {"D", false, false}, {"S", false, false}, {nullptr, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quinta ? "V5 " : "V4 ") + (c.situacao ? c.situacao : "NULL"));
        ExecRaw(Mundo());
        ExecRaw(std::string("UPDATE MyOrb.MSGPA50 SET SitBilh = ") + (c.situacao ? std::string("'") + c.situacao + "'" : "NULL") +
                " WHERE Id = 9740201");
        const V antes = Estado();
        const std::string m = Mensagem([&] { c.quinta ? V5(Pedido()) : V4(Pedido()); });
        if (c.aceita) {
            EXPECT_EQ(m, "(sem erro)");
        } else {
            EXPECT_EQ(m, recusa);
            EXPECT_EQ(Estado(), antes);
        }
    }
}

// V4 refunds through the second generation with the same amounts, links by type 3 without a type
// (no limit passed) and confirms the sale.
TEST_F(SubstituicaoDb, TheFourthGenerationRefundsAndLinksAsTheFifth)
{
    const Resposta r = V4(Pedido());
    EXPECT_TRUE(r.Resultado);
    EXPECT_EQ(r.Protocolo, "");
    EXPECT_EQ(r.Chave, "");
    EXPECT_EQ(Vinculos(), V{"9740201>9740202:3:-"});
    EXPECT_EQ(Devolucoes(), V{"9740201|9|1|1|30.5500|0.0000|Devolução automática pela substituição de passagem"});
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
    EXPECT_EQ(Carteira().size(), 1u);
}

// Missing arguments are plain errors that write nothing.
TEST_F(SubstituicaoDb, MissingArgumentsArePlainErrors)
{
    const V antes = Estado();
    std::shared_ptr<TZuDadosECF> semEcf;
    EXPECT_EQ(Mensagem([&] { V5(nullptr); }), "Substituição de passagem não informada!");
    EXPECT_EQ(Mensagem([&] { V5(Pedido(), false, nullptr, nullptr); }), "Contrato da venda não informado!");
    EXPECT_EQ(Mensagem([&] { V5(Pedido(), false, nullptr, std::make_shared<TContrato>(), nullptr); }),
              "Conta de reembolso não informada!");
    EXPECT_EQ(Mensagem([&] { V5(Pedido(), true, semEcf); }), "Dados do ECF não informados!");
    EXPECT_EQ(Mensagem([&] { V4(Pedido(), true, semEcf); }), "Dados do ECF não informados!");
    EXPECT_EQ(Estado(), antes);
    // A fiscal-printer sale in network mode goes through (the counters are not written then).
    auto ecf = std::make_shared<TZuDadosECF>();
    ecf->SetModoEmRede(true);
    EXPECT_TRUE(V5(Pedido(), true, ecf).Resultado);
}

// The old ticket's electronic boarding fee is cancelled with it; a ticket without one writes nothing there.
TEST_F(SubstituicaoDb, TheOldTicketsElectronicBoardingFeeIsCancelled)
{
    ExecRaw("INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem, status) VALUES (97401, 97402, 9740201, 'Normal')");
    EXPECT_TRUE(V5(Pedido()).Resultado);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(id_bilhete, '|', id_taxa, '|', status) FROM Embarque_Eletronico.embarque"
                        " WHERE id_passagem = 9740201 ORDER BY id"),
              (V{"97401|97402|Normal", "97401|97402|Cancelado"}));
}

// The cash-back packet names the new ticket's passenger's CPF (its person's when it has no passenger);
// without a CPF the cash-back module credits nothing and the substitution goes on.
TEST_F(SubstituicaoDb, TheCashbackGoesToThePassengersCPF)
{
    struct Caso {
        const char* nome;
        const char* passageiro;
        const char* pessoa;
        const char* creditos;
    };
    const Caso casos[] = {
        {"the passenger", "9740801", "9740803", "1"},
        {"no passenger: the person", "NULL", "9740801", "1"},
        {"a passenger without CPF", "9740803", "9740801", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        ExecRaw(std::string("INSERT INTO Pessoa (Id, NomeUsual) VALUES (9740803, 'Sem CPF');"
                            " UPDATE MyOrb.MSGPA50Complemento SET Passageiro_Id = ") + c.passageiro + ", Pessoa_Id = " + c.pessoa +
                " WHERE MSGPA50_Id = 9740202");
        auto p = Pedido();
        p->RestituirCarteiraDigital = false;
        p->Cashback->SetId(9740001);
        p->Cashback->SetValor(C("4.5"));
        EXPECT_TRUE(V5(p).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem WHERE Tipo = 'Cashback' AND Referencia_Id = 9740202"),
                  c.creditos);
    }
}
