// The user-administration module served by korvane-servidor on the test database, called as a point
// of sale calls it over TCP and as a web client calls it over REST: a permission check, the rows of a
// user under a profile, and a workstation's electronic-ticket series with its out packet.
#include "platform/data/ClientDataSet.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Profile 10 grants actVender and mnuCaixa; user 101 (profile 10) blocks mnuCaixa and holds the extra
// actExtra. São Paulo has the centralising companies 00001 and 00002.
const char* const kDados =
    "DELETE FROM Permissoes; DELETE FROM Usuarios WHERE IdUser IN (10, 101);"
    " INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo) VALUES (10, NULL, 'Caixa', NULL, 'P'),"
    " (101, 'ana', 'Ana', 10, 'U');"
    " INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (10, 'SISPDV', 'actVender', 0),"
    " (10, 'SISPDV', 'mnuCaixa', 0), (101, 'SISPDV', 'mnuCaixa', 1), (101, 'SISPDV', 'actExtra', 0);"
    " DELETE FROM bpecontroleserie; DELETE FROM bpecontroleserienumero; DELETE FROM cnpjcentralizador;"
    " DELETE FROM UF WHERE Id IN (65001, 65002) OR Sigla IN ('SP', 'PR'); DELETE FROM Pessoa WHERE Id IN (65001, 65002);"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id IN (65001, 65002) OR Id IN (65101, 65102);"
    " DELETE FROM PessoaEmpresa WHERE Id IN (65001, 65002);"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (65001, 'São Paulo', 'SP'), (65002, 'Paraná', 'PR');"
    " INSERT INTO Pessoa (Id, Nome) VALUES (65001, 'Viação Um'), (65002, 'Viação Dois');"
    " INSERT INTO PessoaJuridica (Id, Pessoa_Id, CNPJ) VALUES (65101, 65001, '11.222.333/0001-81'),"
    " (65102, 65002, '44555666000199');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (65001, '00001', 65001), (65002, '00002', 65002);"
    " INSERT INTO cnpjcentralizador (Id, PessoaEmpresa_Id, PessoaJuridica_Id, UF_Id) VALUES"
    " (1, 65001, 65101, 65001), (2, 65002, 65102, 65001)";

using UsuarioPdv = e2e::EventoNoServidor<kDados>;

// Renders each record as its field values joined by single spaces, so ObjName actExtra with
// UsuarioBloqueado 0 reads "actExtra 0". Rows keep the packet's order, so a comparison with a list
// checks the sorting as well as the content; an empty packet gives an empty vector.
std::vector<std::string> Linhas(const bj::value& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote));
    std::vector<std::string> out;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string l;
        for (int i = 0; i < cds.FieldCount(); ++i) l += (i ? " " : "") + cds.Fields(i).AsString();
        out.push_back(l);
    }
    return out;
}

TEST_F(UsuarioPdv, PermissionChecksOverTcpAndRest)
{
    // Connect has to succeed before any Execute below; the assertion ends the test here if the
    // answer carries no session.
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // One case for each way a permission can stand: granted by the profile, granted by the profile
    // but blocked for the user, granted to the user alone, and known to neither. The expected text
    // is the whole TCP answer.
    struct Caso {
        const char* objName;
        const char* resposta;
    } casos[] = {{"actVender", R"({"result":[true]})"},
                 {"mnuCaixa", R"({"result":[false]})"},
                 {"actExtra", R"({"result":[true]})"},
                 {"actNenhuma", R"({"result":[false]})"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objName);
        EXPECT_EQ(bj::serialize(pdv.Execute("TSMUsuario.VerificarPermissaoUsuarioPerfil", {101, 10, c.objName})),
                  c.resposta);
        // This method takes the name first and no profile, so the server has to find the profile
        // of user 101 itself. It must reach the same answer as the call that is given profile 10.
        EXPECT_EQ(bj::serialize(pdv.Execute("TSMDevolucao.VerificarPermissao", {c.objName, 101})), c.resposta);
        auto rest = Get(servidor_->HttpPort,
                        std::string("/datasnap/rest/TSMUsuario/VerificarPermissaoUsuarioPerfil/101/10/") + c.objName, Web());
        EXPECT_EQ(rest.Status, 200);
        // REST answers with the bare value, so the TCP envelope is cut off: 11 characters of
        // {"result":[ in front and 2 of ]} behind. For true that is 17 - 13 = 4 characters, for
        // false 18 - 13 = 5.
        EXPECT_EQ(rest.Body, std::string(c.resposta).substr(11, std::string(c.resposta).size() - 13));
    }
    // kDados inserts no user 999, so there is no profile to look up and the call answers an error
    // instead of false. In the raw literal \r is a backslash and an r, just as serialize writes a
    // carriage return.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMDevolucao.VerificarPermissao", {"actVender", 999})),
              R"({"error":"não foi possível determinar o perfil do Usuário!\rTente novamente por favor."})");
}

TEST_F(UsuarioPdv, AplicarPerfilOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMUsuario.AplicarPerfil", {101, 10, "SISPDV"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    // Checked before the two fields are read by index.
    ASSERT_EQ(cds.FieldCount(), 2);
    EXPECT_EQ(cds.Fields(0).FieldName(), "ObjName");
    EXPECT_EQ(cds.Fields(1).FieldName(), "UsuarioBloqueado");
    // mnuCaixa comes twice because both the profile and the user have a row for it, and the two
    // are not merged. Both show 1: the user's block also marks the profile's row, whose own
    // Bloqueio is 0.
    EXPECT_EQ(Linhas(r.at("result").at(0)),
              (std::vector<std::string>{"actExtra 0", "actVender 0", "mnuCaixa 1", "mnuCaixa 1"}));

    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMUsuario/AplicarPerfil/101/10/SISPDV", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // Over REST the body is the packet itself, without the result array. The decoded rows are
    // compared, not the bytes.
    EXPECT_EQ(Linhas(rest.Json()), Linhas(r.at("result").at(0)));
    // Profile 0 is refused with an error rather than an empty packet. The wording differs in its
    // capitals from the message of VerificarPermissao, so the two texts are not interchangeable.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMUsuario.AplicarPerfil", {101, 0, "SISPDV"})),
              R"({"error":"Não foi possível determinar o perfil do usuário!\rTente novamente por favor."})");
}

TEST_F(UsuarioPdv, AWorkstationGetsItsSeriesOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The first request of this workstation, so it takes a series from tables that kDados has
    // emptied.
    bj::value r = pdv.Execute("TSMUsuario.BPe_VerificarSerie", {"SP", "AA-BB-CC-01"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ASSERT_EQ(r.at("result").as_array().size(), 2u); // the out packet, then the answer
    EXPECT_EQ(r.at("result").at(1), bj::value(true));
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    // The layout a client relies on: Serie travels as text although it holds a number, and CNPJ
    // has room for the 14 digits without punctuation.
    const std::pair<const char*, int> campos[] = {{"Empresa", 5}, {"Serie", 3}, {"CNPJ", 14}};
    ASSERT_EQ(cds.FieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cds.Fields(i).FieldName(), campos[i].first);
        EXPECT_EQ(cds.Fields(i).DataType(), data::ftString);
        EXPECT_EQ(cds.Fields(i).Size(), campos[i].second);
    }
    // Both companies start at series 1, since the numbering runs separately for each CNPJ. The
    // first CNPJ is stored as 11.222.333/0001-81 and comes out as digits alone.
    EXPECT_EQ(Linhas(r.at("result").at(0)),
              (std::vector<std::string>{"00001 1 11222333000181", "00002 1 44555666000199"}));

    // Another workstation over REST gets the next series of each CNPJ (the web result is the first
    // output alone: the packet); the first one keeps its own.
    auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMUsuario/BPe_VerificarSerie/SP/AA-BB-CC-02", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(Linhas(rest.Json()), (std::vector<std::string>{"00001 2 11222333000181", "00002 2 44555666000199"}));
    // Asking again with the same workstation must read back the series it already holds; handing
    // out a new one would give 3 here.
    bj::value denovo = pdv.Execute("TSMUsuario.BPe_VerificarSerie", {"SP", "AA-BB-CC-01"});
    EXPECT_EQ(Linhas(denovo.at("result").at(0)), Linhas(r.at("result").at(0)));

    // A state without a centralising company: the call ends without a message of its own.
    bj::value semEmpresa = pdv.Execute("TSMUsuario.BPe_VerificarSerie", {"PR", "AA-BB-CC-01"});
    // PR does exist in UF, so it is the lack of a cnpjcentralizador row for it that makes the call
    // fail.
    EXPECT_TRUE(semEmpresa.as_object().contains("error")) << bj::serialize(semEmpresa);
    // Two workstations times two companies make 4 rows. Neither the repeated request nor the
    // failed one for PR may add another.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT COUNT(*) FROM bpecontroleserie"), "4");
}

} // namespace

namespace {

// The demo rows of user administration (db/seed/ZGV/235_*) on the companies 00001 and 00002 of São
// Paulo (state 1), as scripts/run serves them.
const char* const kDemo =
    "DELETE FROM Permissoes; DELETE FROM Usuarios WHERE IdUser BETWEEN 65000 AND 65999;"
    " DELETE FROM bpecontroleserie; DELETE FROM bpecontroleserienumero; DELETE FROM cnpjcentralizador;"
    " DELETE FROM UF WHERE Id = 1 OR Sigla = 'SP'; DELETE FROM PessoaEmpresa WHERE Id IN (1, 2);"
    " DELETE FROM Pessoa WHERE Id IN (65020, 65021); DELETE FROM PessoaJuridica WHERE Pessoa_Id IN (65020, 65021);"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2)";

class UsuarioDemoPdv : public e2e::EventoNoServidor<kDemo> {
protected:
    // This function hides the base's static one of the same name, so the base set-up has to be
    // called explicitly. The seed file goes in after it, once the SQL of kDemo has cleared users
    // 65000 to 65999 and inserted the state and companies.
    static void SetUpTestSuite()
    {
        e2e::EventoNoServidor<kDemo>::SetUpTestSuite();
        korvane::test::ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/235_Usuarios.sql")));
    }
};

TEST_F(UsuarioDemoPdv, TheDemoUsersPermissionsAndSeries)
{
    // demo.caixa (65010) holds an extra, demo.caixa.bloqueada (65011) blocks a grant of profile Caixa.
    struct Caso {
        // User 65011 appears with both outcomes: two names are refused while actVenderBilhete
        // still passes, so a block takes away single permissions and not the whole profile.
        int usuario;
        const char* objName;
        const char* resposta;
    } casos[] = {{65010, "actVenderBilhete", "true"},   {65010, "actDevolverBilhete", "true"},
                 {65011, "actDevolverBilhete", "false"}, {65011, "actCancelarBilhete", "false"},
                 {65011, "actVenderBilhete", "true"},    {65012, "actDevolverBilhete", "true"}};
    for (const Caso& c : casos) {
        // Names repeat between users, so a failure message needs the user's number too.
        SCOPED_TRACE(std::to_string(c.usuario) + " " + c.objName);
        auto r = Get(servidor_->HttpPort,
                     "/datasnap/rest/TSMDevolucao/VerificarPermissao/" + std::string(c.objName) + "/" +
                         std::to_string(c.usuario),
                     Web());
        EXPECT_EQ(r.Body, c.resposta);
    }
    // The workstation's identifier is one path segment, hyphens included.
    auto serie = Get(servidor_->HttpPort, "/datasnap/rest/TSMUsuario/BPe_VerificarSerie/SP/00-1A-2B-3C-4D-5E", Web());
    ASSERT_EQ(serie.Status, 200) << serie.Body;
    // The series control tables were emptied by kDemo, so each company starts at 1. The CNPJs come
    // from the seed file, as kDemo inserts none.
    EXPECT_EQ(Linhas(serie.Json()), (std::vector<std::string>{"00001 1 61584223000138", "00002 1 07549414000101"}));
}

} // namespace
