// The printed-form stock records around a sale, on a test session against the stock tables: the form
// check of a product without a kind, the validity day in both modules, the markings (two doors, the
// legacy ticket row, a forced failure, twice), and the look-ups of products, printers and terminals.
#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/impressoestoque/EstoqueDados.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LogDepuracao.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using korvane::test::ExecRaw;
using korvane::test::LogDepuracao;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

// The five flags of form 9480000 + n, "UCDTE" as 0/1.
std::string Flags(int n)
{
    return ScalarRaw("SELECT CONCAT(Utilizado, Cancelado, Destruido, EmTransito, Extraviado) FROM ProdutoIndividual"
                     " WHERE Id = " + std::to_string(9480000 + n));
}

// The legacy ticket row of form EST/1/n of company 94800, as the ticket confirmation stores it.
void Passagem(int n, const char* codigo = "'94800'")
{
    ExecRaw(std::string("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete) VALUES (") +
            std::to_string(9480000 + n) + ", " + codigo + ", '       EST', '    1', '" + IntZero(n, 10) + "')");
}

class ImpressoEstoque : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(estoquetest::Estoque() + "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9480000 AND 9480999;");
        std::filesystem::remove_all(korvane::test::HomeDeTeste() + "LogServidor");
        ConfigLocal().SetSModoDebug(true);
    }
    void TearDown() override
    {
        ConfigLocal().SetSModoDebug(false);
        ExecRaw(std::string(estoquetest::kApagar) + "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9480000 AND 9480999;");
    }

    korvane::test::SessaoDeTeste sessao{"estoque"};
    TSMVendas vendas;
    TSMImpressos impressos;
};

} // namespace

// A product entered before forms had a kind is refused with a text that says so, not as missing.
TEST_F(ImpressoEstoque, AProductWithoutAKindIsRefusedSayingSo)
{
    TImpressoPersistent impresso;
    TSessao s;
    s.Usuario_Id = 9480001;
    EXPECT_EQ(Mensagem([&] { vendas.VerificarImpresso("9481", "94800", "ANT", "1", 1, false, impresso, s); }),
              "Produto do impresso sem tipo cadastrado (o tipo deve ser \"Impresso\").\rEmpresa: 94800, Modelo: ANT,"
              " Série: 1, Número: 1.");
    EXPECT_EQ(Mensagem([&] { vendas.VerificarImpresso("9481", "94800", "XYZ", "1", 1, false, impresso, s); }),
              "Impresso não cadastrado ou indisponível.\rEmpresa: 94800, Modelo: XYZ, Série: 1, Número: 1.");
    EXPECT_EQ(Mensagem([&] { vendas.VerificarImpresso("9481", "94800", "EST", "1", 1, false, impresso, s); }),
              "(sem erro)");
}

// The validity date counts from its first moment, the same in both modules; the date is the
// application's today, so that the case cannot straddle midnight between two clocks.
TEST_F(ImpressoEstoque, AFormIsExpiredFromTheFirstMomentOfItsValidityDate)
{
    const double hoje = rtl::DateOf(rtl::Now()).Value;
    const auto dia = [&](int d) { return "'" + rtl::FormatDateTime("yyyy-mm-dd", rtl::TDateTime(hoje + d)) + "'"; };
    const struct {
        std::string data;
        bool vencido;
    } casos[] = {{dia(-1), true}, {dia(0), true}, {dia(1), false}, {"NULL", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data);
        ExecRaw("UPDATE EntradaEstoqueItem SET DataValidade = " + c.data + " WHERE Id = 9480001");
        EXPECT_EQ(vendas.ValidadeImpresso("94800", "EST", "1", 2), c.vencido);
        EXPECT_EQ(impressos.ValidadeImpresso("94800", "EST", "1", 2), c.vencido);
    }
    // Outside every entered range: not expired.
    EXPECT_FALSE(impressos.ValidadeImpresso("94800", "EST", "1", 501));
}

// The marking at ticket confirmation needs the form's legacy ticket row (company padded or NULL):
// without it the form stays free. Marking again changes nothing more.
TEST_F(ImpressoEstoque, TheConfirmationMarksOnlyAFormWithItsTicketRowAndOnce)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    vendas.MarcarImpressoComoUtilizado("94800", "EST", "1", 1, c);
    EXPECT_EQ(Flags(1), "00000");

    Passagem(1);
    Passagem(2, "NULL");
    ExecRaw("UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9480002");
    vendas.MarcarImpressoComoUtilizado("94800", "EST", "1", 1, c);
    vendas.MarcarImpressoComoUtilizado("94800", " EST ", " 1 ", 2, nullptr); // trimmed; the session's door
    EXPECT_EQ(Flags(1), "10000");
    EXPECT_EQ(Flags(2), "10010");
    // The reservation marked it; the confirmation marks it again: the flags stay as they are.
    vendas.MarcarImpressoComoUtilizado("94800", "EST", "1", 2, c);
    EXPECT_EQ(Flags(2), "10010");
    EXPECT_EQ(Flags(3), "00000");
    EXPECT_NE(LogDepuracao().find("Marcando impresso como utilizado 1 Bilhete 2"), std::string::npos) << LogDepuracao();
}

// Both doors of MarcarImpressoUtilizado: the connection passed in (inside the caller's transaction, so
// its rollback undoes the mark) and the printed-forms module's session write connection; the debug
// line carries the flag as -1 or 0.
TEST_F(ImpressoEstoque, MarcarImpressoUtilizadoRunsOnTheConnectionItIsGiven)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    EXPECT_TRUE(vendas.MarcarImpressoUtilizado("94800", "EST", "1", 3, c, true));
    c->Rollback();
    EXPECT_EQ(Flags(3), "00000");

    impressos.MarcarImpressoUtilizado("94800", "EST ", "1", 3, true);
    EXPECT_EQ(Flags(3), "10000");
    impressos.MarcarImpressoUtilizado("94800", "EST", "1", 3, false);
    EXPECT_EQ(Flags(3), "00000");
    // A number without a stock record is silently not marked.
    impressos.MarcarImpressoUtilizado("94800", "EST", "1", 77, true);
    const std::string log = LogDepuracao();
    EXPECT_NE(log.find("Marcando impresso como utilizado -1 Bilhete 3"), std::string::npos) << log;
    EXPECT_NE(log.find("Marcando impresso como utilizado 0 Bilhete 3"), std::string::npos) << log;
}

// A failing update (here another transaction holds the form past the lock wait) is logged and answered
// false, never raised: the caller's transaction goes on with its own writes.
TEST_F(ImpressoEstoque, AFailedMarkingIsOnlyLogged)
{
    const bool perdeTransacao = ScalarRaw("SELECT @@innodb_rollback_on_timeout") == "1";
    auto outra = korvane::test::OpenTestConnection();
    outra->StartTransaction();
    db::Query trava;
    trava.SetConnection(outra.get());
    trava.SetSQL("SELECT Id FROM ProdutoIndividual WHERE Id = 9480001 FOR UPDATE");
    trava.Open();

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::Query q;
    q.SetConnection(c);
    q.ExecSQL("SET SESSION innodb_lock_wait_timeout = 1");
    c->StartTransaction();
    Passagem(1); // outside the transaction: the ticket row the marking asks for
    q.ExecSQL("UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 9480003");
    std::string erro;
    EXPECT_EQ(Mensagem([&] { EXPECT_FALSE(vendas.MarcarImpressoUtilizado("94800", "EST", "1", 1, c, true, &erro)); }),
              "(sem erro)");
    EXPECT_EQ(Mensagem([&] { vendas.MarcarImpressoComoUtilizado("94800", "EST", "1", 1, c); }), "(sem erro)");
    outra->Rollback();
    if (!perdeTransacao) {
        c->Commit();
        EXPECT_EQ(Flags(3), "00010");
    } else {
        c->Rollback();
    }
    q.ExecSQL("SET SESSION innodb_lock_wait_timeout = DEFAULT");
    EXPECT_EQ(Flags(1), "00000");
    EXPECT_NE(erro.find("Lock wait timeout"), std::string::npos) << erro;
    const std::string log = LogDepuracao();
    const std::string linha = "Erro ao marcar impresso como utilizado: ";
    ASSERT_NE(log.find(linha), std::string::npos) << log;
    EXPECT_NE(log.find(linha, log.find(linha) + 1), std::string::npos) << log; // both markings
    EXPECT_EQ(log.find("Marcando impresso como utilizado"), std::string::npos) << log;
}

// Subtype, range and sale block of a product; each "nothing found" answers its empty value.
TEST_F(ImpressoEstoque, ProductLookUps)
{
    EXPECT_EQ(vendas.VerificarSubTipoImpresso("94800", "EST", "1"), "Normal");
    EXPECT_EQ(impressos.VerificarSubTipoImpresso("94800", "ANT", "1"), "Cortesia");
    EXPECT_EQ(vendas.VerificarSubTipoImpresso("94800", "EST", "2"), "");
    EXPECT_EQ(impressos.VerificarSubTipoImpresso("94801", "EST", "1"), "");

    auto cds = korvane::test::Abrir(vendas.IntervaloImpresso("94800", "EST", "1"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("NumeroInicial").AsInteger(), 1);
    EXPECT_EQ(cds->FieldByName("NumeroFinal").AsInteger(), 500);
    EXPECT_EQ(korvane::test::Abrir(vendas.IntervaloImpresso("94800", "XYZ", "1"))->RecordCount(), 0);

    EXPECT_TRUE(impressos.ImpressoBloqueadoVenda("94800", "ANT", "1"));
    EXPECT_FALSE(impressos.ImpressoBloqueadoVenda("94800", "EST", "1"));
    EXPECT_FALSE(impressos.ImpressoBloqueadoVenda("94800", "XYZ", "1"));
    ExecRaw("UPDATE ProdutoImpresso SET BloquearVenda = NULL WHERE Id = 9480002");
    EXPECT_FALSE(impressos.ImpressoBloqueadoVenda("94800", "ANT", "1"));
}

// Printer rows: written (a failing statement still answers True), checked for duplicates with the
// printer name compared exactly, and required for a product at a terminal.
TEST_F(ImpressoEstoque, PrinterRowsPerTerminal)
{
    const auto impressoras = [] {
        return ScalarRaw("SELECT GROUP_CONCAT(SeccionamentoPDV_Id - 9480000, ':', Produto_Id - 9480000, ':', Impressora"
                         " ORDER BY Id) FROM ProdutoImpressora WHERE SeccionamentoPDV_Id BETWEEN 9480000 AND 9480999");
    };
    EXPECT_TRUE(vendas.InserirAtualizarProdutoImpressora(0, 9480002, 9480001, "Elgin"));
    EXPECT_TRUE(vendas.InserirAtualizarProdutoImpressora(9480001, 9480001, 9480002, "Bematech"));
    EXPECT_TRUE(vendas.InserirAtualizarProdutoImpressora(0, 9480001, 9480001, std::string(101, 'x'))); // too long
    EXPECT_EQ(impressoras(), "2:1:Bematech,1:2:Elgin");

    // Terminal 9480001 now holds Elgin for product 2 only (product 2 is "ANT", model of its own).
    EXPECT_FALSE(vendas.VerificarDuplicacao(9480001, 9480002, "94800", "ANT", "1", "Elgin"));
    EXPECT_TRUE(vendas.VerificarDuplicacao(9480001, 9480002, "94800", "ANT", "1", "ELGIN"));
    EXPECT_TRUE(vendas.VerificarDuplicacao(9480001, 9480001, "94800", "ANT", "1", "Elgin"));
    EXPECT_TRUE(vendas.VerificarDuplicacao(9480003, 9480002, "94800", "ANT", "1", "Elgin"));
    // Two rows for the terminal, the first with the same product and printer: False.
    ExecRaw("INSERT INTO ProdutoImpressora (SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES (9480001, 9480002, 'Daruma')");
    EXPECT_FALSE(vendas.VerificarDuplicacao(9480001, 9480002, "94800", "ANT", "1", "Elgin"));

    EXPECT_EQ(Mensagem([&] { impressos.VerificarProdutoImpressora(9480002, "94800", "1", "EST"); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { impressos.VerificarProdutoImpressora(9480001, "94800", "1", "EST"); }),
              "Impressora não cadastrada\r\r SERIE: 1 MODELO: EST EMPRESA: 94800");
}

TEST_F(ImpressoEstoque, TerminalIdAndCampaignText)
{
    EXPECT_EQ(vendas.BuscaTerminal_Id("9481", "EST-G02"), 9480002);
    EXPECT_EQ(vendas.BuscaTerminal_Id("9482", "EST-G02"), 0);
    EXPECT_EQ(vendas.BuscaTerminal_Id("9481", "EST-G09"), 0);

    ExecRaw("INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (9480001, 'Q8', 'Promoção 948');"
            " INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado, ImprimirBilheteMensagem, BilheteMensagem) VALUES"
            " (9480001, 9480001, 1, 1, 'Primeira campanha'), (9480002, 9480001, 1, 1, 'Campanha de verão'),"
            " (9480003, 9480001, 0, 1, 'Não confirmada'), (9480004, 9480001, 1, 0, 'Sem impressão')");
    EXPECT_EQ(vendas.MensagemDeImpressaoAcaoPromocional("Q8"), "Campanha de verão");
    EXPECT_EQ(vendas.MensagemDeImpressaoAcaoPromocional("Q9"), "");
}

// The agency holding a form; documents without a stock record answer False at once.
TEST_F(ImpressoEstoque, TheAgencyHoldingAForm)
{
    ExecRaw("INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9480003, 'VOUCHER'), (9480004, 'BPE');"
            " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES"
            "  (9480003, 'VOU94800', 'Voucher', 9480000, 'Impresso'), (9480004, 'BPE94800', 'BPe', 9480000, 'Impresso');"
            " INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES"
            "  (9480003, 9480003, 'Voucher', 9480003, 9480001), (9480004, 9480004, 'Passagem', 9480004, 9480001);"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) VALUES"
            "  (9480005, 9480003, 9, 9480002), (9480006, 9480004, 9, 9480002)");
    const struct {
        const char* modelo;
        const char* serie;
        const char* bilhete;
        const char* resposta; // "" for False
    } casos[] = {
        {"EST", "1", "4", "9482 Agência Estoque 2"},
        {" EST ", " 1", " 2", "9481 Agência Estoque 1"},
        {"EST", "1", "5", ""},          // no record
        {"EST", "1", "quatro", ""},     // not a number
        {"VOUCHER", "1", "9", ""},      // exactly VOUCHER
        {"VOUCHER ", "1", "9", "9482 Agência Estoque 2"},
        {"BPE", "1", "9", ""},
        {" ECF9", "1", "9", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + "/" + c.bilhete);
        rpc::Out<std::string> codigo, nome;
        codigo = std::string("antes");
        const bool achou = impressos.SeccionamentoDisponivelImpresso("94800", c.modelo, c.serie, c.bilhete, codigo, nome);
        EXPECT_EQ(achou, *c.resposta != '\0');
        EXPECT_EQ(achou ? *codigo + " " + *nome : *codigo + *nome, c.resposta);
    }
}
