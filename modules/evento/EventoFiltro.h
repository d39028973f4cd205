#pragma once
// The structured `Filtro` of the look-ups lives in host/ (host/uFiltroEstruturado.h), where the main
// module's SQL component wrappers read it too; TSMEvento keeps its own names for it.
#include "host/uFiltroEstruturado.h"

namespace evento {

using host::LerFiltro;
using host::ModeloFiltroSetor;
using host::ReferenciaDeColunaValida;
using host::TextoParaMensagem;
using host::TFiltroEstruturado;

} // namespace evento
