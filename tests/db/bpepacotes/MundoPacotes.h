/*
 * Gives the ticket packet tests a fixed set of database rows, written as two SQL scripts and the
 * ids of the tickets the tests ask for. Montar runs the deleting script and then the inserting
 * one, and Desmontar runs the deleting one again. No state is kept in C++: what the functions
 * share is the database, and the rows refer to each other by the literal ids written in the
 * inserts. A row added to kMundo therefore needs an id, or an owner's id, that kLimpar already
 * covers, or a new DELETE beside it.
 */
#pragma once
// A small world for the BPe ticket and payment packets (ids 9_540_001…9_540_099):
//   state "WX" (BPe code 98, its web service with public query and QR addresses); stops 95401
//   "Ponto A" (Cidade W) and 95402 "Ponto B" (Vila W), both in WX; agency 95401 is the issuer, its
//   person a company with CNPJ and a residential address; line "9540" A→B of company 95401 (BPe
//   company 9540001), lines "9541" and "9542" to be found as simultaneous lines; ticket type "W1"
//   (CST "00"/"20", ICMS base) and category "W1" with BPe service "1".
//   Sale 9540001 (client with CPF): ticket 9540001 dated, on trip 9540001 of type "Extra"; ticket
//   9540002 open (Viagem NULL); ticket 9540003 cancelled; payments 50,00 cash and 50,00 debit (two
//   card items). Ticket 9540001 has a recorded line "9541" (variant A), the leg B→A of line "9540" is
//   configured on "9542" (variant B), it replaced 9540006 (A) and was replaced by 9540007 (B), and the
//   state maps the name of stop 95401.
//   Sale 9540002: two vouchers 9540004 and 9540005, paid 50,00 cash and 50,00 debit.
//   Sale 9540003: one voucher 9540008 of type "27" (travel insurance) paid 20,00 cash.
#include "tests/support/TestEnv.h"

namespace bpepacotes {

// The ticket with the most data hanging on it: it alone has a complement, a recorded access key
// and a PassagemLinhaPrefixo row. Its Viagem 2027-03-10 and HorInic 08:00 agree with the Horario
// and Viagem rows, and the tests expect ViagemId 9540001 from it. HorPart is 08:20 on purpose of
// neither row, so the three values have to be changed together if the trip is moved.
inline constexpr int kDatada = 9540001;
// Saida, Viagem, HorInic, HorPart and Poltrona are all NULL here, as are the amounts other than
// Tarifa, which is 60. Sentido is '2' where the dated ticket has '1', so the same field is read as
// Volta here and as Ida there.
inline constexpr int kAberta = 9540002;
// SitBilh is 'C', while the travel date, times and line are those of the dated ticket and only the
// seat differs, 13 against 12. It belongs to sale 9540001 through its VendaItemBPe row, which is
// why the sale's payments can still be listed when the ticket itself gives no row.
inline constexpr int kCancelada = 9540003;
// The first of the two vouchers of sale 9540002; the other, 9540005, has no constant. Both must
// stay in the sale for the shared amounts to hold: each payment of 50 over two passengers gives
// 25,00.
inline constexpr int kVoucher = 9540004;
// TipoBilh '27' on the only ticket of sale 9540003. Adding an ordinary ticket to that sale would
// give the payment of 20 a passenger to be shared over, and the expected 0,00 would no longer
// hold.
inline constexpr int kSeguro = 9540008;

// Most tables are cleared by the id range, but rows whose insert gives no id of their own go by
// another column: TipoBilhete by code 'W1', UFTipoBilhete and BPeMapeamentoCampoUF by state,
// VendaPagamentoItem by its payment. PassagemVinculo goes by the principal ticket alone, so a link
// whose principal lies outside the range would stay behind. Several tables, such as Horario and
// Viagem, are cleared for id 9540001 only, and a second row there needs a wider condition. The
// upper bound 9540099 is also the id a test uses for a ticket that does not exist, so no ticket
// may take it.
inline const char* const kLimpar =
    "DELETE FROM UF WHERE Id = 9540001; DELETE FROM BPe.UF WHERE Id = 9540001;"
    " DELETE FROM BPe.WebService WHERE Id = 9540001; DELETE FROM Localidade WHERE Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM PessoaEndereco WHERE Pessoa_Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM PessoaEmpresa WHERE Id = 9540001; DELETE FROM BPeEmpresaEmitente WHERE Id = 9540001;"
    " DELETE FROM BPeEmpresa WHERE Id = 9540001; DELETE FROM Usuarios WHERE IdUser = 9540001;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM Linha WHERE Id BETWEEN 9540001 AND 9540099; DELETE FROM TipoBilhete WHERE Codigo = 'W1';"
    " DELETE FROM TipoVeiculo WHERE Id = 9540001; DELETE FROM TipoServicoBpe WHERE Id = 9540001;"
    " DELETE FROM UFTipoBilhete WHERE UF_Id = 9540001; DELETE FROM Venda WHERE Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9540001 AND 9540099;"
    " DELETE FROM VendaItemBPe WHERE Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM Horario WHERE Id = 9540001; DELETE FROM Viagem WHERE Id = 9540001;"
    " DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM LinhaAproveitamentoSimultaneo WHERE Id = 9540001;"
    " DELETE FROM BPeMapeamentoCampoUF WHERE UF_Id = 9540001;"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id BETWEEN 9540001 AND 9540099;"
    " DELETE FROM VendaPagamento WHERE Id BETWEEN 9540001 AND 9540099";

// Values that play different parts are kept different, so that a wrong join shows: seller, client
// and passenger are persons 9540001, 9540003 and 9540004, and stop 95402 has neither person nor
// ANTT code. UFTipoBilhete takes the ticket type's generated id by a SELECT on 'W1', so it must
// come after the TipoBilhete insert. In PassagemVinculo the principal is the newer ticket:
// (9540001, 9540006) and (9540007, 9540001) put the dated ticket once on each side. Ticket 9540006
// has Empresa '95400' and its own date and time, so the two neighbours differ in each field
// compared.
inline const char* const kMundo =
    "INSERT INTO UF (Id, Nome, Sigla, AliquotaReducaoBaseCalculo, InformacaoAdicionalReducaoBaseCalculo) VALUES"
    "  (9540001, 'Estado W', 'WX', 40, 'Base reduzida');"
    " INSERT INTO BPe.UF (Id, Sigla, CodigoIBGE) VALUES (9540001, 'WX', 98);"
    " INSERT INTO BPe.WebService (Id, UF_CodigoIBGE, ContingenciaManual, ConsultaPublica, URLQRCode) VALUES"
    "  (9540001, 98, 0, 'https://consulta.wx/bpe', 'https://qr.wx/bpe');"
    " INSERT INTO Localidade (Id, Nome, UF_Id, CodigoIBGE) VALUES (9540001, 'Cidade W', 9540001, '9800001'),"
    "  (9540002, 'Vila W', 9540001, '9800002');"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9540001, 'Vendedor W', 'Vend'),"
    "  (9540002, 'Agencia W Ltda', 'Ag W'), (9540003, 'Cliente W', 'Cli'), (9540004, 'Passageira W', 'Pas'),"
    "  (9540005, 'Viacao W', 'VW');"
    " INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (9540002, '11222333000181');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9540003, '12345678909'), (9540004, '98765432100');"
    " INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, Numero, Logradouro, Bairro) VALUES"
    "  (9540002, 'Residencial', 9540001, 120, 'Rua W', 'Centro W');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9540001, '95401', 9540005);"
    " INSERT INTO BPeEmpresaEmitente (Id, PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo)"
    "  VALUES (9540001, 9540001, NULL, 9540001, 1);"
    " INSERT INTO BPeEmpresa (Id, Codigo, CNPJ, InscricaoEstadual, RazaoSocial, Numero, Localidade_Id, CRT) VALUES"
    "  (9540001, '95401', '61584223000138', '110042490114', 'Viacao W S.A.', NULL, 9540002, 3);"
    " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (9540001, 'w.login', 'Vendedor W');"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, Pessoa_Id, CodigoInstalacaoANTT) VALUES"
    "  (9540001, '95401', 'Ponto A', 9540001, 9540002, 'ANTT-W'), (9540002, '95402', 'Ponto B', 9540002, NULL, NULL);"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES"
    "  (9540001, '9540', 9540005, 9540001, 9540002), (9540002, '9541', 9540005, 9540001, 9540002),"
    "  (9540003, '9542', 9540005, 9540002, 9540001);"
    " INSERT INTO TipoBilhete (Codigo, Descricao, TipoDescontoBPe, TipoOperacaoBPe, Intransferivel) VALUES"
    "  ('W1', 'Normal W', '1', '1', 1);"
    " INSERT INTO TipoServicoBpe (Id, Codigo, Descricao) VALUES (9540001, '1', 'Convencional');"
    " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT, TipoServicoBpe_Id) VALUES"
    "  (9540001, 'Conv W', 'W1', 9540001);"
    " INSERT INTO UFTipoBilhete (UF_Id, TipoBilhete_Id, CSTBPe, CSTBPeParcial, ICMSBaseCalculo)"
    "  SELECT 9540001, Id, '00', '20', 1 FROM TipoBilhete WHERE Codigo = 'W1';"
    " INSERT INTO Venda (Id, Seccionamento_Id, Pessoa_Id_Vendedor, Usuarios_Id, Pessoa_Id_Cliente, DataOperacao,"
    "  DataRegistro, HoraRegistro) VALUES"
    "  (9540001, 9540001, 9540001, 9540001, 9540003, '2027-03-01', '2027-03-01', '09:30:00'),"
    "  (9540002, 9540001, 9540001, 9540001, NULL, '2027-03-01', '2027-03-01', '10:00:00'),"
    "  (9540003, 9540001, 9540001, 9540001, NULL, '2027-03-01', '2027-03-01', '10:30:00');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, CodLin,"
    "  Linha, Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, TipoBilh, SitBilh,"
    "  Tipo, NomePass, NumDoc, OrgExp, Fone, Operador, DataCaixa, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio) VALUES"
    "  (9540001, '95401', '95401', 'BPE', '  001', '0000000001', '2027-03-01', '09:30:00', '2027-03-10',"
    "   '2027-03-10', '9540', '9540', '1', '08:00:00', '08:20:00', 'W1', '12', '95401', '95402', '95401', '95402',"
    "   '95401', 'W1', 'N', '1', 'Ana Souza', 'RG1', 'RG', '1199', 'OP1', '2027-03-01', 80.5, 2.25, 4.1, NULL, 1.5),"
    "  (9540002, '95401', '95401', 'BPE', '  001', '0000000002', '2027-03-01', '09:30:00', NULL, NULL, '9540',"
    "   '9540', '2', NULL, NULL, 'W1', NULL, '95401', '95402', '95401', '95402', '95401', 'W1', 'N', '1', 'Bia',"
    "   NULL, NULL, NULL, 'OP1', '2027-03-01', 60, NULL, NULL, NULL, NULL),"
    "  (9540003, '95401', '95401', 'BPE', '  001', '0000000003', '2027-03-01', '09:30:00', '2027-03-10',"
    "   '2027-03-10', '9540', '9540', '1', '08:00:00', '08:20:00', 'W1', '13', '95401', '95402', '95401', '95402',"
    "   '95401', 'W1', 'C', '1', 'Caio', NULL, NULL, NULL, 'OP1', '2027-03-01', 80, NULL, NULL, NULL, NULL),"
    "  (9540004, '95401', '95401', 'VOUCHER', '  001', '0000000004', '2027-03-01', '10:00:00', NULL, NULL, '9540',"
    "   '9540', '1', NULL, NULL, 'W1', NULL, '95401', '95402', '95401', '95402', '95401', 'W1', 'N', '1', 'Dora',"
    "   NULL, NULL, NULL, 'OP1', '2027-03-01', 50, NULL, NULL, NULL, NULL),"
    "  (9540005, '95401', '95401', 'VOUCHER', '  001', '0000000005', '2027-03-01', '10:00:00', NULL, NULL, '9540',"
    "   '9540', '1', NULL, NULL, 'W1', NULL, '95401', '95402', '95401', '95402', '95401', 'W1', 'N', '1', 'Eva',"
    "   NULL, NULL, NULL, 'OP1', '2027-03-01', 50, NULL, NULL, NULL, NULL),"
    "  (9540006, '95401', '95400', 'BPE', '  001', '0000000006', '2027-02-20', '15:45:00', NULL, NULL, '9540',"
    "   '9540', '1', NULL, NULL, 'W1', NULL, '95401', '95402', '95401', '95402', '95401', 'W1', 'S', '1', 'Ana Souza',"
    "   NULL, NULL, NULL, 'OP1', '2027-02-20', 80, NULL, NULL, NULL, NULL),"
    "  (9540007, '95401', '95401', 'BPE', '  001', '0000000007', '2027-03-02', '11:15:00', NULL, NULL, '9540',"
    "   '9540', '1', NULL, NULL, 'W1', NULL, '95401', '95402', '95401', '95402', '95401', 'W1', 'N', '1', 'Ana Souza',"
    "   NULL, NULL, NULL, 'OP1', '2027-03-02', 80, NULL, NULL, NULL, NULL),"
    "  (9540008, '95401', '95401', 'VOUCHER', '  001', '0000000008', '2027-03-01', '10:30:00', NULL, NULL, '9540',"
    "   '9540', '1', NULL, NULL, 'W1', NULL, '95401', '95402', '95401', '95402', '95401', '27', 'N', '1', 'Fabi',"
    "   NULL, NULL, NULL, 'OP1', '2027-03-01', 20, NULL, NULL, NULL, NULL);"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, IntermediacaoValor, DescontoValor,"
    "  DescontoPercentagem, TarifaTipo, ICMSPercentagem, ICMSValor) VALUES"
    "  (9540001, 9540004, 1.25, 3.5, 4.35, 'Normal', 12, 9.66);"
    " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
    "  (9540001, 9540006, 3), (9540007, 9540001, 3);"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao) VALUES"
    "  (9540001, 9540001, 9540001, '98270311222333000181630010000000011000000010', '198270000000001',"
    "   '2027-03-01 09:31:00'),"
    "  (9540002, 9540001, 9540002, NULL, NULL, NULL), (9540003, 9540001, 9540003, NULL, NULL, NULL),"
    "  (9540004, 9540002, 9540004, NULL, NULL, NULL), (9540005, 9540002, 9540005, NULL, NULL, NULL),"
    "  (9540008, 9540003, 9540008, NULL, NULL, NULL);"
    " INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, VendaMelhorIdade) VALUES"
    "  (9540001, 9540001, '08:00:00', 'Ida', 1);"
    " INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, Confirmado) VALUES"
    "  (9540001, 9540001, '2027-03-10', '08:00:00', 'Extra', 1);"
    " INSERT INTO PassagemLinhaPrefixo (Passagem_Id, Linha_Id, Prefixo) VALUES (9540001, 9540002, 'P-9541');"
    " INSERT INTO LinhaAproveitamentoSimultaneo (Id, Linha_Id, Linha_Id_Simultanea, SeccionamentoOrigem_Id,"
    "  SeccionamentoDestino_Id) VALUES (9540001, 9540001, 9540003, 9540002, 9540001);"
    " INSERT INTO BPeMapeamentoCampoUF (UF_Id, Tabela, Registro_Id, Campo, Valor) VALUES"
    "  (9540001, 'Seccionamento', 9540001, 'Nome', 'PONTO A (WX)');"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9540001, 9540001, 'Dinheiro', 50),"
    "  (9540002, 9540001, 'Cartao de Debito', 50), (9540003, 9540002, 'Dinheiro', 50),"
    "  (9540004, 9540002, 'Cartao de Debito', 50), (9540005, 9540003, 'Dinheiro', 20);"
    " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, QtdParcela, CartaoBandeira, AutorizacaoCodigo,"
    "  ComprovanteNSU, Comprovante1Via, Comprovante2Via) VALUES"
    "  (9540002, 1, 'Visa', 'AUT1', 'NSU1', 'via 1', 'via 2'), (9540002, 1, 'Diners', 'AUT2', 'NSU2', NULL, NULL),"
    "  (9540004, 2, 'Mastercard', 'AUT4', 'NSU4', 'v1', 'v2')";

// Expects the test service to be up already; the fixture starts it and loads its parameters before
// calling this. The ids are fixed, so two runs against one database at the same time would delete
// and insert each other's rows.
inline void Montar()
{
    // Clears what a run that ended before Desmontar left behind. A leftover 'W1' ticket type would
    // otherwise be matched as well by the SELECT in kMundo, giving two UFTipoBilhete rows instead
    // of one.
    korvane::test::ExecRaw(kLimpar);
    // Has to follow the deletes, since the inserts name their ids outright and do nothing about
    // rows already there.
    korvane::test::ExecRaw(kMundo);
}

// Uses the same script as the start of Montar, so one list of deletes serves both ends. A DELETE
// that matches no row is no error, so this may run twice or after a Montar that stopped halfway.
inline void Desmontar() { korvane::test::ExecRaw(kLimpar); }

} // namespace bpepacotes
