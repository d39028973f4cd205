// TSMAgencia: the agency's cash statement of a day and the statement of its card-operator (ZuCard)
// transactions. Both copy the rows of a query into a dataset of fixed fields, put each amount into the
// credit column (a sale) or the debit column (anything else), carry a running balance and close with a
// "TOTAL EM DINHEIRO" row holding the totals and the final balance.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace {

// Fechar writes this into a different text column in each statement. At 17 characters it fits
// OperacaoHistorico (50) and Transacao_Registro (30), but not the 15-character type columns.
const char* const kTotal = "TOTAL EM DINHEIRO";

// The result set must supply OperacaoData, OperacaoTipo, OperacaoHistorico, OperacaoValor,
// IntegracaoValor, IntegracaoDiferenca and IntegracaoChave, because ConsultarExtrato reads them by
// name. OperacaoValor is one amount per row; Lancar decides its side.
const char* const kExtratoDinheiro = "CALL Proc_ExtratoMovimentoFinanceiroDinheiro(:Seccionamento_Codigo, :DataOperacao)";

// The agency's card-operator transactions, each with its latest situation and request. Each period
// pair is switched off by NULL parameters.
const char* const kExtratoZucard =
    "SELECT T.Tipo AS Transacao_Tipo, T.Id AS Transacao_Chave,"
    " COALESCE(T.DevolucaoPassagem_Id, T.Venda_Id, T.ALP_Id) AS Transacao_Registro, T.Valor AS Transacao_Valor,"
    " ST.Situacao AS Transacao_Situacao, ST.Mensagem AS Transacao_Mensagem,"
    " CASE WHEN ST.NSU = '' THEN '0' ELSE ST.NSU END AS Transacao_NSU,"
    " T.DataHoraRegistro AS Transacao_DataHora, ST.DataHoraTransacao AS Transacao_DataHoraCON,"
    " SO.DataHoraRegistro AS Transacao_SolicitadaEm, SO.UsuarioTaluro_Nome AS Transacao_SolicitadaPor,"
    " T.Observacao AS Transacao_Observacao"
    " FROM Seccionamento S"
    " JOIN SeccionamentoCartaoZucard SC ON SC.Seccionamento_Id = S.Id"
    " JOIN VendaTransacaoCartao T ON T.SeccionamentoCartaoZuCard_Id = SC.Id"
    " LEFT JOIN VendaTransacaoCartaoSituacao ST ON ST.Id ="
    "  (SELECT MAX(X.Id) FROM VendaTransacaoCartaoSituacao X WHERE X.VendaTransacaoCartao_Id = T.Id)"
    " LEFT JOIN VendaTransacaoCartaoSolicitacao SO ON SO.Id ="
    "  (SELECT MAX(X.Id) FROM VendaTransacaoCartaoSolicitacao X WHERE X.VendaTransacaoCartao_Id = T.Id)"
    " WHERE S.Codigo = :Seccionamento_Codigo"
    " AND (:DataHoraRegistro_Inicial IS NULL OR DATE(T.DataHoraRegistro) >= :DataHoraRegistro_Inicial)"
    " AND (:DataHoraRegistro_Final IS NULL OR DATE(T.DataHoraRegistro) <= :DataHoraRegistro_Final)"
    " AND (:DataHoraConfirmacao_Inicial IS NULL OR DATE(ST.DataHoraTransacao) >= :DataHoraConfirmacao_Inicial)"
    " AND (:DataHoraConfirmacao_Final IS NULL OR DATE(ST.DataHoraTransacao) <= :DataHoraConfirmacao_Final)"
    " ORDER BY DATE(ST.DataHoraTransacao), Transacao_NSU";

// The credit and debit totals and the balance carried down a statement.
struct Saldo {
    // After each Lancar, saldo equals credito minus debito. One Saldo serves one statement: a sale
    // of 100.00 gives credit 100, debit 0, balance 100; a following non-sale of 30.00 gives credit
    // 0, debit 30, balance 70; Fechar then writes 100, 30 and 70.
    rtl::Currency credito, debito, saldo;

    // Puts the row's amount into its credit or debit field by the row's type and sets its balance.
    void Lancar(data::TClientDataSet& cds, const std::string& tipo, rtl::Currency valor, const char* campoCredito,
                const char* campoDebito, const char* campoSaldo)
    {
        // The comparison ignores case, so "VENDA" is a credit too. Every other type, an empty one
        // included, falls to the debit side.
        if (rtl::AnsiSameText(tipo, "Venda")) {
            cds.FieldByName(campoCredito).SetAsCurrency(valor);
            // The unused side gets an explicit zero, so each row shows an amount in both columns
            // instead of a blank.
            cds.FieldByName(campoDebito).SetAsCurrency(rtl::Currency());
            credito += valor;
            saldo += valor;
        } else {
            cds.FieldByName(campoCredito).SetAsCurrency(rtl::Currency());
            cds.FieldByName(campoDebito).SetAsCurrency(valor);
            debito += valor;
            // The amount is subtracted as it comes, so debits are expected as positive values: a
            // debit of -30.00 would raise the balance by 30.00.
            saldo -= valor;
        }
        // Written after the totals change, so the row shows the balance including itself. Balances
        // therefore depend on the order in which the query returns the rows.
        cds.FieldByName(campoSaldo).SetAsCurrency(saldo);
    }

    // Call it once, after the last Lancar. It appends and posts its own row, whereas Lancar only
    // fills a row that the caller has appended and will post. Columns not named here, such as the
    // type and the dates, stay unset in the total row.
    void Fechar(data::TClientDataSet& cds, const char* campoTexto, const char* campoCredito, const char* campoDebito,
                const char* campoSaldo) const
    {
        cds.Append();
        cds.FieldByName(campoTexto).SetAsString(kTotal);
        cds.FieldByName(campoCredito).SetAsCurrency(credito);
        cds.FieldByName(campoDebito).SetAsCurrency(debito);
        cds.FieldByName(campoSaldo).SetAsCurrency(saldo);
        cds.Post();
    }
};

// A date-time column copied only when it holds a date (not NULL, not the zero date-time).
void CopiarData(data::TClientDataSet& cds, const char* campo, const db::Query& q)
{
    const data::TField& f = q.FieldByName(campo);
    // When the test fails the target column is left untouched, so in a freshly appended row it
    // stays empty and does not show the zero date.
    if (!f.IsNull() && f.AsDateTime() != 0) cds.FieldByName(campo).SetAsDateTime(f.AsDateTime());
}

// Sets both ends of a period to whole days, or both to NULL when usar is false, which makes the
// matching conditions of kExtratoZucard true for every row.
void DatasOuNulo(db::Query& q, const char* inicial, const char* final, bool usar, rtl::TDateTime de, rtl::TDateTime ate)
{
    db::TParam& a = q.ParamByName(inicial);
    db::TParam& b = q.ParamByName(final);
    a.SetAsDate(rtl::DateOf(de));
    b.SetAsDate(rtl::DateOf(ate));
    // Clearing has to come after the assignments above; in the reverse order the dates would be
    // back and the filter would stay on.
    if (!usar) {
        a.Clear();
        b.Clear();
    }
}

} // namespace

rtl::Variant TSMAgencia::ConsultarExtrato(std::shared_ptr<TExtratoMovimentoFinanceiroDinheiro>& pConsultarExtrato)
{
    try {
        // Read inside the try, so a failure on the request object is reported with the same prefix
        // as a query error.
        const TExtratoMovimentoFinanceiroDinheiro& pedido = Objeto(pConsultarExtrato);
        std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
        data::TClientDataSet cds;
        static constexpr data::TCampoPacote kCampos[] = {
            {"OperacaoData", data::ftDateTime},
            {"OperacaoTipo", data::ftString, 15},
            {"OperacaoHistorico", data::ftString, 50},
            {"OperacaoCredito", data::ftCurrency},
            {"OperacaoDebito", data::ftCurrency},
            {"OperacaoSaldo", data::ftCurrency},
            {"IntegracaoValor", data::ftCurrency},
            {"IntegracaoDiferenca", data::ftCurrency},
            {"IntegracaoChave", data::ftInteger},
        };
        data::DefinirCampos(cds.FieldDefs(), kCampos);
        cds.CreateDataSet();

        q->SetSQL(kExtratoDinheiro);
        q->ParamByName("Seccionamento_Codigo").SetAsString(pedido.Agencia_Codigo);
        // The time of day is dropped, so the procedure receives the bare date whatever time
        // DataVenda carries.
        q->ParamByName("DataOperacao").SetAsDate(rtl::DateOf(pedido.DataVenda));
        q->Open();
        // Tested before the totals are written; otherwise a day without movement would come back
        // as a lone total row of zeros.
        if (q->IsEmpty()) GerarErro("Nenhum registro encontrado.");

        Saldo s;
        for (; !q->Eof(); q->Next()) {
            cds.Append();
            // Copied as a variant, so a NULL in the source stays NULL; the integration columns
            // below are treated the same way.
            cds.FieldByName("OperacaoData").SetValue(q->FieldByName("OperacaoData").Value());
            const std::string tipo = q->FieldByName("OperacaoTipo").AsString();
            cds.FieldByName("OperacaoTipo").SetAsString(tipo);
            cds.FieldByName("OperacaoHistorico").SetAsString(q->FieldByName("OperacaoHistorico").AsString());
            s.Lancar(cds, tipo, q->FieldByName("OperacaoValor").AsCurrency(), "OperacaoCredito", "OperacaoDebito",
                     "OperacaoSaldo");
            cds.FieldByName("IntegracaoValor").SetValue(q->FieldByName("IntegracaoValor").Value());
            cds.FieldByName("IntegracaoDiferenca").SetValue(q->FieldByName("IntegracaoDiferenca").Value());
            cds.FieldByName("IntegracaoChave").SetValue(q->FieldByName("IntegracaoChave").Value());
            cds.Post();
        }
        q->Close();
        // Needs only the totals gathered in s, so the query can already be closed.
        s.Fechar(cds, "OperacaoHistorico", "OperacaoCredito", "OperacaoDebito", "OperacaoSaldo");
        return rtl::Variant(cds.Data());
    } catch (const std::exception& e) {
        // Nothing is returned after this call, so the function relies on GerarErro not coming
        // back.
        GerarErro(std::string("Erro ao gerar o extrato do movimento financeiro em dinheiro da agência: ") + e.what());
    }
}

rtl::Variant TSMAgencia::ConsultarExtratoTransacaoZucardDinheiro(
    std::shared_ptr<TExtratoTransacaoZucardDinheiro>& pConsultarExtrato)
{
    try {
        const TExtratoTransacaoZucardDinheiro& pedido = Objeto(pConsultarExtrato);
        // Uses the write-side query although it only reads; ConsultarExtrato takes the read-side
        // one.
        std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
        data::TClientDataSet cds;
        static constexpr data::TCampoPacote kCampos[] = {
            {"Transacao_Tipo", data::ftString, 15},
            {"Transacao_Chave", data::ftString, 15},
            {"Transacao_NSU", data::ftString, 15},
            {"Transacao_Registro", data::ftString, 30},
            {"Transacao_Credito", data::ftCurrency},
            {"Transacao_Debito", data::ftCurrency},
            {"Transacao_Saldo", data::ftCurrency},
            {"Transacao_Situacao", data::ftString, 15},
            {"Transacao_Mensagem", data::ftString, 50},
            {"Transacao_DataHora", data::ftDateTime},
            {"Transacao_DataHoraCON", data::ftDateTime},
            {"Transacao_SolicitadaEm", data::ftDateTime},
            {"Transacao_SolicitadaPor", data::ftString, 15},
            {"Transacao_Observacao", data::ftString, 30},
        };
        data::DefinirCampos(cds.FieldDefs(), kCampos);
        cds.CreateDataSet();

        q->SetSQL(kExtratoZucard);
        q->ParamByName("Seccionamento_Codigo").SetAsString(pedido.Agencia_Codigo);
        // Exactly one period pair is active: 0 filters by registration date, any other value by
        // the date of the latest situation. With 0, a transaction without a situation is still
        // listed; otherwise its NULL date fails the comparison and it drops out.
        const bool confirmacao = pedido.TipoDePeriodo != 0;
        DatasOuNulo(*q, "DataHoraConfirmacao_Inicial", "DataHoraConfirmacao_Final", confirmacao, pedido.DataInicial,
                    pedido.DataFinal);
        DatasOuNulo(*q, "DataHoraRegistro_Inicial", "DataHoraRegistro_Final", !confirmacao, pedido.DataInicial,
                    pedido.DataFinal);
        q->Open();
        if (q->IsEmpty()) GerarErro("Nenhum registro encontrado.");

        Saldo s;
        for (; !q->Eof(); q->Next()) {
            cds.Append();
            // These names must exist both in the query and in kCampos. Transacao_Chave is the
            // transaction's id, kept here as text.
            for (const char* campo : {"Transacao_Tipo", "Transacao_Chave", "Transacao_Registro", "Transacao_Situacao",
                                      "Transacao_Mensagem", "Transacao_NSU"})
                cds.FieldByName(campo).SetAsString(q->FieldByName(campo).AsString());
            // Transacao_Valor has no column of its own in the result; it appears only as the
            // credit or the debit.
            s.Lancar(cds, q->FieldByName("Transacao_Tipo").AsString(), q->FieldByName("Transacao_Valor").AsCurrency(),
                     "Transacao_Credito", "Transacao_Debito", "Transacao_Saldo");
            cds.FieldByName("Transacao_DataHora").SetValue(q->FieldByName("Transacao_DataHora").Value());
            // This and the request date come from LEFT JOINs, so they may be missing, unlike a
            // value taken from the transaction row itself.
            CopiarData(cds, "Transacao_DataHoraCON", *q);
            CopiarData(cds, "Transacao_SolicitadaEm", *q);
            cds.FieldByName("Transacao_SolicitadaPor").SetAsString(q->FieldByName("Transacao_SolicitadaPor").AsString());
            cds.FieldByName("Transacao_Observacao").SetAsString(q->FieldByName("Transacao_Observacao").AsString());
            cds.Post();
        }
        q->Close();
        s.Fechar(cds, "Transacao_Registro", "Transacao_Credito", "Transacao_Debito", "Transacao_Saldo");
        return rtl::Variant(cds.Data());
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao gerar o extrato de transações Zucard em dinheiro: ") + e.what());
    }
}
