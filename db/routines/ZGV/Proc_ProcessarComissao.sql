-- The commissions of the tickets sold at partner agencies (Seccionamento.GlobusCodigoParceiro set) in
-- a period, left in the table Proc_ProcessarComissao of the connection; pSeccionamento_Id NULL covers
-- every partner agency. A ticket counts once: a confirmed, not cancelled sale of the agency whose
-- business day (DataOperacao, else the day of DataHora) lies in the period, a ticket not cancelled and
-- without a recorded commission. Each ticket is priced by the most specific active rule of Comissao
-- (the agency's before every agency's, the company's before any company's, then the lowest Id):
--   base       = the fare (TipoCalculo "Tarifa") or fare + additional fares + fees ("Total");
--   ValorIcms  = base x the ICMS rate of the ticket's origin and destination states / 100, in cents,
--                when the rule deducts ICMS, else 0;
--   ValorBaseCalculo = base - ValorIcms;
--   ValorComissao    = ValorRegra ("Valor") or ValorBaseCalculo x ValorRegra / 100 in cents ("Percentual").
-- Cents are rounded half away from zero. Tickets without a rule are left out.
-- A ticket refunded (SitBilh "D"; NULL counts as not refunded) after its commission was recorded gives
-- each recorded sale movement back once: the run of any period ending on or after that movement's day
-- lists it as a row of TipoOperacao "Devolução" dated the period's last day, at the movement's company,
-- agency and rule, every amount the negative of the sale's (the recorded base and commission, the
-- ticket's fare, additional fares and fees, and the ICMS between them). A ticket refunded before its
-- sale was recorded still counts as a sale, and its deduction follows in the next run.
DROP PROCEDURE IF EXISTS Proc_ProcessarComissao;
DELIMITER $$
CREATE PROCEDURE Proc_ProcessarComissao(pSeccionamento_Id INT, pDataFechamentoInicial DATE, pDataFechamentoFinal DATE)
BEGIN
  DROP TEMPORARY TABLE IF EXISTS Proc_ProcessarComissao;
  CREATE TEMPORARY TABLE Proc_ProcessarComissao (
    Empresa_Id INT NULL,
    Seccionamento_Id INT NOT NULL,
    Passagem_Id INT NOT NULL,
    Comissao_Id INT NOT NULL,
    TipoOperacao VARCHAR(20) NULL,
    DataOperacao DATETIME NOT NULL,
    DeduzirIcms TINYINT NOT NULL,
    TipoCalculo VARCHAR(20) NULL,
    ValorTarifa DECIMAL(18,4) NOT NULL,
    ValorAdicionais DECIMAL(18,4) NOT NULL,
    ValorTaxas DECIMAL(18,4) NOT NULL,
    ValorIcms DECIMAL(18,4) NOT NULL,
    ValorBaseCalculo DECIMAL(18,4) NOT NULL,
    TipoRegra VARCHAR(20) NULL,
    ValorRegra DECIMAL(18,4) NOT NULL,
    ValorComissao DECIMAL(18,4) NOT NULL
  );
  INSERT INTO Proc_ProcessarComissao (Empresa_Id, Seccionamento_Id, Passagem_Id, Comissao_Id, TipoOperacao, DataOperacao,
    DeduzirIcms, TipoCalculo, ValorTarifa, ValorAdicionais, ValorTaxas, ValorIcms, ValorBaseCalculo, TipoRegra, ValorRegra,
    ValorComissao)
  SELECT I.Empresa_Id, I.Seccionamento_Id, I.Passagem_Id, I.Comissao_Id, I.TipoOperacao, I.DataOperacao, I.DeduzirICMS,
         I.TipoCalculo, I.Tarifa, I.Adicionais, I.Taxas, I.ValorIcms, I.Base - I.ValorIcms, I.TipoRegra, I.ValorRegra,
         CASE WHEN I.TipoRegra = 'Valor' THEN I.ValorRegra
              ELSE ROUND((I.Base - I.ValorIcms) * I.ValorRegra / 100, 2) END
    FROM (SELECT R.*, CASE WHEN R.DeduzirICMS = 1 THEN ROUND(R.Base * R.Aliquota / 100, 2) ELSE 0 END AS ValorIcms
            FROM (SELECT B.*, C.Id AS Comissao_Id, C.DeduzirICMS, C.TipoCalculo, C.TipoRegra, C.ValorRegra,
                         CASE WHEN C.TipoCalculo = 'Total' THEN B.Tarifa + B.Adicionais + B.Taxas ELSE B.Tarifa END AS Base
                    FROM (SELECT M.Id AS Passagem_Id, V.Seccionamento_Id, V.Tipo AS TipoOperacao,
                                 CAST(IFNULL(V.DataOperacao, DATE(V.DataHora)) AS DATETIME) AS DataOperacao,
                                 (SELECT PE.Pessoa_Id FROM PessoaEmpresa PE WHERE PE.Codigo = M.Codigo ORDER BY PE.Id LIMIT 1)
                                   AS Empresa_Id,
                                 IFNULL(M.Tarifa, 0) AS Tarifa,
                                 IFNULL(M.Seguro, 0) + IFNULL(M.Pedagio, 0) + IFNULL(M.Balsa, 0) AS Adicionais,
                                 IFNULL(M.TaxaEmb, 0) AS Taxas,
                                 IFNULL(Func_ICMSEquivalencia(
                                   (SELECT U.Sigla FROM Seccionamento SO JOIN Localidade L ON L.Id = SO.Localidade_Id
                                      JOIN UF U ON U.Id = L.UF_Id WHERE SO.Codigo = M.CodOrig LIMIT 1),
                                   (SELECT U.Sigla FROM Seccionamento SD JOIN Localidade L ON L.Id = SD.Localidade_Id
                                      JOIN UF U ON U.Id = L.UF_Id WHERE SD.Codigo = M.CodDes LIMIT 1)), 0) AS Aliquota
                            FROM Venda V
                            JOIN Seccionamento S ON S.Id = V.Seccionamento_Id AND S.GlobusCodigoParceiro IS NOT NULL
                            JOIN VendaItemBPe VI ON VI.Venda_Id = V.Id
                            JOIN MyOrb.MSGPA50 M ON M.Id = VI.MSGPA50_Id
                           WHERE V.Confirmada = 1
                             AND (pSeccionamento_Id IS NULL OR V.Seccionamento_Id = pSeccionamento_Id)
                             AND IFNULL(V.DataOperacao, DATE(V.DataHora)) BETWEEN pDataFechamentoInicial AND pDataFechamentoFinal
                             AND IFNULL(M.SitBilh, 'N') <> 'C'
                             AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)
                             AND NOT EXISTS (SELECT 1 FROM ComissaoMovimento CM WHERE CM.Passagem_Id = M.Id)) B
                    JOIN Comissao C ON C.Id = (SELECT Q.Id FROM Comissao Q
                                                WHERE Q.Ativo = 1
                                                  AND (Q.Seccionamento_Id IS NULL OR Q.Seccionamento_Id = B.Seccionamento_Id)
                                                  AND (Q.Empresa_Id IS NULL OR Q.Empresa_Id = B.Empresa_Id)
                                                ORDER BY Q.Seccionamento_Id IS NULL, Q.Empresa_Id IS NULL, Q.Id
                                                LIMIT 1)) R) I;
  INSERT INTO Proc_ProcessarComissao (Empresa_Id, Seccionamento_Id, Passagem_Id, Comissao_Id, TipoOperacao, DataOperacao,
    DeduzirIcms, TipoCalculo, ValorTarifa, ValorAdicionais, ValorTaxas, ValorIcms, ValorBaseCalculo, TipoRegra, ValorRegra,
    ValorComissao)
  SELECT D.Empresa_Id, D.Seccionamento_Id, D.Passagem_Id, D.Comissao_Id, 'Devolução', CAST(pDataFechamentoFinal AS DATETIME),
         D.DeduzirICMS, D.TipoCalculo, -D.Tarifa, -D.Adicionais, -D.Taxas,
         -(CASE WHEN D.TipoCalculo = 'Total' THEN D.Tarifa + D.Adicionais + D.Taxas ELSE D.Tarifa END - D.ValorBaseCalculo),
         -D.ValorBaseCalculo, D.TipoRegra, D.ValorRegra, -D.ValorComissao
    FROM (SELECT CM.Empresa_Id, CM.Seccionamento_Id, CM.Passagem_Id, CM.Comissao_Id, CM.DeduzirICMS, CM.TipoCalculo,
                 IFNULL(CM.ValorBaseCalculo, 0) AS ValorBaseCalculo, CM.TipoRegra, CM.ValorRegra, CM.ValorComissao,
                 IFNULL(M.Tarifa, 0) AS Tarifa, IFNULL(M.Seguro, 0) + IFNULL(M.Pedagio, 0) + IFNULL(M.Balsa, 0) AS Adicionais,
                 IFNULL(M.TaxaEmb, 0) AS Taxas
            FROM ComissaoMovimento CM
            JOIN Seccionamento S ON S.Id = CM.Seccionamento_Id AND S.GlobusCodigoParceiro IS NOT NULL
            JOIN MyOrb.MSGPA50 M ON M.Id = CM.Passagem_Id
           WHERE (pSeccionamento_Id IS NULL OR CM.Seccionamento_Id = pSeccionamento_Id)
             -- the sale's movement: any type but the deduction's (a movement without type is a sale's)
             AND IFNULL(CM.Tipo, '') <> 'Devolução'
             AND CM.DataMovimento <= pDataFechamentoFinal
             AND M.SitBilh = 'D'
             AND NOT EXISTS (SELECT 1 FROM ComissaoMovimento X WHERE X.Passagem_Id = CM.Passagem_Id AND X.Tipo = 'Devolução')) D;
END$$
DELIMITER ;
