-- A parcel picked up by its addressee; Usuario_Id is the user (Usuarios.IdUser) who handed it over.
CREATE TABLE EncomendaRetirada (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  Usuario_Id INT NULL,
  DataRegistro DATE NULL,
  HoraRegistro TIME NULL,
  KEY IX_EncomendaRetirada_Encomenda (Encomenda_Id)
) ENGINE=InnoDB;
