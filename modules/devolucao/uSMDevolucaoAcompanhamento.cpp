// TSMDevolucao: what follows a recorded refund: its reversal, the payout of its balance, its protocol
// and the description of a refund type.
#include "common/ZuDialogs.h"
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The refund's row, locked: reversals of one refund run one after the other.
const char* const kTravarDevolucao = "SELECT Id FROM DevolucaoPassagem WHERE Id = :Id FOR UPDATE";
const char* const kJaEstornada = "SELECT 1 FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id = :Id LIMIT 1";

// Each item's ticket and the first ticket linked to it as principal (any link type; 0 when none).
const char* const kItens =
    "SELECT I.MSGPA50_Id,"
    "       IFNULL((SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"
    "                WHERE V.Passagem_Id_Principal = I.MSGPA50_Id ORDER BY V.Id LIMIT 1), 0) AS Vinculada_Id"
    "  FROM DevolucaoPassagemItem I"
    " WHERE I.DevolucaoPassagem_Id = :Id"
    " ORDER BY I.Id";

const char* const kVoltarNormal = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = :Id";

const char* const kInserirEstorno =
    "INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, Usuario_Id, DataRegistro, HoraRegistro, Obs)"
    " VALUES (:DevolucaoPassagem_Id, :Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Obs)";

// The refund's balance row: the latest one.
const char* const kSaldo =
    "SELECT Id, DataCaixa, DataDevolucao FROM DevolucaoPassagemSaldo WHERE DevolucaoPassagem_Id = :Id"
    " ORDER BY Id DESC LIMIT 1";

// Pays the balance only while it is unpaid and outside a cash-up: of two payouts at once, the second
// matches no row.
const char* const kPagarSaldo =
    "UPDATE DevolucaoPassagemSaldo SET DataDevolucao = CURRENT_DATE, Seccionamento_Id_Devolveu = :Seccionamento_Id,"
    " Usuario_Id_Devolveu = :Usuario_Id"
    " WHERE Id = :Id AND DataDevolucao IS NULL AND DataCaixa IS NULL";

const char* const kProtocolo = "SELECT Protocolo FROM DevolucaoPassagem WHERE Id = :Id";

const char* const kTipo = "SELECT Descricao FROM DevolucaoPassagemTipo WHERE Id = :Id AND Agencia = 1";

std::unique_ptr<db::Query> Abrir(std::unique_ptr<db::Query> q, const char* sql, std::int32_t id)
{
    q->SetSQL(sql);
    q->ParamByName("Id").SetAsInteger(id);
    q->Open();
    return q;
}

// The ticket history text of a reversal.
std::string TextoEstorno(std::int32_t numero, rtl::TDateTime agora, const TSessao& s)
{
    return "Operação.....: Estorno da devolução de passagem ( " + std::to_string(numero) + " )\r\n" +
           "Data e hora..: " + rtl::DateToStr(agora) + " " + rtl::TimeToStr(agora) + " ( Servidor ) \r\n" +
           "Seccionamento: " + s.Seccionamento_Codigo + " - " + s.Seccionamento_Nome + "\r\n" +
           "Usuário......: " + s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + "\r\n";
}

} // namespace

bool TSMDevolucao::EstornarDevolucao(std::int32_t pDevolucao_Id, std::int32_t pNumero, const std::string& pObs,
                                     const std::shared_ptr<TSessao>& Sessao)
{
    const TSessao& sessao = ParametroInformado(Sessao, "Sessao");
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao transacao(conexao);
    // Under the refund's lock: a refund that does not exist or is already reversed is refused, so a
    // second reversal cannot put back to "N" tickets that a later refund has taken since.
    if (Abrir(KorvaneServidor->CriarADQueryGravacao(), kTravarDevolucao, pDevolucao_Id)->IsEmpty())
        GerarErro("Devolução de passagem não encontrada.");
    if (!Abrir(KorvaneServidor->CriarADQueryGravacao(), kJaEstornada, pDevolucao_Id)->IsEmpty())
        GerarErro("Esta devolução já foi estornada.");

    std::vector<std::int32_t> passagens;
    for (auto itens = Abrir(KorvaneServidor->CriarADQueryGravacao(), kItens, pDevolucao_Id); !itens->Eof();
         itens->Next()) {
        passagens.push_back(itens->FieldByName("MSGPA50_Id").AsInteger());
        if (const std::int32_t vinculada = itens->FieldByName("Vinculada_Id").AsInteger(); vinculada != 0)
            passagens.push_back(vinculada);
    }
    // Tickets in ascending id, the order the refund confirmation locks them in.
    std::sort(passagens.begin(), passagens.end());
    passagens.erase(std::unique(passagens.begin(), passagens.end()), passagens.end());
    const std::string texto = TextoEstorno(pNumero, KorvaneServidor->GetDataHoraServidor(), sessao);
    for (const std::int32_t passagem : passagens) {
        auto q = KorvaneServidor->CriarADQueryGravacao(kVoltarNormal);
        q->ParamByName("Id").SetAsInteger(passagem);
        q->ExecSQL();
        KorvaneServidor->GravarHistoricoPassagem(passagem, texto, conexao);
    }

    auto estorno = KorvaneServidor->CriarADQueryGravacao(kInserirEstorno);
    estorno->ParamByName("DevolucaoPassagem_Id").SetAsInteger(pDevolucao_Id);
    estorno->ParamByName("Usuario_Id").SetAsInteger(sessao.Usuario_Id);
    estorno->ParamByName("Obs").SetAsString(pObs);
    estorno->ExecSQL();
    transacao.Confirmar();
    return true;
}

bool TSMDevolucao::DevolverSaldoCliente(std::int32_t pDevolucao_Id, const std::shared_ptr<TSessao>& Sessao)
{
    const TSessao& sessao = ParametroInformado(Sessao, "Sessao");
    auto recusar = [](const db::Query& saldo) {
        if (!saldo.FieldByName("DataCaixa").IsNull()) GerarErro("Este registro já está vinculado ao caixa.");
        if (!saldo.FieldByName("DataDevolucao").IsNull()) GerarErro("Este pagamento já foi registrado.");
    };
    auto saldo = Abrir(KorvaneServidor->CriarADQueryGravacao(), kSaldo, pDevolucao_Id);
    if (saldo->IsEmpty()) return true;
    recusar(*saldo);
    const std::int32_t id = saldo->FieldByName("Id").AsInteger();

    auto pagar = KorvaneServidor->CriarADQueryGravacao(kPagarSaldo);
    pagar->ParamByName("Seccionamento_Id").SetAsInteger(sessao.Seccionamento_Id);
    pagar->ParamByName("Usuario_Id").SetAsInteger(sessao.Usuario_Id);
    pagar->ParamByName("Id").SetAsInteger(id);
    pagar->ExecSQL();
    if (pagar->RowsAffected() == 0) {
        // Another session paid it (or put it in a cash-up) since the read: its text.
        recusar(*Abrir(KorvaneServidor->CriarADQueryGravacao(), kSaldo, pDevolucao_Id));
        GerarErro("Este pagamento já foi registrado.");
    }
    return true;
}

std::string TSMDevolucao::ProtocoloDevolucao(std::int32_t pDevolucao_Id)
{
    auto q = Abrir(KorvaneServidor->CriarADQueryLeitura(), kProtocolo, pDevolucao_Id);
    return q->IsEmpty() ? std::string() : q->FieldByName("Protocolo").AsString();
}

std::string TSMDevolucao::TipoDeDevolucao(std::int32_t pTipo_Id)
{
    auto q = Abrir(KorvaneServidor->CriarADQueryLeitura(), kTipo, pTipo_Id);
    if (q->IsEmpty()) GerarErro("Tipo de devolução não disponível.");
    return q->FieldByName("Descricao").AsString();
}
