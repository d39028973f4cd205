// TSMVendas: the confirmation of an agency boarding session (boarding items, seats, cash-back and the
// travel-insurance voucher of an undone boarding, then the session closed) and the agency's plain
// boarding flag. Tables: Embarque, EmbarqueSituacao, EmbarqueItem, MyOrb.MSGPA50,
// MyOrb.MSGPA50Complemento, MyOrb.PassagemVinculo, CarteiraDigitalItemCashback, SeguroViagemPassagem,
// SeguroViagemPassagemCancelamento. Each call is one transaction on the session's write connection.
//
// Locks: the boarding session's row is locked first, so two confirmations of one session run one after
// the other; each ticket's row is locked before its "already boarded" look-up, so confirmations of one
// ticket from two sessions do too. The transaction reads at READ COMMITTED: a look-up made after a lock
// sees what the lock's previous holder committed.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kPrefixoErro = "Erro ao realizar a confirmação de embarque!\r";
const char* const kTempoExpirado =
    "Tempo expirado para ajuste de embarque! Registro indisponível.\r\n\r\nInicie novamente o processo.";

// The holder of the session: the user of its latest situation, unless a situation ended the holding.
// A situation row without user is held by nobody, so it refuses every caller.
const char* const kSqlDetentor =
    "SELECT IFNULL(S.Usuario_Id, 0) AS Usuario_Id FROM EmbarqueSituacao S WHERE S.Embarque_Id = :Embarque_Id"
    " AND NOT EXISTS (SELECT 1 FROM EmbarqueSituacao F WHERE F.Embarque_Id = :Embarque_Id"
    "                 AND F.Situacao IN ('Processado não embarque', 'Concluído'))"
    " ORDER BY S.Id DESC LIMIT 1";

const char* const kSqlTravarEmbarque =
    "SELECT Agencia_Id, DataHoraFechamento IS NULL AS Aberto FROM Embarque WHERE Id = :Embarque_Id FOR UPDATE";
const char* const kSqlFecharEmbarque =
    "UPDATE Embarque SET DataHoraFechamento = :DataHora, UsuarioFechamento_Id = :Usuario_Id"
    " WHERE Id = :Embarque_Id AND DataHoraFechamento IS NULL";

const char* const kSqlTravarPassagem = "SELECT Id, TipoBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// The principal of the ticket's latest emission link.
const char* const kSqlPrincipalEmissao =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Vinculada = :Id"
    " ORDER BY Id DESC LIMIT 1";
// Every principal of the ticket's emission links, the first principal and the first linked ticket.
const char* const kSqlPrincipaisEmissao =
    "SELECT Passagem_Id_Principal AS Passagem_Id FROM MyOrb.PassagemVinculo"
    " WHERE Tipo = 10 AND Passagem_Id_Vinculada = :Id ORDER BY Id";
const char* const kSqlPrimeiroVinculadoEmissao =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Principal = :Id"
    " ORDER BY Id LIMIT 1";
const char* const kSqlPrimeiroPrincipalEmissao =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Vinculada = :Id"
    " ORDER BY Id LIMIT 1";
// The child-seat tickets of a ticket, in link order.
const char* const kSqlCriancas =
    "SELECT Passagem_Id_Vinculada AS Passagem_Id FROM MyOrb.PassagemVinculo"
    " WHERE Tipo = 2 AND Passagem_Id_Principal = :Id ORDER BY Id";
// The ticket's travel-insurance voucher: the linked ticket of its first link of type 11.
const char* const kSqlVoucherSeguro =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo WHERE Tipo = 11 AND Passagem_Id_Principal = :Id"
    " ORDER BY Id LIMIT 1";

// A boarding item of the ticket or of its emission principal (0: none), in any session; an item
// unlinked from its ticket (NULL) names no ticket.
const char* const kSqlJaEmbarcada =
    "SELECT 1 FROM EmbarqueItem WHERE MSGPA50_Id = :Id OR MSGPA50_Id = :Principal_Id LIMIT 1";
const char* const kSqlInserirItem =
    "INSERT INTO EmbarqueItem (Embarque_Id, Usuario_Id, MSGPA50_Id, DataHoraEmbarque)"
    " VALUES (:Embarque_Id, :Usuario_Id, :MSGPA50_Id, :DataHoraEmbarque)";
const char* const kSqlExcluirItens = "DELETE FROM EmbarqueItem WHERE MSGPA50_Id = :Id";

const char* const kSqlVerificarPoltrona = "SELECT Func_VerificaDublePoltrona(:pPassagem_Id, :pPoltrona) AS Retorno";
const char* const kSqlDarPoltrona = "UPDATE MyOrb.MSGPA50 SET Poltrona = :Poltrona WHERE Id = :Id AND Poltrona IS NULL";
// Only a ticket that had a seat counts as changed.
const char* const kSqlLimparPoltrona =
    "UPDATE MyOrb.MSGPA50 SET Poltrona = NULL WHERE Id = :Id AND Poltrona IS NOT NULL";

const char* const kSqlTemCashback = "SELECT 1 FROM CarteiraDigitalItemCashback WHERE Passagem_Id = :Id LIMIT 1";
const char* const kSqlAtivarCashback = "UPDATE CarteiraDigitalItemCashback SET Ativo = :Ativo WHERE Passagem_Id = :Id";

// The voucher's first policy and its cancellation, read once the voucher's row is locked (the lock the
// insurance cancellation takes too): they decide whether the voucher is cancelled.
const char* const kSqlSeguroDoVoucher = "SELECT Id FROM SeguroViagemPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1";
const char* const kSqlSeguroCancelado =
    "SELECT 1 FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = :Id LIMIT 1";
const char* const kSqlCancelarVoucher = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";

// The agency's boarding flag: the ticket's complement row (one per ticket, by its unique key), created
// when missing. One statement, so that two calls for one ticket meet on the key instead of both inserting.
const char* const kSqlEmbarqueRealizado =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, EmbarqueRealizado) VALUES (:Id, 1)"
    " ON DUPLICATE KEY UPDATE EmbarqueRealizado = 1";

const char* const kOperacaoPoltronaDada = "Operação.....: Ajuste para embarque realizado\r\nData e hora..: ";
const char* const kOperacaoPoltronaLimpa = "Operação.....: Ajuste para embarque não realizado\r\nData e hora..: ";
const char* const kOperacaoVoucherCancelado = "Operação.....: Cancelamento de passagem ( Desmarcação ) \r\nData e hora..: ";
const char* const kOperacaoEmbarqueAgencia = "Operação.....: Embarque realizado\r\nData e hora..: ";

// A history line of the ticket: the operation, the database's date-time, the session's agency and
// employee, and the request row's seat for the seat lines.
void Historico(db::Connection* c, std::int32_t passagem, const char* operacao, const TSessao& s,
               const std::string* poltrona)
{
    std::string texto = operacao + rtl::DateTimeToStr(DataHoraServidor()) + " ( Servidor ) \r\n" +
                        "Seccionamento: " + s.Seccionamento_Codigo + " - " + s.Seccionamento_Nome + "\r\n" +
                        "Usuário......: " + s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + "\r\n";
    if (poltrona) texto += "Poltrona.....: " + *poltrona + "\r\n";
    KorvaneServidor->GravarHistoricoPassagem(passagem, texto, c);
}

bool ModeloBPe(const std::string& modelo) { return rtl::LeftStr(rtl::Trim(modelo), 3) == "BPE"; }

std::vector<std::int32_t> Ids(db::Connection* c, const char* sql, std::int32_t id)
{
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(sql);
    q.ParamByName("Id").SetAsInteger(id);
    q.Open();
    std::vector<std::int32_t> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("Passagem_Id").AsInteger());
    return ids;
}

// One request row of a boarding confirmation and what its steps need.
class Confirmacao {
public:
    Confirmacao(TSMVendas& vendas, db::Connection* c, const TSessao& sessao, std::int32_t embarque,
                std::int32_t agencia)
        : vendas_(vendas), c_(c), sessao_(sessao), embarque_(embarque), agencia_(agencia)
    {
    }

    void Linha(std::int32_t passagem, bool confirmar, const std::string& poltrona, const std::string& modelo,
               std::int32_t usuario)
    {
        poltrona_ = poltrona;
        modelo_ = modelo;
        usuario_ = usuario;
        if (confirmar)
            Confirmar(passagem);
        else
            Desfazer(passagem);
    }

private:
    void Confirmar(std::int32_t t)
    {
        TravarPassagem(t);
        const std::int32_t principal =
            vendas::Consultar<std::int32_t>(c_, kSqlPrincipalEmissao, {{"Id", t}}, "Passagem_Id_Principal");
        if (!vendas::Existe(c_, kSqlJaEmbarcada, {{"Id", t}, {"Principal_Id", principal}})) InserirItem(t);
        Cashback(t, true);
        VerificarPoltrona(t);
        DarPoltrona(t);
        for (std::int32_t crianca : Ids(c_, kSqlCriancas, t)) {
            InserirItem(crianca);
            VerificarPoltrona(crianca);
            DarPoltrona(crianca);
        }
    }

    void Desfazer(std::int32_t t)
    {
        TravarPassagem(t);
        Limpar(t);
        Cashback(t, false);
        if (ModeloBPe(modelo_))
            for (std::int32_t principal : Ids(c_, kSqlPrincipaisEmissao, t)) {
                Limpar(principal);
                for (std::int32_t crianca : Ids(c_, kSqlCriancas, principal)) LimparCrianca(crianca);
            }
        for (std::int32_t crianca : Ids(c_, kSqlCriancas, t)) LimparCrianca(crianca);

        const std::int32_t voucher =
            vendas::Consultar<std::int32_t>(c_, kSqlVoucherSeguro, {{"Id", t}}, "Passagem_Id_Vinculada");
        if (voucher == 0) return;
        TravarPassagem(voucher);
        const std::int32_t seguro = vendas::Consultar<std::int32_t>(c_, kSqlSeguroDoVoucher, {{"Id", voucher}}, "Id");
        if (seguro == 0 || vendas::Existe(c_, kSqlSeguroCancelado, {{"Id", seguro}})) return;
        vendas_.CancelamentoSeguroViagem(voucher);
        vendas::Executar(c_, kSqlCancelarVoucher, {{"Id", voucher}});
        Historico(c_, voucher, kOperacaoVoucherCancelado, sessao_, nullptr);
    }

    // Locks the ticket's row; false when there is no such ticket, else its TipoBilh in `tipo`.
    bool TravarPassagem(std::int32_t x, std::string* tipo = nullptr)
    {
        db::Query q;
        q.SetConnection(c_);
        q.SetSQL(kSqlTravarPassagem);
        q.ParamByName("Id").SetAsInteger(x);
        q.Open();
        if (q.IsEmpty()) return false;
        if (tipo) *tipo = q.FieldByName("TipoBilh").AsString();
        return true;
    }

    void InserirItem(std::int32_t x)
    {
        vendas::Executar(c_, kSqlInserirItem,
                         {{"Embarque_Id", embarque_},
                          {"Usuario_Id", usuario_},
                          {"MSGPA50_Id", x},
                          {"DataHoraEmbarque", KorvaneServidor->DataHoraSeccionamento(agencia_)}});
    }

    // A ticket of type "08" (lap child) takes no seat check; a NULL type is no "08".
    void VerificarPoltrona(std::int32_t x)
    {
        std::string tipo;
        if (!TravarPassagem(x, &tipo) || tipo == "08") return;
        db::Query q;
        q.SetConnection(c_);
        q.SetSQL(kSqlVerificarPoltrona);
        q.ParamByName("pPassagem_Id").SetAsInteger(x);
        q.ParamByName("pPoltrona").SetAsString(poltrona_);
        q.Open();
        if (!q.IsEmpty() && !q.FieldByName("Retorno").IsNull()) GerarErro(q.FieldByName("Retorno").AsString());
    }

    void DarPoltrona(std::int32_t x)
    {
        vendas::Executar(c_, kSqlDarPoltrona, {{"Poltrona", poltrona_}, {"Id", x}});
        Historico(c_, x, kOperacaoPoltronaDada, sessao_, &poltrona_);
    }

    void Limpar(std::int32_t x)
    {
        vendas::Executar(c_, kSqlExcluirItens, {{"Id", x}});
        if (vendas::Executar(c_, kSqlLimparPoltrona, {{"Id", x}}) > 0) Historico(c_, x, kOperacaoPoltronaLimpa, sessao_, &poltrona_);
    }

    // A child cleared, then the first ticket issued from it or, when none was, the first it was issued from.
    void LimparCrianca(std::int32_t crianca)
    {
        Limpar(crianca);
        std::int32_t emissao =
            vendas::Consultar<std::int32_t>(c_, kSqlPrimeiroVinculadoEmissao, {{"Id", crianca}}, "Passagem_Id_Vinculada");
        if (emissao == 0)
            emissao = vendas::Consultar<std::int32_t>(c_, kSqlPrimeiroPrincipalEmissao, {{"Id", crianca}},
                                                      "Passagem_Id_Principal");
        if (emissao != 0) Limpar(emissao);
    }

    // The ticket's cash-back made usable (true) or blocked; an e-ticket without cash-back of its own
    // takes that of the ticket it was last issued from.
    void Cashback(std::int32_t x, bool ativo)
    {
        try {
            if (AtivarCashback(x, ativo) || !ModeloBPe(modelo_)) return;
            const std::int32_t principal =
                vendas::Consultar<std::int32_t>(c_, kSqlPrincipalEmissao, {{"Id", x}}, "Passagem_Id_Principal");
            if (principal != 0) AtivarCashback(principal, ativo);
        } catch (const rtl::EDatabaseError& e) {
            GerarErro(std::string("Erro ao liberar cashback cliente: ") + e.what());
        }
    }

    bool AtivarCashback(std::int32_t x, bool ativo)
    {
        if (!vendas::Existe(c_, kSqlTemCashback, {{"Id", x}})) return false;
        vendas::Executar(c_, kSqlAtivarCashback, {{"Ativo", ativo ? 1 : 0}, {"Id", x}});
        return true;
    }

    TSMVendas& vendas_;
    db::Connection* c_;
    const TSessao& sessao_;
    std::int32_t embarque_;
    std::int32_t agencia_;
    std::string poltrona_;
    std::string modelo_;
    std::int32_t usuario_ = 0;
};

// corpo in one transaction at READ COMMITTED on the session's write connection; any failure rolls it
// back and is raised behind the methods' prefix.
template <class F>
void NaTransacao(F&& corpo)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao transacao(c, true);
        corpo(c);
        transacao.Confirmar();
    } catch (const std::exception& e) {
        throw rtl::Exception(kPrefixoErro + std::string(e.what()));
    }
}

const TSessao& Sessao(const std::shared_ptr<TSessao>& pSessao)
{
    if (!pSessao) GerarErro("Sessão não informada.");
    return *pSessao;
}

} // namespace

void TSMVendas::ConfirmarEmbarquePassagens(const rtl::Variant& Passagem, std::int32_t Embarque_Id,
                                           const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao& sessao = Sessao(pSessao);
    {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kSqlDetentor);
        q.ParamByName("Embarque_Id").SetAsInteger(Embarque_Id);
        q.Open();
        if (!q.IsEmpty() && q.FieldByName("Usuario_Id").AsInteger() != sessao.Usuario_Id) GerarErro(kTempoExpirado);
    }
    NaTransacao([&](db::Connection* c) {
        // A missing session row locks nothing and reads as agency 0, already closed.
        std::int32_t agencia = 0;
        bool aberto = false;
        {
            db::Query q;
            q.SetConnection(c);
            q.SetSQL(kSqlTravarEmbarque);
            q.ParamByName("Embarque_Id").SetAsInteger(Embarque_Id);
            q.Open();
            if (!q.IsEmpty()) {
                agencia = q.FieldByName("Agencia_Id").AsInteger();
                aberto = q.FieldByName("Aberto").AsInteger() != 0;
            }
        }
        data::TClientDataSet cds;
        cds.SetData(Passagem.AsBytes());
        Confirmacao confirmacao(*this, c, sessao, Embarque_Id, agencia);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const std::string poltrona = cds.FieldByName("Poltrona").AsString();
            if (poltrona.empty()) continue;
            confirmacao.Linha(cds.FieldByName("Passagem_Id").AsInteger(), cds.FieldByName("ConfirmarEmbarque").AsBoolean(),
                              poltrona, cds.FieldByName("Modelo").AsString(), cds.FieldByName("Usuario_Id").AsInteger());
        }
        if (aberto)
            vendas::Executar(c, kSqlFecharEmbarque,
                             {{"DataHora", DataHoraSeccionamento(agencia)},
                              {"Usuario_Id", sessao.Usuario_Id},
                              {"Embarque_Id", Embarque_Id}});
    });
}

void TSMVendas::ConfirmarEmbarqueAgencia(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao& sessao = Sessao(pSessao);
    NaTransacao([&](db::Connection* c) {
        data::TClientDataSet cds;
        cds.SetData(Passagem.AsBytes());
        for (cds.First(); !cds.Eof(); cds.Next()) {
            if (cds.FieldByName("EmbarqueRealizado").AsInteger() != 1) continue;
            const std::int32_t passagem = cds.FieldByName("Passagem_Id").AsInteger();
            vendas::Executar(c, kSqlEmbarqueRealizado, {{"Id", passagem}});
            Historico(c, passagem, kOperacaoEmbarqueAgencia, sessao, nullptr);
        }
    });
}
