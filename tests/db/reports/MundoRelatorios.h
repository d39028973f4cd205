#pragma once
// Report definitions of the report tests (Codigo 9550101…, Numero 9550101…), shared by the database
// and the end-to-end tests. Report 9550101 "Vendas por agência" has a data source longer than 150 characters,
// Traco set, Cabecalho clear and Bloqueio NULL; its fields: 1 Agencia (printed, bold), 2 Valor
// (totalled, right-aligned), and field 2 stored twice.
#include <string>

namespace relatorios {

inline const std::string kFonteLonga = "SELECT Seccionamento.Codigo AS Agencia, SUM(VendaPagamento.Valor) AS Valor"
                                     " FROM Venda JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
                                     " JOIN VendaPagamento ON VendaPagamento.Venda_Id = Venda.Id GROUP BY 1";

inline const char* const kLimpar =
    "DELETE FROM Geralst WHERE Codigo = 9550101; DELETE FROM Geradet WHERE Relatorio = 9550101";

inline const std::string kMundo =
    "INSERT INTO Geralst (Codigo, Numero, Titulo, SubTitulo, Alias, `SQL`, LPP, Formulario, Fonte, FonteQuebra1,"
    " FonteQuebra2, FonteQuebra3, FonteQuebra4, FonteQuebra5, LinDetalhe, LinQuebra1, LinQuebra2, LinQuebra3, LinRodape,"
    " Traco, QteColunas, Quebra1, Quebra2, Quebra3, Quebra4, Quebra5, Quebra6, Quebra7, Quebra8, NewPage1, NewPage2,"
    " NewPage3, Espaco1, Espaco2, Espaco3, Cabecalho, QtdLinhas, TotalLinhas, TituloColunaQuebra1, TituloColunaQuebra2,"
    " TituloColunaQuebra3, RepeteQuebraPagina1, RepeteQuebraPagina2, RepeteQuebraPagina3, Documento, ImpRodape1,"
    " ImpRodape2, ImpRodape3, ImpRodape4, Bloqueio) VALUES"
    " (9550101, 9550101, 'Vendas por agência', 'Resumo do dia', 'qryVendas', '" + kFonteLonga + "', 66, 1, 10,"
    "  11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 1, 80, 'Agencia', 'Linha', '', '', '', '', '', 'Fim', 1, 0, NULL,"
    "  1, 2, 3, 0, 60, 62, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, NULL);"
    " INSERT INTO Geradet (Relatorio, Ordem, NomeCampo, TituloCampo, MascCampo, SizeCampo, Linha, Coluna, Imprimir,"
    " Totalizar, Tipo, Contar, Negrito, Italico, Centralizado, Direita, Cor, Quebra) VALUES"
    " (9550101, 1, 'Agencia', 'Agência', '', 4, 1, 1, 1, 0, 'Texto', 'N', 1, 0, 0, 0, 0, 1),"
    " (9550101, 2, 'Valor', 'Valor vendido', '#,##0.00', 12, 1, 40, 1, 1, 'Valor', 'S', 0, 1, NULL, 1, 255, 0),"
    " (9550101, 2, 'Valor', 'Valor vendido', '#,##0.00', 12, 1, 40, 1, 1, 'Valor', 'S', 0, 1, NULL, 1, 255, 0)";

} // namespace relatorios
