// TSMVendas: the list confirmations, which price every new marking of the point of sale's markings
// packet in one call, and the simultaneous-operation confirmations. The steps are the engine's
// (ConfirmacaoMarcacao.h); the list engine below overrides those whose list form differs.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

namespace confirmacao {

namespace {

const char* const kLiquida = "Líquida";

db::Connection* W() { return KorvaneServidor->ConexaoMysqlGravacao(); }

// The three list generations share every switch set here and differ only in the four arguments. A
// switch not assigned keeps the default TGeracao gives it, so a new default there also reaches the
// list forms.
TGeracao FazerLista(const char* linhaLog, bool classeTarifaria, bool segundaTentativa, bool operacaoSimultanea)
{
    TGeracao g;
    g.LinhaLog = linhaLog;
    g.LerHabilitaPrecificacaoConexao = false; // the list forms read PedagioAdicionalIntegrado instead
    g.GravarOperacaoSimultanea = operacaoSimultanea;
    g.GravarSeguroViagem = false;
    g.ClasseTarifaria = classeTarifaria;
    g.CriancaGratuita = false;
    g.SegundaTentativa = segundaTentativa;
    g.TarifaLista = true;
    g.DescontoConexaoLista = true;
    g.DescontoConexaoNaTarifa = false;
    g.PassageiroPasseParcial = true;
    return g;
}

} // namespace

// This and the class-fare generation write the same log line, so the log does not tell them apart.
// They differ in two switches: this one has SegundaTentativa on and ClasseTarifaria off, the other
// the reverse.
const TGeracao GeracaoLista = FazerLista("ConfirmarMarcacaoPoltrona_v3 - Utilizado", false, true, false);
const TGeracao GeracaoListaClasseTarifaria = FazerLista("ConfirmarMarcacaoPoltrona_v3 - Utilizado", true, false, false);
const TGeracao GeracaoListaOperacaoSimultanea =
    FazerLista("ConfirmarMarcacaoSubstituicaoOperacaoSimultanea", true, false, true);

// The list walk: steps 1 to 7 once, then one row per "Nova" marking in the order of direction and
// seat, with a running ticket number and a row counter.
class TConfirmacaoLista : public TConfirmacaoMarcacao {
public:
    using TConfirmacaoMarcacao::TConfirmacaoMarcacao;

    // The answer packet; MarcacoesLidas receives the markings packet as it was read. The contract
    // balance must cover the seat amount times the number of new markings.
    rtl::Variant ConfirmarLista(const rtl::Variant& FcdsPassagem, const rtl::Variant& Marcacoes, bool IdaEVolta,
                                rtl::Variant& MarcacoesLidas)
    {
        Passo01_Inicio();
        const std::string modelo = Pedido.Modelo_Codigo;
        // Taken once from the model of the request, not from the model of each marking. A model
        // shorter than three characters is harmless: substr from position 0 then yields what there
        // is, and the comparison fails.
        ecf_ = IgualTexto(modelo.substr(0, 3), "ECF");
        Passo03_CarregarPacote(FcdsPassagem);
        Passo04_VerificarPasses();
        marcacoes_.SetData(Marcacoes.AsBytes());
        for (const char* campo : {"DataVenda", "Passageiro_Nome"})
            if (data::TField* f = Passagem.FindField(campo)) f->Required = false;
        // TipoMarcacao must stay the first index field, because the range on the next line selects
        // by it. The other two fields fix the order of the rows, and so which seat gets which
        // running ticket number.
        marcacoes_.SetIndexFieldNames("TipoMarcacao;Marcacao_Sentido;Poltrona");
        marcacoes_.SetRange({"Nova"}, {"Nova"});
        // Counted while the range is on, so only new markings enter: with five markings of which
        // three are "Nova", the multiplier is 3. It is set before the later steps run.
        MultiplicadorSaldo = marcacoes_.RecordCount();
        struct Restricao {
            data::TClientDataSet& m;
            // Lifts the range on whatever way the method is left, also when a step throws midway.
            ~Restricao() { m.CancelRange(); }
        } restricao{marcacoes_};
        Passo05_IdentidadeImpresso();
        Passo06_EsvaziarPacote();
        marcacoes_.First();
        Trecho.Viagem_Id = 0; // the connection run comes before any row
        Passo07_RegraConexao();
        contador_ = 0;
        // With no "Nova" marking the loop never runs: the opening steps have still been carried
        // out, and the packet goes back without a row added here. Inside the loop the trip data
        // and ticket number are set before ConstruirLinha, and the row is posted before the cursor
        // moves on.
        while (!marcacoes_.Eof()) {
            TrechoDaMarcacao();
            IdentidadeDaMarcacao(IdaEVolta);
            ConstruirLinha();
            Passagem.Post();
            marcacoes_.Next();
            // The running number matters where the marking does not bring its own. A confirmation
            // on a direct one-way trip starting at 100 with three markings tries 100, 101 and 102.
            // On a round trip or a connection IdentidadeDaMarcacao replaces it on the next pass,
            // except for an ECF model, which keeps counting.
            ++NumeroBilhete;
            ++contador_;
        }
        // Cancelled here and not left to the guard above, whose destructor runs only on return,
        // after Data has been read for the caller.
        marcacoes_.CancelRange();
        MarcacoesLidas = rtl::Variant(marcacoes_.Data());
        return rtl::Variant(Passagem.Data());
    }

    void Passo01_Inicio() override
    {
        TConfirmacaoMarcacao::Passo01_Inicio();
        TParametro(W()).AsBoolean("PedagioAdicionalIntegrado"); // must exist; its value changes nothing
    }

    // No series is asked: the printed form of the request, or the number the sale brought.
    void Passo05_IdentidadeImpresso() override
    {
        TImpressoPersistent& impresso = *Pedido.FImpresso;
        // A sale leaves the printed form as it came and takes only its number. Any other type
        // overwrites the form's four identity fields from the request, so the form and the running
        // number start out equal.
        if (Pedido.TipoConfirmacao == tpVenda) {
            NumeroBilhete = impresso.Bilhete_Numero;
            return;
        }
        impresso.Empresa_Codigo = Pedido.Empresa_Codigo;
        impresso.Modelo_Codigo = Pedido.Modelo_Codigo;
        impresso.Serie_Codigo = Pedido.Serie_Codigo;
        impresso.Bilhete_Numero = Pedido.Bilhete_Inicial;
        NumeroBilhete = Pedido.Bilhete_Inicial;
    }

    void Passo14_PassageiroPasse() override
    {
        // The engine's step goes first, so that on the companion's row the values below are the
        // last ones this step writes.
        TConfirmacaoMarcacao::Passo14_PassageiroPasse();
        // The second row (the second and the third on a connection) carries the companion.
        const TPedidoConfirmacao& p = Pedido;
        if (!(p.PasseDeficiente || p.PasseDeficienteParcial) || p.DadosPasseLivre->Pessoa_Acompanhante.empty()) return;
        // The counter starts at zero and is raised after the row is posted, so here it is the
        // index of the row being built: 1 is the second row, 2 the third.
        if (contador_ != 1 && !(TemConexao() && contador_ == 2)) return;
        Linha.Texto("Passageiro_Nome", p.DadosPasseLivre->Pessoa_Acompanhante);
        // Document and phone are blanked so that the companion's name does not stand beside data
        // belonging to the pass holder.
        Linha.Texto("Passageiro_RG", "");
        Linha.Texto("Passageiro_Telefone", "");
        Linha.Texto("MotivoViagem", TSMEvento().ViagemMotivoTipo_Acompanhante_Descricao());
    }

    // A failure of the fare run comes out as a plain error with its message.
    void Passo18_Tarifa() override
    {
        // Only the message survives: the original exception type is lost to callers, so none of
        // them can catch a specific fare error from this step. Anything not derived from
        // std::exception passes through unchanged.
        try {
            CalcularTarifa(false, false);
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
    }

    void Passo23_ColunasDesconto() override
    {
        const TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
        const TPedidoConfirmacao& p = Pedido;
        // A connection is finished inside this block and returns, so the benefit discount and
        // total paid columns at the end are not written by this step for it. The age discounts get
        // just the discount id and the real fare; the rest is left to PreencherDescontoConexao.
        if (TemConexao()) {
            if (p.MelhorIdade || p.IdosoParcial) {
                Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
                Linha.Moeda("TarifaReal", c.TarifaReal());
            } else {
                PreencherDescontoConexao();
            }
            return;
        }
        if (p.MelhorIdade) {
            Linha.Texto("Tipo", "5");
            Linha.Moeda("TarifaPromocional", c.TarifaGravar());
            Linha.Texto("TarifaTipo", kLiquida);
            Linha.Texto("RecursoTipo", c.RecursoTipo()); // the packet must have it here
            Linha.Moeda("DescontoValor", c.DescontoValor());
            // The percentage is the configured parameter, while the discount value above comes
            // from the fare calculation. The two have separate sources, so one cannot be derived
            // from the other.
            Linha.Moeda("DescontoPercentagem", TParametro(W()).AsCurrency("MelhorIdadeDescontoPercentual"));
            Linha.Texto("DescontoMsgPassagem", "Melhor idade");
            // For this discount the real fare is the reference fare of the fare object; the other
            // direct-trip cases take the calculated TarifaReal.
            Linha.Moeda("TarifaReal", Tarifa->TarifaReferencial());
        } else {
            Linha.Moeda("TarifaReal", c.TarifaReal());
        }
        Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
        // A promotional action without MelhorIdade gets none of these discount columns here, only
        // the real fare, the discount id and the two closing columns.
        if (!p.AcaoPromocional && !p.MelhorIdade) {
            Linha.Moeda("TarifaPromocional", c.TarifaPromocional());
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Opcional("RecursoTipo", c.RecursoTipo());
            Linha.Moeda("DescontoValor", c.DescontoValor());
            Linha.Moeda("DescontoPercentagem", c.DescontoPercentual());
            Linha.Texto("DescontoMsgPassagem", c.DescontoMsgPassagem());
        }
        Linha.Moeda("DescontoBeneficio", c.DescontoBeneficio());
        Linha.Real("ValorTotalPago", 0.0);
    }

    // The two tests below are separate, not alternatives. A row with a partial flag and no
    // free-travel flag passes through both: the first block zeroes the amounts, then the final
    // else sets TarifaTela, DescontoRecurso and DescontoEfetivo again, leaving DescontoAutorizado
    // and ValorTotalPago at zero. MelhorIdade keeps a row out of both benefit blocks and sends it
    // to that else.
    void Passo28_29_Beneficios() override
    {
        const TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
        const rtl::Currency gravar = c.TarifaGravar();
        const rtl::Currency zero{};
        const TPedidoConfirmacao& p = Pedido;
        auto zerar = [&] {
            Linha.Moeda("DescontoRecurso", zero);
            Linha.Moeda("DescontoEfetivo", zero);
            Linha.Moeda("DescontoAutorizado", zero);
            Linha.Real("ValorTotalPago", 0.0);
            Linha.Moeda("TarifaTela", zero);
        };
        if ((p.IdosoParcial || p.JovemParcial || p.EstudanteParcial || p.PasseDeficienteParcial) && !p.MelhorIdade) {
            Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
            // The fare to record is taken as the half already due, so the full fare is twice it:
            // for 40.00 the row gets a real fare of 80.00, a promotional fare of 40.00 and a
            // discount of 40.00, at 50 percent.
            Linha.Moeda("TarifaReal", gravar * 2);
            Linha.Moeda("TarifaPromocional", gravar);
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Moeda("DescontoValor", gravar);
            Linha.Moeda("DescontoPercentagem", rtl::Currency(50));
            Linha.Texto("DescontoMsgPassagem", "Idoso Parcial"); // whichever partial flag is set
            Linha.Moeda("DescontoBeneficio", gravar);
            zerar();
        }
        const bool gratuito = p.IdosoGratuito || p.Militar || p.Jovem || p.PasseDeficiente;
        if (gratuito && !p.MelhorIdade) {
            Linha.Moeda("TarifaReal", c.TarifaReal());
            Linha.Moeda("TarifaPromocional", c.TarifaPromocional());
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Moeda("DescontoValor", c.DescontoValor());
            Linha.Moeda("DescontoPercentagem", rtl::Currency(100));
            Linha.Texto("DescontoMsgPassagem", "Gratuidade");
            // The benefit is what remains of the real fare after the calculated discount: 100.00
            // with a discount of 30.00 gives 70.00.
            Linha.Moeda("DescontoBeneficio", c.TarifaReal() - c.DescontoValor());
            zerar();
        } else {
            Linha.Moeda("TarifaTela", gravar);
            Linha.Moeda("DescontoRecurso", c.DescontoRecurso());
            Linha.Moeda("DescontoEfetivo", c.DescontoEfetivo());
        }
    }

private:
    // The trip data of the current marking.
    void TrechoDaMarcacao()
    {
        auto texto = [this](const char* campo) { return marcacoes_.FieldByName(campo).AsString(); };
        TTrechoLinha& t = Trecho;
        // Replaces the zero that ConfirmarLista set for the connection run. From here until the
        // next marking, Trecho describes the row under the cursor.
        t.Viagem_Id = marcacoes_.FieldByName("Viagem_Id").AsInteger();
        t.Empresa_Codigo = texto("Empresa_Codigo");
        t.Linha_Codigo = texto("Linha_Codigo");
        t.Linha_Descricao = texto("Linha_Descricao");
        t.Linha_Prefixo = texto("Linha_Prefixo");
        t.Sentido = texto("Sentido");
        t.Marcacao_Sentido = texto("Marcacao_Sentido");
        t.Categoria_Codigo = texto("Categoria_Codigo");
        t.Origem_Codigo = texto("Origem_Codigo");
        t.Destino_Codigo = texto("Destino_Codigo");
        t.Embarque_Codigo = texto("Embarque_Codigo");
        t.Desembarque_Codigo = texto("Desembarque_Codigo");
        t.DataHoraSaida = marcacoes_.FieldByName("DataHoraSaida").AsDateTime();
        t.DataHoraViagem = marcacoes_.FieldByName("DataHoraViagem").AsDateTime();
        t.Poltrona = marcacoes_.FieldByName("Poltrona").AsInteger();
        t.Semaforo_Id = marcacoes_.FieldByName("Semaforo_Id").AsInteger();
        t.Modelo_Codigo = texto("Modelo");
        // The issuing company is the company of the marking's trip. The printed form's company is
        // a different column, Codigo, read in IdentidadeDaMarcacao.
        t.EmpresaEmissor = t.Empresa_Codigo;
    }

    // On a round trip or a connection each marking keeps its own printed form; a confirmation on a
    // direct trip checks the form against the stock. An ECF model skips both.
    void IdentidadeDaMarcacao(bool IdaEVolta)
    {
        if (ecf_) return;
        TImpressoPersistent& impresso = *Pedido.FImpresso;
        // The marking's number replaces the running one, and the form is updated with it, so both
        // agree before any stock check.
        if (IdaEVolta || TemConexao()) {
            impresso.Empresa_Codigo = marcacoes_.FieldByName("Codigo").AsString();
            impresso.Modelo_Codigo = marcacoes_.FieldByName("Modelo").AsString();
            impresso.Serie_Codigo = marcacoes_.FieldByName("Serie").AsString();
            NumeroBilhete = marcacoes_.FieldByName("Bilhete").AsInteger();
            impresso.Bilhete_Numero = NumeroBilhete;
        }
        // A round trip without a connection comes here with the form just read from its marking. A
        // one-way trip comes with the form set in Passo05_IdentidadeImpresso, and the running
        // number is passed apart because the increment in the loop does not touch the form.
        if (Pedido.TipoConfirmacao == tpConfirmacao && Pedido.DadosHorario.Conexao_Id == 0)
            Vendas.VerificarImpresso(Pedido.Agencia_Codigo, impresso.Empresa_Codigo, impresso.Modelo_Codigo,
                                     impresso.Serie_Codigo, NumeroBilhete, Pedido.IdosoGratuito, impresso,
                                     *Pedido.Sessao);
    }

    // Its cursor is the current marking that the private methods read, so they must not move it;
    // only the loop in ConfirmarLista advances it.
    data::TClientDataSet marcacoes_;
    bool ecf_ = false;
    int contador_ = 0;
};

// One list method: the request from its JSON value, the markings of the connection when the trip is
// one, the answer and the markings read.
template <class Pedido>
bool ConfirmarLista(TSMVendas& vendas, const TGeracao& geracao, boost::json::value& FHorarioConfirmar,
                    rtl::Variant& FcdsPassagem, rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                    rpc::Out<std::string>& fMsg, bool FIdaEVolta)
{
    return Executar(geracao, fMsg, [&] {
        // Declared first, so the request object outlives the normalized request and the engine
        // built from it.
        auto pedido = PedidoDoJSON<Pedido>(FHorarioConfirmar);
        TPedidoConfirmacao normal = Normalizar(*pedido);
        TConfirmacaoLista motor(vendas, geracao, normal);
        // The connection markings are only an input. Whichever packet is chosen, the markings read
        // go back through FcdsMarcacaoNova.
        const rtl::Variant& marcacoes = normal.DadosHorario.Conexao_Id != 0 ? FcdsMarcacaoConexao : FcdsMarcacaoNova;
        rtl::Variant lidas;
        rtl::Variant passagem = motor.ConfirmarLista(FcdsPassagem, marcacoes, FIdaEVolta, lidas);
        // Both packets are assigned only after the whole walk has succeeded, so a failure on any
        // marking leaves the caller's packets as they came.
        FcdsPassagem = passagem;
        FcdsMarcacaoNova = lidas;
    });
}

} // namespace confirmacao

bool TSMVendas::ConfirmarMarcacaoPoltrona(boost::json::value& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                          rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                                          rpc::Out<std::string>& fMsg, bool /*fVendaCasada*/, bool FIdaEVolta)
{
    return confirmacao::ConfirmarLista<THorarioConfirmar>(*this, confirmacao::GeracaoLista, FHorarioConfirmar,
                                                          FcdsPassagem, FcdsMarcacaoNova, FcdsMarcacaoConexao, fMsg,
                                                          FIdaEVolta);
}

// Differs from ConfirmarMarcacaoPoltrona in the request type read from the JSON and in the
// generation; the walk is the same. The combined-sale flag is ignored in both.
bool TSMVendas::ConfirmarMarcacaoPoltronaClasseTarifaria(boost::json::value& FHorarioConfirmar,
                                                         rtl::Variant& FcdsPassagem, rtl::Variant& FcdsMarcacaoNova,
                                                         rtl::Variant& FcdsMarcacaoConexao,
                                                         rpc::Out<std::string>& fMsg, bool /*fVendaCasada*/,
                                                         bool FIdaEVolta)
{
    return confirmacao::ConfirmarLista<THorarioConfirmarClasseTarifaria>(
        *this, confirmacao::GeracaoListaClasseTarifaria, FHorarioConfirmar, FcdsPassagem, FcdsMarcacaoNova,
        FcdsMarcacaoConexao, fMsg, FIdaEVolta);
}

// Uses the dynamic-pricing request type, yet still walks the list. Its generation is the only list
// one that turns GravarOperacaoSimultanea on.
bool TSMVendas::ConfirmarMarcacaoSubstituicaoOperacaoSimultanea(boost::json::value& FHorarioConfirmar,
                                                                rtl::Variant& FcdsPassagem,
                                                                rtl::Variant& FcdsMarcacaoNova,
                                                                rtl::Variant& FcdsMarcacaoConexao,
                                                                rpc::Out<std::string>& fMsg, bool /*FVendaCadada*/,
                                                                bool FIdaEVolta)
{
    return confirmacao::ConfirmarLista<THorarioConfirmarFastPrecificacao>(
        *this, confirmacao::GeracaoListaOperacaoSimultanea, FHorarioConfirmar, FcdsPassagem, FcdsMarcacaoNova,
        FcdsMarcacaoConexao, fMsg, FIdaEVolta);
}

// Confirms a single seat, so it runs the plain engine without the list overrides above, and the
// request arrives as an object instead of JSON. FcdsPassagem is both the input packet and the
// answer.
bool TSMVendas::ConfirmarMarcacaoPoltronaOperacaoSimultanea(
    std::shared_ptr<THorarioConfirmarFastPrecificacao>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
    rpc::Out<std::string>& fMsg)
{
    return confirmacao::Executar(confirmacao::GeracaoOperacaoSimultanea, fMsg, [&] {
        // Checked inside the callable, so the error passes through Executar like one raised by a
        // step, and before the pointer is dereferenced.
        if (!FHorarioConfirmar) GerarErro("Requisição de confirmação não informada.");
        confirmacao::TPedidoConfirmacao normal = confirmacao::Normalizar(*FHorarioConfirmar);
        confirmacao::TConfirmacaoMarcacao motor(*this, confirmacao::GeracaoOperacaoSimultanea, normal);
        FcdsPassagem = motor.ConfirmarUmaPoltrona(FcdsPassagem);
    });
}
