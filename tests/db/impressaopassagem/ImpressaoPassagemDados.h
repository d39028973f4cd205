#pragma once
// The rows the single-ticket print, discount receipt and reprint tests share (ids 9590000..9599999):
//   - agencies 9591 (Lages, state YS, ICMS 12 %) and 9592 (Curitiba, state YP, ICMS 17,5 %), terminal
//     9590001 with the printer IMP-959 for the computerised form FPN/1 (template 9590001, numbers 1 to
//     99: TipoPagamento, ICMS, DescricaoSAT); FPM/1 is a form not computerised; company 00959;
//   - sale 9590010 (agency 9591, client with CPF, seller F959 "Vendedor Recibo", user vend959): forms
//     FPN 11 (fare 100, Efetivo 10 and Recurso 5 recorded on 5 March 2024, passenger person 9590005)
//     and FPN 12 (fare 33,33, boarding at 9592), sold together as outbound and return; paid by a credit
//     card 60 (VIA A) then a debit card 73,33 (VIA B);
//   - sale 9590020: a free senior FPN 21, a paying FPM 22 (50, cash), a free senior FPN 23;
//   - sale 9590030 without items; sale 9590040: form FPN 41 whose ticket does not exist;
//   - sale 9590050 (agency 9592, no client): BPe 51 and fiscal-printer 52, each with a discount
//     recorded on 1 December 2023;
//   - sale 9590060 (agency 9592) not confirmed: FPN 61 (fare 100);
//   - reprint tickets FPN 81 (web sale "15", fare 80), FPN 82 (free "11"), FPN 83 (free "11" with a
//     boarding fee), all of the confirmed sale 9590080;
//   - card-settlement prints (BPe of company 00959, its BPe issuer "Emissora 959"): sale 9590100, BPe 101
//     (60) and 102 (40) settled in cash (plan 10, 50) and by credit card in 3 (plan 14, 50, VISA959,
//     authorisation " " so the receipt NSU NSUC959); sale 9590110 without plans, BPe 111 (30) and a free
//     senior 112 after it, paid cash 10 and by card 20 (VIA C); sale 9590120: BPe 121 on plan 39 without
//     a card settlement; sale 9590140: a free BPe 141 of the promotional kind Q9;
//   - tourism voucher, sale 9590130 (no client): other-company tickets 131 (14:30, category Y9 "leito",
//     a discount of 5) and 133 (09:00, no category), and 132 boarding at an agency that does not exist;
//   - settings OutrosTributos 0, the Curitiba turnstile off.
#include <string>

namespace impressaopassagemtest {

inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM MyOrb.DescontoItem WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM MyOrb.Desconto WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM PassagemVendaCasada WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaPagamentoItem WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Seccionamentopdv WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM UF WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM PessoaFuncionario WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ProdutoImpressora WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Formulario WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM FormularioCampo WHERE Formulario_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ProdutoFormulario WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ALP WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM AlpRecebimento WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM ALPPlanoAcerto WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaItemTerceiro WHERE Venda_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM PlanoAcertoTEF WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM AcertoTEF WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM BandeiraTEF WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM BPeEmpresa WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM TipoVeiculo WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM TipoBilhete WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM VendaBilhete WHERE Id BETWEEN 9590000 AND 9599999;"
    " DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'HabilitarQRCodeCatracaCuritiba');";

inline constexpr int kTerminal = 9590001;

// A legacy ticket of company 00959: id, model (unpadded, 3 letters), number, fare, type, boarding stop,
// boarding fee.
inline std::string Passagem(int id, const std::string& modelo, int numero, const std::string& tarifa,
                            const std::string& tipo = "01", const std::string& embarque = "9591",
                            const std::string& taxa = "0")
{
    std::string bilhete = std::to_string(numero);
    bilhete = std::string(10 - bilhete.size(), '0') + bilhete;
    return "(" + std::to_string(id) + ", '00959', '00959', '       " + modelo + "', '    1', '" + bilhete +
           "', '2027-06-01 09:30:00', '2027-06-01', '2027-06-10', '08:00:00', '2027-06-10', '08:15:00', 'L959', '1',"
           " '01', '10', '9591', '9592', '" + embarque + "', '9592', " + tarifa + ", 1.5, " + taxa +
           ", 2, 3, '9591', 'S959', '" + tipo + "', 'N', 'Passageiro " + std::to_string(id) + "', 'RG" +
           std::to_string(id) + "', 'SSP', '4899" + std::to_string(id) + "')";
}

inline const std::string kColunas =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, HorInic,"
    " Viagem, HorPart, CodLin, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb,"
    " Balsa, Pedagio, CodAgExt, Operador, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone) VALUES ";

inline const std::string kDados = kLimpar +
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9590001, 'Estado Lages', 'YS', 12),"
    "  (9590002, 'Estado Curitiba', 'YP', 17.5);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9590001, 'Lages', 9590001), (9590002, 'Curitiba', 9590002);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES"
    "  (9590001, '9591', 'Agência Lages', 9590001), (9590002, '9592', 'Agência Curitiba', 9590002);"
    " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (9590001, 9590001, 'Caixa 959');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '0'), ('HabilitarQRCodeCatracaCuritiba', 'N');"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9590001, 'Viação Impressão', 'Impressão 959'),"
    "  (9590005, 'Passageiro Pessoa', NULL), (9590006, 'cliente do recibo', NULL), (9590007, 'Vendedor Recibo', NULL);"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9590006, '12345678901');"
    " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES (9590007, 9590007, 'F959', 'S959');"
    " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (9590001, 'vend959', 'Vendedor Recibo');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9590001, '00959', 9590001);"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9590001, 'FPN'), (9590002, 'FPM');"
    " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9590001, '1');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES"
    "  (9590001, 'FPN959', 'Formulário informatizado', 9590001, 'Impresso'),"
    "  (9590002, 'FPM959', 'Formulário manual', 9590001, 'Impresso');"
    " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
    "  VALUES (9590001, 9590001, 9590001, 9590001, 1), (9590002, 9590002, 9590002, 9590001, 0);"
    " INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora)"
    "  VALUES (9590001, 9590001, 9590001, 'IMP-959');"
    " INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP) VALUES (9590001, 'Bilhete 959', 600, 800, '66');"
    " INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal)"
    "  VALUES (9590001, 9590001, 9590001, 1, 99);"
    " INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda, FonteTamanho, FonteNegrito,"
    "   FonteItalico, FonteSublinhado, Imprimir, Prefixo, Sufixo, FormatarValor) VALUES"
    "  (9590001, 9590001, 'TipoPagamento', 10, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
    "  (9590002, 9590001, 'ICMS', 20, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
    "  (9590003, 9590001, 'DescricaoSAT', 30, 0, 8, 0, 0, 0, 1, NULL, NULL, 0);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, Pessoa_Id_Cliente, Pessoa_Id_Vendedor, Usuarios_Id,"
    "  DataRegistro, HoraRegistro) VALUES"
    "  (9590010, 9590001, 1, 9590006, 9590007, 9590001, '2027-06-01', '09:31:00'),"
    "  (9590020, 9590001, 1, NULL, 9590007, 9590001, '2027-06-01', '09:32:00'),"
    "  (9590030, 9590001, 1, NULL, NULL, NULL, NULL, NULL), (9590040, 9590001, 1, NULL, NULL, NULL, NULL, NULL),"
    "  (9590050, 9590002, 1, NULL, 9590007, NULL, NULL, NULL), (9590060, 9590002, 0, NULL, NULL, NULL, NULL, NULL),"
    "  (9590080, 9590001, 1, NULL, NULL, NULL, NULL, NULL);" +
    kColunas + Passagem(9590011, "FPN", 11, "100") + "," + Passagem(9590012, "FPN", 12, "33.33", "01", "9592") + "," +
    Passagem(9590021, "FPN", 21, "0", "11") + "," + Passagem(9590022, "FPM", 22, "50") + "," +
    Passagem(9590023, "FPN", 23, "0", "11") + "," + Passagem(9590051, "BPE", 51, "40") + "," +
    Passagem(9590052, "ECF", 52, "40") + "," + Passagem(9590061, "FPN", 61, "100") + "," +
    Passagem(9590081, "FPN", 81, "80", "15") + "," + Passagem(9590082, "FPN", 82, "0", "11") + "," +
    Passagem(9590083, "FPN", 83, "0", "11", "9591", "4.5") + "," + Passagem(9590101, "BPE", 101, "60") + "," +
    Passagem(9590102, "BPE", 102, "40") + "," + Passagem(9590111, "BPE", 111, "30") + "," +
    Passagem(9590112, "BPE", 112, "0", "11") + "," + Passagem(9590121, "BPE", 121, "10") + "," +
    Passagem(9590141, "BPE", 141, "0", "Q9") + "," + Passagem(9590131, "TUR", 131, "100") + "," +
    Passagem(9590132, "TUR", 132, "50", "01", "9999") + "," + Passagem(9590133, "TUR", 133, "20") + ";" +
    // Free tickets without fees: no toll or ferry.
    " UPDATE MyOrb.MSGPA50 SET Balsa = 0, Pedagio = 0 WHERE Id IN (9590082, 9590083, 9590112, 9590141);"
    " UPDATE MyOrb.MSGPA50 SET HorPart = '14:30:00', Categ = 'Y9', Poltrona = '05' WHERE Id = 9590131;"
    " UPDATE MyOrb.MSGPA50 SET HorPart = '09:00:00', Categ = 'Y8', Poltrona = '07' WHERE Id = 9590133;"
    " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, Pessoa_Id_Vendedor) VALUES (9590100, 9590001, 1, 9590007),"
    "  (9590110, 9590001, 1, 9590007), (9590120, 9590001, 1, 9590007), (9590130, 9590001, 1, 9590007),"
    "  (9590140, 9590001, 1, 9590007);"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9590101, 9590100, 9590101),"
    "  (9590102, 9590100, 9590102), (9590111, 9590110, 9590111), (9590112, 9590110, 9590112),"
    "  (9590121, 9590120, 9590121), (9590141, 9590140, 9590141);"
    " INSERT INTO VendaItemTerceiro (Id, Venda_Id, MSGPA50_Id) VALUES (9590131, 9590130, 9590131),"
    "  (9590132, 9590130, 9590132), (9590133, 9590130, 9590133);"
    " INSERT INTO MyOrb.DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (9590131, 9590001, '00959', 'TUR', '1', '0000000131', 'Efetivo', 5);"
    " INSERT INTO TipoVeiculo (Id, Descricao_Reduzida, CategoriaSAT) VALUES (9590001, 'leito', 'Y9');"
    " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (9590001, 'Q9', 'Promoção 959');"
    " INSERT INTO VendaBilhete (Id, TipoBilhete_Id, Confirmado) VALUES (9590001, 9590001, 1);"
    " INSERT INTO BPeEmpresa (Id, Codigo, CNPJ, RazaoSocial, NomeFantasia, TAR, Localidade_Id)"
    "  VALUES (9590001, '00959', '11222333000144', 'Emissora 959 Ltda', 'Emissora 959', 'TAR959', 9590001);"
    " INSERT INTO BandeiraTEF (Id, Descricao) VALUES (9590001, 'VISA959');"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago) VALUES (9590101, 10, 50, 50),"
    "  (9590102, 14, 50, 50), (9590121, 39, 10, 10);"
    " INSERT INTO VendaPlanoAcerto (Id, Venda_Id, PlanoAcerto_Id) VALUES (9590101, 9590100, 9590101),"
    "  (9590102, 9590100, 9590102), (9590121, 9590120, 9590121);"
    " INSERT INTO AcertoTEF (Id, BandeiraTEF_Id, NSU, CodigoAutorizacao, NSUComprovante, QtdParcela, Comprovante1Via,"
    "  Comprovante2Via, Valor) VALUES (9590102, 9590001, 'NSU959', ' ', 'NSUC959', 3, 'TEF 1', 'TEF 2', 50);"
    " INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (9590102, 9590102, 9590102);"
    // Receipt codes: voucher 9590001 has one recorded, voucher 9590002 only the card settlement.
    " INSERT INTO AlpRecebimento (Id, ALP_Id, CodigoRecebimento) VALUES (9590001, 9590001, 'REC959');"
    " INSERT INTO ALPPlanoAcerto (Id, ALP_Id, PlanoAcerto_Id) VALUES (9590002, 9590002, 9590102);"
    // Voucher 9590002 pays on one credit plan of 50 (no web transaction).
    " INSERT INTO ALP (Id) VALUES (9590002);"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9590111, 9590110, 'Dinheiro', 10),"
    "  (9590112, 9590110, 'Cartão de crédito', 20);"
    " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, CartaoBandeira, Comprovante1Via,"
    "  Comprovante2Via) VALUES (9590112, 9590112, 'Crédito', 2, 'VISA', 'VIA C 1', 'VIA C 2');" +
    " UPDATE MyOrb.MSGPA50 SET Sentido = '2' WHERE Id = 9590012;"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (9590011, 9590005);"
    " INSERT INTO PassagemVendaCasada (Id, Passagem_Id_Ida, Passagem_Id_Volta) VALUES (9590001, 9590011, 9590012);"
    " INSERT INTO MyOrb.Desconto (Id, Agencia, DataGravacao, HoraGravacao) VALUES"
    "  (9590001, '9591', '2024-03-05', '10:00:00'), (9590002, '9592', '2023-12-01', '10:00:00'),"
    "  (9590003, '9592', '2023-12-01', '10:00:00');"
    " INSERT INTO MyOrb.DescontoItem (Id, Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (9590011, 9590001, '00959', 'FPN', '1', '0000000011', 'Efetivo', 10),"
    "  (9590012, 9590001, '00959', 'FPN', '1', '0000000011', 'Recurso', 5),"
    "  (9590051, 9590002, '00959', 'BPE', '1', '0000000051', 'Efetivo', 4),"
    "  (9590052, 9590003, '00959', 'ECF', '1', '0000000052', 'Efetivo', 6);"
    " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (9590011, 9590001, 11), (9590012, 9590001, 12),"
    "  (9590021, 9590001, 21), (9590022, 9590002, 22), (9590023, 9590001, 23), (9590041, 9590001, 41),"
    "  (9590061, 9590001, 61);"
    " INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES"
    "  (9590011, 9590010, 9590011, 9590011), (9590012, 9590010, 9590012, 9590012),"
    "  (9590021, 9590020, 9590021, 9590021), (9590022, 9590020, 9590022, 9590022),"
    "  (9590023, 9590020, 9590023, 9590023), (9590041, 9590040, 9590041, 9590041),"
    "  (9590061, 9590060, 9590061, 9590061);"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9590051, 9590050, 9590051);"
    " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (9590052, 9590050, 9590052);"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9590011, 9590010, 'Cartão de crédito', 60),"
    "  (9590012, 9590010, 'Cartão de débito', 73.33), (9590020, 9590020, 'Dinheiro', 50),"
    "  (9590080, 9590080, 'Dinheiro', 80);"
    " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, CartaoBandeira, Comprovante1Via,"
    "  Comprovante2Via) VALUES (9590011, 9590011, 'Crédito', 1, 'VISA', 'VIA A 1', 'VIA A 2'),"
    "  (9590012, 9590012, 'Débito', 1, 'ELO', 'VIA B 1', 'VIA B 2');";

} // namespace impressaopassagemtest
