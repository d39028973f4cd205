/*
 * Keeps one private key and one certificate as OpenSSL objects and serves digests, signatures and
 * signature checks from them. A PKCS#12 load or a public certificate load fills the members, and
 * LerInfoCertificado then copies the readable data out of FCert into FDadosCertificado. CalcHash
 * and ValidarHash load the configured certificate themselves when the object they need is missing,
 * then feed the stream in blocks to one digest context. The two raw pointers belong to the back
 * end: LiberarChaves releases them, and each load does that before it stores new ones.
 */
#include "fiscal/ZuBlocoX.DFeOpenSSL.h"

#include "fiscal/ZuBlocoXUtil.Base.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cctype>
#include <ctime>
#include <memory>
#include <vector>

namespace fiscal {

namespace {

struct Livrar {
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(X509* p) const { X509_free(p); }
};

// Prints the name in certificate order with short field names, the parts separated by a comma and
// a space. TDadosCertificado searches that text for CN= and cuts it at a colon or comma, so
// another flag would change what it extracts.
std::string Nome(X509_NAME* nome) {
    std::unique_ptr<BIO, Livrar> b(BIO_new(BIO_s_mem()));
    if (!b || !nome) return "";
    X509_NAME_print_ex(b.get(), nome, 0, XN_FLAG_SEP_CPLUS_SPC);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(b.get(), &dados);
    return n > 0 ? std::string(dados, static_cast<std::size_t>(n)) : std::string();
}

// The value of the first ICP-Brasil other name with that marker among the extensions' data, or "".
std::string ValorOutroNome(X509* cert, const std::string& marcador) {
    // Searches the raw bytes of each extension instead of decoding its structure. The first
    // extension holding the marker decides the result, even when that result is empty.
    for (int i = 0; i < X509_get_ext_count(cert); ++i) {
        ASN1_OCTET_STRING* dados = X509_EXTENSION_get_data(X509_get_ext(cert, i));
        const std::string bytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(dados)),
                                static_cast<std::size_t>(ASN1_STRING_length(dados)));
        const auto pos = bytes.find(marcador);
        if (pos == std::string::npos) continue;
        std::size_t p = pos + marcador.size();
        if (p >= bytes.size()) return "";
        const std::size_t n = static_cast<unsigned char>(bytes[p]);
        std::string conteudo = bytes.substr(p + 1, n);
        // A nested octet string (tag 4) brings its own two-byte header, removed here. With the hex
        // bytes 10 04 0E and 14 digits after the marker, n is 16, m is 14 and the 14 digits are
        // returned.
        if (conteudo.size() >= 2 && conteudo[0] == '\x04') {
            const std::size_t m = static_cast<unsigned char>(conteudo[1]);
            conteudo = conteudo.substr(2, m);
        }
        return conteudo;
    }
    return "";
}

// The end of validity in local time: the ASN.1 time's digits (a UTC time gets the current century
// in front) read as a UTC date and time.
rtl::TDateTime DataLocal(const ASN1_TIME* t) {
    if (!t) return rtl::TDateTime(0);
    std::string digitos;
    const char* dados = reinterpret_cast<const char*>(ASN1_STRING_get0_data(t));
    for (int i = 0; i < ASN1_STRING_length(t); ++i)
        if (std::isdigit(static_cast<unsigned char>(dados[i]))) digitos += dados[i];
    if (ASN1_STRING_type(t) == V_ASN1_UTCTIME) {
        const std::time_t agora = std::time(nullptr);
        std::tm hoje{};
        localtime_r(&agora, &hoje);
        digitos = std::to_string(hoje.tm_year + 1900).substr(0, 2) + digitos;
    }
    // With the century in front both ASN.1 forms reach 14 digits: 301231235959 becomes
    // 20301231235959. Anything shorter gives TDateTime(0), as a missing date does.
    if (digitos.size() < 14) return rtl::TDateTime(0);
    std::tm utc{};
    try {
        utc.tm_year = std::stoi(digitos.substr(0, 4)) - 1900;
        utc.tm_mon = std::stoi(digitos.substr(4, 2)) - 1;
        utc.tm_mday = std::stoi(digitos.substr(6, 2));
        utc.tm_hour = std::stoi(digitos.substr(8, 2));
        utc.tm_min = std::stoi(digitos.substr(10, 2));
        utc.tm_sec = std::stoi(digitos.substr(12, 2));
    } catch (...) {
        return rtl::TDateTime(0);
    }
    // timegm reads the fields as UTC and localtime_r moves them to the process's time zone: at
    // UTC-3, 23:59:59 becomes 20:59:59 of the same day.
    const std::time_t instante = timegm(&utc);
    std::tm local{};
    localtime_r(&instante, &local);
    rtl::TDateTime r;
    if (!rtl::TryEncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec, 0, r))
        return rtl::TDateTime(0);
    return r;
}

const EVP_MD* Digest(TSSLDgst d) {
    const EVP_MD* md = EVP_get_digestbyname(TDFeOpenSSL::NomeDigest(d).c_str());
    if (!md) throw EZuBlocoXDFeException("Erro ao carregar Digest: " + TDFeOpenSSL::NomeDigest(d));
    return md;
}

// Feeds the stream from its start in blocks of 32768 bytes.
template <class F> void Alimentar(std::istream& s, F&& f) {
    // A stream that still carries the failure flag of an earlier read refuses to seek, so the
    // flags are cleared first.
    s.clear();
    s.seekg(0, std::ios::beg);
    std::vector<char> bloco(32768);
    for (;;) {
        s.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
        // A short last read sets the failure flag, yet gcount still tells how many bytes arrived.
        // 70000 bytes come as 32768, 32768 and 4464, and the next read, of 0 bytes, ends the loop.
        const auto n = s.gcount();
        if (n <= 0) break;
        f(bloco.data(), static_cast<std::size_t>(n));
    }
    s.clear();
}

} // namespace

void IniciarOpenSSL() {
    // Held for the whole process and released at its end.
    struct Provedores {
        // Loading any provider explicitly turns off OpenSSL's automatic loading of the default
        // one, so it has to be loaded by name beside the legacy one.
        OSSL_PROVIDER* padrao = OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER* legado = OSSL_PROVIDER_load(nullptr, "legacy"); // may be absent: RC2/3DES files then fail
        ~Provedores() {
            if (legado) OSSL_PROVIDER_unload(legado);
            if (padrao) OSSL_PROVIDER_unload(padrao);
        }
    };
    static Provedores provedores;
}

bool AbrirPKCS12(const std::string& dados, std::string senha, EVP_PKEY*& chave, X509*& certificado) {
    IniciarOpenSSL();
    // Both outputs are null whenever the result is false, so the caller then has nothing to
    // release.
    chave = nullptr;
    certificado = nullptr;
    std::string senha1252 = rtl::Utf8ToWin1252(senha);
    LimparSegredo(senha);
    std::unique_ptr<BIO, Livrar> b(BIO_new_mem_buf(dados.data(), static_cast<int>(dados.size())));
    std::unique_ptr<PKCS12, Livrar> p12(b ? d2i_PKCS12_bio(b.get(), nullptr) : nullptr);
    bool ok = false;
    if (p12) {
        STACK_OF(X509)* cadeia = nullptr;
        // Success requires a certificate but does not test for a key, so chave can be null after
        // true. Further certificates in the content are released, not returned.
        ok = PKCS12_parse(p12.get(), senha1252.c_str(), &chave, &certificado, &cadeia) == 1 && certificado;
        sk_X509_pop_free(cadeia, X509_free);
        if (!ok) {
            EVP_PKEY_free(chave);
            X509_free(certificado);
            chave = nullptr;
            certificado = nullptr;
        }
    }
    LimparSegredo(senha1252);
    return ok;
}

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL& ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { TDFeOpenSSL::Clear(); }

TDFeOpenSSL::~TDFeOpenSSL() { LiberarChaves(); }

std::string TDFeOpenSSL::NomeDigest(TSSLDgst Digest) {
    switch (Digest) {
    case dgstMD2: return "md2";
    case dgstMD4: return "md4";
    case dgstMD5: return "md5";
    case dgstRMD160: return "rmd160";
    case dgstSHA: return "sha";
    case dgstSHA1: return "sha1";
    case dgstSHA256: return "sha256";
    case dgstSHA512: return "sha512";
    }
    return "";
}

// Resets the certificate data and the cached version text but leaves FPrivKey and FCert alone.
// DescarregarCertificado is the call that drops the objects as well.
void TDFeOpenSSL::Clear() {
    TDFeSSLCryptClass::Clear();
    FVersion.clear();
    FOldVersion = false;
}

std::string TDFeOpenSSL::Versao() {
    if (FVersion.empty()) {
        FVersion = OpenSSL_version(OPENSSL_VERSION);
        FOldVersion = OpenSSL_version_num() < 0x10100000L;
    }
    return FVersion;
}

// The pointers are nulled after the release, so an unload followed by the destructor frees nothing
// twice.
void TDFeOpenSSL::LiberarChaves() {
    EVP_PKEY_free(FPrivKey);
    X509_free(FCert);
    FPrivKey = nullptr;
    FCert = nullptr;
}

void TDFeOpenSSL::DescarregarCertificado() {
    LiberarChaves();
    TDFeSSLCryptClass::DescarregarCertificado();
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX() {
    LiberarChaves();
    // Locals receive the new objects, so a failed open leaves both members null. FCert must be set
    // before LerInfoCertificado, which reads it without a check.
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    if (!AbrirPKCS12(FpDFeSSL.DadosPFX(), FpDFeSSL.Senha(), chave, cert))
        throw EZuBlocoXDFeException("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada");
    FPrivKey = chave;
    FCert = cert;
    LerInfoCertificado();
}

// Loads a certificate without a key: signature checks can use it, while a signing CalcHash finds
// FPrivKey null and turns to the configured sources. Input that does not decode returns false with
// nothing loaded.
bool TDFeOpenSSL::CarregarCertificadoPublico(const std::string& DadosX509Base64) {
    DescarregarCertificado();
    std::string der;
    if (!rtl::DecodeBase64(DadosX509Base64, der) || der.empty()) return false;
    std::unique_ptr<BIO, Livrar> b(BIO_new_mem_buf(der.data(), static_cast<int>(der.size())));
    FCert = b ? d2i_X509_bio(b.get(), nullptr) : nullptr;
    if (!FCert) return false;
    LerInfoCertificado();
    return true;
}

void TDFeOpenSSL::LerInfoCertificado() {
    FDadosCertificado.Clear();
    const ASN1_INTEGER* serie = X509_get0_serialNumber(FCert);
    FDadosCertificado.NumeroSerie =
        BytesParaHex(std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serie)),
                                 static_cast<std::size_t>(ASN1_STRING_length(serie))));
    unsigned char sha1[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (X509_digest(FCert, EVP_sha1(), sha1, &n) == 1)
        FDadosCertificado.ThumbPrint = BytesParaHex(std::string(reinterpret_cast<const char*>(sha1), n));
    FDadosCertificado.SetSubjectName(Nome(X509_get_subject_name(FCert)));
    // SetSubjectName has just set CNPJ from the name's text, so the subject must come first. Only
    // when that gave nothing are the extensions searched: up to 14 characters of the first
    // marker's value, or else the 11 characters after the first 8 of the second's.
    if (FDadosCertificado.CNPJ.empty()) {
        std::string cnpj = ValorOutroNome(FCert, std::string("\x01\x03\x03\xA0", 4));
        if (!cnpj.empty()) {
            FDadosCertificado.CNPJ = rtl::Trim(cnpj).substr(0, 14);
        } else {
            const std::string pf = rtl::Trim(ValorOutroNome(FCert, std::string("\x01\x03\x01\xA0", 4)));
            if (pf.size() > 8) FDadosCertificado.CNPJ = pf.substr(8, 11);
        }
    }
    FDadosCertificado.DataVenc = DataLocal(X509_get0_notAfter(FCert));
    FDadosCertificado.SetIssuerName(Nome(X509_get_issuer_name(FCert)));
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself, which is why OPENSSL_free has to
    // release it.
    const int tamanho = i2d_X509(FCert, &der);
    if (tamanho > 0) {
        FDadosCertificado.DERBase64 =
            rtl::EncodeBase64(std::string_view(reinterpret_cast<const char*>(der), static_cast<std::size_t>(tamanho)));
        OPENSSL_free(der);
    }
    FDadosCertificado.Tipo = tpcA1;
}

std::string TDFeOpenSSL::CalcHash(std::istream& AStream, TSSLDgst Digest, bool Assina) {
    IniciarOpenSSL();
    if (Assina && !FPrivKey) CarregarCertificado();
    // The qualified name is needed because the parameter Digest hides the helper function.
    const EVP_MD* md = fiscal::Digest(Digest);
    std::unique_ptr<EVP_MD_CTX, Livrar> ctx(EVP_MD_CTX_new());
    const bool iniciou = Assina ? EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, FPrivKey) == 1
                                : EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    if (!iniciou) throw EZuBlocoXDFeException("Erro ao carregar Digest: " + NomeDigest(Digest));
    Alimentar(AStream, [&](const char* d, std::size_t n) {
        if (Assina)
            EVP_DigestSignUpdate(ctx.get(), d, n);
        else
            EVP_DigestUpdate(ctx.get(), d, n);
    });
    if (Assina) {
        std::size_t tamanho = 0;
        // The first call, with a null buffer, only asks for the maximum size. The second writes
        // the signature and sets its real length, to which r is then cut.
        if (EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) != 1)
            throw EZuBlocoXDFeException("Erro ao assinar com a Chave Privada");
        std::string r(tamanho, '\0');
        if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(r.data()), &tamanho) != 1)
            throw EZuBlocoXDFeException("Erro ao assinar com a Chave Privada");
        r.resize(tamanho);
        return r;
    }
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx.get(), d, &n);
    return std::string(reinterpret_cast<const char*>(d), n);
}

bool TDFeOpenSSL::ValidarHash(std::istream& AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
    IniciarOpenSSL();
    // Checking a signature needs only the certificate, so one loaded without its key is enough.
    // Hash holds raw bytes, not hex or Base64.
    if (Assinado && !FCert) CarregarCertificado();
    const EVP_MD* md = fiscal::Digest(Digest);
    std::unique_ptr<EVP_MD_CTX, Livrar> ctx(EVP_MD_CTX_new());
    EVP_PKEY* publica = Assinado ? X509_get0_pubkey(FCert) : nullptr;
    const bool iniciou = Assinado ? publica && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, publica) == 1
                                  : EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    if (!iniciou) throw EZuBlocoXDFeException("Erro ao carregar Digest: " + NomeDigest(Digest));
    Alimentar(AStream, [&](const char* d, std::size_t n) {
        if (Assinado)
            EVP_DigestVerifyUpdate(ctx.get(), d, n);
        else
            EVP_DigestUpdate(ctx.get(), d, n);
    });
    if (Assinado)
        return EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(Hash.data()), Hash.size()) == 1;
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(ctx.get(), d, &n);
    return Hash.find(std::string(reinterpret_cast<const char*>(d), n)) != std::string::npos;
}

} // namespace fiscal
