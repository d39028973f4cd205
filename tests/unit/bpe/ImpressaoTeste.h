#pragma once
// What the print tests share: the tests' own RSA key pair as the company's (the private key installed as
// the company's certificate file of a home), the check of a signature with the public key, the report
// templates of the repository copied into a home, and a ticket of the fixture ready to print.
#include "tests/unit/bpe/BPeTeste.h"
#include "tests/support/CertificadosTeste.h"

#include "platform/rtl/Base64.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

namespace bpetest {

// The company's key pair: the tests' 2048-bit RSA key, made once per program outside the home (which
// the tests empty).
inline const korvane::test::CertificadosTeste& Chaves() { return korvane::test::Certificados(); }

inline void Gravar(const fs::path& arquivo, const std::string& texto)
{
    fs::create_directories(arquivo.parent_path());
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out << texto;
}

// The company's private key as its certificate file in the home.
inline void InstalarCertificado(const HomeTemporaria& home, const std::string& codigo)
{
    Gravar(fs::path(home.Pasta()) / "certificados" / ("CERTIFICADO_" + codigo + ".crt"),
           Ler(Chaves().chave2048));
}

// Whether the Base64 text is the RSA-SHA1 signature of `texto` under the company's public key.
inline bool AssinaturaConfere(const std::string& texto, const std::string& base64)
{
    std::string bytes;
    if (!rtl::DecodeBase64(base64, bytes)) return false;
    const std::string dados = Chaves().pasta + "bpe-dados.txt", assinatura = Chaves().pasta + "bpe-assinatura.bin";
    static std::mutex m; // the two files are shared by the threads of a test
    std::lock_guard<std::mutex> trava(m);
    Gravar(dados, texto);
    Gravar(assinatura, bytes);
    const std::string cmd = "openssl dgst -sha1 -verify '" + Chaves().publica2048 + "' -signature '" + assinatura +
                            "' '" + dados + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The templates of the repository in the home's Report folder.
inline void InstalarTemplates(const HomeTemporaria& home)
{
    const fs::path origem = fs::path(KORVANE_SOURCE_DIR) / "modules" / "bpe" / "Report";
    fs::create_directories(fs::path(home.Pasta()) / "Report");
    for (const auto& e : fs::directory_iterator(origem))
        if (e.path().extension() == ".fr3")
            fs::copy_file(e.path(), fs::path(home.Pasta()) / "Report" / e.path().filename(),
                          fs::copy_options::overwrite_existing);
}

// The fixture's ticket as the service answered it: authorised, with its reply.
inline void PreencherImpressao(TZuBPE& c)
{
    Preencher(c);
    c.Passagem.BilheteCodigo = "00007";
    c.Passagem.BilheteModelo = "BPE";
    c.Passagem.BilheteSerie = "001";
    c.Passagem.BilheteNumero = "0000000017";
    c.Passagem.SequencialEmbarque = 1234;
    c.Passagem.OrigemCodigoIBGE = "4106902";
    c.Passagem.DestinoCodigoIBGE = "4113700";
    c.Passagem.OrigemCodigoInstalacaoANTT = "123";
    c.Passagem.DestinoCodigoInstalacaoANTT = "456";
    c.Passagem.DestinoUF = "SP"; // an interstate trip, so that the coupon shows its Monitriip code
    c.Agencia.RazaoSocial = "Agência Central de Curitiba";
    c.Agencia.CNPJ = "11222333000144";
    c.Viagem.PrefixoLinha = "12-3456/7\\8";
    c.Viagem.PrefixoLinhaSGP = "AB-12";
    c.Viagem.TipoServicoDescricao = "Convencional";
    c.Resposta.ChaveAcesso = c.Identificacao.ChaveAcesso;
    c.Resposta.Numero = 17;
    c.Resposta.Serie = 1;
    c.Resposta.Protocolo = "141190000012345";
    c.Resposta.CodigoStatus = 100;
    c.Resposta.URLQRCode = "https://bpe.example/qrcode?chBPe=" + c.Identificacao.ChaveAcesso + "&tpAmb=2";
    c.Resposta.URLConsulta = "https://bpe.example/consulta";
    c.Resposta.DataHoraRecebimento = rtl::EncodeDateTime(2019, 5, 3, 14, 20, 31, 0);
}

// A virtual boarding-fee ticket at the rodoviária of Curitiba for the fixture's trip.
inline void PreencherTaxaEmbarque(TZuBPE& c, const std::string& numero, rtl::Currency valor)
{
    auto& t = c.TaxaEmbarqueVirtual;
    t.Empresa_Nome = "Rodoviária de Curitiba";
    t.DataHoraImpressao = rtl::EncodeDateTime(2019, 5, 3, 14, 21, 5, 0);
    t.Origem_Nome = "Curitiba";
    t.Destino_Nome = "Londrina";
    t.DataHoraEmbarque = rtl::EncodeDateTime(2019, 5, 3, 22, 0, 0, 0);
    t.Numero = numero;
    t.Valor = valor;
}

} // namespace bpetest
