#pragma once
// The small network of the connection search. Travel day 2027-03-01; fares valid from 2026-01-01.
//   Stops 0002 Tietê, 0003 Campinas, 0004 Novo Rio, 0005 Belo Horizonte, 0006 Curitiba.
//   Line 6401 (Id 1) 0003 -> 0002, 95 km, 90 min. Schedule 11 13:00 Ida, executivo (type 2, category
//     02) on seat map 3 (seats 1-2, floor 1); trip 111.
//   Line 6402 (Id 2) 0002 -> 0005 -> 0004 (km 0, 200, 430; min 0, 150, 360). Schedule 21 16:00 Ida on
//     the double deck (type 1, category 06, map 1: seats 1-2 floor 1, 3-4 floor 2), trip 211;
//     schedule 22 16:00 Ida executivo on the mixed map 2 (02 seats 1-2, 04 seats 3-4), selling
//     several fares, trip 221; schedule 23 08:00 Volta, trip 231. Resource of line 6402: 0002 x 0004.
//   Fares: 6401 0003 x 0002 100.00 (type 2), 150.00 (type 4); 6402 0002 x 0004 120.00 (type 1),
//     110.00 (type 2), 160.00 (type 4); boarding fees 5.00 at 0003, 3.00 at 0002. No insurance.
//   Connections 0003 x 0004 on the day: 1 by trips 111 and 211, 2 by trips 111 and 221; the first leg
//     of each issues the connection discount, a rule of 10 % for the journey 0003 x 0004 only.
//     Connection 3: 0002 x 0005 by trip 211 (a leg inside the resource); 4: 0005 x 0002 by trip 231.
//   Revenue: trip 211 took 246.00 in two normal tickets (a cancelled one does not count).
//   Special seats of trip 111: "Idoso" quota 2 (seats 2 and 1), "Jovem" 1 (seat 3).
//   Agency 0002 pays 5 % less by PIX; user 7 has profile 70, user 8 none; user 9 is blocked from
//   showing fares. Loyalty rule 1 (10 %) on line 6402 at 0002. Cash-back rule 1 on line 6402 at 0002.
//   Fare class 1 "Classe Rio" (10, 20, 30 %) on line 6402.
#include "tests/support/Cenario.h"

#include <string>

namespace korvane::test {

// The four schedules, all "Normal", and one trip of each on the travel day with its schedule's vehicle
// and seat map.
struct HorarioDaConexao {
    int linha, id;
    const char* hora;
    const char* sentido;
    int tipoVeiculo, mapa, multiplasTarifas, viagem;
};
inline constexpr HorarioDaConexao kHorariosDaConexao[] = {
    {1, 11, "13:00", "Ida", 2, 3, 0, 111}, {2, 21, "16:00", "Ida", 1, 1, 0, 211},
    {2, 22, "16:00", "Ida", 2, 2, 1, 221}, {2, 23, "08:00", "Volta", 2, 3, 0, 231}};

inline std::string HorariosDaConexao()
{
    Cenario c;
    for (const auto& h : kHorariosDaConexao)
        c.HorarioDaLinha(h.linha, h.id, h.hora, h.sentido).Com("Tipo", "Normal").Com("TipoVeiculo_Id", h.tipoVeiculo)
            .Com("MapaPoltrona_Id", h.mapa).Com("VendaMultiplasTarifas", h.multiplasTarifas);
    return c.Sql();
}

inline std::string ViagensDaConexao()
{
    Cenario c;
    for (const auto& h : kHorariosDaConexao)
        c.ViagemDoHorario(h.id, h.viagem, "2027-03-01", h.hora).Com("Tipo", "Normal").Com("TipoVeiculo_Id", h.tipoVeiculo)
            .Com("MapaPoltrona_Id", h.mapa);
    return c.Sql();
}

inline const std::string kRedeConexao = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo;
DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM Horario;
DELETE FROM HorarioItem; DELETE FROM HorarioItemDetalhe; DELETE FROM Viagem; DELETE FROM ViagemItem;
DELETE FROM HorarioSituacao; DELETE FROM ViagemSituacao; DELETE FROM HorarioParalisacao; DELETE FROM Frequencia;
DELETE FROM FrequenciaVigencia; DELETE FROM HorarioFrequencia; DELETE FROM HorarioData; DELETE FROM Feriado;
DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM HorarioVia; DELETE FROM LinhaVia;
DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho; DELETE FROM ViagemRestricaoVenda;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM HorarioPoltronaEspecialNumero; DELETE FROM Cashback; DELETE FROM LinhaRecurso; DELETE FROM Tarifa;
DELETE FROM TarifaAdicional; DELETE FROM TarifaSeguro; DELETE FROM Pedagio; DELETE FROM Balsa; DELETE FROM TaxaEmbarque;
DELETE FROM EstaduaisLinha; DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha; DELETE FROM DescontoRegraTrecho;
DELETE FROM DescontoRegraAgencia; DELETE FROM DescontoRegraCategoria; DELETE FROM DescontoRegraPoltrona;
DELETE FROM DescontoRegraProgressivo; DELETE FROM ViagemDescontoPoltrona; DELETE FROM RegrasPorData;
DELETE FROM RegrasPorDataVigencia; DELETE FROM FormaPagamento; DELETE FROM FormaPagamentoDesconto;
DELETE FROM Fidelidade; DELETE FROM Usuarios; DELETE FROM Permissoes; DELETE FROM MapaPoltronaEspaco;
DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;
DELETE FROM Precificacao.PrecificacaoPoltrona; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento;
DELETE FROM MyOrb.DescontoItem; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM ClasseTarifaria;
DELETE FROM ClasseTarifariaLinha; DELETE FROM ClasseTarifariaItinerario;
DELETE FROM Parametro WHERE Nome IN ('HabilitaCashback', 'HabilitarProgramaFidelidade', 'HabilitaPrecificacaoConexao',
  'HabilitarBuscaTarifaConsultaDeHorario', 'DesabilitarHorarioDeLinhaSemRecursoCadastrado',
  'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'PrecificacaoVedidIrirURL', 'HabilitaLogErrorFormatacao',
  'PedagioAdicionalIntegrado', 'MelhorIdadeDescontoPercentual');
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaCashback', 'S'), ('HabilitarProgramaFidelidade', 'S'),
  ('HabilitaPrecificacaoConexao', 'S'), ('HabilitarBuscaTarifaConsultaDeHorario', 'S'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N'),
  ('HabilitaLogErrorFormatacao', '0'), ('PedagioAdicionalIntegrado', 'N'), ('MelhorIdadeDescontoPercentual', '0');
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (2, 'Rio de Janeiro', 'RJ');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (3, 'Rio de Janeiro', 2);
)SQL" + Cenario()
      .Agencia(2, "0002", "Tietê").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Campinas").Com("Localidade_Id", 2)
      .Agencia(4, "0004", "Novo Rio").Com("Localidade_Id", 3)
      .Agencia(5, "0005", "Belo Horizonte").Nulo("Localidade_Id")
      .Agencia(6, "0006", "Curitiba").Nulo("Localidade_Id")
      .Empresa(1, "Viação Korvane", "00001")
      .Linha(1, "6401").Com("Descricao", "Campinas x São Paulo").Com("Tipo", "Rodoviário")
      .Linha(2, "6402").Com("Descricao", "São Paulo x Rio de Janeiro").Com("Tipo", "Rodoviário")
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1), (2, 2);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 3), (2, 2), (3, 2), (4, 5), (5, 4);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (1, 1, 1, 'Ida', 0, 0), (2, 1, 2, 'Ida', 95, 90), (3, 2, 3, 'Ida', 0, 0), (4, 2, 4, 'Ida', 200, 150),
  (5, 2, 5, 'Ida', 430, 360), (6, 2, 3, 'Volta', 430, 360), (7, 2, 4, 'Volta', 230, 210), (8, 2, 5, 'Volta', 0, 0);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT) VALUES
  (1, 'Double Deck', 'DD', '06'), (2, 'Executivo', 'EXE', '02'), (4, 'Leito', 'LEI', '04');
INSERT INTO MapaPoltrona (Id, Descricao, TipoVeiculoMisto) VALUES (1, 'Double deck', 0), (2, 'Misto', 1), (3, 'Executivo', 0);
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES
  (1, 1, 1, 1, 1), (1, 2, 1, 2, 1), (1, 3, 1, 1, 2), (1, 4, 1, 2, 2),
  (2, 1, 1, 1, 1), (2, 2, 1, 2, 1), (2, 3, 2, 1, 1), (2, 4, 2, 2, 1), (3, 1, 1, 1, 1), (3, 2, 1, 2, 1);
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES
  (1, 1, 1), (2, 2, 1), (2, 4, 3), (3, 2, 1);
)SQL" + HorariosDaConexao() + R"SQL(
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT h.Id * 10 + k.ComplementoRota_Id, h.Id, k.ComplementoRota_Id, k.TempoPercurso
    FROM Horario h JOIN ItinerarioLinhaRota r ON r.Linha_Id = h.Linha_Id
    JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = h.Sentido;
)SQL" + ViagensDaConexao() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal)
  SELECT v.Id * 10 + i.ComplementoRota_Id, v.Id, i.ComplementoRota_Id, i.TempoTotal
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id;
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2026-01-01', NULL);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (1, 'Todos os dias', 1, 1, 1, 1, 1, 1, 1, 'Normal');
INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (1, 1);
INSERT INTO HorarioFrequencia (Horario_Id, Frequencia_Id) VALUES (11, 1), (21, 1), (22, 1), (23, 1);
INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (1, 'Campinas x Rio via Tietê', 3, 4, '2027-03-01'), (2, 'Campinas x Rio, executivo', 3, 4, '2027-03-01'),
  (3, 'Tietê x BH', 2, 5, '2027-03-01'), (4, 'BH x Tietê', 5, 2, '2027-03-01');
INSERT INTO HorarioConexaoTrecho (Id, HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES
  (1, 1, 1, 11, 111, 3, 2, 1), (2, 1, 2, 21, 211, 2, 4, 0), (3, 2, 1, 11, 111, 3, 2, 1), (4, 2, 2, 22, 221, 2, 4, 0),
  (5, 3, 1, 21, 211, 2, 5, 0), (6, 4, 1, 23, 231, 5, 2, 0);
INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino) VALUES (1, 2, 2, 4);
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor) VALUES
  (1, 3, 2, 2, 1, 100.00), (1, 3, 2, 4, 1, 150.00), (2, 2, 4, 1, 1, 120.00), (2, 2, 4, 2, 1, 110.00),
  (2, 2, 4, 4, 1, 160.00), (2, 2, 5, NULL, 1, 60.00);
INSERT INTO TaxaEmbarque (Seccionamento_id, Valor, Vigencia_Id) VALUES (3, 5.00, NULL), (2, 3.00, NULL);
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, Canal, ExclusivoConexao)
  VALUES (1, 'Efetivo', 'Conexão Campinas x Rio', 10, 'Cheia', 'Desconto de conexão', '', 'Todos', 1);
INSERT INTO DescontoRegraTrecho (DescontoRegra_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES (1, 3, 4);
INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Sentido, Saida, HorInic, TipoBilh, Poltrona, SitBilh, Tarifa, TaxaEmb) VALUES
  (1, '6402', '1', '2027-03-01', '16:00', '01', 1, 'N', 120.00, 3.00), (2, '6402', '1', '2027-03-01', '16:00', '01', 2, 'N', 120.00, 3.00),
  (3, '6402', '1', '2027-03-01', '16:00', '01', 3, 'C', 120.00, 3.00);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES (1, 111, 'Idoso', 2), (2, 111, 'Jovem', 1);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona) VALUES (1, 2), (1, 1), (2, 3);
INSERT INTO FormaPagamento (Id, Forma, Sistema, Operacao) VALUES (1, 'PIX', 'Korvane PDV', 'Venda'),
  (2, 'Dinheiro', 'Korvane PDV', 'Venda');
INSERT INTO FormaPagamentoDesconto (FormaPagamento_Id, Seccionamento_Id, Percentual) VALUES (1, 2, 5);
INSERT INTO Fidelidade (Id, Descricao, Tipo, Valor, Linha_Id, Seccionamento_Id) VALUES
  (1, 'Fidelidade Rio', 'Percentual', 10, 2, 2);
INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, Precedencia, VendaEmAberto, Linha_Id, Seccionamento_Id) VALUES
  (1, 'Cashback Rio', 'Agência', 'Percentual', 4, 1, 1, 2, 2);
INSERT INTO Usuarios (IdUser, Login, Perfil) VALUES (70, 'perfil', 0), (7, 'ana', 70), (8, 'semperfil', 0), (9, 'bia', 70);
INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (9, 'SISPDV', 'actBloquearVisualizarTarifa', 0);
INSERT INTO ClasseTarifaria (Id, Descricao, Confirmado, DataVigenciaInicial, DataVigenciaFinal, TipoTrecho, PercentualLight,
  PercentualStandard, PercentualPremium) VALUES (1, 'Classe Rio', 1, '2026-01-01', '2099-12-31', 'Ambos', 10, 20, 30);
INSERT INTO ClasseTarifariaLinha (ClasseTarifaria_Id, Linha_Id) VALUES (1, 2);
)SQL";

// Takes away the rules the network adds that other suites' legs could match (the journey discount
// is held by its leg table, which those suites do not empty).
inline const char* const kRedeConexaoFim = R"SQL(
DELETE FROM DescontoRegra; DELETE FROM DescontoRegraTrecho; DELETE FROM FormaPagamento; DELETE FROM FormaPagamentoDesconto;
DELETE FROM Fidelidade; DELETE FROM Cashback; DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaLinha;
)SQL";

} // namespace korvane::test
