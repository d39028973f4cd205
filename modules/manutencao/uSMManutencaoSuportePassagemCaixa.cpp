// TSMManutencaoSuporte: the cashier dates of a ticket, of its re-marking and of its substitution, and
// the state of the ticket's printed form.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/manutencao/ManutencaoPassagem.h"
#include "modules/manutencao/uSMManutencaoSuporte.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

using manutencao::Identidade;

namespace {

// The column has to come back under the name DataCaixa, because Data reads it by that name; the
// other date queries keep to this too.
const char* const kSqlDataCaixaPassagem = "SELECT P.DataCaixa FROM MyOrb.MSGPA50 P WHERE " KORVANE_IDENTIDADE_P;
// DataCaixa is bound as a date or as NULL, so the same statement both sets and clears the date.
const char* const kSqlAlterarDataCaixaPassagem =
    "UPDATE MyOrb.MSGPA50 P SET P.DataCaixa = :DataCaixa WHERE " KORVANE_IDENTIDADE_P;

// Used when the caller already knows the id of the re-marking.
const char* const kSqlDataCaixaRemarcacao = "SELECT DataCaixa FROM VendaRemarcacao WHERE Id = :Id";
// A ticket may have several re-markings; the one with the lowest Id is taken, so with Ids 12 and
// 15 the date of 12 is returned.
const char* const kSqlDataCaixaRemarcacaoDaPassagem =
    "SELECT R.DataCaixa FROM VendaRemarcacao R JOIN MyOrb.MSGPA50 P ON P.Id = R.Msgpa50_Id"
    " WHERE " KORVANE_IDENTIDADE_P " ORDER BY R.Id LIMIT 1";
// Takes the same kind of value as the ticket's statement, a day or NULL, but finds its row by the
// re-marking's own id.
const char* const kSqlAlterarDataCaixaRemarcacao = "UPDATE VendaRemarcacao SET DataCaixa = :DataCaixa WHERE Id = :Id";

// The substitution whose link has the ticket as principal.
const char* const kSqlVendaSubstituicao =
    "SELECT S.Id, S.DataCaixa FROM MyOrb.MSGPA50 P"
    " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Principal = P.Id"
    " JOIN VendaSubstituicao S ON S.PassagemVinculo_Id = V.Id"
    " WHERE " KORVANE_IDENTIDADE_P " ORDER BY S.Id LIMIT 1";
// The id expected here is the one that CarregarDadosPassagemVinculo returns beside the date.
const char* const kSqlAlterarDataCaixaSubstituicao =
    "UPDATE VendaSubstituicao SET DataCaixa = :DataCaixa WHERE Id = :Id";

// The printed form numbered like the ticket, under the product of the ticket's model and series codes.
#define KORVANE_IMPRESSO                                                                                \
    " FROM ProdutoIndividual I"                                                                         \
    " JOIN ProdutoImpresso PI ON PI.Produto_id = I.Produto_Id"                                          \
    " JOIN ModeloImpresso M ON M.Id = PI.ModeloImpresso_id"                                             \
    " JOIN SerieImpresso S ON S.Id = PI.SerieImpresso_id"
// The company is reached through the product's owner, Pessoa_Id_Empresa. With several matches the
// lowest Id wins, which keeps the answer the same from call to call.
const char* const kSqlImpressoDaEmpresa =
    "SELECT I.Utilizado, I.Cancelado, I.Destruido, I.Extraviado, I.EmTransito" KORVANE_IMPRESSO
    " JOIN Produto ON Produto.Id = I.Produto_Id"
    " JOIN PessoaEmpresa E ON E.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    " WHERE I.Numero = :Numero AND M.Codigo = :Modelo AND S.Codigo = :Serie AND E.Codigo = :Empresa"
    " ORDER BY I.Id LIMIT 1";
// Fetches just the Id and locks the chosen row, so the update that follows can address exactly one
// printed form. Number, model and series alone decide the match.
const char* const kSqlImpressoParaAlterar =
    "SELECT I.Id" KORVANE_IMPRESSO " WHERE I.Numero = :Numero AND M.Codigo = :Modelo AND S.Codigo = :Serie"
    " ORDER BY I.Id LIMIT 1 FOR UPDATE";
#undef KORVANE_IMPRESSO
// Sets all five states at once, so none of them keeps its old value unless the caller passes it
// again.
const char* const kSqlAlterarImpresso =
    "UPDATE ProdutoIndividual SET Cancelado = :Cancelado, Utilizado = :Utilizado, Destruido = :Destruido,"
    " EmTransito = :EmTransito, Extraviado = :Extraviado WHERE Id = :Id";

// A date column's value, 0 for no row or NULL.
rtl::TDateTime Data(db::Query& q)
{
    // The empty test comes first because there is no current row to read a field from. The zero
    // date therefore covers two cases, and a caller who must tell them apart needs another sign,
    // such as the id returned by CarregarDadosPassagemVinculo.
    return q.IsEmpty() ? rtl::TDateTime() : q.FieldByName("DataCaixa").AsDateTime();
}

// The cashier date to write: NULL when asked, else the day of the date given.
rtl::Variant DataCaixa(rtl::TDateTime d, bool eNull)
{
    // DateOf drops the time, so 10 May 14:30 is stored as 10 May 00:00. When eNull is true the
    // date given is ignored.
    return eNull ? rtl::Variant(rtl::NullTag{}) : rtl::Variant(rtl::DateOf(d));
}

} // namespace

// Reads the date on the write connection, where AlterarDataCaixaPassagem also stores it. A
// returned 0 means that the ticket has no cashier date or was not found.
rtl::TDateTime TSMManutencaoSuporte::CarregarDadosPassagemDataCaixa(const std::string& pEmpresa,
                                                                   const std::string& pModelo,
                                                                   const std::string& pSerie,
                                                                   const std::string& pBilhete)
{
    VerificarPermissaoSuporte();
    return Data(*KorvaneServidor->GetDataSet(kSqlDataCaixaPassagem, KorvaneServidor->ConexaoMysqlGravacao(),
                                             Identidade(pEmpresa, pModelo, pSerie, pBilhete)));
}

// eNull clears the date whatever dDataCaixa holds; otherwise the day part is stored. The update
// and its audit row stand or fall together, and true means that neither of them raised.
bool TSMManutencaoSuporte::AlterarDataCaixaPassagem(const std::string& pEmpresa, const std::string& pModelo,
                                                    const std::string& pSerie, const std::string& pBilhete,
                                                    rtl::TDateTime dDataCaixa, bool eNull, std::int32_t iUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(iUsuario_Id);
    EmTransacao([&] {
        db::TParamValues params = Identidade(pEmpresa, pModelo, pSerie, pBilhete);
        // Appended after the identity values, since the statement needs both the new date and the
        // ticket's key.
        params.emplace_back("DataCaixa", DataCaixa(dDataCaixa, eNull));
        KorvaneServidor->ExecuteSQL(kSqlAlterarDataCaixaPassagem, KorvaneServidor->ConexaoMysqlGravacao(), params);
        RegistrarLogSuporte("Alteração de data caixa",
                            "Data Caixa: " + rtl::DateToStr(dDataCaixa) + " Codigo : " + pEmpresa +
                                " Modelo: " + pModelo + " Serie: " + pSerie,
                            usuario);
    });
    return true;
}

// The id has priority: above zero it alone selects the re-marking and the four identity values are
// not used. With 0 or a negative id the ticket's first re-marking is looked up by identity
// instead.
rtl::TDateTime TSMManutencaoSuporte::CarregarDadosRemarcacaoDataCaixa(std::int32_t pRemarcacao_Id,
                                                                     const std::string& pEmpresa,
                                                                     const std::string& pModelo,
                                                                     const std::string& pSerie,
                                                                     const std::string& pBilhete)
{
    VerificarPermissaoSuporte();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Identity values are ignored on this path, even when they name a different ticket.
    if (pRemarcacao_Id > 0)
        return Data(*KorvaneServidor->GetDataSet(kSqlDataCaixaRemarcacao, c, {{"Id", pRemarcacao_Id}}));
    return Data(*KorvaneServidor->GetDataSet(kSqlDataCaixaRemarcacaoDaPassagem, c,
                                             Identidade(pEmpresa, pModelo, pSerie, pBilhete)));
}

// With pRemarcacao_Id above zero the re-marking's row is updated, and the ticket's identity then
// serves just for the audit text. The gate comes before the transaction, and the date follows the
// same day-or-NULL rule as the ticket's own cashier date.
bool TSMManutencaoSuporte::AlterarDataCaixaRemarcacao(std::int32_t pRemarcacao_Id, const std::string& pEmpresa,
                                                      const std::string& pModelo, const std::string& pSerie,
                                                      const std::string& pBilhete, rtl::TDateTime dDataCaixa,
                                                      bool eNull, std::int32_t pUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    EmTransacao([&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        if (pRemarcacao_Id > 0) {
            KorvaneServidor->ExecuteSQL(kSqlAlterarDataCaixaRemarcacao, c,
                                        {{"DataCaixa", DataCaixa(dDataCaixa, eNull)}, {"Id", pRemarcacao_Id}});
        } else {
            db::TParamValues params = Identidade(pEmpresa, pModelo, pSerie, pBilhete);
            params.emplace_back("DataCaixa", DataCaixa(dDataCaixa, eNull));
            KorvaneServidor->ExecuteSQL(kSqlAlterarDataCaixaPassagem, c, params);
        }
        RegistrarLogSuporte("Alterando data caixa remarcaão",
                            "Data caixa " + rtl::DateToStr(dDataCaixa) + " Empresa: " + pEmpresa +
                                " Modelo: " + pModelo + " Série: " + pSerie + " Bilhete: " + pBilhete,
                            usuario);
    });
    return true;
}

// Gives back two values that belong together: the cashier date of the substitution and the id
// needed to change it through AlterarDataCaixaVendaSubstituicao. The ticket must be the principal
// of the link; with several substitutions the lowest Id is used.
rtl::TDateTime TSMManutencaoSuporte::CarregarDadosPassagemVinculo(const std::string& pEmpresa,
                                                                 const std::string& pModelo,
                                                                 const std::string& pSerie,
                                                                 const std::string& pBilhete,
                                                                 rpc::Out<std::int32_t>& pVendaSubstituicao_Id)
{
    VerificarPermissaoSuporte();
    // Set before the query so that 0 reliably means no substitution, even if the caller's variable
    // held an older id.
    pVendaSubstituicao_Id = 0;
    auto q = KorvaneServidor->GetDataSet(kSqlVendaSubstituicao, KorvaneServidor->ConexaoMysqlGravacao(),
                                         Identidade(pEmpresa, pModelo, pSerie, pBilhete));
    // Here the id stays 0. A substitution that exists without a cashier date also returns the zero
    // date, but with its id filled in.
    if (q->IsEmpty()) return rtl::TDateTime();
    pVendaSubstituicao_Id = q->FieldByName("Id").AsInteger();
    return Data(*q);
}

// Has no eNull argument, so a zero date plays that part: pDataCaixa.Value equal to 0 writes NULL.
// This mirrors the look-up, which returns 0 for NULL, so a value read and sent back unchanged
// keeps an empty date empty.
bool TSMManutencaoSuporte::AlterarDataCaixaVendaSubstituicao(std::int32_t pVendaSubstituicao_Id,
                                                             rtl::TDateTime pDataCaixa, std::int32_t pUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    EmTransacao([&] {
        KorvaneServidor->ExecuteSQL(
            kSqlAlterarDataCaixaSubstituicao, KorvaneServidor->ConexaoMysqlGravacao(),
            {{"DataCaixa", DataCaixa(pDataCaixa, pDataCaixa.Value == 0)}, {"Id", pVendaSubstituicao_Id}});
        RegistrarLogSuporte("Alteração data caixa venda substituição",
                            "Data caixa Venda Substituição Id: " + rtl::IntToStr(pVendaSubstituicao_Id) +
                                " Data caixa: " + rtl::DateToStr(pDataCaixa),
                            usuario);
    });
    return true;
}

// The printed form is not found through the ticket row but by its own number, model, series and
// company codes. When nothing matches, the five flags are not assigned.
void TSMManutencaoSuporte::CarregarDadosImpresso(const std::string& pEmpresa, const std::string& pModelo,
                                                 const std::string& pSerie, const std::string& pBilhete,
                                                 rpc::Out<bool>& bUtilizado, rpc::Out<bool>& bCancelado,
                                                 rpc::Out<bool>& bDestruido, rpc::Out<bool>& bExtraviado,
                                                 rpc::Out<bool>& bEmTransito)
{
    VerificarPermissaoSuporte();
    // The ticket number is compared as an integer, so "0000012345" looks for Numero 12345, and
    // text that is no number raises here. Model and series are trimmed because the ticket's codes
    // are padded with blanks, which these code tables are not expected to hold.
    auto q = KorvaneServidor->GetDataSet(kSqlImpressoDaEmpresa, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Numero", rtl::StrToInt(pBilhete)},
                                          {"Modelo", rtl::Trim(pModelo)},
                                          {"Serie", rtl::Trim(pSerie)},
                                          {"Empresa", pEmpresa}});
    // Leaves before any flag is touched, as a false would read as a known state of the form.
    if (q->IsEmpty()) return;
    // The states are stored as numbers; anything other than 0 counts as true, while the update
    // writes just 0 or 1.
    bUtilizado = q->FieldByName("Utilizado").AsInteger() != 0;
    bCancelado = q->FieldByName("Cancelado").AsInteger() != 0;
    bDestruido = q->FieldByName("Destruido").AsInteger() != 0;
    bExtraviado = q->FieldByName("Extraviado").AsInteger() != 0;
    bEmTransito = q->FieldByName("EmTransito").AsInteger() != 0;
}

// Finds and locks one printed form, writes its five states and records the change, all in one
// transaction. The arguments are the complete new state and not a list of changes, so a caller
// should load the present flags with CarregarDadosImpresso first. Returns false when no form
// matches.
bool TSMManutencaoSuporte::AlterarDadosProdutoIndividual(const std::string& pEmpresa, const std::string& pModelo,
                                                         const std::string& pSerie, const std::string& pBilhete,
                                                         bool bUtilizado, bool bCancelado, bool bDestruido,
                                                         bool bExtraviado, bool bEmTransito,
                                                         std::int32_t pUsuario_Id)
{
    (void)pEmpresa; // the printed form is found by model, series and number of any company
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    // Converted ahead of EmTransacao, so a ticket number that is not numeric raises before a
    // transaction is opened.
    const std::int32_t numero = rtl::StrToInt(pBilhete);
    // Lives outside the lambda because the lambda returns nothing; it carries the outcome of the
    // search to the final return.
    bool encontrado = false;
    EmTransacao([&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        // Trimmed codes and integer number, as in CarregarDadosImpresso, but with a row lock that
        // holds until the transaction ends.
        auto q = KorvaneServidor->GetDataSet(kSqlImpressoParaAlterar, c,
                                             {{"Numero", numero}, {"Modelo", rtl::Trim(pModelo)},
                                              {"Serie", rtl::Trim(pSerie)}});
        // Leaves just the lambda, not the method: EmTransacao then commits with nothing written,
        // no audit row is made and the method returns false.
        if (q->IsEmpty()) return;
        // Set ahead of the update without harm to the result: if a later step raises, the error
        // leaves the method and this value is never returned.
        encontrado = true;
        // Uses the Id from the locked row, so the form that was found is the one changed, even
        // when others share its number.
        KorvaneServidor->ExecuteSQL(kSqlAlterarImpresso, c,
                                    {{"Cancelado", bCancelado ? 1 : 0},
                                     {"Utilizado", bUtilizado ? 1 : 0},
                                     {"Destruido", bDestruido ? 1 : 0},
                                     {"EmTransito", bEmTransito ? 1 : 0},
                                     {"Extraviado", bExtraviado ? 1 : 0},
                                     {"Id", q->FieldByName("Id").AsInteger()}});
        RegistrarLogSuporte("Alteração dados do impresso informatizado",
                            "Alterando status Modelo: " + pModelo + " Serie: " + pSerie, usuario);
    });
    // True means that a form was found and that both the update and the audit row went through.
    return encontrado;
}
