// TSMAlp: the counterpart that closes a redeemed ALP and its receipt. Tables: ALP, ALPContraPartida,
// AlpContraPartidaManual, ALPPassagem, ALPPassagemReserva, ALPPassagemEmitida, ALPPassagemViarota,
// PessoaCredito, VendaTransacaoCartao, SeccionamentoCartaoZucard, Usuarios, PessoaFuncionario, Pessoa,
// Seccionamento, Localidade, Requisicao, MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.DescontoItem.
#include "common/ZuDialogs.h"
#include "common/uTipo/Impresso.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "modules/alp/AlpContraPartida.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/AlpValores.h"
#include "modules/alp/uSMAlp.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <string>

using alp::Abrir;
using alp::Executar;

namespace {

const char* const kCrLf = "\r\n";

// The ALP row, locked: every counterpart of one ALP is written under this lock, so the existence check
// below sees any counterpart committed before.
const char* const kSqlTravarAlp =
    "SELECT Id, Confirmada, Seccionamento_Id_AgenciaDestino, ValorDinheiro, ValorDespesa FROM ALP WHERE Id = :Id"
    " FOR UPDATE";
// Serves two readers: ExisteContraPartida looks only at whether a row comes back, while
// InserirContraPartida takes the id from the first row. The second use relies on an ALP having a
// single counterpart, since nothing here orders the rows.
const char* const kSqlContraPartida = "SELECT Id FROM ALPContraPartida WHERE ALP_Id = :ALP_Id";
const char* const kSqlInserirContraPartida =
    "INSERT INTO ALPContraPartida (Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente, ALP_Id, Informatizada,"
    " DataOperacao, DataRegistro, HoraRegistro)"
    " VALUES (:Pessoa_Id_AgenteEmitente, :Seccionamento_Id_AgenciaEmitente, :ALP_Id, :Informatizada, :DataOperacao,"
    " :DataRegistro, :HoraRegistro)";
// Written only for a manual counterpart: it ties the counterpart to the printed form used and to
// the user who confirmed it, so it needs the counterpart's id and must follow that insert.
const char* const kSqlInserirManual =
    "INSERT INTO AlpContraPartidaManual (Usuario_Id_Confirmacao, ProdutoIndividual_Id, ALPContraPartida_Id)"
    " VALUES (:Usuario_Id_Confirmacao, :ProdutoIndividual_Id, :ALPContraPartida_Id)";
// The user's employee ("code - usual name") and agency ("code - name"); a missing part is empty.
const char* const kSqlUsuario =
    "SELECT CONCAT(IFNULL(F.Codigo, ''), ' - ', IFNULL(P.NomeUsual, '')) AS Funcionario,"
    "       CONCAT(IFNULL(S.Codigo, ''), ' - ', IFNULL(S.Nome, '')) AS Agencia"
    " FROM Usuarios U LEFT JOIN PessoaFuncionario F ON F.Pessoa_Id = U.Pessoa_Id_Funcionario"
    " LEFT JOIN Pessoa P ON P.Id = U.Pessoa_Id_Funcionario LEFT JOIN Seccionamento S ON S.Id = U.Seccionamento_Id"
    " WHERE U.IdUser = :IdUser";
// Reaches the reserved tickets through the rows that kSqlLiberarReservas deletes, so it finds
// nothing once that statement has run for the ALP. The order keeps the notes in the sequence of
// the reservations.
const char* const kSqlReservas =
    "SELECT R.MSGPA50_Id FROM ALPPassagemReserva R JOIN ALPPassagem P ON P.Id = R.ALPPassagem_Id"
    " WHERE P.ALP_Id = :ALP_Id ORDER BY R.Id";
// Removes just the links between the ALP's itineraries and their reserved tickets; the tickets in
// MyOrb.MSGPA50 are not touched.
const char* const kSqlLiberarReservas =
    "DELETE FROM ALPPassagemReserva WHERE ALPPassagem_Id IN (SELECT Id FROM ALPPassagem WHERE ALP_Id = :ALP_Id)";

// The history note of a reserved ticket, five lines each ended by CR LF.
std::string NotaHistorico(std::int32_t Alp_Id, bool informatizada, const std::string& agencia,
                          const std::string& funcionario)
{
    // For ALP 15 the first line reads "Operação.....: Contra partida ALP ID 15". The dots pad the
    // labels so that the colons line up, and the time is read anew for each note, so the tickets
    // of one ALP can differ by a moment.
    return "Operação.....: Contra partida ALP ID " + std::to_string(Alp_Id) + kCrLf + "Data e hora..: " +
           rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) " + kCrLf +
           "Atendimento..: " + (informatizada ? "Informatizada" : "Manual") + kCrLf + "Seccionamento: " + agencia +
           kCrLf + "Usuário......: " + funcionario + kCrLf;
}

// The card-operator refund of the cash the ALP carries: at the destination agency's active terminal,
// when it has one and the ALP carries cash. Runs on the ALP row read under the lock.
void DevolverCartao(std::int32_t Alp_Id, const db::Query& alp)
{
    // An ALP that is not confirmed gets no posting: NULL and any value other than 1 both end here,
    // and NULL is tested first so that AsInteger is not asked for a missing value.
    if (alp.FieldByName("Confirmada").IsNull() || alp.FieldByName("Confirmada").AsInteger() != 1) return;
    // NULL destination agency: no terminal.
    const std::int32_t destino =
        alp.FieldByName("Seccionamento_Id_AgenciaDestino").IsNull() ? 0 : alp.FieldByName("Seccionamento_Id_AgenciaDestino").AsInteger();
    // From here on 0 means "no agency", whether the column was NULL or held 0.
    if (destino == 0) return;
    // A result of 0 stands for "no terminal" and is tested below together with the cash, so either
    // one missing ends the method quietly and the counterpart goes on without a posting.
    const std::int32_t terminal = zucard::Credencial(destino, zucard::Escolha::MaisNovaAtiva);
    const rtl::Currency dinheiro = alp.FieldByName("ValorDinheiro").AsCurrency(); // NOT NULL columns
    if (terminal == 0 || dinheiro <= rtl::Currency(0)) return;
    zucard::Lancamento l;
    l.Tipo = "Devolução";
    l.SeccionamentoCartaoZuCard_Id = terminal;
    l.ALP_Id = Alp_Id;
    // The expense stays out of the refund: with 100.00 in cash and 15.00 of expense, 85.00 is
    // posted.
    l.Valor = dinheiro - alp.FieldByName("ValorDespesa").AsCurrency();
    // The posting carries the destination agency's own date and time, whereas the counterpart row
    // is dated by GetDataHoraServidor.
    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(destino);
    try {
        zucard::Lancar(l);
    } catch (const std::exception& e) {
        // The prefix names the step that failed. The error leaves GerarContraPartida before its
        // Confirmar, so a failed posting also stops the counterpart from being committed.
        GerarErro(std::string("Erro ao gravar VendaTransacaoCartao: ") + e.what());
    }
}

} // namespace

// Inserts the row and finds its id by reading it back by ALP instead of asking for the last insert
// id. The caller must hold the ALP lock and have found ExisteContraPartida false; otherwise the id
// returned could belong to an earlier counterpart.
std::int32_t alp::InserirContraPartida(db::Connection* c, std::int32_t Alp_Id, std::int32_t Funcionario_Id,
                                       std::int32_t Seccionamento_Id, bool Informatizada, rtl::TDateTime Quando)
{
    // One moment fills three columns: 14:30 on 10 March puts 10 March in both DataOperacao and
    // DataRegistro and 14:30 in HoraRegistro, so operation and registration always share a date
    // here.
    Executar(c, kSqlInserirContraPartida,
             {{"Pessoa_Id_AgenteEmitente", Funcionario_Id},
              {"Seccionamento_Id_AgenciaEmitente", Seccionamento_Id},
              {"ALP_Id", Alp_Id},
              {"Informatizada", Informatizada ? 1 : 0},
              {"DataOperacao", rtl::Variant(rtl::DateOf(Quando))},
              {"DataRegistro", rtl::Variant(rtl::DateOf(Quando))},
              {"HoraRegistro", rtl::Variant(rtl::TimeOf(Quando))}});
    // The result is read without an emptiness test because the same connection has just inserted
    // the row and sees its own uncommitted work.
    return Abrir(c, kSqlContraPartida, {{"ALP_Id", Alp_Id}})->Fields(0).AsInteger();
}

// Reads on the caller's connection, so it also sees what the caller's open transaction has
// written. The answer holds for a later insert only while the ALP row stays locked.
bool alp::ExisteContraPartida(db::Connection* c, std::int32_t Alp_Id)
{
    return !Abrir(c, kSqlContraPartida, {{"ALP_Id", Alp_Id}})->IsEmpty();
}

// Must run before DesvincularReservas, because the tickets that receive the note are found through
// the reservation links. With no reservations left the loop does nothing and only the log lines
// are written.
void alp::HistoricoContraPartida(db::Connection* c, std::int32_t Alp_Id, bool Informatizada, std::int32_t Usuario_Id)
{
    KorvaneServidor->InserirLog("Gravando histórico contra partida ALP: " + std::to_string(Alp_Id));
    // The same text kSqlUsuario yields when both parts are missing, so an unknown user and a user
    // without employee or agency look alike in the note.
    std::string funcionario = " - ", agencia = " - ";
    if (auto u = Abrir(c, kSqlUsuario, {{"IdUser", Usuario_Id}}); !u->IsEmpty()) {
        funcionario = u->FieldByName("Funcionario").AsString();
        agencia = u->FieldByName("Agencia").AsString();
    }
    // The notes go through the connection received as a parameter, the one that holds the ALP lock
    // in GerarContraPartida, and every reserved ticket gets its own note.
    auto reservas = Abrir(c, kSqlReservas, {{"ALP_Id", Alp_Id}});
    for (reservas->First(); !reservas->Eof(); reservas->Next())
        KorvaneServidor->GravarHistoricoPassagem(reservas->Fields(0).AsInteger(),
                                                 NotaHistorico(Alp_Id, Informatizada, agencia, funcionario), c);
    KorvaneServidor->InserirLog("Contra partida ALP: " + std::to_string(Alp_Id) + " Gerada com sucesso!");
}

// The last write of the counterpart. After it, kSqlReservas returns no rows for this ALP, so
// whatever needs the reserved tickets has to be done earlier.
void alp::DesvincularReservas(db::Connection* c, std::int32_t Alp_Id)
{
    KorvaneServidor->InserirLog("Desvinculando passagem da ALP: " + std::to_string(Alp_Id));
    Executar(c, kSqlLiberarReservas, {{"ALP_Id", Alp_Id}});
}

// The steps run in one transaction: lock the ALP, refuse or leave early, insert the counterpart,
// record and use up the printed form if manual, write the ticket history, post the card refund,
// then free the reservations. An error at any step leaves before the final Confirmar. A repeated
// call for the same ALP returns without writing anything.
void TSMAlp::GerarContraPartida(std::int32_t pAlp_Id, std::int32_t pFuncionario_Id, std::int32_t pSeccionamento_Id,
                                std::int32_t pUsuario_Id, bool pInformatizada, rtl::TDateTime pDataHora,
                                std::shared_ptr<TImpressoPersistent>& pImpresso)
{
    (void)pDataHora; // the database server's clock dates the counterpart
    KorvaneServidor->InserirLog("***** GERANDO CONTRA PARTIDA *****");
    KorvaneServidor->InserirLog("  Gerando contra partida ALP: " + std::to_string(pAlp_Id));
    // The logged-in user confirms and signs the history; the id the client sends only stands in for a
    // session without a login.
    const std::int32_t usuario = host::UsuarioLogado() != 0 ? host::UsuarioLogado() : pUsuario_Id;

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The transaction has to be open before the SELECT ... FOR UPDATE: under autocommit MySQL
    // would drop the row lock as soon as that statement ended, and two calls could both find no
    // counterpart.
    db::NivelTransacao t(c);
    // This local variable shares its name with the namespace alp. Calls such as
    // alp::ExisteContraPartida still compile, because the lookup of a name before :: ignores
    // variables.
    auto alp = Abrir(c, kSqlTravarAlp, {{"Id", pAlp_Id}});
    if (alp->IsEmpty()) GerarErro("ALP não encontrada.");
    // Under the lock, before anything is written.
    VerificarPassagemPendenteCX(pAlp_Id, c);
    // A counterpart that already exists is not an error: the transaction is closed normally, which
    // ends this call's hold on the row. As this comes before the form test, repeating a manual
    // request without a form also returns quietly.
    if (alp::ExisteContraPartida(c, pAlp_Id)) {
        t.Confirmar();
        return;
    }
    // Has to precede the first write and also guards the later uses of pImpresso, which are
    // reached only when pInformatizada is false.
    if (!pInformatizada && !pImpresso) GerarErro("Dados do impresso não informado!");

    KorvaneServidor->InserirLog(std::string("Gerando Contra partida Informatizada? ") + (pInformatizada ? "True" : "False"));
    const std::int32_t contraPartida_Id = alp::InserirContraPartida(c, pAlp_Id, pFuncionario_Id, pSeccionamento_Id, pInformatizada,
                                                                    KorvaneServidor->GetDataHoraServidor());

    if (!pInformatizada) {
        Executar(c, kSqlInserirManual,
                 {{"Usuario_Id_Confirmacao", usuario},
                  {"ProdutoIndividual_Id", pImpresso->ProdutoIndividual_Id},
                  {"ALPContraPartida_Id", contraPartida_Id}});
        KorvaneServidor->InserirLog("Marcando impresso como utilizado");
        // The form is identified by company, model, series and number. The call receives the
        // transaction's connection, so that marking the form and recording the counterpart belong
        // together.
        estoque::MarcarImpressoComoUtilizado(pImpresso->Empresa_Codigo, pImpresso->Modelo_Codigo, pImpresso->Serie_Codigo,
                                             pImpresso->Bilhete_Numero, c);
    }

    alp::HistoricoContraPartida(c, pAlp_Id, pInformatizada, usuario);

    // Works on the row read at the start; the lock held since then keeps other transactions from
    // changing its cash, expense or destination agency in between.
    DevolverCartao(pAlp_Id, *alp);

    alp::DesvincularReservas(c, pAlp_Id);
    t.Confirmar();
}

namespace {

// ---- the counterpart receipt -------------------------------------------------------------------------

// The ALP's itineraries that the receipt counts: no customer credit, no route sold through the other
// system, not a route of the other system.
std::string ItinerarioContado(const std::string& p)
{
    // The parameter is a table alias pasted into the SQL text, so it must be a literal from the
    // code, such as "P2" or "P5". The listed rows, the sales total and the issue total all share
    // this rule; changing it for just one of them would make the totals disagree with the tickets
    // shown. NOT EXISTS also keeps an itinerary from being multiplied when several credits or
    // routes match it.
    return "NOT EXISTS (SELECT 1 FROM PessoaCredito Credito WHERE Credito.AlpPassagem_Id = " + p + ".Id)"
           " AND NOT EXISTS (SELECT 1 FROM ALPPassagemViarota PV WHERE PV.ALPPassagem_Id = " + p + ".Id)"
           " AND NOT " + alp::SqlRotaOutroSistema(p);
}

// The discount items of a ticket (alias `m`), matched by company, trimmed model and series and number.
std::string DescontoBilhete(const std::string& m)
{
    // SUM over no rows is NULL, and a NULL discount would turn the whole ticket value into NULL
    // and drop it from the outer SUM; IFNULL makes it 0.
    return "IFNULL((SELECT SUM(DI.ValorDesconto) FROM MyOrb.DescontoItem DI WHERE DI.Empresa = " + m +
           ".Empresa AND TRIM(DI.Modelo) = TRIM(" + m + ".Modelo) AND TRIM(DI.Serie) = TRIM(" + m +
           ".Serie) AND DI.Bilhete = " + m + ".Bilhete), 0)";
}

// The fare parts of a ticket (alias `m`, complement `mc`), the intermediation for an agency ALP ticket.
std::string PartesTarifa(const std::string& m, const std::string& mc)
{
    // With fare 100, insurance 2, boarding fee 5, ferry NULL, toll 3 and intermediation 10, a
    // ticket of type '03' gives 120 and one of another type gives 110. Each part has its own
    // IFNULL because a single NULL would void the sum.
    return "(IFNULL(" + m + ".Tarifa, 0) + IF(" + m + ".TipoBilh = '03', IFNULL(" + mc +
           ".IntermediacaoValor, 0), 0) + IFNULL(" + m + ".Seguro, 0) + IFNULL(" + m + ".TaxaEmb, 0) + IFNULL(" + m +
           ".Balsa, 0) + IFNULL(" + m + ".Pedagio, 0))";
}

// The issued tickets of the ALP that the receipt lists (alias E2 / M2 / MC2), as a FROM clause.
const std::string kBilhetesListados =
    " FROM ALPPassagemEmitida E2 JOIN ALPPassagem P2 ON P2.Id = E2.ALPPassagem_Id"
    " JOIN MyOrb.MSGPA50 M2 ON M2.Id = E2.MSGPA50_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento MC2 ON MC2.MSGPA50_Id = M2.Id"
    " WHERE P2.ALP_Id = A.Id AND M2.SitBilh IN ('N', 'S', 'E') AND " + ItinerarioContado("P2");

// Built once, when the program initializes its statics, by a lambda called on the spot. It must
// stay below kBilhetesListados: dynamically initialized objects in one source file are built in
// the order they are defined, and this one copies that text. The totals are subqueries tied to
// A.Id, so each ticket row repeats the same ALP figures.
const std::string kSqlRecibo = [] {
    // Net value of the listed tickets: two tickets of 110 and 120, the first with a discount of
    // 10, give 220.
    const std::string vendaTotal = "IFNULL((SELECT SUM(" + PartesTarifa("M2", "MC2") + " - " + DescontoBilhete("M2") +
                                   ")" + kBilhetesListados + "), 0)";
    // Selects tickets by agency code alone: unlike vendaTotal it applies neither the SitBilh
    // filter nor ItinerarioContado, and it leaves the intermediation out. The query subtracts it
    // from totals to get the figures without these tickets.
    const std::string bpeWeb =
        "IFNULL((SELECT SUM(IFNULL(M3.Tarifa, 0) + IFNULL(M3.Seguro, 0) + IFNULL(M3.Balsa, 0) + IFNULL(M3.TaxaEmb, 0) +"
        " IFNULL(M3.Pedagio, 0) - " + DescontoBilhete("M3") + ") FROM ALPPassagemEmitida E3"
        " JOIN ALPPassagem P3 ON P3.Id = E3.ALPPassagem_Id JOIN MyOrb.MSGPA50 M3 ON M3.Id = E3.MSGPA50_Id"
        " WHERE P3.ALP_Id = A.Id AND M3.Agencia IN ('9999', '9993')), 0)";
    // Taken from the itineraries, not from the tickets' complement, and skips just those with a
    // customer credit.
    const std::string intermediacaoTotal =
        "IFNULL((SELECT SUM(IFNULL(P4.IntermediacaoValor, 0)) FROM ALPPassagem P4 WHERE P4.ALP_Id = A.Id AND NOT EXISTS"
        " (SELECT 1 FROM PessoaCredito C4 WHERE C4.AlpPassagem_Id = P4.Id)), 0)";
    const std::string totalEmissao = "IFNULL((SELECT SUM(" + alp::SqlValorItinerario("P5") +
                                     ") FROM ALPPassagem P5 WHERE P5.ALP_Id = A.Id AND " + ItinerarioContado("P5") + "), 0)";
    // The mirror image of the rule in PartesTarifa: type '03' already has its intermediation
    // inside the fare, so it shows 0 here. Fare 100 and intermediation 10 thus give a Total of 110
    // for both kinds, as 110 + 0 or as 100 + 10.
    const std::string intermediacaoBilhete =
        "IF(M.TipoBilh = '03', 0, IFNULL(MC.IntermediacaoValor, 0))";
    // The same sum as PartesTarifa("M", "MC"), so a change to the fare parts has to be made in
    // both places for the rows to add up to the totals.
    const std::string totalTarifa = "(IFNULL(M.Tarifa, 0) + IF(M.TipoBilh = '03', IFNULL(MC.IntermediacaoValor, 0), 0) +"
                                    " IFNULL(M.Seguro, 0) + IFNULL(M.TaxaEmb, 0) + IFNULL(M.Balsa, 0) + IFNULL(M.Pedagio, 0))";
    // Turns the amount into text with a decimal comma, 10.50 becoming "10,50", so the columns made
    // this way can no longer be added up by the reader.
    auto comVirgula = [](const std::string& e) { return "REPLACE(CAST(" + alp::Dinheiro(e) + " AS CHAR), '.', ',')"; };
    // Cash 30, tickets 220 and intermediation 10 give 260; the one expression feeds all three
    // TotalPago columns.
    const std::string pago = alp::Dinheiro("A.ValorDinheiro + " + vendaTotal + " + " + intermediacaoTotal);
    // The counterpart and the issued tickets are inner joins, so an ALP without a counterpart or
    // without a listed ticket yields no rows, while missing people, agencies or requisition merely
    // leave blanks. DiferencaTipo compares the itineraries' value with the tickets': 200 against
    // 220 gives 'À Pagar' and 20, 200 against 180 gives 'Desconto' and 20, and equal values give
    // an empty type and 0.
    return "SELECT A.Id, A.Tipo, R.NumeroManual AS RequisicaoNumero, LPAD(IFNULL(A.Numero, 0), 10, '0') AS Numero,"
           " CONCAT(SE.Codigo, ' - ', SE.Nome) AS AgenciaEmitenteAlp, CP.DataOperacao,"
           " CONCAT(SC.Codigo, ' - ', SC.Nome) AS AgenciaEmitente, PF.Nome AS AgenteEmitente_Nome,"
           " PC.Nome AS Cliente_Nome, IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), PD.Nome) AS Passageiro,"
           " IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), PD.Nome) AS PassageiroAss,"
           " IFNULL(NULLIF(A.Pessoa_Docto_Destino, ''), PDF.CPF) AS PassageiroCPF, " +
           alp::Dinheiro(bpeWeb) + " AS ValorTotalBPeWeb, A.ValorDinheiro, " + alp::Dinheiro(vendaTotal) +
           " AS VendaTotal, " + comVirgula(intermediacaoBilhete) + " AS IntermediacaoValor, " +
           comVirgula(intermediacaoTotal) + " AS IntermediacaoValorTotal, " + comVirgula(intermediacaoTotal) +
           " AS IntermediacaoValorTotal2, " +
           alp::Dinheiro("A.ValorDinheiro + " + vendaTotal) + " AS Bilhete_ValorTotal, " +
           alp::Dinheiro("A.ValorDinheiro + " + vendaTotal) + " AS Bilhete_ValorTotal2, " +
           alp::Dinheiro("A.ValorDinheiro + " + vendaTotal) + " AS TotalGeralEx, " +
           alp::Dinheiro("A.ValorDinheiro + " + vendaTotal + " - " + bpeWeb) + " AS Bilhete_ValorTotal3, " +
           alp::Dinheiro("A.ValorDinheiro + " + vendaTotal) + " AS TotalGeral, " + pago + " AS TotalPago, " + pago +
           " AS TotalPago2, " + pago + " AS TotalPago3,"
           " CONCAT(IFNULL(L.Nome, ''), ', ', DAY(CURDATE()), ' de ', ELT(MONTH(CURDATE()), 'Janeiro', 'Fevereiro',"
           " 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro', 'Outubro', 'Novembro', 'Dezembro'),"
           " ' de ', YEAR(CURDATE())) AS DataEmissaoCP,"
           " M.Empresa, TRIM(M.Modelo) AS Modelo, TRIM(M.Serie) AS Serie, M.Bilhete,"
           " CONCAT(SO.Codigo, ' - ', SO.Nome) AS Origem, CONCAT(SD.Codigo, ' - ', SD.Nome) AS Destino, " +
           alp::Dinheiro(totalTarifa) + " AS TotalTarifa, CAST(0 AS DECIMAL(18,4)) AS TotalDesconto, " +
           alp::Dinheiro(totalTarifa + " + " + intermediacaoBilhete) + " AS Total, " + alp::Dinheiro(totalEmissao) +
           " AS TotalEmissao, " + alp::Dinheiro(vendaTotal + " - " + bpeWeb) + " AS VendaTotalCalculo,"
           " CASE WHEN " + totalEmissao + " = " + vendaTotal + " THEN '' WHEN " + totalEmissao + " < " + vendaTotal +
           " THEN 'À Pagar' ELSE 'Desconto' END AS DiferencaTipo, " + alp::Dinheiro("ABS(" + totalEmissao + " - " + vendaTotal + ")") +
           " AS Diferenca,"
           " IF(M.Agencia = '9999' AND UPPER(LEFT(TRIM(M.Modelo), 3)) = 'BPE', 'BPe emitido através do site.', '') AS Obs"
           " FROM ALP A JOIN ALPContraPartida CP ON CP.ALP_Id = A.Id"
           " JOIN ALPPassagem P ON P.ALP_Id = A.Id JOIN ALPPassagemEmitida E ON E.ALPPassagem_Id = P.Id"
           " JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id LEFT JOIN MyOrb.MSGPA50Complemento MC ON MC.MSGPA50_Id = M.Id"
           " LEFT JOIN Requisicao R ON R.Id = A.Requisicao_Id"
           " LEFT JOIN Seccionamento SE ON SE.Id = A.Seccionamento_Id_AgenciaEmitente"
           " LEFT JOIN Seccionamento SC ON SC.Id = CP.Seccionamento_Id_AgenciaEmitente"
           " LEFT JOIN Localidade L ON L.Id = SC.Localidade_Id LEFT JOIN Pessoa PF ON PF.Id = CP.Pessoa_Id_AgenteEmitente"
           " LEFT JOIN Pessoa PC ON PC.Id = A.Pessoa_Id_Cliente LEFT JOIN Pessoa PD ON PD.Id = A.Pessoa_Id_Destino"
           " LEFT JOIN PessoaFisica PDF ON PDF.Pessoa_Id = A.Pessoa_Id_Destino"
           " LEFT JOIN Seccionamento SO ON SO.Codigo = M.CodOrig LEFT JOIN Seccionamento SD ON SD.Codigo = M.CodDes"
           " WHERE A.Id = :Alp_Id AND M.SitBilh IN ('N', 'S', 'E') AND " + ItinerarioContado("P") +
           " ORDER BY E.Id";
}();

} // namespace

// Reads through the write connection, the one GerarContraPartida commits on, so a receipt
// requested right after the counterpart finds it.
rtl::Variant TSMAlp::ReciboContraPartida(std::int32_t Alp_Id)
{
    return KorvaneServidor->ResultOleVariantConexao(kSqlRecibo, KorvaneServidor->ConexaoMysqlGravacao(),
                                                    {{"Alp_Id", Alp_Id}});
}
