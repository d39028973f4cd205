// libFuzzer target: every input is a BlocoX reply. It goes through the TransmitirArquivo call's reply
// handling (result element cut out, decoded, read) and straight into both reply readers. Either may
// find nothing; an exception, a crash or an out-of-bounds read is a finding.
#include "fiscal/ZuBlocoX.WebServices.h"
#include "fiscal/ZuBlocoX.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The call with its reply step reachable.
class Sonda : public fiscal::TTransmitirArquivoBlocoX {
public:
    using TTransmitirArquivoBlocoX::TTransmitirArquivoBlocoX;
    bool Tratar(std::string resposta) {
        FPRetornoWS = std::move(resposta);
        return TratarResposta();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fiscal::TZuBlocoX blocox;
    static Sonda sonda(blocox);
    const std::string entrada(reinterpret_cast<const char*>(data), size);

    sonda.Tratar(entrada);

    fiscal::TRetTransmitirBlocoX transmitir;
    transmitir.Leitor().Arquivo = entrada;
    transmitir.LerXml();
    fiscal::TRetEnvBlocoX env;
    env.Leitor().Arquivo = entrada;
    env.LerXml();
    return 0;
}
