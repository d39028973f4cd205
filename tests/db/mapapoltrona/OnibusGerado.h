#pragma once
// A generated trip whose bus has any number of seats, for the seat-map answers of every size and for
// the benchmarks (ids 63000..63999, line M630 of company 63000):
//   - stops M001..M008 every 50 km; the trip at 07:00 on the given day;
//   - map 63000 of N seats on two floors (a quarter, rounded, below in three columns, the rest above
//     in four), vehicle type "06" from seat 1 and "04" from seat N/2 + 1, a panoramic space on 13..16;
//   - at M004 the bus changes for one whose own map (63001) lacks the last two seats;
//   - markings on seats 1..35N/46 by seat modulo 7: sold, reservation, free youth, free senior, senior
//     with a fare, free disabled, student; legs by seat modulo 4 (whole route, M001-M004, M004-M008,
//     M002-M007); selling agency by seat modulo 3 (M001, M002, M004, the last a digital agency);
//   - special seats: "Idoso" 3 and 4, "Jovem" 5 and 6 (6 of the agencies only), "Espaço mulher" 13..16;
//   - quotas of the schedule: M002 "Reserva" N-3 and N-4, M001 "Reserva" N-4 and "Bloqueio" N-5;
//   - driver beds: N-6 on M004-M008 and N-7 on the whole route.
// Nothing outside these ids is written except the ticket types and settings the map reads
// (INSERT IGNORE).
#include "tests/support/Cenario.h"

#include <string>

namespace onibus_gerado {

inline const char* const kApagar = R"SQL(
DELETE FROM Pessoa WHERE Id = 63000; DELETE FROM PessoaEmpresa WHERE Id = 63000;
DELETE FROM Seccionamento WHERE Id BETWEEN 63000 AND 63999; DELETE FROM Linha WHERE Id = 63000;
DELETE FROM ItinerarioLinhaRota WHERE Id = 63000; DELETE FROM ComplementoRota WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM LinhaKmTempo WHERE Id BETWEEN 63000 AND 63999; DELETE FROM TipoVeiculo WHERE Id IN (63000, 63001);
DELETE FROM MapaPoltrona WHERE Id IN (63000, 63001); DELETE FROM MapaPoltronaItem WHERE MapaPoltrona_Id IN (63000, 63001);
DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id IN (63000, 63001);
DELETE FROM MapaPoltronaEspaco WHERE MapaPoltrona_Id IN (63000, 63001);
DELETE FROM Vigencia WHERE Id = 63000; DELETE FROM Horario WHERE Id = 63000;
DELETE FROM HorarioItem WHERE Id BETWEEN 63000 AND 63999; DELETE FROM HorarioItemDetalhe WHERE HorarioItem_Id BETWEEN 63000 AND 63999;
DELETE FROM Viagem WHERE Id = 63000; DELETE FROM ViagemItem WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM Veiculo WHERE Id IN (63000, 63001); DELETE FROM ViagemVeiculo WHERE Id IN (63000, 63001);
DELETE FROM ViagemPoltronaEspecial WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM ViagemPoltronaEspecialNumero WHERE ViagemPoltronaEspecial_Id BETWEEN 63000 AND 63999;
DELETE FROM HorarioCota WHERE Id BETWEEN 63000 AND 63999; DELETE FROM HorarioCotaItem WHERE HorarioCota_Id BETWEEN 63000 AND 63999;
DELETE FROM HorarioCotaVigencia WHERE HorarioCota_Id BETWEEN 63000 AND 63999;
DELETE FROM ViagemCamaMotorista WHERE Id BETWEEN 63000 AND 63999;
DELETE FROM ViagemCamaMotoristaTrecho WHERE ViagemCamaMotorista_Id BETWEEN 63000 AND 63999;
DELETE FROM ParametroSeccionamento WHERE Seccionamento_Id BETWEEN 63000 AND 63999;
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 63000 AND 63999; DELETE FROM MyOrb.MSGPA90 WHERE CodLin = 'M630';
)SQL";

// The rows of a bus of `assentos` seats (6 to 800) on the day `dia` (an SQL date expression of ours,
// such as "CURRENT_DATE + INTERVAL 1 DAY" or "'2031-03-04'").
inline std::string Gerar(int assentos, const std::string& dia)
{
    const std::string n = std::to_string(assentos);
    const std::string baixo = std::to_string((assentos + 2) / 4);
    const std::string metade = std::to_string(assentos / 2 + 1);
    const std::string marcadas = std::to_string(assentos * 35 / 46);
    const auto numero = [&](int menos) { return std::to_string(assentos - menos); };
    korvane::test::Cenario rede;
    rede.Empresa(63000, "Viação de carga", "63000");
    for (int s = 1; s <= 8; ++s) rede.Agencia(63000 + s, "M00" + std::to_string(s), "Rodoviária de carga " + std::to_string(s));
    rede.Linha(63000, "M630").Com("Descricao", "Linha de carga").Com("SeccionamentoOrigem_Id", 63001)
        .Com("SeccionamentoDestino_Id", 63008);
    std::string sql = rede.Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (63000, 63000);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) SELECT 63000 + s.seq, 63000 + s.seq FROM seq_1_to_8 s;
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso)
  SELECT 63000 + s.seq, 63000, 63000 + s.seq, 'Ida', 50 * (s.seq - 1), 40 * (s.seq - 1) FROM seq_1_to_8 s;
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (63000, 'Double Deck de carga', '06'),
  (63001, 'Leito de carga', '04');
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (63000, 'Carga @N'), (63001, 'Carga @N do segundo carro');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT m.Id, n.seq, IF(n.seq <= @B, (n.seq - 1) DIV 3 + 1, (n.seq - @B - 1) DIV 4 + 1),
         IF(n.seq <= @B, (n.seq - 1) MOD 3 + 1, (n.seq - @B - 1) MOD 4 + 1), IF(n.seq <= @B, 1, 2)
    FROM seq_1_to_@N n JOIN (SELECT 63000 AS Id UNION ALL SELECT 63001) m
   WHERE m.Id = 63000 OR n.seq <= @N - 2;
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (63000, 63000, 1),
  (63000, 63001, @H), (63001, 63000, 1);
INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) SELECT 63000, s.seq, 'Espaço panorâmico' FROM seq_13_to_16 s;
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (63000, '2020-01-01', NULL);
)SQL" + korvane::test::Cenario()
        .HorarioDaLinha(63000, 63000, "07:00", "Ida").Com("TipoVeiculo_Id", 63000).Com("MapaPoltrona_Id", 63000)
        .Com("VendaMultiplasTarifas", 0)
        .Sql() + R"SQL(
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT 63000 + s.seq, 63000, 63000 + s.seq, 40 * (s.seq - 1) FROM seq_1_to_8 s;
INSERT INTO HorarioItemDetalhe (HorarioItem_Id, Vigencia_Id) SELECT 63000 + s.seq, 63000 FROM seq_1_to_8 s;
)SQL" + korvane::test::Cenario()
        .ViagemDoHorario(63000, 63000, korvane::test::DiasDeHoje{}, "07:00").ComSql("DataSaida", "@DIA")
        .Com("TipoVeiculo_Id", 63000).Com("MapaPoltrona_Id", 63000).Com("Confirmado", 1)
        .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 63000 + s.seq, 63000, 63000 + s.seq, 40 * (s.seq - 1), 1 FROM seq_1_to_8 s;
INSERT INTO Veiculo (Id, Codigo, Placa, AnoChassi, TipoVeiculo_Id, MapaPoltrona_Id) VALUES
  (63000, 'VC630', 'CRG6300', '2024', 63000, NULL), (63001, 'VC631', 'CRG6310', '2023', 63000, 63001);
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (63000, 63001, 63000), (63001, 63004, 63001);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES
  (63001, 63000, 'Idoso', 2), (63002, 63000, 'Jovem', 2), (63003, 63000, 'Espaço mulher', 4);
INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona, Plataforma) VALUES
  (63001, 3, 'Ambos'), (63001, 4, 'Ambos'), (63002, 5, 'Internet'), (63002, 6, 'Agência'),
  (63003, 13, 'Ambos'), (63003, 14, 'Ambos'), (63003, 15, 'Ambos'), (63003, 16, 'Ambos');
INSERT INTO HorarioCota (Id, Horario_Id, Seccionamento_Id_Agencia, Tipo) VALUES (63001, 63000, 63002, 'Reserva'),
  (63002, 63000, 63001, 'Reserva'), (63003, 63000, 63001, 'Bloqueio');
INSERT INTO HorarioCotaItem (HorarioCota_Id, Poltrona) VALUES (63001, @N - 3), (63001, @N - 4), (63002, @N - 4),
  (63003, @N - 5);
INSERT INTO HorarioCotaVigencia (HorarioCota_Id, Vigencia_Id) VALUES (63001, 63000), (63002, 63000), (63003, 63000);
INSERT INTO ViagemCamaMotorista (Id, Viagem_Id, Poltrona) VALUES (63001, 63000, @N - 6), (63002, 63000, @N - 7);
INSERT INTO ViagemCamaMotoristaTrecho (ViagemCamaMotorista_Id, Embarque_Id, Desembarque_Id) VALUES (63001, 63004, 63008);
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('AgenciaDigital', 'S');
INSERT INTO ParametroSeccionamento (Parametro_Id, Seccionamento_Id)
  SELECT Id, 63004 FROM Parametro WHERE Nome = 'AgenciaDigital';
INSERT IGNORE INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (4, '04', 'Reserva'),
  (6, '06', 'Passe'), (10, '10', 'Jovem'), (11, '11', 'Idoso'), (18, '18', 'Estudante parcial');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Linha, Sentido, HorInic,
  HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, Tarifa, NomePass,
  NumDoc, OrgExp)
SELECT 63000 + s.seq, '63000', '63000', IF(s.seq MOD 7 = 1, '   RESERVA', '       BPE'), '    1',
       LPAD(63000 + s.seq, 10, '0'), @DIA, @DIA, 'M630', 'M630', '1', '07:00', '07:00', LPAD(s.seq, GREATEST(2, LENGTH(s.seq)), '0'),
       ELT(s.seq MOD 4 + 1, 'M001', 'M001', 'M004', 'M002'), ELT(s.seq MOD 4 + 1, 'M008', 'M004', 'M008', 'M007'),
       ELT(s.seq MOD 4 + 1, 'M001', 'M001', 'M004', 'M002'), ELT(s.seq MOD 4 + 1, 'M008', 'M004', 'M008', 'M007'),
       ELT(s.seq MOD 3 + 1, 'M001', 'M002', 'M004'), 'M001',
       ELT(s.seq MOD 7 + 1, '01', '04', '10', '11', '11', '06', '18'), 'N', '1',
       ELT(s.seq MOD 7 + 1, 120, 120, 0, 0, 60, 0, 60), CONCAT('PASSAGEIRO DE CARGA ', s.seq), LPAD(s.seq * 7919, 9, '0'),
       'SSP'
  FROM seq_1_to_@M s;
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";
    // Our own numbers and date expression in place of the markers (no outside input reaches here).
    const std::pair<const char*, std::string> marcas[] = {
        {"@N - 7", numero(7)}, {"@N - 6", numero(6)}, {"@N - 5", numero(5)}, {"@N - 4", numero(4)},
        {"@N - 3", numero(3)}, {"@N - 2", numero(2)}, {"@DIA", dia}, {"@N", n}, {"@B", baixo}, {"@H", metade},
        {"@M", marcadas}};
    for (const auto& [marca, valor] : marcas)
        for (std::size_t p = sql.find(marca); p != std::string::npos; p = sql.find(marca, p + valor.size()))
            sql.replace(p, std::string(marca).size(), valor);
    return sql;
}

// The discount list of the ten seats after the marked ones ("k=5%;k+1=10%;...").
inline std::string ListaDesconto(int assentos)
{
    static const char* const kPercentuais[] = {"5", "10", "5", "10", "15"};
    std::string lista;
    for (int i = 0; i < 10; ++i) {
        if (!lista.empty()) lista += ";";
        lista += std::to_string(assentos * 35 / 46 + 1 + i) + "=" + kPercentuais[i % 5] + "%";
    }
    return lista;
}

} // namespace onibus_gerado
