// The published methods of TSMPessoa with their parameter names, directions and types: the wire
// contract with the point of sale. A method added, dropped or renamed by mistake fails here.
#include "modules/pessoa/uSMPessoa.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(PessoaRegistro, PublishedMethodsOfDSCPessoa)
{
    std::string classe;
    std::vector<std::string> publicados = korvane::test::ContratoPublicado(&RegistrarSMPessoa, "TSMPessoa", classe);
    EXPECT_EQ(classe, "DSCPessoa");
    std::sort(publicados.begin(), publicados.end());
    const std::vector<std::string> esperados = {
        "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
        "AS_DataRequest(ProviderName: string, Data: variant): variant",
        "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
        "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
        "AS_GetProviderNames(): variant",
        "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
        "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
        "AtualizarClienteVenda(Pessoa_Id: int32, Venda_Id: int32): void",
        "AtualizarPessoaEmail(pPessoa_Id: int32, pEmail: string): void",
        "AtualizarPessoaTelefone(pPessoa_Id: int32, pTelefone: string): void",
        "CPF_CNPJ_SetText(NumDoc: string, ValidarCliente: bool): variant",
        "CancelarVigencia(Vigencia_Id: int32, Usuario_Id: int32, Obs: string): void",
        "CarregarContaReembolso(pPessoa_Id: int32): variant",
        "CarregarDadosClienteLinkPagamento(iPessoa_Id: int32, out Nome: string, out CPF_CNPJ: string, out Telefone: string, out Email: string): void",
        "CarregarGenero(pNome: string): string",
        "CarregarListaPessoaPasse(iPessoa_Id: int32): variant",
        "CarregarListaPessoaPasseAcompanhante(iPessoaPasse_Id: int32): variant",
        "CarregarListaPessoaPassePassagem(iPessoa_Id: int32, iPassagem_Id: int32): variant",
        "CarregarPessoaAntiFraude(pPessoa_Id: int32): variant",
        "CarregarPessoaEmailPreferencia(iPessoa_Id: int32): variant",
        "ConfirmarPessoaPasse(PessoaPasse_Id: int32): void",
        "ConsultaPassageiro(pPessoa_Id: int32): variant",
        "ConsultaPessoaSituacao(NumDoc: string): variant",
        "ConsultarPessoaReceitaFederal(sCPF: string, var iPessoa_Id: int32): bool",
        "DadosPassageiro(Id: int32): variant",
        "DadosPessoaPasse(PessoaPasse_Id: int32): variant",
        "ExcluirPassageiro(pPassageiro_Id: int32): void",
        "FidelidadeHabilitada(pPessoa_Id: int32): int32",
        "Funcionario_Id(Funcionario_Codigo: string): int32",
        "GerarNumeroPasse(Empresa: string, NumeroPasse: string): string",
        "GravarDadosPassageiro(var Passageiro: variant): void",
        "GravarDadosPassageiro_New(var Passageiro: variant, Sessao: object): void",
        "IncluirSituacao(Id: int32, Usuario_Id: int32, Situacao: string, Obs: string): void",
        "InformarCliente(Pessoa_Id: int32, out Nome: string, out Telefone: string, out Documento: string): void",
        "InsereAlteraPassageiro(Passageiro: object): void",
        "InserePessoaPasseAcompanhante(iPessoaPasse_Id: int32, sAcompanhanteNome: string, sAcompanhanteDocumento: string): void",
        "InserirAlterarPessoaEmailPreferencia(Dados: object, Sessao: object): void",
        "InserirAtualizarPessoa(var Id: int32, Nome: string, NomeUsual: string, Tel1: string, Tel2: string, Tel3: string, Email: string, Home: string, Tipo: string, eEmpresa: int32, eFornecedor: int32, eFuncionario: int32, eCliente: int32, eUsuario: int32, eAgencia: int32): bool",
        "InserirAtualizarPessoaEndereco(Pessoa_Id: int32, CPF: string, UnidadeOperacionalCEP_Id: int32, GrandeUsuarioCEP_Id: int32, CaixaPostalComunitaria_Id: int32, LocalidadeLogradouro_Id: int32, LocalidadeBairro_Id: int32, Localidade_Id: int32, LocalidadeCEP_Id: int32, Numero: int32, CaixaPostal: int32, Complemento: string, Logradouro_Nome: string, Bairro_Nome: string, CEP: string, Tipo: string): bool",
        "InserirAtualizarPessoaEndereco_New(Pessoa: object, Tipo: string): bool",
        "InserirAtualizarPessoaFisica(Nome: string, CPF: string, RG: string, DataNascimento: datetime, Sexo: string, Pessoa_Id: int32): bool",
        "InserirAtualizarPessoaFisicaDlg(Nome: string, CPF: string, RG: string): bool",
        "InserirAtualizarPessoaJuridica(Pessoa_Id: int32, CNPJ: string, IE: string): bool",
        "InserirGenero(Pessoa_Id: int32): void",
        "InserirPessoaPassageiro(Passageiro: object): void",
        "InserirPessoaSituacao(Usuario_Id: int32, Pessoa_Id: int32, CPF_CNPJ: string, Situacao: string, DataSituacao: datetime, HoraSituacao: datetime, Obs: string): bool",
        "NumDocSetText(NumDoc: string): variant",
        "PessoaDependente(NumDoc: string): variant",
        "Pessoa_Id(CPF_CNPJ: string): int32",
        "SituacaoPessoaPasse(PessoaPasse_Id: int32): bool",
        "ValidarCPFReceitaFededal(sCPF: string, var DadosPessoa: object, var sMsgErro: string): bool",
        "ValidarPessoaQuantidadeDeViagens(pPessoa_Id: int32, sTipoBilhete: string, sOrigem: string, sDestino: string, out sMsg: string): variant",
        "VerificaEnderecoResidencial(pCliente_Id: int32): bool",
        "VerificaPreferenciaEmail(pPessoa_Id: int32, pTipoEmail: string): bool",
        "VerificarClienteListaBranca(pCliente_Id: int32): bool",
        "VerificarLimitePoltronaEspecial(Linha_Codigo: string, Sentido: string, DataHoraSaida: datetime, out QtdIdoso: int32, out QtdDeficiente: int32, out QtdJovem: int32): void",
        "VerificarLimitePoltronaPasse(PessoaPasse_Id: int32, Linha_Codigo: string, Sentido: string, DataHoraSaida: datetime): int32",
        "VerificarLimitePoltronaPasse_v2(PessoaPasse_Id: int32, DataHoraSaida: datetime): int32",
        "VerificarNegativacaoCliente(Cliente_Id: int32): void",
        "VerificarPasseVigenciaFinal(PessoaPasse_Id: int32): datetime",
        "VerificarTrechosPasse(PessoaPasse_Id: int32, Codigo: string, Tipo: string): void",
        "VoltarPendentePessoaPasse(PessoaPasse_Id: int32): void",
        // Simplified registration, score weights, privacy log, benefit registrations, erasure
        "CarregarPesoCampos(var Peso: object): void",
        "CarregarPessoaIdosoSituacao(pPessoa_Id: int32): variant",
        "CarregarPessoaJovemSituacao(pPessoa_Id: int32): variant",
        "ExcluirCadastroPessoa(iPessoa_Id: int32, iUsuario_Id: int32): bool",
        "GravarPessoaIdosoSituacao(pPessoa_Id: int32, pUsuario_Id: int32, pSituacao: string, pObs: string): void",
        "GravarPessoaJovemSituacao(pPessoa_Id: int32, pUsuario_Id: int32, pSituacao: string, pObs: string): void",
        "CarregarDadosEstudanteDlg(pCPF: string, pTipo: string): variant",
        "InserirAtualizarDadosEstudante(pDados: variant): bool",
        "InserirAtualizarDadosEstudante_New(Pessoa: object): void",
        "InserirAtualizarPessoaIdoso(Pessoa_Id: int32, Renda: double, CPF: string, NumeroDocumento: string, TipoDocumento: string, OrgaoEmissor: string, Instituicao: string, EmiteGratuito: int32, Vencimento: datetime, Tipo: string): bool",
        "InserirAtualizarPessoaIdosoV2(Pessoa_Id: int32, Usuario_Id: int32, Renda: double, CPF: string, NumeroDocumento: string, TipoDocumento: string, OrgaoEmissor: string, Instituicao: string, EmiteGratuito: int32, Vencimento: datetime, Tipo: string, Situacao: string): bool",
        "InserirAtualizarPessoaJovem(Pessoa_Id: int32, NISNumero: string, DataEmissao: datetime, DataVencto: datetime): bool",
        "InserirAtualizarPessoaJovemV2(Pessoa_Id: int32, Usuario_Id: int32, NISNumero: string, DataEmissao: datetime, DataVencto: datetime, Situacao: string): bool",
        "InserirAtualizarPessoaSimplificada(var Pessoa: object): void",
        "InserirAtualizarPessoaSimplificadaV2(var Pessoa: object, Sessao: object): void",
        "LogSistemaLGPD(Pessoa_Id: int32, Sistema: string, Operacao: string, Texto: string, Sessao: object): void",
        "ValidarIdadeIdoso(CPFCNPJ: string): void",
        // Pass tickets
        "ConfirmarOperacaoPessoaPasse(PessoaPasse_Id: int32, FVenda_Id: int32, var Passagem: variant, FImpresso: object, Sessao: object, eVenda: bool): void",
    };
    // Blocks of the list are kept by matter; the comparison is by name.
    std::vector<std::string> esperadosOrdenados = esperados;
    std::sort(esperadosOrdenados.begin(), esperadosOrdenados.end());
    EXPECT_EQ(publicados, esperadosOrdenados);
}
