-- Demo rows of the seat confirmation (TSMVendas.ConfirmarMarcacaoPoltronaPDV) on tomorrow's 08:00 trip
-- 111 of line 1001 at agency 0002 (040_Rede.sql, fares 080_Tarifas.sql, per-seat discounts of seats 1,
-- 2 and 40 130_Descontos.sql), reusing the rows that exist:
--   BPe: company 00001 issues its own BPe (BPeEmpresaEmitente 54001, 180_Servico.sql); a "BPE" ticket
--     sold at 0002 (São Paulo, SP) is numbered in model "BPE0002SP" series 1 (BPeNumeracao 79001).
--     Company 00053 has no issuer: its "BPE" tickets become "VOUCHER", numbered in BPeNumeracao 79002.
--     Every confirmation asks the numbering twice, so numbers advance two by two.
--   Printed forms: model "BP" series "1" of company 00001 (ModeloImpresso 79001, SerieImpresso 79001,
--     Produto 79001, ProdutoImpresso 79001), numbers 1000..1009 in stock at 0002 (ProdutoIndividual
--     79000..79009); 1001 and 1002 are used by the recorded tickets below.
--   Recorded tickets (MyOrb.MSGPA50) on trip 111, 0002 x 0005, form "BP"/"1":
--     79001 number 0000001001 on seat 05: confirming it is refused ("A passagem 1001 não pode ser
--       confirmada porque já está marcada.");
--     79002 number 0000001002 without a seat ("00", sold for 172.77 and the 5.25 fee to Marina Alves, CPF
--       660.154.328-45): confirming it copies the recorded ticket (Registrada true, TarifaTela 172.77).
--   Free pass: PessoaPasse 66001 of Marina Alves ("Normal", valid for 305 more days, 240_PessoasPasses.sql),
--     at most QtdMaxPasseLivreNormal (070_Pessoas.sql) tickets a day.
--   Promotional sale: the confirmed promotional action VendaBilhete 51001 (15 %, 155_Dinamica.sql), sent as
--     AcaoPromocional with AcaoPromocional_Id 51001.
--   Parametro: MotivoViagemObrigatorio "N" (the row gets the default travel reason),
--     IdosoParcialConexaoEstadual "N".
--
-- Try it (after scripts/run): exemplos/confirmar-marcacao.sh marks a seat of trip 111 and confirms it
-- with exemplos/confirmacao-pdv.json and the empty packet exemplos/pacote-passagem-vazio.xml (REST
-- answers the request object back; a refusal answers its message).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('MotivoViagemObrigatorio', 'N'), ('IdosoParcialConexaoEstadual', 'N');

INSERT INTO BPeNumeracao (Id, Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES
  (79001, '00001', '0002', 'BPE0002SP', '1', 0), (79002, '00053', '0002', 'VOUCHER', '1', 0);

INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (79001, 'BP', 'Bilhete de passagem');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (79001, '1', 'Série 1');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (79001, 'BILHETEBP1', 'Bilhete de passagem série 1', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (79001, 79001, 'Passagem', 79001, 79001);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado)
  SELECT 79000 + seq, 79001, 1000 + seq, 2, IF(seq IN (1, 2), 1, 0) FROM seq_0_to_9;

INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,
  CodAgExt, Agencia, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Hora, TipVenda, Operador, OperConf, Class, DataCaixa)
  VALUES
  (79001, '00001', '00001', '        BP', '    1', '0000001001', CURRENT_DATE, CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', '05', '0002', '0005', '0002', '0005',
   172.77, 0, 5.25, 0, 0, 0, '0002', '0002', '01', 'N', 'RICARDO NUNES', '12.345.678-9', 'SSP', '(11) 97654-3210',
   '09:00:00', '1', 'SAT601', 'SAT601', '06', CURRENT_DATE),
  (79002, '00001', '00001', '        BP', '    1', '0000001002', CURRENT_DATE, CURRENT_DATE + INTERVAL 1 DAY,
   CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00:00', '08:00:00', '06', '00', '0002', '0005', '0002', '0005',
   172.77, 0, 5.25, 0, 0, 0, '0002', '0002', '01', 'N', 'MARINA ALVES', '660.154.328-45', 'SSP', '(11) 3456-7890',
   '09:05:00', '1', 'SAT601', 'SAT601', '06', CURRENT_DATE);
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, Pessoa_Id) VALUES
  (79001, 79001, 172.77, NULL), (79002, 79002, 172.77, 66001);
