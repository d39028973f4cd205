-- BPe numbering, the agent queue's neighbours and the BPe-issue rules of the demo:
--   the workstation "DEMO-0002" of the SP centralising company (CNPJ 61584223000138) with its series
--   (the insert trigger gives it) and two numbers used, so BPe_GerarNumero answers the next one:
--     scripts/run, then GET /datasnap/rest/TSMBPe/BPe_GerarNumero/DEMO-0002/61584223000138/1
--   the non-transferable ticket types (senior and pass tickets), and the rule that agency 0002
--   (Id 2) issues BPe except for courtesy tickets.
INSERT INTO bpecontroleserie (MAC, CNPJ, TipoAmbiente) VALUES ('DEMO-0002', '61584223000138', '2')
ON DUPLICATE KEY UPDATE TipoAmbiente = VALUES(TipoAmbiente);
INSERT INTO bpehistorico (CNPJ, Serie, Numero)
SELECT CNPJ, Serie, n.Numero FROM bpecontroleserie
  JOIN (SELECT 343 AS Numero UNION ALL SELECT 344) n
 WHERE MAC = 'DEMO-0002' AND CNPJ = '61584223000138';
UPDATE TipoBilhete SET Intransferivel = 1 WHERE Codigo IN ('06', '11', '22');
INSERT INTO BPeRegraEmissao (Seccionamento_Id, TipoBilhete_Codigo, Emite) VALUES (2, NULL, 1), (2, '17', 0);
