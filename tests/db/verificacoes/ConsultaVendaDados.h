#pragma once
// The rows of the sale, agency and line look-ups, shared by the database and end-to-end tests.
//   Agencies 9601 Porto Velho and 9602 Ariquemes (RO; 9601 a road station with an API key), 9603 São
//   Paulo (SP, a base reduction of 60), 9604 Assunção (another country), 9605 without a town.
//   Seller 96100 and user 96200 ("Operador Um") at 9601. Their sales: 96001 and 96002 open (96002 the
//   newer, with a customer with a CPF, one printed-form and two BPe items), 96003 open but cancelled,
//   96004 paid by link, 96005 confirmed, 96006 a collector's sale, 96007 of the online channel, 96008
//   of another seller, 96009 requisitioned with a company customer (the newest in the list).
//   Tickets: 96001 BPe 1/123 (item of 96002), 96002 VOUCHER 3/45 cancelled (item of 96005), 96003 ECF
//   2/7 (item of 96001); the printed form 00001/MOD1/S1/555 is an item of 96002.
//   Instalment exceptions of 9601: 96001 inactive, 96002 expired, 96003 full, 96004 with room (10).
//   Tourism tickets: sale 96001 two each way between 9601 and 9603; sale 96002 two out, one back.
//   Line 9601 (company 00001, before it 00002), trip 96011 on it; connections of the trip 96001 (no
//   discount), 96002 and 96003 (with). Leg 96001 x 96003 of line 9601 is sold as line 9602 (ANTT-2)
//   for "Jovem parcial" and as line 9603 (no prefix) for "Idoso"; line 9601's prefix is PFX-1.
namespace verificacoestest {

inline const char* const kDadosConsulta = R"SQL(
DELETE FROM PaisRegiao WHERE Id IN (961, 962); DELETE FROM UF WHERE Id BETWEEN 96000 AND 96999 OR Sigla IN ('RO', 'SP', 'AS');
DELETE FROM Localidade WHERE Id BETWEEN 96000 AND 96999;
DELETE FROM Seccionamento WHERE Id BETWEEN 96000 AND 96999 OR Codigo LIKE '96%';
DELETE FROM Pessoa WHERE Id BETWEEN 96000 AND 96999; DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 96000 AND 96999;
DELETE FROM PessoaJuridica WHERE Pessoa_Id BETWEEN 96000 AND 96999;
DELETE FROM PessoaEmpresa WHERE Id BETWEEN 96000 AND 96999; DELETE FROM Usuarios WHERE IdUser BETWEEN 96000 AND 96999;
DELETE FROM Venda WHERE Id BETWEEN 96000 AND 96999; DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 96000 AND 96999;
DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 96000 AND 96999; DELETE FROM VendaItem WHERE Venda_Id BETWEEN 96000 AND 96999;
DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 96000 AND 96999; DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 96000 AND 96999;
DELETE FROM VendaItemTerceiro WHERE Venda_Id BETWEEN 96000 AND 96999;
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 96000 AND 96999;
DELETE FROM Produto WHERE Id BETWEEN 96000 AND 96999; DELETE FROM ProdutoImpresso WHERE Produto_id BETWEEN 96000 AND 96999;
DELETE FROM ProdutoIndividual WHERE Id BETWEEN 96000 AND 96999; DELETE FROM ModeloImpresso WHERE Id BETWEEN 96000 AND 96999;
DELETE FROM SerieImpresso WHERE Id BETWEEN 96000 AND 96999;
DELETE FROM VendaParcelamentoExcecao; DELETE FROM VendaParcelamentoExcecaoItem;
DELETE FROM Linha WHERE Id BETWEEN 96000 AND 96999; DELETE FROM Horario WHERE Id BETWEEN 96000 AND 96999;
DELETE FROM Viagem WHERE Id BETWEEN 96000 AND 96999; DELETE FROM HorarioConexaoTrecho WHERE Viagem_Id BETWEEN 96000 AND 96999;
DELETE FROM PrefixoLinha WHERE Linha_Id BETWEEN 96000 AND 96999; DELETE FROM LinhaPrefixoTrecho;
INSERT INTO PaisRegiao (Id, Pais_Id, Nome) VALUES (961, 1, 'Norte'), (962, 2, 'Central');
INSERT INTO UF (Id, Nome, Sigla, PaisRegiao_Id, AliquotaReducaoBaseCalculo, InformacaoAdicionalReducaoBaseCalculo) VALUES
  (96001, 'Rondônia', 'RO', 961, NULL, NULL), (96002, 'São Paulo', 'SP', 961, 60, 'Base de cálculo reduzida'),
  (96003, 'Assunção', 'AS', 962, NULL, NULL);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (96001, 'Porto Velho', 96001), (96002, 'São Paulo', 96002),
  (96003, 'Assunção', 96003);
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, eRodoviaria, ApiKey) VALUES
  (96001, '9601', 'Porto Velho', 96001, 1, 'chave-9601'), (96002, '9602', 'Ariquemes', 96001, 0, NULL),
  (96003, '9603', 'São Paulo', 96002, 1, 'chave-9603'), (96004, '9604', 'Assunção', 96003, 1, NULL),
  (96005, '9605', 'Sem cidade', NULL, 1, NULL);
INSERT INTO Pessoa (Id, Nome) VALUES (96100, 'Vendedor Um'), (96300, 'Construtora Norte Ltda'),
  (96301, 'Ana Cliente'), (96400, 'Viação Norte'), (96401, 'Viação Antiga');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (96301, '123.456.789-09');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (96300, '12.345.678/0001-90');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (96400, '00001', 96400), (96401, '00002', 96401);
INSERT INTO Usuarios (IdUser, Login, Nome, Seccionamento_Id) VALUES (96200, 'op1', 'Operador Um', 96001);
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente, Usuarios_Id, Pessoa_Id_Vendedor, Sistema,
  DataRegistro, HoraRegistro) VALUES
  (96001, 96001, 'Venda', 0, NULL, 96200, 96100, 'ZGV', '2026-12-01', '09:00:00'),
  (96002, 96001, 'Venda', 0, 96301, 96200, 96100, 'ZGV', '2026-12-01', '09:30:00'),
  (96003, 96001, 'Venda', 0, NULL, 96200, 96100, 'ZGV', '2026-12-01', '10:00:00'),
  (96004, 96001, 'Televenda', 0, NULL, 96200, 96100, 'ZGV', '2026-12-01', '10:30:00'),
  (96005, 96001, 'Venda', 1, NULL, 96200, 96100, 'ZGV', '2026-12-01', '11:00:00'),
  (96006, 96001, 'Cobrador', 0, NULL, 96200, 96100, 'ZGV', '2026-12-01', '11:30:00'),
  (96007, 96001, 'Venda', 0, NULL, 96200, 96100, 'zupassagem', '2026-12-01', '12:00:00'),
  (96008, 96001, 'Venda', 0, NULL, 96200, 96999, 'ZGV', '2026-12-01', '12:30:00'),
  (96009, 96001, 'Requisitada', 0, 96300, 96200, 96100, 'ZGV', '2026-12-02', '08:15:00');
INSERT INTO VendaCancelamento (Venda_Id) VALUES (96003);
INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (96004, 'Pagamento por link', 50), (96002, 'Dinheiro', 10);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, CodEmb, Desemb) VALUES
  (96001, '00001', '       BPE', '    1', '0000000123', 'N', NULL, NULL),
  (96002, '00001', '   VOUCHER', '    3', '0000000045', 'C', NULL, NULL),
  (96003, '00001', '       ECF', '    2', '0000000007', 'N', NULL, NULL),
  (96011, '00001', '   VOUCHER', '    3', '0000000101', 'N', '9601', '9603'),
  (96012, '00001', '   VOUCHER', '    3', '0000000102', 'N', '9601', '9603'),
  (96013, '00001', '   VOUCHER', '    3', '0000000103', 'N', '9603', '9601'),
  (96014, '00001', '   VOUCHER', '    3', '0000000104', 'N', '9603', '9601'),
  (96015, '00001', '   VOUCHER', '    3', '0000000105', 'N', '9601', '9603'),
  (96016, '00001', '   VOUCHER', '    3', '0000000106', 'N', '9601', '9603'),
  (96017, '00001', '   VOUCHER', '    3', '0000000107', 'N', '9603', '9601');
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (96002, 96001), (96002, 96011), (96005, 96002);
INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (96001, 96003);
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (96001, 'IMP-96001', 'Bilhete manual', 96400);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (96001, 'MOD1');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (96001, 'S1');
INSERT INTO ProdutoImpresso (Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (96001, 'Passagem', 96001, 96001);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (96001, 96001, 555);
INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (96002, 96012, 96001);
INSERT INTO VendaItemTerceiro (Venda_Id, MSGPA50_Id) VALUES (96001, 96011), (96001, 96012), (96001, 96013),
  (96001, 96014), (96002, 96015), (96002, 96016), (96002, 96017);
INSERT INTO VendaParcelamentoExcecao (Id, Seccionamento_Id, Descricao, QtdMaxParcelas, QtdMaxVendas, DataExpiracao, Ativo)
  VALUES (96001, 96001, 'Inativa', 12, 5, CURRENT_DATE + INTERVAL 30 DAY, 0),
         (96002, 96001, 'Vencida', 12, 5, CURRENT_DATE - INTERVAL 1 DAY, 1),
         (96003, 96001, 'Cheia', 8, 2, CURRENT_DATE + INTERVAL 30 DAY, 1),
         (96004, 96001, 'Com vaga', 10, 2, CURRENT_DATE, 1);
INSERT INTO VendaParcelamentoExcecaoItem (VendaParcelamentoExcecao_Id, Venda_Id) VALUES (96003, 96001), (96003, 96002),
  (96004, 96005);
INSERT INTO Linha (Id, Codigo, Descricao, Pessoa_Id, EmpresaAnterior_Id) VALUES (96001, '9601', 'Porto Velho x São Paulo',
  96400, 96401), (96002, '9602', 'Compartilhada', 96400, NULL), (96003, '9603', 'Gratuidades', 96400, NULL);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (96011, 96001, '07:00', 'Ida');
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (96011, 96011, '2027-03-01', '07:00');
INSERT INTO HorarioConexaoTrecho (Id, HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES (96001, 96001, 1, 96011, 96011, 96001, 96003, 0),
  (96002, 96002, 1, 96011, 96011, 96001, 96003, 1), (96003, 96003, 1, 96011, 96011, 96001, 96003, 1);
INSERT INTO PrefixoLinha (Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES (96001, 1, 'PFX-1', NULL),
  (96002, 1, 'PFX-2', 'ANTT-2');
INSERT INTO LinhaPrefixoTrecho (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Categoria_Codigo,
  Passagem_Tipo, Linha_Id_Trecho) VALUES (96001, 96001, 96003, NULL, 'Jovem parcial', 96002),
  (96001, 96001, 96003, NULL, 'Idoso', 96003), (96001, 96001, 96003, '99', NULL, 96002);
)SQL";

} // namespace verificacoestest
