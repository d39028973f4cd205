// TSMEvento: localities, states and countries.
#include "common/ZuDBMisc.h"
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/evento/EventoFiltro.h"
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

// A state by its abbreviation, with its country: the region's country, or the state's own when the
// state has no region.
const std::string kUF = "SELECT UF.Id, UF.Nome, UF.Sigla, Pais.Nome AS Pais"
                        " FROM UF"
                        " LEFT JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
                        " LEFT JOIN Pais ON Pais.Id = COALESCE(PaisRegiao.Pais_Id, UF.Pais_Id)"
                        " WHERE UF.Sigla = :Text";

} // namespace

// The postal code is a left join: a locality without one still comes back, with NULL in the CEP
// columns, and one with three codes comes back as three rows.
rtl::Variant TSMEvento::LocalidadeSetText(const std::string& Text)
{
    // Text is bound to the query unparsed; it is converted to a number only inside the callback,
    // where the %d of the message needs an integer.
    return PacoteValidado(
        "SELECT LocalidadeCEP.CEP AS LocalidadeCEP_CEP, LocalidadeCEP.Id AS LocalidadeCEP_Id,"
        " Localidade.Nome AS Localidade_Nome, UF.Sigla AS UF_Sigla, Pais.Nome AS Pais_Nome"
        " FROM Localidade"
        " JOIN UF ON UF.Id = Localidade.UF_Id"
        " JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
        " JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id"
        " LEFT JOIN LocalidadeCEP ON LocalidadeCEP.Localidade_Id = Localidade.Id"
        " WHERE Localidade.Id = :Text",
        {{"Text", Text}},
        [&] { GerarErroFmt("Localidade não cadastrada ou indisponivel: %d", {rtl::StrToInt(Text)}); });
}

// Text is the id of the LocalidadeBairro link row, not of the Bairro whose name is returned.
rtl::Variant TSMEvento::LocalidadeBairroSetText(const std::string& Text)
{
    return PacoteValidado(
        "SELECT Bairro.Nome FROM LocalidadeBairro"
        " JOIN Bairro ON Bairro.Id = LocalidadeBairro.Bairro_Id"
        " WHERE LocalidadeBairro.Id = :Text",
        {{"Text", Text}},
        [&] { GerarErroFmt("Localidade bairro não cadastrado ou indisponível: %d", {rtl::StrToInt(Text)}); });
}

// A street record can span two districts, an initial and a final one. Both are left joins, so a
// street with neither is still found, with NULL in those columns. LocalidadeBairro_Id carries the
// link row of the initial district only.
rtl::Variant TSMEvento::LocalidadeLogradouroSetText(const std::string& Text)
{
    return PacoteValidado(
        "SELECT LocalidadeLogradouro.CEP, BairroInicial.Id AS BairroInicial_Id, BairroInicial.Nome AS BairroInicial_Nome,"
        " BairroFinal.Id AS BairroFinal_Id, BairroFinal.Nome AS BairroFinal_Nome,"
        " LocalidadeBairroInicial.Id AS LocalidadeBairro_Id, Logradouro.Nome AS Logradouro_Nome,"
        " LocalidadeLogradouro.Complemento AS Logradouro_Complemento"
        " FROM LocalidadeLogradouro"
        " JOIN Localidade ON Localidade.Id = LocalidadeLogradouro.Localidade_Id"
        " JOIN Logradouro ON Logradouro.Id = LocalidadeLogradouro.Logradouro_Id"
        " LEFT JOIN LocalidadeBairro AS LocalidadeBairroInicial"
        " ON LocalidadeBairroInicial.Id = LocalidadeLogradouro.LocalidadeBairro_Id_Inicial"
        " LEFT JOIN Bairro AS BairroInicial ON BairroInicial.Id = LocalidadeBairroInicial.Bairro_Id"
        " LEFT JOIN LocalidadeBairro AS LocalidadeBairroFinal"
        " ON LocalidadeBairroFinal.Id = LocalidadeLogradouro.LocalidadeBairro_Id_Final"
        " LEFT JOIN Bairro AS BairroFinal ON BairroFinal.Id = LocalidadeBairroFinal.Bairro_Id"
        " WHERE LocalidadeLogradouro.Id = :Text",
        {{"Text", Text}},
        [&] { GerarErroFmt("Localidade logradouro não cadastrado ou indisponível: %s", {Text}); });
}

// Extends the lookup by abbreviation with the caller's filter. Text is used as typed, without the
// upper-casing done in UFFiltroSetText, and no error is raised here for an unknown state.
rtl::Variant TSMEvento::UFSetText(const std::string& Text, const std::string& Filtro)
{
    evento::TFiltroEstruturado filtro = evento::LerFiltro(Filtro);
    // The appended fragment brings its own parameters, so they are added after :Text in one list;
    // leaving them out would leave the fragment's placeholders without values.
    db::TParamValues params{{"Text", Text}};
    params.insert(params.end(), filtro.Parametros.begin(), filtro.Parametros.end());
    return KorvaneServidor->ResultOleVariant(kUF + filtro.Sql, params);
}

// Matches the country stored on the state itself; the region's country, which kUF prefers, plays
// no part here.
rtl::Variant TSMEvento::UFPaisSetText(std::int32_t Pais_Id)
{
    return KorvaneServidor->ResultOleVariant("SELECT UF.Id, UF.Nome, UF.Sigla FROM UF WHERE UF.Pais_Id = :Pais_Id",
                                             {{"Pais_Id", Pais_Id}});
}

rtl::Variant TSMEvento::UF_ContingenciaManual()
{
    // These tables live in the BPe schema, hence the qualified names, and the state is matched by
    // its IBGE code. Without DISTINCT, a state with two flagged WebService rows is listed twice.
    auto q = Abrir(R,
                   "SELECT BPe.UF.Sigla FROM BPe.WebService"
                   " JOIN BPe.UF ON BPe.UF.CodigoIBGE = BPe.WebService.UF_CodigoIBGE"
                   " WHERE BPe.WebService.ContingenciaManual = 1",
                   {});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Copies a state found by its abbreviation into fields of the caller's dataset. An empty name for
// the id, name or country field means the caller has no such field, and it is skipped.
void TSMEvento::UFFiltroSetText(data::TDataSet& cds, const std::string& CampoId, const std::string& CampoSigla,
                                const std::string& CampoNome, const std::string& CampoPais, const std::string& Sigla,
                                const std::string& /*Filtro: has no effect here*/, const std::string& MsgNaoCad)
{
    // An empty abbreviation is a valid way to clear the state: the fields are set to NULL
    // together, so no id or name of the previous state lingers, and no query is run.
    if (Sigla.empty()) {
        if (!CampoId.empty()) AtribuirValor(cds, CampoId, rtl::Null);
        AtribuirValor(cds, CampoSigla, rtl::Null);
        if (!CampoNome.empty()) AtribuirValor(cds, CampoNome, rtl::Null);
        if (!CampoPais.empty()) AtribuirValor(cds, CampoPais, rtl::Null);
        return;
    }
    // Upper-cased once and used for both the lookup and the message, so "ro" searches for, and is
    // reported as, "RO".
    const std::string sigla = rtl::UpperCase(Sigla);
    auto q = Abrir(R, kUF, {{"Text", sigla}});
    // Checked before the first assignment, so an unknown state leaves the dataset's fields as they
    // were. MsgNaoCad serves as the format string, with the abbreviation as its single argument.
    if (q->IsEmpty()) GerarErroFmt(MsgNaoCad, {sigla});
    if (!CampoId.empty()) AtribuirValor(cds, CampoId, q->FieldByName("Id").Value());
    AtribuirValor(cds, CampoSigla, rtl::Variant(sigla));
    if (!CampoNome.empty()) AtribuirValor(cds, CampoNome, q->FieldByName("Nome").Value());
    // May be NULL: the country is reached through left joins, so a state with neither a region nor
    // a country of its own is still accepted.
    if (!CampoPais.empty()) AtribuirValor(cds, CampoPais, q->FieldByName("Pais").Value());
    if (!CampoSigla.empty()) AtribuirValor(cds, CampoSigla, q->FieldByName("Sigla").Value());
}
