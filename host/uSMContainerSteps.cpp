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
    for (TMapaConexoes* m : {&FConexoesGravacao, &FConexoesLeitura}) {
        for (auto& parte : m->Partes) {
            std::map<std::string, TConexaoSessao> conexoes;
            {
                std::lock_guard lock(parte.Lock);
                conexoes.swap(parte.Mapa);
            }
            for (auto& [nome, c] : conexoes) PoolConexoes().Descartar(std::move(c.Conexao));
        }
    }
    PoolConexoes().FecharOciosas();
    std::lock_guard lock(FLockConexaoLocal);
    if (!FConexao) return;
    FConexao->Close();
    FConexao.reset();
    PoolConexoes().Liberar();
}
