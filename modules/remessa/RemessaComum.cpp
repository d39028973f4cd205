// What both remittance modules share: kinds, locked state and guards, the in-transit updates and the
// inventory step.
#include "modules/remessa/RemessaComum.h"

#include "common/ZuDialogs.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <tuple>

namespace remessa {

// Turns a kind of remittance into its table names and builds the SQL from them, so the same
// routines serve agencies, agents and collectors. EstornarRemessaCobrador shows the order of a
// write: open a Transacao, lock and read the state with TravarRemessa, let a guard refuse it,
// change the rows, then call Confirmar. An error raised on the way leaves the scope unconfirmed
// and the Transacao rolls the work back. The steps share the write connection, so locks, reads and
// updates belong to one transaction.
const Tabelas& TabelasDe(TipoRemessa tipo)
{
    // Static, so the returned references stay valid for the whole run. The names are literals that
    // go straight into SQL text, where a table or column name cannot be a parameter.
    static const Tabelas agencia{"RemessaEstoque", "RemessaEstoqueItem", "RemessaEstoque_Id", "RemessaEstoqueItemRec",
                                 "RemessaEstoqueItem_Id", "EstornoRemessaEstoque"};
    static const Tabelas agente{"RemessaEstoqueAgente", "RemessaEstoqueAgenteItem", "RemessaEstoqueAgente_Id",
                                "RemessaEstoqueAgenteItemRec", "RemessaEstoqueAgenteItem_Id", "EstornoRemessaEstoqueAgente"};
    static const Tabelas cobrador{"RemessaEstoqueCob", "RemessaEstoqueCobItem", "RemessaEstoqueCob_Id",
                                  "RemessaEstoqueCobItemRec", "RemessaEstoqueCobItem_Id", "EstornoRemessaEstoqueCob"};
    switch (tipo) {
    case TipoRemessa::Agente: return agente;
    case TipoRemessa::Cobrador: return cobrador;
    default: return agencia;
    }
}

TipoRemessa TipoDe(const std::string& texto)
{
    // The match is exact, capitals included. GerarErro raises, which is why no return follows it.
    if (texto == "ctAgencia") return TipoRemessa::Agencia;
    if (texto == "ctAgente") return TipoRemessa::Agente;
    if (texto == "ctCobrador") return TipoRemessa::Cobrador;
    GerarErro("Tipo de remessa inválido: " + texto);
}

std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    // Pass gravacao true for a locking read or one that decides a write: only the write connection
    // holds the open transaction and sees its uncommitted changes.
    return KorvaneServidor->GetDataSet(sql, gravacao ? KorvaneServidor->ConexaoMysqlGravacao() : KorvaneServidor->ConexaoMysqlLeitura(),
                                       params);
}

std::int64_t Executar(const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    // The count is a check for callers: PorEmTransito compares it with the size of the range,
    // EstornarRemessaCobrador with 1.
    return q->RowsAffected();
}

Transacao::Transacao() : c_(KorvaneServidor->ConexaoMysqlGravacao())
{
    // SET TRANSACTION sets the level of the next transaction alone; inside a caller's transaction this
    // is a savepoint at the caller's level.
    if (!c_->InTransaction()) Executar("SET TRANSACTION ISOLATION LEVEL READ COMMITTED", {});
    // Must follow the isolation statement, which MySQL refuses once a transaction is active. If
    // the start itself fails, the constructor throws, the destructor never runs and nothing is
    // rolled back.
    c_->StartTransaction();
}

Transacao::~Transacao()
{
    // After Confirmar there is nothing to undo. Otherwise the scope ended early or without
    // confirmation, and the rollback's own error is caught because an exception leaving a
    // destructor would end the program.
    if (!aberta_) return;
    try {
        c_->Rollback();
    } catch (const std::exception&) {
        // The error that brought us here is the one the caller hears about.
    }
}

void Transacao::Confirmar()
{
    c_->Commit();
    // Lowered only after the commit has returned, so a commit that throws is still followed by a
    // rollback.
    aberta_ = false;
}

Estado TravarRemessa(TipoRemessa tipo, std::int32_t id)
{
    const Tabelas& t = TabelasDe(tipo);
    // The header first (the lock), then its reversal row: every writer of a reversal holds the header's
    // lock, so the second read sees the latest committed state.
    auto q = Abrir(true, std::string("SELECT Confirmada, DataRecebimento FROM ") + t.Cabecalho + " WHERE Id = :Id FOR UPDATE",
                   {{"Id", id}});
    Estado e;
    // All flags are false for an unknown key, so the guards have to test Existe before the others.
    if (q->IsEmpty()) return e;
    e.Existe = true;
    // Confirmada is NOT NULL; a NULL receipt date means not received.
    e.Confirmada = q->FieldByName("Confirmada").AsInteger() != 0;
    e.Recebida = !q->FieldByName("DataRecebimento").IsNull();
    // A row in the reversal table is the only mark of a reversal; the header's Confirmada is not
    // reset by it.
    e.Estornada = !Abrir(true, std::string("SELECT 1 FROM ") + t.Estorno + " WHERE " + t.ItemCabecalho + " = :Id LIMIT 1",
                         {{"Id", id}})
                       ->IsEmpty();
    return e;
}

void ExigirViva(const Estado& e)
{
    // Comes first because an unknown remittance also has Confirmada false and would otherwise be
    // reported as merely unconfirmed.
    if (!e.Existe) GerarErro(kNaoEncontrada);
    if (e.Recebida) GerarErro(kRecebida);
    if (e.Estornada) GerarErro(kEstornada);
    if (!e.Confirmada) GerarErro(kNaoConfirmada);
}

void ExigirNaoConfirmada(const Estado& e)
{
    if (!e.Existe) GerarErro(kNaoEncontrada);
    // Tested before Confirmada because a reversed remittance normally keeps its confirmed flag;
    // the other order would hide the reversal behind the message that it was already confirmed.
    if (e.Estornada) GerarErro(kEstornada);
    if (e.Confirmada) GerarErro(kJaConfirmada);
}

std::vector<Faixa> Faixas(TipoRemessa tipo, std::int32_t id)
{
    const Tabelas& t = TabelasDe(tipo);
    return FaixasDaTabela(t.Item, t.ItemCabecalho, id);
}

std::vector<Faixa> FaixasDaTabela(const char* item, const char* cabecalho, std::int32_t id)
{
    // The left join keeps items whose product row is missing, with Numerado read as 0. An inner
    // join would drop their ranges, and their forms would be skipped when the in-transit flag is
    // set or cleared.
    auto q = Abrir(true,
                   std::string("SELECT i.Id, i.Produto_Id, i.NumeroInicial, i.NumeroFinal, IFNULL(p.Numerado, 0) AS Numerado FROM ") +
                       item + " i LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE i." + cabecalho + " = :Id ORDER BY i.Id",
                   {{"Id", id}});
    std::vector<Faixa> r;
    // The values fill Faixa in the order its fields are declared, so reordering the struct means
    // reordering this list. A remittance without items gives an empty vector.
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->FieldByName("Id").AsInteger(), q->FieldByName("Produto_Id").AsInteger(),
                     q->FieldByName("NumeroInicial").AsInteger(), q->FieldByName("NumeroFinal").AsInteger(),
                     q->FieldByName("Numerado").AsInteger() != 0});
    return r;
}

void TravarEstoque(std::vector<Faixa> faixas)
{
    // One order for every writer: two confirmations over overlapping ranges wait for each other instead
    // of locking each other's rows crosswise.
    std::sort(faixas.begin(), faixas.end(), [](const Faixa& a, const Faixa& b) {
        // Ranges given as product 7 from 500, product 3 from 900 and product 3 from 100 are locked
        // as 3/100, 3/900, 7/500. The vector is a copy, so the caller's order is untouched.
        return std::tie(a.Produto_Id, a.NumeroInicial) < std::tie(b.Produto_Id, b.NumeroInicial);
    });
    // The rows read are thrown away; only the locks matter, and they last until the transaction
    // ends, not just as long as the query object.
    for (const Faixa& f : faixas)
        Abrir(true,
              "SELECT Id FROM ProdutoIndividual WHERE Produto_Id = :Produto_Id AND Numero BETWEEN :NumeroInicial AND"
              " :NumeroFinal ORDER BY Numero FOR UPDATE",
              {{"Produto_Id", f.Produto_Id}, {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}});
}

void PorEmTransito(const std::vector<Faixa>& faixas, bool trocarFuncionario, const rtl::Variant& funcionario)
{
    // The condition EmTransito = FALSE is the test itself: a form already in transit is not
    // matched, and the count falls short.
    const std::string sql = trocarFuncionario
                                ? "UPDATE ProdutoIndividual SET EmTransito = TRUE, Pessoa_Id_Funcionario = :Pessoa_Id_Funcionario"
                                  " WHERE Produto_Id = :Produto_Id AND Numero BETWEEN :NumeroInicial AND :NumeroFinal"
                                  " AND EmTransito = FALSE"
                                : "UPDATE ProdutoIndividual SET EmTransito = TRUE WHERE Produto_Id = :Produto_Id"
                                  " AND Numero BETWEEN :NumeroInicial AND :NumeroFinal AND EmTransito = FALSE";
    // Ranges of one call must not overlap either. After 101 to 150 is set, 141 to 160 of the same
    // product matches only 10 of its 20 forms and raises. Ranges updated before the error stay
    // changed until the caller's transaction rolls back.
    for (const Faixa& f : faixas) {
        db::TParamValues p{{"Produto_Id", f.Produto_Id}, {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}};
        // Bound only when the chosen statement names the parameter.
        if (trocarFuncionario) p.emplace_back("Pessoa_Id_Funcionario", funcionario);
        // Matched rows: every form of the range was out of transit, so no other live remittance holds it.
        if (Executar(sql, p) != f.Quantidade()) GerarErro(kEmTransito);
    }
}

void TirarDeTransito(const std::vector<Faixa>& faixas)
{
    // No count is checked, so clearing a range that is already clear is no error. The employee set
    // by PorEmTransito is left as it is.
    for (const Faixa& f : faixas)
        Executar("UPDATE ProdutoIndividual SET EmTransito = FALSE WHERE Produto_Id = :Produto_Id AND Numero BETWEEN"
                 " :NumeroInicial AND :NumeroFinal",
                 {{"Produto_Id", f.Produto_Id}, {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}});
}

void GerarInventarioEstoque(const std::vector<Faixa>& faixas, const std::string& agenciaCodigo,
                            std::int32_t agencia_Id, const std::string& tipo)
{
    const std::string agencias = TParametro(KorvaneServidor->ConexaoMysqlGravacao()).AsString("SeccGeraInventarioEstoque");
    // The empty code needs its own test: searching for an empty string succeeds at position 0 and
    // would let every agency through.
    if (agenciaCodigo.empty() || agencias.find(agenciaCodigo) == std::string::npos) return;
    for (const Faixa& f : faixas)
        if (f.Numerado)
            Executar("CALL Proc_ProdutoInventario(:Tipo, :Seccionamento_Id, :Produto_Id, :Numero_Inicial, :Numero_Final)",
                     {{"Tipo", tipo}, {"Seccionamento_Id", agencia_Id}, {"Produto_Id", f.Produto_Id},
                      {"Numero_Inicial", f.NumeroInicial}, {"Numero_Final", f.NumeroFinal}});
}

std::string ColunasCodigos(const char* produto, const char* empresa, const char* modelo, const char* serie)
{
    const std::string p = produto;
    std::string r;
    // The optional column brings its own comma, so the list comes out well formed with or without
    // it. Being a sub-select with LIMIT 1, each column gives one value or NULL and never
    // multiplies the outer rows.
    if (empresa) r = "(SELECT pe.Codigo FROM PessoaEmpresa pe WHERE pe.Pessoa_Id = " + p + ".Pessoa_Id_Empresa LIMIT 1) AS " + empresa + ", ";
    return r + "(SELECT mo.Codigo FROM ProdutoImpresso im JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id WHERE im.Produto_id = " +
           p + ".Id ORDER BY im.Id LIMIT 1) AS " + modelo +
           ", (SELECT se.Codigo FROM ProdutoImpresso im JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id WHERE im.Produto_id = " +
           p + ".Id ORDER BY im.Id LIMIT 1) AS " + serie;
}

std::string ColunasEstorno(TipoRemessa tipo, const char* cabecalho)
{
    const Tabelas& t = TabelasDe(tipo);
    // At most one reversal row per remittance (the writers refuse a second); the first one otherwise.
    const std::string de = std::string(" FROM ") + t.Estorno + " e WHERE e." + t.ItemCabecalho + " = " + cabecalho + ".Id ORDER BY e.Id LIMIT 1)";
    // All four columns share the same tail, so they come from the same reversal row. For a header
    // without a reversal each is NULL, which keeps the header in the result.
    return "(SELECT e.DataEstorno" + de + " AS Estorno_Data, (SELECT e.HoraEstorno" + de + " AS Estorno_Hora, (SELECT e.Obs" + de +
           " AS Estorno_Obs, (SELECT (SELECT u.Nome FROM Usuarios u WHERE u.IdUser = e.Usuario_Id)" + de + " AS Estorno_Usuario";
}

std::string NomeUsuario(std::int32_t usuario)
{
    auto q = Abrir(true, "SELECT Nome FROM Usuarios WHERE IdUser = :Id", {{"Id", usuario}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Nome").AsString();
}

// Package check: an indivisible package (Embalagem.Divisivel 0) must be sent whole, the range from a
// number 1 modulo Quantidade to a number 0 modulo Quantidade. Items without a package pass.
std::string SqlEmbalagem(const char* item, const char* cabecalho)
{
    // Returns the offending items, so an empty result means the check passed. With Quantidade 50,
    // the range 101 to 150 passes (remainders 1 and 0), while 101 to 140 is listed because 140
    // leaves 40. Comparing with MOD(1, Quantidade) instead of 1 lets packages of one form pass,
    // where every remainder is 0.
    return std::string("SELECT p.Codigo, p.Descricao, i.NumeroInicial, i.NumeroFinal FROM ") + item +
           " i JOIN Produto p ON p.Id = i.Produto_Id JOIN Embalagem e ON e.Id = p.Embalagem_Id WHERE i." + cabecalho +
           " = :Id AND e.Divisivel = 0 AND e.Quantidade > 0"
           " AND (MOD(i.NumeroInicial, e.Quantidade) <> MOD(1, e.Quantidade) OR MOD(i.NumeroFinal, e.Quantidade) <> 0)"
           " ORDER BY i.Id";
}

void EstornarRemessaCobrador(std::int32_t id, std::int32_t usuario, const std::string& obs)
{
    Transacao t;
    // The lock comes before the check, so of two sessions reversing the same remittance the second
    // waits, then finds the reversal row and is refused.
    ExigirViva(TravarRemessa(TipoRemessa::Cobrador, id));
    if (Executar("INSERT INTO EstornoRemessaEstoqueCob (RemessaEstoqueCob_Id, Usuario_Id, DataEstorno, HoraEstorno, Obs)"
                 " VALUES (:RemessaEstoqueCob_Id, :Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Obs)",
                 {{"RemessaEstoqueCob_Id", id}, {"Usuario_Id", usuario}, {"Obs", obs}}) != 1)
        GerarErro("Não foi possivel gerar estorno de remessa cobrador!");
    // A reversed remittance is no longer live: its forms leave transit with it.
    TirarDeTransito(Faixas(TipoRemessa::Cobrador, id));
    // Until this line neither the reversal row nor the cleared flags are final; leaving earlier
    // undoes both together.
    t.Confirmar();
}

} // namespace remessa
