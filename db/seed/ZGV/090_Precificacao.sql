-- Seat spaces of the demo seat maps (the women's-space seats are the quotas of the network's seed) and
-- the settings of dynamic pricing. The outside pricing service's address is a local port where
-- nothing listens, so the demo shows the call failing and its log line in log/PrecificacaoVedidIrir.txt.
INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) VALUES
  (1, 17, 'Espaço panorâmico'), (1, 18, 'Espaço panorâmico'), (1, 19, 'Espaço panorâmico'),
  (1, 20, 'Espaço panorâmico'), (2, 1, 'Espaço confort'), (2, 2, 'Espaço confort'), (2, 44, 'Espaço econômico');
INSERT INTO Parametro (Nome, Valor) VALUES
  ('HabilitaLogErrorFormatacao', '0'),
  ('PrecificacaoVedidIrirURL', 'https://127.0.0.1:9/');
