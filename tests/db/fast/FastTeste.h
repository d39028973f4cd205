#pragma once
// What the tests of the confirmations priced by the fare module share, beside the fare network of
// RedeTarifa.h: the line rule of the effective discount of 10 %, ICMS SP x MG 12 %, other taxes 5 %,
// the schedule of 08:00 on line 1001 that sells senior tickets under a rule by date, connection
// trips 77001 and 77002 that grant the connection discount, and the promotional sales 77001
// (confirmed, 20 %) and 77002 (not confirmed).
#include "tests/support/Cenario.h"

#include <string>

namespace fasttest {

inline const std::string kConfirmacao = R"SQL(
DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha; DELETE FROM ICMSUFEquivalencia; DELETE FROM Horario;
DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM VendaBilhete; DELETE FROM TipoBilhete;
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, Canal) VALUES
  (77001, 'Efetivo', 'Desconto linha 1001', 10, 'Cheia', 'Desconto de 10%', '', 'Todos');
INSERT INTO DescontoRegraLinha (DescontoRegra_Id, Linha_Id) VALUES (77001, 1);
INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 12);
)SQL" + korvane::test::Cenario().HorarioDaLinha(1, 77001, "08:00:00", "Ida").Com("VendaMelhorIdade", 1).Sql() + R"SQL(
INSERT INTO Vigencia (Id, DataInicial) VALUES (77001, '2027-01-01');
INSERT INTO RegrasPorData (Id, Tipo) VALUES (77001, 6);
INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (77001, 77001);
DELETE FROM HorarioConexaoTrecho;
INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES (77001, 1, 77001, 77001, 2, 5, 1), (77002, 1, 77001, 77002, 2, 5, 1);
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (77001, '40', 'Promoção');
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado, DescontoTipo, DescontoValor, PermitirAplicarDesconto,
  BilheteMensagem) VALUES (77001, 77001, 1, 'Percentual', 20, 0, 'PROMO 20'), (77002, 77001, 0, 'Valor', 5, 0, 'X');
DELETE FROM Parametro WHERE Nome IN ('IdosoParcialConexaoEstadual', 'MelhorIdadeDescontoPercentual',
  'OutrosTributos', 'MotivoViagemObrigatorio', 'QtdMaxPasseLivreNormal', 'PedagioAdicionalIntegrado');
INSERT INTO Parametro (Nome, Valor) VALUES ('IdosoParcialConexaoEstadual', 'N'),
  ('MelhorIdadeDescontoPercentual', '40'), ('OutrosTributos', '5'), ('MotivoViagemObrigatorio', 'S'),
  ('QtdMaxPasseLivreNormal', '2'), ('PedagioAdicionalIntegrado', 'N');
)SQL";

} // namespace fasttest
