// TSMDevolucao: the refund request e-mail queued in the outbox, and the balance-payout receipt.
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/ReciboDevolucaoSql.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <string>

namespace {

// A plain char pointer, so two of them cannot be joined with +. This is why chains that begin with
// it wrap the first one in std::string.
const char* const kCRLF = "\r\n";
// The dashed rule between the parts of the message. Being a std::string it can start a chain,
// unlike kCRLF.
const std::string kTracos(97, '-');

const char* const kInserirEmail =
    "INSERT INTO EnviarEmail (Remetente, Destinatario, Assunto, Mensagem)"
    " VALUES (:Remetente, :Destinatario, :Assunto, :Mensagem)";

// Shows two decimals at all times. Comma and dot in the mask are placeholders for the group and
// decimal separators.
std::string Valor(rtl::Currency v) { return rtl::FormatFloat("#,##0.00", v.ToExtended()); }

// The payment block of the sale: one entry per payment item with its card receipt; empty when the
// sale has no payment items.
std::string BlocoPagamentos(std::int32_t venda)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(devolucao::sql::kPagamentosVenda);
    q->ParamByName("Venda_Id").SetAsInteger(venda);
    q->Open();
    if (q->IsEmpty()) return {};
    // The opening rule is written once there is a payment item to show, so a sale without any adds
    // no empty frame to the message.
    std::string texto = std::string(kCRLF) + kCRLF + kTracos + kCRLF;
    for (; !q->Eof(); q->Next()) {
        texto += "Valor: " + Valor(q->FieldByName("Valor").AsCurrency()) + kCRLF;
        texto += "NSU: " + q->FieldByName("NSU").AsString() +
                 "  Código Autorização: " + q->FieldByName("AutorizacaoCodigo").AsString() + kCRLF;
        texto += "N° Cartão: " + q->FieldByName("CartaoNumero").AsString() +
                 " Quantidade parcelas: " + q->FieldByName("QtdParcela").AsString() + kCRLF;
        texto += q->FieldByName("Operadora").AsString() + " ( " + q->FieldByName("Tipo").AsString() + " ) " + kCRLF;
        texto += std::string(kCRLF) + kCRLF;
        // The receipt's own line breaks may be CR LF or LF alone.
        std::string comprovante = rtl::StringReplace(q->FieldByName("Comprovante1Via").AsString(), "\r\n", "\n", rtl::rfReplaceAll);
        // Copies the receipt line by line and ends each line with CR LF. "A\nB" gives two lines;
        // "A\n" gives "A" and an empty line, since inicio may equal the size, where substr is
        // still valid and returns an empty text. An empty receipt adds nothing.
        std::size_t inicio = 0;
        while (!comprovante.empty() && inicio <= comprovante.size()) {
            const std::size_t fim = comprovante.find('\n', inicio);
            texto += comprovante.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio) + kCRLF;
            if (fim == std::string::npos) break;
            inicio = fim + 1;
        }
    }
    texto += std::string(kCRLF) + kTracos + kCRLF + kCRLF;
    return texto;
}

} // namespace

// Builds the text from a query that gives one row per detail line and stores it as one outbox row.
// The result is true both when the e-mail is queued and when the refund yields no rows, so true
// does not prove that a message exists.
bool TSMDevolucao::GerarEmailDevolucao(std::int32_t pDevolucao_Id)
{
    // On the write connection: the confirmation queues the e-mail right after its commit, and a read
    // replica that lags would find no refund and queue nothing.
    auto q = KorvaneServidor->CriarADQueryGravacao(devolucao::sql::kEmailDevolucao);
    q->ParamByName("Devolucao_Id").SetAsInteger(pDevolucao_Id);
    q->Open();
    if (q->IsEmpty()) return true;

    // Header fields are taken while the cursor is on the first row. The footer and the place and
    // date are also read before the loop, though they are written after it, because at its end
    // there is no current row.
    const std::string numeroSituacao = q->FieldByName("NumeroSituacao").AsString();
    const std::string numero = q->FieldByName("Numero").AsString();
    std::string m = "Solicitação de devolução de passagem ( Nº " + numeroSituacao + " )" + kCRLF + kCRLF;
    m += "Nº " + numeroSituacao + kCRLF + kCRLF;
    m += "Solicitante: " + q->FieldByName("SolicitanteNome").AsString() +
         " CPF/CNPJ: " + q->FieldByName("SolicitanteDocumento").AsString() +
         " Agência: " + q->FieldByName("AgEmitente").AsString() + kCRLF;
    m += "Obs: " + q->FieldByName("TipoDescricaoObs").AsString() + kCRLF;
    m += kTracos + kCRLF;
    const std::string rodape = q->FieldByName("Rodape").AsString();
    const std::string localData = q->FieldByName("SolicitanteDataDevolucao").AsString();
    std::int32_t venda = 0;
    for (; !q->Eof(); q->Next()) {
        m += q->FieldByName("Detalhes").AsString() + kCRLF;
        // Overwritten on each row, so the payment block belongs to the sale of the last one; with
        // 0 there the block is left out.
        venda = q->FieldByName("Venda_Id").AsInteger();
    }
    m += kTracos + kCRLF;
    m += rodape + kCRLF + kCRLF + localData + kCRLF + kCRLF;
    if (venda != 0) m += BlocoPagamentos(venda);
    m += std::string(kCRLF) + kCRLF + "E-mail gerado automaticamente pelo ZGV - Sistema de gerenciamento travona";

    // Sender and recipient come from the system parameters and are read at each call, so a change
    // applies to the next message.
    TParametro parametro;
    const std::string remetente = parametro.AsString("Email_SolicitacaoDevolucaoRemetente");
    const std::string destinatario = parametro.AsString("Email_SolicitacaoDevolucaoDestinatario");
    auto email = KorvaneServidor->CriarADQueryGravacao(kInserirEmail);
    email->ParamByName("Remetente").SetAsString(remetente);
    email->ParamByName("Destinatario").SetAsString(destinatario);
    // The subject carries Numero, while the body uses NumeroSituacao, a separate column of the
    // query.
    email->ParamByName("Assunto").SetAsString("Solicitação de cancelamento ( Nº " + numero + " )");
    email->ParamByName("Mensagem").SetAsString(m);
    email->ExecSQL();
    return true;
}

// Passes the query's result on as a Variant and does not test for rows, so the caller has to cope
// with a refund that has no payout.
rtl::Variant TSMDevolucao::ImprimirReciboPagamento(std::int32_t pDevolucao_Id)
{
    return KorvaneServidor->ResultOleVariant(devolucao::sql::kReciboPagamento, {{"Devolucao_Id", pDevolucao_Id}});
}
