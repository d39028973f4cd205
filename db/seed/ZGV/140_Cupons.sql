-- Discount coupons and an authorised discount of the demo run.
--   CupomDesconto 1401 "DEMO10": 10 %, cap 20.00, 3 uses (QuantidadeMaximaLimite set), any agency, all
--     day; one use already taken by ticket 1020 (MyOrb/140_Descontos.sql).
--   1402 "AGENCIA0002": 15 %, cap 30.00, only at agency 0002, 2 uses there.
--   1403 "UNICO": 5 %, one use per person.
--   1404 "GENERO-F": the automatic coupon for gender "Feminino", 8 %, cap 25.00.
--   1405 "MULHER": the Women's Day coupon (parameter CupomDescontoDiaMulher), 20 %, cap 40.00.
--   All valid from yesterday to 30 days ahead, issued at 0002 by user 70.
--   DescontoAutorizado 1401: 12.50 on form 00001 / model "MP" / series "A" / number 5001, confirmed,
--     for agency 0002 on trip 111 (line 1001, tomorrow 08:00) from 0002 to 0005.
--   CupomDescontoPassagem of ticket 00001 / BPE / 1 / 1020 shows DEMO10.
INSERT INTO CupomDesconto (Id, Cupom, Confirmado, Emissor, Tipo, GeneroCupom, Pessoa_Id, Percentagem,
  DescontoMaximoPermitido, TipoDesconto, DescontoTotal, VendaEmAberto, AplicarSobreDescontos, SomenteUnicaCompra,
  QuantidadeMaxima, QuantidadeMaximaLimite, DataVigenciaInicial, DataVigenciaFinal, HoraVigenciaInicial,
  HoraVigenciaFinal, Observacao, DataHoraRegistro, Seccionamento_Id, Usuario_Id) VALUES
  (1401, 'DEMO10', 1, 1, 1, NULL, NULL, 10, 20.00, 1, 0, 1, 0, 0, 3, 1, CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 30 DAY, '00:00:00', '00:00:00', 'Cupom de demonstração', NOW(), 2, 70),
  (1402, 'AGENCIA0002', 1, 1, 1, NULL, NULL, 15, 30.00, 1, 0, 0, 0, 0, 0, 1, CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 30 DAY, '00:00:00', '00:00:00', 'Somente na Rodoviária do Tietê', NOW(), 2, 70),
  (1403, 'UNICO', 1, 1, 1, NULL, NULL, 5, 10.00, 1, 0, 0, 0, 1, 0, 0, CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 30 DAY, '00:00:00', '00:00:00', 'Uma compra por passageiro', NOW(), 2, 70),
  (1404, 'GENERO-F', 1, 1, 2, 'Feminino', NULL, 8, 25.00, 1, 0, 0, 1, 0, 0, 0, CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 30 DAY, NULL, NULL, 'Cupom automático por gênero', NOW(), 2, 70),
  (1405, 'MULHER', 1, 1, 1, NULL, NULL, 20, 40.00, 1, 0, 0, 0, 0, 0, 0, CURRENT_DATE - INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 30 DAY, '00:00:00', '00:00:00', 'Dia da Mulher', NOW(), 2, 70);
INSERT INTO CupomDescontoAgencia (Id, CupomDesconto_Id, Seccionamento_Id, QuantidadeMaxima) VALUES (1401, 1402, 2, 2);
INSERT INTO CupomDescontoItem (Id, CupomDesconto_Id, MSGPA50_Id, Pessoa_Id, DataHoraRegistro) VALUES
  (1401, 1401, 1020, NULL, NOW());
INSERT INTO Parametro (Id, Nome, Valor) VALUES (1401, 'CupomDescontoDiaMulher', 'MULHER');

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (1401, 'MP', 'Bilhete de passagem');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (1401, 'A', 'Série A');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (1401, 'PASSAGEM', 'Bilhete de passagem', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (1401, 1401, 'Passagem', 1401, 1401);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Utilizado) VALUES (1401, 1401, 5001, 0);
INSERT INTO DescontoAutorizado (Id, ProdutoIndividual_Id, Viagem_Id, Seccionamento_Id_Solicitante, Seccionamento_Id_Origem,
  Seccionamento_Id_Destino, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque, ValorDescontoAutorizado, Confirmado,
  DataCancelamento) VALUES (1401, 1401, 111, 2, 2, 5, 2, 5, 12.50, 1, NULL);
