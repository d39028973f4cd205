/*
 * Turns entities into SQL statements and rows back into entities, guided by the description each
 * class gives of itself. On the load side a SELECT is put together and opened, and SetarDados
 * copies the current row into the fields, marking on the entity which ones came from NULL. On the
 * save side Salvar picks insert or update by the key, Valor turns each written column into a
 * parameter and a history text, and Executar runs the statement. History rows follow on the same
 * connection, after the main statement has reported exactly one row. Nothing here opens or ends a
 * transaction, so grouping those writes is up to the caller.
 */
#include "orm/uZuORM.GenericDao.h"

#include "common/ZuUtils.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ResultData.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdio>
#include <vector>

namespace orm {

namespace {

// The integer columns whose 0 is written as 0 rather than NULL (exact names, letter case counting).
const std::vector<std::string> kColunasFlag = {"Confirmada", "Confirmado",     "Ativo",           "Ativado",
                                               "Informatizada", "Cortesia", "CobrarComissao", "DevolverTaxaEmb",
                                               "CobrarMulta"};

// The nine columns are bound by position in GravarHistorico, so a change of their order here needs
// the same change there.
const std::string kHistorico = "INSERT INTO Historico.Historico(Usuario, Entidade, Atributo, Chave, Operacao,  Tipo, "
                               "Valor, DataOperacao, HoraOperacao) VALUES (?,?,?,?,?,?,?,?,?)";
const std::string kInclusao = "Inclusão";
const std::string kAlteracao = "Alteração";

// Blanks and control characters only (what Trim removes).
bool EmBranco(const std::string& s)
{
    // The bytes are taken as unsigned: where char is signed, the bytes of accented letters would
    // be negative and count as blank. An empty text is blank too.
    for (unsigned char c : s)
        if (c > ' ')
            return false;
    return true;
}

// Two decimals, ties half away from zero (12.3456 -> 12.35, -0.125 -> -0.13).
rtl::Currency DuasCasas(rtl::Currency c)
{
    // Raw counts ten-thousandths and % keeps the sign of the value. 12.3456 is raw 123456: resto
    // 56, r 123400, then 123500. -0.125 is raw -1250: resto -50, r -1200, then -1300.
    const std::int64_t raw = c.Raw();
    const std::int64_t resto = raw % 100;
    std::int64_t r = raw - resto;
    if (resto >= 50)
        r += 100;
    else if (resto <= -50)
        r -= 100;
    return rtl::Currency::FromRaw(r);
}

// A property loaded from a NULL column that still holds the value the NULL gave it (0, an empty or blank
// text, false, the zero date-time): it is written as NULL again, so that a load and a save keep a NULL
// time, amount or flag instead of turning it into midnight or 0.
bool AindaNulo(const TZuEntidadeGenerica& e, const TPropriedade& p)
{
    // An entity that was not loaded, or a property whose column held a value, stops here, so its
    // zeros follow the ordinary rules of Valor.
    if (!e.CarregadoNulo(p))
        return false;
    switch (p.Genero()) {
    case TGenero::Inteiro: return p.LerInteiro(e) == 0;
    case TGenero::Texto: return EmBranco(p.LerTexto(e));
    case TGenero::Booleano: return !p.LerBooleano(e);
    case TGenero::Real: return p.LerReal(e) == 0;
    case TGenero::Moeda: return p.LerMoeda(e) == rtl::Currency();
    case TGenero::DataHora: return p.LerDataHora(e).Value == 0;
    default: return false;
    }
}

const TDescricaoEntidade& DescricaoComChave(const TZuEntidadeGenerica& e)
{
    // Stops an object described only by the base class, which has no key, before a caller
    // dereferences Chave().
    const TDescricaoEntidade& d = e.Descricao();
    if (!d.Chave())
        throw rtl::Exception("Entidade " + d.Classe() + " sem chave");
    return d;
}

std::int64_t Executar(db::Connection& c, const std::string& sql, const std::vector<const db::TParam*>& params,
                      std::uint64_t* novaChave = nullptr)
{
    db::detail::Execution exec;
    c.Execute(sql, params, exec, "TFDQuery", false);
    if (novaChave)
        *novaChave = exec.lastInsertId;
    return exec.rowsAffected;
}

// The history rows of every ffHistory column, with the values as this statement wrote them.
void GravarHistoricos(const TZuEntidadeGenerica& e, const TDescricaoEntidade& d, const std::string& operacao,
                      std::int32_t chave, bool insercao, db::Connection& c)
{
    if (d.ComHistorico().empty())
        return;
    const std::int32_t usuario = e.UsuarioHistorico();
    for (const TColuna* col : d.ComHistorico()) {
        // Computed again with the same insercao flag as the statement, because the flag changes
        // the value: an update that writes 12.3456 as 12.35 must also log 12.35.
        TValorColuna v = TGenericDao::Valor(e, *col, insercao);
        TGenericDao::GravarHistorico(usuario, *col->campo, operacao, d.Tabela(), v.texto, v.tipo, chave, c);
    }
}

// The values of the written columns, in order, and their parameters (room left for the UPDATE's key).
void ValoresGravados(const TZuEntidadeGenerica& e, const TDescricaoEntidade& d, bool insercao,
                     std::vector<TValorColuna>& valores, std::vector<const db::TParam*>& params)
{
    const auto& gravadas = d.Gravadas();
    // This reservation is required, not just faster: params keeps pointers into valores, and a
    // reallocation during the loop would leave the earlier ones dangling.
    valores.reserve(gravadas.size());
    params.reserve(gravadas.size() + 1);
    for (const TColuna* c : gravadas) {
        valores.push_back(TGenericDao::Valor(e, *c, insercao));
        params.push_back(&valores.back().valor);
    }
}

} // namespace

std::string TGenericDao::Montar(const TDescricaoEntidade& d, TCondicao condicao)
{
    if (condicao.Texto().empty())
        return d.Select();
    std::string s;
    // The 7 is the length of " WHERE " with both its spaces.
    s.reserve(d.Select().size() + 7 + condicao.Texto().size());
    s.append(d.Select()).append(" WHERE ").append(condicao.Texto());
    return s;
}

std::string TGenericDao::MontarSelect(const TZuEntidadeGenerica& entidade, TCondicao condicao)
{
    return Montar(entidade.Descricao(), condicao);
}

void TGenericDao::AbrirSelect(const TZuEntidadeGenerica& entidade, db::Query& query, TCondicao condicao,
                              const db::TParamValues& valores)
{
    query.SetSQL(MontarSelect(entidade, condicao));
    db::AssignParams(query.Params(), valores);
    query.Open();
}

std::string TGenericDao::NomeTabela(const TZuEntidadeGenerica& entidade) { return entidade.Descricao().Tabela(); }

std::int32_t TGenericDao::ObterUsuarioHistorico(const TZuEntidadeGenerica& entidade)
{
    return entidade.UsuarioHistorico();
}

std::string TGenericDao::ValorChaveObjeto(const TZuEntidadeGenerica& entidade)
{
    const TColuna* chave = DescricaoComChave(entidade).Chave();
    return rtl::IntToStr(chave->propriedade->LerInteiro(entidade));
}

TValorColuna TGenericDao::Valor(const TZuEntidadeGenerica& e, const TColuna& coluna, bool insercao)
{
    // The parameter stays NULL unless a case below sets it, while texto is filled separately for
    // the history. An ordinary integer column holding 0 therefore binds NULL but logs "0". The
    // tipo numbers are what the history row stores in its Tipo column.
    TValorColuna v;
    const TPropriedade& p = *coluna.propriedade;
    switch (coluna.campo->Tipo()) {
    case ftString:
    case ftWideString: {
        v.tipo = 1;
        v.texto = p.LerTexto(e);
        // Empty or blank text is bound as NULL; other text is bound whole, without trimming.
        if (!EmBranco(v.texto))
            v.valor.SetAsString(v.texto);
        break;
    }
    case ftInteger: {
        v.tipo = 2;
        const std::int32_t i = p.LerInteiro(e);
        v.texto = rtl::IntToStr(i);
        // Zero becomes NULL here except in the listed columns: 0 in Ativo is written as 0.
        if (i != 0 || StrNaLista(coluna.campo->Name(), kColunasFlag))
            v.valor.SetAsInteger(i);
        break;
    }
    case ftBoolean: {
        v.tipo = 4;
        const std::int32_t b = p.LerBooleano(e) ? -1 : 0;
        v.texto = rtl::IntToStr(b);
        // False is bound as 0, not NULL, unless the check after the switch finds it was loaded
        // from NULL.
        v.valor.SetAsInteger(b);
        break;
    }
    case ftFloat:
    case ftCurrency: {
        v.tipo = 3;
        // A double is inserted unrounded, yet updated through Currency with two decimals: 12.3456
        // goes in as 12.3456 and is updated as 12.35. A Currency field takes the other branch in
        // both cases and keeps its four decimals on insert.
        if (p.Genero() == TGenero::Real && insercao) {
            const double d = static_cast<double>(p.LerReal(e));
            v.texto = rtl::FloatToStr(d);
            v.valor.SetAsFloat(d);
        } else {
            // Money is bound as its exact decimal; an update keeps two decimals.
            rtl::Currency c = p.LerMoeda(e);
            if (!insercao)
                c = DuasCasas(c);
            v.texto = rtl::FloatToStr(c.ToExtended());
            v.valor.SetAsBCD(c);
        }
        break;
    }
    case ftDate:
    case ftDateTime: {
        v.tipo = 5;
        const rtl::TDateTime d = p.LerDataHora(e);
        v.texto = rtl::DateToStr(d);
        // A zero date-time means no date and leaves the parameter NULL.
        if (d.Value != 0)
            v.valor.SetAsDate(rtl::DateOf(d));
        break;
    }
    case ftTime: {
        v.tipo = 6;
        const rtl::TDateTime t = p.LerDataHora(e);
        v.texto = rtl::TimeToStr(t);
        // Unlike a date, zero is a real time, midnight, and is written. Only a time loaded from
        // NULL and still zero goes back to NULL, further down.
        v.valor.SetAsTime(rtl::TimeOf(t));
        break;
    }
    case ftObject: {
        v.tipo = 10;
        // An absent nested entity writes NULL and an empty history text.
        if (const TZuEntidadeGenerica* aninhada = p.LerEntidade(e)) {
            // Only the key of the nested entity is written. The nested entity itself is not saved
            // here, so it needs its key beforehand; a key of 0 is bound as 0.
            const TColuna* chave = DescricaoComChave(*aninhada).Chave();
            const std::int32_t k = chave->propriedade->LerInteiro(*aninhada);
            v.texto = rtl::IntToStr(k);
            v.valor.SetAsInteger(k);
        }
        break;
    }
    default: break; // refused when the description was built
    }
    // Comes after the switch so that it also overrides the cases that bind zero: listed flags,
    // booleans and times. The history text is left as it was.
    if (!v.valor.IsNull() && AindaNulo(e, p))
        v.valor.Clear();
    // A NULL carries no value to show its type, so the column's type is given. An ftObject column
    // holds the nested key, hence integer.
    if (v.valor.IsNull())
        v.valor.DataType = coluna.campo->Tipo() == ftObject ? ftInteger : coluna.campo->Tipo();
    return v;
}

bool TGenericDao::Inserir(TZuEntidadeGenerica& entidade, db::Connection& conexao)
{
    const TDescricaoEntidade& d = DescricaoComChave(entidade);
    std::vector<TValorColuna> valores;
    std::vector<const db::TParam*> params;
    ValoresGravados(entidade, d, true, valores, params);
    std::uint64_t novaChave = 0;
    // Any count other than one returns false, with the entity's key unchanged and no history
    // written.
    if (Executar(conexao, d.Insert(), params, &novaChave) != 1)
        return false;
    // The key comes from the insert's own answer: the LAST_INSERT_ID() of this statement.
    const auto chave = static_cast<std::int32_t>(novaChave);
    // Once the key is stored in the entity, a later Salvar takes the update path.
    d.Chave()->propriedade->Inteiro(entidade) = chave;
    GravarHistoricos(entidade, d, kInclusao, chave, true, conexao);
    return true;
}

bool TGenericDao::Alterar(TZuEntidadeGenerica& entidade, db::Connection& conexao)
{
    const TDescricaoEntidade& d = DescricaoComChave(entidade);
    std::vector<TValorColuna> valores;
    std::vector<const db::TParam*> params;
    ValoresGravados(entidade, d, false, valores, params);
    const std::int32_t chave = d.Chave()->propriedade->LerInteiro(entidade);
    // The key's '?' is the last one in the UPDATE, so its parameter is pushed after the values. It
    // is a local that params points to, and must live until Executar returns.
    db::TParam pChave("");
    pChave.SetAsInteger(chave);
    params.push_back(&pChave);
    // An UPDATE that reports no row, or more than one, returns false and leaves no history;
    // nothing is undone here.
    if (Executar(conexao, d.Update(), params) != 1)
        return false;
    GravarHistoricos(entidade, d, kAlteracao, chave, false, conexao);
    return true;
}

void TGenericDao::Salvar(TZuEntidadeGenerica& entidade, db::Connection& conexao)
{
    const TDescricaoEntidade& d = DescricaoComChave(entidade);
    // Key 0 means the entity is not stored yet. Failure becomes an exception here, whereas Inserir
    // and Alterar return false.
    if (d.Chave()->propriedade->LerInteiro(entidade) != 0) {
        if (!Alterar(entidade, conexao))
            throw rtl::Exception(ErroAlterar);
    } else if (!Inserir(entidade, conexao)) {
        throw rtl::Exception(ErroCadastrar);
    }
}

void TGenericDao::GravarHistorico(std::int32_t usuario, const FieldDefs& campo, const std::string& operacao,
                                  const std::string& tabela, const std::string& valor, std::int32_t tipo,
                                  std::int32_t chave, db::Connection& conexao)
{
    // Date and time of the application server's own clock.
    const rtl::TDateTime agora = rtl::Now();
    // The clock is read for each history row, so rows of one save may differ by a second.
    // Milliseconds are dropped and parts are zero-padded: 9 h 5 min gives "09:05:00".
    int ano, mes, dia, hora, minuto, segundo, ms;
    rtl::DecodeDateTime(agora, ano, mes, dia, hora, minuto, segundo, ms);
    char data[16], horario[16];
    std::snprintf(data, sizeof data, "%04d-%02d-%02d", ano, mes, dia);
    std::snprintf(horario, sizeof horario, "%02d:%02d:%02d", hora, minuto, segundo);

    db::TParam p[9] = {db::TParam(""), db::TParam(""), db::TParam(""), db::TParam(""), db::TParam(""),
                       db::TParam(""), db::TParam(""), db::TParam(""), db::TParam("")};
    p[0].SetAsInteger(usuario);
    p[1].SetAsString(tabela);
    p[2].SetAsString(campo.Name());
    p[3].SetAsInteger(chave);
    p[4].SetAsString(operacao);
    p[5].SetAsInteger(tipo);
    p[6].SetAsString(valor);
    p[7].SetAsString(data);
    p[8].SetAsString(horario);
    const std::vector<const db::TParam*> params = {&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]};
    Executar(conexao, kHistorico, params);
}

void TGenericDao::SetarDados(TZuEntidadeGenerica& entidade, const data::TDataSet& dataset)
{
    const TDescricaoEntidade& d = entidade.Descricao();
    // Without a row the fields read as NULL but say nothing of the columns: the entity is a new one.
    const bool comLinha = !dataset.IsEmpty();
    const int n = dataset.FieldCount();
    for (int i = 0; i < n; ++i) {
        const data::TField& f = dataset.Fields(i);
        // Columns are matched to properties by display name, ignoring case, so an alias in the
        // SELECT decides which field is filled. Columns without a matching property are skipped.
        const TPropriedade* p = d.Procurar(f.DisplayName());
        if (!p)
            continue;
        // The old mark goes first, so reloading the same entity neither keeps a stale NULL nor
        // lists a property twice.
        std::erase(entidade.FNulos, p);
        if (comLinha && f.IsNull())
            entidade.FNulos.push_back(p);
        // The property's kind, not the column's type, chooses the conversion. A NULL still
        // overwrites the field, so no value from an earlier load remains.
        switch (p->Genero()) {
        case TGenero::Inteiro: p->Inteiro(entidade) = f.AsInteger(); break;
        case TGenero::Texto: p->Texto(entidade) = f.AsString(); break;
        case TGenero::Booleano: p->Booleano(entidade) = !f.IsNull() && f.AsFloat() == 1.0; break;
        case TGenero::Real: p->Real(entidade) = f.AsFloat(); break;
        // Money exactly, not through a double.
        case TGenero::Moeda: p->Moeda(entidade) = f.AsCurrency(); break;
        case TGenero::DataHora: p->DataHora(entidade) = rtl::TDateTime(f.AsFloat()); break;
        default: break; // entities, lists and other kinds are the caller's to load
        }
    }
}

} // namespace orm
