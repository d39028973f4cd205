-- Parcels of the demo: the kilometre bands, a promotional fare between 0002 and 0005, two senders
-- with standing discounts, a confirmed authorization for Marta on 0002 -> 0005, packaging models, and
--   Encomenda 46001 from 0002 to 0005 on two legs of trip 111 (0002 -> 0042, 0042 -> 0005, the
--     second moved to trip 121), registered today, not yet dispatched: it can be priced, discounted,
--     tracked and returned;
--   Encomenda 46002 dispatched from 0002 ("Saída") and arrived at 0005 ("Entrada");
--   Encomenda 46003 picked up at 0005, handed over by user 70.
INSERT INTO EncomendaTarifa (Id, Km, Valor) VALUES (46001, 50, 12.25), (46002, 100, 12.34), (46003, 200, 15.00),
  (46004, 300, 20.00), (46005, 600, 35.00);
INSERT INTO EncomendaTarifaPromocional (Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final, Valor, Ativo) VALUES
  (46001, 2, 5, 29.90, 1), (46002, 5, 3, 18.00, 0);
INSERT INTO EncomendaClienteDesconto (Id, Pessoa_Id, Percentual) VALUES (46001, 42001, 7.5), (46002, 42003, 0.5);
INSERT INTO EncomendaDescontoAutorizado (Id, Percentual, Pessoa_Id_Cliente, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, Confirmada) VALUES (46001, 15, 42001, 2, 5, 1), (46002, 10, 42003, 2, 5, 0);
INSERT INTO EncomendaEmbalagem (Id, Modelo, Descricao, Altura, Largura, Comprimento, Ativo) VALUES
  (46001, 'P', 'Caixa pequena', 20, 20, 30, 1), (46002, 'M', 'Caixa média', 40, 40, 50, 1),
  (46003, 'Envelope', 'Envelope de documentos', 1, 25, 35, 1), (46004, 'G', 'Caixa grande (fora de linha)', 80, 60, 80, 0);

INSERT INTO Encomenda (Id, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,
  Pessoa_Docto_Destinatario, Pessoa_Nome_Destinatario, Pessoa_Telefone_Destinatario, DataRegistro, HoraRegistro,
  Cortesia, ValorDeclarado, ValorTarifa, FormaPagamento, Confirmada, Obs, Objeto) VALUES
  (46001, 2, 801, 42001, '55443322100', 'Paulo Destinatário', '(31) 94200-0004', CURRENT_DATE, '09:00:00', 0, 120.00,
   0, 'Dinheiro', 1, 'Entregar na agência', 'Caixa média'),
  (46002, 2, 801, 42003, '11223344550', 'Carla Destinatária', '(31) 94200-0005', CURRENT_DATE - INTERVAL 1 DAY,
   '10:00:00', 0, 80.00, 12.34, 'Dinheiro', 1, NULL, 'Envelope'),
  (46003, 2, 801, 42003, '99887766550', 'Bruno Destinatário', '(31) 94200-0006', CURRENT_DATE - INTERVAL 2 DAY,
   '11:00:00', 1, 50.00, 0, 'Dinheiro', 1, 'Cortesia da agência', 'Caixa pequena');
INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (46001, 46001, 111, 2, 42), (46002, 46001, 111, 42, 5), (46003, 46002, 111, 2, 5), (46004, 46003, 111, 2, 5);
INSERT INTO EncomendaTransferencia (Id, EncomendaExpedicao_Id, Viagem_ID) VALUES (46001, 46002, 121);
INSERT INTO EncomendaMovimento (Id, Encomenda_Id, Seccionamento_id, Tipo) VALUES
  (46001, 46002, 2, 'Saída'), (46002, 46002, 5, 'Entrada'), (46003, 46003, 2, 'Saída'), (46004, 46003, 5, 'Entrada');
INSERT INTO EncomendaRetirada (Id, Encomenda_Id, Usuario_Id, DataRegistro, HoraRegistro) VALUES
  (46001, 46003, 70, CURRENT_DATE - INTERVAL 1 DAY, '17:30:00');
