#pragma once
// The rows the sale print tests share (ids 9500000..9509999):
//   - agencies 9501 (origin, the issuing agency), 9502 (destination), 9503 (with one stocked boarding
//     ticket, TICKET-9503) and the terminal 0209 (turnstile installation CWB95, a batch of terminal
//     boarding tickets that the concurrency test fills), one state XQ (ICMS 12 %);
//   - company 95's tickets on line L95 boarding at 9501 unless said, BPe model "BPE", series 1:
//     sale 9500010: BPe 60 and 40, cash 100; sale 9500020: three BPe of 10, cash 10;
//     sale 9500030: two BPe of 50, cash 50 and a MASTERCARD credit card 50 in 2 (NSU95, AUT95);
//     sale 9500040: a senior's BPe of fare 0, no payment; sale 9500050: a BPe of fare 0 type 01, cash 10;
//     sale 9500060: the form FRM/1 number 61 (not computerised), fare 30, cash 30;
//     sale 9500065: a senior's free ticket on the computerised form FRI/1 number 65 (template 9500001
//     of two fields for numbers 1 to 500);
//     sale 9500070, not confirmed: the form number 71 boarding at 9503 and the form number 72 whose
//     ticket does not exist; sale 9500080, not confirmed, without items; sale 9500090: a BPe of 10.25
//     to 9504 (state XR, ICMS equivalence 10 % from XQ) whose complement gives no ICMS rate;
//   - the settings OutrosTributos 0, the Curitiba turnstile on for CWB95, its terminal boarding
//     tickets on, the electronic turnstile by boarding agency.
#include <string>

namespace impressaovendatest {

inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM VendaPagamentoItem WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9500000 AND 9509999 OR Codigo IN ('9501', '9502', '9503', '9504', '0209');"
    " DELETE FROM Localidade WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM UF WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM ICMSUFEquivalencia WHERE UF_Origem = 'XQ';"
    " DELETE FROM Produto WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM TicketEmbarque WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM Formulario WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM FormularioCampo WHERE Formulario_Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM ProdutoFormulario WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM TicketEmbarqueEstoque WHERE Id BETWEEN 9500000 AND 9509999;"
    " DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'HabilitarQRCodeCatracaCuritiba',"
    "  'ListaCodigoInstalacaoANTTCatracaCuritiba', 'HabilitarCodigoBarraCatracaCuritiba',"
    "  'HabilitarCatracaEletronicaEmitente');";

// A legacy ticket of company 95: id, model (padded), number, fare, ticket type, boarding stop.
inline std::string Passagem(int id, const std::string& modelo, const std::string& bilhete, const std::string& tarifa,
                     const std::string& tipo = "01", const std::string& embarque = "9501")
{
    return "(" + std::to_string(id) + ", '00095', '00095', '" + modelo + "', '    1', '" + bilhete +
           "', '2027-06-01', '2027-06-01', '2027-06-10', '08:00:00', '2027-06-10', '08:00:00', 'L95', '1', '01',"
           " '10', '9501', '9502', '" + embarque + "', '9502', " + tarifa + ", 0, 0, 0, 0, '9501', 'S95', '" + tipo +
           "', 'N', 'Passageiro " + std::to_string(id) + "')";
}

inline const std::string kColunas =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, HorInic,"
    " Viagem, HorPart, CodLin, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb,"
    " Balsa, Pedagio, CodAgExt, Operador, TipoBilh, SitBilh, NomePass) VALUES ";

inline std::string Bpe(int id, const std::string& tarifa, const std::string& tipo = "01", const std::string& embarque = "9501")
{
    return Passagem(id, "       BPE", "00" + std::to_string(id), tarifa, tipo, embarque);
}

inline const std::string kDados = kLimpar +
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9500001, 'Estado Impressão', 'XQ', 12),"
    "  (9500002, 'Outro Estado', 'XR', 7);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9500001, 'Cidade Impressão', 9500001),"
    "  (9500002, 'Cidade Vizinha', 9500002);"
    " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('XQ', 'XR', 10);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, CodigoInstalacaoANTT) VALUES"
    "  (9500001, '9501', 'Origem Impressão', 9500001, NULL), (9500002, '9502', 'Destino Impressão', 9500001, NULL),"
    "  (9500003, '9503', 'Embarque Estoque', 9500001, NULL), (9500009, '0209', 'Terminal', 9500001, 'CWB95'),"
    "  (9500004, '9504', 'Destino Vizinho', 9500002, NULL);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '0'), ('HabilitarQRCodeCatracaCuritiba', 'S'),"
    "  ('ListaCodigoInstalacaoANTTCatracaCuritiba', 'CWB95'), ('HabilitarCodigoBarraCatracaCuritiba', 'S'),"
    "  ('HabilitarCatracaEletronicaEmitente', 'N');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (9500010, 9500001, 1), (9500020, 9500001, 1),"
    "  (9500030, 9500001, 1), (9500040, 9500001, 1), (9500050, 9500001, 1), (9500060, 9500001, 1),"
    "  (9500065, 9500001, 1), (9500070, 9500001, 0), (9500080, 9500001, 0), (9500090, 9500001, 1);" +
    kColunas + Bpe(9500011, "60") + "," + Bpe(9500012, "40") + "," + Bpe(9500021, "10") + "," + Bpe(9500022, "10") +
    "," + Bpe(9500023, "10") + "," + Bpe(9500031, "50") + "," + Bpe(9500032, "50") + "," + Bpe(9500041, "0", "11") +
    "," + Bpe(9500051, "0") + "," + Passagem(9500061, "       FRM", "0000000061", "30") + "," +
    Passagem(9500071, "       FRM", "0000000071", "30", "01", "9503") + "," +
    Passagem(9500066, "       FRI", "0000000065", "0", "11") + "," + Bpe(9500091, "10.25") + ";" +
    " UPDATE MyOrb.MSGPA50 SET CodDes = '9504', Desemb = '9504' WHERE Id = 9500091;"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaTipo, ICMSPercentagem)"
    "  VALUES (9500091, 10.25, 'Normal', 0);" +
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9500011, 9500010, 9500011),"
    "  (9500012, 9500010, 9500012), (9500021, 9500020, 9500021), (9500022, 9500020, 9500022),"
    "  (9500023, 9500020, 9500023), (9500031, 9500030, 9500031), (9500032, 9500030, 9500032),"
    "  (9500041, 9500040, 9500041), (9500051, 9500050, 9500051), (9500091, 9500090, 9500091);"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9500010, 9500010, 'Dinheiro', 100),"
    "  (9500020, 9500020, 'Dinheiro', 10), (9500030, 9500030, 'Dinheiro', 50),"
    "  (9500031, 9500030, 'Cartão de crédito', 50), (9500050, 9500050, 'Dinheiro', 10),"
    "  (9500060, 9500060, 'Dinheiro', 30);"
    " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, CartaoBandeira, Comprovante1Via,"
    "  Comprovante2Via, AutorizacaoCodigo, ComprovanteNSU) VALUES"
    "  (9500031, 9500031, 'Crédito', 2, 'MASTERCARD', 'VIA CLIENTE 95', 'VIA LOJA 95', 'AUT95', 'NSU95');"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9500001, 'FRM'), (9500002, 'FRI');"
    " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9500001, '1');"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9500001, 'Empresa Impressão', 'Impressão');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9500001, '00095', 9500001);"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9500001, 'P95', 'Formulário 95',"
    "  9500001, 'Impresso');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9500002, 'P95I',"
    "  'Formulário informatizado', 9500001, 'Impresso');"
    " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
    "  VALUES (9500001, 9500001, 9500001, 9500001, 0), (9500002, 9500002, 9500002, 9500001, 1);"
    " INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP) VALUES (9500001, 'Formulário 95', 600, 800, '66');"
    " INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda) VALUES"
    "  (9500001, 9500001, 'NomePassageiro', 10, 10), (9500002, 9500001, 'TipoPagamento', 20, 10);"
    " INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal)"
    "  VALUES (9500001, 9500002, 9500001, 1, 500);"
    " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (9500061, 9500001, 61), (9500071, 9500001, 71),"
    "  (9500072, 9500001, 72), (9500066, 9500002, 65);"
    " INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (9500061, 9500060, 9500061, 9500061),"
    "  (9500071, 9500070, 9500071, 9500071), (9500072, 9500070, 9500072, 9500072), (9500066, 9500065, 9500066, 9500066);"
    // A stocked boarding ticket at 9503 (bound by the boarding-fee step of the form ticket 9500071).
    " INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado)"
    "  VALUES (9500003, 0, 9500003, 1), (9500009, 0, 9500009, 1);"
    " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket, Passagem_Id, Numero)"
    "  VALUES (9500003, 9500003, 'TICKET-9503', NULL, NULL);";

} // namespace impressaovendatest
