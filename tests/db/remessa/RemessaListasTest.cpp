// TSMRemessaEstoque's read-only lists: the stock by number intervals (Proc_EstoqueIntervalo) as master
// and detail packets and summed for printing, the items split by the lost flag, the remittances
// pending receipt and by filter, headers with the confirming user and the agent remittance note.
#include "common/uTipo.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/remessa/RemessaFixture.h"

using namespace korvane::test;
using namespace remessatest;

namespace {

using Linhas = std::vector<std::string>;

class RemessaListas : public RemessaTeste {
protected:
    struct Intervalos {
        Linhas mestre, detalhe;
    };
    Intervalos Consultar(const std::string& tipo, const std::string& produto = "RMA961",
                         const std::function<void(TConsEstoqueIntervalo&)>& ajuste = {})
    {
        auto f = std::make_shared<TConsEstoqueIntervalo>();
        f->Tipo = tipo;
        f->Produto_Codigo = produto;
        if (ajuste) ajuste(*f);
        rpc::Out<rtl::Variant> mestre, detalhe;
        m.CarregarConsEstoqueIntervalo(f, mestre, detalhe);
        // Other tests' stock may share the database: the rows of this world's agencies and products.
        auto deste = [](const Linhas& l) {
            Linhas r;
            for (const auto& x : l)
                if (x.rfind("961000", 0) == 0) r.push_back(x);
            return r;
        };
        return {deste(LinhasDoPacote(mestre.Value.AsBytes())), deste(LinhasDoPacote(detalhe.Value.AsBytes()))};
    }
    TSMRemessaEstoque m;
};

// Forms 1, 2, 3, 5 and 6 are two runs; by agency a product's runs at two agencies give a master each,
// and an agency met again after another one gives a master of its own.
TEST_F(RemessaListas, IntervalStockGroupsRunsOfConsecutiveNumbers)
{
    ExecRaw("DELETE FROM ProdutoIndividual WHERE Produto_Id = 9610001 AND Numero NOT IN (1, 2, 3, 5, 6)");
    const Intervalos p = Consultar("ctProduto");
    EXPECT_EQ(p.mestre, (Linhas{"9610001|RMA961|Bilhete de remessa|96100|RMA|1"}));
    EXPECT_EQ(p.detalhe, (Linhas{"9610001|1|3|3|31/12/2027", "9610001|5|6|2|31/12/2027"}));

    ExecRaw("UPDATE ProdutoIndividual SET Seccionamento_Id = 9610002 WHERE Produto_Id = 9610001 AND Numero IN (5, 6)");
    ExecRaw("DELETE FROM ProdutoIndividual WHERE Produto_Id = 9610002 AND Numero > 2");
    const Intervalos a = Consultar("", "");
    auto agencia = [](const std::string& linha) { return linha.substr(0, linha.find('|', 8)); };
    ASSERT_EQ(a.mestre.size(), 3u);
    EXPECT_EQ(agencia(a.mestre[0]), "9610001|9611");
    EXPECT_EQ(agencia(a.mestre[1]), "9610002|9612");
    EXPECT_EQ(agencia(a.mestre[2]), "9610001|9611");
    EXPECT_EQ(a.detalhe, (Linhas{"9610001|1|3|3|31/12/2027", "9610002|5|6|2|31/12/2027", "9610001|1|2|2|  /  /    "}));

    // By agency name: the agency's runs together; a flag filter keeps its forms alone.
    EXPECT_EQ(Consultar("ctAgencia", "").mestre.size(), 2u);
    ExecRaw("UPDATE ProdutoIndividual SET Extraviado = 1 WHERE Produto_Id = 9610001 AND Numero = 2");
    const Intervalos perdidos = Consultar("ctProduto", "", [](TConsEstoqueIntervalo& f) { f.ExtraviadoSet = f.Extraviado = true; });
    EXPECT_EQ(perdidos.detalhe, (Linhas{"9610001|2|2|1|31/12/2027"}));
    const Intervalos doAgente = Consultar("ctProduto", "", [](TConsEstoqueIntervalo& f) { f.Funcionario_Codigo = "A9612"; });
    EXPECT_TRUE(doAgente.mestre.empty());

    auto f = std::make_shared<TConsEstoqueIntervalo>();
    f->Seccionamento_Codigo = "9611";
    f->ExtraviadoSet = true;
    EXPECT_EQ(LinhasDoPacote(m.ImprimirConsEstoqueIntervalo(f).AsBytes()),
              (Linhas{"|||||Não|9611 - Origem 961|RMA961 - Bilhete de remessa|2", "|||||Não|9611 - Origem 961|RMB961 - Bobina de remessa|2"}));
}

// The items of each kind as runs of one lost flag: ascending, alternating, covering the range, the
// first run with the first form's flag.
TEST_F(RemessaListas, ItemsSplitByTheLostFlag)
{
    ExecRaw("UPDATE ProdutoIndividual SET Extraviado = 1 WHERE Produto_Id = 9610001 AND Numero IN (4, 5, 21)");
    const int id = Agencia(kDestino, {{kProduto, 1, 10}, {kProduto, 11, 20}, {kProduto, 21, 22}});
    ExecRaw("UPDATE RemessaEstoqueItem SET DataValidade = '2027-12-31' WHERE RemessaEstoque_Id = " + N(id));
    const Linhas linhas = LinhasDoPacote(m.CarregarItensRemessa(id, "ctAgencia").AsBytes());
    ASSERT_EQ(linhas.size(), 6u);
    auto faixa = [](const std::string& l) {
        // Id|Produto_Id|Codigo|Descricao|Empresa|Modelo|Serie|NumeroInicial|NumeroFinal|DataValidade|Extraviado
        std::vector<std::string> c;
        std::size_t i = 0, j;
        while ((j = l.find('|', i)) != std::string::npos) {
            c.push_back(l.substr(i, j - i));
            i = j + 1;
        }
        c.push_back(l.substr(i));
        return c[7] + "-" + c[8] + " " + c[10] + " " + c[9];
    };
    std::vector<std::string> r;
    for (const auto& l : linhas) r.push_back(faixa(l));
    EXPECT_EQ(r, (std::vector<std::string>{"1-3 False 31/12/2027", "4-5 True 31/12/2027", "6-10 False 31/12/2027", "11-20 False 31/12/2027",
                                           "21-21 True 31/12/2027", "22-22 False 31/12/2027"}));
    EXPECT_EQ(linhas[0].substr(linhas[0].find('|') + 1, 40).substr(0, 33), "9610001|RMA961|Bilhete de remessa");

    const int cob = Cobrador(kCobrador, {{kProduto, 3, 6}});
    Linhas c;
    for (const auto& l : LinhasDoPacote(m.CarregarItensRemessa(cob, "ctCobrador").AsBytes())) c.push_back(faixa(l));
    EXPECT_EQ(c, (Linhas{"3-3 False ", "4-5 True ", "6-6 False "}));
}

// Remittances pending receipt and by filter, the agent note without destination agent, and the user
// who confirmed a collector remittance.
TEST_F(RemessaListas, RemittanceListsAndHeaders)
{
    TSMRemessaEstoqueOO oo;
    const int semDestino = Agente(kAgente2, 0, {{kProduto, 11, 20}});
    const int comDestino = Agente(0, kAgente3, {{kProduto, 21, 30}});
    ExecRaw("UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = 9610002 WHERE Produto_Id = 9610001 AND Numero BETWEEN 11 AND 20");
    m.ConfirmarRemessaEstoqueAgente(semDestino);
    m.ConfirmarRemessaEstoqueAgente(comDestino);
    auto ids = [](const Linhas& l) {
        std::string r;
        for (const auto& x : l) r += (r.empty() ? "" : ",") + x.substr(0, x.find('|'));
        return r;
    };
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarRemessa("", "9611", "", "", "ctAgente").AsBytes())), N(semDestino));
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarRemessa("", "9611", "A9613", "", "ctAgente").AsBytes())), N(comDestino));

    // The note: dated as the confirmation stamped it, the missing destination agent NULL.
    data::TClientDataSet cds;
    cds.SetData(m.ImprimirRemessaEstoqueAgente(semDestino).AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Remessa_Tipo").AsString(), "TRANSFERENCIA");
    EXPECT_EQ(cds.FieldByName("Remessa_Data").AsString(),
              Sql("SELECT DATE_FORMAT(DataRemessa, '%d/%m/%Y') FROM RemessaEstoqueAgente WHERE Id = " + N(semDestino)));
    EXPECT_EQ(cds.FieldByName("Remessa_AgenciaOrigem").AsString(), "9611 - ORIGEM 961");
    EXPECT_EQ(cds.FieldByName("Remessa_AgenteOrigem").AsString(), "AGENTE ORIGEM.: A9612 - AGENTE 9612");
    EXPECT_TRUE(cds.FieldByName("Remessa_AgenteDestino").IsNull());
    EXPECT_EQ(cds.FieldByName("Produto_Qtd").AsInteger(), 10);
    EXPECT_EQ(cds.FieldByName("Remessa_Produto").AsString(), "RMA961 - BILHETE DE REMESSA");

    // Agency remittances: the product filter; received ones by filter, the receipt dates ignored unless
    // Recebido is 1.
    const int a1 = Agencia(kDestino, {{kProduto, 41, 50}});
    const int a2 = Agencia(kDestino, {{kProdutoNaoNumerado, 1, 5}});
    for (int id : {a1, a2}) {
        rpc::Out<rtl::Variant> e, p, u;
        ASSERT_TRUE(oo.ConfirmarRemessaEstoque(oo.CarregarDados(id), e, p, u));
    }
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarRemessa("9611", "9612", "", "RMB961", "ctAgencia").AsBytes())), N(a2));
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarRemessa("", "9612", "", "", "ctAgencia").AsBytes())), N(a1) + "," + N(a2));
    m.BaixarRemessaEstoqueRec(a1, kUsuario, "ctAgencia");
    auto filtro = std::make_shared<TRemessaEstoqueClass>();
    filtro->Agencia_Origem_Codigo = "9611";
    filtro->Confirmada = filtro->Estornada = -1;
    filtro->DataRecInicial = filtro->DataRecFinal = rtl::EncodeDate(2000, 1, 1);
    filtro->Recebido = 0;
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarConsRemessaEstoque(filtro).AsBytes())), N(a2));
    filtro->Recebido = 1;
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarConsRemessaEstoque(filtro).AsBytes())), "");
    filtro->DataRecInicial = filtro->DataRecFinal = rtl::Date();
    EXPECT_EQ(ids(LinhasDoPacote(m.CarregarConsRemessaEstoque(filtro).AsBytes())), N(a1));
    auto agentes = std::make_shared<TRemessaEstoqueClass>();
    agentes->Agencia_Codigo = "9611";
    agentes->AgenteDestino_Codigo = "A9613";
    agentes->Confirmada = 1;
    agentes->Estornada = agentes->Recebido = -1;
    data::TClientDataSet ag;
    ag.SetData(m.CarregarRemessaEstoqueAgente(agentes).AsBytes());
    ASSERT_EQ(ag.RecordCount(), 1);
    EXPECT_EQ(ag.FieldByName("AgenteDestino").AsString(), "A9613 - Agente 9613");
    EXPECT_EQ(ag.FieldByName("Tipo").AsString(), "Transferencia");

    // The collector remittance's confirming user comes from the change history its confirmation wrote.
    const int cob = Cobrador(kCobrador, {{kProduto, 51, 60}});
    auto e = oo.CarregarDadosCob(cob);
    e->SetUsuarioHistorico(kUsuario);
    rpc::Out<rtl::Variant> x, y;
    ASSERT_TRUE(oo.ConfirmarRemessaEstoqueCob(e, x, y));
    data::TClientDataSet d;
    d.SetData(m.RemessaEstoqueCobrador(cob).AsBytes());
    EXPECT_EQ(d.FieldByName("UsuarioRemessa").AsString(), "Remessa 961");
    EXPECT_EQ(d.FieldByName("Cobrador").AsString(), "C9611 - Cobrador 961");
    EXPECT_EQ(d.FieldByName("SeccDestino").AsString(), "9615 - Outra 961");
    EXPECT_EQ(LinhasDoPacote(m.ItensConsRemessaEstoque(a1).AsBytes()), (Linhas{"RMA961|Bilhete de remessa|96100|RMA|1|41|50"}));
}

} // namespace
