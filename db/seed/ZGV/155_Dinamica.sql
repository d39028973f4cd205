-- Demo rows of the benefit adjustments of the fare (the own-rule trip sold over overlapping legs and the
-- schedule that sells senior seats are the fare engine's, 150_MotorTarifa.sql).
--   VendaBilhete 51001: a confirmed promotional action of 15 % that keeps the passenger's resource
--     discounts (TipoBilhete 28): a request with eAcaoPromocional and AcaoPromocional_Id 51001 records
--     the fare less 15 % as a net fare, with the action's message.
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado, DataInicial, DescontoTipo, DescontoValor,
  PermitirAplicarDesconto, PermitirDescontoFaixaEtaria, BilheteMensagem) VALUES
  (51001, 28, 'Menu como Ação Promocional', 1, '2026-01-01', 'Percentual', 15, 1, 0, 'Aniversariante: 15% de desconto');
