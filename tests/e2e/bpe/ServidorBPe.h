#pragma once
// What the BPe suites of tests/e2e share: one korvane-servidor per suite, started once the suite's
// rows are in (e2e::ResetTables gives the web user "web" / "Senha" and agency "001", Id 3, with
// terminal 7), its REST calls of the BPe module with the web user's credentials, and a packet as the
// byte array the wire carries.
#include "platform/rtl/Variant.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace e2ebpe {

namespace bj = boost::json;

class SuiteBPe : public ::testing::Test {
protected:
    static void IniciarServidor() { servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH); }
    static void PararServidor()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    // GET of a TSMBPe method's path; the answer's JSON.
    static bj::value Rest(const std::string& caminho)
    {
        auto r = e2e::Get(servidor_->HttpPort, "/datasnap/rest/TSMBPe/" + caminho, Web());
        EXPECT_EQ(r.Status, 200) << r.Body;
        return bj::parse(r.Body);
    }
    static bj::value Bytes(const rtl::TBytes& b)
    {
        bj::array a;
        for (auto x : b) a.push_back(x);
        return a;
    }
    static inline e2e::Servidor* servidor_ = nullptr;
};

} // namespace e2ebpe
