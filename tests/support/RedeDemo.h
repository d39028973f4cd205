#pragma once
// The tables of the demo network and its tickets, emptied before the seed files load them anew.
namespace korvane::test {

inline const char* const kLimparRedeDemo = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Seccionamentopdv; DELETE FROM SeccionamentoAgenciadora;
DELETE FROM SeccionamentoCartaoZucard; DELETE FROM TaxaEmbarque; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM Pais; DELETE FROM Regiao; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade;
DELETE FROM LocalidadeCEP; DELETE FROM Bairro; DELETE FROM LocalidadeBairro; DELETE FROM Logradouro;
DELETE FROM LocalidadeLogradouro; DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo;
DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM MapaPoltronaEspaco;
DELETE FROM Veiculo; DELETE FROM Horario; DELETE FROM HorarioItem; DELETE FROM HorarioItemDetalhe; DELETE FROM Viagem;
DELETE FROM ViagemItem; DELETE FROM ViagemVeiculo; DELETE FROM ViagemVeiculoCancel; DELETE FROM HorarioCota;
DELETE FROM HorarioCotaItem; DELETE FROM HorarioCotaVigencia; DELETE FROM ViagemCamaMotorista;
DELETE FROM ViagemCamaMotoristaTrecho; DELETE FROM HorarioCamaMotorista; DELETE FROM HorarioCamaMotoristaTrecho;
DELETE FROM TipoBilhete; DELETE FROM VendaBilhete; DELETE FROM VendaBilheteSeccionamento;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM HorarioPoltronaEspecialNumero; DELETE FROM ALPPassagemReserva;
DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento
)SQL";

// Beside the demo network's tables, those of its fares, discounts, running days and connections,
// emptied before a test loads their seed files anew; the schedule searches' three fare switches set
// under the ids their seed file gives them (an id left to the counter could take 40 or 41, which the
// network's seed file writes next).
inline const char* const kLimparTarifasDemo = R"SQL( DELETE FROM Tarifa; DELETE FROM TarifaSeguro;
DELETE FROM TarifaAdicional; DELETE FROM Pedagio; DELETE FROM Balsa; DELETE FROM LinhaRecurso; DELETE FROM EstaduaisLinha;
DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha; DELETE FROM DescontoRegraTrecho; DELETE FROM DescontoRegraAgencia;
DELETE FROM DescontoRegraCategoria; DELETE FROM DescontoRegraPoltrona; DELETE FROM DescontoRegraProgressivo;
DELETE FROM ViagemDescontoPoltrona; DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho;
DELETE FROM ViagemRestricaoVenda; DELETE FROM Frequencia; DELETE FROM FrequenciaVigencia; DELETE FROM HorarioFrequencia;
DELETE FROM HorarioSituacao; DELETE FROM ViagemSituacao; DELETE FROM HorarioParalisacao; DELETE FROM HorarioData;
DELETE FROM Feriado; DELETE FROM HorarioVerao; DELETE FROM HorarioVeraoLocalidade; DELETE FROM HorarioVia;
DELETE FROM LinhaVia; DELETE FROM PoderConcedente; DELETE FROM Cashback; DELETE FROM ParametroSeccionamento;
DELETE FROM Parametro WHERE Id IN (40, 41) OR Nome IN ('TempoMarcacaoPoltrona', 'AgenciaDigital');
DELETE FROM Parametro WHERE Id IN (62001, 62002, 62003) OR Nome IN ('HabilitarBuscaTarifaConsultaDeHorario',
  'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO');
INSERT INTO Parametro (Id, Nome, Valor) VALUES (62001, 'HabilitarBuscaTarifaConsultaDeHorario', 'S'),
  (62002, 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), (62003, 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";

} // namespace korvane::test
