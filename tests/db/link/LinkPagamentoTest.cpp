// The payment link through its local fake: the request as the service reads it, the answer's packet
// (cut texts, local dates), every refusal under its prefix, the settings that stop the call before
// anything is sent, a service that answers after the time-out, and the day's log shared by sessions.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/link/LinkFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

using namespace linktest;
using fakes::FakeLinkPagamento;

namespace {

const char* const kFalha = "Falha ao gerar link de pagamento!\r\n";

class LinkPagamento : public LinkDb {
protected:
    rtl::Variant Gerar(rtl::Currency valor = rtl::Currency(100), const std::string& telefone = "31999998888",
                       const std::string& email = "ana@exemplo.test")
    {
        return pagamento.GerarLinkDePagamento(87501, 87010, telefone, email, valor);
    }
    std::string Falha() { return Mensagem([&] { Gerar(); }); }
};

TEST_F(LinkPagamento, RequestAndPacketFieldByField)
{
    const std::string email40 = "ana.souza.da.silva.pereira@exemplo.test0"; // 40 characters
    const rtl::Variant pacote = Gerar(rtl::Currency(1234.5), "+55 (31) 99999-8888", email40);

    const auto pedidos = link.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& p = pedidos[0];
    EXPECT_EQ(p.Metodo, "POST");
    EXPECT_EQ(p.Alvo, "/zgv/pagamento/link/87501");
    EXPECT_EQ(p.Cabecalho(FakeLinkPagamento::kCabecalho), FakeLinkPagamento::kValor); // unencoded
    EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(p.Cabecalho("Accept"), "*/*");
    EXPECT_EQ(p.Cabecalho("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(p.Corpo, "{\"geral\":{\"token_validade\":\"30m\",\"tipo_alp\":\"agência\",\"parcelamento\":"
                       "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]},\"pessoa\":{\"id\":87010},"
                       "\"cartao\":{\"valor\":1234.50,\"parcelas\":1}}");

    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    const std::pair<const char*, data::TFieldType> campos[] = {
        {"ALP_Id", data::ftInteger},         {"Venda_Id", data::ftInteger},
        {"LinkCurto", data::ftString},       {"Link", data::ftString},
        {"ClienteId", data::ftInteger},      {"ClienteCelular", data::ftString},
        {"ClienteEmail", data::ftString},    {"DataHoraCriacao", data::ftDateTime},
        {"DataHoraExpiracao", data::ftDateTime}, {"CodigoEstabelecimento", data::ftString},
    };
    ASSERT_EQ(cds.FieldCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), campos[i].first);
        EXPECT_EQ(cds.Fields(i).DataType(), campos[i].second) << campos[i].first;
    }
    EXPECT_EQ(cds.FieldByName("LinkCurto").Size(), 3000);
    EXPECT_EQ(cds.FieldByName("ClienteCelular").Size(), 14);
    EXPECT_EQ(cds.FieldByName("ClienteEmail").Size(), 30);
    EXPECT_EQ(cds.FieldByName("CodigoEstabelecimento").Size(), 50);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_TRUE(cds.FieldByName("ALP_Id").IsNull());
    EXPECT_EQ(cds.FieldByName("Venda_Id").AsInteger(), 87501);
    EXPECT_EQ(cds.FieldByName("LinkCurto").AsString(), "https://lk.test/c/87501");
    EXPECT_EQ(cds.FieldByName("Link").AsString(), "https://pagamento.test/link/87501");
    EXPECT_EQ(cds.FieldByName("ClienteId").AsInteger(), 87010);
    EXPECT_EQ(cds.FieldByName("ClienteCelular").AsString(), "+55 (31) 99999");
    EXPECT_EQ(cds.FieldByName("ClienteEmail").AsString(), email40.substr(0, 30));
    // 17:07:09 UTC is 14:07:09 three hours behind.
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", cds.FieldByName("DataHoraCriacao").AsDateTime()),
              "05/03/2026 14:07:09.000");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", cds.FieldByName("DataHoraExpiracao").AsDateTime()),
              "05/03/2026 14:37:09.250");
    EXPECT_EQ(cds.FieldByName("CodigoEstabelecimento").AsString(), "EST-0002");

    // Nothing is stored; the log names the sale, the person and the value in the process format.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoLink"), "0");
    const std::string dia = rtl::FormatDateTime("dd-mm-yy", rtl::Date());
    const std::string log = Arquivo("LinkPagamento/" + dia + ".txt");
    const std::string linha = "Requisição Link pagamento: Venda: 87501 | Pessoa_Id: 87010 | Valor: 1.234,50\n";
    ASSERT_GE(log.size(), linha.size()) << log;
    EXPECT_EQ(log.substr(log.size() - linha.size()), linha);
    // "dd/mm/yyyy às hh:nn:ss = "
    EXPECT_EQ(log.substr(0, 10), rtl::FormatDateTime("dd/mm/yyyy", rtl::Date())) << log;
    EXPECT_EQ(log.substr(10, 5), " às ");
    EXPECT_EQ(log.substr(23, 3), " = ");
}

TEST_F(LinkPagamento, SubstitutionSendsItsBlock)
{
    pagamento.GerarLinkDePagamentoSubstituicao(87501, 87010, "", "", rtl::Currency(20), 87502, true);
    pagamento.DadosLinkDePagamento(87501, 87010, "", "", rtl::Currency(20), true, 87503, false);
    const auto pedidos = link.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].Corpo, "{\"geral\":{\"token_validade\":\"30m\",\"tipo_alp\":\"agência\",\"parcelamento\":[0, 1]},"
                                "\"pessoa\":{\"id\":87010},\"cartao\":{\"valor\":20.00,\"parcelas\":1},"
                                "\"substituicao\":{\"id_substituida\":87502,\"tem_multa\":true}}");
    EXPECT_NE(pedidos[1].Corpo.find("\"substituicao\":{\"id_substituida\":87503,\"tem_multa\":false}}"), std::string::npos);
}

TEST_F(LinkPagamento, RefusalsAndAnswersWithoutALink)
{
    struct Caso {
        FakeLinkPagamento::Modo modo;
        std::string erro; // "" for an empty packet without error
    };
    const Caso casos[] = {
        {FakeLinkPagamento::Modo::Mensagem400, std::string(kFalha) + "a\r\nb"},
        {FakeLinkPagamento::Modo::Vazio500, std::string(kFalha) + "500 - Internal Server Error"},
        {FakeLinkPagamento::Modo::NaoAutorizado, std::string(kFalha) + "401 - Unauthorized"},
        {FakeLinkPagamento::Modo::NaoJson, std::string(kFalha) + "Resposta do serviço não é um objeto JSON."},
        {FakeLinkPagamento::Modo::RetornoIncompleto, std::string(kFalha) + "Resposta do serviço sem o campo criado_em."},
        {FakeLinkPagamento::Modo::SemRetorno, ""},
    };
    for (const Caso& c : casos) {
        link.DefinirModo(c.modo);
        rtl::Variant pacote;
        const std::string erro = Mensagem([&] { pacote = Gerar(); });
        if (c.erro.empty()) {
            EXPECT_EQ(erro, "(sem erro)");
            EXPECT_TRUE(Linhas(pacote).empty());
        } else {
            EXPECT_EQ(erro, c.erro);
        }
    }
    EXPECT_EQ(link.Pedidos().size(), std::size(casos));
}

TEST_F(LinkPagamento, BadSettingsSendNothing)
{
    struct Caso {
        const char* nome;
        const char* valor; // nullptr: the setting is missing
        std::string erro;
    };
    const std::string semToken = "Falha ao carregar parametro!\rParametro TokenLinkPagamentoKorvanePDV não informado!";
    const Caso casos[] = {
        {"TokenLinkPagamentoKorvanePDV", nullptr,
         "Falha ao carregar parametro!\rParametro não configurado: TokenLinkPagamentoKorvanePDV"},
        {"TokenLinkPagamentoKorvanePDV", "X-Link-Chave", semToken},
        {"TokenLinkPagamentoKorvanePDV", "X-Link-Chave|", semToken},
        {"TokenLinkPagamentoKorvanePDV", "|lk:9c1e-77ab-secreto", semToken},
        {"ValorParcelaMinimaTEF", "0", "Division by zero"},
        {"ValorParcelaMinimaTEF", nullptr, "Parametro não configurado: ValorParcelaMinimaTEF"},
        {"PagamentoPorLinkURL", nullptr, "Parametro não configurado: PagamentoPorLinkURL"},
    };
    for (const Caso& c : casos) {
        SetUp();
        if (c.valor) DefinirParametro(c.nome, c.valor);
        else ApagarParametro(c.nome);
        EXPECT_EQ(Falha(), c.erro) << c.nome;
        for (const auto& [arquivo, texto] : Arquivos())
            EXPECT_EQ(texto.find("lk:9c1e-77ab-secreto"), std::string::npos) << arquivo;
    }
    // A minimum that is not a whole number stops with the conversion error.
    DefinirParametro("ValorParcelaMinimaTEF", "30,5");
    EXPECT_NE(Falha(), "(sem erro)");
    EXPECT_TRUE(link.Pedidos().empty());
}

TEST_F(LinkPagamento, LateAnswerIsATransportErrorAndTheOutsideRowAppearsLater)
{
    link.DefinirAtraso(static_cast<int>(kTempoMs) * 3);
    const auto inicio = std::chrono::steady_clock::now();
    const std::string erro = Falha();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_EQ(erro.rfind("Request Error ", 0), 0u) << erro;
    EXPECT_LT(ms, kTempoMs * 3);
    EXPECT_EQ(erro.find(FakeLinkPagamento::kValor), std::string::npos);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoLink"), "0");

    // The service went on and records the link itself: the sale's links show it, and the next request of
    // the session works.
    std::this_thread::sleep_for(std::chrono::milliseconds(kTempoMs * 3));
    ExecRaw("INSERT INTO VendaPagamentoLink (Venda_Id, Link, LinkCurto, CodigoEstabelecimento, DataHoraCriacao,"
            " DataHoraExpiracao) VALUES (87501, 'https://pagamento.test/link/87501', 'https://lk.test/c/87501',"
            " 'EST-0002', '2026-03-05 14:07:09', '2026-03-05 14:37:09')");
    const V links = Linhas(pagamento.CarregarLinkDePagamento(87501));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].find("https://pagamento.test/link/87501"), std::string::npos) << links[0];
    link.DefinirAtraso(0);
    EXPECT_EQ(Linhas(Gerar()).size(), 1u);
}

TEST_F(LinkPagamento, SessionsLogAtOnceWithoutLosingLines)
{
    constexpr int kSessoes = 8, kChamadas = 5;
    std::vector<std::thread> threads;
    std::atomic<int> falhas{0};
    for (int s = 0; s < kSessoes; ++s)
        threads.emplace_back([&, s] {
            korvane::test::SessaoDeTeste propria("link-" + std::to_string(s));
            TSMPagamento modulo;
            for (int i = 0; i < kChamadas; ++i)
                if (Mensagem([&] { modulo.GerarLinkDePagamento(87501, 87100 + s, "", "", rtl::Currency(100)); }) !=
                    "(sem erro)")
                    ++falhas;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(falhas, 0);
    const std::string log = Arquivo("LinkPagamento/" + rtl::FormatDateTime("dd-mm-yy", rtl::Date()) + ".txt");
    std::istringstream linhas(log);
    std::map<int, int> porPessoa;
    for (std::string l; std::getline(linhas, l);) {
        const auto p = l.find("Pessoa_Id: ");
        ASSERT_NE(p, std::string::npos) << l;
        EXPECT_EQ(l.substr(10, 5), " às ") << l;
        ++porPessoa[std::stoi(l.substr(p + 11))];
    }
    ASSERT_EQ(porPessoa.size(), static_cast<std::size_t>(kSessoes));
    for (const auto& [pessoa, n] : porPessoa) EXPECT_EQ(n, kChamadas) << pessoa;
}

} // namespace
