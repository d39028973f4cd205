// TSMRemessaEstoqueOO on a session, with the receipt of TSMRemessaEstoque: the life cycle of every kind,
// the confirmation's checks (packages, contract, availability, used forms), the inventory step, saving,
// the state guards and the races over one remittance or one range.
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "tests/db/remessa/RemessaFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <functional>

using namespace korvane::test;
using namespace remessatest;

namespace {

struct Pacotes {
    bool ok = false;
    std::vector<std::string> embalagem, produto, produtoAgencia;
};

class RemessaOO : public RemessaTeste {
protected:
    Pacotes Confirmar(int id)
    {
        rpc::Out<rtl::Variant> e, p, a;
        Pacotes r;
        r.ok = oo.ConfirmarRemessaEstoque(oo.CarregarDados(id), e, p, a);
        r.embalagem = LinhasDoPacote(e.Value.AsBytes());
        r.produto = LinhasDoPacote(p.Value.AsBytes());
        r.produtoAgencia = LinhasDoPacote(a.Value.AsBytes());
        return r;
    }
    bool ConfirmarCob(int id)
    {
        rpc::Out<rtl::Variant> e, p;
        return oo.ConfirmarRemessaEstoqueCob(oo.CarregarDadosCob(id), e, p);
    }
    void Estornar(int id)
    {
        auto e = oo.CarregarDados(id);
        e->SetUsuarioHistorico(kUsuario);
        oo.EstornarRemessaEstoque(e, "Enviada por engano");
    }
    std::string Confirmada(const char* tabela, int id)
    {
        return Sql(std::string("SELECT Confirmada FROM ") + tabela + " WHERE Id = " + N(id));
    }

    TSMRemessaEstoqueOO oo;
    TSMRemessaEstoque pr;
};

// Each kind from entry to receipt and, for a second remittance, to reversal: where its forms are after
// each step ("agency/employee/in transit") and what the receipt and reversal recorded.
TEST_F(RemessaOO, LifeCycleOfEveryKind)
{
    struct Tipo {
        const char* nome;
        const char *cabecalho, *estorno, *chave, *item;
        std::function<int(const std::vector<Faixa>&)> criar;
        std::function<void(int)> confirmar, estornar;
        const char *confirmada, *recebida, *estornada;
    };
    const Tipo tipos[] = {
        {"ctAgencia", "RemessaEstoque", "EstornoRemessaEstoque", "RemessaEstoque_Id", "RemessaEstoqueItem",
         [](const auto& f) { return Agencia(kDestino, f); },
         [this](int id) { ASSERT_TRUE(Confirmar(id).ok); }, [this](int id) { Estornar(id); },
         "9610001/-/1", "9610002/-/0", "9610001/-/0"},
        {"ctCobrador", "RemessaEstoqueCob", "EstornoRemessaEstoqueCob", "RemessaEstoqueCob_Id", "RemessaEstoqueCobItem",
         [](const auto& f) { return Cobrador(kCobrador, f); },
         [this](int id) { ASSERT_TRUE(ConfirmarCob(id)); },
         [this](int id) { EXPECT_TRUE(oo.GerarEstornoRemessaEstoqueCobrador(id, kUsuario, "Viagem cancelada")); },
         "9610001/9610001/1", "9610005/9610001/0", "9610001/9610001/0"},
        {"ctAgente", "RemessaEstoqueAgente", "EstornoRemessaEstoqueAgente", "RemessaEstoqueAgente_Id", "RemessaEstoqueAgenteItem",
         [](const auto& f) { return Agente(0, kAgente2, f); },
         [this](int id) { pr.ConfirmarRemessaEstoqueAgente(id); },
         [this](int id) { pr.EstornarRemessaEstoqueAgente(id, kUsuario, "Agente ausente"); },
         "9610001/-/1", "9610001/9610002/0", "9610001/-/0"},
    };
    for (const Tipo& t : tipos) {
        SCOPED_TRACE(t.nome);
        ExecRaw(Mundo());
        const int id = t.criar({{kProduto, 11, 20}, {kProduto, 41, 50}});
        EXPECT_EQ(Forma(11), "9610001/-/0");
        t.confirmar(id);
        EXPECT_EQ(Confirmada(t.cabecalho, id), "1");
        for (int n : {11, 20, 41, 50}) EXPECT_EQ(Forma(n), t.confirmada) << n;
        EXPECT_EQ(Forma(21), "9610001/-/0");
        EXPECT_EQ(EmTransito(), 20);

        pr.BaixarRemessaEstoqueRec(id, kUsuario, t.nome);
        for (int n : {11, 20, 41, 50}) EXPECT_EQ(Forma(n), t.recebida) << n;
        EXPECT_EQ(EmTransito(), 0);
        EXPECT_EQ(Sql(std::string("SELECT GROUP_CONCAT(CONCAT(r.NumeroInicial, '-', r.NumeroFinal) ORDER BY r.Id) FROM ") + t.item + "Rec r JOIN " +
                      t.item + " i ON i.Id = r." + t.item + "_Id WHERE i." + t.chave + " = " + N(id)),
                  "11-20,41-50");
        EXPECT_EQ(Sql(std::string("SELECT CONCAT(DataRecebimento = CURRENT_DATE, '/', Usuario_Id_Recebimento) FROM ") + t.cabecalho +
                      " WHERE Id = " + N(id)),
                  "1/9610001");

        const int outra = t.criar({{kProduto, 31, 40}});
        t.confirmar(outra);
        EXPECT_EQ(Forma(31), t.confirmada);
        t.estornar(outra);
        EXPECT_EQ(Forma(31), t.estornada);
        EXPECT_EQ(Forma(40), t.estornada);
        EXPECT_EQ(EmTransito(), 0);
        EXPECT_EQ(Sql(std::string("SELECT COUNT(*) FROM ") + t.estorno + " WHERE " + t.chave + " = " + N(outra)), "1");
    }
}

// An indivisible package of 10 is sent whole: 11-30 passes, 12-30 and 11-25 fail with their row in
// pEmbalagem alone, and nothing changes.
TEST_F(RemessaOO, PackagesOfTenGoWhole)
{
    const struct {
        int de, ate;
        bool ok;
    } casos[] = {{11, 30, true}, {12, 30, false}, {11, 25, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.de) + "-" + std::to_string(c.ate));
        ExecRaw(Mundo());
        const int id = Agencia(kDestino, {{kProduto, c.de, c.ate}});
        const Pacotes r = Confirmar(id);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_TRUE(r.produto.empty());
        EXPECT_TRUE(r.produtoAgencia.empty());
        if (c.ok) {
            EXPECT_TRUE(r.embalagem.empty());
            EXPECT_EQ(EmTransito(), c.ate - c.de + 1);
        } else {
            EXPECT_EQ(r.embalagem, (std::vector<std::string>{"RMA961|Bilhete de remessa|" + N(c.de) + "|" + N(c.ate)}));
            EXPECT_EQ(EmTransito(), 0);
            EXPECT_EQ(Confirmada("RemessaEstoque", id), "0");
        }
    }
}

// The destination's contract on the remittance's date: an outsourced agency without any contract row
// passes, with only an expired or inactive one it fails before anything is written.
TEST_F(RemessaOO, DestinationContractOnTheRemittanceDate)
{
    const char* const falta = "Não existe contrato vigente em 10/01/2027 para o seccionamento 9614.";
    const struct {
        const char* nome;
        const char* contratos; // rows of SeccionamentoContrato (agency, Situacao, DataInicial, DataFinal)
        const char* mensagem;
    } casos[] = {
        {"none at all", "", "(sem erro)"},
        {"expired", "(9610004, 'Ativo', '2026-01-01', '2027-01-09')", falta},
        {"inactive", "(9610004, 'Inativo', '2026-01-01', '2027-12-31')", falta},
        {"in force", "(9610004, 'Inativo', '2026-01-01', '2026-12-31'), (9610004, 'Ativo', '2027-01-10', '2027-01-10')", "(sem erro)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        if (*c.contratos)
            ExecRaw(std::string("INSERT INTO SeccionamentoContrato (Seccionamento_Id, Situacao, DataInicial, DataFinal) VALUES ") +
                    c.contratos);
        const int id = Agencia(kTerceirizada, {{kProduto, 11, 20}});
        EXPECT_EQ(Mensagem([&] { EXPECT_TRUE(Confirmar(id).ok); }), c.mensagem);
        EXPECT_EQ(EmTransito(), std::string(c.mensagem) == "(sem erro)" ? 10 : 0);
    }
}

// Used forms at the origin show in pProdutoAgencia unless the destination is an administrative garage;
// either way they are not available.
TEST_F(RemessaOO, UsedFormsGoOnlyToAnAdministrativeGarage)
{
    ExecRaw("UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Produto_Id = 9610001 AND Numero = 15");
    const Pacotes comum = Confirmar(Agencia(kDestino, {{kProduto, 11, 20}}));
    EXPECT_FALSE(comum.ok);
    EXPECT_EQ(comum.produtoAgencia, (std::vector<std::string>{"RMA961|Bilhete de remessa|96100|RMA|1|11|20|10|1"}));
    EXPECT_EQ(comum.produto, (std::vector<std::string>{"RMA961|Bilhete de remessa|96100|RMA|1|11|20|10|9"}));
    const Pacotes garagem = Confirmar(Agencia(kGaragem, {{kProduto, 11, 20}}));
    EXPECT_FALSE(garagem.ok);
    EXPECT_TRUE(garagem.produtoAgencia.empty());
    EXPECT_EQ(garagem.produto.size(), 1u);
    EXPECT_EQ(EmTransito(), 0);
}

// The inventory step: at confirmation ("Saída") and reversal ("Entrada") of an agency remittance whose
// origin code occurs in SeccGeraInventarioEstoque (here inside "X9611Y"), once per numbered item.
TEST_F(RemessaOO, InventoryOfNumberedItemsWhenTheOriginIsListed)
{
    const int id = Agencia(kDestino, {{kProduto, 11, 20}, {kProdutoNaoNumerado, 1, 5}});
    ASSERT_TRUE(Confirmar(id).ok);
    Estornar(id);
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(CONCAT(Tipo, ' ', Seccionamento_Id, ' ', Produto_Id, ' ', NumeroInicial, '-', NumeroFinal,"
                  " ' ', Quantidade) ORDER BY Id SEPARATOR ', ') FROM InventarioEstoque WHERE Seccionamento_Id = 9610001"),
              "Saída 9610001 9610001 11-20 10, Entrada 9610001 9610001 11-20 10");

    ExecRaw("UPDATE Parametro SET Valor = '0001;9612' WHERE Nome = 'SeccGeraInventarioEstoque'");
    ASSERT_TRUE(Confirmar(Agencia(kDestino, {{kProduto, 21, 30}})).ok);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM InventarioEstoque WHERE Seccionamento_Id = 9610001"), "2");

    // Without the parameter nothing is confirmed.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'SeccGeraInventarioEstoque'");
    const int sem = Agencia(kDestino, {{kProduto, 31, 40}});
    EXPECT_EQ(Mensagem([&] { Confirmar(sem); }), "Parametro não configurado: SeccGeraInventarioEstoque");
    EXPECT_EQ(Confirmada("RemessaEstoque", sem), "0");
    EXPECT_EQ(Forma(31), "9610001/-/0");
}

// Saving: a new header's items are stored under its new key, each stored item once however often it is
// saved; a collector's trip sent with key 0 is inserted on every save. Confirmada is never saved as 1.
TEST_F(RemessaOO, ExecuteStoresNewItemsOnceUnderTheHeader)
{
    auto e = std::make_shared<TCLRemessaEstoque>();
    e->SetLote("L9");
    e->SetSeccionamento_Id_Origem(kOrigem);
    e->SetSeccionamento_Id_Destino(kDestino);
    e->SetDataRemessa(rtl::EncodeDate(2027, 1, 10));
    e->SetConfirmada(1);
    e->SetUsuarioHistorico(kUsuario);
    auto item = std::make_shared<TCLRemessaEstoqueItem>();
    item->SetProduto_Id(kProduto);
    item->SetNumeroInicial(11);
    item->SetNumeroFinal(20);
    e->Itens()->Add(item);
    oo.Execute(e);
    ASSERT_GT(e->Id(), 0);
    oo.Execute(e);
    EXPECT_EQ(Sql("SELECT CONCAT(COUNT(*), ' ', MIN(RemessaEstoque_Id)) FROM RemessaEstoqueItem WHERE Produto_Id = 9610001"),
              "1 " + N(e->Id()));
    EXPECT_EQ(Confirmada("RemessaEstoque", e->Id()), "0");
    auto carregada = oo.CarregarDados(e->Id());
    EXPECT_EQ(carregada->Lote(), "L9");
    EXPECT_EQ(carregada->Destino_Nome(), "Destino 961");
    ASSERT_EQ(carregada->Itens()->Count(), 1);
    EXPECT_EQ((*carregada->Itens())[0]->Produto_Codigo(), "RMA961");
    EXPECT_EQ((*carregada->Itens())[0]->ModeloImpresso_Codigo(), "RMA");

    // A range ending below its start is refused, and the save leaves nothing.
    auto invertido = std::make_shared<TCLRemessaEstoqueItem>();
    invertido->SetProduto_Id(kProduto);
    invertido->SetNumeroInicial(30);
    invertido->SetNumeroFinal(21);
    e->Itens()->Add(invertido);
    EXPECT_EQ(Mensagem([&] { oo.Execute(e); }), "Intervalo inválido.");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueItem WHERE Produto_Id = 9610001"), "1");

    auto cob = oo.CarregarDadosCob(Cobrador(kCobrador, {{kProduto, 1, 10}}));
    auto viagem = std::make_shared<TCLRemessaEstoqueCobViagem>();
    viagem->SetViagem_Id(9610001);
    cob->Viagens()->Add(viagem);
    oo.ExecuteRemessaEstoqueCOb(cob);
    EXPECT_GT(viagem->Id(), 0);
    oo.ExecuteRemessaEstoqueCOb(cob); // the stored trip is updated by its key
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueCobViagem WHERE Viagem_Id = 9610001"), "1");
    viagem->SetId(0); // sent again as new: a trip is saved with no look-up
    oo.ExecuteRemessaEstoqueCOb(cob);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueCobViagem WHERE Viagem_Id = 9610001"), "2");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueCobItem WHERE Produto_Id = 9610001"), "1");
}

// The guards of the writers, each on the locked header: what each call answers in each state, and that
// a refused call changes no form.
TEST_F(RemessaOO, WritersRefuseARemittanceInTheWrongState)
{
    const std::string semErro = "(sem erro)";
    // Confirmed twice; no stored items (the entity's own are not checked).
    const int confirmada = Agencia(kDestino, {{kProduto, 11, 20}});
    ASSERT_TRUE(Confirmar(confirmada).ok);
    EXPECT_EQ(Mensagem([&] { Confirmar(confirmada); }), "Esta remessa já foi confirmada.");
    const int vazia = Agencia(kDestino, {});
    EXPECT_EQ(Mensagem([&] {
                  auto e = oo.CarregarDados(vazia);
                  auto item = std::make_shared<TCLRemessaEstoqueItem>();
                  item->SetProduto_Id(kProduto);
                  item->SetNumeroInicial(61);
                  item->SetNumeroFinal(70);
                  e->Itens()->Add(item);
                  rpc::Out<rtl::Variant> a, b, c;
                  oo.ConfirmarRemessaEstoque(e, a, b, c);
              }),
              "Remessa não possui itens...");

    // An unconfirmed remittance over the same forms is neither received nor reversed: reversing it
    // would take the confirmed one's forms out of transit.
    const int rascunho = Agencia(kDestino, {{kProduto, 11, 20}});
    EXPECT_EQ(Mensagem([&] { Estornar(rascunho); }), "Esta remessa ainda não foi confirmada.");
    EXPECT_EQ(Mensagem([&] { pr.BaixarRemessaEstoqueRec(rascunho, kUsuario, "ctAgencia"); }), "Esta remessa ainda não foi confirmada.");
    EXPECT_EQ(EmTransito(), 10);

    // A confirmed remittance gains and loses no item and keeps its agencies.
    auto e = oo.CarregarDados(confirmada);
    auto novo = std::make_shared<TCLRemessaEstoqueItem>();
    novo->SetProduto_Id(kProduto);
    novo->SetNumeroInicial(71);
    novo->SetNumeroFinal(80);
    e->Itens()->Add(novo);
    const char* itensConfirmada = "Esta remessa já foi confirmada: seus itens não podem ser alterados.";
    EXPECT_EQ(Mensagem([&] { oo.Execute(e); }), itensConfirmada);
    auto outroDestino = oo.CarregarDados(confirmada);
    outroDestino->SetSeccionamento_Id_Destino(9610005);
    EXPECT_EQ(Mensagem([&] { oo.Execute(outroDestino); }), itensConfirmada);
    const int itemConfirmado = std::stoi(Sql("SELECT Id FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = " + N(confirmada)));
    EXPECT_EQ(Mensagem([&] { oo.ExcluirItemRemessaEstoque(itemConfirmado); }), itensConfirmada);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = " + N(confirmada)), "1");
    const int itemRascunho = std::stoi(Sql("SELECT Id FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = " + N(rascunho)));
    EXPECT_EQ(Mensagem([&] { oo.ExcluirItemRemessaEstoque(itemRascunho); }), semErro);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = " + N(rascunho)), "0");

    // Received: neither received again (in either form) nor reversed; reversed: neither again nor received.
    pr.BaixarRemessaEstoqueRec(confirmada, kUsuario, "ctAgencia");
    const char* recebida = "Esta remessa já foi recebida.";
    EXPECT_EQ(Mensagem([&] { pr.BaixarRemessaEstoqueRec(confirmada, kUsuario, "ctAgencia"); }), recebida);
    EXPECT_EQ(Mensagem([&] { pr.GerarRemessaEstoqueItemRec(confirmada, "ctAgencia"); }), recebida);
    EXPECT_EQ(Mensagem([&] { pr.AtualizarProdutoIndividual(confirmada, "ctAgencia"); }), recebida);
    EXPECT_EQ(Mensagem([&] { pr.AtualizarRemessaEstoque(confirmada, kUsuario, "ctAgencia"); }), recebida);
    EXPECT_EQ(Mensagem([&] { Estornar(confirmada); }), recebida);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueItemRec WHERE RemessaEstoqueItem_Id = " + N(itemConfirmado)), "1");

    const int estornada = Agencia(kDestino, {{kProduto, 81, 90}});
    ASSERT_TRUE(Confirmar(estornada).ok);
    Estornar(estornada);
    EXPECT_EQ(Mensagem([&] { Estornar(estornada); }), "Este registro já foi estornado.");
    EXPECT_EQ(Mensagem([&] { pr.BaixarRemessaEstoqueRec(estornada, kUsuario, "ctAgencia"); }), "Este registro já foi estornado.");
    EXPECT_EQ(Mensagem([&] { Confirmar(estornada); }), "Este registro já foi estornado.");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM EstornoRemessaEstoque WHERE RemessaEstoque_Id = " + N(estornada)), "1");
    EXPECT_EQ(Forma(81), "9610001/-/0");
}

// Many sessions confirm remittances over the same last forms at once: one confirms, every other
// answers false with the range in pProduto, and the forms are in transit once.
TEST_F(RemessaOO, ConcurrentConfirmationsOverTheSameForms)
{
    constexpr int n = 4;
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(Agencia(kDestino, {{kProduto, 91, 100}}));
    std::vector<Pacotes> r(n);
    const auto erros = AoMesmoTempo<TSMRemessaEstoqueOO>(n, "remessa961_", [&](TSMRemessaEstoqueOO& m, int i) {
        rpc::Out<rtl::Variant> e, p, a;
        r[i].ok = m.ConfirmarRemessaEstoque(m.CarregarDados(ids[i]), e, p, a);
        r[i].produto = LinhasDoPacote(p.Value.AsBytes());
    });
    EXPECT_EQ(std::count(erros.begin(), erros.end(), "(sem erro)"), n) << erros[0];
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const Pacotes& p) { return p.ok; }), 1);
    for (const Pacotes& p : r)
        if (!p.ok) EXPECT_EQ(p.produto, (std::vector<std::string>{"RMA961|Bilhete de remessa|96100|RMA|1|91|100|10|0"}));
    EXPECT_EQ(EmTransito(), 10);
    EXPECT_EQ(Sql("SELECT SUM(Confirmada) FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9610001"), "1");
}

// Many sessions receive one remittance at once: one receives it, every other hears it was received,
// and its ranges are copied once.
TEST_F(RemessaOO, ConcurrentReceiptsOfOneRemittance)
{
    const int id = Agencia(kDestino, {{kProduto, 11, 20}, {kProduto, 31, 40}});
    ASSERT_TRUE(Confirmar(id).ok);
    constexpr int n = 4;
    const auto r = AoMesmoTempo<TSMRemessaEstoque>(n, "recebe961_", [&](TSMRemessaEstoque& m, int) {
        m.BaixarRemessaEstoqueRec(id, kUsuario, "ctAgencia");
    });
    EXPECT_EQ(std::count(r.begin(), r.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), "Esta remessa já foi recebida."), n - 1);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM RemessaEstoqueItemRec r JOIN RemessaEstoqueItem i ON i.Id = r.RemessaEstoqueItem_Id"
                  " WHERE i.RemessaEstoque_Id = " + N(id)),
              "2");
    EXPECT_EQ(Forma(11), "9610002/-/0");
}

} // namespace

namespace {

// An agency confirmation and an agent confirmation over the same forms at once, in many pairs of
// sessions: in each pair exactly one takes the forms, the other is refused or answers false.
TEST_F(RemessaOO, AgencyAndAgentConfirmationsRaceForTheSameForms)
{
    struct Ambos {
        TSMRemessaEstoqueOO oo;
        TSMRemessaEstoque re;
    };
    constexpr int pares = 4;
    std::vector<int> agencia, agente;
    for (int p = 0; p < pares; ++p) {
        const int de = 1 + p * 10;
        agencia.push_back(Agencia(kDestino, {{kProduto, de, de + 9}}));
        agente.push_back(Agente(0, kAgente2, {{kProduto, de, de + 9}}));
    }
    std::vector<int> confirmou(2 * pares, 0);
    const auto r = AoMesmoTempo<Ambos>(2 * pares, "corrida961_", [&](Ambos& m, int i) {
        const int p = i / 2;
        if (i % 2 == 0) {
            rpc::Out<rtl::Variant> e, pr, a;
            confirmou[i] = m.oo.ConfirmarRemessaEstoque(m.oo.CarregarDados(agencia[p]), e, pr, a) ? 1 : 0;
        } else {
            m.re.ConfirmarRemessaEstoqueAgente(agente[p]);
            confirmou[i] = 1;
        }
    });
    for (int p = 0; p < pares; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(confirmou[2 * p] + confirmou[2 * p + 1], 1) << r[2 * p] << " / " << r[2 * p + 1];
        if (!confirmou[2 * p + 1]) EXPECT_EQ(r[2 * p + 1], "Há impressos desta remessa em trânsito em outra remessa.");
        EXPECT_EQ(Sql("SELECT Confirmada FROM RemessaEstoque WHERE Id = " + N(agencia[p])) + "/" +
                      Sql("SELECT Confirmada FROM RemessaEstoqueAgente WHERE Id = " + N(agente[p])),
                  confirmou[2 * p] ? "1/0" : "0/1");
    }
    EXPECT_EQ(EmTransito(), 10 * pares);
}

} // namespace
