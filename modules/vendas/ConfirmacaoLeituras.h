#pragma once
// Reads of the point of sale's seat confirmation answered ahead, inside the call's reference-read
// scope (platform/db/LeiturasDeReferencia.h): the settings the call may read and the ids of the
// request's stops and agency, each kind in one statement at its first read instead of one statement a
// name or a code. Every branch of the batch is the single read itself, so each keeps its own answer.
#include <string>
#include <vector>

namespace confirmacao {

struct TPedidoConfirmacao;

// Registers the pre-readers for the rest of the scope.
void AnteciparLeituras(const TPedidoConfirmacao& Pedido);

// The settings the confirmation engine and the fare engine it calls may read.
const std::vector<std::string>& ParametrosDaConfirmacao();

} // namespace confirmacao
