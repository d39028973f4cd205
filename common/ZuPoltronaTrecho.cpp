// Binding of the seat and leg to the seat-lock and seat-check routine calls.
#include "common/ZuPoltronaTrecho.h"

#include "common/ZuDialogs.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"

namespace zupoltrona {

// The statement must name all nine parameters bound here; the caller binds any others and then
// runs the query.
void PrepararChamada(db::Query& q, const TZuPoltronaTrecho& t, const char* sql)
{
    // Raises before the query is touched, so the lines below can rely on a connection.
    if (!t.Connection) GerarErro("Conexão não definida para a poltrona.");
    q.SetConnection(t.Connection);
    q.SetSQL(sql);
    q.ParamByName("Agencia").SetAsString(t.Agencia);
    q.ParamByName("Agente").SetAsString(t.Agente);
    q.ParamByName("Linha").SetAsString(t.Linha);
    q.ParamByName("DataSaida").SetAsDate(t.DataSaida);
    q.ParamByName("HoraSaida").SetAsTime(t.HoraSaida);
    q.ParamByName("Sentido").SetAsString(t.Sentido);
    q.ParamByName("Embarque").SetAsString(t.Embarque);
    q.ParamByName("Desembarque").SetAsString(t.Desembarque);
    q.ParamByName("Poltrona").SetAsInteger(t.Poltrona);
}

void InteiroOuNulo(db::TParam& p, std::int32_t v)
{
    // The type is set before the value so that Clear leaves an integer NULL: 812 goes as 812, 0 as
    // NULL.
    p.DataType = data::ftInteger;
    if (v == 0)
        p.Clear();
    else
        p.SetAsInteger(v);
}

} // namespace zupoltrona
