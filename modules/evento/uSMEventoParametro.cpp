// TSMEvento: the Parametro reader for clients and the agency restriction of look-ups.
#include "common/ZuDialogs.h"
#include "host/uParametrosReservados.h"
#include "modules/evento/EventoFiltro.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The row of the name: its value, whether the setting is restricted to some agencies, and whether
// the agency of the code is one of them.
const std::string kSqlParametro =
    "SELECT Parametro.Valor,"
    " EXISTS(SELECT 1 FROM ParametroSeccionamento"
    " WHERE ParametroSeccionamento.Parametro_Id = Parametro.Id) AS ExisteSeccionamento,"
    " EXISTS(SELECT 1 FROM ParametroSeccionamento"
    " JOIN Seccionamento ON Seccionamento.Id = ParametroSeccionamento.Seccionamento_Id"
    " WHERE ParametroSeccionamento.Parametro_Id = Parametro.Id"
    " AND Seccionamento.Codigo = :Seccionamento_Codigo) AS SeccionamentoOk";
const std::string kSqlDeParametro = " FROM Parametro WHERE Parametro.Nome = :Nome";

} // namespace

std::string TSMEvento::Parametro(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return LerParametro(Nome, Seccionamento_Codigo, false);
}

std::string TSMEvento::ParametroCliente(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return LerParametro(Nome, Seccionamento_Codigo, true);
}

std::string TSMEvento::LerParametro(const std::string& Nome, const std::string& Seccionamento_Codigo, bool cliente)
{
    db::TParamValues params{{"Nome", Nome}, {"Seccionamento_Codigo", Seccionamento_Codigo}};
    std::string sql = kSqlParametro;
    // For a client the row found also says whether it holds a credential, by the database's own
    // comparison of names: any spelling that finds the row finds it reserved.
    if (cliente) sql += ", " + host::CondicaoParametroReservado("Parametro.Nome", params) + " AS Reservado";
    auto q = Abrir(false, sql + kSqlDeParametro, params);
    if (q->IsEmpty()) GerarErroFmt("Parametro não configurado: %s", {Nome});
    if (cliente && q->FieldByName("Reservado").AsInteger() != 0) host::GerarErroParametroReservado(Nome);
    if (q->FieldByName("ExisteSeccionamento").AsInteger() != 0 && q->FieldByName("SeccionamentoOk").AsInteger() == 0)
        return std::string();
    return q->FieldByName("Valor").AsString();
}

std::string TSMEvento::FiltroSetor(const std::string& CampoSeccionamento_Id)
{
    if (!evento::ReferenciaDeColunaValida(CampoSeccionamento_Id))
        GerarErroFmt("Campo inválido para o filtro de setor: %s", {evento::TextoParaMensagem(CampoSeccionamento_Id)});
    return rtl::StringReplace(evento::ModeloFiltroSetor(), "<CampoSeccionamento_Id>", CampoSeccionamento_Id,
                              rtl::rfReplaceAll | rtl::rfIgnoreCase);
}
