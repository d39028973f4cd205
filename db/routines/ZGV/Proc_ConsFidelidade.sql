-- The loyalty rule of a sale: at most one row, the active rule valid on the sale day whose line and
-- agency match or are open (NULL), the most specific first (line and agency set), then the newest.
-- A rule of advance sales only (VendaAntecipada) needs a travel day after the sale day. The schedule,
-- trip, stops and client name are taken for the rules that need them; none does yet.
DROP PROCEDURE IF EXISTS Proc_ConsFidelidade;
DELIMITER $$
CREATE PROCEDURE Proc_ConsFidelidade(pVendaData DATETIME, pViagemData DATETIME, pLinha_Id INT, pHorario_Id INT,
  pViagem_Id INT, pOrigemCodigo VARCHAR(10), pDestinoCodigo VARCHAR(10), pEmbarqueCodigo VARCHAR(10),
  pDesembarqueCodigo VARCHAR(10), pAgencia_Id INT, pCliente VARCHAR(60))
BEGIN
  SELECT F.Id, F.Descricao, F.Tipo, F.Valor, F.VendaEmAberto, F.VendaAntecipada
    FROM Fidelidade F
   WHERE F.Ativo = 1
     AND (F.DataInicial IS NULL OR F.DataInicial <= DATE(pVendaData))
     AND (F.DataFinal IS NULL OR F.DataFinal >= DATE(pVendaData))
     AND (F.Linha_Id IS NULL OR F.Linha_Id = pLinha_Id)
     AND (F.Seccionamento_Id IS NULL OR F.Seccionamento_Id = pAgencia_Id)
     AND (F.VendaAntecipada = 0 OR DATE(pViagemData) > DATE(pVendaData))
   ORDER BY (F.Linha_Id IS NOT NULL) + (F.Seccionamento_Id IS NOT NULL) DESC, F.Id DESC
   LIMIT 1;
END$$
DELIMITER ;
