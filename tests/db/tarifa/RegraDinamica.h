#pragma once
// What the fare module's tests add to the small fare network (RedeTarifa.h): the toll setting the leg
// fare reads, no rule by date, and one dynamic-pricing rule, 75.00 on 0002 x 0005 (any line, trip and
// channel).
namespace korvane::test {

inline const char* const kRegraDinamica = R"SQL(
DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado';
INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', 'N');
DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia;
DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;
DELETE FROM Precificacao.PrecificacaoPoltrona;
INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Embarque_Id, Desembarque_Id, Preco)
  VALUES (1, 'Dinâmica SP x BH', 'Própria', 'Acréscimo', 2, 5, 75.00);
)SQL";

inline const char* const kRegraDinamicaFim =
    "DELETE FROM Precificacao.Precificacao; DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia;";

} // namespace korvane::test
