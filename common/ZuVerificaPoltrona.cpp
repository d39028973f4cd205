// TZuVerificaPoltrona: the call of Proc_VerificarPoltrona and the read of its verdict.
#include "common/ZuVerificaPoltrona.h"

#include "common/ZuDialogs.h"
#include "platform/db/Query.h"

namespace {

const char* const kSqlVerificar =
    "CALL Proc_VerificarPoltrona(   :Agencia,   :Agente,   :Linha,   :DataSaida,   :HoraSaida,   :Sentido,   :Embarque,"
    "   :Desembarque,   :Poltrona,   :PodeSobreporReserva,   :Passagem_Id,   :Semaforo_Id);";

} // namespace

void TZuVerificaPoltrona::Verificar()
{
    db::Query q;
    zupoltrona::PrepararChamada(q, *this, kSqlVerificar);
    q.ParamByName("PodeSobreporReserva").SetAsInteger(PodeSobreporReserva ? 1 : 0);
    zupoltrona::InteiroOuNulo(q.ParamByName("Passagem_Id"), Passagem_Id);
    zupoltrona::InteiroOuNulo(q.ParamByName("Semaforo_Id"), Semaforo_Id);
    q.ExecSQL();

    db::Query veredito;
    veredito.SetConnection(Connection);
    veredito.Open("SELECT Mensagem FROM Proc_VerificarPoltrona");
    if (!veredito.IsEmpty() && !veredito.FieldByName("Mensagem").IsNull())
        GerarErro(veredito.FieldByName("Mensagem").AsString());
}
