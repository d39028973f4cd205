-- A fiscal coupon of the demo to cancel: ticket 67701 of sale 67701, printed seventy days ago (a day
-- no other demo report reads) on the Tietê printer BE0660A (printer 66001, point of sale 2) as coupon
-- COO 4460 / CCF 1210, issued from the voucher 67702 (a link of type 10).
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro) VALUES
  (67701, 2, 'Venda', 1, CURRENT_DATE - INTERVAL 70 DAY + INTERVAL 15 HOUR, CURRENT_DATE - INTERVAL 70 DAY);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, CodEmb, Desemb, CodAgExt, Tarifa,
  TipoBilh, SitBilh, NomePass) VALUES
  (67701, '00001', '00001', '  ECF00025', '    C', '0000000041', CURRENT_DATE - INTERVAL 70 DAY + INTERVAL 15 HOUR,
   '0002', '0005', '0002', 120.00, '00', 'N', 'HELENA BRAGA'),
  (67702, '00001', '00001', '   VOUCHER', '    V', '0000006770', CURRENT_DATE - INTERVAL 71 DAY + INTERVAL 10 HOUR,
   '0002', '0005', '0002', 120.00, '15', 'N', 'HELENA BRAGA');
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, ECFItem_Id, NumeroECF, COO, CCF, DataImpressao, HoraImpressao) VALUES
  (67701, 67701, 67701, 66001, 'BE0660A', 4460, 1210, CURRENT_DATE - INTERVAL 70 DAY, '15:20:00');
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (67701, 67702, 67701, 10);
