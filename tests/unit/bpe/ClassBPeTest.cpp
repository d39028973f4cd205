// The transfer object of a BPe against a fixture of its object form, there and back: the field names,
// their order and their types are the wire.
#include "tests/unit/bpe/BPeTeste.h"

#include "modules/bpe/uClassBPe.h"
#include "platform/json/Marshal.h"

namespace {

// Builds one partly filled ticket object, marshals it and compares it with a JSON file, then reads
// that file back into an object and marshals it again. Exemplo supplies the same values to both
// tests: the first checks content in both directions, the second the order of names and the type
// labels. The path starts at the source folder given by the build, so the tests do not depend on
// the working directory.
const std::string kFixture = std::string(KORVANE_SOURCE_DIR) + "/tests/unit/bpe/ClassBPe.json";

// The values set here must match the fixture file, so a change in one needs the same change in the
// other. Nested objects are filled through their getters without being created first, while list
// items are made here and added.
std::shared_ptr<TZuClassBPe> Exemplo()
{
    auto b = std::make_shared<TZuClassBPe>();
    b->Identificacao()->SetChaveAcesso("41190512345678000190630010000000171000000171");
    b->Identificacao()->SetDataHoraEmissao(rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0));
    b->Identificacao()->SetTipoEmissao(1);
    b->Identificacao()->SetSerie("001");
    b->Emitente()->SetRazaoSocial("Viação Horizonte Ltda");
    b->Emitente()->Endereco()->SetNumero(1500);
    b->Comprador()->Endereco()->SetCodigoPais(1058);
    b->Passagem()->Passageiro()->SetNome("Maria da Silva");
    b->Passagem()->SetPassagemId(88001);
    b->Viagem()->SetPoltrona("5");
    b->Valor()->SetTotal(98.8);
    b->Valor()->SetIntermediacao(rtl::Currency(5));
    auto tarifa = std::make_shared<TZuClassBPe_ValorComponente>();
    tarifa->SetTipo("01");
    tarifa->SetDescricao("Tarifa");
    tarifa->SetValor(93.8);
    b->Valor()->Componentes()->Add(tarifa);
    auto pagamento = std::make_shared<TZuClassBPe_Pagamento>();
    pagamento->SetForma("03");
    pagamento->SetValor(98.8);
    pagamento->Cartao()->SetBandeira(99);
    b->Pagamento()->Add(pagamento);
    b->Impostos()->SetTipo(ctpICMS00);
    b->Impostos()->SetCST("00");
    b->Impostos()->ICMS()->SetPercentualReducaoBaseCalculo(20);
    b->TrocarPoltrona()->SetPoltrona(12);
    b->Agencia()->SetOK(true);
    b->Resposta()->SetNumero(17);
    b->Resposta()->SetEmitido(true);
    return b;
}

} // namespace

TEST(ClassBPe, ObjectFormOfTheFixtureThereAndBack)
{
    const std::string fixture = bpetest::Ler(kFixture);
    // Ler returns an empty string for a file it cannot open, so this stops with the path in the
    // message before the parser fails on empty text.
    ASSERT_FALSE(fixture.empty()) << kFixture;
    const boost::json::value esperado = boost::json::parse(fixture);
    // Boost.JSON compares objects without regard to key order, so this equality proves names,
    // values and number kinds but not the sequence of fields. That is left to FieldsInTheirOrder.
    EXPECT_EQ(json::Marshal(Exemplo()), esperado);

    const auto lido = json::Unmarshal<TZuClassBPe>(esperado);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Identificacao()->ChaveAcesso(), "41190512345678000190630010000000171000000171");
    EXPECT_EQ(lido->Valor()->Componentes()->Count(), 1);
    EXPECT_EQ((*lido->Valor()->Componentes())[0]->Descricao(), "Tarifa");
    EXPECT_EQ((*lido->Pagamento())[0]->Cartao()->Bandeira(), 99);
    EXPECT_EQ(lido->Impostos()->Tipo(), ctpICMS00);
    EXPECT_EQ(lido->Valor()->Intermediacao(), rtl::Currency(5));
    EXPECT_EQ(lido->Resposta()->Numero(), 17);
    // Marshalling the object just read covers the fields not checked one by one above: a value
    // dropped while reading would be missing here.
    EXPECT_EQ(json::Marshal(lido), esperado);
}

TEST(ClassBPe, FieldsInTheirOrder)
{
    const boost::json::value v = json::Marshal(Exemplo());
    const auto& o = v.as_object();
    EXPECT_EQ(o.at("type").as_string(), "uClassBPe.TZuClassBPe");
    // Chaves keeps the order in which the keys stand in the object, and the vector comparison is
    // sensitive to it, so moving a field fails here even when its value is right.
    EXPECT_EQ(bpetest::Chaves(o.at("fields")),
              (std::vector<std::string>{"FIdentificacao", "FValor", "FPassagemSubstituida", "FViagem", "FTrocarPoltrona",
                                        "FCancelado", "FEmitente", "FPagamento", "FComprador", "FLTrechoaTrecho", "FImpostos",
                                        "FNaoEmbarcou", "FInformacoesAdicionais", "FAgencia", "FPassagem", "FResposta"}));
    const auto& agencia = o.at("fields").as_object().at("FAgencia").as_object().at("fields");
    EXPECT_EQ(bpetest::Chaves(agencia), (std::vector<std::string>{"FCNPJ", "Fnome_ou_razao_social", "Fendereco", "FOK"}));
    const auto& pagamentos = o.at("fields").as_object().at("FPagamento").as_object();
    // The label of a list carries the full name of its element type, so renaming the element class
    // changes the JSON too.
    EXPECT_EQ(pagamentos.at("type").as_string(),
              "System.Generics.Collections.TObjectList<uClassBPe.TZuClassBPe_Pagamento>");
}
