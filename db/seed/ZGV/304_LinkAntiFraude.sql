-- A tele-sale of the demo run with its payment link and anti-fraud analyses.
--
-- Ids for other seed files and tests:
--   Pessoa 87000 Beatriz Moura (natural person with CPF, e-mail and telephone), the buyer; Pessoa 87001
--     Caio Moura (natural person without CPF), the second passenger.
--   Sale 87000 at agency 0002, unconfirmed, customer 87000, of tickets 87000 (Beatriz, 94.40) and 87001
--     (Caio, 94.40; it replaces ticket 87002 of 80.00 of the earlier sale 87001, link PassagemVinculo
--     87000 of type 3), paid 100.00 cash and 88.80 debit (card 516292******0345).
--   Its payment link VendaPagamentoLink 87000 as the outside service records it, and two analyses:
--     87000 "APR" (approved) and 87001 left empty by an error answer of the service.
--   The payment-link and anti-fraud services point at a dead local port and carry placeholder keys, so a
--     call from the demo gives the "Request Error" answer.
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario)
VALUES (87000, 'Beatriz Moura', 'Beatriz', '(11) 98888-7777', 'beatriz@example.com', 'Fisica', 0, 0, 0, 1, 0),
       (87001, 'Caio Moura', 'Caio', NULL, NULL, 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, DataNascimento, Sexo) VALUES
  (87000, '870.000.010-89', '1986-02-14', 'Feminino'),
  (87001, NULL, '2014-08-30', 'Masculino');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente) VALUES
  (87001, 2, 'Venda', 1, NOW() - INTERVAL 20 DAY, 87000),
  (87000, 2, 'Venda', 0, NOW(), 87000);
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (87001, 87002), (87000, 87000), (87000, 87001);
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (87000, 87002, 87001, 3);
INSERT INTO VendaSubstituicao (Venda_Id, PassagemVinculo_Id, ValorDiferenca, ValorRecebido, DataHoraRegistro, TipoEmissao)
VALUES (87000, 87000, 14.40, 14.40, NOW(), 'BPe');

INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES
  (87000, 87000, 'Dinheiro', 100.00, NULL),
  (87001, 87000, 'Cartão de débito', 88.80, NULL);
INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo, EstabelecimentoCodigo,
  ComprovanteNSU, CartaoNumero, CartaoBandeira, DataHoraTransacao, Gateway)
VALUES (87001, 'Débito', 'REDE', 1, 'A87001', 'EST-0002', 'NSU87001', '516292******0345', 'MASTERCARD', NOW(), 'TEF');

INSERT INTO VendaPagamentoLink (Id, Venda_Id, Link, LinkCurto, CodigoEstabelecimento, DataHoraCriacao, DataHoraExpiracao)
VALUES (87000, 87000, 'https://pagamento.korvane-demo.example/link/87000', 'https://lk.korvane-demo.example/c/87000',
        'EST-0002', NOW(), NOW() + INTERVAL 30 MINUTE);

INSERT INTO VendaTransacaoAntiFraude (Id, Venda_Id, eStatus, eMensagem, CartaoNumero) VALUES
  (87000, 87000, 'APR', 'Transação aprovada', '411122******4444'),
  (87001, 87000, '', '', '516292******0345');

INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('PagamentoPorLinkURL', 'http://127.0.0.1:9'),
  ('TokenLinkPagamentoKorvanePDV', 'X-Link-Chave|demo-chave-link'),
  ('TempoExpiracaoLinkPagamento', '30'),
  ('ValorParcelaMinimaTEF', '30'),
  ('QtdParcelaMaximaTEF', '12'),
  ('AntifraudeTelevendaURL', 'https://127.0.0.1:9/antifraude'),
  ('AntifraudeTelevendaToken', 'TRVN zgv:zgv-00000000-0000-0000-0000-000000000000'),
  ('AntifraudeTelevendaTokenHomologacao', 'TRVN zgv:demo000'),
  ('AntifraudeTelevendaDominioEmail', 'televenda.korvane-demo.example');
