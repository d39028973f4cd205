-- Agency boarding of the demo run: a trip with three stops, its boardings, locks and baggage tags.
--
-- Ids and codes for other seed files and tests:
--   Linha 10, code 2001 "São Paulo x Rio de Janeiro" (company 00001); stops in outbound order 0002,
--     0003, 0004 (ComplementoRota 1, 2 and 10); minutes from the start 0, 90, 360; stops of 10, 5
--     and 0 minutes.
--   Horario 10: Ida 10:00, vehicle type 1, seat map 1 (46 seats), reference agency 0002.
--   Viagem 1000: today's 10:00 trip (ViagemItem 10001..10003); Viagem 999: yesterday's (9991..9993).
--   Users (password-less: they cannot log in), each an employee (PessoaFuncionario, CodigoSAT):
--     80 "Supervisora Embarque" (8001), profile 90 grants "actConcluirEmbarqueConfigurado";
--     81 "Agente Tietê" (8002), profile 91, no grant;
--     82 "Agente Bloqueado" (8003), profile 90 but blocked from the action by a row of its own.
--   Embarque 100: open, today's trip at 0002, opened by user 81; its latest situation is a lock
--     ("Bloqueado") two hours old, released to "Pendente" by the first passenger list.
--   Embarque 101: open, today's trip at 0003, a fresh lock (10 minutes).
--   Embarque 102: open, today's trip at 0008 (Manaus), a lock 30 minutes old in Manaus time.
--   Embarque 103: yesterday's trip at 0002, closed yesterday at 11:00, processed for non-boarding
--     ("Processado não embarque"), with two non-boarded tickets (MyOrb 100_Embarque.sql).
--   Tag forms in stock: company 00001, model "ETQ", series "B", numbers 1..20 (Produto 80,
--     ProdutoIndividual 8001..8020); number 1 is used by the tag of ticket 10001 (EmbarqueItemBagagem
--     100).
--   Parametro 100..103: QtdEmbarquesPendentesZGV 1, QtdEmbarquesPendentesAPP 3,
--     MinutosParaProcessarNaoEmbarque 10, ListaExcecaoNaoEmbarque "08;13".
INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES
  (10, '2001', 'São Paulo x Rio de Janeiro', 'Rodoviário', 1, 2, 4);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (10, 4);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia)
  VALUES (10, 10, '10:00:00', 'Ida', 'Normal', 1, 1, 2);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (1000, 10, CURRENT_DATE, '10:00:00', 'Normal', 1, 1, 1),
  (999, 10, CURRENT_DATE - INTERVAL 1 DAY, '10:00:00', 'Normal', 1, 1, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada, Ativa) VALUES
  (10001, 1000, 1, 0, 10, 1), (10002, 1000, 2, 90, 5, 1), (10003, 1000, 10, 360, 0, 1),
  (9991, 999, 1, 0, 10, 1), (9992, 999, 2, 90, 5, 1), (9993, 999, 10, 360, 0, 1);

INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo) VALUES
  (800, 'Sandra Supervisora', 'Sandra', 'Fisica'), (801, 'Tiago Agente', 'Tiago', 'Fisica'),
  (802, 'Bruna Agente', 'Bruna', 'Fisica');
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES
  (800, 800, '8001', '8001'), (801, 801, '8002', '8002'), (802, 802, '8003', '8003');
INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Seccionamento_Id, Perfil, Pessoa_Id_Funcionario, Tipo) VALUES
  (90, 'perfil.supervisao', 'Perfil Supervisão de Embarque', 1, NULL, NULL, NULL, 'P'),
  (91, 'perfil.agente', 'Perfil Agente', 1, NULL, NULL, NULL, 'P'),
  (80, 'demo.supervisora', 'Supervisora Embarque', 1, 2, 90, 800, 'U'),
  (81, 'demo.agente', 'Agente Tietê', 1, 2, 91, 801, 'U'),
  (82, 'demo.bloqueado', 'Agente Bloqueado', 1, 2, 90, 802, 'U');
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES
  (80, 90, 'SISPDV', 'actConcluirEmbarqueConfigurado', 0),
  (81, 82, 'SISPDV', 'actConcluirEmbarqueConfigurado', 1);

INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, Tipo, DataHoraAbertura, UsuarioFechamento_Id,
  DataHoraFechamento, ProcessadoNaoEmbarque) VALUES
  (100, 2, 1000, 81, 'Agência', Func_HoraLocalSecc(2, NOW()) - INTERVAL 3 HOUR, NULL, NULL, 0),
  (101, 3, 1000, 81, 'Agência', Func_HoraLocalSecc(3, NOW()) - INTERVAL 1 HOUR, NULL, NULL, 0),
  (102, 8, 1000, 80, 'Agência', Func_HoraLocalSecc(8, NOW()) - INTERVAL 1 HOUR, NULL, NULL, 0),
  (103, 2, 999, 81, 'Agência', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR, 81,
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 11 HOUR, 1);
INSERT INTO EmbarqueSituacao (Id, Embarque_Id, Usuario_Id, Situacao, Obs, DataHoraRegistro) VALUES
  (1000, 100, 81, 'Pendente', 'Gerado automaticamente pelo ZGV XE.', Func_HoraLocalSecc(2, NOW()) - INTERVAL 3 HOUR),
  (1001, 100, 81, 'Bloqueado', 'Gerado automaticamente pelo ZGV XE.', Func_HoraLocalSecc(2, NOW()) - INTERVAL 2 HOUR),
  (1002, 101, 81, 'Bloqueado', 'Gerado automaticamente pelo ZGV XE.', Func_HoraLocalSecc(3, NOW()) - INTERVAL 10 MINUTE),
  (1003, 102, 80, 'Bloqueado', 'Gerado automaticamente pelo ZGV XE.', Func_HoraLocalSecc(8, NOW()) - INTERVAL 30 MINUTE),
  (1004, 103, 81, 'Pendente', 'Gerado automaticamente pelo ZGV XE.', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR),
  (1005, 103, 81, 'Processado não embarque', 'Processamento de não embarque',
   CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 12 HOUR);
INSERT INTO EmbarqueItem (Id, Embarque_Id, Usuario_Id, MSGPA50_Id, DataHoraEmbarque) VALUES
  (1000, 100, 81, 10001, NOW() - INTERVAL 20 MINUTE), (1001, 100, 81, 10002, NOW() - INTERVAL 15 MINUTE),
  (1002, 103, 81, 9901, CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR + INTERVAL 40 MINUTE);

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (80, 'ETQ', 'Etiqueta de bagagem');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (80, 'B', 'Bagagem');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa) VALUES (80, 'ETQBAG', 'Etiqueta de bagagem', NULL, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (80, 80, 'Etiqueta', 80, 80);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado)
  SELECT 8000 + s.seq, 80, s.seq, 2, IF(s.seq = 1, 1, 0) FROM seq_1_to_20 s;
INSERT INTO EmbarqueItemBagagem (Id, EmbarqueItem_Id, Empresa, Modelo, Serie, Numero, EmbarqueUsuario_Id,
  EmbarqueDataHora, OffLine) VALUES (100, 1000, '00001', 'ETQ', 'B', 1, 81, NOW() - INTERVAL 19 MINUTE, 1);

INSERT INTO Parametro (Id, Nome, Valor) VALUES
  (100, 'QtdEmbarquesPendentesZGV', '1'), (101, 'QtdEmbarquesPendentesAPP', '3'),
  (102, 'MinutosParaProcessarNaoEmbarque', '10'), (103, 'ListaExcecaoNaoEmbarque', '08;13');
