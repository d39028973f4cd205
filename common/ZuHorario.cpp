#include "common/ZuHorario.h"

#include "common/ZuHorarioSql.h"
#include "common/ZuUtils.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <limits>

using data::TField;
using rtl::TDateTime;

namespace {

const char* const kProcConsHorarios =
    "CALL Proc_ConsHorarios(   :DataViagem,   :Origem,   :Destino,   :Embarque,   :Desembarque,"
    "   :IncluirParalisado,   :IncluirBloqueado,   :IncluirCancelado,   :IncluirConcluido,   :IncluirSemFreq,"
    "   :Linha,   :HoraSaida,   :Sentido);";

const char* const kHorarios =
    "SELECT P.Horario_Id, P.Viagem_Id, P.Conexao_Id, P.Descricao, P.DataSaidaRef, P.HoraSaidaRef,"
    " P.DataSaidaInicial, P.HoraSaidaInicial, P.Sentido, P.Tipo, P.Linha_Id, P.Linha_Codigo, P.Linha_Descricao,"
    " P.Linha_Prefixo, P.Linha_Tipo, P.Linha_Recurso, P.Empresa_Codigo, P.Empresa_Nome, P.TipoVeiculo_Id,"
    " P.TipoVeiculo_DescEmpresa, P.TipoVeiculo_DescReduzida, P.TipoVeiculo_Categoria_DescricaoReduzida,"
    " P.TipoVeiculo_CategoriaSAT, P.HoraViagem, P.DataChegada, P.HoraChegada, P.TempoViagem,"
    " P.Horario_AproveitamentoSimultaneo,"
    " IFNULL(V.MapaPoltrona_Id, 0) AS MapaPoltrona_Id,"
    " Func_ViagemMapaPoltrona_Categoria(V.MapaPoltrona_Id) AS CategoriaSAT_Lista,"
    " Func_ViagemMapaPoltrona_Categoria_DescricaoReduzida(V.MapaPoltrona_Id) AS Categoria_DescricaoReduzida_Lista"
    " FROM Proc_ConsHorarios P"
    " LEFT JOIN Viagem V ON V.Id = P.Viagem_Id"
    " WHERE P.DataSaidaRef IS NOT NULL AND P.Linha_Tipo = :Linha_Tipo"
    " ORDER BY P.HoraViagem, P.Conexao_Id, P.Viagem_Id";

const char* const kProcConsCashback =
    "CALL Proc_ConsCashback(   :DataVenda,   :DataViagem,   :Linha_Codigo,   :DataSaida,   :HoraSaida,"
    "   :Horario_Sentido,   :Origem_Codigo,   :Destino_Codigo,   :Embarque_Codigo,   :Desembarque_Codigo,"
    "   :Agencia_Codigo,   :TipoVeiculo_Id)";
const char* const kCashback = "SELECT * FROM Proc_ConsCashback ";

const char* const kRestricao =
    "SELECT Func_VerificarViagemRestricaoVenda(:Viagem_Id, :Origem_Codigo,  :Destino_Codigo, :Embarque_Codigo,"
    " :Desembarque_Codigo, :Poltrona, :Tipo, :TipoRestricao); ";

const char* const kTrechos =
    "SELECT T.Viagem_Id, O.Codigo AS Codigo_Origem, D.Codigo AS Codigo_Destino"
    " FROM HorarioConexaoTrecho T"
    " JOIN Seccionamento O ON O.Id = T.Seccionamento_Id_Inicial"
    " JOIN Seccionamento D ON D.Id = T.Seccionamento_Id_Final"
    " WHERE T.HorarioConexao_Id = :Conexao_Id"
    " ORDER BY T.Ordem, T.Id";

const char* const kProcConexaoTrecho = "CALL Proc_ConsHorarioConexaoTrecho(:Conexao_Id, :Origem, :Destino);";

const char* const kPoltronas =
    "SELECT Andar, Numero FROM MapaPoltronaItem WHERE MapaPoltrona_Id = :MapaPoltrona_Id   ORDER BY Numero ASC ";

const char* const kViagemCotas =
    "SELECT Tipo, Quantidade FROM ViagemPoltronaEspecial WHERE Viagem_Id = :Viagem_Id ORDER BY Tipo";
const char* const kViagemNumeros =
    "SELECT E.Tipo, N.Poltrona FROM ViagemPoltronaEspecialNumero N"
    " JOIN ViagemPoltronaEspecial E ON E.Id = N.ViagemPoltronaEspecial_Id"
    " WHERE E.Viagem_Id = :Viagem_Id ORDER BY E.Tipo, N.Poltrona";
const char* const kHorarioCotas =
    "SELECT Tipo, Quantidade FROM HorarioPoltronaEspecial WHERE Horario_Id = :Horario_Id ORDER BY Tipo";
const char* const kHorarioNumeros =
    "SELECT E.Tipo, N.Poltrona FROM HorarioPoltronaEspecialNumero N"
    " JOIN HorarioPoltronaEspecial E ON E.Id = N.HorarioPoltronaEspecial_Id"
    " WHERE E.Horario_Id = :Horario_Id ORDER BY E.Tipo, N.Poltrona";

const char* const kHorarioVia =
    "SELECT S.Nome FROM HorarioVia HV JOIN Seccionamento S ON S.Id = HV.Seccionamento_Id"
    " WHERE HV.Horario_Id = :Horario_Id ORDER BY HV.Id LIMIT 5";
const char* const kLinhaVia =
    "SELECT S.Nome FROM LinhaVia LV JOIN Seccionamento S ON S.Id = LV.Seccionamento_Id"
    " WHERE LV.Linha_Id = :Linha_Id ORDER BY LV.Id LIMIT 5";

struct CloseOnExit {
    db::Query& q;
    ~CloseOnExit() { q.Close(); }
};

std::unique_ptr<db::Query> NovaConsulta(db::Connection* c, const char* sql)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    return q;
}

void BindText(db::TParam& p, const std::string& valor)
{
    p.DataType = data::ftString;
    p.SetAsString(valor);
}

// A text parameter that is NULL when empty, typed so the routine receives a NULL text.
void BindTextOrNull(db::TParam& p, const std::string& valor)
{
    p.DataType = data::ftString;
    if (valor.empty())
        p.Clear();
    else
        p.SetAsString(valor);
}

std::string DoisDigitos(std::int32_t numero) { return StrZero(std::to_string(numero), 2); }

} // namespace

namespace zuhorario {

bool TipoExtra(const std::string& tipo) { return TextoNaLista(tipo, {"Extra", "Deslocamento"}); }

} // namespace zuhorario

void ValidarSentido(const std::string& valor)
{
    if (!TextoNaLista(valor, {"Ida", "Volta"}))
        throw rtl::Exception(rtl::Format("Valor inválido para a propriedade '%s'.", {"Sentido"}));
}

// ---- TZuHorario --------------------------------------------------------------------------------

TZuHorario::TZuHorario()
    : FLinha(std::make_unique<TZuHorarioLinha>()), FEmpresa(std::make_unique<TZuHorarioEmpresa>()),
      FTipoVeiculo(std::make_unique<TZuHorarioTipoVeiculo>()), FVia(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialJovem(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialIdoso(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialDeficiente(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialEspacoMulher(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialIdosoParcial(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialAcaoPromocional(std::make_unique<rtl::TStringList>()),
      FPoltronaEspecialLista(std::make_unique<std::vector<std::unique_ptr<TZuHorarioPoltronaEspecial>>>())
{
}

TZuHorario::~TZuHorario() = default;

void TZuHorario::SetSentido(const std::string& valor)
{
    ValidarSentido(valor);
    FSentido = valor;
}

std::int32_t TZuHorario::BuscarQuantidade(const std::string& Tipo) const
{
    if (FPoltronaEspecialLista)
        for (const auto& p : *FPoltronaEspecialLista)
            if (p->Tipo == Tipo)
                return p->Quantidade;
    return 0;
}

std::int32_t TZuHorario::BuscarQuantidadeAcaoPromo(const std::string&) const
{
    std::int32_t soma = 0;
    if (FPoltronaEspecialLista)
        for (const auto& p : *FPoltronaEspecialLista)
            if (p->Tipo == "Ação promocional")
                soma += p->Quantidade;
    return soma;
}

void TZuHorario::Limpar()
{
    FLinha.reset();
    FEmpresa.reset();
    FTipoVeiculo.reset();
    FVia.reset();
    FPoltronaEspecialJovem.reset();
    FPoltronaEspecialIdoso.reset();
    FPoltronaEspecialDeficiente.reset();
    FPoltronaEspecialEspacoMulher.reset();
    FPoltronaEspecialIdosoParcial.reset();
    FPoltronaEspecialAcaoPromocional.reset();
    FPoltronaEspecialLista.reset();
}

// ---- TZuHorarioBusca ---------------------------------------------------------------------------

// The queries of one run, created once and reused for every row with new parameter values.
struct TZuHorarioBusca::Consultas {
    explicit Consultas(db::Connection* c)
        : proc(NovaConsulta(c, kProcConsHorarios)), horarios(NovaConsulta(c, kHorarios)),
          procCashback(NovaConsulta(c, kProcConsCashback)), cashback(NovaConsulta(c, kCashback)),
          restricao(NovaConsulta(c, kRestricao)), trechos(NovaConsulta(c, kTrechos)),
          procConexaoTrecho(NovaConsulta(c, kProcConexaoTrecho)), poltronas(NovaConsulta(c, kPoltronas)),
          situacao(NovaConsulta(c, zuhorario::kSituacoesParalisacao)), viagemCotas(NovaConsulta(c, kViagemCotas)),
          viagemNumeros(NovaConsulta(c, kViagemNumeros)), horarioCotas(NovaConsulta(c, kHorarioCotas)),
          horarioNumeros(NovaConsulta(c, kHorarioNumeros)), horarioVia(NovaConsulta(c, kHorarioVia)),
          linhaVia(NovaConsulta(c, kLinhaVia))
    {
    }
    std::unique_ptr<db::Query> proc, horarios, procCashback, cashback, restricao, trechos, procConexaoTrecho,
        poltronas, situacao, viagemCotas, viagemNumeros, horarioCotas, horarioNumeros, horarioVia, linhaVia;
};

TZuHorarioBusca::TZuHorarioBusca() : HoraSaida(std::numeric_limits<double>::quiet_NaN()) {}

TZuHorarioBusca::~TZuHorarioBusca() { Limpar(); }

void TZuHorarioBusca::SetSentido(const std::string& valor)
{
    ValidarSentido(valor);
    FSentido = valor;
}

void TZuHorarioBusca::Limpar()
{
    FHorarios.clear();
    Connection = nullptr;
}

namespace {

// The restriction text of one trip and leg ("" when none).
std::string Restricao(db::Query& q, std::int32_t viagem, const std::string& origem, const std::string& destino,
                      const std::string& embarque, const std::string& desembarque, const char* tipoRestricao)
{
    q.ParamByName("Viagem_Id").SetAsInteger(viagem);
    BindText(q.ParamByName("Origem_Codigo"), origem);
    BindText(q.ParamByName("Destino_Codigo"), destino);
    BindText(q.ParamByName("Embarque_Codigo"), embarque);
    BindText(q.ParamByName("Desembarque_Codigo"), desembarque);
    q.ParamByName("Poltrona").SetAsInteger(0);
    BindText(q.ParamByName("Tipo"), "Agência");
    BindText(q.ParamByName("TipoRestricao"), tipoRestricao);
    CloseOnExit fechar{q};
    q.Open();
    return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
}

void AcrescentarRestricao(std::string& texto, const std::string& resultado)
{
    if (!rtl::Trim(texto).empty())
        texto += "\r\n" + resultado;
    else
        texto = resultado;
}

rtl::TStringList* ListaDoTipo(TZuHorario& h, const std::string& tipo)
{
    if (IgualTexto(tipo, "Jovem"))
        return &h.PoltronaEspecialJovem();
    if (IgualTexto(tipo, "Idoso"))
        return &h.PoltronaEspecialIdoso();
    if (IgualTexto(tipo, "Idoso parcial"))
        return &h.PoltronaEspecialIdosoParcial();
    if (IgualTexto(tipo, "Deficiente"))
        return &h.PoltronaEspecialDeficiente();
    if (IgualTexto(tipo, "Espaço mulher"))
        return &h.PoltronaEspecialEspacoMulher();
    if (IgualTexto(tipo, "Ação promocional"))
        return &h.PoltronaEspecialAcaoPromocional();
    return nullptr;
}

void LerPoltronasEspeciais(db::Query& cotas, db::Query& numeros, TZuHorario& h)
{
    {
        CloseOnExit fechar{cotas};
        cotas.Open();
        TField& tipo = cotas.Fields(0);
        TField& quantidade = cotas.Fields(1);
        for (; !cotas.Eof(); cotas.Next()) {
            auto p = std::make_unique<TZuHorarioPoltronaEspecial>();
            p->Tipo = tipo.AsString();
            p->Quantidade = quantidade.AsInteger();
            h.PoltronaEspecialLista().push_back(std::move(p));
        }
    }
    CloseOnExit fechar{numeros};
    numeros.Open();
    TField& tipo = numeros.Fields(0);
    TField& poltrona = numeros.Fields(1);
    for (; !numeros.Eof(); numeros.Next())
        if (rtl::TStringList* lista = ListaDoTipo(h, tipo.AsString()))
            lista->Add(DoisDigitos(poltrona.AsInteger()));
}

bool LerVias(db::Query& q, TZuHorario& h)
{
    CloseOnExit fechar{q};
    q.Open();
    for (TField& nome = q.Fields(0); !q.Eof() && h.Via().Count() < 5; q.Next())
        h.Via().Add(nome.AsString());
    return h.Via().Count() > 0;
}

} // namespace

bool TZuHorarioBusca::Executar()
{
    FHorarios.clear();
    Consultas q(Connection);

    // Step 1: the routine leaves its rows in its hand-over table on this connection.
    {
        db::Query& p = *q.proc;
        const std::string& embarque = Embarque.empty() ? Origem : Embarque;
        const std::string& desembarque = Desembarque.empty() ? Destino : Desembarque;
        p.ParamByName("DataViagem").SetAsDate(rtl::DateOf(DataViagem));
        BindText(p.ParamByName("Origem"), Origem);
        BindText(p.ParamByName("Destino"), Destino);
        BindText(p.ParamByName("Embarque"), embarque);
        BindText(p.ParamByName("Desembarque"), desembarque);
        p.ParamByName("IncluirParalisado").SetAsInteger(Validacao.Contem(hvParalisacao) ? 0 : 1);
        p.ParamByName("IncluirBloqueado").SetAsInteger(Validacao.Contem(hvBloqueio) ? 0 : 1);
        p.ParamByName("IncluirCancelado").SetAsInteger(Validacao.Contem(hvCancelamento) ? 0 : 1);
        p.ParamByName("IncluirConcluido").SetAsInteger(Validacao.Contem(hvConclusao) ? 0 : 1);
        p.ParamByName("IncluirSemFreq").SetAsInteger(Validacao.Contem(hvFrequencia) ? 0 : 1);
        BindTextOrNull(p.ParamByName("Linha"), Linha);
        db::TParam& hora = p.ParamByName("HoraSaida");
        hora.DataType = data::ftTime;
        if (std::isnan(HoraSaida.Value))
            hora.Clear();
        else
            hora.SetAsTime(rtl::TimeOf(HoraSaida));
        BindTextOrNull(p.ParamByName("Sentido"), FSentido);
        try {
            p.ExecSQL();
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
    }

    // Step 2: the rows, each enriched in turn.
    db::Query& rows = *q.horarios;
    BindText(rows.ParamByName("Linha_Tipo"), MostrarSomenteHorarioFretamento ? "Fretamento" : "Rodoviário");
    CloseOnExit fechar{rows};
    rows.Open();
    const auto f = [&rows](const char* nome) -> TField& { return rows.FieldByName(nome); };
    TField &fHorario = f("Horario_Id"), &fViagem = f("Viagem_Id"), &fConexao = f("Conexao_Id"),
           &fDescricao = f("Descricao"), &fDataSaidaRef = f("DataSaidaRef"), &fHoraSaidaRef = f("HoraSaidaRef"),
           &fDataSaidaInicial = f("DataSaidaInicial"), &fHoraSaidaInicial = f("HoraSaidaInicial"),
           &fSentido = f("Sentido"), &fTipo = f("Tipo"), &fLinhaId = f("Linha_Id"), &fLinhaCodigo = f("Linha_Codigo"),
           &fLinhaDescricao = f("Linha_Descricao"), &fLinhaPrefixo = f("Linha_Prefixo"), &fLinhaTipo = f("Linha_Tipo"),
           &fLinhaRecurso = f("Linha_Recurso"), &fEmpresaCodigo = f("Empresa_Codigo"),
           &fEmpresaNome = f("Empresa_Nome"), &fTipoVeiculoId = f("TipoVeiculo_Id"),
           &fTipoVeiculoDescEmpresa = f("TipoVeiculo_DescEmpresa"),
           &fTipoVeiculoDescReduzida = f("TipoVeiculo_DescReduzida"),
           &fTipoVeiculoCategoriaDR = f("TipoVeiculo_Categoria_DescricaoReduzida"),
           &fTipoVeiculoCategoriaSAT = f("TipoVeiculo_CategoriaSAT"), &fHoraViagem = f("HoraViagem"),
           &fDataChegada = f("DataChegada"), &fHoraChegada = f("HoraChegada"), &fTempoViagem = f("TempoViagem"),
           &fSimultaneo = f("Horario_AproveitamentoSimultaneo"), &fMapa = f("MapaPoltrona_Id"),
           &fCategoriaLista = f("CategoriaSAT_Lista"), &fCategoriaDRLista = f("Categoria_DescricaoReduzida_Lista");

    const TDateTime hoje = rtl::Date();
    for (; !rows.Eof(); rows.Next()) {
        // 1. The row's own columns.
        auto h = std::make_unique<TZuHorario>();
        h->Id = fHorario.AsInteger();
        h->Viagem_Id = fViagem.AsInteger();
        h->Conexao_Id = fConexao.AsInteger();
        h->Tipo = fTipo.AsString();
        h->SetSentido(fSentido.AsString());
        h->Descricao = fDescricao.AsString();
        TZuHorarioLinha& linha = h->Linha();
        linha.Id = fLinhaId.AsInteger();
        linha.Codigo = fLinhaCodigo.AsString();
        linha.Descricao = fLinhaDescricao.AsString();
        linha.Prefixo = fLinhaPrefixo.AsString();
        linha.Recurso = fLinhaRecurso.AsInteger();
        h->Empresa().Codigo = fEmpresaCodigo.AsString();
        h->Empresa().Nome = fEmpresaNome.AsString();
        TZuHorarioTipoVeiculo& tv = h->TipoVeiculo();
        tv.Id = fTipoVeiculoId.AsInteger();
        tv.DescricaoEmpresa = fTipoVeiculoDescEmpresa.AsString();
        tv.DescricaoReduzida = fTipoVeiculoDescReduzida.AsString();
        tv.CategoriaSAT = fTipoVeiculoCategoriaSAT.AsString();
        tv.CategoriaSAT_Lista = fCategoriaLista.AsString();
        tv.Categoria_DescricaoReduzida = fTipoVeiculoCategoriaDR.AsString();
        tv.Categoria_DescricaoReduzida_Lista = fCategoriaDRLista.AsString();
        h->DataSaidaRef = fDataSaidaRef.AsDateTime();
        h->HoraSaidaRef = fHoraSaidaRef.AsDateTime();
        h->DataSaidaInicial = fDataSaidaInicial.AsDateTime();
        h->HoraSaidaInicial = fHoraSaidaInicial.AsDateTime();
        h->HoraViagem = fHoraViagem.AsDateTime();
        h->DataChegada = fDataChegada.AsDateTime();
        h->HoraChegada = fHoraChegada.AsDateTime();
        h->TempoViagem = fTempoViagem.AsInteger();
        h->Linha_Tipo = fLinhaTipo.AsString();
        h->Horario_OperacaoSimultanea = fSimultaneo.AsInteger() == 1;

        // 2. Cash-back of the trip, when asked for.
        if (ConsultarCashBack && h->Viagem_Id > 0) {
            db::Query& c = *q.procCashback;
            c.ParamByName("DataVenda").SetAsDate(hoje);
            c.ParamByName("DataViagem").SetAsDate(rtl::DateOf(DataViagem));
            BindText(c.ParamByName("Linha_Codigo"), linha.Codigo);
            c.ParamByName("DataSaida").SetAsDate(rtl::DateOf(h->DataSaidaRef));
            c.ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(h->HoraSaidaRef));
            BindText(c.ParamByName("Horario_Sentido"), h->Sentido());
            BindText(c.ParamByName("Origem_Codigo"), Origem);
            BindText(c.ParamByName("Destino_Codigo"), Destino);
            BindText(c.ParamByName("Embarque_Codigo"), Embarque);
            BindText(c.ParamByName("Desembarque_Codigo"), Desembarque);
            BindText(c.ParamByName("Agencia_Codigo"), AgenciaEmitente);
            c.ParamByName("TipoVeiculo_Id").SetAsInteger(tv.Id);
            c.ExecSQL();
            db::Query& r = *q.cashback;
            CloseOnExit fecharCashback{r};
            r.Open();
            if (!r.IsEmpty() &&
                TextoNaLista(r.FieldByName("Cashback_Emissor").AsString(), {"Agência", "Agência, internet e aplicativo"})) {
                h->CashBack_Id = r.FieldByName("CashBack_Id").AsInteger();
                h->CashBack_Ativo = h->CashBack_Id != 0;
                h->CashBack_Descricao = r.FieldByName("CashBack_Descricao").AsString();
                h->CashBack_Tipo = r.FieldByName("Cashback_Tipo").AsString();
                h->CashBack_Valor = r.FieldByName("CashBack_Valor").AsCurrency();
                h->CashBack_VendaEmAberto = r.FieldByName("CashBack_VendaEmAberto").AsInteger() != 0;
            }
        }

        // 3. Sale restrictions: every leg of a connection, or the direct trip on the search's leg.
        h->Viagem_Restrita.clear();
        if (h->Viagem_Id > 0) {
            db::Query& r = *q.restricao;
            if (h->Conexao_Id != 0) {
                for (db::Query* legs : {q.trechos.get(), q.procConexaoTrecho.get()}) {
                    legs->ParamByName("Conexao_Id").SetAsInteger(h->Conexao_Id);
                    if (legs == q.procConexaoTrecho.get()) {
                        BindText(legs->ParamByName("Origem"), Origem);
                        BindText(legs->ParamByName("Destino"), Destino);
                    }
                    CloseOnExit fecharTrechos{*legs};
                    legs->Open();
                    TField& viagem = legs->FieldByName("Viagem_Id");
                    TField& de = legs->Fields(1);
                    TField& para = legs->Fields(2);
                    for (; !legs->Eof(); legs->Next()) {
                        const std::string o = de.AsString(), d = para.AsString();
                        AcrescentarRestricao(h->Viagem_Restrita, Restricao(r, viagem.AsInteger(), o, d, o, d, "Conexão"));
                    }
                }
            } else {
                h->Viagem_Restrita = Restricao(r, h->Viagem_Id, Origem, Destino, Embarque, Desembarque, "Ambos");
            }
        }

        // 4. Seat numbers by floor.
        if (const std::int32_t mapa = fMapa.AsInteger(); mapa != 0) {
            db::Query& p = *q.poltronas;
            p.ParamByName("MapaPoltrona_Id").SetAsInteger(mapa);
            CloseOnExit fecharPoltronas{p};
            p.Open();
            TField& andar = p.Fields(0);
            TField& numero = p.Fields(1);
            std::string andar1, andar2;
            for (; !p.Eof(); p.Next()) {
                const std::int32_t a = andar.AsInteger();
                if (a == 1)
                    andar1 += DoisDigitos(numero.AsInteger()) + "\r\n";
                else if (a == 2)
                    andar2 += DoisDigitos(numero.AsInteger()) + "\r\n";
            }
            h->ListaPoltronasAndar1 = std::move(andar1);
            h->ListaPoltronasAndar2 = std::move(andar2);
        }

        // 5. The trip's situation; a schedule blocked for the agencies blocks its regular trips.
        if (h->Viagem_Id > 0) {
            db::Query& s = *q.situacao;
            s.ParamByName("Horario_Id").SetAsInteger(h->Id);
            s.ParamByName("Viagem_Id").SetAsInteger(h->Viagem_Id);
            s.ParamByName("DataRef").SetAsDate(rtl::DateOf(DataViagem));
            s.ParamByName("DataSaida").SetAsDate(rtl::DateOf(h->DataSaidaRef));
            CloseOnExit fecharSituacao{s};
            s.Open();
            const std::string horarioSituacao = s.Fields(0).AsString();
            const std::string horarioTipoBloqueio = s.Fields(1).AsString();
            h->Viagem_Situacao = s.Fields(2).AsString();
            h->Viagem_TipoBloqueio = s.Fields(3).AsString();
            h->Horario_Paralisado = s.Fields(4).AsInteger() == 1;
            if (!zuhorario::TipoExtra(h->Tipo) && IgualTexto(horarioSituacao, "Bloqueado") &&
                horarioTipoBloqueio != "Internet") {
                h->Viagem_Situacao = "Bloqueada";
                h->Viagem_TipoBloqueio = horarioTipoBloqueio;
            }
        }

        // 6. Special seats, of the trip or else of the schedule.
        if (h->Viagem_Id != 0) {
            q.viagemCotas->ParamByName("Viagem_Id").SetAsInteger(h->Viagem_Id);
            q.viagemNumeros->ParamByName("Viagem_Id").SetAsInteger(h->Viagem_Id);
            LerPoltronasEspeciais(*q.viagemCotas, *q.viagemNumeros, *h);
        } else {
            q.horarioCotas->ParamByName("Horario_Id").SetAsInteger(h->Id);
            q.horarioNumeros->ParamByName("Horario_Id").SetAsInteger(h->Id);
            LerPoltronasEspeciais(*q.horarioCotas, *q.horarioNumeros, *h);
        }

        // 7. Up to five intermediate stops, of the schedule or else of the line.
        q.horarioVia->ParamByName("Horario_Id").SetAsInteger(h->Id);
        if (!LerVias(*q.horarioVia, *h)) {
            q.linhaVia->ParamByName("Linha_Id").SetAsInteger(linha.Id);
            LerVias(*q.linhaVia, *h);
        }

        // 8. A connection with any restriction is dropped; a direct row keeps its text.
        if (h->Viagem_Restrita.empty() || h->Conexao_Id < 1)
            FHorarios.push_back(std::move(h));
    }
    return !FHorarios.empty();
}
