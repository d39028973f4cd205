#pragma once
// What the look-up module's end-to-end tests share: one korvane-servidor per test suite on the test
// tables plus the suite's own rows, the web client's credentials, and a packet's bytes from JSON.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace e2e {

// The server runs for the suite, on the test tables (the web user "web" / "Senha", agency "001"
// (Id 3) with terminal 7) and the rows of Dados (SQL text, a const char* or a std::string).
template <const auto& Dados>
class EventoNoServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ResetTables();
        korvane::test::ExecRaw(Dados);
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static inline Servidor* servidor_ = nullptr;
};

// A data packet as the wire carries it: an array of byte numbers.
inline rtl::TBytes Bytes(const boost::json::value& v)
{
    rtl::TBytes out;
    for (const auto& b : v.as_array()) out.push_back(static_cast<std::uint8_t>(b.to_number<int>()));
    return out;
}

// One field of a packet as a client reads it: name, type, size and the first row's value as text.
struct CampoEsperado {
    const char* nome;
    data::TFieldType tipo;
    int tamanho;
    const char* valor;
};

// The packet's fields, in order, against the expected ones.
inline void ConferirCampos(const data::TClientDataSet& cds, std::span<const CampoEsperado> esperado)
{
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(esperado.size()));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), esperado[i].tipo) << esperado[i].nome;
        EXPECT_EQ(cds.Fields(i).Size(), esperado[i].tamanho) << esperado[i].nome;
        EXPECT_EQ(cds.Fields(i).AsString(), esperado[i].valor) << esperado[i].nome;
    }
}

} // namespace e2e
