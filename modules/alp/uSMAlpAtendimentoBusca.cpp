// TSMAlp: the attendance of an ALP at its destination agency: the search of the ALPs ready for it, the
// load of one with its itineraries and reserved tickets, the earlier ticket match, the ticket fit, the
// pending, issued and status checks and the reservation look-ups. Nothing here writes. Tables: ALP,
// ALPPassagem, AlpPassagemRecurso, ALPPassagemAdicional, ALPPassagemDesconto, ALPPassagemReserva,
// ALPPassagemEmitida, ALPPassagemViarota, SeccionamentoViarota, ALPContraPartida, ALPDevolucao,
// AlpRequisitadaPassageiro, AlpPassagemPassageiro, Requisicao, Pessoa, PessoaFisica, PessoaJuridica,
// PessoaCredito, Seccionamento, Viagem, Horario, Linha, VendaItem, VendaItemBPe and the form tables,
// MyOrb.MSGPA50.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/alp/AlpAssentosSql.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/AlpValores.h"
#include "modules/alp/uSMAlp.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

#include <memory>
#include <string>

namespace {

using alp::Abrir;

// A text argument a condition applies to: not blank.
bool Informado(const std::string& s) { return !rtl::Trim(s).empty(); }

// A prefix for LIKE: the caller's % and _ stand for themselves.
std::string Prefixo(const std::string& s)
{
    // The backslash is MySQL's default LIKE escape, so a typed backslash is doubled along with %
    // and _ being escaped. Only the % added at the end works as a wildcard: "50%_a" becomes
    // "50\%\_a%", which finds names that begin with exactly "50%_a".
    std::string r;
    for (char ch : s) {
        if (ch == '\\' || ch == '%' || ch == '_') r += '\\';
        r += ch;
    }
    return r + "%";
}

// "dd/mm/yyyy" as a date; a text that is no date raises the conversion's message.
rtl::TDateTime Dia(const std::string& s) { return rtl::StrToDate(rtl::Trim(s)); }

// The text ends inside its WHERE clause, so BuscarAtendimento can append " AND ..." conditions and
// then the ORDER BY. Those conditions use the aliases A, Emitente, Destino and Coletor, so
// renaming one here breaks them. Emitente, Destino, Coletor and Requisicao are left joins so that
// an ALP without them is still listed; the client is an inner join and must exist.
const char* const kSqlBuscaBase =
    "SELECT CAST(A.Tipo AS CHAR(12)) AS Tipo, A.Id, A.Numero, A.DataOperacao AS Emissao,"
    "       CAST(Cliente.Nome AS CHAR(30)) AS Cliente,"
    "       CAST(IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), Coletor.Nome) AS CHAR(30)) AS Passageiro,"
    "       CAST(CONCAT(Emitente.Codigo, '-', Emitente.Nome) AS CHAR(40)) AS AgenciaEmitente,"
    "       Requisicao.Contrato_Id"
    " FROM ALP A"
    " JOIN Pessoa Cliente ON Cliente.Id = A.Pessoa_Id_Cliente"
    " LEFT JOIN Pessoa Coletor ON Coletor.Id = A.Pessoa_Id_Destino"
    " LEFT JOIN Seccionamento Emitente ON Emitente.Id = A.Seccionamento_Id_AgenciaEmitente"
    " LEFT JOIN Seccionamento Destino ON Destino.Id = A.Seccionamento_Id_AgenciaDestino"
    " LEFT JOIN Requisicao ON Requisicao.Id = A.Requisicao_Id"
    // NULL Contestada: not contested; NULL DataValidade: no validity, not found.
    " WHERE A.Confirmada = 1 AND IFNULL(A.Contestada, 0) = 0 AND A.DataValidade >= CURRENT_DATE"
    "   AND NOT EXISTS (SELECT 1 FROM ALPContraPartida CP WHERE CP.ALP_Id = A.Id)"
    "   AND NOT EXISTS (SELECT 1 FROM ALPDevolucao DV WHERE DV.ALP_Id = A.Id)"
    "   AND A.Tipo = :Tipo"
    // AtenderZGV: an "Internet" ALP only with a reserved ticket.
    "   AND (A.Tipo <> 'Internet' OR EXISTS (SELECT 1 FROM ALPPassagem AP"
    "          JOIN ALPPassagemReserva RS ON RS.ALPPassagem_Id = AP.Id AND RS.Cancelada = 0 WHERE AP.ALP_Id = A.Id))";

// The person of a CPF (masked, 14 characters) or CNPJ.
const char* const kSqlPessoaCPF =
    "SELECT Pessoa.Id FROM Pessoa JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id WHERE PessoaFisica.CPF = :Doc LIMIT 1";
// Takes the same :Doc parameter as the CPF query, so PessoaDoDocumento can swap one text for the
// other without changing the binding.
const char* const kSqlPessoaCNPJ =
    "SELECT Pessoa.Id FROM Pessoa JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id"
    " WHERE PessoaJuridica.CNPJ = :Doc LIMIT 1";

// Gives the person's Id for a CPF or CNPJ typed with or without its mask, or 0 when nobody has it.
// The search binds that 0 as the client, so an unknown document still restricts the result instead
// of dropping the condition.
std::int32_t PessoaDoDocumento(db::Connection* c, const std::string& documento)
{
    // Only bare digits of a full CPF (11) or CNPJ (14) length are masked; other text is looked up
    // as typed. The length test counts every character, so the caller trims first.
    const bool numeros = SomenteNumeros(documento) && (documento.size() == 11 || documento.size() == 14);
    // The mask has to go on before the length is tested below. A bare CNPJ also has 14 characters
    // and would otherwise be taken for a CPF: "12345678901" becomes "123.456.789-01", 14
    // characters, while a masked CNPJ has 18.
    const std::string doc = numeros ? FormatarCPFCNPJ(documento) : documento;
    auto q = Abrir(c, rtl::CharCount(doc) == 14 ? kSqlPessoaCPF : kSqlPessoaCNPJ, {{"Doc", doc}});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// ---- the load -------------------------------------------------------------------------------------

const char* const kSqlVendaBPeDaAlp =
    "SELECT B.Venda_Id FROM ALPPassagem AP JOIN ALPPassagemEmitida E ON E.ALPPassagem_Id = AP.Id"
    " JOIN VendaItemBPe B ON B.MSGPA50_Id = E.MSGPA50_Id WHERE AP.ALP_Id = :Alp_Id ORDER BY B.Id LIMIT 1";

// The tickets of sale :Venda_Id on the itinerary's four agency codes: on pre-printed forms, and
// electronic.
#define ALP_VENDA_MESMO_TRECHO                                                                                        \
    " M.CodOrig = O.Codigo AND M.CodDes = D.Codigo AND M.CodEmb = E.Codigo AND M.Desemb = DS.Codigo"
// The four arguments are column expressions, not values. They name the aliases O, D, E and DS of
// SqlPassagensAtendimento, so this fragment works only inside a query that declares them.
const std::string kSqlImpressasDaVenda = alp::SqlImpressasDaVenda("O.Codigo", "D.Codigo", "E.Codigo", "DS.Codigo");
// A correlated subquery that runs once per itinerary and needs the outer aliases O, D, E and DS as
// well as a bound :Venda_Id. An itinerary without one of the four codes compares with NULL and
// therefore counts 0 tickets.
const std::string kSqlEletronicasDaVenda =
    "(SELECT COUNT(*) FROM VendaItemBPe B JOIN MyOrb.MSGPA50 M ON M.Id = B.MSGPA50_Id"
    " WHERE B.Venda_Id = :Venda_Id AND" ALP_VENDA_MESMO_TRECHO ")";

// Builds the itinerary list of the load, one SELECT with its amounts worked out in subqueries.
// Both :Alp_Id and :Venda_Id must be bound, the second because the two ticket counts use it.
std::string SqlPassagensAtendimento()
{
    // Sums the additional charges of the given types for one itinerary, with 0 when there are
    // none, since SUM over no rows is NULL. The list is pasted into the SQL as text, so it must
    // stay a constant written here and never come from a caller.
    auto soma = [](const char* tipos) {
        return alp::Dinheiro(std::string("IFNULL((SELECT SUM(X.Valor) FROM ALPPassagemAdicional X WHERE X.ALPPassagem_Id = AP.Id"
                                         " AND X.TipoAdicionalTarifa_Id IN (") + tipos + ")), 0)");
    };
    // QtdPendente is the itinerary's quantity less the printed and electronic tickets of the one
    // sale in :Venda_Id: with a quantity of 5, 2 printed and 1 electronic, it is 2. Tickets of
    // other sales do not lower it, so it can differ from the pending amount used by the matches.
    // Itineraries tied to a PessoaCredito row are left out, and one without an AlpPassagemRecurso
    // row still appears, with NULL boarding and alighting.
    return "SELECT AP.Quantidade, CONCAT(O.Codigo, ' - ', O.Nome) AS Origem, CONCAT(D.Codigo, ' - ', D.Nome) AS Destino,"
           " CONCAT(E.Codigo, ' - ', E.Nome) AS Embarque, CONCAT(DS.Codigo, ' - ', DS.Nome) AS Desembarque, AP.Tarifa, " +
           alp::SqlAdicional("AP") + " AS adicionaltarifa, " + soma("3") + " AS Balsa, " + soma("4, 5, 7") +
           " AS Pedagio, AP.Seguro, AP.TaxaEmbarque, " + alp::SqlDesconto("AP", "Recurso") + " AS DescontoRecurso, " +
           alp::SqlDesconto("AP", "Efetivo") + " AS DescontoEfetivo, " + alp::SqlDesconto("AP", "Limite") +
           " AS DescontoLimite, Func_ExisteDigitacaoCarro(AP.Viagem_Id, R.Seccionamento_Id_Embarque) AS CarroEmTransito,"
           " AP.IntermediacaoValor, CAST(ROUND(" + alp::SqlTotalItinerario("AP") + ", 2) AS DECIMAL(18,2)) AS total,"
           " (SELECT COUNT(*) FROM ALPPassagemReserva RS JOIN MyOrb.MSGPA50 M ON M.Id = RS.MSGPA50_Id"
           "   WHERE RS.ALPPassagem_Id = AP.Id AND RS.Cancelada = 0 AND M.SitBilh = 'N') AS ReservaQtd,"
           " CAST(IFNULL(AP.Quantidade, 0) - " + kSqlImpressasDaVenda + " - " + kSqlEletronicasDaVenda +
           " AS SIGNED) AS QtdPendente, AP.Id,"
           " (SELECT L.Codigo FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
           "   WHERE V.Id = AP.Viagem_Id) AS Linha_Codigo, 0 AS Gerado"
           " FROM ALPPassagem AP"
           " LEFT JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = AP.Id"
           " LEFT JOIN Seccionamento O ON O.Id = AP.Seccionamento_Id_Origem"
           " LEFT JOIN Seccionamento D ON D.Id = AP.Seccionamento_Id_Destino"
           " LEFT JOIN Seccionamento E ON E.Id = R.Seccionamento_Id_Embarque"
           " LEFT JOIN Seccionamento DS ON DS.Id = R.Seccionamento_Id_Desembarque"
           " WHERE AP.ALP_Id = :Alp_Id AND NOT EXISTS (SELECT 1 FROM PessoaCredito PC WHERE PC.AlpPassagem_Id = AP.Id)"
           " ORDER BY AP.Id";
}

// The model literal carries three leading blanks because models are stored left-padded to 10
// characters, the same form Chave builds; without them no row would match. The inner join to the
// ticket drops reservations whose ticket is no longer 'N', even if the reservation itself is not
// cancelled. DataHoraReserva joins the travel date and departure time so that it can be compared
// with DataHoraSecc, the present time at the boarding place.
const char* const kSqlReservasAtendimento =
    "SELECT RS.Id, RS.MSGPA50_Id, M.Codigo, M.Modelo, M.Serie, M.Bilhete, M.Operador, M.NomePass, M.Fone, M.CodLin,"
    "       M.Linha, M.CodOrig, M.CodDes, M.CodEmb, M.Desemb, M.Categ, M.Venda, M.Viagem, M.Saida, M.HorInic,"
    "       IF(M.Sentido = '1', 'Ida', 'Volta') AS Sentido, M.CodAgExt, TIMESTAMP(M.Viagem, M.HorPart) AS DataHoraReserva,"
    "       Func_HoraLocalSecc(R.Seccionamento_Id_Embarque, CURRENT_TIMESTAMP) AS DataHoraSecc,"
    "       (Func_ExisteDigitacaoCarro(AP.Viagem_Id, R.Seccionamento_Id_Embarque) AND Func_RetornarReservaAlp(M.Id))"
    "         AS CarroEmTransito,"
    "       V.Horario_Id, V.Id AS Viagem_Id"
    " FROM ALPPassagem AP"
    " JOIN ALPPassagemReserva RS ON RS.ALPPassagem_Id = AP.Id AND RS.Cancelada = 0"
    " JOIN MyOrb.MSGPA50 M ON M.Id = RS.MSGPA50_Id AND M.SitBilh = 'N' AND M.Modelo = '   RESERVA'"
    " LEFT JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = AP.Id"
    " LEFT JOIN Viagem V ON V.Id = AP.Viagem_Id"
    " WHERE AP.ALP_Id = :Alp_Id ORDER BY RS.Id";

// Builds the header row of one ALP for the load. An ALP that is not confirmed, or that already has
// an ALPContraPartida row, gives no row. A contested or returned one does, and ValidarStatusALP is
// the check that refuses it.
std::string SqlAlpAtendimento()
{
    const std::string foraOutroSistema = " AND NOT " + alp::SqlRotaOutroSistema("AP");
    // This fragment is left open on purpose: the subselect and the IFNULL around it still lack
    // their closing parentheses. Each use below must end it with "), 0)", after adding any further
    // condition on AP.
    const std::string valores = "IFNULL((SELECT SUM(" + alp::SqlValorItinerario("AP") + ") FROM ALPPassagem AP WHERE AP.ALP_Id = A.Id" +
                                foraOutroSistema;
    // The two totals differ in which itineraries they take. TotalPassagem skips those with an
    // ALPPassagemViarota row unless the ALP is Idoso; TotalGeral keeps them and adds ValorDespesa
    // and ValorDinheiro. With itineraries of 100 and 50, the second handed over, a despesa of 10
    // and no dinheiro, a non-Idoso ALP shows 100 and 160. Passenger name, document and telephone
    // come from the ALP when filled in, and from the Coletor person otherwise. Reserva is 1 only
    // while some reservation in force has not yet departed by the boarding place's local time.
    return "SELECT A.Id, A.Tipo, A.Numero, Destino.Codigo AS AgenciaDestino_Codigo,"
           " IF(A.Informatizada = 1, 'Sim', 'Não') AS Informatizada, IF(A.Idoso = 1, 'Sim', 'Não') AS Idoso,"
           " A.DataOperacao AS DataEmissao, CONCAT(Emitente.Codigo, ' - ', Emitente.Nome) AS AgenciaEmitente,"
           " CONCAT(Destino.Codigo, ' - ', Destino.Nome) AS AgenciaDestino, Cliente.Nome AS Cliente_Nome,"
           " IFNULL(ClienteF.CPF, ClienteJ.CNPJ) AS Cliente_Documento, Cliente.Telefone1 AS Cliente_Telefone,"
           " IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), Coletor.Nome) AS Passageiro_Nome,"
           " IFNULL(NULLIF(A.Pessoa_Docto_Destino, ''), ColetorF.CPF) AS Passageiro_Documento,"
           " IFNULL(NULLIF(A.Pessoa_Telefone_Destino, ''), Coletor.Telefone1) AS Passageiro_Telefone, " +
           alp::Dinheiro(valores + " AND (A.Idoso = 1 OR NOT EXISTS (SELECT 1 FROM ALPPassagemViarota PV"
                                   " WHERE PV.ALPPassagem_Id = AP.Id))), 0)") +
           " AS TotalPassagem, A.ValorDinheiro, A.ValorDespesa, " +
           alp::Dinheiro(valores + "), 0) + IFNULL(A.ValorDespesa, 0) + IFNULL(A.ValorDinheiro, 0)") +
           " AS TotalGeral,"
           " IF(EXISTS (SELECT 1 FROM ALPPassagem AP JOIN ALPPassagemReserva RS ON RS.ALPPassagem_Id = AP.Id AND RS.Cancelada = 0"
           "   JOIN MyOrb.MSGPA50 M ON M.Id = RS.MSGPA50_Id AND M.SitBilh = 'N'"
           "   LEFT JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = AP.Id"
           "   WHERE AP.ALP_Id = A.Id AND TIMESTAMP(M.Viagem, M.HorPart) >= Func_HoraLocalSecc(R.Seccionamento_Id_Embarque,"
           "     CURRENT_TIMESTAMP)), 1, 0) AS Reserva"
           " FROM ALP A"
           " LEFT JOIN Seccionamento Emitente ON Emitente.Id = A.Seccionamento_Id_AgenciaEmitente"
           " LEFT JOIN Seccionamento Destino ON Destino.Id = A.Seccionamento_Id_AgenciaDestino"
           " LEFT JOIN Pessoa Cliente ON Cliente.Id = A.Pessoa_Id_Cliente"
           " LEFT JOIN PessoaFisica ClienteF ON ClienteF.Pessoa_Id = Cliente.Id"
           " LEFT JOIN PessoaJuridica ClienteJ ON ClienteJ.Pessoa_Id = Cliente.Id"
           " LEFT JOIN Pessoa Coletor ON Coletor.Id = A.Pessoa_Id_Destino"
           " LEFT JOIN PessoaFisica ColetorF ON ColetorF.Pessoa_Id = Coletor.Id"
           " WHERE A.Id = :Alp_Id AND A.Confirmada = 1 AND NOT EXISTS (SELECT 1 FROM ALPContraPartida CP WHERE CP.ALP_Id = A.Id)";
}

// ---- matches and checks ------------------------------------------------------------------------

const char* const kSqlPassagemChave =
    "SELECT Id, Venda, SitBilh, CodOrig, CodDes, CodEmb, Desemb FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";

// The pending itineraries (derived amount 7 above 0) with their boarding and alighting row and codes.
std::string SqlItinerariosPendentes()
{
    // The inner join means an itinerary without an AlpPassagemRecurso row is never offered for a
    // match. The agency joins are left joins, so a missing code arrives as NULL and is refused by
    // Igual. The order by Id decides which itinerary BuscarPassagem picks when several have the
    // same four codes.
    return "SELECT AP.Id, O.Codigo AS Origem, D.Codigo AS Destino, E.Codigo AS Embarque, DS.Codigo AS Desembarque"
           " FROM ALPPassagem AP JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = AP.Id"
           " LEFT JOIN Seccionamento O ON O.Id = AP.Seccionamento_Id_Origem"
           " LEFT JOIN Seccionamento D ON D.Id = AP.Seccionamento_Id_Destino"
           " LEFT JOIN Seccionamento E ON E.Id = R.Seccionamento_Id_Embarque"
           " LEFT JOIN Seccionamento DS ON DS.Id = R.Seccionamento_Id_Desembarque"
           " WHERE AP.ALP_Id = :Alp_Id AND " + alp::SqlQtdPendente("AP") + " > 0 ORDER BY AP.Id";
}

// A plain read without the FOR UPDATE used by VerificarPassagemPendenteCX, so
// ValidarPassagemItinerario holds no lock on the ALP.
const char* const kSqlTipoAlp = "SELECT Tipo FROM ALP WHERE Id = :Alp_Id";

// Two scalar subqueries without a FROM clause, so exactly one row comes back, even for an unknown
// ALP, and the caller can read it without testing for empty. Only tickets in force ('N') are
// counted, so a cancelled ticket frees its place again.
const char* const kSqlEmitidasEQuantidade =
    "SELECT (SELECT COUNT(*) FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "          JOIN MyOrb.MSGPA50 M ON M.Id = E.MSGPA50_Id WHERE AP.ALP_Id = :Alp_Id AND M.SitBilh = 'N') AS Emitidas,"
    "       (SELECT IFNULL(SUM(Quantidade), 0) FROM ALPPassagem WHERE ALP_Id = :Alp_Id) AS Quantidade";

// The one-row table X on the left of the join guarantees a row even when the ALP does not exist:
// Devolvida is then 0, Confirmada NULL and Contestada 0. Both status checks read the fields
// directly and depend on this.
const char* const kSqlStatus =
    "SELECT EXISTS (SELECT 1 FROM ALPDevolucao WHERE ALP_Id = :Alp_Id) AS Devolvida, A.Confirmada,"
    "       IFNULL(A.Contestada, 0) AS Contestada"
    " FROM (SELECT 1) X LEFT JOIN ALP A ON A.Id = :Alp_Id";

// Cancelled reservations are ignored, and the one with the lowest Id wins if the ticket has
// several. The ticket's SitBilh is not tested here, unlike in the reservation list of the load.
const char* const kSqlAlpDaReserva =
    "SELECT AP.ALP_Id FROM ALPPassagemReserva RS JOIN ALPPassagem AP ON AP.Id = RS.ALPPassagem_Id AND RS.Cancelada = 0"
    " JOIN MyOrb.MSGPA50 M ON M.Id = RS.MSGPA50_Id"
    " WHERE M.Codigo = :Codigo AND M.Modelo = :Modelo AND M.Serie = :Serie AND M.Bilhete = :Bilhete"
    " ORDER BY RS.Id LIMIT 1";

// Brings a typed ticket key into the stored form, shared by the ticket query and the reservation
// look-up. The parameter names must match the placeholders of both queries.
db::TParamValues Chave(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                       const std::string& Bilhete)
{
    // The columns are compared with =, so every part needs its stored width: "12", "RESERVA", "1",
    // "345" become "00012", "   RESERVA", "    1" and "0000000345". Trimming first gives the same
    // key whether or not the caller has already padded it.
    return {{"Codigo", StrZero(rtl::Trim(Codigo), 5)},
            {"Modelo", PadL(rtl::Trim(Modelo), 10, U' ')},
            {"Serie", PadL(rtl::Trim(Serie), 5, U' ')},
            {"Bilhete", StrZero(rtl::Trim(Bilhete), 10)}};
}

// A code of the itinerary (NULL matches no ticket's code) equal to the ticket's.
bool Igual(const db::Query& q, const char* campo, const std::string& codigo)
{
    // The NULL test keeps a missing code from equalling a ticket whose own code is empty. Neither
    // side is trimmed or padded here, so both must already have the same form.
    return !q.FieldByName(campo).IsNull() && q.FieldByName(campo).AsString() == codigo;
}

} // namespace

// Each filter that is filled in adds one condition and its parameter, and all of them must hold
// together. Only fixed text goes into the SQL, while the caller's values travel as parameters. The
// name filters are the exception to the adding up: at most one of them applies.
rtl::Variant TSMAlp::BuscarAtendimento(const std::string& pId, const std::string& pNumero, const std::string& pAgenciaEmitente,
                                       const std::string& pAgenciaDestino, const std::string& pCliente,
                                       const std::string& pPassageiro, const std::string& pResponsavel, const std::string& pTipo,
                                       const std::string& pEmissaoInicial, const std::string& pEmissaoFinal)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::string sql = kSqlBuscaBase;
    // The type is the one argument bound without a blank test, because the base query compares it
    // in every search.
    db::TParamValues p{{"Tipo", pTipo}};
    if (Informado(pId)) {
        sql += " AND A.Id = :Id";
        p.push_back({"Id", rtl::StrToInt(rtl::Trim(pId))});
    }
    if (Informado(pNumero)) {
        sql += " AND A.Numero = :Numero";
        p.push_back({"Numero", rtl::StrToInt(rtl::Trim(pNumero))});
    }
    if (Informado(pAgenciaEmitente)) {
        sql += " AND Emitente.Codigo = :Emitente";
        p.push_back({"Emitente", rtl::Trim(pAgenciaEmitente)});
    }
    if (Informado(pEmissaoInicial)) {
        sql += " AND A.DataOperacao >= :EmissaoInicial";
        // A text that is no date raises here, before the search runs. Either limit may be given
        // without the other, and both include the day named.
        p.push_back({"EmissaoInicial", rtl::Variant(Dia(pEmissaoInicial))});
    }
    if (Informado(pEmissaoFinal)) {
        sql += " AND A.DataOperacao <= :EmissaoFinal";
        p.push_back({"EmissaoFinal", rtl::Variant(Dia(pEmissaoFinal))});
    }
    if (Informado(pCliente)) {
        sql += " AND A.Pessoa_Id_Cliente = :Cliente";
        // This runs a query of its own on the same connection before the search is opened. For an
        // unknown document the condition becomes client 0.
        p.push_back({"Cliente", PessoaDoDocumento(c, rtl::Trim(pCliente))});
    }
    // An "Internet" ALP is attended wherever its passenger turns up.
    if (Informado(pAgenciaDestino) && pTipo != "Internet") {
        sql += " AND Destino.Codigo = :Destino";
        p.push_back({"Destino", rtl::Trim(pAgenciaDestino)});
    }
    // The responsible person's name takes precedence: when it is given, pPassageiro is ignored.
    // The passenger's name is used only for "Requisitada" and "Internet", each with its own
    // passenger table; for another type it has no effect. As only one branch runs, :Nome is bound
    // at most once.
    if (Informado(pResponsavel)) {
        // Repeats the expression behind the Passageiro column, but without its cut to 30
        // characters, so a longer name can still be found by its full beginning.
        sql += " AND IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), Coletor.Nome) LIKE :Nome";
        p.push_back({"Nome", Prefixo(pResponsavel)});
    } else if (pTipo == "Requisitada" && Informado(pPassageiro)) {
        // EXISTS rather than a join keeps the ALP on a single row when several of its passengers
        // match the prefix.
        sql += " AND EXISTS (SELECT 1 FROM ALPPassagem AP JOIN AlpRequisitadaPassageiro RP ON RP.AlpPassagem_Id = AP.Id"
               " WHERE AP.ALP_Id = A.Id AND RP.Nome LIKE :Nome)";
        p.push_back({"Nome", Prefixo(pPassageiro)});
    } else if (pTipo == "Internet" && Informado(pPassageiro)) {
        sql += " AND EXISTS (SELECT 1 FROM ALPPassagem AP JOIN AlpPassagemPassageiro PP ON PP.AlpPassagem_Id = AP.Id"
               " WHERE AP.ALP_Id = A.Id AND PP.Nome LIKE :Nome)";
        p.push_back({"Nome", Prefixo(pPassageiro)});
    }
    // Has to come after the last condition, since anything appended later would fall outside the
    // WHERE clause.
    sql += " ORDER BY A.Id";
    auto q = Abrir(c, sql.c_str(), p);
    // No hit is reported as Null and not as an empty result, so callers must test for it before
    // reading rows.
    if (q->IsEmpty()) return rtl::Null;
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Fills Passagem and Reserva in both modes and returns the ALP's header row only when
// SomentePassagens is false. The lists do not depend on the header's conditions, so they can hold
// rows while the header comes back empty.
rtl::Variant TSMAlp::CarregarAtendimentoAlp(std::int32_t Alp_Id, std::int32_t Venda_Id, bool SomentePassagens,
                                            rpc::Out<rtl::Variant>& Passagem, rpc::Out<rtl::Variant>& Reserva)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::int32_t venda = Venda_Id;
    // A sale of 0 stays 0 and skips the look-up. Any other sale gives way to that of the ALP's
    // first electronic ticket, if it has one: called with 900 when that ticket belongs to sale
    // 850, the pending quantities are counted against 850.
    if (venda != 0) {
        auto bpe = Abrir(c, kSqlVendaBPeDaAlp, {{"Alp_Id", Alp_Id}});
        if (!bpe->IsEmpty()) venda = bpe->FieldByName("Venda_Id").AsInteger();
    }
    auto passagens = Abrir(c, SqlPassagensAtendimento().c_str(), {{"Alp_Id", Alp_Id}, {"Venda_Id", venda}});
    Passagem = KorvaneServidor->ResultOleVariantQuery(*passagens);
    auto reservas = Abrir(c, kSqlReservasAtendimento, {{"Alp_Id", Alp_Id}});
    Reserva = KorvaneServidor->ResultOleVariantQuery(*reservas);
    // Must stay below the two assignments above, because a caller that asks only for the
    // itineraries still receives both lists.
    if (SomentePassagens) return rtl::Null;
    auto alpRow = Abrir(c, SqlAlpAtendimento().c_str(), {{"Alp_Id", Alp_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*alpRow);
}

// Matches a ticket to the first pending itinerary, by Id, with the same four agency codes. Unlike
// BuscarPassagemAtend it takes no lock on the ALP, makes no exception for electronic tickets and
// stops at the first match instead of keeping the last. The output arguments are set only on a
// match.
void TSMAlp::BuscarPassagem(std::int32_t Alp_Id, const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                            const std::string& Bilhete, std::int32_t& AlpPassagem_Id, std::int32_t& MSGPA50_Id,
                            rpc::Out<rtl::TDateTime>& Venda, rpc::Out<std::string>& Situacao)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto passagem = Abrir(c, kSqlPassagemChave, Chave(Codigo, Modelo, Serie, Bilhete));
    // The loop below reads the ticket's fields without a further test, so it relies on GerarErro
    // not returning.
    if (passagem->IsEmpty()) GerarErro("Bilhete não encontrado. Verifique a digitação.");
    auto itinerarios = Abrir(c, SqlItinerariosPendentes().c_str(), {{"Alp_Id", Alp_Id}});
    for (itinerarios->First(); !itinerarios->Eof(); itinerarios->Next())
        if (Igual(*itinerarios, "Origem", passagem->FieldByName("CodOrig").AsString()) &&
            Igual(*itinerarios, "Destino", passagem->FieldByName("CodDes").AsString()) &&
            Igual(*itinerarios, "Embarque", passagem->FieldByName("CodEmb").AsString()) &&
            Igual(*itinerarios, "Desembarque", passagem->FieldByName("Desemb").AsString())) {
            AlpPassagem_Id = itinerarios->FieldByName("Id").AsInteger();
            MSGPA50_Id = passagem->FieldByName("Id").AsInteger();
            Venda = passagem->FieldByName("Venda").AsDateTime();
            // The ticket's status is handed back and not judged: a ticket that is not in force
            // matches as well, and the caller has to look at Situacao.
            Situacao = passagem->FieldByName("SitBilh").AsString();
            return;
        }
    GerarErro("Passagem não confere com os dados desta ALP.");
}

// Accepts or refuses a ticket without telling which itinerary it fits: returning normally means
// accepted, and a refusal is an error.
void TSMAlp::ValidarPassagemItinerario(std::int32_t Alp_Id, const std::string& Codigo, const std::string& Modelo,
                                       const std::string& Serie, const std::string& Bilhete)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto alpRow = Abrir(c, kSqlTipoAlp, {{"Alp_Id", Alp_Id}});
    const std::string tipo = alpRow->IsEmpty() ? std::string() : alpRow->FieldByName("Tipo").AsString();
    // Other types are accepted without a check, and so is an unknown ALP, whose type is empty
    // here. The accented literal is compared byte by byte, so this source must keep the encoding
    // in which the type is read.
    if (tipo != "Agência" && tipo != "Internet") return;
    auto itinerarios = Abrir(c, SqlItinerariosPendentes().c_str(), {{"Alp_Id", Alp_Id}});
    // With nothing pending there is no itinerary to compare with, so the ticket passes. Refusing
    // an ALP whose tickets are all issued is the work of VerificarItinerarioPendente.
    if (itinerarios->IsEmpty()) return;
    // A ticket that is not found gets no message of its own: the loop is skipped and the mismatch
    // error at the end is raised.
    auto passagem = Abrir(c, kSqlPassagemChave, Chave(Codigo, Modelo, Serie, Bilhete));
    // The ticket fits an itinerary with all four agency codes equal, as the two matches require.
    if (!passagem->IsEmpty())
        for (itinerarios->First(); !itinerarios->Eof(); itinerarios->Next())
            if (Igual(*itinerarios, "Origem", passagem->FieldByName("CodOrig").AsString()) &&
                Igual(*itinerarios, "Destino", passagem->FieldByName("CodDes").AsString()) &&
                Igual(*itinerarios, "Embarque", passagem->FieldByName("CodEmb").AsString()) &&
                Igual(*itinerarios, "Desembarque", passagem->FieldByName("Desemb").AsString()))
                return;
    GerarErro("Itinerário não confere com intinerário pendente.");
}

// Runs the shared check on the server's own connection. That check reads the ALP with FOR UPDATE,
// so it can wait for another session holding the row, and inside an open transaction it keeps the
// lock until that ends.
void TSMAlp::VerificarPassagemPendente(std::int32_t Alp_Id)
{
    KorvaneServidor->InserirLog("Verificando passagem pendente: " + std::to_string(Alp_Id));
    VerificarPassagemPendenteCX(Alp_Id, KorvaneServidor->ConexaoMysqlGravacao());
}

// Raises when the ALP has no ticket left to issue, the opposite case to VerificarPassagemPendente,
// which raises while some are still pending.
void TSMAlp::VerificarItinerarioPendente(std::int32_t Alp_Id)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlEmitidasEQuantidade, {{"Alp_Id", Alp_Id}});
    // Compares totals over the whole ALP, not itinerary by itinerary: with a quantity of 4, the
    // check passes at 3 tickets in force and raises at 4. An ALP without itineraries, or an
    // unknown one, gives 0 >= 0 and raises too.
    if (q->FieldByName("Emitidas").AsInteger() >= q->FieldByName("Quantidade").AsInteger())
        GerarErro("As passagens desta ALP já foram emitidas.");
}

// Guards changes to an ALP: one that is returned or confirmed is refused. The return is tested
// first, so an ALP that is both gets the message about the return.
void TSMAlp::VerificaStatusAlp(std::int32_t Alp_Id)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlStatus, {{"Alp_Id", Alp_Id}});
    if (q->FieldByName("Devolvida").AsInteger() == 1) GerarErro("Esta Alp já foi devolvida, não é possível ser alterada.");
    // Confirmada is NULL for an unknown ALP, as it comes from the left join, so the NULL test lets
    // that case pass without an error.
    if (!q->FieldByName("Confirmada").IsNull() && q->FieldByName("Confirmada").AsInteger() == 1)
        GerarErro("Esta Alp já foi confirmada, não é possível ser alterada.");
}

// Guards attendance, where confirmation is no obstacle: the search itself requires Confirmada = 1.
// It therefore tests the contest where VerificaStatusAlp tests the confirmation. An unknown ALP
// passes.
void TSMAlp::ValidarStatusALP(std::int32_t Alp_Id)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlStatus, {{"Alp_Id", Alp_Id}});
    if (q->FieldByName("Devolvida").AsInteger() == 1) GerarErro("Esta Alp já foi devolvida, não é possível ser atendida.");
    if (q->FieldByName("Contestada").AsInteger() == 1) GerarErro("Esta Alp já foi contestada, não é possível ser atendida.");
}

std::int32_t TSMAlp::CarregarALP_Id(const std::string& sCodigo, const std::string& sModelo, const std::string& sSerie,
                                    const std::string& sNumero)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlAlpDaReserva, Chave(sCodigo, sModelo, sSerie, sNumero));
    // 0 stands for a ticket without an active reservation on an ALP;
    // VerificarReservaAlpTelevendaWeb depends on that value.
    return q->IsEmpty() ? 0 : q->FieldByName("ALP_Id").AsInteger();
}

std::int32_t TSMAlp::VerificarReservaAlpTelevendaWeb(const std::string& Empresa, const std::string& Modelo,
                                                     const std::string& Serie, const std::string& Bilhete)
{
    // Empresa goes in as the ticket's Codigo, so it is zero-filled to 5 characters like the rest
    // of the key. The ALP's Id is reduced to 1 or 0, and no ALP status is checked.
    return CarregarALP_Id(Empresa, Modelo, Serie, Bilhete) != 0 ? 1 : 0;
}
