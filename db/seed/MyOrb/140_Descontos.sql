-- The discount receipt of demo ticket 1020 (trip 111, 00001 / BPE / 1 / 0000001020): a 10 % DEMO10
-- coupon on its 189.90 fare, capped at 20.00, given at 0002; its coupon use is in ZGV/140_Cupons.sql.
INSERT INTO Desconto (Id, Agencia, UsuarioSAT, Nome, Telefone, DataGravacao, HoraGravacao, ReciboManual) VALUES
  (1401, '0002', 'demo.pessoas', 'PASSAGEIRO 20', '(11) 3000-0000', CURRENT_DATE, '07:00:00', 0);
INSERT INTO DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto, DataCaixa) VALUES
  (1401, 1401, '00001', 'BPE', '1', '0000001020', 'Efetivo', 18.99, NULL);
