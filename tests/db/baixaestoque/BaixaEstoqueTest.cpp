// TSMBaixaEstoqueOO on a session: what each kind may write off and the flag it sets and clears, the
// item rules, the cancellation's placeholders and blocking look-ups, a loss over a refunded ticket,
// the state guards, and the races of a write-off with a remittance and with itself.
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "tests/db/baixaestoque/BaixaEstoqueFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>

using namespace korvane::test;
using namespace baixatest;

namespace {

class BaixaOO : public BaixaTeste {};

// What each kind cannot take of ranges whose forms carry every flag once, and at another agency.
// Forms 1-5 of the ticket product: used, cancelled, in transit, lost, destroyed; forms 1-2 of the
// consumable: used, in transit.
TEST_F(BaixaOO, WhatEachKindMayWriteOff)
{
    ExecRaw("UPDATE ProdutoIndividual SET Utilizado = (Numero = 1), Cancelado = (Numero = 2), EmTransito = (Numero = 3),"
            " Extraviado = (Numero = 4), Destruido = (Numero = 5) WHERE Produto_Id = 9650001 AND Numero <= 5;"
            " UPDATE ProdutoIndividual SET Utilizado = (Numero = 1), EmTransito = (Numero = 2) WHERE Produto_Id = 9650002 AND Numero <= 2");
    const struct {
        const char* tipo;
        int bilhete, bobina; // forms of 1-10 that cannot be written off
    } casos[] = {
        {"mtCancelamento", 4, 10}, // used tickets may be cancelled; a consumable never is
        {"mtConsumo", 10, 2},      // only a consumable's free forms are consumed
        {"mtExtravio", 2, 1},      // forms in transit may be lost, a used consumable not
        {"mtDestruicao", 3, 2},
        {"MTDESTRUICAO", 3, 2}, // the kind's text in any case
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(m.ProdutoDisponivel(kBilhete, 1, 10, kAgencia, c.tipo), c.bilhete);
        EXPECT_EQ(m.ProdutoDisponivel(kBobina, 1, 10, kAgencia, c.tipo), c.bobina);
        EXPECT_EQ(m.ProdutoDisponivel(kBilhete, 11, 20, kDestino, c.tipo), 10);
    }
    EXPECT_EQ(Mensagem([&] { m.ProdutoDisponivel(kBilhete, 1, 10, kAgencia, "mtRoubo"); }), "Tipo de baixa inválido: mtRoubo");
}

// Each kind confirmed on free forms sets its flag on the range alone and stores its motive; the
// reversal clears that flag even when the client names another kind.
TEST_F(BaixaOO, EveryKindSetsItsFlagAndItsReversalClearsIt)
{
    const struct {
        const char* tipo;
        int produto;
        const char *motivo, *flag, *flags;
    } casos[] = {
        {"mtCancelamento", kBilhete, "Cancelamento", "Cancelado", "U0 C50 T0 E0 D0"},
        {"mtConsumo", kBobina, "Consumo", "Utilizado", "U10 C0 T0 E0 D0"},
        {"mtExtravio", kBilhete, "Extravio", "Extraviado", "U0 C0 T0 E50 D0"},
        {"mtDestruicao", kBilhete, "Destruição", "Destruido", "U0 C0 T0 E0 D50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ExecRaw(Mundo());
        const int ate = c.produto == kBobina ? 10 : 100;
        const int id = Baixa({{c.produto, ate - (c.produto == kBobina ? 9 : 49), ate}});
        ASSERT_TRUE(Confirmar(id, c.tipo));
        EXPECT_EQ(Flags(), c.flags);
        EXPECT_EQ(Sql("SELECT CONCAT(Confirmada, ' ', Motivo, ' ', DataBaixa = CURRENT_DATE) FROM BaixaEstoque WHERE Id = " + N(id)),
                  std::string("1 ") + c.motivo + " 1");
        Estornar(id, "mtConsumo");
        EXPECT_EQ(Flags(), "U0 C0 T0 E0 D0");
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id = " + N(id)), "1");
    }
}

// The item rules on entry and at saving: whole packages of 50 numbered from 1, a package of one form
// takes any range, a range ending below its start is refused, an overlapping item is skipped.
TEST_F(BaixaOO, ItemRules)
{
    const char* const pacote = "O intervalo informado não corresponde a embalagem ou bloco completo.";
    const struct {
        int produto, de, ate;
        const char* mensagem;
    } casos[] = {
        {kBilhete, 51, 100, "(sem erro)"}, {kBilhete, 50, 99, pacote},       {kBilhete, 1, 49, pacote},
        {kAvulso, 3, 7, "(sem erro)"},     {kBobina, 5, 4, "Intervalo inválido."}, {kBobina, 4, 4, "(sem erro)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.produto) + " " + std::to_string(c.de) + "-" + std::to_string(c.ate));
        EXPECT_EQ(Mensagem([&] { m.VerificarDuplicacaoDoIntervalo(0, 0, c.produto, c.de, c.ate); }), c.mensagem);
        EXPECT_EQ(Mensagem([&] { Baixa({{c.produto, c.de, c.ate}}); }), c.mensagem);
    }
    EXPECT_EQ(m.VerificarEmbalagemIndivisivel(kBilhete), 50);
    EXPECT_EQ(m.VerificarEmbalagemIndivisivel(kBobina), 0);

    // Saved items overlap: a new one over 51-100 is skipped, the others are stored.
    const int id = Baixa({{kBilhete, 51, 100}, {kBobina, 1, 5}});
    auto e = m.CarregarDados(id);
    ASSERT_EQ(e->Itens()->Count(), 2);
    auto sobre = std::make_shared<TCLBaixaEstoqueItem>();
    sobre->SetProduto_Id(kBilhete);
    sobre->SetNumeroInicial(1);
    sobre->SetNumeroFinal(100);
    auto outra = std::make_shared<TCLBaixaEstoqueItem>();
    outra->SetProduto_Id(kBobina);
    outra->SetNumeroInicial(6);
    outra->SetNumeroFinal(8);
    e->Itens()->Add(sobre);
    e->Itens()->Add(outra);
    m.Execute(e);
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(CONCAT(Produto_Id - 9650000, ':', NumeroInicial, '-', NumeroFinal) ORDER BY Id)"
                  " FROM BaixaEstoqueItem WHERE BaixaEstoque_Id = " + N(id)),
              "1:51-100,2:1-5,2:6-8");
    EXPECT_EQ(Mensagem([&] { m.VerificarDuplicacaoDoIntervalo(id, 0, kBilhete, 1, 100); }), "O intervalo informado está duplicado.");
    EXPECT_EQ(Mensagem([&] { m.VerificarDuplicacaoDoIntervalo(id, 0, kBilhete, 101, 150); }), "(sem erro)");
    EXPECT_TRUE(m.ExistsBaixaEstoqueItem(id));
    EXPECT_FALSE(m.ExistsBaixaEstoqueItem(id + 1000));
}

// A cancellation of 1-50 where only 3 (type "07", used form, with its requisition row), 7 (an unused
// form) and 9 (a ticket already cancelled, its form used) were sold: 47 cancelled "01" placeholders,
// every ticket cancelled. The reversal deletes the placeholders alone: 7 stays although its form is not
// used, "07" stays "01", and 9 stays cancelled as it was.
TEST_F(BaixaOO, CancellationPlaceholdersAndTheirReversal)
{
    Bilhete(3, "07", "N");
    Bilhete(7, "01", "N");
    Bilhete(9, "01", "C");
    ExecRaw("UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Produto_Id = 9650001 AND Numero IN (3, 9);"
            " INSERT INTO PassagemTemp (A50Codigo, A50cModelo, A50cSerie, A50cBilhete, Situacao) VALUES"
            " ('96500', '       BXA', '    1', '0000000003', 'Normal')");
    const int id = Baixa({{kBilhete, 1, 50}});
    const Cancelamento r = Cancelar(id);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.caixa.empty());
    for (const auto* p : {&r.desconto, &r.marcada, &r.outras, &r.devolvida}) EXPECT_EQ(*p, (std::vector<std::string>{"(null)"}));
    EXPECT_EQ(Bilhetes(), 50);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '96500' AND TipoBilh = '01' AND SitBilh = 'C' AND Tarifa = 0"
                  " AND CodAgExt = '9651' AND Operador = 'S965' AND DATE(Venda) = CURRENT_DATE"),
              "47");
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(CONCAT(Provisoria, ':', COUNT) ORDER BY Provisoria) FROM (SELECT Provisoria, COUNT(*) AS COUNT"
                  " FROM BaixaEstoquePassagem WHERE BaixaEstoque_Id = " + N(id) + " AND MSGPA50_Id IS NOT NULL GROUP BY Provisoria) x"),
              "0:3,1:47");
    EXPECT_EQ(Situacao(3), "01/C");
    EXPECT_EQ(Situacao(7), "01/C");
    EXPECT_EQ(Sql("SELECT Situacao FROM PassagemTemp WHERE A50Codigo = '96500'"), "Cancelada");
    EXPECT_EQ(Marcados("Cancelado", kBilhete, 1, 200), 50);

    Estornar(id, "mtCancelamento");
    EXPECT_EQ(Bilhetes(), 3);
    EXPECT_EQ(Situacao(3), "01/N");
    EXPECT_EQ(Situacao(7), "01/N");
    EXPECT_EQ(Situacao(9), "01/C");
    EXPECT_EQ(Sql("SELECT Situacao FROM PassagemTemp WHERE A50Codigo = '96500'"), "Normal");
    EXPECT_EQ(Marcados("Cancelado", kBilhete, 1, 200), 0);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM BaixaEstoquePassagem WHERE BaixaEstoque_Id = " + N(id)), "0");
}

// The five blocking look-ups of the cancellation, one case each, on ticket 5 of the range 1-50: the
// packet that blocks, or a confirmation when none does; a blocked one writes nothing.
TEST_F(BaixaOO, CancellationBlockingLookUps)
{
    const struct {
        const char* nome;
        const char* tipo;
        const char* extra; // SQL run after the ticket is written
        bool permitir, ok;
        std::string pacote; // which packet blocks
    } casos[] = {
        {"requisition in a cash closing", "02", "UPDATE MyOrb.MSGPA50 SET DataCaixa = '2027-01-09' WHERE Id = 9650005", false, false, "caixa"},
        {"requisition allowed", "02", "UPDATE MyOrb.MSGPA50 SET DataCaixa = '2027-01-09' WHERE Id = 9650005", true, true, ""},
        {"sale in a cash closing", "01", "UPDATE MyOrb.MSGPA50 SET DataCaixa = '2027-01-09' WHERE Id = 9650005", true, false, "caixa"},
        {"till discount closed", "01",
         "INSERT INTO MyOrb.DescontoAgencia (Empresa, Modelo, Serie, Bilhete, DataCaixa) VALUES ('96500', 'BXA', '1', '0000000005',"
         " '2027-01-09')",
         false, false, "desconto"},
        {"seat past its limit", "01", "UPDATE MyOrb.MSGPA50 SET Poltrona = '12', Venda = '2020-01-01' WHERE Id = 9650005", false, false,
         "marcada"},
        {"seat within its limit", "01",
         "UPDATE MyOrb.MSGPA50 SET Poltrona = '12', Venda = '2020-01-01' WHERE Id = 9650005;"
         " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, DataHoraGravacao) VALUES (9650005, NOW() + INTERVAL 1 DAY)",
         false, true, ""},
        {"re-marked", "01", "INSERT INTO VendaRemarcacao (Venda_Id, Msgpa50_Id) VALUES (1, 9650005)", false, false, "outras"},
        {"courtesy without fare", "08", "UPDATE MyOrb.MSGPA50 SET Tarifa = 0 WHERE Id = 9650005", false, false, "outras"},
        {"refunded", "01",
         "INSERT INTO DevolucaoPassagem (Id, Confirmada) VALUES (9650001, 1);"
         " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9650001, 9650005)",
         false, false, "devolvida"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        Bilhete(5, c.tipo, "N");
        ExecRaw(c.extra);
        const int id = Baixa({{kBilhete, 1, 50}});
        const Cancelamento r = Cancelar(id, c.permitir);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.caixa.size(), c.pacote == "caixa" ? 1u : 0u);
        EXPECT_EQ(r.desconto.front() != "(null)", c.pacote == "desconto");
        EXPECT_EQ(r.marcada.front() != "(null)", c.pacote == "marcada");
        EXPECT_EQ(r.outras.front() != "(null)", c.pacote == "outras");
        EXPECT_EQ(r.devolvida.front() != "(null)", c.pacote == "devolvida");
        EXPECT_EQ(Bilhetes(), c.ok ? 50 : 1);
        EXPECT_EQ(Marcados("Cancelado", kBilhete, 1, 50), c.ok ? 50 : 0);
        EXPECT_EQ(Sql("SELECT Confirmada FROM BaixaEstoque WHERE Id = " + N(id)), c.ok ? "1" : "0");
    }
}

// The cash-closing look-up lists a requisition ticket in a cash closing only without the permission,
// and never a sale.
TEST_F(BaixaOO, CashClosingLookUpListsOnlyRequisitions)
{
    Bilhete(5, "02", "N", ", DataCaixa", ", '2027-01-09'");
    Bilhete(6, "01", "N", ", DataCaixa", ", '2027-01-09'");
    const int id = Baixa({{kBilhete, 1, 50}});
    EXPECT_EQ(LinhasDoPacote(m.VerificarBaixaPassagemCaixa(id, false).AsBytes()),
              (std::vector<std::string>{"BXA965|Bilhete de baixa|96500|BXA|1|5|09/01/2027|02"}));
    EXPECT_TRUE(LinhasDoPacote(m.VerificarBaixaPassagemCaixa(id, true).AsBytes()).empty());
}

// A loss over a ticket with a live refund answers false with it and writes nothing; once the refund is
// cancelled the loss is confirmed and the ticket's history warns of it.
TEST_F(BaixaOO, LossOverARefundedTicket)
{
    Bilhete(8, "01", "N");
    ExecRaw("INSERT INTO DevolucaoPassagem (Id, Confirmada) VALUES (9650001, 1);"
            " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9650001, 9650008)");
    const int id = Baixa({{kBilhete, 1, 50}});
    std::vector<std::string> devolvidas;
    EXPECT_FALSE(Confirmar(id, "mtExtravio", &devolvidas));
    EXPECT_EQ(devolvidas, (std::vector<std::string>{"BXA965|Bilhete de baixa|96500|BXA|1|8"}));
    EXPECT_EQ(Flags(), "U0 C0 T0 E0 D0");
    EXPECT_EQ(Sql("SELECT Confirmada FROM BaixaEstoque WHERE Id = " + N(id)), "0");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96500'"), "0");

    ExecRaw("INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id) VALUES (9650001)");
    EXPECT_TRUE(Confirmar(id, "mtExtravio", &devolvidas));
    EXPECT_EQ(devolvidas, (std::vector<std::string>{"(null)"}));
    EXPECT_EQ(Marcados("Extraviado", kBilhete, 1, 50), 50);
    const std::string nota = Sql("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '96500' AND CBILHET = '0000000008'");
    EXPECT_EQ(nota.rfind("Operação.....: EXTRAVIO! Entre em contato com a central\r\nData e hora..: ", 0), 0u) << nota;
    EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: 9651 - Baixas 965\r\nUsuário......: S965 - Baixador Novecentos\r\n"),
              std::string::npos)
        << nota;
}

// The guards: a confirmed write-off is neither confirmed again, saved nor loses items; an unconfirmed
// one is not reversed; a reversed one not again; forms another write-off took are refused with nothing
// changed.
TEST_F(BaixaOO, StateGuards)
{
    const int id = Baixa({{kBilhete, 1, 50}});
    EXPECT_EQ(Mensagem([&] { Estornar(id, "mtDestruicao"); }), "Esta baixa de estoque ainda não foi confirmada.");
    ASSERT_TRUE(Confirmar(id, "mtDestruicao"));
    EXPECT_EQ(Mensagem([&] { Confirmar(id, "mtDestruicao"); }), "Esta baixa de estoque já foi confirmada.");
    EXPECT_EQ(Mensagem([&] { m.ConfirmarBaixaEstoque(Carregada(id, m), false); }), "Esta baixa de estoque já foi confirmada.");
    EXPECT_EQ(Mensagem([&] { Cancelar(id); }), "Esta baixa de estoque já foi confirmada.");
    auto e = m.CarregarDados(id);
    EXPECT_EQ(Mensagem([&] { m.Execute(e); }), "Esta baixa de estoque já foi confirmada.");
    const std::string item = Sql("SELECT MIN(Id) FROM BaixaEstoqueItem WHERE BaixaEstoque_Id = " + N(id));
    EXPECT_EQ(Mensagem([&] { m.ExcluirBaixaEstoqueItem(std::stoi(item)); }),
              "Esta baixa de estoque já foi confirmada: seus itens não podem ser alterados.");

    // Another write-off over the destroyed forms: false, nothing written.
    const int outra = Baixa({{kBilhete, 1, 100}});
    EXPECT_FALSE(Confirmar(outra, "mtCancelamento"));
    EXPECT_EQ(Flags(), "U0 C0 T0 E0 D50");
    EXPECT_EQ(Sql("SELECT Confirmada FROM BaixaEstoque WHERE Id = " + N(outra)), "0");

    Estornar(id, "mtDestruicao");
    EXPECT_EQ(Mensagem([&] { Estornar(id, "mtDestruicao"); }), "Este registro já foi estornado.");
    EXPECT_EQ(Mensagem([&] { Confirmar(id, "mtDestruicao"); }), "Este registro já foi estornado.");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id = " + N(id)), "1");
    EXPECT_EQ(Flags(), "U0 C0 T0 E0 D0");

    // The header of a write-off with its confirming user and reversal.
    EXPECT_EQ(LinhasDoPacote(m.BaixaEstoque(id).AsBytes()).size(), 1u);
    const std::string linha = LinhasDoPacote(m.BaixaEstoque(id).AsBytes())[0];
    EXPECT_NE(linha.find("|9651 - Baixas 965|Baixa 965|Impressos danificados|"), std::string::npos) << linha;
    EXPECT_NE(linha.find("|Baixa 965|Baixa lançada por engano"), std::string::npos) << linha;
    // The plain confirmation flags no form: reversing it leaves the forms another live write-off of
    // the same motive cancelled.
    const int cancelada = Baixa({{kBilhete, 101, 150}});
    ASSERT_TRUE(Confirmar(cancelada, "mtCancelamento"));
    const int simples = Baixa({{kBilhete, 101, 150}});
    m.ConfirmarBaixaEstoque(Carregada(simples, m), false);
    EXPECT_EQ(Sql("SELECT CONCAT(Confirmada, ' ', Motivo) FROM BaixaEstoque WHERE Id = " + N(simples)), "1 Cancelamento");
    Estornar(simples, "mtCancelamento");
    EXPECT_EQ(Marcados("Cancelado", kBilhete, 101, 150), 50);
    Estornar(cancelada, "mtCancelamento");
    EXPECT_EQ(Marcados("Cancelado", kBilhete, 101, 150), 0);
    // Items of an unconfirmed write-off are deleted.
    const int nova = Baixa({{kBilhete, 151, 200}});
    m.ExcluirBaixaEstoqueItem(std::stoi(Sql("SELECT MIN(Id) FROM BaixaEstoqueItem WHERE BaixaEstoque_Id = " + N(nova))));
    EXPECT_FALSE(m.ExistsBaixaEstoqueItem(nova));
}

// Many sessions confirm one write-off at once: one confirms, every other hears it was confirmed, and
// the forms are flagged once.
TEST_F(BaixaOO, ConcurrentConfirmationsOfOneWriteOff)
{
    const int id = Baixa({{kBilhete, 1, 50}});
    constexpr int n = 4;
    std::vector<int> ok(n, 0);
    const auto r = AoMesmoTempo<TSMBaixaEstoqueOO>(n, "baixa965_", [&](TSMBaixaEstoqueOO& mod, int i) {
        rpc::Out<rtl::Variant> d;
        ok[i] = mod.BaseConfirmarBaixaEstoque(Carregada(id, mod), "mtDestruicao", false, d) ? 1 : 0;
    });
    EXPECT_EQ(std::count(ok.begin(), ok.end(), 1), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), "Esta baixa de estoque já foi confirmada."), n - 1);
    EXPECT_EQ(Flags(), "U0 C0 T0 E0 D50");
    // Confirmada's history: the row of the save and one confirmation's.
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM Historico.Historico WHERE Entidade = 'BaixaEstoque' AND Atributo = 'Confirmada' AND Chave = " +
                  N(id)),
              "2");
}

// A remittance and a cancellation of the same forms at once, in several pairs of sessions: in each
// pair exactly one takes the forms (in transit or cancelled, never both), the other answers false.
TEST_F(BaixaOO, RemittanceAndWriteOffRaceForTheSameForms)
{
    struct Ambos {
        TSMRemessaEstoqueOO remessa;
        TSMBaixaEstoqueOO baixa;
    };
    constexpr int pares = 4;
    std::vector<int> remessas, baixas;
    for (int p = 0; p < pares; ++p) {
        const int de = 1 + p * 50;
        ExecRaw("INSERT INTO RemessaEstoque (Lote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa,"
                " Confirmada) VALUES ('L965', 9650001, 9650002, '2027-01-10', '08:00:00', 0)");
        remessas.push_back(std::stoi(Sql("SELECT MAX(Id) FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9650001")));
        ExecRaw("INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (" +
                N(remessas.back()) + ", 9650001, " + N(de) + ", " + N(de + 49) + ")");
        baixas.push_back(Baixa({{kBilhete, de, de + 49}}));
    }
    std::vector<int> tomou(2 * pares, 0);
    const auto r = AoMesmoTempo<Ambos>(2 * pares, "corrida965_", [&](Ambos& mod, int i) {
        const int p = i / 2;
        if (i % 2 == 0) {
            rpc::Out<rtl::Variant> e, pr, a;
            tomou[i] = mod.remessa.ConfirmarRemessaEstoque(mod.remessa.CarregarDados(remessas[p]), e, pr, a) ? 1 : 0;
        } else {
            rpc::Out<rtl::Variant> d;
            tomou[i] = mod.baixa.BaseConfirmarBaixaEstoque(Carregada(baixas[p], mod.baixa), "mtCancelamento", false, d) ? 1 : 0;
        }
    });
    EXPECT_EQ(std::count(r.begin(), r.end(), "(sem erro)"), 2 * pares) << r[0] << " / " << r[1];
    for (int p = 0; p < pares; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(tomou[2 * p] + tomou[2 * p + 1], 1);
        const int de = 1 + p * 50;
        EXPECT_EQ(Marcados("EmTransito", kBilhete, de, de + 49), tomou[2 * p] ? 50 : 0);
        EXPECT_EQ(Marcados("Cancelado", kBilhete, de, de + 49), tomou[2 * p + 1] ? 50 : 0);
    }
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ProdutoIndividual WHERE Produto_Id = 9650001 AND EmTransito = 1 AND Cancelado = 1"), "0");
}

} // namespace
