// TSMPessoa: the free-pass registry around the provider: confirm a pass or set it back to pending,
// cancel a validity period, report the current situation, the lists of a beneficiary's passes,
// companions and pass tickets, a companion's registration and the numbering of pass tickets.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uPasse.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

constexpr bool R = false; // the session's read connection
// Look-ups that decide a write open on this connection, so they also see what the session has
// written there but not yet committed.
constexpr bool W = true;  // the session's write connection

// Replaces the database's own error text when changing Confirmado fails, so the user gets the same
// sentence from both methods that set the flag.
const char* const kNaoAtualizou = "Não foi possivel atualizar os dados";


// The columns of a legacy ticket that the pass-ticket list shows.
const char* const kColunasBilhete = "MSGPA50.Id, MSGPA50.Codigo, MSGPA50.Empresa, MSGPA50.Modelo, MSGPA50.Serie,"
                                    " MSGPA50.Bilhete, MSGPA50.SitBilh, MSGPA50.Poltrona, MSGPA50.NomePass";

// The highest ticket sequence of one prefix: four digits.
constexpr int kMaiorSequenciaPasse = 9999;

// A text matched literally inside a LIKE pattern.
std::string EscaparLike(const std::string& s)
{
    // Each backslash, percent sign and underscore gets a backslash in front, which LIKE reads as
    // the plain character: "10%_A" becomes "10\%\_A". The backslash must be in the set too, or one
    // in the text would escape the character after it.
    std::string out;
    for (char c : s) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

// Sets Confirmado after checking that the pass has the details it needs. A digital pass skips both
// checks; any other must have at least one row in PessoaPasseVigencia and one in PessoaPasseUF.
// The period is checked first, so a pass lacking both is refused for the period.
void TSMPessoa::ConfirmarPessoaPasse(std::int32_t PessoaPasse_Id)
{
    const db::TParamValues passe{{"PessoaPasse_Id", PessoaPasse_Id}};
    auto q = Abrir(W, "SELECT PasseLivreDigital FROM PessoaPasse WHERE Id = :PessoaPasse_Id", passe);
    // An id with no row counts as not digital, so it goes on to the detail checks instead of being
    // confirmed straight away.
    const bool digital = !q->IsEmpty() && q->FieldByName("PasseLivreDigital").AsBoolean();
    if (!digital) {
        // Cancelled periods count here; stops and categories are not required.
        if (Abrir(W, "SELECT Id FROM PessoaPasseVigencia WHERE PessoaPasse_Id = :PessoaPasse_Id LIMIT 1", passe)->IsEmpty())
            GerarErro("Falta informar a vigência do passe.");
        if (Abrir(W, "SELECT Id FROM PessoaPasseUF WHERE PessoaPasse_Id = :PessoaPasse_Id LIMIT 1", passe)->IsEmpty())
            GerarErro("Falta informar as UFs permitidas para o respectivo passe.");
    }
    // Only the update is inside the try. The refusals above stay outside it, otherwise the handler
    // would replace their specific messages with the general one.
    try {
        Executar("UPDATE PessoaPasse SET Confirmado = 1 WHERE Id = :PessoaPasse_Id", passe);
    } catch (const std::exception&) {
        GerarErro(kNaoAtualizou);
    }
}

// The reverse of ConfirmarPessoaPasse, without conditions: periods, UFs and companions stay as
// they are, and a pass already pending just stays pending. Once pending, the pass no longer counts
// in CarregarListaPessoaPassePassagem, which asks for Confirmado = 1.
void TSMPessoa::VoltarPendentePessoaPasse(std::int32_t PessoaPasse_Id)
{
    try {
        Executar("UPDATE PessoaPasse SET Confirmado = 0 WHERE Id = :PessoaPasse_Id", {{"PessoaPasse_Id", PessoaPasse_Id}});
    } catch (const std::exception&) {
        GerarErro(kNaoAtualizou);
    }
}

// A cancellation is a row in VigenciaCancel; the Vigencia row itself is not changed or deleted. A
// period can be cancelled once, and a second attempt is refused whether the look-up or the insert
// discovers it.
void TSMPessoa::CancelarVigencia(std::int32_t Vigencia_Id, std::int32_t Usuario_Id, const std::string& Obs)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        if (!Abrir(W, "SELECT Id FROM VigenciaCancel WHERE Vigencia_Id = :Vigencia_Id", {{"Vigencia_Id", Vigencia_Id}})
                 ->IsEmpty())
            GerarErro("Este registro já foi cancelado.");
        // The inner try only translates MySQL error 1062, a duplicate key, into the same refusal
        // as the look-up. Both that refusal and any other rethrown error leave through the outer
        // handler, so the rollback runs in every case.
        try {
            // Date and time come from the database server, not from this machine. MySQL fixes both
            // at the start of the statement, so the pair stays consistent even around midnight.
            Executar("INSERT INTO VigenciaCancel (Usuario_Id, Vigencia_Id, DataCancel, HoraCancel, Obs)"
                     " VALUES (:Usuario_Id, :Vigencia_Id, CURRENT_DATE, CURRENT_TIME, :Obs)",
                     {{"Usuario_Id", Usuario_Id}, {"Vigencia_Id", Vigencia_Id}, {"Obs", Obs}});
        } catch (const db::EMySQLNativeException& e) {
            // Another session cancelled the period between the look-up and the insert.
            if (e.ErrorCode() == 1062) GerarErro("Este registro já foi cancelado.");
            throw;
        }
        c->Commit();
    } catch (...) {
        // Ends the transaction before the error leaves, so the session's write connection isn't
        // left inside it. The bare throw then passes on the original exception with its type and
        // message.
        c->Rollback();
        throw;
    }
}

// The row with the highest Id in PessoaPasseSituacao is the current situation; older rows are
// history. The result is true for "Normal" in upper or lower case and false for any other text. A
// pass with no situation raises instead of returning false, so callers must expect an exception.
bool TSMPessoa::SituacaoPessoaPasse(std::int32_t PessoaPasse_Id)
{
    auto q = Abrir(R, "SELECT Situacao FROM PessoaPasseSituacao WHERE PessoaPasse_Id = :PessoaPasse_Id ORDER BY Id DESC LIMIT 1",
                   {{"PessoaPasse_Id", PessoaPasse_Id}});
    if (q->IsEmpty()) GerarErro("Nenhum registro encontrado.");
    return rtl::SameText(q->FieldByName("Situacao").AsString(), "Normal");
}

// Returns one row for each validity period, so a pass with three periods gives three rows with the
// same number and documents. Cancelled periods are included, since VigenciaCancel isn't consulted.
// The joins are inner: a pass without a period, or whose beneficiary has no PessoaFisica row,
// gives no rows.
rtl::Variant TSMPessoa::DadosPessoaPasse(std::int32_t PessoaPasse_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT PessoaPasse.Numero, PessoaFisica.CPF, PessoaFisica.RG, Pessoa.Telefone1, Vigencia.DataFinal"
        " FROM PessoaPasseVigencia"
        " JOIN PessoaPasse ON PessoaPasse.Id = PessoaPasseVigencia.PessoaPasse_Id"
        " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
        " JOIN Pessoa ON Pessoa.Id = PessoaPasse.Pessoa_Id_Beneficiario"
        " JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = PessoaPasse.Pessoa_Id_Beneficiario"
        " WHERE PessoaPasseVigencia.PessoaPasse_Id = :PessoaPasse_Id",
        {{"PessoaPasse_Id", PessoaPasse_Id}});
}

void TSMPessoa::InserePessoaPasseAcompanhante(std::int32_t iPessoaPasse_Id, const std::string& sAcompanhanteNome,
                                              const std::string& sAcompanhanteDocumento)
{
    const db::TParamValues v{{"PessoaPasse_Id", iPessoaPasse_Id},
                             {"Nome", sAcompanhanteNome},
                             {"Documento", sAcompanhanteDocumento}};
    // The same name and document already on this pass end the call quietly, so repeating a
    // registration adds nothing and raises nothing. A different document with the same name counts
    // as another companion.
    if (!Abrir(W,
               "SELECT Id FROM PessoaPasseAcompanhante"
               " WHERE PessoaPasse_Id = :PessoaPasse_Id AND Nome = :Nome AND Documento = :Documento LIMIT 1",
               v)
             ->IsEmpty())
        return;
    try {
        Executar("INSERT INTO PessoaPasseAcompanhante (PessoaPasse_Id, Nome, Documento) VALUES (:PessoaPasse_Id, :Nome, :Documento)",
                 v);
    } catch (const std::exception& e) {
        GerarErro(std::string("Problemas ao inserir pessoa passe acompanhante: ") + e.what());
    }
}

// Filters by beneficiary alone, so this method adds no condition on Confirmado or on the validity
// periods.
rtl::Variant TSMPessoa::CarregarListaPessoaPasse(std::int32_t iPessoa_Id)
{
    // The provider's master columns up to Situacao, for every pass of the beneficiary.
    return KorvaneServidor->ResultOleVariant(std::string("SELECT ") + host::kColunasPasse + host::kOrigemPasse +
                                                 " WHERE PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id",
                                             {{"Pessoa_Id", iPessoa_Id}});
}

rtl::Variant TSMPessoa::CarregarListaPessoaPasseAcompanhante(std::int32_t iPessoaPasse_Id)
{
    auto q = Abrir(R, "SELECT * FROM PessoaPasseAcompanhante WHERE PessoaPasse_Id = :PessoaPasse_Id",
                   {{"PessoaPasse_Id", iPessoaPasse_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Starting from one ticket, lists the tickets issued on the beneficiary's pass for the same
// journey, each followed by its companion's ticket if one is linked. The rows come from several
// queries, so they are gathered in an in-memory dataset.
rtl::Variant TSMPessoa::CarregarListaPessoaPassePassagem(std::int32_t iPessoa_Id, std::int32_t iPassagem_Id)
{
    data::TClientDataSet lista;
    lista.FieldDefs().Add("Id", data::ftInteger);
    lista.FieldDefs().Add("Codigo", data::ftString, 5);
    lista.FieldDefs().Add("Empresa", data::ftString, 5);
    lista.FieldDefs().Add("Modelo", data::ftString, 10);
    lista.FieldDefs().Add("Serie", data::ftString, 5);
    lista.FieldDefs().Add("Bilhete", data::ftString, 10);
    lista.FieldDefs().Add("Poltrona", data::ftString, 2);
    lista.FieldDefs().Add("SitBilh", data::ftString, 1);
    lista.FieldDefs().Add("NomePass", data::ftString, 50);
    lista.CreateDataSet();

    auto passes = Abrir(W,
                        "SELECT Id FROM PessoaPasse WHERE Pessoa_Id_Beneficiario = :Pessoa_Id"
                        " AND Confirmado = 1 AND ObrigatorioAcompanhante = 1",
                        {{"Pessoa_Id", iPessoa_Id}});
    // With no confirmed pass that requires a companion, the caller still gets a dataset with all
    // its columns and no rows. The ticket isn't looked up in that case, so an unknown passage id
    // raises only when such a pass exists.
    if (passes->IsEmpty()) return rtl::Variant(lista.Data());
    const std::int32_t passe = passes->FieldByName("Id").AsInteger();

    auto bilhete = Abrir(W,
                         "SELECT Saida, Viagem, CodLin, Sentido, HorInic, HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb"
                         " FROM MyOrb.MSGPA50 WHERE Id = :Id",
                         {{"Id", iPassagem_Id}});
    if (bilhete->IsEmpty()) GerarErro("Passageem não encontrada para validação.");

    // Hands over the raw field value rather than text, so a NULL reaches the statement as NULL.
    // Dates and times are reduced with DATE() and TIME() on both sides, so a departure stored as
    // 2024-05-10 08:00 matches one stored as 2024-05-10 00:00.
    auto texto = [&](const char* campo) { return bilhete->FieldByName(campo).Value(); };
    // NULL columns of the ticket match nothing, as the comparison with NULL does.
    auto doPasse = Abrir(W,
                         std::string("SELECT ") + kColunasBilhete +
                             " FROM PessoaPassePassagem JOIN MyOrb.MSGPA50 ON MSGPA50.Id = PessoaPassePassagem.MSGPA50_Id"
                             " WHERE PessoaPassePassagem.PessoaPasse_Id = :PessoaPasse_Id"
                             " AND DATE(MSGPA50.Saida) = DATE(:Saida) AND DATE(MSGPA50.Viagem) = DATE(:Viagem)"
                             " AND MSGPA50.CodLin = :CodLin AND MSGPA50.Sentido = :Sentido"
                             " AND TIME(MSGPA50.HorInic) = TIME(:HorInic) AND TIME(MSGPA50.HorPart) = TIME(:HorPart)"
                             " AND MSGPA50.Categ = :Categ AND MSGPA50.CodOrig = :CodOrig AND MSGPA50.CodDes = :CodDes"
                             " AND MSGPA50.CodEmb = :CodEmb AND MSGPA50.Desemb = :Desemb AND MSGPA50.TipoBilh = '06'",
                         {{"PessoaPasse_Id", passe},
                          {"Saida", texto("Saida")},
                          {"Viagem", texto("Viagem")},
                          {"CodLin", texto("CodLin")},
                          {"Sentido", texto("Sentido")},
                          {"HorInic", texto("HorInic")},
                          {"HorPart", texto("HorPart")},
                          {"Categ", texto("Categ")},
                          {"CodOrig", texto("CodOrig")},
                          {"CodDes", texto("CodDes")},
                          {"CodEmb", texto("CodEmb")},
                          {"Desemb", texto("Desemb")}});

    auto acrescentar = [&](db::Query& q) {
        lista.Append();
        lista.FieldByName("Id").SetAsInteger(q.FieldByName("Id").AsInteger());
        // Each name serves as both source column and target field. A new column must therefore be
        // added here, in kColunasBilhete and in the field definitions above. NULL columns are
        // skipped and stay NULL in the list.
        for (const char* campo : {"Codigo", "Empresa", "Modelo", "Serie", "Bilhete", "SitBilh", "Poltrona", "NomePass"})
            if (!q.FieldByName(campo).IsNull()) lista.FieldByName(campo).SetAsString(q.FieldByName(campo).AsString());
        lista.Post();
    };
    for (doPasse->First(); !doPasse->Eof(); doPasse->Next()) {
        acrescentar(*doPasse);
        // The first ticket linked to it as a companion's ticket.
        auto vinculada = Abrir(W,
                               std::string("SELECT ") + kColunasBilhete +
                                   " FROM MyOrb.PassagemVinculo AS PassagemVinculo JOIN MyOrb.MSGPA50 ON MSGPA50.Id = PassagemVinculo.Passagem_Id_Vinculada"
                                   " WHERE PassagemVinculo.Passagem_Id_Principal = :Id AND PassagemVinculo.Tipo = 10"
                                   " ORDER BY PassagemVinculo.Id LIMIT 1",
                               {{"Id", doPasse->FieldByName("Id").AsInteger()}});
        if (!vinculada->IsEmpty()) acrescentar(*vinculada);
    }
    lista.First();
    return rtl::Variant(lista.Data());
}

std::string TSMPessoa::GerarNumeroPasse(const std::string& Empresa, const std::string& NumeroPasse)
{
    // The last six digits of the zero-filled number: "12345" becomes "0000012345" and then
    // "012345", while "12345678" gives "345678". Passes that share these six digits share one
    // sequence within the company.
    const std::string prefixo = Direita(StrZero(NumeroPasse, 10), 6);
    auto q = Abrir(R,
                   "SELECT MAX(Bilhete) AS Bilhete FROM MyOrb.MSGPA50"
                   " WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete LIKE :Padrao",
                   {{"Empresa", Empresa},
                    {"Modelo", PadL("PASSE", 10, U' ')},
                    {"Serie", PadL("S/N", 5, U' ')},
                    {"Padrao", EscaparLike(prefixo) + "%"}});
    const std::string maior = q->IsEmpty() ? std::string() : q->FieldByName("Bilhete").AsString();
    // MAX without matching tickets yields NULL, which ends up as 0 here, so the first ticket gets
    // 1. With "0123450007" as the highest, "0007" gives 8. Comparing as text finds the highest
    // number because the prefix is equal and the sequence is zero-filled.
    const std::int32_t sequencia = rtl::StrToIntDef(Direita(maior, 4), 0) + 1;
    // Four digits: a fifth would be cut off and give a number already issued.
    if (sequencia > kMaiorSequenciaPasse)
        GerarErroFmt("Não há mais números de bilhete para o passe %s: a sequência de %s chegou a 9999.",
                     {NumeroPasse, prefixo});
    // Six digits of prefix and four of sequence make ten characters, the width of Bilhete in the
    // ticket list: "012345" and 8 give "0123450008". Nothing is stored here; the number counts as
    // used once a ticket in MSGPA50 carries it.
    return prefixo + IntZero(sequencia, 4);
}
