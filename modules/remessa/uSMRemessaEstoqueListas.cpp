// TSMRemessaEstoque: the read-only lists: items split by the lost flag and the stock by intervals.
#include "common/ZuDBMisc.h"
#include "common/ZuDialogs.h"
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

using namespace remessa;

namespace {

// Where the lost flag of an item's forms changes: the item's first stored form and every form whose
// flag differs from the one before (by number). Each run starts at such a number and ends before the
// next one; the first run starts at the item's first number and the last ends at its last, so the
// rows cover the range even where a number has no stock row (it goes with the run before it).
std::string SqlItensPorExtravio(TipoRemessa tipo)
{
    const Tabelas& t = TabelasDe(tipo);
    // Only the agency item table is read for DataValidade; the other types select NULL under the
    // same alias, so the reader can copy one fixed list of column names whatever the type.
    const bool agencia = tipo == TipoRemessa::Agencia;
    // Example: item 100 to 199, stored from 105, with 120 to 129 lost. Inicios holds 105, 120 and
    // 130; the row number turns 105 into 100, LEAD minus 1 gives the ends 119 and 129, and the
    // last run, with no next start, falls back to 199. An item with no stored form still gives one
    // row through the LEFT JOIN, with its whole range and flag 0. The :Id filter stands in both
    // the CTE and the outer query, so only this remittance's forms are ranked.
    return std::string("WITH Formas AS (SELECT i.Id AS Item_Id, pi.Numero, pi.Extraviado,"
                       " LAG(pi.Extraviado) OVER (PARTITION BY i.Id ORDER BY pi.Numero) AS Anterior FROM ") +
           t.Item + " i JOIN ProdutoIndividual pi ON pi.Produto_Id = i.Produto_Id AND pi.Numero BETWEEN i.NumeroInicial AND"
                    " i.NumeroFinal WHERE i." + t.ItemCabecalho + " = :Id),"
           " Inicios AS (SELECT Item_Id, Numero, Extraviado FROM Formas WHERE Anterior IS NULL OR Anterior <> Extraviado)"
           " SELECT i.Id, i.Produto_Id, p.Codigo, p.Descricao, " + ColunasCodigos("p", "Empresa", "Modelo", "Serie") + ","
           " CASE WHEN ROW_NUMBER() OVER (PARTITION BY i.Id ORDER BY s.Numero) = 1 THEN i.NumeroInicial ELSE s.Numero END"
           "   AS NumeroInicial,"
           " IFNULL(LEAD(s.Numero) OVER (PARTITION BY i.Id ORDER BY s.Numero) - 1, i.NumeroFinal) AS NumeroFinal, " +
           (agencia ? "i.DataValidade" : "NULL") +
           " AS DataValidade, IFNULL(s.Extraviado, 0) AS Extraviado FROM " + t.Item +
           " i LEFT JOIN Produto p ON p.Id = i.Produto_Id LEFT JOIN Inicios s ON s.Item_Id = i.Id WHERE i." + t.ItemCabecalho +
           " = :Id ORDER BY i.Id, s.Numero";
}

void Rotular(data::TClientDataSet& cds, const char* nome, const char* rotulo, int largura, const char* formato = "")
{
    ConfigurarCampo(cds, nome, rotulo, largura, formato);
}

// Calls Proc_EstoqueIntervalo with the filter on the write connection, whose table the caller then
// reads on the same connection. A named product narrows the call by its company, model and series too.
void ChamarEstoqueIntervalo(const TConsEstoqueIntervalo& f)
{
    // The product's company, model and series narrow the call when a product is named.
    rtl::Variant empresa = rtl::Null, modelo = rtl::Null, serie = rtl::Null;
    // Without a product code the three values stay Null. They also stay Null when the code matches
    // no product, and the call is still made with that code.
    if (!f.Produto_Codigo.empty()) {
        auto p = Abrir(false, "SELECT " + ColunasCodigos("p", "Empresa", "Modelo", "Serie") + " FROM Produto p WHERE p.Codigo = :Codigo",
                       {{"Codigo", f.Produto_Codigo}});
        if (!p->IsEmpty()) {
            empresa = p->FieldByName("Empresa").Value();
            modelo = p->FieldByName("Modelo").Value();
            serie = p->FieldByName("Serie").Value();
        }
    }
    // An empty filter text is passed as Null, not as an empty string. Both branches are wrapped in
    // Variant because the conditional needs one common type.
    auto texto = [](const std::string& s) { return s.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(s); };
    // Each flag has three states: Null when it was not set, otherwise 1 or 0. An explicit "no"
    // thus reaches the procedure as 0, distinct from a flag left out.
    auto marca = [](bool set, bool valor) { return set ? rtl::Variant(valor ? 1 : 0) : rtl::Variant(rtl::Null); };
    // The procedure's table lives on the connection that called it: both statements on the write one.
    Executar("CALL Proc_EstoqueIntervalo(:Seccionamento, :Funcionario, :Produto, :Empresa, :Modelo, :Serie, :Utilizado,"
             " :Cancelado, :Destruido, :EmTransito, :Extraviado)",
             {{"Seccionamento", texto(f.Seccionamento_Codigo)}, {"Funcionario", texto(f.Funcionario_Codigo)},
              {"Produto", texto(f.Produto_Codigo)}, {"Empresa", empresa}, {"Modelo", modelo}, {"Serie", serie},
              {"Utilizado", marca(f.UtilizadoSet, f.Utilizado)}, {"Cancelado", marca(f.CanceladoSet, f.Cancelado)},
              {"Destruido", marca(f.DestruidoSet, f.Destruido)}, {"EmTransito", marca(f.EmTransitoSet, f.EmTransito)},
              {"Extraviado", marca(f.ExtraviadoSet, f.Extraviado)}});
}

} // namespace

// Copies the query of SqlItensPorExtravio into an in-memory dataset and returns its data. An item
// whose forms change flag comes back as several consecutive rows with the same Id, so Id does not
// identify a row here.
rtl::Variant TSMRemessaEstoque::CarregarItensRemessa(std::int32_t pRemessa_Id, const std::string& TipoRemessa)
{
    // The string parameter hides the enum of the same name inside this method, hence the qualified
    // type.
    const remessa::TipoRemessa tipo = TipoDe(TipoRemessa);
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("Id", data::ftInteger);
    d.Add("Produto_Id", data::ftInteger);
    d.Add("Codigo", data::ftString, 6);
    d.Add("Descricao", data::ftString, 30);
    d.Add("Empresa", data::ftString, 8);
    d.Add("Modelo", data::ftString, 8);
    d.Add("Serie", data::ftString, 5);
    d.Add("NumeroInicial", data::ftInteger);
    d.Add("NumeroFinal", data::ftInteger);
    d.Add("DataValidade", data::ftDate);
    d.Add("Extraviado", data::ftBoolean);
    cds.CreateDataSet();
    auto q = Abrir(false, SqlItensPorExtravio(tipo), {{"Id", pRemessa_Id}});
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        // These columns are copied by name, so a new one must be added to the field definitions,
        // to this list and to the SELECT aliases alike.
        for (const char* campo : {"Id", "Produto_Id", "Codigo", "Descricao", "Empresa", "Modelo", "Serie", "NumeroInicial",
                                  "NumeroFinal", "DataValidade"})
            cds.FieldByName(campo).SetValue(q->FieldByName(campo).Value());
        // The query delivers the flag as a number, so it is converted apart from the plain copies
        // to fill the boolean field.
        cds.FieldByName("Extraviado").SetAsBoolean(q->FieldByName("Extraviado").AsInteger() != 0);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Builds two datasets from one result: a master of products or agencies and a detail of number
// ranges, linked by the key column both carry. The layouts come first, then the procedure call,
// then a single pass that fills both.
void TSMRemessaEstoque::CarregarConsEstoqueIntervalo(const std::shared_ptr<TConsEstoqueIntervalo>& pConsEstoqueIntervalo,
                                                     rpc::Out<rtl::Variant>& pProduto, rpc::Out<rtl::Variant>& pIntervalo)
{
    const TConsEstoqueIntervalo& f = ParametroInformado(pConsEstoqueIntervalo, "pConsEstoqueIntervalo");
    // Any type other than "ctProduto" takes the agency layout and key.
    const bool porProduto = f.Tipo == "ctProduto";
    data::TClientDataSet mestre, detalhe;
    // This one name is the field in both datasets and the column read from the query, so the three
    // must stay equal.
    const char* chave = porProduto ? "Produto_Id" : "Agencia_Id";
    {
        auto& m = mestre.FieldDefs();
        if (porProduto) {
            m.Add("Produto_Id", data::ftInteger);
        } else {
            m.Add("Agencia_Id", data::ftInteger);
            m.Add("Agencia_Codigo", data::ftString, 4);
            m.Add("Agencia_Nome", data::ftString, 65);
        }
        // The product columns exist in both layouts. In the agency layout they take the product of
        // the first row of each run and get no label.
        m.Add("Produto_Codigo", data::ftString, 6);
        m.Add("Produto_Descricao", data::ftString, 50);
        m.Add("Empresa_Codigo", data::ftString, 5);
        m.Add("Modelo_Codigo", data::ftString, 10);
        m.Add("Serie_Codigo", data::ftString, 5);
        mestre.CreateDataSet();
        if (porProduto) {
            Rotular(mestre, "Produto_Codigo", "Código", 6);
            Rotular(mestre, "Produto_Descricao", "Descrição", 30);
            Rotular(mestre, "Empresa_Codigo", "Empresa", 6);
            Rotular(mestre, "Modelo_Codigo", "Modelo", 10);
            Rotular(mestre, "Serie_Codigo", "Série", 5);
        } else {
            Rotular(mestre, "Agencia_Codigo", "Código", 4);
            Rotular(mestre, "Agencia_Nome", "Agência", 65);
        }
        auto& dd = detalhe.FieldDefs();
        dd.Add(chave, data::ftInteger);
        dd.Add("NumeroInicial", data::ftInteger);
        dd.Add("Numerofinal", data::ftInteger);
        dd.Add("Quantidade", data::ftInteger);
        dd.Add("Validade", data::ftString, 12);
        detalhe.CreateDataSet();
        Rotular(detalhe, "NumeroInicial", "Número inicial", 15);
        Rotular(detalhe, "Numerofinal", "Número final", 15);
        Rotular(detalhe, "Quantidade", "Quantidade", 15, "#,##0");
        Rotular(detalhe, "Validade", "Validade", 12);
    }

    ChamarEstoqueIntervalo(f);
    // Both ends of a range count, so 100 to 149 gives a Quantidade of 50. The order matters beyond
    // display: the loop below compares a row only with the one before, so sorting by agency name
    // brings an agency's rows together under one master.
    auto q = Abrir(true,
                   std::string("SELECT Produto_Id, Produto_Codigo, Produto_Descricao, Empresa_Codigo, Modelo_Codigo, Serie_Codigo,"
                               " NumeroInicial, NumeroFinal, Agencia_Id, Agencia_Codigo, Agencia_Nome,"
                               " (NumeroFinal - NumeroInicial) + 1 AS Quantidade, DataValidade_AIDF FROM Proc_EstoqueIntervalo ORDER BY ") +
                       (f.Tipo == "ctAgencia" ? "Agencia_Nome, Ordem" : "Ordem"),
                   {});
    const int nMestre = mestre.FieldCount();
    // Forms of no agency have a NULL key: a group of their own.
    auto chaveDe = [](const rtl::Variant& v) { return v.IsEmptyOrNull() ? std::int64_t{-1} : v.AsInt64(); };
    // The flag makes the first row open a master whatever its key; comparing with the initial 0
    // alone would open none for a key of 0.
    bool primeiro = true;
    std::int64_t atual = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        // Example: keys 5, 5, NULL, 8 give three master rows and four detail rows. The NULL counts
        // as -1 in the comparison only; master and detail both store the NULL itself.
        const rtl::Variant grupo = q->FieldByName(chave).Value();
        // A master row per run of consecutive result rows with one key.
        if (primeiro || chaveDe(grupo) != atual) {
            mestre.Append();
            // The master's own field list drives the copy, so each field defined above must also
            // be a column of the SELECT.
            for (int i = 0; i < nMestre; ++i) {
                data::TField& campo = mestre.Fields(i);
                campo.SetValue(q->FieldByName(campo.FieldName()).Value());
            }
            mestre.Post();
            atual = chaveDe(grupo);
            primeiro = false;
        }
        detalhe.Append();
        detalhe.FieldByName(chave).SetValue(grupo);
        detalhe.FieldByName("NumeroInicial").SetValue(q->FieldByName("NumeroInicial").Value());
        // The detail field is spelled Numerofinal and the query column NumeroFinal, so the pair is
        // named explicitly.
        detalhe.FieldByName("Numerofinal").SetValue(q->FieldByName("NumeroFinal").Value());
        detalhe.FieldByName("Quantidade").SetValue(q->FieldByName("Quantidade").Value());
        detalhe.FieldByName("Validade").SetValue(q->FieldByName("DataValidade_AIDF").Value());
        detalhe.Post();
    }
    // Both results are handed over only after the whole pass, so an exception before this point
    // leaves neither assigned.
    pProduto = rtl::Variant(mestre.Data());
    pIntervalo = rtl::Variant(detalhe.Data());
}

// Gives one total per agency and product instead of single ranges. It uses the same procedure call
// as the list, but Tipo plays no part here.
rtl::Variant TSMRemessaEstoque::ImprimirConsEstoqueIntervalo(const std::shared_ptr<TConsEstoqueIntervalo>& pConsEstoqueIntervalo)
{
    const TConsEstoqueIntervalo& f = ParametroInformado(pConsEstoqueIntervalo, "pConsEstoqueIntervalo");
    ChamarEstoqueIntervalo(f);
    // Unlike the call's own markers, these are texts for the printout: blank when the flag was not
    // set, otherwise "Sim" or "Não".
    auto marca = [](bool set, bool valor) { return std::string(set ? (valor ? "Sim" : "Não") : ""); };
    // The filter values are selected as constants and so repeat on every row; with no stock there
    // is no group and therefore no row to carry them. Ranges 100 to 149 and 200 to 209 of one
    // product in one agency add up to 60. IFNULL keeps CONCAT from turning NULL for forms without
    // an agency, which appear as " - ". MIN is used in the order because Agencia_Nome itself is
    // not a grouping column.
    auto q = Abrir(true,
                   "SELECT :Funcionario AS Funcionario, :Utilizado AS Utilizado, :Cancelado AS Cancelado, :Destruido AS Destruido,"
                   " :EmTransito AS EmTransito, :Extraviado AS Extraviado, CONCAT(IFNULL(Agencia_Codigo, ''), ' - ', IFNULL(Agencia_Nome, ''))"
                   " AS Seccionamento, CONCAT(Produto_Codigo, ' - ', Produto_Descricao) AS Produto,"
                   " SUM(NumeroFinal - NumeroInicial + 1) AS Quantidade FROM Proc_EstoqueIntervalo"
                   " GROUP BY Seccionamento, Produto ORDER BY MIN(Agencia_Nome), Seccionamento, Produto",
                   {{"Funcionario", f.Funcionario_Codigo.empty() ? std::string() : f.Funcionario_Codigo + " " + f.Funcionario_Codigo},
                    {"Utilizado", marca(f.UtilizadoSet, f.Utilizado)}, {"Cancelado", marca(f.CanceladoSet, f.Cancelado)},
                    {"Destruido", marca(f.DestruidoSet, f.Destruido)}, {"EmTransito", marca(f.EmTransitoSet, f.EmTransito)},
                    {"Extraviado", marca(f.ExtraviadoSet, f.Extraviado)}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}
