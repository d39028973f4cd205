#pragma once
// A failure forced on one table for one database connection: a trigger on the table (BEFORE INSERT,
// UPDATE or DELETE) that raises SQLSTATE '45000' when the connection's variable @falha_de_teste names
// that table and operation. The trigger lives as long as the object; it fires only on the connection
// it was armed on (a user variable belongs to one server session), so other sessions write freely.
// Arm it on the write connection of the session under test (KorvaneServidor->ConexaoMysqlGravacao()
// inside a SessaoDeTeste) before the call, and disarm it to see the same call succeed.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/TestEnv.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace korvane::test {

enum class Operacao { Insert, Update, Delete };

class FalhaDeTeste {
public:
    // `tabela` is "Tabela" (schema ZGV) or "Esquema.Tabela". `quando`, when given, narrows the failure
    // to the rows it holds for: a condition of the test's own over NEW and OLD ("NEW.Codigo <> OLD.Codigo"),
    // for a table that one call writes in several steps.
    FalhaDeTeste(const std::string& tabela, Operacao operacao, const std::string& quando = {}) : operacao_(operacao)
    {
        const auto ponto = tabela.find('.');
        esquema_ = ponto == std::string::npos ? "ZGV" : tabela.substr(0, ponto);
        tabela_ = ponto == std::string::npos ? tabela : tabela.substr(ponto + 1);
        // The names go into DDL text: letters, digits and '_' only.
        for (const std::string* n : {&esquema_, &tabela_})
            for (char ch : *n)
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_')
                    throw std::invalid_argument("nome de tabela inválido: " + tabela);
        alvo_ = esquema_ + "." + tabela_ + ":" + NomeDaOperacao();
        texto_ = "Falha de teste em " + tabela_ + " (" + NomeDaOperacao() + ")";
        gatilho_ = "`" + esquema_ + "`.`falha_de_teste_" + tabela_ + "_" + NomeDaOperacao() + "`";
        ExecRaw("SET SESSION lock_wait_timeout = 20; DROP TRIGGER IF EXISTS " + gatilho_ + "; CREATE TRIGGER " + gatilho_ +
                    " BEFORE " + NomeDaOperacao() + " ON `" + esquema_ + "`.`" + tabela_ +
                    "` FOR EACH ROW BEGIN IF @falha_de_teste = " + QuotedRaw(alvo_) +
                    (quando.empty() ? std::string() : " AND (" + quando + ")") + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = " + QuotedRaw(texto_) + "; END IF; END",
                esquema_);
    }

    ~FalhaDeTeste()
    {
        try {
            Desarmar();
            ExecRaw("SET SESSION lock_wait_timeout = 20; DROP TRIGGER IF EXISTS " + gatilho_, esquema_);
        } catch (...) {
            // a test that failed may leave the connection closed or a table locked: the next
            // construction drops the trigger again
        }
    }

    FalhaDeTeste(const FalhaDeTeste&) = delete;
    FalhaDeTeste& operator=(const FalhaDeTeste&) = delete;

    // From now on, this operation on the table fails on `c` (and only there). A connection holds one
    // armed failure at a time: arming another replaces it.
    void Armar(db::Connection* c)
    {
        Definir(c, alvo_);
        armada_ = c;
    }

    void Desarmar()
    {
        if (armada_ && armada_->Connected()) Definir(armada_, {});
        armada_ = nullptr;
    }

    // The message the failed statement carries.
    const std::string& Texto() const { return texto_; }
    const std::string& Tabela() const { return tabela_; }

private:
    const char* NomeDaOperacao() const
    {
        switch (operacao_) {
        case Operacao::Insert: return "INSERT";
        case Operacao::Update: return "UPDATE";
        case Operacao::Delete: return "DELETE";
        }
        return "";
    }

    // An empty value is NULL: the trigger's comparison is then not true, and nothing fails.
    static void Definir(db::Connection* c, const std::string& valor)
    {
        db::Query q;
        q.SetConnection(c);
        q.SetSQL("SET @falha_de_teste = :Alvo");
        if (valor.empty()) q.ParamByName("Alvo").Clear();
        else q.ParamByName("Alvo").SetAsString(valor);
        q.ExecSQL();
    }

    Operacao operacao_;
    std::string esquema_, tabela_, alvo_, texto_, gatilho_;
    db::Connection* armada_ = nullptr;
};

} // namespace korvane::test
