-- The reuse class of every seat of a trip for the leg from pOrigem to pDestino, left in the temporary
-- table Proc_ConsAproveitamentoPoltrona2 (Poltrona, Classificacao) of the calling connection, recreated
-- on every call and read by the caller on the same connection. The seats are those of the trip's seat
-- map (the trip's own map, else the schedule's) and any other seat that a ticket of the trip holds.
-- From the trip's tickets in force (MyOrb.MSGPA50, situation "N"):
--   "mlLivre"       no ticket holds the seat anywhere on the route;
--   "mlVendida"     a ticket holds it on some stretch of the leg;
--   "mlAprovOtimo"  tickets hold it on other legs only and the leg fills its free stretch exactly (it
--                   starts where the route starts or another passenger leaves, and ends where the route
--                   ends or another boards);
--   "mlAprovBom"    one end of the leg meets such a point;
--   "mlAprovMedio"  neither end does, and the free stretch is at most twice the leg;
--   "mlAprovMinimo" otherwise.
-- A trip that does not exist, or a leg whose stops are not on the line's route, leaves the table empty.
DROP PROCEDURE IF EXISTS Proc_ConsAproveitamentoPoltrona2;
DELIMITER $$
CREATE PROCEDURE Proc_ConsAproveitamentoPoltrona2(IN pViagem_Id INT, IN pOrigem VARCHAR(10), IN pDestino VARCHAR(10))
MODIFIES SQL DATA
BEGIN
  DECLARE vLinha VARCHAR(10);
  DECLARE vSentido VARCHAR(5);
  DECLARE vEmpresa VARCHAR(10);
  DECLARE vMapa INT;
  DECLARE vDataSaida DATE;
  DECLARE vHoraSaida TIME;
  DECLARE vKmIni, vKmFim, vKmEmb, vKmDes DECIMAL(10,2);
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsAproveitamentoPoltrona2;
  CREATE TEMPORARY TABLE Proc_ConsAproveitamentoPoltrona2 (
    Poltrona INT NOT NULL,
    Classificacao VARCHAR(20) NOT NULL,
    PRIMARY KEY (Poltrona)
  ) ENGINE=MEMORY;
  SELECT l.Codigo, h.Sentido, e.Codigo, COALESCE(v.MapaPoltrona_Id, h.MapaPoltrona_Id), v.DataSaida, v.HoraSaida
    INTO vLinha, vSentido, vEmpresa, vMapa, vDataSaida, vHoraSaida
    FROM Viagem v
    JOIN Horario h ON h.Id = v.Horario_Id
    JOIN Linha l ON l.Id = h.Linha_Id
    LEFT JOIN PessoaEmpresa e ON e.Pessoa_Id = l.Pessoa_Id
   WHERE v.Id = pViagem_Id
   LIMIT 1;
  SET vKmEmb = Func_LinhaKmSecc(vLinha, vSentido, pOrigem);
  SET vKmDes = Func_LinhaKmSecc(vLinha, vSentido, pDestino);
  SELECT MIN(k.KmPercurso), MAX(k.KmPercurso) INTO vKmIni, vKmFim
    FROM Linha l
    JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
    JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = vSentido
   WHERE l.Codigo = vLinha;
  IF vLinha IS NOT NULL AND vKmEmb IS NOT NULL AND vKmDes IS NOT NULL THEN
    INSERT INTO Proc_ConsAproveitamentoPoltrona2 (Poltrona, Classificacao)
    WITH Rota AS (
      SELECT s.Codigo, MIN(k.KmPercurso) AS Km
        FROM Linha l
        JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
        JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = vSentido
        JOIN ComplementoRota c ON c.Id = k.ComplementoRota_Id
        JOIN Seccionamento s ON s.Id = c.Seccionamento_Id
       WHERE l.Codigo = vLinha
       GROUP BY s.Codigo),
    Ocupada AS (
      SELECT m.Poltrona,
             IFNULL(MAX(IF(m.KmDes <= vKmEmb, m.KmDes, NULL)), vKmIni) AS Inicio,
             IFNULL(MIN(IF(m.KmEmb >= vKmDes, m.KmEmb, NULL)), vKmFim) AS Fim,
             SUM(m.KmEmb < vKmDes AND m.KmDes > vKmEmb) AS NoTrecho
        FROM (SELECT CAST(IF(TRIM(p.Poltrona) REGEXP '^[0-9]+$', TRIM(p.Poltrona), NULL) AS UNSIGNED) AS Poltrona,
                     IFNULL(Emb.Km, vKmIni) AS KmEmb,
                     IFNULL(Des.Km, vKmFim) AS KmDes
                FROM MyOrb.MSGPA50 p
                LEFT JOIN Rota Emb ON Emb.Codigo = p.CodEmb
                LEFT JOIN Rota Des ON Des.Codigo = p.Desemb
               WHERE p.Empresa = vEmpresa AND p.CodLin = vLinha AND p.Saida = vDataSaida
                 AND p.HorInic = vHoraSaida AND p.Sentido = IF(vSentido = 'Ida', '1', '2')
                 AND p.SitBilh = 'N' AND CAST(IF(TRIM(p.Poltrona) REGEXP '^[0-9]+$', TRIM(p.Poltrona), NULL) AS UNSIGNED) > 0) m
       GROUP BY m.Poltrona),
    Assento AS (
      SELECT i.Numero AS Poltrona FROM MapaPoltronaItem i WHERE i.MapaPoltrona_Id = vMapa
      UNION
      SELECT o.Poltrona FROM Ocupada o)
    SELECT a.Poltrona,
           CASE
             WHEN t.Poltrona IS NULL THEN 'mlLivre'
             WHEN t.NoTrecho > 0 THEN 'mlVendida'
             WHEN t.Inicio = vKmEmb AND t.Fim = vKmDes THEN 'mlAprovOtimo'
             WHEN t.Inicio = vKmEmb OR t.Fim = vKmDes THEN 'mlAprovBom'
             WHEN t.Fim - t.Inicio <= 2 * (vKmDes - vKmEmb) THEN 'mlAprovMedio'
             ELSE 'mlAprovMinimo'
           END
      FROM Assento a
      LEFT JOIN Ocupada t ON t.Poltrona = a.Poltrona;
  END IF;
END$$
DELIMITER ;
