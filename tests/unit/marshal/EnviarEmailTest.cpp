// TEnviarEmail.Mensagem is a text builder: in JSON the runtime's TStringBuilder object, whose buffer
// FData may run past the text (spare capacity) and whose FLength, in UTF-16 units, ends the text.
#include "common/uTipo/Servico.h"
#include "platform/json/Marshal.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

std::shared_ptr<TEnviarEmail> Ler(const std::string& mensagem)
{
    return json::Unmarshal<TEnviarEmail>(boost::json::parse(
        R"({"type":"uTipo.TEnviarEmail","id":1,"fields":{"Remetente":"sac@korvane.com.br",)"
        R"("Destinatario":"financeiro@korvane.com.br","Assunto":"Pagamento excluído da venda 15","Mensagem":)" +
        mensagem + "}}"));
}

TEST(EnviarEmail, TheBodyIsWrittenAsTheRuntimesTextBuilder)
{
    auto email = std::make_shared<TEnviarEmail>();
    email->Remetente = "sac@korvane.com.br";
    email->Destinatario = "financeiro@korvane.com.br";
    email->Assunto = "Pagamento excluído da venda 15";
    email->Mensagem.AppendLine("Ação: exclusão 😀").Append("Fim");
    // "Ação: exclusão " is 15 units, the emoji 2 (a surrogate pair), CR LF 2, "Fim" 3.
    EXPECT_EQ(json::Serialize(json::Marshal(email)),
              R"({"type":"uTipo.TEnviarEmail","id":1,"fields":{"Remetente":"sac@korvane.com.br",)"
              R"("Destinatario":"financeiro@korvane.com.br","Assunto":"Pagamento excluído da venda 15",)"
              R"("Mensagem":{"type":"System.SysUtils.TStringBuilder","id":2,"fields":)"
              R"({"FData":"Ação: exclusão 😀\r\nFim","FLength":22,"FMaxCapacity":2147483647}}}})");

    auto back = json::Unmarshal<TEnviarEmail>(json::Marshal(email));
    EXPECT_EQ(back->Mensagem.ToString(), "Ação: exclusão 😀\r\nFim");
    EXPECT_EQ(back->Assunto, email->Assunto);
}

TEST(EnviarEmail, TheBodyIsReadFromEitherFormOfTheBuilderOrAsPlainText)
{
    const struct {
        const char* mensagem;
        const char* texto;
    } casos[] = {
        // The buffer as a string, longer than the text: its spare capacity is not part of it.
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":)"
         R"({"FData":"Linha 1\r\nLinha 2\u0000\u0000\u0000lixo","FLength":16,"FMaxCapacity":2147483647}})",
         "Linha 1\r\nLinha 2"},
        // FLength counts UTF-16 units: the emoji is two.
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":{"FData":"Olá 😀 fim","FLength":6}})",
         "Olá 😀"},
        // Older runtimes hold the buffer as an array of characters.
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":)"
         R"({"FData":["S","ã","o","\u0000"],"FLength":3,"FMaxCapacity":2147483647}})",
         "São"},
        // Without FLength the whole buffer is the text; an empty builder; the plain text; null.
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":{"FData":"abc"}})", "abc"},
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":{"FData":"","FLength":0}})", ""},
        {R"("Corpo em texto")", "Corpo em texto"},
        {"null", ""},
    };
    for (const auto& c : casos) {
        auto email = Ler(c.mensagem);
        EXPECT_EQ(email->Mensagem.ToString(), c.texto) << c.mensagem;
        EXPECT_EQ(email->Remetente, "sac@korvane.com.br");
    }
}

TEST(EnviarEmail, ABodyThatIsNotATextBuilderIsRefused)
{
    const struct {
        const char* mensagem;
        const char* erro;
    } casos[] = {
        {"12", "Invalid JSON value for field Mensagem of uTipo.TEnviarEmail"},
        {R"({"type":"System.Classes.TStringList","id":2,"fields":{}})", "Invalid class typecast"},
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":{"FData":7,"FLength":1}})",
         "Invalid JSON value for field FData of System.SysUtils.TStringBuilder"},
        {R"({"type":"System.SysUtils.TStringBuilder","id":2,"fields":{"FData":"a","FLength":-1}})",
         "Invalid JSON value for field FLength of System.SysUtils.TStringBuilder"},
    };
    for (const auto& c : casos) {
        try {
            Ler(c.mensagem);
            ADD_FAILURE() << c.mensagem;
        } catch (const json::EConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.erro) << c.mensagem;
        } catch (const json::EInvalidCast& e) {
            EXPECT_EQ(std::string(e.what()), c.erro) << c.mensagem;
        }
    }
}

} // namespace
