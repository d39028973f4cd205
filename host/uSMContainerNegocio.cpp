// TKorvaneServidor: agency, company, user and ticket facts, the fare parts and branded-card rows of a
// ticket, BPe numbers, the loyalty rule, the intermediation percentage, the voucher company, the
// insurance gateway settings and the promotional special seats. Every call makes its own query on
// the calling session's connection and frees it; values are always bound.
#include "host/uSMContainer.h"

#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Passagem.h"
#include "host/uParametro.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Which of the session's connections a look-up uses. Gravacao is the one that carries the caller's
// transaction, so it also sees rows which that transaction has written and not yet committed; a
// look-up moved to Leitura would lose that.
enum class Conexao { Leitura, Gravacao };

// Returns the query already open and on its first row, or empty. The caller owns it, and the
// result set lives as long as the pointer, so values have to be read before the pointer is
// reassigned or goes out of scope.
std::unique_ptr<db::Query> Abrir(TKorvaneServidor& s, Conexao c, const std::string& sql,
                                 const db::TParamValues& params = {})
{
    auto q = c == Conexao::Gravacao ? s.CriarADQueryGravacao() : s.CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// Runs on the write connection and so joins the caller's transaction when one is open. The number
// of affected rows is not reported: an UPDATE that matches no row ends without an error.
void Executar(TKorvaneServidor& s, const std::string& sql, const db::TParamValues& params)
{
    auto q = s.CriarADQueryGravacao();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
}

// The first column of the first row as text, "" without a row.
std::string Texto(TKorvaneServidor& s, Conexao c, const std::string& sql, const db::TParamValues& params = {})
{
    auto q = Abrir(s, c, sql, params);
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

// 0 stands for "no row", which suits ids, where callers read 0 as none. A stored 0 cannot be told
// apart from a missing row.
std::int32_t Inteiro(TKorvaneServidor& s, Conexao c, const std::string& sql, const db::TParamValues& params)
{
    auto q = Abrir(s, c, sql, params);
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// As with Inteiro, a missing row gives zero. The percentage look-ups rely on this, since
// EmpresaSeccionamentoPercentualIntermediacao takes zero as "not set".
rtl::Currency Moeda(TKorvaneServidor& s, Conexao c, const std::string& sql, const db::TParamValues& params)
{
    auto q = Abrir(s, c, sql, params);
    return q->IsEmpty() ? rtl::Currency() : q->Fields(0).AsCurrency();
}

// An id of 0 means "none" and is bound as NULL.
rtl::Variant IdOuNulo(std::int32_t id) { return id == 0 ? rtl::Null : rtl::Variant(id); }

// Only the presence of a row matters to VerificarEmissaoTaxaVirtual: an active record that links
// this agency with this company. The Ativo test keeps switched-off records from counting.
constexpr const char* kSqlCatraca =
    "SELECT SeccionamentoCatracaEletronica.Id FROM SeccionamentoCatracaEletronica "
    " JOIN PessoaEmpresa ON PessoaEmpresa.Id = SeccionamentoCatracaEletronica.PessoaEmpresa_Id"
    " JOIN Seccionamento ON Seccionamento.Id = SeccionamentoCatracaEletronica.Seccionamento_Id"
    " WHERE SeccionamentoCatracaEletronica.Ativo=1 AND Seccionamento.Codigo = :Seccionamento_Codigo"
    " AND PessoaEmpresa.Codigo = :PessoaEmpresa_Codigo ";

// The card agency of earlier rows of the same sale or voucher. Rows of neither (both NULL) still
// qualify, as before, but a row of the same sale or voucher comes first and the newest decides
// among equals, so a cancellation does not take another sale's card agency.
constexpr const char* kSqlCartaoDaVenda =
    "SELECT SeccionamentoCartaoZuCard_Id AS Id FROM VendaTransacaoCartao "
    " WHERE (Venda_Id IS NULL OR Venda_Id = :Venda_Id) "
    "   AND (ALP_Id IS NULL OR ALP_Id = :ALP_Id) "
    " ORDER BY IFNULL(Venda_Id = :Venda_Id, 0) + IFNULL(ALP_Id = :ALP_Id, 0) DESC, VendaTransacaoCartao.Id DESC";

// The joins to VendaBilhete and TipoBilhete are outer, but the test on TipoBilhete.Codigo drops
// the rows that found no partner. Viagem_Data and Agencia_Codigo are used solely as arguments of
// Func_VendaBilheteFrequencia, which decides in the database whether the VendaBilhete row applies
// on that date and at that agency. The order by seat is the order of the list built from it.
constexpr const char* kSqlPoltronasPromocionais =
    "SELECT   ViagemPoltronaEspecialNumero.Poltrona FROM ViagemPoltronaEspecialNumero"
    " JOIN ViagemPoltronaEspecial ON ViagemPoltronaEspecial.Id = ViagemPoltronaEspecialNumero.ViagemPoltronaEspecial_Id"
    " LEFT JOIN VendaBilhete ON VendaBilhete.Id = ViagemPoltronaEspecial.VendaBilhete_Id"
    " LEFT JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE ViagemPoltronaEspecial.Viagem_Id = :Viagem_Id"
    "   AND ViagemPoltronaEspecial.Tipo = 'Ação promocional'"
    "   AND TipoBilhete.Codigo = :TipoBilhete_Codigo"
    "   AND IF(ViagemPoltronaEspecial.Tipo = 'Ação promocional',"
    " Func_VendaBilheteFrequencia(VendaBilhete.Id, :Viagem_Data, :Agencia_Codigo), 1)"
    " ORDER BY ViagemPoltronaEspecialNumero.Poltrona ";

// Filters like the seat list but also asks for a confirmed VendaBilhete. Several rows may qualify;
// the caller reads the first one, so the order makes the highest VendaBilhete.Id decide. The
// quantities are not added up.
constexpr const char* kSqlQtdPoltronasPromocionais =
    "SELECT   ViagemPoltronaEspecial.Quantidade FROM ViagemPoltronaEspecial"
    " LEFT JOIN VendaBilhete ON VendaBilhete.Id = ViagemPoltronaEspecial.VendaBilhete_Id"
    " LEFT JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE ViagemPoltronaEspecial.Viagem_Id = :Viagem_Id"
    "   AND ViagemPoltronaEspecial.Tipo = 'Ação promocional'"
    "   AND TipoBilhete.Codigo = :TipoBilhete_Codigo"
    "   AND VendaBilhete.Confirmado"
    "   AND IF(ViagemPoltronaEspecial.Tipo = 'Ação promocional',"
    " Func_VendaBilheteFrequencia(VendaBilhete.Id, :Viagem_Data, :Agencia_Codigo), 1)"
    "   ORDER BY VendaBilhete.Id DESC ";

} // namespace

// ---- One-statement look-ups ------------------------------------------------------------------------

double TKorvaneServidor::AliquotaUF(const std::string& pUF)
{
    // An unknown state gives 0.0, the same result as a state whose rate is zero. This reads the
    // read connection, so a rate changed in the caller's open transaction may not be seen.
    auto q = Abrir(*this, Conexao::Leitura, "SELECT ICMSSaida FROM UF  WHERE Sigla = :UF", {{"UF", pUF}});
    return q->IsEmpty() ? 0.0 : q->Fields(0).AsFloat();
}

// The choice of the issuing company is made by the database function; the result is an id, and
// BPeHabilitado_EmpresaSeccionamento treats any value above zero as "enabled".
std::int32_t TKorvaneServidor::BPe_ConsEmpresaEmitente(const std::string& pEmpresa_Codigo,
                                                       const std::string& pSeccionamento_Codigo)
{
    return Inteiro(*this, Conexao::Gravacao,
                   " SELECT Func_EmpresaBpe(:EmpresaCodigo, :SeccionamentoCodigo) As BPeEmpresa_Id;",
                   {{"EmpresaCodigo", pEmpresa_Codigo}, {"SeccionamentoCodigo", pSeccionamento_Codigo}});
}

// Costs one query per call. A caller that needs the id as well can call BPe_ConsEmpresaEmitente
// once and test the result for being above zero.
bool TKorvaneServidor::BPeHabilitado_EmpresaSeccionamento(const std::string& pEmpresa_Codigo,
                                                          const std::string& pSeccionamento_Codigo)
{
    return BPe_ConsEmpresaEmitente(pEmpresa_Codigo, pSeccionamento_Codigo) > 0;
}

// The function name has to match the one in the database letter for letter, so its spelling cannot
// be changed here alone.
std::string TKorvaneServidor::CalcularIdentificadorSCD()
{
    return Texto(*this, Conexao::Gravacao, "SELECT Func_CalcularIdenficadorSCD() As Identificador");
}

// Zero comes back both for an unknown company code and for a stored zero. The agency's own
// percentage is not considered here; EmpresaSeccionamentoPercentualIntermediacao puts the two in
// order.
rtl::Currency TKorvaneServidor::EmpresaPercentualIntermediacao(const std::string& sEmpres_Codigo)
{
    return Moeda(*this, Conexao::Gravacao, "SELECT PercentualIntermediacao FROM PessoaEmpresa WHERE Codigo = :Codigo",
                 {{"Codigo", sEmpres_Codigo}});
}

rtl::Currency TKorvaneServidor::SeccionamentoPercentualIntermediacao(const std::string& sSeccionamento_Codigo)
{
    return Moeda(*this, Conexao::Gravacao,
                 "SELECT IntermediacaoPercentagem FROM Seccionamento WHERE Codigo = :Codigo",
                 {{"Codigo", sSeccionamento_Codigo}});
}

// Open means that DataHoraFechamento is still NULL; when a user has several open movements at the
// agency, the one with the highest id is taken, and 0 means none. No lock is held after the call,
// so the movement may be closed before it is used: GravarMovimentoFinanceiro checks it again under
// a lock.
std::int32_t TKorvaneServidor::MovimentoFinanceiroEmAberto_Id(std::int32_t iSeccionamento_Id, std::int32_t iUsuario_Id)
{
    auto q = Abrir(*this, Conexao::Gravacao,
                   "SELECT * FROM MovimentoFinanceiro   WHERE Seccionamento_Id = :Seccionamento_Id "
                   "    AND Usuario_Id = :Usuario_Id     AND DataHoraFechamento IS NULL  ORDER BY ID DESC LIMIT 1 ",
                   {{"Seccionamento_Id", iSeccionamento_Id}, {"Usuario_Id", iUsuario_Id}});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// An unknown id gives an empty text and no error.
std::string TKorvaneServidor::Seccionamento_Codigo(std::int32_t pId)
{
    return Texto(*this, Conexao::Gravacao, "SELECT Codigo FROM Seccionamento WHERE Id = :Id", {{"Id", pId}});
}

// Code and name in one text for display: code 12 and name Centro give "12 - Centro". An unknown
// code gives an empty text.
std::string TKorvaneServidor::Seccionamento_Descricao(const std::string& pCodigo)
{
    return Texto(*this, Conexao::Gravacao,
                 "SELECT CONCAT(Codigo, ' - ', Nome) AS Descricao FROM Seccionamento WHERE Codigo = :Codigo",
                 {{"Codigo", pCodigo}});
}

// Goes from the agency to its locality and on to the state. The joins are inner, so an agency
// without a locality, or a locality without a state, gives an empty text just like an unknown
// agency.
std::string TKorvaneServidor::UF_Seccionamento(const std::string& pAgencia)
{
    return Texto(*this, Conexao::Gravacao,
                 "SELECT UF.Sigla FROM Seccionamento JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
                 " JOIN UF ON UF.Id = Localidade.UF_Id WHERE Seccionamento.Codigo = :Codigo ",
                 {{"Codigo", pAgencia}});
}

// The SAT code belongs to the employee record, and the user is found through the person both
// share. An employee without a user gives 0.
std::int32_t TKorvaneServidor::Usuario_Id_CodigoSAT(const std::string& pCodigoSAT)
{
    return Inteiro(*this, Conexao::Gravacao,
                   "SELECT IdUser FROM PessoaFuncionario "
                   "  JOIN Usuarios ON Usuarios.Pessoa_Id_Funcionario = PessoaFuncionario.Pessoa_Id "
                   "  WHERE PessoaFuncionario.CodigoSAT = :CodigoSAT ",
                   {{"CodigoSAT", pCodigoSAT}});
}

// Reads the read connection, unlike the agency look-ups around it, so a name changed in an open
// transaction may not show yet.
std::string TKorvaneServidor::Usuario_Nome(std::int32_t pId)
{
    return Texto(*this, Conexao::Leitura, "SELECT Nome FROM Usuarios  WHERE IdUser = :Id ", {{"Id", pId}});
}

// Adds up the five parts in the database: 100.00 + 5.00 + 2.00 + 3.00 + 0.00 gives 110.00. In SQL
// a NULL in one part makes the whole sum NULL, so the total depends on all five columns being
// filled. Being on the write connection, it includes a fare just changed by
// AtualizarIntermediacaoPassagem or AtualizarTaxaServicoPassagem in the same transaction.
rtl::Currency TKorvaneServidor::ValorTotalPassagem(std::int32_t iPassagem_Id)
{
    return Moeda(*this, Conexao::Gravacao,
                 "SELECT (Passagem.Tarifa + Passagem.TaxaEmb + Passagem.Seguro + Passagem.Pedagio + Passagem.Balsa)"
                 " AS Total FROM MyOrb.MSGPA50 AS Passagem   WHERE Passagem.Id = :Passagem_Id ",
                 {{"Passagem_Id", iPassagem_Id}});
}

std::string TKorvaneServidor::RetornaOrgaoReguladorPassagem(std::int32_t pPassagem_Id)
{
    return Texto(*this, Conexao::Gravacao, "SELECT Func_ConsOrgaoReguladorPassagem(:pPassagem_Id) As OrgaoRegulador",
                 {{"pPassagem_Id", pPassagem_Id}});
}

bool TKorvaneServidor::VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                                   const std::string& pAgenciaEmitente)
{
    // The parameter decides whose turnstile counts: the issuing agency's when it is on, otherwise
    // the boarding agency's. The agency not chosen plays no part in the result. A reference is
    // enough here, because both candidates are arguments that outlive the query.
    const std::string& agencia =
        Parametro().AsBoolean("HabilitarCatracaEletronicaEmitente") ? pAgenciaEmitente : pAgenciaEmbarque;
    auto q = Abrir(*this, Conexao::Gravacao, kSqlCatraca,
                   {{"Seccionamento_Codigo", agencia}, {"PessoaEmpresa_Codigo", pEmpresa}});
    return !q->IsEmpty();
}

// ---- Fare parts of a ticket: in the caller's transaction --------------------------------------------

namespace {

// The ticket's fare, then the fare parts of its complement row (the statement names the parts).
void AtualizarPartesTarifa(TKorvaneServidor& s, std::int32_t passagem, rtl::Currency tarifa,
                           const std::string& sqlComplemento, const std::string& valor, rtl::Currency vValor,
                           const std::string& percentual, rtl::Currency vPercentual)
{
    // Opens no transaction of its own. The two updates belong together, so the caller has to hold
    // one; otherwise an error in the second would leave the new fare in the ticket and the old
    // parts in its complement.
    Executar(s, "UPDATE MyOrb.MSGPA50 SET Tarifa = :Tarifa WHERE Id = :Id", {{"Tarifa", tarifa}, {"Id", passagem}});
    // The names in valor and percentual have to be the placeholders used in sqlComplemento, next
    // to the fixed :Tarifa and :Id. The same fare goes to both tables, which keeps Tarifa and
    // TarifaReal equal after the call.
    Executar(s, sqlComplemento, {{"Tarifa", tarifa}, {valor, vValor}, {percentual, vPercentual}, {"Id", passagem}});
}

} // namespace

// Leaves the service-fee columns as they are. The fare is overwritten, not added to, so vTarifa
// has to be the final amount; if AtualizarTaxaServicoPassagem is called for the same ticket too,
// the fare of the later call stays. The result is true whenever the call returns, and failures
// come as exceptions.
bool TKorvaneServidor::AtualizarIntermediacaoPassagem(std::int32_t iPassagem_Id, rtl::Currency vTarifa,
                                                      rtl::Currency vIntermedicao, rtl::Currency vPercentual)
{
    AtualizarPartesTarifa(*this, iPassagem_Id, vTarifa,
                          "UPDATE MyOrb.MSGPA50Complemento SET TarifaReal = :Tarifa,"
                          "   IntermediacaoValor = :IntermediacaoValor,"
                          "   IntermediacaoPercentagem = :IntermediacaoPercentagem  WHERE MSGPA50_Id = :Id ",
                          "IntermediacaoValor", vIntermedicao, "IntermediacaoPercentagem", vPercentual);
    return true;
}

// The counterpart of AtualizarIntermediacaoPassagem, with the same rules for the fare and the
// result: it writes the service-fee value and percentage and does not touch the intermediation
// columns.
bool TKorvaneServidor::AtualizarTaxaServicoPassagem(std::int32_t iPassagem_Id, rtl::Currency vTarifa,
                                                    rtl::Currency vTaxaServico, rtl::Currency vPercentual)
{
    AtualizarPartesTarifa(*this, iPassagem_Id, vTarifa,
                          "UPDATE MyOrb.MSGPA50Complemento SET TarifaReal = :Tarifa,"
                          "   TaxaServicoValor = :TaxaServicoValor,"
                          "   TaxaServicoPercentagem = :TaxaServicoPercentagem  WHERE MSGPA50_Id = :Id ",
                          "TaxaServicoValor", vTaxaServico, "TaxaServicoPercentagem", vPercentual);
    return true;
}

// ---- BPe series and number ---------------------------------------------------------------------------

namespace {

// Shared by the two public variants, which differ just in the model text they build. The result is
// not null: when the procedure returns no row, the caller gets an object with its default values
// and has to check the number before using it.
std::unique_ptr<TBPe_Bilhete> CalcularSerieBilhete(TKorvaneServidor& s, const std::string& pAgencia,
                                                   const std::string& pEmpresa, const std::string& modelo)
{
    try {
        rtl::ExceptionTraceScope rastro; // the handler logs the call stack
        auto bilhete = std::make_unique<TBPe_Bilhete>();
        auto q = Abrir(s, Conexao::Gravacao, "CALL Proc_CalcularSerieBilhete_DS(:Agencia, :Empresa, :Modelo);",
                       {{"Agencia", pAgencia}, {"Empresa", pEmpresa}, {"Modelo", modelo}});
        // The company and the model are copied from the arguments, and the procedure supplies the
        // series and the number. All four are set together, so an object without a row carries
        // none of them.
        if (!q->IsEmpty()) {
            bilhete->Codigo = pEmpresa;
            bilhete->Modelo = modelo;
            bilhete->Serie = q->FieldByName("Serie").AsString();
            bilhete->Bilhete = q->FieldByName("Bilhete").AsString();
        }
        return bilhete;
    } catch (const std::exception& e) {
        // The client gets the message and the error's class; where it was raised (the call stack)
        // stays on the server, in its BPe log and, in debug mode, its debug log.
        const std::string mensagem =
            "SMVendas.BPe_CalcularSerieBilhete - " + std::string(e.what()) + " " + rtl::ExceptionClassName(e);
        // Has its own try because both logs can raise, and an exception leaving this handler would
        // replace the message meant for the client. LogBPeText comes first, so a failure there
        // also skips the debug log.
        try {
            const std::string rastro = "SMVendas.BPe_CalcularSerieBilhete - " + host::ErrorWithTrace(e);
            s.LogBPeText(rastro);
            s.InserirLog(rastro);
        } catch (...) {
            // A log that cannot be written does not hide the error itself.
        }
        // Relied on not to return, as no value follows it in this branch.
        GerarErroRemoto(mensagem);
    }
}

} // namespace

// For the exact text "BPE" the agency becomes part of the model, so the procedure receives a
// different model for each agency: "BPE" with agency 123 asks for "BPE123". Other models go
// through unchanged, and the agency is passed as an argument of its own in both cases.
std::unique_ptr<TBPe_Bilhete> TKorvaneServidor::BPe_CalcularSerieBilhete(const std::string& pAgencia,
                                                                         const std::string& pEmpresa,
                                                                         const std::string& pModelo)
{
    return CalcularSerieBilhete(*this, pAgencia, pEmpresa, pModelo == "BPE" ? pModelo + pAgencia : pModelo);
}

// As BPe_CalcularSerieBilhete, but with the state of origin appended too: "BPE", agency 123 and SP
// ask for "BPE123SP". For other models pUFOrigem has no effect and the two methods give the same
// call.
std::unique_ptr<TBPe_Bilhete> TKorvaneServidor::BPe_CalcularSerieBilheteUF(const std::string& pAgencia,
                                                                           const std::string& pEmpresa,
                                                                           const std::string& pModelo,
                                                                           const std::string& pUFOrigem)
{
    return CalcularSerieBilhete(*this, pAgencia, pEmpresa,
                                pModelo == "BPE" ? pModelo + pAgencia + pUFOrigem : pModelo);
}

// ---- Branded-card rows ---------------------------------------------------------------------------------

namespace {

// A given agency settles the matter: if it has no card record the result is 0, and the earlier
// rows of the sale are not searched. These are consulted when the agency id is 0.
std::int32_t CartaoDaAgencia(TKorvaneServidor& s, std::int32_t iSeccionamento_Id, std::int32_t iVenda_Id,
                             std::int32_t iALP_Id)
{
    if (iSeccionamento_Id != 0)
        return Inteiro(s, Conexao::Gravacao,
                       "SELECT Id FROM SeccionamentoCartaoZuCard WHERE Seccionamento_Id = :Seccionamento_Id ",
                       {{"Seccionamento_Id", iSeccionamento_Id}});
    // A missing sale or voucher id is bound as NULL, so its comparison yields NULL and IFNULL
    // turns that into 0 points. For sale 7 without a voucher, a row with Venda_Id 7 scores 1 and a
    // row with neither id scores 0, so the row of the sale is read first. Binding 0 in place of
    // NULL would compare against a real value.
    return Inteiro(s, Conexao::Gravacao, kSqlCartaoDaVenda,
                   {{"Venda_Id", IdOuNulo(iVenda_Id)}, {"ALP_Id", IdOuNulo(iALP_Id)}});
}

// Adds the table to the message, so that the user sees which step of the cancellation or refund
// failed. The caller still gets an error, which lets it undo its own transaction.
void GravarTransacaoCartao(TKorvaneServidor& s, const std::string& sql, db::TParamValues params)
{
    try {
        Executar(s, sql, params);
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gravar VendaTransacaoCartao: ") + e.what());
    }
}

} // namespace

void TKorvaneServidor::CancelamentoCartaoZuCARD(std::int32_t iSeccionamento_Id, std::int32_t iVenda_Id,
                                                std::int32_t iALP_Id, rtl::Currency cValor)
{
    // Refused before anything is read or written. DevolucaoCartaoZuCARD has no such test and
    // records the value it is given.
    if (cValor == rtl::Currency()) GerarErro("Erro ao gravar VendaTransacaoCartão Valor = 0");
    // Looked up before the insert, because with agency 0 the search goes through
    // VendaTransacaoCartao itself: afterwards, the new row could be found as the newest of its
    // sale.
    const std::int32_t cartao = CartaoDaAgencia(*this, iSeccionamento_Id, iVenda_Id, iALP_Id);
    // The time of the row comes from DataHoraSeccionamento for the agency and not from the
    // database's clock, so it is bound like the other values.
    const rtl::TDateTime registro = DataHoraSeccionamento(iSeccionamento_Id);
    GravarTransacaoCartao(*this,
                          "INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id, "
                          "  Valor, DataHoraRegistro) VALUES   ('Cancelamento', :SeccionamentoCartaoZuCard_Id, :ALP_Id,"
                          " :Venda_Id, :Valor, :DataHoraRegistro); ",
                          {{"SeccionamentoCartaoZuCard_Id", cartao}, {"ALP_Id", IdOuNulo(iALP_Id)},
                           {"Venda_Id", IdOuNulo(iVenda_Id)}, {"Valor", cValor}, {"DataHoraRegistro", registro}});
}

void TKorvaneServidor::DevolucaoCartaoZuCARD(std::int32_t iSeccionamento_Id, std::int32_t iDevolucaoPassagem_Id,
                                             std::int32_t iVenda_Id, std::int32_t iALP_Id, rtl::Currency cValor)
{
    // Follows the same steps as CancelamentoCartaoZuCARD: find the card record, take the agency's
    // time, insert. The row differs in its type and in carrying the id of the refund, which is
    // bound as given, while 0 for the sale or the voucher becomes NULL.
    const std::int32_t cartao = CartaoDaAgencia(*this, iSeccionamento_Id, iVenda_Id, iALP_Id);
    const rtl::TDateTime registro = DataHoraSeccionamento(iSeccionamento_Id);
    GravarTransacaoCartao(*this,
                          "INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id,"
                          " DevolucaoPassagem_Id,   Valor, DataHoraRegistro) VALUES   ('Devolução',"
                          " :SeccionamentoCartaoZuCard_Id, :ALP_Id, :Venda_Id, :DevolucaoPassagem_Id, :Valor,"
                          " :DataHoraRegistro); ",
                          {{"SeccionamentoCartaoZuCard_Id", cartao}, {"ALP_Id", IdOuNulo(iALP_Id)},
                           {"Venda_Id", IdOuNulo(iVenda_Id)}, {"DevolucaoPassagem_Id", iDevolucaoPassagem_Id},
                           {"Valor", cValor}, {"DataHoraRegistro", registro}});
}

// ---- Loyalty rule ----------------------------------------------------------------------------------------

void TKorvaneServidor::ConsRegraFidalidade(rtl::TDateTime pVendaData, rtl::TDateTime pViagemData,
                                           std::int32_t pLinha_Id, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                           std::int32_t pAgencia_Id, const std::string& pOrigemCodigo,
                                           const std::string& pDestinoCodigo, const std::string& pEmbarqueCodigo,
                                           const std::string& pDesembarqueCodigo, TFidelidade& Fidelidade)
{
    auto q = CriarADQueryLeitura();
    q->SetSQL(host::kConsFidelidade);
    // DateOf removes the time of day, so the rule's period is compared by whole days: a sale on 14
    // March at 15:30 is looked up as 14 March at 00:00. With the time left in, a rule ending on
    // the 14th could miss that sale.
    db::AssignParams(q->Params(),
                     {{"pVendaData", rtl::DateOf(pVendaData)}, {"pViagemData", rtl::DateOf(pViagemData)},
                      {"pLinha_Id", pLinha_Id}, {"pHorario_Id", pHorario_Id}, {"pViagem_Id", pViagem_Id},
                      {"pOrigemCodigo", pOrigemCodigo}, {"pDestinoCodigo", pDestinoCodigo},
                      {"pEmbarqueCodigo", pEmbarqueCodigo}, {"pDesembarqueCodigo", pDesembarqueCodigo},
                      {"pAgencia_Id", pAgencia_Id}});
    q->SetLeituraDeReferencia(true); // the rules do not change during a call
    q->Open();
    // Reset after the query has opened and before the empty test. Without a matching rule the
    // caller thus gets a blank record and not the values of an earlier call, while an error in the
    // query leaves its record untouched.
    Fidelidade = TFidelidade{};
    if (q->IsEmpty()) return;
    // One rule is applied: the first row, so the order within kConsFidelidade decides between
    // several matches.
    Fidelidade.Id = q->FieldByName("Id").AsInteger();
    Fidelidade.Descricao = q->FieldByName("Descricao").AsString();
    Fidelidade.Tipo = q->FieldByName("Tipo").AsString();
    Fidelidade.Valor = q->FieldByName("Valor").AsCurrency();
    Fidelidade.VendaEmAberto = q->FieldByName("VendaEmAberto").AsBoolean();
    Fidelidade.VendaAntecipada = q->FieldByName("VendaAntecipada").AsBoolean();
}

// ---- Intermediation percentage ------------------------------------------------------------------------------

rtl::Currency TKorvaneServidor::EmpresaSeccionamentoPercentualIntermediacao(const std::string& sEmpresa_Codigo,
                                                                            const std::string& sSeccionamento_Codigo)
{
    // The agency's percentage wins over the company's: 3 for the agency and 5 for the company give
    // 3, and 0 for the agency gives 5. The file name is fixed once, so all lines of one call land
    // in the same day file even across midnight.
    const std::string arquivo = "LogIntermedicao/" + rtl::FormatDateTime("dd-mm-yy", zulog::Now()) + ".txt";
    // LogTXT lets its errors out, so this look-up needs a log folder that can be written to.
    LogTXT("Entrou validação percentual intermediação Empresa: " + sEmpresa_Codigo +
               " Seccionamento: " + sSeccionamento_Codigo,
           arquivo);
    const rtl::Currency agencia = SeccionamentoPercentualIntermediacao(sSeccionamento_Codigo);
    // Zero counts as "not set" and passes the decision on to the company. An agency therefore
    // cannot state a percentage of zero of its own while its company has one.
    if (agencia != rtl::Currency()) {
        LogTXT("Entrou taxa de intermediação do seccionamento: Seccionamento: " + sSeccionamento_Codigo +
                   " intermediação percentual: " + rtl::CurrToStr(agencia),
               arquivo);
        return agencia;
    }
    // Queried only when the agency has no percentage, which saves the second query in the other
    // case.
    const rtl::Currency empresa = EmpresaPercentualIntermediacao(sEmpresa_Codigo);
    if (empresa != rtl::Currency()) {
        LogTXT("Entrou taxa de intermediação empresa: Empresa: " + sEmpresa_Codigo + "  Seccionamento: " +
                   sSeccionamento_Codigo + " intermediação percentual: " + rtl::CurrToStr(empresa),
               arquivo);
        return empresa;
    }
    // Neither has a percentage. The log then holds the entry line alone, which is how this case is
    // recognised there.
    return rtl::Currency();
}

// ---- Voucher company and insurance gateway -----------------------------------------------------------------

std::string TKorvaneServidor::Empresa_CodigoVoucher(const std::string& sSeccionamento_Codigo)
{
    // The agency's own SeccionamentoAgenciadora record comes first, the newest if there are
    // several. The fallback below uses the agency's issuer. The two reach PessoaEmpresa by
    // different keys, Id here and Pessoa_Id there, so the joins are not interchangeable.
    auto q = Abrir(*this, Conexao::Gravacao,
                   "SELECT PessoaEmpresa.Codigo AS Codigo_Empresa FROM SeccionamentoAgenciadora "
                   "  JOIN Seccionamento ON Seccionamento.Id = SeccionamentoAgenciadora.Seccionamento_Id "
                   "  JOIN PessoaEmpresa ON PessoaEmpresa.Id = SeccionamentoAgenciadora.Pessoa_Id_Empresa "
                   "  WHERE Seccionamento.Codigo = :Codigo   ORDER BY SeccionamentoAgenciadora.Id DESC LIMIT 1 ",
                   {{"Codigo", sSeccionamento_Codigo}});
    if (!q->IsEmpty()) return q->FieldByName("Codigo_Empresa").AsString();
    // Assigning to q frees the first query, whose result is known to be empty at this point.
    q = Abrir(*this, Conexao::Gravacao,
              "SELECT   PessoaEmpresa.Codigo AS Codigo_Empresa FROM Seccionamento"
              " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Seccionamento.Pessoa_Id_Emitente"
              " WHERE Seccionamento.Codigo = :Codigo ",
              {{"Codigo", sSeccionamento_Codigo}});
    if (!q->IsEmpty()) return q->FieldByName("Codigo_Empresa").AsString();
    // Ends the method by raising, since an agency with no company has no usable code to return.
    // The \r characters break the message into lines.
    GerarErroRemoto("\r\rA configuração da empresa emitente do voucher ainda\rnão foi feita para esta agência."
                    "\r\rInforme o comercial sobre este problema!");
}

std::string TKorvaneServidor::VaiSeguroInsurenceGatewayParam(const std::string& Index_Key)
{
    // The gateway with the highest id is the one in force, so its parameters are read and those of
    // older ones are ignored.
    auto q = Abrir(*this, Conexao::Gravacao,
                   "SELECT Id FROM ZuPassagem.Gateway   WHERE type = 'VaiSeguro'     AND category = 'insurance' "
                   " ORDER BY Id DESC  LIMIT 1; ");
    if (q->IsEmpty()) GerarErro("Não existe Gateway configurado para o Type \"VaiSeguro\" e Category \"Insurance\"");
    // Kept in a variable because the next assignment to q destroys the query that holds the row.
    const std::int32_t gateway = q->FieldByName("Id").AsInteger();
    q = Abrir(*this, Conexao::Gravacao,
              "SELECT index_value FROM ZuPassagem.Gateway_Param WHERE Gateway_Id = :Gateway_Id AND Index_Key = :Index_Key",
              {{"Gateway_Id", gateway}, {"Index_Key", Index_Key}});
    // A missing parameter gives an empty text, whereas a missing gateway is an error. Callers have
    // to check for the empty text themselves.
    return q->IsEmpty() ? std::string() : q->FieldByName("Index_Value").AsString();
}

// ---- Special seats of promotional actions --------------------------------------------------------------------

std::string TKorvaneServidor::ListaPoltronaEspecial_AcaoPromocional(std::int32_t Viagem_Id,
                                                                    const std::string& Agencia_Codigo,
                                                                    const std::string& TipoBilhete_Codigo,
                                                                    rtl::TDateTime Viagem_Data,
                                                                    bool RetornarStringList)
{
    auto q = Abrir(*this, Conexao::Gravacao, kSqlPoltronasPromocionais,
                   {{"Viagem_Id", Viagem_Id}, {"TipoBilhete_Codigo", TipoBilhete_Codigo},
                    {"Viagem_Data", Viagem_Data}, {"Agencia_Codigo", Agencia_Codigo}});
    std::string lista;
    for (q->First(); !q->Eof(); q->Next()) {
        // Pads the seat to two digits, so that seat 7 reads "07" and lines up with "12".
        const std::string poltrona = StrZero(q->Fields(0).AsString(), 2);
        // Two layouts. As a string list every seat ends with a line break, the last one included:
        // seats 7 and 12 give "07\r\n12\r\n". Otherwise they are joined on one line as "07, 12".
        // No seats gives an empty text in both.
        lista = RetornarStringList ? lista + poltrona + "\r\n" : Concatenar(lista, ", ", poltrona);
    }
    return lista;
}

std::int32_t TKorvaneServidor::QtdPoltronaEspecial_AcaoPromocional(std::int32_t Viagem_Id,
                                                                   const std::string& Agencia_Codigo,
                                                                   std::int32_t VendaBilhete_Id,
                                                                   rtl::TDateTime Viagem_Data)
{
    // The given VendaBilhete serves to find its ticket type, and has to be confirmed for that. The
    // search below goes by the type's code, so the quantity may come from another VendaBilhete of
    // the same type on this trip.
    const std::string tipo = Texto(*this, Conexao::Gravacao,
                                   "SELECT TipoBilhete.Codigo FROM VendaBilhete "
                                   "  JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id WHERE TRUE "
                                   "  AND VendaBilhete.Confirmado   AND VendaBilhete.Id = :Id ",
                                   {{"Id", VendaBilhete_Id}});
    // Reads the first row, the one with the highest VendaBilhete.Id, and gives 0 when none applies
    // on that date and at that agency.
    return Inteiro(*this, Conexao::Gravacao, kSqlQtdPoltronasPromocionais,
                   {{"Viagem_Id", Viagem_Id}, {"TipoBilhete_Codigo", tipo}, {"Viagem_Data", Viagem_Data},
                    {"Agencia_Codigo", Agencia_Codigo}});
}
