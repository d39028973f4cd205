-- The crew of tomorrow's 08:00 departure of line 1001 (trip 111, stops 1111..1118 from 0002 to 0005),
-- so that an agency can print the trip summary, the vehicles, the crew and the driver roster.
--
-- Ids and codes for other seed files and tests:
--   Pessoa 1101 Rogério Alves (employee M1101, register S1101) and 1102 Sérgio Lima (M1102, S1102),
--     the double crew of trip 111 from 0002 to 0005, stop rotation; Rogério at the wheel
--     (ViagemMotorista 1101, first of ViagemMotoristaDupla 1101), Sérgio resting (ViagemMotorista 1102).
--   Pessoa 1103 Márcia Souza (C1103, T1103), collector from 0002 (ViagemCobrador 1101).
--   Line 1001 under PoderConcedente 1 (ANTT); VeiculoPoderConcedente 1 (double deck) under it, so the
--     line's prefix of that type names the trip summary. Bus V1001 with air conditioning and toilet.
--   Parametro 110 "intervaloFichaMovimentacaoMotorista" 04:00 (the time rotation's driving interval).
-- Roster by hand (REST): TSMAgencia.ConsEscalaViagemMotorista(111, 1111, 1118).
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eFuncionario) VALUES
  (1101, 'Rogério Alves', 'ROGÉRIO', 'Fisica', 1), (1102, 'Sérgio Lima', 'SÉRGIO', 'Fisica', 1),
  (1103, 'Márcia Souza', 'MÁRCIA', 'Fisica', 1);
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES
  (1101, 1101, 'M1101', 'S1101'), (1102, 1102, 'M1102', 'S1102'), (1103, 1103, 'C1103', 'T1103');
INSERT INTO ViagemMotorista (Id, Pessoa_Id_Motorista, ViagemItem_Id_Origem, ViagemItem_Id_Destino, Tipo, Situacao,
  Alternancia) VALUES
  (1101, 1101, 1111, 1118, 'DUPLA', 'DIRIGINDO', 'SECCIONAMENTO'),
  (1102, 1102, 1111, 1118, 'DUPLA', 'DESCANSANDO', 'SECCIONAMENTO');
INSERT INTO ViagemMotoristaDupla (Id, ViagemMotorista1_Id, ViagemMotorista2_Id) VALUES (1101, 1101, 1102);
INSERT INTO ViagemCobrador (Id, ViagemItem_Id, Pessoa_Id_Cobrador) VALUES (1101, 1111, 1103);
UPDATE Linha SET PoderConcedente_Id = 1 WHERE Id = 1;
UPDATE VeiculoPoderConcedente SET PoderConcedente_Id = 1 WHERE Id = 1;
UPDATE Veiculo SET ArCondicionado = 1, Sanitario = 1 WHERE Id = 1;
INSERT INTO Parametro (Id, Nome, Valor) VALUES (110, 'intervaloFichaMovimentacaoMotorista', '04:00');
