-- Refunds prepared ticket by ticket as entities and confirmed later (TSMDevolucao.DevolucaoPassagemItem,
-- CarregarDevolucao, Execute, ExecuteItens, ConfirmarDevolucaoPassagem and the refund look-ups), ids
-- 64201-64299:
--   tickets 64201, 64202 and 64203: BPe of company 00001, series 1, numbered as their ids, Campinas (0003)
--     to Belo Horizonte (0005), open date, fare 50.00 + boarding fee 5.00, of sale 64201 of Campinas
--     (id 3) bought by Marcos Prado (person 64201) and paid 165.00 in cash (settlement plan 64201, plan 10);
--   refund type 64201 "Desistência preparada", open to agencies;
--   refund 64201, prepared at Campinas by Carla (user 60007) and not yet confirmed (no number), of tickets
--     64201 and 64202 (items 64201 and 64202, 52.50 cash each), the fine charged and the boarding fee
--     returned, 105.00 back at the agency;
--   refund 64202, prepared at Pouso Alegre (0042, id 42), of ticket 64203 (item 64203); Pouso Alegre is
--     listed in SeccNaoConfDevolucao, so its refunds are not confirmed there.
INSERT INTO Parametro (Nome, Valor) VALUES ('SeccNaoConfDevolucao', '0042')
ON DUPLICATE KEY UPDATE Valor = CONCAT(Valor, ';0042');

INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eCliente) VALUES (64201, 'Marcos Prado', 'Marcos', 'Fisica', 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (64201, '642.010.010-08');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, DataRegistro, Pessoa_Id_Vendedor,
  Usuarios_Id, Pessoa_Id_Cliente, Sistema) VALUES
  (64201, 3, 'Venda', 1, CURRENT_DATE + INTERVAL '09:00' HOUR_MINUTE, CURRENT_DATE, CURRENT_DATE, 60007, 60007, 64201, 'ZGV');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, CodLin, Linha, Sentido, Categ,
  Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt, Agencia, TipoBilh,
  SitBilh, Tipo, NomePass, NumDoc, OrgExp, TipVenda, Operador)
SELECT t.Id, '00001', '00001', '       BPE', '    1', LPAD(t.Id, 10, '0'), CURRENT_DATE, '09:00:00', '1001', '1001', '1',
  '06', '', '0003', '0005', '0003', '0005', 50.00, 0, 5.00, 0, 0, 0, '0003', '0003', '01', 'N', '1', 'Marcos Prado',
  '642.010.010-08', 'SSP', '1', '60007'
FROM (SELECT 64201 AS Id UNION ALL SELECT 64202 UNION ALL SELECT 64203) t;
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (64201, 64201, 64201), (64202, 64201, 64202), (64203, 64201, 64203);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (64201, 10, 165.00);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (64201, 64201, 64201);

INSERT INTO DevolucaoPassagemTipo (Id, Descricao, Agencia) VALUES (64201, 'Desistência preparada', 1);
INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Confirmada, DataOperacao, DataRegistro, HoraRegistro,
  Seccionamento_Id_AgenciaEmitente, Usuario_Id, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, DevolucaoPassagemTipo_Id, Obs,
  CobrarMulta, DevolverTaxaEmb, ValorMulta, ValorRestituirViaAgencia, ValorRestituirViaFatura) VALUES
  (64201, NULL, 'Devolução', 0, CURRENT_DATE, CURRENT_DATE, '09:30:00', 3, 60007, 60007, 64201, 64201, 'Desistiu da viagem',
   1, 1, 5.00, 105.00, 0),
  (64202, NULL, 'Devolução', 0, CURRENT_DATE, CURRENT_DATE, '09:40:00', 42, 60007, 60007, 64201, 64201, 'Pouso Alegre',
   1, 1, 2.50, 52.50, 0);
INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho, ValorDinheiro,
  ValorCredito, Credito, eForaDoPrazo) VALUES
  (64201, 64201, 64201, 0, 0, 52.50, 0, 0, 0), (64202, 64201, 64202, 0, 0, 52.50, 0, 0, 0),
  (64203, 64202, 64203, 0, 0, 52.50, 0, 0, 0);
