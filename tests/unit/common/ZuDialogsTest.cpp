#include "common/ZuDialogs.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The message and class name of what `f` raises.
template <class F>
std::pair<std::string, std::string> Raised(F&& f)
{
    try {
        f();
    } catch (const rtl::Exception& e) {
        return {e.Message(), e.ClassName()};
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

TEST(ZuDialogsErros, RaisePlainExceptionsWithTheMessage)
{
    EXPECT_EQ(Raised([] { GerarErro("Poltrona ocupada"); }),
              std::make_pair(std::string("Poltrona ocupada"), std::string("Exception")));
    EXPECT_EQ(Raised([] { GerarErroFmt("Parametro não configurado: %s", {"X"}); }).first,
              "Parametro não configurado: X");
    EXPECT_EQ(Raised([] { GerarErroFmt("Agência %d: %s", {12, "fechada"}); }).first, "Agência 12: fechada");
    EXPECT_EQ(Raised([] { GerarErroCampo(nullptr, "Informe o CPF"); }),
              std::make_pair(std::string("Informe o CPF"), std::string("Exception")));
    EXPECT_EQ(Raised([] { GerarErroCampoFmt(nullptr, "Campo %s obrigatório", {"Nome"}); }).first,
              "Campo Nome obrigatório");
}

TEST(ZuDialogsErros, GerarErroRemotoDropsOnlyTheRemotePrefix)
{
    struct Caso {
        const char* recebida;
        const char* levantada;
    };
    const Caso casos[] = {
        {"Remote error: Poltrona ocupada", "Poltrona ocupada"},
        {"Remote error: Seção inválida", "Seção inválida"},
        {"Poltrona ocupada", "Poltrona ocupada"},
        {"Remoto: falha na conexão", "Remoto: falha na conexão"},
        {"remote error: minúsculas", "remote error: minúsculas"},
        {"Remote", ""},
        {"", ""},
    };
    for (const Caso& c : casos) {
        const auto [mensagem, classe] = Raised([&] { GerarErroRemoto(c.recebida); });
        EXPECT_EQ(mensagem, c.levantada) << c.recebida;
        EXPECT_EQ(classe, "Exception");
    }
}

class ZuDialogsCaixas : public ::testing::Test {
protected:
    std::vector<std::string> linhas_;
    void SetUp() override
    {
        SetZuDialogLog([this](const std::string& linha) { linhas_.push_back(linha); });
    }
    void TearDown() override { SetZuDialogLog({}); }
};

TEST_F(ZuDialogsCaixas, AvisoWritesToTheSink)
{
    Aviso("Impressora sem papel");
    ASSERT_EQ(linhas_.size(), 1u);
    EXPECT_NE(linhas_[0].find("Impressora sem papel"), std::string::npos);
}

TEST_F(ZuDialogsCaixas, TimerDialogAnswersTheCancelResultAtOnce)
{
    TZuTimerMsgDlg dlg;
    EXPECT_EQ(dlg.Msg, "");
    EXPECT_EQ(dlg.DlgType, mtInformation);
    EXPECT_EQ(dlg.Buttons, TMsgDlgButtons{mbOK});
    EXPECT_EQ(dlg.HelpCtx, 0);
    EXPECT_EQ(dlg.Interval, 5000u);

    dlg.Msg = "Sessão encerrada";
    dlg.Buttons = {mbYes, mbNo};
    dlg.Interval = 600000; // ten minutes: the call must not wait for it
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(dlg.Execute(), mrCancel);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
    ASSERT_EQ(linhas_.size(), 1u);
    EXPECT_NE(linhas_[0].find("Sessão encerrada"), std::string::npos);

    EXPECT_EQ(TZuTimerMsgDlg::ClassExecute("Confirma?", mtConfirmation, {mbOK, mbCancel}, 7, 600000), mrCancel);
    ASSERT_EQ(linhas_.size(), 2u);
    EXPECT_NE(linhas_[1].find("Confirma?"), std::string::npos);
}

TEST(ZuDialogsBotoes, ButtonSets)
{
    TMsgDlgButtons b{mbYes, mbNo};
    EXPECT_TRUE(b.Contains(mbYes));
    EXPECT_FALSE(b.Contains(mbOK));
    b.Include(mbOK);
    b.Exclude(mbYes);
    EXPECT_EQ(b, (TMsgDlgButtons{mbNo, mbOK}));
    EXPECT_TRUE(TMsgDlgButtons{}.Empty());
}

} // namespace
