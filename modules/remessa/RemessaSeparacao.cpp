// The pick lists of forms for a remittance and the collector remittance note, as statements.
#include "modules/remessa/RemessaSeparacao.h"

#include "platform/rtl/Variant.h"

namespace remessa {

namespace {

// The legacy ticket printed on form `pi` of product `p` (company pe, model mo, series se).
const char* const kBilhete =
    "SELECT 1 FROM MyOrb.MSGPA50 g WHERE g.Codigo = pe.Codigo AND g.Modelo = LPAD(mo.Codigo, 10, ' ')"
    " AND g.Serie = LPAD(se.Codigo, 5, ' ') AND g.Bilhete = LPAD(pi.Numero, 10, '0')";

} // namespace

// Every option only chooses fixed pieces of SQL; the codes and dates stay named parameters. The
// set of parameters changes with the options, so a caller must bind the names that the chosen
// pieces contain.
std::string SqlSeparacao(const Separacao& s)
{
    const bool periodo = s.Lista == Separacao::Lista::Periodo;
    // The period list trims company, model and series codes, while the stock list returns them as
    // stored. Both give the column the same alias.
    auto codigo = [periodo](const char* coluna, const char* nome) {
        return periodo ? std::string("TRIM(") + coluna + ") AS " + nome : std::string(coluna) + " AS " + nome;
    };
    std::string sql = "SELECT ";
    if (s.ComFuncionario) sql += "pf.NomeUsual AS Funcionario_Nome, ";
    // The product key is left out only when the employee name and the period list are combined.
    // Adding or dropping it shifts the later columns, which matters to a reader that goes by
    // position.
    if (!(s.ComFuncionario && periodo)) sql += "p.Id AS Produto_Id, ";
    // The MIN(x.Id) subqueries pick one company row and one printed-form row per product, so a
    // product with several of them doesn't list each form more than once. The LEFT JOINs keep
    // forms whose product has none, with NULL codes.
    sql += "p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, " + codigo("pe.Codigo", "Empresa_Codigo") + ", " +
           codigo("mo.Codigo", "Modelo_Codigo") + ", " + codigo("se.Codigo", "Serie_Codigo") + ", pi.Numero AS Produto_Numero"
           " FROM Seccionamento s JOIN ProdutoIndividual pi FORCE INDEX (Seccionamento) ON pi.Seccionamento_Id = s.Id"
           " JOIN Produto p ON p.Id = pi.Produto_Id"
           " LEFT JOIN PessoaEmpresa pe ON pe.Id = (SELECT MIN(x.Id) FROM PessoaEmpresa x WHERE x.Pessoa_Id = p.Pessoa_Id_Empresa)"
           " LEFT JOIN ProdutoImpresso im ON im.Id = (SELECT MIN(x.Id) FROM ProdutoImpresso x WHERE x.Produto_id = p.Id)"
           " LEFT JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id LEFT JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id";
    // An inner join: a form with no holder drops out of the list here.
    if (s.ComFuncionario) sql += " JOIN Pessoa pf ON pf.Id = pi.Pessoa_Id_Funcionario";
    // :Funcionario_Codigo exists in the statement only when this piece is added.
    if (s.PorAgente)
        sql += " JOIN PessoaFuncionario f ON f.Pessoa_Id = pi.Pessoa_Id_Funcionario AND f.Codigo = :Funcionario_Codigo";
    sql += " WHERE s.Codigo = :Seccionamento_Codigo";
    // NULL switches a filter off. An empty text would not: it would be compared as a code, which
    // is why such values go through TextoOuNulo first.
    if (!s.SemFiltroProduto)
        sql += " AND (:Empresa_Codigo IS NULL OR pe.Codigo = :Empresa_Codigo) AND (:Produto_Codigo IS NULL OR p.Codigo = :Produto_Codigo)";
    if (!s.ComFuncionario) sql += " AND pi.EmTransito = 0";
    if (!periodo) {
        sql += s.Todos ? "" : " AND (pi.Utilizado = 1 OR pi.Cancelado = 1)";
    } else {
        // Used: sold in the period (a NULL ticket type is not a requisition). Cancelled and unused:
        // written off for cancellation in the period by a confirmed, unreversed write-off.
        sql += std::string(" AND ((pi.Utilizado = 1 AND EXISTS (") + kBilhete +
               " AND g.Venda >= :DataInicial AND g.Venda < :DataFinal" +
               (s.Requisitada ? " AND g.TipoBilh = '02'" : "") +
               "))"
               " OR (pi.Utilizado = 0 AND pi.Cancelado = 1 AND EXISTS (SELECT 1 FROM BaixaEstoque b JOIN BaixaEstoqueItem bi"
               " ON bi.BaixaEstoque_Id = b.Id WHERE b.Confirmada = 1 AND b.Motivo = 'Cancelamento'"
               " AND b.DataBaixa >= :DataInicial AND b.DataBaixa < :DataFinal AND bi.Produto_Id = pi.Produto_Id"
               " AND pi.Numero BETWEEN bi.NumeroInicial AND bi.NumeroFinal"
               " AND NOT EXISTS (SELECT 1 FROM EstornoBaixaEstoque e WHERE e.BaixaEstoque_Id = b.Id))))";
    }
    // The order follows the first column: by holder when names are shown, otherwise straight by
    // product and number, so consecutive forms of a product stay together.
    sql += s.ComFuncionario ? " ORDER BY pf.NomeUsual, p.Codigo, pi.Numero" : " ORDER BY p.Codigo, pi.Numero";
    return sql;
}

// Times of day are dropped from both ends. From the 10th at 14:00 to the 12th at 09:00 gives
// DataInicial the 10th at 00:00 and DataFinal the 13th at 00:00, matching the >= and < tests in
// SqlSeparacao. Equal dates cover one whole day.
db::TParamValues PeriodoSeparacao(rtl::TDateTime inicio, rtl::TDateTime fim)
{
    // The final bound is exclusive: the day after the last day.
    return {{"DataInicial", rtl::Variant(rtl::DateOf(inicio))}, {"DataFinal", rtl::Variant(rtl::TDateTime{rtl::DateOf(fim).Value + 1})}};
}

// Only a text of length zero becomes NULL; a text of blanks is bound as it is.
rtl::Variant TextoOuNulo(const std::string& s) { return s.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(s); }

// The note is a UNION ALL of seven branches. Only the first fills the remittance columns and the
// total; the others carry NULL there and bring just a printed line. Titles and rules have no table
// behind them, so they come out even when there are no trips or items.
std::string SqlNotaCobrador()
{
    // One text of `largura` characters: filled with blanks on the right (or left), cut when longer.
    auto d = [](const std::string& expr, int largura) { return "RPAD(IFNULL(" + expr + ", ''), " + std::to_string(largura) + ", ' ')"; };
    // IFNULL matters in both helpers: CONCAT returns NULL when one argument is NULL, so a single
    // missing value would blank the whole line. Here 123 at width 11 becomes eight blanks and 123.
    auto e = [](const std::string& expr, int largura) { return "LPAD(IFNULL(" + expr + ", ''), " + std::to_string(largura) + ", ' ')"; };
    // The trip columns add up to 118 characters and the item columns to 132; the outer RPAD fills
    // both to 160.
    auto linha = [&](const std::string& partes) { return "RPAD(CONCAT(" + partes + "), 160, ' ')"; };
    // Eleven columns in the order of the first branch: break, group, Ordem, six NULLs, the line
    // and a NULL total. A column added to the first branch must be added here and in the trip and
    // item branches too.
    auto constante = [&](const char* ordem, const char* quebra, const std::string& detalhe) {
        return std::string(" UNION ALL SELECT 1, '") + quebra + "', '" + ordem +
               "', NULL, NULL, NULL, NULL, NULL, NULL, " + detalhe + ", NULL";
    };
    const std::string separador = "REPEAT('-', 160)";
    // An open fragment: whoever uses it must append the key column and the closing parenthesis.
    const std::string agencia = "(SELECT CONCAT(a.Codigo, ' - ', UPPER(a.Nome)) FROM Seccionamento a WHERE a.Id = ";
    // The first character of Ordem fixes the section, and the outer SELECT lets ORDER BY sort the
    // whole union. Trips continue with line code, date as year-month-day, time and direction. Item
    // keys are padded to ten digits so that text order equals number order: 70000000009 comes
    // before 70000000010. TotalItens counts both ends of a range, so 101 to 150 adds 50.
    return
        // 1: the header with the remittance's columns, and the trip titles.
        "SELECT * FROM (SELECT 1 AS Quebra1, 'VIAGENS' AS Quebra2, CAST('1' AS CHAR(40)) AS Ordem, r.Id AS Remessa_Numero,"
        " DATE_FORMAT(r.DataRemessa, '%d/%m/%Y') AS Remessa_Data, TIME_FORMAT(r.HoraRemessa, '%H:%i:%s') AS Remessa_Hora, " +
        agencia + "r.Seccionamento_Id_Origem) AS Remessa_AgenciaOrigem, CONCAT(" + agencia +
        "r.Seccionamento_Id_Destino), ' - ACERTO DE CAIXA') AS Remessa_AgenciaDestino,"
        " (SELECT CONCAT(f.Codigo, ' - ', UPPER(pp.NomeUsual)) FROM PessoaFuncionario f JOIN Pessoa pp ON pp.Id = f.Pessoa_Id"
        " WHERE f.Pessoa_Id = r.Pessoa_Id_Cobrador LIMIT 1) AS Remessa_Cobrador, " +
        linha(d("'LINHA'", 8) + ", " + d("'DATA SAÍDA'", 15) + ", " + d("'HORA SAÍDA'", 15) + ", " + d("'SENTIDO'", 10) + ", " +
              d("'DESCRIÇÃO'", 70)) +
        " AS Detalhe, (SELECT IFNULL(SUM(CAST(i.NumeroFinal AS SIGNED) - i.NumeroInicial + 1), 0) FROM RemessaEstoqueCobItem i"
        " WHERE i.RemessaEstoqueCob_Id = r.Id) AS TotalItens FROM RemessaEstoqueCob r WHERE r.Id = :Id" +
        constante("2", "VIAGENS", separador) +
        // 3: one line per trip.
        " UNION ALL SELECT 1, 'VIAGENS', CONCAT('3', IFNULL(l.Codigo, ''), IFNULL(DATE_FORMAT(v.DataSaida, '%Y%m%d'), ''),"
        " IFNULL(TIME_FORMAT(v.HoraSaida, '%H%i'), ''), IFNULL(h.Sentido, '')), NULL, NULL, NULL, NULL, NULL, NULL, " +
        linha(d("l.Codigo", 8) + ", " + d("DATE_FORMAT(v.DataSaida, '%d/%m/%Y')", 15) + ", " + d("TIME_FORMAT(v.HoraSaida, '%H:%i')", 15) +
              ", " + d("h.Sentido", 10) + ", " + d("Func_ViagemDescricao(v.Id)", 70)) +
        ", NULL FROM RemessaEstoqueCobViagem rv JOIN Viagem v ON v.Id = rv.Viagem_Id LEFT JOIN Horario h ON h.Id = v.Horario_Id"
        " LEFT JOIN Linha l ON l.Id = h.Linha_Id WHERE rv.RemessaEstoqueCob_Id = :Id" +
        constante("4", "VIAGENS", separador) +
        constante("5", "PRODUTOS",
                  linha(d("'EMPRESA'", 41) + ", " + d("'MODELO'", 11) + ", " + d("'SÉRIE'", 6) + ", " + d("'PRODUTO'", 41) + ", " +
                        e("'Nº INICIAL'", 11) + ", " + e("'Nº FINAL'", 11) + ", " + e("'QUANTIDADE'", 11))) +
        constante("6", "PRODUTOS", separador) +
        // 7: one line per item, by item key.
        " UNION ALL SELECT 1, 'PRODUTOS', CONCAT('7', LPAD(i.Id, 10, '0')), NULL, NULL, NULL, NULL, NULL, NULL, " +
        linha(d("(SELECT CONCAT(pe.Codigo, ' - ', IFNULL(pp.NomeUsual, '')) FROM PessoaEmpresa pe LEFT JOIN Pessoa pp ON pp.Id = pe.Pessoa_Id"
                " WHERE pe.Pessoa_Id = p.Pessoa_Id_Empresa ORDER BY pe.Id LIMIT 1)", 41) + ", " +
              d("(SELECT mo.Codigo FROM ProdutoImpresso im JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id"
                " WHERE im.Produto_id = p.Id ORDER BY im.Id LIMIT 1)", 11) + ", " +
              d("(SELECT se.Codigo FROM ProdutoImpresso im JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id"
                " WHERE im.Produto_id = p.Id ORDER BY im.Id LIMIT 1)", 6) + ", " +
              d("CONCAT(p.Codigo, ' - ', p.Descricao)", 41) + ", " + e("i.NumeroInicial", 11) + ", " + e("i.NumeroFinal", 11) + ", " +
              e("CAST(i.NumeroFinal AS SIGNED) - i.NumeroInicial + 1", 11)) +
        ", NULL FROM RemessaEstoqueCobItem i LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE i.RemessaEstoqueCob_Id = :Id) nota"
        " ORDER BY Ordem";
}

} // namespace remessa
