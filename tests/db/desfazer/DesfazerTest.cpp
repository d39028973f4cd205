// The undo of substitutions, of their sales and of links in processing, on the substitution worlds:
// each test snapshots every table the operation touches, runs the operation and its undo, and compares.
// The new ticket 9740202 and its sale 9740002 are left out of the snapshot: undoing is deleting them.
// What stays changed by design: the voucher number counter (BPeNumeracao) and the events sent.
#include "tests/db/substituicao/GeracoesTestMundo.h"
#include "tests/db/substituicao/SubstituicaoTestMundo.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Cenario.h"

#include <algorithm>

namespace {

const std::string kTickets = "(SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '97401' AND Id <> 9740202)";

// Every row the operations of these worlds write, as text, the new ticket and its sale excluded.
V Foto()
{
    V linhas;
    const auto somar = [&](const std::string& nome, const std::string& sql) {
        for (const std::string& l : ColumnRaw(sql)) linhas.push_back(nome + " " + l);
    };
    somar("passagem", "SELECT CONCAT_WS('|', Id, SitBilh, TRIM(Modelo), Bilhete, TipoBilh) FROM MyOrb.MSGPA50"
                      " WHERE Codigo = '97401' AND Id <> 9740202 ORDER BY Id");
    somar("vinculo", "SELECT CONCAT_WS('|', Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) FROM MyOrb.PassagemVinculo"
                     " WHERE Passagem_Id_Principal IN " + kTickets + " OR Passagem_Id_Vinculada IN " + kTickets +
                     " OR Passagem_Id_Principal = 9740202 OR Passagem_Id_Vinculada = 9740202 ORDER BY Id");
    somar("devolucao", "SELECT CONCAT_WS('|', D.Id, I.MSGPA50_Id) FROM DevolucaoPassagem D LEFT JOIN DevolucaoPassagemItem I"
                       " ON I.DevolucaoPassagem_Id = D.Id WHERE D.Seccionamento_Id_AgenciaEmitente = 9740001 ORDER BY D.Id");
    somar("item", "SELECT CONCAT_WS('|', Id, DevolucaoPassagem_Id) FROM DevolucaoPassagemItem WHERE MSGPA50_Id IN " + kTickets);
    somar("reembolso", "SELECT Id FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes);
    somar("carteira", "SELECT CONCAT_WS('|', I.Id, I.Tipo, I.Valor) FROM CarteiraDigitalItem I JOIN CarteiraDigital C"
                      " ON C.Id = I.CarteiraDigital_Id WHERE C.Pessoa_Id = 9740801 ORDER BY I.Id");
    somar("cashback", "SELECT Id FROM CarteiraDigitalItemCashback WHERE Passagem_Id" + kFaixa);
    somar("cartao", "SELECT CONCAT_WS('|', Id, Tipo, Valor) FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa +
                    " OR DevolucaoPassagem_Id IN " + kDevolucoes);
    somar("fidelidade", "SELECT Id FROM TransacaoFidelidade WHERE Referencia_Id" + kFaixa);
    somar("seguro", "SELECT CONCAT_WS('|', S.Id, S.Passagem_Id, IFNULL(C.Id, '-')) FROM SeguroViagemPassagem S"
                    " LEFT JOIN SeguroViagemPassagemCancelamento C ON C.SeguroViagemPassagem_Id = S.Id"
                    " WHERE S.Passagem_Id IN " + kTickets + " ORDER BY S.Id");
    somar("cancelamento", "SELECT MSGPA50_Id FROM PassagemCancelamento WHERE MSGPA50_Id IN " + kTickets);
    somar("taxa", "SELECT CONCAT_WS('|', id, status) FROM Embarque_Eletronico.embarque WHERE id_passagem" + kFaixa);
    somar("historico", "SELECT CONCAT_WS('|', Id, CBILHET) FROM MyOrb.MSATA63 WHERE CCODIGO = '97401' ORDER BY Id");
    somar("componente", "SELECT MSGPA50_Id FROM MSGPA50Componente WHERE MSGPA50_Id IN " + kTickets);
    somar("complemento", "SELECT MSGPA50_Id FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN " + kTickets);
    somar("venda", "SELECT CONCAT_WS('|', Id, Confirmada) FROM Venda WHERE Id" + kFaixa + " AND Id <> 9740002");
    somar("vendabpe", "SELECT CONCAT_WS('|', Venda_Id, MSGPA50_Id) FROM VendaItemBPe WHERE Venda_Id" + kFaixa +
                      " AND Venda_Id <> 9740002");
    somar("substituicao", "SELECT Venda_Id FROM VendaSubstituicao WHERE Venda_Id" + kFaixa);
    somar("remarcacao", "SELECT Venda_Id FROM VendaRemarcacao WHERE Venda_Id" + kFaixa);
    somar("requisitada", "SELECT Venda_Id FROM VendaSubstituicaoRequisitada WHERE Venda_Id" + kFaixa);
    somar("ecf", "SELECT CONCAT_WS('|', Id, MSGPA50_Id, IFNULL(COO, '-'), IFNULL(ECFItem_Id, '-')) FROM VendaItemECF"
                 " WHERE Id BETWEEN 9880000 AND 9880099 AND MSGPA50_Id <> 9740202 ORDER BY Id");
    somar("diario", "SELECT CONCAT_WS('|', Tabela, Chave) FROM DiarioOperacao WHERE Venda_Id" + kFaixa);
    return linhas;
}

// The new ticket and its sale are gone.
void NovaExcluida()
{
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9740202"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9740202"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = 9740002"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9740002"), "0");
}

// A fiscal printer at the world's agency for the printer's company "00053" (ECF and ECFItem 9880001, last number
// 40) and the fiscal item of the new ticket, still without counters.
const std::string kLimparEcf = "DELETE FROM VendaItemECF WHERE Id BETWEEN 9880000 AND 9880099 OR MSGPA50_Id = 9740202;"
                               " DELETE FROM ECFItem WHERE Id BETWEEN 9880000 AND 9880099;"
                               " DELETE FROM ECF WHERE Id BETWEEN 9880000 AND 9880099;"
                               " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 9880050 AND 9880059;"
                               " DELETE FROM Pessoa WHERE Id BETWEEN 9880050 AND 9880059";
const std::string kMundoEcf =
    kLimparEcf + ";" + korvane::test::Cenario().Empresa(9880050, "Viação da impressora", "00053").Sql() +
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9880001, 9740001);"
                 " INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete)"
                 " VALUES (9880001, 9880001, 'DESF-ECF-1', 'COM1', 9880050, 4, 1, 'A', 40);"
                 " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (9880001, 9740002, 9740202)";

// The printer's counters at the sale of the new ticket.
std::shared_ptr<TZuDadosECF> DadosEcf()
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("DESF-ECF-1");
    d->SetCRZ("0031");
    d->SetCRO("2");
    d->SetCBP("5");
    d->SetMFDAdicional("A");
    d->SetNumeroOrdemUsuario("1");
    d->SetCOO("000123");
    d->SetCCF("0041");
    d->SetGRG("7");
    d->SetGNF("0");
    d->SetTotalizadorParcial(89.905);
    d->SetNF(17);
    d->SetPDV(4);
    return d;
}

const std::string kPrefixoDesfazer = "Erro ao desfazer a substituição de passagem ";
const std::string kEmitido =
    "O BP-e referênte a este bilhete já foi emitido, consulte os detalhes da passagem e realize a impressão.";
const std::string kContingencia =
    "O BP-e referênte a este bilhete foi emitido em contingência, consulte os detalhes da passagem e realize a impressão.";

class Desfazer : public Geracoes {
protected:
    void TearDown() override
    {
        ExecRaw("DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa + " OR Venda_Id" + kFaixaGeracoes +
                "; DELETE FROM PassagemCancelamento WHERE MSGPA50_Id" + kFaixa + "; " + kLimparEcf);
        Geracoes::TearDown();
    }
    std::shared_ptr<TZuDadosECF> ecf;
};

} // namespace

// A fifth-generation substitution with everything the world can hang on it (the insured child, new
// insurance, the fee voucher, the card; or the wallet), undone by the newest undo: every row is back.
TEST_F(Desfazer, TheNewestUndoRestoresEverythingAFifthGenerationSubstitutionWrote)
{
    for (const bool completo : {true, false}) {
        SCOPED_TRACE(completo ? "insurance, fee and card" : "wallet");
        ExecRaw(Mundo() + (completo ? MundoCompleto() : std::string(";")) + " DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa);
        const V antes = Foto();
        auto p = Pedido();
        if (completo) PedidoCompleto(*p);
        ASSERT_TRUE(V5(p).Resultado);
        ASSERT_NE(Foto(), antes);
        EXPECT_TRUE(vendas.DesfazerSubstituicaoDePassagem_V3(p, false, ecf));
        EXPECT_EQ(Foto(), antes);
        NovaExcluida();
    }
}

// A fifth-generation substitution sold on the fiscal printer, over a boarding fee of the old ticket,
// with a cash-back rule and the sale's loyalty row: its undo takes back the fiscal item's counters, the
// cancelled fee, the cash-back and the loyalty row; only the printer's number stays on.
TEST_F(Desfazer, TheUndoTakesBackThePrinterItemTheFeeTheCashbackAndTheLoyaltyRow)
{
    ExecRaw(Mundo() + "; DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa + "; " + kMundoEcf +
            "; INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem, status)"
            " VALUES (97401, 97402, 9740201, 'Normal')");
    const V antes = Foto();
    auto p = Pedido();
    p->Cashback->SetId(9740001);
    p->Cashback->SetValor(C("4.5"));
    auto dados = DadosEcf();
    ASSERT_TRUE(V5(p, true, dados).Resultado);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COO, ECFItem_Id) FROM VendaItemECF WHERE Id = 9880001"), "124|9880001");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(status ORDER BY id) FROM Embarque_Eletronico.embarque WHERE id_passagem = 9740201"),
              "Normal,Cancelado");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback WHERE Passagem_Id" + kFaixa), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id = 9740002"), "1");
    const std::string numero = ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9880001");

    EXPECT_TRUE(vendas.DesfazerSubstituicaoDePassagem_V3(p, true, dados));
    EXPECT_EQ(Foto(), antes);
    NovaExcluida();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemECF WHERE MSGPA50_Id = 9740202"), "0");
    EXPECT_EQ(ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9880001"), numero);
}

// The older generations, each undone by the undo of its request's class.
TEST_F(Desfazer, EachGenerationIsUndoneByItsOwnUndo)
{
    for (const int g : {3, 2, 1}) {
        SCOPED_TRACE(NomeGeracao(g));
        ExecRaw(Mundo() + "; DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa);
        const V antes = Foto();
        if (g == 3) {
            auto p = PedidoAntigo<TVendaSubstituicaoV2>();
            ASSERT_TRUE(V3(p).Resultado);
            EXPECT_TRUE(vendas.DesfazerSubstituicaoDePassagem_V2(p, false, ecf));
        } else {
            auto p = PedidoAntigo<TVendaSubstituicao>();
            ASSERT_TRUE(g == 2 ? V2(p).Resultado : V1(p).Resultado);
            EXPECT_TRUE(vendas.DesfazerSubstituicaoDePassagem(p, false, ecf));
        }
        EXPECT_EQ(Foto(), antes);
        NovaExcluida();
    }
}

// A substitution made before the journal: the steps alone, which leave the old ticket's other links.
TEST_F(Desfazer, WithoutAJournalOnlyTheSubstitutionsOwnLinkGoes)
{
    ExecRaw(MundoCompleto().substr(1));
    auto p = Pedido();
    ASSERT_TRUE(V5(p).Resultado);
    ExecRaw("DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa);
    EXPECT_TRUE(vendas.DesfazerSubstituicaoDePassagem_V3(p, false, ecf));
    EXPECT_EQ(VinculosAntiga(), V{"9740201>9745001:2:-"});
    EXPECT_EQ(SitBilh(kAntiga), "N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE MSGPA50_Id = 9740201"), "0");
    NovaExcluida();
}

// A second undo of the same substitution finds nothing to undo and changes nothing.
TEST_F(Desfazer, ARepeatedUndoIsRefused)
{
    auto p = Pedido();
    ASSERT_TRUE(V5(p).Resultado);
    ASSERT_TRUE(vendas.DesfazerSubstituicaoDePassagem_V3(p, false, ecf));
    const V depois = Foto();
    EXPECT_EQ(Mensagem([&] { vendas.DesfazerSubstituicaoDePassagem_V3(p, false, ecf); }),
              kPrefixoDesfazer + "Não existe vinculo de substituição a desfazer!");
    EXPECT_EQ(Foto(), depois);
}

// Two sessions undo one substitution at once: one undoes it, the other is refused.
TEST_F(Desfazer, TwoSessionsUndoingOneSubstitution)
{
    auto p = Pedido();
    ASSERT_TRUE(V5(p).Resultado);
    const V respostas = korvane::test::AoMesmoTempo<TSMVendas>(2, "desfazer-dup", [](TSMVendas& v, int) {
        std::shared_ptr<TZuDadosECF> semEcf;
        v.DesfazerSubstituicaoDePassagem_V3(Pedido(), false, semEcf);
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), kPrefixoDesfazer + "Não existe vinculo de substituição a desfazer!"), 1);
    EXPECT_EQ(SitBilh(kAntiga), "N");
    NovaExcluida();
}

// An issued e-ticket is never deleted: the substitution undo and the first sale undo refuse, the second
// sale undo answers false with the reason; a key of 43 characters is not an issue.
TEST_F(Desfazer, AnIssuedETicketIsNeverUndone)
{
    struct Caso {
        const char* nome;
        std::string colunas;
        std::string motivo;
    };
    const std::string chave44 = std::string(44, '3');
    const Caso casos[] = {
        {"protocol", "ChaveAcesso = '" + chave44 + "', Protocolo = '123456789012345'", kEmitido},
        {"contingency", "ChaveAcesso = '" + chave44 + "', Protocolo = NULL, DataHoraContingencia = '2027-03-10 12:00:00'",
         kContingencia},
        {"43 characters", "ChaveAcesso = '" + std::string(43, '3') + "', Protocolo = '123456789012345'", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + "; DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa);
        auto p = Pedido();
        ASSERT_TRUE(V5(p).Resultado);
        ExecRaw("UPDATE VendaItemBPe SET " + c.colunas + " WHERE MSGPA50_Id = 9740202");
        const V antes = Foto();
        if (c.motivo.empty()) {
            rpc::Out<std::string> msg;
            EXPECT_TRUE(vendas.DesfazerProcessoSubstituicaoEmissaoBPe_v2(kVendaNova, msg));
            EXPECT_EQ(*msg, "");
            NovaExcluida();
            continue;
        }
        EXPECT_EQ(Mensagem([&] { vendas.DesfazerSubstituicaoDePassagem_V3(p, false, ecf); }), kPrefixoDesfazer + c.motivo);
        EXPECT_EQ(Mensagem([&] { vendas.DesfazerProcessoSubstituicaoEmissaoBPe(kVendaNova); }),
                  "Erro ao excluir venda: " + c.motivo);
        rpc::Out<std::string> msg;
        EXPECT_FALSE(vendas.DesfazerProcessoSubstituicaoEmissaoBPe_v2(kVendaNova, msg));
        EXPECT_EQ(*msg, c.motivo);
        EXPECT_EQ(Foto(), antes);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9740202"), "1");
    }
}

// The sale undo of a fifth-generation substitution restores what the substitution wrote too.
TEST_F(Desfazer, TheSaleUndoRestoresTheSubstitution)
{
    ExecRaw(MundoCompleto().substr(1));
    const V antes = Foto();
    auto p = Pedido();
    PedidoCompleto(*p);
    ASSERT_TRUE(V5(p).Resultado);
    EXPECT_TRUE(vendas.DesfazerProcessoSubstituicaoEmissaoBPe(kVendaNova));
    EXPECT_EQ(Foto(), antes);
    NovaExcluida();
}

// A new ticket left with a processing link (type 8): deleted with its sale item, the sale only when it
// is left empty; refused when another link names the ticket; the old ticket untouched.
TEST_F(Desfazer, AProcessingLinkIsUndone)
{
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9740201, 9740202, 8)");
    EXPECT_TRUE(vendas.DesfazerVinculoProcessando("97401", " BPE", "1", "9740202"));
    NovaExcluida();
    EXPECT_EQ(SitBilh(kAntiga), "N");
    EXPECT_TRUE(VinculosAntiga().empty());

    ExecRaw(Mundo() + "; INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
                      " (9740201, 9740202, 8), (9740201, 9740202, 3);"
                      " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9740002, 9740201)");
    EXPECT_EQ(Mensagem([&] { vendas.DesfazerVinculoProcessando_v2("97401", "BPE", "1", "9740202"); }),
              "Não existe vinculo substituição/remarcação em processamento!");
    ExecRaw("DELETE FROM MyOrb.PassagemVinculo WHERE Tipo = 3 AND Passagem_Id_Vinculada = 9740202");
    EXPECT_TRUE(vendas.DesfazerVinculoProcessando_v2("97401", "BPE", "1", "9740202"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9740202"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = 9740002"), "1"); // it keeps another item
}

// The sale undo of a sale with no substitution link to its ticket (only a link of another type, from a
// refunded ticket): the sale and its ticket go, the other ticket keeps its state.
TEST_F(Desfazer, TheSaleUndoWithoutASubstitutionLinkTouchesNoOtherTicket)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = 9740201");
    const V antes = Foto();
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9740201, 9740202, 2)");
    EXPECT_TRUE(vendas.DesfazerProcessoSubstituicaoEmissaoBPe(kVendaNova));
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(SitBilh(kAntiga), "D");
    NovaExcluida();
}

// The sale undo of a substitution whose old sale holds two refund items: the old sale was paid in two
// parts, so the automatic refund is split into one refund row per payment; and the old ticket already
// carries an earlier refund item of its own. The undo takes back both split rows and the substitution's
// refund, and leaves the earlier refund as it was.
TEST_F(Desfazer, TheSaleUndoTakesBackBothRefundItemsOfTheOldSale)
{
    struct Caso {
        const char* nome;
        std::string mundo;
        const char* itens; // refund split rows the substitution writes
    };
    const std::string pagamentos = " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES"
                                   "  (9746901, 9740001, 'Dinheiro', 20), (9746902, 9740001, 'Dinheiro', 85);";
    const Caso casos[] = {
        {"two payments", pagamentos, "2"},
        {"two payments and an earlier refund of the old ticket",
         pagamentos + " INSERT INTO DevolucaoPassagem (Id, Seccionamento_Id_AgenciaEmitente, ValorRestituirViaAgencia)"
                      "  VALUES (9746901, 9740001, 0);"
                      " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9746901, 9740201);",
         "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + "; DELETE FROM DiarioOperacao WHERE Venda_Id" + kFaixa + ";" + c.mundo);
        const V antes = Foto();
        auto p = Pedido();
        p->RestituirCarteiraDigital = false;
        ASSERT_TRUE(V5(p).Resultado);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id IN (9746901, 9746902)"),
                  c.itens);
        rpc::Out<std::string> msg;
        EXPECT_TRUE(vendas.DesfazerProcessoSubstituicaoEmissaoBPe_v2(kVendaNova, msg));
        EXPECT_EQ(*msg, "");
        EXPECT_EQ(Foto(), antes);
        NovaExcluida();
        EXPECT_EQ(SitBilh(kAntiga), "N");
    }
}
