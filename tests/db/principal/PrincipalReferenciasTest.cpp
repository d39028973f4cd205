// The main module's reference look-ups, called in process on a session as the other modules and the
// point of sale's calls reach them: every look-up's answer and its no-row answer, on a small company.
#include "common/uClassLocalidade.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Two countries; SP and MG in Brazil, AM an hour behind, AP in Paraguay. Campinas (2) codes its
// streets, Valinhos (3) has one code. Agencies: 0002 own (São Paulo), 0003 own (Manaus), 0004
// outsourced in Campinas (two towns of one state with 0002), 0005 outsourced, 0006 travel agency, 0007
// in Paraguay, 0008 outsourced and blocked, 0009 own with an expired contract, 0010 with an older
// block lifted.
const std::string kDados = R"SQL(
DELETE FROM Pais; DELETE FROM Regiao; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade;
DELETE FROM LocalidadeCEP; DELETE FROM Bairro; DELETE FROM LocalidadeBairro; DELETE FROM Logradouro;
DELETE FROM LocalidadeLogradouro; DELETE FROM UnidadeOperacionalCEP; DELETE FROM CaixaPostalComunitaria;
DELETE FROM GrandeUsuarioCEP; DELETE FROM Seccionamento; DELETE FROM SeccionamentoContrato;
DELETE FROM SeccionamentoSituacao; DELETE FROM Usuarios; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM PessoaJuridica; DELETE FROM PessoaFisica; DELETE FROM NFSeEmpresa; DELETE FROM NFSeEmpresaUF;
DELETE FROM Linha; DELETE FROM PrefixoLinha; DELETE FROM VeiculoPoderConcedente; DELETE FROM TipoVeiculo;
DELETE FROM TipoServicoBpe; DELETE FROM PoderConcedente; DELETE FROM Viagem; DELETE FROM BPeEmpresa;
DELETE FROM ConfigEmitirVoucherImprimir; DELETE FROM ConfigEmitirVoucherImprimirItem; DELETE FROM MyOrb.MSGPA50;
DELETE FROM Parametro; DELETE FROM ParametroSeccionamento;
INSERT INTO Pais (Id, Nome, Sigla) VALUES (1, 'Brasil', 'BR'), (2, 'Paraguai', 'PY');
INSERT INTO Regiao (Id, Nome) VALUES (1, 'Norte'), (3, 'Sudeste');
INSERT INTO PaisRegiao (Id, Pais_Id, Nome) VALUES (1, 1, 'Brasil'), (2, 2, 'Paraguai');
INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id, ICMSSaida) VALUES
  (1, 'São Paulo', 'SP', -180, 1, 1, 12), (2, 'Amazonas', 'AM', -240, 1, 1, 18), (3, 'Minas Gerais', 'MG', -180, 1, 1, 18),
  (4, 'Alto Paraná', 'AP', -180, 2, 2, NULL);
INSERT INTO Localidade (Id, Nome, UF_Id, TipoCEP, CodigoIBGE, GeoLocalizacao) VALUES
  (1, 'São Paulo', 1, 1, '3550308', POINT(-46.625, -23.5163)), (2, 'Campinas', 1, 1, '3509502', NULL),
  (3, 'Valinhos', 1, 0, '3556206', NULL), (4, 'Manaus', 2, 1, '1302603', NULL), (5, 'Ciudad del Este', 4, 0, NULL, NULL),
  (6, 'Uberaba', 3, 0, NULL, NULL);
INSERT INTO LocalidadeCEP (Id, CEP, Localidade_Id) VALUES (1, '13270-000', 3), (2, '13000-000', 2), (3, '13010-971', 2);
INSERT INTO Bairro (Id, Nome) VALUES (1, 'Centro'), (2, 'Cambuí'), (3, 'Barão Geraldo');
INSERT INTO LocalidadeBairro (Id, Localidade_Id, Bairro_Id) VALUES (11, 2, 1), (12, 2, 2), (13, 2, 3), (14, 3, 1);
INSERT INTO Logradouro (Id, Nome) VALUES (1, 'Rua Doutor Ricardo'), (2, 'Avenida Norte-Sul'), (3, 'Rua Sérgio Buarque');
INSERT INTO LocalidadeLogradouro (Id, CEP, Complemento, Localidade_Id, Logradouro_Id, LocalidadeBairro_Id_Inicial,
  LocalidadeBairro_Id_Final) VALUES
  (21, '13010-000', NULL, 2, 1, 11, NULL), (22, '13025-000', 'até 1200', 2, 2, 11, 12),
  (23, '13083-970', 'lado par', 2, 3, 13, 13), (24, '13270-100', NULL, 3, 1, 14, NULL), (25, '13026-000', NULL, 2, 2, 12, 12),
  (26, '13027-000', NULL, 2, 2, NULL, NULL);
INSERT INTO UnidadeOperacionalCEP (Id, CEP, Nome, CaixaPostal, Localidade_Id, LocalidadeBairro_Id_Inicial,
  LocalidadeLogradouro_Id) VALUES (31, '13010-971', 'AC Campinas Centro', '1 a 1500', 2, 11, 21),
  (32, '13069-970', 'AC Itayu', NULL, 2, 12, NULL);
INSERT INTO CaixaPostalComunitaria (Id, CEP, Nome, Localidade_Id) VALUES (41, '13069-970', 'CPC Jardim Itayu', 2),
  (42, '13069-980', 'CPC Vila Brandina', 2);
INSERT INTO GrandeUsuarioCEP (Id, CEP, Nome, Localidade_Id, LocalidadeBairro_Id_Inicial, LocalidadeLogradouro_Id)
  VALUES (51, '13083-970', 'Universidade Estadual de Campinas', 2, 13, 23);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Tipo", "Agência Própria").Com("Localidade_Id", 1).Com("Pessoa_Id", 1)
      .Agencia(3, "0003", "Rodoviária de Manaus").Com("Tipo", "Agência Própria").Com("Localidade_Id", 4).Com("eEmbarqueDesembarque", 0)
      .Agencia(4, "0004", "Agência Campinas").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 2).Com("eRodoviaria", 0)
      .Agencia(5, "0005", "Agência Valinhos").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 3).Com("eRodoviaria", 0)
      .Agencia(6, "0006", "Turismo Campinas").Com("Tipo", "Agência de Turismo").Com("Localidade_Id", 2).Com("eRodoviaria", 0)
      .Agencia(7, "0007", "Terminal Ciudad del Este").Com("Tipo", "Agência Própria").Com("Localidade_Id", 5)
      .Agencia(8, "0008", "Agência Bloqueada").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 2).Com("eRodoviaria", 0)
      .Agencia(9, "0009", "Agência Própria Antiga").Com("Tipo", "Agência Própria").Com("Localidade_Id", 6)
      .Agencia(10, "0010", "Agência Reaberta").Com("Tipo", "Agência de Turismo").Com("Localidade_Id", 6)
      .Agencia(11, "0011", "Agência Sem Cidade").Com("Tipo", "Agência Própria")
      .Agencia(12, "0012", "Agência Nova").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 3).Com("eRodoviaria", 0)
      .Agencia(13, "0013", "Agência Fim de Mês").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 3).Com("eRodoviaria", 0)
      .Agencia(14, "0014", "Agência Fevereiro").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 3).Com("eRodoviaria", 0)
      .Sql() + R"SQL(
INSERT INTO Usuarios (IdUser, Login, Seccionamento_Id) VALUES (10, 'ana', 2), (11, 'bruno', NULL);
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Korvane S.A.', 'Viação Korvane'),
  (2, 'Korvane Turismo Ltda.', 'Korvane Turismo'), (3, 'Expresso Sem CNPJ', 'Sem CNPJ'), (4, 'Ana Lima', 'Ana'),
  (5, 'Beto Blanco', 'Beto');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2), (3, '00003', 3);
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (1, '11.222.333/0001-81'), (2, '12.345.678/0001-95');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (4, '529.982.247-25'), (5, ' 1234');
INSERT INTO NFSeEmpresa (Id, EmpresaAgenciadora_Codigo) VALUES (1, '00002');
INSERT INTO NFSeEmpresaUF (Id, NFSeEmpresa_Id, UF_Id) VALUES (1, 1, 1);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Convencional', '06'), (2, 'Leito', '04');
INSERT INTO PoderConcedente (Id, Descricao) VALUES (1, 'Agência Nacional de Transportes Terrestres');
INSERT INTO VeiculoPoderConcedente (Id, TipoVeiculo_Id, PoderConcedente_Id) VALUES (1, 1, 1), (2, 2, 1);
INSERT INTO TipoServicoBpe (Id, Codigo, Descricao) VALUES (1, '1', 'Convencional');
)SQL" + korvane::test::Cenario()
      .Linha(1, "1001", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 2).Com("SeccionamentoDestino_Id", 4).Com("TipoServicoBpe_Id", 1)
      .Linha(2, "2002", 2).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 4).Com("SeccionamentoDestino_Id", 3)
      .Linha(3, "3003", 1).Com("Tipo", "Rodoviário").Com("Situacao", "Suspensa").Com("SeccionamentoOrigem_Id", 2).Com("SeccionamentoDestino_Id", 3)
      .Linha(4, "4004", 1).Com("Tipo", "Urbano").Com("SeccionamentoOrigem_Id", 2).Com("SeccionamentoDestino_Id", 3)
      .Linha(5, "0500", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 3).Com("SeccionamentoDestino_Id", 2)
      .Sql() + R"SQL(
INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (1, 1, 1, '02-1001-06', '12-1001-06'), (2, 1, 2, '02-1001-04', NULL);
)SQL" + korvane::test::Cenario()
      .ViagemDoHorario(1, 1, "2026-03-10", "08:00").Com("MapaViagem", "MV-000123")
      .ViagemDoHorario(1, 2, "2026-03-11", "08:00")
      .ViagemDoHorario(1, 3, "2026-03-12", "08:00")
      .Sql() + R"SQL(
INSERT INTO BPeEmpresa (Id, Codigo, CNPJ, InscricaoEstadual, InscricaoMunicipal, RazaoSocial, NomeFantasia, Logradouro,
  Numero, Bairro, CEP, Localidade_Id, TAR, CRT, CNAE) VALUES
  (1, '00001', '11.222.333/0001-81', '110042490114', '12345678', 'Viação Korvane S.A.', 'Viação Korvane',
   'Avenida Cruzeiro do Sul', '1800', 'Santana', '02030-000', 1, '123456', 3, '4922101');
INSERT INTO MyOrb.MSGPA50 (Id, Linha, Sentido, Saida, HorInic, HorPart, Viagem) VALUES
  (101, '1001', '1', '2026-03-10', '08:00', '08:00', '2026-03-10'),
  (102, '1001', '1', '2026-03-10', '08:00', '08:00', '2026-03-10'),
  (103, '2002', '2', '2026-03-11', '21:00', '22:30', '2026-03-11'),
  (104, '1001', '1', '2026-03-12', '08:00', '08:00', '2026-03-12');
INSERT INTO ConfigEmitirVoucherImprimir (Id, Agencia_Id, Viagem_Id) VALUES (1, 2, 1), (2, 2, 2), (3, 4, 3);
INSERT INTO ConfigEmitirVoucherImprimirItem (Id, ConfigEmitirVoucherImprimir_Id, MSGPA50_Id) VALUES
  (1, 1, 101), (2, 1, 102), (3, 2, 103), (4, 3, 104);
INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoLimiteEmDiasParaAcessoTerceiroVencido', '5');
INSERT INTO SeccionamentoContrato (Id, Seccionamento_Id, Situacao, DataInicial, DataFinal) VALUES
  (1, 4, 'Ativo', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 5 DAY),
  (2, 5, 'Ativo', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 4 DAY),
  (3, 6, 'Inativo', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 90 DAY),
  (4, 6, 'Ativo', CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 90 DAY),
  (5, 8, 'Ativo', CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 90 DAY),
  (6, 9, 'Ativo', CURRENT_DATE - INTERVAL 90 DAY, CURRENT_DATE - INTERVAL 30 DAY),
  (7, 10, 'Ativo', CURRENT_DATE, CURRENT_DATE + INTERVAL 90 DAY),
  (8, 13, 'Ativo', '2026-01-01', '2026-02-01'), (9, 14, 'Ativo', '2026-01-01', '2026-02-03');
INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao) VALUES
  (1, 8, 'Liberada'), (2, 8, 'Bloqueada'), (3, 10, 'Bloqueada'), (4, 10, 'Liberada'), (5, 2, 'Liberada');
)SQL";

// The tests share one set of rows and ask the module about them in process. The rows are loaded
// once for the suite, while gtest builds a new fixture, and so a new session and module, for each
// test. The tests send no statement that changes the rows, which is why they can run in any order;
// a new test that writes would have to put its rows back, because counts such as 13 agencies or 12
// contingency rows depend on the whole set.
class Principal : public ::testing::Test {
protected:
    // Runs once, before the first test. The script empties its tables before it inserts with fixed
    // ids, so it can be run again on the same database without meeting its own rows. There is no
    // matching clean-up, so the rows stay after the suite.
    static void SetUpTestSuite() { ExecRaw(kDados); }

    // Declared before the module because members are built in this order and destroyed in reverse:
    // the session is there before the module is constructed and outlives it.
    SessaoDeTeste sessao;
    TSMPrincipal principal;
};

using korvane::test::Mensagem;
using korvane::test::Abrir;

// Every row of a packet as "a|b|c" over the columns named.
std::vector<std::string> Linhas(const rtl::Variant& pacote, const std::vector<std::string>& campos)
{
    // The packet is opened as a data set and walked from First to Eof, so the rows keep the
    // packet's order and a test can check the sorting simply by comparing vectors. A packet
    // without rows gives an empty vector.
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        std::string linha;
        // The bar goes in once the line has text, so the first column named should be one that is
        // filled, such as a code. After that an empty or NULL value still leaves its bar: agency
        // 0007, without IBGE code or person, reads "0007|AP||".
        for (const auto& c : campos) linha += (linha.empty() ? "" : "|") + cds->FieldByName(c).AsString();
        out.push_back(linha);
    }
    return out;
}

// The column names in packet order. It reads the fields and not the rows, so comparing the result
// pins both the names and their sequence, which readers of the packet may rely on, whatever the
// rows hold.
std::vector<std::string> Campos(const rtl::Variant& pacote)
{
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (int i = 0; i < cds->FieldCount(); ++i) out.push_back(cds->Fields(i).FieldName());
    return out;
}

// Every field of a locality result, in declaration order, as one line.
std::string Texto(const TClassLocalidade& l)
{
    // The labels keep ids of different tables apart, and unset fields are printed too, so a field
    // filled by mistake breaks the comparison. An unset number shows as 0 and an unset text as
    // nothing, which explains the double blanks in the expected lines: a street with id 0 and no
    // name or complement reads "L 0  ()", and a missing code reads "CEP  0".
    return std::to_string(l.Id) + " " + l.Nome + " | UO " + std::to_string(l.UnidadeOperacionalCEP_Id) + " | LL " +
           std::to_string(l.LocalidadeLogradouro_Id) + " | L " + std::to_string(l.Logradouro_Id) + " " +
           l.Logradouro_Nome + " (" + l.Logradouro_Complemento + ") | LB " + std::to_string(l.LocalidadeBairro_Id) +
           " | BI " + std::to_string(l.BairroInicial_Id) + " " + l.BairroInicial_Nome + " | BF " +
           std::to_string(l.BairroFinal_Id) + " " + l.BairroFinal_Nome + " | CP " + l.CaixaPostal + " | CEP " + l.CEP +
           " " + std::to_string(l.CEP_Id) + " | " + l.UF_Sigla + " " + l.Pais_Nome + " | LC " +
           std::to_string(l.LocalidadeCEP_Id) + " | GU " + std::to_string(l.GrandeUsuarioCEP_Id) + " | CPC " +
           std::to_string(l.CaixaPostalComunitariaCEP_Id);
}

// Today as the database sees it, in the dd/mm/yyyy form of the refusal message. The contract rows
// are dated from CURRENT_DATE as well, so the expected text and the data follow the same clock and
// not that of the test process.
std::string Hoje() { return ScalarRaw("SELECT DATE_FORMAT(CURRENT_DATE, '%d/%m/%Y')"); }

// Two ways to an agency id: from the agency's own code, and from a user, given by login or by user
// id, through the agency on the user's row.
TEST_F(Principal, AgencyIdsByCodeAndUser)
{
    EXPECT_EQ(principal.Secc_Id("0004"), 4);
    EXPECT_EQ(principal.Seccionamento_Id("ana"), 2);
    EXPECT_EQ(principal.Seccionamento_Id("ANA"), 2); // logins compare as the database compares them
    // bruno exists but his agency is NULL, and the answer is 0 without an error. A login that does
    // not exist is refused instead, so a caller has to treat 0 as "no agency" and not as an id.
    EXPECT_EQ(principal.Seccionamento_Id("bruno"), 0); // a user without agency
    EXPECT_EQ(principal.Seccionamento_Id_Usuario(10), 2);

    // Mensagem runs the call and gives back the text of the error it raises. The agency look-up
    // repeats the code that was asked for, while the two user look-ups share one fixed text.
    EXPECT_EQ(Mensagem([&] { principal.Secc_Id("9999"); }), "Seccionamento não cadastrado ou indisponivel: 9999");
    EXPECT_EQ(Mensagem([&] { principal.Seccionamento_Id("ninguem"); }), "Seccionamento não encontrado");
    EXPECT_EQ(Mensagem([&] { principal.Seccionamento_Id_Usuario(99); }), "Seccionamento não encontrado");
}

// Manaus is an hour behind São Paulo; an unknown agency gets the database clock.
TEST_F(Principal, AgencyLocalTimeFollowsItsState)
{
    const rtl::TDateTime sp = principal.Seccionamento_DataHora("0002");
    const rtl::TDateTime am = principal.Seccionamento_DataHora("0003");
    const rtl::TDateTime servidor = principal.DataServidor();
    // The states hold their offset in minutes: -180 for SP and -240 for AM, 60 minutes apart,
    // hence 3600 seconds. The two times come from separate calls, so a minute of slack is left for
    // the time that passes between them.
    EXPECT_NEAR(static_cast<double>(rtl::SecondsBetween(sp, am)), 3600, 60);
    EXPECT_LE(rtl::SecondsBetween(principal.Seccionamento_DataHora("9999"), servidor), 60);
    const std::string agora = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", servidor);
    // The module's time is written out as text and compared by the database with its own NOW(). In
    // this format "nn" is the minutes and "mm" the month. ABS accepts a difference either way, and
    // two seconds cover the fraction lost in the text and the trip between the calls.
    EXPECT_LE(std::stoi(ScalarRaw("SELECT ABS(TIMESTAMPDIFF(SECOND, '" + agora + "', NOW()))")), 2);
}

// The list takes the agencies as they are: the blocked one, the one without a town and the one
// with an expired contract are all among the 13 rows, ids 2 to 14.
TEST_F(Principal, SimpleAgencyListTakesAccentsOffTheName)
{
    const rtl::Variant pacote = principal.SeccionamentoSimples();
    EXPECT_EQ(Campos(pacote), (std::vector<std::string>{"Id", "Codigo", "Nome", "NomeSemAcento", "eRodoviaria",
                                                        "eEmbarqueDesembarque"}));
    auto linhas = Linhas(pacote, {"Codigo", "NomeSemAcento", "eRodoviaria", "eEmbarqueDesembarque"});
    // An assertion and not an expectation, because the lines below index the vector and would read
    // past its end if rows were missing.
    ASSERT_EQ(linhas.size(), 13u);
    EXPECT_EQ(linhas[0], "0002|Rodoviaria do Tiete|True|True");
    // Agency 0003 is loaded with eEmbarqueDesembarque 0 and without a value of its own for
    // eRodoviaria, so the two flags differ here and a swap of the columns would show.
    EXPECT_EQ(linhas[1], "0003|Rodoviaria de Manaus|True|False");
}

// The position belongs to the town, reached through the agency's Localidade_Id. Wherever that path
// breaks off, at the agency, its town or the town's point, the answer is 0 and 0 and no error, so
// a caller can't tell these cases apart.
TEST_F(Principal, GeoPositionOfTheAgencyTown)
{
    struct Caso {
        const char* codigo;
        double x, y;
    };
    const Caso casos[] = {{"0002", -46.625, -23.5163}, // a town with its point
                          {"0004", 0, 0},                // a town without one
                          {"0011", 0, 0},                // an agency without town
                          {"9999", 0, 0}};
    for (const Caso& c : casos) {
        rpc::Out<double> x, y;
        // Both outputs start at 99, a value no case expects. The zeros below therefore prove that
        // the call writes its outputs even when it finds nothing, instead of leaving what the
        // caller had there.
        x = 99;
        y = 99;
        principal.RetornaGeoLocalizacaoSeccionamento(c.codigo, x, y);
        EXPECT_DOUBLE_EQ(*x, c.x) << c.codigo;
        EXPECT_DOUBLE_EQ(*y, c.y) << c.codigo;
    }
}

// The answer follows from comparing the states and countries of the two agencies' towns. 0002 is
// in São Paulo and 0004 in Campinas, both of state 1, which gives "2"; 0003 is in state 2 of the
// same country, which gives "3"; 0007 is in a state of country 2, which gives "4". Both towns must
// be known, otherwise the answer is an empty text and not an error.
TEST_F(Principal, LineTypeOfAnAgencyPair)
{
    struct Caso {
        const char* origem;
        const char* destino;
        const char* tipo;
    };
    const Caso casos[] = {{"0004", "0006", "2"},  // the same town
                          {"0002", "0004", "2"},  // two towns of one state
                          {"0002", "0003", "3"},  // two states
                          {"0003", "0009", "3"},
                          {"0002", "0007", "4"},  // two countries
                          {"0002", "9999", ""},   // an unknown agency
                          {"0011", "0002", ""}};  // an agency without town
    for (const Caso& c : casos) EXPECT_EQ(principal.CalcTipLin(c.origem, c.destino), c.tipo) << c.origem << " " << c.destino;
}

// The contract must cover today and the next PrazoLimiteEmDiasParaAcessoTerceiroVencido (5) days;
// the newest situation row decides a block.
TEST_F(Principal, AgencySituationAndContract)
{
    // The start of the refusal, with today's date in it, so it has to be built when the test runs.
    // The cases add the agency code and the full stop.
    const std::string semContrato = "Não existe contrato vigente em " + Hoje() + " para a agência ";
    struct Caso {
        std::int32_t id;
        bool ok;
        std::string msg;
    };
    // With a limit of 5 days, a contract ending at today + 5 passes and one ending at today + 4
    // does not. Having no contract row differs from having none that counts: agency 12 has no rows
    // and passes, while 6 has two, one inactive and one starting tomorrow, and is refused. Agency
    // 8 has a contract good for 90 days and is still refused, because its block is newer than its
    // release; agency 10 has the same two situations the other way round and passes.
    const Caso casos[] = {
        {2, true, ""},                            // own agency, never needs a contract
        {9, true, ""},                            // own agency with an expired contract
        {4, true, ""},                            // outsourced, contract ends exactly in 5 days
        {5, false, semContrato + "0005."},        // outsourced, contract ends in 4 days
        {6, false, semContrato + "0006."},        // travel agency: inactive contract, and one from tomorrow
        {10, true, ""},                           // contract from today; an older block was lifted
        {8, false, "Agência 0008 bloqueada.\r\nFavor entrar em contato com o Comercial."},
        {7, true, ""},                            // no situation row: not blocked
        {12, true, ""},                           // outsourced without contract or situation rows
        {999, false, "Não foi possível verificar a situação deste seccionamento, entre em contato com o Comercial."},
    };
    for (const Caso& c : casos) {
        rpc::Out<std::string> msg;
        // The text starts filled, so the accepted cases also prove that the call empties it; a
        // message left by an earlier call can't be taken for a new one.
        msg = std::string("anterior");
        EXPECT_EQ(principal.ValidarSituacaoSeccionamento(c.id, msg), c.ok) << c.id;
        EXPECT_EQ(*msg, c.msg) << c.id;
    }
}

// The days of the limit are calendar days: on 29/01 a contract must last to 03/02, across the month.
TEST_F(Principal, ContractLimitRunsAcrossTheMonthEnd)
{
    // The server's date comes from the write connection's clock: set it back to a month's end.
    KorvaneServidor->CriarADQueryGravacao()->ExecSQL("SET timestamp = UNIX_TIMESTAMP('2026-01-29 10:00:00')");
    // The answers are kept in locals and checked after the clock is set back, so the expectations
    // run with the connection in its normal state again.
    rpc::Out<std::string> msg;
    // Agency 13's contract ends on 01/02/2026, three days after the date set, and so falls short
    // of the five. The month's end matters: taken as plain numbers, 20260201 - 20260129 is 72,
    // which would look like more than enough.
    const bool fimDeMes = principal.ValidarSituacaoSeccionamento(13, msg);
    // The next call is given the same msg, so this text is copied out first.
    const std::string msgFimDeMes = *msg;
    // Agency 14's contract ends on 03/02/2026, exactly 29/01 plus five days, and the last day
    // counts.
    const bool fevereiro = principal.ValidarSituacaoSeccionamento(14, msg);
    // The timestamp set above holds for the connection until it is changed. Without this line,
    // later statements on that connection would go on reading 29/01/2026 as the current date.
    KorvaneServidor->CriarADQueryGravacao()->ExecSQL("SET timestamp = DEFAULT");
    EXPECT_FALSE(fimDeMes);
    EXPECT_EQ(msgFimDeMes, "Não existe contrato vigente em 29/01/2026 para a agência 0013.");
    EXPECT_TRUE(fevereiro);
}

// A company code leads to a person, and the person holds the name, the short name and, in a row of
// its own, the CNPJ. The second half asks whether a company is set up for service invoices in the
// state of an agency's town.
TEST_F(Principal, CompanyLookUpsAndServiceInvoiceState)
{
    EXPECT_EQ(principal.Empresa_Nome("00001"), "Viação Korvane S.A.");
    EXPECT_EQ(principal.Empresa_NomeUsual("00002"), "Korvane Turismo");
    EXPECT_EQ(principal.Empresa_CNPJ("00002"), "12.345.678/0001-95");
    // The three look-ups are wrapped as functions so that one expectation covers them: an unknown
    // code is refused with the same text whichever value was asked for.
    for (const auto& chamada : std::vector<std::function<void()>>{[&] { principal.Empresa_Nome("00009"); },
                                                                   [&] { principal.Empresa_NomeUsual("00009"); },
                                                                   [&] { principal.Empresa_CNPJ("00009"); }})
        EXPECT_EQ(Mensagem(chamada), "Empresa não cadastrada ou indisponível: 00009");
    // A company whose person has no legal-person row has no CNPJ to give.
    EXPECT_EQ(Mensagem([&] { principal.Empresa_CNPJ("00003"); }), "Empresa não cadastrada ou indisponível: 00003");

    // Company 00002 has one state row, for São Paulo. The agency counts only through the state of
    // its town, so 0004 in Campinas answers as 0002 does. What can't be matched, be it the state,
    // the company or the agency, gives false and not an error.
    EXPECT_TRUE(principal.ExisteEmpresaAgenciadoraNFSe("00002", "0002"));  // São Paulo
    EXPECT_TRUE(principal.ExisteEmpresaAgenciadoraNFSe("00002", "0004"));  // Campinas, same state
    EXPECT_FALSE(principal.ExisteEmpresaAgenciadoraNFSe("00002", "0003")); // Amazonas
    EXPECT_FALSE(principal.ExisteEmpresaAgenciadoraNFSe("00001", "0002")); // no NFS-e company
    EXPECT_FALSE(principal.ExisteEmpresaAgenciadoraNFSe("00002", "9999"));
}

// The tables keep the numbers masked: the argument is masked as given and looked up.
TEST_F(Principal, TaxNumberLookedUpWithItsMask)
{
    struct Caso {
        const char* numero;
        bool existe;
    };
    // 11 digits are masked as a CPF and 14 as a CNPJ before the look-up. The answer says whether a
    // person holds the number, not whether the number is well formed: " 1234" is found because a
    // row holds exactly that text. The same digits without the blank are not found, so the
    // argument must not be trimmed on the way.
    const Caso casos[] = {{"52998224725", true},        // CPF, masked to 529.982.247-25
                          {"11222333000181", true},     // CNPJ, masked to 11.222.333/0001-81
                          {"11.222.333/0001-81", true}, // already masked: kept
                          {"12345678000195", true},
                          {"52998224700", false},
                          {"11222333000100", false},
                          {" 1234", true},  // short: a CPF, the blank kept
                          {"1234", false},
                          {"", false}};
    // The number is quoted in the failure text so that a leading blank or an empty argument can be
    // seen.
    for (const Caso& c : casos) EXPECT_EQ(principal.ExistsCPF_CNPJ(c.numero), c.existe) << "'" << c.numero << "'";
}

// These look-ups differ in what they do when nothing is found. The line's description and prefix
// come back empty, while an unknown regulator or trip raises an error that names the id, so
// callers have to handle the two kinds differently.
TEST_F(Principal, LineDescriptionPrefixRegulatorAndTripMap)
{
    EXPECT_EQ(principal.Linha_Descricao("1001"), "Rodoviária do Tietê x Agência Campinas");
    EXPECT_EQ(principal.Linha_Descricao("9999"), "");
    EXPECT_EQ(principal.Linha_Descricao(""), "");

    // The category picks the vehicle type, and through it the line's prefix row. Category 06 leads
    // to the row with both prefixes, where "12-1001-06" wins over "02-1001-06"; category 04 leads
    // to the row whose PrefixoANTT is NULL, so the line's other prefix is given.
    EXPECT_EQ(principal.Prefixo_Linha("1001", "06"), "12-1001-06"); // the federal prefix when there is one
    EXPECT_EQ(principal.Prefixo_Linha("1001", "04"), "02-1001-04");
    EXPECT_EQ(principal.Prefixo_Linha("1001", "99"), "");
    EXPECT_EQ(principal.Prefixo_Linha("2002", "06"), "");

    EXPECT_EQ(principal.PoderConcedente_Descricao(1), "Agência Nacional de Transportes Terrestres");
    EXPECT_EQ(Mensagem([&] { principal.PoderConcedente_Descricao(9); }),
              "Poder concedente não cadastrado ou indisponível: 9");

    EXPECT_EQ(principal.MapaViagem(1), "MV-000123");
    // A trip that exists without a map gives an empty text; the error below is kept for a trip
    // that does not exist.
    EXPECT_EQ(principal.MapaViagem(2), ""); // the trip has no map yet
    EXPECT_EQ(Mensagem([&] { principal.MapaViagem(999); }), "Mapa de viagem não cadastrado: 999");
}

TEST_F(Principal, LocalityWithAndWithoutItsCode)
{
    // Valinhos has one code for the whole town, row 1 of LocalidadeCEP. Its id comes back beside
    // the code, in CEP_Id, while LocalidadeCEP_Id, printed after LC, stays 0.
    EXPECT_EQ(Texto(*principal.SetLocalidade("3")),
              "3 Valinhos | UO 0 | LL 0 | L 0  () | LB 0 | BI 0  | BF 0  | CP  | CEP 13270-000 1 | SP Brasil | LC 0 | GU 0 | CPC 0");
    // A town without a code row is still found; the code stays empty and its id 0.
    EXPECT_EQ(Texto(*principal.SetLocalidade("6")),
              "6 Uberaba | UO 0 | LL 0 | L 0  () | LB 0 | BI 0  | BF 0  | CP  | CEP  0 | MG Brasil | LC 0 | GU 0 | CPC 0");
    EXPECT_EQ(Mensagem([&] { principal.SetLocalidade("99"); }), "Localidade não cadastrada ou indisponivel: 99");
    // The id arrives as text and has to be an integer; anything else is refused with a conversion
    // message instead of the "not registered" one.
    EXPECT_EQ(Mensagem([&] { principal.SetLocalidade("x"); }), "'x' is not a valid integer value");
}

// The five searches in order: operational unit, community post box, large user, street, whole town.
TEST_F(Principal, PostalCodeSearchesInOrder)
{
    struct Caso {
        const char* cep;
        const char* esperado;
    };
    // The id that is set shows which search answered: UO, CPC or GU, or LL alone for a street.
    // Where a code is in two tables the earlier search wins and the later one leaves no trace:
    // 13069-970 is also community box 41, yet CPC stays 0. Only the whole-town answer gives the
    // code back with its id; the other searches leave CEP empty. Street and district names come
    // without the ids of their own tables, so L and BI show 0 beside a name, and LB holds the id
    // that joins town and district.
    const Caso casos[] = {
        // An operational unit with its street; the code is also a town code (the unit comes first).
        {"13010-971", "2 Campinas | UO 31 | LL 21 | L 0 Rua Doutor Ricardo () | LB 11 | BI 0 Centro | BF 0  | CP 1 a 1500 | "
                      "CEP  0 | SP Brasil | LC 0 | GU 0 | CPC 0"},
        // A unit that shares its code with a community box, and has no street.
        {"13069-970", "2 Campinas | UO 32 | LL 0 | L 0  () | LB 12 | BI 0 Cambuí | BF 0  | CP  | CEP  0 | SP Brasil | LC 0 | "
                      "GU 0 | CPC 0"},
        {"13069-980", "2 Campinas | UO 0 | LL 0 | L 0  () | LB 0 | BI 0  | BF 0  | CP  | CEP  0 | SP Brasil | LC 0 | GU 0 | "
                      "CPC 42"},
        // A large user whose code is also a street's: the large user's data.
        {"13083-970", "2 Campinas | UO 0 | LL 23 | L 0 Rua Sérgio Buarque (lado par) | LB 13 | BI 0 Barão Geraldo | BF 0  | "
                      "CP  | CEP  0 | SP Brasil | LC 0 | GU 51 | CPC 0"},
        {"13010-000", "2 Campinas | UO 0 | LL 21 | L 0 Rua Doutor Ricardo () | LB 11 | BI 0 Centro | BF 0  | CP  | CEP  0 | "
                      "SP Brasil | LC 0 | GU 0 | CPC 0"},
        // A street from Centro to Cambuí names no district.
        {"13025-000", "2 Campinas | UO 0 | LL 22 | L 0 Avenida Norte-Sul (até 1200) | LB 0 | BI 0  | BF 0  | CP  | CEP  0 | "
                      "SP Brasil | LC 0 | GU 0 | CPC 0"},
        // Start and end in the same district: that district.
        {"13026-000", "2 Campinas | UO 0 | LL 25 | L 0 Avenida Norte-Sul () | LB 12 | BI 0 Cambuí | BF 0  | CP  | CEP  0 | "
                      "SP Brasil | LC 0 | GU 0 | CPC 0"},
        // A street without districts.
        {"13027-000", "2 Campinas | UO 0 | LL 26 | L 0 Avenida Norte-Sul () | LB 0 | BI 0  | BF 0  | CP  | CEP  0 | "
                      "SP Brasil | LC 0 | GU 0 | CPC 0"},
        {"13270-000", "3 Valinhos | UO 0 | LL 0 | L 0  () | LB 0 | BI 0  | BF 0  | CP  | CEP 13270-000 1 | SP Brasil | "
                      "LC 0 | GU 0 | CPC 0"},
    };
    for (const Caso& c : casos) {
        auto r = principal.SetLogradouro_CEP(c.cep);
        // Stops the test here on an empty result, because the next line dereferences it.
        ASSERT_TRUE(r) << c.cep;
        EXPECT_EQ(Texto(*r), c.esperado) << c.cep;
    }
    // A street code of a town with one code is no street code; an unknown code is refused.
    EXPECT_EQ(Mensagem([&] { principal.SetLogradouro_CEP("13270-100"); }), "Número de CEP inválido: 13270-100");
    // This code is in none of the tables, whereas 13270-100 above is street row 24, in a town
    // whose TipoCEP is 0. Both are refused with the same text, so the message doesn't tell a
    // caller which case it was.
    EXPECT_EQ(Mensagem([&] { principal.SetLogradouro_CEP("99999-999"); }), "Número de CEP inválido: 99999-999");
}

// Both look-ups take the id as text and have three outcomes: an object with the row's data, an
// empty object for a blank id, and an error for the rest.
TEST_F(Principal, CountryAndRegionById)
{
    auto pais = principal.SetPais("2");
    EXPECT_EQ(pais->Id(), 2);
    EXPECT_EQ(pais->Nome(), "Paraguai");
    EXPECT_EQ(pais->Sigla(), "PY");
    auto regiao = principal.SetRegiao("3");
    EXPECT_EQ(regiao->Id(), 3);
    EXPECT_EQ(regiao->Nome(), "Sudeste");

    // Blank means "none chosen": an empty text or one of blanks gives an object with id 0 and
    // empty names, never a null pointer, so callers can read it without a check.
    for (const char* branco : {"", "   "}) {
        auto vazio = principal.SetPais(branco);
        EXPECT_EQ(vazio->Id(), 0);
        EXPECT_EQ(vazio->Nome() + vazio->Sigla(), "");
        auto semRegiao = principal.SetRegiao(branco);
        EXPECT_EQ(semRegiao->Id(), 0);
        EXPECT_EQ(semRegiao->Nome(), "");
    }
    // A number without a row is an error that repeats the number, unlike a blank id.
    EXPECT_EQ(Mensagem([&] { principal.SetPais("9"); }), "País não localizado ou indisponível: 9");
    EXPECT_EQ(Mensagem([&] { principal.SetRegiao("9"); }), "Região não localizada ou indisponível: 9");
    // The whole text has to be an integer. A country's Sigla doesn't work in place of its id, and
    // a text that merely starts with a number, like the one below, is refused as well.
    EXPECT_EQ(Mensagem([&] { principal.SetPais("BR"); }), "'BR' is not a valid integer value");
    EXPECT_EQ(Mensagem([&] { principal.SetRegiao("1 OR 1=1"); }), "'1 OR 1=1' is not a valid integer value");
}

// One call fills four packets: agencies, issuing companies, lines, and lines by category. The
// column lists are compared whole for three of them, so a column renamed, moved or added shows up
// here.
TEST_F(Principal, ContingencyPackets)
{
    rpc::Out<rtl::Variant> secc, emitente, linha, categoria;
    principal.CarregarDadosBPeContingencia(secc, emitente, linha, categoria);

    EXPECT_EQ(Campos(*secc), (std::vector<std::string>{"Pessoa_Id", "Codigo", "Nome", "UF_Sigla", "UF_Id", "CodigoIBGE"}));
    auto agencias = Linhas(*secc, {"Codigo", "UF_Sigla", "CodigoIBGE", "Pessoa_Id"});
    // 13 agencies less 0011. The size is asserted first because the rows are then read by index.
    ASSERT_EQ(agencias.size(), 12u); // the agency without town is left out
    EXPECT_EQ(agencias[0], "0002|SP|3550308|1");
    // The sixth row by code. The town in Paraguay has no IBGE code and the agency no person, and
    // it is listed all the same with both left empty.
    EXPECT_EQ(agencias[5], "0007|AP||");

    EXPECT_EQ(Campos(*emitente),
              (std::vector<std::string>{"Emitente_CNPJ", "Emitente_IE", "Emitente_IM", "Emitente_RazaoSocial",
                                        "Emitente_NomeFantasia", "Emitente_Logradouro", "Emitente_Numero",
                                        "Emitente_Bairro", "CodigoIBGE", "Emitente_Municipio", "Emitente_CEP",
                                        "Emitente_UFSigla", "EmitenteUF_Id", "Empresa_Codigo", "Empresa_TAR",
                                        "Emitente_CRT", "Emitente_CNAE", "Empresa_AliqICMS"}));
    // The issuer's town, IBGE code and state come from its Localidade_Id, and the last column, 12,
    // is the ICMSSaida of that state, so moving the company to another state would change the
    // rate.
    EXPECT_EQ(Linhas(*emitente, {"Emitente_CNPJ", "Emitente_Municipio", "CodigoIBGE", "Emitente_UFSigla", "Empresa_Codigo",
                                 "Empresa_TAR", "Emitente_CRT", "Empresa_AliqICMS"}),
              (std::vector<std::string>{"11.222.333/0001-81|São Paulo|3550308|SP|00001|123456|3|12"}));

    // Lines in service on the road only, by id; the company as "code - short name".
    EXPECT_EQ(Linhas(*linha, {"Linha_Codigo", "Linha_Descricao", "Linha_Empresa"}),
              (std::vector<std::string>{"1001|Rodoviária do Tietê x Agência Campinas|00001 - Viação Korvane",
                                        "2002|Agência Campinas x Rodoviária de Manaus|00002 - Korvane Turismo",
                                        "0500|Rodoviária de Manaus x Rodoviária do Tietê|00001 - Viação Korvane"}));

    // One row per line and category, by line code then category; "code short-name" here.
    EXPECT_EQ(Campos(*categoria),
              (std::vector<std::string>{"Linha_Codigo", "Linha_Empresa", "Linha_CategoriaSAT", "Linha_Descricao",
                                        "Categoria_Descricao", "Linha_Prefixo", "Linha_TipoServicoCodigoBPe",
                                        "Linha_TipoServicoDescricaoBPe"}));
    EXPECT_EQ(Linhas(*categoria, {"Linha_Codigo", "Linha_Empresa", "Linha_CategoriaSAT", "Categoria_Descricao",
                                  "Linha_Prefixo", "Linha_TipoServicoCodigoBPe", "Linha_TipoServicoDescricaoBPe"}),
              (std::vector<std::string>{"0500|00001 Viação Korvane|||||",
                                        "1001|00001 Viação Korvane|04|Leito|02-1001-04|1|Convencional",
                                        "1001|00001 Viação Korvane|06|Convencional|12-1001-06|1|Convencional",
                                        "2002|00002 Korvane Turismo|||||"}));
}

// One row per configured trip of the agency, from one of its tickets.
TEST_F(Principal, VoucherTripsOfAnAgency)
{
    // Agency 2 has two configurations. The first lists tickets 101 and 102 of the same trip and
    // gives one row, not two; the second lists ticket 103. The third configuration belongs to
    // agency 4 and must not appear.
    const rtl::Variant pacote = principal.ConfigEmitirVoucherImprimir(2);
    EXPECT_EQ(Campos(pacote), (std::vector<std::string>{"Linha", "Sentido", "Saida", "HoraInic", "HoraPar", "Viagem"}));
    auto linhas = Linhas(pacote, {"Linha", "Sentido", "Saida", "HoraInic", "HoraPar", "Viagem"});
    // Sorted here so that the test doesn't depend on the order in which the packet brings the
    // trips.
    std::sort(linhas.begin(), linhas.end());
    // Dates and times are compared as the fields' text: 2026-03-10 reads 10/03/2026, and 08:00
    // gains its seconds. Trip 2 starts at 21:00 and passes at 22:30, so a swap of the two hours
    // would be noticed; in the other row they are equal.
    EXPECT_EQ(linhas, (std::vector<std::string>{"1001|1|10/03/2026|08:00:00|08:00:00|10/03/2026",
                                                "2002|2|11/03/2026|21:00:00|22:30:00|11/03/2026"}));
    // An agency without configurations gets a packet that can be opened and has no rows, not an
    // error.
    EXPECT_EQ(Linhas(principal.ConfigEmitirVoucherImprimir(3), {"Linha"}).size(), 0u);
}

} // namespace
