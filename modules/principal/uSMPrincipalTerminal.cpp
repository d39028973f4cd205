// TSMPrincipal: the terminals of the point of sale (SeccionamentoPdv rows), their authorization at
// agencies under restriction, the application server of each client and the screen size of a
// terminal. Everything runs on the session's write connection unless told otherwise.
#include "common/ZuDialogs.h"
#include "common/ZuSHA256.h"
#include "host/uConexaoDataSnap.h"
#include "host/uConfigLocal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rpc/CallContext.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>

namespace {

const char* const kSqlTerminalExato =
    "SELECT SeccionamentoPdv.Id FROM SeccionamentoPdv"
    " WHERE SeccionamentoPdv.Seccionamento_Id = :Seccionamento_Id"
    "   AND SeccionamentoPdv.Terminal = :Terminal"
    "   AND NumeroHD = :NumeroHD";
const char* const kSqlTerminalNome =
    "SELECT SeccionamentoPdv.Id FROM SeccionamentoPdv"
    " WHERE SeccionamentoPdv.Seccionamento_Id = :Seccionamento_Id"
    "   AND SeccionamentoPdv.Terminal = :Terminal ";
const char* const kSqlAtualizarV4 =
    "UPDATE SeccionamentoPdv SET NumeroHD = :NumeroHD, Versao = :Versao, Pdv = :Pdv,"
    " DataHoraAtualizacao = CURRENT_TIMESTAMP WHERE Id = :Id ";
const char* const kSqlInserirV4 =
    "INSERT INTO SeccionamentoPdv (Seccionamento_id, Terminal, NumeroHD, Pdv, Versao)"
    " VALUES (:Seccionamento_id, :Terminal, :NumeroHD, :Pdv, :Versao)";
const char* const kSqlVersaoHistorico =
    "SELECT Id FROM VersaoTerminalHistorico WHERE Sistema_Id = 2"
    "   AND SeccionamentoPdv_Id = :SeccionamentoPdv_Id AND Versao = :Versao ";
const char* const kSqlInserirVersaoHistorico =
    "INSERT INTO VersaoTerminalHistorico (SeccionamentoPdv_Id, Sistema_Id, Versao)"
    " VALUES (:SeccionamentoPdv_Id, :Sistema_Id, :Versao) ";

const char* const kSqlTerminalLogin =
    "SELECT Id, IP FROM SeccionamentoPDV"
    " WHERE Terminal = :Terminal AND NumeroHD = :NumeroHD AND Seccionamento_id = :Seccionamento_id ";
const char* const kSqlInserirTerminalLogin =
    "INSERT INTO ZGV.SeccionamentoPdv (Seccionamento_id, Terminal, Pdv, NumeroHD, IP, Versao)"
    " VALUES (:Seccionamento_id, :Terminal, 0, :NumeroHD, :IP, :Versao)";

const char* const kParametroRestrito = "HabilitaSeccionamentoRestrito";
const char* const kSqlAgenciaRestrita =
    "SELECT ParametroSeccionamento.Id FROM ParametroSeccionamento"
    " JOIN Seccionamento ON Seccionamento.Id = ParametroSeccionamento.Seccionamento_Id"
    " JOIN Parametro ON Parametro.Id = ParametroSeccionamento.Parametro_Id"
    " WHERE Parametro.Nome = :Parametro_Nome AND Seccionamento.Codigo = :Seccionamento_Codigo ";
const char* const kSqlSituacaoTerminal =
    "SELECT SeccionamentoPdv_Id, Usuario_Id, Situacao, ChaveSistema, DataHoraRegistro"
    " FROM SeccionamentoPdvSituacao WHERE SeccionamentoPdv_Id = :pTerminal_Id"
    " ORDER BY DataHoraRegistro DESC LIMIT 1";
const char* const kErroAutorizacao = "Erro ao validar autorização do terminal: ";

// At most this many clients are found on a server before it gets one more.
constexpr std::int32_t kLimiteClientesServidor = 95;

std::unique_ptr<db::Query> AbrirEm(db::Connection* conexao, const std::string& sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, conexao, params);
}

db::Connection* Gravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }

// Runs a write statement; a database error raises the prefix and its message.
void Executar(const std::string& sql, const db::TParamValues& params, const std::string& prefixoErro)
{
    try {
        KorvaneServidor->ExecuteSQL(sql, Gravacao(), params);
    } catch (const std::exception& e) {
        GerarErro(prefixoErro + e.what());
    }
}

// The calling session's address as the connect event recorded it; "" when it is not listed.
std::string IPDaSessao()
{
    const std::string& sessao = rpc::CurrentSessionName();
    for (const TConexaoDataSnap& c : KorvaneServidor->ListaUsuarioCopia())
        if (c.Sessao == sessao) return c.IP;
    return {};
}

// The older registrations: look-ups in order, then the update of the first found or the insert; any
// database error answers false.
bool RegistrarSimples(const std::vector<std::pair<const char*, db::TParamValues>>& buscas, const char* atualizar,
                      db::TParamValues paramsAtualizar, const char* inserir, const db::TParamValues& paramsInserir)
{
    try {
        for (const auto& [sql, params] : buscas) {
            auto q = AbrirEm(Gravacao(), sql, params);
            if (q->IsEmpty()) continue;
            if (atualizar) {
                paramsAtualizar.push_back({"Id", q->FieldByName("Id").AsInteger()});
                KorvaneServidor->ExecuteSQL(atualizar, Gravacao(), paramsAtualizar);
            }
            return true;
        }
        KorvaneServidor->ExecuteSQL(inserir, Gravacao(), paramsInserir);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool TSMPrincipal::RegistrarTerminal(std::int32_t pSeccionamento_Id, const std::string& pTerminal)
{
    const db::TParamValues chave{{"Seccionamento_Id", pSeccionamento_Id}, {"Terminal", pTerminal}};
    return RegistrarSimples({{kSqlTerminalNome, chave}}, nullptr, {},
                            "INSERT INTO SeccionamentoPdv (Seccionamento_id, Terminal) VALUES (:Seccionamento_id, :Terminal) ",
                            {{"Seccionamento_id", pSeccionamento_Id}, {"Terminal", pTerminal}});
}

bool TSMPrincipal::RegistrarTerminal_v2(std::int32_t pSeccionamento_Id, const std::string& pTerminal, std::int32_t pPdv)
{
    const db::TParamValues chave{{"Seccionamento_Id", pSeccionamento_Id}, {"Terminal", pTerminal}};
    return RegistrarSimples({{kSqlTerminalNome, chave}}, "UPDATE SeccionamentoPdv SET Pdv = :Pdv WHERE Id = :Id ",
                            {{"Pdv", pPdv}},
                            "INSERT INTO SeccionamentoPdv (Seccionamento_id, Terminal, Pdv) VALUES (:Seccionamento_id, :Terminal, :Pdv) ",
                            {{"Seccionamento_id", pSeccionamento_Id}, {"Terminal", pTerminal}, {"Pdv", pPdv}});
}

bool TSMPrincipal::RegistrarTerminal_v3(std::int32_t pSeccionamento_Id, const std::string& pTerminal,
                                        const std::string& pNumeroHD, std::int32_t pPdv)
{
    const db::TParamValues chave{{"Seccionamento_Id", pSeccionamento_Id}, {"Terminal", pTerminal}};
    db::TParamValues exato = chave;
    exato.push_back({"NumeroHD", pNumeroHD});
    return RegistrarSimples({{kSqlTerminalExato, exato}, {kSqlTerminalNome, chave}},
                            "UPDATE SeccionamentoPdv SET NumeroHD = :NumeroHD, Pdv = :Pdv,"
                            " DataHoraAtualizacao = CURRENT_TIMESTAMP WHERE Id = :Id ",
                            {{"NumeroHD", pNumeroHD}, {"Pdv", pPdv}},
                            "INSERT INTO SeccionamentoPdv (Seccionamento_id, Terminal, NumeroHD, Pdv)"
                            " VALUES (:Seccionamento_id, :Terminal, :NumeroHD, :Pdv) ",
                            {{"Seccionamento_id", pSeccionamento_Id}, {"Terminal", pTerminal},
                             {"NumeroHD", pNumeroHD}, {"Pdv", pPdv}});
}

bool TSMPrincipal::RegistrarTerminal_v4(std::int32_t pSeccionamento_Id, const std::string& pTerminal,
                                        const std::string& pNumeroHD, const std::string& pVersao, std::int32_t pPdv)
{
    if (pSeccionamento_Id == 0) GerarErro("Registro de terminal: Seccionamento não informado 0");
    if (pTerminal.empty()) GerarErro("Registro de terminal: Terminal não informado " + pTerminal);
    if (pNumeroHD.empty()) GerarErro("Registro de terminal: Número série HD não informado " + pNumeroHD);

    const db::TParamValues chave{{"Seccionamento_Id", pSeccionamento_Id}, {"Terminal", pTerminal}};
    db::TParamValues exato = chave;
    exato.push_back({"NumeroHD", pNumeroHD});
    std::int32_t terminal = 0;
    auto q = AbrirEm(Gravacao(), kSqlTerminalExato, exato);
    if (q->IsEmpty()) q = AbrirEm(Gravacao(), kSqlTerminalNome, chave); // the disk was changed
    if (!q->IsEmpty()) {
        terminal = q->FieldByName("Id").AsInteger();
        Executar(kSqlAtualizarV4, {{"NumeroHD", pNumeroHD}, {"Versao", pVersao}, {"Pdv", pPdv}, {"Id", terminal}},
                 "Problemas ao atualizar Seccionamento PDV: ");
    } else {
        Executar(kSqlInserirV4,
                 {{"Seccionamento_id", pSeccionamento_Id}, {"Terminal", pTerminal}, {"NumeroHD", pNumeroHD},
                  {"Pdv", pPdv}, {"Versao", pVersao}},
                 "Erro ao gravar seccionamento PDV: ");
        terminal = KorvaneServidor->GetLastInsertId(Gravacao());
    }
    if (terminal == 0) GerarErro("Terminal ID não cadastrado ou indisponível: " + pTerminal + " - " + pNumeroHD);

    if (Parametro().AsBoolean("HabilitaLogAtualizacaoTerminal")) {
        const db::TParamValues versao{{"SeccionamentoPdv_Id", terminal}, {"Versao", pVersao}};
        if (AbrirEm(Gravacao(), kSqlVersaoHistorico, versao)->IsEmpty())
            Executar(kSqlInserirVersaoHistorico, {{"SeccionamentoPdv_Id", terminal}, {"Sistema_Id", 2}, {"Versao", pVersao}},
                     "Problemas ao inserir Versao terminal histórico: ");
    }
    return true;
}

std::int32_t TSMPrincipal::TerminalDoLogin(std::int32_t pSeccionamento_Id, const std::string& pTerminal,
                                           const std::string& pNumeroHD, const std::string& pVersao)
{
    const std::string ip = IPDaSessao();
    auto q = AbrirEm(Gravacao(), kSqlTerminalLogin,
                   {{"Terminal", pTerminal}, {"NumeroHD", pNumeroHD}, {"Seccionamento_id", pSeccionamento_Id}});
    if (q->IsEmpty() && pSeccionamento_Id != 0 && !pTerminal.empty() && !pNumeroHD.empty()) {
        Executar(kSqlInserirTerminalLogin,
                 {{"Seccionamento_id", pSeccionamento_Id}, {"Terminal", pTerminal}, {"NumeroHD", pNumeroHD},
                  {"IP", ip}, {"Versao", pVersao}},
                 "Error ao inserir seccionamento pdv: ");
        return AbrirEm(Gravacao(), "SELECT LAST_INSERT_ID() As Id", {})->FieldByName("Id").AsInteger();
    }
    if (q->IsEmpty()) return 0;
    const std::int32_t terminal = q->FieldByName("Id").AsInteger();
    if (q->FieldByName("IP").AsString() != ip)
        KorvaneServidor->ExecuteSQL("UPDATE SeccionamentoPdv SET IP = :IP WHERE Id = :Id", Gravacao(),
                                    {{"IP", ip}, {"Id", terminal}});
    return terminal;
}

std::string TSMPrincipal::GerarChaveSistema(const std::string& Texto)
{
    return SHA256Hex(Texto + "|" + ConfigLocal().SaltChaveSistema());
}

bool TSMPrincipal::TerminalAutorizado(std::int32_t pTerminal_Id, const std::string& pSeccionamento_Codigo)
{
    if (!Parametro().AsBoolean(kParametroRestrito, pSeccionamento_Codigo)) return true;
    try {
        db::Connection* leitura = KorvaneServidor->ConexaoMysqlLeitura();
        if (AbrirEm(leitura, kSqlAgenciaRestrita,
                  {{"Parametro_Nome", kParametroRestrito}, {"Seccionamento_Codigo", pSeccionamento_Codigo}})
                ->IsEmpty())
            return true;
        auto q = AbrirEm(Gravacao(), kSqlSituacaoTerminal, {{"pTerminal_Id", pTerminal_Id}});
        if (q->IsEmpty()) return false;
        const std::string situacao = q->FieldByName("Situacao").AsString();
        const std::string texto = std::to_string(q->FieldByName("SeccionamentoPdv_Id").AsInteger()) + "|" + situacao +
                                  "|" + std::to_string(q->FieldByName("Usuario_Id").AsInteger()) + "|" +
                                  rtl::FormatDateTime("yyyy-mm-dd hh:mm:ss:zzz",
                                                      q->FieldByName("DataHoraRegistro").AsDateTime());
        if (GerarChaveSistema(texto) != q->FieldByName("ChaveSistema").AsString())
            GerarErro(std::string(kErroAutorizacao) + "Chave inválida!");
        return situacao == "Ativo";
    } catch (const std::exception& e) {
        KorvaneServidor->LogServidor(kErroAutorizacao + std::string(e.what()));
        GerarErro(e.what());
    }
}

std::int32_t TSMPrincipal::VerificarConexaoDataSnap(std::int32_t pTerminal, const std::string& sIPCliente,
                                                    rpc::Out<std::string>& sIPServidor)
{
    sIPServidor = std::string();
    db::Connection* c = Gravacao();
    try {
        c->StartTransaction();
        try {
            std::int32_t id = 0;
            std::string servidor;
            auto q = AbrirEm(c, "SELECT * FROM ServidorConexao WHERE Id = :Id", {{"Id", pTerminal}});
            if (!q->IsEmpty() && pTerminal != 0) {
                id = q->FieldByName("Id").AsInteger();
                servidor = q->FieldByName("IPServidor").AsString();
            } else {
                for (const std::string& ip : ConfigLocal().ServidoresAplicacao()) {
                    auto n = AbrirEm(c, "SELECT COUNT(*) AS Quantidade FROM ServidorConexao WHERE IpServidor = :Ip ",
                                   {{"Ip", ip}});
                    if (n->FieldByName("Quantidade").AsInteger() > kLimiteClientesServidor) continue;
                    KorvaneServidor->ExecuteSQL("INSERT INTO ServidorConexao(IPServidor, IPCliente) VALUES (:IPServidor, :IPCliente)",
                                                c, {{"IPServidor", ip}, {"IPCliente", sIPCliente}});
                    id = KorvaneServidor->GetLastInsertId(c);
                    servidor = ip;
                    break;
                }
            }
            c->Commit();
            sIPServidor = servidor;
            return id;
        } catch (...) {
            c->Rollback();
            throw;
        }
    } catch (const std::exception&) {
        sIPServidor = std::string();
        return 0;
    }
}

void TSMPrincipal::GravarTamanhoTela(std::int32_t Seccionamento_Id, std::int32_t Tamanho_Largura,
                                     std::int32_t Tamanho_Altura, const std::string& Terminal_Nome)
{
    auto q = AbrirEm(Gravacao(),
                   "SELECT Id FROM TamanhoTela WHERE Terminal_Nome = :Terminal_Nome AND Seccionamento_Id = :Seccionamento_Id ",
                   {{"Terminal_Nome", Terminal_Nome}, {"Seccionamento_Id", Seccionamento_Id}});
    if (!q->IsEmpty()) return; // the first size recorded stays
    KorvaneServidor->ExecuteSQL("INSERT INTO TamanhoTela(Seccionamento_Id, Terminal_Nome, Tamanho_Largura, Tamanho_Altura)"
                                " VALUES (:Seccionamento_Id, :Terminal_Nome, :Tamanho_Largura, :Tamanho_Altura)",
                                Gravacao(),
                                {{"Seccionamento_Id", Seccionamento_Id}, {"Terminal_Nome", Terminal_Nome},
                                 {"Tamanho_Largura", Tamanho_Largura}, {"Tamanho_Altura", Tamanho_Altura}});
}
