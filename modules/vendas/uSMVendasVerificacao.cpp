// TSMVendas: the checks a ticket detail passes before it becomes a ticket (seat, trip), the release
// and the refresh of its seat lock (MyOrb.MSGPA90), and the count of the special-type tickets sold on
// a departure. The checking objects are the schedule subsystem's (common/ZuVerificaPoltrona.h,
// common/ZuHorario.h); these methods only fill them from the detail.
#include "common/ZuDialogs.h"
#include "common/ZuHorario.h"
#include "common/ZuVerificaPoltrona.h"
#include "common/uClassDetalhePassagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <string>

namespace {

// The direction as the checking objects spell it: "1" outbound, anything else return.
std::string SentidoDoDetalhe(const TDetalhePassagem& p) { return p.Sentido == "1" ? "Ida" : "Volta"; }

const char* const kSqlLiberarSemaforo = "DELETE FROM MyOrb.MSGPA90 WHERE Id = :Id";
const char* const kSqlAtualizarSemaforo =
    "UPDATE MyOrb.MSGPA90 SET dGrav = CURRENT_DATE, cHoraGr = CURRENT_TIME, Sistema = 'ZGV' WHERE Id = :Id";

// The tickets in force with a seat on one departure, counted by special type ("06" disabled, "10"
// youth, "11" senior, "16" military free of charge; "10" and "18" student at a partial fare). A NULL
// fare is neither free nor partial.
const char* const kSqlPoltronasEspeciais =
    "SELECT COUNT(CASE WHEN P.TipoBilh = '06' AND P.Tarifa = 0 THEN 1 END) AS QtdDeficiente,"
    " COUNT(CASE WHEN P.TipoBilh = '10' AND P.Tarifa = 0 THEN 1 END) AS QtdJovem,"
    " COUNT(CASE WHEN P.TipoBilh = '11' AND P.Tarifa = 0 THEN 1 END) AS QtdIdoso,"
    " COUNT(CASE WHEN P.TipoBilh = '10' AND P.Tarifa > 0 THEN 1 END) AS QtdJovemParcial,"
    " COUNT(CASE WHEN P.TipoBilh = '16' AND P.Tarifa = 0 THEN 1 END) AS QtdMilitar,"
    " COUNT(CASE WHEN P.TipoBilh = '18' AND P.Tarifa > 0 THEN 1 END) AS QtdEstudanteParcial"
    " FROM MyOrb.MSGPA50 P"
    " WHERE P.CodLin = :Linha_Codigo AND P.Sentido = :Sentido AND P.Saida = :DataSaida AND P.HorInic = :HoraSaida"
    "   AND P.SitBilh = 'N' AND P.Viagem IS NOT NULL AND P.Poltrona > 0";

} // namespace

void TSMVendas::VerificarPoltronaPassagem(const TDetalhePassagem& Passagem, db::Connection* Conexao)
{
    if (Passagem.Poltrona == "00") return; // an open-date ticket holds no seat
    TZuVerificaPoltrona v;
    v.Connection = vendas::ConexaoDoChamador(Conexao);
    v.Passagem_Id = Passagem.MSGPA50_Id;
    v.Agencia = Passagem.CodAgExt;
    v.Agente = Passagem.Operador;
    v.Linha = Passagem.CodLin;
    v.DataSaida = Passagem.Saida;
    v.HoraSaida = Passagem.HorInic;
    v.Sentido = SentidoDoDetalhe(Passagem);
    v.Embarque = Passagem.CodEmb;
    v.Desembarque = Passagem.Desemb;
    v.PodeSobreporReserva = Passagem.PodeSobrepor;
    v.Poltrona = rtl::StrToInt(Passagem.Poltrona);
    v.Semaforo_Id = Passagem.Semaforo_Id;
    v.Verificar();
}

void TSMVendas::VerificarHorarioPassagem(const TDetalhePassagem& Passagem, db::Connection* Conexao,
                                         std::int32_t Conexao_Id)
{
    TZuHorarioVerifica v;
    v.Connection = vendas::ConexaoDoChamador(Conexao);
    v.Linha = Passagem.CodLin;
    v.Origem = Passagem.CodOrig;
    v.Destino = Passagem.CodDes;
    v.SetEmbarque(Passagem.CodEmb);
    v.SetDesembarque(Passagem.Desemb);
    v.SetSentido(SentidoDoDetalhe(Passagem));
    v.DataSaida = Passagem.Saida;
    v.HoraSaida = Passagem.HorInic;
    v.Categoria = Passagem.Categ;
    v.Poltrona = rtl::StrToInt(Passagem.Poltrona);
    v.Metodo = hvDataSaida;
    v.DataRef = rtl::Date();
    v.Conexao_Id = Conexao_Id;
    if (!v.Executar()) GerarErro(v.MsgErro());
}

void TSMVendas::LiberarSemaforoPoltrona(const TDetalhePassagem& Passagem, db::Connection* Conexao)
{
    try {
        vendas::Executar(vendas::ConexaoDoChamador(Conexao), kSqlLiberarSemaforo, {{"Id", Passagem.Semaforo_Id}});
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog("LiberarSemaforoPoltrona: " + std::string(e.what()));
        GerarErroFmt("Semaforo Id: %d não foi liberado", {Passagem.Semaforo_Id});
    }
}

void TSMVendas::VerificarPoltronaSemaforoEAtualiza(const std::shared_ptr<TDetalhePassagem>& Reserva)
{
    if (!Reserva) GerarErro("Reserva não informada.");
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    VerificarPoltronaPassagem(*Reserva, conexao);
    vendas::Executar(conexao, kSqlAtualizarSemaforo, {{"Id", Reserva->Semaforo_Id}});
}

rtl::Variant TSMVendas::QtdPoltronasEspeciaisPorTipo(const std::string& Linha_Codigo, const std::string& Sentido,
                                                     rtl::TDateTime DataSaida, rtl::TDateTime HoraSaida)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlPoltronasEspeciais,
                                                   {{"Linha_Codigo", Linha_Codigo},
                                                    {"Sentido", Sentido},
                                                    {"DataSaida", rtl::FormatDateTime("yyyy-mm-dd", DataSaida)},
                                                    {"HoraSaida", rtl::FormatDateTime("hh:nn", HoraSaida)}});
}
