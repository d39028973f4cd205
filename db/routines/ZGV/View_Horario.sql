-- Schedules as the look-up dialogs list them: line, vehicle type, seat map (with its number of seats)
-- and reference agency. Schedules without a vehicle type, seat map or reference agency are listed
-- with those columns empty.
CREATE OR REPLACE VIEW View_Horario AS
SELECT Horario.Id AS Horario_Id, Linha.Id AS Linha_Id, Linha.Codigo AS Linha_Codigo,
       Linha.Descricao AS Linha_Descricao, Func_HorarioDescricao(Horario.Id) AS Horario_Descricao,
       Horario.HoraSaida AS Horario_HoraSaida, Horario.Sentido AS Horario_Sentido,
       TipoVeiculo.Id AS TipoVeiculo_Id, TipoVeiculo.Descricao_Empresa AS TipoVeiculo_DescEmpresa,
       TipoVeiculo.Descricao_Reduzida AS TipoVeiculo_DescReduzida, TipoVeiculo.CategoriaSAT AS TipoVeiculo_CategoriaSAT,
       Horario.Intermediario AS Horario_Intermediario, MapaPoltrona.Id AS MapaPoltrona_Id,
       MapaPoltrona.Descricao AS MapaPoltrona_Descricao,
       (SELECT COUNT(*) FROM MapaPoltronaItem WHERE MapaPoltronaItem.MapaPoltrona_Id = MapaPoltrona.Id)
         AS MapaPoltrona_Poltronas,
       SeccRef.Id AS SeccRef_Id, SeccRef.Codigo AS SeccRef_Codigo, SeccRef.Nome AS SeccRef_Nome
  FROM Horario
  JOIN Linha ON Linha.Id = Horario.Linha_Id
  LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = Horario.TipoVeiculo_Id
  LEFT JOIN MapaPoltrona ON MapaPoltrona.Id = Horario.MapaPoltrona_Id
  LEFT JOIN Seccionamento AS SeccRef ON SeccRef.Id = Horario.Seccionamento_Id_Referencia;
