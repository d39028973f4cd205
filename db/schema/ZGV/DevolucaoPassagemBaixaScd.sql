-- A refunded ticket written off at an agency (the stop and user that took it and the day).
CREATE TABLE DevolucaoPassagemBaixaScd (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DevolucaoPassagemItem_Id INT NOT NULL,
  Seccionamento_Id INT NULL,
  Usuario_Id INT NULL,
  DataBaixa DATE NULL,
  KEY IX_DevolucaoPassagemBaixaScd_Item (DevolucaoPassagemItem_Id)
) ENGINE=InnoDB;
