// TSMBaixaEstoqueOO: saving and loading write-offs through the entity persistence, item deletion and
// the item checks a client runs on entry.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/baixaestoque/BaixaEstoqueComum.h"
#include "modules/baixaestoque/uSMBaixaEstoqueOO.h"
#include "orm/tbBaixaEstoque.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using orm::TGenericDao;
using remessa::Abrir;
using remessa::Executar;
using namespace baixaestoque;

namespace {

// The write-off with its agency, the user who last recorded its confirmation (newest history row of
// Confirmada) and its reversal.
constexpr const char* kSqlBaixaEstoque =
    "SELECT b.Id, b.DataBaixa, b.HoraBaixa, CONCAT(s.Codigo, ' - ', s.Nome) AS Seccionamento,"
    " (SELECT u.Nome FROM Historico.Historico h JOIN Usuarios u ON u.IdUser = h.Usuario WHERE h.Entidade = 'BaixaEstoque'"
    "  AND h.Atributo = 'Confirmada' AND h.Chave = b.Id ORDER BY h.DataOperacao DESC, h.HoraOperacao DESC, h.Id DESC LIMIT 1)"
    " AS Usuario, b.Obs, e.DataEstorno, e.HoraEstorno, ue.Nome AS UsuarioEstorno, e.Obs AS ObsEstorno"
    " FROM BaixaEstoque b LEFT JOIN Seccionamento s ON s.Id = b.Seccionamento_Id"
    " LEFT JOIN EstornoBaixaEstoque e ON e.Id = (SELECT MIN(x.Id) FROM EstornoBaixaEstoque x WHERE x.BaixaEstoque_Id = b.Id)"
    " LEFT JOIN Usuarios ue ON ue.IdUser = e.Usuario_Id WHERE b.Id = :Id";

} // namespace

// Agency, reversal and user are outer-joined, so a write-off lacking them still gives its row,
// with those columns NULL. Only the reversal with the lowest Id is joined, which keeps the result
// to a single row.
rtl::Variant TSMBaixaEstoqueOO::BaixaEstoque(std::int32_t pId)
{
    auto q = Abrir(false, kSqlBaixaEstoque, {{"Id", pId}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Loads in two queries, the header first and then its items. The result is never a null pointer:
// for an unknown key the entity comes back as constructed and the items are not queried.
std::shared_ptr<TCLBaixaEstoque> TSMBaixaEstoqueOO::CarregarDados(std::int32_t pId)
{
    auto e = std::make_shared<TCLBaixaEstoque>();
    {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        TGenericDao::AbrirSelect(*e, *q, "BaixaEstoque.Id = :Id", {{"Id", pId}});
        if (q->IsEmpty()) return e;
        TGenericDao::SetarDados(*e, *q);
    }
    // Serves only to describe the columns of the select; the rows are read into objects of their
    // own.
    TCLBaixaEstoqueItem modelo;
    auto q = KorvaneServidor->CriarADQueryLeitura();
    TGenericDao::AbrirSelect(modelo, *q, "BaixaEstoqueItem.BaixaEstoque_Id = :Id ORDER BY BaixaEstoqueItem.Id", {{"Id", pId}});
    for (q->First(); !q->Eof(); q->Next()) {
        // The list keeps shared pointers, so each row needs a new object; reusing one would leave
        // every entry showing the last row.
        auto item = std::make_shared<TCLBaixaEstoqueItem>();
        TGenericDao::SetarDados(*item, *q);
        e->Itens()->Add(item);
    }
    return e;
}

// Locks and checks a stored header, saves it, then saves its items, all in one transaction. Key 0
// means a new write-off, with nothing to lock or check.
void TSMBaixaEstoqueOO::Execute(std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque)
{
    TCLBaixaEstoque& e = ParametroInformado(pBaixaEstoque, "pBaixaEstoque");
    const std::int32_t id = e.Id();
    // The transaction lives inside the try block, so it is already undone when the handler
    // restores the key and raises the message again.
    try {
        remessa::Transacao t;
        db::Connection& c = *KorvaneServidor->ConexaoMysqlGravacao();
        if (id != 0) {
            const Estado estado = TravarBaixa(id);
            if (!estado.Existe) GerarErro(TGenericDao::ErroAlterar);
            ExigirNaoConfirmada(estado);
        }
        // Only the confirmation confirms: a saved write-off is unconfirmed.
        e.SetConfirmada(0);
        // The header goes first because saving a new one gives it its key, which the overlap test
        // and the items below rely on.
        TGenericDao::Salvar(e, c);
        // An overlapping item is passed over without an error. With 100 to 199 stored for a
        // product, a new 150 to 250 is dropped while 200 to 250 is saved.
        for (auto& item : *e.Itens()) {
            if (!item) continue;
            // The overlap test runs inside the transaction: items saved by this call count too.
            if (Sobrepoe(true, e.Id(), item->Id(), item->Produto_Id(), item->NumeroInicial(), item->NumeroFinal())) continue;
            if (item->Id() != 0) {
                // A stored item is saved only under its own write-off.
                auto dono = Abrir(true, "SELECT BaixaEstoque_Id FROM BaixaEstoqueItem WHERE Id = :Id FOR UPDATE", {{"Id", item->Id()}});
                if (!dono->IsEmpty() && dono->FieldByName("BaixaEstoque_Id").AsInteger() != e.Id()) GerarErro(kNaoEncontrada);
            }
            item->SetBaixaEstoque_Id(e.Id());
            TGenericDao::Salvar(*item, c);
        }
        t.Confirmar();
    } catch (const std::exception& ex) {
        // A header that was not stored keeps the key it came with.
        e.SetId(id);
        GerarErro(ex.what());
    }
}

// The client sends only the item's key, so the write-off is looked up first and its header then
// locked. The state is checked under that lock, which keeps a confirmation from slipping in before
// the delete.
void TSMBaixaEstoqueOO::ExcluirBaixaEstoqueItem(std::int32_t pId)
{
    remessa::Transacao t;
    auto q = Abrir(true, "SELECT BaixaEstoque_Id FROM BaixaEstoqueItem WHERE Id = :Id", {{"Id", pId}});
    if (q->IsEmpty()) return;
    const Estado e = TravarBaixa(q->FieldByName("BaixaEstoque_Id").AsInteger());
    // Tested first, so a write-off both confirmed and reversed answers with the message about
    // confirmed items.
    if (e.Confirmada) GerarErro(kItensConfirmada);
    if (e.Estornada) GerarErro(kEstornada);
    Executar("DELETE FROM BaixaEstoqueItem WHERE Id = :Id", {{"Id", pId}});
    t.Confirmar();
}

// Reads on the write connection, so items just saved are seen.
bool TSMBaixaEstoqueOO::ExistsBaixaEstoqueItem(std::int32_t pId)
{
    return !Abrir(true, "SELECT 1 FROM BaixaEstoqueItem WHERE BaixaEstoque_id = :Id LIMIT 1", {{"Id", pId}})->IsEmpty();
}

// An early check for data entry, made on the read connection. It reserves nothing, so Execute and
// the confirmations test the overlap again on the write connection.
void TSMBaixaEstoqueOO::VerificarDuplicacaoDoIntervalo(std::int32_t pBaixaEstoque_Id, std::int32_t pItem_Id,
                                                       std::int32_t pProduto_Id, std::int32_t pNumeroInicial,
                                                       std::int32_t pNumeroFinal)
{
    if (Sobrepoe(false, pBaixaEstoque_Id, pItem_Id, pProduto_Id, pNumeroInicial, pNumeroFinal)) GerarErro(kDuplicado);
}

std::int32_t TSMBaixaEstoqueOO::VerificarEmbalagemIndivisivel(std::int32_t pProduto_Id)
{
    return EmbalagemIndivisivel(false, pProduto_Id);
}

// Despite the name, the answer counts the forms that are not available: 3 unavailable in 1 to 100
// gives 3. No stock row is locked, so the count may be outdated by the time of confirmation, which
// repeats the check after locking.
std::int32_t TSMBaixaEstoqueOO::ProdutoDisponivel(std::int32_t pProduto_Id, std::int32_t pNumeroInicial, std::int32_t pNumeroFinal,
                                                  std::int32_t pSeccionamento_Id, const std::string& pTipo)
{
    return static_cast<std::int32_t>(Indisponiveis(false, TipoDe(pTipo), pProduto_Id, pNumeroInicial, pNumeroFinal, pSeccionamento_Id));
}
