-- A parcel shipped on the company's buses: its sender (a person) and the addressee's name.
CREATE TABLE Encomenda (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0,
  Pessoa_Id_Remetente INT NULL,
  Pessoa_Nome_Destinatario VARCHAR(70) NULL
) ENGINE=InnoDB;
