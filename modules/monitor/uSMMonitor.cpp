// TSMMonitor: the probes, the database descriptions and the versions. The client packets are in
// uSMMonitorClientes.cpp.
#include "modules/monitor/uSMMonitor.h"

#include "common/ZuUtils.h"
#include "common/uTipo/Servico.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <utility>

namespace {

// The newest published release of the point of sale for every terminal, by the digits of its text.
const std::string kSqlVersaoPublicada =
    "SELECT Descricao AS NumeroVersao FROM Versao WHERE Publicada = 1 AND Ativo = 1 AND Sistema_Id = 2"
    " AND TipoAtualizacao = 'Todos' ORDER BY Func_Digits(Descricao) DESC LIMIT 1";

// DO evaluates its expression and returns no result set, which is why the probe can go through
// ExecSQL and touches no table.
const std::string kSqlTeste = "DO 0;";

// Shared by both database descriptions. The texts are taken by value and moved into the new
// object, which the caller then holds through the shared pointer.
std::shared_ptr<TConexaoBanco> ConexaoBanco(std::string endereco, std::string banco, std::int32_t porta,
                                            std::string usuario)
{
    auto c = std::make_shared<TConexaoBanco>();
    c->Endereco = std::move(endereco);
    c->Banco = std::move(banco);
    c->Porta = porta;
    c->Usuario = std::move(usuario);
    return c;
}

// Runs a statement that returns no rows. Errors are not caught here, and TesteBancoDados relies on
// that to notice a connection that does not answer.
void Executar(db::Connection* conexao, const std::string& sql)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    q.ExecSQL();
}

} // namespace

// Works in whole milliseconds and drops what is left below a minute. For 93,900,000 ms: one day
// (86,400,000) leaves 7,500,000, which is 2 hours; the remainder by the hour is 300,000, which is
// 5 minutes, giving "1 dia(s), 2 hora(s) e 5 minuto(s)".
std::string TextoTempoAtivo(rtl::TDateTime inicio, rtl::TDateTime agora)
{
    constexpr std::int64_t msMinuto = 60 * 1000, msHora = 60 * msMinuto, msDia = 24 * msHora;
    std::int64_t ms = rtl::DateTimeToMilliseconds(agora) - rtl::DateTimeToMilliseconds(inicio);
    if (ms < 0) ms = 0; // a clock set back
    // % and / have equal precedence and group from the left, so ms % msDia / msHora first removes
    // the whole days and then counts hours, from 0 to 23.
    return std::to_string(ms / msDia) + " dia(s), " + std::to_string(ms % msDia / msHora) + " hora(s) e " +
           std::to_string(ms % msHora / msMinuto) + " minuto(s)";
}

TSMMonitor::TSMMonitor() = default;
TSMMonitor::~TSMMonitor() = default;

// Needs no state or database: a call that gets this far has already shown that the server answers.
bool TSMMonitor::Ativo() { return true; }

std::string TSMMonitor::RetornaTempoAtivo() { return TextoTempoAtivo(KorvaneServidor->FDataHoraIncio, rtl::Now()); }

std::shared_ptr<TConexaoBanco> TSMMonitor::RetornaBancoGravacao()
{
    const TConfigLocal& ini = ConfigLocal();
    return ConexaoBanco(ini.SServidorGravacao(), ini.SBancoGravacao(), ini.SPortaGravacao(), ini.SUsuarioGravacao());
}

std::shared_ptr<TConexaoBanco> TSMMonitor::RetornaBancoLeitura()
{
    const TConfigLocal& ini = ConfigLocal();
    return ConexaoBanco(ini.SServidorLeitura(), ini.SBancoLeitura(), ini.SPortaLeitura(), ini.SUsuarioLeitura());
}

// Joins two sources: the version of the running executable and the release published in the
// database. A failing query is not caught, so it also costs the caller the server version.
std::shared_ptr<TDadosVersaoDatasnap> TSMMonitor::RetornaDadosVersao()
{
    auto dados = std::make_shared<TDadosVersaoDatasnap>();
    // On Linux /proc/self/exe is a link to the executable of the current process, so no install
    // path has to be known.
    dados->VersaoServidor = VersaoParaTexto(VersaoArquivo("/proc/self/exe"));
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kSqlVersaoPublicada);
    q->Open();
    // With no published release the field is left as the new object created it.
    if (!q->IsEmpty()) dados->VersaoCliente = q->FieldByName("NumeroVersao").AsString();
    return dados;
}

std::int32_t TSMMonitor::RetornaQtConexaoGravacao() { return KorvaneServidor->QtdConexoesGravacao(); }

std::int32_t TSMMonitor::RetornaQtConexaoLeitura() { return KorvaneServidor->QtdConexoesLeitura(); }

// The write connection is tried first, and a failure there ends the probe before the read
// connection is used, so false does not tell which of the two failed.
bool TSMMonitor::TesteBancoDados()
{
    try {
        Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlTeste);
        Executar(KorvaneServidor->ConexaoMysqlLeitura(), kSqlTeste);
        return true;
    } catch (...) {
        return false;
    }
}
