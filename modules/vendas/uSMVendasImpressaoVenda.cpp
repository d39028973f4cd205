// TSMVendas: the print data of a confirmed sale. One call answers the ticket packet (one record per
// ticket of the sale: BPe items from Proc_ConsDadosVendaBPe, fiscal-printer, pre-printed-form and
// other-company items from the legacy ticket rows), the payment packet (every payment of the sale
// apportioned over its BPe tickets in proportion to each ticket's total, or the voucher's payment) and
// one layout per ticket on a computerised form. The same engine serves the two card-settlement
// generations (ImpressaoVendaGeracao.h): their payment lines come from the sale's settlement plans in a
// pass per ticket record instead of the apportionment.
//
// The call is read-mostly but runs in one transaction on the session's write connection: it may bind
// a stocked boarding ticket to a ticket, and the boarding-fee module it calls may issue e-tickets. A
// failure rolls all of that back; the sale confirmation that ALP_Id -1 asks for is written before the
// transaction and stays.
//
// Tables read: Venda, VendaItem, VendaItemECF, VendaItemBPe, VendaItemTerceiro, VendaTrechoItem,
// VendaPagamento, VendaPagamentoItem, the wallet tables, the voucher payment tables, MyOrb.MSGPA50,
// MyOrb.MSGPA50Complemento, MyOrb.DescontoItem, MyOrb.PassagemVinculo, DAVPassagem, the form product
// tables, Seccionamento, Localidade, UF, Linha, Horario, Viagem, Pessoa*, Usuarios; written:
// Venda.Confirmada, TicketEmbarqueEstoque.Passagem_Id.
#include "common/ZuCopiaCampos.h"
#include "common/ZuDesconto.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uBaseObject.h"
#include "common/uLayoutImpressao.h"
#include "common/uTipo.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/desconto/RegraPassagem.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/evento/uSMEvento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/CarregadorPacote.h"
#include "modules/vendas/CarregadorSql.h"
#include "modules/vendas/ImpressaoVendaCampos.h"
#include "modules/vendas/ImpressaoVendaGeracao.h"
#include "modules/vendas/ImpressaoVendaTEFCampos.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace vendas;
using data::TClientDataSet;

// ---- Statements -------------------------------------------------------------------------------------

const char* const kSqlConfirmada = "SELECT Confirmada FROM Venda WHERE Id = :Venda_Id";
const char* const kSqlConfirmar = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Venda_Id";

// Which kinds of item the sale has.
const char* const kSqlTiposItem =
    "SELECT EXISTS(SELECT 1 FROM VendaItem WHERE Venda_Id = :Venda_Id) AS VendaItem,"
    " EXISTS(SELECT 1 FROM VendaItemBPe WHERE Venda_Id = :Venda_Id) AS VendaItemBPe,"
    " EXISTS(SELECT 1 FROM VendaItemECF WHERE Venda_Id = :Venda_Id) AS VendaItemECF,"
    " EXISTS(SELECT 1 FROM VendaItemTerceiro WHERE Venda_Id = :Venda_Id) AS VendaItemTerceiro";

const char* const kSqlDadosVendaBPe = "CALL Proc_ConsDadosVendaBPe(:Venda_Id)";
// The card-settlement generation's BPe rows, with the older issuer columns.
const char* const kSqlDadosVendaBPe2 = "CALL Proc_ConsVendaBPe2(:Venda_Id)";

const char* const kSqlSeguroViagem =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Vinculada = :Id AND Tipo = 11 ORDER BY Id LIMIT 1";

// The terminal boarding ticket the ticket holds already (a plain read: should two prints of one ticket
// both find none, the unique key on Passagem_Id refuses the second binding and that print fails), and
// the free numbered ones of the boarding agency's confirmed batches from the lowest number. A
// candidate is taken by a locking read of its row alone (by key: no gap is locked, so prints binding
// neighbouring rows never wait on each other), skipping a row another print holds, and bound only
// while still free; so two prints never bind the same row, and a print whose candidate went takes the
// next one.
const char* const kSqlSequencialDaPassagem =
    "SELECT Numero FROM TicketEmbarqueEstoque WHERE Passagem_Id = :Id AND Numero IS NOT NULL LIMIT 1";
const char* const kSqlSequenciaisLivres =
    "SELECT E.Id, E.Numero FROM TicketEmbarqueEstoque E"
    " JOIN TicketEmbarque T ON T.Id = E.TicketEmbarque_Id"
    " JOIN Seccionamento S ON S.Id = T.Seccionamento_Id_Embarque"
    " WHERE E.Passagem_Id IS NULL AND E.Numero IS NOT NULL AND T.Confirmado = 1 AND S.Codigo = :Agencia"
    "   AND (E.Numero > :Numero OR (E.Numero = :Numero AND E.Id > :Id))"
    " ORDER BY E.Numero, E.Id LIMIT 20";
const char* const kSqlTomarSequencial =
    "SELECT Id FROM TicketEmbarqueEstoque WHERE Id = :Id AND Passagem_Id IS NULL FOR UPDATE SKIP LOCKED";
const char* const kSqlVincularSequencial =
    "UPDATE TicketEmbarqueEstoque SET Passagem_Id = :Passagem_Id WHERE Id = :Id AND Passagem_Id IS NULL";

const char* const kSqlComplementoBPe =
    "SELECT TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor, DescontoMsgPassagem, Desconto_Id,"
    " ICMSPercentagem, ICMSValor, OutrosTributosPercentagem, OutrosTributosValor"
    " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id";

const char* const kSqlComplementoECF =
    "SELECT TarifaTipo, TarifaReal, TarifaPromocional, DescontoMsgPassagem, Desconto_Id"
    " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id";

// The DAV number of the ticket itself, or of the main ticket of a voucher.
const char* const kSqlDavPassagem = "SELECT Numero FROM DAVPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1";
const char* const kSqlDavVoucher =
    "SELECT D.Numero FROM MyOrb.PassagemVinculo V JOIN DAVPassagem D ON D.Passagem_Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Id AND V.Tipo = 10 ORDER BY V.Id, D.Id LIMIT 1";

const char* const kSqlFuncionario = "SELECT Pessoa_Id FROM PessoaFuncionario WHERE CodigoSAT = :Codigo LIMIT 1";

// The columns every sale-items query shares: sale, client, agency, seller and user.
#define ZU_ITEM_VENDA                                                                                     \
    " V.Id AS Venda_Id, EP.NomeUsual AS Empresa_NomeUsual, CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia_Emitente," \
    " VD.Nome AS Agente_Nome, U.Login AS Agente_Login, V.DataRegistro, V.HoraRegistro, CL.Nome AS Cliente_Nome," \
    " IFNULL(CLF.CPF, CLJ.CNPJ) AS Cliente_Documento"
#define ZU_ITEM_JUNCOES                                                                                   \
    " JOIN Venda V ON V.Id = I.Venda_Id"                                                                  \
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"                                             \
    " LEFT JOIN Pessoa VD ON VD.Id = V.Pessoa_Id_Vendedor"                                                \
    " LEFT JOIN Usuarios U ON U.IdUser = V.Usuarios_Id"                                                   \
    " LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente"                                                 \
    " LEFT JOIN PessoaFisica CLF ON CLF.Pessoa_Id = CL.Id"                                                \
    " LEFT JOIN PessoaJuridica CLJ ON CLJ.Pessoa_Id = CL.Id"

const char* const kSqlItensECF =
    "SELECT" ZU_ITEM_VENDA ", I.Id AS VendaItem_Id, P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie,"
    " P.Bilhete AS Numero, 1 AS Informatizado,"
    " (SELECT AP.ALP_Id FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "   WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id LIMIT 1) AS ALP_Id"
    " FROM VendaItemECF I JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id" ZU_ITEM_JUNCOES
    " LEFT JOIN PessoaEmpresa EE ON EE.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Codigo = P.Codigo)"
    " LEFT JOIN Pessoa EP ON EP.Id = EE.Pessoa_Id"
    " WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

const char* const kSqlItensFormulario =
    "SELECT" ZU_ITEM_VENDA ", I.Id AS VendaItem_Id, EE.Codigo, MI.Codigo AS Modelo, SI.Codigo AS Serie,"
    " PI.Numero, IFNULL(PIM.Informatizado, 0) AS Informatizado"
    " FROM VendaItem I"
    " JOIN ProdutoIndividual PI ON PI.Id = I.ProdutoIndividual_Id"
    " JOIN Produto PR ON PR.Id = PI.Produto_Id"
    " JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id"
    " JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id" ZU_ITEM_JUNCOES
    " LEFT JOIN PessoaEmpresa EE ON EE.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Pessoa_Id = PR.Pessoa_Id_Empresa)"
    " LEFT JOIN Pessoa EP ON EP.Id = PR.Pessoa_Id_Empresa"
    " WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

const char* const kSqlItensTerceiro =
    "SELECT" ZU_ITEM_VENDA ", I.Id AS VendaItem_Id, P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie,"
    " P.Bilhete AS Numero, 0 AS Informatizado"
    " FROM VendaItemTerceiro I JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id" ZU_ITEM_JUNCOES
    " LEFT JOIN PessoaEmpresa EE ON EE.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Codigo = P.Codigo)"
    " LEFT JOIN Pessoa EP ON EP.Id = EE.Pessoa_Id"
    " WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

// The legacy ticket of an item by company ("0"-padded, or a ticket without one) and padded identity.
// :ECF = 1 names the stops by origin and destination, otherwise by boarding and alighting. The trip
// is the first confirmed one of a schedule of the line and direction leaving at the departure.
const char* const kSqlPassagemItem =
    "SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.Tipo,"
    " IFNULL(VTI.VendaTrecho_Id, 0) AS VendaTrecho_Id, IFNULL(VTI.Id, 0) AS VendaTrechoItem_Id,"
    " IF(:ECF = 1, CONCAT(LO.Nome, '=', LD.Nome), CONCAT(SE.Nome, ' x ', SDE.Nome)) AS Descricao,"
    " IF(:ECF = 1, CONCAT(P.CodOrig, '-', SO.Nome), CONCAT(P.CodEmb, '-', SE.Nome)) AS Embarque,"
    " IF(:ECF = 1, CONCAT(P.CodDes, '-', SD.Nome), CONCAT(P.Desemb, '-', SDE.Nome)) AS Desembarque,"
    " SO.Nome AS Embarque_Nome, SD.Nome AS Desembarque_Nome,"
    " CAST(IFNULL(C.IntermediacaoValor, 0) AS DECIMAL(18,4)) AS IntermediacaoValor,"
    " CAST(IFNULL(C.TaxaServicoValor, 0) AS DECIMAL(18,4)) AS TaxaServicoValor,"
    " P.CodAgExt, P.Operador, P.Venda, P.DataCaixa, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodLin,"
    " " ZU_SENTIDO_TEXTO " AS Sentido, P.Categ, P.Poltrona, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"
    " CAST(IFNULL(P.Tarifa, 0) AS DECIMAL(18,4)) AS Tarifa,"
    " CAST(IFNULL(P.Balsa, 0) AS DECIMAL(18,4)) AS Balsa, CAST(IFNULL(P.Pedagio, 0) AS DECIMAL(18,4)) AS Pedagio,"
    " IF(:ECF = 1, SO.Id, SE.Id) AS Embarque_Id, IF(:ECF = 1, SD.Id, SDE.Id) AS Desembarque_Id,"
    " IF(:ECF = 1, UO.Sigla, UE.Sigla) AS Embarque_UF, IF(:ECF = 1, UO.Id, UE.Id) AS UFEmb_Id,"
    " IF(:ECF = 1, UD.Sigla, UDE.Sigla) AS Desembarque_UF, IF(:ECF = 1, UD.Id, UDE.Id) AS UFDesemb_Id,"
    " Func_LinhaPrefixoANTT(P.Linha, P.Categ, TIMESTAMP(DATE(P.Venda), IFNULL(P.Hora, '00:00:00'))) AS Linha_Prefixo,"
    " VG.Id AS Viagem_Id, Func_ViagemItemPlataforma(VG.Id, SE.Id) AS Plataforma,"
    " Func_LinhaKmPercurso(P.CodLin, P.CodDes, P.Sentido) AS KMPercurso, VG.Tipo AS Viagem_Tipo,"
    " CAST(IFNULL(P.Seguro, 0) AS DECIMAL(18,4)) AS Seguro, CAST(IFNULL(P.TaxaEmb, 0) AS DECIMAL(18,4)) AS TaxaEmb,"
    " CAST(" ZU_ADICIONAL " AS DECIMAL(18,4)) AS Adicional, " ZU_DESCONTOS_PASSAGEM ","
    " P.TipoBilh, P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone,"
    " (SELECT AP.ALP_Id FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "   WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id LIMIT 1) AS ALP_Id,"
    " C.DescontoPercentagem AS DescontoPercentual, IF(C.Id IS NULL, 0, 1) AS ExisteComplemento, C.Desconto_Id"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN VendaTrechoItem VTI ON VTI.Id = (SELECT MIN(X.Id) FROM VendaTrechoItem X WHERE X.Passagem_Id = P.Id)"
    " LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    " LEFT JOIN Localidade LSO ON LSO.Id = SO.Localidade_Id LEFT JOIN UF UO ON UO.Id = LSO.UF_Id"
    " LEFT JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    " LEFT JOIN Localidade LSD ON LSD.Id = SD.Localidade_Id LEFT JOIN UF UD ON UD.Id = LSD.UF_Id"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " LEFT JOIN Localidade LSE ON LSE.Id = SE.Localidade_Id LEFT JOIN UF UE ON UE.Id = LSE.UF_Id"
    " LEFT JOIN Seccionamento SDE ON SDE.Codigo = P.Desemb"
    " LEFT JOIN Localidade LSDE ON LSDE.Id = SDE.Localidade_Id LEFT JOIN UF UDE ON UDE.Id = LSDE.UF_Id"
    " LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    " LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id"
    " LEFT JOIN Viagem VG ON VG.Id = (SELECT V.Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id"
    "   WHERE H.Linha_Id = L.Id AND H.Sentido = " ZU_SENTIDO_TEXTO " AND V.DataSaida = P.Saida"
    "     AND V.HoraSaida = P.HorInic AND V.Confirmado = 1 ORDER BY V.Id LIMIT 1)"
    " WHERE (P.Codigo IS NULL OR P.Codigo = LPAD(:Empresa, 5, '0')) AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY P.Id LIMIT 1";

// The BPe tickets of the sale with the total each one is apportioned by.
const char* const kSqlRateio =
    "SELECT P.Id, CAST(IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.TaxaEmb, 0)"
    " + IFNULL(P.Balsa, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS DECIMAL(18,4)) AS Total"
    " FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE VB.Venda_Id = :Venda_Id ORDER BY VB.Id";

const char* const kSqlPagamentosVenda =
    "SELECT VP.Tipo, VP.Valor, VPI.QtdParcela, VPI.CartaoBandeira, VPI.Comprovante1Via, VPI.Comprovante2Via,"
    " VPI.AutorizacaoCodigo, VPI.ComprovanteNSU, CD.Id AS CarteiraDigital_Id, CDI.Id AS CarteiraDigitalItem_Id,"
    " CP.NomeUsual AS CarteiraDigital_Nome"
    " FROM VendaPagamento VP"
    " LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " LEFT JOIN CarteiraDigitalItemVendaPagamento L ON L.VendaPagamento_Id = VP.Id"
    " LEFT JOIN CarteiraDigitalItem CDI ON CDI.Id = L.CarteiraDigitalItem_Id"
    " LEFT JOIN CarteiraDigital CD ON CD.Id = CDI.CarteiraDigital_Id"
    " LEFT JOIN Pessoa CP ON CP.Id = CD.Pessoa_Id"
    " WHERE VP.Venda_Id = :Venda_Id ORDER BY VP.Id, VPI.Id, L.Id";

// The card-settlement generations' settlement plans of a confirmed sale, one row per payment plan (its
// lowest settlement and that settlement's lowest card record), by plan; a sale without plans gives one
// row with a NULL plan. The plan is the settlement's own (a plan without its Planopagto row still
// counts). The authorisation code is the receipt NSU when the stored code is one blank or
// NULL.
const char* const kSqlPlanosVenda =
    "SELECT V.Id, PA.Planopagto_Id AS PlanoPagamento_Id, PP.Descricao AS FormaDePagamento, PA.Valor, PA.ValorPago,"
    " IFNULL(T.QtdParcela, 0) AS QtdParcelaTEF, B.Descricao AS Bandeira, T.BandeiraTEF_Id, T.Comprovante1Via,"
    " T.Comprovante2Via,"
    " IF(T.CodigoAutorizacao = ' ' OR T.CodigoAutorizacao IS NULL, T.NSUComprovante, T.CodigoAutorizacao)"
    "   AS CodigoAutorizacao, T.NSU"
    " FROM Venda V"
    " LEFT JOIN VendaPlanoAcerto VPA ON VPA.Venda_Id = V.Id"
    " LEFT JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    " LEFT JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id"
    " LEFT JOIN PlanoAcertoTEF PT ON PT.Id = (SELECT MIN(X.Id) FROM PlanoAcertoTEF X WHERE X.PlanoAcerto_Id = PA.Id)"
    " LEFT JOIN AcertoTEF T ON T.Id = PT.AcertoTEF_Id"
    " LEFT JOIN BandeiraTEF B ON B.Id = T.BandeiraTEF_Id"
    " WHERE V.Id = :Venda_Id AND V.Confirmada = 1"
    "   AND (VPA.Id IS NULL OR VPA.Id = (SELECT MIN(X.Id) FROM VendaPlanoAcerto X JOIN PlanoAcerto Y ON Y.Id = X.PlanoAcerto_Id"
    "     WHERE X.Venda_Id = V.Id AND Y.Planopagto_Id <=> PA.Planopagto_Id))"
    " ORDER BY PA.Planopagto_Id, VPA.Id";

const char* const kSqlAlpTransacaoWeb =
    "SELECT Situacao, TipoPagamento FROM AlpTransacaoWeb WHERE ALP_Id = :ALP_Id ORDER BY Id LIMIT 1";

// The voucher's payment plans, one row per plan, with its card record when there is one. The
// authorisation code is the receipt NSU when the stored code is one blank or NULL.
const char* const kSqlPlanosAlp =
    "SELECT PA.Id, PA.Planopagto_Id, PA.Valor, PA.ValorPago, IFNULL(T.QtdParcela, 0) AS QtdParcela,"
    " B.Descricao AS Bandeira, T.Comprovante1Via, T.Comprovante2Via,"
    " IF(T.CodigoAutorizacao = ' ' OR T.CodigoAutorizacao IS NULL, T.NSUComprovante, T.CodigoAutorizacao)"
    "   AS CodigoAutorizacao, T.NSU"
    " FROM ALP A JOIN ALPPlanoAcerto AA ON AA.ALP_Id = A.Id"
    " JOIN PlanoAcerto PA ON PA.Id = AA.PlanoAcerto_Id"
    " LEFT JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id"
    " LEFT JOIN PlanoAcertoTEF PT ON PT.Id = (SELECT MIN(X.Id) FROM PlanoAcertoTEF X WHERE X.PlanoAcerto_Id = PA.Id)"
    " LEFT JOIN AcertoTEF T ON T.Id = PT.AcertoTEF_Id"
    " LEFT JOIN BandeiraTEF B ON B.Id = T.BandeiraTEF_Id"
    " WHERE A.Id = :ALP_Id ORDER BY PA.Id";

// ---- Field copies -----------------------------------------------------------------------------------

using Copia = TCopiaCampo;

// The BPe record's fields filled from the procedure's row.
const Copia kCopiasBPe[] = {
    {"Id"}, {"Codigo"}, {"Empresa"}, {"Modelo"}, {"Serie"}, {"Bilhete"}, {"DataVenda", "Venda"}, {"DataCaixa"},
    {"DataViagem", "Viagem_DataSaida"}, {"HoraViagem", "Viagem_HoraSaida"}, {"Linha_Codigo"}, {"Linha_Descricao"},
    {"Linha_Prefixo"}, {"Linha_Passagem_Codigo"}, {"Linha_Passagem_Descricao"}, {"Sentido"}, {"Categoria", "Categ"},
    {"Poltrona"}, {"Origem_Codigo", "CodOrig"}, {"Destino_Codigo", "CodDes"}, {"Embarque_Id"}, {"Embarque_Codigo"},
    {"Embarque_Nome"}, {"Embarque_UF"}, {"Embarque_CodigoIBGE"}, {"Desembarque_Id"}, {"Desembarque_Codigo"},
    {"Desembarque_Nome"}, {"Desembarque_UF"}, {"Desembarque_CodigoIBGE"}, {"Tarifa"}, {"Seguro"},
    {"TaxaEmbarque", "TaxaEmb"}, {"Adicional"}, {"Descontos"}, {"IntermediacaoValor"}, {"IntermediacaoPercentagem"},
    {"DescontoPercentual"}, {"TipoBilhete", "TipoBilh"}, {"Situacao", "SitBilh"}, {"Passageiro_CPF"},
    {"Passageiro_Nome"}, {"Passageiro_NumeroDocto", "Passageiro_NumDocto"},
    {"Passageiro_OrgExpDocto", "Passageiro_TipoDocto"}, {"Passageiro_Telefone"}, {"ALP_Id"}, {"Venda_Id"},
    {"Cliente_Nome"}, {"Cliente_Documento"}, {"VendaItem_Id"}, {"Tipo"}, {"ExisteComplemento"},
    {"AgenciaEmitente_RazaoSocial"}, {"AgenciaEmitente_CNPJ"}, {"AgenciaEmitente_Codigo"}, {"AgenciaEmitente_Nome"},
    {"AgenciaEmitente_Endereco"}, {"AgenciaEmitente_EnderecoBairro"}, {"AgenciaEmitente_Localidade"},
    {"AgenciaEmitente_UF"}, {"AgenciaEmitente_CodigoIBGE"}, {"AgenciaAutorizada_Codigo"}, {"AgenciaAutorizada_Nome"},
    {"AgenciaAutorizada_Endereco"}, {"AgenciaAutorizada_Localidade"}, {"AgenciaAutorizada_UF"},
    {"AgenciaAutorizada_CodigoIBGE"}, {"AgenteEmitente_Codigo"}, {"AgenteEmitente_Nome"}, {"AgenteEmitente_Login"},
    {"Categoria_CodigoZGV"}, {"BPeTipoServico_Codigo"}, {"BPeTipoServico_Descricao"}, {"Embarque_ViagemData"},
    {"Embarque_ViagemHora"}, {"Viagem_Tipo"}, {"Viagem_Plataforma"}, {"Viagem_SeccInicioIBGE"},
    {"Viagem_SeccInicioUF"}, {"Viagem_SeccFimIBGE"}, {"Viagem_SeccFimUF"}, {"Viagem_DataSaida"},
    {"Viagem_HoraSaida"}, {"EmpresaEmitente_TAR"}, {"EmpresaEmitente_CRT"}, {"EmpresaEmitente_CNAE"},
    {"EmpresaEmitente_Id"}, {"EmpresaEmitente_RazaoSocial"}, {"EmpresaEmitente_NomeFantasia"},
    {"EmpresaEmitente_CNPJ"}, {"EmpresaEmitente_IE"}, {"EmpresaEmitente_IM"}, {"EmpresaEmitente_Logradouro"},
    {"EmpresaEmitente_Numero"}, {"EmpresaEmitente_Bairro"}, {"EmpresaEmitente_CEP"}, {"EmpresaEmitente_Municipio"},
    {"EmpresaEmitente_CodigoIBGE"}, {"EmpresaEmitente_UF"}, {"ChaveAcesso"}, {"Protocolo"}, {"DataHoraRegistroBPe"},
    {"TipoCortesia"}, {"IsentarCobrancaImpostos"}, {"IsentarGeral"}, {"BPeTipoCST_Codigo"},
    {"BPeTipoCST_CodigoParcial"}, {"BPeTipoCST_CobrarICMS"}, {"Pedagio"}, {"Balsa"}, {"ConsultaPublica"},
    {"URLQRCode"}, {"VendaTrecho_Id"}, {"VendaTrechoItem_Id"}, {"VendaBilheteMensagem"}, {"Viagem_Id", "ViagemId"},
    {"TaxaServicoValor"}, {"TaxaServicoPercentagem"},
};

// The fields of a fiscal-printer, form or other-company record filled from the ticket's row.
const Copia kCopiasItem[] = {
    {"Id"}, {"Codigo"}, {"Empresa"}, {"Modelo"}, {"Serie"}, {"Bilhete"}, {"Descricao"},
    {"AgenteEmitente_CodigoSAT", "Operador"}, {"DataVenda", "Venda"}, {"DataCaixa"}, {"DataSaida", "Saida"},
    {"DataViagem", "Viagem"}, {"Linha_Codigo", "CodLin"}, {"Sentido"}, {"Categoria", "Categ"}, {"Poltrona"},
    {"Origem_Codigo", "CodOrig"}, {"Destino_Codigo", "CodDes"}, {"Embarque_Codigo", "CodEmb"}, {"Embarque_UF"},
    {"UFEmb_Id"}, {"Desembarque_Codigo", "Desemb"}, {"Desembarque_UF"}, {"UFDesemb_Id"}, {"Embarque"},
    {"Desembarque"}, {"Plataforma"}, {"Prefixo", "Linha_Prefixo"}, {"Seguro"}, {"TaxaEmbarque", "TaxaEmb"},
    {"Adicional"}, {"DescontoRecurso"}, {"DescontoEfetivo"}, {"DescontoLimite"}, {"DescontoAutorizado"},
    {"DescontoItem_Id"}, {"TipoBilhete", "TipoBilh"}, {"Situacao", "SitBilh"}, {"Passageiro_Nome", "NomePass"},
    {"Passageiro_NumeroDocto", "NumDoc"}, {"Passageiro_OrgExpDocto", "OrgExp"}, {"Passageiro_Telefone", "Fone"},
    {"ALP_Id"}, {"Tipo"}, {"AgenciaEmitente_Codigo", "CodAgExt"}, {"Viagem_Tipo"}, {"Pedagio"}, {"Balsa"},
    {"VendaTrecho_Id"}, {"VendaTrechoItem_Id"},
};
const Copia kCopiasItemECF[] = {{"DescontoPercentual"}, {"ExisteComplemento"}};
// The card-settlement generation: the stops' agencies of every kind of item, and the older issuer
// fields of a BPe row.
const Copia kCopiasItemParadas[] = {{"Embarque_Id"}, {"Desembarque_Id"}};
const Copia kCopiasBPeEmitente[] = {
    {"Empresa_TAR"}, {"EmpresaEmitenteJuridica_Id"}, {"EmpresaEmitente_Nome"}, {"EmpresaEmitente_NomeUsual"},
    {"EmpresaEmitenteJuridica_CNPJ"}, {"EmpresaEmitenteJuridica_IE"}, {"EmpresaEmitenteJuridica_IM"},
    {"EmpresaEmitenteEndereco_Logradouro"}, {"EmpresaEmitenteEndereco_Numero"}, {"EmpresaEmitenteEndereco_Bairro"},
    {"EmpresaEmitenteEndereco_CEP"}, {"EmpresaEmitenteLocalidade_Nome"}, {"EmpresaEmitenteLocalidade_CodigoIBGE"},
    {"EmpresaEmitenteUF_UF"},
};
const Copia kCopiasItemOutros[] = {{"Embarque_Nome"}, {"Desembarque_Nome"}, {"Desconto_Id"}};

// The fields filled from the sale-items row.
const Copia kCopiasVendaItem[] = {
    {"Empresa_NomeUsual"}, {"Agencia_Emitente"}, {"Agente_Nome"}, {"Agente_Login"}, {"Venda_Id"},
    {"Cliente_Nome"}, {"Cliente_Documento"}, {"VendaItem_Id"}, {"DataRegistro"}, {"HoraRegistro"},
};

bool NaLista(const std::string& valor, std::initializer_list<std::string_view> lista)
{
    for (std::string_view v : lista)
        if (rtl::SameText(valor, std::string(v))) return true;
    return false;
}

// The ticket types that never carry a boarding-fee code.
bool SemTaxaEmbarque(const std::string& tipoBilh) { return NaLista(tipoBilh, {"04", "13", "24", "25", "27"}); }

// The card brand code of a payment item.
std::int32_t CodigoBandeira(const std::string& b)
{
    if (b == "Visa" || b == "Visa Electron") return 1;
    if (b == "Mastercard" || b == "MASTERCARD") return 2;
    if (b == "American Express") return 3;
    if (b == "Sorocred") return 4;
    if (b == "Elo Debito") return 5;
    if (b == "Diners") return 6;
    return 99;
}

// The values of the current ticket the boarding-fee step needs.
struct PassagemTaxa {
    std::int32_t Id = 0;
    std::string Empresa, TipoBilh, CodEmb, CodAgExt;
    rtl::Currency TaxaEmb;
    double KMPercurso = 0;
};

PassagemTaxa LerPassagemTaxa(const db::Query& q)
{
    PassagemTaxa p;
    p.Id = q.FieldByName("Id").AsInteger();
    p.Empresa = q.FieldByName("Empresa").AsString();
    p.TipoBilh = q.FieldByName("TipoBilh").AsString();
    p.CodEmb = q.FieldByName("CodEmb").AsString();
    p.CodAgExt = q.FieldByName("CodAgExt").AsString();
    p.TaxaEmb = q.FieldByName("TaxaEmb").AsCurrency();
    const data::TField& km = q.FieldByName("KMPercurso");
    p.KMPercurso = km.IsNull() ? 0.0 : km.AsFloat();
    return p;
}

// The whole of one print: its datasets, the payment descriptions met so far, the voucher-line flag
// and the tax rates and texts of the current ticket.
class ImpressaoVenda {
public:
    ImpressaoVenda(TSMVendas& vendas, GeracaoImpressao geracao, std::int32_t venda, std::int32_t alp,
                   std::int32_t terminal, db::Connection* conexao)
        : vendas_(vendas), geracao_(geracao), venda_(venda), alp_(alp), terminal_(terminal), c_(conexao)
    {
        if (geracao_ == GeracaoImpressao::TEF)
            DefinirCampos(dados_, CamposImpressaoPassagemTEF());
        else
            DefinirCampos(dados_, kCamposImpressaoPassagem);
        if (geracao_ == GeracaoImpressao::Rateio)
            DefinirCampos(pagamento_, kCamposImpressaoPagamento);
        else
            DefinirCampos(pagamento_, CamposImpressaoPagamentoTEF());
    }

    void Executar();

    rtl::Variant Dados() const { return rtl::Variant(dados_.Data()); }
    rtl::Variant Pagamento() const { return rtl::Variant(pagamento_.Data()); }
    boost::json::array& Layouts() { return layouts_; }

private:
    data::TField& F(std::string_view nome) { return dados_.FieldByName(nome); }
    std::unique_ptr<db::Query> Abrir(const std::string& sql, const db::TParamValues& p)
    {
        return KorvaneServidor->GetDataSet(sql, c_, p);
    }
    static void Log(const std::string& texto) { KorvaneServidor->InserirLog(texto); }

    void LinhasBPe();
    void LinhasItens(const std::string& tipo);
    void TaxaEmbarque(const PassagemTaxa& p);
    void SequencialTerminal(const PassagemTaxa& p);
    void ComplementoBPe(std::int32_t id);
    void TributosBPe(const db::Query& q);
    void GratuidadeBPe(const db::Query& q);
    void DescontoRegra(const db::Query& q);
    void NumeroDAV(std::int32_t id, const std::string& modelo);
    void GratuidadeItem(const std::string& tipoBilh, bool ecf);
    void TributosItem(const db::Query& t);
    void ComplementoECF(const db::Query& t);
    void Layout(const db::Query& t, const db::Query& s);
    void Pagamentos(bool comRegistro);
    void PagamentosVenda(bool comRegistro, rtl::Currency& acerto, rtl::Currency& pago);
    void PagamentosAlp(bool comRegistro, rtl::Currency& acerto, rtl::Currency& pago);
    void PagamentosAcerto(rtl::Currency& acerto, rtl::Currency& pago);
    void LinhaPagamentoVenda(const db::Query& p, std::int32_t passagem, rtl::Currency valor, bool comRegistro);
    // The card-settlement generations: a payment pass per ticket record, no apportionment.
    bool PorAcerto() const { return geracao_ != GeracaoImpressao::Rateio; }
    bool Tef() const { return geracao_ == GeracaoImpressao::TEF; }
    void Descrever(const std::string& texto) { descricoes_.push_back(texto); }
    std::string PrimeiraDescricao() const { return descricoes_.empty() ? std::string(" ") : descricoes_.front(); }

    TSMVendas& vendas_;
    GeracaoImpressao geracao_;
    std::int32_t venda_, alp_, terminal_;
    db::Connection* c_;
    TClientDataSet dados_, pagamento_;
    std::vector<std::string> descricoes_;
    bool linhaVoucher_ = false;
    boost::json::array layouts_;
    double taxaICMS_ = 0, taxaOutros_ = 0;
    std::string textoICMS_, textoOutros_;
};

void ImpressaoVenda::Executar()
{
    auto tipos = Abrir(kSqlTiposItem, {{"Venda_Id", venda_}});
    bool algum = false;
    // In ascending order of the kind's name.
    for (const char* tipo : {"VendaItem", "VendaItemBPe", "VendaItemECF", "VendaItemTerceiro"}) {
        if (tipos->FieldByName(tipo).AsInteger() == 0) continue;
        algum = true;
        if (rtl::SameText(tipo, "VendaItemBPe"))
            LinhasBPe();
        else
            LinhasItens(tipo);
    }
    if (algum && !PorAcerto()) {
        // The sale-wide pass writes its totals into the last ticket record, when there is one.
        const bool comRegistro = !dados_.IsEmpty();
        if (comRegistro) {
            dados_.Last();
            dados_.Edit();
        }
        Pagamentos(comRegistro);
    }
    if (dados_.State() == data::dsEdit || dados_.State() == data::dsInsert) dados_.Post();
    dados_.First();
    pagamento_.First();
}

// ---- BPe tickets --------------------------------------------------------------------------------------

void ImpressaoVenda::LinhasBPe()
{
    // The sale id travels as a bound text.
    auto q = Abrir(Tef() ? kSqlDadosVendaBPe2 : kSqlDadosVendaBPe, {{"Venda_Id", std::to_string(venda_)}});
    const rtl::TDateTime agora = KorvaneServidor->GetDataHoraServidor();
    for (q->First(); !q->Eof(); q->Next()) {
        const std::int32_t id = q->FieldByName("Id").AsInteger();
        const std::string tipoBilh = q->FieldByName("TipoBilh").AsString();
        dados_.Append();
        CopiarCampos(dados_, *q, kCopiasBPe);
        if (Tef()) CopiarCampos(dados_, *q, kCopiasBPeEmitente);
        const data::TField& numero = q->FieldByName("AgenciaEmitente_EnderecoNumero");
        F("AgenciaEmitente_EnderecoNumero").SetAsInteger(numero.IsNull() ? 0 : rtl::StrToIntDef(rtl::Trim(numero.AsString()), 0));
        F("DataRegistro").SetAsDateTime(rtl::TDateTime(std::floor(agora.Value)));
        F("HoraRegistro").SetAsDateTime(rtl::TDateTime(agora.Value - std::floor(agora.Value)));
        F("VendaTrecho_Agrupada").SetAsBoolean(false);

        if (NaLista(tipoBilh, {"03", "12", "02"})) F("TarifaReal").SetAsCurrency(q->FieldByName("Tarifa").AsCurrency());
        F("Sequencial").SetAsInteger(0);

        F("Passagem_Id_Principal_SeguroViagem")
            .SetAsInteger(Consultar<std::int32_t>(c_, kSqlSeguroViagem, {{"Id", id}}, "Passagem_Id_Principal"));
        taxaICMS_ = 0;
        taxaOutros_ = 0;

        const PassagemTaxa taxa = LerPassagemTaxa(*q);
        TaxaEmbarque(taxa);
        SequencialTerminal(taxa);

        const bool complemento = q->FieldByName("ExisteComplemento").AsInteger() == 1;
        if (complemento) ComplementoBPe(id);
        if (!q->FieldByName("TipoCortesia").AsString().empty()) {
            const std::int32_t cortesia = q->FieldByName("CortesiaAutorizacaopassagem_Id").AsInteger();
            if (cortesia != 0) F("Desconto_Id").SetAsInteger(cortesia);
        }
        TributosBPe(*q);

        if (q->FieldByName("Tarifa").AsCurrency() <= rtl::Currency() && !rtl::SameText(tipoBilh, "01")) {
            Log("Tarifa = 0");
            if (q->FieldByName("TaxaEmb").AsCurrency() == rtl::Currency() &&
                q->FieldByName("Adicional").AsCurrency() == rtl::Currency())
                GratuidadeBPe(*q);
        } else {
            // The card-settlement generations settle while the record is built.
            if (PorAcerto()) Pagamentos(true);
            if (!complemento) DescontoRegra(*q);
        }
        NumeroDAV(id, q->FieldByName("Modelo").AsString());
        dados_.Post();
    }
}

// The boarding-fee code of the current ticket: the terminal turnstile's QR text, a stocked boarding
// ticket, or an e-ticket from the boarding-fee module.
void ImpressaoVenda::TaxaEmbarque(const PassagemTaxa& p)
{
    if (SemTaxaEmbarque(p.TipoBilh)) return;
    TSMEmbarqueVirtual embarque;
    // The card-settlement generation asks only the boarding-fee module, for any fee but 0 (a negative
    // one too), and marks no QR code.
    const bool reduzido = Tef();
    if (!reduzido && embarque.ValidarEmbarqueCatracaCuritiba(p.Id)) {
        try {
            F("QRCode_TaxaVirtual").SetAsString(embarque.GerarQRCodeCuritiba(p.Empresa, p.TipoBilh));
            F("QRCode_DescricaoTaxa").SetAsString(std::string());
            F("eQRCode").SetAsBoolean(true);
        } catch (const std::exception& e) {
            // Not a failure of the print: the message travels with the record.
            F("QRCode_Erro").SetAsString(e.what());
        }
        return;
    }
    rpc::Out<std::string> ticket;
    rpc::Out<bool> qr;
    rpc::Out<std::int32_t> estoque;
    if (!reduzido && embarque.ValidarTicketEmbarque(p.CodEmb, p.Id, ticket, qr, estoque)) {
        F("QRCode_TaxaVirtual").SetAsString(*ticket);
        F("QRCode_DescricaoTaxa").SetAsString(std::string());
        F("QRCode_Erro").SetAsString(std::string());
        F("eQRCode").SetAsBoolean(*qr);
        embarque.AtualizarTicketEmbarqueEstoque(*estoque, p.Id);
        return;
    }
    const bool comTaxa = reduzido ? p.TaxaEmb != rtl::Currency() : p.TaxaEmb > rtl::Currency();
    if (comTaxa && KorvaneServidor->VerificarEmissaoTaxaVirtual(p.Empresa, p.CodEmb, p.CodAgExt)) {
        const std::string orgao = KorvaneServidor->RetornaOrgaoReguladorPassagem(p.Id);
        rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> resposta;
        const bool ok = embarque.QRCode(p.Empresa, p.CodEmb, orgao, std::trunc(p.KMPercurso), p.Id, resposta);
        const std::shared_ptr<TRespostaEmbarqueVirtual> r =
            *resposta ? *resposta : std::make_shared<TRespostaEmbarqueVirtual>();
        if (ok) {
            F("QRCode_TaxaVirtual").SetAsString(r->Bilhete);
            F("QRCode_DescricaoTaxa").SetAsString(r->TarifaDescricao);
            if (!reduzido) F("eQRCode").SetAsBoolean(true);
        } else {
            F("QRCode_Erro").SetAsString(r->Erro);
        }
    }
}

// The sequence number of a terminal boarding ticket at the terminal that hands them out ("0209"):
// the one the ticket holds, else the lowest free one of the agency's stock, bound to the ticket here.
// No free one leaves Sequencial 0.
void ImpressaoVenda::SequencialTerminal(const PassagemTaxa& p)
{
    if (SemTaxaEmbarque(p.TipoBilh) || p.CodEmb != "0209") return;
    if (!Parametro().AsBoolean("HabilitarCodigoBarraCatracaCuritiba")) return;
    auto atual = Abrir(kSqlSequencialDaPassagem, {{"Id", p.Id}});
    if (!atual->IsEmpty()) {
        F("Sequencial").SetAsInteger(atual->FieldByName("Numero").AsInteger());
        return;
    }
    std::int32_t numero = -1, id = 0; // the last candidate tried
    for (;;) {
        auto livres = Abrir(kSqlSequenciaisLivres, {{"Agencia", p.CodEmb}, {"Numero", numero}, {"Id", id}});
        if (livres->IsEmpty()) return;
        for (livres->First(); !livres->Eof(); livres->Next()) {
            numero = livres->FieldByName("Numero").AsInteger();
            id = livres->FieldByName("Id").AsInteger();
            if (Abrir(kSqlTomarSequencial, {{"Id", id}})->IsEmpty()) continue;
            if (vendas::Executar(c_, kSqlVincularSequencial, {{"Passagem_Id", p.Id}, {"Id", id}}) == 1) {
                F("Sequencial").SetAsInteger(numero);
                return;
            }
        }
    }
}

void ImpressaoVenda::ComplementoBPe(std::int32_t id)
{
    auto c = Abrir(kSqlComplementoBPe, {{"Id", id}});
    if (c->IsEmpty()) return;
    CopiarCampo(F("Desconto_Id"), c->FieldByName("Desconto_Id"));
    CopiarCampo(F("TarifaReal"), c->FieldByName("TarifaReal"));
    CopiarCampo(F("TarifaPromocional"), c->FieldByName("TarifaPromocional"));
    CopiarCampo(F("DescontoValor"), c->FieldByName("DescontoValor"));
    CopiarCampo(F("TarifaTipo"), c->FieldByName("TarifaTipo"));
    F("Msg").SetAsString(std::string());
    if (rtl::AnsiSameText(c->FieldByName("TarifaTipo").AsString(), "Líquida"))
        F("Msg").SetAsString(c->FieldByName("DescontoMsgPassagem").AsString());
    CopiarCampo(F("ICMS"), c->FieldByName("ICMSPercentagem"));
    CopiarCampo(F("ICMSVlr"), c->FieldByName("ICMSValor"));
    CopiarCampo(F("Outros"), c->FieldByName("OutrosTributosPercentagem"));
    CopiarCampo(F("OutrosVlr"), c->FieldByName("OutrosTributosValor"));
    taxaICMS_ = c->FieldByName("ICMSPercentagem").IsNull() ? 0.0 : c->FieldByName("ICMSPercentagem").AsFloat();
    taxaOutros_ = c->FieldByName("OutrosTributosPercentagem").IsNull()
                      ? 0.0
                      : c->FieldByName("OutrosTributosPercentagem").AsFloat();
}

// A rate the complement does not give: the interstate equivalence for ICMS, the "OutrosTributos"
// setting for the other taxes, each over the fare less the discounts.
void ImpressaoVenda::TributosBPe(const db::Query& q)
{
    // An empty TarifaReal counts as 0.
    const long double b = (F("TarifaReal").IsNull() ? 0.0L : F("TarifaReal").AsCurrency().ToExtended()) -
                          q.FieldByName("Descontos").AsCurrency().ToExtended();
    if (taxaICMS_ == 0) {
        taxaICMS_ = vendas_.SMEvento().ICMSUFEquivalencia_Seccionamento(q.FieldByName("CodOrig").AsString(),
                                                                         q.FieldByName("CodDes").AsString());
        F("ICMS").SetAsFloat(taxaICMS_);
        F("ICMSVlr").SetAsFloat(ValorTributo(b, taxaICMS_));
    }
    if (taxaOutros_ == 0) {
        taxaOutros_ = vendas_.SMTarifa().OutrosTributos("OutrosTributos");
        F("Outros").SetAsFloat(taxaOutros_);
        F("OutrosVlr").SetAsFloat(ValorTributo(b, taxaOutros_));
    }
}

// A free BPe ticket: its reason joins the descriptions and it settles nothing.
void ImpressaoVenda::GratuidadeBPe(const db::Query& q)
{
    const std::string t = q.FieldByName("TipoBilh").AsString();
    struct Razao {
        const char* Tipo;
        const char* Texto;
    };
    static const Razao razoes[] = {
        {"06", "Autorização de viagem - Passe livre"}, {"08", "Gratuidade de criança"},
        {"05", "Passe livre empresarial"}, {"09", "Passe livre auditores e Agente de trabalho"},
        {"10", "Bilhete de viagem do jovem"}, {"11", "Bilhete de viagem do idoso"},
        {"16", "Transporte militar gratuito"}, {"26", "Transporte militar gratuito"}, {"17", "Cortesia"},
        {"23", "Gratuidade de criança"},
    };
    bool achou = false;
    for (const Razao& r : razoes)
        if (rtl::SameText(t, r.Tipo)) {
            Descrever(r.Texto);
            achou = true;
            break;
        }
    if (!achou && !Tef() && vendas_.TipoBilheteAcaoPromocional(t)) Descrever("Ação promocional");
    F("TipoPagamento").SetAsString(PrimeiraDescricao());
    F("Acerto_Valor").SetAsCurrency(rtl::Currency());
    F("Acerto_ValorPago").SetAsCurrency(rtl::Currency());
}

// The message of the discount rule in force for a ticket without a complement row.
void ImpressaoVenda::DescontoRegra(const db::Query& q)
{
    std::shared_ptr<TDescontoBusca> busca = desconto::BuscaDaPassagem(q, rtl::TDateTime());
    const data::TField& venda = q.FieldByName("Venda");
    const bool temViagem = !q.FieldByName("Viagem").IsNull();
    busca->DataVenda = temViagem && vendas_.VendaPorDataViagemVigencia(busca->DataViagem) ? busca->DataViagem
                       : venda.IsNull()                                                 ? rtl::TDateTime()
                                                                                        : venda.AsDateTime();
    busca->Funcionario_Id =
        Consultar<std::int32_t>(c_, kSqlFuncionario, {{"Codigo", q.FieldByName("Operador").AsString()}}, "Pessoa_Id");
    busca->TipoVeiculo_Id = vendas_.SMEvento().TipoVeiculo_Id(q.FieldByName("Categ").AsString());
    if (auto msg = desconto::MsgRegraPassagem(busca, q.FieldByName("DescontoRecurso").AsCurrency()))
        F("Msg").SetAsString(*msg);
}

void ImpressaoVenda::NumeroDAV(std::int32_t id, const std::string& modelo)
{
    auto d = Abrir(rtl::SameText(rtl::Trim(modelo), "VOUCHER") ? kSqlDavVoucher : kSqlDavPassagem, {{"Id", id}});
    if (!d->IsEmpty()) CopiarCampo(F("NumeroDAV"), d->FieldByName("Numero"));
}

// ---- Fiscal-printer, form and other-company items --------------------------------------------------

void ImpressaoVenda::LinhasItens(const std::string& tipo)
{
    const bool ecf = tipo == "VendaItemECF";
    const bool formulario = tipo == "VendaItem";
    auto s = Abrir(ecf ? kSqlItensECF : formulario ? kSqlItensFormulario : kSqlItensTerceiro, {{"Venda_Id", venda_}});
    Log("**** Consulta de venda open");
    if (!ecf) Log("**** Quantidade -> " + std::to_string(s->RecordCount()));
    for (s->First(); !s->Eof(); s->Next()) {
        auto t = Abrir(kSqlPassagemItem, {{"ECF", ecf ? 1 : 0},
                                          {"Empresa", s->FieldByName("Codigo").AsString()},
                                          {"Modelo", s->FieldByName("Modelo").AsString()},
                                          {"Serie", s->FieldByName("Serie").AsString()},
                                          {"Bilhete", s->FieldByName("Numero").AsString()}});
        if (!ecf) {
            Log("**** QItem open");
            Log("**** Quantidade -> " + std::to_string(t->RecordCount()));
        }
        if (t->IsEmpty()) {
            if (ecf) continue;
            Log("**** QItem de venda Zerado! Disparando except");
            GerarErro("Erro ao gerar impressão! Passagen(s) não encontrada!");
        }
        if (!ecf) Log("Inserindo dados no Impresso informatizado...");
        // A free ticket has no tax texts of its own: its layout gets none rather than the last ticket's.
        textoICMS_.clear();
        textoOutros_.clear();
        dados_.Append();
        CopiarCampos(dados_, *t, kCopiasItem);
        if (ecf)
            CopiarCampos(dados_, *t, kCopiasItemECF);
        else
            CopiarCampos(dados_, *t, kCopiasItemOutros);
        CopiarCampos(dados_, *s, kCopiasVendaItem);
        if (Tef()) {
            CopiarCampos(dados_, *t, kCopiasItemParadas);
            if (!ecf) CopiarCampo(F("EmpresaEmitente_NomeUsual"), s->FieldByName("Empresa_NomeUsual"));
        }
        CopiarCampo(F("HoraSaida"), t->FieldByName("HorInic"));
        CopiarCampo(F("HoraViagem"), t->FieldByName("HorPart"));
        const rtl::Currency tarifa = t->FieldByName("Tarifa").AsCurrency();
        F("Tarifa").SetAsFloat((tarifa + t->FieldByName("IntermediacaoValor").AsCurrency() +
                                t->FieldByName("TaxaServicoValor").AsCurrency())
                                   .ToDouble());
        for (const char* zero : {"IntermediacaoValor", "IntermediacaoPercentagem", "TaxaServicoValor",
                                 "TaxaServicoPercentagem"})
            F(zero).SetAsCurrency(rtl::Currency());
        F("Informatizado").SetAsBoolean(ecf || (formulario && s->FieldByName("Informatizado").AsInteger() == 1));
        F("TipoCortesia").SetAsString(std::string());
        F("IsentarCobrancaImpostos").SetAsBoolean(false);
        F("VendaTrecho_Agrupada").SetAsBoolean(false);
        if (!ecf) {
            F("BPeTipoCST_Codigo").SetAsString(std::string());
            F("BPeTipoCST_CodigoParcial").SetAsString(std::string());
            F("BPeTipoCST_CobrarICMS").SetAsBoolean(false);
        }

        TaxaEmbarque(LerPassagemTaxa(*t));
        const std::string tipoBilh = t->FieldByName("TipoBilh").AsString();
        if (tarifa <= rtl::Currency()) {
            if (ecf) Log("Tarifa = 0");
            if (t->FieldByName("TaxaEmb").AsCurrency() == rtl::Currency() &&
                t->FieldByName("Adicional").AsCurrency() == rtl::Currency())
                GratuidadeItem(tipoBilh, ecf);
        } else {
            if (!ecf) Log("Tarifa > 0");
            if (NaLista(tipoBilh, {"12", "15"}))
                Descrever("Cartão de crédito WEB/TELEVENDA");
            else
                Pagamentos(true);
            if (!ecf) Log("**** Formas de pagamento OK...");
            TributosItem(*t);
            if (!ecf) Log("**** Tarifa adicionada...");
            if (ecf) {
                if (t->FieldByName("ExisteComplemento").AsInteger() == 1)
                    ComplementoECF(*t);
                else
                    DescontoRegra(*t);
            }
        }
        if (formulario) {
            Log("**** Ok... pronto para gerar layout");
            if (s->FieldByName("Informatizado").AsInteger() == 1) Layout(*t, *s);
        }
        dados_.Post();
    }
}

// Every matching reason of a free fiscal-printer, form or other-company ticket joins the descriptions.
void ImpressaoVenda::GratuidadeItem(const std::string& t, bool ecf)
{
    struct Razao {
        const char* Tipo;
        const char* Ecf;    // nullptr: none for a fiscal-printer ticket
        const char* Outros; // nullptr: none for a form or other-company ticket
    };
    static const Razao razoes[] = {
        {"06", "Autorização de viagem - Passe livre", "Autorização de viagem - Passe livre"},
        {"08", "Gratuidade de criança", "Gratuidade de criança"},
        {"05", nullptr, "Passe livre empresarial"},
        {"09", "Passe livre auditores e Agente de trabalho", "Passe livre auditores e Agente de trabalho"},
        {"10", "Bilhete de viagem do jovem", "Bilhete de viagem do jovem"},
        {"11", "Bilhete de viagem do idoso", "Bilhete de viagem do idoso"},
        {"16", "Transporte militar gratuito", "Transporte militar gratuito"},
        {"26", "Transporte militar gratuito", nullptr},
        {"17", "Cortesia", "Cortesia"},
        {"22", nullptr, "Passe deficiente parcial"},
        {"23", "Gratuidade de criança", "Gratuidade de criança"},
    };
    for (const Razao& r : razoes) {
        const char* texto = ecf ? r.Ecf : r.Outros;
        if (texto && rtl::SameText(t, r.Tipo)) Descrever(texto);
    }
    F("TipoPagamento").SetAsString(PrimeiraDescricao());
    F("Acerto_Valor").SetAsCurrency(rtl::Currency());
    F("Acerto_ValorPago").SetAsCurrency(rtl::Currency());
}

// The taxes of a paying item: the outgoing ICMS rate of the origin agency's state and the
// "OutrosTributos" setting, over the stored fare; the texts for the form layout carry the amounts cut
// (not rounded) to cents.
void ImpressaoVenda::TributosItem(const db::Query& t)
{
    const std::string origem = StrZero(t.FieldByName("CodOrig").AsString(), 4);
    Log("*** ICMS Agencia " + origem);
    taxaICMS_ = vendas_.SMTarifa().ICMSAgencia(origem);
    Log("*** ICMS: " + rtl::FloatToStr(taxaICMS_));
    Log("*** Outros tributos");
    taxaOutros_ = vendas_.SMTarifa().OutrosTributos("OutrosTributos");
    Log("*** Outros tributos: " + rtl::FloatToStr(taxaOutros_));
    const long double tarifa = t.FieldByName("Tarifa").AsCurrency().ToExtended();
    F("ICMS").SetAsFloat(taxaICMS_);
    F("ICMSVlr").SetAsFloat(ValorTributo(tarifa, taxaICMS_));
    F("Outros").SetAsFloat(taxaOutros_);
    F("OutrosVlr").SetAsFloat(ValorTributo(tarifa, taxaOutros_));
    textoICMS_ = TextoTributo(tarifa, taxaICMS_);
    textoOutros_ = TextoTributo(tarifa, taxaOutros_);
}

void ImpressaoVenda::ComplementoECF(const db::Query& t)
{
    auto c = Abrir(kSqlComplementoECF, {{"Id", t.FieldByName("Id").AsInteger()}});
    if (c->IsEmpty()) return;
    CopiarCampo(F("Desconto_Id"), c->FieldByName("Desconto_Id"));
    if (!c->FieldByName("TarifaReal").IsNull())
        F("TarifaReal").SetAsCurrency(c->FieldByName("TarifaReal").AsCurrency() +
                                      t.FieldByName("IntermediacaoValor").AsCurrency() +
                                      t.FieldByName("TaxaServicoValor").AsCurrency());
    CopiarCampo(F("TarifaPromocional"), c->FieldByName("TarifaPromocional"));
    F("Msg").SetAsString(std::string());
    if (rtl::AnsiSameText(c->FieldByName("TarifaTipo").AsString(), "Líquida"))
        F("Msg").SetAsString(c->FieldByName("DescontoMsgPassagem").AsString());
}

// The positioned layout of a ticket on a computerised form, from its form template, with the payment
// descriptions met so far and the ticket's tax texts; its JSON joins the layout array (null when no
// layout could be built).
void ImpressaoVenda::Layout(const db::Query& t, const db::Query& s)
{
    const std::string modelo = s.FieldByName("Modelo").AsString();
    const std::string serie = s.FieldByName("Serie").AsString();
    const std::string numero = s.FieldByName("Numero").AsString();
    Log("Gerando layout de impressão Bilhete Nº " + numero);
    rtl::TStringList tipos;
    for (const std::string& d : descricoes_) tipos.Add(d);
    rpc::Out<std::shared_ptr<TLayout>> layout;
    vendas_.GerarLayoutImpressao_NEW(t.FieldByName("Codigo").AsString(), modelo, serie, numero, terminal_, layout, tipos,
                                     textoICMS_, textoOutros_, false);
    F("TituloImpressao").SetAsString(modelo + "-" + serie + "|" + numero);
    layouts_.push_back(TZuBaseObject::ObjetoParaJSON(*layout));
}

// ---- Payments --------------------------------------------------------------------------------------

// One payment pass: the sale's payments apportioned over its BPe tickets, or the voucher's payment.
// comRegistro: the current ticket record receives the descriptions and the settled totals.
void ImpressaoVenda::Pagamentos(bool comRegistro)
{
    Log("Venda: " + std::to_string(venda_) + " ALP: " + std::to_string(alp_));
    rtl::Currency acerto, pago;
    if (venda_ != 0 && alp_ == 0 && PorAcerto())
        PagamentosAcerto(acerto, pago);
    else if (venda_ != 0 && alp_ == 0)
        PagamentosVenda(comRegistro, acerto, pago);
    else
        PagamentosAlp(comRegistro, acerto, pago);
    Log("Valor do acerto: " + rtl::CurrToStr(acerto));
    Log("Valor do acerto pago: " + rtl::CurrToStr(pago));
    if (comRegistro) {
        F("Acerto_Valor").SetAsCurrency(acerto);
        F("Acerto_ValorPago").SetAsCurrency(pago);
    }
}

void ImpressaoVenda::PagamentosVenda(bool comRegistro, rtl::Currency& acerto, rtl::Currency& pago)
{
    Log("Buscando Formas de pagamento Venda: " + std::to_string(venda_));
    struct Rateio {
        std::int32_t Id;
        rtl::Currency Total;
    };
    std::vector<Rateio> passagens;
    rtl::Currency totalVenda;
    {
        auto r = Abrir(kSqlRateio, {{"Venda_Id", venda_}});
        for (r->First(); !r->Eof(); r->Next()) {
            passagens.push_back({r->FieldByName("Id").AsInteger(), r->FieldByName("Total").AsCurrency()});
            totalVenda += passagens.back().Total;
        }
    }
    auto p = Abrir(kSqlPagamentosVenda, {{"Venda_Id", venda_}});
    for (p->First(); !p->Eof(); p->Next()) {
        const rtl::Currency valor = p->FieldByName("Valor").AsCurrency();
        for (const Rateio& passagem : passagens) {
            // Four decimals, half to even, each share on its own: the lines of one payment may differ
            // from its value by those roundings. Tickets that total nothing take nothing.
            const rtl::Currency razao = totalVenda == rtl::Currency() ? rtl::Currency() : passagem.Total / totalVenda;
            const rtl::Currency parte = valor * razao;
            LinhaPagamentoVenda(*p, passagem.Id, parte, comRegistro);
            acerto += parte;
            pago += parte;
        }
    }
}

// One payment line of a sale payment with the amount given: the wallet, cash or card fields by its type,
// the type into the ticket record and the descriptions. passagem 0: a line without a ticket (the
// card-settlement generations have no Passagem_Id).
void ImpressaoVenda::LinhaPagamentoVenda(const db::Query& p, std::int32_t passagem, rtl::Currency valor, bool comRegistro)
{
    const std::string tipo = p.FieldByName("Tipo").AsString();
    pagamento_.Append();
    auto P = [&](std::string_view nome) -> data::TField& { return pagamento_.FieldByName(nome); };
    if (passagem != 0) P("Passagem_Id").SetAsInteger(passagem);
    P("Forma_Id").SetAsInteger(0);
    P("CarteiraDigital_Id").SetAsInteger(0);
    P("CarteiraDigital_Nome").SetAsString(std::string());
    P("CarteiraDigitalItem_Id").SetAsInteger(0);
    P("CarteiraDigital_Valor").SetAsCurrency(rtl::Currency());
    P("Forma").SetAsString(tipo);
    if (comRegistro) F("TipoPagamento").SetAsString(tipo);
    Descrever(tipo);
    if (rtl::SameText(tipo, "Dinheiro") || rtl::SameText(tipo, "Carteira digital")) {
        P("Cartao").SetAsBoolean(false);
        if (rtl::SameText(tipo, "Carteira digital")) {
            CopiarCampo(P("CarteiraDigital_Id"), p.FieldByName("CarteiraDigital_Id"));
            CopiarCampo(P("CarteiraDigital_Nome"), p.FieldByName("CarteiraDigital_Nome"));
            CopiarCampo(P("CarteiraDigitalItem_Id"), p.FieldByName("CarteiraDigitalItem_Id"));
            P("CarteiraDigital_Valor").SetAsCurrency(p.FieldByName("Valor").AsCurrency());
        }
    } else {
        P("Cartao").SetAsBoolean(true);
        CopiarCampo(P("Bandeira"), p.FieldByName("CartaoBandeira"));
        CopiarCampo(P("NSU"), p.FieldByName("ComprovanteNSU"));
        P("Bandeira_Id").SetAsInteger(CodigoBandeira(p.FieldByName("CartaoBandeira").AsString()));
        CopiarCampo(P("CodigoAutorizacao"), p.FieldByName("AutorizacaoCodigo"));
        CopiarCampo(P("Parcelas"), p.FieldByName("QtdParcela"));
        CopiarCampo(P("Comprovante1Via"), p.FieldByName("Comprovante1Via"));
        CopiarCampo(P("Comprovante2Via"), p.FieldByName("Comprovante2Via"));
        if (comRegistro) {
            CopiarCampo(F("Comprovante1Via"), p.FieldByName("Comprovante1Via"));
            CopiarCampo(F("Comprovante2Via"), p.FieldByName("Comprovante2Via"));
        }
    }
    P("Valor").SetAsCurrency(valor);
    P("ValorPago").SetAsCurrency(valor);
    pagamento_.Post();
}

// The card-settlement generations' sale path: the settlement plans of the sale, else its whole sale
// payments. The payment-lines flag lets only the first pass of the call write lines (and count them in
// its totals); later passes leave the totals 0.
void ImpressaoVenda::PagamentosAcerto(rtl::Currency& acerto, rtl::Currency& pago)
{
    Log("Buscando Formas de pagamento Venda: " + std::to_string(venda_));
    auto planos = Abrir(kSqlPlanosVenda, {{"Venda_Id", venda_}});
    // A NULL plan, like an empty result, is no settlement.
    const bool acertado = !planos->IsEmpty() && !planos->FieldByName("PlanoPagamento_Id").IsNull() &&
                          planos->FieldByName("PlanoPagamento_Id").AsInteger() != 0;
    if (!acertado) {
        auto p = Abrir(kSqlPagamentosVenda, {{"Venda_Id", venda_}});
        if (linhaVoucher_) return;
        linhaVoucher_ = true;
        for (p->First(); !p->Eof(); p->Next()) {
            const rtl::Currency valor = p->FieldByName("Valor").AsCurrency();
            LinhaPagamentoVenda(*p, 0, valor, true);
            acerto += valor;
            pago += valor;
        }
        return;
    }
    if (linhaVoucher_) return;
    linhaVoucher_ = true;
    for (planos->First(); !planos->Eof(); planos->Next()) {
        const std::int32_t plano = planos->FieldByName("PlanoPagamento_Id").AsInteger();
        const std::string parcelas = std::to_string(planos->FieldByName("QtdParcelaTEF").AsInteger());
        pagamento_.Append();
        auto P = [&](std::string_view nome) -> data::TField& { return pagamento_.FieldByName(nome); };
        P("Forma_Id").SetAsInteger(plano);
        std::string forma, descricao;
        if (plano == 10) {
            forma = descricao = "Dinheiro";
        } else if (plano == 15) {
            forma = "Cartão débito";
            descricao = "Cartão de débito";
        } else {
            forma = "Cartão crédito " + parcelas + "x";
            descricao = "Cartão de crédito " + parcelas + "x";
        }
        P("Forma").SetAsString(forma);
        F("TipoPagamento").SetAsString(descricao);
        Descrever(descricao);
        if (plano != 10) {
            if (plano == 28 || plano == 38 || plano == 39) {
                P("Cartao").SetAsBoolean(false);
            } else {
                P("Cartao").SetAsBoolean(true);
                CopiarCampo(P("Bandeira"), planos->FieldByName("Bandeira"));
                CopiarCampo(P("NSU"), planos->FieldByName("NSU"));
                CopiarCampo(P("Bandeira_Id"), planos->FieldByName("BandeiraTEF_Id"));
                CopiarCampo(P("CodigoAutorizacao"), planos->FieldByName("CodigoAutorizacao"));
                CopiarCampo(P("Parcelas"), planos->FieldByName("QtdParcelaTEF"));
                CopiarCampo(P("Comprovante1Via"), planos->FieldByName("Comprovante1Via"));
                CopiarCampo(P("Comprovante2Via"), planos->FieldByName("Comprovante2Via"));
                CopiarCampo(F("Comprovante1Via"), planos->FieldByName("Comprovante1Via"));
                CopiarCampo(F("Comprovante2Via"), planos->FieldByName("Comprovante2Via"));
            }
        }
        CopiarCampo(P("Valor"), planos->FieldByName("Valor"));
        CopiarCampo(P("ValorPago"), planos->FieldByName("ValorPago"));
        pagamento_.Post();
        acerto += planos->FieldByName("Valor").AsCurrency();
        pago += planos->FieldByName("ValorPago").AsCurrency();
    }
}

void ImpressaoVenda::PagamentosAlp(bool comRegistro, rtl::Currency& acerto, rtl::Currency& pago)
{
    Log("Buscando Formas de pagamento ALP: " + std::to_string(alp_));
    auto web = Abrir(kSqlAlpTransacaoWeb, {{"ALP_Id", alp_}});
    if (web->IsEmpty()) {
        auto planos = Abrir(kSqlPlanosAlp, {{"ALP_Id", alp_}});
        for (planos->First(); !planos->Eof(); planos->Next()) {
            acerto += planos->FieldByName("Valor").AsCurrency();
            pago += planos->FieldByName("ValorPago").AsCurrency();
            if (linhaVoucher_) continue;
            linhaVoucher_ = true;
            const std::int32_t plano = planos->FieldByName("Planopagto_Id").AsInteger();
            const char* forma = plano == 10   ? "Dinheiro"
                                : plano == 39 ? "PIX"
                                : plano == 15 ? "Cartão de débito"
                                              : "Cartão de crédito";
            pagamento_.Append();
            auto P = [&](std::string_view nome) -> data::TField& { return pagamento_.FieldByName(nome); };
            P("Cartao").SetAsBoolean(false);
            P("Forma").SetAsString(forma);
            if (comRegistro) F("TipoPagamento").SetAsString(forma);
            if (plano != 10 && plano != 39) {
                P("Cartao").SetAsBoolean(true);
                CopiarCampo(P("Bandeira"), planos->FieldByName("Bandeira"));
                CopiarCampo(P("Parcelas"), planos->FieldByName("QtdParcela"));
                CopiarCampo(P("Comprovante1Via"), planos->FieldByName("Comprovante1Via"));
                CopiarCampo(P("Comprovante2Via"), planos->FieldByName("Comprovante2Via"));
            }
            CopiarCampo(P("Valor"), planos->FieldByName("Valor"));
            CopiarCampo(P("ValorPago"), planos->FieldByName("ValorPago"));
            pagamento_.Post();
        }
        return;
    }
    Log("Buscando Formas de pagamento ALP WEB: " + std::to_string(alp_));
    if (comRegistro) {
        auto valor = [&](const char* nome) { return F(nome).IsNull() ? rtl::Currency() : F(nome).AsCurrency(); };
        // The ticket's amounts at four decimals, to cents with a tie to the even cent.
        const rtl::Currency total =
            ArredondarCentavosMetadePar(valor("Tarifa") + valor("TaxaEmbarque") + valor("Seguro") + valor("Adicional"));
        acerto = total;
        pago = total;
    }
    const std::string forma = web->FieldByName("TipoPagamento").AsString() == "D" ? "Cartão de débito" : "Cartão de crédito";
    if (comRegistro) F("TipoPagamento").SetAsString(forma);
    if (linhaVoucher_) return;
    linhaVoucher_ = true;
    pagamento_.Append();
    pagamento_.FieldByName("Forma").SetAsString(forma);
    Descrever(forma);
    pagamento_.Post();
}

} // namespace

bool vendas::ImprimirVendaGeracao(TSMVendas& vendas, GeracaoImpressao geracao, std::int32_t Venda_Id,
                                  std::int32_t ALP_Id, std::int32_t Terminal_Id, rpc::Out<rtl::Variant>& pDados,
                                  rpc::Out<rtl::Variant>& pPagamento, boost::json::array& Layout,
                                  rpc::Out<std::string>& pMsg)
{
    KorvaneServidor->InserirLog("ImprimirValidarPassagem_New -  12270");
    Layout = boost::json::array();
    pMsg = std::string();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // NULL is a sale not confirmed; no sale row reads the same.
    if (!Consultar<bool>(c, kSqlConfirmada, {{"Venda_Id", Venda_Id}}, "Confirmada"))
        pMsg = std::string("Venda não confirmada!\r\nnão é possível imprimir as passagens!");
    if (ALP_Id == -1) {
        // Committed at once: the confirmation stays when the print fails afterwards.
        vendas::Executar(c, kSqlConfirmar, {{"Venda_Id", Venda_Id}});
        pMsg = std::string();
    }
    if (!pMsg->empty()) return false;

    ImpressaoVenda impressao(vendas, geracao, Venda_Id, ALP_Id, Terminal_Id, c);
    vendas::TransacaoPropria("Erro ao imprimir venda: ", [&](db::Connection*) { impressao.Executar(); });
    pDados = impressao.Dados();
    pPagamento = impressao.Pagamento();
    Layout = std::move(impressao.Layouts());
    return true;
}

bool TSMVendas::ImprimirVendaPassagemFormaPagamentoRateio(std::int32_t Venda_Id, std::int32_t ALP_Id,
                                                          std::int32_t Terminal_Id, rpc::Out<rtl::Variant>& pDados,
                                                          rpc::Out<rtl::Variant>& pPagamento,
                                                          boost::json::array& Layout, rpc::Out<std::string>& pMsg)
{
    return vendas::ImprimirVendaGeracao(*this, vendas::GeracaoImpressao::Rateio, Venda_Id, ALP_Id, Terminal_Id, pDados,
                                        pPagamento, Layout, pMsg);
}
