// The wire contract of TSMEvento: every published method with its parameters (direction, name, type)
// and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/evento/uSMEvento.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case).
const char* const kContrato[] = {
    "AgenciaAtendeZuCARD(sSeccionamento_Codigo: string): bool",
    "AgenciaBloqueadaVendaDinheiro(iSeccionamento_Id: int32): bool",
    // The provider calls every server module publishes.
    "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
    "AS_DataRequest(ProviderName: string, Data: variant): variant",
    "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
    "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
    "AS_GetProviderNames(): variant",
    "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
    "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
    "BancoSetText(pCodigo: string, out iId: int32, out sNome: string): bool",
    "BandeiraTEF_Descricao(pId: int32): string",
    "BuscarSeccKm(Seccionamento_Codigo: string, Linha_Codigo: string): double",
    "BuscarSentido(Origem: string, Destino: string, Embarque: string, Desembarque: string, Linha_Codigo: string): double",
    "CarregarAcaoDeVendaNoMenu(pAgencia_Codigo: string): variant",
    "CarregarListaSeccionamentoEmbarqueAlternativo(iViagem_Id: int32, sCodigo_Embarque: string): variant",
    "CategoriaSAT_Lista(MapaPoltrona_Id: int32): string",
    "CategoriaSATConvencional(): string",
    "CategoriaSetText(Text: string): string",
    "CNPJPessoaEmpresa(Codigo: string): string",
    "CodigoEmpresaLInha(Linha_Codigo: string): string",
    "EmpresaLinha(Linha_Codigo: string): string",
    "EmpresaSetText(Codigo: string, out Id: int32, out Nome: string, out NomeUsual: string): void",
    "FiltroSetor(CampoSeccionamento_Id: string): string",
    "Horario(Filtro: string): variant",
    "ICMSUFEquivalencia_Seccionamento(pOrigem_Codigo: string, pDestino_Codigo: string): double",
    "ICMSUFEquivalencia_UF(pUF_Origem: string, pUF_Destino: string): double",
    "LinhaSetText(Linha_Codigo: string): string",
    "ListaBandeiraTEF(): variant",
    "ListaRedeTEF(): variant",
    "LocalidadeBairroSetText(Text: string): variant",
    "LocalidadeLogradouroSetText(Text: string): variant",
    "LocalidadeSetText(Text: string): variant",
    "LojaPIX_MultiEmpresa(pUF: string, pEmpresa: string): string",
    "LojaTEF_MultiEmpresa(pUF: string, pEmpresa: string): string",
    "MapaPoltronaId_Viagem(iViagem_Id: int32): int32",
    "Parametro(Nome: string, Seccionamento_Codigo: string): string",
    "PessaEmpresaSeccionamentoEmitente(sSeccionamento_Codigo: string): string",
    "PrefixoLinha(Linha_Codigo: string, Categoria_Codigo: string): string",
    "ProdutoDescricaoSetText(pCodigo: string): string",
    "ProdutoSetText(Codigo: string): variant",
    "RedeTEF_Descricao(pId: int32): string",
    "Seccionamento_BloqueioReservaPoltrona(Codigo: string): int32",
    "Seccionamento_DataHora(Codigo: string): datetime",
    "Seccionamento_Fuso(Codigo: string): int32",
    "Seccionamento_Id(Codigo: string): int32",
    "Seccionamento_TimeZone(Codigo: string): int32",
    "Seccionamento_Tipo(Codigo: string): string",
    "Seccionamento_UF(Codigo: string): string",
    "SeccionamentoBloqueadoVendaGratuidade(sCodigo: string): bool",
    "SeccionamentoSetText(Text: string, Filtro: string): variant",
    "SeccionamentoUF(Codigo: string): string",
    "TipoBilhete_Descricao(pTipoBilhete_Codigo: string): string",
    "TipoVeiculo_DescricaoReduzida(CategoriaSAT: string): string",
    "TipoVeiculo_Id(CategoriaSAT: string): int32",
    "TipoVeiculoSetText(TipoVeiculo_Id: int32): variant",
    "UF_ContingenciaManual(): variant",
    "UFHabilitado_MultiEmpresa(pUF: string): bool",
    "UFPaisSetText(Pais_Id: int32): variant",
    "UFSetText(Text: string, Filtro: string): variant",
    "ValorReducaoBaseDeCalculoUF(pOrigem_Codigo: string, pDestino_Codigo: string, pValorTarifa: currency): currency",
    "ValorRemarcacao(pAgencia: string, pEmpresa: string, pSerie: string, pModelo: string, pBilhete: string): double",
    "ValorSubstituicao(pEmpresa: string, pSerie: string, pModelo: string, pBilehte: string): double",
    "VeiculoPlaca(VeiculoCodigo: string): string",
    "VerificaRegraPorDataVigente(Seccionamento_Id: int32, Tipo: int32, DataViagem: datetime): bool",
    "VerificarIntermediacaoAtiva(Seccionamento_Codigo: string): bool",
    "VerificarIntermediacaoTipoTrecho(Seccionamento_Codigo: string): string",
    "VerificarLinhaEstadual(Linha_Codigo: string): bool",
    "VerificarSeccionamentoRegiao(Seccionamento_Id: int32): int32",
    "VerificarSeEmiteTaxaEmbarque(pSeccionamento_Id: int32): bool",
    "VerificarSeLinhaEstadualRondonia(Linha_Codigo: string): bool",
    "VerificarVendaMultiplasTarifas(Horario_Id: int32): bool",
    "VerificaTrechoEstadual(Embarque: string, Desembarque: string): bool",
    "ViagemMotivoTipo(): variant",
    "ViagemMotivoTipo_Acompanhante_Descricao(): string",
    "ViagemMotivoTipo_Acompanhante_Id(): int32",
    "ViagemMotivoTipo_Descricao(MotivoViagem_Id: int32): string",
    "ViagemMotivoTipo_Descricao_Default(): string",
    "ViagemMotivoTipo_Id(MotivoViagem: string): int32",
    "ViagemMotivoTipo_Id_Default(): int32",
};

// People, employees, users, contracts, passes and the e-mail outbox.
const char* const kContratoPessoas[] = {
    "AtualizarPessoaPasseDeficiente(pPessoaPasse_Id: int32, eNecessitaDeAuxilioNoEmbarque: bool, eTipoDeAuxilioNoEmbarque: bool): void",
    "BuscarTipoRmd(var RMD: object, Funcionario_CodigoSAT: string): void",
    "ClienteSetText(Text: string, Filtro: string): variant",
    "ContratoClientePessoa(Pessoa_Id: int32, var Nome: string, var NomeUsual: string, var NumDocto: string, var RG: string, var Telefone: string): bool",
    "ContratoRequisitadaPessoa(Pessoa_Id: int32, var Nome: string, var NomeUsual: string, var NumDocto: string, var RG: string, var Telefone: string): bool",
    "EnviarEmail(aDados: object): void",
    "Funcionario_NomeUsual(Codigo: string, CodigoSAT: string): string",
    "FuncionarioSatSetText(Codigo: string, Filtro: string): variant",
    "FuncionarioSetText(Codigo: string, Filtro: string): variant",
    "MotoristaSetText(PessoaFuncionario_Codigo: string): variant",
    "NumeroPessoaPasseSetText(Numero: string): variant",
    "PessoaCPF_CNPJSetTex(CPF_CNPJ: string, pExcept: bool): variant",
    "PessoaCPFSetText(CPF: string): variant",
    "PessoaFisicaNomeCPF(PessoaFisica_Id: int32): variant",
    "PessoaFuncionarioCodigoSetTex(Codigo: string): variant",
    "PessoaIDSetTex(Pessoa_Id: int32): variant",
    "PessoaJovemSetText(CPF_CNPJ: string, Tipo: string, Id: int32): variant",
    "PessoaPasseCategoria(pPessoaPasse_Id: int32): variant",
    "PessoaSetText(CPF_CNPJ: string, Tipo: string, Id: int32): variant",
    "TipoRmdSetText(pCodigo: string): string",
    "UsuarioLoginSetText(Text: string): variant",
    "UsuarioNome(Login: string): string",
    "VerificaPesquisaSatisfacao(usuario: int32): bool",
    "VerificarPasseAcompanhanteSetText(PessoaPasse_Id: string): variant",
    "VerificarPasseAuditoresNumeroCPFSetText(sNumero: string, sCpf: string): variant",
    "VerificarPasseAuditoresSetText(Numero: string): variant",
    "VerificarPasseDeficienteDocumentoSetText(sCPF: string, sNumero: string): variant",
    "VerificarPasseDeficientePessoaId(iPessoa_Id: int32): variant",
    "VerificarPasseDeficienteSetText(Numero: string): variant",
    "VerificarPasseLivreNumeroCPFSetText(sNumero: string, sCpf: string): variant",
    "VerificarPasseLivreSetText(Numero: string): variant",
    "VerificarPermissaoIsentarRemarcacao(Pessoa_Id: int32, var Nome: string): bool",
};

// The golden lists together, in the server's order: by method name without regard to case.
std::vector<std::string> Esperados()
{
    // Works on a copy, as the golden arrays are constant. Each array is ordered only within
    // itself, so joining them needs the sort below.
    std::vector<std::string> out(std::begin(kContrato), std::end(kContrato));
    // Appending puts "AtualizarPessoaPasseDeficiente" after "ViagemMotivoTipo_Id_Default"; sorting
    // then moves it between "AS_RowRequest" and "BancoSetText", where the server lists it.
    out.insert(out.end(), std::begin(kContratoPessoas), std::end(kContratoPessoas));
    // The sort key is the method name in lower case, without parameters or result, so that a
    // change to a parameter cannot move a method in the list. For "AS_GetProviderNames(): variant"
    // the key is "as_getprovidernames".
    const auto nome = [](const std::string& assinatura) {
        // Cuts at the first parenthesis, which ends the name in these signatures. If an entry had
        // none, find would return npos and substr would keep the whole string as its key.
        std::string n = assinatura.substr(0, assinatura.find('('));
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and plain char may be signed. Lower case also decides where the
        // underscore falls: it sorts before 'c' but after 'C', so "CategoriaSAT_Lista" comes
        // before "CategoriaSATConvencional" here, while a comparison that minds case would swap
        // them.
        for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return n;
    };
    // The comparison must give the same order as the server's listing, because the test compares
    // position by position. std::sort does not keep the order of equal keys, so two methods whose
    // names differ in case alone, or two overloads of one name, would come out in no fixed order;
    // the golden lists must not hold such a pair.
    std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) { return nome(a) < nome(b); });
    return out;
}

// When a published method is added, its signature goes into one of the two golden lists. Which
// list and which position make no difference to the result, since Esperados sorts them together.
// The text must match to the letter, parameter names included: "pBilehte" in ValorSubstituicao and
// "PessoaIDSetTex" are part of the contract as they are spelled, and correcting them here makes
// the test fail.
TEST(EventoRegistro, PublishedMethodsMatchTheGoldenList)
{
    // Filled by ContratoPublicado with the class name under which the module is published.
    std::string classe;
    // Takes the module's registration function itself, so the list reflects what is registered and
    // not what the class declares. A method written in the class but left out of the registration
    // shows up as missing.
    const std::vector<std::string> publicados = korvane::test::ContratoPublicado(&RegistrarSMEvento, "TSMEvento", classe);
    // The published name differs from "TSMEvento", the name passed in above, so a change to either
    // one is noticed.
    EXPECT_EQ(classe, "DSCEvento");
    // Comparing the vectors as a whole covers count, order and text at once: a missing method, an
    // extra one, a changed type, or an `out` that became `var` makes them unequal. The provider
    // calls need no separate step, as kContrato already lists the AS_ methods among the module's
    // own.
    EXPECT_EQ(publicados, Esperados());
}

} // namespace
