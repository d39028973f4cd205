// The refusal of a ticket whose situation no longer allows a refund.
#include "modules/devolucao/SituacaoDevolucao.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace devolucao {

// Trims before comparing, so a padded "D " still matches; an unknown code comes back trimmed but
// otherwise unchanged.
std::string NomeSituacao(const std::string& SitBilh)
{
    const std::string s = rtl::Trim(SitBilh);
    if (s == "N") return "Normal";
    if (s == "D") return "Devolvida";
    if (s == "C") return "Cancelada";
    if (s == "S") return "Substituida";
    return s;
}

std::string RecusaSituacao(const std::string& SitBilh)
{
    const std::string s = rtl::Trim(SitBilh);
    // An empty text means no refusal; ConferirPassagemDevolvivel raises an error for anything
    // else.
    if (s == "N") return {};
    if (s == "D") return kMsgPassagemJaDevolvida;
    if (s == "C") return kMsgPassagemCancelada;
    // Reached by "S" and by codes without a message of their own: "S" ends in "está substituida.".
    return "A passagem informada está " + rtl::AnsiLowerCase(NomeSituacao(s)) + ".";
}

void ConferirPassagemDevolvivel(db::Connection* Conexao, std::int32_t Passagem_Id)
{
    // FOR UPDATE holds the ticket row until the transaction on Conexao ends, so a second refund
    // waits and then reads the new situation. Without an open transaction the lock would not
    // outlast the query.
    auto q = KorvaneServidor->GetDataSet("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE", Conexao,
                                         {{"Id", Passagem_Id}});
    if (q->IsEmpty()) GerarErro(kMsgPassagemNaoEncontrada);
    const std::string recusa = RecusaSituacao(q->FieldByName("SitBilh").AsString());
    if (!recusa.empty()) GerarErro(recusa);
}

} // namespace devolucao
