-- Trips as the look-up dialogs list them: line and its company, schedule, departure and vehicle type
-- (the trip's own, else the schedule's).
CREATE OR REPLACE VIEW View_Viagem AS
SELECT Viagem.Id AS Viagem_Id, Linha.Id AS Linha_Id, Linha.Codigo AS Linha_Codigo, Linha.Descricao AS Linha_Descricao,
       Pessoa.Id AS Empresa_Id, PessoaEmpresa.Codigo AS Empresa_Codigo, Pessoa.Nome AS Empresa_Nome,
       Pessoa.NomeUsual AS Empresa_NomeUsual, Func_ViagemDescricao(Viagem.Id) AS Viagem_Descricao,
       Viagem.Intermediaria AS Viagem_Intermediaria, Horario.HoraSaida AS Horario_HoraSaida,
       Horario.Sentido AS Horario_Sentido, Viagem.DataSaida AS Viagem_DataSaida, Viagem.HoraSaida AS Viagem_HoraSaida,
       Viagem.Tipo AS Viagem_Tipo, Viagem.MapaViagem AS Viagem_MapaViagem, TipoVeiculo.Id AS TipoVeiculo_Id,
       TipoVeiculo.CategoriaSAT AS TipoVeiculo_CategoriaSAT, TipoVeiculo.Descricao_Empresa AS TipoVeiculo_DescEmpresa
  FROM Viagem
  JOIN Horario ON Horario.Id = Viagem.Horario_Id
  JOIN Linha ON Linha.Id = Horario.Linha_Id
  LEFT JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id
  LEFT JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id
  LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = IFNULL(Viagem.TipoVeiculo_Id, Horario.TipoVeiculo_Id);
