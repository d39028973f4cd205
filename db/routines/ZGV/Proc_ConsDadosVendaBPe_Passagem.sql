-- The BPe data of one ticket in situation "N" with a BPe sale item, one row, under the column names of
-- the BPe ticket packet (stops under their own codes and names, the line of simultaneous use as
-- recorded for the ticket in PassagemLinhaPrefixo, the substituted ticket being the principal of the
-- type 3 link whose linked ticket is this one). No row for another situation, a ticket without
-- sale item or a category without vehicle type. The voucher-to-BPe filling reads it; the argument
-- is the ticket id as text.
--
-- Amounts NULL read as 0; texts of missing rows as empty. Embarque_Id is the boarding agency's id. The
-- state's web-service addresses (ConsultaPublica, URLQRCode, URLConsultaPublica), the CST codes and the
-- ticket message are empty: their tables do not hold them yet.
DROP PROCEDURE IF EXISTS Proc_ConsDadosVendaBPe_Passagem;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDadosVendaBPe_Passagem(pPassagem_Id VARCHAR(20))
READS SQL DATA
BEGIN
  DECLARE vId INT DEFAULT CAST(pPassagem_Id AS SIGNED);

  SELECT
    P.Id,
    0 AS TicketEmbarqueNumero,
    IFNULL((SELECT D.Numero FROM MyOrb.PassagemVinculo PV JOIN DavPassagem D ON D.Passagem_Id = PV.Passagem_Id_Principal
             WHERE PV.Passagem_Id_Vinculada = P.Id AND PV.Tipo = 10 ORDER BY PV.Id DESC LIMIT 1), 0) AS NumeroDAV,
    IFNULL(LS.Codigo, '') AS LinhaSimultanea_Codigo,
    IFNULL(LS.Codigo, P.CodLin) AS Linha_Codigo,
    IFNULL(Func_LinhaDescricao(IFNULL(LS.Codigo, P.CodLin)), '') AS Linha_Descricao,
    P.CodLin AS Linha_Passagem_Codigo,
    IFNULL(Func_LinhaDescricao(P.CodLin), '') AS Linha_Passagem_Descricao,
    IFNULL(Func_LinhaPrefixoANTT(IFNULL(LS.Codigo, P.CodLin), P.Categ, TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))), '')
      AS Linha_Prefixo,
    P.Categ AS Categoria_CodigoZGV, P.Categ AS Categoria,
    IFNULL(LN.TipoServicoBpe_Id, 0) AS BPeTipoServico_Codigo, IFNULL(TV.Descricao_Empresa, '') AS BPeTipoServico_Descricao,
    '' AS BPeTipoCST_Codigo, '' AS BPeTipoCST_CodigoParcial,
    IFNULL(TB.TipoDescontoBPe, '') AS BPeTipoDesconto_Codigo,
    SO.Id AS Embarque_Id, SO.Codigo AS Embarque_Codigo, SO.Nome AS Embarque_Nome,
    IFNULL(UO.Sigla, '') AS Embarque_UF, IFNULL(LO.CodigoIBGE, '') AS Embarque_CodigoIBGE,
    IFNULL(SO.CodigoInstalacaoANTT, '') AS Embarque_CodigoInstalacaoANTT,
    IFNULL(UO.AliquotaReducaoBaseCalculo, 0) AS AliquotaReducaoBaseCalculo,
    SD.Codigo AS Desembarque_Codigo, SD.Nome AS Desembarque_Nome,
    IFNULL(UD.Sigla, '') AS Desembarque_UF, IFNULL(LD.CodigoIBGE, '') AS Desembarque_CodigoIBGE,
    IFNULL(SD.CodigoInstalacaoANTT, '') AS Desembarque_CodigoInstalacaoANTT,
    IF(P.Viagem IS NULL, NULL, P.Viagem) AS Embarque_ViagemData,
    IF(P.Viagem IS NULL, NULL, P.HorPart) AS Embarque_ViagemHora,
    C.Viagem_Id AS ViagemId,
    IF(P.Viagem IS NULL, NULL, P.Saida) AS Viagem_DataSaida,
    IF(P.Viagem IS NULL, NULL, P.HorInic) AS Viagem_HoraSaida,
    IFNULL(LO.CodigoIBGE, '') AS Viagem_SeccInicioIBGE, IFNULL(UO.Sigla, '') AS Viagem_SeccInicioUF,
    IFNULL(LD.CodigoIBGE, '') AS Viagem_SeccFimIBGE, IFNULL(UD.Sigla, '') AS Viagem_SeccFimUF,
    '' AS ConsultaPublica, '' AS URLQRCode,
    CASE WHEN P.Viagem IS NULL THEN '00' WHEN V.Tipo IS NULL OR V.Tipo = 'Normal' THEN '00' ELSE '01' END AS Viagem_Tipo,
    IF(P.Viagem IS NULL OR C.Viagem_Id IS NULL, '', IFNULL(Func_ViagemItemPlataforma(C.Viagem_Id, SO.Id), ''))
      AS Viagem_Plataforma,
    UPPER(IFNULL(P.NomePass, '')) AS Passageiro_Nome,
    IFNULL(P.OrgExp, '') AS Passageiro_TipoDocto, IFNULL(P.NumDoc, '') AS Passageiro_NumDocto,
    IFNULL(P.Fone, '') AS Passageiro_Telefone,
    IFNULL((SELECT PF.CPF FROM PessoaFisica PF WHERE PF.Pessoa_Id = C.Pessoa_Id ORDER BY PF.Id LIMIT 1), '') AS Passageiro_CPF,
    P.Poltrona, P.Empresa, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.TipoBilh, P.TipoBilh AS TipoBilhete, P.SitBilh,
    P.Tipo, P.Operador, P.Venda, P.DataCaixa,
    IF(P.Sentido = '1', 'Ida', 'Volta') AS Sentido,
    IFNULL(Func_LinhaKmPercurso(P.Linha, P.CodDes, IF(P.Sentido = '1', 'Ida', 'Volta')), 0) AS KMPercurso,
    P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.CodLin, P.Saida, P.HorInic, P.Viagem, P.CodAgExt, P.Categ,
    IFNULL(P.Tarifa, 0) AS Tarifa, IFNULL(P.Seguro, 0) AS Seguro, IFNULL(P.TaxaEmb, 0) AS TaxaEmb,
    IFNULL(P.TaxaEmb, 0) AS TaxaEmbarque, IFNULL(P.Balsa, 0) AS Balsa, IFNULL(P.Pedagio, 0) AS Pedagio,
    IFNULL(P.Balsa, 0) + IFNULL(P.Pedagio, 0) AS Adicional,
    IFNULL(C.IntermediacaoValor, 0) AS IntermediacaoValor, IFNULL(C.IntermediacaoPercentagem, 0) AS IntermediacaoPercentagem,
    IF(C.Id IS NULL, 0, 1) AS ExisteComplemento,
    IFNULL(C.TarifaTipo, '') AS TarifaTipo, IFNULL(C.TarifaReal, 0) AS TarifaReal,
    IFNULL(C.TarifaPromocional, 0) AS TarifaPromocional, IFNULL(C.DescontoValor, 0) AS DescontoValor,
    IFNULL(C.DescontoMsgPassagem, '') AS DescontoMsgPassagem, IFNULL(C.Desconto_Id, '') AS Desconto_Id,
    IFNULL(C.ICMSPercentagem, 0) AS ICMSPercentagem, IFNULL(C.ICMSValor, 0) AS ICMSValor,
    IFNULL(C.OutrosTributosPercentagem, 0) AS OutrosTributosPercentagem, IFNULL(C.OutrosTributosValor, 0) AS OutrosTributosValor,
    IFNULL((SELECT A.ALP_Id FROM AlpPassagemEmitida AE JOIN AlpPassagem A ON A.Id = AE.ALPPassagem_Id
             WHERE AE.MSGPA50_Id = P.Id ORDER BY AE.Id LIMIT 1), 0) AS ALP_Id,
    VI.Venda_Id, VI.Id AS VendaItem_Id,
    IFNULL(PAG.Nome, '') AS AgenciaEmitente_RazaoSocial,
    IFNULL(PJA.CNPJ, '') AS AgenciaEmitente_CNPJ,
    IFNULL(EA.Logradouro, '') AS AgenciaEmitente_Endereco,
    IFNULL(EA.Numero, 0) AS AgenciaEmitente_EnderecoNumero,
    IFNULL(EA.Bairro, '') AS AgenciaEmitente_EnderecoBairro,
    IFNULL(LEA.Nome, '') AS AgenciaEmitente_Localidade, IFNULL(UEA.Sigla, '') AS AgenciaEmitente_UF,
    IFNULL(LEA.CodigoIBGE, '') AS AgenciaEmitente_CodigoIBGE,
    SE.Codigo AS AgenciaEmitente_Codigo, CONCAT(SE.Codigo, ' - ', SE.Nome) AS AgenciaEmitente_Nome,
    SO.Codigo AS AgenciaAutorizada_Codigo, CONCAT(SO.Codigo, ' - ', SO.Nome) AS AgenciaAutorizada_Nome,
    IFNULL(LO.Nome, '') AS AgenciaAutorizada_Localidade, IFNULL(UO.Sigla, '') AS AgenciaAutorizada_UF,
    IFNULL(BU.CodigoIBGE, 0) AS AgenciaAutorizada_CodigoIBGE,
    P.Operador AS AgenteEmitente_Codigo, IFNULL(PV_.Nome, '') AS AgenteEmitente_Nome,
    IFNULL(US.Login, '') AS AgenteEmitente_Login,
    IFNULL(BE.TAR, '') AS EmpresaEmitente_TAR, IFNULL(BE.CRT, 0) AS EmpresaEmitente_CRT,
    IFNULL(BE.CNAE, 0) AS EmpresaEmitente_CNAE, IFNULL(BE.RazaoSocial, '') AS EmpresaEmitente_RazaoSocial,
    IFNULL(BE.NomeFantasia, '') AS EmpresaEmitente_NomeFantasia, IFNULL(BE.Id, 0) AS EmpresaEmitente_Id,
    IFNULL(BE.CNPJ, '') AS EmpresaEmitente_CNPJ, IFNULL(BE.InscricaoEstadual, '') AS EmpresaEmitente_IE,
    IFNULL(BE.InscricaoMunicipal, '') AS EmpresaEmitente_IM, IFNULL(BE.Logradouro, '') AS EmpresaEmitente_Logradouro,
    IFNULL(BE.Numero, 0) AS EmpresaEmitente_Numero, IFNULL(BE.Bairro, '') AS EmpresaEmitente_Bairro,
    IFNULL(BE.CEP, '') AS EmpresaEmitente_CEP, IFNULL(LBE.Nome, '') AS EmpresaEmitente_Municipio,
    IFNULL(LBE.CodigoIBGE, '') AS EmpresaEmitente_CodigoIBGE, IFNULL(UBE.Sigla, '') AS EmpresaEmitente_UF,
    IFNULL(PS.Codigo, '') AS PassagemSubstituida_Codigo, IFNULL(PS.Empresa, '') AS PassagemSubstituida_Empresa,
    IFNULL(PS.Modelo, '') AS PassagemSubstituida_Modelo, IFNULL(PS.Serie, '') AS PassagemSubstituida_Serie,
    IFNULL(PS.Bilhete, '') AS PassagemSubstituida_Bilhete, PS.Venda AS PassagemSubstituida_DataVenda,
    PS.Hora AS PassagemSubstituida_HoraVenda,
    VE.DataRegistro, VE.HoraRegistro,
    IFNULL(VI.ChaveAcesso, '') AS ChaveAcesso, IFNULL(VI.Protocolo, '') AS Protocolo,
    VI.DataHoraAutorizacao AS DataHoraRegistroBPe, VI.DataHoraContingencia,
    '' AS URLConsultaPublica,
    (SELECT IF(CA.Tipo = 0, 'Funcionário', 'Terceiro')
       FROM CortesiaAutorizacaoPassagem CAP JOIN CortesiaAutorizacao CA ON CA.Id = CAP.CortesiaAutorizacao_Id
      WHERE CAP.MSGPA50_Id = P.Id
         OR CAP.MSGPA50_Id IN (SELECT X.Passagem_Id_Principal FROM MyOrb.PassagemVinculo X
                                WHERE X.Passagem_Id_Vinculada = P.Id AND X.Tipo = 10)
      ORDER BY CAP.MSGPA50_Id = P.Id DESC, CAP.Id LIMIT 1) AS TipoCortesia,
    '' AS VendaBilheteMensagem,
    IFNULL(TB.Intransferivel, 0) AS TipoBilheteIntransferivel
  FROM VendaItemBPe VI
  JOIN Venda VE ON VE.Id = VI.Venda_Id
  JOIN MyOrb.MSGPA50 P ON P.Id = VI.MSGPA50_Id
  JOIN Seccionamento SO ON SO.Id = (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.CodOrig ORDER BY S.Id LIMIT 1)
  JOIN Seccionamento SD ON SD.Id = (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.CodDes ORDER BY S.Id LIMIT 1)
  JOIN TipoVeiculo TV ON TV.Id = (SELECT T.Id FROM TipoVeiculo T WHERE T.CategoriaSAT = P.Categ ORDER BY T.Id LIMIT 1)
  JOIN Seccionamento SE ON SE.Id = (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = P.CodAgExt ORDER BY S.Id LIMIT 1)
  LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh
  LEFT JOIN Linha LN ON LN.Codigo = P.CodLin
  LEFT JOIN MyOrb.MSGPA50Complemento C
    ON C.Id = (SELECT MIN(X.Id) FROM MyOrb.MSGPA50Complemento X WHERE X.MSGPA50_Id = P.Id)
  LEFT JOIN Viagem V ON V.Id = C.Viagem_Id
  LEFT JOIN PassagemLinhaPrefixo PLP
    ON PLP.Id = (SELECT MAX(X.Id) FROM PassagemLinhaPrefixo X WHERE X.Passagem_Id = P.Id)
  LEFT JOIN Linha LS ON LS.Id = PLP.Linha_Id
  LEFT JOIN Localidade LO ON LO.Id = SO.Localidade_Id
  LEFT JOIN UF UO ON UO.Id = LO.UF_Id
  LEFT JOIN Localidade LD ON LD.Id = SD.Localidade_Id
  LEFT JOIN UF UD ON UD.Id = LD.UF_Id
  LEFT JOIN BPe.UF BU ON BU.Sigla = UO.Sigla
  LEFT JOIN Pessoa PAG ON PAG.Id = IFNULL(SE.Pessoa_Id_Emitente, SE.Pessoa_Id)
  LEFT JOIN PessoaJuridica PJA ON PJA.Id = (SELECT MIN(J.Id) FROM PessoaJuridica J WHERE J.Pessoa_Id = PAG.Id)
  LEFT JOIN PessoaEndereco EA
    ON EA.Id = (SELECT MIN(E.Id) FROM PessoaEndereco E WHERE E.Pessoa_Id = PAG.Id AND E.Tipo = 'Residencial')
  LEFT JOIN Localidade LEA ON LEA.Id = EA.Localidade_Id
  LEFT JOIN UF UEA ON UEA.Id = LEA.UF_Id
  LEFT JOIN Pessoa PV_ ON PV_.Id = VE.Pessoa_Id_Vendedor
  LEFT JOIN Usuarios US ON US.IdUser = VE.Usuarios_Id
  LEFT JOIN BPeEmpresa BE ON BE.Id = Func_EmpresaBpe(
      IFNULL(NULLIF(TRIM(P.Empresa), ''), (SELECT PE.Codigo FROM PessoaEmpresa PE WHERE PE.Pessoa_Id = LN.Pessoa_Id
                                            ORDER BY PE.Id LIMIT 1)), SO.Codigo)
  LEFT JOIN Localidade LBE ON LBE.Id = BE.Localidade_Id
  LEFT JOIN UF UBE ON UBE.Id = LBE.UF_Id
  LEFT JOIN MyOrb.PassagemVinculo VS
    ON VS.Id = (SELECT MAX(X.Id) FROM MyOrb.PassagemVinculo X WHERE X.Passagem_Id_Vinculada = P.Id AND X.Tipo = 3)
  LEFT JOIN MyOrb.MSGPA50 PS ON PS.Id = VS.Passagem_Id_Principal
  WHERE P.Id = vId AND P.SitBilh = 'N'
  LIMIT 1;
END$$
DELIMITER ;
