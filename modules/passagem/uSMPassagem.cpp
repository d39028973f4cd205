#include "modules/passagem/uSMPassagem.h"

#include "host/uSMContainer.h"

TSMPassagem::TSMPassagem() { DSServerModuleCreate(); }

TSMPassagem::~TSMPassagem() = default;

// A REST session hands its connections back between calls, so every method binds them again.
void TSMPassagem::DSServerModuleCreate()
{
    FConexaoGravacao = KorvaneServidor->ConexaoMysqlGravacao();
    FConexaoLeitura = KorvaneServidor->ConexaoMysqlLeitura();
}
