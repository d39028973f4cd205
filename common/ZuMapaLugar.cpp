// TZuMapaLugar: the object model, the small queries over its lists, the log, and the loading of a
// seat map with the rules that give every seat its situation.
#include "common/ZuMapaLugar.h"

#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <map>
#include <utility>

namespace {

const char* const kMapaNaoCadastrado = "Mapa de poltronas não cadastrado: %d";
const char* const kMapaSemPoltronas = "Mapa de poltronas sem poltronas: %d";
const char* const kMapaSemTipoVeiculo = "Mapa de poltronas sem tipo de veículo: %d";
const char* const kHorarioNaoEncontrado = "Horário não encontrado: %d";
const char* const kViagemNaoEncontrada = "Viagem não encontrada: %d";
const char* const kVeiculoSemMapa = "O veículo %s está sem mapa de poltronas.";
// These names are compared with the Tipo texts read from the database. SqlEspeciais repeats the
// text of kAcaoPromocional as an SQL literal, so the two must change together.
const char* const kEspacoPanoramico = "Espaço panorâmico";
const char* const kEspacoEconomico = "Espaço econômico";
const char* const kEspacoConfort = "Espaço confort";
const char* const kAcaoPromocional = "Ação promocional";
const char* const kEspacoMulher = "Espaço mulher";

// CarregarMapaPoltrona takes a count above one as TipoVeiculoMisto: one row gives false, two give
// true.
const std::string kSqlTipoVeiculoMisto =
    "SELECT count(Id)As QtdRegistro FROM zgv.mapapoltronatipoveiculo WHERE MapaPoltrona_Id = :MapaPoltrona_Id";
// The same seat order as the queries that read the seats along with the header, so ItemLista comes
// out alike whichever way CarregarMapaPoltrona fills it.
const std::string kSqlPoltronas =
    "SELECT Numero, Linha, Coluna, Andar FROM MapaPoltronaItem WHERE MapaPoltrona_Id = :MapaPoltrona_Id ORDER BY Linha, Numero";
const std::string kSqlTiposVeiculoMapa =
    "SELECT TipoVeiculo.Id, TipoVeiculo.Descricao_Empresa, TipoVeiculo.CategoriaSAT, MapaPoltronaTipoVeiculo.PoltronaInicial"
    " FROM MapaPoltronaTipoVeiculo JOIN TipoVeiculo ON TipoVeiculo.Id = MapaPoltronaTipoVeiculo.TipoVeiculo_Id"
    " WHERE MapaPoltronaTipoVeiculo.MapaPoltrona_Id = :MapaPoltrona_Id ORDER BY MapaPoltronaTipoVeiculo.PoltronaInicial";

// The line of a schedule and the company that runs it.
const std::string kJoinLinhaEmpresa = " JOIN Linha ON Linha.Id = Horario.Linha_Id"
                                      " JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
                                      " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id";

// The vehicle type and the seat map of a header row, by the expressions of their ids: the type's
// description and category, whether the map exists, its description and its vehicle-type count.
std::string ColunasTipoEMapa(const std::string& mapa)
{
    // The text starts with a comma because it continues a column list. It needs the TipoVeiculo
    // and MapaPoltrona joins of JoinTipoEMapa in the same statement, built with the same map
    // expression, or the count would belong to another map than the description. The argument is
    // pasted in as SQL, so it must be a column expression, not a value.
    return ", TipoVeiculo.Descricao_Empresa AS TipoVeiculo_Descricao, TipoVeiculo.CategoriaSAT AS TipoVeiculo_Categoria,"
           " IF(MapaPoltrona.Id IS NULL, 0, 1) AS Mapa_Cadastrado, MapaPoltrona.Descricao AS Mapa_Descricao,"
           " (SELECT COUNT(MapaPoltronaTipoVeiculo.Id) FROM MapaPoltronaTipoVeiculo"
           " WHERE MapaPoltronaTipoVeiculo.MapaPoltrona_Id = " + mapa + ") AS Mapa_QtdTipoVeiculo";
}
std::string JoinTipoEMapa(const std::string& tipo, const std::string& mapa)
{
    // Left joins keep the header row when the type or the map is missing. That lets the loader
    // tell an unknown schedule or trip (no row) from an unregistered map (a row with
    // Mapa_Cadastrado = 0).
    return " LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = " + tipo + " LEFT JOIN MapaPoltrona ON MapaPoltrona.Id = " + mapa;
}

// A NULL VendaMultiplasTarifas comes out as 1, because NULL = 0 is not true and IF then takes its
// last value. The strings joined here must be defined above this one, since namespace-level
// strings are initialised from top to bottom.
const std::string kSqlHorario = "SELECT Horario.HoraSaida, Horario.Sentido, Horario.TipoVeiculo_Id, Horario.MapaPoltrona_Id,"
                                " IF(Horario.VendaMultiplasTarifas = 0, 0, 1) AS VendaMultiplasTarifas,"
                                " Linha.Codigo AS Linha, PessoaEmpresa.Codigo AS Empresa" +
                                ColunasTipoEMapa("Horario.MapaPoltrona_Id") + " FROM Horario" + kJoinLinhaEmpresa +
                                JoinTipoEMapa("Horario.TipoVeiculo_Id", "Horario.MapaPoltrona_Id") +
                                " WHERE Horario.Id = :Horario_Id";
// The seats of the schedule's map.
const std::string kSqlPoltronasHorario =
    "SELECT MapaPoltronaItem.MapaPoltrona_Id AS Mapa_Id, Numero, Linha, Coluna, Andar FROM Horario"
    " JOIN MapaPoltronaItem ON MapaPoltronaItem.MapaPoltrona_Id = Horario.MapaPoltrona_Id"
    " WHERE Horario.Id = :Horario_Id ORDER BY Linha, Numero";

// The stops of a schedule valid on the departure date, in route order.
const std::string kSqlHorarioSecc =
    "SELECT Seccionamento.Id, Seccionamento.Codigo, Seccionamento.Nome FROM Horario"
    " JOIN HorarioItem ON HorarioItem.Horario_Id = Horario.Id"
    " JOIN HorarioItemDetalhe ON HorarioItemDetalhe.HorarioItem_Id = HorarioItem.Id"
    " JOIN Vigencia ON Vigencia.Id = HorarioItemDetalhe.Vigencia_Id"
    " JOIN ComplementoRota ON ComplementoRota.Id = HorarioItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id"
    " JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
    " AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido"
    " WHERE Horario.Id = :Horario_Id"
    " AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= :DataSaida)"
    " AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= :DataSaida)"
    " AND NOT EXISTS (SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)"
    " ORDER BY LinhaKmTempo.KmPercurso";

// The trip's own map wins over the schedule's. The IFNULL expression is repeated for the id, the
// columns and the join, and the copies must stay equal so that they describe one map. The vehicle
// type comes from the trip, without a fallback to the schedule.
const std::string kSqlViagem =
    "SELECT Viagem.Horario_Id, Viagem.DataSaida, Viagem.HoraSaida, Viagem.TipoVeiculo_Id, Horario.Sentido,"
    " IF(Horario.VendaMultiplasTarifas = 0, 0, 1) AS VendaMultiplasTarifas, Linha.Codigo AS Linha,"
    " PessoaEmpresa.Codigo AS Empresa, IFNULL(Viagem.MapaPoltrona_Id, Horario.MapaPoltrona_Id) AS MapaPoltrona_Id" +
    ColunasTipoEMapa("IFNULL(Viagem.MapaPoltrona_Id, Horario.MapaPoltrona_Id)") +
    " FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id" + kJoinLinhaEmpresa +
    JoinTipoEMapa("Viagem.TipoVeiculo_Id", "IFNULL(Viagem.MapaPoltrona_Id, Horario.MapaPoltrona_Id)") +
    " WHERE Viagem.Id = :Viagem_Id";
// The seats of the trip's map and of every map of its buses, map by map.
const std::string kSqlPoltronasViagem =
    "SELECT Mapa.Id AS Mapa_Id, MapaPoltronaItem.Numero, MapaPoltronaItem.Linha, MapaPoltronaItem.Coluna,"
    " MapaPoltronaItem.Andar FROM ("
    "SELECT IFNULL(Viagem.MapaPoltrona_Id, Horario.MapaPoltrona_Id) AS Id FROM Viagem"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id WHERE Viagem.Id = :Viagem_Id"
    " UNION SELECT Veiculo.MapaPoltrona_Id FROM ViagemItem"
    " JOIN ViagemVeiculo ON ViagemVeiculo.ViagemItem_Id = ViagemItem.Id"
    " JOIN Veiculo ON Veiculo.Id = ViagemVeiculo.Veiculo_Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id AND Veiculo.MapaPoltrona_Id IS NOT NULL) Mapa"
    " JOIN MapaPoltronaItem ON MapaPoltronaItem.MapaPoltrona_Id = Mapa.Id"
    " ORDER BY Mapa.Id, MapaPoltronaItem.Linha, MapaPoltronaItem.Numero";

// The order of the rows becomes the position of each stop in SeccLista, on which the leg
// comparisons in this file depend.
const std::string kSqlViagemSecc =
    "SELECT Seccionamento.Codigo, Seccionamento.Nome FROM ViagemItem"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id ORDER BY ViagemItem.TempoTotal";

// The buses of a trip leg by leg, without cancelled assignments, in route order.
const std::string kSqlVeiculos =
    "SELECT Veiculo.Id, Veiculo.Codigo, Veiculo.Placa, Veiculo.AnoChassi,"
    " IFNULL(Veiculo.MapaPoltrona_Id, 0) AS MapaPoltrona_Veiculo, IFNULL(Viagem.MapaPoltrona_Id, 0) AS MapaPoltrona_Viagem,"
    " Seccionamento.Codigo AS Secc_Codigo FROM Viagem"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id"
    " JOIN ViagemVeiculo ON ViagemVeiculo.ViagemItem_Id = ViagemItem.Id"
    " JOIN Veiculo ON Veiculo.Id = ViagemVeiculo.Veiculo_Id"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id"
    " JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
    " AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido"
    " WHERE Viagem.Id = :Viagem_Id"
    " AND NOT EXISTS (SELECT 1 FROM ViagemVeiculoCancel WHERE ViagemVeiculoCancel.ViagemVeiculo_Id = ViagemVeiculo.Id)"
    " ORDER BY LinhaKmTempo.KmPercurso";

// Quotas of a schedule valid on a date, with the holder agency.
const std::string kFromCota =
    " FROM HorarioCota JOIN HorarioCotaItem ON HorarioCotaItem.HorarioCota_Id = HorarioCota.Id"
    " JOIN HorarioCotaVigencia ON HorarioCotaVigencia.HorarioCota_Id = HorarioCota.Id"
    " JOIN Vigencia ON Vigencia.Id = HorarioCotaVigencia.Vigencia_Id"
    " JOIN Seccionamento Agencia ON Agencia.Id = HorarioCota.Seccionamento_Id_Agencia"
    " WHERE HorarioCota.Horario_Id = :Horario_Id"
    " AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= :Data)"
    " AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= :Data)"
    " AND NOT EXISTS (SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)";
// The quota seats held for another agency ("Reserva") or blocked by the requesting one
// ("Bloqueio"), but not a seat that the requesting agency holds or blocks itself.
const std::string kSqlCotas =
    "SELECT Agencia.Codigo, Agencia.Nome, HorarioCotaItem.Poltrona, HorarioCota.Tipo" + kFromCota +
    " AND ((Agencia.Codigo <> :Agencia AND HorarioCota.Tipo = 'Reserva')"
    " OR (Agencia.Codigo = :Agencia AND HorarioCota.Tipo = 'Bloqueio'))"
    " AND NOT EXISTS (SELECT 1 FROM HorarioCota Propria"
    " JOIN HorarioCotaItem PropriaItem ON PropriaItem.HorarioCota_Id = Propria.Id"
    " JOIN HorarioCotaVigencia PropriaCotaVigencia ON PropriaCotaVigencia.HorarioCota_Id = Propria.Id"
    " JOIN Vigencia PropriaVigencia ON PropriaVigencia.Id = PropriaCotaVigencia.Vigencia_Id"
    " JOIN Seccionamento PropriaAgencia ON PropriaAgencia.Id = Propria.Seccionamento_Id_Agencia"
    " WHERE Propria.Horario_Id = :Horario_Id"
    " AND (PropriaVigencia.DataInicial IS NULL OR PropriaVigencia.DataInicial <= :Data)"
    " AND (PropriaVigencia.DataFinal IS NULL OR PropriaVigencia.DataFinal >= :Data)"
    " AND NOT EXISTS (SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = PropriaVigencia.Id)"
    " AND PropriaAgencia.Codigo = :Agencia AND Propria.Tipo IN ('Reserva', 'Bloqueio')"
    " AND PropriaItem.Poltrona = HorarioCotaItem.Poltrona)"
    " ORDER BY HorarioCota.Id, HorarioCotaItem.Id";

// The driver-bed and special-seat tables of a trip ("Viagem") or of a schedule ("Horario"). The
// beds come with their stretches (a row per stretch whose stops exist; a bed without any has one
// row with a NULL Trecho_Id).
std::string SqlCamas(const std::string& t)
{
    // The table prefix also forms the key names: "Viagem" gives ViagemCamaMotorista,
    // ViagemCamaMotoristaTrecho and Viagem_Id. The bracketed inner joins sit inside the left join
    // so that a stretch with a missing stop is dropped without dropping its bed. Ordering by
    // Cama.Id keeps the rows of one bed together, which CarregarCamaMotorista needs to group them.
    return "SELECT Cama.Id, Cama.Poltrona, Trecho.Id AS Trecho_Id, Embarque.Codigo AS Embarque_Codigo,"
           " Desembarque.Codigo AS Desembarque_Codigo FROM " + t + "CamaMotorista Cama"
           " LEFT JOIN (" + t + "CamaMotoristaTrecho Trecho JOIN Seccionamento Embarque ON Embarque.Id = Trecho.Embarque_Id"
           " JOIN Seccionamento Desembarque ON Desembarque.Id = Trecho.Desembarque_Id)"
           " ON Trecho." + t + "CamaMotorista_Id = Cama.Id"
           " WHERE Cama." + t + "_Id = :Id ORDER BY Cama.Id, Trecho.Id";
}
// Left joins, so that a special-seat row without a ticket rule is still returned; its ticket code
// and description then become empty texts.
const std::string kJoinTipoBilhete = " LEFT JOIN VendaBilhete ON VendaBilhete.Id = Especial.VendaBilhete_Id"
                                     " LEFT JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id";
std::string SqlEspeciais(const std::string& t)
{
    // For a type other than the promotional one VendaBilheteVigente is fixed at 1. For a
    // promotional row it is the function's answer for the date and agency, with NULL turned into
    // 0. CarregarPoltronaEspecial keeps the rows where it equals 1.
    return "SELECT Especial.Tipo, Especial.Quantidade,"
           " IF(Especial.Tipo = 'Ação promocional',"
           " IFNULL(Func_VendaBilheteFrequencia(VendaBilhete.Id, :Viagem_Data, :Agencia_Codigo), 0), 1) AS VendaBilheteVigente,"
           " IFNULL(TipoBilhete.Codigo, '') AS TipoBilhete_Codigo, IFNULL(TipoBilhete.Descricao, '') AS TipoBilhete_Descricao"
           " FROM " + t + "PoltronaEspecial Especial" + kJoinTipoBilhete +
           " WHERE Especial." + t + "_Id = :Id ORDER BY Especial.Id";
}
std::string SqlEspeciaisNumeros(const std::string& t)
{
    // Gives the ticket description in the same form as SqlEspeciais, empty text for none, because
    // the loader pairs numbers with quotas by type and description rather than by id.
    return "SELECT Especial.Tipo, Numero.Poltrona,"
           " IFNULL(TipoBilhete.Codigo, '') AS TipoBilhete_Codigo, IFNULL(TipoBilhete.Descricao, '') AS TipoBilhete_Descricao"
           " FROM " + t + "PoltronaEspecialNumero Numero JOIN " + t + "PoltronaEspecial Especial"
           " ON Especial.Id = Numero." + t + "PoltronaEspecial_Id" + kJoinTipoBilhete +
           " WHERE Especial." + t + "_Id = :Id AND Numero.Plataforma IN ('Agência', 'Ambos')"
           " ORDER BY Especial.Tipo, Numero.Poltrona";
}

// The presence of a row is the answer, so LIMIT 1 is enough even when the agency is listed several
// times.
const std::string kSqlAgenciaDigital =
    "SELECT 1 AS SeccionamentoOk FROM Parametro"
    " JOIN ParametroSeccionamento ON ParametroSeccionamento.Parametro_Id = Parametro.Id"
    " JOIN Seccionamento ON Seccionamento.Id = ParametroSeccionamento.Seccionamento_Id"
    " WHERE Parametro.Nome = 'AgenciaDigital' AND Seccionamento.Codigo = :Codigo LIMIT 1";

const std::string kSqlAproveitamento = "CALL zgv.Proc_ConsAproveitamentoPoltrona(:Viagem_id, :CodOrigem, :CodDestino);";

// Opens a query of stops (Codigo, Nome) and appends them in its order.
void LerParadas(db::Query& q, TZuMapaLugarSeccLista& lista)
{
    // The caller binds the parameters first, as the query is opened here. The list is not cleared,
    // so stops already in it would keep their positions ahead of the new ones.
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto secc = lista.Add();
        secc->Codigo = q.FieldByName("Codigo").AsString();
        secc->Nome = q.FieldByName("Nome").AsString();
    }
}

std::unique_ptr<db::Query> NovaConsulta(db::Connection& conexao, const std::string& sql)
{
    // The query is returned closed, so that the caller can bind its parameters before opening it.
    auto q = std::make_unique<db::Query>();
    q->SetConnection(&conexao);
    q->SetSQL(sql);
    return q;
}

} // namespace

// ---- Items and lists ---------------------------------------------------------------------------

void TZuMapaLugarSecc::Assign(const TZuObjectListItem& Source)
{
    // A source of another class fails the cast and leaves this item as it was, without an error.
    // The Assign methods of the other items follow the same pattern.
    if (auto s = dynamic_cast<const TZuMapaLugarSecc*>(&Source)) {
        Codigo = s->Codigo;
        Nome = s->Nome;
    }
}

TZuMapaLugarSecc* TZuMapaLugarSeccLista::BuscarCodigo(const std::string& Codigo) const
{
    const int i = PosicaoCodigo(Codigo);
    return i < 0 ? nullptr : GetItem(i);
}

int TZuMapaLugarSeccLista::PosicaoCodigo(const std::string& Codigo) const
{
    // The index is the stop's place along the route, so comparing two results tells which stop
    // comes first. The match is exact, the first of two equal codes wins, and an unknown code
    // gives -1, which sorts before the first stop; callers that care must test for it.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Codigo == Codigo) return i;
    return -1;
}

// The passenger and ticket objects are created with the marking, so Assign and DeterminarSituacao
// can dereference them without a null test.
TZuMapaLugarMarcacao::TZuMapaLugarMarcacao(TZuObjectList* AList)
    : TZuObjectListItem(AList), Passageiro(std::make_unique<TZuMapaLugarPassageiro>()),
      Bilhete(std::make_unique<TZuMapaLugarBilhete>())
{
}

void TZuMapaLugarMarcacao::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarMarcacao*>(&Source)) {
        // Passageiro and Bilhete are copied by content further down, so the two markings keep
        // separate objects and a later change to one does not reach the other.
        Poltrona = s->Poltrona;
        Tipo = s->Tipo;
        Agencia = s->Agencia;
        Embarque = s->Embarque;
        Desembarque = s->Desembarque;
        *Passageiro = *s->Passageiro;
        *Bilhete = *s->Bilhete;
        DataViagem = s->DataViagem;
        HoraViagem = s->HoraViagem;
        AgenciaDigital = s->AgenciaDigital;
    }
}

TZuMapaLugarMarcacaoLista* TZuMapaLugarMarcacao::MarcacaoLista() const
{
    // Gives null when the marking is in no list or in a list of another class; MapaLugar and
    // ContemCodigo pass that on as null and false.
    return dynamic_cast<TZuMapaLugarMarcacaoLista*>(List());
}

TZuMapaLugar* TZuMapaLugarMarcacao::MapaLugar() const
{
    auto lista = MarcacaoLista();
    return lista ? lista->MapaLugar() : nullptr;
}

bool TZuMapaLugarMarcacao::ContemCodigo(const std::string& Codigo) const
{
    auto mapa = MapaLugar();
    if (!mapa) return false;
    const auto& secc = *mapa->SeccLista;
    const int p = secc.PosicaoCodigo(Codigo);
    // Strictly between the two ends: for a marking from A to C on the route A, B, C, the stop B is
    // contained and A and C are not. An unknown Codigo or Desembarque has position -1 and gives
    // false, while an unknown Embarque counts as lying before the first stop.
    return secc.PosicaoCodigo(Embarque) < p && p < secc.PosicaoCodigo(Desembarque);
}

void TZuMapaLugarCota::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarCota*>(&Source)) {
        Codigo = s->Codigo;
        Nome = s->Nome;
        Poltrona = s->Poltrona;
    }
}

void TZuMapaLugarMapaPoltronaItem::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarMapaPoltronaItem*>(&Source)) {
        // Situacao and TipoVendaBilhete are not copied. A map taken over by
        // CarregarMapaPoltronaTrecho therefore brings the layout alone, and DeterminarSituacao
        // sets the situations afterwards.
        Numero = s->Numero;
        Linha = s->Linha;
        Coluna = s->Coluna;
        Andar = s->Andar;
    }
}

bool TZuMapaLugarMapaPoltronaItem::Disponivel() const
{
    // The list names the situations that can be offered, including a reservation open to this
    // agency (mlResDisp). Others, such as mlCota or mlCamaMotorista, fall to the default, so a new
    // situation counts as unavailable until it is added here.
    switch (Situacao) {
    case mlLivre:
    case mlAprovOtimo:
    case mlAprovBom:
    case mlAprovMedio:
    case mlAprovMinimo:
    case mlResDisp:
    case mlReservaJovem:
    case mlReservaIdoso:
    case mlReservaDeficiente:
    case mlReservaAcaoPromocional:
    case mlPoltronaEspacoPanoramico:
    case mlPoltronaEspacoEconomico:
    case mlPoltronaEspacoConfort:
        return true;
    default:
        return false;
    }
}

TZuMapaLugarMapaPoltronaItem* TZuMapaLugarMapaPoltronaItemLista::Buscar(std::int32_t Numero) const
{
    // A linear search that returns the first seat with the number, or null; DeterminarSituacao
    // uses the null to pass over markings whose seat is not on the map.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Numero == Numero) return GetItem(i);
    return nullptr;
}

std::int32_t TZuMapaLugarMapaPoltronaItemLista::MaiorNumero() const
{
    std::int32_t maior = 0;
    // The first seat is taken whatever its number, so the result is right even without a positive
    // one. An empty list gives 0, and the loop in ClassificarAprov then does not run.
    for (int i = 0; i < Count(); ++i)
        if (i == 0 || GetItem(i)->Numero > maior) maior = GetItem(i)->Numero;
    return maior;
}

TZuMapaLugarMapaPoltronaTipoVeiculo::TZuMapaLugarMapaPoltronaTipoVeiculo(TZuObjectList* AList)
    : TZuObjectListItem(AList), TipoVeiculo(std::make_unique<TZuMapaLugarTipoVeiculo>())
{
}

void TZuMapaLugarMapaPoltronaTipoVeiculo::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarMapaPoltronaTipoVeiculo*>(&Source)) {
        *TipoVeiculo = *s->TipoVeiculo;
        PoltronaInicial = s->PoltronaInicial;
    }
}

TZuMapaLugarTipoVeiculo* TZuMapaLugarMapaPoltronaTipoVeiculoLista::BuscarCategoria(std::int32_t Poltrona) const
{
    TZuMapaLugarMapaPoltronaTipoVeiculo* melhor = nullptr;
    // Seats belong to the type with the highest starting seat not above them. With types starting
    // at 1 and 29, seat 5 gets the first and seat 30 the second. The list need not be sorted.
    // Starting from 0 leaves out entries whose PoltronaInicial is zero or less, and a seat below
    // the lowest start gives null.
    std::int32_t inicio = 0;
    for (int i = 0; i < Count(); ++i) {
        auto e = GetItem(i);
        if (e->PoltronaInicial > inicio && e->PoltronaInicial <= Poltrona) {
            melhor = e;
            inicio = e->PoltronaInicial;
        }
    }
    return melhor ? melhor->TipoVeiculo.get() : nullptr;
}

void TZuMapaLugarMapaPoltrona::Clear()
{
    Id = 0;
    Descricao.clear();
    TipoVeiculoMisto = false;
    // The lists are emptied, not replaced. This has to happen before a reload, because
    // CarregarMapaPoltrona appends to them.
    ItemLista->Clear();
    TipoVeiculoLista->Clear();
}

void TZuMapaLugarMapaPoltrona::Assign(const TZuMapaLugarMapaPoltrona& Source)
{
    // Without this test a self-assignment would hand each list itself as its source while it is
    // being refilled.
    if (&Source == this) return;
    Id = Source.Id;
    Descricao = Source.Descricao;
    TipoVeiculoMisto = Source.TipoVeiculoMisto;
    ItemLista->Assign(*Source.ItemLista);
    TipoVeiculoLista->Assign(*Source.TipoVeiculoLista);
}

TZuMapaLugarVeiculo::TZuMapaLugarVeiculo(TZuObjectList* AList)
    : TZuObjectListItem(AList), MapaPoltrona(std::make_unique<TZuMapaLugarMapaPoltrona>())
{
}

void TZuMapaLugarVeiculo::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarVeiculo*>(&Source)) {
        Id = s->Id;
        Codigo = s->Codigo;
        Placa = s->Placa;
        AnoChassi = s->AnoChassi;
        Secc_Codigo = s->Secc_Codigo;
        // The map is copied in depth, so removing seats from one vehicle's map leaves the other's
        // complete.
        MapaPoltrona->Assign(*s->MapaPoltrona);
    }
}

TZuMapaLugarVeiculo* TZuMapaLugarVeiculoLista::BuscarId(std::int32_t Id) const
{
    // A bus that serves several legs has an entry for each one; the first in list order is
    // returned.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Id == Id) return GetItem(i);
    return nullptr;
}

void TZuMapaLugarItinerario::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarItinerario*>(&Source)) {
        Embarque = s->Embarque;
        Desembarque = s->Desembarque;
    }
}

TZuMapaLugarCamaMotorista::TZuMapaLugarCamaMotorista(TZuObjectList* AList)
    : TZuObjectListItem(AList), ItinerarioLista(std::make_unique<TZuMapaLugarItinerarioLista>())
{
}

void TZuMapaLugarCamaMotorista::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarCamaMotorista*>(&Source)) {
        Poltrona = s->Poltrona;
        ItinerarioLista->Assign(*s->ItinerarioLista);
    }
}

TZuMapaLugarPoltronaEspecial::TZuMapaLugarPoltronaEspecial(TZuObjectList* AList)
    : TZuObjectListItem(AList), Poltrona(std::make_unique<rtl::TStringList>())
{
}

void TZuMapaLugarPoltronaEspecial::Assign(const TZuObjectListItem& Source)
{
    if (auto s = dynamic_cast<const TZuMapaLugarPoltronaEspecial*>(&Source)) {
        Tipo = s->Tipo;
        Quantidade = s->Quantidade;
        *Poltrona = *s->Poltrona;
        TipoBilhete_Descricao = s->TipoBilhete_Descricao;
        TipoBilhete_Codigo = s->TipoBilhete_Codigo;
    }
}

std::int32_t TZuMapaLugarPoltronaEspecialLista::BuscarQuantidade(const std::string& Tipo) const
{
    // Matches the type exactly, unlike the loading code, which compares types with AnsiSameText.
    // The first entry of the type answers and the quantities of several entries are not added up;
    // no entry gives 0.
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Tipo == Tipo) return GetItem(i)->Quantidade;
    return 0;
}

// ---- The seat map ------------------------------------------------------------------------------

TZuMapaLugar::TZuMapaLugar()
    : TipoVeiculo(std::make_unique<TZuMapaLugarTipoVeiculo>()), SeccLista(std::make_unique<TZuMapaLugarSeccLista>()),
      VeiculoLista(std::make_unique<TZuMapaLugarVeiculoLista>()),
      MapaPoltrona(std::make_unique<TZuMapaLugarMapaPoltrona>()),
      MarcacaoLista(std::make_unique<TZuMapaLugarMarcacaoLista>(this)),
      CotaLista(std::make_unique<TZuMapaLugarCotaLista>()),
      CamaMotoristaLista(std::make_unique<TZuMapaLugarCamaMotoristaLista>()),
      PoltronaEspecialLista(std::make_unique<TZuMapaLugarPoltronaEspecialLista>())
{
}

TZuMapaLugar::~TZuMapaLugar() = default;

void TZuMapaLugar::SetHorario_Id(std::int32_t Value)
{
    // A map describes either a trip or a schedule. Dropping the trip id here is what sends
    // Executar and the loaders to the schedule's tables.
    FViagem_Id = 0;
    FHorario_Id = Value;
}

void TZuMapaLugar::SetViagem_Id(std::int32_t Value)
{
    // A schedule id that came with an earlier trip goes away with that trip. One chosen while no
    // trip was set stays until CarregarViagem overwrites it with the new trip's schedule.
    if (FViagem_Id != 0) FHorario_Id = 0;
    FViagem_Id = Value;
}

bool TZuMapaLugar::AprovIdeal(std::int32_t Poltrona) const
{
    // A leg fits ideally when it leaves no unused gap on the seat at either end. An end is covered
    // if it is the end of the route or if another marking of the same seat touches it. On the
    // route A, B, C, D a leg from B to C is ideal on a seat already marked A to B and C to D; with
    // the first marking alone, fim stays false.
    bool inicio = SeccLista->PosicaoCodigo(Embarque) == 0;
    bool fim = SeccLista->PosicaoCodigo(Desembarque) == SeccLista->Count() - 1;
    if (inicio && fim) return true;
    // The two ends may be covered by different markings, so the search goes on until both are
    // found or the list runs out. A marking's Tipo plays no part.
    for (int i = 0; i < MarcacaoLista->Count() && !(inicio && fim); ++i) {
        const auto m = MarcacaoLista->GetItem(i);
        if (m->Poltrona != Poltrona) continue;
        if (m->Desembarque == Embarque) inicio = true;
        if (m->Embarque == Desembarque) fim = true;
    }
    return inicio && fim;
}

std::int32_t TZuMapaLugar::QuantidadePoltronaLivre() const
{
    std::int32_t n = 0;
    for (int i = 0; i < MapaPoltrona->ItemLista->Count(); ++i) {
        const auto p = MapaPoltrona->ItemLista->GetItem(i);
        // Reads the situations left by DeterminarSituacao, so the number means something after
        // Executar and not before. Partly used seats count as free here.
        if (p->Situacao == mlLivre || p->Aproveitamento()) ++n;
    }
    return n;
}

// Texto goes out in one piece with its own line breaks, unlike TZuLogFile::Write, which splits and
// indents a message.
void TZuMapaLugar::GravarLog(const std::string& Texto) const
{
    // One append under the file's process-wide lock: a line is never lost or mixed with another.
    zulog::Append(PastaAplicacao() + "log_mapalugar.txt",
                  rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", zulog::Now()) + " | " + Texto + "\n");
}

db::Connection& TZuMapaLugar::Conexao() const
{
    // The dereference below depends on GerarErro not returning.
    if (!Connection) GerarErro("ZuMapaLugar: conexão não definida.");
    return *Connection;
}

namespace {

// Runs one loading step; a failure is logged with the step's name and raised again unchanged.
template <class F>
void Passo(const TZuMapaLugar& mapa, const std::string& prefixo, F&& passo)
{
    try {
        passo();
    } catch (const std::exception& e) {
        // Steps can be nested: an error in CarregarMapaPoltrona during CarregarViagem is logged by
        // the inner step and again by the outer one, each with its own prefix.
        mapa.GravarLog(prefixo + e.what());
        // A bare throw keeps the exception's real class; throwing e would cut it down to
        // std::exception.
        throw;
    }
}

const std::string kPrefixo = "ZuMapaLugar->Executar->";

// The comparison ignores case, and a text other than "Ida", the empty one included, means mlVolta.
TZuMapaLugarSentido SentidoDe(const std::string& texto) { return rtl::SameText(texto, "Ida") ? mlIda : mlVolta; }

} // namespace

void TZuMapaLugar::CarregarTipoVeiculo(std::int32_t TipoVeiculo_Id, TZuMapaLugarTipoVeiculo& Tipo)
{
    auto q = NovaConsulta(Conexao(), "SELECT Descricao_Empresa, CategoriaSAT FROM TipoVeiculo WHERE Id = :Id");
    q->ParamByName("Id").SetAsInteger(TipoVeiculo_Id);
    q->Open();
    // An unknown type is not an error: the id is kept and both texts become empty, which also
    // removes what an earlier load left in Tipo.
    Tipo.Id = TipoVeiculo_Id;
    Tipo.DescricaoEmpresa = q->IsEmpty() ? std::string() : q->FieldByName("Descricao_Empresa").AsString();
    Tipo.CategoriaSAT = q->IsEmpty() ? std::string() : q->FieldByName("CategoriaSAT").AsString();
}

void TZuMapaLugar::CarregarMapaPoltrona(std::int32_t MapaPoltrona_Id, std::int32_t MapaPoltronaItem_Id,
                                        TZuMapaLugarMapaPoltrona& Mapa)
{
    // Two maps can be combined: MapaPoltrona_Id supplies the id, description and vehicle types,
    // and MapaPoltronaItem_Id, when not zero, the seats. A trip on map 5 with a bus on map 8 gets
    // Id 5 and the seats of map 8.
    const std::int32_t origem = MapaPoltronaItem_Id != 0 ? MapaPoltronaItem_Id : MapaPoltrona_Id;
    // Adds two 0-or-1 values: the seats of origem were read, or the map is known not to exist. In
    // either case no further query is needed. A registered map without seats in memory gives 0 and
    // goes to the queries below, which raise the "sem poltronas" error if the table has none
    // either.
    if (MapaPoltrona_Id == FMapaLido.Id && FMapaLido.Poltronas.count(origem) + !FMapaLido.Cadastrado > 0) {
        // The header's map, read with the header: the same checks in the same order.
        Passo(*this, kPrefixo + "CarregarMapaPoltrona: ", [&] {
            if (!FMapaLido.Cadastrado) GerarErroFmt(kMapaNaoCadastrado, {MapaPoltrona_Id});
            Mapa.Id = MapaPoltrona_Id;
            Mapa.Descricao = FMapaLido.Descricao;
            Mapa.TipoVeiculoMisto = FMapaLido.QtdTipoVeiculo > 1;
            // The key exists at this point: an unregistered map has already raised an error, and
            // otherwise the condition above found the seats. The [] therefore adds no empty entry.
            for (const auto& p : FMapaLido.Poltronas[origem]) {
                auto item = Mapa.ItemLista->Add();
                item->Numero = p.Numero;
                item->Linha = p.Linha;
                item->Coluna = p.Coluna;
                item->Andar = p.Andar;
            }
            // Tested after the seats, as in the query path, so a map with several defects reports
            // the same one on both paths. The seats already added stay in Mapa when this raises.
            if (FMapaLido.Tipos.empty()) GerarErroFmt(kMapaSemTipoVeiculo, {MapaPoltrona_Id});
            for (const auto& tipo : FMapaLido.Tipos) {
                auto t = Mapa.TipoVeiculoLista->Add();
                t->TipoVeiculo->Id = tipo.Id;
                t->TipoVeiculo->DescricaoEmpresa = tipo.Descricao;
                t->TipoVeiculo->CategoriaSAT = tipo.Categoria;
                t->PoltronaInicial = tipo.PoltronaInicial;
            }
        });
        return;
    }
    Passo(*this, kPrefixo + "CarregarMapaPoltrona: ", [&] {
        auto& c = Conexao();
        auto q = NovaConsulta(c, "SELECT Descricao FROM MapaPoltrona WHERE Id = :Id");
        q->ParamByName("Id").SetAsInteger(MapaPoltrona_Id);
        q->Open();
        if (q->IsEmpty()) GerarErroFmt(kMapaNaoCadastrado, {MapaPoltrona_Id});
        Mapa.Id = MapaPoltrona_Id;
        Mapa.Descricao = q->FieldByName("Descricao").AsString();

        q = NovaConsulta(c, kSqlTipoVeiculoMisto);
        q->ParamByName("MapaPoltrona_Id").SetAsInteger(MapaPoltrona_Id);
        q->Open();
        // An aggregate without GROUP BY returns one row even for no matches, so there is no empty
        // test here.
        Mapa.TipoVeiculoMisto = q->FieldByName("QtdRegistro").AsInteger() > 1;

        q = NovaConsulta(c, kSqlPoltronas);
        q->ParamByName("MapaPoltrona_Id").SetAsInteger(origem);
        q->Open();
        // The message names the map the seats were wanted from, which may be the bus's and not the
        // trip's.
        if (q->IsEmpty()) GerarErroFmt(kMapaSemPoltronas, {origem});
        // The fields are looked up by name once and then read the current row after each Next,
        // which spares four lookups per seat.
        auto& numero = q->FieldByName("Numero");
        auto& linha = q->FieldByName("Linha");
        auto& coluna = q->FieldByName("Coluna");
        auto& andar = q->FieldByName("Andar");
        for (; !q->Eof(); q->Next()) {
            auto p = Mapa.ItemLista->Add();
            p->Numero = numero.AsInteger();
            p->Linha = linha.AsInteger();
            p->Coluna = coluna.AsInteger();
            p->Andar = andar.AsInteger();
        }

        q = NovaConsulta(c, kSqlTiposVeiculoMapa);
        q->ParamByName("MapaPoltrona_Id").SetAsInteger(MapaPoltrona_Id);
        q->Open();
        if (q->IsEmpty()) GerarErroFmt(kMapaSemTipoVeiculo, {MapaPoltrona_Id});
        for (; !q->Eof(); q->Next()) {
            auto t = Mapa.TipoVeiculoLista->Add();
            t->TipoVeiculo->Id = q->FieldByName("Id").AsInteger();
            t->TipoVeiculo->DescricaoEmpresa = q->FieldByName("Descricao_Empresa").AsString();
            t->TipoVeiculo->CategoriaSAT = q->FieldByName("CategoriaSAT").AsString();
            t->PoltronaInicial = q->FieldByName("PoltronaInicial").AsInteger();
        }
    });
}

void TZuMapaLugar::LerCabecalho(db::Query& q, db::Query& poltronas)
{
    // Expects q open on its row, and poltronas with its parameters bound but not yet opened. Both
    // header queries must supply the column names read here.
    HoraSaida = q.FieldByName("HoraSaida").AsDateTime();
    Sentido = SentidoDe(q.FieldByName("Sentido").AsString());
    Linha = q.FieldByName("Linha").AsString();
    Empresa = q.FieldByName("Empresa").AsString();
    VendaMultiplasTarifas = q.FieldByName("VendaMultiplasTarifas").AsInteger();
    TipoVeiculo->Id = q.FieldByName("TipoVeiculo_Id").AsInteger();
    TipoVeiculo->DescricaoEmpresa = q.FieldByName("TipoVeiculo_Descricao").AsString();
    TipoVeiculo->CategoriaSAT = q.FieldByName("TipoVeiculo_Categoria").AsString();

    // Starts from an empty record; otherwise seats of the previous header's maps would stay in
    // Poltronas and CarregarMapaPoltrona could serve them.
    FMapaLido = {};
    FMapaLido.Id = q.FieldByName("MapaPoltrona_Id").AsInteger();
    FMapaLido.Cadastrado = q.FieldByName("Mapa_Cadastrado").AsInteger() == 1;
    FMapaLido.Descricao = q.FieldByName("Mapa_Descricao").AsString();
    FMapaLido.QtdTipoVeiculo = q.FieldByName("Mapa_QtdTipoVeiculo").AsInteger();
    // For an unregistered map the seat and type queries are skipped, and CarregarMapaPoltrona
    // raises the error from the flag alone.
    if (FMapaLido.Cadastrado) {
        poltronas.Open();
        auto& mapa = poltronas.FieldByName("Mapa_Id");
        auto& numero = poltronas.FieldByName("Numero");
        auto& linha = poltronas.FieldByName("Linha");
        auto& coluna = poltronas.FieldByName("Coluna");
        auto& andar = poltronas.FieldByName("Andar");
        // Seats are grouped by map id, so one query serves the header's map and the maps of the
        // buses. Within a group the query's order by Linha and Numero is kept.
        for (; !poltronas.Eof(); poltronas.Next())
            FMapaLido.Poltronas[mapa.AsInteger()].push_back(
                {numero.AsInteger(), linha.AsInteger(), coluna.AsInteger(), andar.AsInteger()});
        // The types of the header's map are enough: CarregarMapaPoltrona takes types from
        // MapaPoltrona_Id, and the in-memory path is used when that equals FMapaLido.Id.
        auto tipos = NovaConsulta(Conexao(), kSqlTiposVeiculoMapa);
        tipos->ParamByName("MapaPoltrona_Id").SetAsInteger(FMapaLido.Id);
        tipos->Open();
        for (; !tipos->Eof(); tipos->Next())
            FMapaLido.Tipos.push_back({tipos->FieldByName("Id").AsInteger(), tipos->FieldByName("PoltronaInicial").AsInteger(),
                                       tipos->FieldByName("Descricao_Empresa").AsString(),
                                       tipos->FieldByName("CategoriaSAT").AsString()});
    }
    // With 0 as the second id the seats come from the header's map itself.
    CarregarMapaPoltrona(FMapaLido.Id, 0, *MapaPoltrona);
}

void TZuMapaLugar::CarregarHorario()
{
    Passo(*this, kPrefixo + "CarregarHorario: ", [&] {
        SeccLista->Clear();
        auto q = NovaConsulta(Conexao(), kSqlHorario);
        q->ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
        q->Open();
        if (q->IsEmpty()) GerarErroFmt(kHorarioNaoEncontrado, {FHorario_Id});
        // The schedule's own fare rule too, so that a run never reports the previous trip's.
        auto poltronas = NovaConsulta(Conexao(), kSqlPoltronasHorario);
        poltronas->ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
        LerCabecalho(*q, *poltronas);

        auto s = NovaConsulta(Conexao(), kSqlHorarioSecc);
        s->ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
        // For a schedule DataSaida is an input and must be set before Executar, as it picks the
        // stops valid on that day. CarregarViagem instead overwrites it from the trip.
        s->ParamByName("DataSaida").SetAsDate(DataSaida);
        LerParadas(*s, *SeccLista);
    });
}

void TZuMapaLugar::CarregarViagem()
{
    Passo(*this, kPrefixo + "CarregarViagem: ", [&] {
        auto q = NovaConsulta(Conexao(), kSqlViagem);
        q->ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
        q->Open();
        if (q->IsEmpty()) GerarErroFmt(kViagemNaoEncontrada, {FViagem_Id});
        // The schedule id is needed later by CarregarCota, whose quotas belong to schedules.
        // FViagem_Id stays set, so driver beds and special seats still come from the trip's
        // tables.
        FHorario_Id = q->FieldByName("Horario_Id").AsInteger();
        DataSaida = q->FieldByName("DataSaida").AsDateTime();
        // This query joins its map ids with UNION, which removes duplicates. A bus on the trip's
        // own map would otherwise bring that map twice, and LerCabecalho would store each of its
        // seats twice.
        auto poltronas = NovaConsulta(Conexao(), kSqlPoltronasViagem);
        poltronas->ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
        LerCabecalho(*q, *poltronas);

        auto s = NovaConsulta(Conexao(), kSqlViagemSecc);
        s->ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
        // SeccLista is not cleared here; Executar has emptied it before this step.
        LerParadas(*s, *SeccLista);
    });
}

void TZuMapaLugar::CarregarVeiculo()
{
    Passo(*this, kPrefixo + "CarregarVeiculo: ", [&] {
        auto q = NovaConsulta(Conexao(), kSqlVeiculos);
        q->ParamByName("Viagem_Id").SetAsInteger(FViagem_Id);
        q->Open();
        // A bus is added for each leg it is assigned to, in route order.
        // CarregarMapaPoltronaTrecho relies on that order when it stops at the first bus beyond a
        // given stop.
        for (; !q->Eof(); q->Next()) {
            auto v = VeiculoLista->Add();
            v->Id = q->FieldByName("Id").AsInteger();
            v->Codigo = q->FieldByName("Codigo").AsString();
            v->Placa = q->FieldByName("Placa").AsString();
            v->AnoChassi = q->FieldByName("AnoChassi").AsString();
            v->Secc_Codigo = q->FieldByName("Secc_Codigo").AsString();
            const std::int32_t mapaViagem = q->FieldByName("MapaPoltrona_Viagem").AsInteger();
            if (mapaViagem == 0) GerarErroFmt(kVeiculoSemMapa, {v->Codigo});
            // The bus's own map supplies the seats, and 0 falls back to the trip's. The header
            // step has usually read these seats already, so a trip with many legs does not query
            // the map again for each one.
            CarregarMapaPoltrona(mapaViagem, q->FieldByName("MapaPoltrona_Veiculo").AsInteger(), *v->MapaPoltrona);
        }
    });
}

void TZuMapaLugar::CarregarMapaPoltronaTrecho()
{
    Passo(*this, kPrefixo + "CarregarMapaPoltronaTrecho: ", [&] {
        const int a = SeccLista->PosicaoCodigo(Embarque);
        const int b = SeccLista->PosicaoCodigo(Desembarque);
        // With an unknown stop, or a leg that does not run forward, the header's map stays as
        // loaded.
        if (a < 0 || b < 0 || a >= b) return;
        int noEmbarque = -1;
        for (int i = 0; i < VeiculoLista->Count(); ++i) {
            // Finds the bus in service at boarding: the last one whose starting stop is not after
            // it. On the route A, B, C, D with buses from A and C, a leg from B to D has a = 1;
            // the bus at position 0 is taken and the one at position 2 ends the search.
            if (SeccLista->PosicaoCodigo(VeiculoLista->GetItem(i)->Secc_Codigo) > a) break;
            noEmbarque = i;
        }
        // Also the way out for a schedule, which has no buses, so its header map is kept.
        if (noEmbarque < 0) return;
        // A deep copy, so the deletions below leave the bus's own map whole while it is still
        // being consulted.
        MapaPoltrona->Assign(*VeiculoLista->GetItem(noEmbarque)->MapaPoltrona);
        // A seat that a later bus on the leg lacks cannot be sold for the whole leg.
        auto& itens = *MapaPoltrona->ItemLista;
        // Backwards, because Delete moves the later seats down and a forward loop would skip the
        // one after each removal.
        for (int s = itens.Count() - 1; s >= 0; --s) {
            const std::int32_t numero = itens.GetItem(s)->Numero;
            for (int i = noEmbarque; i < VeiculoLista->Count(); ++i) {
                auto v = VeiculoLista->GetItem(i);
                // A bus that starts at or after the alighting stop does not carry this passenger.
                // In the example above b is 3, so the bus from C at position 2 is checked: a seat
                // 45 that it lacks is removed, though the first bus has it.
                if (SeccLista->PosicaoCodigo(v->Secc_Codigo) >= b) break;
                if (!v->MapaPoltrona->ItemLista->Existe(numero)) {
                    itens.Delete(s);
                    break;
                }
            }
        }
    });
}

void TZuMapaLugar::CarregarCota()
{
    Passo(*this, kPrefixo + "CarregarCota: ", [&] {
        CotaLista->Clear();
        // The filter date wins when set, and zero means not set. The quota's validity is tested
        // against this one date.
        const rtl::TDateTime referencia = DataViagemFiltro.Value != 0 ? DataViagemFiltro : DataSaida;
        auto q = NovaConsulta(Conexao(), kSqlCotas);
        // Set directly for a schedule and by CarregarViagem for a trip, so that step must have run
        // before this one.
        q->ParamByName("Horario_Id").SetAsInteger(FHorario_Id);
        q->ParamByName("Data").SetAsDate(referencia);
        q->ParamByName("Agencia").SetAsString(Agencia);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            auto c = CotaLista->Add();
            c->Codigo = q->FieldByName("Codigo").AsString();
            c->Nome = q->FieldByName("Nome").AsString();
            c->Poltrona = q->FieldByName("Poltrona").AsInteger();
        }
    });
}

void TZuMapaLugar::CarregarCamaMotorista()
{
    Passo(*this, kPrefixo + "CarregarCamaMotorista: ", [&] {
        CamaMotoristaLista->Clear();
        // A trip has its own bed rows, which replace those of its schedule; the two are not
        // merged.
        const bool viagem = FViagem_Id != 0;
        const std::string tabela = viagem ? "Viagem" : "Horario";
        auto q = NovaConsulta(Conexao(), SqlCamas(tabela));
        q->ParamByName("Id").SetAsInteger(viagem ? FViagem_Id : FHorario_Id);
        q->Open();
        TZuMapaLugarCamaMotorista* cama = nullptr;
        std::int32_t camaId = 0;
        for (; !q->Eof(); q->Next()) {
            // Rows of one bed follow each other, so a change of id starts a new bed. Rows 4, 4, 7
            // give two beds, the first with two stretches. The null test covers the first row,
            // whatever its id.
            if (!cama || q->FieldByName("Id").AsInteger() != camaId) {
                cama = CamaMotoristaLista->Add();
                camaId = q->FieldByName("Id").AsInteger();
                cama->Poltrona = q->FieldByName("Poltrona").AsInteger();
            }
            // The bed itself has been added by now. Its empty stretch list is meaningful:
            // DeterminarSituacao then holds the seat for the whole route.
            if (q->FieldByName("Trecho_Id").IsNull()) continue;
            auto trecho = cama->ItinerarioLista->Add();
            trecho->Embarque = q->FieldByName("Embarque_Codigo").AsString();
            trecho->Desembarque = q->FieldByName("Desembarque_Codigo").AsString();
        }
    });
}

void TZuMapaLugar::CarregarPoltronaEspecial()
{
    Passo(*this, kPrefixo + "CarregarPoltronaEspecial: ", [&] {
        PoltronaEspecialLista->Clear();
        const bool viagem = FViagem_Id != 0;
        const std::string tabela = viagem ? "Viagem" : "Horario";
        auto cotas = NovaConsulta(Conexao(), SqlEspeciais(tabela));
        cotas->ParamByName("Id").SetAsInteger(viagem ? FViagem_Id : FHorario_Id);
        // The promotional check uses DataViagem, not the DataSaida that the trip's header
        // supplies.
        cotas->ParamByName("Viagem_Data").SetAsDateTime(DataViagem);
        cotas->ParamByName("Agencia_Codigo").SetAsString(Agencia);
        cotas->Open();
        if (cotas->IsEmpty()) return;

        // The numbers are read when any quota has seats (the rows come in no particular order).
        struct Numero {
            std::string Tipo, Poltrona, TipoBilhete_Codigo, TipoBilhete_Descricao;
        };
        std::vector<Numero> numeros;
        bool comQuantidade = false;
        for (; !cotas->Eof(); cotas->Next())
            if (cotas->FieldByName("Quantidade").AsInteger() > 0) comQuantidade = true;
        // The loop above has run to the end of the rows, so the main loop below has to begin with
        // First.
        if (comQuantidade) {
            auto n = NovaConsulta(Conexao(), SqlEspeciaisNumeros(tabela));
            n->ParamByName("Id").SetAsInteger(viagem ? FViagem_Id : FHorario_Id);
            n->Open();
            for (; !n->Eof(); n->Next())
                numeros.push_back({n->FieldByName("Tipo").AsString(), n->FieldByName("Poltrona").AsString(),
                                   n->FieldByName("TipoBilhete_Codigo").AsString(),
                                   n->FieldByName("TipoBilhete_Descricao").AsString()});
        }

        for (cotas->First(); !cotas->Eof(); cotas->Next()) {
            // Drops promotional rows that do not apply to this date and agency. The numbers were
            // read without that test, so those of a dropped promotion simply find no entry to
            // join.
            if (cotas->FieldByName("VendaBilheteVigente").AsInteger() != 1) continue;
            auto e = PoltronaEspecialLista->Add();
            e->Tipo = cotas->FieldByName("Tipo").AsString();
            e->Quantidade = cotas->FieldByName("Quantidade").AsInteger();
            const std::string descricao = cotas->FieldByName("TipoBilhete_Descricao").AsString();
            // The ticket code and description are filled in for a promotion with a description and
            // at least one matching number; for the other kinds they stay untouched.
            const bool acao = rtl::AnsiSameText(e->Tipo, kAcaoPromocional) && !descricao.empty();
            for (const auto& n : numeros) {
                // Type and description together form the key, so two promotions with different
                // descriptions each get their own seats. For kinds without a ticket both
                // descriptions are empty and the type alone decides.
                if (!rtl::AnsiSameText(n.Tipo, e->Tipo) || !rtl::AnsiSameText(n.TipoBilhete_Descricao, descricao))
                    continue;
                e->Poltrona->Add(n.Poltrona);
                if (acao) {
                    e->TipoBilhete_Codigo = n.TipoBilhete_Codigo;
                    e->TipoBilhete_Descricao = n.TipoBilhete_Descricao;
                }
            }
        }
    });
}

bool TZuMapaLugar::VerificarMarcacaoDaAgenciaDigital(const std::string& Agencia_Codigo)
{
    bool digital = false;
    // The agency code is part of the prefix, so the log tells which marking's agency was being
    // looked up.
    Passo(*this, kPrefixo + "VerificarMarcacaoDaAgenciaDigital(" + Agencia_Codigo + "): ", [&] {
        auto q = NovaConsulta(Conexao(), kSqlAgenciaDigital);
        q->ParamByName("Codigo").SetAsString(Agencia_Codigo);
        q->Open();
        // One query per call, nothing is remembered; DeterminarSituacao therefore calls this when
        // a marking does not already carry the answer.
        digital = !q->IsEmpty() && q->FieldByName("SeccionamentoOk").AsInteger() == 1;
    });
    return digital;
}

namespace {

TZuMapaLugarPoltronaSituacao SituacaoEspecial(const std::string& tipo)
{
    static const std::pair<const char*, TZuMapaLugarPoltronaSituacao> kTipos[] = {
        {"Jovem", mlReservaJovem},
        {"Idoso", mlReservaIdoso},
        {"Deficiente", mlReservaDeficiente},
        {kEspacoMulher, mlEspacoMulher},
        {kAcaoPromocional, mlReservaAcaoPromocional},
        {kEspacoPanoramico, mlPoltronaEspacoPanoramico},
        {kEspacoEconomico, mlPoltronaEspacoEconomico},
        {kEspacoConfort, mlPoltronaEspacoConfort},
    };
    for (const auto& [nome, situacao] : kTipos)
        if (rtl::AnsiSameText(tipo, nome)) return situacao;
    // A type that is not in the table is treated as "Idoso", so a new kind of special seat needs a
    // row above to get a situation of its own.
    return mlReservaIdoso;
}

} // namespace

// Gives seats their situation in layers, and the order of the layers is the order of precedence.
// Seats start free; loaded markings come first, then driver beds, which replace an earlier
// situation, then special seats, which mostly take free ones, and last the quotas, which override
// everything except mlVendida. A seat that is used on another stretch ends as mlAprovMinimo, the
// starting value that ClassificarAprov may refine.
void TZuMapaLugar::DeterminarSituacao()
{
    Passo(*this, kPrefixo + "DeterminarSituacao: ", [&] {
        const int a = SeccLista->PosicaoCodigo(Embarque);
        const int b = SeccLista->PosicaoCodigo(Desembarque);
        const int ultima = SeccLista->Count() - 1;
        // A stretch from c to d overlaps the leg; unknown ends count as the route's ends.
        auto sobrepoe = [&](const std::string& emb, const std::string& des) {
            int c = SeccLista->PosicaoCodigo(emb);
            int d = SeccLista->PosicaoCodigo(des);
            if (c < 0) c = 0;
            if (d < 0) d = ultima;
            // Touching ends do not overlap. With the leg from position 1 to 2, a stretch from 0 to
            // 1 leaves the seat usable because d is not above a, while 0 to 2 blocks it. If the
            // leg itself is unknown, b is -1 and nothing overlaps.
            return d > c && c < b && d > a;
        };
        auto& itens = *MapaPoltrona->ItemLista;
        // Needed because copied or newly read seats carry no decision yet, and the tests below
        // look for mlLivre.
        for (int i = 0; i < itens.Count(); ++i) itens.GetItem(i)->Situacao = mlLivre;

        const int carregadas = MarcacaoLista->Count();
        for (int i = 0; i < carregadas; ++i) {
            const auto m = MarcacaoLista->GetItem(i);
            auto p = itens.Buscar(m->Poltrona);
            // A sold seat is final, so the order of the remaining markings cannot turn it back
            // into a reservation.
            if (!p || p->Situacao == mlVendida) continue;
            // Done before the overlap test: a marking on another leg, or one of type mlIgnorar,
            // already makes the seat partly used.
            if (p->Situacao == mlLivre) p->Situacao = mlAprovMinimo;
            if (m->Tipo == mlIgnorar || !sobrepoe(m->Embarque, m->Desembarque)) continue;
            // The ticket type is tested before the marking type, so a sale with ticket type "10"
            // shows as mlPassJovem and not as mlVendida. A plain reservation becomes mlResDisp
            // when it covers exactly the requested leg and belongs to the requesting agency or to
            // a digital one. AgenciaDigital of zero or more already holds that last answer; a
            // negative value means unknown and costs a query.
            const auto& bilhete = *m->Bilhete;
            if (bilhete.Tipo == "10")
                p->Situacao = mlPassJovem;
            else if (bilhete.Tipo == "11")
                p->Situacao = bilhete.TipoExtra == "5" ? mlPassAcoesPromocionais : mlPassIdoso;
            else if (bilhete.Tipo == "06" || bilhete.Tipo == "22")
                p->Situacao = mlPassDeficiente;
            else if (m->Tipo == mlVenda)
                p->Situacao = mlVendida;
            else if (bilhete.TipoALP == 1)
                p->Situacao = mlALPReserva;
            else if (m->Embarque == Embarque && m->Desembarque == Desembarque &&
                     (m->Agencia == Agencia ||
                      (m->AgenciaDigital >= 0 ? m->AgenciaDigital == 1 : VerificarMarcacaoDaAgenciaDigital(m->Agencia))))
                p->Situacao = mlResDisp;
            else
                p->Situacao = mlResNaoDisp;
        }

        auto marcar = [&](std::int32_t poltrona, const std::string& nome, const std::string& agencia) {
            // Adds a made-up reservation so that the map can show why the seat is held. It goes
            // into the same list as the loaded markings, so repeating this step without the
            // clearing in Executar would read it back as a real one.
            auto m = MarcacaoLista->Add();
            m->Poltrona = poltrona;
            m->Tipo = mlReserva;
            m->Agencia = agencia;
            m->Passageiro->Nome = nome;
        };

        for (int i = 0; i < CamaMotoristaLista->Count(); ++i) {
            const auto cama = CamaMotoristaLista->GetItem(i);
            auto p = itens.Buscar(cama->Poltrona);
            if (!p) continue;
            // As with markings, a bed used on another stretch leaves the seat partly used on this
            // leg.
            if (p->Situacao == mlLivre) p->Situacao = mlAprovMinimo;
            const auto& trechos = *cama->ItinerarioLista;
            if (trechos.Count() == 0) {
                // No stretches means the bed is taken over the whole route, so no overlap is
                // tested.
                p->Situacao = mlCamaMotorista;
                marcar(p->Numero, "POLTRONA PARA MOTORISTA", "");
            }
            // There is no early exit: two stretches that both overlap the leg add two markings for
            // the same seat.
            for (int t = 0; t < trechos.Count(); ++t)
                if (sobrepoe(trechos.GetItem(t)->Embarque, trechos.GetItem(t)->Desembarque)) {
                    p->Situacao = mlCamaMotorista;
                    marcar(p->Numero, "POLTRONA PARA MOTORISTA", "");
                }
        }

        for (int i = 0; i < PoltronaEspecialLista->Count(); ++i) {
            const auto e = PoltronaEspecialLista->GetItem(i);
            const bool acao = rtl::AnsiSameText(e->Tipo, kAcaoPromocional);
            const bool mulher = rtl::AnsiSameText(e->Tipo, kEspacoMulher);
            for (int n = 0; n < e->Poltrona->Count(); ++n) {
                auto p = itens.Buscar(rtl::StrToInt(e->Poltrona->Get(n)));
                if (!p) continue;
                // Seats with a marking have already left mlLivre, even if it was for another leg,
                // so the special kind does not replace them.
                if (p->Situacao == mlLivre) {
                    p->Situacao = SituacaoEspecial(e->Tipo);
                    if (acao) {
                        marcar(p->Numero, "POLTRONA " + rtl::AnsiUpperCase(e->TipoBilhete_Descricao), "");
                        // The ticket code travels with the seat for promotions; the other kinds
                        // are told by the situation alone.
                        p->TipoVendaBilhete = e->TipoBilhete_Codigo;
                    } else {
                        marcar(p->Numero, "POLTRONA PARA " + rtl::AnsiUpperCase(e->Tipo), "");
                    }
                }
                // This kind also claims partly used seats, which the free test above passes over.
                // In that case no marking is added.
                if (mulher && p->Aproveitamento()) p->Situacao = mlEspacoMulher;
            }
        }

        for (int i = 0; i < CotaLista->Count(); ++i) {
            const auto c = CotaLista->GetItem(i);
            auto p = itens.Buscar(c->Poltrona);
            // Quotas come last, so a seat that was free, special or reserved turns into mlCota,
            // while a sold one keeps its state.
            if (!p || p->Situacao == mlVendida) continue;
            p->Situacao = mlCota;
            // The holder agency's name stands in the passenger's place, which lets the map show
            // for whom the seat is kept.
            marcar(p->Numero, c->Nome, c->Codigo);
        }
    });
}

void TZuMapaLugar::ClassificarAprov()
{
    // Refines partly used seats with the grade that the stored procedure gives for this leg. It
    // has to follow DeterminarSituacao, which decides which seats are partly used.
    Passo(*this, "ZuMapaLugar->ClassificarAprov: ", [&] {
        auto q = NovaConsulta(Conexao(), kSqlAproveitamento);
        q->ParamByName("Viagem_id").SetAsInteger(FViagem_Id);
        q->ParamByName("CodOrigem").SetAsString(Embarque);
        q->ParamByName("CodDestino").SetAsString(Desembarque);
        q->Open();
        // emplace keeps the first row of a seat and ignores later ones. Upper-casing the grade
        // makes the comparisons below independent of case.
        std::map<std::int32_t, std::string> classes;
        for (; !q->Eof(); q->Next())
            classes.emplace(q->FieldByName("Poltrona").AsInteger(),
                            rtl::UpperCase(q->FieldByName("Classificacao").AsString()));
        auto& itens = *MapaPoltrona->ItemLista;
        const std::int32_t maior = itens.MaiorNumero();
        // Goes by number rather than by list position, so gaps in the numbering are passed over
        // and a seat numbered zero or less keeps its situation.
        for (std::int32_t n = 1; n <= maior; ++n) {
            auto p = itens.Buscar(n);
            // Free, reserved, special and sold seats are left alone even if the procedure returned
            // a grade for them.
            if (!p || !p->Aproveitamento()) continue;
            const auto c = classes.find(n);
            // Without a row, or with a grade not listed below, the seat keeps the value
            // DeterminarSituacao gave it.
            if (c == classes.end()) continue;
            if (c->second == "MLAPROVMINIMO")
                p->Situacao = mlAprovMinimo;
            else if (c->second == "MLAPROVMEDIO")
                p->Situacao = mlAprovMedio;
            else if (c->second == "MLAPROVBOM")
                p->Situacao = mlAprovBom;
            else if (c->second == "MLAPROVOTIMO")
                p->Situacao = mlAprovOtimo;
        }
    });
}

// Rebuilds the whole map from the ids and leg set beforehand. The header comes first because it
// supplies the stops, the schedule id and the layout that later steps use. Cutting the layout to
// the leg precedes the situations, since it replaces the seat items. An exception from a step ends
// the run and leaves what was loaded so far, so the map should not be used after one.
void TZuMapaLugar::Executar()
{
    // Discards the maps of the previous run, so changes made in the database since then are seen.
    FMapaLido = {};
    SeccLista->Clear();
    VeiculoLista->Clear();
    MarcacaoLista->Clear();
    // CamaMotoristaLista and PoltronaEspecialLista are missing here because their loaders clear
    // them.
    CotaLista->Clear();
    MapaPoltrona->Clear();
    if (FViagem_Id != 0) {
        CarregarViagem();
        CarregarVeiculo();
    } else {
        CarregarHorario();
    }
    // Needs the stops and the buses; for a schedule it finds no bus and changes nothing.
    CarregarMapaPoltronaTrecho();
    CarregarMarcacao();
    CarregarCota();
    CarregarCamaMotorista();
    CarregarPoltronaEspecial();
    // Runs once markings, quotas, beds and special seats are in memory, as it combines the four
    // lists.
    DeterminarSituacao();
    ClassificarAprov();
}
