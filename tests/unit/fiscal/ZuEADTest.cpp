// TZuEAD against the test keys, with every signature checked by OpenSSL directly.
#include "fiscal/ZuEAD.h"
#include "platform/rtl/Base64.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using fiscal::TZuEAD;
using korvane::test::Certificados;
using korvane::test::LerArquivo;
namespace fs = std::filesystem;

const std::string kChaveAcesso = "35261211222333000181630010000012341123456780";

EVP_PKEY* LerPem(const std::string& pem, bool privada)
{
    BIO* b = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* k = privada ? PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr)
                          : PEM_read_bio_PUBKEY(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    return k;
}

// RSASSA-PKCS1-v1_5 verification by OpenSSL alone.
bool OpenSSLVerifica(const std::string& publicaPem, const char* digest, const std::string& dados,
    const std::string& assinatura)
{
    EVP_PKEY* k = LerPem(publicaPem, false);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = EVP_DigestVerifyInit_ex(ctx, nullptr, digest, nullptr, nullptr, k, nullptr) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size(),
                  reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(k);
    return ok;
}

std::string Bytes(const std::string& hexa)
{
    std::string b;
    for (std::size_t i = 0; i + 1 < hexa.size(); i += 2) b.push_back(static_cast<char>(std::stoi(hexa.substr(i, 2), nullptr, 16)));
    return b;
}

template <class F> std::string Falha(F&& f)
{
    return fiscalteste::Falha<fiscal::EZuEADException>(f);
}

class ZuEAD : public fiscalteste::ComPasta {
protected:
    // The EAD keys: private 1024 bits and its public part.
    void ChavesEAD(TZuEAD& ead)
    {
        ead.OnGetChavePrivada = [](std::string& c) { c = LerArquivo(Certificados().chave1024); };
        ead.OnGetChavePublica = [](std::string& c) { c = LerArquivo(Certificados().publica1024); };
    }
};

TEST_F(ZuEAD, AccessKeySignatureAsTheTicketClientMakesIt)
{
    struct Caso {
        std::string chave, publica;
        std::size_t tamanho;
    };
    const auto& t = Certificados();
    for (const Caso& c : {Caso{t.chave1024, t.publica1024, 172}, Caso{t.chave2048, t.publica2048, 344}}) {
        for (bool comCrLf : {false, true}) {
            TZuEAD ead;
            ead.OnGetChavePrivada = [&](std::string& chave) {
                chave = LerArquivo(c.chave);
                if (comCrLf) // a key file written on Windows
                    for (std::size_t p = 0; (p = chave.find('\n', p)) != std::string::npos; p += 2) chave.insert(p, "\r");
            };
            std::string sinal = ead.CalcularAssinatura(kChaveAcesso, fiscal::dgstSHA1, fiscal::outBase64);
            ASSERT_EQ(sinal.size(), c.tamanho) << c.chave;
            EXPECT_EQ(sinal.find_first_of("\r\n "), std::string::npos);
            std::string bruta;
            ASSERT_TRUE(rtl::DecodeBase64(sinal, bruta));
            EXPECT_TRUE(OpenSSLVerifica(LerArquivo(c.publica), "SHA1", kChaveAcesso, bruta));
            EXPECT_FALSE(OpenSSLVerifica(LerArquivo(c.publica), "SHA1", kChaveAcesso + "0", bruta));
        }
    }
}

TEST_F(ZuEAD, KeySourcesAndTheirFailures)
{
    const auto& t = Certificados();
    // The deployment key serves when the event is missing or gives nothing; none by default.
    TZuEAD ead;
    EXPECT_TRUE(ead.ChavePrivadaPadrao.empty());
    EXPECT_EQ(Falha([&] { ead.CalcularAssinatura("x", fiscal::dgstSHA1, fiscal::outHexa); }), "Erro ao ler a Chave");
    ead.ChavePrivadaPadrao = LerArquivo(t.chave1024);
    ead.OnGetChavePrivada = [](std::string&) {};
    std::string bruta = ead.CalcularAssinatura("x", fiscal::dgstSHA256, fiscal::outBinary);
    EXPECT_TRUE(OpenSSLVerifica(LerArquivo(t.publica1024), "SHA256", "x", bruta));

    // A developer-key XML holds no private part: the signature is empty, without an error.
    std::string modulo, expoente;
    ead.OnGetChavePublica = [&](std::string& c) { c = LerArquivo(t.publica1024); };
    ead.CalcularModuloeExpoente(modulo, expoente);
    EXPECT_EQ(expoente, "10001");
    std::string xml = "<chave><modulo>" + modulo + "</modulo><expoente_publico>10001</expoente_publico></chave>";
    ead.OnGetChavePrivada = [&](std::string& c) { c = xml; };
    EXPECT_EQ(ead.CalcularAssinatura(kChaveAcesso, fiscal::dgstSHA1, fiscal::outBase64), "");
    // ... but it verifies what the private key signed.
    ead.OnGetChavePublica = [&](std::string& c) { c = xml; };
    EXPECT_TRUE(ead.VerificarAssinatura("x", bruta, fiscal::dgstSHA256));
    EXPECT_FALSE(ead.VerificarAssinatura("y", bruta, fiscal::dgstSHA256));

    struct Caso {
        std::string publica, mensagem;
    };
    for (const Caso& c : {
             Caso{"", "Chave RSA Publica não especificada no evento: \"OnGetChavePublica\""},
             Caso{"-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----", "Erro ao ler a Chave"},
             Caso{"<modulo></modulo><expoente_publico>3</expoente_publico>", "Erro: Modulo não informada"},
             Caso{"<modulo>AB</modulo>", "Erro: Expoente não informado"},
             Caso{"<modulo>AB</modulo><expoente_publico>1G</expoente_publico>", "Erro: Expoente inválido"},
             Caso{"<modulo>XY</modulo><expoente_publico>3</expoente_publico>", "Erro: Modulo inválido"},
         }) {
        ead.OnGetChavePublica = [&](std::string& k) { k = c.publica; };
        EXPECT_EQ(Falha([&] { ead.CalcularModuloeExpoente(modulo, expoente); }), c.mensagem) << c.publica;
    }
}

TEST_F(ZuEAD, DigestsOutputsAndProgress)
{
    TZuEAD ead;
    struct Caso {
        fiscal::TZuEADDgst digest;
        std::string hexa; // empty: the library no longer has it
        std::string nome;
    };
    for (const Caso& c : {
             Caso{fiscal::dgstMD5, "900150983CD24FB0D6963F7D28E17F72", "md5"},
             Caso{fiscal::dgstMD4, "A448017AAF21D8525FC10AE87AA6729D", "md4"},
             Caso{fiscal::dgstRMD160, "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC", "rmd160"},
             Caso{fiscal::dgstSHA1, "A9993E364706816ABA3E25717850C26C9CD0D89D", "sha1"},
             Caso{fiscal::dgstSHA256, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", "sha256"},
             Caso{fiscal::dgstMD2, "", "md2"},
             Caso{fiscal::dgstSHA, "", "sha"},
         }) {
        if (c.hexa.empty()) {
            EXPECT_EQ(Falha([&] { ead.CalcularHash("abc", c.digest, fiscal::outHexa); }), "Erro ao carregar Digest: " + c.nome);
            continue;
        }
        EXPECT_EQ(ead.CalcularHash("abc", c.digest, fiscal::outHexa), c.hexa) << c.nome;
        EXPECT_EQ(ead.CalcularHash("abc", c.digest, fiscal::outBinary), Bytes(c.hexa)) << c.nome;
        EXPECT_EQ(ead.CalcularHash("abc", c.digest, fiscal::outBase64), rtl::EncodeBase64(Bytes(c.hexa))) << c.nome;
    }
    EXPECT_EQ(ead.CalcularHash("abc", fiscal::dgstMD5, fiscal::outBase64), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(ead.MD5FromString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    rtl::TStringList lista;
    lista.Add("a");
    lista.Add("b");
    EXPECT_EQ(ead.CalcularHash(lista, fiscal::dgstMD5, fiscal::outHexa), ead.MD5FromString("a\r\nb\r\n"));

    ead.SetBufferSize(100);
    EXPECT_EQ(ead.BufferSize(), 1024);
    std::vector<std::pair<std::int64_t, std::int64_t>> passos;
    ead.OnProgress = [&](std::int64_t p, std::int64_t t) { passos.emplace_back(p, t); };
    std::istringstream vazio("");
    EXPECT_EQ(ead.CalcularHash(vazio, fiscal::dgstMD5, fiscal::outHexa), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(passos, (decltype(passos){{0, 0}}));
    passos.clear();
    std::string dados(2500, 'z');
    std::string arquivo = Arquivo("dados.bin", dados);
    std::string md5 = ead.MD5FromString(dados);
    passos.clear();
    EXPECT_EQ(ead.MD5FromFile(arquivo), md5);
    EXPECT_EQ(passos, (decltype(passos){{0, 2500}, {1024, 2500}, {2048, 2500}, {2500, 2500}}));
}

TEST_F(ZuEAD, FileChecks)
{
    TZuEAD ead;
    std::string faltando = (pasta / "nao-existe.txt").string();
    EXPECT_EQ(Falha([&] { ead.MD5FromFile("  "); }), "Nome do arquivo não informado!");
    EXPECT_EQ(Falha([&] { ead.MD5FromFile(faltando); }), "Arquivo: " + faltando + " não encontrado!");
    EXPECT_EQ(Falha([&] { ead.VerificarEADArquivo(faltando); }), "Arquivo: " + faltando + " não encontrado!");
    EXPECT_EQ(Falha([&] { ead.ConverteXMLeECFcParaOpenSSL(faltando); }), "Arquivo: " + faltando + " não encontrado!");
}

TEST_F(ZuEAD, RecordSignedReadRemovedAndResigned)
{
    const auto& t = Certificados();
    TZuEAD ead;
    ChavesEAD(ead);
    struct Caso {
        std::string conteudo, antesDoRegistro; // file text, and what precedes the record once signed
    };
    for (const Caso& c : {Caso{"linha 1\r\nlinha 2\r\n", "linha 1\r\nlinha 2\r\n"},
             Caso{"linha 1\nsem quebra", "linha 1\nsem quebra\r\n"}, Caso{"", "\r\n"}}) {
        std::string arquivo = Arquivo("a.txt", c.conteudo);
        std::string registro = ead.AssinarArquivoComEAD(arquivo, false);
        ASSERT_EQ(registro.size(), 259u);
        EXPECT_EQ(registro.substr(0, 3), "EAD");
        EXPECT_EQ(registro.find_first_not_of("0123456789ABCDEF", 3), std::string::npos);
        EXPECT_EQ(LerArquivo(arquivo), c.antesDoRegistro + registro);
        // The record is the MD5 RSA signature of every byte before it, as OpenSSL sees it.
        EXPECT_TRUE(OpenSSLVerifica(LerArquivo(t.publica1024), "MD5", c.antesDoRegistro, Bytes(registro.substr(3))));
        EXPECT_TRUE(ead.VerificarEADArquivo(arquivo));
    }

    // A record followed by CR LF: read with its line break, removed with it (261 bytes).
    std::string arquivo = Arquivo("b.txt", "dados\n");
    std::string registro = ead.AssinarArquivoComEAD(arquivo, false);
    std::ofstream(arquivo, std::ios::binary | std::ios::app) << "\r\n";
    EXPECT_EQ(ead.LeEADArquivo(arquivo), registro + "\r\n");
    EXPECT_TRUE(ead.VerificarEADArquivo(arquivo));
    EXPECT_EQ(ead.RemoveEADArquivo(arquivo), registro + "\r\n");
    EXPECT_EQ(LerArquivo(arquivo), "dados\n");
    EXPECT_EQ(ead.LeEADArquivo(arquivo), "");

    // Changed and signed again over the old record: one record, and it verifies.
    ead.AssinarArquivoComEAD(arquivo, false);
    std::ofstream(arquivo, std::ios::binary | std::ios::app) << "\r\n";
    std::string assinado = LerArquivo(arquivo);
    assinado.replace(0, 5, "DADOS");
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << assinado;
    EXPECT_NE(Falha([&] { ead.VerificarEADArquivo(arquivo); }).find("Não foi possível verificar a assinatura do arquivo:\r\n\r\n"),
        std::string::npos);
    std::string novo = ead.AssinarArquivoComEAD(arquivo, true);
    EXPECT_EQ(LerArquivo(arquivo), "DADOS\n" + novo);
    EXPECT_TRUE(ead.VerificarEADArquivo(arquivo));

    // In memory: the same record, removed from the bytes.
    std::string bytes = "DADOS\n" + novo + "\n";
    EXPECT_EQ(ead.CalcularEAD(std::string("DADOS\n")), novo.substr(3));
    EXPECT_TRUE(ead.VerificarEAD(bytes));
    EXPECT_EQ(ead.RemoveEAD(bytes), novo + "\n");
    EXPECT_EQ(bytes, "DADOS\n");
}

TEST_F(ZuEAD, RecordVerification)
{
    TZuEAD ead;
    ChavesEAD(ead);
    std::string dados = "registro 1\r\nregistro 2\r\n";
    std::string digitos = ead.CalcularEAD(dados);
    std::istringstream s1(dados);
    EXPECT_TRUE(ead.VerificarEAD(s1, "ead" + digitos));
    std::istringstream s2(dados);
    EXPECT_TRUE(ead.VerificarEAD(s2, " " + digitos + "F ")); // a 257th digit is ignored

    struct Caso {
        std::string ead, mensagem;
    };
    for (const Caso& c : {Caso{"EAD" + digitos.substr(0, 254), "EAD deve conter 256 caracteres"},
             Caso{"EAD", "Registro EAD não informado ou não existe no final do Arquivo"},
             Caso{"", "Registro EAD não informado ou não existe no final do Arquivo"}}) {
        std::istringstream s(dados);
        EXPECT_EQ(Falha([&] { ead.VerificarEAD(s, c.ead); }), c.mensagem) << c.ead;
    }
    std::istringstream s3(dados);
    EXPECT_THROW(ead.VerificarEAD(s3, "EAD" + std::string(256, 'G')), rtl::EConvertError);
    std::istringstream s4(dados + "x");
    std::string falha = Falha([&] { ead.VerificarEAD(s4, digitos); });
    EXPECT_EQ(falha.rfind("Não foi possível verificar a assinatura do arquivo:\r\n\r\nVerifique se a chave", 0), 0u);
    EXPECT_NE(falha.find("possui as rotinas de descriptografia para cada fabricante."), std::string::npos);

    // A text list: the last line is the record, and it leaves the list.
    rtl::TStringList lista;
    lista.Add("registro 1");
    lista.Add("registro 2");
    lista.Add("EAD" + digitos);
    EXPECT_TRUE(ead.VerificarEAD(lista));
    EXPECT_EQ(lista.Count(), 2);
    rtl::TStringList vazia;
    EXPECT_EQ(Falha([&] { ead.VerificarEAD(vazia); }), "Conteudo Informado é vazio");

    // Fiscal printers' records carry the bare MD5 inside the block: accepted by the second check.
    EVP_PKEY* k = LerPem(LerArquivo(Certificados().chave1024), true);
    std::string bloco(128, '\0');
    bloco.replace(100, 16, Bytes(ead.CalcularHash(dados, fiscal::dgstMD5, fiscal::outHexa)));
    bloco[1] = 0x01;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(k, nullptr);
    std::string assinatura(128, '\0');
    std::size_t n = assinatura.size();
    ASSERT_EQ(EVP_PKEY_sign_init(ctx), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING), 1);
    ASSERT_EQ(EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char*>(assinatura.data()), &n,
                  reinterpret_cast<const unsigned char*>(bloco.data()), bloco.size()),
        1);
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(k);
    std::string hexa;
    for (unsigned char b : assinatura) {
        static const char* d = "0123456789ABCDEF";
        hexa += d[b >> 4];
        hexa += d[b & 15];
    }
    std::istringstream s5(dados);
    EXPECT_TRUE(ead.VerificarEAD(s5, hexa));
}

TEST_F(ZuEAD, KeyConversions)
{
    const auto& t = Certificados();
    TZuEAD ead;
    std::string publica = LerArquivo(t.publica2048);
    ead.OnGetChavePublica = [&](std::string& c) { c = publica; };

    // OpenSSH: the line OpenSSH itself writes, and back to the same PEM.
    std::string linha = ead.ConverteChavePublicaParaOpenSSH();
    std::string pub = Arquivo("pub.pem", publica);
    std::string comando = "ssh-keygen -i -m PKCS8 -f '" + pub + "' > '" + pub + ".ssh' 2>/dev/null";
    if (std::system(comando.c_str()) == 0) {
        std::string esperada = LerArquivo(pub + ".ssh");
        EXPECT_EQ(linha, esperada.substr(0, esperada.find_last_not_of("\r\n") + 1));
    }
    EXPECT_EQ(linha.rfind("ssh-rsa AAAAB3NzaC1yc2E", 0), 0u);
    EXPECT_EQ(ead.ConverterChavePublicaDeOpenSSH(linha + " comentario"), publica);
    EXPECT_EQ(Falha([&] {
        ead.ConverterChavePublicaDeOpenSSH("ssh-dss " + rtl::EncodeBase64(std::string("\0\0\0\7ssh-dss", 11)));
    }),
        "Conteudo de chave Publica de OpenSSH inválido");

    // Developer-key XML: the file as written, read back to the same key.
    std::string modulo, expoente;
    ead.CalcularModuloeExpoente(modulo, expoente);
    EXPECT_NE(modulo[0], '0');
    std::string xml = ead.GerarXMLeECFc("Korvane");
    EXPECT_EQ(xml, "<?xml version=\"1.0\"?>\r\n\r\n<empresa_desenvolvedora>\r\n  <nome>Korvane</nome>\r\n  <chave>\r\n"
                   "    <modulo>" + modulo + "</modulo>\r\n    <expoente_publico>10001</expoente_publico>\r\n"
                   "  </chave>\r\n</empresa_desenvolvedora>\r\n");
    EXPECT_TRUE(ead.GerarXMLeECFc("Korvane", " " + pasta.string() + " "));
    EXPECT_EQ(LerArquivo((pasta / "Korvane.xml").string()), xml + "\r\n");
    EXPECT_EQ(ead.ConverteXMLeECFcParaOpenSSL((pasta / "Korvane.xml").string()), publica);

    // The public part of the private key, and a fresh pair of the EAD size that works together.
    ead.OnGetChavePrivada = [&](std::string& c) { c = LerArquivo(t.chave2048); };
    EXPECT_EQ(ead.CalcularChavePublica(), publica);
    std::string novaPublica, novaPrivada;
    ead.GerarChaves(novaPublica, novaPrivada);
    EXPECT_EQ(novaPrivada.rfind("-----BEGIN RSA PRIVATE KEY-----", 0), 0u);
    EVP_PKEY* k = LerPem(novaPublica, false);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(EVP_PKEY_get_bits(k), 1024);
    EVP_PKEY_free(k);
    ead.OnGetChavePrivada = [&](std::string& c) { c = novaPrivada; };
    EXPECT_TRUE(OpenSSLVerifica(novaPublica, "MD5", "abc", Bytes(ead.CalcularEAD(std::string("abc")))));
}

TEST_F(ZuEAD, CompanyPkcs12)
{
    const auto& t = Certificados();
    TZuEAD ead;
    std::string publica, privada;
    ead.LerChavesArquivoPFX(t.empresaPfx, t.senhaPfx, publica, privada);
    EXPECT_EQ(publica, LerArquivo(t.publica2048));
    EXPECT_EQ(privada, LerArquivo(t.chave2048));

    struct Caso {
        std::string dados, senha, mensagem;
    };
    for (const Caso& c : {Caso{LerArquivo(t.empresaPfx), "errada", "Erro ao interpretar PFX"},
             Caso{"nao e um pfx", t.senhaPfx, "Erro ao ler PFX"}}) {
        publica = privada = "antes";
        EXPECT_EQ(Falha([&] { ead.LerChavesPFX(c.dados, c.senha, publica, privada); }), c.mensagem);
        EXPECT_EQ(publica + privada, "");
    }
}

TEST_F(ZuEAD, LibraryVersion)
{
    TZuEAD ead;
    EXPECT_FALSE(ead.OpenSSL_OldVersion());
    EXPECT_EQ(ead.OpenSSL_Version().rfind("OpenSSL 3", 0), 0u);
}

} // namespace
