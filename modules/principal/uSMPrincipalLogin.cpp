// TSMPrincipal: login of a point-of-sale user, session packets, permission checks with a login and
// the user-session rows that keep a user on one terminal at a time.
//
// A password is checked against its stored scramble (EncriptarSenha) byte for byte: the collation
// of the column ignores case and the scramble's alphabet holds both cases, so an equality under the
// collation would let distinct passwords match. Logins compare under the collation (case ignored).
// No password or scramble is ever written to a log.
#include "common/ZuCrypt.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uPermissao.h"
#include "host/uSMContainer.h"
#include "modules/principal/PrincipalSql.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

const char* const kCRLF = "\r\n";
// Also the answer to a wrong password when the caller did not ask for the two cases to be told
// apart.
const char* const kNaoCadastrado = "Usuário não cadastrado ou indisponível: %s";
const char* const kSenhaIncorreta = "Usuário ou senha estão incorretos";
const char* const kSenhaInvalidaPermissao = "Usuário não cadastrado ou senha inválida.";

// The user with that login and password: the password's scramble compared as bytes.
const char* const kSqlUsuarioSenha =
    "SELECT Usuarios.Ativo, Usuarios.IdUser, Usuarios.NaoExpirarSenha, Usuarios.Perfil,"
    " Seccionamento.Codigo AS Seccionamento_Codigo, Seccionamento.Id AS Seccionamento_Id"
    " FROM Usuarios"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = Usuarios.Seccionamento_Id"
    " WHERE Usuarios.Login = :Login AND BINARY Usuarios.Senha = :Senha";

// Has no password condition: it runs after kSqlUsuarioSenha found nothing, to learn whether the
// login at least exists.
const char* const kSqlLogin = "SELECT IdUser FROM Usuarios WHERE Login = :Login";

// CURRENT_DATE is the database server's date without a time, so several logins on one day leave
// the same value.
const char* const kSqlUltimoAcesso = "UPDATE Usuarios SET DataUltimoAcesso = CURRENT_DATE WHERE Iduser = :Usuario_Id ";

// Date and time of a change are separate columns, so both are needed in the ordering to find the
// latest of two changes on one day. The inner query adds the type of the user's own agency, and is
// null for a user without one.
const char* const kSqlUltimaAlteracaoSenha =
    "SELECT DataAlteracao, Usuario_Id_Alterador,"
    "  (SELECT Seccionamento.Tipo FROM Seccionamento"
    "    JOIN Usuarios ON Usuarios.Seccionamento_Id = Seccionamento.Id"
    "    WHERE Usuarios.IdUser = AlteracaoSenha.Usuario_Id) AS SeccionamentoTipo"
    " FROM AlteracaoSenha WHERE Usuario_Id = :Usuario_Id"
    " ORDER BY DataAlteracao DESC, HoraAlteracao DESC LIMIT 1";

// BETWEEN includes both ends: a leave from the 10th to the 20th still returns a row on the 20th.
// For an employee who is not active the dates do not matter.
const char* const kSqlAfastamento =
    "SELECT PessoaFuncionario.id, Afastamento.Motivo, PessoaFuncionario.Ativo"
    " FROM PessoaFuncionario"
    " JOIN PessoaFuncionarioAfastamento AS Afastamento ON"
    "   Afastamento.PessoaFuncionario_id = PessoaFuncionario.id AND Afastamento.Ativo"
    " JOIN Pessoa ON Pessoa.id = PessoaFuncionario.Pessoa_id"
    " JOIN Usuarios ON Usuarios.Pessoa_id_Funcionario = Pessoa.id"
    " WHERE Usuarios.Login = :Usuario_Login AND"
    "   ((NOT PessoaFuncionario.Ativo) OR CURRENT_DATE BETWEEN Afastamento.DataInicial AND Afastamento.DataFinal)";

// Contract (outsourced and travel agencies: none at all, or one "Ativo" that began by the day and
// still runs DiaLimite days) and the newest situation of the agency.
const std::string kSqlSeccionamento =
    "SELECT " + principal::kCondicaoContratoSeccionamento + " AS Contrato,"
    "  (SELECT IF(situacao = 'Bloqueada', FALSE, TRUE) FROM SeccionamentoSituacao"
    "    WHERE Seccionamento_Id = Seccionamento.Id ORDER BY id DESC LIMIT 1) AS Situacao"
    " FROM Seccionamento WHERE Seccionamento.Codigo = :Secc_Codigo";

// The session packet: the user, the agency with its town's state, the profile, the employee and,
// in the terminal form, the agency's terminal of that name.
const std::string kSessaoColunas =
    "SELECT Usuarios.IdUser AS Usuario_Id, Usuarios.Login AS Usuario_Login, Usuarios.Nome AS Usuario_Nome,"
    " Usuarios.Email AS Usuario_Email,"
    " Seccionamento.Id AS Seccionamento_Id, Seccionamento.Codigo AS Seccionamento_Codigo,"
    " Seccionamento.Nome AS Seccionamento_Nome, UF.Sigla AS Seccionamento_UF,"
    " Seccionamento.CodigoLojaTEF AS Seccionamento_CodigoLojaTEF,"
    " IF(Seccionamento.eRodoviaria, 1, 0) AS Seccionamento_eRodoviaria,"
    " IF(Seccionamento.eEmbarqueDesembarque, 1, 0) AS Seccionamento_eEmbarqueDesembarque,"
    " Perfil.IdUser AS Perfil_Id, Perfil.Nome AS Perfil_Nome,"
    " Pessoa.Id AS Funcionario_Id, PessoaFuncionario.Codigo AS Funcionario_Codigo,"
    " PessoaFuncionario.CodigoSAT AS Funcionario_CodigoSAT, Pessoa.Nome AS Funcionario_Nome,"
    " Pessoa.NomeUsual AS Funcionario_NomeUsual, PessoaFuncionario.TipoRMD AS Funcionario_TipoRMD";
// A sub-select with LIMIT 1 and not a join, so that an employee with several VoipRamal rows does
// not multiply the session row; the one with the lowest Id is taken.
const std::string kSessaoRamal =
    ", (SELECT VoipRamal.Ramal FROM VoipRamal WHERE VoipRamal.Pessoa_Id = Pessoa.Id ORDER BY VoipRamal.Id LIMIT 1)"
    " AS Funcionario_Ramal";
// UF_Sigla holds the same value as Seccionamento_UF in the column list above, under a second name.
const std::string kSessaoLocalidade = ", Localidade.CodigoIBGE, UF.Sigla AS UF_Sigla";
// Usable just together with kSessaoOrigemTerminal, which brings SeccionamentoPDV into the query.
// Teminal_NumeroHD is spelled this way in the packet, so readers have to ask for it by that name.
const std::string kSessaoTerminal =
    ", SeccionamentoPDV.Id AS Terminal_Id, SeccionamentoPDV.Terminal AS Terminal_Descricao,"
    " SeccionamentoPDV.NumeroHD AS Teminal_NumeroHD";
// A profile is itself a row of Usuarios, hence the self-join. The town is joined through the
// agency with an inner join, so a user without an agency gives no session row although the agency
// is left-joined.
const std::string kSessaoOrigem =
    " FROM Usuarios"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = Usuarios.Seccionamento_Id"
    " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " JOIN UF ON UF.Id = Localidade.UF_Id"
    " LEFT JOIN Usuarios AS Perfil ON Perfil.IdUser = Usuarios.Perfil"
    " LEFT JOIN Pessoa ON Pessoa.Id = Usuarios.Pessoa_Id_Funcionario"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id";
// Has to follow kSessaoOrigem, and gives one row per terminal of the agency until a WHERE on the
// terminal's name narrows it.
const std::string kSessaoOrigemTerminal =
    " LEFT JOIN SeccionamentoPDV ON SeccionamentoPDV.Seccionamento_Id = Seccionamento.Id";

// One row per user or profile (the aggregates only pick the one value of the group).
const char* const kSqlPermissoes =
    "SELECT ' ' AS X, Usuarios.IdUser, IF(MIN(Usuarios.Tipo) = 'U', 'Usuário', 'Perfil') AS Tipo,"
    " MIN(Permissoes.ObjName) AS ObJName, MIN(Usuarios.Nome) AS Nome,"
    " MIN(CONCAT(Seccionamento.Codigo, ' - ', Seccionamento.Nome)) AS Agencia"
    " FROM Permissoes"
    " JOIN Usuarios ON Usuarios.IdUser = Permissoes.IdUser"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = Usuarios.Seccionamento_Id"
    " WHERE Permissoes.ObjName = :ObjName AND Permissoes.Modulo = 'SISPDV'"
    "   AND COALESCE(Permissoes.Bloqueio, 0) = 0 AND Usuarios.Ativo = 1"
    " GROUP BY Usuarios.IdUser"
    " ORDER BY Tipo, Nome";

// The inner joins require an employee behind the login; a user who is not linked to one gives no
// row.
const char* const kSqlAutorizador =
    "SELECT PessoaFuncionario.CodigoSAT, UPPER(Pessoa.Nome) AS Nome"
    " FROM Usuarios"
    " JOIN Pessoa ON Pessoa.Id = Usuarios.Pessoa_Id_Funcionario"
    " JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
    " WHERE Usuarios.Login = :Login LIMIT 1";

// The lock lasts until the transaction ends, so this statement has an effect just between
// StartTransaction and Commit or Rollback on one connection.
const char* const kSqlTravarUsuario = "SELECT IdUser FROM Usuarios WHERE IdUser = :pUsuario_Id FOR UPDATE";
// One difference is enough: a session of PDV01 with disk A is another terminal for PDV01 with disk
// B and for PDV02 with disk A. A row equal in both is not returned, so logging in again on the
// same terminal is not refused.
const char* const kSqlSecaoOutroTerminal =
    "SELECT UsuarioSecao.Id, UsuarioSecao.Terminal, UsuarioSecao.NumeroHD FROM UsuarioSecao"
    " WHERE UsuarioSecao.Usuario_Id = :pUsuario_Id AND ((Terminal <> :pTerminal) OR (NumeroHD <> :pNumeroHD))";
const char* const kSqlSecaoApagarUsuario = "DELETE FROM UsuarioSecao WHERE Usuario_Id = :pUsuario_Id ";
const char* const kSqlSecaoInserir =
    "INSERT INTO UsuarioSecao (Usuario_Id, Terminal, NumeroHD) VALUES (:pUsuario_Id, :pTerminal, :pNumeroHD) ";
const char* const kSqlSecaoApagarId = "DELETE FROM UsuarioSecao WHERE Id = :Id ";
const char* const kSqlSecaoExiste = "SELECT Id FROM UsuarioSecao WHERE Id = :Id ";

const char* const kSecaoRegistrada = "Seção registrada com sucesso.";

// The caller owns the query and has to keep it alive while it reads fields; a query opened only
// for a test or a lock can be dropped at once.
std::unique_ptr<db::Query> AbrirEm(db::Connection* conexao, const std::string& sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, conexao, params);
}

db::Connection* Leitura() { return KorvaneServidor->ConexaoMysqlLeitura(); }
// The registration methods keep this pointer in a variable and pass it to each step, because lock,
// delete and insert must run on the connection that opened the transaction.
db::Connection* Gravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }

std::string Inativo(const std::string& login)
{
    return "Usuário " + login + " não está ativo no sistema." + kCRLF + kCRLF +
           "Favor entrar em contato com o suporte técnico!";
}

} // namespace

// Carries the user's row from LocalizarUsuario to the later login checks. When no user is found
// the defaults stay.
struct TSMPrincipal::TLoginUsuario {
    bool Ativo = false;
    std::int32_t IdUser = 0;
    bool NaoExpirarSenha = false;
    std::int32_t Perfil = 0;
    std::string Seccionamento_Codigo;
    // 0 stands for a user without an agency; the terminal login refuses on it.
    std::int32_t Seccionamento_Id = 0;
};

// The user of that login and password; without one, msg tells why (distinguirSenha: a known login
// with a wrong password gets its own text).
bool TSMPrincipal::LocalizarUsuario(const std::string& pUsuario, const std::string& pSenha, bool distinguirSenha,
                                    TLoginUsuario& u, std::string& msg)
{
    // The typed password is scrambled first and the database does the comparison, so the stored
    // scramble is not fetched. The query does not filter on Ativo.
    auto q = AbrirEm(Leitura(), kSqlUsuarioSenha, {{"Login", pUsuario}, {"Senha", EncriptarSenha(pSenha)}});
    if (q->IsEmpty()) {
        // The second query runs just when the caller wants the distinction. For a known login
        // "ana" with a wrong password, true gives kSenhaIncorreta and false gives kNaoCadastrado
        // with "ana" in it.
        if (distinguirSenha && !AbrirEm(Leitura(), kSqlLogin, {{"Login", pUsuario}})->IsEmpty())
            msg = kSenhaIncorreta;
        else
            msg = rtl::Format(kNaoCadastrado, {pUsuario});
        return false;
    }
    // An inactive user counts as found. The callers test this flag themselves, which lets them
    // fill the session packet before they refuse.
    u.Ativo = q->FieldByName("Ativo").AsBoolean();
    u.IdUser = q->FieldByName("IdUser").AsInteger();
    u.NaoExpirarSenha = q->FieldByName("NaoExpirarSenha").AsBoolean();
    u.Perfil = q->FieldByName("Perfil").AsInteger();
    u.Seccionamento_Codigo = q->FieldByName("Seccionamento_Codigo").AsString();
    u.Seccionamento_Id = q->FieldByName("Seccionamento_Id").AsInteger();
    return true;
}

// Writes msg when the password is close to its end or past it, and otherwise leaves it alone. Its
// callers treat a filled msg as a login that did not succeed.
void TSMPrincipal::AvisoVencimentoSenha(std::int32_t Usuario_Id, std::string& msg)
{
    auto q = AbrirEm(Leitura(), kSqlUltimaAlteracaoSenha, {{"Usuario_Id", Usuario_Id}});
    // A password never changed, or last set by someone else (an administrator), counts as long
    // expired: its expiry is day zero.
    rtl::TDateTime vencimento(0);
    if (!q->IsEmpty() && q->FieldByName("Usuario_Id_Alterador").AsInteger() == Usuario_Id) {
        // Outsourced agencies get extra days on top of the common term: with 30 and 15 configured,
        // their users have 45 days and others 30.
        std::int32_t dias = Parametro().AsInteger("TempoVencSenha");
        if (IgualTexto(q->FieldByName("SeccionamentoTipo").AsString(), "Agência Terceirizada"))
            dias += Parametro().AsInteger("TempoVencSenhaTerceiros");
        // The time of the change is dropped, so the term ends at midnight: a change on 1 March at
        // 14:00 with 30 days gives 31 March 00:00.
        vencimento = rtl::IncDay(rtl::DateOf(q->FieldByName("DataAlteracao").AsDateTime()), dias);
    }
    // The server's clock includes the time of day and Trunc cuts toward zero. With expiry on 31
    // March 00:00, 29 March 10:00 leaves 1.58 days, which becomes 1, and 30 March 10:00 leaves
    // 0.58, which becomes 0.
    const std::int64_t restantes = rtl::Trunc(static_cast<double>(vencimento) -
                                              static_cast<double>(KorvaneServidor->GetDataHoraServidor()));
    // Six whole days or more stay silent; with five the notice begins.
    if (restantes > 5) return;
    std::string dia;
    if (restantes == 0)
        dia = "hoje";
    else if (restantes == 1)
        dia = "amanhã";
    else
        dia = rtl::Format("em %d dias", {restantes});
    msg = rtl::Format("Sua senha vence %s.\rDeseja alterá-la agora?", {dia});
}

// Replaces whatever msg holds when a leave or an inactive employee is found, so it has to run
// after the password notice, which is less important. Without a row msg keeps its earlier text.
void TSMPrincipal::VerificarAfastamento(const std::string& pUsuario, std::string& msg)
{
    auto q = AbrirEm(Leitura(), kSqlAfastamento, {{"Usuario_Login", pUsuario}});
    if (q->IsEmpty()) return;
    // For an inactive employee the fixed text wins over the reason stored with the leave.
    const std::string motivo =
        q->FieldByName("Ativo").AsBoolean() ? q->FieldByName("Motivo").AsString() : std::string("Cadastro inativo.");
    msg = rtl::Format("Usuário sem acesso ao sistema por motivo de: %s", {motivo});
}

// Runs two checks on one agency row, and both may write msg. It does not clear the text first, so
// what earlier checks wrote survives when both pass.
void TSMPrincipal::VerificarSeccionamento(const std::string& Secc_Codigo, std::int32_t DiaLimite, std::string& msg)
{
    // Read once, so that the date tested in the query and the date shown in the message are the
    // same.
    const rtl::TDateTime agora = KorvaneServidor->GetDataHoraServidor();
    auto q = AbrirEm(Leitura(), kSqlSeccionamento,
                   {{"Secc_Codigo", Secc_Codigo}, {"DiaLimite", DiaLimite}, {"DataOperacao", rtl::DateOf(agora)}});
    // A code no agency has reads as 0 in both columns.
    const bool contrato = !q->IsEmpty() && q->FieldByName("Contrato").AsInteger() != 0;
    // The row with the highest id decides: an agency that was blocked and later got another
    // situation counts as released.
    const bool liberado = !q->IsEmpty() && q->FieldByName("Situacao").AsInteger() != 0;
    if (!contrato)
        msg = rtl::Format("Não existe contrato vigente em %s para o seccionamento %s.",
                          {rtl::FormatDateTime("dd/MM/yyyy", agora), Secc_Codigo});
    // Stands second on purpose of precedence: when the contract is missing and the agency is
    // blocked, the user reads that it is blocked.
    if (!liberado)
        msg = rtl::Format("Seccionamento %s bloqueado.\r\nFavor entrar em contato com o Comercial.", {Secc_Codigo});
}

// The check of the generations without a terminal; Sessao is null for the one without a packet.
bool TSMPrincipal::VerificarLoginComum(const std::string& pUsuario, const std::string& pSenha, bool distinguirSenha,
                                       std::string& msg, rtl::Variant* Sessao)
{
    // The result at the end is derived from msg being blank, so text left over from the caller
    // would turn a good login into a refusal.
    msg.clear();
    TLoginUsuario u;
    if (!LocalizarUsuario(pUsuario, pSenha, distinguirSenha, u, msg)) return false;
    // Filled before the checks below, so a login refused by them still returns its session packet;
    // a wrong login or password leaves Sessao untouched. A null pointer skips the query.
    if (Sessao) *Sessao = ConfiguraSessao(pUsuario);
    if (!u.Ativo) {
        msg = Inativo(pUsuario);
        return false;
    }
    // Users whose password does not expire skip both steps: neither the date of last access nor
    // the expiry notice applies to them here. The date is written before the leave and agency
    // checks, so it is also set when those refuse.
    if (!u.NaoExpirarSenha) {
        KorvaneServidor->ExecuteSQL(kSqlUltimoAcesso, Gravacao(), {{"Usuario_Id", u.IdUser}});
        AvisoVencimentoSenha(u.IdUser, msg);
    }
    // The order of these calls is the order of importance, since each later text replaces the one
    // before: expiry notice, leave, missing contract, blocked agency.
    VerificarAfastamento(pUsuario, msg);
    VerificarSeccionamento(u.Seccionamento_Codigo,
                           Parametro().AsInteger("PrazoLimiteEmDiasParaAcessoTerceiroVencido"), msg);
    // Even the mere notice that the password expires within days makes the result false. The
    // client has to read the text to tell it from a refusal.
    return rtl::Trim(msg).empty();
}

// Tests just the password and the Ativo flag. Expiry, leave and the agency's contract play no
// part, and the caller is not told why it failed.
bool TSMPrincipal::VerificaLogin(const std::string& Usuario, const std::string& Senha)
{
    auto q = AbrirEm(Leitura(), kSqlUsuarioSenha, {{"Login", Usuario}, {"Senha", EncriptarSenha(Senha)}});
    return !q->IsEmpty() && q->FieldByName("Ativo").AsBoolean();
}

// Tells a wrong password from an unknown login and returns no session packet.
bool TSMPrincipal::VerificaLoginNew(const std::string& pUsuario, const std::string& pSenha, rpc::Out<std::string>& pMsg)
{
    return VerificarLoginComum(pUsuario, pSenha, true, *pMsg, nullptr);
}

// Gives one text for an unknown login and for a wrong password, and fills Sessao.
bool TSMPrincipal::VerificaLoginNew2(const std::string& pUsuario, const std::string& pSenha,
                                     rpc::Out<std::string>& pMsg, rtl::Variant& Sessao)
{
    return VerificarLoginComum(pUsuario, pSenha, false, *pMsg, &Sessao);
}

// Accepts a third text but does not use it; otherwise it is VerificaLoginNew2 with the two login
// failures told apart.
bool TSMPrincipal::VerificaLoginNew3(const std::string& pUsuario, const std::string& pSenha, const std::string&,
                                     rpc::Out<std::string>& pMsg, rtl::Variant& Sessao)
{
    return VerificarLoginComum(pUsuario, pSenha, true, *pMsg, &Sessao);
}

// Works in two stages. User, agency and terminal are checked first, and a failure there stops
// before a session exists. Then the terminal's id is obtained, the packet is built and registered,
// and the remaining checks decide the result.
bool TSMPrincipal::VerificaLoginTerminalSeccionamento(const std::string& pUsuario, const std::string& pSenha,
                                                      const std::string& pVersao, const std::string& pTerminal,
                                                      const std::string& pNumeroHD, rpc::Out<std::string>& pMsg,
                                                      rtl::Variant& Sessao)
{
    // A reference into the out parameter, so what the helper checks write reaches the caller on
    // each exit.
    std::string& msg = *pMsg;
    msg.clear();
    const bool porTerminal = Parametro().AsBoolean("HabilitarLoginPorTerminal");
    const std::int32_t diaLimite = Parametro().AsInteger("PrazoLimiteEmDiasParaAcessoTerceiroVencido");

    TLoginUsuario u;
    if (!LocalizarUsuario(pUsuario, pSenha, true, u, msg)) return false;
    // Does not return yet: the terminal check may still replace this text, and both cases leave at
    // the common test below.
    if (u.Seccionamento_Id == 0) msg = "Atenção: Seccionamento não cadastrado para o usuário do sistema: " + pUsuario;
    if (porTerminal) {
        auto q = AbrirEm(Leitura(), "SELECT * FROM SeccionamentoPDV WHERE Terminal = :Terminal AND NumeroHD = :NumeroHD ",
                       {{"Terminal", pTerminal}, {"NumeroHD", pNumeroHD}});
        bool daAgencia = false;
        // The same terminal name and disk can be registered for several agencies, so the rows are
        // searched until their end and one of the user's own agency is enough.
        for (q->First(); !q->Eof(); q->Next())
            daAgencia = daAgencia || q->FieldByName("Seccionamento_Id").AsInteger() == u.Seccionamento_Id;
        if (!daAgencia)
            msg = std::string("Atenção: Terminal não configurado para o seccionamento.") + kCRLF + kCRLF +
                  "Terminal.: " + pTerminal + kCRLF + "Número série.: " + pNumeroHD;
    }
    // Nothing has been registered up to here. The later exits differ: there the session packet is
    // already filled.
    if (!msg.empty()) return false;

    // The id is needed twice below, for registering the session and for the authorisation test.
    // The packet's query also requires a SeccionamentoPDV row with this terminal's name, so this
    // call comes before it.
    const std::int32_t terminal = TerminalDoLogin(u.Seccionamento_Id, pTerminal, pNumeroHD, pVersao);
    Sessao = ConfigurarSessaoTerminal(pUsuario, pTerminal);
    if (!u.Ativo) {
        msg = Inativo(pUsuario);
        return false;
    }
    // The same order of precedence as in VerificarLoginComum. The texts are not acted on yet; they
    // are tested after the session and the terminal have been dealt with.
    if (!u.NaoExpirarSenha) AvisoVencimentoSenha(u.IdUser, msg);
    VerificarAfastamento(pUsuario, msg);
    VerificarSeccionamento(u.Seccionamento_Codigo, diaLimite, msg);

    // Runs even when msg already holds a refusal. If the registration fails, its own text replaces
    // that one.
    if (!KorvaneServidor->RegistrarSessaoDatasnap(Sessao, terminal)) {
        msg = "Ocorreu um erro ao registrar sessão do usuário, entre em contato com suporte técnico.";
        return false;
    }
    // The number in brackets is the terminal's id from TerminalDoLogin: terminal 57 ends the
    // message with "(57)".
    if (!TerminalAutorizado(terminal, u.Seccionamento_Codigo)) {
        msg = std::string("Este terminal não está habilitado para uso, entre em contato com suporte técnico.") + kCRLF +
              "(" + std::to_string(terminal) + ")";
        return false;
    }
    // Here the texts of the expiry, leave and agency checks take effect, the expiry notice
    // included.
    if (!rtl::Trim(msg).empty()) return false;
    // Written last, so just a login that passed everything updates the date. Unlike in
    // VerificarLoginComum, NaoExpirarSenha makes no difference.
    KorvaneServidor->ExecuteSQL(kSqlUltimoAcesso, Gravacao(), {{"Usuario_Id", u.IdUser}});
    return true;
}

// The users-and-permissions rule: an active user whose profile or own row grants the action in the
// point of sale and who holds no blocking row for it.
bool TSMPrincipal::VerificaLoginPermissao(const std::string& pUsuario, const std::string& pSenha,
                                          const std::string& pPermissao)
{
    // Failure is reported by an error and not by false, so a normal return means permission was
    // granted. An unknown login, a wrong password and an inactive user share one text.
    auto q = AbrirEm(Leitura(), kSqlUsuarioSenha, {{"Login", pUsuario}, {"Senha", EncriptarSenha(pSenha)}});
    if (q->IsEmpty() || !q->FieldByName("Ativo").AsBoolean()) GerarErro(kSenhaInvalidaPermissao);
    // The user's own id and the profile's id are both passed, so a grant held through the profile
    // counts without a second lookup.
    auto p = AbrirEm(Leitura(), host::kSqlPermissao,
                   {{"User_Id", q->FieldByName("IdUser").AsInteger()},
                    {"Perfil_Id", q->FieldByName("Perfil").AsInteger()},
                    {"Permissao", pPermissao}});
    // A block outranks a grant: if the profile allows the action and the user's own row blocks it,
    // the call is refused.
    if (p->IsEmpty() || p->FieldByName("UsuarioBloqueado").AsInteger() == 1)
        GerarErro("Usuário sem permissão para esta operação!");
    return true;
}

// Supplies the name to record as authoriser and takes no password; checking one is the job of
// VerificaLoginPermissao. Code 123 and name Maria give "123 - MARIA", since the query turns the
// name to upper case.
bool TSMPrincipal::VerificaLoginDadosAutorizacao(const std::string& pUsuario, rpc::Out<std::string>& pAutorizadoPor)
{
    auto q = AbrirEm(Leitura(), kSqlAutorizador, {{"Login", pUsuario}});
    if (q->IsEmpty()) GerarErro("Usuário não cadastrado!");
    pAutorizadoPor = q->FieldByName("CodigoSAT").AsString() + " - " + q->FieldByName("Nome").AsString();
    return true;
}

// Lists who holds a permission in the SISPDV module, leaving out inactive users and blocked rows;
// a null Bloqueio counts as not blocked. Profiles come before users because the rows are sorted by
// the text "Perfil" or "Usuário", then by name.
rtl::Variant TSMPrincipal::ConsultarPermissoes(const std::string& pObjName)
{
    return KorvaneServidor->ResultOleVariant(kSqlPermissoes, {{"ObjName", pObjName}});
}

// The column pieces have to come before kSessaoOrigem, which starts the FROM part.
rtl::Variant TSMPrincipal::ConfiguraSessao(const std::string& Usuario)
{
    return KorvaneServidor->ResultOleVariant(
        kSessaoColunas + kSessaoRamal + kSessaoLocalidade + kSessaoOrigem + " WHERE Usuarios.Login = :Login",
        {{"Login", Usuario}});
}

// The condition on SeccionamentoPDV.Terminal turns the left join into a required match: if the
// user's agency has no terminal of that name, the packet has no row.
rtl::Variant TSMPrincipal::ConfigurarSessaoTerminal(const std::string& Usuario, const std::string& Terminal)
{
    return KorvaneServidor->ResultOleVariant(kSessaoColunas + kSessaoRamal + kSessaoLocalidade + kSessaoTerminal +
                                                 kSessaoOrigem + kSessaoOrigemTerminal +
                                                 " WHERE Usuarios.Login = :Login AND SeccionamentoPDV.Terminal = :Terminal",
                                             {{"Login", Usuario}, {"Terminal", Terminal}});
}

// Searches by the employee's code and not by a login, so an employee linked to two users gives two
// rows. Funcionario_Ramal is not part of this packet.
rtl::Variant TSMPrincipal::ConfigurarSessaoFuncionario(const std::string& CodigoSAT)
{
    return KorvaneServidor->ResultOleVariant(kSessaoColunas + kSessaoLocalidade + kSessaoOrigem +
                                                 " WHERE PessoaFuncionario.CodigoSAT = :CodigoSAT",
                                             {{"CodigoSAT", CodigoSAT}});
}

// One transaction with the user's row locked: of two terminals registering the same user at once,
// the later one waits for the first to commit, then sees its row and is refused.
bool TSMPrincipal::RegistrarSecaoUsuario(std::int32_t pUsuario_Id, const std::string& pTerminal,
                                         const std::string& pNumeroHD, rpc::Out<std::string>& pMsg)
{
    // Trimmed once for both the comparison and the insert; otherwise "PDV01 " could be stored and
    // later taken for a terminal other than "PDV01".
    const std::string terminal = rtl::Trim(pTerminal), numeroHD = rtl::Trim(pNumeroHD);
    db::Connection* c = Gravacao();
    try {
        // Stands outside the inner try: if the transaction cannot be started there is nothing to
        // roll back, and the outer handler reports the error.
        c->StartTransaction();
        try {
            // The rows are not read; the statement is run for its lock. It must precede the search
            // below, or two terminals could both find no other session and both insert.
            AbrirEm(c, kSqlTravarUsuario, {{"pUsuario_Id", pUsuario_Id}});
            auto q = AbrirEm(c, kSqlSecaoOutroTerminal,
                           {{"pUsuario_Id", pUsuario_Id}, {"pTerminal", terminal}, {"pNumeroHD", numeroHD}});
            if (!q->IsEmpty()) {
                pMsg = "Este usuário está ativo em outro terminal, não é possível realizar o login neste terminal!"
                       "\r\n\r\nNome do computador logado: " +
                       q->FieldByName("Terminal").AsString();
                // Ends the transaction and frees the lock before the refusal is returned. The
                // message has already been built from the open query.
                c->Rollback();
                return false;
            }
            // Past the check above, what is left for this user can only be rows of this same
            // terminal. Deleting them before the insert leaves one row per user, however often the
            // login is repeated.
            KorvaneServidor->ExecuteSQL(kSqlSecaoApagarUsuario, c, {{"pUsuario_Id", pUsuario_Id}});
            KorvaneServidor->ExecuteSQL(kSqlSecaoInserir, c,
                                        {{"pUsuario_Id", pUsuario_Id}, {"pTerminal", terminal}, {"pNumeroHD", numeroHD}});
            c->Commit();
        } catch (...) {
            // Undoes the delete if the insert failed and closes the transaction, so the connection
            // is not left with it open. The rethrow lets the outer handler turn the error into a
            // message.
            c->Rollback();
            throw;
        }
    } catch (const std::exception& e) {
        pMsg = std::string("Erro ao registrar seção: ") + e.what();
        return false;
    }
    pMsg = kSecaoRegistrada;
    return true;
}

// Does not refuse when the user is active elsewhere but takes the session over: the other
// terminal's row is deleted and a new one inserted. The returned id is what ExisteSecaoUsuario and
// RemoverSecaoUsuario_v2 expect; 0 means failure, with the reason in pMsg.
std::int32_t TSMPrincipal::RegistrarSecaoUsuario_v2(std::int32_t pUsuario_Id, const std::string& pTerminal,
                                                    const std::string& pNumeroHD, rpc::Out<std::string>& pMsg)
{
    const std::string terminal = rtl::Trim(pTerminal), numeroHD = rtl::Trim(pNumeroHD);
    db::Connection* c = Gravacao();
    try {
        c->StartTransaction();
        std::int32_t id = 0;
        try {
            // Makes two simultaneous registrations run one after the other, so the later deletes
            // the earlier one's row and a single row remains.
            AbrirEm(c, kSqlTravarUsuario, {{"pUsuario_Id", pUsuario_Id}});
            KorvaneServidor->ExecuteSQL(kSqlSecaoApagarUsuario, c, {{"pUsuario_Id", pUsuario_Id}});
            KorvaneServidor->ExecuteSQL(kSqlSecaoInserir, c,
                                        {{"pUsuario_Id", pUsuario_Id}, {"pTerminal", terminal}, {"pNumeroHD", numeroHD}});
            // Has to follow the insert directly and on the same connection, before another
            // statement can change the last id.
            id = KorvaneServidor->GetLastInsertId(c);
            c->Commit();
        } catch (...) {
            c->Rollback();
            throw;
        }
        pMsg = kSecaoRegistrada;
        return id;
    } catch (const std::exception& e) {
        pMsg = std::string("Erro ao registrar seção: ") + e.what();
        return 0;
    }
}

// Deletes by user and so ends the session on whichever terminal holds it. A user without a session
// is no error, since the DELETE then just matches nothing.
void TSMPrincipal::RemoverSecaoUsuario(std::int32_t pUsuario_Id)
{
    try {
        KorvaneServidor->ExecuteSQL(kSqlSecaoApagarUsuario, Gravacao(), {{"pUsuario_Id", pUsuario_Id}});
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao remover seção de usuário: ") + e.what());
    }
}

// Deletes one session and not the user's current one. If row 10 was replaced by row 11 in a
// takeover, removing 10 has no effect and the new terminal keeps its session.
void TSMPrincipal::RemoverSecaoUsuario_v2(std::int32_t pUsuarioSecao_Id)
{
    try {
        KorvaneServidor->ExecuteSQL(kSqlSecaoApagarId, Gravacao(), {{"Id", pUsuarioSecao_Id}});
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao remover seção de usuário: ") + e.what());
    }
}

// Lets a terminal find out whether its session was removed or taken over, since a new registration
// gives a new id. It reads over the writing connection, the one on which these rows are inserted
// and deleted.
bool TSMPrincipal::ExisteSecaoUsuario(std::int32_t pUsuarioSecao_Id)
{
    return !AbrirEm(Gravacao(), kSqlSecaoExiste, {{"Id", pUsuarioSecao_Id}})->IsEmpty();
}
