-- A ticket sold today at agency 0002 by the demo cashier caixa.vence, taken into his open cash
-- (ZGV/296_MovimentoFinanceiro.sql).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Poltrona, CodOrig,
  CodDes, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, Agencia, TipoBilh, SitBilh, NomePass)
VALUES (83001, '00001', '00001', '       BPE', '    1', '0000083001', CURRENT_DATE + INTERVAL 8 HOUR,
        CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '40', '0002', '0005',
        86.90, 2.10, 6.50, 0, 0, '0002', '01', 'N', 'Renata Prado');
