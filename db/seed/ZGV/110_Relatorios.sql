-- The crew of today's 10:00 trip of line 2001 (Viagem 1000 of 100_Embarque.sql, stops 10001 0002,
-- 10002 0003, 10003 0004), so that an agency can print the trip summary, the vehicles, the crew and
-- the driver roster.
--
-- Ids and codes for other seed files and tests:
--   Pessoa 1101 Rogério Alves (employee M1101, register S1101) and 1102 Sérgio Lima (M1102, S1102):
--     the double crew from 0002 to 0004 taking turns at every stop; Rogério at the wheel
--     (ViagemMotorista 1101, first of ViagemMotoristaDupla 1101), Sérgio resting (ViagemMotorista 1102).
--     Rogério drove yesterday's trip 999 (ViagemMotorista 1103), his previous duty.
--   Pessoa 1103 Márcia Souza (C1103, T1103), collector from 0002 (ViagemCobrador 1101).
--   Vehicle V1001 (Veiculo 1, air conditioning and toilet) from 0002 (ViagemVeiculo 10001).
--   Line 2001 under PoderConcedente 1 (ANTT), VeiculoPoderConcedente 1 (double deck) under it, and its
--     prefix PrefixoLinha 1101 "02-2001-06" (ANTT "12-2001-06") that the trip summary shows.
--   Parametro 110 "intervaloFichaMovimentacaoMotorista" 04:00 (the time rotation's driving interval).
-- Roster by hand: TSMAgencia.ConsEscalaViagemMotorista(1000, 10001, 10003).
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eFuncionario) VALUES
  (1101, 'Rogério Alves', 'ROGÉRIO', 'Fisica', 1), (1102, 'Sérgio Lima', 'SÉRGIO', 'Fisica', 1),
  (1103, 'Márcia Souza', 'MÁRCIA', 'Fisica', 1);
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES
  (1101, 1101, 'M1101', 'S1101'), (1102, 1102, 'M1102', 'S1102'), (1103, 1103, 'C1103', 'T1103');
INSERT INTO ViagemMotorista (Id, Pessoa_Id_Motorista, ViagemItem_Id_Origem, ViagemItem_Id_Destino, Tipo, Situacao,
  Alternancia) VALUES
  (1101, 1101, 10001, 10003, 'DUPLA', 'DIRIGINDO', 'SECCIONAMENTO'),
  (1102, 1102, 10001, 10003, 'DUPLA', 'DESCANSANDO', 'SECCIONAMENTO'),
  (1103, 1101, 9991, 9993, 'DUPLA', 'DIRIGINDO', 'SECCIONAMENTO');
INSERT INTO ViagemMotoristaDupla (Id, ViagemMotorista1_Id, ViagemMotorista2_Id) VALUES (1101, 1101, 1102);
INSERT INTO ViagemCobrador (Id, ViagemItem_Id, Pessoa_Id_Cobrador) VALUES (1101, 10001, 1103);
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (10001, 10001, 1);
UPDATE Linha SET PoderConcedente_Id = 1 WHERE Id = 10;
UPDATE VeiculoPoderConcedente SET PoderConcedente_Id = 1 WHERE Id = 1;
UPDATE Veiculo SET ArCondicionado = 1, Sanitario = 1 WHERE Id = 1;
INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (1101, 10, 1, '02-2001-06', '12-2001-06');
INSERT INTO Parametro (Id, Nome, Valor) VALUES (110, 'intervaloFichaMovimentacaoMotorista', '04:00');
-- A parcel of Carlos Pereira (Pessoa 700) to Ana Lima on today's trip from 0002 to 0004 (Encomenda
-- 1101, leg EncomendaExpedicao 1101), for the parcel list and statistics.
INSERT INTO Encomenda (Id, Confirmada, Pessoa_Id_Remetente, Pessoa_Nome_Destinatario) VALUES (1101, 1, 700, 'Ana Lima');
INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (1101, 1101, 1000, 2, 4);
