-- The own rule of trip 121 (schedule 1, the day after tomorrow, 08:00; ZGV/150_MotorTarifa.sql): rule 50,
-- more specific than rule 1 of the schedule. Base 90,00, four occupancy bands, three seat spaces
-- (panoramic 17-20, women's 13-16, normal), and a percentage on every seat of the 46-seat map: -10, -5,
-- 0, 5 and 10 % in turn from seat 1.
INSERT INTO Precificacao (Id, Descricao, Tipo, Forma, Ativo, CanalVenda, Horario_Id, Viagem_Id, Preco,
  PrecoEspacoPanoramico, PrecoEspacoMulher, PrecoEspacoNenhum) VALUES
  (50, 'Dinâmica da viagem 121', 'Própria', 'Acréscimo', 1, 'Agência', 1, 121, 90.0000, 14.0000, 6.0000, 0.0000);
INSERT INTO PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES
  (50, 'Ótimo', 18.0000), (50, 'Bom', 9.0000), (50, 'Médio', 0.0000), (50, 'Mínimo', -7.5000);
INSERT INTO PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo)
  SELECT 50, s.seq, ELT((s.seq - 1) MOD 5 + 1, -10, -5, 0, 5, 10), 1 FROM seq_1_to_46 s;
