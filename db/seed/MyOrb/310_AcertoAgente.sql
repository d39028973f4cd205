-- The legacy ticket of the agent's used form 90001 and a discount granted on it yesterday at 0002 by
-- the demo cashier (SAT602); see ZGV/310_AcertoAgente.sql.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, Tarifa, Venda, Operador, CodAgExt) VALUES
  (90001, '00001', '00001', '       BPR', '    1', '0000090001', 'N', '01', 45.00,
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 16 HOUR, 'SAT602', '0002');
INSERT INTO Desconto (Id, Agencia, UsuarioSAT, Nome, DataGravacao, HoraGravacao) VALUES
  (90001, '0002', 'SAT602', 'Cliente do desconto', CURRENT_DATE - INTERVAL 1 DAY, '16:00:00');
INSERT INTO DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (90001, 90001, '00001', 'BPR', '1', '0000090001', 'Promocional', 5.00);
