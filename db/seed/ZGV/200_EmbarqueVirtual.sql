-- Demo rows of the boarding-fee tickets (TSMEmbarqueVirtual), at agency 0006 (Rodoviária de Curitiba):
--   terminal turnstile: 0006 has installation code PR-CWB-01, listed, and company 00001 turnstile code
--   0037, so ticket 58001 (boarding at 0006, type 01) gets QRCode "99900371";
--   stocked tickets: a confirmed QR-code batch of 0006 with three tickets (ValidarTicketEmbarque('0006',
--   58003) offers CWB-QR-0003, then AtualizarTicketEmbarqueEstoque ties it);
--   electronic fee tickets: company "01" in Curitiba (IBGE 4106902) under ANTT, bands of 100 and 300 km
--   (db/seed/Embarque_Eletronico/200_EmbarqueVirtual.sql); ticket 58002 boards at 0005, so
--   QRCode('00001', '0006', 'ANTT', 80, 58002) issues CWB-100-0001 and asking again answers the same;
--   QRCode('00001', '0006', 'ANTT', 301, 58004) answers the credit message (no band covers 301 km).
--   The status call goes to the homologation address (TaxaVirtualTipoAmbiente 2); the authorizer is a
--   placeholder each installation replaces with its own credential.
UPDATE Localidade SET CodigoIBGE = '4106902' WHERE Id = 5;
UPDATE Seccionamento SET CodigoInstalacaoANTT = 'PR-CWB-01' WHERE Codigo = '0006';
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('HabilitarQRCodeCatracaCuritiba', 'S'),
  ('ListaCodigoInstalacaoANTTCatracaCuritiba', 'PR-CWB-01, PR-CWB-02'),
  ('TaxaVirtualTipoAmbiente', '2'),
  ('APIEmbarqueVirtualProducaoUrl', 'https://embarque.exemplo.invalid/api/'),
  ('APIEmbarqueVirtualHomolocacaoUrl', 'http://127.0.0.1:18080/api/'),
  ('TaxaVirtualAutorizador', 'substitua-pelo-autorizador');
INSERT INTO PessoaEmpresaCatracaCuritiba (Id, PessoaEmpresa_Id, CatracaEmpresaCodigo, Ativo) VALUES
  (58001, 1, '37', 1), (58002, 2, '52', 0);
INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado) VALUES
  (58001, 1, 6, 1), (58002, 0, 6, 0);
INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket, Passagem_Id) VALUES
  (58001, 58001, 'CWB-QR-0001', NULL), (58002, 58001, 'CWB-QR-0002', NULL), (58003, 58001, 'CWB-QR-0003', NULL),
  (58004, 58002, 'CWB-BAR-0004', NULL);
