-- Proc_ConsPrecificacaoVedidirir for several legs in one call: its result set for each, in order.
-- pLote: a JSON array of calls, each an array of its position and the arguments in order (null for
-- NULL, dates and times as text), read once.
DROP PROCEDURE IF EXISTS Proc_ConsPrecificacaoVedidirir_Lote;
DELIMITER $$
CREATE PROCEDURE Proc_ConsPrecificacaoVedidirir_Lote(pLote LONGTEXT)
BEGIN
  DECLARE vFim INT DEFAULT 0;
  DECLARE vVendaData DATE;
  DECLARE vViagemData DATE;
  DECLARE vLinha_Id INT;
  DECLARE vHorario_Id INT;
  DECLARE vViagem_Id INT;
  DECLARE vOrigem_Id INT;
  DECLARE vDestino_Id INT;
  DECLARE vEmbarque_Id INT;
  DECLARE vDesembarque_Id INT;
  DECLARE vCategoria_Id INT;
  DECLARE vAgencia_Id INT;
  DECLARE vFuncionario_Id INT;
  DECLARE c CURSOR FOR
    SELECT L.VendaData, L.ViagemData, L.Linha_Id, L.Horario_Id, L.Viagem_Id, L.Origem_Id, L.Destino_Id,
           L.Embarque_Id, L.Desembarque_Id, L.Categoria_Id, L.Agencia_Id, L.Funcionario_Id
      FROM JSON_TABLE(pLote, '$[*]' COLUMNS (
        Ordem INT PATH '$[0]', VendaData DATE PATH '$[1]', ViagemData DATE PATH '$[2]', Linha_Id INT PATH '$[3]',
        Horario_Id INT PATH '$[4]', Viagem_Id INT PATH '$[5]', Origem_Id INT PATH '$[6]',
        Destino_Id INT PATH '$[7]', Embarque_Id INT PATH '$[8]', Desembarque_Id INT PATH '$[9]',
        Categoria_Id INT PATH '$[10]', Agencia_Id INT PATH '$[11]', Funcionario_Id INT PATH '$[12]')) AS L
     ORDER BY L.Ordem;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  OPEN c;
  ler: LOOP
    -- A NOT FOUND of the called routine does not end the list: only the cursor's own.
    SET vFim = 0;
    FETCH c INTO vVendaData, vViagemData, vLinha_Id, vHorario_Id, vViagem_Id, vOrigem_Id, vDestino_Id, vEmbarque_Id,
      vDesembarque_Id, vCategoria_Id, vAgencia_Id, vFuncionario_Id;
    IF vFim = 1 THEN
      LEAVE ler;
    END IF;
    CALL Proc_ConsPrecificacaoVedidirir(vVendaData, vViagemData, vLinha_Id, vHorario_Id, vViagem_Id, vOrigem_Id, vDestino_Id, vEmbarque_Id,
      vDesembarque_Id, vCategoria_Id, vAgencia_Id, vFuncionario_Id);
  END LOOP;
  CLOSE c;
END$$
DELIMITER ;
