// The demo cash-up of db/seed/*/310_AcertoAgente.sql: the demo cashier's lists of yesterday at 0002,
// read through the module on the demo's own rows (and the few rows of earlier seed files it names).
#include "common/uTipo/Pagamento.h"
#include "tests/db/listas/ListasFixture.h"
#include "tests/support/Cenario.h"
#include "tests/support/ServerProcess.h"

using namespace listastest;

namespace {

// Loads the demo cash-up into the test databases and reads it back through the agency module. The
// fixture first sweeps the demo's id range and the rows that hang from it, then rebuilds the base
// rows, then runs the three seed scripts, because a later sweep would delete what the scripts
// insert. The test asks for yesterday at agency 0002 and compares the lists and totals with
// literal values, so a change in a seed script has to be matched here. There is no clean-up
// afterwards: the demo rows stay until the next sweep.
const char* const kTabelasDoDemo[] = {
    "Venda", "VendaPagamento", "VendaPagamentoItem", "VendaPagamentoSituacao", "PlanoAcerto", "VendaPlanoAcerto",
    "AcertoTEF", "AcertoTEFPIX", "PlanoAcertoTEF", "CartaoPOS", "VendaCartaoPOS", "Cheque", "VendaCheque", "ALP",
    "ALPPlanoAcerto", "ALPPassagem", "ALPContraPartida", "Encomenda", "EncomendaExpedicao", "OcorrenciaTipo",
    "OcorrenciaMovimento", "VendaTransacaoCartao", "VendaTransacaoCartaoSituacao", "VendaTransacaoCartaoSolicitacao",
    "ModeloImpresso", "SerieImpresso", "Produto", "ProdutoImpresso", "ProdutoIndividual"};

// Rows of the same documents that other tests write under ids of their own.
const char* const kFilhosDoDemo[][2] = {
    {"VendaPagamento", "Venda_Id"}, {"VendaPagamentoItem", "VendaPagamento_Id"},
    {"VendaPagamentoSituacao", "VendaPagamento_Id"}, {"VendaPlanoAcerto", "Venda_Id"}, {"VendaCartaoPOS", "Venda_Id"},
    {"VendaCheque", "Venda_Id"}, {"AcertoTEFPIX", "AcertoTEF_Id"}, {"PlanoAcertoTEF", "PlanoAcerto_Id"},
    {"ALPPlanoAcerto", "ALP_Id"}, {"ALPPassagem", "ALP_Id"}, {"ALPContraPartida", "ALP_Id"},
    {"EncomendaExpedicao", "Encomenda_Id"}, {"VendaTransacaoCartaoSituacao", "VendaTransacaoCartao_Id"},
    {"VendaTransacaoCartaoSolicitacao", "VendaTransacaoCartao_Id"}, {"ProdutoImpresso", "Produto_id"},
    {"ProdutoIndividual", "Produto_Id"}};

// The rows of earlier seed files that the demo names: agencies 0002 and 0003, the cashier's person and
// employee record (SAT602), company 00001, bank 1, card network and brand 1, the card-operator
// credential 81001 of 0002.
const std::string kBase =
    "DELETE FROM Seccionamento WHERE Id IN (2, 3) OR Codigo IN ('0002', '0003');"
    + korvane::test::Cenario()
          .Agencia(2, "0002", "Rodoviária do Tietê")
          .Agencia(3, "0003", "Rodoviária de Campinas")
          .Sql() +
    " DELETE FROM Pessoa WHERE Id IN (1, 60002); DELETE FROM PessoaFuncionario WHERE Pessoa_Id = 60002;"
    // Another test's company of the same person would double every row that joins the company.
    " DELETE FROM PessoaEmpresa WHERE Id = 1 OR Codigo = '00001' OR Pessoa_Id = 1;"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Korvane', 'Korvane'), (60002, 'Valter Vence Souza', 'Valter');"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (60002, 'F602', 'SAT602');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);"
    " DELETE FROM Banco WHERE Id = 1 OR Codigo = '001'; INSERT INTO Banco (Id, Codigo, Nome) VALUES (1, '001', 'Banco do Brasil S.A.');"
    " DELETE FROM RedeTEF WHERE Id = 1; DELETE FROM BandeiraTEF WHERE Id = 1;"
    " INSERT INTO RedeTEF (Id, Descricao) VALUES (1, 'Cielo'); INSERT INTO BandeiraTEF (Id, Descricao) VALUES (1, 'Visa');"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id = 81001;"
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id) VALUES (81001, 2)";

// Derives from the plain gtest fixture and not from ListasDb, because the demo lives on agencies
// 0002 and 0003 with base rows of its own instead of the 9001/9002 world of the other settlement
// tests.
class DemoDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables have to be swept by id before the seed runs, since an earlier run leaves its
        // rows behind and the same ids would be inserted again.
        for (const char* t : kTabelasDoDemo) ExecRaw(std::string("DELETE FROM ") + t + " WHERE Id BETWEEN 90000 AND 90999");
        // A child row can carry an id outside the demo range and still point at a demo document,
        // say a payment of sale 90001; it would add rows to the joins, so the children go by their
        // parent's id as well.
        for (const auto& [t, c] : kFilhosDoDemo)
            ExecRaw(std::string("DELETE FROM ") + t + " WHERE " + c + " BETWEEN 90000 AND 90999");
        // Matched by code because a product with this code under an id outside the range survives
        // the sweep above.
        ExecRaw("DELETE FROM Produto WHERE Codigo = 'BPR90001'");
        // The second argument of ExecRaw picks the database; without it the statement goes to the
        // one the ZGV script is loaded into.
        ExecRaw("DELETE FROM MSGPA50 WHERE Id BETWEEN 90000 AND 90999; DELETE FROM Desconto WHERE Id BETWEEN 90000 AND 90999;"
                " DELETE FROM DescontoItem WHERE Id BETWEEN 90000 AND 90999",
                "MyOrb");
        ExecRaw("DELETE FROM Pagamento WHERE Id BETWEEN 90000 AND 90999", "ZuPassagem");
        // This is the kBase of the anonymous namespace, which hides listastest::kBase here.
        // Outside that namespace the plain name would be ambiguous, as both are then reached
        // through using directives.
        ExecRaw(kBase);
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/310_AcertoAgente.sql")));
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/310_AcertoAgente.sql")), "MyOrb");
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZuPassagem/310_AcertoAgente.sql")), "ZuPassagem");
    }

    // Declared before agencia so that the session exists when the module is constructed and is
    // still there when it is destroyed.
    korvane::test::SessaoDeTeste sessao;
    TSMAgencia agencia;
    // Read once when the fixture is constructed, so the calls of a test ask for one and the same
    // day even if midnight passes between them.
    const rtl::TDateTime ontem{rtl::Date() - 1};
};

// The four lists of electronic payments are compared on these columns, in this order.
// "90001||150|AUT901|3|Cartão de crédito|Crédito" reads as sale 90001, no voucher, 150.00,
// authorisation AUT901, three instalments, then description and type.
const V kColunas = {"Venda_Id", "ALP_Id", "Valor", "CodigoAutorizacao", "QtdParcela", "Descricao", "Tipo"};

} // namespace

TEST_F(DemoDb, CaixaDoAgenteDeOntem)
{
    // Both sides are sorted, so the row order of this list is not part of the check; the number of
    // rows still is.
    EXPECT_EQ(Ordenadas(Campos(agencia.ListarCartoesTEFAgente("0002", "SAT602", "", ontem, ontem), kColunas)),
              Ordenadas({"90001||150|AUT901|3|Cartão de crédito|Crédito", "90002||60|AUT911|2|CIELO|Crédito"}));
    EXPECT_EQ(Ordenadas(Campos(agencia.ListarPIXTEFAgente("0002", "SAT602", "", ontem, ontem), kColunas)),
              Ordenadas({"90001||35|PIX901|1|Pix|Pix", "90002||25|PIX912|1|PIX|Débito"}));
    // The same row is expected twice for sale 90001, and comparing vectors keeps that count: a
    // query that dropped duplicates would fail here. ALP_Id comes as 0 in this list, where the
    // card and PIX lists leave it empty.
    EXPECT_EQ(Campos(agencia.ListarCartoesPagamentoPorLink("0002", "SAT602", "", ontem, ontem), kColunas),
              (V{"90001|0|48|LNK901|2|Pagamento por link|Link", "90001|0|48|LNK901|2|Pagamento por link|Link"}));
    // DEB901 belongs to this list alone; the expected rows of ListarCartoesTEFAgente above do not
    // hold it.
    EXPECT_EQ(Campos(agencia.ListarCartoesTEFAgenteCancelamento("0002", "SAT602", "", ontem, ontem), kColunas),
              V{"90001||20|DEB901|1|Cartão de débito|Débito"});
    // Linhas joins every column of the packet, so adding, removing or moving a column of this list
    // breaks the comparison, unlike the checks made with Campos.
    EXPECT_EQ(Linhas(agencia.ListarCartoesPOSAgente("0002", "SAT602", "", ontem, ontem)), V{"Venda|30|POS901|DOC901|Crédito"});
    EXPECT_EQ(Linhas(agencia.ListarChequesAgente("0002", "SAT602", "", ontem, ontem)),
              V{"Venda|40|000901|001 - Banco do Brasil S.A."});
    EXPECT_EQ(Campos(agencia.ListarALPAgente("0002", "SAT602", "", ontem, ontem), {"Id", "TotalDinheiro", "AgDestino"}),
              V{"90001|40|0003"});
    EXPECT_EQ(Linhas(agencia.ListarALPDinheiro("0002", "SAT602", "", ontem, ontem)), V{"40"});
    EXPECT_EQ(Campos(agencia.ListarDescontoAgente("0002", "SAT602", "", ontem, ontem), {"TipoDesconto", "Desconto"}),
              V{"Promocional|5"});
    EXPECT_EQ(Campos(agencia.ListarEncomendaAgente("0002", "SAT602", "", ontem, ontem), {"Id", "ValorPostagem"}),
              V{"90001|22"});
    // The list gives the -20.00 movement without its sign; ValorMovimentoOcorrencia below keeps
    // the sign in its total.
    EXPECT_EQ(Campos(agencia.ListarOcorrenciaAgente("0002", "SAT602", "", ontem, ontem, "Débito"), {"Valor", "Descricao"}),
              V{"20|Vale"});
    EXPECT_EQ(Campos(agencia.VerificarBilhetesComAgente("0002", "SAT602", "", ontem, ontem), {"Produto_Numero"}), V{"90001"});

    // Cash: the voucher's cash plan and the online channel's cash; the -20.00 occurrence lowers its total.
    EXPECT_EQ(agencia.ValorVendaEmDinheiroAgente("0002", "SAT602", "", ontem, ontem), rtl::Currency(55));
    EXPECT_EQ(agencia.ValorVendaEmCreditoDigitalAgente("0002", "SAT602", "", ontem, ontem), rtl::Currency(12));
    EXPECT_EQ(agencia.ValorVendaEmCartaoZuMaisAgente("0002", "SAT602", "", ontem, ontem), rtl::Currency(30));
    EXPECT_EQ(agencia.ValorMovimentoOcorrencia("0002", "SAT602", "", ontem, ontem), rtl::Currency(-15));

    auto zucard = std::make_shared<TExtratoTransacaoZucardDinheiro>();
    // The request carries an agency and a period but no agent, so this statement is not narrowed
    // to SAT602 as the lists above are. TipoDePeriodo keeps the value the type gives it.
    zucard->Agencia_Codigo = "0002";
    zucard->DataInicial = ontem;
    zucard->DataFinal = ontem;
    // One transaction and the closing row: the closing row has an empty key and repeats the last
    // balance, 150.
    EXPECT_EQ(Campos(agencia.ConsultarExtratoTransacaoZucardDinheiro(zucard), {"Transacao_Chave", "Transacao_Saldo"}),
              (V{"90001|150", "|150"}));
}
