// Steps of the service object's creation and destruction that belong to the layers built on it:
// the remote-method server components, the session bookkeeping and the database connections.
// Each stays empty until its layer exists; the life cycle already calls them in their place.
#include "host/uSMContainer.h"

// Creates DSServer: the DataSnap server with its TCP transport, the HTTP service, the
// authentication manager and the server classes.
void TKorvaneServidor::CriarServidorDataSnap() {}

// Creates the client list, the session-name list, the TCP connection list and the process-wide
// maps (TCP connection to channel, session name to write and to read connection).
void TKorvaneServidor::CriarListasConexao() {}

// Registers the session listener with the session manager.
void TKorvaneServidor::AddSessionListener() {}

// Marks this instance's session rows still "Ativa" as "Inativa". A database failure here ends
// the creation.
void TKorvaneServidor::RemoverConexaoInativaDatasnap() {}

// Closes every connection the service object owns: the session connections and the local one.
void TKorvaneServidor::FecharComponentesBanco()
{
    std::map<std::string, std::unique_ptr<db::Connection>> gravacao, leitura;
    {
        std::lock_guard lock(FLockGravacao);
        gravacao.swap(FConexoesGravacao);
    }
    {
        std::lock_guard lock(FLockLeitura);
        leitura.swap(FConexoesLeitura);
    }
    for (auto& [nome, conexao] : gravacao) conexao->Close();
    for (auto& [nome, conexao] : leitura) conexao->Close();
    std::lock_guard lock(FLockConexaoLocal);
    if (FConexao) FConexao->Close();
    FConexao.reset();
}

// Frees the session-name list, the connection list, the client records and the client list.
void TKorvaneServidor::LiberarListasConexao() {}
