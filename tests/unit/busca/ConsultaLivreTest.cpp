// The check of the free query text: one SELECT and nothing that writes, locks or hides a second
// statement, read with the server's rules for quotes and comments.
#include "modules/busca/ConsultaLivre.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace {

std::string Motivo(const std::string& sql)
{
    try {
        busca::VerificarConsultaLivre(sql);
        return "aceita";
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(ConsultaLivre, AcceptsOneSelectAndGivesItWithoutItsSemicolon)
{
    const struct {
        const char* sql;
        const char* texto;
    } casos[] = {
        {"SELECT Id, Descricao FROM TipoBilhete", "SELECT Id, Descricao FROM TipoBilhete"},
        {"  select 1 ;  -- fim\n", "  select 1"},
        {"SELECT 1; /* nada */ # nada", "SELECT 1"},
        {"(SELECT 1) UNION (SELECT 2)", "(SELECT 1) UNION (SELECT 2)"},
        {"WITH t AS (SELECT 1 AS x) SELECT x FROM t", "WITH t AS (SELECT 1 AS x) SELECT x FROM t"},
        // Quoted words, comments and qualified names are not keywords.
        {"SELECT 'DELETE; INTO FOR UPDATE' AS t", "SELECT 'DELETE; INTO FOR UPDATE' AS t"},
        {"SELECT `into`, \"a;b\" FROM t -- ; DELETE FROM t", "SELECT `into`, \"a;b\" FROM t -- ; DELETE FROM t"},
        {"SELECT t.into FROM t /* ; INTO */", "SELECT t.into FROM t /* ; INTO */"},
        {"SELECT 'it''s', 'a\\'b; c' FROM t", "SELECT 'it''s', 'a\\'b; c' FROM t"},
        {"SELECT REPLACE(Nome, 'a', 'b'), INSERT(Nome, 1, 1, 'x') FROM t", "SELECT REPLACE(Nome, 'a', 'b'), INSERT(Nome, 1, 1, 'x') FROM t"},
        // "--" without a blank after it is two minus signs, as the server reads it.
        {"SELECT 1--1", "SELECT 1--1"},
        {"SELECT 'a\\'; DELETE FROM Venda; -- '", "SELECT 'a\\'; DELETE FROM Venda; -- '"},
    };
    for (const auto& c : casos) {
        std::string texto;
        EXPECT_NO_THROW(texto = busca::VerificarConsultaLivre(c.sql)) << c.sql;
        EXPECT_EQ(texto, c.texto) << c.sql;
    }
}

TEST(ConsultaLivre, RefusesEveryOtherStatementAndClause)
{
    const struct {
        const char* sql;
        const char* motivo;
    } casos[] = {
        {"DELETE FROM Venda", "somente SELECT."},
        {"  update Venda SET Id = 1", "somente SELECT."},
        {"CALL Proc_X()", "somente SELECT."},
        {"SELECT 1; DELETE FROM Venda", "mais de uma instrução."},
        {"SELECT 1;;", "mais de uma instrução."},
        // The escaped quote does not end the text: the ';' is inside it.
        {"SELECT 'a\\'; DELETE FROM Venda; -- ", "texto entre aspas sem fim."},
        {"SELECT * FROM Venda INTO OUTFILE '/tmp/v'", "SELECT com INTO."},
        {"SELECT Id INTO @x FROM Venda", "SELECT com INTO."},
        {"SELECT * FROM Venda FOR UPDATE", "cláusula de bloqueio."},
        {"SELECT * FROM Venda for  share", "cláusula de bloqueio."},
        {"SELECT * FROM Venda LOCK IN SHARE MODE", "cláusula de bloqueio."},
        {"SELECT 1 /*!50000 INTO OUTFILE '/tmp/x' */", "comentário executável."},
        {"SELECT 1 /*M! ; DELETE FROM Venda */", "comentário executável."},
        {"SELECT 1 /* sem fim", "comentário sem fim."},
        {"SELECT 'sem fim", "texto entre aspas sem fim."},
        {"  -- só comentário\n", "texto vazio."},
        {"", "texto vazio."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Motivo(c.sql), std::string("Consulta não permitida: ") + c.motivo) << c.sql;
    }
}

} // namespace
