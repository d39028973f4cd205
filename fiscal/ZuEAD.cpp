/*
 * Computes digests and RSA signatures over texts, lists, streams and files, and writes, reads and
 * checks the EAD record that closes a signed file. Overloads for the different sources become one
 * stream, which is fed in blocks to an OpenSSL digest context. The key lives in FKey: it comes
 * from an event or a key text, and the signing, verifying and converting calls release it when
 * they end, while the PFX readers and GerarChaves leave it loaded. Failures in keys or records are
 * mostly raised through Erro, while a signature that does not match in VerificarAssinatura just
 * gives false.
 */
#include "fiscal/ZuEAD.h"

#include "fiscal/ZuBlocoXUtil.Base.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"
#include "fiscal/ZuBlocoXUtil.XMLHTML.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace fiscal {

namespace {

// Indexed directly by the TZuEADDgst value in NovoResumo, so the order of the names must follow
// that enumeration.
constexpr const char* kNomesDigest[] = {"md2", "md4", "md5", "rmd160", "sha", "sha1", "sha256", "sha512"};
// A 1024-bit RSA signature has 128 bytes, two hexadecimal digits each. LeEAD relies on this fixed
// length to locate the record from the end of the data.
constexpr int kTamanhoRegistro = 259; // "EAD" + 256 digits

constexpr const char* kFalhaEAD =
    "Não foi possível verificar a assinatura do arquivo:\r\n\r\n"
    "Verifique se a chave informada é mesmo a chave correta antes de continuar.\r\n\r\n"
    "Verifique também se o arquivo foi assinado com a DLL de algum fabricante de impressoras fiscais, os "
    "fabricantes de impressoras fiscais criptografam o MD5 do arquivo antes de efetuar a criptografia para a "
    "assinatura EAD o que torna possível a verificação da assinatura somente utilizando o aplicativo eECFc, "
    "somente este aplicativo possui as rotinas de descriptografia para cada fabricante.";

// One deleter for the OpenSSL types used here; the overload picks the matching free function. Erro
// throws from the middle of many routines, and these owners are what releases the objects on that
// way out.
struct Livrar {
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
    void operator()(EVP_MD* p) const { EVP_MD_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
template <class T> using Ptr = std::unique_ptr<T, Livrar>;

// Empties OpenSSL's error queue of this thread before throwing, so that a later call does not find
// old errors there. It does not return, so code after a failed check can count on the checked
// values.
[[noreturn]] void Erro(const std::string& mensagem)
{
    ERR_clear_error();
    throw EZuEADException(mensagem);
}

// Password callback of the PEM readers: keys are read without one, and never from a terminal.
int SemSenha(char*, int, int, void*)
{
    return 0;
}

// Wipes a secret held in a text before it is freed.
void Apagar(std::string& s)
{
    // A plain clear would leave the old bytes in the buffer, and OPENSSL_cleanse is a wipe that
    // the optimizer does not drop.
    if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
    s.clear();
}

// Wipes the text at the end of the scope, also when an exception leaves it. It holds a reference,
// so it must be declared after the string it watches: destruction runs in reverse order.
struct Apagador {
    std::string& s;
    ~Apagador() { Apagar(s); }
};

// Algorithm tables, error strings and the providers, once per process. The legacy provider keeps
// md4 and rmd160 (the default provider stays the first choice); md2 and "sha" are gone from
// OpenSSL 3 and stay unknown. The legacy provider is let go when the program ends.
struct Biblioteca {
    OSSL_PROVIDER* legado = nullptr;
    Biblioteca()
    {
        OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS |
                OPENSSL_INIT_LOAD_CRYPTO_STRINGS,
            nullptr);
        // The final 1 keeps the fallback providers available. Without it, loading "legacy"
        // explicitly would stop the default provider from being activated by itself, and md5 or
        // RSA could not be found.
        legado = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        // A missing legacy module is tolerated, so the errors of that attempt are dropped.
        ERR_clear_error();
    }
    ~Biblioteca() { OSSL_PROVIDER_unload(legado); }
};

void IniciarBiblioteca()
{
    static Biblioteca biblioteca; // started once, also by concurrent first uses
}

// Turns raw digest or signature bytes into the requested form. Base64 is trimmed at its ends, and
// binary leaves the switch to return the bytes untouched.
std::string Formatar(const std::string& bytes, TZuEADDgstOutput saida)
{
    switch (saida) {
    case outHexa: return BytesParaHex(bytes);
    case outBase64: return rtl::Trim(rtl::EncodeBase64(bytes));
    case outBinary: break;
    }
    return bytes;
}

// Ends each line with CR LF, the last one too: the lines "A" and "B" give 6 bytes. A list
// therefore has the same digest as a file just when that file also ends in CR LF.
std::string TextoDaLista(const rtl::TStringList& lista)
{
    std::string s;
    for (const auto& linha : lista) {
        s += linha;
        s += "\r\n";
    }
    return s;
}

// Measures by seeking to the end, and leaves the stream at its start. The clear comes first
// because a seek does nothing on a stream whose fail bit is still set. A stream that cannot tell
// its position counts as empty.
std::int64_t TamanhoDoStream(std::istream& s)
{
    s.clear();
    s.seekg(0, std::ios::end);
    auto n = static_cast<std::int64_t>(s.tellg());
    s.seekg(0);
    return n < 0 ? 0 : n;
}

// Trimming serves the blank test alone; the name is then looked up exactly as given.
void ConferirArquivo(const std::string& nome)
{
    if (rtl::Trim(nome).empty()) Erro("Nome do arquivo não informado!");
    if (!std::filesystem::exists(nome)) Erro("Arquivo: " + nome + " não encontrado!");
}

std::ifstream AbrirLeitura(const std::string& nome)
{
    // Binary mode keeps CR LF as two bytes, so that sizes, digests and record positions refer to
    // the bytes on disk.
    std::ifstream f(nome, std::ios::binary);
    if (!f) throw rtl::EInOutError("Cannot open file \"" + nome + "\"");
    return f;
}

// Number as the library prints it in hexadecimal, without leading zeros.
std::string NumeroHexa(const BIGNUM* n)
{
    char* h = BN_bn2hex(n);
    std::string s = h ? h : "";
    OPENSSL_free(h);
    // BN_bn2hex writes whole bytes, so the exponent 65537 arrives as "010001" and leaves as
    // "10001". A number made only of zeros gives "0", and a failed conversion gives "".
    std::size_t z = s.find_first_not_of('0');
    return z == std::string::npos ? (s.empty() ? s : "0") : s.substr(z);
}

// Appends one field of the SSH key format: a 4-byte length, highest byte first, and then the
// bytes. "ssh-rsa" is preceded by 00 00 00 07.
void AnexarCampoSSH(std::string& blob, const std::string& bytes)
{
    auto n = static_cast<std::uint32_t>(bytes.size());
    for (int i = 3; i >= 0; --i) blob.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    blob += bytes;
}

} // namespace

TZuEAD::TZuEAD(TZuComponent* AOwner) : TZuComponent(AOwner)
{
    IniciarBiblioteca();
}

TZuEAD::~TZuEAD()
{
    LiberarChave();
}

// FKey owns at most one key. EVP_PKEY_free accepts null and the pointer is reset, so repeated
// calls are harmless; the loaders call this before storing a new key.
void TZuEAD::LiberarChave()
{
    EVP_PKEY_free(FKey);
    FKey = nullptr;
}

// Works out once whether the library is older than 1.1.0 and keeps the answer in FOldVersion;
// FVersaoLida marks it as known.
bool TZuEAD::OpenSSL_OldVersion()
{
    if (!FVersaoLida) {
        IniciarBiblioteca();
        std::string versao;
        unsigned long numero = OpenSSL_version_num();
        if (numero > 0) {
            char h[24];
            std::snprintf(h, sizeof h, "%09lX", numero);
            std::string d = h;
            versao = d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 2) + "." + d.substr(6, 3);
        } else {
            std::string texto = OpenSSL_version(OPENSSL_VERSION);
            std::size_t a = texto.find(' ');
            std::size_t b = a == std::string::npos ? a : texto.find(' ', a + 1);
            // Takes the second word of the version text, or all that follows the first blank when
            // there is no second one.
            versao = a == std::string::npos ? "" : rtl::Trim(texto.substr(a + 1, b == std::string::npos ? b : b - a - 1));
        }
        FOldVersion = CompararVersoes(versao, "1.1.0", '.') < 0;
        FVersaoLida = true;
    }
    return FOldVersion;
}

std::string TZuEAD::OpenSSL_Version()
{
    OpenSSL_OldVersion();
    return OpenSSL_version(OPENSSL_VERSION);
}

// --- keys -------------------------------------------------------------------------------------------

void TZuEAD::CarregarChavePrivada()
{
    // The event may fill this copy; with no handler, or when it is left empty, ChavePrivadaPadrao
    // is used. The copy is wiped on leaving, whether or not the reading succeeds.
    std::string chave;
    Apagador apagar{chave};
    if (OnGetChavePrivada) OnGetChavePrivada(chave);
    if (chave.empty()) chave = ChavePrivadaPadrao;
    // The lower-case tag "<modulo>" decides the format: with it the text is read as XML, without
    // it as PEM.
    if (chave.find("<modulo>") != std::string::npos)
        LerChaveXML(chave);
    else
        LerChavePEM(chave, true);
}

// Works like the private loader but has no default key: an empty answer from the event is an
// error.
void TZuEAD::CarregarChavePublica()
{
    std::string chave;
    Apagador apagar{chave};
    if (OnGetChavePublica) OnGetChavePublica(chave);
    if (chave.empty()) Erro("Chave RSA Publica não especificada no evento: \"OnGetChavePublica\"");
    if (chave.find("<modulo>") != std::string::npos)
        LerChaveXML(chave);
    else
        LerChavePEM(chave, false);
}

// Loads a public key from the two hexadecimal numbers in the XML. Tag names are matched without
// regard to case. Both are checked for presence before the current key is released, so a missing
// tag leaves FKey as it was.
void TZuEAD::LerChaveXML(const std::string& AXML)
{
    std::string modulo = rtl::Trim(ConteudoDaTag(AXML, "modulo", true));
    std::string expoente = rtl::Trim(ConteudoDaTag(AXML, "expoente_publico", true));
    if (modulo.empty()) Erro("Erro: Modulo não informada");
    if (expoente.empty()) Erro("Erro: Expoente não informado");
    LiberarChave();
    auto hexa = [](const std::string& texto, const char* falha) {
        BIGNUM* n = nullptr;
        // BN_hex2bn returns how many digits it took and stops at the first invalid one. "10001"
        // gives 5 and passes; "10G01" gives 2 against a length of 5 and fails. The number may
        // already be allocated then, hence the BN_free before the error.
        if (BN_hex2bn(&n, texto.c_str()) != static_cast<int>(texto.size())) {
            BN_free(n);
            Erro(falha);
        }
        // Sized in whole bytes: "10001" becomes the 3 bytes 01 00 01, highest first, the order
        // DefinirChave reads.
        std::string bytes(static_cast<std::size_t>(BN_num_bytes(n)), '\0');
        BN_bn2bin(n, reinterpret_cast<unsigned char*>(bytes.data()));
        BN_free(n);
        return bytes;
    };
    std::string e = hexa(expoente, "Erro: Expoente inválido");
    std::string m = hexa(modulo, "Erro: Modulo inválido");
    DefinirChave(m, e);
}

// Builds an RSA key from modulus and exponent, both unsigned with the highest byte first. The
// result holds the public half alone, so it can verify but not sign.
void TZuEAD::DefinirChave(const std::string& ModuloBytes, const std::string& ExpoenteBytes)
{
    LiberarChave();
    auto bn = [](const std::string& b) {
        return Ptr<BIGNUM>(BN_bin2bn(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()), nullptr));
    };
    // The builder refers to these numbers until OSSL_PARAM_BLD_to_param runs, so they must stay
    // alive up to that call.
    Ptr<BIGNUM> n = bn(ModuloBytes), e = bn(ExpoenteBytes);
    Ptr<OSSL_PARAM_BLD> bld(OSSL_PARAM_BLD_new());
    if (!n || !e || !bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
        !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
        Erro("Erro ao atribuir Chave lida");
    Ptr<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(bld.get()));
    Ptr<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* k = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
        EVP_PKEY_fromdata(ctx.get(), &k, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0 || !k)
        Erro("Erro ao atribuir Chave lida");
    // Ownership passes to FKey, which was emptied at the start of the method, so no earlier key is
    // lost here.
    FKey = k;
}

void TZuEAD::LerChavePEM(std::string& ATexto, bool Privada)
{
    std::string texto = rtl::Trim(ATexto);
    Apagador apagar{texto};
    std::size_t w = 0;
    // Turns CR LF into LF within the same buffer. The write index w never passes the read index r,
    // so no unread character is overwritten. "A", CR, LF, "B" ends with w at 3; a CR without LF
    // stays.
    for (std::size_t r = 0; r < texto.size(); ++r)
        if (!(texto[r] == '\r' && r + 1 < texto.size() && texto[r + 1] == '\n')) texto[w++] = texto[r];
    // Shrinking the string would leave the surplus key characters in its buffer, beyond the reach
    // of Apagador, so they are wiped while still inside the text.
    OPENSSL_cleanse(texto.data() + w, texto.size() - w);
    texto.resize(w);
    LiberarChave();
    // The BIO reads straight from texto without copying it, so texto must not change or go away
    // while bio is in use.
    Ptr<BIO> bio(BIO_new_mem_buf(texto.c_str(), static_cast<int>(texto.size() + 1)));
    if (bio)
        FKey = Privada ? PEM_read_bio_PrivateKey(bio.get(), nullptr, SemSenha, nullptr)
                       : PEM_read_bio_PUBKEY(bio.get(), nullptr, SemSenha, nullptr);
    if (!FKey) Erro("Erro ao ler a Chave");
}

// Gives the public half of the key in FKey as PEM, also when a private key is loaded. Without a
// key, or when writing fails, the result is empty and no exception is raised.
std::string TZuEAD::ChavePublicaPEM()
{
    std::string pem;
    Ptr<BIO> bio(BIO_new(BIO_s_mem()));
    if (FKey && bio && PEM_write_bio_PUBKEY(bio.get(), FKey) == 1) {
        char* p = nullptr;
        // p points into memory owned by the BIO: it is copied before bio goes out of scope and is
        // not freed here.
        long n = BIO_get_mem_data(bio.get(), &p);
        pem.assign(p, static_cast<std::size_t>(n));
    }
    ERR_clear_error();
    return pem;
}

// Opens the PKCS#12 data, loads its private key into FKey and returns both halves as PEM. The
// outputs are wiped first, so a failure leaves them empty instead of holding earlier keys. On
// success FKey stays loaded.
void TZuEAD::LerChavesPFX(const std::string& ADadosPFX, const std::string& Senha, std::string& AChavePublica,
    std::string& AChavePrivada)
{
    IniciarBiblioteca();
    Apagar(AChavePublica);
    Apagar(AChavePrivada);
    LiberarChave();
    // d2i_PKCS12 advances the pointer it receives, so it works on this separate one.
    const auto* p = reinterpret_cast<const unsigned char*>(ADadosPFX.data());
    Ptr<PKCS12> p12(d2i_PKCS12(nullptr, &p, static_cast<long>(ADadosPFX.size())));
    if (!p12) Erro("Erro ao ler PFX");
    EVP_PKEY* k = nullptr;
    X509* c = nullptr;
    std::string senha = Senha;
    Apagador apagar{senha};
    int ok = PKCS12_parse(p12.get(), senha.c_str(), &k, &c, nullptr);
    // The certificate is taken over only to be freed; further certificates are not requested.
    Ptr<X509> cert(c);
    // Data may parse well and still hold no private key, which counts as a failure too.
    if (ok != 1 || !k) {
        EVP_PKEY_free(k);
        Erro("Erro ao interpretar PFX");
    }
    FKey = k;
    Ptr<BIO> bio(BIO_new(BIO_s_mem()));
    // Written without encryption, in the traditional form of the key's own type.
    if (bio && PEM_write_bio_PrivateKey_traditional(bio.get(), FKey, nullptr, nullptr, 0, nullptr, nullptr) == 1) {
        char* d = nullptr;
        long n = BIO_get_mem_data(bio.get(), &d);
        AChavePrivada.assign(d, static_cast<std::size_t>(n));
        // The BIO's buffer holds the private key in clear, so it is wiped once copied.
        OPENSSL_cleanse(d, static_cast<std::size_t>(n));
    }
    // Derived from the private key in FKey, not read from the certificate.
    AChavePublica = ChavePublicaPEM();
}

void TZuEAD::LerChavesPFX(std::istream& AStreamPFX, const std::string& Senha, std::string& AChavePublica,
    std::string& AChavePrivada)
{
    // Reads from the start, wherever the caller left the stream.
    AStreamPFX.clear();
    AStreamPFX.seekg(0);
    std::ostringstream s;
    s << AStreamPFX.rdbuf();
    LerChavesPFX(s.str(), Senha, AChavePublica, AChavePrivada);
}

void TZuEAD::LerChavesArquivoPFX(const std::string& AArquivoPFX, const std::string& Senha,
    std::string& AChavePublica, std::string& AChavePrivada)
{
    ConferirArquivo(AArquivoPFX);
    std::ifstream f = AbrirLeitura(AArquivoPFX);
    LerChavesPFX(f, Senha, AChavePublica, AChavePrivada);
}

void TZuEAD::GerarChaves(std::string& AChavePublica, std::string& AChavePrivada)
{
    IniciarBiblioteca();
    Apagar(AChavePublica);
    Apagar(AChavePrivada);
    // 1024 bits give the 128-byte signatures whose 256 digits fill an EAD record; another size
    // would not fit kTamanhoRegistro or the length check in VerificarEAD.
    Ptr<EVP_PKEY> k(EVP_RSA_gen(1024));
    Ptr<BIO> bio(BIO_new(BIO_s_mem()));
    if (!k || !bio ||
        PEM_write_bio_PrivateKey_traditional(bio.get(), k.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Erro("Erro ao gerar par de Chaves RSA");
    char* d = nullptr;
    long n = BIO_get_mem_data(bio.get(), &d);
    AChavePrivada.assign(d, static_cast<std::size_t>(n));
    OPENSSL_cleanse(d, static_cast<std::size_t>(n));
    std::string copia = AChavePrivada;
    // Reading the new text back puts the key into FKey, from which ChavePublicaPEM takes the
    // public half. The key remains loaded afterwards.
    LerChavePEM(copia, true);
    AChavePublica = ChavePublicaPEM();
}

// Loads the private key as for signing, derives the public PEM from it and releases the key. An
// empty text means the PEM could not be written.
std::string TZuEAD::CalcularChavePublica()
{
    IniciarBiblioteca();
    CarregarChavePrivada();
    std::string pem = ChavePublicaPEM();
    LiberarChave();
    return pem;
}

// Returns modulus and exponent of the public key as hexadecimal without leading zeros. The XML and
// OpenSSH writers both start from here.
void TZuEAD::CalcularModuloeExpoente(std::string& Modulo, std::string& Expoente)
{
    IniciarBiblioteca();
    CarregarChavePublica();
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    // Each call allocates a number because the pointer starts null. If the first fails the second
    // is not tried, and its pointer stays null.
    bool ok = EVP_PKEY_get_bn_param(FKey, OSSL_PKEY_PARAM_RSA_N, &n) == 1 &&
              EVP_PKEY_get_bn_param(FKey, OSSL_PKEY_PARAM_RSA_E, &e) == 1;
    // These owners are set before the error check, so a number already obtained is freed when Erro
    // throws. The raw n and e remain valid until the method ends.
    Ptr<BIGNUM> pn(n), pe(e);
    LiberarChave();
    if (!ok) Erro("Erro ao ler chave Publica RSA");
    Modulo = NumeroHexa(n);
    Expoente = NumeroHexa(e);
}

// Builds the XML from the public key the event supplies. The modulo and expoente_publico tags are
// the ones LerChaveXML looks for, so renaming them here would break reading the text back.
std::string TZuEAD::GerarXMLeECFc(const std::string& NomeSwHouse)
{
    std::string modulo, expoente;
    CalcularModuloeExpoente(modulo, expoente);
    return "<?xml version=\"1.0\"?>\r\n"
           "\r\n"
           "<empresa_desenvolvedora>\r\n"
           "  <nome>" + NomeSwHouse + "</nome>\r\n"
           "  <chave>\r\n"
           "    <modulo>" + modulo + "</modulo>\r\n"
           "    <expoente_publico>" + expoente + "</expoente_publico>\r\n"
           "  </chave>\r\n"
           "</empresa_desenvolvedora>\r\n";
}

bool TZuEAD::GerarXMLeECFc(const std::string& NomeSwHouse, const std::string& Diretorio)
{
    // The XML is built before the file is opened: a key error then leaves an existing file
    // untouched, although opening truncates it.
    std::string xml = GerarXMLeECFc(NomeSwHouse);
    std::string pasta = rtl::Trim(Diretorio);
    // The folder "x" and the name "Casa" give "x/Casa.xml"; an empty folder means the current
    // directory.
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    std::string nome = pasta + NomeSwHouse + ".xml";
    std::ofstream f(nome, std::ios::binary | std::ios::trunc);
    if (!f) throw rtl::EInOutError("Cannot create file \"" + nome + "\"");
    f << xml << "\r\n";
    return true;
}

// Loads FKey from the XML file, takes its PEM and releases it, without using the key events.
std::string TZuEAD::ConverteXMLeECFcParaOpenSSL(const std::string& ArquivoXML)
{
    IniciarBiblioteca();
    if (!std::filesystem::exists(ArquivoXML)) Erro("Arquivo: " + ArquivoXML + " não encontrado!");
    std::ifstream f = AbrirLeitura(ArquivoXML);
    std::ostringstream s;
    s << f.rdbuf();
    LerChaveXML(s.str());
    std::string pem = ChavePublicaPEM();
    LiberarChave();
    return pem;
}

std::string TZuEAD::ConverteChavePublicaParaOpenSSH()
{
    std::string modulo, expoente;
    CalcularModuloeExpoente(modulo, expoente);
    // Whole bytes need an even digit count: "10001" becomes "010001".
    if (expoente.size() % 2) expoente = "0" + expoente;
    // SSH numbers are signed, and a modulus normally has its top bit set, so a zero byte in front
    // keeps it positive. 256 digits become 258, or 129 bytes; an odd count gets one more zero.
    modulo = "00" + modulo;
    if (modulo.size() % 2) modulo = "0" + modulo;
    std::string blob;
    // The order is fixed by the format: type, exponent, modulus. ConverterChavePublicaDeOpenSSH
    // reads the fields back in the same order.
    AnexarCampoSSH(blob, "ssh-rsa");
    AnexarCampoSSH(blob, HexParaBytes(expoente));
    AnexarCampoSSH(blob, HexParaBytes(modulo));
    return "ssh-rsa " + rtl::EncodeBase64(blob);
}

// Takes the second word of the line as Base64, ignoring any comment after it, and rebuilds the key
// from its fields. A line without a blank gives an empty blob and fails at the type check.
std::string TZuEAD::ConverterChavePublicaDeOpenSSH(const std::string& AChavePublicaOpenSSH)
{
    IniciarBiblioteca();
    const std::string& t = AChavePublicaOpenSSH;
    std::size_t a = t.find(' ');
    std::string b64;
    if (a != std::string::npos) {
        std::size_t b = t.find(' ', a + 1);
        b64 = t.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    }
    std::string blob;
    rtl::DecodeBase64(b64, blob);
    std::size_t pos = 0;
    // Returns the next length-prefixed field and moves pos past it. Fewer than 4 bytes left give
    // an empty text, and a length beyond the end is cut to the bytes that remain.
    auto campo = [&]() {
        if (pos + 4 > blob.size()) return std::string();
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(blob[pos + i]);
        pos += 4;
        std::string v = blob.substr(pos, std::min<std::size_t>(n, blob.size() - pos));
        pos += v.size();
        return v;
    };
    if (campo() != "ssh-rsa") Erro("Conteudo de chave Publica de OpenSSH inválido");
    // Two separate statements, because each call moves pos: the exponent must be read before the
    // modulus.
    std::string e = campo();
    std::string m = campo();
    DefinirChave(m, e);
    std::string pem = ChavePublicaPEM();
    LiberarChave();
    return pem;
}

// --- digests and signatures -------------------------------------------------------------------------

namespace {

// A digest context started with the digest of that name, or the framework's error for a name the
// library does not have.
Ptr<EVP_MD_CTX> NovoResumo(TZuEADDgst d)
{
    // The started context keeps its own reference to the digest, so md may be released on return.
    const char* nome = kNomesDigest[d];
    Ptr<EVP_MD> md(EVP_MD_fetch(nullptr, nome, nullptr));
    Ptr<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    if (!md || !ctx || EVP_DigestInit_ex(ctx.get(), md.get(), nullptr) != 1)
        Erro(std::string("Erro ao carregar Digest: ") + nome);
    return ctx;
}

// Runs a function when the scope ends, also through an exception. The function must not throw,
// since an exception leaving a destructor ends the program.
struct AoSair {
    std::function<void()> f;
    ~AoSair() { f(); }
};

// Feeds `limite` bytes of the stream (from its start) to the context in blocks, reporting progress.
void Alimentar(EVP_MD_CTX* ctx, std::istream& s, std::int64_t limite, int tamanhoBloco,
    const TZuEADOnProgress& progresso)
{
    // tamanhoBloco must be positive. With 4096 and a limit of 10000 the reads are 4096, 4096 and
    // 1808 bytes. A limit below the stream's size keeps the tail out of the digest, which is how
    // VerificarEAD leaves out the record.
    std::vector<char> bloco(static_cast<std::size_t>(tamanhoBloco));
    s.clear();
    s.seekg(0);
    if (progresso) progresso(0, limite);
    std::int64_t lidos = 0;
    while (lidos < limite) {
        auto pedir = static_cast<std::streamsize>(std::min<std::int64_t>(tamanhoBloco, limite - lidos));
        s.read(bloco.data(), pedir);
        std::streamsize n = s.gcount();
        // A stream that ends before the limit stops the loop without an error, and the digest
        // covers what was read.
        if (n <= 0) break;
        EVP_DigestUpdate(ctx, bloco.data(), static_cast<std::size_t>(n));
        lidos += n;
        if (progresso) progresso(lidos, limite);
    }
}

} // namespace

// The common path of all hash and signature overloads: digest the whole stream, then either finish
// it or sign it with the private key, and format the result.
std::string TZuEAD::CalcularResumoDoStream(
    std::istream& AStream, TZuEADDgst Digest, bool Assinar, TZuEADDgstOutput OutputType)
{
    IniciarBiblioteca();
    // Set before the key is loaded, so the key is released even if the digest name is unknown. It
    // also runs for a plain hash, which therefore drops a key left in FKey by an earlier call.
    AoSair fim{[this] { LiberarChave(); }};
    if (Assinar) CarregarChavePrivada();
    Ptr<EVP_MD_CTX> ctx = NovoResumo(Digest);
    Alimentar(ctx.get(), AStream, TamanhoDoStream(AStream), FBufferSize, OnProgress);
    std::string resultado;
    if (Assinar) {
        // EVP_SignFinal may write up to EVP_PKEY_get_size bytes, so the area grows for keys that
        // need more than 1024.
        std::vector<unsigned char> area(std::max(1024, EVP_PKEY_get_size(FKey)));
        unsigned int n = 0;
        // If signing fails, resultado stays empty and no exception is raised; callers see it by
        // the empty text.
        if (EVP_SignFinal(ctx.get(), area.data(), &n, FKey) == 1) resultado.assign(reinterpret_cast<char*>(area.data()), n);
    } else {
        unsigned char area[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (EVP_DigestFinal_ex(ctx.get(), area, &n) == 1) resultado.assign(reinterpret_cast<char*>(area), n);
    }
    ERR_clear_error();
    return Formatar(resultado, OutputType);
}

// Assinatura must be the raw signature bytes, as produced with outBinary; hexadecimal or Base64
// text is not decoded here.
bool TZuEAD::ConferirAssinaturaDoStream(std::istream& AStream, TZuEADDgst Digest, const std::string& Assinatura)
{
    IniciarBiblioteca();
    AoSair fim{[this] { LiberarChave(); }};
    CarregarChavePublica();
    Ptr<EVP_MD_CTX> ctx = NovoResumo(Digest);
    Alimentar(ctx.get(), AStream, TamanhoDoStream(AStream), FBufferSize, OnProgress);
    // The call gives 1 for a match, 0 for a mismatch and a negative number for an error; comparing
    // with 1 turns both of the latter into false.
    bool ok = EVP_VerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(Assinatura.data()),
                  static_cast<unsigned int>(Assinatura.size()), FKey) == 1;
    ERR_clear_error();
    return ok;
}

std::string TZuEAD::CalcularHash(const std::string& AString, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    std::istringstream s(AString);
    return CalcularResumoDoStream(s, Digest, false, OutputType);
}

// Hashes the lines joined with CR LF, including the break after the last line.
std::string TZuEAD::CalcularHash(const rtl::TStringList& AStringList, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    return CalcularHash(TextoDaLista(AStringList), Digest, OutputType);
}

std::string TZuEAD::CalcularHash(std::istream& AStream, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    return CalcularResumoDoStream(AStream, Digest, false, OutputType);
}

std::string TZuEAD::CalcularHashArquivo(const std::string& NomeArquivo, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    ConferirArquivo(NomeArquivo);
    std::ifstream f = AbrirLeitura(NomeArquivo);
    return CalcularResumoDoStream(f, Digest, false, OutputType);
}

// Signs with the key from CarregarChavePrivada, which is loaded anew for each call and released
// afterwards.
std::string TZuEAD::CalcularAssinatura(const std::string& AString, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    std::istringstream s(AString);
    return CalcularResumoDoStream(s, Digest, true, OutputType);
}

std::string TZuEAD::CalcularAssinatura(
    const rtl::TStringList& AStringList, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    return CalcularAssinatura(TextoDaLista(AStringList), Digest, OutputType);
}

std::string TZuEAD::CalcularAssinatura(std::istream& AStream, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    return CalcularResumoDoStream(AStream, Digest, true, OutputType);
}

// The file is checked and opened before any key is loaded, so a wrong name fails without raising
// the key event.
std::string TZuEAD::CalcularAssinaturaArquivo(
    const std::string& NomeArquivo, TZuEADDgst Digest, TZuEADDgstOutput OutputType)
{
    ConferirArquivo(NomeArquivo);
    std::ifstream f = AbrirLeitura(NomeArquivo);
    return CalcularResumoDoStream(f, Digest, true, OutputType);
}

// Digest must be the one used for signing, since the signature block also names its digest.
bool TZuEAD::VerificarAssinatura(const std::string& AString, const std::string& Assinatura, TZuEADDgst Digest)
{
    std::istringstream s(AString);
    return ConferirAssinaturaDoStream(s, Digest, Assinatura);
}

bool TZuEAD::VerificarAssinatura(
    const rtl::TStringList& AStringList, const std::string& Assinatura, TZuEADDgst Digest)
{
    return VerificarAssinatura(TextoDaLista(AStringList), Assinatura, Digest);
}

bool TZuEAD::VerificarAssinatura(std::istream& AStream, const std::string& Assinatura, TZuEADDgst Digest)
{
    return ConferirAssinaturaDoStream(AStream, Digest, Assinatura);
}

std::string TZuEAD::MD5FromString(const std::string& AString)
{
    return CalcularHash(AString, dgstMD5, outHexa);
}

std::string TZuEAD::MD5FromFile(const std::string& APathArquivo)
{
    return CalcularHashArquivo(APathArquivo, dgstMD5, outHexa);
}

// --- EAD record -------------------------------------------------------------------------------------

std::string TZuEAD::CalcularEAD(const std::string& AString)
{
    // Gives the digits alone, 256 of them for a 1024-bit key; AssinarArquivoComEAD puts "EAD" in
    // front.
    return CalcularAssinatura(AString, dgstMD5, outHexa);
}

std::string TZuEAD::CalcularEAD(const rtl::TStringList& AStringList)
{
    return CalcularAssinatura(AStringList, dgstMD5, outHexa);
}

std::string TZuEAD::CalcularEAD(std::istream& AStream)
{
    return CalcularAssinatura(AStream, dgstMD5, outHexa);
}

std::string TZuEAD::CalcularEADArquivo(const std::string& NomeArquivo)
{
    return CalcularAssinaturaArquivo(NomeArquivo, dgstMD5, outHexa);
}

// Finds the record by position: it steps back over the line breaks at the end, then takes the 259
// bytes before them. With 1000 bytes ending in CR LF, p stops at 998, the record starts at 739 and
// the result has 261 characters. Anything not beginning with "EAD", in either case, gives "".
std::string TZuEAD::LeEAD(std::istream& AStream)
{
    std::int64_t tamanho = TamanhoDoStream(AStream);
    std::int64_t p = tamanho;
    std::string quebras;
    char c = 0;
    while (p > 0) {
        AStream.seekg(p - 1);
        AStream.get(c);
        if (c != '\r' && c != '\n') break;
        // Inserted in front because the reading runs backwards, which keeps the breaks in their
        // original order.
        quebras.insert(quebras.begin(), c);
        --p;
    }
    if (p < kTamanhoRegistro) return "";
    std::string registro(kTamanhoRegistro, '\0');
    AStream.clear();
    AStream.seekg(p - kTamanhoRegistro);
    AStream.read(registro.data(), kTamanhoRegistro);
    registro.resize(static_cast<std::size_t>(AStream.gcount()));
    std::size_t zero = registro.find('\0');
    if (zero != std::string::npos) registro.resize(zero);
    // The breaks are put back after trimming because callers use the size of this text as the
    // number of bytes to cut from the end.
    registro = rtl::UpperCase(rtl::Trim(registro)) + quebras;
    // Reading may have set the end or fail bits; clearing them lets the caller go on using the
    // stream.
    AStream.clear();
    return registro.rfind("EAD", 0) == 0 ? registro : "";
}

std::string TZuEAD::LeEADArquivo(const std::string& NomeArquivo)
{
    ConferirArquivo(NomeArquivo);
    std::ifstream f = AbrirLeitura(NomeArquivo);
    return LeEAD(f);
}

// Shortens ADados by the record and the breaks after it. The break in front of the record stays,
// as it is part of the signed data. Without a record the text is unchanged and "" is returned.
std::string TZuEAD::RemoveEAD(std::string& ADados)
{
    std::istringstream s(ADados);
    std::string registro = LeEAD(s);
    if (!registro.empty()) ADados.resize(ADados.size() - registro.size());
    return registro;
}

std::string TZuEAD::RemoveEADArquivo(const std::string& NomeArquivo)
{
    ConferirArquivo(NomeArquivo);
    std::string registro;
    {
        // The inner block closes the file before it is resized; some systems refuse to shorten a
        // file that is still open.
        std::ifstream f = AbrirLeitura(NomeArquivo);
        registro = LeEAD(f);
    }
    if (!registro.empty())
        std::filesystem::resize_file(NomeArquivo, std::filesystem::file_size(NomeArquivo) - registro.size());
    return registro;
}

// Appends a new EAD record to the file and returns it. The steps depend on their order: old record
// removed, final line break ensured, content signed, record written. No break is written after the
// record.
std::string TZuEAD::AssinarArquivoComEAD(const std::string& NomeArquivo, bool RemoveEADSeExistir)
{
    {
        // Opening for reading and writing does not create a file. Testing this first means that a
        // missing or read-only file fails before the old record is removed.
        std::fstream teste(NomeArquivo, std::ios::in | std::ios::out | std::ios::binary);
        if (!teste) throw rtl::EInOutError("Cannot open file \"" + NomeArquivo + "\"");
    }
    if (RemoveEADSeExistir) RemoveEADArquivo(NomeArquivo);
    std::fstream f(NomeArquivo, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(0, std::ios::end);
    std::int64_t tamanho = f.tellg();
    char ultimo = 0;
    if (tamanho > 0) {
        f.seekg(tamanho - 1);
        f.get(ultimo);
    }
    // ultimo stays 0 for an empty file, so that one gets a break as well. The break must be on
    // disk before signing, because VerificarEAD counts it among the signed bytes.
    if (ultimo != '\n') {
        f.clear();
        f.seekp(0, std::ios::end);
        f.write("\r\n", 2);
        f.flush();
        if (!f) Erro("Erro ao gravar LineBreak");
    }
    std::string digitos = CalcularEAD(f);
    std::string registro = "EAD" + digitos;
    // Computing the signature read the file to its end; the state is cleared and the position set
    // again before changing from reading to writing.
    f.clear();
    f.seekp(0, std::ios::end);
    f.write(registro.data(), static_cast<std::streamsize>(registro.size()));
    // Flushing brings write errors out here, before the record is reported as written.
    f.flush();
    if (!f) throw rtl::EInOutError("Cannot write file \"" + NomeArquivo + "\"");
    return registro;
}

// Checks the stream against the given record, or against the one at its end when EAD is blank. It
// returns true or throws: a signature that does not match is an exception too, so callers do not
// get false.
bool TZuEAD::VerificarEAD(std::istream& AStream, const std::string& EAD)
{
    IniciarBiblioteca();
    std::string ead = rtl::Trim(EAD);
    std::int64_t parte = TamanhoDoStream(AStream);
    if (ead.empty()) {
        std::string registro = LeEAD(AStream);
        // The record and its trailing breaks are not part of the signed data. When the record is
        // passed in instead, the whole stream counts as signed.
        parte -= static_cast<std::int64_t>(registro.size());
        ead = rtl::Trim(registro);
    }
    // The prefix is optional and accepted in either case.
    if (rtl::StartsText("EAD", ead)) ead.erase(0, 3);
    if (ead.empty()) Erro("Registro EAD não informado ou não existe no final do Arquivo");
    // Integer division admits 256 or 257 digits, as 257 / 2 is also 128; the first 256 are used.
    if (ead.size() / 2 != 128) Erro("EAD deve conter 256 caracteres");
    std::string assinatura = HexParaBytes(ead.substr(0, 256));

    AoSair fim{[this] { LiberarChave(); }};
    CarregarChavePublica();
    Ptr<EVP_MD_CTX> ctx = NovoResumo(dgstMD5);
    Alimentar(ctx.get(), AStream, parte, FBufferSize, OnProgress);
    const auto* sig = reinterpret_cast<const unsigned char*>(assinatura.data());
    // EVP_VerifyFinal finishes a copy of the context, so ctx can still deliver the MD5 below
    // without reading the stream again.
    bool valido = EVP_VerifyFinal(ctx.get(), sig, static_cast<unsigned int>(assinatura.size()), FKey) == 1;
    ERR_clear_error();
    if (!valido) {
        // Signatures made by some fiscal printers' libraries hold the bare MD5 somewhere inside the
        // block instead of the PKCS#1 structure.
        unsigned char md5[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (EVP_DigestFinal_ex(ctx.get(), md5, &n) != 1 || n != 16) Erro("Erro ao calcular MD5 do arquivo sem EAD");
        Ptr<EVP_PKEY_CTX> pctx(EVP_PKEY_CTX_new(FKey, nullptr));
        std::vector<unsigned char> claro(static_cast<std::size_t>(std::max(128, EVP_PKEY_get_size(FKey))));
        // In and out: the capacity goes in and the recovered length comes back. It must be 128, so
        // this second attempt works with 1024-bit keys.
        std::size_t tamanho = claro.size();
        if (!pctx || EVP_PKEY_verify_recover_init(pctx.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(pctx.get(), RSA_NO_PADDING) <= 0 ||
            EVP_PKEY_verify_recover(pctx.get(), claro.data(), &tamanho, sig, assinatura.size()) <= 0 || tamanho != 128)
            Erro("Erro ao descriptografar EAD");
        // std::search returns the end of the range when the 16 bytes do not occur, so any other
        // position is a match.
        valido = std::search(claro.begin(), claro.begin() + 128, md5, md5 + 16) != claro.begin() + 128;
    }
    if (!valido) Erro(kFalhaEAD);
    return true;
}

// The blank second argument makes the check take the record from the end of the text itself.
bool TZuEAD::VerificarEAD(const std::string& AString)
{
    std::istringstream s(AString);
    return VerificarEAD(s, "");
}

// Takes the last line as the record and deletes it from the caller's list, which stays one line
// shorter even when the check fails. The remaining lines are joined with CR LF, the last one
// included, matching a file whose record follows a line break. If the removed line is blank, the
// record is looked for at the end of the joined lines.
bool TZuEAD::VerificarEAD(rtl::TStringList& AStringList)
{
    if (AStringList.Count() == 0) Erro("Conteudo Informado é vazio");
    std::string ead = AStringList[AStringList.Count() - 1];
    AStringList.Delete(AStringList.Count() - 1);
    std::istringstream s(TextoDaLista(AStringList));
    return VerificarEAD(s, ead);
}

// Reads the record from the end of the file, which is opened for reading only and not changed.
bool TZuEAD::VerificarEADArquivo(const std::string& NomeArquivo)
{
    ConferirArquivo(NomeArquivo);
    std::ifstream f = AbrirLeitura(NomeArquivo);
    return VerificarEAD(f, "");
}

} // namespace fiscal
