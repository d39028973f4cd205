// TSMPessoa: the student data dialog of the point of sale: the natural person with the student card
// and one address, and its writer, which registers person, card, natural person and address from
// the dialog's packet in one transaction.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/CadastroClienteSql.h"
#include "modules/pessoa/ValorNulo.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

using pessoa::NuloSeDataZero;
using pessoa::NuloSeZero;

namespace {

// One row per postal code of the address's town.
const char* const kSqlDadosEstudante =
    "SELECT Pessoa.Id AS Pessoa_Id, PessoaFisica.CPF, PessoaFisica.RG, PessoaFisica.Sexo, Pessoa.Nome, Pessoa.NomeUsual,"
    " Pessoa.Telefone1 AS Telefone, Pessoa.Tipo, PessoaFisica.DataNascimento, PessoaEstudante.CIENumero,"
    " PessoaEstudante.DataEmissao, PessoaEstudante.DataVencto, LocalidadeCEP.CEP AS Localidade_CEP,"
    " LocalidadeLogradouro.CEP AS Logradouro_CEP, PessoaEndereco.Localidade_Id, PessoaEndereco.LocalidadeBairro_Id,"
    " PessoaEndereco.LocalidadeLogradouro_Id, PessoaEndereco.Numero, PessoaEndereco.Logradouro, PessoaEndereco.Bairro,"
    " PessoaEndereco.CEP, PessoaEndereco.Complemento, PessoaEndereco.CaixaPostal,"
    " PessoaEndereco.CaixaPostalComunitaria_Id, PessoaEndereco.GrandeUsuarioCEP_Id,"
    " PessoaEndereco.UnidadeOperacionalCEP_Id, PessoaEstudante.EntidadeEstudantil_Id,"
    " EntidadeEstudantil.Nome AS EntidadeEstudantil_Nome, EntidadeEstudantil.NomeUsual AS EntidadeEstudantil_NomeUsual"
    " FROM Pessoa LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEstudante ON PessoaEstudante.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = :Tipo"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " LEFT JOIN LocalidadeCEP ON LocalidadeCEP.Localidade_Id = Localidade.Id"
    " LEFT JOIN LocalidadeLogradouro ON LocalidadeLogradouro.Id = PessoaEndereco.LocalidadeLogradouro_Id"
    " LEFT JOIN LocalidadeBairro ON LocalidadeBairro.Id = PessoaEndereco.LocalidadeBairro_Id"
    " LEFT JOIN EntidadeEstudantil ON EntidadeEstudantil.Id = PessoaEstudante.EntidadeEstudantil_Id"
    " WHERE PessoaFisica.CPF = :CPF";

} // namespace

// pTipo sits in the join condition, not in the WHERE, so a person without an address of that kind
// still comes back, with the address columns NULL. The CPF is compared as text and has to be
// written the way it is stored. Filtering on PessoaFisica.CPF leaves out anyone without a
// natural-person row, in spite of the LEFT JOIN.
rtl::Variant TSMPessoa::CarregarDadosEstudanteDlg(const std::string& pCPF, const std::string& pTipo)
{
    return KorvaneServidor->ResultOleVariant(kSqlDadosEstudante, {{"CPF", pCPF}, {"Tipo", pTipo}});
}

// Pessoa is written first because the other four tables carry its id. For person, card, natural
// person and address a lookup chooses between INSERT and UPDATE, so saving an existing person
// again changes those rows and adds only a line to the situation history.
bool TSMPessoa::InserirAtualizarDadosEstudante(const rtl::Variant& pDados)
{
    data::TClientDataSet d;
    d.SetData(pDados.AsBytes());
    // These helpers read the packet's current record by the packet's own field names, which differ
    // from those of the load query: CPF_CNPJ, RG_IE and DataVencimento here, CPF, RG and
    // DataVencto there.
    auto texto = [&](const char* f) { return d.FieldByName(f).AsString(); };
    auto inteiro = [&](const char* f) { return d.FieldByName(f).AsInteger(); };
    auto dataDe = [&](const char* f) { return d.FieldByName(f).AsDateTime(); };

    // The packet is unpacked by now, so one that cannot be opened fails with no transaction to
    // undo.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    try {
        // Not const: when the person is new, the generated id replaces the packet's, and the
        // statements after that all use this variable.
        std::int32_t id = inteiro("Id");
        const std::string nome = texto("Nome");
        // An empty usual name takes the full name, so "Ana" with no usual name is stored as "Ana"
        // in both columns.
        const std::string usual = texto("NomeUsual").empty() ? nome : texto("NomeUsual");
        // One parameter list serves the INSERT and the UPDATE. The parameter is called Telefone,
        // the column it fills Telefone1.
        db::TParamValues pessoa{{"Nome", nome}, {"NomeUsual", usual}, {"Telefone", texto("Telefone")}, {"Tipo", texto("Tipo")}};
        // The row's existence decides, not the value of the id: a 0 and an id that has no row both
        // lead to the INSERT, which ignores the packet's id.
        if (Abrir(true, "SELECT Id FROM Pessoa WHERE Id = :Id", {{"Id", id}})->IsEmpty()) {
            Executar("INSERT INTO Pessoa (Nome, NomeUsual, Telefone1, Tipo, eCliente) VALUES (:Nome, :NomeUsual, :Telefone, :Tipo, 0)",
                     pessoa);
            // Has to be read before the next INSERT, the one into PessoaSituacao, generates an id
            // of its own.
            id = UltimoIdInserido();
        } else {
            // Added only on this branch, as the INSERT has no :Id parameter.
            pessoa.emplace_back("Id", id);
            Executar("UPDATE Pessoa SET Nome = :Nome, NomeUsual = :NomeUsual, Telefone1 = :Telefone, Tipo = :Tipo,"
                     " eCliente = 0 WHERE Id = :Id",
                     pessoa);
        }

        // This table is a history: every save adds a 'Normal' line, for a new person and an
        // existing one alike. Date and time come from the database server, not from the point of
        // sale.
        Executar("INSERT INTO PessoaSituacao (Usuario_Id, Pessoa_Id, DataSituacao, HoraSituacao, Situacao, Obs)"
                 " VALUES (:Usuario_Id, :Pessoa_Id, CURRENT_DATE, CURRENT_TIME, 'Normal', 'Cadastro simplificado')",
                 {{"Usuario_Id", inteiro("Usuario_Id")}, {"Pessoa_Id", id}});

        // DateOf drops the time of day, so a card issued at 14:30 is stored under the date alone.
        db::TParamValues cartao{{"EntidadeEstudantil_Id", inteiro("EntidadeEstudantil_Id")},
                                {"Pessoa_Id", id},
                                {"CIENumero", texto("CIENumero")},
                                {"DataEmissao", rtl::DateOf(dataDe("DataEmissao"))},
                                {"DataVencto", rtl::DateOf(dataDe("DataVencimento"))}};
        // When a person has several cards, the one with the lowest Id is the one that is kept up
        // to date.
        auto estudante = Abrir(true, "SELECT Id FROM PessoaEstudante WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1",
                               {{"Pessoa_Id", id}});
        if (estudante->IsEmpty())
            Executar("INSERT INTO PessoaEstudante (EntidadeEstudantil_Id, Pessoa_Id, CIENumero, DataEmissao, DataVencto)"
                     " VALUES (:EntidadeEstudantil_Id, :Pessoa_Id, :CIENumero, :DataEmissao, :DataVencto)",
                     cartao);
        else {
            // The card is found by person but updated by its own Id, so the person's other cards
            // stay as they are.
            cartao.emplace_back("Id", estudante->FieldByName("Id").AsInteger());
            Executar("UPDATE PessoaEstudante SET EntidadeEstudantil_Id = :EntidadeEstudantil_Id, Pessoa_Id = :Pessoa_Id,"
                     " CIENumero = :CIENumero, DataEmissao = :DataEmissao, DataVencto = :DataVencto WHERE Id = :Id",
                     cartao);
        }

        const std::string rg = texto("RG_IE");
        // The blank test looks at a trimmed copy, but the value is stored as typed: an RG of three
        // spaces becomes NULL, while " 12 " keeps its spaces. A birth date of zero goes in as
        // NULL.
        db::TParamValues fisica{{"CPF", texto("CPF_CNPJ")},
                                {"RG", rtl::Trim(rg).empty() ? rtl::Null : rtl::Variant(rg)},
                                {"DataNascimento", NuloSeDataZero(dataDe("DataNascimento"))},
                                {"Sexo", texto("Sexo")},
                                {"Pessoa_Id", id}};
        // The natural-person row is looked up and updated by Pessoa_Id; its own Id is not needed
        // here.
        if (Abrir(true, "SELECT Pessoa_Id FROM PessoaFisica WHERE Pessoa_Id = :Pessoa_Id", {{"Pessoa_Id", id}})->IsEmpty())
            Executar("INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo)"
                     " VALUES (:Pessoa_Id, :CPF, :RG, :DataNascimento, :Sexo)",
                     fisica);
        else
            Executar("UPDATE PessoaFisica SET CPF = :CPF, RG = :RG, DataNascimento = :DataNascimento, Sexo = :Sexo"
                     " WHERE Pessoa_Id = :Pessoa_Id",
                     fisica);

        // A town of 0 stands for no town and is stored as NULL, so the column does not point to a
        // town with the id 0.
        db::TParamValues endereco{{"Pessoa_Id", id},
                                  {"Localidade_Id", NuloSeZero(inteiro("Localidade_Id"))},
                                  {"Numero", inteiro("Numero")},
                                  {"Complemento", texto("Complemento")},
                                  {"CaixaPostal", inteiro("CaixaPostal")},
                                  {"Logradouro", texto("Logradouro")},
                                  {"Bairro", texto("Bairro")},
                                  {"CEP", texto("CEP")}};
        // Lookup, INSERT and UPDATE all fix the kind to 'Residencial', so addresses of any other
        // kind are left untouched. The dialog's load shows this address only when it is asked for
        // that same kind.
        if (Abrir(true, "SELECT Id FROM PessoaEndereco WHERE Pessoa_Id = :Pessoa_Id AND Tipo = 'Residencial'",
                  {{"Pessoa_Id", id}})
                ->IsEmpty())
            Executar("INSERT INTO PessoaEndereco (Pessoa_Id, Localidade_Id, Numero, Complemento, CaixaPostal, Logradouro,"
                     " Bairro, CEP, Tipo) VALUES (:Pessoa_Id, :Localidade_Id, :Numero, :Complemento, :CaixaPostal,"
                     " :Logradouro, :Bairro, :CEP, 'Residencial')",
                     endereco);
        else
            Executar("UPDATE PessoaEndereco SET Localidade_Id = :Localidade_Id, Numero = :Numero, Complemento = :Complemento,"
                     " CaixaPostal = :CaixaPostal, Logradouro = :Logradouro, Bairro = :Bairro, CEP = :CEP"
                     " WHERE Pessoa_Id = :Pessoa_Id AND Tipo = 'Residencial'",
                     endereco);
        // Nothing written above is permanent until this line; a failure in any of the five tables
        // undoes them all, the new person included.
        conexao->Commit();
        return true;
    } catch (const std::exception& e) {
        // The rollback comes before the error is raised, since raising leaves the method and would
        // leave the transaction open on the write connection.
        conexao->Rollback();
        // The message goes on without a prefix. GerarErro must not return here, as no value
        // follows for the caller.
        GerarErro(e.what());
    }
}
