// TSMPAFECF: fiscal coupon cancellations — by the printer's cancellation data (InserirCancelamento),
// by ticket (CancelarBilheteECF) and by coupon number (CancelarBilheteECFCOO). Each runs in one
// transaction on the session's write connection, with the ticket history lines and, for the first,
// the sales module's cancellation record. Tables: ECF, ECFItem, VendaItemECF, MyOrb.MSGPA50,
// MyOrb.PassagemVinculo, MyOrb.MSATA63 (history), PassagemCancelamento.
//
// A ticket moves to "C" only from "N", by a conditional update whose changed-row count decides
// whether its history is written: two cancellations of one coupon, also concurrent ones (the sale
// item's row lock makes the second wait for the first), write one history line. A main ticket
// follows its cancelled ticket unless it is cancelled already.
#include "common/ZuDialogs.h"
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr const char* kNaoEncontrada = "Dados ECF e passagem não encontrada!";
constexpr const char* kPrefixoCancelamento = "Erro ao cancelar cupom fiscal: ";

constexpr int kVinculoSubstituicao = 3;
constexpr int kVinculoEmissao = 10;

// A printer of the serial and point of sale that belongs to a registered ECF group.
const char* const kSqlImpressora =
    "SELECT ECFItem.Id FROM ECFItem JOIN ECF ON ECF.Id = ECFItem.ECF_Id"
    " WHERE ECFItem.Serial = :Serial AND ECFItem.PDV = :PDV ORDER BY ECFItem.Id LIMIT 1";

// The coupon's sale item, locked: concurrent cancellations of one coupon take turns here.
const char* const kSqlPrimeiroItem =
    "SELECT Id, MSGPA50_Id FROM VendaItemECF WHERE ECFItem_Id = :ECFItem_Id AND COO = :COO"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlUltimoItem =
    "SELECT Id, MSGPA50_Id FROM VendaItemECF WHERE ECFItem_Id = :ECFItem_Id AND COO = :COO"
    " ORDER BY Id DESC LIMIT 1 FOR UPDATE";

const char* const kSqlCancelarItem =
    "UPDATE VendaItemECF SET COOCancelado = :COOCancelado, CCFCancelado = :CCFCancelado,"
    " ValorCancelado = :ValorCancelado WHERE Id = :Id";
const char* const kSqlCancelarItemCOO =
    "UPDATE VendaItemECF SET COOCancelado = :COOCancelado, CCFCancelado = :CCFCancelado WHERE Id = :Id";

// Changes a normal ticket only; the count of changed rows says whether it did.
const char* const kSqlCancelarNormal = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id AND SitBilh = 'N'";
// A main ticket in any situation but cancelled (a NULL situation is not cancelled).
const char* const kSqlCancelarPrincipal =
    "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id AND (SitBilh IS NULL OR SitBilh <> 'C')";

const char* const kSqlBilheteNormal =
    "SELECT IFNULL(Empresa, Codigo) AS Empresa, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50"
    " WHERE Id = :Id AND SitBilh = 'N' FOR UPDATE";

const char* const kSqlPrincipal =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Vinculada"
    " ORDER BY Id LIMIT 1";
const char* const kSqlPrincipalEmissao =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Vinculada"
    " AND Tipo IN (:Emissao, :Substituicao) ORDER BY Id LIMIT 1";

// A statement on the session's write connection; the rows it changed.
std::int64_t Executar(const char* sql, const db::TParamValues& valores)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), valores);
    q->ExecSQL();
    return q->RowsAffected();
}

// The first column of the first row, 0 when there is none.
std::int32_t Inteiro(db::Connection* c, const char* sql, const db::TParamValues& valores, const char* campo)
{
    auto q = pafecf::Abrir(c, sql, valores);
    return q->IsEmpty() ? 0 : q->FieldByName(campo).AsInteger();
}

// A history line's opening: the operation and the database server's date-time.
std::string Cabecalho(const std::string& operacao)
{
    return "Operação.....: " + operacao + "\r\nData e hora..: " +
           rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) \r\n";
}

std::string Operador(const TSessao& s)
{
    return "Seccionamento: " + s.Seccionamento_Codigo + " - " + s.Seccionamento_Nome + "\r\n" +
           "Usuário......: " + s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual + "\r\n";
}

std::string CupomCancelado(const std::string& coo, const std::string& ccf)
{
    return "COO Cancelado: " + coo + "\r\nCCF Cancelado: " + ccf + "\r\n";
}

// A cancelled counter the printer sends as text; empty is NULL (the columns are numbers).
rtl::Variant Contador(const std::string& texto) { return pafecf::Opcional(texto); }

} // namespace

bool TSMPAFECF::InserirCancelamento(const std::shared_ptr<TZuDadosECF>& ADados, const std::shared_ptr<TSessao>& Sessao,
                                    const std::string& sMotivo)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        if (!ADados) GerarErro("Dados ECF não informados.");
        const TZuDadosECF& d = *ADados;
        const TSessao sessao = Sessao ? *Sessao : TSessao{};
        const std::int32_t coo = rtl::StrToInt(d.COO());
        const std::int32_t cooCancelado = rtl::StrToInt(d.COOCancelado());
        const std::int32_t ccfCancelado = rtl::StrToInt(d.CCFCancelado());

        db::NivelTransacao nivel(c);
        const std::int32_t impressora =
            Inteiro(c, kSqlImpressora, {{"Serial", d.NumeroFabricacaoECF()}, {"PDV", d.PDV()}}, "Id");
        if (impressora == 0) GerarErro(kNaoEncontrada);
        auto item = pafecf::Abrir(c, kSqlPrimeiroItem, {{"ECFItem_Id", impressora}, {"COO", coo}});
        if (item->IsEmpty()) GerarErro(kNaoEncontrada);
        const std::int32_t itemId = item->FieldByName("Id").AsInteger();
        const std::int32_t passagem = item->FieldByName("MSGPA50_Id").AsInteger();

        Executar(kSqlCancelarItem, {{"COOCancelado", cooCancelado},
                                    {"CCFCancelado", ccfCancelado},
                                    {"ValorCancelado", d.ValorCancelado()},
                                    {"Id", itemId}});

        if (Executar(kSqlCancelarNormal, {{"Id", passagem}}) == 1) {
            const std::string texto = Cabecalho("CANCELAMENTO CUPOM FISCAL") + Operador(sessao) +
                                      "COO cancelado: " + d.COOCancelado() + "\r\nCCF cancelado: " + d.CCFCancelado();
            KorvaneServidor->GravarHistoricoPassagem(passagem, texto, c);
            const std::int32_t principal = Inteiro(c, kSqlPrincipal, {{"Vinculada", passagem}}, "Passagem_Id_Principal");
            if (principal > 0 && Executar(kSqlCancelarPrincipal, {{"Id", principal}}) == 1)
                KorvaneServidor->GravarHistoricoPassagem(principal, texto, c);

            TSMVendas vendas;
            vendas.GravarPassagemCancelamento(passagem, Sessao, sMotivo);
        }
        nivel.Confirmar();
        return true;
    } catch (const std::exception& e) {
        throw rtl::Exception(kPrefixoCancelamento + std::string(e.what()));
    }
}

bool TSMPAFECF::CancelarBilheteECF(std::int32_t pPassagem_Id, rpc::Out<std::string>& pEmpresa,
                                   rpc::Out<std::string>& pModelo, rpc::Out<std::string>& pSerie,
                                   rpc::Out<std::string>& pBilhete)
{
    pEmpresa = std::string();
    pModelo = std::string();
    pSerie = std::string();
    pBilhete = std::string();
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao nivel(c);
    auto bilhete = pafecf::Abrir(c, kSqlBilheteNormal, {{"Id", pPassagem_Id}});
    if (bilhete->IsEmpty()) {
        nivel.Confirmar();
        return false;
    }
    const std::string empresa = bilhete->FieldByName("Empresa").AsString();
    const std::string modelo = bilhete->FieldByName("Modelo").AsString();
    const std::string serie = bilhete->FieldByName("Serie").AsString();
    const std::string numero = bilhete->FieldByName("Bilhete").AsString();

    Executar(kSqlCancelarNormal, {{"Id", pPassagem_Id}});
    const std::int32_t principal = Inteiro(c, kSqlPrincipal, {{"Vinculada", pPassagem_Id}}, "Passagem_Id_Principal");
    if (principal > 0 && Executar(kSqlCancelarPrincipal, {{"Id", principal}}) == 1)
        KorvaneServidor->GravarHistoricoPassagem(
            principal,
            Cabecalho("Cancelamento de passagem vinculada ECF") + "Passagem Id  : " + std::to_string(pPassagem_Id) +
                "\r\n",
            c);
    nivel.Confirmar();

    pEmpresa = empresa;
    pModelo = modelo;
    pSerie = serie;
    pBilhete = numero;
    return true;
}

bool TSMPAFECF::CancelarBilheteECFCOO(const std::string& sCOO, const std::string& sCOOCancelado,
                                      const std::string& sCCFCancelado, const std::string& sNumeroSerie,
                                      std::int32_t pPDV, const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao sessao = pSessao ? *pSessao : TSessao{};
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    db::NivelTransacao nivel(c);
    const std::int32_t impressora = Inteiro(c, kSqlImpressora, {{"Serial", sNumeroSerie}, {"PDV", pPDV}}, "Id");
    if (impressora == 0) GerarErro(kNaoEncontrada);
    auto item = pafecf::Abrir(c, kSqlUltimoItem, {{"ECFItem_Id", impressora}, {"COO", rtl::StrToInt(sCOO)}});
    if (item->IsEmpty()) {
        nivel.Confirmar();
        return false;
    }
    const std::int32_t passagem = item->FieldByName("MSGPA50_Id").AsInteger();
    Executar(kSqlCancelarItemCOO, {{"COOCancelado", Contador(sCOOCancelado)},
                                   {"CCFCancelado", Contador(sCCFCancelado)},
                                   {"Id", item->FieldByName("Id").AsInteger()}});

    bool cancelada = false;
    if (Executar(kSqlCancelarNormal, {{"Id", passagem}}) == 1) {
        cancelada = true;
        const std::string cupom = Operador(sessao) + CupomCancelado(sCOOCancelado, sCCFCancelado);
        KorvaneServidor->GravarHistoricoPassagem(passagem, Cabecalho("Cancelamento de passagem ECF") + cupom, c);
        const std::int32_t principal =
            Inteiro(c, kSqlPrincipalEmissao,
                    {{"Vinculada", passagem}, {"Emissao", kVinculoEmissao}, {"Substituicao", kVinculoSubstituicao}},
                    "Passagem_Id_Principal");
        if (principal > 0 && Executar(kSqlCancelarPrincipal, {{"Id", principal}}) == 1)
            KorvaneServidor->GravarHistoricoPassagem(principal,
                                                     Cabecalho("Cancelamento de passagem vinculada ECF") + cupom +
                                                         "Passagem Id  : " + std::to_string(passagem) + "\r\n",
                                                     c);
    }
    nivel.Confirmar();
    return cancelada;
}
