-- The seat-space type of every seat of the trip's seat map (Func_ConsPrecificacaoPoltronaTipo), left in
-- the table Proc_ConsPrecificacaoPoltronaTipo of the connection and answered as its result: one row
-- (Poltrona, Tipo) per seat, by seat number. A trip that does not exist answers no row.
DROP PROCEDURE IF EXISTS Proc_ConsPrecificacaoPoltronaTipo;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPrecificacaoPoltronaTipo(pViagem_Id INT, pSeccionamento_Id_Embarque INT)
MODIFIES SQL DATA
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsPrecificacaoPoltronaTipo;
  CREATE TEMPORARY TABLE Proc_ConsPrecificacaoPoltronaTipo (
    Poltrona INT NOT NULL,
    Tipo VARCHAR(30) NOT NULL,
    PRIMARY KEY (Poltrona)
  ) ENGINE=MEMORY;
  -- Func_ConsPrecificacaoPoltronaTipo's rule for every seat at once: the trip's women's-space quota
  -- when it has one (else its schedule's), then the map's space, then "Normal".
  INSERT INTO Proc_ConsPrecificacaoPoltronaTipo (Poltrona, Tipo)
  SELECT I.Numero,
         CASE
           WHEN EXISTS (SELECT 1 FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = V.Id AND E.Tipo = 'Espaço mulher')
             THEN IF(EXISTS (SELECT 1 FROM ViagemPoltronaEspecial E
                               JOIN ViagemPoltronaEspecialNumero N ON N.ViagemPoltronaEspecial_Id = E.Id
                              WHERE E.Viagem_Id = V.Id AND E.Tipo = 'Espaço mulher' AND N.Poltrona = I.Numero),
                     'Espaço mulher', IFNULL(Espaco.Tipo, 'Normal'))
           WHEN EXISTS (SELECT 1 FROM HorarioPoltronaEspecial E
                          JOIN HorarioPoltronaEspecialNumero N ON N.HorarioPoltronaEspecial_Id = E.Id
                         WHERE E.Horario_Id = V.Horario_Id AND E.Tipo = 'Espaço mulher' AND N.Poltrona = I.Numero)
             THEN 'Espaço mulher'
           ELSE IFNULL(Espaco.Tipo, 'Normal')
         END
    FROM Viagem V
    JOIN Horario H ON H.Id = V.Horario_Id
    JOIN MapaPoltronaItem I ON I.MapaPoltrona_Id = COALESCE(V.MapaPoltrona_Id, H.MapaPoltrona_Id)
    LEFT JOIN MapaPoltronaEspaco Espaco ON Espaco.MapaPoltrona_Id = I.MapaPoltrona_Id AND Espaco.Poltrona = I.Numero
   WHERE V.Id = pViagem_Id;
  SELECT Poltrona, Tipo FROM Proc_ConsPrecificacaoPoltronaTipo ORDER BY Poltrona;
END$$
DELIMITER ;
