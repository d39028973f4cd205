// TSMVendas: the requisition a contract sale opens and the system-log entry of a reservation
// confirmation.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <string>

namespace {

const char* const kSqlNovaRequisicao =
    "INSERT INTO Requisicao (Seccionamento_Id_Agencia, Pessoa_Id_Agente, Contrato_Id, NumeroManual, DataEmissao,"
    " Situacao, Confirmada, QtdMaxPassagem)"
    " VALUES (:Seccionamento_Id, :Pessoa_Id, :Contrato_Id, :NumeroManual, CURDATE(), 'Normal', 1, :QtdMaxPassagem)";
const char* const kSqlUltimoId = "SELECT LAST_INSERT_ID() AS Id";
const char* const kSqlUsuarioSAT =
    "SELECT U.IdUser FROM Usuarios U JOIN PessoaFuncionario F ON F.Pessoa_Id = U.Pessoa_Id_Funcionario"
    " WHERE F.CodigoSAT = :CodigoSAT ORDER BY U.IdUser LIMIT 1";
const char* const kOperacaoReserva = "Confirmação de reserva (ZGV XE)";

} // namespace

void TSMVendas::GravarRequisicao(std::shared_ptr<TContrato>& Contrato, const std::shared_ptr<TSessao>& Sessao,
                                 const std::string& /*AlpPassagem_Id*/)
{
    if (!Contrato || Contrato->Requisicao_Id != 0) return;
    auto ins = KorvaneServidor->CriarADQueryGravacao(kSqlNovaRequisicao);
    db::AssignParams(ins->Params(), {{"Seccionamento_Id", Sessao ? Sessao->Seccionamento_Id : 0},
                                     {"Pessoa_Id", Sessao ? Sessao->Funcionario_Id : 0},
                                     {"Contrato_Id", Contrato->Id},
                                     {"NumeroManual", Contrato->NumeroManual},
                                     {"QtdMaxPassagem", Contrato->Qtd_PassagemEmitir}});
    ins->ExecSQL();
    auto id = KorvaneServidor->CriarADQueryGravacao(kSqlUltimoId);
    id->Open();
    Contrato->Requisicao_Id = id->IsEmpty() ? KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao())
                                            : id->FieldByName("Id").AsInteger();
}

void TSMVendas::GravarReservarHistorico(rtl::TDateTime pDataHoraExpiracao, rtl::TDateTime pDataHoraSaida,
                                        const std::string& pSeccionamentoCodigo, const std::string& pSeccionamentoNome,
                                        const std::string& pUsuarioCodSAT, const std::string& pUsuarioNome,
                                        const std::string& pLinha, std::int32_t /*pPassagem_Id*/)
{
    auto usuario = KorvaneServidor->CriarADQueryGravacao(kSqlUsuarioSAT);
    usuario->Params().ParamByName("CodigoSAT").SetAsString(pUsuarioCodSAT);
    usuario->Open();
    if (usuario->IsEmpty()) return;
    const std::string texto =
        std::string("Operação.....: ") + kOperacaoReserva + "\r\n" +
        "Seccionamento: " + pSeccionamentoCodigo + " - " + pSeccionamentoNome + "\r\n" +
        "Usuário......: " + pUsuarioCodSAT + " - " + pUsuarioNome + "\r\n" +
        "Data e hora..: " + rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) \r\n" +
        "Linha........: " + pLinha + "\r\n" +
        "Descrição....: " + SMPrincipal().Linha_Descricao(pLinha) + "\r\n" +
        "Data saída...: " + rtl::DateToStr(pDataHoraSaida) + "\r\n" +
        "Hora saída...: " + rtl::FormatDateTime("hh:nn", pDataHoraSaida) + "\r\n" +
        "Data expirar.: " + rtl::DateToStr(pDataHoraExpiracao) + "\r\n" +
        "Hora expirar.: " + rtl::FormatDateTime("hh:nn", pDataHoraExpiracao);
    KorvaneServidor->LogBanco("ZGV", kOperacaoReserva, texto, "", 0, usuario->FieldByName("IdUser").AsInteger());
}
