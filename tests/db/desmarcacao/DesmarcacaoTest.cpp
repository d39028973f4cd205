// Un-marking a ticket, called on a session's sales module against the test database: the checks in
// their order (the delay permission asked of the session's logged-in user), the open-ticket and
// seat-only columns, the first child, the issued ticket, the disabled-pass companions and the voucher.
//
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
#include "host/uEventoBPe.h"
#include "modules/evento/uSMEvento.h"
#include "modules/pessoa/uSMPessoa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/SessaoLogada.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

const char* const kLimpar =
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
std::string Bilhete(int id, const std::string& modelo, const std::string& viagem, const std::string& poltrona,
                    const std::string& tipo = "01", const std::string& tarifa = "50", const std::string& sit = "N")
{
    const std::string dia = viagem == "NULL" ? "NULL" : "DATE(" + viagem + ")";
    const std::string hora = viagem == "NULL" ? "NULL" : "TIME(" + viagem + ")";
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Linha,"
           " Sentido, HorInic, HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb, TipoBilh, SitBilh, Tarifa, Poltrona,"
           " OperConf) VALUES (" + std::to_string(id) + ", '00989', '00989', '" + PadL(modelo, 10, U' ') +
           "', '    1', '" + IntZero(id, 10) + "', " + dia + ", " + dia + ", '9890', '9890', '1', " + hora + ", " +
           hora + ", '01', '9891', '9892', '9891', '9892', '" + tipo + "', '" + sit + "', " + tarifa + ", " +
           poltrona + ", 'OP1');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (" + std::to_string(id) + ", " +
           std::to_string(id) + ");";
}

const char* const kAmanha = "'2030-05-10 08:00:00'";
const char* const kOntem = "'2020-05-10 08:00:00'";

std::string Mundo()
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
    return sql + korvane::test::Cenario()
                     .Agencia(9890001, "9891", "Agência Desmarcação")
                     .Empresa(9890009, "Viação Desmarcação", "00989")
                     .Sql();
}

std::shared_ptr<TSessao> Sessao(int usuario)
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
std::string Colunas(int id)
{
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Empresa, '-'), IFNULL(Saida, '-'), IFNULL(HorInic, '-'),"
                     " IFNULL(Linha, '-'), IFNULL(Viagem, '-'), IFNULL(HorPart, '-'), IFNULL(Poltrona, '-'),"
                     " IFNULL(OperConf, '-'), SitBilh) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}

V Notas(int id)
{
    V notas = ColumnRaw("SELECT H.mOp FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.cCodigo = P.Codigo"
                        " AND H.cMod = P.Modelo AND H.cSerie = P.Serie AND H.cBilhet = P.Bilhete WHERE P.Id = " +
                        std::to_string(id) + " ORDER BY H.Id");
    static const std::regex dataHora("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]+ \\( Servidor \\) ");
    for (std::string& n : notas) n = std::regex_replace(n, dataHora, "DH ( Servidor ) ");
    return notas;
}

std::string Estado()
{
    return ScalarRaw("SELECT CONCAT_WS(' / ',"
                     " (SELECT GROUP_CONCAT(CONCAT(Id, SitBilh, IFNULL(Poltrona, '-'), IFNULL(Viagem, '-'))"
                     "  ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9890000 AND 9899999),"
                     " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '00989'),"
                     " (SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento"
                     "  WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999))");
}

const std::string kRodape = "Seccionamento: 9891 - Agência Desmarcação\r\nUsuário......: S989 - Caio\r\n";

class Desmarcacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(Mundo());
        host::DefinirListaPassePassagem([](std::int32_t pessoa, std::int32_t passagem) {
            TSMPessoa modulo;
            return modulo.CarregarListaPessoaPassePassagem(pessoa, passagem);
        });
    }
    void TearDown() override { host::DefinirListaPassePassagem({}); }

    // Un-marks ticket `id` logged in as `logado`, the request naming `cliente`; the message raised.
    std::string Desmarcar(int id, bool naoEmbarcada = false, int logado = 9890001, int cliente = 9890001,
                          const std::string& motivo = "", const std::string& modelo = "VIAGEM")
    {
        korvane::test::SessaoLogada logada(logado);
        return Mensagem([&] {
            vendas.DesmarcarPassagem_New("00989", modelo, "1", std::to_string(id), motivo, naoEmbarcada,
                                         Sessao(cliente));
        });
    }

    // Moves ticket `id`'s trip start to `minutos` from the boarding agency's local time.
    void PartidaEm(int id, int minutos)
    {
        const rtl::TDateTime agora = TSMEvento().Seccionamento_DataHora("9891");
        const std::string t = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::IncMinute(agora, minutos));
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + t + "'), HorPart = TIME('" + t + "') WHERE Id = " +
                std::to_string(id));
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(Desmarcacao, ChecksInTheirOrderLeaveNothingWhenTheyRefuse)
{
    const std::string prefixo = "Erro ao desmarcar passagem ";
    struct Caso {
        const char* nome;
        int id;
        int minutos; // trip start from the agency's now; 0 keeps the fixture's
        int logado;
        int cliente;
        std::string msg;
    };
    const std::string semPermissao = prefixo + "Usuário sem permissão para desmarcar passagem com atraso.";
    const std::vector<Caso> casos = {
        {"no trip", 9890031, 0, 9890001, 9890001, prefixo + "A passagem informada não está marcada."},
        {"trip without seat", 9890032, 0, 9890001, 9890001,
         prefixo + "A passagem 9890032 não pode ser confirmada porque é uma passagem não embarcada."},
        {"free ticket", 9890033, 0, 9890001, 9890001,
         prefixo + "A passagem informada não pode ser desmarcada porque é uma gratuidade.\r"
                   "Para realizar esta operação desmarque a passagem a qual ela foi vinculada."},
        {"free \"08\" ticket", 9890034, 0, 9890001, 9890001, "(sem erro)"},
        {"a minute before the start, no permission", 9890001, 1, 9890001, 9890001, "(sem erro)"},
        {"a minute after the start, no permission", 9890001, -1, 9890001, 9890001, semPermissao},
        {"a minute after the start, with the permission", 9890001, -1, 9890002, 9890002, "(sem erro)"},
        {"late, the request naming a user with the permission", 9890001, -1, 9890001, 9890002, semPermissao},
        {"late, no login on the session", 9890001, -1, 0, 9890002,
         prefixo + "não foi possível determinar o perfil do Usuário!\rTente novamente por favor."},
        {"before the start, a user without profile", 9890001, 60, 9890003, 9890002,
         prefixo + "não foi possível determinar o perfil do Usuário!\rTente novamente por favor."},
        {"unknown ticket", 9890099, 0, 9890001, 9890001,
         prefixo + "Passagem não encontrada ou indisponível no sistema.\rEmpresa: 00989\rModelo: VIAGEM\rSérie: 1\r"
                   "Bilhete: 0009890099"},
    };
    for (const Caso& c : casos) {
        ExecRaw(Mundo());
        if (c.minutos != 0) PartidaEm(c.id, c.minutos);
        const std::string antes = Estado();
        EXPECT_EQ(Desmarcar(c.id, false, c.logado, c.cliente), c.msg) << c.nome;
        if (c.msg != "(sem erro)") EXPECT_EQ(Estado(), antes) << c.nome;
        else EXPECT_EQ(ScalarRaw("SELECT IFNULL(Viagem, '-') FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(c.id)), "-")
            << c.nome;
    }
}

TEST_F(Desmarcacao, AtTheExactStartNoPermissionIsNeeded)
{
    const rtl::TDateTime t(46000.5);
    EXPECT_FALSE(TSMVendas::DesmarcacaoComAtraso(t, t));
    EXPECT_TRUE(TSMVendas::DesmarcacaoComAtraso(t, rtl::IncMinute(t, 1)));
    EXPECT_FALSE(TSMVendas::DesmarcacaoComAtraso(rtl::IncMinute(t, 1), t));
}

TEST_F(Desmarcacao, AnOpenTicketLosesItsTripTheFirstChildItsSeatTheVoucherIsCancelled)
{
    EXPECT_EQ(Desmarcar(9890001, false, 9890001, 9890001, "Motivo idoso\r\n"), "(sem erro)");
    EXPECT_EQ(Colunas(9890001), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890002), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|-|OP1|N");
    EXPECT_EQ(Colunas(9890003), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|12|OP1|N");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890004"), "C");
    EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999"),
              V{"9890001"});
    EXPECT_EQ(Notas(9890001),
              V{"Operação.....: Desmarcação (Em aberto)\r\nMotivo idoso\r\n" + kRodape +
                "Data e hora..: DH ( Servidor ) \r\nDADOS ANTERIORES\r\n\r\nLinha........: 9890\r\n"
                "Sentido......: Ida\r\nData saída...: 10/05/2030\r\nHora saída...: 08:00:00\r\n"
                "Data viagem..: 10/05/2030\r\nHora viagem..: 08:00:00\r\nPoltrona.....: 10"});
    EXPECT_EQ(Notas(9890002),
              V{"Operação.....:  Desmarcação de poltrona criança \r\nData e hora..: DH ( Servidor ) \r\n" + kRodape});
    EXPECT_TRUE(Notas(9890003).empty());
    EXPECT_EQ(Notas(9890004),
              V{"Operação.....: Cancelamento de passagem ( Desmarcação ) \r\nData e hora..: DH ( Servidor ) \r\n" +
                kRodape});
}

TEST_F(Desmarcacao, NotBoardedKeepsTheTripAndAnETicketGetsTheShortHistory)
{
    EXPECT_EQ(Desmarcar(9890001, true), "(sem erro)");
    EXPECT_EQ(Colunas(9890001), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|-|OP1|N");
    EXPECT_EQ(Notas(9890001).at(0).substr(0, 52), "Operação.....: Desmarcação (não embarcada)\r\nSec");

    EXPECT_EQ(Desmarcar(9890021, false, 9890001, 9890001, "ignorado", "bpe"), "(sem erro)");
    EXPECT_EQ(Colunas(9890021), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Notas(9890021), V{"Operação.....: Embarque não realizado / Desmarcação (não embarcada)\r\n"
                                "Data e hora..: DH ( Servidor ) \r\n" + kRodape + "DADOS ANTERIORES\r\nPoltrona.....: 30"});
}

TEST_F(Desmarcacao, TheIssuedTicketGoesWithoutChecksAndLeadsTheVoucherStep)
{
    // 9890012's trip has started and it is free of type "11": no check applies to it, it keeps its trip.
    EXPECT_EQ(Desmarcar(9890011), "(sem erro)");
    EXPECT_EQ(Colunas(9890011), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890012), "00989|2020-05-10|08:00:00|9890|2020-05-10|08:00:00|-|OP1|N");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                        " WHERE Id IN (9890013, 9890014)"),
              "9890013C,9890014N");
    EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999"),
              V{"9890002"});
}

TEST_F(Desmarcacao, ADisabledPassTakesItsValidCompanionsAndTheirVouchers)
{
    EXPECT_EQ(Desmarcar(9890041), "(sem erro)");
    EXPECT_EQ(Colunas(9890041), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890042), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890043), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|43|OP1|C");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890044"), "C");
    EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999"),
              V{"9890003"});
}
