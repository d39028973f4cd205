#include "common/ZuSessionInfo.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The store is process-wide: every test starts and ends with it empty and without events.
class ZuSessionTest : public ::testing::Test {
protected:
    TZuSession& s = ZuSession();
    void SetUp() override
    {
        rtl::SetFormatSettings(rtl::TFormatSettings{});
        Limpar();
    }
    void TearDown() override { Limpar(); }
    void Limpar()
    {
        s.SetOnGetText({});
        s.SetOnSetText({});
        s.SetOnChange({});
        for (const std::string& linha : s.Items())
            s.DeleteValue(linha.substr(0, linha.find('=')));
    }
};

TEST_F(ZuSessionTest, OneInstancePerProcess)
{
    EXPECT_EQ(&ZuSession(), &s);
    try {
        TZuSession outra;
        FAIL() << "a second instance was created";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Não é permitido mais que um TZuSession por aplicação.");
    }
    EXPECT_EQ(&ZuSession(), &s);
    s.SetAsString("Agencia", "Centro");
    EXPECT_EQ(ZuSession().AsString("Agencia"), "Centro"); // the registered instance survived
}

TEST_F(ZuSessionTest, NamesIgnoreCaseAndEmptyRemoves)
{
    s.SetAsInteger("Qtd", 5);
    EXPECT_EQ(s.AsString("qtd"), "5");
    EXPECT_EQ(s.AsInteger("QTD"), 5);
    s.SetAsString("QTD", "6"); // same line
    EXPECT_EQ(s.Items(), std::vector<std::string>{"QTD=6"});
    s.SetAsString("Qtd", "");
    EXPECT_TRUE(s.Items().empty());
    EXPECT_EQ(s.AsString("Qtd"), "");

    s.SetAsString("Ação", "x");
    EXPECT_EQ(s.AsString("AÇÃO"), "x");
    s.DeleteValue("ação");
    s.DeleteValue("ausente");
    EXPECT_TRUE(s.Items().empty());
}

TEST_F(ZuSessionTest, TypedValues)
{
    s.SetAsString("Flag", "TRUE");
    EXPECT_TRUE(s.AsBoolean("Flag"));
    s.SetAsString("Flag", "1");
    EXPECT_FALSE(s.AsBoolean("Flag"));
    s.SetAsBoolean("Flag", true);
    EXPECT_EQ(s.AsString("Flag"), "True");

    s.SetAsFloat("Taxa", 12.5);
    EXPECT_EQ(s.AsString("Taxa"), "12,5");
    EXPECT_DOUBLE_EQ(s.AsFloat("Taxa"), 12.5);
    s.SetAsCurrency("Valor", rtl::Currency::FromRaw(123456)); // 12.3456
    EXPECT_EQ(s.AsString("Valor"), "12,3456");
    EXPECT_EQ(s.AsCurrency("Valor"), rtl::Currency::FromRaw(123456));

    const rtl::TDateTime momento = rtl::EncodeDateTime(2024, 3, 5, 14, 30, 15, 0);
    s.SetAsDateTime("Momento", momento);
    EXPECT_EQ(s.AsString("Momento"), "05/03/2024 14:30:15");
    EXPECT_NEAR(s.AsDateTime("Momento").Value, momento.Value, 1e-9);
    EXPECT_DOUBLE_EQ(s.AsDate("Momento").Value, rtl::EncodeDate(2024, 3, 5).Value);
    EXPECT_NEAR(s.AsTime("Momento").Value, rtl::EncodeTime(14, 30, 15, 0).Value, 1e-9);
    s.SetAsDate("Dia", momento);
    EXPECT_EQ(s.AsString("Dia"), "05/03/2024");
    s.SetAsTime("Hora", momento);
    EXPECT_NEAR(s.AsTime("Hora").Value, rtl::EncodeTime(14, 30, 15, 0).Value, 1e-9);
    EXPECT_DOUBLE_EQ(s.AsDate("Hora").Value, 0.0);

    // Texts that do not convert give zero, never an error.
    s.SetAsString("Ruim", "1.5x");
    EXPECT_EQ(s.AsInteger("Ruim"), 0);
    EXPECT_EQ(s.AsFloat("Ruim"), 0.0);
    EXPECT_EQ(s.AsCurrency("Ruim"), rtl::Currency());
    EXPECT_EQ(s.AsDateTime("Ruim").Value, 0.0);
    EXPECT_FALSE(s.AsBoolean("Ruim"));
    EXPECT_EQ(s.AsInteger("Ausente"), 0);
}

TEST_F(ZuSessionTest, EventsSeeAndChangeTheText)
{
    std::vector<std::string> mudancas;
    s.SetOnSetText([](TZuSession&, const std::string&, std::string& texto) { texto = "[" + texto + "]"; });
    s.SetOnGetText([](TZuSession&, const std::string& nome, std::string& texto) { texto += "@" + nome; });
    s.SetOnChange([&](TZuSession& sender, const std::string& nome) {
        mudancas.push_back(nome + "->" + sender.Items().back()); // the store may be used from its events
    });
    s.SetAsString("Linha", "10");
    EXPECT_EQ(s.Items(), std::vector<std::string>{"Linha=[10]"});
    EXPECT_EQ(s.AsString("linha"), "[10]@linha");
    EXPECT_EQ(mudancas, std::vector<std::string>{"Linha->Linha=[10]"});
}

TEST_F(ZuSessionTest, ReplaceValues)
{
    s.SetAsString("Agencia", "Centro");
    EXPECT_EQ(s.ReplaceValues("Agência: {ZuSession.Agencia}!"), "Agência: Centro!");
    EXPECT_EQ(s.ReplaceValues("{zusession.AGENCIA}/{ZUSESSION.agencia}"), "Centro/Centro");
    EXPECT_EQ(s.ReplaceValues("[{ZuSession.Ninguem}]"), "[]");
    EXPECT_EQ(s.ReplaceValues("a {ZuSession.Agencia"), "a {ZuSession.Agencia");
    EXPECT_EQ(s.ReplaceValues("{ZuSession.Agencia} e {ZuSession.Agencia"), "Centro e {ZuSession.Agencia");
    EXPECT_EQ(s.ReplaceValues("sem marcas"), "sem marcas");

    s.SetAsString("Saudacao", "Olá, {ZuSession.Agencia}");
    EXPECT_EQ(s.ReplaceValues("{ZuSession.Saudacao}."), "Olá, Centro.");

    std::string modelo, esperado;
    for (int i = 0; i < 300; ++i) {
        modelo += "{ZuSession.Saudacao};";
        esperado += "Olá, Centro;";
    }
    EXPECT_EQ(s.ReplaceValues(modelo), esperado); // long texts are expanded whole
}

TEST_F(ZuSessionTest, ReplaceValuesStopsOnSelfReproducingValues)
{
    s.SetAsString("Eco", "{ZuSession.Eco}");
    EXPECT_EQ(s.ReplaceValues("x{ZuSession.Eco}y"), "x{ZuSession.Eco}y");
    s.SetAsString("Dobro", "{ZuSession.Dobro}{ZuSession.Dobro}");
    const std::string r = s.ReplaceValues("{ZuSession.Dobro}");
    EXPECT_LT(r.size(), 10000u);
}

TEST_F(ZuSessionTest, ConcurrentAccess)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) {
                const std::string nome = "T" + std::to_string(t) + "_" + std::to_string(i % 20);
                s.SetAsInteger(nome, i);
                (void)s.AsInteger(nome);
                (void)s.ReplaceValues("{ZuSession." + nome + "}");
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(s.Items().size(), 8u * 20u);
    EXPECT_EQ(s.AsInteger("T3_19"), 199);
}

} // namespace
