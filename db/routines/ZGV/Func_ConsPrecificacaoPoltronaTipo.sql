-- The seat-space type of one seat of a trip: "Espaço mulher" when the seat belongs to the women's-space
-- quota of the trip (of its schedule when the trip has no such quota), else the space of the trip's
-- seat map ("Espaço panorâmico", "Espaço confort", "Espaço econômico"), else "Normal". The spaces are
-- the same from every boarding stop of the trip.
DROP FUNCTION IF EXISTS Func_ConsPrecificacaoPoltronaTipo;
DELIMITER $$
CREATE FUNCTION Func_ConsPrecificacaoPoltronaTipo(pViagem_Id INT, pSeccionamento_Id_Embarque INT, pPoltrona INT)
RETURNS VARCHAR(30)
READS SQL DATA
BEGIN
  DECLARE vHorario INT DEFAULT NULL;
  DECLARE vMapa INT DEFAULT NULL;
  DECLARE vTipo VARCHAR(30) DEFAULT NULL;
  SELECT V.Horario_Id, COALESCE(V.MapaPoltrona_Id, H.MapaPoltrona_Id) INTO vHorario, vMapa
    FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id
   WHERE V.Id = pViagem_Id;
  IF EXISTS(SELECT 1 FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = pViagem_Id AND E.Tipo = 'Espaço mulher') THEN
    IF EXISTS(SELECT 1 FROM ViagemPoltronaEspecial E
                JOIN ViagemPoltronaEspecialNumero N ON N.ViagemPoltronaEspecial_Id = E.Id
               WHERE E.Viagem_Id = pViagem_Id AND E.Tipo = 'Espaço mulher' AND N.Poltrona = pPoltrona) THEN
      RETURN 'Espaço mulher';
    END IF;
  ELSEIF EXISTS(SELECT 1 FROM HorarioPoltronaEspecial E
                  JOIN HorarioPoltronaEspecialNumero N ON N.HorarioPoltronaEspecial_Id = E.Id
                 WHERE E.Horario_Id = vHorario AND E.Tipo = 'Espaço mulher' AND N.Poltrona = pPoltrona) THEN
    RETURN 'Espaço mulher';
  END IF;
  SELECT Tipo INTO vTipo FROM MapaPoltronaEspaco WHERE MapaPoltrona_Id = vMapa AND Poltrona = pPoltrona;
  RETURN IFNULL(vTipo, 'Normal');
END$$
DELIMITER ;
