// TSMVendas: requisitioned sales: a contract's state, the itineraries still open, the state pairs, an
// agency's right to sell under contracts on a date, the contract of a voucher and the requisition links
// of a requisitioned voucher's ticket lines. All on the read connection but the links (write).
#include "common/uTipo/Horario.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace {

// A counted pending ticket, and the current month.
#define KV_PENDENTE "PT.Situacao = 'Normal'"
// The range is half-open so that the time of day in DataVenda can't drop a sale: on 15 March it
// runs from 1 March 00:00 up to, but not including, 1 April 00:00, and a ticket sold at 23:59 on
// 31 March still counts. The month is the database server's, through CURDATE. Both macros expect
// PassagemTemp under the alias PT.
#define KV_MES_CORRENTE \
    "PT.DataVenda >= DATE_FORMAT(CURDATE(), '%Y-%m-01') AND PT.DataVenda < DATE_FORMAT(CURDATE(), '%Y-%m-01') + INTERVAL 1 MONTH"
// A live voucher of the contract C (confirmed, its requisition the contract's, not refunded).
#define KV_ALP_VIVO \
    "A.Confirmada = 1 AND R.Contrato_Id = C.Id AND NOT EXISTS (SELECT 1 FROM AlpDevolucao D WHERE D.ALP_Id = A.Id)"

// The three levels exist because each builds on columns of the one inside: Y sums per contract, X
// derives DescontoFatura from those sums, and the outer level derives the balance. For a 'Passagem
// Requisitada' contract of 1000 with 300 in vouchers, 100 in loose requisitions and a 10% 'Fatura'
// discount, DescontoFatura is 40 and SaldoContrato is 1000 - 300 - 100 + 40 = 640. A customer
// contract just subtracts TotalPass. ValorRequisicaoAvulsa takes only requisitions that have no
// voucher, so that no requisition is charged both there and in ValorPorALP.
const char* const kSqlVerificarContrato =
    "SELECT X.Id, X.PercAcrescimo, X.PercDesconto, X.Complemento, X.ValorContrato, X.TemValor, X.TemItiner, X.TemUF,"
    " X.TemPassageiro, X.Liberado, X.TotPasIti, X.TotPasSemItiSemUf, X.TotPasUF, X.TotPasPassageiro,"
    " X.ValorRequisicaoAvulsa, X.ValorPorALP, X.TemQtdSaldo, X.FaltaEmitirPasIti, X.FaltaEmitirPasItiAlp,"
    " CONCAT(X.TemValor, X.TemItiner, X.TemUF, IF(X.TemPassageiro = 1 AND X.TemQtdSaldo = 1, 1, 0)) AS Combinacao,"
    " X.TotalPass, X.DescontoFatura,"
    " IF(X.TipoContrato = 'Passagem Requisitada', X.ValorContrato - X.ValorPorALP - X.ValorRequisicaoAvulsa + X.DescontoFatura,"
    "    X.ValorContrato - X.TotalPass) AS SaldoContrato,"
    " X.AssumeRegraDescto"
    " FROM (SELECT Y.*,"
    "   IF(Y.TipoDesconto = 'Fatura', ROUND((Y.ValorPorALP + Y.ValorRequisicaoAvulsa) * Y.Desconto / 100, 2), 0)"
    "     AS DescontoFatura"
    "  FROM (SELECT C.Id, C.TipoContrato, C.TipoDesconto, IFNULL(C.Desconto, 0) AS Desconto,"
    "    IF(C.TipoAcrescimo = 'Passagem', IFNULL(C.Acrescimo, 0), 0) AS PercAcrescimo,"
    "    IF(C.TipoDesconto = 'Passagem', IFNULL(C.Desconto, 0), 0) AS PercDesconto,"
    "    C.Complemento, C.TotalContrato AS ValorContrato, IF(C.TotalContrato = 0, 0, 1) AS TemValor,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaItinerario I WHERE I.Contrato_Id = C.Id AND I.Parcial = 0), 1, 0)"
    "      AS TemItiner,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaUF U WHERE U.Contrato_Id = C.Id), 1, 0) AS TemUF,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaPassageiro PP"
    "                JOIN PassagemRequisitadaItinerario I ON I.Id = PP.PassagemRequisitadaItinerario_Id"
    "               WHERE I.Contrato_Id = C.Id), 1, 0) AS TemPassageiro,"
    "    IF(C.TotalContrato = 0 AND NOT EXISTS (SELECT 1 FROM PassagemRequisitadaUF U WHERE U.Contrato_Id = C.Id)"
    "       AND NOT EXISTS (SELECT 1 FROM PassagemRequisitadaItinerario I WHERE I.Contrato_Id = C.Id), 1, 0) AS Liberado,"
    "    (SELECT IFNULL(SUM(PT.A50nTarifa), 0) FROM PassagemTemp PT"
    "       JOIN PassagemRequisitadaItinerario I ON I.Id = PT.PassagemRequisitadaItinerario_Id"
    "      WHERE PT.Contrato_Id = C.Id AND I.Contrato_Id = C.Id AND I.Parcial = 0 AND " KV_PENDENTE ") AS TotPasIti,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaUF U WHERE U.Contrato_Id = C.Id), 0,"
    "      (SELECT IFNULL(SUM(PT.A50nTarifa), 0) FROM PassagemTemp PT WHERE PT.Contrato_Id = C.Id AND " KV_PENDENTE
    "         AND IFNULL(PT.PassagemRequisitadaItinerario_Id, 0) = 0)) AS TotPasSemItiSemUf,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaUF U WHERE U.Contrato_Id = C.Id),"
    "      (SELECT IFNULL(SUM(PT.A50nTarifa), 0) FROM PassagemTemp PT WHERE PT.Contrato_Id = C.Id AND " KV_PENDENTE
    "         AND IFNULL(PT.PassagemRequisitadaItinerario_Id, 0) = 0), 0) AS TotPasUF,"
    "    (SELECT IFNULL(SUM(PT.A50nTarifa), 0) FROM PassagemTemp PT"
    "       JOIN PassagemRequisitadaPassageiro PP ON PP.Id = PT.PassagemRequisitadaPassageiro_Id"
    "       JOIN PassagemRequisitadaItinerario I ON I.Id = PP.PassagemRequisitadaItinerario_Id"
    "      WHERE I.Contrato_Id = C.Id AND " KV_PENDENTE ") AS TotPasPassageiro,"
    "    (SELECT IFNULL(SUM(RI.Valor * RI.Quantidade), 0) FROM RequisicaoItem RI JOIN Requisicao R ON R.Id = RI.Requisicao_Id"
    "      WHERE R.Contrato_Id = C.Id AND R.Confirmada = 1"
    "        AND NOT EXISTS (SELECT 1 FROM Alp A WHERE A.Requisicao_Id = R.Id)) AS ValorRequisicaoAvulsa,"
    "    (SELECT IFNULL(SUM(AP.Quantidade * (IFNULL(AP.Tarifa, 0) + IFNULL(AP.Seguro, 0) + IFNULL(AP.TaxaEmbarque, 0)"
    "        + (SELECT IFNULL(SUM(AD.Valor), 0) FROM ALPPassagemAdicional AD WHERE AD.ALPPassagem_Id = AP.Id)"
    "        - (SELECT IFNULL(SUM(DS.Valor), 0) FROM ALPPassagemDesconto DS WHERE DS.ALPPassagem_Id = AP.Id))), 0)"
    "       FROM AlpPassagem AP JOIN Alp A ON A.Id = AP.ALP_Id JOIN Requisicao R ON R.Id = A.Requisicao_Id"
    "      WHERE " KV_ALP_VIVO " AND IFNULL(A.Numero, 0) <> 0) AS ValorPorALP,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaPassageiro PP"
    "                JOIN PassagemRequisitadaItinerario I ON I.Id = PP.PassagemRequisitadaItinerario_Id"
    "               WHERE I.Contrato_Id = C.Id"
    "                 AND PP.Quantidade - (SELECT COUNT(*) FROM PassagemTemp PT WHERE PT.PassagemRequisitadaPassageiro_Id = PP.Id"
    "                                        AND " KV_PENDENTE " AND " KV_MES_CORRENTE ") <> 0), 1, 0) AS TemQtdSaldo,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaItinerario I WHERE I.Contrato_Id = C.Id AND I.Parcial = 0"
    "                 AND (IFNULL(I.Quantidade, 0) = 0 OR I.Quantidade <> ("
    "                   SELECT COUNT(*) FROM PassagemTemp PT"
    "                     JOIN PassagemRequisitadaItinerario I2 ON I2.Id = PT.PassagemRequisitadaItinerario_Id"
    "                    WHERE I2.Contrato_Id = C.Id AND I2.Parcial = 0"
    "                      AND I2.Seccionamento_id_Origem <=> I.Seccionamento_id_Origem"
    "                      AND I2.Seccionamento_id_Destino <=> I.Seccionamento_id_Destino"
    "                      AND " KV_PENDENTE " AND " KV_MES_CORRENTE "))), 1, 0) AS FaltaEmitirPasIti,"
    "    IF(EXISTS (SELECT 1 FROM PassagemRequisitadaItinerario I WHERE I.Contrato_Id = C.Id AND I.Parcial = 0"
    "                 AND (IFNULL(I.Quantidade, 0) = 0 OR I.Quantidade <> ("
    "                   SELECT IFNULL(SUM(AP.Quantidade), 0) FROM AlpPassagem AP JOIN Alp A ON A.Id = AP.ALP_Id"
    "                     JOIN Requisicao R ON R.Id = A.Requisicao_Id"
    "                    WHERE R.Contrato_Id = C.Id AND A.Confirmada = 1"
    "                      AND AP.Seccionamento_Id_Origem <=> I.Seccionamento_id_Origem"
    "                      AND AP.Seccionamento_Id_Destino <=> I.Seccionamento_id_Destino"
    "                      AND AP.Quantidade < I.Quantidade))), 1, 0) AS FaltaEmitirPasItiAlp,"
    "    (SELECT IFNULL(SUM(PT.A50nTarifa), 0) FROM PassagemTemp PT JOIN Requisicao R ON R.Id = PT.Requisicao_Id"
    "      WHERE R.Contrato_Id = C.Id AND " KV_PENDENTE ") AS TotalPass,"
    "    C.AssumeRegraDescto"
    "   FROM Contrato C"
    "  WHERE C.Id = :Contrato_Id AND C.TipoContrato IN ('Passagem Requisitada', 'Cliente com desconto')"
    "    AND C.StatusContrato = 'Aprovado' AND (C.ValidoAte IS NULL OR C.ValidoAte >= CURDATE())) Y) X"
    " ORDER BY X.Liberado DESC, X.TemPassageiro, X.TemItiner DESC, X.TemUF DESC, X.ValorContrato";

// The contract's non-partial itineraries still open; the used count is the vouchers' (requisitioned
// contracts) or this month's pending tickets (customer contracts).
const char* const kSqlItinerarioInicio =
    "SELECT I.Id, SO.Codigo AS Origem, SD.Codigo AS Destino, CONCAT(SO.Nome, ' x ', SD.Nome) AS Itinerario,"
    " TV.CategoriaSAT, I.QtdDisp AS QuantidadeRequisitada,"
    " IF(I.QtdDisp = 0, 0, I.QtdDisp - (I.QtdPass + I.QtdUsada)) AS QuantidadeDisponivel, I.ValorPadrao"
    " FROM (SELECT I.Id, I.Contrato_Id, I.Seccionamento_id_Origem, I.Seccionamento_id_Destino, I.TipoVeiculo_Id,"
    "   IFNULL(I.Quantidade, 0) AS QtdDisp, IFNULL(I.Valor, 0) AS ValorPadrao,"
    "   (SELECT IFNULL(SUM(PP.Quantidade), 0) FROM PassagemRequisitadaPassageiro PP"
    "     WHERE PP.PassagemRequisitadaItinerario_Id = I.Id) AS QtdPass,"
    "   (SELECT IFNULL(SUM(PT.A50nTarifa), 0) FROM PassagemTemp PT WHERE PT.Contrato_Id = I.Contrato_Id AND " KV_PENDENTE
    "   ) AS VrTotPass,";
// Middle piece for requisitioned contracts. Voucher lines carry no itinerary id here, so they are
// matched by origin and destination; <=> lets a null end match a null end, where = would drop the
// line. Contrato is joined under the alias C because KV_ALP_VIVO refers to C.Id.
const char* const kSqlItinerarioUsadaAlp =
    "   (SELECT IFNULL(SUM(AP.Quantidade), 0) FROM AlpPassagem AP JOIN Alp A ON A.Id = AP.ALP_Id"
    "      JOIN Requisicao R ON R.Id = A.Requisicao_Id JOIN Contrato C ON C.Id = I.Contrato_Id"
    "     WHERE " KV_ALP_VIVO
    "       AND AP.Seccionamento_Id_Origem <=> I.Seccionamento_id_Origem"
    "       AND AP.Seccionamento_Id_Destino <=> I.Seccionamento_id_Destino) AS QtdUsada";
// Middle piece for customer contracts. Tickets are tied to the itinerary by its id and only the
// current month counts, so the quantity is a monthly quota: with 10 contracted and 10 issued in
// March, the itinerary closes and opens again on 1 April.
const char* const kSqlItinerarioUsadaEmitida =
    "   (SELECT COUNT(*) FROM PassagemTemp PT WHERE PT.PassagemRequisitadaItinerario_Id = I.Id AND " KV_PENDENTE
    "      AND " KV_MES_CORRENTE ") AS QtdUsada";
// Closes the derived table and keeps the open itineraries. With 10 contracted, 3 set aside for
// named passengers and 6 used, 1 is left and the row stays; a seventh use drops it. A quantity of
// 0 means no limit by count: such a row shows QuantidadeDisponivel 0 yet stays open until the
// tickets of the whole contract exceed TotalContrato. At a total of 1000, tickets worth exactly
// 1000 still leave it open, and a total of 0 switches that test off.
const char* const kSqlItinerarioFim =
    "  FROM PassagemRequisitadaItinerario I WHERE I.Contrato_Id = :Contrato_Id AND I.Parcial = 0) I"
    " JOIN Contrato C ON C.Id = I.Contrato_Id"
    " LEFT JOIN Seccionamento SO ON SO.Id = I.Seccionamento_id_Origem"
    " LEFT JOIN Seccionamento SD ON SD.Id = I.Seccionamento_id_Destino"
    " LEFT JOIN TipoVeiculo TV ON TV.Id = I.TipoVeiculo_Id"
    " WHERE (I.QtdDisp = 0 AND NOT (I.VrTotPass > C.TotalContrato AND C.TotalContrato <> 0))"
    "    OR (I.QtdDisp > 0 AND I.QtdDisp - (I.QtdPass + I.QtdUsada) > 0)"
    " ORDER BY SO.Codigo, I.Id";

// The contract's states are joined with themselves, so both directions and each state with itself
// come out: RJ and SP give RJ-RJ, RJ-SP, SP-RJ and SP-SP. A contract with a single state therefore
// still yields one pair, for trips inside that state.
const char* const kSqlContratoUF =
    "SELECT CONCAT(U1.Nome, ' x ', U2.Nome) AS UFCombinada, U1.Sigla AS UF_Origem_Sigla, U2.Sigla AS UF_Destino_Sigla"
    " FROM PassagemRequisitadaUF A JOIN UF U1 ON U1.Id = A.UF_Id"
    " JOIN PassagemRequisitadaUF B ON B.Contrato_Id = A.Contrato_Id JOIN UF U2 ON U2.Id = B.UF_Id"
    " WHERE A.Contrato_Id = :Contrato_Id ORDER BY U1.Sigla, U2.Sigla";

// TemContrato looks at contracts in whatever situation or period, Vigente only at an 'Ativo' one
// whose period includes the date, both ends counted. The two are kept apart because having no
// contract and having only lapsed ones lead to opposite answers in VerificarSeccionamentoContrato.
// If a code is repeated, the lowest Id decides.
const char* const kSqlSeccionamentoContrato =
    "SELECT S.Tipo,"
    " EXISTS (SELECT 1 FROM SeccionamentoContrato SC WHERE SC.Seccionamento_Id = S.Id) AS TemContrato,"
    " EXISTS (SELECT 1 FROM SeccionamentoContrato SC WHERE SC.Seccionamento_Id = S.Id AND SC.Situacao = 'Ativo'"
    "          AND :Data BETWEEN SC.DataInicial AND SC.DataFinal) AS Vigente"
    " FROM Seccionamento S WHERE S.Codigo = :Codigo ORDER BY S.Id LIMIT 1";

// The inner joins mean that a voucher without a requisition, or whose requisition has no contract,
// gives no row.
const char* const kSqlContratoDoAlp =
    "SELECT C.Id FROM Alp A JOIN Requisicao R ON R.Id = A.Requisicao_Id JOIN Contrato C ON C.Id = R.Contrato_Id"
    " WHERE A.Id = :Alp_Id";

// The voucher row locked first: two sessions linking one voucher at once insert each link once.
const char* const kSqlAlpTravado = "SELECT Tipo, Requisicao_Id FROM Alp WHERE Id = :Alp_Id FOR UPDATE";
// Only real ticket lines are linked: a voucher without lines stores nothing.
const char* const kSqlLigarRequisicao =
    "INSERT INTO AlpRequisicao (AlpPassagem_Id, Requisicao_Id, RequisitadaItinerario_Id)"
    " SELECT AP.Id, :Requisicao_Id, 0 FROM AlpPassagem AP"
    " WHERE AP.ALP_Id = :Alp_Id"
    "   AND NOT EXISTS (SELECT 1 FROM AlpRequisicao X WHERE X.Requisicao_Id = :Requisicao_Id AND X.AlpPassagem_Id = AP.Id)"
    " ORDER BY AP.Id";

#undef KV_PENDENTE
#undef KV_MES_CORRENTE
#undef KV_ALP_VIVO

// Returns the query already open, so callers can test IsEmpty and read fields at once. The caller
// owns it, and the fields must be read while it is alive.
std::unique_ptr<db::Query> AbrirLeitura(const char* sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

} // namespace

// A contract that is not approved, is past ValidoAte or is of another type gives no row; the last
// day of validity still counts. Combinacao packs four flags in the order value, itinerary, state,
// passenger: a contract with a total and a full itinerary but no states or passengers reads
// "1100". TemItiner ignores partial itineraries while Liberado does not, so a contract with only
// partial ones has both at 0.
rtl::Variant TSMVendas::VerificarContratoRequisitada(std::int32_t Contrato_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlVerificarContrato, {{"Contrato_Id", Contrato_Id}});
}

// Measures use by the quantities on live vouchers, whatever their month, so an itinerary used up
// here does not reopen with a new month.
rtl::Variant TSMVendas::BuscarContratoRequisitadaItinerario(std::int32_t Contrato_Id)
{
    // Joined once, on the first call, and reused. The order of the pieces is fixed: the first ends
    // in a comma inside the derived table's column list, the second supplies QtdUsada, and the
    // third closes the table and filters on it.
    static const std::string sql = std::string(kSqlItinerarioInicio) + kSqlItinerarioUsadaAlp + kSqlItinerarioFim;
    return KorvaneServidor->ResultOleVariant(sql, {{"Contrato_Id", Contrato_Id}});
}

// Same columns and filter as the requisitioned variant, but use is counted from tickets issued
// this month instead of vouchers.
rtl::Variant TSMVendas::BuscarContratoClienteItinerario(std::int32_t Contrato_Id)
{
    static const std::string sql = std::string(kSqlItinerarioInicio) + kSqlItinerarioUsadaEmitida + kSqlItinerarioFim;
    return KorvaneServidor->ResultOleVariant(sql, {{"Contrato_Id", Contrato_Id}});
}

rtl::Variant TSMVendas::BuscarContratoRequisitadaUF(std::int32_t Contrato_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlContratoUF, {{"Contrato_Id", Contrato_Id}});
}

// Returns 1 when the agency may sell and 0 when it may not. An unknown code gives 0. Only the two
// agency types named below depend on contracts: one of them whose sole contract ended yesterday
// gets 0, while one with no contract on record gets 1.
std::int32_t TSMVendas::VerificarSeccionamentoContrato(const std::string& Codigo, rtl::TDateTime DataOperacao)
{
    // The time is cut off so that the final day counts in full: 31 March 14:00 would otherwise
    // fall after a DataFinal of 31 March.
    auto q = AbrirLeitura(kSqlSeccionamentoContrato, {{"Codigo", Codigo}, {"Data", rtl::DateOf(DataOperacao)}});
    if (q->IsEmpty()) return 0;
    const std::string tipo = q->FieldByName("Tipo").AsString();
    // The match is exact, accents included, so a type stored with another spelling takes this exit
    // and is allowed without a contract check.
    if (tipo != "Agência Terceirizada" && tipo != "Agência de Turismo") return 1;
    return (q->FieldByName("TemContrato").AsInteger() == 0 || q->FieldByName("Vigente").AsInteger() != 0) ? 1 : 0;
}

// Writes only the Id into the caller's object; it neither creates the object nor loads other
// contract fields.
void TSMVendas::CarregarContratoRequisitada(std::shared_ptr<TContrato>& Contrato, std::int32_t Alp_Id)
{
    auto q = AbrirLeitura(kSqlContratoDoAlp, {{"Alp_Id", Alp_Id}});
    // With no contract found, the object keeps the Id it came with, so a caller can tell the two
    // outcomes apart only by setting a known Id beforehand.
    if (q->IsEmpty() || !Contrato) return;
    Contrato->Id = q->FieldByName("Id").AsInteger();
}

void TSMVendas::ValidarAlpRequisicao(std::int32_t Alp_id)
{
    // The voucher's lock holds only inside a transaction: called on its own (over the wire) the links
    // get one of their own, so that two calls at once still link each line once.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Noted before StartTransaction, since afterwards the connection would be in a transaction in
    // both cases and the code could not tell whose it is to end.
    const bool propria = !c->InTransaction();
    if (propria) c->StartTransaction();
    try {
        auto alp = KorvaneServidor->CriarADQueryGravacao(kSqlAlpTravado);
        alp->Params().ParamByName("Alp_Id").SetAsInteger(Alp_id);
        alp->Open();
        // The empty test comes first because the fields can be read only when there is a row; the
        // null test keeps a voucher without a requisition from being linked.
        if (!alp->IsEmpty() && alp->FieldByName("Tipo").AsString() == "Requisitada" &&
            !alp->FieldByName("Requisicao_Id").IsNull()) {
            auto ins = KorvaneServidor->CriarADQueryGravacao(kSqlLigarRequisicao);
            db::AssignParams(ins->Params(),
                             {{"Alp_Id", Alp_id}, {"Requisicao_Id", alp->FieldByName("Requisicao_Id").AsInteger()}});
            ins->ExecSQL();
        }
        // Reached also when nothing was inserted, so that the method's own transaction ends and
        // frees the voucher row. Inside a caller's transaction, the links and the lock last until
        // the caller commits or rolls back.
        if (propria) c->Commit();
    } catch (...) {
        // Only a transaction started here is undone; a caller's is left for the caller, who learns
        // of the failure from the rethrown exception.
        if (propria) c->Rollback();
        throw;
    }
}
