// TSMPrincipal: the point of sale's versions. Releases come from the table Versao (a general release,
// or releases for listed agencies); older generations answer from INI settings or from the files of
// the update folder, which they also hand out.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uArquivoUpdate.h"
#include "host/uConfigLocal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/db/Query.h"

#include <exception>

namespace {

// Answers whether a newer point-of-sale version exists and hands out its package. Both
// VersaoDisponivelPdv generations go through VersaoDisponivelPdvComum, which finds the terminal's
// agency, asks BuscarLancamento for that agency's release, falls back to the general one and
// compares the result with the client's version. VersaoDisponivel and
// VersaoDisponivelHostAtualizacao compare with configured versions instead and read no release
// table. The folder calls share FArquivo: VerificarVersao stores the name that EnviarAtualizacao
// turns into a package name, so it has to run first on the same object.
const std::string kSqlSeccionamentoTerminal =
    "SELECT   Seccionamento_Id FROM SeccionamentoPdv WHERE Terminal = :Terminal   AND NumeroHD = :NumeroHD"
    " ORDER BY DataHoraAtualizacao DESC LIMIT 1";

// The closing blank matters: the critical filter or the ORDER BY is appended directly, and without
// the blank the parameter name would run into the next word.
const std::string kSqlVersaoSeccionamento =
    "SELECT    Versao.Descricao As NumeroVersao,   Versao.ArquivoZip FROM VersaoSeccionamento"
    " JOIN Versao ON Versao.Id = VersaoSeccionamento.Versao_Id WHERE Versao.Publicada=1   AND Versao.Ativo=1"
    "   AND Versao.Sistema_Id=2   AND Versao.TipoAtualizacao = 'Seccionamento'"
    "   AND VersaoSeccionamento.Seccionamento_Id = :Seccionamento_Id ";

const std::string kSqlVersaoTodos =
    "SELECT    Versao.Descricao As NumeroVersao,   Versao.ArquivoZip FROM Versao WHERE Versao.Publicada=1"
    "   AND Versao.Ativo=1   AND Versao.Sistema_Id=2   AND Versao.TipoAtualizacao = 'Todos' ";

// Fits only between the WHERE conditions and the ORDER BY, hence the leading AND and the closing
// blank.
const std::string kFiltroCritica = "AND Versao.Critica=1 ";
// The second generation takes the highest version, the first the newest row.
const std::string kOrdemPorVersao = "ORDER BY Func_Digits(Versao.Descricao) DESC LIMIT 1 ";
// Two tables are joined here, so the sort column names its table; the general statement reads
// Versao alone and can sort by plain Id.
const std::string kOrdemSeccionamentoPorId = "ORDER BY Versao.Id DESC LIMIT 1 ";
const std::string kOrdemTodosPorId = "ORDER BY Id DESC LIMIT 1 ";

// This text and the next are the whole answer of VersaoDisponivel and
// VersaoDisponivelHostAtualizacao, which return no flag beside it; rewording one changes what
// callers receive.
const std::string kSemAtualizacao = "Nenhuma atualização disponível";
const std::string kDesatualizado = "Sistema desatualizado!";

// Both fields empty mean that no release was found; a missing row and a database error look the
// same to the caller.
struct Lancamento {
    std::string Versao;
    std::string ArquivoZip;
};

// A release by the statement; a database error is logged with `contexto` and finds nothing.
Lancamento BuscarLancamento(const std::string& sql, const db::TParamValues& params, const char* contexto)
{
    // An error stays inside this function so that a failed agency search still lets the caller go
    // on to the general release.
    try {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(sql);
        db::AssignParams(q->Params(), params);
        q->Open();
        if (q->IsEmpty()) return {};
        return {q->FieldByName("NumeroVersao").AsString(), q->FieldByName("ArquivoZip").AsString()};
    } catch (const std::exception& e) {
        KorvaneServidor->LogServidor(std::string("Func: VersaoDisponivelPdv - ") + contexto + e.what());
        return {};
    }
}

// The manual-installation message: its lines apart by an empty line; the installer's address on the
// line after the fourth.
std::string MensagemInstalacaoManual()
{
    const std::string q = "\"";
    const std::string linhas[] = {
        "O sistema não pôde ser atualizado automaticamente.",
        "Uma nova versão do Korvane PDV está disponível!",
        "Siga os passos abaixo para realizar a atualização: ",
        "1º Abra o seu navegador de internet e realize o download do instalador atráves do link abaixo: \r\n  " +
            ConfigLocal().InstaladorKorvaneURL(),
        "2º Após o download dê um duplo clique sobre o arquivo " + q + "InstaladorKorvane.exe" + q +
            " para que a instalação seja iniciada.",
        "3º Clique em " + q + "Avançar" + q + " até que a opção " + q + "Instalar" + q + " fique disponível.",
        "4º Clique em " + q + "Instalar" + q + " e aguarde o processo de instalação.",
        "5º Após o término clique em concluir.",
        "Pronto, após os passos acima seu sistema estará pronto para uso.",
    };
    std::string texto;
    for (const std::string& linha : linhas) texto += (texto.empty() ? "" : "\r\n\r\n") + linha;
    return texto;
}

} // namespace

bool TSMPrincipal::VersaoDisponivelPdvComum(const std::string& pVersao, const std::string& pTerminalNome,
                                            const std::string& pNumeroHD, bool pCritica, bool porVersao,
                                            rpc::Out<std::string>& sHost, rpc::Out<std::string>& sArquivoZip)
{
    // Both outputs are set before any look-up: the host is filled even when the answer is false,
    // and the package name stays empty unless a release is offered.
    sHost = ConfigLocal().ClienteHostUpdate();
    sArquivoZip = std::string();

    std::int32_t seccionamento = 0;
    try {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kSqlSeccionamentoTerminal);
        db::AssignParams(q->Params(), {{"Terminal", pTerminalNome}, {"NumeroHD", pNumeroHD}});
        q->Open();
        // Without a row the id stays 0, as it does after a database error, and the agency search
        // below is skipped. An unknown terminal can thus still get the general release.
        if (!q->IsEmpty()) seccionamento = q->FieldByName("Seccionamento_Id").AsInteger();
    } catch (const std::exception& e) {
        KorvaneServidor->LogServidor(std::string("Func: VersaoDisponivelPdv - Erro ao retornar id do seccionamento: ") +
                                     e.what());
    }

    // The filter applies to both searches. With pCritica set, an agency that has only non-critical
    // releases finds nothing in its own search and falls through to the critical general ones.
    const std::string critica = pCritica ? kFiltroCritica : std::string();
    Lancamento lancamento;
    if (seccionamento > 0)
        lancamento = BuscarLancamento(kSqlVersaoSeccionamento + critica +
                                          (porVersao ? kOrdemPorVersao : kOrdemSeccionamentoPorId),
                                      {{"Seccionamento_Id", seccionamento}},
                                      "Erro ao retornar versão do seccionamento: ");
    // An agency release decides alone, even when the general one is newer.
    if (lancamento.Versao.empty() || lancamento.ArquivoZip.empty())
        lancamento = BuscarLancamento(kSqlVersaoTodos + critica + (porVersao ? kOrdemPorVersao : kOrdemTodosPorId), {},
                                      "Erro ao retornar versão do tipo Todos: ");

    // Only the build and the major number count; no release parses as 0.0.0.0 and is never offered.
    const TZuVersao cliente = VersaoDeTexto(pVersao);
    const TZuVersao oferta = VersaoDeTexto(lancamento.Versao);
    // With a client of major 3 and build 120, a release of major 3 and build 125 is offered; build
    // 120 is not, being no higher, and neither is major 4 with build 130. A change of major number
    // is never offered here.
    if (oferta.Build() != 0 && oferta.Build() > cliente.Build() && oferta.Major() == cliente.Major()) {
        sArquivoZip = lancamento.ArquivoZip;
        return true;
    }
    return false;
}

// Second generation: the caller may restrict the search to critical releases, and candidates are
// ranked by version number instead of row key.
bool TSMPrincipal::VersaoDisponivelPdv_v2(const std::string& pVersao, const std::string& pTerminalNome,
                                          const std::string& pNumeroHD, bool pCritica, rpc::Out<std::string>& sHost,
                                          rpc::Out<std::string>& sArquivoZip)
{
    return VersaoDisponivelPdvComum(pVersao, pTerminalNome, pNumeroHD, pCritica, true, sHost, sArquivoZip);
}

// First generation: it has no critical switch, so it passes false and considers critical and
// ordinary releases alike.
bool TSMPrincipal::VersaoDisponivelPdv(const std::string& pVersao, const std::string& pTerminalNome,
                                       const std::string& pNumeroHD, rpc::Out<std::string>& sHost,
                                       rpc::Out<std::string>& sArquivoZip)
{
    return VersaoDisponivelPdvComum(pVersao, pTerminalNome, pNumeroHD, false, false, sHost, sArquivoZip);
}

std::string TSMPrincipal::VersaoDisponivel(const std::string& Arquivo)
{
    // When the setting is on, the raised error carries the manual instructions to the caller and
    // no version is compared at all.
    if (ConfigLocal().ExibeExcecaoAtualizacao()) GerarErro(MensagemInstalacaoManual());
    const TZuVersao cliente = VersaoDeTexto(Arquivo);
    const TZuVersao negada = VersaoDeTexto(ConfigLocal().SVersaoNegada());
    // The configured version is itself refused, so an equal build counts as outdated. With major 3
    // and build 120 refused, a client of major 3 is outdated at build 120 and current at 121. A
    // refused build of 0 turns the check off, and another major number is left alone.
    if (negada.Build() == 0 || cliente.Build() > negada.Build() || cliente.Major() != negada.Major())
        return kSemAtualizacao;
    return kDesatualizado;
}

std::string TSMPrincipal::VersaoDisponivelHostAtualizacao(const std::string& Arquivo, rpc::Out<std::string>& sHost)
{
    sHost = ConfigLocal().ClienteHostUpdate();
    const TZuVersao cliente = VersaoDeTexto(Arquivo);
    const TZuVersao exigida = VersaoDeTexto(ConfigLocal().SVersaoPDV());
    if (exigida.Build() == 0) return kSemAtualizacao;
    // Here the configured version is the one required, so an equal build is current: with build
    // 120 required, 119 of the same major number is outdated and 120 is not.
    if (cliente.Build() < exigida.Build() && cliente.Major() == exigida.Major()) return kDesatualizado;
    return kSemAtualizacao;
}

bool TSMPrincipal::VerificarVersao(const std::string& Arquivo)
{
    // Kept for EnviarAtualizacao, which takes no argument; a second call replaces the name, so the
    // package sent belongs to the last file checked.
    FArquivo = Arquivo;
    FPasta = host::PastaUpdate();
    return host::AtualizacaoNaPastaUpdate(Arquivo);
}

rtl::Variant TSMPrincipal::EnviarAtualizacao()
{
    // Only the last part of the stored path is used, with .zip as its extension: a path ending in
    // Caixa.exe asks for Caixa.zip.
    return host::PacoteUpdate(host::TrocarExtensao(host::UltimoNomeDoCaminho(FArquivo), ".zip"));
}

rtl::Variant TSMPrincipal::EnviarNovaVersao(const std::string& Arq) { return host::PacoteUpdate(Arq); }

rtl::Variant TSMPrincipal::EnviarArquivo() { return host::PacoteUpdate("Arquivo.Ini"); }

// Only an exact capital S switches the new model on; an empty value, a small s or other text gives
// false.
bool TSMPrincipal::NovoModeloUpdate() { return Parametro().AsString("NovoModeloDownloadUpdate") == "S"; }
