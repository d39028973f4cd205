// The tests' database for FakeBPe::GravarNoBanco. Apart from FakeBPe.cpp so that the fake's library
// (korvane_fake_bpe, also linked by the stand-alone korvane-bpe-falso) needs nothing of the test support.
#include "tests/fakes/FakeBPe.h"

#include "tests/support/TestEnv.h"

namespace fakes {

BancoBPe BancoBPe::DoAmbiente()
{
    const korvane::test::DbSettings& t = korvane::test::TestDb();
    BancoBPe b;
    b.Host = t.host;
    b.Porta = t.port;
    b.Usuario = t.user;
    b.Senha = t.password;
    b.Socket = t.socket;
    return b;
}

} // namespace fakes
