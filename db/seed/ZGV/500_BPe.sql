-- The BPe service's base addresses. BPeTipoAmbiente (1, production) is seeded with the people's
-- parameters; the homologation host is the local stand-in of the demo (nothing answers there yet).
INSERT INTO Parametro (Nome, Valor) VALUES
  ('ApiBPeHostProducao', 'https://127.0.0.1:9/bpe.v2/'),
  ('ApiBPeHostHomologacao', 'http://127.0.0.1:9/bpe.v2/')
ON DUPLICATE KEY UPDATE Valor = VALUES(Valor);
