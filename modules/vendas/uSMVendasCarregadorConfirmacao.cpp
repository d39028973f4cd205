// TSMVendas: one legacy ticket read into a TMSGPA50 for the ticket-issue, sale-confirmation and
// substitution flows, on the connection they write on (so that it sees their own rows). Tables:
// MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.PassagemVinculo.
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

namespace {

// The ticket whose Codigo or Empresa is the company as given (model, series and number padded), with
// its complement and its first link.
const char* const kSqlPassagemPorIdentificacao =
    "SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, P.CodLin, P.Linha, P.Sentido, P.Categ, P.Venda,"
    " P.Hora, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.Poltrona, P.Tarifa,"
    " P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, P.Operador,"
    " P.CodOAg, P.OperConf, P.NumRmd, P.ModRMD, P.SerieRMD, P.TipLin, P.Class, P.TipoSI, P.NumReq, P.TipoBilh,"
    " P.TipVenda, P.Tipo, P.CodAgExt, P.Agencia, P.MotViag, P.OpDigit, C.IntermediacaoValor,"
    " C.IntermediacaoPercentagem, C.TaxaServicoValor, C.TaxaServicoPercentagem, C.Pessoa_Id, C.Passageiro_Id,"
    " (SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id"
    "   ORDER BY V.Id LIMIT 1) AS PassagemVinculada_Id"
    " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE (P.Codigo = :Empresa OR P.Empresa = :Empresa) AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY P.Id LIMIT 1";

// Keeps only the time of day of a TDateTime, whose whole part counts days: 45000.75 gives 0.75,
// which is 18:00. Because floor rounds down, the result stays in [0, 1) for negative values too.
double Fracao(double v) { return v - std::floor(v); }

// Copies the current row of q into m, so the caller must first know that there is a row. Columns
// are found by name: their order in kSqlPassagemPorIdentificacao is free, but a name read here has
// to stay in that SELECT. Some fields differ from their column, such as OpConfir from OperConf and
// Classe from Class.
void Preencher(TMSGPA50& m, db::Query& q)
{
    auto texto = [&](const char* c) { return q.FieldByName(c).AsString(); };
    auto moeda = [&](const char* c) { return q.FieldByName(c).AsCurrency(); };
    // NULL becomes 0. That is an ordinary case here, since the LEFT JOIN gives NULL ids for a
    // ticket without a complement and the subselect gives NULL for one without a link.
    auto inteiro = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
    m.Id = q.FieldByName("Id").AsInteger();
    m.Codigo = texto("Codigo");
    m.Empresa = texto("Empresa");
    m.Modelo = texto("Modelo");
    m.Serie = texto("Serie");
    m.Bilhete = texto("Bilhete");
    m.CodLin = texto("CodLin");
    m.Linha = texto("Linha");
    m.Sentido = texto("Sentido");
    m.Categ = texto("Categ");
    m.Venda = q.FieldByName("Venda").AsDateTime();
    m.Hora = q.FieldByName("Hora").AsDateTime();
    // For the four nullable dates and times from here to HorPart, a NULL column leaves the member
    // as TMSGPA50 constructed it, so "not filled in" is not turned into a date read from the row.
    if (!q.FieldByName("Saida").IsNull()) m.Saida = q.FieldByName("Saida").AsDateTime();
    // The date part of the stored value is dropped, here and for HorPart, so code that needs a
    // full moment must take the day from another field.
    if (!q.FieldByName("HorInic").IsNull()) m.HorInic = rtl::TDateTime(Fracao(q.FieldByName("HorInic").AsDateTime()));
    if (!q.FieldByName("Viagem").IsNull()) m.Viagem = q.FieldByName("Viagem").AsDateTime();
    if (!q.FieldByName("HorPart").IsNull()) m.HorPart = rtl::TDateTime(Fracao(q.FieldByName("HorPart").AsDateTime()));
    m.CodOrig = texto("CodOrig");
    m.CodDes = texto("CodDes");
    m.CodEmb = texto("CodEmb");
    m.Desemb = texto("Desemb");
    m.Poltrona = texto("Poltrona");
    m.Tarifa = moeda("Tarifa");
    m.Seguro = moeda("Seguro");
    m.TaxaEmb = moeda("TaxaEmb");
    m.Pedagio = moeda("Pedagio");
    m.SitBilh = texto("SitBilh");
    m.NomePass = texto("NomePass");
    m.NumDoc = texto("NumDoc");
    m.OrgExp = texto("OrgExp");
    m.Fone = texto("Fone");
    m.Operador = texto("Operador");
    m.CodOAg = texto("CodOAg");
    m.OpConfir = texto("OperConf");
    m.NumRMD = texto("NumRmd");
    m.ModRMD = texto("ModRMD");
    m.SerieRMD = texto("SerieRMD");
    m.TipLin = texto("TipLin");
    m.Classe = texto("Class");
    m.TipoSI = texto("TipoSI");
    m.NumReq = texto("NumReq");
    m.TipoBilh = texto("TipoBilh");
    m.Balsa = moeda("Balsa");
    m.ExcBag = rtl::Currency(); // the stored excess baggage is never carried over
    m.TipVenda = texto("TipVenda");
    m.Tipo = texto("Tipo");
    m.CodAgExt = texto("CodAgExt");
    m.Agencia = texto("Agencia");
    // The fields from here to Passageiro_Id come from the complement row, not from MSGPA50 itself.
    m.IntermediacaoValor = moeda("IntermediacaoValor");
    m.IntermediacaoPercentagem = moeda("IntermediacaoPercentagem");
    m.TaxaServicoValor = moeda("TaxaServicoValor");
    m.TaxaServicoPercentagem = moeda("TaxaServicoPercentagem");
    m.Pessoa_Id = inteiro("Pessoa_Id");
    m.Passageiro_Id = inteiro("Passageiro_Id");
    // Assigned only for a real link, so without one the member keeps its initial value and is not
    // overwritten with 0.
    if (inteiro("PassagemVinculada_Id") > 0) m.PassagemVinculada_Id = inteiro("PassagemVinculada_Id");
    // MotViag: NULL or empty is 0.
    const std::string motivo = texto("MotViag");
    // The empty test has to come first because stoi throws on an empty string. "07" gives 7, while
    // text with no leading number throws and makes the whole load fail through the catch in
    // CarregarPassagemConfirmacao.
    m.MotViag = motivo.empty() ? 0 : std::stoi(motivo);
}

} // namespace

// The result is never a null pointer: callers tell "no such ticket" by Id == 0, and a failed read
// by the exception. The query pads the keys, so Bilhete "123" is looked up as "0000000123" and
// Serie "1" as four blanks and "1". If several rows match, the one with the lowest Id is taken.
std::unique_ptr<TMSGPA50> TSMVendas::CarregarPassagemConfirmacao(const std::string& pEmpresa, const std::string& pModelo,
                                                                 const std::string& pSerie, const std::string& pBilhete,
                                                                 db::Connection* pConexao)
{
    // Declared outside the try so that it can be returned after it. If Preencher throws halfway,
    // the partly filled ticket is freed during unwinding and never reaches the caller.
    auto passagem = std::make_unique<TMSGPA50>();
    try {
        // Parameters are bound by name, so the single Empresa value serves both comparisons in the
        // WHERE.
        auto q = KorvaneServidor->GetDataSet(kSqlPassagemPorIdentificacao, vendas::ConexaoDoChamador(pConexao),
                                             {{"Empresa", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie},
                                              {"Bilhete", pBilhete}});
        if (q->IsEmpty())
            passagem->Id = 0;
        else
            Preencher(*passagem, *q);
    } catch (const std::exception& e) {
        std::string linha = std::string("1149 CarregarPassagemConfirmacao - ") + e.what() + " " + rtl::ExceptionClassName(e);
        // Only rtl::Exception carries a stack trace. For a standard exception, such as the one
        // stoi throws, the cast gives null and the log line ends with the class name.
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) linha += " " + nosso->StackTrace().ToString();
        KorvaneServidor->InserirLog(linha);
        // A failed read is not "no such ticket": a caller that took it for one would write the ticket
        // again. The failure goes on to the caller, which rolls back.
        throw;
    }
    return passagem;
}
