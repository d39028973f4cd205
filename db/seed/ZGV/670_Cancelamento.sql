-- Ticket cancellations of the demo at the Tietê agency (0002, id 2), on the 08:00 trip 121 of line 1001
-- the day after tomorrow (company 00001, 040_Rede.sql), sold yesterday by Tereza (60001, caixa.tiete).
-- Ids 67050 to 67099.
--
--   1. Carla Menezes (Pessoa 67050) gives up her trip: fiscal-printer ticket 67050 (ECF series 1, seat
--      31, fare 80.00) of sale 67050, with
--        her daughter's child-seat ticket 67051 (seat 32, a child link, Tipo 2), insured by the
--          travel-insurance voucher 67052 ("27", VOUCHER series 2, Tipo 11 from the child) with its
--          insurance row SeguroViagemPassagem 67050;
--        the excess-baggage ticket 67053 ("10", ExcessoBagagem 67050);
--        a discount receipt (MyOrb.Desconto 67050, a "Recurso" discount of 8.00) and a use of the
--          coupon "VOLTA10" (CupomDesconto 67050).
--   2. Rafael Souza (Pessoa 67055) travels on a disabled-person pass that requires a companion
--      (PessoaPasse 67050, institution 701 of 070_Pessoas.sql): his ticket 67055 ("06", seat 33) and
--      the companion's ticket 67056 ("06", seat 34, Bruno Souza) of sale 67051, both recorded on the
--      pass (PessoaPassePassagem).
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario) VALUES
  (67050, 'Carla Menezes', 'Carla', 'Fisica', 0, 0, 0, 1, 0),
  (67051, 'Lívia Menezes', 'Lívia', 'Fisica', 0, 0, 0, 1, 0),
  (67055, 'Rafael Souza', 'Rafael', 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Obs, Confirmado,
  ObrigatorioAcompanhante, PasseLivreDigital) VALUES
  (67050, CURRENT_DATE - INTERVAL 60 DAY, '670', 'Deficiente', 701, 67055, 'Acompanhante obrigatório', 1, 1, 0);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataRegistro, HoraRegistro, Pessoa_Id_Cliente,
  Pessoa_Id_Vendedor) VALUES
  (67050, 2, 'Venda', 1, NOW() - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '11:00:00', 67050, 60001),
  (67051, 2, 'Venda', 1, NOW() - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY, '11:10:00', 67055, 60001);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (67050, 67050, 'Dinheiro', 139.60);

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  Desconto, CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, LPAD(t.Id, 10, '0'), NOW() - INTERVAL 1 DAY, CURRENT_DATE - INTERVAL 1 DAY,
  CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '01',
  t.Poltrona, '0002', '0005', '0002', '0005', t.Tarifa, 0, 0, 0, 0, t.Desconto, '0002', '0002', t.TipoBilh, 'N', t.Nome,
  t.NumDoc, 'SSP', '11:00:00', '1', '8002'
FROM (SELECT 67050 AS Id, '       ECF' AS Modelo, '    1' AS Serie, '31' AS Poltrona, 80.00 AS Tarifa, 8.00 AS Desconto,
             '01' AS TipoBilh, 'Carla Menezes' AS Nome, '670.500.500-10' AS NumDoc
      UNION ALL SELECT 67051, '       ECF', '    1', '32', 40.00, 0, '01', 'Lívia Menezes', '67.051.001-1'
      UNION ALL SELECT 67052, '   VOUCHER', '    2', NULL, 3.60, 0, '27', 'Lívia Menezes', '67.051.001-1'
      UNION ALL SELECT 67053, '       ECF', '    1', NULL, 24.00, 0, '10', 'Carla Menezes', '670.500.500-10'
      UNION ALL SELECT 67055, '       ECF', '    1', '33', 0, 0, '06', 'Rafael Souza', '670.550.550-20'
      UNION ALL SELECT 67056, '       ECF', '    1', '34', 0, 0, '06', 'Bruno Souza', '670.560.560-30') t;
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, ValorTotalPago, Pessoa_Id, Passageiro_Id, Viagem_Id)
VALUES
  (67050, 67050, 80.00, 72.00, 67050, 67050, 121), (67051, 67051, 40.00, 40.00, 67050, 67051, 121),
  (67052, 67052, 3.60, 3.60, 67050, 67051, 121), (67053, 67053, 24.00, 24.00, 67050, 67050, 121),
  (67055, 67055, 0, 0, 67055, 67055, 121), (67056, 67056, 0, 0, 67055, 0, 121);
INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES
  (67050, 67050, 67050), (67051, 67050, 67051), (67053, 67050, 67053), (67055, 67051, 67055), (67056, 67051, 67056);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (67052, 67050, 67052);

-- The child link, the child's insurance and the excess baggage.
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (67050, 67050, 67051, 2), (67051, 67051, 67052, 11);
INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, CanalVenda, Seguradora, Operacao, DataHoraRegistro)
  VALUES (67050, 67052, 3.60, 'Agência', 'Certificado', 'Emissão', NOW() - INTERVAL 1 DAY);
INSERT INTO ExcessoBagagem (Id, Passagem_Id_Excesso, Passagem_Id_Bilhete) VALUES (67050, 67053, 67050);

-- Carla's discount receipt and her use of the return coupon.
INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, Nome, DataGravacao, HoraGravacao, ReciboManual) VALUES
  (67050, '0002', '8002', 'Carla Menezes', CURRENT_DATE - INTERVAL 1 DAY, '11:00:00', 0);
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (67050, '00001', 'ECF', '1', '0000067050', 'Recurso', 8.00);
INSERT INTO CupomDesconto (Id, Cupom, Confirmado, Emissor, Tipo, Percentagem, DescontoMaximoPermitido,
  DataVigenciaInicial, DataVigenciaFinal) VALUES
  (67050, 'VOLTA10', 1, 1, 0, 10, 8, CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 30 DAY);
INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id, Pessoa_Id, DataHoraRegistro, Valor) VALUES
  (67050, 67050, 67050, NOW() - INTERVAL 1 DAY, 8.00);

-- Rafael's pass and the two tickets issued on it.
INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (67050, 67055), (67050, 67056);
