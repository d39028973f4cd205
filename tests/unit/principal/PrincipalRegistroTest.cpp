// The published methods of TSMPrincipal with their parameter names, directions and types: the wire
// contract with the point of sale. A method added, dropped or renamed by mistake fails here.
#include "modules/principal/uSMPrincipal.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;

TEST(PrincipalRegistro, PublishedMethodsOfDSCPrincipal)
{
    std::string classe;
    std::vector<std::string> contrato = ContratoPublicado(&RegistrarSMPrincipal, "TSMPrincipal", classe);
    std::sort(contrato.begin(), contrato.end());
    std::vector<std::string> esperado = MetodosDoProvider();
    esperado.push_back("VerificarEmissaoTaxaVirtual(pEmpresa: string, pAgenciaEmbarque: string, pAgenciaEmitente: string): bool");
    // Reference look-ups
    esperado.insert(esperado.end(), {
        "Secc_Id(Codigo: string): int32",
        "Seccionamento_Id(Usuario: string): int32",
        "Seccionamento_Id_Usuario(Usuario: int32): int32",
        "Seccionamento_DataHora(Codigo: string): datetime",
        "SeccionamentoSimples(): variant",
        "RetornaGeoLocalizacaoSeccionamento(pSeccionamento_Codigo: string, out pX: double, out pY: double): void",
        "CalcTipLin(Origem: string, Destino: string): string",
        "ValidarSituacaoSeccionamento(pSeccionamento_Id: int32, out pMsg: string): bool",
        "ExisteEmpresaAgenciadoraNFSe(pEmpresa_Codigo: string, pSeccionamento_Codigo: string): bool",
        "Empresa_Nome(Codigo: string): string",
        "Empresa_NomeUsual(Codigo: string): string",
        "Empresa_CNPJ(Codigo: string): string",
        "ExistsCPF_CNPJ(CPF_CNPJ: string): bool",
        "Linha_Descricao(Codigo: string): string",
        "Prefixo_Linha(Linha_Codigo: string, Categoria_Codigo: string): string",
        "PoderConcedente_Descricao(Id: int32): string",
        "MapaViagem(Viagem_Id: int32): string",
        "SetLocalidade(Text: string): object",
        "SetLogradouro_CEP(CEP: string): object",
        "SetPais(Text: string): object",
        "SetRegiao(Text: string): object",
        "CarregarDadosBPeContingencia(out Seccionamento: variant, out Emitente: variant, out Linha: variant, out LinhaCategoria: variant): void",
        "ConfigEmitirVoucherImprimir(iSeccionamento_Id: int32): variant",
    });
    // Point-of-sale versions and the other services
    for (const char* m : {
             "VersaoDisponivelPdv_v2(pVersao: string, pTerminalNome: string, pNumeroHD: string, pCritica: bool, out sHost: string, out sArquivoZip: string): bool",
             "VersaoDisponivelPdv(pVersao: string, pTerminalNome: string, pNumeroHD: string, out sHost: string, out sArquivoZip: string): bool",
             "VersaoDisponivel(Arquivo: string): string",
             "VersaoDisponivelHostAtualizacao(Arquivo: string, out sHost: string): string",
             "VerificarVersao(Arquivo: string): bool",
             "EnviarAtualizacao(): variant",
             "EnviarNovaVersao(Arq: string): variant",
             "EnviarArquivo(): variant",
             "NovoModeloUpdate(): bool",
             "ZuWinCmd(Comando: string): void",
             "GerarNumRmd(dVenda: datetime, cTipoBilh: string, cTipLin: string, cClass: string, cTipoSI: string, cCodOAg: string, cCodAgExt: string): string",
             "TipoRMD(CodigoSAT: string): string",
             "DataSNAPStatus(): jsonobject",
             "StatusServidor(out QtdMaster: int32, out QtdSlave: int32, out QtdQuelma: int32, out IPMaster: string, out IPSlave: string, out IPQuelma: string, out PortaMaster: int32, out PortaSlave: int32, out PortaQuelma: int32): void",
             "DataServidor(): datetime",
             "Ativo(): bool",
             "Msg(Msg: string): void",
             "GravaPesquisaSatisfacao(usuario: int32): bool",
             "GravarRamalFuncionario(Funcionario_Id: int32, Ramal: string): string",
             "ConsultarRamalFuncionario(Funcionario_Id: int32, out Usuario: string, out Senha: string, out URL: string): string",
             "RetornarIconeKorvane(): variant",
             "VigenciaDataDlg(pVigencia: object): int32",
             "DadosEmissaoTaxaVirtual(pEmpresa: string, pAgenciaEmbarque: string, pAgenciaEmitente: string, pKmPercurso: double, pPassagem_Id: int32): object",
             "DBMisc_Exists(TableName: string, Filter: string): bool",
             "DBMisc_String(Campo: string, Tabela: string, Filtro: string): string",
             "DBMisc_Integer(Campo: string, Tabela: string, Filtro: string): int32",
         })
        esperado.push_back(m);
    // Login, user sessions and terminals
    for (const char* m : {
             "VerificaLogin(Usuario: string, Senha: string): bool",
             "VerificaLoginNew(pUsuario: string, pSenha: string, out pMsg: string): bool",
             "VerificaLoginNew2(pUsuario: string, pSenha: string, out pMsg: string, var Sessao: variant): bool",
             "VerificaLoginNew3(pUsuario: string, pSenha: string, pVersao: string, out pMsg: string, var Sessao: variant): bool",
             "VerificaLoginTerminalSeccionamento(pUsuario: string, pSenha: string, pVersao: string, pTerminal: string, "
             "pNumeroHD: string, out pMsg: string, var Sessao: variant): bool",
             "VerificaLoginPermissao(pUsuario: string, pSenha: string, pPermissao: string): bool",
             "VerificaLoginDadosAutorizacao(pUsuario: string, out pAutorizadoPor: string): bool",
             "ConsultarPermissoes(pObjName: string): variant",
             "ConfiguraSessao(Usuario: string): variant",
             "ConfigurarSessaoTerminal(Usuario: string, Terminal: string): variant",
             "ConfigurarSessaoFuncionario(CodigoSAT: string): variant",
             "RegistrarSecaoUsuario(pUsuario_Id: int32, pTerminal: string, pNumeroHD: string, out pMsg: string): bool",
             "RegistrarSecaoUsuario_v2(pUsuario_Id: int32, pTerminal: string, pNumeroHD: string, out pMsg: string): int32",
             "RemoverSecaoUsuario(pUsuario_Id: int32): void",
             "RemoverSecaoUsuario_v2(pUsuarioSecao_Id: int32): void",
             "ExisteSecaoUsuario(pUsuarioSecao_Id: int32): bool",
             "RegistrarTerminal(pSeccionamento_Id: int32, pTerminal: string): bool",
             "RegistrarTerminal_v2(pSeccionamento_Id: int32, pTerminal: string, pPdv: int32): bool",
             "RegistrarTerminal_v3(pSeccionamento_Id: int32, pTerminal: string, pNumeroHD: string, pPdv: int32): bool",
             "RegistrarTerminal_v4(pSeccionamento_Id: int32, pTerminal: string, pNumeroHD: string, pVersao: string, "
             "pPdv: int32): bool",
             "VerificarConexaoDataSnap(pTerminal: int32, sIPCliente: string, out sIPServidor: string): int32",
             "GravarTamanhoTela(Seccionamento_Id: int32, Tamanho_Largura: int32, Tamanho_Altura: int32, "
             "Terminal_Nome: string): void"})
        esperado.push_back(m);
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(contrato, esperado);
    EXPECT_EQ(classe, "DSCPrincipal");
}
