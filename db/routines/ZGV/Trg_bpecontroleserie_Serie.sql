-- A workstation's new row for a CNPJ gets the CNPJ's next series (1 to 999). The counter row is
-- written first, so concurrent inserts for one CNPJ wait for each other and never share a series; a
-- failed insert (the workstation already holds the CNPJ) takes its number back with it.
DROP TRIGGER IF EXISTS Trg_bpecontroleserie_Serie;
DELIMITER $$
CREATE TRIGGER Trg_bpecontroleserie_Serie BEFORE INSERT ON bpecontroleserie
FOR EACH ROW
BEGIN
  DECLARE vSerie INT;
  INSERT INTO bpecontroleserienumero (CNPJ, UltimaSerie) VALUES (NEW.CNPJ, 1)
    ON DUPLICATE KEY UPDATE UltimaSerie = UltimaSerie + 1;
  SELECT UltimaSerie INTO vSerie FROM bpecontroleserienumero WHERE CNPJ = NEW.CNPJ;
  IF vSerie > 999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Não há série de BP-e livre para o CNPJ.';
  END IF;
  SET NEW.Serie = CAST(vSerie AS CHAR);
END$$
DELIMITER ;
