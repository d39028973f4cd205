// TSMRemessaEstoqueOO: loading and saving remittances through the entity persistence, and deletions.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using orm::TGenericDao;
using namespace remessa;

namespace {

// Runs one select for the child entity and turns each row into its own object, since the list
// keeps shared pointers. The callers put the ORDER BY inside condicao, so the list comes out in
// key order. No rows leaves the list as it was.
template <class Item, class Lista>
void CarregarLista(Lista& lista, orm::TCondicao condicao, std::int32_t id)
{
    // A blank entity that only serves to open the select; it is never filled or added to the list.
    Item modelo;
    auto q = KorvaneServidor->CriarADQueryLeitura();
    TGenericDao::AbrirSelect(modelo, *q, condicao, {{"Id", id}});
    for (q->First(); !q->Eof(); q->Next()) {
        auto x = std::make_shared<Item>();
        TGenericDao::SetarDados(*x, *q);
        lista.Add(x);
    }
}

// The stored header's agencies, under the lock that TravarRemessa took.
struct Agencias {
    std::int32_t Origem = 0, Destino = 0;
};
// Reads the row without testing for an empty result, so the caller must already know that the
// header exists. The table name is joined into the text because SQL cannot bind it as a parameter;
// it has to come from TabelasDe.
Agencias AgenciasGuardadas(const char* tabela, std::int32_t id)
{
    auto q = Abrir(true, std::string("SELECT Seccionamento_Id_Origem, Seccionamento_Id_Destino FROM ") + tabela + " WHERE Id = :Id",
                   {{"Id", id}});
    return {q->FieldByName("Seccionamento_Id_Origem").AsInteger(), q->FieldByName("Seccionamento_Id_Destino").AsInteger()};
}

// Whether the header already holds an item of this product and range, and whether an item key given by
// the client is one of this header's own (an item of another remittance is never moved here).
bool ItemGuardado(TipoRemessa tipo, std::int32_t cabecalho, std::int32_t produto, std::int32_t inicial, std::int32_t final_)
{
    const Tabelas& t = TabelasDe(tipo);
    // Only an exact match counts: with 1 to 100 stored, 1 to 50 is not found. The query runs on
    // the write connection, so it also sees items saved earlier in the same transaction, and a
    // range repeated in one list is stored once.
    return !Abrir(true,
                  std::string("SELECT 1 FROM ") + t.Item + " WHERE " + t.ItemCabecalho +
                      " = :Cabecalho AND Produto_Id = :Produto_Id AND NumeroInicial = :NumeroInicial AND NumeroFinal ="
                      " :NumeroFinal LIMIT 1",
                  {{"Cabecalho", cabecalho}, {"Produto_Id", produto}, {"NumeroInicial", inicial}, {"NumeroFinal", final_}})
                ->IsEmpty();
}
// Key 0 is a new item and passes, and so does a key that matches no row. FOR UPDATE holds an
// existing row until the transaction ends, so its header cannot change between this check and the
// save.
void ExigirItemDoCabecalho(TipoRemessa tipo, std::int32_t item, std::int32_t cabecalho)
{
    if (item == 0) return;
    const Tabelas& t = TabelasDe(tipo);
    auto q = Abrir(true, std::string("SELECT ") + t.ItemCabecalho + " AS Cabecalho FROM " + t.Item + " WHERE Id = :Id FOR UPDATE",
                   {{"Id", item}});
    if (!q->IsEmpty() && q->FieldByName("Cabecalho").AsInteger() != cabecalho) GerarErro(kNaoEncontrada);
}

// The header's part of a save: the lock and guard of a stored header, Confirmada as stored, then the
// header row. Answers whether the stored header is confirmed (it then gains no item).
template <class Entidade>
bool SalvarCabecalho(TipoRemessa tipo, Entidade& e, db::Connection& c)
{
    bool confirmada = false;
    if (e.Id() != 0) {
        // Lock first, then compare: Confirmada and the agencies read below stay valid until the
        // transaction ends.
        const Estado estado = TravarRemessa(tipo, e.Id());
        if (!estado.Existe) GerarErro(TGenericDao::ErroAlterar);
        confirmada = estado.Confirmada;
        if (confirmada) {
            // Forms in transit go where the confirmed header sends them: its agencies stay.
            const Agencias a = AgenciasGuardadas(TabelasDe(tipo).Cabecalho, e.Id());
            if (a.Origem != e.Seccionamento_Id_Origem() || a.Destino != e.Seccionamento_Id_Destino())
                GerarErro(kItensConfirmada);
        }
    }
    // Overwrites whatever the client sent, so a plain save can neither confirm a remittance nor
    // undo a confirmation. A new header starts at 0.
    e.SetConfirmada(confirmada ? 1 : 0);
    TGenericDao::Salvar(e, c);
    return confirmada;
}

// Saves the items not stored yet, under a header that must already have its key. The order of the
// checks matters, as the first one decides whether the others apply at all.
template <class Lista>
void SalvarItens(TipoRemessa tipo, Lista& itens, std::int32_t cabecalho, bool confirmada, db::Connection& c)
{
    for (auto& item : itens) {
        if (!item) continue;
        // Tested before confirmada, so a confirmed remittance can be sent back with its unchanged
        // items and still save; only an item with a new product or range is refused.
        if (ItemGuardado(tipo, cabecalho, item->Produto_Id(), item->NumeroInicial(), item->NumeroFinal())) continue;
        if (confirmada) GerarErro(kItensConfirmada);
        // Both ends belong to the range: 5 to 5 is one form and passes, 5 to 4 is refused.
        if (item->NumeroFinal() < item->NumeroInicial()) GerarErro(kIntervaloInvalido);
        ExigirItemDoCabecalho(tipo, item->Id(), cabecalho);
        // Chosen at compile time by the setter the item type has, which lets one template serve
        // agency and collector items. The header key replaces any the client sent.
        if constexpr (requires { item->SetRemessaEstoque_Id(0); })
            item->SetRemessaEstoque_Id(cabecalho);
        else
            item->SetRemessaEstoqueCob_Id(cabecalho);
        TGenericDao::Salvar(*item, c);
    }
}

// Runs corpo in a single transaction on the write connection, so header and children are confirmed
// together or not at all. Any standard exception is raised again through GerarErro with its own
// text, after the transaction object has been destroyed.
template <class Entidade, class Corpo>
void Salvar(std::shared_ptr<Entidade>& p, const char* nome, Corpo corpo)
{
    Entidade& e = ParametroInformado(p, nome);
    // Taken before corpo runs, because saving a new header writes its key into the entity. If a
    // header sent with 0 receives 57 and an item then fails, it goes back to 0 and the next
    // attempt is again an insert.
    const std::int32_t id = e.Id();
    try {
        Transacao t;
        corpo(e, *KorvaneServidor->ConexaoMysqlGravacao());
        t.Confirmar();
    } catch (const std::exception& ex) {
        // A header that was not stored keeps the key it came with.
        e.SetId(id);
        GerarErro(ex.what());
    }
}

// Deletes one item of an unconfirmed remittance; the guard's message, or "Não foi possivel excluir
// item!" for a database failure.
void ExcluirItem(TipoRemessa tipo, std::int32_t item)
{
    const Tabelas& t = TabelasDe(tipo);
    try {
        Transacao tr;
        auto q = Abrir(true, std::string("SELECT ") + t.ItemCabecalho + " AS Cabecalho FROM " + t.Item + " WHERE Id = :Id", {{"Id", item}});
        // An unknown item is not an error: the method returns with nothing deleted.
        if (q->IsEmpty()) return;
        const std::int32_t cabecalho = q->FieldByName("Cabecalho").AsInteger();
        // The lock is taken on the header, so its key has to be read from the item first. Holding
        // it keeps the remittance from being confirmed between this check and the delete.
        if (TravarRemessa(tipo, cabecalho).Confirmada) GerarErro(kItensConfirmada);
        try {
            Executar(std::string("DELETE FROM ") + t.Item + " WHERE Id = :Id", {{"Id", item}});
        } catch (const db::EMySQLNativeException&) {
            GerarErro("Não foi possivel excluir item!");
        }
        tr.Confirmar();
    } catch (const db::EMySQLNativeException&) {
        GerarErro("Não foi possivel excluir item!");
    }
}

} // namespace

// An unknown key does not give null: the caller receives a blank entity with an empty item list.
std::shared_ptr<TCLRemessaEstoque> TSMRemessaEstoqueOO::CarregarDados(std::int32_t pId)
{
    auto e = std::make_shared<TCLRemessaEstoque>();
    {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        TGenericDao::AbrirSelect(*e, *q, "RemessaEstoque.Id = :Id", {{"Id", pId}});
        if (!q->IsEmpty()) TGenericDao::SetarDados(*e, *q);
    }
    CarregarLista<TCLRemessaEstoqueItem>(*e->Itens(), "RemessaEstoqueItem.RemessaEstoque_Id = :Id ORDER BY RemessaEstoqueItem.Id", pId);
    return e;
}

std::shared_ptr<TCLRemessaEstoqueCob> TSMRemessaEstoqueOO::CarregarDadosCob(std::int32_t pId)
{
    auto e = std::make_shared<TCLRemessaEstoqueCob>();
    {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        TGenericDao::AbrirSelect(*e, *q, "RemessaEstoqueCob.Id = :Id", {{"Id", pId}});
        if (!q->IsEmpty()) TGenericDao::SetarDados(*e, *q);
    }
    CarregarLista<TCLRemessaEstoqueCobItem>(*e->Itens(), "RemessaEstoqueCobItem.RemessaEstoqueCob_Id = :Id ORDER BY RemessaEstoqueCobItem.Id",
                                            pId);
    CarregarLista<TCLRemessaEstoqueCobViagem>(*e->Viagens(),
                                              "RemessaEstoqueCobViagem.RemessaEstoqueCob_Id = :Id ORDER BY RemessaEstoqueCobViagem.Id", pId);
    return e;
}

void TSMRemessaEstoqueOO::Execute(std::shared_ptr<TCLRemessaEstoque>& pRemessaEstoque)
{
    Salvar(pRemessaEstoque, "pRemessaEstoque", [](TCLRemessaEstoque& e, db::Connection& c) {
        const bool confirmada = SalvarCabecalho(TipoRemessa::Agencia, e, c);
        // e.Id() is read only after SalvarCabecalho, when a new header already has its key.
        SalvarItens(TipoRemessa::Agencia, *e.Itens(), e.Id(), confirmada, c);
    });
}

void TSMRemessaEstoqueOO::ExecuteRemessaEstoqueCOb(std::shared_ptr<TCLRemessaEstoqueCob>& pRemessaEstoqueCob)
{
    Salvar(pRemessaEstoqueCob, "pRemessaEstoqueCob", [](TCLRemessaEstoqueCob& e, db::Connection& c) {
        const bool confirmada = SalvarCabecalho(TipoRemessa::Cobrador, e, c);
        SalvarItens(TipoRemessa::Cobrador, *e.Itens(), e.Id(), confirmada, c);
        // Unlike items, trips are saved on every call, confirmed or not. They take the header key
        // here because a new header has none before SalvarCabecalho.
        for (auto& v : *e.Viagens()) {
            if (!v) continue;
            v->SetRemessaEstoqueCob_Id(e.Id());
            TGenericDao::Salvar(*v, c);
        }
    });
}

void TSMRemessaEstoqueOO::ExcluirItemRemessaEstoque(std::int32_t pItemRemessa_Id) { ExcluirItem(TipoRemessa::Agencia, pItemRemessa_Id); }

void TSMRemessaEstoqueOO::ExcluirItemRemessaEstoqueCob(std::int32_t pId) { ExcluirItem(TipoRemessa::Cobrador, pId); }

bool TSMRemessaEstoqueOO::ExcluirViagemRemessaEstoqueCob(std::int32_t pId)
{
    try {
        // A single statement that reads neither the trip's header nor its Confirmada. The answer
        // is true whenever no exception is raised.
        Executar("DELETE FROM RemessaEstoqueCobViagem WHERE Id = :Id", {{"Id", pId}});
    } catch (const std::exception&) {
        GerarErro("Não foi possivel excluir viagem!");
    }
    return true;
}
