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
  INSERT INTO Proc_ConsPrecificacaoPoltronaTipo (Poltrona, Tipo)
  SELECT I.Numero, Func_ConsPrecificacaoPoltronaTipo(pViagem_Id, pSeccionamento_Id_Embarque, I.Numero)
    FROM Viagem V
    JOIN Horario H ON H.Id = V.Horario_Id
    JOIN MapaPoltronaItem I ON I.MapaPoltrona_Id = COALESCE(V.MapaPoltrona_Id, H.MapaPoltrona_Id)
   WHERE V.Id = pViagem_Id;
  SELECT Poltrona, Tipo FROM Proc_ConsPrecificacaoPoltronaTipo ORDER BY Poltrona;
END$$
DELIMITER ;
