// The server process, korvane-servidor:
//
//   korvane-servidor [--home DIR] [--console]         serve in the foreground until stopped
//   korvane-servidor [--home DIR] [--unit-dir DIR] --install | --uninstall
//   korvane-servidor [--home DIR] --write-config KEY=VALUE ...
//   korvane-servidor --version
//
// DIR stands for the executable's folder: the INI file (korvane-servidor.ini) and the log folders
// are there. Without --home it is the executable's own folder. "/name X", which the installed
// unit's command line carries, only tells a reader which instance runs and is ignored. --console
// also writes the service log's lines (start, stop, why a start failed) to standard output.
#include "app/Programa.h"

#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "host/uLogConsole.h"
#include "host/uSMContainer.h"
#include "orm/uZuORM.Entidade.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/service/Service.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int Usage(const std::string& message)
{
    std::fprintf(stderr,
                 "%s\n"
                 "usage: korvane-servidor [--home DIR] [--console] [--unit-dir DIR] [--install | --uninstall]\n"
                 "       korvane-servidor [--home DIR] --write-config KEY=VALUE ...\n"
                 "       korvane-servidor --version\n",
                 message.c_str());
    return 2;
}

std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::int32_t AsInteger(const std::string& key, const std::string& value)
{
    std::int32_t v = 0;
    if (!rtl::TryStrToInt(value, v)) throw std::invalid_argument(key + ": not an integer: " + value);
    return v;
}

bool AsFlag(const std::string& key, const std::string& value)
{
    std::int32_t v = 0;
    if (rtl::TryStrToInt(value, v)) return v != 0;
    if (rtl::SameText(value, "true")) return true;
    if (rtl::SameText(value, "false")) return false;
    throw std::invalid_argument(key + ": not a flag (1/0): " + value);
}

// A writer parses the value first (so that every pair is checked before anything is written) and
// hands back the write itself.
using Write = std::function<void(TConfigLocal&)>;
using Writer = std::function<Write(const std::string& key, const std::string& value)>;

Writer Text(void (TConfigLocal::*set)(const std::string&))
{
    return [set](const std::string&, const std::string& v) -> Write { return [set, v](TConfigLocal& c) { (c.*set)(v); }; };
}

Writer Integer(void (TConfigLocal::*set)(std::int32_t))
{
    return [set](const std::string& k, const std::string& v) -> Write {
        std::int32_t n = AsInteger(k, v);
        return [set, n](TConfigLocal& c) { (c.*set)(n); };
    };
}

Writer Flag(void (TConfigLocal::*set)(bool))
{
    return [set](const std::string& k, const std::string& v) -> Write {
        bool b = AsFlag(k, v);
        return [set, b](TConfigLocal& c) { (c.*set)(b); };
    };
}

// The keys of section "ConfigPadrao" that have writers; passwords are stored scrambled.
const std::vector<std::pair<std::string, Writer>>& ConfigPadraoWriters()
{
    static const std::vector<std::pair<std::string, Writer>> writers = {
        {"DatasnapPortaTCP", Integer(&TConfigLocal::SetSDatasnapPortaTCP)},
        {"DatasnapPortaHTTP", Integer(&TConfigLocal::SetSDatasnapPortaHTTP)},
        {"ServidorGravacao", Text(&TConfigLocal::SetSServidorGravacao)},
        {"BancoGravacao", Text(&TConfigLocal::SetSBancoGravacao)},
        {"PortaGravacao", Integer(&TConfigLocal::SetSPortaGravacao)},
        {"UsuarioGravacao", Text(&TConfigLocal::SetSUsuarioGravacao)},
        {"SenhaGravacao", Text(&TConfigLocal::SetSSenhaGravacao)},
        {"ServidorLeitura", Text(&TConfigLocal::SetSServidorLeitura)},
        {"BancoLeitura", Text(&TConfigLocal::SetSBancoLeitura)},
        {"PortaLeitura", Integer(&TConfigLocal::SetSPortaLeitura)},
        {"UsuarioLeitura", Text(&TConfigLocal::SetSUsuarioLeitura)},
        {"SenhaLeitura", Text(&TConfigLocal::SetSSenhaLeitura)},
        {"UsuarioBusca", Text(&TConfigLocal::SetUsuarioBusca)},
        {"SenhaBusca", Text(&TConfigLocal::SetSenhaBusca)},
        {"TempoLimiteBusca", Integer(&TConfigLocal::SetTempoLimiteBusca)},
        {"ModoDebug", Flag(&TConfigLocal::SetSModoDebug)},
        {"ReinicioForcado", Flag(&TConfigLocal::SetReinicioForcado)},
        {"VersaoPDV", Text(&TConfigLocal::SetSVersaoPDV)},
        {"VersaoNegada", Text(&TConfigLocal::SetSVersaoNegada)},
        {"ClientHostUpdate", Text(&TConfigLocal::SetClienteHostUpdate)},
        {"HostUpdate", Text(&TConfigLocal::SetHostUpdate)},
        {"AtualizacaoServidor", Text(&TConfigLocal::SetSAtualizacaoServidor)},
        {"AtualizacaoPorta", Integer(&TConfigLocal::SetSAtualizacaoPorta)},
        {"DLL", Integer(&TConfigLocal::SetSDLLAtualizada)},
        {"ImpressoraECF", Text(&TConfigLocal::SetSProtocoloComunicacao)},
        {"HostECF", Text(&TConfigLocal::SetSServidorHostECF)},
        {"PortaECF", Integer(&TConfigLocal::SetSServidorPortaECF)},
        {"IdConexao", Integer(&TConfigLocal::SetIdConexao)},
        {"ZGVAtualizado", Flag(&TConfigLocal::SetZGVAtualizado)},
        {"PDVMaximizado", Flag(&TConfigLocal::SetTelaMaximizada)},
        {"Path", Text(&TConfigLocal::SetPath)},
        // Point-of-sale versions and the command queue.
        {"ExibeExcecaoUpdate", Flag(&TConfigLocal::SetExibeExcecaoAtualizacao)},
        {"InstaladorKorvaneURL", Text(&TConfigLocal::SetInstaladorKorvaneURL)},
        {"ControleZuWinCmd", Text(&TConfigLocal::SetControleZuWinCmd)},
        // Terminal authorization and application servers.
        {"SaltChaveSistema", Text(&TConfigLocal::SetSaltChaveSistema)},
        {"ServidoresAplicacao", Text(&TConfigLocal::SetServidoresAplicacao)},
    };
    return writers;
}

// Checks every pair first, so that a bad one leaves the file untouched.
int WriteConfig(const std::vector<std::string>& pairs)
{
    std::vector<Write> writes;
    for (const auto& pair : pairs) {
        auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return Usage("--write-config: expected KEY=VALUE, got: " + pair);
        std::string key = pair.substr(0, eq), value = pair.substr(eq + 1);
        const Writer* writer = nullptr;
        for (const auto& [name, w] : ConfigPadraoWriters())
            if (rtl::SameText(name, key)) writer = &w;
        if (!writer) return Usage("--write-config: unknown key of [ConfigPadrao]: " + key);
        try {
            writes.push_back((*writer)(key, value));
        } catch (const std::exception& e) {
            return Usage(std::string("--write-config: ") + e.what());
        }
    }
    try {
        TConfigLocal& cfg = ConfigLocal();
        cfg.AplicarConfigCriptografia();
        for (const auto& write : writes) write(cfg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int ExecutarServidor(int argc, char** argv, const std::vector<host::TModuleRegistration>& extras)
{
    std::string home;
    service::TServiceApplication::Options options;
    bool writeConfig = false;
    std::vector<std::string> pairs;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (writeConfig) {
            pairs.push_back(arg);
        } else if (arg == "--version") {
            std::printf("korvane-servidor %s\n", KORVANE_VERSION);
            return 0;
        } else if (arg == "--home") {
            const char* v = value();
            if (!v) return Usage("--home needs a folder");
            home = v;
        } else if (arg == "--unit-dir") {
            const char* v = value();
            if (!v) return Usage("--unit-dir needs a folder");
            options.unitDir = v;
        } else if (arg == "--install") {
            options.mode = service::TServiceApplication::Mode::Install;
        } else if (arg == "--uninstall") {
            options.mode = service::TServiceApplication::Mode::Uninstall;
        } else if (arg == "--write-config") {
            writeConfig = true;
        } else if (arg == "--console") {
            host::EcoarLogServidor(true);
        } else if (arg == "/name") {
            if (!value()) return Usage("/name needs a service name");
        } else {
            return Usage("unknown argument: " + arg);
        }
    }

    DefinirVersaoExecutavel(VersaoDeTexto(KORVANE_VERSION));

    std::error_code ec;
    if (home.empty()) home = std::filesystem::path(service::ExecutablePath()).parent_path().string();
    else home = std::filesystem::absolute(home, ec).lexically_normal().string();
    SetPastaAplicacao(WithSlash(home));

    if (writeConfig) {
        if (options.mode != service::TServiceApplication::Mode::Serve)
            return Usage("--write-config does not go with --install or --uninstall");
        return WriteConfig(pairs);
    }

    // The entity classes' descriptions, checked before the service serves anything.
    orm::RegistrarEntidades();

    // The server classes the service object creates with its server: every module of the program,
    // and those a test build adds.
    std::vector<host::TModuleRegistration> registros = ModulosDoServidor();
    registros.insert(registros.end(), extras.begin(), extras.end());
    host::SetModuleRegistrations(std::move(registros));

    service::TServiceApplication& app = service::Application();
    app.Initialize(options);
    auto servidor = std::make_unique<TKorvaneServidor>();
    if (!app.CreateService(*servidor)) return 1;
    int rc = app.Run(*servidor);
    servidor.reset();
    return rc;
}
