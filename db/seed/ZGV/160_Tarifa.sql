-- Taxes, insurance and fare classes of the demo company, read by the fare module (TSMTarifa).
--
-- Ids and codes for other seed files and tests:
--   UF.ICMSSaida: SP 12 %, RJ 20 %, MG 18 %, PR 19.5 %, AM 20 %, MS 17 %; AP without a rate.
--   UFBaseICMS 1: in MG the ICMS base is the fare, the boarding fee and the toll (not the insurance
--     nor the ferry); the other states take the fare alone.
--   Parametro "OutrosTributos": 3.65 %.
--   SeguroViagemPreco 1: 4.90 on any trip (Vigencia 800 of 080_Tarifas.sql); 2: 6.50 on line 1001
--     from 0002 to 0005.
--   SeguroViagemCertificado 1..3 of company 00001 (1 attached to ticket 1017 by
--     SeguroViagemPassagem 1, so 2 and 3 are in stock); 4 of company 00002, attached (none in stock).
--   ClasseTarifaria 1 "Promocional", 2 "Flexível"; ticket 1017 (MyOrb/040_Passagens.sql) is of
--     class 1, "Desconto" 10 % (ClasseTarifariaPassagem 1).
UPDATE UF SET ICMSSaida = CASE Sigla WHEN 'SP' THEN 12 WHEN 'RJ' THEN 20 WHEN 'MG' THEN 18 WHEN 'PR' THEN 19.5
                                     WHEN 'AM' THEN 20 WHEN 'MS' THEN 17 ELSE NULL END;
INSERT INTO UFBaseICMS (Id, UF_Id, eTarifa, eTaxaEmbarque, eSeguro, ePedagio, eBalsa) VALUES (1, 3, 1, 1, 0, 1, 0);
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '3,65');
INSERT INTO SeguroViagemPreco (Id, Seccionamento_Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino,
  Vigencia_Id, Preco, Ativo) VALUES
  (1, NULL, NULL, NULL, NULL, 800, 4.90, 1), (2, NULL, 1, 2, 5, 800, 6.50, 1);
INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Numero) VALUES
  (1, '00001', 'SV-000001'), (2, '00001', 'SV-000002'), (3, '00001', 'SV-000003'), (4, '00002', 'SV-900001');
INSERT INTO SeguroViagemPassagem (Id, SeguroViagemCertificado_Id, Passagem_Id) VALUES (1, 1, 1017), (2, 4, NULL);
INSERT INTO ClasseTarifaria (Id, Descricao) VALUES (1, 'Promocional'), (2, 'Flexível');
INSERT INTO ClasseTarifariaPassagem (Id, Passagem_Id, ClasseTarifaria_Id, Tipo, Percentual) VALUES (1, 1017, 1, 'Desconto', 10);
