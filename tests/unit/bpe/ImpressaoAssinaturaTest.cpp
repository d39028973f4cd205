// The signed QR address of a contingency ticket: its base by URLQRCode or by the starting state, the
// signature checked with the company's public key, and the company code that names the key file.
#include "tests/unit/bpe/ImpressaoTeste.h"

#include "host/uConfigLocal.h"
#include "platform/rtl/Exceptions.h"

using namespace bpetest;

namespace {

void ConfigurarPortais()
{
    std::ofstream ini(host::IniFilePath());
    ini << "[BPe]\nURLQRCodePortal=https://portal.example/bpe/qrcode\nURLQRCodeMS=https://ms.example/bpe/qr\n";
}

} // namespace

TEST(AssinaturaQRCodeBPe, BaseByAddressOrStateAndASignatureThatVerifies)
{
    HomeTemporaria home;
    ConfigurarPortais();
    InstalarCertificado(home, "00007");
    struct {
        const char* url;
        const char* uf;
        int ambiente;
        const char* base;
    } casos[] = {
        {"https://own.example/qr", "MS", 2, "https://own.example/qr"}, // the address wins over the state
        {"", "ro", 2, "https://portal.example/bpe/qrcode"},             // states compared without case
        {"", "RS", 1, "https://portal.example/bpe/qrcode"},
        {"", "PR", 2, "https://portal.example/bpe/qrcode"},
        {"", "ms", 1, "https://ms.example/bpe/qr"},
        {"", "SP", 2, ""}, // no base: the query part alone
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.uf) + " " + k.url);
        TZuBPE c;
        PreencherImpressao(c);
        c.Identificacao.URLQRCode = k.url;
        c.Identificacao.UFInicioViagem = k.uf;
        c.Identificacao.TipoAmbiente = k.ambiente;
        const std::string endereco = c.AssinarChaveQRCode();
        const std::string inicio = std::string(k.base) + "?chBPe=" + c.Identificacao.ChaveAcesso +
                                   "&tpAmb=" + std::to_string(k.ambiente) + "&sign=";
        ASSERT_EQ(endereco.substr(0, inicio.size()), inicio);
        const std::string assinatura = endereco.substr(inicio.size());
        // 2048 bits: 344 Base64 characters, as they are (no %2B, %2F or %3D).
        EXPECT_EQ(assinatura.size(), 344u);
        EXPECT_EQ(assinatura.find('%'), std::string::npos);
        EXPECT_TRUE(AssinaturaConfere(c.Identificacao.ChaveAcesso, assinatura));
    }
}

TEST(AssinaturaQRCodeBPe, KeyFileLinesEndWithCrLf)
{
    HomeTemporaria home;
    Gravar(fs::path(home.Pasta()) / "certificados" / "CERTIFICADO_12.crt", "linha 1\nlinha 2");
    TZuBPE c;
    c.Passagem.BilheteCodigo = "12";
    std::string chave;
    c.ObterChavePrivada(chave);
    EXPECT_EQ(chave, "linha 1\r\nlinha 2\r\n");
}

TEST(AssinaturaQRCodeBPe, CompanyCodeOtherThanDigitsOrAMissingFileRaises)
{
    HomeTemporaria home;
    InstalarCertificado(home, "00007");
    // A key outside the folder that a code with a path in it would reach.
    Gravar(fs::path(home.Pasta()) / "CERTIFICADO_x.crt", Ler(Chaves().chave2048));
    for (const char* codigo : {"", "../x", "7/../../x", "00 07", "0007a"}) {
        SCOPED_TRACE(codigo);
        TZuBPE c;
        PreencherImpressao(c);
        c.Passagem.BilheteCodigo = codigo;
        try {
            (void)c.AssinarChaveQRCode();
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("Código de empresa inválido"), std::string::npos) << e.what();
        }
    }
    TZuBPE c;
    PreencherImpressao(c);
    c.Passagem.BilheteCodigo = "00008";
    try {
        (void)c.AssinarChaveQRCode();
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("CERTIFICADO_00008.crt"), std::string::npos) << e.what();
    }
}
