// TSMPessoa: the pass and special-seat checks asked before a seat is marked for a gratuity. They only
// read (no transaction, no writes); the decision on a count is the caller's, except where a method
// raises its own refusal.
//
// A seated valid ticket is a legacy ticket row with situation "N", a travel date and a seat above 0
// (an open-date ticket has none). A trip is its line code, direction, departure date and time.
#include "common/ZuDialogs.h"
#include "host/uParametro.h"
#include "host/uPasse.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr bool R = false; // every check reads on the session's read connection

// Both fragments start with a space and end without one, so each query that joins them has to
// supply its own " AND" between them.
const char* const kBilheteValido =
    " MSGPA50.SitBilh = 'N' AND MSGPA50.Viagem IS NOT NULL AND MSGPA50.Poltrona > 0";
// The four parameter names here must stay the same as those that Viagem() binds.
const char* const kDaViagem =
    " MSGPA50.CodLin = :CodLin AND MSGPA50.Sentido = :Sentido AND MSGPA50.Saida = :Saida AND MSGPA50.HorInic = :HorInic";

// Splits one departure moment into the separate date and time columns of the ticket table. A
// departure at 14:30 binds HorInic as "14:30:00", and Saida carries the day alone.
db::TParamValues Viagem(const std::string& linha, const std::string& sentido, rtl::TDateTime saida)
{
    return {{"CodLin", linha},
            {"Sentido", sentido},
            {"Saida", rtl::FormatDateTime("yyyy-mm-dd", saida)},
            {"HorInic", rtl::FormatDateTime("hh:nn:ss", saida)}};
}

// Limits of open free tickets of a ticket type without a row of its own.
constexpr std::int32_t kQtdItinerarioPadrao = 1;
// Used together with the itinerary default when TipoBilheteQtdMarcacao has no row for the ticket
// type.
constexpr std::int32_t kQtdTotalPadrao = 4;

} // namespace

// Only forwards to the host's routine of the same name.
void TSMPessoa::VerificarTrechosPasse(std::int32_t PessoaPasse_Id, const std::string& Codigo, const std::string& Tipo)
{
    // The host:: qualifier is required: without it the name would find this method itself and
    // recurse without end.
    host::VerificarTrechosPasse(PessoaPasse_Id, Codigo, Tipo);
}

// Counts the trip's seated free tickets (fare 0) of three ticket types in one pass over the table.
// A CASE without ELSE gives NULL, which COUNT skips, so tickets of types 11, 11 and 06 give 2, 1
// and 0. No limit is compared here.
void TSMPessoa::VerificarLimitePoltronaEspecial(const std::string& Linha_Codigo, const std::string& Sentido,
                                                rtl::TDateTime DataHoraSaida, rpc::Out<std::int32_t>& QtdIdoso,
                                                rpc::Out<std::int32_t>& QtdDeficiente, rpc::Out<std::int32_t>& QtdJovem)
{
    auto q = Abrir(R,
                   std::string("SELECT COUNT(CASE WHEN MSGPA50.TipoBilh = '11' THEN 1 END) AS QtdIdoso,"
                               " COUNT(CASE WHEN MSGPA50.TipoBilh = '06' THEN 1 END) AS QtdDeficiente,"
                               " COUNT(CASE WHEN MSGPA50.TipoBilh = '10' THEN 1 END) AS QtdJovem"
                               " FROM MyOrb.MSGPA50 WHERE") +
                       kDaViagem + " AND" + kBilheteValido + " AND MSGPA50.Tarifa = 0",
                   Viagem(Linha_Codigo, Sentido, DataHoraSaida));
    // An aggregate without GROUP BY returns one row even when no ticket matches, so the fields can
    // be read without an IsEmpty test and an empty trip gives zeros.
    QtdIdoso = q->FieldByName("QtdIdoso").AsInteger();
    QtdDeficiente = q->FieldByName("QtdDeficiente").AsInteger();
    QtdJovem = q->FieldByName("QtdJovem").AsInteger();
}

// Counts the seats that one pass already holds on one exact trip, through the rows linking passes
// to tickets. Unlike VerificarLimitePoltronaEspecial it does not test the fare, and it leaves the
// decision to the caller.
std::int32_t TSMPessoa::VerificarLimitePoltronaPasse(std::int32_t PessoaPasse_Id, const std::string& Linha_Codigo,
                                                     const std::string& Sentido, rtl::TDateTime DataHoraSaida)
{
    db::TParamValues v = Viagem(Linha_Codigo, Sentido, DataHoraSaida);
    // The trip's four values are extended with the pass, since this query uses all five
    // parameters.
    v.emplace_back("PessoaPasse_Id", PessoaPasse_Id);
    auto q = Abrir(R,
                   std::string("SELECT COUNT(*) AS Qtd FROM PessoaPassePassagem"
                               " JOIN MyOrb.MSGPA50 ON MSGPA50.Id = PessoaPassePassagem.MSGPA50_Id"
                               " WHERE PessoaPassePassagem.PessoaPasse_Id = :PessoaPasse_Id AND") +
                       kDaViagem + " AND" + kBilheteValido,
                   v);
    return q->FieldByName("Qtd").AsInteger();
}

// Counts the pass's seated tickets for the whole departure day, on any line and at any time: only
// the date part of DataHoraSaida is bound. Unlike VerificarLimitePoltronaPasse it raises the
// refusal itself, so a returned count is below the limit.
std::int32_t TSMPessoa::VerificarLimitePoltronaPasse_v2(std::int32_t PessoaPasse_Id, rtl::TDateTime DataHoraSaida)
{
    // Only passes of kind "Normal" are held to the daily limit; for the others the count is 0.
    auto q = Abrir(R,
                   std::string("SELECT COUNT(*) AS Qtd FROM PessoaPasse"
                               " JOIN PessoaPassePassagem ON PessoaPassePassagem.PessoaPasse_Id = PessoaPasse.Id"
                               " JOIN MyOrb.MSGPA50 ON MSGPA50.Id = PessoaPassePassagem.MSGPA50_Id"
                               " WHERE PessoaPasse.Id = :PessoaPasse_Id AND PessoaPasse.Tipo = 'Normal'"
                               " AND MSGPA50.Saida = :Saida AND") +
                       kBilheteValido,
                   {{"PessoaPasse_Id", PessoaPasse_Id}, {"Saida", rtl::FormatDateTime("yyyy-mm-dd", DataHoraSaida)}});
    // The count covers tickets already marked, not the one being asked for. With a setting of 2, a
    // count of 1 is returned and a count of 2 is refused.
    const std::int32_t qtd = q->FieldByName("Qtd").AsInteger();
    // The text says "duas vezes" whatever the setting holds.
    if (qtd >= Parametro().AsInteger("QtdMaxPasseLivreNormal")) GerarErro("O passe já esta marcado duas vezes para este dia.");
    return qtd;
}

// Checks two limits on a person's open free tickets: the total of the type and the number on the
// wanted itinerary. The ticket list is returned whether or not a limit is reached, so the refusal
// is known only from sMsg, which stays empty when both checks pass.
rtl::Variant TSMPessoa::ValidarPessoaQuantidadeDeViagens(std::int32_t pPessoa_Id, const std::string& sTipoBilhete,
                                                         const std::string& sOrigem, const std::string& sDestino,
                                                         rpc::Out<std::string>& sMsg)
{
    std::int32_t qtdItinerario = kQtdItinerarioPadrao;
    std::int32_t qtdTotal = kQtdTotalPadrao;
    auto limites = Abrir(R,
                         "SELECT TipoBilheteQtdMarcacao.QtdItinerario, TipoBilheteQtdMarcacao.QtdTotal"
                         " FROM TipoBilheteQtdMarcacao JOIN TipoBilhete ON TipoBilhete.Id = TipoBilheteQtdMarcacao.TipoBilhete_Id"
                         " WHERE TipoBilhete.Codigo = :Codigo",
                         {{"Codigo", sTipoBilhete}});
    // A row of the type replaces both defaults together; without one, 1 per itinerary and 4 in
    // total apply.
    if (!limites->IsEmpty()) {
        qtdItinerario = limites->FieldByName("QtdItinerario").AsInteger();
        qtdTotal = limites->FieldByName("QtdTotal").AsInteger();
    }
    std::string msg;

    // The person's open free tickets of the type: from today on, not yet boarded.
    auto q = Abrir(R,
                   "SELECT MSGPA50Complemento.Pessoa_Id, Pessoa.Nome AS Pessoa_Nome, PessoaFisica.CPF AS Pessoa_CPF,"
                   " MSGPA50.Codigo, MSGPA50.Modelo, MSGPA50.Serie, MSGPA50.Bilhete, MSGPA50.Viagem, MSGPA50.Saida,"
                   " MSGPA50.HorInic, MSGPA50.HorPart, MSGPA50.CodOrig, MSGPA50.CodDes,"
                   " CONCAT(Origem.Codigo, ' - ', Origem.Nome) AS Origem,"
                   " CONCAT(Destino.Codigo, ' - ', Destino.Nome) AS Destino,"
                   " MSGPA50.TipoBilh AS TipoBilhete, MSGPA50.SitBilh AS SituacaoBilhete"
                   " FROM MyOrb.MSGPA50"
                   " JOIN MyOrb.MSGPA50Complemento ON MSGPA50Complemento.MSGPA50_Id = MSGPA50.Id"
                   " JOIN Pessoa ON Pessoa.Id = MSGPA50Complemento.Pessoa_Id"
                   " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                   " LEFT JOIN Seccionamento AS Origem ON Origem.Codigo = MSGPA50.CodOrig"
                   " LEFT JOIN Seccionamento AS Destino ON Destino.Codigo = MSGPA50.CodDes"
                   " WHERE MSGPA50Complemento.Pessoa_Id = :Pessoa_Id AND MSGPA50.Viagem >= CURRENT_DATE"
                   " AND MSGPA50.SitBilh = 'N' AND MSGPA50.Tarifa = 0 AND MSGPA50.TipoBilh = :TipoBilh"
                   " AND NOT EXISTS(SELECT 1 FROM EmbarqueItem WHERE EmbarqueItem.MSGPA50_Id = MSGPA50.Id)"
                   " ORDER BY MSGPA50.CodOrig, MSGPA50.Viagem, MSGPA50.HorInic",
                   {{"Pessoa_Id", pPessoa_Id}, {"TipoBilh", sTipoBilhete}});
    // The text says 4 whatever the limit holds.
    if (q->RecordCount() >= qtdTotal) msg = "Não é permitido marcar mais de 4 passagens e não ter viagens concluídas.\r\n";
    // Origin and destination must both match, so a ticket for the return direction counts as
    // another itinerary.
    std::int32_t mesmoItinerario = 0;
    for (q->First(); !q->Eof(); q->Next())
        if (rtl::SameText(q->FieldByName("CodOrig").AsString(), sOrigem) &&
            rtl::SameText(q->FieldByName("CodDes").AsString(), sDestino))
            ++mesmoItinerario;
    // Appended rather than assigned, so both messages reach the caller when both limits are met.
    // With the default of 1, a single open ticket on the itinerary is enough.
    if (mesmoItinerario >= qtdItinerario)
        msg += "Já existe uma ou mais passagem(ns) marcada(s) para o itinerário desejado!\r\n";
    sMsg = msg;
    // The loop left the cursor past the last row, so it is moved back before the dataset is handed
    // over.
    q->First();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Gives the end date of a validity period now in force for a confirmed pass, or 0 when there is
// none to give.
rtl::TDateTime TSMPessoa::VerificarPasseVigenciaFinal(std::int32_t PessoaPasse_Id)
{
    auto q = Abrir(R,
                   "SELECT Vigencia.DataFinal FROM PessoaPasse"
                   " JOIN PessoaPasseVigencia ON PessoaPasseVigencia.PessoaPasse_Id = PessoaPasse.Id"
                   " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
                   " WHERE PessoaPasse.Id = :PessoaPasse_Id AND PessoaPasse.Confirmado = 1 AND " +
                       host::CondicaoVigente() + " LIMIT 1",
                   {{"PessoaPasse_Id", PessoaPasse_Id}});
    // An unknown or unconfirmed pass, one with no period in force and a period without an end date
    // all come back as 0, so the caller cannot tell them apart and must test for 0 before
    // comparing dates.
    if (q->IsEmpty() || q->FieldByName("DataFinal").IsNull()) return rtl::TDateTime(0);
    return q->FieldByName("DataFinal").AsDateTime();
}
