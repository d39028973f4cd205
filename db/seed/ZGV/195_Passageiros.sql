-- Customers for trying the passenger, look-up and payment methods of the people module.
--
-- Ids and codes for other seed files and tests:
--   Pessoa 57001 Helena Duarte, CPF 570.010.001-08, phones, e-mail, a "Residencial" address in São
--     Paulo (town 1), two saved passengers (57001 Pedro Duarte, son; 57002 Clara Duarte, daughter,
--     without CPF) and a PIX refund account (ContaReembolso 57001, key kind "CPF").
--   Pessoa 57002 Roberto Lins, CPF 570.020.002-33: blocked (a confirmed negative record, 57001).
--   Pessoa 57003 Sonia Prado, CPF 570.030.003-69, no e-mail: her newest confirmed negative record
--     (57003) is cancelled, so she is not blocked; a promotions change sends nothing.
--   Pessoa 57004 Viação Horizonte Ltda, CNPJ 57.004.000/0001-87, white-listed for the
--     fraud analysis (IgnorarAntifraude 1).
--   The sales API and the marketing platform are left unconfigured (empty addresses and token):
--     the CPF validation answers with the parameter message, the loyalty status answers 2 and logs.
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario,
  eCliente, eUsuario, IgnorarAntifraude) VALUES
  (57001, 'Helena Duarte', 'Helena', '(11) 3456-7890', '(11) 97777-1234', 'helena.duarte@example.com', 'Fisica', 0, 0, 0, 1, 0, 0),
  (57002, 'Roberto Lins', 'Roberto', '(21) 3222-0000', NULL, 'roberto.lins@example.com', 'Fisica', 0, 0, 0, 1, 0, 0),
  (57003, 'Sonia Prado', 'Sonia', NULL, '(31) 98888-0001', NULL, 'Fisica', 0, 0, 0, 1, 0, 0),
  (57004, 'Viação Horizonte Ltda', 'Horizonte', '(11) 4000-5000', NULL, 'compras@horizonte.example.com', 'Juridica',
   0, 0, 0, 1, 0, 1);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo) VALUES
  (57001, '570.010.001-08', '45.678.901-2', '1985-09-23', 'Feminino'),
  (57002, '570.020.002-33', '12.000.111-3', '1970-01-12', 'Masculino'),
  (57003, '570.030.003-69', 'MG-10.200.300', '1962-04-30', 'Feminino');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (57004, '57.004.000/0001-87');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, Logradouro, Numero, Bairro, CEP) VALUES
  (57001, 57001, 'Residencial', 1, 'Rua Augusta', 1500, 'Consolação', '01304-001');
INSERT INTO PessoaPassageiro (Id, Pessoa_Id, Nome, DocumentoTipo, DocumentoNumero, CPF, Telefone, Sexo,
  GrauRelacionamento, Brasileiro, DataNascimento) VALUES
  (57001, 57001, 'Pedro Duarte', 'RG', '55.666.777-8', '570.050.005-10', '(11) 97777-5678', 'Masculino', 'Filho', 1,
   '2012-03-14 00:00:00'),
  (57002, 57001, 'Clara Duarte', 'Certidão', '0001234-56', NULL, NULL, 'Feminino',
   'Filha', 1, '2016-07-02 00:00:00');
INSERT INTO ContaReembolso (Id, TipoReembolso, TipoChave, ChavePix) VALUES (57001, 'PIX', 'CPF', '570.010.001-08');
INSERT INTO PessoaContaReembolso (Id, Pessoa_Id, ContaReembolso_Id) VALUES (57001, 57001, 57001);
INSERT INTO Negativacao (Id, Pessoa_Id, Confirmada, DataOperacao, HoraOperacao, Obs) VALUES
  (57001, 57002, 1, '2026-06-10', '14:20:00', 'Cheque devolvido'),
  (57002, 57003, 1, '2026-02-01', '09:00:00', 'Débito antigo'),
  (57003, 57003, 1, '2026-05-20', '11:45:00', 'Débito quitado');
INSERT INTO NegativacaoCancel (Id, Negativacao_Id, DataCancel, HoraCancel) VALUES (57001, 57003, '2026-06-01', '10:00:00');
-- Outside services of the people module, not configured in the demo.
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('APIv4URL', ''), ('APIv4URLHomologacao', ''), ('APIv4Authorization', ''), ('BPeTipoAmbiente', '1'),
  ('TipoSituacaoCadastralRFSucesso', '0'), ('TokenRDStationURL', ''), ('SegmentationsRDSationURL', ''),
  ('EventsRDStationURL', '');
