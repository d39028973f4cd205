// TSMPrincipal: localities, countries, regions and postal codes.
#include "common/ZuDialogs.h"
#include "common/uClassLocalidade.h"
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <functional>
#include <vector>

namespace {

// The town, its state and its country, for the joins of every postal search.
const std::string kJoinUFPais = " JOIN UF ON UF.Id = Localidade.UF_Id"
                                " JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
                                " JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id";

// The postal code is left-joined, so a town without a LocalidadeCEP row is still found, with null
// code columns. kJoinUFPais refers to Localidade and therefore has to come after it in the FROM
// part.
const std::string kLocalidade = "SELECT LocalidadeCEP.CEP AS LocalidadeCEP_CEP, LocalidadeCEP.Id AS LocalidadeCEP_Id,"
                                " Localidade.Nome AS Localidade_Nome, UF.Sigla AS UF_Sigla, Pais.Nome AS Pais_Nome"
                                " FROM Localidade" +
                                kJoinUFPais +
                                " LEFT JOIN LocalidadeCEP ON LocalidadeCEP.Localidade_Id = Localidade.Id"
                                " WHERE Localidade.Id = :Localidade_Id";

// A postal code of an operational unit or of a large user (tabela): both stand in a district and may
// name their street.
std::string CepComBairro(const std::string& tabela, const std::string& colunasProprias)
{
    // A table name cannot be a bound parameter, so tabela is spliced into the text; the two
    // callers pass literals, and input from outside must not reach it. colunasProprias is either
    // empty or ends with a comma, since " Localidade.Id" follows it directly. The starting
    // district is an inner join, so a row without one is not found, while a missing street just
    // leaves its columns null.
    return "SELECT " + tabela + ".Id, " + tabela + ".Nome AS Nome, " + colunasProprias +
           " Localidade.Id AS Localidade_Id, Localidade.Nome AS Localidade_Nome,"
           " Logradouro.Id AS Logradouro_Id, Logradouro.Nome AS Logradouro_Nome,"
           " LocalidadeLogradouro.Id AS LocalidadeLogradouro_Id,"
           " LocalidadeLogradouro.Complemento AS Logradouro_Complemento,"
           " LocalidadeBairro.Id AS LocalidadeBairro_Id, Bairro.Id AS BairroInicial_Id, Bairro.Nome AS BairroInicial_Nome,"
           " Pais.Nome AS Pais_Nome, UF.Sigla AS UF_Sigla"
           " FROM " + tabela +
           " JOIN Localidade ON Localidade.Id = " + tabela + ".Localidade_Id" + kJoinUFPais +
           " JOIN LocalidadeBairro ON LocalidadeBairro.Id = " + tabela + ".LocalidadeBairro_Id_Inicial"
           " JOIN Bairro ON Bairro.Id = LocalidadeBairro.Bairro_Id"
           " LEFT JOIN LocalidadeLogradouro ON LocalidadeLogradouro.Id = " + tabela + ".LocalidadeLogradouro_Id"
           " LEFT JOIN Logradouro ON Logradouro.Id = LocalidadeLogradouro.Logradouro_Id"
           " WHERE " + tabela + ".CEP = :CEP";
}

// The trailing comma in the second argument joins CaixaPostal to the shared column list. The call
// runs while the constants are being built and reads kJoinUFPais, which must stay defined above
// it.
const std::string kUnidadeOperacional =
    CepComBairro("UnidadeOperacionalCEP", "UnidadeOperacionalCEP.CaixaPostal AS CaixaPostal,");

// This query returns no street or district columns, so RuaEBairro cannot be used on its rows.
const std::string kCaixaPostalComunitaria =
    "SELECT CaixaPostalComunitaria.Id, CaixaPostalComunitaria.Nome AS Nome,"
    " Localidade.Id AS Localidade_Id, Localidade.Nome AS Localidade_Nome, Pais.Nome AS Pais_Nome, UF.Sigla AS UF_Sigla"
    " FROM CaixaPostalComunitaria"
    " JOIN Localidade ON Localidade.Id = CaixaPostalComunitaria.Localidade_Id" +
    kJoinUFPais + " WHERE CaixaPostalComunitaria.CEP = :CEP";

// Has no columns of its own, and so no CaixaPostal for the code that fills the result to read.
const std::string kGrandeUsuario = CepComBairro("GrandeUsuarioCEP", "");

// A street's code, in towns whose streets have codes of their own.
const std::string kLogradouro =
    "SELECT Localidade.Id AS Localidade_Id, Localidade.Nome AS Localidade_Nome,"
    " Logradouro.Id AS Logradouro_Id, Logradouro.Nome AS Logradouro_Nome,"
    " LocalidadeLogradouro.Id AS LocalidadeLogradouro_Id, LocalidadeLogradouro.Complemento AS Logradouro_Complemento,"
    " LocalidadeBairroInicial.Id AS LocalidadeBairro_Id, BairroInicial.Id AS BairroInicial_Id,"
    " BairroInicial.Nome AS BairroInicial_Nome, BairroFinal.Id AS BairroFinal_Id, BairroFinal.Nome AS BairroFinal_Nome,"
    " Pais.Nome AS Pais_Nome, UF.Sigla AS UF_Sigla"
    " FROM LocalidadeLogradouro"
    " JOIN Logradouro ON Logradouro.Id = LocalidadeLogradouro.Logradouro_Id"
    " JOIN Localidade ON Localidade.Id = LocalidadeLogradouro.Localidade_Id" +
    kJoinUFPais +
    " LEFT JOIN LocalidadeBairro AS LocalidadeBairroInicial"
    " ON LocalidadeBairroInicial.Id = LocalidadeLogradouro.LocalidadeBairro_Id_Inicial"
    " LEFT JOIN Bairro AS BairroInicial ON BairroInicial.Id = LocalidadeBairroInicial.Bairro_Id"
    " LEFT JOIN LocalidadeBairro AS LocalidadeBairroFinal"
    " ON LocalidadeBairroFinal.Id = LocalidadeLogradouro.LocalidadeBairro_Id_Final"
    " LEFT JOIN Bairro AS BairroFinal ON BairroFinal.Id = LocalidadeBairroFinal.Bairro_Id"
    " WHERE Localidade.TipoCEP <> 0 AND LocalidadeLogradouro.CEP = :CEP";

// The one code of a whole town.
const std::string kLocalidadeCEP = "SELECT Localidade.Id AS Localidade_Id, Localidade.Nome AS Localidade_Nome,"
                                   " LocalidadeCEP.CEP AS LocalidadeCEP_CEP, LocalidadeCEP.Id AS LocalidadeCEP_Id,"
                                   " UF.Sigla AS UF_Sigla, Pais.Nome AS Pais_Nome"
                                   " FROM Localidade" +
                                   kJoinUFPais +
                                   " JOIN LocalidadeCEP ON LocalidadeCEP.Localidade_Id = Localidade.Id"
                                   " WHERE LocalidadeCEP.CEP = :LocalidadeCEP_CEP";

// What every search sets: the town, its state and its country.
void Cidade(TClassLocalidade& r, db::Query& q)
{
    // Depends on the five postal queries giving these four columns the same aliases; a new search
    // has to do the same. It does not set the postal code itself.
    r.Id = q.FieldByName("Localidade_Id").AsInteger();
    r.Nome = q.FieldByName("Localidade_Nome").AsString();
    r.UF_Sigla = q.FieldByName("UF_Sigla").AsString();
    r.Pais_Nome = q.FieldByName("Pais_Nome").AsString();
}

// The street and district of an operational unit or a large user.
void RuaEBairro(TClassLocalidade& r, db::Query& q)
{
    // The district comes from an inner join and is present in the row, while the street comes from
    // left joins and its three columns can be null.
    r.LocalidadeBairro_Id = q.FieldByName("LocalidadeBairro_Id").AsInteger();
    r.BairroInicial_Nome = q.FieldByName("BairroInicial_Nome").AsString();
    r.LocalidadeLogradouro_Id = q.FieldByName("LocalidadeLogradouro_Id").AsInteger();
    r.Logradouro_Nome = q.FieldByName("Logradouro_Nome").AsString();
    r.Logradouro_Complemento = q.FieldByName("Logradouro_Complemento").AsString();
}

} // namespace

// Looks a town up by its id given as text. Unlike SetPais and SetRegiao, it has no branch for
// blank text: the text goes straight to the conversion.
std::shared_ptr<TClassLocalidade> TSMPrincipal::SetLocalidade(const std::string& Text)
{
    const std::int32_t id = rtl::StrToInt(Text);
    auto q = Abrir(R, kLocalidade, {{"Localidade_Id", id}});
    // The lines below read the row without another check, so they count on GerarErroFmt not
    // returning.
    if (q->IsEmpty()) GerarErroFmt("Localidade não cadastrada ou indisponivel: %d", {id});
    auto r = std::make_shared<TClassLocalidade>();
    // kLocalidade does not select the town's id, so the value that was searched for is used.
    r->Id = id;
    r->Nome = q->FieldByName("Localidade_Nome").AsString();
    // For a town without a postal code of its own these two columns are null. For a town with
    // several, the query gives several rows and just the current one is read.
    r->CEP = q->FieldByName("LocalidadeCEP_CEP").AsString();
    r->CEP_Id = q->FieldByName("LocalidadeCEP_Id").AsInteger();
    r->UF_Sigla = q->FieldByName("UF_Sigla").AsString();
    r->Pais_Nome = q->FieldByName("Pais_Nome").AsString();
    return r;
}

// Tries five kinds of postal code in turn and returns the first that has a row. Cidade fills the
// part common to them, then the search's own function adds the rest, so the id field that was set
// tells the caller which kind of code was found.
std::shared_ptr<TClassLocalidade> TSMPrincipal::SetLogradouro_CEP(const std::string& CEP)
{
    struct Busca {
        // A reference and not a copy: it points at the constants of this file, which outlive the
        // call. A string built on the spot must not be put here.
        const std::string& sql;
        const char* parametro;
        std::function<void(TClassLocalidade&, db::Query&)> preencher;
    };
    // The order of the entries is the priority. A code found both as an operational unit and as a
    // whole town gives the unit, because the town search is last and is not reached.
    const Busca buscas[] = {
        {kUnidadeOperacional, "CEP",
         [](TClassLocalidade& r, db::Query& q) {
             // RuaEBairro does not read CaixaPostal because it also serves large users, whose
             // query lacks that column; it is therefore read here.
             r.UnidadeOperacionalCEP_Id = q.FieldByName("Id").AsInteger();
             RuaEBairro(r, q);
             r.CaixaPostal = q.FieldByName("CaixaPostal").AsString();
         }},
        {kCaixaPostalComunitaria, "CEP",
         [](TClassLocalidade& r, db::Query& q) { r.CaixaPostalComunitariaCEP_Id = q.FieldByName("Id").AsInteger(); }},
        {kGrandeUsuario, "CEP",
         [](TClassLocalidade& r, db::Query& q) {
             r.GrandeUsuarioCEP_Id = q.FieldByName("Id").AsInteger();
             RuaEBairro(r, q);
         }},
        {kLogradouro, "CEP",
         [](TClassLocalidade& r, db::Query& q) {
             // A code that runs through two districts names neither.
             const bool umBairro = q.FieldByName("BairroFinal_Id").IsNull() ||
                                   q.FieldByName("BairroFinal_Id").AsInteger() == q.FieldByName("BairroInicial_Id").AsInteger();
             // With starting district 12, a final district that is null or 12 gives district 12.
             // With final district 30 both district fields keep their initial values, so the
             // caller sees no district while the street below is still set.
             if (umBairro) {
                 r.LocalidadeBairro_Id = q.FieldByName("LocalidadeBairro_Id").AsInteger();
                 r.BairroInicial_Nome = q.FieldByName("BairroInicial_Nome").AsString();
             }
             r.LocalidadeLogradouro_Id = q.FieldByName("LocalidadeLogradouro_Id").AsInteger();
             r.Logradouro_Nome = q.FieldByName("Logradouro_Nome").AsString();
             r.Logradouro_Complemento = q.FieldByName("Logradouro_Complemento").AsString();
         }},
        {kLocalidadeCEP, "LocalidadeCEP_CEP",
         [](TClassLocalidade& r, db::Query& q) {
             // The one search that fills CEP and CEP_Id; results of the other four leave both as
             // constructed.
             r.CEP = q.FieldByName("LocalidadeCEP_CEP").AsString();
             r.CEP_Id = q.FieldByName("LocalidadeCEP_Id").AsInteger();
         }},
    };
    for (const Busca& b : buscas) {
        // The parameter's name comes from the table because the town query calls its placeholder
        // LocalidadeCEP_CEP. The code is bound as received, without trimming or removing a hyphen,
        // so it must already have the stored format.
        auto q = Abrir(R, b.sql, {{b.parametro, CEP}});
        if (q->IsEmpty()) continue;
        // Created after a hit, so a search that found nothing cannot leave values in the result.
        auto r = std::make_shared<TClassLocalidade>();
        Cidade(*r, *q);
        b.preencher(*r, *q);
        return r;
    }
    // Reached when the five searches are empty, which is also how an unknown or blank code ends.
    // No return follows, so GerarErroFmt must leave by an exception.
    GerarErroFmt("Número de CEP inválido: %s", {CEP});
}

// Blank text means that no country was chosen and gives an object with nothing set, not a null
// pointer, so callers have to look at its id. An id that is not found is an error.
std::shared_ptr<TClassPais> TSMPrincipal::SetPais(const std::string& Text)
{
    auto r = std::make_shared<TClassPais>();
    // Has to come before StrToInt, which would otherwise be given the blank text. The trimming
    // serves this test alone; the conversion gets the text as received.
    if (rtl::Trim(Text).empty()) return r;
    auto q = Abrir(R, "SELECT Id, Nome, Sigla FROM Pais WHERE Id = :Id", {{"Id", rtl::StrToInt(Text)}});
    if (q->IsEmpty()) GerarErroFmt("País não localizado ou indisponível: %s", {Text});
    r->SetId(q->FieldByName("Id").AsInteger());
    r->SetNome(q->FieldByName("Nome").AsString());
    r->SetSigla(q->FieldByName("Sigla").AsString());
    return r;
}

// Follows the same contract as SetPais: blank text gives an unset object, an unknown id an error.
// A region has no Sigla to fill.
std::shared_ptr<TClassRegiao> TSMPrincipal::SetRegiao(const std::string& Text)
{
    auto r = std::make_shared<TClassRegiao>();
    if (rtl::Trim(Text).empty()) return r;
    auto q = Abrir(R, "SELECT Id, Nome FROM Regiao WHERE Id = :Id", {{"Id", rtl::StrToInt(Text)}});
    // The message shows the text as received, not the converted number.
    if (q->IsEmpty()) GerarErroFmt("Região não localizada ou indisponível: %s", {Text});
    r->SetId(q->FieldByName("Id").AsInteger());
    r->SetNome(q->FieldByName("Nome").AsString());
    return r;
}
