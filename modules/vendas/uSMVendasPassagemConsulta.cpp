// TSMVendas: what the point of sale and the other modules ask about one ticket (its packets for a
// search, a reservation, a reprint or a confirmation; its fare, seat, type, boarding and fiscal
// numbers) and the few fields they change after the sale (passenger, sale time, fare, extras).
#include "common/ZuTarifa.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <memory>
#include <string>

namespace {

using vendas::IdentidadeArmazenada;

// "code - name" of an agency found by its code, "?" when the code names none.
#define ZU_AGENCIA(alias, codigo) "IFNULL(CONCAT(" alias ".Codigo, ' - ', " alias ".Nome), '?')"

// The moment until which a ticket may still be cancelled: the complement's recording time, or the
// sale date at its sale time, plus :Minutos (TempoCancelarPassagem).
#define ZU_EMISSAO_LIMITE                                                                               \
    " TIMESTAMPADD(MINUTE, :Minutos, IFNULL(C.DataHoraGravacao, TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))))"

// Expands the stored short form PASSAP for display and leaves other values as they are. It relies
// on the alias P in the surrounding query. The queries that return P.OrgExp directly give the
// stored form instead, so a value read through this macro is not always the one held in the
// column.
#define ZU_ORGAO_EXPEDIDOR "IF(P.OrgExp = 'PASSAP', 'PASSAPORTE', P.OrgExp)"

// Yields 1 or 0 for the row of the outer alias P. Being an EXISTS test and not a join, it cannot
// duplicate the ticket when several VendaRemarcacao rows point to it.
#define ZU_JA_REMARCADA "EXISTS (SELECT 1 FROM VendaRemarcacao VR WHERE VR.Msgpa50_Id = P.Id)"

// The boarding and alighting agencies with their states (inner joins: a ticket whose stop has no state
// is not found).
#define ZU_UF_EMBARQUE_DESEMBARQUE                                                                      \
    " JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"                                                    \
    " JOIN Localidade LE ON LE.Id = SE.Localidade_Id JOIN UF UFE ON UFE.Id = LE.UF_Id"                \
    " JOIN Seccionamento SD ON SD.Codigo = P.Desemb"                                                    \
    " JOIN Localidade LD ON LD.Id = SD.Localidade_Id JOIN UF UFD ON UFD.Id = LD.UF_Id"

// The first ticket linked to this one as its principal (0 when none).
#define ZU_VINCULADA                                                                                    \
    "IFNULL((SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"                               \
    " WHERE V.Passagem_Id_Principal = P.Id ORDER BY V.Id LIMIT 1), 0)"

// The list starts with a space because it is glued directly to "SELECT", and it ends without a
// comma so that " FROM" can follow. The columns are raw: OrgExp comes back as stored, without the
// expansion that the search query applies.
#define ZU_CAMPOS_CONFIRMACAO                                                                           \
    " P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Empresa, P.CodLin, P.Linha, P.Sentido, P.Categ,"  \
    " P.Venda, P.Hora, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"  \
    " P.Poltrona, P.Tarifa, P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.ExcBag, P.TipVenda, P.CodAgExt,"  \
    " P.TipoBilh, P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, P.Operador, P.CodOAg, P.OperConf,"  \
    " P.ModRmd, P.SerieRmd, P.NumRmd, P.TipLin, P.Class, P.TipoSI, P.NumReq, P.MotViag"

// The normal ticket of an identity that has a complement row and whose stops have a state, with what
// the search screen shows of it; the sale's counts and cash-back over that row.
const char* const kSqlBuscarPassagem =
    "SELECT X.*,"
    " EXISTS (SELECT 1 FROM TransacaoFidelidaDeResgate R WHERE R.Referencia_Id = X.ALP_Id AND R.ReferenciaTipo = 'Alp')"
    "   AS VendaPorTrocaDePontos,"
    " (SELECT VTI.VendaTrecho_Id FROM VendaTrechoItem VTI WHERE VTI.Passagem_Id = X.Id ORDER BY VTI.Id LIMIT 1)"
    "   AS VendaTrecho_Id,"
    " Func_QtdItensVenda(X.Venda_Id) AS QtdItensVenda, Func_QtdItensVendaAtivo(X.Venda_Id) AS QtdItensVendaAtivo,"
    " CAST(IFNULL((SELECT SUM(VP.Valor) FROM VendaPagamento VP WHERE VP.Venda_Id = X.Venda_Id"
    "   AND VP.Tipo = 'Carteira digital' AND EXISTS (SELECT 1 FROM CarteiraDigitalItemVendaPagamento L"
    "     JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
    "     WHERE L.VendaPagamento_Id = VP.Id AND I.Tipo = 'Cashback')), 0) AS DECIMAL(18,4)) AS CashbackValor"
    " FROM (SELECT P.Id, P.Modelo,"
    "  " ZU_AGENCIA("AG", "P.CodAgExt") " AS Agencia,"
    "  IFNULL(CONCAT(L.Codigo, ' - ', IF(P.Sentido = '1', CONCAT(LO.Nome, ' x ', LDe.Nome), CONCAT(LDe.Nome, ' x ', LO.Nome))), '?')"
    "   AS Linha_Descricao,"
    "  IFNULL(CONCAT(TV.CategoriaSAT, ' - ', TV.Descricao_Empresa), '?') AS Categoria,"
    "  " ZU_AGENCIA("SO", "P.CodOrig") " AS Origem, " ZU_AGENCIA("SDs", "P.CodDes") " AS Destino,"
    "  " ZU_AGENCIA("SE", "P.CodEmb") " AS Embarque, " ZU_AGENCIA("SD", "P.Desemb") " AS Desembarque,"
    "  DATE(P.Venda) AS DataVenda, P.Saida AS DataSaida, DATE_FORMAT(P.HorInic, '%H:%i') AS HoraSaida,"
    "  P.Viagem AS DataViagem, DATE_FORMAT(P.HorPart, '%H:%i') AS HoraViagem,"
    "  C.Pessoa_Id AS Passageiro_Id, P.NomePass AS Passageiro_Nome, P.Fone AS Passageiro_Telefone,"
    "  P.NumDoc AS Passageiro_Identidade,"
    "  IFNULL((SELECT CD.Id FROM CupomDesconto CD WHERE CD.Passagem_Id = P.Id ORDER BY CD.Id LIMIT 1), 0)"
    "   AS CupomDesconto_Passagem_Id,"
    "  " ZU_ORGAO_EXPEDIDOR " AS Passageiro_OrgaoExpedidor,"
    "  IFNULL(TB.Descricao, P.TipoBilh) AS TipoBilhete,"
    "  CAST(IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.TaxaEmb, 0) + IFNULL(P.Pedagio, 0)"
    "   + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS DECIMAL(18,4)) AS TotalPassagem,"
    "  P.Tarifa, P.Poltrona, P.Empresa, P.CodLin, P.Seguro, P.TaxaEmb,"
    "  CAST(IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0) AS DECIMAL(18,4)) AS Adicional,"
    "  P.CodAgExt, P.CodOrig, P.Linha, P.Sentido, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodEmb, P.TipoBilh,"
    "  " ZU_EMISSAO_LIMITE " AS DataHoraEmissaoLimite,"
    "  EXISTS (SELECT 1 FROM EmbarqueItem EI WHERE EI.MSGPA50_Id = P.Id) AS EmbarqueRealizado,"
    "  " ZU_JA_REMARCADA " AS JaRemarcada,"
    "  UFE.Id AS UFEmbarque_Id, UFD.Id AS UFDesembarque_Id,"
    "  IFNULL((SELECT A.Id FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "    JOIN ALP A ON A.Id = AP.ALP_Id WHERE E.MSGPA50_Id = P.Id AND A.Tipo IN ('Internet', 'Televenda')"
    "    ORDER BY E.Id LIMIT 1), 0) AS ALP_Id,"
    "  Func_BilheteVenda_Id(P.Codigo, TRIM(P.Modelo), TRIM(P.Serie), P.Bilhete) AS Venda_Id"
    "  FROM MyOrb.MSGPA50 P"
    "  JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    ZU_UF_EMBARQUE_DESEMBARQUE
    "  LEFT JOIN Seccionamento AG ON AG.Codigo = P.CodAgExt"
    "  LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    "  LEFT JOIN Seccionamento SDs ON SDs.Codigo = P.CodDes"
    "  LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    "  LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
    "  LEFT JOIN Seccionamento LDe ON LDe.Id = L.SeccionamentoDestino_Id"
    "  LEFT JOIN TipoVeiculo TV ON TV.Id = (SELECT MIN(T2.Id) FROM TipoVeiculo T2 WHERE T2.CategoriaSAT = P.Categ)"
    "  LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh"
    "  WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    "    AND P.SitBilh = 'N'"
    "  ORDER BY P.Id) X";

// The normal ticket with those four stored values, as a reservation or sale reads it back.
const char* const kSqlVerificarReservaVendaPassagem =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Empresa, P.CodLin, P.Linha, P.Sentido, P.Categ,"
    " P.Venda, P.Hora, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"
    " P.Poltrona, P.Tarifa, P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.ExcBag, P.TipVenda, P.CodAgExt,"
    " P.TipoBilh, P.SitBilh, P.NomePass, P.NumDoc, " ZU_ORGAO_EXPEDIDOR " AS OrgExp, P.Fone, P.Operador,"
    " P.CodOAg, P.OperConf, P.ModRmd, P.SerieRmd, P.NumRmd, P.TipLin, P.Class, P.TipoSI, P.NumReq, P.MotViag,"
    " CAST(IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Empresa = P.Codigo"
    "   AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete), 0) AS DECIMAL(18,4))"
    "   AS Descontos,"
    " (SELECT DI.Desconto_Id FROM MyOrb.DescontoItem DI WHERE DI.Empresa = P.Codigo"
    "   AND DI.Modelo = TRIM(P.Modelo) AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete"
    "   ORDER BY DI.Id LIMIT 1) AS Desconto_Id,"
    " " ZU_EMISSAO_LIMITE " AS DataHoraEmissaoLimite,"
    " " ZU_JA_REMARCADA " AS JaRemarcada, UFE.Id AS UFEmbarque_Id, UFD.Id AS UFDesembarque_Id,"
    " C.IntermediacaoValor, C.TaxaServicoValor"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    ZU_UF_EMBARQUE_DESEMBARQUE
    " WHERE P.Empresa = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    "   AND P.SitBilh = 'N'"
    " ORDER BY P.Id";

// Reads the ticket table alone, with no join and no test of SitBilh. A ticket without a complement
// row, without a state on its stops or already cancelled is therefore still found here, unlike in
// the search query.
const char* const kSqlPassagemConfirmacaoPorID =
    "SELECT" ZU_CAMPOS_CONFIRMACAO " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id";

// The ticket of an identity whose company code is its issuing or its line company, with the complement's
// amounts and persons and its first insurance and plain links.
const char* const kSqlPassagemPorIdentificacao =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Empresa, P.CodLin, P.Linha, P.Sentido, P.Categ,"
    " P.Venda, P.Hora, P.Saida, P.HorInic, P.Tipo, P.Viagem, P.HorPart, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"
    " P.Poltrona, P.Tarifa, P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.ExcBag, P.TipVenda, P.CodAgExt, P.Agencia,"
    " P.TipoBilh, P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, P.OpDigit, P.Operador, P.CodOAg, P.OperConf,"
    " P.ModRmd, P.SerieRmd, P.NumRmd, P.TipLin, P.Class, P.TipoSI, P.NumReq, P.MotViag,"
    " C.IntermediacaoValor, C.IntermediacaoPercentagem, C.TaxaServicoValor, C.TaxaServicoPercentagem,"
    " C.Pessoa_Id, C.Passageiro_Id,"
    " IFNULL((SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"
    "   WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 11 ORDER BY V.Id LIMIT 1), 0)"
    "   AS PassagemVinculada_Id_SeguroViagem,"
    " " ZU_VINCULADA " AS PassagemVinculada_Id"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE (P.Codigo = :Empresa OR P.Empresa = :Empresa)"
    "   AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id";

// A ticket's display data; every join is outer.
const char* const kSqlBuscarDadosDaPassagem =
    "SELECT P.Id, P.CodAgExt AS Agencia_Codigo, AG.Nome AS Agencia_Nome, P.OpDigit AS Agente_Codigo,"
    " (SELECT PA.NomeUsual FROM PessoaFuncionario PF JOIN Pessoa PA ON PA.Id = PF.Pessoa_Id"
    "   WHERE PF.Codigo = P.OpDigit ORDER BY PF.Id LIMIT 1) AS Agente_Nome,"
    " P.TipoBilh, P.Poltrona, P.Operador, P.OperConf, P.Venda, P.HorPart, P.Viagem, P.Categ,"
    " P.CodLin AS Linha_Codigo, CONCAT(LO.Nome, '=', LDe.Nome) AS Linha_Descricao, P.Viagem AS DataHoraViagem,"
    " P.CodOrig AS Origem_Codigo, SO.Nome AS Origem_Nome, P.CodDes AS Destino_Codigo, SDs.Nome AS Destino_Nome,"
    " P.CodEmb AS Embarque_Codigo, SE.Nome AS Embarque_Nome, P.Desemb AS Desembarque_Codigo, P.DataCaixa,"
    " SD.Nome AS Desembarque_Nome, P.NomePass AS Passageiro_Nome, P.NumDoc AS Passageiro_Doc,"
    " " ZU_ORGAO_EXPEDIDOR " AS Passageiro_OrgExp, P.Fone AS Passageiro_Telefone,"
    " CL.Telefone2 AS Passageiro_Celular, CL.eMail AS Passageiro_Email, PFis.CPF AS Passageiro_CPF,"
    " " ZU_VINCULADA " AS PassagemVinculada_Id"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Pessoa CL ON CL.Id = C.Pessoa_Id"
    " LEFT JOIN PessoaFisica PFis ON PFis.Pessoa_Id = C.Pessoa_Id"
    " LEFT JOIN Seccionamento AG ON AG.Codigo = P.CodAgExt"
    " LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    " LEFT JOIN Seccionamento SDs ON SDs.Codigo = P.CodDes"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " LEFT JOIN Seccionamento SD ON SD.Codigo = P.Desemb"
    " LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    " LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento LDe ON LDe.Id = L.SeccionamentoDestino_Id"
    " WHERE P.Empresa = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id";

// A reservation record, by its identity (company code as stored).
const char* const kSqlBuscarReserva =
    "SELECT P.Id, P.Modelo, P.Serie,"
    " " ZU_AGENCIA("SO", "P.CodOrig") " AS Origem, " ZU_AGENCIA("SDs", "P.CodDes") " AS Destino,"
    " " ZU_AGENCIA("SE", "P.CodEmb") " AS Embarque, " ZU_AGENCIA("SD", "P.Desemb") " AS Desembarque,"
    " P.NomePass AS Passageiro_Nome, P.Fone AS Passageiro_Telefone, P.NumDoc AS Passageiro_Identidade,"
    " P.OrgExp AS Passageiro_OrgaoExpedidor, P.CodAgExt AS Agencia_Codigo, " ZU_AGENCIA("AG", "P.CodAgExt") " AS Agencia,"
    " P.Poltrona, CASE P.SitBilh WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelada' ELSE P.SitBilh END AS Situacao,"
    " P.Linha, P.Saida AS DataSaida, P.HorInic AS HoraSaida, IF(P.Sentido = '1', 'Ida', 'Volta') AS Sentido,"
    " P.Viagem AS DataExpira, P.HorPart AS HoraExpira"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN Seccionamento AG ON AG.Codigo = P.CodAgExt"
    " LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    " LEFT JOIN Seccionamento SDs ON SDs.Codigo = P.CodDes"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " LEFT JOIN Seccionamento SD ON SD.Codigo = P.Desemb"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id";

// The baggage tags checked on a ticket's boardings; :Id is the ticket, or the ticket an excess-baggage
// ticket belongs to.
const char* const kSqlBagagens =
    "SELECT B.Empresa, B.Modelo, B.Serie, B.Numero, B.EmbarqueDataHora,"
    " CONCAT(B.EmbarqueUsuario_Id, ' - ', UE.Nome) AS EmbarqueUsuario,"
    " CONCAT(B.DesembarqueUsuario_Id, ' - ', UD.Nome) AS DesembarqueUsuario, B.DesembarqueDataHora"
    " FROM EmbarqueItem EI"
    " LEFT JOIN EmbarqueItemBagagem B ON B.EmbarqueItem_Id = EI.Id"
    " LEFT JOIN Usuarios UE ON UE.IdUser = B.EmbarqueUsuario_Id"
    " LEFT JOIN Usuarios UD ON UD.IdUser = B.DesembarqueUsuario_Id"
    " WHERE EI.MSGPA50_Id = :Id"
    " ORDER BY EI.Id, B.Id";

// Goes from an excess-baggage ticket back to the ticket it was issued for. If several links exist,
// the one with the lowest Id wins, so the answer stays the same between calls.
const char* const kSqlBilheteDoExcesso =
    "SELECT Passagem_Id_Bilhete FROM ExcessoBagagem WHERE Passagem_Id_Excesso = :Id ORDER BY Id LIMIT 1";

// The identity as the look-ups match it: the company code NULL or equal to the padded code.
#define ZU_IDENTIDADE_COM_CODIGO_NULO                                                                    \
    " WHERE (Codigo IS NULL OR Codigo = LPAD(:Empresa, 5, '0')) AND Modelo = :Modelo AND Serie = :Serie"  \
    "   AND Bilhete = :Bilhete ORDER BY Id LIMIT 1"

// The identity macro carries its own WHERE, ORDER BY and LIMIT, so nothing can be appended after
// it. Rows whose Codigo is NULL match for whatever company is asked, and among several matches the
// lowest Id supplies the fare.
const char* const kSqlTarifaPassagem = "SELECT Tarifa FROM MyOrb.MSGPA50" ZU_IDENTIDADE_COM_CODIGO_NULO;

// Adds up the discount rows of one ticket. SUM over no rows gives NULL, not 0, and the <> test
// also drops rows whose Tipo is NULL. The Descontos column of the reservation query has no such
// filter, so the two totals differ when a ticket has 'Autorizado' rows.
const char* const kSqlTotalDesconto =
    "SELECT SUM(ValorDesconto) AS Total FROM MyOrb.DescontoItem"
    " WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete AND Tipo <> 'Autorizado'";

// The fare is fetched together with the type because some type names depend on it. A NULL fare
// becomes 0 and so counts as a free ticket.
const char* const kSqlTipoBilhete =
    "SELECT TipoBilh, IFNULL(Tarifa, 0) AS Tarifa FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";

// Tests the flag kept in the complement row. The search query fills its EmbarqueRealizado column
// differently, from the existence of an EmbarqueItem row, so the two answers come from separate
// data. A ticket without a complement row never matches.
const char* const kSqlEmbarquePassagem =
    "SELECT 1 FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    "   AND C.EmbarqueRealizado = 1";

// The padding to the stored widths is done in SQL, so callers pass the plain values: a Bilhete of
// "123" is compared as "0000000123", and a Modelo of "1" as nine spaces and a 1. The company code
// gets no padding and must already be in stored form.
const char* const kSqlReservaAlpWeb =
    "SELECT 1 FROM MyOrb.MSGPA50 P"
    " JOIN ALPPassagemReserva R ON R.MSGPA50_Id = P.Id"
    " JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id"
    " JOIN ALP A ON A.Id = AP.ALP_Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = LPAD(:Modelo, 10, ' ') AND P.Serie = LPAD(:Serie, 5, ' ')"
    "   AND P.Bilhete = LPAD(:Bilhete, 10, '0') AND A.Tipo = 'Internet'";

// Both the ticket and the component type must match; the amount of the component plays no part in
// the answer.
const char* const kSqlComponente = "SELECT 1 FROM MSGPA50Componente WHERE MSGPA50_Id = :Id AND Tipo = :Tipo";

// Whether the vehicle of the ticket's trip has been typed in at its boarding stop and leaves there
// within the coming hour (or has left already).
const char* const kSqlCarroEmTransito =
    "SELECT 1 FROM MyOrb.MSGPA50 P"
    " JOIN CarroTransito CT ON CT.ViagemItem_Id ="
    "   Func_ViagemItem(P.CodLin, IF(P.Sentido = '1', 'Ida', 'Volta'), P.Saida, P.HorInic, P.CodEmb)"
    " WHERE P.Id = :Id AND TIMESTAMP(CT.DataSaida, CT.HoraSaida) <= NOW() + INTERVAL 1 HOUR";

// Finds the schedule by line, direction and departure time, then demands a confirmed trip of that
// schedule on the ticket's departure date. A schedule that exists without a confirmed trip on that
// day gives no row. A Sentido of '1' means 'Ida'; other values are read as 'Volta'.
const char* const kSqlHorarioId =
    "SELECT H.Id FROM MyOrb.MSGPA50 P"
    " JOIN Linha L ON L.Codigo = P.CodLin"
    " JOIN Horario H ON H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta') AND H.HoraSaida = P.HorInic"
    " JOIN Viagem V ON V.Horario_Id = H.Id AND V.DataSaida = P.Saida AND V.HoraSaida = P.HorInic AND V.Confirmado = 1"
    " WHERE P.Id = :Id ORDER BY V.Id LIMIT 1";

// A confirmed promotional sale of a ticket type (VendaBilhete), newest first.
const char* const kSqlAcaoPromocional =
    "SELECT VB.Id FROM VendaBilhete VB JOIN TipoBilhete TB ON TB.Id = VB.TipoBilhete_Id"
    " WHERE TB.Codigo = :Codigo AND VB.Confirmado = 1 ORDER BY VB.Id DESC LIMIT 1";

// The reverse of the look-up above: from a promotional sale's Id to the code of its ticket type.
// An unconfirmed sale gives no row even if its Id exists.
const char* const kSqlAcaoPromocionalCodigo =
    "SELECT TB.Codigo FROM VendaBilhete VB JOIN TipoBilhete TB ON TB.Id = VB.TipoBilhete_Id"
    " WHERE VB.Id = :Id AND VB.Confirmado = 1";

// Looks only at the ticket type itself. Unlike the two queries above it does not ask for a
// confirmed promotional sale, so it also answers for types that have none.
const char* const kSqlTipoDescontoBPe = "SELECT TipoDescontoBPe FROM TipoBilhete WHERE Codigo = :Codigo";

// Clears insurance, boarding tax, ferry and toll on the ticket row. The fare and ExcBag keep their
// values, and the complement row is not touched.
const char* const kSqlNaoCobrarAdicionais =
    "UPDATE MyOrb.MSGPA50 SET Seguro = 0, TaxaEmb = 0, Balsa = 0, Pedagio = 0 WHERE Id = :Id";

// The fare the cash discount is taken from, locked until the caller's transaction ends.
const char* const kSqlTarifaTravada = "SELECT IFNULL(Tarifa, 0) AS Tarifa FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// The reduction is relative to the current column value, so running it twice takes the amount off
// twice. A NULL fare counts as 0.
const char* const kSqlReduzirTarifa = "UPDATE MyOrb.MSGPA50 SET Tarifa = IFNULL(Tarifa, 0) - :Valor WHERE Id = :Id";

// Accumulates, so a ticket can take several discounts. TarifaPromocional starts from TarifaReal
// the first time and from itself afterwards: with a TarifaReal of 100.00, a discount of 5.00 gives
// 95.00 and a further 9.50 gives 85.50. Percentages are simply added, so 5 and then 10 are kept as
// 15. No assignment reads a column that another one changes, so their order does not matter.
const char* const kSqlReduzirComplemento =
    "UPDATE MyOrb.MSGPA50Complemento SET"
    " DescontoValor = IFNULL(DescontoValor, 0) + :Valor,"
    " TarifaPromocional = IF(IFNULL(TarifaPromocional, 0) = 0, IFNULL(TarifaReal, 0) - :Valor, TarifaPromocional - :Valor),"
    " ValorTotalPago = IFNULL(ValorTotalPago, 0) - :Valor,"
    " DescontoPercentagem = IFNULL(DescontoPercentagem, 0) + :Percentual"
    " WHERE MSGPA50_Id = :Id";

// Shared by both passenger updates. It overwrites all four fields each time, so a caller that
// wants to change only the phone must also send the current name, document and issuing body, or
// they are replaced by what it sent.
const char* const kSqlDadosPassageiro =
    "UPDATE MyOrb.MSGPA50 SET NomePass = :Nome, NumDoc = :Documento, OrgExp = :OrgExp, Fone = :Fone WHERE Id = :Id";

// The birth date lives in the complement and not in the ticket row, which is why it needs a
// statement of its own, keyed by MSGPA50_Id.
const char* const kSqlNascimentoPassageiro =
    "UPDATE MyOrb.MSGPA50Complemento SET PassageiroDataNascimento = :Data WHERE MSGPA50_Id = :Id";

// Date and time of sale are two columns, and the cancellation limit joins them again when the
// complement has no recording time. Changing them then also moves the moment until which the
// ticket may be cancelled.
const char* const kSqlAtualizarDataHora = "UPDATE MyOrb.MSGPA50 SET Venda = :Venda, Hora = :Hora WHERE Id = :Id";

// Both helpers ask the server object at each call and hand out a pointer that this code only
// borrows: it is neither stored in a member nor freed here. Statements that must belong to one
// transaction have to use the same connection.
db::Connection* Gravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }
db::Connection* Leitura() { return KorvaneServidor->ConexaoMysqlLeitura(); }

// TempoCancelarPassagem as a number of minutes (a setting that is not one raises the conversion error).
std::int32_t MinutosCancelarPassagem()
{
    // The value becomes the :Minutos parameter, which the queries built with ZU_EMISSAO_LIMITE
    // require.
    return rtl::StrToInt(TParametro(Gravacao()).AsString("TempoCancelarPassagem"));
}

// The name of a ticket type; some names depend on whether the fare is 0.
std::string NomeTipoBilhete(const std::string& tipo, rtl::Currency tarifa)
{
    // A default-constructed Currency is zero. The flag matters only for types 10, 11 and 18.
    const bool gratuita = tarifa == rtl::Currency();
    static const char* const kNomes[] = {"Normal",       "Requisitada",  "ALP",         "Reserva",
                                         "Passe livre",  "Deficiente",   "Confirmação", "Criança",
                                         "Passe auditor"};
    // Codes are exactly two characters. Anything else, including the empty type that stands for a
    // ticket not found, gets an empty name, and this test also makes the two index reads below
    // valid.
    if (tipo.size() != 2) return {};
    // Codes 01 to 09 index the table from zero: "01" gives entry 0, "Normal", and "09" gives entry
    // 8, "Passe auditor". "00" fails the range test and ends with an empty name. The order of the
    // table is therefore part of the mapping.
    if (tipo[0] == '0' && tipo[1] >= '1' && tipo[1] <= '9') return kNomes[tipo[1] - '1'];
    if (tipo == "10") return gratuita ? "Jovem" : "Jovem parcial";
    if (tipo == "11") return gratuita ? "Idoso gratuito" : "Idoso parcial";
    if (tipo == "12") return "Televenda";
    if (tipo == "13") return "Excesso de bagagem";
    if (tipo == "14") return "Cliente com desconto";
    if (tipo == "15") return "Internet";
    if (tipo == "16") return "Militar";
    if (tipo == "17") return "Cortesia";
    // A type 18 ticket with a zero fare has no name here, so the caller gets the same empty text
    // as for an unknown code.
    if (tipo == "18") return gratuita ? std::string() : "Estudante parcial";
    return {};
}

// The ticket type and fare of a short identity; the number must be a whole number.
std::pair<std::string, rtl::Currency> TipoETarifa(const std::string& pEmpresa, const std::string& pModelo,
                                                  const std::string& pSerie, const std::string& pBilhete)
{
    // Converting to a number and back drops leading zeros before the identity is built: "000123"
    // becomes "123". Text that is not a whole number, or one too large for 32 bits, raises the
    // conversion error before the database is queried.
    const std::int32_t numero = rtl::StrToInt(pBilhete);
    db::Query q;
    q.SetConnection(Gravacao());
    q.SetSQL(kSqlTipoBilhete);
    db::AssignParams(q.Params(), IdentidadeArmazenada(pEmpresa, pModelo, pSerie, std::to_string(numero)));
    q.Open();
    // A missing ticket is not an error: the pair comes back as an empty type and a zero fare.
    // Callers must look at the type, since a zero fare alone also describes a free ticket.
    if (q.IsEmpty()) return {};
    return {q.FieldByName("TipoBilh").AsString(), q.FieldByName("Tarifa").AsCurrency()};
}

} // namespace

// ---- ticket packets --------------------------------------------------------------------------------

rtl::Variant TSMVendas::BuscarPassagem(const std::string& Empresa_Codigo, const std::string& Modelo,
                                       const std::string& Serie, const std::string& Bilhete)
{
    // The parameters are built inside the try block as well, so a bad TempoCancelarPassagem
    // setting is reported under the same prefix as a failed query. The rethrow keeps the message
    // but replaces the original exception type.
    try {
        auto params = IdentidadeArmazenada(Empresa_Codigo, Modelo, Serie, Bilhete);
        // Example of the limit this feeds: with 120 minutes, no recording time and a sale at
        // 14:30, the ticket may be cancelled until 16:30 of that day. With no sale time either,
        // the count starts at midnight and ends at 02:00.
        params.push_back({"Minutos", MinutosCancelarPassagem()});
        return KorvaneServidor->ResultOleVariantMaster(kSqlBuscarPassagem, params);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao buscar passagem: ") + e.what());
    }
}

rtl::Variant TSMVendas::VerificarReservaVendaPassagem(const std::string& Empresa, const std::string& Modelo,
                                                      const std::string& Serie, const std::string& Bilhete)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlVerificarReservaVendaPassagem,
                                                   {{"Empresa", Empresa},
                                                    {"Modelo", Modelo},
                                                    {"Serie", Serie},
                                                    {"Bilhete", Bilhete},
                                                    {"Minutos", MinutosCancelarPassagem()}});
}

// The Id arrives as text, and text that is not a whole number raises the conversion error before
// the query runs. An Id that matches nothing gives a packet without rows.
rtl::Variant TSMVendas::BuscarPassagemConfirmacaoPorID(const std::string& MSGPA50_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlPassagemConfirmacaoPorID, {{"Id", rtl::StrToInt(MSGPA50_Id)}});
}

// The read runs on a connection chosen from the caller's argument, so it can take part in the
// caller's transaction and see changes not yet committed there. Cancelled tickets are returned
// too, since SitBilh is only a column here and not a filter. As the company may match on either of
// two columns, several rows are possible, lowest Id first.
rtl::Variant TSMVendas::CarregarPassagemPorIdentificacao(const std::string& Empresa, const std::string& Modelo,
                                                         const std::string& Serie, const std::string& Bilhete,
                                                         db::Connection* Conexao)
{
    return KorvaneServidor->ResultOleVariantConexao(kSqlPassagemPorIdentificacao, vendas::ConexaoDoChamador(Conexao),
                                                    IdentidadeArmazenada(Empresa, Modelo, Serie, Bilhete));
}

// Binds the identity as received, without converting it to stored form, and compares the company
// with P.Empresa. Because the joins are outer, missing agencies, line or customer show up as NULL
// columns and do not make the ticket disappear. The status is not filtered.
rtl::Variant TSMVendas::BuscarDadosDaPassagem(const std::string& Empresa, const std::string& Modelo,
                                              const std::string& Serie, const std::string& Bilhete)
{
    return KorvaneServidor->ResultOleVariantMaster(
        kSqlBuscarDadosDaPassagem, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
}

// A cancelled reservation is still returned and says so in its Situacao column. For a reservation
// the trip date and time columns, Viagem and HorPart, are handed out as the expiry date and hour,
// while Saida and HorInic remain the departure.
rtl::Variant TSMVendas::BuscarReserva(const std::string& Empresa_Codigo, const std::string& Modelo,
                                      const std::string& Serie, const std::string& Bilhete)
{
    try {
        return KorvaneServidor->ResultOleVariantMaster(kSqlBuscarReserva,
                                                       IdentidadeArmazenada(Empresa_Codigo, Modelo, Serie, Bilhete));
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao buscar reserva: ") + e.what());
    }
}

// Tries the given ticket first and, if it has no boarding, the ticket it was issued for as excess
// baggage. The caller can thus pass either of the two Ids.
rtl::Variant TSMVendas::CarregarListaBagagensPorPassagem(std::int32_t iPassagem_Id)
{
    auto abrir = [](std::int32_t id) {
        auto q = KorvaneServidor->GetDataSet(kSqlBagagens, Gravacao(), {{"Id", id}});
        return q;
    };
    auto q = abrir(iPassagem_Id);
    // Empty means that there is no boarding row at all. The baggage table is outer-joined, so a
    // ticket that boarded without bags yields a row with NULL baggage columns, and the second
    // attempt is not made.
    if (q->IsEmpty()) {
        const auto bilhete = vendas::Consultar<std::int32_t>(Gravacao(), kSqlBilheteDoExcesso, {{"Id", iPassagem_Id}},
                                                             "Passagem_Id_Bilhete");
        // With no linked ticket, q keeps the first, empty data set, so the caller still receives a
        // packet with the usual columns and no rows.
        if (bilhete != 0) q = abrir(bilhete);
    }
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// ---- single values ---------------------------------------------------------------------------------

std::string TSMVendas::Poltrona(std::int32_t Id)
{
    return vendas::Consultar<std::string>(Leitura(), "SELECT Poltrona FROM MyOrb.MSGPA50 WHERE Id = :Id", {{"Id", Id}},
                                          "Poltrona");
}

// Returns the fare currently on the ticket row, so discounts already taken by
// ReduzirTarifaPassagem are included in it.
rtl::Currency TSMVendas::ValorTarifaPassagem(const std::string& pEmpresa, const std::string& pModelo,
                                             const std::string& pSerie, const std::string& pBilhete)
{
    return vendas::Consultar<rtl::Currency>(Gravacao(), kSqlTarifaPassagem,
                                            IdentidadeArmazenada(pEmpresa, pModelo, pSerie, pBilhete), "Tarifa");
}

// Binds the identity as received. The reservation query compares DescontoItem with trimmed Modelo
// and Serie, so padded values taken from a ticket row would not correspond to what is stored
// there.
rtl::Currency TSMVendas::TotalDescontoAplicadoPassagem(const std::string& Empresa, const std::string& Modelo,
                                                       const std::string& Serie, const std::string& Bilhete)
{
    return vendas::Consultar<rtl::Currency>(
        Leitura(), kSqlTotalDesconto, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}},
        "Total");
}

std::string TSMVendas::VerificarTipoDeBilhete(const std::string& pEmpresa, const std::string& pModelo,
                                              const std::string& pSerie, const std::string& pBilhete)
{
    // A ticket that is not found yields an empty type and therefore an empty name, not an
    // exception. A Bilhete that is not numeric does raise one.
    const auto [tipo, tarifa] = TipoETarifa(pEmpresa, pModelo, pSerie, pBilhete);
    return NomeTipoBilhete(tipo, tarifa);
}

bool TSMVendas::TipoBilheteIdoso(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                 const std::string& pBilhete)
{
    // Only the type is compared, so both the free and the partially paid forms of type 11 answer
    // true. A ticket that is not found answers false.
    return TipoETarifa(pEmpresa, pModelo, pSerie, pBilhete).first == "11";
}

bool TSMVendas::VerificarEmbarquePassagem(const std::string& Empresa_Codigo, const std::string& Modelo,
                                          const std::string& Serie, const std::string& Bilhete)
{
    return vendas::Existe(Gravacao(), kSqlEmbarquePassagem, IdentidadeArmazenada(Empresa_Codigo, Modelo, Serie, Bilhete));
}

// Unlike its neighbours this passes the raw values on, because the query pads them itself. True
// means that the ticket is the reservation of an ALP of type 'Internet'; one of another type
// answers false.
bool TSMVendas::VerificarReservaAlpWeb(const std::string& Empresa_Codigo, const std::string& Modelo,
                                       const std::string& Serie, const std::string& Bilhete)
{
    return vendas::Existe(Leitura(), kSqlReservaAlpWeb,
                          {{"Empresa", Empresa_Codigo}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
}

bool TSMVendas::VerificaSeExistePassagemComponente(std::int32_t iPassagem_Id, const std::string& sTipo)
{
    return vendas::Existe(Gravacao(), kSqlComponente, {{"Id", iPassagem_Id}, {"Tipo", sTipo}});
}

// The time window has no lower bound: at 13:00 a departure at 14:00 answers true, one at 14:01
// answers false, and one from an earlier day answers true. Without a CarroTransito row for the
// boarding stop the join is empty and the answer is false.
bool TSMVendas::ValidarPassagemCarroEmTransito(std::int32_t iPassagem_Id)
{
    return vendas::Existe(Gravacao(), kSqlCarroEmTransito, {{"Id", iPassagem_Id}});
}

// If the ticket has several CCE rows, the number of the one with the lowest Id is returned, not
// the latest. RetornaNumeroCRE and RetornaNumeroDAV apply the same rule to their own tables.
std::int32_t TSMVendas::RetornaNumeroCCE(std::int32_t pPassagem_Id)
{
    return vendas::Consultar<std::int32_t>(Leitura(), "SELECT Numero FROM CCEPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1",
                                           {{"Id", pPassagem_Id}}, "Numero");
}

std::int32_t TSMVendas::RetornaNumeroCRE(std::int32_t pPassagem_Id)
{
    return vendas::Consultar<std::int32_t>(Leitura(), "SELECT Numero FROM CREPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1",
                                           {{"Id", pPassagem_Id}}, "Numero");
}

std::int32_t TSMVendas::RetornaNumeroDAV(std::int32_t pPassagem_Id)
{
    return vendas::Consultar<std::int32_t>(Leitura(), "SELECT Numero FROM DAVPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1",
                                           {{"Id", pPassagem_Id}}, "Numero");
}

// Needs a confirmed trip matching the ticket's line, direction, departure date and time. It
// follows the columns Saida and HorInic and not the boarding time in HorPart.
std::int32_t TSMVendas::CarregarHorarioId(std::int32_t pPassagem_Id)
{
    return vendas::Consultar<std::int32_t>(Gravacao(), kSqlHorarioId, {{"Id", pPassagem_Id}}, "Id");
}

// ---- ticket-type rules -----------------------------------------------------------------------------

bool TSMVendas::TipoBilheteSemClasseTarifaria(const std::string& TipoBilh, rtl::Currency Tarifa)
{
    // These types have no fare class whatever their fare is.
    for (const char* t : {"04", "05", "08", "09", "13", "16", "17"})
        if (TipoBilh == t) return true;
    // These types lack a fare class only when the ticket is free: type "11" with a fare of 0
    // answers true, but with a fare of 40.00 it answers false. Type 18 also has a fare-dependent
    // name, yet it is not in this list and always answers false.
    if (TipoBilh == "06" || TipoBilh == "10" || TipoBilh == "11") return Tarifa == rtl::Currency();
    return false;
}

bool TSMVendas::TipoBilheteAcaoPromocional(const std::string& pTipoBilhete)
{
    // Relies on the Id look-up giving 0 when the type has no confirmed promotional sale, so that
    // look-up must keep 0 for "none".
    return TipoBilheteAcaoPromocional_Id(pTipoBilhete) != 0;
}

// When several confirmed sales use the same type, the highest Id is taken, so confirming a newer
// sale changes the answer for that type.
std::int32_t TSMVendas::TipoBilheteAcaoPromocional_Id(const std::string& pTipoBilhete)
{
    return vendas::Consultar<std::int32_t>(Gravacao(), kSqlAcaoPromocional, {{"Codigo", pTipoBilhete}}, "Id");
}

std::string TSMVendas::TipoBilheteAcaoPromocional_Codigo(std::int32_t pId)
{
    return vendas::Consultar<std::string>(Gravacao(), kSqlAcaoPromocionalCodigo, {{"Id", pId}}, "Codigo");
}

std::string TSMVendas::TipoBilheteAcaoPromocional_TipoDescontoBPe(const std::string& pTipoBilhete)
{
    return vendas::Consultar<std::string>(Gravacao(), kSqlTipoDescontoBPe, {{"Codigo", pTipoBilhete}}, "TipoDescontoBPe");
}

// Only passes the Id on to the server object, which builds the packet; no rule is added here.
rtl::Variant TSMVendas::VendaBilheteAcaoPromocional(std::int32_t pId)
{
    return KorvaneServidor->VendaBilheteAcaoPromocional(pId);
}

// ---- ticket updates --------------------------------------------------------------------------------

// A failed update reaches the caller: answering true after a failure would let a sale charge extras
// that the ticket record no longer shows, or the other way round.
bool TSMVendas::NaoCobrarAdicionais(std::int32_t Passagem_Id)
{
    vendas::Executar(Gravacao(), kSqlNaoCobrarAdicionais, {{"Id", Passagem_Id}});
    return true;
}

// Takes a percentage off the ticket and carries the same amount into the ticket row, the
// complement and a component record. The method opens no transaction itself: the caller must hold
// one, both to keep the row lock between the read and the updates and to undo all the writes
// together if a later one fails.
void TSMVendas::ReduzirTarifaPassagem(std::int32_t pPassagem_Id, rtl::Currency pPercentual)
{
    // The locking read and the updates share this connection. The lock belongs to its transaction,
    // so updating through another connection would wait on the very row locked here.
    db::Connection* c = Gravacao();
    const rtl::Currency tarifa = vendas::Consultar<rtl::Currency>(c, kSqlTarifaTravada, {{"Id", pPassagem_Id}}, "Tarifa");
    // The percentage is given in whole units, 5 meaning 5%. A fare of 87.35 at 5% gives 4.3675,
    // which is rounded to 4.37 and leaves 82.98. Rounding once, before the writes, makes all the
    // records carry the identical amount. A second discount is taken from the fare as already
    // reduced.
    const rtl::Currency valor = ArredondarCentavosMetadeLongeDoZero(tarifa * pPercentual / rtl::Currency(100));
    vendas::Executar(c, kSqlReduzirTarifa, {{"Valor", valor}, {"Id", pPassagem_Id}});
    vendas::Executar(c, kSqlReduzirComplemento, {{"Valor", valor}, {"Percentual", pPercentual}, {"Id", pPassagem_Id}});
    // The component receives the discount as a positive amount, although the fare went down by it.
    GravarMSGPA50Componente(pPassagem_Id, valor, "Desconto à vista", pPercentual);
}

// Changes the passenger on the ticket row and, if a history entry is given, records it afterwards.
// It opens no transaction level of its own, so the two writes stand or fall together only inside a
// transaction held by the caller. AlterarDadosPassageiroPassagem opens its own level and can also
// set the birth date.
void TSMVendas::AlterarDadosPassageiro(const std::shared_ptr<TMSGPA50>& pMSGP50,
                                       const std::shared_ptr<THistoricoPassagem>& pHistorico)
{
    try {
        // A null pointer is replaced by a default-constructed record, so the update runs with that
        // record's default Id and fields. The substitute is a local of the try block because the
        // reference below must not outlive it.
        const TMSGPA50 vazio;
        const TMSGPA50& m = pMSGP50 ? *pMSGP50 : vazio;
        vendas::Executar(Gravacao(), kSqlDadosPassageiro,
                         {{"Nome", m.NomePass}, {"Documento", m.NumDoc}, {"OrgExp", m.OrgExp}, {"Fone", m.Fone}, {"Id", m.Id}});
        if (pHistorico) RegistrarHistoricoPassagem(Gravacao(), *pHistorico);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao atualizar dados do passageiro: ") + e.what());
    }
}

// Writes up to three things as one unit: the passenger on the ticket, the history entry and the
// birth date in the complement. Null data is replaced by a default record, and a null history
// entry is skipped.
void TSMVendas::AlterarDadosPassageiroPassagem(const std::shared_ptr<TDadosPassageiro>& pDados,
                                               const std::shared_ptr<THistoricoPassagem>& pHistorico)
{
    const TDadosPassageiro vazio;
    const TDadosPassageiro& d = pDados ? *pDados : vazio;
    db::Connection* c = Gravacao();
    // Each step raises under its own text; the level of the session's connection is undone on any.
    db::NivelTransacao nivel(c);
    try {
        vendas::Executar(c, kSqlDadosPassageiro,
                         {{"Nome", d.Passageiro_Nome},
                          {"Documento", d.Passageiro_Documento},
                          {"OrgExp", d.Passageiro_TipoDoc},
                          {"Fone", d.Passageiro_Telefone},
                          {"Id", d.Id}});
        // Uses the same connection as the update, so the history entry lies within the transaction
        // level opened above and disappears with it if the birth date fails afterwards.
        if (pHistorico) RegistrarHistoricoPassagem(c, *pHistorico);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao atualizar dados do passageiro: ") + e.what());
    }
    // A date value of 0 means that no birth date was given, and the stored one is then left
    // unchanged. This method therefore cannot be used to clear a birth date.
    if (d.Passageiro_DataNascimento.Value != 0) {
        try {
            // Only the date part is kept; a time of day that came with the value is dropped.
            db::TParamValues p = {{"Data", rtl::DateOf(d.Passageiro_DataNascimento)}, {"Id", d.Id}};
            vendas::Executar(c, kSqlNascimentoPassageiro, p);
        } catch (const std::exception& e) {
            throw rtl::Exception(std::string("Erro ao atualizar complemento do passageiro: ") + e.what());
        }
    }
    // Must stay the last step: leaving through an exception before this point skips the
    // confirmation, and the earlier writes are undone.
    nivel.Confirmar();
}

// Splits one moment over two columns: a value of 45000.75 stores the day 45000 in Venda and 0.75,
// which is 18:00, in Hora. The parameters are set one by one so that each is bound with its own
// type, date or time.
void TSMVendas::AtualizarDataHora(std::int32_t Passagem_Id, rtl::TDateTime DataHora)
{
    db::Query q;
    q.SetConnection(Gravacao());
    q.SetSQL(kSqlAtualizarDataHora);
    q.ParamByName("Venda").SetAsDateTime(rtl::DateOf(DataHora));
    q.ParamByName("Hora").SetAsTime(rtl::TimeOf(DataHora));
    q.ParamByName("Id").SetAsInteger(Passagem_Id);
    q.ExecSQL();
}
