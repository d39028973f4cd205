-- Whether a reservation (the MSGPA50 row pMSGPA50_Id, on the trip pViagem_Id) is still valid: its
-- travel date and time (Viagem, HorPart) is not yet past in the local time of its boarding stop, or
-- it is tied to a pre-paid voucher (an ALPPassagemReserva row, cancelled or not) and no vehicle has
-- been recorded for the trip at its boarding stop. A travel date or time that is NULL is not ahead; a
-- boarding stop that is no agency has no local time of its own (the database clock) and no record.
-- Func_ReservaMantemPoltrona adds the voucher ties' own rule for whether the seat is held.
DROP FUNCTION IF EXISTS Func_ReservaVigente;
DELIMITER $$
CREATE FUNCTION Func_ReservaVigente(pMSGPA50_Id INT, pViagem_Id INT) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vPartida DATETIME DEFAULT NULL;
  DECLARE vEmbarque_Id INT DEFAULT NULL;
  SET vPartida = (SELECT TIMESTAMP(p.Viagem, p.HorPart) FROM MyOrb.MSGPA50 p WHERE p.Id = pMSGPA50_Id);
  SET vEmbarque_Id = (SELECT s.Id FROM MyOrb.MSGPA50 p JOIN Seccionamento s ON s.Codigo = p.CodEmb
                       WHERE p.Id = pMSGPA50_Id);
  RETURN IFNULL(vPartida >= Func_HoraLocalSecc(vEmbarque_Id, CURRENT_TIMESTAMP), 0)
      OR (EXISTS (SELECT 1 FROM ALPPassagemReserva a WHERE a.MSGPA50_Id = pMSGPA50_Id)
          AND NOT Func_ExisteDigitacaoCarro(pViagem_Id, vEmbarque_Id));
END$$
DELIMITER ;
