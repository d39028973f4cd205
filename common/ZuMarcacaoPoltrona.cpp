// The seat-lock objects: the calls of Proc_MarcarPoltrona1 and Proc_DesmarcarPoltrona.
#include "common/ZuMarcacaoPoltrona.h"

#include "common/ZuDialogs.h"
#include "platform/db/Query.h"

namespace {

// Embarque and Desembarque are sent twice, the first time in the places where kSqlMarcar3 sends
// Origem and Destino; the vehicle type goes as NULL.
const char* const kSqlMarcar12 =
    "CALL Proc_MarcarPoltrona1(   :Agencia,   :Agente,   :Linha,   :DataSaida,   :HoraSaida,   :Sentido,   :Embarque,"
    "   :Desembarque,   :Embarque,   :Desembarque,   NULL,   :Poltrona,   :PodeSobreporReserva,   :Passagem_Id,"
    "   :DataViagem,   :HoraViagem,   NULL,   NULL);";
// The routine takes its arguments by position, so this text and kSqlMarcar12 must keep the same
// order and number of arguments.
const char* const kSqlMarcar3 =
    "CALL Proc_MarcarPoltrona1(   :Agencia,   :Agente,   :Linha,   :DataSaida,   :HoraSaida,   :Sentido,   :Origem,"
    "   :Destino,   :Embarque,   :Desembarque,   :TipoVeiculo_Id,   :Poltrona,   :PodeSobreporReserva,   :Passagem_Id,"
    "   :DataViagem,   :HoraViagem,   NULL,   NULL);";
// Its nine parameters are exactly those PrepararChamada binds, so Desmarcar has nothing to add.
const char* const kSqlDesmarcar =
    "CALL Proc_DesmarcarPoltrona(   :Agencia,   :Agente,   :Linha,   :DataSaida,   :HoraSaida,   :Sentido,   :Embarque,"
    "   :Desembarque,   :Poltrona);";

} // namespace

namespace zumarcacao {

void TZuMarcacaoPoltronaBase::MarcarCom(const Chamada& c)
{
    db::Query q;
    zupoltrona::PrepararChamada(q, *this, c.Terceira ? kSqlMarcar3 : kSqlMarcar12);
    // These three names exist in kSqlMarcar3 alone, so this test must match the choice of text
    // above.
    if (c.Terceira) {
        q.ParamByName("Origem").SetAsString(c.Origem);
        q.ParamByName("Destino").SetAsString(c.Destino);
        q.ParamByName("TipoVeiculo_Id").SetAsInteger(c.TipoVeiculo_Id); // sent as it is, 0 too
    }
    q.ParamByName("PodeSobreporReserva").SetAsInteger(PodeSobreporReserva ? 1 : 0);
    zupoltrona::InteiroOuNulo(q.ParamByName("Passagem_Id"), Passagem_Id);
    // Date and time go as separate parameters, each cut from its own field: 45000.75 in both gives
    // day 45000 and 18:00.
    q.ParamByName("DataViagem").SetAsDate(rtl::DateOf(c.DataViagem));
    q.ParamByName("HoraViagem").SetAsTime(rtl::TimeOf(c.HoraViagem));
    // Opened rather than executed, because the routine answers with a row holding Mensagem and
    // Semaforo_Id.
    q.Open();
    auto& mensagem = q.FieldByName("Mensagem");
    // A NULL message means the seat was locked; any other, even an empty one, raises here, before
    // FSemaforo_Id is touched.
    if (!mensagem.IsNull()) GerarErro(mensagem.AsString());
    FSemaforo_Id = q.FieldByName("Semaforo_Id").AsInteger();
}

void TZuMarcacaoPoltronaBase::Desmarcar()
{
    db::Query q;
    zupoltrona::PrepararChamada(q, *this, kSqlDesmarcar);
    q.ExecSQL();
}

} // namespace zumarcacao

void TZuMarcacaoPoltrona::Marcar()
{
    Chamada c;
    c.DataViagem = DataSaida;
    c.HoraViagem = HoraSaida;
    MarcarCom(c);
}

void TZuMarcacaoPoltrona_V2::Marcar()
{
    Chamada c;
    c.DataViagem = DataViagem;
    c.HoraViagem = HoraViagem;
    MarcarCom(c);
}

void TZuMarcacaoPoltrona_V3::Marcar()
{
    Chamada c;
    c.Origem = Origem;
    c.Destino = Destino;
    c.TipoVeiculo_Id = TipoVeiculo_Id;
    c.DataViagem = DataViagem;
    c.HoraViagem = HoraViagem;
    // Selects kSqlMarcar3; without it the journey's ends and the vehicle type would not be sent.
    c.Terceira = true;
    MarcarCom(c);
}
