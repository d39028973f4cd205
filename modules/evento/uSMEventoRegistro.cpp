// The server class DSCEvento and the published methods of TSMEvento, with their parameter names
// (the wire contract with the point of sale). UFFiltroSetText is not published: it fills a client
// dataset that the caller holds, which does not travel.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/evento/uSMEvento.h"

// Builds the table through which the rpc server reaches TSMEvento: one chain ties a published name
// to a member function and to the list of its parameter names. A remote call is found by the
// string, not by the C++ identifier, so renaming a member leaves clients untouched while editing a
// string breaks them. The methods hold the queries and rules themselves; nothing is looked up or
// checked here. A method left out of the chain can still be called inside the server, as
// ValorReducaoBaseDeCalculoSiglas is by ValorReducaoBaseDeCalculoUF.
void RegistrarSMEvento(rpc::TDSServer& server)
{
    // Published names and parameter names must stay spelled exactly as they stand, odd ones such
    // as CodigoEmpresaLInha, PessoaIDSetTex and pBilehte included, because callers use the same
    // spelling. Parametro shows that the string and the member may differ: it is bound to
    // ParametroCliente. Parameter names follow the order of the C++ parameters, and that order is
    // not uniform between sibling methods: VerificarPasseLivreNumeroCPFSetText takes the number
    // before the CPF, VerificarPasseDeficienteDocumentoSetText the CPF before the number. A method
    // without parameters still passes an empty list. The chain is a single statement, so a new
    // entry goes before the final semicolon.
    host::CreateServerClass<TSMEvento>(server)
        // Agencies
        .Method("Seccionamento_Id", &TSMEvento::Seccionamento_Id, {"Codigo"})
        .Method("Seccionamento_Tipo", &TSMEvento::Seccionamento_Tipo, {"Codigo"})
        .Method("Seccionamento_BloqueioReservaPoltrona", &TSMEvento::Seccionamento_BloqueioReservaPoltrona, {"Codigo"})
        .Method("Seccionamento_UF", &TSMEvento::Seccionamento_UF, {"Codigo"})
        .Method("SeccionamentoUF", &TSMEvento::SeccionamentoUF, {"Codigo"})
        .Method("Seccionamento_TimeZone", &TSMEvento::Seccionamento_TimeZone, {"Codigo"})
        .Method("Seccionamento_DataHora", &TSMEvento::Seccionamento_DataHora, {"Codigo"})
        .Method("Seccionamento_Fuso", &TSMEvento::Seccionamento_Fuso, {"Codigo"})
        .Method("SeccionamentoSetText", &TSMEvento::SeccionamentoSetText, {"Text", "Filtro"})
        .Method("SeccionamentoBloqueadoVendaGratuidade", &TSMEvento::SeccionamentoBloqueadoVendaGratuidade, {"sCodigo"})
        .Method("AgenciaBloqueadaVendaDinheiro", &TSMEvento::AgenciaBloqueadaVendaDinheiro, {"iSeccionamento_Id"})
        .Method("AgenciaAtendeZuCARD", &TSMEvento::AgenciaAtendeZuCARD, {"sSeccionamento_Codigo"})
        .Method("VerificarIntermediacaoAtiva", &TSMEvento::VerificarIntermediacaoAtiva, {"Seccionamento_Codigo"})
        .Method("VerificarIntermediacaoTipoTrecho", &TSMEvento::VerificarIntermediacaoTipoTrecho, {"Seccionamento_Codigo"})
        .Method("VerificarSeEmiteTaxaEmbarque", &TSMEvento::VerificarSeEmiteTaxaEmbarque, {"pSeccionamento_Id"})
        .Method("VerificarSeccionamentoRegiao", &TSMEvento::VerificarSeccionamentoRegiao, {"Seccionamento_Id"})
        .Method("PessaEmpresaSeccionamentoEmitente", &TSMEvento::PessaEmpresaSeccionamentoEmitente,
                {"sSeccionamento_Codigo"})
        // Localities, states and countries
        .Method("LocalidadeSetText", &TSMEvento::LocalidadeSetText, {"Text"})
        .Method("LocalidadeBairroSetText", &TSMEvento::LocalidadeBairroSetText, {"Text"})
        .Method("LocalidadeLogradouroSetText", &TSMEvento::LocalidadeLogradouroSetText, {"Text"})
        .Method("UFSetText", &TSMEvento::UFSetText, {"Text", "Filtro"})
        .Method("UFPaisSetText", &TSMEvento::UFPaisSetText, {"Pais_Id"})
        .Method("UF_ContingenciaManual", &TSMEvento::UF_ContingenciaManual, {})
        // Parameters; a client's reader keeps the credentials on the server.
        .Method("Parametro", &TSMEvento::ParametroCliente, {"Nome", "Seccionamento_Codigo"})
        .Method("FiltroSetor", &TSMEvento::FiltroSetor, {"CampoSeccionamento_Id"})
        // Lines and companies
        .Method("BuscarSeccKm", &TSMEvento::BuscarSeccKm, {"Seccionamento_Codigo", "Linha_Codigo"})
        .Method("BuscarSentido", &TSMEvento::BuscarSentido, {"Origem", "Destino", "Embarque", "Desembarque", "Linha_Codigo"})
        .Method("EmpresaLinha", &TSMEvento::EmpresaLinha, {"Linha_Codigo"})
        .Method("CodigoEmpresaLInha", &TSMEvento::CodigoEmpresaLInha, {"Linha_Codigo"})
        .Method("LinhaSetText", &TSMEvento::LinhaSetText, {"Linha_Codigo"})
        .Method("PrefixoLinha", &TSMEvento::PrefixoLinha, {"Linha_Codigo", "Categoria_Codigo"})
        .Method("VerificarLinhaEstadual", &TSMEvento::VerificarLinhaEstadual, {"Linha_Codigo"})
        .Method("VerificarSeLinhaEstadualRondonia", &TSMEvento::VerificarSeLinhaEstadualRondonia, {"Linha_Codigo"})
        .Method("VerificaTrechoEstadual", &TSMEvento::VerificaTrechoEstadual, {"Embarque", "Desembarque"})
        .Method("EmpresaSetText", &TSMEvento::EmpresaSetText, {"Codigo", "Id", "Nome", "NomeUsual"})
        .Method("CNPJPessoaEmpresa", &TSMEvento::CNPJPessoaEmpresa, {"Codigo"})
        // Schedules, trips and vehicles
        .Method("Horario", &TSMEvento::Horario, {"Filtro"})
        .Method("MapaPoltronaId_Viagem", &TSMEvento::MapaPoltronaId_Viagem, {"iViagem_Id"})
        .Method("CarregarListaSeccionamentoEmbarqueAlternativo",
                &TSMEvento::CarregarListaSeccionamentoEmbarqueAlternativo, {"iViagem_Id", "sCodigo_Embarque"})
        .Method("VerificarVendaMultiplasTarifas", &TSMEvento::VerificarVendaMultiplasTarifas, {"Horario_Id"})
        .Method("CategoriaSAT_Lista", &TSMEvento::CategoriaSAT_Lista, {"MapaPoltrona_Id"})
        .Method("CategoriaSATConvencional", &TSMEvento::CategoriaSATConvencional, {})
        .Method("CategoriaSetText", &TSMEvento::CategoriaSetText, {"Text"})
        .Method("TipoVeiculoSetText", &TSMEvento::TipoVeiculoSetText, {"TipoVeiculo_Id"})
        .Method("TipoVeiculo_DescricaoReduzida", &TSMEvento::TipoVeiculo_DescricaoReduzida, {"CategoriaSAT"})
        .Method("TipoVeiculo_Id", &TSMEvento::TipoVeiculo_Id, {"CategoriaSAT"})
        .Method("VeiculoPlaca", &TSMEvento::VeiculoPlaca, {"VeiculoCodigo"})
        // Trip reasons
        .Method("ViagemMotivoTipo", &TSMEvento::ViagemMotivoTipo, {})
        .Method("ViagemMotivoTipo_Id", &TSMEvento::ViagemMotivoTipo_Id, {"MotivoViagem"})
        .Method("ViagemMotivoTipo_Descricao", &TSMEvento::ViagemMotivoTipo_Descricao, {"MotivoViagem_Id"})
        .Method("ViagemMotivoTipo_Id_Default", &TSMEvento::ViagemMotivoTipo_Id_Default, {})
        .Method("ViagemMotivoTipo_Descricao_Default", &TSMEvento::ViagemMotivoTipo_Descricao_Default, {})
        .Method("ViagemMotivoTipo_Acompanhante_Id", &TSMEvento::ViagemMotivoTipo_Acompanhante_Id, {})
        .Method("ViagemMotivoTipo_Acompanhante_Descricao", &TSMEvento::ViagemMotivoTipo_Acompanhante_Descricao, {})
        // Payments
        .Method("LojaTEF_MultiEmpresa", &TSMEvento::LojaTEF_MultiEmpresa, {"pUF", "pEmpresa"})
        .Method("LojaPIX_MultiEmpresa", &TSMEvento::LojaPIX_MultiEmpresa, {"pUF", "pEmpresa"})
        .Method("UFHabilitado_MultiEmpresa", &TSMEvento::UFHabilitado_MultiEmpresa, {"pUF"})
        .Method("ListaBandeiraTEF", &TSMEvento::ListaBandeiraTEF, {})
        .Method("ListaRedeTEF", &TSMEvento::ListaRedeTEF, {})
        .Method("BandeiraTEF_Descricao", &TSMEvento::BandeiraTEF_Descricao, {"pId"})
        .Method("RedeTEF_Descricao", &TSMEvento::RedeTEF_Descricao, {"pId"})
        .Method("BancoSetText", &TSMEvento::BancoSetText, {"pCodigo", "iId", "sNome"})
        // Taxes
        .Method("ICMSUFEquivalencia_UF", &TSMEvento::ICMSUFEquivalencia_UF, {"pUF_Origem", "pUF_Destino"})
        .Method("ICMSUFEquivalencia_Seccionamento", &TSMEvento::ICMSUFEquivalencia_Seccionamento,
                {"pOrigem_Codigo", "pDestino_Codigo"})
        .Method("ValorReducaoBaseDeCalculoUF", &TSMEvento::ValorReducaoBaseDeCalculoUF,
                {"pOrigem_Codigo", "pDestino_Codigo", "pValorTarifa"})
        // Sold tickets, sale menu, products and rules by date
        .Method("ValorRemarcacao", &TSMEvento::ValorRemarcacao, {"pAgencia", "pEmpresa", "pSerie", "pModelo", "pBilhete"})
        .Method("ValorSubstituicao", &TSMEvento::ValorSubstituicao, {"pEmpresa", "pSerie", "pModelo", "pBilehte"})
        .Method("TipoBilhete_Descricao", &TSMEvento::TipoBilhete_Descricao, {"pTipoBilhete_Codigo"})
        .Method("CarregarAcaoDeVendaNoMenu", &TSMEvento::CarregarAcaoDeVendaNoMenu, {"pAgencia_Codigo"})
        .Method("ProdutoSetText", &TSMEvento::ProdutoSetText, {"Codigo"})
        .Method("ProdutoDescricaoSetText", &TSMEvento::ProdutoDescricaoSetText, {"pCodigo"})
        .Method("VerificaRegraPorDataVigente", &TSMEvento::VerificaRegraPorDataVigente,
                {"Seccionamento_Id", "Tipo", "DataViagem"})
        // People
        .Method("ClienteSetText", &TSMEvento::ClienteSetText, {"Text", "Filtro"})
        .Method("PessoaIDSetTex", &TSMEvento::PessoaIDSetTex, {"Pessoa_Id"})
        .Method("PessoaCPF_CNPJSetTex", &TSMEvento::PessoaCPF_CNPJSetTex, {"CPF_CNPJ", "pExcept"})
        .Method("PessoaCPFSetText", &TSMEvento::PessoaCPFSetText, {"CPF"})
        .Method("PessoaFisicaNomeCPF", &TSMEvento::PessoaFisicaNomeCPF, {"PessoaFisica_Id"})
        .Method("PessoaSetText", &TSMEvento::PessoaSetText, {"CPF_CNPJ", "Tipo", "Id"})
        .Method("PessoaJovemSetText", &TSMEvento::PessoaJovemSetText, {"CPF_CNPJ", "Tipo", "Id"})
        // Employees and drivers
        .Method("PessoaFuncionarioCodigoSetTex", &TSMEvento::PessoaFuncionarioCodigoSetTex, {"Codigo"})
        .Method("FuncionarioSetText", &TSMEvento::FuncionarioSetText, {"Codigo", "Filtro"})
        .Method("MotoristaSetText", &TSMEvento::MotoristaSetText, {"PessoaFuncionario_Codigo"})
        .Method("FuncionarioSatSetText", &TSMEvento::FuncionarioSatSetText, {"Codigo", "Filtro"})
        .Method("Funcionario_NomeUsual", &TSMEvento::Funcionario_NomeUsual, {"Codigo", "CodigoSAT"})
        .Method("TipoRmdSetText", &TSMEvento::TipoRmdSetText, {"pCodigo"})
        .Method("BuscarTipoRmd", &TSMEvento::BuscarTipoRmd, {"RMD", "Funcionario_CodigoSAT"})
        // Users
        .Method("UsuarioLoginSetText", &TSMEvento::UsuarioLoginSetText, {"Text"})
        .Method("UsuarioNome", &TSMEvento::UsuarioNome, {"Login"})
        .Method("VerificarPermissaoIsentarRemarcacao", &TSMEvento::VerificarPermissaoIsentarRemarcacao,
                {"Pessoa_Id", "Nome"})
        // Contract customers
        .Method("ContratoRequisitadaPessoa", &TSMEvento::ContratoRequisitadaPessoa,
                {"Pessoa_Id", "Nome", "NomeUsual", "NumDocto", "RG", "Telefone"})
        .Method("ContratoClientePessoa", &TSMEvento::ContratoClientePessoa,
                {"Pessoa_Id", "Nome", "NomeUsual", "NumDocto", "RG", "Telefone"})
        // Special passes
        .Method("NumeroPessoaPasseSetText", &TSMEvento::NumeroPessoaPasseSetText, {"Numero"})
        .Method("VerificarPasseLivreSetText", &TSMEvento::VerificarPasseLivreSetText, {"Numero"})
        .Method("VerificarPasseLivreNumeroCPFSetText", &TSMEvento::VerificarPasseLivreNumeroCPFSetText,
                {"sNumero", "sCpf"})
        .Method("VerificarPasseAuditoresSetText", &TSMEvento::VerificarPasseAuditoresSetText, {"Numero"})
        .Method("VerificarPasseAuditoresNumeroCPFSetText", &TSMEvento::VerificarPasseAuditoresNumeroCPFSetText,
                {"sNumero", "sCpf"})
        .Method("VerificarPasseDeficienteSetText", &TSMEvento::VerificarPasseDeficienteSetText, {"Numero"})
        .Method("VerificarPasseDeficienteDocumentoSetText", &TSMEvento::VerificarPasseDeficienteDocumentoSetText,
                {"sCPF", "sNumero"})
        .Method("VerificarPasseDeficientePessoaId", &TSMEvento::VerificarPasseDeficientePessoaId, {"iPessoa_Id"})
        .Method("VerificarPasseAcompanhanteSetText", &TSMEvento::VerificarPasseAcompanhanteSetText, {"PessoaPasse_Id"})
        .Method("PessoaPasseCategoria", &TSMEvento::PessoaPasseCategoria, {"pPessoaPasse_Id"})
        .Method("AtualizarPessoaPasseDeficiente", &TSMEvento::AtualizarPessoaPasseDeficiente,
                {"pPessoaPasse_Id", "eNecessitaDeAuxilioNoEmbarque", "eTipoDeAuxilioNoEmbarque"})
        // Satisfaction survey
        .Method("VerificaPesquisaSatisfacao", &TSMEvento::VerificaPesquisaSatisfacao, {"usuario"})
        // E-mail outbox
        .Method("EnviarEmail", &TSMEvento::EnviarEmail, {"aDados"});
}
