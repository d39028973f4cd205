#include "modules/atualizacao/uSMAtualizacao.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uArquivoUpdate.h"
#include "platform/rtl/FormatSettings.h"

#include <filesystem>
#include <system_error>

namespace {

const std::string kExecutavelCliente = "ZGV_Cliente.exe";
const std::string kArquivoConfiguracao = "Arquivo.Ini";
// A client of this version must be reinstalled by the support team.
const std::string kVersaoBloqueada = "2.0.0.3";

// The digits of a dotted version joined and read as an integer (2.1.10.5 gives 21105); more digits
// than a 32-bit integer holds raise the conversion error.
std::int32_t NumeroDaVersao(TZuVersao versao) { return rtl::StrToInt(ApenasNumeros(VersaoParaTexto(versao))); }

} // namespace

TSMAtualizacao::TSMAtualizacao() = default;
TSMAtualizacao::~TSMAtualizacao() = default;

bool TSMAtualizacao::VerificarVersao(const std::string& Arquivo)
{
    FArquivo = Arquivo;
    FPasta = host::PastaUpdate();
    return host::AtualizacaoNaPastaUpdate(Arquivo);
}

rtl::Variant TSMAtualizacao::EnviarAtualizacao() { return host::PacoteAtualizacaoDoCaminho(FArquivo); }

rtl::Variant TSMAtualizacao::EnviarArquivo() { return host::PacoteUpdate(kArquivoConfiguracao); }

rtl::Variant TSMAtualizacao::EnviarNovaVersao(const std::string& Arq) { return host::PacoteUpdateDoCaminho(Arq); }

std::string TSMAtualizacao::VersaoDisponivel(const std::string& Arquivo)
{
    if (Arquivo == kVersaoBloqueada) GerarErro("Favor entrar em contato com o suporte. Versão desatualizada!!!");
    FArquivo = kExecutavelCliente;
    FPasta = host::PastaUpdate();
    const std::string executavel = FPasta + kExecutavelCliente;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(executavel, ec)) return "Nenhuma atualização disponível";

    const TZuVersao servidor = VersaoArquivo(executavel);
    const std::int32_t numeroServidor = NumeroDaVersao(servidor);
    const std::int32_t numeroCliente = NumeroDaVersao(VersaoDeTexto(Arquivo));
    if (numeroCliente < numeroServidor)
        return "ATUALIZAÇÃO DISPONÍVEL( " + VersaoParaTexto(servidor) + " )clique aqui para baixar!";
    return "Sistema atualizado";
}
