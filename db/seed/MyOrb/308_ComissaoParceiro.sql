-- The tickets sold at the partner agency 0004 (Rio de Janeiro to São Paulo): two yesterday, two today.
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, CodOrig, CodDes, Tarifa, Seguro, Pedagio, Balsa,
  TaxaEmb, NomePass, Venda, Agencia) VALUES
  (89001, '00001', '00001', 'BPE', '1', '0000089001', 'N', '01', '0004', '0002', 100.00, 0, 0, 0, 5.00, 'Rita Lopes',
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR, '0004'),
  (89002, '00001', '00001', 'BPE', '1', '0000089002', 'N', '01', '0004', '0002', 150.00, 0, 0, 0, 5.00, 'Caio Nunes',
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 15 HOUR, '0004'),
  (89003, '00001', '00001', 'BPE', '1', '0000089003', 'N', '01', '0004', '0002', 120.00, 0, 0, 0, 5.00, 'Lia Souza',
   CURRENT_DATE + INTERVAL 8 HOUR, '0004'),
  (89004, '00001', '00001', 'BPE', '1', '0000089004', 'N', '01', '0004', '0002', 80.00, 0, 0, 0, 5.00, 'Davi Melo',
   CURRENT_DATE + INTERVAL 10 HOUR, '0004');
