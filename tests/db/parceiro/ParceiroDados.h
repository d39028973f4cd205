#pragma once
// The small partner world of the closing and commission tests: partner agencies 89501 "Z Parceira
// Norte" (state ZA) and 89502 "A Parceira Sul" (state ZB, ICMS 12 % between them), agency 89503 without
// a partner code, companies 89501 (code "89501", usual name "Alfa") and 89502 (code "89502", no usual
// name), the commission rules 89501..89504 and the sales of 2 and 3 March 2026. kMyOrb runs on the
// MyOrb schema, kZGV on ZGV; both empty the closing and commission tables first.
#include "tests/support/Cenario.h"

namespace parceirotest {

inline const char* const kMyOrb =
    "DELETE FROM MSGPA50 WHERE Id BETWEEN 89500 AND 89599;"
    " INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, CodOrig, CodDes, Tarifa, Seguro,"
    "  Pedagio, Balsa, TaxaEmb) VALUES"
    "  (89501, '89501', '0001', 'BPE       ', '1    ', '0000089501', 'N', 'NO', 'P951', 'P952', 100, 2, 3, 0, 5),"
    "  (89502, '89502', '0001', 'BPE', '1', '0000089502', 'N', 'NO', 'P951', 'P952', 33.33, 0.5, 0, 0, 1.17),"
    "  (89503, '89501', '0001', 'BPE', '1', '0000089503', 'C', 'NO', 'P951', 'P952', 80, 0, 0, 0, 0),"
    "  (89504, '89501', '0001', 'BPE', '1', '0000089504', 'N', 'NO', 'P952', 'P951', 50, 0, 0, 0, 2),"
    "  (89505, '89501', '0001', 'BPE', '1', '0000089505', 'N', 'NO', 'P951', 'P952', 60, 0, 0, 0, 0),"
    "  (89506, '89501', '0001', 'BPE', '1', '0000089506', 'N', 'NO', 'P951', 'P952', 70, 0, 0, 0, 0),"
    "  (89507, '89501', '0001', 'BPE', '1', '0000089507', 'N', 'NO', 'P951', 'P952', 20, 0, 0, 0, 0),"
    "  (89508, '89501', '0001', 'BPE', '1', '0000089508', 'N', 'NO', 'P951', 'P952', 90, 0, 0, 0, 0)";

inline const std::string kZGV =
    "DELETE FROM FechamentoParceiro; DELETE FROM FechamentoParceiroItem; DELETE FROM Comissao;"
    " DELETE FROM ComissaoMovimento; DELETE FROM ComissaoMovimentoPagamento; DELETE FROM ComissaoProcessamento;"
    " DELETE FROM ComissaoProcessamentoSeccionamento;"
    " DELETE FROM Venda WHERE Id BETWEEN 89500 AND 89599; DELETE FROM VendaItemBPe WHERE Id BETWEEN 89500 AND 89599;"
    " DELETE FROM VendaCancelamento WHERE Id BETWEEN 89500 AND 89599;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 89500 AND 89599 OR Codigo IN ('P951', 'P952', 'P953');"
    " UPDATE Seccionamento SET GlobusCodigoParceiro = NULL WHERE GlobusCodigoParceiro IS NOT NULL;"
    " DELETE FROM Localidade WHERE Id BETWEEN 89500 AND 89599; DELETE FROM UF WHERE Id BETWEEN 89500 AND 89599 OR Sigla IN ('ZA', 'ZB');"
    " DELETE FROM ICMSUFEquivalencia WHERE UF_Origem IN ('ZA', 'ZB');"
    " DELETE FROM Pessoa WHERE Id BETWEEN 89500 AND 89599; DELETE FROM PessoaEmpresa WHERE Id BETWEEN 89500 AND 89599"
    "  OR Codigo IN ('89501', '89502');"
    " DELETE FROM TipoBilhete WHERE Codigo = 'NO';"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (89501, 'Estado A', 'ZA'), (89502, 'Estado B', 'ZB');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (89501, 'Cidade A', 89501), (89502, 'Cidade B', 89502);"
    " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('ZA', 'ZB', 12), ('ZB', 'ZA', 12);"
    + korvane::test::Cenario()
          .Agencia(89501, "P951", "Z Parceira Norte").Com("Localidade_Id", 89501).Com("GlobusCodigoParceiro", "G951")
          .Agencia(89502, "P952", "A Parceira Sul").Com("Localidade_Id", 89502).Com("GlobusCodigoParceiro", "G952")
          .Agencia(89503, "P953", "Agência Própria").Com("Localidade_Id", 89501).Nulo("GlobusCodigoParceiro")
          .Sql() +
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (89501, 'Viação Alfa Transportes', 'Alfa'), (89502, 'Viação Beta', NULL);"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (89501, '89501', 89501), (89502, '89502', 89502);"
    " INSERT INTO TipoBilhete (Codigo, Descricao) VALUES ('NO', 'Normal');"
    // The agency's rule, the rule of company 89502 at that agency, the rule of every agency, and an
    // inactive rule of agency 89502 that would win if it counted.
    " INSERT INTO Comissao (Id, Descricao, Seccionamento_Id, Empresa_Id, DeduzirICMS, TipoCalculo, TipoRegra, ValorRegra, Ativo)"
    "  VALUES (89501, 'Norte 10% sem ICMS', 89501, NULL, 1, 'Tarifa', 'Percentual', 10, 1),"
    "  (89502, 'Beta 7,5% do total', 89501, 89502, 0, 'Total', 'Percentual', 7.5, 1),"
    "  (89503, 'Fixo por bilhete', NULL, NULL, 1, 'Tarifa', 'Valor', 3.5, 1),"
    "  (89504, 'Inativa', 89502, NULL, 0, 'Tarifa', 'Percentual', 50, 0);"
    // 2 March: a sale at each partner agency, one at the agency without a partner code, a cancelled
    // sale and an unconfirmed one; 3 March: one more sale at 89501.
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora, Usuarios_Id, DataOperacao) VALUES"
    "  (89501, 89501, 'Venda', 1, '2026-03-02 09:00', 89501, '2026-03-02'),"
    "  (89502, 89502, 'Venda', 1, '2026-03-02 10:00', 89501, '2026-03-02'),"
    "  (89503, 89503, 'Venda', 1, '2026-03-02 11:00', 89501, '2026-03-02'),"
    "  (89504, 89501, 'Venda', 1, '2026-03-02 12:00', 89501, '2026-03-02'),"
    "  (89505, 89501, 'Venda', 1, '2026-03-03 08:00', 89501, NULL),"
    "  (89506, 89501, 'Venda', 0, '2026-03-02 13:00', 89501, '2026-03-02');"
    " INSERT INTO VendaCancelamento (Id, Venda_Id) VALUES (89501, 89504);"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (89501, 89501, 89501), (89502, 89501, 89502),"
    "  (89503, 89501, 89503), (89504, 89502, 89504), (89505, 89503, 89505), (89506, 89504, 89506),"
    "  (89507, 89505, 89507), (89508, 89506, 89508)";

} // namespace parceirotest
