-- The history of a voucher's validity date: each change with its moment and user.
CREATE TABLE AlpValidade (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Alp_Id INT NOT NULL,
  DataValidade DATE NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  Usuario_Id INT NULL,
  KEY IX_AlpValidade_Alp (Alp_Id)
) ENGINE=InnoDB;
