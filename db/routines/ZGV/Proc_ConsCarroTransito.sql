-- The vehicle-passage records of the trips, one row per record, filtered by every parameter that is
-- not NULL and sorted by one of fixed orders chosen by pOrdem:
--   0 (and any other value) trip departure, then the stop's place in the trip;
--   1 stop code, then as 0;   2 recorded arrival, then as 0;   3 recorded departure, then as 0;
--   4 moment of registration, then as 0.
-- The vehicle, collector and driver of a record are those of the trip at that stop: the last vehicle
-- and collector assigned at or before it, the drivers whose leg covers it. Receita, only with
-- pVisualizarReceita = 1, is the fare total of the valid tickets boarding at the stop. A date not
-- recorded comes out NULL.
DROP PROCEDURE IF EXISTS Proc_ConsCarroTransito;
DELIMITER $$
CREATE PROCEDURE Proc_ConsCarroTransito(
  pSeccionamento_Codigo VARCHAR(10),
  pDataChegadaInicial DATE, pDataSaidaInicial DATE, pDataRegistroInicial DATE,
  pDataChegadaFinal DATE, pDataSaidaFinal DATE, pDataRegistroFinal DATE,
  pLinha_Codigo VARCHAR(10), pHorario_Sentido VARCHAR(5),
  pViagem_DataSaida DATE, pViagem_HoraSaida TIME, pViagem_MapaViagem INT, pViagem_Tipo VARCHAR(20),
  pViagem_Intermediaria INT,
  pVeiculo_Codigo VARCHAR(10), pCobrador_Codigo VARCHAR(10), pMotorista_Codigo VARCHAR(10),
  pVisualizarReceita INT, pOrdem INT)
READS SQL DATA
BEGIN
  SELECT r.*,
         CASE WHEN pVisualizarReceita = 1 THEN
           (SELECT IFNULL(SUM(p.Tarifa), 0) FROM MyOrb.MSGPA50 p
             WHERE p.CodLin = r.Linha_Codigo AND p.Saida = r.Viagem_DataSaida AND p.HorInic = r.Viagem_HoraSaida
               AND (CASE WHEN p.Sentido = '1' THEN 'Ida' ELSE 'Volta' END) = r.Horario_Sentido
               AND p.CodEmb = r.Seccionamento_Codigo AND p.SitBilh = 'N' AND p.Poltrona IS NOT NULL
               AND TRIM(IFNULL(p.Modelo, '')) <> 'RESERVA')
         END AS Receita
    FROM (
      SELECT ct.Id AS CarroTransito_Id, v.Id AS Viagem_Id, Func_ViagemDescricao(v.Id) AS Viagem_Descricao,
             l.Codigo AS Linha_Codigo, h.Sentido AS Horario_Sentido, v.DataSaida AS Viagem_DataSaida,
             v.HoraSaida AS Viagem_HoraSaida, v.Tipo AS Viagem_Tipo, v.MapaViagem AS Viagem_Mapa,
             IF(v.Intermediaria = 1, 'Sim', 'Não') AS Viagem_Intermediaria,
             vi.Id AS ViagemItem_Id, vi.TempoTotal AS ViagemItem_TempoTotal,
             s.Codigo AS Seccionamento_Codigo, s.Nome AS Seccionamento_Nome,
             IF(ct.DataChegada = '0000-00-00', NULL, ct.DataChegada) AS DataChegada, ct.HoraChegada,
             IF(ct.DataSaida = '0000-00-00', NULL, ct.DataSaida) AS DataSaida, ct.HoraSaida,
             ct.PassChegada, ct.PassEmbarque, ct.PassSaida, ct.MotivoAtraso, ct.Obs,
             ct.DataRegistro, ct.HoraRegistro, IF(ct.Importado = 1, 'Sim', 'Não') AS Importado,
             (SELECT ve.Codigo FROM ViagemItem a JOIN ViagemVeiculo vv ON vv.ViagemItem_Id = a.Id
                JOIN Veiculo ve ON ve.Id = vv.Veiculo_Id
               WHERE a.Viagem_Id = v.Id AND a.Ativa = 1 AND a.TempoTotal <= vi.TempoTotal
               ORDER BY a.TempoTotal DESC, vv.Id DESC LIMIT 1) AS Veiculo_Codigo,
             (SELECT pf.Codigo FROM ViagemItem a JOIN ViagemCobrador vc ON vc.ViagemItem_Id = a.Id
                JOIN PessoaFuncionario pf ON pf.Pessoa_Id = vc.Pessoa_Id_Cobrador
               WHERE a.Viagem_Id = v.Id AND a.Ativa = 1 AND a.TempoTotal <= vi.TempoTotal
               ORDER BY a.TempoTotal DESC, vc.Id DESC LIMIT 1) AS Cobrador_Codigo,
             (SELECT GROUP_CONCAT(pf.Codigo ORDER BY o.TempoTotal, d.TempoTotal SEPARATOR ', ')
                FROM ViagemMotorista vm
                JOIN ViagemItem o ON o.Id = vm.ViagemItem_Id_Origem
                JOIN ViagemItem d ON d.Id = vm.ViagemItem_Id_Destino
                JOIN PessoaFuncionario pf ON pf.Pessoa_Id = vm.Pessoa_Id_Motorista
               WHERE o.Viagem_Id = v.Id AND o.TempoTotal <= vi.TempoTotal AND d.TempoTotal >= vi.TempoTotal)
               AS Motorista_Codigo
        FROM CarroTransito ct
        JOIN ViagemItem vi ON vi.Id = ct.ViagemItem_Id
        JOIN ComplementoRota cr ON cr.Id = vi.ComplementoRota_Id
        JOIN Seccionamento s ON s.Id = cr.Seccionamento_Id
        JOIN Viagem v ON v.Id = vi.Viagem_Id
        JOIN Horario h ON h.Id = v.Horario_Id
        JOIN Linha l ON l.Id = h.Linha_Id
       WHERE (pSeccionamento_Codigo IS NULL OR s.Codigo = pSeccionamento_Codigo)
         AND (pDataChegadaInicial IS NULL OR ct.DataChegada >= pDataChegadaInicial)
         AND (pDataChegadaFinal IS NULL OR ct.DataChegada <= pDataChegadaFinal)
         AND (pDataSaidaInicial IS NULL OR ct.DataSaida >= pDataSaidaInicial)
         AND (pDataSaidaFinal IS NULL OR ct.DataSaida <= pDataSaidaFinal)
         AND (pDataRegistroInicial IS NULL OR ct.DataRegistro >= pDataRegistroInicial)
         AND (pDataRegistroFinal IS NULL OR ct.DataRegistro <= pDataRegistroFinal)
         AND (pLinha_Codigo IS NULL OR l.Codigo = pLinha_Codigo)
         AND (pHorario_Sentido IS NULL OR h.Sentido = pHorario_Sentido)
         AND (pViagem_DataSaida IS NULL OR v.DataSaida = pViagem_DataSaida)
         AND (pViagem_HoraSaida IS NULL OR v.HoraSaida = pViagem_HoraSaida)
         AND (pViagem_MapaViagem IS NULL OR v.MapaViagem = pViagem_MapaViagem)
         AND (pViagem_Tipo IS NULL OR v.Tipo = pViagem_Tipo)
         AND (pViagem_Intermediaria IS NULL OR v.Intermediaria = pViagem_Intermediaria)
    ) r
   WHERE (pVeiculo_Codigo IS NULL OR r.Veiculo_Codigo = pVeiculo_Codigo)
     AND (pCobrador_Codigo IS NULL OR r.Cobrador_Codigo = pCobrador_Codigo)
     AND (pMotorista_Codigo IS NULL OR FIND_IN_SET(pMotorista_Codigo, REPLACE(r.Motorista_Codigo, ', ', ',')) > 0)
   ORDER BY
     CASE pOrdem WHEN 1 THEN r.Seccionamento_Codigo END,
     CASE pOrdem WHEN 2 THEN TIMESTAMP(r.DataChegada, IFNULL(r.HoraChegada, '00:00:00'))
                 WHEN 3 THEN TIMESTAMP(r.DataSaida, IFNULL(r.HoraSaida, '00:00:00'))
                 WHEN 4 THEN TIMESTAMP(r.DataRegistro, IFNULL(r.HoraRegistro, '00:00:00')) END,
     r.Viagem_DataSaida, r.Viagem_HoraSaida, r.Viagem_Id, r.ViagemItem_TempoTotal, r.CarroTransito_Id;
END$$
DELIMITER ;
