// TSMImpressos' printed-form stock queries and TSMVendas.VerificarImpressoDisponivel: the forms of a
// product numbered by runs and capped at 1000, one number's movements in their order of kinds (a
// reversed write-off twice), the print report's flag filters, pending remittances, the last write-off,
// a product's codes, the computerised forms an agent may use and the collector remittance checks.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/estoqueconsulta/ConsultaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvane::test;
using namespace consultatest;

namespace {

using Linhas = std::vector<std::string>;

// Turns a generated id into decimal text so that it can be joined into an SQL statement.
std::string N(int v) { return std::to_string(v); }

// Gives each test freshly written rows and its own service object. GoogleTest constructs a new
// fixture per test and then calls SetUp, so a test may change or delete rows of the world without
// affecting the next one. The helpers turn returned packets into plain string vectors, which lets
// one expectation check a whole column, its order and its row count together.
class ConsultaEstoque : public ::testing::Test {
protected:
    // Runs once, before the first fixture object exists, so this call comes ahead of the
    // construction of sessao and m.
    static void SetUpTestSuite() { ServicoDeTeste(); }
    // The text starts with the deletes, so this also removes whatever the previous test inserted.
    void SetUp() override { ExecRaw(Mundo()); }
    // Tests do not clean up after themselves; the rows of the last one stay until this runs, once
    // for the suite.
    static void TearDownTestSuite() { ExecRaw(kApagar); }

    // Finds the generated id of a document the test has just inserted: the highest Id whose
    // `coluna` lies in the world's range. A matching row must exist beforehand, since MAX over no
    // rows is NULL and std::stoi needs digits to parse.
    static int Ultimo(const std::string& tabela, const std::string& coluna)
    {
        return std::stoi(ScalarRaw("SELECT MAX(Id) FROM " + tabela + " WHERE " + coluna + " BETWEEN 9660000 AND 9669999"));
    }
    // Column `campo` of every row.
    static std::vector<std::string> Coluna(const rtl::Variant& v, const char* campo)
    {
        // The packet must be loaded before the cursor can move. Values are read as text, so
        // expectations depend on the dataset's formatting, for example "08/01/2027" for a date or
        // "1,3000" for an amount. One entry is added per row, so an empty packet gives an empty
        // vector.
        data::TClientDataSet cds;
        cds.SetData(v.AsBytes());
        std::vector<std::string> r;
        for (cds.First(); !cds.Eof(); cds.Next()) r.push_back(cds.FieldByName(campo).AsString());
        return r;
    }
    // Builds a new object on each call with just the product code set, so a flag changed for one
    // case cannot leak into the next.
    static std::shared_ptr<TImpresso> Filtro(const std::string& produto = "P966A")
    {
        auto i = std::make_shared<TImpresso>();
        i->Produto_Codigo = produto;
        return i;
    }

    // Declared ahead of m, so it is constructed first and destroyed last; the service object
    // exists entirely within its lifetime.
    SessaoDeTeste sessao;
    TSMImpressos m;
};

TEST_F(ConsultaEstoque, FormsNumberedByRunsAndCapped)
{
    // Leaves forms 1, 2, 3, 5 and 6 of P966A: two runs, split by the missing 4. Form 2 is
    // cancelled, and form 6 is lost and held by Ana, so each filter below has one form to single
    // out.
    ExecRaw("DELETE FROM ProdutoIndividual WHERE Produto_Id = 9660001 AND Numero IN (4, 7, 8, 9, 10);"
            " UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id = 9660002;"
            " UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9660021, Extraviado = 1 WHERE Id = 9660006");
    // The last column numbers the runs from 0 and goes up at each gap: 1, 2 and 3 are in run 0,
    // while 5 and 6 are in run 1. Of the five flags, the second follows Cancelado (form 2) and the
    // fifth Extraviado (form 6).
    EXPECT_EQ(LinhasDoPacote(m.CarregarProdutoIndividual(Filtro()).AsBytes()),
              (Linhas{"9661 - Origem 966||1|False|False|False|False|False|0", "9661 - Origem 966||2|False|True|False|False|False|0",
                      "9661 - Origem 966||3|False|False|False|False|False|0", "9661 - Origem 966||5|False|False|False|False|False|1",
                      "9661 - Origem 966|F9661 - Ana 966|6|False|False|False|False|True|1"}));
    // A flag True selects the forms with it set; False does not filter; the Set fields are not read.
    struct Caso {
        // Changes one aspect of a fresh filter; the two vectors are the numbers and the run
        // indexes expected from it, row by row.
        std::function<void(TImpresso&)> ajuste;
        std::vector<std::string> numeros, intervalos;
    };
    // Runs are counted over the selected rows, not over the product's full stock: form 6 is in run
    // 1 above, yet in run 0 when the employee filter returns it alone. For the range 3 to 5 the
    // missing 4 still separates the two forms, giving 0 and 1. Funcionario_CodigoSAT is matched
    // here against the employee's Codigo: "F9661" finds Ana's form although her CodigoSAT is
    // "S9661".
    for (const Caso& c : std::vector<Caso>{
             {[](TImpresso& i) { i.Cancelado = true; }, {"2"}, {"0"}},
             {[](TImpresso& i) { i.CanceladoSet = true; }, {"1", "2", "3", "5", "6"}, {"0", "0", "0", "1", "1"}},
             {[](TImpresso& i) { i.Produto_NumeroInicial = 3; i.Produto_NumeroFinal = 5; }, {"3", "5"}, {"0", "1"}},
             {[](TImpresso& i) { i.Funcionario_CodigoSAT = "F9661"; }, {"6"}, {"0"}},
             {[](TImpresso& i) { i.Seccionamento_Codigo = "9662"; }, {}, {}},
         }) {
        // Each case starts from an unmodified filter and makes one query, so numbers and runs are
        // checked on the same result.
        auto f = Filtro();
        c.ajuste(*f);
        const rtl::Variant v = m.CarregarProdutoIndividual(f);
        EXPECT_EQ(Coluna(v, "Numero"), c.numeros);
        EXPECT_EQ(Coluna(v, "Intervalo"), c.intervalos);
    }
    // The report: a flag filters only with its Set field, both ways.
    auto relatorio = [&](const std::function<void(TImpresso&)>& ajuste) {
        auto f = Filtro();
        ajuste(*f);
        return Coluna(m.RelatorioProdutoIndividual(f), "Numero");
    };
    // With CanceladoSet on and Cancelado left false, the report asks for forms that are not
    // cancelled, so 2 drops out. CarregarProdutoIndividual given the same filter returned all
    // five.
    EXPECT_EQ(relatorio([](TImpresso& i) { i.CanceladoSet = true; }), (std::vector<std::string>{"1", "3", "5", "6"}));
    // Without its Set field the value is ignored, so the cancelled form 2 stays in.
    EXPECT_EQ(relatorio([](TImpresso& i) { i.Cancelado = true; }), (std::vector<std::string>{"1", "2", "3", "5", "6"}));
    // The lambda is called on the spot to build a filter with both Extraviado fields on. Unlike
    // the stock query, the report prints flags as blank or " X " cells, puts the description in
    // capitals and has no run column.
    EXPECT_EQ(LinhasDoPacote(m.RelatorioProdutoIndividual([] {
                  auto f = Filtro();
                  f->ExtraviadoSet = f->Extraviado = true;
                  return f;
              }()).AsBytes()),
              (Linhas{"1|96600 - Viação 966|P966A - BILHETE 966|MD6|S6|9661 - Origem 966|F9661 - Ana 966|6| | | | | X "}));

    // More than 1000 forms: the 1000 lowest numbers, one run.
    ExecRaw("SET SESSION max_recursive_iterations = 2000;"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) WITH RECURSIVE n (i) AS"
            " (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) SELECT 9661000 + i, 9660002, i, 9660001 FROM n");
    // P966B now has 1100 forms: 1 to 3 from the world and 4 to 1100 just added. The recursion
    // needs over a thousand steps, hence the raised session limit. The new ids end at 9662100,
    // still inside the range that the cleanup deletes.
    const std::vector<std::string> numeros = Coluna(m.CarregarProdutoIndividual(Filtro("P966B")), "Numero");
    // An ASSERT, because front() and back() below need a vector that is not empty; a wrong size
    // ends the test here.
    ASSERT_EQ(numeros.size(), 1000u);
    EXPECT_EQ(numeros.front(), "1");
    EXPECT_EQ(numeros.back(), "1000");
    // The cut at 1000 does not create a gap, so the last form is still in run 0.
    EXPECT_EQ(Coluna(m.CarregarProdutoIndividual(Filtro("P966B")), "Intervalo").back(), "0");
    // The report stops at the same limit.
    EXPECT_EQ(Coluna(m.RelatorioProdutoIndividual(Filtro("P966B")), "Numero").size(), 1000u);
}

// Number 5 of P966A through every kind of document, plus documents that must not show.
TEST_F(ConsultaEstoque, MovementsOfOneNumberInOrder)
{
    // Items and receipts attach to the header with the highest id so far, so each block must stay
    // right after its own header. Four documents are there to be left out: the unconfirmed entry
    // of 09:00, the remittance to 9663 that is reversed, the unconfirmed "Destruição" write-off
    // and the pouch remittance of number 6. The Historico row is what links user 9660001 to the
    // confirmed entry, as the entry itself is inserted without a user.
    ExecRaw(R"SQL(
INSERT INTO EntradaEstoque (Seccionamento_Id, DataEntrada, HoraEntrada, Confirmada) VALUES (9660001, '2027-01-01', '08:00:00', 1);
INSERT INTO EntradaEstoqueItem (EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 1, 10 FROM EntradaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO Historico.Historico (Usuario, Entidade, Atributo, Chave, Operacao, DataOperacao, HoraOperacao)
  SELECT 9660001, 'EntradaEstoque', 'Confirmada', MAX(Id), 'Alteracao', '2027-01-01', '08:01:00' FROM EntradaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO EntradaEstoque (Seccionamento_Id, DataEntrada, HoraEntrada, Confirmada) VALUES (9660001, '2027-01-01', '09:00:00', 0);
INSERT INTO EntradaEstoqueItem (EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 5, 5 FROM EntradaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO RemessaEstoque (Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa, Confirmada,
  DataRecebimento, HoraRecebimento, Usuario_Id_Recebimento) VALUES (9660001, 9660002, '2027-01-02', '09:00:00', 1, '2027-01-03', '10:00:00', 9660001);
INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 1, 10 FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9660001;
INSERT INTO RemessaEstoqueItemRec (RemessaEstoqueItem_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 4, 6 FROM RemessaEstoqueItem WHERE Produto_Id = 9660001;
INSERT INTO RemessaEstoque (Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa, Confirmada)
  VALUES (9660001, 9660003, '2027-01-02', '11:00:00', 1);
INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 5, 5 FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9660001;
INSERT INTO EstornoRemessaEstoque (RemessaEstoque_Id) SELECT MAX(Id) FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9660001;
INSERT INTO RemessaEstoqueCob (Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa, HoraRemessa,
  Confirmada, DataRecebimento, HoraRecebimento, Usuario_Id_Recebimento)
  VALUES (9660002, 9660001, 9660022, '2027-01-04', '09:00:00', 1, '2027-01-05', '10:00:00', 9660001);
INSERT INTO RemessaEstoqueCobItem (RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 5, 5 FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem = 9660002;
INSERT INTO RemessaEstoqueCobItemRec (RemessaEstoqueCobItem_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 5, 5 FROM RemessaEstoqueCobItem WHERE Produto_Id = 9660001;
INSERT INTO RemessaEstoqueAgente (Tipo, Seccionamento_Id, Pessoa_Id_AgenteOrigem, Pessoa_Id_AgenteDestino, DataRemessa, HoraRemessa,
  Confirmada, DataRecebimento, HoraRecebimento, Usuario_Id_Recebimento)
  VALUES ('Transferência', 9660001, 9660022, 9660021, '2027-01-06', '09:00:00', 1, '2027-01-07', '10:00:00', 9660001);
INSERT INTO RemessaEstoqueAgenteItem (RemessaEstoqueAgente_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 5, 6 FROM RemessaEstoqueAgente WHERE Seccionamento_Id = 9660001;
INSERT INTO RemessaEstoqueAgenteItemRec (RemessaEstoqueAgenteItem_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 5, 6 FROM RemessaEstoqueAgenteItem WHERE Produto_Id = 9660001;
INSERT INTO BaixaEstoque (DataBaixa, HoraBaixa, Confirmada, Motivo, Seccionamento_Id) VALUES ('2027-01-08', '11:00:00', 1, 'Extravio', 9660001);
INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 4, 6 FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO EstornoBaixaEstoque (BaixaEstoque_Id, Usuario_Id, DataEstorno, HoraEstorno)
  SELECT MAX(Id), 9660001, '2027-01-09', '12:00:00' FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO BaixaEstoque (DataBaixa, HoraBaixa, Confirmada, Motivo, Seccionamento_Id) VALUES ('2027-01-08', '12:00:00', 0, 'Destruição', 9660001);
INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 5, 5 FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO RemessaMalote (Produto_Id, NumeroMalote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa,
  Confirmada, DataRecebimento, HoraRecebimento, Usuario_Id_Recebimento)
  VALUES (9660001, 5, 9660001, 9660002, '2027-01-10', '09:00:00', 1, '2027-01-11', '10:00:00', 9660001),
         (9660001, 5, 9660002, 9660001, '2027-01-12', '09:00:00', 1, NULL, NULL, NULL),
         (9660001, 6, 9660002, 9660001, '2027-01-12', '09:00:00', 1, NULL, NULL, NULL);
)SQL");
    // The order is by kind of document, not by date: the pouch sent on 12 January comes before the
    // receipt of 11 January. A received document gives two rows, the dispatch and the receipt; the
    // second pouch has no receipt date and gives one. That makes twelve rows for number 5.
    const rtl::Variant v = m.CarregarProdutoIndividualMovimentacao("P966A", 5);
    EXPECT_EQ(Coluna(v, "TipoMov"),
              (std::vector<std::string>{"Entrada", "Remessa", "Rec. remessa", "Remessa cobrador", "Rec. remessa cobrador",
                                        "Remessa agente", "Rec. remessa agente", "Extravio", "Estorno extravio", "Remessa de malote",
                                        "Remessa de malote", "Rec. remessa de malote"}));
    // A dispatch shows the origin agency and a receipt the destination. The first remittance goes
    // from 9661 to 9662, so its two rows differ, while the agent transfer stays at 9661 on both.
    EXPECT_EQ(Coluna(v, "Seccionamento"),
              (std::vector<std::string>{"9661 - Origem 966", "9661 - Origem 966", "9662 - Destino 966", "9662 - Destino 966",
                                        "9661 - Origem 966", "9661 - Origem 966", "9661 - Origem 966", "9661 - Origem 966",
                                        "9661 - Origem 966", "9661 - Origem 966", "9662 - Destino 966", "9662 - Destino 966"}));
    // The collector appears on the dispatch but not on the receipt. For the agent transfer the
    // dispatch names the agent who hands over, Bruno, and the receipt the one who takes over, Ana.
    EXPECT_EQ(Coluna(v, "Funcionario"), (std::vector<std::string>{"", "", "", "F9662 - Bruno 966", "", "F9662 - Bruno 966",
                                                                  "F9661 - Ana 966", "", "", "", "", ""}));
    // Receipts show the receiving user, the reversal its own user and the entry the user of its
    // Historico row. The dispatches and the write-off have no user recorded in this data, so
    // theirs are blank.
    EXPECT_EQ(Coluna(v, "Usuario"), (std::vector<std::string>{"Estoque 966", "", "Estoque 966", "", "Estoque 966", "",
                                                              "Estoque 966", "", "Estoque 966", "", "", "Estoque 966"}));
    // The ranges are those of the document, not the number asked for. The first remittance sent 1
    // to 10 but received 4 to 6, and its receipt row shows the received part. The reversal repeats
    // the write-off's 4 to 6, and a pouch, which holds one number, has equal ends.
    EXPECT_EQ(Coluna(v, "NumeroInicial"), (std::vector<std::string>{"1", "1", "4", "5", "5", "5", "5", "4", "4", "5", "5", "5"}));
    EXPECT_EQ(Coluna(v, "NumeroFinal"), (std::vector<std::string>{"10", "10", "6", "5", "5", "6", "6", "6", "6", "5", "5", "5"}));
    // Positions 7 and 8 are the "Extravio" and "Estorno extravio" rows of the list above, so they
    // shift if a kind is added before them.
    EXPECT_EQ(Coluna(v, "DataMov")[7], "08/01/2027"); // the write-off's day
    EXPECT_EQ(Coluna(v, "DataMov")[8], "09/01/2027"); // its reversal's
    EXPECT_EQ(Coluna(v, "HoraMov")[8], "12:00:00");
    // Number 4 falls in the ranges 1 to 10 and 4 to 6 but not in 5 to 5 or 5 to 6, so the
    // collector, agent and pouch rows disappear.
    EXPECT_EQ(Coluna(m.CarregarProdutoIndividualMovimentacao("P966A", 4), "TipoMov"),
              (std::vector<std::string>{"Entrada", "Remessa", "Rec. remessa", "Extravio", "Estorno extravio"}));
    // The same number under another product finds nothing: the documents above belong to P966A.
    EXPECT_TRUE(Coluna(m.CarregarProdutoIndividualMovimentacao("P966B", 5), "TipoMov").empty());
}

TEST_F(ConsultaEstoque, PendingRemittancesAndLastWriteOff)
{
    // For number 5 this sets up three pending remittances and two that are not: the one of 10:00
    // is unconfirmed, and the agent one of type "Remessa" gets a receipt date from the UPDATE. The
    // five write-offs cover the same range, 5 to 6, and differ in date, reason, confirmation and
    // reversal, with Obs as the label by which the expected one is recognised.
    ExecRaw(R"SQL(
INSERT INTO RemessaEstoque (Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa, Confirmada)
  VALUES (9660001, 9660002, '2027-01-02', '09:00:00', 1), (9660001, 9660002, '2027-01-02', '10:00:00', 0);
INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT Id, 9660001, 1, 10 FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9660001;
INSERT INTO RemessaEstoqueCob (Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa, HoraRemessa, Confirmada)
  VALUES (9660002, 9660001, 9660022, '2027-01-03', '09:00:00', 1);
INSERT INTO RemessaEstoqueCobItem (RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 4, 5 FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem = 9660002;
INSERT INTO RemessaEstoqueAgente (Tipo, Seccionamento_Id, Pessoa_Id_AgenteOrigem, Pessoa_Id_AgenteDestino, DataRemessa, HoraRemessa, Confirmada)
  VALUES ('Devolução', 9660001, 9660021, NULL, '2027-01-04', '09:00:00', 1), ('Remessa', 9660001, NULL, 9660022, '2027-01-05', '09:00:00', 1);
INSERT INTO RemessaEstoqueAgenteItem (RemessaEstoqueAgente_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT Id, 9660001, 5, 5 FROM RemessaEstoqueAgente WHERE Seccionamento_Id = 9660001;
UPDATE RemessaEstoqueAgente SET DataRecebimento = '2027-01-06' WHERE Seccionamento_Id = 9660001 AND Tipo = 'Remessa';
INSERT INTO BaixaEstoque (DataBaixa, HoraBaixa, Confirmada, Motivo, Seccionamento_Id, Obs) VALUES
  ('2027-01-08', '11:00:00', 1, 'Extravio', 9660001, 'antiga'), ('2027-01-09', '08:00:00', 1, 'Extravio', 9660001, 'nova'),
  ('2027-01-09', '09:00:00', 1, 'Extravio', 9660001, 'estornada'), ('2027-01-10', '09:00:00', 1, 'Destruição', 9660001, 'outra'),
  ('2027-01-11', '09:00:00', 0, 'Extravio', 9660001, 'aberta');
INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT Id, 9660001, 5, 6 FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO EstornoBaixaEstoque (BaixaEstoque_Id) SELECT Id FROM BaixaEstoque WHERE Obs = 'estornada' AND Seccionamento_Id = 9660001;
)SQL");
    const rtl::Variant p = m.RemessaPendente("P966A", 5);
    // An agent remittance without a destination agent is reported as going from the agent to the
    // agency.
    EXPECT_EQ(Coluna(p, "Tipo"), (std::vector<std::string>{"Entre seccionamentos", "Cobrador", "Agente para agência"}));
    EXPECT_EQ(Coluna(p, "SeccOrigem"), (std::vector<std::string>{"9661 - Origem 966", "9662 - Destino 966", "9661 - Origem 966"}));
    EXPECT_EQ(Coluna(p, "FuncOrigem"), (std::vector<std::string>{"", "", "F9661 - Ana 966"}));
    EXPECT_EQ(Coluna(p, "FuncDestino"), (std::vector<std::string>{"", "F9662 - Bruno 966", ""}));
    // Number 6 is inside 1 to 10 but outside the collector's 4 to 5 and the agent's 5 to 5, so one
    // row remains.
    EXPECT_EQ(Coluna(m.RemessaPendente("P966A", 6), "Tipo"), (std::vector<std::string>{"Entre seccionamentos"}));

    // The result is the latest confirmed write-off of that reason that has no reversal.
    // "estornada" is an hour later than "nova" but reversed, "outra" has another reason, "aberta"
    // is unconfirmed, and "antiga" is a day older.
    const rtl::Variant b = m.DetalhesBaixaEstoque("P966A", "Extravio", 6);
    EXPECT_EQ(Coluna(b, "Obs"), (std::vector<std::string>{"nova"}));
    EXPECT_EQ(Coluna(b, "Seccionamento"), (std::vector<std::string>{"9661 - Origem 966"}));
    // Number 7 lies just past the written-off range of 5 to 6.
    EXPECT_TRUE(Coluna(m.DetalhesBaixaEstoque("P966A", "Extravio", 7), "Obs").empty());

    auto d = m.ProdutoDetalhe("P966A");
    EXPECT_EQ(d->Empresa_Codigo + "/" + d->Modelo_Codigo + "/" + d->Serie_Codigo, "96600/MD6/S6");
    // An unknown code still yields an object, with its codes empty, so the next line can read it
    // without a null check.
    d = m.ProdutoDetalhe("NAO966");
    EXPECT_EQ(d->Empresa_Codigo + d->Modelo_Codigo + d->Serie_Codigo, "");
}

// P966A made computerised in divisible packages: Ana holds 1 to 4 (2 lost, 3 in transit, 4 used),
// Bruno holds 5; terminal 9660001 "Caixa 966" prints it on "Termica 966".
TEST_F(ConsultaEstoque, ComputerisedFormsAnAgentMayUse)
{
    // Form 1 is marked used as well, for the first half of the test; it is released further down,
    // where the queries must then find it.
    ExecRaw(R"SQL(
UPDATE ProdutoImpresso SET Informatizado = 1 WHERE Id = 9660001;
UPDATE Embalagem SET Divisivel = 1 WHERE Id = 9660001;
UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9660021 WHERE Id BETWEEN 9660001 AND 9660004;
UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9660022 WHERE Id = 9660005;
UPDATE ProdutoIndividual SET Extraviado = 1 WHERE Id = 9660002;
UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9660003;
UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Id = 9660004;
UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Id = 9660001;
INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao, Terminal) VALUES (9660001, 9660001, 'Caixa 966', 'CAIXA966');
INSERT INTO ProdutoImpressora (SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES (9660001, 9660001, 'Termica 966');
)SQL");
    // This local hides the fixture's member of the same name; it is the argument that tells the
    // query which agency, employee and terminal to use.
    auto sessao = std::make_shared<TSessao>();
    sessao->Seccionamento_Codigo = "9661";
    sessao->Funcionario_Codigo = "F9661";
    sessao->Terminal_Id = 9660001;
    // Only the lost form 2 is free.
    const rtl::Variant v = m.EstoqueInformatizadoDisponivelAgente(sessao, "96600", "");
    EXPECT_EQ(Coluna(v, "Numero"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Coluna(v, "Impressora"), (std::vector<std::string>{"Termica 966"}));
    EXPECT_EQ(Coluna(v, "Agencia_Codigo"), (std::vector<std::string>{"9661"}));
    EXPECT_EQ(Coluna(m.EstoqueInformatizadoDisponivelAgente(sessao, "96600", "Normal"), "Numero"), (std::vector<std::string>{"2"}));
    // P966A has the subtype "Normal", so asking for another one leaves nothing.
    EXPECT_TRUE(Coluna(m.EstoqueInformatizadoDisponivelAgente(sessao, "96600", "Cortesia"), "Numero").empty());
    // An empty company matches nothing in this query, while in the two that follow it means no
    // company filter.
    EXPECT_TRUE(Coluna(m.EstoqueInformatizadoDisponivelAgente(sessao, "", ""), "Numero").empty());

    // The first free form of each product by agent CodigoSAT, the printer by terminal name.
    ExecRaw("UPDATE ProdutoIndividual SET Utilizado = 0 WHERE Id = 9660001");
    // With form 1 released, it is returned ahead of the lost form 2, and as a single row for the
    // product. The employee is given by CodigoSAT, "S9661", not by the Codigo used in the session
    // above.
    const rtl::Variant a = m.VerificarImpressoAgente("9661", "S9661", "CAIXA966", "");
    EXPECT_EQ(LinhasDoPacote(a.AsBytes()), (Linhas{"9660001|9660001|P966A|Bilhete 966|96600|Viação 966|Normal|MD6|S6|1|Termica 966"}));
    // Bruno holds form 5 alone. A terminal name with no printer does not remove the form; it
    // leaves the printer blank, as the next check shows.
    EXPECT_EQ(Coluna(m.VerificarImpressoAgente("9661", "S9662", "OUTRO", "96600"), "Numero"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(Coluna(m.VerificarImpressoAgente("9661", "S9662", "OUTRO", "96600"), "Impressora"), (std::vector<std::string>{""}));
    // A company that does not own the product does exclude the form.
    EXPECT_TRUE(Coluna(m.VerificarImpressoAgente("9661", "S9662", "CAIXA966", "99999"), "Numero").empty());

    // The sales module's form, through the stored procedure.
    TSMVendas vendas;
    // Here the employee is given by Codigo, "F9661", unlike the agent query before it. The two
    // empty arguments leave company and subtype open.
    const rtl::Variant d = vendas.VerificarImpressoDisponivel("9661", "F9661", "CAIXA966", "", "");
    EXPECT_EQ(Coluna(d, "Numero"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Coluna(d, "Impressora"), (std::vector<std::string>{"Termica 966"}));
    // As with the agent query, an unknown terminal still gives a row, with an empty printer name.
    EXPECT_EQ(Coluna(vendas.VerificarImpressoDisponivel("9661", "F9661", "OUTRO", "96600", "Normal"), "Impressora"),
              (std::vector<std::string>{""}));
    EXPECT_TRUE(Coluna(vendas.VerificarImpressoDisponivel("9661", "F9661", "CAIXA966", "", "Cortesia"), "Numero").empty());
}

// A collector remittance of P966A (packages of 5, not divisible) from 9661: 1-5 whole and free, 6-8
// splitting a package with 7 used, 11-15 whole but not held by the agency.
TEST_F(ConsultaEstoque, CollectorRemittanceChecks)
{
    // Marking form 7 used leaves two free forms in the range 6 to 8. The remittance is inserted
    // unconfirmed and without an Id, so the id has to be read back before items can refer to it.
    ExecRaw("UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Id = 9660007;"
            " INSERT INTO RemessaEstoqueCob (Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, Confirmada)"
            " VALUES (9660001, 9660002, '2027-01-02', 0)");
    const int id = Ultimo("RemessaEstoqueCob", "Seccionamento_Id_Origem");
    // The fourth range, form 2 of P966B, is a control: the form is free and the product has no
    // package, so neither check should list it.
    ExecRaw("INSERT INTO RemessaEstoqueCobItem (RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (" + N(id) +
            ", 9660001, 1, 5), (" + N(id) + ", 9660001, 6, 8), (" + N(id) + ", 9660001, 11, 15), (" + N(id) + ", 9660002, 2, 2)");
    // The last two columns are the size of the range and how many of its forms the agency can
    // send; a range is listed when they differ. For 6 to 8 that is 3 against 2, and for 11 to 15
    // it is 5 against 0, as those forms do not exist. Range 1 to 5 has 5 of 5 and is left out.
    EXPECT_EQ(LinhasDoPacote(m.VerificarProdutoIndividual(id).AsBytes()),
              (Linhas{"P966A|Bilhete 966|6|8|3|2", "P966A|Bilhete 966|11|15|5|0"}));
    // With packages of 5, the ranges 1 to 5 and 11 to 15 are whole, while 6 to 8 stops inside the
    // package 6 to 10. Whether the forms exist plays no part here, so 11 to 15 passes.
    EXPECT_EQ(LinhasDoPacote(m.VerificarEmbalagensIndivisiveis(id).AsBytes()), (Linhas{"P966A|Bilhete 966|6|8"}));
    // Packages of one form: every range is whole.
    ExecRaw("UPDATE Embalagem SET Quantidade = 1 WHERE Id = 9660001");
    EXPECT_TRUE(LinhasDoPacote(m.VerificarEmbalagensIndivisiveis(id).AsBytes()).empty());
}

// The ticket printed on form 8 of P966A (padded identity), its discounts summed by type, the linked
// fiscal-printer ticket (the cancelled one and a non-ECF one skipped), its sale through the form's stock
// record and its trip.
TEST_F(ConsultaEstoque, TicketPrintedOnAForm)
{
    // The ticket stores model and series padded with spaces on the left, but the discount rows
    // hold them as "MD6" and "S6", so the query has to bridge the two forms. The sale item has
    // MSGPA50_Id 0, leaving form 9660008 as the one way to the sale. Links are inserted in
    // ticket-number order, which puts the valid ECF ticket, number 3, after the two that must be
    // skipped.
    ExecRaw(R"SQL(
INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa, CodAgExt, Operador,
  CodLin, Sentido, Saida, HorInic, CodOrig, CodDes, TipoBilh, SitBilh, NomePass)
  VALUES ('96600', '96600', '       MD6', '   S6', '0000000008', 50.1, 2.5, 0.75, 1.1, 0.2, '9661', 'S9661',
          'L966', '1', '2027-03-01', '08:00:00', '9661', '9662', '01', 'N', 'Maria 966');
INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, TipoBilh, SitBilh) VALUES
  ('96600', 'ECF966', '1', '0000000001', '01', 'C'), ('96600', 'BPM966', '1', '0000000002', '01', 'N'),
  ('96600', 'ECF966', '1', '0000000003', '01', 'N');
INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)
  SELECT P.Id, V.Id, 1 FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50 V ON V.Codigo = '96600' AND V.Modelo IN ('ECF966', 'BPM966')
   WHERE P.Codigo = '96600' AND P.Bilhete = '0000000008' ORDER BY V.Bilhete;
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (9660001, '96600', 'MD6', 'S6', '0000000008', 'Recurso', 3.25), (9660001, '96600', 'MD6', 'S6', '0000000008', 'Limite', 1.5);
INSERT INTO Venda (Seccionamento_Id, Pessoa_Id_Cliente) VALUES (9660001, 9660022);
INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) SELECT MAX(Id), 0, 9660008 FROM Venda WHERE Seccionamento_Id = 9660001;
)SQL");
    // The last argument is the type of linked ticket wanted; the three linked tickets are of type
    // "01".
    const rtl::Variant v = m.ImpressoMarcado("96600", "       MD6", "   S6", "0000000008", "01");
    // Returns the value if the query gave exactly one row, and otherwise a text with the row
    // count, so a missing or duplicated row shows up in the failure message.
    auto campo = [&](const char* nome) {
        const auto c = Coluna(v, nome);
        return c.size() == 1 ? c[0] : "<" + std::to_string(c.size()) + " linhas>";
    };
    // The linked ticket's id is generated, so it is looked up by its model and number.
    const std::string ecf = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '96600' AND Modelo = 'ECF966' AND Bilhete = '0000000003'");
    // Adicional is the toll plus the ferry charge, 1.1 + 0.2 = 1.3; boarding tax and insurance are
    // not in it. A discount type without rows gives zero, as DescontoEfetivo shows. The ticket
    // carries no schedule or trip id: its line, day and time are those of the world's single trip.
    // Its operator "S9661" is Ana's CodigoSAT, and the client comes from the sale.
    const std::pair<const char*, std::string> esperados[] = {
        {"Bilhete", "0000000008"}, {"Adicional", "1,3000"}, {"DescontoRecurso", "3,2500"}, {"DescontoLimite", "1,5000"},
        {"DescontoEfetivo", "0,0000"}, {"Agencia_Nome", "Origem 966"}, {"Funcionario_NomeUsual", "Ana 966"},
        {"Empresa_NomeUsual", "Viação 966"}, {"Origem_Nome", "Origem 966"}, {"Destino_Nome", "Destino 966"},
        {"PassagemVinculada_Id", ecf}, {"Venda_Id", ScalarRaw("SELECT MAX(Id) FROM Venda WHERE Seccionamento_Id = 9660001")}, {"Horario_Id", "9660001"}, {"Viagem_Id", "9660001"},
        {"Pessoa_Id_Cliente", "9660022"}};
    // The field name is added to the message because the failing line is the same for all the
    // fields.
    for (const auto& [nome, valor] : esperados) EXPECT_EQ(campo(nome), valor) << nome;
    EXPECT_EQ(campo("PassagemVinculada_Id"), ecf);
    // Asked for a type "08" link: none.
    EXPECT_EQ(Coluna(m.ImpressoMarcado("96600", "       MD6", "   S6", "0000000008", "08"), "PassagemVinculada_Id"),
              (std::vector<std::string>{"0"}));
    // The identity is compared as stored: unpadded values find nothing.
    EXPECT_TRUE(Coluna(m.ImpressoMarcado("96600", "MD6", "S6", "8", "01"), "Id").empty());
}

} // namespace
