// TSMVendas: whether a special seat is still free on a departure, as the stored functions decide it
// (their counts are written in db/routines/ZGV/Func_VerificaPoltronaEspecial*.sql).
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The eight arguments in the functions' order: line, direction, origin, destination, date, time, kind
// (or ticket type), quantity.
const char* const kSqlPoltronaEspecial =
    "SELECT Func_VerificaPoltronaEspecial(:Linha_Codigo, :Sentido, :CodOrigem, :CodDestino, :DataSaida,"
    " :HoraSaida, :Tipo, :QtdOfertada)";
const char* const kSqlPoltronaEspecialPorTipoBilhete =
    "SELECT Func_VerificaPoltronaEspecialPorTipoBilhete(:Linha_Codigo, :Sentido, :CodOrigem, :CodDestino,"
    " :DataSaida, :HoraSaida, :Tipo, :QtdOfertada)";

bool Disponivel(const char* sql, const std::string& Linha_Codigo, const std::string& Sentido, const std::string& Tipo,
                const std::string& CodOrigem, const std::string& CodDestino, rtl::TDateTime DataSaida,
                rtl::TDateTime HoraSaida, std::int32_t QtdOfertada)
{
    db::Query q;
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(sql);
    db::AssignParams(q.Params(), {{"Linha_Codigo", Linha_Codigo},
                                  {"Sentido", Sentido},
                                  {"CodOrigem", CodOrigem},
                                  {"CodDestino", CodDestino},
                                  {"DataSaida", rtl::FormatDateTime("yyyy-mm-dd", DataSaida)},
                                  {"HoraSaida", rtl::FormatDateTime("hh:nn", HoraSaida)},
                                  {"Tipo", Tipo},
                                  {"QtdOfertada", QtdOfertada}});
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsBoolean();
}

} // namespace

bool TSMVendas::VerificarPoltronaEspecial(const std::string& Linha_Codigo, const std::string& Sentido,
                                          const std::string& TipoGratuidade, const std::string& CodOrigem,
                                          const std::string& CodDestino, rtl::TDateTime DataSaida,
                                          rtl::TDateTime HoraSaida, std::int32_t QtdOfertada)
{
    return Disponivel(kSqlPoltronaEspecial, Linha_Codigo, Sentido, TipoGratuidade, CodOrigem, CodDestino, DataSaida,
                      HoraSaida, QtdOfertada);
}

bool TSMVendas::VerificaPoltronaEspecialPorTipoBilhete(const std::string& Linha_Codigo, const std::string& Sentido,
                                                       const std::string& TipoBilhete, const std::string& CodOrigem,
                                                       const std::string& CodDestino, rtl::TDateTime DataSaida,
                                                       rtl::TDateTime HoraSaida, std::int32_t QtdOfertada)
{
    return Disponivel(kSqlPoltronaEspecialPorTipoBilhete, Linha_Codigo, Sentido, TipoBilhete, CodOrigem, CodDestino,
                      DataSaida, HoraSaida, QtdOfertada);
}
