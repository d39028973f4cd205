-- Instalments, a payment to delete and a sale to record loyalty on, at agency 0002.
--
-- Ids for other seed files and tests:
--   Instalment rules of agency 0002 and line 1001: 86001 6 x 50.00 (no validity), 86002 10 x 80.00 (valid
--     this year), 86003 12 x 100.00 (its validity ended yesterday). The sale look-up chooses 10 x 80.00.
--   Payment form 86001 "Cartão" with the instalment table 1x 0 %, 2x 2.5 %, 3x 4.99 % ("Composto").
--   Sale 86001 at agency 0002, sold by caixa.vence (person 60002), of tickets 86001 (passenger 86001, CPF) and 86002
--     (passenger 86002, no CPF), 124.40 each (db/seed/MyOrb/302_Parcelas.sql): 248.80. Paid 100.00 cash,
--     148.80 by credit card in 3 instalments, and a PIX of 148.80 typed twice by mistake (payment 86003):
--     exemplos/parcelas-venda.sh looks up the instalments, deletes payment 86003 (the card operator gets a
--     "Devolução", the deletion is logged and e-mailed), checks the sale and records its loyalty
--     transaction (one item, ticket 86001).
--   TipoBilheteNaoPontuaFidelidade: types 06 and 15 earn no loyalty points.
DELETE FROM Parcelamento WHERE Id BETWEEN 86000 AND 86999;
DELETE FROM ParcelamentoSeccionamento WHERE Parcelamento_Id BETWEEN 86000 AND 86999;
DELETE FROM ParcelamentoLinha WHERE Parcelamento_Id BETWEEN 86000 AND 86999;
DELETE FROM ParcelamentoFrequencia WHERE Parcelamento_Id BETWEEN 86000 AND 86999;
DELETE FROM Frequencia WHERE Id BETWEEN 86000 AND 86999;
DELETE FROM FrequenciaVigencia WHERE Frequencia_Id BETWEEN 86000 AND 86999;
DELETE FROM Vigencia WHERE Id BETWEEN 86000 AND 86999;
INSERT INTO Parcelamento (Id, Descricao, QtdParcelas, ValorMinimo, eZGV, Confirmado) VALUES
  (86001, 'Até 6x de 50,00', 6, 50.00, 1, 1),
  (86002, 'Até 10x de 80,00 neste ano', 10, 80.00, 1, 1),
  (86003, 'Até 12x de 100,00 (encerrada)', 12, 100.00, 1, 1);
INSERT INTO ParcelamentoSeccionamento (Parcelamento_Id, Seccionamento_Id) VALUES (86001, 2), (86002, 2), (86003, 2);
INSERT INTO ParcelamentoLinha (Parcelamento_Id, Linha_Id) VALUES (86001, 1), (86002, 1), (86003, 1);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo)
VALUES (86002, 'Parcelamento neste ano', 1, 1, 1, 1, 1, 1, 1), (86003, 'Parcelamento encerrado', 1, 1, 1, 1, 1, 1, 1);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES
  (86002, MAKEDATE(YEAR(CURRENT_DATE), 1), MAKEDATE(YEAR(CURRENT_DATE) + 1, 1) - INTERVAL 1 DAY),
  (86003, CURRENT_DATE - INTERVAL 90 DAY, CURRENT_DATE - INTERVAL 1 DAY);
INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (86002, 86002), (86003, 86003);
INSERT INTO ParcelamentoFrequencia (Parcelamento_Id, Frequencia_Id) VALUES (86002, 86002), (86003, 86003);

DELETE FROM FormaPagamentoCartaoCredito WHERE FormaPagamento_Id = 86001;
DELETE FROM FormaPagamento WHERE Id = 86001;
INSERT INTO FormaPagamento (Id, Forma, Sistema, Operacao, Ativo, TipoJuros)
VALUES (86001, 'Cartão', 'Korvane PDV', 'Venda', 1, 'Composto');
INSERT INTO FormaPagamentoCartaoCredito (FormaPagamento_Id, QtdParcela, AcrescimoPorcentagem)
VALUES (86001, 1, 0), (86001, 2, 2.5), (86001, 3, 4.99);

DELETE FROM Pessoa WHERE Id BETWEEN 86001 AND 86002;
DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 86001 AND 86002;
INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario) VALUES
  (86001, 'Helena Prado', 'Helena', 'Helena.Prado@Example.com', 'Fisica', 0, 0, 0, 1, 0),
  (86002, 'Otávio Prado', 'Otávio', NULL, 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo) VALUES
  (86001, '860.010.010-06', '1985-04-12', 'Feminino'),
  (86002, NULL, '2012-08-30', 'Masculino');

DELETE FROM Venda WHERE Id = 86001;
DELETE FROM VendaItemBPe WHERE Venda_Id = 86001;
DELETE FROM VendaPagamento WHERE Venda_Id = 86001;
DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id BETWEEN 86001 AND 86003;
DELETE FROM VendaTransacaoCartao WHERE Venda_Id = 86001;
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente, Usuarios_Id, DataOperacao,
  Pessoa_Id_Vendedor)
VALUES (86001, 2, 'Venda', 0, NOW(), 86001, 60002, CURRENT_DATE, 60002);
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (86001, 86001), (86001, 86002);
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES
  (86001, 86001, 'Dinheiro', 100.00, 1),
  (86002, 86001, 'Cartão de crédito', 148.80, 1),
  (86003, 86001, 'PIX', 148.80, 1);
INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo, ComprovanteNSU,
  CartaoNumero, CartaoBandeira, Gateway)
VALUES (86002, 'Crédito', 'REDE', 3, 'DEMO86', '860002', '411111******1111', 'VISA', 'TEF');
-- The cash was posted to the card operator with agency 0002's credential (db/seed/ZGV/292_CartaoZuCard.sql).
INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor, Observacao)
VALUES ('Venda', 81001, 86001, 100.00, NULL);

INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('TipoBilheteNaoPontuaFidelidade', '06,15');
