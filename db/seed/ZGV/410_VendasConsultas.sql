-- Sale queries and ticket links at agency 0002 (the tickets are in db/seed/MyOrb/410_VendasConsultas.sql):
--   - the excess-baggage pair of ticket 410000;
--   - customer 410000 with four "Passagem Requisitada" contracts: 410001 unrestricted, 410002 restricted
--     to agency 0002, 410003 restricted to agency 0005, 410004 expired; and 410005 "Cliente com
--     desconto"; requisition 410000 (paper number "REQ-2026-001") of contract 410001 behind voucher 410000;
--   - sale 410000 of agent "8002" (user 81), forty days before the load, with a pending POS card and a pending cheque, and the
--     certificate 410001 of the insurance voucher 410006.
INSERT INTO ExcessoBagagem (Id, Passagem_Id_Bilhete, Passagem_Id_Excesso) VALUES (410000, 410000, 410002);

INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb, Tipo, eCliente) VALUES
  (410000, 'Mineradora Vale Verde S.A.', 'Vale Verde', 'viagens@valeverde.example', 'Juridica', 1);
INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, StatusContrato, Numero, ValidoAte, Complemento,
  CupomDesctoUnico) VALUES
  (410001, 410000, 'Passagem Requisitada', 'Aprovado', 1001, NULL, 'Equipes de campo', 1),
  (410002, 410000, 'Passagem Requisitada', 'Aprovado', 1002, CURRENT_DATE + INTERVAL 90 DAY, 'Só na Rodoviária do Tietê', 0),
  (410003, 410000, 'Passagem Requisitada', 'Aprovado', 1003, NULL, 'Só em Belo Horizonte', 0),
  (410004, 410000, 'Passagem Requisitada', 'Aprovado', 1004, CURRENT_DATE - INTERVAL 1 DAY, 'Vencido', 0),
  (410005, 410000, 'Cliente com desconto', 'Aprovado', 1005, NULL, 'Desconto corporativo', 0);
INSERT INTO ContratoSeccionamento (Id, Contrato_Id, Seccionamento_Id) VALUES (410000, 410002, 2), (410001, 410003, 5);
INSERT INTO Requisicao (Id, Contrato_Id, NumeroManual) VALUES (410000, 410001, 'REQ-2026-001');
INSERT INTO ALP (Id, Numero, Tipo, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Confirmada)
  VALUES (410000, 410000, 'Requisitada', 2, 801, 1);
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa) VALUES (410000, 410000, 2, 62.40);
INSERT INTO PassagemRequisitadaItinerario (Id, Requisicao_Id) VALUES (410000, 410000);
INSERT INTO AlpRequisicao (Id, Requisicao_Id, AlpPassagem_Id, RequisitadaItinerario_Id) VALUES (410000, 410000, 410000, 410000);

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente, Pessoa_Id_Vendedor, Usuarios_Id, DataOperacao,
  DataRegistro, HoraRegistro, Sistema) VALUES
  (410000, 2, 'Venda', 1, 410000, 801, 81, CURRENT_DATE - INTERVAL 40 DAY, CURRENT_DATE - INTERVAL 40 DAY, '09:15:00',
   'ZGV');
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (410000, 20, 70.00), (410001, 21, 66.50);
INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (410000, 410000, 410000), (410001, 410000, 410001);
INSERT INTO CartaoPOS (Id, DataHoraRegistro, Valor, NumeroAutorizacao, Tipo, NumeroDocumento) VALUES
  (410000, NOW() - INTERVAL 40 DAY, 70.00, '771204', 1, '000123');
INSERT INTO VendaCartaoPOS (Id, CartaoPOS_Id, PlanoAcerto_Id, Venda_Id) VALUES (410000, 410000, 410000, 410000);
INSERT INTO Cheque (Id, DataHoraRegistro, Valor, NumeroCheque) VALUES (410000, NOW() - INTERVAL 40 DAY, 66.50, '850017');
INSERT INTO VendaCheque (Id, Cheque_Id, PlanoAcerto_Id, Venda_Id) VALUES (410000, 410000, 410001, 410000);

INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES
  (410001, '00001', 'D1', 410001, '04100');
INSERT INTO SeguroViagemPassagem (Id, SeguroViagemCertificado_Id, Passagem_Id, ValorReferencia, KmReferencia, CanalVenda,
  Seguradora) VALUES (410001, 410001, 410006, 3.60, 95.0, 'Guiche', 'Capemisa');
