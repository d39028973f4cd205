// The seat-confirmation engine: the numbered steps of one priced row, their nested routines and the
// row writer. The generations differ only through TGeracao and through the steps that a derived
// engine overrides.
#include "modules/vendas/ConfirmacaoMarcacao.h"

#include "common/ZuDBMisc.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uCLPessoa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <algorithm>

namespace confirmacao {

namespace {

// One spelling serves two uses: it is the text stored in TarifaTipo and the value that a rule's
// TipoTarifa is compared with in PreencherDescontoConexao. Changing it, accent included, changes
// which branch of the connection discount runs.
const char* const kLiquida = "Líquida";
// Checked in Passo32_Recusas; a user who holds it may confirm a passage that has a trip but no
// seat yet.
const char* const kPermissaoNaoEmbarcada = "actMarcarPassagemNaoEmbarcada";

const char* const kSqlLinhaId = "SELECT Id FROM Linha WHERE Codigo = :Codigo";

// The name and the state of each code asked (:C0, :C1, ...), one row per code, in the order asked:
// a code that no stop has comes with a NULL name; a stop without a town or a state row with a NULL
// UF_Id. The codes are compared as the column compares them.
std::string SqlParadas(std::size_t quantidade)
{
    std::string codigos;
    // For two codes this gives "SELECT 0 AS Ordem, :C0 AS Codigo UNION ALL SELECT 1 AS Ordem, :C1
    // AS Codigo". A count of zero would leave the inner query empty and the statement invalid, so
    // LerParadas returns before calling with none.
    for (std::size_t i = 0; i < quantidade; ++i)
        codigos += (i ? " UNION ALL SELECT " : "SELECT ") + std::to_string(i) + " AS Ordem, :C" + std::to_string(i) +
                   " AS Codigo";
    // The joins are LEFT so that a code without a stop, town or state still yields its row. Parada
    // relies on that: it looks the code up right after the read and expects an entry.
    return "SELECT x.Ordem, s.Nome, UF.Id AS UF_Id, UF.Sigla FROM (" + codigos + ") x"
           " LEFT JOIN Seccionamento s ON s.Codigo = x.Codigo"
           " LEFT JOIN Localidade ON Localidade.Id = s.Localidade_Id"
           " LEFT JOIN UF ON UF.Id = Localidade.UF_Id"
           " ORDER BY x.Ordem";
}

// The validity in force today of a confirmed pass, leaving out cancelled validities.
const char* const kSqlVigenciaPasse =
    "SELECT Vigencia.DataFinal FROM PessoaPasse"
    " JOIN Pessoa ON Pessoa.Id = PessoaPasse.Pessoa_Id_Beneficiario"
    " JOIN PessoaPasseVigencia ON PessoaPasseVigencia.PessoaPasse_Id = PessoaPasse.Id"
    " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
    " WHERE PessoaPasse.Id = :PessoaPasse_Id AND PessoaPasse.Confirmado = 1"
    " AND NOT EXISTS (SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)"
    " AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= CURDATE())"
    " AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= CURDATE())"
    " ORDER BY Vigencia.Id LIMIT 1";

// The caller owns the returned query and reads it while holding the pointer; the parameter names
// in valores must match the placeholders in the SQL.
std::unique_ptr<db::Query> Abrir(db::Connection* conexao, const std::string& sql, const db::TParamValues& valores)
{
    return KorvaneServidor->GetDataSet(sql, conexao, valores);
}

// Settings and the validity of a pass are read through the write connection, stops and line ids
// through the read connection. Keep that split when adding a query, since the two need not see the
// same moment of the data.
db::Connection* ConexaoGravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }
db::Connection* ConexaoLeitura() { return KorvaneServidor->ConexaoMysqlLeitura(); }

// Used for contract amounts that Percentual has already rounded to cents, so they are rounded
// twice: 12.5% of 87.30 is 10.9125, then 10.91, then 10.9.
rtl::Currency Arredondar1(rtl::Currency valor) { return rtl::Currency(Arredondar(valor.ToExtended(), 1)); }

template <class T> const T& Exigir(const std::shared_ptr<T>& objeto, const char* nome)
{
    // GerarErro has to leave by an exception, because the next line dereferences the pointer. The
    // returned reference lives only as long as the shared pointer that the caller holds.
    if (!objeto) GerarErro(std::string("Requisição de confirmação sem ") + nome + ".");
    return *objeto;
}

// What every request class shares, by field name.
template <class P> void CopiarComuns(const P& p, TPedidoConfirmacao& n)
{
    // Compiles for any request class that has these field names, so a renamed field breaks the
    // build instead of being skipped silently. A class without one of them needs its own copy
    // routine, as the connection and fare class fields have.
    n.Agencia_Codigo = p.Agencia_Codigo;
    n.DataVenda = p.DataVenda;
    n.DataViagem = p.DataViagem;
    n.Jovem = p.Jovem;
    n.JovemParcial = p.JovemParcial;
    n.EstudanteParcial = p.EstudanteParcial;
    n.Militar = p.Militar;
    n.IdosoParcial = p.IdosoParcial;
    n.IdosoGratuito = p.IdosoGratuito;
    n.AcaoPromocional = p.AcaoPromocional;
    n.AcaoPromocional_Id = p.AcaoPromocional_Id;
    n.PasseDeficiente = p.PasseDeficiente;
    n.PasseDeficienteParcial = p.PasseDeficienteParcial;
    n.MelhorIdade = p.MelhorIdade;
    n.PasseLivre = p.PasseLivre;
    n.Embarque_Codigo = p.Embarque_Codigo;
    n.Origem_Codigo = p.Origem_Codigo;
    n.Desembarque_Codigo = p.Desembarque_Codigo;
    n.Destino_Codigo = p.Destino_Codigo;
    n.Empresa_Codigo = p.Empresa_Codigo;
    n.Modelo_Codigo = p.Modelo_Codigo;
    n.Serie_Codigo = p.Serie_Codigo;
    n.Bilhete_Inicial = p.Bilhete_Inicial;
    n.PoltronaSelecionada = p.PoltronaSelecionada;
    n.TipoConfirmacao = p.TipoConfirmacao;
    n.Aproveitamento = p.Aproveitamento;
    // These four are shared pointers, so the normalised request and the original one point to the
    // same objects. What step 5 writes into FImpresso, and what AplicarContrato writes into
    // Contrato, is therefore visible through both.
    n.FImpresso = p.FImpresso;
    n.Contrato = p.Contrato;
    n.Sessao = p.Sessao;
    n.DadosPasseLivre = p.DadosPasseLivre;
    // The steps dereference these three with no test of their own, so a missing one must stop the
    // request here, with the name of the field in the message.
    Exigir(n.FImpresso, "FImpresso");
    Exigir(n.Contrato, "Contrato");
    Exigir(n.Sessao, "Sessao");
    // The pass data is required just for the three pass flags. Passo04 and Passo14 dereference it
    // under the same flags, so a new flag that leads to those steps has to be added here too.
    if (n.PasseDeficiente || n.PasseLivre || n.PasseDeficienteParcial) Exigir(n.DadosPasseLivre, "DadosPasseLivre");
}

template <class P> void CopiarConexao(const P& p, TPedidoConfirmacao& n)
{
    // The four stop codes reach the fare through CalcularTarifa, and only in the run that is
    // exclusive to the connection. Request classes that do not go through this routine keep the
    // initial values of TPedidoConfirmacao.
    n.ConexaoEmbarque_Codigo = p.ConexaoEmbarque_Codigo;
    n.ConexaoOrigem_Codigo = p.ConexaoOrigem_Codigo;
    n.ConexaoDesembarque_Codigo = p.ConexaoDesembarque_Codigo;
    n.ConexaoDestino_Codigo = p.ConexaoDestino_Codigo;
    n.VendaCasada = p.VendaCasada;
}

template <class P> void CopiarClasseTarifaria(const P& p, TPedidoConfirmacao& n)
{
    // An Id of 0 means that no fare class was chosen; Passo21_ClasseTarifaria then leaves the fare
    // and the class columns alone.
    n.ClasseTarifaria_Id = p.ClasseTarifaria_Id;
    n.ClasseTarifaria_Descricao = p.ClasseTarifaria_Descricao;
    n.ClasseTarifaria_Tipo = p.ClasseTarifaria_Tipo;
    n.ClasseTarifaria_Percentual = p.ClasseTarifaria_Percentual;
}

void CopiarHorario(const TDadosConsultaHorarioFastPrecificacao& h, THorarioPedido& n)
{
    // Of the three overloads this one fills the most: it is the one that brings Linha_Id. The
    // overload is picked at compile time from the type of the request's DadosHorario.
    n.DataHoraViagem = h.DataHoraViagem;
    n.DataHoraSaida = h.DataHoraSaida;
    n.Linha_Id = h.Linha_Id;
    n.Linha_Codigo = h.Linha_Codigo;
    n.Linha_Descricao = h.Linha_Descricao;
    n.Empresa_Codigo = h.Empresa_Codigo;
    n.Sentido = h.Sentido;
    n.Horario_Id = h.Horario_Id;
    n.Viagem_Id = h.Viagem_Id;
    n.Conexao_Id = h.Conexao_Id;
    n.Semaforo_Id = h.Semaforo_Id;
    n.Categoria = h.Categoria;
    n.Linha_Prefixo = h.Linha_Prefixo;
}

void CopiarHorario(const TDadosConsultaHorarioFast& h, THorarioPedido& n)
{
    // Linha_Id and Horario_Id are not copied here and keep their initial values, which
    // CalcularTarifa hands on unless the generation looks the line up by its code.
    n.DataHoraViagem = h.DataHoraViagem;
    n.DataHoraSaida = h.DataHoraSaida;
    n.Linha_Codigo = h.Linha_Codigo;
    n.Linha_Descricao = h.Linha_Descricao;
    n.Empresa_Codigo = h.Empresa_Codigo;
    n.Sentido = h.Sentido;
    n.Viagem_Id = h.Viagem_Id;
    n.Conexao_Id = h.Conexao_Id;
    n.Semaforo_Id = h.Semaforo_Id;
    n.Categoria = h.Categoria;
    n.Linha_Prefixo = h.Linha_Prefixo;
}

void CopiarHorario(const TDadosConsultaHorario& h, THorarioPedido& n)
{
    // This trip type fills neither Linha_Id, Linha_Descricao, Linha_Prefixo nor Semaforo_Id. A
    // fare run with TarifaLista gets the line id through BuscarLinhaId, and the list walk takes
    // the other three from the marking.
    n.DataHoraViagem = h.DataHoraViagem;
    n.DataHoraSaida = h.DataHoraSaida;
    n.Linha_Codigo = h.Linha_Codigo;
    n.Empresa_Codigo = h.Empresa_Codigo;
    n.Sentido = h.Sentido;
    n.Viagem_Id = h.Viagem_Id;
    n.Horario_Id = h.Horario_Id;
    n.Conexao_Id = h.Conexao_Id;
    n.Categoria = h.Categoria;
}

template <class P> void CopiarDadosHorario(const P& p, TPedidoConfirmacao& n)
{
    // A request without trip data stops here, before any step can price a trip whose fields are
    // just initial values.
    CopiarHorario(Exigir(p.DadosHorario, "DadosHorario"), n.DadosHorario);
}


} // namespace

rtl::Currency Arredondar2(rtl::Currency valor) { return rtl::Currency(Arredondar(valor.ToExtended(), 2)); }

const TZuDescontoRegra& Efetivo(const TTarifaV1& tarifa)
{
    // One constant empty rule stands in when the fare has none, so callers can read Id,
    // Percentagem or TipoTarifa without a null test. The reference otherwise points into the fare
    // object: take it again after CalcularTarifa, which may replace the rule.
    static const TZuDescontoRegra vazia{};
    return tarifa.Efetivo() ? *tarifa.Efetivo() : vazia;
}

// ---- Normalised request ------------------------------------------------------------------------

namespace {
// The single-seat request classes: every field of the normalised request but the fare class.
template <class P> TPedidoConfirmacao NormalizarUmaPoltrona(const P& p)
{
    // Crianca is copied here and not in CopiarComuns because the request classes normalised
    // without this helper do not supply it. The fare class is left to the callers whose request
    // has one.
    TPedidoConfirmacao n;
    CopiarComuns(p, n);
    CopiarConexao(p, n);
    CopiarDadosHorario(p, n);
    n.Crianca = p.Crianca;
    return n;
}
} // namespace

TPedidoConfirmacao Normalizar(const THorarioConfirmarFastPrecificacao& p)
{
    // Among the overloads this is the one that carries eOperacaoSimultanea; step 8 writes it to
    // the row when the generation has GravarOperacaoSimultanea on.
    TPedidoConfirmacao n = NormalizarUmaPoltrona(p);
    CopiarClasseTarifaria(p, n);
    n.eOperacaoSimultanea = p.eOperacaoSimultanea;
    return n;
}

// No fare class is copied, in line with FazerFastPrecificacaoV2, which turns ClasseTarifaria off.
TPedidoConfirmacao Normalizar(const THorarioConfirmarFastPrecificacaoV2& p) { return NormalizarUmaPoltrona(p); }

TPedidoConfirmacao Normalizar(const THorarioConfirmarFastPrecificacaoV3& p)
{
    TPedidoConfirmacao n = NormalizarUmaPoltrona(p);
    CopiarClasseTarifaria(p, n);
    return n;
}

TPedidoConfirmacao Normalizar(const THorarioConfirmarFast& p) { return NormalizarUmaPoltrona(p); }

TPedidoConfirmacao Normalizar(const THorarioConfirmar& p)
{
    // The connection stops, VendaCasada and Crianca keep their initial values on this path and on
    // the fare class variant below.
    TPedidoConfirmacao n;
    CopiarComuns(p, n);
    CopiarDadosHorario(p, n);
    return n;
}

TPedidoConfirmacao Normalizar(const THorarioConfirmarClasseTarifaria& p)
{
    TPedidoConfirmacao n;
    CopiarComuns(p, n);
    CopiarDadosHorario(p, n);
    CopiarClasseTarifaria(p, n);
    return n;
}

template <class T> std::shared_ptr<T> PedidoDoJSON(const boost::json::value& valor)
{
    // A JSON null and a value that converts to no object end with the same message, so the caller
    // receives a usable pointer or an exception, and Normalizar may dereference it at once.
    if (valor.is_null()) GerarErro("Requisição de confirmação não informada.");
    auto pedido = TZuBaseObject::JSONParaObjeto<T>(valor);
    if (!pedido) GerarErro("Requisição de confirmação não informada.");
    return pedido;
}

// The body of the template is in this file, so a request type used from another file has to be
// instantiated in this list; otherwise its caller compiles but does not link.
template std::shared_ptr<THorarioConfirmar> PedidoDoJSON<THorarioConfirmar>(const boost::json::value&);
template std::shared_ptr<THorarioConfirmarClasseTarifaria>
PedidoDoJSON<THorarioConfirmarClasseTarifaria>(const boost::json::value&);
template std::shared_ptr<THorarioConfirmarFastPrecificacao>
PedidoDoJSON<THorarioConfirmarFastPrecificacao>(const boost::json::value&);

TTrechoLinha TrechoDoPedido(const TPedidoConfirmacao& p)
{
    // Gathers what a row needs about its trip. The constructor uses it for a single seat, while
    // the list walk overwrites the same structure for each marking, so the steps read Trecho and
    // need not know which of the two they serve.
    TTrechoLinha t;
    const THorarioPedido& h = p.DadosHorario;
    t.Viagem_Id = h.Viagem_Id;
    t.Empresa_Codigo = h.Empresa_Codigo;
    t.Linha_Codigo = h.Linha_Codigo;
    t.Linha_Descricao = h.Linha_Descricao;
    t.Linha_Prefixo = h.Linha_Prefixo;
    t.Sentido = h.Sentido;
    // A single request has one direction, so it serves both columns; in the list walk the marking
    // brings a Marcacao_Sentido of its own.
    t.Marcacao_Sentido = h.Sentido;
    t.Categoria_Codigo = h.Categoria;
    t.Origem_Codigo = p.Origem_Codigo;
    t.Destino_Codigo = p.Destino_Codigo;
    t.Embarque_Codigo = p.Embarque_Codigo;
    t.Desembarque_Codigo = p.Desembarque_Codigo;
    t.DataHoraSaida = h.DataHoraSaida;
    t.DataHoraViagem = h.DataHoraViagem;
    t.Poltrona = p.PoltronaSelecionada;
    t.Semaforo_Id = h.Semaforo_Id;
    t.Modelo_Codigo = p.Modelo_Codigo;
    // The issuing company is the one of the request, which may differ from the trip's company two
    // blocks above. ModeloEmissor uses it as part of its key.
    t.EmpresaEmissor = p.Empresa_Codigo;
    return t;
}

// ---- Generations ---------------------------------------------------------------------------------

namespace {
TGeracao FazerPDV()
{
    // The baseline: the initial values of TGeracao with nothing but the log line set. The other
    // makers state their differences from those values, so a changed default in TGeracao reaches
    // them as well.
    TGeracao g;
    g.LinhaLog = "ConfirmarMarcacaoPoltronaPDV";
    return g;
}
TGeracao FazerOperacaoSimultanea()
{
    TGeracao g;
    g.LinhaLog = "ConfirmarMarcacaoPoltronaOperacaoSimultanea";
    // With this off, step 1 leaves HabilitaPrecificacaoConexao false without reading the setting.
    // On a connection, step 7 then runs the exclusive fare and DescontoConexaoNaTarifaAtiva
    // answers true.
    g.LerHabilitaPrecificacaoConexao = false;
    g.GravarOperacaoSimultanea = false;
    return g;
}
TGeracao FazerFastPrecificacao()
{
    TGeracao g;
    g.LinhaLog = "ConfirmarMarcacaoPoltronaFast - Utilizado";
    g.LerHabilitaPrecificacaoConexao = false;
    g.GravarOperacaoSimultanea = false;
    g.GravarSeguroViagem = false;
    // This generation writes the pricing id even when the fare was not priced, and none of the
    // other pricing columns.
    g.Precificacao = TColunasPrecificacao::SoId;
    g.ClasseTarifaria = false;
    g.CriancaGratuita = false;
    g.SegundaTentativa = true;
    // Keeps CalcularTarifa from setting three switches on the fare: eDescontoConexao, eMelhorIdade
    // and eMemoriaDeCalculo.
    g.TarifaEnxuta = true;
    // PreencherDescontoConexao still works out the reduced fare for the columns, but does not
    // store it back in TarifaGravar, so the taxes of step 26 are computed on the unreduced amount.
    g.DescontoConexaoNaTarifa = false;
    return g;
}
TGeracao FazerFastPrecificacaoV2()
{
    TGeracao g;
    g.LinhaLog = "ConfirmarMarcacaoPoltronaFastPrecificacaoV2 - Utilizado";
    g.LerHabilitaPrecificacaoConexao = false;
    g.GravarOperacaoSimultanea = false;
    g.ClasseTarifaria = false;
    // Allows one more fare run with pricing switched off when the first run ends with a fare that
    // is not above zero.
    g.SegundaTentativa = true;
    return g;
}
TGeracao FazerFastPrecificacaoV3()
{
    TGeracao g;
    g.LinhaLog = "ConfirmarMarcacaoPoltronaFastPrecificacaoV3 - Utilizado";
    g.LerHabilitaPrecificacaoConexao = false;
    g.GravarOperacaoSimultanea = false;
    return g;
}
} // namespace

// Built by function calls at program start. Initialisers of static objects in other files must not
// rely on them, because the order between files is not fixed by the language.
const TGeracao GeracaoPDV = FazerPDV();
const TGeracao GeracaoOperacaoSimultanea = FazerOperacaoSimultanea();
const TGeracao GeracaoFastPrecificacao = FazerFastPrecificacao();
const TGeracao GeracaoFastPrecificacaoV2 = FazerFastPrecificacaoV2();
const TGeracao GeracaoFastPrecificacaoV3 = FazerFastPrecificacaoV3();

// ---- Row writer ------------------------------------------------------------------------------------

data::TField& TLinhaPassagem::Campo(const std::string& Nome) const
{
    // Looks a field up by name once and keeps its address, which saves the search on the following
    // rows of a list. The addresses belong to FDataSet, so they must be dropped with Esquecer
    // whenever a packet is loaded.
    auto it = FCampos.find(Nome);
    if (it == FCampos.end()) it = FCampos.emplace(Nome, &FDataSet.FieldByName(Nome)).first;
    return *it->second;
}

void TLinhaPassagem::Esquecer()
{
    // Both maps go together: a column missing from one packet may exist in the next, so a
    // remembered "no" is as stale as a remembered address.
    FCampos.clear();
    FExistentes.clear();
}

// ForceValue on the field found once.
void TLinhaPassagem::Gravar(const std::string& Nome, const rtl::Variant& Valor)
{
    AtribuirValorCampo(Campo(Nome), Valor, false);
}

void TLinhaPassagem::DataHora(const std::string& Campo, rtl::TDateTime Valor) { Gravar(Campo, rtl::Variant(Valor)); }

bool TLinhaPassagem::Existe(const std::string& Nome) const
{
    // A negative answer is kept too, so an absent optional column costs one check for the packet
    // and not one for every row.
    auto it = FExistentes.find(Nome);
    if (it == FExistentes.end()) it = FExistentes.emplace(Nome, ExisteCampoCDS(FDataSet, Nome)).first;
    return it->second;
}

void TLinhaPassagem::Opcional(const std::string& Campo, const rtl::Variant& Valor)
{
    // For columns that a packet may come without; the value is dropped in that case. The other
    // writers go straight to Campo, so use this one for a new column that not every caller's
    // packet has.
    if (Existe(Campo)) Gravar(Campo, Valor);
}

rtl::Variant TLinhaPassagem::Ler(const std::string& Nome) const { return Campo(Nome).Value(); }

std::string TLinhaPassagem::LerTexto(const std::string& Nome) const { return Campo(Nome).AsString(); }

rtl::Currency TLinhaPassagem::LerMoeda(const std::string& Nome) const { return Campo(Nome).AsCurrency(); }

// ---- The engine ------------------------------------------------------------------------------------

TConfirmacaoMarcacao::TConfirmacaoMarcacao(TSMVendas& vendas, const TGeracao& geracao, TPedidoConfirmacao& pedido)
    : Vendas(vendas), Geracao(geracao), Pedido(pedido), Trecho(TrechoDoPedido(pedido))
{
}

TConfirmacaoMarcacao::~TConfirmacaoMarcacao() = default;

rtl::Variant TConfirmacaoMarcacao::ConfirmarUmaPoltrona(const rtl::Variant& FcdsPassagem)
{
    // The order matters. Step 3 creates the fare object that step 7 prices; step 7 leaves the
    // connection discount that the row needs; step 6 empties the packet before the row is
    // appended, so the answer holds one row.
    Passo01_Inicio();
    // Reads the four stops in one statement. Steps 5, 9 and 26 later ask for names and states one
    // code at a time and are answered from the Paradas map.
    LerParadas({Trecho.Origem_Codigo, Trecho.Destino_Codigo, Trecho.Embarque_Codigo, Trecho.Desembarque_Codigo});
    Passo03_CarregarPacote(FcdsPassagem);
    Passo04_VerificarPasses();
    Passo05_IdentidadeImpresso();
    Passo06_EsvaziarPacote();
    Passo07_RegraConexao();
    ConstruirLinha();
    return Passo36_Postar();
}

void TConfirmacaoMarcacao::ConstruirLinha()
{
    // Opens the row and leaves it unposted. The caller posts it: Passo36_Postar for a single seat,
    // the loop of ConfirmarLista for a list.
    Passagem.Append();
    Passo08_Viagem();
    Passo09_NomesParadas();
    Passo10_Horarios();
    Passo11_MotivoViagem();
    Passo13_IdentidadeLinha();
    Passo14_PassageiroPasse();
    Passo15_MarcacaoSentido();
    if (Passo16_17_PassagemRegistrada())
        PassagemRegistrada();
    else
        NovaPassagem();
    // Runs after either branch, since both write the TarifaTela that this step copies.
    Passo35_Fechar();
}

void TConfirmacaoMarcacao::Passo01_Inicio()
{
    // Clears what a former run on the same engine may have left. A ConexaoPercentual of zero is
    // read later as "no connection discount", so it must not survive from another request. The
    // caches of stops, rates and lines are kept on purpose, as they do not depend on the request.
    NumeroBilhete = 0;
    ViagemDesconto = 0;
    ConexaoPercentual = {};
    ConexaoTipoTarifa.clear();
    BaseContrato = {};
    DescontoConexao = {};
    DescontoRecursoContrato = {};
    // The generation flag comes first, so the setting is not read at all for generations that do
    // not use it.
    HabilitaPrecificacaoConexao =
        Geracao.LerHabilitaPrecificacaoConexao &&
        TParametro(ConexaoGravacao()).AsBoolean("HabilitaPrecificacaoConexao");
}

void TConfirmacaoMarcacao::Passo03_CarregarPacote(const rtl::Variant& FcdsPassagem)
{
    Passagem.SetData(FcdsPassagem.AsBytes());
    // The remembered field addresses belong to the dataset as it was before SetData, so they are
    // dropped before any step writes to the row.
    Linha.Esquecer();
    // One fare object serves the connection run of step 7 and the seat runs of step 18.
    // CalcularTarifa counts on this and removes what the first run left where the second must not
    // see it.
    Tarifa = std::make_shared<TTarifaV1>();
}

void TConfirmacaoMarcacao::Passo04_VerificarPasses()
{
    // DadosPasseLivre is known to be present past this line, because CopiarComuns requires it for
    // both flags. The partial pass is not checked in this step.
    if (!Pedido.PasseDeficiente && !Pedido.PasseLivre) return;
    // The count is checked first and the validity second, so a pass that fails on both is reported
    // by whichever error the first check raises.
    Vendas.VerificarQuantidadePasseLivre(Pedido.DadosPasseLivre->Id, Pedido.DadosHorario.DataHoraSaida);
    VerificarVigenciaPasse();
}

bool TConfirmacaoMarcacao::ModeloImpresso(const std::string& m)
{
    // True for models whose number comes with the request, false for those whose series must be
    // asked for. The test is on the exact letters: "BPE" and anything that starts with it are
    // false, while an empty model is true. Callers trim the text first.
    return m.compare(0, 3, "BPE") != 0 && m != "VOUCHER" && m != "TURISMO";
}

std::string TConfirmacaoMarcacao::ModeloEmissor()
{
    // The answer depends on the issuing company and the origin, so it is kept under that pair; a
    // list with forty seats on one trip asks once.
    const std::pair<std::string, std::string> chave{Trecho.EmpresaEmissor, Trecho.Origem_Codigo};
    auto it = EmissoresBPe.find(chave);
    if (it == EmissoresBPe.end()) it = EmissoresBPe.emplace(chave, EmpresaEmiteBPe(chave.first, chave.second)).first;
    return it->second ? "BPE" : "VOUCHER";
}

std::unique_ptr<TBPe_Bilhete> TConfirmacaoMarcacao::PedirSerie(const std::string& Empresa, const std::string& Modelo)
{
    // The series depends on the session's agency, the company, the model and the state of the
    // current row's origin. For an origin without a state the last argument is an empty text.
    auto bilhete = Vendas.BPe_CalcularSerieBilheteUF(Pedido.Sessao->Seccionamento_Codigo, Empresa, Modelo,
                                                     BuscarUFSeccionamento(Trecho.Origem_Codigo));
    // Callers read the fields without a null test, so an absent answer becomes a bilhete with its
    // initial values.
    if (!bilhete) bilhete = std::make_unique<TBPe_Bilhete>();
    return bilhete;
}

void TConfirmacaoMarcacao::Passo05_IdentidadeImpresso()
{
    TImpressoPersistent& impresso = *Pedido.FImpresso;
    const std::string m = rtl::Trim(Pedido.Modelo_Codigo);
    // For a printed form the request already holds the full identity. It is copied to FImpresso,
    // and the number also to NumeroBilhete, from which step 13 writes the row and step 16 searches
    // the passage.
    if (ModeloImpresso(m)) {
        impresso.Empresa_Codigo = Pedido.Empresa_Codigo;
        impresso.Modelo_Codigo = Pedido.Modelo_Codigo;
        impresso.Serie_Codigo = Pedido.Serie_Codigo;
        impresso.Bilhete_Numero = Pedido.Bilhete_Inicial;
        NumeroBilhete = Pedido.Bilhete_Inicial;
        return;
    }
    std::unique_ptr<TBPe_Bilhete> bilhete;
    // TURISMO is asked for the company that FImpresso arrived with, so that company has to be read
    // before the lines below overwrite it. The other models use the company of the request and let
    // ModeloEmissor choose between BPE and VOUCHER.
    if (m == "TURISMO")
        bilhete = PedirSerie(impresso.Empresa_Codigo, "TURISMO");
    else
        bilhete = PedirSerie(Pedido.Empresa_Codigo, ModeloEmissor());
    impresso.Empresa_Codigo = bilhete->Codigo;
    impresso.Modelo_Codigo = bilhete->Modelo;
    impresso.Serie_Codigo = bilhete->Serie;
    impresso.Bilhete_Numero = rtl::StrToInt(bilhete->Bilhete);
}

// Drops the rows the packet came with and keeps its columns, to which ConstruirLinha then appends.
void TConfirmacaoMarcacao::Passo06_EsvaziarPacote() { Passagem.EmptyDataSet(); }

bool TConfirmacaoMarcacao::DescontoConexaoNaTarifaAtiva() const
{
    // True on a connection whose pricing setting is off. Step 18 passes it to the fare, and
    // CalcularTarifa uses it to decide whether leftovers of the connection run have to be cleared.
    return TemConexao() && !HabilitaPrecificacaoConexao;
}

void TConfirmacaoMarcacao::Passo07_RegraConexao()
{
    if (!TemConexao()) return;
    // Holds the id of the trip that grants the discount. PreencherDescontoConexao compares it with
    // the row's own Viagem_Id, so on the other legs the discount is not applied.
    ViagemDesconto = TSMHorarios().VerificaHorarioConexaoDesconto(Pedido.DadosHorario.Conexao_Id);
    if (HabilitaPrecificacaoConexao) return;
    // A first run, exclusive to the connection, made only to learn its discount rule. The row is
    // priced later by step 18 on the same fare object.
    CalcularTarifa(true, true);
    const TZuDescontoRegra& efetivo = Efetivo(*Tarifa);
    // The type and the percentage are copied out because step 18 may put another rule in the fare
    // object. Without a positive percentage both keep the cleared values of step 1.
    if (efetivo.Percentagem() > rtl::Currency()) {
        ConexaoTipoTarifa = efetivo.TipoTarifa();
        ConexaoPercentual = efetivo.Percentagem();
    }
}

void TConfirmacaoMarcacao::Passo08_Viagem()
{
    Linha.Inteiro("Viagem_Id", Trecho.Viagem_Id);
    Linha.Texto("Empresa_Codigo", Trecho.Empresa_Codigo);
    Linha.Texto("Linha_Codigo", Trecho.Linha_Codigo);
    Linha.Texto("Linha_Descricao", Trecho.Linha_Descricao);
    Linha.Texto("Prefixo", Trecho.Linha_Prefixo);
    Linha.Texto("Sentido", Trecho.Sentido);
    Linha.Texto("Categoria_Codigo", Trecho.Categoria_Codigo);
    Linha.Texto("Origem_Codigo", Trecho.Origem_Codigo);
    Linha.Texto("Destino_Codigo", Trecho.Destino_Codigo);
    Linha.Texto("Embarque_Codigo", Trecho.Embarque_Codigo);
    Linha.Texto("Desembarque_Codigo", Trecho.Desembarque_Codigo);
    // Goes through Campo and not through Opcional, so the packets of a generation with this flag
    // on must have the column.
    if (Geracao.GravarOperacaoSimultanea) Linha.Logico("eOperacaoSimultanea", Pedido.eOperacaoSimultanea);
}

void TConfirmacaoMarcacao::Passo09_NomesParadas()
{
    // Code "010" with the name "Centro" gives "010 - Centro"; a code that no stop has gives "010 -
    // " with nothing after the dash.
    auto nome = [this](const std::string& codigo) { return codigo + " - " + BuscarNomeSeccionamento(codigo); };
    const std::string origem = nome(Trecho.Origem_Codigo);
    const std::string destino = nome(Trecho.Destino_Codigo);
    Linha.Texto("Origem_Nome", origem);
    Linha.Texto("Destino_Nome", destino);
    // When boarding equals origin the text already built is reused; the same goes for alighting
    // and destination below.
    Linha.Texto("Embarque_Nome",
                IgualTexto(Trecho.Embarque_Codigo, Trecho.Origem_Codigo) ? origem : nome(Trecho.Embarque_Codigo));
    Linha.Texto("Desembarque_Nome", IgualTexto(Trecho.Desembarque_Codigo, Trecho.Destino_Codigo)
                                        ? destino
                                        : nome(Trecho.Desembarque_Codigo));
}

void TConfirmacaoMarcacao::Passo10_Horarios()
{
    Linha.DataHora("DataHoraSaida", Trecho.DataHoraSaida);
    Linha.DataHora("DataHoraViagem", Trecho.DataHoraViagem);
    Linha.Inteiro("Poltrona", Trecho.Poltrona);
}

void TConfirmacaoMarcacao::Passo11_MotivoViagem()
{
    // When a reason is mandatory the column stays as the new row has it, and no default is put in
    // its place.
    if (TParametro(ConexaoGravacao()).AsBoolean("MotivoViagemObrigatorio")) return;
    // The default is read once per engine, on the first row that needs it. An empty description
    // counts as read and is not asked for again.
    if (!MotivoViagemPadrao) MotivoViagemPadrao = TSMEvento().ViagemMotivoTipo_Descricao_Default();
    Linha.Texto("MotivoViagem", *MotivoViagemPadrao);
}

void TConfirmacaoMarcacao::Passo13_IdentidadeLinha()
{
    const TImpressoPersistent& impresso = *Pedido.FImpresso;
    // The model comes from Trecho and not from Pedido, because in a list each marking may have its
    // own.
    const std::string m = rtl::Trim(Trecho.Modelo_Codigo);
    if (ModeloImpresso(m)) {
        // FImpresso was filled by step 5, or by the list walk for the current marking, so that has
        // to happen before the row is built.
        Linha.Texto("Bilhete_Empresa", impresso.Empresa_Codigo);
        Linha.Texto("Bilhete_Modelo", impresso.Modelo_Codigo);
        Linha.Texto("Bilhete_Serie", impresso.Serie_Codigo);
        Linha.Inteiro("Bilhete_Numero", NumeroBilhete);
        return;
    }
    std::string modelo;
    // A VOUCHER stays a VOUCHER here, while step 5 lets ModeloEmissor decide for it as well. A
    // model that starts with BPE may still end as VOUCHER when the company does not issue for that
    // origin.
    if (m == "TURISMO")
        modelo = "TURISMO";
    else if (m == "VOUCHER")
        modelo = "VOUCHER";
    else
        modelo = ModeloEmissor();
    // A series is asked for on every such row and goes to the row's columns; FImpresso keeps what
    // step 5 stored. The text of the number must be numeric for StrToInt.
    auto bilhete = PedirSerie(impresso.Empresa_Codigo, modelo);
    Linha.Texto("Bilhete_Empresa", bilhete->Codigo);
    Linha.Texto("Bilhete_Modelo", bilhete->Modelo);
    Linha.Texto("Bilhete_Serie", bilhete->Serie);
    Linha.Inteiro("Bilhete_Numero", rtl::StrToInt(bilhete->Bilhete));
}

void TConfirmacaoMarcacao::Passo14_PassageiroPasse()
{
    // The partial pass fills the passenger columns just in generations with PassageiroPasseParcial
    // on; the two full passes do so in every generation.
    const bool parcial = Geracao.PassageiroPasseParcial && Pedido.PasseDeficienteParcial;
    if (!Pedido.PasseDeficiente && !Pedido.PasseLivre && !parcial) return;
    const TPasseLivre& passe = *Pedido.DadosPasseLivre;
    Linha.Texto("Passageiro_Nome", passe.Pessoa_Nome);
    Linha.Texto("Passageiro_CPF", passe.Pessoa_CPF);
    Linha.Texto("Passageiro_RG", passe.Pessoa_RG);
    Linha.Texto("Passageiro_Telefone", passe.Pessoa_Telefone);
    Linha.Texto("Passageiro_Celular", passe.Pessoa_Celular);
    Linha.Texto("Passageiro_Email", passe.Pessoa_Email);
    Linha.Inteiro("Pessoa_Id", passe.Pessoa_Id);
    // The pass data has no issuing body, so RG is the default. It is written only over an empty
    // column, which leaves a value already in the row untouched.
    if (Linha.LerTexto("Passageiro_OrgaoExp").empty()) Linha.Texto("Passageiro_OrgaoExp", "RG");
}

void TConfirmacaoMarcacao::Passo15_MarcacaoSentido() { Linha.Texto("Marcacao_Sentido", Trecho.Marcacao_Sentido); }

bool TConfirmacaoMarcacao::Passo16_17_PassagemRegistrada()
{
    // In a list the engine goes from row to row, so the passage found for the former row is
    // released before anything else, even when no search follows.
    Registrada.reset();
    if (Pedido.TipoConfirmacao != tpConfirmacao) return false;
    const TImpressoPersistent& impresso = *Pedido.FImpresso;
    // The search key is built at fixed widths: model 10, series 5, number 10. Number 1234 becomes
    // "0000001234". A different width would miss a passage that exists.
    Registrada = BuscarPassagem(impresso.Empresa_Codigo, PadL(impresso.Modelo_Codigo, 10, U' '),
                                                 PadL(impresso.Serie_Codigo, 5, U' '), IntZero(NumeroBilhete, 10));
    // Two conditions beyond the search itself: a record was found, and the printed form is marked
    // as used. If either fails the row is priced as a new passage.
    return Registrada && !Registrada->IsEmpty() && impresso.Utilizado;
}

void TConfirmacaoMarcacao::NovaPassagem()
{
    // Order is part of the result. The class surcharge of step 21 changes TarifaGravar, which
    // steps 23, 26 and 28 read; step 23 sets the contract base and step 24 the fees that step 25
    // needs.
    Passo18_Tarifa();
    Passo19_SeguroViagem();
    Passo20_Precificacao();
    Passo21_ClasseTarifaria();
    // Written before step 25 because AplicarContrato reads this column back when it compares the
    // sale with the balance.
    Linha.Moeda("DescontoAutorizado", {}); // step 22
    Passo23_ColunasDesconto();
    Passo24_Taxas();
    Passo25_Contrato();
    Passo26_27_Impostos();
    Passo28_29_Beneficios();
    Passo30_DataVenda();
    Passo31_TipoBilhete();
}

// The seat's own run, not exclusive to the connection. It takes over the fare object that step 7
// may have used before it.
void TConfirmacaoMarcacao::Passo18_Tarifa() { CalcularTarifa(false, DescontoConexaoNaTarifaAtiva()); }

void TConfirmacaoMarcacao::Passo19_SeguroViagem()
{
    if (Geracao.GravarSeguroViagem) Linha.Real("SeguroViagem", 0.0);
}

void TConfirmacaoMarcacao::Passo20_Precificacao()
{
    switch (Geracao.Precificacao) {
    case TColunasPrecificacao::Nenhuma:
        return;
    case TColunasPrecificacao::SoId:
        Linha.Opcional("Precificacao_Id", Tarifa->Precificacao_Id());
        return;
    case TColunasPrecificacao::Completa:
        // The four columns describe a priced fare, so a fare found without pricing leaves them as
        // they are. They are optional columns: a packet that lacks one of them loses that value
        // and no error is raised.
        if (!Tarifa->ePrecificacao()) return;
        Linha.Opcional("Precificacao_Id", Tarifa->Precificacao_Id());
        Linha.Opcional("MemoriaDeCalculo", Tarifa->MemoriaDeCalculo());
        Linha.Opcional("TarifaPraticada", Tarifa->TarifaPraticada());
        Linha.Opcional("TarifaPrecificada", Tarifa->TarifaPagar());
        return;
    }
}

void TConfirmacaoMarcacao::Passo21_ClasseTarifaria()
{
    // Both the generation and the request must ask for a class. Past this line the fare itself
    // changes, not just the columns.
    if (!Geracao.ClasseTarifaria || Pedido.ClasseTarifaria_Id == 0) return;
    Linha.Inteiro("ClasseTarifaria_Id", Pedido.ClasseTarifaria_Id);
    Linha.Texto("ClasseTarifaria_Descricao", Pedido.ClasseTarifaria_Descricao);
    Linha.Texto("ClasseTarifaria_Tipo", Pedido.ClasseTarifaria_Tipo);
    Linha.Moeda("ClasseTarifaria_Percentual", Pedido.ClasseTarifaria_Percentual);
    TTarifaCalculadaV1& calculada = *Tarifa->TarifaCalculada();
    // Four decimals kept: no rounding to cents.
    const rtl::Currency acrescimo = calculada.TarifaGravar() * Pedido.ClasseTarifaria_Percentual / 100;
    // A fare of 80.50 with a class of 7.5% gets a surcharge of 6.0375 and is stored as 86.5375.
    // Later steps read this raised amount, so taxes and benefits include the surcharge.
    calculada.SetTarifaGravar(calculada.TarifaGravar() + acrescimo);
    Linha.Moeda("ClasseTarifaria_ValorAcrescimo", acrescimo);
}

void TConfirmacaoMarcacao::Passo23_ColunasDesconto()
{
    const TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
    if (!TemConexao()) {
        Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
        Linha.Moeda("TarifaReal", c.TarifaReal());
        // With a promotional action or MelhorIdade these columns are not written here, while
        // Desconto_Id, TarifaReal and DescontoBeneficio still are.
        if (!Pedido.AcaoPromocional && !Pedido.MelhorIdade) {
            Linha.Moeda("TarifaPromocional", c.TarifaPromocional());
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Opcional("RecursoTipo", c.RecursoTipo());
            Linha.Moeda("DescontoValor", c.DescontoValor());
            Linha.Moeda("DescontoPercentagem", c.DescontoPercentual());
            Linha.Texto("DescontoMsgPassagem", Tarifa->TarifaPromocionalMsgVigencia());
        }
        Linha.Moeda("DescontoBeneficio", c.DescontoBeneficio());
        Linha.Real("ValorTotalPago", 0.0);
        return;
    }
    // On a connection IdosoParcial is left out because step 28 writes its discount columns,
    // provided MelhorIdade is off. With this call skipped, the contract fields that
    // PreencherDescontoConexao sets are not touched either.
    if (!Pedido.MelhorIdade && !Pedido.IdosoParcial) PreencherDescontoConexao();
}

void TConfirmacaoMarcacao::Passo24_Taxas()
{
    const TTarifaV1& t = *Tarifa;
    // The three main fees are also read back from the row by AplicarContrato, so this step has to
    // come before step 25. Each fee is stored twice, the second time in its Temp column with the
    // same amount.
    Linha.Moeda("Seguro", t.Seguro());
    Linha.Moeda("Adicional", t.Adicional());
    Linha.Moeda("TaxaEmbarque", t.TaxaEmbarque());
    Linha.Moeda("SeguroTemp", t.Seguro());
    Linha.Moeda("AdicionalTemp", t.Adicional());
    Linha.Moeda("TaxaEmbarqueTemp", t.TaxaEmbarque());
    Linha.Opcional("Pedagio", t.Pedagio());
    Linha.Opcional("PedagioTemp", t.Pedagio());
    Linha.Opcional("Balsa", t.Balsa());
    Linha.Opcional("BalsaTemp", t.Balsa());
}

void TConfirmacaoMarcacao::Passo25_Contrato()
{
    // An Id of 0 stands for a sale without a contract; the object itself is always there, as
    // CopiarComuns requires it.
    if (Pedido.Contrato->Id > 0) AplicarContrato();
}

void TConfirmacaoMarcacao::Passo26_27_Impostos()
{
    const rtl::Currency gravar = Tarifa->TarifaCalculada()->TarifaGravar();
    // Asked before the base, since AliquotaICMS refuses a stop without a state and BaseICMS would
    // use the empty state text.
    const long double aliquota = AliquotaICMS();
    const rtl::Currency base = BaseICMS(gravar);
    // ICMS is taken on the reduced base and Outros on the full amount. With 80.00 to record, a
    // base of 60.00, a rate of 12 and OutrosTributos at 2, the row gets 7.20 and 1.60.
    Linha.Real("ICMS", static_cast<double>(Arredondar(aliquota * base.ToExtended() / 100, 2)));
    const rtl::Currency outros = TParametro(ConexaoGravacao()).AsCurrency("OutrosTributos");
    Linha.Real("Outros", static_cast<double>(Arredondar(outros.ToExtended() * gravar.ToExtended() / 100, 2)));
}

void TConfirmacaoMarcacao::Passo28_29_Beneficios()
{
    const TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
    const rtl::Currency gravar = c.TarifaGravar();
    const rtl::Currency zero{};
    const TPedidoConfirmacao& p = Pedido;
    // The first block is for partial benefits, the second for free travel, and they are separate
    // tests: with flags of both kinds set, the free block runs last and its values stay.
    // MelhorIdade keeps both from running.
    if ((p.IdosoParcial || p.JovemParcial || p.EstudanteParcial || p.PasseDeficienteParcial) && !p.MelhorIdade) {
        Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
        Linha.Moeda("TarifaReal", c.TarifaReal());
        Linha.Moeda("TarifaPromocional", gravar);
        Linha.Texto("TarifaTipo", kLiquida);
        Linha.Moeda("DescontoValor", c.TarifaReal() - gravar);
        // The percentage is a fixed 50 and not derived from the two amounts above it, whereas
        // DescontoValor is their difference: a real fare of 100 with 50 to record gives 50.
        Linha.Moeda("DescontoPercentagem", rtl::Currency(50));
        Linha.Texto("DescontoMsgPassagem", "");
        ZerarDescontos();
        Linha.Moeda("TarifaTela", gravar);
        if (Geracao.GravarTarifaGravar) Linha.Moeda("TarifaGravar", gravar);
        Linha.Moeda("DescontoBeneficio", zero);
    }
    // A child travels free only in generations with CriancaGratuita on; the other flags count in
    // every generation.
    const bool gratuito = p.IdosoGratuito || p.Militar || p.Jovem || (p.Crianca && Geracao.CriancaGratuita) ||
                          p.PasseDeficiente;
    if (gratuito && !p.MelhorIdade) {
        // The whole fare is shown as discount: with 80 to record, fare and discount are both 80,
        // the percentage is 100 and TarifaTela is 0, which step 35 then copies to TarifaPadrao.
        Linha.Moeda("TarifaReal", gravar);
        Linha.Moeda("TarifaPromocional", gravar);
        Linha.Moeda("DescontoValor", gravar);
        Linha.Moeda("DescontoBeneficio", gravar);
        Linha.Texto("TarifaTipo", c.TarifaTipo());
        Linha.Moeda("DescontoPercentagem", rtl::Currency(100));
        Linha.Texto("DescontoMsgPassagem", "Gratuidade");
        ZerarDescontos();
        Linha.Moeda("TarifaTela", zero);
    } else {
        Linha.Moeda("TarifaTela", gravar);
        Linha.Moeda("DescontoRecurso", c.DescontoRecurso());
        Linha.Moeda("DescontoEfetivo", c.DescontoEfetivo());
    }
}

void TConfirmacaoMarcacao::Passo30_DataVenda()
{
    Linha.Moeda("DescontoLimite", {});
    Linha.DataHora("DataVenda", Pedido.DataVenda);
    // Marks the row as a newly priced passage; Passo34_Valores writes true for one that was
    // already registered.
    Linha.Logico("Registrada", false);
}

void TConfirmacaoMarcacao::Passo31_TipoBilhete()
{
    if (TemConexao()) Linha.Texto("Tipo", "9");
    // The second test writes over the first, so a connection sold with this aproveitamento ends
    // with type 3 and not 9. Swapping the lines would change that.
    if (IgualTexto(Pedido.Aproveitamento, "mlEspacoMulher")) Linha.Texto("Tipo", "3");
}

void TConfirmacaoMarcacao::PassagemRegistrada()
{
    // The refusals come first, so a passage that cannot be confirmed raises before any of its data
    // is copied to the row.
    Passo32_Recusas();
    Passo33_Passageiro();
    Passo34_Valores();
}

void TConfirmacaoMarcacao::Passo32_Recusas()
{
    const data::TDataSet& r = *Registrada;
    const std::int32_t numero = NumeroBilhete;
    // A null or non-numeric seat counts as 0 and passes; any seat above 0 means that the passage
    // already has its place.
    if (rtl::StrToIntDef(r.FieldByName("Poltrona").AsString(), 0) > 0)
        GerarErroFmt("A passagem %d não pode ser confirmada porque já está marcada.", {numero});
    // A passage counts as not embarked when trip and HorPart are filled and the seat is null. An
    // empty trip or HorPart is no reason to refuse, and neither is a passage of this kind for a
    // user with the permission.
    if (!Vendas.VerificarPermissao(kPermissaoNaoEmbarcada, Pedido.Sessao->Usuario_Id) &&
        !r.FieldByName("Viagem").IsNull() && !r.FieldByName("HorPart").IsNull() && r.FieldByName("Poltrona").IsNull())
        GerarErroFmt("A passagem %d não pode ser confirmada porque é uma passagem não embarcada.", {numero});
    if (r.FieldByName("TipoBilh").AsString() == "13")
        GerarErroFmt("A passagem %d não pode ser confirmada porque é de excesso de bagagem.", {numero});
    // Boarding and alighting must be the same codes, compared as exact text, as those of the
    // current row. Origin and destination are not compared.
    if (r.FieldByName("CodEmb").AsString() != Trecho.Embarque_Codigo)
        GerarErroFmt("Não é permitido alterar %s da passagem %d.", {std::string("o embarque"), numero});
    if (r.FieldByName("Desemb").AsString() != Trecho.Desembarque_Codigo)
        GerarErroFmt("Não é permitido alterar %s da passagem %d.", {std::string("o desembarque"), numero});
}

void TConfirmacaoMarcacao::Passo33_Passageiro()
{
    const data::TDataSet& r = *Registrada;
    // The original sale date is kept, not the date of this request. It is copied as a raw value,
    // without passing through a text or date conversion.
    Linha.Gravar("DataVenda", r.FieldByName("Venda").Value());
    Linha.Texto("Passageiro_Nome", r.FieldByName("NomePass").AsString());
    Linha.Texto("Passageiro_Telefone", r.FieldByName("Fone").AsString());
    Linha.Texto("Passageiro_Celular", r.FieldByName("Celular").AsString());
    Linha.Texto("Passageiro_Email", r.FieldByName("Email").AsString());
    const std::string numDoc = r.FieldByName("NumDoc").AsString();
    // The document number may itself be a CPF. If its digits validate it goes to the CPF column as
    // stored, punctuation included, RG is emptied, and the separate CPF field is not looked at.
    if (ValidarCPF(ApenasNumeros(numDoc))) {
        Linha.Texto("Passageiro_CPF", numDoc);
        Linha.Texto("Passageiro_OrgaoExp", "RG");
        Linha.Texto("Passageiro_RG", "");
        return;
    }
    const std::string cpf = r.FieldByName("CPF").AsString();
    const std::string orgExp = r.FieldByName("OrgExp").AsString();
    Linha.Texto("Passageiro_CPF", cpf.empty() ? "000.000.000-00" : cpf);
    Linha.Texto("Passageiro_OrgaoExp", orgExp);
    Linha.Texto("Passageiro_RG", numDoc);
    // Written over the value set two lines above, so the order counts: a body outside the list,
    // such as "SSP", ends as "RG", while "CNH" stays.
    if (!TextoNaLista(orgExp, {"RG", "CNH", "CTPS", "PASSAP", "OUTROS"})) Linha.Texto("Passageiro_OrgaoExp", "RG");
}

void TConfirmacaoMarcacao::Passo34_Valores()
{
    const data::TDataSet& r = *Registrada;
    auto moeda = [&r](const char* campo) { return r.FieldByName(campo).AsCurrency(); };
    // Amounts come from the registered passage and nothing is priced again, so a later change of
    // fare does not alter a passage already sold.
    Linha.Moeda("TarifaTela", moeda("Tarifa"));
    Linha.Moeda("DescontoRecurso", moeda("DescontoRecurso"));
    Linha.Moeda("DescontoEfetivo", moeda("DescontoEfetivo"));
    Linha.Moeda("DescontoAutorizado", moeda("DescontoAutorizado"));
    Linha.Moeda("DescontoLimite", moeda("DescontoLimite"));
    Linha.Moeda("Seguro", moeda("Seguro"));
    Linha.Moeda("SeguroTemp", moeda("Seguro"));
    Linha.Moeda("TaxaEmbarque", moeda("TaxaEmb"));
    Linha.Moeda("TaxaEmbarqueTemp", moeda("TaxaEmb"));
    const rtl::Currency pedagio = moeda("Pedagio");
    const rtl::Currency balsa = moeda("Balsa");
    // The passage stores the two parts and the row wants their sum: a Pedagio of 4.50 and a Balsa
    // of 2.00 give 6.50. The parts also go to their own columns where the packet has them.
    Linha.Moeda("Adicional", pedagio + balsa);
    Linha.Moeda("AdicionalTemp", pedagio + balsa);
    Linha.Logico("Registrada", true);
    Linha.Opcional("Pedagio", pedagio);
    Linha.Opcional("PedagioTemp", pedagio);
    Linha.Opcional("Balsa", balsa);
    Linha.Opcional("BalsaTemp", balsa);
}

void TConfirmacaoMarcacao::Passo35_Fechar()
{
    Linha.Inteiro("Semaforo_Id", Trecho.Semaforo_Id);
    // Has to follow the step that sets TarifaTela, step 28 or step 34. It is copied as read from
    // the row, so a free passage gets a TarifaPadrao of 0.
    Linha.Gravar("TarifaPadrao", Linha.Ler("TarifaTela"));
}

rtl::Variant TConfirmacaoMarcacao::Passo36_Postar()
{
    // The row must be posted before the packet is taken, since up to here it is still being
    // edited.
    Passagem.Post();
    return rtl::Variant(Passagem.Data());
}

// ---- Services of the sale ------------------------------------------------------------------------

bool TConfirmacaoMarcacao::EmpresaEmiteBPe(const std::string& Empresa, const std::string& Seccionamento)
{
    return Vendas.VerificarEmpresaEmitenteBPe(Empresa, Seccionamento);
}

std::unique_ptr<data::TDataSet> TConfirmacaoMarcacao::BuscarPassagem(const std::string& Empresa,
                                                                    const std::string& Modelo,
                                                                    const std::string& Serie,
                                                                    const std::string& Bilhete)
{
    return Vendas.VerificarPassagemDataSet(Empresa, Modelo, Serie, Bilhete);
}

// ---- Nested routines -------------------------------------------------------------------------------

rtl::Currency TConfirmacaoMarcacao::Percentual(rtl::Currency a, rtl::Currency b)
{
    // The product is formed in extended precision and rounded once, to cents: 7.5% of 80.55 is
    // 6.04125 and gives 6.04. The two arguments can be swapped without changing the result.
    return rtl::Currency(Arredondar(a.ToExtended() * b.ToExtended() / 100, 2));
}

std::string TConfirmacaoMarcacao::BuscarUFSeccionamento(const std::string& Codigo) { return Parada(Codigo).UF; }

void TConfirmacaoMarcacao::LerParadas(const std::vector<std::string>& Codigos)
{
    std::vector<std::string> novos;
    // Codes already known and repeats within the list are skipped, so a list whose seats share one
    // trip asks for a handful of stops however many rows it has.
    for (const std::string& c : Codigos)
        if (!Paradas.count(c) && std::find(novos.begin(), novos.end(), c) == novos.end()) novos.push_back(c);
    if (novos.empty()) return;
    db::TParamValues valores;
    // The names C0, C1 and so on must follow the numbering that SqlParadas writes into the
    // statement.
    for (std::size_t i = 0; i < novos.size(); ++i) valores.push_back({"C" + std::to_string(i), novos[i]});
    auto q = Abrir(ConexaoLeitura(), SqlParadas(novos.size()), valores);
    for (q->First(); !q->Eof(); q->Next()) {
        // Ordem leads back to the code as it was asked, which stays the key even if the column
        // matches it under another spelling. Unknown codes get an entry as well, with empty texts
        // and TemUF false, and are not read again.
        TParada& p = Paradas[novos.at(static_cast<std::size_t>(q->FieldByName("Ordem").AsInteger()))];
        p.Nome = q->FieldByName("Nome").AsString();
        p.TemUF = !q->FieldByName("UF_Id").IsNull();
        p.UF = q->FieldByName("Sigla").AsString();
    }
}

const TConfirmacaoMarcacao::TParada& TConfirmacaoMarcacao::Parada(const std::string& Codigo)
{
    // A code missed by the earlier batch is read alone here. The lookup below then finds it,
    // because the statement returns a row even for a code that no stop has.
    if (!Paradas.count(Codigo)) LerParadas({Codigo});
    return Paradas.at(Codigo);
}

long double TConfirmacaoMarcacao::AliquotaICMS()
{
    // The tax service's own checks, origin first.
    for (const std::string* codigo : {&Trecho.Origem_Codigo, &Trecho.Destino_Codigo})
        if (!Parada(*codigo).TemUF) GerarErroFmt("UF não cadastrada ou indisponivel: %s", {*codigo});
    // The key is the ordered pair of states, origin first, so the two directions between the same
    // states are kept apart. Rows of a list with the same pair reuse the rate.
    const std::pair<std::string, std::string> ufs{Parada(Trecho.Origem_Codigo).UF, Parada(Trecho.Destino_Codigo).UF};
    auto it = AliquotasICMS.find(ufs);
    if (it == AliquotasICMS.end())
        it = AliquotasICMS.emplace(ufs, TSMEvento().ICMSUFEquivalencia_UF(ufs.first, ufs.second)).first;
    return it->second;
}

rtl::Currency TConfirmacaoMarcacao::BaseICMS(rtl::Currency Valor)
{
    // This reference is held while the second Parada call may add an entry, so Paradas has to be a
    // container that keeps references valid on insertion, as the standard maps do.
    const std::string& origem = Parada(Trecho.Origem_Codigo).UF;
    return TSMEvento().ValorReducaoBaseDeCalculoSiglas(origem, Parada(Trecho.Destino_Codigo).UF, Valor);
}

std::int32_t TConfirmacaoMarcacao::BuscarLinhaId(const std::string& Codigo)
{
    auto it = LinhasId.find(Codigo);
    if (it != LinhasId.end()) return it->second;
    auto q = Abrir(ConexaoLeitura(), kSqlLinhaId, {{"Codigo", Codigo}});
    // An unknown line is remembered as 0, so it is searched for once and the fare receives 0 as
    // its line id.
    return LinhasId[Codigo] = q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::string TConfirmacaoMarcacao::BuscarNomeSeccionamento(const std::string& Codigo) { return Parada(Codigo).Nome; }

void TConfirmacaoMarcacao::CalcularTarifa(bool ExclusivoConexao, bool DescontoConexaoAtivo)
{
    // Fills the shared fare object and runs the pricing; the result stays in Tarifa, where the
    // later steps read it. The leg comes from the request, not from Trecho, apart from Viagem_Id
    // when TarifaLista is on.
    TTarifaV1& t = *Tarifa;
    const TPedidoConfirmacao& p = Pedido;
    const THorarioPedido& h = p.DadosHorario;
    // leg
    t.SetLinha_Codigo(h.Linha_Codigo);
    t.SetOrigem_Codigo(p.Origem_Codigo);
    t.SetDestino_Codigo(p.Destino_Codigo);
    t.SetEmbarque_Codigo(p.Embarque_Codigo);
    t.SetDesembarque_Codigo(p.Desembarque_Codigo);
    t.SetCategoria_Codigo(h.Categoria);
    // dates: the operation date is the travel day when the date rule of sale by travel date covers it
    t.SetDataOperacao(p.DataVenda);
    // A missing travel date has the value 0 and is not asked about. For a sale on the 10th and
    // travel on the 25th, a yes from the date rule makes the 25th the operation date, while
    // DataVenda stays the 10th.
    const rtl::TDateTime diaViagem = rtl::DateOf(h.DataHoraViagem);
    if (diaViagem.Value != 0 && Vendas.VendaPorDataViagemVigencia(diaViagem)) t.SetDataOperacao(diaViagem);
    t.SetDataViagem(h.DataHoraViagem);
    t.SetDataVenda(p.DataVenda);
    if (Geracao.TarifaLista) {
        // With TarifaLista the departure is split into a date and a time; otherwise both fields
        // receive the full date and time.
        t.SetDataSaida(rtl::DateOf(h.DataHoraSaida));
        t.SetHoraSaida(rtl::TimeOf(h.DataHoraSaida));
    } else {
        t.SetHoraViagem(h.DataHoraViagem);
        t.SetDataSaida(h.DataHoraSaida);
        t.SetHoraSaida(h.DataHoraSaida);
    }
    // ids
    t.SetHorario_Sentido(h.Sentido);
    t.SetAgencia_Id(p.Sessao->Seccionamento_Id);
    // The list generation finds the line by its code, since its trip data may come without an id;
    // the others use the id they were sent.
    t.SetLinha_Id(Geracao.TarifaLista ? BuscarLinhaId(h.Linha_Codigo) : h.Linha_Id);
    t.SetHorario_Id(h.Horario_Id);
    t.SetViagem_Id(Geracao.TarifaLista ? Trecho.Viagem_Id : h.Viagem_Id);
    t.SetSessao(p.Sessao);
    // With MelhorIdade the fare is asked for without a particular seat, so the seat of the request
    // is replaced by 0.
    t.SetPoltrona(p.MelhorIdade ? 0 : p.PoltronaSelecionada);
    t.SetTipoAproveitamento(p.Aproveitamento);
    if (!Geracao.TarifaLista) t.SeteVendaCasada(p.VendaCasada);
    // switches
    t.SetBuscarLinhaEstadual(true);
    t.SetBuscarTarifaAdicional(false);
    t.SeteExclusivoConexao(ExclusivoConexao);
    if (!Geracao.TarifaEnxuta && !Geracao.TarifaLista) t.SeteDescontoConexao(DescontoConexaoAtivo);
    // These four stay on the fare object in the seat's run that follows; what tells the two runs
    // apart is the eExclusivoConexao switch set above.
    if (ExclusivoConexao && !Geracao.TarifaLista) {
        t.SetConexao_Origem(p.ConexaoOrigem_Codigo);
        t.SetConexao_Destino(p.ConexaoDestino_Codigo);
        t.SetConexao_Embarque(p.ConexaoEmbarque_Codigo);
        t.SetConexao_Desembarque(p.ConexaoDesembarque_Codigo);
    }
    // benefits
    t.SeteAcaoPromocional(p.AcaoPromocional);
    t.SetAcaoPromocional_Id(p.AcaoPromocional_Id);
    t.SetePasseDeficienteParcial(p.PasseDeficienteParcial);
    t.SeteIdosoParcial(p.IdosoParcial);
    t.SeteJovemParcial(p.JovemParcial);
    t.SeteEstudanteParcial(p.EstudanteParcial);
    t.SetePasseDeficiente(p.PasseDeficiente);
    if (!Geracao.TarifaEnxuta) t.SeteMelhorIdade(p.MelhorIdade);
    t.SeteCalcularBeneficios(true);
    if (!Geracao.TarifaEnxuta) t.SeteMemoriaDeCalculo(true);
    // The seat's own run after the connection run: the fare object still holds the connection
    // rule and the amounts it priced, which the pricing keeps when the seat's run finds no rule of its
    // own. On a leg that does not grant the connection discount neither may reach the seat: its run
    // starts without them.
    if (!ExclusivoConexao && DescontoConexaoNaTarifaAtiva() &&
        !(ViagemDesconto == Trecho.Viagem_Id && ConexaoPercentual > rtl::Currency())) {
        // Fresh objects and not null pointers: later steps dereference TarifaCalculada without a
        // test. The condition is the exact opposite of the one in PreencherDescontoConexao that
        // grants the discount, so the two must change together.
        t.SetEfetivo(std::make_shared<TZuDescontoRegra>());
        t.SetTarifaCalculada(std::make_shared<TTarifaCalculadaV1>());
    }
    // call; the result is not used: a fare of 0 is priced as 0
    TSMPrecificacao precificacao;
    precificacao.BuscarTarifaDescontoV1(Tarifa, true);
    // Not above zero includes a negative fare. Both pricing switches are turned off before the
    // second run, and the later steps use whatever that run leaves, even if it is still 0.
    if (Geracao.SegundaTentativa && !(Tarifa->Tarifa() > rtl::Currency())) {
        Tarifa->SetePrecificacaoVedidIrir(false);
        Tarifa->SetePrecificacao(false);
        precificacao.BuscarTarifaDescontoV1(Tarifa, false);
    }
}

void TConfirmacaoMarcacao::PreencherDescontoConexao()
{
    TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
    const TZuDescontoRegra& efetivo = Efetivo(*Tarifa);
    const bool lista = Geracao.DescontoConexaoLista;
    Linha.Inteiro("Desconto_Id", efetivo.Id());
    // Both parts are needed: the row belongs to the trip that grants the discount, and step 7
    // found a positive percentage. Otherwise the row shows the amounts the fare already has, and
    // BaseContrato is not set here.
    if (ViagemDesconto == Trecho.Viagem_Id && ConexaoPercentual > rtl::Currency()) {
        // The amount the percentage applies to. Without the list flag it is the fare to record;
        // with it, the full fare when there is a kilometre resource and the calculated fare when
        // there is none.
        rtl::Currency f = !lista                                  ? c.TarifaGravar()
                          : Tarifa->KmRecurso() > rtl::Currency() ? Tarifa->Tarifa()
                                                                  : Tarifa->TarifaCalc();
        const rtl::Currency d = Percentual(ConexaoPercentual, f);
        // Kept for the contract in case the fare below is not reduced. With a fare of 80, a
        // percentage of 10 and a type other than Líquida, f stays 80 and the contract subtracts
        // the 8 itself.
        DescontoConexao = d;
        if (IgualTexto(ConexaoTipoTarifa, kLiquida)) {
            // For the type Líquida the discount comes off the fare: 80 at 10% leaves 72.
            // DescontoConexao is then zeroed in both inner branches, or the contract would take
            // the same 8 off a second time.
            if (f > rtl::Currency()) f = f - d;
            if (IgualTexto(efetivo.TipoTarifa(), kLiquida)) {
                DescontoConexao = {};
            } else {
                // When the seat's own rule is of another type the reduced fare starts again from
                // the rounded fare, its resource discount is handed to the contract, and the
                // result may become the fare to record, which the taxes and benefits then use.
                f = Arredondar2(lista ? c.TarifaReal() : c.TarifaGravar()) - d;
                DescontoRecursoContrato = Arredondar2(c.DescontoRecurso());
                DescontoConexao = {};
                if (Geracao.DescontoConexaoNaTarifa) c.SetTarifaGravar(f);
            }
        }
        // From here on the contract works on this amount, reduced or not, so it has to be set
        // after the branches above.
        BaseContrato = f;
        Linha.Moeda("TarifaReal", lista ? c.TarifaReal() : Geracao.DescontoConexaoNaTarifa ? f : c.TarifaGravar());
        Linha.Moeda("TarifaPromocional", f);
        Linha.Texto("TarifaTipo", lista ? ConexaoTipoTarifa : std::string(kLiquida));
        Linha.Moeda("DescontoValor", d);
        Linha.Moeda("DescontoPercentagem", ConexaoPercentual);
    } else {
        Linha.Moeda("TarifaReal", lista ? c.TarifaReal() : c.TarifaGravar());
        Linha.Moeda("TarifaPromocional", lista ? c.TarifaPromocional() : c.TarifaGravar());
        Linha.Texto("TarifaTipo", lista ? c.TarifaTipo() : std::string(kLiquida));
        Linha.Moeda("DescontoValor", c.DescontoValor());
        Linha.Moeda("DescontoPercentagem", c.DescontoPercentual());
    }
    Linha.Texto("DescontoMsgPassagem", lista ? c.DescontoMsgPassagem() : Tarifa->TarifaPromocionalMsgVigencia());
    Linha.Moeda("DescontoBeneficio", c.DescontoBeneficio());
    Linha.Real("ValorTotalPago", 0.0);
}

void TConfirmacaoMarcacao::AplicarContrato()
{
    TContrato& contrato = *Pedido.Contrato;
    // The contract object is shared by the rows of a list, so the amounts of the former row are
    // cleared before this one is worked out.
    contrato.ValorAcrescimo = {};
    contrato.ValorDesconto = {};
    // A contract that does not take over the discount rule ignores the resource and connection
    // discounts that PreencherDescontoConexao left for it.
    if (!contrato.AssumeRegraDescto) {
        DescontoRecursoContrato = {};
        DescontoConexao = {};
    }
    const rtl::Currency zero{};
    // A released contract skips the itinerary value and the balance check; the percentage increase
    // and discount further down still apply to it.
    if (!contrato.Liberado) {
        if (!contrato.Origem_Codigo.empty() && !contrato.Destino_Codigo.empty()) {
            // The itinerary value includes insurance and additional, which are separate columns of
            // the row, so they come off: 100.00 with a Seguro of 2.00 and an Adicional of 3.00
            // gives a base of 95.00.
            if (contrato.Itinerario_Valor > zero)
                BaseContrato = contrato.Itinerario_Valor - SeguroEAdicional();
            if (contrato.Itinerario_Id > 0) Linha.Inteiro("Contrato_ItinerarioID", contrato.Itinerario_Id);
        }
        // The balance limits the sale only when it is above zero. A base of 95 without discounts
        // and with fees of 9 gives 104; with a multiplier of 1, a balance of 100 is refused and
        // one of 104 passes.
        if (contrato.Saldo > zero) {
            const rtl::Currency valor =
                (BaseContrato - DescontoRecursoContrato - DescontoConexao - Linha.LerMoeda("DescontoAutorizado") -
                 Linha.LerMoeda("DescontoLimite")) +
                (Linha.LerMoeda("TaxaEmbarque") + Linha.LerMoeda("Seguro") + Linha.LerMoeda("Adicional"));
            if (contrato.Saldo < valor * MultiplicadorSaldo) GerarErro("Saldo insuficiente.");
        }
    }
    // The increase is applied first and the discount is taken on the raised base: 100 plus 10% is
    // 110, and 5% of that is 5.50, which leaves 104.50. The other order would give other amounts.
    if (contrato.PercAcrescimo > zero) {
        contrato.ValorAcrescimo = Arredondar1(Percentual(contrato.PercAcrescimo, BaseContrato));
        BaseContrato = BaseContrato + contrato.ValorAcrescimo;
        Linha.Moeda("Contrato_ValorAcrescimo", contrato.ValorAcrescimo);
    }
    if (contrato.PercDesconto > zero) {
        // At 100% or more the base itself is the discount, so it ends at exactly zero. The rounded
        // path works to one decimal and could leave a few cents over, or go below zero.
        if (contrato.PercDesconto >= rtl::Currency(100)) {
            contrato.ValorDesconto = BaseContrato;
            BaseContrato = zero;
        } else {
            contrato.ValorDesconto = Arredondar1(Percentual(contrato.PercDesconto, BaseContrato));
            BaseContrato = BaseContrato - contrato.ValorDesconto;
        }
        Linha.Moeda("Contrato_ValorDesconto", contrato.ValorDesconto);
    }
}

void TConfirmacaoMarcacao::ZerarDescontos()
{
    // Both benefit blocks of step 28 call this, since their discount is already told by the
    // columns they write themselves.
    Linha.Moeda("DescontoRecurso", {});
    Linha.Moeda("DescontoEfetivo", {});
    Linha.Moeda("DescontoAutorizado", {});
    Linha.Real("ValorTotalPago", 0.0);
}

rtl::Currency TConfirmacaoMarcacao::SeguroEAdicional() const { return Tarifa->Seguro() + Tarifa->Adicional(); }

void TConfirmacaoMarcacao::VerificarVigenciaPasse()
{
    auto q = Abrir(ConexaoGravacao(), kSqlVigenciaPasse, {{"PessoaPasse_Id", Pedido.DadosPasseLivre->Id}});
    // Only a validity with an end date can refuse the sale here. The query returns one that is in
    // force today, so the test below matters for later travel: a pass that ends on the 20th is
    // refused for the 25th and accepted for the 20th.
    if (q->IsEmpty() || q->FieldByName("DataFinal").IsNull()) return;
    // The pass is valid through its last day: compared with the travel day, not its time.
    if (rtl::DateOf(q->FieldByName("DataFinal").AsDateTime()).Value < rtl::DateOf(Pedido.DataViagem).Value)
        GerarErro("Este passe esta com a vigência vencida para esta data de viagem.");
}

// ---- Steps 1 and 37 ---------------------------------------------------------------------------------

bool Executar(const TGeracao& Geracao, rpc::Out<std::string>& fMsg, const std::function<void()>& Corpo)
{
    // Logged before anything can fail, so a call that ends in an error leaves its line too. The
    // message is then emptied, which keeps a text from an earlier call out of this answer.
    KorvaneServidor->InserirLog(Geracao.LinhaLog);
    fMsg = std::string();
    try {
        // Reference reads are shared while this object lives. It is declared inside the try block,
        // so it is gone before a handler runs and the next call starts with a scope of its own.
        db::TEscopoLeiturasReferencia leituras;
        Corpo();
        // Success is the one value returned; a failure leaves as an exception and not as false, so
        // callers must not wait for false.
        return true;
    } catch (const rtl::Exception& e) {
        // The message is filled before the throw, so the caller gets the class name and the stack
        // there. The new exception carries just the text: code further out cannot tell the
        // original class by catching it.
        fMsg = e.Message() + " " + e.ClassName() + " " + e.StackTrace().ToString();
        throw rtl::Exception(e.Message());
    } catch (const std::exception& e) {
        fMsg = std::string(e.what()) + " " + rtl::ExceptionClassName(e);
        throw rtl::Exception(e.what());
    }
}

} // namespace confirmacao
