-- The electronic tickets (BPe items) of a sale, in the order of the sale's BPe items, as the cash-up
-- lists and the card-settlement print data read them: the columns of Proc_ConsDadosVendaBPe except the
-- stops' IBGE codes, with the issuing company under its older names (Empresa_TAR ..
-- EmpresaEmitenteUF_UF, the same issuer as there); model and series trimmed, the passenger also as
-- NomePass, and the access key and protocol '' when the ticket has none; last, when the sale was
-- recorded (DataRegistro, HoraRegistro).
DROP PROCEDURE IF EXISTS Proc_ConsVendaBPe2;
DELIMITER $$
CREATE PROCEDURE Proc_ConsVendaBPe2(pVenda_Id VARCHAR(20))
READS SQL DATA
BEGIN
  SELECT P.Id, P.Codigo, P.Empresa, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete, P.Venda, P.DataCaixa, P.Saida, P.HorInic,
         P.Viagem, P.HorPart, P.CodLin, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.CodAgExt, P.Operador,
         P.Categ, P.Poltrona, P.TipoBilh, P.SitBilh, P.Tipo,
         IF(P.Sentido = '1', 'Ida', 'Volta') AS Sentido,
         IFNULL(VG.DataSaida, P.Saida) AS Viagem_DataSaida,
         IFNULL(VG.HoraSaida, P.HorInic) AS Viagem_HoraSaida,
         VG.Id AS ViagemId, VG.Tipo AS Viagem_Tipo,
         Func_ViagemItemPlataforma(VG.Id, SE.Id) AS Viagem_Plataforma,
         P.Viagem AS Embarque_ViagemData, P.HorPart AS Embarque_ViagemHora,
         L.Codigo AS Linha_Codigo, CONCAT(LO.Nome, ' x ', LD.Nome) AS Linha_Descricao,
         Func_LinhaPrefixoANTT(P.Linha, P.Categ, TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))) AS Linha_Prefixo,
         P.CodLin AS Linha_Passagem_Codigo, CONCAT(SO.Nome, ' x ', SD.Nome) AS Linha_Passagem_Descricao,
         LLO.CodigoIBGE AS Viagem_SeccInicioIBGE, ULO.Sigla AS Viagem_SeccInicioUF,
         LLD.CodigoIBGE AS Viagem_SeccFimIBGE, ULD.Sigla AS Viagem_SeccFimUF,
         SE.Id AS Embarque_Id, P.CodEmb AS Embarque_Codigo, SE.Nome AS Embarque_Nome, UE.Sigla AS Embarque_UF,
         SDE.Id AS Desembarque_Id, P.Desemb AS Desembarque_Codigo, SDE.Nome AS Desembarque_Nome,
         UDE.Sigla AS Desembarque_UF,
         Func_LinhaKmPercurso(P.CodLin, P.CodDes, P.Sentido) AS KMPercurso,
         CAST(IFNULL(P.Tarifa, 0) AS DECIMAL(18,4)) AS Tarifa,
         CAST(IFNULL(P.Seguro, 0) AS DECIMAL(18,4)) AS Seguro,
         CAST(IFNULL(P.TaxaEmb, 0) AS DECIMAL(18,4)) AS TaxaEmb,
         CAST(IFNULL(P.Pedagio, 0) AS DECIMAL(18,4)) AS Pedagio,
         CAST(IFNULL(P.Balsa, 0) AS DECIMAL(18,4)) AS Balsa,
         CAST(IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0) AS DECIMAL(18,4)) AS Adicional,
         CAST((SELECT IFNULL(SUM(DI.ValorDesconto), 0) FROM MyOrb.DescontoItem DI
                WHERE DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie)
                  AND DI.Bilhete = P.Bilhete) AS DECIMAL(18,4)) AS Descontos,
         CAST((SELECT IFNULL(SUM(DI.ValorDesconto), 0) FROM MyOrb.DescontoItem DI
                WHERE DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie)
                  AND DI.Bilhete = P.Bilhete AND DI.Tipo = 'Recurso') AS DECIMAL(18,4)) AS DescontoRecurso,
         CAST(IFNULL(C.IntermediacaoValor, 0) AS DECIMAL(18,4)) AS IntermediacaoValor,
         CAST(IFNULL(C.IntermediacaoPercentagem, 0) AS DECIMAL(18,4)) AS IntermediacaoPercentagem,
         CAST(IFNULL(C.TaxaServicoValor, 0) AS DECIMAL(18,4)) AS TaxaServicoValor,
         CAST(IFNULL(C.TaxaServicoPercentagem, 0) AS DECIMAL(18,4)) AS TaxaServicoPercentagem,
         C.DescontoPercentagem AS DescontoPercentual,
         IF(C.Id IS NULL, 0, 1) AS ExisteComplemento,
         PF.CPF AS Passageiro_CPF, P.NomePass, P.NomePass AS Passageiro_Nome, P.NumDoc AS Passageiro_NumDocto,
         P.OrgExp AS Passageiro_TipoDocto, P.Fone AS Passageiro_Telefone,
         (SELECT AP.ALP_Id FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id
           WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id LIMIT 1) AS ALP_Id,
         VB.Venda_Id, VB.Id AS VendaItem_Id,
         CL.Nome AS Cliente_Nome, IFNULL(CLF.CPF, CLJ.CNPJ) AS Cliente_Documento,
         AEP.Nome AS AgenciaEmitente_RazaoSocial, AEJ.CNPJ AS AgenciaEmitente_CNPJ,
         P.CodAgExt AS AgenciaEmitente_Codigo, AE.Nome AS AgenciaEmitente_Nome,
         AEE.Logradouro AS AgenciaEmitente_Endereco, AEE.Numero AS AgenciaEmitente_EnderecoNumero,
         AEE.Bairro AS AgenciaEmitente_EnderecoBairro, AEL.Nome AS AgenciaEmitente_Localidade,
         AEU.Sigla AS AgenciaEmitente_UF, AEL.CodigoIBGE AS AgenciaEmitente_CodigoIBGE,
         AA.Codigo AS AgenciaAutorizada_Codigo, AA.Nome AS AgenciaAutorizada_Nome,
         AAE.Logradouro AS AgenciaAutorizada_Endereco, AAL.Nome AS AgenciaAutorizada_Localidade,
         AAU.Sigla AS AgenciaAutorizada_UF, AAL.CodigoIBGE AS AgenciaAutorizada_CodigoIBGE,
         P.Operador AS AgenteEmitente_Codigo, AGP.NomeUsual AS AgenteEmitente_Nome,
         (SELECT U.Login FROM Usuarios U WHERE U.Pessoa_Id_Funcionario = AG.Pessoa_Id ORDER BY U.IdUser LIMIT 1)
           AS AgenteEmitente_Login,
         P.Categ AS Categoria_CodigoZGV,
         TS.Codigo AS BPeTipoServico_Codigo, TS.Descricao AS BPeTipoServico_Descricao,
         BE.TAR AS Empresa_TAR, BE.Id AS EmpresaEmitenteJuridica_Id, BE.RazaoSocial AS EmpresaEmitente_Nome,
         BE.NomeFantasia AS EmpresaEmitente_NomeUsual, BE.CNPJ AS EmpresaEmitenteJuridica_CNPJ,
         BE.InscricaoEstadual AS EmpresaEmitenteJuridica_IE, BE.InscricaoMunicipal AS EmpresaEmitenteJuridica_IM,
         BE.Logradouro AS EmpresaEmitenteEndereco_Logradouro, BE.Numero AS EmpresaEmitenteEndereco_Numero,
         BE.Bairro AS EmpresaEmitenteEndereco_Bairro, BE.CEP AS EmpresaEmitenteEndereco_CEP,
         BEL.Nome AS EmpresaEmitenteLocalidade_Nome, BEL.CodigoIBGE AS EmpresaEmitenteLocalidade_CodigoIBGE,
         BEU.Sigla AS EmpresaEmitenteUF_UF,
         IFNULL(VB.ChaveAcesso, '') AS ChaveAcesso, IFNULL(VB.Protocolo, '') AS Protocolo, VB.DataHoraAutorizacao AS DataHoraRegistroBPe,
         CT.Descricao AS TipoCortesia, IFNULL(CAP.Id, 0) AS CortesiaAutorizacaopassagem_Id,
         IF(IFNULL(CT.IsentarGeral, 0) = 1 OR IFNULL(P.Tarifa, 0) <= 0, 1, 0) AS IsentarCobrancaImpostos,
         IF(IFNULL(CT.IsentarGeral, 0) = 1, 1, 0) AS IsentarGeral,
         IF(IFNULL(CT.IsentarGeral, 0) = 1 OR IFNULL(P.Tarifa, 0) <= 0, '40', '00') AS BPeTipoCST_Codigo,
         NULL AS BPeTipoCST_CodigoParcial,
         IF(IFNULL(CT.IsentarGeral, 0) = 1 OR IFNULL(P.Tarifa, 0) <= 0, 0, 1) AS BPeTipoCST_CobrarICMS,
         (SELECT PR.Valor FROM Parametro PR WHERE PR.Nome = 'BPeURLConsultaPublica' ORDER BY PR.Id LIMIT 1)
           AS ConsultaPublica,
         IF(VB.ChaveAcesso IS NULL, NULL,
            CONCAT((SELECT PR.Valor FROM Parametro PR WHERE PR.Nome = 'BPeURLConsultaPublica' ORDER BY PR.Id LIMIT 1),
                   '?chBPe=', VB.ChaveAcesso)) AS URLQRCode,
         VTI.VendaTrecho_Id, VTI.Id AS VendaTrechoItem_Id,
         NULL AS VendaBilheteMensagem,
         V.DataRegistro, V.HoraRegistro
    FROM VendaItemBPe VB
    JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id
    LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id
    LEFT JOIN Venda V ON V.Id = VB.Venda_Id
    LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente
    LEFT JOIN PessoaFisica CLF ON CLF.Pessoa_Id = CL.Id
    LEFT JOIN PessoaJuridica CLJ ON CLJ.Pessoa_Id = CL.Id
    LEFT JOIN PessoaFisica PF ON PF.Pessoa_Id = IFNULL(C.Passageiro_Id, C.Pessoa_Id)
    LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig
    LEFT JOIN Seccionamento SD ON SD.Codigo = P.CodDes
    LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb
    LEFT JOIN Localidade LE ON LE.Id = SE.Localidade_Id LEFT JOIN UF UE ON UE.Id = LE.UF_Id
    LEFT JOIN Seccionamento SDE ON SDE.Codigo = P.Desemb
    LEFT JOIN Localidade LDE ON LDE.Id = SDE.Localidade_Id LEFT JOIN UF UDE ON UDE.Id = LDE.UF_Id
    LEFT JOIN Linha L ON L.Codigo = P.CodLin
    LEFT JOIN TipoServicoBpe TS ON TS.Id = L.TipoServicoBpe_Id
    LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id
    LEFT JOIN Localidade LLO ON LLO.Id = LO.Localidade_Id LEFT JOIN UF ULO ON ULO.Id = LLO.UF_Id
    LEFT JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id
    LEFT JOIN Localidade LLD ON LLD.Id = LD.Localidade_Id LEFT JOIN UF ULD ON ULD.Id = LLD.UF_Id
    LEFT JOIN Viagem VG ON VG.Id = (SELECT V2.Id FROM Viagem V2 JOIN Horario H ON H.Id = V2.Horario_Id
                                     WHERE H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta')
                                       AND V2.DataSaida = P.Saida AND V2.HoraSaida = P.HorInic AND V2.Confirmado = 1
                                     ORDER BY V2.Id LIMIT 1)
    LEFT JOIN Seccionamento AE ON AE.Codigo = P.CodAgExt
    LEFT JOIN Pessoa AEP ON AEP.Id = AE.Pessoa_Id
    LEFT JOIN PessoaJuridica AEJ ON AEJ.Pessoa_Id = AE.Pessoa_Id
    LEFT JOIN PessoaEndereco AEE ON AEE.Id = (SELECT MIN(X.Id) FROM PessoaEndereco X WHERE X.Pessoa_Id = AE.Pessoa_Id)
    LEFT JOIN Localidade AEL ON AEL.Id = AE.Localidade_Id LEFT JOIN UF AEU ON AEU.Id = AEL.UF_Id
    LEFT JOIN Seccionamento AA ON AA.Id = V.Seccionamento_Id
    LEFT JOIN PessoaEndereco AAE ON AAE.Id = (SELECT MIN(X.Id) FROM PessoaEndereco X WHERE X.Pessoa_Id = AA.Pessoa_Id)
    LEFT JOIN Localidade AAL ON AAL.Id = AA.Localidade_Id LEFT JOIN UF AAU ON AAU.Id = AAL.UF_Id
    LEFT JOIN PessoaFuncionario AG ON AG.Id = (SELECT MIN(X.Id) FROM PessoaFuncionario X WHERE X.CodigoSAT = P.Operador)
    LEFT JOIN Pessoa AGP ON AGP.Id = AG.Pessoa_Id
    LEFT JOIN PessoaEmpresa EM ON EM.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Codigo = P.Codigo)
    LEFT JOIN BPeEmpresa BE ON BE.Id = IFNULL(
          (SELECT B.Id FROM BPeEmpresaEmitente EE JOIN PessoaEmpresa EX ON EX.Id = EE.PessoaEmpresa_Id_Emitente
             JOIN BPeEmpresa B ON B.Codigo = EX.Codigo
            WHERE EE.PessoaEmpresa_Id = EM.Id AND EE.Ativo = 1 AND (EE.Seccionamento_Id IS NULL OR EE.Seccionamento_Id = AE.Id)
            ORDER BY EE.Seccionamento_Id IS NULL, EE.Id LIMIT 1),
          (SELECT MIN(B.Id) FROM BPeEmpresa B WHERE B.Codigo = P.Codigo))
    LEFT JOIN Localidade BEL ON BEL.Id = BE.Localidade_Id LEFT JOIN UF BEU ON BEU.Id = BEL.UF_Id
    LEFT JOIN CortesiaAutorizacaoPassagem CAP ON CAP.Id = (SELECT MIN(X.Id) FROM CortesiaAutorizacaoPassagem X WHERE X.MSGPA50_Id = P.Id)
    LEFT JOIN CortesiaAutorizacao CA ON CA.Id = CAP.CortesiaAutorizacao_Id
    LEFT JOIN CortesiaTipo CT ON CT.Id = CA.CortesiaTipo_Id
    LEFT JOIN VendaTrechoItem VTI ON VTI.Id = (SELECT MIN(X.Id) FROM VendaTrechoItem X WHERE X.Passagem_Id = P.Id)
   WHERE VB.Venda_Id = pVenda_Id
   ORDER BY VB.Id;
END$$
DELIMITER ;
