// TSMVendas: the wallet credits that the refund and substitution confirmations write in process: a
// refund kept as credit, and the cash-back of sold tickets through the cash-back module. Both run on
// the session's write connection inside the caller's transaction.
#include "common/ZuDialogs.h"
#include "common/uTipo/Desconto.h"
#include "host/uSMContainer.h"
#include "modules/carteira/CarteiraDigitalConsulta.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "modules/cashback/uSMCashBack.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <exception>
#include <memory>
#include <string>

namespace {

const char* const kInserirCredito =
    "INSERT INTO CarteiraDigitalItem (CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor,"
    " Utilizado, DataValidade)"
    " VALUES (:CarteiraDigital_Id, :Usuario_Id, :Seccionamento_Id, :Referencia_Id, :Tipo, :Valor, 'NÃO',"
    " :DataValidade)";

// The ticket of the legacy identity; model and series are stored padded with blanks, the number with
// zeros.
const char* const kPassagem =
    "SELECT Id FROM MyOrb.MSGPA50"
    " WHERE Codigo = :Empresa AND Modelo = LPAD(:Modelo, 10, ' ') AND Serie = LPAD(:Serie, 5, ' ')"
    "   AND Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY Id LIMIT 1";

// The ticket's customer: the complement's passenger, else the complement's person, else the natural
// person of the CPF, else the customer of the sale that holds the ticket.
const char* const kClienteDaPassagem =
    "SELECT COALESCE("
    " (SELECT C.Passageiro_Id FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = :Passagem_Id LIMIT 1),"
    " (SELECT C.Pessoa_Id FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = :Passagem_Id LIMIT 1),"
    " (SELECT PF.Pessoa_Id FROM PessoaFisica PF WHERE PF.CPF = :CPF ORDER BY PF.Pessoa_Id LIMIT 1),"
    " (SELECT V.Pessoa_Id_Cliente FROM VendaItemBPe VI JOIN Venda V ON V.Id = VI.Venda_Id"
    "   WHERE VI.MSGPA50_Id = :Passagem_Id ORDER BY VI.Id LIMIT 1)) AS Pessoa_Id";

// The ticket id of the row's identity; 0 when there is no such ticket.
std::int32_t PassagemDaLinha(const data::TClientDataSet& cds)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kPassagem);
    q->ParamByName("Empresa").SetAsString(cds.FieldByName("Empresa_Codigo").AsString());
    q->ParamByName("Modelo").SetAsString(cds.FieldByName("Bilhete_Modelo").AsString());
    q->ParamByName("Serie").SetAsString(cds.FieldByName("Bilhete_Serie").AsString());
    q->ParamByName("Bilhete").SetAsString(cds.FieldByName("Bilhete_Numero").AsString());
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::int32_t ClienteDaPassagem(std::int32_t passagem, const std::string& cpf)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kClienteDaPassagem);
    q->ParamByName("Passagem_Id").SetAsInteger(passagem);
    q->ParamByName("CPF").SetAsString(cpf);
    q->Open();
    return q->FieldByName("Pessoa_Id").AsInteger();
}

} // namespace

void TSMVendas::GravarCreditoCarteiraDigital(std::int32_t pCliente_Id, std::int32_t pUsuario_Id,
                                             std::int32_t pAgenciaEmitente_Id, std::int32_t pReferencia_Id,
                                             const std::string& pCarteiraDigitalItemTipo, rtl::Currency pTotalCredito,
                                             rtl::TDateTime pDataValidade)
{
    try {
        const carteira::CarteiraDaPessoa c = carteira::CriarOuTravarCarteira(pCliente_Id);
        if (!c.Criada && c.Situacao != carteira::kSituacaoNormal) return;
        const std::int32_t id = c.Id;
        carteira::InserirSituacaoNormal(id, pUsuario_Id);
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirCredito);
        q->ParamByName("CarteiraDigital_Id").SetAsInteger(id);
        q->ParamByName("Usuario_Id").SetAsInteger(pUsuario_Id);
        q->ParamByName("Seccionamento_Id").SetAsInteger(pAgenciaEmitente_Id);
        q->ParamByName("Referencia_Id").SetAsInteger(pReferencia_Id);
        q->ParamByName("Tipo").SetAsString(pCarteiraDigitalItemTipo);
        q->ParamByName("Valor").SetAsCurrency(pTotalCredito);
        q->ParamByName("DataValidade").SetAsDate(rtl::DateOf(pDataValidade));
        q->ExecSQL();
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao gravar o crédito na carteira digital: ") + e.what());
        throw;
    }
}

bool TSMVendas::VerificarEIncluirCashbackVenda(std::int32_t /*iVenda_Id*/, const rtl::Variant& pDados,
                                               const TSessao& FSessao)
{
    data::TClientDataSet cds;
    cds.SetData(pDados.AsBytes());
    TSMCarteiraDigital carteiraDigital;
    TSMCashBack cashback;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const std::string cpf = cds.FieldByName("Passageiro_CPF").AsString();
        if (cds.FieldByName("Cashback_Id").AsInteger() == 0 || cpf.empty()) continue;
        const std::int32_t passagem = PassagemDaLinha(cds);
        if (passagem == 0) continue;
        const std::int32_t pessoa = ClienteDaPassagem(passagem, cpf);
        if (pessoa == 0) continue;

        // The read connection does not see a wallet written earlier in the caller's transaction; the
        // registration reads on the write connection and finds it.
        rpc::Out<std::int32_t> carteiraId;
        if (!carteiraDigital.ClientePossueCarteiraDigital(pessoa, carteiraId))
            carteiraDigital.CadastrarClienteCarteiraDigitalUsuario(pessoa, FSessao.Usuario_Id, carteiraId);
        if (*carteiraId == 0) continue;

        auto credito = std::make_shared<TGerarCashback>();
        credito->CarteiraDigital_Id = *carteiraId;
        credito->Cashback_Id = cds.FieldByName("Cashback_Id").AsInteger();
        credito->Usuario_Id = FSessao.Usuario_Id;
        credito->Seccionamento_Id = FSessao.Seccionamento_Id;
        credito->Passagem_Id = passagem;
        credito->Referencia_Id = passagem;
        credito->Tipo = "Cashback";
        credito->Valor = cds.FieldByName("Cashback_Valor").AsCurrency();
        credito->Utilizado = "NÃO";
        credito->DataOperacao = KorvaneServidor->DataHoraSeccionamento(FSessao.Seccionamento_Id);
        credito->DataValidade = rtl::IncMonth(rtl::DateOf(credito->DataOperacao), 12);
        credito->Percentual = cds.FieldByName("Cashback_Percentagem").AsCurrency();
        credito->Ativo = false;
        if (!cashback.GerarCreditoDigitalCashBack(credito)) GerarErro("Erro ao gerar crédito na carteira digital cash back");
    }
    return true;
}
