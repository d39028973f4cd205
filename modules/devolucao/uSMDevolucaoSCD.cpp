// TSMDevolucao: the SCD cash voucher of a refund paid out later at an agency. Its look-ups (by refund,
// by ticket, by identifier, the receipt's print data), its reprint on an authorisation granted outside
// this server, and its write-off at the paying agency.
//
// An SCD item is an item of a confirmed refund in situation "SCD" (exactly) that does not go to the
// customer's digital wallet and has a cash amount above 0; the item's Identificador names the voucher
// and its ValorDinheiro is the voucher's amount.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/cashback/uSMCashBack.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <string>

namespace {

// ---- Statements -------------------------------------------------------------------------------------

// The SCD item filter over the refund D and its item I. A NULL wallet flag counts as not to the wallet.
#define KORVANE_ITEM_SCD                                                                                           \
    " D.Confirmada = 1 AND BINARY D.Situacao = 'SCD' AND IFNULL(D.RestituirCarteiraDigital, 0) = 0"                \
    " AND I.ValorDinheiro > 0"

// The ticket's company PE (by the ticket's company code) as the legal person EP/PJ, with its
// residential address EE (the first one when it has several), locality EL and state EU.
#define KORVANE_EMITENTE_JUNCOES                                                                                   \
    " JOIN PessoaEmpresa PE ON LPAD(PE.Codigo, 5, '0') = P.Empresa"                                               \
    " JOIN Pessoa EP ON EP.Id = PE.Pessoa_Id"                                                                     \
    " JOIN PessoaJuridica PJ ON PJ.Pessoa_Id = EP.Id"                                                             \
    " LEFT JOIN PessoaEndereco EE ON EE.Id = (SELECT MIN(X.Id) FROM PessoaEndereco X"                             \
    "                                           WHERE X.Pessoa_Id = EP.Id AND X.Tipo = 'Residencial')"            \
    " LEFT JOIN Localidade EL ON EL.Id = EE.Localidade_Id"                                                        \
    " LEFT JOIN UF EU ON EU.Id = EL.UF_Id"

#define KORVANE_EMITENTE_CAMPOS                                                                                    \
    " EP.Id AS Emitente_Id, EP.Nome AS EmitenteRazaoSocial, PJ.CNPJ AS EmitenteCNPJ,"                             \
    " PJ.InscricaoEstadual AS EmitenteIE, IFNULL(EE.Logradouro, '') AS EmitenteLogradouro,"                       \
    " IFNULL(CAST(EE.Numero AS CHAR), '') AS EmitenteNumero, IFNULL(EE.Bairro, '') AS EmitenteBairro,"            \
    " IFNULL(EL.Nome, '') AS EmitenteMunicipio, IFNULL(EU.Sigla, '') AS EmitenteUF"

// The voucher's ticket identity and passenger.
#define KORVANE_PASSAGEM_CAMPOS                                                                                    \
    " P.Codigo, TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, P.Bilhete, P.NomePass AS PassageiroNome,"       \
    " P.NumDoc AS PassageiroDocumento"

// Only the SCD items whose every joined row exists; the company's address is optional.
const char* const kConsultarItens =
    "SELECT D.Id AS Devolucao_Id, D.Numero AS DevolucaoNumero, D.DataOperacao, D.DataLiberarPagamento,"
    " P.Id AS Passagem_Id, I.Identificador," KORVANE_PASSAGEM_CAMPOS ","
    " EMB.Codigo AS EmbarqueCodigo, EMB.Nome AS EmbarqueNome, DES.Codigo AS DesembarqueCodigo,"
    " DES.Nome AS DesembarqueNome, P.Viagem AS DataViagem, P.HorPart AS HoraViagem, P.Poltrona,"
    " I.ValorDinheiro AS Valor, S.Codigo AS AgenciaSCDCodigo, S.Nome AS AgenciaSCDNome,"
    " AX.Codigo AS AgenciaEmitenteCodigo, AX.Nome AS AgenciaEmitenteNome, AG.Id AS Agenciadora_Id,"
    " AG.Nome AS AgenciadoraNome," KORVANE_EMITENTE_CAMPOS ", FU.Nome AS BilheteiroNome,"
    " IF(BINARY IFNULL(D.Obs, '') = 'Devolução automática pela substituição de passagem', 1, D.Automatica)"
    "   AS Automatica"
    " FROM DevolucaoPassagem D"
    " JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " JOIN Seccionamento EMB ON EMB.Codigo = P.CodEmb"
    " JOIN Seccionamento DES ON DES.Codigo = P.Desemb"
    " JOIN Seccionamento S ON S.Id = D.Seccionamento_Id_AgenciaEmitente"
    " JOIN Seccionamento AX ON AX.Codigo = P.CodAgExt"
    " JOIN Pessoa AG ON AG.Id = AX.Pessoa_Id_Emitente"
    " JOIN Usuarios U ON U.IdUser = D.Usuario_Id"
    " JOIN Pessoa FU ON FU.Id = U.Pessoa_Id_Funcionario" KORVANE_EMITENTE_JUNCOES
    " WHERE" KORVANE_ITEM_SCD;

const std::string kConsultarPorPassagem = std::string(kConsultarItens) + " AND I.MSGPA50_Id = :Passagem_Id ORDER BY I.Id";
const std::string kConsultarPorDevolucao =
    std::string(kConsultarItens) + " AND D.Id = :Devolucao_Id ORDER BY I.Id";

const char* const kImpressaoRecibo =
    "SELECT D.Numero AS DevolucaoNumero," KORVANE_PASSAGEM_CAMPOS ", I.ValorDinheiro AS Valor,"
    KORVANE_EMITENTE_CAMPOS
    " FROM DevolucaoPassagemItem I"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id" KORVANE_EMITENTE_JUNCOES
    " WHERE I.Id = :Item_Id AND" KORVANE_ITEM_SCD;

const char* const kVerificarSCD =
    "SELECT D.Id AS Devolucao_Id, I.Id AS DevolucaoPassagemItem_Id, D.Numero AS DevolucaoNumero, D.DataOperacao,"
    " D.DataLiberarPagamento, P.Id AS Passagem_Id, I.Identificador," KORVANE_PASSAGEM_CAMPOS ","
    " CONCAT(EMB.Codigo, ' - ', EMB.Nome) AS Embarque, CONCAT(DES.Codigo, ' - ', DES.Nome) AS Desembarque,"
    " P.Venda AS DataVenda, P.Viagem AS DataViagem, P.HorPart AS HoraViagem, P.Poltrona,"
    " CONCAT(S.Codigo, ' - ', S.Nome) AS AgenteEmitenteSCD, I.ValorDinheiro AS Valor,"
    " IF(EXISTS(SELECT 1 FROM DevolucaoPassagemBaixaScd B WHERE B.DevolucaoPassagemItem_Id = I.Id), 1, 0)"
    "   AS SCDBaixado"
    " FROM DevolucaoPassagemItem I"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " JOIN Seccionamento EMB ON EMB.Codigo = P.CodEmb"
    " JOIN Seccionamento DES ON DES.Codigo = P.Desemb"
    " JOIN Seccionamento S ON S.Id = D.Seccionamento_Id_AgenciaEmitente"
    " WHERE I.Identificador = :Localizador AND" KORVANE_ITEM_SCD " ORDER BY I.Id";

const char* const kAutorizacaoAberta =
    "SELECT 1 FROM SCDAutorizacao WHERE Passagem_Id = :Passagem_Id AND Usuario_Id_Impressao IS NULL LIMIT 1";

// Uses the ticket's first open authorisation. The update re-reads the row under its lock, so of two
// reprints at once on one authorisation the second matches nothing.
const char* const kUsarAutorizacao =
    "UPDATE SCDAutorizacao SET Usuario_Id_Impressao = :Usuario_Id, DataHoraImpressao = :DataHora"
    " WHERE Passagem_Id = :Passagem_Id AND Usuario_Id_Impressao IS NULL ORDER BY Id LIMIT 1";

// The SCD item of a live refund (not reversed), locked with its refund: payouts of one item take
// turns, and a reversal of the refund (which locks the refund row) waits for the payout or comes first.
const char* const kTravarItemSCD =
    "SELECT I.Id, I.MSGPA50_Id, I.DevolucaoPassagem_Id, I.ValorDinheiro, IFNULL(I.ValorCashback, 0) AS ValorCashback"
    " FROM DevolucaoPassagemItem I"
    " JOIN DevolucaoPassagem D ON D.Id = I.DevolucaoPassagem_Id"
    " WHERE I.Id = :Item_Id AND" KORVANE_ITEM_SCD
    " AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel C WHERE C.DevolucaoPassagem_Id = D.Id)"
    " FOR UPDATE";

// Under the item's lock; a locking read, so a write-off committed while we waited is seen.
const char* const kBaixaExistente =
    "SELECT Id FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id = :Item_Id LOCK IN SHARE MODE";

const char* const kInserirBaixa =
    "INSERT INTO DevolucaoPassagemBaixaScd (Seccionamento_Id, DevolucaoPassagemItem_Id, Usuario_Id, Valor, DataBaixa)"
    " VALUES (:Seccionamento_Id, :Item_Id, :Usuario_Id, :Valor, :DataBaixa)";

#undef KORVANE_ITEM_SCD
#undef KORVANE_EMITENTE_JUNCOES
#undef KORVANE_EMITENTE_CAMPOS
#undef KORVANE_PASSAGEM_CAMPOS

// ---- Texts ------------------------------------------------------------------------------------------

const char* const kJaBaixado = "Este documento SCD já foi baixado.";
const char* const kJaImpresso = "Este documento SCD já foi impresso.";
const char* const kNaoDisponivel = "Documento SCD não encontrado ou não disponível para baixa.";
const char* const kValorAcima = "O valor da baixa é maior que o valor do documento SCD.";

constexpr unsigned kChaveDuplicada = 1062; // ER_DUP_ENTRY

// The ticket history entry of an SCD operation, agency and employee from the session.
std::string Historico(const std::string& operacao, const TSessao& s)
{
    return "Operação.....: " + operacao + "\r\n" + "Seccionamento: " + s.Seccionamento_Codigo + " - " +
           s.Seccionamento_Nome + "\r\n" + "Data e hora..: " +
           rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) \r\n" +
           "Usuário......: " + s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + "\r\n";
}

// A refusal the caller hears through pMsg; the transaction rolls back with the scope.
struct Recusa {
    std::string Mensagem;
};

} // namespace

rtl::Variant TSMDevolucao::ConsultarDevolucaoItemSCD(std::int32_t pDevolucaoPassagem_Id, std::int32_t pPassagem_Id)
{
    if (pPassagem_Id > 0) return KorvaneServidor->ResultOleVariant(kConsultarPorPassagem, {{"Passagem_Id", pPassagem_Id}});
    return KorvaneServidor->ResultOleVariant(kConsultarPorDevolucao, {{"Devolucao_Id", pDevolucaoPassagem_Id}});
}

rtl::Variant TSMDevolucao::VerificarSCD(const std::string& pLocalizador)
{
    return KorvaneServidor->ResultOleVariant(kVerificarSCD, {{"Localizador", pLocalizador}});
}

rtl::Variant TSMDevolucao::ImpressaoReciboSCD(std::int32_t pDevolucaoPassagemItem_Id)
{
    return KorvaneServidor->ResultOleVariant(kImpressaoRecibo, {{"Item_Id", pDevolucaoPassagemItem_Id}});
}

bool TSMDevolucao::VerificarAutorizacaoImpressaoSCD(std::int32_t pPassagem_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kAutorizacaoAberta);
    q->ParamByName("Passagem_Id").SetAsInteger(pPassagem_Id);
    q->Open();
    return !q->IsEmpty();
}

bool TSMDevolucao::ConfirmarAutorizacaoImpressaoSCD(std::int32_t pPassagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                                    rpc::Out<std::string>& pMsg)
{
    pMsg = std::string();
    try {
        const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao transacao(conexao);
        auto usar = KorvaneServidor->CriarADQueryGravacao(kUsarAutorizacao);
        usar->ParamByName("Usuario_Id").SetAsInteger(sessao.Usuario_Id);
        usar->ParamByName("DataHora").SetAsDateTime(rtl::Now());
        usar->ParamByName("Passagem_Id").SetAsInteger(pPassagem_Id);
        usar->ExecSQL();
        if (usar->RowsAffected() == 0) {
            pMsg = std::string(kJaImpresso);
            return false;
        }
        KorvaneServidor->GravarHistoricoPassagem(pPassagem_Id, Historico("SCD Reimpressão", sessao), conexao);
        transacao.Confirmar();
        pMsg = std::string("SCD reimpresso com sucesso.");
        return true;
    } catch (const std::exception& e) {
        pMsg = std::string("Erro ao reimprimir SCD: ") + e.what();
        return false;
    }
}

bool TSMDevolucao::ConfirmarBaixaSCD(std::int32_t pDevolucaoPassagemItem_Id, std::int32_t pSeccionamento_Id,
                                     std::int32_t /*pPassagem_Id*/, rtl::Currency pValor,
                                     const std::shared_ptr<TSessao>& pSessao, rpc::Out<std::string>& pMsg)
{
    pMsg = std::string();
    try {
        const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        // The write-off row, the cash-back reversal and the history entry stand or fall together.
        db::NivelTransacao transacao(conexao);

        auto item = KorvaneServidor->CriarADQueryGravacao(kTravarItemSCD);
        item->ParamByName("Item_Id").SetAsInteger(pDevolucaoPassagemItem_Id);
        item->Open();
        if (item->IsEmpty()) {
            // Not an SCD item of a live refund; a write-off already recorded keeps its own text.
            auto baixa = KorvaneServidor->CriarADQueryGravacao(kBaixaExistente);
            baixa->ParamByName("Item_Id").SetAsInteger(pDevolucaoPassagemItem_Id);
            baixa->Open();
            throw Recusa{baixa->IsEmpty() ? kNaoDisponivel : kJaBaixado};
        }
        auto baixa = KorvaneServidor->CriarADQueryGravacao(kBaixaExistente);
        baixa->ParamByName("Item_Id").SetAsInteger(pDevolucaoPassagemItem_Id);
        baixa->Open();
        if (!baixa->IsEmpty()) throw Recusa{kJaBaixado};
        if (pValor > item->FieldByName("ValorDinheiro").AsCurrency()) throw Recusa{kValorAcima};
        const std::int32_t devolucao = item->FieldByName("DevolucaoPassagem_Id").AsInteger();
        const std::int32_t passagem = item->FieldByName("MSGPA50_Id").AsInteger();
        const rtl::Currency cashback = item->FieldByName("ValorCashback").AsCurrency();

        auto inserir = KorvaneServidor->CriarADQueryGravacao(kInserirBaixa);
        inserir->ParamByName("Seccionamento_Id").SetAsInteger(pSeccionamento_Id);
        inserir->ParamByName("Item_Id").SetAsInteger(pDevolucaoPassagemItem_Id);
        inserir->ParamByName("Usuario_Id").SetAsInteger(sessao.Usuario_Id);
        inserir->ParamByName("Valor").SetAsCurrency(pValor);
        inserir->ParamByName("DataBaixa").SetAsDate(rtl::DateOf(KorvaneServidor->DataHoraSeccionamento(pSeccionamento_Id)));
        try {
            inserir->ExecSQL();
        } catch (const db::EMySQLNativeException& e) {
            // The unique key behind the lock: another payout of the item got there first.
            if (e.ErrorCode() == kChaveDuplicada) throw Recusa{kJaBaixado};
            throw;
        }

        // The confirmation of an SCD refund left its cash-back in place: it goes back now.
        if (cashback > rtl::Currency()) {
            TSMCashBack modulo;
            modulo.EstornarCashback(false, devolucao, pSeccionamento_Id, sessao.Usuario_Id);
        }
        // The history goes to the voucher's own ticket, whatever ticket id the caller passed: a wrong id
        // cannot put the entry on another ticket.
        KorvaneServidor->GravarHistoricoPassagem(passagem, Historico("SCD Baixado", sessao), conexao);
        transacao.Confirmar();
        pMsg = std::string("SCD baixado com sucesso.");
        return true;
    } catch (const Recusa& r) {
        pMsg = r.Mensagem;
        return false;
    } catch (const std::exception& e) {
        pMsg = std::string("Erro ao baixar SCD: ") + e.what();
        return false;
    }
}
