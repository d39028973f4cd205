/*
 * Builds a small certificate world with OpenSSL and keeps it on disk for the life of the program.
 * The first caller of Certificados constructs a single static Material, whose constructor makes
 * the folder and then runs Fazer, which fills in the path fields while it writes the files. Each
 * certificate goes the same way: a Pedido describes it, Emitir builds and signs it, and a writer
 * built on Gravar stores it. The order inside Fazer matters, because a CA must exist before it
 * signs and the PEM files must be written before the openssl program reads them.
 */
#include "tests/support/CertificadosTeste.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace korvane::test {

namespace {

namespace fs = std::filesystem;

// One overload per OpenSSL type lets the same stateless deleter serve all the unique_ptrs here.
// For a BIO opened on a file, freeing it also closes the file.
struct Livrar {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
using Chave = std::unique_ptr<EVP_PKEY, Livrar>;
using Certificado = std::unique_ptr<X509, Livrar>;

[[noreturn]] void Falhar(const std::string& passo)
{
    throw std::runtime_error("test certificates: " + passo + " failed");
}

Chave NovaChave(unsigned bits)
{
    Chave k(EVP_RSA_gen(bits));
    if (!k) Falhar("RSA key generation");
    return k;
}

// Builds one extension from OpenSSL's configuration syntax and appends it to cert. The issuer and
// subject go into the context because the key identifier values ("hash", "keyid:always") are
// computed from those two certificates, not from the text.
void Extensao(X509* cert, X509* emissor, int nid, const char* valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Livrar> e(X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor));
    // X509_add_ext stores a copy, so e still owns and frees its own extension.
    if (!e || X509_add_ext(cert, e.get(), -1) != 1) Falhar(std::string("extension ") + valor);
}

// Filled by position in Fazer, as in {"Outra CA", 1, "", true, "Outra"}, so moving or inserting a
// field among the first five changes what those initializers mean.
struct Pedido {
    std::string cn;
    long serie;
    std::string nomesAlternativos; // subjectAltName value, or empty
    bool ehCa = false;
    std::string organizacao = "Korvane Testes";
    // Starting an hour in the past keeps a fresh certificate valid for a peer whose clock runs
    // slightly behind.
    long inicio = -3600;                      // validity start, seconds from now
    long fim = 60L * 60 * 24 * 365 * 5;       // validity end, seconds from now
    // Key usages of an end certificate: those of a company's certificate unless told otherwise.
    std::string usoChave = "critical,digitalSignature,keyEncipherment,nonRepudiation";
    std::string usoEstendido = "serverAuth,clientAuth,emailProtection";
};

// A certificate for `chave`, signed by (`emissor`, `chaveEmissor`), or self-signed when emissor is null.
Certificado Emitir(const Pedido& p, EVP_PKEY* chave, X509* emissor, EVP_PKEY* chaveEmissor)
{
    Certificado c(X509_new());
    if (!c) Falhar("X509_new");
    // The encoded version counts from zero, so 2 means X.509 v3, the version that allows
    // extensions.
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), p.serie);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), p.inicio);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), p.fim);
    X509_set_pubkey(c.get(), chave);
    // Points into the certificate, which keeps ownership; the fields added below change the
    // subject in place.
    X509_NAME* nome = X509_get_subject_name(c.get());
    auto campo = [&](const char* f, const std::string& v) {
        if (X509_NAME_add_entry_by_txt(nome, f, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(v.c_str()),
                -1, -1, 0) != 1)
            Falhar(std::string("name field ") + f);
    };
    campo("C", "BR");
    campo("O", p.organizacao);
    campo("CN", p.cn);
    // A self-signed certificate is its own issuer. The issuer name is copied from this subject, so
    // the subject fields have to be complete by now.
    X509* assinante = emissor ? emissor : c.get();
    X509_set_issuer_name(c.get(), X509_get_subject_name(assinante));
    if (p.ehCa) {
        Extensao(c.get(), assinante, NID_basic_constraints, "critical,CA:TRUE");
        Extensao(c.get(), assinante, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        Extensao(c.get(), assinante, NID_basic_constraints, "critical,CA:FALSE");
        Extensao(c.get(), assinante, NID_key_usage, p.usoChave.c_str());
        Extensao(c.get(), assinante, NID_ext_key_usage, p.usoEstendido.c_str());
    }
    // The subject key identifier hashes the public key set above, and it must come before the
    // authority one: when self-signed, "keyid:always" looks up the identifier in this same
    // certificate.
    Extensao(c.get(), assinante, NID_subject_key_identifier, "hash");
    Extensao(c.get(), assinante, NID_authority_key_identifier, "keyid:always");
    if (!p.nomesAlternativos.empty())
        Extensao(c.get(), assinante, NID_subject_alt_name, p.nomesAlternativos.c_str());
    // Signing comes last because the signature covers the names, dates, key and extensions; a
    // later change would invalidate it. The call returns the signature's length, with 0 for
    // failure.
    if (X509_sign(c.get(), emissor ? chaveEmissor : chave, EVP_sha256()) == 0) Falhar("signing of " + p.cn);
    return c;
}

// Opens the file, lets the callback write it and demands a result of exactly 1. The BIO is
// released on return, so the file is closed and complete before the next step uses it.
void Gravar(const std::string& caminho, const std::function<int(BIO*)>& escrever)
{
    std::unique_ptr<BIO, Livrar> b(BIO_new_file(caminho.c_str(), "wb"));
    if (!b || escrever(b.get()) != 1) Falhar("writing " + caminho);
}

void GravarCertificado(const std::string& caminho, X509* c)
{
    Gravar(caminho, [c](BIO* b) { return PEM_write_bio_X509(b, c); });
}

void GravarChave(const std::string& caminho, EVP_PKEY* k)
{
    // The traditional writer gives the PKCS#1 form for an RSA key, where the plain PEM writer
    // would give PKCS#8. The null cipher leaves the key unencrypted.
    Gravar(caminho, [k](BIO* b) {
        return PEM_write_bio_PrivateKey_traditional(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    });
}

void GravarPublica(const std::string& caminho, EVP_PKEY* k)
{
    Gravar(caminho, [k](BIO* b) { return PEM_write_bio_PUBKEY(b, k); });
}

void GravarPfx(const std::string& caminho, const std::string& senha, EVP_PKEY* k, X509* c, X509* ca)
{
    // The stack only borrows ca: pushing takes no reference, and sk_X509_free below releases the
    // stack without its certificates, which the caller still owns.
    STACK_OF(X509)* cadeia = sk_X509_new_null();
    sk_X509_push(cadeia, ca);
    // "empresa" is the friendly name stored with the key. The zeros leave the algorithms and
    // iteration counts at the library's defaults.
    std::unique_ptr<PKCS12, Livrar> p(
        PKCS12_create(senha.c_str(), "empresa", k, c, cadeia, 0, 0, 0, 0, 0));
    sk_X509_free(cadeia);
    if (!p) Falhar("PKCS12_create");
    Gravar(caminho, [&p](BIO* b) { return i2d_PKCS12_bio(b, p.get()); });
}

// Owns the folder and removes it when the program ends.
struct Material {
    CertificadosTeste c;
    Material()
    {
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp then replaces the six X's inside
        // modelo itself, so modelo holds the real folder name afterwards.
        const char* tmp = std::getenv("TMPDIR");
        std::string modelo = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvane-certificados-XXXXXX";
        if (!::mkdtemp(modelo.data())) Falhar("mkdtemp");
        c.pasta = modelo + "/";
        try {
            Fazer();
        } catch (...) {
            // A destructor does not run for an object whose constructor threw, so the folder is
            // removed here. The error_code overload keeps a failed removal from replacing the
            // original exception.
            std::error_code ec;
            fs::remove_all(modelo, ec);
            throw;
        }
    }
    ~Material()
    {
        // Removal errors are swallowed, since an exception leaving a destructor would end the
        // program.
        std::error_code ec;
        fs::remove_all(c.pasta, ec);
    }

    void Fazer()
    {
        const std::string& d = c.pasta;
        Chave chaveCa = NovaChave(2048);
        // Both CAs use serial 1, which does not clash because serials need to be unique only per
        // issuer. The certificates signed below continue from 2.
        Certificado ca = Emitir(Pedido{"Korvane Testes CA", 1, "", true}, chaveCa.get(), nullptr,
            nullptr);
        c.ca = d + "ca.pem";
        GravarCertificado(c.ca, ca.get());

        Chave chaveEstranha = NovaChave(2048);
        Certificado estranha = Emitir(Pedido{"Outra CA", 1, "", true, "Outra"},
            chaveEstranha.get(), nullptr, nullptr);
        c.caEstranha = d + "ca-estranha.pem";
        GravarCertificado(c.caEstranha, estranha.get());

        // The servers share one key: only the names differ.
        Chave chaveServidor = NovaChave(2048);
        c.servidor = {d + "servidor.pem", d + "servidor-chave.pem"};
        // The temporary certificate lives until the end of this whole statement, so the raw
        // pointer from get() is still valid while the file is written.
        GravarCertificado(c.servidor.certificado,
            Emitir(Pedido{"localhost", 2, "DNS:localhost,IP:127.0.0.1"},
                chaveServidor.get(), ca.get(), chaveCa.get()).get());
        GravarChave(c.servidor.chave, chaveServidor.get());
        // Reuses the path of the first server's key file; no second copy is written.
        c.servidorOutroNome = {d + "servidor-outro-nome.pem", c.servidor.chave};
        GravarCertificado(c.servidorOutroNome.certificado,
            Emitir(Pedido{"outro.invalid", 3, "DNS:outro.invalid"},
                chaveServidor.get(), ca.get(), chaveCa.get()).get());

        // The company's key is also the bare 2048-bit key: the ticket client signs with it.
        c.cnpjEmpresa = "11222333000181";
        c.senhaPfx = "teste-pfx";
        Chave chaveEmpresa = NovaChave(2048);
        Certificado empresa = Emitir(Pedido{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 4, ""}, chaveEmpresa.get(),
            ca.get(), chaveCa.get());
        c.empresa = {d + "empresa.pem", d + "empresa-chave.pem"};
        GravarCertificado(c.empresa.certificado, empresa.get());
        GravarChave(c.empresa.chave, chaveEmpresa.get());
        c.empresaPfx = d + "empresa.pfx";
        GravarPfx(c.empresaPfx, c.senhaPfx, chaveEmpresa.get(), empresa.get(), ca.get());

        // OpenSSL reads this as an object identifier, a semicolon, then a typed value. It has the
        // same key as the certificate above, so the key path is shared again.
        Certificado semCnpj = Emitir(Pedido{"EMPRESA TESTE LTDA", 5, "otherName:2.16.76.1.3.3;OCTETSTRING:" + c.cnpjEmpresa},
            chaveEmpresa.get(), ca.get(), chaveCa.get());
        c.empresaSemCnpjNoNome = {d + "empresa-sem-cnpj-no-nome.pem", c.empresa.chave};
        GravarCertificado(c.empresaSemCnpjNoNome.certificado, semCnpj.get());
        c.empresaSemCnpjNoNomePfx = d + "empresa-sem-cnpj-no-nome.pfx";
        GravarPfx(c.empresaSemCnpjNoNomePfx, c.senhaPfx, chaveEmpresa.get(), semCnpj.get(), ca.get());

        c.cnpjDemo = "98765432000198";
        c.cpfEcpf = "12345678909";
        const long dia = 60L * 60 * 24;
        struct Empresa {
            std::string* pfx;
            std::string nome;
            Pedido pedido;
            bool estrangeira;
        };
        Pedido demo{"EMPRESA DEMO LTDA:" + c.cnpjDemo, 6, ""};
        // The octet string is 8 digits of date, the 11 of cpfEcpf and 11 zeros, 30 characters in
        // all, so the CPF starts at offset 8.
        Pedido ecpf{"FULANO DE TAL", 7, "otherName:2.16.76.1.3.1;OCTETSTRING:01011990" + c.cpfEcpf + "00000000000"};
        Pedido expirado{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 8, ""};
        // The validity window runs from ten days ago to one day ago, so the start still precedes
        // the end.
        expirado.inicio = -10 * dia;
        expirado.fim = -dia;
        Pedido estrangeiro{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 9, ""};
        Pedido vence10{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 10, ""};
        // The extra hour keeps the count of whole days left at 10 while the tests run; with
        // exactly 10 days it would drop to 9 a moment after issuing.
        vence10.fim = 10 * dia + 3600;
        Pedido vence20{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 11, ""};
        vence20.fim = 20 * dia + 3600;
        Pedido servidorTls{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 12, ""};
        // Differs from the default usages by leaving out nonRepudiation.
        servidorTls.usoChave = "critical,digitalSignature,keyEncipherment";
        servidorTls.usoEstendido = "serverAuth";
        Pedido semUsoAssinatura{"EMPRESA TESTE LTDA:" + c.cnpjEmpresa, 13, ""};
        semUsoAssinatura.usoChave = "critical,keyEncipherment,dataEncipherment";
        semUsoAssinatura.usoEstendido = "clientAuth,emailProtection";
        // The array copies each Pedido, so the adjustments above must be finished before this
        // point. The pointers name the fields of c that the loop fills in.
        const Empresa mais[] = {
            {&c.empresaDemoPfx, "empresa-demo", demo, false},   {&c.ecpfPfx, "ecpf", ecpf, false},
            {&c.expiradoPfx, "expirado", expirado, false},      {&c.estrangeiroPfx, "estrangeiro", estrangeiro, true},
            {&c.vence10DiasPfx, "vence-10-dias", vence10, false}, {&c.vence20DiasPfx, "vence-20-dias", vence20, false},
            {&c.servidorTlsPfx, "servidor-tls", servidorTls, false},
            {&c.semUsoAssinaturaPfx, "sem-uso-assinatura", semUsoAssinatura, false},
        };
        for (const auto& e : mais) {
            // Issuer certificate and signing key must be switched together, or the signature would
            // not match the named issuer. The subject key stays the company's, and the chosen
            // issuer also goes into the PKCS#12 file.
            X509* emissor = e.estrangeira ? estranha.get() : ca.get();
            EVP_PKEY* chaveEmissor = e.estrangeira ? chaveEstranha.get() : chaveCa.get();
            Certificado cert = Emitir(e.pedido, chaveEmpresa.get(), emissor, chaveEmissor);
            *e.pfx = d + e.nome + ".pfx";
            GravarPfx(*e.pfx, c.senhaPfx, chaveEmpresa.get(), cert.get(), emissor);
        }

        // The legacy file, by the openssl program from the PEM files (fixed paths in our own folder).
        c.empresaLegadoPfx = d + "empresa-legado.pfx";
        const std::string comando = "openssl pkcs12 -export -legacy -in '" + c.empresa.certificado + "' -inkey '" +
            c.empresa.chave + "' -certfile '" + c.ca + "' -passout pass:" + c.senhaPfx + " -out '" +
            c.empresaLegadoPfx + "' >/dev/null 2>&1";
        // The command's output is discarded, so the exit status is the only sign of failure. An
        // openssl program that is missing or does not accept -legacy stops the whole construction.
        if (std::system(comando.c_str()) != 0) Falhar("openssl pkcs12 -export -legacy");

        c.chave2048 = d + "chave2048.pem";
        c.publica2048 = d + "publica2048.pem";
        // Writes the company's private key a second time under its own name, so both files hold
        // the same key.
        GravarChave(c.chave2048, chaveEmpresa.get());
        GravarPublica(c.publica2048, chaveEmpresa.get());
        Chave chave1024 = NovaChave(1024);
        c.chave1024 = d + "chave1024.pem";
        c.publica1024 = d + "publica1024.pem";
        GravarChave(c.chave1024, chave1024.get());
        GravarPublica(c.publica1024, chave1024.get());
    }
};

} // namespace

const CertificadosTeste& Certificados()
{
    // A local static is initialized once even with concurrent callers. If the constructor throws,
    // the exception reaches the caller and the next call tries again from the start.
    static Material m;
    return m.c;
}

std::string LerArquivo(const std::string& caminho)
{
    // Binary mode keeps the bytes of a PKCS#12 file untouched. An empty file yields an empty
    // string, not an error.
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + caminho);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace korvane::test
