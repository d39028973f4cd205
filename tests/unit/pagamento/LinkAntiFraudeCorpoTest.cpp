// The request bodies of the payment-link and anti-fraud services, checked as the services read them:
// the exact link text (instalments, two-decimal value, the substitution block), and the analysis body's
// numbers, country, e-mail, card parts and trips; the service dates taken to local time.
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/LinkAntiFraude.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace pagamento;

namespace {

// Leaves eSubstituicao, temMulta and Passagem_Id at their defaults, which the tests rely on for a
// body without a substitution block.
PedidoLinkPagamento Pedido(rtl::Currency valor, int minima, int maxima)
{
    PedidoLinkPagamento p;
    p.ValorTotal = valor;
    p.Pessoa_Id = 87001;
    p.TempoExpiracao = "30";
    p.ParcelaMinima = minima;
    p.ParcelaMaxima = maxima;
    return p;
}

TEST(CorpoLink, InstalmentsValueAndKeyOrder)
{
    struct Caso {
        rtl::Currency valor;
        int minima, maxima;
        const char* parcelamento;
        const char* valorTexto;
    };
    // The highest instalment is the value divided by the minimum, cut to a whole number, at most
    // the maximum and at least 1. So 100 / 30 gives 3, 20 / 30 gives 0 and is raised to 1, and
    // 1000 / 10 gives 100 and is held at 6. The last case shows two treatments of one amount: the
    // text rounds to 90.00, while the division uses 89 and gives 2, not the 3 that 90 would give.
    const Caso casos[] = {
        {rtl::Currency(100), 30, 12, "[0, 1, 2, 3]", "100.00"},
        {rtl::Currency(20), 30, 12, "[0, 1]", "20.00"},
        {rtl::Currency(1000), 10, 6, "[0, 1, 2, 3, 4, 5, 6]", "1000.00"},
        {rtl::Currency(1234.5), 100, 12, "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]", "1234.50"},
        {rtl::Currency::FromRaw(899999), 30, 12, "[0, 1, 2]", "90.00"}, // 89.9999: the whole part only
    };
    for (const Caso& c : casos) {
        const std::string corpo = CorpoLinkPagamento(Pedido(c.valor, c.minima, c.maxima));
        // Compared as raw text because parsing would hide the key order and the two decimals, as
        // 100.00 and 100 are the same number. The "m" after 30 is added by the builder.
        EXPECT_EQ(corpo, std::string("{\"geral\":{\"token_validade\":\"30m\",\"tipo_alp\":\"agência\",\"parcelamento\":") +
                             c.parcelamento + "},\"pessoa\":{\"id\":87001},\"cartao\":{\"valor\":" + c.valorTexto +
                             ",\"parcelas\":1}}");
        EXPECT_NO_THROW(boost::json::parse(corpo)) << corpo;
    }
}

TEST(CorpoLink, SubstitutionBlockOnlyWhenAskedWithUnquotedFlag)
{
    PedidoLinkPagamento p = Pedido(rtl::Currency(80), 30, 12);
    EXPECT_EQ(CorpoLinkPagamento(p).find("substituicao"), std::string::npos);
    p.eSubstituicao = true;
    p.Passagem_Id = 87011;
    for (bool multa : {true, false}) {
        p.temMulta = multa;
        const std::string corpo = CorpoLinkPagamento(p);
        // The second closing brace ends the whole body, so matching this tail also shows that the
        // block comes last.
        const std::string esperado = std::string(",\"substituicao\":{\"id_substituida\":87011,\"tem_multa\":") +
                                     (multa ? "true" : "false") + "}}";
        // The subtraction below is unsigned: with a body shorter than the expected tail it would
        // wrap to a huge position and substr would throw.
        ASSERT_GE(corpo.size(), esperado.size());
        EXPECT_EQ(corpo.substr(corpo.size() - esperado.size()), esperado);
        // as_bool accepts only a JSON boolean, so a quoted "true" would not pass.
        EXPECT_EQ(boost::json::parse(corpo).at("substituicao").at("tem_multa").as_bool(), multa);
    }
}

TEST(CorpoLink, SettingTextCannotChangeTheBodyAndZeroMinimumIsAnError)
{
    PedidoLinkPagamento p = Pedido(rtl::Currency(100), 30, 12);
    // The quotation marks inside the setting must be escaped. Parsed again, the text comes back as
    // one value with the usual "m" at its end, and tipo_alp keeps its own value.
    p.TempoExpiracao = "30\",\"tipo_alp\":\"x";
    const boost::json::value v = boost::json::parse(CorpoLinkPagamento(p));
    EXPECT_EQ(v.at("geral").at("token_validade").as_string(), "30\",\"tipo_alp\":\"xm");
    EXPECT_EQ(v.at("geral").at("tipo_alp").as_string(), "agência");

    // The minimum is the divisor, so zero raises an error instead of yielding a list. A zero value
    // is allowed: 0 / 30 is 0, raised to 1.
    EXPECT_THROW(CorpoLinkPagamento(Pedido(rtl::Currency(100), 0, 12)), rtl::EZeroDivide);
    EXPECT_EQ(ParcelasLink(rtl::Currency(0), 30, 12), 1);
}

TEST(DataServico, IsoTextsInLocalTime)
{
    // In POSIX notation a positive offset lies west of Greenwich, so the 3 means UTC minus three
    // hours. tzset makes the C library take up the new setting before the conversions run.
    setenv("TZ", "<-03>3", 1); // three hours behind UTC, no summer time
    tzset();
    struct Caso {
        const char* texto;
        const char* local; // "" when refused
    };
    // Times go to UTC first and then to local time: 19:07:09+0200 is 17:07:09 UTC, which is
    // 14:07:09 here. The offset may be written with or without a colon. One case crosses into the
    // previous year, and the refused texts are an impossible day, another date layout, a trailing
    // character and an empty text.
    const Caso casos[] = {
        {"2026-03-05T17:07:09Z", "05/03/2026 14:07:09.000"},
        {"2026-03-05T17:07:09.250Z", "05/03/2026 14:07:09.250"},
        {"2026-03-05T14:07:09-03:00", "05/03/2026 14:07:09.000"},
        {"2026-03-05T19:07:09+0200", "05/03/2026 14:07:09.000"},
        {"2026-03-05T17:07:09", "05/03/2026 14:07:09.000"}, // no zone: UTC
        {"2026-01-01T01:00:00Z", "31/12/2025 22:00:00.000"},
        {"2026-02-30T10:00:00Z", ""},
        {"05/03/2026 14:07", ""},
        {"2026-03-05T17:07:09Zx", ""},
        {"", ""},
    };
    for (const Caso& c : casos) {
        const auto d = DataHoraIsoParaLocal(c.texto);
        // An empty expected text marks a refusal. The loop must then skip the rest, since there is
        // no date to read.
        if (*c.local == 0) {
            EXPECT_FALSE(d) << c.texto;
            continue;
        }
        ASSERT_TRUE(d) << c.texto;
        // Minutes are written nn in this format, as mm is the month.
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", *d), c.local) << c.texto;
    }
}

// ---- Anti-fraud ---------------------------------------------------------------------------------

TAnaliseAntiFraude Dados()
{
    // The e-mail is deliberately absent from this data, and the test of the fallback address
    // depends on that. The quotation marks in the name, the punctuation in the CPF and the
    // capitals in the country each serve a check below.
    TAnaliseAntiFraude d;
    d.SetVenda_Id(87001);
    d.SetCliente_Id(87010);
    d.SetNumeroCartao("4111222233334444");
    d.SetCVV("987");
    d.SetDataVencimento("12/29");
    d.SetValor(rtl::Currency(150));
    d.SetParcelas(3);
    d.SetNome("Ana \"Tele\" Souza");
    d.SetCPF("529.982.247-25");
    d.SetDocumento("MG-12.345.678");
    d.SetDataNascimento(rtl::EncodeDate(1990, 7, 4));
    d.SetTelefone("3133334444");
    d.SetCelular("31999998888");
    d.SetLogradouro("Rua das Flores");
    d.SetNumero(120);
    d.SetBairro("Centro");
    d.SetCidade("Belo Horizonte");
    d.SetUF_Sigla("MG");
    d.SetCEP("30110-000");
    d.SetPais("BRASIL");
    return d;
}

ViagemAnalise Viagem(const char* destino, rtl::Currency valor, const char* nome)
{
    ViagemAnalise v;
    v.Origem = "Terminal Centro";
    v.Destino = destino;
    v.Valor = valor;
    // The day is stored at midnight and the hour apart in HorPart; the body joins them into
    // 2026-04-10T22:30:05.
    v.Viagem = rtl::EncodeDateTime(2026, 4, 10, 0, 0, 0, 0);
    v.HorPart = rtl::EncodeTime(22, 30, 5, 0);
    v.NomePass = nome;
    v.NumDoc = "MG123";
    v.OrgExp = "SSP";
    return v;
}

TEST(CorpoAntiFraude, KeysInOrderNumbersDatesAndTrips)
{
    const std::vector<ViagemAnalise> viagens = {Viagem("Rodoviária Norte", rtl::Currency(89.9), "Ana Souza"),
                                                Viagem("Praia Sul", rtl::Currency(60), "Rui Souza")};
    const std::string corpo = CorpoAnaliseAntiFraude(Dados(), "ana@exemplo.test", viagens, rtl::EncodeDate(2026, 3, 5));
    // rfind with position 0 can match only at the start, so this is a prefix test. It also shows
    // the types: the total is a bare number with no decimals, the customer's id is quoted.
    EXPECT_EQ(corpo.rfind("{\"valor_total\":150,\"tipo_da_moeda\":\"BRL\",\"parcelas\":3,\"cliente\":{\"id\":\"87010\",", 0), 0u)
        << corpo;
    const boost::json::object o = boost::json::parse(corpo).as_object();
    std::vector<std::string> chaves;
    for (const auto& par : o) chaves.emplace_back(par.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"valor_total", "tipo_da_moeda", "parcelas", "cliente", "fatura", "entrega",
                                                "pagamentos", "endereco", "viagens", "vendedor"}));
    const auto& cliente = o.at("cliente").as_object();
    EXPECT_EQ(cliente.at("nome").as_string(), "Ana \"Tele\" Souza");
    EXPECT_EQ(cliente.at("data_de_nascimento").as_string(), "1990-07-04");
    EXPECT_EQ(cliente.at("data_cadastro").as_string(), "2026-03-05");
    EXPECT_EQ(o.at("endereco").at("numero").as_string(), "120");
    EXPECT_EQ(o.at("endereco").at("complemento").as_string(), "");
    EXPECT_EQ(o.at("endereco").at("pais").as_string(), "Brasil");
    // The billing and delivery blocks repeat the customer's address, so all three must stay equal.
    EXPECT_EQ(o.at("fatura").at("endereco_1"), o.at("endereco"));
    EXPECT_EQ(o.at("entrega").at("endereco_1"), o.at("endereco"));

    ASSERT_EQ(o.at("viagens").as_array().size(), 2u);
    EXPECT_NE(corpo.find("\"valor\":89.9,\"data\":\"2026-04-10T22:30:05Z\""), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("\"valor\":60,"), std::string::npos);
    EXPECT_EQ(o.at("viagens").as_array()[1].at("passageiro").at("nome").as_string(), "Rui Souza");
    // The seller's id is a fixed prefix followed by the sale number 87001, and its creation date
    // is the day passed as the last argument, as is the customer's data_cadastro.
    EXPECT_EQ(o.at("vendedor").at("id").as_string(), "ZGVTLV87001");
    EXPECT_EQ(o.at("vendedor").at("data_de_criacao").as_string(), "2026-03-05");

    const std::string umaViagem = CorpoAnaliseAntiFraude(Dados(), "x@y", {viagens[0]}, rtl::EncodeDate(2026, 3, 5));
    EXPECT_EQ(boost::json::parse(umaViagem).at("viagens").as_array().size(), 1u);
}

TEST(CorpoAntiFraude, CardPartsOnlyAndNeverTheSecurityCode)
{
    struct Caso {
        const char* numero;
        const char* primeiros, *ultimos, *guardado;
    };
    const Caso casos[] = {
        {"4111222233334444", "411122", "4444", "411122******4444"},
        {"378282246310005", "378282", "005", "378282*****0005"},
        {"6062825624254001234", "606282", "4001", "606282*********1234"},
    };
    for (const Caso& c : casos) {
        TAnaliseAntiFraude d = Dados();
        d.SetNumeroCartao(c.numero);
        const std::string corpo = CorpoAnaliseAntiFraude(d, "x@y", {Viagem("B", rtl::Currency(1), "P")}, rtl::Date());
        const boost::json::value v = boost::json::parse(corpo);
        const auto& pagamento = v.at("pagamentos").as_array().at(0).as_object();
        EXPECT_EQ(pagamento.at("primeiros_6").as_string(), c.primeiros) << c.numero;
        EXPECT_EQ(pagamento.at("ultimos_4").as_string(), c.ultimos) << c.numero;
        EXPECT_EQ(pagamento.at("tipo").as_string(), "crédito");
        EXPECT_EQ(pagamento.at("status").as_string(), "aprovado");
        EXPECT_EQ(corpo.find(c.numero), std::string::npos);
        // The whole body is searched, so no other value in the sample data may contain the digits
        // 987, or this check fails without the code being present.
        EXPECT_EQ(corpo.find("987"), std::string::npos);
        // The stored form keeps the first six and the last four digits and has one star for each
        // digit between, so the length is unchanged: 15 digits give 5 stars, 19 give 9.
        EXPECT_EQ(CartaoAnalise(c.numero), c.guardado);
    }
}

TEST(CorpoAntiFraude, ShortestNumbersTitleCaseAndMailFallback)
{
    // Trailing zeros and a needless decimal point are dropped, and the smallest raw unit, 0.0001,
    // still prints in full without an exponent.
    const std::pair<rtl::Currency, const char*> numeros[] = {
        {rtl::Currency(150), "150"}, {rtl::Currency(89.9), "89.9"},   {rtl::Currency(1234.5), "1234.5"},
        {rtl::Currency(0.75), "0.75"}, {rtl::Currency::FromRaw(1), "0.0001"}, {rtl::Currency(-2.5), "-2.5"},
        {rtl::Currency(0), "0"},
    };
    for (const auto& [valor, texto] : numeros) EXPECT_EQ(NumeroCurto(valor), texto);

    // The first letter of each word is raised and the rest lowered, with spaces kept as they are.
    // Accented letters count as letters: the x in "méxico" does not start a new word, and "ÉGITO"
    // keeps its capital É.
    const std::pair<const char*, const char*> paises[] = {
        {"BRASIL", "Brasil"}, {"brasil", "Brasil"}, {"costa rica", "Costa Rica"}, {"COSTA RICA", "Costa Rica"},
        {"méxico", "México"}, {"ÉGITO", "Égito"}, {"", ""}, {"  reino unido", "  Reino Unido"},
    };
    for (const auto& [pais, titulo] : paises) EXPECT_EQ(TituloPais(pais), titulo) << pais;

    TAnaliseAntiFraude d = Dados();
    // With no e-mail set, the address is made of the CPF's digits and the given domain:
    // 529.982.247-25 becomes 52998224725. Once an e-mail is set, the domain is not used.
    EXPECT_EQ(EmailAnalise(d, "televenda.test"), "52998224725@televenda.test");
    d.SeteMail("ana@exemplo.test");
    EXPECT_EQ(EmailAnalise(d, "televenda.test"), "ana@exemplo.test");
}

} // namespace
