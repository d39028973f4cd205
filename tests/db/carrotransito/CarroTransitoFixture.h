#pragma once
// The vehicle-passage module on a test session, and the small trip its tests share. Each test starts
// from these rows alone (the tables the module reads are emptied first).
//
// Line 1001 (company Pessoa 1) from A to D; schedule 1, outbound 08:00, reference agency A.
// Stops (Seccionamento, ComplementoRota and ViagemItem of trip 10):
//   A 0001  item 101  minute   0, stop 0   town 1 (standard time)     must type
//   B 0002  item 102  minute  60, stop 10  town 2 (an hour behind)     must type
//   C 0003  item 103  minute 120, stop 5   town 1                      need not type
//   D 0004  item 104  minute 180           town 1                      must type
// Trip 10 leaves yesterday at 08:00, on trip map 500. Vehicle V1 from A, V2 from B; collector 300
// Cida from A; drivers 200 João from A to B and 210 Rui from B to D.
#include "common/uTipo/CarroTransito.h"
#include "modules/carrotransito/uSMCarroTransito.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace carrotest {

// Empties the tables the module reads and writes the trip above.
inline const std::string kViagemDeTeste = R"SQL(
DELETE FROM CarroTransito; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM ComplementoRota;
DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaFuncionario; DELETE FROM Linha; DELETE FROM Horario;
DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM ViagemVeiculo; DELETE FROM Veiculo; DELETE FROM ViagemCobrador;
DELETE FROM ViagemMotorista; DELETE FROM ViagemSituacao; DELETE FROM HorarioVerao; DELETE FROM HorarioVeraoLocalidade;
DELETE FROM ItinerarioLinhaRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo; DELETE FROM Usuarios;
DELETE FROM Embarque; DELETE FROM EmbarqueSituacao; DELETE FROM MyOrb.MSGPA50;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW()));
INSERT INTO Localidade (Id, Nome, UF_Id, FusoHorario) VALUES (1, 'Cidade A', 1, NULL), (2, 'Cidade B', 1, -60);
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "A").Com("Localidade_Id", 1).Com("DigitacaoCarroRequerida", 1)
      .Agencia(2, "0002", "B").Com("Localidade_Id", 2).Com("DigitacaoCarroRequerida", 1)
      .Agencia(3, "0003", "C").Com("Localidade_Id", 1)
      .Agencia(4, "0004", "D").Com("Localidade_Id", 1).Com("DigitacaoCarroRequerida", 1)
      .Sql() + R"SQL(
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Exemplo Ltda', 'Exemplo'), (20, 'João Souza', 'João'),
  (21, 'Rui Lima', 'Rui'), (30, 'Aparecida Reis', 'Cida');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (20, '200'), (21, '210'), (30, '300');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (20, '111.444.777-35'), (21, '529.982.247-25');
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (2, 'Executivo', '02');
)SQL" + korvane::test::Cenario()
      .Linha(1, "1001", 1).Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 4)
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 80), (1, 3, 'Ida', 150), (1, 4, 'Ida', 230);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "08:00", "Ida").Com("Seccionamento_Id_Referencia", 1)
      .Viagem(10, korvane::test::DiasDeHoje{-1}).Com("TipoVeiculo_Id", 2).Com("MapaViagem", "500").Com("Confirmado", 1)
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada) VALUES
  (101, 10, 1, 0, 0), (102, 10, 2, 60, 10), (103, 10, 3, 120, 5), (104, 10, 4, 180, NULL);
INSERT INTO Veiculo (Id, Codigo, Placa) VALUES (1, 'V1', 'AAA1A11'), (2, 'V2', 'BBB2B22');
INSERT INTO ViagemVeiculo (ViagemItem_Id, Veiculo_Id) VALUES (101, 1), (102, 2);
INSERT INTO ViagemCobrador (ViagemItem_Id, Pessoa_Id_Cobrador) VALUES (101, 30);
INSERT INTO ViagemMotorista (ViagemItem_Id_Origem, ViagemItem_Id_Destino, Pessoa_Id_Motorista) VALUES
  (101, 102, 20), (102, 104, 21);
)SQL";

void ReiniciarTabelas();

class CarroTransitoDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMCarroTransito carro; // created inside the session, as the server creates it
};

using korvane::test::Mensagem;

// The values of one column of every row of a packet, as text.
std::vector<std::string> Coluna(const rtl::Variant& pacote, const std::string& campo);

// Yesterday (or another day from today) at a time of day.
rtl::TDateTime Ontem(int hora, int minuto, int dias = -1);

// A record of the trip's stop, ready to save.
std::shared_ptr<TDigitacaoCarro> Registro(std::int32_t item, const std::string& codigo);

} // namespace carrotest
