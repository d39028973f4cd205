-- Proc_ConsDesconto1 for several legs in one call: its result set for each, in order.
-- pLote: a JSON array of calls, each an array of its position and the arguments in order (null for
-- NULL, dates and times as text), read once.
DROP PROCEDURE IF EXISTS Proc_ConsDesconto1_Lote;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDesconto1_Lote(pLote LONGTEXT)
BEGIN
  DECLARE vFim INT DEFAULT 0;
  DECLARE vDesconto_Tipo VARCHAR(20);
  DECLARE vDataVenda DATE;
  DECLARE vDataViagem DATE;
  DECLARE vLinha_Codigo VARCHAR(10);
  DECLARE vDataSaida DATE;
  DECLARE vHoraSaida TIME;
  DECLARE vHorario_Sentido VARCHAR(5);
  DECLARE vOrigem_Codigo VARCHAR(10);
  DECLARE vDestino_Codigo VARCHAR(10);
  DECLARE vEmbarque_Codigo VARCHAR(10);
  DECLARE vDesembarque_Codigo VARCHAR(10);
  DECLARE vAgencia_Codigo VARCHAR(10);
  DECLARE vTipoVeiculo_Id INT;
  DECLARE vFuncionario_Id INT;
  DECLARE vPoltrona INT;
  DECLARE vTarifa DECIMAL(18,4);
  DECLARE vExclusivoWEB INT;
  DECLARE vExclusivoConexao TINYINT;
  DECLARE vVendaCasada TINYINT;
  DECLARE vTipoAproveitamento VARCHAR(10);
  DECLARE c CURSOR FOR
    SELECT L.Desconto_Tipo, L.DataVenda, L.DataViagem, L.Linha_Codigo, L.DataSaida, L.HoraSaida,
           L.Horario_Sentido, L.Origem_Codigo, L.Destino_Codigo, L.Embarque_Codigo,
           L.Desembarque_Codigo, L.Agencia_Codigo, L.TipoVeiculo_Id, L.Funcionario_Id, L.Poltrona,
           L.Tarifa, L.ExclusivoWEB, L.ExclusivoConexao, L.VendaCasada, L.TipoAproveitamento
      FROM JSON_TABLE(pLote, '$[*]' COLUMNS (
        Ordem INT PATH '$[0]', Desconto_Tipo VARCHAR(20) PATH '$[1]', DataVenda DATE PATH '$[2]',
        DataViagem DATE PATH '$[3]', Linha_Codigo VARCHAR(10) PATH '$[4]',
        DataSaida DATE PATH '$[5]', HoraSaida TIME PATH '$[6]',
        Horario_Sentido VARCHAR(5) PATH '$[7]', Origem_Codigo VARCHAR(10) PATH '$[8]',
        Destino_Codigo VARCHAR(10) PATH '$[9]', Embarque_Codigo VARCHAR(10) PATH '$[10]',
        Desembarque_Codigo VARCHAR(10) PATH '$[11]', Agencia_Codigo VARCHAR(10) PATH '$[12]',
        TipoVeiculo_Id INT PATH '$[13]', Funcionario_Id INT PATH '$[14]', Poltrona INT PATH '$[15]',
        Tarifa DECIMAL(18,4) PATH '$[16]', ExclusivoWEB INT PATH '$[17]',
        ExclusivoConexao TINYINT PATH '$[18]', VendaCasada TINYINT PATH '$[19]',
        TipoAproveitamento VARCHAR(10) PATH '$[20]')) AS L
     ORDER BY L.Ordem;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFim = 1;
  OPEN c;
  ler: LOOP
    -- A NOT FOUND of the called routine does not end the list: only the cursor's own.
    SET vFim = 0;
    FETCH c INTO vDesconto_Tipo, vDataVenda, vDataViagem, vLinha_Codigo, vDataSaida, vHoraSaida, vHorario_Sentido,
      vOrigem_Codigo, vDestino_Codigo, vEmbarque_Codigo, vDesembarque_Codigo, vAgencia_Codigo,
      vTipoVeiculo_Id, vFuncionario_Id, vPoltrona, vTarifa, vExclusivoWEB, vExclusivoConexao,
      vVendaCasada, vTipoAproveitamento;
    IF vFim = 1 THEN
      LEAVE ler;
    END IF;
    CALL Proc_ConsDesconto1(vDesconto_Tipo, vDataVenda, vDataViagem, vLinha_Codigo, vDataSaida, vHoraSaida, vHorario_Sentido,
      vOrigem_Codigo, vDestino_Codigo, vEmbarque_Codigo, vDesembarque_Codigo, vAgencia_Codigo,
      vTipoVeiculo_Id, vFuncionario_Id, vPoltrona, vTarifa, vExclusivoWEB, vExclusivoConexao,
      vVendaCasada, vTipoAproveitamento);
  END LOOP;
  CLOSE c;
END$$
DELIMITER ;
