-- A one-off discount authorized for one sender and itinerary; usable once confirmed, by one parcel.
CREATE TABLE EncomendaDescontoAutorizado (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Percentual DECIMAL(9,4) NOT NULL DEFAULT 0,
  Pessoa_Id_Cliente INT NOT NULL,
  Seccionamento_Id_Inicial INT NOT NULL,
  Seccionamento_Id_Final INT NOT NULL,
  Confirmada TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB;
