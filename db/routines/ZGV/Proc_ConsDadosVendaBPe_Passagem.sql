-- The BPe ticket data of one ticket (164 columns), as the voucher-to-BPe flow reads it: the same row
-- as the BPe module's ticket packet in the variant of the apportioned payments
-- (BPe_CarregarDadosPassagemPagamentoRateio): simultaneous line configured for the leg, stop codes
-- and names through the boarding state's BPe mapping, substituted ticket as the principal of the
-- ticket's substitution link. No row for a ticket that is not "N", has no VendaItemBPe row or whose
-- category has no vehicle type. Its first 164 columns are kept equal to modules/bpe/DadosPassagemSql.h;
-- a last column, Embarque_Id (the boarding agency's id), is the voucher filling's own.
DROP PROCEDURE IF EXISTS Proc_ConsDadosVendaBPe_Passagem;
DELIMITER $$
CREATE PROCEDURE Proc_ConsDadosVendaBPe_Passagem(pPassagem_Id INT)
READS SQL DATA
BEGIN
SELECT P.Id,
  IFNULL((SELECT X.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo X
           WHERE X.Passagem_Id_Principal = P.Id AND X.Tipo = 11 ORDER BY X.Id DESC LIMIT 1), 0) AS Passagem_Id_SeguroViagem,
  0 AS TicketEmbarqueNumero,
  (SELECT D.Numero FROM MyOrb.PassagemVinculo X JOIN DavPassagem D ON D.Passagem_Id = X.Passagem_Id_Principal
    WHERE X.Passagem_Id_Vinculada = P.Id AND X.Tipo = 10 ORDER BY X.Id DESC, D.Id DESC LIMIT 1) AS NumeroDAV,
  IF(P.TipoBilh = '06' AND IFNULL(C.Pessoa_Id, 0) <> 0 AND IFNULL(PCo.Nome, '') <> IFNULL(P.NomePass, ''), 1, 0)
    AS TipoBilheteAcompanhante,
  IFNULL(VTI.VendaTrecho_Id, 0) AS VendaTrecho_Id, IFNULL(VTI.Id, 0) AS vendaTrechoItem_id,
  LSIM.Codigo AS LinhaSimultanea_Codigo,
  LC.Codigo AS Linha_Codigo, Func_LinhaDescricao(LC.Codigo) AS Linha_Descricao,
  P.CodLin AS Linha_Passagem_Codigo, Func_LinhaDescricao(P.CodLin) AS Linha_Passagem_Descricao,
  Func_LinhaPrefixoANTT(IF(LSIM.Id IS NULL, P.CodLin, LC.Codigo), P.Categ,
                        TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))) AS Linha_Prefixo,
  P.Categ AS Categoria_CodigoZGV, P.Categ AS Categoria,
  TS.Codigo AS BPeTipoServico_Codigo, TS.Descricao AS BPeTipoServico_Descricao,
  UTB.CSTBPe AS BPeTipoCST_Codigo, UTB.CSTBPeParcial AS BPeTipoCST_CodigoParcial,
  IF(IFNULL(UTB.ICMSBaseCalculo, 0) <> 0, 1, 0) AS BPeTipoCST_CobrarICMS,
  TB.TipoDescontoBPe AS BPeTipoDesconto_Codigo, TB.TipoOperacaoBPe AS BPeTipoOperacao_Codigo,
  COALESCE(Func_BPeMapeamentoCampoUF(LSE.UF_Id, 'Seccionamento', SE.Id, 'Codigo'), SE.Codigo, '') AS Embarque_Codigo,
  COALESCE(Func_BPeMapeamentoCampoUF(LSE.UF_Id, 'Seccionamento', SE.Id, 'Nome'), SE.Nome, '') AS Embarque_Nome,
  USE_.Sigla AS Embarque_UF, LSE.CodigoIBGE AS Embarque_CodigoIBGE,
  IFNULL(SE.CodigoInstalacaoANTT, '') AS Embarque_CodigoInstalacaoANTT,
  IFNULL(USE_.AliquotaReducaoBaseCalculo, 0) AS AliquotaReducaoBaseCalculo,
  USE_.InformacaoAdicionalReducaoBaseCalculo AS InformacaoAdicionalReducaoBaseCalculo,
  COALESCE(Func_BPeMapeamentoCampoUF(LSE.UF_Id, 'Seccionamento', SD.Id, 'Codigo'), SD.Codigo, '') AS Desembarque_Codigo,
  COALESCE(Func_BPeMapeamentoCampoUF(LSE.UF_Id, 'Seccionamento', SD.Id, 'Nome'), SD.Nome, '') AS Desembarque_Nome,
  USD.Sigla AS Desembarque_UF, LSD.CodigoIBGE AS Desembarque_CodigoIBGE,
  IFNULL(SD.CodigoInstalacaoANTT, '') AS Desembarque_CodigoInstalacaoANTT,
  P.Viagem AS Embarque_ViagemData, IF(P.Viagem IS NULL, NULL, P.HorPart) AS Embarque_ViagemHora,
  IFNULL(HV.VendaMelhorIdade, 0) AS VandaMelhorIdade,
  VG.Id AS ViagemId,
  IF(P.Viagem IS NULL, NULL, P.Saida) AS Viagem_DataSaida, IF(P.Viagem IS NULL, NULL, P.HorInic) AS Viagem_HoraSaida,
  IF(P.Viagem IS NULL, NULL, L.SeccionamentoOrigem_Id) AS Viagem_SeccInicioID,
  LSE.CodigoIBGE AS Viagem_SeccInicioIBGE, USE_.Sigla AS Viagem_SeccInicioUF,
  LSD.CodigoIBGE AS Viagem_SeccFimIBGE, USD.Sigla AS Viagem_SeccFimUF,
  WS.ConsultaPublica, WS.URLQRCode,
  IF(P.Viagem IS NULL, '00', IF(VG.Tipo = 'Normal', '00', '01')) AS Viagem_Tipo,
  IF(P.Viagem IS NULL, NULL, Func_ViagemItemPlataforma(VG.Id, SE.Id)) AS Viagem_Plataforma,
  UPPER(P.NomePass) AS Passageiro_Nome,
  P.OrgExp AS Passageiro_TipoDocto, P.NumDoc AS Passageiro_NumDocto, P.Fone AS Passageiro_Telefone,
  PCoF.CPF AS Passageiro_CPF,
  P.Poltrona, P.Empresa, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.TipoBilh, P.TipoBilh AS TipoBilhete,
  P.SitBilh, P.Tipo, P.Operador, P.Venda, P.DataCaixa,
  IF(P.Sentido = '1', 'Ida', 'Volta') AS Sentido,
  Func_LinhaKmPercurso(P.Linha, P.CodDes, IF(P.Sentido = '1', 'Ida', 'Volta')) AS KMPercurso,
  P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.CodLin, P.Saida, P.HorInic, P.Viagem, P.CodAgExt, P.Categ,
  IFNULL(P.Tarifa, 0) AS Tarifa, IFNULL(P.Seguro, 0) AS Seguro, IFNULL(P.TaxaEmb, 0) AS TaxaEmb,
  IFNULL(P.Balsa, 0) AS Balsa, IFNULL(P.Pedagio, 0) AS Pedagio, IFNULL(P.TaxaEmb, 0) AS TaxaEmbarque,
  IFNULL(P.Balsa, 0) + IFNULL(P.Pedagio, 0) AS Adicional,
  IFNULL(C.IntermediacaoValor, 0) AS IntermediacaoValor, IFNULL(C.IntermediacaoPercentagem, 0) AS IntermediacaoPercentagem,
  C.DescontoValor AS Descontos, C.DescontoPercentagem AS DescontoPercentual,
  IF(C.Id IS NULL, 0, 1) AS ExisteComplemento,
  C.TarifaTipo, C.TarifaReal, C.TarifaPromocional, C.DescontoValor, C.DescontoMsgPassagem, C.Desconto_Id,
  C.ICMSPercentagem, C.ICMSValor, C.OutrosTributosPercentagem, C.OutrosTributosValor,
  IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI
           WHERE DI.Tipo = 'Recurso' AND DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo)
             AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0) AS DescontoRecurso,
  (SELECT A.Id FROM AlpPassagemEmitida E JOIN AlpPassagem AP ON AP.Id = E.ALPPassagem_Id JOIN Alp A ON A.Id = AP.ALP_Id
    WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id DESC LIMIT 1) AS ALP_Id,
  VB.Venda_Id, VB.Id AS VendaItem_Id,
  AEP.Nome AS AgenciaEmitente_RazaoSocial, AEJ.CNPJ AS AgenciaEmitente_CNPJ,
  AEE.Logradouro AS AgenciaEmitente_Endereco, AEE.Bairro AS AgenciaEmitente_EnderecoBairro,
  AEL.Nome AS AgenciaEmitente_Localidade, AEU.Sigla AS AgenciaEmitente_UF, AEL.CodigoIBGE AS AgenciaEmitente_CodigoIBGE,
  IFNULL(AEN.Numero, 0) AS AgenciaEmitente_EnderecoNumero,
  AE.Codigo AS AgenciaEmitente_Codigo, CONCAT(AE.Codigo, ' - ', AE.Nome) AS AgenciaEmitente_Nome,
  SE.Codigo AS AgenciaAutorizada_Codigo, CONCAT(SE.Codigo, ' - ', SE.Nome) AS AgenciaAutorizada_Nome,
  SEE.Logradouro AS AgenciaAutorizada_Endereco, LSE.Nome AS AgenciaAutorizada_Localidade,
  USE_.Sigla AS AgenciaAutorizada_UF, BUE.CodigoIBGE AS AgenciaAutorizada_CodigoIBGE,
  CL.Nome AS Cliente_Nome, COALESCE(NULLIF(CLF.CPF, ''), CLJ.CNPJ) AS Cliente_Documento,
  P.Operador AS AgenteEmitente_Codigo, PV.Nome AS AgenteEmitente_Nome, U.Login AS AgenteEmitente_Login,
  BE.TAR AS EmpresaEmitente_TAR, BE.CRT AS EmpresaEmitente_CRT, BE.CNAE AS EmpresaEmitente_CNAE,
  BE.RazaoSocial AS EmpresaEmitente_RazaoSocial, BE.NomeFantasia AS EmpresaEmitente_NomeFantasia,
  BE.Id AS EmpresaEmitente_Id, BE.CNPJ AS EmpresaEmitente_CNPJ, BE.InscricaoEstadual AS EmpresaEmitente_IE,
  BE.InscricaoMunicipal AS EmpresaEmitente_IM, BE.Logradouro AS EmpresaEmitente_Logradouro,
  IFNULL(BE.Numero, 0) AS EmpresaEmitente_Numero, BE.Bairro AS EmpresaEmitente_Bairro, BE.CEP AS EmpresaEmitente_CEP,
  BEL.Nome AS EmpresaEmitente_Municipio, BEL.CodigoIBGE AS EmpresaEmitente_CodigoIBGE, BEU.Sigla AS EmpresaEmitente_UF,
  PS.Codigo AS PassagemSubstituida_Codigo, PS.Empresa AS PassagemSubstituida_Empresa,
  PS.Modelo AS PassagemSubstituida_Modelo, PS.Serie AS PassagemSubstituida_Serie,
  PS.Bilhete AS PassagemSubstituida_Bilhete, PS.Venda AS PassagemSubstituida_DataVenda,
  PS.Hora AS PassagemSubstituida_HoraVenda,
  V.DataRegistro, V.HoraRegistro,
  VB.ChaveAcesso, VB.Protocolo, VB.DataHoraAutorizacao AS DataHoraRegistroBPe, VB.DataHoraContingencia,
  IFNULL(WS.ConsultaPublica, '') AS URLConsultaPublica,
  IF(CA.Id IS NULL, NULL, IF(CA.Tipo = 0, 'Funcionário', 'Terceiro')) AS TipoCortesia,
  CT.IsentarICMS AS IsentarCobrancaImpostos, CT.IsentarGeral, CAP.Id AS CortesiaAutorizacaopassagem_Id,
  AEL2.UF_Id AS UF_Id_Poder,
  IF(FER.Id IS NULL, 0, 1) AS eFeriado,
  (SELECT VBL.BilheteMensagem FROM VendaBilhete VBL
    WHERE VBL.TipoBilhete_Id = TB.Id AND VBL.Confirmado = 1 AND VBL.ImprimirBilheteMensagem = 1
      AND EXISTS (
        SELECT 1 FROM VendaBilheteFrequencia VBF
          JOIN Frequencia F ON F.Id = VBF.Frequencia_Id
          JOIN FrequenciaVigencia FV ON FV.Frequencia_Id = F.Id
          JOIN Vigencia VI ON VI.Id = FV.Vigencia_Id
         WHERE VBF.VendaBilhete_Id = VBL.Id
           AND NOT EXISTS (SELECT 1 FROM VigenciaCancel VC WHERE VC.Vigencia_Id = VI.Id)
           AND (VI.DataInicial IS NULL OR VI.DataInicial <= DATE(P.Venda))
           AND (VI.DataFinal IS NULL OR VI.DataFinal >= DATE(P.Venda))
           AND (IFNULL(ELT(DAYOFWEEK(P.Venda), F.Domingo, F.Segunda, F.Terca, F.Quarta, F.Quinta, F.Sexta, F.Sabado), 0) <> 0
                OR (FER.Id IS NOT NULL AND F.Feriado = 'Incluir'))
           AND NOT (FER.Id IS NOT NULL AND F.Feriado = 'Excluir'))
    ORDER BY VBL.Id DESC LIMIT 1) AS VendaBilheteMensagem,
  IFNULL(TB.Intransferivel, 0) AS TipoBilheteIntransferivel,
  SE.Id AS Embarque_Id
FROM VendaItemBPe VB FORCE INDEX (IDXVendaItemBPe_MSGPA50)
JOIN Venda V ON V.Id = VB.Venda_Id
JOIN Pessoa PV ON PV.Id = V.Pessoa_Id_Vendedor
JOIN Usuarios U ON U.IdUser = V.Usuarios_Id
JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id
JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh
JOIN Linha L ON L.Codigo = P.CodLin
JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id
JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id
JOIN Seccionamento SE ON SE.Codigo = P.CodOrig
JOIN Seccionamento SD ON SD.Codigo = P.CodDes
JOIN TipoVeiculo TV ON TV.Id = (SELECT MIN(T.Id) FROM TipoVeiculo T WHERE T.CategoriaSAT = P.Categ)
JOIN Seccionamento AE ON AE.Codigo = P.CodAgExt
LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id
LEFT JOIN Pessoa PCo ON PCo.Id = C.Pessoa_Id
LEFT JOIN PessoaFisica PCoF ON PCoF.Pessoa_Id = C.Pessoa_Id
LEFT JOIN VendaTrechoItem VTI ON VTI.Id = (SELECT MIN(X.Id) FROM VendaTrechoItem X WHERE X.Passagem_Id = P.Id)
LEFT JOIN Localidade LSE ON LSE.Id = SE.Localidade_Id
LEFT JOIN UF USE_ ON USE_.Id = LSE.UF_Id
LEFT JOIN BPe.UF BUE ON BUE.Sigla = USE_.Sigla
LEFT JOIN BPe.WebService WS ON WS.Id = (SELECT MIN(W.Id) FROM BPe.WebService W WHERE W.UF_CodigoIBGE = BUE.CodigoIBGE)
LEFT JOIN Localidade LSD ON LSD.Id = SD.Localidade_Id
LEFT JOIN UF USD ON USD.Id = LSD.UF_Id
LEFT JOIN Linha LSIM ON LSIM.Id = (SELECT LAS.Linha_Id_Simultanea FROM LinhaAproveitamentoSimultaneo LAS
                                    WHERE LAS.Linha_Id = L.Id
                                      AND ((LAS.SeccionamentoOrigem_Id = SE.Id AND LAS.SeccionamentoDestino_Id = SD.Id)
                                        OR (LAS.SeccionamentoOrigem_Id = SD.Id AND LAS.SeccionamentoDestino_Id = SE.Id))
                                    ORDER BY LAS.Id LIMIT 1)
LEFT JOIN Linha LEST ON LSE.UF_Id = LSD.UF_Id AND LEST.Id = (
  SELECT EL.Linha_Id_Estadual FROM EstaduaisLinha EL JOIN ItinerarioLinha IL ON IL.Linha_Id = EL.Linha_Id_Estadual
   WHERE EL.Linha_Id = L.Id
     AND ((IL.SeccionamentoInicial_Id = SE.Id AND IL.SeccionamentoFinal_Id = SD.Id)
       OR (IL.SeccionamentoInicial_Id = SD.Id AND IL.SeccionamentoFinal_Id = SE.Id))
   ORDER BY EL.Id, IL.Id LIMIT 1)
LEFT JOIN Linha LC ON LC.Id = COALESCE(LSIM.Id, LEST.Id, L.Id)
LEFT JOIN TipoServicoBpe TS ON TS.Id = TV.TipoServicoBpe_Id
LEFT JOIN UFTipoBilhete UTB ON UTB.TipoBilhete_Id = TB.Id AND UTB.UF_Id = LSE.UF_Id
LEFT JOIN Viagem VG ON P.Viagem IS NOT NULL AND VG.Id = (
  SELECT V2.Id FROM Viagem V2 JOIN Horario H ON H.Id = V2.Horario_Id
   WHERE H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta')
     AND V2.DataSaida = P.Saida AND V2.HoraSaida = P.HorInic AND V2.Confirmado = 1
   ORDER BY V2.Id LIMIT 1)
LEFT JOIN Horario HV ON HV.Id = VG.Horario_Id
LEFT JOIN Pessoa PEm ON PEm.Id = AE.Pessoa_Id_Emitente
LEFT JOIN PessoaJuridica PEmJ ON PEmJ.Pessoa_Id = PEm.Id
LEFT JOIN Pessoa AEP ON AEP.Id = IF(PEm.Id IS NULL, AE.Pessoa_Id, PEm.Id)
LEFT JOIN PessoaJuridica AEJ ON AEJ.Pessoa_Id = AEP.Id
LEFT JOIN PessoaEndereco AEE ON AEE.Id = (SELECT MIN(X.Id) FROM PessoaEndereco X
                                           WHERE X.Pessoa_Id = AEP.Id AND X.Tipo = 'Residencial')
LEFT JOIN PessoaEndereco AEN ON AEN.Id = (
  SELECT MIN(X.Id) FROM PessoaEndereco X
   WHERE X.Tipo = 'Residencial'
     AND X.Pessoa_Id = IF(IFNULL(PEmJ.CNPJ, '') <> '', PEm.Id, AE.Pessoa_Id))
LEFT JOIN Localidade AEL ON AEL.Id = AEE.Localidade_Id
LEFT JOIN UF AEU ON AEU.Id = AEL.UF_Id
LEFT JOIN Localidade AEL2 ON AEL2.Id = AE.Localidade_Id
LEFT JOIN PessoaEndereco SEE ON SEE.Id = (SELECT MIN(X.Id) FROM PessoaEndereco X
                                           WHERE X.Pessoa_Id = SE.Pessoa_Id AND X.Tipo = 'Residencial')
LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente
LEFT JOIN PessoaFisica CLF ON CLF.Pessoa_Id = CL.Id
LEFT JOIN PessoaJuridica CLJ ON CLJ.Pessoa_Id = CL.Id
LEFT JOIN PessoaEmpresa PEL ON PEL.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Pessoa_Id = L.Pessoa_Id)
LEFT JOIN BPeEmpresa BE ON BE.Id = (
  SELECT MIN(B.Id) FROM BPeEmpresa B JOIN PessoaEmpresa X ON X.Codigo = B.Codigo
   WHERE X.Id = Func_EmpresaBpe(IFNULL(P.Empresa, PEL.Codigo), SE.Codigo))
LEFT JOIN Localidade BEL ON BEL.Id = BE.Localidade_Id
LEFT JOIN UF BEU ON BEU.Id = BEL.UF_Id
LEFT JOIN CortesiaAutorizacaoPassagem CAP ON CAP.Id = (
  SELECT MAX(X.Id) FROM CortesiaAutorizacaoPassagem X WHERE X.MSGPA50_Id = P.Id)
LEFT JOIN CortesiaAutorizacaoPassagem CAPD ON CAP.Id IS NULL AND CAPD.Id = (
  SELECT MAX(X.Id) FROM CortesiaAutorizacaoPassagem X JOIN MyOrb.PassagemVinculo PVD ON PVD.Passagem_Id_Principal = X.MSGPA50_Id
   WHERE PVD.Passagem_Id_Vinculada = P.Id AND PVD.Tipo = 10)
LEFT JOIN CortesiaAutorizacao CA ON CA.Id = IFNULL(CAP.CortesiaAutorizacao_Id, CAPD.CortesiaAutorizacao_Id)
LEFT JOIN CortesiaTipo CT ON CT.Id = CA.CortesiaTipo_Id
LEFT JOIN Feriado FER ON FER.Id = (
  SELECT MIN(F.Id) FROM Feriado F
   WHERE (F.UF_Id IS NULL OR F.UF_Id = AEL2.UF_Id)
     AND ((F.Tipo = 'Móvel' AND F.DataMovel = DATE(P.Venda))
       OR (F.Tipo = 'Fixo' AND F.Dia = DAY(P.Venda) AND F.Mes = MONTH(P.Venda))))
LEFT JOIN MyOrb.MSGPA50 PS ON PS.Id = (SELECT X.Passagem_Id_Principal FROM MyOrb.PassagemVinculo X
                                        WHERE X.Passagem_Id_Vinculada = P.Id AND X.Tipo = 3 ORDER BY X.Id DESC LIMIT 1)
WHERE VB.MSGPA50_Id = pPassagem_Id AND P.Id = pPassagem_Id AND P.SitBilh = 'N';
END$$
DELIMITER ;
