-- People, employees, contract customers and special passes for the look-up module's field events.
--
-- Ids and codes for other seed files and tests:
--   Pessoa 66001 Marina Alves, CPF 660.154.328-45 (bare 66015432845), "Residencial" address in São Paulo
--     (a town with two postal codes: PessoaSetText answers two rows), a discount-customer contract.
--   Pessoa 66002 Ricardo Nunes, CPF 248.438.034-80, auditor.
--   Pessoa 66003 Expresso Litoral Turismo Ltda, CNPJ 45.723.174/0001-10, a requisitioned-tickets contract.
--   Pessoa 66004 Sônia Dias, CPF 660.271.943-24, beneficiary of the disability passes.
--   Pessoa 66005 Secretaria de Estado dos Transportes, the institution of the passes.
--   Employees 66010 José Carvalho (driver, code 6601, SAT 066010, RMD type 0001), 66011 Paulo Mendes
--     (inactive driver, code 6602, SAT 066011), 66012 Lúcia Ferraz (fare collector, code 6603, SAT 066012,
--     RMD type 0002); RMD types in db/seed/MyOrb/240_TiposRmd.sql.
--   Usuarios 66030 "jose.carvalho" (no password: it cannot log in), José's user, holds the re-marking
--     exemption "actPermitirAutorizarIsencaoRemarcacao"; 66031 "paulo.mendes" holds a block row of it.
--   PessoaPasse 66001 free pass number 66001 (Marina, current, vehicle types 1 and 3);
--     66002 auditors' pass number 66002 (Ricardo, current); 66003 disability pass number 66003 (Sônia,
--     current, companion required, two companions, vehicle type 2); 66004 free pass number 66004
--     (Marina, its only period cancelled: not current); 66005 digital disability pass number 66005 (Sônia,
--     period ended last month: valid for the document look-up only).
--   Parametro "PesquisaSatisfacaoDias" 30.
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, eMail, Tipo, eEmpresa, eFornecedor,
  eFuncionario, eCliente, eUsuario) VALUES
  (66001, 'Marina Alves', 'Marina', '(11) 3456-7890', '(11) 98765-4321', 'marina@example.com', 'marina@example.com',
   'Fisica', 0, 0, 0, 1, 0),
  (66002, 'Ricardo Nunes', 'Ricardo', NULL, '(11) 97654-3210', NULL, NULL, 'Fisica', 0, 0, 0, 1, 0),
  (66003, 'Expresso Litoral Turismo Ltda', 'Expresso Litoral', '(13) 3222-4455', NULL, NULL,
   'contato@litoral.example', 'Juridica', 1, 0, 0, 1, 0),
  (66004, 'Sônia Dias', 'Sônia', '(11) 3111-2222', '(11) 96543-2109', NULL, 'sonia@example.com', 'Fisica', 0, 0, 0, 1, 0),
  (66005, 'Secretaria de Estado dos Transportes', 'SET', '(11) 3000-0000', NULL, NULL, NULL, 'Juridica', 0, 0, 0, 0, 0),
  (66010, 'José Carvalho', 'Zé Carvalho', NULL, '(11) 95555-1010', NULL, NULL, 'Fisica', 0, 0, 1, 0, 1),
  (66011, 'Paulo Mendes', 'Paulão', NULL, NULL, NULL, NULL, 'Fisica', 0, 0, 1, 0, 1),
  (66012, 'Lúcia Ferraz', 'Lúcia', NULL, NULL, NULL, NULL, 'Fisica', 0, 0, 1, 0, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo, EstadoCivil) VALUES
  (66001, '660.154.328-45', '33.444.555-6', '1985-07-21', 'Feminino', 'Casada'),
  (66002, '248.438.034-80', '22.333.444-5', '1979-11-03', 'Masculino', NULL),
  (66004, '660.271.943-24', '44.555.666-7', '1992-01-30', 'Feminino', NULL),
  (66010, '853.513.468-93', '55.666.777-8', '1975-05-05', 'Masculino', NULL),
  (66011, '051.228.740-69', NULL, NULL, 'Masculino', NULL),
  (66012, '622.831.710-59', NULL, NULL, 'Feminino', NULL);
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES
  (66003, '45.723.174/0001-10', '633.007.421.118'), (66005, '46.384.111/0001-40', 'ISENTO');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, LocalidadeBairro_Id, Numero, Complemento, Logradouro,
  Bairro, CEP) VALUES
  (66001, 66001, 'Residencial', 1, 2, 455, 'casa 2', 'Rua Augusta', 'Centro', '01305-000'),
  (66004, 66004, 'Residencial', 2, 3, 80, NULL, 'Rua Barão de Jaguara', 'Centro', '13015-000');
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT, Ativo, TipoRMD) VALUES
  (66010, 66010, '6601', '066010', 1, '0001'), (66011, 66011, '6602', '066011', 0, '0001'),
  (66012, 66012, '6603', '066012', 1, '0002');
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Pessoa_Id_Funcionario, Tipo) VALUES
  (66030, 'jose.carvalho', 'José Carvalho', 1, 2, 66010, 'U'),
  (66031, 'paulo.mendes', 'Paulo Mendes', 1, 2, 66011, 'U');
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (66030, 66030, 'SISPDV', 'actPermitirAutorizarIsencaoRemarcacao', 0),
  (66031, 66031, 'SISPDV', 'actPermitirAutorizarIsencaoRemarcacao', 1);
INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, StatusContrato, DataInicial) VALUES
  (66001, 66003, 'Passagem Requisitada', 'Aprovado', CURRENT_DATE - INTERVAL 90 DAY),
  (66002, 66001, 'Cliente com desconto', 'Aprovado', CURRENT_DATE - INTERVAL 30 DAY);
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Obs, Confirmado,
  NecessidadeDeAuxilioNoEmbarque, TipoDeAuxilioNoEmbarque, ObrigatorioAcompanhante, PasseLivreDigital) VALUES
  (66001, CURRENT_DATE - INTERVAL 60 DAY, '66001', 'Normal', 66005, 66001, NULL, 1, NULL, NULL, 0, 0),
  (66002, CURRENT_DATE - INTERVAL 60 DAY, '66002', 'Auditores e agentes', 66005, 66002, 'Fiscal de linha', 1, NULL, NULL, 0, 0),
  (66003, CURRENT_DATE - INTERVAL 60 DAY, '66003', 'Deficiente', 66005, 66004, 'Cadeira de rodas', 1, 1, 2, 1, 0),
  (66004, CURRENT_DATE - INTERVAL 60 DAY, '66004', 'Normal', 66005, 66001, 'Período cancelado', 1, NULL, NULL, 0, 0),
  (66005, CURRENT_DATE - INTERVAL 400 DAY, '66005', 'Deficiente', 66005, 66004, 'Passe digital', 1, NULL, NULL, 0, 1);
INSERT INTO Vigencia (Id, DataInicial, ObsInicial, DataFinal, ObsFinal) VALUES
  (66001, CURRENT_DATE - INTERVAL 60 DAY, 'Renovação anual', CURRENT_DATE + INTERVAL 305 DAY, NULL),
  (66002, CURRENT_DATE - INTERVAL 60 DAY, 'Credencial', NULL, NULL),
  (66003, CURRENT_DATE - INTERVAL 60 DAY, 'Laudo médico', CURRENT_DATE + INTERVAL 305 DAY, NULL),
  (66004, CURRENT_DATE - INTERVAL 60 DAY, 'Renovação anual', CURRENT_DATE + INTERVAL 305 DAY, NULL),
  (66005, CURRENT_DATE - INTERVAL 400 DAY, 'Laudo médico', CURRENT_DATE - INTERVAL 35 DAY, 'Vencido');
INSERT INTO VigenciaCancel (Id, Vigencia_Id, DataCancel, Obs) VALUES (66004, 66004, CURRENT_DATE - INTERVAL 10 DAY, 'Benefício revogado');
INSERT INTO PessoaPasseVigencia (Id, PessoaPasse_Id, Vigencia_Id) VALUES
  (66001, 66001, 66001), (66002, 66002, 66002), (66003, 66003, 66003), (66004, 66004, 66004), (66005, 66005, 66005);
INSERT INTO PessoaPasseCategoria (Id, PessoaPasse_Id, TipoVeiculo_Id) VALUES
  (66001, 66001, 1), (66002, 66001, 3), (66003, 66003, 2);
INSERT INTO PessoaPasseAcompanhante (Id, PessoaPasse_Id, Nome, Documento) VALUES
  (66001, 66003, 'Roberto Dias', '12.111.222-3'), (66002, 66003, 'Ana Dias', '12.333.444-5');
INSERT INTO PessoaPasseSituacao (Id, PessoaPasse_Id, Situacao, Obs, DataOperacao, HoraOperacao, Usuario_Id) VALUES
  (66001, 66001, 'Normal', 'Passe emitido', CURRENT_DATE - INTERVAL 60 DAY, '09:00:00', 70),
  (66002, 66002, 'Normal', 'Passe emitido', CURRENT_DATE - INTERVAL 60 DAY, '09:10:00', 70),
  (66003, 66003, 'Normal', 'Passe emitido', CURRENT_DATE - INTERVAL 60 DAY, '09:20:00', 70),
  (66004, 66004, 'Normal', 'Passe emitido', CURRENT_DATE - INTERVAL 60 DAY, '09:30:00', 70),
  (66005, 66005, 'Normal', 'Passe emitido', CURRENT_DATE - INTERVAL 400 DAY, '09:40:00', 70);
INSERT INTO PesquisaSatisfacao (Id, Usuario_Id, FormularioUrl, DataHoraRegistro) VALUES
  (66001, 66030, 'https://pesquisa.korvane.example/pdv', NOW() - INTERVAL 45 DAY);
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('PesquisaSatisfacaoDias', '30');
