// TSMRemessaEstoqueOO: the read-only pick lists of forms for a remittance, the ticket-type and
// duplicate-item checks, the pending collector remittances over an agency remittance, the received
// ranges and the print data of agency and collector remittance notes.
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/RemessaSeparacao.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "platform/db/Query.h"

using namespace remessa;

namespace {

// Whether a form of the remittance's ticket products (ProdutoImpresso.Tipo "Passagem") matches a legacy
// ticket of requisition type ("02") or of any other type (a NULL type is not a requisition), on the
// write connection.
bool TemPassagem(std::int32_t remessa, bool requisitada)
{
    // The legacy table is matched on padded text, so the codes must be padded the same way: form
    // 123 is compared as '0000000123', and model '5' as nine spaces and a 5. MIN(x.Id) settles on
    // one PessoaEmpresa row when a company has several. That join is a LEFT JOIN, but a product
    // without such a row still finds nothing, because g.Codigo is compared with its null code. A
    // form also needs its own ProdutoIndividual row to count.
    const std::string sql =
        "SELECT 1 FROM RemessaEstoqueItem i JOIN Produto p ON p.Id = i.Produto_Id"
        " JOIN ProdutoIndividual pi ON pi.Produto_Id = i.Produto_Id AND pi.Numero BETWEEN i.NumeroInicial AND i.NumeroFinal"
        " LEFT JOIN PessoaEmpresa pe ON pe.Id = (SELECT MIN(x.Id) FROM PessoaEmpresa x WHERE x.Pessoa_Id = p.Pessoa_Id_Empresa)"
        " JOIN ProdutoImpresso im ON im.Produto_id = p.Id AND im.Tipo = 'Passagem'"
        " JOIN ModeloImpresso mo ON mo.Id = im.ModeloImpresso_id JOIN SerieImpresso se ON se.Id = im.SerieImpresso_id"
        " JOIN MyOrb.MSGPA50 g ON g.Codigo = pe.Codigo AND g.Modelo = LPAD(mo.Codigo, 10, ' ') AND g.Serie = LPAD(se.Codigo, 5, ' ')"
        " AND g.Bilhete = LPAD(pi.Numero, 10, '0')"
        " WHERE i.RemessaEstoque_Id = :Id AND " +
        std::string(requisitada ? "g.TipoBilh = '02'" : "(g.TipoBilh IS NULL OR g.TipoBilh <> '02')") + " LIMIT 1";
    return !Abrir(true, sql, {{"Id", remessa}})->IsEmpty();
}

rtl::Variant Lista(Separacao s, std::int32_t impresso, const std::string& empresa, const std::string& seccionamento,
                   const std::string& produto, rtl::TDateTime inicio, rtl::TDateTime fim)
{
    // Company and product go through TextoOuNulo, while the agency code is bound exactly as
    // received.
    db::TParamValues p{{"Seccionamento_Codigo", seccionamento}, {"Empresa_Codigo", TextoOuNulo(empresa)},
                       {"Produto_Codigo", TextoOuNulo(produto)}};
    if (impresso == 1 || impresso == 2) {
        s.Lista = Separacao::Lista::Estoque;
        s.Todos = impresso == 2;
    } else {
        // Only this branch uses inicio and fim; with impresso 1 or 2 the dates are ignored. Their
        // parameters are added here so that the bound values agree with the SQL built for this
        // source.
        s.Lista = Separacao::Lista::Periodo;
        for (auto& v : PeriodoSeparacao(inicio, fim)) p.push_back(v);
    }
    // SqlSeparacao has to come after the branch above, since it builds its text from the finished
    // s.
    return KorvaneServidor->ResultOleVariant(SqlSeparacao(s), p);
}

} // namespace

// Finds an identical range only, not an overlapping one: with 1 to 100 stored, asking for 50 to 60
// of the same product answers false. This is the same comparison that ItemGuardado makes during a
// save, so a range reported here is one the save would skip.
bool TSMRemessaEstoqueOO::ProdutoDuplicadoItensRemessa(std::int32_t pRemessa_Id, std::int32_t pProduto_Id,
                                                       std::int32_t pNumeroInicial, std::int32_t pNumeroFinal)
{
    return !Abrir(false,
                  "SELECT 1 FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = :Remessa AND Produto_Id = :Produto"
                  " AND NumeroInicial = :Inicial AND NumeroFinal = :Final LIMIT 1",
                  {{"Remessa", pRemessa_Id}, {"Produto", pProduto_Id}, {"Inicial", pNumeroInicial}, {"Final", pNumeroFinal}})
                ->IsEmpty();
}

// True when a remittance to "3000" holds at least one ticket that is not of requisition type. For
// other destinations the && stops before the query runs. The code is compared as text, so "03000"
// is a different agency.
bool TSMRemessaEstoqueOO::VerificarPassagemNormalAgencia(std::int32_t pRemessaEstoque_Id, const std::string& pAgenciaDestino)
{
    return pAgenciaDestino == "3000" && TemPassagem(pRemessaEstoque_Id, false);
}

// The mirror of VerificarPassagemNormalAgencia: here any destination except "3000" is checked, and
// for a type '02' ticket. A remittance holding only '02' tickets gives true for "1200" and false
// for "3000", where neither method objects to it.
bool TSMRemessaEstoqueOO::VerificarPassagemRequisitadaAgencia(std::int32_t pRemessaEstoque_Id, const std::string& pAgenciaDestino)
{
    return pAgenciaDestino != "3000" && TemPassagem(pRemessaEstoque_Id, true);
}

// Passes a default Separacao, so neither Requisitada nor ComFuncionario is set by this method and
// pImpresso alone picks the source.
rtl::Variant TSMRemessaEstoqueOO::CarregarItensRemessaEstoqueAutoDlg(std::int32_t pImpresso, const std::string& pEmpresa,
                                                                     const std::string& pSeccionamento, const std::string& pProduto,
                                                                     rtl::TDateTime pDataIni, rtl::TDateTime pDataFim)
{
    return Lista({}, pImpresso, pEmpresa, pSeccionamento, pProduto, pDataIni, pDataFim);
}

rtl::Variant TSMRemessaEstoqueOO::CarregarItensRemessaEstoqueRequisitada(const std::string& pEmpresa, const std::string& pSeccionamento,
                                                                         const std::string& pProduto, rtl::TDateTime pDataIni,
                                                                         rtl::TDateTime pDataFim)
{
    Separacao s;
    s.Requisitada = true;
    // The fixed 0 always leads Lista to the Periodo source, so the two dates always take part in
    // this list.
    return Lista(s, 0, pEmpresa, pSeccionamento, pProduto, pDataIni, pDataFim);
}

// Differs from CarregarItensRemessaEstoqueAutoDlg only in the ComFuncionario flag; pImpresso picks
// the source in the same way, and the dates count only outside 1 and 2.
rtl::Variant TSMRemessaEstoqueOO::VerificarImpressoComFuncionario(std::int32_t pImpresso, const std::string& pEmpresa,
                                                                  const std::string& pSeccionamento, const std::string& pProduto,
                                                                  rtl::TDateTime pDataIni, rtl::TDateTime pDataFim)
{
    Separacao s;
    s.ComFuncionario = true;
    return Lista(s, pImpresso, pEmpresa, pSeccionamento, pProduto, pDataIni, pDataFim);
}

// Looks at collector remittances leaving the agency this remittance went to, and keeps those
// confirmed, not received and not reversed. Against an item of 1 to 100, a collector range of 90
// to 120 is listed (90 <= 100 and 120 >= 1), while 101 to 120 is not. DISTINCT is needed because a
// range of 40 to 60 meets both 1 to 50 and 51 to 100 and would appear twice. The numbers shown are
// the collector's whole range, not just the shared part. Linha is an inner join, so a remittance
// without a line is left out.
rtl::Variant TSMRemessaEstoqueOO::CarregarRemessaCobrador(std::int32_t pRemessa_Id)
{
    // A collector remittance holds forms of the agency remittance when an item of the same product
    // overlaps one of its items.
    return KorvaneServidor->ResultOleVariant(
        "SELECT DISTINCT c.Id, CONCAT(so.Codigo, ' - ', so.Nome) AS SeccOrigem, CONCAT(sd.Codigo, ' - ', sd.Nome) AS SeccDestino,"
        " l.Codigo AS Linha_Codigo, c.DataSaida AS Viagem_DataSaida, c.HoraSaida AS Viagem_HoraSaida, c.Sentido AS Horario_Sentido,"
        " CONCAT(p.Codigo, ' - ', p.Descricao) AS Produto_Descricao, ci.NumeroInicial AS RemessaCobInicial,"
        " ci.NumeroFinal AS RemessaCobFinal, (SELECT CONCAT(f.Codigo, ' - ', pp.NomeUsual) FROM PessoaFuncionario f"
        " JOIN Pessoa pp ON pp.Id = f.Pessoa_Id WHERE f.Pessoa_Id = c.Pessoa_Id_Cobrador LIMIT 1) AS Cobrador"
        " FROM RemessaEstoque r JOIN RemessaEstoqueItem ri ON ri.RemessaEstoque_Id = r.Id"
        " JOIN RemessaEstoqueCob c ON c.Seccionamento_Id_Origem = r.Seccionamento_Id_Destino AND c.Confirmada = 1"
        " AND c.DataRecebimento IS NULL AND NOT EXISTS (SELECT 1 FROM EstornoRemessaEstoqueCob e WHERE e.RemessaEstoqueCob_Id = c.Id)"
        " JOIN RemessaEstoqueCobItem ci ON ci.RemessaEstoqueCob_Id = c.Id AND ci.Produto_Id = ri.Produto_Id"
        " AND ci.NumeroInicial <= ri.NumeroFinal AND ci.NumeroFinal >= ri.NumeroInicial"
        " JOIN Linha l ON l.Id = c.Linha_Id LEFT JOIN Seccionamento so ON so.Id = c.Seccionamento_Id_Origem"
        " LEFT JOIN Seccionamento sd ON sd.Id = c.Seccionamento_Id_Destino LEFT JOIN Produto p ON p.Id = ci.Produto_Id"
        " WHERE r.Id = :Id ORDER BY c.Id, ci.NumeroInicial",
        {{"Id", pRemessa_Id}});
}

// Gives one row per item, with the header's data repeated in each, so a remittance without items
// prints nothing. Both agencies must have a locality and a state, as those are inner joins; a
// missing person or product only leaves its columns null. The quantity counts both ends: 1 to 50
// gives 50 + 1 - 1 = 50. IFNULL around NomeUsual matters because CONCAT returns null as soon as
// one part is null, which would lose the company code too.
rtl::Variant TSMRemessaEstoqueOO::ImprimirRemessa(std::int32_t pRemessa_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT 1 AS Quebra, UPPER(po.Nome) AS EmpresaOrigem, UPPER(pd.Nome) AS EmpresaDestino,"
        " CONCAT(UPPER(lo.Nome), '/', uo.Sigla) AS CidadeUFOrigem, CONCAT(UPPER(ld.Nome), '/', ud.Sigla) AS CidadeUFDestino,"
        " r.Id AS Remessa_Numero, r.Lote AS Remessa_Lote, DATE_FORMAT(r.DataRemessa, '%d/%m/%Y') AS Remessa_Data,"
        " TIME_FORMAT(r.HoraRemessa, '%H:%i:%s') AS Remessa_Hora, CONCAT(so.Codigo, ' - ', UPPER(so.Nome)) AS Remessa_Origem,"
        " CONCAT(sd.Codigo, ' - ', UPPER(sd.Nome)) AS Remessa_Destino,"
        " (SELECT CONCAT(pe.Codigo, ' ', IFNULL(pp.NomeUsual, '')) FROM PessoaEmpresa pe LEFT JOIN Pessoa pp ON pp.Id = pe.Pessoa_Id"
        " WHERE pe.Pessoa_Id = p.Pessoa_Id_Empresa ORDER BY pe.Id LIMIT 1) AS Produto_Empresa,"
        " CONCAT(p.Codigo, ' - ', UPPER(p.Descricao)) AS Remessa_Produto, " +
            ColunasCodigos("p", nullptr, "Produto_Modelo", "Produto_Serie") +
            ", i.NumeroInicial AS Produto_NumInicial, i.NumeroFinal AS Produto_NumFinal,"
            " (CAST(i.NumeroFinal AS SIGNED) + 1) - i.NumeroInicial AS Produto_Qtd,"
            " IFNULL(DATE_FORMAT(i.DataValidade, '%d/%m/%Y'), '  /  /    ') AS Produto_Validade"
            " FROM RemessaEstoque r JOIN RemessaEstoqueItem i ON i.RemessaEstoque_Id = r.Id"
            " JOIN Seccionamento so ON so.Id = r.Seccionamento_Id_Origem JOIN Localidade lo ON lo.Id = so.Localidade_Id"
            " JOIN UF uo ON uo.Id = lo.UF_Id"
            " JOIN Seccionamento sd ON sd.Id = r.Seccionamento_Id_Destino JOIN Localidade ld ON ld.Id = sd.Localidade_Id"
            " JOIN UF ud ON ud.Id = ld.UF_Id"
            " LEFT JOIN Pessoa po ON po.Id = so.Pessoa_Id LEFT JOIN Pessoa pd ON pd.Id = sd.Pessoa_Id"
            " LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE r.Id = :Id ORDER BY i.Id",
        {{"Id", pRemessa_Id}});
}

rtl::Variant TSMRemessaEstoqueOO::ImprimirRemessaEstoqueCob(std::int32_t pId)
{
    return KorvaneServidor->ResultOleVariant(SqlNotaCobrador(), {{"Id", pId}});
}

// Starts from the received ranges, so an item with nothing received gives no row and one received
// in parts gives a row for each part. A range row holds only the item's key, so product and
// remittance are both reached through the item.
rtl::Variant TSMRemessaEstoqueOO::ItensRecebido(std::int32_t pRemessa_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, " +
            ColunasCodigos("p", "Empresa_Codigo", "ModeloImpresso_Codigo", "SerieImpresso_Codigo") +
            ", rec.NumeroInicial, rec.NumeroFinal FROM RemessaEstoqueItemRec rec"
            " JOIN RemessaEstoqueItem i ON i.Id = rec.RemessaEstoqueItem_Id LEFT JOIN Produto p ON p.Id = i.Produto_Id"
            " WHERE i.RemessaEstoque_Id = :Id ORDER BY rec.Id",
        {{"Id", pRemessa_Id}});
}

// Same path as ItensRecebido over the collector tables, but without the company, model and series
// columns, so the two results cannot be read with one column list.
rtl::Variant TSMRemessaEstoqueOO::ItensRecebidoRemessaEstoqueCob(std::int32_t pId)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, rec.NumeroInicial, rec.NumeroFinal"
        " FROM RemessaEstoqueCobItemRec rec JOIN RemessaEstoqueCobItem i ON i.Id = rec.RemessaEstoqueCobItem_Id"
        " LEFT JOIN Produto p ON p.Id = i.Produto_Id WHERE i.RemessaEstoqueCob_Id = :Id ORDER BY rec.Id",
        {{"Id", pId}});
}
