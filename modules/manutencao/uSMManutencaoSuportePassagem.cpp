// TSMManutencaoSuporte: corrections of one ticket's passenger data, situation, type, model and seat,
// its complement look-up and the internet tickets to cancel.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "host/uVendaItemBPe.h"
#include "modules/manutencao/ManutencaoPassagem.h"
#include "modules/manutencao/uSMManutencaoSuporte.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

using manutencao::Identidade;

namespace {

// Raised by RecusarZuCard inside the correction's transaction, so the change and its audit row are
// both given up.
const char* const kZuCard =
    "Passagem emitida com vínculo \"TALURO\" ZuCard. Não é possível realizar alteração.";

// KORVANE_IDENTIDADE_P is joined to the text as a string literal and refers to the ticket table as
// P, so a statement that uses it must keep that alias and bind the values built by Identidade.
const char* const kSqlDadosPassagem =
    "SELECT P.NomePass, P.NumDoc, P.OrgExp, P.SitBilh FROM MyOrb.MSGPA50 P WHERE " KORVANE_IDENTIDADE_P;

// The caller's pTipo lands in OrgExp, the column that CarregarDadosPassagem hands back as sOrgExp.
const char* const kSqlAlterarPassageiro =
    "UPDATE MyOrb.MSGPA50 P SET P.NomePass = :Nome, P.NumDoc = :Documento, P.OrgExp = :Tipo"
    " WHERE " KORVANE_IDENTIDADE_P;

// The ticket, locked, with the issuing agency code that the card check needs.
const char* const kSqlPassagemPorId =
    "SELECT P.Id, P.SitBilh, P.TipoBilh, P.CodAgExt FROM MyOrb.MSGPA50 P WHERE P.Id = :Id FOR UPDATE";
// Selects the same four columns as the look-up by id, because Ler reads the result of either one.
// FOR UPDATE keeps the row locked until the surrounding transaction ends, so the situation cannot
// change between the card check and the update.
const char* const kSqlPassagemPorIdentidade =
    "SELECT P.Id, P.SitBilh, P.TipoBilh, P.CodAgExt FROM MyOrb.MSGPA50 P WHERE " KORVANE_IDENTIDADE_P " FOR UPDATE";

// Bound to the card: an agency of the ticket's issuing code (CodAgExt) has an active card terminal.
// A ticket without issuing code (NULL) is bound to nothing.
const char* const kSqlZuCard =
    "SELECT 1 FROM Seccionamento S JOIN SeccionamentoCartaoZucard Z ON Z.Seccionamento_Id = S.Id"
    " WHERE S.Codigo = :CodAgExt AND Z.Ativo = 1 LIMIT 1";

// This statement and the next one use the same parameter names, :Valor and :Id, which lets
// TrocarPorId run either of them with one parameter list.
const char* const kSqlSitBilhPorId = "UPDATE MyOrb.MSGPA50 SET SitBilh = :Valor WHERE Id = :Id";
const char* const kSqlTipoBilhPorId = "UPDATE MyOrb.MSGPA50 SET TipoBilh = :Valor WHERE Id = :Id";
// Here the new value is named :SitBilh, since it is appended to the identity parameters instead of
// going through TrocarPorId.
const char* const kSqlSitBilhPorIdentidade =
    "UPDATE MyOrb.MSGPA50 P SET P.SitBilh = :SitBilh WHERE " KORVANE_IDENTIDADE_P;

// A ticket of series "000" or whose electronic ticket was issued stays as it is (an issued e-ticket
// turned into a voucher could be exchanged a second time). A NULL series is not "000".
const std::string kSqlParaVoucher =
    "UPDATE MyOrb.MSGPA50 P SET P.Modelo = LPAD('VOUCHER', 10, ' ')"
    " WHERE P.Id = :Id AND IFNULL(TRIM(P.Serie), '') <> '000'"
    "   AND NOT EXISTS(SELECT 1 FROM VendaItemBPe B WHERE B.MSGPA50_Id = P.Id AND " +
    host::CondicaoBPeEmitido("B") + ")";

// The seat is cleared to NULL, not to a blank or zero, and no other column of the ticket is
// touched.
const char* const kSqlVoltarPoltrona = "UPDATE MyOrb.MSGPA50 P SET P.Poltrona = NULL WHERE " KORVANE_IDENTIDADE_P;

// The LEFT JOIN keeps a ticket that has no complement row; its C columns then come back as NULL.
const char* const kSqlComplemento =
    "SELECT P.*, C.* FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE " KORVANE_IDENTIDADE_P;

// The internet tickets ("15", not cancelled, not reservations; a NULL model is not a reservation)
// sold in November 2019 up to the 28th for trips from the 29th on, issued by the agencies 9990 to 9998;
// a NULL type, situation, sale time, trip date or issuing code leaves the ticket out.
#define KORVANE_WEB_CANCELAR                                                                            \
    " FROM MyOrb.MSGPA50 P"                                                                             \
    " WHERE P.TipoBilh = '15' AND P.SitBilh = 'N' AND IFNULL(TRIM(P.Modelo), '') <> 'RESERVA'"          \
    "   AND P.Venda >= '2019-11-01' AND P.Venda < '2019-11-29' AND P.Viagem >= '2019-11-29'"            \
    "   AND P.CodAgExt IN ('9990', '9991', '9992', '9993', '9994', '9995', '9996', '9997', '9998')"
// Selecao is a constant 0 put in front of the ticket's columns, so each row arrives unselected.
// The upper sale bound is exclusive: a sale on 2019-11-28 at 23:59 is listed, one at 2019-11-29
// 00:00 is not.
const char* const kSqlWebCancelar = "SELECT 0 AS Selecao, P.*" KORVANE_WEB_CANCELAR " ORDER BY P.Viagem, P.HorPart";
// The filter runs in a derived table that is again named P, so the outer joins and the ordering
// can refer to the ticket as usual. The LEFT JOINs keep tickets without a complement or a pre-paid
// voucher; a ticket with several joined rows appears once for each of them.
const char* const kSqlWebEmitidasBPE =
    "SELECT P.*, C.*, E.*, A.*"
    " FROM (SELECT P.*" KORVANE_WEB_CANCELAR ") P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN ALPPassagemEmitida E ON E.MSGPA50_Id = P.Id"
    " LEFT JOIN ALPPassagem A ON A.Id = E.ALPPassagem_Id"
    " ORDER BY P.Viagem, P.HorPart";
#undef KORVANE_WEB_CANCELAR

// Both internet lists ask for SitBilh 'N', so a ticket set to 'C' here no longer appears in them.
const char* const kSqlCancelarWeb = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";

// The ticket locked for a situation or type change; empty values when no row.
struct TAtual {
    // Stays 0 when the look-up found no ticket.
    std::int32_t Id = 0;
    // Situation before the change, which AlterarSitBilhete writes into its audit text.
    std::string SitBilh;
    // Type before the change, used in the same way by AlterarTipoBilhete.
    std::string TipoBilh;
    // Issuing agency code, compared with Seccionamento.Codigo by the card check.
    std::string CodAgExt;
    // Tells a NULL code from an empty text, which the string alone does not show. When false,
    // RecusarZuCard skips its query.
    bool ComCodAgExt = false;
};

// Copies the current row of either locking query into plain values, so the previous situation and
// type remain at hand after the update. With no row the defaults are returned: Id 0, empty strings
// and ComCodAgExt false.
TAtual Ler(db::Query& q)
{
    TAtual a;
    if (q.IsEmpty()) return a;
    a.Id = q.FieldByName("Id").AsInteger();
    a.SitBilh = q.FieldByName("SitBilh").AsString();
    a.TipoBilh = q.FieldByName("TipoBilh").AsString();
    a.ComCodAgExt = !q.FieldByName("CodAgExt").IsNull();
    a.CodAgExt = q.FieldByName("CodAgExt").AsString();
    return a;
}

// Returns quietly when the change may go on and raises otherwise. It must run before the update
// and on the connection of the transaction.
void RecusarZuCard(db::Connection* c, const TAtual& a)
{
    // The order of the two tests matters: a ticket without a code, or one that was not found,
    // never reaches the query. With a code such as '0123', one active terminal at an agency of
    // that code is enough to refuse.
    if (a.ComCodAgExt && !KorvaneServidor->GetDataSet(kSqlZuCard, c, {{"CodAgExt", a.CodAgExt}})->IsEmpty())
                                                      GerarErro(kZuCard);
}

// The statement; a database failure raised as prefixo + its message.
void ExecutarOuErro(db::Connection* c, const char* sql, const db::TParamValues& params, const char* prefixo)
{
    // Just the statement is inside the try, so the prefix marks failures of the update and not
    // those of the look-up or the card check. The new error leaves through EmTransacao, which
    // rolls back.
    try {
        KorvaneServidor->ExecuteSQL(sql, c, params);
    } catch (const std::exception& e) {
        GerarErro(prefixo + std::string(e.what()));
    }
}

// A situation or type change of the ticket by id (sql sets :Valor): the ticket locked, the card rule,
// the change; the previous value ("" when no ticket has the id).
std::string TrocarPorId(std::int32_t Passagem_Id, const char* sql, const std::string& valor, bool situacao,
                        const char* erro)
{
    // Lock, check and update have to share this write connection, the one on which EmTransacao
    // opened the transaction; on another connection the row lock would not cover the update.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Read before the update, because afterwards the old value needed for the audit text would be
    // gone.
    const TAtual atual = Ler(*KorvaneServidor->GetDataSet(kSqlPassagemPorId, c, {{"Id", Passagem_Id}}));
    RecusarZuCard(c, atual);
    ExecutarOuErro(c, sql, {{"Valor", valor}, {"Id", Passagem_Id}}, erro);
    // The flag must match the statement passed in: true with kSqlSitBilhPorId, false with
    // kSqlTipoBilhPorId. A mismatch would put the wrong previous value into the audit row.
    return situacao ? atual.SitBilh : atual.TipoBilh;
}

} // namespace

// Looks the ticket up by its full identity on the write connection, the same one that the
// corrections use. When no ticket matches, the four output values are not assigned, so the caller
// sees whatever they held before.
void TSMManutencaoSuporte::CarregarDadosPassagem(const std::string& pEmpresa, const std::string& pModelo,
                                                 const std::string& pSerie, const std::string& pBilhete,
                                                 rpc::Out<std::string>& sNome, rpc::Out<std::string>& sDoumento,
                                                 rpc::Out<std::string>& sOrgExp, rpc::Out<std::string>& sSituacao)
{
    VerificarPermissaoSuporte();
    auto q = KorvaneServidor->GetDataSet(kSqlDadosPassagem, KorvaneServidor->ConexaoMysqlGravacao(),
                                         Identidade(pEmpresa, pModelo, pSerie, pBilhete));
    if (q->IsEmpty()) return;
    sNome = q->FieldByName("NomePass").AsString();
    sDoumento = q->FieldByName("NumDoc").AsString();
    sOrgExp = q->FieldByName("OrgExp").AsString();
    sSituacao = q->FieldByName("SitBilh").AsString();
}

// The gate runs before the transaction is opened, so a refused call starts none. Name, document
// and pTipo are written together, and a caller who wants to correct one of them must send the
// present values of the other two. True means that no step raised; no row count is looked at.
bool TSMManutencaoSuporte::AlterarDadosPassageiro(const std::string& pEmpresa, const std::string& pModelo,
                                                  const std::string& pSerie, const std::string& pBilhete,
                                                  const std::string& pNome, const std::string& pDocumento,
                                                  const std::string& pTipo, std::int32_t pUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    EmTransacao([&] {
        db::TParamValues params = Identidade(pEmpresa, pModelo, pSerie, pBilhete);
        // Added to the end of the identity parameters; the names must match the placeholders of
        // kSqlAlterarPassageiro.
        params.insert(params.end(), {{"Nome", pNome}, {"Documento", pDocumento}, {"Tipo", pTipo}});
        KorvaneServidor->ExecuteSQL(kSqlAlterarPassageiro, KorvaneServidor->ConexaoMysqlGravacao(), params);
        RegistrarLogSuporte("Alteração dados do passageiro",
                            "Empresa: " + pEmpresa + " Modelo: " + pModelo + " Série: " + pSerie +
                                " Bilhete: " + pBilhete + " Nome: " + pNome + " Documento: " + pDocumento +
                                " Tipo: " + pTipo,
                            usuario);
    });
    return true;
}

// TrocarPorId does the lock, the card rule and the update and gives back the old situation. For
// ticket 7 going from N to C the audit text reads "Id 7 Tipo de situação anterior: N alterado
// para: C".
void TSMManutencaoSuporte::AlterarSitBilhete(std::int32_t iUsuario_Id, std::int32_t iPassagem_Id,
                                             const std::string& sSitBilh)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(iUsuario_Id);
    EmTransacao([&] {
        const std::string anterior =
            TrocarPorId(iPassagem_Id, kSqlSitBilhPorId, sSitBilh, true, "Erro ao alterar situação do bilhete: ");
        RegistrarLogSuporte("Alterar situação do bilhete",
                            "Id " + rtl::IntToStr(iPassagem_Id) + " Tipo de situação anterior: " + anterior +
                                " alterado para: " + sSitBilh,
                            usuario);
    });
}

// Works like AlterarSitBilhete but finds the ticket by identity, and its audit text holds the new
// situation without the previous one. A card refusal comes before the update and undoes the whole
// transaction.
bool TSMManutencaoSuporte::AlterarSituacaoBilhete(const std::string& pEmpresa, const std::string& pModelo,
                                                  const std::string& pSerie, const std::string& pBilhete,
                                                  const std::string& pSituacao, std::int32_t pUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    EmTransacao([&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        const db::TParamValues identidade = Identidade(pEmpresa, pModelo, pSerie, pBilhete);
        // The card rule of the situation change by id, for every ticket; the card transactions of
        // the sale are left as they are (no refund row).
        RecusarZuCard(c, Ler(*KorvaneServidor->GetDataSet(kSqlPassagemPorIdentidade, c, identidade)));
        // A copy, since the identity alone was already bound to the locking query and the update
        // needs one more parameter.
        db::TParamValues params = identidade;
        params.emplace_back("SitBilh", pSituacao);
        ExecutarOuErro(c, kSqlSitBilhPorIdentidade, params, "Erro ao alterar situação do bilhete: ");
        RegistrarLogSuporte("Alteração situação VOUCHER",
                            "VOUCHER Empresa: " + pEmpresa + " Modelo: " + pModelo + " Serie: " + pSerie +
                                "Bilhete: " + pBilhete + " Situação: " + pSituacao,
                            usuario);
    });
    return true;
}

// Same path as AlterarSitBilhete, with the type statement and the flag false so that the old
// TipoBilh is returned for the audit text.
void TSMManutencaoSuporte::AlterarTipoBilhete(std::int32_t iUsuario_Id, std::int32_t iPassagem_Id,
                                              const std::string& sTipoBilhete)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(iUsuario_Id);
    EmTransacao([&] {
        const std::string anterior =
            TrocarPorId(iPassagem_Id, kSqlTipoBilhPorId, sTipoBilhete, false, "Erro ao alterar tipo de bilhete: ");
        RegistrarLogSuporte("Alterar tipo do bilhete",
                            "Id " + rtl::IntToStr(iPassagem_Id) + " Tipo de bilhete anterior: " + anterior +
                                " alterado para: " + sTipoBilhete,
                            usuario);
    });
}

// The conditions sit in the UPDATE itself, so test and change are one step: a ticket of series
// "000" or with an issued e-ticket matches no row. The result of the statement decides both the
// audit row and the return value.
bool TSMManutencaoSuporte::AlterarBPe_Para_Voucher(std::int32_t iPassagem_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte();
    bool alterada = false;
    EmTransacao([&] {
        alterada = KorvaneServidor->ExecuteSQL(kSqlParaVoucher, KorvaneServidor->ConexaoMysqlGravacao(),
                                               {{"Id", iPassagem_Id}});
        if (alterada)
            RegistrarLogSuporte("Alteração BPe para VOUCHER", "Id " + rtl::IntToStr(iPassagem_Id) + " Modelo: VOUCHER",
                                usuario);
    });
    return alterada;
}

// Runs the seat update and its audit row in one transaction. The card rule is not applied here, as
// neither situation nor type changes.
void TSMManutencaoSuporte::VoltarPoltronaMarcada(const std::string& pEmpresa, const std::string& pModelo,
                                                 const std::string& pSerie, const std::string& pBilhete,
                                                 std::int32_t pUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    EmTransacao([&] {
        KorvaneServidor->ExecuteSQL(kSqlVoltarPoltrona, KorvaneServidor->ConexaoMysqlGravacao(),
                                    Identidade(pEmpresa, pModelo, pSerie, pBilhete));
        RegistrarLogSuporte("Voltando poltrona marcada",
                            "Voltar poltrona marcada Empresa: " + pEmpresa + " Modelo: " + pModelo +
                                " Série: " + pSerie + " Bilhete: " + pBilhete,
                            usuario);
    });
}

// Unlike CarregarDadosPassagem, this look-up goes to the read connection.
rtl::Variant TSMManutencaoSuporte::CarregarDadosPassagemComplemento(const std::string& pEmpresa,
                                                                    const std::string& pModelo,
                                                                    const std::string& pSerie,
                                                                    const std::string& pBilhete)
{
    VerificarPermissaoSuporte();
    return KorvaneServidor->ResultOleVariantConexao(kSqlComplemento, KorvaneServidor->ConexaoMysqlLeitura(),
                                                    Identidade(pEmpresa, pModelo, pSerie, pBilhete));
}

// Takes no arguments, because the period and the agencies are fixed in the statement.
rtl::Variant TSMManutencaoSuporte::CarregarPassagensWebCancelar()
{
    VerificarPermissaoSuporte();
    return KorvaneServidor->ResultOleVariant(kSqlWebCancelar);
}

// Lists the same tickets as CarregarPassagensWebCancelar, with the complement and voucher columns
// beside them and without the Selecao column.
rtl::Variant TSMManutencaoSuporte::CarregarPassagensWebEmitidasBPE()
{
    VerificarPermissaoSuporte();
    return KorvaneServidor->ResultOleVariant(kSqlWebEmitidasBPE);
}

// Handles one ticket per call in its own transaction, so when a caller works through a list, a
// failure on one ticket leaves the earlier cancellations in place. The user comes from the
// session, as no user id is passed.
bool TSMManutencaoSuporte::AtualizarPassagemWebCancelar(std::int32_t iPassagem_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte();
    EmTransacao([&] {
        KorvaneServidor->ExecuteSQL(kSqlCancelarWeb, KorvaneServidor->ConexaoMysqlGravacao(), {{"Id", iPassagem_Id}});
        RegistrarLogSuporte("Cancelamento passagem internet", "Id " + rtl::IntToStr(iPassagem_Id) + " Situação: C",
                            usuario);
    });
    return true;
}
