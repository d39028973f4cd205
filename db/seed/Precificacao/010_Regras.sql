-- Demo pricing rules. Rule 1, the company's own, prices schedule 1 (São Paulo x Belo Horizonte at
-- 08:00): base 80,00, four occupancy bands, panoramic and women's seats dearer, and per-seat
-- percentages on the front seats. Rule 2 leaves schedule 2 (22:00) to the outside pricing service.
INSERT INTO Precificacao (Id, Descricao, Tipo, Forma, Ativo, CanalVenda, Horario_Id, Preco, PrecoEspacoPanoramico,
  PrecoEspacoMulher) VALUES
  (1, 'Dinâmica Fernão Dias 08:00', 'Própria', 'Acréscimo', 1, 'Agência', 1, 80.0000, 12.0000, 5.0000),
  (2, 'VedidIrir Fernão Dias 22:00', 'VedidIrir', 'Acréscimo', 1, NULL, 2, NULL, 0, 0);
INSERT INTO PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES
  (1, 'Ótimo', 20.0000), (1, 'Bom', 10.0000), (1, 'Médio', 0.0000), (1, 'Mínimo', -8.0000);
INSERT INTO PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo) VALUES
  (1, 1, 10.0000, 1), (1, 2, 10.0000, 1), (1, 30, -10.0000, 1), (1, 31, -10.0000, 0);
