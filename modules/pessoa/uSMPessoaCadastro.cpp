// TSMPessoa: person records. Each method looks the row up by its key, updates it when found and
// inserts it otherwise. What a database error of the writing statement does differs per branch (an
// error raised with the database's message, or False): that contract is what the clients see, and
// each branch below says which. An error of the look-up before it always propagates.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Pessoa.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/ValorNulo.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <functional>

namespace {

// Writes a person and the records that hang from it: address, natural person and company data.
// InserirAtualizarPessoa comes first, because on insert it leaves the new key in FUltimaPessoa_Id,
// and the other methods use that key when they are given person 0 or, in the dialog variant, no
// person at all. The existence checks run outside the two error wrappers, and the wrapper around
// each write decides whether the client sees False or an error. The branches also differ in
// whether empty values are stored as they are or as NULL.
constexpr bool W = true; // every statement of this family runs on the session's write connection

using pessoa::NuloSeVazio;
using pessoa::NuloSeZero;

// Runs the writing statement of a branch whose database errors answer False.
bool FalsoNoErro(const std::function<void()>& gravar)
{
    try {
        gravar();
        return true;
    } catch (const std::exception&) {
        // The message is lost here, so a caller that gets False cannot tell a database error from
        // the False answered for a missing person.
        return false;
    }
}

// Runs the writing statement of a branch whose database errors are raised with their message.
void ErroNoErro(const std::function<void()>& gravar)
{
    try {
        gravar();
    } catch (const std::exception& e) {
        // The error is raised anew through GerarErro with only the text kept, so the caller does
        // not receive the original exception type.
        GerarErro(e.what());
    }
}

// Uses the same parameter names as the update below, so one list of values serves both; the update
// needs Id in addition.
const char* const kSqlInserirPessoa =
    "INSERT INTO Pessoa (Nome, NomeUsual, Telefone1, Telefone2, Telefone3, eMailWeb, HomePage, Tipo,"
    " eEmpresa, eFornecedor, eFuncionario, eCliente, eUsuario)"
    " VALUES (:Nome, :NomeUsual, :Tel1, :Tel2, :Tel3, :Email, :Home, :Tipo,"
    " :eEmpresa, :eFornecedor, :eFuncionario, :eCliente, :eUsuario)";
const char* const kSqlAtualizarPessoa =
    "UPDATE Pessoa SET Nome = :Nome, NomeUsual = :NomeUsual, Telefone1 = :Tel1, Telefone2 = :Tel2,"
    " Telefone3 = :Tel3, eMailWeb = :Email, HomePage = :Home, Tipo = :Tipo, eEmpresa = :eEmpresa,"
    " eFornecedor = :eFornecedor, eFuncionario = :eFuncionario, eCliente = :eCliente, eUsuario = :eUsuario"
    " WHERE Id = :Id";

// Insert and update name the same fifteen parameters, which lets one helper build the list for
// either.
const char* const kSqlInserirEndereco =
    "INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, LocalidadeCEP_Id, UnidadeOperacionalCEP_Id,"
    " GrandeUsuarioCEP_Id, CaixaPostalComunitaria_Id, LocalidadeLogradouro_Id, LocalidadeBairro_Id, Numero,"
    " Complemento, CaixaPostal, Logradouro, Bairro, CEP)"
    " VALUES (:Pessoa_Id, :Tipo, :Localidade_Id, :LocalidadeCEP_Id, :UnidadeOperacionalCEP_Id,"
    " :GrandeUsuarioCEP_Id, :CaixaPostalComunitaria_Id, :LocalidadeLogradouro_Id, :LocalidadeBairro_Id, :Numero,"
    " :Complemento, :CaixaPostal, :Logradouro, :Bairro, :CEP)";
// Person and type together identify the address and are not changed by the update, so a person can
// hold one address of each type, and writing one type leaves the others alone.
const char* const kSqlAtualizarEndereco =
    "UPDATE PessoaEndereco SET Localidade_Id = :Localidade_Id, LocalidadeCEP_Id = :LocalidadeCEP_Id,"
    " UnidadeOperacionalCEP_Id = :UnidadeOperacionalCEP_Id, GrandeUsuarioCEP_Id = :GrandeUsuarioCEP_Id,"
    " CaixaPostalComunitaria_Id = :CaixaPostalComunitaria_Id, LocalidadeLogradouro_Id = :LocalidadeLogradouro_Id,"
    " LocalidadeBairro_Id = :LocalidadeBairro_Id, Numero = :Numero, Complemento = :Complemento,"
    " CaixaPostal = :CaixaPostal, Logradouro = :Logradouro, Bairro = :Bairro, CEP = :CEP"
    " WHERE Pessoa_Id = :Pessoa_Id AND Tipo = :Tipo";

const char* const kSqlInserirFisica =
    "INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento, Sexo) VALUES (:Pessoa_Id, :CPF, :RG, :DataNascimento, :Sexo)";

} // namespace

// Updates the person when Id exists and inserts a new one otherwise. A failed update raises the
// database's message, whereas a failed insert answers False and leaves Id as it was. After a
// successful insert Id holds the new key.
bool TSMPessoa::InserirAtualizarPessoa(std::int32_t& Id, const std::string& Nome, const std::string& NomeUsual,
                                       const std::string& Tel1, const std::string& Tel2, const std::string& Tel3,
                                       const std::string& Email, const std::string& Home, const std::string& Tipo,
                                       std::int32_t eEmpresa, std::int32_t eFornecedor, std::int32_t eFuncionario,
                                       std::int32_t eCliente, std::int32_t eUsuario, std::int32_t /*eAgencia*/)
{
    // Cleared before anything can fail, so that a later call with person 0 is refused instead of
    // attaching its data to an earlier person. It also stays 0 after an update, so the dependent
    // records of an existing person must be written with the real Id.
    FUltimaPessoa_Id = 0;
    // An Id without a row leads to an insert and is then replaced: if 900 is not found and the
    // database assigns 1234, the caller gets 1234 back.
    const bool existe = !Abrir(W, "SELECT Id FROM Pessoa WHERE Id = :Id", {{"Id", Id}})->IsEmpty();
    db::TParamValues valores{{"Nome", Nome},       {"NomeUsual", NomeUsual},     {"Tel1", Tel1},
                             {"Tel2", Tel2},       {"Tel3", Tel3},               {"Email", Email},
                             {"Home", Home},       {"Tipo", Tipo},               {"eEmpresa", eEmpresa},
                             {"eFornecedor", eFornecedor}, {"eFuncionario", eFuncionario},
                             {"eCliente", eCliente}, {"eUsuario", eUsuario}};
    if (existe) {
        valores.emplace_back("Id", Id);
        ErroNoErro([&] { Executar(kSqlAtualizarPessoa, valores); });
        return true;
    }
    // The key goes into a local first, so Id and FUltimaPessoa_Id change only after both the
    // insert and the reading of its key have succeeded.
    std::int32_t novo = 0;
    if (!FalsoNoErro([&] {
            Executar(kSqlInserirPessoa, valores);
            // Must directly follow the insert, since another insert in between would change the
            // last key.
            novo = UltimoIdInserido();
        }))
        return false;
    Id = novo;
    FUltimaPessoa_Id = novo;
    return true;
}

// Writes one address per person and type. Errors differ by branch: the insert for person 0 and the
// update answer False, while the insert for a given person raises the database's message. Only
// that last insert turns empty values into NULL.
bool TSMPessoa::InserirAtualizarPessoaEndereco(std::int32_t Pessoa_Id, const std::string& /*CPF*/,
                                               std::int32_t UnidadeOperacionalCEP_Id, std::int32_t GrandeUsuarioCEP_Id,
                                               std::int32_t CaixaPostalComunitaria_Id,
                                               std::int32_t LocalidadeLogradouro_Id, std::int32_t LocalidadeBairro_Id,
                                               std::int32_t Localidade_Id, std::int32_t LocalidadeCEP_Id,
                                               std::int32_t Numero, std::int32_t CaixaPostal,
                                               const std::string& Complemento, const std::string& Logradouro_Nome,
                                               const std::string& Bairro_Nome, const std::string& CEP,
                                               const std::string& Tipo)
{
    // The six postal references are NULL when 0 in every branch.
    db::TParamValues referencias{{"LocalidadeCEP_Id", NuloSeZero(LocalidadeCEP_Id)},
                                 {"UnidadeOperacionalCEP_Id", NuloSeZero(UnidadeOperacionalCEP_Id)},
                                 {"GrandeUsuarioCEP_Id", NuloSeZero(GrandeUsuarioCEP_Id)},
                                 {"CaixaPostalComunitaria_Id", NuloSeZero(CaixaPostalComunitaria_Id)},
                                 {"LocalidadeLogradouro_Id", NuloSeZero(LocalidadeLogradouro_Id)},
                                 {"LocalidadeBairro_Id", NuloSeZero(LocalidadeBairro_Id)}};
    // Builds the full value list for one branch. With nulos, a Numero of 0 or an empty CEP becomes
    // NULL; without it they are stored as 0 and as empty text.
    auto com = [&](std::int32_t pessoa, bool nulos) {
        // Works on a copy, so the shared references stay unchanged.
        db::TParamValues v = referencias;
        v.insert(v.end(), {{"Pessoa_Id", pessoa},
                           {"Tipo", Tipo},
                           {"Localidade_Id", Localidade_Id},
                           {"Numero", nulos ? NuloSeZero(Numero) : rtl::Variant(Numero)},
                           {"CaixaPostal", nulos ? NuloSeZero(CaixaPostal) : rtl::Variant(CaixaPostal)},
                           {"Complemento", nulos ? NuloSeVazio(Complemento) : rtl::Variant(Complemento)},
                           {"Logradouro", nulos ? NuloSeVazio(Logradouro_Nome) : rtl::Variant(Logradouro_Nome)},
                           {"Bairro", nulos ? NuloSeVazio(Bairro_Nome) : rtl::Variant(Bairro_Nome)},
                           {"CEP", nulos ? NuloSeVazio(CEP) : rtl::Variant(CEP)}});
        return v;
    };

    if (Pessoa_Id == 0) {
        // The person this instance inserted last; with none there is no one to attach the address to.
        if (FUltimaPessoa_Id == 0) return false;
        return FalsoNoErro([&] { Executar(kSqlInserirEndereco, com(FUltimaPessoa_Id, false)); });
    }
    // The type is part of the key, so a person who has only an address of another type gets a new
    // row here.
    const bool existe = !Abrir(W, "SELECT Id FROM PessoaEndereco WHERE Pessoa_Id = :Pessoa_Id AND Tipo = :Tipo",
                               {{"Pessoa_Id", Pessoa_Id}, {"Tipo", Tipo}})
                             ->IsEmpty();
    if (existe) return FalsoNoErro([&] { Executar(kSqlAtualizarEndereco, com(Pessoa_Id, false)); });
    ErroNoErro([&] { Executar(kSqlInserirEndereco, com(Pessoa_Id, true)); });
    return true;
}

// Takes the address from the passenger object and, on update, merges it with what is stored. A
// missing person or an Id of 0 answers False; the last inserted person is not used here. A failed
// update answers False, while a failed insert raises.
bool TSMPessoa::InserirAtualizarPessoaEndereco_New(const std::shared_ptr<TPessoaPassageiro>& Pessoa,
                                                   const std::string& Tipo)
{
    if (!Pessoa || Pessoa->Id == 0) return false;
    // Replaces a missing address, so the code below can read e without null tests. On update its
    // empty fields keep the stored values.
    const TPessoaEndereco vazio;
    const TPessoaEndereco& e = Pessoa->Endereco ? *Pessoa->Endereco : vazio;

    // Reads the stored values for the merge; if several rows share the person and type, the one
    // with the highest Id supplies them.
    auto atual = Abrir(W,
                       "SELECT Numero, Complemento, Logradouro, Bairro, CEP FROM PessoaEndereco"
                       " WHERE Pessoa_Id = :Pessoa_Id AND Tipo = :Tipo ORDER BY Id DESC LIMIT 1",
                       {{"Pessoa_Id", Pessoa->Id}, {"Tipo", Tipo}});
    if (!atual->IsEmpty()) {
        // Each value: the new one when given, else the stored one when there is one, else NULL.
        auto mesclar = [&](const std::string& novo, const char* campo) {
            if (!novo.empty()) return rtl::Variant(novo);
            const std::string guardado = atual->FieldByName(campo).AsString();
            return guardado.empty() ? rtl::Null : rtl::Variant(guardado);
        };
        // Localidade_Id does not take part in the merge: the value of the object is written as it
        // is.
        db::TParamValues v{{"Localidade_Id", e.Localidade_Id},
                           {"Numero", mesclar(e.Numero, "Numero")},
                           {"Complemento", mesclar(e.Complemento, "Complemento")},
                           {"Logradouro", mesclar(e.Logradouro, "Logradouro")},
                           {"Bairro", mesclar(e.Bairro, "Bairro")},
                           {"CEP", mesclar(e.CEP, "CEP")},
                           {"Pessoa_Id", Pessoa->Id},
                           {"Tipo", NuloSeVazio(Tipo)}};
        return FalsoNoErro([&] {
            Executar("UPDATE PessoaEndereco SET Localidade_Id = :Localidade_Id, Numero = :Numero,"
                     " Complemento = :Complemento, Logradouro = :Logradouro, Bairro = :Bairro, CEP = :CEP"
                     " WHERE Pessoa_Id = :Pessoa_Id AND Tipo = :Tipo",
                     v);
        });
    }
    // A number that is not an integer fails the call with the conversion error, before the insert.
    const std::int32_t numero = e.Numero.empty() ? 0 : rtl::StrToInt(e.Numero);
    // Unlike the update, the insert stores empty texts as empty and not as NULL, and a missing
    // number as 0.
    ErroNoErro([&] {
        Executar("INSERT INTO PessoaEndereco (Localidade_Id, Pessoa_Id, Numero, Complemento, Logradouro, Bairro, CEP, Tipo)"
                 " VALUES (:Localidade_Id, :Pessoa_Id, :Numero, :Complemento, :Logradouro, :Bairro, :CEP, :Tipo)",
                 {{"Localidade_Id", e.Localidade_Id},
                  {"Pessoa_Id", Pessoa->Id},
                  {"Numero", numero},
                  {"Complemento", e.Complemento},
                  {"Logradouro", e.Logradouro},
                  {"Bairro", e.Bairro},
                  {"CEP", e.CEP},
                  {"Tipo", Tipo}});
    });
    return true;
}

// Writes the natural person's data and answers False on a failed write in every branch. The CPF is
// stored only on insert; for a person already on file the given CPF is ignored.
bool TSMPessoa::InserirAtualizarPessoaFisica(const std::string& /*Nome*/, const std::string& CPF, const std::string& RG,
                                             rtl::TDateTime DataNascimento, const std::string& Sexo,
                                             std::int32_t Pessoa_Id)
{
    if (Pessoa_Id == 0) {
        if (FUltimaPessoa_Id == 0) return false;
        return FalsoNoErro([&] {
            // For the last inserted person the values go in as given, without the replacements
            // made in the last branch for an empty document, birth date or sex.
            Executar(kSqlInserirFisica, {{"Pessoa_Id", FUltimaPessoa_Id},
                                         {"CPF", CPF},
                                         {"RG", RG},
                                         {"DataNascimento", DataNascimento},
                                         {"Sexo", Sexo}});
        });
    }
    const bool existe =
        !Abrir(W, "SELECT Pessoa_Id FROM PessoaFisica WHERE Pessoa_Id = :Pessoa_Id", {{"Pessoa_Id", Pessoa_Id}})->IsEmpty();
    if (existe)
        return FalsoNoErro([&] {
            // The birth date is written as received here: the placeholder date is turned into NULL
            // only by the insert below.
            Executar("UPDATE PessoaFisica SET RG = :RG, DataNascimento = :DataNascimento, Sexo = :Sexo"
                     " WHERE Pessoa_Id = :Pessoa_Id",
                     {{"RG", RG}, {"DataNascimento", DataNascimento}, {"Sexo", Sexo}, {"Pessoa_Id", Pessoa_Id}});
        });
    // 31 December 1988 is the client's placeholder for an unknown birth date.
    const bool semNascimento = DataNascimento == rtl::EncodeDate(1988, 12, 31);
    return FalsoNoErro([&] {
        // An empty sex is stored as "Não informado", which is neither of the two texts
        // ValidarIdadeIdoso tests, so such a person is not held to a minimum age.
        Executar(kSqlInserirFisica, {{"Pessoa_Id", Pessoa_Id},
                                     {"CPF", NuloSeVazio(CPF)},
                                     {"RG", NuloSeVazio(RG)},
                                     {"DataNascimento", semNascimento ? rtl::Null : rtl::Variant(DataNascimento)},
                                     {"Sexo", Sexo.empty() ? std::string("Não informado") : Sexo}});
    });
}

// Finds the row by CPF and not by person, so it may update the RG of a person other than the last
// inserted one. The last inserted person matters only when the CPF is new.
bool TSMPessoa::InserirAtualizarPessoaFisicaDlg(const std::string& /*Nome*/, const std::string& CPF, const std::string& RG)
{
    // Formatted once, so the look-up, the update and the insert all use the same notation and a
    // row inserted here is found by the next call.
    const std::string cpf = FormatarCPF(CPF);
    const bool existe = !Abrir(W, "SELECT Pessoa_Id FROM PessoaFisica WHERE CPF = :CPF", {{"CPF", cpf}})->IsEmpty();
    if (existe)
        return FalsoNoErro([&] { Executar("UPDATE PessoaFisica SET RG = :RG WHERE CPF = :CPF", {{"RG", RG}, {"CPF", cpf}}); });
    // Checked only after the update branch, because updating by CPF needs no person id.
    if (FUltimaPessoa_Id == 0) return false;
    return FalsoNoErro([&] {
        // Birth date and sex are not named, so the table's defaults apply to them.
        Executar("INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG) VALUES (:Pessoa_Id, :CPF, :RG)",
                 {{"Pessoa_Id", FUltimaPessoa_Id}, {"CPF", cpf}, {"RG", RG}});
    });
}

// Writes the company data and answers False on a failed write in every branch. An existing row has
// only its state registration changed; the CNPJ passed for it is ignored.
bool TSMPessoa::InserirAtualizarPessoaJuridica(std::int32_t Pessoa_Id, const std::string& CNPJ, const std::string& IE)
{
    // Shared by the insert for the last inserted person and the one for a given person; both bind
    // the values unchanged, so an empty CNPJ or IE is stored as empty text.
    const char* const inserir = "INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (:Pessoa_Id, :CNPJ, :IE)";
    if (Pessoa_Id == 0) {
        if (FUltimaPessoa_Id == 0) return false;
        return FalsoNoErro([&] { Executar(inserir, {{"Pessoa_Id", FUltimaPessoa_Id}, {"CNPJ", CNPJ}, {"IE", IE}}); });
    }
    // Runs only for a given person; for person 0 the method has already inserted without looking
    // for a row.
    const bool existe =
        !Abrir(W, "SELECT Pessoa_Id FROM PessoaJuridica WHERE Pessoa_Id = :Pessoa_Id", {{"Pessoa_Id", Pessoa_Id}})->IsEmpty();
    if (existe)
        return FalsoNoErro([&] {
            Executar("UPDATE PessoaJuridica SET InscricaoEstadual = :IE WHERE Pessoa_Id = :Pessoa_Id",
                     {{"IE", IE}, {"Pessoa_Id", Pessoa_Id}});
        });
    return FalsoNoErro([&] { Executar(inserir, {{"Pessoa_Id", Pessoa_Id}, {"CNPJ", CNPJ}, {"IE", IE}}); });
}
