// TSMPessoa: the passengers of a sale. The buyer's own data updated from what was typed at the sale
// (with the list of changed fields for the registration score), the buyer's saved passengers, the
// dependents provider, refund accounts and the registration of a person from a passenger object.
#include "common/ZuClientDataSet.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/ValorNulo.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

// First argument of Abrir in this file: R goes with the reads of a person's stored data, W with
// the duplicate check that comes before a passenger is written.
constexpr bool R = false;
constexpr bool W = true;

using pessoa::NuloSeDataZero;
using pessoa::NuloSeVazio;
// Trims only for the test. A text of spaces becomes NULL, while one with content keeps its outer
// spaces.
rtl::Variant NuloSeEmBranco(const std::string& s) { return rtl::Trim(s).empty() ? rtl::Null : rtl::Variant(s); }

// The current record of a passenger packet.
std::unique_ptr<TZuClientDataSet> AbrirPacote(const rtl::Variant& pacote)
{
    // The caller owns the dataset, which is placed on the first record; the methods here read no
    // other record of the packet.
    auto cds = std::make_unique<TZuClientDataSet>();
    cds->SetData(pacote.AsBytes());
    cds->First();
    return cds;
}

// A field the packet lacks and a field that is NULL both read as empty text. The callers can
// therefore treat an omitted field like one left blank.
std::string Texto(data::TDataSet& ds, const char* campo)
{
    data::TField* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// A value of these types is a count of days with the time of day as its fraction, so it can be
// handled as a number once the type is known.
bool EhData(const data::TField& f)
{
    return f.DataType() == data::ftDate || f.DataType() == data::ftDateTime || f.DataType() == data::ftTimeStamp;
}

// A date (its date part) or an id as a number; 0 when missing.
double Numero(data::TDataSet& ds, const char* campo)
{
    // Example: a date held as 45000.75 gives 45000, an id of 12 gives 12, and a NULL gives 0.
    data::TField* f = ds.FindField(campo);
    if (!f || f->IsNull()) return 0;
    if (EhData(*f)) return static_cast<double>(rtl::DateOf(f->AsDateTime()));
    return f->AsFloat();
}

// A date or an id counts as empty when it is zero or missing.
bool Vazio(data::TDataSet& ds, const char* campo)
{
    // An empty-text test would not do for these fields: a town of 0 shows as "0", which is not an
    // empty text.
    data::TField* f = ds.FindField(campo);
    if (!f || f->IsNull()) return true;
    return (EhData(*f) ? f->AsDateTime().Value : f->AsFloat()) == 0;
}

// The list of changed fields that the registration score takes, one row per field.
void CriarListaAlteracoes(TZuClientDataSet& lista)
{
    // The columns must be defined before CreateDataSet, which builds the empty dataset from them.
    // AnotarAlteracao fills the other three and leaves CadastroClientePontuacao_Id unset.
    lista.FieldDefs().Add("CadastroClientePontuacao_Id", data::ftInteger);
    lista.FieldDefs().Add("Campo", data::ftString, 100);
    lista.FieldDefs().Add("Acao", data::ftString, 50);
    lista.FieldDefs().Add("Preenchido", data::ftBoolean);
    lista.CreateDataSet();
}

// From empty to filled is "Inserir", from filled to empty "Remover", from one value to another
// "Alterar"; Preenchido tells whether the field holds a value afterwards. The caller must drop
// pairs that are empty on both sides, because antesVazio is tested first and such a pair would be
// written as "Inserir".
void AnotarAlteracao(TZuClientDataSet& lista, const char* campo, bool antesVazio, bool depoisVazio)
{
    lista.Append();
    lista.FieldByName("Campo").SetAsString(campo);
    if (antesVazio) {
        lista.FieldByName("Acao").SetAsString("Inserir");
        lista.FieldByName("Preenchido").SetAsBoolean(true);
    } else if (depoisVazio) {
        lista.FieldByName("Acao").SetAsString("Remover");
        lista.FieldByName("Preenchido").SetAsBoolean(false);
    } else {
        lista.FieldByName("Acao").SetAsString("Alterar");
        lista.FieldByName("Preenchido").SetAsBoolean(true);
    }
    // Append only opens a new record; Post is what stores it in the list.
    lista.Post();
}

// Compares the stored state with the packet field by field, in the order the score reads them, each
// pair as the texts the fields show (a birth date typed with a time of day differs from the stored
// date). Two different values that are both empty (no stored town against a town 0) change nothing.
// Returns whether any row was written.
bool CompararDadosPassageiro(data::TDataSet& antes, data::TDataSet& pacote, TZuClientDataSet& lista)
{
    // One comparison: campo is the name written to the list, guardado the column of the stored
    // state, digitado the packet's field. numerico selects the zero-or-missing test instead of the
    // empty-text test.
    struct Par {
        const char* campo;
        const char* guardado;
        const char* digitado;
        bool numerico;
    };
    // A field outside this table can change without earning a line in the list. The stored Sexo is
    // set against the packet's Passageiro_Genero, the one pair whose names differ beyond the
    // prefix.
    static const Par pares[] = {
        {"Nome", "Nome", "Passageiro_Nome", false},
        {"Telefone", "Telefone", "Passageiro_Telefone", false},
        {"Celular", "Celular", "Passageiro_Celular", false},
        {"Email", "Email", "Passageiro_Email", false},
        {"RG", "RG", "Passageiro_RG", false},
        {"Sexo", "Sexo", "Passageiro_Genero", false},
        {"DataNascimento", "DataNascimento", "Passageiro_DataNascimento", true},
        {"Localidade_Id", "Localidade_Id", "Passageiro_Localidade_Id", true},
    };
    bool alterou = false;
    for (const Par& p : pares) {
        const std::string a = Texto(antes, p.guardado), d = Texto(pacote, p.digitado);
        if (a == d) continue;
        // Example for the town: stored NULL against 0 gives "" and "0", which differ as texts but
        // are both empty, so the pair is skipped. Stored 12 against 0 is a "Remover", NULL against
        // 15 an "Inserir", 12 against 15 an "Alterar".
        const bool antesVazio = p.numerico ? Vazio(antes, p.guardado) : a.empty();
        const bool depoisVazio = p.numerico ? Vazio(pacote, p.digitado) : d.empty();
        if (antesVazio && depoisVazio) continue;
        AnotarAlteracao(lista, p.campo, antesVazio, depoisVazio);
        alterou = true;
    }
    return alterou;
}

// The aliases are the names that CompararDadosPassageiro looks up as guardado. If one were renamed
// here alone, Texto would return an empty text and a filled field would be listed as newly
// inserted.
const char* const kSqlEstadoCliente =
    "SELECT Pessoa.Nome, Pessoa.Telefone1 AS Telefone, Pessoa.Telefone3 AS Celular, Pessoa.eMailWeb AS Email,"
    " Pessoa.Tipo, PessoaFisica.Sexo, PessoaFisica.CPF, PessoaFisica.RG, PessoaEndereco.Localidade_Id,"
    " PessoaFisica.DataNascimento"
    " FROM Pessoa JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = 'Residencial'"
    " WHERE Pessoa.Id = :Id LIMIT 1";

// The LEFT JOINs keep a person without a natural-person row or home address, so an empty result
// means there is no such person. GravarDadosPassageiro_New decides by that whether to write at
// all.
const char* const kSqlPessoaAtual =
    "SELECT Pessoa.Nome, Pessoa.eMailWeb AS Email, Pessoa.Telefone1 AS Telefone, Pessoa.Telefone3 AS Celular,"
    " PessoaFisica.RG, PessoaFisica.DataNascimento, PessoaEndereco.Localidade_Id,"
    " Localidade.Nome AS Localidade_Descricao, PessoaFisica.Sexo"
    " FROM Pessoa LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = 'Residencial'"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " WHERE Pessoa.Id = :Id LIMIT 1";

// The first half gives the holder of the CPF, marked 'Titular' with Passageiro_Id 0, the second
// one row per saved passenger. UNION matches columns by position and takes the names from the
// first half, so GrauRelacionamento comes out as Tipo and DocumentoNumero as RG; both lists must
// keep the same order. Mobile, e-mail and town in the passenger rows are the holder's.
const char* const kSqlDependentes =
    "SELECT Pessoa.Id, Pessoa.Nome, 'Titular' AS Tipo, PessoaFisica.RG, Pessoa.Telefone1 AS Telefone,"
    " Pessoa.Telefone3 AS Celular, Pessoa.eMailWeb AS Email, PessoaFisica.DataNascimento, PessoaFisica.Sexo,"
    " PessoaEndereco.Localidade_Id, Localidade.Nome AS Localidade_Descricao, 0 AS Passageiro_Id"
    " FROM PessoaFisica JOIN Pessoa ON Pessoa.Id = PessoaFisica.Pessoa_Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = 'Residencial'"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " WHERE PessoaFisica.CPF = :CPF"
    " UNION"
    " SELECT Pessoa.Id, PessoaPassageiro.Nome, PessoaPassageiro.GrauRelacionamento, PessoaPassageiro.DocumentoNumero,"
    " PessoaPassageiro.Telefone, Pessoa.Telefone3, Pessoa.eMailWeb, PessoaPassageiro.DataNascimento,"
    " PessoaPassageiro.Sexo, PessoaEndereco.Localidade_Id, Localidade.Nome, PessoaPassageiro.Id"
    " FROM PessoaFisica JOIN Pessoa ON Pessoa.Id = PessoaFisica.Pessoa_Id"
    " JOIN PessoaPassageiro ON PessoaPassageiro.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = 'Residencial'"
    " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
    " WHERE PessoaFisica.CPF = :CPF";

// Texts are turned into numeric codes with the text kept beside them. A PIX account with a
// 'Telefone' key gives TipoReembolso 0 and TipoChave 2. An unknown or NULL key type falls to 0,
// the code of 'CPF', and an unknown account type to 0, the code of 'Conta poupança'; only the
// _Descricao columns tell them apart.
const char* const kSqlContaReembolso =
    "SELECT ContaReembolso.Id AS ContaReembolso_Id, ContaReembolso.TipoReembolso AS TipoReembolso_Descricao,"
    " IF(ContaReembolso.TipoReembolso = 'PIX', 0, 1) AS TipoReembolso,"
    " CASE ContaReembolso.TipoChave WHEN 'CPF' THEN 0 WHEN 'CNPJ' THEN 1 WHEN 'Telefone' THEN 2"
    "   WHEN 'Aleatória' THEN 3 WHEN 'E-Mail' THEN 4 ELSE 0 END AS TipoChave,"
    " ContaReembolso.TipoChave AS TipoChave_Descricao, ContaReembolso.ChavePix, ContaReembolso.Banco,"
    " ContaReembolso.Agencia, ContaReembolso.Conta,"
    " CASE ContaReembolso.TipoConta WHEN 'Conta poupança' THEN 0 WHEN 'Conta corrente' THEN 1"
    "   WHEN 'Conta salário' THEN 2 ELSE 0 END AS TipoConta,"
    " ContaReembolso.TipoConta AS TipoConta_Descricao, Pessoa.Nome AS Pessoa_Nome, Pessoa.NomeUsual AS Pessoa_NomeUsual"
    " FROM ContaReembolso"
    " JOIN PessoaContaReembolso ON PessoaContaReembolso.ContaReembolso_Id = ContaReembolso.Id"
    " JOIN Pessoa ON Pessoa.Id = PessoaContaReembolso.Pessoa_Id"
    " WHERE Pessoa.Id = :Pessoa_Id ORDER BY ContaReembolso.Id";

// Runs the body in a transaction of the write connection (nested in the caller's when one is open):
// committed when it returns, rolled back and raised again unchanged when it fails.
template <class F>
void NaTransacao(F&& corpo)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        // A return inside the body leaves only the body, so the commit still follows.
        // InserirPessoaPassageiro relies on this for its early exit.
        corpo();
        c->Commit();
    } catch (...) {
        // Catching everything, not just std::exception, means that no kind of exception can leave
        // the transaction open. The bare throw passes on the same exception with its type and
        // message.
        c->Rollback();
        throw;
    }
}

} // namespace

// Replaces the stored data of an existing person with the packet's, then compares the packet with
// the state read beforehand and hands any differences to the registration score. The session
// supplies the user and the agency recorded with the score and is checked before anything is read.
void TSMPessoa::GravarDadosPassageiro_New(rtl::Variant& Passageiro, const std::shared_ptr<TSessao>& Sessao)
{
    ParametroInformado(Sessao, "Sessao");
    auto pacote = AbrirPacote(Passageiro);
    const std::int32_t id = pacote->FieldByName("Pessoa_Id").AsInteger();

    TZuClientDataSet lista;
    // The list needs its columns before the comparison can append to it.
    CriarListaAlteracoes(lista);
    // The state before anything is written.
    auto antes = Abrir(R, kSqlEstadoCliente, {{"Id", id}});
    // Supplies what the packet may leave out, the name and the gender, and the stored town for the
    // comparison below. With no row here, none of the three UPDATEs runs.
    auto atual = Abrir(R, kSqlPessoaAtual, {{"Id", id}});
    auto cliente = std::make_shared<TPessoaPassageiro>();

    // All the statements of the change and the score land together or not at all.
    NaTransacao([&] {
        if (!atual->IsEmpty()) {
            const std::string nome = Texto(*pacote, "Passageiro_Nome");
            const std::string email = Texto(*pacote, "Passageiro_Email");
            const std::string telefone = Texto(*pacote, "Passageiro_Telefone");
            const std::string celular = Texto(*pacote, "Passageiro_Celular");
            const std::string rg = Texto(*pacote, "Passageiro_RG");
            const std::string genero = Texto(*pacote, "Passageiro_Genero");
            // Only the date part is kept, so a birth date typed with a time of day is stored
            // without it. A missing date is 0 and goes in as NULL.
            const double nascimento = Numero(*pacote, "Passageiro_DataNascimento");
            // The name falls back to the stored one when the packet has none, but the e-mail and
            // the two phones do not: left empty, they are cleared to NULL. The mobile number lives
            // in Telefone3.
            Executar("UPDATE Pessoa SET Nome = :Nome, eMailWeb = :Email, Telefone1 = :Telefone, Telefone3 = :Celular"
                     " WHERE Id = :Id",
                     {{"Nome", nome.empty() ? atual->FieldByName("Nome").Value() : rtl::Variant(nome)},
                      {"Email", NuloSeVazio(email)},
                      {"Telefone", NuloSeVazio(telefone)},
                      {"Celular", NuloSeVazio(celular)},
                      {"Id", id}});
            // The gender follows the rule of the name and keeps its stored value when empty. The
            // RG and the birth date are cleared instead.
            Executar("UPDATE PessoaFisica SET RG = :RG, DataNascimento = :DataNascimento, Sexo = :Sexo"
                     " WHERE Pessoa_Id = :Id",
                     {{"RG", NuloSeVazio(rg)},
                      {"DataNascimento", NuloSeDataZero(rtl::TDateTime{nascimento})},
                      {"Sexo", genero.empty() ? atual->FieldByName("Sexo").Value() : rtl::Variant(genero)},
                      {"Id", id}});
            // A missing town counts as 0 on both sides, so a packet without a town does not touch
            // an address without one. Stored 12 against 15 runs the UPDATE; 12 against 12 does
            // not.
            const std::int32_t localidade = static_cast<std::int32_t>(Numero(*pacote, "Passageiro_Localidade_Id"));
            if (localidade != static_cast<std::int32_t>(Numero(*atual, "Localidade_Id")))
                Executar("UPDATE PessoaEndereco SET Localidade_Id = :Localidade_Id"
                         " WHERE Pessoa_Id = :Id AND Tipo = 'Residencial'",
                         {{"Localidade_Id", localidade}, {"Id", id}});
            // From here on only the fields that arrived filled are copied; the others keep the
            // defaults of a new TPessoaPassageiro, even where the UPDATE above kept a stored
            // value.
            if (!nome.empty()) cliente->Nome = nome;
            if (!telefone.empty()) cliente->Telefone = telefone;
            if (!celular.empty()) cliente->Celular = celular;
            if (!email.empty()) cliente->Email = email;
            if (!rg.empty()) cliente->RG_IE = rg;
            if (nascimento != 0) cliente->DataNascimento = rtl::TDateTime{nascimento};
            if (!genero.empty()) cliente->Genero = genero;
        }
        // The score's record carries the kind of change, the user, the agency and the person. The
        // agency is taken from the session's Seccionamento_Id.
        cliente->TipoCadastro = "Alteração";
        cliente->Usuario_Id = Sessao->Usuario_Id;
        cliente->Agencia_Id = Sessao->Seccionamento_Id;
        cliente->Id = id;
        // The comparison has to use antes, opened before the updates; the new state would match
        // the packet and hide the changes. The call in the condition also fills lista, which the
        // score then takes. When no field changed, no score is written.
        if (CompararDadosPassageiro(*antes, *pacote, lista)) InserirPontuacaoCadastroCliente(cliente, lista);
    });
}

// The shorter form of the method above: it writes the name, the two phones and the RG, needs no
// session and keeps no list of changes.
void TSMPessoa::GravarDadosPassageiro(rtl::Variant& Passageiro)
{
    auto pacote = AbrirPacote(Passageiro);
    const std::int32_t id = pacote->FieldByName("Pessoa_Id").AsInteger();
    auto atual = Abrir(R,
                       "SELECT Pessoa.Nome, Pessoa.Telefone1 AS Telefone, Pessoa.Telefone3 AS Celular, PessoaFisica.RG"
                       " FROM Pessoa LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id WHERE Pessoa.Id = :Id",
                       {{"Id", id}});
    // An unknown person is no error here; the call ends without writing.
    if (atual->IsEmpty()) return;
    // An empty field of the packet keeps the stored value, where GravarDadosPassageiro_New would
    // clear a phone. Value() passes the stored content on as a variant, so a NULL goes back as
    // NULL and not as an empty text.
    auto ouGuardado = [&](const char* digitado, const char* guardado) {
        const std::string v = Texto(*pacote, digitado);
        return v.empty() ? atual->FieldByName(guardado).Value() : rtl::Variant(v);
    };
    Executar("UPDATE Pessoa SET Nome = :Nome, Telefone1 = :Telefone, Telefone3 = :Celular WHERE Id = :Id",
             {{"Nome", ouGuardado("Passageiro_Nome", "Nome")},
              {"Telefone", ouGuardado("Passageiro_Telefone", "Telefone")},
              {"Celular", ouGuardado("Passageiro_Celular", "Celular")},
              {"Id", id}});
    Executar("UPDATE PessoaFisica SET RG = :RG WHERE Pessoa_Id = :Id", {{"RG", Texto(*pacote, "Passageiro_RG")}, {"Id", id}});
}

// Refuses a CPF or name that the same buyer already has among the saved passengers, then inserts
// or updates. The check is limited to Pessoa_Id, so two buyers can each save the same passenger.
void TSMPessoa::InsereAlteraPassageiro(const std::shared_ptr<TPassageiro>& Passageiro)
{
    ParametroInformado(Passageiro, "Passageiro");
    const TPassageiro& p = *Passageiro;
    // Id <> :Id leaves out the record being edited, which would otherwise clash with itself on
    // every save. A blank CPF is stored as NULL below, and NULL equals nothing in SQL, so
    // passengers saved here without a CPF do not collide on it.
    auto dup = Abrir(W,
                     "SELECT CPF FROM PessoaPassageiro WHERE Pessoa_Id = :Pessoa_Id AND Id <> :Id"
                     " AND (CPF = :CPF OR Nome = :Nome) LIMIT 1",
                     {{"Pessoa_Id", p.Pessoa_Id}, {"Id", p.Id}, {"CPF", p.CPF}, {"Nome", p.Nome}});
    if (!dup->IsEmpty()) {
        // The row found may have matched by CPF or by name, and this picks the message. If its CPF
        // is NULL or differs from the one given, the name was what matched.
        if (!dup->FieldByName("CPF").IsNull() && dup->FieldByName("CPF").AsString() == p.CPF)
            GerarErro("Já existe um cadastro com este CPF!");
        GerarErro("Já existe um cadastro com este nome!");
    }
    // Holds the parameters shared by both statements; each branch adds the one that only it uses.
    // A blank CPF or phone becomes NULL, the other texts go in as given.
    db::TParamValues v{{"Nome", p.Nome},
                       {"DocumentoTipo", p.DocumentoTipo},
                       {"DocumentoNumero", p.DocumentoNumero},
                       {"CPF", NuloSeEmBranco(p.CPF)},
                       {"Telefone", NuloSeEmBranco(p.Telefone)},
                       {"Sexo", p.Sexo},
                       {"GrauRelacionamento", p.GrauRelacionamento},
                       {"Brasileiro", p.Brasileiro},
                       {"DataNascimento", p.DataNascimento}};
    try {
        // An Id of 0 marks a new passenger. The UPDATE leaves Pessoa_Id alone, so editing cannot
        // move a passenger to another buyer.
        if (p.Id != 0) {
            v.emplace_back("Id", p.Id);
            Executar("UPDATE PessoaPassageiro SET Nome = :Nome, DocumentoTipo = :DocumentoTipo,"
                     " DocumentoNumero = :DocumentoNumero, CPF = :CPF, Telefone = :Telefone, Sexo = :Sexo,"
                     " GrauRelacionamento = :GrauRelacionamento, Brasileiro = :Brasileiro,"
                     " DataNascimento = :DataNascimento WHERE Id = :Id",
                     v);
        } else {
            v.emplace_back("Pessoa_Id", p.Pessoa_Id);
            Executar("INSERT INTO PessoaPassageiro (Pessoa_Id, Nome, DocumentoTipo, DocumentoNumero, CPF, Telefone,"
                     " Sexo, GrauRelacionamento, Brasileiro, DataNascimento) VALUES (:Pessoa_Id, :Nome, :DocumentoTipo,"
                     " :DocumentoNumero, :CPF, :Telefone, :Sexo, :GrauRelacionamento, :Brasileiro, :DataNascimento)",
                     v);
        }
    } catch (const std::exception& e) {
        // Only a failed write gets this prefix. The duplicate messages are raised before the try
        // and reach the user as they are.
        GerarErro(std::string("Erro ao cadastrar/atualizar pessoa passageiro: ") + e.what());
    }
}

rtl::Variant TSMPessoa::ConsultaPassageiro(std::int32_t pPessoa_Id)
{
    // Brasileiro is returned as a word for display, and whatever is not 1, a NULL included, reads
    // 'Não'. InsereAlteraPassageiro expects the field's own value back, not this word.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Id, Pessoa_Id, Nome, DocumentoTipo, DocumentoNumero, CPF, Telefone, Sexo, GrauRelacionamento,"
        " IF(Brasileiro = 1, 'Sim', 'Não') AS Brasileiro, DataNascimento"
        " FROM PessoaPassageiro WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id",
        {{"Pessoa_Id", pPessoa_Id}});
}

void TSMPessoa::ExcluirPassageiro(std::int32_t pPassageiro_Id)
{
    // Takes the passenger's own Id, not the buyer's. An Id without a row deletes nothing, which
    // SQL does not treat as an error.
    Executar("DELETE FROM PessoaPassageiro WHERE Id = :Id", {{"Id", pPassageiro_Id}});
}

rtl::Variant TSMPessoa::PessoaDependente(const std::string& NumDoc)
{
    // The single CPF value fills the :CPF of both halves of the UNION. It is compared as text, so
    // NumDoc has to be written as the column stores it.
    return KorvaneServidor->ResultOleVariant(kSqlDependentes, {{"CPF", NumDoc}});
}

rtl::Variant TSMPessoa::DadosPassageiro(std::int32_t Id)
{
    // The inner join gives no row for a person without a natural-person record, even when the
    // Pessoa row exists.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Pessoa.Id, Pessoa.Nome, Pessoa.Telefone1, PessoaFisica.CPF, PessoaFisica.RG"
        " FROM Pessoa JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id WHERE Pessoa.Id = :Id",
        {{"Id", Id}});
}

void TSMPessoa::dspDependenteBeforeGetRecords(rtl::Variant& OwnerData)
{
    DSServerModuleCreate();
    // The query object is shared between calls, so the previous result is closed before the
    // statement is replaced. The parameters belong to the statement and are therefore assigned
    // after SetSQL and before Open.
    QDependente.Close();
    QDependente.SetSQL("SELECT * FROM PessoaDependente WHERE PessoaFisica_Id = :PessoaFisica_Id ORDER BY Id");
    // OwnerData holds the id of the natural-person row, not of Pessoa. A NULL is passed as an
    // empty text, so the query still runs.
    db::AssignParams(QDependente.Params(), {{"PessoaFisica_Id", OwnerData.IsNull() ? std::string() : OwnerData.AsString()}});
    QDependente.Open();
}

rtl::Variant TSMPessoa::CarregarContaReembolso(std::int32_t pPessoa_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlContaReembolso, {{"Pessoa_Id", pPessoa_Id}});
}

// Registers a person from the passenger object when Id is 0, in three tables that succeed or fail
// together; with any other Id it only refreshes the name, the usual name and the phone.
void TSMPessoa::InserirPessoaPassageiro(const std::shared_ptr<TPessoaPassageiro>& Passageiro)
{
    ParametroInformado(Passageiro, "Passageiro");
    const TPessoaPassageiro& p = *Passageiro;
    NaTransacao([&] {
        if (p.Id != 0) {
            // An existing person keeps its natural-person row and situation history: only Pessoa changes.
            Executar("UPDATE Pessoa SET Nome = :Nome, NomeUsual = :NomeUsual, Telefone1 = :Telefone WHERE Id = :Id",
                     {{"Nome", p.Nome}, {"NomeUsual", p.NomeUsual}, {"Telefone", p.Telefone}, {"Id", p.Id}});
            // Leaves the lambda, not the method: NaTransacao then commits the UPDATE, and the
            // inserts below are skipped.
            return;
        }
        Executar("INSERT INTO Pessoa (Nome, NomeUsual, Telefone1, eMailWeb, Tipo, eCliente)"
                 " VALUES (:Nome, :NomeUsual, :Telefone, :Email, :Tipo, :eCliente)",
                 {{"Nome", p.Nome},
                  {"NomeUsual", p.NomeUsual},
                  {"Telefone", p.Telefone},
                  {"Email", p.Email},
                  {"Tipo", p.Tipo},
                  {"eCliente", p.eCliente}});
        // Read right after the insert into Pessoa, as the natural-person row and the situation
        // both need this id and inserting them can generate others.
        const std::int32_t novo = UltimoIdInserido();
        Executar("INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG) VALUES (:Pessoa_Id, :CPF, :RG)",
                 {{"Pessoa_Id", novo}, {"CPF", p.CPF_CNPJ}, {"RG", p.RG_IE}});
        // The situation comes from the object, while the date and time are the database server's.
        // This first history line is written for a new person only.
        Executar("INSERT INTO PessoaSituacao (Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs)"
                 " VALUES (:Usuario_Id, :Pessoa_Id, :Situacao, CURRENT_DATE, CURRENT_TIME, 'Cadastro simplificado')",
                 {{"Usuario_Id", p.Usuario_Id}, {"Pessoa_Id", novo}, {"Situacao", p.Situacao}});
    });
}
