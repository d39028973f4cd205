-- The line resource that a line runs a leg as part of: one row (Origem, Destino: the resource's end
-- stops, outbound) when both stops of the leg lie on the line's outbound route between the resource's
-- ends; no row otherwise.
DROP PROCEDURE IF EXISTS Proc_VerificarRecurso_DS;
DELIMITER $$
CREATE PROCEDURE Proc_VerificarRecurso_DS(pLinha_Codigo VARCHAR(10), pEmbarque_Codigo VARCHAR(10),
  pDesembarque_Codigo VARCHAR(10))
BEGIN
  SELECT O.Codigo AS Origem, D.Codigo AS Destino
    FROM LinhaRecurso R
    JOIN Linha L ON L.Id = R.Linha_Id
    JOIN Seccionamento O ON O.Id = R.Seccionamento_Id_Origem
    JOIN Seccionamento D ON D.Id = R.Seccionamento_Id_Destino
   WHERE L.Codigo = pLinha_Codigo AND R.Ativo = 1
     AND Func_LinhaKmIda(L.Id, O.Codigo) <= LEAST(Func_LinhaKmIda(L.Id, pEmbarque_Codigo), Func_LinhaKmIda(L.Id, pDesembarque_Codigo))
     AND Func_LinhaKmIda(L.Id, D.Codigo)
         >= GREATEST(Func_LinhaKmIda(L.Id, pEmbarque_Codigo), Func_LinhaKmIda(L.Id, pDesembarque_Codigo))
   ORDER BY R.Id
   LIMIT 1;
END$$
DELIMITER ;
