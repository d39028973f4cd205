-- Customer registration of the demo run: the simplified registration, its score and privacy log, the
-- senior and youth registrations and the erasure.
--
-- Ids and codes for other seed files and tests:
--   Parametro "IdadeIdoso" and "IdadeIdosa" 60.
--   PessoaNomeGenero: first names with their sex (Maria, Ana, Helena, Lúcia, Teresa: Feminino; João,
--     José, Pedro, Rafael, Carlos: Masculino).
--   CadastroClientePontuacaoPeso: the nine weights of the registration score.
--   Pessoa 56001 Helena Duarte, customer, CPF 560.010.010-81 (bare 56001001081), phones, e-mail and a
--     "Residencial" address in Campinas; registered by the demo operator 70 at agency 2 (score header
--     56001 with its items, privacy-log row 56001). An "Alteração" of her phone through
--     InserirAtualizarPessoaSimplificadaV2 adds an item "Telefone"/"Alterar" and a privacy-log line.
--   Pessoa 56002 Lúcia Prado, 59 years old, CPF 168.995.350-09: ValidarIdadeIdoso refuses her.
--   Pessoa 56003 Teresa Lima, 61 years old, CPF 390.533.447-05, senior registration 56003 "Pendente".
--   Pessoa 56004 Pedro Alves, CPF 047.285.619-76, youth registration 56004 "Pendente".
--   Pessoa 56005 Rafael Nunes, CPF 714.602.380-01 (bare 71460238001), with a row in every table that
--     depends on a customer (benefits, passenger, pass 56005 with its satellites, card, dependent,
--     contact, employee 56005 with audit and leave, tax-registry answer, privacy log, sale 56005,
--     wallet 56005 and PIX refund account 56005): ExcluirCadastroPessoa(56005, 70) erases him, after
--     which Pessoa_Id('71460238001') answers 0 and sale 56005 still names person 56005.
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('IdadeIdoso', '60'), ('IdadeIdosa', '60');
INSERT IGNORE INTO PessoaNomeGenero (Nome, Genero, Cadastros) VALUES
  ('Maria', 'Feminino', 40), ('Ana', 'Feminino', 25), ('Helena', 'Feminino', 8), ('Lúcia', 'Feminino', 6),
  ('Teresa', 'Feminino', 5), ('João', 'Masculino', 30), ('José', 'Masculino', 28), ('Pedro', 'Masculino', 12),
  ('Rafael', 'Masculino', 9), ('Carlos', 'Masculino', 15);
INSERT INTO CadastroClientePontuacaoPeso (Id, Campo, Peso) VALUES
  (56001, 'CPF', 20), (56002, 'Nome', 15), (56003, 'Celular', 15), (56004, 'Telefone', 5), (56005, 'Documento', 10),
  (56006, 'Email', 15), (56007, 'Cidade', 10), (56008, 'DataNascimento', 5), (56009, 'Sexo', 5);

INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo, eCliente) VALUES
  (56001, 'Helena Duarte', 'Helena Duarte', '(19) 3222-1010', '(19) 99876-5432', 'helena.duarte@example.com', 'Fisica', 1),
  (56002, 'Lúcia Prado', 'Lúcia Prado', '(11) 3030-4040', NULL, NULL, 'Fisica', 1),
  (56003, 'Teresa Lima', 'Teresa Lima', '(11) 3131-4141', NULL, NULL, 'Fisica', 1),
  (56004, 'Pedro Alves', 'Pedro Alves', NULL, '(21) 98765-1234', NULL, 'Fisica', 1),
  (56005, 'Rafael Nunes', 'Rafael', '(31) 3333-2222', '(31) 99999-1111', 'rafael.nunes@example.com', 'Fisica', 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo, EstadoCivil, NomeMae) VALUES
  (56001, '560.010.010-81', '23.456.789-0', '1988-07-21', 'Feminino', 'Solteira', NULL),
  (56002, '168.995.350-09', NULL, CURRENT_DATE - INTERVAL 59 YEAR, 'Feminino', NULL, NULL),
  (56003, '390.533.447-05', NULL, CURRENT_DATE - INTERVAL 61 YEAR, 'Feminino', NULL, NULL),
  (56004, '047.285.619-76', NULL, CURRENT_DATE - INTERVAL 20 YEAR, 'Masculino', NULL, NULL),
  (56005, '714.602.380-01', 'MG-12.345.678', '1979-03-14', 'Masculino', 'Casado', 'Joana Nunes');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, LocalidadeCEP_Id, Numero, Complemento, Logradouro, Bairro, CEP) VALUES
  (56001, 56001, 'Residencial', 2, 3, 455, 'casa 2', 'Avenida Andrade Neves', 'Centro', '13013-160'),
  (56005, 56005, 'Residencial', 4, 5, 90, 'apto 12', 'Rua da Bahia', 'Centro', '30160-010');
INSERT INTO PessoaSituacao (Id, Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs) VALUES
  (56001, 70, 56001, 'Normal', CURRENT_DATE - INTERVAL 10 DAY, '10:00:00', 'Cadastro simplificado'),
  (56003, 70, 56003, 'Idoso', CURRENT_DATE - INTERVAL 2 DAY, '11:00:00', 'Cadastro simplificado'),
  (56004, 70, 56004, 'Jovem', CURRENT_DATE - INTERVAL 2 DAY, '11:30:00', 'Cadastro simplificado'),
  (56005, 70, 56005, 'Normal', CURRENT_DATE - INTERVAL 90 DAY, '16:00:00', 'Cadastro simplificado');
INSERT INTO CadastroClientePontuacao (Id, Agente_Id, Agencia_Id, Cliente_Id, Evento) VALUES
  (56001, 70, 2, 56001, 'Cadastro'), (56005, 70, 2, 56005, 'Cadastro');
INSERT INTO CadastroClientePontuacaoItem (Id, CadastroClientePontuacao_Id, Campo, Acao, Preenchido) VALUES
  (56001, 56001, 'CPF', 'Inserir', 1), (56002, 56001, 'Sexo', 'Inserir', 1), (56003, 56001, 'DataNascimento', 'Inserir', 1),
  (56004, 56001, 'Nome', 'Inserir', 1), (56005, 56001, 'Telefone', 'Inserir', 1), (56006, 56001, 'Celular', 'Inserir', 1),
  (56007, 56001, 'Email', 'Inserir', 1), (56008, 56001, 'Documento', 'Inserir', 1),
  (56009, 56001, 'Localidade_id', 'Inserir', 1);
INSERT INTO LogSistemaLGPD (Id, Pessoa_Id, Usuario_Id, Seccionamento_Id, Sistema, Operacao, Texto) VALUES
  (56001, 56001, 70, 2, 'ZGV XE', 'LGPD - Novo cadastro', 'Novo cadastro em nome de: Helena Duarte\r\n'),
  (56005, 56005, 70, 2, 'ZGV XE', 'LGPD - Novo cadastro', 'Novo cadastro em nome de: Rafael Nunes\r\n');

-- Pending benefit registrations.
INSERT INTO PessoaIdoso (Id, Pessoa_Id, Renda, NumeroDocumento, TipoDocumento, OrgaoEmissor, Instituicao, EmiteGratuito, Vencimento, Tipo) VALUES
  (56003, 56003, 1412, '123.456.789-0', 'Carteira do idoso', 'SEDS', 'INSS', 1, CURRENT_DATE + INTERVAL 1 YEAR, 'Renda'),
  (56005, 56005, 1800, '987.654.321-0', 'Carteira do idoso', 'SEDS', 'INSS', 0, NULL, 'Renda');
INSERT INTO PessoaIdosoSituacao (Id, PessoaIdoso_Id, Usuario_Id, Situacao) VALUES
  (56003, 56003, 70, 'Pendente'), (56005, 56005, 70, 'Pendente');
INSERT INTO PessoaJovem (Id, Pessoa_Id, NISNumero, DataEmissao, DataVencto) VALUES
  (56004, 56004, '12345678901', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 335 DAY),
  (56005, 56005, '10987654321', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 335 DAY);
INSERT INTO PessoaJovemSituacao (Id, PessoaJovem_Id, Usuario_Id, Situacao) VALUES
  (56004, 56004, 70, 'Pendente'), (56005, 56005, 70, 'Pendente');

-- Everything else that hangs on customer 56005, for the erasure.
INSERT INTO EntidadeEstudantil (Id, Nome, NomeUsual) VALUES (56001, 'União Estadual dos Estudantes', 'UEE');
INSERT INTO PessoaEstudante (Id, Pessoa_Id, EntidadeEstudantil_Id, CIENumero, DataEmissao, DataVencto) VALUES
  (56005, 56005, 56001, 'CIE-56005', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 335 DAY);
INSERT INTO PessoaEmailPreferencia (Id, Pessoa_Id, EmailTransacional, EmailNovidades) VALUES (56005, 56005, 1, 1);
INSERT INTO PessoaPassageiro (Id, Pessoa_Id, Nome, DocumentoTipo, DocumentoNumero, CPF, Sexo, GrauRelacionamento, Brasileiro) VALUES
  (56005, 56005, 'Laura Nunes', 'RG', 'MG-98.765.432', NULL, 'Feminino', 'Filha', 1);
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado) VALUES
  (56005, CURRENT_DATE - INTERVAL 30 DAY, '56005', 'Normal', 701, 56005, 1);
INSERT INTO PessoaPasseSituacao (Id, PessoaPasse_Id, Situacao, DataOperacao, HoraOperacao, Usuario_Id) VALUES
  (56005, 56005, 'Normal', CURRENT_DATE - INTERVAL 30 DAY, '09:00:00', 70);
INSERT INTO PessoaPasseUF (Id, PessoaPasse_Id, UF_Id) VALUES (56005, 56005, 3);
INSERT INTO PessoaPasseAcompanhante (Id, PessoaPasse_Id, Nome, Documento) VALUES (56005, 56005, 'Joana Nunes', 'MG-1');
INSERT INTO PessoaPasseCategoria (Id, PessoaPasse_Id, TipoVeiculo_Id) VALUES (56005, 56005, 1);
INSERT INTO PessoaPasseSeccionamento (Id, PessoaPasse_Id, Seccionamento_Id) VALUES (56005, 56005, 5);
INSERT INTO PessoaCartao (Id, Pessoa_Id, NumeroMascarado, NomeTitular, Bandeira) VALUES
  (56005, 56005, '5500********0004', 'RAFAEL NUNES', 'Mastercard');
INSERT INTO PessoaDependente (Id, PessoaFisica_Id, Nome, Documento, GrauParentesco) VALUES
  (56005, (SELECT Id FROM PessoaFisica WHERE Pessoa_Id = 56005), 'Laura Nunes', 'MG-98.765.432', 'Filha');
INSERT INTO PessoaContato (Id, Pessoa_Id, Nome, Telefone, Email) VALUES (56005, 56005, 'Joana Nunes', '(31) 98888-0000', NULL);
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES (56005, 56005, 'F56005', 'S56005');
INSERT INTO PessoaFuncionarioAuditoriaLGPD (Id, PessoaFuncionario_Id, Usuario_Id, Operacao) VALUES
  (56005, 56005, 70, 'Consulta de dados pessoais');
INSERT INTO PessoaFuncionarioAfastamento (Id, PessoaFuncionario_Id, Ativo, Motivo, DataInicial, DataFinal) VALUES
  (56005, 56005, 0, 'Férias', CURRENT_DATE - INTERVAL 200 DAY, CURRENT_DATE - INTERVAL 170 DAY);
INSERT INTO PessoaReceitaFederal (Id, Pessoa_CPF, Pessoa_Id, Nome, DataNascimento) VALUES
  (56005, '714.602.380-01', 56005, 'RAFAEL NUNES', '1979-03-14');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Pessoa_Id_Cliente) VALUES
  (56005, 2, 'Venda', 1, NOW() - INTERVAL 40 DAY, 56005);
INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (56005, 56005);
INSERT INTO ContaReembolso (Id, TipoReembolso, TipoChave, ChavePix) VALUES (56005, 'PIX', 'CPF', '71460238001');
INSERT INTO PessoaContaReembolso (Id, Pessoa_Id, ContaReembolso_Id) VALUES (56005, 56005, 56005);
