// The wire contract of TSMHorarios: every published method with its parameters (direction, name, type)
// and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/horarios/uSMHorarios.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Look-ups, checks, seat queries and marking.
const char* const kContrato[] = {
    "BuscarDadosViagem(Linha: string, Sentido: string, DataViagem: datetime, HoraViagem: datetime): variant",
    "BuscarSituacaoPoltrona(Column: int32): string",
    "BuscasDadosHorario(Linha: string, Origem: string, Destino: string, Embarque: string, Desembarque: string, Metodo: string, DataHoraSaida: datetime, DataAtual: datetime, DataViagem: datetime, Poltrona: int32, out Sentido: string, out Categoria_Codigo: string, out Categoria_Descricao: string, out DataSaida: datetime): string",
    "ConsultarClasseTarifaria(pDataEmissao: datetime, pLinha_Id: int32, pOrigem_Codigo: string, pDestino_Codigo: string, var ClasseTarifaria: object): bool",
    "ConsultarTempoAtrasoETelemetria(pViagem_Id: int32, pHorario_Id: int32, pSeccionamento_Codigo: string, pDataSaida: datetime): variant",
    "LocalizarHorarioDlg(Linha_Codigo: string, Horario_Sentido: string, Filtro: string, Horario_HoraSaida: datetime): variant",
    "LocalizarViagem(Viagem_DataInicial: datetime, Viagem_DataFinal: datetime, Linha_Codigo: string, Horario_Sentido: string, Horario_HoraSaida: datetime, Viagem_HoraSaida: datetime, Filtro: string): variant",
    "LocalizarViagemPorId(Viagem_Id: int32): variant",
    "MarcacaoPoltrona(Agencia: string, Agente: string, Linha: string, DataSaida: datetime, Sentido: string, Embarque: string, Desembarque: string, Poltrona: int32, PodeSobreporReserva: bool, Passagem_Id: int32, Acao: string): int32",
    "MarcacaoPoltrona_V2(Agencia: string, Agente: string, Linha: string, DataSaida: datetime, Sentido: string, Embarque: string, Desembarque: string, Poltrona: int32, PodeSobreporReserva: bool, Passagem_Id: int32, DataHoraViagem: datetime, Acao: string): int32",
    "MarcacaoPoltrona_V3(Agencia: string, Agente: string, Linha: string, DataSaida: datetime, Sentido: string, Origen: string, Destino: string, Embarque: string, Desembarque: string, TipoVeiculo_Id: int32, Poltrona: int32, PodeSobreporReserva: bool, Passagem_Id: int32, DataHoraViagem: datetime, Acao: string): int32",
    "PoltronaDisponivel(Poltrona: int32): bool",
    "QuantidadePoltronaLivre(pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string): int32",
    "VendaPorDataViagemVigencia(DataViagem: datetime): bool",
    "VerificaDestinoDaViagemEmHorarioDeConexao(Conexao_Id: int32, Viagem_Id: int32): string",
    "VerificaHorarioConexao(Conexao_Id: int32): bool",
    "VerificaHorarioConexaoDesconto(Conexao_Id: int32): int32",
    "VerificaHorarioConexaoEmitiDescto(Conexao_Id: int32): variant",
    "VerificaKmPercurso(Viagem_Id: int32, Embarque: string, Desembarque: string): double",
    "VerificarAndarPoltrona(MapaPoltrona_Id: int32, Poltrona_Numero: int32): int32",
    "VerificarHorario(Linha_Codigo: string, Origem_Codigo: string, Destino_Codigo: string, Embarque_Codigo: string, Desembarque_Codigo: string, Sentido: string, Categoria_Codigo: string, Metodo: string, DataHoraSaida: datetime, DataAtual: datetime, Poltrona: int32, PodeMarcarHorarioBloqueado: bool, Conexao_Id: int32): string",
    "VerificarHorario_NEW(var Origem_Codigo: string, var Destino_Codigo: string, var Embarque_Codigo: string, var Desembarque_Codigo: string, Linha_Codigo: string, Sentido: string, Categoria_Codigo: string, Metodo: string, DataHoraSaida: datetime, Poltrona: int32, VerificaRestricao: bool, ConsultaTarifa: bool): string",
    "VerificarHorario_NEW_V2(var Origem_Codigo: string, var Destino_Codigo: string, var Embarque_Codigo: string, var Desembarque_Codigo: string, Linha_Codigo: string, Sentido: string, var Categoria_Codigo: string, Metodo: string, DataHoraSaida: datetime, Poltrona: int32, VerificaRestricao: bool, ConsultaTarifa: bool): string",
    "VerificarHorario_SM(var Origem_Codigo: string, var Destino_Codigo: string, var Embarque_Codigo: string, var Desembarque_Codigo: string, Linha_Codigo: string, Sentido: string, var Categoria_Codigo: string, Metodo: string, DataHoraSaida: datetime, Poltrona: int32, VerificaRestricao: bool, ConsultaTarifa: bool, PodeMarcarHorarioBloqueado: bool): string",
    "VerificarHorarioRestricao(Linha_Codigo: string, Origem_Codigo: string, Destino_Codigo: string, Embarque_Codigo: string, Desembarque_Codigo: string, Sentido: string, Categoria_Codigo: string, Metodo: string, DataHoraSaida: datetime, DataAtual: datetime, Poltrona: int32, PodeMarcarHorarioBloqueado: bool, Conexao_Id: int32): string",
    "VerificarPoltronaCategoria(MapaPoltrona_Id: int32, Viagem_Id: int32, Poltrona_Numero: int32): string",
    "VerificarPoltronaDisponivel(var pPoltrona: object): bool",
    "VerificarPoltronaMarcada(FOrigem_Codigo: string, FDestino_Codigo: string, FEmbarque_Codigo: string, FDesembarque_Codigo: string, FLinha_Codigo: string, FSentido: string, FCategoria_Codigo: string, FPoltrona: string, FDataHoraSaida: datetime): variant",
    "Viagem_Id(pDataHoraSaida: datetime, pLinha_Codigo: string): int32",
    // Seat-map packets, special-seat vacancies and seat category.
    "CarregarMapaPoltrona(var pcds1: variant, var pcds2: variant, var pcdsMarcacao: variant, var pcdsSituacao: variant, pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string, pPassagem_Id: int32, var pMapaPoltrona_Id: int32, pListaDescontoPoltrona: string): void",
    "CarregarMapaPoltronaNew(var pcds1: variant, var pcds2: variant, var pcdsMarcacao: variant, var pcdsSituacao: variant, pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string, pPassagem_Id: int32, var pMapaPoltrona_Id: int32, pListaDescontoPoltrona: string): void",
    "CarregarMapaPoltrona_V2(var pcds1: variant, var pcds2: variant, var pcdsMarcacao: variant, var pcdsSituacao: variant, pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string, pPassagem_Id: int32, var pMapaPoltrona_Id: int32, pListaDescontoPoltrona: string, var pcdsMarcada: variant): void",
    "CarregarMapaPoltronaPrecificacao(var pcds1: variant, var pcds2: variant, var pcdsMarcacao: variant, var pcdsSituacao: variant, var pcdsEspaco: variant, pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string, pPassagem_Id: int32, var pMapaPoltrona_Id: int32, pListaDescontoPoltrona: string): void",
    "CarregarMapaPoltronaPrecificacao_v2(var pcds1: variant, var pcds2: variant, var pcdsMarcacao: variant, var pcdsSituacao: variant, var pcdsEspaco: variant, pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pDataViagemFiltro: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string, pPassagem_Id: int32, var pMapaPoltrona_Id: int32, pListaDescontoPoltrona: string): void",
    "CarregarMapaPoltronaOperacaoSimultanea(var pcds1: variant, var pcds2: variant, var pcdsMarcacao: variant, var pcdsSituacao: variant, var pcdsEspaco: variant, pHorario_Id: int32, pViagem_Id: int32, pDataSaida: datetime, pDataViagemFiltro: datetime, pEmbarque: string, pDesembarque: string, pAgencia: string, eOperacaoSimultanea: bool, pPassagem_Id: int32, var pMapaPoltrona_Id: int32, pListaDescontoPoltrona: string, out iMultiplicadorBeneficioHorario: int32): void",
    "CarregarPoltronasEspeciais(pHorario_id: int32): variant",
    "ConsultarVagasDisponiveisNaViagem(Viagem_Id: int32, TipoPassagem: string): variant",
    "CarregarCategoriaPoltrona(Viagem_Id: int32, Poltrona: int32): string",
};

// Connection search.
const char* const kContratoConexao[] = {
    "CarregarHorarios(Origem: string, Destino: string, Embarque: string, Desembarque: string, DataViagem: datetime, IncluirCarroDigitado: bool): variant",
    "CarregarHorariosConexao(Conexao_Id: string, OrigemCodigo: string, DestinoCodigo: string, EmbarqueCodigo: string, DesembarqueCodigo: string, AgenciaCodigo: string, var Totalizacao: variant): variant",
    "CarregarHorariosConexao_V2(Conexao_Id: string, OrigemCodigo: string, DestinoCodigo: string, EmbarqueCodigo: string, DesembarqueCodigo: string, pSessao: object, var Totalizacao: variant): variant",
    "CarregarListaHorariosConexao(Conexao_Id: string, OrigemCodigo: string, DestinoCodigo: string, EmbarqueCodigo: string, DesembarqueCodigo: string): variant",
};

// Free seats leg by leg.
const char* const kContratoTrecho[] = {
    "ConsultarVagasTrechoATrecho(Viagem_Id: int32, IncPoltronaMulher: bool, Origem_Codigo: string, Destino_Codigo: string, iTipoAproveitamento: int32): variant",
    "ConsultarVagasDisponiveisNaViagemTrechoATrecho(Viagem_Id: int32, Origem_Codigo: string, Destino_Codigo: string): variant",
};

// Schedule search packet.
const char* const kContratoBusca[] = {
    "CarregarHorariosParam(vConsHorario: object): variant",
};

// Schedule search with plain arguments.
const char* const kContratoBuscaV3[] = {
    "CarregarHorariosParam_v3(Origem: string, Destino: string, Embarque: string, Desembarque: string, DataViagem: datetime, Sessao_AgenciaCodigo: string, Sessao_FuncionarioId: int32, Sessao_UsuarioId: int32, MostrarTarifa: bool, MostrarSomenteHorarioFretamento: bool, Linha_Codigo: string, Horario_Sentido: string, Horario_HoraSaida: datetime): variant",
};

// Next trip with a free special-pass place.
const char* const kContratoProximaVaga[] = {
    "VerificarHorarioProximaVaga(Horario_Id: int32, DataSaida: datetime, Embarque_Codigo: string, Desembarque_Codigo: string, Agencia_Codigo: string, TipoPesquisa: string): datetime",
    "VerificarHorarioProximaVaga_NEW(DataSaida: datetime, Embarque_Codigo: string, Desembarque_Codigo: string, Agencia_Codigo: string, TipoPesquisa: string): variant",
};

// The server lists its methods by name without regard to case.
bool MenorSemCaixa(const std::string& a, const std::string& b)
{
    // Characters are compared in lower case, so '(' comes before '_' and '_' before any letter:
    // "CarregarMapaPoltrona(" sorts first, then "CarregarMapaPoltrona_V2(", then
    // "CarregarMapaPoltronaNew(". With case kept, 'N' would come before '_' and the last two would
    // swap. The casts to unsigned char are needed because std::tolower is undefined for a negative
    // char other than EOF. Entries that differ only in case count as equivalent here, and
    // std::sort promises no order between them.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// Each entry is one whole signature as text, so the check covers the direction word, the parameter
// name, the type, the parameter order and the result at once. VerificarHorario_NEW and
// VerificarHorario_NEW_V2, for example, differ after their names only in the "var" before
// Categoria_Codigo; losing that word in the registration fails the test. A deliberate change to a
// published method has to be made in the matching array above as well.
TEST(HorariosRegistro, PublishedMethodsMatchTheGoldenList)
{
    // Filled by the call below, so it can be checked only after that call.
    std::string classe;
    // The registration function itself is handed over, so the list comes from what the module
    // registers and not from a copy kept for the test. The second argument names the class whose
    // methods are wanted.
    std::vector<std::string> publicados = korvane::test::ContratoPublicado(&RegistrarSMHorarios, "TSMHorarios", classe);
    // The class is published under a name different from its C++ name, and that published name is
    // part of the contract too. EXPECT, unlike ASSERT, lets the test go on, so a wrong class name
    // does not hide differences in the methods.
    EXPECT_EQ(classe, "DSCHorarios");
    // The expected list starts with the methods the test support supplies, which is why the arrays
    // above hold only this module's own entries. Repeating one of them in an array would put it in
    // the list twice and fail the comparison.
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    // std::begin and std::end take the length from the array type, so adding an entry to an array
    // needs no count to be updated. A new array, however, needs its own insert here; without it,
    // its methods show up as published but not expected.
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    // The order of these inserts does not matter, because the sort below mixes the groups:
    // "CarregarHorariosConexao(" from this array ends up between "CarregarHorarios(" from the same
    // array and "CarregarHorariosParam(" from kContratoBusca.
    esperados.insert(esperados.end(), std::begin(kContratoConexao), std::end(kContratoConexao));
    esperados.insert(esperados.end(), std::begin(kContratoTrecho), std::end(kContratoTrecho));
    // A group of one entry is still an array, so it goes through the same insert as the larger
    // ones.
    esperados.insert(esperados.end(), std::begin(kContratoBusca), std::end(kContratoBusca));
    // Kept next to its plain form by the sort: "CarregarHorariosParam(" comes directly before
    // "CarregarHorariosParam_v3(", since '(' is lower than '_'.
    esperados.insert(esperados.end(), std::begin(kContratoBuscaV3), std::end(kContratoBuscaV3));
    // The last group; every insert has to come before the sort, or its entries would stay at the
    // end and no longer line up with the published list.
    esperados.insert(esperados.end(), std::begin(kContratoProximaVaga), std::end(kContratoProximaVaga));
    // Both lists are sorted with the same comparison, because the vectors are compared position by
    // position. This makes the test independent of the order in which the module registers its
    // methods.
    std::sort(publicados.begin(), publicados.end(), MenorSemCaixa);
    // The expected list needs the sort as well, since its entries stand in the order of the groups
    // and not by name.
    std::sort(esperados.begin(), esperados.end(), MenorSemCaixa);
    // The sort ignores case but this comparison does not, so a name published with different
    // capitals still fails. Sorting also keeps duplicates, so a method published twice makes the
    // lists differ in length. One missing entry shifts all that follow it; the first position that
    // differs is the one to look at. gtest prints only the first 32 elements of a long container,
    // so a difference further down may not appear in the message.
    EXPECT_EQ(publicados, esperados);
}
