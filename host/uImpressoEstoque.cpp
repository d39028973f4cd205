// The stock of pre-printed forms: a form's state and its used flag (see uImpressoEstoque.h).
#include "host/uImpressoEstoque.h"

#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>

namespace {

// The stock form of a company code, model code, series code and number.
const char* const kSqlMarcarUtilizado =
    "UPDATE ProdutoIndividual"
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id"
    ZU_PRODUTO_IMPRESSO
    " SET ProdutoIndividual.Utilizado = :Utilizado"
    " WHERE" ZU_CODIGOS_IMPRESSO " AND ProdutoIndividual.Numero = :Numero";

// A legacy ticket row of the form's identity: company as stored or NULL, the rest padded.
const char* const kSqlPassagemDoImpresso =
    "SELECT 1 FROM MyOrb.MSGPA50"
    " WHERE (Codigo IS NULL OR Codigo = :Codigo) AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " LIMIT 1";

// The marking itself, on Conexao or else the session's write connection; FlagTexto is how the debug
// line shows the flag.
bool Marcar(const std::string& Empresa, const std::string& Modelo, const std::string& Serie, std::int32_t Numero,
            db::Connection* Conexao, bool Utilizado, const std::string& FlagTexto, std::string* Erro)
{
    // The connection is chosen inside the try as well, so a failure to obtain it is logged and
    // answered false just like a failed statement.
    try {
        db::Query q;
        // A given connection keeps the update in the caller's transaction, so it is committed or
        // rolled back with the caller's other work; null falls back to the session's write
        // connection.
        q.SetConnection(Conexao ? Conexao : KorvaneServidor->ConexaoMysqlGravacao());
        q.SetSQL(kSqlMarcarUtilizado);
        // Modelo and Serie lose their outer blanks here, but Empresa is bound exactly as it came,
        // so a company code with blanks around it is compared with them. The flag is bound as the
        // number 1 or 0.
        db::AssignParams(q.Params(), {{"Utilizado", Utilizado ? 1 : 0},
                                      {"Empresa", Empresa},
                                      {"Modelo", rtl::Trim(Modelo)},
                                      {"Serie", rtl::Trim(Serie)},
                                      {"Numero", Numero}});
        // The count of changed rows is not looked at: a true answer means that the statement ran
        // without error, also when no stock form has this identity.
        q.ExecSQL();
        KorvaneServidor->InserirLog("Marcando impresso como utilizado " + FlagTexto + " Bilhete " +
                                    rtl::IntToStr(Numero));
        return true;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao marcar impresso como utilizado: ") + e.what());
        if (Erro) *Erro = e.what();
        return false;
    }
}

} // namespace

// With Conexao null this does the same as the overload without a connection. Passing Utilizado as
// false clears the flag through the same statement, which is how a form is released again.
bool estoque::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                       const std::string& Serie, std::int32_t Numero, db::Connection* Conexao,
                                       bool Utilizado, std::string* Erro)
{
    return Marcar(Empresa, Modelo, Serie, Numero, Conexao, Utilizado, rtl::BoolToStr(Utilizado), Erro);
}

bool estoque::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                       const std::string& Serie, std::int32_t Numero, bool Utilizado, std::string* Erro)
{
    return Marcar(Empresa, Modelo, Serie, Numero, nullptr, Utilizado, rtl::BoolToStr(Utilizado), Erro);
}

// Works in two steps: it looks for the ticket row, then hands the form to Marcar. The caller gets
// no result, so a form left unmarked can be noticed only by its stock state or, after an error, by
// the log.
void estoque::MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, std::int32_t Numero, db::Connection* Conexao)
{
    // Settled once, before both steps, so that the look-up and the marking share one connection. A
    // ticket that the caller has inserted but not yet committed on Conexao is therefore found.
    if (!Conexao) Conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::Query q;
        q.SetConnection(Conexao);
        q.SetSQL(kSqlPassagemDoImpresso);
        // The ticket table keeps its codes padded, so the arguments are brought to that form
        // before the comparison: company "12" becomes "00012" and number 1234 becomes
        // "0000001234", while model and series are filled with blanks to 10 and 5 characters. The
        // padding serves this query only; the stock tables are searched with the unpadded codes.
        db::AssignParams(q.Params(), {{"Codigo", StrZero(rtl::Trim(Empresa), 5)},
                                      {"Modelo", PadL(rtl::Trim(Modelo), 10, U' ')},
                                      {"Serie", PadL(rtl::Trim(Serie), 5, U' ')},
                                      {"Bilhete", IntZero(Numero, 10)}});
        q.Open();
        // No ticket is a normal outcome here, so the form stays as it is and nothing is logged.
        if (q.IsEmpty()) return;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao marcar impresso como utilizado: ") + e.what());
        // When the look-up fails, the existence of the ticket is unknown, so the form is not
        // marked.
        return;
    }
    // Marcar does its own logging of errors, so its result is dropped and no message is asked for.
    // The flag text "1" makes this path's debug line differ from the "-1" of the public overloads.
    Marcar(Empresa, Modelo, Serie, Numero, Conexao, true, "1", nullptr);
}

namespace {

// The printed-form product of company, model and series, joined to its stock record of :Numero (read
// connection); the record's columns are NULL when the number has none.
const char* const kSqlExisteImpresso =
    "SELECT Produto.ControlaEstoque, ProdutoImpresso.Tipo, ProdutoImpresso.SubTipo, ProdutoImpresso.Informatizado,"
    "       ProdutoIndividual.Id AS ProdutoIndividual_Id, ProdutoIndividual.Cancelado, ProdutoIndividual.Utilizado,"
    "       ProdutoIndividual.Destruido, ProdutoIndividual.EmTransito, ProdutoIndividual.Extraviado,"
    "       Seccionamento.Codigo AS Seccionamento_Codigo, PessoaFuncionario.CodigoSAT AS Funcionario_CodigoSAT"
    " FROM Produto"
    ZU_PRODUTO_IMPRESSO
    " LEFT JOIN ProdutoIndividual ON ProdutoIndividual.Produto_Id = Produto.Id AND ProdutoIndividual.Numero = :Numero"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = ProdutoIndividual.Seccionamento_Id"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = ProdutoIndividual.Pessoa_Id_Funcionario"
    " WHERE Produto.Tipo = 'Impresso' AND" ZU_CODIGOS_IMPRESSO
    " ORDER BY Produto.Id LIMIT 1";

} // namespace

// The codes are compared as given, without the trimming that the marking applies to model and
// series.
bool estoque::ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                             std::int32_t Numero, TImpressoPersistent& Impresso)
{
    auto q = KorvaneServidor->GetDataSet(kSqlExisteImpresso, KorvaneServidor->ConexaoMysqlLeitura(), {{"Numero", Numero}, {"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}});
    // Leaves before the first assignment, which is what keeps the caller's object untouched.
    if (q->IsEmpty()) return false;
    auto flag = [&](const char* campo) { return q->FieldByName(campo).AsBoolean(); };
    Impresso.Empresa_Codigo = Empresa;
    Impresso.Modelo_Codigo = Modelo;
    Impresso.Serie_Codigo = Serie;
    Impresso.Bilhete_Numero = Numero;
    Impresso.ProdutoIndividual_Id = q->FieldByName("ProdutoIndividual_Id").AsInteger();
    // The stock record comes through a LEFT JOIN, so a NULL id is the sign that the product exists
    // but has no form of this number. Tipo, SubTipo, Informatizado and ControlaEstoque belong to
    // the product and are filled in that case too.
    Impresso.ExisteEstoque = !q->FieldByName("ProdutoIndividual_Id").IsNull();
    Impresso.ControlaEstoque = flag("ControlaEstoque");
    Impresso.Seccionamento_Codigo = q->FieldByName("Seccionamento_Codigo").AsString();
    Impresso.Funcionario_CodigoSAT = q->FieldByName("Funcionario_CodigoSAT").AsString();
    Impresso.Tipo = q->FieldByName("Tipo").AsString();
    Impresso.SubTipo = q->FieldByName("SubTipo").AsString();
    Impresso.Informatizado = flag("Informatizado");
    Impresso.Cancelado = flag("Cancelado");
    Impresso.Utilizado = flag("Utilizado");
    Impresso.Destruido = flag("Destruido");
    Impresso.EmTransito = flag("EmTransito");
    Impresso.Extraviado = flag("Extraviado");
    return true;
}

namespace {

// The counterpart of the condition Produto.Tipo = 'Impresso' in the other look-ups: in SQL a NULL
// never satisfies that equality, so these products need their own query.
const char* const kSqlSemTipo =
    "SELECT 1 FROM Produto" ZU_PRODUTO_IMPRESSO " WHERE Produto.Tipo IS NULL AND" ZU_CODIGOS_IMPRESSO " LIMIT 1";

// Validity dates of the confirmed, not reversed stock entries of the product whose range holds :Numero,
// the earliest entry first.
const char* const kSqlValidadeImpresso =
    "SELECT EntradaEstoqueItem.DataValidade"
    " FROM EntradaEstoqueItem"
    " JOIN EntradaEstoque ON EntradaEstoque.Id = EntradaEstoqueItem.EntradaEstoque_Id"
    " JOIN Produto ON Produto.Id = EntradaEstoqueItem.Produto_Id" ZU_PRODUTO_IMPRESSO
    " WHERE EntradaEstoque.Confirmada = 1"
    "   AND NOT EXISTS (SELECT 1 FROM EstornoEntradaEstoque WHERE EstornoEntradaEstoque.EntradaEstoque_Id = EntradaEstoque.Id)"
    "   AND Produto.Tipo = 'Impresso' AND" ZU_CODIGOS_IMPRESSO
    "   AND :Numero BETWEEN EntradaEstoqueItem.NumeroInicial AND EntradaEstoqueItem.NumeroFinal"
    " ORDER BY EntradaEstoque.Id, EntradaEstoqueItem.Id LIMIT 1";

// There is no condition on Produto.Tipo, so a product without a type also yields its subtype. The
// second sort key keeps the choice fixed if a product has several ProdutoImpresso rows.
const char* const kSqlSubTipo =
    "SELECT ProdutoImpresso.SubTipo FROM Produto" ZU_PRODUTO_IMPRESSO " WHERE" ZU_CODIGOS_IMPRESSO
    " ORDER BY Produto.Id, ProdutoImpresso.Id LIMIT 1";

std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& valores)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlLeitura(), valores);
}

} // namespace

bool estoque::ImpressoSemTipo(const std::string& Empresa, const std::string& Modelo, const std::string& Serie)
{
    return !Ler(kSqlSemTipo, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}})->IsEmpty();
}

bool estoque::ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                               std::int32_t Numero)
{
    auto q = Ler(kSqlValidadeImpresso, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Numero", Numero}});
    // Only the earliest entry is read, so when its date is NULL a later entry with a date is not
    // consulted.
    if (q->IsEmpty() || q->Fields(0).IsNull()) return false;
    // True means expired. DateOf drops the time of day: a validity stored as the 10th at 14:00
    // counts from the 10th at 00:00, so the 9th at 23:59 still gives false. The current time is
    // this process's clock, not the database server's.
    return rtl::Now().Value >= rtl::DateOf(q->Fields(0).AsDateTime()).Value;
}

std::string estoque::SubTipoImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie)
{
    auto q = Ler(kSqlSubTipo, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}});
    // An empty answer does not tell a missing product from one without a subtype.
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

std::string estoque::ComIdentidade(const std::string& texto, const std::string& Empresa, const std::string& Modelo,
                                   const std::string& Serie, std::int32_t Bilhete)
{
    // The second line starts after a lone CR, without LF, and shows the codes as given, with no
    // trimming or padding: number 15 appears as "Número: 15.".
    return texto + "\rEmpresa: " + Empresa + ", Modelo: " + Modelo + ", Série: " + Serie +
           ", Número: " + std::to_string(Bilhete) + ".";
}
