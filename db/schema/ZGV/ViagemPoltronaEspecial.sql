-- Special-seat quotas of a trip by kind ("Jovem", "Idoso", "Deficiente", "Espaço mulher",
-- "Ação promocional", ...), optionally tied to a ticket kind on sale.
CREATE TABLE ViagemPoltronaEspecial (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NOT NULL,
  Tipo VARCHAR(30) NOT NULL,
  Quantidade INT NOT NULL DEFAULT 0,
  VendaBilhete_Id INT NULL,
  KEY IX_ViagemPoltronaEspecial_Viagem (Viagem_Id)
) ENGINE=InnoDB;
