-- Seat quotas of a schedule held by an agency: "Reserva" (kept for that agency) or "Bloqueio".
CREATE TABLE HorarioCota (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  Seccionamento_Id_Agencia INT NOT NULL,
  Tipo VARCHAR(10) NOT NULL,
  KEY IX_HorarioCota_Horario (Horario_Id)
) ENGINE=InnoDB;
