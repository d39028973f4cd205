#include "common/uCLEncomenda.h"

#include "platform/json/MarshalImpl.h"

TEncomendaDevolucao::TEncomendaDevolucao()
    : AgenciaEmitente(std::make_shared<TSeccionamento>()), AgenteEmitente(std::make_shared<TPessoaFuncionario>())
{
}

TEncomenda::TEncomenda()
    : AgenciaEmitente(std::make_shared<TSeccionamento>()), AgenteEmitente(std::make_shared<TPessoaFuncionario>()),
      Remetente(std::make_shared<TPessoa>()), Destinatario(std::make_shared<TPessoa>()),
      Devolucao(std::make_shared<TEncomendaDevolucao>())
{
    DataRegistro = rtl::Now();
    HoraRegistro = DataRegistro;
}

TExpedicao::TExpedicao()
    : Seccionamento_Inicial(std::make_shared<TSeccionamento>()), Seccionamento_Final(std::make_shared<TSeccionamento>()),
      Linha(std::make_shared<TLinha>())
{
}

JSON_INSTANTIATE(TEncomendaDevolucao)
JSON_INSTANTIATE(TEncomenda)
JSON_INSTANTIATE(TExpedicao)
