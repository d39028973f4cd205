-- Whether a schedule runs on a day (the departure date at its first stop): a HorarioData row of that
-- day, or a running pattern of the schedule with a validity period containing the day and not
-- cancelled, whose weekday flag is set or that is "Incluir" on a holiday; a pattern that is "Excluir"
-- on a holiday stops it whatever the others say. A holiday is national or of the state of the line's
-- licensing authority: "Móvel" on its date, "Fixo" on its day and month.
DROP FUNCTION IF EXISTS Func_HorarioFrequencia;
DELIMITER $$
CREATE FUNCTION Func_HorarioFrequencia(pHorario_Id INT, pData DATE) RETURNS TINYINT(1)
READS SQL DATA
BEGIN
  DECLARE vFeriado TINYINT(1) DEFAULT 0;
  DECLARE vUF_Id INT DEFAULT NULL;
  IF EXISTS (SELECT 1 FROM HorarioData WHERE Horario_Id = pHorario_Id AND Data = pData) THEN
    RETURN 1;
  END IF;
  SELECT PC.UF_Id INTO vUF_Id
    FROM Horario H
    JOIN Linha L ON L.Id = H.Linha_Id
    JOIN PoderConcedente PC ON PC.Id = L.PoderConcedente_Id
   WHERE H.Id = pHorario_Id
   LIMIT 1;
  SET vFeriado = EXISTS (
    SELECT 1 FROM Feriado
     WHERE ((Tipo = 'Móvel' AND DataMovel = pData) OR (Tipo = 'Fixo' AND Dia = DAY(pData) AND Mes = MONTH(pData)))
       AND (UF_Id IS NULL OR UF_Id = vUF_Id));
  RETURN IFNULL((
    SELECT IF(vFeriado AND MAX(F.Feriado = 'Excluir'), 0,
              MAX(ELT(DAYOFWEEK(pData), F.Domingo, F.Segunda, F.Terca, F.Quarta, F.Quinta, F.Sexta, F.Sabado) = 1
                  OR (vFeriado AND F.Feriado = 'Incluir')))
      FROM HorarioFrequencia HF
      JOIN Frequencia F ON F.Id = HF.Frequencia_Id
      JOIN FrequenciaVigencia FV ON FV.Frequencia_Id = F.Id
      JOIN Vigencia VG ON VG.Id = FV.Vigencia_Id
     WHERE HF.Horario_Id = pHorario_Id
       AND (VG.DataInicial IS NULL OR VG.DataInicial <= pData)
       AND (VG.DataFinal IS NULL OR VG.DataFinal >= pData)
       AND NOT EXISTS (SELECT 1 FROM VigenciaCancel VC WHERE VC.Vigencia_Id = VG.Id)), 0);
END$$
DELIMITER ;
