-- User administration: profiles "Caixa" and "Supervisor" with their grants in the point of sale, a
-- cashier with an extra of her own, a cashier whose profile grant is blocked, and a supervisor; and the
-- two companies whose tax numbers centralise the electronic tickets of São Paulo.
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Perfil, Tipo) VALUES
  (65000, NULL, 'Caixa', 1, NULL, NULL, 'P'),
  (65001, NULL, 'Supervisor', 1, NULL, NULL, 'P'),
  (65010, 'demo.caixa', 'Caixa com Extra', 1, 2, 65000, 'U'),
  (65011, 'demo.caixa.bloqueada', 'Caixa com Bloqueio', 1, 2, 65000, 'U'),
  (65012, 'demo.supervisor', 'Supervisora de Agência', 1, 2, 65001, 'U');
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (65000, 65000, 'SISPDV', 'actVenderBilhete', 0),
  (65001, 65000, 'SISPDV', 'actCancelarBilhete', 0),
  (65002, 65000, 'SISPDV', 'mnuCaixa', 0),
  (65003, 65001, 'SISPDV', 'actVenderBilhete', 0),
  (65004, 65001, 'SISPDV', 'actCancelarBilhete', 0),
  (65005, 65001, 'SISPDV', 'actDevolverBilhete', 0),
  (65006, 65001, 'SISPDV', 'mnuRelatorios', 0),
  (65007, 65010, 'SISPDV', 'actDevolverBilhete', 0),
  (65008, 65011, 'SISPDV', 'actCancelarBilhete', 1);
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo) VALUES
  (65020, 'Viação Korvane S.A. - Centralizadora SP', 'Korvane SP', 'Juridica'),
  (65021, 'Korvane Turismo Ltda. - Centralizadora SP', 'Korvane Turismo SP', 'Juridica');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES
  (65020, '61.584.223/0001-38', '110042490114'),
  (65021, '07.549.414/0001-01', '110042490226');
INSERT INTO cnpjcentralizador (Id, PessoaEmpresa_Id, PessoaJuridica_Id, UF_Id) VALUES
  (65000, 1, (SELECT Id FROM PessoaJuridica WHERE Pessoa_Id = 65020), 1),
  (65001, 2, (SELECT Id FROM PessoaJuridica WHERE Pessoa_Id = 65021), 1);
