// TSMVendas: the legacy ticket record's writer, the sale link of a reservation or pass ticket and the
// ticket read back for a confirmation.
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "modules/vendas/GravacaoPassagem.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace {

// The 54 columns of the writer, in the order of its statements (the column Class takes :Classe).
#define ZU_MSGPA50_COLUNAS                                                                                  \
    "Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido, HorInic, HorPart," \
    " Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,"      \
    " CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, Desconto, Class, TipoSI,"  \
    " OpDigit, DataDigit, CodOAg, Hora, NumRmd, SerieRmd, ModRmd, Fone, NumReq, OExpReq, CidOri, Acres,"       \
    " TipVenda, OperConf, Operador, CatViag, MotViag"

// Writes the legacy ticket record, reads it back by identity and notes substitutions in the
// history of both tickets. GravarMSGP50 chooses between insert and update by the record's Id, lets
// Vincular bind the parameters the two statements share, executes, and then records the history
// under the resulting id. The work runs on the connection the caller passes, so ticket and history
// can share one transaction. Model and series are stored padded on the left, and the lookup for a
// confirmation pads its arguments to the same widths.
const char* const kSqlInserir =
    "INSERT INTO MyOrb.MSGPA50 (" ZU_MSGPA50_COLUNAS ") VALUES ("
    " :Codigo, :Empresa, :Modelo, :Serie, :Bilhete, :Venda, :Saida, :Viagem, :CodLin, :Linha, :Sentido, :HorInic,"
    " :HorPart, :Categ, :Poltrona, :CodOrig, :CodDes, :CodEmb, :Desemb, :Tarifa, :Seguro, :TaxaEmb, :Balsa, :Pedagio,"
    " :ExcBag, :CodAgExt, :Agencia, :TipoBilh, :SitBilh, :Tipo, :TipLin, :NomePass, :NumDoc, :OrgExp, :Desconto,"
    " :Classe, :TipoSI, :OpDigit, :DataDigit, :CodOAg, :Hora, :NumRmd, :SerieRmd, :ModRmd, :Fone, :NumReq, :OExpReq,"
    " :CidOri, :Acres, :TipVenda, :OperConf, :Operador, :CatViag, :MotViag)";

// Rewrites all 54 columns, identity included, so the caller must supply a complete record: a field
// left blank replaces what the row held. :Id is the one parameter the insert does not have, and it
// is bound outside Vincular.
const char* const kSqlAtualizar =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, Empresa = :Empresa, Modelo = :Modelo, Serie = :Serie,"
    " Bilhete = :Bilhete, Venda = :Venda, Saida = :Saida, Viagem = :Viagem, CodLin = :CodLin, Linha = :Linha,"
    " Sentido = :Sentido, HorInic = :HorInic, HorPart = :HorPart, Categ = :Categ, Poltrona = :Poltrona,"
    " CodOrig = :CodOrig, CodDes = :CodDes, CodEmb = :CodEmb, Desemb = :Desemb, Tarifa = :Tarifa, Seguro = :Seguro,"
    " TaxaEmb = :TaxaEmb, Balsa = :Balsa, Pedagio = :Pedagio, ExcBag = :ExcBag, CodAgExt = :CodAgExt,"
    " Agencia = :Agencia, TipoBilh = :TipoBilh, SitBilh = :SitBilh, Tipo = :Tipo, TipLin = :TipLin,"
    " NomePass = :NomePass, NumDoc = :NumDoc, OrgExp = :OrgExp, Desconto = :Desconto, Class = :Classe,"
    " TipoSI = :TipoSI, OpDigit = :OpDigit, DataDigit = :DataDigit, CodOAg = :CodOAg, Hora = :Hora,"
    " NumRmd = :NumRmd, SerieRmd = :SerieRmd, ModRmd = :ModRmd, Fone = :Fone, NumReq = :NumReq,"
    " OExpReq = :OExpReq, CidOri = :CidOri, Acres = :Acres, TipVenda = :TipVenda, OperConf = :OperConf,"
    " Operador = :Operador, CatViag = :CatViag, MotViag = :MotViag"
    " WHERE Id = :Id";

// The ticket of an identity in any situation, with the ticket linked to it first (0 when none).
const char* const kSqlPassagemConfirmacao =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Empresa, P.CodLin, P.Linha, P.Sentido, P.Categ,"
    " P.Venda, P.Hora, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"
    " P.Poltrona, P.Tarifa, P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.ExcBag, P.TipVenda, P.CodAgExt, P.TipoBilh,"
    " P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, P.Operador, P.CodOAg, P.OperConf, P.ModRmd, P.SerieRmd,"
    " P.NumRmd, P.TipLin, P.Class, P.TipoSI, P.NumReq, P.MotViag,"
    " IFNULL((SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"
    "   WHERE V.Passagem_Id_Principal = P.Id ORDER BY V.Id LIMIT 1), 0) AS PassagemVinculada_Id"
    " FROM MyOrb.MSGPA50 P"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id";

// Supplies just the four fields a substitution note prints about the other ticket.
const char* const kSqlIdentidade = "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The note of one side of a substitution: the operation, the moment, the agency, the user, and the
// identity of the other ticket under the label of the ticket that carries the note.
std::string NotaSubstituicao(const std::string& operacao, rtl::TDateTime servidor, const std::string& secCodigo,
                             const std::string& secNome, const std::string& funcCodigoSAT, const std::string& funcNome,
                             const char* rotulo, db::Query& outra)
{
    // If the other ticket cannot be found, the note is still produced, with its four identity
    // fields blank, because reading a field of an empty result is avoided.
    const bool existe = !outra.IsEmpty();
    const auto campo = [&](const char* nome, bool aparar) {
        if (!existe) return std::string();
        const std::string v = outra.FieldByName(nome).AsString();
        // Trimming is asked for Modelo and Serie, whose stored values carry padding on the left;
        // company and number are printed as stored.
        return aparar ? rtl::Trim(v) : v;
    };
    // The label follows the operation directly, so operation "Troca" with the label " ( Nova ) "
    // gives the line "Dados da passagem: Troca ( Nova ) ". The dots keep the colons aligned.
    return "Operação.....: " + operacao + "\r\n" +
           "Data e hora..: " + rtl::DateTimeToStr(servidor) + " ( Servidor ) \r\n" +
           "Seccionamento: " + secCodigo + " - " + secNome + "\r\n" +
           "Usuário......: " + funcCodigoSAT + " - " + funcNome + "\r\n" +
           "Dados da passagem: " + operacao + rotulo + "\r\n" +
           "  Empresa....: " + campo("Codigo", false) + "\r\n" +
           "  Modelo.....: " + campo("Modelo", true) + "\r\n" +
           "  Série......: " + campo("Serie", true) + "\r\n" +
           "  Número.....: " + campo("Bilhete", false);
}

using namespace vendas::gravacao;

// Binds the 54 columns by the rules of the insert (novo) or of the update.
void Vincular(db::Query& q, const TMSGPA50& m, bool novo)
{
    Texto(q, "Codigo", m.Codigo, false);
    Texto(q, "Empresa", m.Empresa, true);
    // The padding must keep the widths BuscarPassagemConfirmacao uses, 10 for the model and 5 for
    // the series, or saved tickets would no longer be found. A two-character model gets eight
    // spaces in front.
    Texto(q, "Modelo", PadL(m.Modelo, 10, U' '), false);
    Texto(q, "Serie", PadL(m.Serie, 5, U' '), false);
    Texto(q, "Bilhete", m.Bilhete, false);
    if (novo)
        q.ParamByName("Venda").SetAsDateTime(m.Venda);
    else
        DataHora(q, "Venda", m.Venda, true);
    Data(q, "Saida", m.Saida);
    Data(q, "Viagem", m.Viagem);
    Texto(q, "CodLin", m.CodLin, false);
    // A new ticket keeps its line only if it also has a seat. An update takes the line as it
    // stands, with no look at the seat.
    if (novo)
        Texto(q, "Linha", !m.Linha.empty() && !m.Poltrona.empty() ? m.Linha : std::string(), true);
    else
        Texto(q, "Linha", m.Linha, true);
    Texto(q, "Sentido", m.Sentido, false);
    // Decides whether the two departure times count. For a new ticket the test is a seat, so one
    // with an open date has none; for an update it is a departure date that is not zero.
    const bool comHorario = novo ? !m.Poltrona.empty() : !DataZero(m.Saida);
    Hora(q, "HorInic", m.HorInic, comHorario);
    Hora(q, "HorPart", m.HorPart, comHorario);
    Texto(q, "Categ", m.Categ, false);
    Texto(q, "Poltrona", m.Poltrona, true);
    Texto(q, "CodOrig", m.CodOrig, false);
    Texto(q, "CodDes", m.CodDes, false);
    Texto(q, "CodEmb", m.CodEmb, false);
    Texto(q, "Desemb", m.Desemb, false);
    // The fare is the only amount rounded to cents before it is bound; the other amounts go in as
    // they come.
    q.ParamByName("Tarifa").SetAsCurrency(ArredondarCentavosMetadePar(m.Tarifa));
    q.ParamByName("Seguro").SetAsCurrency(m.Seguro);
    q.ParamByName("TaxaEmb").SetAsCurrency(m.TaxaEmb);
    q.ParamByName("Balsa").SetAsCurrency(m.Balsa);
    q.ParamByName("Pedagio").SetAsCurrency(m.Pedagio);
    q.ParamByName("ExcBag").SetAsCurrency(m.ExcBag);
    Texto(q, "CodAgExt", m.CodAgExt, false);
    Texto(q, "Agencia", m.Agencia, novo);
    Texto(q, "TipoBilh", m.TipoBilh, false);
    Texto(q, "SitBilh", m.SitBilh, false);
    Texto(q, "Tipo", m.Tipo, novo);
    Texto(q, "TipLin", m.TipLin, false);
    Texto(q, "NomePass", m.NomePass, false);
    Texto(q, "NumDoc", m.NumDoc, false);
    Texto(q, "OrgExp", m.OrgExp, false);
    q.ParamByName("Desconto").SetAsCurrency(m.Desconto);
    Texto(q, "Classe", m.Classe, false);
    Texto(q, "TipoSI", m.TipoSI, false);
    // Operator and typing date are treated as a pair on update: with an operator both are stored,
    // and without one both become NULL, so no date is left without its operator. An insert binds
    // each by itself.
    if (novo) {
        Texto(q, "OpDigit", m.OpDigit, true);
        DataHora(q, "DataDigit", m.DataDigit, true);
    } else if (!m.OpDigit.empty()) {
        Texto(q, "OpDigit", m.OpDigit, false);
        q.ParamByName("DataDigit").SetAsDateTime(m.DataDigit);
    } else {
        Nulo(q, "OpDigit", data::ftString);
        Nulo(q, "DataDigit", data::ftDateTime);
    }
    Texto(q, "CodOAg", m.CodOAg, novo);
    // On insert the time counts only when there is a sale date to go with it; on update it counts
    // in all cases.
    Hora(q, "Hora", m.Hora, !novo || !DataZero(m.Venda));
    // These five columns are written only by an update. An insert sets them to NULL even when the
    // record carries values, so a caller that needs them stored must save the ticket a second
    // time. The list holds pointers, so the strings are not copied.
    for (auto [coluna, valor] : {std::pair<const char*, const std::string*>{"NumRmd", &m.NumRMD},
                                 {"SerieRmd", &m.SerieRMD},
                                 {"ModRmd", &m.ModRMD},
                                 {"OExpReq", &m.OExpReq},
                                 {"CidOri", &m.CidOri}}) {
        if (novo)
            Nulo(q, coluna, data::ftString);
        else
            Texto(q, coluna, *valor, false);
    }
    Texto(q, "Fone", m.Fone, false);
    Texto(q, "NumReq", m.NumReq, true);
    q.ParamByName("Acres").SetAsCurrency(m.Acres);
    // An empty sale type becomes "1" on insert only; an update passes the empty value on.
    Texto(q, "TipVenda", novo && m.TipVenda.empty() ? std::string("1") : m.TipVenda, false);
    Texto(q, "OperConf", m.OpConfir, novo);
    Texto(q, "Operador", m.Operador, false);
    Texto(q, "CatViag", m.CatViag, novo);
    q.ParamByName("MotViag").SetAsInteger(m.MotViag);
}

} // namespace

void TSMVendas::GravarMSGP50(TMSGPA50& MSGP50, THistoricoPassagem& Historico, std::int32_t& Passagem_Id,
                             db::Connection* Conexao)
{
    try {
        db::Query q;
        q.SetConnection(Conexao);
        // An open-date ticket keeps no seat and no line.
        if (MSGP50.Poltrona == "00") {
            // Must come before Vincular, which decides about line and times by whether the seat is
            // empty. The caller's record is changed too, not just the stored row.
            MSGP50.Linha.clear();
            MSGP50.Poltrona.clear();
        }
        const bool novo = MSGP50.Id == 0;
        q.SetSQL(novo ? kSqlInserir : kSqlAtualizar);
        Vincular(q, MSGP50, novo);
        // Only the update statement contains :Id, so the binding is limited to that case.
        if (!novo) q.ParamByName("Id").SetAsInteger(MSGP50.Id);
        ExecutarGravacao(q, MSGP50.Codigo, MSGP50.Modelo, MSGP50.Serie, MSGP50.Bilhete);
        if (novo) {
            // The generated id belongs to the connection, so it is read from the one that ran the
            // insert, and before the history code can insert anything there.
            Passagem_Id = KorvaneServidor->GetLastInsertId(Conexao);
            // A new ticket gets a history entry only if it carries a confirming operator or a user
            // who changed the holder. An update, below, records one in all cases.
            if (!MSGP50.OpConfir.empty() || !MSGP50.TrocaTitularidade_Usuario.empty()) {
                Historico.Passagem_Id = Passagem_Id;
                RegistrarHistoricoPassagem(Conexao, Historico);
            }
        } else {
            Passagem_Id = MSGP50.Id;
            Historico.Passagem_Id = MSGP50.Id;
            RegistrarHistoricoPassagem(Conexao, Historico);
        }
    } catch (const std::exception& e) {
        // Logs the failure and throws it again as the platform's exception with the same message.
        // Callers see one exception type, but the original type is lost, so they cannot tell
        // causes apart by it.
        KorvaneServidor->InserirLog(std::string("Erro ao gravar passagem: ") + e.what());
        throw rtl::Exception(e.what());
    }
}

rtl::Variant TSMVendas::BuscarPassagemConfirmacao(const std::string& Empresa, const std::string& Modelo,
                                                  const std::string& Serie, const std::string& Bilhete)
{
    // Company is compared as given, so the caller passes it in stored form, and a row with a NULL
    // code does not match. The other parts are padded here: number "12345" becomes "0000012345".
    // Cancelled or not, matching rows come back, ordered by id.
    return KorvaneServidor->ResultOleVariantMaster(kSqlPassagemConfirmacao,
                                                   {{"Empresa", Empresa},
                                                    {"Modelo", PadL(Modelo, 10, U' ')},
                                                    {"Serie", PadL(Serie, 5, U' ')},
                                                    {"Bilhete", PadL(Bilhete, 10, U'0')}});
}

// Writes one note on each ticket, and each note describes the other one. With old ticket 7 and new
// ticket 9, ticket 7 gets the identity of 9 and ticket 9 gets the identity of 7.
void TSMVendas::GravarHistoricoSubstituicaoPassagem(std::int32_t iPassagem_Id_Antiga, std::int32_t iPassagem_Id_Nova,
                                                    const std::string& sOperacao,
                                                    const std::string& sSeccionamento_Codigo,
                                                    const std::string& sSeccionamento_Nome,
                                                    const std::string& sFuncionario_CodigoSAT,
                                                    const std::string& sFuncionario_NomeUsual)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Reads the other ticket and builds the note in one step. The server time is fetched for each
    // note, so the two texts may differ by a second.
    const auto nota = [&](std::int32_t outra_Id, const char* rotulo) {
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kSqlIdentidade);
        q.ParamByName("Id").SetAsInteger(outra_Id);
        q.Open();
        return NotaSubstituicao(sOperacao, KorvaneServidor->GetDataHoraServidor(), sSeccionamento_Codigo,
                                sSeccionamento_Nome, sFuncionario_CodigoSAT, sFuncionario_NomeUsual, rotulo, q);
    };
    // The label names the ticket that carries the note, not the one described, hence " ( Antiga )
    // " beside the new ticket's id. Both notes use the same connection, so a transaction open on
    // it covers the pair.
    KorvaneServidor->GravarHistoricoPassagem(iPassagem_Id_Antiga, nota(iPassagem_Id_Nova, " ( Antiga ) "), c);
    KorvaneServidor->GravarHistoricoPassagem(iPassagem_Id_Nova, nota(iPassagem_Id_Antiga, " ( Nova ) "), c);
}
