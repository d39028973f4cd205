/*
 * Prepares the database and a ready request so that a test can price a leg with TSMPrecificacao
 * and inspect both the result and the rule searches made on the way. MotorTeste loads the network
 * and replaces the stored procedure once per suite, and empties the recorded calls, prepared
 * answers and seat discounts before each test. A test then queues answers with Responder, sets
 * discounts with DescontosPoltrona, adapts the request from Trecho and passes it to Precificar;
 * Chamadas shows what the engine asked. The state is shared through database tables, so changes to
 * the network itself last until the suite reloads it or a test undoes them.
 */
#pragma once
// What the fare engine's database tests share: a small fare network, a stand-in of the effective
// rule search that records each call and answers the rows a test puts in its table, and the request
// of a leg.
//
// Line 1001 outbound: 0002 São Paulo km 0, 0003 Campinas 95, 0042 Pouso Alegre 230, 0005 Belo
// Horizonte 585. Category 01 is vehicle type 1, 05 type 2. Fares from 2027-01-01: 0002 x 0005 100.00
// (reference 110.00), 0042 x 0005 80.00 with the line resource of 10 % ("Líquida", 355 km). Boarding
// fee at 0002 5.00; no insurance, toll or ferry. Additional fare 1 "Conveniência" 1.50 on 0002 x 0005.
// Schedule 10 leaves 08:00 "Ida"; its trip 100 runs on 2027-03-10 on the six-seat map 1 (per-seat
// discounts are the test's).
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace motortest {

// One script made of literal SQL and the statements the Cenario builder generates, run in a single
// call. Rows refer to each other by fixed ids: point 4 of LinhaKmTempo is km 585 and leads through
// ComplementoRota 4 to agency 5. An id changed in one piece must be changed in the others. The
// deletes at the top and the DROP of MotorEco let it run again over the remains of an earlier
// suite.
inline const std::string kRedeMotor = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo;
DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM Tarifa; DELETE FROM TarifaAdicional;
DELETE FROM TarifaSeguro; DELETE FROM Pedagio; DELETE FROM Balsa; DELETE FROM TaxaEmbarque; DELETE FROM LinhaRecurso;
DELETE FROM EstaduaisLinha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM ViagemDescontoPoltrona;
DELETE FROM Parametro; DELETE FROM ParametroSeccionamento; DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem;
DELETE FROM MapaPoltronaEspaco; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemCamaMotorista;
DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;
DELETE FROM Precificacao.PrecificacaoPoltrona;
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (3, 'Minas Gerais', 'MG');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (4, 'Pouso Alegre', 3),
  (5, 'Belo Horizonte', 3);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "São Paulo").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Campinas").Com("Localidade_Id", 2)
      .Agencia(42, "0042", "Pouso Alegre").Com("Localidade_Id", 4)
      .Agencia(5, "0005", "Belo Horizonte").Com("Localidade_Id", 5)
      .Empresa(1, "Viação Korvane")
      .Linha(1, "1001")
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 3), (3, 42), (4, 5);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 95), (1, 3, 'Ida', 230), (1, 4, 'Ida', 585);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Convencional', '01'), (2, 'Executivo', '05');
INSERT INTO Vigencia (Id, DataInicial) VALUES (1, '2027-01-01');
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor,
  ValorReferencial) VALUES (1, 2, 5, NULL, 1, 100.00, 110.00), (1, 42, 5, NULL, 1, 80.00, NULL);
INSERT INTO TaxaEmbarque (Seccionamento_id, Valor, Vigencia_Id) VALUES (2, 5.00, NULL);
INSERT INTO TarifaAdicional (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id,
  Descricao, Valor) VALUES (1, 1, 2, 5, NULL, 'Conveniência', 1.50);
INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DescontoPercentual,
  TipoTarifa) VALUES (1, 1, 42, 5, 10, 'Líquida');
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 10, "08:00:00", "Ida").Com("MapaPoltrona_Id", 1).Com("VendaMelhorIdade", 0)
      .Viagem(100, "2027-03-10").Com("MapaPoltrona_Id", 1)
      .Sql() + R"SQL(
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (1, 'Seis');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna) VALUES
  (1, 1, 1, 1), (1, 2, 1, 2), (1, 3, 2, 1), (1, 4, 2, 2), (1, 5, 3, 1), (1, 6, 3, 2);
INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', '0'), ('MelhorIdadeDescontoPercentual', '50'),
  ('HabilitaLogErrorFormatacao', '0');

DROP DATABASE IF EXISTS MotorEco; CREATE DATABASE MotorEco;
CREATE TABLE MotorEco.Chamada (Id INT AUTO_INCREMENT PRIMARY KEY, Texto VARCHAR(600));
CREATE TABLE MotorEco.Resposta (Falha TINYINT DEFAULT 0, Desconto_Id INT, Desconto_Descricao VARCHAR(100),
  Desconto_Percentagem DECIMAL(18,4), Desconto_TipoTarifa VARCHAR(20), Desconto_MsgPassagem VARCHAR(100),
  Desconto_MsgVigencia VARCHAR(100), Desconto_ValorLiquido DECIMAL(18,4), Desconto_ValorCheio DECIMAL(18,4),
  Desconto_ValorTarifa DECIMAL(18,4), Desconto_Progressivo INT);
)SQL";

// A file of the test home, "" when it does not exist.
inline std::string LerArquivo(const std::string& relativo)
{
    // Opened in binary so that line ends and bytes come back as written. A missing file and an
    // empty one both give "", so a caller cannot tell them apart by the result.
    std::ifstream in(korvane::test::HomeDeTeste() + relativo, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The result of remove is ignored, so deleting a file that is not there is no error and the call
// can serve as preparation as well as cleanup.
inline void ApagarArquivo(const std::string& relativo) { std::remove((korvane::test::HomeDeTeste() + relativo).c_str()); }

// The stand-in of the effective rule search: it records each call in MotorEco.Chamada and answers the
// rows of MotorEco.Resposta (an error when one of them has Falha = 1).
inline const char* const kSubstitutoRegra = R"SQL(
DROP PROCEDURE IF EXISTS Proc_ConsDesconto1;
CREATE PROCEDURE Proc_ConsDesconto1(pDesconto_Tipo VARCHAR(20), pDataVenda DATE, pDataViagem DATE,
  pLinha_Codigo VARCHAR(10), pDataSaida DATE, pHoraSaida TIME, pHorario_Sentido VARCHAR(5),
  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pEmbarque_Codigo VARCHAR(10),
  pDesembarque_Codigo VARCHAR(10), pAgencia_Codigo VARCHAR(10), pTipoVeiculo_Id INT, pFuncionario_Id INT,
  pPoltrona INT, pTarifa DECIMAL(18,4), pExclusivoWEB INT, pExclusivoConexao TINYINT, pVendaCasada TINYINT,
  pTipoAproveitamento VARCHAR(10))
BEGIN
  INSERT INTO MotorEco.Chamada (Texto) VALUES (CONCAT_WS('|', IFNULL(pDesconto_Tipo, 'NULL'),
    IFNULL(pDataVenda, 'NULL'), IFNULL(pDataViagem, 'NULL'), IFNULL(pLinha_Codigo, 'NULL'),
    IFNULL(pDataSaida, 'NULL'), IFNULL(pHoraSaida, 'NULL'), IFNULL(pHorario_Sentido, 'NULL'),
    IFNULL(pOrigem_Codigo, 'NULL'), IFNULL(pDestino_Codigo, 'NULL'), IFNULL(pEmbarque_Codigo, 'NULL'),
    IFNULL(pDesembarque_Codigo, 'NULL'), IFNULL(pAgencia_Codigo, 'NULL'), IFNULL(pTipoVeiculo_Id, 'NULL'),
    IFNULL(pFuncionario_Id, 'NULL'), IFNULL(pPoltrona, 'NULL'), IFNULL(pTarifa, 'NULL'),
    IFNULL(pExclusivoWEB, 'NULL'), IFNULL(pExclusivoConexao, 'NULL'), IFNULL(pVendaCasada, 'NULL'),
    IFNULL(pTipoAproveitamento, 'NULL')));
  IF EXISTS (SELECT 1 FROM MotorEco.Resposta WHERE Falha = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'regra indisponível';
  END IF;
  SELECT Desconto_Id, Desconto_Descricao, Desconto_Percentagem, Desconto_TipoTarifa, Desconto_MsgPassagem,
         Desconto_MsgVigencia, Desconto_ValorLiquido, Desconto_ValorCheio, Desconto_ValorTarifa, Desconto_Progressivo
    FROM MotorEco.Resposta WHERE Falha = 0;
END;
)SQL";

using korvane::test::RecarregarRotina;

// The effective rule the stand-in answers.
struct Regra {
    // The defaults describe a rule with no percentage, no fixed fare and no progressive discount,
    // so a test names just the fields it is about.
    int id = 0;
    // A plain pointer, not a copy: the text must live until Responder has used it, which string
    // literals do.
    const char* tipoTarifa = "Líquida";
    double percentagem = 0;
    int progressivo = 0;
    double valorTarifa = 0;
    const char* msgVigencia = "Válido até 31/03";
};

inline void Responder(const Regra& r)
{
    // The INSERT names no columns, so the values must keep the order of the CREATE TABLE in
    // kRedeMotor. The leading 0 is Falha, and the two zeros after the validity message are
    // ValorLiquido and ValorCheio. to_string writes six decimals, so 12.5 arrives as 12.500000 and
    // is stored as 12.5000.
    korvane::test::ExecRaw(
        "INSERT INTO MotorEco.Resposta VALUES (0, " + std::to_string(r.id) + ", 'Promoção', " +
        std::to_string(r.percentagem) + ", " + korvane::test::QuotedRaw(r.tipoTarifa) + ", 'Boa viagem', " +
        korvane::test::QuotedRaw(r.msgVigencia) + ", 0, 0, " + std::to_string(r.valorTarifa) + ", " +
        std::to_string(r.progressivo) + ")");
}

// One text per search, oldest first, with the twenty parameters in the procedure's order joined by
// bars and a null written as NULL. The fare parameter has four decimals, so 100 reads as 100.0000.
// An empty result means no search was recorded since SetUp.
inline std::vector<std::string> Chamadas() { return korvane::test::ColumnRaw("SELECT Texto FROM MotorEco.Chamada ORDER BY Id"); }

// Per-seat discounts of trip 100: seat and percentage.
inline void DescontosPoltrona(std::initializer_list<std::pair<int, double>> linhas)
{
    // The given list replaces the previous one instead of adding to it, so an empty list leaves
    // the trip without seat discounts.
    korvane::test::ExecRaw("DELETE FROM ViagemDescontoPoltrona");
    for (const auto& [poltrona, pct] : linhas)
        korvane::test::ExecRaw("INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES (100, " +
                               std::to_string(poltrona) + ", " + std::to_string(pct) + ")");
}

// The leg 0002 x 0005 of trip 100, category 01, the whole trip (no seat), sold at agency 0002, with
// the benefit adjustments asked for (none of their switches set).
inline std::shared_ptr<TTarifaV1> Trecho()
{
    auto t = std::make_shared<TTarifaV1>();
    t->SetLinha_Id(1);
    t->SetLinha_Codigo("1001");
    t->SetHorario_Id(10);
    t->SetViagem_Id(100);
    t->SetAgencia_Id(2);
    t->SetOrigem_Codigo("0002");
    t->SetDestino_Codigo("0005");
    // Boarding and landing equal origin and destination here. Agency 0002 is also where the
    // network has its boarding fee of 5.00.
    t->SetEmbarque_Codigo("0002");
    t->SetDesembarque_Codigo("0005");
    t->SetCategoria_Codigo("01");
    t->SetDataOperacao(rtl::EncodeDate(2027, 3, 1));
    // A date is a whole number of days and a time a fraction of one, so adding them gives 09:15 on
    // that day. The sale falls nine days before the trip and after the fares start on 2027-01-01.
    t->SetDataVenda(rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0)));
    t->SetDataViagem(rtl::EncodeDate(2027, 3, 10));
    t->SetDataSaida(rtl::EncodeDate(2027, 3, 10));
    t->SetHoraSaida(rtl::EncodeTime(8, 0, 0, 0));
    t->SetHorario_Sentido("Ida");
    t->SetBuscarLinhaEstadual(true);
    t->SeteCalcularBeneficios(true);
    // The session names the same agency as SetAgencia_Id, by id and by code, so the selling agency
    // agrees wherever it is read from.
    t->Sessao()->Seccionamento_Id = 2;
    t->Sessao()->Seccionamento_Codigo = "0002";
    t->Sessao()->Funcionario_Id = 7;
    return t;
}

class MotorTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        korvane::test::ExecRaw(kRedeMotor);
        korvane::test::ExecRaw(kSubstitutoRegra);
    }
    static void TearDownTestSuite()
    {
        RecarregarRotina("Proc_ConsDesconto1");
        // kRedeMotor inserts LinhaRecurso with an explicit id, which moves the counter on.
        // Resetting it lets later suites that rely on generated ids start from 1 again.
        korvane::test::ExecRaw("DROP DATABASE IF EXISTS MotorEco; DELETE FROM LinhaRecurso;"
                               " ALTER TABLE LinhaRecurso AUTO_INCREMENT = 1;");
    }
    void SetUp() override
    {
        // DELETE does not reset the counter of Chamada, so ids keep growing across tests; Chamadas
        // relies on their order and not on their values.
        korvane::test::ExecRaw("DELETE FROM MotorEco.Chamada; DELETE FROM MotorEco.Resposta;"
                               " DELETE FROM ViagemDescontoPoltrona;");
    }

    bool Precificar(const std::shared_ptr<TTarifaV1>& t, bool vedidIrir = true)
    {
        // A second, non-const handle on the same request, since t is const here. What the engine
        // writes into the object is visible through t, so the caller reads the results from the
        // pointer it passed in.
        auto r = t;
        return modulo.BuscarTarifaDescontoV1(r, vedidIrir);
    }

    // Members are built in this order and destroyed in reverse, so the test session exists before
    // the pricing module and outlives it.
    korvane::test::SessaoDeTeste sessao;
    TSMPrecificacao modulo;
};

} // namespace motortest
