// TSMManutencaoSuporte: corrections of what a sale was paid with (its settlement plans, the card
// refund of a removed card plan) and of card authorisation codes, and the tickets of a sale found by
// an authorisation code.
//
// The removal of a plan is the only correction that changes what a sale was paid with: the plan link
// is locked, the card refund and the deletion are one transaction, and a card "Venda" posting is
// refunded only while it has no refund yet, so two removals of one plan at once refund once.
#include "modules/manutencao/uSMManutencaoSuporte.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/manutencao/SuporteVendasSql.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace {

using suporte::Executar;

// The sale's plans; a plan or payment kind that is gone still leaves its row.
const char* const kFormasDePagamento =
    "SELECT VPA.Id, VPA.PlanoAcerto_Id, PP.Descricao, PA.Valor"
    " FROM VendaPlanoAcerto VPA"
    "  LEFT JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    "  LEFT JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id"
    " WHERE VPA.Venda_Id = :Venda_Id ORDER BY VPA.Id";

const char* const kTravarPlanoDaVenda =
    "SELECT PlanoAcerto_Id, Venda_Id FROM VendaPlanoAcerto WHERE Id = :Id FOR UPDATE";
// NULL value (a plan that is gone) matches no card posting.
const char* const kValorDoPlano = "SELECT Valor FROM PlanoAcerto WHERE Id = :Id FOR UPDATE";
// The sale's card postings, locked, so that the count of refunds below is the latest.
const char* const kTravarCartoesDaVenda =
    "SELECT Id FROM VendaTransacaoCartao WHERE Venda_Id <=> :Venda_Id ORDER BY Id FOR UPDATE";
// The first terminal whose "Venda" postings of the value outnumber its refunds of the value (either
// spelling of the refund's type) on the sale.
const char* const kVendaCartaoSemDevolucao =
    "SELECT V.SeccionamentoCartaoZuCard_Id FROM VendaTransacaoCartao V"
    " WHERE V.Venda_Id <=> :Venda_Id AND V.Tipo = 'Venda' AND V.Valor = :Valor"
    " GROUP BY V.SeccionamentoCartaoZuCard_Id"
    " HAVING COUNT(*) > (SELECT COUNT(*) FROM VendaTransacaoCartao D"
    "   WHERE D.Venda_Id <=> :Venda_Id AND D.Tipo IN ('Devolucao', 'Devolução') AND D.Valor = :Valor"
    "   AND D.SeccionamentoCartaoZuCard_Id <=> V.SeccionamentoCartaoZuCard_Id)"
    " ORDER BY MIN(V.Id) LIMIT 1";
const char* const kInserirDevolucao =
    "INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, ALP_Id, Venda_Id, Valor, DataHoraRegistro)"
    " VALUES ('Devolucao', :Cartao_Id, NULL, :Venda_Id, :Valor, :DataHoraRegistro)";
const char* const kExcluirPlanoDaVenda = "DELETE FROM VendaPlanoAcerto WHERE Id = :Id";

const char* const kAlterarCodigoTEF =
    "UPDATE AcertoTEF SET CodigoAutorizacao = :Novo WHERE CodigoAutorizacao = :Anterior";

// The first settlement of the code on or after the date that names a sale (NULL or 0 names none).
const char* const kVendaDoCodigoTEF =
    "SELECT Venda_Id FROM AcertoTEF WHERE CodigoAutorizacao = :Codigo AND DataRegistro >= :Data"
    " AND IFNULL(Venda_Id, 0) <> 0 ORDER BY Id LIMIT 1";
// The item kinds the sale has, by name.
const char* const kTiposDeItem =
    "SELECT Tipo FROM ("
    " SELECT 'VendaItem' AS Tipo FROM VendaItem WHERE Venda_Id = :Venda_Id"
    " UNION SELECT 'VendaItemECF' FROM VendaItemECF WHERE Venda_Id = :Venda_Id"
    " UNION SELECT 'VendaItemBPe' FROM VendaItemBPe WHERE Venda_Id = :Venda_Id) T ORDER BY Tipo LIMIT 1";

} // namespace

rtl::Variant TSMManutencaoSuporte::CarregarFormasDePagamentoDaVenda(std::int32_t pVenda_Id)
{
    VerificarPermissaoSuporte();
    return KorvaneServidor->ResultOleVariantConexao(kFormasDePagamento, KorvaneServidor->ConexaoMysqlGravacao(),
                                                    {{"Venda_Id", pVenda_Id}});
}

bool TSMManutencaoSuporte::ExcluirFormaDePagamentoDaVenda(std::int32_t pVendaPlanoAcerto_Id, std::int32_t iUsuario_Id)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(iUsuario_Id);
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::string detalhe = "Venda Plano Acerto Id : " + std::to_string(pVendaPlanoAcerto_Id);
    bool excluida = false;
    {
        db::NivelTransacao nivel(c, true);
        auto plano = KorvaneServidor->GetDataSet(kTravarPlanoDaVenda, c, {{"Id", pVendaPlanoAcerto_Id}});
        // No plan link (or one another session has just removed): nothing to do, no audit row.
        if (plano->IsEmpty()) return false;
        const std::int32_t planoAcerto = plano->FieldByName("PlanoAcerto_Id").AsInteger();
        const std::int32_t venda = plano->FieldByName("Venda_Id").AsInteger();
        // A sale id 0 stands for no sale.
        const rtl::Variant vendaOuNulo = venda == 0 ? rtl::Variant() : rtl::Variant(venda);

        auto valor = KorvaneServidor->GetDataSet(kValorDoPlano, c, {{"Id", planoAcerto}});
        suporte::Existe(c, kTravarCartoesDaVenda, {{"Venda_Id", vendaOuNulo}});
        if (!valor->IsEmpty() && !valor->Fields(0).IsNull()) {
            const rtl::Currency v = valor->Fields(0).AsCurrency();
            auto cartao = KorvaneServidor->GetDataSet(kVendaCartaoSemDevolucao, c,
                                                      {{"Venda_Id", vendaOuNulo}, {"Valor", v}});
            if (!cartao->IsEmpty())
                Executar(c, kInserirDevolucao,
                         {{"Cartao_Id", cartao->Fields(0).Value()},
                          {"Venda_Id", vendaOuNulo},
                          {"Valor", v},
                          {"DataHoraRegistro", rtl::Now()}});
        }
        try {
            Executar(c, kExcluirPlanoDaVenda, {{"Id", pVendaPlanoAcerto_Id}});
            excluida = true;
        } catch (const std::exception&) {
            // A deletion that fails answers false; the refund goes with it.
        }
        if (excluida) {
            RegistrarLogSuporte("Excluindo forma de pagamento Nº do plano de acerto", detalhe, usuario);
            nivel.Confirmar();
        }
    }
    // The attempt that changed nothing is recorded too.
    if (!excluida) RegistrarLogSuporte("Excluindo forma de pagamento Nº do plano de acerto", detalhe, usuario);
    return excluida;
}

bool TSMManutencaoSuporte::AlterarCodigoAutorizacaoTEF(const std::string& pCodigoAnterior,
                                                       const std::string& pCodigoNovo, std::int32_t pUsuario_Id,
                                                       rpc::Out<std::string>& sMsg)
{
    const std::int32_t usuario = VerificarPermissaoSuporte(pUsuario_Id);
    sMsg = std::string();
    bool alterado = false;
    EmTransacao([&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        // A NULL code matches no old code.
        const std::int64_t linhas = Executar(c, kAlterarCodigoTEF, {{"Novo", pCodigoNovo}, {"Anterior", pCodigoAnterior}});
        if (linhas == 0) return;
        RegistrarLogSuporte("Alteração código de autorização TEF",
                            "Código anterior: " + pCodigoAnterior + " alterado para: " + pCodigoNovo +
                                " Acertos TEF: " + std::to_string(linhas),
                            usuario);
        alterado = true;
    });
    if (!alterado) sMsg = std::string("Não foi encontrado nenhum acerto tef com este código informado!");
    return alterado;
}

rtl::Variant TSMManutencaoSuporte::ConsultarPassagensPorCodigoAutorizacaoTEF(const std::string& pCodigo,
                                                                            rtl::TDateTime pData,
                                                                            std::int32_t pUsuario_Id)
{
    VerificarPermissaoSuporte(pUsuario_Id);
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::int32_t venda =
        suporte::Inteiro(c, kVendaDoCodigoTEF, {{"Codigo", pCodigo}, {"Data", rtl::DateOf(pData)}});
    if (venda == 0) return rtl::Variant();
    const std::string tipo = suporte::Texto(c, kTiposDeItem, {{"Venda_Id", venda}});
    if (tipo.empty()) return rtl::Variant();

    // The sale id travels to both routines as text.
    const std::string vendaTexto = std::to_string(venda);
    db::Query q;
    q.SetConnection(c);
    if (rtl::SameText(tipo, "VendaItemBPe")) {
        q.SetSQL("CALL Proc_ConsVendaBPe2(:Venda_Id)");
        q.ParamByName("Venda_Id").SetAsString(vendaTexto);
        q.Open();
    } else {
        // The routine leaves the sale's items in its table on this connection.
        q.SetSQL("CALL Proc_ConsVendaItem(:Venda_Id)");
        q.ParamByName("Venda_Id").SetAsString(vendaTexto);
        q.ExecSQL();
        q.Params().Clear();
        q.SetSQL("SELECT * FROM Proc_ConsVendaItem");
        q.Open();
    }
    return KorvaneServidor->ResultOleVariantQuery(q);
}
