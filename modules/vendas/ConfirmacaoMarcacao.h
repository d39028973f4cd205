#pragma once
// The seat-confirmation engine of TSMVendas: one marked seat becomes one priced row of the point of
// sale's priced-seat packet. Every ConfirmarMarcacao method runs on it:
//   - its request class is mapped into TPedidoConfirmacao (Normalizar), which holds the values the
//     steps read and shares the request's nested objects, so that what a step writes into FImpresso
//     or Contrato goes back with an object request;
//   - its generation is a TGeracao, a table of switches and texts read by the steps where the
//     generations differ;
//   - the numbered steps and the nested routines are members of TConfirmacaoMarcacao; a generation
//     whose fare comes from another engine, or whose list form differs, derives and overrides the
//     steps concerned (CalcularTarifa is the fare hook; the steps that read the fare are virtual);
//   - the row is written through TLinhaPassagem: by name with ForceValue into the field definitions
//     that the client sent; the optional fields only when the packet defines them; any other missing
//     field fails the call.
// Nothing is written to the database here apart from what the ticket-series procedure does. A
// failure leaves the client's packet as it was sent: the answer is built in a dataset of its own.
#include "common/ZuClientDataSet.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Tarifa.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json/fwd.hpp>

class TSMVendas;

namespace confirmacao {

// ---- Normalised request ------------------------------------------------------------------------

// Trip data of the request (DadosHorario of any of the request classes; a field the class lacks
// stays empty).
struct THorarioPedido {
    rtl::TDateTime DataHoraViagem{};
    rtl::TDateTime DataHoraSaida{};
    std::int32_t Linha_Id{};
    std::string Linha_Codigo;
    std::string Linha_Descricao;
    std::string Empresa_Codigo;
    std::string Sentido;
    std::int32_t Horario_Id{};
    std::int32_t Viagem_Id{};
    std::int32_t Conexao_Id{};
    std::int32_t Semaforo_Id{};
    std::string Categoria;
    std::string Linha_Prefixo;
};

// What the steps read of a request, whatever its class. The nested objects are the request's own.
struct TPedidoConfirmacao {
    std::string Agencia_Codigo;
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    // benefit flags
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool Crianca{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    // route and ticket
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string ConexaoEmbarque_Codigo;
    std::string ConexaoOrigem_Codigo;
    std::string ConexaoDesembarque_Codigo;
    std::string ConexaoDestino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::int32_t Bilhete_Inicial{};
    std::int32_t PoltronaSelecionada{};
    TTipoConfirmarTipo TipoConfirmacao{};
    std::string Aproveitamento;
    bool VendaCasada{};
    bool eOperacaoSimultanea{};
    // fare class (0: none)
    std::int32_t ClasseTarifaria_Id{};
    std::string ClasseTarifaria_Descricao;
    std::string ClasseTarifaria_Tipo;
    rtl::Currency ClasseTarifaria_Percentual{};

    THorarioPedido DadosHorario;
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TSessao> Sessao;
};

// Each request class into the normalised request. A missing nested object (JSON null) fails with a
// plain message naming it; DadosPasseLivre is only required when a pass flag is set.
TPedidoConfirmacao Normalizar(const THorarioConfirmarFastPrecificacao& pedido);
TPedidoConfirmacao Normalizar(const THorarioConfirmarFastPrecificacaoV2& pedido);
TPedidoConfirmacao Normalizar(const THorarioConfirmarFastPrecificacaoV3& pedido);
TPedidoConfirmacao Normalizar(const THorarioConfirmarFast& pedido);
TPedidoConfirmacao Normalizar(const THorarioConfirmar& pedido);
TPedidoConfirmacao Normalizar(const THorarioConfirmarClasseTarifaria& pedido);

// The request object of a JSON value; a JSON null (or a value without an object) fails with a plain
// message instead of giving no request.
template <class T> std::shared_ptr<T> PedidoDoJSON(const boost::json::value& valor);

// ---- Generation switches -------------------------------------------------------------------------

// Dynamic-pricing columns of step 20.
enum class TColunasPrecificacao {
    Nenhuma,   // none written
    SoId,      // Precificacao_Id only (when the packet has it), whether the fare is priced or not
    Completa,  // all four, only when the fare is priced, each when the packet has it
};

// Where the generations differ. The defaults are the point-of-sale method's.
struct TGeracao {
    const char* LinhaLog = "";                     // step 1: the debug-log line
    bool LerHabilitaPrecificacaoConexao = true;    // step 1: read the setting; else connections always
                                                   // get the connection-rule fare run (steps 7 and 18)
    bool GravarOperacaoSimultanea = true;          // step 8: eOperacaoSimultanea from the request
    bool GravarSeguroViagem = true;                // step 19
    TColunasPrecificacao Precificacao = TColunasPrecificacao::Completa; // step 20
    bool ClasseTarifaria = true;                   // step 21
    bool CriancaGratuita = true;                   // step 29: Crianca is a free flag
    bool SegundaTentativa = false;                 // CalcularTarifa: price again without the outside
                                                   // pricing service when the leg fare is not above 0
    bool TarifaEnxuta = false;                     // CalcularTarifa: leaves FeDescontoConexao, FeMelhorIdade
                                                   // and FeMemoriaDeCalculo unset
    bool DescontoConexaoNaTarifa = true;           // PreencherDescontoConexao may replace FTarifaGravar and
                                                   // writes TarifaReal := F; else TarifaReal := FTarifaGravar
    bool GravarTarifaGravar = true;                // step 28: TarifaGravar of a partial-benefit seat
    bool PassageiroPasseParcial = false;           // step 14: the pass holder is the passenger also with
                                                   // only PasseDeficienteParcial
    bool DescontoConexaoLista = false;             // PreencherDescontoConexao of the list forms: F from the
                                                   // leg fare (TarifaCalc, or Tarifa on a resource leg) and
                                                   // FTarifaReal, the connection fare type and the engine's
                                                   // columns on the row, FTarifaGravar left alone
    bool TarifaLista = false;                      // CalcularTarifa of the list forms: the line's Id looked up
                                                   // (BuscarLinhaId), the trip of the row being built,
                                                   // departure day and time apart, no travel time, no combined
                                                   // sale, connection discount or connection stops
    // The list form of the fare-module engine:
    bool BeneficioTarifaLista = false;             // benefit fares: PasseDeficienteParcial is halved with the
                                                   // partial youth flags; the senior rule runs on MelhorIdade alone;
                                                   // a same-state senior seat costs TarifaReferencial, and a
                                                   // same-state IdosoParcial seat without MelhorIdade the whole
                                                   // TarifaReferencial
    bool ConexaoIdosoColunas = false;              // step 23: a connection seat with a senior flag still gets
                                                   // Desconto_Id and TarifaReal
    bool PromocionalDaTarifa = false;              // step 28: TarifaPromocional is the fare's, not the working fare
    bool ConexaoParadasDoPedido = false;           // connection fare run: the connection stops are the request's
                                                   // Origem_Codigo and Destino_Codigo
};

extern const TGeracao GeracaoPDV;                   // ConfirmarMarcacaoPoltronaPDV
extern const TGeracao GeracaoOperacaoSimultanea;    // ConfirmarMarcacaoPoltronaOperacaoSimultanea
extern const TGeracao GeracaoFastPrecificacao;      // ConfirmarMarcacaoPoltronaFastPrecificacao
extern const TGeracao GeracaoFastPrecificacaoV2;    // ConfirmarMarcacaoPoltronaFastPrecificacaoV2
extern const TGeracao GeracaoFastPrecificacaoV3;    // ConfirmarMarcacaoPoltronaFastPrecificacaoV3

// ---- Money and fare helpers of the steps ------------------------------------------------------------

// `Arredondar` to cents (half away from zero).
rtl::Currency Arredondar2(rtl::Currency valor);
// The effective discount rule of a fare; an empty rule when the engine left none.
const TZuDescontoRegra& Efetivo(const TTarifaV1& tarifa);

// ---- Row writer ------------------------------------------------------------------------------------

// Writes the fields of the current row of the priced-seat packet by name. Gravar* need the field in
// the client's definitions (a missing one raises the dataset's error); Opcional writes only when
// the packet defines the field. Money goes as Currency, ICMS and Outros as floating values.
class TLinhaPassagem {
public:
    explicit TLinhaPassagem(TZuClientDataSet& dataSet) : FDataSet(dataSet) {}

    void Gravar(const std::string& Campo, const rtl::Variant& Valor);
    void Texto(const std::string& Campo, const std::string& Valor) { Gravar(Campo, rtl::Variant(Valor)); }
    void Inteiro(const std::string& Campo, std::int32_t Valor) { Gravar(Campo, rtl::Variant(Valor)); }
    void Moeda(const std::string& Campo, rtl::Currency Valor) { Gravar(Campo, rtl::Variant(Valor)); }
    void Real(const std::string& Campo, double Valor) { Gravar(Campo, rtl::Variant(Valor)); }
    void Logico(const std::string& Campo, bool Valor) { Gravar(Campo, rtl::Variant(Valor)); }
    void DataHora(const std::string& Campo, rtl::TDateTime Valor);
    // Written only when the packet has the field.
    bool Existe(const std::string& Campo) const;
    void Opcional(const std::string& Campo, const rtl::Variant& Valor);
    // The current value (the field must exist).
    rtl::Variant Ler(const std::string& Campo) const;
    std::string LerTexto(const std::string& Campo) const;
    rtl::Currency LerMoeda(const std::string& Campo) const;

    TZuClientDataSet& DataSet() { return FDataSet; }
    // The field definitions were loaded anew: the fields found so far are forgotten.
    void Esquecer();

private:
    // The field of a name (FieldByName's rule and error), found once per call: a row writes some
    // eighty fields of a packet of some hundred and fifty by name.
    data::TField& Campo(const std::string& Nome) const;

    TZuClientDataSet& FDataSet;
    mutable std::map<std::string, data::TField*, std::less<>> FCampos;
    mutable std::map<std::string, bool, std::less<>> FExistentes;
};

// ---- Trip data of the row being built ------------------------------------------------------------

// The single-seat methods fill it from the request; the list methods from each marking row.
struct TTrechoLinha {
    std::int32_t Viagem_Id{};
    std::string Empresa_Codigo;
    std::string Linha_Codigo;
    std::string Linha_Descricao;
    std::string Linha_Prefixo;
    std::string Sentido;
    std::string Marcacao_Sentido;
    std::string Categoria_Codigo;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    rtl::TDateTime DataHoraSaida{};
    rtl::TDateTime DataHoraViagem{};
    std::int32_t Poltrona{};
    std::int32_t Semaforo_Id{};
    std::string Modelo_Codigo;   // model tested in step 13
    std::string EmpresaEmissor;  // company of the BPe issuer test of steps 5 and 13
};

// The trip data of the single seat of a request.
TTrechoLinha TrechoDoPedido(const TPedidoConfirmacao& pedido);

// ---- The engine ------------------------------------------------------------------------------------

class TConfirmacaoMarcacao {
public:
    TConfirmacaoMarcacao(TSMVendas& Vendas, const TGeracao& Geracao, TPedidoConfirmacao& Pedido);
    virtual ~TConfirmacaoMarcacao();
    TConfirmacaoMarcacao(const TConfirmacaoMarcacao&) = delete;
    TConfirmacaoMarcacao& operator=(const TConfirmacaoMarcacao&) = delete;

    // Steps 1 and 3 to 36 of one seat: the answer packet with its one row. Raises on any refusal;
    // the client's packet is only read.
    virtual rtl::Variant ConfirmarUmaPoltrona(const rtl::Variant& FcdsPassagem);
    // Steps 8 to 35 of one seat on a row appended to the answer packet (not posted); the list forms
    // run it once per marking.
    void ConstruirLinha();

    // ---- Numbered steps ----
    virtual void Passo01_Inicio();                      // working values; HabilitaPrecificacaoConexao
    void Passo03_CarregarPacote(const rtl::Variant& FcdsPassagem);
    void Passo04_VerificarPasses();                     // only with PasseDeficiente or PasseLivre
    virtual void Passo05_IdentidadeImpresso();          // FImpresso and the ticket number
    void Passo06_EsvaziarPacote();
    virtual void Passo07_RegraConexao();                // discount trip, connection percentage and type
    void Passo08_Viagem();
    void Passo09_NomesParadas();
    void Passo10_Horarios();
    void Passo11_MotivoViagem();
    virtual void Passo13_IdentidadeLinha();
    virtual void Passo14_PassageiroPasse();
    void Passo15_MarcacaoSentido();
    // Steps 16 and 17: true when the legacy record holds the ticket and FImpresso.Utilizado is set.
    virtual bool Passo16_17_PassagemRegistrada();
    virtual void NovaPassagem();                         // steps 18 to 31
    virtual void Passo18_Tarifa();
    void Passo19_SeguroViagem();
    void Passo20_Precificacao();
    void Passo21_ClasseTarifaria();
    virtual void Passo23_ColunasDesconto();
    void Passo24_Taxas();
    void Passo25_Contrato();
    void Passo26_27_Impostos();
    virtual void Passo28_29_Beneficios();
    void Passo30_DataVenda();
    void Passo31_TipoBilhete();
    virtual void PassagemRegistrada();                   // steps 32 to 34
    void Passo32_Recusas();
    void Passo33_Passageiro();
    void Passo34_Valores();
    void Passo35_Fechar();
    rtl::Variant Passo36_Postar();

    // ---- Nested routines ----
    // a x b / 100 rounded half away from zero to cents.
    static rtl::Currency Percentual(rtl::Currency a, rtl::Currency b);
    std::string BuscarUFSeccionamento(const std::string& Codigo);
    std::string BuscarNomeSeccionamento(const std::string& Codigo);
    // The stops of the call (name and state), read once: LerParadas reads the codes not read yet in
    // one statement; Parada answers a code from them, reading it alone when it was not among them.
    struct TParada {
        std::string Nome;   // empty when no stop has the code
        bool TemUF{};       // the stop has a town with a state row
        std::string UF;     // UF.Sigla; empty without one
    };
    void LerParadas(const std::vector<std::string>& Codigos);
    const TParada& Parada(const std::string& Codigo);
    // Steps 26 and 27's ICMS rate (a percentage) and reduced base of the current trip's origin and
    // destination; a stop without a state fails as the tax service does.
    long double AliquotaICMS();
    rtl::Currency BaseICMS(rtl::Currency Valor);
    // Linha.Id of a line code (read connection); 0 when there is none.
    std::int32_t BuscarLinhaId(const std::string& Codigo);
    // The fare hook: fills the fare object from the request and the current trip, and prices it.
    virtual void CalcularTarifa(bool ExclusivoConexao, bool DescontoConexao);
    virtual void PreencherDescontoConexao();
    void AplicarContrato();
    // The fees that the contract's itinerary value carries besides the fare (the fare's Seguro and
    // Adicional); a generation priced by another fare object answers its own.
    virtual rtl::Currency SeguroEAdicional() const;
    // DescontoRecurso, DescontoEfetivo, DescontoAutorizado and ValorTotalPago := 0 (a benefit seat's row).
    void ZerarDescontos();
    void VerificarVigenciaPasse();

    // The model M of steps 5 and 13: trimmed; a printed-form ticket unless it begins with "BPE" or
    // is "VOUCHER" or "TURISMO" (exact comparisons).
    static bool ModeloImpresso(const std::string& ModeloAparado);
    // The series and number for a model of the agency's company, with the origin's UF.
    std::unique_ptr<TBPe_Bilhete> PedirSerie(const std::string& Empresa, const std::string& Modelo);
    // "BPE" when the company issues BPe at the origin, else "VOUCHER".
    std::string ModeloEmissor();
    // Services of the sale: whether the company issues BPe at the stop; the legacy ticket of an identity
    // (model, series and number already padded), nullptr or empty when there is none.
    virtual bool EmpresaEmiteBPe(const std::string& Empresa, const std::string& Seccionamento);
    virtual std::unique_ptr<data::TDataSet> BuscarPassagem(const std::string& Empresa, const std::string& Modelo,
                                                                 const std::string& Serie, const std::string& Bilhete);
    bool TemConexao() const { return Pedido.DadosHorario.Conexao_Id > 0; }
    bool DescontoConexaoNaTarifaAtiva() const;   // the connection fare run of steps 7 and 18 is made

    // ---- State of one call ----
    TSMVendas& Vendas;
    const TGeracao& Geracao;
    TPedidoConfirmacao& Pedido;
    TTrechoLinha Trecho;                          // trip data of the row being built
    std::shared_ptr<TTarifaV1> Tarifa;            // the fare of the call (V1 engine)
    TZuClientDataSet Passagem;                    // the answer packet
    TLinhaPassagem Linha{Passagem};
    std::unique_ptr<data::TDataSet> Registrada;     // step 16's look-up

    // Working values (all start at zero or empty).
    bool HabilitaPrecificacaoConexao{};
    std::int32_t NumeroBilhete{};                 // ticket number
    std::int32_t ViagemDesconto{};                // discount trip
    rtl::Currency ConexaoPercentual{};            // connection percentage
    std::string ConexaoTipoTarifa;                // connection fare type
    rtl::Currency BaseContrato{};                 // contract base
    rtl::Currency DescontoConexao{};              // connection discount
    rtl::Currency DescontoRecursoContrato{};      // contract resource discount
    // The contract balance must cover the seat's amount times this (the list forms: the markings).
    std::int32_t MultiplicadorSaldo = 1;

    // Reference rows read once per call (the answers do not change during it).
    std::map<std::string, TParada> Paradas;                              // by the code as asked
    std::map<std::pair<std::string, std::string>, bool> EmissoresBPe;    // company, stop
    std::map<std::pair<std::string, std::string>, long double> AliquotasICMS; // origin UF, destination UF
    std::optional<std::string> MotivoViagemPadrao;
    std::map<std::string, std::int32_t> LinhasId;                       // by line code
};

// Steps 1 (log line, fMsg cleared), the body, and 37: any failure sets fMsg to the message, a blank,
// the class name and the stack trace, and raises a new error with the message alone. The body runs in
// a scope of reference reads (platform/db/LeiturasDeReferencia.h): a setting or a leg's fare read
// twice in one call is read once.
bool Executar(const TGeracao& Geracao, rpc::Out<std::string>& fMsg, const std::function<void()>& Corpo);

} // namespace confirmacao
