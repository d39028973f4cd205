-- Yesterday's cash-up of the demo cashier caixa.vence (agent SAT602) at agency 0002: two tickets of one
-- sale paid in cash and credit, a legacy cash sale, a collector VOUCHER, three refunded tickets (sold
-- five days ago), a re-marked ticket and a substitution of a ticket sold ten days ago
-- (ZGV/312_CaixaAgente.sql, Embarcado/312_CaixaAgente.sql).
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha, Poltrona,
  CodOrig, CodDes, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, CodAgExt, Agencia, Operador, TipoBilh, SitBilh, NomePass) VALUES
  (91001, '00001', '00001', '       BPE', '    1', '0000091001', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR, '09:00:00',
   CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '11', '0002', '0003', 80, 0, 5, 0, 0,
   '0002', '0002', 'SAT602', '00', 'N', 'Lúcia Prado'),
  (91002, '00001', '00001', '       BPE', '    1', '0000091002', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR, '09:00:00',
   CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '12', '0002', '0003', 40, 0, 5, 0, 0,
   '0002', '0002', 'SAT602', '00', 'N', 'Caio Prado'),
  (91003, '00001', '00001', '       BPE', '    1', '0000091003', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 10 HOUR, '10:00:00',
   CURRENT_DATE + INTERVAL 3 DAY, CURRENT_DATE + INTERVAL 3 DAY, '1001', '1001', '20', '0002', '0003', 60, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'N', 'Hugo Mendes'),
  (91004, '00001', '00001', '   VOUCHER', '    1', '0000091004', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 11 HOUR, '11:00:00',
   CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '1001', '1001', '30', '0002', '0003', 25, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'N', 'Passageiro embarcado'),
  (91005, '00001', '00001', '       BPE', '    1', '0000091005', CURRENT_DATE - INTERVAL 5 DAY + INTERVAL 9 HOUR, '09:00:00',
   CURRENT_DATE + INTERVAL 4 DAY, CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '05', '0002', '0003', 70, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'D', 'Rita Dias'),
  (91006, '00001', '00001', '       BPE', '    1', '0000091006', CURRENT_DATE - INTERVAL 5 DAY + INTERVAL 9 HOUR, '09:00:00',
   CURRENT_DATE + INTERVAL 4 DAY, CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '06', '0002', '0003', 55, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'D', 'Otto Dias'),
  (91007, '00001', '00001', '       BPE', '    1', '0000091007', CURRENT_DATE - INTERVAL 5 DAY + INTERVAL 9 HOUR, '09:00:00',
   CURRENT_DATE + INTERVAL 4 DAY, CURRENT_DATE + INTERVAL 4 DAY, '1001', '1001', '07', '0002', '0003', 45, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'D', 'Ana Dias'),
  (91008, '00001', '00001', '       BPE', '    1', '0000091008', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 14 HOUR, '14:00:00',
   CURRENT_DATE + INTERVAL 6 DAY, CURRENT_DATE + INTERVAL 6 DAY, '1001', '1001', '08', '0002', '0003', 50, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'N', 'Davi Souza'),
  (91009, '00001', '00001', '       BPE', '    1', '0000091009', CURRENT_DATE - INTERVAL 10 DAY + INTERVAL 9 HOUR, '09:00:00',
   CURRENT_DATE, CURRENT_DATE, '1001', '1001', '09', '0002', '0003', 90, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'S', 'Vera Lima'),
  (91010, '00001', '00001', '       BPE', '    1', '0000091010', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 15 HOUR, '15:00:00',
   CURRENT_DATE + INTERVAL 7 DAY, CURRENT_DATE + INTERVAL 7 DAY, '1001', '1001', '09', '0002', '0003', 80, 0, 0, 0, 0,
   '0002', '0002', 'SAT602', '00', 'N', 'Vera Lima');
INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (91001, 91009, 91010, 3);
