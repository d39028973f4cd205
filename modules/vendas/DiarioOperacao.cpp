// The undo journal of substitutions and voucher exchanges (DiarioOperacao.h). The rows watched are the
// ones an operation and its callees write around three keys: the old ticket with the tickets hanging on
// it (its links and their links: dependents, insurance and fee vouchers, the new ticket), the tickets
// of the new sale, and the refunds of the old ticket and its dependents. A row inside that frame that
// was not there before the operation is one the operation inserted: the other rows the frame names
// belong to this operation's keys alone, and the operation holds the old ticket's lock.
//
// Tables and columns are the constants below, never text from the journal: a journal row naming
// anything else is refused.
#include "modules/vendas/DiarioOperacao.h"

#include "common/ZuDialogs.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <string>

namespace vendas {
namespace {

// The old ticket and what hangs on it, two links deep.
const std::string kAntigas =
    "(SELECT :Antiga UNION SELECT V1.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V1"
    " WHERE V1.Passagem_Id_Principal = :Antiga UNION SELECT V3.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V2"
    " JOIN MyOrb.PassagemVinculo V3 ON V3.Passagem_Id_Principal = V2.Passagem_Id_Vinculada"
    " WHERE V2.Passagem_Id_Principal = :Antiga)";
// The old ticket's frame and the tickets of the new sale.
const std::string kPassagens =
    "(SELECT :Antiga UNION SELECT :Nova UNION SELECT V1.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V1"
    " WHERE V1.Passagem_Id_Principal = :Antiga UNION SELECT V3.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V2"
    " JOIN MyOrb.PassagemVinculo V3 ON V3.Passagem_Id_Principal = V2.Passagem_Id_Vinculada"
    " WHERE V2.Passagem_Id_Principal = :Antiga"
    " UNION SELECT B.MSGPA50_Id FROM VendaItemBPe B WHERE B.Venda_Id = :Venda"
    " UNION SELECT E.MSGPA50_Id FROM VendaItemECF E WHERE E.Venda_Id = :Venda"
    " UNION SELECT I.MSGPA50_Id FROM VendaItem I WHERE I.Venda_Id = :Venda)";
// Refunds are reached through their items, and only from the old ticket's side: this text names
// :Antiga but neither :Venda nor :Nova. A condition built on it therefore needs no key of the new
// sale.
const std::string kDevolucoes =
    "(SELECT DI.DevolucaoPassagem_Id FROM DevolucaoPassagemItem DI WHERE DI.MSGPA50_Id IN " + kAntigas + ")";
// The four parts that tables without a ticket id use to point at a ticket, in the order their
// conditions list them. Modelo and Serie are trimmed here and Bilhete is not, so a condition must
// bring its own columns to the same form. Through kPassagens it names all three keys.
const std::string kIdentidades =
    "(SELECT P.Codigo, TRIM(P.Modelo), TRIM(P.Serie), P.Bilhete FROM MyOrb.MSGPA50 P WHERE P.Id IN " + kPassagens + ")";

// One table watched for new rows. Its position in Insercoes is also the index of its key list in
// TChaves.
struct TInsercao {
    const char* Tabela;
    const char* Chave;
    std::string Condicao; // on the alias X
};

// One column watched for changes, in rows that existed beforehand. Its position in Alteracoes is
// the index of its map in TValores; a second column of the same table would be a second entry.
struct TAlteracao {
    const char* Tabela;
    const char* Chave;
    const char* Coluna;
    std::string Condicao;
};

const std::vector<TInsercao>& Insercoes()
{
    // The order matters: Gravar journals in list order and the replay runs backwards, so rows of
    // the later tables are deleted first and those of MyOrb.MSGPA50 last. A table may appear only
    // once, because the replay finds its entry by table name alone. Removing or renaming an entry
    // makes journals already stored under that name impossible to replay. The old ticket is
    // excluded from the first entry, so it can never be journaled as inserted.
    static const std::vector<TInsercao> lista{
        {"MyOrb.MSGPA50", "Id", "X.Id IN " + kPassagens + " AND X.Id <> :Antiga"},
        {"MyOrb.PassagemVinculo", "Id", "X.Passagem_Id_Principal IN " + kPassagens +
                                            " OR X.Passagem_Id_Vinculada IN " + kPassagens},
        {"DevolucaoPassagem", "Id", "X.Id IN " + kDevolucoes},
        {"DevolucaoPassagemItem", "Id", "X.MSGPA50_Id IN " + kAntigas},
        {"VendaPagamentoReembolso", "Id", "X.DevolucaoPassagem_Id IN " + kDevolucoes},
        {"CarteiraDigitalItem", "Id", "X.Referencia_Id IN " + kDevolucoes + " OR X.Referencia_Id IN " + kPassagens},
        {"CarteiraDigitalItemCashback", "Id", "X.Passagem_Id IN " + kPassagens + " OR X.DevolucaoPassagem_Id IN " + kDevolucoes},
        {"VendaTransacaoCartao", "Id", "X.Venda_Id = :Venda OR X.DevolucaoPassagem_Id IN " + kDevolucoes},
        {"TransacaoFidelidade", "Id", "X.ReferenciaTipo = 'Venda' AND X.Referencia_Id = :Venda"},
        {"TransacaoFidelidadeItens", "Id",
         "X.TransacaoFidelidade_Id IN (SELECT F.Id FROM TransacaoFidelidade F"
         " WHERE F.ReferenciaTipo = 'Venda' AND F.Referencia_Id = :Venda)"},
        {"SeguroViagemPassagem", "Id", "X.Passagem_Id IN " + kPassagens},
        {"SeguroViagemPassagemCancelamento", "Id",
         "X.SeguroViagemPassagem_Id IN (SELECT SV.Id FROM SeguroViagemPassagem SV WHERE SV.Passagem_Id IN " + kPassagens + ")"},
        {"PassagemCancelamento", "Id", "X.MSGPA50_Id IN " + kPassagens},
        {"Embarque_Eletronico.embarque", "id", "X.id_passagem IN " + kAntigas},
        {"MyOrb.MSATA63", "Id", "(X.CCODIGO, TRIM(X.CMOD), TRIM(X.CSERIE), X.CBILHET) IN " + kIdentidades +
                                    " OR (X.CCODIGO, TRIM(X.CMOD), TRIM(X.CSERIE), LPAD(X.CBILHET, 10, '0')) IN " +
                                    kIdentidades},
        {"MSGPA50Componente", "Id", "X.MSGPA50_Id IN " + kPassagens},
        {"MyOrb.MSGPA50Complemento", "Id", "X.MSGPA50_Id IN " + kPassagens},
        {"MyOrb.MSGPA50PedagioIntegrado", "Id", "X.MSGPA50_Id IN " + kPassagens},
        {"MyOrb.DescontoItem", "Id", "(X.Empresa, X.Modelo, X.Serie, X.Bilhete) IN " + kIdentidades},
        {"MyOrb.Desconto", "Id",
         "X.Id IN (SELECT DX.Desconto_Id FROM MyOrb.DescontoItem DX WHERE (DX.Empresa, DX.Modelo, DX.Serie, DX.Bilhete) IN " +
             kIdentidades + ")"},
        {"VendaItemBPe", "Id", "X.Venda_Id = :Venda"},
        {"VendaItemECF", "Id", "X.Venda_Id = :Venda"},
        {"VendaItem", "Id", "X.Venda_Id = :Venda"},
        {"VendaRemarcacao", "Id", "X.Venda_Id = :Venda"},
        {"VendaSubstituicao", "Id", "X.Venda_Id = :Venda"},
        {"VendaSubstituicaoRequisitada", "Id", "X.Venda_Id = :Venda"},
    };
    return lista;
}

const std::vector<TAlteracao>& Alteracoes()
{
    // Each entry is matched on replay by table and column together. Dropping one makes stored
    // journals that name it refused.
    static const std::vector<TAlteracao> lista{
        {"MyOrb.MSGPA50", "Id", "SitBilh", "X.Id IN " + kPassagens},
        {"Venda", "Id", "Confirmada", "X.Id = :Venda"},
    };
    return lista;
}

// The keys the statement names.
db::TParamValues Chaves(const std::string& sql, std::int32_t venda, std::int32_t antiga, std::int32_t nova)
{
    // Only the keys that occur in the text are bound, since the conditions differ: the VendaItem
    // entry gets Venda alone, the DevolucaoPassagemItem entry Antiga alone, the first
    // MyOrb.MSGPA50 entry all three. The test is a plain substring search, so a new parameter
    // whose name starts with one of these, such as :VendaX, would match too.
    db::TParamValues v;
    if (sql.find(":Venda") != std::string::npos) v.push_back({"Venda", venda});
    if (sql.find(":Antiga") != std::string::npos) v.push_back({"Antiga", antiga});
    if (sql.find(":Nova") != std::string::npos) v.push_back({"Nova", nova});
    return v;
}

// Id is left to the table. The replay's reverse order depends on it growing with each insert.
const char* const kSqlInserir =
    "INSERT INTO DiarioOperacao (Venda_Id, Passagem_Id, Acao, Tabela, Chave, Coluna, ValorAnterior, Nulo)"
    " VALUES (:Venda_Id, :Passagem_Id, :Acao, :Tabela, :Chave, :Coluna, :ValorAnterior, :Nulo)";
const char* const kSqlExiste = "SELECT 1 FROM DiarioOperacao WHERE Venda_Id = :Venda_Id AND Passagem_Id = :Passagem_Id LIMIT 1";
// Descending Id undoes the latest entry first. FOR UPDATE keeps the journal rows locked until the
// caller's transaction ends, so a concurrent replay of the same operation waits.
const char* const kSqlLer =
    "SELECT Acao, Tabela, Chave, Coluna, ValorAnterior, Nulo FROM DiarioOperacao"
    " WHERE Venda_Id = :Venda_Id AND Passagem_Id = :Passagem_Id ORDER BY Id DESC FOR UPDATE";
const char* const kSqlApagar = "DELETE FROM DiarioOperacao WHERE Venda_Id = :Venda_Id AND Passagem_Id = :Passagem_Id";

} // namespace

TDiarioOperacao::TDiarioOperacao(db::Connection* conexao, std::int32_t venda, std::int32_t antiga, std::int32_t nova)
    : conexao_(conexao), venda_(venda), antiga_(antiga), nova_(nova)
{
    // This is the baseline that Gravar compares with. A row written before this point counts as
    // already there and is not journaled.
    Ler(nova_, chaves_, valores_);
}

// Called for both the baseline and the closing snapshot, with identical statements, so that the
// two can be compared entry by entry. The results go to the caller's containers and the baseline
// stays untouched.
void TDiarioOperacao::Ler(std::int32_t nova, TChaves& chaves, TValores& valores) const
{
    chaves.assign(Insercoes().size(), {});
    for (std::size_t i = 0; i < Insercoes().size(); ++i) {
        const TInsercao& w = Insercoes()[i];
        db::Query q;
        q.SetConnection(conexao_);
        const std::string sql = std::string("SELECT X.") + w.Chave + " AS Chave FROM " + w.Tabela + " X WHERE " + w.Condicao;
        q.SetSQL(sql);
        db::AssignParams(q.Params(), Chaves(sql, venda_, antiga_, nova));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) chaves[i].push_back(q.FieldByName("Chave").AsInteger());
        // The statement has no ORDER BY, and Gravar's binary search needs the keys in ascending
        // order.
        std::sort(chaves[i].begin(), chaves[i].end());
    }
    valores.assign(Alteracoes().size(), {});
    for (std::size_t i = 0; i < Alteracoes().size(); ++i) {
        const TAlteracao& w = Alteracoes()[i];
        db::Query q;
        q.SetConnection(conexao_);
        // The cast to text lets columns of different types share one map. The separate NULL flag
        // keeps a NULL apart from an empty string, both in the comparison and when the value is
        // written back.
        const std::string sql = std::string("SELECT X.") + w.Chave + " AS Chave, X." + w.Coluna + " IS NULL AS Nulo, CAST(X." +
                                w.Coluna + " AS CHAR) AS Valor FROM " + w.Tabela + " X WHERE " + w.Condicao;
        q.SetSQL(sql);
        db::AssignParams(q.Params(), Chaves(sql, venda_, antiga_, nova));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            valores[i][q.FieldByName("Chave").AsInteger()] = {q.FieldByName("Nulo").AsInteger() != 0,
                                                              q.FieldByName("Valor").AsString()};
    }
}

void TDiarioOperacao::Gravar(std::int32_t nova)
{
    // Zero keeps the ticket given at construction. Pass a number only for a ticket the operation
    // itself created: rows around a ticket missing from the baseline are taken as inserted, and a
    // replay would delete them.
    if (nova != 0) nova_ = nova;
    TChaves chaves;
    TValores valores;
    Ler(nova_, chaves, valores);
    // Every entry carries the pair venda_ and nova_, under which ExisteDiario and DesfazerDiario
    // look it up, so nova_ must have its final value before the first call.
    const auto gravar = [this](const char* acao, const char* tabela, std::int32_t chave, const rtl::Variant& coluna,
                               const rtl::Variant& valor, bool nulo) {
        Executar(conexao_, kSqlInserir,
                 {{"Venda_Id", venda_}, {"Passagem_Id", nova_}, {"Acao", acao}, {"Tabela", tabela}, {"Chave", chave},
                  {"Coluna", coluna}, {"ValorAnterior", valor}, {"Nulo", nulo ? 1 : 0}});
    };
    // Keys present now but not in the baseline: with 10 and 12 before and 10, 12 and 15 now, one
    // "I" entry is written for 15. A key that disappeared writes nothing.
    for (std::size_t i = 0; i < chaves.size(); ++i)
        for (const std::int32_t chave : chaves[i])
            if (!std::binary_search(chaves_[i].begin(), chaves_[i].end(), chave))
                gravar("I", Insercoes()[i].Tabela, chave, rtl::Null, rtl::Null, false);
    // Changes are written after the insertions, so the replay restores columns before it deletes
    // rows.
    for (std::size_t i = 0; i < valores.size(); ++i)
        for (const auto& [chave, agora] : valores[i]) {
            const auto antes = valores_[i].find(chave);
            // A row missing from the baseline is skipped because its "I" entry already undoes it
            // whole. For a row that was there, Confirmada going from 0 to 1 gives a "U" entry with
            // ValorAnterior "0" and Nulo 0; a prior NULL gives Nulo 1 and no value.
            if (antes == valores_[i].end() || antes->second == agora) continue;
            gravar("U", Alteracoes()[i].Tabela, chave, Alteracoes()[i].Coluna,
                   antes->second.first ? rtl::Null : rtl::Variant(antes->second.second), antes->second.first);
        }
}

bool ExisteDiario(db::Connection* conexao, std::int32_t venda, std::int32_t nova)
{
    return Existe(conexao, kSqlExiste, {{"Venda_Id", venda}, {"Passagem_Id", nova}});
}

// No transaction is begun or rolled back here. The caller must hold one, or an error halfway would
// leave the operation partly undone.
bool DesfazerDiario(db::Connection* conexao, std::int32_t venda, std::int32_t nova)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kSqlLer);
    db::AssignParams(q.Params(), {{"Venda_Id", venda}, {"Passagem_Id", nova}});
    q.Open();
    if (q.IsEmpty()) return false;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string tabela = q.FieldByName("Tabela").AsString();
        const std::int32_t chave = q.FieldByName("Chave").AsInteger();
        if (q.FieldByName("Acao").AsString() == "I") {
            const auto w = std::find_if(Insercoes().begin(), Insercoes().end(),
                                        [&](const TInsercao& i) { return tabela == i.Tabela; });
            // GerarErro must not return, as w is dereferenced next. The statement takes its names
            // from the matched entry; from the journal comes only the key, as a parameter.
            if (w == Insercoes().end()) GerarErro("Diário da operação com tabela desconhecida: " + tabela);
            Executar(conexao, std::string("DELETE FROM ") + w->Tabela + " WHERE " + w->Chave + " = :Chave", {{"Chave", chave}});
            continue;
        }
        const std::string coluna = q.FieldByName("Coluna").AsString();
        const auto w = std::find_if(Alteracoes().begin(), Alteracoes().end(), [&](const TAlteracao& a) {
            return tabela == a.Tabela && coluna == a.Coluna;
        });
        if (w == Alteracoes().end()) GerarErro("Diário da operação com coluna desconhecida: " + tabela + "." + coluna);
        // Nulo, not the stored text, decides whether NULL is written back, so an empty string
        // returns as an empty string.
        Executar(conexao, std::string("UPDATE ") + w->Tabela + " SET " + w->Coluna + " = :Valor WHERE " + w->Chave + " = :Chave",
                 {{"Valor", q.FieldByName("Nulo").AsInteger() != 0 ? rtl::Null
                                                                    : rtl::Variant(q.FieldByName("ValorAnterior").AsString())},
                  {"Chave", chave}});
    }
    // Removed only after every entry has been replayed. A second call then finds nothing and
    // returns false.
    Executar(conexao, kSqlApagar, {{"Venda_Id", venda}, {"Passagem_Id", nova}});
    return true;
}

} // namespace vendas
