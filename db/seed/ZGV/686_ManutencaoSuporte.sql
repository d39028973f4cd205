-- Support corrections of the demo.
-- The profile "Suporte" (68600) holds the support grant ("actManutencaoSuporte" of the module
-- "ManutencaoSuporte"); its user suporte.tiete (68601, password Tiete2026, at Tietê 0002, terminal
-- TIETE-G01 / HD-TIETE-01) may correct; caixa.tiete (60001) may not.
-- Tickets of company 00001 on a line code no schedule runs (6860), sold 40 days ago for a trip 30
-- days ago, so that no seat map, cash or day report of the demo counts them:
--   68601 VIAGEM series 1 number 68601, Olga Suporte, seat 21, issued at Campinas (0003, no active
--     card terminal): its seat can be given back;
--   68602 the same trip and passenger, seat 22, issued at Campinas: a duplicate of 68601;
--   68603 Paulo Cartão, seat 23, issued at Tietê (0002), whose ZuCard terminal is active: its situation
--     and type cannot be changed.
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Perfil, Tipo) VALUES
  (68600, NULL, 'Suporte', 1, NULL, NULL, 'P');
INSERT INTO Usuarios (IdUser, Login, Senha, Nome, Ativo, NaoExpirarSenha, Seccionamento_Id, Perfil, Tipo) VALUES
  (68601, 'suporte.tiete', 'CmXb0owYeicq', 'Sílvia Suporte', 1, 1, 2, 68600, 'U');
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (68600, 68600, 'ManutencaoSuporte', 'actManutencaoSuporte', 0);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, Viagem, CodLin, Linha,
  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador, OperConf)
SELECT t.Id, '00001', '00001', '    VIAGEM', '    1', LPAD(t.Id, 10, '0'), NOW() - INTERVAL 40 DAY,
  CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE - INTERVAL 30 DAY, '6860', '6860', '1',
  '09:00:00', '09:00:00', '01', t.Poltrona, '0002', '0005', '0002', '0005', 80.00, 0, 5.25, 0, 0, t.Agencia, t.Agencia,
  '01', 'N', t.Nome, t.NumDoc, 'SSP', '10:00:00', '1', '8002', '8002'
FROM (SELECT 68601 AS Id, '21' AS Poltrona, '0003' AS Agencia, 'Olga Suporte' AS Nome, '68.601.001-1' AS NumDoc
      UNION ALL SELECT 68602, '22', '0003', 'Olga Suporte', '68.601.001-1'
      UNION ALL SELECT 68603, '23', '0002', 'Paulo Cartão', '68.603.001-3') t;
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (68601), (68602), (68603);
