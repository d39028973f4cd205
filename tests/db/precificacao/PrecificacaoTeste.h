#pragma once
// What the pricing modules' database tests share: a small network (two lines, five schedules with a
// trip each, a six-seat map with its spaces and women's seats), the pricing rules of each form, the
// request of a leg, and the reading of text files of the test home.
#include "common/uTipo/Tarifa.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace korvane::test {

// Rules: 1 "Acréscimo" on schedule 10 (trip 100), 2 "Aproveitamento" on 11 (trip 110), 3 "Espaço" on
// 12 (trip 120), 4 of the outside service on 20 (trip 200) with seat rows and bands, 5 of the outside
// service on 21 (trip 210) without, 6 "Acréscimo" without a base of its own, for partial fares, on 22.
inline const std::string kRedePrecificacao = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem;
DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaEspaco;
DELETE FROM HorarioPoltronaEspecial; DELETE FROM HorarioPoltronaEspecialNumero;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM Parametro;
DELETE FROM ParametroSeccionamento; DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia;
DELETE FROM Vigencia; DELETE FROM VigenciaCancel;
DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;
DELETE FROM Precificacao.PrecificacaoPoltrona; DELETE FROM MyOrb.MSGPA50MemoriaCalculo;
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "São Paulo")
      .Agencia(3, "0003", "Campinas")
      .Agencia(5, "0005", "Belo Horizonte")
      .Agencia(7, "0007", "Pouso Alegre")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane');
)SQL" + korvane::test::Cenario().Linha(1, "1001", 1).Linha(2, "2002", 1)
      .HorarioDaLinha(1, 10, "08:00:00", "Ida").Com("MapaPoltrona_Id", 1).Com("VendaMelhorIdade", 1)
      .HorarioDaLinha(1, 11, "12:00:00", "Ida").Com("MapaPoltrona_Id", 1)
      .HorarioDaLinha(1, 12, "16:00:00", "Ida").Com("MapaPoltrona_Id", 1)
      .Horario(20, "22:00:00").Com("MapaPoltrona_Id", 1)
      .Horario(21, "23:00:00").Com("MapaPoltrona_Id", 1)
      .Horario(22, "06:00:00").Com("MapaPoltrona_Id", 1)
      .ViagemDoHorario(10, 100, "2027-03-10", "08:00:00").Com("MapaPoltrona_Id", 1)
      .ViagemDoHorario(11, 110, "2027-03-10", "12:00:00").Com("MapaPoltrona_Id", 1)
      .ViagemDoHorario(12, 120, "2027-03-10", "16:00:00")
      .ViagemDoHorario(20, 200, "2027-03-10", "22:00:00").Com("MapaPoltrona_Id", 1)
      .ViagemDoHorario(21, 210, "2027-03-10", "23:00:00").Com("MapaPoltrona_Id", 1)
      .Viagem(220, "2027-03-10").Com("MapaPoltrona_Id", 1)
      .Sql() + R"SQL(
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (1, 'Executivo 6');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna) VALUES
  (1, 1, 1, 1), (1, 2, 1, 2), (1, 3, 2, 1), (1, 4, 2, 2), (1, 5, 3, 1), (1, 6, 3, 2);
INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) VALUES
  (1, 1, 'Espaço panorâmico'), (1, 2, 'Espaço confort'), (1, 6, 'Espaço econômico');
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade) VALUES
  (1, 10, 'Espaço mulher', 2), (2, 11, 'Espaço mulher', 2);
INSERT INTO HorarioPoltronaEspecialNumero (HorarioPoltronaEspecial_Id, Poltrona) VALUES (1, 3), (1, 4), (2, 3), (2, 4);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES (1, 110, 'Espaço mulher', 1);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona) VALUES (1, 5);
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaLogErrorFormatacao', '0');
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2027-03-01', '2027-03-31');
INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) VALUES (1, 'Melhor idade em março', 6, 3);
INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (1, 1);
INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id, TarifaTipo, Preco, PrecoApNenhum,
  PrecoEspacoPanoramico, PrecoEspacoConfort, PrecoEspacoEconomico, PrecoEspacoMulher, PrecoEspacoNenhum) VALUES
  (1, 'Acréscimo', 'Própria', 'Acréscimo', 10, NULL, 100, 0, 25, 15, -10, 8, 0),
  (2, 'Aproveitamento', 'Própria', 'Aproveitamento', 11, NULL, 80, 0, 12, 0, 0, 6, 0),
  (3, 'Espaço', 'Própria', 'Espaço', 12, NULL, 90, 0, 110, 105, 85, 100, 0),
  (4, 'Fora com poltronas', 'VedidIrir', 'Acréscimo', 20, NULL, NULL, 0, 0, 0, 0, 0, 0),
  (5, 'Fora', 'VedidIrir', 'Acréscimo', 21, NULL, NULL, 0, 0, 0, 0, 0, 0),
  (6, 'Parcial', 'Própria', 'Acréscimo', 22, 'Parcial', NULL, 0, 0, 0, 0, 0, 0);
INSERT INTO Precificacao.PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES
  (1, 'Ótimo', 20), (1, 'Bom', 10), (1, 'Médio', 5), (1, 'Mínimo', -5),
  (2, 'Ótimo', 95), (2, 'Bom', 90), (2, 'Médio', 85), (2, 'Mínimo', 70),
  (3, 'Ótimo', 7), (3, 'Bom', 3), (4, 'Mínimo', 0);
INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem, Ativo) VALUES
  (1, 1, 10, 1), (1, 2, -10, 0), (4, 5, -5, 1);
)SQL";

// The suite loads the network once; each test runs as a session.
class PrecificacaoTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kRedePrecificacao); }
    SessaoDeTeste sessao;
};

// A leg of trip `viagem` of schedule `horario`, São Paulo to Belo Horizonte, sold at agency 2.
inline std::shared_ptr<TConsPrecificacaoV2> Pedido(std::int32_t viagem, std::int32_t horario, std::int32_t linha = 1)
{
    auto c = std::make_shared<TConsPrecificacaoV2>();
    c->SetTarifaBase(rtl::Currency(100));
    c->SetTipoTarifa(tpNormal);
    c->SetDataVenda(rtl::EncodeDateTime(2027, 3, 1, 9, 15, 0, 0));
    c->SetVendaData(rtl::EncodeDateTime(2027, 3, 1, 9, 15, 0, 0));
    c->SetDataViagem(rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0));
    c->SetViagemData(rtl::EncodeDateTime(2027, 3, 10, 8, 0, 0, 0));
    c->SetViagem_Id(viagem);
    c->SetHorario_Id(horario);
    c->SetLinha_Id(linha);
    c->SetAgencia_Id(2);
    c->SetOrigem_Codigo("0002");
    c->SetDestino_Codigo("0005");
    c->SetEmbarque_Codigo("0002");
    c->SetDesembarque_Codigo("0005");
    return c;
}

inline void DefinirParametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = " + QuotedRaw(nome) + "; INSERT INTO Parametro (Nome, Valor) VALUES (" +
            QuotedRaw(nome) + ", " + QuotedRaw(valor) + ")");
}

// A file of the test home, "" when it does not exist.
inline std::string LerArquivo(const std::string& relativo)
{
    std::ifstream in(HomeDeTeste() + relativo, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void ApagarArquivo(const std::string& relativo) { std::remove((HomeDeTeste() + relativo).c_str()); }

} // namespace korvane::test
