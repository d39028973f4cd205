// TSMVendas: the tickets of a sale read back for the point of sale: every ticket with its sale, client
// and seller; the pending sale as priced-seat rows; the routines' ticket lists; cancelled, voucher and
// linked tickets; the amounts per passenger of a partial payment.
// Tables read: MyOrb.MSGPA50 (+Complemento, MemoriaCalculo, MSGPA90, DescontoItem, PassagemVinculo),
// Venda, VendaItem, VendaItemECF, VendaItemBPe, VendaItemTerceiro, ProdutoIndividual, Produto,
// ProdutoImpresso, ModeloImpresso, SerieImpresso, PessoaEmpresa, Pessoa, PessoaFisica, PessoaJuridica,
// Usuarios, Seccionamento, TipoBilhete, PassagemVendaCasada, VendaPlanoAcerto, PlanoAcerto,
// PlanoAcertoTEF, AcertoTEF, VendaPagamento, CortesiaAutorizacaoPassagem, CortesiaAutorizacao,
// CortesiaTipo, CupomDescontoItem, CupomDesconto, CarteiraDigitalItemCashback, CarteiraDigitalItem,
// Cashback, FidelidadePassagem, Fidelidade; routines Func_ValorSeguroViagem, Func_LinhaDescricao,
// Func_DescontoTipo, FUNC_SubstituicaoValorPago, Proc_ConsVendaItem1, Proc_ConsPassagemCancelamento.
#include "host/uSMContainer.h"
#include "common/ZuDialogs.h"
#include "modules/vendas/CarregadorPacote.h"
#include "modules/vendas/CarregadorSql.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"

#include <array>
#include <cctype>
#include <exception>
#include <string>

namespace {

using namespace vendas;

// The sale's items of the four kinds with their ticket: a printed form by the identity its company,
// form model, form series and form number make; the others by the ticket id they hold.
const char* const kItensDaVenda =
    " (SELECT VI.Id AS VendaItem_Id, VI.Venda_Id, PP.Id AS MSGPA50_Id, PIM.Informatizado"
    "    FROM VendaItem VI JOIN ProdutoIndividual PI ON PI.Id = VI.ProdutoIndividual_Id"
    "    JOIN Produto PR ON PR.Id = PI.Produto_Id JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"
    "    JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id"
    "    JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    "    JOIN MyOrb.MSGPA50 PP ON PP.Codigo = LPAD(PE.Codigo, 5, '0') AND PP.Modelo = LPAD(MI.Codigo, 10, ' ')"
    "     AND PP.Serie = LPAD(SI.Codigo, 5, ' ') AND PP.Bilhete = LPAD(PI.Numero, 10, '0')"
    "   WHERE VI.Venda_Id = :Venda_Id"
    "  UNION ALL SELECT E.Id, E.Venda_Id, E.MSGPA50_Id, 0 FROM VendaItemECF E WHERE E.Venda_Id = :Venda_Id"
    "  UNION ALL SELECT B.Id, B.Venda_Id, B.MSGPA50_Id, 0 FROM VendaItemBPe B WHERE B.Venda_Id = :Venda_Id"
    "  UNION ALL SELECT T.Id, T.Venda_Id, T.MSGPA50_Id, 0 FROM VendaItemTerceiro T WHERE T.Venda_Id = :Venda_Id) I";

// The 66 columns. Cartao: a card settlement among the sale's legacy plan lines, else (no plan line)
// a card payment.
const std::string kSqlPassagensDaVenda = std::string(
    "SELECT P.Id, IFNULL(P.MotViag, 0) AS MotivoViagem, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete,"
    " P.CodAgExt, P.Operador, P.Venda, P.Hora, P.DataCaixa, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodLin,"
    " CAST(" ZU_SENTIDO_TEXTO " AS CHAR(5)) AS Sentido, P.Categ, P.Poltrona, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"
    " P.Tarifa, P.Seguro, P.Pedagio, P.Balsa, P.TaxaEmb, Func_ValorSeguroViagem(P.Id) AS SeguroViagem,"
    " CAST(" ZU_ADICIONAL " AS DECIMAL(18,4)) AS Adicional,"
    " " ZU_DESCONTOS_PASSAGEM ", P.TipoBilh, TB.Descricao AS TipoBilhete_Descricao, P.SitBilh,"
    " IFNULL(C.Pessoa_Id, 0) AS Passageiro_Id, PFP.CPF, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, P.Tipo,"
    " IFNULL((SELECT MIN(VC.Id) FROM PassagemVendaCasada VC"
    "          WHERE VC.Passagem_Id_Ida = P.Id OR VC.Passagem_Id_Volta = P.Id), 0) AS PassagemVendaCasada,"
    " CAST(I.Informatizado AS SIGNED) = 1 AS Informatizado,"
    " CONCAT(SV.Codigo, ' - ', SV.Nome) AS Agencia_Emitente, V.Pessoa_Id_Cliente AS Cliente_Id,"
    " PC.Nome AS Cliente_Nome, IFNULL(PFC.CPF, PJC.CNPJ) AS Cliente_Documento, PV.Nome AS Agente_Nome,"
    " U.Login AS Agente_Login, V.DataRegistro, V.HoraRegistro, V.Id AS Venda_Id, P.NumReq AS RequisicaoDados,"
    " P.Acres AS ValorAcrescimo, P.Desconto AS ValorDesconto, I.VendaItem_Id,"
    " IF(EXISTS (SELECT 1 FROM VendaPlanoAcerto VPA WHERE VPA.Venda_Id = V.Id),"
    "    EXISTS (SELECT 1 FROM VendaPlanoAcerto VPA JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    "             JOIN PlanoAcertoTEF PAT ON PAT.PlanoAcerto_Id = PA.Id JOIN AcertoTEF T ON T.Id = PAT.AcertoTEF_Id"
    "            WHERE VPA.Venda_Id = V.Id),"
    "    EXISTS (SELECT 1 FROM VendaPagamento VP WHERE VP.Venda_Id = V.Id"
    "             AND VP.Tipo IN ('Cartão de crédito', 'Cartão de débito'))) AS Cartao,"
    " (SELECT CT.IsentarGeral FROM CortesiaAutorizacaoPassagem CAP"
    "   JOIN CortesiaAutorizacao CA ON CA.Id = CAP.CortesiaAutorizacao_Id JOIN CortesiaTipo CT ON CT.Id = CA.CortesiaTipo_Id"
    "  WHERE CAP.MSGPA50_Id = P.Id ORDER BY CAP.Id LIMIT 1) AS IsentarGeral,"
    " IFNULL((SELECT CDI.CupomDesconto_Id FROM CupomDescontoItem CDI WHERE CDI.MSGPA50_Id = P.Id"
    "          ORDER BY CDI.Id LIMIT 1), 0) AS CupomDesconto_Id,"
    " C.Viagem_Id, C.IntermediacaoValor"
    " FROM") + kItensDaVenda +
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " JOIN Venda V ON V.Id = I.Venda_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN PessoaFisica PFP ON PFP.Pessoa_Id = C.Pessoa_Id"
    " LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh"
    " LEFT JOIN Pessoa PC ON PC.Id = V.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaFisica PFC ON PFC.Pessoa_Id = PC.Id LEFT JOIN PessoaJuridica PJC ON PJC.Pessoa_Id = PC.Id"
    " LEFT JOIN Seccionamento SV ON SV.Id = V.Seccionamento_Id"
    " LEFT JOIN Pessoa PV ON PV.Id = V.Pessoa_Id_Vendedor"
    " LEFT JOIN Usuarios U ON U.IdUser = V.Usuarios_Id"
    " ORDER BY I.VendaItem_Id";

// The pending sale: each BPe ticket in force with its complement (required), its four agencies
// (required) and the optional passenger, coupon, courtesy, pricing, cash-back and loyalty rows. The
// columns carry the names of the priced-seat packet; what the packet fixes is filled after the read.
const char* const kSqlVendaPendente =
    "SELECT P.Id, P.CodLin AS Linha_Codigo, Func_LinhaDescricao(P.CodLin) AS Linha_Descricao,"
    " SE.Nome AS Embarque_Nome, SDE.Nome AS Desembarque_Nome, P.Categ AS Categoria_Codigo, P.Poltrona,"
    " CDI.Valor AS CashBack_Valor, PF.CPF AS Passageiro_CPF, IFNULL(PS.Nome, P.NomePass) AS Passageiro_Nome,"
    " P.OrgExp AS Passageiro_OrgaoExp, IFNULL(PF.RG, P.NumDoc) AS Passageiro_RG,"
    " COALESCE(C.PassageiroDataNascimento, PF.DataNascimento, DATE '1899-12-30') AS Passageiro_DataNascimento,"
    " IFNULL(PS.Telefone1, P.Fone) AS Passageiro_Celular, PS.eMail AS Passageiro_Email,"
    " P.TaxaEmb AS TaxaEmbarque, P.Seguro, P.Pedagio, P.Balsa,"
    " IFNULL(C.TarifaReal, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS TarifaTela,"
    " IFNULL(C.TarifaReal, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS TarifaPadrao,"
    " IFNULL(P.Tarifa, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS TarifaGravar,"
    " Func_DescontoTipo('Recurso', P.Id) AS DescontoRecurso, Func_DescontoTipo('Efetivo', P.Id) AS DescontoEfetivo,"
    " Func_DescontoTipo('Autorizado', P.Id) AS DescontoAutorizado, CD.Percentagem AS DescontoCupomDesconto,"
    " CUI.Valor AS DescontoCupomDescontoValor, Func_DescontoTipo('Limite', P.Id) AS DescontoLimite,"
    " 0 AS DescontoAvistaValor, 0 AS DescontoAVistaPercentual,"
    " IFNULL(P.Tarifa, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS TarifaLiquida,"
    " P.Seguro AS SeguroTemp, P.TaxaEmb AS TaxaEmbarqueTemp, " ZU_ADICIONAL " AS Adicional,"
    " " ZU_ADICIONAL " AS AdicionalTemp, Func_ValorSeguroViagem(P.Id) AS SeguroViagem,"
    " Func_DescontoTipo('Líquido', P.Id) AS DescontoLiquido,"
    " IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.TaxaEmb, 0)"
    "   + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0) AS Total,"
    " C.ICMSValor AS ICMS, C.OutrosTributosValor AS Outros, CD.Cupom AS CupomDesconto, P.Codigo AS Empresa_Codigo,"
    " P.Empresa AS Bilhete_Empresa, P.Modelo AS Bilhete_Modelo, P.Serie AS Bilhete_Serie, P.Bilhete AS Bilhete_Numero,"
    " IFNULL(PS.Telefone1, P.Fone) AS Passageiro_Telefone, C.Viagem_Id, " ZU_SENTIDO_TEXTO " AS Sentido,"
    " " ZU_SENTIDO_TEXTO " AS Marcacao_Sentido, P.CodOrig AS Origem_Codigo, SO.Nome AS Origem_Nome,"
    " P.CodDes AS Destino_Codigo, SD.Nome AS Destino_Nome, P.CodEmb AS Embarque_Codigo,"
    " P.Desemb AS Desembarque_Codigo, P.Venda AS DataVenda, PF.Sexo AS Passageiro_Genero,"
    " TIMESTAMP(IFNULL(P.Saida, '1899-12-30'), IFNULL(P.HorInic, '00:00:00')) AS DataHoraSaida,"
    " TIMESTAMP(IFNULL(P.Viagem, '1899-12-30'), IFNULL(P.HorPart, '00:00:00')) AS DataHoraViagem,"
    " (SELECT S.Id FROM MyOrb.MSGPA90 S WHERE S.Saida = P.Saida AND S.HorInic = P.HorInic AND S.CodLin = P.CodLin"
    "     AND S.Sentido = P.Sentido AND S.Poltrona = P.Poltrona AND S.CodOrig = P.CodOrig AND S.CodDes = P.CodDes"
    "     AND S.CodEmb = P.CodEmb AND S.Desemb = P.Desemb AND S.Agencia = P.CodAgExt AND S.Agente = P.OperConf"
    "     AND S.Viagem = P.Viagem AND S.HorPart = P.HorPart ORDER BY S.Id LIMIT 1) AS Semaforo_Id,"
    " P.Tipo, (SELECT PVI.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo PVI"
    "           WHERE PVI.Passagem_Id_Principal = P.Id AND PVI.Tipo = 2 ORDER BY PVI.Id LIMIT 1) AS PassagemVinculada_Id,"
    " C.Desconto_Id, IFNULL(C.TarifaReal, 0) + IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0)"
    "   AS TarifaReal, C.TarifaPromocional, C.TarifaTipo, C.ValorTotalPago, C.DescontoValor, C.DescontoPercentagem,"
    " C.DescontoMsgPassagem, C.DescontoBeneficio, C.IDAmigo AS AmigoCodigo, C.Pessoa_Id, P.TipoBilh,"
    " (SELECT CAP.CortesiaAutorizacao_Id FROM CortesiaAutorizacaoPassagem CAP WHERE CAP.MSGPA50_Id = P.Id"
    "   ORDER BY CAP.Id LIMIT 1) AS CortesiaAutorizacao_Id, P.Pedagio AS PedagioTemp, P.Balsa AS BalsaTemp,"
    " P.TipoBilh AS TipoBilhete, P.MotViag AS Motivo_Codigo, P.Poltrona IS NULL AS VendaEmAberto,"
    " MC.Precificacao_Id, MC.TarifaPraticada, MC.TarifaPrecificada, MC.MemoriaCalculo AS MemoriaDeCalculo,"
    " CB.Id AS CashBack_Id, CB.Descricao AS CashBack_Descricao, CB.Tipo AS CashBack_Tipo,"
    " CBI.Percentual AS CashBack_Percentagem, CDI.Valor AS CashBack_ValorTemp, C.Passageiro_Id,"
    " FI.Id AS Fidelidade_Id, FI.Descricao AS Fidelidade_Descricao, FP.Porcentagem AS Fidelidade_Percentual,"
    " FP.ValorDesconto AS Fidelidade_ValorDesconto,"
    " IF(TRIM(P.Modelo) LIKE 'BPE%',"
    "    FUNC_SubstituicaoValorPago((SELECT PVS.Passagem_Id_Principal FROM MyOrb.PassagemVinculo PVS"
    "                                 WHERE PVS.Passagem_Id_Vinculada = P.Id AND PVS.Tipo = 10 ORDER BY PVS.Id LIMIT 1)),"
    "    FUNC_SubstituicaoValorPago(P.Id)) AS ValorPagoSubstituicao"
    " FROM VendaItemBPe VB"
    " JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id"
    " JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " JOIN Seccionamento SE ON SE.Codigo = P.CodEmb JOIN Seccionamento SDE ON SDE.Codigo = P.Desemb"
    " JOIN Seccionamento SO ON SO.Codigo = P.CodOrig JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    " LEFT JOIN Pessoa PS ON PS.Id = C.Pessoa_Id LEFT JOIN PessoaFisica PF ON PF.Pessoa_Id = PS.Id"
    " LEFT JOIN CupomDescontoItem CUI ON CUI.Id = (SELECT MIN(X.Id) FROM CupomDescontoItem X WHERE X.MSGPA50_Id = P.Id)"
    " LEFT JOIN CupomDesconto CD ON CD.Id = CUI.CupomDesconto_Id"
    " LEFT JOIN MyOrb.MSGPA50MemoriaCalculo MC"
    "   ON MC.Id = (SELECT MAX(X.Id) FROM MyOrb.MSGPA50MemoriaCalculo X WHERE X.MSGPA50_Id = P.Id)"
    " LEFT JOIN CarteiraDigitalItemCashback CBI"
    "   ON CBI.Id = (SELECT MIN(X.Id) FROM CarteiraDigitalItemCashback X WHERE X.Passagem_Id = P.Id)"
    " LEFT JOIN CarteiraDigitalItem CDI ON CDI.Id = CBI.CarteiraDigitalItem_Id"
    " LEFT JOIN Cashback CB ON CB.Id = CBI.Cashback_Id"
    " LEFT JOIN FidelidadePassagem FP ON FP.Id = (SELECT MIN(X.Id) FROM FidelidadePassagem X WHERE X.MSGPA50_Id = P.Id)"
    " LEFT JOIN Fidelidade FI ON FI.Id = FP.Fidelidade_Id"
    " WHERE VB.Venda_Id = :Venda_Id AND P.SitBilh = 'N'"
    " ORDER BY VB.Id";

// The priced-seat packet's layout (the fields and types the seat confirmation fills and the ticket
// confirmation reads), in the order of the pending sale's columns.
const std::array<CampoCarga, 129> kCamposPendente = {
    CampoInteiro("Ordem"), CampoTexto("Linha_Codigo", 10), CampoTexto("Linha_Descricao", 100),
    CampoTexto("Embarque_Nome", 120), CampoTexto("Desembarque_Nome", 120), CampoTexto("Categoria_Codigo", 10),
    CampoInteiro("Poltrona"), CampoMoeda("CashBack_Valor"), CampoTexto("Passageiro_CPF", 20),
    CampoTexto("Passageiro_Nome", 100), CampoTexto("Passageiro_OrgaoExp", 20), CampoTexto("Passageiro_RG", 20),
    CampoDataHora("Passageiro_DataNascimento"), CampoTexto("Passageiro_Celular", 20),
    CampoTexto("Passageiro_Email", 100), CampoMoeda("TaxaEmbarque"), CampoMoeda("Seguro"), CampoMoeda("Pedagio"),
    CampoMoeda("Balsa"), CampoMoeda("TarifaTela"), CampoMoeda("TarifaPadrao"), CampoMoeda("TarifaGravar"),
    CampoMoeda("DescontoRecurso"), CampoMoeda("DescontoEfetivo"), CampoMoeda("DescontoAutorizado"),
    CampoMoeda("DescontoCupomDesconto"), CampoMoeda("DescontoCupomDescontoValor"), CampoMoeda("DescontoLimite"),
    CampoMoeda("DescontoAvistaValor"), CampoNumero("DescontoAVistaPercentual"), CampoMoeda("TarifaLiquida"),
    CampoMoeda("SeguroTemp"), CampoMoeda("TaxaEmbarqueTemp"), CampoMoeda("Adicional"), CampoMoeda("AdicionalTemp"),
    CampoNumero("SeguroViagem"), CampoMoeda("DescontoLiquido"), CampoMoeda("Total"), CampoNumero("ICMS"),
    CampoNumero("Outros"), CampoTexto("CupomDesconto", 30), CampoTexto("Empresa_Codigo", 5),
    CampoTexto("Bilhete_Empresa", 5), CampoTexto("Bilhete_Modelo", 10), CampoTexto("Bilhete_Serie", 10),
    CampoInteiro("Bilhete_Numero"), CampoTexto("Passageiro_Telefone", 20), CampoInteiro("Viagem_Id"),
    CampoTexto("Sentido", 10), CampoTexto("Marcacao_Sentido", 10), CampoTexto("Prefixo", 20),
    CampoTexto("Origem_Codigo", 10), CampoTexto("Origem_Nome", 120), CampoTexto("Destino_Codigo", 10),
    CampoTexto("Destino_Nome", 120), CampoTexto("Embarque_Codigo", 10), CampoTexto("Desembarque_Codigo", 10),
    CampoTexto("PoltronaEspecial", 20), CampoDataHora("DataVenda"), CampoTexto("Passageiro_Genero", 10),
    CampoTexto("Passageiro_Cidade_LocalidadeDescricao", 100), CampoInteiro("Passageiro_Cidade_LocalidadeId"),
    CampoTexto("Passageiro_TipoCadastro", 20), CampoLogico("Passageiro_EhDependente"), CampoTexto("MotivoViagem", 100),
    CampoDataHora("DataHoraSaida"), CampoDataHora("DataHoraViagem"), CampoLogico("Registrada"),
    CampoInteiro("Semaforo_Id"), CampoTexto("ModeloRmD", 10), CampoTexto("SerieRmD", 10), CampoInteiro("NumeroRmD"),
    CampoTexto("Tipo", 2), CampoLogico("VendaCasada"), CampoInteiro("PassagemVendaCasada_Id"),
    CampoInteiro("Contrato_ItinerarioID"), CampoMoeda("Contrato_ValorAcrescimo"), CampoMoeda("Contrato_ValorDesconto"),
    CampoInteiro("PassagemVinculada_Id"), CampoLogico("PassagemVinculada_Gravar"), CampoInteiro("Desconto_Id"),
    CampoMoeda("TarifaReal"), CampoMoeda("TarifaPromocional"), CampoTexto("TarifaTipo", 20),
    CampoTexto("RecursoTipo", 20), CampoNumero("ValorTotalPago"), CampoMoeda("DescontoValor"),
    CampoNumero("DescontoPercentagem"), CampoTexto("DescontoMsgPassagem", 60), CampoMoeda("DescontoBeneficio"),
    CampoInteiro("IdAmigo"), CampoInteiro("Pessoa_Id"), CampoLogico("ForcarTipoDeBilhete"),
    CampoInteiro("CortesiaAutorizacao_Id"), CampoMoeda("PedagioTemp"), CampoMoeda("BalsaTemp"),
    CampoLogico("PodeSobrePorReserva"), CampoLogico("MelhorIdade"), CampoLogico("VoucherConfigurado"),
    CampoLogico("MarcarTarifaMaior"), CampoTexto("TipoBilhete", 10), CampoTexto("Motivo_Codigo", 10),
    CampoLogico("VendaEmAberto"), CampoLogico("VendaCasadaIda"), CampoInteiro("Precificacao_Id"),
    CampoMoeda("TarifaPraticada"), CampoMoeda("TarifaPrecificada"), CampoMemo("MemoriaDeCalculo"),
    CampoTexto("Embarque_Alternativo", 10), CampoLogico("eEmissaoTrechoATrecho"),
    CampoLogico("JaTemDescontoPromocional"), CampoTexto("VendaCasada_Empresa", 5), CampoTexto("VendaCasada_Modelo", 10),
    CampoTexto("VendaCasada_Serie", 10), CampoInteiro("VendaCasada_Bilhete"), CampoInteiro("CashBack_Id"),
    CampoTexto("CashBack_Descricao", 60), CampoTexto("CashBack_Tipo", 20), CampoNumero("CashBack_Percentagem"),
    CampoMoeda("CashBack_ValorTemp"), CampoInteiro("PasseLivre_Id"), CampoInteiro("Passageiro_Id"),
    CampoLogico("PasseLivre_Acompanhante"), CampoInteiro("Fidelidade_Id"), CampoTexto("Fidelidade_Descricao", 60),
    CampoNumero("Fidelidade_Percentual"), CampoMoeda("Fidelidade_ValorDesconto"), CampoInteiro("Conexao_Id"),
    CampoMoeda("ValorPagoSubstituicao"),
};

// Tells whether a text can be turned into a 32-bit integer without failing. Nine digits are the
// limit because 999999999 fits below 2147483647, while a ten-digit text such as 9999999999 would
// make std::stoi throw. Empty text, signs, spaces and letters are refused as well.
bool SoDigitos(const std::string& s)
{
    if (s.empty() || s.size() > 9) return false;
    // The unsigned type matters: std::isdigit is undefined for negative values, which a plain char
    // can hold for accented letters.
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// What the priced-seat packet fixes for a ticket taken up again, beside the columns read.
void CompletarPendente(data::TClientDataSet& r, db::Query& q)
{
    // None of these text fields is a column of kSqlVendaPendente, so without this step they would
    // stay NULL instead of empty. Each name has to match kCamposPendente exactly, since the fields
    // are found by name while the program runs. PasseLivre_Id, NumeroRmD and VendaCasada_Bilhete
    // are named neither by the statement nor here.
    for (const char* texto : {"Prefixo", "PoltronaEspecial", "Passageiro_Cidade_LocalidadeDescricao",
                              "Passageiro_TipoCadastro", "MotivoViagem", "ModeloRmD", "SerieRmD", "RecursoTipo",
                              "Embarque_Alternativo", "VendaCasada_Empresa", "VendaCasada_Modelo",
                              "VendaCasada_Serie"})
        r.FieldByName(texto).SetAsString("");
    // VendaCasada and VendaCasadaIda go together with the zero in PassagemVendaCasada_Id and the
    // empty VendaCasada texts: the packet presents each ticket as not being part of a paired sale.
    // Changing one of them alone would make the row contradict itself.
    for (const char* falso : {"Passageiro_EhDependente", "Registrada", "VendaCasada", "MarcarTarifaMaior",
                              "VendaCasadaIda", "eEmissaoTrechoATrecho"})
        r.FieldByName(falso).SetAsBoolean(false);
    // These three are fixed to true for each row, whatever the ticket holds. They are not derived
    // from the database, so a reader of the packet cannot use them to tell one ticket from
    // another.
    for (const char* verdadeiro : {"PodeSobrePorReserva", "VoucherConfigurado", "JaTemDescontoPromocional"})
        r.FieldByName(verdadeiro).SetAsBoolean(true);
    // Zero is written so that these numbers are not NULL. A reader that tests for NULL would
    // therefore not recognise the absence of a connection, contract itinerary or paired ticket,
    // and has to compare with 0.
    for (const char* zero : {"PassagemVendaCasada_Id", "Contrato_ItinerarioID", "Conexao_Id"})
        r.FieldByName(zero).SetAsInteger(0);
    // A default Currency is zero, so the ticket is taken up again without any contract surcharge
    // or discount.
    r.FieldByName("Contrato_ValorAcrescimo").SetAsCurrency(rtl::Currency());
    r.FieldByName("Contrato_ValorDesconto").SetAsCurrency(rtl::Currency());
    // The column comes from the oldest link of type 2 in which this ticket is the principal, so
    // the flag is true exactly when such a link exists. A ticket whose only link is of type 10
    // gets false, although that same type is what the statement uses to find the amount paid in a
    // substitution.
    r.FieldByName("PassagemVinculada_Gravar").SetAsBoolean(!q.FieldByName("PassagemVinculada_Id").IsNull());
    // The comparison is with the exact text "5", so a stored value with padding around it would
    // not match. Tipo is the ticket's own column and has nothing to do with the Tipo of the ticket
    // links.
    r.FieldByName("MelhorIdade").SetAsBoolean(q.FieldByName("Tipo").AsString() == "5");
    // The packet's flag: the ticket type stored is the one to keep.
    r.FieldByName("ForcarTipoDeBilhete").SetAsBoolean(!q.FieldByName("TipoBilh").AsString().empty());
    // The friend code is a number in the packet; a code with letters does not fit it and stays NULL
    // rather than fail the whole sale.
    const std::string amigo = q.FieldByName("AmigoCodigo").AsString();
    // Clearing first makes NULL the result for a code that SoDigitos refuses. The statement
    // returns the code as AmigoCodigo, a name the packet does not have, so the conversion has to
    // be made here.
    r.FieldByName("IdAmigo").Clear();
    // "00123" is stored as 123, losing its leading zeros, while "A77" and a code of ten digits
    // stay NULL. The test has to precede std::stoi, which would throw on text without a number or
    // on one that is too large.
    if (SoDigitos(amigo)) r.FieldByName("IdAmigo").SetAsInteger(std::stoi(amigo));
}

// The counterpart of the pending sale: it takes the same VendaItemBPe items but keeps status 'C'
// where kSqlVendaPendente keeps 'N'. ChaveAcesso and Protocolo come from the sale item, not from
// the ticket.
const char* const kSqlCanceladas =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, VB.ChaveAcesso, VB.Protocolo"
    " FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id"
    " WHERE VB.Venda_Id = :Venda_Id AND P.SitBilh = 'C' ORDER BY VB.Id";

// The divided columns are NULL when the sale's tickets add up to 0 (the database's division by 0).
const char* const kSqlPorCliente =
    "SELECT X.Pessoa_Id, X.Nome, X.CPF, X.TotalBruto, T.TotalGeral,"
    " :Parcial * X.TotalBruto / T.TotalGeral AS ValorAbatido,"
    " X.TotalBruto - :Parcial * X.TotalBruto / T.TotalGeral AS Total,"
    " X.TotalBruto * 0.5 - :Parcial * 0.5 * X.TotalBruto / T.TotalGeral AS TotalDisponivel"
    " FROM (SELECT C.Pessoa_Id, PS.Nome, PF.CPF, SUM(" ZU_VALOR_BRUTO ") AS TotalBruto"
    "         FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id"
    "         JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    "         JOIN Pessoa PS ON PS.Id = C.Pessoa_Id JOIN PessoaFisica PF ON PF.Pessoa_Id = PS.Id"
    "        WHERE VB.Venda_Id = :Venda_Id GROUP BY C.Pessoa_Id, PS.Nome, PF.CPF) X"
    " CROSS JOIN (SELECT SUM(" ZU_VALOR_BRUTO ") AS TotalGeral"
    "         FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id"
    "         LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id WHERE VB.Venda_Id = :Venda_Id) T"
    " ORDER BY X.Pessoa_Id";

// Lists each voucher ticket of the sale whatever its status, beside the ticket found through its
// oldest link. The status is returned in SitBilh for the caller to judge. When there is no linked
// ticket the six PassagemBPe columns are empty text instead of NULL, so an empty
// PassagemBPe_Codigo marks a voucher without one. TRIM is needed because the model is stored
// padded with spaces on the left.
const char* const kSqlVoucherPendentes =
    "SELECT VB.Id AS VendaItem_Id, P.CodAgExt, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.CodLin,"
    " P.Id AS Passagem_Id, P.Hora, P.Venda, P.SitBilh, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.Poltrona,"
    " P.NomePass, P.TipoBilh, IFNULL(B.Codigo, '') AS PassagemBPe_Codigo, IFNULL(B.Empresa, '') AS PassagemBPe_Empresa,"
    " IFNULL(B.Serie, '') AS PassagemBPe_Serie, IFNULL(B.Modelo, '') AS PassagemBPe_Modelo,"
    " IFNULL(B.Bilhete, '') AS PassagemBPe_Bilhete, IFNULL(B.SitBilh, '') AS PassagemBPe_SitBilh"
    " FROM VendaItemBPe VB JOIN MyOrb.MSGPA50 P ON P.Id = VB.MSGPA50_Id"
    " LEFT JOIN MyOrb.MSGPA50 B ON B.Id = (SELECT PV.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo PV"
    "                                       WHERE PV.Passagem_Id_Principal = P.Id ORDER BY PV.Id LIMIT 1)"
    " WHERE VB.Venda_Id = :Venda_Id AND TRIM(P.Modelo) = 'VOUCHER' ORDER BY VB.Id";

// Goes from the principal ticket down to its linked ones and returns all of them, oldest link
// first. Tipo is the type of the link, not the Tipo column of the ticket, which exists under the
// same name.
const char* const kSqlPassagem50 =
    "SELECT P.Id, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.NomePass, P.NumDoc, PV.Tipo"
    " FROM MyOrb.PassagemVinculo PV JOIN MyOrb.MSGPA50 P ON P.Id = PV.Passagem_Id_Vinculada"
    " WHERE PV.Passagem_Id_Principal = :Passagem_Id ORDER BY PV.Id";

// A routine's result set of the sale as a packet; a failure raises prefixo + message, class and trace.
rtl::Variant ListaDaRotina(const char* rotina, std::int32_t Venda_Id, const std::string& prefixo)
{
    // The routine's own failure text would not say which operation was running, so each caller
    // supplies a prefix that puts its name in front. A std::exception is caught by reference,
    // which keeps the real class available for the name and the cast below.
    try {
        // A routine name cannot be bound as a parameter, so it is joined into the text. Both
        // callers pass a fixed literal, and that has to remain so. The sale number is bound in the
        // normal way.
        return KorvaneServidor->ResultOleVariantMaster(std::string("CALL ") + rotina + "(:Venda_Id)",
                                                       {{"Venda_Id", Venda_Id}});
    } catch (const std::exception& e) {
        std::string texto = prefixo + e.what() + " " + rtl::ExceptionClassName(e);
        // Only the platform's own exceptions carry a stack trace. For any other std::exception the
        // cast gives null and the text ends with the class name.
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) texto += " " + nosso->StackTrace().ToString();
        // This call has to leave by raising, because the function has no return value after the
        // catch block and must not run off its end.
        GerarErroRemoto(texto);
    }
}

} // namespace

// Returns the tickets of all four kinds of sale item without filtering by status, so cancelled
// ones are included. VendaItem_Id comes from four different tables: an item 12 of VendaItemECF and
// an item 12 of VendaItemBPe can appear in the same result, so that number alone does not identify
// a row. Informatizado can be true only for a printed form, as the other three kinds carry a fixed
// 0.
rtl::Variant TSMVendas::CarregarPassagensDaVenda(std::int32_t Venda_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlPassagensDaVenda, {{"Venda_Id", Venda_Id}});
}

// Rebuilds the packet that the point of sale works with from tickets already stored. Only
// VendaItemBPe items with status 'N' take part, so a sale holding nothing but other kinds of
// ticket gives a packet without rows. The work is split in two: the statement supplies what the
// database knows, and CompletarPendente supplies the rest for each row.
rtl::Variant TSMVendas::CarregarDadosVendaPendentePDV(std::int32_t iVenda_Id)
{
    data::TClientDataSet pacote;
    // The fields are defined from the fixed list and not from the query, so their types and widths
    // stay those of the packet. The query also returns columns outside that list, such as TipoBilh
    // and AmigoCodigo, which serve only as input for CompletarPendente.
    DefinirCampos(pacote, kCamposPendente);
    // The amounts are composed in the statement. With a real fare of 100.00, a charged fare of
    // 80.00, an intermediation of 5.00 and a service fee of 3.00, TarifaTela and TarifaPadrao are
    // 108.00, while TarifaGravar and TarifaLiquida are 88.00. Adding insurance 2.00, toll 1.00 and
    // boarding tax 4.00 makes Total 95.00.
    auto q = KorvaneServidor->GetDataSet(kSqlVendaPendente, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Venda_Id", iVenda_Id}});
    // CompletarPendente receives both the packet row and the query row. It must run while the
    // query still stands on the same ticket, since it reads the link, the type and the friend code
    // from there.
    CopiarLinhas(pacote, *q, CompletarPendente);
    return rtl::Variant(pacote.Data());
}

// The columns are whatever Proc_ConsVendaItem1 selects, so a change in that routine reaches the
// client directly without anything here needing to change. The same holds for the cancellation
// list below.
rtl::Variant TSMVendas::CarregarPassagens(std::int32_t Venda_Id)
{
    return ListaDaRotina("Proc_ConsVendaItem1", Venda_Id, "1164 CarregarPassagens - ");
}

// Differs from the method above only in the routine and in the error prefix. A failure reads
// "CarregarPassagensCancelamento - ", then the message, then the exception's class and, where
// there is one, its trace.
rtl::Variant TSMVendas::CarregarPassagensCancelamento(std::int32_t Venda_Id)
{
    return ListaDaRotina("Proc_ConsPassagemCancelamento", Venda_Id, "CarregarPassagensCancelamento - ");
}

// Lists tickets already cancelled, with the key and protocol of their sale item. It is not the
// list from which tickets are chosen for cancellation; that one comes from the routine called
// above.
rtl::Variant TSMVendas::CarregarPassagensCanceladas(std::int32_t pVenda_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlCanceladas, {{"Venda_Id", pVenda_Id}});
}

rtl::Variant TSMVendas::CarregarPassagensVendaPorCliente(std::int32_t AVenda_Id, rtl::Currency APagamentoParcial)
{
    // The total divides by all VendaItemBPe tickets of the sale, but only passengers with a person
    // record get a row. If a further ticket of 100.00 has no such person, the total is 400.00 and
    // the two shares become 15.00 and 30.00, which do not add up to the 60.00 paid.
    return KorvaneServidor->ResultOleVariantMaster(kSqlPorCliente,
                                                   {{"Venda_Id", AVenda_Id}, {"Parcial", APagamentoParcial}});
}

// Only vouchers sold as VendaItemBPe items are found, and those that already have a linked ticket
// are returned too. A caller that wants just the open ones has to filter on the PassagemBPe
// columns.
rtl::Variant TSMVendas::CarregarVendaPassagensVoucherPendentes(std::int32_t iVenda_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlVoucherPendentes, {{"Venda_Id", iVenda_Id}});
}

// Expects the number of the principal ticket. Given a ticket that is only the linked side of a
// pair, it returns no rows, because the link is followed in one direction.
rtl::Variant TSMVendas::CarregarPassagem50(std::int32_t pPassagem_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlPassagem50, {{"Passagem_Id", pPassagem_Id}});
}
