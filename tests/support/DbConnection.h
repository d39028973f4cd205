#pragma once
// A connection to the test database's ZGV schema, as the data-access layer opens it.
#include "platform/db/Connection.h"
#include "tests/support/TestEnv.h"

#include <memory>

namespace korvane::test {

inline db::ConnectionSettings TestConnectionSettings(bool characterSetNamed = false)
{
    const auto& t = TestDb();
    db::ConnectionSettings s;
    s.Server = t.host;
    s.Port = t.port;
    s.UserName = t.user;
    s.Password = t.password;
    s.Database = "ZGV";
    s.CharacterSetNamed = characterSetNamed;
    return s;
}

inline std::unique_ptr<db::Connection> OpenTestConnection(bool characterSetNamed = false)
{
    auto c = std::make_unique<db::Connection>(TestConnectionSettings(characterSetNamed));
    c->Open();
    return c;
}

} // namespace korvane::test
