// TSMHorarios: the schedule search packet. One schedule search on the session's read connection for
// the request's day and leg; each schedule found becomes one record of a 115-field packet with its
// times, line, vehicle, special seats, trip situation, cash-back, fare class, loyalty, and either the
// category fares of a direct trip or the whole fare of a connection from the connection search.
// Any failure answers an unassigned result: the point of sale never sees half a packet.
#include "common/ZuHorario.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/LayoutBusca.h"
#include "modules/horarios/LeiturasAntecipadas.h"
#include "modules/horarios/LinhaHorario.h"
#include "modules/horarios/ViagensDaBusca.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <optional>
#include <string>
#include <vector>

using rtl::Currency;

namespace {

const char* const kUFSeccionamento =
    "SELECT UF.Sigla FROM Seccionamento JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " JOIN UF ON UF.Id = Localidade.UF_Id WHERE Seccionamento.Codigo = :Codigo ";
const char* const kRecurso = "CALL Proc_VerificarRecurso_DS(:Linha_Codigo, :Embarque_Codigo, :Desembarque_Codigo);";

// The call's own number formats: those the service sets for the whole process when it starts.
rtl::TFormatSettings FormatoDaBusca()
{
    rtl::TFormatSettings f;
    f.DecimalSeparator = ',';
    f.ThousandSeparator = '.';
    f.CurrencyString = "R$ ";
    f.CurrencyFormat = 0;
    f.CurrencyDecimals = 2;
    return f;
}

std::string UFSeccionamento(const std::string& codigo)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kUFSeccionamento);
    q->ParamByName("Codigo").SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("Sigla").AsString();
}

// The stops handed to the fare steps and to the restriction check.
struct ParadasTarifa {
    std::string Origem, Destino, Embarque, Desembarque;
};

// What one call shares between its rows; the request-wide answers are asked once, when first needed.
struct BuscaHorarios {
    BuscaHorarios(TSMHorarios& modulo, const TConsHorarioParam& pedido)
        : Modulo(modulo), Pedido(pedido), Sessao(pedido.Sessao() ? pedido.Sessao() : std::make_shared<TSessao>()),
          DataViagem(rtl::DateOf(pedido.DataViagem()))
    {
    }

    TSMHorarios& Modulo;
    const TConsHorarioParam& Pedido;
    std::shared_ptr<TSessao> Sessao; // never null: an absent session object reads as an empty one
    rtl::TFormatSettings Formato = FormatoDaBusca();
    rtl::TDateTime DataViagem;
    TParametro Parametros{KorvaneServidor->ConexaoMysqlLeitura()};
    std::optional<bool> RegraRO;
    std::optional<Currency> Pix;
    std::optional<bool> PodeVerRestrito;
    std::optional<bool> BloqueiaTarifa;
    std::optional<horarios::TViagensDaBusca> Viagens; // read once the search has its rows

    bool EstadualRO()
    {
        if (!RegraRO) {
            const std::string uf = UFSeccionamento(Pedido.Origem());
            RegraRO = uf == UFSeccionamento(Pedido.Destino()) && uf == "RO";
        }
        return *RegraRO;
    }
    Currency PercentualPix()
    {
        if (!Pix)
            Pix = Modulo.PercentualDescontoPix(Sessao->Seccionamento_Id, DataViagem);
        return *Pix;
    }
    bool Permissao(std::optional<bool>& valor, const char* acao)
    {
        if (!valor)
            valor = Modulo.VerificarPermissaoAcao(acao, Sessao->Usuario_Id);
        return *valor;
    }

    bool ViagemComRestricaoVenda(const TZuHorario& h, const ParadasTarifa& p);
    void MontarLinhaHorario(const TZuHorario& h, data::TClientDataSet& cds);
    void TarifaConexao(const TZuHorario& h, const ParadasTarifa& p, data::TDataSet& registro);
};

bool BuscaHorarios::ViagemComRestricaoVenda(const TZuHorario& h, const ParadasTarifa& p)
{
    if (Permissao(PodeVerRestrito, "actConsultarTarifaHorarioRestrito"))
        return false;
    return Viagens->Restrita(h.Viagem_Id, p.Origem, p.Destino, p.Embarque, p.Desembarque);
}

// Each category of every leg once, in order of first appearance, with the whole connection's fare.
std::string ListaTarifaCategoriaConexao(const rtl::Variant& trechos, Currency tarifa, const rtl::TFormatSettings& formato)
{
    if (trechos.IsEmpty() || trechos.IsNull())
        return std::string();
    const std::string valor = rtl::FormatFloat("#0.00", tarifa.ToExtended(), formato);
    data::TClientDataSet legs;
    legs.SetData(trechos.AsBytes());
    std::vector<std::string> chaves;
    rtl::TStringList saida;
    saida.Delimiter = ';';
    for (legs.First(); !legs.Eof(); legs.Next()) {
        const data::TField* lista = legs.FindField("ListaTarifaCategoria");
        if (!lista)
            continue;
        rtl::TStringList entradas;
        entradas.Delimiter = ';';
        entradas.SetDelimitedText(rtl::Trim(lista->AsString()));
        for (int i = 0; i < entradas.Count(); ++i) {
            const std::string& entrada = entradas[i];
            const auto igual = entrada.find('=');
            const std::string chave = igual == std::string::npos ? std::string() : entrada.substr(0, igual);
            bool existe = false;
            for (const std::string& c : chaves)
                existe = existe || c == chave;
            if (!existe) {
                chaves.push_back(chave);
                saida.Add(chave + "=" + valor);
            }
        }
    }
    return saida.DelimitedText();
}

void BuscaHorarios::TarifaConexao(const TZuHorario& h, const ParadasTarifa& p, data::TDataSet& registro)
{
    // Emptied for each row, so that a connection whose legs are not found shows no earlier totals.
    rtl::Variant totais;
    rtl::Variant trechos;
    const std::string conexao = std::to_string(h.Conexao_Id);
    if (Parametros.AsBoolean("HabilitaPrecificacaoConexao"))
        trechos = Modulo.CarregarHorariosConexao_V2(conexao, p.Origem, p.Destino, p.Embarque, p.Desembarque,
                                                   Pedido.Sessao(), totais);
    else
        trechos = Modulo.CarregarHorariosConexao(conexao, p.Origem, p.Destino, p.Embarque, p.Desembarque,
                                                Sessao->Seccionamento_Codigo, totais);
    if (totais.IsEmpty() || totais.IsNull())
        return;
    data::TClientDataSet cds;
    cds.SetData(totais.AsBytes());
    if (cds.IsEmpty())
        return;
    cds.First();
    const Currency tarifa = cds.FieldByName("TarifaConexao").AsCurrency();
    horarios::AplicarCategoriaVisualizar(registro, true);
    registro.FieldByName("TarifaVisualizar").SetAsString(rtl::FormatFloat("#0.00", tarifa.ToExtended(), Formato));
    data::TField& lista = registro.FieldByName("ListaTarifaCategoria");
    lista.SetAsString(horarios::CortarLista(ListaTarifaCategoriaConexao(trechos, tarifa, Formato), lista.Size()));
}

void BuscaHorarios::MontarLinhaHorario(const TZuHorario& h, data::TClientDataSet& cds)
{
    const TConsHorarioParam& r = Pedido;
    // 1-2. The switches of the module, the fare search lowered by the state rule.
    bool recursoEncontrado = false;
    bool buscarTarifa = Modulo.FpHabilitarBuscaTarifaConsultaDeHorario;
    const bool descartarSemRecurso = Modulo.FpDesabilitarHorarioDeLinhaSemRecursoCadastrado;
    if (Modulo.FDesabilitarBuscaTarifaConsultaDeHorarioEstadualRO && EstadualRO() && buscarTarifa)
        buscarTarifa = r.MostrarTarifa();

    // 3-4. The row's fare object and stops.
    bool incluir = true;
    auto tarifa = std::make_shared<TTarifaV1>();
    ParadasTarifa p{r.Origem(), r.Destino(), r.Embarque(), r.Desembarque()};

    // 5. A direct trip on a resource line is priced between the resource's ends in the direction of
    // travel, unless the passenger boards or alights elsewhere than at the journey's ends.
    if (h.Conexao_Id == 0) {
        if (h.Linha().Recurso == 1) {
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kRecurso);
            q->ParamByName("Linha_Codigo").SetAsString(h.Linha().Codigo);
            q->ParamByName("Embarque_Codigo").SetAsString(r.Origem());
            q->ParamByName("Desembarque_Codigo").SetAsString(r.Destino());
            q->Prepare();
            q->Open();
            if (!q->IsEmpty()) {
                recursoEncontrado = true;
                const std::string o = q->FieldByName("Origem").AsString();
                const std::string d = q->FieldByName("Destino").AsString();
                const bool ida = IgualTexto(h.Sentido(), "Ida");
                p.Origem = ida ? o : d;
                p.Destino = ida ? d : o;
                p.Embarque = r.Origem();
                p.Desembarque = r.Destino();
            }
            q->Close();
        }
        if (!(r.Origem() == r.Embarque() && r.Destino() == r.Desembarque())) {
            p = ParadasTarifa{r.Origem(), r.Destino(), r.Embarque(), r.Desembarque()};
            if (!recursoEncontrado && descartarSemRecurso)
                incluir = false;
        }
    }
    // 6.
    if (!incluir)
        return;

    // 7. The schedule's own columns, the trip's revenue and kilometres, the fare columns cleared.
    cds.Append();
    horarios::PreencherCamposHorario(cds, h, DataViagem);
    cds.FieldByName("Conexao_Id").SetAsInteger(h.Conexao_Id);
    const Currency km = Viagens->KmTotal(Modulo, h);
    const Currency receita = Modulo.ReceitaViagem(h);
    cds.FieldByName("KmTotal").SetAsCurrency(km);
    cds.FieldByName("ReceitaTotal").SetAsCurrency(receita);
    if (km > Currency())
        cds.FieldByName("ReceitaKm").SetAsCurrency(receita / km);
    cds.FieldByName("ReceitaEncomendas").SetAsCurrency(Currency());
    horarios::LimparTarifas(cds);

    // 8. Cash-back found by the search for the selling agency.
    horarios::PreencherCashBack(cds, h, Parametros.AsBoolean("HabilitaCashback"));

    // 9. Fare class of the line for the journey's ends.
    auto classe = std::make_shared<TClasseTarifaria>();
    const bool temClasse = Modulo.ConsultarClasseTarifaria(DataViagem, h.Linha().Id, r.Origem(), r.Destino(), classe);
    horarios::PreencherClasseTarifaria(cds, classe, temClasse);

    // 10. No fare search: the zero text with a point, and the category text.
    if (!buscarTarifa) {
        const bool diretaLivre = h.Conexao_Id == 0 && !ViagemComRestricaoVenda(h, p);
        cds.FieldByName("TarifaVisualizar").SetAsString("0.00");
        const bool varias =
            diretaLivre && horarios::DividirCategorias(cds.FieldByName("CategoriaSAT_Lista").AsString()).size() >= 2;
        horarios::AplicarCategoriaVisualizar(cds, varias);
    }

    // 11. Loyalty, before the fares, which read its percentage back from the record.
    cds.FieldByName("Fidelidade_Ativo").SetAsBoolean(false);
    if (Parametros.AsBoolean("HabilitarProgramaFidelidade")) {
        TFidelidade regra;
        KorvaneServidor->ConsRegraFidalidade(KorvaneServidor->DataHoraSeccionamento(Sessao->Seccionamento_Id), DataViagem,
                                             h.Linha().Id, h.Id, h.Viagem_Id, Sessao->Seccionamento_Id, p.Origem,
                                             p.Destino, p.Embarque, p.Desembarque, regra);
        horarios::PreencherFidelidade(cds, regra);
    }

    // 12-13. Fares: the categories of a direct trip without restriction, or the connection's.
    if (buscarTarifa && r.MostrarTarifa()) {
        const bool diretaLivre = h.Conexao_Id == 0 && !ViagemComRestricaoVenda(h, p);
        if (diretaLivre) {
            horarios::TContextoTarifa contexto;
            contexto.Sessao = Sessao;
            contexto.Origem_Codigo = p.Origem;
            contexto.Destino_Codigo = p.Destino;
            contexto.Embarque_Codigo = p.Embarque;
            contexto.Desembarque_Codigo = p.Desembarque;
            contexto.DataViagem = DataViagem;
            contexto.PercentualPix = PercentualPix();
            contexto.Formato = Formato;
            horarios::TValoresCategoria valores;
            Modulo.PrecificarCategorias(h, contexto, tarifa, cds, valores);
            if (Permissao(BloqueiaTarifa, "actBloquearVisualizarTarifa"))
                cds.FieldByName("TarifaVisualizar").SetAsString(horarios::TextoMoeda(Currency(), Formato));
        } else if (h.Conexao_Id > 0) {
            TarifaConexao(h, p, cds);
        }
    }
    // 14.
    cds.Post();
}

} // namespace

rtl::Variant TSMHorarios::CarregarHorariosParam(const std::shared_ptr<TConsHorarioParam>& vConsHorario)
{
    auto trava = TravarChamada();
    // The reference rows (stops, vehicle types, parameters, fares of a leg) are read once per call.
    db::TEscopoLeiturasReferencia leituras;
    try {
        if (!vConsHorario)
            throw rtl::Exception("Pedido de consulta de horários não informado.");
        const TConsHorarioParam& pedido = *vConsHorario;
        BuscaHorarios busca(*this, pedido);

        data::TClientDataSet cds;
        horarios::DefinirCamposBusca(cds.FieldDefs());
        cds.CreateDataSet();

        TZuHorarioBusca horarios;
        horarios.Connection = KorvaneServidor->ConexaoMysqlLeitura();
        horarios.Origem = pedido.Origem();
        horarios.Destino = pedido.Destino();
        horarios.Embarque = pedido.Embarque();
        horarios.Desembarque = pedido.Desembarque();
        horarios.DataViagem = busca.DataViagem;
        if (!pedido.Linha_Codigo().empty())
            horarios.Linha = pedido.Linha_Codigo();
        if (!pedido.Horario_Sentido().empty())
            horarios.SetSentido(pedido.Horario_Sentido());
        if (pedido.Horario_HorarioSaida().Value != 0)
            horarios.HoraSaida = pedido.Horario_HorarioSaida();
        horarios.IncluirCarroDigitado = true;
        horarios.MostrarSomenteHorarioFretamento = pedido.MostrarSomenteHorarioFretamento();
        horarios.ConsultarCashBack = true;
        horarios.AgenciaEmitente = busca.Sessao->Seccionamento_Codigo;
        horarios.Executar();
        busca.Viagens.emplace(horarios.Horarios(), pedido.Origem(), pedido.Destino(), pedido.Embarque(),
                              pedido.Desembarque());
        horarios::AnteciparLeiturasDasLinhas(horarios.Horarios());
        for (const auto& h : horarios.Horarios())
            if (h)
                busca.MontarLinhaHorario(*h, cds);
        horarios.Limpar();
        return rtl::Variant(cds.Data());
    } catch (const std::exception& e) {
        KorvaneServidor->LogTarifaHorario(std::string(e.what()) + rtl::ExceptionClassName(e) + "TSMHorarios");
        return rtl::Variant();
    }
}
