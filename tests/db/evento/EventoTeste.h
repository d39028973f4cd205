#pragma once
// What the look-up module's database tests share: a fixture whose suite loads its rows once and whose
// tests each run as a session, and the reading of a returned data packet.
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvane::test {

// A test suite on the rows of Dados (SQL text deleting and inserting the tables it uses).
template <const auto& Dados>
class EventoComDados : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(Dados); }

    SessaoDeTeste sessao;
    TSMEvento evento;
};

using korvane::test::Abrir;

// The values of one column of every row of a packet, as text.
inline std::vector<std::string> Coluna(const rtl::Variant& pacote, const std::string& campo)
{
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (cds->First(); !cds->Eof(); cds->Next()) out.push_back(cds->FieldByName(campo).AsString());
    return out;
}

} // namespace korvane::test
