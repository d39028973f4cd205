// The legacy tickets printed on the forms of a write-off: their situation, the placeholders of a
// cancellation and the notes of a loss.
#include "modules/baixaestoque/BaixaEstoqueComum.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

using remessa::Abrir;
using remessa::Executar;

namespace baixaestoque {

// Builds the shared FROM and WHERE text that ties a write-off's items to the tickets printed on
// their forms. A caller puts its select list in front, may append conditions starting with " AND",
// and binds :Id. An item yields one row per matching printed-form row of its product, so the
// callers select DISTINCT. With empresaPreenchida the company code is zero-filled to five
// characters before the comparison, 12 becoming "00012"; otherwise it is compared as stored.
std::string PassagensDaBaixa(bool empresaPreenchida)
{
    // Both ends of the range are zero-filled to ten digits so that text order equals number order.
    // Items 95 to 120 become "0000000095" to "0000000120"; unpadded, "95" would sort after "120"
    // and the range would match nothing. Model and series are filled with spaces instead, because
    // the ticket stores them that way.
    return std::string(" FROM BaixaEstoqueItem bi JOIN Produto p ON p.Id = bi.Produto_Id"
                       " JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa"
                       " JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id AND pim.Tipo = 'Passagem'"
                       " JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
                       " JOIN MyOrb.MSGPA50 m ON m.Codigo = ") +
           (empresaPreenchida ? "LPAD(pe.Codigo, 5, '0')" : "pe.Codigo") +
           " AND m.Modelo = LPAD(mo.Codigo, 10, ' ') AND m.Serie = LPAD(se.Codigo, 5, ' ')"
           " AND m.Bilhete BETWEEN LPAD(bi.NumeroInicial, 10, '0') AND LPAD(bi.NumeroFinal, 10, '0')"
           " WHERE bi.BaixaEstoque_Id = :Id";
}

namespace {

// The rows touched are those of the ranges; a ticket matched by two printed-form rows of its product
// is updated once all the same. Cancelling first records each real ticket with the situation it had;
// restoring gives that situation back after the "N", so a ticket cancelled before the write-off stays
// cancelled.
void SituacaoDosBilhetes(std::int32_t baixa, const std::string& situacao)
{
    // This must run before the update below, which overwrites SitBilh: afterwards every ticket
    // would be recorded as "C". The NOT EXISTS also passes over the placeholders
    // IncluirPassagensCanceladas has just linked, so they keep their Provisoria mark and are not
    // recorded a second time as real tickets.
    if (situacao == "C")
        Executar("INSERT INTO BaixaEstoquePassagem (BaixaEstoque_Id, MSGPA50_Id, Codigo, Modelo, Serie, Bilhete, Provisoria,"
                 " SitBilhAnterior) SELECT DISTINCT bi.BaixaEstoque_Id, m.Id, m.Codigo, m.Modelo, m.Serie, m.Bilhete, 0, m.SitBilh" +
                     PassagensDaBaixa() +
                     " AND NOT EXISTS (SELECT 1 FROM BaixaEstoquePassagem x WHERE x.BaixaEstoque_Id = bi.BaixaEstoque_Id"
                     " AND x.MSGPA50_Id = m.Id) ORDER BY m.Id",
                 {{"Id", baixa}});
    // Repeats the joins of PassagensDaBaixa in its unpadded form, since an UPDATE needs them
    // before SET; a change to the matching rule belongs in both places. Every ticket of the ranges
    // gets the same situation here, whatever it had. Type "07" turns into "01" whether cancelling
    // or restoring, and other types are kept.
    Executar("UPDATE BaixaEstoqueItem bi JOIN Produto p ON p.Id = bi.Produto_Id"
             " JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa"
             " JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id AND pim.Tipo = 'Passagem'"
             " JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
             " JOIN MyOrb.MSGPA50 m ON m.Codigo = pe.Codigo AND m.Modelo = LPAD(mo.Codigo, 10, ' ')"
             " AND m.Serie = LPAD(se.Codigo, 5, ' ')"
             " AND m.Bilhete BETWEEN LPAD(bi.NumeroInicial, 10, '0') AND LPAD(bi.NumeroFinal, 10, '0')"
             " SET m.SitBilh = :Situacao, m.TipoBilh = IF(m.TipoBilh = '07', '01', m.TipoBilh)"
             " WHERE bi.BaixaEstoque_Id = :Id",
             {{"Situacao", situacao}, {"Id", baixa}});
    // PassagemTemp holds the situation as a word and is matched through its own identity columns,
    // so its rows are updated even where MSGPA50 has no ticket. "C" becomes "Cancelada" and any
    // other value "Normal".
    Executar("UPDATE BaixaEstoqueItem bi JOIN Produto p ON p.Id = bi.Produto_Id"
             " JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa"
             " JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id AND pim.Tipo = 'Passagem'"
             " JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
             " JOIN PassagemTemp pt ON pt.A50Codigo = pe.Codigo AND pt.A50cModelo = LPAD(mo.Codigo, 10, ' ')"
             " AND pt.A50cSerie = LPAD(se.Codigo, 5, ' ')"
             " AND pt.A50cBilhete BETWEEN LPAD(bi.NumeroInicial, 10, '0') AND LPAD(bi.NumeroFinal, 10, '0')"
             " SET pt.Situacao = :Situacao WHERE bi.BaixaEstoque_Id = :Id",
             {{"Situacao", situacao == "C" ? "Cancelada" : "Normal"}, {"Id", baixa}});
    // Corrects the blanket value written above, so it has to come after it. Say ticket 101 was "N"
    // and 102 was "C" before the write-off: reversing sets both to "N", then this puts 102 back to
    // "C". A ticket with no recorded situation keeps the new one. It also has to precede
    // ExcluirPassagensCanceladas, which deletes the records read here.
    if (situacao != "C")
        Executar("UPDATE MyOrb.MSGPA50 m JOIN BaixaEstoquePassagem bp ON bp.MSGPA50_Id = m.Id SET m.SitBilh = bp.SitBilhAnterior"
                 " WHERE bp.BaixaEstoque_Id = :Id AND bp.Provisoria = 0 AND bp.SitBilhAnterior IS NOT NULL",
                 {{"Id", baixa}});
}

// The first ticket linked to each ticket of the write-off as its principal: its form is cancelled with
// it (or restored) and its situation follows.
void SituacaoDosVinculados(std::int32_t baixa, const std::string& situacao)
{
    // The inner select takes the link with the lowest Id for each ticket and gives NULL where
    // there is none; the join to MSGPA50 then drops those rows. DISTINCT makes a ticket linked to
    // several principals come up once.
    auto q = Abrir(true,
                   "SELECT DISTINCT v.Id, v.Codigo, v.Modelo, v.Serie, v.Bilhete FROM (SELECT (SELECT pv.Passagem_Id_Vinculada"
                   " FROM MyOrb.PassagemVinculo pv WHERE pv.Passagem_Id_Principal = m.Id ORDER BY pv.Id LIMIT 1) AS Vinculada" +
                       PassagensDaBaixa() +
                       ") x JOIN MyOrb.MSGPA50 v ON v.Id = x.Vinculada ORDER BY v.Id",
                   {{"Id", baixa}});
    for (q->First(); !q->Eof(); q->Next()) {
        // Finds the form from the ticket's identity by undoing the padding: TRIM strips the spaces
        // of model and series, and the cast turns "0000000123" into 123. A linked ticket may lie
        // outside the write-off's ranges, so the ranged flag update of the confirmation does not
        // reach its form.
        Executar("UPDATE ProdutoIndividual pi JOIN Produto p ON p.Id = pi.Produto_Id"
                 " JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id"
                 " JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
                 " SET pi.Cancelado = :Cancelado WHERE pe.Codigo = :Codigo AND mo.Codigo = TRIM(:Modelo) AND se.Codigo = TRIM(:Serie)"
                 " AND pi.Numero = CAST(:Bilhete AS UNSIGNED)",
                 {{"Cancelado", situacao == "C" ? 1 : 0}, {"Codigo", q->FieldByName("Codigo").Value()},
                  {"Modelo", q->FieldByName("Modelo").Value()}, {"Serie", q->FieldByName("Serie").Value()},
                  {"Bilhete", q->FieldByName("Bilhete").Value()}});
        Executar("UPDATE MyOrb.MSGPA50 SET SitBilh = :Situacao, TipoBilh = IF(TipoBilh = '07', '01', TipoBilh) WHERE Id = :Id",
                 {{"Situacao", situacao}, {"Id", q->FieldByName("Id").AsInteger()}});
    }
}

} // namespace

// Expects to run inside the caller's transaction, so that tickets and linked tickets change
// together or not at all. "C" cancels; any other value takes the restoring path and is itself
// written as the situation, the reversal passing "N". A confirmation with placeholders calls this
// after IncluirPassagensCanceladas, a reversal before ExcluirPassagensCanceladas.
void AtualizarSituacaoPassagens(std::int32_t baixa, const std::string& situacao)
{
    SituacaoDosBilhetes(baixa, situacao);
    SituacaoDosVinculados(baixa, situacao);
}

// Works in three steps: record the numbers lacking a ticket, create a cancelled ticket from each
// record, then write the new ticket's key back to the record. For a range 101 to 103 where only
// 102 has a ticket, 101 and 103 are recorded and created. The first insert leaves Provisoria to
// the column's default, and the two later statements pick up only rows where it is 1.
void IncluirPassagensCanceladas(std::int32_t baixa, const std::string& agencia, const std::string& operador,
                                rtl::TDateTime data)
{
    // The numbers without a ticket, by the forms of the ranges (every one exists: the confirmation
    // found them all available); a ticket written meanwhile by a sale makes the insert below fail on
    // the identity key and the confirmation roll back.
    Executar("INSERT INTO BaixaEstoquePassagem (BaixaEstoque_Id, Codigo, Modelo, Serie, Bilhete)"
             " SELECT DISTINCT bi.BaixaEstoque_Id, pe.Codigo, LPAD(mo.Codigo, 10, ' '), LPAD(se.Codigo, 5, ' '), LPAD(pi.Numero, 10, '0')"
             " FROM BaixaEstoqueItem bi JOIN Produto p ON p.Id = bi.Produto_Id"
             " JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa"
             " JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id AND pim.Tipo = 'Passagem'"
             " JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
             " JOIN ProdutoIndividual pi ON pi.Produto_Id = bi.Produto_Id AND pi.Numero BETWEEN bi.NumeroInicial AND bi.NumeroFinal"
             " WHERE bi.BaixaEstoque_Id = :Id AND bi.NumeroFinal >= bi.NumeroInicial AND NOT EXISTS (SELECT 1 FROM MyOrb.MSGPA50 m"
             "   WHERE m.Codigo = pe.Codigo AND m.Modelo = LPAD(mo.Codigo, 10, ' ') AND m.Serie = LPAD(se.Codigo, 5, ' ')"
             "   AND m.Bilhete = LPAD(pi.Numero, 10, '0'))"
             " ORDER BY pe.Codigo, pi.Numero",
             {{"Id", baixa}});
    // The records supply the identity already padded, so the new tickets match the joins used
    // elsewhere. Requiring a NULL MSGPA50_Id keeps a record that already has its ticket from
    // producing another. The sale date is the given moment without its time of day, and all the
    // amounts are zero.
    Executar("INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, Venda, CodAgExt, Operador, TipoBilh, SitBilh, Tarifa,"
             " Seguro, TaxaEmb, Balsa, Pedagio, ExcBag) SELECT Codigo, Modelo, Serie, Bilhete, :Venda, :CodAgExt, :Operador, '01', 'C',"
             " 0, 0, 0, 0, 0, 0 FROM BaixaEstoquePassagem WHERE BaixaEstoque_Id = :Id AND Provisoria = 1 AND MSGPA50_Id IS NULL"
             " ORDER BY Id",
             {{"Venda", rtl::DateOf(data)}, {"CodAgExt", agencia}, {"Operador", operador}, {"Id", baixa}});
    // The key cannot be known before the insert, so it is looked up by the four identity columns.
    // Without it SituacaoDosBilhetes would record the placeholder as a real ticket, and the
    // reversal could not find it to delete.
    Executar("UPDATE BaixaEstoquePassagem bp JOIN MyOrb.MSGPA50 m ON m.Codigo = bp.Codigo AND m.Modelo = bp.Modelo"
             " AND m.Serie = bp.Serie AND m.Bilhete = bp.Bilhete SET bp.MSGPA50_Id = m.Id"
             " WHERE bp.BaixaEstoque_Id = :Id AND bp.Provisoria = 1 AND bp.MSGPA50_Id IS NULL",
             {{"Id", baixa}});
}

// Undoes IncluirPassagensCanceladas and then clears the records. A placeholder whose form has been
// used stays, and its record stays with it. The shared condition refers to the alias bp, so a
// statement using it must name BaixaEstoquePassagem that way.
void ExcluirPassagensCanceladas(std::int32_t baixa)
{
    // Only the placeholders this write-off wrote, and only while their form is unused.
    const char* const naoUtilizado =
        " AND NOT EXISTS (SELECT 1 FROM BaixaEstoqueItem bi JOIN Produto p ON p.Id = bi.Produto_Id"
        "   JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa"
        "   JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id AND pim.Tipo = 'Passagem'"
        "   JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
        "   JOIN ProdutoIndividual pi ON pi.Produto_Id = p.Id AND pi.Numero = CAST(bp.Bilhete AS UNSIGNED)"
        "   WHERE bi.BaixaEstoque_Id = bp.BaixaEstoque_Id AND pe.Codigo = bp.Codigo AND LPAD(mo.Codigo, 10, ' ') = bp.Modelo"
        "   AND LPAD(se.Codigo, 5, ' ') = bp.Serie AND pi.Utilizado = 1)";
    // Tickets go before records because the record holds the only link to the placeholder. The
    // second delete then recognises a removed placeholder by its key no longer finding a ticket.
    Executar(std::string("DELETE m FROM MyOrb.MSGPA50 m JOIN BaixaEstoquePassagem bp ON bp.MSGPA50_Id = m.Id WHERE bp.BaixaEstoque_Id = :Id"
                         " AND bp.Provisoria = 1") +
                 naoUtilizado,
             {{"Id", baixa}});
    // The records of the reversed cancellation go with it: the real tickets' (their situation is back)
    // and those of the placeholders deleted.
    Executar("DELETE bp FROM BaixaEstoquePassagem bp LEFT JOIN MyOrb.MSGPA50 m ON m.Id = bp.MSGPA50_Id"
             " WHERE bp.BaixaEstoque_Id = :Id AND (bp.Provisoria = 0 OR m.Id IS NULL)",
             {{"Id", baixa}});
}

// Writes the same note to the history of each ticket in the write-off. An agency or user that is
// not found leaves its line of the note blank instead of stopping the confirmation.
void AnotarExtravio(std::int32_t baixa, std::int32_t agencia, std::int32_t usuario)
{
    auto q = Abrir(true, "SELECT DISTINCT m.Id" + PassagensDaBaixa() + " ORDER BY m.Id", {{"Id", baixa}});
    if (q->IsEmpty()) return;
    auto secc = Abrir(true, "SELECT CONCAT(Codigo, ' - ', Nome) AS D FROM Seccionamento WHERE Id = :Id", {{"Id", agencia}});
    // CONCAT gives NULL as soon as one part is NULL, hence the IFNULL on each. A user not tied to
    // an employee yields no row, which the text below turns into an empty string.
    auto func = Abrir(true,
                      "SELECT CONCAT(IFNULL(f.CodigoSAT, ''), ' - ', IFNULL(pp.Nome, '')) AS D FROM Usuarios u"
                      " JOIN PessoaFuncionario f ON f.Pessoa_Id = u.Pessoa_Id_Funcionario LEFT JOIN Pessoa pp ON pp.Id = f.Pessoa_Id"
                      " WHERE u.IdUser = :Id",
                      {{"Id", usuario}});
    // Built once, before the loop, so every ticket carries the same server time.
    const std::string texto = "Operação.....: EXTRAVIO! Entre em contato com a central\r\nData e hora..: " +
                              rtl::DateTimeToStr(DataHoraServidor()) + " ( Servidor ) " + "\r\n" + "Seccionamento: " +
                              (secc->IsEmpty() ? std::string() : secc->FieldByName("D").AsString()) + "\r\n" + "Usuário......: " +
                              (func->IsEmpty() ? std::string() : func->FieldByName("D").AsString()) + "\r\n";
    // Uses the write connection, so the notes belong to the confirmation's transaction and vanish
    // if it rolls back.
    for (q->First(); !q->Eof(); q->Next())
        KorvaneServidor->GravarHistoricoPassagem(q->FieldByName("Id").AsInteger(), texto, KorvaneServidor->ConexaoMysqlGravacao());
}

} // namespace baixaestoque
