#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include "tests/support/ErrorMessage.h"

namespace carrotest {

using korvane::test::ExecRaw;

void ReiniciarTabelas()
{
    ExecRaw(R"SQL(
DELETE FROM CarroTransito; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM ComplementoRota;
DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaFuncionario; DELETE FROM Linha; DELETE FROM Horario;
DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM ViagemVeiculo; DELETE FROM Veiculo; DELETE FROM ViagemCobrador;
DELETE FROM ViagemMotorista; DELETE FROM ViagemSituacao; DELETE FROM HorarioVerao; DELETE FROM HorarioVeraoLocalidade;
DELETE FROM ItinerarioLinhaRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo; DELETE FROM Usuarios;
DELETE FROM Embarque; DELETE FROM EmbarqueSituacao; DELETE FROM MyOrb.MSGPA50;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW()));
INSERT INTO Localidade (Id, Nome, UF_Id, FusoHorario) VALUES (1, 'Cidade A', 1, NULL), (2, 'Cidade B', 1, -60);
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, DigitacaoCarroRequerida) VALUES
  (1, '0001', 'A', 1, 1), (2, '0002', 'B', 2, 1), (3, '0003', 'C', 1, 0), (4, '0004', 'D', 1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Exemplo Ltda', 'Exemplo'), (20, 'João Souza', 'João'),
  (21, 'Rui Lima', 'Rui'), (30, 'Aparecida Reis', 'Cida');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (20, '200'), (21, '210'), (30, '300');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (20, '111.444.777-35'), (21, '529.982.247-25');
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (2, 'Executivo', '02');
INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES (1, '1001', 1, 1, 4);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 80), (1, 3, 'Ida', 150), (1, 4, 'Ida', 230);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Seccionamento_Id_Referencia) VALUES (1, 1, '08:00', 'Ida', 1);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, TipoVeiculo_Id, MapaViagem, Confirmado) VALUES
  (10, 1, CURRENT_DATE - INTERVAL 1 DAY, '08:00', 2, '500', 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada) VALUES
  (101, 10, 1, 0, 0), (102, 10, 2, 60, 10), (103, 10, 3, 120, 5), (104, 10, 4, 180, NULL);
INSERT INTO Veiculo (Id, Codigo, Placa) VALUES (1, 'V1', 'AAA1A11'), (2, 'V2', 'BBB2B22');
INSERT INTO ViagemVeiculo (ViagemItem_Id, Veiculo_Id) VALUES (101, 1), (102, 2);
INSERT INTO ViagemCobrador (ViagemItem_Id, Pessoa_Id_Cobrador) VALUES (101, 30);
INSERT INTO ViagemMotorista (ViagemItem_Id_Origem, ViagemItem_Id_Destino, Pessoa_Id_Motorista) VALUES
  (101, 102, 20), (102, 104, 21);
)SQL");
}

std::string Mensagem(const std::function<void()>& chamada)
{
    const std::string m = korvane::test::ErrorMessage(chamada);
    return m == "(no error)" ? "(sem erro)" : m;
}

std::vector<std::string> Coluna(const rtl::Variant& pacote, const std::string& campo)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    std::vector<std::string> out;
    for (cds.First(); !cds.Eof(); cds.Next()) out.push_back(cds.FieldByName(campo).AsString());
    return out;
}

rtl::TDateTime Ontem(int hora, int minuto, int dias)
{
    return rtl::TDateTime(rtl::IncDay(rtl::Date(), dias) + rtl::EncodeTime(hora, minuto, 0, 0));
}

std::shared_ptr<TDigitacaoCarro> Registro(std::int32_t item, const std::string& codigo)
{
    auto d = std::make_shared<TDigitacaoCarro>();
    d->Viagem_Id = 10;
    d->ViagemItem_Id = item;
    d->Seccionamento_Codigo = codigo;
    d->Pessoa_Id_Agente = 30;
    return d;
}

} // namespace carrotest
