/*
 * Builds the object tree behind the BPe transfer classes and emits their marshalling code. The
 * constructors create the nested objects and lists, so a default-constructed TZuClassBPe is
 * complete down to the addresses, passengers and tax values, with no null pointer to test. The
 * JSON_INSTANTIATE lines stand here because this source includes MarshalImpl.h, which the header
 * leaves out.
 */
#include "modules/bpe/uClassBPe.h"

#include "platform/json/MarshalImpl.h"
#include "platform/rtl/Exceptions.h"

TZuCLassBPe_Emitente::TZuCLassBPe_Emitente()
{
    Fendereco = std::make_shared<TZuClassBPe_Endereco>();
}

TZuClassBPe_Comprador::TZuClassBPe_Comprador()
{
    FEndereco = std::make_shared<TZuClassBPe_CompradorEndereco>();
}

TZuClassBPe_Agencia::TZuClassBPe_Agencia()
{
    Fendereco = std::make_shared<TZuClassBPe_Endereco>();
}

TZuClassBPe_Valor::TZuClassBPe_Valor()
{
    FComponentes = std::make_shared<json::TObjectList<TZuClassBPe_ValorComponente>>();
}

TZuClassBPe_Passagem::TZuClassBPe_Passagem()
{
    FPassageiro = std::make_shared<TZuClassBPe_Passageiro>();
}

TZuClassBPe_ICMS::TZuClassBPe_ICMS()
{
    FICMS = std::make_shared<TZuClassBPe_TipoICMS>();
}

// The card object is created for any payment, cash included, so a non-null Cartao says nothing
// about how the passenger paid.
TZuClassBPe_Pagamento::TZuClassBPe_Pagamento()
{
    FCartao = std::make_shared<TZuClassBPe_PagamentoCartao>();
}

// Creates fourteen objects and two lists in the order of the header's fields. Nested constructors
// run in turn: each of the two Passagem objects gets its own Passageiro. The lists receive no
// elements here.
TZuClassBPe::TZuClassBPe()
{
    FIdentificacao = std::make_shared<TZuClassBPe_Identificacao>();
    FValor = std::make_shared<TZuClassBPe_Valor>();
    FPassagemSubstituida = std::make_shared<TZuClassBPe_Passagem>();
    FViagem = std::make_shared<TZuClassBPe_Viagem>();
    FTrocarPoltrona = std::make_shared<TZuClassBPe_TrocarPoltrona>();
    FCancelado = std::make_shared<TZuClassBPe_Cancelado>();
    FEmitente = std::make_shared<TZuCLassBPe_Emitente>();
    FPagamento = std::make_shared<json::TObjectList<TZuClassBPe_Pagamento>>();
    FComprador = std::make_shared<TZuClassBPe_Comprador>();
    FLTrechoaTrecho = std::make_shared<json::TObjectList<TZuClassBPe_Trecho>>();
    FImpostos = std::make_shared<TZuClassBPe_ICMS>();
    FNaoEmbarcou = std::make_shared<TZuClassBPe_NaoEmbarcou>();
    FInformacoesAdicionais = std::make_shared<TZuClassBPe_InformacoesAdicionais>();
    FAgencia = std::make_shared<TZuClassBPe_Agencia>();
    FPassagem = std::make_shared<TZuClassBPe_Passagem>();
    FResposta = std::make_shared<TZuClassBPe_Resposta>();
}

// Kept out of the JSON_TRANSFER_CLASS field list, as is UF below, so marshalling by fields does
// not reach the throw; a direct call raises for any object.
std::string TZuClassBPe_ICMS::TipoDescricao() const { throw rtl::Exception("Função não criada."); }

std::string TZuClassBPe_Resposta::UF() const { throw rtl::Exception("Não incrementado..."); }

// Nested classes come before their holders. A class added to the header needs its own line here.
JSON_INSTANTIATE(TZuClassBPe_Identificacao)
JSON_INSTANTIATE(TZuClassBPe_Endereco)
JSON_INSTANTIATE(TZuCLassBPe_Emitente)
JSON_INSTANTIATE(TZuClassBPe_CompradorEndereco)
JSON_INSTANTIATE(TZuClassBPe_Comprador)
JSON_INSTANTIATE(TZuClassBPe_Passageiro)
JSON_INSTANTIATE(TZuClassBPe_Agencia)
JSON_INSTANTIATE(TZuClassBPe_Viagem)
JSON_INSTANTIATE(TZuClassBPe_ValorComponente)
JSON_INSTANTIATE(TZuClassBPe_Valor)
JSON_INSTANTIATE(TZuClassBPe_Passagem)
JSON_INSTANTIATE(TZuClassBPe_TipoICMS)
JSON_INSTANTIATE(TZuClassBPe_ICMS)
JSON_INSTANTIATE(TZuClassBPe_PagamentoCartao)
JSON_INSTANTIATE(TZuClassBPe_Pagamento)
JSON_INSTANTIATE(TZuClassBPe_Trecho)
JSON_INSTANTIATE(TZuClassBPe_Cancelado)
JSON_INSTANTIATE(TZuClassBPe_NaoEmbarcou)
JSON_INSTANTIATE(TZuClassBPe_TrocarPoltrona)
JSON_INSTANTIATE(TZuClassBPe_InformacoesAdicionais)
JSON_INSTANTIATE(TZuClassBPe_Resposta)
JSON_INSTANTIATE(TZuClassBPe)
