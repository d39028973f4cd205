// TSMVendas: the automatic refunds of substituted tickets, three generations on one frame. They are
// methods of the sales module (the substitutions call them in process), kept in the refunds folder
// because they write the refund record with its split and its number draw.
//
// Order of locks, as in the refund confirmation: the ticket row (FOR UPDATE), the payments that the
// split lists (Proc_ConsDevolucaoPagamento locks them), then the one lock row of refund numbers; so an
// automatic refund and a confirmation of the same ticket wait for each other instead of deadlocking.
// The writes always run in one level of a transaction: the method's own with eTransacao, else a
// savepoint in the caller's transaction (or, when the caller opened none, a transaction of its own,
// so that a failure never leaves half a refund behind and the number draw stays locked).
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/ZuLogFile.h"
#include "common/uTipo/Substituicao.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/cashback/uSMCashBack.h"
#include "modules/devolucao/NumeracaoDevolucao.h"
#include "modules/devolucao/RateioReembolso.h"
#include "modules/devolucao/SituacaoDevolucao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

// Writes the complete refund of one ticket without an operator's confirmation step: header, item,
// payment split, refund number, ticket status and history. Three public methods of TSMVendas pack
// their arguments into a Pedido, pick a Geracao and run a short-lived DevolucaoAutomatica. Its
// Executar opens the transaction level and calls Gravar, which does the writes in a fixed order.
// The steps hand results on through members: the header step sets the refund id and the situation,
// and the item step reads both and may set the voucher identifier. A failure in any step undoes
// the level and reaches the caller as an exception.
const char* const kPrefixoFalha = "Problemas ao gerar passagem automática: ";
const char* const kInicio = "--- INICIO SUBSTITUIÇÃO / REMARCAÇÃO / DEVOLUÇÃO AUTOMÁTICA ----";
const char* const kFim = "--- FIM SUBSTITUIÇÃO / REMARCAÇÃO / DEVOLUÇÃO AUTOMÁTICA ----";
// Both history texts stop right after the date label because Historico appends the server time to
// them.
const char* const kOperacaoAutomatica = "Operação.....: Devolução de passagem automática (XE)\r\nData e hora..: ";
const char* const kOperacaoSCD = "Operação.....: SCD Emitido (Substituição)\r\nData e hora..: ";

// One statement does two jobs: it locks the ticket row and, by returning no row, tells Gravar that
// the ticket does not exist.
const char* const kTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// Fine and commission are fixed at 0 and Automatica at 1. The one :Data parameter fills both the
// operation date and the registration date. Numero is absent because it is drawn and written at
// the end.
const char* const kCabecalho =
    "INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
    " Pessoa_Id_AgenteEmitente, Obs, DataOperacao, DataRegistro, HoraRegistro, DevolverTaxaEmb, CobrarMulta,"
    " CobrarComissao, Situacao, Confirmada, ValorRestituirViaAgencia, ValorRestituirViaFatura, Automatica)"
    " VALUES (:Tipo_Id, :Agencia_Id, :Usuario_Id, :Agente_Id, :Obs, :Data, :Data, :Hora, :DevolverTaxaEmb, 0, 0,"
    " :Situacao, :Confirmada, :Agencia, :Fatura, 1)";
// The same header plus two columns. GravarCabecalho binds :Cashback and :Liberar only when this
// text is in use, so a parameter added here needs its binding in that branch.
const char* const kCabecalhoCompleto =
    "INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
    " Pessoa_Id_AgenteEmitente, Obs, DataOperacao, DataRegistro, HoraRegistro, DevolverTaxaEmb, CobrarMulta,"
    " CobrarComissao, Situacao, Confirmada, ValorRestituirViaAgencia, ValorRestituirViaFatura, Automatica,"
    " ValorCashback, DataLiberarPagamento)"
    " VALUES (:Tipo_Id, :Agencia_Id, :Usuario_Id, :Agente_Id, :Obs, :Data, :Data, :Hora, :DevolverTaxaEmb, 0, 0,"
    " :Situacao, :Confirmada, :Agencia, :Fatura, 1, :Cashback, :Liberar)";

// The amount returned through the agency is stored as ValorDinheiro and the amount returned
// through the invoice as ValorCredito.
const char* const kItem =
    "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho,"
    " ValorDinheiro, ValorCredito) VALUES (:Devolucao_Id, :Passagem_Id, 0, 0, 0, :Dinheiro, :Credito)";
// ValorCashback stored here is what ConfirmarBaixaSCD later reads to decide whether a paid voucher
// still has cash-back to reverse.
const char* const kItemCompleto =
    "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho,"
    " ValorDinheiro, ValorCredito, ValorCashback, Identificador)"
    " VALUES (:Devolucao_Id, :Passagem_Id, 0, 0, 0, :Dinheiro, :Credito, :Cashback, :Identificador)";

const char* const kConfirmar = "UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :Numero WHERE Id = :Id";
// 'D' is the status that VerificarPassagens lists as Devolvida, so a refunded ticket shows up as a
// problem if another stored refund contains it.
const char* const kMarcarDevolvida = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = :Id";

// What tells the generations apart.
struct Geracao {
    const char* Nome;                    // of the error line in the day log
    bool Completa;                       // settings, SCD, cash-back, day log, own message (V2 and V3)
    bool ConfirmadaNoCabecalho;          // the header is inserted with pConfirmada (V3), else confirmed
    // Held by reference, so the object named here must outlive every refund that uses the
    // generation.
    const devolucao::MembroRateio& Rateio;
    // A split that runs first has no item row to point at and receives 0 as the item id.
    bool RateioAntesDoItem;              // the first generation splits right after the header
};
// The values are positional and three of them are bool, so a swapped pair still compiles. This row
// reads: no full features, header always inserted as confirmed, split before the item.
const Geracao kGeracao1{"", false, false, devolucao::kRateioAutomatico, true};
const Geracao kGeracao2{"V2", true, false, devolucao::kRateioAutomaticoV2, false};
const Geracao kGeracao3{"V3", true, true, devolucao::kRateioAutomaticoV3, false};

// The arguments of one call in a common shape. The defaults stand in for what older generations do
// not take: no cash-back, no reimbursement account, confirmed, no transaction of its own
// requested.
struct Pedido {
    std::int32_t Tipo_Id = 0, Agencia_Id = 0, Agente_Id = 0, Usuario_Id = 0, Passagem_Id = 0;
    std::string Obs;
    bool DevolverTaxaEmbarque = false;
    // Amounts, not ids: Agencia is the money returned through the agency, while Agencia_Id above
    // names the agency.
    rtl::Currency Agencia, Fatura, Cashback;
    std::shared_ptr<TContaReembolso> Conta;
    bool Confirmada = true;
    // Decides only whether the transaction lines appear in the day log; Executar opens a level of
    // its own either way.
    bool Transacao = false;
};

// For log lines only: 1234.5 is shown with a thousands separator and two decimals, and zero keeps
// one digit before the decimals.
std::string Valor(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }

// One object serves one refund. The id, situation and identifier are not reset between runs, and
// the sales module, generation and request are held by reference, so it must not outlive the call
// that built it.
class DevolucaoAutomatica {
public:
    DevolucaoAutomatica(TSMVendas& vendas, const Geracao& g, const Pedido& p)
        : vendas_(vendas), g_(g), p_(p), c_(KorvaneServidor->ConexaoMysqlGravacao())
    {
        // The file is named after the day the object is built, such as 14-03-25.txt for 14 March
        // 2025, so refunds of one day share a file and a run that crosses midnight stays in the
        // file it began.
        if (g_.Completa)
            arquivo_ = PastaAplicacao() + "DevolucaoAutomatica/" + rtl::FormatDateTime("dd-mm-yy", zulog::Now()) + ".txt";
    }

    // Returns the id of the refund row, not the refund number drawn for it.
    std::int32_t Executar()
    {
        Log("");
        Log(kInicio);
        Log("");
        // Stays empty until the isolation level has been set: in MySQL that statement affects only
        // the next transaction and is refused inside an open one.
        std::optional<db::NivelTransacao> nivel;
        try {
            // As the refund confirmation: at READ COMMITTED the locking reads take no gaps and see the
            // latest commits.
            if (!c_->InTransaction()) vendas::Executar(c_, "SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
            // Inside a caller's transaction this is a savepoint, and the isolation level the
            // caller started with stays in force.
            nivel.emplace(c_);
            if (p_.Transacao) Log("START Transaction");
            Gravar();
            // As a savepoint this makes nothing durable yet: the refund lasts only if the caller
            // commits.
            nivel->Confirmar();
            if (p_.Transacao) Log("COMMIT Realizado");
        } catch (const std::exception& e) {
            nivel.reset(); // rolls back this level: the own transaction, or the savepoint in the caller's
            // The first generation passes the original exception on unchanged; the later ones log
            // it and raise their own message, prefix first and cause after it.
            if (!g_.Completa) throw;
            if (p_.Transacao) Log("ROLLBACK Realizado");
            Log(std::string("Erro ao Gerar passagem automática ") + g_.Nome + ": " + e.what());
            GerarErro(kPrefixoFalha + std::string(e.what()));
        }
        Log("");
        Log(kFim);
        Log("");
        return id_;
    }

private:
    // The day log (second and third generations); a line that cannot be written is dropped.
    void Log(const std::string& mensagem)
    {
        if (g_.Completa) vendas_.Log(mensagem, arquivo_);
    }
    // The callback captures this object, so it may be used only during the split call it is passed
    // to. Null means the split reports nothing.
    devolucao::LogRateio LogDoRateio()
    {
        if (!g_.Completa) return nullptr;
        return [this](const std::string& linha) { Log(linha); };
    }

    // The header must come first, since item, split and number all need its id. The ticket is
    // marked and its history written only once the refund has its number.
    void Gravar()
    {
        // The issuing agency's own clock dates the header and the voucher's release day.
        const rtl::TDateTime local = vendas_.DataHoraSeccionamento(p_.Agencia_Id);
        Log("Agencia emitente Id: " + std::to_string(p_.Agencia_Id));
        Log("Usuario emitente: " + std::to_string(p_.Usuario_Id));
        Log("Obs: " + p_.Obs);
        Log("Valor restituir via agência: " + Valor(p_.Agencia));
        Log("Valor restituir via fatura: " + Valor(p_.Fatura));
        Log("Valor restituir via cashback: " + Valor(p_.Cashback));
        Log("Data hora: " + rtl::DateTimeToStr(local));

        // A refund of a ticket that is not there would point at nothing and mark nothing.
        if (!vendas::Existe(c_, kTravarPassagem, {{"Id", p_.Passagem_Id}})) GerarErro(devolucao::kMsgPassagemNaoEncontrada);
        GravarCabecalho(local);
        Log("Devolução Id: " + std::to_string(id_));
        if (g_.RateioAntesDoItem) Ratear(0);
        const std::int32_t item = GravarItem();
        Log("Devolução item Id: " + std::to_string(item));
        if (!g_.RateioAntesDoItem) {
            Log("");
            Log("Abater pagamento utilizado");
            Ratear(item);
            Log("");
            Log("Pagamento abatido");
            Log("");
        }

        // An SCD refund keeps its cash-back until the voucher is paid. With 80.00 through the
        // agency as SCD and 20.00 of cash-back, nothing is reversed here; the 20.00 goes on the
        // item, and ConfirmarBaixaSCD reverses it at the payout.
        if (g_.Completa && p_.Cashback > rtl::Currency() && situacao_ != "SCD") {
            Log("Estorno de cashback");
            TSMCashBack cashback;
            cashback.EstornarCashback(false, id_, p_.Agencia_Id, p_.Usuario_Id);
        }

        // Drawn late because the lock on the number row lasts until the surrounding transaction
        // ends, and other refunds wait for it meanwhile.
        const std::int32_t numero = devolucao::ProximoNumeroDevolucao(c_);
        Log("Devolução de passagem Número: " + std::to_string(numero));
        vendas::Executar(c_, kConfirmar, {{"Numero", numero}, {"Id", id_}});
        Log("Atualizando devolução passagem id para confirmada");

        vendas::Executar(c_, kMarcarDevolvida, {{"Id", p_.Passagem_Id}});
        Log("Atualizando passagem situação para \"D\" Passagem Id : " + std::to_string(p_.Passagem_Id));

        KorvaneServidor->GravarHistoricoPassagem(p_.Passagem_Id, Historico(kOperacaoAutomatica), c_);
        Log("Gravação de histórico da devolução automática");
        Log("");
        // Only a voucher has an identifier, so only an SCD refund gets this second history entry.
        if (!identificador_.empty()) {
            KorvaneServidor->GravarHistoricoPassagem(p_.Passagem_Id, Historico(kOperacaoSCD), c_);
            Log("Gravação de histórico da devolução SCD Emitido");
            Log("");
        }
    }

    // Uses the server's clock, so the time in the history can differ from the agency time in the
    // header.
    std::string Historico(const char* operacao) const
    {
        return std::string(operacao) + rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) " + "\r\n";
    }

    void GravarCabecalho(rtl::TDateTime local)
    {
        std::optional<rtl::TDateTime> liberar;
        // The first generation always keeps this value; the branches below apply to the other two.
        situacao_ = "Devolução";
        if (g_.Completa) {
            const std::int32_t prazo = TParametro().AsInteger("PrazoBaixaSCD");
            const bool scd = TParametro().AsBoolean("HabilitaDevolucaoSCD");
            // The agency amount is tested before the invoice amount. With 50.00 by agency and
            // 30.00 by invoice the refund is "SCD" when vouchers are enabled and "Solicitação"
            // when they are not; without the invoice amount the latter case stays "Devolução".
            if (scd && p_.Agencia > rtl::Currency()) {
                situacao_ = "SCD";
                // Whole days from the agency's date, with the time dropped: 10 March 22:15 with a
                // term of 3 gives 13 March.
                liberar = rtl::IncDay(rtl::DateOf(local), prazo);
            } else if (p_.Fatura > rtl::Currency()) {
                situacao_ = "Solicitação";
            }
        }
        db::Query q;
        q.SetConnection(c_);
        q.SetSQL(g_.Completa ? kCabecalhoCompleto : kCabecalho);
        q.ParamByName("Tipo_Id").SetAsInteger(p_.Tipo_Id);
        q.ParamByName("Agencia_Id").SetAsInteger(p_.Agencia_Id);
        q.ParamByName("Usuario_Id").SetAsInteger(p_.Usuario_Id);
        q.ParamByName("Agente_Id").SetAsInteger(p_.Agente_Id);
        q.ParamByName("Obs").SetAsString(p_.Obs);
        q.ParamByName("Data").SetAsDate(rtl::DateOf(local));
        q.ParamByName("Hora").SetAsTime(rtl::TimeOf(local));
        q.ParamByName("DevolverTaxaEmb").SetAsInteger(p_.DevolverTaxaEmbarque ? 1 : 0);
        // The SCD queries compare this text in binary, so its exact spelling and case decide
        // whether a voucher can be found and paid.
        q.ParamByName("Situacao").SetAsString(situacao_);
        // Reads as (not ConfirmadaNoCabecalho, or Confirmada) ? 1 : 0, so 0 is inserted only by
        // the third generation with pConfirmada false.
        q.ParamByName("Confirmada").SetAsInteger(!g_.ConfirmadaNoCabecalho || p_.Confirmada ? 1 : 0);
        q.ParamByName("Agencia").SetAsCurrency(p_.Agencia);
        q.ParamByName("Fatura").SetAsCurrency(p_.Fatura);
        if (g_.Completa) {
            q.ParamByName("Cashback").SetAsCurrency(p_.Cashback);
            db::TParam& l = q.ParamByName("Liberar");
            // The type is given explicitly because a cleared parameter has no value to take it
            // from.
            l.DataType = data::ftDate;
            if (liberar)
                l.SetAsDate(*liberar);
            else
                l.Clear();
        }
        q.ExecSQL();
        // Must follow the insert directly and on the same connection, since MySQL keeps the last
        // generated id per connection and a further insert would replace it.
        id_ = KorvaneServidor->GetLastInsertId(c_);
    }

    std::int32_t GravarItem()
    {
        // Needs the situation chosen by GravarCabecalho, so the header has to be written first.
        // VerificarSCD finds the voucher by this identifier.
        if (g_.Completa && situacao_ == "SCD" && p_.Agencia > rtl::Currency())
            identificador_ = KorvaneServidor->CalcularIdentificadorSCD();
        db::Query q;
        q.SetConnection(c_);
        q.SetSQL(g_.Completa ? kItemCompleto : kItem);
        q.ParamByName("Devolucao_Id").SetAsInteger(id_);
        q.ParamByName("Passagem_Id").SetAsInteger(p_.Passagem_Id);
        q.ParamByName("Dinheiro").SetAsCurrency(p_.Agencia);
        q.ParamByName("Credito").SetAsCurrency(p_.Fatura);
        if (g_.Completa) {
            q.ParamByName("Cashback").SetAsCurrency(p_.Cashback);
            db::TParam& ident = q.ParamByName("Identificador");
            ident.DataType = data::ftString;
            // A refund without a voucher stores NULL rather than an empty text.
            if (identificador_.empty())
                ident.Clear();
            else
                ident.SetAsString(identificador_);
        }
        q.ExecSQL();
        return KorvaneServidor->GetLastInsertId(c_);
    }

    // The item is 0 for the first generation, and the account is null unless the third
    // generation's caller supplied one.
    void Ratear(std::int32_t item)
    {
        // The first generation splits no cash-back.
        RatearReembolsoPagamentos(g_.Rateio, id_, item, p_.Passagem_Id, p_.Agencia, p_.Fatura,
                                  g_.Completa ? p_.Cashback : rtl::Currency(), p_.Conta, LogDoRateio());
    }

    TSMVendas& vendas_;
    const Geracao& g_;
    const Pedido& p_;
    // Borrowed from KorvaneServidor and not released here. Header, item, number, status and
    // history go through it, so they roll back together.
    db::Connection* c_;
    std::string arquivo_;
    std::string situacao_;
    std::string identificador_;
    // 0 until the header is inserted.
    std::int32_t id_ = 0;
};

} // namespace

namespace {

// The arguments every generation takes.
Pedido PedidoBase(std::int32_t tipo, std::int32_t agencia, std::int32_t agente, std::int32_t usuario,
                  std::int32_t passagem, const std::string& obs, bool devolverTaxa, rtl::Currency viaAgencia,
                  rtl::Currency viaFatura)
{
    // Five of the arguments are plain integers in the order type, agency, agent, user, ticket; a
    // swapped pair compiles and would refund or credit the wrong record. Fields not assigned here
    // keep the defaults of Pedido.
    Pedido p;
    p.Tipo_Id = tipo;
    p.Agencia_Id = agencia;
    p.Agente_Id = agente;
    p.Usuario_Id = usuario;
    p.Passagem_Id = passagem;
    p.Obs = obs;
    p.DevolverTaxaEmbarque = devolverTaxa;
    p.Agencia = viaAgencia;
    p.Fatura = viaFatura;
    return p;
}

} // namespace

std::int32_t TSMVendas::GerarDevolucaoPassagemAutomatica(std::int32_t pDevolucaoPassagemTipo_Id,
                                                         std::int32_t pAgenciaEmitente_Id, std::int32_t pAgenteEmitente_Id,
                                                         std::int32_t pUsuario_Id, std::int32_t pPassagem_Id,
                                                         const std::string& pObs, bool pDevolverTaxaEmbarque,
                                                         rtl::Currency pValorRestituirViaAgencia,
                                                         rtl::Currency pValorRestituirViaFatura)
{
    const Pedido p = PedidoBase(pDevolucaoPassagemTipo_Id, pAgenciaEmitente_Id, pAgenteEmitente_Id, pUsuario_Id, pPassagem_Id,
                                pObs, pDevolverTaxaEmbarque, pValorRestituirViaAgencia, pValorRestituirViaFatura);
    // The request is a local that outlives the temporary object, which holds only a reference to
    // it.
    return DevolucaoAutomatica(*this, kGeracao1, p).Executar();
}

std::int32_t TSMVendas::GerarDevolucaoPassagemAutomatica_V2(
    std::int32_t pDevolucaoPassagemTipo_Id, std::int32_t pAgenciaEmitente_Id, std::int32_t pAgenteEmitente_Id,
    std::int32_t pUsuario_Id, std::int32_t pPassagem_Id, const std::string& pObs, bool pDevolverTaxaEmbarque,
    rtl::Currency pValorRestituirViaAgencia, rtl::Currency pValorRestituirViaFatura, rtl::Currency pValorCashback,
    bool eTransacao)
{
    Pedido p = PedidoBase(pDevolucaoPassagemTipo_Id, pAgenciaEmitente_Id, pAgenteEmitente_Id, pUsuario_Id, pPassagem_Id, pObs,
                          pDevolverTaxaEmbarque, pValorRestituirViaAgencia, pValorRestituirViaFatura);
    p.Cashback = pValorCashback;
    // With false, the writes still form one level; only the transaction lines are left out of the
    // log.
    p.Transacao = eTransacao;
    return DevolucaoAutomatica(*this, kGeracao2, p).Executar();
}

// Adds the reimbursement account and the confirmation flag to the second generation's arguments.
// The account pointer comes by reference but is not replaced here: the caller sees changes through
// the shared object, and it may be null when there is no account only if the split accepts that.
std::int32_t TSMVendas::GerarDevolucaoPassagemAutomatica_V3(
    std::int32_t pDevolucaoPassagemTipo_Id, std::int32_t pAgenciaEmitente_Id, std::int32_t pAgenteEmitente_Id,
    std::int32_t pUsuario_Id, std::int32_t pPassagem_Id, const std::string& pObs, bool pDevolverTaxaEmbarque,
    rtl::Currency pValorRestituirViaAgencia, rtl::Currency pValorRestituirViaFatura, rtl::Currency pValorCashback,
    std::shared_ptr<TContaReembolso>& pContaReembolso, bool pConfirmada, bool eTransacao)
{
    Pedido p = PedidoBase(pDevolucaoPassagemTipo_Id, pAgenciaEmitente_Id, pAgenteEmitente_Id, pUsuario_Id, pPassagem_Id, pObs,
                          pDevolverTaxaEmbarque, pValorRestituirViaAgencia, pValorRestituirViaFatura);
    p.Cashback = pValorCashback;
    p.Conta = pContaReembolso; // the split writes the booked row's id into this same object
    p.Confirmada = pConfirmada;
    p.Transacao = eTransacao;
    return DevolucaoAutomatica(*this, kGeracao3, p).Executar();
}
