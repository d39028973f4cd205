// TSMVendas: the electronic-ticket writer of the legacy ticket record (the open-date voucher sale
// writes its tickets through it) and the idempotent BPe sale item.
//
// Where it differs from GravarMSGP50: no open-date rule (a seat "00" is stored); the fare as given at
// four decimals; ExcBag 0; CodLin, TipLin and Operador NULL when empty; the RMD, requisition-issuer,
// origin-city and travel-category columns always NULL (and NumReq on update); the keying date and time
// from the database clock on insert, untouched on update; the line's company for a ticket without a
// travel date; a history note on every insert.
#include "common/ZuUtils.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/GravacaoPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <string>

using namespace vendas::gravacao;

namespace {

// Writes a ticket into MyOrb.MSGPA50, by insert when the record's Id is 0 and by update otherwise,
// and links tickets to sales as BPe items. One binder fills the parameters that both statements
// share, and the writer adds those that differ. After an insert the new id ties the complement,
// history, sale item, receipt and, for some fares, the net discount to the ticket. No transaction
// is opened here: the caller must hold one if these rows are to stand or fall together.
#define ZU_BPE_COLUNAS                                                                                      \
    "Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic, HorPart," \
    " Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,"      \
    " CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, Desconto, Class, TipoSI,"  \
    " OpDigit, DataDigit, CodOAg, Hora, NumRmd, SerieRmd, ModRmd, Fone, NumReq, OExpReq, CidOri, Acres,"       \
    " TipVenda, OperConf, Operador, CatViag, MotViag, NumAlp, AutDesc, OperResv"

// DataDigit and Hora come from the database's clock.
const char* const kSqlInserir =
    "INSERT INTO MyOrb.MSGPA50 (" ZU_BPE_COLUNAS ") VALUES ("
    " :Codigo, :Empresa, :Modelo, :Serie, :Bilhete, :Venda, :Saida, :Viagem, :CodLin, :Linha, :Sentido, :HorInic,"
    " :HorPart, :Categ, :Poltrona, :CodOrig, :CodDes, :CodEmb, :Desemb, :Tarifa, :Seguro, :TaxaEmb, :Balsa, :Pedagio,"
    " 0, :CodAgExt, :Agencia, :TipoBilh, :SitBilh, :Tipo, :TipLin, :NomePass, :NumDoc, :OrgExp, :Desconto,"
    " :Classe, :TipoSI, :OpDigit, CURRENT_DATE, :CodOAg, CURRENT_TIME, NULL, NULL, NULL, :Fone, :NumReq, NULL,"
    " NULL, :Acres, :TipVenda, :OperConf, :Operador, NULL, :MotViag, NULL, NULL, :OperResv)";

// Vincular binds by name for both statements, so a parameter added there must appear in each. A
// new column needs its name in the macro, its value at the same position of the VALUES list, and
// its own assignment here.
const char* const kSqlAtualizar =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, Empresa = :Empresa, Modelo = :Modelo, Serie = :Serie,"
    " Bilhete = :Bilhete, Venda = :Venda, Saida = :Saida, Viagem = :Viagem, CodLin = :CodLin, Linha = :Linha,"
    " Sentido = :Sentido, HorInic = :HorInic, HorPart = :HorPart, Categ = :Categ, Poltrona = :Poltrona,"
    " CodOrig = :CodOrig, CodDes = :CodDes, CodEmb = :CodEmb, Desemb = :Desemb, Tarifa = :Tarifa, Seguro = :Seguro,"
    " TaxaEmb = :TaxaEmb, Balsa = :Balsa, Pedagio = :Pedagio, ExcBag = 0, CodAgExt = :CodAgExt,"
    " Agencia = :Agencia, TipoBilh = :TipoBilh, SitBilh = :SitBilh, Tipo = :Tipo, TipLin = :TipLin,"
    " NomePass = :NomePass, NumDoc = :NumDoc, OrgExp = :OrgExp, Desconto = :Desconto, Class = :Classe,"
    " TipoSI = :TipoSI, OpDigit = :OpDigit, CodOAg = :CodOAg, NumRmd = NULL, SerieRmd = NULL, ModRmd = NULL,"
    " Fone = :Fone, NumReq = NULL, OExpReq = NULL, CidOri = NULL, Acres = :Acres, TipVenda = :TipVenda,"
    " OperConf = :OperConf, Operador = :Operador, CatViag = NULL, MotViag = :MotViag, NumAlp = NULL,"
    " AutDesc = NULL, OperResv = :OperResv"
    " WHERE Id = :Id";

const char* const kSqlDescontoLiquido =
    "INSERT INTO MyOrb.DescontoLiquido (ValorDesconto, MSGPA50_Id) VALUES (:ValorDesconto, :MSGPA50_Id)";

// The sale's row is taken first, so that sessions adding one pair take turns and the look finds the
// pair committed by the one before (a locking read).
const char* const kSqlTravarVenda = "SELECT Id FROM Venda WHERE Id = :Venda_Id FOR UPDATE";
const char* const kSqlItemBPe =
    "SELECT Id FROM VendaItemBPe WHERE Venda_Id = :Venda_Id AND MSGPA50_Id = :MSGPA50_Id LIMIT 1 FOR UPDATE";
const char* const kSqlInserirItemBPe = "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :MSGPA50_Id)";

// The columns both branches bind alike (Empresa and NumReq are the branch's own).
void Vincular(db::Query& q, const TMSGPA50_v2& m)
{
    // The last argument of Texto tells what becomes of an empty text: true stores NULL, as for
    // CodLin below, and false does not.
    Texto(q, "Codigo", m.Codigo, false);
    // Padded on the left to a fixed width: "VOUCHER" has seven characters and gets three leading
    // spaces. BPe_VerificarEReimprimir compares with LPAD to the same widths of 10 and 5, so a
    // change here would hide the tickets from it.
    Texto(q, "Modelo", PadL(m.Modelo, 10, U' '), false);
    Texto(q, "Serie", PadL(m.Serie, 5, U' '), false);
    // Not padded here: the number must arrive zero-filled to ten digits, the form that look-up
    // compares with.
    Texto(q, "Bilhete", m.Bilhete, false);
    q.ParamByName("Venda").SetAsDateTime(m.Venda);
    Data(q, "Saida", m.Saida);
    Data(q, "Viagem", m.Viagem);
    // The first pair spells out its type so that the braced list can be deduced; the others
    // convert to it. The pointers spare copies of the texts and stay valid because the record
    // outlives the loop.
    for (auto [coluna, valor] : {std::pair<const char*, const std::string*>{"CodLin", &m.CodLin},
                                 {"Linha", &m.Linha},
                                 {"Agencia", &m.Agencia},
                                 {"Tipo", &m.Tipo},
                                 {"TipLin", &m.TipLin},
                                 {"OpDigit", &m.OpDigit},
                                 {"CodOAg", &m.CodOAg},
                                 {"Operador", &m.Operador},
                                 {"Poltrona", &m.Poltrona},
                                 {"OperConf", &m.OpConfir},
                                 {"OperResv", &m.OpResv}})
        Texto(q, coluna, *valor, true);
    // Hora is also told whether the ticket has a seat. The test is for an empty text only, so seat
    // "00" counts as a seat.
    Hora(q, "HorInic", m.HorInic, !m.Poltrona.empty());
    Hora(q, "HorPart", m.HorPart, !m.Poltrona.empty());
    // The same loop for the columns where an empty text is not turned into NULL. The parameter of
    // column Class is called Classe in both statements, and the name here must match it.
    for (auto [coluna, valor] : {std::pair<const char*, const std::string*>{"Sentido", &m.Sentido},
                                 {"Categ", &m.Categ},
                                 {"CodOrig", &m.CodOrig},
                                 {"CodDes", &m.CodDes},
                                 {"CodEmb", &m.CodEmb},
                                 {"Desemb", &m.Desemb},
                                 {"CodAgExt", &m.CodAgExt},
                                 {"TipoBilh", &m.TipoBilh},
                                 {"SitBilh", &m.SitBilh},
                                 {"NomePass", &m.NomePass},
                                 {"NumDoc", &m.NumDoc},
                                 {"OrgExp", &m.OrgExp},
                                 {"Classe", &m.Classe},
                                 {"TipoSI", &m.TipoSI},
                                 {"Fone", &m.Fone}})
        Texto(q, coluna, *valor, false);
    q.ParamByName("Tarifa").SetAsCurrency(m.Tarifa);
    q.ParamByName("Seguro").SetAsCurrency(m.Seguro);
    q.ParamByName("TaxaEmb").SetAsCurrency(m.TaxaEmb);
    q.ParamByName("Balsa").SetAsCurrency(m.Balsa);
    q.ParamByName("Pedagio").SetAsCurrency(m.Pedagio);
    q.ParamByName("Desconto").SetAsCurrency(m.Desconto);
    q.ParamByName("Acres").SetAsCurrency(m.Acres);
    // A record without a sale type is stored as type "1", on insert and update alike.
    Texto(q, "TipVenda", m.TipVenda.empty() ? std::string("1") : m.TipVenda, false);
    q.ParamByName("MotViag").SetAsInteger(m.MotViag);
}

} // namespace

// Passagem_Id receives the ticket's id in both branches, and the id in Historico is overwritten
// with it. The record's own Id is left as it was, so after an insert it is still 0 and a second
// call with the same record would insert again.
void TSMVendas::BPe_GravarPassagem(TMSGPA50_v2& MSGP50, THistoricoPassagem& Historico, std::int32_t& Passagem_Id,
                                   db::Connection* Conexao)
{
    try {
        const bool novo = MSGP50.Id == 0;
        const bool semViagem = DataZero(MSGP50.Viagem);
        db::Query q;
        q.SetConnection(Conexao);
        // The statement has to be set before Vincular runs, since the parameters it looks up by
        // name belong to that statement.
        q.SetSQL(novo ? kSqlInserir : kSqlAtualizar);
        Vincular(q, MSGP50);
        // With a travel date the record's own company is stored. Without one, only an insert that
        // names a line asks for the line's company; an update, or an insert without a line, stores
        // NULL whatever Empresa holds.
        if (!semViagem) {
            Texto(q, "Empresa", MSGP50.Empresa, true);
        } else if (novo && !MSGP50.CodLin.empty()) {
            // A ticket without a travel date belongs to the line's company.
            TSMEvento evento;
            Texto(q, "Empresa", evento.CodigoEmpresaLInha(MSGP50.CodLin), true);
        } else {
            Nulo(q, "Empresa", data::ftString);
        }
        // Each parameter exists in one statement only: the insert takes NumReq, while the update
        // writes NULL there and needs Id for its WHERE.
        if (novo)
            Texto(q, "NumReq", MSGP50.NumReq, true);
        else
            q.ParamByName("Id").SetAsInteger(MSGP50.Id);
        ExecutarGravacao(q, MSGP50.Codigo, MSGP50.Modelo, MSGP50.Serie, MSGP50.Bilhete);

        // An update ends here with its history note: the complement, sale item, receipt and net
        // discount written at insert are not touched.
        if (!novo) {
            Passagem_Id = MSGP50.Id;
            Historico.Passagem_Id = MSGP50.Id;
            RegistrarHistoricoPassagem(Conexao, Historico);
            return;
        }
        // Must be read on the same connection and before the inserts below, because the last
        // generated id is kept per connection and the next insert can replace it.
        Passagem_Id = KorvaneServidor->GetLastInsertId(Conexao);

        TMSGPA50Complemento complemento;
        complemento.MSGPA50_Id = Passagem_Id;
        // An open-date ticket leaves the complement's trip at its default, even if the record
        // carries a Viagem_Id.
        if (!semViagem) complemento.Viagem_Id = MSGP50.Viagem_Id;
        complemento.TarifaReal = MSGP50.TarifaReal;
        complemento.TarifaPromocional = MSGP50.TarifaPromocional;
        complemento.TarifaTipo = MSGP50.TarifaTipo;
        complemento.ValorTotalPago = MSGP50.ValorTotalPago;
        complemento.DescontoValor = MSGP50.DescontoValor;
        complemento.DescontoPercentagem = MSGP50.DescontoPercentagem;
        complemento.DescontoMsgPassagem = MSGP50.DescontoMsgPassagem;
        complemento.DescontoBeneficio = MSGP50.DescontoBeneficio;
        complemento.ICMSValor = MSGP50.ICMSValor;
        complemento.OutrosTributosValor = MSGP50.OutrosTributosValor;
        complemento.Pessoa_Id = MSGP50.Pessoa_Id;
        complemento.IDAmigo = MSGP50.IDAmigo;
        // Amount and percentage go together: with an amount of 0 a percentage of 5 is not passed
        // on either. The service fee below follows the same rule by its own amount.
        if (MSGP50.IntermediacaoValor > rtl::Currency()) {
            complemento.IntermediacaoValor = MSGP50.IntermediacaoValor;
            complemento.IntermediacaoPercentagem = MSGP50.IntermedicacoPercentagem;
        }
        if (MSGP50.TaxaServicoValor > rtl::Currency()) {
            complemento.TaxaServicoValor = MSGP50.TaxaServicoValor;
            complemento.TaxaServicoPercentagem = MSGP50.TaxaServicoPercentagem;
        }
        // The state is that of the boarding agency, CodEmb, not of the origin, CodOrig.
        complemento.Seccionamento_UF_ICMS = SiglaUFSeccionamento(MSGP50.CodEmb);
        GravarMSGP50Complemento(complemento, Conexao);

        Historico.Passagem_Id = Passagem_Id;
        RegistrarHistoricoPassagem(Conexao, Historico);

        // The plain insert is enough: the ticket's id was generated just above, so no earlier item
        // can hold this pair.
        BPe_GravarVendaItemNovo(MSGP50.Venda_Id, Passagem_Id, Conexao);

        // The receipt goes through the server's write connection, not through Conexao, so it
        // shares the caller's transaction only when both are the same, as in the open-date voucher
        // sale. It is marked manual with a limit of 0; the authorised discount and the coupon are
        // passed, but DescontoPassagem does not use them.
        DescontoPassagem(MSGP50.Codigo, MSGP50.Modelo, MSGP50.Serie, MSGP50.Bilhete, MSGP50.CodAgExt, MSGP50.Operador,
                         MSGP50.NomePass, MSGP50.Fone, DataHoraBanco(), true, MSGP50.DescontoRecurso.ToDouble(),
                         MSGP50.DescontoEfetivo.ToDouble(), MSGP50.DescontoAutorizado.ToDouble(), 0,
                         MSGP50.DescontoAutorizado.ToDouble(), MSGP50.CupomDesconto);

        // Both conditions are needed: a "Líquida" fare with a discount of 10.00 adds a row, while
        // the same fare with 0, or another fare type with 10.00, adds none.
        if (MSGP50.TarifaTipo == "Líquida" && MSGP50.DescontoValor > rtl::Currency())
            vendas::Executar(Conexao, kSqlDescontoLiquido,
                             {{"ValorDesconto", MSGP50.DescontoValor}, {"MSGPA50_Id", Passagem_Id}});
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao gravar passagem: ") + e.what());
        // Only the message survives: callers see an rtl::Exception whatever class was raised. Rows
        // already written are not undone here, which is left to the caller's transaction.
        throw rtl::Exception(e.what());
    }
}

// May be repeated for the same pair: the second call finds the item and returns without writing.
void TSMVendas::BPe_GravarVendaItem(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao)
{
    // One connection serves all three statements, because the row locks belong to the connection
    // that took them.
    db::Connection* c = vendas::ConexaoDoChamador(pConexao);
    const db::TParamValues par = {{"Venda_Id", Venda_Id}, {"MSGPA50_Id", MSGPA50_Id}};
    // Called for its lock, so the result is ignored. The lock lasts until the transaction ends;
    // with no transaction open it would be gone before the look-up below, and two sessions could
    // both find nothing and both insert.
    vendas::Existe(c, kSqlTravarVenda, {{"Venda_Id", Venda_Id}});
    if (vendas::Existe(c, kSqlItemBPe, par)) return;
    vendas::Executar(c, kSqlInserirItemBPe, par);
}

// Neither looks nor locks, so it suits only a ticket that cannot have an item yet; for others
// BPe_GravarVendaItem is the one to call.
void TSMVendas::BPe_GravarVendaItemNovo(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao)
{
    vendas::Executar(vendas::ConexaoDoChamador(pConexao), kSqlInserirItemBPe,
                     {{"Venda_Id", Venda_Id}, {"MSGPA50_Id", MSGPA50_Id}});
}
