#pragma once
// The small world of the open-ticket typing tests (ids 9_550_001…), shared by the database and the
// end-to-end tests. Line 9550L of "Expresso Digitação" (company 955) runs 9551 Alfa km 0, 9552 Beta
// 100, 9553 Gama 200, 9554 Delta 300, with a line resource from Beta to Delta (10 %); line 9551L
// runs Alfa km 0 and Beta 100 and is blocked for sales here. All four agencies lie in state "QD" with
// an ICMS rate of 10 %; other taxes are 7,5 %; the toll is not part of additional fares.
//   Fares of 9550L: Alfa x Beta 10.25 (either way), Gama x Delta 40.00; none for Alfa x Gama. Boarding
//   fee at Alfa 2.50; toll at km 50 3.00; insurance 1.20 on any leg of the line.
//   Employee SAT955 (RMD type 0955 "Motorista Digitação"), users 9550002 (granted
//   "actMarcarPassagemIdosoParcialForaPrazo" of its own) and 9550003 of profile 9550009.
//   Sale 9550001: ticket 9550011 Alfa -> Beta type "01" without combined sale; 9550012 Alfa -> Beta of
//   type "02"; 9550013 Alfa -> Beta already in a combined sale; 9550014 Beta -> Alfa type "01".
namespace digitacao {

inline const char* const kLimpar =
    "DELETE FROM UF WHERE Id = 9550001; DELETE FROM Localidade WHERE Id = 9550001;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9550001 AND 9550004;"
    " DELETE FROM Pessoa WHERE Id IN (9550001, 9550002); DELETE FROM PessoaEmpresa WHERE Id = 9550001;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id = 9550002; DELETE FROM MyOrb.MSATA18 WHERE cCodAg = '0955';"
    " DELETE FROM Usuarios WHERE IdUser IN (9550002, 9550003, 9550009);"
    " DELETE FROM Permissoes WHERE IdUser IN (9550002, 9550003, 9550009);"
    " DELETE FROM Linha WHERE Id IN (9550001, 9550002); DELETE FROM ItinerarioLinhaRota WHERE Id IN (9550001, 9550002);"
    " DELETE FROM ComplementoRota WHERE Id BETWEEN 9550001 AND 9550004;"
    " DELETE FROM LinhaKmTempo WHERE ItinerarioLinhaRota_Id IN (9550001, 9550002);"
    " DELETE FROM LinhaRecurso WHERE Id = 9550001; DELETE FROM LinhaBloqueadaZGV WHERE Id = 9550001;"
    // Other suites number their line resources from the counter: give it back.
    " ALTER TABLE LinhaRecurso AUTO_INCREMENT = 1;"
    " DELETE FROM TipoVeiculo WHERE Id = 9550001; DELETE FROM Tarifa WHERE Linha_Id = 9550001;"
    " DELETE FROM TaxaEmbarque WHERE Seccionamento_id = 9550001; DELETE FROM Pedagio WHERE Linha_Id = 9550001;"
    " DELETE FROM TarifaSeguro WHERE Linha_Id = 9550001; DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'PedagioAdicionalIntegrado');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9550011 AND 9550014; DELETE FROM VendaItemBPe WHERE Venda_Id = 9550001;"
    " DELETE FROM PassagemVendaCasada WHERE Id = 9550001";

inline const char* const kMundo =
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9550001, 'Estado Digitação', 'QD', 10);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9550001, 'Vila Digitação', 9550001);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (9550001, '9551', 'Alfa', 9550001),"
    "  (9550002, '9552', 'Beta', 9550001), (9550003, '9553', 'Gama', 9550001), (9550004, '9554', 'Delta', 9550001);"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9550001, 'Expresso Digitação Ltda', 'Expresso Digitação'),"
    "  (9550002, 'Caixa Digitação', 'Caixa');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9550001, '955', 9550001);"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT, TipoRMD) VALUES (9550002, 'F955', 'SAT955', '0955');"
    " INSERT INTO MyOrb.MSATA18 (cCodAg, cDescri) VALUES ('0955', 'Motorista Digitação');"
    " INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Pessoa_Id_Funcionario, Tipo) VALUES"
    "  (9550009, NULL, 'Perfil Digitação', NULL, NULL, 'P'), (9550002, 'caixa.digitacao955', 'Caixa Digitação', 9550009,"
    "  9550002, 'U'), (9550003, 'caixa2.digitacao955', 'Outro Caixa', 9550009, NULL, 'U');"
    " INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES"
    "  (9550002, 'SISPDV', 'actMarcarPassagemIdosoParcialForaPrazo', 0);"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES"
    "  (9550001, '9550L', 9550001, 9550001, 9550004), (9550002, '9551L', 9550001, 9550001, 9550002);"
    " INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (9550001, 9550001), (9550002, 9550002);"
    " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (9550001, 9550001), (9550002, 9550002),"
    "  (9550003, 9550003), (9550004, 9550004);"
    " INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES"
    "  (9550001, 9550001, 'Ida', 0), (9550001, 9550002, 'Ida', 100), (9550001, 9550003, 'Ida', 200),"
    "  (9550001, 9550004, 'Ida', 300), (9550002, 9550001, 'Ida', 0), (9550002, 9550002, 'Ida', 100);"
    " INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DescontoPercentual)"
    "  VALUES (9550001, 9550001, 9550002, 9550004, 10);"
    " INSERT INTO LinhaBloqueadaZGV (Id, Codigo) VALUES (9550001, '9551L');"
    " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (9550001, 'Convencional Digitação', '95');"
    " INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Valor) VALUES"
    "  (9550001, 9550001, 9550002, 10.25), (9550001, 9550003, 9550004, 40.00);"
    " INSERT INTO TaxaEmbarque (Seccionamento_id, Valor) VALUES (9550001, 2.50);"
    " INSERT INTO Pedagio (Linha_Id, KmPercurso, Valor) VALUES (9550001, 50, 3.00);"
    " INSERT INTO TarifaSeguro (Linha_Id, KmInicial, KmFinal, Valor) VALUES (9550001, 0, 1000, 1.20);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '7,5'), ('PedagioAdicionalIntegrado', '0');"
    " INSERT INTO MyOrb.MSGPA50 (Id, TipoBilh, SitBilh, CodLin, CodOrig, CodDes) VALUES"
    "  (9550011, '01', 'N', '9550L', '9551', '9552'), (9550012, '02', 'N', '9550L', '9551', '9552'),"
    "  (9550013, '01', 'N', '9550L', '9551', '9552'), (9550014, '01', 'N', '9550L', '9552', '9551');"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9550001, 9550011), (9550001, 9550012),"
    "  (9550001, 9550013), (9550001, 9550014);"
    " INSERT INTO PassagemVendaCasada (Id, Passagem_Id_Ida, Passagem_Id_Volta) VALUES (9550001, 9550013, 0)";

} // namespace digitacao
