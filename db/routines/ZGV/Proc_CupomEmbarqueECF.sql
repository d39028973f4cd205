-- The boarding coupons of the fiscal-printer tickets sold at an agency (pAgencia, the selling agency's
-- code) and printed from pDataInicial to pDataFinal (whole days): one row per ticket of a confirmed
-- sale without a cancellation. pNumeroECF NULL: every printer, else only that serial. pGratuidade 1:
-- only free tickets (no fare, a missing fare counting 0), else only paid ones. pPDV NULL or 0: every
-- point of sale, else only the printers of that point of sale. Categoria is "Interestadual" when the
-- boarding and alighting states differ; TipoViagem the type of the ticket's first confirmed trip
-- (line, direction, day and time), NULL when none matches. Ordered by printer, coupon and ticket.
DROP PROCEDURE IF EXISTS Proc_CupomEmbarqueECF;
DELIMITER $$
CREATE PROCEDURE Proc_CupomEmbarqueECF(pAgencia VARCHAR(10), pDataInicial DATE, pDataFinal DATE,
  pNumeroECF VARCHAR(20), pGratuidade TINYINT, pPDV INT)
READS SQL DATA
BEGIN
  SELECT VendaItemECF.NumeroECF, VendaItemECF.COO, VendaItemECF.CCF, VendaItemECF.DataImpressao,
         VendaItemECF.HoraImpressao, ECFItem.PDV,
         CASE WHEN UFOrigem.Sigla <> UFDestino.Sigla THEN 'Interestadual' ELSE 'Intermunicipal' END AS Categoria,
         Passagem.CodLin AS Linha_Codigo, CONCAT(LinhaOrigem.Nome, '=', LinhaDestino.Nome) AS Linha_Descricao,
         Passagem.CodEmb AS Codigo_Embarque, CONCAT(Passagem.CodEmb, '-', Origem.Nome) AS Embarque,
         CONCAT(Passagem.Desemb, '-', Destino.Nome) AS Desembarque, Passagem.CodDes AS Codigo_Destino,
         UFOrigem.Sigla AS UF_Origem, UFDestino.Sigla AS UF_Destino, Passagem.Categ AS TipoServico,
         Passagem.Saida AS DataViagem, Passagem.HorInic AS HoraViagem, Passagem.Serie, Passagem.Bilhete AS Numero,
         Passagem.Id AS Passagem_Id, Passagem.Poltrona,
         (SELECT Viagem.Tipo FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id
            JOIN Linha LinhaViagem ON LinhaViagem.Id = Horario.Linha_Id
            JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id
           WHERE LinhaViagem.Codigo = Passagem.CodLin
             AND Horario.Sentido = IF(Passagem.Sentido = '1', 'Ida', 'Volta')
             AND Viagem.DataSaida = Passagem.Saida AND Viagem.HoraSaida = Passagem.HorInic
             AND Viagem.Confirmado = 1
           ORDER BY Viagem.Id LIMIT 1) AS TipoViagem,
         Passagem.TipoBilh AS TipoBilhete, Passagem.Tarifa, Passagem.Pedagio, Passagem.TaxaEmb AS TaxaEmbarque,
         Passagem.Seguro,
         CAST(IFNULL(Passagem.Tarifa, 0) + IFNULL(Passagem.TaxaEmb, 0) + IFNULL(Passagem.Seguro, 0)
              + IFNULL(Passagem.Pedagio, 0) AS DECIMAL(18,4)) AS ValorTotal,
         Passagem.NomePass AS NomePassageiro, Passagem.NumDoc AS Documento, Passagem.Fone
    FROM VendaItemECF
    JOIN Venda ON Venda.Id = VendaItemECF.Venda_Id
    JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = VendaItemECF.MSGPA50_Id
    JOIN Seccionamento Agencia ON Agencia.Id = Venda.Seccionamento_Id
    LEFT JOIN ECFItem ON ECFItem.Id = VendaItemECF.ECFItem_Id
    JOIN Seccionamento Origem ON Origem.Codigo = Passagem.CodEmb
    JOIN Localidade LocOrigem ON LocOrigem.Id = Origem.Localidade_Id
    JOIN UF UFOrigem ON UFOrigem.Id = LocOrigem.UF_Id
    JOIN Seccionamento Destino ON Destino.Codigo = Passagem.Desemb
    JOIN Localidade LocDestino ON LocDestino.Id = Destino.Localidade_Id
    JOIN UF UFDestino ON UFDestino.Id = LocDestino.UF_Id
    LEFT JOIN Linha ON Linha.Codigo = Passagem.CodLin
    LEFT JOIN Seccionamento LinhaOrigem ON LinhaOrigem.Id = Linha.SeccionamentoOrigem_Id
    LEFT JOIN Seccionamento LinhaDestino ON LinhaDestino.Id = Linha.SeccionamentoDestino_Id
   WHERE Agencia.Codigo = pAgencia
     AND Venda.Confirmada = 1
     AND NOT EXISTS (SELECT 1 FROM VendaCancelamento WHERE VendaCancelamento.Venda_Id = Venda.Id)
     AND VendaItemECF.DataImpressao BETWEEN pDataInicial AND pDataFinal
     AND (pNumeroECF IS NULL OR VendaItemECF.NumeroECF = pNumeroECF)
     AND (pPDV IS NULL OR pPDV = 0 OR ECFItem.PDV = pPDV)
     AND IF(pGratuidade = 1, IFNULL(Passagem.Tarifa, 0) = 0, IFNULL(Passagem.Tarifa, 0) > 0)
   ORDER BY VendaItemECF.NumeroECF, VendaItemECF.COO, Passagem.Id;
END$$
DELIMITER ;
