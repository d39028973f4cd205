/*
 * Checks what the database tests build on: a server that answers in the default schema and in each
 * listed one, table names matched in any letter case, and text kept as UTF-8.
 */
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace korvane::test;

TEST(TestDatabase, IsReachableAndHasEverySchema)
{
    EXPECT_EQ(ScalarRaw("SELECT 1"), "1");
    for (const char* schema : {"ZGV", "MyOrb", "Historico", "ZuPassagem", "BPe", "Embarque_Eletronico", "Embarcado",
                               "ZuMais"})
        EXPECT_EQ(ScalarRaw("SELECT 1", schema), "1") << schema;
}

TEST(TestDatabase, TableNamesIgnoreCase)
{
    ExecRaw("DROP TABLE IF EXISTS CaixaDeTeste; CREATE TABLE CaixaDeTeste (Id INT PRIMARY KEY);"
            "INSERT INTO caixadeteste VALUES (7)");
    EXPECT_EQ(ScalarRaw("SELECT Id FROM CAIXADETESTE"), "7");
    // The table was created without a schema and is found under zgv, so the raw helpers must
    // default to ZGV, and schema names ignore case too.
    EXPECT_EQ(ScalarRaw("SELECT Id FROM zgv.CaixaDeTeste"), "7");
    ExecRaw("DROP TABLE CAIXADETESTE");
}

TEST(TestDatabase, TextIsUtf8)
{
    EXPECT_EQ(ScalarRaw("SELECT @@character_set_server"), "utf8mb4");
    EXPECT_EQ(ScalarRaw("SELECT 'São João'"), "São João");
}
