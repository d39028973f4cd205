// The main module's other services, called in process on a session against the test database: the
// parameter provider, the command queue, the RMD number, probes and clock, survey, extensions, icon,
// validity periods and the SQL component wrappers.
#include "common/ZuMD5.h"
#include "common/uTipo/Servico.h"
#include "host/uConfigLocal.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/data/DataPacket.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Credential parameters among ordinary ones (one of them kept to two agencies), an employee with an
// RMD type, a user with a stored password, extensions with a softphone password.
const std::string kDados = R"SQL(
DELETE FROM Parametro WHERE Nome IN ('DataSnapWebUser', 'DataSnapWebPassword', 'TaxaVirtualAutorizador',
  'APIv4Authorization', 'HeaderAuthorizationParceiro', 'TempoVencSenha', 'ParametroComum', 'PesquisaSatisfacao',
  'IconeKorvane');
DELETE FROM ParametroSeccionamento WHERE Id BETWEEN 61000 AND 61999;
DELETE FROM Seccionamento WHERE Id BETWEEN 61000 AND 61999;
DELETE FROM PessoaFuncionario WHERE Id BETWEEN 61000 AND 61999;
DELETE FROM Usuarios WHERE IdUser BETWEEN 61000 AND 61999;
DELETE FROM VoipRamal; DELETE FROM ZuWinCmd; DELETE FROM PesquisaSatisfacao;
DELETE FROM Vigencia WHERE Id BETWEEN 61000 AND 61999;
INSERT INTO Parametro (Id, Nome, Valor) VALUES (61001, 'DataSnapWebUser', 'web'),
  (61002, 'DataSnapWebPassword', 'SegredoWeb'), (61003, 'TaxaVirtualAutorizador', 'SegredoEmbarque'),
  (61004, 'APIv4Authorization', 'SegredoApi'), (61005, 'HeaderAuthorizationParceiro', 'SegredoParceiro'),
  (61006, 'TempoVencSenha', '30'), (61007, 'ParametroComum', 'valor comum');
)SQL" + korvane::test::Cenario()
      .Agencia(61001, "6101", "Agência Sessenta e Um")
      .Agencia(61002, "6102", "Agência B")
      .Sql() + R"SQL(
INSERT INTO ParametroSeccionamento (Id, Parametro_Id, Seccionamento_Id) VALUES (61001, 61007, 61001), (61002, 61007, 61002);
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT, TipoRMD) VALUES (61001, 61001, '61', 'SAT61', 'RMD2');
INSERT INTO Usuarios (IdUser, Login, Nome, Senha) VALUES (61001, 'versoes', 'Usuário Versões', 'XyZ12');
INSERT INTO VoipRamal (Pessoa_Id, Ramal, Usuario, Senha, URL) VALUES (61001, '2101', 'sip61', 'SegredoVoip', 'sip.exemplo'),
  (61002, '', 'sip62', 'SegredoVoip2', 'sip2.exemplo');
)SQL";

class PrincipalServicos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ServicoDeTeste(); }
    void SetUp() override { ExecRaw(kDados); }

    SessaoDeTeste sessao;
    TSMPrincipal pm;
};

int Indice(const data::packet::DataPacket& p, const std::string& campo)
{
    for (std::size_t i = 0; i < p.Fields.size(); ++i)
        if (p.Fields[i].Name == campo) return static_cast<int>(i);
    ADD_FAILURE() << "no field " << campo;
    return 0;
}

// The parameter names of a DSPParametro packet, with the agency codes nested in each.
std::map<std::string, std::string> Parametros(const data::packet::DataPacket& p)
{
    std::map<std::string, std::string> out;
    const int nome = Indice(p, "Nome");
    for (const auto& row : p.Rows) {
        std::string agencias;
        if (!row.Details.empty())
            for (const auto& d : row.Details[0]) agencias += (agencias.empty() ? "" : ",") + d.Values[3].AsString();
        out[row.Values[nome].AsString()] = agencias;
    }
    return out;
}

TEST_F(PrincipalServicos, DSPParametroLeavesOutEveryCredentialRow)
{
    rtl::Variant owner;
    const auto nomes = Parametros(pm.DSPParametro.GetPacket(owner));
    for (const char* reservado : {"DataSnapWebUser", "DataSnapWebPassword", "TaxaVirtualAutorizador",
                                  "APIv4Authorization", "HeaderAuthorizationParceiro"})
        EXPECT_EQ(nomes.count(reservado), 0u) << reservado;
    EXPECT_EQ(nomes.at("TempoVencSenha"), "");
    EXPECT_EQ(nomes.at("ParametroComum"), "6101,6102");

    // A client's parameter values for the provider's query never replace the reserved names.
    std::vector<rtl::Variant> pares;
    for (int i = 0; i < 8; ++i)
        pares.push_back(rtl::VarArrayOf({rtl::Variant("ParametroReservado" + std::to_string(i)), rtl::Variant("x")}));
    pares.push_back(rtl::VarArrayOf({rtl::Variant("PalavraReservada0"), rtl::Variant("x")}));
    rtl::Variant params = rtl::VarArrayOf(pares);
    rpc::Out<std::int32_t> recs;
    const rtl::Variant pacote = pm.AS_GetRecords("DSPParametro", -1, recs, 0, "", params, owner);
    const auto remotos = Parametros(data::packet::ReadBinary(pacote.AsBytes()));
    EXPECT_EQ(remotos.count("DataSnapWebPassword"), 0u);
    EXPECT_EQ(remotos.count("TaxaVirtualAutorizador"), 0u);
    EXPECT_EQ(remotos.count("ParametroComum"), 1u);
}

TEST_F(PrincipalServicos, DSPParametroWritesNothingBack)
{
    rtl::Variant owner;
    data::packet::DataPacket delta = pm.DSPParametro.GetPacket(owner);
    delta.Delta = true;
    const int nome = Indice(delta, "Nome"), valor = Indice(delta, "Valor");
    data::packet::PacketRows rows;
    for (auto& row : delta.Rows)
        if (row.Values[nome].AsString() == "ParametroComum") {
            row.Status = data::packet::rsOriginal;
            rows.push_back(row);
            auto novo = row;
            novo.Status = data::packet::rsModified;
            for (auto& v : novo.Values) v = rtl::Variant();
            novo.Values[valor] = rtl::Variant("alterado");
            rows.push_back(novo);
        }
    delta.Rows = rows;
    const db::TApplyResult r = pm.DSPParametro.ApplyUpdates(delta, -1);
    EXPECT_EQ(r.ErrorCount, 1);
    EXPECT_EQ(ScalarRaw("SELECT Valor FROM Parametro WHERE Nome = 'ParametroComum'"), "valor comum");
}

// The command is queued as given, as Windows-1252 hexadecimal, with the control value the agent
// checks: the MD5 of the command followed by the fixed number.
TEST_F(PrincipalServicos, ZuWinCmdQueuesTheCommandWithItsControl)
{
    ConfigLocal().SetControleZuWinCmd("73915468");
    pm.ZuWinCmd("dir ção");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Comando, '|', Controle, '|', Sistema) FROM ZuWinCmd"),
              "64697220E7E36F|" + MD5ParaHex(MD5Texto("dir ção73915468")) + "|1");

    // For an ASCII command the digest's bytes are the first half of its UTF-16LE form: checked by the
    // database's own MD5.
    ExecRaw("DELETE FROM ZuWinCmd");
    const std::string comando = "shutdown /r";
    pm.ZuWinCmd(comando);
    const std::string texto = comando + "73915468";
    std::string utf16;
    for (char c : texto) utf16 += std::string(1, c) + '\0';
    std::string hex;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        char b[3];
        std::snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(utf16[i]));
        hex += b;
    }
    EXPECT_EQ(ScalarRaw("SELECT Controle FROM ZuWinCmd"), ScalarRaw("SELECT UPPER(MD5(UNHEX('" + hex + "')))"));

    ConfigLocal().SetControleZuWinCmd("");
    EXPECT_EQ(ErrorMessage([&] { pm.ZuWinCmd("dir"); }), "Número de controle da fila de comandos não configurado.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ZuWinCmd"), "1");
}

TEST_F(PrincipalServicos, GerarNumRmd)
{
    const rtl::TDateTime natal = rtl::EncodeDate(2026, 12, 25);
    const rtl::TDateTime nenhuma{0};
    struct Caso {
        rtl::TDateTime venda;
        const char *tipoBilh, *tipLin, *classe, *tipoSI, *codOAg, *codAgExt, *esperado;
    };
    const Caso casos[] = {
        {natal, "01", "2", "03", "1", "10", "20", "025277"},     // class 03 drops the class digit
        {natal, "04", "2", "03", "1", "10", "20", "000000"},     // type 04: nothing else counts
        {nenhuma, "01", "2", "05", "1", "0", "0", "001251"},     // no sale date: "00000"
        {natal, "02", "3", "15", "7", "0", "0", "025483"},       // type 02: line type, class and SI digits
        {natal, "03", "1", "02", " ", "0", "0", "026246"},       // type 03 counts as 01; blank SI is 00
        {natal, "01", "2", "03", "1", "9999999", "0", "100252"}, // more than six digits: the first six
        {natal, "01", "A", "05", "1", "10", "x", "025136"},      // texts that are not numbers count 0
        {rtl::EncodeDate(2019, 12, 25), "02", "3", "01", " ", "1", "100", "025540"}, // 310 + 25129 + 1 + 100
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pm.GerarNumRmd(c.venda, c.tipoBilh, c.tipLin, c.classe, c.tipoSI, c.codOAg, c.codAgExt), c.esperado)
            << c.tipoBilh << "/" << c.tipLin << "/" << c.classe << "/" << c.codOAg;
}

TEST_F(PrincipalServicos, TipoRMDOfAnEmployee)
{
    EXPECT_EQ(pm.TipoRMD("SAT61"), "RMD2");
    EXPECT_EQ(pm.TipoRMD("NENHUM"), "");
}

TEST_F(PrincipalServicos, DataSNAPStatusWithBothDatabasesUp)
{
    EXPECT_EQ(boost::json::serialize(pm.DataSNAPStatus()),
              R"({"status":true,"details":{"read_db":{"status":true,"message":"Read database is operational."},)"
              R"("write_db":{"status":true,"message":"Write database is operational."}}})");
}

TEST_F(PrincipalServicos, DataSNAPStatusWithTheReadDatabaseDown)
{
    const int porta = ConfigLocal().SPortaLeitura();
    ConfigLocal().SetSPortaLeitura(1); // nothing listens there
    KorvaneServidor->PoolConexoes().FecharOciosas(); // no warm read connection to reuse
    boost::json::object r;
    {
        SessaoDeTeste outra;
        TSMPrincipal m;
        r = m.DataSNAPStatus();
    }
    ConfigLocal().SetSPortaLeitura(porta);
    EXPECT_FALSE(r["status"].as_bool());
    auto& leitura = r["details"].as_object()["read_db"].as_object();
    EXPECT_FALSE(leitura["status"].as_bool());
    EXPECT_EQ(std::string(leitura["message"].as_string()).rfind("Read database is unreachable: ", 0), 0u)
        << leitura["message"];
    EXPECT_GT(leitura["message"].as_string().size(), std::string("Read database is unreachable: ").size());
    EXPECT_TRUE(r["details"].as_object()["write_db"].as_object()["status"].as_bool());
}

TEST_F(PrincipalServicos, StatusServidorAndTheClock)
{
    pm.DataServidor(); // the write connection
    pm.TipoRMD("SAT61"); // the read connection
    rpc::Out<std::int32_t> qm, qs, qq, pmst, psl, pq;
    rpc::Out<std::string> im, is, iq;
    pm.StatusServidor(qm, qs, qq, im, is, iq, pmst, psl, pq);
    EXPECT_GE(*qm, 1);
    EXPECT_GE(*qs, 1);
    EXPECT_EQ(*im, ConfigLocal().SServidorGravacao());
    EXPECT_EQ(*is, ConfigLocal().SServidorLeitura());
    EXPECT_EQ(*pmst, ConfigLocal().SPortaGravacao());
    EXPECT_EQ(*psl, ConfigLocal().SPortaLeitura());
    EXPECT_EQ(*qq, 0);
    EXPECT_EQ(*iq, "");
    EXPECT_EQ(*pq, 0);

    const std::string relogio = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", pm.DataServidor());
    EXPECT_EQ(ScalarRaw("SELECT ABS(TIMESTAMPDIFF(SECOND, '" + relogio + "', NOW())) < 5"), "1") << relogio;
    EXPECT_TRUE(pm.Ativo());
    EXPECT_EQ(ErrorMessage([&] { pm.Msg("Operação recusada pelo servidor."); }), "Operação recusada pelo servidor.");
}

TEST_F(PrincipalServicos, GravaPesquisaSatisfacaoAnswersFalseOnAnyError)
{
    EXPECT_FALSE(pm.GravaPesquisaSatisfacao(61001)); // the survey's address is not configured
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PesquisaSatisfacao"), "0");
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('PesquisaSatisfacao', 'https://pesquisa.exemplo/f')");
    EXPECT_TRUE(pm.GravaPesquisaSatisfacao(61001));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(usuario_id, ' ', formularioUrl, ' ', ABS(TIMESTAMPDIFF(SECOND, datahoraregistro,"
                        " NOW())) < 60) FROM PesquisaSatisfacao"),
              "61001 https://pesquisa.exemplo/f 1");
}

TEST_F(PrincipalServicos, ExtensionsAndTheSoftphoneAccountWithoutItsPassword)
{
    struct Caso {
        int pessoa;
        const char *ramal, *usuario, *url;
    };
    const Caso casos[] = {{61001, "2101", "sip61", "sip.exemplo"}, {61002, "", "sip62", "sip2.exemplo"}, {61999, "", "", ""}};
    for (const Caso& c : casos) {
        rpc::Out<std::string> usuario, senha, url;
        senha = "preenchida";
        EXPECT_EQ(pm.ConsultarRamalFuncionario(c.pessoa, usuario, senha, url), c.ramal) << c.pessoa;
        EXPECT_EQ(*usuario, c.usuario);
        EXPECT_EQ(*url, c.url);
        EXPECT_EQ(*senha, "");
    }
    EXPECT_EQ(pm.GravarRamalFuncionario(61001, "3101"), "");
    EXPECT_EQ(pm.GravarRamalFuncionario(61003, "3103"), "");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Pessoa_Id, '=', Ramal, '/', COALESCE(Senha, '-')) ORDER BY Pessoa_Id)"
                        " FROM VoipRamal WHERE Pessoa_Id IN (61001, 61003)"),
              "61001=3101/SegredoVoip,61003=3103/-");
}

TEST_F(PrincipalServicos, RetornarIconeKorvane)
{
    ExecRaw("INSERT INTO Parametro (Nome, Valor, Arquivo) VALUES ('IconeKorvane', '', UNHEX('00010203FF'))");
    const auto p = data::packet::ReadBinary(pm.RetornarIconeKorvane().AsBytes());
    ASSERT_EQ(p.Rows.size(), 1u);
    const rtl::TBytes& icone = p.Rows[0].Values[Indice(p, "Icone")].AsBytes();
    EXPECT_EQ(icone, (rtl::TBytes{0, 1, 2, 3, 0xFF}));
}

TEST_F(PrincipalServicos, VigenciaDataDlgInsertsAndUpdates)
{
    auto v = std::make_shared<TVigencia>();
    v->DataInicial = rtl::EncodeDate(2026, 1, 10);
    v->ObsInicial = "início";
    v->DataFinal = rtl::TDateTime{0}; // open-ended
    v->ObsFinal = "";
    const std::int32_t id = pm.VigenciaDataDlg(v);
    EXPECT_GT(id, 0);
    const std::string linha = "SELECT CONCAT_WS('|', DataInicial, ObsInicial, COALESCE(DataFinal, 'NULL'), ObsFinal,"
                              " HoraInicial IS NOT NULL, HoraFinal IS NOT NULL) FROM Vigencia WHERE Id = " +
                              std::to_string(id);
    EXPECT_EQ(ScalarRaw(linha), "2026-01-10|início|NULL||1|1");

    v->Id = id;
    v->DataFinal = rtl::EncodeDate(2026, 6, 30);
    v->ObsFinal = "fim";
    EXPECT_EQ(pm.VigenciaDataDlg(v), id);
    EXPECT_EQ(ScalarRaw(linha), "2026-01-10|início|2026-06-30|fim|1|1");
    ExecRaw("DELETE FROM Vigencia WHERE Id = " + std::to_string(id));
}

TEST_F(PrincipalServicos, DBMiscReadsWithTheStructuredFilter)
{
    EXPECT_EQ(pm.DBMisc_String("Nome", "Seccionamento", "Codigo = '6101'"), "Agência Sessenta e Um");
    EXPECT_EQ(pm.DBMisc_String("Seccionamento.Nome", "ZGV.Seccionamento", "Seccionamento.Id IN (61002)"), "Agência B");
    EXPECT_EQ(pm.DBMisc_Integer("Id", "Seccionamento", "Codigo = '6102'"), 61002);
    EXPECT_TRUE(pm.DBMisc_Exists("Seccionamento", "Codigo LIKE '610%' AND Nome IS NOT NULL"));
    EXPECT_FALSE(pm.DBMisc_Exists("Seccionamento", "Codigo = 'nenhum'"));
    EXPECT_TRUE(pm.DBMisc_Exists("Seccionamento", ""));
    EXPECT_EQ(pm.DBMisc_String("Nome", "Seccionamento", "Codigo = 'nenhum'"), "");
    // A value that reads as no number, an empty one included, is the conversion error.
    EXPECT_EQ(ErrorMessage([&] { pm.DBMisc_Integer("Id", "Seccionamento", "Codigo = 'nenhum'"); }),
              "'' is not a valid integer value");
    EXPECT_EQ(ErrorMessage([&] { pm.DBMisc_Integer("Nome", "Seccionamento", "Codigo = '6101'"); }),
              "'Agência Sessenta e Um' is not a valid integer value");
    // Ordinary parameters are read; the credential rows are not there for a client.
    EXPECT_EQ(pm.DBMisc_String("Valor", "Parametro", "Nome = 'ParametroComum'"), "valor comum");
    EXPECT_EQ(pm.DBMisc_String("Valor", "Parametro", "Nome = 'TempoVencSenha'"), "30");
}

TEST_F(PrincipalServicos, DBMiscRefusals)
{
    struct Caso {
        const char *campo, *tabela, *filtro, *erro;
    };
    const Caso casos[] = {
        {"Senha", "Usuarios", "IdUser = 61001", "Coluna reservada ao servidor: Senha"},
        {"Usuarios.SENHA", "Usuarios", "", "Coluna reservada ao servidor: Usuarios.SENHA"},
        {"SenhaWEB", "Pessoa", "", "Coluna reservada ao servidor: SenhaWEB"},
        {"Login", "Usuarios", "senha LIKE 'X%'", "Coluna reservada ao servidor: senha"},
        {"Login", "Usuarios", "IdUser = 61001 AND Usuarios.Senha IS NOT NULL", "Coluna reservada ao servidor: Usuarios.Senha"},
        {"Senha", "VoipRamal", "", "Coluna reservada ao servidor: Senha"},
        {"User", "mysql.user", "", "Tabela reservada ao servidor: mysql.user"},
        {"TABLE_NAME", "INFORMATION_SCHEMA.TABLES", "", "Tabela reservada ao servidor: INFORMATION_SCHEMA.TABLES"},
        {"Nome FROM Usuarios", "Seccionamento", "", "Identificador inválido: Nome FROM Usuarios"},
        {"Nome", "Seccionamento; DELETE FROM Versao", "", "Identificador inválido: Seccionamento; DELETE FROM Versao"},
        {"Nome", "a.b.c", "", "Identificador inválido: a.b.c"},
        {"", "Seccionamento", "", "Identificador inválido: "},
        {"Nome", "", "", "Identificador inválido: "},
        {"Nome", "Seccionamento", "1=1 OR 1=1", "Filtro não aceito: 1=1 OR 1=1"},
        {"Nome", "Seccionamento", "Codigo = '6101' OR 1", "Filtro não aceito: Codigo = '6101' OR 1"},
        {"Nome", "Seccionamento", "Id IN (SELECT IdUser FROM Usuarios)", "Filtro não aceito: Id IN (SELECT IdUser FROM Usuarios)"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ErrorMessage([&] { pm.DBMisc_String(c.campo, c.tabela, c.filtro); }), c.erro)
            << c.campo << " / " << c.tabela << " / " << c.filtro;
        EXPECT_EQ(ErrorMessage([&] { pm.DBMisc_Integer(c.campo, c.tabela, c.filtro); }), c.erro) << c.campo;
    }
    EXPECT_EQ(ErrorMessage([&] { pm.DBMisc_Exists("Usuarios", "Senha = 'XyZ12'"); }), "Coluna reservada ao servidor: Senha");
    EXPECT_EQ(ErrorMessage([&] { pm.DBMisc_Exists("mysql.user", ""); }), "Tabela reservada ao servidor: mysql.user");
    // A name of the database's own (a function without parentheses) is only a column name.
    EXPECT_NE(ErrorMessage([&] { pm.DBMisc_String("CURRENT_USER", "Seccionamento", "Id = 61001"); }), "(no error)");
}

TEST_F(PrincipalServicos, DBMiscNeverFindsACredentialParameter)
{
    for (const char* tabela : {"Parametro", "ZGV.Parametro", "parametro"})
        for (const char* nome : {"DataSnapWebUser", "DataSnapWebPassword", "TaxaVirtualAutorizador", "APIv4Authorization",
                                 "HeaderAuthorizationParceiro", "datasnapwebpassword"}) {
            const std::string filtro = std::string("Nome = '") + nome + "'";
            EXPECT_EQ(pm.DBMisc_String("Valor", tabela, filtro), "") << tabela << " " << nome;
            EXPECT_FALSE(pm.DBMisc_Exists(tabela, filtro)) << tabela << " " << nome;
        }
    EXPECT_EQ(pm.DBMisc_String("Valor", "Parametro", "Nome LIKE 'DataSnap%'"), "");
    EXPECT_EQ(pm.DBMisc_String("Valor", "Parametro", "Valor LIKE 'Segredo%'"), "");
    EXPECT_EQ(pm.DBMisc_Integer("Id", "Parametro", "Id = 61006"), 61006);
}

} // namespace
