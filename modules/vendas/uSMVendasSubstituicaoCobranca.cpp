// TSMVendas: the charges of a ticket substitution, one step inside the substitution's transaction on
// the session's write connection (after the new sale is confirmed, before the new ticket's record is
// loaded). Two branches by the requisitioned flag:
//   - requisitioned: the difference against the contract (VendaSubstituicaoRequisitada for an amount
//     due, RequisitadaFaturaCredito for a credit: the invoice amount, or in the older generations the
//     credit itself) and the new ticket's pending row (PassagemTemp);
//   - any other ticket: the waivers granted to the substitution (SubstituicaoIsencao: the fee, the
//     route difference by copying the old ticket's prices), the re-marking fee voucher ("25", link 9)
//     and the agency refund posted to the branded card when it does not go to the wallet.
// The old ticket's row is locked by the substitution before this step; the waiver is read with a
// shared lock, so the grant that decides the writes cannot change before the commit.
#include "common/ZuDialogs.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Substituicao.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/vendas/PassagemTemp.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

const char* const kSqlRequisitada =
    "INSERT INTO VendaSubstituicaoRequisitada (Venda_Id, PassagemVinculo_Id, Valor)"
    " VALUES (:Venda_Id, :PassagemVinculo_Id, :Valor)";

const char* const kSqlFaturaCredito =
    "INSERT INTO RequisitadaFaturaCredito (MSGPA50_Id, Contrato_Id, Valor) VALUES (:MSGPA50_Id, :Contrato_Id, :Valor)";

// What the confirmation loader does not carry of the new ticket: its surcharge and discount.
const char* const kSqlAcrescimoDesconto = "SELECT Acres, Desconto FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// The waiver with the agency and the user who granted it; the user's employee record is optional.
const char* const kSqlIsencao =
    "SELECT I.eMulta, I.eDiferenca, I.Motivo, I.DataHoraRegistro, S.Codigo AS Seccionamento_Codigo,"
    " S.Nome AS Seccionamento_Nome, U.Nome AS Usuario_Nome, F.Pessoa_Id AS Funcionario_Id, F.CodigoSAT"
    " FROM SubstituicaoIsencao I"
    " JOIN Seccionamento S ON S.Id = I.Seccionamento_Id"
    " JOIN Usuarios U ON U.IdUser = I.Usuario_Id"
    " LEFT JOIN PessoaFuncionario F ON F.Pessoa_Id = U.Pessoa_Id_Funcionario"
    " WHERE I.Id = :Id LOCK IN SHARE MODE";

// The old ticket's prices onto the new ticket (nothing when the old row is missing); NULL reads as 0.
const char* const kSqlCopiarPrecos =
    "UPDATE MyOrb.MSGPA50 N JOIN MyOrb.MSGPA50 A ON A.Id = :Antiga"
    " SET N.Tarifa = IFNULL(A.Tarifa, 0), N.Seguro = IFNULL(A.Seguro, 0), N.Balsa = IFNULL(A.Balsa, 0),"
    " N.TaxaEmb = IFNULL(A.TaxaEmb, 0), N.Pedagio = IFNULL(A.Pedagio, 0)"
    " WHERE N.Id = :Nova";

// The same for the complements (one per ticket).
const char* const kSqlCopiarComplemento =
    "UPDATE MyOrb.MSGPA50Complemento N JOIN MyOrb.MSGPA50Complemento A ON A.MSGPA50_Id = :Antiga"
    " SET N.TarifaReal = IFNULL(A.TarifaReal, 0), N.TarifaPromocional = IFNULL(A.TarifaPromocional, 0),"
    " N.DescontoValor = IFNULL(A.DescontoValor, 0), N.ValorTotalPago = IFNULL(A.ValorTotalPago, 0),"
    " N.IntermediacaoValor = IFNULL(A.IntermediacaoValor, 0), N.TaxaServicoValor = IFNULL(A.TaxaServicoValor, 0),"
    " N.TaxaServicoPercentagem = IFNULL(A.TaxaServicoPercentagem, 0)"
    " WHERE N.MSGPA50_Id = :Nova";

const char* const kMsgVoucherMulta = "Erro ao gravar o VOUCHER Outras Receitas de multa de remarcação!";

struct TIsencao {
    bool eMulta = false;
    bool eDiferenca = false;
    std::string Motivo;
    rtl::TDateTime DataHoraRegistro{};
    std::string Agencia; // code - name
    std::string Usuario; // SAT code - name; empty without an employee record
};

std::optional<TIsencao> LerIsencao(db::Connection* c, std::int32_t id)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(kSqlIsencao);
    db::AssignParams(q->Params(), {{"Id", id}});
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    TIsencao i;
    i.eMulta = q->FieldByName("eMulta").AsInteger() != 0;
    i.eDiferenca = q->FieldByName("eDiferenca").AsInteger() != 0;
    i.Motivo = q->FieldByName("Motivo").AsString();
    i.DataHoraRegistro = q->FieldByName("DataHoraRegistro").AsDateTime();
    i.Agencia = q->FieldByName("Seccionamento_Codigo").AsString() + " - " + q->FieldByName("Seccionamento_Nome").AsString();
    if (!q->FieldByName("Funcionario_Id").IsNull())
        i.Usuario = q->FieldByName("CodigoSAT").AsString() + " - " + q->FieldByName("Usuario_Nome").AsString();
    return i;
}

std::string OperacaoIsencao(const TIsencao& i)
{
    if (i.eMulta && i.eDiferenca) return "Isenção de multa de substituição/remarcação e diferença de trecho.";
    if (i.eMulta) return "Isenção de multa de substituição/remarcação.";
    return "Isenção de diferença de trecho.";
}

} // namespace

void TSMVendas::SubstituicaoCobrancas(vendas::substituicao::TContexto& c)
{
    const TVendaSubstituicaoV3& v = c.Pedido;
    db::Connection* conexao = c.Conexao;
    const rtl::Currency zero;

    if (c.Requisitada) {
        if (v.ValorRequisitada > zero)
            vendas::Executar(conexao, kSqlRequisitada,
                             {{"Venda_Id", v.Venda_Id},
                              {"PassagemVinculo_Id", v.PassagemVinculo_Id},
                              {"Valor", v.SubstituicaoIsencao_Id != 0 ? zero : v.ValorRequisitada}});
        if (v.ValorRequisitada < zero && c.Contrato.Id != 0)
            vendas::Executar(conexao, kSqlFaturaCredito,
                             {{"MSGPA50_Id", v.PassagemVinculo_Principal},
                              {"Contrato_Id", c.Contrato.Id},
                              {"Valor", v.SubstituicaoIsencao_Id != 0            ? zero
                                        : c.Geracao.CreditoFaturaAbsoluto ? -v.ValorRequisitada
                                                                          : v.ValorRestituirViaFatura}});
        auto nova = CarregarPassagemConfirmacao(c.NovaCodigo, c.NovaModelo, c.NovaSerie, c.NovaBilhete, conexao);
        {
            db::Query q;
            q.SetConnection(conexao);
            q.SetSQL(kSqlAcrescimoDesconto);
            db::AssignParams(q.Params(), {{"Id", nova->Id}});
            q.Open();
            // NULL (and no row) reads as 0.
            if (!q.IsEmpty()) {
                nova->Acres = q.FieldByName("Acres").AsCurrency();
                nova->Desconto = q.FieldByName("Desconto").AsCurrency();
            }
        }
        vendas::GravarPassagemTemp(conexao, *nova, c.Contrato, false);
        return;
    }

    try {
        if (v.eRemarcacao || v.SubstituicaoIsencao_Id > 0 || v.eIsento) {
            rtl::Currency multa = v.ValorRemarcacao;
            if (v.SubstituicaoIsencao_Id > 0 || v.eIsento) {
                if (auto isencao = LerIsencao(conexao, v.SubstituicaoIsencao_Id)) {
                    if (isencao->eMulta) multa = zero;
                    if (isencao->eDiferenca) {
                        const db::TParamValues passagens{{"Antiga", v.PassagemVinculo_Principal},
                                                         {"Nova", v.PassagemVinculo_Vinculada}};
                        vendas::Executar(conexao, kSqlCopiarPrecos, passagens);
                        vendas::Executar(conexao, kSqlCopiarComplemento, passagens);
                    }
                    if (isencao->eMulta || isencao->eDiferenca)
                        KorvaneServidor->GravarHistoricoPassagem(
                            v.PassagemVinculo_Vinculada,
                            "Operação.....: " + OperacaoIsencao(*isencao) + "\r\nData e hora..: " +
                                rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", isencao->DataHoraRegistro) +
                                " ( Isenção ) \r\nData e hora..: " + rtl::DateTimeToStr(DataHoraBanco()) +
                                " ( Servidor ) \r\nMotivo.......: " + isencao->Motivo +
                                "\r\nSeccionamento: " + isencao->Agencia + "\r\nUsuário......: " + isencao->Usuario +
                                "\r\n",
                            conexao);
                }
            }
            if (multa > zero) {
                try {
                    auto numero = BPe_CalcularSerieBilheteUF(v.SessaoSeccionamento_Codigo, c.NovaCodigo, "VOUCHER", "");
                    if (numero && !numero->Bilhete.empty()) {
                        rpc::Out<std::int32_t> voucher;
                        if (!GravarVOUCHEROutrasReceitas(v.PassagemVinculo_Vinculada, numero->Codigo, numero->Modelo,
                                                         numero->Serie, numero->Bilhete, "25", v.ValorRemarcacao,
                                                         voucher, v.SessaoSeccionamento_Codigo,
                                                         v.SessaoFuncionario_CodigoSAT, 9) ||
                            voucher.Value < 1)
                            GerarErro(kMsgVoucherMulta);
                        BPe_GravarVendaItem(v.Venda_Id, voucher.Value, conexao);
                    }
                } catch (const std::exception& e) {
                    GerarErro(std::string("Erro! \r\r") + e.what());
                }
            }
        }

        if (!v.RestituirCarteiraDigital && v.ValorRestituirViaAgencia != zero &&
            zucard::Credencial(v.SessaoSeccionamento_Id, zucard::Escolha::PrimeiraAtiva) != 0) {
            try {
                // Posted under the agency's first registration, as the refund's own card posting is.
                zucard::Lancamento l;
                l.Tipo = "Devolução";
                l.SeccionamentoCartaoZuCard_Id = zucard::Credencial(v.SessaoSeccionamento_Id, zucard::Escolha::Primeira);
                l.Venda_Id = v.Venda_Id;
                l.Valor = v.ValorRestituirViaAgencia;
                l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(v.SessaoSeccionamento_Id);
                try {
                    zucard::Lancar(l);
                } catch (const std::exception& e) {
                    GerarErro(std::string("Erro ao gravar VendaTransacaoCartao: ") + e.what());
                }
            } catch (const std::exception& e) {
                GerarErro(std::string("Erro ao inserir devolução cartão ZuCARD: ") + e.what());
            }
        }
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao gravar VendaSubstituicao: ") + e.what());
        GerarErro(e.what());
    }
}
