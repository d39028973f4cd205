-- The ticket that a substitution ticket replaced, left in the table Proc_ConsPassagemOriginal of the
-- calling connection (a temporary table: each connection reads its own rows): at most one row with
-- Id, Venda (sale date), Codigo, Modelo, Serie, Bilhete (as stored) and FormaPagamento (the payment
-- kinds of the replaced ticket's sale joined by " / ", empty when it has none). The replaced ticket is
-- the principal of the ticket's first substitution link (Tipo 3); no link leaves the table empty.
DROP PROCEDURE IF EXISTS Proc_ConsPassagemOriginal;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPassagemOriginal(pPassagem_Id INT)
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsPassagemOriginal;
  CREATE TEMPORARY TABLE Proc_ConsPassagemOriginal ENGINE=MEMORY
  SELECT P.Id, P.Venda, P.Codigo, P.Modelo, P.Serie, P.Bilhete,
         CAST(IFNULL((SELECT GROUP_CONCAT(VP.Tipo ORDER BY VP.Id SEPARATOR ' / ')
                        FROM VendaPagamento VP
                       WHERE VP.Venda_Id = IFNULL((SELECT VB.Venda_Id FROM VendaItemBPe VB WHERE VB.MSGPA50_Id = P.Id
                                                    ORDER BY VB.Id LIMIT 1),
                                                  (SELECT VI.Venda_Id FROM VendaItem VI WHERE VI.MSGPA50_Id = P.Id
                                                    ORDER BY VI.Id LIMIT 1))), '') AS CHAR(255)) AS FormaPagamento
    FROM MyOrb.PassagemVinculo V
    JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal
   WHERE V.Passagem_Id_Vinculada = pPassagem_Id AND V.Tipo = 3
   ORDER BY V.Id
   LIMIT 1;
END$$
DELIMITER ;
