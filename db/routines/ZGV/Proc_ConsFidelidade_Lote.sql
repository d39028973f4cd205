-- Proc_ConsFidelidade for several trips in one call, as the sale asks it (client 'Korvane PDV'): its
-- result set for each, in order.
-- pLote: a JSON array of calls, each an array of its position and the arguments in order (null for
-- NULL, dates and times as text), read once.
DROP PROCEDURE IF EXISTS Proc_ConsFidelidade_Lote;
DELIMITER $$
CREATE PROCEDURE Proc_ConsFidelidade_Lote(pLote LONGTEXT)
BEGIN
  DECLARE vFim INT DEFAULT 0;
  DECLARE vVendaData DATETIME;
  DECLARE vViagemData DATETIME;
  DECLARE vLinha_Id INT;
  DECLARE vHorario_Id INT;
  DECLARE vViagem_Id INT;
  DECLARE vOrigemCodigo VARCHAR(10);
  DECLARE vDestinoCodigo VARCHAR(10);
  DECLARE vEmbarqueCodigo VARCHAR(10);
  DECLARE vDesembarqueCodigo VARCHAR(10);
  DECLARE vAgencia_Id INT;
  DECLARE c CURSOR FOR
    SELECT L.VendaData, L.ViagemData, L.Linha_Id, L.Horario_Id, L.Viagem_Id, L.OrigemCodigo, L.DestinoCodigo,
           L.EmbarqueCodigo, L.DesembarqueCodigo, L.Agencia_Id
      FROM JSON_TABLE(pLote, '$[*]' COLUMNS (
        Ordem INT PATH '$[0]', VendaData DATETIME PATH '$[1]', ViagemData DATETIME PATH '$[2]', Linha_Id INT PATH '$[3]',
        Horario_Id INT PATH '$[4]', Viagem_Id INT PATH '$[5]', OrigemCodigo VARCHAR(10) PATH '$[6]',
        DestinoCodigo VARCHAR(10) PATH '$[7]', EmbarqueCodigo VARCHAR(10) PATH '$[8]',
        DesembarqueCodigo VARCHAR(10) PATH '$[9]', Agencia_Id INT PATH '$[10]')) AS L
     ORDER BY L.Ordem;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  OPEN c;
  ler: LOOP
    -- A NOT FOUND of the called routine does not end the list: only the cursor's own.
    SET vFim = 0;
    FETCH c INTO vVendaData, vViagemData, vLinha_Id, vHorario_Id, vViagem_Id, vOrigemCodigo, vDestinoCodigo,
      vEmbarqueCodigo, vDesembarqueCodigo, vAgencia_Id;
    IF vFim = 1 THEN
      LEAVE ler;
    END IF;
    CALL Proc_ConsFidelidade(vVendaData, vViagemData, vLinha_Id, vHorario_Id, vViagem_Id, vOrigemCodigo, vDestinoCodigo,
      vEmbarqueCodigo, vDesembarqueCodigo, vAgencia_Id, 'Korvane PDV');
  END LOOP;
  CLOSE c;
END$$
DELIMITER ;
