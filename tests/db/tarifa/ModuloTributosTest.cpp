// The fare module's small look-ups on a test session: the ICMS rate of an agency's state and the ICMS
// base of a state, other taxes (credentials refused), the toll of a leg, travel insurance price and
// stock, a ticket's fare classes and the trip look-ups by line, direction, date and time. On the small
// fare network (RedeTarifa.h) with the rows below.
#include "host/uSMContainer.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using rtl::Currency;

namespace {

//   ICMS: SP 12 %, MG 18.5 %, PR (4) without a rate; agency 1234 in MG, 0044 in PR.
//   ICMS base: MG insurance alone, PR all five components, SP no row.
//   Tolls of 1001 besides the network's: km 300 2.50 for type 2 only, km 400 0.75 outbound from period 2.
//   Insurance prices: 4.00 anywhere, 3.50 sold at agency 0002, 6.00 on line 1001 from 0002 to 0005,
//     8.00 inactive; trip 52001 of schedule 52001 on 2027-03-02.
//   Certificates: company 00001 has 1 (used) and 2 (free); 00002 only 3 (used).
//   Fare classes of ticket 52001: Promocional (Desconto 15.5) and Flexível (Acréscimo 5).
//   Schedules of 1001 (from 0002 to 0005): 08:00 and 14:30 outbound, 10:00 back (trips that other
//     programs left on lines 1001 and 1002 in those days are removed first); 1002 has no end
//     sections, so its 09:00 is left out.
const std::string kTributos = R"SQL(
UPDATE UF SET ICMSSaida = 12 WHERE Id = 1; UPDATE UF SET ICMSSaida = 18.5 WHERE Id = 3;
INSERT INTO UF (Id, Nome, Sigla) VALUES (4, 'Paraná', 'PR');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (10, 'Curitiba', 4);
)SQL" + korvane::test::Cenario()
      .Agencia(52001, "1234", "Varginha").Com("Localidade_Id", 4)
      .Agencia(52002, "0044", "Curitiba").Com("Localidade_Id", 10)
      .Sql() + R"SQL(
DELETE FROM UFBaseICMS;
INSERT INTO UFBaseICMS (UF_Id, eTarifa, eTaxaEmbarque, eSeguro, ePedagio, eBalsa) VALUES (3, 0, 0, 1, 0, 0), (4, 1, 1, 1, 1, 1);
INSERT INTO Pedagio (Linha_Id, KmPercurso, Sentido, TipoVeiculo_Id, Vigencia_Id, Valor) VALUES
  (1, 300, NULL, 2, NULL, 2.50), (1, 400, 'Ida', NULL, 2, 0.75);
DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'DataSnapWebPassword', 'APIv4Authorization', 'TextoQualquer');
INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '3,5'), ('DataSnapWebPassword', 'segredo'),
  ('APIv4Authorization', 'Bearer abc'), ('TextoQualquer', 'abc');
DELETE FROM Horario WHERE Id BETWEEN 52001 AND 52999; DELETE FROM Viagem WHERE Id BETWEEN 52001 AND 52999;
DELETE FROM Viagem WHERE DataSaida BETWEEN '2027-03-01' AND '2027-03-10'
  AND Horario_Id IN (SELECT Id FROM Horario WHERE Linha_Id IN (1, 2));
UPDATE Linha SET SeccionamentoOrigem_Id = 2, SeccionamentoDestino_Id = 5 WHERE Id = 1;
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 52001, "08:00", "Ida").Com("TipoVeiculo_Id", 1)
      .HorarioDaLinha(1, 52002, "14:30", "Ida").Com("TipoVeiculo_Id", 2)
      .HorarioDaLinha(1, 52003, "10:00", "Volta")
      .HorarioDaLinha(2, 52004, "09:00", "Ida").Com("TipoVeiculo_Id", 1)
      .ViagemDoHorario(52001, 52001, "2027-03-02", "08:00").Com("MapaPoltrona_Id", 7)
      .ViagemDoHorario(52002, 52002, "2027-03-02", "14:30").Com("MapaPoltrona_Id", 8)
      .ViagemDoHorario(52003, 52003, "2027-03-02", "10:00")
      .Viagem(52004, "2027-03-02").Com("MapaPoltrona_Id", 9)
      .ViagemDoHorario(52001, 52005, "2027-03-03", "08:00").Com("MapaPoltrona_Id", 7)
      .Sql() + R"SQL(
DELETE FROM SeguroViagemPreco; DELETE FROM SeguroViagemCertificado; DELETE FROM SeguroViagemPassagem;
INSERT INTO SeguroViagemPreco (Id, Seccionamento_Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Preco, Ativo) VALUES
  (1, NULL, NULL, NULL, NULL, 4.00, 1), (2, 2, NULL, NULL, NULL, 3.50, 1), (3, NULL, 1, 2, 5, 6.00, 1), (4, 3, 1, 2, 5, 8.00, 0);
INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Numero) VALUES (1, '00001', 'A1'), (2, '00001', 'A2'), (3, '00002', 'B1');
INSERT INTO SeguroViagemPassagem (Id, SeguroViagemCertificado_Id, Passagem_Id) VALUES (1, 1, 52001), (2, 3, 52002);
DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaPassagem;
INSERT INTO ClasseTarifaria (Id, Descricao) VALUES (1, 'Promocional'), (2, 'Flexível');
INSERT INTO ClasseTarifariaPassagem (Id, Passagem_Id, ClasseTarifaria_Id, Tipo, Percentual) VALUES
  (1, 52001, 1, 'Desconto', 15.5), (2, 52001, 2, 'Acréscimo', 5), (3, 52002, 1, 'Desconto', 10);
)SQL";
const char* const kTributosFim =
    "DELETE FROM Horario WHERE Id BETWEEN 52001 AND 52999; DELETE FROM Viagem WHERE Id BETWEEN 52001 AND 52999;"
    "DELETE FROM UFBaseICMS; DELETE FROM SeguroViagemPreco; DELETE FROM SeguroViagemCertificado;"
    "DELETE FROM SeguroViagemPassagem; DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaPassagem;";

class ModuloTributos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRedeTarifa);
        ExecRaw(kTributos);
    }
    static void TearDownTestSuite()
    {
        ExecRaw("RENAME TABLE IF EXISTS ViagemFora TO Viagem");
        ExecRaw(kRedeTarifaFim);
        ExecRaw(kTributosFim);
    }
    SessaoDeTeste sessao;
    TSMTarifa tarifa;
};

rtl::TDateTime Dia(int ano, int mes, int dia) { return rtl::EncodeDate(ano, mes, dia); }

TEST_F(ModuloTributos, ICMSDaAgencia)
{
    const struct {
        const char* agencia;
        double aliquota;
    } casos[] = {
        {"0002", 12},    {"2", 12},       // padded to 0002
        {"42", 18.5},    {"123456", 18.5}, // cut to 1234
        {"1234", 18.5},  {"44", 0},       // PR has no rate
        {"0007", 0},     {"9999", 0},     // a town without state; no such agency
        {"", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agencia);
        EXPECT_DOUBLE_EQ(tarifa.ICMSAgencia(c.agencia), c.aliquota);
    }
    ExecRaw("UPDATE UF SET ICMSSaida = 19 WHERE Id = 4");
    EXPECT_DOUBLE_EQ(tarifa.ICMSAgencia("44"), 19);
    ExecRaw("UPDATE UF SET ICMSSaida = NULL WHERE Id = 4");
}

TEST_F(ModuloTributos, BaseDeCalculoDoICMS)
{
    // fare 100.00, boarding fee 5.25, insurance 2.10, toll 3.07, ferry 0.0001
    const struct {
        const char* uf;
        Currency base;
    } casos[] = {
        {"SP", Currency(100)},                       // no row: the fare
        {"MG", Currency(2.10)},                      // the insurance alone
        {"PR", Currency::FromRaw(1104201)},          // all five, to the last ten-thousandth
        {"XX", Currency(100)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(tarifa.ICMSBaseCalculoTarifario(c.uf, Currency(100), Currency(5.25), Currency(2.10), Currency(3.07),
                                                  Currency::FromRaw(1)),
                  c.base);
    }
}

// The value of the named parameter as a number; a credential is refused before its value is read, so
// it never appears in a message.
TEST_F(ModuloTributos, OutrosTributosRecusaCredenciais)
{
    EXPECT_DOUBLE_EQ(tarifa.OutrosTributos("OutrosTributos"), 3.5);
    EXPECT_DOUBLE_EQ(tarifa.OutrosTributos("Inexistente"), 0);
    for (const char* nome : {"DataSnapWebPassword", "APIv4Authorization", "apiv4authorization", "APIv4Authorization "}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(ErrorMessage([&] { tarifa.OutrosTributos(nome); }),
                  std::string("Parametro reservado ao servidor: ") + nome);
    }
    // Other text values are the conversion's business, as for any setting.
    EXPECT_NE(ErrorMessage([&] { tarifa.OutrosTributos("TextoQualquer"); }), "(no error)");
}

TEST_F(ModuloTributos, PedagioDoTrecho)
{
    const struct {
        const char *linha, *categoria, *embarque, *desembarque, *sentido;
        rtl::TDateTime data;
        Currency pedagio;
    } casos[] = {
        {"1001", "06", "0002", "0005", "1", Dia(2027, 3, 1), Currency(5)},      // "Ida": km 200
        {"1001", "06", "0002", "0005", "2", Dia(2027, 3, 1), Currency(6)},      // "Volta": km 100 too
        {"1001", "06", "0002", "0005", "0", Dia(2027, 3, 1), Currency(6)},
        {"1001", "06", "0002", "0005", "", Dia(2027, 3, 1), Currency(6)},
        {"1001", "06", "0002", "0005", "Ida", Dia(2027, 3, 1), Currency(6)},    // only "1" is outbound
        {"1001", "02", "0002", "0005", "1", Dia(2027, 3, 1), Currency(7.50)},   // type 2's own plaza
        {"1001", "06", "0002", "0005", "1", Dia(2027, 7, 1), Currency(5.75)},   // a plaza from period 2
        {"1001", "06", "0005", "0002", "1", Dia(2027, 3, 1), Currency(5)},      // the stops either way round
        {"1001", "06", "0042", "0005", "1", Dia(2027, 3, 1), Currency()},       // no plaza inside
        {"9999", "06", "0002", "0005", "1", Dia(2027, 3, 1), Currency()},       // no such line
        {"1001", "06", "0002", "0099", "1", Dia(2027, 3, 1), Currency()},       // a stop not on the route
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.linha) + " " + c.categoria + " " + c.embarque + "x" + c.desembarque + " [" +
                     c.sentido + "]");
        EXPECT_EQ(tarifa.Func_ConsPedagio(c.linha, c.categoria, c.embarque, c.desembarque, c.sentido, c.data), c.pedagio);
    }
}

TEST_F(ModuloTributos, SeguroViagem)
{
    const struct {
        const char* nome;
        std::int32_t viagem, agencia, origem, destino;
        Currency preco;
    } casos[] = {
        {"line and both ends", 52001, 0, 2, 5, Currency(6)},
        {"the inactive row never counts", 52001, 3, 2, 5, Currency(6)},
        {"the issuing agency", 52001, 2, 3, 42, Currency(3.50)},
        {"anywhere", 52001, 9, 3, 42, Currency(4)},
        {"no such trip", 99999, 2, 2, 5, Currency()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(tarifa.ConsultarSeguroViagem(c.viagem, c.agencia, c.origem, c.destino), c.preco);
    }

    EXPECT_TRUE(tarifa.ExisteSeguroViagemCertificado("00001"));
    EXPECT_FALSE(tarifa.ExisteSeguroViagemCertificado("00002")); // every certificate attached
    EXPECT_FALSE(tarifa.ExisteSeguroViagemCertificado("00009"));
    ExecRaw("INSERT INTO SeguroViagemPassagem (Id, SeguroViagemCertificado_Id, Passagem_Id) VALUES (3, 2, 52003)");
    EXPECT_FALSE(tarifa.ExisteSeguroViagemCertificado("00001"));
    ExecRaw("DELETE FROM SeguroViagemPassagem WHERE Id = 3");
}

TEST_F(ModuloTributos, ClassesTarifariasDaPassagem)
{
    data::TClientDataSet cds;
    cds.SetData(tarifa.ConsClasseTarifariaPassagem(52001).AsBytes());
    ASSERT_EQ(cds.FieldCount(), 4);
    const char* const nomes[] = {"ClasseTarifaria_Id", "ClasseTarifaria_Descricao", "Tipo", "Percentual"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cds.Fields(i).FieldName(), nomes[i]);
    ASSERT_EQ(cds.RecordCount(), 2);
    const char* const linhas[2][4] = {{"1", "Promocional", "Desconto", "15,5"}, {"2", "Flexível", "Acréscimo", "5"}};
    cds.First();
    for (const auto& linha : linhas) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cds.Fields(i).AsString(), linha[i]) << nomes[i];
        cds.Next();
    }
    data::TClientDataSet vazio;
    vazio.SetData(tarifa.ConsClasseTarifariaPassagem(52999).AsBytes());
    EXPECT_EQ(vazio.FieldCount(), 4);
    EXPECT_EQ(vazio.RecordCount(), 0);
}

std::vector<std::string> Separar(const std::string& texto)
{
    std::vector<std::string> partes;
    std::string::size_type inicio = 0;
    while (!texto.empty()) {
        const auto fim = texto.find(',', inicio);
        partes.push_back(texto.substr(inicio, fim - inicio));
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    std::sort(partes.begin(), partes.end());
    return partes;
}

TEST_F(ModuloTributos, PartidasDaLinha)
{
    using Lista = std::vector<std::string>;
    const rtl::TDateTime dia = Dia(2027, 3, 2);
    EXPECT_EQ(Separar(tarifa.getHorarios("1001", "Ida", dia)), Lista({"08:00:00", "14:30:00"}));
    EXPECT_EQ(Separar(tarifa.getHorarios("1001", "ida", rtl::TDateTime(dia.Value + 0.5))), Lista({"08:00:00", "14:30:00"}));
    EXPECT_EQ(tarifa.getHorarios("1001", "Volta", dia), "10:00:00");
    EXPECT_EQ(tarifa.getHorarios("1001", "Ida", Dia(2027, 3, 3)), "08:00:00");
    EXPECT_EQ(tarifa.getHorarios("1002", "Ida", dia), ""); // a line without end sections
    EXPECT_EQ(tarifa.getHorarios("1001", "Ida", Dia(2027, 3, 9)), "");

    const struct {
        const char *linha, *sentido, *horario;
        std::int32_t horarioId, viagem, mapa, veiculo;
    } casos[] = {
        {"1001", "Ida", "08:00", 52001, 52001, 7, 1},
        {"1001", "IDA", "14:30:00", 52002, 52002, 8, 2},
        {"1001", "Volta", "10:00", 52003, 52003, 0, 0}, // no seat map, no vehicle type
        {"1001", "Ida", "10:00", 0, 0, 0, 0},
        {"1002", "Ida", "09:00", 0, 0, 0, 0},
        {"1001", "Ida", "", 0, 0, 0, 0},
        {"1001", "", "08:00", 0, 0, 0, 0},
        {"", "Ida", "08:00", 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.linha) + " " + c.sentido + " " + c.horario);
        EXPECT_EQ(tarifa.getHorario_id(c.linha, c.sentido, c.horario, dia), c.horarioId);
        EXPECT_EQ(tarifa.getViagem_id(c.linha, c.sentido, c.horario, dia), c.viagem);
        EXPECT_EQ(tarifa.getMapaPoltrona_id(c.linha, c.sentido, c.horario, dia), c.mapa);
        EXPECT_EQ(tarifa.getVeiculo(c.linha, c.sentido, c.horario, dia), c.veiculo);
    }
}

// A look-up whose key is incomplete runs no query: with the trips' table gone it still answers its
// empty value, while a complete key raises the method's message.
TEST_F(ModuloTributos, PartidasSemChaveNaoConsultam)
{
    const rtl::TDateTime dia = Dia(2027, 3, 2);
    ExecRaw("RENAME TABLE Viagem TO ViagemFora");
    EXPECT_EQ(tarifa.getHorarios("", "Ida", dia), "");
    EXPECT_EQ(tarifa.getHorario_id("1001", "Ida", "", dia), 0);
    EXPECT_EQ(tarifa.getViagem_id("1001", "", "08:00", dia), 0);
    EXPECT_EQ(tarifa.getMapaPoltrona_id("", "Ida", "08:00", dia), 0);
    EXPECT_EQ(tarifa.getVeiculo("1001", "Ida", "", dia), 0);

    const struct {
        const char* metodo;
        std::function<void()> chamada;
        const char* prefixo;
    } casos[] = {
        {"getHorarios", [&] { tarifa.getHorarios("1001", "Ida", dia); }, "Erro ao consultar horários: "},
        {"getHorario_id", [&] { tarifa.getHorario_id("1001", "Ida", "08:00", dia); }, "Erro ao consultar id do horário: "},
        {"getViagem_id", [&] { tarifa.getViagem_id("1001", "Ida", "08:00", dia); }, "Erro ao consultar id da viagem: "},
        {"getVeiculo", [&] { tarifa.getVeiculo("1001", "Ida", "08:00", dia); }, "Erro ao consultar tipo do veiculo: "},
        {"getMapaPoltrona_id", [&] { tarifa.getMapaPoltrona_id("1001", "Ida", "08:00", dia); }, ""},
    };
    std::vector<std::string> mensagens;
    for (const auto& c : casos) mensagens.push_back(ErrorMessage(c.chamada));
    ExecRaw("RENAME TABLE ViagemFora TO Viagem");
    for (std::size_t i = 0; i < mensagens.size(); ++i) {
        SCOPED_TRACE(casos[i].metodo);
        EXPECT_EQ(mensagens[i].rfind(casos[i].prefixo, 0), 0u) << mensagens[i];
        EXPECT_NE(mensagens[i].find("viagem"), std::string::npos) << mensagens[i]; // the database's message
    }
}

} // namespace
