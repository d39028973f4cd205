-- Requisitioned sales and the BPe packets of the demo (ids 57501-57599):
--   contract 57501 of the customer 1 ("Passagem Requisitada", approved, 5.000,00, 10 % off the
--   invoice): itineraries 57501 Campinas (0003) → Belo Horizonte (0005), 20 tickets of category "06"
--   at 112,40, with a monthly quota of 4 tickets, and 57502 back, 10 tickets; states SP and MG;
--   a confirmed requisition 57501 of 2 tickets at 117,65 without a voucher yet;
--   line "7575" blocked for sales in this system (sold through the other one);
--   sale 57501 of the Campinas agency, sold by caixa.campinas (60007): the BPe ticket 57501 of
--   company 00001 from Campinas to Belo Horizonte (line 1001, category "06", seat 09, Rita Pacote),
--   its BPe sale item 57501 not yet sent, paid 60,00 in cash and 57,65 by debit card (Visa).
--   Like the emission's tickets, it was sold long ago for a trip in 40 days at 23:50 that no schedule
--   runs, so that no seat map, cash or day report of the demo counts it.
INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, StatusContrato, ValidoAte, TipoDesconto, Desconto,
  Complemento, TotalContrato, AssumeRegraDescto) VALUES
  (57501, 1, 'Passagem Requisitada', 'Aprovado', NULL, 'Fatura', 10, 'Secretaria de Saúde', 5000, 0);
INSERT INTO PassagemRequisitadaItinerario (Id, Contrato_Id, Seccionamento_id_Origem, Seccionamento_id_Destino,
  TipoVeiculo_Id, Quantidade, Valor, Parcial)
SELECT 57501, 57501, O.Id, D.Id, (SELECT MIN(Id) FROM TipoVeiculo WHERE CategoriaSAT = '06'), 20, 112.40, 0
  FROM Seccionamento O, Seccionamento D WHERE O.Codigo = '0003' AND D.Codigo = '0005'
UNION ALL
SELECT 57502, 57501, D.Id, O.Id, (SELECT MIN(Id) FROM TipoVeiculo WHERE CategoriaSAT = '06'), 10, 112.40, 0
  FROM Seccionamento O, Seccionamento D WHERE O.Codigo = '0003' AND D.Codigo = '0005';
INSERT INTO PassagemRequisitadaPassageiro (Id, PassagemRequisitadaItinerario_Id, Quantidade) VALUES (57501, 57501, 4);
INSERT INTO PassagemRequisitadaUF (Id, Contrato_Id, UF_Id)
SELECT 57500 + (Sigla = 'MG') + 1, 57501, Id FROM UF WHERE Sigla IN ('SP', 'MG');
INSERT INTO Requisicao (Id, Contrato_Id, NumeroManual, Seccionamento_Id_Agencia, DataEmissao, Situacao, Confirmada,
  QtdMaxPassagem) VALUES (57501, 57501, 'REQ-57501', 3, CURRENT_DATE, 'Normal', 1, 2);
INSERT INTO RequisicaoItem (Id, Requisicao_Id, Valor, Quantidade) VALUES (57501, 57501, 117.65, 2);

INSERT INTO LinhaBloqueadaZGV (Id, Codigo) VALUES (57501, '7575');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Vendedor, Usuarios_Id, DataOperacao,
  DataRegistro, HoraRegistro) VALUES
  (57501, 3, 'Venda', 1, CURRENT_DATE - INTERVAL 400 DAY + INTERVAL '10:30' HOUR_MINUTE, 60007, 60007,
   CURRENT_DATE - INTERVAL 400 DAY, CURRENT_DATE - INTERVAL 400 DAY, '10:30:00');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Hora, TipVenda, Operador) VALUES
  (57501, '00001', '00001', '       BPE', '    1', '0000057501', CURRENT_DATE - INTERVAL 400 DAY,
   CURRENT_DATE + INTERVAL 40 DAY, CURRENT_DATE + INTERVAL 40 DAY, '1001', '1001', '1', '23:50:00', '23:50:00', '06',
   '09', '0003', '0005', '0003', '0005', 112.40, 0, 5.25, 0, 0, 0, '0003', '0003', '01', 'N', '1', 'Rita Pacote',
   '57.501.001-9', 'SSP', '10:30:00', '1', '60007');
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES (57501, 57501, 112.40);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (57501, 57501, 57501);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (57501, 57501, 'Dinheiro', 60),
  (57502, 57501, 'Cartão de Débito', 57.65);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, CartaoBandeira, AutorizacaoCodigo,
  ComprovanteNSU) VALUES (57501, 57502, 'Débito', 1, 'Visa', '575010', '5750100');
