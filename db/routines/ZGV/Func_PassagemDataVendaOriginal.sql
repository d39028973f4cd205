-- The sale date of the first ticket of a ticket's substitution chain (Func_PassagemOriginal): a
-- substituted ticket keeps the age of the ticket first sold. NULL when that ticket has no row or no
-- sale date (the caller then treats the ticket as not expired).
DROP FUNCTION IF EXISTS Func_PassagemDataVendaOriginal;
DELIMITER $$
CREATE FUNCTION Func_PassagemDataVendaOriginal(pPassagem_Id INT) RETURNS DATETIME
READS SQL DATA
BEGIN
  RETURN (SELECT P.Venda FROM MyOrb.MSGPA50 P WHERE P.Id = Func_PassagemOriginal(pPassagem_Id));
END$$
DELIMITER ;
