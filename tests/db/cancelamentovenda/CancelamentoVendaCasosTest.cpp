// The card-terminal cancellation's printed-form group (a sale item's ticket is the ticket of the form's
// company, model code, series code and number as the ticket stores them, padded; look-alikes are left
// alone) and the removal of an open sale's item against the local BPe stand-in (a key in force refuses;
// a key not in force or no answer lets the removal go on). Rows 9970000 to 9979999 (company 99701
// beside the world's 99001).
#include "tests/db/cancelamentovenda/CancelamentoVendaMundo.h"

#include "modules/bpe/uSMBPe.h"
#include "platform/rpc/Server.h"
#include "tests/fakes/FakeBPe.h"

using namespace cancelamentovenda;

namespace {

// Starts with a blank because it is glued straight to a column name. The range lies outside the
// base world's kFaixa, so kLimpar leaves these rows alone and they need a clean-up of their own.
const std::string kFaixaImpressos = " BETWEEN 9970000 AND 9979999";

// Rows that point at others go first: sale items before forms, forms before products, products
// before models, series and companies. History goes by company code, so notes on company 99001's
// tickets are left to kLimpar.
const std::string kLimparImpressos =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '99701';"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id" + kFaixaImpressos + ";"
    " DELETE FROM VendaItem WHERE Venda_Id" + kFaixaImpressos + " OR MSGPA50_Id" + kFaixaImpressos + ";"
    " DELETE FROM VendaItemBPe WHERE Venda_Id" + kFaixaImpressos + ";"
    " DELETE FROM VendaItemECF WHERE Venda_Id" + kFaixaImpressos + ";"
    " DELETE FROM ProdutoIndividual WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM ProdutoImpresso WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM Produto WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM ModeloImpresso WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM SerieImpresso WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM Venda WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + kFaixaImpressos + ";"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id" + kFaixaImpressos + ";"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM PessoaEmpresa WHERE Id" + kFaixaImpressos + ";"
    " DELETE FROM Pessoa WHERE Id" + kFaixaImpressos;

// A form product: company (Pessoa of PessoaEmpresa), model code, series code.
std::string Produto(int id, int empresaPessoa, const std::string& modelo, const std::string& serie)
{
    // One id serves the model, series, product and form rows. Each call stores its own model and
    // series, so equal codes can exist under different ids: 9970301 and 9970302 are both "INF"/"1"
    // and differ only by company. The codes are stored unpadded, unlike those Bilhete::Sql writes.
    return " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (" + N(id) + ", '" + modelo + "');"
           " INSERT INTO SerieImpresso (Id, Codigo) VALUES (" + N(id) + ", '" + serie + "');"
           " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (" + N(id) + ", 'F" + N(id) +
           "', 'Formulário', " + N(empresaPessoa) + ", 'Impresso');"
           " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado) VALUES (" +
           N(id) + ", " + N(id) + ", " + N(id) + ", " + N(id) + ", 1);";
}

// Form `id` (number `numero` of product `produto`) sold as an item of sale `venda`.
std::string Item(int venda, int id, int produto, int numero)
{
    // MSGPA50_Id is 0, so the item names no ticket by id and only the form's number leads to one.
    // Since Bilhete uses its id as ticket number, `numero` is the id of the ticket meant: form
    // 9970201 with number 9970101 leads to the ticket stored as 0009970101.
    return " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Utilizado) VALUES (" + N(id) + ", " + N(produto) +
           ", " + N(numero) + ", 1);"
           " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (" + N(venda) + ", 0, " + N(id) +
           ");";
}

class CancelamentoTEFImpressos : public CancelamentoVendaDb {
protected:
    void SetUp() override
    {
        CancelamentoVendaDb::SetUp();
        ExecRaw(kLimparImpressos);
    }
    void TearDown() override
    {
        // Runs before the base clean-up, which deletes agency 9900001 and company 9900009 while
        // sales and products of this range still point at them.
        ExecRaw(kLimparImpressos);
        CancelamentoVendaDb::TearDown();
    }
};

} // namespace

// The ticket to find holds its model as seven blanks plus INF, its series as four blanks plus 1
// and its number as 0009970101; the form holds INF, 1 and 9970101. A match that ignored the
// company, the series or the sale would turn one of the N rows below into C.
TEST_F(CancelamentoTEFImpressos, APrintedFormsTicketIsFoundByItsPaddedIdentityOnly)
{
    // Products: 9970301 company 99001 "INF"/"1"; 9970302 the same codes of company 99701; 9970303
    // company 99001 "INF"/"2". Sale 9970001 holds forms 9970201..9970206 and an item without a form;
    // sale 9970002 form 9970207.
    ExecRaw(" INSERT INTO Pessoa (Id, NomeUsual) VALUES (9970009, 'Outra Viação');"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9970009, '99701', 9970009);" +
            Produto(9970301, 9900009, "INF", "1") + Produto(9970302, 9970009, "INF", "1") +
            Produto(9970303, 9900009, "INF", "2") + Venda(9970001, 1) + Venda(9970002, 1) +
            Item(9970001, 9970201, 9970301, 9970101) + Item(9970001, 9970202, 9970301, 9970199) +
            Item(9970001, 9970203, 9970302, 9970103) + Item(9970001, 9970204, 9970303, 9970104) +
            Item(9970001, 9970206, 9970303, 9970108) + Item(9970002, 9970207, 9970301, 9970106) +
            " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (9970001, 9970105, NULL);" +
            Bilhete{9970101, "INF"}.Sql() + Bilhete{9970102}.Sql() + Vinculo(9970101, 9970102, 2) +
            Bilhete{9970103, "INF"}.Sql() + Bilhete{9970104, "INF"}.Sql() + Bilhete{9970105, "INF"}.Sql() +
            Bilhete{9970106, "INF"}.Sql() + Bilhete{9970108, "INF", "2"}.Sql());

    EXPECT_EQ(Mensagem([&] { vendas.CancelamentoPassagensViaTEF(9970001, Sessao()); }), "(sem erro)");

    const struct {
        int id;
        const char* sit;
        const char* porque;
    } casos[] = {
        {9970101, "C", "its form: company 99001, model and series codes padded, number in ten digits"},
        {9970102, "C", "the child-seat ticket of a form's ticket"},
        {9970103, "N", "the same codes and number, but the form is company 99701's"},
        {9970104, "N", "the form of that number is of series 2, the ticket of series 1"},
        {9970105, "N", "a sale item without a form names no ticket of this group"},
        {9970106, "N", "the form of another sale"},
        {9970108, "C", "the series-2 form's ticket"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Situacao(N(c.id)), N(c.id) + ":" + c.sit) << c.porque;

    // Form 9970202 names no ticket: skipped, the rest cancelled all the same; one record per ticket.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Obs) FROM PassagemCancelamento WHERE MSGPA50_Id" +
                        kFaixaImpressos + " ORDER BY MSGPA50_Id"),
              (V{"9970101|Cancelamento de passagem TEF", "9970102|Cancelamento de passagem TEF",
                 "9970108|Cancelamento de passagem TEF"}));
    const V nota = Historico(9970101);
    // Stops the test if the note is missing, as nota[0] below would read past an empty vector.
    ASSERT_EQ(nota.size(), 1u);
    EXPECT_TRUE(nota[0].starts_with("Operação.....: Cancelamento de passagem TEF\r\nData e hora..: ")) << nota[0];
    EXPECT_TRUE(Historico(9970102).at(0).ends_with("Passagem Id  : 9970101\r\n"));
}

namespace {

// The BPe module's status query as the server registers it, against a stand-in of the service.
class CancelamentoItemStatusBPe : public CancelamentoTEFImpressos {
protected:
    void SetUp() override
    {
        CancelamentoTEFImpressos::SetUp();
        // Repeated for each test because the base TearDown resets the status query with
        // DefinirConsultaSituacaoBPe({}).
        RegistrarSMBPe(servidor_);
        // Keeps the settings found in the database as "Nome=Valor" before the next statement
        // deletes them, so that TearDown can put them back.
        parametros_ = ColumnRaw("SELECT CONCAT(Nome, '=', Valor) FROM Parametro WHERE Nome IN ('BPeTipoAmbiente',"
                                " 'ApiBPeHostHomologacao') ORDER BY Nome");
        ExecRaw("DELETE FROM Parametro WHERE Nome IN ('BPeTipoAmbiente', 'ApiBPeHostHomologacao');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('BPeTipoAmbiente', '2'), ('ApiBPeHostHomologacao', '" +
                fake_.UrlBase() + "')");
    }
    void TearDown() override
    {
        // The wait is set through a free function and would outlast this fixture, so the test's
        // 300 ms is replaced here, even when an ASSERT ended the test early.
        host::DefinirTempoConsultaSituacaoBPe(90000);
        ExecRaw("DELETE FROM Parametro WHERE Nome IN ('BPeTipoAmbiente', 'ApiBPeHostHomologacao')");
        for (const std::string& p : parametros_) {
            // Cuts at the first '=', so a value holding another '=' survives whole.
            // "BPeTipoAmbiente=2" has it at index 15: the name is the first 15 characters, the
            // value starts at 16.
            const auto igual = p.find('=');
            ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('" + p.substr(0, igual) + "', '" + p.substr(igual + 1) +
                    "')");
        }
        CancelamentoTEFImpressos::TearDown();
    }
    // The 36 fixed digits, a seven-digit id and the closing 0 make 44, the length of a BP-e access
    // key; an id of another length would break that. The id makes each key distinct, so a request
    // can be traced to its ticket.
    static std::string Chave(int id) { return "352701990010000000006300100000000000" + N(id) + "0"; }

    rpc::TDSServer servidor_;
    fakes::FakeBPe fake_;
    V parametros_;
};

} // namespace

TEST_F(CancelamentoItemStatusBPe, AKeyInForceRefusesAndAnyOtherAnswerLetsTheItemGo)
{
    const struct {
        const char* nome;
        fakes::RespostaBPe resposta;
        int silencio; // ms the answer is held back
        bool removida;
    } casos[] = {
        {"100 in force", fakes::RespostaBPe::Status100, 0, false},
        {"102 in force", fakes::RespostaBPe::Status102, 0, false},
        {"101 cancelled", fakes::RespostaBPe::Status101, 0, true},
        {"500, no status", fakes::RespostaBPe::Erro500, 0, true},
        {"not JSON", fakes::RespostaBPe::NaoJson, 0, true},
        {"time-out", fakes::RespostaBPe::Status100, 1500, true},
    };
    // The limit sits between the two delays in the table, 0 and 1500 ms. The time-out case is
    // prepared with Status100, which would refuse the removal if it arrived in time, so its
    // success shows that the wait ended first.
    host::DefinirTempoConsultaSituacaoBPe(300);
    int id = 9970400;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own sale, ticket and key, 9970401 to 9970406, because a refused case
        // leaves its rows behind.
        ++id;
        ExecRaw(Venda(id, 0) + Bilhete{id}.Sql() + ItemBPe(id, id, Chave(id)));
        fake_.Responder(c.resposta);
        fake_.Silenciar(c.silencio);
        // Drops the requests of the case before, so the count further down covers this one only.
        fake_.Limpar();
        const std::string m =
            Mensagem([&] { vendas.CancelarItemPDV("99001", "BPE", "1", "01", N(id), 0); });
        if (c.removida) {
            EXPECT_EQ(m, "(sem erro)");
            EXPECT_EQ(Situacao(N(id)), "");
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = " + N(id)), "0");
        } else {
            // std::string counts bytes: in UTF-8 the sentence and its line break take 79, so 80
            // reach only the C of "Chave". The key is left to the next expectation, whose trailing
            // blank proves that the key ends there.
            EXPECT_EQ(m.substr(0, 80), ("CancelarItensPDV - A Passagem a ser cancelada já possui uma emissão de BP-e\r\n"
                                        "Chave de acesso: " + Chave(id)).substr(0, 80)) << m;
            EXPECT_NE(m.find("Chave de acesso: " + Chave(id) + " "), std::string::npos) << m;
            EXPECT_EQ(Situacao(N(id)), N(id) + ":N");
        }
        const auto pedidos = fake_.Pedidos();
        // One request even after an error or a time-out: the query is not repeated.
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_NE(pedidos[0].Alvo.find(Chave(id)), std::string::npos) << pedidos[0].Alvo;
    }
    fake_.Silenciar(0);

    // A closed port is no answer either; a ticket issued at "9999" is not asked.
    ExecRaw("UPDATE Parametro SET Valor = '" + fakes::FakeBPe::UrlPortaFechada() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
    ExecRaw(Venda(9970411, 0) + Bilhete{9970411}.Sql() + ItemBPe(9970411, 9970411, Chave(9970411)));
    EXPECT_EQ(Mensagem([&] { vendas.CancelarItemPDV("99001", "BPE", "1", "01", "9970411", 0); }), "(sem erro)");
    EXPECT_EQ(Situacao("9970411"), "");

    // Pointing back at the fake matters: with the closed port left in place, its request list
    // would be empty whether or not the ticket was asked about.
    ExecRaw("UPDATE Parametro SET Valor = '" + fake_.UrlBase() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
    // This answer would refuse the removal, so a call without error also shows that the status
    // played no part.
    fake_.Responder(fakes::RespostaBPe::Status100);
    fake_.Limpar();
    ExecRaw(Venda(9970412, 0) + Bilhete{9970412, "BPE", "1", "01", "N", "9999"}.Sql() +
            ItemBPe(9970412, 9970412, Chave(9970412)));
    EXPECT_EQ(Mensagem([&] { vendas.CancelarItemPDV("99001", "BPE", "1", "01", "9970412", 0); }), "(sem erro)");
    EXPECT_TRUE(fake_.Pedidos().empty());
    EXPECT_EQ(Situacao("9970412"), "9970412:N") << "a 9999 ticket is not deleted";
}
