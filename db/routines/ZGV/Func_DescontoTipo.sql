-- The discount of a type given to a ticket: the sum of its discount items of that type ("Recurso",
-- "Efetivo", "Limite", "Autorizado"), matched by the ticket's company code, model and series without
-- their padding and number; for "Líquido" the ticket's net-discount rows. 0 when there is none.
DROP FUNCTION IF EXISTS Func_DescontoTipo;
DELIMITER $$
CREATE FUNCTION Func_DescontoTipo(pTipo VARCHAR(20), pPassagem_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  IF pTipo = 'Líquido' THEN
    RETURN IFNULL((SELECT SUM(DL.ValorDesconto) FROM MyOrb.DescontoLiquido DL WHERE DL.MSGPA50_Id = pPassagem_Id), 0);
  END IF;
  RETURN IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.MSGPA50 P
                   JOIN MyOrb.DescontoItem DI ON DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo)
                    AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete
                  WHERE P.Id = pPassagem_Id AND DI.Tipo = pTipo), 0);
END$$
DELIMITER ;
