#include "host/uParametro.h"

#include "host/uParametroSql.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <mutex>

namespace {

TKorvaneServidor& Servidor()
{
    if (!KorvaneServidor) throw rtl::Exception("Parametro: o serviço não foi criado");
    return *KorvaneServidor;
}

// The shared local connection, reopened when it was found closed. The caller holds its lock.
db::Connection* ConexaoLocal(TKorvaneServidor& servidor)
{
    db::Connection* conexao = nullptr;
    try {
        conexao = servidor.ConexaoMysqlGravacaoLocal();
        if (!conexao) throw rtl::Exception("conexão local indisponível");
        if (!conexao->Connected()) {
            conexao->Close();
            conexao = servidor.ConexaoMysqlGravacaoLocal(); // the query opens it anew
        }
    } catch (const std::exception& e) {
        servidor.LogServidor(std::string("Erro ao recuperar retornar conexão local: ") + e.what());
        conexao = servidor.ConexaoMysqlGravacaoLocal();
        // Only a connection actually had is reported as restored; without one the query fails.
        if (conexao) servidor.LogServidor("Conexão local restabelecida com sucesso.");
    }
    return conexao;
}

// The value of the setting for the agency, read on the connection.
std::string LerValor(db::Connection* conexao, const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(parametrosql::kSqlParametro);
    q.SetLeituraDeReferencia(true);
    q.ParamByName("Nome").SetAsString(Nome);
    q.ParamByName("Seccionamento_Codigo").SetAsString(Seccionamento_Codigo);
    q.Open();
    if (q.IsEmpty()) throw EParametroNaoConfigurado("Parametro não configurado: " + Nome);
    const bool existeSeccionamento = q.FieldByName("ExisteSeccionamento").AsInteger() != 0;
    const bool seccionamentoOk = q.FieldByName("SeccionamentoOk").AsInteger() != 0;
    std::string valor = existeSeccionamento && !seccionamentoOk ? std::string() : q.FieldByName("Valor").AsString();
    q.Close();
    return valor;
}

} // namespace

std::string TParametro::AsString(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    if (FConexao) return LerValor(FConexao, Nome, Seccionamento_Codigo);
    TKorvaneServidor& servidor = Servidor();
    // Inside a call whose session holds its write connection, that connection answers, so that
    // sessions reading settings at once do not queue behind the shared connection's lock. A session
    // without one yet (logging in, or past the connection cap) reads over the shared connection.
    if (db::Connection* daSessao = servidor.ConexaoMysqlGravacaoExistente())
        return LerValor(daSessao, Nome, Seccionamento_Codigo);
    std::lock_guard lock(servidor.LockConexaoLocal());
    return LerValor(ConexaoLocal(servidor), Nome, Seccionamento_Codigo);
}

std::string TParametro::AsString(const std::string& Nome) { return AsString(Nome, ""); }

bool TParametro::AsBoolean(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    const std::string valor = AsString(Nome, Seccionamento_Codigo);
    for (const char* verdadeiro : {"S", "Sim", "True", "true", "1"})
        if (rtl::SameText(valor, verdadeiro)) return true;
    return false;
}

bool TParametro::AsBoolean(const std::string& Nome) { return AsBoolean(Nome, ""); }

std::int32_t TParametro::AsInteger(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return rtl::StrToInt(rtl::Trim(AsString(Nome, Seccionamento_Codigo)));
}

std::int32_t TParametro::AsInteger(const std::string& Nome) { return AsInteger(Nome, ""); }

rtl::Currency TParametro::AsCurrency(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return rtl::StrToCurr(rtl::Trim(AsString(Nome, Seccionamento_Codigo)));
}

rtl::Currency TParametro::AsCurrency(const std::string& Nome) { return AsCurrency(Nome, ""); }

double TParametro::AsFloat(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return static_cast<double>(rtl::StrToFloat(rtl::Trim(AsString(Nome, Seccionamento_Codigo))));
}

double TParametro::AsFloat(const std::string& Nome) { return AsFloat(Nome, ""); }

rtl::TDateTime TParametro::AsDate(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return rtl::StrToDate(rtl::Trim(AsString(Nome, Seccionamento_Codigo)));
}

rtl::TDateTime TParametro::AsDate(const std::string& Nome) { return AsDate(Nome, ""); }

rtl::TDateTime TParametro::AsTime(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return rtl::StrToTime(rtl::Trim(AsString(Nome, Seccionamento_Codigo)));
}

rtl::TDateTime TParametro::AsTime(const std::string& Nome) { return AsTime(Nome, ""); }

rtl::TDateTime TParametro::AsDateTime(const std::string& Nome, const std::string& Seccionamento_Codigo)
{
    return rtl::StrToDateTime(rtl::Trim(AsString(Nome, Seccionamento_Codigo)));
}

rtl::TDateTime TParametro::AsDateTime(const std::string& Nome) { return AsDateTime(Nome, ""); }

TParametro& Parametro()
{
    // A function-local static is created once, under the runtime's lock, whatever threads race.
    static TParametro instancia;
    return instancia;
}
