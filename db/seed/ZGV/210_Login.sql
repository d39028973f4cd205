-- Demo users, terminals and settings of the point-of-sale login.
--
-- Passwords (stored as the installation's reversible scramble with the demo run's built-in
-- scramble settings; the plain texts are demo values):
--   caixa.tiete     Tiete2026     active cashier at 0002, terminal TIETE-G01 / HD-TIETE-01
--   caixa.vence     Vence2026     at 0002, own password set 26 days ago: it expires in 3 days
--   caixa.inativo   Inativo2026   inactive user
--   caixa.afastado  Ferias2026    at 0002, employee on leave today
--   caixa.novorio   NovoRio2026   at 6001 (outsourced partner agency), its only contract ended yesterday
--   caixa.bh        BH2026        at 0005, whose newest situation is "Bloqueada"
--   caixa.campinas  Campinas2026  at 0003 (restricted terminals): CAMPINAS-G01 / HD-CAMP-01 is
--                                 authorized, CAMPINAS-G02 / HD-CAMP-02 has no situation
-- The terminal situation's digest is made with the demo salt that scripts/run writes to the INI
-- (key SaltChaveSistema).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('TempoVencSenha', '30'),
  ('TempoVencSenhaTerceiros', '15'),
  ('PrazoLimiteEmDiasParaAcessoTerceiroVencido', '0'),
  ('HabilitarLoginPorTerminal', 'S'),
  ('HabilitaSeccionamentoRestrito', 'S'),
  ('HabilitaLogAtualizacaoTerminal', 'S');
INSERT INTO ParametroSeccionamento (Id, Parametro_Id, Seccionamento_Id)
  SELECT 60001, Id, 3 FROM Parametro WHERE Nome = 'HabilitaSeccionamentoRestrito';

UPDATE Localidade SET CodigoIBGE = '3550308' WHERE Id = 1 AND CodigoIBGE IS NULL;
UPDATE Localidade SET CodigoIBGE = '3509502' WHERE Id = 2 AND CodigoIBGE IS NULL;
UPDATE Localidade SET CodigoIBGE = '3304557' WHERE Id = 3 AND CodigoIBGE IS NULL;
UPDATE Localidade SET CodigoIBGE = '3106200' WHERE Id = 4 AND CodigoIBGE IS NULL;
UPDATE Seccionamento SET CodigoLojaTEF = '00020001' WHERE Id = 2 AND CodigoLojaTEF IS NULL;

-- An outsourced partner agency whose only contract ended yesterday.
INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id) VALUES
  (60001, '6001', 'Agência Parceira Novo Rio', 'Agência Terceirizada', 3);
INSERT INTO SeccionamentoContrato (Id, Seccionamento_Id, Situacao, DataInicial, DataFinal) VALUES
  (60001, 60001, 'Ativo', '2025-01-01', CURRENT_DATE - INTERVAL 1 DAY);
-- Every agency without a situation yet is cleared to sell; then 0005 is blocked.
INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao, DataHora)
  SELECT 60000 + IF(s.Id = 60001, 20, s.Id), s.Id, 'Liberada', '2026-01-02 08:00:00' FROM Seccionamento s
  WHERE (s.Id BETWEEN 1 AND 9 OR s.Id = 60001)
    AND NOT EXISTS (SELECT 1 FROM SeccionamentoSituacao o WHERE o.Seccionamento_Id = s.Id);
INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao, DataHora) VALUES
  (60010, 5, 'Bloqueada', '2026-02-01 10:00:00');

INSERT INTO Pessoa (Id, Nome, NomeUsual, eFuncionario, eUsuario) VALUES
  (60001, 'Tereza Tietê da Silva', 'Tereza', 1, 1), (60002, 'Valter Vence Souza', 'Valter', 1, 1),
  (60003, 'Inês Inativa Lima', 'Inês', 1, 1), (60004, 'Fernando Férias Rocha', 'Fernando', 1, 1),
  (60005, 'Nair Novo Rio', 'Nair', 1, 1), (60006, 'Bruno Horizonte', 'Bruno', 1, 1),
  (60007, 'Carla Campinas', 'Carla', 1, 1);
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT, Ativo, TipoRMD) VALUES
  (60001, 60001, 'F601', 'SAT601', 1, 'Agente'), (60002, 60002, 'F602', 'SAT602', 1, 'Agente'),
  (60003, 60003, 'F603', 'SAT603', 0, 'Agente'), (60004, 60004, 'F604', 'SAT604', 1, 'Agente'),
  (60005, 60005, 'F605', 'SAT605', 1, 'Agente'), (60006, 60006, 'F606', 'SAT606', 1, 'Agente'),
  (60007, 60007, 'F607', 'SAT607', 1, 'Agente');
INSERT INTO PessoaFuncionarioAfastamento (Id, PessoaFuncionario_Id, Ativo, Motivo, DataInicial, DataFinal) VALUES
  (60001, 60004, 1, 'Férias', CURRENT_DATE - INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 10 DAY);
INSERT INTO VoipRamal (Id, Pessoa_Id, Ramal) VALUES (60001, 60001, '4601');

-- The cashiers' profile and its grants; caixa.tiete is barred from cancelling.
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Tipo) VALUES (60100, NULL, 'Perfil Caixa', 1, 'P');
INSERT INTO Usuarios (IdUser, Login, Senha, Nome, Email, Ativo, NaoExpirarSenha, Seccionamento_Id, Perfil,
  Pessoa_Id_Funcionario, Tipo) VALUES
  (60001, 'caixa.tiete', 'CmXb0owYeicq', 'Tereza Tietê da Silva', 'tereza@korvane.example', 1, 0, 2, 60100, 60001, 'U'),
  (60002, 'caixa.vence', 'jhtsOkVLzbM5', 'Valter Vence Souza', NULL, 1, 0, 2, 60100, 60002, 'U'),
  (60003, 'caixa.inativo', 'Zfl-kGw_OmGd_Cc', 'Inês Inativa Lima', NULL, 0, 1, 2, 60100, 60003, 'U'),
  (60004, 'caixa.afastado', '4W-7WB2KPzRtQp', 'Fernando Férias Rocha', NULL, 1, 1, 2, 60100, 60004, 'U'),
  (60005, 'caixa.novorio', '9j3RxUwiNINQqbe', 'Nair Novo Rio', NULL, 1, 1, 60001, 60100, 60005, 'U'),
  (60006, 'caixa.bh', 'f4KS5LuR', 'Bruno Horizonte', NULL, 1, 1, 5, 60100, 60006, 'U'),
  (60007, 'caixa.campinas', 'GYfarBvHHOL-Oajl', 'Carla Campinas', NULL, 1, 1, 3, 60100, 60007, 'U');
INSERT INTO AlteracaoSenha (Id, Usuario_Id, Usuario_Id_Alterador, DataAlteracao, HoraAlteracao) VALUES
  (60001, 60001, 60001, CURRENT_DATE, '08:00:00'),
  (60002, 60002, 60002, CURRENT_DATE - INTERVAL 26 DAY, '08:00:00');
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (60001, 60100, 'SISPDV', 'actVenderPassagem', 0), (60002, 60100, 'SISPDV', 'actCancelarPassagem', 0),
  (60003, 60001, 'SISPDV', 'actCancelarPassagem', 1);

INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao, Terminal, NumeroHD, Pdv, Versao) VALUES
  (60001, 2, 'Tietê guichê 10', 'TIETE-G01', 'HD-TIETE-01', 10, '3.1.0.0'),
  (60002, 3, 'Campinas guichê 10', 'CAMPINAS-G01', 'HD-CAMP-01', 10, '3.1.0.0'),
  (60003, 3, 'Campinas guichê 11', 'CAMPINAS-G02', 'HD-CAMP-02', 11, '3.1.0.0'),
  (60004, 60001, 'Parceira Novo Rio guichê 1', 'NOVORIO-G01', 'HD-RIO-01', 10, '3.1.0.0'),
  (60005, 5, 'BH guichê 10', 'BH-G01', 'HD-BH-01', 10, '3.1.0.0');
INSERT INTO SeccionamentoPdvSituacao (Id, SeccionamentoPdv_Id, Usuario_Id, Situacao, DataHoraRegistro, ChaveSistema)
  VALUES (60001, 60002, 60007, 'Ativo', '2026-01-10 08:30:00.250',
    SHA2(CONCAT('60002|Ativo|60007|2026-01-10 08:30:00:250|', 'KvDemo0Salt1Terminal2Autoriza3ZGV'), 256));
