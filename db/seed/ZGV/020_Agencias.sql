-- The company, its agencies and their terminals.
INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane'), (2, 'Korvane Turismo'), (3, 'Expresso Serra Azul');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2), (3, '00053', 3);
INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id, BloquearReservaPoltrona, BloquearVendaDinheiro,
  BloquearVendaGratuidade, IntermediacaoAtiva, IntermediacaoTipoTrecho, IntermediacaoVigenciaDataInicial,
  IntermediacaoVigenciaDataFinal, Pessoa_Id_Emitente, Seccionamento_Id_Administracao) VALUES
  (1, '0001', 'Administração São Paulo', 'Administração', 1, 0, 0, 0, 0, NULL, NULL, NULL, 1, NULL),
  (2, '0002', 'Rodoviária do Tietê', 'Agência Própria', 1, 0, 0, 0, 1, 'Todos', '2026-01-01', NULL, 1, 1),
  (3, '0003', 'Rodoviária de Campinas', 'Agência Própria', 2, 1, 0, 0, 0, NULL, NULL, NULL, 1, 1),
  (4, '0004', 'Rodoviária Novo Rio', 'Agência Terceirizada', 3, 0, 1, 0, 1, 'Interestadual', '2026-01-01', '2027-12-31', 1, 1),
  (5, '0005', 'Rodoviária de Belo Horizonte', 'Agência Própria', 4, 0, 0, 1, 0, NULL, NULL, NULL, 1, 1),
  (6, '0006', 'Rodoviária de Curitiba', 'Agência de Turismo', 5, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 7),
  (7, '0007', 'Administração Sul', 'Administração', 5, 0, 0, 0, 0, NULL, NULL, NULL, 1, NULL),
  (8, '0008', 'Rodoviária de Manaus', 'Agência Própria', 6, 0, 0, 0, 0, NULL, NULL, NULL, 1, 9),
  (9, '0009', 'Administração Norte', 'Administração', 6, 0, 0, 0, 0, NULL, NULL, NULL, 1, NULL);
INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES
  (1, 2, 'Tietê guichê 1'), (2, 2, 'Tietê guichê 2'), (3, 3, 'Campinas guichê 1'), (4, 4, 'Novo Rio guichê 1'),
  (5, 5, 'BH guichê 1'), (6, 6, 'Curitiba guichê 1'), (7, 8, 'Manaus guichê 1');
INSERT INTO SeccionamentoAgenciadora (Id, Seccionamento_Id, Pessoa_Id_Empresa) VALUES (1, 2, 1), (2, 2, 2), (3, 4, 3);
INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (1, 2, 1), (2, 3, 0);
INSERT INTO TaxaEmbarque (Id, Seccionamento_id) VALUES (1, 2), (2, 4), (3, 5);
