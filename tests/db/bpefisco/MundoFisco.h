/*
 * Holds the SQL that creates and removes everything a voucher's conversion reads, so that a test
 * can start each case from the same state. Preparar runs kLimpar and then Mundo, which points the
 * service's address at the given url; a test then changes single rows with its own UPDATE or
 * DELETE and converts. kLimpar must also take what the conversion itself writes, such as the new
 * ticket, its link, its sale item and the history notes. The ids and codes are fixed, so tests
 * sharing a database must not use this world at the same time.
 */
#pragma once
// The rows a voucher's conversion to BPe reads, shared by tests/db/bpefisco and tests/e2e/bpefisco:
// states QS (ICMS base of fare and boarding fee, equivalence 12 %) and QR (reduction 40: 40 % of the
// fare forms the base); agency 9530000 "95300" in QS with its issuer data (CNPJ, address, IBGE code),
// stop 9530001 "95301" in QS, stops 9530002 "95302" and 9530003 "95303" in QR; company "95300"
// (PessoaEmpresa 9530000) issuing BPe everywhere, its line "95300L"; the BPe numbering of the agency
// in QS and QR; sale 9530000 paid 50.00 cash and 50.00 debit ("Visa") for two vouchers 9530000 and
// 9530001 of fare 100.00 (sale items of the same ids), each with its complement. Every ticket,
// sale item, link, discount and history row of company "95300" is removed by kLimpar.
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace bpefisco {

// kLimpar and Mundo write this code out in their SQL, so a change here has to be made there as
// well. The agency has the same code, which is why "95300" also stands in agency columns.
inline const char* const kEmpresa = "95300";

// The order matters, because many rows can be found only through others. Access keys are reached
// through the sale items' ChaveAcesso, so the three BPe deletes come before VendaItemBPe; an item
// not yet issued has a null key and matches nothing. Links, complements and courtesies are reached
// through the company's tickets, and Desconto through its items, so each goes before the rows that
// lead to it. Tickets are matched by company and not by id, since a converted ticket gets a new
// id. Ticket types go by the "Fisco95" description, which spares types that were already there.
inline const char* const kLimpar =
    "DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave IN"
    "  (SELECT ChaveAcesso FROM VendaItemBPe WHERE Venda_Id = 9530000));"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id IN (SELECT Id FROM BPe.ChaveAcesso WHERE Chave IN"
    "  (SELECT ChaveAcesso FROM VendaItemBPe WHERE Venda_Id = 9530000));"
    " DELETE FROM BPe.ChaveAcesso WHERE Chave IN (SELECT ChaveAcesso FROM VendaItemBPe WHERE Venda_Id = 9530000);"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '95300')"
    "  OR Passagem_Id_Vinculada IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '95300');"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '95300');"
    " DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '95300');"
    " DELETE FROM BPeComplemento WHERE Passagem_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '95300');"
    " DELETE FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '95300');"
    " DELETE FROM CortesiaAutorizacao WHERE Id = 9530000;"
    " DELETE D FROM MyOrb.Desconto D JOIN MyOrb.DescontoItem I ON I.Desconto_Id = D.Id WHERE I.Empresa = '95300';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '95300';"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '95300';"
    " DELETE FROM VendaItemBPe WHERE Venda_Id = 9530000;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '95300';"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id IN (SELECT Id FROM VendaPagamento WHERE Venda_Id = 9530000);"
    " DELETE FROM VendaPagamento WHERE Venda_Id = 9530000;"
    " DELETE FROM Venda WHERE Id = 9530000;"
    " DELETE FROM Usuarios WHERE IdUser = 9530000;"
    " DELETE FROM BPeNumeracao WHERE Empresa = '95300';"
    " DELETE FROM BPeEmpresaEmitente WHERE PessoaEmpresa_Id = 9530000;"
    " DELETE FROM BPeEmpresa WHERE Id = 9530000;"
    " DELETE FROM PessoaEmpresa WHERE Id = 9530000;"
    " DELETE FROM Linha WHERE Id = 9530000;"
    " DELETE FROM TipoVeiculo WHERE Id = 9530000;"
    " DELETE FROM PessoaEndereco WHERE Pessoa_Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM UFBaseICMS WHERE UF_Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM ICMSUFEquivalencia WHERE UF_Origem IN ('QS', 'QR');"
    " DELETE FROM BPe.UF WHERE Sigla IN ('QS', 'QR');"
    " DELETE FROM UF WHERE Id BETWEEN 9530000 AND 9530009;"
    " DELETE FROM TipoBilhete WHERE Descricao LIKE 'Fisco95 %';"
    " DELETE FROM Parametro WHERE Nome IN ('ListaTipoBilheteBPe', 'OutrosTributos', 'InformarAgenciaVoucherBpe',"
    "  'PedagioAdicionalIntegrado', 'DadosContatoProconMT', 'InformacaoSAC', 'PercentMultaRemarcacao', 'SiteEmpresa',"
    "  'InformacoesAdicionaisVoucherBPe', 'HabilitaPAFBPeUF', 'VOUCHERMsgQRCODEEmbarqueRO')";

// The figures are chosen so that results can be checked by hand. In QS the fare of 100.00 is the
// whole base, and 12 % gives an ICMS of 12.00; in QR the base is 40 % of it, 40.00, which gives
// 4.80 and is reported as a reduction of 60 %. OutrosTributos '4,5' has a decimal comma and gives
// 4.50 on 100.00. The two payments of 50.00 are shared between the two vouchers, so one voucher's
// body carries 25.00 cash and 25.00 debit.
inline std::string Mundo(const std::string& url)
{
    using korvane::test::QuotedRaw;
    // Parents go in before the rows that name them: states, places, persons, stops, line, sale,
    // tickets, sale items. The url is set after kParametrosBPe, so it is the value that stays.
    // Numbering starts at 0, so the first BPe of the agency in QS is series 7, number 0000000001.
    // Travel dates count from the current day and stay three days ahead whenever the test runs.
    // The card details select their payment by its Tipo, because its id is not fixed here; that
    // text must match the one inserted just before. An existing ticket type keeps its own
    // description.
    return std::string(kParametrosBPe) + ";"
           " UPDATE Parametro SET Valor = " + QuotedRaw(url) + " WHERE Nome = 'ApiBPeHostHomologacao';"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('ListaTipoBilheteBPe', '01,03,08,11,12,17'),"
           "  ('OutrosTributos', '4,5'), ('InformarAgenciaVoucherBpe', 'S'), ('PedagioAdicionalIntegrado', 'N'),"
           "  ('DadosContatoProconMT', ''), ('InformacaoSAC', 'SAC 0800'), ('PercentMultaRemarcacao', '0'),"
           "  ('SiteEmpresa', ''), ('InformacoesAdicionaisVoucherBPe', 'Voucher trocado'), ('HabilitaPAFBPeUF', 'QS'),"
           "  ('VOUCHERMsgQRCODEEmbarqueRO', '');"
           " INSERT INTO UF (Id, Nome, Sigla, TimeZone, AliquotaReducaoBaseCalculo) VALUES"
           "  (9530000, 'Estado QS', 'QS', -180, NULL), (9530001, 'Estado QR', 'QR', -180, 40);"
           " INSERT INTO BPe.UF (Sigla, CodigoIBGE) VALUES ('QS', 95), ('QR', 96);"
           " INSERT INTO UFBaseICMS (UF_Id, eTarifa, eTaxaEmbarque) VALUES (9530000, 1, 1);"
           " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('QS', 'QS', 12), ('QR', 'QR', 12);"
           " INSERT INTO Localidade (Id, Nome, UF_Id, CodigoIBGE) VALUES (9530000, 'Cidade QS', 9530000, '9530000'),"
           "  (9530001, 'Cidade QR', 9530001, '9530001');"
           " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9530000, 'Agencia Fisco Ltda', 'Agencia Fisco'),"
           "  (9530001, 'Viacao Fisco SA', 'Viacao Fisco');"
           " INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (9530000, '11222333000181');"
           " INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, Numero, Logradouro, Bairro, CEP) VALUES"
           "  (9530000, 'Residencial', 9530000, 100, 'Rua das Vans', 'Centro', '95300-000');"
           " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, Pessoa_Id) VALUES"
           "  (9530000, '95300', 'Rodoviaria QS', 9530000, 9530000), (9530001, '95301', 'Parada QS', 9530000, NULL),"
           "  (9530002, '95302', 'Rodoviaria QR', 9530001, 9530000), (9530003, '95303', 'Parada QR', 9530001, NULL);"
           " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (9530000, 'Convencional Fisco', 'Q9');"
           " INSERT INTO Linha (Id, Codigo, Descricao, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id)"
           "  VALUES (9530000, '95300L', 'QS - QS', 9530001, 9530000, 9530001);"
           " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (9530000, 'fisco.vendedor', 'Vendedor Fisco');"
           " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9530000, '95300', 9530001);"
           " INSERT INTO BPeEmpresa (Id, Codigo, CNPJ, InscricaoEstadual, RazaoSocial, NomeFantasia, Logradouro, Numero,"
           "  Bairro, CEP, Localidade_Id, TAR, CRT, CNAE) VALUES (9530000, '95300', '99888777000166', '123', 'Viacao Fisco SA',"
           "  'Viacao Fisco', 'Av. Central', '10', 'Centro', '95300-001', 9530000, 'TAR1', 3, '4922');"
           " INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo)"
           "  VALUES (9530000, NULL, 9530000, 1);"
           " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES"
           "  ('95300', '95300', 'BPE95300QS', '7', 0), ('95300', '95300', 'BPE95300QR', '8', 0);"
           " INSERT INTO TipoBilhete (Codigo, Descricao) VALUES ('01', 'Fisco95 Normal'), ('08', 'Fisco95 Crianca'),"
           "  ('11', 'Fisco95 Idoso'), ('17', 'Fisco95 Cortesia'), ('12', 'Fisco95 Promocao')"
           "  ON DUPLICATE KEY UPDATE Codigo = Codigo;"
           " INSERT INTO Venda (Id, Seccionamento_Id, Pessoa_Id_Vendedor, Usuarios_Id, Confirmada, DataHora, DataOperacao,"
           "  DataRegistro, HoraRegistro) VALUES (9530000, 9530000, 9530000, 9530000, 1, NOW(), CURDATE(), CURDATE(), CURTIME());"
           " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9530000, 'Dinheiro', 50), (9530000, 'Cartão de débito', 50);"
           " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, CartaoBandeira, AutorizacaoCodigo)"
           "  SELECT Id, 'Débito', 'Visa', '778899' FROM VendaPagamento WHERE Venda_Id = 9530000 AND Tipo = 'Cartão de débito';"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin, Linha,"
           "  Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa,"
           "  Pedagio, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Operador) VALUES"
           "  (9530000, '95300', '95300', '   VOUCHER', '    1', '0000000001', NOW(), CURTIME(), CURDATE() + INTERVAL 3 DAY,"
           "   CURDATE() + INTERVAL 3 DAY, '95300L', '95300L', '1', '10:00', '10:00', 'Q9', '11', '95300', '95301', '95300',"
           "   '95301', 100, 0, 0, 0, 0, '95300', '95300', '01', 'N', '1', 'Ana Fisco', '12.345.678-9', 'RG', 'OP953'),"
           "  (9530001, '95300', '95300', '   VOUCHER', '    1', '0000000002', NOW(), CURTIME(), CURDATE() + INTERVAL 3 DAY,"
           "   CURDATE() + INTERVAL 3 DAY, '95300L', '95300L', '1', '10:00', '10:00', 'Q9', '12', '95300', '95301', '95300',"
           "   '95301', 100, 0, 0, 0, 0, '95300', '95300', '01', 'N', '1', 'Bruno Fisco', 'AB123456', 'PASSAP', 'OP953');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaTipo, TarifaReal, DescontoValor, IntermediacaoValor)"
           "  VALUES (9530000, 'Líquida', 100, 0, 0), (9530001, 'Líquida', 100, 0, 0);"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9530000, 9530000, 9530000), (9530001, 9530000, 9530001)";
}

// Can be called again within one test, as a loop over cases does: it discards the previous case's
// conversion and its changes to these rows, and the numbering starts from 0 again. Changes to
// other rows stay.
inline void Preparar(const std::string& url)
{
    // Runs while the previous sale items are still there, since they lead to the access keys to
    // remove. On a database without these rows it deletes nothing.
    korvane::test::ExecRaw(kLimpar);
    // Needs the cleared state: its inserts use fixed ids, and the payments, which have none, would
    // be added a second time.
    korvane::test::ExecRaw(Mundo(url));
}

} // namespace bpefisco
