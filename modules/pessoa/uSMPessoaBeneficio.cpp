// TSMPessoa: the senior, youth and student registrations that gratuities and special passes rest on,
// the situation histories of the senior and youth ones, and the minimum age of a senior. The insert-
// or-update methods answer False on a database error of their writing statements (the look-up before
// them raises); with person 0 they write for the person this instance inserted last, and answer False
// when there is none.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Pessoa.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/pessoa/ValorNulo.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <functional>

using pessoa::NuloSeDataZero;

namespace {

// Keeps the registrations that give a person a benefit, with one main row per kind and an
// append-only history of situations for the senior and youth ones. A write first looks for the
// person's oldest row on the write connection, then updates that row or inserts a new one. The V2
// methods also open the history on insert, later changes are appended by GravarSituacaoBeneficio,
// and the newest history row counts as the current situation. Person 0 relies on FUltimaPessoa_Id,
// so the person must have been inserted through the same instance beforehand. The age check and
// the student registration stand apart and report problems by raising.
constexpr bool W = true;
constexpr bool R = false;

// Turns an exception from the writing statements into False and drops its message, so the caller
// learns only that the write failed. It undoes nothing itself: statements that ran before the
// failing one are not rolled back here. Look-ups are kept outside it so that their errors still
// raise.
bool Gravou(const std::function<void()>& gravar)
{
    try {
        gravar();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A date as the "yyyy-mm-dd" text some statements take (a date of 0 is 1899-12-30).
std::string DataTexto(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd", d); }

// The row is found by its own Id and not by the person, so only the row picked by the look-up
// changes. Pessoa_Id is not a parameter here, which is why the callers add it only for the
// inserts.
const char* const kSqlAtualizarIdoso =
    "UPDATE PessoaIdoso SET Renda = :Renda, NumeroDocumento = :NumeroDocumento, TipoDocumento = :TipoDocumento,"
    " OrgaoEmissor = :OrgaoEmissor, Instituicao = :Instituicao, EmiteGratuito = :EmiteGratuito,"
    " Vencimento = :Vencimento, Tipo = :Tipo WHERE Id = :Id";
// The names after the colons must match those in the callers' value lists. This statement needs
// Vencimento, and the one for the last inserted person does not.
const char* const kSqlInserirIdoso =
    "INSERT INTO PessoaIdoso (Pessoa_Id, Renda, NumeroDocumento, TipoDocumento, OrgaoEmissor, Instituicao,"
    " EmiteGratuito, Vencimento, Tipo) VALUES (:Pessoa_Id, :Renda, :NumeroDocumento, :TipoDocumento,"
    " :OrgaoEmissor, :Instituicao, :EmiteGratuito, :Vencimento, :Tipo)";
// For the person inserted last the expiry is not written.
const char* const kSqlInserirIdosoUltimaPessoa =
    "INSERT INTO PessoaIdoso (Pessoa_Id, Renda, NumeroDocumento, TipoDocumento, OrgaoEmissor, Instituicao,"
    " EmiteGratuito, Tipo) VALUES (:Pessoa_Id, :Renda, :NumeroDocumento, :TipoDocumento, :OrgaoEmissor,"
    " :Instituicao, :EmiteGratuito, :Tipo)";

// Both youth methods share this statement; the dates may be bound as "yyyy-mm-dd" text or as date
// values.
const char* const kSqlInserirJovem =
    "INSERT INTO PessoaJovem (Pessoa_Id, NISNumero, DataEmissao, DataVencto)"
    " VALUES (:Pessoa_Id, :NISNumero, :DataEmissao, :DataVencto)";

// The situation history of a senior or youth registration, newest first, with the recording user.
const char* const kSqlHistoricoIdoso =
    "SELECT PessoaIdosoSituacao.Situacao, Usuarios.Nome AS Usuario, PessoaIdosoSituacao.DataHoraRegistro,"
    " PessoaIdosoSituacao.Obs FROM PessoaIdosoSituacao"
    " JOIN PessoaIdoso ON PessoaIdoso.Id = PessoaIdosoSituacao.PessoaIdoso_Id"
    " JOIN Usuarios ON Usuarios.IdUser = PessoaIdosoSituacao.Usuario_Id"
    " WHERE PessoaIdoso.Pessoa_Id = :Pessoa_Id ORDER BY PessoaIdosoSituacao.Id DESC";
// As in the senior query, the joins are inner ones, so a situation whose user has no row in
// Usuarios is left out. Sorting by Id keeps the first row in step with GravarSituacaoBeneficio,
// which also takes the highest Id as the current situation.
const char* const kSqlHistoricoJovem =
    "SELECT PessoaJovemSituacao.Situacao, Usuarios.Nome AS Usuario, PessoaJovemSituacao.DataHoraRegistro,"
    " PessoaJovemSituacao.Obs FROM PessoaJovemSituacao"
    " JOIN PessoaJovem ON PessoaJovem.Id = PessoaJovemSituacao.PessoaJovem_Id"
    " JOIN Usuarios ON Usuarios.IdUser = PessoaJovemSituacao.Usuario_Id"
    " WHERE PessoaJovem.Pessoa_Id = :Pessoa_Id ORDER BY PessoaJovemSituacao.Id DESC";

} // namespace

// Writes the first history row of a registration that was just inserted. A Situacao that is empty
// or only blanks is stored as "Pendente"; any other text is stored exactly as passed, outer blanks
// included. The caller passes the name of the key column because it differs between the senior and
// youth histories.
void TSMPessoa::RegistrarSituacaoInicial(const char* tabela, const char* chave, std::int32_t registro,
                                         std::int32_t Usuario_Id, const std::string& Situacao)
{
    // Table and key names are fixed by the callers; every value is bound.
    Executar(std::string("INSERT INTO ") + tabela + " (Usuario_Id, " + chave + ", Situacao) VALUES (:Usuario_Id, :Registro, :Situacao)",
             {{"Usuario_Id", Usuario_Id},
              {"Registro", registro},
              {"Situacao", rtl::Trim(Situacao).empty() ? std::string("Pendente") : Situacao}});
}

// Adds the opening history row to what InserirAtualizarPessoaIdoso does, but only on insert. When
// the person already has a registration, Usuario_Id and Situacao are not used, and a change of
// situation has to go through GravarPessoaIdosoSituacao.
bool TSMPessoa::InserirAtualizarPessoaIdosoV2(std::int32_t Pessoa_Id, std::int32_t Usuario_Id, double Renda,
                                              const std::string& /*CPF*/, const std::string& NumeroDocumento,
                                              const std::string& TipoDocumento, const std::string& OrgaoEmissor,
                                              const std::string& Instituicao, std::int32_t EmiteGratuito,
                                              rtl::TDateTime Vencimento, const std::string& Tipo,
                                              const std::string& Situacao)
{
    // Holds only the values that all three senior statements share; each branch below adds the
    // ones its own SQL names.
    db::TParamValues v{{"Renda", Renda},
                       {"NumeroDocumento", NumeroDocumento},
                       {"TipoDocumento", TipoDocumento},
                       {"OrgaoEmissor", OrgaoEmissor},
                       {"Instituicao", Instituicao},
                       {"EmiteGratuito", EmiteGratuito},
                       {"Tipo", Tipo}};
    // Captures v by reference, so the person joins whatever the branch has already added. Both
    // inserts run under one Gravou, so False can come from either of them.
    auto inserir = [&](const char* sql, std::int32_t pessoa) {
        v.emplace_back("Pessoa_Id", pessoa);
        return Gravou([&] {
            Executar(sql, v);
            // The new Id is read as an argument, before RegistrarSituacaoInicial runs its own
            // insert; read later, it would no longer be that of the registration.
            RegistrarSituacaoInicial("PessoaIdosoSituacao", "PessoaIdoso_Id", UltimoIdInserido(), Usuario_Id, Situacao);
        });
    };
    // No look-up is made for person 0, so this branch inserts and never updates.
    if (Pessoa_Id == 0) {
        if (FUltimaPessoa_Id == 0) return false;
        return inserir(kSqlInserirIdosoUltimaPessoa, FUltimaPessoa_Id);
    }
    auto q = Abrir(W, "SELECT Id FROM PessoaIdoso WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1", {{"Pessoa_Id", Pessoa_Id}});
    // Added only after the person 0 branch, whose statement has no Vencimento parameter. A date of
    // 0 is written as NULL, meaning no expiry is recorded.
    v.emplace_back("Vencimento", NuloSeDataZero(Vencimento));
    if (!q->IsEmpty()) {
        v.emplace_back("Id", q->FieldByName("Id").AsInteger());
        return Gravou([&] { Executar(kSqlAtualizarIdoso, v); });
    }
    return inserir(kSqlInserirIdoso, Pessoa_Id);
}

// The same write without a history row: an insert made here leaves the registration with no
// situation until one is recorded. The user is not asked for because nothing here stores it.
bool TSMPessoa::InserirAtualizarPessoaIdoso(std::int32_t Pessoa_Id, double Renda, const std::string& /*CPF*/,
                                            const std::string& NumeroDocumento, const std::string& TipoDocumento,
                                            const std::string& OrgaoEmissor, const std::string& Instituicao,
                                            std::int32_t EmiteGratuito, rtl::TDateTime Vencimento, const std::string& Tipo)
{
    db::TParamValues v{{"Renda", Renda},
                       {"NumeroDocumento", NumeroDocumento},
                       {"TipoDocumento", TipoDocumento},
                       {"OrgaoEmissor", OrgaoEmissor},
                       {"Instituicao", Instituicao},
                       {"EmiteGratuito", EmiteGratuito},
                       {"Tipo", Tipo}};
    if (Pessoa_Id == 0) {
        if (FUltimaPessoa_Id == 0) return false;
        // Only the inserts name Pessoa_Id; the update below identifies its row by Id alone.
        v.emplace_back("Pessoa_Id", FUltimaPessoa_Id);
        return Gravou([&] { Executar(kSqlInserirIdosoUltimaPessoa, v); });
    }
    auto q = Abrir(W, "SELECT Id FROM PessoaIdoso WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1", {{"Pessoa_Id", Pessoa_Id}});
    v.emplace_back("Vencimento", NuloSeDataZero(Vencimento));
    if (!q->IsEmpty()) {
        v.emplace_back("Id", q->FieldByName("Id").AsInteger());
        return Gravou([&] { Executar(kSqlAtualizarIdoso, v); });
    }
    v.emplace_back("Pessoa_Id", Pessoa_Id);
    return Gravou([&] { Executar(kSqlInserirIdoso, v); });
}

// Inserts or updates the youth registration and, on insert only, opens its history with Situacao
// or "Pendente". On update, Usuario_Id and Situacao are not used. The form of the dates depends on
// the branch, so a change to one branch does not carry over to the others.
bool TSMPessoa::InserirAtualizarPessoaJovemV2(std::int32_t Pessoa_Id, std::int32_t Usuario_Id,
                                              const std::string& NISNumero, rtl::TDateTime DataEmissao,
                                              rtl::TDateTime DataVencto, const std::string& Situacao)
{
    // The dates come in as variants because one caller passes text and the other passes date
    // values.
    auto inserir = [&](std::int32_t pessoa, const rtl::Variant& emissao, const rtl::Variant& vencto) {
        return Gravou([&] {
            Executar(kSqlInserirJovem,
                     {{"Pessoa_Id", pessoa}, {"NISNumero", NISNumero}, {"DataEmissao", emissao}, {"DataVencto", vencto}});
            RegistrarSituacaoInicial("PessoaJovemSituacao", "PessoaJovem_Id", UltimoIdInserido(), Usuario_Id, Situacao);
        });
    };
    if (Pessoa_Id == 0) {
        if (FUltimaPessoa_Id == 0) return false;
        // Sent as text, an unset date of 0 is stored as "1899-12-30" and not as NULL.
        return inserir(FUltimaPessoa_Id, DataTexto(DataEmissao), DataTexto(DataVencto));
    }
    auto q = Abrir(W, "SELECT Id FROM PessoaJovem WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1", {{"Pessoa_Id", Pessoa_Id}});
    if (!q->IsEmpty())
        return Gravou([&] {
            // Gravou runs the lambda at once, so the row held by q can still be read inside it.
            Executar("UPDATE PessoaJovem SET NISNumero = :NISNumero, DataEmissao = :DataEmissao, DataVencto = :DataVencto"
                     " WHERE Id = :Id",
                     {{"NISNumero", NISNumero},
                      {"DataEmissao", DataTexto(DataEmissao)},
                      {"DataVencto", DataTexto(DataVencto)},
                      {"Id", q->FieldByName("Id").AsInteger()}});
        });
    // DateOf cuts the time of day, so 45000.75 is bound as 45000.
    return inserir(Pessoa_Id, rtl::DateOf(DataEmissao), rtl::DateOf(DataVencto));
}

// Writes the youth registration without touching its history. All branches send the dates as text,
// unlike the V2 method, whose insert for a given person binds date values.
bool TSMPessoa::InserirAtualizarPessoaJovem(std::int32_t Pessoa_Id, const std::string& NISNumero,
                                            rtl::TDateTime DataEmissao, rtl::TDateTime DataVencto)
{
    // Person 0 is replaced by the last inserted one. With Pessoa_Id 0 and a last person of 512,
    // the row is written for 512; with no last person the answer is False before any statement
    // runs.
    const std::int32_t pessoa = Pessoa_Id == 0 ? FUltimaPessoa_Id : Pessoa_Id;
    if (pessoa == 0) return false;
    // 0 stands for no row found and leads to the insert. The look-up is skipped for person 0, so
    // that case inserts.
    std::int32_t existente = 0;
    if (Pessoa_Id != 0) {
        auto q = Abrir(W, "SELECT Id FROM PessoaJovem WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1", {{"Pessoa_Id", Pessoa_Id}});
        if (!q->IsEmpty()) existente = q->FieldByName("Id").AsInteger();
    }
    return Gravou([&] {
        if (existente != 0)
            Executar("UPDATE PessoaJovem SET NISNumero = :NISNumero, DataEmissao = :DataEmissao, DataVencto = :DataVencto"
                     " WHERE Id = :Id",
                     {{"NISNumero", NISNumero},
                      {"DataEmissao", DataTexto(DataEmissao)},
                      {"DataVencto", DataTexto(DataVencto)},
                      {"Id", existente}});
        else
            Executar(kSqlInserirJovem, {{"Pessoa_Id", pessoa},
                                        {"NISNumero", NISNumero},
                                        {"DataEmissao", DataTexto(DataEmissao)},
                                        {"DataVencto", DataTexto(DataVencto)}});
    });
}

// Appends a new situation to the history and leaves the earlier rows as they are. Unlike the
// insert-or-update methods it answers nothing: a missing registration, a repeated situation and a
// database error all raise.
void TSMPessoa::GravarSituacaoBeneficio(const char* tabela, std::int32_t pPessoa_Id, std::int32_t pUsuario_Id,
                                        const std::string& pSituacao, const std::string& pObs)
{
    // tabela is "PessoaIdoso" or "PessoaJovem"; its history is <tabela>Situacao keyed by <tabela>_Id.
    const std::string t = tabela;
    // Picks the lowest Id, the same row the insert-or-update methods pick, so the situation is
    // attached to the registration they maintain.
    auto registro = Abrir(W, "SELECT Id FROM " + t + " WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1",
                          {{"Pessoa_Id", pPessoa_Id}});
    if (registro->IsEmpty()) GerarErro("Cadastro não localizado!");
    const std::int32_t id = registro->FieldByName("Id").AsInteger();
    auto atual = Abrir(W, "SELECT Situacao FROM " + t + "Situacao WHERE " + t + "_Id = :Id ORDER BY Id DESC LIMIT 1",
                       {{"Id", id}});
    // A registration without history has the empty text as its current situation, so any non-empty
    // situation is accepted as its first.
    const std::string situacao = atual->IsEmpty() ? std::string() : atual->FieldByName("Situacao").AsString();
    // Only the newest situation is compared, ignoring case. If it is "Aprovado", then "aprovado"
    // is refused, but going to another situation and back to "Aprovado" is accepted.
    if (rtl::SameText(situacao, pSituacao)) GerarErro("Esta situação já está ativa.");
    Executar("INSERT INTO " + t + "Situacao (" + t + "_Id, Situacao, Obs, Usuario_Id) VALUES (:Id, :Situacao, :Obs, :Usuario_Id)",
             {{"Id", id}, {"Situacao", pSituacao}, {"Obs", pObs}, {"Usuario_Id", pUsuario_Id}});
}

// Fixes the table name for the shared method. Those names are joined into the SQL text, so they
// must stay constants in the code and never come from a client.
void TSMPessoa::GravarPessoaIdosoSituacao(std::int32_t pPessoa_Id, std::int32_t pUsuario_Id, const std::string& pSituacao,
                                          const std::string& pObs)
{
    GravarSituacaoBeneficio("PessoaIdoso", pPessoa_Id, pUsuario_Id, pSituacao, pObs);
}

void TSMPessoa::GravarPessoaJovemSituacao(std::int32_t pPessoa_Id, std::int32_t pUsuario_Id, const std::string& pSituacao,
                                          const std::string& pObs)
{
    GravarSituacaoBeneficio("PessoaJovem", pPessoa_Id, pUsuario_Id, pSituacao, pObs);
}

// Returns the whole history of the person's senior registrations, newest first, not just the
// current situation.
rtl::Variant TSMPessoa::CarregarPessoaIdosoSituacao(std::int32_t pPessoa_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlHistoricoIdoso, {{"Pessoa_Id", pPessoa_Id}});
}

rtl::Variant TSMPessoa::CarregarPessoaJovemSituacao(std::int32_t pPessoa_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlHistoricoJovem, {{"Pessoa_Id", pPessoa_Id}});
}

// Raises when the person with this document is below the minimum age for their sex and returns
// silently otherwise. A document that matches no person passes as well, so this does not prove
// that the person exists.
void TSMPessoa::ValidarIdadeIdoso(const std::string& CPFCNPJ)
{
    auto q = Abrir(R,
                   "SELECT PessoaFisica.DataNascimento, PessoaFisica.Sexo FROM Pessoa"
                   " JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id WHERE PessoaFisica.CPF = :CPF LIMIT 1",
                   {{"CPF", FormatarCPFCNPJ(CPFCNPJ)}});
    // No person: the zero date and an empty sex, which every rule lets pass.
    const rtl::TDateTime nascimento = q->IsEmpty() ? rtl::TDateTime(0) : q->FieldByName("DataNascimento").AsDateTime();
    const std::string sexo = q->IsEmpty() ? std::string() : q->FieldByName("Sexo").AsString();
    const std::int32_t idade = CalcularIdade(nascimento, rtl::Now());

    std::string idadeIdoso, idadeIdosa;
    {
        // The block ends the life of evento as soon as both parameters are read. They are kept as
        // text because the messages quote them as configured.
        TSMEvento evento;
        idadeIdoso = evento.Parametro("IdadeIdoso", "");
        idadeIdosa = evento.Parametro("IdadeIdosa", "");
    }
    // Both parameters are converted before the sex is looked at, so an empty or non-numeric value
    // in either raises the conversion error, even for the other sex or for no person.
    const std::int32_t minimoHomem = rtl::StrToInt(idadeIdoso);
    const std::int32_t minimaMulher = rtl::StrToInt(idadeIdosa);
    // The minimum itself is allowed: with "60", an age of 59 raises and 60 passes. A sex other
    // than the two exact texts tested here is not checked at all.
    if (sexo == "Masculino" && idade < minimoHomem)
        GerarErroFmt("A idade minima para se cadastrar um idoso é de %s anos", {idadeIdoso});
    if (sexo == "Feminino" && idade < minimaMulher)
        GerarErroFmt("A idade minima para se cadastrar uma idosa é de %s anos", {idadeIdosa});
}

// Inserts or updates the student registration of the person in the object. It does not fall back
// on the last inserted person, and database errors reach the caller because nothing here catches
// them.
void TSMPessoa::InserirAtualizarDadosEstudante_New(const std::shared_ptr<TPessoaPassageiro>& Pessoa)
{
    const TPessoaPassageiro& p = ParametroInformado(Pessoa, "Pessoa");
    // Stands in when the person carries no student data, so a row with default values is still
    // written, over the stored data if there was a row. It must outlive e, which may refer to it.
    const TPessoaEstudante vazio;
    const TPessoaEstudante& e = p.Estudante ? *p.Estudante : vazio;
    auto q = Abrir(W, "SELECT Id FROM PessoaEstudante WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1", {{"Pessoa_Id", p.Id}});
    // One list serves both statements, since the update sets Pessoa_Id again; only the update also
    // needs Id, which is added below. The dates lose their time of day.
    db::TParamValues v{{"EntidadeEstudantil_Id", e.Entidade_Id},
                       {"Pessoa_Id", p.Id},
                       {"CIENumero", e.CIENumero},
                       {"DataEmissao", rtl::DateOf(e.DataEmissao)},
                       {"DataVencto", rtl::DateOf(e.DataVencimento)}};
    if (q->IsEmpty()) {
        Executar("INSERT INTO PessoaEstudante (EntidadeEstudantil_Id, Pessoa_Id, CIENumero, DataEmissao, DataVencto)"
                 " VALUES (:EntidadeEstudantil_Id, :Pessoa_Id, :CIENumero, :DataEmissao, :DataVencto)",
                 v);
        return;
    }
    v.emplace_back("Id", q->FieldByName("Id").AsInteger());
    Executar("UPDATE PessoaEstudante SET EntidadeEstudantil_Id = :EntidadeEstudantil_Id, Pessoa_Id = :Pessoa_Id,"
             " CIENumero = :CIENumero, DataEmissao = :DataEmissao, DataVencto = :DataVencto WHERE Id = :Id",
             v);
}
