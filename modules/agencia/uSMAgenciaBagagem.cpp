// TSMAgencia: baggage tags of boarded passengers. A tag's record, replacement or deletion commits
// together with the stock flags it moves (one transaction on the write connection); a failure of
// either rolls both back and reaches the client.
#include "common/ZuDialogs.h"
#include "common/uTipo/Embarque.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <exception>
#include <optional>
#include <string>

namespace {

// The passenger's boarding item, locked: tag writes of one passenger run one after the other, so two
// sessions entering one tag leave one row and "Etiqueta já lançada!" rather than a deadlock.
const char* const kSqlEmbarqueItem =
    "SELECT Id FROM EmbarqueItem WHERE Embarque_Id = :Embarque_Id AND MSGPA50_Id = :Passagem_Id ORDER BY Id LIMIT 1"
    " FOR UPDATE";

// Searches under one boarding item only, so the same form under another passenger is not found
// here. The row being replaced is not excluded either: entering a tag again with its own unchanged
// identity counts as already entered.
const char* const kSqlEtiquetaLancada =
    "SELECT Id FROM EmbarqueItemBagagem WHERE EmbarqueItem_Id = :EmbarqueItem_Id AND Empresa = :Empresa"
    " AND Modelo = :Modelo AND Serie = :Serie AND Numero = :Numero";

// A tag as stored, under the boarding item the caller has locked: a replacement or deletion changes
// and frees what the row holds, never what the client names.
const char* const kSqlEtiquetaDoItem =
    "SELECT Empresa, Modelo, Serie, Numero FROM EmbarqueItemBagagem WHERE Id = :Id AND EmbarqueItem_Id = :EmbarqueItem_Id"
    " FOR UPDATE";

// The boarding item a tag hangs under (to take that item's lock before the tag's).
const char* const kSqlItemDaEtiqueta = "SELECT EmbarqueItem_Id FROM EmbarqueItemBagagem WHERE Id = :Id";

// For a deletion, which starts from a tag's Id and so reaches the passenger through it. It locks
// the same EmbarqueItem row that an entry locks by boarding and ticket, and this makes the two
// wait for each other.
const char* const kSqlTravarItem = "SELECT Id FROM EmbarqueItem WHERE Id = :Id FOR UPDATE";

// Rewrites the row in place: the tag keeps its Id and its boarding item, while the user and time
// become those of the replacement. OffLine and the unloading columns keep their values.
const char* const kSqlSubstituirEtiqueta =
    "UPDATE EmbarqueItemBagagem SET Empresa = :Empresa, Modelo = :Modelo, Serie = :Serie, Numero = :Numero,"
    " EmbarqueUsuario_Id = :EmbarqueUsuario_Id, EmbarqueDataHora = :EmbarqueDataHora"
    " WHERE Id = :EmbarqueItemBagagem_Id";

// OffLine is written as 1 for every tag entered here, whatever the client sends. The unloading
// columns are not named, since kSqlDesembarque sets them later.
const char* const kSqlInserirEtiqueta =
    "INSERT INTO EmbarqueItemBagagem (EmbarqueItem_Id, Empresa, Modelo, Serie, Numero, EmbarqueUsuario_Id,"
    " EmbarqueDataHora, OffLine)"
    " VALUES (:EmbarqueItem_Id, :Empresa, :Modelo, :Serie, :Numero, :EmbarqueUsuario_Id, :EmbarqueDataHora, 1)";

// Deletes by Id alone, so the caller must first have checked, under the lock, that the tag belongs
// to the boarding item.
const char* const kSqlExcluirEtiqueta = "DELETE FROM EmbarqueItemBagagem WHERE Id = :Id";

// Touches no stock flag: the form stays used after unloading. An Id that matches no row changes
// nothing and raises no error.
const char* const kSqlDesembarque =
    "UPDATE EmbarqueItemBagagem SET DesembarqueUsuario_Id = :DesembarqueUsuario_Id,"
    " DesembarqueDataHora = :DesembarqueDataHora WHERE Id = :Id";

// Counts the tags of all passengers on the confirmed trips with this line, direction, date and
// time. The join to TipoVeiculo returns no column but still filters: a trip without a matching
// vehicle type adds nothing. With no match at all, COUNT still returns one row, holding 0.
const char* const kSqlQuantidade =
    "SELECT COUNT(EmbarqueItemBagagem.Id) FROM Viagem"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"
    " JOIN Embarque ON Embarque.Viagem_Id = Viagem.Id"
    " JOIN EmbarqueItem ON EmbarqueItem.Embarque_Id = Embarque.Id"
    " JOIN EmbarqueItemBagagem ON EmbarqueItemBagagem.EmbarqueItem_Id = EmbarqueItem.Id"
    " WHERE Linha.Codigo = :Linha_Codigo AND Horario.Sentido = :Linha_Sentido AND Viagem.DataSaida = :DataSaida"
    "   AND Viagem.HoraSaida = :HoraSaida AND Viagem.Confirmado = 1";

// The WHERE tests columns of EmbarqueItem, so its LEFT JOIN behaves as an inner one. The joins to
// Usuarios have to stay outer: a tag not yet unloaded has no unloading user and would otherwise
// drop out of the list.
const char* const kSqlBagagemItem =
    "SELECT EmbarqueItemBagagem.Id, EmbarqueItemBagagem.EmbarqueItem_Id, EmbarqueItemBagagem.Empresa,"
    " EmbarqueItemBagagem.Serie, EmbarqueItemBagagem.Modelo, EmbarqueItemBagagem.Numero,"
    " UE.Nome AS EmbarqueUsuario_Nome, EmbarqueItemBagagem.EmbarqueDataHora,"
    " UD.Nome AS DesembarqueUsuario_Nome, EmbarqueItemBagagem.DesembarqueDataHora"
    " FROM EmbarqueItemBagagem"
    " LEFT JOIN EmbarqueItem ON EmbarqueItem.Id = EmbarqueItemBagagem.EmbarqueItem_Id"
    " LEFT JOIN Usuarios UE ON UE.IdUser = EmbarqueItemBagagem.EmbarqueUsuario_Id"
    " LEFT JOIN Usuarios UD ON UD.IdUser = EmbarqueItemBagagem.DesembarqueUsuario_Id"
    " WHERE EmbarqueItem.Embarque_Id = :Embarque_Id AND EmbarqueItem.MSGPA50_Id = :Passagem_Id";

// Finds a tag only where the passenger's ticket ends: with another agency's code in
// CodigoDesembarque the result is empty, even if the tag exists. A boarding section or ticket type
// without a match keeps the row, but its CONCAT description becomes NULL.
const char* const kSqlDesembarqueEtiqueta =
    "SELECT EmbarqueItem.MSGPA50_Id AS Passagem_Id, Embarque.Id AS Embarque_Id, EmbarqueItem.Id AS EmbarqueItem_Id,"
    " EmbarqueItemBagagem.Id AS EmbarqueItemBagagem_Id, P.Poltrona, P.NomePass, P.NumDoc, P.Fone, P.Codigo,"
    " P.Modelo, P.Serie, P.Bilhete, CONCAT(P.TipoBilh, ' - ', TipoBilhete.Descricao) AS TipoBilhete_Descricao,"
    " P.CodEmb AS SeccEmbarque_Codigo, CONCAT(P.CodEmb, ' - ', SE.Nome) AS SeccEmbarque_Nome,"
    " UE.Nome AS SeccEmbarque_Usuario, EmbarqueItemBagagem.EmbarqueDataHora AS SeccEmbarque_DataHora,"
    " P.Desemb AS SeccDesembarque_Codigo, CONCAT(P.Desemb, ' - ', SD.Nome) AS SeccDesembarque_Nome,"
    " EmbarqueItemBagagem.DesembarqueUsuario_Id, UD.Nome AS DesembarqueUsuario,"
    " EmbarqueItemBagagem.DesembarqueDataHora"
    " FROM EmbarqueItemBagagem"
    " JOIN EmbarqueItem ON EmbarqueItem.Id = EmbarqueItemBagagem.EmbarqueItem_Id"
    " JOIN Embarque ON Embarque.Id = EmbarqueItem.Embarque_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = EmbarqueItem.MSGPA50_Id"
    " JOIN Seccionamento SD ON SD.Codigo = P.Desemb"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " LEFT JOIN TipoBilhete ON TipoBilhete.Codigo = P.TipoBilh"
    " LEFT JOIN Usuarios UE ON UE.IdUser = EmbarqueItemBagagem.EmbarqueUsuario_Id"
    " LEFT JOIN Usuarios UD ON UD.IdUser = EmbarqueItemBagagem.DesembarqueUsuario_Id"
    " WHERE EmbarqueItemBagagem.Empresa = :Empresa AND EmbarqueItemBagagem.Modelo = :Modelo"
    "   AND EmbarqueItemBagagem.Serie = :Serie AND EmbarqueItemBagagem.Numero = :Numero"
    "   AND P.Desemb = :CodigoDesembarque";

// MariaDB's duplicate-key error: the unique tag identity under one passenger.
constexpr unsigned kChaveDuplicada = 1062;

// Shared by the search before the write and by the duplicate-key handler, so the client reads the
// same message whichever of them detects the repeat.
[[noreturn]] void EtiquetaJaLancada() { GerarErro("Etiqueta já lançada!"); }

// The tag statements and the stock flags they move, in one transaction on the write connection.
template <class F>
void EmTransacao(F&& passos)
{
    // The steps receive this connection and must pass it on to their writes; a statement run on
    // another one would not be undone by the rollback.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    try {
        passos(conexao);
        // Commit is inside the try, so its own failure also leads to the rollback. A step that
        // returns early gets here too and commits whatever was done up to then.
        conexao->Commit();
    } catch (...) {
        conexao->Rollback();
        // Rethrows the same exception, so the message raised in a step is the one that goes up to
        // the client.
        throw;
    }
}

void ExecutarEtiqueta(db::Connection* conexao, const char* sql, const db::TParamValues& params)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    try {
        q.ExecSQL();
    } catch (const db::EMySQLNativeException& e) {
        // Covers a repeat that the earlier search did not see but the table's unique key refuses.
        // Other database errors go up unchanged, and both kinds make EmTransacao roll back.
        if (e.ErrorCode() == kChaveDuplicada) EtiquetaJaLancada();
        throw;
    }
}

// The stock form marked used or free on the transaction's connection; a failure rolls the tag back.
void MarcarImpresso(db::Connection* conexao, const std::string& Empresa, const std::string& Modelo,
                    const std::string& Serie, std::int32_t Numero, bool Utilizado)
{
    TSMVendas vendas;
    std::string erro;
    // A refusal comes back as false with its text in erro. It has to become an exception here,
    // because EmTransacao rolls back only when something is thrown.
    if (!vendas.MarcarImpressoUtilizado(Empresa, Modelo, Serie, Numero, conexao, Utilizado, &erro))
        GerarErro("Erro ao marcar impresso como utilizado: " + erro);
}

// The names must match the parameters of the search, insert and replacement statements, which all
// take the form's identity from here.
db::TParamValues Identidade(const TConsultaEmbarqueItemBagagem& d)
{
    return {{"Empresa", d.Empresa}, {"Modelo", d.Modelo}, {"Serie", d.Serie}, {"Numero", d.Numero}};
}

// The printed form a stored tag holds.
struct FormaEtiqueta {
    std::string Empresa, Modelo, Serie;
    std::int32_t Numero = 0;
};

// The tag `id` under the locked boarding item `item`, locked in turn; none when the tag is not there.
std::optional<FormaEtiqueta> EtiquetaDoItem(db::Connection* conexao, std::int32_t id, std::int32_t item)
{
    // Both ids must match, so a tag that exists under another passenger gives the same empty
    // answer as one that does not exist.
    auto q = KorvaneServidor->GetDataSet(kSqlEtiquetaDoItem, conexao, {{"Id", id}, {"EmbarqueItem_Id", item}});
    if (q->IsEmpty()) return std::nullopt;
    return FormaEtiqueta{q->FieldByName("Empresa").AsString(), q->FieldByName("Modelo").AsString(),
                         q->FieldByName("Serie").AsString(), q->FieldByName("Numero").AsInteger()};
}

// Takes the form as read from the stored row, so that the flag cleared is that of the form the tag
// really held.
void Liberar(db::Connection* conexao, const FormaEtiqueta& f)
{
    MarcarImpresso(conexao, f.Empresa, f.Modelo, f.Serie, f.Numero, false);
}

} // namespace

// Enters a new tag or replaces an existing one: lock the passenger's boarding item, refuse a
// repeat, write the row, then move the stock flags. Returns false only when the passenger has no
// boarding item; other refusals are raised as errors.
bool TSMAgencia::InformarEtiquetaEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueItemBagagem>& ADados)
{
    TConsultaEmbarqueItemBagagem& d = Objeto(ADados);
    if (d.Embarque_Id == 0) GerarErro("Não existe um embarque associado ao passageiro.");
    if (d.Passagem_Id == 0) GerarErro("Passagem não informada corretamente.");
    bool gravado = false;
    EmTransacao([&](db::Connection* conexao) {
        {
            std::unique_ptr<db::Query> q =
                Abrir(true, kSqlEmbarqueItem, {{"Embarque_Id", d.Embarque_Id}, {"Passagem_Id", d.Passagem_Id}});
            // Leaves only the lambda: the transaction commits with nothing written and gravado
            // stays false.
            if (q->IsEmpty()) return;
            // Written into the caller's own object, where it remains even if a later step rolls
            // the transaction back.
            d.EmbarqueItem_Id = q->Fields(0).AsInteger();
        }
        db::TParamValues identidade = Identidade(d);
        db::TParamValues procura = identidade;
        procura.emplace_back("EmbarqueItem_Id", d.EmbarqueItem_Id);
        if (!Abrir(true, kSqlEtiquetaLancada, procura)->IsEmpty()) EtiquetaJaLancada();

        db::TParamValues valores = identidade;
        valores.emplace_back("EmbarqueUsuario_Id", d.EmbarqueUsuario_Id);
        valores.emplace_back("EmbarqueDataHora", d.EmbarqueDataHora);
        // Id 0 means a new tag. Otherwise, replacing form 15 with form 16 leaves the same row
        // holding 16, frees 15 and marks 16 as used.
        if (d.EmbarqueItemBagagem_Id != 0) {
            // Only a tag of this passenger is replaced; the form it held is the one freed.
            const std::optional<FormaEtiqueta> antiga = EtiquetaDoItem(conexao, d.EmbarqueItemBagagem_Id, d.EmbarqueItem_Id);
            if (!antiga) GerarErro("Etiqueta não encontrada para o passageiro!");
            valores.emplace_back("EmbarqueItemBagagem_Id", d.EmbarqueItemBagagem_Id);
            // The old form had to be read before this update, which overwrites the only record of
            // it that the row holds.
            ExecutarEtiqueta(conexao, kSqlSubstituirEtiqueta, valores);
            Liberar(conexao, *antiga);
        } else {
            valores.emplace_back("EmbarqueItem_Id", d.EmbarqueItem_Id);
            ExecutarEtiqueta(conexao, kSqlInserirEtiqueta, valores);
        }
        MarcarImpresso(conexao, d.Empresa, d.Modelo, d.Serie, d.Numero, true);
        gravado = true;
    });
    return gravado;
}

// Removes the tag and frees its form. The result is true even when the tag was already gone, so a
// repeated deletion is no error.
bool TSMAgencia::ExcluirEtiquetaEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueItemBagagem>& ADados)
{
    const TConsultaEmbarqueItemBagagem& d = Objeto(ADados);
    EmTransacao([&](db::Connection* conexao) {
        // The item's lock first, as every tag write of a passenger takes it; the tag is then read
        // again under it, since it may have gone meanwhile. A tag that is not there frees nothing.
        std::unique_ptr<db::Query> q = Abrir(true, kSqlItemDaEtiqueta, {{"Id", d.Id}});
        if (q->IsEmpty()) return;
        const std::int32_t item = q->Fields(0).AsInteger();
        // The rows returned are not looked at; the query runs for its lock, which lasts until the
        // transaction ends.
        Abrir(true, kSqlTravarItem, {{"Id", item}});
        const std::optional<FormaEtiqueta> etiqueta = EtiquetaDoItem(conexao, d.Id, item);
        if (!etiqueta) return;
        ExecutarEtiqueta(conexao, kSqlExcluirEtiqueta, {{"Id", d.Id}});
        Liberar(conexao, *etiqueta);
    });
    return true;
}

// A single update outside EmTransacao. Calling it again for the same tag overwrites the earlier
// user and time, and true means only that no error was raised, not that a row was found.
bool TSMAgencia::InformarEtiquetaDesembarqueAgencia(std::int32_t iEmbarqueItemBagagem_Id,
                                                    std::int32_t iDesembarqueUsuario_Id,
                                                    rtl::TDateTime dDesembarqueDataHora)
{
    try {
        Executar(kSqlDesembarque, {{"DesembarqueUsuario_Id", iDesembarqueUsuario_Id},
                                   {"DesembarqueDataHora", dDesembarqueDataHora},
                                   {"Id", iEmbarqueItemBagagem_Id}});
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao informar etiqueta de bagagem desembarque: ") + e.what());
    }
    return true;
}

std::int32_t TSMAgencia::QuantidadeDeEtiquetasEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueItemBagagem>& ADados)
{
    const TConsultaEmbarqueItemBagagem& d = Objeto(ADados);
    std::unique_ptr<db::Query> q = Abrir(false, kSqlQuantidade,
                                         {{"Linha_Codigo", d.Linha_Codigo},
                                          {"Linha_Sentido", d.Linha_Sentido},
                                          {"DataSaida", rtl::DateOf(d.DataSaida)},
                                          {"HoraSaida", rtl::FormatDateTime("hh:nn:ss", d.HoraSaida)}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

rtl::Variant TSMAgencia::ConsultaEmbarqueAgenciaBagagemItem(std::int32_t iEmbarque_Id, std::int32_t iPassagem_Id)
{
    try {
        // A passenger without tags gives an empty result; only a failure of the query raises the
        // prefixed error.
        return KorvaneServidor->ResultOleVariant(kSqlBagagemItem,
                                                 {{"Embarque_Id", iEmbarque_Id}, {"Passagem_Id", iPassagem_Id}});
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao consultar embarque agencia item bagagem: ") + e.what());
    }
}

// The tag's four identity values and the unloading agency must all match. A failure goes to the
// client as raised, with no prefix.
rtl::Variant TSMAgencia::ConsultarDesembarqueEtiquetaBagagem(const std::string& sCodigoDesembarque,
                                                             const std::string& sEmpresa, const std::string& sModelo,
                                                             const std::string& sSerie, std::int32_t iNumero)
{
    return KorvaneServidor->ResultOleVariant(kSqlDesembarqueEtiqueta, {{"Empresa", sEmpresa},
                                                                       {"Modelo", sModelo},
                                                                       {"Serie", sSerie},
                                                                       {"Numero", iNumero},
                                                                       {"CodigoDesembarque", sCodigoDesembarque}});
}
