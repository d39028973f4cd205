// A substitution that fails at any step inside its transaction leaves everything as it was, and says so
// behind its prefix; one old ticket substituted by many sessions at once gives one substitution.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

#include "tests/support/AoMesmoTempo.h"

namespace {

const char* const kFalha = "falha forçada";

struct Gatilho {
    const char* schema;
    const char* tabela;
    const char* evento;   // "INSERT" or "UPDATE"
    const char* condicao; // on NEW and OLD
};

void CriarGatilho(const Gatilho& g)
{
    ExecRaw(std::string("DROP TRIGGER IF EXISTS SubstituicaoFalha; CREATE TRIGGER SubstituicaoFalha BEFORE ") + g.evento +
                " ON " + g.tabela + " FOR EACH ROW IF " + g.condicao + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '" +
                kFalha + "'; END IF",
            g.schema);
}

void RemoverGatilhos()
{
    for (const char* schema : {"ZGV", "MyOrb"}) ExecRaw("DROP TRIGGER IF EXISTS SubstituicaoFalha", schema);
}

class SubstituicaoFalhas : public SubstituicaoDb {
protected:
    void TearDown() override
    {
        RemoverGatilhos();
        SubstituicaoDb::TearDown();
    }
};

} // namespace

TEST_F(SubstituicaoFalhas, EveryFailureUndoesTheWholeSubstitution)
{
    struct Caso {
        const char* nome;
        Gatilho gatilho;
        std::string preparo; // test rows of the case
        std::string mensagem;
    };
    const std::string cashback = "Erro ao gerar crédito digital no cash back: ";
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
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        if (!c.preparo.empty()) ExecRaw(c.preparo);
        CriarGatilho(c.gatilho);
        const V antes = Estado();
        auto p = Pedido();
        p->Cashback->SetId(9740001);
        p->Cashback->SetValor(C("4.5"));
        const std::string m = Mensagem([&] { V5(p); });
        EXPECT_EQ(m.rfind(kPrefixo + c.mensagem, 0), 0u) << m;
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigital WHERE Pessoa_Id = 9740801"), "0");
        EXPECT_TRUE(EventosEnviados().empty());
        RemoverGatilhos();
        GravarEventos();
    }
}

// The loyalty rows are written on a level of the substitution's transaction: a failure after them (the
// cash-back) leaves none.
TEST_F(SubstituicaoFalhas, ARolledBackSubstitutionLeavesNoLoyaltyRow)
{
    CriarGatilho({"ZGV", "CarteiraDigitalItemCashback", "INSERT", "1"});
    auto p = Pedido();
    p->Cashback->SetId(9740001);
    p->Cashback->SetValor(C("4.5"));
    EXPECT_NE(Mensagem([&] { V5(p); }).rfind(kPrefixo, 0), std::string::npos);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixa), "0");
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
        const int nova = 9740300 + i;
        const int venda = 9740100 + i;
        novas += Bilhete(nova, "2027-03-11", "15:00:00", "ANA", "123") +
                 " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (" + N(venda) + ", 9740001, 'Venda', 0);"
                 " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + N(venda) + ", " + N(nova) + ");";
    }
    ExecRaw(novas);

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
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id BETWEEN 9740100 AND 9740115 AND Confirmada = 1"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa), "0");
}
