#include "common/uCLPassagem.h"

#include "common/ZuUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/json/MarshalImpl.h"

TPassagem::TPassagem()
{
    FOrigem = std::make_shared<TSeccionamentoClass>();
    FDestino = std::make_shared<TSeccionamentoClass>();
    FEmbarque = std::make_shared<TSeccionamentoClass>();
    FDesembarque = std::make_shared<TSeccionamentoClass>();
    FAgencia_Emitiu = std::make_shared<TSeccionamentoClass>();
    FAgencia_Marcou = std::make_shared<TSeccionamentoClass>();
    FOperador_Emitiu = std::make_shared<TFuncionarioClass>();
    FOperador_Confirmou = std::make_shared<TFuncionarioClass>();
    FOperador_Digitou = std::make_shared<TFuncionarioClass>();
    FOperador_Reservou = std::make_shared<TFuncionarioClass>();
    FRMD = std::make_shared<TRMD>();
    FPassageiro = std::make_shared<uCLPassagem::TPassageiro>();
    FClassificacao = "02"; // Passagem_Id, Balsa and ExcessoBagagem start at 0
}

TConfirmacaoParam::TConfirmacaoParam()
{
    Impresso = std::make_shared<TImpressoPersistent>();
    ImpressoClone = std::make_shared<TImpressoPersistent>();
    Sessao = std::make_shared<TSessao>();
}

std::string TPassagem::TipoSI() const { return rtl::Trim(FTipoSI).empty() ? "00" : FTipoSI; }

std::string TPassagem::Viagem_Sentido() const { return IgualTexto(FViagem_Sentido, "Ida") ? "1" : "2"; }

JSON_INSTANTIATE(TPassagem)
JSON_INSTANTIATE(TConfirmacaoParam)
JSON_INSTANTIATE(TPoltrona)
JSON_INSTANTIATE(TSeccionamentoClass)
JSON_INSTANTIATE(TFuncionarioClass)
JSON_INSTANTIATE(TRMD)
JSON_INSTANTIATE(uCLPassagem::TPassageiro)
