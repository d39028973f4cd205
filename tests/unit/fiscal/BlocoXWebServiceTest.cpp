// The BlocoX calls against a local stand-in of the authority's service: the Reducao Z road from the
// signed file to the receipt, the failures that make a call false, the kept files, the other calls'
// requests, and the shared Reducao Z log.
#include "fiscal/ZuBlocoX.DFeWebService.h"
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"
#include "fiscal/ZuBlocoX.WebServices.h"
#include "fiscal/ZuBlocoX.h"

#include "common/ZuUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/fakes/FakeBlocoX.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <thread>

using namespace fiscal;
using fakes::FakeBlocoX;
using fakes::FakeHttpsCliente;
using fiscalteste::Falha;
using korvane::test::Certificados;
using korvane::test::LerArquivo;

namespace {

FakeHttpsCliente::Opcoes Servidor() {
    const auto& c = Certificados();
    return {c.servidor.certificado, c.servidor.chave, c.ca, true};
}

std::vector<std::string> Linhas(const std::string& texto, const std::string& sep = "\r\n") {
    std::vector<std::string> r;
    std::size_t p = 0;
    for (std::size_t q; (q = texto.find(sep, p)) != std::string::npos; p = q + sep.size()) r.push_back(texto.substr(p, q - p));
    if (p < texto.size()) r.push_back(texto.substr(p));
    return r;
}

class BlocoXWebService : public fiscalteste::ComPasta {
protected:
    void SetUp() override {
        ComPasta::SetUp();
        RegistrarXmlSignLinux();
        SetPastaAplicacao(pasta.string());
        // Two names of the one fake tell the environments apart.
        DefinirEnderecosBlocoX({fake.Host(), "https://127.0.0.1:" + fake.Host().substr(fake.Host().rfind(':') + 1),
                                FakeBlocoX::kNameSpace});
        auto& conf = blocox.Configuracoes();
        conf.Geral().SetSSLLib(libOpenSSL);
        conf.Certificados().SetArquivoPFX(Certificados().empresaPfx);
        conf.Certificados().SetSenha(Certificados().senhaPfx);
        conf.WebServices().SetAmbiente(taProducao);
        conf.WebServices().SetTimeOut(3000);
        conf.Arquivos().SetPathSalvar((pasta / "salvos").string());
        conf.Geral().Salvar = false;
        conf.WebServices().Salvar = false;
        blocox.SSL()->ArquivoCA = Certificados().ca;
    }
    void TearDown() override {
        DefinirEnderecosBlocoX({});
        SetPastaAplicacao("");
        ComPasta::TearDown();
    }

    // The day's Reducao Z, signed and saved, as the road hands it to the call.
    std::string ReducaoZAssinada() {
        auto& z = blocox.ReducoesZ();
        z.CRZ = 12;
        z.COO = 3456;
        z.CRO = 1;
        z.GT = 987654;
        z.VendaBrutaDiaria = 12345;
        z.DataReferencia = rtl::EncodeDate(2026, 12, 25);
        z.DataHoraEmissaoReducaoZ = rtl::EncodeDateTime(2026, 12, 25, 23, 50, 0, 0);
        const std::string arquivo = (pasta / "reducaoz.xml").string();
        z.SaveToFile(arquivo, true);
        return LerArquivo(arquivo);
    }

    std::string Log() {
        std::error_code ec;
        return std::filesystem::exists(ArquivoLogReducaoZ(), ec) ? LerArquivo(ArquivoLogReducaoZ()) : "";
    }

    std::vector<std::string> Salvos() {
        std::vector<std::string> r;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(pasta / "salvos", ec)) r.push_back(e.path().filename());
        std::sort(r.begin(), r.end());
        return r;
    }

    FakeBlocoX fake{Servidor()};
    TZuBlocoX blocox;
    TTransmitirArquivoBlocoX& transmitir = blocox.WebServices().TransmitirArquivoBlocoX();
};

TEST_F(BlocoXWebService, ReducaoZRoadGivesTheReceipt) {
    const std::string xml = ReducaoZAssinada();
    transmitir.SetXML(xml);
    ASSERT_TRUE(transmitir.Executar()) << transmitir.Msg();
    EXPECT_EQ(transmitir.Recibo, FakeBlocoX::kReciboSucesso);
    EXPECT_EQ(transmitir.SituacaoProcCod, 0);
    EXPECT_EQ(transmitir.SituacaoProcStr, "Aguardando processamento");
    EXPECT_EQ(transmitir.Mensagem, "Arquivo recebido com sucesso");

    const auto pedidos = fake.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(FakeBlocoX::Conferir(pedidos[0], "TransmitirArquivo", false, false), std::vector<std::string>{});
    EXPECT_EQ(transmitir.URL(), fake.Host() + "/wsDfeSiv/BlocoX.asmx?op=TransmitirArquivo");
    EXPECT_EQ(pedidos[0].Cabecalho("Content-Type").rfind("application/soap+xml", 0), 0u);

    // The body: base64 of a one-entry zip whose file is the signed Reducao Z, as saved.
    const std::string corpo = FakeBlocoX::ConteudoDoCorpo(pedidos[0].Corpo, "TransmitirArquivo");
    ASSERT_EQ(corpo.rfind("<pXmlCompactado>", 0), 0u);
    const std::string b64 = corpo.substr(16, corpo.size() - 16 - 17);
    EXPECT_EQ(corpo.substr(corpo.size() - 17), "</pXmlCompactado>");
    std::string nome, conteudo, erro;
    ASSERT_TRUE(FakeBlocoX::AbrirZipBase64(b64, nome, conteudo, erro)) << erro;
    EXPECT_EQ(nome, "TransmitirArquivo.xml");
    EXPECT_EQ(conteudo, xml);
    ASSERT_TRUE(FakeBlocoX::CertificadoDaAssinaturaConfere(conteudo, Certificados().ca, erro)) << erro;
    std::string msg;
    EXPECT_TRUE(blocox.SSL()->VerificarAssinatura(conteudo, msg, "Mensagem")) << msg;

    // The zipped text is made once and kept across runs until XML changes.
    const std::string cache = transmitir.XMLCompactado();
    EXPECT_EQ(cache, b64);
    ASSERT_TRUE(transmitir.Executar());
    EXPECT_EQ(transmitir.XMLCompactado(), cache);
    transmitir.SetXML(xml + " ");
    EXPECT_NE(transmitir.XMLCompactado(), cache);
    // An already zipped text goes out unchanged.
    transmitir.SetXMLCompactado("QUJD");
    ASSERT_TRUE(transmitir.Executar());
    EXPECT_EQ(FakeBlocoX::ConteudoDoCorpo(fake.Pedidos().back().Corpo, "TransmitirArquivo"),
              "<pXmlCompactado>QUJD</pXmlCompactado>");
}

TEST_F(BlocoXWebService, RefusalAndNs2AreRead) {
    transmitir.SetXML("<ReducaoZ/>");
    fake.Responder(FakeBlocoX::Roteiro::Recusa);
    ASSERT_TRUE(transmitir.Executar()); // the result element came: the refusal is in the codes
    EXPECT_EQ(transmitir.Recibo, FakeBlocoX::kReciboRecusa);
    EXPECT_EQ(transmitir.SituacaoProcCod, 2);
    EXPECT_EQ(transmitir.SituacaoProcStr, "Rejeitado");
    EXPECT_EQ(transmitir.Mensagem, "Assinatura inválida");

    fake.Responder(FakeBlocoX::Roteiro::PrefixoNs2);
    ASSERT_TRUE(transmitir.Executar());
    EXPECT_EQ(transmitir.Recibo, FakeBlocoX::kReciboSucesso);
    EXPECT_EQ(transmitir.SituacaoProcCod, 0);
    EXPECT_EQ(transmitir.RetWS().rfind("<Resposta", 0), 0u);
}

TEST_F(BlocoXWebService, FailuresGiveFalseWithoutAnException) {
    transmitir.SetXML("<ReducaoZ/>");
    const std::regex linhaErro("\\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d - Erro ao tansmitir: (\\d+)\r\nHttp: (-?\\d+)\r\n"
                               "Url: ([^\r]*)\r\nEnviado: <soap:Envelope [^\r]*</soap:Envelope>\r\n");
    struct Caso {
        const char* nome;
        FakeBlocoX::Roteiro roteiro;
        int atrasoMs;
        bool registra;
        const char* http;
    } casos[] = {
        {"no result element", FakeBlocoX::Roteiro::SemResultado, 0, false, ""},
        {"HTTP 500 with a fault", FakeBlocoX::Roteiro::FalhaSoap, 0, true, "500"},
        {"time-out", FakeBlocoX::Roteiro::Demora, 2000, true, "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove(ArquivoLogReducaoZ());
        fake.Responder(c.roteiro, c.atrasoMs);
        if (c.atrasoMs) blocox.Configuracoes().WebServices().SetTimeOut(500);
        bool resultado = true;
        EXPECT_NO_THROW(resultado = transmitir.Executar());
        EXPECT_FALSE(resultado);
        EXPECT_TRUE(transmitir.Recibo.empty());
        const std::string log = Log();
        if (!c.registra) {
            EXPECT_EQ(log, "");
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(log, m, linhaErro)) << log;
        EXPECT_EQ(m[1].str(), c.http);
        EXPECT_NE(m[2].str(), "");
        EXPECT_EQ(m[3].str(), transmitir.URL());
    }
}

TEST_F(BlocoXWebService, TransmitErrorHandlerRetriesOrMarksHandled) {
    transmitir.SetXML("<ReducaoZ/>");
    fake.Responder(FakeBlocoX::Roteiro::FalhaSoap);
    int chamadas = 0;
    blocox.OnTransmitError = [&](int http, int, const std::string& url, const std::string& enviado,
                                 const std::string& acao, bool& retentar, bool& tratado) {
        ++chamadas;
        EXPECT_EQ(http, 500);
        EXPECT_EQ(url, transmitir.URL());
        EXPECT_EQ(enviado, transmitir.EnvelopeSoap());
        EXPECT_EQ(acao, std::string(FakeBlocoX::kNameSpace) + "TransmitirArquivo");
        if (chamadas == 1) {
            retentar = true;
            fake.Responder(FakeBlocoX::Roteiro::FalhaSoap);
        } else {
            tratado = true;
        }
    };
    EXPECT_FALSE(transmitir.Executar()); // handled: an empty reply, no result element
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(fake.Pedidos().size(), 2u);

    // A retry that then succeeds.
    chamadas = 0;
    fake.Limpar();
    blocox.OnTransmitError = [&](int, int, const std::string&, const std::string&, const std::string&,
                                 bool& retentar, bool&) {
        ++chamadas;
        retentar = true;
        fake.Responder(FakeBlocoX::Roteiro::Sucesso);
    };
    EXPECT_TRUE(transmitir.Executar());
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(transmitir.Recibo, FakeBlocoX::kReciboSucesso);
}

TEST_F(BlocoXWebService, ExpiredCertificateSendsNothing) {
    blocox.Configuracoes().Certificados().SetArquivoPFX(Certificados().expiradoPfx);
    transmitir.SetXML("<ReducaoZ/>");
    EXPECT_FALSE(transmitir.Executar());
    EXPECT_TRUE(fake.Pedidos().empty());
    const auto linhas = Linhas(Log());
    ASSERT_EQ(linhas.size(), 1u);
    const std::string venc = rtl::FormatDateTime("dd/mm/yyyy", blocox.SSL()->CertDataVenc());
    EXPECT_TRUE(std::regex_match(linhas[0], std::regex("\\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d - "
                                                       "Data de Validade do Certificado já expirou: " + venc)))
        << linhas[0];
    EXPECT_EQ(transmitir.Msg(), "Data de Validade do Certificado já expirou: " + venc);

    // Without the check the send goes out (and the handshake is what refuses it).
    blocox.Configuracoes().Certificados().VerificarValidade = false;
    EXPECT_FALSE(transmitir.Executar());
    EXPECT_NE(Log().find(" - Erro ao tansmitir: "), std::string::npos);
}

TEST_F(BlocoXWebService, HomologationChangesTheHostNotTheNamespace) {
    transmitir.SetXML("<ReducaoZ/>");
    blocox.Configuracoes().WebServices().SetAmbiente(taHomologacao);
    ASSERT_TRUE(transmitir.Executar()) << transmitir.Msg();
    EXPECT_EQ(transmitir.URL().rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(transmitir.Servico(), FakeBlocoX::kNameSpace);
    EXPECT_EQ(FakeBlocoX::Conferir(fake.Pedidos().at(0), "TransmitirArquivo", false, false),
              std::vector<std::string>{});
}

TEST_F(BlocoXWebService, MissingSettingsRaise) {
    transmitir.SetXML("<ReducaoZ/>");
    DefinirEnderecosBlocoX({"", fake.Host(), FakeBlocoX::kNameSpace}); // production has no host
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { transmitir.Executar(); }),
              "URL não definida para: TTransmitirArquivoBlocoX");
    DefinirEnderecosBlocoX({fake.Host(), fake.Host(), ""});
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { transmitir.Executar(); }),
              "Servico não definido para: TTransmitirArquivoBlocoX");
    // Tempuri calls need no namespace setting.
    EXPECT_TRUE(blocox.WebServices().ConsultarBlocoX().Executar());
    EXPECT_EQ(fake.Pedidos().size(), 1u);
}

TEST_F(BlocoXWebService, KeptFilesFollowTheTwoSwitches) {
    transmitir.SetXML("<ReducaoZ/>");
    struct Caso {
        bool geral, webServices;
        std::vector<std::string> sufixos;
    } casos[] = {
        {false, false, {}},
        {true, false, {"-enviado.xml", "-resposta.xml"}},
        {false, true, {"-enviado-soap.xml", "-resposta-soap.xml"}},
        {true, true, {"-enviado-soap.xml", "-enviado.xml", "-resposta-soap.xml", "-resposta.xml"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.geral) + std::to_string(c.webServices));
        std::filesystem::remove_all(pasta / "salvos");
        blocox.Configuracoes().Geral().Salvar = c.geral;
        blocox.Configuracoes().WebServices().Salvar = c.webServices;
        ASSERT_TRUE(transmitir.Executar());
        const auto salvos = Salvos();
        ASSERT_EQ(salvos.size(), c.sufixos.size());
        for (std::size_t i = 0; i < salvos.size(); ++i) {
            EXPECT_TRUE(std::regex_match(salvos[i], std::regex("\\d{14}" + std::regex_replace(c.sufixos[i],
                                                                std::regex("\\."), "\\."))))
                << salvos[i];
            const std::string conteudo = LerArquivo((pasta / "salvos" / salvos[i]).string());
            const std::string& sufixo = c.sufixos[i];
            const std::string esperado = sufixo == "-enviado.xml"        ? transmitir.DadosMsg()
                                         : sufixo == "-enviado-soap.xml" ? transmitir.EnvelopeSoap()
                                         : sufixo == "-resposta.xml"     ? transmitir.RetWS()
                                                                         : transmitir.RetornoWS();
            EXPECT_NE(conteudo.find(esperado), std::string::npos) << salvos[i];
        }
    }
}

TEST_F(BlocoXWebService, PasswordReachesNeitherLogNorKeptFiles) {
    blocox.Configuracoes().Geral().Salvar = true;
    blocox.Configuracoes().WebServices().Salvar = true;
    transmitir.SetXML(ReducaoZAssinada());
    ASSERT_TRUE(transmitir.Executar());
    fake.Responder(FakeBlocoX::Roteiro::FalhaSoap);
    EXPECT_FALSE(transmitir.Executar());
    blocox.Configuracoes().Certificados().SetArquivoPFX(Certificados().expiradoPfx);
    EXPECT_FALSE(transmitir.Executar());

    const std::string senha = Certificados().senhaPfx;
    const std::string log = Log();
    ASSERT_NE(log.find("Erro ao tansmitir: 500"), std::string::npos);
    EXPECT_EQ(log.find(senha), std::string::npos);
    ASSERT_FALSE(Salvos().empty());
    for (const auto& s : Salvos())
        EXPECT_EQ(LerArquivo((pasta / "salvos" / s).string()).find(senha), std::string::npos) << s;
}

// Every other call, sent once: address, action, body element and request content.
TEST_F(BlocoXWebService, TheOtherCallsRequests) {
    auto& ws = blocox.WebServices();
    const std::string base = "<Pedido><Ie>123</Ie></Pedido>";
    ws.EnviarBlocoX().SetXML(base);
    ws.ConsultarBlocoX().Recibo = "R-9";
    ws.ConsultarBlocoX().UsarCData = true; // no effect outside the pXml form
    ws.ValidarBlocoX().XML = "<a b=\"1\">x & y</a>";
    ws.ValidarBlocoX().ValidarAssinaturaDigital = true;
    ws.ListarArquivosBlocoX().UsarCData = true;
    ws.CancelarArquivoBlocoX().UsarCData = true;
    struct Caso {
        TWebServiceBlocoX* chamada;
        const char* operacao;
        bool recepcao, tempuri, comConsulta;
        std::string dados; // "" : the zipped form, checked apart
    } casos[] = {
        {&ws.EnviarBlocoX(), "Enviar", true, true, false, ""},
        {&ws.ConsultarBlocoX(), "Consultar", true, true, true, "<pRecibo>R-9</pRecibo>"},
        {&ws.ValidarBlocoX(), "Validar", true, true, true,
         "<pXml>&lt;a b=&quot;1&quot;&gt;x &amp; y&lt;/a&gt;</pXml><pValidarPafEcfEEcf>false</pValidarPafEcfEEcf>"
         "<pValidarAssinaturaDigital>true</pValidarAssinaturaDigital>"},
        {&ws.ConsultarProcessamentoArquivoBlocoX(), "ConsultarProcessamentoArquivo", false, false, true, ""},
        {&ws.ConsultarHistoricoArquivoBlocoX(), "ConsultarHistoricoArquivo", false, false, true, ""},
        {&ws.ListarArquivosBlocoX(), "ListarArquivos", false, false, true, "<pXml><![CDATA[" + base + "]]></pXml>"},
        {&ws.DownloadArquivoBlocoX(), "DownloadArquivo", false, false, true, ""},
        {&ws.CancelarArquivoBlocoX(), "CancelarArquivo", false, false, true, "<pXml><![CDATA[" + base + "]]></pXml>"},
        {&ws.ReprocessarArquivoBlocoX(), "ReprocessarArquivo", false, false, true, ""},
        {&ws.ConsultarPendenciasContribuinteBlocoX(), "ConsultarPendenciasContribuinte", false, false, true, ""},
        {&ws.ConsultarPendenciasDesenvolvedorPafEcfBlocoX(), "ConsultarPendenciasDesenvolvedorPafEcf", false, false,
         true, ""},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.operacao);
        if (auto* p = dynamic_cast<TWebServiceBlocoXPXml*>(c.chamada)) {
            p->XML = base;
            if (c.dados.empty()) c.dados = "<pXml>" + base + "</pXml>";
        }
        fake.Limpar();
        ASSERT_TRUE(c.chamada->Executar()) << c.chamada->Msg();
        const auto pedidos = fake.Pedidos();
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(FakeBlocoX::Conferir(pedidos[0], c.operacao, c.recepcao, c.tempuri, c.comConsulta),
                  std::vector<std::string>{});
        EXPECT_EQ(c.chamada->BodyElement(), c.operacao);
        const std::string corpo = FakeBlocoX::ConteudoDoCorpo(pedidos[0].Corpo, c.operacao);
        if (!c.dados.empty()) {
            EXPECT_EQ(corpo, c.dados);
            continue;
        }
        ASSERT_EQ(corpo.rfind("<pXmlZipado>", 0), 0u);
        std::string nome, conteudo, erro;
        ASSERT_TRUE(FakeBlocoX::AbrirZipBase64(corpo.substr(12, corpo.size() - 25), nome, conteudo, erro)) << erro;
        EXPECT_EQ(nome, "Enviar.xml");
        EXPECT_EQ(conteudo, base);
    }
    // Replies read by the two calls that have a reader.
    EXPECT_EQ(ws.EnviarBlocoX().Recibo, FakeBlocoX::kReciboSucesso);
    EXPECT_EQ(ws.EnviarBlocoX().Versao, "1.00");
    EXPECT_EQ(ws.ConsultarBlocoX().Recibo, FakeBlocoX::kReciboSucesso);
    EXPECT_EQ(ws.ConsultarPendenciasDesenvolvedorPafEcfBlocoX().ArqEnv(), "blx-cdv");
}

TEST(BlocoXWebServiceLog, ConcurrentAppendsKeepWholeLines) {
    const auto pasta = std::filesystem::temp_directory_path() / ("blocox-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    SetPastaAplicacao(pasta.string());
    GravarLogReducaoZ("anterior");
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                GravarLogReducaoZ("thread " + std::to_string(t) + " linha " + std::to_string(i) + " " +
                                  std::string(200, static_cast<char>('a' + t)));
        });
    for (auto& th : threads) th.join();
    const auto linhas = Linhas(LerArquivo(ArquivoLogReducaoZ()));
    SetPastaAplicacao("");
    std::filesystem::remove_all(pasta);

    ASSERT_EQ(linhas.size(), 801u);
    EXPECT_NE(linhas[0].find(" - anterior"), std::string::npos); // appended after what was there
    const std::regex forma("\\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d - thread (\\d+) linha (\\d+) ([a-p])+");
    std::set<std::string> vistas;
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(linhas[i], m, forma)) << linhas[i];
        EXPECT_EQ(m[3].str()[0], 'a' + std::stoi(m[1].str()));
        vistas.insert(m[1].str() + "/" + m[2].str());
    }
    EXPECT_EQ(vistas.size(), 800u);
}

} // namespace
