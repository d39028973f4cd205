-- Whether a person has wallet credit of the current month available: 1 when one of the person's
-- wallets holds a credit registered this calendar month that may still be spent (unused, valid today
-- or later and, for a "Cashback" credit, with an active cash-back detail), else 0.
DROP FUNCTION IF EXISTS Func_CarteiraDigitalDisponivel;
DELIMITER $$
CREATE FUNCTION Func_CarteiraDigitalDisponivel(pPessoa_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  RETURN EXISTS (
    SELECT 1
      FROM CarteiraDigital CD
      JOIN CarteiraDigitalItem I ON I.CarteiraDigital_Id = CD.Id
     WHERE CD.Pessoa_Id = pPessoa_Id
       AND I.Utilizado = 'Não'
       AND I.DataValidade >= CURDATE()
       AND I.DataHoraRegistro >= DATE_FORMAT(CURDATE(), '%Y-%m-01')
       AND I.DataHoraRegistro < DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL 1 MONTH
       AND (I.Tipo <> 'Cashback' OR EXISTS (
             SELECT 1 FROM CarteiraDigitalItemCashback L
              WHERE L.CarteiraDigitalItem_Id = I.Id AND L.Ativo = 1)));
END$$
DELIMITER ;
