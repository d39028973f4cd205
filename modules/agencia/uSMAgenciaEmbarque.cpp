// TSMAgencia: boardings, their situation history, the release of lapsed locks and the passenger list
// of a trip at an agency. Each statement commits by itself.
#include "common/ZuDialogs.h"
#include "common/uTipo/Embarque.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AgenciaSql.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>

namespace {

// Large SQL texts are assembled once from shared fragments when the program starts, and short
// methods bind a request's values to them. A boarding is opened for an agency and trip, gathers
// appended situation rows of which the highest Id is the current one, and is closed by an update.
// The boarding list first turns lapsed locks into "Pendente" and then reads, so its order of calls
// decides what the client sees. The boarding and luggage lists share one FROM/WHERE text and hence
// the same rows and parameters. Opening and situation times are agency local times, and the lock
// timeout depends on that.
const char* const kObsSituacao = "Gerado automaticamente pelo ZGV XE.";

// Nothing here stops a second boarding for the same trip and agency. The lists cope by taking
// Embarque_Id from the lowest Id, while the situation columns look across the whole set of such
// boardings.
const char* const kSqlGravarEmbarque =
    "INSERT INTO Embarque (Agencia_Id, Viagem_Id, UsuarioAbertura_Id, Tipo, DataHoraAbertura)"
    " VALUES (:Agencia_Id, :Viagem_Id, :Usuario_Id, 'Agência', :DataHoraAbertura)";

// There is no test for an earlier closing, so a repeated call overwrites the user and the time.
// The time is the database session's CURRENT_TIMESTAMP, whereas DataHoraAbertura is passed in as
// the agency's local time. A filled DataHoraFechamento is what kSqlEmbarqueFechado takes as
// closed.
const char* const kSqlFecharEmbarque =
    "UPDATE Embarque SET UsuarioFechamento_Id = :Usuario_Id, DataHoraFechamento = CURRENT_TIMESTAMP"
    " WHERE Id = :Embarque_Id";

const char* const kSqlAgenciaEmbarque = "SELECT Agencia_Id FROM Embarque WHERE Id = :Embarque_Id";

// A change of situation is a new row, not an update of the old one. Readers depend on this by
// ordering on Id and taking the last.
const char* const kSqlGravarSituacao =
    "INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao, Obs, DataHoraRegistro)"
    " VALUES (:Embarque_Id, :Usuario_Id, :Situacao, :Obs, :DataHoraRegistro)";



// The seat a released ticket had, from its first history row of each operation that records it.
std::string PoltronaHistorico(const char* operacao, const char* marcador)
{
    // SUBSTRING_INDEX with -1 keeps what follows the last marker, so a text ending in "Poltrona:
    // 12" gives "12"; without the marker the whole text would come back. The operation is compared
    // as a prefix by CHAR_LENGTH, which counts characters and not bytes, so accented letters do
    // not upset the length. Both arguments are pasted into quoted SQL literals and therefore must
    // be constants without a single quote. With no matching row the subquery is NULL, which lets
    // the COALESCE in kPoltrona try the next operation.
    return std::string("(SELECT SUBSTRING_INDEX(Hist.MOP, '") + marcador + "', -1) FROM MyOrb.MSATA63 Hist"
           " WHERE Hist.CCODIGO = P.Codigo AND Hist.CMOD = P.Modelo AND Hist.CSERIE = P.Serie"
           " AND Hist.CBILHET = P.Bilhete AND LEFT(Hist.MOP, CHAR_LENGTH('" + operacao + "')) = '" + operacao +
           "' ORDER BY Hist.Id LIMIT 1)";
}

// A seat still on the ticket wins; only a NULL seat starts the history look-ups, tried in the
// order written, and the result stays NULL if none matches. The marker must be spelled as in its
// operation's text: the first uses "Poltrona: " and the others "Poltrona.....: ".
const std::string kPoltrona =
    "IF(P.Poltrona IS NULL, COALESCE(" +
    PoltronaHistorico("Operação: Passagem desmarcada por AGENTE FILA - BPE", "Poltrona: ") + ", " +
    PoltronaHistorico("Operação.....: Ajuste para embarque não realizado", "Poltrona.....: ") + ", " +
    PoltronaHistorico("Operação.....: Embarque não realizado", "Poltrona.....: ") + ", " +
    PoltronaHistorico("Operação.....: Desmarcação (não embarcada)", "Poltrona.....: ") +
    "), P.Poltrona) AS Poltrona";

// The principal ticket of a ticket's latest link of type 10.
const char* const kPrincipal =
    "(SELECT Vinculo.Passagem_Id_Principal FROM MyOrb.PassagemVinculo Vinculo"
    " WHERE Vinculo.Passagem_Id_Vinculada = P.Id AND Vinculo.Tipo = 10 ORDER BY Vinculo.Id DESC LIMIT 1)";

// The tickets boarding at the agency on the trip of the request; the trip (T) is read once, and the
// look-ups below that depend only on the trip and the agency are the same for every row.
const char* const kOrigemLista =
    " FROM MyOrb.MSGPA50 P"
    " JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " JOIN Seccionamento SD ON SD.Codigo = P.Desemb"
    " LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh"
    " LEFT JOIN (SELECT Viagem.Id FROM Viagem"
    "   JOIN Horario ON Horario.Id = Viagem.Horario_Id JOIN Linha ON Linha.Id = Horario.Linha_Id"
    "   JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"
    "   WHERE Linha.Codigo = :Linha_Codigo AND Horario.Sentido = :Horario_Sentido AND Viagem.DataSaida = :Saida"
    "     AND Viagem.HoraSaida = :HorInic AND Viagem.Confirmado = 1 LIMIT 1) T ON 1 = 1"
    " WHERE P.CodEmb = :Embarque_Codigo AND P.CodLin = :Linha_Codigo AND P.Viagem = :Viagem AND P.Saida = :Saida"
    "   AND P.HorInic = :HorInic AND P.Sentido = :Sentido AND P.SitBilh = 'N'"
    "   AND P.TipoBilh NOT IN ('04', '08', '13', '24', '25', '27')"
    " ORDER BY P.Poltrona, P.NomePass";

// The first boarding of the trip at the agency.
const char* const kPrimeiroEmbarque =
    "(SELECT E.{C} FROM Embarque E WHERE E.Viagem_Id = T.Id AND E.Agencia_Id = SE.Id ORDER BY E.Id LIMIT 1)";

// The latest situation row over the boardings of the trip at the agency, and the latest such row
// whose user is an employee.
const char* const kSituacao =
    "(SELECT ES.{C} FROM EmbarqueSituacao ES JOIN Embarque E ON E.Id = ES.Embarque_Id"
    " WHERE E.Viagem_Id = T.Id AND E.Agencia_Id = SE.Id ORDER BY ES.Id DESC LIMIT 1)";
// Here {C} has no table prefix, unlike in kSituacao, so that a whole expression over PF, PP or U
// can be put in. The inner joins skip rows of users who are not employees, so user and situation
// may come from different rows: if row 7 is an employee's and row 9 is not, the situation is from
// 9 and the user from 7.
const char* const kSituacaoFuncionario =
    "(SELECT {C} FROM EmbarqueSituacao ES JOIN Embarque E ON E.Id = ES.Embarque_Id"
    " JOIN Usuarios U ON U.IdUser = ES.Usuario_Id"
    " JOIN PessoaFuncionario PF ON PF.Pessoa_Id = U.Pessoa_Id_Funcionario"
    " JOIN Pessoa PP ON PP.Id = PF.Pessoa_Id"
    " WHERE E.Viagem_Id = T.Id AND E.Agencia_Id = SE.Id ORDER BY ES.Id DESC LIMIT 1)";

// Fills the column slot of a subquery template, so one template serves several columns: "E.{C}"
// with "Tipo" becomes "E.Tipo".
std::string Com(const char* modelo, const std::string& coluna)
{
    std::string s = modelo;
    // Only the first {C} is replaced, so a template may hold just one. Without any, find returns
    // npos and replace throws std::out_of_range, and as the callers are namespace-scope
    // initialisers, that would end the program at start-up.
    s.replace(s.find("{C}"), 3, coluna);
    return s;
}

// Poltrona may come from the history, while Passagem_Poltrona is the stored value, NULL for a
// released seat; a client can tell the two cases apart by it. This text uses kPoltrona and so must
// stay below it, because strings in one source file are built in order of definition.
const std::string kColunasIdentidade =
    "P.Id, " + kPoltrona + ", P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete,"
    " P.Poltrona AS Passagem_Poltrona, TB.Descricao AS TipoBilhete_Descricao,"
    " CONCAT(P.CodEmb, ' - ', SE.Nome) AS SeccEmbarque_Nome, CONCAT(P.Desemb, ' - ', SD.Nome) AS SeccDesembarque_Nome,"
    " UPPER(P.NomePass) AS NomePass, UPPER(P.NumDoc) AS NumDoc, P.OrgExp, P.Fone";

// A ticket counts as boarded through its own item or through that of its principal ticket.
// EmbarqueRealizadoTipo follows the same order and finally falls back to the trip's first
// boarding, so it can be filled even when EmbarqueRealizadoApp is 0. If no confirmed trip matches,
// the LEFT JOIN leaves T.Id NULL: the tickets are still listed, but the columns looked up by trip
// are NULL. Sorting uses the stored P.Poltrona and not the alias, so released seats come first, as
// MySQL puts NULL first in ascending order.
const std::string kSqlListaEmbarqueTexto =
    "SELECT " + kColunasIdentidade +
    ", IF(P.Poltrona IS NULL AND P.Viagem IS NOT NULL, 1, 0) AS ComoNaoEmbarcada,"
    " (EXISTS(SELECT 1 FROM EmbarqueItem WHERE EmbarqueItem.MSGPA50_Id = P.Id)"
    "  OR EXISTS(SELECT 1 FROM EmbarqueItem WHERE EmbarqueItem.MSGPA50_Id = " + kPrincipal + ")) AS EmbarqueRealizadoApp,"
    " EXISTS(SELECT 1 FROM ALPPassagemEmitida Emitida"
    "   JOIN AlpPassagemCheckin Checkin ON Checkin.ALPPassagemItinerario_Id = Emitida.ALPPassagemItinerario_Id"
    "   WHERE Emitida.MSGPA50_Id = P.Id) AS CheckInWEB,"
    " " + Com(kPrimeiroEmbarque, "Id") + " AS Embarque_Id,"
    " COALESCE((SELECT E.Tipo FROM EmbarqueItem EI JOIN Embarque E ON E.Id = EI.Embarque_Id"
    "           WHERE EI.MSGPA50_Id = P.Id ORDER BY EI.Id LIMIT 1),"
    "          (SELECT E.Tipo FROM EmbarqueItem EI JOIN Embarque E ON E.Id = EI.Embarque_Id"
    "           WHERE EI.MSGPA50_Id = " + kPrincipal + " ORDER BY EI.Id LIMIT 1),"
    "          " + Com(kPrimeiroEmbarque, "Tipo") + ") AS EmbarqueRealizadoTipo, " +
    Com(kSituacao, "Situacao") + " AS Embarque_Situacao, " +
    Com(kSituacaoFuncionario, "CONCAT(PF.CodigoSAT, ' - ', PP.Nome)") + " AS Usuario_Situacao, " +
    Com(kSituacaoFuncionario, "U.IdUser") + " AS Usuario_Id, " +
    Com(kSituacao, "DataHoraRegistro") + " AS DataHora_Situacao, T.Id AS Viagem_Id" + kOrigemLista;

// Adds Empresa and leaves out the check-in, boarding and situation columns, sparing those
// subqueries for each row. Since it ends in kOrigemLista, a changed filter there alters both lists
// alike.
const std::string kSqlListaBagagem =
    "SELECT P.Id, " + kPoltrona + ", P.Empresa, P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete,"
    " P.Poltrona AS Passagem_Poltrona, TB.Descricao AS TipoBilhete_Descricao,"
    " CONCAT(P.CodEmb, ' - ', SE.Nome) AS SeccEmbarque_Nome, CONCAT(P.Desemb, ' - ', SD.Nome) AS SeccDesembarque_Nome,"
    " UPPER(P.NomePass) AS NomePass, UPPER(P.NumDoc) AS NumDoc, P.OrgExp, P.Fone, " + Com(kPrimeiroEmbarque, "Id") +
    " AS Embarque_Id, T.Id AS Viagem_Id" + kOrigemLista;

// Normal tickets of model "VOUCHER" of the trip, whatever their boarding agency.
const char* const kSqlVoucherConfigurado =
    "SELECT P.Id, P.Poltrona, P.Codigo, P.Empresa, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete,"
    " P.Viagem AS ViagemData, P.HorPart AS ViagemHora, P.Venda AS VendaData, P.Hora AS VendaHora,"
    " TB.Descricao AS TipoBilhete_Descricao, P.CodOrig AS Origem_Codigo, P.CodEmb AS Embarque_Codigo,"
    " P.Linha AS LinhaCodigo, CONCAT(P.CodEmb, ' - ', SE.Nome) AS SeccEmbarque_Nome,"
    " CONCAT(P.Desemb, ' - ', SD.Nome) AS SeccDesembarque_Nome, UPPER(P.NomePass) AS NomePass,"
    " UPPER(P.NumDoc) AS NumDoc, P.OrgExp, P.Fone"
    " FROM MyOrb.MSGPA50 P"
    " JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " JOIN Seccionamento SD ON SD.Codigo = P.Desemb"
    " LEFT JOIN TipoBilhete TB ON TB.Codigo = P.TipoBilh"
    " WHERE P.CodLin = :Linha_Codigo AND P.Viagem = :Viagem AND P.Saida = :Saida AND P.HorInic = :HorInic"
    "   AND P.Sentido = :Sentido AND P.SitBilh = 'N' AND TRIM(P.Modelo) = 'VOUCHER'"
    " ORDER BY P.Poltrona, P.NomePass";

// Boarded passengers of the boardings opened in a period, of one user or of all (null).
const char* const kSqlListarEmbarques =
    "SELECT EmbarqueItem.DataHoraEmbarque, Embarque.Tipo,"
    " CONCAT(SU.Codigo, ' - ', SU.Nome) AS SeccionamentoUsuario, Usuarios.Nome AS Usuario,"
    " P.NomePass AS NomePassageiro, P.NumDoc AS DocumentoPassageiro,"
    " CONCAT(TipoBilhete.Codigo, ' - ', TipoBilhete.Descricao) AS TipoBilhete,"
    " CONCAT(SO.Codigo, ' - ', SO.Nome) AS Origem, CONCAT(SD.Codigo, ' - ', SD.Nome) AS Destino,"
    " CONCAT(SX.Codigo, ' - ', SX.Nome) AS SeccionamentoEmissor,"
    " CONCAT(PessoaFuncionario.CodigoSAT, ' - ', Pessoa.Nome) AS Emissor, P.Tarifa AS Valor,"
    " ViagemMotivoTipo.Descricao AS Motivo"
    " FROM Embarque"
    " JOIN EmbarqueItem ON EmbarqueItem.Embarque_Id = Embarque.Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = EmbarqueItem.MSGPA50_Id"
    " JOIN Usuarios ON Usuarios.IdUser = EmbarqueItem.Usuario_Id"
    " JOIN PessoaFuncionario ON PessoaFuncionario.CodigoSAT = P.Operador"
    " JOIN Pessoa ON Pessoa.Id = PessoaFuncionario.Pessoa_Id"
    " JOIN Seccionamento SX ON SX.Codigo = P.CodAgExt"
    " JOIN Seccionamento SU ON SU.Id = Usuarios.Seccionamento_Id"
    " JOIN TipoBilhete ON TipoBilhete.Codigo = P.TipoBilh"
    " JOIN Seccionamento SO ON SO.Codigo = P.CodOrig"
    " JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    " LEFT JOIN ViagemMotivoTipo ON ViagemMotivoTipo.Id = P.MotViag"
    " WHERE Embarque.DataHoraAbertura BETWEEN :pDataInicial AND :pDataFinal"
    "   AND (:pUsuario_Id IS NULL OR EmbarqueItem.Usuario_Id = :pUsuario_Id)";

// The request's values that a statement binds, by name.
db::TParamValues ParametrosDaViagem(const TConsultaEmbarqueAgencia& d, std::initializer_list<const char*> nomes)
{
    // Any value other than "Ida", an empty one included, counts as the return direction. The
    // schedule tables hold the direction as a word and the tickets as a digit, so "Ida" is bound
    // as "Ida" and "1", and anything else as "Volta" and "2".
    const bool ida = d.Horario_Sentido == "Ida";
    // The dates lose their time part because they are compared with date columns, and the
    // departure time is bound separately as HorInic.
    const db::TParamValues todos{{"Embarque_Codigo", d.Embarque_Codigo},
                                 {"Linha_Codigo", d.Linha_Codigo},
                                 {"Horario_Sentido", ida ? "Ida" : "Volta"},
                                 {"Sentido", ida ? "1" : "2"},
                                 {"Viagem", rtl::DateOf(d.Viagem_DataViagem)},
                                 {"Saida", rtl::DateOf(d.Viagem_DataSaida)},
                                 {"HorInic", d.Viagem_HoraSaida}};
    db::TParamValues escolhidos;
    for (const db::TParamValue& v : todos)
        for (const char* nome : nomes)
            if (v.Name == nome) escolhidos.push_back(v);
    return escolhidos;
}

// These are the parameters used by kOrigemLista; a new one there needs an entry both here and in
// ParametrosDaViagem.
const std::initializer_list<const char*> kTodos = {"Embarque_Codigo", "Linha_Codigo", "Horario_Sentido", "Sentido",
                                                  "Viagem", "Saida", "HorInic"};

} // namespace

namespace agencia {

// A boarding whose current situation is a lock older than 60 minutes becomes "Pendente". The age is
// taken against the boarding agency's local now, the clock its DataHoraRegistro was written in.
const char* const kSqlAjustarBloqueados =
    "UPDATE EmbarqueSituacao"
    " JOIN (SELECT MAX(Ultima.Id) AS Id FROM EmbarqueSituacao Ultima"
    "       WHERE Ultima.Embarque_Id IN (SELECT Bloqueio.Embarque_Id FROM EmbarqueSituacao Bloqueio"
    "                                    WHERE Bloqueio.Situacao = 'Bloqueado')"
    "       GROUP BY Ultima.Embarque_Id) Atual ON Atual.Id = EmbarqueSituacao.Id"
    " JOIN Embarque ON Embarque.Id = EmbarqueSituacao.Embarque_Id"
    " SET EmbarqueSituacao.Situacao = 'Pendente'"
    " WHERE EmbarqueSituacao.Situacao = 'Bloqueado'"
    "   AND Func_HoraLocalSecc(Embarque.Agencia_Id, CURRENT_TIMESTAMP)"
    "       > EmbarqueSituacao.DataHoraRegistro + INTERVAL 60 MINUTE";

// The latest closed boarding of the request's trip at the agency (any trip state).
const char* const kSqlEmbarqueFechado =
    "SELECT Embarque.Id FROM Embarque"
    " JOIN Seccionamento ON Seccionamento.Id = Embarque.Agencia_Id"
    " JOIN Viagem ON Viagem.Id = Embarque.Viagem_Id"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " WHERE Seccionamento.Codigo = :Embarque_Codigo AND Linha.Codigo = :Linha_Codigo"
    "   AND Horario.Sentido = :Horario_Sentido AND Viagem.DataSaida = :Saida AND Viagem.HoraSaida = :HorInic"
    "   AND Embarque.DataHoraFechamento IS NOT NULL"
    " ORDER BY Embarque.Id DESC LIMIT 1";

// This copy must stay below kSqlListaEmbarqueTexto, since an earlier one would read a string not
// yet constructed.
const std::string kSqlListaEmbarque = kSqlListaEmbarqueTexto;

} // namespace agencia

using agencia::kSqlAjustarBloqueados;
using agencia::kSqlEmbarqueFechado;
using agencia::kSqlListaEmbarque;

std::int32_t TSMAgencia::GravarEmbarque(std::int32_t Agencia_Id, std::int32_t Viagem_Id, std::int32_t Usuario_Id)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kSqlGravarEmbarque);
    // The opening time is computed for the agency given, so it is that agency's local time and not
    // the server's.
    db::AssignParams(q->Params(), {{"Agencia_Id", Agencia_Id},
                                   {"Viagem_Id", Viagem_Id},
                                   {"Usuario_Id", Usuario_Id},
                                   {"DataHoraAbertura", KorvaneServidor->DataHoraSeccionamento(Agencia_Id)}});
    q->ExecSQL();
    // LAST_INSERT_ID belongs to the connection, so it has to be asked through the same query
    // object right after the insert; another connection would not know the new Id.
    q->Open("SELECT LAST_INSERT_ID(); ");
    return q->Fields(0).AsInteger();
}

void TSMAgencia::FecharEmbarque(std::int32_t Embarque_Id, std::int32_t Usuario_Id)
{
    Executar(kSqlFecharEmbarque, {{"Usuario_Id", Usuario_Id}, {"Embarque_Id", Embarque_Id}});
}

// Appends the new current situation of a boarding. A "Bloqueado" written here holds until a later
// row replaces it or AjustarEmbarquesBloqueados finds it lapsed.
void TSMAgencia::GravarEmbarqueSituacao(std::int32_t Embarque_Id, std::int32_t Usuario_Id, const std::string& Situacao)
{
    if (Embarque_Id <= 0) GerarErro("Erro ao gravar situação do embarque, o ID do embarque deve ser informado!");
    if (Usuario_Id <= 0) GerarErro("Erro ao gravar situação do embarque, o ID do usuário deve ser informado!");
    // Stays 0 when the boarding is not found, and that 0 is then passed on to
    // DataHoraSeccionamento. The inner block ends the look-up query before the insert begins.
    std::int32_t agencia = 0;
    {
        std::unique_ptr<db::Query> q = Abrir(true, kSqlAgenciaEmbarque, {{"Embarque_Id", Embarque_Id}});
        if (!q->IsEmpty()) agencia = q->Fields(0).AsInteger();
    }
    // DataHoraRegistro has to be the agency's local time because the lock's age is measured on
    // that clock. At an agency one hour behind the server, a lock stamped with server time would
    // last two hours instead of one.
    Executar(kSqlGravarSituacao, {{"Embarque_Id", Embarque_Id},
                                  {"Usuario_Id", Usuario_Id},
                                  {"Situacao", Situacao},
                                  {"Obs", kObsSituacao},
                                  {"DataHoraRegistro", KorvaneServidor->DataHoraSeccionamento(agencia)}});
}

// Works on the boardings of every agency and trip, not just the one being asked for. The latest
// row is changed in place, so it keeps the user and time of the lock, and older "Bloqueado" rows
// stay as history. The comparison is strict: a lock of 10:00 still holds at 11:00 and lapses just
// after.
void TSMAgencia::AjustarEmbarquesBloqueados() { Executar(kSqlAjustarBloqueados, {}); }

// The catch block returns no value, so GerarErroRemoto must leave by an exception. The refusal for
// a closed boarding is raised inside the try, so an exception derived from std::exception passes
// through that same path.
rtl::Variant TSMAgencia::ConsultaEmbarqueAgencia(const std::shared_ptr<TConsultaEmbarqueAgencia>& Dados)
{
    try {
        const TConsultaEmbarqueAgencia& d = Objeto(Dados);
        // Holders of this permission skip the check and can still list a trip whose boarding is
        // closed; for others, one closed boarding at the agency is enough to refuse, even if a
        // newer one is open.
        if (!VerificarPermissao("actConcluirEmbarqueConfigurado", d.Usuario_Id)) {
            std::unique_ptr<db::Query> q = Abrir(
                true, kSqlEmbarqueFechado,
                ParametrosDaViagem(d, {"Embarque_Codigo", "Linha_Codigo", "Horario_Sentido", "Saida", "HorInic"}));
            if (!q->IsEmpty() && q->Fields(0).AsInteger() > 0)
                GerarErro("Confirmação de embarque não disponível!\r\rEmbarque já fechado!");
        }
        // Must come before the list is read, so that a lapsed lock already shows as "Pendente" in
        // this answer.
        AjustarEmbarquesBloqueados();
        return KorvaneServidor->ResultOleVariantMaster(kSqlListaEmbarque, ParametrosDaViagem(d, kTodos));
    } catch (const std::exception& e) {
        GerarErroRemoto(e.what());
    }
}

// Reads only: it neither refuses a closed boarding nor releases locks, so luggage can still be
// looked up after closing.
rtl::Variant TSMAgencia::ConsultaEmbarqueAgenciaBagagem(const std::shared_ptr<TConsultaEmbarqueAgencia>& ADados)
{
    try {
        return KorvaneServidor->ResultOleVariantMaster(kSqlListaBagagem,
                                                       ParametrosDaViagem(Objeto(ADados), kTodos));
    } catch (const std::exception& e) {
        GerarErroRemoto(e.what());
    }
}

rtl::Variant TSMAgencia::ConsultaVoucherConfigurado(const std::shared_ptr<TConsultaEmbarqueAgencia>& Dados)
{
    // Embarque_Codigo and Horario_Sentido are left out because the statement has no such
    // parameters. There is no try here, so errors reach the caller without going through
    // GerarErroRemoto.
    return KorvaneServidor->ResultOleVariant(
        kSqlVoucherConfigurado, ParametrosDaViagem(Objeto(Dados), {"Linha_Codigo", "Viagem", "Saida", "HorInic", "Sentido"}));
}

// The period applies to the opening of the boarding, while the user is the one on the passenger's
// item. A passenger boarded after midnight thus counts on the day the boarding was opened.
rtl::Variant TSMAgencia::ListarEmbarques(std::int32_t pUsuario_Id, rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    try {
        // The period covers whole days whatever time the arguments carry: 5 March 14:30 to 6 March
        // 09:00 becomes 5 March 00:00:00 to 6 March 23:59:59. A user of zero or less is bound as
        // NULL, which makes the statement's IS NULL branch true and lists every user.
        std::unique_ptr<db::Query> q = Abrir(
            false, kSqlListarEmbarques,
            {{"pDataInicial", rtl::FormatDateTime("yyyy-mm-dd", pDataInicial) + " 00:00:00"},
             {"pDataFinal", rtl::FormatDateTime("yyyy-mm-dd", pDataFinal) + " 23:59:59"},
             {"pUsuario_Id", pUsuario_Id > 0 ? rtl::Variant(pUsuario_Id) : rtl::Variant(rtl::NullTag{})}});
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        const std::string texto = std::string("Erro ao gerar lista de embarques: ") + e.what();
        // Logged before GerarErro, since nothing after a raised error would run.
        KorvaneServidor->LogServidor(texto);
        GerarErro(texto);
    }
}
