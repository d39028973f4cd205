-- What keeps a seat from being taken on a leg of a trip (line, departure date and time at the first
-- stop, direction code "1" or "2"): the refusal text in pMensagem, NULL when nothing does.
--   * a ticket in force on an overlapping leg (the ticket pPassagem_Id, being rebooked, does not
--     count); every ticket whose trimmed model is not "RESERVA" (a NULL model too) is a sale; a
--     reservation counts only while it holds its seat (Func_ReservaMantemPoltrona, the rule the seat
--     map applies) and unless pPodeSobreporReserva is 1;
--   * a seat lock on an overlapping leg, unless it is pSemaforo_Id or older than the
--     "TempoMarcacaoPoltrona" setting (minutes, 15 when missing) by its last write.
-- Legs overlap when each begins before the other ends (legs that only touch do not). A stop that is
-- not on the route counts as the route's start (boarding) or end (alighting). The route's marks (the
-- lowest mark of each stop, Func_LinhaKmSecc's rule) are read once, with the leg's own marks, into a
-- JSON list that the tickets' and the locks' reads join as a table.
-- pLocking 1 reads the locks with a locking read, so that locks committed by others since the
-- caller's transaction began are seen and uncommitted ones are waited for.
DROP PROCEDURE IF EXISTS Proc_VerificarImpedimentoPoltrona;
DELIMITER $$
CREATE PROCEDURE Proc_VerificarImpedimentoPoltrona(
  IN pLinha VARCHAR(10), IN pDataSaida DATE, IN pHoraSaida TIME, IN pSentido VARCHAR(5),
  IN pEmbarque VARCHAR(10), IN pDesembarque VARCHAR(10), IN pPoltrona INT, IN pPodeSobreporReserva TINYINT,
  IN pPassagem_Id INT, IN pSemaforo_Id INT, IN pLocking TINYINT, OUT pMensagem VARCHAR(255))
READS SQL DATA
BEGIN
  -- The direction as the route marks and as the tickets and locks spell it.
  DECLARE vRota VARCHAR(5) DEFAULT IF(pSentido IN ('1', 'Ida'), 'Ida', 'Volta');
  DECLARE vSentido CHAR(1) DEFAULT IF(pSentido IN ('1', 'Ida'), '1', '2');
  DECLARE vKm LONGTEXT DEFAULT NULL;
  DECLARE vKmEmb DECIMAL(10,2) DEFAULT NULL;
  DECLARE vKmDes DECIMAL(10,2) DEFAULT NULL;
  DECLARE vMinutos INT DEFAULT NULL;
  DECLARE vVendida INT DEFAULT 0;
  DECLARE vReservada INT DEFAULT 0;
  DECLARE vMarcada INT DEFAULT 0;
  DECLARE vViagem_Id INT DEFAULT NULL;
  SET pMensagem = NULL;
  -- The route's marks and, from them, the leg's (NULL for a stop that is not on the route).
  SELECT IFNULL(JSON_ARRAYAGG(JSON_OBJECT('c', r.Codigo, 'k', r.Km)), '[]'),
         MIN(IF(r.Codigo = pEmbarque, r.Km, NULL)), MIN(IF(r.Codigo = pDesembarque, r.Km, NULL))
    INTO vKm, vKmEmb, vKmDes
    FROM (SELECT s.Codigo, MIN(k.KmPercurso) AS Km FROM Linha l
            JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
            JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id
            JOIN ComplementoRota c ON c.Id = k.ComplementoRota_Id
            JOIN Seccionamento s ON s.Id = c.Seccionamento_Id
           WHERE l.Codigo = pLinha AND k.Sentido = vRota
           GROUP BY s.Codigo) r;
  IF vKmEmb IS NULL THEN
    SET pMensagem = CONCAT('Seccionamento ', pEmbarque, ' não pertence à linha ', pLinha, '.');
  ELSEIF vKmDes IS NULL THEN
    SET pMensagem = CONCAT('Seccionamento ', pDesembarque, ' não pertence à linha ', pLinha, '.');
  ELSEIF vKmEmb >= vKmDes THEN
    SET pMensagem = CONCAT('Trecho inválido: ', pEmbarque, ' a ', pDesembarque, '.');
  ELSEIF pPoltrona IS NULL OR pPoltrona <= 0 THEN
    SET pMensagem = CONCAT('Poltrona inválida: ', IFNULL(pPoltrona, 0), '.');
  END IF;
  IF pMensagem IS NULL THEN
    SET vViagem_Id = (SELECT v.Id FROM Viagem v JOIN Horario h ON h.Id = v.Horario_Id JOIN Linha l ON l.Id = h.Linha_Id
                       WHERE l.Codigo = pLinha AND h.Sentido = vRota
                         AND v.DataSaida = pDataSaida AND v.HoraSaida = pHoraSaida
                       ORDER BY v.Id LIMIT 1);
    SELECT IFNULL(SUM(TRIM(IFNULL(p.Modelo, '')) <> 'RESERVA'), 0), IFNULL(SUM(TRIM(IFNULL(p.Modelo, '')) = 'RESERVA'), 0)
      INTO vVendida, vReservada
      FROM MyOrb.MSGPA50 p
      LEFT JOIN JSON_TABLE(vKm, '$[*]' COLUMNS (Codigo VARCHAR(10) PATH '$.c', Km DECIMAL(10,2) PATH '$.k')) e
             ON e.Codigo = p.CodEmb
      LEFT JOIN JSON_TABLE(vKm, '$[*]' COLUMNS (Codigo VARCHAR(10) PATH '$.c', Km DECIMAL(10,2) PATH '$.k')) d
             ON d.Codigo = p.Desemb
     WHERE p.CodLin = pLinha AND p.Saida = pDataSaida AND p.HorInic = pHoraSaida
       AND p.Sentido = vSentido
       AND p.SitBilh = 'N' AND p.Poltrona REGEXP '^ *[0-9]+ *$' AND CAST(p.Poltrona AS UNSIGNED) = pPoltrona
       AND (pPassagem_Id IS NULL OR p.Id <> pPassagem_Id)
       AND IFNULL(e.Km, -1) < vKmDes
       AND IFNULL(d.Km, 999999) > vKmEmb
       -- the reservation rule is the seat map's own routine, asked only for the reservations left
       AND (TRIM(IFNULL(p.Modelo, '')) <> 'RESERVA' OR Func_ReservaMantemPoltrona(p.Id, vViagem_Id));
    IF vVendida > 0 THEN
      SET pMensagem = CONCAT('Poltrona ', pPoltrona, ' já vendida neste trecho.');
    ELSEIF vReservada > 0 AND IFNULL(pPodeSobreporReserva, 0) = 0 THEN
      SET pMensagem = CONCAT('Poltrona ', pPoltrona, ' reservada neste trecho.');
    END IF;
  END IF;
  IF pMensagem IS NULL THEN
    SELECT CAST(Valor AS SIGNED) INTO vMinutos FROM Parametro WHERE Nome = 'TempoMarcacaoPoltrona' LIMIT 1;
    SET vMinutos = IFNULL(vMinutos, 15);
    -- A lock whose stop is not on the route counts from the start (boarding) or to the end
    -- (alighting), as for the tickets above.
    IF pLocking = 1 THEN
      SELECT COUNT(*) INTO vMarcada FROM (
        SELECT m.Id, m.CodEmb, m.Desemb, m.dGrav, m.cHoraGr
          FROM MyOrb.MSGPA90 m
         WHERE m.CodLin = pLinha AND m.Saida = pDataSaida AND m.HorInic = pHoraSaida
           AND m.Sentido = vSentido AND m.Poltrona = pPoltrona
           LOCK IN SHARE MODE) m
        LEFT JOIN JSON_TABLE(vKm, '$[*]' COLUMNS (Codigo VARCHAR(10) PATH '$.c', Km DECIMAL(10,2) PATH '$.k')) e
             ON e.Codigo = m.CodEmb
        LEFT JOIN JSON_TABLE(vKm, '$[*]' COLUMNS (Codigo VARCHAR(10) PATH '$.c', Km DECIMAL(10,2) PATH '$.k')) d
             ON d.Codigo = m.Desemb
       WHERE (pSemaforo_Id IS NULL OR m.Id <> pSemaforo_Id)
         AND TIMESTAMP(m.dGrav, m.cHoraGr) >= NOW() - INTERVAL vMinutos MINUTE
         AND IFNULL(e.Km, -1) < vKmDes
         AND IFNULL(d.Km, 999999) > vKmEmb;
    ELSE
      SELECT COUNT(*) INTO vMarcada
        FROM MyOrb.MSGPA90 m
        LEFT JOIN JSON_TABLE(vKm, '$[*]' COLUMNS (Codigo VARCHAR(10) PATH '$.c', Km DECIMAL(10,2) PATH '$.k')) e
             ON e.Codigo = m.CodEmb
        LEFT JOIN JSON_TABLE(vKm, '$[*]' COLUMNS (Codigo VARCHAR(10) PATH '$.c', Km DECIMAL(10,2) PATH '$.k')) d
             ON d.Codigo = m.Desemb
       WHERE m.CodLin = pLinha AND m.Saida = pDataSaida AND m.HorInic = pHoraSaida
         AND m.Sentido = vSentido AND m.Poltrona = pPoltrona
         AND (pSemaforo_Id IS NULL OR m.Id <> pSemaforo_Id)
         AND TIMESTAMP(m.dGrav, m.cHoraGr) >= NOW() - INTERVAL vMinutos MINUTE
         AND IFNULL(e.Km, -1) < vKmDes
         AND IFNULL(d.Km, 999999) > vKmEmb;
    END IF;
    IF vMarcada > 0 THEN
      SET pMensagem = CONCAT('Poltrona ', pPoltrona, ' em marcação por outro vendedor neste trecho.');
    END IF;
  END IF;
END$$
DELIMITER ;
