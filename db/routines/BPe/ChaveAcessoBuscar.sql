-- The id of an access key in an environment (1 production, 2 homologation); NULL when the service
-- has no such key.
DROP FUNCTION IF EXISTS ChaveAcessoBuscar;
DELIMITER $$
CREATE FUNCTION ChaveAcessoBuscar(pTipoAmbiente INT, pChave VARCHAR(44)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT Id FROM ChaveAcesso WHERE Chave = pChave AND TipoAmbiente = pTipoAmbiente);
END$$
DELIMITER ;
