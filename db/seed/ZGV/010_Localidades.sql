-- Countries, regions, states, towns, postal codes, districts and streets of the demo company.
INSERT INTO Pais (Id, Nome) VALUES (1, 'Brasil'), (2, 'Paraguai');
INSERT INTO Regiao (Id, Nome) VALUES (1, 'Norte'), (2, 'Sul'), (3, 'Sudeste'), (4, 'Centro-Oeste'), (5, 'Nordeste');
INSERT INTO PaisRegiao (Id, Pais_Id, Nome) VALUES (1, 1, 'Brasil'), (2, 2, 'Paraguai');
INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id, Regiao_Id, LojaTEF_MultiEmpresa) VALUES
  (1, 'São Paulo', 'SP', -180, 1, 1, 3, 0),
  (2, 'Rio de Janeiro', 'RJ', -180, 1, 1, 3, 0),
  (3, 'Minas Gerais', 'MG', -180, 1, 1, 3, 0),
  (4, 'Paraná', 'PR', -180, 1, 1, 2, 1),
  (5, 'Amazonas', 'AM', -240, 1, 1, 1, 0),
  (6, 'Mato Grosso do Sul', 'MS', -240, 1, 1, 4, 0),
  (7, 'Alto Paraná', 'AP', -180, 2, 2, NULL, 0);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES
  (1, 'São Paulo', 1), (2, 'Campinas', 1), (3, 'Rio de Janeiro', 2), (4, 'Belo Horizonte', 3),
  (5, 'Curitiba', 4), (6, 'Manaus', 5), (7, 'Campo Grande', 6), (8, 'Ribeirão Preto', 1);
INSERT INTO LocalidadeCEP (Id, CEP, Localidade_Id) VALUES
  (1, '01000-000', 1), (2, '02000-000', 1), (3, '13000-000', 2), (4, '20000-000', 3),
  (5, '30000-000', 4), (6, '80000-000', 5), (7, '69000-000', 6);
INSERT INTO Bairro (Id, Nome) VALUES (1, 'Santana'), (2, 'Centro'), (3, 'Botafogo'), (4, 'Savassi'), (5, 'Rebouças');
INSERT INTO LocalidadeBairro (Id, Localidade_Id, Bairro_Id) VALUES (1, 1, 1), (2, 1, 2), (3, 2, 2), (4, 3, 3), (5, 4, 4), (6, 5, 5);
INSERT INTO Logradouro (Id, Nome) VALUES (1, 'Avenida Cruzeiro do Sul'), (2, 'Rua Doutor Ricardo'), (3, 'Praia de Botafogo');
INSERT INTO LocalidadeLogradouro (Id, CEP, Complemento, Localidade_Id, Logradouro_Id, LocalidadeBairro_Id_Inicial, LocalidadeBairro_Id_Final) VALUES
  (1, '02030-000', 'de 1000 a 2000 (lado par)', 1, 1, 1, 2),
  (2, '13010-000', NULL, 2, 2, 3, NULL),
  (3, '22250-040', NULL, 3, 3, 4, 4);
