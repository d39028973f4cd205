#pragma once
// What the agency's trip reports share: the line's route as a text of agency codes and the route
// position of an agency, the header company, the line's extremes and the agency names.
#include "platform/rtl/DateTime.h"

#include <string>

namespace agencia {

// The codes of the agencies of the line's route in the direction ("Ida" or "Volta"), in kilometre
// order, each followed by "|".
std::string AgenciasRotaLinha(const std::string& Linha_Codigo, const std::string& Sentido);

// The 1-based character position of the agency's code in a route text (0 when absent). Only whole
// codes match: "02" is not found inside "0002|".
int PosicaoRota(const std::string& rota, const std::string& codigo);

struct Empresa {
    std::string Codigo, Nome;
};
Empresa EmpresaLinha(const std::string& Linha_Codigo);
Empresa EmpresaAnteriorLinha(const std::string& Linha_Codigo);

// The company of a report header and the companies whose tickets count: before the opening date of
// the new operator (parameter DataAberturaTARNELO) the line's previous company names the header;
// when the header company is the new operator (CodigoEmpresaTARNELO), the tickets of the line's
// current and previous companies both count.
struct EmpresaCabecalho {
    Empresa Cabecalho;
    std::string Bilhetes1, Bilhetes2;
};
EmpresaCabecalho EmpresaDoCabecalho(const std::string& Linha_Codigo, rtl::TDateTime DataSaida);

std::string OrigemDestinoLinha(const std::string& Linha_Codigo);
std::string OrigemDestinoLinhaTexto(const std::string& Linha_Codigo, int Sentido);
// The agency's name cut or padded with blanks to 30 characters; 30 blanks for an unknown code.
std::string NomeSeccionamento(const std::string& Codigo);
bool TrechoEstadual(const std::string& Origem, const std::string& Destino);

// Cuts a text to a field's width.
std::string Cortar(const std::string& texto, std::size_t largura);

} // namespace agencia
