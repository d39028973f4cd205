// The printed-form check before a seat is confirmed, on a test session against the stock tables: one
// ticket form that passes, and one change per refusal; where a form has several faults, the refusal
// that comes first in the check wins.
#include "common/uTipo/Impresso.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/lista/Estoque.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using korvane::test::ExecRaw;

namespace {

// Company 07600, model BIL, series A: product 76000 (a stock-controlled ticket form), number 5000 held
// by agency 7602 and its agent (SAT code 760), not used; its stock entry is confirmed, without a
// validity date. Users: 76001 holds no grant, 76002 holds the three grants the check asks.
void ReiniciarEstoque()
{
    // Both clean-ups run before the inserts because this function is called again for every case
    // of a loop, with the same fixed ids. The shared script clears the stock tables, and the
    // deletes that open the next one cover the company, employee, agency, user and grant rows it
    // leaves alone.
    ExecRaw(listatest::kApagarEstoque);
    ExecRaw(R"SQL(
DELETE FROM PessoaEmpresa WHERE Id BETWEEN 76000 AND 76999; DELETE FROM PessoaFuncionario WHERE Id BETWEEN 76000 AND 76999;
DELETE FROM Seccionamento WHERE Id BETWEEN 76000 AND 76999;
DELETE FROM Usuarios WHERE IdUser BETWEEN 76000 AND 76999; DELETE FROM Permissoes WHERE Id BETWEEN 76000 AND 76999;
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (76000, '07600', 76000);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (76000, 'BIL');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (76000, 'A');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque)
  VALUES (76000, 'BIL07600', 'Bilhete de passagem', 76000, 'Impresso', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id)
  VALUES (76000, 76000, 'Passagem', 'Normal', 0, 76000, 76000);
)SQL" + korvane::test::Cenario().Agencia(76002, "7602", "Agência 7602").Sql() + R"SQL(
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES (76000, 76050, 'F760', '760');
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario)
  VALUES (76000, 76000, 5000, 76002, 76050);
INSERT INTO EntradaEstoque (Id, Seccionamento_Id, Confirmada) VALUES (76000, 76002, 1);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade)
  VALUES (76000, 76000, 76000, 4000, 5999, NULL);
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (76001, 'sem.acesso', 'Sem acesso', 76100),
  (76002, 'com.acesso', 'Com acesso', 76100);
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (76001, 76002, 'SISPDV', 'actConfirmarPassagemConexao', 0), (76002, 76002, 'SISPDV', 'actMarcarPassagemCortesia', 0),
  (76003, 76002, 'SISPDV', 'actPermitirUsarImpressoVencido', 0);
)SQL");
}

// The arguments of one call to VerificarImpresso. Left at its defaults it matches the rows of
// ReiniciarEstoque and passes, so a case sets only the field it is about: bilhete = 5001 alone
// asks for a number that has no ProdutoIndividual row.
struct Chamada {
    std::string agencia = "7602", empresa = "07600", modelo = "BIL", serie = "A";
    int bilhete = 5000;
    bool idoso = false;
    // The default user holds no grant, so a rule that asks for one refuses unless the case
    // switches to 76002.
    int usuario = 76001;
};

// Runs the check and turns its outcome into a text that can be compared, so that passing and being
// refused are asserted in the same way.
class VerificarImpresso : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarEstoque(); }

    // The raised text, "" when the form passes.
    std::string Verificar(const Chamada& c, TImpressoPersistent& impresso)
    {
        // This local hides the fixture's member of the same name inside the function. The check
        // receives this object, whose user id decides which grants apply, so one test can change
        // users between calls.
        TSessao sessao;
        sessao.Usuario_Id = c.usuario;
        const std::string m = korvane::test::ErrorMessage([&] {
            vendas.VerificarImpresso(c.agencia, c.empresa, c.modelo, c.serie, c.bilhete, c.idoso, impresso, sessao);
        });
        // ErrorMessage answers "(no error)" when nothing was raised; it becomes an empty string
        // here so that a passing case can state its expectation as "".
        return m == "(no error)" ? std::string() : m;
    }
    // For cases that look only at the refusal text; the object the check fills is dropped on
    // return.
    std::string Verificar(const Chamada& c)
    {
        TImpressoPersistent impresso;
        return Verificar(c, impresso);
    }

    // Declared ahead of vendas, so it is constructed before it and destroyed after it. Both exist
    // by the time SetUp writes the rows.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

// The tail shared by most refusals, with a bare carriage return as the line break. The company and
// number are fixed at 07600 and 5000, so cases that ask for company 07601 or number 5001 spell out
// their whole text.
const std::string kIdentidade = "\rEmpresa: 07600, Modelo: BIL, Série: A, Número: 5000.";
// Built from kIdentidade, which has to stay above it: within one source file these constants are
// initialised in the order of their definitions.
const std::string kNaoCadastrado = "Impresso não cadastrado ou indisponível." + kIdentidade;

} // namespace

TEST_F(VerificarImpresso, LoadsTheFormIntoTheObjectWhenItPasses)
{
    TImpressoPersistent impresso;
    // A starting value other than 5000, so that the later comparison can hold only if the check
    // itself wrote the number.
    impresso.Bilhete_Numero = 1;
    ASSERT_EQ(Verificar({}, impresso), "");
    EXPECT_EQ(impresso.Empresa_Codigo, "07600");
    EXPECT_EQ(impresso.Modelo_Codigo, "BIL");
    EXPECT_EQ(impresso.Serie_Codigo, "A");
    EXPECT_EQ(impresso.Bilhete_Numero, 5000);
    EXPECT_EQ(impresso.ProdutoIndividual_Id, 76000);
    EXPECT_TRUE(impresso.ControlaEstoque);
    EXPECT_TRUE(impresso.ExisteEstoque);
    // The agency and agent values come from the stock record, not from the product: the record
    // points to agency row 76002 (code 7602) and to person 76050, whose employee row carries SAT
    // code 760.
    EXPECT_EQ(impresso.Seccionamento_Codigo, "7602");
    EXPECT_EQ(impresso.Funcionario_CodigoSAT, "760");
    EXPECT_EQ(impresso.Tipo, "Passagem");
    EXPECT_EQ(impresso.SubTipo, "Normal");
    EXPECT_FALSE(impresso.Informatizado || impresso.Cancelado || impresso.Utilizado || impresso.Destruido ||
                 impresso.EmTransito || impresso.Extraviado);

    // A number without a stock record on a product that does not control its stock passes too, with
    // the record's values empty.
    ExecRaw("UPDATE Produto SET ControlaEstoque = 0 WHERE Id = 76000");
    // A second object, so that nothing loaded for number 5000 can be mistaken for a value of
    // number 5001.
    TImpressoPersistent semRegistro;
    Chamada c;
    // 5001 lies inside the entered range 4000 to 5999 but has no ProdutoIndividual row. The range
    // alone does not count as a stock record, hence ExisteEstoque false and an id of 0 below.
    c.bilhete = 5001;
    ASSERT_EQ(Verificar(c, semRegistro), "");
    EXPECT_FALSE(semRegistro.ExisteEstoque);
    EXPECT_EQ(semRegistro.ProdutoIndividual_Id, 0);
    EXPECT_EQ(semRegistro.Seccionamento_Codigo, "");
}

// Cases with two faults fix the order between rules: ticket kind before subtype,
// disabled-passenger subtype before computerised, expiry before cancellation, cancellation before
// destruction, transit before agency. Moving a rule in the check can change the text of such a
// case even though the form is still refused.
TEST_F(VerificarImpresso, RefusesInTheOrderOfTheCheck)
{
    struct Caso {
        const char* nome;
        // May hold several statements separated by semicolons; an empty text leaves the rows as
        // they were reset.
        std::string sql;                 // applied to the passing form
        std::function<void(Chamada&)> chamada;
        std::string msg;                 // "" passes
    };
    // Cases that change only rows still need something callable here, since calling an empty
    // std::function throws.
    const auto nada = [](Chamada&) {};
    // Dates are relative to CURDATE(), so the outcome does not depend on the day of the run: a
    // validity of today is already expired, while one two days ahead is not. Letter case is
    // ignored for the ticket kind, the model and the courtesy subtype, but not for the agency,
    // where "ag76" is refused against AG76. A used form passes the computerised, transit and
    // agency rules, yet is still refused when destroyed.
    const std::vector<Caso> casos = {
        {"no printed-form product", "UPDATE Produto SET Tipo = 'Material' WHERE Id = 76000", nada, kNaoCadastrado},
        {"another company", "", [](Chamada& c) { c.empresa = "07601"; },
         "Impresso não cadastrado ou indisponível.\rEmpresa: 07601, Modelo: BIL, Série: A, Número: 5000."},
        {"not a ticket form, before the subtype", "UPDATE ProdutoImpresso SET Tipo = 'Voucher', SubTipo = 'Deficiente' WHERE Id = 76000",
         nada, "Operação não permitida porque o impresso não é passagem." + kIdentidade},
        {"ticket kind in another case", "UPDATE ProdutoImpresso SET Tipo = 'PASSAGEM' WHERE Id = 76000", nada, ""},
        {"connection model without the grant, in lower case", "UPDATE ModeloImpresso SET Codigo = 'CONEXAO' WHERE Id = 76000",
         [](Chamada& c) { c.modelo = "conexao"; },
         "Usuário sem permissão para esta operação:\rConfirmar passagem de conexão"},
        {"connection model with the grant", "UPDATE ModeloImpresso SET Codigo = 'CONEXAO' WHERE Id = 76000",
         [](Chamada& c) { c.modelo = "CONEXAO"; c.usuario = 76002; }, ""},
        {"courtesy without the grant", "UPDATE ProdutoImpresso SET SubTipo = 'cortesia' WHERE Id = 76000", nada,
         "Usuário sem permissão para esta operação:\rMarcar passagem de cortesia"},
        {"courtesy with the grant", "UPDATE ProdutoImpresso SET SubTipo = 'Cortesia' WHERE Id = 76000",
         [](Chamada& c) { c.usuario = 76002; }, ""},
        {"disabled-passenger form, before the computerised rule",
         "UPDATE ProdutoImpresso SET SubTipo = 'Deficiente', Informatizado = 1 WHERE Id = 76000", nada,
         "Não é possivel confirmar este tipo de impresso."},
        {"computerised form not yet used", "UPDATE ProdutoImpresso SET Informatizado = 1 WHERE Id = 76000", nada,
         "Operação não permitida com impresso informatizado."},
        {"computerised form for a senior ticket", "UPDATE ProdutoImpresso SET Informatizado = 1 WHERE Id = 76000",
         [](Chamada& c) { c.idoso = true; }, ""},
        {"computerised form already used",
         "UPDATE ProdutoImpresso SET Informatizado = 1 WHERE Id = 76000; UPDATE ProdutoIndividual SET Utilizado = 1 WHERE Id = 76000",
         nada, ""},
        {"expired today, before the stock checks",
         "UPDATE EntradaEstoqueItem SET DataValidade = CURDATE() WHERE Id = 76000; UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id = 76000",
         nada, "Impresso vencido!\rEmpresa: 07600, Modelo: BIL, Série: A.\r\rEntre em contato com o departamento de impressos!"},
        {"expired, with the grant", "UPDATE EntradaEstoqueItem SET DataValidade = CURDATE() WHERE Id = 76000",
         [](Chamada& c) { c.usuario = 76002; }, ""},
        {"valid until after tomorrow", "UPDATE EntradaEstoqueItem SET DataValidade = CURDATE() + INTERVAL 2 DAY WHERE Id = 76000",
         nada, ""},
        {"expiry of a reversed entry does not count",
         "UPDATE EntradaEstoqueItem SET DataValidade = CURDATE() WHERE Id = 76000;"
         "INSERT INTO EstornoEntradaEstoque (Id, EntradaEstoque_Id) VALUES (76000, 76000)", nada, ""},
        {"expiry of an unconfirmed entry does not count",
         "UPDATE EntradaEstoqueItem SET DataValidade = CURDATE() WHERE Id = 76000; UPDATE EntradaEstoque SET Confirmada = 0 WHERE Id = 76000",
         nada, ""},
        {"expiry of a range without the number does not count",
         "UPDATE EntradaEstoqueItem SET DataValidade = CURDATE(), NumeroFinal = 4999 WHERE Id = 76000", nada, ""},
        {"no stock record under stock control", "", [](Chamada& c) { c.bilhete = 5001; },
         "Impresso não cadastrado ou indisponível.\rEmpresa: 07600, Modelo: BIL, Série: A, Número: 5001."},
        {"cancelled and destroyed: cancellation first",
         "UPDATE ProdutoIndividual SET Cancelado = 1, Destruido = 1 WHERE Id = 76000", nada,
         "Operação não permitida porque o impresso está cancelado." + kIdentidade},
        {"record without stock control still checked", "UPDATE Produto SET ControlaEstoque = 0 WHERE Id = 76000;"
         "UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id = 76000", nada,
         "Operação não permitida porque o impresso está cancelado." + kIdentidade},
        {"lost", "UPDATE ProdutoIndividual SET Extraviado = 1 WHERE Id = 76000", nada,
         "Impresso não disponível. Contate a conferência." + kIdentidade},
        {"destroyed, even when used", "UPDATE ProdutoIndividual SET Destruido = 1, Utilizado = 1 WHERE Id = 76000", nada,
         "Impresso não disponível. Contate a conferência." + kIdentidade},
        {"in transit at another agency: transit first", "UPDATE ProdutoIndividual SET EmTransito = 1 WHERE Id = 76000",
         [](Chamada& c) { c.agencia = "0002"; }, "Operação não permitida porque o impresso está em trânsito." + kIdentidade},
        {"held by another agency", "", [](Chamada& c) { c.agencia = "0002"; },
         "O impresso número 5000 está disponível para o seccionamento 7602."},
        {"agency code in another case", "UPDATE Seccionamento SET Codigo = 'AG76' WHERE Id = 76002",
         [](Chamada& c) { c.agencia = "ag76"; }, "O impresso número 5000 está disponível para o seccionamento AG76."},
        {"used, in transit at another agency", "UPDATE ProdutoIndividual SET EmTransito = 1, Utilizado = 1 WHERE Id = 76000",
         [](Chamada& c) { c.agencia = "0002"; }, ""},
    };
    for (const Caso& caso : casos) {
        // SetUp runs once for the whole test, so the rows are rebuilt here. Otherwise the UPDATE
        // of one case would still be in force in the next, and its refusal could hide the one
        // expected there.
        ReiniciarEstoque();
        if (!caso.sql.empty()) ExecRaw(caso.sql);
        Chamada c;
        caso.chamada(c);
        // EXPECT rather than ASSERT, so a failing case is reported by name and the remaining ones
        // still run.
        EXPECT_EQ(Verificar(c), caso.msg) << caso.nome;
    }
}

TEST_F(VerificarImpresso, ValidityComesFromTheFirstConfirmedEntryHoldingTheNumber)
{
    // A number outside every entered range is not expired.
    ExecRaw("UPDATE EntradaEstoqueItem SET DataValidade = CURDATE() - INTERVAL 1 DAY WHERE Id = 76000");
    // True means expired: number 5000 lies in the range 4000 to 5999, whose validity ended
    // yesterday. The call takes neither user nor agency, so grants play no part in this answer.
    EXPECT_TRUE(vendas.ValidadeImpresso("07600", "BIL", "A", 5000));
    // 6000 is the first number past the end of the range, so no entry supplies a date and the
    // answer is false.
    EXPECT_FALSE(vendas.ValidadeImpresso("07600", "BIL", "A", 6000));
    // The first entry whose range holds the number decides: a later entry without a date does not
    // lift the expiry.
    ExecRaw("INSERT INTO EntradaEstoque (Id, Confirmada) VALUES (76001, 1);"
            "INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES (76001, 76001, 76000, 5000, 5000)");
    // Two entries now hold 5000: the wide one dated yesterday and the new one, 5000 to 5000,
    // without a date. The answer stays true, so the most recent or the narrowest range does not
    // take over.
    EXPECT_TRUE(vendas.ValidadeImpresso("07600", "BIL", "A", 5000));
}
