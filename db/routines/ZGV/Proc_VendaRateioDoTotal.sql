-- Splits an amount (a surcharge or a discount given at the till) over the valid tickets of a sale
-- (situation "N" or "E", or none yet), in proportion to their fares; with a company code, over that
-- company's tickets only. One row per ticket: Passagem_Id and ValorDoRateio.
--   Every share but the last ticket's (highest id) is rounded down to the cent; the last ticket takes
--   what is left, so the shares add up to the amount exactly.
--   When the amount is at most the fares' sum no share exceeds its ticket's fare: what the last
--   fare cannot hold goes, cent by cent, to the other tickets from the highest id down, each up to its
--   own fare. A larger amount (only a surcharge can be) is not bounded that way.
--   Tickets without a fare weigh nothing; when all are so, the amount is split evenly.
--   A negative amount is split as its absolute value and the shares take its sign.
-- No rows when the sale has no such ticket.
DROP PROCEDURE IF EXISTS Proc_VendaRateioDoTotal;
DELIMITER $$
CREATE PROCEDURE Proc_VendaRateioDoTotal(pVenda_Id INT, pValor DECIMAL(18,4), pEmpresa VARCHAR(10))
READS SQL DATA
BEGIN
  DECLARE vSinal INT DEFAULT IF(pValor < 0, -1, 1);
  DECLARE vValor DECIMAL(18,4) DEFAULT ABS(IFNULL(pValor, 0));

  SELECT R.Passagem_Id,
         CAST(vSinal * IF(R.Ordem = R.Quantidade, R.Ultima,
                          R.Piso + LEAST(R.Folga, GREATEST(0, R.Excesso - (R.FolgaAcima - R.Folga))))
              AS DECIMAL(18,4)) AS ValorDoRateio
    FROM (SELECT F.*, SUM(F.Folga) OVER (ORDER BY F.Ordem DESC ROWS UNBOUNDED PRECEDING) AS FolgaAcima
            FROM (SELECT S.*,
                         S.Sobra - S.Ultima AS Excesso,
                         IF(S.Limitado AND S.Ordem < S.Quantidade, S.Peso - S.Piso, 0) AS Folga
                    FROM (SELECT B.*,
                                 IF(B.Limitado, LEAST(B.PesoUltima, B.Sobra), B.Sobra) AS Ultima
                            FROM (SELECT A.*,
                                         vValor - SUM(IF(A.Ordem < A.Quantidade, A.Piso, 0)) OVER () AS Sobra,
                                         MAX(IF(A.Ordem = A.Quantidade, A.Peso, NULL)) OVER () AS PesoUltima
                                    FROM (SELECT P.*,
                                                 vValor <= P.Total AS Limitado,
                                                 IF(P.Ordem = P.Quantidade, 0,
                                                    FLOOR(IF(P.Total = 0, vValor / P.Quantidade,
                                                             vValor * P.Peso / P.Total) * 100) / 100) AS Piso
                                            FROM (SELECT T.Passagem_Id, T.Peso,
                                                         SUM(T.Peso) OVER () AS Total,
                                                         COUNT(*) OVER () AS Quantidade,
                                                         ROW_NUMBER() OVER (ORDER BY T.Passagem_Id) AS Ordem
                                                    FROM (SELECT DISTINCT M.Id AS Passagem_Id,
                                                                 GREATEST(IFNULL(M.Tarifa, 0), 0) AS Peso
                                                            FROM VendaItemBPe VB
                                                            JOIN MyOrb.MSGPA50 M ON M.Id = VB.MSGPA50_Id
                                                           WHERE VB.Venda_Id = pVenda_Id
                                                             AND IFNULL(M.SitBilh, 'N') IN ('N', 'E')
                                                             AND (pEmpresa IS NULL
                                                                  OR M.Codigo = LPAD(pEmpresa, 5, '0'))) T) P) A) B) S) F) R
   ORDER BY R.Passagem_Id;
END$$
DELIMITER ;
