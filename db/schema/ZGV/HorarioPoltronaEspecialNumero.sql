-- The seat numbers of a special-seat quota and where they are offered ("Agência", "Internet", "Ambos").
CREATE TABLE HorarioPoltronaEspecialNumero (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  HorarioPoltronaEspecial_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  Plataforma VARCHAR(10) NOT NULL DEFAULT 'Ambos',
  KEY IX_HorarioPoltronaEspecialNumero_Quota (HorarioPoltronaEspecial_Id)
) ENGINE=InnoDB;
