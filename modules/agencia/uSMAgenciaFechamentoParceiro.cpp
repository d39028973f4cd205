// TSMAgencia: the closings of partner agencies (agencies with a code in the partner ERP). A closing
// holds one period of one agency and company: the cash collected, the commissions earned and the
// boleto billed; its items hold one day each. The negative cash of an earlier closing is carried into
// a later one and spread over its days.
//
// Every statement runs on the session's write connection. The day writer adds to the closing in the
// database (x = x + ?) under the closing's row lock, so that days recorded at the same moment all
// count. Finding, creating, reopening and carrying take the agency's row first and run in one
// transaction, so two calls for one agency follow each other: a closing is created once and an
// earlier balance is carried once. Lock order: agency, closing, its days.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kEmpresa = "SELECT Pessoa_Id FROM PessoaEmpresa WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";

// The agency's row, held until the transaction ends: the closings of one agency change one call at a time.
const char* const kTravarAgencia = "SELECT Id FROM Seccionamento WHERE Id = :Id FOR UPDATE";

const char* const kPeriodo =
    " DATE(F.DataFechamentoInicial) = :DataFechamentoInicial AND DATE(F.DataFechamentoFinal) = :DataFechamentoFinal";

const char* const kInserir =
    "INSERT INTO FechamentoParceiro (Empresa_Id, Seccionamento_Id, TipoDocumento, CodigoReceita, DataFechamentoInicial,"
    " DataFechamentoFinal, DataEmissao, DataVencimento, ValorSaldoAnterior, ValorEmDinheiro, ValorEmComissao,"
    " ValorDoBoleto, ValorOcorrencia) VALUES (:Empresa_Id, :Seccionamento_Id, :TipoDocumento, :CodigoReceita,"
    " :DataFechamentoInicial, :DataFechamentoFinal, :DataEmissao, :DataVencimento, 0, :ValorEmDinheiro, 0, 0,"
    " :ValorOcorrencia)";

const char* const kReabrir =
    "UPDATE FechamentoParceiro SET ValorSaldoAnterior = 0, ValorEmDinheiro = :ValorEmDinheiro,"
    " ValorOcorrencia = :ValorOcorrencia WHERE Id = :Id";

const char* const kLiberarCarregados = "UPDATE FechamentoParceiro SET FechamentoParceiro_Id = NULL WHERE FechamentoParceiro_Id = :Id";

// One row per day of a closing: a day recorded again has its values replaced and its commission added.
const char* const kGravarDia =
    "INSERT INTO FechamentoParceiroItem (FechamentoParceiro_Id, DataFechamento, ValorEmDinheiro, ValorEmComissao,"
    " ValorSaldo, ValorOcorrencia) VALUES (:FechamentoParceiro_Id, :DataFechamento, :ValorEmDinheiro,"
    " :ValorEmComissao, :ValorSaldo, :ValorOcorrencia)"
    " ON DUPLICATE KEY UPDATE ValorEmDinheiro = VALUES(ValorEmDinheiro), ValorOcorrencia = VALUES(ValorOcorrencia),"
    " ValorSaldo = VALUES(ValorSaldo), ValorEmComissao = ROUND(IFNULL(ValorEmComissao, 0) + :ComissaoInformada, 2),"
    " ValorSaldoAnterior = 0";

const char* const kSomarAoFechamento =
    "UPDATE FechamentoParceiro SET ValorEmDinheiro = IFNULL(ValorEmDinheiro, 0) + :ValorEmDinheiro,"
    " ValorOcorrencia = IFNULL(ValorOcorrencia, 0) + :ValorOcorrencia WHERE Id = :Id";

const char* const kComissaoDoDia = "UPDATE FechamentoParceiroItem SET ValorEmComissao = :ValorEmComissao, ValorSaldo = :ValorSaldo WHERE Id = :Id";

const char* const kTotaisDoPeriodo =
    "SELECT F.Id, SUM(IFNULL(I.ValorEmDinheiro, 0)) AS ValorEmDinheiro, SUM(IFNULL(I.ValorEmComissao, 0)) AS ValorEmComissao"
    " FROM FechamentoParceiro F JOIN FechamentoParceiroItem I ON I.FechamentoParceiro_Id = F.Id WHERE";

const char* const kGravarTotais = "UPDATE FechamentoParceiro SET ValorEmComissao = :ValorEmComissao, ValorDoBoleto = :ValorDoBoleto WHERE Id = :Id";

const char* const kFechamento =
    "SELECT Empresa_Id, Seccionamento_Id, DataFechamentoInicial, ValorEmDinheiro FROM FechamentoParceiro WHERE Id = :Id";

const char* const kTravarFechamento = "SELECT ValorEmDinheiro FROM FechamentoParceiro WHERE Id = :Id FOR UPDATE";

const char* const kAnterioresNegativos =
    "SELECT Id, ValorEmDinheiro FROM FechamentoParceiro"
    " WHERE Seccionamento_Id = :Seccionamento_Id AND Empresa_Id <=> :Empresa_Id AND ValorEmDinheiro < 0"
    "   AND DATE(DataFechamentoInicial) < :DataFechamentoInicial AND IFNULL(FechamentoParceiro_Id, 0) = 0"
    " ORDER BY DataFechamentoInicial, Id FOR UPDATE";

const char* const kCarregarNoFechamento =
    "UPDATE FechamentoParceiro SET ValorSaldoAnterior = IFNULL(ValorSaldoAnterior, 0) + :Saldo,"
    " ValorEmDinheiro = :ValorEmDinheiro WHERE Id = :Id";

const char* const kDiasPositivos =
    "SELECT Id, ValorEmDinheiro FROM FechamentoParceiroItem WHERE FechamentoParceiro_Id = :Id AND ValorEmDinheiro > 0"
    " ORDER BY DataFechamento, Id FOR UPDATE";

const char* const kPrimeiroDia =
    "SELECT Id FROM FechamentoParceiroItem WHERE FechamentoParceiro_Id = :Id ORDER BY DataFechamento, Id LIMIT 1 FOR UPDATE";

const char* const kParcelaDoDia =
    "UPDATE FechamentoParceiroItem SET ValorSaldoAnterior = :Parcela, ValorEmDinheiro = ValorEmDinheiro + :Parcela WHERE Id = :Id";

const char* const kRestoNoDia =
    "UPDATE FechamentoParceiroItem SET ValorSaldoAnterior = IFNULL(ValorSaldoAnterior, 0) + :Resto,"
    " ValorEmDinheiro = ValorEmDinheiro + :Resto WHERE Id = :Id";

const char* const kSaldoNoPrimeiroDia =
    "UPDATE FechamentoParceiroItem SET ValorSaldoAnterior = IFNULL(ValorSaldoAnterior, 0) + :Saldo,"
    " ValorEmDinheiro = :ValorEmDinheiro WHERE Id = :Id";

const char* const kMarcarCarregado = "UPDATE FechamentoParceiro SET FechamentoParceiro_Id = :Destino WHERE Id = :Id";

const char* const kConsulta =
    "SELECT F.Id, F.Empresa_Id, F.Seccionamento_Id, S.Codigo AS Seccionamento_Codigo,"
    " S.GlobusCodigoParceiro AS Seccionamento_GlobusParceiro, F.ValorEmDinheiro, F.ValorEmComissao, F.ValorDoBoleto"
    " FROM FechamentoParceiro F LEFT JOIN Seccionamento S ON S.Id = F.Seccionamento_Id WHERE";

const char* const kConsultaItem =
    "SELECT F.Id, F.Empresa_Id, F.Seccionamento_Id, S.Codigo AS Seccionamento_Codigo,"
    " S.GlobusCodigoParceiro AS Seccionamento_GlobusParceiro, I.Id AS FechamentoParceiroItem_Id, I.ValorOcorrencia,"
    " I.ValorEmDinheiro, I.ValorEmComissao, I.ValorSaldo, I.DataFechamento"
    " FROM FechamentoParceiro F LEFT JOIN Seccionamento S ON S.Id = F.Seccionamento_Id"
    " JOIN FechamentoParceiroItem I ON I.FechamentoParceiro_Id = F.Id WHERE";

// A closing matches when some day X of the asked period has DataFechamentoInicial <= X <= DataFechamentoFinal
// (date parts): the two periods overlap. A reversed period has no day and matches nothing.
const char* const kBoletoGerado =
    "SELECT F.Id, F.Seccionamento_Id, S.Codigo AS Seccionamento_Codigo, S.Nome AS Seccionamento_Nome,"
    " S.GlobusCodigoParceiro AS Seccionamento_GlobusParceiro, F.DataFechamentoInicial, F.DataFechamentoFinal,"
    " IFNULL(F.ValorSaldoAnterior, 0) AS ValorSaldoAnterior, IFNULL(F.ValorOcorrencia, 0) AS ValorOcorrencia,"
    " F.ValorEmDinheiro, F.ValorEmComissao, F.ValorDoBoleto"
    " FROM FechamentoParceiro F LEFT JOIN Seccionamento S ON S.Id = F.Seccionamento_Id"
    " WHERE GREATEST(:DataFechamentoInicial, DATE(F.DataFechamentoInicial)) <= LEAST(:DataFechamentoFinal, DATE(F.DataFechamentoFinal))";

const char* const kParceiras =
    "SELECT Id, Codigo, Nome, GlobusCodigoParceiro FROM Seccionamento WHERE GlobusCodigoParceiro IS NOT NULL";

rtl::Currency DuasCasas(rtl::Currency valor) { return rtl::Currency(Arredondar(valor.ToExtended(), 2)); }

rtl::Currency Absoluto(rtl::Currency valor) { return valor < rtl::Currency(0) ? rtl::Currency(0) - valor : valor; }

std::unique_ptr<db::Query> Gravacao(const std::string& sql, const db::TParamValues& params = {})
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    return q;
}

void Executar(const std::string& sql, const db::TParamValues& params)
{
    Gravacao(sql, params)->ExecSQL();
}

// The company's person id of a code; 0 for an empty code or one that names no company.
std::int32_t EmpresaId(const std::string& codigo)
{
    if (codigo.empty()) return 0;
    auto q = Gravacao(kEmpresa, {{"Codigo", codigo}});
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

void TravarAgencia(std::int32_t agencia)
{
    Gravacao(kTravarAgencia, {{"Id", agencia}})->Open();
}

rtl::Variant EmpresaOuNulo(std::int32_t empresa) { return empresa == 0 ? rtl::Null : rtl::Variant(empresa); }

// The filter of the queries: the period (or the overlap for the boleto query), the company when a code
// is given (a code that names no company matches nothing), the agency when one is given.
struct Filtro {
    std::string sql;
    db::TParamValues params;
};

Filtro FiltroDoFechamento(const TFechamentoParceiro& d, bool periodoExato, bool agenciaAcimaDeZero)
{
    Filtro f;
    if (periodoExato) f.sql = kPeriodo;
    f.params.emplace_back("DataFechamentoInicial", rtl::DateOf(d.DataFechamentoInicial));
    f.params.emplace_back("DataFechamentoFinal", rtl::DateOf(d.DataFechamentoFinal));
    if (!d.Empresa_Codigo.empty()) {
        f.sql += " AND F.Empresa_Id = :Empresa_Id";
        f.params.emplace_back("Empresa_Id", EmpresaOuNulo(EmpresaId(d.Empresa_Codigo)));
    }
    if (agenciaAcimaDeZero ? d.Seccionamento_Id > 0 : d.Seccionamento_Id != 0) {
        f.sql += " AND F.Seccionamento_Id = :Seccionamento_Id";
        f.params.emplace_back("Seccionamento_Id", d.Seccionamento_Id);
    }
    return f;
}

// Runs a query built by montar (its company look-up included) and packs its rows; any error is raised
// with the query's prefix.
rtl::Variant Consultar(const std::function<Filtro()>& montar, const std::string& prefixo)
{
    try {
        const Filtro f = montar();
        auto q = Gravacao(f.sql, f.params);
        q->Open();
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        GerarErro(prefixo + e.what());
    }
}

// Spreads a carried (negative) balance over the closing's days with positive cash, in date order: each
// day takes what it has, at most what is left; what is still left goes on the first of them. Answers
// false when the closing has no such day.
bool EspalharPelosDiasPositivos(std::int32_t fechamento, rtl::Currency saldo)
{
    auto dias = Gravacao(kDiasPositivos, {{"Id", fechamento}});
    dias->Open();
    if (dias->IsEmpty()) return false;
    const std::int32_t primeiro = dias->FieldByName("Id").AsInteger();
    rtl::Currency resto = saldo;
    for (dias->First(); !dias->Eof() && resto != rtl::Currency(0); dias->Next()) {
        const rtl::Currency caixa = dias->FieldByName("ValorEmDinheiro").AsCurrency();
        const rtl::Currency parcela = Absoluto(resto) <= caixa ? resto : rtl::Currency(0) - caixa;
        Executar(kParcelaDoDia, {{"Parcela", parcela}, {"Id", dias->FieldByName("Id").AsInteger()}});
        resto = resto + Absoluto(parcela);
    }
    if (resto != rtl::Currency(0)) Executar(kRestoNoDia, {{"Resto", resto}, {"Id", primeiro}});
    return true;
}

} // namespace

std::int32_t TSMAgencia::VerificarFechamentoParceiro(const std::shared_ptr<TFechamentoParceiro>& pDados)
{
    const TFechamentoParceiro& d = Objeto(pDados);
    const std::int32_t empresa = EmpresaId(d.Empresa_Codigo);
    if (d.Seccionamento_Id <= 0) GerarErro("Erro ao gravar o fechamento da agência! O ID da agência deve ser informado!");
    const rtl::Currency dinheiro = DuasCasas(d.ValorEmDinheiro);
    const rtl::Currency ocorrencia = DuasCasas(d.ValorOcorrencia);

    db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
    TravarAgencia(d.Seccionamento_Id);
    std::string sql = std::string("SELECT F.Id FROM FechamentoParceiro F WHERE F.Seccionamento_Id = :Seccionamento_Id AND") + kPeriodo;
    db::TParamValues params{{"Seccionamento_Id", d.Seccionamento_Id},
                            {"DataFechamentoInicial", rtl::DateOf(d.DataFechamentoInicial)},
                            {"DataFechamentoFinal", rtl::DateOf(d.DataFechamentoFinal)}};
    if (empresa != 0) {
        sql += " AND F.Empresa_Id = :Empresa_Id";
        params.emplace_back("Empresa_Id", empresa);
    }
    sql += " ORDER BY F.DataHoraRegistro DESC, F.Id DESC LIMIT 1 FOR UPDATE";
    auto achado = Gravacao(sql, params);
    achado->Open();

    std::int32_t id = 0;
    if (!achado->IsEmpty()) {
        id = achado->Fields(0).AsInteger();
        Executar(kReabrir, {{"ValorEmDinheiro", dinheiro}, {"ValorOcorrencia", ocorrencia}, {"Id", id}});
        // The balances carried into it may be carried again.
        Executar(kLiberarCarregados, {{"Id", id}});
    } else {
        auto q = Gravacao(kInserir, {{"Empresa_Id", EmpresaOuNulo(empresa)},
                                     {"Seccionamento_Id", d.Seccionamento_Id},
                                     {"TipoDocumento", d.TipoDocumento},
                                     {"CodigoReceita", d.CodigoReceita},
                                     {"DataFechamentoInicial", d.DataFechamentoInicial},
                                     {"DataFechamentoFinal", d.DataFechamentoFinal},
                                     {"DataEmissao", d.DataEmissao},
                                     {"DataVencimento", d.DataVencimento},
                                     {"ValorEmDinheiro", dinheiro},
                                     {"ValorOcorrencia", ocorrencia}});
        q->ExecSQL();
        id = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
    }
    nivel.Confirmar();
    return id;
}

void TSMAgencia::RegistrarFechamentoParceiroItem(const std::shared_ptr<TFechamentoParceiroItem>& pDados)
{
    const TFechamentoParceiroItem& d = Objeto(pDados);
    const rtl::Currency dinheiro = DuasCasas(d.ValorEmDinheiro);
    const rtl::Currency ocorrencia = DuasCasas(d.ValorOcorrencia);
    // The closing's row first: days of one closing are recorded one at a time, so that two first
    // recordings of a day never meet on its key.
    db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
    Gravacao(kTravarFechamento, {{"Id", d.FechamentoParceiro_Id}})->Open();
    Executar(kGravarDia, {{"FechamentoParceiro_Id", d.FechamentoParceiro_Id},
                          {"DataFechamento", rtl::DateOf(d.DataFechamento)},
                          {"ValorEmDinheiro", dinheiro},
                          {"ValorEmComissao", DuasCasas(d.ValorEmComissao)},
                          {"ValorSaldo", DuasCasas(d.ValorSaldo)},
                          {"ValorOcorrencia", ocorrencia},
                          {"ComissaoInformada", d.ValorEmComissao}});
    // Added on every call, also when the day was replaced.
    Executar(kSomarAoFechamento, {{"ValorEmDinheiro", dinheiro}, {"ValorOcorrencia", ocorrencia}, {"Id", d.FechamentoParceiro_Id}});
    nivel.Confirmar();
}

void TSMAgencia::AtualizarFechamentoParceiroItem(const std::shared_ptr<TFechamentoParceiroItem>& pDados)
{
    const TFechamentoParceiroItem& d = Objeto(pDados);
    Executar(kComissaoDoDia, {{"ValorEmComissao", d.ValorEmComissao}, {"ValorSaldo", d.ValorSaldo}, {"Id", d.Id}});
}

void TSMAgencia::AtualizarFechamentoParceiro(const std::shared_ptr<TFechamentoParceiro>& pDados)
{
    const TFechamentoParceiro& d = Objeto(pDados);
    const Filtro f = FiltroDoFechamento(d, true, false);
    auto q = Gravacao(std::string(kTotaisDoPeriodo) + f.sql + " GROUP BY F.Id ORDER BY F.Id", f.params);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const rtl::Currency comissao = q->FieldByName("ValorEmComissao").AsCurrency();
        const rtl::Currency diferenca = q->FieldByName("ValorEmDinheiro").AsCurrency() - comissao;
        Executar(kGravarTotais, {{"ValorEmComissao", comissao},
                                 {"ValorDoBoleto", diferenca > rtl::Currency(0) ? diferenca : rtl::Currency(0)},
                                 {"Id", q->FieldByName("Id").AsInteger()}});
    }
}

void TSMAgencia::VerificarSaldoAnteriorFechamentoParceiro(std::int32_t pFechamentoParceiro_Id)
{
    db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
    auto c = Gravacao(kFechamento, {{"Id", pFechamentoParceiro_Id}});
    c->Open();
    if (c->IsEmpty()) return;
    TravarAgencia(c->FieldByName("Seccionamento_Id").AsInteger());
    // Read again under the agency's lock: the cash as the calls before this one left it.
    auto travado = Gravacao(kTravarFechamento, {{"Id", pFechamentoParceiro_Id}});
    travado->Open();
    rtl::Currency caixa = travado->Fields(0).AsCurrency();

    const rtl::Variant empresa = c->FieldByName("Empresa_Id").IsNull() ? rtl::Null : rtl::Variant(c->FieldByName("Empresa_Id").AsInteger());
    auto anteriores = Gravacao(kAnterioresNegativos, {{"Seccionamento_Id", c->FieldByName("Seccionamento_Id").AsInteger()},
                                                      {"Empresa_Id", empresa},
                                                      {"DataFechamentoInicial", rtl::DateOf(c->FieldByName("DataFechamentoInicial").AsDateTime())}});
    anteriores->Open();
    for (anteriores->First(); !anteriores->Eof(); anteriores->Next()) {
        const rtl::Currency saldo = anteriores->FieldByName("ValorEmDinheiro").AsCurrency();
        if (caixa < saldo) continue; // stays to be carried later
        caixa = caixa + saldo;
        Executar(kCarregarNoFechamento, {{"Saldo", saldo}, {"ValorEmDinheiro", caixa}, {"Id", pFechamentoParceiro_Id}});
        if (!EspalharPelosDiasPositivos(pFechamentoParceiro_Id, saldo)) {
            auto primeiro = Gravacao(kPrimeiroDia, {{"Id", pFechamentoParceiro_Id}});
            primeiro->Open();
            if (!primeiro->IsEmpty())
                Executar(kSaldoNoPrimeiroDia, {{"Saldo", saldo}, {"ValorEmDinheiro", caixa}, {"Id", primeiro->Fields(0).AsInteger()}});
        }
        Executar(kMarcarCarregado, {{"Destino", pFechamentoParceiro_Id}, {"Id", anteriores->FieldByName("Id").AsInteger()}});
    }
    nivel.Confirmar();
}

rtl::Variant TSMAgencia::ConsultarFechamentoParceiro(const std::shared_ptr<TFechamentoParceiro>& pDados)
{
    return Consultar([&] {
        Filtro f = FiltroDoFechamento(Objeto(pDados), true, false);
        f.sql = kConsulta + f.sql + " ORDER BY F.Id";
        return f;
    }, "Erro ao consultar o fechamento da agência para integração com o Globus: ");
}

rtl::Variant TSMAgencia::ConsultarFechamentoParceiroItem(const std::shared_ptr<TFechamentoParceiro>& pDados)
{
    return Consultar([&] {
        Filtro f = FiltroDoFechamento(Objeto(pDados), true, false);
        f.sql = kConsultaItem + f.sql + " ORDER BY F.Empresa_Id, F.Seccionamento_Id, I.DataFechamento, I.Id";
        return f;
    }, "Erro ao consultar o fechamento da agência para cálculo das comissões: ");
}

rtl::Variant TSMAgencia::ConsultarFechamentoParceiroBoletoGerado(const std::shared_ptr<TFechamentoParceiro>& pDados)
{
    return Consultar([&] {
        Filtro f = FiltroDoFechamento(Objeto(pDados), false, true);
        f.sql = kBoletoGerado + f.sql + " ORDER BY F.Empresa_Id, F.Seccionamento_Id, F.DataFechamentoInicial, F.Id";
        return f;
    }, "Erro ao consultar o fechamento da agência. Boleto já gerado: ");
}

rtl::Variant TSMAgencia::VerificarSeccionamentoGlobusParceiro(const std::string& pAgencia_Codigo)
{
    return Consultar([&] {
        Filtro f{kParceiras, {}};
        if (!pAgencia_Codigo.empty()) {
            f.sql += " AND Codigo = :Codigo";
            f.params.emplace_back("Codigo", pAgencia_Codigo);
        }
        f.sql += " ORDER BY Id";
        return f;
    }, "Erro ao consultar as agências parceiras: ");
}
