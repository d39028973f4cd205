// TSMRemessaEstoque on a session: the nested collector packet, the agent provider with its range rules,
// receipt in one call or three, the guard, agent confirmation and checks, and the collector's hand-over.
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/remessa/RemessaFixture.h"
#include "tests/support/PacoteDelta.h"

using namespace korvane::test;
using namespace remessatest;
using data::TClientDataSet;

namespace {

class RemessaProvedor : public RemessaTeste {
protected:
    void ConfirmarCob(int id)
    {
        rpc::Out<rtl::Variant> e, p;
        ASSERT_TRUE(oo.ConfirmarRemessaEstoqueCob(oo.CarregarDadosCob(id), e, p));
    }
    TSMRemessaEstoque m;
    TSMRemessaEstoqueOO oo;
};

// dspRECob: the collector remittance with its trips, items and received ranges as one nested packet.
TEST_F(RemessaProvedor, CollectorRemittanceAsOneNestedPacket)
{
    const int id = Cobrador(kCobrador, {{kProduto, 11, 20}, {kProduto, 31, 40}});
    ExecRaw("INSERT INTO RemessaEstoqueCobViagem (RemessaEstoqueCob_Id, Viagem_Id) VALUES (" + N(id) + ", 9619999)");
    ConfirmarCob(id);
    m.BaixarRemessaEstoqueRec(id, kUsuario, "ctCobrador");
    m.QRECob.Close();
    m.QRECob.ParamByName("RemessaEstoqueCob_Id").SetValue(id);
    TClientDataSet cds;
    cds.SetData(m.dspRECob.GetRecords());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("RemessaEstoqueCob_Id").AsInteger(), id);
    EXPECT_EQ(cds.FieldByName("Origem_Codigo").AsString(), "9611");
    EXPECT_EQ(cds.FieldByName("Destino_Nome").AsString(), "Outra 961");
    EXPECT_EQ(cds.FieldByName("Cobrador_Codigo").AsString(), "C9611");
    EXPECT_EQ(cds.FieldByName("Cobrador_Nome").AsString(), "Cobrador 961");
    EXPECT_TRUE(cds.FieldByName("Confirmada").AsBoolean());
    EXPECT_EQ(cds.FieldByName("UsuarioRecebimento").AsString(), "Remessa 961");
    EXPECT_TRUE(cds.FieldByName("Estorno_Data").IsNull());
    TClientDataSet& itens = cds.NestedDataSet("QREItem");
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(itens.FieldByName("Produto_Codigo").AsString(), "RMA961");
    EXPECT_EQ(itens.FieldByName("Empresa_Codigo").AsString(), "96100");
    EXPECT_EQ(itens.FieldByName("Modelo_Codigo").AsString(), "RMA");
    EXPECT_EQ(itens.FieldByName("NumeroInicial").AsInteger(), 11);
    EXPECT_EQ(itens.FieldByName("NumeroFinal").AsInteger(), 20);
    TClientDataSet& recebidos = cds.NestedDataSet("QRERecItem");
    ASSERT_EQ(recebidos.RecordCount(), 2);
    recebidos.Last();
    EXPECT_EQ(recebidos.FieldByName("NumeroInicial").AsInteger(), 31);
    EXPECT_EQ(recebidos.FieldByName("NumeroFinal").AsInteger(), 40);
    TClientDataSet& viagens = cds.NestedDataSet("QREViagem");
    ASSERT_EQ(viagens.RecordCount(), 1);
    EXPECT_EQ(viagens.FieldByName("Viagem_Id").AsInteger(), 9619999);
}

// dspRemessaAgente: a new remittance with its items in one packet; the items take the header's new key,
// pId carries the keys back, and ranges that end below their start or overlap another item of the same
// product are refused one by one. A confirmed remittance takes no item and no header change.
TEST_F(RemessaProvedor, AgentProviderAppliesWithItsRangeRules)
{
    m.QRemessaAgente.Close();
    m.QRemessaAgente.ParamByName("Id").SetValue(0);
    Delta d(data::packet::ReadBinary(m.dspRemessaAgente.GetRecords()));
    d.Mestre(data::packet::rsInserted, {{"Id", -1},
                                        {"Tipo", "Transferencia"},
                                        {"Agencia_Id", kOrigem},
                                        {"Agencia_Nome", "não gravado"},
                                        {"AgenteDestino_Id", kAgente2},
                                        {"DataRemessa", rtl::EncodeDate(2027, 1, 10)},
                                        {"HoraRemessa", rtl::EncodeTime(9, 0, 0, 0)},
                                        {"Confirmada", false},
                                        {"pId", 0LL}});
    const struct {
        int produto, de, ate;
    } itens[] = {{kProduto, 11, 20}, {kProduto, 20, 25}, {kProdutoNaoNumerado, 11, 20}, {kProduto, 40, 31}};
    for (const auto& i : itens)
        d.Detalhe("QRemessaAgenteItens", data::packet::rsInserted,
                  {{"Id", -1}, {"RemessaEstoqueAgente_Id", -1}, {"Produto_Id", i.produto}, {"NumeroInicial", i.de},
                   {"NumeroFinal", i.ate}, {"pId", 0LL}});
    const db::TApplyResult r = m.dspRemessaAgente.ApplyUpdates(d.Pacote(), -1);
    ASSERT_EQ(r.ErrorCount, 2);
    EXPECT_EQ(r.Errors[0].Message, "O intervalo informado está duplicado.");
    EXPECT_EQ(r.Errors[1].Message, "Intervalo inválido.");
    const int id = Ultimo("RemessaEstoqueAgente");
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', Tipo, Seccionamento_Id, IFNULL(Pessoa_Id_AgenteOrigem, '-'), Pessoa_Id_AgenteDestino, Confirmada)"
                  " FROM RemessaEstoqueAgente WHERE Id = " + N(id)),
              "Transferencia|9610001|-|9610002|0");
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(CONCAT(Produto_Id, ':', NumeroInicial, '-', NumeroFinal) ORDER BY Id) FROM RemessaEstoqueAgenteItem"
                  " WHERE RemessaEstoqueAgente_Id = " + N(id)),
              "9610001:11-20,9610002:11-20");
    const auto& campos = r.Delta.Fields;
    int pId = 0;
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i].Name == "pId") pId = static_cast<int>(i);
    EXPECT_EQ(r.Delta.Rows.at(0).Values[pId].AsString(), N(id));

    // Confirmed: an item more, or the header touched, is refused.
    m.ConfirmarRemessaEstoqueAgente(id);
    m.QRemessaAgente.Close();
    m.QRemessaAgente.ParamByName("Id").SetValue(id);
    Delta mais(data::packet::ReadBinary(m.dspRemessaAgente.GetRecords()));
    mais.Mestre(data::packet::rsUnmodified, {{"Id", id}});
    mais.Detalhe("QRemessaAgenteItens", data::packet::rsInserted,
                 {{"Id", -1}, {"RemessaEstoqueAgente_Id", id}, {"Produto_Id", kProduto}, {"NumeroInicial", 61}, {"NumeroFinal", 70}});
    const db::TApplyResult r2 = m.dspRemessaAgente.ApplyUpdates(mais.Pacote(), -1);
    ASSERT_EQ(r2.ErrorCount, 1);
    EXPECT_EQ(r2.Errors[0].Message, "Esta remessa já foi confirmada: seus itens não podem ser alterados.");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueAgenteItem WHERE RemessaEstoqueAgente_Id = " + N(id)), "2");

    // A header is not confirmed through the provider.
    m.QRemessaAgente.Close();
    m.QRemessaAgente.ParamByName("Id").SetValue(0);
    Delta confirma(data::packet::ReadBinary(m.dspRemessaAgente.GetRecords()));
    confirma.Mestre(data::packet::rsInserted, {{"Id", -1}, {"Tipo", "Transferencia"}, {"Agencia_Id", kOrigem},
                                               {"DataRemessa", rtl::EncodeDate(2027, 1, 10)},
                                               {"HoraRemessa", rtl::EncodeTime(9, 0, 0, 0)}, {"Confirmada", true}});
    const db::TApplyResult r3 = m.dspRemessaAgente.ApplyUpdates(confirma.Pacote(), -1);
    ASSERT_EQ(r3.ErrorCount, 1);
    EXPECT_EQ(r3.Errors[0].Message, "Esta remessa já foi confirmada.");
    EXPECT_EQ(Ultimo("RemessaEstoqueAgente"), id);
}

// Receipt in three calls: each step alone, the forms given to nobody for every kind; an unknown key
// names itself in the error.
TEST_F(RemessaProvedor, ReceiptInThreeCalls)
{
    const int id = Cobrador(kCobrador, {{kProduto, 11, 20}});
    ConfirmarCob(id);
    m.GerarRemessaEstoqueItemRec(id, "ctCobrador");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueCobItemRec r JOIN RemessaEstoqueCobItem i ON i.Id = r.RemessaEstoqueCobItem_Id"
                  " WHERE i.RemessaEstoqueCob_Id = " + N(id)),
              "1");
    EXPECT_EQ(Mensagem([&] { m.GerarRemessaEstoqueItemRec(id, "ctCobrador"); }), "Esta remessa já foi recebida.");
    m.AtualizarProdutoIndividual(id, "ctCobrador");
    EXPECT_EQ(Forma(11), "9610005/-/0");
    m.AtualizarRemessaEstoque(id, kUsuario, "ctCobrador");
    EXPECT_EQ(Sql("SELECT Usuario_Id_Recebimento FROM RemessaEstoqueCob WHERE Id = " + N(id)), "9610001");
    EXPECT_EQ(Mensagem([&] { m.GerarRemessaEstoqueItemRec(9619999, "ctAgencia"); }),
              "Erro ao gerar itens para remessa de estoque: 9619999");
    EXPECT_EQ(Mensagem([&] { m.AtualizarRemessaEstoque(9619999, kUsuario, "ctAgente"); }),
              "Erro ao atualizar remessa de estoque: 9619999");
    EXPECT_EQ(Mensagem([&] { m.AtualizarRemessaEstoque(id, kUsuario, "ctOutro"); }), "Tipo de remessa inválido: ctOutro");
}

// The guard answers on the received test first; an unknown key passes.
TEST_F(RemessaProvedor, GuardTellsReceivedBeforeReversed)
{
    const int id = Agencia(kDestino, {{kProduto, 11, 20}});
    EXPECT_EQ(Mensagem([&] { m.VerificarRemessaEstoque(id, "ctAgencia"); }), "(sem erro)");
    ExecRaw("INSERT INTO EstornoRemessaEstoque (RemessaEstoque_Id, DataEstorno) VALUES (" + N(id) + ", CURRENT_DATE)");
    EXPECT_EQ(Mensagem([&] { m.VerificarRemessaEstoque(id, "ctAgencia"); }), "Este registro já foi estornado.");
    ExecRaw("UPDATE RemessaEstoque SET DataRecebimento = CURRENT_DATE WHERE Id = " + N(id));
    EXPECT_EQ(Mensagem([&] { m.VerificarRemessaEstoque(id, "ctAgencia"); }), "Esta remessa já foi recebida.");
    EXPECT_EQ(Mensagem([&] { m.VerificarRemessaEstoque(9619999, "ctCobrador"); }), "(sem erro)");
}

// Agent remittances: the receipt refuses a destination agent who already holds higher free numbers;
// the confirmation wants every number at the agency and none in transit, leaving nothing in transit
// when it refuses; the separate checks list the failing items.
TEST_F(RemessaProvedor, AgentRemittanceChecks)
{
    ExecRaw("UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9610002 WHERE Produto_Id = 9610001 AND Numero BETWEEN 50 AND 55");
    const int id = Agente(0, kAgente2, {{kProduto, 11, 20}});
    m.ConfirmarRemessaEstoqueAgente(id);
    EXPECT_EQ(Mensagem([&] { m.BaixarRemessaEstoqueRec(id, kUsuario, "ctAgente"); }),
              "Você já possui uma remessa de estoque do mesmo produto!\rO Número do bilhete à receber é menor que o seu atual disponível!");
    EXPECT_EQ(Forma(11), "9610001/-/1");
    // Without a destination agent the forms go to the agency's own stock.
    const int semDestino = Agente(kAgente2, 0, {{kProduto, 50, 55}});
    m.ConfirmarRemessaEstoqueAgente(semDestino);
    m.BaixarRemessaEstoqueRec(semDestino, kUsuario, "ctAgente");
    EXPECT_EQ(Forma(50), "9610001/-/0");

    ExecRaw("DELETE FROM ProdutoIndividual WHERE Produto_Id = 9610001 AND Numero = 70");
    const int falta = Agente(0, kAgente3, {{kProduto, 61, 70}});
    EXPECT_EQ(Mensagem([&] { m.ConfirmarRemessaEstoqueAgente(falta); }), "Produto individual não pertence ao seccionamento!");
    EXPECT_EQ(Forma(61), "9610001/-/0");
    const int emTransito = Agente(0, kAgente3, {{kProduto, 15, 16}});
    EXPECT_EQ(Mensagem([&] { m.ConfirmarRemessaEstoqueAgente(emTransito); }), "Há impressos desta remessa em trânsito em outra remessa.");
    EXPECT_EQ(EmTransito(), 10);

    const int checar = Agente(kAgente3, 0, {{kProduto, 81, 85}, {kProduto, 91, 100}});
    EXPECT_EQ(LinhasDoPacote(m.VerificarEmbalagemIndivisivel(checar).AsBytes()),
              (std::vector<std::string>{"RMA961|Bilhete de remessa|81|85"}));
    ExecRaw("UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9610003 WHERE Produto_Id = 9610001 AND Numero BETWEEN 91 AND 100");
    EXPECT_EQ(LinhasDoPacote(m.VerificarRemessaEstoqueAgente(checar).AsBytes()),
              (std::vector<std::string>{"RMA961|Bilhete de remessa|81|85|5|0"}));
}

// The collector: assigned once, the forms of a confirmed remittance given with it; the
// in-transit switch sets a live remittance's forms and clears a reversed one's, never a live one's;
// range overlap among its items.
TEST_F(RemessaProvedor, CollectorAssignmentAndInTransitSwitch)
{
    const int id = Cobrador(0, {{kProduto, 11, 20}, {kProdutoNaoNumerado, 1, 5}});
    EXPECT_EQ(Mensagem([&] { m.ConfirmarRemessaEstoqueCobrador(id, true); }), "Esta remessa ainda não foi confirmada.");
    ConfirmarCob(id);
    EXPECT_EQ(Forma(11), "9610001/-/1");
    m.GravarCobrador(id, kCobrador);
    EXPECT_EQ(Forma(11), "9610001/9610001/1");
    EXPECT_EQ(Mensagem([&] { m.GravarCobrador(id, kCobrador); }), "Não é permitido alterar.");
    EXPECT_EQ(Mensagem([&] { m.GravarCobrador(9619999, kCobrador); }), "Nenhum registro encontrado.");

    ExecRaw("UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = NULL WHERE Produto_Id = 9610001");
    m.ConfirmarRemessaEstoqueCobrador(id, true);
    EXPECT_EQ(Forma(20), "9610001/9610001/1");
    EXPECT_EQ(Mensagem([&] { m.ConfirmarRemessaEstoqueCobrador(id, false); }), "Esta remessa está em trânsito: estorne-a antes.");
    EXPECT_EQ(Forma(20), "9610001/9610001/1");
    m.GerarEstornoRemessaEstoqueCobrador(id, kUsuario, "Viagem cancelada");
    EXPECT_EQ(Forma(20), "9610001/9610001/0");
    ExecRaw("UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = NULL, EmTransito = 1 WHERE Produto_Id = 9610001 AND Numero = 20");
    m.ConfirmarRemessaEstoqueCobrador(id, false);
    EXPECT_EQ(Forma(20), "9610001/9610001/0");
    EXPECT_EQ(Mensagem([&] { m.GerarEstornoRemessaEstoqueCobrador(id, kUsuario, "De novo"); }), "Este registro já foi estornado.");

    // Assigned before its confirmation, the collector gets the forms from the confirmation.
    const int antes = Cobrador(0, {{kProduto, 31, 40}});
    m.GravarCobrador(antes, kCobrador);
    EXPECT_EQ(Forma(31), "9610001/-/0");
    ConfirmarCob(antes);
    EXPECT_EQ(Forma(31), "9610001/9610001/1");

    const int item = std::stoi(Sql("SELECT MIN(Id) FROM RemessaEstoqueCobItem WHERE RemessaEstoqueCob_Id = " + N(id)));
    const struct {
        int item, produto, de, ate, esperado;
    } casos[] = {{0, kProduto, 20, 25, 1}, {item, kProduto, 11, 20, 0}, {0, kProduto, 21, 30, 0}, {0, kProdutoNaoNumerado, 5, 9, 1},
                 {0, 9619999, 11, 20, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(m.VerificaDuplicacaoDeIntervalo(id, c.item, c.produto, c.de, c.ate), c.esperado) << c.de << "-" << c.ate;
}

} // namespace
