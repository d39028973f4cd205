/*
 * Builds the SQL text of a small ticket world and reads back what an un-marking did to it. Mundo()
 * only returns text, which begins with the deletions, so running it again resets the rows even
 * after a test has changed them. Sessao() makes the session that goes with a request, and kRodape
 * is the journal footer expected from that session. Colunas() and Notas() show one ticket in
 * detail, while Estado() condenses the whole range into one string to compare before and after a
 * call.
 */
#pragma once
// The tickets and users of the un-marking tests (company "00989", boarding agency "9891").
//   9890001 ticket (seat 10) with children 9890002, 9890003 (link 2) and voucher 9890004 (link 11,
//     policy 9890001).
//   9890011 ticket with the issued ticket 9890012 (link 10, trip already started, type "11" free);
//     9890011's voucher 9890014 and 9890012's voucher 9890013 (policy 9890002).
//   9890021 e-ticket ("BPE").
//   9890031 without trip, 9890032 on a trip without seat, 9890033 free ("01"), 9890034 free "08".
//   9890041 disabled pass ("06") of person 9890041 with 9890042 (voucher 9890044) and the cancelled
//     9890043 on the same trip.
// Users: 9890001 (profile without the permission), 9890002 (holds "actDesmarcarPassagemComAtraso"),
// 9890003 (no profile).
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace desmarcacaotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;


// The id range also covers the insurance policies and the profile 9890100, whose permissions sit
// in Permissoes.IdUser like a user's. The agency is deleted by code as well, so a row holding
// '9891' under another id cannot collide with the new one. The text ends in a semicolon because
// Mundo() appends to it directly.
inline const char* const kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '00989';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9890000 AND 9899999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9890000 AND 9899999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9890000 AND 9899999;"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 9890000 AND 9899999;"
    " DELETE FROM PessoaPassePassagem WHERE PessoaPasse_Id BETWEEN 9890000 AND 9899999;"
    " DELETE FROM PessoaPasse WHERE Id BETWEEN 9890000 AND 9899999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9890000 AND 9899999;"
    " DELETE FROM Permissoes WHERE IdUser BETWEEN 9890000 AND 9899999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9890000 AND 9899999 OR Codigo = '9891';"
    " DELETE FROM PessoaEmpresa WHERE Id = 9890009; DELETE FROM Pessoa WHERE Id = 9890009;";

// A ticket boarding at 9891 on line 9890 at `viagem` (date and time), type and fare as given.
inline std::string Bilhete(int id, const std::string& modelo, const std::string& viagem, const std::string& poltrona,
                    const std::string& tipo = "01", const std::string& tarifa = "50", const std::string& sit = "N")
{
    // `viagem` and `poltrona` are SQL expressions pasted in unquoted, so a caller passes a literal
    // with its own quotes or the word NULL. One moment fills both date columns and both time
    // columns: '2030-05-10 08:00:00' gives Saida and Viagem 2030-05-10, HorInic and HorPart
    // 08:00:00.
    const std::string dia = viagem == "NULL" ? "NULL" : "DATE(" + viagem + ")";
    const std::string hora = viagem == "NULL" ? "NULL" : "TIME(" + viagem + ")";
    // Model, series and number are stored padded: 9890001 with "VIAGEM" becomes '    VIAGEM', '
    // 1', '0009890001'. The complement row takes the ticket's id as its person, so tickets start
    // out belonging to different people.
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Linha,"
           " Sentido, HorInic, HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb, TipoBilh, SitBilh, Tarifa, Poltrona,"
           " OperConf) VALUES (" + std::to_string(id) + ", '00989', '00989', '" + PadL(modelo, 10, U' ') +
           "', '    1', '" + IntZero(id, 10) + "', " + dia + ", " + dia + ", '9890', '9890', '1', " + hora + ", " +
           hora + ", '01', '9891', '9892', '9891', '9892', '" + tipo + "', '" + sit + "', " + tarifa + ", " +
           poltrona + ", 'OP1');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (" + std::to_string(id) + ", " +
           std::to_string(id) + ");";
}

// The quotes are part of the value, as Bilhete() expects. The dates are fixed, so a trip at
// kAmanha is still ahead only while the clock stands before that moment.
inline const char* const kAmanha = "'2030-05-10 08:00:00'";
inline const char* const kOntem = "'2020-05-10 08:00:00'";

// The last arguments of Bilhete() are type, fare and situation. 9890043 is therefore type "06",
// fare 50 and already cancelled ("C"), while 9890012 is type "11" with fare 0 and a past trip.
inline std::string Mundo()
{
    std::string sql = kLimpar;
    sql += Bilhete(9890001, "VIAGEM", kAmanha, "'10'") + Bilhete(9890002, "VIAGEM", kAmanha, "'11'") +
           Bilhete(9890003, "VIAGEM", kAmanha, "'12'") + Bilhete(9890004, "VOUCHER", kAmanha, "NULL", "27") +
           Bilhete(9890011, "VIAGEM", kAmanha, "'20'") + Bilhete(9890012, "VIAGEM", kOntem, "'21'", "11", "0") +
           Bilhete(9890013, "VOUCHER", kAmanha, "NULL", "27") + Bilhete(9890014, "VOUCHER", kAmanha, "NULL", "27") +
           Bilhete(9890021, "BPE", kAmanha, "'30'") + Bilhete(9890031, "VIAGEM", "NULL", "'31'") +
           Bilhete(9890032, "VIAGEM", kAmanha, "NULL") + Bilhete(9890033, "VIAGEM", kAmanha, "'33'", "01", "0") +
           Bilhete(9890034, "VIAGEM", kAmanha, "'34'", "08", "0") + Bilhete(9890041, "VIAGEM", kAmanha, "'41'", "06") +
           Bilhete(9890042, "VIAGEM", kAmanha, "'42'", "06") + Bilhete(9890043, "VIAGEM", kAmanha, "'43'", "06", "50", "C") +
           Bilhete(9890044, "VOUCHER", kAmanha, "NULL", "27");
    // The update has to follow the ticket inserts, since Bilhete() gave each ticket its own
    // person. It joins 9890041 to 9890043 under one person and leaves voucher 9890044 out. Both
    // users with a profile share 9890100, which holds only 'actOutra', so the delay permission
    // comes from 9890002's own row.
    sql += " UPDATE MyOrb.MSGPA50Complemento SET Pessoa_Id = 9890041 WHERE MSGPA50_Id BETWEEN 9890041 AND 9890043;"
           " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
           "  (9890001, 9890002, 2), (9890001, 9890003, 2), (9890001, 9890004, 11), (9890011, 9890012, 10),"
           "  (9890011, 9890014, 11), (9890012, 9890013, 11), (9890042, 9890044, 11);"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, Seguradora) VALUES"
           "  (9890001, 9890004, 'Capemisa'), (9890002, 9890013, 'Capemisa'), (9890003, 9890044, 'Capemisa');"
           " INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado,"
           "  ObrigatorioAcompanhante) VALUES (9890041, '2027-01-01', 'Deficiente', 9890009, 9890041, 1, 1);"
           " INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES"
           "  (9890041, 9890041), (9890041, 9890042), (9890041, 9890043);"
           " INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (9890001, 'sem989', 'Sem', 9890100),"
           "  (9890002, 'com989', 'Com', 9890100), (9890003, 'nada989', 'Nada', NULL);"
           " INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES"
           "  (9890002, 'SISPDV', 'actDesmarcarPassagemComAtraso', 0), (9890100, 'SISPDV', 'actOutra', 0);";
    // The agency gets id 9890001 and code 9891, the same pair that Sessao() puts in the session,
    // so the two must change together.
    return sql + korvane::test::Cenario()
                     .Agencia(9890001, "9891", "Agência Desmarcação")
                     .Empresa(9890009, "Viação Desmarcação", "00989")
                     .Sql();
}

// Only the user id varies. The agency and the operator are constants that reappear in kRodape.
inline std::shared_ptr<TSessao> Sessao(int usuario)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = usuario;
    s->Seccionamento_Id = 9890001;
    s->Seccionamento_Codigo = "9891";
    s->Seccionamento_Nome = "Agência Desmarcação";
    s->Funcionario_CodigoSAT = "S989";
    s->Funcionario_NomeUsual = "Caio";
    return s;
}

// Columns of the ticket: trip, line company, departure, seat, operator and situation.
inline std::string Colunas(int id)
{
    // CONCAT_WS drops NULL arguments, so each nullable column is turned into '-' to keep its
    // place. A ticket that has lost trip, seat and operator reads "-|-|-|-|-|-|-|-|N": eight
    // dashes, then the situation.
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Empresa, '-'), IFNULL(Saida, '-'), IFNULL(HorInic, '-'),"
                     " IFNULL(Linha, '-'), IFNULL(Viagem, '-'), IFNULL(HorPart, '-'), IFNULL(Poltrona, '-'),"
                     " IFNULL(OperConf, '-'), SitBilh) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}

// Finds a ticket's history through its company, model, series and number, because the journal rows
// hold that key. Ordering by H.Id gives the notes as they were inserted; a ticket without notes
// gives an empty vector.
inline V Notas(int id)
{
    V notas = ColumnRaw("SELECT H.mOp FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.cCodigo = P.Codigo"
                        " AND H.cMod = P.Modelo AND H.cSerie = P.Serie AND H.cBilhet = P.Bilhete WHERE P.Id = " +
                        std::to_string(id) + " ORDER BY H.Id");
    // The stamp changes with each run, so date and time become "DH" before the text is compared:
    // "10/05/2030 08:00:00 ( Servidor ) " turns into "DH ( Servidor ) ".
    static const std::regex dataHora("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]+ \\( Servidor \\) ");
    for (std::string& n : notas) n = std::regex_replace(n, dataHora, "DH ( Servidor ) ");
    return notas;
}

inline std::string Estado()
{
    // Each ticket contributes id, situation, seat and trip date run together, such as
    // "9890001N102030-05-10". The journal and the policy cancellations contribute only their
    // number of rows, which is enough to notice a note or a cancellation written by a call that
    // refused.
    return ScalarRaw("SELECT CONCAT_WS(' / ',"
                     " (SELECT GROUP_CONCAT(CONCAT(Id, SitBilh, IFNULL(Poltrona, '-'), IFNULL(Viagem, '-'))"
                     "  ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9890000 AND 9899999),"
                     " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '00989'),"
                     " (SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento"
                     "  WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999))");
}

// Must match the agency and operator set in Sessao(), down to the \r\n line ends.
inline const std::string kRodape = "Seccionamento: 9891 - Agência Desmarcação\r\nUsuário......: S989 - Caio\r\n";

} // namespace desmarcacaotest
