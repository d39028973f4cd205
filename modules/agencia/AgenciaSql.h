#pragma once
// The statements of the boarding list that a benchmark also runs on the bare client, beside the
// method: the closed-boarding refusal, the release of lapsed locks and the passenger list. Their
// values are ":Nome" parameters (Embarque_Codigo, Linha_Codigo, Horario_Sentido, Sentido, Viagem,
// Saida, HorInic).
#include <string>

namespace agencia {

extern const char* const kSqlEmbarqueFechado;
extern const char* const kSqlAjustarBloqueados;
extern const std::string kSqlListaEmbarque;

} // namespace agencia
