#include "tests/db/agencia/AgenciaFixture.h"

#include "common/uTipo/Embarque.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"

#include <algorithm>

namespace agenciatest {

using korvane::test::ExecRaw;

void ReiniciarTabelas()
{
    ExecRaw(R"SQL(
DELETE FROM Embarque; DELETE FROM EmbarqueSituacao; DELETE FROM EmbarqueItem; DELETE FROM EmbarqueItemBagagem;
DELETE FROM Usuarios; DELETE FROM Permissoes; DELETE FROM Pessoa; DELETE FROM PessoaFuncionario;
DELETE FROM HorarioVerao; DELETE FROM HorarioVeraoLocalidade;
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Linha; DELETE FROM Horario;
DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM ComplementoRota; DELETE FROM TipoVeiculo; DELETE FROM TipoBilhete;
DELETE FROM ALPPassagemEmitida; DELETE FROM AlpPassagemCheckin; DELETE FROM Parametro; DELETE FROM Venda;
DELETE FROM VendaItemBPe; DELETE FROM PessoaEmpresa; DELETE FROM Produto; DELETE FROM ProdutoImpresso;
DELETE FROM ModeloImpresso; DELETE FROM SerieImpresso; DELETE FROM ProdutoIndividual;
DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.PassagemVinculo; DELETE FROM MyOrb.MSATA63;
DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180), (5, 'Amazonas', 'AM', -240);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (6, 'Manaus', 5);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Rodoviária de Campinas").Com("Localidade_Id", 1)
      .Agencia(8, "0008", "Rodoviária de Manaus").Com("Localidade_Id", 6)
      .Sql() + R"SQL(
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06');
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (4, '04', 'Cortesia'), (8, '08', 'Gratuidade');
)SQL" + korvane::test::Cenario()
      .Linha(10, "2001", 1).Com("Descricao", "São Paulo x Manaus").Com("SeccionamentoOrigem_Id", 2).Com("SeccionamentoDestino_Id", 8)
      .Sql() + R"SQL(
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 3), (3, 8);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(10, 10, "10:00:00", "Ida").Com("TipoVeiculo_Id", 1).Com("Seccionamento_Id_Referencia", 2)
      .Viagem(1000, korvane::test::DiasDeHoje{}).Com("TipoVeiculo_Id", 1).Com("Confirmado", 1)
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, TempoParada) VALUES
  (10001, 1000, 1, 0, 10), (10002, 1000, 2, 90, 5), (10003, 1000, 3, 240, 0);
INSERT INTO Pessoa (Id, Nome) VALUES (1, 'Viação Korvane'), (800, 'Sandra Supervisora'), (801, 'Tiago Agente');
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (800, 800, '8001'), (801, 801, '8002');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Pessoa_Id_Funcionario, Tipo) VALUES
  (90, 'perfil.supervisao', 'Perfil Supervisão', NULL, NULL, 'P'), (91, 'perfil.agente', 'Perfil Agente', NULL, NULL, 'P'),
  (80, 'sandra', 'Sandra Supervisora', 90, 800, 'U'), (81, 'tiago', 'Tiago Agente', 91, 801, 'U');
INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (90, 'SISPDV', 'actConcluirEmbarqueConfigurado', 0);
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (80, 'ETQ');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (80, 'B');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (80, 'ETQBAG', 'Etiqueta de bagagem', 1, 'Impresso');
INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES (80, 80, 80, 80);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (8001, 80, 1), (8002, 80, 2), (8003, 80, 3), (8004, 80, 4),
  (8005, 80, 5);
)SQL");
}

void Bilhete(int id, const std::string& embarque, const std::string& poltrona,
             const std::vector<std::pair<std::string, std::string>>& mudancas)
{
    const std::string n = std::to_string(id);
    std::vector<std::pair<std::string, std::string>> colunas = {
        {"Id", n}, {"Codigo", "'00001'"}, {"Empresa", "'00001'"}, {"Modelo", "'       BPE'"}, {"Serie", "'    1'"},
        {"Bilhete", "LPAD(" + n + ", 10, '0')"}, {"CodLin", "'2001'"}, {"Linha", "'2001'"}, {"Sentido", "'1'"},
        {"Saida", "CURRENT_DATE"}, {"HorInic", "'10:00:00'"}, {"Viagem", "CURRENT_DATE"}, {"HorPart", "'10:00:00'"},
        {"Poltrona", poltrona.empty() ? "NULL" : "'" + poltrona + "'"}, {"CodEmb", "'" + embarque + "'"},
        {"Desemb", "'0008'"}, {"SitBilh", "'N'"}, {"TipoBilh", "'01'"}, {"NomePass", "'passageiro " + n + "'"},
        {"NumDoc", "'rg" + n + "'"}};
    for (const auto& [coluna, valor] : mudancas) {
        auto c = std::find_if(colunas.begin(), colunas.end(), [&](const auto& par) { return par.first == coluna; });
        if (c == colunas.end())
            colunas.emplace_back(coluna, valor);
        else
            c->second = valor;
    }
    std::string nomes, valores;
    for (const auto& [coluna, valor] : colunas) {
        nomes += (nomes.empty() ? "" : ", ") + coluna;
        valores += (valores.empty() ? "" : ", ") + valor;
    }
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (" + nomes + ") VALUES (" + valores + ")");
}

std::shared_ptr<TConsultaEmbarqueAgencia> Pedido(const std::string& agencia, int usuario)
{
    auto d = std::make_shared<TConsultaEmbarqueAgencia>();
    d->Embarque_Codigo = agencia;
    d->Linha_Codigo = "2001";
    d->Horario_Sentido = "Ida";
    d->Viagem_DataSaida = rtl::Date();
    d->Viagem_HoraSaida = "10:00";
    d->Viagem_DataViagem = rtl::Date();
    d->Usuario_Id = usuario;
    return d;
}

} // namespace agenciatest
