-- Whether the seat pPoltrona may go to the ticket pPassagem_Id on its own trip and leg: NULL when it
-- may, else the refusal text. It may not when another ticket in force ("N") of the same trip (line,
-- departure date and time at the first stop, direction) on an overlapping leg holds that seat; a
-- ticket and its child-seat tickets (link type 2: its children, its principal and the principal's
-- other children) share one seat and do not count against each other. Legs overlap when each begins
-- before the other ends; a stop that is not on the route counts as the route's start (boarding) or
-- end (alighting); a NULL stop likewise. Only tickets whose SitBilh is 'N' count (NULL: none), and only
-- a seat that is a number (NULL or text: none); a seat asked for that is no number is held by none. A
-- ticket without a trip (NULL line, date or time), or that does not exist, finds no other.
DROP FUNCTION IF EXISTS Func_VerificaDublePoltrona;
DELIMITER $$
CREATE FUNCTION Func_VerificaDublePoltrona(pPassagem_Id INT, pPoltrona VARCHAR(10))
RETURNS VARCHAR(255)
READS SQL DATA
BEGIN
  DECLARE vLinha VARCHAR(10) DEFAULT NULL;
  DECLARE vSaida DATE DEFAULT NULL;
  DECLARE vHora TIME DEFAULT NULL;
  DECLARE vSentido VARCHAR(1) DEFAULT NULL;
  DECLARE vKmEmb DECIMAL(10,2) DEFAULT NULL;
  DECLARE vKmDes DECIMAL(10,2) DEFAULT NULL;
  DECLARE vOutra INT DEFAULT NULL;
  DECLARE vPrincipal INT DEFAULT NULL;
  DECLARE vAchou INT DEFAULT 0;
  IF pPoltrona IS NULL OR TRIM(pPoltrona) NOT REGEXP '^[0-9]+$' THEN
    RETURN NULL;
  END IF;
  SELECT COUNT(*), MAX(p.CodLin), MAX(p.Saida), MAX(p.HorInic), MAX(p.Sentido),
         MAX(IFNULL(Func_LinhaKmSecc(p.CodLin, p.Sentido, p.CodEmb), -1)),
         MAX(IFNULL(Func_LinhaKmSecc(p.CodLin, p.Sentido, p.Desemb), 999999))
    INTO vAchou, vLinha, vSaida, vHora, vSentido, vKmEmb, vKmDes
    FROM MyOrb.MSGPA50 p WHERE p.Id = pPassagem_Id;
  IF vAchou = 0 THEN
    RETURN NULL;
  END IF;
  -- The principal of the ticket's child-seat group: its own principal, or the ticket itself.
  SET vPrincipal = IFNULL((SELECT v.Passagem_Id_Principal FROM MyOrb.PassagemVinculo v
                            WHERE v.Passagem_Id_Vinculada = pPassagem_Id AND v.Tipo = 2
                            ORDER BY v.Id LIMIT 1), pPassagem_Id);
  SELECT o.Id INTO vOutra
    FROM MyOrb.MSGPA50 o
   WHERE o.CodLin = vLinha AND o.Saida = vSaida AND o.HorInic = vHora AND o.Sentido = vSentido
     AND o.Id <> pPassagem_Id AND o.SitBilh = 'N'
     AND o.Poltrona REGEXP '^ *[0-9]+ *$' AND CAST(o.Poltrona AS UNSIGNED) = CAST(TRIM(pPoltrona) AS UNSIGNED)
     AND IFNULL(Func_LinhaKmSecc(o.CodLin, o.Sentido, o.CodEmb), -1) < vKmDes
     AND IFNULL(Func_LinhaKmSecc(o.CodLin, o.Sentido, o.Desemb), 999999) > vKmEmb
     AND o.Id <> vPrincipal
     AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo v
                      WHERE v.Tipo = 2 AND v.Passagem_Id_Principal = vPrincipal AND v.Passagem_Id_Vinculada = o.Id)
   ORDER BY o.Id LIMIT 1;
  IF vOutra IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN CONCAT('Poltrona ', CAST(TRIM(pPoltrona) AS UNSIGNED), ' já ocupada por outra passagem neste trecho.');
END$$
DELIMITER ;
