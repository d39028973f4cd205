-- Beside the reservations and vouchers of db/seed/MyOrb/480_Reservas.sql:
--   the sale 48001 at 0002 (open) whose BPe items are the ticket 48003 and its two vouchers;
--   the insurance certificate of the voucher 48004 (SeguroViagemCertificado 48001, company 00001);
--   free computerised forms of company 00001 at 0002: model "BPI" series "I" (ModeloImpresso 48001,
--     SerieImpresso 48001, Produto 48001, ProdutoImpresso 48001, a "Passagem" form of subtype "Normal"
--     marked Informatizado), numbers 4800..4804 held by employee 8002 (Tiago Agente, Pessoa 801) and
--     unused (ProdutoIndividual 48000..48004).
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (48001, 2, 'Venda', 0);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (48001, 48001, 48003), (48002, 48001, 48004),
  (48003, 48001, 48005);
INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES
  (48001, '00001', 'D8', 48001, '04801');
INSERT INTO SeguroViagemPassagem (Passagem_Id, SeguroViagemCertificado_Id, ValorReferencia, KmReferencia, CanalVenda,
  Seguradora) VALUES (48004, 48001, 172.77, 585, 'Guiche', 'Capemisa');

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (48001, 'BPI', 'Bilhete informatizado');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (48001, 'I', 'Série informatizada');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque) VALUES
  (48001, 'BILHETEBPI', 'Bilhete informatizado série I', 1, 'Impresso', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id, SubTipo, Informatizado) VALUES
  (48001, 48001, 'Passagem', 48001, 48001, 'Normal', 1);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, Utilizado)
  SELECT 48000 + seq, 48001, 4800 + seq, 2, 801, 0 FROM seq_0_to_4;
