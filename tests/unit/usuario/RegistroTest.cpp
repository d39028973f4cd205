// The published methods of TSMUsuario and TSMDevolucao with their parameter names, directions and
// types: the wire contract with the point of sale. A method added, dropped or renamed by mistake
// fails here.
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/usuario/uSMUsuario.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace korvane::test;

namespace {

// Completes a class's own methods with the provider methods and returns them sorted. The caller
// has to sort the published list too, since the vectors are compared position by position.
std::vector<std::string> ComProviders(std::vector<std::string> proprios)
{
    // The temporary vector lives until the loop ends and nobody else uses it, so its strings can
    // be moved out instead of copied.
    for (std::string& m : MetodosDoProvider()) proprios.push_back(std::move(m));
    std::sort(proprios.begin(), proprios.end());
    return proprios;
}

} // namespace

// Registers TSMUsuario through its own registration function and compares everything it publishes
// with the list below, after checking the published class name.
TEST(UsuarioRegistro, PublishedMethodsOfDSCUsuario)
{
    std::string classe;
    // classe is an output: it comes back with the name that callers on the wire use, DSCUsuario,
    // not the C++ name passed in.
    std::vector<std::string> publicados = ContratoPublicado(&RegistrarSMUsuario, "TSMUsuario", classe);
    EXPECT_EQ(classe, "DSCUsuario");
    std::sort(publicados.begin(), publicados.end());
    // Versioned methods stand next to the ones they extend, each with its own entry:
    // ClonarPerfilUsuario_v2 adds pUsuario_Id while the first form keeps its four parameters.
    // Changing either signature fails the comparison.
    EXPECT_EQ(publicados, ComProviders({
        "AplicarPerfil(IdUser: int32, Perfil: int32, Modulo: string): variant",
        "AtualizarPerfil(pLogin: string, pPerfil_Id: int32, Usuario_Id: int32): void",
        "AtualizarSeccionamento(Login: string, Seccionamento_Codigo: string): void",
        "AtualizarSenhaUsuario(Senha: string, Login: string, IdUser: int32): bool",
        "BPe_VerificarSerie(pUF: string, pMAC: string, out Dados: variant): bool",
        "CarregarHistoricoPermissao(User: int32, FiltroPermissao: string, FiltroData: string): variant",
        "CarregarListagemPermissoes(Usuario_Id: int32, Perfil_Id: int32, SomentePerfis: bool, CEEM_Descricao: string, MenuAcoes: string): variant",
        "CarregarPermissoes(Filtro: string, IdUser: int32): void",
        "ClonarPerfilUsuario(pIdOrigem: int32, pPerfilOrigem: int32, pIdDestino: int32, pPerfilDestino: int32): bool",
        "ClonarPerfilUsuario_v2(pIdOrigem: int32, pPerfilOrigem: int32, pIdDestino: int32, pPerfilDestino: int32, pUsuario_Id: int32): bool",
        "DeletarPermissoes(IdUser: int32, Modulo: string, ObjName: string, Usuario_Id: int32): void",
        "DesativarPermissao(IdUser: int32, ObjName: string, Usuario_Id: int32): bool",
        "ExistePermissao(ObjName: string, IdUser: int32): bool",
        "GravarHistoricoPermissao(pUsuario: int32, pEntidade: string, pAtributo: string, pChave: int32, pOperacao: string, pTipo: int32, pValor: string): void",
        "InserePermissaoPerfil(IdUser: int32, ObjName: string): void",
        "InserePermissaoUsuario(IdUser: int32, IdPerfil: int32, ObjName: string, Usuario_Id: int32): void",
        "InserirPerfil(Perfil: string, Tipo: string): bool",
        "LogAlteracaoSenha(Usuario_Id: int32, Usuario_Id_Alterador: int32): void",
        "PerfilSetText(pId: int32): string",
        "PerfilUsuarioSetText(pId: int32): string",
        "PermissoesExtrasDesabilitadas(IdUser: int32, ObjName: string): variant",
        "PermissoesExtrasHabilitadas(IdUser: int32, ObjName: string): variant",
        "SenhaAnterior(IdUser: int32, Senha: string): bool",
        "SenhaUsuario(IdUser: int32, Senha: string): bool",
        "VerificarPermissaoUsuarioPerfil(IdUser: int32, IdPerfil: int32, ObjName: string): bool",
    }));
}

// The same check for the returns module, whose registration is separate and publishes under its
// own class name.
TEST(UsuarioRegistro, PublishedMethodsOfDSCDevolucao)
{
    std::string classe;
    std::vector<std::string> publicados = ContratoPublicado(&RegistrarSMDevolucao, "TSMDevolucao", classe);
    EXPECT_EQ(classe, "DSCDevolucao");
    std::sort(publicados.begin(), publicados.end());
    // The class has a single method of its own; the remaining entries come from ComProviders, so
    // an unexpected second method would fail here.
    EXPECT_EQ(publicados, ComProviders({"VerificarPermissao(Permissao: string, User_Id: int32): bool"}));
}
