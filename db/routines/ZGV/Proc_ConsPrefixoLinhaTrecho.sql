-- The line and line prefix under which a leg (origin and destination agency ids) of a trip is sold:
-- leaves at most one row (Linha_Id, Linha_Prefixo) in the connection's temporary table
-- Proc_ConsPrefixoLinhaTrecho. The line is that of the trip's most specific active LinhaPrefixoTrecho
-- row for the leg (one naming the category and the passenger type before one that leaves either
-- open), else the trip's own line; the prefix is that line's first PrefixoLinha (the federal prefix
-- when it has one), NULL when it has none. No row for a trip that does not exist.
DROP PROCEDURE IF EXISTS Proc_ConsPrefixoLinhaTrecho;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPrefixoLinhaTrecho(IN pViagem_Id INT, IN pOrigem_Id INT, IN pDestino_Id INT,
  IN pCategoria_Codigo VARCHAR(10), IN pPassagem_Tipo VARCHAR(20))
MODIFIES SQL DATA
BEGIN
  DECLARE vLinha_Id INT DEFAULT NULL;
  DECLARE vLinha_Trecho INT DEFAULT NULL;
  DROP TEMPORARY TABLE IF EXISTS Proc_ConsPrefixoLinhaTrecho;
  CREATE TEMPORARY TABLE Proc_ConsPrefixoLinhaTrecho (Linha_Id INT NOT NULL, Linha_Prefixo VARCHAR(20) NULL);
  SELECT H.Linha_Id INTO vLinha_Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id WHERE V.Id = pViagem_Id;
  IF vLinha_Id IS NOT NULL THEN
    SELECT T.Linha_Id_Trecho INTO vLinha_Trecho FROM LinhaPrefixoTrecho T
     WHERE T.Linha_Id = vLinha_Id AND T.Seccionamento_Id_Origem = pOrigem_Id
       AND T.Seccionamento_Id_Destino = pDestino_Id AND T.Ativo = 1
       AND (T.Categoria_Codigo IS NULL OR T.Categoria_Codigo = pCategoria_Codigo)
       AND (T.Passagem_Tipo IS NULL OR T.Passagem_Tipo = pPassagem_Tipo)
     ORDER BY (T.Categoria_Codigo IS NOT NULL) + (T.Passagem_Tipo IS NOT NULL) DESC, T.Id
     LIMIT 1;
    INSERT INTO Proc_ConsPrefixoLinhaTrecho (Linha_Id, Linha_Prefixo)
    SELECT L.Id, (SELECT IFNULL(PL.PrefixoANTT, PL.Prefixo) FROM PrefixoLinha PL WHERE PL.Linha_Id = L.Id
                   ORDER BY PL.Id LIMIT 1)
      FROM Linha L WHERE L.Id = IFNULL(vLinha_Trecho, vLinha_Id);
  END IF;
END$$
DELIMITER ;
