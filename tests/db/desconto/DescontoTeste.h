#pragma once
// What the discount module's database tests share: the module on a test session, stand-ins of its
// routines that record each call as text ("NULL" for NULL), and the reading of a data packet.
#include "common/ZuDesconto.h"
#include "common/uTipo/Desconto.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace descontotest {

using Textos = std::vector<std::string>;

using korvane::test::RecarregarRotina;

inline Textos Chamadas() { return korvane::test::ColumnRaw("SELECT Texto FROM DescontoEco.Chamada ORDER BY Id"); }

inline std::shared_ptr<TDescontoBusca> NovaBusca()
{
    auto b = std::make_shared<TDescontoBusca>();
    if (!b->Efetivo) b->Efetivo = std::make_shared<TZuDescontoRegra>();
    if (!b->Limite) b->Limite = std::make_shared<TZuDescontoRegra>();
    return b;
}

using korvane::test::Abrir;

} // namespace descontotest
