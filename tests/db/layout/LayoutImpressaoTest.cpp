// The print layouts of TSMVendas against the database: the layout object field by field, the flat
// string byte for byte, the pass holder's form, the running fare values, and the refusals.
#include "common/uLayoutImpressao.h"
#include "modules/vendas/TokenMaiusculo.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/Classes.h"
#include "tests/db/layout/LayoutDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace layouttest;
using korvane::test::Mensagem;
namespace bj = boost::json;

class LayoutImpressaoDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Criar(); }
    static void TearDownTestSuite() { Limpar(); }

    std::shared_ptr<TLayout> Novo(const std::string& bilhete, const std::vector<std::string>& pagamentos = {},
                                  const std::string& icms = "12,00;3,45;", bool reimpressao = false,
                                  int terminal = kTerminal)
    {
        rtl::TStringList lista;
        for (const auto& p : pagamentos) lista.Add(p);
        rpc::Out<std::shared_ptr<TLayout>> layout;
        vendas.GerarLayoutImpressao_NEW(kEmpresa, kModelo, kSerie, bilhete, terminal, layout, lista, icms, "",
                                        reimpressao);
        return layout.Value;
    }
    static std::vector<std::string> Campos(const TLayout& l)
    {
        std::vector<std::string> r;
        for (const auto& c : *l.Dados()) r.push_back(c->Campo());
        return r;
    }

    struct Plano {
        std::string Layout, Impressora, LPP;
        int Altura = 0, Largura = 0;
    };
    Plano GerarPlano(const std::string& bilhete, int terminal = kTerminal)
    {
        rpc::Out<std::string> layout, impressora, lpp;
        rpc::Out<std::int32_t> altura, largura;
        vendas.GerarLayoutImpressao(kEmpresa, kModelo, kSerie, bilhete, terminal, layout, impressora, lpp, altura,
                                    largura, "Cartão", "12,00;3,45;", "");
        return {layout.Value, impressora.Value, lpp.Value, altura.Value, largura.Value};
    }
    Plano GerarPasse(const std::string& bilhete)
    {
        rpc::Out<std::string> layout, impressora, lpp;
        rpc::Out<std::int32_t> altura, largura;
        vendas.GerarLayoutImpressaoPasse(kEmpresa, kModelo, kSerie, bilhete, kTerminal, layout, impressora, lpp, altura,
                                         largura, 9490001);
        return {layout.Value, impressora.Value, lpp.Value, altura.Value, largura.Value};
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

// The layout object in the marshaller's form: the class, the page, the lowest printer and the printed
// fields in print order (the field not printed and the unknown name left out), each field's nine
// fields in their order; the value with "_" and "@" unchanged, the ICMS texts from pICMS without
// complement figures, the payments given.
TEST_F(LayoutImpressaoDb, TheLayoutObjectFieldByField)
{
    const bj::value v = json::Marshal(Novo("200", {"Cartão", "PIX"}));
    ASSERT_TRUE(v.is_object()) << bj::serialize(v);
    EXPECT_EQ(v.at("type"), "uLayoutImpressao.TLayout");
    const bj::object& f = v.at("fields").as_object();
    std::vector<std::string> chaves;
    for (const auto& kv : f) chaves.emplace_back(kv.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"FAltura", "FLargura", "FLPP", "FImpressora", "FDados"}));
    EXPECT_EQ(f.at("FAltura"), 600);
    EXPECT_EQ(f.at("FLargura"), 800);
    EXPECT_EQ(f.at("FLPP"), "66");
    EXPECT_EQ(f.at("FImpressora"), "IMPRESSORA-A");
    const bj::object& dados = f.at("FDados").as_object();
    EXPECT_EQ(dados.at("type"), "System.Generics.Collections.TObjectList<uLayoutImpressao.TImpressao>");
    EXPECT_EQ(dados.at("fields").at("FListHelper").at(0), 11);
    EXPECT_EQ(dados.at("fields").at("FOwnsObjects"), true);

    // Campo, Prefixo, Superior, Sufixo, Esquerda, Sublinhado, Negrito, Italico, Tamanho.
    const char* esperado[] = {
        R"j({"FCampo":"L949","FPrefixo":"","FSuperior":10,"FSufixo":"","FEsquerda":5,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"ANA_MARIA@X","FPrefixo":"","FSuperior":10,"FSufixo":"","FEsquerda":50,"FFonteSublinhado":true,"FFonteNegrito":true,"FFonteItalico":false,"FFonteTamanho":10})j",
        R"j({"FCampo":"123,45","FPrefixo":"R$ ","FSuperior":20,"FSufixo":" *","FEsquerda":5,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":true,"FFonteTamanho":8})j",
        R"j({"FCampo":"07","FPrefixo":"Poltrona: ","FSuperior":30,"FSufixo":"","FEsquerda":10,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"ICMS ( 12,00% )  Vlr ( 3,45 )","FPrefixo":"","FSuperior":50,"FSufixo":"","FEsquerda":0,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"12,00%","FPrefixo":"","FSuperior":50,"FSufixo":"","FEsquerda":40,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"3,45","FPrefixo":"","FSuperior":50,"FSufixo":"","FEsquerda":60,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"Cartão","FPrefixo":"","FSuperior":60,"FSufixo":"","FEsquerda":0,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"PIX","FPrefixo":"","FSuperior":60,"FSufixo":"","FEsquerda":40,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"FED-","FPrefixo":"","FSuperior":70,"FSufixo":"","FEsquerda":0,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
        R"j({"FCampo":"ZGV/0000000200/LAY/9","FPrefixo":"","FSuperior":70,"FSufixo":"","FEsquerda":40,"FFonteSublinhado":false,"FFonteNegrito":false,"FFonteItalico":false,"FFonteTamanho":8})j",
    };
    const bj::array& itens = dados.at("fields").at("FItems").as_array();
    ASSERT_GE(itens.size(), std::size(esperado));
    for (std::size_t i = 0; i < std::size(esperado); ++i) {
        EXPECT_EQ(itens[i].at("type"), "uLayoutImpressao.TImpressao") << i;
        EXPECT_EQ(bj::serialize(itens[i].at("fields")), esperado[i]) << i;
    }
    for (std::size_t i = std::size(esperado); i < itens.size(); ++i) EXPECT_TRUE(itens[i].is_null()) << i;
}

// Without payments the first prints "Dinheiro" and the second empty; a reprint marks DescricaoSAT;
// no printer at the terminal leaves it empty; the template's ends hold the number.
TEST_F(LayoutImpressaoDb, PaymentsReprintPrinterAndRangeEnds)
{
    const auto l = Novo("200", {}, "12,00;3,45;", true, 9490099);
    ASSERT_TRUE(l);
    const auto c = Campos(*l);
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[7], "Dinheiro");
    EXPECT_EQ(c[8], "");
    EXPECT_EQ(c[10], "ZGV/0000000200/LAY/9/R");
    EXPECT_EQ(l->Impressora(), "");

    const auto inicio = Novo("100");
    ASSERT_TRUE(inicio);
    EXPECT_EQ(Campos(*inicio)[1], "BRUNO");
    const auto seguinte = Novo("201");
    EXPECT_FALSE(seguinte) << "number 201 is in template 2's range but has no ticket";
}

// The running fare values carry from field to field: the promotional value before the fare prints
// 0,00, after it the fare left by it (a net discount: the fare field prints fare + discount); a free
// senior ticket prints 0,00 in all three.
TEST_F(LayoutImpressaoDb, RunningFareValuesFollowTheTemplateOrder)
{
    const auto liquido = Novo("300");
    ASSERT_TRUE(liquido);
    EXPECT_EQ(liquido->LPP(), "44");
    EXPECT_EQ(Campos(*liquido), (std::vector<std::string>{"0,00", "100,00", "90,00", ""}));
    const auto idoso = Novo("301");
    ASSERT_TRUE(idoso);
    EXPECT_EQ(Campos(*idoso), (std::vector<std::string>{"0,00", "0,00", "0,00", ""}));
}

// A line listed in LinhaNaoImprimePrefixo (found without case): the layout object prints its code empty
// and leaves its description out; the flat string prints both empty (an empty value starts its record
// with "_").
TEST_F(LayoutImpressaoDb, ALineListedWithoutPrefix)
{
    korvane::test::ExecRaw("DELETE FROM Parametro WHERE Nome = 'LinhaNaoImprimePrefixo';"
                           " INSERT INTO Parametro (Nome, Valor) VALUES ('LinhaNaoImprimePrefixo', '1001;l949;2002')");
    const auto l200 = Novo("200");
    const auto l300 = Novo("300");
    const Plano p = GerarPlano("300");
    korvane::test::ExecRaw("DELETE FROM Parametro WHERE Nome = 'LinhaNaoImprimePrefixo'");
    ASSERT_TRUE(l200 && l300);
    EXPECT_EQ(Campos(*l200)[0], "");
    EXPECT_EQ(Campos(*l300), (std::vector<std::string>{"0,00", "100,00", "90,00"}));
    EXPECT_EQ(p.Layout, "0,00_10_0___8_False_False_False@90,00_20_0___8_False_False_False@"
                        "0,00_30_0___8_False_False_False@_40_0___8_False_False_False@");
}

// The layout object never raises: no template for the number, no ticket, a tax text that is no number
// all give no layout.
TEST_F(LayoutImpressaoDb, TheLayoutObjectGivesNoLayoutInsteadOfAnError)
{
    EXPECT_FALSE(Novo("99"));
    EXPECT_FALSE(Novo("150"));
    EXPECT_FALSE(Novo("200", {}, "doze;3,45;"));
    EXPECT_TRUE(Novo("200", {}, ""));
}

// The flat string, byte for byte: nine items a field, nothing escaped, the ICMS text closed by " );",
// the unknown names (and TipoPagamento1, no column here) left out; the printer of the lowest id.
TEST_F(LayoutImpressaoDb, TheFlatStringByteForByte)
{
    const Plano p = GerarPlano("200");
    EXPECT_EQ(p.Layout, "L949_10_5___8_False_False_False@"
                        "ANA_MARIA@X_10_50___10_True_False_True@"
                        "123,45_20_5_R$ _ *_8_False_True_False@"
                        "07_30_10_Poltrona: __8_False_False_False@"
                        "ICMS ( 12,00% )  Vlr ( 3,45 );_50_0___8_False_False_False@"
                        "12,00%_50_40___8_False_False_False@"
                        "3,45_50_60___8_False_False_False@"
                        "Cartão_60_0___8_False_False_False@"
                        "FED-_70_0___8_False_False_False@"
                        "ZGV/0000000200/LAY/9_70_40___8_False_False_False@");
    EXPECT_EQ(p.Impressora, "IMPRESSORA-A");
    EXPECT_EQ(p.LPP, "66");
    EXPECT_EQ(p.Altura, 600);
    EXPECT_EQ(p.Largura, 800);
}

// The flat forms fail where the layout object gives nothing; the pass form takes the highest printer,
// the pass's number, and fails on a name that is no column.
TEST_F(LayoutImpressaoDb, FlatFormsFailAndThePassForm)
{
    EXPECT_EQ(Mensagem([&] { GerarPlano("99"); }), "Formulário não disponivel para esse modelo e série.");
    EXPECT_EQ(Mensagem([&] { GerarPlano("150"); }), "Bilhete não encontrado.");
    EXPECT_EQ(Mensagem([&] { GerarPlano("200", 9490099); }), "Impressora não cadastrada ou indisponível.");

    const Plano passe = GerarPasse("901");
    EXPECT_EQ(passe.Layout, "EST-Idoso Lei 1307_10_0___8_False_False_False@"
                            "PL-77_10_30_Passe __8_False_False_False@"
                            "0,00_20_0___8_False_False_False@");
    EXPECT_EQ(passe.Impressora, "IMPRESSORA-B");
    EXPECT_EQ(passe.LPP, "33");
    EXPECT_EQ(Mensagem([&] { GerarPasse("200"); }), "Field 'CampoDesconhecido' not found");
}

// The ticket-kind texts (kind, gratuity or no-counter-sale, boarding, payment) of the layout object
// and of the flat string, which has its gratuity texts and no rule for "18" and "22".
TEST_F(LayoutImpressaoDb, TheTicketKindTexts)
{
    struct Caso {
        const char* bilhete;
        std::vector<std::string> novo;
        std::string plano;
    };
    const Caso casos[] = {
        {"951", {"PASSE LIVRE", "VENDA PROIBIDA", "BILHETE DE EMBARQUE GRATUIDADE", "Dinheiro"},
         "PASSE LIVRE|Autorização de Viagem - Passe Livre|BILHETE DE EMBARQUE GRATUIDADE|Cartão"},
        {"952", {"PASSE - Lei 8899", "", "BILHETE DE EMBARQUE GRATUIDADE", "Dinheiro"},
         "PASSE - Lei 8899||Bilhete de embarque|Cartão"},
        {"953", {"FED-Idoso Lei 10.741", "", "BILHETE DE VIAGEM DO IDOSO", "Dinheiro"},
         "FED-Idoso Lei 10.741|Bilhete de Viagem do Idoso|BILHETE DE VIAGEM DO IDOSO|Cartão"},
        {"954", {"FED-Voucher PD PASS WEB", "VENDA PROIBIDA BALCAO", "Bilhete de embarque", "CARTÃO DE CRÉDITO WEB/TELEVENDA"},
         "FED-Voucher PD PASS WEB|VENDA PROIBIDA BALCAO|Bilhete de embarque|Cartão"},
        {"955", {"FED-", "", "BILHETE DE VIAGEM DO ESTUDANTE", "Dinheiro"}, "FED-||Bilhete de embarque|Cartão"},
        {"956", {"PASSE - Lei 8899", "", "BILHETE DE EMBARQUE PASSE DEFICIENTE PARCIAL", "Dinheiro"},
         "FED-||Bilhete de embarque|Cartão"},
    };
    for (const Caso& c : casos) {
        const auto l = Novo(c.bilhete, {}, "");
        ASSERT_TRUE(l) << c.bilhete;
        EXPECT_EQ(Campos(*l), c.novo) << c.bilhete;
        // The values of the records (every field of template 4 is on row 10).
        std::string plano;
        const std::string texto = GerarPlano(c.bilhete).Layout;
        for (std::size_t i = 0; i < texto.size();) {
            const std::size_t fim = texto.find('@', i);
            if (!plano.empty()) plano += "|";
            plano += texto.substr(i, texto.find("_10_", i) - i);
            i = fim + 1;
        }
        EXPECT_EQ(plano, c.plano) << c.bilhete;
    }
}

// The token routine: the text up to the separator, upper-cased, moved out with the separator; a text
// without it taken whole; an empty source leaves the target.
TEST(ExtrairTokenMaiusculo, MovesTheFirstTokenUpperCased)
{
    std::string origem = "ação;3,45;";
    std::string destino = "antes";
    vendas::ExtrairTokenMaiusculo(origem, ';', destino);
    EXPECT_EQ(destino, "AÇÃO");
    EXPECT_EQ(origem, "3,45;");
    vendas::ExtrairTokenMaiusculo(origem, ';', destino);
    EXPECT_EQ(destino, "3,45");
    EXPECT_EQ(origem, "");
    vendas::ExtrairTokenMaiusculo(origem, ';', destino);
    EXPECT_EQ(destino, "3,45");
    origem = "sem separador";
    vendas::ExtrairTokenMaiusculo(origem, ';', destino);
    EXPECT_EQ(destino, "SEM SEPARADOR");
    EXPECT_EQ(origem, "");
}

} // namespace
