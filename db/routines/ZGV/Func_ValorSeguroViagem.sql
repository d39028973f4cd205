-- The travel insurance sold with a ticket: the fares of the insurance tickets in force linked to it
-- (PassagemVinculo of type 11, the travel ticket as principal); 0 when it has none.
DROP FUNCTION IF EXISTS Func_ValorSeguroViagem;
DELIMITER $$
CREATE FUNCTION Func_ValorSeguroViagem(pPassagem_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(IFNULL(S.Tarifa, 0)) FROM MyOrb.PassagemVinculo V
                   JOIN MyOrb.MSGPA50 S ON S.Id = V.Passagem_Id_Vinculada
                  WHERE V.Passagem_Id_Principal = pPassagem_Id AND V.Tipo = 11 AND S.SitBilh = 'N'), 0);
END$$
DELIMITER ;
