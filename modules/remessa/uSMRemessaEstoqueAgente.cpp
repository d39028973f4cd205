// TSMRemessaEstoque: confirmation, reversal and checks of agent remittances.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "platform/db/Query.h"

using namespace remessa;

namespace {

// The derived table computes both quantities per item so that the outer WHERE can compare them. An
// item of 101 to 110 asks for 10; if the function returns 8, the item is listed with both figures,
// and if it returns 10 it is not.
constexpr const char* kSqlDisponivelAgente =
    "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, d.NumeroInicial, d.NumeroFinal, d.QtdRemessa,"
    " d.QtdDisponivel FROM (SELECT i.Id, i.Produto_Id, i.NumeroInicial, i.NumeroFinal,"
    " CAST(i.NumeroFinal AS SIGNED) - i.NumeroInicial + 1 AS QtdRemessa, Func_QtdProdutoDisponivel_Agente(i.Produto_Id,"
    " IFNULL(pr.Consumivel, 0), i.NumeroInicial, i.NumeroFinal, r.Seccionamento_Id, r.Pessoa_Id_AgenteOrigem,"
    " r.Pessoa_Id_AgenteDestino) AS QtdDisponivel"
    " FROM RemessaEstoqueAgenteItem i JOIN RemessaEstoqueAgente r ON r.Id = i.RemessaEstoqueAgente_Id"
    " LEFT JOIN Produto pr ON pr.Id = i.Produto_Id WHERE i.RemessaEstoqueAgente_Id = :Id) d"
    " LEFT JOIN Produto p ON p.Id = d.Produto_Id WHERE d.QtdRemessa <> d.QtdDisponivel ORDER BY d.Id";

} // namespace

// All checks come before the first write, and nothing is committed until t.Confirmar() at the end.
void TSMRemessaEstoque::ConfirmarRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id)
{
    const std::int32_t id = pRemessaEstoqueAgente_Id;
    Transacao t;
    // The state is read from the locked header, so a second confirmation running at the same time
    // waits and then finds it already confirmed.
    ExigirNaoConfirmada(TravarRemessa(TipoRemessa::Agente, id));
    const std::vector<Faixa> faixas = Faixas(TipoRemessa::Agente, id);
    // Without this test the loop below would have nothing to check and an empty remittance would
    // be confirmed.
    if (faixas.empty()) GerarErro(kSemItens);
    TravarEstoque(faixas);
    // One count per item, under the stock lock: every number at the agency, none in transit.
    for (const Faixa& f : faixas) {
        // Counted on the write connection, inside the transaction that holds the locks.
        auto q = Abrir(true,
                       "SELECT COUNT(*) AS Total, IFNULL(SUM(pi.EmTransito), 0) AS EmTransito FROM ProdutoIndividual pi"
                       " JOIN RemessaEstoqueAgente r ON r.Id = :Id WHERE pi.Produto_Id = :Produto_Id AND pi.Numero BETWEEN"
                       " :NumeroInicial AND :NumeroFinal AND pi.Seccionamento_Id = r.Seccionamento_Id",
                       {{"Id", id}, {"Produto_Id", f.Produto_Id}, {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}});
        // A number that doesn't exist or lies at another agency makes the count fall short: one
        // such form in 101 to 110 gives 9 against 10.
        if (q->FieldByName("Total").AsInteger() != f.Quantidade()) GerarErro("Produto individual não pertence ao seccionamento!");
        if (q->FieldByName("EmTransito").AsInteger() != 0) GerarErro(kEmTransito);
    }
    // Reached only after every range has passed, so a bad last item leaves the forms of the
    // earlier ones untouched.
    PorEmTransito(faixas, false, rtl::Null);
    // One reading of the server clock serves both columns, so date and time can't fall on
    // different sides of midnight.
    const rtl::TDateTime agora = KorvaneServidor->GetDataHoraServidor();
    Executar("UPDATE RemessaEstoqueAgente SET Confirmada = 1, DataRemessa = :Data, HoraRemessa = :Hora"
             " WHERE RemessaEstoqueAgente.Id = :RemessaEstoqueAgente_Id",
             {{"Data", rtl::DateOf(agora)}, {"Hora", rtl::TimeOf(agora)}, {"RemessaEstoqueAgente_Id", id}});
    KorvaneServidor->InserirLog("Confirmando remessa de estoque agente id: " + std::to_string(id));
    t.Confirmar();
}

// The header row is not changed: the row inserted in EstornoRemessaEstoqueAgente is what marks the
// remittance as reversed, and a later ExigirViva relies on it.
void TSMRemessaEstoque::EstornarRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id, std::int32_t pUsuario_Id,
                                                     const std::string& pObs)
{
    const std::int32_t id = pRemessaEstoqueAgente_Id;
    Transacao t;
    ExigirViva(TravarRemessa(TipoRemessa::Agente, id));
    Executar("INSERT INTO EstornoRemessaEstoqueAgente (RemessaEstoqueAgente_Id, Usuario_Id, DataEstorno, HoraEstorno, Obs)"
             " VALUES (:Id, :Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Obs)",
             {{"Id", id}, {"Usuario_Id", pUsuario_Id}, {"Obs", pObs}});
    TirarDeTransito(Faixas(TipoRemessa::Agente, id));
    KorvaneServidor->InserirLog("Estornando remessa de estoque id: " + std::to_string(id) + " | Usuário: " + NomeUsuario(pUsuario_Id));
    t.Confirmar();
}

rtl::Variant TSMRemessaEstoque::VerificarEmbalagemIndivisivel(std::int32_t pRemessaEstoqueAgente_Id)
{
    return KorvaneServidor->ResultOleVariant(SqlEmbalagem("RemessaEstoqueAgenteItem", "RemessaEstoqueAgente_Id"),
                                             {{"Id", pRemessaEstoqueAgente_Id}});
}

// Only reports: it returns the differing items as rows and leaves the decision to the caller. No
// rows means no difference was found.
rtl::Variant TSMRemessaEstoque::VerificarRemessaEstoqueAgente(std::int32_t pRemessaEstoqueAgente_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlDisponivelAgente, {{"Id", pRemessaEstoqueAgente_Id}});
}
