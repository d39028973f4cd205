// TSMVendas: the first generation's own steps of a ticket substitution, run by the engine
// (uSMVendasSubstituicao.cpp) inside its transaction, after it has locked the old ticket, checked it
// and linked it to the new one by an issue link (10):
//   - the old ticket becomes "S", or on a company change is refunded inline (refund type 8, numbered
//     by the one refund-number draw) and becomes "D";
//   - an e-mail about a refund or a reimbursement is queued (EnviarEmail);
//   - the new ticket gets the substitution's history line;
//   - the new sale is confirmed and its re-marking (VendaRemarcacao) and substitution (VendaSubstituicao)
//     rows written.
// After the commit the engine asks SubstituicaoEventoPrimeiraGeracao whether the old e-ticket's
// cancellation is to be sent. Every statement runs on c.Conexao; a failure reaches the engine, which
// rolls back and adds its prefix.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Servico.h"
#include "common/uTipo/Substituicao.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

using vendas::substituicao::TContexto;

namespace {

const char* const kCRLF = "\r\n";

const char* const kSqlAntiga = "SELECT Codigo, Modelo, Serie, Bilhete, Venda FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kSqlSituacao = "UPDATE MyOrb.MSGPA50 SET SitBilh = :SitBilh WHERE Id = :Id";

// The inline refund: it records which ticket was refunded and by whom, the boarding fee given back
// without fine or commission; no amounts. Dates and time are the database's.
const char* const kSqlDevolucao =
    "INSERT INTO DevolucaoPassagem (DevolucaoPassagemTipo_Id, Seccionamento_Id_AgenciaEmitente, Usuario_Id,"
    " Pessoa_Id_AgenteEmitente, DataOperacao, DataRegistro, HoraRegistro, DevolverTaxaEmb, CobrarMulta,"
    " CobrarComissao, Obs, Situacao)"
    " VALUES (8, :Agencia_Id, :Usuario_Id, :Agente_Id, CURRENT_DATE, CURRENT_DATE, CURRENT_TIME, 1, 0, 0, :Obs,"
    " 'Devolução')";
const char* const kSqlDevolucaoItem =
    "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id, Comissao, Credito, DiferencaTrecho)"
    " VALUES (:DevolucaoPassagem_Id, :MSGPA50_Id, 0, 0, 0)";
const char* const kSqlConfirmarDevolucao = "UPDATE DevolucaoPassagem SET Confirmada = 1, Numero = :Numero WHERE Id = :Id";

const char* const kSqlBlocoEmail =
    "SELECT Codigo, Modelo, Serie, Bilhete, CodOrig, CodDes, CodAgExt, Tarifa, Saida, Viagem, HorInic, HorPart,"
    " Poltrona, Linha FROM MyOrb.MSGPA50 AS Passagem WHERE Passagem.Id = :Id";

const char* const kSqlRemarcacao =
    "INSERT INTO VendaRemarcacao (Venda_Id, Msgpa50_Id, Valor, PassReimpressa)"
    " VALUES (:Venda_Id, :Msgpa50_Id, :Valor, 1)";
const char* const kSqlVendaSubstituicao =
    "INSERT INTO VendaSubstituicao (Venda_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, ValorDiferenca,"
    " ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido)"
    " VALUES (:Venda_Id, :PassagemVinculo_Id, :SubstituicaoIsencao_Id, :ValorDiferenca, :ValorRestituirViaFatura,"
    " :ValorRestituirViaAgencia, :ValorRecebido)";

// The old ticket's event already recorded on its sale item; a NULL type is none.
const char* const kSqlEventoRegistrado =
    "SELECT IFNULL(TipoEvento, 0) AS TipoEvento FROM VendaItemBPe WHERE MSGPA50_Id = :Passagem_Id ORDER BY Id LIMIT 1";

const char* const kObservacao = "Devolução automática pela substituição de passagem";

// The header lines of the e-mail and of the history: operation, date, agency and agent.
std::string Cabecalho(const TVendaSubstituicaoV3& p, const std::string& sufixo, const std::string& dataHora)
{
    return "Operação.....: Substituição de passagem " + sufixo + kCRLF + "Data e hora..: " + dataHora +
           " ( Servidor ) " + kCRLF + "Seccionamento: " + p.SessaoSeccionamento_Codigo + " - " +
           p.SessaoSeccionamento_Nome + kCRLF + "Usuário......: " + p.SessaoFuncionario_CodigoSAT + " - " +
           p.SessaoFuncionario_NomeUsual;
}

} // namespace

void TSMVendas::SubstituicaoPrimeiraGeracao(TContexto& c, bool eECF, TZuDadosECF* ADadosECF)
{
    const TVendaSubstituicaoV3& p = c.Pedido;
    db::Connection* cx = c.Conexao;
    const std::int32_t velha = p.PassagemVinculo_Principal;
    const std::int32_t nova = p.PassagemVinculo_Vinculada;

    // The old ticket's identity, for the history.
    std::string codigo, modelo, serie, bilhete;
    {
        db::Query q;
        q.SetConnection(cx);
        q.SetSQL(kSqlAntiga);
        db::AssignParams(q.Params(), {{"Id", velha}});
        q.Open();
        if (q.IsEmpty()) GerarErro("Passagem a ser substituída não encontrada no sistema!");
        codigo = q.FieldByName("Codigo").AsString();
        modelo = rtl::Trim(q.FieldByName("Modelo").AsString());
        serie = rtl::Trim(q.FieldByName("Serie").AsString());
        bilhete = q.FieldByName("Bilhete").AsString();
    }

    if (eECF && !ADadosECF->ModoEmRede()) SubstituicaoContadoresECF(c, *ADadosECF);

    // The old ticket: refunded on a company change, else substituted.
    std::string sufixo;
    std::string assunto = "Substituição de passagem";
    bool email = false;
    if (p.TrocaDeEmpresa) {
        vendas::Executar(cx, kSqlDevolucao,
                         {{"Agencia_Id", p.SessaoSeccionamento_Id},
                          {"Usuario_Id", p.SessaoUsuario_Id},
                          {"Agente_Id", p.SessaoFuncionario_Id},
                          {"Obs", kObservacao}});
        const std::int32_t devolucao = KorvaneServidor->GetLastInsertId(cx);
        vendas::Executar(cx, kSqlDevolucaoItem, {{"DevolucaoPassagem_Id", devolucao}, {"MSGPA50_Id", velha}});
        vendas::Executar(cx, kSqlConfirmarDevolucao, {{"Numero", NumeroDevolucao(cx)}, {"Id", devolucao}});
        vendas::Executar(cx, kSqlSituacao, {{"SitBilh", "D"}, {"Id", velha}});
        sufixo = "( Devolução )";
        assunto = "Substituição de passagem ( Devolução )";
        email = true;
    } else {
        vendas::Executar(cx, kSqlSituacao, {{"SitBilh", "S"}, {"Id", velha}});
        if (p.Ressarcimento) {
            assunto = "Substituição de passagem ( Ressarcimento )";
            email = true;
        }
    }

    if (email) {
        auto mensagem = std::make_shared<TEnviarEmail>();
        mensagem->Remetente = TParametro().AsString("Substituicao_EnviarEmail_Remetente");
        mensagem->Destinatario = TParametro().AsString("Substituicao_EnviarEmail_Destinatario");
        mensagem->Assunto = assunto;
        mensagem->Mensagem.AppendLine(Cabecalho(p, sufixo, rtl::DateTimeToStr(DataHoraBanco())));
        // One block per ticket found, the columns as stored.
        for (const auto& [id, titulo] : {std::pair{velha, "Passagem Original "}, std::pair{nova, "Passagem Nova "}}) {
            db::Query q;
            q.SetConnection(cx);
            q.SetSQL(kSqlBlocoEmail);
            db::AssignParams(q.Params(), {{"Id", id}});
            q.Open();
            if (q.IsEmpty()) continue;
            const auto campo = [&q](const char* nome) { return q.FieldByName(nome).AsString(); };
            const auto agencia = [&](const char* nome) { return campo(nome) + " - " + SeccionamentoNome(campo(nome)); };
            rtl::TStringBuilder& m = mensagem->Mensagem;
            m.AppendLine(titulo);
            m.AppendLine("  Origem.....: " + agencia("CodOrig"));
            m.AppendLine("  Destino....: " + agencia("CodDes"));
            m.AppendLine("  Agência....: " + agencia("CodAgExt"));
            m.AppendLine("  Tarifa.....: " + FormatarMoeda(q.FieldByName("Tarifa").AsCurrency(), 0));
            m.AppendLine("  Viagem.....: " + rtl::DateToStr(q.FieldByName("Viagem").AsDateTime()) + " Horário: " +
                         rtl::TimeToStr(q.FieldByName("HorInic").AsDateTime()));
            m.AppendLine("  Embarque...: " + rtl::DateToStr(q.FieldByName("Saida").AsDateTime()) + " Horário:" +
                         rtl::TimeToStr(q.FieldByName("HorPart").AsDateTime()));
            m.AppendLine("  Linha......: " + campo("Linha"));
            m.AppendLine("  Poltrona...: " + campo("Poltrona"));
            m.AppendLine("    Dados passagem ");
            m.AppendLine("      Empresa....: " + campo("Codigo"));
            m.AppendLine("      Modelo.....: " + campo("Modelo"));
            m.AppendLine("      Série......: " + campo("Serie"));
            m.AppendLine("      Número.....: " + campo("Bilhete"));
            m.AppendLine();
        }
        SMEvento().EnviarEmail(mensagem);
    }

    // The new ticket's history, the date read again.
    KorvaneServidor->GravarHistoricoPassagem(
        nova,
        Cabecalho(p, sufixo, rtl::DateTimeToStr(DataHoraBanco())) + kCRLF + "Passagem substituída " + sufixo + kCRLF +
            "  Empresa....: " + codigo + kCRLF + "  Modelo.....: " + modelo + kCRLF + "  Série......: " + serie + kCRLF +
            "  Número.....: " + bilhete,
        cx);

    ConfirmarVenda_Id(p.Venda_Id);

    // The sale's re-marking and substitution rows; an exemption waives the fee and the difference.
    try {
        const bool isento = p.SubstituicaoIsencao_Id > 0;
        if (p.eRemarcacao)
            vendas::Executar(cx, kSqlRemarcacao,
                             {{"Venda_Id", p.Venda_Id},
                              {"Msgpa50_Id", nova},
                              {"Valor", p.SubstituicaoIsencao_Id == 0 ? p.ValorRemarcacao : rtl::Currency()}});
        if (!p.TrocaDeEmpresa)
            vendas::Executar(cx, kSqlVendaSubstituicao,
                             {{"Venda_Id", p.Venda_Id},
                              {"PassagemVinculo_Id", p.PassagemVinculo_Id},
                              {"SubstituicaoIsencao_Id", isento ? rtl::Variant(p.SubstituicaoIsencao_Id) : rtl::Null},
                              {"ValorDiferenca", isento ? rtl::Currency() : p.ValorDiferenca - p.ValorRemarcacao},
                              {"ValorRestituirViaFatura", p.ValorRestituirViaFatura},
                              {"ValorRestituirViaAgencia", p.ValorRestituirViaAgencia},
                              {"ValorRecebido", p.ValorRecebido}});
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao gravar VendaSubstituicao: ") + e.what());
        GerarErro(e.what());
    }
}

bool TSMVendas::SubstituicaoEventoPrimeiraGeracao(TContexto& c)
{
    if (!c.Pedido.PassagemVinculo_PrincipalBPe) return false;
    // No sale item, or one without an event recorded: the cancellation is sent.
    return vendas::Consultar<std::int32_t>(c.Conexao, kSqlEventoRegistrado,
                                           {{"Passagem_Id", c.Pedido.PassagemVinculo_Principal}}, "TipoEvento") == 0;
}
