// TSMVendas's sale confirmation against the database: the fiscal-printer counters, the requisition
// steps and the pending-ticket row, the PIX renumbering, a link sale, a refused item, the ALP link and
// its pending check, the header-only entry points, and one sale confirmed by two sessions at once.
#include "tests/db/confirmacaovenda/ConfirmacaoVendaFixture.h"

#include "tests/support/AoMesmoTempo.h"

using namespace confirmacaovendatest;

namespace {

using Confirmacao = ConfirmacaoVendaDb;

std::shared_ptr<TZuDadosECF> DadosECF(bool modoEmRede = false)
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("SER8701");
    d->SetCOO("100");
    d->SetCCF("50");
    d->SetGRG("7");
    d->SetGNF("20");
    d->SetCRZ("5");
    d->SetCRO("2");
    d->SetCBP("0");
    d->SetNumeroOrdemUsuario("1");
    d->SetTotalizadorParcial(10.0);
    d->SetModoEmRede(modoEmRede);
    return d;
}

// Three fiscal-printer tickets: CCF + n, COO + 2n - 1, GRG and GNF + n, the totaliser of the first the
// partial one and of the others the ticket's value to the cent plus it, the printer's last number; the
// header confirmed and each ticket with its note. In network mode the printer's counters stay out.
TEST_F(Confirmacao, FiscalPrinterCountersOverThreeTickets)
{
    for (bool rede : {false, true}) {
        SCOPED_TRACE(rede ? "network mode" : "printer");
        ReiniciarMundo();
        const std::vector<Bilhete> b = {{87101, 87001, "40", "01", "N", "ECF87011", true},
                                        {87102, 87001, "35.5", "01", "N", "ECF87011", true},
                                        {87103, 87001, "20.125", "01", "N", "ECF87011", true}};
        Bilhetes(b);
        EXPECT_EQ(Confirmar(Pacote({{b[0]}, {b[1]}, {b[2]}}), 87001, 0, DadosECF(rede)), "(sem erro)");
        const V contadores = ColumnRaw(
            "SELECT CONCAT_WS('|', MSGPA50_Id, IFNULL(COO, '-'), IFNULL(CCF, '-'), IFNULL(GRG, '-'), IFNULL(GNF, '-'),"
            " IFNULL(CAST(Totalizador AS DECIMAL(10, 2)), '-'), IFNULL(NumeroECF, '-'), IFNULL(ECFItem_Id, '-'),"
            " IFNULL(CRZ, '-'), IFNULL(NF, '-'))"
            " FROM VendaItemECF WHERE Venda_Id = 87001 ORDER BY MSGPA50_Id");
        if (rede) {
            EXPECT_EQ(contadores, (V{"87101|-|-|-|-|-|-|-|-|-", "87102|-|-|-|-|-|-|-|-|-", "87103|-|-|-|-|-|-|-|-|-"}));
            EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 87001"), "0");
        } else {
            // 35.50 + 4.50 = 40.00; 20.125 + 4.50 = 24.625, to the even cent 24.62.
            EXPECT_EQ(contadores, (V{"87101|101|51|8|21|10.00|SER8701|87001|5|-", "87102|103|52|9|22|50.00|SER8701|87001|5|-",
                                     "87103|105|53|10|23|34.62|SER8701|87001|5|-"}));
            EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 87001"), "87103");
        }
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(Confirmada, '|', DataOperacao IS NOT NULL, '|', HoraRegistro IS NOT NULL)"
                            " FROM Venda WHERE Id = 87001"),
                  "1|1|1");
        const V notas = ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '08701' AND CBILHET = '0000087102'",
                                  "MyOrb");
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_NE(notas[0].find("Confirmação de venda - Confirmação"), std::string::npos) << notas[0];
        EXPECT_NE(notas[0].find("Linha........: L870\r\nDescrição....: Linha da Confirmação\r\nData saída...: 10/01/2027"
                                "\r\nHora saída...: 14:30"),
                  std::string::npos)
            << notas[0];
    }
}

// A fiscal-printer ticket whose point of sale has no printer fails the whole confirmation.
TEST_F(Confirmacao, AFiscalPrinterTicketWithoutPrinterFailsTheSale)
{
    Bilhetes({{87101, 87001, "40", "01", "N", "ECF87011", true}});
    ExecRaw("UPDATE ECFItem SET PDV = 4 WHERE Id = 87001");
    EXPECT_EQ(Confirmar(Pacote({{{87101, 87001, "40", "01", "N", "ECF87011", true}}}), 87001, 0, DadosECF()),
              "Impressora não cadastrada ou indisponível ECF no caixa 3");
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 87001"), "0");
}

// A requisitioned ticket of fare 45.00 under a contract discount of 5.00: the record keeps 45.00 and
// no terms, the pending-ticket row the gross 50.00 with the discount; both tickets share one new
// requisition header, the contract carries its id, and the module forgets the contract when the call
// ends, also when it fails.
TEST_F(Confirmacao, ARequisitionWritesTheNetFareAndTheGrossPendingRow)
{
    const std::vector<Bilhete> b = {{87101, 87001, "45", "02"}, {87102, 87001, "30", "02"}};
    Bilhetes(b);
    auto contrato = std::make_shared<TContrato>();
    contrato->Id = 87001;
    contrato->NumeroManual = "REQ-87";
    contrato->Qtd_PassagemEmitir = 2;
    double total = 12.5;
    auto ecf = std::make_shared<TZuDadosECF>();
    const rtl::Variant pacote = Pacote({{b[0], 87201, rtl::Currency(5)}, {b[1], 87202, rtl::Currency(), rtl::Currency(2)}});
    EXPECT_EQ(Mensagem([&] { vendas.ConfirmarVendaRequisitada(pacote, 87001, "Linha", Sessao(), 0, contrato, total, ecf); }),
              "(sem erro)");
    EXPECT_EQ(total, 12.5);
    EXPECT_EQ(vendas.FContrato, nullptr);
    const std::string requisicao = ScalarRaw("SELECT Id FROM Requisicao WHERE Contrato_Id = 87001");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Requisicao WHERE Contrato_Id = 87001"), "1");
    EXPECT_EQ(std::to_string(contrato->Requisicao_Id), requisicao);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Seccionamento_Id_Agencia, Pessoa_Id_Agente, NumeroManual, Situacao,"
                        " Confirmada, QtdMaxPassagem, DataEmissao = CURRENT_DATE) FROM Requisicao WHERE Contrato_Id = 87001"),
              "87001|87091|REQ-87|Normal|1|2|1");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Id, Tarifa, Desconto, Acres, IFNULL(NumReq, '-')) FROM MSGPA50"
                        " WHERE Id IN (87101, 87102) ORDER BY Id",
                        "MyOrb"),
              (V{"87101|45.0000|0.0000|0.0000|-", "87102|30.0000|0.0000|0.0000|-"}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', A50cBilhete, Contrato_Id, Requisicao_Id = " + requisicao +
                        ", PassagemRequisitadaItinerario_Id, A50nTarifa, ValorDesconto, ValorAcrescimo, Seguro, Adicionais,"
                        " TaxaEmbarque, A50cEmpresa, A50cCodAgExt, DATE(DataVenda), Situacao)"
                        " FROM PassagemTemp WHERE A50Codigo = '08701' ORDER BY A50cBilhete"),
              (V{"0000087101|87001|1|87201|50.0000|5.0000|0.0000|1.5000|0.7500|2.2500|08701|8701|2027-01-05|Normal",
                 "0000087102|87001|1|87202|28.0000|0.0000|2.0000|1.5000|0.7500|2.2500|08701|8701|2027-01-05|Normal"}));
    EXPECT_NE(ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CBILHET = '0000087101'", "MyOrb")
                  .find("Confirmação de venda - Passagem requisitada"),
              std::string::npos);

    // A failing call clears the contract too.
    Bilhetes({{87103, 87002, "45", "02", "C"}});
    EXPECT_EQ(Mensagem([&] {
                  vendas.ConfirmarVendaRequisitada(Pacote({{{87103, 87002, "45", "02", "C"}}}), 87002, "Linha", Sessao(),
                                                   0, contrato, total, ecf);
              }),
              "Item da venda cancelado ou substituído.");
    EXPECT_EQ(vendas.FContrato, nullptr);
}

// A requisitioned ticket ("14", or "02" without ALP) needs the call's contract: ConfirmarValidarVenda
// refuses it, and nothing of the sale is written.
TEST_F(Confirmacao, ARequisitionStepWithoutAContractRefuses)
{
    for (const char* tipo : {"02", "14"}) {
        SCOPED_TRACE(tipo);
        ReiniciarMundo();
        const Bilhete b{87101, 87001, "45", tipo};
        Bilhetes({b});
        EXPECT_EQ(Confirmar(Pacote({{b, 87201, rtl::Currency(5)}}), 87001),
                  "Venda requisitada sem contrato: a passagem requisitada não pode ser confirmada.");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemTemp WHERE A50Codigo = '08701'"), "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Requisicao WHERE Contrato_Id = 87001"), "0");
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 87001"), "0");
    }
}

// A PIX sale: its electronic tickets not yet under the PIX company get that company, the "VOUCHER"
// model and the next numbers of its counter, and a copy of their history under the new identity (the
// old lines stay); a ticket under the PIX company already keeps its number.
TEST_F(Confirmacao, APixSaleRenumbersItsTicketsUnderThePixCompanyWithTheirHistory)
{
    Bilhete ja{87103, 87001, "30"};
    ja.codigo = "08799";
    ja.modelo = "VOUCHER";
    Bilhetes({{87101, 87001}, {87102, 87001, "35", "01", "N", "VOUCHER"}, ja});
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (87001, 'PIX', 105);"
            " INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, MOP) VALUES"
            " ('08701', '       BPE', '    1', '0000087101', '01', 'Nota antiga')");
    EXPECT_EQ(Confirmar(Pacote({{{87101, 87001}}, {{87102, 87001, "35", "01", "N", "VOUCHER"}}, {ja}}), 87001),
              "(sem erro)");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Id, Codigo, Modelo, Serie, Bilhete) FROM MSGPA50"
                        " WHERE Id BETWEEN 87101 AND 87103 ORDER BY Id",
                        "MyOrb"),
              (V{"87101|08799|   VOUCHER|    7|0000000501", "87102|08799|   VOUCHER|    7|0000000502",
                 "87103|08799|   VOUCHER|    1|0000087103"}));
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Empresa = '08799'"), "502");
    // The old identity keeps its two lines (the old note and the confirmation's); the new one has copies.
    const std::string antigas = "SELECT CONCAT(cOrdem, '|', LEFT(MOP, 11)) FROM MSATA63 WHERE CCODIGO = '08701'"
                                " AND CMOD = '       BPE' AND CSERIE = '    1' AND CBILHET = '0000087101' ORDER BY cOrdem";
    const std::string novas = "SELECT CONCAT(cOrdem, '|', LEFT(MOP, 11)) FROM MSATA63 WHERE CCODIGO = '08799'"
                              " AND CMOD = '   VOUCHER' AND CSERIE = '    7' AND CBILHET = '0000000501' ORDER BY cOrdem";
    EXPECT_EQ(ColumnRaw(antigas, "MyOrb").size(), 2u);
    EXPECT_EQ(ColumnRaw(novas, "MyOrb"), ColumnRaw(antigas, "MyOrb"));
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 87001"), "1");
}

// A sale with a payment link is confirmed in all but its header, which stays open.
TEST_F(Confirmacao, ALinkSaleStaysOpen)
{
    Bilhetes({{87101, 87001}});
    ExecRaw("INSERT INTO VendaPagamentoLink (Venda_Id, Link) VALUES (87001, 'https://pagar.exemplo/87001')");
    EXPECT_EQ(Confirmar(Pacote({{{87101, 87001}, 0, {}, {}, "8702"}}), 87001), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Confirmada, '|', IFNULL(DataRegistro, '-')) FROM Venda WHERE Id = 87001"), "0|-");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSATA63 WHERE CBILHET = '0000087101'", "MyOrb"), "1");
    // The alternative boarding of the row, once.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Embarque_Codigo, '|', Seccionamento_Id) FROM MSGPA50EmbarqueAlternativo"
                        " WHERE MSGPA50_Id = 87101",
                        "MyOrb"),
              "8702|87002");
}

// A cancelled or substituted ticket anywhere in the packet refuses the sale and leaves nothing of the
// call: no note, no counter, no pending row, the header open, the PIX numbers untouched.
TEST_F(Confirmacao, ACancelledOrSubstitutedItemLeavesNothing)
{
    for (const char* situacao : {"C", "S"}) {
        SCOPED_TRACE(situacao);
        ReiniciarMundo();
        const std::vector<Bilhete> b = {{87101, 87001, "40", "01", "N", "ECF87011", true},
                                        {87102, 87001},
                                        {87103, 87001, "40", "03", situacao}};
        Bilhetes(b);
        ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (87001, 'PIX', 80)");
        EXPECT_EQ(Confirmar(Pacote({{b[0]}, {b[1]}, {b[2]}}), 87001, 87001, DadosECF()),
                  "Item da venda cancelado ou substituído.");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSATA63 WHERE CCODIGO IN ('08701', '08799')", "MyOrb"), "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 87001 AND COO IS NOT NULL"), "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemTemp WHERE A50Codigo = '08701'"), "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 87000 AND 87999"), "0");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(Confirmada, '|', IFNULL(DataRegistro, '-')) FROM Venda WHERE Id = 87001"), "0|-");
        EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Empresa = '08799'"), "500");
        EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 87001"), "0");
    }
}

// ALP tickets: each is linked to the itinerary it matches and gets its pending-ticket row (no
// contract); while the ALP still has a seat to issue the sale is refused with nothing left; a ticket
// that matches no itinerary is only logged, and the pending check then refuses.
TEST_F(Confirmacao, AlpTicketsAreLinkedAndAPendingItineraryRefusesTheSale)
{
    struct Caso {
        const char* nome;
        std::vector<Bilhete> bilhetes;
        const char* destinoSegundo; // CodDes of the second ticket, when there is one
        const char* mensagem;
        const char* vinculos;
    } casos[] = {
        {"both seats", {{87101, 87001, "40", "03"}, {87102, 87001, "40", "03"}}, "8702", "(sem erro)", "87011|87101,87011|87102"},
        {"one seat left", {{87101, 87001, "40", "03"}}, nullptr, "Existem itinerários pendentes nesta ALP.", ""},
        {"a ticket of another leg", {{87101, 87001, "40", "03"}, {87102, 87001, "40", "03"}}, "8701",
         "Existem itinerários pendentes nesta ALP.", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        Bilhetes(c.bilhetes);
        if (c.destinoSegundo) ExecRaw(std::string("UPDATE MyOrb.MSGPA50 SET CodDes = '") + c.destinoSegundo + "' WHERE Id = 87102");
        std::vector<Linha> linhas;
        for (const Bilhete& b : c.bilhetes) linhas.push_back({b});
        EXPECT_EQ(Confirmar(Pacote(linhas), 87001, 87001), c.mensagem);
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT(ALPPassagem_Id, '|', MSGPA50_Id) ORDER BY MSGPA50_Id), '')"
                            " FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 87000 AND 87999"),
                  c.vinculos);
        if (std::string(c.mensagem) == "(sem erro)") {
            EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', A50cBilhete, IFNULL(Contrato_Id, '-'), IFNULL(Requisicao_Id, '-'),"
                                " IFNULL(PassagemRequisitadaItinerario_Id, '-'), A50nTarifa) FROM PassagemTemp"
                                " WHERE A50Codigo = '08701' ORDER BY A50cBilhete"),
                      (V{"0000087101|-|-|-|40.0000", "0000087102|-|-|-|40.0000"}));
            const std::string nota = ScalarRaw("SELECT MOP FROM MSATA63 WHERE CBILHET = '0000087101'", "MyOrb");
            EXPECT_NE(nota.find("Confirmação de venda - ALP/Televenda/Web"), std::string::npos) << nota;
            EXPECT_NE(nota.find("\r\nALP ID.......: 87001"), std::string::npos) << nota;
        } else {
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemTemp WHERE A50Codigo = '08701'"), "0");
            EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 87001"), "0");
        }
    }
}

// A ticket linked by the ALP's reservation gets the link's history line.
TEST_F(Confirmacao, AnAlpTicketOfAReservationGetsTheLinksHistoryLine)
{
    Bilhetes({{87101, 87001, "40", "03"}, {87102, 87001, "40", "03"}, {87110, 87009, "40", "04", "S", "RESERVA"}});
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (87110, 87101, 7)");
    EXPECT_EQ(Confirmar(Pacote({{{87101, 87001, "40", "03"}}, {{87102, 87001, "40", "03"}}}), 87001, 87001), "(sem erro)");
    const V notas = ColumnRaw("SELECT MOP FROM MSATA63 WHERE CBILHET = '0000087101' ORDER BY cOrdem", "MyOrb");
    ASSERT_EQ(notas.size(), 2u);
    EXPECT_NE(notas[1].find("Operação.....: Vinculo ALP Reserva / Passagem \r\n08701 / RESERVA / 1 / 0000087110\r\n"
                            "ALP Id.......: 87001\r\nUsuário......: 8709 - Caixa da Confirmação\r\nData e hora..: "),
              std::string::npos)
        << notas[1];
}

// Two sessions confirm one PIX sale with a loyalty passenger at the same moment, and then the point of
// sale sends it once more: every call answers True, the tickets are renumbered once, and the sale
// has one loyalty transaction.
TEST_F(Confirmacao, OneSaleConfirmedByTwoSessionsAtOnceRecordsLoyaltyAndPixOnce)
{
    Bilhete a{87101, 87001, "40"}, b{87102, 87001, "35"};
    a.pessoa = b.pessoa = 87060;
    Bilhetes({a, b});
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (87001, 'PIX', 84)");
    const rtl::Variant pacote = Pacote({{a}, {b}});
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(2, "confirmacaovenda", [&](TSMVendas& modulo, int) {
        rpc::Out<double> desconto;
        rpc::Out<std::int32_t> id;
        auto ecf = std::make_shared<TZuDadosECF>();
        if (!modulo.ConfirmarValidarVenda(pacote, 87001, "Linha", Sessao(), 0, desconto, id, ecf))
            throw std::runtime_error("False");
    });
    EXPECT_EQ(respostas, (V{"(sem erro)", "(sem erro)"}));
    EXPECT_EQ(Confirmar(pacote, 87001), "(sem erro)");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Id, Codigo, Bilhete) FROM MSGPA50 WHERE Id IN (87101, 87102) ORDER BY Id",
                        "MyOrb"),
              (V{"87101|08799|0000000501", "87102|08799|0000000502"}));
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Empresa = '08799'"), "502");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id = 87001"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidadeItens WHERE MSGPA50_Id IN (87101, 87102)"), "2");
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 87001"), "1");
}

// The entry points that only mark a header, and the pending POS card.
TEST_F(Confirmacao, HeaderOnlyEntryPointsAndThePendingPosCard)
{
    vendas.ConfirmarVendaSeccionamento(87001, 87001);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Confirmada, '|', DataOperacao = DataRegistro, '|', HoraRegistro IS NOT NULL)"
                        " FROM Venda WHERE Id = 87001"),
              "1|1|1");
    vendas.ConfirmarVenda_Id(87002);
    vendas.ConfirmarVenda_Id(87002); // again: nothing more changes
    vendas.ConfirmarVenda_Id(87999 + 1); // an unknown sale is no error
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Confirmada, '|', IFNULL(DataRegistro, '-')) FROM Venda WHERE Id = 87002"), "1|-");

    ExecRaw("INSERT INTO CartaoPOS (Id, Valor, Tipo) VALUES (87001, 50, 1)");
    auto pos = std::make_shared<TCartaoPOS>();
    pos->Id = 87001;
    pos->Empresa_Id = 3;
    pos->RedeTEF_Id = 4;
    pos->BandeiraTEF_Id = 5;
    pos->Tipo = 0;
    pos->NumeroDocumento = "DOC-87";
    pos->Valor = rtl::Currency(99); // not used
    EXPECT_TRUE(vendas.ConfirmarPOSPendente(pos));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Empresa_Id, RedeTEF_Id, BandeiraTEF_Id, Tipo, NumeroDocumento, Valor)"
                        " FROM CartaoPOS WHERE Id = 87001"),
              "3|4|5|0|DOC-87|50.0000");
}

// The form marker marks a form used only when a ticket record of its identity exists.
TEST_F(Confirmacao, TheFormIsMarkedUsedOnlyWithItsTicketRecord)
{
    ExecRaw("DELETE FROM ProdutoIndividual WHERE Id BETWEEN 87000 AND 87999;"
            " DELETE FROM ProdutoImpresso WHERE Produto_Id BETWEEN 87000 AND 87999;"
            " DELETE FROM Produto WHERE Id BETWEEN 87000 AND 87999;"
            " DELETE FROM ModeloImpresso WHERE Id BETWEEN 87000 AND 87999; DELETE FROM SerieImpresso WHERE Id BETWEEN 87000 AND 87999;"
            " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (87001, 'PAS87'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (87001, 'S');"
            " INSERT INTO Produto (Id, Codigo, Descricao, Tipo, Pessoa_Id_Empresa) VALUES (87001, 'P87', 'Passagem 87', 'Impresso', 87050);"
            " INSERT INTO ProdutoImpresso (Produto_Id, ModeloImpresso_Id, SerieImpresso_Id) VALUES (87001, 87001, 87001);"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Utilizado) VALUES (87001, 87001, 51, 0), (87002, 87001, 52, 0);"
            " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete) VALUES (87101, '08701', '     PAS87', '    S', '0000000051')");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    vendas.MarcarImpressoComoUtilizado("08701", "PAS87", "S", 51, c);
    vendas.MarcarImpressoComoUtilizado("08701", "PAS87", "S", 52, c);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Numero, '|', Utilizado) FROM ProdutoIndividual WHERE Produto_Id = 87001 ORDER BY Numero"),
              (V{"51|1", "52|0"}));
}

} // namespace
