-- The schedules module's demo rows: its three settings, a fare class, a connection with a discount
-- leg that is blocked now, a recorded bus passage and a demo cashier's action grants. The seat marks
-- run on the 46-seat double deck of tomorrow's 08:00 trip 111 of line 1001 (040_Rede.sql), whose seat
-- 8 is free from 0002 to 0005.
--
-- Ids and codes for other seed files and tests:
--   Parametro 62001..62003: HabilitarBuscaTarifaConsultaDeHorario, DesabilitarHorarioDeLinhaSemRecursoCadastrado,
--     DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO: "S" (schedule searches show fares), "N", "N".
--   ClasseTarifaria 62001 "Executiva interestadual": confirmed for this year and the next, on line
--     1001 between states (light 10 %, standard 15 %, premium 25 %).
--   HorarioConexao 62001: tomorrow 0002 x 0006 by trips 111 (leg 62001) and 500 (leg 62002, issuing
--     the connection discount); situations 62001 "Ativa", then 62002 "Bloqueada".
--   CarroTransito 62001: trip 111 left 0003 (ViagemItem 1112) at 09:40 tomorrow, imported from the
--     telemetry (10 minutes after its 09:30 timetable).
--   Permissoes 62001, 62002: the cashiers' profile 60100 (210_Login.sql) may consult restricted fares;
--     caixa.vence (60002) is barred from it.
--
-- Try it (after scripts/run), with T the departure of trip 111:
--   T="$(date -d tomorrow +%F)%2008:00:00"
--   curl -u pdvweb:demo-senha "http://127.0.0.1:1514/datasnap/rest/TSMHorarios/MarcacaoPoltrona/0002/caixa.tiete/1001/$T/1/0002/0005/8/false/0/Marcar"
--     gives the lock id; the same seat for another agent (caixa.vence) the refusal
--     "Poltrona 8 em marcação por outro vendedor neste trecho."; "Desmarcar" instead of "Marcar"
--     gives 0 and frees the seat. Seat 20 is sold: "Poltrona 20 já vendida neste trecho.".
--   .../TSMHorarios/VerificarHorario/1001/0002/0005/0002/0005/Ida/06/hvDataSaida/$T/$(date +%F)/20/false/0
--     answers "" (the trip may be sold); category 02 answers "A categoria do horário é diferente.".
--   .../TSMHorarios/QuantidadePoltronaLivre/1/111/$T/0002/0005/0002 counts the free seats of the leg (3).
--   .../TSMHorarios/VerificaHorarioConexao/62001 is true, .../VerificaHorarioConexaoDesconto/62001 500.
INSERT IGNORE INTO Parametro (Id, Nome, Valor) VALUES
  (62001, 'HabilitarBuscaTarifaConsultaDeHorario', 'S'),
  (62002, 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'),
  (62003, 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');

INSERT INTO ClasseTarifaria (Id, Descricao, Confirmado, DataVigenciaInicial, DataVigenciaFinal, TipoTrecho,
  PercentualLight, PercentualStandard, PercentualPremium) VALUES
  (62001, 'Executiva interestadual', 1, MAKEDATE(YEAR(CURRENT_DATE), 1), MAKEDATE(YEAR(CURRENT_DATE) + 2, 1) - INTERVAL 1 DAY,
   'Interestadual', 10, 15, 25);
INSERT INTO ClasseTarifariaLinha (Id, ClasseTarifaria_Id, Linha_Id) VALUES (62001, 62001, 1);

INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (62001, 'São Paulo x Curitiba via Belo Horizonte, com desconto', 2, 6, CURRENT_DATE + INTERVAL 1 DAY);
INSERT INTO HorarioConexaoTrecho (Id, HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES (62001, 62001, 1, 1, 111, 2, 5, 0), (62002, 62001, 2, 50, 500, 5, 6, 1);
INSERT INTO HorarioConexaoSituacao (Id, HorarioConexao_Id, DataSituacao, Situacao) VALUES
  (62001, 62001, CURRENT_DATE - INTERVAL 1 DAY, 'Ativa'), (62002, 62001, CURRENT_DATE, 'Bloqueada');

INSERT INTO CarroTransito (Id, ViagemItem_Id, DataSaida, HoraSaida, Importado) VALUES
  (62001, 1112, CURRENT_DATE + INTERVAL 1 DAY, '09:40:00', 1);

INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (62001, 60100, 'SISPDV', 'actConsultarTarifaHorarioRestrito', 0),
  (62002, 60002, 'SISPDV', 'actConsultarTarifaHorarioRestrito', 1);
