-- Tickets of the boarding-fee demo (db/seed/ZGV/200_EmbarqueVirtual.sql), company 00001, line 1001
-- tomorrow: 58001 boards at 0006 (terminal turnstile), 58002 boards at 0005 (e-ticket through agency
-- 0006), 58003 boards at 0006 (stocked ticket of 0006), 58004 boards at 0005 (a trip longer than every
-- band of the stock: the credit message).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass)
SELECT 58000 + s.seq, '00001', '00001', '       BPE', '    1', LPAD(58000 + s.seq, 10, '0'), NOW(),
       CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00:00', '08:00:00',
       ELT(s.seq, '0006', '0005', '0006', '0005'), '0002', ELT(s.seq, '0006', '0005', '0006', '0005'), '0002', 120.00, 6.50,
       ELT(s.seq, '0006', '0005', '0006', '0005'), ELT(s.seq, '0006', '0005', '0006', '0005'), '01', 'V', CONCAT('PASSAGEIRO TAXA ', s.seq)
  FROM seq_1_to_4 s;
