-- The debit-card amount of a pre-paid voucher: its payment lines of plan 15; 0 when none.
DROP FUNCTION IF EXISTS Func_ALPValor_CartaoDebito;
DELIMITER $$
CREATE FUNCTION Func_ALPValor_CartaoDebito(pALP_Id INT) RETURNS DECIMAL(18,4)
READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT SUM(PA.Valor)
                   FROM ALPPlanoAcerto AP
                   JOIN PlanoAcerto PA ON PA.Id = AP.PlanoAcerto_Id
                  WHERE AP.ALP_Id = pALP_Id AND PA.Planopagto_Id = 15), 0);
END$$
DELIMITER ;
