#pragma once
// The pricing request that a published method was given. A client may send none (a null object):
// that is refused with a message, never read.
#include "common/ZuDialogs.h"
#include "common/uTipo/Tarifa.h"

#include <memory>

namespace precificacao {

inline TConsPrecificacaoV2& PedidoInformado(const std::shared_ptr<TConsPrecificacaoV2>& pedido, const char* parametro)
{
    return ParametroInformado(pedido, parametro);
}

} // namespace precificacao
