-- Agencies served by the other ticketing system (ConsultarViarota 1): an itinerary between two of them
-- is a route of that system.
CREATE TABLE SeccionamentoViarota (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Seccionamento_Id INT NOT NULL,
  ConsultarViarota TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_SeccionamentoViarota_Seccionamento (Seccionamento_Id)
) ENGINE=InnoDB;
