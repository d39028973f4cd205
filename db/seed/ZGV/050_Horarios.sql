-- Schedules' running days and situations, a connection, restrictions, cash-back and time zones of the
-- demo company, on the network of 040_Rede.sql (line 1001, schedules 1 to 3, trips 100 + 10 * day +
-- schedule for the week from the load day).
--
-- Ids and codes for other seed files and tests:
--   Frequencia 1 "Todos os dias" (schedules 1, 2, 50), 2 "Segunda a sábado" without holidays
--     (schedule 3); Vigencia 500 open from 2026-01-01. Feriado 1 Natal (25/12), 2 Carnaval 2027.
--   HorarioParalisacao 1: schedule 2 on day 5 from the load day.
--   ViagemSituacao: trip 121 (day 2, 08:00) blocked for the Internet, trip 132 (day 3, 22:00)
--     blocked for the agencies. HorarioSituacao 1: schedule 3 active.
--   Viagem 190: an extra trip of schedule 1 tomorrow at 08:30 (ViagemItem 1901..1908).
--   Line 5001 (Linha 50) Belo Horizonte 0005 x Curitiba 0006, 400 km: schedule 50 at 20:00, trip 500
--     tomorrow. HorarioConexao 1: tomorrow 0002 x 0006 by trips 111 and 500.
--   ViagemRestricaoVenda 1: trip 141 (day 4, 08:00) refuses agency sales boarding at 0003.
--   LinhaRecurso 1: line 1001 sells its inner legs as the run 0002 x 0005.
--   Cashback 1: 5 per cent at agency 0002 on line 1001.
--   HorarioVia of schedule 1: 0003, 0042; LinhaVia of line 1001: 0041, 0044.
--   Localidade 6 (Manaus, agency 0008): 60 minutes behind standard time; daylight-saving periods
--     1 (2025-11-02 to 2026-02-22) and 2 (2026-11-01 to 2027-02-21), +60.
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (500, '2026-01-01', NULL);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (1, 'Todos os dias', 1, 1, 1, 1, 1, 1, 1, 'Normal'), (2, 'Segunda a sábado', 1, 1, 1, 1, 1, 1, 0, 'Excluir');
INSERT INTO FrequenciaVigencia (Id, Frequencia_Id, Vigencia_Id) VALUES (1, 1, 500), (2, 2, 500);
INSERT INTO HorarioFrequencia (Id, Horario_Id, Frequencia_Id) VALUES (1, 1, 1), (2, 2, 1), (3, 3, 2), (4, 50, 1);
INSERT INTO Feriado (Id, Descricao, Tipo, Dia, Mes, DataMovel, UF_Id) VALUES
  (1, 'Natal', 'Fixo', 25, 12, NULL, NULL), (2, 'Carnaval', 'Móvel', NULL, NULL, '2027-02-09', NULL);
INSERT INTO PoderConcedente (Id, Descricao, Sigla, UF_Id) VALUES (1, 'Agência Nacional de Transportes Terrestres', 'ANTT', NULL);

INSERT INTO HorarioParalisacao (Id, Horario_Id, DataInicial, DataFinal, Motivo) VALUES
  (1, 2, CURRENT_DATE + INTERVAL 5 DAY, CURRENT_DATE + INTERVAL 5 DAY, 'Obras na rodovia');
INSERT INTO HorarioSituacao (Id, Horario_Id, DataSituacao, Situacao, TipoBloqueio) VALUES (1, 3, '2026-01-01', 'Ativo', NULL);
INSERT INTO ViagemSituacao (Id, Viagem_Id, DataSituacao, Situacao, TipoBloqueio, Observacao) VALUES
  (1, 121, CURRENT_DATE, 'Bloqueada', 'Internet', 'Venda só nas agências'),
  (2, 132, CURRENT_DATE, 'Bloqueada', 'Agência', 'Venda só pela internet');

INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (190, 1, CURRENT_DATE + INTERVAL 1 DAY, '08:30:00', 'Extra', 1, 1, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 1900 + i.Id - 10, 190, i.ComplementoRota_Id, i.TempoTotal, 1 FROM HorarioItem i WHERE i.Horario_Id = 1;

INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id, PoderConcedente_Id)
  VALUES (50, '5001', 'Belo Horizonte x Curitiba', 'Rodoviário', 1, 5, 6, 1);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id, Descricao) VALUES (50, 50, 'Via Régis Bittencourt');
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (50, 5), (51, 6);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (50, 50, 50, 'Ida', 0, 0), (51, 50, 51, 'Ida', 400, 360), (52, 50, 50, 'Volta', 400, 360), (53, 50, 51, 'Volta', 0, 0);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia, Confirmado)
  VALUES (50, 50, '20:00:00', 'Ida', 'Normal', 2, 2, 5, 1);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal) VALUES (501, 50, 50, 0), (502, 50, 51, 360);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (500, 50, CURRENT_DATE + INTERVAL 1 DAY, '20:00:00', 'Normal', 2, 2, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa) VALUES (5001, 500, 50, 0, 1), (5002, 500, 51, 360, 1);
INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (1, 'São Paulo x Curitiba via Belo Horizonte', 2, 6, CURRENT_DATE + INTERVAL 1 DAY);
INSERT INTO HorarioConexaoTrecho (Id, HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final)
  VALUES (1, 1, 1, 1, 111, 2, 5), (2, 1, 2, 50, 500, 5, 6);

INSERT INTO ViagemRestricaoVenda (Id, Viagem_Id, Seccionamento_Id_Embarque, TipoVenda, TipoTrecho, BloquearAproveitamento, Mensagem)
  VALUES (1, 141, 3, 'Agência', 'Ambos', 1, 'Embarque em Campinas indisponível nesta viagem.');
INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino) VALUES (1, 1, 2, 5);
INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, AplicarSobreDescontos, Precedencia, VendaEmAberto, Linha_Id,
  Seccionamento_Id, DataVendaInicial) VALUES (1, 'Cashback Tietê', 'Agência', 'Percentual', 5, 0, 1, 0, 1, 2, '2026-01-01');
INSERT INTO HorarioVia (Id, Horario_Id, Seccionamento_Id) VALUES (1, 1, 3), (2, 1, 42);
INSERT INTO LinhaVia (Id, Linha_Id, Seccionamento_Id) VALUES (1, 1, 41), (2, 1, 44);

UPDATE Localidade SET FusoHorario = -60 WHERE Id = 6;
INSERT INTO HorarioVerao (Id, Descricao, DataInicial, HoraInicial, DataFinal, HoraFinal, DiferencaFuso) VALUES
  (1, 'Verão 2025/2026', '2025-11-02', '00:00:00', '2026-02-22', '00:00:00', 60),
  (2, 'Verão 2026/2027', '2026-11-01', '00:00:00', '2027-02-21', '00:00:00', 60);
INSERT INTO HorarioVeraoLocalidade (Id, Localidade_Id, HorarioVerao_Id) VALUES (1, 6, 1), (2, 6, 2);
