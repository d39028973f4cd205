-- One leg of a parcel's shipment: the trip that carries it from one agency to another.
CREATE TABLE EncomendaExpedicao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Encomenda_Id INT NOT NULL,
  Viagem_ID INT NOT NULL,
  Seccionamento_Id_Inicial INT NOT NULL,
  Seccionamento_Id_Final INT NOT NULL,
  KEY IX_EncomendaExpedicao_Encomenda (Encomenda_Id),
  KEY IX_EncomendaExpedicao_Viagem (Viagem_ID)
) ENGINE=InnoDB;
