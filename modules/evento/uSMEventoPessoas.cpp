// TSMEvento: people, employees and drivers, users, contract customers and the satisfaction survey.
// CPF and CNPJ are stored masked; each look-up compares its argument as its comment in uSMEvento.h
// says.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Servico.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/EventoFiltro.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

namespace {

// These four texts take a string through %s, so a numeric id goes through IntToStr first. Look-ups
// that pass the integer itself write their own text with %d.
const char* const kClienteNaoCadastrado = "Cliente não cadastrado ou indisponível: %s";
const char* const kPessoaNaoCadastrada = "Pessoa não cadastrada ou indisponível: %s";
const char* const kFuncionarioNaoCadastrado = "Funcionário não cadastrado ou indisponível: %s";
const char* const kUsuarioNaoCadastrado = "Usuário não cadastrado ou indisponível: %s";

// A natural person's CPF or a company's CNPJ, and its RG or state registration.
const std::string kDocumento = "IF(Pessoa.Tipo = 'Fisica', PessoaFisica.CPF, PessoaJuridica.CNPJ)";
// Any Tipo other than 'Fisica', NULL included, takes the company branch, here and in kDocumento.
// Both need PessoaFisica and PessoaJuridica joined in the statement that uses them.
const std::string kDocumentoSecundario = "IF(Pessoa.Tipo = 'Fisica', PessoaFisica.RG, PessoaJuridica.InscricaoEstadual)";
// Left joins keep a person who has neither detail row; the document columns then come back NULL
// instead of the person vanishing.
const std::string kPessoaDocumentos = " FROM Pessoa"
                                      " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                                      " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id";

// The address columns of a person, from the town's postal code to the operational unit's code, and
// the tables they come from (the address of the kind bound as :TipoEndereco). A town with two postal
// codes gives two rows.
const std::string kEnderecoInicio = "LocalidadeCEP.CEP AS Localidade_CEP, LocalidadeLogradouro.CEP AS Logradouro_CEP,"
                                    " Localidade.Id AS Localidade_Id,";
// The address columns come in three pieces so that kPessoaCompleta can insert the town, state and
// country names between them. This piece and kEnderecoInicio end with a comma and kEnderecoFim
// does not, so the last piece can stand directly before FROM or be followed by it.
const std::string kEnderecoMeio = " LocalidadeBairro.Id AS LocalidadeBairro_Id,"
                                  " LocalidadeLogradouro.Id AS LocalidadeLogradouro_Id,"
                                  " PessoaEndereco.Numero AS Numero, PessoaEndereco.Logradouro AS Logradouro,"
                                  " PessoaEndereco.Bairro AS Bairro, PessoaEndereco.CEP AS CEP,"
                                  " PessoaEndereco.Complemento AS Complemento,";
const std::string kEnderecoFim = " PessoaEndereco.CaixaPostal AS CaixaPostal, PessoaEndereco.CaixaPostalComunitaria_Id,"
                                 " PessoaEndereco.GrandeUsuarioCEP_Id, PessoaEndereco.UnidadeOperacionalCEP_Id";
// The address kind is tested in the ON clause, so a person without an address of that kind still
// gives a row, with NULL address columns. In the WHERE clause the same test would drop the person.
// Each statement that uses these joins must bind :TipoEndereco.
const std::string kEnderecoJoins =
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = :TipoEndereco"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " LEFT JOIN LocalidadeCEP ON LocalidadeCEP.Localidade_Id = Localidade.Id"
    " LEFT JOIN LocalidadeLogradouro ON LocalidadeLogradouro.Id = PessoaEndereco.LocalidadeLogradouro_Id"
    " LEFT JOIN LocalidadeBairro ON LocalidadeBairro.Id = PessoaEndereco.LocalidadeBairro_Id";

// Built at start-up from the pieces above, which must stay defined earlier in the file: strings at
// namespace scope are initialised in order of definition. The text ends after its joins, without a
// WHERE, so that EscolhaDaPessoa can supply one.
const std::string kPessoaCompleta =
    "SELECT Pessoa.Id AS Pessoa_Id, PessoaFisica.CPF AS CPF, PessoaFisica.RG AS RG, PessoaFisica.Sexo,"
    " PessoaFisica.Profissao_id, Profissao.nome AS profissao, PessoaFisica.EstadoCivil,"
    " PessoaJuridica.CNPJ AS CNPJ, PessoaJuridica.InscricaoEstadual AS IE,"
    " Pessoa.Nome AS Nome, Pessoa.NomeUsual AS NomeUsual, Pessoa.Telefone1 AS Telefone, Pessoa.Telefone3 AS Celular,"
    " Pessoa.Tipo, Pessoa.EmailWeb AS Email, PessoaFisica.DataNascimento,"
    " PessoaIdoso.Renda, PessoaIdoso.NumeroDocumento, PessoaIdoso.TipoDocumento, PessoaIdoso.OrgaoEmissor,"
    " PessoaIdoso.Instituicao, PessoaIdoso.EmiteGratuito, PessoaIdoso.Vencimento, PessoaIdoso.Tipo AS TipoIdoso, " +
    kEnderecoInicio + " Localidade.Nome AS Localidade_Descricao," + kEnderecoMeio +
    " UF.Sigla AS UF_Sigla, Pais.Nome AS Pais," + kEnderecoFim + kPessoaDocumentos +
    " LEFT JOIN PessoaIdoso ON PessoaIdoso.Pessoa_Id = Pessoa.Id" + kEnderecoJoins +
    " LEFT JOIN UF ON UF.Id = Localidade.UF_Id"
    " LEFT JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
    " LEFT JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id"
    " LEFT JOIN Profissao ON Profissao.id = PessoaFisica.Profissao_id";

// PessoaJuridica is not joined here, so a condition on the CNPJ would name an unknown table. That
// is why PessoaJovemSetText passes false for comercial. PessoaJovem is a left join: a person
// without such a row is still found, with those columns NULL.
const std::string kPessoaJovem =
    "SELECT Pessoa.Id AS Pessoa_Id, PessoaFisica.CPF AS CPF, PessoaFisica.RG AS RG, PessoaFisica.Sexo,"
    " Pessoa.Nome AS Nome, Pessoa.Telefone1 AS Telefone, Pessoa.Tipo, PessoaFisica.DataNascimento AS DataNascimento,"
    " PessoaJovem.NISNumero, PessoaJovem.DataEmissao, PessoaJovem.DataVencto, " +
    kEnderecoInicio + kEnderecoMeio + kEnderecoFim +
    " FROM Pessoa"
    " LEFT JOIN PessoaJovem ON PessoaJovem.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id" +
    kEnderecoJoins;

// An employee: a person with the employee flag and an employee row.
const std::string kFuncionario = " FROM Pessoa"
                                 " JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
                                 " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                                 " WHERE Pessoa.eFuncionario = 1 AND PessoaFuncionario.Codigo = :Codigo";

// The customer of an approved contract of one kind, first by name.
const std::string kClienteContrato =
    "SELECT Pessoa.Id AS Cliente_Id, Pessoa.Id AS Cliente_Codigo, Pessoa.Nome AS Cliente_Nome,"
    " Pessoa.NomeUsual AS Cliente_NomeUsual, " +
    kDocumento + " AS Cliente_NumDocto, PessoaFisica.RG AS Cliente_RG,"
                 " IFNULL(Pessoa.Telefone1, Pessoa.Telefone3) AS Cliente_Telefone"
                 " FROM Contrato"
                 " JOIN Pessoa ON Pessoa.Id = Contrato.Pessoa_Id_Cliente"
                 " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
                 " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Pessoa.Id"
                 " WHERE Contrato.Pessoa_Id_Cliente = :Pessoa_Id AND Contrato.StatusContrato = 'Aprovado'"
                 " AND Contrato.TipoContrato = :TipoContrato"
                 " ORDER BY Pessoa.Nome LIMIT 1";

// The statement's parameters followed by the structured restriction's.
db::TParamValues ComFiltro(db::TParamValues params, const evento::TFiltroEstruturado& filtro)
{
    // params is taken by value, so the caller's list stays untouched and a temporary list can be
    // passed in directly. The filter's SQL and its parameters must travel together: appending one
    // without the other leaves placeholders and values out of step.
    params.insert(params.end(), filtro.Parametros.begin(), filtro.Parametros.end());
    return params;
}

} // namespace

// ---- People ----------------------------------------------------------------------------------------

rtl::Variant TSMEvento::ClienteSetText(const std::string& Text, const std::string& Filtro)
{
    // LerFiltro yields SQL text plus the values to bind. The text goes straight after an existing
    // WHERE condition, so it must be empty or bring its own leading AND. This look-up has no error
    // handler of its own for an unknown customer, unlike PessoaIDSetTex.
    evento::TFiltroEstruturado filtro = evento::LerFiltro(Filtro);
    return KorvaneServidor->ResultOleVariant(
        "SELECT Pessoa.Id, Pessoa.Nome, Pessoa.NomeUsual FROM Pessoa WHERE Pessoa.Id = :Text" + filtro.Sql,
        ComFiltro({{"Text", Text}}, filtro));
}

rtl::Variant TSMEvento::PessoaIDSetTex(std::int32_t Pessoa_Id)
{
    // The lambda holds the error for a person who is not found and formats it only if
    // PacoteValidado calls it. It captures by reference, which is sound only while this call is
    // running.
    return PacoteValidado("SELECT Pessoa.Id AS Pessoa_Id, Pessoa.Nome AS Nome, " + kDocumento + " AS CPF_CNPJ, " +
                              kDocumentoSecundario + " AS RG_IE, Pessoa.Telefone1 AS Telefone, Pessoa.Tipo" +
                              kPessoaDocumentos + " WHERE Pessoa.Id = :Pessoa_Id",
                          {{"Pessoa_Id", Pessoa_Id}},
                          [&] { GerarErroFmt(kClienteNaoCadastrado, {rtl::IntToStr(Pessoa_Id)}); });
}

rtl::Variant TSMEvento::PessoaCPF_CNPJSetTex(const std::string& CPF_CNPJ, bool /*pExcept: no effect*/)
{
    // The mask only chooses the column: a masked CPF has fourteen characters.
    const bool cpf = rtl::CharCount(FormatarCPFCNPJ(CPF_CNPJ)) == 14;
    // The argument is bound as received, not in the masked form computed above, so callers must
    // pass it as it is stored. For example, 111.222.333-44 has fourteen characters and searches
    // PessoaFisica.CPF, while 11.222.333/0001-44 has eighteen and searches PessoaJuridica.CNPJ.
    return PacoteValidado("SELECT Pessoa.Id AS Pessoa_Id, Pessoa.Nome AS Nome, Pessoa.NomeUsual AS NomeUsual, " +
                              kDocumento + " AS CPF_CNPJ, " + kDocumentoSecundario +
                              " AS RG_IE, IF(Pessoa.Tipo = 'Fisica', PessoaFisica.DataNascimento, NULL) AS DataNascimento,"
                              " Pessoa.Telefone1 AS Telefone, Pessoa.Tipo" +
                              kPessoaDocumentos +
                              (cpf ? " WHERE PessoaFisica.CPF = :CPF_CNPJ" : " WHERE PessoaJuridica.CNPJ = :CPF_CNPJ"),
                          {{"CPF_CNPJ", CPF_CNPJ}}, [&] { GerarErroFmt(kClienteNaoCadastrado, {CPF_CNPJ}); });
}

// Both answer and take the natural-person row's own Id (PessoaFisica.Id), the key its dependents
// point to, not the person's id.
rtl::Variant TSMEvento::PessoaCPFSetText(const std::string& CPF)
{
    // Here the formatted CPF is what gets compared, unlike in PessoaCPF_CNPJSetTex, while the
    // error message shows the text as the caller typed it.
    return PacoteValidado("SELECT PessoaFisica.Id, Pessoa.Nome FROM PessoaFisica"
                          " JOIN Pessoa ON Pessoa.Id = PessoaFisica.Pessoa_Id"
                          " WHERE PessoaFisica.CPF = :CPF",
                          {{"CPF", FormatarCPF(CPF)}}, [&] { GerarErroFmt(kPessoaNaoCadastrada, {CPF}); });
}

rtl::Variant TSMEvento::PessoaFisicaNomeCPF(std::int32_t PessoaFisica_Id)
{
    // The inner join needs no outer form: the search starts from the PessoaFisica row and only
    // adds the name of the person it points to.
    return PacoteValidado("SELECT PessoaFisica.CPF, Pessoa.Nome FROM PessoaFisica"
                          " JOIN Pessoa ON Pessoa.Id = PessoaFisica.Pessoa_Id"
                          " WHERE PessoaFisica.Id = :PessoaFisica_Id",
                          {{"PessoaFisica_Id", PessoaFisica_Id}},
                          [&] { GerarErroFmt("Pessoa não cadastrada ou indisponível: %d", {PessoaFisica_Id}); });
}

namespace {

// The condition that chooses the person of PessoaSetText and PessoaJovemSetText, with its parameter:
// the id when it is not 0, else the CPF for Tipo "Residencial" or, where the look-up holds company
// data (comercial), the CNPJ for "Comercial". Empty when nothing chooses a person.
std::string EscolhaDaPessoa(std::int32_t Id, const std::string& Tipo, const std::string& CPF_CNPJ, bool comercial,
                            db::TParamValues& params)
{
    // The id wins over the document. With Id 7, Tipo "Comercial" and a CNPJ, the condition is "
    // WHERE Pessoa.Id = :Id" and neither the kind nor the CNPJ takes part in choosing the person.
    if (Id != 0) {
        // Each branch adds its parameter together with the condition that names it, so the bound
        // list matches the placeholders in the final statement.
        params.emplace_back("Id", Id);
        return " WHERE Pessoa.Id = :Id";
    }
    if (Tipo == "Residencial") {
        params.emplace_back("CPF_CNPJ", CPF_CNPJ);
        return " WHERE PessoaFisica.CPF = :CPF_CNPJ";
    }
    // The flag says whether the caller's statement joins PessoaJuridica; without that join this
    // condition could not run.
    if (comercial && Tipo == "Comercial") {
        params.emplace_back("CPF_CNPJ", CPF_CNPJ);
        return " WHERE PessoaJuridica.CNPJ = :CPF_CNPJ";
    }
    // Reached with Id 0 and a Tipo that fits no branch. Callers must stop on the empty text,
    // because their statements have no other WHERE.
    return {};
}

} // namespace

rtl::Variant TSMEvento::PessoaSetText(const std::string& CPF_CNPJ, const std::string& Tipo, std::int32_t Id)
{
    const auto semPessoa = [&] { GerarErroFmt(kClienteNaoCadastrado, {CPF_CNPJ}); };
    // The address is the residential one whatever Tipo says: here Tipo only decides whether the
    // document is read as a CPF or a CNPJ.
    db::TParamValues params{{"TipoEndereco", std::string("Residencial")}};
    const std::string condicao = EscolhaDaPessoa(Id, Tipo, CPF_CNPJ, true, params);
    // Must raise before the statement is built: with an empty condition, kPessoaCompleta would
    // have no WHERE and would read every person. The same lambda then serves as the handler for a
    // person who is not found, so both cases give the same message.
    if (condicao.empty()) semPessoa();
    return PacoteValidado(kPessoaCompleta + condicao, params, semPessoa);
}

// The young-person data hold no company: "Comercial" with Id 0 chooses nobody.
rtl::Variant TSMEvento::PessoaJovemSetText(const std::string& CPF_CNPJ, const std::string& Tipo, std::int32_t Id)
{
    const auto semPessoa = [&] { GerarErroFmt(kClienteNaoCadastrado, {CPF_CNPJ}); };
    // Unlike in PessoaSetText, Tipo also picks the address. With Id 5 and Tipo "Comercial", person
    // 5 is found by id and the columns carry that person's "Comercial" address, or NULL if there
    // is none.
    db::TParamValues params{{"TipoEndereco", Tipo}};
    const std::string condicao = EscolhaDaPessoa(Id, Tipo, CPF_CNPJ, false, params);
    // The same guard as in PessoaSetText: going on with an empty condition would select the whole
    // table.
    if (condicao.empty()) semPessoa();
    return PacoteValidado(kPessoaJovem + condicao, params, semPessoa);
}

// ---- Employees and drivers -------------------------------------------------------------------------

rtl::Variant TSMEvento::PessoaFuncionarioCodigoSetTex(const std::string& Codigo)
{
    // kFuncionario already holds the joins, the WHERE and the :Codigo placeholder, so users of it
    // add only columns before it and AND conditions after it.
    return PacoteValidado("SELECT Pessoa.Id, Pessoa.Nome, Pessoa.NomeUsual" + kFuncionario, {{"Codigo", Codigo}},
                          [&] { GerarErroFmt(kFuncionarioNaoCadastrado, {Codigo}); });
}

rtl::Variant TSMEvento::FuncionarioSetText(const std::string& Codigo, const std::string& Filtro)
{
    evento::TFiltroEstruturado filtro = evento::LerFiltro(Filtro);
    // Uses the same employee rule as PessoaFuncionarioCodigoSetTex but passes no error handler,
    // and the filter can narrow the result further.
    return KorvaneServidor->ResultOleVariant("SELECT Pessoa.Id, Pessoa.Nome, Pessoa.NomeUsual, PessoaFisica.CPF" +
                                                 kFuncionario + filtro.Sql,
                                             ComFiltro({{"Codigo", Codigo}}, filtro));
}

rtl::Variant TSMEvento::MotoristaSetText(const std::string& PessoaFuncionario_Codigo)
{
    // An inactive employee fails this extra condition and so gets the same message as an unknown
    // code.
    return PacoteValidado("SELECT Pessoa.Id, Pessoa.Nome" + kFuncionario + " AND PessoaFuncionario.Ativo = 1",
                          {{"Codigo", PessoaFuncionario_Codigo}},
                          [&] { GerarErroFmt(kFuncionarioNaoCadastrado, {PessoaFuncionario_Codigo}); });
}

rtl::Variant TSMEvento::FuncionarioSatSetText(const std::string& Codigo, const std::string& Filtro)
{
    evento::TFiltroEstruturado filtro = evento::LerFiltro(Filtro);
    // This search does not use kFuncionario, so Pessoa.eFuncionario is not tested: a
    // PessoaFuncionario row with the code is enough. The code is trimmed and zero-filled to six
    // places before comparing, so " 123 " looks for 000123, while the message repeats the caller's
    // text.
    return PacoteValidado("SELECT Pessoa.Id, Pessoa.NomeUsual FROM Pessoa"
                          " JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
                          " WHERE PessoaFuncionario.CodigoSAT = :CodigoSAT" +
                              filtro.Sql,
                          ComFiltro({{"CodigoSAT", StrZero(rtl::Trim(Codigo), 6)}}, filtro),
                          [&] { GerarErroFmt(kFuncionarioNaoCadastrado, {Codigo}); });
}

std::string TSMEvento::Funcionario_NomeUsual(const std::string& Codigo, const std::string& CodigoSAT)
{
    // Nothing to look for is not an error: two empty codes give an empty name, whereas a code that
    // finds nobody raises.
    if (Codigo.empty() && CodigoSAT.empty()) return {};
    // Codigo takes precedence when both are given, and CodigoSAT is then ignored, even if Codigo
    // finds nobody. CodigoSAT is compared as received, without the padding of
    // FuncionarioSatSetText, so it must arrive in its stored form.
    const bool porCodigo = !Codigo.empty();
    const std::string& chave = porCodigo ? Codigo : CodigoSAT;
    auto q = Abrir(R,
                   std::string("SELECT Pessoa.NomeUsual FROM Pessoa"
                               " JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id WHERE ") +
                       (porCodigo ? "PessoaFuncionario.Codigo = :Chave" : "PessoaFuncionario.CodigoSAT = :Chave"),
                   {{"Chave", chave}});
    if (q->IsEmpty()) GerarErroFmt(kFuncionarioNaoCadastrado, {chave});
    return q->FieldByName("NomeUsual").AsString();
}

std::string TSMEvento::TipoRmdSetText(const std::string& pCodigo)
{
    // The code is brought to four places first, so "7" searches for 0007; the error message shows
    // this padded form.
    const std::string codigo = StrZero(rtl::Trim(pCodigo), 4);
    auto q = Abrir(R, "SELECT cDescri AS Descricao FROM MyOrb.MSATA18 WHERE cCodAg = :Codigo", {{"Codigo", codigo}});
    if (q->IsEmpty()) GerarErroFmt("Tipo de RMD não cadastrado ou indisponível: %s", {codigo});
    return q->FieldByName("Descricao").AsString();
}

void TSMEvento::BuscarTipoRmd(std::shared_ptr<TTipoRmd>& RMD, const std::string& Funcionario_CodigoSAT)
{
    // A new object is assigned before the search, so the caller gets a non-null result even when
    // nothing matches and never keeps values from an earlier call. Other holders of the previous
    // object keep it unchanged.
    RMD = std::make_shared<TTipoRmd>();
    auto q = Abrir(R,
                   "SELECT MSATA18.cCodAg, MSATA18.cDescri FROM PessoaFuncionario"
                   " JOIN MyOrb.MSATA18 ON MSATA18.cCodAg = PessoaFuncionario.TipoRmd"
                   " WHERE PessoaFuncionario.CodigoSAT = :CodigoSAT",
                   {{"CodigoSAT", Funcionario_CodigoSAT}});
    // No matching employee, or one whose TipoRmd has no row in MSATA18, leaves the new object as
    // constructed, without an error.
    if (q->IsEmpty()) return;
    RMD->Codigo = q->FieldByName("cCodAg").AsString();
    RMD->Descricao = q->FieldByName("cDescri").AsString();
}

// ---- Users -----------------------------------------------------------------------------------------

rtl::Variant TSMEvento::UsuarioLoginSetText(const std::string& Text)
{
    // A profile is itself a row of Usuarios, hence the join of the table to itself. The left join
    // keeps a user whose profile is missing, with Perfil_Nome NULL.
    return PacoteValidado("SELECT Usuarios.IdUser, Usuarios.Nome, Usuarios.Perfil, Perfil.Nome AS Perfil_Nome"
                          " FROM Usuarios LEFT JOIN Usuarios AS Perfil ON Perfil.IdUser = Usuarios.Perfil"
                          " WHERE Usuarios.Login = :Login",
                          {{"Login", Text}}, [&] { GerarErroFmt(kUsuarioNaoCadastrado, {Text}); });
}

std::string TSMEvento::UsuarioNome(const std::string& Login)
{
    // An empty login gives an empty name without a query; only a login that is given and not found
    // raises.
    if (Login.empty()) return {};
    auto q = Abrir(R, "SELECT Nome FROM Usuarios WHERE Login = :Login", {{"Login", Login}});
    if (q->IsEmpty()) GerarErroFmt(kUsuarioNaoCadastrado, {Login});
    return q->FieldByName("Nome").AsString();
}

// Only the user's own rows count, and only grants: a block row (Bloqueio set) never authorises.
bool TSMEvento::VerificarPermissaoIsentarRemarcacao(std::int32_t Pessoa_Id, std::string& Nome)
{
    // The joins act as the permission test: a row survives only if the employee has a user with a
    // login and an unblocked grant for this object and module. LIMIT 1 is enough because one
    // granted user settles the question, even when the person has several.
    auto q = Abrir(R,
                   "SELECT Pessoa.Nome FROM Usuarios"
                   " JOIN Pessoa ON Pessoa.Id = Usuarios.Pessoa_Id_Funcionario"
                   " JOIN Permissoes ON Permissoes.IdUser = Usuarios.IdUser AND Permissoes.ObjName = :ObjName"
                   " AND Permissoes.Modulo = :Modulo AND (Permissoes.Bloqueio = 0 OR Permissoes.Bloqueio IS NULL)"
                   " WHERE Usuarios.Pessoa_Id_Funcionario = :Pessoa_Id AND Usuarios.Login IS NOT NULL"
                   " ORDER BY Pessoa.Nome LIMIT 1",
                   {{"ObjName", std::string("actPermitirAutorizarIsencaoRemarcacao")},
                    {"Modulo", std::string("SISPDV")},
                    {"Pessoa_Id", Pessoa_Id}});
    // A refusal arrives as this error, not as false. A missing person, a missing user and a
    // missing grant all end here, and Nome is then left untouched.
    if (q->IsEmpty()) GerarErroFmt("Pessoa não cadastrada ou indisponível: %d", {Pessoa_Id});
    Nome = q->FieldByName("Nome").AsString();
    return true;
}

// ---- Contract customers ----------------------------------------------------------------------------

namespace {

// The customer row of kClienteContrato into the var parameters; no row raises.
bool LerClienteDeContrato(db::Query& q, std::int32_t Pessoa_Id, std::string& Nome, std::string& NomeUsual,
                          std::string& NumDocto, std::string& RG, std::string& Telefone)
{
    // The check precedes the assignments, so when it raises the caller's variables keep their
    // previous values.
    if (q.IsEmpty())
        GerarErroFmt("Cliente de contrato não cadastrado ou indisponível: %s", {rtl::IntToStr(Pessoa_Id)});
    Nome = q.FieldByName("Cliente_Nome").AsString();
    NomeUsual = q.FieldByName("Cliente_NomeUsual").AsString();
    NumDocto = q.FieldByName("Cliente_NumDocto").AsString();
    // RG comes from the natural-person row alone, while NumDocto holds a CPF or a CNPJ depending
    // on the customer's kind.
    RG = q.FieldByName("Cliente_RG").AsString();
    Telefone = q.FieldByName("Cliente_Telefone").AsString();
    return true;
}

} // namespace

bool TSMEvento::ContratoRequisitadaPessoa(std::int32_t Pessoa_Id, std::string& Nome, std::string& NomeUsual,
                                          std::string& NumDocto, std::string& RG, std::string& Telefone)
{
    // The contract kind is the only difference from ContratoClientePessoa. A customer whose
    // contracts are of another kind or not 'Aprovado' is treated as not found.
    auto q = Abrir(R, kClienteContrato, {{"Pessoa_Id", Pessoa_Id}, {"TipoContrato", std::string("Passagem Requisitada")}});
    return LerClienteDeContrato(*q, Pessoa_Id, Nome, NomeUsual, NumDocto, RG, Telefone);
}

bool TSMEvento::ContratoClientePessoa(std::int32_t Pessoa_Id, std::string& Nome, std::string& NomeUsual,
                                      std::string& NumDocto, std::string& RG, std::string& Telefone)
{
    auto q = Abrir(R, kClienteContrato, {{"Pessoa_Id", Pessoa_Id}, {"TipoContrato", std::string("Cliente com desconto")}});
    return LerClienteDeContrato(*q, Pessoa_Id, Nome, NomeUsual, NumDocto, RG, Telefone);
}

// ---- Satisfaction survey ---------------------------------------------------------------------------

bool TSMEvento::VerificaPesquisaSatisfacao(std::int32_t usuario)
{
    // The leading :: is required: inside the class, the plain name Parametro would find the member
    // function that takes a name and an agency code.
    const std::int32_t dias = ::Parametro().AsInteger("PesquisaSatisfacaoDias");
    // 0 switches the survey off for everyone, before any query is made.
    if (dias == 0) return false;
    auto q = Abrir(R,
                   "SELECT DataHoraRegistro FROM PesquisaSatisfacao WHERE Usuario_Id = :Usuario_Id"
                   " ORDER BY Id DESC LIMIT 1",
                   {{"Usuario_Id", usuario}});
    // A user with no recorded survey is due at once.
    if (q->IsEmpty()) return true;
    // Adding an integer to a date-time moves it by whole days and keeps the time of day. With 30
    // days, a record of 10 March 14:00 makes the survey due again just after 9 April 14:00; at
    // that exact moment the answer is still false.
    return rtl::Now() > q->FieldByName("DataHoraRegistro").AsDateTime() + dias;
}
