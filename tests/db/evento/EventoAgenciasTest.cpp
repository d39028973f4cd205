// The look-up module's agencies, localities, states and parameters, called in process on a session
// as the other modules call them.
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "tests/db/evento/EventoTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace korvane::test;

namespace {

// A small company: four agencies, their towns and states, two selling agreements, parameters.
const std::string kDados = R"SQL(
DELETE FROM Pais; DELETE FROM Regiao; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade;
DELETE FROM LocalidadeCEP; DELETE FROM Bairro; DELETE FROM LocalidadeBairro; DELETE FROM Logradouro;
DELETE FROM LocalidadeLogradouro; DELETE FROM Seccionamento; DELETE FROM SeccionamentoAgenciadora;
DELETE FROM SeccionamentoCartaoZucard; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM TaxaEmbarque;
DELETE FROM Parametro; DELETE FROM ParametroSeccionamento; DELETE FROM BPe.UF; DELETE FROM BPe.WebService;
INSERT INTO Pais VALUES (1, 'Brasil'), (2, 'Paraguai');
INSERT INTO Regiao VALUES (1, 'NORTE'), (2, 'Sul'), (3, 'Sudeste');
INSERT INTO PaisRegiao VALUES (1, 1, 'Brasil');
INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id, Regiao_Id) VALUES
  (1, 'São Paulo', 'SP', -180, 1, 1, 3), (2, 'Amazonas', 'AM', -240, 1, 1, 1), (3, 'Paraná', 'PR', -180, 1, 1, 2),
  (4, 'Alto Paraná', 'AP', -180, 2, NULL, NULL);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Manaus', 2), (3, 'Curitiba', 3), (4, 'Sem CEP', 1);
INSERT INTO LocalidadeCEP VALUES (1, '01000-000', 1), (2, '02000-000', 1), (3, '69000-000', 2);
INSERT INTO Bairro VALUES (1, 'Santana'), (2, 'Centro');
INSERT INTO LocalidadeBairro VALUES (1, 1, 1), (2, 1, 2);
INSERT INTO Logradouro VALUES (1, 'Avenida Cruzeiro do Sul');
INSERT INTO LocalidadeLogradouro VALUES (1, '02030-000', 'lado par', 1, 1, 1, 2), (2, NULL, NULL, 1, 1, NULL, NULL);
INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane'), (2, 'Korvane Turismo'), (3, 'Serra Azul');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2), (3, '00053', 3);
)SQL" + Cenario()
      .Agencia(1, "0001", "Administração Norte").Com("Tipo", "Administração").Com("Localidade_Id", 2)
          .Com("Pessoa_Id_Emitente", 1)
      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Tipo", "Agência Própria").Com("Localidade_Id", 1)
          .Com("BloquearReservaPoltrona", 1).Com("BloquearVendaDinheiro", 1).Com("BloquearVendaGratuidade", 1)
          .Com("IntermediacaoAtiva", 1).Com("IntermediacaoTipoTrecho", "interestadual")
          .Com("IntermediacaoVigenciaDataInicial", "2099-01-01").Com("Seccionamento_Id_Administracao", 1)
      .Agencia(3, "0003", "Rodoviária de Curitiba").Com("Tipo", "Agência de Turismo").Com("Localidade_Id", 3)
          .Com("IntermediacaoAtiva", 1).Com("IntermediacaoTipoTrecho", "Todos")
          .Com("IntermediacaoVigenciaDataInicial", DiasDeHoje{}).Com("IntermediacaoVigenciaDataFinal", DiasDeHoje{})
          .Com("Pessoa_Id_Emitente", 3).Com("Seccionamento_Id_Administracao", 4)
      .Agencia(4, "0004", "Administração Sul").Com("Tipo", "Administração").Com("Localidade_Id", 3)
          .Com("IntermediacaoAtiva", 1).Com("IntermediacaoTipoTrecho", "Todos")
          .Com("IntermediacaoVigenciaDataInicial", "2020-01-01").Com("IntermediacaoVigenciaDataFinal", DiasDeHoje{-1})
      .Agencia(5, "0005", "Agência Cinco").Com("Tipo", "Agência Própria").Com("Localidade_Id", 1)
          .Com("Seccionamento_Id_Administracao", 2)
      .Sql() + R"SQL(
INSERT INTO SeccionamentoAgenciadora VALUES (1, 2, 1), (2, 2, 2);
INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (1, 2, 1), (2, 3, 0);
INSERT INTO TaxaEmbarque (Id, Seccionamento_id) VALUES (1, 2);
INSERT INTO Parametro (Id, Nome, Valor) VALUES (1, 'Geral', ' com espaços '), (2, 'SoCuritiba', 'PR'),
  (3, 'DataSnapWebPassword', 'segredo'), (4, 'DataSnapWebUser', 'web'), (5, 'TempoVencSenha', '30'),
  (6, 'TempoVencSenhaTerceiros', '60'), (7, 'APIv4Authorization', 'Bearer segredo');
INSERT INTO ParametroSeccionamento VALUES (1, 2, 3);
INSERT INTO BPe.UF (Id, Sigla, CodigoIBGE) VALUES (1, 'SP', 35), (2, 'AM', 13);
INSERT INTO BPe.WebService (Id, UF_CodigoIBGE, ContingenciaManual) VALUES (1, 35, 0), (2, 13, 1);
)SQL";

using Evento = EventoComDados<kDados>;

using korvane::test::Mensagem;

// The look-ups answer an unknown agency in two ways, and callers rely on which one they get. Some
// return a neutral value (0, an empty text, false), others raise an error whose message is
// compared here in full. Changing a method from one way to the other would break this test even
// when the agencies that exist still answer correctly.
TEST_F(Evento, AgencyScalarsAndTheirNoRowAnswers)
{
    EXPECT_EQ(evento.Seccionamento_Id("0002"), 2);
    EXPECT_EQ(evento.Seccionamento_Id("9999"), 0);
    EXPECT_EQ(evento.Seccionamento_Tipo("0003"), "Agência de Turismo");
    EXPECT_EQ(Mensagem([&] { evento.Seccionamento_Tipo("9999"); }),
              "Seccionamento não cadastrado ou indisponivel: 9999");
    EXPECT_EQ(evento.Seccionamento_BloqueioReservaPoltrona("0002"), 1);
    // Agency 0003 exists but its row in kDados never sets BloquearReservaPoltrona, so the answer
    // is 0. That differs from an unknown code, which raises on the next check.
    EXPECT_EQ(evento.Seccionamento_BloqueioReservaPoltrona("0003"), 0);
    // The message carries the code as it was passed, "9" and not "0009".
    EXPECT_EQ(Mensagem([&] { evento.Seccionamento_BloqueioReservaPoltrona("9"); }),
              "Seccionamento não cadastrado ou indisponivel: 9");
    EXPECT_EQ(evento.Seccionamento_UF("0003"), "PR");
    // Two methods with nearly the same name differ in the no-row case: SeccionamentoUF gives an
    // empty text for 9999, Seccionamento_UF raises. One can't replace the other in a caller that
    // passes unchecked codes.
    EXPECT_EQ(evento.SeccionamentoUF("0003"), "PR");
    EXPECT_EQ(evento.SeccionamentoUF("9999"), "");
    EXPECT_EQ(Mensagem([&] { evento.Seccionamento_UF("9999"); }), "UF não cadastrada ou indisponivel: 9999");
    EXPECT_TRUE(evento.SeccionamentoBloqueadoVendaGratuidade("0002"));
    EXPECT_FALSE(evento.SeccionamentoBloqueadoVendaGratuidade("9999"));
    EXPECT_TRUE(evento.AgenciaBloqueadaVendaDinheiro(2));
    EXPECT_FALSE(evento.AgenciaBloqueadaVendaDinheiro(3));
    EXPECT_TRUE(evento.AgenciaAtendeZuCARD("0002"));
    EXPECT_FALSE(evento.AgenciaAtendeZuCARD("0003")); // its only terminal is inactive
    EXPECT_TRUE(evento.VerificarSeEmiteTaxaEmbarque(2));
    EXPECT_FALSE(evento.VerificarSeEmiteTaxaEmbarque(3));
}

// The zone is reached through the agency's town: agency 0001 is in Manaus, Manaus is in Amazonas,
// and that state's TimeZone is -240 minutes.
TEST_F(Evento, LocalTimeOfAnAgency)
{
    EXPECT_EQ(evento.Seccionamento_TimeZone("0001"), -240);
    EXPECT_EQ(evento.Seccionamento_TimeZone("9999"), 0);
    // Offset of the database session's clock from UTC, in minutes, measured at run time so that
    // the test holds whatever zone the server runs in. With a server at -180, the shift expected
    // for agency 0001 is -240 - (-180) = -60, one hour back.
    const std::int32_t utc = std::stoi(ScalarRaw("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW())"));
    EXPECT_EQ(evento.Seccionamento_Fuso("0001"), -240 - utc); // minutes to add to the database clock
    // An unknown agency means no shift at all. Taking its zone 0 through the same subtraction
    // would give 180 on a server at -180 and move the clock three hours.
    EXPECT_EQ(evento.Seccionamento_Fuso("9999"), 0);
    // The expected time starts from the test process's clock and is moved by the shift worked out
    // above.
    const double esperado = rtl::IncMinute(rtl::Now(), -240 - utc);
    // A date-time counts days, so 2.0 / 1440 is two minutes. The margin absorbs the time that
    // passes between the two clock readings.
    EXPECT_NEAR(evento.Seccionamento_DataHora("0001"), esperado, 2.0 / 1440);
    EXPECT_NEAR(evento.Seccionamento_DataHora("9999"), rtl::Now(), 2.0 / 1440);
}

// The agencies in kDados differ in the switch and in the dates of the term. DiasDeHoje keeps the
// dates relative to the current day, so the cases for today and yesterday don't age.
TEST_F(Evento, IntermediationInForce)
{
    // The start date stored for 0002 is 2099-01-01, far ahead, and the answer is still true:
    // without an end date the start isn't held against the agency.
    EXPECT_TRUE(evento.VerificarIntermediacaoAtiva("0002"));  // no end date: whatever the start
    EXPECT_TRUE(evento.VerificarIntermediacaoAtiva("0003"));  // today is both the first and the last day
    EXPECT_FALSE(evento.VerificarIntermediacaoAtiva("0004")); // ended yesterday
    EXPECT_FALSE(evento.VerificarIntermediacaoAtiva("0001")); // switched off
    // Stored as "interestadual" and returned in capitals, so callers must compare with the
    // upper-case text.
    EXPECT_EQ(evento.VerificarIntermediacaoTipoTrecho("0002"), "INTERESTADUAL");
    EXPECT_EQ(evento.VerificarIntermediacaoTipoTrecho("0004"), "");
}

TEST_F(Evento, RegionOfTheAdministration)
{
    // Agency 2 itself is in São Paulo, region 3. Getting 1 shows that the town of its
    // administration, agency 1 in Manaus, decides the region.
    EXPECT_EQ(evento.VerificarSeccionamentoRegiao(2), 1); // administration in Amazonas, region "NORTE"
    // The link is followed one step. Agency 5 points to agency 2, which in turn points to agency
    // 1; going on to that last one would give region 1 instead of 3.
    EXPECT_EQ(evento.VerificarSeccionamentoRegiao(5), 3); // administration 0002 in São Paulo: Sudeste
    EXPECT_EQ(evento.VerificarSeccionamentoRegiao(3), 2); // administration 0004 in Paraná: Sul
    // Agency 1 is in Manaus, region 1, so the 3 returned here is a default and not the region of
    // its own town.
    EXPECT_EQ(evento.VerificarSeccionamentoRegiao(1), 3); // no administration agency
}

// The issuer can come from two places. Agency 0002 has agreements and no issuing person, 0003 has
// an issuing person and no agreement, and 0005 has neither, which raises.
TEST_F(Evento, IssuingCompanyOfAnAgency)
{
    // Agency 0002 has two agreement rows, Id 1 for Viação Korvane and Id 2 for Korvane Turismo.
    // The one with the higher Id wins.
    EXPECT_EQ(evento.PessaEmpresaSeccionamentoEmitente("0002"), "00002 - Korvane Turismo"); // the newer agreement
    EXPECT_EQ(evento.PessaEmpresaSeccionamentoEmitente("0003"), "00053 - Serra Azul");     // its issuing person
    EXPECT_EQ(Mensagem([&] { evento.PessaEmpresaSeccionamentoEmitente("0005"); }),
              "\r\rA configuração da empresa emitente do voucher ainda\rnão foi feita para esta agência.\r\r"
              "Informe o comercial sobre este problema!");
}

TEST_F(Evento, AgencyPacketByCode)
{
    // A one-digit code is padded to four; a longer one is cut to its first four characters.
    for (const char* codigo : {"2", "0002", "000299"}) {
        // The second argument is an extra restriction; an empty text adds none.
        auto cds = Abrir(evento.SeccionamentoSetText(codigo, ""));
        ASSERT_EQ(cds->RecordCount(), 1) << codigo;
        EXPECT_EQ(cds->FieldByName("Codigo").AsString(), "0002");
    }
    auto cds = Abrir(evento.SeccionamentoSetText("3", ""));
    const char* nomes[] = {"Id", "Nome", "Codigo", "Localidade", "UF", "Pais"};
    // Stops the test here if the count differs, because the loop below reads fields 0 to 5 by
    // position. The names are compared in order, so moving a column fails as well as renaming one.
    ASSERT_EQ(cds->FieldCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cds->Fields(i).FieldName(), nomes[i]);
    EXPECT_EQ(cds->FieldByName("Nome").AsString(), "Rodoviária de Curitiba");
    EXPECT_EQ(cds->FieldByName("Localidade").AsString(), "Curitiba");
    EXPECT_EQ(cds->FieldByName("UF").AsString(), "PR");
    EXPECT_EQ(cds->FieldByName("Pais").AsString(), "Brasil");
    // An unknown code gives an empty packet here, where Seccionamento_Tipo raises.
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("9999", ""))->RecordCount(), 0);
}

TEST_F(Evento, AFiltroIsAStructuredRestriction)
{
    // The restriction is added to the code look-up and doesn't replace it: agency 0002 is found
    // while its type matches and disappears when the type asked for is another.
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("2", "Seccionamento.Tipo = 'Agência Própria'"))->RecordCount(), 1);
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("2", "Seccionamento.Tipo = 'Administração'"))->RecordCount(), 0);
    // SQL in a value stays a value: no row matches it and the table is still there.
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("2", "Seccionamento.Nome = 'x'' OR ''1''=''1'"))->RecordCount(), 0);
    // The doubled quote belongs to the value, so the whole text up to the last quote is one name
    // to compare with.
    EXPECT_EQ(Abrir(evento.UFSetText("SP", "UF.Nome = 'x''; DROP TABLE UF; --'"))->RecordCount(), 0);
    // Four is the number of UF rows inserted by kDados, so this checks the rows as well as the
    // table.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM UF"), "4");
    // Statement text is refused.
    EXPECT_EQ(Mensagem([&] { evento.UFSetText("SP", "1=1 OR UF.Sigla <> ''"); }),
              "Filtro não aceito: 1=1 OR UF.Sigla <> ''");

    // The agency restriction handed out by FiltroSetor, filled in by the client.
    ExecRaw("DELETE FROM UsuarioSeccionamento; DELETE FROM UsuarioGrupoSeccionamento; DELETE FROM GrupoSeccionamentoItem;"
            "INSERT INTO UsuarioSeccionamento (Usuario_Id, Seccionamento_Id) VALUES (7, 3);"
            "INSERT INTO UsuarioGrupoSeccionamento (Usuario_Id, GrupoSeccionamento_Id) VALUES (7, 1);"
            "INSERT INTO GrupoSeccionamentoItem (GrupoSeccionamento_Id, Seccionamento_Id) VALUES (1, 5)");
    // Fills the template as a client would, with the agency in use and the user. All occurrences
    // must be replaced, since the user's placeholder appears twice; one left over would remain in
    // the restriction as plain text.
    auto restricao = [&](const std::string& agencia, const std::string& usuario) {
        std::string t = evento.FiltroSetor("Seccionamento.Id");
        t = rtl::StringReplace(t, "<Seccionamento_Id>", agencia, rtl::rfReplaceAll);
        return rtl::StringReplace(t, "<Usuario_Id>", usuario, rtl::rfReplaceAll);
    };
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("2", restricao("2", "7")))->RecordCount(), 1); // the user's agency
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("3", restricao("2", "7")))->RecordCount(), 1); // one the user may see
    // User 7 has no direct link to agency 5. Access comes from group 1, which holds it.
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("5", restricao("2", "7")))->RecordCount(), 1); // through the group
    // Agency 4 is neither the agency in use, nor linked to user 7, nor in the user's group.
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("4", restricao("2", "7")))->RecordCount(), 0);
    // User 8 has no links, so just the agency in use, 2, would pass. This is the same agency 3
    // that user 7 was allowed above.
    EXPECT_EQ(Abrir(evento.SeccionamentoSetText("3", restricao("2", "8")))->RecordCount(), 0);
}

TEST_F(Evento, FiltroSetorTemplate)
{
    const std::string t = evento.FiltroSetor("Agencia.Seccionamento_Id");
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(t.rfind("(Agencia.Seccionamento_Id = <Seccionamento_Id> OR Agencia.Seccionamento_Id IN (SELECT", 0), 0u) << t;
    EXPECT_EQ(t.find("<CampoSeccionamento_Id>"), std::string::npos);
    // The first and last positions differ only if the placeholder occurs at least twice. If it
    // were absent both searches would return npos, and the check would fail too.
    EXPECT_NE(t.find("<Usuario_Id>"), t.rfind("<Usuario_Id>")); // twice, left for the caller
    // The field name becomes part of the restriction's text, so a space, a quote or a parenthesis
    // in it is refused, and the message repeats the name received.
    for (const char* ruim : {"Seccionamento Id", "Id'", "Id) OR (1=1"})
        EXPECT_EQ(Mensagem([&] { evento.FiltroSetor(ruim); }), std::string("Campo inválido para o filtro de setor: ") + ruim);
    // A reference far longer than a name can be is refused, not read to the end of the stack.
    for (const std::string& longa : {std::string(100000, 'A'), std::string(100000, 'A') + ";"})
        EXPECT_EQ(Mensagem([&] { evento.FiltroSetor(longa); }).rfind("Campo inválido para o filtro de setor: AAAA", 0), 0u);
}

TEST_F(Evento, LocalityPackets)
{
    auto sp = Abrir(evento.LocalidadeSetText("1"));
    EXPECT_EQ(sp->RecordCount(), 2); // one row per postal code
    EXPECT_EQ(sp->FieldByName("Localidade_Nome").AsString(), "São Paulo");
    EXPECT_EQ(sp->FieldByName("UF_Sigla").AsString(), "SP");
    EXPECT_EQ(sp->FieldByName("Pais_Nome").AsString(), "Brasil");
    // Locality 4 has no postal code row. It must still come back once, with the postal code fields
    // null, so the join to LocalidadeCEP can't be one that drops unmatched localities.
    auto semCep = Abrir(evento.LocalidadeSetText("4"));
    ASSERT_EQ(semCep->RecordCount(), 1);
    EXPECT_TRUE(semCep->FieldByName("LocalidadeCEP_CEP").IsNull());
    EXPECT_TRUE(semCep->FieldByName("LocalidadeCEP_Id").IsNull());
    // Unlike the agency and state packets, which come back empty, an unknown locality raises.
    EXPECT_EQ(Mensagem([&] { evento.LocalidadeSetText("99"); }), "Localidade não cadastrada ou indisponivel: 99");

    EXPECT_EQ(Abrir(evento.LocalidadeBairroSetText("2"))->FieldByName("Nome").AsString(), "Centro");
    EXPECT_EQ(Mensagem([&] { evento.LocalidadeBairroSetText("77"); }),
              "Localidade bairro não cadastrado ou indisponível: 77");

    auto rua = Abrir(evento.LocalidadeLogradouroSetText("1"));
    EXPECT_EQ(rua->FieldByName("CEP").AsString(), "02030-000");
    EXPECT_EQ(rua->FieldByName("BairroInicial_Nome").AsString(), "Santana");
    EXPECT_EQ(rua->FieldByName("BairroFinal_Nome").AsString(), "Centro");
    // LocalidadeBairro row 1 is Santana, the initial district; Centro, the final one, is row 2.
    EXPECT_EQ(rua->FieldByName("LocalidadeBairro_Id").AsInteger(), 1);
    EXPECT_EQ(rua->FieldByName("Logradouro_Nome").AsString(), "Avenida Cruzeiro do Sul");
    EXPECT_EQ(rua->FieldByName("Logradouro_Complemento").AsString(), "lado par");
    // Address 2 has no districts, and its row is still returned, with the name null.
    EXPECT_TRUE(Abrir(evento.LocalidadeLogradouroSetText("2"))->FieldByName("BairroInicial_Nome").IsNull());
    EXPECT_EQ(Mensagem([&] { evento.LocalidadeLogradouroSetText("55"); }),
              "Localidade logradouro não cadastrado ou indisponível: 55");
}

TEST_F(Evento, StatePackets)
{
    auto sp = Abrir(evento.UFSetText("SP", ""));
    ASSERT_EQ(sp->RecordCount(), 1);
    EXPECT_EQ(sp->FieldByName("Nome").AsString(), "São Paulo");
    EXPECT_EQ(sp->FieldByName("Pais").AsString(), "Brasil");
    // AP has no PaisRegiao_Id but has Pais_Id 2, so a country reached through the region alone
    // would be missing here.
    EXPECT_EQ(Abrir(evento.UFSetText("AP", ""))->FieldByName("Pais").AsString(), "Paraguai"); // no region: its own country
    EXPECT_EQ(Abrir(evento.UFSetText("XX", ""))->RecordCount(), 0);
    // SP, AM and PR belong to country 1; AP belongs to country 2.
    EXPECT_EQ(Abrir(evento.UFPaisSetText(1))->RecordCount(), 3);
    EXPECT_EQ(Abrir(evento.UFPaisSetText(9))->RecordCount(), 0);
    // Works on the BPe tables: the web service row for code 13 has ContingenciaManual 1 and leads
    // to AM, while the row for 35, SP, has 0.
    auto manual = Abrir(evento.UF_ContingenciaManual());
    ASSERT_EQ(manual->RecordCount(), 1);
    EXPECT_EQ(manual->FieldByName("Sigla").AsString(), "AM");
}

TEST_F(Evento, StateFieldsOfTheCallersDataSet)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("UF_Id", data::ftInteger);
    cds.FieldDefs().Add("UF_Sigla", data::ftString, 2);
    cds.FieldDefs().Add("UF_Nome", data::ftString, 60);
    cds.FieldDefs().Add("Pais", data::ftString, 60);
    cds.CreateDataSet();
    cds.FieldByName("UF_Sigla").ReadOnly = true; // written all the same
    // The method writes into the current record of the caller's data set, so a record must be open
    // before the call.
    cds.Append();
    // The code is given in small letters and still finds PR, and the field receives the stored
    // "PR".
    evento.UFFiltroSetText(cds, "UF_Id", "UF_Sigla", "UF_Nome", "Pais", "pr", "", "UF não encontrada: %s");
    EXPECT_EQ(cds.FieldByName("UF_Id").AsInteger(), 3);
    EXPECT_EQ(cds.FieldByName("UF_Sigla").AsString(), "PR");
    EXPECT_EQ(cds.FieldByName("UF_Nome").AsString(), "Paraná");
    EXPECT_EQ(cds.FieldByName("Pais").AsString(), "Brasil");
    // An empty field name means that field isn't wanted. The error text is the caller's own, with
    // %s filled by the code in capitals, "zz" becoming "ZZ".
    EXPECT_EQ(Mensagem([&] { evento.UFFiltroSetText(cds, "", "UF_Sigla", "", "", "zz", "", "UF não encontrada: %s"); }),
              "UF não encontrada: ZZ");
    // An empty code clears the named fields and raises nothing, even though no message was
    // supplied. UF_Nome still holds the value written by the first call, which the last check
    // depends on.
    evento.UFFiltroSetText(cds, "UF_Id", "UF_Sigla", "", "", "", "", "");
    EXPECT_TRUE(cds.FieldByName("UF_Id").IsNull());
    EXPECT_TRUE(cds.FieldByName("UF_Sigla").IsNull());
    EXPECT_EQ(cds.FieldByName("UF_Nome").AsString(), "Paraná"); // not named: left alone
}

// A parameter without rows in ParametroSeccionamento applies everywhere; one with rows applies to
// the agencies listed. SoCuritiba is tied to agency 3.
TEST_F(Evento, ParametersForAnAgency)
{
    EXPECT_EQ(evento.Parametro("Geral", "0002"), " com espaços "); // as stored
    EXPECT_EQ(evento.Parametro("Geral", ""), " com espaços ");
    EXPECT_EQ(evento.Parametro("SoCuritiba", "0003"), "PR");
    EXPECT_EQ(evento.Parametro("SoCuritiba", "0002"), ""); // restricted to another agency
    // Leaving the agency empty doesn't lift the restriction. The answer is an empty text, while a
    // name that doesn't exist raises.
    EXPECT_EQ(evento.Parametro("SoCuritiba", ""), "");
    EXPECT_EQ(Mensagem([&] { evento.Parametro("Inexistente", "0002"); }), "Parametro não configurado: Inexistente");
    // Credentials never reach a client, under any spelling by which the database finds their row;
    // settings whose names only speak of a password are served.
    EXPECT_EQ(evento.Parametro("DataSnapWebPassword", ""), "segredo");
    // The spellings vary case, a trailing space and an accent. A plain comparison of names would
    // let some of them through to the row, and the message must repeat the name exactly as given,
    // trailing space included.
    for (const char* nome : {"DataSnapWebPassword", "DataSnapWebUser", "datasnapwebpassword", "DATASNAPWEBUSER",
                             "DataSnapWebPassword ", "DataSnapWebPássword", "APIv4Authorization", "apiv4authorization"})
        EXPECT_EQ(Mensagem([&] { evento.ParametroCliente(nome, "0002"); }),
                  std::string("Parametro reservado ao servidor: ") + nome);
    EXPECT_EQ(evento.ParametroCliente("TempoVencSenha", ""), "30");
    EXPECT_EQ(evento.ParametroCliente("tempovencsenhaterceiros", "0002"), "60");
    // A name containing "Senha" that has no row gets the ordinary message for a missing parameter,
    // not the reserved one.
    EXPECT_EQ(Mensagem([&] { evento.ParametroCliente("SenhaInexistente", ""); }),
              "Parametro não configurado: SenhaInexistente");
    EXPECT_EQ(evento.ParametroCliente("Geral", "0002"), " com espaços ");
}

} // namespace
