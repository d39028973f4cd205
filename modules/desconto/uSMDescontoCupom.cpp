// TSMDesconto: discount coupons. The four generations of the coupon check, the automatic coupons of a
// gender and of Women's Day, and the coupon a ticket used. A coupon counts as used by a ticket once
// the ticket's CupomDescontoItem row exists (written with the discount receipt, ZuDescontoPassagem).
//
// Hour window of a coupon, on the selling agency's local time of day: equal hours (or none) set no
// restriction; a start before the end is the span between them, both ends included; a start after
// the end runs over midnight: the evening from the start hour and the hours after midnight up to the
// end hour (22:00 to 02:00 accepts 23:00 and 01:00, refuses 03:00).
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/StrUtils.h"

#include <string>

namespace {

// The function takes an agency id, so the subselect turns the code into one. Any statement that
// contains this text must bind :Seccionamento_Codigo, even when it does not filter by agency.
const std::string kHoraLocalAgencia =
    "TIME(Func_HoraLocalSecc((SELECT Id FROM Seccionamento WHERE Codigo = :Seccionamento_Codigo), CURRENT_TIMESTAMP))";

// Begins with AND, so it can only follow an existing WHERE condition. The outer parentheses keep
// the three OR branches from loosening the conditions before it. Two NULL hours both become 0 and
// count as equal. With one NULL and the other at 08:00, no branch is true and the coupon is not
// found.
const std::string kJanelaHoras =
    " AND (COALESCE(CupomDesconto.HoraVigenciaInicial, 0) = COALESCE(CupomDesconto.HoraVigenciaFinal, 0)"
    " OR (CupomDesconto.HoraVigenciaInicial < CupomDesconto.HoraVigenciaFinal AND " + kHoraLocalAgencia +
    " BETWEEN CupomDesconto.HoraVigenciaInicial AND CupomDesconto.HoraVigenciaFinal)"
    " OR (CupomDesconto.HoraVigenciaInicial > CupomDesconto.HoraVigenciaFinal AND (" + kHoraLocalAgencia +
    " >= CupomDesconto.HoraVigenciaInicial OR " + kHoraLocalAgencia + " <= CupomDesconto.HoraVigenciaFinal)))";

// Generations two to four filter cancelled coupons out here, so the seller gets the message for a
// coupon not found. The first leaves them in and reads the CupomDescontoCancelado column to give a
// message of its own.
const std::string kNaoCancelado =
    " AND NOT EXISTS (SELECT 1 FROM CupomDescontoCancelado WHERE CupomDescontoCancelado.CupomDesconto_Id = CupomDesconto.Id)";

// A correlated count, so the statement around it must have CupomDesconto in its FROM. It counts
// item rows without looking at the state of their tickets, and serves both as a column and inside
// conditions.
const std::string kEmitidos =
    "(SELECT COUNT(*) FROM CupomDescontoItem WHERE CupomDescontoItem.CupomDesconto_Id = CupomDesconto.Id)";

// Columns every generation reads.
const std::string kColunasBase =
    "SELECT CupomDesconto.Id AS CupomDesconto_Id, CupomDesconto.Emissor, CupomDesconto.Percentagem,"
    " CupomDesconto.DescontoMaximoPermitido, IF(CupomDesconto.DescontoTotal = 1, 1, 0) AS DescontoTotal,"
    " IF(CupomDesconto.TipoDesconto = 1, 1, 2) AS TipoDesconto,"
    " IF(CURRENT_TIMESTAMP BETWEEN TIMESTAMP(CupomDesconto.DataVigenciaInicial, '00:00:00')"
    " AND TIMESTAMP(CupomDesconto.DataVigenciaFinal, '23:59:59'), 'OK', 'Expirado') AS Expirado,"
    " CupomDesconto.DataVigenciaInicial, CupomDesconto.DataVigenciaFinal,"
    " COALESCE(CupomDesconto.Pessoa_Id, 0) AS Passageiro_Id,"
    " IF(CupomDesconto.VendaEmAberto = 1, 'SIM', 'NÃO') AS VendaEmAberto,"
    " IF(EXISTS (SELECT 1 FROM CupomDescontoCancelado WHERE CupomDescontoCancelado.CupomDesconto_Id = CupomDesconto.Id),"
    " 1, 0) AS CupomDescontoCancelado,"
    " IF(" + kEmitidos + " > 0, 1, 0) AS CupomDescontoPassagem";

// The agency rows and quantities of the third and fourth generations.
const std::string kColunasAgencia =
    ", IF(CupomDesconto.QuantidadeMaximaLimite = 1, 1, 0) AS QuantidadeMaximaLimite,"
    " IF(CupomDesconto.SomenteUnicaCompra = 1, 1, 0) AS SomenteUnicaCompra,"
    " IF(CupomDesconto.AplicarSobreDescontos = 1, 1, 0) AS AplicarSobreDescontos, CupomDesconto.QuantidadeMaxima,"
    " IF(EXISTS (SELECT 1 FROM CupomDescontoAgencia Todas WHERE Todas.CupomDesconto_Id = CupomDesconto.Id), 1, 0)"
    " AS ExisteAgencia, " + kEmitidos + " AS QuantidadeCuponsEmitidos,"
    " (SELECT COUNT(*) FROM CupomDescontoItem JOIN MyOrb.MSGPA50 ON MSGPA50.Id = CupomDescontoItem.MSGPA50_Id"
    " WHERE CupomDescontoItem.CupomDesconto_Id = CupomDesconto.Id AND MSGPA50.CodAgExt = :Seccionamento_Codigo)"
    " AS QuantidadeCuponsEmitidosAgencia,"
    " COALESCE(CupomDescontoAgencia.QuantidadeMaxima, 0) AS QuantidadeMaximaAgencia";

// A coupon with no agency rows gives one row with a NULL agency id and is open to every agency.
// Once it has agency rows, only those of the selling agency survive, so elsewhere it is not found.
// The surviving row also supplies QuantidadeMaximaAgencia. The newest coupon comes first, and
// Verificar reads that first row alone.
const std::string kDeAgencia =
    " FROM CupomDesconto"
    " LEFT JOIN CupomDescontoAgencia ON CupomDescontoAgencia.CupomDesconto_Id = CupomDesconto.Id"
    " LEFT JOIN Seccionamento Agencia ON Agencia.Id = CupomDescontoAgencia.Seccionamento_Id"
    " WHERE CupomDesconto.Confirmado = 1 AND CupomDesconto.Cupom = :Cupom" + kNaoCancelado + kJanelaHoras +
    " AND (CupomDescontoAgencia.Id IS NULL OR Agencia.Codigo = :Seccionamento_Codigo)"
    " ORDER BY CupomDesconto.Id DESC";

// V1 looks at neither the hours nor the agency. V2 adds the hour window. V3 adds the agency rows,
// the quantities and the single-use test. V4 applies the quantities when the coupon asks for them
// and knows the buyer.
enum class Geracao { V1, V2, V3, V4 };

// Every statement of these coupon routines goes through here with its values bound by name. The
// query comes back open on its first row and belongs to the caller, who frees it by leaving scope.
std::unique_ptr<db::Query> Abrir(const std::string& sql, const db::TParamValues& valores)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), valores);
    q->Open();
    return q;
}

// Answers an empty text when the parameter has no row, so a caller can't tell a missing parameter
// from a blank one.
std::string ValorParametro(const std::string& nome)
{
    auto q = Abrir("SELECT valor FROM parametro WHERE Nome = :Nome", {{"Nome", nome}});
    return q->IsEmpty() ? std::string() : q->FieldByName("valor").AsString();
}

// The conditions of an accepted coupon, given back through the out-arguments.
struct CupomAceito {
    // AplicarSobreDesconto keeps its false for the first two generations, whose query has no such
    // column.
    double Percentagem = 0, DescontoMaximoPermitido = 0;
    bool DescontoTotal = false, AplicarSobreDesconto = false;
    std::int32_t Passageiro_Id = 0, TipoDesconto = 0;
};

// Picks the statement of the generation, then runs the refusals in a fixed order, so a coupon
// failing several tests shows the message of the first. It writes nothing and reserves nothing:
// the counts it compares change when item rows are added elsewhere.
CupomAceito Verificar(Geracao g, const std::string& cupom, const std::string& agencia, std::int32_t pessoa,
                      bool vendaEmAberto)
{
    const std::string informado = "\rCupom informado: " + cupom;
    std::unique_ptr<db::Query> q;
    if (g == Geracao::V4 || g == Geracao::V3)
        q = Abrir(kColunasBase + kColunasAgencia + kDeAgencia, {{"Cupom", cupom}, {"Seccionamento_Codigo", agencia}});
    else if (g == Geracao::V2)
        q = Abrir(kColunasBase + " FROM CupomDesconto WHERE CupomDesconto.Confirmado = 1 AND CupomDesconto.Cupom = :Cupom" +
                      kNaoCancelado + kJanelaHoras + " ORDER BY CupomDesconto.Id DESC",
                  {{"Cupom", cupom}, {"Seccionamento_Codigo", agencia}});
    else
        q = Abrir(kColunasBase + " FROM CupomDesconto WHERE CupomDesconto.Confirmado = 1 AND CupomDesconto.Cupom = :Cupom"
                                 " ORDER BY CupomDesconto.Id DESC",
                  {{"Cupom", cupom}});
    // Reads the row `q` stands on, so it may be used only after the query has been opened and
    // found not empty.
    auto inteiro = [&](const char* campo) { return q->FieldByName(campo).AsInteger(); };

    // Must come first, since every later test reads the row. From V2 on, an empty result also
    // stands for a cancelled coupon or one outside its hours, and in V3 and V4 for one tied to
    // other agencies. In all generations it covers an unconfirmed coupon.
    if (q->IsEmpty()) GerarErro("Não foi encontrado nenhum cupom de desconto" + informado);
    // The other generations have already dropped cancelled coupons in their query, so V1 is the
    // one that can meet this flag set.
    if (g == Geracao::V1 && inteiro("CupomDescontoCancelado") == 1)
        GerarErro("Cupom de desconto está cancelado" + informado);
    // V1 skips this test and accepts a coupon whatever its Emissor.
    if (g != Geracao::V1 && inteiro("Emissor") != 1)
        GerarErro("Cupom de desconto não permitido para uso em agências." + informado);
    // The first two generations hold a coupon to one ticket; the Women's Day coupon is for every ticket.
    if ((g == Geracao::V1 || g == Geracao::V2) && inteiro("CupomDescontoPassagem") == 1 &&
        cupom != ValorParametro("CupomDescontoDiaMulher"))
        GerarErro("Cupom de desconto já vinculado a uma passagem" + informado);
    // The query adds 00:00:00 to the first day and 23:59:59 to the last, so both count whole. It
    // compares them with the database's own clock, unlike the hour window, which uses the agency's
    // local time. A missing date makes the comparison fail and the coupon count as expired.
    if (q->FieldByName("Expirado").AsString() == "Expirado")
        GerarErro("Cupom de desconto não permitido ou expirado!\r\nData de validade " +
                  q->FieldByName("DataVigenciaInicial").AsString() + " até " +
                  q->FieldByName("DataVigenciaFinal").AsString() + informado);
    // The test works one way: a coupon enabled for open sales still passes in an ordinary sale.
    // The column gives NÃO for anything but 1, NULL included.
    if (vendaEmAberto && q->FieldByName("VendaEmAberto").AsString() == "NÃO")
        GerarErro("Cupom de desconto não habilitado para venda em aberto!" + informado);

    if (g == Geracao::V4 || g == Geracao::V3) {
        // V3 applies the quantities to every coupon, V4 only to those with the limit switched on.
        // With a maximum of 100, 100 issued and the switch off, V3 refuses where V4 accepts.
        if (g == Geracao::V3 || inteiro("QuantidadeMaximaLimite") == 1) {
            const std::int32_t maxima = inteiro("QuantidadeMaxima"), emitidos = inteiro("QuantidadeCuponsEmitidos");
            const std::int32_t maximaAgencia = inteiro("QuantidadeMaximaAgencia");
            const std::int32_t emitidosAgencia = inteiro("QuantidadeCuponsEmitidosAgencia");
            // The overall maximum counts only for a coupon without agency rows, and 0 means no
            // maximum. The present sale is not yet in the count, hence >=: with a maximum of 3,
            // two issued passes and three issued is refused.
            if (maxima > 0 && inteiro("ExisteAgencia") == 0 && emitidos >= maxima)
                GerarErro("Quantidade máxima de cupons já emitido: Emitidos " + std::to_string(emitidos) +
                          " Quantidade máxima " + std::to_string(maxima));
            // With agency rows the selling agency's own maximum replaces the overall one and is
            // compared with the tickets of that agency alone. A NULL quantity arrives as 0 and
            // sets no limit, so such an agency is held by neither maximum.
            if (inteiro("ExisteAgencia") == 1 && maximaAgencia > 0 && emitidosAgencia >= maximaAgencia)
                GerarErro("Quantidade máxima de cupons por agência já emitido: Emitidos " +
                          std::to_string(emitidosAgencia) + " Quantidade máxima " + std::to_string(maximaAgencia));
        }
        // A single-use coupon needs the buyer; the third generation has none to compare with.
        if (inteiro("SomenteUnicaCompra") == 1) {
            // V4 treats person 0 as no buyer given. The refusal has to precede the count below,
            // which would match nobody for 0 and let the coupon through.
            if (g == Geracao::V3 || pessoa == 0)
                GerarErro("Favor informar os dados do passageiro para validar o cupom único!");
            // The buyer is the person on the item row, else the one on the ticket's complement;
            // the outer join keeps items whose ticket has no complement. An item with no person in
            // either place compares as NULL and is not counted. COUNT gives a row even for no
            // match, so the result needs no empty test.
            auto usos = Abrir("SELECT COUNT(*) AS Usos FROM CupomDescontoItem"
                              " LEFT JOIN MyOrb.MSGPA50Complemento"
                              " ON MSGPA50Complemento.MSGPA50_Id = CupomDescontoItem.MSGPA50_Id"
                              " WHERE CupomDescontoItem.CupomDesconto_Id = :CupomDesconto_Id"
                              " AND COALESCE(CupomDescontoItem.Pessoa_Id, MSGPA50Complemento.Pessoa_Id) = :Pessoa_Id",
                              {{"CupomDesconto_Id", inteiro("CupomDesconto_Id")}, {"Pessoa_Id", pessoa}});
            // One earlier use by this person is enough to refuse, whatever quantity is left.
            if (usos->FieldByName("Usos").AsInteger() > 0) GerarErro("Cupom já emitido para o cliente/passageiro.");
        }
    }

    // Filled only after the last refusal, so a caller never receives the conditions of a coupon
    // that was turned down.
    CupomAceito r;
    r.Percentagem = q->FieldByName("Percentagem").AsFloat();
    r.DescontoMaximoPermitido = q->FieldByName("DescontoMaximoPermitido").AsFloat();
    r.DescontoTotal = inteiro("DescontoTotal") == 1;
    // The query turns a coupon without a person into 0, which Devolver reads as no passenger to
    // validate.
    r.Passageiro_Id = inteiro("Passageiro_Id");
    // The query answers 1 or 2 here, while the gender and Women's Day searches answer 0 or 1 for
    // the same column. A stored 1 comes out as 1 here and as 0 there; any other value as 2 here
    // and 1 there.
    r.TipoDesconto = inteiro("TipoDesconto");
    // The column exists only in kColunasAgencia, so reading it for V1 or V2 would ask for a field
    // their result lacks.
    if (g == Geracao::V4 || g == Geracao::V3) r.AplicarSobreDesconto = inteiro("AplicarSobreDescontos") == 1;
    return r;
}

// Columns shared by both gender searches; the second generation adds the quantities.
const std::string kGeneroColunas =
    "SELECT CupomDesconto.Id, CupomDesconto.Emissor, CupomDesconto.Cupom, CupomDesconto.GeneroCupom,"
    " CupomDesconto.Percentagem AS DescontoPercentual%s, CupomDesconto.DescontoMaximoPermitido,"
    " IF(CupomDesconto.TipoDesconto = 1, 0, 1) AS TipoDesconto, 0 AS CupomDescontoCancelado,"
    " IF(" + kEmitidos + " > 0, 1, 0) AS PassagemVinculo, CupomDesconto.DataVigenciaInicial,"
    " CupomDesconto.DataVigenciaFinal, 0 AS Expirado, CupomDesconto.DataViagemInicial, CupomDesconto.DataViagemFinal,"
    " IF(CupomDesconto.DataViagemInicial IS NOT NULL AND CupomDesconto.DataViagemFinal IS NOT NULL, 1, 0) AS ValidaViagem,"
    " CupomDesconto.HoraVigenciaInicial, CupomDesconto.HoraVigenciaFinal,"
    " IF(CupomDesconto.HoraVigenciaInicial IS NOT NULL AND CupomDesconto.HoraVigenciaFinal IS NOT NULL"
    " AND CupomDesconto.HoraVigenciaInicial <> CupomDesconto.HoraVigenciaFinal, 1, 0) AS ValidaHoraVigencia,"
    " COALESCE(CupomDesconto.Pessoa_Id, 0) AS Passageiro_Id, IF(CupomDesconto.VendaEmAberto = 1, 1, 0) AS VendaEmAberto,"
    " IF(CupomDesconto.DescontoTotal = 1, 1, 0) AS DescontoTotal, CupomDesconto.Observacao,"
    " CupomDesconto.DataHoraRegistro,"
    " TIME(Func_HoraLocalSecc(:Seccionamento_Id, CURRENT_TIMESTAMP)) AS HoraAgencia"
    " FROM CupomDesconto"
    " WHERE CupomDesconto.Confirmado = 1 AND CupomDesconto.GeneroCupom = :Genero AND CupomDesconto.Emissor = 1"
    " AND CURRENT_DATE BETWEEN DATE(CupomDesconto.DataVigenciaInicial) AND DATE(CupomDesconto.DataVigenciaFinal)" +
    kNaoCancelado +
    " AND (CupomDesconto.DataViagemInicial IS NULL OR CupomDesconto.DataViagemFinal IS NULL"
    " OR DATE(:DataViagem) BETWEEN CupomDesconto.DataViagemInicial AND CupomDesconto.DataViagemFinal)"
    " AND (CupomDesconto.HoraVigenciaInicial IS NULL OR CupomDesconto.HoraVigenciaFinal IS NULL"
    " OR CupomDesconto.HoraVigenciaInicial = CupomDesconto.HoraVigenciaFinal"
    " OR TIMESTAMP(CURRENT_DATE, TIME(Func_HoraLocalSecc(:Seccionamento_Id, CURRENT_TIMESTAMP)))"
    " BETWEEN TIMESTAMP(CupomDesconto.DataVigenciaInicial, CupomDesconto.HoraVigenciaInicial)"
    " AND TIMESTAMP(CupomDesconto.DataVigenciaFinal, CupomDesconto.HoraVigenciaFinal))";

// Puts the extra columns in place of the %s that follows DescontoPercentual, so the text must be
// empty or begin with a comma. The placeholder has to stay in kGeneroColunas, because replace
// throws when find does not locate it. The statement ends inside its WHERE, and callers add
// further conditions with AND.
std::string ComColunas(const std::string& colunas)
{
    std::string s = kGeneroColunas;
    s.replace(s.find("%s"), 2, colunas);
    return s;
}

// Packs the rows for the client, also when the search found none; a caller wanting another answer
// for an empty result tests for it first.
rtl::Variant Pacote(db::Query& q) { return KorvaneServidor->ResultOleVariantQuery(q); }

// The out-arguments every generation answers, from the accepted coupon.
void Devolver(const CupomAceito& r, rpc::Out<double>& maximo, rpc::Out<bool>& total,
              rpc::Out<std::int32_t>& passageiro, rpc::Out<std::int32_t>& tipo, rpc::Out<bool>& validar)
{
    // Reached only with an accepted coupon: on a refusal the error leaves Verificar earlier and
    // the out-arguments are not assigned here.
    maximo = r.DescontoMaximoPermitido;
    total = r.DescontoTotal;
    passageiro = r.Passageiro_Id;
    tipo = r.TipoDesconto;
    // Derived, not stored: passenger 57 asks for the check of the passenger, 0 does not.
    validar = r.Passageiro_Id != 0;
}

} // namespace

double TSMDesconto::VerificarCupomDescontoV4(const std::string& pCupom, const std::string& pSeccionamento_Codigo,
                                             std::int32_t iPessoa_Id, rpc::Out<double>& pDescontoMaximoPermitido,
                                             bool eVendaEmAberto, rpc::Out<bool>& eDescontoTotal,
                                             rpc::Out<std::int32_t>& iPassageiro_Id,
                                             rpc::Out<std::int32_t>& iTipoDesconto, rpc::Out<bool>& eValidarPassageiro,
                                             rpc::Out<bool>& eAplicarSobreDesconto)
{
    // The one generation that hands over the buyer, which lets a single-use coupon be compared
    // with that person's earlier uses.
    const CupomAceito r = Verificar(Geracao::V4, pCupom, pSeccionamento_Codigo, iPessoa_Id, eVendaEmAberto);
    Devolver(r, pDescontoMaximoPermitido, eDescontoTotal, iPassageiro_Id, iTipoDesconto, eValidarPassageiro);
    eAplicarSobreDesconto = r.AplicarSobreDesconto;
    return r.Percentagem;
}

double TSMDesconto::VerificarCupomDescontoV3(const std::string& pCupom, const std::string& pSeccionamento_Codigo,
                                             rpc::Out<double>& pDescontoMaximoPermitido, bool eVendaEmAberto,
                                             rpc::Out<bool>& eDescontoTotal, rpc::Out<std::int32_t>& iPassageiro_Id,
                                             rpc::Out<std::int32_t>& iTipoDesconto, rpc::Out<bool>& eValidarPassageiro,
                                             rpc::Out<bool>& eAplicarSobreDesconto)
{
    // Person 0 stands for the buyer this signature lacks, so a single-use coupon is refused here
    // whoever is travelling.
    const CupomAceito r = Verificar(Geracao::V3, pCupom, pSeccionamento_Codigo, 0, eVendaEmAberto);
    Devolver(r, pDescontoMaximoPermitido, eDescontoTotal, iPassageiro_Id, iTipoDesconto, eValidarPassageiro);
    eAplicarSobreDesconto = r.AplicarSobreDesconto;
    return r.Percentagem;
}

double TSMDesconto::VerificarCupomDescontoV2(const std::string& pCupom, const std::string& pSeccionamento_Codigo,
                                             rpc::Out<double>& pDescontoMaximoPermitido, bool eVendaEmAberto,
                                             rpc::Out<bool>& eDescontoTotal, rpc::Out<std::int32_t>& iPassageiro_Id,
                                             rpc::Out<std::int32_t>& iTipoDesconto, rpc::Out<bool>& eValidarPassageiro)
{
    // The agency serves the hour window alone, as its local time. V2 doesn't look at the coupon's
    // agency rows, and there is no out-argument for use on top of other discounts.
    const CupomAceito r = Verificar(Geracao::V2, pCupom, pSeccionamento_Codigo, 0, eVendaEmAberto);
    Devolver(r, pDescontoMaximoPermitido, eDescontoTotal, iPassageiro_Id, iTipoDesconto, eValidarPassageiro);
    return r.Percentagem;
}

double TSMDesconto::VerificarCupomDesconto(const std::string& pCupom, rpc::Out<double>& pDescontoMaximoPermitido,
                                           bool eVendaEmAberto, rpc::Out<bool>& eDescontoTotal,
                                           rpc::Out<std::int32_t>& iPassageiro_Id,
                                           rpc::Out<std::int32_t>& iTipoDesconto, rpc::Out<bool>& eValidarPassageiro)
{
    // The empty agency is never bound, since the V1 statement has no parameter for it.
    const CupomAceito r = Verificar(Geracao::V1, pCupom, std::string(), 0, eVendaEmAberto);
    Devolver(r, pDescontoMaximoPermitido, eDescontoTotal, iPassageiro_Id, iTipoDesconto, eValidarPassageiro);
    return r.Percentagem;
}

rtl::Variant TSMDesconto::BuscarCupomPorGeneroV2(const std::string& sGenero, rtl::TDateTime pDataViagem,
                                                 std::int32_t pSeccionamento_Id, bool eAplicarSobreDesconto)
{
    // Covers the query and the packing, so a failure in either reaches the client with the same
    // prefix. GerarErro has to raise here, as the function returns nothing after the handler.
    try {
        // With the argument true, only coupons that apply on top of discounts qualify; with false,
        // those marked 0 or 1 do. The quantity test counts the coupon about to be used: with a
        // maximum of 10, nine issued gives 10 <= 10 and passes, ten issued gives 11 and is left
        // out. The newest match is the one answered.
        auto q = Abrir(ComColunas(", CupomDesconto.QuantidadeMaxima,"
                                  " IF(CupomDesconto.QuantidadeMaximaLimite = 1, 1, 0) AS QuantidadeMaximaLimite, " +
                                  kEmitidos + " AS CuponsEmitidos") +
                           " AND CupomDesconto.Tipo = 2"
                           " AND (CupomDesconto.AplicarSobreDescontos = :Aplicar OR CupomDesconto.AplicarSobreDescontos = 1)"
                           " AND (CupomDesconto.QuantidadeMaximaLimite = 0 OR " + kEmitidos +
                           " + 1 <= CupomDesconto.QuantidadeMaxima)"
                           " ORDER BY CupomDesconto.Id DESC LIMIT 1",
                       {{"Seccionamento_Id", pSeccionamento_Id}, {"Genero", sGenero}, {"DataViagem", pDataViagem},
                        {"Aplicar", eAplicarSobreDesconto ? 1 : 0}});
        return Pacote(*q);
    } catch (const std::exception& e) {
        GerarErro(std::string("Problemas ao buscar cupons por gênero: ") + e.what());
    }
}

rtl::Variant TSMDesconto::BuscarCupomPorGenero(const std::string& sGenero, rtl::TDateTime pDataViagem,
                                               std::int32_t pSeccionamento_Id)
{
    // Leaves out coupons tied to a person, which the V2 search can return. In both gender searches
    // the hours mark the ends of one unbroken span: from the first day at 22:00 to the third at
    // 02:00, noon of the second day is accepted. In the coupon check the window repeats daily.
    auto q = Abrir(ComColunas("") + " AND COALESCE(CupomDesconto.Pessoa_Id, 0) = 0 ORDER BY CupomDesconto.Id DESC LIMIT 1",
                   {{"Seccionamento_Id", pSeccionamento_Id}, {"Genero", sGenero}, {"DataViagem", pDataViagem}});
    return Pacote(*q);
}

rtl::Variant TSMDesconto::BuscarCupomDiaDaMulher()
{
    // The coupon's text is kept in a parameter, the same one Verificar reads to let this coupon
    // serve more than one ticket.
    const std::string cupom = ValorParametro("CupomDescontoDiaMulher");
    if (cupom.empty()) GerarErro("Cupom não encontrado");
    // The text is the sole condition. Cancellation, expiry and use by a ticket don't remove the
    // row but come back as 0 or 1 columns, so the client has to look at them. Expirado is a number
    // here, not the text of the coupon check.
    auto q = Abrir(
        "SELECT CupomDesconto.Id AS id, CupomDesconto.Emissor, CupomDesconto.Cupom,"
        " COALESCE(CupomDesconto.Pessoa_Id, 0) AS Passageiro_Id, CupomDesconto.Percentagem AS DescontoPercentual,"
        " CupomDesconto.DescontoMaximoPermitido, IF(CupomDesconto.TipoDesconto = 1, 0, 1) AS TipoDesconto,"
        " IF(EXISTS (SELECT 1 FROM CupomDescontoCancelado WHERE CupomDescontoCancelado.CupomDesconto_Id = CupomDesconto.Id),"
        " 1, 0) AS CupomDescontoCancelado, IF(" + kEmitidos + " > 0, 1, 0) AS PassagemVinculo,"
        " IF(CURRENT_TIMESTAMP BETWEEN TIMESTAMP(CupomDesconto.DataVigenciaInicial, '00:00:00')"
        " AND TIMESTAMP(CupomDesconto.DataVigenciaFinal, '23:59:59'), 0, 1) AS Expirado,"
        " CupomDesconto.DataViagemInicial, CupomDesconto.DataViagemFinal, COALESCE(CupomDesconto.Pessoa_Id, 0) AS Passageiro_Id,"
        " IF(CupomDesconto.VendaEmAberto = 1, 1, 0) AS VendaEmAberto, IF(CupomDesconto.DescontoTotal = 1, 1, 0) AS DescontoTotal,"
        " CupomDesconto.Observacao"
        " FROM CupomDesconto WHERE CupomDesconto.Cupom = :Cupom",
        {{"Cupom", cupom}});
    // No coupon gives a Null variant, where the gender searches pack an empty result; a client
    // must tell the two apart.
    if (q->IsEmpty()) return rtl::Variant(rtl::NullTag{});
    return Pacote(*q);
}

rtl::Variant TSMDesconto::CupomDescontoPassagem(const std::string& sEmpresa, const std::string& sModelo,
                                                const std::string& sSerie, const std::string& sBilhete)
{
    // The ticket key is matched as padded text: model to 10 characters, series to 5, number
    // zero-filled to 10, so 123 is sought as 0000000123. Trimming first keeps the caller's blanks
    // out of the width. The company code is bound as given. Agency and user are outer joins, so a
    // coupon lacking either is still listed, with NULL in that column.
    auto q = Abrir("SELECT CupomDesconto.Id, CupomDesconto.Cupom,"
                   " CONCAT(Seccionamento.Codigo, ' - ', Seccionamento.Nome) AS Agencia, CupomDesconto.DataHoraRegistro,"
                   " CupomDesconto.Percentagem, CupomDesconto.DescontoMaximoPermitido, CupomDesconto.DataVigenciaInicial,"
                   " CupomDesconto.DataVigenciaFinal, CONCAT(Usuarios.IdUser, ' - ', Usuarios.Nome) AS Usuario"
                   " FROM CupomDescontoItem"
                   " JOIN CupomDesconto ON CupomDesconto.Id = CupomDescontoItem.CupomDesconto_Id"
                   " LEFT JOIN Seccionamento ON Seccionamento.Id = CupomDesconto.Seccionamento_Id"
                   " LEFT JOIN Usuarios ON Usuarios.IdUser = CupomDesconto.Usuario_Id"
                   " WHERE CupomDescontoItem.MSGPA50_Id IN (SELECT MSGPA50.Id FROM MyOrb.MSGPA50"
                   " WHERE MSGPA50.Codigo = :Codigo AND MSGPA50.Modelo = :Modelo AND MSGPA50.Serie = :Serie"
                   " AND MSGPA50.Bilhete = :Bilhete)",
                   {{"Codigo", sEmpresa}, {"Modelo", PadL(rtl::Trim(sModelo), 10, U' ')},
                    {"Serie", PadL(rtl::Trim(sSerie), 5, U' ')}, {"Bilhete", StrZero(rtl::Trim(sBilhete), 10)}});
    return Pacote(*q);
}
