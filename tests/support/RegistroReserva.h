#pragma once
// The working record of a seat reservation as the point of sale fills it on the demo world: issuing
// and marking agency 0002 "Rodoviária do Tietê", employee SAT601 (Tereza, RMD type "1"), type "04",
// class "01", RMD series "A" of model "RMD".
#include "common/uCLPassagem.h"

#include <memory>

namespace korvane::test {

inline std::shared_ptr<TPassagem> RegistroReserva(int operacao = 0, bool sobrepor = false)
{
    auto p = std::make_shared<TPassagem>();
    p->SetOperacao(operacao);
    p->SetTipo("04");
    p->SetClassificacao("01");
    p->Agencia_Emitiu()->SetCodigo("0002");
    p->Agencia_Emitiu()->SetNome("Rodoviária do Tietê");
    p->Agencia_Marcou()->SetCodigo("0002");
    p->Operador_Emitiu()->SetCodigoSAT("SAT601");
    p->Operador_Emitiu()->SetNomeUsual("Tereza");
    p->Operador_Emitiu()->SetTipoRMD("1");
    p->Operador_Confirmou()->SetCodigoSAT("SAT601");
    p->RMD()->SetSerie("A");
    p->RMD()->SetModelo("RMD");
    p->PodeSobreporReserva = sobrepor;
    return p;
}

} // namespace korvane::test
