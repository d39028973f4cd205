// The security facade with the OpenSSL crypto back end: certificate loading and its refusals, the
// certificate's data, the sources and the password, the back-end choices, CNPJ checks, signing hooks,
// digests, signatures and HMAC, and the configuration mirrored into a real facade.
#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"
#include "fiscal/ZuBlocoX.DFeOpenSSL.h"
#include "fiscal/ZuBlocoX.DFeSSL.h"
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"
#include "fiscal/ZuBlocoX.Validador.h"

#include "platform/rtl/Base64.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <ctime>
#include <sstream>
#include <thread>
#include <vector>

using namespace fiscal;
using korvane::test::Certificados;
using korvane::test::LerArquivo;
using fiscalteste::Falha;

namespace {

// Two different causes share kSenhaErrada: a wrong password, and bytes that are not a PKCS#12 at
// all. The message alone therefore cannot tell a test which of them happened.
const std::string kSemFonte = "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !";
const std::string kSenhaErrada = "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada";

// A facade with the OpenSSL crypto back end and the given PKCS#12 file.
std::unique_ptr<TDFeSSL> Facade(const std::string& pfx = "", const std::string& senha = Certificados().senhaPfx) {
    // Only settings are applied here; no load is requested. A test loads explicitly with
    // CarregarCertificado or lets a getter such as CertCNPJ do it, so a bad file or password shows
    // up there and not in this helper.
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    ssl->SetArquivoPFX(pfx);
    ssl->SetSenha(senha);
    return ssl;
}

// The caller owns the returned certificate and must release it with X509_free. PEM_read_X509 gives
// null when it finds no readable certificate, so the caller asserts on the result before using it.
X509* LerPem(const std::string& arquivo) {
    FILE* f = std::fopen(arquivo.c_str(), "r");
    X509* c = PEM_read_X509(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    return c;
}

// Writes two uppercase digits per byte, high half first and with no separators: 0x4B gives 4 (0x4B
// >> 4) and B (0x4B & 15). The input must be unsigned, since a negative char would index before
// the digit table.
std::string Hex(const unsigned char* d, std::size_t n) {
    static const char* k = "0123456789ABCDEF";
    std::string r;
    for (std::size_t i = 0; i < n; ++i) {
        r += k[d[i] >> 4];
        r += k[d[i] & 15];
    }
    return r;
}

// Reference digest taken straight from OpenSSL, as raw bytes. The length n is passed to the string
// because a digest may contain zero bytes, which would otherwise cut it short.
std::string Digest(const EVP_MD* md, const std::string& dados) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), d, &n, md, nullptr);
    return std::string(reinterpret_cast<char*>(d), n);
}

TEST(DFeSSL, LoadingRefusals) {
    const auto& c = Certificados();
    struct Caso {
        const char* nome;
        TSSLCryptLib lib;
        std::function<void(TDFeSSL&)> preparar;
        std::string mensagem;
    };
    // Declared before the table because one row captures it by reference and also builds its
    // expected message from it, so it has to outlive the rows.
    const std::string faltando = c.pasta + "nao-existe.pfx";
    // The last row supplies a valid PKCS#12 but chooses cryNone, so the refusal comes from the
    // base class TDFeSSLCryptClass. The serial-number row reaches the OpenSSL class, which names
    // itself in the message.
    const Caso casos[] = {
        {"no source", cryOpenSSL, [](TDFeSSL&) {}, kSemFonte},
        {"wrong password", cryOpenSSL,
         [&](TDFeSSL& s) { s.SetArquivoPFX(c.empresaPfx); s.SetSenha("errada"); }, kSenhaErrada},
        {"not a PKCS#12", cryOpenSSL, [](TDFeSSL& s) { s.SetDadosPFX("isto não é um pfx"); }, kSenhaErrada},
        {"missing file", cryOpenSSL, [&](TDFeSSL& s) { s.SetArquivoPFX(faltando); },
         "Arquivo: " + faltando + " não encontrado"},
        {"serial number", cryOpenSSL, [](TDFeSSL& s) { s.SetNumeroSerie("04"); },
         "\"CarregarCertificadoDeNumeroSerie\" não suportado em: TDFeOpenSSL"},
        {"no crypto back end", cryNone, [&](TDFeSSL& s) { s.SetDadosPFX(LerArquivo(c.empresaPfx)); },
         "\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new facade for each row keeps a source or password set by one case from reaching the
        // next.
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(caso.lib);
        // The setup runs outside Falha, so only CarregarCertificado may raise the expected
        // message. This also shows that naming a missing file is accepted by the setter and
        // refused only on loading.
        caso.preparar(ssl);
        EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { ssl.CarregarCertificado(); }), caso.mensagem);
        EXPECT_FALSE(ssl.CertificadoLido());
        EXPECT_TRUE(ssl.DadosCertificado().NumeroSerie.empty());
    }
}

TEST(DFeSSL, LoadingFromFileKeepsTheContentAndReadsTheData) {
    const auto& c = Certificados();
    auto ssl = Facade(c.empresaPfx);
    ssl->CarregarCertificado();
    EXPECT_TRUE(ssl->CertificadoLido());
    // After loading, the path is blank and the file's bytes are held in DadosPFX. The content has
    // become the source, which is what later makes a reload possible without the path.
    EXPECT_EQ(ssl->ArquivoPFX(), "");
    EXPECT_EQ(ssl->DadosPFX(), LerArquivo(c.empresaPfx));

    // The same certificate is read from its PEM file with plain OpenSSL calls, giving expected
    // values that do not pass through the facade.
    X509* pem = LerPem(c.empresa.certificado);
    ASSERT_NE(pem, nullptr);
    unsigned char sha1[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    X509_digest(pem, EVP_sha1(), sha1, &n);
    // i2d_X509 allocates the buffer only when the pointer it receives is null; otherwise it writes
    // into the given memory and advances the pointer. The allocated bytes are copied to derTexto
    // before OPENSSL_free releases them.
    unsigned char* der = nullptr;
    const int tamanho = i2d_X509(pem, &der);
    const std::string derTexto(reinterpret_cast<char*>(der), static_cast<std::size_t>(tamanho));
    OPENSSL_free(der);
    X509_free(pem);

    const TDadosCertificado& d = ssl->DadosCertificado();
    EXPECT_EQ(d.NumeroSerie, "04");
    // The thumbprint is the SHA-1 of the whole DER certificate in the format produced by Hex:
    // uppercase with no separators.
    EXPECT_EQ(d.ThumbPrint, Hex(sha1, n));
    EXPECT_EQ(d.SubjectName(), "C=BR, O=Korvane Testes, CN=EMPRESA TESTE LTDA:" + c.cnpjEmpresa);
    EXPECT_EQ(d.IssuerName(), "C=BR, O=Korvane Testes, CN=Korvane Testes CA");
    EXPECT_EQ(d.Certificadora, "Korvane Testes CA");
    EXPECT_EQ(d.Tipo, tpcA1);
    std::string decodificado;
    ASSERT_TRUE(rtl::DecodeBase64(d.DERBase64, decodificado));
    EXPECT_EQ(decodificado, derTexto);
    // The encoded certificate has to be a single line. The decoding check above does not state
    // this by itself, so line feeds are searched for explicitly.
    EXPECT_EQ(d.DERBase64.find('\n'), std::string::npos);

    // Unloading clears the data; a getter loads again on demand from the content.
    ssl->DescarregarCertificado();
    EXPECT_FALSE(ssl->CertificadoLido());
    // DadosCertificado does not trigger a load, whereas CertCNPJ does. These checks must stay in
    // this order: calling CertCNPJ first would fill the data again and hide what unloading did.
    EXPECT_EQ(ssl->DadosCertificado().NumeroSerie, "");
    EXPECT_EQ(ssl->CertCNPJ(), c.cnpjEmpresa);
    EXPECT_TRUE(ssl->CertificadoLido());
}

TEST(DFeSSL, LegacyEncryptedPkcs12Opens) {
    const auto& c = Certificados();
    // The expected CNPJ and serial number are the same as for empresaPfx, so what this case adds
    // is the container's encryption and not different certificate data.
    auto ssl = Facade(c.empresaLegadoPfx);
    ssl->CarregarCertificado();
    EXPECT_EQ(ssl->CertCNPJ(), c.cnpjEmpresa);
    EXPECT_EQ(ssl->CertNumeroSerie(), "04");
}

TEST(DFeSSL, NamesAndCnpjFromTheSubject) {
    struct Caso {
        std::string sujeito, razao, cnpj;
    };
    // The common name may stand anywhere in the subject and runs to the next comma or the end; a
    // number after the colon is split from the name. For 112223330001 the check digits work out to
    // 81, so the ending 00 is rejected and CNPJ stays empty while the name is still cut at the
    // colon. An 11-digit personal number is stored in the same CNPJ field.
    const Caso casos[] = {
        {"C=BR, O=ICP-Brasil, CN=EMPRESA X LTDA:11222333000181", "EMPRESA X LTDA", "11222333000181"},
        {"C=BR, CN=EMPRESA X LTDA, O=ICP-Brasil", "EMPRESA X LTDA", ""},
        {"CN=FULANO DE TAL:12345678909, C=BR", "FULANO DE TAL", "12345678909"},
        {"CN=EMPRESA X LTDA:11222333000100", "EMPRESA X LTDA", ""},   // check digits wrong
        {"CN=SO NOME", "SO NOME", ""},
        {"C=BR, O=Sem nome comum", "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sujeito);
        TDadosCertificado d;
        // No certificate is involved: setting the subject text is enough to derive RazaoSocial and
        // CNPJ, which lets the parsing be checked with names that no test file carries.
        d.SetSubjectName(caso.sujeito);
        EXPECT_EQ(d.RazaoSocial, caso.razao);
        EXPECT_EQ(d.CNPJ, caso.cnpj);
    }
    struct Emissor {
        std::string nome, certificadora;
    };
    // The issuer's common name is trimmed, and a trailing RFB is dropped: "AC SOLUTI Multipla v5
    // RFB" becomes "AC SOLUTI Multipla v5". The other parts of the name do not reach
    // Certificadora.
    const Emissor emissores[] = {
        {"C=BR, O=ICP-Brasil, CN=AC SOLUTI Multipla v5 RFB, OU=x", "AC SOLUTI Multipla v5"},
        {"C=BR, CN=AC Teste, O=ICP", "AC Teste"},
        {"C=BR, O=ICP, CN= AC Fim ", "AC Fim"},
    };
    for (const auto& e : emissores) {
        TDadosCertificado d;
        d.SetIssuerName(e.nome);
        EXPECT_EQ(d.Certificadora, e.certificadora) << e.nome;
    }
}

TEST(DFeSSL, CnpjOfLoadedCertificates) {
    const auto& c = Certificados();
    struct Caso {
        std::string pfx, razao, cnpj;
    };
    // Two rows take the number from an other-name entry of the certificate instead of the subject
    // text. The company without a number in its name must still give the same CNPJ as the ordinary
    // one, and the person's certificate gives a CPF through the same getter.
    const Caso casos[] = {
        {c.empresaPfx, "EMPRESA TESTE LTDA", c.cnpjEmpresa},
        {c.empresaSemCnpjNoNomePfx, "EMPRESA TESTE LTDA", c.cnpjEmpresa}, // other name 2.16.76.1.3.3
        {c.empresaDemoPfx, "EMPRESA DEMO LTDA", c.cnpjDemo},
        {c.ecpfPfx, "FULANO DE TAL", c.cpfEcpf},                       // other name 2.16.76.1.3.1
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pfx);
        auto ssl = Facade(caso.pfx);
        // Nothing was loaded beforehand, so this getter also exercises loading on demand.
        EXPECT_EQ(ssl->CertRazaoSocial(), caso.razao);
        EXPECT_EQ(ssl->CertCNPJ(), caso.cnpj);
    }
}

TEST(DFeSSL, UtcTimeEndBecomesLocalTime) {
    const auto& c = Certificados();
    struct Caso {
        std::string pem, pfx;
    };
    // Both end before 2050: their validity end is an ASN.1 UTCTime (two-digit year).
    for (const std::string& pfx : {c.empresaPfx, c.expiradoPfx}) {
        auto ssl = Facade(pfx);
        ssl->CarregarCertificado();
        // SSLCryptClass returns the general back-end type; the cast is needed to reach Cert(),
        // which exposes the OpenSSL certificate. A null result would mean that another back end
        // was active.
        auto* openssl = dynamic_cast<TDFeOpenSSL*>(&ssl->SSLCryptClass());
        ASSERT_NE(openssl, nullptr);
        const ASN1_TIME* fim = X509_get0_notAfter(openssl->Cert());
        // Guards the test data: a certificate ending in 2050 or later would carry a
        // GeneralizedTime, and the test would then pass without touching the two-digit-year path.
        ASSERT_EQ(ASN1_STRING_type(fim), V_ASN1_UTCTIME);
        std::tm utc{};
        ASSERT_EQ(ASN1_TIME_to_tm(fim, &utc), 1);
        // timegm reads the fields as UTC. mktime would read them as local time and shift the
        // result by the zone offset. In a zone three hours behind UTC, an end at 15:00 UTC has to
        // come out as 12:00.
        const std::time_t t = timegm(&utc);
        std::tm local{};
        localtime_r(&t, &local);
        // In std::tm the year counts from 1900 and the month from 0, so both are adjusted before
        // encoding.
        const rtl::TDateTime esperado = rtl::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                            local.tm_hour, local.tm_min, local.tm_sec, 0);
        // TDateTime values count in days, so the tolerance of one second is written as a fraction
        // of a day. An exact comparison could fail on floating-point rounding.
        EXPECT_NEAR(ssl->CertDataVenc().Value, esperado.Value, 1.0 / rtl::SecsPerDay) << pfx;
    }
    auto expirado = Facade(c.expiradoPfx);
    // An expired certificate still loads and reports its end date; expiry is not among the reasons
    // for refusing to load.
    EXPECT_LT(expirado->CertDataVenc().Value, rtl::Now().Value);
}

TEST(DFeSSL, SourcesExcludeOneAnother) {
    const auto& c = Certificados();
    TDFeSSL ssl;
    ssl.SetArquivoPFX("a.pfx");
    ssl.SetURLPFX("https://x/a.pfx");
    EXPECT_EQ(ssl.ArquivoPFX(), "a.pfx"); // the URL keeps the file as its local copy
    ssl.SetDadosPFX("bytes");
    EXPECT_EQ(ssl.ArquivoPFX(), "");
    EXPECT_EQ(ssl.URLPFX(), "");
    // Spaces and tabs are removed everywhere, not just at the ends, and letters are raised to
    // upper case. Setting the serial number also drops the bytes stored just before.
    ssl.SetNumeroSerie(" 0a 1b\t2c ");
    EXPECT_EQ(ssl.NumeroSerie(), "0A1B2C");
    EXPECT_EQ(ssl.DadosPFX(), "");
    ssl.SetArquivoPFX("b.pfx");
    EXPECT_EQ(ssl.NumeroSerie(), "");

    // A new source unloads the certificate; an empty one changes nothing else.
    auto carregado = Facade(c.empresaPfx);
    carregado->CarregarCertificado();
    carregado->SetURLPFX("");
    EXPECT_TRUE(carregado->CertificadoLido());
    carregado->SetArquivoPFX(c.empresaDemoPfx);
    EXPECT_FALSE(carregado->CertificadoLido());
    // The getter reloads from the new file, so a company number left over from the first
    // certificate would be caught here. The password set by Facade serves both files.
    EXPECT_EQ(carregado->CertCNPJ(), c.cnpjDemo);
}

TEST(DFeSSL, PasswordIsKeptObscuredAndUnloadsOnlyWhenItChanges) {
    const auto& c = Certificados();
    auto ssl = Facade(c.empresaPfx);
    EXPECT_EQ(ssl->Senha(), c.senhaPfx);
    ssl->CarregarCertificado();
    // Setting the same password again must not cost a reload, so the setter has to compare it with
    // the stored one before unloading.
    ssl->SetSenha(c.senhaPfx);
    EXPECT_TRUE(ssl->CertificadoLido());
    ssl->SetSenha("outra");
    EXPECT_FALSE(ssl->CertificadoLido());
    EXPECT_EQ(ssl->Senha(), "outra");
    const std::string msg = Falha<EZuBlocoXDFeException>([&] { ssl->CarregarCertificado(); });
    EXPECT_EQ(msg, kSenhaErrada);
    // The error text may end up in logs or on screen, so the password that was tried must not
    // appear in it.
    EXPECT_EQ(msg.find("outra"), std::string::npos);
    // Clear also returns the crypto choice to cryNone, so the facade needs a back end, a source
    // and a password again before it can load.
    ssl->Clear();
    EXPECT_EQ(ssl->Senha(), "");
    EXPECT_EQ(ssl->TimeOut(), 5000);
    EXPECT_EQ(ssl->SSLCryptLib(), cryNone);
}

TEST(DFeSSL, WindowsOnlyChoicesAreRefusedAndChangeNothing) {
    struct Caso {
        std::function<void(TDFeSSL&)> escolher;
        std::string mensagem;
    };
    const Caso casos[] = {
        {[](TDFeSSL& s) { s.SetSSLCryptLib(cryCapicom); }, "\"cryCapicom\" não suportado nesta plataforma (somente Windows)"},
        {[](TDFeSSL& s) { s.SetSSLCryptLib(cryWinCrypt); }, "\"cryWinCrypt\" não suportado nesta plataforma (somente Windows)"},
        {[](TDFeSSL& s) { s.SetSSLHttpLib(httpWinINet); }, "\"httpWinINet\" não suportado nesta plataforma (somente Windows)"},
        {[](TDFeSSL& s) { s.SetSSLHttpLib(httpWinHttp); }, "\"httpWinHttp\" não suportado nesta plataforma (somente Windows)"},
        {[](TDFeSSL& s) { s.SetSSLHttpLib(httpIndy); }, "\"httpIndy\" não suportado nesta plataforma (somente Windows)"},
        {[](TDFeSSL& s) { s.SetSSLXmlSignLib(xsMsXml); }, "\"xsMsXml\" não suportado nesta plataforma (somente Windows)"},
        {[](TDFeSSL& s) { s.SetSSLXmlSignLib(xsMsXmlCapicom); },
         "\"xsMsXmlCapicom\" não suportado nesta plataforma (somente Windows)"},
    };
    for (const auto& caso : casos) {
        auto ssl = Facade(Certificados().empresaPfx);
        // The HTTP choice is moved away from its default first, so a refused change that fell back
        // to the default would be noticed.
        ssl->SetSSLHttpLib(httpOpenSSL);
        ssl->CarregarCertificado();
        // The enum values alone would not reveal a back end that was destroyed and created again,
        // so the object addresses are compared too. A replaced crypto object would also lose the
        // loaded certificate, which the final check covers.
        TDFeSSLCryptClass* cry = &ssl->SSLCryptClass();
        TDFeSSLHttpClass* http = &ssl->SSLHttpClass();
        EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { caso.escolher(*ssl); }), caso.mensagem);
        EXPECT_EQ(ssl->SSLCryptLib(), cryOpenSSL);
        EXPECT_EQ(ssl->SSLHttpLib(), httpOpenSSL);
        EXPECT_EQ(ssl->SSLXmlSignLib(), xsNone);
        EXPECT_EQ(&ssl->SSLCryptClass(), cry);
        EXPECT_EQ(&ssl->SSLHttpClass(), http);
        EXPECT_TRUE(ssl->CertificadoLido());
    }
}

// A facade made on its own, without a configuration, knows the signers of this platform.
TEST(DFeSSL, AFacadeAloneCanChooseThePlatformSigners) {
    // This test registers no signer itself; SetSSLXmlSignLib has to find both of them.
    for (TSSLXmlSignLib lib : {xsXmlSec, xsLibXml2}) {
        TDFeSSL ssl;
        EXPECT_NO_THROW(ssl.SetSSLXmlSignLib(lib));
        EXPECT_EQ(ssl.SSLXmlSignLib(), lib);
    }
}

TEST(DFeSSL, ValidarCNPJCertificadoComparesTheCompanyRoot) {
    const auto& c = Certificados();
    struct Caso {
        std::string documento, mensagem;
    };
    // The company root is the first eight digits, with punctuation ignored: 11.222.333/0002-62
    // gives 11222333, which matches the certificate. The last row has that same root but wrong
    // check digits, so it shows that the document is validated even when the roots agree.
    const Caso casos[] = {
        {c.cnpjEmpresa, ""},
        {"11.222.333/0002-62", ""},  // another branch of the same company
        {"12345678909", ""},         // a person's document is not compared
        {c.cnpjDemo, "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"11222333000100", "Erro CNPJ Documento: " + ErroDeCNPJ("11222333000100")},
    };
    auto ssl = Facade(c.empresaPfx);
    for (const auto& caso : casos)
        EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { ssl->ValidarCNPJCertificado(caso.documento); }), caso.mensagem)
            << caso.documento;
    // An e-CPF holder is not compared either.
    auto ecpf = Facade(c.ecpfPfx);
    // The document is a valid CNPJ unrelated to the holder, so the empty message shows that the
    // comparison is skipped. Falha returns an empty text when nothing is thrown.
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { ecpf->ValidarCNPJCertificado(c.cnpjDemo); }), "");
}

// A signer that records its calls and returns a fixed text.
class SignerDeTeste : public TDFeSSLXmlSignClass {
public:
    SignerDeTeste(TDFeSSL& s, std::string resultado, int& chamadas)
        : TDFeSSLXmlSignClass(s), FResultado(std::move(resultado)), FChamadas(chamadas) {}
    std::string Assinar(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&) override {
        ++FChamadas;
        return FResultado;
    }

private:
    std::string FResultado;
    // A reference to the test's own counter, because the facade owns the signer and destroys it.
    // The counter must outlive the facade.
    int& FChamadas;
};

TEST(DFeSSL, AssinarHookAndDeclaration) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    struct Caso {
        const char* nome;
        std::string entrada;
        bool ganchoMuda;
        std::string assinado; // what the signer returns
        std::string esperado;
        int chamadas;
    };
    // If AntesDeAssinar changes the text, that text is returned as it is: the signer is not called
    // and no declaration is put back. Otherwise the input's UTF-8 declaration goes in front of the
    // signed text, replacing any declaration the signer wrote. An ISO-8859-1 declaration is not
    // restored, so the signer's output passes through unchanged.
    const Caso casos[] = {
        {"hook changes the text", decl + "<a/>", true, "<x/>", "trocado", 0},
        {"hook leaves it", "<a/>", false, "<a><S/></a>", "<a><S/></a>", 1},
        {"declaration put back", decl + "<a/>", false, "<a><S/></a>", decl + "<a><S/></a>", 1},
        {"declaration replaced", decl + "<a/>", false, "<?xml version=\"1.0\"?><a><S/></a>", decl + "<a><S/></a>", 1},
        {"no UTF-8 declaration kept", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", false,
         "<?xml version=\"1.0\"?><a/>", "<?xml version=\"1.0\"?><a/>", 1},
    };
    RegistrarXmlSignLinux(); // the platform's signers first, so that the stand-in below replaces them
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        int chamadas = 0;
        const std::string resultado = caso.assinado;
        // Registration returns the factory it replaces, which is kept so it can be put back. The
        // new factory refers to variables of this loop pass and must not stay registered after it.
        auto anterior = RegistrarXmlSign(xsLibXml2, [&](TDFeSSL& s) {
            return std::make_unique<SignerDeTeste>(s, resultado, chamadas);
        });
        {
            // The inner block destroys the facade, and the signer with it, before the counter is
            // read and the former factory returns.
            TDFeSSL ssl;
            ssl.SetSSLXmlSignLib(xsLibXml2);
            if (caso.ganchoMuda)
                ssl.AntesDeAssinar = [](std::string& xml, const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&) { xml = "trocado"; };
            else
                ssl.AntesDeAssinar = [](std::string&, const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&) {};
            EXPECT_EQ(ssl.Assinar(caso.entrada, "a", ""), caso.esperado);
        }
        EXPECT_EQ(chamadas, caso.chamadas);
        // Reached even when a check above fails, because EXPECT macros carry on. An ASSERT there
        // would leave the function early and keep a factory with dangling references registered
        // for later tests.
        RegistrarXmlSign(xsLibXml2, anterior);
    }
    // With no signer chosen, the base signer class answers with a refusal instead of returning the
    // text unsigned.
    TDFeSSL semSigner;
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { semSigner.Assinar("<a/>", "a", ""); }),
              "TDFeSSLXmlSignClass.Assinar, não implementado");
}

TEST(DFeSSL, DigestsAndSignatures) {
    const auto& c = Certificados();
    auto ssl = Facade(c.empresaPfx);
    const std::string dados = "conteúdo a resumir";

    EXPECT_EQ(ssl->CalcHash(dados, dgstSHA256, outBinary), Digest(EVP_sha256(), dados));
    const std::string sha1 = Digest(EVP_sha1(), dados);
    EXPECT_EQ(ssl->CalcHash(dados, dgstSHA1, outHexa), Hex(reinterpret_cast<const unsigned char*>(sha1.data()), sha1.size()));
    EXPECT_EQ(ssl->CalcHash(dados, dgstSHA1, outBase64), rtl::EncodeBase64(sha1));
    // A string list is hashed as its Text(), so the line endings count towards the digest and not
    // just the items.
    rtl::TStringList linhas;
    linhas.Add("a");
    linhas.Add("b");
    EXPECT_EQ(ssl->CalcHash(linhas, dgstMD5, outBinary), Digest(EVP_md5(), linhas.Text()));

    // More than one 32768-byte block.
    const std::string grande(100000, 'x');
    EXPECT_EQ(ssl->CalcHash(grande, dgstSHA512, outBinary), Digest(EVP_sha512(), grande));

    // The unsigned check finds the digest inside other bytes.
    EXPECT_TRUE(ssl->ValidarHash(dados, dgstSHA1, "antes" + sha1 + "depois"));
    // Without its first byte only 19 of the 20 SHA-1 bytes remain, and a partial match must not be
    // accepted.
    EXPECT_FALSE(ssl->ValidarHash(dados, dgstSHA1, "antes" + sha1.substr(1) + "depois"));

    // A signature made with the key verifies with the certificate, and only for its data.
    const std::string assinatura = ssl->CalcHash(dados, dgstSHA256, outBinary, true);
    EXPECT_EQ(assinatura.size(), 256u);
    EXPECT_TRUE(ssl->ValidarHash(dados, dgstSHA256, assinatura, true));
    EXPECT_FALSE(ssl->ValidarHash(dados + ".", dgstSHA256, assinatura, true));

    struct Recusa {
        std::function<void()> f;
        std::string mensagem;
    };
    std::istringstream vazio;
    // The cast picks the stream overload for the null case, which has a different message from a
    // stream with no content. The last row uses a facade without a crypto back end, so the base
    // class refuses.
    const Recusa recusas[] = {
        {[&] { ssl->CalcHash(static_cast<std::istream*>(nullptr), dgstSHA1); }, "Stream inválido"},
        {[&] { ssl->CalcHash(&vazio, dgstSHA1); }, "Stream vazio"},
        {[&] { ssl->CalcHash(std::string(), dgstSHA1); }, "Stream vazio"},
        {[&] { ssl->ValidarHash(dados, dgstSHA1, ""); }, "Hash vazio"},
        {[&] { ssl->CalcHash(dados, dgstMD2); }, "Erro ao carregar Digest: md2"},
        {[&] { TDFeSSL base; base.CalcHash(dados, dgstSHA1); }, "\"CalcHash\" não suportado em: TDFeSSLCryptClass"},
    };
    for (const auto& r : recusas) EXPECT_EQ(Falha<EZuBlocoXDFeException>(r.f), r.mensagem);
}

TEST(DFeSSL, CalcHMACUsesA64ByteBlock) {
    // No certificate or password is set: the HMAC key comes in as an argument, so choosing the
    // back end is enough.
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    const std::string mensagem = "mensagem para autenticar";
    struct Caso {
        TSSLDgst dgst;
        const EVP_MD* md;
        std::string chave;
    };
    // SHA-1 and SHA-256 both work on 64-byte blocks, so OpenSSL's HMAC is a valid reference for
    // these rows. The 100-byte keys shrink to a 20-byte or 32-byte digest before padding.
    const Caso casos[] = {
        {dgstSHA1, EVP_sha1(), "chave curta"},
        {dgstSHA1, EVP_sha1(), std::string(100, 'k')}, // longer than the block: hashed first
        {dgstSHA256, EVP_sha256(), "chave curta"},
        {dgstSHA256, EVP_sha256(), std::string(100, 'k')},
    };
    for (const auto& caso : casos) {
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        HMAC(caso.md, caso.chave.data(), static_cast<int>(caso.chave.size()),
             reinterpret_cast<const unsigned char*>(mensagem.data()), mensagem.size(), d, &n);
        EXPECT_EQ(ssl.CalcHMAC(mensagem, caso.chave, caso.dgst), std::string(reinterpret_cast<char*>(d), n))
            << caso.chave.size();
    }
    // SHA-512 keeps the 64-byte pads (the standard HMAC would use 128).
    const std::string chave = "k";
    // The expected value is built by hand. The key is one byte, so only position 0 changes: 0x36 ^
    // 0x6B = 0x5D and 0x5C ^ 0x6B = 0x37. The other 63 bytes stand for a key padded with zeros,
    // which leaves the pads as they are.
    std::string ipad(64, '\x36'), opad(64, '\x5C');
    ipad[0] = static_cast<char>(ipad[0] ^ 'k');
    opad[0] = static_cast<char>(opad[0] ^ 'k');
    // The inner digest goes into the outer one as raw bytes, not as hexadecimal text. Widening the
    // pads to 128 bytes would change the result for every key used with SHA-512.
    const std::string esperado = Digest(EVP_sha512(), opad + Digest(EVP_sha512(), ipad + mensagem));
    EXPECT_EQ(ssl.CalcHMAC(mensagem, chave, dgstSHA512), esperado);
}

TEST(DFeSSL, EightFacadesSignAtOnce) {
    const std::string pfx = LerArquivo(Certificados().empresaPfx);
    // Sized before the threads start, so each thread writes only its own element and the vector
    // never reallocates under them.
    std::vector<int> verificadas(8, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Each thread builds its own facade; the PKCS#12 bytes are shared but only read. The
            // test says nothing about using one facade from several threads.
            TDFeSSL ssl;
            ssl.SetSSLCryptLib(cryOpenSSL);
            ssl.SetDadosPFX(pfx);
            ssl.SetSenha(Certificados().senhaPfx);
            for (int k = 0; k < 5; ++k) {
                // The text differs for each thread and round, so a signature mixed up between
                // facades would fail to verify.
                const std::string dados = "documento " + std::to_string(i) + "/" + std::to_string(k);
                const std::string a = ssl.CalcHash(dados, dgstSHA256, outBinary, true);
                if (ssl.ValidarHash(dados, dgstSHA256, a, true)) ++verificadas[i];
            }
        });
    // All threads must finish before the counts are read, and before the variables they capture by
    // reference go out of scope.
    for (auto& t : threads) t.join();
    for (int v : verificadas) EXPECT_EQ(v, 5);
}

TEST(DFeSSL, PublicCertificateAndOtherRefusals) {
    const auto& c = Certificados();
    auto carregado = Facade(c.empresaPfx);
    carregado->CarregarCertificado();
    const std::string der = carregado->DadosCertificado().DERBase64;

    // Only the certificate: its data, no key to sign with.
    TDFeSSL publico;
    // No password is given, since a public certificate is loaded from its Base64 DER text and not
    // from a PKCS#12.
    publico.SetSSLCryptLib(cryOpenSSL);
    EXPECT_TRUE(publico.CarregarCertificadoPublico(der));
    EXPECT_EQ(publico.DadosCertificado().CNPJ, c.cnpjEmpresa);
    EXPECT_EQ(publico.DadosCertificado().DERBase64, der);
    EXPECT_FALSE(publico.CarregarCertificadoPublico(""));
    EXPECT_FALSE(publico.CarregarCertificadoPublico(rtl::EncodeBase64("não é um certificado")));
    // The refused loads have also cleared the earlier certificate's data, so a false result never
    // leaves the previous company's number behind.
    EXPECT_TRUE(publico.DadosCertificado().CNPJ.empty());

    EXPECT_EQ(carregado->SSLCryptClass().Versao(), OpenSSL_version(OPENSSL_VERSION));

    struct Recusa {
        std::function<void()> f;
        std::string mensagem;
    };
    std::string msg;
    const std::string semSchema = c.pasta + "nao-existe.xsd";
    // Each of the first three rows lacks one thing, in turn the facade, the XML and the address,
    // and the constructor itself refuses. Validar reports an empty schema path and a missing
    // schema file with different texts, both by exception and not through msg.
    const Recusa recusas[] = {
        {[&] { TDFeSendThread t(nullptr, httpOpenSSL, "<x/>", "https://x", "", ""); }, "TDFeSendThread, parâmetros inválidos"},
        {[&] { TDFeSendThread t(carregado.get(), httpOpenSSL, "", "https://x", "", ""); }, "TDFeSendThread, parâmetros inválidos"},
        {[&] { TDFeSendThread t(carregado.get(), httpOpenSSL, "<x/>", "", "", ""); }, "TDFeSendThread, parâmetros inválidos"},
        {[&] { carregado->Validar("<x/>", "", msg); }, "Arquivo de Schema não especificado"},
        {[&] { carregado->Validar("<x/>", semSchema, msg); }, "Arquivo \r\n" + semSchema + "\r\nNão encontrado"},
        {[&] { carregado->SelecionarCertificado(); }, "\"SelecionarCertificado\" não suportado em: TDFeOpenSSL"},
        {[&] { carregado->LerCertificadosStore(); }, "\"LerCertificadosStore\" não suportado em: TDFeOpenSSL"},
    };
    for (const auto& r : recusas) EXPECT_EQ(Falha<EZuBlocoXDFeException>(r.f), r.mensagem);
}

// A fiscal-document component that owns a real facade.
class DonoComFacade : public TZuComponent, public IDFeDono {
public:
    TDFeSSL ssl;
    // The configuration reaches the facade through this interface, so the value returned must stay
    // valid for as long as the component does; a member object ensures that.
    ISSLEspelho* SSL() override { return &ssl; }
    std::string GetNomeModeloDFe() override { return "BlocoX"; }
};

TEST(DFeSSL, ConfigurationDrivesTheFacade) {
    const auto& c = Certificados();
    DonoComFacade dono;
    auto* conf = new TConfiguracoesBlocoX(&dono);
    // From here the test writes only to the configuration and reads from the facade, so each match
    // shows that the setter passed its value on.
    conf->Geral().SetSSLCryptLib(cryOpenSSL);
    conf->Geral().SetSSLHttpLib(httpOpenSSL);
    conf->Certificados().SetArquivoPFX(c.empresaPfx);
    conf->Certificados().SetSenha(c.senhaPfx);
    conf->WebServices().SetTimeOut(7000);
    EXPECT_EQ(dono.ssl.SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(dono.ssl.SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(dono.ssl.TimeOut(), 7000);
    // This succeeds only if the crypto choice, the file and the password have all reached the
    // facade, because the getter has to load the certificate.
    EXPECT_EQ(dono.ssl.CertCNPJ(), c.cnpjEmpresa);

    // A Windows-only choice: the facade refuses and the configuration keeps its value.
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { conf->Geral().SetSSLCryptLib(cryWinCrypt); }),
              "\"cryWinCrypt\" não suportado nesta plataforma (somente Windows)");
    // Both sides are read after the refusal: if the configuration stored the value before the
    // facade threw, the two would disagree from then on.
    EXPECT_EQ(conf->Geral().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(dono.ssl.SSLCryptLib(), cryOpenSSL);
}

} // namespace
