-- A substituted ticket whose money goes back by an automatic refund (TSMVendas.GerarDevolucaoPassagemAutomatica_V3):
--   sale 64101 of the Tietê agency (0002, id 2), confirmed, bought by Rita Moraes (person 60201, of
--   602_DevolucaoRateio.sql):
--     MyOrb.MSGPA50 64101, BPE0002 series 1 number 64101, seat 31, fare 40.00, substituted ("S");
--     paid in cash 40.00 (VendaPagamento 64101).
-- Cash refunds are settled as "Devolução" and SCD vouchers are off (600_DevolucaoElegibilidade.sql);
-- PrazoBaixaSCD is 601_DevolucaoConfirmacao.sql's.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro, Pessoa_Id_Cliente) VALUES
  (64101, 2, 'Venda', 1, '2026-03-02 10:00:00', '2026-03-02', '10:00:00', 60201);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador) VALUES
  (64101, '00001', '00001', '   BPE0002', '    1', '0000064101', '2026-03-02 10:00:00', '2026-03-02',
   CURRENT_DATE + INTERVAL 10 DAY, CURRENT_DATE + INTERVAL 10 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', '31',
   '0002', '0005', '0002', '0005', 40.00, 0, 0, 0, 0, '0002', '0002', '01', 'S', 'Rita Moraes', '602.010.010-39', 'SSP',
   '10:00:00', '1', '8002');
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (64101, 64101, 64101);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (64101, 64101, 'Dinheiro', 40.00);
