// The contingency access-key signature as the ticket client pays for it (a TZuEAD created, the key
// text handed over by its event, PEM read, RSA-2048 with SHA-1, base64) beside the same work done
// with the bare OpenSSL calls. The ratio between the two is printed at the end; the target is 1.2 at
// most.
#include "bench/RatioReporter.h"
#include "fiscal/ZuEAD.h"
#include "tests/support/CertificadosTeste.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <string>

namespace {

const std::string kChaveAcesso = "35261211222333000181630010000012341123456780";

const std::string& ChaveEmpresa()
{
    static const std::string pem = korvane::test::LerArquivo(korvane::test::Certificados().chave2048);
    return pem;
}

std::string AssinarComZuEAD()
{
    fiscal::TZuEAD ead;
    ead.OnGetChavePrivada = [](std::string& chave) { chave = ChaveEmpresa(); };
    return ead.CalcularAssinatura(kChaveAcesso, fiscal::dgstSHA1, fiscal::outBase64);
}

std::string AssinarComOpenSSL()
{
    const std::string& pem = ChaveEmpresa();
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* chave = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char assinatura[512];
    std::size_t n = sizeof assinatura;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
    EVP_DigestSign(ctx, assinatura, &n, reinterpret_cast<const unsigned char*>(kChaveAcesso.data()),
        kChaveAcesso.size());
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(chave);
    std::string b64(4 * ((n + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), assinatura, static_cast<int>(n));
    return b64;
}

void BM_AssinaturaZuEAD(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(AssinarComZuEAD());
}
BENCHMARK(BM_AssinaturaZuEAD)->Unit(benchmark::kMicrosecond);

void BM_AssinaturaOpenSSL(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(AssinarComOpenSSL());
}
BENCHMARK(BM_AssinaturaOpenSSL)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Both roads give the same text (PKCS#1 v1.5 signatures are deterministic).
    if (AssinarComZuEAD() != AssinarComOpenSSL() || AssinarComZuEAD().size() != 344) {
        std::fprintf(stderr, "the component's signature differs from OpenSSL's\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // CPU times in µs (the benchmarks' unit): steadier than wall time on a shared machine.
    const double zu = reporter.times["BM_AssinaturaZuEAD"].second;
    const double bruto = reporter.times["BM_AssinaturaOpenSSL"].second;
    std::printf("access-key signature: TZuEAD %.1f µs, bare OpenSSL %.1f µs, ratio %.3f (target <= 1.2)\n", zu,
        bruto, bruto > 0 ? zu / bruto : 0.0);
    return 0;
}
