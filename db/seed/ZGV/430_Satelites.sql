-- Ticket-satellite demo (tickets in MyOrb/430_Satelites.sql): the cash discount of ticket 95001 (9.50,
-- 5 %), sale 95001 of the Tietê agency (0002) for a re-marking receipt, and the agencies whose
-- re-marking is not charged (SeccNaoCobraRemarcacaoPass: 0012 and 0040), with the receipt 95000 of an
-- earlier re-marking of ticket 95001 (new receipts follow it).
INSERT INTO MSGPA50Componente (Id, MSGPA50_Id, Tipo, Valor, Referencia) VALUES (95001, 95001, 'Desconto à vista', 9.50, 5);
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, DataRegistro, HoraRegistro,
  Usuarios_Id, Pessoa_Id_Vendedor, Sistema) VALUES
  (95001, 2, 'Remarcação', 0, NOW(), CURRENT_DATE, CURRENT_DATE, CURTIME(), 60002, 60002, 'ZGV');
INSERT INTO Parametro (Nome, Valor) VALUES ('SeccNaoCobraRemarcacaoPass', '0012;0040');
INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor, PassReimpressa) VALUES (95000, 95001, 95001, 12.5, 1);
