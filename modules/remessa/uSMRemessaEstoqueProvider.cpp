// TSMRemessaEstoque: life cycle, the design-time queries and the providers dspRECob, dspRemessaAgente
// and dspRecItem with the agent provider's update handlers.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "platform/db/Connection.h"

using namespace remessa;

namespace {

// Looked-up columns are correlated look-ups, so each statement reads one table and keeps the key's
// auto-increment mark.
const std::string& SqlQRECob()
{
    // The text is built on the first call and kept for the life of the process, since
    // ColunasEstorno has to be called to complete it. A look-up that finds nothing gives NULL and
    // the remittance still comes back, but MySQL raises an error when such a subquery returns two
    // rows, so each must match one row at most. The key is renamed RemessaEstoqueCob_Id, the same
    // name as the parameter of the three detail queries.
    static const std::string sql =
        "SELECT r.Id AS RemessaEstoqueCob_Id, r.Seccionamento_Id_Origem AS Origem_Id,"
        " (SELECT Codigo FROM Seccionamento WHERE Id = r.Seccionamento_Id_Origem) AS Origem_Codigo,"
        " (SELECT Nome FROM Seccionamento WHERE Id = r.Seccionamento_Id_Origem) AS Origem_Nome,"
        " r.Seccionamento_Id_Destino AS Destino_Id,"
        " (SELECT Codigo FROM Seccionamento WHERE Id = r.Seccionamento_Id_Destino) AS Destino_Codigo,"
        " (SELECT Nome FROM Seccionamento WHERE Id = r.Seccionamento_Id_Destino) AS Destino_Nome,"
        " r.Pessoa_Id_Cobrador AS Cobrador_Id,"
        " (SELECT Codigo FROM PessoaFuncionario WHERE Pessoa_Id = r.Pessoa_Id_Cobrador) AS Cobrador_Codigo,"
        " (SELECT NomeUsual FROM Pessoa WHERE Id = r.Pessoa_Id_Cobrador) AS Cobrador_Nome,"
        " r.DataRemessa, r.HoraRemessa, r.Confirmada, r.DataRecebimento, r.HoraRecebimento,"
        " (SELECT Nome FROM Usuarios WHERE IdUser = r.Usuario_Id_Recebimento) AS UsuarioRecebimento, " +
        ColunasEstorno(TipoRemessa::Cobrador, "r") + " FROM RemessaEstoqueCob r WHERE r.Id = :RemessaEstoqueCob_Id";
    return sql;
}

// Left joins keep a trip in the list even when its timetable, line or stops are missing. CONCAT
// returns NULL as soon as one argument is NULL, hence the IFNULL around both names: origin Centro
// with no destination gives "Centro X " instead of an empty description.
constexpr const char* kSqlQREViagem =
    "SELECT v.Id AS RemessaEstoqueCobViagem_Id, v.RemessaEstoqueCob_Id, v.Viagem_Id, l.Codigo AS Linha_Codigo,"
    " vi.DataSaida AS Viagem_DataSaida, vi.HoraSaida AS Viagem_HoraSaida, h.Sentido AS Horario_Sentido,"
    " CONCAT(IFNULL(lo.Nome, ''), ' X ', IFNULL(ld.Nome, '')) AS Viagem_Descricao"
    " FROM RemessaEstoqueCobViagem v LEFT JOIN Viagem vi ON vi.Id = v.Viagem_Id LEFT JOIN Horario h ON h.Id = vi.Horario_Id"
    " LEFT JOIN Linha l ON l.Id = h.Linha_Id LEFT JOIN Seccionamento lo ON lo.Id = l.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento ld ON ld.Id = l.SeccionamentoDestino_Id"
    " WHERE v.RemessaEstoqueCob_Id = :RemessaEstoqueCob_Id ORDER BY v.Id";

// An item's product with its printed-form codes.
std::string ColunasProdutoItem()
{
    // A fragment for the middle of a select list: it starts with a space and ends with a comma, so
    // the text before it must end in a comma and another column must follow. The statement using
    // it has to name the item table i and the product table p.
    return " i.Produto_Id, p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, " +
           ColunasCodigos("p", "Empresa_Codigo", "Modelo_Codigo", "Serie_Codigo") + ",";
}

const std::string& SqlQREItem()
{
    // Items are joined to their product with a left join, so an item whose product row is missing
    // is still listed, with NULL codes and description.
    static const std::string sql = std::string("SELECT i.Id AS RemessaEstoqueCobItem_Id, i.RemessaEstoqueCob_Id,") +
                                   ColunasProdutoItem() +
                                   " i.NumeroInicial, i.NumeroFinal FROM RemessaEstoqueCobItem i"
                                   " LEFT JOIN Produto p ON p.Id = i.Produto_Id"
                                   " WHERE i.RemessaEstoqueCob_Id = :RemessaEstoqueCob_Id ORDER BY i.Id";
    return sql;
}

// The received ranges carry the item's key and not the remittance's, so the filter goes through
// the item table. The inner join loses nothing the filter would keep, because a range without its
// item cannot be traced to a remittance.
constexpr const char* kSqlQRERecItem =
    "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, r.NumeroInicial, r.NumeroFinal"
    " FROM RemessaEstoqueCobItemRec r JOIN RemessaEstoqueCobItem i ON i.Id = r.RemessaEstoqueCobItem_Id"
    " LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE i.RemessaEstoqueCob_Id = :RemessaEstoqueCob_Id ORDER BY r.Id";

const std::string& SqlQRemessaAgente()
{
    // pId is 0 in each row read, whatever the wide factor beside it;
    // dspRemessaAgenteAfterUpdateRecord later puts a new row's key there as a 64-bit value. The
    // aliases Agencia_Id, AgenteOrigem_Id and AgenteDestino_Id differ from the table's column
    // names and are mapped back in MontarProviders, so a renamed alias must be changed in both
    // places.
    static const std::string sql =
        "SELECT r.Id, r.Tipo, r.Seccionamento_Id AS Agencia_Id,"
        " (SELECT Codigo FROM Seccionamento WHERE Id = r.Seccionamento_Id) AS Agencia_Codigo,"
        " (SELECT Nome FROM Seccionamento WHERE Id = r.Seccionamento_Id) AS Agencia_Nome,"
        " r.Pessoa_Id_AgenteOrigem AS AgenteOrigem_Id,"
        " (SELECT Codigo FROM PessoaFuncionario WHERE Pessoa_Id = r.Pessoa_Id_AgenteOrigem) AS AgenteOrigem_Codigo,"
        " (SELECT NomeUsual FROM Pessoa WHERE Id = r.Pessoa_Id_AgenteOrigem) AS AgenteOrigem_Nome,"
        " r.Pessoa_Id_AgenteDestino AS AgenteDestino_Id,"
        " (SELECT Codigo FROM PessoaFuncionario WHERE Pessoa_Id = r.Pessoa_Id_AgenteDestino) AS AgenteDestino_Codigo,"
        " (SELECT NomeUsual FROM Pessoa WHERE Id = r.Pessoa_Id_AgenteDestino) AS AgenteDestino_Nome,"
        " r.DataRemessa, r.HoraRemessa, r.Confirmada, r.DataRecebimento, r.HoraRecebimento,"
        " (SELECT Nome FROM Usuarios WHERE IdUser = r.Usuario_Id_Recebimento) AS UsuarioRecebimento, " +
        ColunasEstorno(TipoRemessa::Agente, "r") +
        ", 0 * 9223372036854775807 AS pId FROM RemessaEstoqueAgente r WHERE r.Id = :Id ORDER BY r.Id";
    return sql;
}

const std::string& SqlQRemessaAgenteItens()
{
    // The parameter :Id is the header's key, named after the header's Id column, and not the key
    // of the item, although the item's own key is also selected as Id.
    static const std::string sql = std::string("SELECT i.Id, i.RemessaEstoqueAgente_Id, i.NumeroInicial, i.NumeroFinal,") +
                                   ColunasProdutoItem() +
                                   " 0 * 9223372036854775807 AS pId FROM RemessaEstoqueAgenteItem i"
                                   " LEFT JOIN Produto p ON p.Id = i.Produto_Id"
                                   " WHERE i.RemessaEstoqueAgente_Id = :Id ORDER BY i.Id";
    return sql;
}

// Unlike the items query, this one names its parameter RemessaEstoqueAgente_Id, because it is
// served by dspRecItem on its own and not as a detail of the header.
constexpr const char* kSqlQRecItem =
    "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, r.NumeroInicial, r.NumeroFinal"
    " FROM RemessaEstoqueAgenteItemRec r JOIN RemessaEstoqueAgenteItem i ON i.Id = r.RemessaEstoqueAgenteItem_Id"
    " LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE i.RemessaEstoqueAgente_Id = :RemessaEstoqueAgente_Id"
    " ORDER BY r.Id";

constexpr const char* kProviderSomenteLeitura = "";

// Null and empty values count as false before AsInteger is tried, so a header sent without a value
// for the flag is treated as not confirmed.
bool Verdadeiro(const rtl::Variant& v) { return !v.IsNull() && !v.IsEmpty() && v.AsInteger() != 0; }

} // namespace

TSMRemessaEstoque::TSMRemessaEstoque()
{
    // The providers get their statements and data sets before they are registered under their
    // public names, and the connections are attached last, once the queries are set up.
    MontarProviders();
    RegisterProvider("dspRECob", &dspRECob);
    RegisterProvider("dspRemessaAgente", &dspRemessaAgente);
    RegisterProvider("dspRecItem", &dspRecItem);
    DSServerModuleCreate();
}

TSMRemessaEstoque::~TSMRemessaEstoque()
{
    // A destructor that lets an exception out ends the process, so errors from closing are
    // dropped. The try sits inside the loop, so one query that fails to close does not keep the
    // others open.
    for (db::Query* q : {&QRECob, &QREViagem, &QREItem, &QRERecItem, &QRemessaAgente, &QRemessaAgenteItens, &QRecItem})
        try {
            q->Close();
        } catch (...) {
        }
}

void TSMRemessaEstoque::MontarProviders()
{
    QRECob.SetSQL(SqlQRECob());
    QREViagem.SetSQL(kSqlQREViagem);
    QREItem.SetSQL(SqlQREItem());
    QRERecItem.SetSQL(kSqlQRERecItem);
    QRemessaAgente.SetSQL(SqlQRemessaAgente());
    QRemessaAgenteItens.SetSQL(SqlQRemessaAgenteItens());
    QRecItem.SetSQL(kSqlQRecItem);

    // The collector remittance is read here only: its state changes through the module's calls.
    dspRECob.DataSet = &QRECob;
    dspRECob.TableName = kProviderSomenteLeitura;
    // The three details filter on :RemessaEstoqueCob_Id, the name the header query gives its key.
    // Renaming the alias or the parameter alone would break that match.
    dspRECob.AddDetail("QREViagem", &QREViagem);
    dspRECob.AddDetail("QREItem", &QREItem);
    dspRECob.AddDetail("QRERecItem", &QRERecItem);

    db::TDataSetProvider& a = dspRemessaAgente;
    a.DataSet = &QRemessaAgente;
    a.TableName = "RemessaEstoqueAgente";
    a.KeyFields = "Id";
    // These columns come from look-ups, from the reversal data or from the constant pId, and are
    // not columns of RemessaEstoqueAgente to be stored. A look-up column added to
    // SqlQRemessaAgente has to be added here too, or an update could try to write it.
    a.NoUpdateFields = "Agencia_Codigo;Agencia_Nome;AgenteOrigem_Codigo;AgenteOrigem_Nome;AgenteDestino_Codigo;"
                       "AgenteDestino_Nome;UsuarioRecebimento;Estorno_Data;Estorno_Hora;Estorno_Obs;Estorno_Usuario;pId";
    // The client edits the aliases while the table has other column names, so a change to
    // Agencia_Id must be written to Seccionamento_Id. The two agent keys follow the same pattern.
    a.SetOrigin("Agencia_Id", "Seccionamento_Id");
    a.SetOrigin("AgenteOrigem_Id", "Pessoa_Id_AgenteOrigem");
    a.SetOrigin("AgenteDestino_Id", "Pessoa_Id_AgenteDestino");
    db::TProviderDataSet& itens = a.AddDetail("QRemessaAgenteItens", &QRemessaAgenteItens);
    itens.TableName = "RemessaEstoqueAgenteItem";
    itens.KeyFields = "Id";
    itens.NoUpdateFields = "Produto_Codigo;Produto_Descricao;Empresa_Codigo;Modelo_Codigo;Serie_Codigo;pId";
    // The handlers lock a header and then read its items: at read committed a read that finds no row
    // locks no gap.
    a.ApplyIsolation = db::TDataSetProvider::TApplyIsolation::ReadCommitted;
    // The connections are checked again just before each read, because the module outlives a
    // single call and the container may by then return another connection object.
    a.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
    a.BeforeUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool& applied) {
        dspRemessaAgenteBeforeUpdateRecord(rec, kind, applied);
    };
    a.AfterUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        dspRemessaAgenteAfterUpdateRecord(rec, kind);
    };

    dspRecItem.DataSet = &QRecItem;
    dspRecItem.TableName = kProviderSomenteLeitura;
    dspRECob.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
    dspRecItem.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
}

void TSMRemessaEstoque::DSServerModuleCreate()
{
    // Safe to repeat: a query already on the right connection is left alone, open or not, and one
    // on another connection is closed before it is switched. Headers, trips and items go to the
    // write connection, where the update handlers also work, so they show what was just stored
    // there.
    db::Connection* w = KorvaneServidor->ConexaoMysqlGravacao();
    db::Connection* r = KorvaneServidor->ConexaoMysqlLeitura();
    for (db::Query* q : {&QRECob, &QREViagem, &QREItem, &QRemessaAgente, &QRemessaAgenteItens})
        if (q->GetConnection() != w) {
            q->Close();
            q->SetConnection(w);
        }
    // The two lists of received ranges use the read connection. QRERecItem is a detail of dspRECob
    // all the same, so that one packet is filled from both connections.
    for (db::Query* q : {&QRERecItem, &QRecItem})
        if (q->GetConnection() != r) {
            q->Close();
            q->SetConnection(r);
        }
}

void TSMRemessaEstoque::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

// Runs before each row of the packet is written. An empty data set name means the header, any
// other name an item. An error raised here rejects the row, and the applied flag is left
// untouched, so the provider still does the writing itself.
void TSMRemessaEstoque::dspRemessaAgenteBeforeUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind, bool&)
{
    if (rec.DataSetName().empty()) {
        // A header is confirmed and received by the module's calls alone, and a confirmed one stays.
        if (kind != db::ukDelete && (Verdadeiro(rec.Value("Confirmada")) || !rec.Value("DataRecebimento").IsNull()))
            GerarErro(kJaConfirmada);
        // An insert has no stored row to lock. For an update or delete the packet's own values are
        // not enough, since another session may have confirmed or reversed the remittance after
        // the client loaded it; the stored state is therefore read under the lock, by the old key.
        if (kind != db::ukInsert) {
            const Estado e = TravarRemessa(TipoRemessa::Agente, rec.OldValue("Id").AsInteger());
            if (e.Confirmada || e.Estornada) GerarErro(kItensConfirmada);
        }
        // The rest of the method deals with item columns, which a header row does not have.
        return;
    }
    // An item of a header inserted by the same packet belongs to the header's new key.
    if (kind == db::ukInsert && rec.Master() && rec.Master()->UpdateKind() == db::ukInsert)
        rec.SetNewValue("RemessaEstoqueAgente_Id", rec.Master()->Value("Id"));
    const rtl::Variant inicial = rec.Value("NumeroInicial"), final_ = rec.Value("NumeroFinal");
    const rtl::Variant remessa = rec.Value("RemessaEstoqueAgente_Id"), produto = rec.Value("Produto_Id");
    // Both ends belong to the range, so 10 to 10 is a valid single form and 10 to 9 is refused.
    // With either end missing the comparison is skipped.
    if (!inicial.IsNull() && !final_.IsNull() && final_.AsInt64() < inicial.AsInt64()) GerarErro(kIntervaloInvalido);
    if (remessa.IsNull()) return;
    const Estado e = TravarRemessa(TipoRemessa::Agente, remessa.AsInteger());
    if (e.Confirmada || e.Estornada) GerarErro(kItensConfirmada);
    // Another item of the same remittance and product overlapping this range (on the write connection:
    // items this packet stored already count).
    const rtl::Variant id = kind == db::ukInsert ? rtl::Variant(0) : rec.OldValue("Id");
    // Two ranges overlap when each starts no later than the other ends. With 100 to 199 stored,
    // 150 to 250 is refused because 100 <= 250 and 199 >= 150, while 200 to 250 passes because 199
    // >= 200 is false.
    if (!Abrir(true,
               "SELECT 1 FROM RemessaEstoqueAgenteItem WHERE RemessaEstoqueAgente_Id = :Remessa AND Produto_Id = :Produto"
               " AND Id <> :Id AND NumeroInicial <= :NumeroFinal AND NumeroFinal >= :NumeroInicial LIMIT 1",
               {{"Remessa", remessa}, {"Produto", produto}, {"Id", id}, {"NumeroInicial", inicial}, {"NumeroFinal", final_}})
             ->IsEmpty())
        GerarErro("O intervalo informado está duplicado.");
}

void TSMRemessaEstoque::dspRemessaAgenteAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    if (kind != db::ukInsert) return;
    // MySQL keeps the last insert id per connection, so it must be asked of the write connection,
    // and before another insert there replaces it.
    const std::int32_t id = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
    rec.SetNewValue("pId", static_cast<std::int64_t>(id));
    // The header's new key reaches its items of the same packet through the key.
    if (rec.DataSetName().empty()) rec.SetNewValue("Id", id);
}
