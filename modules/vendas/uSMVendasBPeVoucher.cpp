// TSMVendas: the BPe issued for a voucher turned back (the ticket cancelled, the voucher in force
// again), and open-date voucher tickets issued in quantity from one template. Each opens a transaction
// of its own on the session's write connection (a savepoint inside a caller's one).
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// The padding is the database's (LPAD also cuts a longer text to the width).
const char* const kSqlCancelarBPe =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, Modelo = LPAD(:Modelo, 10, ' '), Serie = LPAD(:Serie, 5, ' '),"
    " Bilhete = LPAD(:Bilhete, 10, '0'), SitBilh = 'C' WHERE Id = :Id";

// The voucher the ticket was issued for. Read once the update above holds the ticket's row, and
// locking: it decides which link goes and which voucher comes back.
const char* const kSqlVoucherDoBPe =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Vinculada = :Id"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirVinculoEmissao =
    "DELETE FROM MyOrb.PassagemVinculo"
    " WHERE Tipo = 10 AND Passagem_Id_Vinculada = :Id AND Passagem_Id_Principal = :Voucher_Id";
const char* const kSqlExcluirItens[] = {
    "DELETE FROM VendaItem WHERE MSGPA50_Id = :Id",
    "DELETE FROM VendaItemECF WHERE MSGPA50_Id = :Id",
    "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id",
};
const char* const kSqlVoucherEmVigor = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = :Voucher_Id";

const char* const kPrefixoConversao = "Erro ao converter BP-e para voucher: ";
const char* const kPrefixoEmAberto = "SMVendas.ConfirmarPassagemEmAberto_Voucher - ";

// One line of the day's issue file, EmissaoBPe/dd-mm-yy.txt in the application folder (the folder made
// when missing). The caller's text is kept on one line.
void GravarLinhaEmissaoBPe(const std::string& texto)
{
    const rtl::TDateTime agora = zulog::Now();
    const std::string pasta = PastaAplicacao() + "EmissaoBPe/";
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (ec) throw rtl::EInOutError("Cannot create directory \"" + pasta + "\". " + ec.message());
    std::string linha = rtl::FormatDateTime("dd/mm/yyyy\" às \"hh:nn:ss", agora) + " = " + texto;
    for (char& ch : linha)
        if (ch == '\r' || ch == '\n') ch = ' ';
    zulog::Append(pasta + rtl::FormatDateTime("dd-mm-yy", agora) + ".txt", linha + "\n");
}

} // namespace

bool TSMVendas::AtualizarPassagemVoucher(const std::string& sError, std::int32_t pPassagem_Id,
                                         const std::string& sCodigo, const std::string& sModelo,
                                         const std::string& sSerie, const std::string& sBilhete)
{
    try {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao transacao(c);
        vendas::Executar(c, kSqlCancelarBPe,
                         {{"Codigo", sCodigo}, {"Modelo", sModelo}, {"Serie", sSerie}, {"Bilhete", sBilhete},
                          {"Id", pPassagem_Id}});
        // No issue link: voucher 0, which no row has.
        const std::int32_t voucher =
            vendas::Consultar<std::int32_t>(c, kSqlVoucherDoBPe, {{"Id", pPassagem_Id}}, "Passagem_Id_Principal");
        vendas::Executar(c, kSqlExcluirVinculoEmissao, {{"Id", pPassagem_Id}, {"Voucher_Id", voucher}});
        for (const char* sql : kSqlExcluirItens) vendas::Executar(c, sql, {{"Id", pPassagem_Id}});
        vendas::Executar(c, kSqlVoucherEmVigor, {{"Voucher_Id", voucher}});
        transacao.Confirmar();
    } catch (const std::exception& e) {
        const std::string texto = kPrefixoConversao + std::string(e.what());
        try {
            KorvaneServidor->InserirLog(texto);
        } catch (...) {
            // a log that cannot be written does not hide the error itself
        }
        throw rtl::Exception(texto);
    }
    // The changes are committed: a file that cannot be written is only logged, never reported as a
    // failure of the conversion.
    try {
        GravarLinhaEmissaoBPe(sError + ":" + std::to_string(pPassagem_Id) + "|" + sCodigo + "|" + sModelo + "|" +
                              sSerie + "|" + sBilhete);
    } catch (const std::exception& e) {
        try {
            KorvaneServidor->InserirLog(kPrefixoConversao + std::string(e.what()));
        } catch (...) {
            // the debug log is the last resort
        }
    }
    return true;
}

void TSMVendas::BPe_ConfirmarPassagemEmAberto_Voucher(const std::shared_ptr<TMSGPA50_v2>& pMSGP50,
                                                      const std::shared_ptr<TSessao>& pSessao,
                                                      std::int32_t pQtdPassagem, std::int32_t iALPPassagem_Id)
{
    try {
        rtl::ExceptionTraceScope rastro; // the debug log gets where a failure was raised
        if (!pMSGP50) GerarErro("Passagem não informada.");
        if (!pSessao) GerarErro("Sessão não informada.");
        TMSGPA50_v2& m = *pMSGP50;
        const TSessao& sessao = *pSessao;

        // The passengers of a requisitioned pre-paid voucher, one per ticket in their order.
        data::TClientDataSet passageiros;
        if (iALPPassagem_Id != 0) {
            TSMAlp alp;
            passageiros.SetData(alp.CarregarPassageirosRequisitadaItinerario(iALPPassagem_Id).AsBytes());
        }

        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao transacao(c);
        const std::string agencia = sessao.Seccionamento_Codigo;
        const std::string uf = pQtdPassagem > 0 ? KorvaneServidor->UF_Seccionamento(m.CodOrig) : std::string();
        const std::string descricao = pQtdPassagem > 0 ? SMPrincipal().Linha_Descricao(m.CodLin) : std::string();
        for (std::int32_t i = 1; i <= pQtdPassagem; ++i) {
            std::unique_ptr<TBPe_Bilhete> bilhete = BPe_CalcularSerieBilheteUF(agencia, m.Empresa, "VOUCHER", uf);
            // Without a number every voucher would take the same empty identity: refuse them all.
            if (!bilhete || rtl::Trim(bilhete->Bilhete).empty())
                GerarErro("Numeração de VOUCHER não configurada para a agência " + agencia + " e a empresa " +
                          m.Empresa + ".");
            // A requisitioned ticket keeps its issuing company.
            if (!rtl::SameText(m.TipoBilh, "02")) m.Codigo = bilhete->Codigo;
            m.Modelo = bilhete->Modelo;
            m.Serie = bilhete->Serie;
            m.Bilhete = bilhete->Bilhete;
            if (passageiros.Active() && passageiros.RecordCount() >= i) {
                passageiros.SetRecNo(i);
                m.NomePass = passageiros.FieldByName("Nome").AsString();
                m.NumDoc = passageiros.FieldByName("NumDoc").AsString();
                m.OrgExp = passageiros.FieldByName("OrgExp").AsString();
            }
            THistoricoPassagem historico;
            historico.Seccionamento_Codigo = sessao.Seccionamento_Codigo;
            historico.Seccionamento_Nome = sessao.Seccionamento_Nome;
            historico.Usuario_CodigoSAT = sessao.Funcionario_CodigoSAT;
            historico.Usuario_Nome = sessao.Funcionario_NomeUsual;
            historico.Operacao = "Venda de passagem em aberto (VOUCHER)";
            historico.Texto = "Linha........: " + m.CodLin + "\r\n" + "Descrição....: " + descricao;
            // Every ticket is a new row: an id the template carries never turns the write into an
            // update of another ticket.
            m.Id = 0;
            std::int32_t passagem_Id = 0;
            BPe_GravarPassagem(m, historico, passagem_Id, c);
        }
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // The message, the error's class and where it was raised, as the point of sale shows them.
        std::string texto = kPrefixoEmAberto + std::string(e.what()) + " " + rtl::ExceptionClassName(e);
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) texto += nosso->StackTrace().ToString();
        throw rtl::Exception(texto);
    }
}
