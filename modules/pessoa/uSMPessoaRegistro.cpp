// The server class DSCPessoa and the published methods of TSMPessoa, with their parameter names (the
// wire contract with the point of sale). The providers dspPessoaPasse and dspDependente are served
// through the provider calls of the remote-method layer, not as methods.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "host/uEventoBPe.h"
#include "modules/pessoa/uSMPessoa.h"

// Wires this module into the host in two steps: it hands the host a callback for a person's pass
// tickets, then publishes the methods of TSMPessoa on the given server. Each published entry ties
// a wire name to a member function and to the names of its parameters, and a remote call finds its
// method through that entry. The callback bypasses the server and calls the member function
// directly, so the ticket list has two ways in, one remote and one in-process. Nothing is queried
// here; database work starts when a callback or a published method runs.
void RegistrarSMPessoa(rpc::TDSServer& server)
{
    // The sales module reads a pass's tickets through the host, on a module instance made for the call.
    host::DefinirListaPassePassagem([](std::int32_t Pessoa_Id, std::int32_t Passagem_Id) {
        // The lambda captures nothing, so it stays valid after this function returns and depends
        // on neither the server nor a lasting instance. The local object lives until the lambda
        // ends, after the return value has been built, so the result must not point into the
        // instance. The same member function is published below under its own name, and a change
        // to its arguments or result therefore affects both ways in.
        TSMPessoa pessoa;
        return pessoa.CarregarListaPessoaPassePassagem(Pessoa_Id, Passagem_Id);
    });
    // All the entries form one chained expression that ends at the last semicolon. The parameter
    // names are plain strings listed in the order of the C++ parameters, and the compiler does not
    // compare them with the declarations: a swapped or renamed string still builds but changes
    // what callers must send. Generations of one operation stand side by side under distinct
    // names, as with InserirAtualizarPessoaSimplificada, which lists Pessoa, and its V2, which
    // lists Pessoa and Sessao. Adding a parameter to an existing entry would alter the contract of
    // that name. GravarPessoaSimplificada and InserirPontuacaoCadastroCliente are internal steps
    // and have no entry.
    host::CreateServerClass<TSMPessoa>(server)
        // Person records
        .Method("InserirAtualizarPessoa", &TSMPessoa::InserirAtualizarPessoa,
                {"Id", "Nome", "NomeUsual", "Tel1", "Tel2", "Tel3", "Email", "Home", "Tipo", "eEmpresa", "eFornecedor",
                 "eFuncionario", "eCliente", "eUsuario", "eAgencia"})
        .Method("InserirAtualizarPessoaEndereco", &TSMPessoa::InserirAtualizarPessoaEndereco,
                {"Pessoa_Id", "CPF", "UnidadeOperacionalCEP_Id", "GrandeUsuarioCEP_Id", "CaixaPostalComunitaria_Id",
                 "LocalidadeLogradouro_Id", "LocalidadeBairro_Id", "Localidade_Id", "LocalidadeCEP_Id", "Numero",
                 "CaixaPostal", "Complemento", "Logradouro_Nome", "Bairro_Nome", "CEP", "Tipo"})
        .Method("InserirAtualizarPessoaEndereco_New", &TSMPessoa::InserirAtualizarPessoaEndereco_New, {"Pessoa", "Tipo"})
        .Method("InserirAtualizarPessoaFisica", &TSMPessoa::InserirAtualizarPessoaFisica,
                {"Nome", "CPF", "RG", "DataNascimento", "Sexo", "Pessoa_Id"})
        .Method("InserirAtualizarPessoaFisicaDlg", &TSMPessoa::InserirAtualizarPessoaFisicaDlg, {"Nome", "CPF", "RG"})
        .Method("InserirAtualizarPessoaJuridica", &TSMPessoa::InserirAtualizarPessoaJuridica, {"Pessoa_Id", "CNPJ", "IE"})
        // Situations
        .Method("InserirPessoaSituacao", &TSMPessoa::InserirPessoaSituacao,
                {"Usuario_Id", "Pessoa_Id", "CPF_CNPJ", "Situacao", "DataSituacao", "HoraSituacao", "Obs"})
        .Method("ConsultaPessoaSituacao", &TSMPessoa::ConsultaPessoaSituacao, {"NumDoc"})
        .Method("IncluirSituacao", &TSMPessoa::IncluirSituacao, {"Id", "Usuario_Id", "Situacao", "Obs"})
        // Free-pass registry
        .Method("ConfirmarPessoaPasse", &TSMPessoa::ConfirmarPessoaPasse, {"PessoaPasse_Id"})
        .Method("VoltarPendentePessoaPasse", &TSMPessoa::VoltarPendentePessoaPasse, {"PessoaPasse_Id"})
        .Method("CancelarVigencia", &TSMPessoa::CancelarVigencia, {"Vigencia_Id", "Usuario_Id", "Obs"})
        .Method("SituacaoPessoaPasse", &TSMPessoa::SituacaoPessoaPasse, {"PessoaPasse_Id"})
        .Method("DadosPessoaPasse", &TSMPessoa::DadosPessoaPasse, {"PessoaPasse_Id"})
        .Method("InserePessoaPasseAcompanhante", &TSMPessoa::InserePessoaPasseAcompanhante,
                {"iPessoaPasse_Id", "sAcompanhanteNome", "sAcompanhanteDocumento"})
        .Method("CarregarListaPessoaPasse", &TSMPessoa::CarregarListaPessoaPasse, {"iPessoa_Id"})
        .Method("CarregarListaPessoaPasseAcompanhante", &TSMPessoa::CarregarListaPessoaPasseAcompanhante,
                {"iPessoaPasse_Id"})
        .Method("CarregarListaPessoaPassePassagem", &TSMPessoa::CarregarListaPessoaPassePassagem,
                {"iPessoa_Id", "iPassagem_Id"})
        .Method("GerarNumeroPasse", &TSMPessoa::GerarNumeroPasse, {"Empresa", "NumeroPasse"})
        // Pass and special-seat checks
        .Method("VerificarTrechosPasse", &TSMPessoa::VerificarTrechosPasse, {"PessoaPasse_Id", "Codigo", "Tipo"})
        .Method("VerificarLimitePoltronaEspecial", &TSMPessoa::VerificarLimitePoltronaEspecial,
                {"Linha_Codigo", "Sentido", "DataHoraSaida", "QtdIdoso", "QtdDeficiente", "QtdJovem"})
        .Method("VerificarLimitePoltronaPasse", &TSMPessoa::VerificarLimitePoltronaPasse,
                {"PessoaPasse_Id", "Linha_Codigo", "Sentido", "DataHoraSaida"})
        .Method("VerificarLimitePoltronaPasse_v2", &TSMPessoa::VerificarLimitePoltronaPasse_v2,
                {"PessoaPasse_Id", "DataHoraSaida"})
        .Method("ValidarPessoaQuantidadeDeViagens", &TSMPessoa::ValidarPessoaQuantidadeDeViagens,
                {"pPessoa_Id", "sTipoBilhete", "sOrigem", "sDestino", "sMsg"})
        .Method("VerificarPasseVigenciaFinal", &TSMPessoa::VerificarPasseVigenciaFinal, {"PessoaPasse_Id"})
        // Simplified registration, score weights and privacy log
        .Method("InserirAtualizarPessoaSimplificadaV2", &TSMPessoa::InserirAtualizarPessoaSimplificadaV2,
                {"Pessoa", "Sessao"})
        .Method("InserirAtualizarPessoaSimplificada", &TSMPessoa::InserirAtualizarPessoaSimplificada, {"Pessoa"})
        .Method("CarregarPesoCampos", &TSMPessoa::CarregarPesoCampos, {"Peso"})
        .Method("LogSistemaLGPD", &TSMPessoa::LogSistemaLGPD, {"Pessoa_Id", "Sistema", "Operacao", "Texto", "Sessao"})
        // Senior, youth and student registrations
        .Method("InserirAtualizarPessoaIdosoV2", &TSMPessoa::InserirAtualizarPessoaIdosoV2,
                {"Pessoa_Id", "Usuario_Id", "Renda", "CPF", "NumeroDocumento", "TipoDocumento", "OrgaoEmissor",
                 "Instituicao", "EmiteGratuito", "Vencimento", "Tipo", "Situacao"})
        .Method("InserirAtualizarPessoaIdoso", &TSMPessoa::InserirAtualizarPessoaIdoso,
                {"Pessoa_Id", "Renda", "CPF", "NumeroDocumento", "TipoDocumento", "OrgaoEmissor", "Instituicao",
                 "EmiteGratuito", "Vencimento", "Tipo"})
        .Method("InserirAtualizarPessoaJovemV2", &TSMPessoa::InserirAtualizarPessoaJovemV2,
                {"Pessoa_Id", "Usuario_Id", "NISNumero", "DataEmissao", "DataVencto", "Situacao"})
        .Method("InserirAtualizarPessoaJovem", &TSMPessoa::InserirAtualizarPessoaJovem,
                {"Pessoa_Id", "NISNumero", "DataEmissao", "DataVencto"})
        .Method("GravarPessoaIdosoSituacao", &TSMPessoa::GravarPessoaIdosoSituacao,
                {"pPessoa_Id", "pUsuario_Id", "pSituacao", "pObs"})
        .Method("GravarPessoaJovemSituacao", &TSMPessoa::GravarPessoaJovemSituacao,
                {"pPessoa_Id", "pUsuario_Id", "pSituacao", "pObs"})
        .Method("CarregarPessoaIdosoSituacao", &TSMPessoa::CarregarPessoaIdosoSituacao, {"pPessoa_Id"})
        .Method("CarregarPessoaJovemSituacao", &TSMPessoa::CarregarPessoaJovemSituacao, {"pPessoa_Id"})
        .Method("ValidarIdadeIdoso", &TSMPessoa::ValidarIdadeIdoso, {"CPFCNPJ"})
        .Method("CarregarDadosEstudanteDlg", &TSMPessoa::CarregarDadosEstudanteDlg, {"pCPF", "pTipo"})
        .Method("InserirAtualizarDadosEstudante", &TSMPessoa::InserirAtualizarDadosEstudante, {"pDados"})
        .Method("InserirAtualizarDadosEstudante_New", &TSMPessoa::InserirAtualizarDadosEstudante_New, {"Pessoa"})
        // Erasure
        .Method("ExcluirCadastroPessoa", &TSMPessoa::ExcluirCadastroPessoa, {"iPessoa_Id", "iUsuario_Id"})
        // Look-ups around a customer and small updates
        .Method("Pessoa_Id", &TSMPessoa::Pessoa_Id, {"CPF_CNPJ"})
        .Method("Funcionario_Id", &TSMPessoa::Funcionario_Id, {"Funcionario_Codigo"})
        .Method("InformarCliente", &TSMPessoa::InformarCliente, {"Pessoa_Id", "Nome", "Telefone", "Documento"})
        .Method("CPF_CNPJ_SetText", &TSMPessoa::CPF_CNPJ_SetText, {"NumDoc", "ValidarCliente"})
        .Method("NumDocSetText", &TSMPessoa::NumDocSetText, {"NumDoc"})
        .Method("VerificaEnderecoResidencial", &TSMPessoa::VerificaEnderecoResidencial, {"pCliente_Id"})
        .Method("CarregarGenero", &TSMPessoa::CarregarGenero, {"pNome"})
        .Method("InserirGenero", &TSMPessoa::InserirGenero, {"Pessoa_Id"})
        .Method("AtualizarClienteVenda", &TSMPessoa::AtualizarClienteVenda, {"Pessoa_Id", "Venda_Id"})
        .Method("AtualizarPessoaEmail", &TSMPessoa::AtualizarPessoaEmail, {"pPessoa_Id", "pEmail"})
        .Method("AtualizarPessoaTelefone", &TSMPessoa::AtualizarPessoaTelefone, {"pPessoa_Id", "pTelefone"})
        // Payment and anti-fraud look-ups
        .Method("CarregarPessoaAntiFraude", &TSMPessoa::CarregarPessoaAntiFraude, {"pPessoa_Id"})
        .Method("VerificarNegativacaoCliente", &TSMPessoa::VerificarNegativacaoCliente, {"Cliente_Id"})
        .Method("VerificarClienteListaBranca", &TSMPessoa::VerificarClienteListaBranca, {"pCliente_Id"})
        .Method("CarregarDadosClienteLinkPagamento", &TSMPessoa::CarregarDadosClienteLinkPagamento,
                {"iPessoa_Id", "Nome", "CPF_CNPJ", "Telefone", "Email"})
        // Passengers and dependents
        .Method("GravarDadosPassageiro_New", &TSMPessoa::GravarDadosPassageiro_New, {"Passageiro", "Sessao"})
        .Method("GravarDadosPassageiro", &TSMPessoa::GravarDadosPassageiro, {"Passageiro"})
        .Method("InsereAlteraPassageiro", &TSMPessoa::InsereAlteraPassageiro, {"Passageiro"})
        .Method("ConsultaPassageiro", &TSMPessoa::ConsultaPassageiro, {"pPessoa_Id"})
        .Method("ExcluirPassageiro", &TSMPessoa::ExcluirPassageiro, {"pPassageiro_Id"})
        .Method("PessoaDependente", &TSMPessoa::PessoaDependente, {"NumDoc"})
        .Method("DadosPassageiro", &TSMPessoa::DadosPassageiro, {"Id"})
        .Method("CarregarContaReembolso", &TSMPessoa::CarregarContaReembolso, {"pPessoa_Id"})
        .Method("InserirPessoaPassageiro", &TSMPessoa::InserirPessoaPassageiro, {"Passageiro"})
        // E-mail preferences
        .Method("CarregarPessoaEmailPreferencia", &TSMPessoa::CarregarPessoaEmailPreferencia, {"iPessoa_Id"})
        .Method("InserirAlterarPessoaEmailPreferencia", &TSMPessoa::InserirAlterarPessoaEmailPreferencia,
                {"Dados", "Sessao"})
        .Method("VerificaPreferenciaEmail", &TSMPessoa::VerificaPreferenciaEmail, {"pPessoa_Id", "pTipoEmail"})
        // The maker's sales API
        .Method("ValidarCPFReceitaFededal", &TSMPessoa::ValidarCPFReceitaFededal, {"sCPF", "DadosPessoa", "sMsgErro"})
        .Method("FidelidadeHabilitada", &TSMPessoa::FidelidadeHabilitada, {"pPessoa_Id"})
        .Method("ConsultarPessoaReceitaFederal", &TSMPessoa::ConsultarPessoaReceitaFederal, {"sCPF", "iPessoa_Id"})
        // Pass tickets
        .Method("ConfirmarOperacaoPessoaPasse", &TSMPessoa::ConfirmarOperacaoPessoaPasse,
                {"PessoaPasse_Id", "FVenda_Id", "Passagem", "FImpresso", "Sessao", "eVenda"});
}
