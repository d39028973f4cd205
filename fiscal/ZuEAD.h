#pragma once
// TZuEAD (unit ZuBlocoX.EAD): RSA keys, digests and signatures over OpenSSL's libcrypto, and the EAD
// record that the PAF-ECF regime appends to its text files ("EAD" + 256 hexadecimal digits: the MD5
// RSA signature, with a 1024-bit key, of every byte before it).
//
// The system signs one thing with it: the access key of an electronic bus ticket issued in
// contingency, CalcularAssinatura(key, dgstSHA1, outBase64) with the company's PEM key delivered by
// OnGetChavePrivada. An instance holds no key between operations: each one loads the key it needs
// from the events, uses it and frees it; the key text is wiped once read and never reaches a log or
// an exception text.
//
// Keys, digests, signatures, records and the data to hash are byte strings (std::string); texts are
// UTF-8, the process code page. Streams are standard input streams read from their start; the
// stream form of RemoveEAD takes the bytes in memory, which it can shorten.
#include "fiscal/ZuBlocoX.Base.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <string>

struct evp_pkey_st;

namespace fiscal {

enum TZuEADDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum TZuEADDgstOutput { outHexa, outBase64, outBinary };

// The handler stores the key text in Chave.
using TZuEADGetChave = std::function<void(std::string& Chave)>;
using TZuEADOnProgress = std::function<void(std::int64_t PosByte, std::int64_t TotalSize)>;

class EZuEADException : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EZuEADException"; }
};

class TZuEAD : public TZuComponent {
public:
    explicit TZuEAD(TZuComponent* AOwner = nullptr);
    ~TZuEAD() override;

    int BufferSize() const { return FBufferSize; }
    void SetBufferSize(int AValue) { FBufferSize = AValue < 1024 ? 1024 : AValue; }

    TZuEADGetChave OnGetChavePrivada;
    TZuEADGetChave OnGetChavePublica;
    TZuEADOnProgress OnProgress;
    // PEM private key used when OnGetChavePrivada is not assigned or gives nothing (a deployment
    // setting; empty unless one fills it).
    std::string ChavePrivadaPadrao;

    std::string OpenSSL_Version();
    bool OpenSSL_OldVersion();

    std::string CalcularHash(const std::string& AString, TZuEADDgst Digest, TZuEADDgstOutput OutputType);
    std::string CalcularHash(const rtl::TStringList& AStringList, TZuEADDgst Digest, TZuEADDgstOutput OutputType);
    std::string CalcularHash(std::istream& AStream, TZuEADDgst Digest, TZuEADDgstOutput OutputType);
    std::string CalcularHashArquivo(const std::string& NomeArquivo, TZuEADDgst Digest, TZuEADDgstOutput OutputType);

    std::string CalcularAssinatura(const std::string& AString, TZuEADDgst Digest, TZuEADDgstOutput OutputType);
    std::string CalcularAssinatura(
        const rtl::TStringList& AStringList, TZuEADDgst Digest, TZuEADDgstOutput OutputType);
    std::string CalcularAssinatura(std::istream& AStream, TZuEADDgst Digest, TZuEADDgstOutput OutputType);
    std::string CalcularAssinaturaArquivo(
        const std::string& NomeArquivo, TZuEADDgst Digest, TZuEADDgstOutput OutputType);

    // Assinatura: the raw signature bytes.
    bool VerificarAssinatura(const std::string& AString, const std::string& Assinatura, TZuEADDgst Digest);
    bool VerificarAssinatura(
        const rtl::TStringList& AStringList, const std::string& Assinatura, TZuEADDgst Digest);
    bool VerificarAssinatura(std::istream& AStream, const std::string& Assinatura, TZuEADDgst Digest);

    std::string MD5FromString(const std::string& AString);
    std::string MD5FromFile(const std::string& APathArquivo);

    void LerChavesPFX(const std::string& ADadosPFX, const std::string& Senha, std::string& AChavePublica,
        std::string& AChavePrivada);
    void LerChavesPFX(std::istream& AStreamPFX, const std::string& Senha, std::string& AChavePublica,
        std::string& AChavePrivada);
    void LerChavesArquivoPFX(const std::string& AArquivoPFX, const std::string& Senha, std::string& AChavePublica,
        std::string& AChavePrivada);
    // A new 1024-bit pair, the size the EAD record needs.
    void GerarChaves(std::string& AChavePublica, std::string& AChavePrivada);
    std::string CalcularChavePublica();
    void CalcularModuloeExpoente(std::string& Modulo, std::string& Expoente);
    std::string GerarXMLeECFc(const std::string& NomeSwHouse);
    bool GerarXMLeECFc(const std::string& NomeSwHouse, const std::string& Diretorio);
    std::string ConverteXMLeECFcParaOpenSSL(const std::string& ArquivoXML);
    std::string ConverteChavePublicaParaOpenSSH();
    std::string ConverterChavePublicaDeOpenSSH(const std::string& AChavePublicaOpenSSH);

    std::string CalcularEAD(const std::string& AString);
    std::string CalcularEAD(const rtl::TStringList& AStringList);
    std::string CalcularEAD(std::istream& AStream);
    std::string CalcularEADArquivo(const std::string& NomeArquivo);
    std::string AssinarArquivoComEAD(const std::string& NomeArquivo, bool RemoveEADSeExistir);
    std::string LeEAD(std::istream& AStream);
    std::string LeEADArquivo(const std::string& NomeArquivo);
    std::string RemoveEAD(std::string& ADados);
    std::string RemoveEADArquivo(const std::string& NomeArquivo);
    bool VerificarEAD(const std::string& AString);
    // Takes the list's last line as the record and removes it from the list.
    bool VerificarEAD(rtl::TStringList& AStringList);
    bool VerificarEAD(std::istream& AStream, const std::string& EAD);
    bool VerificarEADArquivo(const std::string& NomeArquivo);

private:
    using Key = evp_pkey_st;

    void CarregarChavePrivada();
    void CarregarChavePublica();
    void LerChaveXML(const std::string& AXML);
    void LerChavePEM(std::string& ATexto, bool Privada);
    void DefinirChave(const std::string& ModuloBytes, const std::string& ExpoenteBytes);
    void LiberarChave();
    std::string ChavePublicaPEM();
    std::string CalcularResumoDoStream(std::istream& AStream, TZuEADDgst Digest, bool Assinar,
        TZuEADDgstOutput OutputType);
    bool ConferirAssinaturaDoStream(std::istream& AStream, TZuEADDgst Digest, const std::string& Assinatura);

    int FBufferSize = 32768;
    Key* FKey = nullptr;
    bool FVersaoLida = false;
    bool FOldVersion = false;
};

} // namespace fiscal
