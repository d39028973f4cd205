// The print data of an insurance ticket: Null without an active policy, the certificate record with
// its template and the sale's QR-code link (asked only when the template holds "@QRCode"), the insurer
// record, the cuts to the field sizes, and a QR-code request that fails.
#include "host/uSMContainer.h"
#include "tests/db/seguro/SeguroFixture.h"
#include "tests/fakes/FakeApiVendas.h"
#include "platform/rtl/StrUtils.h"

#include <memory>

using namespace segurotest;
using fakes::RespostaHttp;

namespace {

class Impressao : public SeguroDb {
protected:
    // The times are static on the module and outlast a test, so they are shortened once for the
    // suite and set to 60000 again afterwards for the suites that follow.
    static void SetUpTestSuite() { TSMVendas::DefinirTemposSeguro(1000, 400); }
    static void TearDownTestSuite() { TSMVendas::DefinirTemposSeguro(60000, 60000); }

    void SetUp() override
    {
        SeguroDb::SetUp();
        // Has to follow the base SetUp, which writes its own APIv4URL; in the other order the
        // requests would not reach the fake.
        DefinirParametro("APIv4URL", api.UrlBase(true));
    }

    void Certificado(int passagem = 88002)
    {
        // A failed ASSERT leaves this helper but not the test that called it, and it needs the
        // helper to return void.
        ASSERT_TRUE(vendas.GravarSeguroViagemCertificado(passagem, KorvaneServidor->ConexaoMysqlGravacao()));
        // The registration time is overwritten with a fixed one so that the expected records can
        // be compared as whole text.
        ExecRaw("UPDATE SeguroViagemPassagem SET DataHoraRegistro = '2026-12-20 10:00:00' WHERE Passagem_Id = " +
                std::to_string(passagem));
    }
    void Seguradora()
    {
        // Written straight to the table, with insurer, operation and link but no certificate id,
        // which is what makes it an insurer policy.
        ExecRaw("INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, CanalVenda, Seguradora, Operacao, Bilhete,"
                " LinkPDF, DataHoraRegistro) VALUES (88500, 88002, 4.35, 'Guiche', 'Vai Seguros', 'op-88', 'BIL-8800123',"
                " 'https://seguradora.test/apolice/8800123.pdf', '2026-12-20 10:00:00')");
    }
    std::unique_ptr<data::TClientDataSet> Pacote(int passagem = 88002)
    {
        // Every call loads the print data afresh, so with "@QRCode" in the template it also sends
        // another request to the fake.
        const rtl::Variant v = vendas.CarregarSeguroViagemImpressao(passagem);
        auto cds = std::make_unique<data::TClientDataSet>();
        cds->SetData(v.AsBytes());
        return cds;
    }

    fakes::FakeApiVendas api;
};

} // namespace

TEST_F(Impressao, NullWithoutAnActivePolicy)
{
    EXPECT_TRUE(vendas.CarregarSeguroViagemImpressao(88002).IsNull());
    Certificado();
    // The policy's id was generated by the module, so the cancellation takes it from the ticket's
    // row.
    ExecRaw("INSERT INTO SeguroViagemPassagemCancelamento (Id, SeguroViagemPassagem_Id) SELECT 88001, Id"
            " FROM SeguroViagemPassagem WHERE Passagem_Id = 88002");
    EXPECT_TRUE(vendas.CarregarSeguroViagemImpressao(88002).IsNull());
    EXPECT_TRUE(api.Pedidos().empty());
}

TEST_F(Impressao, CertificateRecordWithTheSalesQRCodeLink)
{
    Certificado();
    // The call names insurance ticket 88002, but number 0088001 and the passenger's CPF come from
    // travel ticket 88001 linked to it. The template is returned with its marks unfilled, and the
    // kilometres have two decimals: 386.5 becomes 386,50.
    EXPECT_EQ(Linhas(vendas.CarregarSeguroViagemImpressao(88002)),
              V{"88002|MARIA DA SILVA|529.982.247-25|12.345.678-9|88001|88001|88001|A1|5001|00012|0088001|386,50|4,35|Guiche|"
                "20/12/2026 10:00:00|Certificado @Numero - @QRCode|20/12/2026|22:00:00|https://vendas.test/qr/88001|Capemisa|||"});
    // The request names the sale and the travel ticket, with the access key.
    const auto pedidos = api.Pedidos();
    // The list was copied before the Pacote calls below, which send requests of their own.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Alvo, "/api/v4/sales/zgv/download_insurance_link_qrcode?sale_id=88001&ticked_id=88001");
    EXPECT_EQ(pedidos[0].Cabecalho("Authorization"), kChaveApi);

    // The certificate fields are Null where the record sets nothing.
    auto cds = Pacote();
    for (const char* campo : {"Operacao", "Bilhete_VaiSeguros", "LinkPDF"}) EXPECT_TRUE(cds->FieldByName(campo).IsNull()) << campo;

    // The buyer's document when the travel ticket names no passenger of its own.
    ExecRaw("UPDATE MyOrb.MSGPA50Complemento SET Passageiro_Id = NULL WHERE MSGPA50_Id = 88001");
    EXPECT_EQ(Pacote()->FieldByName("Passageiro_CPF").AsString(), "111.444.777-35");
}

TEST_F(Impressao, TemplateWithoutQRCodeAsksNothing)
{
    // Id 88010 is above the fixture's 88002, so this template is chosen. Its "@qrcode" is in lower
    // case and does not count as the mark.
    ExecRaw("INSERT INTO SeguroViagemCertificadoModelo (Id, PoderConcedente_Id, EmpresaCodigo, Modelo) VALUES"
            " (88010, 88001, '88001', 'Certificado @qrcode sem link')");
    Certificado();
    auto cds = Pacote();
    EXPECT_EQ(cds->FieldByName("ModeloImpressao").AsString(), "Certificado @qrcode sem link");
    EXPECT_EQ(cds->FieldByName("QRCode").AsString(), "");
    EXPECT_TRUE(api.Pedidos().empty());
}

TEST_F(Impressao, InsurerRecordAsksNothing)
{
    Seguradora();
    // With no certificate, the numeric certificate fields read 0 and the texts are empty; the
    // kilometres read 0,00.
    EXPECT_EQ(Linhas(vendas.CarregarSeguroViagemImpressao(88002)),
              V{"88002|MARIA DA SILVA|529.982.247-25|12.345.678-9|88001|0|||0||0088001|0,00|4,35|Guiche|20/12/2026 10:00:00||"
                "20/12/2026|22:00:00||Vai Seguros|op-88|BIL-8800123|https://seguradora.test/apolice/8800123.pdf"});
    EXPECT_TRUE(api.Pedidos().empty());
}

TEST_F(Impressao, LongTextsAreCutToTheFieldSizes)
{
    // Characters, not bytes: "ç" takes two bytes.
    std::string modelo = "@QRCode ";
    // The text has 8 + 20100 = 20108 characters. The cut at 20000 keeps the mark and 19992 of the
    // "ç"; a cut at 20000 bytes would keep 9996.
    for (int i = 0; i < 20100; ++i) modelo += "ç";
    ExecRaw("UPDATE SeguroViagemCertificadoModelo SET Modelo = " + QuotedRaw(modelo) + " WHERE Id = 88002");
    const std::string link = "https://vendas.test/qr/" + std::string(2100, 'x');
    api.RespostaQRCodeSeguro(RespostaHttp::Json(R"({"link_qrcode":")" + link + "\"}"));
    Certificado();
    auto cds = Pacote();
    EXPECT_EQ(cds->FieldByName("ModeloImpressao").AsString(), rtl::Copy(modelo, 1, 20000));
    // The link is 23 + 2100 = 2123 characters, all of one byte, so a plain substr gives the
    // expected 2000.
    EXPECT_EQ(cds->FieldByName("QRCode").AsString(), link.substr(0, 2000));

    // Without this the ticket would hold the certificate policy and the insurer policy together.
    ExecRaw("DELETE FROM SeguroViagemPassagem WHERE Passagem_Id = 88002");
    Seguradora();
    const std::string pdf = "https://seguradora.test/" + std::string(20100, 'p');
    ExecRaw("UPDATE SeguroViagemPassagem SET LinkPDF = " + QuotedRaw(pdf) + " WHERE Passagem_Id = 88002;"
            " UPDATE MyOrb.MSGPA50 SET NomePass = " + QuotedRaw(std::string(60, 'N')) + " WHERE Id = 88002");
    cds = Pacote();
    EXPECT_EQ(cds->FieldByName("LinkPDF").AsString(), pdf.substr(0, 20000));
    // The name is changed on insurance ticket 88002 alone, so the printed name comes from there,
    // cut from 60 to 50.
    EXPECT_EQ(cds->FieldByName("NomePassageiro").AsString(), std::string(50, 'N'));
}

TEST_F(Impressao, FailedQRCodeRequestIsLoggedAndLeavesTheLinkEmpty)
{
    Certificado();
    api.RespostaQRCodeSeguro(RespostaHttp::Json(R"({"message":"falha"})", 500));
    // Pacote has to run before the log is read, since its request is what writes the line. The
    // failure gives an empty link and not an exception.
    EXPECT_EQ(Pacote()->FieldByName("QRCode").AsString(), "");
    const std::string log = LerArquivo("log/QRCode.txt");
    EXPECT_NE(log.find(" HTTP Error: 500 Internal Server Error\n"), std::string::npos) << log;
    // The key goes out in the Authorization header and must not be copied into the log.
    EXPECT_EQ(log.find(kChaveApi), std::string::npos);

    // A blank sales API address fails the print data, but only where a link is needed.
    DefinirParametro("APIv4URL", "");
    EXPECT_EQ(Mensagem([&] { vendas.CarregarSeguroViagemImpressao(88002); }),
              "Parâmetro não configurado para geração do QRCode Produção: APIv4URL");
    // The address is still blank here; the print data loads again because the new template has no
    // mark.
    ExecRaw("UPDATE SeguroViagemCertificadoModelo SET Modelo = 'Sem link' WHERE Id = 88002");
    EXPECT_EQ(Pacote()->FieldByName("QRCode").AsString(), "");
}
