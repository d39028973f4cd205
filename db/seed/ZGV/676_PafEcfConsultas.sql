-- The fiscal menu's figures of the demo: the coupon sales of forty days ago (a day no other demo report
-- reads) at the Tietê agency (0002), printed on its fiscal printer BE0660A (printer 66001): a cash sale
-- to Belo Horizonte (SP x MG), a sale to Campinas paid half in cash and half by card (it counts once in
-- the fiscal figures, once per payment in the reports by payment form), a cancelled sale, and a free
-- ticket to Pouso Alegre that pays its boarding fee only.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro) VALUES
  (67601, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR, CURRENT_DATE - INTERVAL 40 DAY),
  (67602, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 10 HOUR, CURRENT_DATE - INTERVAL 40 DAY),
  (67603, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 11 HOUR, CURRENT_DATE - INTERVAL 40 DAY),
  (67604, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 12 HOUR, CURRENT_DATE - INTERVAL 40 DAY);
INSERT INTO VendaCancelamento (Id, Venda_Id, DataHora) VALUES
  (67601, 67603, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 11 HOUR + INTERVAL 20 MINUTE);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago) VALUES
  (67601, 10, 133.85, 133.85), (67602, 10, 16.45, 16.45), (67603, 14, 16.45, 16.45), (67604, 10, 120, 120),
  (67605, 10, 5.25, 5.25);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES
  (67601, 67601, 67601), (67602, 67602, 67602), (67603, 67602, 67603), (67604, 67603, 67604), (67605, 67604, 67605);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, CodAgExt,
  TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone) VALUES
  (67601, '00001', '00001', 'ECF', 'E', '004450', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 9 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1', '14:00', '14:00', '01', '12',
   '0002', '0005', '0002', '0005', 120.00, 3.60, 5.25, 5.00, 0, '0002', '00', 'N', 'MARIA DA CONCEIÇÃO',
   '12345678909', 'CPF', '11988887777'),
  (67602, '00001', '00001', 'ECF', 'E', '004451', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 10 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1', '14:00', '14:00', '01', '13',
   '0002', '0005', '0002', '0003', 32.00, 0.90, 0, 0, 0, '0002', '00', 'N', 'JOSÉ ANTÔNIO', '98765432100', 'CPF',
   NULL),
  (67603, '00001', '00001', 'ECF', 'E', '004452', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 11 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1', '14:00', '14:00', '01', '14',
   '0002', '0005', '0002', '0005', 120.00, 0, 0, 0, 0, '0002', '00', 'C', 'PEDRO', '11144477735', 'CPF', NULL),
  (67604, '00001', '00001', 'ECF', 'E', '004453', CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 12 HOUR,
   CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '1001', '1', '14:00', '14:00', '01', '15',
   '0002', '0005', '0002', '0042', 0, 0, 5.25, 0, 0, '0002', '11', 'N', 'ANA IDOSA', '22233344405', 'CPF', NULL);
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, ECFItem_Id, NumeroECF, CRZ, COO, CCF, CRO, MFAdicional, Aliquota,
  NumeroOrdemUsuarioECF, GRG, GNF, DataImpressao, HoraImpressao, CCFCancelado) VALUES
  (67601, 67601, 67601, 66001, 'BE0660A', 118, 4450, 2201, 1, 'A', '12', 2, 31, 52, CURRENT_DATE - INTERVAL 40 DAY, '09:00', NULL),
  (67602, 67602, 67602, 66001, 'BE0660A', 118, 4451, 2202, 1, 'A', '12', 2, 31, 53, CURRENT_DATE - INTERVAL 40 DAY, '10:00', NULL),
  (67603, 67603, 67603, 66001, 'BE0660A', 118, 4452, 2203, 1, 'A', '12', 2, 31, 54, CURRENT_DATE - INTERVAL 40 DAY, '11:00', 2203),
  (67604, 67604, 67604, 66001, 'BE0660A', 118, 4453, 2204, 1, 'A', '12', 2, 31, 55, CURRENT_DATE - INTERVAL 40 DAY, '12:00', NULL);
