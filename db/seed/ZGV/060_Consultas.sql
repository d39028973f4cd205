-- Look-up data of the point of sale: trip reasons, card brands and networks, banks, the card and PIX
-- store codes in São Paulo, an ICMS reduced tax base, line prefixes, a product and a rule by date.
--
-- Ids and codes for other seed files and tests:
--   ViagemMotivoTipo 1 "Trabalho" (the default), 2 "Lazer", 3 "Acompanhante de passe livre", 4 "Saúde".
--   BandeiraTEF 1..4 (Visa, Mastercard, Elo, Hipercard); RedeTEF 1..3 (Cielo, Rede, Getnet).
--   Banco by clearing code: 001, 033, 104, 237, 341.
--   São Paulo (UF 1) has per-company store codes (LojaTEF_MultiEmpresa) and a reduced tax base of
--     40 %; UFTEF 1 company 00001 in SP: TEF "SP000101", PIX "PIXSP01"; UFTEF 2 company 00002 in SP.
--   ICMS equivalence SP → MG 0.6, MG → SP 0.6.
--   VeiculoPoderConcedente 1..4 for TipoVeiculo 1..4; PrefixoLinha of line 1001 per category.
--   Produto "AGUA500" on model "P1" series "U" of company 00001.
--   The sale menu's promotional action is VendaBilhete 1 of 040_Rede.sql (ticket type 28).
--   RegrasPorData 1 of type 2 ("Feriado prolongado") blocking every region over next week's
--     period (Vigencia 600), RegrasPorData 2 of type 2 for the North only over a cancelled period (601).
INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES
  (1, '1', 'Trabalho'), (2, '2', 'Lazer'), (3, '3', 'Acompanhante de passe livre'), (4, '4', 'Saúde');
INSERT INTO BandeiraTEF (Id, Descricao, Codigo) VALUES
  (1, 'Visa', '00001'), (2, 'Mastercard', '00002'), (3, 'Elo', '00031'), (4, 'Hipercard', '00020');
INSERT INTO RedeTEF (Id, Descricao, Codigo) VALUES (1, 'Cielo', '125'), (2, 'Rede', '005'), (3, 'Getnet', '245');
INSERT INTO Banco (Id, Codigo, Nome) VALUES
  (1, '001', 'Banco do Brasil S.A.'), (2, '033', 'Banco Santander (Brasil) S.A.'),
  (3, '104', 'Caixa Econômica Federal'), (4, '237', 'Banco Bradesco S.A.'), (5, '341', 'Itaú Unibanco S.A.');

UPDATE UF SET LojaTEF_MultiEmpresa = 1, AliquotaReducaoBaseCalculo = 40,
  InformacaoAdicionalReducaoBaseCalculo = 'Base de cálculo reduzida a 40 % no transporte intermunicipal'
  WHERE Sigla = 'SP';
INSERT INTO UFTEF (Id, UF_Id, Empresa_Id, CodigoLojaTEF, CodigoLojaPIX) VALUES
  (1, 1, 1, 'SP000101', 'PIXSP01'), (2, 1, 2, 'SP000201', NULL);
INSERT INTO ICMSUFEquivalencia (Id, UF_Origem, UF_Destino, Equivalencia) VALUES (1, 'SP', 'MG', 0.6), (2, 'MG', 'SP', 0.6);

INSERT INTO VeiculoPoderConcedente (Id, TipoVeiculo_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (1, 1, 1, '01-1001-06', '12-0345-06'), (2, 1, 2, '01-1001-02', NULL), (3, 1, 3, '01-1001-01', NULL);

INSERT INTO Embalagem (Id, Descricao) VALUES (1, 'Unidade');
INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (1, 'P1', 'Cupom de produto');
INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (1, 'U', 'Única');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa) VALUES
  (1, 'AGUA500', 'Água mineral 500 ml', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (1, 1, 'Cupom', 1, 1);

INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES
  (600, CURRENT_DATE + INTERVAL 7 DAY, CURRENT_DATE + INTERVAL 10 DAY),
  (601, CURRENT_DATE, CURRENT_DATE + INTERVAL 30 DAY);
INSERT INTO VigenciaCancel (Id, Vigencia_Id, DataCancel) VALUES (600, 601, CURRENT_DATE);
INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) VALUES
  (1, 'Feriado prolongado', 2, 3), (2, 'Operação Norte suspensa', 2, 1);
INSERT INTO RegrasPorDataVigencia (Id, RegrasPorData_Id, Vigencia_Id) VALUES (1, 1, 600), (2, 2, 601);
