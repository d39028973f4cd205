// TSMPessoa: the simplified registration. One form registers a new customer or corrects a known one,
// in one transaction on the session's write connection: the person rows, the benefit registration,
// the sex by first name, the situation of a new registration, the registration-score items and the
// privacy-log row that lists every changed field. Nothing of a failed call stays.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pessoa.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/CadastroClienteSql.h"
#include "modules/pessoa/ValorNulo.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>


using namespace pessoa;

namespace {

// Finds the person by Id or document, reads the stored values into a Guardado, sets them against
// the form in Comparar and writes according to the outcome. One Comparacao object carries that
// outcome through the call: its rows become the score items, its flag decides whether the person
// rows are updated, and its text becomes the log row. Both published methods lead to the same
// worker, where the v2 flag selects the generation. Comparar appends to the Comparacao, so it must
// run at most once per call; on the update path it runs before the UPDATE statements, on the
// insert path after the new rows exist.
const char* const kSistema = "ZGV XE";
const char* const kAlteracao = "Alteração";
const char* const kCadastro = "Cadastro";
const char* const kResidencial = "Residencial";


// The form has one field for either kind of person: CPF_CNPJ fills CNPJ here and RG_IE fills
// InscricaoEstadual.
const char* const kSqlAtualizarJuridica =
    "UPDATE PessoaJuridica SET CNPJ = :CNPJ, InscricaoEstadual = :IE WHERE Pessoa_Id = :Pessoa_Id";
// A legal person's form carries its residential address only.
const char* const kSqlAtualizarEnderecoJuridica =
    "UPDATE PessoaEndereco SET Numero = :Numero, Complemento = :Complemento, Logradouro = :Logradouro,"
    " Bairro = :Bairro, CEP = :CEP WHERE Pessoa_Id = :Pessoa_Id AND Tipo = 'Residencial'";

// TipoPessoa is fixed at '0' on insert, and the update above leaves that column alone.
const char* const kSqlInserirJuridica =
    "INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual, TipoPessoa) VALUES (:Pessoa_Id, :CNPJ, :IE, '0')";

// An empty kind counts as a natural person. Any other text than "Fisica" gives false and would be
// handled as a legal person, so GravarPessoaSimplificada refuses unknown kinds before it calls
// this.
bool Fisica(const TPessoaPassageiro& p) { return p.Tipo.empty() || p.Tipo == "Fisica"; }

// The person's values as stored before this call. `achou` tells a missing row from a row whose
// fields are blank; while it is false, a correction has nothing to be compared with and yields no
// items.
struct Guardado {
    bool achou = false;
    std::string Nome, Telefone, Celular, Email, Sexo, CPF, RG, EstadoCivil, CEP, Logradouro, Bairro, Numero;
    std::int32_t Profissao = 0, Localidade = 0;
    rtl::TDateTime DataNascimento{};
};

// A zero date becomes empty text, so Campo sees it as absent and not as a real day. Only day,
// month and year are kept: two values on the same day with different times compare as equal.
std::string Data(rtl::TDateTime d) { return d.Value == 0 ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", d); }

// The item list, the change flag and the change text of one registration.
class Comparacao {
public:
    // The columns must be defined before CreateDataSet builds the in-memory set, and rows can be
    // appended only after that.
    Comparacao()
    {
        // Item leaves this column unfilled. InserirPontuacaoCadastroCliente uses the id of the
        // header it has just inserted and does not read it from here.
        itens.FieldDefs().Add("CadastroClientePontuacao_Id", data::ftInteger);
        itens.FieldDefs().Add("Campo", data::ftString, 100);
        itens.FieldDefs().Add("Acao", data::ftString, 50);
        itens.FieldDefs().Add("Preenchido", data::ftBoolean);
        itens.CreateDataSet();
    }

    // Rows in the order of the comparisons. The score insert rewinds the set first, so the cursor
    // position left by the last Append does not matter.
    data::TClientDataSet itens;
    // Set by any difference found in a correction. It stays false for a new registration, which is
    // how the log title tells the two apart.
    bool alterou = false;
    // Set once Comparar has run, even when it found nothing, so that the later step does not
    // append the same rows again.
    bool feita = false;
    // Lines separated by CR LF. While it is empty, no privacy-log row is written.
    std::string texto;
    bool comTexto = true; // the earlier generation builds no change text

    // Adds one row per call and does not look for an earlier row with the same name; Post
    // completes the row before the next Append.
    void Item(const char* campo, const char* acao, bool preenchido)
    {
        itens.Append();
        itens.FieldByName("Campo").SetAsString(campo);
        itens.FieldByName("Acao").SetAsString(acao);
        itens.FieldByName("Preenchido").SetAsBoolean(preenchido);
        itens.Post();
    }

    // With the label "Nome", old value Ana and new value Bia, this adds "Alterou o Nome de: Ana
    // para: Bia". The check on comTexto sits here so that callers can set the flag and the items
    // alike for both generations.
    void Linha(const std::string& rotulo, const std::string& antigo, const std::string& novo)
    {
        if (comTexto) texto += "Alterou o " + rotulo + " de: " + antigo + " para: " + novo + "\r\n";
    }

    // A field with an item row: inserted, removed or changed. `linha` false: a change writes no line
    // (the e-mail, which this method never writes).
    void Campo(const char* campo, const std::string& rotulo, const std::string& antigo, const std::string& novo,
               bool linha = true)
    {
        // For text, presence means not empty. From "" to "123" gives Inserir, from "123" to ""
        // gives Remover, from "123" to "456" gives Alterar, and two equal values give no row.
        CampoPresenca(campo, rotulo, antigo, !antigo.empty(), novo, !novo.empty(), antigo != novo, linha);
    }

    // Takes presence and difference as separate arguments for values whose text is never empty: an
    // id of 0 means none, yet its text is "0".
    void CampoPresenca(const char* campo, const std::string& rotulo, const std::string& antigo, bool temAntigo,
                       const std::string& novo, bool temNovo, bool difere, bool linha = true)
    {
        // Presence is tested before difference, because a value that appears or disappears also
        // differs and would otherwise be recorded as Alterar.
        if (!temAntigo && temNovo) {
            Item(campo, "Inserir", true);
            alterou = true;
        } else if (temAntigo && !temNovo) {
            Item(campo, "Remover", false);
            alterou = true;
        } else if (difere) {
            Item(campo, "Alterar", temNovo);
            alterou = true;
            if (linha) Linha(rotulo, antigo, novo);
        }
    }

    // A field that only marks the change and writes its line.
    void SoTexto(const std::string& rotulo, const std::string& antigo, const std::string& novo)
    {
        // Equal values must leave the flag as it is, since an earlier field may already have set
        // it. A real difference sets it without an item row, so a changed profession alone is
        // enough to trigger the update.
        if (antigo == novo) return;
        alterou = true;
        Linha(rotulo, antigo, novo);
    }
};

// Fills the item list, the change flag and the change text from the form and the stored values.
void Comparar(Comparacao& c, TPessoaPassageiro& p, const Guardado& g, bool v2)
{
    // Only the flag is reset here. The item rows and the text are kept, so a second run on the
    // same object would double the rows.
    c.alterou = false;
    c.feita = true;
    const TPessoaEndereco vazio;
    const TPessoaEndereco& e = p.Endereco ? *p.Endereco : vazio;
    const bool fisica = Fisica(p);

    // The form's TipoCadastro picks the branch, whether or not a stored person was found. This
    // branch adds rows but leaves the change flag false and writes no text.
    if (p.TipoCadastro != kAlteracao) {
        // New registration: every field inserted, filled or not.
        if (v2) {
            // A legal person gets no rows for CPF, sex or birth date in this generation: 6 rows in
            // all, against 9 for a natural person. The earlier generation writes 9 rows for either
            // kind.
            if (fisica) {
                c.Item("CPF", "Inserir", !p.CPF_CNPJ.empty());
                c.Item("Sexo", "Inserir", !p.Genero.empty());
                c.Item("DataNascimento", "Inserir", p.DataNascimento.Value > 0);
            }
            c.Item("Nome", "Inserir", !p.Nome.empty());
            c.Item("Telefone", "Inserir", !p.Telefone.empty());
            c.Item("Celular", "Inserir", !p.Celular.empty());
            c.Item("Email", "Inserir", !p.Email.empty());
            c.Item("Documento", "Inserir", !p.RG_IE.empty());
        } else {
            c.Item("CPF", "Inserir", !p.CPF_CNPJ.empty());
            c.Item("Nome", "Inserir", !p.Nome.empty());
            c.Item("Telefone", "Inserir", !p.Telefone.empty());
            c.Item("Celular", "Inserir", !p.Celular.empty());
            c.Item("Email", "Inserir", !p.Email.empty());
            c.Item("Documento", "Inserir", !p.RG_IE.empty());
            c.Item("Sexo", "Inserir", !p.Genero.empty());
            c.Item("DataNascimento", "Inserir", p.DataNascimento.Value > 0);
        }
        c.Item("Localidade_id", "Inserir", e.Localidade_Id > 0);
    } else if (g.achou) {
        // Both dates go through the same formatting, so they are compared as the text that the
        // change line will show.
        const std::string nascAntigo = Data(g.DataNascimento), nascNovo = Data(p.DataNascimento);
        auto nascimento = [&] { c.Campo("DataNascimento", "Data de Nascimento", nascAntigo, nascNovo); };
        auto localidade = [&] {
            c.CampoPresenca("Localidade_Id", "Localidade", rtl::IntToStr(g.Localidade), g.Localidade != 0,
                            rtl::IntToStr(p.Localidade_Id), e.Localidade_Id != 0, g.Localidade != p.Localidade_Id);
        };
        // The groups are lambdas because both generations compare the same fields but in a
        // different order, and that order is the order of the item rows and of the text lines.
        auto pessoais = [&] {
            c.Campo("Nome", "Nome", g.Nome, p.Nome);
            c.Campo("Telefone", "Telefone", g.Telefone, p.Telefone);
            c.Campo("Celular", "Celular", g.Celular, p.Celular);
            c.Campo("Email", "Email", g.Email, p.Email, false);
        };
        auto soTexto = [&] {
            c.SoTexto("Profissão", rtl::IntToStr(g.Profissao), rtl::IntToStr(p.Profissao_Id));
            c.SoTexto("Estado Civil", g.EstadoCivil, p.EstadoCivil);
        };
        auto endereco = [&] {
            c.SoTexto("CEP", g.CEP, e.CEP);
            c.SoTexto("Logradouro", g.Logradouro, e.Logradouro);
            c.SoTexto("Bairro", g.Bairro, e.Bairro);
            c.SoTexto("Numero", g.Numero, e.Numero);
        };
        // Here the personal document, sex, birth date, profession and marital status are compared
        // for a natural person only; the earlier generation below compares them whatever the kind.
        if (v2) {
            if (fisica) {
                c.Campo("CPF", "CPF", g.CPF, p.CPF_CNPJ);
                c.Campo("Documento", "Documento", g.RG, p.RG_IE);
                c.Campo("Sexo", "Sexo", g.Sexo, p.Genero);
                nascimento();
                soTexto();
            }
            pessoais();
            localidade();
            endereco();
        } else {
            c.Campo("CPF", "CPF", g.CPF, p.CPF_CNPJ);
            pessoais();
            c.Campo("Documento", "Documento", g.RG, p.RG_IE);
            c.Campo("Sexo", "Sexo", g.Sexo, p.Genero);
            nascimento();
            localidade();
            soTexto();
            endereco();
        }
    }
    // Replaces whatever score header the form brought with a fresh one, in every branch. The form
    // is the caller's object, so the caller sees the reset.
    p.Pontuacao = TCadastroClientePontuacao{};
}

// Reads the current row of the query. With no row it returns the defaults and `achou` false,
// before any field is touched. The field names must match the columns that kSqlGuardado selects.
Guardado LerGuardado(db::Query& q)
{
    Guardado g;
    if (q.IsEmpty()) return g;
    g.achou = true;
    auto s = [&](const char* f) { return q.FieldByName(f).AsString(); };
    g.Nome = s("Nome");
    g.Telefone = s("Telefone");
    g.Celular = s("Celular");
    g.Email = s("Email");
    g.Sexo = s("Sexo");
    g.CPF = s("CPF");
    g.RG = s("RG");
    g.EstadoCivil = s("ESTADOCIVIL");
    g.CEP = s("CEP");
    g.Logradouro = s("Logradouro");
    g.Bairro = s("Bairro");
    g.Numero = s("Numero");
    g.Profissao = q.FieldByName("PROFISSAO_ID").AsInteger();
    g.Localidade = q.FieldByName("Localidade_Id").AsInteger();
    g.DataNascimento = q.FieldByName("DataNascimento").AsDateTime();
    return g;
}

} // namespace

// Hands over the form twice, as a reference for the worker and as the shared pointer that the
// called methods take. Both name the same object, so an Id set by the worker is seen by those
// methods.
void TSMPessoa::InserirAtualizarPessoaSimplificadaV2(std::shared_ptr<TPessoaPassageiro>& Pessoa,
                                                     const std::shared_ptr<TSessao>& Sessao)
{
    GravarPessoaSimplificada(ParametroInformado(Pessoa, "Pessoa"), Pessoa, Sessao, true);
}

// Runs the same worker without a session and with v2 false: no change text is built, no
// privacy-log row is written, and the benefit methods called are the ones without the user id.
void TSMPessoa::InserirAtualizarPessoaSimplificada(std::shared_ptr<TPessoaPassageiro>& Pessoa)
{
    GravarPessoaSimplificada(ParametroInformado(Pessoa, "Pessoa"), Pessoa, nullptr, false);
}

// Does the whole registration for both generations. `p` and `objeto` must be the same form,
// because the new Id is written through `p` and then read through `objeto` by the address, student
// and score steps.
void TSMPessoa::GravarPessoaSimplificada(TPessoaPassageiro& p, const std::shared_ptr<TPessoaPassageiro>& objeto,
                                         const std::shared_ptr<TSessao>& Sessao, bool v2)
{
    // Refused before anything is written: a form that names no person (its rows would go to person 0,
    // or its situation to the person this session inserted last) and a person kind that is neither.
    if (p.Id == 0 && p.CPF_CNPJ.empty()) GerarErro("Informe o CPF ou CNPJ do cliente.");
    if (!p.Tipo.empty() && p.Tipo != "Fisica" && p.Tipo != "Juridica")
        GerarErro("Tipo de pessoa inválido: " + p.Tipo);

    Comparacao c;
    c.comTexto = v2;
    const bool fisica = Fisica(p);
    // A form without an address is read as a blank one, so the code below needs no null checks.
    // `e` may refer to this local, which therefore has to live as long as `e` does.
    const TPessoaEndereco vazio;
    const TPessoaEndereco& e = p.Endereco ? *p.Endereco : vazio;
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    // Opened outside the try, so a failed start does not reach the Rollback. The score insert
    // opens its own transaction inside this one, and its rows become final only with the commit at
    // the end.
    conexao->StartTransaction();
    try {
        // An Id sent in the form wins and the document is not looked up. Otherwise the document
        // decides: a result of 0 means nobody has it and leads to the insert path, any other
        // result to the update path.
        if (p.Id == 0) p.Id = Pessoa_Id(p.CPF_CNPJ);
        Guardado g;
        if (p.Id != 0) {
            // Update path: write only when the comparison found a difference.
            g = LerGuardado(*Abrir(true, kSqlGuardado, {{"Id", p.Id}}));
            // The stored values were read just before, so the comparison sees them as they were
            // before the updates below.
            Comparar(c, p, g, v2);
            if (c.alterou) {
                // The statement carries all its fields, not only the changed ones. A field the
                // form leaves blank is written as blank, so a caller must send the current values
                // of the fields it does not mean to change.
                Executar(kSqlAtualizarPessoa,
                         {{"Nome", NuloSeVazio(p.Nome)}, {"Telefone", NuloSeVazio(p.Telefone)},
                          {"Celular", NuloSeVazio(p.Celular)}, {"Id", p.Id}});
                if (fisica)
                    Executar(kSqlAtualizarFisica,
                             {{"RG", NuloSeVazio(p.RG_IE)},
                              {"CPF", NuloSeVazio(p.CPF_CNPJ)},
                              {"DataNascimento", NuloSeDataZero(p.DataNascimento)},
                              {"Sexo", p.Genero.empty() ? std::string("Não informado") : p.Genero},
                              {"Profissao_Id", NuloAbaixoDeUm(p.Profissao_Id)},
                              {"EstadoCivil", NuloSeVazio(p.EstadoCivil)},
                              {"Pessoa_Id", p.Id}});
                else {
                    Executar(kSqlAtualizarJuridica,
                             {{"CNPJ", NuloSeVazio(p.CPF_CNPJ)}, {"IE", NuloSeVazio(p.RG_IE)}, {"Pessoa_Id", p.Id}});
                    // This update touches an existing Residencial row and creates none; an address
                    // row for a person without one can come only from the address step further
                    // down.
                    if (v2)
                        Executar(kSqlAtualizarEnderecoJuridica,
                                 {{"Numero", NuloSeVazio(e.Numero)},
                                  {"Complemento", NuloSeVazio(e.Complemento)},
                                  {"Logradouro", NuloSeVazio(e.Logradouro)},
                                  {"Bairro", NuloSeVazio(e.Bairro)},
                                  {"CEP", NuloSeVazio(e.CEP)},
                                  {"Pessoa_Id", p.Id}});
                }
            }
        } else {
            // Insert path: a CPF/CNPJ that no person has.
            Executar(kSqlInserirPessoa, {{"Nome", NuloSeVazio(p.Nome)},
                                         {"Telefone", NuloSeVazio(p.Telefone)},
                                         {"Celular", NuloSeVazio(p.Celular)},
                                         {"Email", NuloSeVazio(p.Email)},
                                         {"Tipo", NuloSeVazio(p.Tipo)}});
            // Must follow the person insert directly: another insert on the connection could
            // replace the last generated id, and the rows below hang on this one.
            p.Id = UltimoIdInserido();
            // Only an empty type is filled in. A type the form already carries stays and decides
            // whether the situation and score steps below run.
            if (p.TipoCadastro.empty()) p.TipoCadastro = kCadastro;
            // This is the whole text of a new person, as the later comparison adds rows but no
            // lines for it.
            if (v2) c.texto += "Novo cadastro em nome de: " + p.Nome + "\r\n";
            if (fisica)
                Executar(kSqlInserirFisica,
                         {{"Pessoa_Id", p.Id},
                          {"RG", NuloSeVazio(p.RG_IE)},
                          {"CPF", NuloSeVazio(p.CPF_CNPJ)},
                          {"Sexo", v2 ? NuloSeVazio(p.Genero) : rtl::Variant(p.Genero)},
                          {"DataNascimento", NuloSeDataZero(p.DataNascimento)},
                          {"Profissao_Id", NuloAbaixoDeUm(p.Profissao_Id)},
                          {"EstadoCivil", NuloSeVazio(p.EstadoCivil)}});
            else
                Executar(kSqlInserirJuridica,
                         {{"Pessoa_Id", p.Id}, {"CNPJ", NuloSeVazio(p.CPF_CNPJ)}, {"IE", NuloSeVazio(p.RG_IE)}});
        }

        // Benefit; a registration that fails undoes the whole form.
        bool beneficio = true;
        // The kind is matched exactly; an empty or different text registers no benefit and leaves
        // `beneficio` true. A form that names the benefit but brings no data for it sends the
        // defaults.
        if (p.TipoBeneficiario == "Jovem") {
            const TPessoaJovem j = p.Jovem ? *p.Jovem : TPessoaJovem{};
            beneficio = v2 ? InserirAtualizarPessoaJovemV2(p.Id, p.Usuario_Id, j.NISNumero, j.DataEmissao,
                                                           j.DataVencimento, j.Situacao)
                           : InserirAtualizarPessoaJovem(p.Id, j.NISNumero, j.DataEmissao, j.DataVencimento);
        } else if (p.TipoBeneficiario == "Idoso") {
            // The same pattern as for Jovem: V2 also receives the user and the situation, which
            // the earlier method has no parameters for.
            const TPessoaIdoso i = p.Idoso ? *p.Idoso : TPessoaIdoso{};
            beneficio = v2 ? InserirAtualizarPessoaIdosoV2(p.Id, p.Usuario_Id, i.Renda.ToDouble(), p.CPF_CNPJ,
                                                           i.NumeroBeneficio, i.TipoDocumento, i.OrgaoEmissor,
                                                           i.Instituicao, i.EmiteGratuito, i.DataVencimento, i.Tipo,
                                                           i.Situacao)
                           : InserirAtualizarPessoaIdoso(p.Id, i.Renda.ToDouble(), p.CPF_CNPJ, i.NumeroBeneficio,
                                                         i.TipoDocumento, i.OrgaoEmissor, i.Instituicao,
                                                         i.EmiteGratuito, i.DataVencimento, i.Tipo);
        } else if (p.TipoBeneficiario == "Estudante") {
            InserirAtualizarDadosEstudante_New(objeto);
        }
        // Raised inside the try, so the handler below rolls back the person rows already written.
        if (!beneficio) GerarErro("Não foi possivel inserir os dados");

        // Needs the person rows in place, since it gets nothing but the id. It runs on both paths,
        // even when a correction found no difference.
        if (p.Genero.empty()) InserirGenero(p.Id);

        // A correction that changed nothing ends here without a score header: sending the same
        // "Alteração" form twice records the score once. A "Cadastro" passes even with the flag
        // false.
        if ((p.Id > 0 && c.alterou) || p.TipoCadastro == kCadastro) {
            // The situation marks the registration itself, so a correction adds none. Without a
            // benefit it is recorded as "Normal", otherwise under the benefit's own name, such as
            // "Idoso".
            if (p.TipoCadastro == kCadastro)
                InserirPessoaSituacao(p.Usuario_Id, p.Id, p.CPF_CNPJ,
                                      p.TipoBeneficiario.empty() ? std::string("Normal") : p.TipoBeneficiario,
                                      rtl::Now(), rtl::Now(), "Cadastro simplificado");
            if (e.Localidade_Id > 0) InserirAtualizarPessoaEndereco_New(objeto, kResidencial);
            // The update path compared already: its items and lines are written once.
            if (!c.feita) Comparar(c, p, g, v2);
            // Comes after the comparison, which fills the item set, and takes the person from the
            // form, whose Id is set by now on either path.
            InserirPontuacaoCadastroCliente(objeto, c.itens);
        }
        // The title follows the change flag, not the form's type. The row belongs to this
        // transaction, so a later failure removes it together with the changes it describes.
        if (v2 && !c.texto.empty())
            LogSistemaLGPD(p.Id, kSistema, c.alterou ? "LGPD - Atualização de cadastro" : "LGPD - Novo cadastro", c.texto,
                           Sessao);
        conexao->Commit();
    } catch (const std::exception& ex) {
        // Rolls back before raising the error again, so the transaction is closed when the caller
        // gets it. Only the message is passed on, not the original exception type. The rollback
        // covers the database; values already set in the form object, such as its Id, stay.
        conexao->Rollback();
        GerarErro(ex.what());
    }
}
