-- SCD cash vouchers (TSMDevolucao's SCD look-ups, reprint and write-off):
--   company 00640 "Expresso Vale do Café Ltda" (person 64050, CNPJ 64.050.000/0001-40, residential
--     address in São Paulo) and its agency 6405 "Agência Paulista SCD" (id 64050, issuer person 64050);
--   operator user 64050 "demo.scd", employee person 64051 "Sérgio Bilheteiro";
--   tickets MyOrb.MSGPA50 64050 and 64051 (BPE series 1, numbers 64050 and 64051) of company 00640,
--     0002 x 0005, sold at 6405 and refunded ("D");
--   refund 64050, number 6405, "SCD" confirmed 31 days ago at 6405, released yesterday: item 64050
--     (ticket 64050, 45.00, voucher 64050A1B2C3D4E5F60718293A4B5C6D7);
--   refund 64051, number 6406, "SCD" confirmed today at 6405, released in 30 days (next month): item 64051
--     (ticket 64051, 30.00, voucher 64051F0E1D2C3B4A5968778695A4B3C2);
--   an open reprint authorisation (SCDAutorizacao 64050) of ticket 64050.
-- The refund numbers stay below the demo's other refunds, so the next drawn number is as without them.
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eEmpresa, eFuncionario) VALUES
  (64050, 'Expresso Vale do Café Ltda', 'Vale do Café', 'Juridica', 1, 0),
  (64051, 'Sérgio Bilheteiro', 'Sérgio', 'Fisica', 0, 1);
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (64050, '00640', 64050);
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (64050, '64.050.000/0001-40', '640.500.000.111');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, Numero, Logradouro, Bairro, CEP) VALUES
  (64050, 64050, 'Residencial', 1, 640, 'Avenida Paulista', 'Bela Vista', '01310-100');
INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id, Pessoa_Id_Emitente) VALUES
  (64050, '6405', 'Agência Paulista SCD', 'Agência Própria', 1, 64050);
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Pessoa_Id_Funcionario, Tipo) VALUES
  (64050, 'demo.scd', 'Sérgio Bilheteiro', 1, 64050, 64051, 'U');

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, CodAgExt,
  Agencia, TipoBilh, SitBilh, NomePass, NumDoc)
SELECT t.Id, '00640', '00640', '       BPE', '    1', LPAD(t.Id, 10, '0'), t.Venda, t.Viagem, t.Viagem, '1001', '1001',
  '1', '08:00:00', '08:00:00', '06', t.Poltrona, '0002', '0005', '0002', '0005', t.Tarifa, 0, 0, 0, 0, '6405', '6405', '01',
  'D', t.Nome, t.Documento
FROM (SELECT 64050 AS Id, CURRENT_DATE - INTERVAL 40 DAY + INTERVAL 10 HOUR AS Venda, CURRENT_DATE - INTERVAL 20 DAY AS Viagem,
             '14' AS Poltrona, 45.00 AS Tarifa, 'Marta Andrade' AS Nome, '640.500.001-10' AS Documento
      UNION ALL SELECT 64051, CURRENT_DATE - INTERVAL 5 DAY + INTERVAL 10 HOUR, CURRENT_DATE + INTERVAL 10 DAY, '15', 30.00,
             'Otávio Prado', '640.510.001-20') t;

INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Confirmada, Automatica, DevolucaoPassagemTipo_Id, DataRegistro,
  HoraRegistro, DataOperacao, DataLiberarPagamento, Seccionamento_Id_AgenciaEmitente, Usuario_Id, Pessoa_Id_AgenteEmitente,
  Obs, ValorRestituirViaAgencia, RestituirCarteiraDigital) VALUES
  (64050, 6405, 'SCD', 1, 0, NULL, CURRENT_DATE - INTERVAL 31 DAY, '11:00:00', CURRENT_DATE - INTERVAL 31 DAY,
   CURRENT_DATE - INTERVAL 1 DAY, 64050, 64050, 64051, 'Desistência', 45.00, 0),
  (64051, 6406, 'SCD', 1, 0, NULL, CURRENT_DATE, '09:00:00', CURRENT_DATE, CURRENT_DATE + INTERVAL 30 DAY, 64050, 64050,
   64051, 'Desistência', 30.00, 0);
INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro, ValorCredito, Credito, ValorCashback,
  Identificador) VALUES
  (64050, 64050, 64050, 45.00, 0, 0, 0, '64050A1B2C3D4E5F60718293A4B5C6D7'),
  (64051, 64051, 64051, 30.00, 0, 0, 0, '64051F0E1D2C3B4A5968778695A4B3C2');

INSERT INTO SCDAutorizacao (Id, Passagem_Id) VALUES (64050, 64050);
