-- The own pricing rule of a leg (Func_PrecificacaoRegra_Id) and its prices: one row when a rule applies,
-- no row otherwise (never the leg's fare in its place). The row leads with the priced base fare,
-- TarifaPrecificada, which is also the first of Preco, PrecoApNenhum and PrecoEspacoNenhum that is
-- not 0, by the rule's Forma:
--   "Acréscimo"      Preco = the base, the bands and spaces are surcharges;
--   "Aproveitamento" Preco = 0, the band prices are absolute and PrecoApNenhum is the base;
--   "Espaço"         Preco = PrecoApNenhum = 0, the space prices are absolute and PrecoEspacoNenhum is
--                    the base.
-- A rule without a base price of its own takes the leg's fare (pTarifaBase). MemoriaCalculo tells the
-- rule, its base and the leg the procedure was asked for.
DROP PROCEDURE IF EXISTS Proc_ConsPrecificacao;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPrecificacao(pTarifaBase DECIMAL(18,4), pTarifaTipo VARCHAR(10), pVendaData DATE,
  pVendaHora TIME, pViagemData DATE, pViagemHora TIME, pViagem_Id INT, pCategoria_Id INT, pOrigem_Id INT,
  pDestino_Id INT, pEmbarque_Id INT, pDesembarque_Id INT, pAgencia_Id INT, pCanalVenda VARCHAR(30))
READS SQL DATA
BEGIN
  DECLARE vId INT DEFAULT Func_PrecificacaoRegra_Id('Própria', pTarifaTipo, pViagemData, pOrigem_Id, pDestino_Id,
    pEmbarque_Id, pDesembarque_Id, pAgencia_Id, NULL, NULL, pViagem_Id, pCategoria_Id, pCanalVenda);
  SELECT R.Base AS TarifaPrecificada, R.Id AS Precificacao_Id, R.PorPoltrona AS PrecificacaoPorPoltrona,
         IF(R.Forma = 'Acréscimo', R.Base, 0.0000) AS Preco,
         R.Otimo AS PrecoApOtimo, R.Bom AS PrecoApBom, R.Medio AS PrecoApMedio, R.Minimo AS PrecoApMinimo,
         CASE R.Forma WHEN 'Acréscimo' THEN R.PrecoApNenhum WHEN 'Aproveitamento' THEN R.Base ELSE 0.0000 END
           AS PrecoApNenhum,
         R.PrecoEspacoPanoramico, R.PrecoEspacoConfort, R.PrecoEspacoEconomico, R.PrecoEspacoMulher,
         CASE R.Forma WHEN 'Espaço' THEN R.Base ELSE R.PrecoEspacoNenhum END AS PrecoEspacoNenhum,
         CONCAT('Regra ', R.Id, ' (', R.Descricao, '), forma ', R.Forma, ', base ', FORMAT(R.Base, 2, 'pt_BR'),
                '. Pedido: tarifa ', FORMAT(pTarifaBase, 2, 'pt_BR'), ' ', IFNULL(pTarifaTipo, 'NULL'),
                ', venda ', IFNULL(DATE_FORMAT(pVendaData, '%d/%m/%Y'), 'NULL'), ' ', IFNULL(pVendaHora, 'NULL'),
                ', viagem ', IFNULL(DATE_FORMAT(pViagemData, '%d/%m/%Y'), 'NULL'), ' ', IFNULL(pViagemHora, 'NULL'),
                ', Viagem_Id ', IFNULL(pViagem_Id, 'NULL'), ', Categoria_Id ', IFNULL(pCategoria_Id, 'NULL'),
                ', trecho ', IFNULL(pOrigem_Id, 'NULL'), '-', IFNULL(pDestino_Id, 'NULL'),
                ', embarque ', IFNULL(pEmbarque_Id, 'NULL'), '-', IFNULL(pDesembarque_Id, 'NULL'),
                ', Agencia_Id ', IFNULL(pAgencia_Id, 'NULL'), ', canal ', IFNULL(pCanalVenda, 'NULL'), '.')
           AS MemoriaCalculo
    FROM (SELECT P.Id, P.Descricao, P.Forma, IFNULL(P.Preco, IFNULL(pTarifaBase, 0.0000)) AS Base,
                 P.PrecoApNenhum, P.PrecoEspacoPanoramico, P.PrecoEspacoConfort, P.PrecoEspacoEconomico,
                 P.PrecoEspacoMulher, P.PrecoEspacoNenhum,
                 EXISTS(SELECT 1 FROM Precificacao.PrecificacaoPoltrona PP
                         WHERE PP.Precificacao_Id = P.Id AND PP.Ativo = 1) AS PorPoltrona,
                 IFNULL((SELECT A.Preco FROM Precificacao.PrecificacaoAproveitamento A
                          WHERE A.Precificacao_Id = P.Id AND A.Tipo = 'Ótimo'), 0.0000) AS Otimo,
                 IFNULL((SELECT A.Preco FROM Precificacao.PrecificacaoAproveitamento A
                          WHERE A.Precificacao_Id = P.Id AND A.Tipo = 'Bom'), 0.0000) AS Bom,
                 IFNULL((SELECT A.Preco FROM Precificacao.PrecificacaoAproveitamento A
                          WHERE A.Precificacao_Id = P.Id AND A.Tipo = 'Médio'), 0.0000) AS Medio,
                 IFNULL((SELECT A.Preco FROM Precificacao.PrecificacaoAproveitamento A
                          WHERE A.Precificacao_Id = P.Id AND A.Tipo = 'Mínimo'), 0.0000) AS Minimo
            FROM Precificacao.Precificacao P
           WHERE P.Id = vId) R;
END$$
DELIMITER ;
