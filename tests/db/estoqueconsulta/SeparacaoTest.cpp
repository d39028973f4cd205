// The remittance module's pick lists of forms (stock and period lists, by agency, employee and agent),
// the ticket-type and duplicate-item checks, the collector remittances pending over an agency
// remittance, the received ranges and the agency and collector remittance notes.
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/estoqueconsulta/ConsultaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/RespostaGravada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace consultatest;

namespace {

using Linhas = std::vector<std::string>;

std::string N(int v) { return std::to_string(v); }
// Characters of a UTF-8 text.
std::size_t Caracteres(const std::string& s)
{
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The forms in play, P966A unless said otherwise (period 2027-02-10 to 2027-02-12):
//   1 used, normal ticket sold on the first day at 15:30; 2 used, sold after the period;
//   3 used, requisition ticket sold in the period; 4 cancelled, written off for cancellation on the
//   last day; 5 the same, write-off reversed; 6 the same, write-off not confirmed;
//   7 used and in transit, sold in the period; 8 used, held by Ana, sold in the period (type NULL);
//   9 held by Bruno, free; 10 free.
const char* const kFormas = R"SQL(
UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Id IN (9660001, 9660002, 9660003, 9660007, 9660008);
UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id IN (9660004, 9660005, 9660006);
UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9660007;
UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9660021 WHERE Id = 9660008;
UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9660022 WHERE Id = 9660009;
INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, Venda, TipoBilh) VALUES
  ('96600', '       MD6', '   S6', '0000000001', '2027-02-10 15:30:00', '01'),
  ('96600', '       MD6', '   S6', '0000000002', '2027-02-13 00:00:00', '01'),
  ('96600', '       MD6', '   S6', '0000000003', '2027-02-11 09:00:00', '02'),
  ('96600', '       MD6', '   S6', '0000000007', '2027-02-11 09:00:00', '01'),
  ('96600', '       MD6', '   S6', '0000000008', '2027-02-12 23:59:00', NULL);
INSERT INTO BaixaEstoque (DataBaixa, Confirmada, Motivo, Seccionamento_Id) VALUES
  ('2027-02-12', 1, 'Cancelamento', 9660001);
INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 4, 4 FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO BaixaEstoque (DataBaixa, Confirmada, Motivo, Seccionamento_Id) VALUES
  ('2027-02-11', 1, 'Cancelamento', 9660001);
INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 5, 5 FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO EstornoBaixaEstoque (BaixaEstoque_Id) SELECT MAX(Id) FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
INSERT INTO BaixaEstoque (DataBaixa, Confirmada, Motivo, Seccionamento_Id) VALUES
  ('2027-02-11', 0, 'Cancelamento', 9660001);
INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)
  SELECT MAX(Id), 9660001, 6, 6 FROM BaixaEstoque WHERE Seccionamento_Id = 9660001;
)SQL";

class Separacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ServicoDeTeste(); }
    void SetUp() override
    {
        ExecRaw(Mundo());
        ExecRaw(kFormas);
    }
    static void TearDownTestSuite() { ExecRaw(kApagar); }

    // An agency remittance from 9661 to `destino` with its items (product, first, last).
    static int Remessa(int destino, const std::vector<std::vector<int>>& itens)
    {
        ExecRaw("INSERT INTO RemessaEstoque (Lote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa,"
                " Confirmada) VALUES ('L966', 9660001, " + N(destino) + ", '2027-02-15', '09:05:07', 1)");
        const int id = std::stoi(ScalarRaw("SELECT MAX(Id) FROM RemessaEstoque WHERE Seccionamento_Id_Origem = 9660001"));
        for (const auto& i : itens)
            ExecRaw("INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade) VALUES (" +
                    N(id) + ", " + N(i[0]) + ", " + N(i[1]) + ", " + N(i[2]) + ", " + (i[0] == 9660001 ? "'2027-12-31'" : "NULL") + ")");
        return id;
    }
    // A collector remittance from `origem` to 9661 for Bruno on line L966, confirmed unless told.
    static int Cobrador(int origem, const std::vector<std::vector<int>>& itens, bool confirmada = true)
    {
        ExecRaw("INSERT INTO RemessaEstoqueCob (Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa,"
                " HoraRemessa, Confirmada, Linha_Id, DataSaida, HoraSaida, Sentido) VALUES (" + N(origem) +
                ", 9660001, 9660022, '2027-02-16', '10:00:00', " + (confirmada ? "1" : "0") + ", 9660001, '2027-03-01', '08:00:00', 'Ida')");
        const int id = std::stoi(ScalarRaw("SELECT MAX(Id) FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem = " + N(origem)));
        for (const auto& i : itens)
            ExecRaw("INSERT INTO RemessaEstoqueCobItem (RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (" + N(id) +
                    ", " + N(i[0]) + ", " + N(i[1]) + ", " + N(i[2]) + ")");
        return id;
    }
    // The last field of every row (the form's number in the pick lists).
    static std::vector<int> Numeros(const rtl::Variant& v, const char* produto = "P966A")
    {
        std::vector<int> r;
        for (const auto& l : LinhasDoPacote(v.AsBytes()))
            if (l.find(produto) != std::string::npos) r.push_back(std::stoi(l.substr(l.rfind('|') + 1)));
        return r;
    }

    const rtl::TDateTime ini = rtl::EncodeDate(2027, 2, 10), fim = rtl::EncodeDate(2027, 2, 12);
    SessaoDeTeste sessao;
    TSMRemessaEstoqueOO oo;
};

TEST_F(Separacao, PickListsByStockOrPeriod)
{
    using V = std::vector<int>;
    // Stock lists: every form out of transit, or the used and cancelled ones; the full row once.
    const rtl::Variant todos = oo.CarregarItensRemessaEstoqueAutoDlg(2, "", "9661", "", ini, fim);
    EXPECT_EQ(Numeros(todos), (V{1, 2, 3, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(Numeros(todos, "P966B"), (V{1, 2, 3}));
    EXPECT_EQ(LinhasDoPacote(todos.AsBytes()).front(), "9660001|P966A|Bilhete 966|96600|MD6|S6|1");
    EXPECT_EQ(Numeros(oo.CarregarItensRemessaEstoqueAutoDlg(1, "96600", "9661", "P966A", ini, fim)), (V{1, 2, 3, 4, 5, 6, 8}));
    // Company and product filters, and an agency holding nothing.
    EXPECT_TRUE(LinhasDoPacote(oo.CarregarItensRemessaEstoqueAutoDlg(2, "99999", "9661", "", ini, fim).AsBytes()).empty());
    EXPECT_EQ(Numeros(oo.CarregarItensRemessaEstoqueAutoDlg(2, "", "9661", "P966B", ini, fim), "P966A"), V{});
    EXPECT_TRUE(LinhasDoPacote(oo.CarregarItensRemessaEstoqueAutoDlg(2, "", "9662", "", ini, fim).AsBytes()).empty());

    // Period list: sold in the period (the last day whole) or written off for cancellation by a
    // confirmed, unreversed write-off in it.
    EXPECT_EQ(Numeros(oo.CarregarItensRemessaEstoqueAutoDlg(0, "", "9661", "", ini, fim)), (V{1, 3, 4, 8}));
    EXPECT_EQ(Numeros(oo.CarregarItensRemessaEstoqueAutoDlg(0, "", "9661", "", ini, rtl::EncodeDate(2027, 2, 11))), (V{1, 3}));
    EXPECT_EQ(Numeros(oo.CarregarItensRemessaEstoqueRequisitada("", "9661", "", ini, fim)), (V{3, 4}));

    // Forms held by employees, in transit or not, by employee name; the period list without Produto_Id.
    ExecRaw("UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9660009");
    EXPECT_EQ(LinhasDoPacote(oo.VerificarImpressoComFuncionario(2, "", "9661", "", ini, fim).AsBytes()),
              (Linhas{"Ana 966|9660001|P966A|Bilhete 966|96600|MD6|S6|8", "Bruno 966|9660001|P966A|Bilhete 966|96600|MD6|S6|9"}));
    EXPECT_EQ(LinhasDoPacote(oo.VerificarImpressoComFuncionario(1, "", "9661", "", ini, fim).AsBytes()).size(), 1u);
    EXPECT_EQ(LinhasDoPacote(oo.VerificarImpressoComFuncionario(0, "", "9661", "", ini, fim).AsBytes()),
              (Linhas{"Ana 966|P966A|Bilhete 966|96600|MD6|S6|8"}));

    // An agent's pick list (TSMRemessaEstoque): the agent's forms out of transit.
    ExecRaw("UPDATE ProdutoIndividual SET EmTransito = 0 WHERE Id = 9660009");
    TSMRemessaEstoque m;
    EXPECT_EQ(Numeros(m.CarregarItensAutomaticoAgenteAgencia(2, "9661", "F9662", ini, fim)), V{9});
    EXPECT_EQ(Numeros(m.CarregarItensAutomaticoAgenteAgencia(1, "9661", "F9662", ini, fim)), V{});
    EXPECT_EQ(Numeros(m.CarregarItensAutomaticoAgenteAgencia(0, "9661", "F9661", ini, fim)), V{8});
    ExecRaw("UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9660009");
    EXPECT_EQ(Numeros(m.CarregarItensAutomaticoAgenteAgencia(2, "9661", "F9662", ini, fim)), V{});
}

TEST_F(Separacao, TicketTypeAndDuplicateItemChecks)
{
    const int ambos = Remessa(9660002, {{9660001, 1, 3}});      // normal 1, 2 and requisition 3
    const int requisitada = Remessa(9660002, {{9660001, 3, 3}}); // requisition only
    const int semBilhete = Remessa(9660002, {{9660001, 9, 10}, {9660002, 1, 3}});
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, TipoBilh) VALUES ('96600', '       MD6', '   S6', '0000000009', NULL)");
    struct Caso {
        int remessa;
        const char* destino;
        bool normal, requisicao;
    };
    for (const Caso& c : std::vector<Caso>{{ambos, "3000", true, false},
                                            {ambos, "9662", false, true},
                                            {requisitada, "3000", false, false},
                                            {requisitada, "9662", false, true},
                                            {semBilhete, "3000", true, false}, // 9 sold with no type: normal
                                            {semBilhete, "9662", false, false}}) {
        EXPECT_EQ(oo.VerificarPassagemNormalAgencia(c.remessa, c.destino), c.normal) << c.remessa << " " << c.destino;
        EXPECT_EQ(oo.VerificarPassagemRequisitadaAgencia(c.remessa, c.destino), c.requisicao) << c.remessa << " " << c.destino;
    }
    EXPECT_TRUE(oo.ProdutoDuplicadoItensRemessa(ambos, 9660001, 1, 3));
    EXPECT_FALSE(oo.ProdutoDuplicadoItensRemessa(ambos, 9660001, 1, 4));
    EXPECT_FALSE(oo.ProdutoDuplicadoItensRemessa(requisitada, 9660001, 1, 3));
}

// Live collector remittances from the agency remittance's destination with an overlapping item of the
// same product; the received ranges in receipt order.
TEST_F(Separacao, PendingCollectorRemittancesAndReceivedRanges)
{
    const int remessa = Remessa(9660002, {{9660001, 1, 3}, {9660001, 8, 8}});
    const int viva = Cobrador(9660002, {{9660001, 3, 5}, {9660001, 6, 7}});
    Cobrador(9660002, {{9660002, 1, 3}});                  // numbers overlap, another product
    Cobrador(9660002, {{9660001, 1, 1}}, false);           // not confirmed
    const int estornada = Cobrador(9660002, {{9660001, 8, 9}});
    ExecRaw("INSERT INTO EstornoRemessaEstoqueCob (RemessaEstoqueCob_Id) VALUES (" + N(estornada) + ")");
    const int recebida = Cobrador(9660002, {{9660001, 2, 2}});
    ExecRaw("UPDATE RemessaEstoqueCob SET DataRecebimento = '2027-02-17' WHERE Id = " + N(recebida));
    Cobrador(9660003, {{9660001, 1, 3}});                  // from another agency
    EXPECT_EQ(LinhasDoPacote(oo.CarregarRemessaCobrador(remessa).AsBytes()),
              (Linhas{N(viva) + "|9662 - Destino 966|9661 - Origem 966|L966|01/03/2027|08:00:00|Ida|P966A - Bilhete 966|3|5|F9662 - Bruno 966"}));

    const std::string item = ScalarRaw("SELECT MIN(Id) FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = " + N(remessa));
    ExecRaw("INSERT INTO RemessaEstoqueItemRec (RemessaEstoqueItem_Id, NumeroInicial, NumeroFinal) VALUES (" + item + ", 3, 3), (" +
            item + ", 1, 2)");
    EXPECT_EQ(LinhasDoPacote(oo.ItensRecebido(remessa).AsBytes()),
              (Linhas{"P966A|Bilhete 966|96600|MD6|S6|3|3", "P966A|Bilhete 966|96600|MD6|S6|1|2"}));
    const std::string itemCob = ScalarRaw("SELECT MIN(Id) FROM RemessaEstoqueCobItem WHERE RemessaEstoqueCob_Id = " + N(viva));
    ExecRaw("INSERT INTO RemessaEstoqueCobItemRec (RemessaEstoqueCobItem_Id, NumeroInicial, NumeroFinal) VALUES (" + itemCob + ", 4, 5)");
    EXPECT_EQ(LinhasDoPacote(oo.ItensRecebidoRemessaEstoqueCob(viva).AsBytes()), (Linhas{"P966A|Bilhete 966|4|5"}));
    EXPECT_TRUE(LinhasDoPacote(oo.ItensRecebido(-1).AsBytes()).empty());
}

TEST_F(Separacao, AgencyRemittanceNote)
{
    const int remessa = Remessa(9660002, {{9660001, 1, 5}, {9660002, 2, 3}});
    const Linhas linhas = LinhasDoPacote(oo.ImprimirRemessa(remessa).AsBytes());
    const std::string cabecalho = "1|KORVANE ORIGEM|KORVANE DESTINO|CAMPINAS/ZZ|CAMPINAS/ZZ|" + N(remessa) +
                                  "|L966|15/02/2027|09:05:07|9661 - ORIGEM 966|9662 - DESTINO 966|96600 Viação 966|";
    EXPECT_EQ(linhas, (Linhas{cabecalho + "P966A - BILHETE 966|MD6|S6|1|5|5|31/12/2027",
                              cabecalho + "P966B - ETIQUETA 966|MD6|S6|2|3|2|  /  /    "}));
    // No items, or a destination without a city: no row.
    EXPECT_TRUE(LinhasDoPacote(oo.ImprimirRemessa(Remessa(9660002, {})).AsBytes()).empty());
    EXPECT_TRUE(LinhasDoPacote(oo.ImprimirRemessa(Remessa(9660003, {{9660001, 1, 1}})).AsBytes()).empty());
}

// The collector note's lines (golden file), the header's columns, and the order of the rows of a
// remittance without trips and of an unknown key.
TEST_F(Separacao, CollectorRemittanceNote)
{
    const int cob = Cobrador(9660001, {{9660001, 1, 5}, {9660002, 10, 123}});
    ExecRaw("INSERT INTO RemessaEstoqueCobViagem (RemessaEstoqueCob_Id, Viagem_Id) VALUES (" + N(cob) + ", 9660001)");
    data::TClientDataSet cds;
    cds.SetData(oo.ImprimirRemessaEstoqueCob(cob).AsBytes());
    std::string nota;
    std::vector<std::string> ordens;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const std::string detalhe = cds.FieldByName("Detalhe").AsString();
        EXPECT_EQ(Caracteres(detalhe), 160u) << detalhe;
        nota += cds.FieldByName("Quebra2").AsString() + "|" + detalhe + "\n";
        ordens.push_back(cds.FieldByName("Ordem").AsString().substr(0, 1));
        if (cds.FieldByName("Ordem").AsString() == "1") {
            EXPECT_EQ(cds.FieldByName("Remessa_Numero").AsInteger(), cob);
            EXPECT_EQ(cds.FieldByName("Remessa_Data").AsString(), "16/02/2027");
            EXPECT_EQ(cds.FieldByName("Remessa_Hora").AsString(), "10:00:00");
            EXPECT_EQ(cds.FieldByName("Remessa_AgenciaOrigem").AsString(), "9661 - ORIGEM 966");
            EXPECT_EQ(cds.FieldByName("Remessa_AgenciaDestino").AsString(), "9661 - ORIGEM 966 - ACERTO DE CAIXA");
            EXPECT_EQ(cds.FieldByName("Remessa_Cobrador").AsString(), "F9662 - BRUNO 966");
            EXPECT_EQ(cds.FieldByName("TotalItens").AsInteger(), 5 + 114);
        } else {
            EXPECT_TRUE(cds.FieldByName("Remessa_Numero").IsNull());
            EXPECT_TRUE(cds.FieldByName("TotalItens").IsNull());
        }
        EXPECT_EQ(cds.FieldByName("Quebra1").AsInteger(), 1);
    }
    EXPECT_EQ(ordens, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "7"}));
    CompararComGravado("tests/db/estoqueconsulta/respostas/nota_cobrador.txt", nota);

    auto ordem = [](const rtl::Variant& v) {
        data::TClientDataSet c;
        c.SetData(v.AsBytes());
        std::string r;
        for (c.First(); !c.Eof(); c.Next()) r += c.FieldByName("Ordem").AsString().substr(0, 1);
        return r;
    };
    TSMRemessaEstoque m;
    EXPECT_EQ(ordem(m.ImprimirRemessaEstoqueCobrador(Cobrador(9660001, {{9660001, 6, 6}}))), "124567");
    EXPECT_EQ(ordem(oo.ImprimirRemessaEstoqueCob(-1)), "2456");
}

} // namespace
