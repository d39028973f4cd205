// The structured `Filtro` of the look-ups: what it accepts, the SQL and the bound values it gives,
// and what it refuses.
#include "modules/evento/EventoFiltro.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <gtest/gtest.h>

using evento::LerFiltro;

namespace {

// Fills the three placeholders of the module's own agency restriction. The ids go in as plain
// text, so a test can also put something that is no id in their place, such as "1 OR 1=1".
std::string Setor(const std::string& coluna, const std::string& secc, const std::string& usuario)
{
    // Replacing one occurrence would not do: the filled text names the column at least twice, once
    // compared with the id and once before IN (SELECT.
    std::string t = rtl::StringReplace(evento::ModeloFiltroSetor(), "<CampoSeccionamento_Id>", coluna, rtl::rfReplaceAll);
    t = rtl::StringReplace(t, "<Seccionamento_Id>", secc, rtl::rfReplaceAll);
    return rtl::StringReplace(t, "<Usuario_Id>", usuario, rtl::rfReplaceAll);
}

TEST(EventoFiltro, EmptyMeansNoRestriction)
{
    // A blank filter must give empty SQL, because a real one comes back with its own leading " AND
    // (" and closing parenthesis.
    for (const char* vazio : {"", "   ", "\t\r\n"}) {
        auto f = LerFiltro(vazio);
        EXPECT_EQ(f.Sql, "");
        EXPECT_TRUE(f.Parametros.empty());
    }
}

TEST(EventoFiltro, ConditionsBecomeBoundParameters)
{
    // One filter text, the SQL it must turn into, and the literals in the order they stand in the
    // text.
    struct Caso {
        const char* filtro;
        const char* sql;
        std::vector<std::string> valores; // each value as text
    };
    // Literals leave the SQL and are numbered from left to right: in the second case 'Garagem'
    // becomes :Filtro1 and 3 becomes :Filtro2, while the leading AND is absorbed by the wrapper.
    // Operators and keywords come out in one spelling, so != is written <> and "is null" is
    // written IS NULL.
    const Caso casos[] = {
        {"UF.Sigla = 'SP'", " AND (UF.Sigla = :Filtro1)", {"SP"}},
        {"AND Seccionamento.Tipo <> 'Garagem' AND Id >= 3", " AND (Seccionamento.Tipo <> :Filtro1 AND Id >= :Filtro2)",
         {"Garagem", "3"}},
        {"Nome != 'O''Brien'", " AND (Nome <> :Filtro1)", {"O'Brien"}},
        {"Nome  LIKE  'São  %'", " AND (Nome LIKE :Filtro1)", {"São  %"}},
        {"Pais_Id IS NOT NULL and Regiao_Id is null", " AND (Pais_Id IS NOT NULL AND Regiao_Id IS NULL)", {}},
        {"Id NOT IN (1, 2,3)", " AND (Id NOT IN (:Filtro1, :Filtro2, :Filtro3))", {"1", "2", "3"}},
        {"Valor < -1.5", " AND (Valor < :Filtro1)", {"-1,5"}},
        // SQL inside a value stays a value.
        {"Nome = 'x''; DROP TABLE UF; --'", " AND (Nome = :Filtro1)", {"x'; DROP TABLE UF; --"}},
    };
    for (const Caso& c : casos) {
        auto f = LerFiltro(c.filtro);
        EXPECT_EQ(f.Sql, c.sql) << c.filtro;
        // This has to be an ASSERT, since the loop below indexes Parametros by the expected count.
        ASSERT_EQ(f.Parametros.size(), c.valores.size()) << c.filtro;
        for (std::size_t i = 0; i < c.valores.size(); ++i) {
            // Names count from 1 while the vector counts from 0, so Parametros[0] is Filtro1.
            EXPECT_EQ(f.Parametros[i].Name, "Filtro" + std::to_string(i + 1));
            // The -1.5 case reads back as "-1,5", which shows it was bound as a number and not
            // kept as the text of the filter.
            EXPECT_EQ(f.Parametros[i].Value.AsString(), c.valores[i]) << c.filtro;
        }
    }
}

TEST(EventoFiltro, TheAgencyRestrictionTakesItsIdsAsIntegers)
{
    auto f = LerFiltro(Setor("Seccionamento.Id", "12", "345") + " AND UF.Sigla = 'PR'");
    // Two parameters come from the restriction and one from the UF condition. A user id that
    // stands more than once in the template still yields a single parameter.
    ASSERT_EQ(f.Parametros.size(), 3u);
    EXPECT_EQ(f.Parametros[0].Name, "FiltroSetor_Seccionamento_Id");
    EXPECT_EQ(f.Parametros[0].Value.AsInteger(), 12);
    EXPECT_EQ(f.Parametros[1].Name, "FiltroSetor_Usuario_Id");
    EXPECT_EQ(f.Parametros[1].Value.AsInteger(), 345);
    EXPECT_EQ(f.Parametros[2].Value.AsString(), "PR");
    EXPECT_NE(f.Sql.find("Seccionamento.Id = :FiltroSetor_Seccionamento_Id OR Seccionamento.Id IN (SELECT"),
              std::string::npos)
        << f.Sql;
    // The user id may reach the database as a bound value, not as part of the SQL text.
    EXPECT_EQ(f.Sql.find("345"), std::string::npos);
    // The restriction's two parameters count in the numbering, so the next literal is Filtro3 and
    // not Filtro1.
    EXPECT_NE(f.Sql.find(" AND UF.Sigla = :Filtro3)"), std::string::npos) << f.Sql;

    // Spacing may differ from the template.
    std::string espacado = rtl::StringReplace(Setor("Agencia_Id", "1", "2"), " ", "  \n ", rtl::rfReplaceAll);
    EXPECT_EQ(LerFiltro(espacado).Parametros.size(), 2u);

    // Inside a quoted text it is a value like any other.
    const std::string citado = Setor("Id", "1", "2");
    f = LerFiltro("Nome = '" + citado + "'");
    // The restriction is recognised outside quotes; here its full text is one string literal and
    // gives one value.
    EXPECT_EQ(f.Sql, " AND (Nome = :Filtro1)");
    ASSERT_EQ(f.Parametros.size(), 1u);
    EXPECT_EQ(f.Parametros[0].Value.AsString(), citado);
}

TEST(EventoFiltro, AnyOtherTextIsRefused)
{
    // The null pointer ends the loop below, so a new case must go before it.
    const char* recusados[] = {
        "1 = 1",                                   // no column on the left
        "UF.Sigla = 'SP' OR 1 = 1",                // OR outside the agency restriction
        "UF.Sigla = 'SP'; DELETE FROM UF",         // a second statement
        "UF.Sigla = (SELECT Sigla FROM UF)",       // a subquery as value
        "UF.Sigla = Nome",                         // a column as value
        "UF.Sigla = 'SP",                          // an open quote
        "Tabela.Coluna.Outra = 1",                 // more than one dot
        "UF.Sigla = 'SP' --",                      // a comment
        "SLEEP(5) = 0",                            // a function
        "Id IN ()",                                // an empty list
        "Id = 1 AND \x01SETOR\x01",                // control characters
        // the agency restriction with a text in place of an id, or two different user ids
        nullptr,
    };
    for (const char** r = recusados; *r; ++r) {
        try {
            LerFiltro(*r);
            ADD_FAILURE() << "accepted: " << *r;
        } catch (const rtl::Exception& e) {
            // The refused text comes back whole, as these cases are all shorter than the 200
            // characters at which the echo is cut.
            EXPECT_EQ(std::string(e.what()), std::string("Filtro não aceito: ") + *r);
        }
    }
    EXPECT_THROW(LerFiltro(Setor("Id", "1 OR 1=1", "2")), rtl::Exception);
    std::string dois = Setor("Id", "1", "2");
    // Changes the last user id alone, so the restriction carries 2 in one place and 3 in another
    // and no single parameter could serve both.
    dois.replace(dois.rfind("= 2"), 3, "= 3");
    EXPECT_THROW(LerFiltro(dois), rtl::Exception);
}

TEST(EventoFiltro, ColumnReferences)
{
    // The limit of 64 holds for each side of the dot: 64 + 1 + 64 characters pass, while 65 on
    // either side fail.
    const std::string n64(64, 'N');
    for (const std::string& ok : {std::string("Id"), std::string("Seccionamento.Id"),
                                  std::string("Agencia_2.Seccionamento_Id"), n64, n64 + "." + n64})
        EXPECT_TRUE(evento::ReferenciaDeColunaValida(ok)) << ok;
    for (const std::string& ruim :
         {std::string(""), std::string("A.B.C"), std::string("Id "), std::string("Id'"), std::string("A."),
          std::string(".A"), std::string("Id;"), std::string("A B"), n64 + "N", "A." + n64 + "N",
          std::string(100000, 'A'), std::string(100000, 'A') + "'", std::string(50000, 'A') + "." + std::string(50000, 'A')})
        EXPECT_FALSE(evento::ReferenciaDeColunaValida(ruim)) << ruim.substr(0, 80);
}

// Repeats a whole string, which "ç" needs: it takes two bytes in UTF-8, and the std::string(n, c)
// constructor repeats a single byte.
std::string Repetir(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Turns the outcome into one string, the refusal's message or "accepted", so that both can be
// compared with EXPECT_EQ.
std::string Mensagem(const std::string& filtro)
{
    try {
        LerFiltro(filtro);
    } catch (const rtl::Exception& e) {
        return e.what();
    }
    return "accepted";
}

// Texts far longer than any client sends are refused unread, echoed by their first 200 characters.
TEST(EventoFiltro, HugeTextsAreRefusedWithAShortEcho)
{
    std::string lista = "Id IN (1";
    while (lista.size() < 100000) lista += ", 1";
    const std::string textos[] = {
        "AND " + std::string(100000, 'a') + " = 1",
        std::string(100000, '('),
        std::string(50000, '(') + "Id = 1" + std::string(50000, ')'),
        lista + ")",
        "Nome = '" + std::string(100000, 'x') + "'",
        "Nome = '" + std::string(100000, '\'') + "'",
        Setor("Id", "1", "2") + " AND " + std::string(100000, ' ') + "Id = 1",
    };
    for (const std::string& t : textos) {
        // Guards the table itself: a text of 8192 characters or fewer would be parsed and would
        // not test the length refusal.
        ASSERT_GT(t.size(), 8192u);
        EXPECT_EQ(Mensagem(t), "Filtro não aceito: " + t.substr(0, 200) + "…") << t.substr(0, 80);
    }
    // The echo is cut between characters, never inside one.
    EXPECT_EQ(Mensagem("Nome = '" + Repetir("ç", 10000) + "'"),
              "Filtro não aceito: Nome = '" + Repetir("ç", 192) + "…");
    // The cut counts characters, not bytes. In the case above, 8 characters of prefix and 192 of
    // "ç" make 200, though they take 392 bytes. Exactly 200 stay whole; 201 lose one and gain the
    // ellipsis.
    EXPECT_EQ(evento::TextoParaMensagem(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(evento::TextoParaMensagem(std::string(201, 'a')), std::string(200, 'a') + "…");
}

// Up to the limit the text is read in one pass, however long its lists, texts or names.
TEST(EventoFiltro, LongTextsWithinTheLimitAreRead)
{
    // Starts at 8 characters and grows by 3, so it stops at 8180 after 2724 additions, with 2725
    // values. The closing parenthesis makes 8181, still within 8192.
    std::string lista = "Id IN (1";
    int valores = 1;
    while (lista.size() < 8180) lista += ", 2", ++valores;
    lista += ")";
    auto f = LerFiltro(lista);
    EXPECT_EQ(f.Parametros.size(), static_cast<std::size_t>(valores));
    // The first parenthesis closes the IN list and the second the wrapper around the whole filter.
    EXPECT_TRUE(f.Sql.ends_with(", :Filtro" + std::to_string(valores) + "))")) << f.Sql.substr(f.Sql.size() - 40);

    // The prefix takes 8 characters and the closing quote 1, so the filter has 8 + 8182 + 1 =
    // 8191. One trailing blank reaches the limit and a second one passes it.
    const std::string texto(8192 - 10, 'x');
    f = LerFiltro("Nome = '" + texto + "'");
    ASSERT_EQ(f.Parametros.size(), 1u);
    EXPECT_EQ(f.Parametros[0].Value.AsString(), texto);
    EXPECT_EQ(Mensagem("Nome = '" + texto + "' "), "accepted");              // 8192 characters
    EXPECT_EQ(Mensagem("Nome = '" + texto + "'  "), "Filtro não aceito: Nome = '" + texto.substr(0, 192) + "…"); // 8193

    // These fit the limit and are refused for what they say, so the echo is the whole text,
    // without the cut used for longer ones.
    for (const std::string& recusado : {"AND " + std::string(8000, 'a') + " = 1", std::string(8000, '('),
                                        "Nome = '" + std::string(8000, 'x')})
        EXPECT_EQ(Mensagem(recusado), "Filtro não aceito: " + recusado) << recusado.substr(0, 80);
}

} // namespace
