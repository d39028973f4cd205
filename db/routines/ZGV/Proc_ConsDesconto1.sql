-- The discount rule (DescontoRegra) of type pDesconto_Tipo for one leg, seat and fare: one row, or no
-- row when none applies. A rule applies when it is active and
--   - its sale validity covers the sale date (NULL: today) and its travel validity the travel date
--     (NULL: the departure date, else today);
--   - its channel is "Todos", or "WEB" with pExclusivoWEB = 1, or "Agência" with pExclusivoWEB = 0;
--   - its ExclusivoConexao, VendaCasada and TipoAproveitamento are NULL or equal the leg's;
--   - the fare (NULL: not checked) lies between TarifaMinima and TarifaMaxima;
--   - its lists of lines (with direction and departure time), stops, agencies, vehicle types and
--     seats are empty or hold the leg's; a NULL seat, direction or time matches no restricted row.
-- Among those: the highest Prioridade, then the larger percentage, then the newer rule. With
-- progressive steps reached (days from sale to travel), the step's percentage replaces the rule's.
-- Desconto_Progressivo is 1 for a rule with progressive steps (whether or not one is reached), else 0.
-- pFuncionario_Id is accepted for the callers' contract.
DROP PROCEDURE IF EXISTS Proc_ConsDesconto1;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDesconto1(pDesconto_Tipo VARCHAR(20), pDataVenda DATE, pDataViagem DATE,
  pLinha_Codigo VARCHAR(10), pDataSaida DATE, pHoraSaida TIME, pHorario_Sentido VARCHAR(5),
  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pEmbarque_Codigo VARCHAR(10),
  pDesembarque_Codigo VARCHAR(10), pAgencia_Codigo VARCHAR(10), pTipoVeiculo_Id INT, pFuncionario_Id INT,
  pPoltrona INT, pTarifa DECIMAL(18,4), pExclusivoWEB INT, pExclusivoConexao TINYINT, pVendaCasada TINYINT,
  pTipoAproveitamento VARCHAR(10))
READS SQL DATA
BEGIN
  DECLARE vVenda DATE DEFAULT IFNULL(pDataVenda, CURRENT_DATE);
  DECLARE vViagem DATE DEFAULT IFNULL(pDataViagem, IFNULL(pDataSaida, CURRENT_DATE));
  DECLARE vLinha_Id INT DEFAULT (SELECT Id FROM Linha WHERE Codigo = pLinha_Codigo LIMIT 1);
  DECLARE vEmbarque_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pEmbarque_Codigo LIMIT 1);
  DECLARE vDesembarque_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pDesembarque_Codigo LIMIT 1);
  DECLARE vAgencia_Id INT DEFAULT (SELECT Id FROM Seccionamento WHERE Codigo = pAgencia_Codigo LIMIT 1);
  DECLARE vDias INT DEFAULT DATEDIFF(vViagem, vVenda);

  SELECT R.Id AS Desconto_Id, R.Descricao AS Desconto_Descricao,
         IFNULL((SELECT P.Percentagem FROM DescontoRegraProgressivo P
                  WHERE P.DescontoRegra_Id = R.Id AND P.DiasAntecedencia <= vDias
                  ORDER BY P.DiasAntecedencia DESC LIMIT 1), R.Percentagem) AS Desconto_Percentagem,
         R.TipoTarifa AS Desconto_TipoTarifa, IFNULL(R.MsgPassagem, '') AS Desconto_MsgPassagem,
         IFNULL(R.MsgVigencia, '') AS Desconto_MsgVigencia, R.ValorLiquido AS Desconto_ValorLiquido,
         R.ValorCheio AS Desconto_ValorCheio, R.ValorTarifa AS Desconto_ValorTarifa,
         EXISTS (SELECT 1 FROM DescontoRegraProgressivo P WHERE P.DescontoRegra_Id = R.Id) AS Desconto_Progressivo
    FROM DescontoRegra R
   WHERE R.Tipo = pDesconto_Tipo AND R.Ativo = 1
     AND (R.VendaInicial IS NULL OR R.VendaInicial <= vVenda) AND (R.VendaFinal IS NULL OR R.VendaFinal >= vVenda)
     AND (R.ViagemInicial IS NULL OR R.ViagemInicial <= vViagem)
     AND (R.ViagemFinal IS NULL OR R.ViagemFinal >= vViagem)
     AND (R.Canal = 'Todos' OR (R.Canal = 'WEB' AND IFNULL(pExclusivoWEB, 0) = 1)
          OR (R.Canal = 'Agência' AND IFNULL(pExclusivoWEB, 0) = 0))
     AND (R.ExclusivoConexao IS NULL OR R.ExclusivoConexao = IFNULL(pExclusivoConexao, 0))
     AND (R.VendaCasada IS NULL OR R.VendaCasada = IFNULL(pVendaCasada, 0))
     AND (R.TipoAproveitamento IS NULL OR R.TipoAproveitamento = IFNULL(pTipoAproveitamento, ''))
     AND (pTarifa IS NULL OR ((R.TarifaMinima IS NULL OR pTarifa >= R.TarifaMinima)
                              AND (R.TarifaMaxima IS NULL OR pTarifa <= R.TarifaMaxima)))
     AND (NOT EXISTS (SELECT 1 FROM DescontoRegraLinha L WHERE L.DescontoRegra_Id = R.Id)
          OR EXISTS (SELECT 1 FROM DescontoRegraLinha L
                      WHERE L.DescontoRegra_Id = R.Id AND L.Linha_Id = vLinha_Id
                        AND (L.Sentido IS NULL OR L.Sentido = pHorario_Sentido)
                        AND (L.HoraSaida IS NULL OR L.HoraSaida = pHoraSaida)))
     AND (NOT EXISTS (SELECT 1 FROM DescontoRegraTrecho T WHERE T.DescontoRegra_Id = R.Id)
          OR EXISTS (SELECT 1 FROM DescontoRegraTrecho T
                      WHERE T.DescontoRegra_Id = R.Id
                        AND (T.Seccionamento_Id_Embarque IS NULL OR T.Seccionamento_Id_Embarque = vEmbarque_Id)
                        AND (T.Seccionamento_Id_Desembarque IS NULL
                             OR T.Seccionamento_Id_Desembarque = vDesembarque_Id)))
     AND (NOT EXISTS (SELECT 1 FROM DescontoRegraAgencia A WHERE A.DescontoRegra_Id = R.Id)
          OR EXISTS (SELECT 1 FROM DescontoRegraAgencia A
                      WHERE A.DescontoRegra_Id = R.Id AND A.Seccionamento_Id = vAgencia_Id))
     AND (NOT EXISTS (SELECT 1 FROM DescontoRegraCategoria C WHERE C.DescontoRegra_Id = R.Id)
          OR EXISTS (SELECT 1 FROM DescontoRegraCategoria C
                      WHERE C.DescontoRegra_Id = R.Id AND C.TipoVeiculo_Id = pTipoVeiculo_Id))
     AND (NOT EXISTS (SELECT 1 FROM DescontoRegraPoltrona S WHERE S.DescontoRegra_Id = R.Id)
          OR EXISTS (SELECT 1 FROM DescontoRegraPoltrona S
                      WHERE S.DescontoRegra_Id = R.Id AND S.Poltrona = pPoltrona))
   ORDER BY R.Prioridade DESC, R.Percentagem DESC, R.Id DESC
   LIMIT 1;
END$$
DELIMITER ;
