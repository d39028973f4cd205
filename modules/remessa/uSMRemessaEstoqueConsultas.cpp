// TSMRemessaEstoque: the read-only lists of remittances, their items, trips and headers, an agent's
// forms and the print data of an agent remittance note. All on the read connection.
#include "common/ZuDialogs.h"
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

using namespace remessa;

namespace {

// Live: confirmed, not received, not reversed (Confirmada is NOT NULL; a NULL receipt date is none).
std::string Viva(TipoRemessa tipo)
{
    // The text starts with a blank and has no leading AND, so the calling statement must end in
    // AND and name its header table r.
    const Tabelas& t = TabelasDe(tipo);
    // A reversal is a row of its own table, not a flag on the header, hence the NOT EXISTS.
    return std::string(" r.Confirmada = 1 AND r.DataRecebimento IS NULL AND NOT EXISTS (SELECT 1 FROM ") + t.Estorno + " e WHERE e." +
           t.ItemCabecalho + " = r.Id)";
}

// Used where a remittance must have at least one row in another table; unlike a join, it doesn't
// repeat the header once per row found. It also relies on the header alias r.
std::string Existe(const char* tabela, const char* chave) { return std::string("EXISTS (SELECT 1 FROM ") + tabela + " WHERE " + chave + " = r.Id)"; }

// The newest change-history row of the header's Confirmada: the user who confirmed it.
std::string UsuarioRemessa(const char* entidade)
{
    // The key of the history row breaks ties between changes stamped with the same date and time.
    // The join to Usuarios comes before the LIMIT, so a row whose user is not found is passed
    // over. With no row left, the column is NULL.
    return std::string("(SELECT u.Nome FROM Historico.Historico h JOIN Usuarios u ON u.IdUser = h.Usuario WHERE h.Entidade = '") + entidade +
           "' AND h.Atributo = 'Confirmada' AND h.Chave = r.Id ORDER BY h.DataOperacao DESC, h.HoraOperacao DESC, h.Id DESC LIMIT 1)"
           " AS UsuarioRemessa";
}

// An agency (alias) as code, " - ", name.
std::string CodigoNome(const char* alias) { return std::string("CONCAT(") + alias + ".Codigo, ' - ', " + alias + ".Nome)"; }
// An employee (person key column) as code, " - ", usual name; NULL without one.
std::string Funcionario(const char* coluna)
{
    // LIMIT 1 keeps this valid as a single value: MySQL raises an error when a subquery used as a
    // column returns two rows.
    return std::string("(SELECT CONCAT(f.Codigo, ' - ', p.NomeUsual) FROM PessoaFuncionario f JOIN Pessoa p ON p.Id = f.Pessoa_Id"
                       " WHERE f.Pessoa_Id = ") + coluna + " LIMIT 1)";
}

// The filter fields common to both remittance searches: state and dates (a date 0 is no bound; the
// receipt dates count only when Recebido is 1).
std::string FiltroEstado(TipoRemessa tipo)
{
    // Starts with AND, so it is appended after a WHERE that already holds a condition. Its
    // parameters are the ones ValoresEstado supplies; a name changed in one must be changed in the
    // other.
    const Tabelas& t = TabelasDe(tipo);
    // MySQL yields 1 or 0 for EXISTS and IS NOT NULL, which lets them be compared with the
    // parameter directly. With Estornada 0, a reversed remittance gives 1 = 0 and is dropped; with
    // 1, only reversed ones stay; with -1 the test is skipped. Both date bounds are inclusive,
    // because the time of day lives in a separate column.
    return std::string(" AND (:Confirmada = -1 OR r.Confirmada = :Confirmada)"
                       " AND (:Estornada = -1 OR EXISTS (SELECT 1 FROM ") + t.Estorno + " e WHERE e." + t.ItemCabecalho +
           " = r.Id) = :Estornada)"
           " AND (:DataRemessaInicial IS NULL OR r.DataRemessa >= :DataRemessaInicial)"
           " AND (:DataRemessaFinal IS NULL OR r.DataRemessa <= :DataRemessaFinal)"
           " AND (:Recebido = -1 OR (r.DataRecebimento IS NOT NULL) = :Recebido)"
           " AND (:Recebido <> 1 OR :DataRecInicial IS NULL OR r.DataRecebimento >= :DataRecInicial)"
           " AND (:Recebido <> 1 OR :DataRecFinal IS NULL OR r.DataRecebimento <= :DataRecFinal)";
}
// Returns the values shared by both searches; each caller appends its own agency and agent codes
// before opening the query.
db::TParamValues ValoresEstado(const TRemessaEstoqueClass& f)
{
    // The time of day is cut off because the columns compared hold dates. A lower bound of the
    // 10th at 14:00 would otherwise leave out the remittances of the 10th itself.
    auto data = [](rtl::TDateTime d) { return d.Value == 0 ? rtl::Variant(rtl::Null) : rtl::Variant(rtl::DateOf(d)); };
    return {{"Confirmada", f.Confirmada},          {"Estornada", f.Estornada},          {"DataRemessaInicial", data(f.DataRemessaInicial)},
            {"DataRemessaFinal", data(f.DataRemessaFinal)}, {"Recebido", f.Recebido}, {"DataRecInicial", data(f.DataRecInicial)},
            {"DataRecFinal", data(f.DataRecFinal)}};
}

// Serves the agency and the agent items alike, since the two differ only in table and key names.
std::string SqlItens(TipoRemessa tipo)
{
    const Tabelas& t = TabelasDe(tipo);
    // The LEFT JOIN keeps an item whose product is not found, with empty product columns, so the
    // list always shows as many items as the remittance has.
    return "SELECT p.Codigo, p.Descricao, " + ColunasCodigos("p", "Empresa", "Modelo", "Serie") + ", i.NumeroInicial, i.NumeroFinal FROM " +
           t.Item + " i LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE i." + t.ItemCabecalho + " = :Id ORDER BY i.Id";
}

} // namespace

// Each kind returns its own set of columns, so the caller must read the result according to the
// kind it asked for.
rtl::Variant TSMRemessaEstoque::CarregarRemessa(const std::string& pSeccOrigem_Codigo, const std::string& pSeccDestino_Codigo,
                                                const std::string& pAgenteDestino_Codigo, const std::string& pProduto_Codigo,
                                                const std::string& TipoRemessa)
{
    // The text parameter hides the enum of the same name within this method, which is why the enum
    // is written as remessa::TipoRemessa here.
    const remessa::TipoRemessa tipo = TipoDe(TipoRemessa);
    // The origin, agent and product codes play no part for this kind. The inner join on d limits
    // the list to the destination, while the LEFT JOIN on o keeps a remittance whose origin is not
    // found.
    if (tipo == remessa::TipoRemessa::Cobrador)
        return KorvaneServidor->ResultOleVariant(
            "SELECT DISTINCT r.Id, r.DataRemessa, r.HoraRemessa, r.Pessoa_Id_Cobrador, " + CodigoNome("o") + " AS SeccOrigem, " +
                Funcionario("r.Pessoa_Id_Cobrador") +
                " AS Cobrador FROM RemessaEstoqueCob r JOIN Seccionamento d ON d.Id = r.Seccionamento_Id_Destino"
                " LEFT JOIN Seccionamento o ON o.Id = r.Seccionamento_Id_Origem WHERE d.Codigo = :Destino AND" +
                Viva(tipo) + " AND " + Existe("RemessaEstoqueCobItem", "RemessaEstoqueCob_Id") + " ORDER BY r.Id",
            {{"Destino", pSeccDestino_Codigo}});
    // An agent remittance stays within one agency, so the destination code is matched against its
    // only agency column, and the origin and product codes are not used.
    if (tipo == remessa::TipoRemessa::Agente)
        // No destination agent code: the remittances to the agency's own stock only.
        return KorvaneServidor->ResultOleVariant(
            "SELECT r.Id, r.DataRemessa, r.HoraRemessa, (SELECT NomeUsual FROM Pessoa WHERE Id = r.Pessoa_Id_AgenteOrigem) AS AgenteOrigem"
            " FROM RemessaEstoqueAgente r JOIN Seccionamento s ON s.Id = r.Seccionamento_Id WHERE s.Codigo = :Destino AND" +
                Viva(tipo) +
                " AND (CASE WHEN :Agente = '' THEN r.Pessoa_Id_AgenteDestino IS NULL ELSE r.Pessoa_Id_AgenteDestino IN"
                " (SELECT Pessoa_Id FROM PessoaFuncionario WHERE Codigo = :Agente) END) ORDER BY r.Id",
            {{"Destino", pSeccDestino_Codigo}, {"Agente", pAgenteDestino_Codigo}});
    // An empty origin or product code turns that filter off, but the EXISTS still requires an item
    // with a known product. A remittance with two items of the same product appears once. Once an
    // origin code is given, one without an origin no longer matches.
    return KorvaneServidor->ResultOleVariant(
        "SELECT r.Id, r.Lote, r.DataRemessa, r.HoraRemessa, " + CodigoNome("o") +
            " AS SeccOrigem FROM RemessaEstoque r JOIN Seccionamento d ON d.Id = r.Seccionamento_Id_Destino"
            " LEFT JOIN Seccionamento o ON o.Id = r.Seccionamento_Id_Origem WHERE d.Codigo = :Destino AND" +
            Viva(tipo) +
            " AND (:Origem = '' OR o.Codigo = :Origem) AND EXISTS (SELECT 1 FROM RemessaEstoqueItem i JOIN Produto p ON p.Id = i.Produto_Id"
            " WHERE i.RemessaEstoque_Id = r.Id AND (:Produto = '' OR p.Codigo = :Produto)) ORDER BY r.Id",
        {{"Destino", pSeccDestino_Codigo}, {"Origem", pSeccOrigem_Codigo}, {"Produto", pProduto_Codigo}});
}

// Unlike CarregarRemessa, this search also finds unconfirmed, received and reversed remittances,
// as the filter object asks.
rtl::Variant TSMRemessaEstoque::CarregarConsRemessaEstoque(const std::shared_ptr<TRemessaEstoqueClass>& pRemessaEstoque)
{
    const TRemessaEstoqueClass& f = ParametroInformado(pRemessaEstoque, "pRemessaEstoque");
    db::TParamValues v = ValoresEstado(f);
    // Empty codes are bound as they are, because this statement tests for '' and not for NULL.
    v.emplace_back("Origem", f.Agencia_Origem_Codigo);
    v.emplace_back("Destino", f.Agencia_Destino_Codigo);
    // The LEFT JOIN brings the reversal's date, time and user, or NULLs when there is none. The
    // filter's subquery has its own alias e, which hides this outer e inside the EXISTS, so the
    // two don't interfere.
    auto q = Abrir(false,
                   "SELECT r.Id, " + CodigoNome("o") + " AS Origem, " + CodigoNome("d") +
                       " AS Destino, r.DataRemessa, r.HoraRemessa, r.DataRecebimento, r.HoraRecebimento,"
                       " (SELECT Login FROM Usuarios WHERE IdUser = r.Usuario_Id_Recebimento) AS UsuarioRecebimento,"
                       " e.DataEstorno, e.HoraEstorno, (SELECT Login FROM Usuarios WHERE IdUser = e.Usuario_Id) AS UsuarioEstorno"
                       " FROM RemessaEstoque r LEFT JOIN Seccionamento o ON o.Id = r.Seccionamento_Id_Origem"
                       " LEFT JOIN Seccionamento d ON d.Id = r.Seccionamento_Id_Destino"
                       " LEFT JOIN EstornoRemessaEstoque e ON e.RemessaEstoque_Id = r.Id"
                       " WHERE (:Origem = '' OR o.Codigo = :Origem) AND (:Destino = '' OR d.Codigo = :Destino)" +
                       FiltroEstado(remessa::TipoRemessa::Agencia) + " ORDER BY r.DataRemessa, r.HoraRemessa, r.Id",
                   v);
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Builds its result in a dataset of its own with declared types and sizes, where the agency search
// hands over the query's rows directly.
rtl::Variant TSMRemessaEstoque::CarregarRemessaEstoqueAgente(const std::shared_ptr<TRemessaEstoqueClass>& pRemessaEstoque)
{
    const TRemessaEstoqueClass& f = ParametroInformado(pRemessaEstoque, "pRemessaEstoque");
    db::TParamValues v = ValoresEstado(f);
    v.emplace_back("Agencia", f.Agencia_Codigo);
    v.emplace_back("Origem", f.AgenteOrigem_Codigo);
    v.emplace_back("Destino", f.AgenteDestino_Codigo);
    // The order of these columns is binding: the rows are copied by position into the fields
    // declared below. Agents are matched through IN on the person key, so a remittance is not
    // repeated when a code belongs to several employee rows.
    auto q = Abrir(false,
                   "SELECT r.Id, " + CodigoNome("s") + " AS Agencia, " + Funcionario("r.Pessoa_Id_AgenteOrigem") + " AS AgenteOrigem, " +
                       Funcionario("r.Pessoa_Id_AgenteDestino") +
                       " AS AgenteDestino, r.DataRemessa, r.HoraRemessa, r.DataRecebimento, r.HoraRecebimento,"
                       " (SELECT Login FROM Usuarios WHERE IdUser = r.Usuario_Id_Recebimento) AS UsuarioRecebimento,"
                       " e.DataEstorno, e.HoraEstorno, (SELECT Login FROM Usuarios WHERE IdUser = e.Usuario_Id) AS UsuarioEstorno, r.Tipo"
                       " FROM RemessaEstoqueAgente r JOIN Seccionamento s ON s.Id = r.Seccionamento_Id"
                       " LEFT JOIN EstornoRemessaEstoqueAgente e ON e.RemessaEstoqueAgente_Id = r.Id"
                       " WHERE (:Agencia = '' OR s.Codigo = :Agencia)"
                       " AND (:Origem = '' OR r.Pessoa_Id_AgenteOrigem IN (SELECT Pessoa_Id FROM PessoaFuncionario WHERE Codigo = :Origem))"
                       " AND (:Destino = '' OR r.Pessoa_Id_AgenteDestino IN (SELECT Pessoa_Id FROM PessoaFuncionario WHERE Codigo = :Destino))" +
                       FiltroEstado(remessa::TipoRemessa::Agente) + " ORDER BY r.DataRemessa, r.HoraRemessa, r.Id",
                   v);
    data::TClientDataSet cds;
    // The thirteen fields follow the thirteen columns of the SELECT. Inserting one in the middle
    // of only one list would put every later value under the wrong name.
    auto& d = cds.FieldDefs();
    d.Add("Id", data::ftInteger);
    d.Add("Agencia", data::ftString, 35);
    d.Add("AgenteOrigem", data::ftString, 40);
    d.Add("AgenteDestino", data::ftString, 40);
    d.Add("DataRemessa", data::ftDate);
    d.Add("HoraRemessa", data::ftTime);
    d.Add("DataRecebimento", data::ftDate);
    d.Add("HoraRecebimento", data::ftTime);
    d.Add("UsuarioRecebimento", data::ftString, 35);
    d.Add("DataEstorno", data::ftDate);
    d.Add("HoraEstorno", data::ftTime);
    d.Add("UsuarioEstorno", data::ftString, 30);
    d.Add("Tipo", data::ftString, 20);
    // Must come after the definitions and before the first Append. It also means that a search
    // without hits still returns a dataset with all its columns.
    cds.CreateDataSet();
    // Column by column, in order.
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        // The bound is the number of declared fields, so a column added to the SELECT alone is not
        // copied, and a field declared without a matching column has nothing to read.
        for (int i = 0; i < cds.FieldCount(); ++i) cds.Fields(i).SetValue(q->Fields(i).Value());
        cds.Post();
    }
    // Hands over the packed rows, not the dataset, which ends with this call.
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMRemessaEstoque::ItensConsRemessaEstoque(std::int32_t pRemessaEstoque_Id)
{
    return KorvaneServidor->ResultOleVariant(SqlItens(remessa::TipoRemessa::Agencia), {{"Id", pRemessaEstoque_Id}});
}

rtl::Variant TSMRemessaEstoque::ItensRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id)
{
    return KorvaneServidor->ResultOleVariant(SqlItens(remessa::TipoRemessa::Agente), {{"Id", pRemessaEstoqueAgente_Id}});
}

// An unknown key gives an empty result, not an error. Missing agents, receipt data or a missing
// history row show as NULL in an otherwise complete row.
rtl::Variant TSMRemessaEstoque::DetalhesRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT r.Id, r.DataRemessa, r.HoraRemessa, " + CodigoNome("s") + " AS Agencia, " + Funcionario("r.Pessoa_Id_AgenteOrigem") +
            " AS AgenteOrigem, " + Funcionario("r.Pessoa_Id_AgenteDestino") + " AS AgenteDestino, " + UsuarioRemessa("RemessaEstoqueAgente") +
            ", r.DataRecebimento, r.HoraRecebimento, (SELECT Nome FROM Usuarios WHERE IdUser = r.Usuario_Id_Recebimento) AS UsuarioRecebimento"
            " FROM RemessaEstoqueAgente r LEFT JOIN Seccionamento s ON s.Id = r.Seccionamento_Id WHERE r.Id = :Id",
        {{"Id", pRemessaEstoqueAgente_Id}});
}

// The same header for a collector remittance, which has an origin and a destination agency in
// place of one agency and two agents. The name given to UsuarioRemessa must be the entity under
// which the history records this header.
rtl::Variant TSMRemessaEstoque::DetalhesRemessaEstoqueCob(std::int32_t RemessaEstoqueCob_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT r.Id, r.DataRemessa, r.HoraRemessa, " + CodigoNome("o") + " AS SeccOrigem, " + CodigoNome("d") + " AS SeccDestino, " +
            Funcionario("r.Pessoa_Id_Cobrador") + " AS Cobrador, " + UsuarioRemessa("RemessaEstoqueCob") +
            ", r.DataRecebimento, r.HoraRecebimento, (SELECT Nome FROM Usuarios WHERE IdUser = r.Usuario_Id_Recebimento) AS UsuarioRecebimento"
            " FROM RemessaEstoqueCob r LEFT JOIN Seccionamento o ON o.Id = r.Seccionamento_Id_Origem"
            " LEFT JOIN Seccionamento d ON d.Id = r.Seccionamento_Id_Destino WHERE r.Id = :Id",
        {{"Id", RemessaEstoqueCob_Id}});
}

// A second name for the same result; a change to the header columns reaches the callers of both.
rtl::Variant TSMRemessaEstoque::RemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id) { return DetalhesRemessaEstoqueCob(RemessaEstoqueCob_Id); }

rtl::Variant TSMRemessaEstoque::CarregarRemessaViagem(std::int32_t pRemessaEstoqueCob_Id)
{
    // Inner joins: a trip is listed only when it has a schedule and that schedule has a line. The
    // link's own key settles the order of trips leaving at the same moment.
    return KorvaneServidor->ResultOleVariant(
        "SELECT l.Codigo AS Linha_Codigo, vi.DataSaida AS Viagem_DataSaida, vi.HoraSaida AS Viagem_HoraSaida, h.Sentido AS Horario_Sentido,"
        " Func_ViagemDescricao(vi.Id) AS Viagem_Descricao FROM RemessaEstoqueCobViagem v JOIN Viagem vi ON vi.Id = v.Viagem_Id"
        " JOIN Horario h ON h.Id = vi.Horario_Id JOIN Linha l ON l.Id = h.Linha_Id WHERE v.RemessaEstoqueCob_Id = :Id"
        " ORDER BY vi.DataSaida, vi.HoraSaida, v.Id",
        {{"Id", pRemessaEstoqueCob_Id}});
}

// Both codes are required in effect, since neither has an empty-means-all test.
rtl::Variant TSMRemessaEstoque::CarregarProdutoAutomaticoAgente(const std::string& pAgencia_Codigo, const std::string& pAgenteOrigem_Codigo)
{
    // One row per form, not per range; the sort by product and number lets a reader gather
    // consecutive numbers into ranges.
    return KorvaneServidor->ResultOleVariant(
        "SELECT pi.Produto_Id, p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, " +
            ColunasCodigos("p", "Empresa_Codigo", "Modelo_Codigo", "Serie_Codigo") +
            ", pi.Numero FROM ProdutoIndividual pi JOIN Produto p ON p.Id = pi.Produto_Id JOIN Seccionamento s ON s.Id = pi.Seccionamento_Id"
            " WHERE s.Codigo = :Agencia AND pi.Pessoa_Id_Funcionario IN (SELECT Pessoa_Id FROM PessoaFuncionario WHERE Codigo = :Agente)"
            " AND pi.Utilizado = 0 AND pi.Cancelado = 0 AND pi.EmTransito = 0 ORDER BY p.Codigo, pi.Numero",
        {{"Agencia", pAgencia_Codigo}, {"Agente", pAgenteOrigem_Codigo}});
}

// The header columns are repeated on each item row. The items are joined with an inner join, so a
// remittance without items yields no rows at all.
rtl::Variant TSMRemessaEstoque::ImprimirRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id)
{
    // The label is part of the CONCAT, so with no agent the whole value is NULL and the note
    // doesn't show a label with nothing after it. The label is placed between quotes in the SQL,
    // so it must be fixed text without quotes of its own.
    auto agente = [](const char* coluna, const char* rotulo) {
        return std::string("(SELECT CONCAT('") + rotulo + "', f.Codigo, ' - ', UPPER(p.NomeUsual)) FROM PessoaFuncionario f JOIN Pessoa p"
               " ON p.Id = f.Pessoa_Id WHERE f.Pessoa_Id = " + coluna + " LIMIT 1)";
    };
    // Quebra is the same on every row, which keeps the note in one group. The company is selected
    // here as code and name, so ColunasCodigos is given no alias for it. The quantity includes
    // both ends: 101 to 150 gives 151 - 101 = 50.
    return KorvaneServidor->ResultOleVariant(
        "SELECT 1 AS Quebra, UPPER(r.Tipo) AS Remessa_Tipo, r.Id AS Remessa_Numero, DATE_FORMAT(r.DataRemessa, '%d/%m/%Y') AS Remessa_Data,"
        " TIME_FORMAT(r.HoraRemessa, '%H:%i:%s') AS Remessa_Hora, CONCAT(s.Codigo, ' - ', UPPER(s.Nome)) AS Remessa_AgenciaOrigem, " +
            agente("r.Pessoa_Id_AgenteOrigem", "AGENTE ORIGEM.: ") + " AS Remessa_AgenteOrigem, " +
            agente("r.Pessoa_Id_AgenteDestino", "AGENTE DESTINO: ") +
            " AS Remessa_AgenteDestino, (SELECT CONCAT(pe.Codigo, ' ', IFNULL(pp.NomeUsual, '')) FROM PessoaEmpresa pe"
            " LEFT JOIN Pessoa pp ON pp.Id = pe.Pessoa_Id WHERE pe.Pessoa_Id = p.Pessoa_Id_Empresa LIMIT 1) AS Produto_Empresa,"
            " CONCAT(p.Codigo, ' - ', UPPER(p.Descricao)) AS Remessa_Produto, " +
            ColunasCodigos("p", nullptr, "Produto_Modelo", "Produto_Serie") +
            ", i.NumeroInicial AS Produto_NumInicial, i.NumeroFinal AS Produto_NumFinal,"
            " (CAST(i.NumeroFinal AS SIGNED) + 1) - i.NumeroInicial AS Produto_Qtd"
            " FROM RemessaEstoqueAgente r JOIN RemessaEstoqueAgenteItem i ON i.RemessaEstoqueAgente_Id = r.Id"
            " LEFT JOIN Seccionamento s ON s.Id = r.Seccionamento_Id LEFT JOIN Produto p ON p.Id = i.Produto_Id"
            " WHERE r.Id = :Id ORDER BY i.Id",
        {{"Id", pRemessaEstoqueAgente_Id}});
}
