// TSMVendas: a voucher exchanged for a ticket document (electronic ticket, fiscal-printer ticket,
// printed form or another voucher). The old ticket stays; the new one is a copy of its row under the
// new document's identity, linked to it, with the old ticket's complement and discounts, and the new
// document becomes an item of the sale. One routine serves both published generations: the first is
// an exchange (link 10, old ticket "E", integrated toll, orphan links cleaned up, a printed form also
// gets its computerised voucher, the sale confirmed unless paid by link); the second a substitution
// (link 3, old ticket "S", a VendaSubstituicao row, no toll, the sale item only without eBPe).
//
// Everything runs in one transaction on the session's write connection at READ COMMITTED. The old
// ticket's row is locked as soon as it is found, and its links are read after that lock is granted,
// so two exchanges of one voucher take turns and the second sees the first one's link.
//
// Tables: MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.Desconto, MyOrb.DescontoItem,
// MyOrb.PassagemVinculo, Seccionamento, Venda, VendaItemBPe, VendaItemECF, VendaItem, VendaSubstituicao,
// ProdutoIndividual (with Produto, PessoaEmpresa, ProdutoImpresso, ModeloImpresso, SerieImpresso).
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/vendas/ContadorECF.h"
#include "modules/vendas/DiarioOperacao.h"
#include "modules/vendas/PedagioPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace {

const char* const kPrefixo = "Erro ao gravar a substituição de passagem ";

// What sets the two generations apart.
struct TGeracaoVoucher {
    int TipoVinculo;           // 10 issue, 3 substitution
    const char* Situacao;      // the old ticket's new situation
    bool Pedagio;              // the integrated-toll rule
    bool LimpaVinculos;        // links whose new ticket is gone are removed (else any link blocks)
    bool VoucherInformatizado; // a printed form also gets its computerised voucher
    bool ItemSomenteSemBPe;    // the sale item only when eBPe is false and a model is given
    bool ConfirmaSemLink;      // the sale confirmed unless it is paid by payment link
    bool GravaSubstituicao;    // a VendaSubstituicao row for the new link
};

constexpr TGeracaoVoucher kTroca{10, "E", true, true, true, false, true, false};
constexpr TGeracaoVoucher kSubstituicao{3, "S", false, false, false, true, false, true};

const char* const kSqlAgencia = "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";

// The old ticket by its legacy identity; a row of the company prevails over a row without company.
const char* const kSqlAntiga =
    "SELECT Id FROM MyOrb.MSGPA50"
    " WHERE (Codigo IS NULL OR Codigo = :Codigo) AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Codigo IS NULL, Id LIMIT 1";
const char* const kSqlTravarAntiga =
    "SELECT Id, CodLin, CodOrig, CodDes, Sentido, Categ, Tarifa, Pedagio FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// The principal's links of the generation's type, each with whether its new ticket still exists.
const char* const kSqlVinculos =
    "SELECT V.Id, P.Id IS NOT NULL AS Existe FROM MyOrb.PassagemVinculo V"
    " LEFT JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Principal AND V.Tipo = :Tipo ORDER BY V.Id";
const char* const kSqlExcluirVinculo = "DELETE FROM MyOrb.PassagemVinculo WHERE Id = :Id";

// The new row, copied from the old one; the columns named first are the server's. The fare and toll
// are either bound (the toll rule changed them) or copied.
const char* const kSqlNovaInicio =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, CodAgExt, Operador, TipoBilh,"
    " Tarifa, Pedagio, Saida, Viagem, CodLin, Linha, Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes,"
    " CodEmb, Desemb, Seguro, TaxaEmb, Balsa, ExcBag, Agencia, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp,"
    " NumAlp, Desconto, Class, TipoSI, OpDigit, DataDigit, CodOAg, AutDesc, NumRmd, SerieRmd, ModRmd, Fone, NumReq,"
    " OExpReq, CidOri, Acres, TipVenda, OperConf, OperResv, CatViag, MotViag)"
    " SELECT :Codigo, :Empresa, :Modelo, :Serie, :Bilhete, :Venda, :Hora, :CodAgExt, :Operador,"
    " CASE WHEN P.TipoBilh IN ('12', '03') THEN '01' ELSE P.TipoBilh END, ";
const char* const kSqlNovaTarifaDada = ":Tarifa, :Pedagio";
const char* const kSqlNovaTarifaCopiada = "P.Tarifa, P.Pedagio";
const char* const kSqlNovaFim =
    ", P.Saida, P.Viagem, P.CodLin, P.Linha, P.Sentido, P.HorInic, P.HorPart, P.Categ, P.Poltrona, P.CodOrig,"
    " P.CodDes, P.CodEmb, P.Desemb, P.Seguro, P.TaxaEmb, P.Balsa, P.ExcBag, P.Agencia, P.SitBilh, P.Tipo, P.TipLin,"
    " P.NomePass, P.NumDoc, P.OrgExp, P.NumAlp, P.Desconto, P.Class, P.TipoSI, P.OpDigit, P.DataDigit, P.CodOAg,"
    " P.AutDesc, P.NumRmd, P.SerieRmd, P.ModRmd, P.Fone, P.NumReq, P.OExpReq, P.CidOri, P.Acres, P.TipVenda,"
    " P.OperConf, P.OperResv, P.CatViag, P.MotViag"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Antiga LIMIT 1";

// The old ticket's discount items (by the identity of the call, short), each with its receipt, locked
// while they are copied.
const char* const kSqlDescontos =
    "SELECT I.Id, I.Desconto_Id FROM MyOrb.DescontoItem I JOIN MyOrb.Desconto D ON D.Id = I.Desconto_Id"
    " WHERE I.Empresa = :Empresa AND I.Modelo = :Modelo AND I.Serie = :Serie AND I.Bilhete = :Bilhete"
    " ORDER BY I.Id FOR UPDATE";
const char* const kSqlCopiarDesconto =
    "INSERT INTO MyOrb.Desconto (DataImpressao, HoraImpressao, Nome, CPF, Telefone, ReciboManual, UsuarioSAT, Agencia,"
    " DataGravacao, HoraGravacao)"
    " SELECT DataImpressao, HoraImpressao, Nome, CPF, Telefone, ReciboManual, :UsuarioSAT, :Agencia, CURRENT_DATE,"
    " CURRENT_TIME FROM MyOrb.Desconto WHERE Id = :Id";
const char* const kSqlCopiarDescontoItem =
    "INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto, DataCaixa)"
    " SELECT :Desconto_Id, :Empresa, :Modelo, :Serie, :Bilhete, Tipo, ValorDesconto, NULL"
    " FROM MyOrb.DescontoItem WHERE Id = :Id";

const char* const kSqlCopiarComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional,"
    " DescontoValor, DescontoBeneficio, DescontoPercentagem, DescontoMsgPassagem, ValorTotalPago, ICMSValor,"
    " ICMSPercentagem, OutrosTributosValor, OutrosTributosPercentagem, BPe_Protocolo, EmbarqueRealizado, Pessoa_Id,"
    " IDAmigo, IntermediacaoValor, IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem)"
    " SELECT :Nova, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor, DescontoBeneficio,"
    " DescontoPercentagem, DescontoMsgPassagem, ValorTotalPago, ICMSValor, ICMSPercentagem, OutrosTributosValor,"
    " OutrosTributosPercentagem, BPe_Protocolo, EmbarqueRealizado, Pessoa_Id, IDAmigo, IntermediacaoValor,"
    " IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem"
    " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Antiga ORDER BY Id LIMIT 1";

const char* const kSqlSituacao = "UPDATE MyOrb.MSGPA50 SET SitBilh = :SitBilh WHERE Id = :Id";
const char* const kSqlVincular =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, :Tipo)";
const char* const kSqlVendaSubstituicao =
    "INSERT INTO VendaSubstituicao (Venda_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, ValorDiferenca,"
    " ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido) VALUES (:Venda_Id, :Vinculo_Id, NULL, 0, 0, 0, 0)";

const char* const kSqlItemBPe = "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :Passagem_Id)";
const char* const kSqlItemECFEmRede = "INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :Passagem_Id)";
const char* const kSqlItemECF =
    "INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id, NumeroECF, CRZ, COO, CCF, MFAdicional, GRG, GNF, CBP, CRO,"
    " ECFItem_Id, Totalizador) VALUES (:Venda_Id, :Passagem_Id, :NumeroECF, :CRZ, :COO, :CCF, :MFAdicional, :GRG,"
    " :GNF, :CBP, :CRO, :ECFItem_Id, :Totalizador)";
// The printed form's stock item; NULL when the form is not in stock.
const char* const kSqlItemFormulario =
    "INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (:Venda_Id, :Passagem_Id,"
    " (SELECT ProdutoIndividual.Id FROM ProdutoIndividual"
    "   JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id"
    "   JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    "   JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"
    "   JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"
    "   JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"
    "  WHERE PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo"
    "    AND SerieImpresso.Codigo = :Serie AND ProdutoIndividual.Numero = :Numero"
    "  ORDER BY ProdutoIndividual.Id LIMIT 1))";

const char* const kSqlConfirmarVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Id";

// The refusal inside the transaction when the principal already has its link.
const char* const kJaVinculada = "Passagem principal já vinculada!";

// An error after which the database no longer holds the transaction (a deadlock rolls it back, a lost
// connection takes it away): going on would write the rest outside of it.
bool TransacaoPerdida(const std::exception& e)
{
    const auto* nativo = dynamic_cast<const db::EMySQLNativeException*>(&e);
    return nativo && (nativo->ErrorCode() == 1213 || nativo->IsConnectionLost());
}

enum class TDocumento { ECF, BPe, Formulario };

TDocumento Documento(const std::string& modelo)
{
    if (modelo.substr(0, 3) == "ECF") return TDocumento::ECF;
    if (modelo == "VOUCHER" || rtl::Trim(modelo.substr(0, 3)) == "BPE") return TDocumento::BPe;
    return TDocumento::Formulario;
}

struct TTroca {
    TSMVendas& Vendas;
    db::Connection* Conexao;
    const TGeracaoVoucher& Geracao;
    const std::string& Empresa;
    const std::string& Serie;
    const std::string& Modelo;
    const std::string& Bilhete;
    const std::string& Agencia;
    const std::string& AgenteSAT;
    const TImpressoPersistent& Impresso;
    std::int32_t Venda_Id;
    bool eBPe;
    const TZuDadosECF* ECF;
    std::unique_ptr<vendas::TDiarioOperacao>& Diario; // opened once the old ticket is locked
};

// The principal's links: with the clean-up, a link whose new ticket is gone is removed (a failing
// delete is only logged, unless it took the transaction with it); any other link refuses.
void ConferirVinculos(const TTroca& t, std::int32_t antiga)
{
    db::Query q;
    q.SetConnection(t.Conexao);
    q.SetSQL(kSqlVinculos);
    db::AssignParams(q.Params(), {{"Principal", antiga}, {"Tipo", t.Geracao.TipoVinculo}});
    q.Open();
    bool vinculada = false;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!t.Geracao.LimpaVinculos || q.FieldByName("Existe").AsInteger() != 0) {
            vinculada = true;
            continue;
        }
        try {
            vendas::Executar(t.Conexao, kSqlExcluirVinculo, {{"Id", q.FieldByName("Id").AsInteger()}});
        } catch (const std::exception& e) {
            if (TransacaoPerdida(e)) throw;
            KorvaneServidor->LogTXT(std::string("Erro ao excluir vinculo de passagem: ") + e.what(), "ExcluirVinculo.log");
        }
    }
    if (vinculada) GerarErro(kJaVinculada);
}

void CopiarDescontos(const TTroca& t)
{
    db::Query itens;
    itens.SetConnection(t.Conexao);
    itens.SetSQL(kSqlDescontos);
    db::AssignParams(itens.Params(), {{"Empresa", t.Empresa},
                                      {"Modelo", rtl::Trim(t.Modelo)},
                                      {"Serie", rtl::Trim(t.Serie)},
                                      {"Bilhete", t.Bilhete}});
    itens.Open();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        vendas::Executar(t.Conexao, kSqlCopiarDesconto,
                         {{"UsuarioSAT", t.AgenteSAT},
                          {"Agencia", t.Agencia},
                          {"Id", itens.FieldByName("Desconto_Id").AsInteger()}});
        const std::int32_t desconto = KorvaneServidor->GetLastInsertId(t.Conexao);
        vendas::Executar(t.Conexao, kSqlCopiarDescontoItem,
                         {{"Desconto_Id", desconto},
                          {"Empresa", t.Impresso.Empresa_Codigo},
                          {"Modelo", rtl::Trim(t.Impresso.Modelo_Codigo)},
                          {"Serie", rtl::Trim(t.Impresso.Serie_Codigo)},
                          {"Bilhete", IntZero(t.Impresso.Bilhete_Numero, 10)},
                          {"Id", itens.FieldByName("Id").AsInteger()}});
    }
}

// The new document as an item of the sale; false when the generation writes none.
bool GravarItem(const TTroca& t, std::int32_t nova)
{
    const TImpressoPersistent& d = t.Impresso;
    if (t.Geracao.ItemSomenteSemBPe && (t.eBPe || d.Modelo_Codigo.empty())) return false;
    const db::TParamValues item{{"Venda_Id", t.Venda_Id}, {"Passagem_Id", nova}};
    switch (Documento(d.Modelo_Codigo)) {
    case TDocumento::ECF: {
        const TZuDadosECF& e = *t.ECF;
        if (e.ModoEmRede()) {
            vendas::Executar(t.Conexao, kSqlItemECFEmRede, item);
            break;
        }
        vendas::Executar(t.Conexao, kSqlItemECF,
                         {{"Venda_Id", t.Venda_Id},
                          {"Passagem_Id", nova},
                          {"NumeroECF", vendas::TextoOuNulo(e.NumeroFabricacaoECF())},
                          {"CRZ", vendas::TextoOuNulo(e.CRZ())},
                          {"COO", vendas::ContadorECFSeguinte("COO", e.COO())},
                          {"CCF", vendas::ContadorECFSeguinte("CCF", e.CCF())},
                          {"MFAdicional", vendas::TextoOuNulo(e.MFDAdicional())},
                          {"GRG", vendas::ContadorECFSeguinte("GRG", e.GRG())},
                          {"GNF", vendas::ContadorECFSeguinte("GNF", e.GNF())},
                          {"CBP", vendas::TextoOuNulo(e.CBP())},
                          {"CRO", vendas::TextoOuNulo(e.CRO())},
                          {"ECFItem_Id", t.Vendas.BuscarECFItem_Id(e.NumeroFabricacaoECF(), t.Agencia)},
                          {"Totalizador", rtl::Currency(e.TotalizadorParcial()).ToDouble()}});
        break;
    }
    case TDocumento::BPe:
        vendas::Executar(t.Conexao, kSqlItemBPe, item);
        break;
    case TDocumento::Formulario: {
        // The stock flag is written on this transaction's connection: a failure there is a failure of
        // the exchange, never a form left unused beside a ticket issued on it.
        std::string erro;
        if (!t.Vendas.MarcarImpressoUtilizado(d.Empresa_Codigo, d.Modelo_Codigo, d.Serie_Codigo, d.Bilhete_Numero,
                                              t.Conexao, true, &erro))
            GerarErro(erro);
        if (t.Geracao.VoucherInformatizado && !t.Vendas.GravarVOUCHERInformatizadoECF(nova, t.Venda_Id))
            GerarErro("Não foi possível gerar o voucher informatizado");
        vendas::Executar(t.Conexao, kSqlItemFormulario,
                         {{"Venda_Id", t.Venda_Id},
                          {"Passagem_Id", nova},
                          {"Empresa", d.Empresa_Codigo},
                          {"Modelo", rtl::Trim(d.Modelo_Codigo)},
                          {"Serie", rtl::Trim(d.Serie_Codigo)},
                          {"Numero", d.Bilhete_Numero}});
        break;
    }
    }
    return true;
}

// The steps inside the transaction; the new ticket's id.
std::int32_t Trocar(const TTroca& t)
{
    const TImpressoPersistent& d = t.Impresso;
    const std::int32_t agencia = vendas::Consultar<std::int32_t>(t.Conexao, kSqlAgencia, {{"Codigo", t.Agencia}}, "Id");
    const std::string codigo =
        rtl::Trim(d.Modelo_Codigo) == "VOUCHER" ? KorvaneServidor->Empresa_CodigoVoucher(t.Agencia) : d.Empresa_Codigo;

    const std::int32_t achada = vendas::Consultar<std::int32_t>(t.Conexao, kSqlAntiga,
                                                                {{"Codigo", StrZero(t.Empresa, 5)},
                                                                 {"Modelo", PadL(t.Modelo, 10, U' ')},
                                                                 {"Serie", PadL(t.Serie, 5, U' ')},
                                                                 {"Bilhete", StrZero(t.Bilhete, 10)}},
                                                                "Id");
    db::Query antiga;
    antiga.SetConnection(t.Conexao);
    antiga.SetSQL(kSqlTravarAntiga);
    db::AssignParams(antiga.Params(), {{"Id", achada}});
    antiga.Open();
    if (achada == 0 || antiga.IsEmpty()) GerarErro("Passagem a ser substituída não encontrada no sistema!");
    t.Diario = std::make_unique<vendas::TDiarioOperacao>(t.Conexao, t.Venda_Id, achada, 0);

    ConferirVinculos(t, achada);

    rtl::Currency tarifa = antiga.FieldByName("Tarifa").AsCurrency();
    rtl::Currency pedagio = antiga.FieldByName("Pedagio").AsCurrency();
    vendas::TPedagioIntegrado integrado;
    if (t.Geracao.Pedagio) {
        const std::string origem = antiga.FieldByName("CodOrig").AsString();
        const std::string destino = antiga.FieldByName("CodDes").AsString();
        integrado = vendas::AplicarPedagioIntegrado(
            t.Vendas,
            {[&] { return std::pair(t.Vendas.SiglaUFSeccionamento(origem), t.Vendas.SiglaUFSeccionamento(destino)); },
             antiga.FieldByName("CodLin").AsString(), antiga.FieldByName("Categ").AsString(), origem, destino,
             antiga.FieldByName("Sentido").AsString(), rtl::Now()},
            tarifa, pedagio, vendas::TPedagioConsultado::SomarNaTarifa);
    }

    const rtl::TDateTime local = t.Vendas.DataHoraSeccionamento(agencia);
    db::TParamValues nova{{"Codigo", codigo},
                          {"Empresa", d.Empresa_Codigo},
                          {"Modelo", PadL(d.Modelo_Codigo, 10, U' ')},
                          {"Serie", PadL(d.Serie_Codigo, 5, U' ')},
                          {"Bilhete", IntZero(d.Bilhete_Numero, 10)},
                          {"Venda", rtl::DateOf(local)},
                          {"Hora", rtl::TimeOf(local)},
                          {"CodAgExt", t.Agencia},
                          {"Operador", t.AgenteSAT},
                          {"Antiga", achada}};
    if (integrado.Aplicado) {
        nova.push_back({"Tarifa", tarifa});
        nova.push_back({"Pedagio", pedagio});
    }
    vendas::Executar(t.Conexao,
                     std::string(kSqlNovaInicio) + (integrado.Aplicado ? kSqlNovaTarifaDada : kSqlNovaTarifaCopiada) +
                         kSqlNovaFim,
                     nova);
    const std::int32_t id = KorvaneServidor->GetLastInsertId(t.Conexao);
    if (integrado.Aplicado && integrado.Valor != rtl::Currency())
        t.Vendas.GravarMSGPA50PedagioIntegrado(id, integrado.Valor, t.Conexao);

    CopiarDescontos(t);
    vendas::Executar(t.Conexao, kSqlCopiarComplemento, {{"Nova", id}, {"Antiga", achada}});
    vendas::Executar(t.Conexao, kSqlSituacao, {{"SitBilh", t.Geracao.Situacao}, {"Id", achada}});
    vendas::Executar(t.Conexao, kSqlVincular,
                     {{"Principal", achada}, {"Vinculada", id}, {"Tipo", t.Geracao.TipoVinculo}});
    if (t.Geracao.GravaSubstituicao)
        vendas::Executar(t.Conexao, kSqlVendaSubstituicao,
                         {{"Venda_Id", t.Venda_Id}, {"Vinculo_Id", KorvaneServidor->GetLastInsertId(t.Conexao)}});

    const bool item = GravarItem(t, id);
    bool confirmar = false;
    if (t.Geracao.ConfirmaSemLink) {
        TSMPagamento pagamento;
        confirmar = !pagamento.VendaLinkDePagamento(t.Venda_Id);
    } else {
        confirmar = item;
    }
    if (confirmar) vendas::Executar(t.Conexao, kSqlConfirmarVenda, {{"Id", t.Venda_Id}});
    return id;
}

bool Confirmar(TSMVendas& vendas, const TGeracaoVoucher& g, const std::string& pEmpresa, const std::string& pSerie,
               const std::string& pModelo, const std::string& pBilhete, const std::string& pAgencia,
               const std::string& pAgenteCodigoSAT, const std::shared_ptr<TImpressoPersistent>& AImpresso,
               std::int32_t pVenda_Id, bool eBPe, const std::shared_ptr<TZuDadosECF>& ADadosECF,
               rpc::Out<std::int32_t>& iPassagem_Nova_Id)
{
    if (pEmpresa.empty() || pSerie.empty() || pModelo.empty() || pBilhete.empty() || pAgencia.empty() ||
        pAgenteCodigoSAT.empty() || !AImpresso)
        GerarErro("Parâmetros inválido! tente novamente!");
    // A fiscal-printer document is written from the printer's data: without them nothing is opened.
    if (Documento(AImpresso->Modelo_Codigo) == TDocumento::ECF && !ADadosECF &&
        !(g.ItemSomenteSemBPe && eBPe))
        GerarErro("Dados do ECF não informados!");

    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    std::unique_ptr<vendas::TDiarioOperacao> diario;
    const TTroca t{vendas,   conexao,          g,          pEmpresa,  pSerie, pModelo,         pBilhete,
                   pAgencia, pAgenteCodigoSAT, *AImpresso, pVenda_Id, eBPe,   ADadosECF.get(), diario};
    std::int32_t nova = 0;
    try {
        // READ COMMITTED: the links are read after the old ticket's lock is granted, and must show what
        // an exchange that held the lock committed.
        db::NivelTransacao nivel(conexao, true);
        nova = Trocar(t);
        diario->Gravar(nova);
        nivel.Confirmar();
    } catch (const std::exception& e) {
        throw rtl::Exception(kPrefixo + std::string(e.what()));
    }
    iPassagem_Nova_Id = nova;
    return true;
}

} // namespace

bool TSMVendas::ConfirmarSubstituicaoDePassagemVoucher(const std::string& pEmpresa, const std::string& pSerie,
                                                       const std::string& pModelo, const std::string& pBilhete,
                                                       const std::string& pAgencia,
                                                       const std::string& pAgenteCodigoSAT,
                                                       const std::shared_ptr<TImpressoPersistent>& AImpresso,
                                                       std::int32_t pVenda_Id, bool eBPe,
                                                       const std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                       rpc::Out<std::int32_t>& iPassagem_Nova_Id)
{
    return Confirmar(*this, kTroca, pEmpresa, pSerie, pModelo, pBilhete, pAgencia, pAgenteCodigoSAT, AImpresso,
                     pVenda_Id, eBPe, ADadosECF, iPassagem_Nova_Id);
}

bool TSMVendas::ConfirmarSubstituicaoDePassagemVoucher_V2(
    const std::string& pEmpresa, const std::string& pSerie, const std::string& pModelo, const std::string& pBilhete,
    const std::string& pAgencia, const std::string& pAgenteCodigoSAT,
    const std::shared_ptr<TImpressoPersistent>& AImpresso, std::int32_t pVenda_Id, bool eBPe,
    const std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::int32_t>& iPassagem_Nova_Id,
    const std::shared_ptr<TNFSeDados>& /*ADadosNFSe: accepted, not used*/)
{
    return Confirmar(*this, kSubstituicao, pEmpresa, pSerie, pModelo, pBilhete, pAgencia, pAgenteCodigoSAT, AImpresso,
                     pVenda_Id, eBPe, ADadosECF, iPassagem_Nova_Id);
}
