-- A pre-paid voucher (ALP) and the agency where its tickets are issued.
CREATE TABLE ALP (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Numero INT NULL,
  Tipo VARCHAR(20) NULL,
  Seccionamento_Id_AgenciaDestino INT NULL
) ENGINE=InnoDB;
