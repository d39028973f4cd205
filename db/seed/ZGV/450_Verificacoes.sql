-- Sale, agency and line look-ups at agency 0002 (Rodoviária do Tietê, id 2), company 00001:
--   - the agency's API key (told only to a session of one of its own terminals);
--   - seller 45001 "Vera Vendedora" (user 45001 "demo.vendas") with two open sales: 45001 for a
--     customer with a CPF, and 45002 paid by link (the open-sale list leaves it out);
--   - the instalment exception 45001 of the agency: up to 6 instalments for 3 sales within 30 days,
--     one sale (45001) already under it;
--   - leg 0002 x 0005 of line 1001 sold for senior passengers as line 5001, prefix "05-5001-02".
UPDATE Seccionamento SET ApiKey = 'demo-0002-5f1c' WHERE Id = 2;

INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo, eFuncionario, eCliente) VALUES
  (45001, 'Vera Vendedora', 'Vera', 'Fisica', 1, NULL), (45002, 'Paulo Passageiro', 'Paulo', 'Fisica', NULL, 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (45002, '450.450.451-05');
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Pessoa_Id_Funcionario, Tipo) VALUES
  (45001, 'demo.vendas', 'Vera Vendedora', 1, 2, 45001, 'U');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente, Pessoa_Id_Vendedor, Usuarios_Id, DataOperacao,
  DataRegistro, HoraRegistro, Sistema) VALUES
  (45001, 2, 'Venda', 0, 45002, 45001, 45001, CURRENT_DATE, CURRENT_DATE, '09:10:00', 'ZGV'),
  (45002, 2, 'Venda', 0, NULL, 45001, 45001, CURRENT_DATE, CURRENT_DATE, '09:40:00', 'ZGV');
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (45001, 45002, 'Pagamento por Link', 0);

INSERT INTO VendaParcelamentoExcecao (Id, Seccionamento_Id, Descricao, QtdMaxParcelas, QtdMaxVendas, DataExpiracao, Ativo)
  VALUES (45001, 2, 'Campanha de fim de ano', 6, 3, CURRENT_DATE + INTERVAL 30 DAY, 1);
INSERT INTO VendaParcelamentoExcecaoItem (VendaParcelamentoExcecao_Id, Venda_Id) VALUES (45001, 45001);

INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (45001, 50, 2, '05-5001-02', NULL);
INSERT INTO LinhaPrefixoTrecho (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Categoria_Codigo,
  Passagem_Tipo, Linha_Id_Trecho) VALUES (45001, 1, 2, 5, NULL, 'Idoso', 50);
