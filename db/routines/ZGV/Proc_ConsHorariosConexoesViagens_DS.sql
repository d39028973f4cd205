-- The legs of a connection between two sections, one row per leg in leg order (HorarioConexaoTrecho
-- Ordem, then Id); no row when the connection does not run between those sections (pOrigem_Id and
-- pDestino_Id are the ids of the connection's own ends) or does not exist.
--   Origem_Codigo, Destino_Codigo: the leg's own first and last stop; Origem_DataHoraSaida: departure
--   from the first, Destino_DataHoraSaida: arrival at the last (the trip's departure plus the
--   schedule's minutes to each stop).
--   Viagem_Tempo: the leg's travel time in MINUTES (arrival at the last stop minus departure from the
--   first), so TempoTotalConexao of the connection search is in minutes too.
--   Viagem_ReceitaTotal: what the trip's normal tickets on seats took (fare, insurance, toll, ferry and
--   boarding fee); Viagem_KmPercursoTotal: the kilometres of the whole route of the trip's line in its
--   direction; Viagem_ReceitaPorKm: the one divided by the other, 0 without kilometres.
DROP PROCEDURE IF EXISTS Proc_ConsHorariosConexoesViagens_DS;
DELIMITER $$
CREATE PROCEDURE Proc_ConsHorariosConexoesViagens_DS(pConexao_Id INT, pOrigem_Id INT, pDestino_Id INT)
BEGIN
  SELECT X.*,
         IF(X.Viagem_KmPercursoTotal > 0, ROUND(X.Viagem_ReceitaTotal / X.Viagem_KmPercursoTotal, 4), 0)
           AS Viagem_ReceitaPorKm
    FROM (
  SELECT T.Horario_Id, T.Viagem_Id, C.Id AS Conexao_Id, L.Id AS Linha_Id, TV.Id AS TipoVeiculo_Id,
         V.DataSaida AS Viagem_DataSaida, CAST(V.HoraSaida AS TIME) AS Viagem_HoraSaida,
         TIMESTAMP(V.DataSaida, V.HoraSaida) AS Viagem_DataHoraSaidaRef,
         TIMESTAMP(V.DataSaida, V.HoraSaida) + INTERVAL E.TempoTotal MINUTE AS Origem_DataHoraSaida,
         TIMESTAMP(V.DataSaida, V.HoraSaida) + INTERVAL D.TempoTotal MINUTE AS Destino_DataHoraSaida,
         V.Tipo AS Viagem_Tipo, L.Descricao AS Linha_Descricao, L.Codigo AS Linha_Prefixo,
         C.Descricao AS Conexao_Descricao, PE.Codigo AS Empresa_Codigo, P.NomeUsual AS Empresa_Nome,
         L.Codigo AS Linha_Codigo, H.Sentido AS Horario_Sentido, SO.Codigo AS Origem_Codigo,
         SD.Codigo AS Destino_Codigo, TV.CategoriaSAT AS TipoVeiculo_Categoria,
         TV.Descricao_Reduzida AS TipoVeiculo_Categoria_DescricaoReduzida,
         Func_ViagemMapaPoltrona_Categoria(IFNULL(V.MapaPoltrona_Id, H.MapaPoltrona_Id)) AS CategoriaSAT_Lista,
         Func_ViagemMapaPoltrona_Categoria_DescricaoReduzida(IFNULL(V.MapaPoltrona_Id, H.MapaPoltrona_Id))
           AS Categoria_DescricaoReduzida_Lista,
         (SELECT GROUP_CONCAT(MI.Numero ORDER BY MI.Numero SEPARATOR ',') FROM MapaPoltronaItem MI
           WHERE MI.MapaPoltrona_Id = IFNULL(V.MapaPoltrona_Id, H.MapaPoltrona_Id)) AS Poltronas,
         D.TempoTotal - E.TempoTotal AS Viagem_Tempo,
         CAST(IFNULL((SELECT SUM(IFNULL(M.Tarifa, 0) + IFNULL(M.Seguro, 0) + IFNULL(M.Pedagio, 0)
                                 + IFNULL(M.Balsa, 0) + IFNULL(M.TaxaEmb, 0))
                        FROM MyOrb.MSGPA50 M
                       WHERE M.CodLin = L.Codigo AND M.Saida = V.DataSaida AND M.HorInic = V.HoraSaida
                         AND M.Sentido = IF(H.Sentido = 'Ida', '1', '2') AND M.SitBilh = 'N'
                         AND M.Poltrona IS NOT NULL AND M.TipoBilh NOT IN ('13', '24', '25')), 0)
              AS DECIMAL(18,4)) AS Viagem_ReceitaTotal,
         CAST(IFNULL((SELECT MAX(K.KmPercurso) - MIN(K.KmPercurso) FROM ItinerarioLinhaRota R
                        JOIN LinhaKmTempo K ON K.ItinerarioLinhaRota_Id = R.Id AND K.Sentido = H.Sentido
                       WHERE R.Linha_Id = L.Id), 0) AS DECIMAL(18,4)) AS Viagem_KmPercursoTotal,
         T.Ordem, T.Id AS Trecho_Id
    FROM HorarioConexao C
    JOIN HorarioConexaoTrecho T ON T.HorarioConexao_Id = C.Id
    JOIN Viagem V ON V.Id = T.Viagem_Id
    JOIN Horario H ON H.Id = T.Horario_Id
    JOIN Linha L ON L.Id = H.Linha_Id
    JOIN Seccionamento SO ON SO.Id = T.Seccionamento_Id_Inicial
    JOIN Seccionamento SD ON SD.Id = T.Seccionamento_Id_Final
    JOIN HorarioItem E ON E.Horario_Id = H.Id
    JOIN ComplementoRota CE ON CE.Id = E.ComplementoRota_Id AND CE.Seccionamento_Id = T.Seccionamento_Id_Inicial
    JOIN HorarioItem D ON D.Horario_Id = H.Id
    JOIN ComplementoRota CD ON CD.Id = D.ComplementoRota_Id AND CD.Seccionamento_Id = T.Seccionamento_Id_Final
    LEFT JOIN TipoVeiculo TV ON TV.Id = IFNULL(V.TipoVeiculo_Id, H.TipoVeiculo_Id)
    LEFT JOIN Pessoa P ON P.Id = L.Pessoa_Id
    LEFT JOIN PessoaEmpresa PE ON PE.Id = (SELECT MIN(Id) FROM PessoaEmpresa WHERE Pessoa_Id = L.Pessoa_Id)
   WHERE C.Id = pConexao_Id AND C.Seccionamento_Id_Origem = pOrigem_Id AND C.Seccionamento_Id_Destino = pDestino_Id
         ) X
   ORDER BY X.Ordem, X.Trecho_Id;
END$$
DELIMITER ;
