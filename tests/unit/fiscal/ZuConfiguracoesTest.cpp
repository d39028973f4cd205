#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"

#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace fiscal;

namespace {

// The facade as the configuration sees it: every call it receives, in order.
class EspelhoGravado : public ISSLEspelho {
public:
    std::vector<std::string> chamadas;
    std::string cnpj;

    void SetSSLCryptLib(TSSLCryptLib v) override { Anotar("cry", std::to_string(v)); }
    void SetSSLHttpLib(TSSLHttpLib v) override { Anotar("http", std::to_string(v)); }
    void SetSSLXmlSignLib(TSSLXmlSignLib v) override { Anotar("xs", std::to_string(v)); }
    void SetArquivoPFX(const std::string& v) override { Anotar("ArquivoPFX", v); }
    void SetDadosPFX(const std::string& v) override { Anotar("DadosPFX", v); }
    void SetNumeroSerie(const std::string& v) override { Anotar("NumeroSerie", v); }
    void SetSenha(const std::string& v) override { Anotar("Senha", v); }
    void SetTimeOut(int v) override { Anotar("TimeOut", std::to_string(v)); }
    void SetProxyHost(const std::string& v) override { Anotar("ProxyHost", v); }
    void SetProxyPort(const std::string& v) override { Anotar("ProxyPort", v); }
    void SetProxyUser(const std::string& v) override { Anotar("ProxyUser", v); }
    void SetProxyPass(const std::string& v) override { Anotar("ProxyPass", v); }
    std::string CertCNPJ() override { return cnpj; }

private:
    void Anotar(const std::string& nome, const std::string& valor) { chamadas.push_back(nome + "=" + valor); }
};

// A fiscal-document component as far as its configuration needs one.
class DonoDeTeste : public TZuComponent, public IDFeDono {
public:
    EspelhoGravado espelho;
    std::string modelo;
    ISSLEspelho* SSL() override { return &espelho; }
    std::string GetNomeModeloDFe() override { return modelo; }
};

TEST(ZuConfiguracoes, OwnerMustBeAFiscalDocumentComponent)
{
    TZuComponent outro;
    for (TZuComponent* dono : {&outro, static_cast<TZuComponent*>(nullptr)}) {
        try {
            TConfiguracoes c(dono);
            ADD_FAILURE() << "accepted";
        } catch (const EZuBlocoXDFeException& e) {
            EXPECT_EQ(e.Message(), "Owner de TConfiguracoes deve ser do tipo TZuDFe");
        }
    }
    EXPECT_EQ(outro.ComponentCount(), 0);

    DonoDeTeste dono;
    auto* c = new TConfiguracoesBlocoX(&dono);
    EXPECT_EQ(c->Owner(), &dono);
    ASSERT_EQ(c->ComponentCount(), 4);
    EXPECT_EQ(c->Components(0)->Name, "GeralConf");
    EXPECT_EQ(c->Components(3)->Name, "ArquivosConf");
    EXPECT_EQ(c->VersaoER, erv0204);
}

TEST(ZuConfiguracoes, SecurityLibrariesAreMirroredAndRecalculated)
{
    DonoDeTeste dono;
    TConfiguracoes c(&dono);
    auto& g = c.Geral();
    EXPECT_EQ(g.SSLLib(), libNone);
    g.SetSSLLib(libOpenSSL);
    EXPECT_EQ(g.SSLLib(), libOpenSSL);
    EXPECT_EQ(dono.espelho.chamadas, (std::vector<std::string>{"cry=1", "http=3", "xs=1"}));
    g.SetSSLHttpLib(httpNone);
    EXPECT_EQ(g.SSLLib(), libCustom);
    g.SetSSLCryptLib(cryNone);
    g.SetSSLXmlSignLib(xsNone);
    EXPECT_EQ(g.SSLLib(), libNone); // the three choices make up that library
    dono.espelho.chamadas.clear();
    g.SetSSLLib(libCustom);
    EXPECT_EQ(g.SSLLib(), libCustom);
    EXPECT_TRUE(dono.espelho.chamadas.empty());

    g.SetFormaEmissao(teOffLine);
    EXPECT_EQ(g.FormaEmissaoCodigo(), 9);
    EXPECT_EQ(g.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    g.SetFormatoAlerta("sem campos");
    EXPECT_EQ(g.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    g.SetFormatoAlerta("%MSG%");
    EXPECT_EQ(g.FormatoAlerta(), "%MSG%");
}

TEST(ZuConfiguracoes, WebServiceSettingsAreCorrectedOrIgnored)
{
    DonoDeTeste dono;
    TConfiguracoes c(&dono);
    auto& w = c.WebServices();
    EXPECT_EQ(w.UF(), "SP");
    EXPECT_EQ(w.UFCodigo(), 35);
    w.SetUF("sp");
    w.SetUF("XX");
    EXPECT_EQ(w.UF(), "SP");
    w.SetUF("PR");
    EXPECT_EQ(w.UFCodigo(), 41);
    EXPECT_EQ(w.AmbienteCodigo(), 2);
    w.SetAmbiente(taProducao);
    EXPECT_EQ(w.AmbienteCodigo(), 1);

    struct Caso {
        int tentativas, esperadas;
        std::uint32_t intervalo, esperado;
    };
    for (const Caso& k : {Caso{0, 5, 500, 1000}, Caso{-3, 5, 1000, 1000}, Caso{2, 2, 1001, 1001}}) {
        w.SetTentativas(k.tentativas);
        w.SetIntervaloTentativas(k.intervalo);
        EXPECT_EQ(w.Tentativas(), k.esperadas);
        EXPECT_EQ(w.IntervaloTentativas(), k.esperado);
    }

    w.SetTimeOut(5000); // unchanged: not passed on
    w.SetTimeOut(8000);
    w.SetProxyHost("proxy");
    w.SetProxyPort("3128");
    w.SetProxyUser("u");
    w.SetProxyPass("p");
    w.SetProxyPass("p");
    EXPECT_EQ(dono.espelho.chamadas,
              (std::vector<std::string>{"TimeOut=8000", "ProxyHost=proxy", "ProxyPort=3128", "ProxyUser=u", "ProxyPass=p"}));
    EXPECT_EQ(w.QuebradeLinha, "|");
    EXPECT_EQ(w.ResourceName, "ZuServicos");
}

TEST(ZuConfiguracoes, PasswordIsKeptObscuredAndTheSameValueChangesNothing)
{
    DonoDeTeste dono;
    TConfiguracoes c(&dono);
    auto& cert = c.Certificados();
    cert.SetSenha("segredo-1234");
    EXPECT_EQ(cert.Senha(), "segredo-1234");
    cert.SetSenha("segredo-1234");
    cert.SetSenha("outra");
    EXPECT_EQ(cert.Senha(), "outra");
    EXPECT_EQ(dono.espelho.chamadas, (std::vector<std::string>{"Senha=segredo-1234", "Senha=outra"}));

    dono.espelho.chamadas.clear();
    cert.SetNumeroSerie(" 0a 1b ");
    EXPECT_EQ(cert.NumeroSerie(), "0A1B");
    cert.SetArquivoPFX("/x/empresa.pfx");
    cert.SetDadosPFX("bytes");
    EXPECT_EQ(dono.espelho.chamadas,
              (std::vector<std::string>{"NumeroSerie=0A1B", "ArquivoPFX=/x/empresa.pfx", "DadosPFX=bytes"}));
    EXPECT_TRUE(cert.VerificarValidade);

    // The copy goes through the setters, in order, and so reaches its own facade.
    DonoDeTeste outro;
    TConfiguracoesBlocoX copia(&outro);
    copia.Assign(static_cast<const TConfiguracoes&>(c));
    EXPECT_EQ(copia.Certificados().Senha(), "outra");
    EXPECT_EQ(std::vector<std::string>(outro.espelho.chamadas.end() - 4, outro.espelho.chamadas.end()),
              (std::vector<std::string>{"DadosPFX=bytes", "Senha=outra", "NumeroSerie=0A1B", "ArquivoPFX=/x/empresa.pfx"}));
}

TEST(ZuConfiguracoes, BlocoXCopyTakesOnlyWebServicesAndCertificates)
{
    DonoDeTeste a, b;
    TConfiguracoesBlocoX origem(&a), destino(&b);
    origem.WebServices().SetUF("RJ");
    origem.Certificados().SetArquivoPFX("/c.pfx");
    origem.Geral().SetSSLLib(libOpenSSL);
    origem.Arquivos().SetPathSalvar("/outra");
    destino.Assign(origem);
    EXPECT_EQ(destino.WebServices().UF(), "RJ");
    EXPECT_EQ(destino.Certificados().ArquivoPFX(), "/c.pfx");
    EXPECT_EQ(destino.Geral().SSLLib(), libNone);
    EXPECT_NE(destino.Arquivos().PathSalvar(), "/outra/");

    TConfiguracoes inteira(&b);
    inteira.Assign(origem);
    EXPECT_EQ(inteira.Geral().SSLLib(), libOpenSSL);
    EXPECT_EQ(inteira.Arquivos().PathSalvar(), "/outra/");
}

class ZuConfiguracoesPastas : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = korvane::test::HomeDeTeste();
        std::filesystem::remove_all(home_ + "cfg");
    }
    std::string home_;
};

TEST_F(ZuConfiguracoesPastas, DefaultsAreStoredWithTheirSlash)
{
    DonoDeTeste dono;
    TConfiguracoes c(&dono);
    auto& a = c.Arquivos();
    EXPECT_EQ(a.PathSalvar(), home_ + "Docs/");
    EXPECT_EQ(a.PathSchemas(), home_ + "Schemas/");
    EXPECT_EQ(a.IniServicos(), home_ + "ZuServicos.ini");
    a.SetPathSalvar(" " + home_ + "cfg ");
    EXPECT_EQ(a.PathSalvar(), home_ + "cfg/");
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
}

TEST_F(ZuConfiguracoesPastas, GetPathBuildsAndCreatesTheFolder)
{
    const rtl::TDateTime data = rtl::EncodeDate(2024, 3, 5);
    struct Caso {
        bool cnpj, modelo, ano, mes, dia, literal;
        const char* cnpjDado;
        const char* esperado; // under the start folder
    };
    const Caso casos[] = {
        {false, false, false, true, false, false, "", "/202403"},
        {false, false, true, true, true, false, "", "/2024/03/05"},
        {false, false, true, false, false, false, "", "/2024"},
        {true, false, false, false, false, true, "98.765.432/0001-98", "/98765432000198/Recibos"},
        {true, false, false, false, false, false, "", "/11222333000181"}, // the certificate's CNPJ
        {false, true, false, false, false, false, "", "/"},               // no model name: just the slash
        {false, false, false, false, false, true, "", "/Recibos"},
    };
    int n = 0;
    for (const auto& k : casos) {
        DonoDeTeste dono;
        dono.espelho.cnpj = "11.222.333/0001-81";
        TConfiguracoes c(&dono);
        auto& a = c.Arquivos();
        a.SepararPorCNPJ = k.cnpj;
        a.SepararPorModelo = k.modelo;
        a.SepararPorAno = k.ano;
        a.SetSepararPorMes(k.mes);
        a.SetSepararPorDia(k.dia);
        a.AdicionarLiteral = k.literal;
        const std::string inicio = home_ + "cfg/" + std::to_string(++n);
        const std::string pasta = a.GetPath(inicio, "Recibos", k.cnpjDado, data);
        EXPECT_EQ(pasta, inicio + k.esperado) << n;
        EXPECT_TRUE(std::filesystem::is_directory(pasta)) << n;
        EXPECT_FALSE(a.OrdenacaoPath().empty()) << n; // filled once, kept
    }

    DonoDeTeste dono;
    TConfiguracoes c(&dono);
    auto& a = c.Arquivos();
    a.SetPathSalvar(home_ + "cfg/salvar");
    a.AdicionarLiteral = true;
    EXPECT_EQ(a.GetPath("", "Recibos"), home_ + "cfg/salvar/Recibos");
    EXPECT_EQ(a.GetPath(home_ + "cfg/salvar/Recibos", "Recibos"), home_ + "cfg/salvar/Recibos"); // ends with it
    EXPECT_EQ(a.OrdenacaoPath().size(), 1u);
    EXPECT_EQ(a.OrdenacaoPath()[0].GetDisplayName(), "Literal");
}

TEST_F(ZuConfiguracoesPastas, ParameterFiles)
{
    DonoDeTeste dono;
    TConfiguracoes c(&dono);
    const std::string arquivo = home_ + "cfg/params.ini";
    try {
        c.LerParams(arquivo);
        ADD_FAILURE() << "no exception";
    } catch (const EZuBlocoXDFeException& e) {
        EXPECT_EQ(e.Message(), "Arquivo de Parâmetro não encontrado: " + arquivo);
    }
    std::filesystem::create_directories(home_ + "cfg");
    std::ofstream(arquivo) << "[BlocoX_SP_H]\r\nRecepcao=https://exemplo\r\n";
    c.LerParams(arquivo);
    EXPECT_EQ(c.WebServices().Params().Values("Recepcao"), "https://exemplo");

    c.Arquivos().SetIniServicos(home_ + "cfg/nao-existe.ini");
    EXPECT_THROW(c.WebServices().LerParams(), rtl::Exception);
    c.Arquivos().SetIniServicos(arquivo);
    c.WebServices().Params().Clear();
    c.WebServices().LerParams();
    EXPECT_EQ(c.WebServices().Params().Count(), 2);
}

} // namespace
