-- Sales, payments and settings corrections of the support screen (ids 68701-68799). The support user
-- "suporte.vendas" (68701, profile "Suporte" 68600 of 686_ManutencaoSuporte.sql, password "Tiete2026", as caixa.tiete's)
-- holds the support grant; the cashier profile's users do not.
--   Sale 68701 of Tietê (0002, Id 2) is pending: TSMManutencaoSuporte.ConfirmarVendaPendente(68701, 68701)
--   confirms it; sale 68702 is confirmed: VoltarVendaPendente(68702, 68701) sets it back.
--   Ticket 68701 of company 00001 (type 15, internet, issued at 0002) has no sale:
--   GerarNumeroDeVendaPorPassagem(68701, 68701) makes one with the seller and user of the settings
--   VendaInternetPessoa_Id_Vendedor and VendaInternetUsuarios_Id.
--   Sale 68702 was paid 40.00 in cash (plan link 68701) and 60.00 by card (68702), the card posted as a
--   "Venda" of 60.00 on terminal 81001: ExcluirFormaDePagamentoDaVenda(68702, 68701) removes the card
--   plan and posts one "Devolucao" of 60.00; the settlement of that card carries code "AUT68702".
--   ALP 68701 of type "Suporte" is not confirmed; ALP 68702 of the type is, number 41:
--   GerarNumeroEConfirmarALP(68701, "Suporte") gives it 42.
--   Ticket 68702 (a voucher of 00001, never authorised as a BPe) was issued from itinerary 68701 of ALP
--   68702 (issue row 68701, complement 68701): ClonarPassagemEmitidaEmReserva(68702, 68701, 68701, 68701)
--   makes reservation "RESERVA" of it in the reservation series of agency 0002 (440_Numeracao.sql).
INSERT INTO Usuarios (IdUser, Login, Senha, Nome, Email, Ativo, NaoExpirarSenha, Seccionamento_Id, Perfil, Tipo) VALUES
  (68701, 'suporte.vendas', 'CmXb0owYeicq', 'Sônia Suporte Vendas', NULL, 1, 1, 2, 68600, 'U');
INSERT INTO Parametro (Nome, Valor) VALUES ('VendaInternetPessoa_Id_Vendedor', '8161'), ('VendaInternetUsuarios_Id', '7237');

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataOperacao, DataRegistro, HoraRegistro, Sistema) VALUES
  (68701, 2, 'Venda', 0, CURRENT_DATE, CURRENT_DATE, '09:10:00', 'ZGV'),
  (68702, 2, 'Venda', 1, CURRENT_DATE, CURRENT_DATE, '09:20:00', 'ZGV');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, Hora, TipVenda, Operador)
VALUES
  (68701, '00001', '00001', '       BPE', '    3', '0000068701', CURRENT_DATE - INTERVAL 1 DAY + INTERVAL '20:15' HOUR_MINUTE,
   CURRENT_DATE + INTERVAL 43 DAY, CURRENT_DATE + INTERVAL 43 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06',
   '14', '0002', '0005', '0002', '0005', 98.70, 0, 0, 0, 0, 0, '0002', '0002', '15', 'N', '1', 'Nina Internet',
   '20:15:00', '1', '60007'),
  (68702, '00001', '00001', '   VOUCHER', '    1', '0000068702', CURRENT_DATE, CURRENT_DATE + INTERVAL 44 DAY,
   CURRENT_DATE + INTERVAL 44 DAY, '1001', '1001', '1', '23:55:00', '23:55:00', '06', '15', '0002', '0005', '0002',
   '0005', 98.70, 0, 0, 0, 0, 0, '0002', '0002', '01', 'N', '1', 'Otto Pré-pago', '09:30:00', '1', '60007');
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal) VALUES (68701, 68702, 98.70);

INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (68701, 10, 40.00), (68702, 14, 60.00);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (68701, 68702, 68701), (68702, 68702, 68702);
INSERT INTO VendaTransacaoCartao (Id, Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor, DataHoraRegistro) VALUES
  (68701, 'Venda', 81001, 68702, 60.00, CURRENT_DATE + INTERVAL '09:20' HOUR_MINUTE);
INSERT INTO AcertoTEF (Id, CodigoAutorizacao, Valor, DataRegistro, Venda_Id) VALUES (68701, 'AUT68702', 60.00, CURRENT_DATE, 68702);

INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Informatizada, DataOperacao, DataRegistro, HoraRegistro) VALUES
  (68701, NULL, 'Suporte', 0, 1, CURRENT_DATE, CURRENT_DATE, '09:40:00'),
  (68702, 41, 'Suporte', 1, 1, CURRENT_DATE, CURRENT_DATE, '09:00:00');
INSERT INTO ALPContraPartida (ALP_Id, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente) VALUES (68702, 2, 60007);
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa) VALUES (68701, 68702, 1, 98.70);
INSERT INTO ALPPassagemEmitida (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (68701, 68701, 68702);

-- The states' names for the contingency list.
UPDATE BPe.UF SET Nome = CASE Sigla WHEN 'SP' THEN 'São Paulo' WHEN 'RJ' THEN 'Rio de Janeiro' WHEN 'MG' THEN 'Minas Gerais'
  WHEN 'PR' THEN 'Paraná' WHEN 'AM' THEN 'Amazonas' WHEN 'MS' THEN 'Mato Grosso do Sul' END;
