-- A voucher to exchange for a BPe (TSMVendas.ConfirmarSubstituicaoDePassagemVoucher, ids 67401-67402):
--   sale 67401 of the Campinas agency (0003, Id 3) by its agent 60007, confirmed, of one voucher of
--   company 00001 from Campinas (0003) to Belo Horizonte (0005), fare 98.70:
--     MyOrb.MSGPA50 67401, a VOUCHER of series 1 number 67401, seat 11, Nina Troca (RG), sold as an
--     ALP ticket (type 03), with its complement, its BPe sale item (67401) and a discount receipt of
--     one item (5.00 "Efetivo");
--   the new sale 67402 of the same agency and agent, not confirmed yet, that receives the BPe.
--   The trip is in 40 days at 23:50, which no schedule runs, so that no seat map or cash report counts
--   the ticket.
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, Pessoa_Id_Vendedor, Usuarios_Id)
VALUES (67401, 3, 'Venda', 1, CURRENT_DATE - INTERVAL 3 DAY + INTERVAL '10:15' HOUR_MINUTE, CURRENT_DATE - INTERVAL 3 DAY,
  60007, 60007),
  (67402, 3, 'Venda', 0, CURRENT_DATE + INTERVAL '08:00' HOUR_MINUTE, CURRENT_DATE, 60007, 60007);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
VALUES (67401, '00001', '00001', '   VOUCHER', '    1', '0000067401', CURRENT_DATE - INTERVAL 3 DAY,
  CURRENT_DATE + INTERVAL 40 DAY, CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:50:00', '23:50:00', '06',
  '11', '0003', '0005', '0003', '0005', 98.70, 0, 0, 0, 0, 0, '0003', '0003', '03', 'N', '1', 'Nina Troca',
  '67.401.001-9', 'RG', '10:15:00', '1', '60007');
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaTipo, TarifaReal, DescontoValor) VALUES
  (67401, 67401, 'Líquida', 103.70, 5.00);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (67401, 67401, 67401);
INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, Nome, DataGravacao, HoraGravacao) VALUES
  (67401, '0003', '60007', 'Nina Troca', CURRENT_DATE - INTERVAL 3 DAY, '10:15:00');
INSERT INTO MyOrb.DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (67401, 67401, '00001', 'VOUCHER', '1', '0000067401', 'Efetivo', 5.00);
