// The emission request: built from the model, parsed back and compared key by key in order.
#include "tests/unit/bpe/BPeTeste.h"

#include "platform/json/Marshal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdlib>
#include <ctime>
#include <functional>

using namespace bpetest;
namespace js = boost::json;

namespace {

js::value Pedido(TZuBPE& c)
{
    c.ConstruirJSON();
    return js::parse(c.JSONString);
}

const js::value& Em(const js::value& v, std::initializer_list<const char*> caminho)
{
    const js::value* atual = &v;
    for (const char* k : caminho) atual = &atual->as_object().at(k);
    return *atual;
}

// Plain decimal numbers, as the request writes them.
std::string Texto(const js::value& v) { return json::Serialize(v); }

} // namespace

TEST(PedidoEmissao, KeysInTheirOrderInBothIdentificationForms)
{
    TZuBPE c;
    Preencher(c);
    js::value v = Pedido(c);
    EXPECT_EQ(Chaves(v), (std::vector<std::string>{"id", "pessoa_id", "informacoes"}));
    EXPECT_EQ(Texto(Em(v, {"id"})), "5001");
    EXPECT_EQ(Texto(Em(v, {"pessoa_id"})), "77");
    EXPECT_EQ(Chaves(Em(v, {"informacoes"})),
              (std::vector<std::string>{"identificacao", "emitente", "passagem", "viagem", "valor", "impostos", "pagamento"}));
    EXPECT_EQ(Chaves(Em(v, {"informacoes", "identificacao"})),
              (std::vector<std::string>{"codigo_uf", "chave_acesso", "tipo_bpe", "tipo_ambiente", "data_hora_emissao",
                                        "tipo_emissao", "presenca_comprador", "uf_inicio_viagem", "codigo_inicio_viagem",
                                        "uf_fim_viagem", "codigo_fim_viagem"}));
    EXPECT_EQ(Chaves(Em(v, {"informacoes", "emitente"})),
              (std::vector<std::string>{"cnae", "cnpj", "inscricao_estadual", "nome_ou_razao_social", "nome_fantasia",
                                        "codigo_regime_tributario", "termo_de_autorizacao_de_servico_regular", "endereco"}));
    EXPECT_EQ(Texto(Em(v, {"informacoes", "emitente", "endereco"})),
              R"({"codigo_municipio":"4106902","nome_municipio":"Curitiba","uf":"PR","bairro":"Reboucas",)"
              R"("logradouro":"Avenida Sete de Setembro","numero":1500,"cep":"80230000"})");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "emitente", "nome_ou_razao_social"})), R"("Viacao Horizonte Ltda")");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "passagem"})),
              R"({"codigo_origem":"8801","descricao_origem":"Curitiba","codigo_destino":"8802","descricao_destino":"Londrina",)"
              R"("data_hora_embarque":"2019-05-03T22:00:00-03:00","passageiro":{"cpf":"12345678909","nome":"Maria da Silva",)"
              R"("tipo_documento":1,"numero_documento":"123456789"}})");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "viagem"})),
              R"({"codigo_percurso":"8801","descricao_percurso":"Curitiba - Londrina","tipo":"00",)"
              R"("data_hora":"2019-05-03T22:00:00-03:00","tipo_servico":1,"tipo_trecho":1,"acomodacao":1,"poltrona":"5"})");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "valor"})),
              R"({"total":98.8,"desconto":0,"pago":100,"troco":1.2,"componentes":[{"tipo":"01","descricao":"Tarifa","valor":93.8},)"
              R"({"tipo":"02","descricao":"TAXA EMBARQUE","valor":5}]})");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "impostos"})), R"({"icms":{"tipo":{"cst":"00","base_de_calculo":98.8,"aliquota":12,"valor":11.86}}})");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "pagamento"})), R"([{"forma":"01","valor":100}])");

    // Contingency: serie and numero in place of the key, and the two contingency keys at the end.
    c.Identificacao.TipoEmissao = 2;
    c.Identificacao.DataHoraEntradaContingencia = rtl::EncodeDateTime(2019, 5, 3, 14, 0, 0, 0);
    c.Identificacao.JustificativaContingencia = "Sem comunicação";
    v = Pedido(c);
    EXPECT_EQ(Chaves(Em(v, {"informacoes", "identificacao"})),
              (std::vector<std::string>{"codigo_uf", "serie", "numero", "tipo_bpe", "tipo_ambiente", "data_hora_emissao",
                                        "tipo_emissao", "presenca_comprador", "uf_inicio_viagem", "codigo_inicio_viagem",
                                        "uf_fim_viagem", "codigo_fim_viagem", "data_hora_entrada_contigencia",
                                        "justificativa_contigencia"}));
    EXPECT_EQ(Texto(Em(v, {"informacoes", "identificacao", "serie"})), "1"); // "001" is the number 1
    EXPECT_EQ(Texto(Em(v, {"informacoes", "identificacao", "numero"})), "17");
}

TEST(PedidoEmissao, DateTimeOffsets)
{
    struct Caso {
        int fuso;
        const char* tz; // the machine's zone for TimeZone 0
        rtl::TDateTime quando;
        const char* esperado;
    };
    const Caso casos[] = {
        {-180, "UTC", rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "2019-05-03T14:20:00-03:00"},
        {270, "UTC", rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "2019-05-03T14:20:00+04:30"},
        {-90, "UTC", rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "2019-05-03T14:20:00-01:30"},
        {0, "UTC", rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "2019-05-03T14:20:00"},
        // The machine's offset on that date: Brazilian summer time in January 2018, none in May 2019.
        {0, "America/Sao_Paulo", rtl::EncodeDateTime(2018, 1, 10, 8, 0, 0, 0), "2018-01-10T08:00:00-02:00"},
        {0, "America/Sao_Paulo", rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "2019-05-03T14:20:00-03:00"},
        {0, "Asia/Kolkata", rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "2019-05-03T14:20:00+05:30"},
    };
    const char* antes = std::getenv("TZ");
    const std::string tzAntes = antes ? antes : "";
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.esperado);
        ::setenv("TZ", k.tz, 1);
        ::tzset();
        TZuBPE c;
        Preencher(c);
        c.TimeZone = k.fuso;
        c.Identificacao.DataHoraEmissao = k.quando;
        EXPECT_EQ(Em(Pedido(c), {"informacoes", "identificacao", "data_hora_emissao"}).as_string(), k.esperado);
    }
    if (antes) ::setenv("TZ", tzAntes.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(PedidoEmissao, EdgeCasesOfTheSections)
{
    struct Caso {
        const char* nome;
        std::function<void(TZuBPE&)> preparar;
        std::vector<const char*> caminho;
        std::string esperado; // the JSON text of the member
    };
    const std::vector<Caso> casos = {
        {"buyer with only a name and an email", [](TZuBPE& c) { c.Comprador.Nome = "Ana / Zé"; c.Comprador.Endereco.Email = "a@b.c"; },
         {"informacoes", "comprador"}, R"({"nome_ou_razao_social":"Ana   Zé","endereco":{"email":"a@b.c"}})"},
        {"passenger document with fewer than 3 digits", [](TZuBPE& c) { c.Passagem.Passageiro.NumeroDocumento = "AB-12"; },
         {"informacoes", "passagem", "passageiro", "numero_documento"}, R"("123")"},
        {"passenger without CPF and a padded folded name",
         [](TZuBPE& c) { c.Passagem.Passageiro.CPF = "  "; c.Passagem.Passageiro.Nome = " João Conceição "; },
         {"informacoes", "passagem", "passageiro"}, R"({"nome":"Joao Conceicao","tipo_documento":1,"numero_documento":"123456789"})"},
        {"MS route going back", [](TZuBPE& c) { c.Passagem.OrigemUF = "MS"; c.Viagem.Sentido = "Volta"; },
         {"informacoes", "viagem", "codigo_percurso"}, R"("2")"},
        {"MS route going out", [](TZuBPE& c) { c.Passagem.OrigemUF = "MS"; c.Viagem.Sentido = "Ida"; },
         {"informacoes", "viagem", "codigo_percurso"}, R"("1")"},
        {"MS route with another case", [](TZuBPE& c) { c.Passagem.OrigemUF = "MS"; c.Viagem.Sentido = "volta"; },
         {"informacoes", "viagem", "codigo_percurso"}, R"("volta")"},
        {"boarding before the issue takes the issue time",
         [](TZuBPE& c) { c.Passagem.DataHoraEmbarque = rtl::EncodeDateTime(2019, 5, 3, 10, 0, 0, 0); },
         {"informacoes", "passagem", "data_hora_embarque"}, R"("2019-05-03T14:20:00-03:00")"},
        {"no seat leaves the key out", [](TZuBPE& c) { c.Viagem.Poltrona.clear(); c.Viagem.PrefixoLinha = "PR-01"; },
         {"informacoes", "viagem"},
         R"({"codigo_percurso":"8801","descricao_percurso":"Curitiba - Londrina","tipo":"00","data_hora":"2019-05-03T22:00:00-03:00",)"
         R"("tipo_servico":1,"tipo_trecho":1,"acomodacao":1,"prefixo_linha":"PR-01"})"},
        {"CST 40 has only the code", [](TZuBPE& c) { c.Impostos.CST = "40"; },
         {"informacoes", "impostos"}, R"({"icms":{"tipo":{"cst":"40"}}})"},
        {"CST 20 adds the reduction", [](TZuBPE& c) { c.Impostos.CST = "20"; c.Impostos.ICMS.PercentualReducaoBaseCalculo = 33.33; },
         {"informacoes", "impostos", "icms", "tipo"},
         R"({"cst":"20","percentual_reducao_base_de_calculo":33.33,"base_de_calculo":98.8,"aliquota":12,"valor":11.86})"},
        {"discount type writes its three keys", [](TZuBPE& c) { c.Valor.TipoDesconto = 2; c.Valor.CodigoDesconto = "ID"; c.Valor.Desconto = 49.4; },
         {"informacoes", "valor"},
         R"({"total":98.8,"desconto":49.4,"tipo_desconto":"02","codigo_desconto":"ID","descricao_desconto":"Idoso","pago":100,"troco":1.2,)"
         R"("componentes":[{"tipo":"01","descricao":"Tarifa","valor":93.8},{"tipo":"02","descricao":"TAXA EMBARQUE","valor":5}]})"},
        {"no component gives an empty array", [](TZuBPE& c) { c.Valor.Componentes.clear(); },
         {"informacoes", "valor", "componentes"}, "[]"},
        {"component rounded to 4 places", [](TZuBPE& c) { c.Valor.Componentes = {{"01", 1.234567, "Tarifa"}}; },
         {"informacoes", "valor", "componentes"}, R"([{"tipo":"01","descricao":"Tarifa","valor":1.2346}])"},
        {"substitution", [](TZuBPE& c) { c.Substituicao.eSubstituicao = true; c.Substituicao.ChaveBilheteSubstituicao = "K"; c.Substituicao.TipoSubstituicao = 2; },
         {"informacoes", "informacoes_substituicao"}, R"({"chave":"K","tipo_substituicao":2})"},
        {"agency sent only when present and used",
         [](TZuBPE& c) { c.Agencia.OK = true; c.Agencia.UtilizarDados = true; c.Agencia.RazaoSocial = "Agência Centro"; c.Agencia.CNPJ = "1"; },
         {"informacoes", "agencia"},
         R"({"nome_ou_razao_social":"Agencia Centro","cnpj":"1","endereco":{"logradouro":"","numero":0,"codigo_municipio":"","bairro":"","nome_municipio":"","uf":""}})"},
        {"free texts on one line with backslash-n", [](TZuBPE& c) { c.InformacoesAdicionais.Fisco = "linha 1\r\nlinha 2\r\nlinha 3"; },
         {"informacoes", "informacoes_adicionais"}, R"({"fisco":"linha 1\\nlinha 2\\nlinha 3","contribuinte":""})"},
        {"a quotation mark stays valid JSON", [](TZuBPE& c) { c.Passagem.Passageiro.Nome = "Ana \"Nena\" \\ Souza"; },
         {"informacoes", "passagem", "passageiro", "nome"}, R"("Ana \"Nena\"   Souza")"},
        {"municipal registration written when present", [](TZuBPE& c) { c.Emitente.InscricaoMunicipal = "IM9"; },
         {"informacoes", "emitente", "inscricao_municipal"}, R"("IM9")"},
        {"buyer's municipality code is a number", [](TZuBPE& c) { c.Comprador.Nome = "X"; c.Comprador.Endereco.CodigoMunicipio = "4106902"; c.Comprador.Endereco.CodigoPais = 1058; },
         {"informacoes", "comprador", "endereco"}, R"({"codigo_municipio":4106902,"codigo_pais":1058,"email":""})"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TZuBPE c;
        Preencher(c);
        k.preparar(c);
        const js::value v = Pedido(c);
        const js::value* atual = &v;
        for (const char* chave : k.caminho) {
            ASSERT_TRUE(atual->is_object() && atual->as_object().contains(chave)) << chave;
            atual = &atual->as_object().at(chave);
        }
        EXPECT_EQ(Texto(*atual), k.esperado);
    }
}

TEST(PedidoEmissao, PaymentsBrandsAndIntermediation)
{
    struct Caso {
        const char* nome;
        bool modo;          // eJSONIntermediacao
        int intermediacao;  // cents
        std::string total, pago, tarifa, pagamentos;
    };
    const Caso casos[] = {
        {"none", false, 0, "98.8", "100", "93.8",
         R"([{"forma":"01","valor":3},{"forma":"03","valor":20,"cartao":{"tipo_integracao":1,"valor":20,"cnpj":"99","bandeira":"99","numero_autorizacao":"123"}},{"forma":"04","valor":77,"cartao":{"tipo_integracao":2,"valor":77,"cnpj":"","bandeira":"00","numero_autorizacao":"456"}}])"},
        // 5.00 taken from the first payment larger than it (the card), its card value too; the rest unchanged.
        {"amount without the mode reduces only the payments", false, 500, "98.8", "100", "93.8",
         R"([{"forma":"01","valor":3},{"forma":"03","valor":15,"cartao":{"tipo_integracao":1,"valor":15,"cnpj":"99","bandeira":"99","numero_autorizacao":"123"}},{"forma":"04","valor":77,"cartao":{"tipo_integracao":2,"valor":77,"cnpj":"","bandeira":"00","numero_autorizacao":"456"}}])"},
        {"mode and amount reduce total, paid and fare", true, 500, "93.8", "95", "88.8",
         R"([{"forma":"01","valor":3},{"forma":"03","valor":15,"cartao":{"tipo_integracao":1,"valor":15,"cnpj":"99","bandeira":"99","numero_autorizacao":"123"}},{"forma":"04","valor":77,"cartao":{"tipo_integracao":2,"valor":77,"cnpj":"","bandeira":"00","numero_autorizacao":"456"}}])"},
        {"mode without an amount changes nothing", true, 0, "98.8", "100", "93.8",
         R"([{"forma":"01","valor":3},{"forma":"03","valor":20,"cartao":{"tipo_integracao":1,"valor":20,"cnpj":"99","bandeira":"99","numero_autorizacao":"123"}},{"forma":"04","valor":77,"cartao":{"tipo_integracao":2,"valor":77,"cnpj":"","bandeira":"00","numero_autorizacao":"456"}}])"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TZuBPE c;
        Preencher(c);
        c.eJSONIntermediacao = k.modo;
        c.Valor.Intermediacao = rtl::Currency::FromRaw(k.intermediacao * 100);
        TZuBPe_Pagamento dinheiro{"01", 3, {}}, credito{"03", 20, {1, 20, "99", 7, "sem número"}},
            debito{"04", 77, {2, 77, "", 0, " 4-5-6 "}};
        c.Pagamento = {dinheiro, credito, debito};
        const js::value v = Pedido(c);
        EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "total"})), k.total);
        EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "pago"})), k.pago);
        EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "componentes"}).as_array()[0].as_object().at("valor")), k.tarifa);
        EXPECT_EQ(Texto(Em(v, {"informacoes", "pagamento"})), k.pagamentos);
        EXPECT_EQ(c.Pagamento[1].Cartao.Bandeira, 99); // a brand above 6 stays 99 in the model
    }
    // In contingency the card goes without the operator's CNPJ.
    TZuBPE c;
    Preencher(c);
    c.Identificacao.TipoEmissao = 2;
    c.Pagamento = {TZuBPe_Pagamento{"03", 10, {1, 10, "99", 1, "77"}}};
    EXPECT_EQ(Texto(Em(Pedido(c), {"informacoes", "pagamento"})),
              R"([{"forma":"03","valor":10,"cartao":{"tipo_integracao":1,"valor":10,"bandeira":"01","numero_autorizacao":"77"}}])");
}

TEST(PedidoEmissao, NumbersAreLocaleFreeAndTheProcessFormatsStay)
{
    rtl::TFormatSettings antes = rtl::FormatSettings();
    rtl::TFormatSettings virgula = antes;
    virgula.DecimalSeparator = ',';
    virgula.ThousandSeparator = '.';
    rtl::SetFormatSettings(virgula);
    TZuBPE c;
    Preencher(c);
    c.Valor.Total = 1234567.5;
    c.Valor.Desconto = 0.1 + 0.2; // 0.30000000000000004: 15 significant digits give 0.3
    c.Valor.Troco = 0.5;
    const js::value v = Pedido(c);
    EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "total"})), "1234567.5");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "desconto"})), "0.3");
    EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "troco"})), "0.5");
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, ',');
    rtl::SetFormatSettings(antes);
}

TEST(PedidoEmissao, ASeatThatIsNotAnIntegerFailsTheBuild)
{
    TZuBPE c;
    Preencher(c);
    c.Viagem.Poltrona = "5A";
    try {
        c.ConstruirJSON();
        FAIL() << "built";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'5A' is not a valid integer value");
    }
}

TEST(PedidoEmissao, SavedRequestIsBuiltInIntermediationModeAndNotSent)
{
    HomeTemporaria home;
    TZuBPE c;
    Preencher(c);
    c.Identificacao.TipoEmissao = 2;
    c.Valor.Intermediacao = rtl::Currency(5);
    c.SalvarJSON = true;
    c.URL = "http://127.0.0.1:9/";
    const std::string corpo = c.ExecutarESalvarJSON();
    EXPECT_EQ(c.Identificacao.TipoEmissao, 1);
    EXPECT_FALSE(c.eJSONIntermediacao);
    const js::value v = js::parse(corpo);
    EXPECT_EQ(Texto(Em(v, {"informacoes", "valor", "total"})), "93.8");
    const auto arquivos = home.Arquivos("logbpe");
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(arquivos[0].rfind("log_bpe_88001_", 0), 0u);
    EXPECT_EQ(Ler(home.Pasta() + "/logbpe/" + arquivos[0]), corpo + "\n");
}

TEST(PedidoEmissao, DemonstrationTicket)
{
    TZuBPE c;
    c.MontarJSON(false);
    EXPECT_TRUE(c.Valor.Componentes.empty());
    c.MontarJSON(true);
    c.ConstruirJSON();
    const js::value v = js::parse(c.JSONString);
    const auto& comp = Em(v, {"informacoes", "valor", "componentes"}).as_array();
    ASSERT_EQ(comp.size(), 2u);
    EXPECT_EQ(comp[0].as_object().at("descricao").as_string(), "TARIFA");
    EXPECT_EQ(comp[1].as_object().at("descricao").as_string(), "TAXA EMBARQUE");
    EXPECT_EQ(Em(v, {"informacoes", "impostos", "icms", "tipo", "cst"}).as_string(), "00");
}
