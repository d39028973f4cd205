-- Ticket documents and fiscal printers:
--   ticket 61101 of company 00001, form DOC / 1 number 611, sold at the Tietê agency (0002) and
--     refunded: three history notes and its confirmed refund guide (MyOrb.DevolvePassagem 61101);
--   the fiscal printers of point of sale 1 at the Tietê agency: ECF group 61101 with one printer of
--     company 00001 (sequence 3, series A, last number 120) and one of company 00002 (sequence 12,
--     series B, last number 7).
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Viagem, HorPart, SitBilh, Sentido,
  Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, ExcBag, CodAgExt, CodOrig, CodDes, NomePass, NumDoc, TipoBilh) VALUES
  (61101, '00001', '00001', '       DOC', '    1', '0000000611', CURRENT_DATE - INTERVAL 3 DAY + INTERVAL 10 HOUR,
   '10:00:00', CURRENT_DATE - INTERVAL 1 DAY, '08:30:00', 'D', '1', 85, 2.5, 4, 0, 0, 0, '0002', '0002', '0004',
   'Ana Beatriz Souza', '12.345.678-9', '01');
INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, MOP) VALUES
  ('00001', '       DOC', '    1', '0000000611', '01',
   'Operação.....: Venda\r\nSeccionamento: 0002 - Rodoviária do Tietê\r\nUsuário......: 8001 - Sandra'),
  ('00001', '       DOC', '    1', '0000000611', '02',
   'Operação.....: Impressão 2ª Via - Bilhete de embarque\r\nMotivo.......: Bilhete rasurado'),
  ('00001', '       DOC', '    1', '0000000611', '03',
   'Operação.....: Devolução\r\nSeccionamento: 0002 - Rodoviária do Tietê');
INSERT INTO MyOrb.DevolvePassagem (Id, NumeroGuia, DataDevolucao, Passageiro, Endereco, Bairro, Localidade, UF, RG,
  OrgaoEmissor, Telefone, Operador_Codigo, Operador_Nome, Agencia_Codigo, Agencia_Nome, Confirmada) VALUES
  (61101, 'G-611', CURRENT_DATE - INTERVAL 2 DAY, 'Ana Beatriz Souza', 'Rua Voluntários da Pátria, 100', 'Santana',
   'São Paulo', 'SP', '12.345.678-9', 'SSP', '(11) 3333-0611', '8001', 'Sandra', '0002', 'Rodoviária do Tietê', 1);
INSERT INTO MyOrb.DevolvePassagemItem (Id, DevolvePassagem_Id, Empresa, Modelo, Serie, Bilhete) VALUES
  (61101, 61101, '00001', 'DOC', '1', '0000000611');

INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (61101, 2, 'Impressoras fiscais do caixa 1');
INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete, ModeloECF, MarcaECF) VALUES
  (61101, 61101, 'BE0611A', 'COM1', 1, 1, 3, 'A', 120, 'MP-4000 TH FI', 'Bematech'),
  (61102, 61101, 'BE0611B', 'COM2', 2, 1, 12, 'B', 7, 'MP-4000 TH FI', 'Bematech');
