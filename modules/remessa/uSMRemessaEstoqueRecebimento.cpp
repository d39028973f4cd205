// TSMRemessaEstoque: receipt of a remittance of any kind, in one call or three, and the guard.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "platform/db/Query.h"

using namespace remessa;

namespace {

// "ctAgente": a destination agent who already holds free forms of an item's product numbered above the
// item's first number would receive below what he sells next.
void ChecarEstoqueDoAgente(std::int32_t id)
{
    // The subquery finds the lowest free number the agent holds at that agency. If it is 450, an
    // item starting at 300 is refused, while one starting at 450 or 500 passes. With no free form
    // MIN gives NULL and the item passes too. Forms in transit are left out, so a delivery still
    // under way is not counted as his stock.
    auto q = Abrir(true,
                   "SELECT i.NumeroInicial, (SELECT MIN(pi.Numero) FROM ProdutoIndividual pi WHERE pi.Produto_Id = i.Produto_Id"
                   " AND pi.Seccionamento_Id = r.Seccionamento_Id AND pi.Pessoa_Id_Funcionario = r.Pessoa_Id_AgenteDestino"
                   " AND pi.Utilizado = 0 AND pi.Cancelado = 0 AND pi.Destruido = 0 AND pi.Extraviado = 0"
                   " AND pi.EmTransito = 0) AS Numero"
                   " FROM RemessaEstoqueAgenteItem i JOIN RemessaEstoqueAgente r ON r.Id = i.RemessaEstoqueAgente_Id"
                   " WHERE r.Id = :Id ORDER BY i.Id",
                   {{"Id", id}});
    // A remittance without destination agent matches no holder (NULL equals nothing) and passes.
    for (q->First(); !q->Eof(); q->Next())
        if (!q->FieldByName("Numero").IsNull() && q->FieldByName("NumeroInicial").AsInteger() < q->FieldByName("Numero").AsInteger())
            GerarErro("Você já possui uma remessa de estoque do mesmo produto!\rO Número do bilhete à receber é menor que o"
                      " seu atual disponível!");
}

std::int64_t CopiarFaixas(TipoRemessa tipo, std::int32_t id)
{
    // One received row is written per item, holding the item's key and its full range, so an item
    // of 100 to 199 is recorded as received from 100 to 199. The result is the number of rows,
    // which GerarRemessaEstoqueItemRec uses to detect a remittance without items.
    const Tabelas& t = TabelasDe(tipo);
    return Executar(std::string("INSERT INTO ") + t.Recebido + " (" + t.RecebidoItem + ", NumeroInicial, NumeroFinal) SELECT Id,"
                        " NumeroInicial, NumeroFinal FROM " + t.Item + " WHERE " + t.ItemCabecalho + " = :Id ORDER BY Id",
                    {{"Id", id}});
}

// Moves the forms to the destination, out of transit. "ctAgente": to its agency and destination agent
// (NULL: the agency's own stock); otherwise the holding employee stays, unless `limparFuncionario`.
void MoverFormas(TipoRemessa tipo, std::int32_t id, bool limparFuncionario)
{
    const bool agente = tipo == TipoRemessa::Agente;
    // Only the agent table has a destination agent; the other kinds select a NULL under the same
    // name, so the code below can read both columns whichever kind it is.
    auto destino = Abrir(true,
                         agente ? "SELECT Seccionamento_Id AS Destino, Pessoa_Id_AgenteDestino AS Agente FROM RemessaEstoqueAgente WHERE Id = :Id"
                                : std::string("SELECT Seccionamento_Id_Destino AS Destino, NULL AS Agente FROM ") +
                                      TabelasDe(tipo).Cabecalho + " WHERE Id = :Id",
                         {{"Id", id}});
    // No header means no destination, so no form is touched and no error is raised.
    if (destino->IsEmpty()) return;
    const rtl::Variant agencia = destino->FieldByName("Destino").Value();
    const rtl::Variant funcionario = destino->FieldByName("Agente").Value();
    const bool trocar = agente || limparFuncionario;
    // There are two statements because leaving the holder as it is differs from setting it to
    // NULL: the second one does not mention the employee column at all.
    const std::string sql = trocar ? "UPDATE ProdutoIndividual SET Seccionamento_Id = :Destino, Pessoa_Id_Funcionario = :Funcionario,"
                                     " EmTransito = FALSE WHERE Produto_Id = :Produto_Id AND Numero BETWEEN :NumeroInicial AND :NumeroFinal"
                                   : "UPDATE ProdutoIndividual SET Seccionamento_Id = :Destino, EmTransito = FALSE"
                                     " WHERE Produto_Id = :Produto_Id AND Numero BETWEEN :NumeroInicial AND :NumeroFinal";
    // BETWEEN includes both ends, so a range of 100 to 199 moves up to 100 forms of that product.
    for (const Faixa& f : Faixas(tipo, id)) {
        db::TParamValues p{{"Destino", agencia}, {"Produto_Id", f.Produto_Id}, {"NumeroInicial", f.NumeroInicial},
                           {"NumeroFinal", f.NumeroFinal}};
        // The parameter is added only when the chosen statement contains it. Clearing takes
        // precedence over the destination agent read above.
        if (trocar) p.emplace_back("Funcionario", limparFuncionario ? rtl::Variant(rtl::Null) : funcionario);
        Executar(sql, p);
    }
}

std::int64_t CarimbarRecebimento(TipoRemessa tipo, std::int32_t id, std::int32_t usuario)
{
    // Date and time come from the database server, not from the caller. DataRecebimento is the
    // column VerificarRemessaEstoque reads to tell that a remittance was received.
    return Executar(std::string("UPDATE ") + TabelasDe(tipo).Cabecalho +
                        " SET DataRecebimento = CURRENT_DATE, HoraRecebimento = CURRENT_TIME, Usuario_Id_Recebimento = :Usuario"
                        " WHERE Id = :Id",
                    {{"Usuario", usuario}, {"Id", id}});
}

} // namespace

// The whole receipt in one transaction: lock and check, copy the ranges, move the forms, stamp the
// header, log. An error at any step leaves before Confirmar is reached.
void TSMRemessaEstoque::BaixarRemessaEstoqueRec(std::int32_t pRemessaEstoque_Id, std::int32_t pUsuario_Id,
                                                const std::string& pTipoRemessa)
{
    const TipoRemessa tipo = TipoDe(pTipoRemessa);
    Transacao t;
    ExigirViva(TravarRemessa(tipo, pRemessaEstoque_Id));
    // This has to come before MoverFormas. Once the forms are his, the lowest free number would be
    // no higher than the item's own first free form, and the comparison would no longer find
    // anything.
    if (tipo == TipoRemessa::Agente) ChecarEstoqueDoAgente(pRemessaEstoque_Id);
    CopiarFaixas(tipo, pRemessaEstoque_Id);
    MoverFormas(tipo, pRemessaEstoque_Id, false);
    CarimbarRecebimento(tipo, pRemessaEstoque_Id, pUsuario_Id);
    KorvaneServidor->InserirLog("Baixar remessa de estoque id: " + std::to_string(pRemessaEstoque_Id) +
                                " | Usuário: " + NomeUsuario(pUsuario_Id));
    t.Confirmar();
}

// First of the three separate receipt calls; AtualizarProdutoIndividual then moves the forms and
// AtualizarRemessaEstoque stamps the header. Each opens its own transaction and locks the
// remittance again, so what one call confirmed stays if a later one fails.
void TSMRemessaEstoque::GerarRemessaEstoqueItemRec(std::int32_t pRemessaEstoque_Id, const std::string& pTipoRemessa)
{
    const TipoRemessa tipo = TipoDe(pTipoRemessa);
    const Tabelas& tb = TabelasDe(tipo);
    const std::string erro = "Erro ao gerar itens para remessa de estoque: " + std::to_string(pRemessaEstoque_Id);
    Transacao t;
    const Estado e = TravarRemessa(tipo, pRemessaEstoque_Id);
    if (!e.Existe) GerarErro(erro);
    ExigirViva(e);
    // Ranges copied already: the receipt is under way in another session or call.
    if (!Abrir(true,
               std::string("SELECT 1 FROM ") + tb.Recebido + " r JOIN " + tb.Item + " i ON i.Id = r." + tb.RecebidoItem + " WHERE i." +
                   tb.ItemCabecalho + " = :Id LIMIT 1",
               {{"Id", pRemessaEstoque_Id}})
             ->IsEmpty())
        GerarErro(kRecebida);
    // Zero copied rows means the remittance has no items, which is reported with the same message
    // as a remittance that does not exist.
    if (CopiarFaixas(tipo, pRemessaEstoque_Id) == 0) GerarErro(erro);
    t.Confirmar();
}

void TSMRemessaEstoque::AtualizarProdutoIndividual(std::int32_t pRemessaEstoque_Id, const std::string& pTipoRemessa)
{
    const TipoRemessa tipo = TipoDe(pTipoRemessa);
    Transacao t;
    const Estado e = TravarRemessa(tipo, pRemessaEstoque_Id);
    // An unknown remittance ends quietly here, whereas the calls before and after it in the
    // sequence raise an error.
    if (!e.Existe) return;
    ExigirViva(e);
    // Passing true sets the holding employee of each moved form to NULL, whatever the kind of
    // remittance; the single-call receipt passes false.
    MoverFormas(tipo, pRemessaEstoque_Id, true);
    t.Confirmar();
}

void TSMRemessaEstoque::AtualizarRemessaEstoque(std::int32_t pRemessaEstoque_Id, std::int32_t pUsuario_Id,
                                                const std::string& pTipoRemessa)
{
    const TipoRemessa tipo = TipoDe(pTipoRemessa);
    const std::string erro = "Erro ao atualizar remessa de estoque: " + std::to_string(pRemessaEstoque_Id);
    Transacao t;
    const Estado e = TravarRemessa(tipo, pRemessaEstoque_Id);
    if (!e.Existe) GerarErro(erro);
    ExigirViva(e);
    // The stamp comes last in the sequence, since it marks the remittance as received.
    if (CarimbarRecebimento(tipo, pRemessaEstoque_Id, pUsuario_Id) == 0) GerarErro(erro);
    t.Confirmar();
}

void TSMRemessaEstoque::VerificarRemessaEstoque(std::int32_t pRemessaEstoque_Id, const std::string& pTipoRemessa)
{
    // A check without lock or transaction, so its answer holds only for the moment of the read.
    // The receipt methods therefore test the state again after locking.
    const Tabelas& t = TabelasDe(TipoDe(pTipoRemessa));
    const db::TParamValues id{{"Id", pRemessaEstoque_Id}};
    // Receipt is tested before reversal, so a remittance with both marks is reported as received.
    // The reversal table names its header key as the item table does, which is why ItemCabecalho
    // serves in the second query.
    if (!Abrir(false, std::string("SELECT 1 FROM ") + t.Cabecalho + " WHERE Id = :Id AND DataRecebimento IS NOT NULL", id)->IsEmpty())
        GerarErro(kRecebida);
    if (!Abrir(false, std::string("SELECT 1 FROM ") + t.Estorno + " WHERE " + t.ItemCabecalho + " = :Id LIMIT 1", id)->IsEmpty())
        GerarErro(kEstornada);
}
