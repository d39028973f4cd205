#pragma once
// The small trip the seat-marking checks look at, shared by the database and the end-to-end tests:
// tomorrow's 08:00 departure of line 1001 outbound (trip 1) with senior 2, youth 2, disabled 1 and
// women's space 4 seats and a military sale rule (VendaBilhete 9, ticket type 16) offering 1; stops in
// SP (0002, 0003), MG (0005), AM (0008, 0009) and RO (0010, 0011), all on the server's clock; users 7
// (no grant) and 8 (may mark military tickets after the deadline); free pass 10 covering SP; the 08:00
// schedule sells senior tickets under a rule by date in force.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace marcacaotest {

using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;

inline void ReiniciarParametros();

// Tomorrow 08:00 (the departure) and its date as "yyyy-mm-dd".
inline rtl::TDateTime Partida() { return rtl::TDateTime(rtl::IncDay(rtl::Date()) + rtl::EncodeTime(8, 0, 0, 0)); }
inline std::string DataPartida() { return rtl::FormatDateTime("yyyy-mm-dd", Partida()); }

// Empties the tables the checks read and writes the shared rows, with the settings.
inline void ReiniciarTabelas()
{
    ExecRaw(R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Linha; DELETE FROM Horario;
DELETE FROM Viagem; DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM LinhaRecurso;
DELETE FROM Usuarios; DELETE FROM Permissoes; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseUF;
DELETE FROM PessoaPasseSeccionamento; DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM Vigencia;
DELETE FROM VigenciaCancel; DELETE FROM VendaBilhete; DELETE FROM TipoBilhete; DELETE FROM MyOrb.MSGPA50;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180), (2, 'Amazonas', 'AM', -180),
  (3, 'Rondônia', 'RO', -180), (4, 'Minas Gerais', 'MG', -180);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Manaus', 2), (3, 'Porto Velho', 3),
  (4, 'Belo Horizonte', 4);
)SQL" + korvane::test::Cenario()
                .Agencia(2, "0002", "Tietê").Com("Localidade_Id", 1)
                .Agencia(3, "0003", "Campinas").Com("Localidade_Id", 1)
                .Agencia(5, "0005", "Belo Horizonte").Com("Localidade_Id", 4)
                .Agencia(8, "0008", "Manaus").Com("Localidade_Id", 2)
                .Agencia(9, "0009", "Itacoatiara").Com("Localidade_Id", 2)
                .Agencia(10, "0010", "Porto Velho").Com("Localidade_Id", 3)
                .Agencia(11, "0011", "Ji-Paraná").Com("Localidade_Id", 3)
                .Linha(1, "1001", 1).Com("Descricao", "São Paulo x Belo Horizonte")
                .Horario(1, "08:00:00").Com("VendaMelhorIdade", 1)
                .Horario(2, "09:00:00").Com("VendaMelhorIdade", 0)
                .Sql() +
            R"SQL(
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES (1, 1, 'Idoso', 2, NULL),
  (2, 1, 'Jovem', 2, NULL), (3, 1, 'Deficiente', 1, NULL), (4, 1, 'Espaço mulher', 4, NULL), (5, 1, 'Militar', 1, 9);
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado, ConfPasTempoMaxAtraso, ConfPasTempoMinAntecipado)
  VALUES (9, 16, 1, 60, 30);
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (16, '16', 'Militar');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (7, 'ana', 'Ana', 100), (8, 'bruno', 'Bruno', 100);
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES (1, 8, 'SISPDV', 'actMarcarPassagemMilitarForaPrazo', 0);
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado,
  PasseLivreDigital) VALUES (10, '2026-01-01', '1', 'Deficiente', 100, 200, 1, 0);
INSERT INTO PessoaPasseUF (PessoaPasse_Id, UF_Id) VALUES (10, 1);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2026-01-01', NULL);
INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) VALUES (1, 'Melhor idade', 6, 3);
INSERT INTO RegrasPorDataVigencia (Id, RegrasPorData_Id, Vigencia_Id) VALUES (1, 1, 1);
)SQL");
    korvane::test::Cenario().ViagemDoHorario(1, 1, DataPartida(), "08:00:00").Gravar();
    ReiniciarParametros();
}

// Puts the settings of the checks back to the fixture's values: student service on, MaxAtraso 120,
// MaxPasJovemParcial 2, categories 01 and 06 for "Melhor Idade" and 04 refused for partial seniors,
// military quota 2 and advance 180 minutes in RO and AM, child tickets in RO and AM, partial students and
// disabled in SP, military rules in AM and RO, no international block.
inline void ReiniciarParametros()
{
    ExecRaw(R"SQL(
DELETE FROM Parametro; DELETE FROM ParametroSeccionamento;
INSERT INTO Parametro (Nome, Valor) VALUES ('BloqueioInternacionalPorLinha', ''), ('BloqueioInternacionalPorAgencia', 'N'),
  ('HabilitarAtendimentoDeEstudante', 'S'), ('UFPermissaoAtendimentoDeficienteParcial', 'SP'),
  ('UFPermissaoAtendimentoEstudanteParcial', 'SP'), ('UFPermissaoAtendimentoCrianca10Anos', 'RO, AM'),
  ('UFPermissaoAtendimentoMilitar', 'AM,RO'), ('MaxAtrasoConfirmarPassagem', '120'), ('CategoriaNaoMarcaIdosoParcial', '04'),
  ('MinAntConfPasIdosoParcialEmRondonia', '60'), ('CategoriaVendaMelhorIdade', '01,06'),
  ('QtdPoltronaEspecialMilitar_RO', '2'), ('QtdPoltronaEspecialMilitar_AM', '2'), ('MinAntConfPasMilitar_RO', '180'),
  ('MinAntConfPasMilitar_AM', '180'), ('MaxPasJovemParcial', '2');
)SQL");
}

// Sets one setting.
inline void Parametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("UPDATE Parametro SET Valor = " + QuotedRaw(valor) + " WHERE Nome = " + QuotedRaw(nome));
}

// A seated valid ticket on the departure: its id, ticket type and fare.
inline void Bilhete(int id, const char* tipo, const char* tarifa)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Sentido, Saida, HorInic, Viagem, Tarifa, SitBilh, Poltrona, TipoBilh)"
            " VALUES (" + std::to_string(id) + ", '1001', '1', " + QuotedRaw(DataPartida()) + ", '08:00:00', " +
            QuotedRaw(DataPartida()) + ", " + tarifa + ", 'N', LPAD(" + std::to_string(id % 46 + 1) + ", 2, '0'), '" +
            tipo + "')");
}

} // namespace marcacaotest
