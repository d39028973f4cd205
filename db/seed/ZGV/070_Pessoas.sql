-- People and free passes of the demo run.
--
-- Ids and codes for other seed files and tests:
--   Usuarios 70 "Operadora Demonstração" (no password: it cannot log in).
--   Pessoa 700 Carlos Pereira, customer, CPF 111.444.777-35 (bare 11144477735), a "Residencial"
--     address in São Paulo and two situations.
--   Pessoa 701 Instituto Caminhos Livres, the institution, CNPJ 12.345.678/0001-95.
--   Pessoa 702 Helena Costa, beneficiary, CPF 987.654.321-00.
--   PessoaPasse 70 "Deficiente", number 123, confirmed: states SP (no stop listed) and RJ with only
--     stop 0004, vehicle type 1, a period from 30 days ago to 335 days ahead (Vigencia 70), a
--     companion required and registered, situation "Normal"; its ticket MyOrb.MSGPA50 7001
--     (db/seed/MyOrb/070_Passes.sql) on tomorrow's 08:00 departure of line 1001.
--   PessoaPasse 71 "Normal", number 124, pending, without periods; PessoaPasse 72 digital, number 125.
--   The disabled-pass ticket 1043 of db/seed/MyOrb/040_Passagens.sql has boarded (EmbarqueItem 70).
--   Parametro 70 "QtdMaxPasseLivreNormal" 2.
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Tipo) VALUES (70, 'demo.pessoas', 'Operadora Demonstração', 1, 'U');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo, eEmpresa, eFornecedor, eFuncionario,
  eCliente, eUsuario) VALUES
  (700, 'Carlos Pereira', 'Carlos', '(11) 3333-4444', '(11) 98888-7777', 'carlos@example.com', 'Fisica', 0, 0, 0, 1, 0),
  (701, 'Instituto Caminhos Livres', 'Caminhos Livres', '(11) 3222-1111', NULL, NULL, 'Juridica', 0, 0, 0, 0, 0),
  (702, 'Helena Costa', 'Helena', '(21) 3555-6666', '(21) 97777-6666', NULL, 'Fisica', 0, 0, 0, 1, 0);
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo) VALUES
  (700, '111.444.777-35', '12.345.678-9', '1980-04-15', 'Masculino'),
  (702, '987.654.321-00', '98.765.432-1', '1975-09-02', 'Feminino');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (701, '12.345.678/0001-95', 'ISENTO');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, Numero, Complemento, Logradouro, Bairro, CEP) VALUES
  (700, 700, 'Residencial', 1, 120, 'apto 31', 'Rua Voluntários da Pátria', 'Santana', '02011-000');
INSERT INTO PessoaSituacao (Id, Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs, Sistema) VALUES
  (700, 70, 700, 'Normal', CURRENT_DATE - INTERVAL 60 DAY, '09:15:00', 'Cadastro simplificado', 'ZGV'),
  (701, 70, 700, 'Idoso', CURRENT_DATE - INTERVAL 5 DAY, '14:40:00', 'Cadastro de idoso', 'ZGV');
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Obs, Confirmado,
  NecessidadeDeAuxilioNoEmbarque, TipoDeAuxilioNoEmbarque, ObrigatorioAcompanhante, PasseLivreDigital) VALUES
  (70, CURRENT_DATE - INTERVAL 30 DAY, '123', 'Deficiente', 701, 702, 'Cadeira de rodas', 1, 1, 2, 1, 0),
  (71, CURRENT_DATE, '124', 'Normal', 701, 702, NULL, 0, 0, 0, 0, 0),
  (72, CURRENT_DATE, '125', 'Normal', 701, 702, 'Passe digital', 1, 0, 0, 0, 1);
INSERT INTO PessoaPasseUF (Id, PessoaPasse_Id, UF_Id) VALUES (70, 70, 1), (71, 70, 2);
INSERT INTO PessoaPasseSeccionamento (Id, PessoaPasse_Id, Seccionamento_Id) VALUES (70, 70, 4);
INSERT INTO PessoaPasseCategoria (Id, PessoaPasse_Id, TipoVeiculo_Id) VALUES (70, 70, 1);
INSERT INTO Vigencia (Id, DataInicial, ObsInicial, DataFinal, ObsFinal) VALUES
  (70, CURRENT_DATE - INTERVAL 30 DAY, 'Laudo médico', CURRENT_DATE + INTERVAL 335 DAY, NULL);
INSERT INTO PessoaPasseVigencia (Id, PessoaPasse_Id, Vigencia_Id) VALUES (70, 70, 70);
INSERT INTO PessoaPasseAcompanhante (Id, PessoaPasse_Id, Nome, Documento) VALUES (70, 70, 'Paulo Costa', '55.444.333-2');
INSERT INTO PessoaPasseSituacao (Id, PessoaPasse_Id, Situacao, Obs, DataOperacao, HoraOperacao, Usuario_Id) VALUES
  (70, 70, 'Normal', 'Passe emitido', CURRENT_DATE - INTERVAL 30 DAY, '10:00:00', 70),
  (71, 71, 'Normal', 'Passe emitido', CURRENT_DATE, '10:05:00', 70);
INSERT INTO PessoaPassePassagem (Id, PessoaPasse_Id, MSGPA50_Id) VALUES (70, 70, 7001);
INSERT INTO EmbarqueItem (Id, Embarque_Id, Usuario_Id, MSGPA50_Id, DataHoraEmbarque) VALUES (70, 70, 70, 1043, NOW());
INSERT INTO Parametro (Id, Nome, Valor) VALUES (70, 'QtdMaxPasseLivreNormal', '2');
