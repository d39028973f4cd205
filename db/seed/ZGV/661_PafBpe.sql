-- PAF-BPe registers and a ticket's service invoice: BPe sales at the Tietê agency (0002) of line 6610
-- Porto Alegre (0661, RS) x Florianópolis (0662, SC), boarding in RS and in SC, registered today.
--   Tickets 66101 (boards at 0661, paid in cash, authorised) and 66102 (boards at 0662, paid by PIX,
--     issued in contingency); a free elderly-pass ticket 66103; company 00001 (Pessoa 1).
--   The service-invoice request 66101 of ticket 66101, whose invoice 66101 is in both stores.
-- The ids (66101..66103, agencies 6611/6612, states 8 and 9) stay below the demo's highest ones, so
-- the ids the demo's own calls hand out do not move. The line's authority is the demo's ANTT (1).
-- The registers are read with agency 0002, company 1 and today as the period, e.g.
--   TSMPAFBPe.PAFBPe_A2("0002", "1", today, today, 0), TSMNFSe.CarregarDadosNFSePorPassagem(66101).
INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id, Regiao_Id, ICMSSaida) VALUES
  (8, 'Rio Grande do Sul', 'RS', -180, 1, 1, 2, 17), (9, 'Santa Catarina', 'SC', -180, 1, 1, 2, 17);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (6611, 'Porto Alegre', 8), (6612, 'Florianópolis', 9);
INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id, Pessoa_Id_Emitente, Seccionamento_Id_Administracao) VALUES
  (6611, '0661', 'Rodoviária de Porto Alegre', 'Agência Terceirizada', 6611, 1, 1),
  (6612, '0662', 'Rodoviária de Florianópolis', 'Agência Terceirizada', 6612, 1, 1);
INSERT IGNORE INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('RS', 'SC', 12), ('SC', 'RS', 12);
INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id, PoderConcedente_Id) VALUES
  (66101, '6610', 'Porto Alegre x Florianópolis', 'Rodoviário', 1, 6611, 6612, 1);
UPDATE TipoVeiculo SET CategoriaPAF = '01' WHERE CategoriaSAT IN ('01', '02') AND CategoriaPAF IS NULL;
UPDATE TipoVeiculo SET CategoriaPAF = '02' WHERE CategoriaSAT IN ('04', '06') AND CategoriaPAF IS NULL;

INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, DataOperacao, DataRegistro, HoraRegistro, Sistema) VALUES
  (66101, 2, 'Venda', 1, CONCAT(CURRENT_DATE, ' 09:00:00'), CURRENT_DATE, CURRENT_DATE, '09:00:00', 'ZGV'),
  (66102, 2, 'Venda', 1, CONCAT(CURRENT_DATE, ' 09:10:00'), CURRENT_DATE, CURRENT_DATE, '09:10:00', 'ZGV'),
  (66103, 2, 'Venda', 1, CONCAT(CURRENT_DATE, ' 09:20:00'), CURRENT_DATE, CURRENT_DATE, '09:20:00', 'ZGV');
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (66101, 66101, 'Dinheiro', 187.40), (66102, 66102, 'PIX', 95.10),
  (66103, 66103, 'Dinheiro', 6.50);
INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao, DataHoraContingencia) VALUES
  (66101, 66101, 66101, '43240100000000000001630010000000011000000011', '143240000000001', CONCAT(CURRENT_DATE, ' 09:01:00'), NULL),
  (66102, 66102, 66102, '42240100000000000001630010000000021000000021', NULL, NULL, CONCAT(CURRENT_DATE, ' 09:11:00')),
  (66103, 66103, 66103, '43240100000000000001630010000000031000000031', '143240000000003', CONCAT(CURRENT_DATE, ' 09:21:00'), NULL);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Sentido,
  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, Seguro, Pedagio, CodAgExt,
  TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Fone) VALUES
  (66101, '00001', '00001', 'BPE0002RS', '1', '0000066101', CONCAT(CURRENT_DATE, ' 09:00:00'), '09:00:00',
   CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '6610', '1', '21:00:00', '21:00:00', '01', '10',
   '0661', '0662', '0661', '0662', 170.00, 8.50, 3.60, 5.30, '0002', '01', 'N', 'N', 'LUÍSA MACHADO', '52998224725',
   'CPF', '51 99999-0001'),
  (66102, '00001', '00001', 'BPE0002SC', '1', '0000066102', CONCAT(CURRENT_DATE, ' 09:10:00'), '09:10:00',
   CURRENT_DATE + INTERVAL 2 DAY, CURRENT_DATE + INTERVAL 2 DAY, '6610', '2', '07:00:00', '07:00:00', '01', '11',
   '0662', '0661', '0662', '0661', 85.00, 6.50, 3.60, 0, '0002', '01', 'N', 'N', 'JOÃO PEREIRA', '1234567', 'RG',
   '48 99999-0002'),
  (66103, '00001', '00001', 'BPE0002RS', '1', '0000066103', CONCAT(CURRENT_DATE, ' 09:20:00'), '09:20:00',
   CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY, '6610', '1', '21:00:00', '21:00:00', '01', '12',
   '0661', '0662', '0661', '0662', 0, 6.50, 0, 0, '0002', '11', 'N', 'N', 'MARIA DA SILVA', '11144477735', 'CPF',
   '51 99999-0003');
INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, TarifaReal, DescontoPercentagem) VALUES
  (66101, 66101, 170.00, 0), (66102, 66102, 85.00, 0), (66103, 66103, 170.00, 100);

INSERT INTO NFSe (Id, Situacao, SituacaoMotivo, DataRegistro, DataCompetencia, DataUltimaTentativa, LinkPDF, XML) VALUES
  (66101, 'Autorizada', 'Nota emitida pela prefeitura', CONCAT(CURRENT_DATE, ' 09:05:00'), CURRENT_DATE,
   CONCAT(CURRENT_DATE, ' 09:05:00'), 'https://nfse.exemplo/66101.pdf', '<CompNfse><Numero>66101</Numero></CompNfse>');
INSERT INTO ZuMais.NFSe (Id, Situacao, Motivo_Situacao, Data_Registro, Data_Competencia, Data_Ultima_Tentativa, Link_PDF, XML) VALUES
  (66101, 'Autorizada', 'Nota emitida pela prefeitura', CONCAT(CURRENT_DATE, ' 09:05:00'), CURRENT_DATE,
   CONCAT(CURRENT_DATE, ' 09:05:00'), 'https://nfse.exemplo/66101.pdf', '<CompNfse><Numero>66101</Numero></CompNfse>');
INSERT INTO VendaPassagemNFSe (Id, Venda_Id, MSGPA50_Id, NFSe_Id, TipoNota, TipoPessoa, CPF_CNPJ, Nome, Email, Telefone,
  Logradouro, Numero, Complemento, UF, Localidade, Bairro, CEP) VALUES
  (66101, 66101, 66101, 66101, 'Comissão', 'F', '529.982.247-25', 'Luísa Machado', 'luisa@exemplo.com',
   '51 99999-0001', 'Avenida Mauá', '1050', '', 'RS', 'Porto Alegre', 'Centro Histórico', '90010-110');
