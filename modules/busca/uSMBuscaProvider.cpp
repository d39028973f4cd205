// TSMBusca: the query provider DSPBusca, which runs a client's SELECT on a read-only connection of its
// own account.
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/busca/ConsultaLivre.h"
#include "modules/busca/uSMBusca.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <string>

namespace {

// The session of the provider's connection: every transaction read only, each statement stopped after
// the cap, and the backslash an escape inside quotes (as the text's check reads it).
std::string SqlSessao(std::int32_t segundos)
{
    return "SET SESSION tx_read_only = 1, max_statement_time = " + std::to_string(std::max(1, segundos)) +
           ", sql_mode = TRIM(BOTH ',' FROM"
           " REPLACE(CONCAT(',', @@SESSION.sql_mode, ','), ',NO_BACKSLASH_ESCAPES,', ','))";
}

} // namespace

void TSMBusca::BeforeProviderCall(db::TDataSetProvider&)
{
    QBusca.Close();
    QBusca.SetSQL("");
    QBusca.SetConnection(nullptr);
    FecharConexaoBusca();
}

void TSMBusca::AbrirConexaoBusca()
{
    TConfigLocal& c = ConfigLocal();
    const std::string usuario = c.UsuarioBusca();
    if (usuario.empty()) throw rtl::Exception("Consulta não permitida: conta de banco da consulta não configurada.");
    db::ConnectionSettings s;
    s.Server = c.SServidorLeitura();
    s.Database = c.SBancoLeitura();
    s.Port = c.SPortaLeitura();
    s.UserName = usuario;
    s.Password = c.SenhaBusca();
    s.ConnectTimeoutSeconds = std::max(1, c.TempoLimiteConexaoBanco());
    auto conexao = std::make_unique<db::Connection>(s);
    conexao->ConnectionName = "ZGV_Busca";
    // A fresh connection would lack the session settings above: a lost one is not reopened.
    conexao->OnRecover = [] { return db::RecoverAction::Fail; };
    KorvaneServidor->PoolConexoes().Reservar();
    FReservada = true;
    FConexaoBusca = std::move(conexao);
    FConexaoBusca->Open();
    db::Query sessao;
    sessao.SetConnection(FConexaoBusca.get());
    sessao.ExecSQL(SqlSessao(c.TempoLimiteBusca()));
}

void TSMBusca::FecharConexaoBusca()
{
    if (FConexaoBusca) FConexaoBusca->Close();
    if (FReservada) KorvaneServidor->PoolConexoes().Liberar();
    FReservada = false;
}

void TSMBusca::DSPBuscaBeforeGetRecords(rtl::Variant& OwnerData)
{
    const std::string sql = busca::VerificarConsultaLivre(OwnerData.AsString());
    QBusca.Close();
    QBusca.SetConnection(nullptr);
    FecharConexaoBusca();
    try {
        AbrirConexaoBusca();
        QBusca.SetConnection(FConexaoBusca.get());
        QBusca.SetSQL(sql);
        FConexaoBusca->StartTransaction();
        QBusca.Open();
        FConexaoBusca->Commit();
    } catch (...) {
        QBusca.Close();
        FecharConexaoBusca(); // an open transaction rolls back with the connection
        throw;
    }
    // The rows are all fetched: the connection goes now, and the provider packs the open query.
    FecharConexaoBusca();
}
