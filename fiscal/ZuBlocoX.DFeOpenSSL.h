#pragma once
// TDFeOpenSSL (unit ZuBlocoX.DFeOpenSSL): the crypto back end over OpenSSL's libcrypto. It opens the
// PKCS#12 content with the facade's password, keeps the private key and the certificate, fills the
// certificate data, and computes digests and RSA signatures (PKCS #1 v1.5).
//
// OpenSSL 3 opens the RC2 and 3DES PKCS#12 files of older exports only with its legacy provider: it is
// loaded once per process beside the default provider, when the installation has it.
#include "fiscal/ZuBlocoX.DFeSSL.h"

#include <string>

struct evp_pkey_st;
struct x509_st;

namespace fiscal {

// Loads the default and, where present, the legacy provider; once per process, thread-safe.
void IniciarOpenSSL();

// Opens PKCS#12 content with the password as Windows-1252 bytes; the caller owns the two objects.
// False when the content is unreadable or the password does not open it. The clear password is
// wiped before returning.
bool AbrirPKCS12(const std::string& dados, std::string senha, evp_pkey_st*& chave, x509_st*& certificado);

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL& ADFeSSL);
    ~TDFeOpenSSL() override;

    const char* ClassName() const override { return "TDFeOpenSSL"; }

    void* CertContextWinApi() override { return nullptr; } // no Windows certificate interface here
    void CarregarCertificadoDeDadosPFX() override;
    void Clear() override;
    std::string Versao() override;
    std::string CalcHash(std::istream& AStream, TSSLDgst Digest, bool Assina) override;
    bool ValidarHash(std::istream& AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const std::string& DadosX509Base64) override;

    // The loaded key and certificate (null when none); the back end keeps owning them.
    evp_pkey_st* PrivKey() const { return FPrivKey; }
    x509_st* Cert() const { return FCert; }

    static std::string NomeDigest(TSSLDgst Digest);

private:
    void LerInfoCertificado();
    void LiberarChaves();

    evp_pkey_st* FPrivKey = nullptr;
    x509_st* FCert = nullptr;
    std::string FVersion;
    bool FOldVersion = false;
};

} // namespace fiscal
