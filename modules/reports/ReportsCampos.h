/*
 * Declares two constant tables that describe, one entry per field, the name and type of what the
 * report packets carry. Code that builds or checks a packet can walk a table instead of repeating
 * the names. Both tables are inline constexpr, so all sources including the header share one
 * definition.
 */
#pragma once
// The two packets of the report definitions, field by field (the client's contract): the header of a
// report and its field definitions. The tests read the same tables.
#include "platform/data/CampoPacote.h"

namespace reports {

using data::ftInteger;
using data::ftString;

// Text fields carry a third number and integer fields leave it out. The numbered families differ
// in length: Quebra runs to 8, FonteQuebra to 5, ImpRodape to 4 and LinQuebra to 3, so one loop
// limit does not fit them all.
inline constexpr data::TCampoPacote kCamposRelatorio[] = {
    {"Codigo", ftInteger},
    {"Numero", ftInteger},
    {"Titulo", ftString, 150},
    {"SubTitulo", ftString, 150},
    {"Alias", ftString, 80},
    {"SQL", ftString, 150},
    {"LPP", ftInteger},
    {"Formulario", ftInteger},
    {"Fonte", ftInteger},
    {"FonteQuebra1", ftInteger},
    {"FonteQuebra2", ftInteger},
    {"FonteQuebra3", ftInteger},
    {"FonteQuebra4", ftInteger},
    {"FonteQuebra5", ftInteger},
    {"LinDetalhe", ftInteger},
    {"LinQuebra1", ftInteger},
    {"LinQuebra2", ftInteger},
    {"LinQuebra3", ftInteger},
    {"LinRodape", ftInteger},
    {"Traco", ftString, 30},
    {"QteColunas", ftInteger},
    {"Quebra1", ftString, 30},
    {"Quebra2", ftString, 30},
    {"Quebra3", ftString, 30},
    {"Quebra4", ftString, 30},
    {"Quebra5", ftString, 30},
    {"Quebra6", ftString, 30},
    {"Quebra7", ftString, 30},
    {"Quebra8", ftString, 30},
    {"NewPage1", ftInteger},
    {"NewPage2", ftInteger},
    {"NewPage3", ftInteger},
    {"Espaco1", ftInteger},
    {"Espaco2", ftInteger},
    {"Espaco3", ftInteger},
    {"Cabecalho", ftString, 10},
    {"QtdLinhas", ftInteger},
    {"TotalLinhas", ftInteger},
    {"TituloColunaQuebra1", ftInteger},
    {"TituloColunaQuebra2", ftInteger},
    {"TituloColunaQuebra3", ftInteger},
    {"RepeteQuebraPagina1", ftInteger},
    {"RepeteQuebraPagina2", ftInteger},
    {"RepeteQuebraPagina3", ftInteger},
    {"Documento", ftInteger},
    {"ImpRodape1", ftInteger},
    {"ImpRodape2", ftInteger},
    {"ImpRodape3", ftInteger},
    {"ImpRodape4", ftInteger},
    {"Bloqueio", ftInteger},
};

// Tipo and Contar are text, although neighbours such as Imprimir and Totalizar are integers.
inline constexpr data::TCampoPacote kCamposCampos[] = {
    {"Relatorio", ftInteger},
    {"Ordem", ftInteger},
    {"NomeCampo", ftString, 80},
    {"TituloCampo", ftString, 150},
    {"MascCampo", ftString, 60},
    {"SizeCampo", ftInteger},
    {"Linha", ftInteger},
    {"Coluna", ftInteger},
    {"Imprimir", ftInteger},
    {"Totalizar", ftInteger},
    {"Tipo", ftString, 10},
    {"Contar", ftString, 10},
    {"Negrito", ftInteger},
    {"Italico", ftInteger},
    {"Centralizado", ftInteger},
    {"Direita", ftInteger},
    {"Cor", ftInteger},
    {"Quebra", ftInteger},
};

} // namespace reports
