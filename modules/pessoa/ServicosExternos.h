#pragma once
// What the people module's two outside services (the maker's sales API and the marketing platform)
// share: the request settings and the one-line description of a failure for the logs.
#include "common/uRest.h"

#include <string>

namespace pessoa {

// 60 s for the connection and the whole exchange (shortened in tests), certificates verified against
// the system's store or the configured CA file, TLS 1.2 or later.
TOpcoesRequisicaoRest OpcoesServicoExterno();

// A failed request in words that carry neither the address nor any header: the kind of failure and,
// for a socket error, its number and the system's text for it.
std::string DescreverFalha(const ERequisicaoRest& e);

// The base address and the operation path joined by exactly one "/" from the base's side.
std::string JuntarEndereco(const std::string& base, const std::string& caminho);

} // namespace pessoa
