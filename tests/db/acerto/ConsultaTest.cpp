// What the point of sale reads around a payment: the agency's payment forms, a sale's payment lines
// (with the replaced ticket of a substitution), its link and card details, its anti-fraud analysis,
// and the card code typed into the call centre's telephone system.
#include "tests/db/acerto/AcertoFixture.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/DateTime.h"
#include "tests/fakes/FakeCallCentre.h"
#include "tests/support/LinhasDoPacote.h"

using namespace acertotest;
using korvane::test::LinhasDoPacote;

namespace {

using Consulta = AcertoDb;

// A cash and a debit payment of sale 85001 at agency 8501; ticket 85002 replaced ticket 85001 (80.00
// paid: 85.00 less a 5.00 discount) and now costs 95.00.
const char* const kVenda =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 85000 AND 85999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 85000 AND 85999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 85000 AND 85999;"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '85'; DELETE FROM VendaTransacaoAntiFraude WHERE Venda_Id BETWEEN 85000 AND 85999;"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (85001, 85001, 'Dinheiro', 20), (85002, 85001, 'Cartão de débito', 75);"
    " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, QtdParcela, Comprovante1Via, Comprovante2Via,"
    "  CartaoNumero, ComprovanteNSU, AutorizacaoCodigo, DataHoraRegistro) VALUES"
    "  (85001, 85002, 'Débito', 'REDE', 1, 'cliente', 'loja', '5555666677778888', 'N1', 'A1', '2026-05-06 10:00:00');"
    // A full number written before the trigger masked every write (it stays in full on the table).
    " UPDATE VendaPagamentoItem SET CartaoNumero = '5555666677778888' WHERE Id = 85001;"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Tarifa, TaxaEmb, Pedagio, SitBilh) VALUES"
    "  (85001, '85', 'BPE  ', '1 ', '000123', 80, 3, 2, 'S'), (85002, '85', 'BPE', '1', '000200', 90, 5, 0, 'N');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (85002, 0, 0);"
    " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (1, '85', 'BPE', '1', '000123', 'Efetivo', 5)";

} // namespace

TEST_F(Consulta, PaymentFormsOfAnAgencyFromBothProcedures)
{
    ExecRaw("DELETE FROM FormaPagamento WHERE Sistema = 'Teste Acerto' OR Id BETWEEN 85000 AND 85999;"
            " DELETE FROM FormaPagamentoDesconto WHERE FormaPagamento_Id BETWEEN 85000 AND 85999;"
            " INSERT INTO FormaPagamento (Id, Forma, Sistema, Operacao) VALUES (85001, 'PIX', 'Teste Acerto', 'Venda'),"
            "  (85002, 'Dinheiro', 'Teste Acerto', 'Venda'), (85003, 'Cheque', 'Teste Acerto', 'Devolução');"
            " INSERT INTO FormaPagamentoDesconto (FormaPagamento_Id, Seccionamento_Id, Percentual) VALUES (85001, 85001, 5)");
    const rtl::TDateTime dia(rtl::EncodeDate(2026, 5, 6) + 0.75);
    const V esperado{"85001|PIX|5", "85002|Dinheiro|0"};
    EXPECT_EQ(LinhasDoPacote(pagamento.ConsFormaPagamento(dia, 85001, "Teste Acerto", "Venda").AsBytes()), esperado);
    EXPECT_EQ(LinhasDoPacote(pagamento.ConsFormaPagamento_V2(dia, 85001, "Teste Acerto", "Venda", rtl::Currency(123)).AsBytes()),
              esperado);
    EXPECT_EQ(LinhasDoPacote(pagamento.ConsFormaPagamento_V2(dia, 85002, "Teste Acerto", "Venda", rtl::Currency(1)).AsBytes()),
              (V{"85001|PIX|0", "85002|Dinheiro|0"}));
}

TEST_F(Consulta, PaymentLinesOfASaleWithAndWithoutAReplacedTicket)
{
    ExecRaw(kVenda);
    const rtl::Variant sem = pagamento.ConsultarVendaPagamento(85002, 85001);
    EXPECT_EQ(Campos(sem), (V{"FormaDePagamento:ftString:50", "Valor:ftCurrency:0", "ValorPago:ftCurrency:0",
                              "Comprovante1via:ftString:500", "Comprovante2via:ftString:500", "NumeroCartao:ftString:50",
                              "TipoCartao:ftString:50", "Descricao:ftString:80", "QtdParcela:ftInteger:0",
                              "Agencia:ftString:50"}));
    auto linhas = LinhasDoPacote(sem.AsBytes());
    std::sort(linhas.begin(), linhas.end());
    const V pagamentos{"Cartão de débito|75,00|75,00|cliente|loja|555566******8888|Débito|REDE|1|8501 - Acertos Centro",
                       "Dinheiro|20,00|20,00||||||0|8501 - Acertos Centro"};
    EXPECT_EQ(linhas, pagamentos);

    // The new ticket costs 95.00, the replaced one was paid 80.00: the smaller value.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (85001, 85002, 3),"
            " (85001, 85003, 1)");
    linhas = LinhasDoPacote(pagamento.ConsultarVendaPagamento(85002, 85001).AsBytes());
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[2], "85 / BPE / 1 / 000123|80,00|80,00||||||0|");
    // Another kind of link is no substitution.
    EXPECT_EQ(LinhasDoPacote(pagamento.ConsultarVendaPagamento(85003, 85001).AsBytes()).size(), 2u);
    EXPECT_TRUE(LinhasDoPacote(pagamento.ConsultarVendaPagamento(0, 85009).AsBytes()).empty());
}

TEST_F(Consulta, LinkAndCardDetailsOfASale)
{
    ExecRaw(kVenda);
    ExecRaw("INSERT INTO Pessoa (Id, Telefone1, Telefone2, Telefone3, eMailWeb) VALUES"
            "  (85001, '', NULL, '11 99999-0003', 'um.endereco.muito.comprido@cliente.test');"
            " UPDATE Venda SET Pessoa_Id_Cliente = 85001 WHERE Id = 85001;"
            " INSERT INTO VendaPagamentoLink (Venda_Id, Link, LinkCurto, CodigoEstabelecimento, DataHoraCriacao, DataHoraExpiracao)"
            "  VALUES (85001, 'https://pague.test/longo', 'https://pg.test/x', 'EST9', '2026-05-06 10:00:00', '2026-05-07 10:00:00')");
    const rtl::Variant link = pagamento.CarregarLinkDePagamento(85001);
    EXPECT_EQ(Campos(link), (V{"ALP_Id:ftInteger:0", "Venda_Id:ftInteger:0", "LinkCurto:ftBlob:0", "Link:ftBlob:0",
                               "ClienteId:ftInteger:0", "ClienteCelular:ftString:14", "ClienteEmail:ftString:30",
                               "DataHoraCriacao:ftDateTime:0", "DataHoraExpiracao:ftDateTime:0",
                               "CodigoEstabelecimento:ftString:50"}));
    EXPECT_EQ(LinhasDoPacote(link.AsBytes()),
              V{"|85001|https://pg.test/x|https://pague.test/longo|85001|11 99999-0003|um.endereco.muito.comprido@cli|"
                "06/05/2026 10:00:00|07/05/2026 10:00:00|EST9"});
    EXPECT_TRUE(LinhasDoPacote(pagamento.CarregarLinkDePagamento(85002).AsBytes()).empty());

    rpc::Out<bool> televenda;
    televenda = true;
    EXPECT_TRUE(LinhasDoPacote(pagamento.CarregarPagamentoTransacaoCartao(85001, televenda).AsBytes()).empty());
    EXPECT_FALSE(*televenda);
    ExecRaw("UPDATE Venda SET Confirmada = 1 WHERE Id = 85001");
    EXPECT_EQ(LinhasDoPacote(pagamento.CarregarPagamentoTransacaoCartao(85001, televenda).AsBytes()),
              V{"85001|85001|Venda|85001|N1|06/05/2026 10:00:00|A1|555566******8888|Cartão de débito|Cartão de débito|75"});
}

TEST_F(Consulta, AnAnalysisCountsWithTheServicesStatusesOnly)
{
    ExecRaw(kVenda);
    ExecRaw("INSERT INTO VendaTransacaoAntiFraude (Venda_Id, eStatus) VALUES (85001, 'APROVADO'), (85001, 'REP'), (85002, 'REP'),"
            " (85002, 'APR'), (85003, 'pav'), (85004, 'ERR'), (85005, 'APQ'), (85006, '')");
    struct Caso {
        int venda;
        bool analisada;
    };
    for (const Caso c : {Caso{85001, false}, Caso{85002, true}, Caso{85003, true}, Caso{85004, true}, Caso{85005, true},
                         Caso{85006, false}, Caso{85007, false}})
        EXPECT_EQ(pagamento.ConsultarAnaliseAntiFraude(c.venda), c.analisada) << c.venda;
}


TEST_F(Consulta, TheCardCodeTypedIntoTheCallCentre)
{
    fakes::FakeCallCentre central;
    struct Caso {
        const char* nome;
        std::vector<std::string> tags;
        const char* ramal;
        const char* tipo;
        const char* campos; // the form fields sent, "name=value" joined by "&" in name order
        const char* cvv;
    };
    const Caso casos[] = {
        {"no extension", {"", "123"}, "", "Recebimento", "pass=s3gr3d0&user=atendente", "123"},
        {"received call", {"918273"}, "3001", "recebimento", "dst=3001&pass=s3gr3d0&user=atendente", "918273"},
        {"outgoing call", {"", "", "564738"}, "2001", "Originada", "pass=s3gr3d0&src=2001&user=atendente", "564738"},
        {"no tag at all", {"", ""}, "2001", "", "pass=s3gr3d0&src=2001&user=atendente", ""},
        {"no call", {}, "2001", "", "pass=s3gr3d0&src=2001&user=atendente", ""},
    };
    for (const Caso& c : casos) {
        central.Chamadas(c.tags);
        const auto antes = central.Pedidos().size();
        EXPECT_EQ(pagamento.BuscarCVVDigitado(central.Base(), "atendente", "s3gr3d0", c.ramal, c.tipo), c.cvv) << c.nome;
        const auto pedidos = central.Pedidos();
        ASSERT_EQ(pedidos.size(), antes + 1) << c.nome;
        const fakes::PedidoHttp& p = pedidos.back();
        EXPECT_EQ(p.Metodo + " " + p.Caminho(), "POST /api/crmlistcallsclient") << c.nome;
        EXPECT_NE(p.Cabecalho("Content-Type").find("application/x-www-form-urlencoded"), std::string::npos) << c.nome;
        std::string campos;
        for (const auto& [nome, valor] : fakes::FakeCallCentre::Campos(p)) campos += (campos.empty() ? "" : "&") + nome + "=" + valor;
        EXPECT_EQ(campos, c.campos) << c.nome;
    }

    // Answers without a list: absent, null or the empty text give nothing; anything else fails.
    struct Resposta {
        const char* corpo;
        const char* cvv;
    };
    for (const Resposta r : {Resposta{R"({"status":"ok"})", ""}, Resposta{R"({"arrayreturn":null})", ""},
                             Resposta{R"({"arrayreturn":""})", ""}, Resposta{R"({"arrayreturn":[{"tag":""},{"tag":"42"}]})", "42"}}) {
        central.Responder(fakes::RespostaHttp::Json(r.corpo));
        EXPECT_EQ(pagamento.BuscarCVVDigitado(central.Base(), "atendente", "s3gr3d0", "", ""), r.cvv) << r.corpo;
    }
    for (const char* corpo : {R"({"arrayreturn":5})", "[1, 2]", "não é JSON"}) {
        central.Responder(fakes::RespostaHttp::Json(corpo));
        const std::string m = Mensagem([&] { pagamento.BuscarCVVDigitado(central.Base(), "atendente", "s3gr3d0", "", ""); });
        EXPECT_NE(m, "(sem erro)") << corpo;
        EXPECT_EQ(m.find("s3gr3d0"), std::string::npos) << corpo;
    }

    // An HTTP error, a silent service past the time-out, a scheme other than http and https.
    central.Responder(fakes::RespostaHttp::Json(R"({"erro":"s3gr3d0 não encontrado"})", 404));
    EXPECT_EQ(Mensagem([&] { pagamento.BuscarCVVDigitado(central.Base(), "atendente", "s3gr3d0", "2001", ""); }),
              "Erro ao consultar informação do CVV: 404 Not Found");
    auto lenta = fakes::RespostaHttp::Json(R"({"arrayreturn":[{"tag":"1"}]})");
    lenta.AtrasoMs = 3000;
    central.Responder(lenta);
    TSMPagamento::DefinirTempoCentralTelefonica(300);
    const std::string tempo = Mensagem([&] { pagamento.BuscarCVVDigitado(central.Base(), "atendente", "s3gr3d0", "2001", ""); });
    TSMPagamento::DefinirTempoCentralTelefonica(60000);
    EXPECT_EQ(tempo.rfind("Request Error ", 0), 0u) << tempo;
    const auto enviados = central.Pedidos().size();
    for (const std::string& base : V{"ftp://127.0.0.1:" + std::to_string(central.Porta()) + "/api", "file:///etc"}) {
        const std::string m = Mensagem([&] { pagamento.BuscarCVVDigitado(base, "atendente", "s3gr3d0", "", ""); });
        EXPECT_EQ(m.rfind("Request Error ", 0), 0u) << m;
        EXPECT_EQ(m.find("s3gr3d0"), std::string::npos) << m;
    }
    EXPECT_EQ(central.Pedidos().size(), enviados);
    EXPECT_EQ(tempo.find("s3gr3d0"), std::string::npos);

    // Neither the password nor a code reaches any file of the service's home (logs among them).
    const std::string arquivos = TudoEm(korvane::test::HomeDeTeste());
    for (const char* segredo : {"s3gr3d0", "564738", "918273"}) EXPECT_EQ(arquivos.find(segredo), std::string::npos) << segredo;
}
