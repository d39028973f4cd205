-- A parcel dispatched ("Saída") from or arrived ("Entrada") at an agency.
CREATE TABLE EncomendaMovimento (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  Seccionamento_id INT NOT NULL,
  Tipo VARCHAR(10) NOT NULL,
  KEY IX_EncomendaMovimento_Encomenda (Encomenda_Id, Tipo)
) ENGINE=InnoDB;
