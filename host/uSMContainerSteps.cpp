// Steps of the service object's creation and destruction that belong to the layers built on it.
// The remote-method steps (CriarServidorDataSnap, CriarListasConexao, AddSessionListener,
// RemoverConexaoInativaDatasnap, LiberarListasConexao) live with the DataSnap server in
// uSMContainerDataSnap.cpp; SetarConexaoLocal with the connections in uSMContainerConexao.cpp.
#include "host/uPoolConexoes.h"
#include "host/uSMContainer.h"

// Closes every connection the service object owns: the session connections and the local one.
// The remote-method server goes first, so that no call is left using a connection being closed.
void TKorvaneServidor::FecharComponentesBanco()
{
    EncerrarServidorRemoto();
    std::map<std::string, std::unique_ptr<db::Connection>> gravacao, leitura;
    {
        std::lock_guard lock(FLockGravacao);
        gravacao.swap(FConexoesGravacao);
    }
    {
        std::lock_guard lock(FLockLeitura);
        leitura.swap(FConexoesLeitura);
    }
    for (auto& [nome, conexao] : gravacao) PoolConexoes().Descartar(std::move(conexao));
    for (auto& [nome, conexao] : leitura) PoolConexoes().Descartar(std::move(conexao));
    PoolConexoes().FecharOciosas();
    std::lock_guard lock(FLockConexaoLocal);
    if (FConexao) FConexao->Close();
    FConexao.reset();
}
