-- A phone-sale ALP to check in at the Tietê agency (0002, Id 2), ids 69201-69209:
--   ALP 69201 "Televenda", confirmed (Numero 69201), issued at 0002 for Belo Horizonte (0005), customer
--   42001 Marta Cliente: itinerary 69201, 2 seats 0003 x 0005 (boarding 0003, alighting 0005), holding
--   reservations 69201 and 69202 of tickets 69201 and 69202 (model "   RESERVA", today 23:59, fare 61.35
--   and 48.90, passengers Paula and Pedro Checkin);
--   check-in sale 69201 at 0002 by Tiago Agente (employee 8002, user 81);
--   computerised ticket forms of company 00001, model CKI, series C, numbers 1 to 5, held at 0002 by
--   Tiago Agente. TSMAlp.EmissaoWebChekin(69201, 69201, Tiago's session, a form, false, …) issues the two
--   tickets on forms 1 and 2 ("12"), closes the ALP with one counterpart and releases the reservations;
--   a second call writes nothing.
-- Electronic tickets stay off for every agency (the check-in reads the setting; the demo had none).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('BPeHabilitado_Seccionamento', '0');

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, CodAgExt,
  Agencia, SitBilh, NomePass, NumDoc, OrgExp, Fone) VALUES
  (69201, '00001', '00001', '   RESERVA', '    9', '0000692010', NOW(), CURRENT_DATE, CURRENT_DATE, '1001', '1001', '1',
   '23:59:00', '23:59:00', '01', '21', '0003', '0005', '0003', '0005', 61.35, 0, 4.50, 0, 0, '0002', '0002', 'N',
   'Paula Checkin', '69.201.001-1', 'SSP', '(11) 96920-0001'),
  (69202, '00001', '00001', '   RESERVA', '    9', '0000692020', NOW(), CURRENT_DATE, CURRENT_DATE, '1001', '1001', '1',
   '23:59:00', '23:59:00', '01', '22', '0003', '0005', '0003', '0005', 48.90, 0, 4.50, 0, 0, '0002', '0002', 'N',
   'Pedro Checkin', '69.201.002-2', 'SSP', '(11) 96920-0002');

INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Nome_Destino, DataValidade, ValorDespesa, ValorDinheiro, Obs) VALUES
  (69201, 'Televenda', 1, 69201, 0, CURRENT_DATE - INTERVAL 2 DAY, CURRENT_DATE - INTERVAL 2 DAY, '15:00:00', 1, 2, 5,
   801, 42001, 'Paula Checkin', CURRENT_DATE + INTERVAL 30 DAY, 0, 0, 'Check-in na agência');
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Tarifa, Seguro,
  TaxaEmbarque) VALUES (69201, 69201, 2, 3, 5, 110.25, 0, 9.00);
INSERT INTO AlpPassagemRecurso (Id, AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES
  (69201, 69201, 3, 5);
INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id, DataReserva) VALUES
  (69201, 69201, 69201, CURRENT_DATE - INTERVAL 2 DAY), (69202, 69201, 69202, CURRENT_DATE - INTERVAL 2 DAY);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Vendedor, DataOperacao) VALUES
  (69201, 2, 'Venda', 0, NOW(), 801, CURRENT_DATE);

INSERT INTO Embalagem (Id, Descricao, Divisivel, Quantidade) VALUES (69201, 'Bobina de check-in', 1, 5);
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (69201, 'CKI', 'Bilhete de check-in informatizado');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (69201, 'C', 'Série C');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado) VALUES
  (69201, 'CKI00001', 'Bilhete de check-in informatizado', 69201, 1, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES (69201, 69201, 'Passagem', 'Normal', 1, 69201, 69201, 1, 5, 0);
INSERT INTO EntradaEstoque (Id, Seccionamento_Id, DataEntrada, HoraEntrada, Confirmada) VALUES
  (69201, 2, CURRENT_DATE - INTERVAL 3 DAY, '09:00:00', 1);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade) VALUES
  (69201, 69201, 69201, 1, 5, NULL);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, EntradaEstoque_Id,
  EmTransito, Cancelado) VALUES
  (69201, 69201, 1, 2, 801, 69201, 0, 0), (69202, 69201, 2, 2, 801, 69201, 0, 0), (69203, 69201, 3, 2, 801, 69201, 0, 0),
  (69204, 69201, 4, 2, 801, 69201, 0, 0), (69205, 69201, 5, 2, 801, 69201, 0, 0);
