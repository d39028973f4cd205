// TSMEvento: lines and their companies, schedules, trips and vehicle types.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/evento/EventoFiltro.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The line's company: Linha → Pessoa → its PessoaEmpresa row.
const std::string kEmpresaDaLinha = " FROM Linha"
                                    " JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
                                    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
                                    " WHERE Linha.Codigo = :Linha_Codigo LIMIT 1";

// The states of the towns of the line's origin and destination agencies.
const std::string kUFsDaLinha = " FROM Linha"
                                " JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
                                " JOIN Localidade AS LocalidadeOrigem ON LocalidadeOrigem.Id = Origem.Localidade_Id"
                                " JOIN UF AS UFOrigem ON UFOrigem.Id = LocalidadeOrigem.UF_Id"
                                " JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
                                " JOIN Localidade AS LocalidadeDestino ON LocalidadeDestino.Id = Destino.Localidade_Id"
                                " JOIN UF AS UFDestino ON UFDestino.Id = LocalidadeDestino.UF_Id";

// Shared by CategoriaSetText, which normalises the typed code first, and
// TipoVeiculo_DescricaoReduzida, which binds the code as received. There is no ORDER BY, so when
// several vehicle types share a category the database decides which description comes back.
const char* const kDescricaoReduzida =
    "SELECT Descricao_Reduzida FROM TipoVeiculo WHERE CategoriaSAT = :CategoriaSAT LIMIT 1";

} // namespace

// ---- Lines and companies --------------------------------------------------------------------------

double TSMEvento::BuscarSeccKm(const std::string& Seccionamento_Codigo, const std::string& Linha_Codigo)
{
    // Distances are taken only from the 'Ida' direction, so the values of two stops can be
    // compared with each other. A stop may lie on several itineraries of the line, and MIN keeps
    // the shortest: 40 and 45 km give 40.
    auto q = Abrir(R,
                   "SELECT MIN(LinhaKmTempo.KmPercurso) AS KmPercurso FROM Linha"
                   " JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Linha.Id"
                   " JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
                   " JOIN ComplementoRota ON ComplementoRota.Id = LinhaKmTempo.ComplementoRota_Id"
                   " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
                   " WHERE Linha.Codigo = :Linha_Codigo AND Seccionamento.Codigo = :Seccionamento_Codigo"
                   " AND LinhaKmTempo.Sentido = 'Ida'",
                   {{"Linha_Codigo", Linha_Codigo}, {"Seccionamento_Codigo", Seccionamento_Codigo}});
    // An aggregate without GROUP BY returns one row even when nothing matched, so an unknown line
    // or stop shows up as a NULL KmPercurso and not as an empty result. The NULL test is the one
    // that catches it.
    if (q->IsEmpty() || q->FieldByName("KmPercurso").IsNull())
        GerarErroFmt("Seccionamento não disponível na linha: %s", {Seccionamento_Codigo});
    // Reached only with a real distance; this relies on GerarErroFmt not returning.
    return q->FieldByName("KmPercurso").AsFloat();
}

// Derives the direction of travel from four distances along the outbound route: 1 when the origin
// comes before the destination, 2 when it comes after. The boarding and alighting stops must run
// the same way as the origin and destination.
double TSMEvento::BuscarSentido(const std::string& Origem, const std::string& Destino, const std::string& Embarque,
                                const std::string& Desembarque, const std::string& Linha_Codigo)
{
    // Each lookup raises its own error for a stop that is not on the line, so the comparison below
    // works only on known distances.
    const double a = BuscarSeccKm(Origem, Linha_Codigo);
    const double b = BuscarSeccKm(Destino, Linha_Codigo);
    const double c = BuscarSeccKm(Embarque, Linha_Codigo);
    const double d = BuscarSeccKm(Desembarque, Linha_Codigo);
    // Equal distances give no direction and are refused. With origin 0, destination 120, boarding
    // 30 and alighting 80 both pairs ascend and the result is 1; with 120, 0, 80 and 30 both
    // descend and it is 2; with 0, 120, 80 and 30 they disagree and the error is raised.
    if (a == b || c == d || (a > b) != (c > d)) GerarErro("Itinerário inválido.");
    return a < b ? 1.0 : 2.0;
}

// Shares its FROM and WHERE with CodigoEmpresaLInha, so the name and the code come from the same
// joins. They are inner joins: a line whose Pessoa has no PessoaEmpresa row gives the empty text,
// just like an unknown line code.
std::string TSMEvento::EmpresaLinha(const std::string& Linha_Codigo)
{
    auto q = Abrir(R, "SELECT Pessoa.NomeUsual" + kEmpresaDaLinha, {{"Linha_Codigo", Linha_Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("NomeUsual").AsString();
}

// Must keep using the same tail as EmpresaLinha; changing the joins for one of them changes which
// company both report.
std::string TSMEvento::CodigoEmpresaLInha(const std::string& Linha_Codigo)
{
    auto q = Abrir(R, "SELECT PessoaEmpresa.Codigo" + kEmpresaDaLinha, {{"Linha_Codigo", Linha_Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Codigo").AsString();
}

std::string TSMEvento::LinhaSetText(const std::string& Linha_Codigo)
{
    // CONCAT is NULL when either agency is missing: the empty text then.
    auto q = Abrir(R,
                   "SELECT CONCAT(Origem.Nome, ' x ', Destino.Nome) AS Linha_Descricao FROM Linha"
                   " LEFT JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
                   " LEFT JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
                   " WHERE Linha.Codigo = :Linha_Codigo",
                   {{"Linha_Codigo", Linha_Codigo}});
    // IsEmpty covers only an unknown line code. A line that exists without one of its agencies
    // still returns a row, thanks to the left joins.
    return q->IsEmpty() ? std::string() : q->FieldByName("Linha_Descricao").AsString();
}

// The prefix depends on the vehicle category as well as the line, reached through
// VeiculoPoderConcedente and TipoVeiculo. No row for that pair gives the empty text.
std::string TSMEvento::PrefixoLinha(const std::string& Linha_Codigo, const std::string& Categoria_Codigo)
{
    // COALESCE falls back to Prefixo only when PrefixoANTT is NULL; an empty but non-NULL
    // PrefixoANTT is returned as it is.
    auto q = Abrir(R,
                   "SELECT COALESCE(PrefixoLinha.PrefixoANTT, PrefixoLinha.Prefixo) AS Prefixo FROM PrefixoLinha"
                   " JOIN Linha ON Linha.Id = PrefixoLinha.Linha_Id"
                   " JOIN VeiculoPoderConcedente ON VeiculoPoderConcedente.Id = PrefixoLinha.VeiculoPoderConcedente_Id"
                   " JOIN TipoVeiculo ON TipoVeiculo.Id = VeiculoPoderConcedente.TipoVeiculo_Id"
                   " WHERE Linha.Codigo = :Linha_Codigo AND TipoVeiculo.CategoriaSAT = :Categoria_Codigo"
                   " LIMIT 1",
                   {{"Linha_Codigo", Linha_Codigo}, {"Categoria_Codigo", Categoria_Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Prefixo").AsString();
}

// Compares only the states of the two end agencies; the stops in between are not looked at.
// Because the joins are inner, a line lacking an agency, town or state returns no row and counts
// as not intrastate.
bool TSMEvento::VerificarLinhaEstadual(const std::string& Linha_Codigo)
{
    // kUFsDaLinha ends after its joins, unlike kEmpresaDaLinha, so each user has to append its own
    // WHERE.
    auto q = Abrir(R, "SELECT IF(UFOrigem.Id = UFDestino.Id, 1, 0) AS EEstadual" + kUFsDaLinha +
                          " WHERE Linha.Codigo = :Linha_Codigo",
                   {{"Linha_Codigo", Linha_Codigo}});
    return !q->IsEmpty() && q->FieldByName("EEstadual").AsInteger() == 1;
}

// Narrower than VerificarLinhaEstadual: both ends must be in RO, the line must be of type
// 'Rodoviário', and it must have no row in EstaduaisLinha. A single row there is enough to turn
// the answer to false.
bool TSMEvento::VerificarSeLinhaEstadualRondonia(const std::string& Linha_Codigo)
{
    // The outer EXISTS turns the test into one row holding 1 or 0, so an unknown line reads as 0.
    auto q = Abrir(R,
                   "SELECT EXISTS(SELECT 1" + kUFsDaLinha +
                       " WHERE Linha.Codigo = :Linha_Codigo AND Linha.Tipo = 'Rodoviário'"
                       " AND UFOrigem.Sigla = 'RO' AND UFDestino.Sigla = 'RO'"
                       " AND NOT EXISTS(SELECT 1 FROM EstaduaisLinha WHERE EstaduaisLinha.Linha_Id = Linha.Id))"
                       " AS EEstadual_RO",
                   {{"Linha_Codigo", Linha_Codigo}});
    return !q->IsEmpty() && q->FieldByName("EEstadual_RO").AsInteger() == 1;
}

bool TSMEvento::VerificaTrechoEstadual(const std::string& Embarque, const std::string& Desembarque)
{
    auto q = Abrir(R, "SELECT Func_VerificaTrechoEstadual(:Embarque_Codigo, :Desembarque_Codigo)",
                   {{"Embarque_Codigo", Embarque}, {"Desembarque_Codigo", Desembarque}});
    // The function call has no alias, so the result is read by position. Any non-zero value counts
    // as true.
    return !q->IsEmpty() && q->Fields(0).AsInteger() != 0;
}

// Fills all three outputs on every path, so the caller never sees leftovers from an earlier
// lookup. Nothing is raised for an unknown code: an Id of 0 with empty names is the sign of it.
void TSMEvento::EmpresaSetText(const std::string& Codigo, rpc::Out<std::int32_t>& Id, rpc::Out<std::string>& Nome,
                               rpc::Out<std::string>& NomeUsual)
{
    // The parentheses around the OR matter: without them, AND would bind first and any agency
    // would match whatever its code.
    auto q = Abrir(R,
                   "SELECT Pessoa.Id, Pessoa.Nome, Pessoa.NomeUsual FROM PessoaEmpresa"
                   " JOIN Pessoa ON Pessoa.Id = PessoaEmpresa.Pessoa_Id"
                   " WHERE PessoaEmpresa.Codigo = :Codigo AND (Pessoa.eEmpresa = 1 OR Pessoa.eAgencia = 1) LIMIT 1",
                   {{"Codigo", Codigo}});
    Id = q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
    Nome = q->IsEmpty() ? std::string() : q->FieldByName("Nome").AsString();
    NomeUsual = q->IsEmpty() ? std::string() : q->FieldByName("NomeUsual").AsString();
}

// Unlike EmpresaSetText, this does not require the eEmpresa or eAgencia flag. A company without a
// PessoaJuridica row gives the empty text, the same as an unknown code.
std::string TSMEvento::CNPJPessoaEmpresa(const std::string& Codigo)
{
    auto q = Abrir(W,
                   "SELECT PessoaJuridica.CNPJ FROM PessoaEmpresa"
                   " JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = PessoaEmpresa.Pessoa_Id"
                   " WHERE PessoaEmpresa.Codigo = :Codigo LIMIT 1",
                   {{"Codigo", Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("CNPJ").AsString();
}

// ---- Schedules, trips and vehicles ------------------------------------------------------------------

rtl::Variant TSMEvento::Horario(const std::string& Filtro)
{
    // The filter arrives split into an SQL fragment and its values. The fragment is appended
    // straight after the Confirmado condition, so it has to continue that WHERE clause, and its
    // Parametros must travel with it to the query.
    evento::TFiltroEstruturado filtro = evento::LerFiltro(Filtro);
    // The agencies, vehicle type, seat map and reference stop are inner joins, so a confirmed
    // schedule lacking one of them is left out of the list. The seat count is a subquery, which
    // keeps one row per schedule instead of one per seat.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Horario.Id, Linha.Id AS Linha_Id, Linha.Codigo AS Linha_Codigo,"
        " CONCAT(Origem.Nome, ' x ', Destino.Nome) AS Linha_Descricao,"
        " Horario.HoraSaida, Horario.Sentido, Func_HorarioDescricao(Horario.Id) AS Descricao,"
        " Horario.TipoVeiculo_Id, TipoVeiculo.Descricao_Empresa AS TipoVeiculo_Descricao,"
        " TipoVeiculo.CategoriaSAT AS TipoVeiculo_CategoriaSAT, Horario.Intermediario,"
        " MapaPoltrona.Id AS MapaPoltrona_Id, MapaPoltrona.Descricao AS MapaPoltrona_Descricao,"
        " (SELECT COUNT(*) FROM MapaPoltronaItem WHERE MapaPoltronaItem.MapaPoltrona_Id = MapaPoltrona.Id)"
        " AS MapaPoltrona_Poltronas,"
        " SeccRef.Id AS SeccRef_Id, SeccRef.Codigo AS SeccRef_Codigo, SeccRef.Nome AS SeccRef_Nome"
        " FROM Horario"
        " JOIN Linha ON Linha.Id = Horario.Linha_Id"
        " JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
        " JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
        " JOIN TipoVeiculo ON TipoVeiculo.Id = Horario.TipoVeiculo_Id"
        " JOIN MapaPoltrona ON MapaPoltrona.Id = Horario.MapaPoltrona_Id"
        " JOIN Seccionamento AS SeccRef ON SeccRef.Id = Horario.Seccionamento_Id_Referencia"
        " WHERE Horario.Confirmado = 1" +
            filtro.Sql + " ORDER BY Horario.HoraSaida",
        filtro.Parametros);
}

// Returns 0 for an unknown trip, so callers must not take 0 as a seat map id.
std::int32_t TSMEvento::MapaPoltronaId_Viagem(std::int32_t iViagem_Id)
{
    auto q = Abrir(R, "SELECT MapaPoltrona_Id FROM Viagem WHERE Id = :Viagem_Id", {{"Viagem_Id", iViagem_Id}});
    return q->IsEmpty() ? 0 : q->FieldByName("MapaPoltrona_Id").AsInteger();
}

rtl::Variant TSMEvento::CarregarListaSeccionamentoEmbarqueAlternativo(std::int32_t iViagem_Id,
                                                                      const std::string& sCodigo_Embarque)
{
    // The path goes from the trip to its schedule, then to the schedule's items and their
    // alternative stops. Codigo_Embarque selects the item by its regular stop, while the columns
    // returned describe the alternative one.
    auto q = Abrir(R,
                   "SELECT Agencia.Id, Agencia.Codigo, Agencia.Nome, Func_RemoveAccents(Agencia.Nome) AS NomeSemAcento,"
                   " Agencia.eRodoviaria"
                   " FROM HorarioItemEmbarqueAlternativo"
                   " JOIN HorarioItem ON HorarioItem.Id = HorarioItemEmbarqueAlternativo.HorarioItem_Id"
                   " JOIN Horario ON Horario.Id = HorarioItem.Horario_Id"
                   " JOIN Viagem ON Viagem.Horario_Id = Horario.Id"
                   " JOIN Seccionamento AS Agencia ON Agencia.Id = HorarioItemEmbarqueAlternativo.Seccionamento_Id"
                   " JOIN ComplementoRota ON ComplementoRota.Id = HorarioItem.ComplementoRota_Id"
                   " JOIN Seccionamento AS Embarque ON Embarque.Id = ComplementoRota.Seccionamento_Id"
                   " WHERE Viagem.Id = :Viagem_Id AND Embarque.Codigo = :Codigo_Embarque",
                   {{"Viagem_Id", iViagem_Id}, {"Codigo_Embarque", sCodigo_Embarque}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

bool TSMEvento::VerificarVendaMultiplasTarifas(std::int32_t Horario_Id)
{
    // A NULL flag makes the comparison NULL, which IF treats as false, so it yields 1: only an
    // explicit 0 switches multiple fares off. A schedule that does not exist still gives false.
    auto q = Abrir(R,
                   "SELECT IF(VendaMultiplasTarifas = 0, 0, 1) AS VendaMultiplasTarifas FROM Horario WHERE Id = :Horario_Id",
                   {{"Horario_Id", Horario_Id}});
    return !q->IsEmpty() && q->FieldByName("VendaMultiplasTarifas").AsInteger() == 1;
}

std::string TSMEvento::CategoriaSAT_Lista(std::int32_t MapaPoltrona_Id)
{
    auto q = Abrir(R, "SELECT Func_ViagemMapaPoltrona_Categoria(:MapaPoltrona_Id) AS CategoriaSAT_Lista",
                   {{"MapaPoltrona_Id", MapaPoltrona_Id}});
    return q->IsEmpty() ? std::string() : q->FieldByName("CategoriaSAT_Lista").AsString();
}

std::string TSMEvento::CategoriaSATConvencional()
{
    // GROUP_CONCAT joins the codes with commas, in no guaranteed order since none is given. With
    // no conventional type the query still returns one row, holding NULL.
    auto q = Abrir(R,
                   "SELECT GROUP_CONCAT(CategoriaSAT) AS CategoriaConvencional FROM TipoVeiculo WHERE Convencional = 1",
                   {});
    return q->IsEmpty() ? std::string() : q->FieldByName("CategoriaConvencional").AsString();
}

std::string TSMEvento::CategoriaSetText(const std::string& Text)
{
    // The typed text is trimmed and zero-filled to two characters before the lookup, so " 5" finds
    // category "05".
    auto q = Abrir(R, kDescricaoReduzida,
                   {{"CategoriaSAT", StrZero(rtl::Trim(Text), 2)}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao_Reduzida").AsString();
}

rtl::Variant TSMEvento::TipoVeiculoSetText(std::int32_t TipoVeiculo_Id)
{
    // The callback captures the id by reference, which holds because it is used within this call;
    // it supplies the error text naming the id.
    return PacoteValidado("SELECT Descricao_Empresa, CategoriaSAT FROM TipoVeiculo WHERE Id = :Id",
                          {{"Id", TipoVeiculo_Id}},
                          [&] { GerarErroFmt("Tipo de veículo não cadastrado ou indisponível: %d", {TipoVeiculo_Id}); });
}

std::string TSMEvento::TipoVeiculo_DescricaoReduzida(const std::string& CategoriaSAT)
{
    // An empty category skips the database. Any other is matched without trimming or padding, so
    // "5" does not find "05" here.
    if (CategoriaSAT.empty()) return {};
    auto q = Abrir(R, kDescricaoReduzida,
                   {{"CategoriaSAT", CategoriaSAT}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao_Reduzida").AsString();
}

// Gives 0 both for an empty category and for one with no vehicle type, so the two cases look alike
// to the caller.
std::int32_t TSMEvento::TipoVeiculo_Id(const std::string& CategoriaSAT)
{
    if (CategoriaSAT.empty()) return 0;
    auto q = Abrir(R, "SELECT Id FROM TipoVeiculo WHERE CategoriaSAT = :CategoriaSAT LIMIT 1",
                   {{"CategoriaSAT", CategoriaSAT}});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

std::string TSMEvento::VeiculoPlaca(const std::string& VeiculoCodigo)
{
    auto q = Abrir(R, "SELECT Placa FROM Veiculo WHERE Codigo = :Codigo LIMIT 1", {{"Codigo", VeiculoCodigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Placa").AsString();
}
