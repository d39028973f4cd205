// The spendable wallet credits: one condition, one selection and the locking reads of the spenders.
#include "host/uCreditoDisponivel.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

#include <memory>
#include <utility>

namespace host {

namespace {

// The id of the credit's first active cash-back detail, NULL when it has none.
std::string DetalheAtivo(LeituraCredito leitura)
{
    // MIN over no rows still returns one row holding NULL, which lets the condition test for a
    // detail with IS NOT NULL. With active details 7 and 9 the result is 7, so the join gives one
    // row per credit instead of two.
    return std::string("(SELECT MIN(A.Id) FROM CarteiraDigitalItemCashback A"
                       " WHERE A.CarteiraDigitalItem_Id = I.Id AND A.Ativo = 1") +
           (leitura == LeituraCredito::Travada ? " FOR UPDATE)" : ")");
}

// Ler finds these columns by name. The aliases keep the credit's Id and the detail's Id apart, so
// a renamed alias must change in both places.
const char* const kColunasCredito =
    "I.CarteiraDigital_Id, I.Id AS CarteiraDigitalItem_Id, I.Tipo, I.Valor, I.Referencia_Id, I.DataValidade,"
    " L.Id AS Detalhe_Id, L.Cashback_Id, L.Passagem_Id, L.Percentual";

const char* const kTravarCarteira = "SELECT Id FROM CarteiraDigital WHERE Id = :Id FOR UPDATE";

// The fixed order makes two transactions that spend from the same person ask for the wallets in
// the same sequence.
const char* const kTravarCarteirasDaPessoa =
    "SELECT Id FROM CarteiraDigital WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id FOR UPDATE";

// Opens the query and copies its rows in the order the SQL gave them, so the parameters must be
// bound before the call. No rows gives an empty list.
std::vector<CreditoDisponivel> Ler(db::Query& q)
{
    q.Open();
    std::vector<CreditoDisponivel> creditos;
    for (q.First(); !q.Eof(); q.Next()) {
        CreditoDisponivel c;
        c.CarteiraDigital_Id = q.FieldByName("CarteiraDigital_Id").AsInteger();
        c.CarteiraDigitalItem_Id = q.FieldByName("CarteiraDigitalItem_Id").AsInteger();
        c.Tipo = q.FieldByName("Tipo").AsString();
        c.Valor = q.FieldByName("Valor").AsCurrency();
        c.Referencia_Id = q.FieldByName("Referencia_Id").Value();
        c.DataValidade = q.FieldByName("DataValidade").Value();
        // The LEFT JOIN leaves the L columns NULL for a credit without an active detail. Only the
        // id is turned into 0; the other three stay variants and carry the NULL on.
        c.Detalhe_Id = q.FieldByName("Detalhe_Id").IsNull() ? 0 : q.FieldByName("Detalhe_Id").AsInteger();
        c.Cashback_Id = q.FieldByName("Cashback_Id").Value();
        c.Passagem_Id = q.FieldByName("Passagem_Id").Value();
        c.Percentual = q.FieldByName("Percentual").Value();
        creditos.push_back(std::move(c));
    }
    return creditos;
}

} // namespace

// NULLs: a NULL Utilizado or DataValidade is not spendable; a NULL Tipo is not "Cashback", so it needs
// no cash-back detail.
std::string CondicaoCreditoDisponivel(LeituraCredito leitura)
{
    // Without IFNULL a NULL Tipo would make the comparison NULL, and the credit would drop out
    // unless it had a detail. With >=, a credit whose validity is today still counts.
    return "I.Utilizado = 'Não' AND I.DataValidade >= CURDATE() AND (IFNULL(I.Tipo, '') <> 'Cashback' OR " +
           DetalheAtivo(leitura) +
           " IS NOT NULL)";
}

// The detail subquery enters the text twice, in the join and in the condition, and both take the
// same `leitura`; a locking read therefore carries three FOR UPDATE clauses, the outer one last.
std::string SelecaoCreditosDisponiveis(const std::string& colunas, EscopoCredito escopo, LeituraCredito leitura)
{
    // The scope decides which parameters the caller must bind, besides :SomenteCashback. The
    // single-credit filter asks for both ids, so a credit id paired with another wallet's id finds
    // nothing.
    const char* const filtro = escopo == EscopoCredito::Pessoa
                                   ? " WHERE CD.Pessoa_Id = :Pessoa_Id"
                                   : " WHERE I.Id = :CarteiraDigitalItem_Id AND I.CarteiraDigital_Id = :CarteiraDigital_Id";
    const bool travada = leitura == LeituraCredito::Travada;
    return "SELECT " + colunas +
           " FROM CarteiraDigital CD"
           " JOIN CarteiraDigitalItem I ON I.CarteiraDigital_Id = CD.Id"
           " LEFT JOIN CarteiraDigitalItemCashback L ON L.Id = " +
           DetalheAtivo(leitura) + filtro + " AND (:SomenteCashback = 0 OR I.Tipo = 'Cashback') AND " +
           CondicaoCreditoDisponivel(leitura) + " ORDER BY I.DataValidade DESC, I.Id" + (travada ? " FOR UPDATE" : "");
}

bool TravarCarteiraDigital(std::int32_t CarteiraDigital_Id)
{
    // The row lock belongs to the transaction, not to the query object, so it outlasts this
    // function only inside a transaction the caller has open.
    auto q = KorvaneServidor->CriarADQueryGravacao(kTravarCarteira);
    q->ParamByName("Id").SetAsInteger(CarteiraDigital_Id);
    q->Open();
    return !q->IsEmpty();
}

std::vector<CreditoDisponivel> TravarCreditosDaPessoa(std::int32_t Pessoa_Id, bool somenteCashback)
{
    {
        // Only the locks matter here, so the rows are not read. This has to run before the credits
        // are selected, to keep the wallet-then-credits order of locking.
        auto q = KorvaneServidor->CriarADQueryGravacao(kTravarCarteirasDaPessoa);
        q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
        q->Open();
    }
    auto q = KorvaneServidor->CriarADQueryGravacao(
        SelecaoCreditosDisponiveis(kColunasCredito, EscopoCredito::Pessoa, LeituraCredito::Travada));
    q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
    q->ParamByName("SomenteCashback").SetAsInteger(somenteCashback ? 1 : 0);
    return Ler(*q);
}

std::optional<CreditoDisponivel> TravarCreditoDaCarteira(std::int32_t CarteiraDigital_Id,
                                                         std::int32_t CarteiraDigitalItem_Id)
{
    // The result is not needed: if the wallet does not exist, the selection below returns no row
    // and the caller gets nullopt.
    TravarCarteiraDigital(CarteiraDigital_Id);
    auto q = KorvaneServidor->CriarADQueryGravacao(
        SelecaoCreditosDisponiveis(kColunasCredito, EscopoCredito::Credito, LeituraCredito::Travada));
    q->ParamByName("CarteiraDigital_Id").SetAsInteger(CarteiraDigital_Id);
    q->ParamByName("CarteiraDigitalItem_Id").SetAsInteger(CarteiraDigitalItem_Id);
    q->ParamByName("SomenteCashback").SetAsInteger(0);
    std::vector<CreditoDisponivel> c = Ler(*q);
    if (c.empty()) return std::nullopt;
    return c.front();
}

} // namespace host
