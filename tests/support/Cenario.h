#pragma once
// The agencies, terminals, companies, lines, schedules and trips of a database test, built row by row
// on each other and written as one SQL text:
//   Cenario().Agencia(2, "0002", "Tietê").Terminal(7, "Caixa 1")
//            .Empresa(1, "Viação Korvane").Linha(1, "1001").Horario(11, "08:00").Viagem(111, "2027-03-01")
// A terminal belongs to the last agency, a line to the last company, a schedule to the last line and
// a trip to the last schedule, leaving at the schedule's time; Com adds a column to the last row (or
// gives another value to one the builder wrote). Only the columns named are written, so a converted
// fixture keeps exactly its rows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvane::test {

// A date counted in days from the day the test runs (the database's CURRENT_DATE): DiasDeHoje{} is
// today, DiasDeHoje{1} tomorrow, DiasDeHoje{-1} yesterday.
struct DiasDeHoje {
    int dias = 0;
};

class Cenario {
public:
    // Seccionamento (Id, Codigo, Nome).
    Cenario& Agencia(int id, const std::string& codigo, const std::string& nome);
    // Seccionamentopdv (Id, Seccionamento_Id, Descricao) of the last agency.
    Cenario& Terminal(int id, const std::string& descricao);
    // What a point of sale of the e2e tests logs in with: terminal 7 "Caixa 1" of the agency (by
    // default the last one) and the web client's user "web", password "Senha".
    Cenario& AcessoPdv();
    Cenario& AcessoPdv(int agenciaId);
    // Parametro (Nome, Valor).
    Cenario& Parametro(const std::string& nome, const std::string& valor);
    // Pessoa (Id, NomeUsual); with a code, also PessoaEmpresa (Id = pessoa, Codigo, Pessoa_Id).
    Cenario& Empresa(int pessoaId, const std::string& nome, const std::string& codigo = "");
    // Linha (Id, Codigo, Pessoa_Id) of the last company, or of the company named.
    Cenario& Linha(int id, const std::string& codigo);
    Cenario& Linha(int id, const std::string& codigo, int empresaPessoaId);
    // Horario (Id, Linha_Id, HoraSaida, Sentido) on the last line, or on the line named.
    Cenario& Horario(int id, const std::string& horaSaida, const std::string& sentido = "Ida");
    Cenario& HorarioDaLinha(int linhaId, int id, const std::string& horaSaida, const std::string& sentido);
    // Viagem (Id, Horario_Id, DataSaida, HoraSaida) of the last schedule at its time, or of the
    // schedule named at the time given.
    Cenario& Viagem(int id, const std::string& dataSaida);
    Cenario& Viagem(int id, DiasDeHoje dataSaida);
    Cenario& ViagemDoHorario(int horarioId, int id, const std::string& dataSaida, const std::string& horaSaida);
    Cenario& ViagemDoHorario(int horarioId, int id, DiasDeHoje dataSaida, const std::string& horaSaida);

    // Another column of the last row: a text, a number, or NULL.
    Cenario& Com(const std::string& coluna, const std::string& texto);
    Cenario& Com(const std::string& coluna, const char* texto) { return Com(coluna, std::string(texto)); }
    Cenario& Com(const std::string& coluna, std::int64_t numero);
    Cenario& Com(const std::string& coluna, int numero) { return Com(coluna, static_cast<std::int64_t>(numero)); }
    Cenario& Com(const std::string& coluna, DiasDeHoje data);
    // An SQL expression of the test's own (never outside input): a date sum, a function call.
    Cenario& ComSql(const std::string& coluna, const std::string& expressao);
    Cenario& Nulo(const std::string& coluna);

    // One INSERT per row, in the order the rows were built.
    std::string Sql() const;
    // Runs Sql() on the test database (schema ZGV).
    void Gravar() const;

private:
    struct Linha_ {
        std::string Tabela;
        std::vector<std::pair<std::string, std::string>> Colunas; // name, SQL literal
        std::string Valor(const std::string& coluna) const;
    };
    Cenario& Novo(const std::string& tabela, std::vector<std::pair<std::string, std::string>> colunas);
    const Linha_& Ultima(const std::string& tabela, const char* papel) const;
    Cenario& Definir(const std::string& coluna, const std::string& literal);
    Cenario& NovaViagem(const std::string& horarioId, int id, const std::string& data, const std::string& hora);

    std::vector<Linha_> linhas_;
};

} // namespace korvane::test
