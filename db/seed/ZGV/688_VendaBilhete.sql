-- Ticket types on sale at the point of sale and a person's latest history (DSVendaBilhete, DSCBusca).
--   TipoBilhete 68801 "31" Executivo Promocional: sold every day except on holidays (running
--     pattern 68801, validity 68801 from 2026-01-01, open-ended); 10 % off, and the age bands 0 to 11
--     (50 %) and 60 to 120 (30 %) in place of it; prints its message.
--   TipoBilhete 68802 "32" Passeio de Feriado: sold on holidays only (pattern 68802 "Incluir", no
--     weekday), same validity.
--   TipoBilhete 68803 "33" Fim de Semana: Saturdays and Sundays, on a validity that was cancelled
--     (68803): never offered.
--   Feriado 68801: a São Paulo state holiday seven days after the load day; at 0002 (São Paulo) that
--     day offers "32" and not "31", at 0004 (Rio de Janeiro) the other way round.
--   Person 702 Helena Costa (CPF 987.654.321-00): a "Pessoa" entry at 09:00 and a later "PessoaFisica" entry at
--     14:30 two days before the load day, the latter by Caixa com Extra (Usuarios 65010).
INSERT INTO TipoBilhete (Id, Codigo, Descricao, Classificacao, Intransferivel) VALUES
  (68801, '31', 'Executivo Promocional', 'Promocional', 1),
  (68802, '32', 'Passeio de Feriado', 'Feriado', 0),
  (68803, '33', 'Fim de Semana', 'Promocional', 0);
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado, ValidarIdadeMinima, ValidarIdadeMaxima,
  DescontoTipo, DescontoValor, ImprimirBilhete, ImprimirBilheteMensagem, BilheteMensagem, IncluirTaxaEmbarque,
  PermitirAplicarDesconto, PermitirDescontoFaixaEtaria, TipoTrecho, UFEmitente_Id) VALUES
  (68801, 68801, 'Menu como item individual', 1, 0, 120, 'Percentual', 10, 1, 1, 'Executivo Promocional: 10% de desconto',
   1, 1, 1, 'Ambos', 1),
  (68802, 68802, 'Menu como item individual', 1, 0, 0, 'Percentual', 0, 0, 0, NULL, 0, 0, 0, 'Estadual', 1),
  (68803, 68803, 'Menu como item individual', 1, 0, 0, 'Percentual', 0, 0, 0, NULL, 0, 0, 0, 'Ambos', NULL);
INSERT INTO VendaBilheteDescontoFaixaEtaria (Id, VendaBilhete_Id, IdadeInicial, IdadeFinal, Percentagem) VALUES
  (68801, 68801, 0, 11, 50), (68802, 68801, 60, 120, 30);
INSERT INTO VendaBilheteCategoria (Id, VendaBilhete_Id, TipoVeiculo_Id) VALUES (68801, 68801, 1);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (68801, 'Todos os dias, exceto feriados', 1, 1, 1, 1, 1, 1, 1, 'Excluir'),
  (68802, 'Somente feriados', 0, 0, 0, 0, 0, 0, 0, 'Incluir'),
  (68803, 'Fins de semana', 0, 0, 0, 0, 0, 1, 1, 'Normal');
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES
  (68801, '2026-01-01', NULL), (68803, '2026-01-01', '2027-12-31');
INSERT INTO VigenciaCancel (Id, Vigencia_Id, Usuario_Id, DataCancel, HoraCancel, Obs) VALUES
  (68801, 68803, 65012, '2026-01-15', '10:00:00', 'Promoção suspensa');
INSERT INTO FrequenciaVigencia (Id, Frequencia_Id, Vigencia_Id) VALUES
  (68801, 68801, 68801), (68802, 68802, 68801), (68803, 68803, 68803);
INSERT INTO VendaBilheteFrequencia (Id, VendaBilhete_Id, Frequencia_Id) VALUES
  (68801, 68801, 68801), (68802, 68802, 68802), (68803, 68803, 68803);
INSERT INTO Feriado (Id, Descricao, Tipo, Dia, Mes, DataMovel, UF_Id) VALUES
  (68801, 'Feriado estadual de demonstração', 'Móvel', NULL, NULL, CURRENT_DATE + INTERVAL 7 DAY, 1);

INSERT INTO Historico.Historico (Id, Usuario, Entidade, Atributo, Chave, Operacao, Tipo, Valor, DataOperacao, HoraOperacao)
  VALUES (68801, 65012, 'Pessoa', 'Nome', 702, 'Alteração', 1, 'Helena Costa', CURRENT_DATE - INTERVAL 2 DAY, '09:00:00');
INSERT INTO Historico.Historico (Id, Usuario, Entidade, Atributo, Chave, Operacao, Tipo, Valor, DataOperacao, HoraOperacao)
  SELECT 68802, 65010, 'PessoaFisica', 'RG', PessoaFisica.Id, 'Alteração', 1, '98.765.432-1',
         CURRENT_DATE - INTERVAL 2 DAY, '14:30:00'
    FROM PessoaFisica WHERE PessoaFisica.Pessoa_Id = 702;
