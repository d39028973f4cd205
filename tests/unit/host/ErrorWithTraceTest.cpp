// The text of an error for the service log: the message, then the call stack where an exception of
// the runtime was raised, innermost frame first.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// A validation of the business code: the call to the routine that raises is its last instruction.
[[gnu::noinline]] void ValidarPoltronaDeTeste(int poltrona)
{
    if (poltrona > 0) GerarErro("Poltrona indisponível");
}

[[gnu::noinline]] void LerQuantidadeDeTeste(const std::string& texto)
{
    volatile std::int32_t n = rtl::StrToInt(texto);
    (void)n;
}

// The log text of what the call raises, with the trace scope that a logging handler opens around
// the code it guards, or without one.
template <class F> std::string TextoDoErro(F&& chamada, bool rastrear = true)
{
    try {
        std::optional<rtl::ExceptionTraceScope> rastro;
        if (rastrear) rastro.emplace();
        chamada();
    } catch (const std::exception& e) {
        return host::ErrorWithTrace(e);
    }
    return "(sem erro)";
}

TEST(ErrorWithTrace, TheMessageIsFollowedByTheFramesOfTheRaisingPoint)
{
    const std::string texto = TextoDoErro([] { ValidarPoltronaDeTeste(12); });
    ASSERT_EQ(texto.rfind("Poltrona indisponível\n  0# ", 0), 0u) << texto;
    // The routine that raised, then its caller, in that order.
    const auto gerar = texto.find("GerarErro");
    const auto validar = texto.find("ValidarPoltronaDeTeste");
    ASSERT_NE(gerar, std::string::npos) << texto;
    ASSERT_NE(validar, std::string::npos) << texto;
    EXPECT_LT(gerar, validar) << texto;
    // A conversion error raised by the runtime names the runtime's routine and its caller, and not
    // the constructor of the exception class (inherited from Exception).
    const std::string conversao = TextoDoErro([] { LerQuantidadeDeTeste("doze"); });
    EXPECT_NE(conversao.find("rtl::StrToInt"), std::string::npos) << conversao;
    EXPECT_NE(conversao.find("LerQuantidadeDeTeste"), std::string::npos) << conversao;
    EXPECT_EQ(conversao.find("::Exception("), std::string::npos) << conversao;
    EXPECT_EQ(conversao.find("EConvertError::"), std::string::npos) << conversao;
}

// Outside a trace scope (a refused call of the business code) no stack is taken; scopes nest, and
// a scope covers only its own thread.
TEST(ErrorWithTrace, OnlyAnExceptionRaisedInsideATraceScopeCarriesItsStack)
{
    EXPECT_EQ(TextoDoErro([] { ValidarPoltronaDeTeste(12); }, false), "Poltrona indisponível");
    {
        rtl::ExceptionTraceScope fora;
        {
            rtl::ExceptionTraceScope dentro;
        }
        EXPECT_TRUE(rtl::ExceptionTraceScope::Active());
        EXPECT_NE(TextoDoErro([] { ValidarPoltronaDeTeste(12); }, false).find("ValidarPoltronaDeTeste"),
                  std::string::npos);
        std::string outraThread;
        std::thread([&] { outraThread = TextoDoErro([] { ValidarPoltronaDeTeste(12); }, false); }).join();
        EXPECT_EQ(outraThread, "Poltrona indisponível");
    }
    EXPECT_FALSE(rtl::ExceptionTraceScope::Active());
    EXPECT_EQ(TextoDoErro([] { ValidarPoltronaDeTeste(12); }, false), "Poltrona indisponível");
}

TEST(ErrorWithTrace, AnExceptionOfAnotherKindGivesItsMessageOnly)
{
    EXPECT_EQ(host::ErrorWithTrace(std::runtime_error("falha de fora")), "falha de fora");
}

} // namespace
