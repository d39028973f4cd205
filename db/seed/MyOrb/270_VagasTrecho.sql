-- Tickets of tomorrow's 14:00 trip of line 7301 (trip 73001 of ZGV/270_VagasTrecho.sql): Id 73000 + seat,
-- every seat 01..44 sold from 0002 to 0041 except 05 (sold from 0003 to 0041) and 07 (sold from 0002
-- to 0003).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt,
  Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda)
SELECT 73000 + s.seq, '00001', '00001', '       BPE', '    1', LPAD(73000 + s.seq, 10, '0'), NOW(),
       CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '7301', '7301', '1', '14:00:00',
       IF(s.seq = 5, '15:30:00', '14:00:00'), '02', LPAD(s.seq, 2, '0'),
       IF(s.seq = 5, '0003', '0002'), IF(s.seq = 7, '0003', '0041'), IF(s.seq = 5, '0003', '0002'),
       IF(s.seq = 7, '0003', '0041'), 45.00, 1.20, 4.50, 0, 3.10, 0, '0002', '0002', '01', 'N', '1',
       CONCAT('PASSAGEIRO ', s.seq), LPAD(s.seq * 7331, 9, '0'), 'SSP', '07:00:00', '1'
  FROM seq_1_to_44 s;
