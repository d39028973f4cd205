// TSMPessoa: erasure of a customer's registration on request. The Pessoa row stays, so that sales,
// tickets, payments, the wallet and refund accounts that point to it stay valid, and so do the
// employee rows that tickets, boardings and crews join on; every personal datum is deleted or blanked
// and the situation "Excluído" records who erased it. One transaction: all of it or nothing.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/uSMPessoa.h"

#include <exception>

namespace {

// In order; each statement takes the person as :Pessoa_Id. The situation histories go before their
// registrations, the free passes' satellites before the passes, the dependents before the natural
// person is blanked.
const char* const kPassosExclusao[] = {
    "DELETE FROM PessoaEmailPreferencia WHERE Pessoa_Id = :Pessoa_Id",
    "UPDATE PessoaEndereco SET LocalidadeCEP_Id = NULL, UnidadeOperacionalCEP_Id = NULL, GrandeUsuarioCEP_Id = NULL,"
    " CaixaPostalComunitaria_Id = NULL, LocalidadeLogradouro_Id = NULL, LocalidadeBairro_Id = NULL, Numero = NULL,"
    " Complemento = NULL, CaixaPostal = NULL, Logradouro = NULL, Bairro = NULL, CEP = NULL"
    " WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE PessoaIdosoSituacao FROM PessoaIdosoSituacao JOIN PessoaIdoso ON PessoaIdoso.Id = PessoaIdosoSituacao.PessoaIdoso_Id"
    " WHERE PessoaIdoso.Pessoa_Id = :Pessoa_Id",
    "DELETE PessoaJovemSituacao FROM PessoaJovemSituacao JOIN PessoaJovem ON PessoaJovem.Id = PessoaJovemSituacao.PessoaJovem_Id"
    " WHERE PessoaJovem.Pessoa_Id = :Pessoa_Id",
    "DELETE FROM PessoaEstudante WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE FROM PessoaIdoso WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE FROM PessoaJovem WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE FROM PessoaPassageiro WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE t FROM PessoaPasseSituacao t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE t FROM PessoaPasseUF t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE t FROM PessoaPasseAcompanhante t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE t FROM PessoaPasseCategoria t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE t FROM PessoaPassePassagem t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE t FROM PessoaPasseSeccionamento t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE t FROM PessoaPasseVigencia t JOIN PessoaPasse ON PessoaPasse.Id = t.PessoaPasse_Id WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE FROM PessoaPasse WHERE Pessoa_Id_Beneficiario = :Pessoa_Id",
    "DELETE FROM PessoaCartao WHERE Pessoa_Id = :Pessoa_Id",
    // The dependents hang on the person's natural-person row (none for a legal person).
    "DELETE PessoaDependente FROM PessoaDependente JOIN PessoaFisica ON PessoaFisica.Id = PessoaDependente.PessoaFisica_Id"
    " WHERE PessoaFisica.Pessoa_Id = :Pessoa_Id",
    // The tax-registry answers, by the person and by the CPF it was asked for (masked or bare).
    "DELETE PessoaReceitaFederal FROM PessoaReceitaFederal LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = :Pessoa_Id"
    " WHERE PessoaReceitaFederal.Pessoa_Id = :Pessoa_Id OR (PessoaFisica.CPF IS NOT NULL AND"
    " (PessoaReceitaFederal.Pessoa_CPF = PessoaFisica.CPF OR PessoaReceitaFederal.Pessoa_CPF ="
    " REPLACE(REPLACE(PessoaFisica.CPF, '.', ''), '-', '')))",
    "UPDATE PessoaFisica SET Profissao_Id = NULL, RamoAtividade_Id = NULL, EstadoCivil = NULL, Tratamento = NULL,"
    " RG = NULL, EmissaoRG = NULL, CPF = NULL, LocalTrabalho = NULL, CarteiraTrabalho = NULL, Serie = NULL,"
    " TituloEleitoral = NULL, Zona = NULL, Secao = NULL, NomePai = NULL, NomeMae = NULL, Passaporte = NULL,"
    " CarteiraNacionalHabilitacao = NULL, Brasileiro = NULL, DataNascimento = NULL, Sexo = NULL"
    " WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE FROM PessoaJuridica WHERE Pessoa_Id = :Pessoa_Id",
    "DELETE FROM PessoaContato WHERE Pessoa_Id = :Pessoa_Id",
    // The employee rows stay (tickets, boardings and crews join on their codes); their audit and leaves go.
    "DELETE t FROM PessoaFuncionarioAuditoriaLGPD t JOIN PessoaFuncionario ON PessoaFuncionario.Id = t.PessoaFuncionario_Id"
    " WHERE PessoaFuncionario.Pessoa_Id = :Pessoa_Id",
    "DELETE t FROM PessoaFuncionarioAfastamento t JOIN PessoaFuncionario ON PessoaFuncionario.Id = t.PessoaFuncionario_Id"
    " WHERE PessoaFuncionario.Pessoa_Id = :Pessoa_Id",
    // The privacy log keeps who did what and when, not the personal values it listed.
    "UPDATE LogSistemaLGPD SET Texto = NULL WHERE Pessoa_Id = :Pessoa_Id",
    "UPDATE Pessoa SET Nome = NULL, NomeUsual = NULL, Telefone1 = NULL, Telefone2 = NULL, Telefone3 = NULL,"
    " eMail = NULL, HomePage = NULL, SenhaWEB = NULL, eMailWeb = NULL, Codigo = NULL, Logo = NULL, AtivoWeb = 0,"
    " IgnorarAntiFraude = 0 WHERE Id = :Pessoa_Id",
};

} // namespace

bool TSMPessoa::ExcluirCadastroPessoa(std::int32_t iPessoa_Id, std::int32_t iUsuario_Id)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    try {
        // The person's row is locked for the erasure; without one there is nobody to erase.
        if (Abrir(true, "SELECT Id FROM Pessoa WHERE Id = :Pessoa_Id FOR UPDATE", {{"Pessoa_Id", iPessoa_Id}})->IsEmpty())
            GerarErro("Cadastro não localizado!");
        for (const char* passo : kPassosExclusao)
            Executar(passo, {{"Pessoa_Id", iPessoa_Id}});
        Executar("INSERT INTO PessoaSituacao (Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs, Sistema)"
                 " VALUES (:Usuario_Id, :Pessoa_Id, 'Excluído', CURRENT_DATE, CURRENT_TIME,"
                 " 'Registro excluído pelo cadastro simplificado', 'ZGV')",
                 {{"Usuario_Id", iUsuario_Id}, {"Pessoa_Id", iPessoa_Id}});
        conexao->Commit();
        return true;
    } catch (const std::exception& e) {
        conexao->Rollback();
        GerarErro(std::string("Erro ao excluir cadastro da pessoa: ") + e.what());
    }
}
