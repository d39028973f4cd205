// The cash-movement module served by korvane-servidor: a point of sale opens its cash over TCP, adds
// items, reads the summary and the listing and closes it; a web client does the same calls over REST.
#include "common/uTipo/Pagamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// The agency is deleted by Id or by code, so a leftover that shares only one of the two cannot
// clash with the insert. The ticket is worth 120.35 + 4.65 = 125, the amount both tests enter for
// it.
const std::string kDados =
    "DELETE FROM MovimentoFinanceiro; DELETE FROM MovimentoFinanceiroItem; DELETE FROM DocumentoFinanceiro;"
    " DELETE FROM Seccionamento WHERE Id = 83701 OR Codigo = '8371';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 83700 AND 83799;"
    + korvane::test::Cenario().Agencia(83701, "8371", "Caixa Rodoviária").Sql() +
    " INSERT INTO DocumentoFinanceiro (Id, Descricao) VALUES (1, 'Passagem'), (9, 'Acerto TEF');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa)"
    "  VALUES (83701, '837', '0001', 'BPe', '1', '0000083701', 'N', 120.35, 4.65, 0, 0, 0)";

// A std::string cannot be a template argument by value, so the base takes kDados by reference and
// it has to remain a namespace-scope object.
class MovimentoPdv : public e2e::EventoNoServidor<kDados> {};

double Numero(const bj::value& v) { return v.to_number<double>(); }

// A packet's named fields of every row, joined by "|".
std::vector<std::string> Campos(const bj::value& bytes, const std::vector<std::string>& nomes)
{
    return movimentotest::CamposDoPacote(Bytes(bytes), nomes);
}

} // namespace

TEST_F(MovimentoPdv, PointOfSaleOpensAddsListsAndClosesItsCashOverTcp)
{
    // An open cash left by an earlier run for this user would confuse the lookup below, so it is
    // removed first. The REST test uses user 83702, which keeps the two tests independent of their
    // order.
    korvane::test::ExecRaw("DELETE FROM MovimentoFinanceiro WHERE Usuario_Id = 83701; DELETE FROM MovimentoFinanceiroItem");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    auto abertura = std::make_shared<TMovimentoFinanceiroAbertura>();
    abertura->Seccionamento_Id = 83701;
    abertura->Usuario_Id = 83701;
    abertura->Observacao = "Caixa da manhã";
    bj::value aberto = pdv.Execute("TSMMovimentoFinanceiro.InserirMovimentoFinanceiro",
                                   {json::Marshal<TMovimentoFinanceiroAbertura>(abertura)});
    ASSERT_TRUE(aberto.as_object().contains("result")) << bj::serialize(aberto);
    // The success flag is the last output, so it is read from the back, whatever comes before it.
    EXPECT_EQ(aberto.at("result").as_array().back(), true);

    // The number of the new cash is asked for by agency and user, as the calls below need it; the
    // direct query then proves that it belongs to the row just opened.
    bj::value id = pdv.Execute("TSMMovimentoFinanceiro.MovimentoFinanceiroEmAberto", {83701, 83701});
    ASSERT_TRUE(id.as_object().contains("result")) << bj::serialize(id);
    const int movimento = static_cast<int>(Numero(id.at("result").at(0)));
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT Observacao FROM MovimentoFinanceiro WHERE Id = " + std::to_string(movimento)),
              "Caixa da manhã");

    // One ticket comes in at 125 and two identical items of kind 9 go out at 33.33 with document
    // 0. The equal pair shows that a repeated item is stored again and not taken for a duplicate.
    for (const auto& [tipo, documento, entrada, saida] :
         {std::tuple{1, 83701, 125.0, 0.0}, std::tuple{9, 0, 0.0, 33.33}, std::tuple{9, 0, 0.0, 33.33}}) {
        bj::value item = pdv.Execute("TSMMovimentoFinanceiro.GravarMovimentoFinanceiroItem",
                                     {movimento, tipo, documento, entrada, saida});
        ASSERT_TRUE(item.as_object().contains("result")) << bj::serialize(item);
        EXPECT_EQ(item.at("result").at(0), true);
    }

    bj::value resumo = pdv.Execute("TSMMovimentoFinanceiro.ListarMovimentoFinanceiro", {83701, 83701});
    ASSERT_TRUE(resumo.as_object().contains("result")) << bj::serialize(resumo);
    // The summary has one row per kind: kind 1 with one item of 125, kind 9 with two items and
    // 33.33 + 33.33 = 66.66. The exact text also catches a rounding residue in the sum.
    EXPECT_EQ(Campos(resumo.at("result").at(0),
                     {"MovimentoFinanceiro_Id", "DocumentoFinanceiro_Id", "DocumentoFinanceiro_Descricao", "Qtd",
                      "ValorEntrada", "ValorSaida", "TotalDinheiro"}),
              (std::vector<std::string>{std::to_string(movimento) + "|1|Passagem|1|125|0|0",
                                        std::to_string(movimento) + "|9|Acerto TEF|2|0|66.66|0"}));

    bj::value itens = pdv.Execute("TSMMovimentoFinanceiro.ListarItensMovimentoFinanceiro", {movimento, 1});
    ASSERT_TRUE(itens.as_object().contains("result")) << bj::serialize(itens);
    // The first field itself contains bars: code, model, series and number are joined by " | "
    // with spaces, while the bars without spaces separate the three requested fields. Total is the
    // ticket's 120.35 + 4.65.
    EXPECT_EQ(Campos(itens.at("result").at(0), {"Passagem", "Total", "ValorEntrada"}),
              std::vector<std::string>{"837 | BPe | 1 | 0000083701|125|125"});
    // A kind outside 1-10 answers the Null variant.
    bj::value nulo = pdv.Execute("TSMMovimentoFinanceiro.ListarItensMovimentoFinanceiro", {movimento, 11});
    ASSERT_TRUE(nulo.as_object().contains("result")) << bj::serialize(nulo);
    EXPECT_TRUE(nulo.at("result").at(0).is_null()) << bj::serialize(nulo);

    bj::value fechado = pdv.Execute("TSMMovimentoFinanceiro.FecharMovimentoFinanceiro", {movimento});
    ASSERT_TRUE(fechado.as_object().contains("result")) << bj::serialize(fechado);
    EXPECT_EQ(fechado.at("result").at(0), true);
    // Closing is not repeatable: the second call must answer an error that names the cash. The
    // whole answer is compared, so an extra member in it would fail too.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMMovimentoFinanceiro.FecharMovimentoFinanceiro", {movimento})),
              R"({"error":"Erro ao fechar movimento financeiro: o movimento financeiro )" + std::to_string(movimento) +
                  R"( já está fechado."})");
    // With the cash closed, the lookup answers 0 instead of an error, so callers must read 0 as no
    // open cash.
    EXPECT_EQ(Numero(pdv.Execute("TSMMovimentoFinanceiro.MovimentoFinanceiroEmAberto", {83701, 83701}).at("result").at(0)), 0);
}

TEST_F(MovimentoPdv, WebClientAddsListsAndClosesOverRest)
{
    // The cash is inserted directly with a fixed Id, so the paths below can name 83702 without
    // asking for it. It counts as open because nothing marks it closed.
    korvane::test::ExecRaw("DELETE FROM MovimentoFinanceiroItem; DELETE FROM MovimentoFinanceiro WHERE Id = 83702;"
                           " INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id) VALUES (83702, 83701, 83702)");
    const std::string base = "/datasnap/rest/TSMMovimentoFinanceiro/";
    auto aberto = Get(servidor_->HttpPort, base + "MovimentoFinanceiroEmAberto/83701/83702", Web());
    ASSERT_EQ(aberto.Status, 200) << aberto.Body;
    // Over REST the value arrives alone, without the "result" array that TCP wraps around it.
    EXPECT_EQ(Numero(aberto.Json()), 83702);

    // The path carries the arguments in the order of the TCP call: cash, kind, document, amount
    // in, amount out.
    auto item = Get(servidor_->HttpPort, base + "GravarMovimentoFinanceiroItem/83702/1/83701/125/0", Web());
    ASSERT_EQ(item.Status, 200) << item.Body;
    EXPECT_EQ(item.Json(), true);

    auto resumo = Get(servidor_->HttpPort, base + "ListarMovimentoFinanceiro/83701/83702", Web());
    ASSERT_EQ(resumo.Status, 200) << resumo.Body;
    EXPECT_EQ(Campos(resumo.Json(), {"MovimentoFinanceiro_Id", "DocumentoFinanceiro_Id", "Qtd", "ValorEntrada"}),
              std::vector<std::string>{"83702|1|1|125"});

    auto fechar = Get(servidor_->HttpPort, base + "FecharMovimentoFinanceiro/83702", Web());
    ASSERT_EQ(fechar.Status, 200) << fechar.Body;
    EXPECT_EQ(fechar.Json(), true);
    // The closed cash takes no more items.
    auto tarde = Get(servidor_->HttpPort, base + "GravarMovimentoFinanceiroItem/83702/9/0/0/10", Web());
    EXPECT_NE(tarde.Body.find("o movimento financeiro 83702 já está fechado."), std::string::npos) << tarde.Body;
    // The count is still the one item added before closing, so the refused call wrote no row.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiroItem WHERE MovimentoFinanceiro_Id = 83702"), "1");
}
