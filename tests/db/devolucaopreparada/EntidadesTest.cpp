// Refunds prepared as entities: the item of one ticket (its refusals, amounts and card detection), the
// header saved unconfirmed and unnumbered, the items saved in one transaction and refused for a
// confirmed refund, the load of a stored refund with the fine per its flag, and the removal of one
// ticket.
#include "tests/db/devolucaopreparada/PreparadaFixture.h"

using namespace devprep;
namespace bj = boost::json;

namespace {

// as_string throws when the value is of another kind, so a field that changes its JSON type fails
// the test instead of being converted.
std::string Texto(const bj::value& v) { return std::string(v.as_string()); }
// A number of the JSON form, whether it came as an integer or a fraction.
double N(const bj::value& v) { return v.to_number<double>(); }
// The items of an owned list's JSON form (its FItems array, padded with nulls to its capacity).
std::vector<bj::value> Itens(const bj::value& lista)
{
    // Returns copies without the padding: counted with its nulls, the array would show the list's
    // capacity and not its number of items. Being copies, they also outlive a JSON value that was
    // only a temporary.
    std::vector<bj::value> itens;
    for (const bj::value& i : Campos(lista).at("FItems").as_array())
        if (!i.is_null()) itens.push_back(i);
    return itens;
}

} // namespace

TEST_F(PreparadaDb, TheItemOfATicketIsRefusedInOrder)
{
    // Some tickets meet more than one refusal, which is what tests the order. Ticket 9690006 is
    // both of type '11' and without values, and must be refused as a free senior; 9690004 has no
    // values only. Ticket 9690010 has nothing but a fee of 5.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 9690002;"
            " UPDATE MyOrb.MSGPA50 SET Tarifa = 0, Seguro = 0, TaxaEmb = 0 WHERE Id IN (9690004, 9690006);"
            " UPDATE MyOrb.MSGPA50 SET TipoBilh = '11' WHERE Id IN (9690006, 9690008);"
            " UPDATE MyOrb.MSGPA50 SET Tarifa = 0, Seguro = 0, TaxaEmb = 5 WHERE Id = 9690010;"
            " UPDATE MyOrb.MSGPA50 SET Codigo = '00968' WHERE Id = 9690012");
    // Prepared after the update above, so this refund already holds a ticket of company 00968 when
    // one of 00969 is offered to it.
    const int comOutraEmpresa = Preparar({9690012});
    // Its item is stored with credit 1, while the ticket offered later has credit 0: that
    // difference is the other form of payment.
    const int comCredito = Preparar({9690014}, kAgencia, true, true, 1);
    const int comUm = Preparar({9690016});
    // A refund id of 0 asks for an item outside any stored refund, so just the ticket's own checks
    // can refuse it. An empty erro means the item is accepted. Ticket 9690010 appears twice to
    // show the fee deciding: refused when it is not returned, accepted when it is.
    struct Caso {
        const char* nome;
        int devolucao;
        int passagem;
        bool devolverTaxa;
        std::string erro;
    } casos[] = {
        {"unknown ticket", 0, 9690099, true, "Passagem não encontrada no sistema."},
        {"cancelled", 0, 9690002, true, "A passagem informada está cancelada."},
        {"free senior", 0, 9690006, true,
         "A passagem informada é idoso gratuita.\r\nNão é possível fazer a devolução: Realize o evento não embarque."},
        {"no values", 0, 9690004, true, "Operação não permitida para passagem sem valores."},
        {"only a fee not returned", 0, 9690010, false, "Operação não permitida para passagem sem valores."},
        {"other company", comOutraEmpresa, 9690018, true, "Só é possível incluir bilhetes da mesma empresa"},
        {"already in the refund", comUm, 9690016, true, "Passagem duplicada!\rEssa passagem já existe neste registro."},
        {"other payment", comCredito, 9690018, true, "Só é possível incluir bilhetes com a mesma\rforma de pagamento e acerto."},
        {"a fee returned is a value", 0, 9690010, true, ""},
        {"same payment", comUm, 9690018, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Mensagem([&] {
                      devolucao.DevolucaoPassagemItem(c.devolucao, "00969", "1", Modelo(c.passagem), Numero(c.passagem),
                                                      c.devolverTaxa, false, Sessao());
                  }),
                  c.erro.empty() ? "(sem erro)" : c.erro);
    }
    // Only the three items prepared at the start. Asking for an item saves nothing, not even when
    // it is accepted.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099"), "3");
}

TEST_F(PreparadaDb, TheItemCarriesItsAmountsFareViewAndCardSettlement)
{
    // Ticket 9690001 sold in sale 9690001: 107.00 cash (plan 10) and a credit card of 60.00; ticket
    // 9690003 of the same sale already in a confirmed refund with 30.00 cash and 10.00 card.
    ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9690001, 9690001, 9690001), (9690003, 9690001, 9690003);"
            " INSERT INTO PlanoAcerto (Planopagto_Id, Valor) VALUES (10, 107);"
            " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (9690001, LAST_INSERT_ID());"
            " INSERT INTO AcertoTEF (TipoCartao, CodigoAutorizacao, Valor, Venda_Id) VALUES (1, 'AUT969', 60, 9690001);"
            " INSERT INTO DevolucaoPassagem (Seccionamento_Id_AgenciaEmitente, Confirmada, Situacao, DevolucaoPassagemTipo_Id)"
            "  VALUES (9690001, 1, 'Devolução', 9690001);"
            " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro, ValorCredito)"
            "  VALUES (LAST_INSERT_ID(), 9690003, 30, 10);"
            " UPDATE MyOrb.MSGPA50 SET TipoBilh = '11', Tarifa = 50 WHERE Id = 9690001;"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (9690001, 4, 1)");
    // Company and number are given unpadded, and refund 0 means that no stored refund is involved.
    // The first flag says that the boarding fee is not returned, which shows in the total and in
    // the fare view below.
    const bj::value item =
        devolucao.DevolucaoPassagemItem(0, "969", "1", "BPE", "9690001", false, true, Sessao());
    // The JSON names the entity type beside its fields, and the nested ticket does the same. This
    // name is part of the format, so renaming a type changes what the reader of the JSON gets.
    EXPECT_EQ(Texto(item.at("type")), "tbDevolucao.Item.TCLDevolucaoPassagemItem");
    const bj::object& f = Campos(item);
    EXPECT_EQ(f.at("FMSGPA50_Id"), 9690001);
    EXPECT_DOUBLE_EQ(N(f.at("FTotal")), 57);         // 50 + 4 + 1 + 2 (insurance), the fee not returned
    // The insurance counts in the total but not in the base of the fine: 5 % of 55 is 2.75, where
    // 5 % of 57 would be 2.85.
    EXPECT_DOUBLE_EQ(N(f.at("FMulta")), 2.75);       // 5 % of 50 + 4 + 1
    // What the sale still has to give back: the amount paid in cash less what refunds of its other
    // tickets already took. The card amount below works the same way, separately.
    EXPECT_DOUBLE_EQ(N(f.at("FValorDinheiro")), 77); // 107 - 30
    EXPECT_DOUBLE_EQ(N(f.at("FValorCredito")), 50);  // 60 - 10
    // Nobody passed a credit flag: it is set because the sale has a credit-card settlement, whose
    // authorization code comes along in the next field.
    EXPECT_EQ(f.at("FCredito"), 1);        // the sale's credit card
    EXPECT_EQ(Texto(f.at("FCodigoRecebimento")), "AUT969");
    // Type '11' with a fare of 50 counts as a partly free senior. With no values at all the same
    // type is refused, as the test before this one shows.
    EXPECT_EQ(f.at("FIdosoParcial"), true);
    EXPECT_EQ(f.at("FeForaDoPrazo"), 0);
    EXPECT_EQ(f.at("FVenda_Id"), 9690001);
    const bj::object& vista = Campos(f.at("FPassagem"));
    EXPECT_EQ(Texto(f.at("FPassagem").at("type")), "tbDevolucao.Passagem.TCLDevolucaoPassagem");
    EXPECT_EQ(Texto(vista.at("FPassagem_Bilhete")), "9690001");
    EXPECT_DOUBLE_EQ(N(vista.at("FTarifa")), 50);
    // The ticket has a fee of 5, but the view shows 0 because it is not returned. The second item
    // below, with the fee returned, shows 5.
    EXPECT_DOUBLE_EQ(N(vista.at("FTaxaEmb")), 0);
    EXPECT_DOUBLE_EQ(N(vista.at("FIntermediacaoValor")), 4);
    EXPECT_EQ(Texto(vista.at("FItinerario")), "Preparada Centro x Preparada Bloqueada");
    EXPECT_EQ(Texto(vista.at("FAgencia_Codigo")), "9691");

    // Into a stored refund of that sale: what this refund already holds counts as taken. The payment
    // check compares the item before its card detection: the first item (credit 0, the sale's plan)
    // and the new one agree.
    const int id = Preparar({});
    // No Id is given, so the row is saved as a new item. Its 20 in cash and 5 on the card are the
    // amounts the next item has to find already taken.
    rtl::Variant pacote = PacoteItens({{.Devolucao_Id = id, .MSGPA50_Id = 9690005, .ValorDinheiro = 20, .ValorCredito = 5}});
    // Stops the test on failure, since the amounts expected below count on this item being stored.
    ASSERT_TRUE(devolucao.ExecuteItens(pacote));
    // Puts ticket 9690005 into sale 9690001, so that the item just stored belongs to the same sale
    // as the ticket asked for next.
    ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9690005, 9690001, 9690005)");
    const bj::value segundo = devolucao.DevolucaoPassagemItem(id, "00969", "1", "BPE", "9690001", true, false, Sessao());
    EXPECT_DOUBLE_EQ(N(Campos(segundo).at("FValorDinheiro")), 57); // 107 - 30 - 20
    EXPECT_DOUBLE_EQ(N(Campos(segundo).at("FValorCredito")), 45);  // 60 - 10 - 5
    // The 57 of the first item plus the fee of 5.
    EXPECT_DOUBLE_EQ(N(Campos(segundo).at("FTotal")), 62);         // the fee returned
    EXPECT_DOUBLE_EQ(N(Campos(Campos(segundo).at("FPassagem")).at("FTaxaEmb")), 5);
}

TEST_F(PreparadaDb, ExecuteSavesANewHeaderUnconfirmedAndKeepsAStoredNumber)
{
    auto d = Cabecalho();
    // The caller asks for a number and for a confirmed refund. Neither may be accepted from a new
    // header: the row below shows no number and 0, as both are given by the confirmation.
    d->SetNumero("777777");
    d->SetConfirmada(1);
    devolucao.Execute(d);
    // Execute writes the new key back into the entity. The second save depends on it to find the
    // row.
    ASSERT_GT(d->Id(), 0);
    const std::string onde = " FROM DevolucaoPassagem WHERE Id = " + std::to_string(d->Id());
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Numero, '-'), Confirmada, Situacao, CobrarMulta, Obs,"
                        " ValorRestituirViaAgencia)" + onde),
              "-|0|Devolução|1|Preparada|100.0000");
    // Only that some history exists for this key; the number of entries is left open.
    EXPECT_NE(ScalarRaw("SELECT COUNT(*) FROM Historico.Historico WHERE Entidade = 'DevolucaoPassagem' AND Chave = " +
                        std::to_string(d->Id())),
              "0");

    // Numbered and confirmed elsewhere: a save keeps both and changes the rest.
    ExecRaw("UPDATE DevolucaoPassagem SET Numero = 9690555, Confirmada = 1 WHERE Id = " + std::to_string(d->Id()));
    // Both values differ from the stored ones on purpose. With equal values an overwrite would go
    // unnoticed.
    d->SetNumero("1");
    d->SetConfirmada(0);
    d->SetObs("Alterada");
    // The entity has its key now, so the same call updates the row instead of adding one.
    devolucao.Execute(d);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Numero, Confirmada, Obs)" + onde), "9690555|1|Alterada");

    // An unknown key: the entity layer's refusal, the key kept.
    auto fantasma = Cabecalho();
    fantasma->SetId(9699999);
    // A key other than 0 always means a change. When no row has it, the save fails instead of
    // falling back to an insert.
    EXPECT_EQ(Mensagem([&] { devolucao.Execute(fantasma); }), "Erro ao alterar!");
    EXPECT_EQ(fantasma->Id(), 9699999);
}

TEST_F(PreparadaDb, ExecuteItensWritesAllOrNothingAndOnlyIntoAnOpenRefund)
{
    const int id = Preparar({9690002});
    const int outra = Preparar({9690004});
    // The item's key stays text because it goes both into packets, through stoi, and into messages
    // and queries.
    const std::string item = ScalarRaw("SELECT Id FROM DevolucaoPassagemItem WHERE MSGPA50_Id = 9690002");
    const std::string daOutra = ScalarRaw("SELECT Id FROM DevolucaoPassagemItem WHERE MSGPA50_Id = 9690004");

    // An update and an insert together.
    rtl::Variant pacote = PacoteItens({{.Id = std::stoi(item), .Devolucao_Id = id, .MSGPA50_Id = 9690002, .Credito = 1,
                                        .ValorDinheiro = 12.34, .ValorCredito = 1.5},
                                       {.Devolucao_Id = id, .MSGPA50_Id = 9690006, .ValorDinheiro = 7}});
    EXPECT_TRUE(devolucao.ExecuteItens(pacote));
    // The second row shows what the fields left out of the packet become: credit 0 and card amount
    // 0. The first shows the stored item replaced in place, still ahead of the new one by Id.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Credito, ValorDinheiro, ValorCredito) FROM DevolucaoPassagemItem"
                        " WHERE DevolucaoPassagem_Id = " + std::to_string(id) + " ORDER BY Id"),
              (V{"9690002|1|12.3400|1.5000", "9690006|0|7.0000|0.0000"}));
    rtl::Variant vazio = PacoteItens({});
    // An empty packet is not an error: the answer is false, for nothing saved.
    EXPECT_FALSE(devolucao.ExecuteItens(vazio));

    // Covers the whole range of test tickets and not just this refund, so that an item moved to or
    // changed in another refund is noticed as well.
    const std::string antes = ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS(':', Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro)"
                                        " ORDER BY Id) FROM DevolucaoPassagemItem WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099");
    // The first two cases start with a valid new item, 9690008, and fail on the second row: the
    // item of another refund, or ticket 9690006, which the first packet already put in here. If
    // the rows were not saved in one transaction, 9690008 would remain.
    struct Caso {
        const char* nome;
        std::vector<ItemPacote> itens;
        std::string erro;
    } casos[] = {
        {"another refund's key", {{.Devolucao_Id = id, .MSGPA50_Id = 9690008}, {.Id = std::stoi(daOutra), .Devolucao_Id = id, .MSGPA50_Id = 9690004}},
         "O item " + daOutra + " pertence a outra devolução."},
        {"the ticket twice", {{.Devolucao_Id = id, .MSGPA50_Id = 9690008}, {.Devolucao_Id = id, .MSGPA50_Id = 9690006}},
         "Passagem duplicada!\rEssa passagem já existe neste registro."},
        {"no such refund", {{.Devolucao_Id = 9699999, .MSGPA50_Id = 9690008}}, "Devolução de passagem não encontrada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        rtl::Variant p = PacoteItens(c.itens);
        EXPECT_EQ(Mensagem([&] { devolucao.ExecuteItens(p); }), c.erro);
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS(':', Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro) ORDER BY Id)"
                            " FROM DevolucaoPassagemItem WHERE MSGPA50_Id BETWEEN 9690001 AND 9690099"),
                  antes);
    }

    // Confirmed or reversed: the items stay as the confirmation paid them.
    ExecRaw("UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = 9690777 WHERE Id = " + std::to_string(id));
    ExecRaw("INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, Obs) VALUES (" + std::to_string(outra) + ", 'x')");
    // Tries to raise the stored 12.34 to 99. The last check of this test reads that amount again.
    rtl::Variant confirmada = PacoteItens({{.Id = std::stoi(item), .Devolucao_Id = id, .MSGPA50_Id = 9690002, .ValorDinheiro = 99}});
    EXPECT_EQ(Mensagem([&] { devolucao.ExecuteItens(confirmada); }), "Esta devolução já foi confirmada.");
    rtl::Variant estornada = PacoteItens({{.Devolucao_Id = outra, .MSGPA50_Id = 9690010}});
    EXPECT_EQ(Mensagem([&] { devolucao.ExecuteItens(estornada); }), "Esta devolução já foi estornada.");
    // Removing an item obeys the same rule as saving one: a confirmed refund keeps its tickets.
    EXPECT_EQ(Mensagem([&] { devolucao.ExcluirItemDevolucao(id, 9690002); }), "Esta devolução já foi confirmada.");
    EXPECT_EQ(ScalarRaw("SELECT ValorDinheiro FROM DevolucaoPassagemItem WHERE Id = " + item), "12.3400");
}

TEST_F(PreparadaDb, CarregarDevolucaoLoadsWhatWasStoredWithTheFinePerItsFlag)
{
    // Gives the second ticket other amounts, so that the two fines differ and cannot be swapped
    // unnoticed: 5 % of 80 + 10 is 4.50, 5 % of 100 is 5.00.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = 80 WHERE Id = 9690004;"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (9690004, 10, 0)");
    const int id = Preparar({9690002, 9690004});
    // Two reversal rows for one refund: the load has room for one, and it must be the later,
    // 'ultimo'.
    ExecRaw("INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, Obs) VALUES (" + std::to_string(id) + ", 'primeiro'), (" +
            std::to_string(id) + ", 'ultimo');"
            " INSERT INTO DevolucaoPassagemSaldo (DevolucaoPassagem_Id, Valor) VALUES (" + std::to_string(id) + ", 3)");
    const bj::value d = devolucao.CarregarDevolucao(id);
    const bj::object& f = Campos(d);
    EXPECT_EQ(f.at("FId"), id);
    EXPECT_EQ(f.at("FCobrarMulta"), 1);
    EXPECT_EQ(Texto(f.at("FObs")), "Preparada");
    EXPECT_EQ(Texto(f.at("FPessoa_Nome_Cliente")), "Davi Cliente");
    const std::vector<bj::value> itens = Itens(f.at("FDevolucaoPassagemItem"));
    // Stops here when the count is off, since the items are read by position below.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(Campos(itens[0]).at("FMSGPA50_Id"), 9690004); // newest first
    EXPECT_DOUBLE_EQ(N(Campos(itens[0]).at("FMulta")), 4.5);          // 5 % of 80 + 10
    EXPECT_DOUBLE_EQ(N(Campos(itens[1]).at("FMulta")), 5);
    // The amount in cash is the one saved with the item.
    EXPECT_DOUBLE_EQ(N(Campos(itens[1]).at("FValorDinheiro")), 50);
    EXPECT_DOUBLE_EQ(N(Campos(Campos(itens[0]).at("FPassagem")).at("FTarifa")), 80);
    EXPECT_EQ(Texto(Campos(f.at("FDevolucaoPassagemCancel")).at("FObs")), "ultimo");
    EXPECT_DOUBLE_EQ(N(Campos(f.at("FDevolucaoPassagemSaldo")).at("FValor")), 3);

    // The JSON goes back into an entity whole.
    auto volta = TZuBaseObject::JSONParaObjeto<TCLDevolucao>(d);
    // Stops on a null result, because the next line reads through the pointer.
    ASSERT_NE(volta, nullptr);
    // Two again: the nulls that pad FItems must not turn into items on the way back.
    EXPECT_EQ(volta->DevolucaoPassagemItem()->Count(), 2);

    // Without the fine flag every item comes with 0; an unknown id gives an empty header.
    const int semMulta = Preparar({9690006}, kAgencia, false);
    // The JSON value returned by the call lives only until the end of this statement, which is
    // enough as Itens copies what it keeps.
    const std::vector<bj::value> livres = Itens(Campos(devolucao.CarregarDevolucao(semMulta)).at("FDevolucaoPassagemItem"));
    ASSERT_EQ(livres.size(), 1u);
    // The ticket is an ordinary one of 100.00, whose fine would be 5.00; only the refund's flag
    // makes it 0.
    EXPECT_DOUBLE_EQ(N(Campos(livres[0]).at("FMulta")), 0);
    const bj::value nenhuma = devolucao.CarregarDevolucao(9699999);
    // No exception for an unknown id: the caller recognises it by the key 0.
    EXPECT_EQ(Campos(nenhuma).at("FId"), 0);
    EXPECT_TRUE(Itens(Campos(nenhuma).at("FDevolucaoPassagemItem")).empty());
}

TEST_F(PreparadaDb, ExcluirItemDevolucaoRemovesOneTicketOfAnOpenRefund)
{
    const int id = Preparar({9690002, 9690004});
    // The result says whether a ticket was removed. This one is not in the refund.
    EXPECT_FALSE(devolucao.ExcluirItemDevolucao(id, 9690006));
    EXPECT_TRUE(devolucao.ExcluirItemDevolucao(id, 9690002));
    // A second removal finds nothing and answers false, so repeating the call does no harm.
    EXPECT_FALSE(devolucao.ExcluirItemDevolucao(id, 9690002));
    // An unknown refund gives false as well, whereas ExecuteItens raises an error for it. The
    // ticket does exist in the other refund, which must not lose it.
    EXPECT_FALSE(devolucao.ExcluirItemDevolucao(9699999, 9690004));
    // The ticket that was not named is still there.
    EXPECT_EQ(ColumnRaw("SELECT MSGPA50_Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + std::to_string(id)),
              (V{"9690004"}));
}
