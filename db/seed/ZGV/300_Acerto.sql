-- Legacy settlement code tables: the payment plans the settlement writers use (10 cash, 14 credit
-- card, 15 debit card, 39 PIX; 11 cheque and 20 POS card as the point of sale sends them), the
-- terminal codes of the card networks and brands of 060_Consultas.sql, and the transaction groups and
-- subgroups of the terminal's modality code. Row 1 of each code table is what an unknown code maps to.
INSERT IGNORE INTO Planopagto (Id, Descricao) VALUES
  (10, 'Dinheiro'), (11, 'Cheque'), (14, 'Cartão de crédito'), (15, 'Cartão de débito'), (20, 'Cartão POS'),
  (39, 'PIX');
UPDATE RedeTEF SET Codigo = CodigoTEF WHERE Codigo IS NULL;
UPDATE BandeiraTEF SET Codigo = CodigoTEF WHERE Codigo IS NULL;
INSERT IGNORE INTO GrupoTEF (Id, Codigo, Descricao) VALUES
  (1, '00', 'Não informado'), (2, '01', 'Crédito'), (3, '02', 'Débito'), (4, '03', 'Voucher'), (5, '04', 'PIX');
INSERT IGNORE INTO SubGrupoTEF (Id, Codigo, Descricao) VALUES
  (1, '00', 'À vista'), (2, '01', 'Parcelado loja'), (3, '02', 'Parcelado administradora'), (4, '03', 'Pré-datado');
