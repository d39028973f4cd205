/*
 * Builds database rows for a test in memory and writes them out as INSERT statements. Each call
 * appends rows to one list and returns the scenario, so calls chain; Com, ComSql and Nulo then
 * change the row added last. Values are stored as finished SQL literals, quoted or formatted on
 * the way in, and Sql only joins them. Calls that need a parent look back for the latest row of
 * its table, so the parent must come first, and a missing one raises std::logic_error.
 */
#include "tests/support/Cenario.h"

#include "tests/support/TestEnv.h"

#include <stdexcept>

namespace korvane::test {

namespace {

std::string Numero(std::int64_t n) { return std::to_string(n); }

// Leaves the date to the database's own clock: -3 gives "CURRENT_DATE - INTERVAL 3 DAY", 0 just
// "CURRENT_DATE".
std::string Data(DiasDeHoje d)
{
    if (d.dias == 0) return "CURRENT_DATE";
    return "CURRENT_DATE " + std::string(d.dias > 0 ? "+" : "-") + " INTERVAL " + Numero(d.dias > 0 ? d.dias : -d.dias) + " DAY";
}

} // namespace

// Returns the SQL literal as stored, so a text comes back with its quotes and can go straight into
// another row.
std::string Cenario::Linha_::Valor(const std::string& coluna) const
{
    for (const auto& [nome, valor] : Colunas)
        if (nome == coluna) return valor;
    throw std::logic_error("Cenario: " + Tabela + " sem " + coluna);
}

Cenario& Cenario::Novo(const std::string& tabela, std::vector<std::pair<std::string, std::string>> colunas)
{
    linhas_.push_back({tabela, std::move(colunas)});
    return *this;
}

// Searches from the end, so the nearest earlier row wins. The reference points into linhas_ and
// does not survive the next added row; papel only names the caller in the error.
const Cenario::Linha_& Cenario::Ultima(const std::string& tabela, const char* papel) const
{
    for (auto it = linhas_.rbegin(); it != linhas_.rend(); ++it)
        if (it->Tabela == tabela) return *it;
    throw std::logic_error(std::string("Cenario: ") + papel + " sem " + tabela + " antes");
}

Cenario& Cenario::Agencia(int id, const std::string& codigo, const std::string& nome)
{
    return Novo("Seccionamento", {{"Id", Numero(id)}, {"Codigo", QuotedRaw(codigo)}, {"Nome", QuotedRaw(nome)}});
}

Cenario& Cenario::Terminal(int id, const std::string& descricao)
{
    const std::string agencia = Ultima("Seccionamento", "Terminal").Valor("Id");
    return Novo("Seccionamentopdv", {{"Id", Numero(id)}, {"Seccionamento_Id", agencia}, {"Descricao", QuotedRaw(descricao)}});
}

// std::stoi works because Agencia stores Id as plain digits; an Id replaced by quoted text would
// make it throw.
Cenario& Cenario::AcessoPdv() { return AcessoPdv(std::stoi(Ultima("Seccionamento", "AcessoPdv").Valor("Id"))); }

// The terminal Id is fixed at 7, so a scenario should not add another terminal with that Id. The
// last row afterwards is a Parametro, and that is the one a following Com changes.
Cenario& Cenario::AcessoPdv(int agenciaId)
{
    Novo("Seccionamentopdv", {{"Id", "7"}, {"Seccionamento_Id", Numero(agenciaId)}, {"Descricao", QuotedRaw("Caixa 1")}});
    return Parametro("DataSnapWebUser", "web").Parametro("DataSnapWebPassword", "Senha");
}

Cenario& Cenario::Parametro(const std::string& nome, const std::string& valor)
{
    return Novo("Parametro", {{"Nome", QuotedRaw(nome)}, {"Valor", QuotedRaw(valor)}});
}

Cenario& Cenario::Empresa(int pessoaId, const std::string& nome, const std::string& codigo)
{
    Novo("Pessoa", {{"Id", Numero(pessoaId)}, {"NomeUsual", QuotedRaw(nome)}});
    // Without a code only the Pessoa row is added. With one, PessoaEmpresa becomes the last row,
    // so a following Com changes it and not the person.
    if (!codigo.empty())
        Novo("PessoaEmpresa", {{"Id", Numero(pessoaId)}, {"Codigo", QuotedRaw(codigo)}, {"Pessoa_Id", Numero(pessoaId)}});
    return *this;
}

Cenario& Cenario::Linha(int id, const std::string& codigo)
{
    return Linha(id, codigo, std::stoi(Ultima("Pessoa", "Linha").Valor("Id")));
}

Cenario& Cenario::Linha(int id, const std::string& codigo, int empresaPessoaId)
{
    return Novo("Linha", {{"Id", Numero(id)}, {"Codigo", QuotedRaw(codigo)}, {"Pessoa_Id", Numero(empresaPessoaId)}});
}

Cenario& Cenario::Horario(int id, const std::string& horaSaida, const std::string& sentido)
{
    return HorarioDaLinha(std::stoi(Ultima("Linha", "Horario").Valor("Id")), id, horaSaida, sentido);
}

Cenario& Cenario::HorarioDaLinha(int linhaId, int id, const std::string& horaSaida, const std::string& sentido)
{
    return Novo("Horario", {{"Id", Numero(id)}, {"Linha_Id", Numero(linhaId)}, {"HoraSaida", QuotedRaw(horaSaida)},
                            {"Sentido", QuotedRaw(sentido)}});
}

// horarioId, data and hora must already be SQL literals; nothing is quoted here.
Cenario& Cenario::NovaViagem(const std::string& horarioId, int id, const std::string& data, const std::string& hora)
{
    return Novo("Viagem", {{"Id", Numero(id)}, {"Horario_Id", horarioId}, {"DataSaida", data}, {"HoraSaida", hora}});
}

// Takes the departure time from the latest Horario as it stands now, including a change made to it
// by Com.
Cenario& Cenario::Viagem(int id, const std::string& dataSaida)
{
    const Linha_& horario = Ultima("Horario", "Viagem");
    return NovaViagem(horario.Valor("Id"), id, QuotedRaw(dataSaida), horario.Valor("HoraSaida"));
}

Cenario& Cenario::Viagem(int id, DiasDeHoje dataSaida)
{
    const Linha_& horario = Ultima("Horario", "Viagem");
    return NovaViagem(horario.Valor("Id"), id, Data(dataSaida), horario.Valor("HoraSaida"));
}

// Looks up no earlier row, so the schedule may be one the scenario did not create, and the time
// has to be given.
Cenario& Cenario::ViagemDoHorario(int horarioId, int id, const std::string& dataSaida, const std::string& horaSaida)
{
    return NovaViagem(Numero(horarioId), id, QuotedRaw(dataSaida), QuotedRaw(horaSaida));
}

Cenario& Cenario::ViagemDoHorario(int horarioId, int id, DiasDeHoje dataSaida, const std::string& horaSaida)
{
    return NovaViagem(Numero(horarioId), id, Data(dataSaida), QuotedRaw(horaSaida));
}

// Replaces a column the row already has and appends a new one, because an INSERT naming the same
// column twice is refused. After Agencia, Com("Nome", ...) overwrites the name, while a column not
// yet there is added at the end.
Cenario& Cenario::Definir(const std::string& coluna, const std::string& literal)
{
    if (linhas_.empty()) throw std::logic_error("Cenario: " + coluna + " sem linha");
    auto& colunas = linhas_.back().Colunas;
    for (auto& [nome, valor] : colunas)
        if (nome == coluna) {
            valor = literal;
            return *this;
        }
    colunas.emplace_back(coluna, literal);
    return *this;
}

Cenario& Cenario::Com(const std::string& coluna, const std::string& texto) { return Definir(coluna, QuotedRaw(texto)); }
Cenario& Cenario::Com(const std::string& coluna, std::int64_t numero) { return Definir(coluna, Numero(numero)); }
Cenario& Cenario::Com(const std::string& coluna, DiasDeHoje data) { return Definir(coluna, Data(data)); }
// The expression goes into the statement unquoted, so a plain text belongs in Com.
Cenario& Cenario::ComSql(const std::string& coluna, const std::string& expressao) { return Definir(coluna, expressao); }
Cenario& Cenario::Nulo(const std::string& coluna) { return Definir(coluna, "NULL"); }

// Keeps the order in which rows were added, so parents are inserted before the children that refer
// to them. A row of table T with Id 1 and X null gives "INSERT INTO T (Id, X) VALUES (1, NULL);".
std::string Cenario::Sql() const
{
    std::string sql;
    for (const Linha_& l : linhas_) {
        std::string nomes, valores;
        for (const auto& [nome, valor] : l.Colunas) {
            nomes += (nomes.empty() ? "" : ", ") + nome;
            valores += (valores.empty() ? "" : ", ") + valor;
        }
        sql += "INSERT INTO " + l.Tabela + " (" + nomes + ") VALUES (" + valores + ");\n";
    }
    return sql;
}

void Cenario::Gravar() const
{
    // An empty scenario sends nothing. The rows stay in the list after writing, so a second call
    // would insert them all again.
    if (!linhas_.empty()) ExecRaw(Sql());
}

} // namespace korvane::test
