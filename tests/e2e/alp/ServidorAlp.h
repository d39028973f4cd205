#pragma once
// The ALP end-to-end tests' fixture: korvane-servidor on the test database after the e2e reset (agency
// "001", Id 3), a web client over REST and a point of sale over TCP, with the readers of their answers.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace alpe2e {

namespace bj = boost::json;
using namespace std::chrono_literals;

class ServidorAlp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    // GET /datasnap/rest/<caminho>.
    static e2e::RawHttpReply Get(const std::string& caminho)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "GET", "/datasnap/rest/" + caminho, Web(), "", 20s);
    }
    // POST of {"_parameters": inputs} to /datasnap/rest/<Classe>/"<Metodo>"/.
    static e2e::RawHttpReply Post(const std::string& classe, const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 20s);
    }
    // A point of sale's TCP session (terminal 7).
    static std::unique_ptr<e2e::TcpClient> Pdv()
    {
        auto pdv = std::make_unique<e2e::TcpClient>(servidor_->TcpPort);
        const bj::value r = pdv->Connect(e2e::Pdv("GUICHE-01", "7"));
        EXPECT_TRUE(r.is_object() && r.as_object().contains("session")) << bj::serialize(r);
        return pdv;
    }

    // The first result of {"result":[...]}, or the answer itself (a REST body).
    static bj::value Resultado(const bj::value& resposta)
    {
        return resposta.is_object() && resposta.as_object().contains("result") ? resposta.at("result").at(0) : resposta;
    }
    static double Numero(const bj::value& v) { return v.is_double() ? v.as_double() : static_cast<double>(v.to_number<std::int64_t>()); }
    // The packet of an answer, opened: {"result":[packet]} over TCP, the packet itself over REST.
    static std::unique_ptr<data::TClientDataSet> Pacote(const bj::value& resposta)
    {
        auto cds = std::make_unique<data::TClientDataSet>();
        cds->SetData(rpc::BytesFromJson(Resultado(resposta)));
        return cds;
    }
    static std::vector<std::string> Campos(const data::TClientDataSet& cds)
    {
        std::vector<std::string> nomes;
        for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
        return nomes;
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

// The change packets of the provider (tests/support/PacoteDelta.h), at any depth.
namespace delta = korvane::test::delta;

} // namespace alpe2e
