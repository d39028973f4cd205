-- Special-seat quotas of a schedule by kind ("Jovem", "Idoso", "Deficiente", "Espaço mulher",
-- "Ação promocional", ...), optionally tied to a ticket kind on sale.
CREATE TABLE HorarioPoltronaEspecial (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Horario_Id INT NOT NULL,
  Tipo VARCHAR(30) NOT NULL,
  Quantidade INT NOT NULL DEFAULT 0,
  VendaBilhete_Id INT NULL,
  KEY IX_HorarioPoltronaEspecial_Horario (Horario_Id)
) ENGINE=InnoDB;
