-- Report definitions of the demo (ids 59001-59099): report 10 "Passagens vendidas por agência"
-- (Codigo 59001), a page of 66 lines broken by agency with a dashed line, its header and a footer;
-- its data source is the sales of the day per agency and ticket. Its four fields: the agency (the
-- break, bold), the ticket number, the passenger and the fare (totalled, right-aligned, "#,##0.00").
INSERT INTO Geralst (Codigo, Numero, Titulo, SubTitulo, Alias, `SQL`, LPP, Formulario, Fonte, FonteQuebra1,
  LinDetalhe, LinQuebra1, LinRodape, Traco, QteColunas, Quebra1, NewPage1, Espaco1, Cabecalho, QtdLinhas,
  TotalLinhas, TituloColunaQuebra1, RepeteQuebraPagina1, Documento, ImpRodape1, Bloqueio) VALUES
  (59001, 10, 'Passagens vendidas por agência', 'Movimento do dia', 'qryPassagensAgencia',
   'SELECT P.Agencia, P.Bilhete, P.NomePass, P.Tarifa FROM MyOrb.MSGPA50 P WHERE P.Venda = :Data ORDER BY P.Agencia, P.Bilhete',
   66, 1, 10, 12, 1, 2, 2, 1, 80, 'Agencia', 0, 1, 1, 60, 1, 1, 1, 0, 1, 0);
INSERT INTO Geradet (Relatorio, Ordem, NomeCampo, TituloCampo, MascCampo, SizeCampo, Linha, Coluna, Imprimir, Totalizar,
  Tipo, Contar, Negrito, Italico, Centralizado, Direita, Cor, Quebra) VALUES
  (59001, 1, 'Agencia', 'Agência', '', 4, 1, 1, 1, 0, 'Texto', 'N', 1, 0, 0, 0, 0, 1),
  (59001, 2, 'Bilhete', 'Bilhete', '0000000000', 10, 1, 8, 1, 0, 'Texto', 'S', 0, 0, 0, 0, 0, 0),
  (59001, 3, 'NomePass', 'Passageiro', '', 40, 1, 20, 1, 0, 'Texto', 'N', 0, 0, 0, 0, 0, 0),
  (59001, 4, 'Tarifa', 'Tarifa', '#,##0.00', 12, 1, 62, 1, 1, 'Valor', 'N', 0, 0, 0, 1, 0, 0);
