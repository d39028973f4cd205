#pragma once
// TZuMapaLugar: the seat map of one trip (or of a schedule whose trip does not exist yet) as one
// selling agency sees it for one leg: the route's stops, the buses leg by leg, the seat map with the
// situation of every seat, the markings (tickets and reservations holding seats), the quota seats
// of other agencies, the driver beds and the special seats.
//
// Executar loads it all on Connection and gives every seat its situation; where the markings come
// from is left to a subclass (CarregarMarcacao; TZuMapaLugarMyOrb reads the legacy ticket table).
// An object serves one request at a time; lists own their items.
#include "common/ZuObjectList.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Connection;
class Query;
} // namespace db

enum TZuMapaLugarSentido { mlIda, mlVolta };

enum TZuMapaLugarMarcacaoTipo { mlVenda, mlReserva, mlIgnorar };

enum TZuMapaLugarPoltronaSituacao {
    mlLivre,
    mlCota,
    mlCamaMotorista,
    mlAprovOtimo,
    mlAprovBom,
    mlAprovMedio,
    mlAprovMinimo,
    mlVendida,
    mlPassIdoso,
    mlPassDeficiente,
    mlPassJovem,
    mlPassAcoesPromocionais,
    mlALPReserva,
    mlResDisp,
    mlResNaoDisp,
    mlReservaJovem,
    mlReservaIdoso,
    mlReservaDeficiente,
    mlReservaAcaoPromocional,
    mlEspacoMulher,
    mlPoltronaEspacoPanoramico,
    mlPoltronaEspacoEconomico,
    mlPoltronaEspacoConfort,
    mlBloqueada
};

class TZuMapaLugar;
class TZuMapaLugarMarcacaoLista;

// A list whose items are all of one class, handed out typed.
template <class Item>
class TZuMapaLugarListaDe : public TZuObjectList {
public:
    TZuMapaLugarListaDe() : TZuObjectList(TZuObjectListItemClass::Of<Item>()) {}
    Item* GetItem(int Index) const { return static_cast<Item*>(TZuObjectList::GetItem(Index)); }
    Item* Add() { return static_cast<Item*>(TZuObjectList::Add()); }
    Item* operator[](int Index) const { return GetItem(Index); }
};

// One stop of the route.
class TZuMapaLugarSecc : public TZuObjectListItem {
public:
    using TZuObjectListItem::TZuObjectListItem;
    void Assign(const TZuObjectListItem& Source) override;
    std::string Codigo;
    std::string Nome;
};

class TZuMapaLugarSeccLista : public TZuMapaLugarListaDe<TZuMapaLugarSecc> {
public:
    // The first stop with exactly that code; nullptr when absent.
    TZuMapaLugarSecc* BuscarCodigo(const std::string& Codigo) const;
    // Its 0-based position; -1 when absent.
    int PosicaoCodigo(const std::string& Codigo) const;
};

class TZuMapaLugarPassageiro {
public:
    std::string Nome;
    std::string NumDoc;
    std::string OrgExp;
    rtl::TDateTime DataNasc{};
};

class TZuMapaLugarBilhete {
public:
    std::string Codigo;
    std::string Modelo;
    std::string Serie;
    std::string Numero;
    std::string Tipo;
    std::string TipoExtra;
    std::int32_t TipoALP = 0;
    rtl::Currency Tarifa{};
    std::string TipoVendaBilhete;
};

// A ticket or reservation holding a seat from Embarque to Desembarque.
class TZuMapaLugarMarcacao : public TZuObjectListItem {
public:
    explicit TZuMapaLugarMarcacao(TZuObjectList* AList);
    void Assign(const TZuObjectListItem& Source) override;

    std::int32_t Poltrona = 0;
    TZuMapaLugarMarcacaoTipo Tipo = mlVenda;
    std::string Agencia;
    std::string Embarque;
    std::string Desembarque;
    const std::unique_ptr<TZuMapaLugarPassageiro> Passageiro;
    const std::unique_ptr<TZuMapaLugarBilhete> Bilhete;
    rtl::TDateTime DataViagem{};
    rtl::TDateTime HoraViagem{};
    // Whether Agencia is a digital agency, when the loader read it with the marking (-1: not read,
    // asked when needed).
    std::int32_t AgenciaDigital = -1;

    TZuMapaLugarMarcacaoLista* MarcacaoLista() const;
    TZuMapaLugar* MapaLugar() const;
    // The stop lies strictly between the marking's boarding and alighting stops on the route.
    bool ContemCodigo(const std::string& Codigo) const;
};

class TZuMapaLugarMarcacaoLista : public TZuMapaLugarListaDe<TZuMapaLugarMarcacao> {
public:
    explicit TZuMapaLugarMarcacaoLista(TZuMapaLugar* AMapaLugar) : FMapaLugar(AMapaLugar) {}
    TZuMapaLugar* MapaLugar() const { return FMapaLugar; }

private:
    TZuMapaLugar* FMapaLugar;
};

// A seat in another agency's quota.
class TZuMapaLugarCota : public TZuObjectListItem {
public:
    using TZuObjectListItem::TZuObjectListItem;
    void Assign(const TZuObjectListItem& Source) override;
    std::string Codigo;
    std::string Nome;
    std::int32_t Poltrona = 0;
};
using TZuMapaLugarCotaLista = TZuMapaLugarListaDe<TZuMapaLugarCota>;

// One seat of a seat map.
class TZuMapaLugarMapaPoltronaItem : public TZuObjectListItem {
public:
    using TZuObjectListItem::TZuObjectListItem;
    // Copies number, row, column and floor; not the situation nor the ticket kind.
    void Assign(const TZuObjectListItem& Source) override;

    std::int32_t Numero = 0;
    std::int32_t Linha = 0;
    std::int32_t Coluna = 0;
    std::int32_t Andar = 0;
    TZuMapaLugarPoltronaSituacao Situacao = mlLivre;
    std::string TipoVendaBilhete;

    bool Disponivel() const;
    bool PoltronaEspacoMulher() const { return Situacao == mlEspacoMulher; }
    bool Aproveitamento() const { return Situacao >= mlAprovOtimo && Situacao <= mlAprovMinimo; }
};

class TZuMapaLugarMapaPoltronaItemLista : public TZuMapaLugarListaDe<TZuMapaLugarMapaPoltronaItem> {
public:
    TZuMapaLugarMapaPoltronaItem* Buscar(std::int32_t Numero) const;
    bool Existe(std::int32_t Numero) const { return Buscar(Numero) != nullptr; }
    std::int32_t MaiorNumero() const;
};

class TZuMapaLugarTipoVeiculo {
public:
    std::int32_t Id = 0;
    std::string DescricaoEmpresa;
    std::string CategoriaSAT;
};

// A vehicle type of a seat map, from its first seat number on (mixed maps).
class TZuMapaLugarMapaPoltronaTipoVeiculo : public TZuObjectListItem {
public:
    explicit TZuMapaLugarMapaPoltronaTipoVeiculo(TZuObjectList* AList);
    void Assign(const TZuObjectListItem& Source) override;
    const std::unique_ptr<TZuMapaLugarTipoVeiculo> TipoVeiculo;
    std::int32_t PoltronaInicial = 0;
};

class TZuMapaLugarMapaPoltronaTipoVeiculoLista : public TZuMapaLugarListaDe<TZuMapaLugarMapaPoltronaTipoVeiculo> {
public:
    // The vehicle type of a seat in a mixed map: the entry with the highest start not above the
    // seat (starts of 0 or below never apply; on equal starts the first wins); nullptr when none.
    TZuMapaLugarTipoVeiculo* BuscarCategoria(std::int32_t Poltrona) const;
};

class TZuMapaLugarMapaPoltrona {
public:
    std::int32_t Id = 0;
    std::string Descricao;
    bool TipoVeiculoMisto = false;
    const std::unique_ptr<TZuMapaLugarMapaPoltronaItemLista> ItemLista =
        std::make_unique<TZuMapaLugarMapaPoltronaItemLista>();
    const std::unique_ptr<TZuMapaLugarMapaPoltronaTipoVeiculoLista> TipoVeiculoLista =
        std::make_unique<TZuMapaLugarMapaPoltronaTipoVeiculoLista>();

    void Clear();
    void Assign(const TZuMapaLugarMapaPoltrona& Source);
};

// A bus of the trip and the stop from which it runs it.
class TZuMapaLugarVeiculo : public TZuObjectListItem {
public:
    explicit TZuMapaLugarVeiculo(TZuObjectList* AList);
    void Assign(const TZuObjectListItem& Source) override;
    std::int32_t Id = 0;
    std::string Codigo;
    std::string Placa;
    std::string AnoChassi;
    std::string Secc_Codigo;
    const std::unique_ptr<TZuMapaLugarMapaPoltrona> MapaPoltrona;
};

class TZuMapaLugarVeiculoLista : public TZuMapaLugarListaDe<TZuMapaLugarVeiculo> {
public:
    TZuMapaLugarVeiculo* BuscarId(std::int32_t Id) const;
};

// One stretch of the route.
class TZuMapaLugarItinerario : public TZuObjectListItem {
public:
    using TZuObjectListItem::TZuObjectListItem;
    void Assign(const TZuObjectListItem& Source) override;
    std::string Embarque;
    std::string Desembarque;
};
using TZuMapaLugarItinerarioLista = TZuMapaLugarListaDe<TZuMapaLugarItinerario>;

// A seat kept as a driver bed on its stretches (none: the whole route).
class TZuMapaLugarCamaMotorista : public TZuObjectListItem {
public:
    explicit TZuMapaLugarCamaMotorista(TZuObjectList* AList);
    void Assign(const TZuObjectListItem& Source) override;
    std::int32_t Poltrona = 0;
    const std::unique_ptr<TZuMapaLugarItinerarioLista> ItinerarioLista;
};
using TZuMapaLugarCamaMotoristaLista = TZuMapaLugarListaDe<TZuMapaLugarCamaMotorista>;

// A special-seat quota of one kind and its seat numbers.
class TZuMapaLugarPoltronaEspecial : public TZuObjectListItem {
public:
    explicit TZuMapaLugarPoltronaEspecial(TZuObjectList* AList);
    void Assign(const TZuObjectListItem& Source) override;
    std::string Tipo;
    std::int32_t Quantidade = 0;
    const std::unique_ptr<rtl::TStringList> Poltrona;
    std::string TipoBilhete_Descricao;
    std::string TipoBilhete_Codigo;
};

class TZuMapaLugarPoltronaEspecialLista : public TZuMapaLugarListaDe<TZuMapaLugarPoltronaEspecial> {
public:
    // Quantidade of the first entry of exactly that kind; 0 when none.
    std::int32_t BuscarQuantidade(const std::string& Tipo) const;
};

class TZuMapaLugar {
public:
    TZuMapaLugar();
    virtual ~TZuMapaLugar();
    TZuMapaLugar(const TZuMapaLugar&) = delete;
    TZuMapaLugar& operator=(const TZuMapaLugar&) = delete;

    db::Connection* Connection = nullptr; // borrowed
    std::string Agencia;
    std::string Embarque;
    std::string Desembarque;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::int32_t Passagem_Id = 0;
    std::int32_t VendaMultiplasTarifas = 0;
    std::string Empresa;
    std::string Linha;
    std::string Mensagem;
    TZuMapaLugarSentido Sentido = mlIda;
    rtl::TDateTime DataViagem{};
    rtl::TDateTime HoraViagem{};
    rtl::TDateTime DataViagemFiltro{};

    // Setting the schedule clears the trip; setting a trip over another one clears the schedule.
    // Set the schedule first, then the trip: a trip (not 0) wins when both are set.
    std::int32_t Horario_Id() const { return FHorario_Id; }
    void SetHorario_Id(std::int32_t Value);
    std::int32_t Viagem_Id() const { return FViagem_Id; }
    void SetViagem_Id(std::int32_t Value);

    const std::unique_ptr<TZuMapaLugarTipoVeiculo> TipoVeiculo;
    const std::unique_ptr<TZuMapaLugarSeccLista> SeccLista;
    const std::unique_ptr<TZuMapaLugarVeiculoLista> VeiculoLista;
    const std::unique_ptr<TZuMapaLugarMapaPoltrona> MapaPoltrona;
    const std::unique_ptr<TZuMapaLugarMarcacaoLista> MarcacaoLista;
    const std::unique_ptr<TZuMapaLugarCotaLista> CotaLista;
    const std::unique_ptr<TZuMapaLugarCamaMotoristaLista> CamaMotoristaLista;
    const std::unique_ptr<TZuMapaLugarPoltronaEspecialLista> PoltronaEspecialLista;

    // Fills MarcacaoLista with the tickets and reservations of the trip.
    virtual void CarregarMarcacao() = 0;
    // Gives the seats held on other legs only their reuse class.
    virtual void ClassificarAprov();
    // Loads the whole map for the inputs set; a failing step is logged and raised again.
    virtual void Executar();

    // Whether the requested leg fills a free stretch of the seat exactly.
    bool AprovIdeal(std::int32_t Poltrona) const;
    // Seats that are free or held on other legs only.
    std::int32_t QuantidadePoltronaLivre() const;
    // Appends a dated line to "log_mapalugar.txt" in the home folder.
    void GravarLog(const std::string& Texto) const;

    // Whether the agency is one of the digital agencies (setting "AgenciaDigital").
    bool VerificarMarcacaoDaAgenciaDigital(const std::string& Agencia_Codigo);

protected:
    void CarregarMapaPoltrona(std::int32_t MapaPoltrona_Id, std::int32_t MapaPoltronaItem_Id,
                              TZuMapaLugarMapaPoltrona& Mapa);
    void CarregarTipoVeiculo(std::int32_t TipoVeiculo_Id, TZuMapaLugarTipoVeiculo& Tipo);
    void CarregarHorario();
    void CarregarViagem();
    void CarregarVeiculo();
    void CarregarMapaPoltronaTrecho();
    void CarregarCota();
    void CarregarCamaMotorista();
    void CarregarPoltronaEspecial();
    void DeterminarSituacao();

    db::Connection& Conexao() const;

private:
    // The header shared by a schedule and a trip row: times, direction, line, company, fare rule,
    // vehicle type and seat map (with its description and vehicle-type count); `poltronas` reads the
    // seats of every map the call needs (Mapa_Id, Numero, Linha, Coluna, Andar in map order).
    void LerCabecalho(db::Query& q, db::Query& poltronas);

    // What one Executar has read of the seat map of its header, so that the buses of the trip that
    // use it cost no statement: its id, whether it exists, description, vehicle-type count, types
    // (Id, description, category, first seat) and the seats of each map by map id.
    struct TMapaLido {
        std::int32_t Id = -1;
        bool Cadastrado = false;
        std::string Descricao;
        std::int32_t QtdTipoVeiculo = 0;
        struct TTipo {
            std::int32_t Id, PoltronaInicial;
            std::string Descricao, Categoria;
        };
        std::vector<TTipo> Tipos;
        struct TPoltrona {
            std::int32_t Numero, Linha, Coluna, Andar;
        };
        std::map<std::int32_t, std::vector<TPoltrona>> Poltronas;
    };
    TMapaLido FMapaLido;

    std::int32_t FHorario_Id = 0;
    std::int32_t FViagem_Id = 0;
};
