// The test material other tests rely on: the chain verifies against its CA and not against the
// stranger, the server names are what the TLS tests expect, and the PKCS#12 files open.
#include "tests/support/CertificadosTeste.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

using korvane::test::Certificados;
using korvane::test::LerArquivo;

X509* LerCertificado(const std::string& caminho)
{
    std::string pem = LerArquivo(caminho);
    BIO* b = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* c = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    return c;
}

// X509_V_OK when `caminho` verifies against the CA file `ca`.
int Verificar(const std::string& caminho, const std::string& ca)
{
    X509_STORE* store = X509_STORE_new();
    X509_STORE_load_file(store, ca.c_str());
    X509* c = LerCertificado(caminho);
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    X509_STORE_CTX_init(ctx, store, c, nullptr);
    X509_verify_cert(ctx);
    int r = X509_STORE_CTX_get_error(ctx);
    X509_STORE_CTX_free(ctx);
    X509_free(c);
    X509_STORE_free(store);
    return r;
}

TEST(CertificadosTeste, ChainAndNames)
{
    const auto& t = Certificados();
    for (const auto* c : {&t.servidor, &t.servidorOutroNome, &t.empresa, &t.empresaSemCnpjNoNome}) {
        EXPECT_EQ(Verificar(c->certificado, t.ca), X509_V_OK) << c->certificado;
        EXPECT_NE(Verificar(c->certificado, t.caEstranha), X509_V_OK) << c->certificado;
    }
    X509* s = LerCertificado(t.servidor.certificado);
    X509* o = LerCertificado(t.servidorOutroNome.certificado);
    EXPECT_EQ(X509_check_host(s, "localhost", 0, 0, nullptr), 1);
    EXPECT_EQ(X509_check_ip_asc(s, "127.0.0.1", 0), 1);
    EXPECT_NE(X509_check_host(o, "localhost", 0, 0, nullptr), 1);
    X509_free(s);
    X509_free(o);
}

TEST(CertificadosTeste, CompanyFilesAndKeys)
{
    const auto& t = Certificados();
    for (const auto& pfx : {t.empresaPfx, t.empresaSemCnpjNoNomePfx}) {
        std::string dados = LerArquivo(pfx);
        const auto* p = reinterpret_cast<const unsigned char*>(dados.data());
        PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(dados.size()));
        ASSERT_NE(p12, nullptr) << pfx;
        EVP_PKEY* k = nullptr;
        X509* c = nullptr;
        EXPECT_EQ(PKCS12_parse(p12, "errada", &k, &c, nullptr), 0);
        EXPECT_EQ(PKCS12_parse(p12, t.senhaPfx.c_str(), &k, &c, nullptr), 1);
        EXPECT_EQ(X509_check_private_key(c, k), 1);
        EVP_PKEY_free(k);
        X509_free(c);
        PKCS12_free(p12);
    }
    // The CNPJ travels in the name of one and in the ICP-Brasil other name of the other.
    X509* e = LerCertificado(t.empresa.certificado);
    char linha[256];
    X509_NAME_oneline(X509_get_subject_name(e), linha, sizeof linha);
    EXPECT_NE(std::string(linha).find("CN=EMPRESA TESTE LTDA:" + t.cnpjEmpresa), std::string::npos);
    X509_free(e);
    std::string der;
    {
        X509* s = LerCertificado(t.empresaSemCnpjNoNome.certificado);
        int n = i2d_X509(s, nullptr);
        der.resize(static_cast<size_t>(n));
        auto* q = reinterpret_cast<unsigned char*>(der.data());
        i2d_X509(s, &q);
        X509_free(s);
    }
    EXPECT_NE(der.find(std::string("\x01\x03\x03\xA0\x10\x04\x0E", 7) + t.cnpjEmpresa), std::string::npos);

    for (auto [arquivo, bits] : {std::pair{t.chave1024, 1024}, {t.chave2048, 2048}}) {
        std::string pem = LerArquivo(arquivo);
        EXPECT_EQ(pem.rfind("-----BEGIN RSA PRIVATE KEY-----", 0), 0u) << arquivo;
        BIO* b = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
        BIO_free(b);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(EVP_PKEY_get_bits(k), bits);
        EVP_PKEY_free(k);
    }
}

} // namespace
