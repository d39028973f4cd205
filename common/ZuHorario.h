#pragma once
// The schedule search of a leg and day (TZuHorarioBusca, one TZuHorario per row) and the trip check
// (TZuHorarioVerifica). Both borrow the caller's connection and hold no server state: a caller
// creates one per request, sets its properties, runs Executar and reads the result.
//
// Directions are "Ida" and "Volta" (any letter case); the Sentido setters refuse any other value.
#include "platform/db/Connection.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Query;
}

// Kinds of schedule: for the search, a member in the set leaves such schedules out; for the check,
// the checks to run.
enum TZuHorarioValidacao { hvParalisacao, hvBloqueio, hvCancelamento, hvConclusao, hvFrequencia, hvDesativacao, hvCategoria };

class TZuHorarioValidacaoLista {
public:
    constexpr TZuHorarioValidacaoLista() = default;
    constexpr TZuHorarioValidacaoLista(std::initializer_list<TZuHorarioValidacao> membros)
    {
        for (TZuHorarioValidacao m : membros)
            bits_ |= Bit(m);
    }
    constexpr bool Contem(TZuHorarioValidacao m) const { return (bits_ & Bit(m)) != 0; }
    constexpr void Incluir(TZuHorarioValidacao m) { bits_ |= Bit(m); }
    constexpr void Excluir(TZuHorarioValidacao m) { bits_ &= ~Bit(m); }
    constexpr bool Vazia() const { return bits_ == 0; }
    friend constexpr bool operator==(TZuHorarioValidacaoLista a, TZuHorarioValidacaoLista b) { return a.bits_ == b.bits_; }

private:
    static constexpr unsigned Bit(TZuHorarioValidacao m) { return 1u << static_cast<unsigned>(m); }
    unsigned bits_ = 0;
};

// Stores a direction after checking it: "Valor inválido para a propriedade 'Sentido'." otherwise.
void ValidarSentido(const std::string& valor);

struct TZuHorarioLinha {
    std::int32_t Id = 0;
    std::string Codigo;
    std::string Descricao;
    std::string Prefixo;
    std::int32_t Recurso = 0;
};

struct TZuHorarioEmpresa {
    std::string Codigo;
    std::string Nome;
};

struct TZuHorarioTipoVeiculo {
    std::int32_t Id = 0;
    std::string DescricaoEmpresa;
    std::string DescricaoReduzida;
    std::string CategoriaSAT;
    std::string CategoriaSAT_Lista;
    std::string Categoria_DescricaoReduzida_Lista;
    std::string Categoria_DescricaoReduzida;
};

struct TZuHorarioPoltronaEspecial {
    std::string Tipo;
    std::int32_t Quantidade = 0;
};

// One schedule row of a search. The owned objects (line, company, vehicle type, vias, the six lists of
// special seats and the quota list) live as long as the row or until Limpar.
class TZuHorario {
public:
    TZuHorario();
    ~TZuHorario();
    TZuHorario(const TZuHorario&) = delete;
    TZuHorario& operator=(const TZuHorario&) = delete;

    std::int32_t Id = 0;
    std::int32_t Viagem_Id = 0;
    std::int32_t Conexao_Id = 0;
    std::string Tipo;
    const std::string& Sentido() const { return FSentido; }
    void SetSentido(const std::string& valor);
    std::string Descricao;

    TZuHorarioLinha& Linha() const { return *FLinha; }
    TZuHorarioEmpresa& Empresa() const { return *FEmpresa; }
    TZuHorarioTipoVeiculo& TipoVeiculo() const { return *FTipoVeiculo; }
    rtl::TStringList& Via() const { return *FVia; }
    rtl::TStringList& PoltronaEspecialJovem() const { return *FPoltronaEspecialJovem; }
    rtl::TStringList& PoltronaEspecialIdoso() const { return *FPoltronaEspecialIdoso; }
    rtl::TStringList& PoltronaEspecialDeficiente() const { return *FPoltronaEspecialDeficiente; }
    rtl::TStringList& PoltronaEspecialEspacoMulher() const { return *FPoltronaEspecialEspacoMulher; }
    rtl::TStringList& PoltronaEspecialIdosoParcial() const { return *FPoltronaEspecialIdosoParcial; }
    rtl::TStringList& PoltronaEspecialAcaoPromocional() const { return *FPoltronaEspecialAcaoPromocional; }
    std::vector<std::unique_ptr<TZuHorarioPoltronaEspecial>>& PoltronaEspecialLista() const { return *FPoltronaEspecialLista; }

    rtl::TDateTime DataSaidaRef;
    rtl::TDateTime HoraSaidaRef;
    rtl::TDateTime DataSaidaInicial;
    rtl::TDateTime HoraSaidaInicial;
    rtl::TDateTime HoraViagem;
    rtl::TDateTime DataChegada;
    rtl::TDateTime HoraChegada;
    std::int32_t TempoViagem = 0;
    std::int32_t RecNo = 0;
    std::string Viagem_Situacao;
    std::string Viagem_TipoBloqueio;
    std::string Viagem_Restrita;
    std::int32_t HorarioCache_Id = 0;
    std::string Linha_Tipo;
    rtl::TDateTime DataViagem;
    rtl::Currency Tarifa;
    rtl::Currency TarifaMax;
    std::int32_t TarifaPromocional = 0;
    std::string TarifaPromocionalMsgVigencia;
    std::string ListaDescontoPoltrona;
    std::int32_t PoltronaEspecialJovemQtd = 0;
    std::int32_t PoltronaEspecialIdosoQtd = 0;
    std::int32_t PoltronaEspecialIdosoParcialQtd = 0;
    std::int32_t PoltronaEspecialDeficienteQtd = 0;
    std::int32_t PoltronaEspecialAcaoPromoQtd = 0;
    std::int32_t PoltronaEspecialEspacoMulherQtd = 0;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialIdosoParcialIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialEspacoMulherIdent;
    bool Horario_Paralisado = false;
    std::string TarifaVisualizar;
    std::string CategVisualizar;
    std::string ListaPoltronasAndar2;
    std::string ListaPoltronasAndar1;
    bool CashBack_Ativo = false;
    std::string CashBack_Descricao;
    std::int32_t CashBack_Id = 0;
    rtl::Currency CashBack_Valor;
    std::string CashBack_Tipo;
    bool CashBack_VendaEmAberto = false;
    bool Horario_OperacaoSimultanea = false;

    // Quantidade of the first quota of exactly that kind (letter case counts); 0 when none.
    std::int32_t BuscarQuantidade(const std::string& Tipo) const;
    // Sum of the quotas of kind "Ação promocional"; the argument is not used.
    std::int32_t BuscarQuantidadeAcaoPromo(const std::string& Tipo) const;
    // Releases the owned objects.
    void Limpar();

private:
    std::string FSentido;
    std::unique_ptr<TZuHorarioLinha> FLinha;
    std::unique_ptr<TZuHorarioEmpresa> FEmpresa;
    std::unique_ptr<TZuHorarioTipoVeiculo> FTipoVeiculo;
    std::unique_ptr<rtl::TStringList> FVia;
    std::unique_ptr<rtl::TStringList> FPoltronaEspecialJovem;
    std::unique_ptr<rtl::TStringList> FPoltronaEspecialIdoso;
    std::unique_ptr<rtl::TStringList> FPoltronaEspecialDeficiente;
    std::unique_ptr<rtl::TStringList> FPoltronaEspecialEspacoMulher;
    std::unique_ptr<rtl::TStringList> FPoltronaEspecialIdosoParcial;
    std::unique_ptr<rtl::TStringList> FPoltronaEspecialAcaoPromocional;
    std::unique_ptr<std::vector<std::unique_ptr<TZuHorarioPoltronaEspecial>>> FPoltronaEspecialLista;
};

using TZuHorarioLista = std::vector<std::unique_ptr<TZuHorario>>;

// The trips and the schedules running on a day from one stop to another, direct and by connection.
class TZuHorarioBusca {
public:
    TZuHorarioBusca();
    ~TZuHorarioBusca();
    TZuHorarioBusca(const TZuHorarioBusca&) = delete;
    TZuHorarioBusca& operator=(const TZuHorarioBusca&) = delete;

    db::Connection* Connection = nullptr; // borrowed; every query of the search runs on it
    const TZuHorarioLista& Horarios() const { return FHorarios; }
    std::string Origem;
    std::string Destino;
    std::string Embarque;    // empty: Origem
    std::string Desembarque; // empty: Destino
    rtl::TDateTime DataViagem;
    std::string Linha;       // empty: every line
    rtl::TDateTime HoraSaida; // NaN (not set) after construction
    const std::string& Sentido() const { return FSentido; }
    void SetSentido(const std::string& valor);
    TZuHorarioValidacaoLista Validacao{hvCancelamento, hvFrequencia};
    bool IncluirCarroDigitado = false;
    bool MostrarSomenteHorarioFretamento = false;
    bool ConsultarCashBack = false;
    std::string AgenciaEmitente;

    // True when at least one row came back; an earlier run's rows are released first.
    bool Executar();
    // Runs several searches on one connection as each Executar would: each search's routine call and
    // rows in turn, then the rows' look-ups over the rows of all of them at once.
    static void ExecutarJuntas(const std::vector<TZuHorarioBusca*>& buscas);
    // Releases the rows and forgets the connection.
    void Limpar();

private:
    struct Consultas;
    // Binds the search routine's arguments.
    void LigarRotina(db::Query& p) const;

    std::string FSentido;
    TZuHorarioLista FHorarios;
};

// TZuHorarioVerifica: how the trip is found.
enum TZuHorarioVerificaMetodo { hvDataSaida, hvDataViagem };

// A failed check: Executar catches it and hands its text to MsgErro.
class EZuHorarioVerifica : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EZuHorarioVerifica"; }
};

// Whether a trip (or a schedule that has no trip yet) may be sold on a leg: a fixed order of checks
// that stops at the first failure.
class TZuHorarioVerifica {
public:
    TZuHorarioVerifica();
    ~TZuHorarioVerifica();
    TZuHorarioVerifica(const TZuHorarioVerifica&) = delete;
    TZuHorarioVerifica& operator=(const TZuHorarioVerifica&) = delete;

    db::Connection* Connection = nullptr;
    std::string Linha;
    std::string Origem;
    std::string Destino;
    // Reading gives Origem (Destino) while the stop is empty.
    const std::string& Embarque() const { return FEmbarque.empty() ? Origem : FEmbarque; }
    void SetEmbarque(const std::string& valor) { FEmbarque = valor; }
    const std::string& Desembarque() const { return FDesembarque.empty() ? Destino : FDesembarque; }
    void SetDesembarque(const std::string& valor) { FDesembarque = valor; }
    const std::string& Sentido() const { return FSentido; }
    void SetSentido(const std::string& valor);
    rtl::TDateTime DataSaida;
    rtl::TDateTime HoraSaida;
    rtl::TDateTime DataViagem;
    rtl::TDateTime DataRef;
    std::string Categoria;
    std::int32_t Poltrona = 0;
    bool VerificaRestricao = false;
    bool ConsultaTarifa = false;
    std::string TipoRestricao = "Agência";
    TZuHorarioVerificaMetodo Metodo = hvDataSaida;
    TZuHorarioValidacaoLista Validacao{hvParalisacao, hvBloqueio, hvCancelamento, hvConclusao,
                                       hvFrequencia, hvDesativacao, hvCategoria};
    std::string Viagem_TipoBloqueio;
    bool PodeMarcarHorarioBloqueado = false;
    std::int32_t Conexao_Id = 0;

    const std::string& MsgErro() const { return FMsgErro; }
    bool CategHorarioDifCategMapa() const { return FCategHorarioDifCategMapa; }
    std::int32_t Horario_Id() const { return FHorario_Id; }
    std::int32_t Viagem_Id() const { return FViagem_Id; }

    // True when every check passed; false with MsgErro on a failed check. An unset DataRef and a
    // refusal of the sale-restriction routine are raised instead.
    bool Executar();

    // When the line runs the leg as part of a longer line resource: the journey's ends become the
    // resource's, and the passenger's ends move to boarding and alighting.
    void VerificarRecurso_NEW(std::string& Origem_Codigo, std::string& Destino_Codigo, std::string& Embarque_Codigo,
                              std::string& Desembarque_Codigo, const std::string& Linha, const std::string& Sentido);

private:
    bool BuscarPorDataViagem();
    bool BuscarViagem();
    bool BuscarHorario();
    bool AbrirBusca(db::Query& q, const char* sql);
    void VerificarCategoria(const std::string& categoriaSAT, const std::string& lista);
    bool HorarioNaFrequencia();
    double Distancia(const std::string& codigo);
    void VerificarItinerario();
    void VerificarRestricao();

    std::string FEmbarque;
    std::string FDesembarque;
    std::string FSentido;
    std::string FMsgErro;
    bool FCategHorarioDifCategMapa = false;
    std::int32_t FHorario_Id = 0;
    std::int32_t FViagem_Id = 0;
    bool FViagemExtra = false;
    std::string FHorario_Situacao;
    std::string FViagem_Situacao;
};
