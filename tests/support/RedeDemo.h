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

} // namespace korvane::test
