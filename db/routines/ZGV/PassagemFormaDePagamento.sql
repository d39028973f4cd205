-- The payment forms of a ticket's sale, one row per payment: the sale pVenda_Id, or, when it is 0, the
-- newest sale that holds the ticket pPassagem_Id as a BPe, fiscal-printer or printed-form item. The
-- legacy payment plans of the sale when it has any (FormaPagamento = the plan's description, the card
-- instalments of its card record), otherwise its payment rows (the payment's type, its card item's
-- instalments). No row for a ticket without a sale.
DROP PROCEDURE IF EXISTS PassagemFormaDePagamento;
DELIMITER $$
CREATE PROCEDURE PassagemFormaDePagamento(IN pPassagem_Id INT, IN pVenda_Id INT)
READS SQL DATA
BEGIN
  DECLARE vVenda_Id INT DEFAULT pVenda_Id;
  IF IFNULL(vVenda_Id, 0) = 0 THEN
    SET vVenda_Id = IFNULL((SELECT MAX(t.Venda_Id) FROM (
        SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = pPassagem_Id
        UNION ALL SELECT Venda_Id FROM VendaItemECF WHERE MSGPA50_Id = pPassagem_Id
        UNION ALL SELECT Venda_Id FROM VendaItem WHERE MSGPA50_Id = pPassagem_Id) t), 0);
  END IF;
  IF EXISTS (SELECT 1 FROM VendaPlanoAcerto WHERE Venda_Id = vVenda_Id) THEN
    SELECT VPA.Venda_Id, pPassagem_Id AS Passagem_Id, PA.Planopagto_Id AS PlanoPagto_Id,
           CAST(IFNULL(PP.Descricao, '') AS CHAR(60)) AS FormaPagamento, PA.Valor,
           TEF.QtdParcela
      FROM VendaPlanoAcerto VPA
      JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id
      LEFT JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id
      LEFT JOIN PlanoAcertoTEF PAT ON PAT.PlanoAcerto_Id = PA.Id
      LEFT JOIN AcertoTEF TEF ON TEF.Id = PAT.AcertoTEF_Id
     WHERE VPA.Venda_Id = vVenda_Id
     ORDER BY VPA.Id;
  ELSE
    SELECT VP.Venda_Id, pPassagem_Id AS Passagem_Id, 0 AS PlanoPagto_Id,
           CAST(VP.Tipo AS CHAR(60)) AS FormaPagamento, VP.Valor,
           (SELECT VPI.QtdParcela FROM VendaPagamentoItem VPI WHERE VPI.VendaPagamento_Id = VP.Id
             ORDER BY VPI.Id LIMIT 1) AS QtdParcela
      FROM VendaPagamento VP
     WHERE VP.Venda_Id = vVenda_Id
     ORDER BY VP.Id;
  END IF;
END$$
DELIMITER ;
