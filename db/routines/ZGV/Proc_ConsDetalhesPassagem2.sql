-- The details of a ticket as the point of sale shows them: the legacy ticket of issuing company
-- pEmpresa (left-padded with "0" to 5), model, series (padded with blanks) and number (padded with
-- "0" to 10), with its agencies' names, its line, the complement's fees and the sale that holds it.
-- One row, or none when there is no such ticket.
DROP PROCEDURE IF EXISTS Proc_ConsDetalhesPassagem2;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDetalhesPassagem2(pEmpresa VARCHAR(5), pModelo VARCHAR(10), pSerie VARCHAR(5),
                                            pBilhete VARCHAR(10))
READS SQL DATA
BEGIN
  SELECT P.Id, P.Codigo, P.Empresa, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete,
         P.Venda, P.Hora, P.DataCaixa, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodLin, P.Sentido, P.Categ,
         P.Poltrona, P.CodOrig, SO.Nome AS Origem_Nome, P.CodDes, SD.Nome AS Destino_Nome,
         P.CodEmb, SE.Nome AS Embarque_Nome, P.Desemb, SA.Nome AS Desembarque_Nome,
         P.CodAgExt, SX.Nome AS Agencia_Nome, P.Operador, P.NomePass, P.NumDoc, P.OrgExp, P.Fone,
         P.TipoBilh, P.SitBilh, P.TipVenda, P.Tarifa, P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.ExcBag,
         P.Desconto, P.Acres, IFNULL(C.IntermediacaoValor, 0) AS IntermediacaoValor,
         IFNULL(C.TaxaServicoValor, 0) AS TaxaServicoValor, C.TarifaTipo, C.DescontoMsgPassagem,
         Func_BilheteVenda_Id(P.Codigo, P.Modelo, P.Serie, CAST(P.Bilhete AS UNSIGNED)) AS Venda_Id
    FROM MyOrb.MSGPA50 P
    LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id
    LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig
    LEFT JOIN Seccionamento SD ON SD.Codigo = P.CodDes
    LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb
    LEFT JOIN Seccionamento SA ON SA.Codigo = P.Desemb
    LEFT JOIN Seccionamento SX ON SX.Codigo = P.CodAgExt
   WHERE P.Codigo = LPAD(TRIM(pEmpresa), 5, '0') AND P.Modelo = LPAD(TRIM(pModelo), 10, ' ')
     AND P.Serie = LPAD(TRIM(pSerie), 5, ' ') AND P.Bilhete = LPAD(TRIM(pBilhete), 10, '0')
   ORDER BY P.Id LIMIT 1;
END$$
DELIMITER ;
