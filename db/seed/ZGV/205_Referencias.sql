-- Reference data of the main module's look-ups.
--   Postal codes in Campinas (town 2, whose streets have codes of their own): the post office unit
--     13010-971, the community post box 13069-970, the university 13083-970 (a large user), the
--     streets 13010-000 (Rua Doutor Ricardo, one district) and 13025-000 (Avenida Norte-Sul, from
--     Centro to Cambuí: names no district); Valinhos (town 59001) has the one code 13270-000.
--   Agency 0004 (outsourced) has a contract in force for a year; every demo agency has a "Liberada"
--     situation, and 0008 a newer "Bloqueada" one.
--   Korvane Turismo (00002) issues service invoices in São Paulo: 0002 answers yes, 0004 (Rio) no.
--   The electronic-ticket issuer of 00001 and the kind of service of line 1001; agency 0002 prints
--     vouchers for trip 111 (two of its tickets).
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('PrazoLimiteEmDiasParaAcessoTerceiroVencido', '5');

UPDATE Pais SET Sigla = 'BR' WHERE Id = 1;
UPDATE Pais SET Sigla = 'PY' WHERE Id = 2;
UPDATE Localidade SET TipoCEP = 1 WHERE Id IN (1, 2, 3);
UPDATE Localidade SET CodigoIBGE = ELT(Id, '3550308', '3509502', '3304557', '3106200', '4106902', '1302603',
  '5002704', '3543402') WHERE Id BETWEEN 1 AND 8;
UPDATE Localidade SET GeoLocalizacao = POINT(-46.6253, -23.5163) WHERE Id = 1;
UPDATE Localidade SET GeoLocalizacao = POINT(-47.0608, -22.9071) WHERE Id = 2;
UPDATE Localidade SET GeoLocalizacao = POINT(-43.2096, -22.8992) WHERE Id = 3;

INSERT INTO Localidade (Id, Nome, UF_Id, TipoCEP, CodigoIBGE) VALUES (59001, 'Valinhos', 1, 0, '3556206');
INSERT INTO LocalidadeCEP (Id, CEP, Localidade_Id) VALUES (59001, '13270-000', 59001);
INSERT INTO Bairro (Id, Nome) VALUES (59001, 'Barão Geraldo'), (59002, 'Cambuí'), (59003, 'Jardim Itayu');
INSERT INTO LocalidadeBairro (Id, Localidade_Id, Bairro_Id) VALUES (59001, 2, 59001), (59002, 2, 59002), (59003, 2, 59003);
INSERT INTO Logradouro (Id, Nome) VALUES (59001, 'Avenida Norte-Sul'), (59002, 'Rua Sérgio Buarque de Holanda');
INSERT INTO LocalidadeLogradouro (Id, CEP, Complemento, Localidade_Id, Logradouro_Id, LocalidadeBairro_Id_Inicial,
  LocalidadeBairro_Id_Final) VALUES
  (59001, '13025-000', 'até 1200', 2, 59001, 3, 59002),
  (59002, NULL, NULL, 2, 59002, 59001, 59001);
INSERT INTO UnidadeOperacionalCEP (Id, CEP, Nome, CaixaPostal, Localidade_Id, LocalidadeBairro_Id_Inicial,
  LocalidadeLogradouro_Id) VALUES (59001, '13010-971', 'AC Campinas Centro', '1 a 1500', 2, 3, 2);
INSERT INTO CaixaPostalComunitaria (Id, CEP, Nome, Localidade_Id) VALUES (59001, '13069-970', 'CPC Jardim Itayu', 2);
INSERT INTO GrandeUsuarioCEP (Id, CEP, Nome, Localidade_Id, LocalidadeBairro_Id_Inicial, LocalidadeLogradouro_Id)
  VALUES (59001, '13083-970', 'Universidade Estadual de Campinas', 2, 59001, 59002);

INSERT INTO SeccionamentoContrato (Id, Seccionamento_Id, Situacao, DataInicial, DataFinal) VALUES
  (59001, 4, 'Ativo', CURRENT_DATE - INTERVAL 6 MONTH, CURRENT_DATE + INTERVAL 6 MONTH);
INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao, DataHora)
  SELECT 59000 + Id, Id, 'Liberada', CURRENT_DATE - INTERVAL 1 YEAR FROM Seccionamento WHERE Id BETWEEN 1 AND 9;
INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao, DataHora, Observacao) VALUES
  (59010, 8, 'Bloqueada', CURRENT_DATE - INTERVAL 1 DAY, 'Prestação de contas em atraso');

INSERT INTO NFSeEmpresa (Id, EmpresaAgenciadora_Codigo, Descricao) VALUES (59001, '00002', 'Korvane Turismo - NFS-e');
INSERT INTO NFSeEmpresaUF (Id, NFSeEmpresa_Id, UF_Id) VALUES (59001, 59001, 1);

INSERT INTO BPeEmpresa (Id, Codigo, CNPJ, InscricaoEstadual, InscricaoMunicipal, RazaoSocial, NomeFantasia, Logradouro,
  Numero, Bairro, CEP, Localidade_Id, TAR, CRT, CNAE) VALUES
  (59001, '00001', '11.222.333/0001-81', '110042490114', '12345678', 'Viação Korvane S.A.', 'Viação Korvane',
   'Avenida Cruzeiro do Sul', '1800', 'Santana', '02030-000', 1, '123456', 3, '4922101');
INSERT INTO TipoServicoBpe (Id, Codigo, Descricao) VALUES (59001, '1', 'Convencional'), (59002, '3', 'Executivo');
UPDATE Linha SET TipoServicoBpe_Id = 59001 WHERE Id = 1;

INSERT INTO ConfigEmitirVoucherImprimir (Id, Agencia_Id, Viagem_Id) VALUES (59001, 2, 111);
INSERT INTO ConfigEmitirVoucherImprimirItem (Id, ConfigEmitirVoucherImprimir_Id, MSGPA50_Id) VALUES
  (59001, 59001, 1017), (59002, 59001, 1018);
