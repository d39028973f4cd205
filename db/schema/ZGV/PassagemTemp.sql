-- A requested ticket (issued against a customer contract or a requisition), by the padded identity
-- of its legacy ticket (A50Codigo, A50cModelo, A50cSerie, A50cBilhete), with the values it was
-- issued at and the surcharge (ValorAcrescimo) added to its fare.
CREATE TABLE PassagemTemp (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Contrato_Id INT NULL,
  Requisicao_Id INT NULL,
  PassagemRequisitadaItinerario_Id INT NULL,
  A50Codigo VARCHAR(5) NULL,
  A50cEmpresa VARCHAR(5) NULL,
  A50cModelo VARCHAR(10) NULL,
  A50cSerie VARCHAR(5) NULL,
  A50cBilhete VARCHAR(10) NULL,
  A50cCodOrig VARCHAR(10) NULL,
  A50cCodDes VARCHAR(10) NULL,
  A50cCodEmb VARCHAR(10) NULL,
  A50cCodDesemb VARCHAR(10) NULL,
  A50cCodLin VARCHAR(10) NULL,
  A50cCodAgExt VARCHAR(10) NULL,
  A50nTarifa DECIMAL(18,4) NULL,
  Seguro DECIMAL(18,4) NULL,
  Adicionais DECIMAL(18,4) NULL,
  TaxaEmbarque DECIMAL(18,4) NULL,
  ValorDesconto DECIMAL(18,4) NULL,
  ValorAcrescimo DECIMAL(18,4) NULL,
  DataVenda DATETIME NULL,
  Situacao VARCHAR(20) NULL,
  KEY IX_PassagemTemp_Identidade (A50Codigo, A50cModelo, A50cSerie, A50cBilhete),
  KEY IX_PassagemTemp_Empresa (A50cEmpresa, A50cModelo, A50cSerie, A50cBilhete)
) ENGINE=InnoDB;
-- One row per ticket identity: the sale confirmation looks for the ticket before it writes its row.
ALTER TABLE PassagemTemp
  DROP KEY IF EXISTS IX_PassagemTemp_Identidade,
  ADD UNIQUE KEY IF NOT EXISTS UX_PassagemTemp_Identidade (A50Codigo, A50cModelo, A50cSerie, A50cBilhete);
-- The passenger quota a pending requisitioned ticket was sold on.
ALTER TABLE PassagemTemp
  ADD COLUMN IF NOT EXISTS PassagemRequisitadaPassageiro_Id INT NULL;
