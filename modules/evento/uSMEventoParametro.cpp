// TSMEvento: the Parametro reader for clients and the agency restriction of look-ups.
#include "common/ZuDialogs.h"
#include "modules/evento/EventoFiltro.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Parameters that hold credentials of this server or of outside services: they stay on the server.
bool ParametroDeCredencial(const std::string& nome)
{
    if (rtl::SameText(nome, "DataSnapWebUser") || rtl::SameText(nome, "DataSnapWebPassword")) return true;
    for (const char* marca : {"senha", "password", "token", "secret", "apikey", "api_key"})
        if (rtl::ContainsText(nome, marca)) return true;
    return false;
}

} // namespace

std::string TSMEvento::Parametro(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    auto q = Abrir(false,
                   "SELECT Parametro.Valor,"
                   " EXISTS(SELECT 1 FROM ParametroSeccionamento"
                   " WHERE ParametroSeccionamento.Parametro_Id = Parametro.Id) AS ExisteSeccionamento,"
                   " EXISTS(SELECT 1 FROM ParametroSeccionamento"
                   " JOIN Seccionamento ON Seccionamento.Id = ParametroSeccionamento.Seccionamento_Id"
                   " WHERE ParametroSeccionamento.Parametro_Id = Parametro.Id"
                   " AND Seccionamento.Codigo = :Seccionamento_Codigo) AS SeccionamentoOk"
                   " FROM Parametro WHERE Parametro.Nome = :Nome",
                   {{"Nome", Nome}, {"Seccionamento_Codigo", Seccionamento_Codigo}});
    if (q->IsEmpty()) GerarErroFmt("Parametro não configurado: %s", {Nome});
    if (q->FieldByName("ExisteSeccionamento").AsInteger() != 0 && q->FieldByName("SeccionamentoOk").AsInteger() == 0)
        return std::string();
    return q->FieldByName("Valor").AsString();
}

std::string TSMEvento::ParametroCliente(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    if (ParametroDeCredencial(Nome)) GerarErroFmt("Parametro reservado ao servidor: %s", {Nome});
    return Parametro(Nome, Seccionamento_Codigo);
}

std::string TSMEvento::FiltroSetor(const std::string& CampoSeccionamento_Id)
{
    if (!evento::ReferenciaDeColunaValida(CampoSeccionamento_Id))
        GerarErroFmt("Campo inválido para o filtro de setor: %s", {CampoSeccionamento_Id});
    return rtl::StringReplace(evento::ModeloFiltroSetor(), "<CampoSeccionamento_Id>", CampoSeccionamento_Id,
                              rtl::rfReplaceAll | rtl::rfIgnoreCase);
}
