#pragma once
// An end-to-end suite on one server: the e2e reset (the web user "web" / "Senha", agency "001" with
// terminal 7) and the suite's own rows before the server starts, the server stopped and the rows
// cleared after the suite; REST calls as the web user and the error text of an answer.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace e2e {

class SuiteServidor : public ::testing::Test {
protected:
    static void Iniciar(const std::string& executavel = KORVANE_SERVIDOR_TESTE_PATH,
                        const std::function<void()>& preparar = {})
    {
        ResetTables();
        if (preparar) preparar();
        servidor_ = new Servidor(executavel);
    }
    static void Parar(const std::function<void()>& limpar = {})
    {
        delete servidor_;
        servidor_ = nullptr;
        if (limpar) limpar();
    }

    // POST of {"_parameters": entradas} to /datasnap/rest/<classe>/"<metodo>"/ as the web user.
    static RawHttpReply PostRest(const std::string& classe, const std::string& metodo, boost::json::array entradas)
    {
        using namespace std::chrono_literals;
        return HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/",
                            {{"Authorization", Basic("web", "Senha")}},
                            boost::json::serialize(boost::json::object{{"_parameters", std::move(entradas)}}), 30s);
    }

    // The answer's "error" text, or `semErro` when it has none.
    static std::string Erro(const boost::json::value& r, const std::string& semErro = "(sem erro)")
    {
        return r.as_object().contains("error") ? std::string(r.at("error").as_string()) : semErro;
    }

    static inline Servidor* servidor_ = nullptr;
};

} // namespace e2e
