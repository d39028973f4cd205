-- The trips and the schedules running on a travel day between two stops, left in the table
-- Proc_ConsHorarios of the connection, one row per trip (Viagem_Id 0 for a schedule that runs that day
-- without a trip yet) and one per connection of that day between the journey's ends (Conexao_Id; its
-- first leg's schedule and trip, the arrival of its last leg).
--   pDataViagem: the passenger's date at the boarding stop; the trip's departure date at its first stop
--   (DataSaidaRef, HoraSaidaRef) is a day earlier when the bus left the day before.
--   DataSaidaInicial, HoraSaidaInicial and HoraViagem: departure at the boarding stop; DataChegada,
--   HoraChegada: arrival at the alighting stop; TempoViagem: minutes between the two.
--   pIncluir*: 1 keeps, 0 leaves out paralysed, blocked (for the agencies: a block of type "Internet"
--   only does not count), cancelled, concluded schedules and trips, and schedules that do not run that
--   day. Extra trips ("Extra", "Deslocamento") run outside the timetable: the schedule's paralysis,
--   situation and running days do not apply to them.
--   pLinha, pHoraSaida (the trip's departure at its first stop, else the schedule's), pSentido: filters,
--   NULL for any.
DROP PROCEDURE IF EXISTS Proc_ConsHorarios;
DELIMITER $$
CREATE PROCEDURE Proc_ConsHorarios(pDataViagem DATE, pOrigem VARCHAR(10), pDestino VARCHAR(10), pEmbarque VARCHAR(10),
  pDesembarque VARCHAR(10), pIncluirParalisado INT, pIncluirBloqueado INT, pIncluirCancelado INT,
  pIncluirConcluido INT, pIncluirSemFreq INT, pLinha VARCHAR(10), pHoraSaida TIME, pSentido VARCHAR(5))
BEGIN
  DECLARE vEmbarque_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = COALESCE(NULLIF(pEmbarque, ''), pOrigem));
  DECLARE vDesembarque_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = COALESCE(NULLIF(pDesembarque, ''), pDestino));
  DECLARE vOrigem_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pOrigem);
  DECLARE vDestino_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pDestino);

  DROP TEMPORARY TABLE IF EXISTS Proc_ConsHorarios;
  CREATE TEMPORARY TABLE Proc_ConsHorarios (
    Horario_Id INT NOT NULL,
    Viagem_Id INT NOT NULL DEFAULT 0,
    Conexao_Id INT NOT NULL DEFAULT 0,
    Descricao VARCHAR(100) NULL,
    DataSaidaRef DATE NULL,
    HoraSaidaRef TIME NULL,
    DataSaidaInicial DATE NULL,
    HoraSaidaInicial TIME NULL,
    Sentido VARCHAR(5) NULL,
    Tipo VARCHAR(20) NULL,
    Linha_Id INT NULL,
    Linha_Codigo VARCHAR(10) NULL,
    Linha_Descricao VARCHAR(100) NULL,
    Linha_Prefixo VARCHAR(20) NULL,
    Linha_Tipo VARCHAR(30) NULL,
    Linha_Recurso INT NOT NULL DEFAULT 0,
    Empresa_Codigo VARCHAR(10) NULL,
    Empresa_Nome VARCHAR(50) NULL,
    TipoVeiculo_Id INT NULL,
    TipoVeiculo_DescEmpresa VARCHAR(60) NULL,
    TipoVeiculo_DescReduzida VARCHAR(20) NULL,
    TipoVeiculo_Categoria_DescricaoReduzida VARCHAR(20) NULL,
    TipoVeiculo_CategoriaSAT VARCHAR(2) NULL,
    HoraViagem DATETIME NULL,
    DataChegada DATE NULL,
    HoraChegada TIME NULL,
    TempoViagem INT NOT NULL DEFAULT 0,
    Horario_AproveitamentoSimultaneo TINYINT(1) NOT NULL DEFAULT 0,
    Extra TINYINT(1) NOT NULL DEFAULT 0,
    KEY IX_Proc_ConsHorarios (HoraViagem)
  ) ENGINE=MEMORY;

  -- Direct journeys: schedules that stop at both stops in that order, and their trips of the day.
  INSERT INTO Proc_ConsHorarios (Horario_Id, Viagem_Id, Descricao, DataSaidaRef, HoraSaidaRef, DataSaidaInicial,
    HoraSaidaInicial, Sentido, Tipo, Linha_Id, Linha_Codigo, Linha_Descricao, Linha_Prefixo, Linha_Tipo,
    Linha_Recurso, Empresa_Codigo, Empresa_Nome, TipoVeiculo_Id, TipoVeiculo_DescEmpresa, TipoVeiculo_DescReduzida,
    TipoVeiculo_Categoria_DescricaoReduzida, TipoVeiculo_CategoriaSAT, HoraViagem, DataChegada, HoraChegada,
    TempoViagem, Horario_AproveitamentoSimultaneo, Extra)
  SELECT X.Horario_Id, X.Viagem_Id, L.Descricao, X.DataSaida, TIME(X.Partida),
         DATE(X.Partida + INTERVAL X.TempoEmbarque MINUTE), TIME(X.Partida + INTERVAL X.TempoEmbarque MINUTE),
         X.Sentido, X.Tipo, L.Id, L.Codigo, L.Descricao, L.Codigo, L.Tipo,
         IFNULL((SELECT MIN(R.Id) FROM LinhaRecurso R WHERE R.Linha_Id = L.Id AND R.Ativo = 1), 0),
         PE.Codigo, P.NomeUsual, TV.Id, TV.Descricao_Empresa, TV.Descricao_Reduzida, TV.Descricao_Reduzida,
         TV.CategoriaSAT, X.Partida + INTERVAL X.TempoEmbarque MINUTE,
         DATE(X.Partida + INTERVAL X.TempoDesembarque MINUTE), TIME(X.Partida + INTERVAL X.TempoDesembarque MINUTE),
         X.TempoDesembarque - X.TempoEmbarque, X.AproveitamentoSimultaneo, X.Tipo IN ('Extra', 'Deslocamento')
    FROM (SELECT B.*, IFNULL(V.Id, 0) AS Viagem_Id, IFNULL(V.Tipo, B.TipoHorario) AS Tipo,
                 IFNULL(V.TipoVeiculo_Id, B.TipoVeiculoHorario) AS TipoVeiculo_Id,
                 TIMESTAMP(B.DataSaida, IFNULL(V.HoraSaida, B.HoraSaida)) AS Partida
            FROM (SELECT H.Id AS Horario_Id, H.Linha_Id, H.HoraSaida, H.Sentido, H.Tipo AS TipoHorario,
                         H.TipoVeiculo_Id AS TipoVeiculoHorario, H.AproveitamentoSimultaneo,
                         E.TempoTotal AS TempoEmbarque, D.TempoTotal AS TempoDesembarque,
                         pDataViagem - INTERVAL ((TIME_TO_SEC(H.HoraSaida) DIV 60 + E.TempoTotal) DIV 1440) DAY AS DataSaida
                    FROM Horario H
                    JOIN HorarioItem E ON E.Horario_Id = H.Id
                    JOIN ComplementoRota CE ON CE.Id = E.ComplementoRota_Id AND CE.Seccionamento_Id = vEmbarque_Id
                    JOIN HorarioItem D ON D.Horario_Id = H.Id AND D.TempoTotal > E.TempoTotal
                    JOIN ComplementoRota CD ON CD.Id = D.ComplementoRota_Id AND CD.Seccionamento_Id = vDesembarque_Id
                   WHERE H.Confirmado = 1 AND (pSentido IS NULL OR H.Sentido = pSentido)
                     -- The departure-time filter early, so that only the schedules of that time (or with a
                     -- trip of that time) are expanded; the final condition below decides.
                     AND (pHoraSaida IS NULL OR H.HoraSaida = pHoraSaida
                          OR EXISTS (SELECT 1 FROM Viagem VX WHERE VX.Horario_Id = H.Id AND VX.HoraSaida = pHoraSaida))) B
            -- The trip by its schedule and day: right after a bulk load the statistics can make the
            -- day's index look better, which reads every trip of the day for each schedule.
            LEFT JOIN Viagem V FORCE INDEX (IX_Viagem_Horario)
              ON V.Horario_Id = B.Horario_Id AND V.DataSaida = B.DataSaida AND V.Confirmado = 1) X
    JOIN Linha L ON L.Id = X.Linha_Id AND L.Ativa = 1 AND (pLinha IS NULL OR L.Codigo = pLinha)
    LEFT JOIN TipoVeiculo TV ON TV.Id = X.TipoVeiculo_Id
    LEFT JOIN Pessoa P ON P.Id = L.Pessoa_Id
    LEFT JOIN PessoaEmpresa PE ON PE.Id = (SELECT MIN(Id) FROM PessoaEmpresa WHERE Pessoa_Id = L.Pessoa_Id)
   WHERE pHoraSaida IS NULL OR TIME(X.Partida) = pHoraSaida;

  -- Connections of the day between the journey's ends: the first leg's schedule and trip, the last
  -- leg's arrival.
  INSERT INTO Proc_ConsHorarios (Horario_Id, Viagem_Id, Conexao_Id, Descricao, DataSaidaRef, HoraSaidaRef,
    DataSaidaInicial, HoraSaidaInicial, Sentido, Tipo, Linha_Id, Linha_Codigo, Linha_Descricao, Linha_Prefixo,
    Linha_Tipo, Linha_Recurso, Empresa_Codigo, Empresa_Nome, TipoVeiculo_Id, TipoVeiculo_DescEmpresa,
    TipoVeiculo_DescReduzida, TipoVeiculo_Categoria_DescricaoReduzida, TipoVeiculo_CategoriaSAT, HoraViagem,
    DataChegada, HoraChegada, TempoViagem, Horario_AproveitamentoSimultaneo, Extra)
  SELECT H.Id, T1.Viagem_Id, C.Id, IFNULL(C.Descricao, L.Descricao), V1.DataSaida, H.HoraSaida,
         DATE(TIMESTAMP(V1.DataSaida, H.HoraSaida) + INTERVAL E.TempoTotal MINUTE),
         TIME(TIMESTAMP(V1.DataSaida, H.HoraSaida) + INTERVAL E.TempoTotal MINUTE),
         H.Sentido, V1.Tipo, L.Id, L.Codigo, L.Descricao, L.Codigo, L.Tipo, 0, PE.Codigo, P.NomeUsual, TV.Id,
         TV.Descricao_Empresa, TV.Descricao_Reduzida, TV.Descricao_Reduzida, TV.CategoriaSAT,
         TIMESTAMP(V1.DataSaida, H.HoraSaida) + INTERVAL E.TempoTotal MINUTE,
         DATE(TIMESTAMP(VN.DataSaida, VN.HoraSaida) + INTERVAL DN.TempoTotal MINUTE),
         TIME(TIMESTAMP(VN.DataSaida, VN.HoraSaida) + INTERVAL DN.TempoTotal MINUTE),
         TIMESTAMPDIFF(MINUTE, TIMESTAMP(V1.DataSaida, H.HoraSaida) + INTERVAL E.TempoTotal MINUTE,
                       TIMESTAMP(VN.DataSaida, VN.HoraSaida) + INTERVAL DN.TempoTotal MINUTE),
         H.AproveitamentoSimultaneo, V1.Tipo IN ('Extra', 'Deslocamento')
    FROM HorarioConexao C
    JOIN HorarioConexaoTrecho T1 ON T1.HorarioConexao_Id = C.Id
     AND T1.Ordem = (SELECT MIN(Ordem) FROM HorarioConexaoTrecho WHERE HorarioConexao_Id = C.Id)
    JOIN HorarioConexaoTrecho TN ON TN.HorarioConexao_Id = C.Id
     AND TN.Ordem = (SELECT MAX(Ordem) FROM HorarioConexaoTrecho WHERE HorarioConexao_Id = C.Id)
    JOIN Viagem V1 ON V1.Id = T1.Viagem_Id AND V1.Confirmado = 1
    JOIN Viagem VN ON VN.Id = TN.Viagem_Id AND VN.Confirmado = 1
    JOIN Horario H ON H.Id = T1.Horario_Id
    JOIN Linha L ON L.Id = H.Linha_Id AND L.Ativa = 1 AND (pLinha IS NULL OR L.Codigo = pLinha)
    JOIN HorarioItem E ON E.Horario_Id = H.Id
    JOIN ComplementoRota CE ON CE.Id = E.ComplementoRota_Id AND CE.Seccionamento_Id = T1.Seccionamento_Id_Inicial
    JOIN HorarioItem DN ON DN.Horario_Id = TN.Horario_Id
    JOIN ComplementoRota CDN ON CDN.Id = DN.ComplementoRota_Id AND CDN.Seccionamento_Id = TN.Seccionamento_Id_Final
    LEFT JOIN TipoVeiculo TV ON TV.Id = IFNULL(V1.TipoVeiculo_Id, H.TipoVeiculo_Id)
    LEFT JOIN Pessoa P ON P.Id = L.Pessoa_Id
    LEFT JOIN PessoaEmpresa PE ON PE.Id = (SELECT MIN(Id) FROM PessoaEmpresa WHERE Pessoa_Id = L.Pessoa_Id)
   WHERE C.Ativo = 1 AND C.DataViagem = pDataViagem
     AND C.Seccionamento_Id_Origem = vOrigem_Id AND C.Seccionamento_Id_Destino = vDestino_Id
     AND (pSentido IS NULL OR H.Sentido = pSentido)
     AND (pHoraSaida IS NULL OR H.HoraSaida = pHoraSaida);

  -- The kinds of schedule the caller leaves out.
  IF pIncluirParalisado = 0 THEN
    DELETE P FROM Proc_ConsHorarios P
     WHERE P.Extra = 0 AND EXISTS (SELECT 1 FROM HorarioParalisacao HP WHERE HP.Horario_Id = P.Horario_Id
                                      AND P.DataSaidaRef BETWEEN HP.DataInicial AND HP.DataFinal);
  END IF;
  IF pIncluirBloqueado = 0 THEN
    DELETE P FROM Proc_ConsHorarios P
     WHERE (P.Extra = 0 AND EXISTS (SELECT 1 FROM HorarioSituacao S WHERE S.Id = (
              SELECT MAX(Id) FROM HorarioSituacao WHERE Horario_Id = P.Horario_Id AND DataSituacao <= pDataViagem)
              AND S.Situacao = 'Bloqueado' AND IFNULL(S.TipoBloqueio, '') <> 'Internet'))
        OR EXISTS (SELECT 1 FROM ViagemSituacao S WHERE S.Id = (
              SELECT MAX(Id) FROM ViagemSituacao WHERE Viagem_Id = P.Viagem_Id AND DataSituacao <= pDataViagem)
              AND S.Situacao = 'Bloqueada' AND IFNULL(S.TipoBloqueio, '') <> 'Internet');
  END IF;
  IF pIncluirCancelado = 0 THEN
    DELETE P FROM Proc_ConsHorarios P
     WHERE (P.Extra = 0 AND EXISTS (SELECT 1 FROM HorarioSituacao S WHERE S.Id = (
              SELECT MAX(Id) FROM HorarioSituacao WHERE Horario_Id = P.Horario_Id AND DataSituacao <= pDataViagem)
              AND S.Situacao = 'Cancelado'))
        OR EXISTS (SELECT 1 FROM ViagemSituacao S WHERE S.Id = (
              SELECT MAX(Id) FROM ViagemSituacao WHERE Viagem_Id = P.Viagem_Id AND DataSituacao <= pDataViagem)
              AND S.Situacao = 'Cancelada');
  END IF;
  IF pIncluirConcluido = 0 THEN
    DELETE P FROM Proc_ConsHorarios P
     WHERE EXISTS (SELECT 1 FROM ViagemSituacao S WHERE S.Id = (
              SELECT MAX(Id) FROM ViagemSituacao WHERE Viagem_Id = P.Viagem_Id AND DataSituacao <= pDataViagem)
              AND S.Situacao = 'Concluída');
  END IF;
  -- Schedules that do not run on their departure day, all rows in one statement: Func_HorarioFrequencia's
  -- rule, the holiday of the line's licensing authority (or national) joined in (FE.Id NOT NULL: the day
  -- is a holiday; several holidays of one day give the row several times, with the same answer).
  IF pIncluirSemFreq = 0 THEN
    DELETE P FROM Proc_ConsHorarios P
      LEFT JOIN Horario H ON H.Id = P.Horario_Id
      LEFT JOIN Linha L ON L.Id = H.Linha_Id
      LEFT JOIN PoderConcedente PC ON PC.Id = L.PoderConcedente_Id
      LEFT JOIN Feriado FE
        ON ((FE.Tipo = 'Móvel' AND FE.DataMovel = P.DataSaidaRef)
            OR (FE.Tipo = 'Fixo' AND FE.Dia = DAY(P.DataSaidaRef) AND FE.Mes = MONTH(P.DataSaidaRef)))
       AND (FE.UF_Id IS NULL OR FE.UF_Id = PC.UF_Id)
     WHERE P.Extra = 0
       AND NOT EXISTS (SELECT 1 FROM HorarioData HD WHERE HD.Horario_Id = P.Horario_Id AND HD.Data = P.DataSaidaRef)
       AND IFNULL((
             SELECT IF(FE.Id IS NOT NULL AND MAX(F.Feriado = 'Excluir'), 0,
                       MAX(ELT(DAYOFWEEK(P.DataSaidaRef), F.Domingo, F.Segunda, F.Terca, F.Quarta, F.Quinta, F.Sexta,
                               F.Sabado) = 1
                           OR (FE.Id IS NOT NULL AND F.Feriado = 'Incluir')))
               FROM HorarioFrequencia HF
               JOIN Frequencia F ON F.Id = HF.Frequencia_Id
               JOIN FrequenciaVigencia FV ON FV.Frequencia_Id = F.Id
               JOIN Vigencia VG ON VG.Id = FV.Vigencia_Id
              WHERE HF.Horario_Id = P.Horario_Id
                AND (VG.DataInicial IS NULL OR VG.DataInicial <= P.DataSaidaRef)
                AND (VG.DataFinal IS NULL OR VG.DataFinal >= P.DataSaidaRef)
                AND NOT EXISTS (SELECT 1 FROM VigenciaCancel VC WHERE VC.Vigencia_Id = VG.Id)), 0) = 0;
  END IF;
END$$
DELIMITER ;
