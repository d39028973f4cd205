// The BlocoX component and its fiscal-document base: construction and defaults, writing XML files,
// finding schema files, looking up service parameters, the error hook and e-mail.
#include "fiscal/ZuBlocoX.h"
#include "fiscal/ZuMail.h"

#include "tests/fakes/FakeSmtp.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace fiscal;
using fiscalteste::Falha;
using korvane::test::Certificados;
using korvane::test::LerArquivo;

namespace {

constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

TEST(BlocoXComponente, DefaultsComeFromTheDeploymentSettings) {
    const TZuBlocoXPadroes antes = PadroesBlocoX();
    {
        DefinirPadroesBlocoX({});
        TZuBlocoX vazio;
        EXPECT_EQ(vazio.PafECF().NumeroCredenciamento + vazio.ECF().NumeroCredenciamento + vazio.Estabelecimento().Cnpj +
                      vazio.PafECF().CnpjDesenvolvedor + vazio.Estabelecimento().NomeEmpresarial +
                      vazio.PafECF().NomeEmpresarialDesenvolvedor + vazio.Estabelecimento().Ie,
                  "");
    }
    DefinirPadroesBlocoX({"CRED-9", "11222333000181", "VIACAO TESTE LTDA", "110042490114"});
    TZuBlocoX bx;
    DefinirPadroesBlocoX(antes);
    struct Campo {
        const char* nome;
        std::string valor, esperado;
    };
    const Campo campos[] = {
        {"PafECF.Versao", bx.PafECF().Versao, "02.05"},
        {"PafECF.NomeComercial", bx.PafECF().NomeComercial, "ZGV"},
        {"PafECF.NumeroCredenciamento", bx.PafECF().NumeroCredenciamento, "CRED-9"},
        {"PafECF.CnpjDesenvolvedor", bx.PafECF().CnpjDesenvolvedor, "11222333000181"},
        {"PafECF.NomeEmpresarialDesenvolvedor", bx.PafECF().NomeEmpresarialDesenvolvedor, "VIACAO TESTE LTDA"},
        {"Estabelecimento.Cnpj", bx.Estabelecimento().Cnpj, "11222333000181"},
        {"Estabelecimento.Ie", bx.Estabelecimento().Ie, "110042490114"},
        {"Estabelecimento.NomeEmpresarial", bx.Estabelecimento().NomeEmpresarial, "VIACAO TESTE LTDA"},
        {"ECF.Versao", bx.ECF().Versao, "01.00.00"},
        {"ECF.NumeroCredenciamento", bx.ECF().NumeroCredenciamento, "CRED-9"},
        {"ECF.Modelo", bx.ECF().Modelo, "FS800i"},
        {"ECF.Marca", bx.ECF().Marca, "DARUMA AUTOMAÇÃO"},
        {"ECF.Tipo", bx.ECF().Tipo, "IF-ECF"},
        {"ECF.NumeroFabricacao", bx.ECF().NumeroFabricacao, ""},
        {"ECF.Caixa", bx.ECF().Caixa, ""},
    };
    for (const Campo& c : campos) EXPECT_EQ(c.valor, c.esperado) << c.nome;
}

TEST(BlocoXComponente, ConstructionWiresConfigurationFacadeAndFiles) {
    TZuBlocoX bx;
    // The configuration is the component's own, of the BlocoX kind, and reaches the facade.
    EXPECT_EQ(bx.TZuDFe::Configuracoes().Name, "Configuracoes");
    EXPECT_NE(dynamic_cast<TConfiguracoesBlocoX*>(&bx.TZuDFe::Configuracoes()), nullptr);
    EXPECT_EQ(&bx.Configuracoes().Dono(), static_cast<IDFeDono*>(&bx));
    bx.Configuracoes().WebServices().SetTimeOut(12345);
    bx.Configuracoes().WebServices().SetProxyHost("proxy.test");
    EXPECT_EQ(bx.SSL()->TimeOut(), 12345);
    EXPECT_EQ(bx.SSL()->ProxyHost(), "proxy.test");
    // The two files belong to the component.
    EXPECT_EQ(bx.ReducoesZ().Owner(), &bx);
    EXPECT_EQ(bx.Estoque().Owner(), &bx);
    // About is fixed whatever is assigned.
    bx.SetAbout("outro");
    EXPECT_EQ(bx.About(), "ZuBlocoX Ver: 1.1.0a");
    TZuDFe base;
    EXPECT_EQ(base.About(), "ZuDFe Ver: 0.1.0a");
    EXPECT_EQ(base.GetNomeModeloDFe() + base.GetNameSpaceURI(), "");
    // A configuration needs a fiscal-document owner.
    TZuComponent qualquer;
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { TConfiguracoes c(&qualquer); }),
              "Owner de TConfiguracoes deve ser do tipo TZuDFe");
}

TEST(BlocoXComponente, GerarExceptionGoesThroughTheLogHook) {
    TZuDFe dfe;
    std::vector<std::string> linhas;
    bool tratar = false;
    dfe.OnGerarLog = [&](const std::string& linha, bool& Tratado) {
        linhas.push_back(linha);
        Tratado = tratar;
    };
    const rtl::Exception causa("disco cheio");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { dfe.GerarException("Falhou", &causa); }), "Falhou\r\ndisco cheio");
    tratar = true;
    EXPECT_NO_THROW(dfe.GerarException("Tratado"));
    EXPECT_EQ(linhas, (std::vector<std::string>{"ERRO: Falhou\r\ndisco cheio", "ERRO: Tratado"}));
    bool t = true;
    dfe.FazerLog("", t);
    EXPECT_FALSE(t);
    EXPECT_EQ(linhas.size(), 2u);
}

// ---- Gravar -------------------------------------------------------------------------------------

class BlocoXGravar : public fiscalteste::ComPasta {};

TEST_F(BlocoXGravar, FolderRulesAndDeclaration) {
    TZuDFe dfe;
    const std::string salvar = (pasta / "salvar" / "sub").string();
    dfe.Configuracoes().Arquivos().SetPathSalvar(salvar);
    const std::string outra = (pasta / "outra").string();
    struct Caso {
        const char* nome;
        std::string arquivo, aPath;
        std::string conteudo;
        bool utf8;
        std::string gravado, esperado;
    };
    const std::string declarado = "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>á</a>";
    const Caso casos[] = {
        {"bare name into PathSalvar (created), declaration prefixed", "a.xml", "", "<a>x</a>", true,
         salvar + "/a.xml", std::string(kDecl) + "<a>x</a>"},
        {"bare name into aPath", "b.xml", outra, "<b/>", true, outra + "/b.xml", std::string(kDecl) + "<b/>"},
        {"the name's own folder wins over aPath", (pasta / "propria" / "c.xml").string(), outra, "<c/>", true,
         (pasta / "propria" / "c.xml").string(), std::string(kDecl) + "<c/>"},
        {"already declared: unchanged", "d.xml", "", declarado, true, salvar + "/d.xml", declarado},
        {"not UTF-8, undeclared: converted and declared", "e.xml", "", "<e>é</e>", false, salvar + "/e.xml",
         std::string(kDecl) + "<e>é</e>"},
        {"the marker <-><-> is dropped", "f.xml", "", "<f><-><->1<-><-></f>", true, salvar + "/f.xml",
         std::string(kDecl) + "<f>1</f>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(dfe.Gravar(c.arquivo, c.conteudo, c.aPath, c.utf8));
        EXPECT_EQ(LerArquivo(c.gravado), c.esperado);
    }
    // Written anew.
    EXPECT_TRUE(dfe.Gravar("a.xml", "<z/>"));
    EXPECT_EQ(LerArquivo(salvar + "/a.xml"), std::string(kDecl) + "<z/>");
}

TEST_F(BlocoXGravar, FailuresRaiseOrReturnFalseWhenTheLogTakesThem) {
    TZuDFe dfe;
    dfe.Configuracoes().Arquivos().SetPathSalvar(pasta.string());
    Arquivo("ocupado", "um arquivo no lugar da pasta");
    const std::string bloqueado = (pasta / "ocupado" / "x.xml").string();

    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { dfe.Gravar("", "<a/>"); }),
              "Erro ao salvar.\r\nNome de arquivo não informado");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { dfe.Gravar((pasta / "sub/").string(), "<a/>"); }),
              "Erro ao salvar.\r\nNome de arquivo não informado");
    const std::string msg = Falha<EZuBlocoXDFeException>([&] { dfe.Gravar(bloqueado, "<a/>"); });
    EXPECT_EQ(msg.rfind("Erro ao salvar.\r\n", 0), 0u) << msg;
    EXPECT_GT(msg.size(), std::string("Erro ao salvar.\r\n").size());

    std::string registrado;
    dfe.OnGerarLog = [&](const std::string& linha, bool& Tratado) {
        registrado = linha;
        Tratado = true;
    };
    EXPECT_FALSE(dfe.Gravar(bloqueado, "<a/>"));
    EXPECT_EQ(registrado, "ERRO: " + msg);
}

// ---- AchaArquivoSchema --------------------------------------------------------------------------

TEST_F(BlocoXGravar, SchemaLookup) {
    for (const char* n : {"bx.xsd", "bx_v1.00.xsd", "bx_v2.00.xsd", "bx_v3.50.xsd", "bx_vxx.xsd", "outro_v9.00.xsd",
                          "bx_v2.50.txt"})
        Arquivo(n, "<xs:schema/>");
    TZuDFe dfe;
    dfe.Configuracoes().Arquivos().SetPathSchemas(pasta.string());
    const std::string p = pasta.string() + "/";
    struct Caso {
        std::string nome;
        double versao;
        std::string esperado;
        double versaoFinal;
    };
    const Caso casos[] = {
        {"bx", 0, p + "bx.xsd", 0},              // no version: the plain name
        {"bx", 2, p + "bx_v2.00.xsd", 2},        // exact
        {"bx", 3, p + "bx_v2.00.xsd", 2},        // the highest not above the one asked
        {"bx", 9, p + "bx_v3.50.xsd", 3.5},
        {"bx", 0.5, "", 0},                      // none low enough
        {"bx", -1, "", -1},                      // no search below zero
        {"nada", 0, "", 0},
        {"", 7, "", 7},                          // an empty name returns at once
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome + " " + std::to_string(c.versao));
        double v = c.versao;
        EXPECT_EQ(dfe.AchaArquivoSchema(c.nome, v), c.esperado);
        EXPECT_DOUBLE_EQ(v, c.versaoFinal);
    }

    TZuDFe semSchemas;
    const std::string vazia = (pasta / "vazia").string();
    std::filesystem::create_directories(vazia);
    semSchemas.Configuracoes().Arquivos().SetPathSchemas(vazia);
    double v = 1;
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { semSchemas.AchaArquivoSchema("bx", v); }),
              "Nenhum arquivo de Schema encontrado na pasta: \r\n" + vazia + "/");
}

// ---- Service parameters -------------------------------------------------------------------------

const char* kParams =
    "[BlocoX_SP_H]\n"
    "Consulta_1.00=https://h.test/v1\n"
    "Consulta_2.00=https://h.test/v2\n"
    "Consulta=https://h.test/plain\n"
    "WSDL=Espacos\n"
    "SoapAction=Acoes\n"
    "[Espacos]\n"
    "Consulta_2.00=urn:ns2\n"
    "[Acoes]\n"
    "Consulta=urn:acao\n"
    "[BlocoX_SP_P]\n"
    "Consulta=https://p.test\n"
    "[BlocoX_RJ_H]\n"
    "Usar=BlocoX_RS_H\n"
    "[BlocoX_RS_H]\n"
    "Usar=BlocoX_SP_H\n"
    "[BlocoX_MG_H]\n"
    "Usar=BlocoX_BA_H\n"
    "[BlocoX_BA_H]\n"
    "Usar=blocox_mg_h\n"
    "[BlocoX_PR_H]\n"
    "Usar=Nenhuma\n"
    "[BlocoX_ES_H]\n"
    "Outra=1\n";

TEST(BlocoXParametros, LerServicoDeParams) {
    TZuDFe dfe;
    dfe.Configuracoes().WebServices().Params().SetText(kParams);
    struct Caso {
        std::string uf;
        TpcnTipoAmbiente amb;
        double versao;
        std::string url, servico, acao, erro;
        double versaoFinal;
    };
    const std::string arq = " no arquivo \"ZuServicos\"";
    const Caso casos[] = {
        {"SP", taHomologacao, 2, "https://h.test/v2", "urn:ns2", "urn:acao", "", 2},
        {"SP", taHomologacao, 1.5, "https://h.test/v1", "", "urn:acao", "", 1},
        {"SP", taHomologacao, 0.5, "https://h.test/plain", "", "urn:acao", "", 0},
        {"SP", taProducao, 2, "https://p.test", "", "", "", 0},
        {"RJ", taHomologacao, 3, "https://h.test/v2", "urn:ns2", "urn:acao", "", 2}, // two redirections
        {"MG", taHomologacao, 1, "", "", "", "Redirecionamento circular detectado: Sessão \"blocox_mg_h\"" + arq, 0},
        {"PR", taHomologacao, 1, "", "", "", "Sessão \"Nenhuma\", não encontrada" + std::string(" no arquivo \"ZuServicos\""), 0},
        {"ES", taHomologacao, 1, "", "", "", "Sessão \"\", não encontrada no arquivo \"ZuServicos\"", 0},
        {"AM", taHomologacao, 1, "", "", "", "Sessão \"\", não encontrada no arquivo \"ZuServicos\"", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf + " " + std::to_string(c.versao));
        double v = c.versao;
        std::string url = "x", servico = "x", acao = "x";
        const std::string erro = Falha<EZuBlocoXDFeException>(
            [&] { dfe.LerServicoDeParams("BlocoX", c.uf, c.amb, "Consulta", v, url, servico, acao); });
        EXPECT_EQ(erro, c.erro);
        if (!c.erro.empty()) continue;
        EXPECT_EQ(url, c.url);
        EXPECT_EQ(servico, c.servico);
        EXPECT_EQ(acao, c.acao);
        EXPECT_DOUBLE_EQ(v, c.versaoFinal);
    }
    EXPECT_EQ(dfe.LerURLDeParams("BlocoX", "SP", taHomologacao, "Consulta", 1.9), "https://h.test/v1");
    EXPECT_DOUBLE_EQ(dfe.LerVersaoDeParams("BlocoX", "SP", taHomologacao, "Consulta", 1.9), 1);

    double v = 1;
    std::string url;
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { dfe.LerServicoDeParams("", "SP", taHomologacao, "C", v, url); }),
              "ModeloDFe não pode ser vazio");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { dfe.LerServicoDeParams("BlocoX", "", taHomologacao, "C", v, url); }),
              "UF não pode ser vazia");

    // A missing section leaves the version as it was; the document is filled once and kept.
    v = 4;
    EXPECT_EQ(dfe.LerServicoChaveDeParams("Nenhuma", "Consulta", v), "");
    EXPECT_DOUBLE_EQ(v, 4);
    dfe.Configuracoes().WebServices().Params().SetText("[BlocoX_SP_H]\nConsulta=https://outra\n");
    EXPECT_EQ(dfe.LerURLDeParams("BlocoX", "SP", taHomologacao, "Consulta", 2), "https://h.test/v2");
}

TEST(BlocoXParametros, WithoutParametersTheProgramResourceIsMissing) {
    const std::filesystem::path nenhum = std::filesystem::temp_directory_path() / "blocox-sem-parametros.ini";
    TZuDFe dfe;
    dfe.Configuracoes().Arquivos().SetIniServicos(nenhum.string());
    double v = 1;
    std::string url;
    EXPECT_EQ(Falha<rtl::Exception>([&] { dfe.LerServicoDeParams("BlocoX", "SP", taHomologacao, "C", v, url); }),
              "Resource ZuServicos not found");
}

// ---- E-mail -------------------------------------------------------------------------------------

TEST(BlocoXEmail, FreedMailIsUnlinked) {
    TZuBlocoX bx;
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { bx.EnviarEmail("a@x.test", "Assunto"); }),
              "Componente ZuMail não associado");
    auto* mail = new TZuMail();
    bx.SetMAIL(mail);
    EXPECT_EQ(bx.MAIL(), mail);
    delete mail;
    EXPECT_EQ(bx.MAIL(), nullptr);
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { bx.EnviarEmail("a@x.test", "Assunto"); }),
              "Componente ZuMail não associado");
    // The other way round: a component freed first leaves the mail without a dangling watcher.
    TZuMail sobrevive;
    { TZuBlocoX curto; curto.SetMAIL(&sobrevive); }
}

TEST(BlocoXEmail, SendsThroughTheLinkedMail) {
    fakes::FakeSmtp::Opcoes o;
    o.usuario = "loja";
    o.senha = "s3cr3t-smtp";
    fakes::FakeSmtp smtp(o);
    TZuMail mail;
    mail.Host = "localhost";
    mail.Port = std::to_string(smtp.Porta());
    mail.Username = "loja";
    mail.Password = "s3cr3t-smtp";
    mail.SetTLS = true;
    mail.ArquivoCA = Certificados().ca;
    mail.From = "fiscal@korvane.test";
    mail.Subject = "anterior";
    mail.AddAddress("antigo@x.test"); // cleared by the send

    TZuBlocoX bx;
    bx.SetMAIL(&mail);
    rtl::TStringList mensagem, cc, responder;
    mensagem.Add("<p>Segue o <b>arquivo</b></p>");
    cc.Add("copia@x.test");
    responder.Add("responda@x.test");
    std::istringstream xml("<ReducaoZ/>");
    bx.EnviarEmail("contador@x.test", "BlocoX", &mensagem, &cc, nullptr, &xml, "reducaoz.xml", &responder);

    const auto msgs = smtp.Mensagens();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].para, (std::vector<std::string>{"contador@x.test", "copia@x.test"}));
    const std::string& d = msgs[0].dados;
    EXPECT_NE(d.find("Subject: BlocoX"), std::string::npos) << d;
    EXPECT_NE(d.find("Reply-To: responda@x.test"), std::string::npos) << d;
    EXPECT_NE(d.find("text/html"), std::string::npos);
    EXPECT_NE(d.find("Segue o arquivo"), std::string::npos); // the plain body, tags removed
    EXPECT_NE(d.find("reducaoz.xml"), std::string::npos);
    EXPECT_EQ(d.find("antigo@x.test"), std::string::npos);
}

} // namespace
