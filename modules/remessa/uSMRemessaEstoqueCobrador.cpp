// TSMRemessaEstoque: the collector of a collector remittance, its in-transit switch, reversal row and
// range overlap.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "platform/db/Query.h"

using namespace remessa;

namespace {

constexpr const char* kSqlFuncionarioFaixa =
    "UPDATE ProdutoIndividual SET Pessoa_Id_Funcionario = :Funcionario WHERE Produto_Id = :Produto_Id"
    " AND Numero BETWEEN :NumeroInicial AND :NumeroFinal";

} // namespace

void TSMRemessaEstoque::GravarCobrador(std::int32_t pRemessaEstoque_Id, std::int32_t pCobrador_Id)
{
    Transacao t;
    auto q = Abrir(true, "SELECT Id, Pessoa_Id_Cobrador, DataRecebimento FROM RemessaEstoqueCob WHERE Id = :Id FOR UPDATE",
                   {{"Id", pRemessaEstoque_Id}});
    if (q->IsEmpty()) GerarErro(kNaoEncontrada);
    // A collector is set once (NULL or 0: none yet), also when the same one is given again.
    if (!q->FieldByName("Pessoa_Id_Cobrador").IsNull() && q->FieldByName("Pessoa_Id_Cobrador").AsInteger() != 0)
        GerarErro("Não é permitido alterar.");
    if (!q->FieldByName("DataRecebimento").IsNull()) GerarErro(kRecebida);
    Executar("UPDATE RemessaEstoqueCob SET Pessoa_Id_Cobrador = :Cobrador_Id WHERE Id = :Remessa_Id",
             {{"Cobrador_Id", pCobrador_Id}, {"Remessa_Id", pRemessaEstoque_Id}});
    // Only a live remittance's forms are its own: before the confirmation they are the origin's stock
    // (the confirmation hands them to the collector), after a reversal they are back there.
    const Estado e = TravarRemessa(TipoRemessa::Cobrador, pRemessaEstoque_Id);
    if (e.Confirmada && !e.Estornada)
        for (const Faixa& f : Faixas(TipoRemessa::Cobrador, pRemessaEstoque_Id))
            Executar(kSqlFuncionarioFaixa, {{"Funcionario", pCobrador_Id}, {"Produto_Id", f.Produto_Id},
                                            {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}});
    t.Confirmar();
}

void TSMRemessaEstoque::ConfirmarRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id, bool EmTransito)
{
    Transacao t;
    const Estado e = TravarRemessa(TipoRemessa::Cobrador, RemessaEstoqueCob_Id);
    // In transit exactly while live: set for a live remittance (whose forms its confirmation put in
    // transit), cleared for a reversed one only; clearing an unconfirmed one's ranges would take the
    // forms of another remittance out of transit.
    if (EmTransito)
        ExigirViva(e);
    else {
        if (!e.Existe) GerarErro(kNaoEncontrada);
        if (e.Recebida) GerarErro(kRecebida);
        if (!e.Estornada) GerarErro(e.Confirmada ? "Esta remessa está em trânsito: estorne-a antes." : kNaoConfirmada);
    }
    auto q = Abrir(true, "SELECT Pessoa_Id_Cobrador FROM RemessaEstoqueCob WHERE Id = :Id", {{"Id", RemessaEstoqueCob_Id}});
    const rtl::Variant cobrador = q->FieldByName("Pessoa_Id_Cobrador").IsNull() || q->FieldByName("Pessoa_Id_Cobrador").AsInteger() == 0
                                      ? rtl::Variant(rtl::Null)
                                      : q->FieldByName("Pessoa_Id_Cobrador").Value();
    for (const Faixa& f : Faixas(TipoRemessa::Cobrador, RemessaEstoqueCob_Id))
        Executar("UPDATE ProdutoIndividual SET EmTransito = :EmTransito, Pessoa_Id_Funcionario = :Funcionario"
                 " WHERE Produto_Id = :Produto_Id AND Numero BETWEEN :NumeroInicial AND :NumeroFinal",
                 {{"EmTransito", EmTransito}, {"Funcionario", cobrador}, {"Produto_Id", f.Produto_Id},
                  {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}});
    t.Confirmar();
}

void TSMRemessaEstoque::GerarEstornoRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id, std::int32_t Usuario_Id,
                                                           const std::string& Obs)
{
    EstornarRemessaCobrador(RemessaEstoqueCob_Id, Usuario_Id, Obs);
}

std::int32_t TSMRemessaEstoque::VerificaDuplicacaoDeIntervalo(std::int32_t RemesaEstoqueCob_Id, std::int32_t Item_Id,
                                                              std::int32_t Produto_Id, std::int32_t NumeroInicial,
                                                              std::int32_t NumeroFinal)
{
    return Abrir(false,
                 "SELECT 1 FROM RemessaEstoqueCobItem WHERE RemessaEstoqueCob_Id = :Remessa AND Id <> :Item AND Produto_Id = :Produto"
                 " AND NumeroInicial <= :NumeroFinal AND NumeroFinal >= :NumeroInicial LIMIT 1",
                 {{"Remessa", RemesaEstoqueCob_Id}, {"Item", Item_Id}, {"Produto", Produto_Id}, {"NumeroInicial", NumeroInicial},
                  {"NumeroFinal", NumeroFinal}})
                   ->IsEmpty()
               ? 0
               : 1;
}
