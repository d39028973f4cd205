-- The seat numbers of a special-seat quota and where they are offered ("Agência", "Internet", "Ambos").
CREATE TABLE ViagemPoltronaEspecialNumero (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ViagemPoltronaEspecial_Id INT NOT NULL,
  Poltrona INT NOT NULL,
  Plataforma VARCHAR(10) NOT NULL DEFAULT 'Ambos',
  KEY IX_ViagemPoltronaEspecialNumero_Quota (ViagemPoltronaEspecial_Id)
) ENGINE=InnoDB;
