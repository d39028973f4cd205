#pragma once
// A small world for the parcel module: agencies A (9801), B (9802), C (9803); a natural-person sender
// 98001, a sender 98002 and an agent 98003 (an employee); and lines whose one trip runs between two
// agencies over a given number of kilometres (Trecho), so that a parcel's legs carry the distances a
// test needs. Ids 98001 and up.
#include "tests/support/TestEnv.h"

#include <string>

namespace encomendastest {

inline const char* const kTabelas[] = {"Encomenda", "EncomendaExpedicao", "EncomendaTransferencia", "EncomendaDevolucao",
                                       "EncomendaTarifa", "EncomendaTarifaPromocional", "EncomendaClienteDesconto",
                                       "EncomendaDescontoAutorizado", "EncomendaMovimento", "EncomendaRetirada"};

inline void Limpar()
{
    std::string sql;
    for (const char* t : kTabelas)
        sql += std::string("DELETE FROM ") + t + ";";
    sql += R"SQL(
DELETE FROM Seccionamento WHERE Id BETWEEN 98000 AND 98999 OR Codigo LIKE '98__';
DELETE FROM Pessoa WHERE Id BETWEEN 98000 AND 98999;
DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 98000 AND 98999;
DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 98000 AND 98999;
DELETE FROM Usuarios WHERE IdUser BETWEEN 98000 AND 98999;
DELETE FROM Linha WHERE Id BETWEEN 98000 AND 98999;
DELETE FROM Horario WHERE Id BETWEEN 98000 AND 98999;
DELETE FROM Viagem WHERE Id BETWEEN 98000 AND 98999;
DELETE FROM ItinerarioLinhaRota WHERE Id BETWEEN 98000 AND 98999;
DELETE FROM ComplementoRota WHERE Id BETWEEN 98000 AND 98999;
DELETE FROM LinhaKmTempo WHERE Id BETWEEN 98000 AND 98999;
)SQL";
    korvane::test::ExecRaw(sql);
}

inline void Mundo()
{
    Limpar();
    korvane::test::ExecRaw(R"SQL(
INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (98001, '9801', 'Agência A'), (98002, '9802', 'Agência B'),
  (98003, '9803', 'Agência C');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Tipo) VALUES (98001, 'Remetente Um', 'Um', '1111-0001', 'Fisica'),
  (98002, 'Remetente Dois', 'Dois', '1111-0002', 'Fisica'), (98003, 'Agente Três', 'Três', NULL, 'Fisica'),
  (98004, 'Destinatária Quatro', 'Quatro', '1111-0004', 'Fisica'), (98010, 'Empresa', 'Empresa', NULL, 'Juridica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (98001, '11122233344'), (98004, '55566677788');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (98003, 'A98003', 'S98003');
INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (98001, 'u98001', 'Usuária Entrega');
INSERT INTO EncomendaTarifa (Km, Valor) VALUES (50, 12.25), (100, 12.34), (200, 15.00), (300, 20.00);
)SQL");
}

// A line nnn ("98nn") with one schedule and one trip (ids 98000 + n) from agency `de` to agency `ate`
// over km kilometres; answers the trip's id.
inline int Trecho(int n, int de, int ate, const std::string& km)
{
    const std::string id = std::to_string(98000 + n);
    const std::string c1 = std::to_string(98000 + 2 * n), c2 = std::to_string(98001 + 2 * n);
    korvane::test::ExecRaw(
        "INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (" + id + ", 'E98" + std::to_string(n) + "', 98010);"
        "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (" + id + ", " + id + ", '07:45:00', 'Ida');"
        "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (" + id + ", " + id + ", '2027-01-10', '07:50:00');"
        "INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (" + id + ", " + id + ");"
        "INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (" + c1 + ", " + std::to_string(de) + "), (" + c2 + ", " +
        std::to_string(ate) + ");"
        "INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES (" + c1 +
        ", " + id + ", " + c1 + ", 'Ida', 0), (" + c2 + ", " + id + ", " + c2 + ", 'Ida', " + km + ");");
    return 98000 + n;
}

} // namespace encomendastest
