// A substitution that fails at any step inside its transaction leaves everything as it was, and says so
// behind its prefix (a registration the outside insurer keeps is named in the debug log); one old ticket
// substituted by many sessions at once gives one substitution.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

#include "host/uConfigLocal.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/fakes/FakeSeguradora.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/LogDepuracao.h"

#include <regex>

namespace {

// Makes V5 fail at a chosen statement by planting a MySQL trigger that raises kFalha on the table
// that step writes, then compares the error text and the Estado() snapshot with those from before
// the call. Each failure test works in one order: build the world, create the trigger, take the
// snapshot where one is compared, make the call, check. The fixture drops the triggers before the
// base class cleans the rows. The last two tests plant no trigger; they start sixteen sessions
// together and count the rows left behind.
const char* const kFalha = "falha forçada";

// Pasted as they stand into the CREATE TRIGGER text. The condition is an SQL expression judged for
// each row: "1" fails every such write, "0" never fails, and "NEW.Tipo = 3" fails only links of
// that type.
struct Gatilho {
    const char* schema;
    const char* tabela;
    const char* evento;   // "INSERT" or "UPDATE"
    const char* condicao; // on NEW and OLD
};

// Both schemas use the same trigger name, so a leftover is dropped first or CREATE would fail. The
// body is a single IF statement and needs no BEGIN/END. SIGNAL in a BEFORE trigger aborts the
// statement before its row is written. CREATE TRIGGER commits implicitly in MySQL, so this belongs
// before the call under test and not inside a transaction.
void CriarGatilho(const Gatilho& g)
{
    ExecRaw(std::string("DROP TRIGGER IF EXISTS SubstituicaoFalha; CREATE TRIGGER SubstituicaoFalha BEFORE ") + g.evento +
                " ON " + g.tabela + " FOR EACH ROW IF " + g.condicao + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '" +
                kFalha + "'; END IF",
            g.schema);
}

// A trigger lives in its table's schema, so both schemas are swept without knowing which one holds
// it. IF EXISTS lets this run twice, as it does when a test's own removal is followed by TearDown.
// A Gatilho on a third schema would need that schema added to the list.
void RemoverGatilhos()
{
    for (const char* schema : {"ZGV", "MyOrb"}) ExecRaw("DROP TRIGGER IF EXISTS SubstituicaoFalha", schema);
}

class SubstituicaoFalhas : public SubstituicaoDb {
protected:
    void TearDown() override
    {
        // GoogleTest runs TearDown after a failed assertion too, so a trigger doesn't survive into
        // the next test, whose world inserts into the same tables.
        RemoverGatilhos();
        SubstituicaoDb::TearDown();
    }
};

} // namespace

TEST_F(SubstituicaoFalhas, EveryFailureUndoesTheWholeSubstitution)
{
    // Completo: the old ticket's insured child, new-ticket insurance, a re-marking fee and the agency
    // amount to the branded card; Requisitada: the same world under a requisition with an amount due.
    enum class Extra { Simples, Completo, Requisitada };
    struct Caso {
        const char* nome;
        Gatilho gatilho;
        std::string preparo; // test rows of the case
        // Written without kPrefixo, which the loop puts in front.
        std::string mensagem;
        // The two members with defaults come last so that the short rows of the table can leave
        // them out.
        Extra mundo = Extra::Simples;
        bool exata = false; // the whole message after the prefix, not its start
    };
    const std::string cashback = "Erro ao gerar crédito digital no cash back: ";
    // A trigger must match the step alone. For the payment link, the refund first sets 9740201 to
    // 'D', which passes NEW.SitBilh = 'N' unharmed; only the later return to 'N' is stopped. The
    // two "gone" cases use the condition "0": their trigger never fires, and the failure comes
    // from the ticket that preparo deleted. Printed models are written with seven spaces before
    // "ECF" to fill the ten characters that Bilhete pads to.
    const Caso casos[] = {
        {"the link", {"MyOrb", "PassagemVinculo", "INSERT", "NEW.Tipo = 3"}, "", kFalha},
        {"the refund", {"ZGV", "DevolucaoPassagem", "INSERT", "1"}, "", "Problemas ao gerar passagem automática: "},
        {"the wallet credit", {"ZGV", "CarteiraDigitalItem", "INSERT", "NEW.Tipo = 'Devolução'"}, "", kFalha},
        {"the sale's confirmation", {"ZGV", "Venda", "UPDATE", "NEW.Id = 9740002"}, "", kFalha},
        {"the old ticket back to normal under a payment link",
         {"MyOrb", "MSGPA50", "UPDATE", "NEW.Id = 9740201 AND NEW.SitBilh = 'N'"},
         "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9740002, 'Pagamento por link', 120)",
         std::string("Problemas ao atualizar passagem principal: ") + kFalha},
        {"the computerised voucher", {"MyOrb", "PassagemVinculo", "INSERT", "NEW.Tipo = 10"},
         "UPDATE MyOrb.MSGPA50 SET Modelo = '       ECF' WHERE Id = 9740202",
         std::string("Erro ao gerar VOUCHER informatizado / ecf: ") + kFalha},
        {"the loyalty transaction", {"ZGV", "TransacaoFidelidadeItens", "INSERT", "1"}, "",
         "Erro ao gravar dados da transação do Fidelidade"},
        {"the cash-back", {"ZGV", "CarteiraDigitalItem", "INSERT", "NEW.Tipo = 'Cashback'"}, "", cashback},
        {"the old ticket gone", {"ZGV", "Venda", "UPDATE", "0"}, "DELETE FROM MyOrb.MSGPA50 WHERE Id = 9740201",
         "Passagem a ser substituída não encontrada no sistema!"},
        {"the new ticket gone", {"ZGV", "Venda", "UPDATE", "0"}, "DELETE FROM MyOrb.MSGPA50 WHERE Id = 9740202",
         "Passagem a nova substituída!"},
        {"a child ticket refunded", {"MyOrb", "MSGPA50", "UPDATE", "NEW.Id = 9745001"}, "", kFalha, Extra::Completo, true},
        {"the child's insurance cancelled", {"ZGV", "SeguroViagemPassagemCancelamento", "INSERT", "1"}, "", kFalha,
         Extra::Completo, true},
        {"the child's insurance voucher cancelled", {"MyOrb", "MSGPA50", "UPDATE", "NEW.Id = 9745002"}, "", kFalha,
         Extra::Completo, true},
        {"the new ticket's insurance voucher", {"MyOrb", "MSGPA50", "INSERT", "NEW.TipoBilh = '27'"}, "",
         std::string("Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar voucher outras receitas: ") + kFalha,
         Extra::Completo, true},
        {"the new ticket's insurance policy", {"ZGV", "SeguroViagemPassagem", "INSERT", "1"}, "",
         std::string("Erro! \r\rErro ao inserir dados do seguro viagem certificado/passagem: ") + kFalha, Extra::Completo,
         true},
        {"the fee voucher", {"MyOrb", "MSGPA50", "INSERT", "NEW.TipoBilh = '25'"}, "",
         std::string("Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar voucher outras receitas: ") + kFalha,
         Extra::Completo, true},
        {"the fee voucher's link", {"MyOrb", "PassagemVinculo", "INSERT", "NEW.Tipo = 9"}, "",
         std::string("Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar passagem vinculo voucher outras"
                     " receitas: ") + kFalha,
         Extra::Completo, true},
        {"the card posting", {"ZGV", "VendaTransacaoCartao", "INSERT", "NEW.Tipo = 'Devolução'"}, "",
         std::string("Erro ao inserir devolução cartão ZuCARD: Erro ao gravar VendaTransacaoCartao: ") + kFalha,
         Extra::Completo, true},
        {"the requisitioned amount", {"ZGV", "VendaSubstituicaoRequisitada", "INSERT", "1"}, "", kFalha,
         Extra::Requisitada, true},
        {"the requisitioned ticket's pending row", {"ZGV", "PassagemTemp", "INSERT", "1"}, "",
         std::string(kFalha) + " EMySQLNativeException", Extra::Requisitada},
        {"the loyalty transaction after every charge", {"ZGV", "TransacaoFidelidadeItens", "INSERT", "1"}, "",
         "Erro ao gravar dados da transação do Fidelidade", Extra::Completo},
        {"the requisitioned loyalty transaction", {"ZGV", "TransacaoFidelidadeItens", "INSERT", "1"}, "",
         "Erro ao gravar dados da transação do Fidelidade", Extra::Requisitada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Mundo() starts with kLimpar, so each case begins without the rows of the one before.
        // MundoCompleto() brings its own leading semicolon.
        ExecRaw(Mundo() + (c.mundo == Extra::Simples ? std::string() : MundoCompleto()));
        if (!c.preparo.empty()) ExecRaw(c.preparo);
        // Created only after the world and preparo: a trigger on TipoBilh '27', for one, would
        // already stop MundoCompleto's insert of voucher 9745002.
        CriarGatilho(c.gatilho);
        // Taken after preparo, so that the case's own changes don't count as a difference.
        const V antes = Estado();
        auto p = Pedido();
        // Every case asks for cash-back, so the cash-back step has something to credit and the
        // other cases show that it's undone or not reached.
        p->Cashback->SetId(9740001);
        p->Cashback->SetValor(C("4.5"));
        auto contrato = std::make_shared<TContrato>();
        // Turns the wallet flag off as well, which sends the agency amount to the branded card.
        if (c.mundo != Extra::Simples) PedidoCompleto(*p);
        if (c.mundo == Extra::Requisitada) {
            contrato->Id = 9745001;
            contrato->Requisicao_Id = 9745002;
            p->ValorRequisitada = C("15");
        }
        // Mensagem gives "(sem erro)" when nothing is thrown, so a trigger the call never reaches
        // fails the case instead of passing unnoticed.
        const std::string m = Mensagem([&] { V5(p, false, nullptr, contrato); });
        if (c.exata)
            EXPECT_EQ(m, kPrefixo + c.mensagem);
        else
            EXPECT_EQ(m.rfind(kPrefixo + c.mensagem, 0), 0u) << m;
        EXPECT_EQ(Estado(), antes);
        // Estado() counts wallet items only. The world gives this customer no wallet, so one
        // opened during the call must be gone too.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigital WHERE Pessoa_Id = 9740801"), "0");
        // An event already handed to the sender could not be taken back by a rollback.
        EXPECT_TRUE(EventosEnviados().empty());
        // Has to happen before the next round, whose world inserts would otherwise hit this case's
        // trigger.
        RemoverGatilhos();
        GravarEventos();
    }
}

// The outside insurer keeps a registration that the database forgets: a failure after it (the fee
// voucher) rolls the substitution back and leaves one debug-log line naming the new ticket, the voucher
// the insurer registered and its operation.
TEST_F(SubstituicaoFalhas, ARollbackAfterTheInsurersRegistrationIsLogged)
{
    fakes::FakeApiVendas api;
    fakes::FakeSeguradora seguradora;
    // The complete world points these addresses at a dead local port and Mundo() sets
    // FornecedorSeguroViagem to '1'; the updates replace them with the two fakes and '2'.
    // BPeTipoAmbiente is deleted before its insert so that only one row carries the name.
    ExecRaw(Mundo() + MundoCompleto() +
            " UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(api.UrlBase(true)) + " WHERE Nome = 'APIv4URL';"
            " UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(seguradora.UrlBase()) +
            " WHERE Nome = 'URLHeroSegurosProducao';"
            " UPDATE Parametro SET Valor = '2' WHERE Nome = 'FornecedorSeguroViagem';"
            " DELETE FROM Parametro WHERE Nome = 'BPeTipoAmbiente';"
            " INSERT INTO Parametro (Nome, Valor) VALUES ('BPeTipoAmbiente', '1')");
    CriarGatilho({"MyOrb", "MSGPA50", "INSERT", "NEW.TipoBilh = '25'"});
    // A static setting that outlasts this test's objects, hence the second call with 60000 once
    // the substitution has answered.
    TSMVendas::DefinirTemposSeguro(2000, 2000);
    const V antes = Estado();
    auto p = Pedido();
    PedidoCompleto(*p);
    ConfigLocal().SetSModoDebug(true);
    // The log may hold lines from earlier calls. Its length now is the point where this call's
    // lines begin, which works as long as the text only grows.
    const std::string log0 = korvane::test::LogDepuracao();
    const std::string m = Mensagem([&] { V5(p); });
    const std::string log = korvane::test::LogDepuracao().substr(log0.size());
    ConfigLocal().SetSModoDebug(false);
    TSMVendas::DefinirTemposSeguro(60000, 60000);
    // Not among kParametros, so the fixture's cleanup would leave it behind.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'BPeTipoAmbiente'");

    EXPECT_EQ(m, kPrefixo + "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas: Erro ao gerar voucher outras receitas: " +
                     kFalha);
    // One recorded request shows that the call got as far as the insurer before the fee voucher
    // failed.
    EXPECT_EQ(seguradora.Pedidos().size(), 1u);
    EXPECT_EQ(Estado(), antes);
    // The voucher's id comes from the table's counter and can't be known beforehand, so it is
    // captured.
    const std::regex linha("ConfirmarSubstituicaoDePassagem_V5 desfeita: registro na seguradora mantido - passagem 9740202,"
                           " voucher ([0-9]+), operação op-88");
    std::smatch achado;
    // ASSERT and not EXPECT: without a match the capture is empty and stoll would throw.
    ASSERT_TRUE(std::regex_search(log, achado, linha)) << log;
    EXPECT_GT(std::stoll(achado[1].str()), 0);
    // Searches what follows the first match, to prove the line was logged once. The match holds
    // iterators into log, which must stay alive and unchanged.
    EXPECT_FALSE(std::regex_search(achado.suffix().first, log.cend(), linha)) << log;
    // The voucher it names is the one the rollback removed.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = " + achado[1].str()), "0");
}

// The loyalty rows are written on a level of the substitution's transaction: a failure after them (the
// cash-back) leaves none.
TEST_F(SubstituicaoFalhas, ARolledBackSubstitutionLeavesNoLoyaltyRow)
{
    // This row refers to a CarteiraDigitalItem by id, so the failure comes even later than in the
    // cash-back case above.
    CriarGatilho({"ZGV", "CarteiraDigitalItemCashback", "INSERT", "1"});
    auto p = Pedido();
    p->Cashback->SetId(9740001);
    p->Cashback->SetValor(C("4.5"));
    EXPECT_NE(Mensagem([&] { V5(p); }).rfind(kPrefixo, 0), std::string::npos);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixa), "0");
    // Joined through the ticket and not the transaction, so an item left without its header would
    // still be counted.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidadeItens I JOIN MyOrb.MSGPA50 M ON M.Id = I.MSGPA50_Id"
                        " WHERE M.Id" + kFaixa),
              "0");
}

// Sixteen sessions substitute one old ticket, each with a new ticket and sale of its own: one wins; the
// others wait for its lock and are refused as duplicates. One link, one refund, one wallet credit.
TEST_F(SubstituicaoFalhas, SixteenSessionsSubstituteOneOldTicketOnce)
{
    constexpr int kSessoes = 16;
    std::string novas;
    for (int i = 0; i < kSessoes; ++i) {
        // New tickets 9740300 to 9740315 and sales 9740100 to 9740115, all inside kFaixa, so
        // kLimpar removes them. The queries below spell out the sale range, so a change of
        // kSessoes must reach them too.
        const int nova = 9740300 + i;
        const int venda = 9740100 + i;
        novas += Bilhete(nova, "2027-03-11", "15:00:00", "ANA", "123") +
                 " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (" + N(venda) + ", 9740001, 'Venda', 0);"
                 " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + N(venda) + ", " + N(nova) + ");";
    }
    ExecRaw(novas);

    // Each session works on the TSMVendas it is handed and on outs of its own; they meet only in
    // the database.
    const V respostas = korvane::test::AoMesmoTempo<TSMVendas>(kSessoes, "substituicao", [](TSMVendas& v, int i) {
        rpc::Out<std::string> protocolo, chave;
        rpc::Out<std::int32_t> tipo;
        std::shared_ptr<TZuDadosECF> ecf;
        v.ConfirmarSubstituicaoDePassagem_V5(Pedido(kAntiga, 9740300 + i, 9740100 + i), false, ecf, protocolo, chave, tipo,
                                             std::make_shared<TContrato>(), std::make_shared<TContaReembolso>());
    });
    int ganhou = 0;
    for (const std::string& r : respostas) {
        if (r == "(sem erro)")
            ++ganhou;
        else
            EXPECT_EQ(r, kDuplicada);
    }
    EXPECT_EQ(ganhou, 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740201 AND Tipo = 3"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE MSGPA50_Id = 9740201"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
                        " WHERE C.Pessoa_Id = 9740801"),
              "1");
    // The fifteen refused sessions must leave their own sales unconfirmed.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id BETWEEN 9740100 AND 9740115 AND Confirmada = 1"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa), "0");
}

// Sixteen substitutions of sixteen old tickets at once, each old ticket of its own paid sale and each
// new ticket of its own new sale, the ids side by side: every one goes through (none is lost to a
// deadlock between the refunds' number draw and the index gaps the refunds' split reads), each with
// its link, its refund and its own refund number.
TEST_F(SubstituicaoFalhas, SixteenSessionsSubstituteSixteenOldTicketsAtOnce)
{
    constexpr int kSessoes = 16;
    std::string mundo;
    for (int i = 0; i < kSessoes; ++i) {
        // Four blocks a hundred apart: i = 15 gives 9746016, 9746116, 9746216 and 9746316, so no
        // id meets another block.
        const int antiga = 9746001 + i, vendaAntiga = 9746101 + i, nova = 9746201 + i, vendaNova = 9746301 + i;
        // The old sale is paid with 105, the fare of 100 plus the boarding fee of 5 that Bilhete
        // writes.
        mundo += Bilhete(antiga, "2027-03-10", "15:00:00", "ANA", "123") + Bilhete(nova, "2027-03-11", "15:00:00", "ANA", "123") +
                 " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (" + N(vendaAntiga) +
                 ", 9740001, 'Venda', 1), (" + N(vendaNova) + ", 9740001, 'Venda', 0);"
                 " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + N(vendaAntiga) + ", " + N(antiga) + "), (" +
                 N(vendaNova) + ", " + N(nova) + ");"
                 " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (" + N(vendaAntiga) + ", 'Dinheiro', 105);";
    }
    ExecRaw(mundo);

    const V respostas = korvane::test::AoMesmoTempo<TSMVendas>(kSessoes, "substituicao", [](TSMVendas& v, int i) {
        rpc::Out<std::string> protocolo, chave;
        rpc::Out<std::int32_t> tipo;
        std::shared_ptr<TZuDadosECF> ecf;
        auto pedido = Pedido(9746001 + i, 9746201 + i, 9746301 + i);
        // All sixteen requests carry the same customer; with the flag off they don't meet at that
        // customer's wallet.
        pedido->RestituirCarteiraDigital = false;
        v.ConfirmarSubstituicaoDePassagem_V5(pedido, false, ecf, protocolo, chave, tipo, std::make_shared<TContrato>(),
                                             std::make_shared<TContaReembolso>());
    });
    // Comparing the whole vector prints the message of any session that failed.
    EXPECT_EQ(respostas, V(kSessoes, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9746001 AND 9746016"
                        " AND Tipo = 3"),
              "16");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9746001 AND 9746016 AND SitBilh = 'D'"), "16");
    // DISTINCT exposes a shared number: two refunds drawing the same one would give 15.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT D.Numero) FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I"
                        " ON I.DevolucaoPassagem_Id = D.Id WHERE I.MSGPA50_Id BETWEEN 9746001 AND 9746016"),
              "16");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id BETWEEN 9746301 AND 9746316 AND Confirmada = 1"), "16");
}
