-- Whether a ticket kind on sale is offered on a day at an agency: the kind is confirmed, the day lies
-- in its period (a NULL end is open), the kind runs on that weekday, and it is offered at every
-- agency (no VendaBilheteSeccionamento row) or at this one.
DROP FUNCTION IF EXISTS Func_VendaBilheteFrequencia;
DELIMITER $$
CREATE FUNCTION Func_VendaBilheteFrequencia(pVendaBilhete_Id INT, pData DATETIME, pAgencia_Codigo VARCHAR(10))
RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vDia DATE DEFAULT DATE(pData);
  RETURN EXISTS (
    SELECT 1
      FROM VendaBilhete vb
     WHERE vb.Id = pVendaBilhete_Id
       AND vb.Confirmado = 1
       AND (vb.DataInicial IS NULL OR vb.DataInicial <= vDia)
       AND (vb.DataFinal IS NULL OR vb.DataFinal >= vDia)
       AND ELT(DAYOFWEEK(vDia), vb.Domingo, vb.Segunda, vb.Terca, vb.Quarta, vb.Quinta, vb.Sexta, vb.Sabado) = 1
       AND (NOT EXISTS (SELECT 1 FROM VendaBilheteSeccionamento vs WHERE vs.VendaBilhete_Id = vb.Id)
            OR EXISTS (SELECT 1
                         FROM VendaBilheteSeccionamento vs
                         JOIN Seccionamento s ON s.Id = vs.Seccionamento_Id
                        WHERE vs.VendaBilhete_Id = vb.Id AND s.Codigo = pAgencia_Codigo)));
END$$
DELIMITER ;
