// TSMImpressos: the read-only printed-form stock queries of the point of sale's stock screens: the
// forms of a product numbered by runs, one number's movements, the print report, pending remittances,
// the last write-off, a product's codes, the computerised forms an agent may use and the checks of a
// collector remittance.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <string>

namespace {

// An agency (alias) as code, " - ", name.
std::string Agencia(const char* alias) { return std::string("CONCAT(") + alias + ".Codigo, ' - ', " + alias + ".Nome)"; }
// An employee (person key column) as code, " - ", usual name; NULL without one.
std::string Pessoa(const std::string& coluna)
{
    // CONCAT returns NULL as soon as one argument is NULL, so IFNULL keeps the employee's code
    // visible when the person has no usual name.
    return "(SELECT CONCAT(f.Codigo, ' - ', IFNULL(pp.NomeUsual, '')) FROM PessoaFuncionario f JOIN Pessoa pp ON pp.Id = f.Pessoa_Id"
           " WHERE f.Pessoa_Id = " + coluna + " LIMIT 1)";
}
// The user of the newest change-history row of the document's Confirmada; NULL without one.
std::string Confirmador(const char* entidade, const char* chave)
{
    // Date, time and then Id order the history, so two changes recorded in the same second still
    // give a definite newest row. Both arguments are spliced into the SQL as text, not bound as
    // parameters: pass constants, with chave naming a key column of the enclosing query.
    return std::string("(SELECT u.Nome FROM Historico.Historico h JOIN Usuarios u ON u.IdUser = h.Usuario WHERE h.Entidade = '") +
           entidade + "' AND h.Atributo = 'Confirmada' AND h.Chave = " + chave +
           " ORDER BY h.DataOperacao DESC, h.HoraOperacao DESC, h.Id DESC LIMIT 1)";
}
// Not reversed (a reversal row of the document's key).
std::string NaoEstornada(const char* tabela, const char* coluna, const char* chave)
{
    // The fragment starts with AND, so it must follow a condition already in the WHERE clause. NOT
    // EXISTS tests for the reversal without joining it, which keeps the document's rows from being
    // multiplied.
    return std::string(" AND NOT EXISTS (SELECT 1 FROM ") + tabela + " e WHERE e." + coluna + " = " + chave + ")";
}

// The forms of one product with their holders; the filters of CarregarProdutoIndividual or, with
// `companheiros`, of the report (a flag filters only when its Set field is True).
std::string FiltroFormas(bool companheiros)
{
    // Zero or an empty string switches a filter off, except for the product code, which must
    // match. The LEFT JOINs keep forms without an agency or employee in the list, but as soon as
    // one of those codes is given such forms drop out, because a NULL code equals nothing.
    std::string sql = " FROM ProdutoIndividual pi JOIN Produto p ON p.Id = pi.Produto_Id"
                      " LEFT JOIN Seccionamento s ON s.Id = pi.Seccionamento_Id"
                      " LEFT JOIN PessoaFuncionario f ON f.Pessoa_Id = pi.Pessoa_Id_Funcionario"
                      " LEFT JOIN Pessoa pf ON pf.Id = pi.Pessoa_Id_Funcionario"
                      " WHERE p.Codigo = :Produto AND (:Inicial = 0 OR pi.Numero >= :Inicial) AND (:Final = 0 OR pi.Numero <= :Final)"
                      " AND (:Seccionamento = '' OR s.Codigo = :Seccionamento) AND (:Funcionario = '' OR f.Codigo = :Funcionario)";
    for (const char* flag : {"Utilizado", "Cancelado", "Destruido", "EmTransito", "Extraviado"}) {
        const std::string f = flag;
        // Without companions a flag can only demand 1: Utilizado = 0 means no filter. With them,
        // Utilizado = 0 and UtilizadoSet = 1 selects just the unused forms, while UtilizadoSet = 0
        // ignores the flag whatever its value.
        sql += companheiros ? " AND (:" + f + "Set = 0 OR pi." + f + " = :" + f + ")" : " AND (:" + f + " = 0 OR pi." + f + " = 1)";
    }
    // The limit applies after sorting, so a larger selection is cut to its 1000 lowest numbers
    // without any sign to the caller. To see later forms, raise the initial number. The ascending
    // order is also what the run numbering in CarregarProdutoIndividual relies on.
    return sql + " ORDER BY pi.Numero LIMIT 1000";
}
// Builds the parameters for FiltroFormas and must be called with the same companheiros value,
// since the Set placeholders exist in the SQL only when it is true.
db::TParamValues ValoresFormas(const TImpresso& i, bool companheiros)
{
    db::TParamValues v{{"Produto", i.Produto_Codigo},       {"Inicial", i.Produto_NumeroInicial}, {"Final", i.Produto_NumeroFinal},
                       {"Seccionamento", i.Seccionamento_Codigo}, {"Funcionario", i.Funcionario_CodigoSAT}};
    // Each entry pairs a flag's value (first) with whether the caller set it (second). The names
    // become parameter names, so they must stay identical to the flag list in FiltroFormas.
    const std::pair<const char*, std::pair<bool, bool>> flags[] = {{"Utilizado", {i.Utilizado, i.UtilizadoSet}},
                                                                   {"Cancelado", {i.Cancelado, i.CanceladoSet}},
                                                                   {"Destruido", {i.Destruido, i.DestruidoSet}},
                                                                   {"EmTransito", {i.EmTransito, i.EmTransitoSet}},
                                                                   {"Extraviado", {i.Extraviado, i.ExtraviadoSet}}};
    for (const auto& [nome, valor] : flags) {
        v.push_back({nome, valor.first ? 1 : 0});
        if (companheiros) v.push_back({std::string(nome) + "Set", valor.second ? 1 : 0});
    }
    return v;
}

// The computerised ticket forms free for sale: a numbered printed form of kind "Passagem", not
// consumable, in divisible packages, not used, cancelled, destroyed or in transit (a lost form is
// still offered), held by an agent (pf) at an agency (s).
const char* const kInformatizado =
    " FROM ProdutoIndividual pi JOIN Seccionamento s ON s.Id = pi.Seccionamento_Id"
    " JOIN PessoaFuncionario f ON f.Pessoa_Id = pi.Pessoa_Id_Funcionario"
    " JOIN Produto p ON p.Id = pi.Produto_Id JOIN Embalagem em ON em.Id = p.Embalagem_Id"
    " JOIN ProdutoImpresso im ON im.Produto_id = p.Id JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id"
    " JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id"
    " LEFT JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa LEFT JOIN Pessoa ep ON ep.Id = pe.Pessoa_Id"
    " WHERE im.Tipo = 'Passagem' AND p.Tipo = 'Impresso' AND p.Numerado = 1 AND p.Consumivel = 0 AND em.Divisivel = 1"
    " AND im.Informatizado = 1 AND pi.Utilizado = 0 AND pi.Cancelado = 0 AND pi.Destruido = 0 AND pi.EmTransito = 0"
    " AND s.Codigo = :Seccionamento";

} // namespace

rtl::Variant TSMImpressos::CarregarProdutoIndividual(const std::shared_ptr<TImpresso>& Impresso)
{
    // Bound by reference, so the object stays owned by the shared pointer of the caller while the
    // parameter list is built from it.
    const TImpresso& i = ParametroInformado(Impresso, "Impresso");
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    // The sizes 40 and 65 repeat the LEFT(..., 40) and LEFT(..., 65) of the query below, which
    // cuts the texts before they reach these fields. Change both sides together.
    d.Add("Seccionamento", data::ftString, 40);
    d.Add("Funcionario", data::ftString, 65);
    d.Add("Numero", data::ftInteger);
    for (const char* flag : {"Utilizado", "Cancelado", "Destruido", "EmTransito", "Extraviado"}) d.Add(flag, data::ftBoolean);
    d.Add("Intervalo", data::ftInteger);
    cds.CreateDataSet();
    // The outer IFNULL turns a form without an agency or employee into an empty text, because
    // CONCAT over the missing row's columns yields NULL.
    auto q = KorvaneServidor->GetDataSet(
        "SELECT LEFT(IFNULL(" + Agencia("s") + ", ''), 40) AS Seccionamento,"
        " LEFT(IFNULL(CONCAT(f.Codigo, ' - ', IFNULL(pf.NomeUsual, '')), ''), 65) AS Funcionario, pi.Numero,"
        " pi.Utilizado, pi.Cancelado, pi.Destruido, pi.EmTransito, pi.Extraviado" + FiltroFormas(false),
        KorvaneServidor->ConexaoMysqlGravacao(), ValoresFormas(i, false));
    // Runs of consecutive numbers: a new run wherever a number is not the one before plus 1.
    std::int32_t intervalo = -1;
    // Held in 64 bits so that anterior + 1 cannot overflow when the previous number is the largest
    // 32-bit integer.
    std::int64_t anterior = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::int64_t numero = q->FieldByName("Numero").AsInteger();
        // Numbers 5, 6, 7, 10, 11 get runs 0, 0, 0, 1, 1. The test for a negative run is needed
        // for a list that starts at number 1: anterior is still 0, so 1 would look like a
        // continuation and the run would stay at -1. A repeated number also opens a new run, as 5
        // after 5 is not 6.
        if (intervalo < 0 || numero != anterior + 1) ++intervalo;
        anterior = numero;
        cds.Append();
        cds.FieldByName("Seccionamento").SetAsString(q->FieldByName("Seccionamento").AsString());
        cds.FieldByName("Funcionario").SetAsString(q->FieldByName("Funcionario").AsString());
        cds.FieldByName("Numero").SetAsInteger(static_cast<std::int32_t>(numero));
        for (const char* flag : {"Utilizado", "Cancelado", "Destruido", "EmTransito", "Extraviado"})
            cds.FieldByName(flag).SetAsBoolean(q->FieldByName(flag).AsInteger() != 0);
        cds.FieldByName("Intervalo").SetAsInteger(intervalo);
        cds.Post();
    }
    cds.SetIndexFieldNames("Intervalo;Numero");
    return rtl::Variant(cds.Data());
}

// Lists all movements of one numbered form by joining eleven selections with UNION ALL. The
// selections are matched by position and take their column names from the first, so each must
// supply the same ten columns in the same order: Ordem, Id, kind, date, time, agency, employee,
// user, first and last number.
rtl::Variant TSMImpressos::CarregarProdutoIndividualMovimentacao(const std::string& pProduto_Codigo, std::int32_t pNumero)
{
    // One selection per kind of movement, in this order; each takes documents confirmed (received, for
    // receipts) and, where a reversal table exists, not reversed, whose range holds the number.
    auto remessa = [](int ordem, const char* tipo, const char* cabecalho, const char* item, const char* chave,
                      const char* estorno, const std::string& agencia, const std::string& funcionario, const char* entidade) {
        // A dispatch is dated by its sending and credited to the user who confirmed it. BETWEEN
        // includes both ends, so an item for 100 to 149 shows up for number 100 as well as for
        // 149. The chave column name serves twice: it links the item to its header and the
        // reversal row to the same header.
        return "SELECT " + std::to_string(ordem) + " AS Ordem, r.Id, '" + tipo +
               "' AS TipoMov, r.DataRemessa AS DataMov, r.HoraRemessa AS HoraMov, " + agencia + " AS Seccionamento, " + funcionario +
               " AS Funcionario, " + Confirmador(entidade, "r.Id") + " AS Usuario, i.NumeroInicial, i.NumeroFinal FROM " + cabecalho +
               " r JOIN " + item + " i ON i." + chave + " = r.Id JOIN Produto p ON p.Id = i.Produto_Id WHERE r.Confirmada = 1" +
               NaoEstornada(estorno, chave, "r.Id") + " AND p.Codigo = :Produto AND :Numero BETWEEN i.NumeroInicial AND i.NumeroFinal";
    };
    auto recebimento = [](int ordem, const char* tipo, const char* cabecalho, const char* item, const char* chave, const char* rec,
                          const char* chaveItem, const char* estorno, const std::string& agencia, const std::string& funcionario) {
        // The range comes from the received rows (rc), not from the dispatched item. If 100 to 149
        // was sent and 100 to 139 received, number 145 shows the dispatch but no receipt. The
        // inner join on Usuarios also drops a receipt whose user does not exist.
        return "SELECT " + std::to_string(ordem) + ", r.Id, '" + tipo + "', r.DataRecebimento, r.HoraRecebimento, " + agencia + ", " +
               funcionario + ", u.Nome, rc.NumeroInicial, rc.NumeroFinal FROM " + cabecalho + " r JOIN " + item + " i ON i." + chave +
               " = r.Id JOIN " + rec + " rc ON rc." + chaveItem + " = i.Id JOIN Produto p ON p.Id = i.Produto_Id"
               " JOIN Usuarios u ON u.IdUser = r.Usuario_Id_Recebimento WHERE r.Confirmada = 1 AND r.DataRecebimento IS NOT NULL" +
               NaoEstornada(estorno, chave, "r.Id") + " AND p.Codigo = :Produto AND :Numero BETWEEN rc.NumeroInicial AND rc.NumeroFinal";
    };
    // These texts are correlated sub-selects that refer to the header's alias, r for most
    // documents and b for write-offs. They can therefore be used only inside a selection whose
    // header carries that alias.
    const std::string origem = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = r.Seccionamento_Id_Origem)";
    const std::string destino = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = r.Seccionamento_Id_Destino)";
    const std::string agencia = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = r.Seccionamento_Id)";
    const std::string baixa = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = b.Seccionamento_Id)";
    // A pouch remittance carries a single number, hence the equality instead of a range, and its
    // number is returned as both first and last. Selections 10 and 11 share this fragment. It must
    // end inside the WHERE clause, because selection 11 appends one more AND to it to require the
    // receiving user.
    const std::string malote = " FROM RemessaMalote r JOIN Produto p ON p.Id = r.Produto_Id WHERE r.Confirmada = 1" +
                               NaoEstornada("EstornoRemessaMalote", "RemessaMalote_Id", "r.Id") +
                               " AND p.Codigo = :Produto AND r.NumeroMalote = :Numero";
    // There is deliberately no reversal test in this fragment: selection 8 lists the write-off
    // itself, and selection 9 adds a second row from EstornoBaixaEstoque when it was reversed.
    const std::string baixas = " FROM BaixaEstoque b JOIN BaixaEstoqueItem i ON i.BaixaEstoque_Id = b.Id JOIN Produto p ON p.Id = i.Produto_Id"
                               " WHERE b.Confirmada = 1 AND p.Codigo = :Produto AND :Numero BETWEEN i.NumeroInicial AND i.NumeroFinal";
    // Agent remittances (6 and 7) have one agency column, so both the dispatch and the receipt
    // show the same agency and differ in the employee: the origin agent in one, the destination
    // agent in the other. For collector remittances (4 and 5) the agency changes from origin to
    // destination, and the collector appears on the dispatch alone.
    const std::string sql =
        "SELECT 1 AS Ordem, r.Id, 'Entrada' AS TipoMov, r.DataEntrada AS DataMov, r.HoraEntrada AS HoraMov, " + agencia +
        " AS Seccionamento, NULL AS Funcionario, " + Confirmador("EntradaEstoque", "r.Id") +
        " AS Usuario, i.NumeroInicial, i.NumeroFinal FROM EntradaEstoque r JOIN EntradaEstoqueItem i ON i.EntradaEstoque_Id = r.Id"
        " JOIN Produto p ON p.Id = i.Produto_Id WHERE r.Confirmada = 1 AND p.Codigo = :Produto"
        " AND :Numero BETWEEN i.NumeroInicial AND i.NumeroFinal"
        " UNION ALL " + remessa(2, "Remessa", "RemessaEstoque", "RemessaEstoqueItem", "RemessaEstoque_Id", "EstornoRemessaEstoque",
                                origem, "NULL", "RemessaEstoque") +
        " UNION ALL " + recebimento(3, "Rec. remessa", "RemessaEstoque", "RemessaEstoqueItem", "RemessaEstoque_Id", "RemessaEstoqueItemRec",
                                    "RemessaEstoqueItem_Id", "EstornoRemessaEstoque", destino, "NULL") +
        " UNION ALL " + remessa(4, "Remessa cobrador", "RemessaEstoqueCob", "RemessaEstoqueCobItem", "RemessaEstoqueCob_Id",
                                "EstornoRemessaEstoqueCob", origem, Pessoa("r.Pessoa_Id_Cobrador"), "RemessaEstoqueCob") +
        " UNION ALL " + recebimento(5, "Rec. remessa cobrador", "RemessaEstoqueCob", "RemessaEstoqueCobItem", "RemessaEstoqueCob_Id",
                                    "RemessaEstoqueCobItemRec", "RemessaEstoqueCobItem_Id", "EstornoRemessaEstoqueCob", destino, "NULL") +
        " UNION ALL " + remessa(6, "Remessa agente", "RemessaEstoqueAgente", "RemessaEstoqueAgenteItem", "RemessaEstoqueAgente_Id",
                                "EstornoRemessaEstoqueAgente", agencia, Pessoa("r.Pessoa_Id_AgenteOrigem"), "RemessaEstoqueAgente") +
        " UNION ALL " + recebimento(7, "Rec. remessa agente", "RemessaEstoqueAgente", "RemessaEstoqueAgenteItem", "RemessaEstoqueAgente_Id",
                                    "RemessaEstoqueAgenteItemRec", "RemessaEstoqueAgenteItem_Id", "EstornoRemessaEstoqueAgente", agencia,
                                    Pessoa("r.Pessoa_Id_AgenteDestino")) +
        // A write-off shows under its motive, reversed or not, and once more as its reversal.
        " UNION ALL SELECT 8, b.Id, b.Motivo, b.DataBaixa, b.HoraBaixa, " + baixa + ", NULL, " + Confirmador("BaixaEstoque", "b.Id") +
        ", i.NumeroInicial, i.NumeroFinal" + baixas +
        " UNION ALL SELECT 9, b.Id, CONCAT('Estorno ', LOWER(b.Motivo)), IFNULL(e.DataEstorno, DATE(e.DataHoraRegistro)),"
        " IFNULL(e.HoraEstorno, TIME(e.DataHoraRegistro)), " + baixa + ", NULL, u.Nome, i.NumeroInicial, i.NumeroFinal" +
        " FROM BaixaEstoque b JOIN EstornoBaixaEstoque e ON e.BaixaEstoque_Id = b.Id JOIN Usuarios u ON u.IdUser = e.Usuario_Id"
        " JOIN BaixaEstoqueItem i ON i.BaixaEstoque_Id = b.Id JOIN Produto p ON p.Id = i.Produto_Id"
        " WHERE b.Confirmada = 1 AND p.Codigo = :Produto AND :Numero BETWEEN i.NumeroInicial AND i.NumeroFinal"
        " UNION ALL SELECT 10, r.Id, 'Remessa de malote', r.DataRemessa, r.HoraRemessa, " + origem + ", NULL, " +
        Confirmador("RemessaMalote", "r.Id") + ", r.NumeroMalote, r.NumeroMalote" + malote +
        " UNION ALL SELECT 11, r.Id, 'Rec. remessa de malote', r.DataRecebimento, r.HoraRecebimento, " + destino +
        ", NULL, (SELECT u.Nome FROM Usuarios u WHERE u.IdUser = r.Usuario_Id_Recebimento), r.NumeroMalote, r.NumeroMalote" + malote +
        " AND EXISTS (SELECT 1 FROM Usuarios u WHERE u.IdUser = r.Usuario_Id_Recebimento)"
        " ORDER BY Ordem, DataMov, HoraMov, Id";

    // Ordem is not among these fields: it serves to sort the query's rows and is dropped here. The
    // text sizes are repeated in the copying loop below, and the two lists must agree.
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("Id", data::ftInteger);
    d.Add("TipoMov", data::ftString, 25);
    d.Add("DataMov", data::ftDate);
    d.Add("HoraMov", data::ftTime);
    d.Add("Seccionamento", data::ftString, 40);
    d.Add("Funcionario", data::ftString, 60);
    d.Add("Usuario", data::ftString, 30);
    d.Add("NumeroInicial", data::ftInteger);
    d.Add("NumeroFinal", data::ftInteger);
    cds.CreateDataSet();
    auto q = KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlLeitura(), {{"Produto", pProduto_Codigo}, {"Numero", pNumero}});
    // A text longer than its field is cut to the field's size (in characters).
    auto cortar = [](const std::string& s, std::size_t n) {
        // Counts UTF-8 characters rather than bytes. Continuation bytes have the form 10xxxxxx and
        // are skipped by the mask, so the loop stops at the first byte of character n + 1 and
        // never splits a letter. For "Ação" with n = 2 it stops at the ã, index 3, and returns
        // "Aç", which is three bytes. A shorter text runs to its end and comes back whole.
        std::size_t chars = 0, i = 0;
        for (; i < s.size(); ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == n) break;
        return s.substr(0, i);
    };
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        for (const char* campo : {"Id", "DataMov", "HoraMov", "NumeroInicial", "NumeroFinal"})
            cds.FieldByName(campo).SetValue(q->FieldByName(campo).Value());
        // NULL texts are skipped, so the appended row's field stays unset instead of becoming an
        // empty string. This is common for Funcionario, which several selections return as a
        // literal NULL.
        for (const auto& [campo, tamanho] : {std::pair<const char*, std::size_t>{"TipoMov", 25}, {"Seccionamento", 40},
                                             {"Funcionario", 60}, {"Usuario", 30}})
            if (!q->FieldByName(campo).IsNull()) cds.FieldByName(campo).SetAsString(cortar(q->FieldByName(campo).AsString(), tamanho));
        cds.Post();
    }
    // The query delivers the rows grouped by kind of movement; this index puts them in order of
    // date and time instead, so that the form's history reads chronologically.
    cds.SetIndexFieldNames("DataMov;HoraMov");
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMImpressos::RelatorioProdutoIndividual(const std::shared_ptr<TImpresso>& pImpresso)
{
    const TImpresso& i = ParametroInformado(pImpresso, "pImpresso");
    std::string marcas;
    // Each flag becomes a column of its own name holding an X or a blank for printing; a NULL flag
    // prints blank, since NULL = 1 is not true. Every piece starts with a comma, so the text has
    // to follow another column, here pi.Numero.
    for (const char* flag : {"Utilizado", "Cancelado", "Destruido", "EmTransito", "Extraviado"})
        marcas += std::string(", IF(pi.") + flag + " = 1, ' X ', ' ') AS " + flag;
    // Company, model and series are sub-selects limited to one row, so a product with several
    // PessoaEmpresa or ProdutoImpresso rows still prints each form once. FiltroFormas and
    // ValoresFormas both get true here; differing values would leave placeholders and parameters
    // out of step. The report is subject to the 1000-row limit of the filter too.
    return KorvaneServidor->ResultOleVariant(
        "SELECT 1 AS Quebra, (SELECT CONCAT(pe.Codigo, ' - ', IFNULL(ep.NomeUsual, '')) FROM PessoaEmpresa pe"
        " LEFT JOIN Pessoa ep ON ep.Id = pe.Pessoa_Id WHERE pe.Pessoa_Id = p.Pessoa_Id_Empresa ORDER BY pe.Id LIMIT 1) AS Produto_Empresa,"
        " CONCAT(p.Codigo, ' - ', UPPER(p.Descricao)) AS Produto_Remessa,"
        " (SELECT mo.Codigo FROM ProdutoImpresso im JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id WHERE im.Produto_id = p.Id"
        " ORDER BY im.Id LIMIT 1) AS Produto_Modelo,"
        " (SELECT se.Codigo FROM ProdutoImpresso im JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id WHERE im.Produto_id = p.Id"
        " ORDER BY im.Id LIMIT 1) AS Produto_Serie, " + Agencia("s") + " AS Seccionamento,"
        " CONCAT(f.Codigo, ' - ', IFNULL(pf.NomeUsual, '')) AS Funcionario, pi.Numero" + marcas + FiltroFormas(true),
        ValoresFormas(i, true));
}

// Finds remittances of three kinds (between agencies, to a collector, between agency and agent)
// that still hold the number on the way. A number that is in no open remittance gives an empty
// result.
rtl::Variant TSMImpressos::RemessaPendente(const std::string& pProduto_Codigo, std::int32_t pNumero)
{
    // Pending means confirmed, without a receipt date and not reversed. The range tested is the
    // dispatched one, as there are no received rows to look at yet.
    auto pendente = [](const char* cabecalho, const char* item, const char* chave, const char* estorno) {
        return std::string(" FROM ") + cabecalho + " r JOIN " + item + " i ON i." + chave + " = r.Id JOIN Produto p ON p.Id = i.Produto_Id"
               " WHERE r.Confirmada = 1 AND r.DataRecebimento IS NULL" + NaoEstornada(estorno, chave, "r.Id") +
               " AND p.Codigo = :Produto AND :Numero BETWEEN i.NumeroInicial AND i.NumeroFinal";
    };
    const std::string origem = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = r.Seccionamento_Id_Origem)";
    const std::string destino = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = r.Seccionamento_Id_Destino)";
    const std::string agencia = "(SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = r.Seccionamento_Id)";
    // The first selection names the columns of the whole union. It has no employees, so its two
    // NULLs are cast to text. An agent remittance shows its single agency as both origin and
    // destination, and a Tipo outside the three known values is passed through unchanged.
    return KorvaneServidor->ResultOleVariant(
        "SELECT r.Id, r.DataRemessa, r.HoraRemessa, 'Entre seccionamentos' AS Tipo, " + origem + " AS SeccOrigem, " + destino +
            " AS SeccDestino, CAST(NULL AS CHAR(80)) AS FuncOrigem, CAST(NULL AS CHAR(80)) AS FuncDestino, i.NumeroInicial, i.NumeroFinal" +
            pendente("RemessaEstoque", "RemessaEstoqueItem", "RemessaEstoque_Id", "EstornoRemessaEstoque") +
            " UNION ALL SELECT r.Id, r.DataRemessa, r.HoraRemessa, 'Cobrador', " + origem + ", " + destino + ", NULL, " +
            Pessoa("r.Pessoa_Id_Cobrador") + ", i.NumeroInicial, i.NumeroFinal" +
            pendente("RemessaEstoqueCob", "RemessaEstoqueCobItem", "RemessaEstoqueCob_Id", "EstornoRemessaEstoqueCob") +
            " UNION ALL SELECT r.Id, r.DataRemessa, r.HoraRemessa, CASE r.Tipo WHEN 'Remessa' THEN 'Agência para agente'"
            " WHEN 'Transferência' THEN 'Agente para agente' WHEN 'Devolução' THEN 'Agente para agência' ELSE r.Tipo END, " +
            agencia + ", " + agencia + ", " + Pessoa("r.Pessoa_Id_AgenteOrigem") + ", " + Pessoa("r.Pessoa_Id_AgenteDestino") +
            ", i.NumeroInicial, i.NumeroFinal" +
            pendente("RemessaEstoqueAgente", "RemessaEstoqueAgenteItem", "RemessaEstoqueAgente_Id", "EstornoRemessaEstoqueAgente") +
            " ORDER BY DataRemessa, HoraRemessa, Id",
        {{"Produto", pProduto_Codigo}, {"Numero", pNumero}});
}

// Returns at most one row, the most recent write-off of that motive whose range holds the number.
// Reversed write-offs are left out here, unlike in the movement list, so a form whose write-off
// was undone gives an empty result.
rtl::Variant TSMImpressos::DetalhesBaixaEstoque(const std::string& pProduto_Codigo, const std::string& pMotivo, std::int32_t pNumero)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT b.Id, b.DataBaixa, b.HoraBaixa, (SELECT " + Agencia("a") + " FROM Seccionamento a WHERE a.Id = b.Seccionamento_Id)"
        " AS Seccionamento, " + Confirmador("BaixaEstoque", "b.Id") +
            " AS Usuario, b.Obs, i.NumeroInicial, i.NumeroFinal FROM BaixaEstoque b JOIN BaixaEstoqueItem i ON i.BaixaEstoque_Id = b.Id"
            " JOIN Produto p ON p.Id = i.Produto_Id WHERE b.Confirmada = 1" +
            NaoEstornada("EstornoBaixaEstoque", "BaixaEstoque_Id", "b.Id") +
            " AND b.Motivo = :Motivo AND p.Codigo = :Produto AND :Numero BETWEEN i.NumeroInicial AND i.NumeroFinal"
            " ORDER BY b.DataBaixa DESC, b.HoraBaixa DESC, b.Id DESC LIMIT 1",
        {{"Produto", pProduto_Codigo}, {"Motivo", pMotivo}, {"Numero", pNumero}});
}

std::shared_ptr<TImpresso> TSMImpressos::ProdutoDetalhe(const std::string& pProduto_Codigo)
{
    // The object is created before the query, so the caller gets a valid pointer even for an
    // unknown product code; its fields then keep the defaults of TImpresso.
    auto r = std::make_shared<TImpresso>();
    // The LEFT JOINs let a product without a printed-form record still return its company. If it
    // has several such records, the one with the lowest Id supplies model and series.
    auto q = KorvaneServidor->GetDataSet(
        "SELECT (SELECT pe.Codigo FROM PessoaEmpresa pe WHERE pe.Pessoa_Id = p.Pessoa_Id_Empresa ORDER BY pe.Id LIMIT 1) AS Empresa,"
        " mo.Codigo AS Modelo, se.Codigo AS Serie FROM Produto p LEFT JOIN ProdutoImpresso im ON im.Produto_id = p.Id"
        " LEFT JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id LEFT JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id"
        " WHERE p.Codigo = :Codigo ORDER BY p.Id, im.Id LIMIT 1",
        KorvaneServidor->ConexaoMysqlLeitura(), {{"Codigo", pProduto_Codigo}});
    if (!q->IsEmpty()) {
        r->Empresa_Codigo = q->FieldByName("Empresa").AsString();
        r->Modelo_Codigo = q->FieldByName("Modelo").AsString();
        r->Serie_Codigo = q->FieldByName("Serie").AsString();
    }
    return r;
}

// Lists each free form of the session's employee at the session's agency, one row per number, with
// the printer set for the session's terminal. A form is still listed when no printer is
// registered; Impressora is then NULL.
rtl::Variant TSMImpressos::EstoqueInformatizadoDisponivelAgente(const std::shared_ptr<TSessao>& pSessao, const std::string& pEmpresa_Codigo,
                                                                const std::string& pSubTipo)
{
    const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
    // The terminal is the session's Seccionamentopdv row (Terminal_Id).
    return KorvaneServidor->ResultOleVariantConexao(
        std::string("SELECT DISTINCT p.Id AS Produto_Id, p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao,"
                    " pe.Codigo AS Empresa_Codigo, ep.NomeUsual AS Empresa_NomeUsual, mo.Codigo AS Modelo_Codigo, se.Codigo AS Serie_Codigo,"
                    " pi.Numero, im.Tipo, im.SubTipo, s.Id AS Agencia_Id, s.Codigo AS Agencia_Codigo, s.Nome AS Agencia_Nome,"
                    " Func_DataValidadeAIDF(pi.EntradaEstoque_Id, p.Id, pi.Numero) AS DataValidade_AIDF,"
                    " (SELECT pim.Impressora FROM ProdutoImpressora pim JOIN Seccionamentopdv pdv ON pdv.Id = pim.SeccionamentoPDV_Id"
                    " WHERE pim.Produto_Id = p.Id AND pdv.Id = :Terminal ORDER BY pim.Id LIMIT 1) AS Impressora") +
            kInformatizado +
            " AND f.Codigo = :Funcionario AND :Empresa <> '' AND pe.Codigo = :Empresa"
            " AND (TRIM(:SubTipo) = '' OR im.SubTipo = :SubTipo) ORDER BY pe.Codigo, mo.Codigo, se.Codigo, pi.Numero",
        KorvaneServidor->ConexaoMysqlGravacao(),
        {{"Seccionamento", sessao.Seccionamento_Codigo}, {"Funcionario", sessao.Funcionario_Codigo}, {"Terminal", sessao.Terminal_Id},
         {"Empresa", pEmpresa_Codigo}, {"SubTipo", pSubTipo}});
}

// Offers one form per product, the next to be used, rather than the full list. The conventions
// differ from EstoqueInformatizadoDisponivelAgente: the employee is matched by CodigoSAT instead
// of Codigo, an empty company means every company, and the terminal is found by its Terminal value
// within the agency instead of by row Id.
rtl::Variant TSMImpressos::VerificarImpressoAgente(const std::string& Seccionamento_Codigo, const std::string& Funcionario_Codigo,
                                                   const std::string& Terminal, const std::string& Empresa_Codigo)
{
    // ROW_NUMBER restarts for each product, and the outer query keeps row 1. With free forms 120,
    // 121 and 130 of one product under the same company, model and series, the row returned is
    // number 120. The filter needs the outer query because a window function cannot be used in
    // WHERE.
    return KorvaneServidor->ResultOleVariantConexao(
        std::string("SELECT Seccionamento_Id, Produto_Id, Produto_Codigo, Produto_Descricao, Empresa_Codigo, Empresa_NomeUsual, Subtipo,"
                    " Modelo_Codigo, Serie_Codigo, Numero, Impressora FROM (SELECT s.Id AS Seccionamento_Id, p.Id AS Produto_Id,"
                    " p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, pe.Codigo AS Empresa_Codigo,"
                    " ep.NomeUsual AS Empresa_NomeUsual, im.SubTipo AS Subtipo, mo.Codigo AS Modelo_Codigo, se.Codigo AS Serie_Codigo,"
                    " pi.Numero, (SELECT pim.Impressora FROM ProdutoImpressora pim JOIN Seccionamentopdv pdv"
                    " ON pdv.Id = pim.SeccionamentoPDV_Id WHERE pim.Produto_Id = p.Id AND pdv.Seccionamento_Id = s.Id"
                    " AND pdv.Terminal = :Terminal ORDER BY pim.Id LIMIT 1) AS Impressora,"
                    " ROW_NUMBER() OVER (PARTITION BY p.Id ORDER BY pe.Codigo, mo.Codigo, se.Codigo, pi.Numero) AS Ordem") +
            kInformatizado +
            " AND f.CodigoSAT = :Funcionario AND (:Empresa = '' OR pe.Codigo = :Empresa)) primeiro WHERE Ordem = 1"
            " ORDER BY Empresa_Codigo, Produto_Codigo",
        KorvaneServidor->ConexaoMysqlGravacao(),
        {{"Seccionamento", Seccionamento_Codigo}, {"Funcionario", Funcionario_Codigo}, {"Terminal", Terminal}, {"Empresa", Empresa_Codigo}});
}

// Reports the items of a collector remittance that the origin agency cannot fully cover, so an
// empty result means that nothing stands out.
rtl::Variant TSMImpressos::VerificarProdutoIndividual(std::int32_t RemessaEstoqueCob_Id)
{
    // An item for 100 to 149 has QtdRemessa 149 - 100 + 1 = 50 and is listed unless exactly 50 are
    // available. The NULL test is separate because NULL <> 50 is not true, and the item would
    // otherwise vanish from the list. Item_Id is carried out of the inner query just for the
    // sorting.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Produto_Codigo, Produto_Descricao, NumeroInicial, NumeroFinal, QtdRemessa, QtdDisponivel FROM (SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, i.NumeroInicial, i.NumeroFinal,"
        " CAST(i.NumeroFinal AS SIGNED) - i.NumeroInicial + 1 AS QtdRemessa,"
        " Func_QtdProdutoDisponivel_Cobrador(i.Produto_Id, p.Consumivel, i.NumeroInicial, i.NumeroFinal, r.Seccionamento_Id_Origem)"
        " AS QtdDisponivel, i.Id AS Item_Id FROM RemessaEstoqueCob r JOIN RemessaEstoqueCobItem i ON i.RemessaEstoqueCob_Id = r.Id"
        " JOIN Produto p ON p.Id = i.Produto_Id WHERE r.Id = :Id) itens"
        " WHERE QtdDisponivel IS NULL OR QtdDisponivel <> QtdRemessa ORDER BY Item_Id",
        {{"Id", RemessaEstoqueCob_Id}});
}

// A range covers whole packages when it starts right after a package's end and ends at one (with
// packages of one form every range does).
rtl::Variant TSMImpressos::VerificarEmbalagensIndivisiveis(std::int32_t RemessaEstoqueCob_Id)
{
    // With packages of 50, the range 101 to 150 passes, as 100 and 150 are both multiples of 50;
    // 101 to 140 is listed because 140 MOD 50 is 40. A range over several whole packages, such as
    // 51 to 150, passes as well. The test Quantidade > 0 keeps the division away from a zero
    // package size, and divisible packages are not checked.
    return KorvaneServidor->ResultOleVariant(
        "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, i.NumeroInicial, i.NumeroFinal"
        " FROM RemessaEstoqueCobItem i JOIN Produto p ON p.Id = i.Produto_Id JOIN Embalagem em ON em.Id = p.Embalagem_Id"
        " WHERE i.RemessaEstoqueCob_Id = :Id AND em.Divisivel = 0 AND em.Quantidade > 0"
        " AND ((i.NumeroInicial - 1) MOD em.Quantidade <> 0 OR i.NumeroFinal MOD em.Quantidade <> 0) ORDER BY i.Id",
        {{"Id", RemessaEstoqueCob_Id}});
}
