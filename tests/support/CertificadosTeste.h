#pragma once
// Throwaway certificate material for the tests of TLS clients, fakes and signing code: a CA, server
// certificates signed by it, company certificates in the ICP-Brasil style with their PKCS#12 files,
// and bare RSA keys of 1024 and 2048 bits. Everything is made with OpenSSL the first time a test
// program asks for it, in a temporary folder removed when the program ends; nothing is committed.
#include <string>

namespace korvane::test {

// A certificate and its private key, as PEM files (the key unencrypted, PKCS#1).
struct ParCertificado {
    std::string certificado;
    std::string chave;
};

struct CertificadosTeste {
    std::string pasta; // the temporary folder that holds every file below

    // The CA that signed the certificates below (a client's CA file), and one that signed nothing
    // here: a peer check against it fails.
    std::string ca;
    std::string caEstranha;

    // CN=localhost, subject alternative names DNS:localhost and IP:127.0.0.1.
    ParCertificado servidor;
    // Signed by the same CA for the name outro.invalid only: a host-name check of localhost fails.
    ParCertificado servidorOutroNome;

    // Company certificates. `empresa`: CN "EMPRESA TESTE LTDA:<cnpjEmpresa>"; `empresaSemCnpjNoNome`:
    // CN "EMPRESA TESTE LTDA" and the CNPJ only in the subject alternative name's other name
    // 2.16.76.1.3.3 (an octet string), as the certifying authorities issue it.
    ParCertificado empresa;
    ParCertificado empresaSemCnpjNoNome;
    std::string cnpjEmpresa;
    // The two companies' PKCS#12 files (key, certificate and the CA), both under senhaPfx.
    std::string empresaPfx;
    std::string empresaSemCnpjNoNomePfx;
    std::string senhaPfx;

    // More company certificates, each with its PKCS#12 file under senhaPfx (key, certificate, CA):
    // `empresaDemo`: CN "EMPRESA DEMO LTDA:98765432000198" (another company);
    // `ecpf`: a person's, CN "FULANO DE TAL" and the CPF only in the other name 2.16.76.1.3.1
    //   (birth date, then the CPF);
    // `expirado`: the first company's, validity ended yesterday;
    // `estrangeiro`: the first company's name, signed by caEstranha;
    // `vence10Dias`, `vence20Dias`: the first company's, ending in 10 and 20 days;
    // `servidorTls`: the first company's name with a TLS server's usages only (digitalSignature and
    //   keyEncipherment, extended usage serverAuth);
    // `semUsoAssinatura`: the first company's name, key usage keyEncipherment and dataEncipherment
    //   only (extended usages clientAuth and emailProtection).
    std::string empresaDemoPfx, ecpfPfx, expiradoPfx, estrangeiroPfx, vence10DiasPfx, vence20DiasPfx;
    std::string servidorTlsPfx, semUsoAssinaturaPfx;
    std::string cnpjDemo;
    std::string cpfEcpf;
    // The first company's certificate in a PKCS#12 file encrypted the old way (RC2 for the
    // certificates, 3DES for the key), made by the openssl program, so that this process never
    // loaded the legacy provider on its own.
    std::string empresaLegadoPfx;

    // Bare RSA keys (exponent 65537): private key PEM files in PKCS#1 form and their public keys in
    // SubjectPublicKeyInfo form.
    std::string chave1024;
    std::string publica1024;
    std::string chave2048;
    std::string publica2048;
};

// The material of this test program, made on the first call (thread-safe).
const CertificadosTeste& Certificados();

// The whole content of a file (a PEM text, a PKCS#12 file's bytes); throws when it cannot be read.
std::string LerArquivo(const std::string& caminho);

} // namespace korvane::test
