// The wire contract of TSMCarroTransito: every published method with its parameters (direction, name, type)
// and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/carrotransito/uSMCarroTransito.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case), after the provider calls
// every server module publishes.
const char* const kContrato[] = {
    "CarregarCarroTransito(ConsultaCarroTransito: object): variant",
    "CarregarCobradorChegada(pViagem_Id: int32, pViagemItem_TempoTotal: int32): string",
    "CarregarCobradorSaida(pViagem_Id: int32, pViagemItem_TempoTotal: int32): string",
    "CarregarDigitacao(pViagemItem_Id: int32, pViagemItem_Primeiro: bool, pViagemItem_Ultimo: bool, ViagemIntermediaria: string): object",
    "CarregarMotoristaChegada(pViagem_Id: int32, pViagemItem_TempoTotal: int32): string",
    "CarregarMotoristaSaida(pViagem_Id: int32, pViagemItem_TempoTotal: int32, out MotoristaSaidaCPF: string): string",
    "CarregarPassagens(pViagem_Id: int32, pViagemItem_TempoTotal: int32, pSeccionamento_Codigo: string): object",
    "CarregarProximaParada(pViagem_Id: int32, pViagemItem_TempoTotal: int32): string",
    "CarregarVeiculoChegada(pViagem_Id: int32, pViagemItem_TempoTotal: int32, out pVeiculoCodio: string, out pVeiculoPlaca: string): void",
    "CarregarVeiculoSaida(pViagem_Id: int32, pViagemItem_TempoTotal: int32, out pVeiculoCodigo: string, out pVeiculoPlaca: string): void",
    "CarregarViagemItem(Viagem_Id: int32, Seccionamento_Codigo: string, out pViagemItem_Id: int32, out pViagemItem_TempoTotal: int32, out pViagemItem_Primeiro: bool, out pViagemItem_Ultimo: bool): void",
    "ConsultarDigitacaoPendentte(pSeccionamento_Id: int32): variant",
    "ConsultarTemposDeViagem(pViagem_Id: int32, DigitacaoRequerida: bool): variant",
    "ExcluirDigitacao(cds: variant): void",
    "ExcluirDigitacaoPorId(CarroTransito_Id: int32): void",
    "GravarDigitacao(pDigitacaoCarro: object, MotoristaChegada: string, MotoristaSaida: string, CobradorChegada: string, CobradorSaida: string, Usuario_Id: int32): void",
    "MapaViagemSetText(MapaViagem_Id: int32): variant",
    "VerificarAdicional(pViagem_Id: int32, pSeccionamento_Codigo: string, DataHoraSaida: datetime, Motivo: string): void",
    "VerificarSeccAnterior(VerificarDataHora: bool, VerificarEscala: bool, pViagem_Id: int32, pViagemItem_TempoTotal: int32, DataChegada: datetime, HoraChegada: datetime, Seccionamento_Codigo: string, VeiculoChegada: string, MotoristaChegada: string): void",
    "VerificarSeccPosterior(pViagem_Id: int32, pViagemItem_TempoTotal: int32, pDataSaida: datetime, pHoraSaida: datetime, pSeccionamento_Codigo: string, pVeiculoSaida: string, pMotoristaSaida: string): void",
};

TEST(CarroTransitoRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    const std::vector<std::string> publicados =
        korvane::test::ContratoPublicado(&RegistrarSMCarroTransito, "TSMCarroTransito", classe);
    EXPECT_EQ(classe, "DSCCarroTransito");
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    EXPECT_EQ(publicados, esperados);
}

} // namespace
