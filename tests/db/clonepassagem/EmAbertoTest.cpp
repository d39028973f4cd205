// Open-date tickets of both generations: the record by the column table of each, the second
// generation's look-up by identity (one record however many calls), the printed form and sale item,
// the complement and the one net-discount row, and a failure that leaves nothing.
#include "tests/db/clonepassagem/CloneFixture.h"

#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "tests/support/AoMesmoTempo.h"

#include <memory>

namespace clonepassagem {
namespace {

using korvane::test::Mensagem;

std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Seccionamento_Codigo = "94601";
    s->Seccionamento_Nome = "Agência QX 1";
    s->Funcionario_CodigoSAT = "946";
    s->Funcionario_NomeUsual = "CAIXA 946";
    return s;
}

// An open-date ticket on printed form 946002 of sale 9460004, with every optional text empty.
template <class T>
std::shared_ptr<T> Aberta(const std::string& numero = "0000946002")
{
    auto m = std::make_shared<T>();
    m->Codigo = "94609";
    m->Empresa = "94609";
    m->Modelo = "M946";
    m->Serie = "S946";
    m->Bilhete = numero;
    m->CodLin = "9461";
    m->Sentido = "1";
    m->Categ = "01";
    m->CodOrig = "94601";
    m->CodDes = "94602";
    m->CodEmb = "94601";
    m->Desemb = "94602";
    m->CodAgExt = "94601";
    m->CodOAg = "94601";
    m->TipoBilh = "01";
    m->SitBilh = "N";
    m->NomePass = "DORA ABERTA";
    m->Operador = "946";
    m->Venda = rtl::EncodeDateTime(2026, 12, 20, 9, 30, 0, 0);
    m->Tarifa = rtl::Currency(120);
    m->Venda_Id = 9460004;
    return m;
}

std::string Registro(const std::string& colunas, const std::string& numero = "0000946002")
{
    return Linha(colunas, "MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '" + numero + "'");
}

const char* const kOpcionais = "Linha, Poltrona, Agencia, Tipo, OpDigit, OperResv, OperConf, CatViag, TipVenda, Saida, HorInic";

TEST_F(Clone, OpenDateSecondGenerationFindsTheRecordByIdentity)
{
    auto m = Aberta<TMSGPA50_v2>();
    m->TarifaTipo = "Líquida";
    m->DescontoValor = rtl::Currency(4);
    m->TarifaReal = rtl::Currency(124);
    rpc::Out<std::int32_t> id;
    vendas.ConfirmarPassagemEmAberto_v2(m, Sessao(), id);
    EXPECT_NE(id.Value, 0);
    EXPECT_EQ(m->Id, id.Value);
    // Insert: the empty optional texts are NULL, an empty sale kind "1"; no trip date.
    EXPECT_EQ(Registro(kOpcionais), "-|-|-|-|-|-|-|-|1|-|-");
    EXPECT_EQ(Registro("Empresa, Modelo, Serie, Tarifa, Venda, DATE(DataDigit) = CURDATE()"),
              "94609|      M946| S946|120.0000|2026-12-20 09:30:00|1");
    const std::string passagem = std::to_string(id.Value);
    EXPECT_EQ(Linha("TarifaReal", "MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + passagem), "124.0000");
    // The printed form is marked used and is the sale item.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(VI.ProdutoIndividual_Id, '|', PI.Utilizado) FROM VendaItem VI"
                        " JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id WHERE VI.MSGPA50_Id = " + passagem),
              "9460002|1");
    EXPECT_NE(ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cBilhet = '0000946002'")
                  .find("Operação.....: Venda de passagem em aberto\r\n"),
              std::string::npos);

    // A second call with the same identity and no Id updates that record: empty texts are kept empty
    // there, only an empty OpDigit is NULL; one net-discount row holds the last value.
    auto segunda = Aberta<TMSGPA50_v2>();
    segunda->TarifaTipo = "Líquida";
    segunda->DescontoValor = rtl::Currency(6);
    segunda->Tarifa = rtl::Currency(130);
    rpc::Out<std::int32_t> id2;
    vendas.ConfirmarPassagemEmAberto_v2(segunda, Sessao(), id2);
    EXPECT_EQ(id2.Value, id.Value);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '0000946002'"), "1");
    EXPECT_EQ(Registro(kOpcionais), "||||-|-||||-|-");
    EXPECT_EQ(Registro("Tarifa"), "130.0000");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(ValorDesconto) FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id = " + passagem),
              "6.0000");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + passagem), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem WHERE MSGPA50_Id = " + passagem), "1");
}

TEST_F(Clone, OpenDateUpdateKeepsTheTypingDateWhileTheOperatorIsGiven)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET DataDigit = '2026-11-11 11:11:00' WHERE Id = 9460001");
    auto m = Aberta<TMSGPA50_v2>("0000946001");
    m->Modelo = "M946";
    m->OpDigit = "D946";
    m->DataDigit = rtl::EncodeDateTime(2026, 12, 24, 0, 0, 0, 0);
    rpc::Out<std::int32_t> id;
    vendas.ConfirmarPassagemEmAberto_v2(m, Sessao(), id);
    EXPECT_EQ(id.Value, 9460001);
    EXPECT_EQ(Registro("OpDigit, DataDigit", "0000946001"), "D946|2026-11-11 11:11:00");

    // The first generation writes the object's typing date and the database's time on update.
    auto v1 = Aberta<TMSGPA50>("0000946001");
    v1->Id = 9460001;
    v1->OpDigit = "D947";
    v1->DataDigit = rtl::EncodeDateTime(2026, 12, 24, 0, 0, 0, 0);
    vendas.ConfirmarPassagemEmAberto(v1, Sessao(), id);
    EXPECT_EQ(Registro("OpDigit, DataDigit", "0000946001"), "D947|2026-12-24 00:00:00");
}

TEST_F(Clone, OpenDateNetDiscountOnlyForANetFareWithADiscount)
{
    struct Caso {
        const char* tipo;
        int valor;
        const char* numero;
        const char* linhas;
    };
    const Caso casos[] = {
        {"Líquida", 5, "0000946002", "1"}, {"Líquida", 0, "0000946003", "0"}, {"Cheia", 5, "0000946004", "0"}};
    for (const Caso& c : casos) {
        auto m = Aberta<TMSGPA50_v2>(c.numero);
        m->TarifaTipo = c.tipo;
        m->DescontoValor = rtl::Currency(c.valor);
        rpc::Out<std::int32_t> id;
        vendas.ConfirmarPassagemEmAberto_v2(m, Sessao(), id);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id = " + std::to_string(id.Value)),
                  c.linhas)
            << c.tipo << " " << c.valor;
    }
}

TEST_F(Clone, OpenDateFormAndSaleItemByModelAndIssuingCompany)
{
    // A fiscal-printer ticket: no form marked, no sale item.
    auto ecf = Aberta<TMSGPA50_v2>("0000946031");
    ecf->Modelo = "ecf";
    rpc::Out<std::int32_t> id;
    vendas.ConfirmarPassagemEmAberto_v2(ecf, Sessao(), id);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem WHERE MSGPA50_Id = " + std::to_string(id.Value)), "0");

    // A ticket of another company than its issuer keeps both; its form is the issuer's.
    auto outra = Aberta<TMSGPA50_v2>("0000946003");
    outra->Empresa = "94608";
    vendas.ConfirmarPassagemEmAberto_v2(outra, Sessao(), id);
    EXPECT_EQ(Registro("Codigo, Empresa", "0000946003"), "94609|94608");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(VI.ProdutoIndividual_Id, '|', PI.Utilizado) FROM VendaItem VI"
                        " JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id WHERE VI.MSGPA50_Id = " +
                        std::to_string(id.Value)),
              "9460003|1");
}

TEST_F(Clone, OpenDateFirstGeneration)
{
    auto m = Aberta<TMSGPA50>();
    m->Hora = rtl::EncodeDateTime(2026, 12, 20, 9, 31, 0, 0);
    m->Venda = rtl::TDateTime{};
    rpc::Out<std::int32_t> id;
    vendas.ConfirmarPassagemEmAberto(m, Sessao(), id);
    EXPECT_EQ(m->Id, id.Value);
    // A zero sale date is the database's now; the time is the object's. No complement.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', ABS(TIMESTAMPDIFF(MINUTE, Venda, NOW())) < 2, Hora, TipVenda)"
                        " FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '0000946002'"),
              "1|09:31:00|1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(id.Value)),
              "0");
    // Without an Id the first generation inserts again: the identity key refuses a second record.
    auto segunda = Aberta<TMSGPA50>();
    const std::string erro = Mensagem([&] { vendas.ConfirmarPassagemEmAberto(segunda, Sessao(), id); });
    EXPECT_EQ(erro.rfind("4174 ConfirmarPassagemEmAberto - Erro ao inserir passagem ", 0), 0u) << erro;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '0000946002'"), "1");
}

TEST_F(Clone, OpenDateFailureLeavesNothing)
{
    // A printed form whose number is no integer fails after the record and its note: all undone.
    auto m = Aberta<TMSGPA50_v2>("94600X");
    rpc::Out<std::int32_t> id;
    const std::string erro = Mensagem([&] { vendas.ConfirmarPassagemEmAberto_v2(m, Sessao(), id); });
    EXPECT_EQ(erro.rfind("4174 ConfirmarPassagemEmAberto - ", 0), 0u) << erro;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609'"), "3");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cBilhet = '94600X'"), "0");
}

TEST_F(Clone, OpenDateSessionsAtOnceOnOneIdentityWriteOneRecord)
{
    const int n = 6;
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "emaberto", [](TSMVendas& v, int i) {
        auto m = Aberta<TMSGPA50_v2>();
        m->TarifaTipo = "Líquida";
        m->DescontoValor = rtl::Currency(i + 1);
        rpc::Out<std::int32_t> id;
        v.ConfirmarPassagemEmAberto_v2(m, Sessao(), id);
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '0000946002'"), "1");
    const std::string id = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '94609' AND Bilhete = '0000946002'");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id = " + id +
                        "), (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + id +
                        "), (SELECT COUNT(*) FROM VendaItem WHERE MSGPA50_Id = " + id + "))"),
              "1|1|1");
}

} // namespace
} // namespace clonepassagem
