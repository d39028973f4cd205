#pragma once
// The login tests' rows: the demo agencies 0001-0009 in their towns and the demo users, terminals
// and settings of db/seed/ZGV/210_Login.sql, loaded anew before every test (each test may change
// them). Calls run as a session on a TSMPrincipal, with the demo salt in the INI.
#include "host/uConfigLocal.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvane::test {

inline const std::string kLoginBase = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Seccionamentopdv;
DELETE FROM SeccionamentoSituacao; DELETE FROM SeccionamentoContrato; DELETE FROM SeccionamentoPdvSituacao;
DELETE FROM Pessoa; DELETE FROM PessoaFuncionario; DELETE FROM PessoaFuncionarioAfastamento; DELETE FROM VoipRamal;
DELETE FROM Usuarios; DELETE FROM AlteracaoSenha; DELETE FROM Permissoes; DELETE FROM UsuarioSecao;
DELETE FROM ParametroSeccionamento; DELETE FROM ControleSessaoDatasnap; DELETE FROM VersaoTerminalHistorico;
DELETE FROM ServidorConexao; DELETE FROM TamanhoTela;
DELETE FROM Parametro WHERE Nome IN ('TempoVencSenha', 'TempoVencSenhaTerceiros',
  'PrazoLimiteEmDiasParaAcessoTerceiroVencido', 'HabilitarLoginPorTerminal', 'HabilitaSeccionamentoRestrito',
  'HabilitaLogAtualizacaoTerminal');
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (2, 'Rio de Janeiro', 'RJ'), (3, 'Minas Gerais', 'MG');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (3, 'Rio de Janeiro', 2),
  (4, 'Belo Horizonte', 3);
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "Administração São Paulo").Com("Tipo", "Administração").Com("Localidade_Id", 1)
      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Tipo", "Agência Própria").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Rodoviária de Campinas").Com("Tipo", "Agência Própria").Com("Localidade_Id", 2)
      .Agencia(4, "0004", "Rodoviária Novo Rio").Com("Tipo", "Agência Terceirizada").Com("Localidade_Id", 3)
      .Agencia(5, "0005", "Rodoviária de Belo Horizonte").Com("Tipo", "Agência Própria").Com("Localidade_Id", 4)
      .Agencia(6, "0006", "Rodoviária de Curitiba").Com("Tipo", "Agência de Turismo").Com("Localidade_Id", 1)
      .Agencia(7, "0007", "Administração Sul").Com("Tipo", "Administração").Com("Localidade_Id", 1)
      .Agencia(8, "0008", "Rodoviária de Manaus").Com("Tipo", "Agência Própria").Com("Localidade_Id", 1)
      .Agencia(9, "0009", "Administração Norte").Com("Tipo", "Administração").Com("Localidade_Id", 1)
      .Sql();

// The demo salt of the terminal digests (scripts/run writes the same).
inline const char* const kSaltDemo = "KvDemo0Salt1Terminal2Autoriza3ZGV";

class LoginTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicoDeTeste();
        ConfigLocal().SetSaltChaveSistema(kSaltDemo);
        ExecRaw(kLoginBase);
        ExecRaw(ReadText(SourcePath("db/seed/ZGV/210_Login.sql")));
    }

    SessaoDeTeste sessao;
    TSMPrincipal principal;
};

inline std::unique_ptr<data::TClientDataSet> AbrirPacote(const rtl::Variant& pacote)
{
    auto cds = std::make_unique<data::TClientDataSet>();
    cds->SetData(pacote.AsBytes());
    return cds;
}

// The session packet of caixa.tiete, column by column in order (the terminal form adds the three
// terminal columns).
inline const std::vector<std::pair<const char*, const char*>>& SessaoCaixaTiete()
{
    static const std::vector<std::pair<const char*, const char*>> colunas = {
        {"Usuario_Id", "60001"}, {"Usuario_Login", "caixa.tiete"}, {"Usuario_Nome", "Tereza Tietê da Silva"},
        {"Usuario_Email", "tereza@korvane.example"}, {"Seccionamento_Id", "2"}, {"Seccionamento_Codigo", "0002"},
        {"Seccionamento_Nome", "Rodoviária do Tietê"}, {"Seccionamento_UF", "SP"},
        {"Seccionamento_CodigoLojaTEF", "00020001"}, {"Seccionamento_eRodoviaria", "1"},
        {"Seccionamento_eEmbarqueDesembarque", "1"}, {"Perfil_Id", "60100"}, {"Perfil_Nome", "Perfil Caixa"},
        {"Funcionario_Id", "60001"}, {"Funcionario_Codigo", "F601"}, {"Funcionario_CodigoSAT", "SAT601"},
        {"Funcionario_Nome", "Tereza Tietê da Silva"}, {"Funcionario_NomeUsual", "Tereza"},
        {"Funcionario_TipoRMD", "Agente"}, {"Funcionario_Ramal", "4601"}, {"CodigoIBGE", "3550308"},
        {"UF_Sigla", "SP"}};
    return colunas;
}

// Checks every column of the packet's first row against the list, names and order included.
inline void ConferirColunas(data::TClientDataSet& cds, const std::vector<std::pair<const char*, const char*>>& colunas)
{
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(colunas.size()));
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        EXPECT_EQ(cds.Fields(static_cast<int>(i)).FieldName(), colunas[i].first);
        EXPECT_EQ(cds.Fields(static_cast<int>(i)).AsString(), colunas[i].second) << colunas[i].first;
    }
}

// Today in the database, as "dd/MM/yyyy".
inline std::string HojeBanco() { return ScalarRaw("SELECT DATE_FORMAT(CURRENT_DATE, '%d/%m/%Y')"); }

} // namespace korvane::test
