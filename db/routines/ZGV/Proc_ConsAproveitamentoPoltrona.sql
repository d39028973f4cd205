-- The reuse class of the seats of a trip that tickets hold on other legs only, for the leg from
-- pCodOrigem to pCodDestino: one row (Poltrona, Classificacao) per such seat.
--   "mlAprovOtimo"  the leg fills the seat's free stretch exactly (it starts where the route starts
--                   or another passenger leaves, and ends where the route ends or another boards);
--   "mlAprovBom"    one end of the leg meets such a point;
--   "mlAprovMedio"  neither end does, and the free stretch is at most twice the leg;
--   "mlAprovMinimo" otherwise.
-- Seats held on the leg itself are not listed; a schedule without a trip (pViagem_Id 0) lists none.
DROP PROCEDURE IF EXISTS Proc_ConsAproveitamentoPoltrona;
DELIMITER $$
CREATE PROCEDURE Proc_ConsAproveitamentoPoltrona(IN pViagem_Id INT, IN pCodOrigem VARCHAR(10), IN pCodDestino VARCHAR(10))
READS SQL DATA
BEGIN
  DECLARE vLinha VARCHAR(10);
  DECLARE vSentido VARCHAR(5);
  DECLARE vEmpresa VARCHAR(10);
  DECLARE vDataSaida DATE;
  DECLARE vHoraSaida TIME;
  DECLARE vKmIni, vKmFim, vKmEmb, vKmDes DECIMAL(10,2);
  SELECT l.Codigo, h.Sentido, e.Codigo, v.DataSaida, v.HoraSaida
    INTO vLinha, vSentido, vEmpresa, vDataSaida, vHoraSaida
    FROM Viagem v
    JOIN Horario h ON h.Id = v.Horario_Id
    JOIN Linha l ON l.Id = h.Linha_Id
    LEFT JOIN PessoaEmpresa e ON e.Pessoa_Id = l.Pessoa_Id
   WHERE v.Id = pViagem_Id
   LIMIT 1;
  SET vKmEmb = Func_LinhaKmSecc(vLinha, vSentido, pCodOrigem);
  SET vKmDes = Func_LinhaKmSecc(vLinha, vSentido, pCodDestino);
  SELECT MIN(k.KmPercurso), MAX(k.KmPercurso) INTO vKmIni, vKmFim
    FROM Linha l
    JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
    JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = vSentido
   WHERE l.Codigo = vLinha;
  WITH Rota AS (
    SELECT s.Codigo, MIN(k.KmPercurso) AS Km
      FROM Linha l
      JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
      JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = vSentido
      JOIN ComplementoRota c ON c.Id = k.ComplementoRota_Id
      JOIN Seccionamento s ON s.Id = c.Seccionamento_Id
     WHERE l.Codigo = vLinha
     GROUP BY s.Codigo)
  SELECT t.Poltrona,
         CASE
           WHEN t.Inicio = vKmEmb AND t.Fim = vKmDes THEN 'mlAprovOtimo'
           WHEN t.Inicio = vKmEmb OR t.Fim = vKmDes THEN 'mlAprovBom'
           WHEN t.Fim - t.Inicio <= 2 * (vKmDes - vKmEmb) THEN 'mlAprovMedio'
           ELSE 'mlAprovMinimo'
         END AS Classificacao
    FROM (SELECT m.Poltrona,
                 IFNULL(MAX(IF(m.KmDes <= vKmEmb, m.KmDes, NULL)), vKmIni) AS Inicio,
                 IFNULL(MIN(IF(m.KmEmb >= vKmDes, m.KmEmb, NULL)), vKmFim) AS Fim,
                 SUM(m.KmEmb < vKmDes AND m.KmDes > vKmEmb) AS NoTrecho
            FROM (SELECT CAST(p.Poltrona AS UNSIGNED) AS Poltrona,
                         IFNULL(Emb.Km, vKmIni) AS KmEmb,
                         IFNULL(Des.Km, vKmFim) AS KmDes
                    FROM MyOrb.MSGPA50 p
                    LEFT JOIN Rota Emb ON Emb.Codigo = p.CodEmb
                    LEFT JOIN Rota Des ON Des.Codigo = p.Desemb
                   WHERE p.Empresa = vEmpresa AND p.CodLin = vLinha AND p.Saida = vDataSaida
                     AND p.HorInic = vHoraSaida AND p.Sentido = IF(vSentido = 'Ida', '1', '2')
                     AND p.SitBilh = 'N' AND CAST(p.Poltrona AS UNSIGNED) > 0) m
           GROUP BY m.Poltrona) t
   WHERE vKmEmb IS NOT NULL AND vKmDes IS NOT NULL AND t.NoTrecho = 0
   ORDER BY t.Poltrona;
END$$
DELIMITER ;
