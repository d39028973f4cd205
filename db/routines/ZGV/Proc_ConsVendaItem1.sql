-- The tickets of a sale, one row per ticket of its fiscal-printer, BPe, other-agency and printed-form
-- items (a ticket in two item tables once; a printed form's ticket found by the identity its company,
-- form model, form series and form number make), in ticket order, with the combined sale it belongs
-- to (0 when none).
DROP PROCEDURE IF EXISTS Proc_ConsVendaItem1;
DELIMITER $$
CREATE PROCEDURE Proc_ConsVendaItem1(pVenda_Id INT)
READS SQL DATA
BEGIN
  SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.TipoBilh, P.SitBilh, P.CodLin, P.CodOrig,
         P.CodDes, P.Poltrona, P.Saida, P.HorInic, P.NomePass, P.Tarifa, P.TaxaEmb, P.Seguro, P.Pedagio, P.Balsa,
         IFNULL((SELECT MIN(VC.Id) FROM PassagemVendaCasada VC
                  WHERE VC.Passagem_Id_Ida = P.Id OR VC.Passagem_Id_Volta = P.Id), 0) AS PassagemVendaCasada
    FROM MyOrb.MSGPA50 P
   WHERE P.Id IN (SELECT MSGPA50_Id FROM VendaItemECF WHERE Venda_Id = pVenda_Id
                  UNION SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = pVenda_Id
                  UNION SELECT MSGPA50_Id FROM VendaItemTerceiro WHERE Venda_Id = pVenda_Id
                  UNION SELECT PP.Id FROM VendaItem VI
                          JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id
                          JOIN Produto PR ON PR.Id = PI.Produto_Id JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id
                          JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id
                          JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id
                          JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa
                          JOIN MyOrb.MSGPA50 PP ON PP.Codigo = LPAD(PE.Codigo, 5, '0')
                           AND PP.Modelo = LPAD(MI.Codigo, 10, ' ') AND PP.Serie = LPAD(SI.Codigo, 5, ' ')
                           AND PP.Bilhete = LPAD(PI.Numero, 10, '0')
                         WHERE VI.Venda_Id = pVenda_Id)
   ORDER BY P.Id;
END$$
DELIMITER ;
