/*
 * Builds, on demand, the one service object that a test program shares, together with the
 * temporary home and settings it runs on. Each step calls the one it depends on: a session asks
 * for the service, the service for the settings, the settings for the home. The home and the
 * service are function statics, so they are created once however many sessions a test opens.
 */
#include "tests/support/HostFixture.h"

#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "tests/support/TestEnv.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace korvane::test {

namespace {

// Names run "900000.1.1", "900000.1.2" and so on; the atomic counter keeps them distinct across
// threads of one process.
std::string NovoNome()
{
    static std::atomic<int> n{0};
    return "900000.1." + std::to_string(++n);
}

} // namespace

const std::string& HomeDeTeste()
{
    static const std::string home = [] {
        // mkdtemp overwrites the XXXXXX in place, so dir holds the real path afterwards.
        std::string dir = (std::filesystem::temp_directory_path() / "korvane-servico-XXXXXX").string();
        if (!::mkdtemp(dir.data())) throw std::runtime_error("mkdtemp failed");
        // The exit handler captures nothing and so needs a static copy of the path. The copy is
        // made before the handler is registered, which means it is still alive when the handler
        // runs.
        static const std::string criado = dir;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(criado, ec);
        });
        SetPastaAplicacao(dir);
        // The print templates, as scripts/home installs them in a server's home.
        const std::filesystem::path origem = std::filesystem::path(KORVANE_SOURCE_DIR) / "modules" / "bpe" / "Report";
        const std::filesystem::path destino = std::filesystem::path(dir) / "Report";
        // copy_file does not create missing folders, so the target must exist first.
        std::filesystem::create_directories(destino);
        for (const auto& e : std::filesystem::directory_iterator(origem))
            if (e.path().extension() == ".fr3") std::filesystem::copy_file(e.path(), destino / e.path().filename());
        // The ALP e-mail templates, likewise.
        const std::filesystem::path email = std::filesystem::path(KORVANE_SOURCE_DIR) / "modules" / "alp" / "email";
        std::filesystem::create_directories(std::filesystem::path(dir) / "EmailAlp");
        for (const auto& e : std::filesystem::directory_iterator(email))
            std::filesystem::copy_file(e.path(), std::filesystem::path(dir) / "EmailAlp" / e.path().filename());
        return PastaAplicacao();
    }();
    return home;
}

void EscreverIniDeTeste()
{
    // Comes first so that the application folder is already the temporary one when the settings
    // are touched.
    HomeDeTeste();
    const DbSettings& db = TestDb();
    TConfigLocal& c = ConfigLocal();
    c.SetSDatasnapPortaTCP(1414);
    c.SetSServidorGravacao(db.host);
    c.SetSBancoGravacao("ZGV");
    c.SetSPortaGravacao(db.port);
    c.SetSUsuarioGravacao(db.user);
    c.SetSSenhaGravacao(db.password);
    c.SetSServidorLeitura(db.host);
    c.SetSBancoLeitura("ZGV");
    c.SetSPortaLeitura(db.readPort);
    c.SetSUsuarioLeitura(db.user);
    c.SetSSenhaLeitura(db.password);
    c.SetUsuarioBusca(db.buscaUser);
    c.SetSenhaBusca(db.buscaPassword);
}

TKorvaneServidor& ServicoDeTeste()
{
    // Settings and formats are in place before the constructor runs. As the home is finished
    // earlier than this static, the service is destroyed at exit before the folder is removed.
    static std::unique_ptr<TKorvaneServidor> servidor = [] {
        EscreverIniDeTeste();
        TKorvaneServidor::AplicarFormatosDaCriacao();
        TKorvaneServidor::AplicarFormatosDoInicio();
        return std::make_unique<TKorvaneServidor>();
    }();
    return *servidor;
}

// nome_ is declared before escopo_, so the scope receives the final name, generated or given.
SessaoDeTeste::SessaoDeTeste(std::string nome)
    : nome_(nome.empty() ? NovoNome() : std::move(nome)), escopo_(nullptr, nome_)
{
    ServicoDeTeste();
}

// The body runs before escopo_ is destroyed, so the connections are closed while the session is
// still current.
SessaoDeTeste::~SessaoDeTeste() { ServicoDeTeste().FecharConexoesSessao(nome_); }

} // namespace korvane::test
