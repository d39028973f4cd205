// TSMEvento: taxes (ICMS equivalence, reduced tax base), sold tickets (re-marking and substitution
// values), ticket types, the promotional sale menu, products and rules by date.
#include "common/ZuDBMisc.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>

// ---- Taxes ----------------------------------------------------------------------------------------

double TSMEvento::ICMSUFEquivalencia_UF(const std::string& pUF_Origem, const std::string& pUF_Destino)
{
    auto q = Abrir(W, "SELECT Func_ICMSEquivalencia(:UF_Origem, :UF_Destino);",
                   {{"UF_Origem", pUF_Origem}, {"UF_Destino", pUF_Destino}});
    // The order of the tests matters: the first field may only be touched once a row is known to
    // exist. A NULL from the function becomes 0.0, the same value as a real equivalence of zero.
    return q->IsEmpty() || q->Fields(0).IsNull() ? 0.0 : q->Fields(0).AsFloat();
}

// Resolves both agencies to their states and leaves the rest to ICMSUFEquivalencia_UF. An agency
// without a state raises an error in Seccionamento_UF; the origin is looked up first, so when both
// codes are bad the message names the origin.
double TSMEvento::ICMSUFEquivalencia_Seccionamento(const std::string& pOrigem_Codigo, const std::string& pDestino_Codigo)
{
    const std::string origem = Seccionamento_UF(pOrigem_Codigo);
    const std::string destino = Seccionamento_UF(pDestino_Codigo);
    return ICMSUFEquivalencia_UF(origem, destino);
}

// Turns agency codes into states and hands the calculation to ValorReducaoBaseDeCalculoSiglas,
// which callers that already hold the states can use directly. The destination is resolved first
// here, so it is the one named when both codes are bad.
rtl::Currency TSMEvento::ValorReducaoBaseDeCalculoUF(const std::string& pOrigem_Codigo,
                                                     const std::string& pDestino_Codigo, rtl::Currency pValorTarifa)
{
    const std::string destino = Seccionamento_UF(pDestino_Codigo);
    const std::string origem = Seccionamento_UF(pOrigem_Codigo);
    return ValorReducaoBaseDeCalculoSiglas(origem, destino, pValorTarifa);
}

// Returns the tax base itself, not the amount taken off. The rate is the percentage of the fare
// that remains: a fare of 50.00 with a rate of 40 gives 20.00. Whenever no reduction applies, the
// full fare comes back.
rtl::Currency TSMEvento::ValorReducaoBaseDeCalculoSiglas(const std::string& origem, const std::string& destino,
                                                         rtl::Currency pValorTarifa)
{
    // The reduction holds only within one state. The comparison ignores case, so "sp" and "SP" are
    // the same state.
    if (!rtl::SameText(origem, destino)) return pValorTarifa;

    // ORDER BY Id makes the choice repeatable if several rows share the abbreviation: the lowest
    // Id wins. COALESCE turns a missing rate into 0, which the test further down treats as no
    // reduction.
    auto q = Abrir(W,
                   "SELECT COALESCE(AliquotaReducaoBaseCalculo, 0) AS AliquotaReducaoBaseCalculo,"
                   " InformacaoAdicionalReducaoBaseCalculo FROM UF WHERE Sigla = :Sigla ORDER BY Id LIMIT 1",
                   {{"Sigla", origem}});
    if (q->IsEmpty()) return pValorTarifa;
    const rtl::Currency aliquota = q->FieldByName("AliquotaReducaoBaseCalculo").AsCurrency();
    // Without this guard a rate of 0 would produce a tax base of 0 instead of the full fare.
    if (aliquota <= rtl::Currency(0)) return pValorTarifa;
    // On the scaled values in extended precision (exact for any fare and rate), then one rounding to
    // the currency's four decimals, ties to the even one (the default rounding mode).
    const long double base = static_cast<long double>(pValorTarifa.Raw()) * static_cast<long double>(aliquota.Raw()) /
                             rtl::Currency::Scale / 100.0L;
    // Worked on raw units of 0.0001: 5 units at 50% give 2.5 and round to 2, while 7 units give
    // 3.5 and round to 4.
    const long double arredondado = std::nearbyintl(base);
    // Has to come before the cast, since converting a value outside the 64-bit range is undefined.
    // The limit lies just under the largest such integer, about 9.223e18. Writing the test as a
    // negated "less than" also catches NaN, for which every ordinary comparison is false.
    if (!(std::fabs(arredondado) < 9.2e18L)) rtl::detail::CurrencyOverflow(); // outside the currency's range
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(arredondado));
}

// ---- Sold tickets ---------------------------------------------------------------------------------

double TSMEvento::ValorRemarcacao(const std::string& pAgencia, const std::string& pEmpresa, const std::string& pSerie,
                                  const std::string& pModelo, const std::string& pBilhete)
{
    // The newest re-marking of the ticket whose sale is confirmed, not cancelled and a plain sale.
    auto q = Abrir(W,
                   "SELECT VendaRemarcacao.Id, VendaRemarcacao.Valor, VendaRemarcacao.PassReimpressa,"
                   " Seccionamento.Codigo AS Seccionamento_Codigo"
                   " FROM VendaRemarcacao"
                   " JOIN Venda ON Venda.Id = VendaRemarcacao.Venda_Id"
                   " JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
                   " JOIN MyOrb.Msgpa50 AS Passagem ON Passagem.Id = VendaRemarcacao.Msgpa50_Id"
                   " LEFT JOIN VendaCancelamento ON VendaCancelamento.Venda_Id = Venda.Id"
                   " WHERE Venda.Confirmada = 1 AND VendaCancelamento.Venda_Id IS NULL AND Venda.Tipo = 'Venda'"
                   " AND Passagem.Codigo = :Empresa AND Passagem.Modelo = :Modelo"
                   " AND Passagem.Serie = :Serie AND Passagem.Bilhete = :Bilhete"
                   " ORDER BY VendaRemarcacao.Id DESC LIMIT 1",
                   {{"Empresa", pEmpresa},
                    {"Modelo", PadL(pModelo, 10, U' ')},
                    {"Serie", PadL(pSerie, 5, U' ')},
                    {"Bilhete", StrZero(pBilhete, 10)}});
    // A ticket without a matching re-marking gives 0.0, the same as one re-marked at no charge.
    // The search pads model, series and ticket number but binds the company code as received, so
    // that code must arrive in its stored form.
    if (q->IsEmpty()) return 0.0;
    // Checked before the UPDATE, so a request from another agency fails and leaves the row
    // unmarked. The comparison is exact: pAgencia needs the same leading zeros as the stored code.
    if (q->FieldByName("Seccionamento_Codigo").AsString() != pAgencia)
        GerarErro("Remarcação diferente do seccionamento da venda!");

    const std::int32_t id = q->FieldByName("Id").AsInteger();
    const double valor = q->FieldByName("Valor").AsFloat();
    // Asking for the value has a side effect: the re-marking is flagged in PassReimpressa. The
    // search does not filter on that flag, so a repeated call finds the same row and returns the
    // same value again. Only the row chosen above is touched, by its Id.
    auto marcar = KorvaneServidor->CriarADQueryGravacao("UPDATE VendaRemarcacao SET PassReimpressa = 1 WHERE Id = :Id");
    db::AssignParams(marcar->Params(), {{"Id", id}});
    marcar->ExecSQL();
    return valor;
}

// Picks one of three amounts by priority: the amount to be refunded through the agency, then the
// amount received, then the difference. The first that is not zero wins.
double TSMEvento::ValorSubstituicao(const std::string& pEmpresa, const std::string& pSerie, const std::string& pModelo,
                                    const std::string& pBilehte)
{
    // The padding is done by the database here, company included, unlike in ValorRemarcacao.
    // Company "12" becomes "00012", series "1" becomes four blanks and a 1, and ticket "345"
    // becomes "0000000345". LPAD also cuts a value that is longer than the given width.
    auto q = Abrir(R,
                   "SELECT VendaSubstituicao.ValorDiferenca, VendaSubstituicao.ValorRecebido,"
                   " VendaSubstituicao.ValorRestituirViaAgencia"
                   " FROM VendaSubstituicao"
                   " JOIN MyOrb.PassagemVinculo AS PassagemVinculo ON PassagemVinculo.Id = VendaSubstituicao.PassagemVinculo_Id"
                   " JOIN MyOrb.MSGPA50 ON MyOrb.MSGPA50.Id = PassagemVinculo.Passagem_Id_Vinculada"
                   " WHERE MyOrb.MSGPA50.Codigo = LPAD(:Passagem_Empresa, 5, '0')"
                   " AND MyOrb.MSGPA50.Modelo = LPAD(:Passagem_Modelo, 10, ' ')"
                   " AND MyOrb.MSGPA50.Serie = LPAD(:Passagem_Serie, 5, ' ')"
                   " AND MyOrb.MSGPA50.Bilhete = LPAD(:Passagem_Bilhete, 10, '0')"
                   " LIMIT 1",
                   {{"Passagem_Empresa", pEmpresa},
                    {"Passagem_Modelo", pModelo},
                    {"Passagem_Serie", pSerie},
                    {"Passagem_Bilhete", pBilehte}});
    if (q->IsEmpty()) return 0.0;
    const double restituir = q->FieldByName("ValorRestituirViaAgencia").AsFloat();
    // With a refund of 0, 15 received and a difference of 20, this test falls through and the next
    // one returns 15.
    if (restituir != 0) return restituir;
    const double recebido = q->FieldByName("ValorRecebido").AsFloat();
    if (recebido != 0) return recebido;
    // Last in line, so it is returned even when it is zero.
    return q->FieldByName("ValorDiferenca").AsFloat();
}

std::string TSMEvento::TipoBilhete_Descricao(const std::string& pTipoBilhete_Codigo)
{
    // Delegates to the server container, so the lookup and its answer for an unknown code are
    // decided there.
    return KorvaneServidor->TipoBilhete_Descricao(pTipoBilhete_Codigo);
}

rtl::Variant TSMEvento::CarregarAcaoDeVendaNoMenu(const std::string& pAgencia_Codigo)
{
    // An age limit of 0 means no limit and becomes an empty text, while 18 becomes "18 anos"; both
    // columns are therefore ready for display and not meant for arithmetic.
    // Func_VendaBilheteFrequencia decides for today's date and the given agency whether an entry
    // is offered, so the menu can differ from day to day.
    auto q = Abrir(W,
                   "SELECT VendaBilhete.Id AS VendaBilhete_Id, TipoBilhete.Id AS TipoBilhete_Id,"
                   " TipoBilhete.Codigo AS TipoBilhete_Codigo, TipoBilhete.Descricao AS TipoBilhete_Descricao,"
                   " IF(VendaBilhete.ValidarIdadeMinima = 0, '', CONCAT(VendaBilhete.ValidarIdadeMinima, ' anos'))"
                   " AS ValidarIdadeMinima,"
                   " IF(VendaBilhete.ValidarIdadeMaxima = 0, '', CONCAT(VendaBilhete.ValidarIdadeMaxima, ' anos'))"
                   " AS ValidarIdadeMaxima"
                   " FROM VendaBilhete"
                   " JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
                   " WHERE VendaBilhete.MenuVendaTipo = 'Menu como Ação Promocional'"
                   " AND VendaBilhete.Confirmado = 1"
                   " AND Func_VendaBilheteFrequencia(VendaBilhete.Id, CURRENT_DATE, :AgenciaDeVenda)"
                   " ORDER BY TipoBilhete.Codigo, TipoBilhete.Descricao",
                   {{"AgenciaDeVenda", pAgencia_Codigo}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// ---- Products ---------------------------------------------------------------------------------------

rtl::Variant TSMEvento::ProdutoSetText(const std::string& Codigo)
{
    // A product needs a packaging, a company and a printed form with model and series to appear at
    // all, because every join is an inner one. A product with several ProdutoImpresso rows comes
    // back once for each of them.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Produto.Id, Produto.Descricao, PessoaEmpresa.Codigo AS Empresa_Codigo,"
        " ModeloImpresso.Codigo AS Modelo_Codigo, SerieImpresso.Codigo AS Serie_Codigo,"
        " ProdutoImpresso.Tipo AS ProdutoImpresso_Tipo"
        " FROM Produto"
        " JOIN Embalagem ON Embalagem.Id = Produto.Embalagem_Id"
        " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_id = Produto.Id"
        " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_id = Produto.Pessoa_Id_Empresa"
        " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_id"
        " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_id"
        " WHERE Produto.Codigo = :Codigo",
        {{"Codigo", Codigo}});
}

std::string TSMEvento::ProdutoDescricaoSetText(const std::string& pCodigo)
{
    TZuDBMisc misc;
    // The helper is created without a connection, so this must come before AsString runs the
    // query.
    misc.SetConnection(KorvaneServidor->ConexaoMysqlLeitura());
    return misc.AsString("SELECT Descricao FROM Produto WHERE Codigo = :Codigo", {{"Codigo", pCodigo}});
}

// ---- Rules by date ----------------------------------------------------------------------------------

bool TSMEvento::VerificaRegraPorDataVigente(std::int32_t Seccionamento_Id, std::int32_t Tipo, rtl::TDateTime DataViagem)
{
    // Reduces the agency to region number 1, 2 or 3, the scale on which TipoBloqueio is compared
    // below. An unknown agency becomes 3 and raises no error.
    const std::int32_t regiao = VerificarSeccionamentoRegiao(Seccionamento_Id);
    // Rules of the type with a period covering the day (an open end is open) that is not cancelled.
    auto q = Abrir(R,
                   "SELECT RegrasPorData.Id, RegrasPorData.TipoBloqueio FROM RegrasPorData"
                   " JOIN RegrasPorDataVigencia ON RegrasPorDataVigencia.RegrasPorData_Id = RegrasPorData.Id"
                   " JOIN Vigencia ON Vigencia.Id = RegrasPorDataVigencia.Vigencia_Id"
                   " LEFT JOIN VigenciaCancel ON VigenciaCancel.Vigencia_Id = Vigencia.Id"
                   " WHERE RegrasPorData.Tipo = :Tipo"
                   " AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= :DataViagem)"
                   " AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= :DataViagem)"
                   " AND VigenciaCancel.Id IS NULL",
                   {{"Tipo", Tipo}, {"DataViagem", rtl::Variant(rtl::DateOf(DataViagem))}});
    // No rule in force on that day means no block. The time of day was removed from DataViagem for
    // the search, so a trip at 22:00 on a period's last day still falls inside a period that ends
    // at midnight of that date.
    if (q->IsEmpty()) return false;
    const std::int32_t bloqueio = q->FieldByName("TipoBloqueio").AsInteger();
    // A rule with 3 applies to every agency, one with 1 or 2 only to its own region. An agency in
    // Norte (1) is hit by rules 1 and 3 but not by 2; an agency in region 3 is hit only by 3.
    return bloqueio == 3 || bloqueio == regiao;
}
