-- The last electronic-ticket series given out under each CNPJ (the counter of bpecontroleserie's
-- insert trigger; the row stays locked by the inserting transaction until it ends).
CREATE TABLE bpecontroleserienumero (
  CNPJ CHAR(14) NOT NULL PRIMARY KEY,
  UltimaSerie INT NOT NULL
) ENGINE=InnoDB;
