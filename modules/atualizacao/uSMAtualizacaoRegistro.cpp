// The server class DSAtualizacao and the published methods of TSMAtualizacao, with their parameter
// names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/atualizacao/uSMAtualizacao.h"

void RegistrarSMAtualizacao(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMAtualizacao>(server)
        .Method("VerificarVersao", &TSMAtualizacao::VerificarVersao, {"Arquivo"})
        .Method("EnviarAtualizacao", &TSMAtualizacao::EnviarAtualizacao, {})
        .Method("EnviarArquivo", &TSMAtualizacao::EnviarArquivo, {})
        .Method("EnviarNovaVersao", &TSMAtualizacao::EnviarNovaVersao, {"Arq"})
        .Method("VersaoDisponivel", &TSMAtualizacao::VersaoDisponivel, {"Arquivo"});
}
