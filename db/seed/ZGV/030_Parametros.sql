-- Run-time settings of the demo run. The REST user and password below are demo values: change them
-- (Parametro rows DataSnapWebUser and DataSnapWebPassword) on any real installation.
INSERT INTO Parametro (Id, Nome, Valor) VALUES
  (1, 'DataSnapWebUser', 'pdvweb'),
  (2, 'DataSnapWebPassword', 'demo-senha'),
  (3, 'PrazoLimiteEmDiasParaAcessoTerceiroVencido', '5'),
  (4, 'PedagioAdicionalIntegrado', 'N'),
  (5, 'MensagemAgenciaSul', 'Boa viagem pelo Sul!'),
  (6, 'TaxaConveniencia', '1,50');
INSERT INTO ParametroSeccionamento (Id, Parametro_Id, Seccionamento_Id) VALUES (1, 5, 6);
