/*
 * Builds one SQL script that removes and then recreates the rows these tests read. kLimpar holds
 * the deletes, Passagem and Vinculo each format one VALUES tuple, and Dados collects those tuples
 * into two lists and splices them between fixed inserts. kDados keeps the finished text so that a
 * suite can load it without rebuilding it. Everything hangs on literal ids: links, contracts,
 * sales and payments refer to each other by number, so changing an id means changing each row,
 * delete range and test expectation that names it.
 */
#pragma once
// The rows the sale-query and ticket-link tests share (ids 41000..41999, and ticket 413401):
//   - ticket types "Z1" Passagem Normal, "Z2" MULTA DE REMARCAÇÃO, "Z3" Seguro Viagem ("ZX" unknown);
//   - tickets of company "00041" (line company "00042"): 41001 with its links and excess baggage
//     (41002..41009), the connected cluster 41301..41307 with a cycle, 41308 alone, 41340 linked to
//     413401, three chains of substitutions (41401.., 41411.., 41421..), the in-process tickets
//     41501..41503 and the combined-sale tickets 41601/41602;
//   - agencies 41001 "4101", 41002 "4102" and 41003 "4'\1" (a quote and a backslash), seller 41020
//     with SAT code "S'\7", customers 41001 and 41021, user 41001 (employee 41010);
//   - contracts of customer 41001 (restricted, unrestricted, expired, pending, ending today, of the
//     other kind), their requisitions and the requisitioned voucher 41001;
//   - sales 41010..41014 of agency 41003, the fiscal coupons of sale 41001, pending and completed POS
//     cards and cheques of sale 41002 and voucher 41001, and certificate 7001 of ticket 41800.
#include "tests/support/Cenario.h"

#include <string>

namespace consultatest {

// Runs at the head of Dados, so loading twice meets no leftover ids. Where a condition also names
// a code, it removes a row holding that code under an id outside the range. Ticket 413401 lies
// beyond 41999 and needs its own condition. MyOrb.Desconto and DescontoItem are cleared although
// Dados inserts nothing there: the discount receipt test writes them. The C++ text '4''\\\\1'
// reaches MySQL as '4''\\1', which stands for 4'\1. Keep this definition above kDados, whose
// initializer reads it through Dados(); inline variables are initialized in their order of
// definition.
inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 41000 AND 41999 OR Id = 413401;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00041';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 41000 AND 41999"
    "  OR Passagem_Id_Principal BETWEEN 41000 AND 41999 OR Passagem_Id_Vinculada BETWEEN 41000 AND 41999;"
    " DELETE FROM ExcessoBagagem WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM PassagemVendaCasada WHERE Passagem_Id_Ida BETWEEN 41000 AND 41999;"
    " DELETE FROM TipoBilhete WHERE Id BETWEEN 41000 AND 41999 OR Codigo IN ('Z1', 'Z2', 'Z3');"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 41000 AND 41999 OR Codigo IN ('4101', '4102', '4''\\\\1');"
    " DELETE FROM Pessoa WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM PessoaFuncionario WHERE Id BETWEEN 41000 AND 41999 OR Pessoa_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 41000 AND 41999;"
    " DELETE FROM Contrato WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM ContratoSeccionamento WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM Requisicao WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM AlpRequisicao WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM PassagemRequisitadaItinerario WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM ALP WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM Venda WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaPagamentoItem WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaRemarcacao WHERE Venda_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM CartaoPOS WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaCartaoPOS WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM ALPCartaoPOS WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM Cheque WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM VendaCheque WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM ALPCheque WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM SeguroViagemCertificado WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 41000 AND 41999 OR Passagem_Id BETWEEN 41000 AND 41999;"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE Id BETWEEN 41000 AND 41999;"
    " DELETE FROM MyOrb.Desconto WHERE Id BETWEEN 41000 AND 41999 OR Nome = 'Recibo de teste';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '00041';";

// A ticket of company "00041": id, ticket type, situation, model and number as stored.
inline std::string Passagem(int id, const char* tipo, const char* situacao)
{
    // The id doubles as the ticket number, padded by the server to ten digits: 41800 is stored as
    // '0000041800', the form the certificate test has to pass. Model and series carry leading
    // blanks too (ten and five characters), and comparisons in the tests spell them out.
    const std::string n = std::to_string(id);
    // The values follow the column list of the MSGPA50 insert in Dados and must change together
    // with it. The day is id % 9 + 1, so it stays between 1 and 9 and fits behind the fixed "0":
    // 41001 % 9 is 6, giving 2026-11-07.
    return "(" + n + ", '00041', '00042', '       BPE', '    1', LPAD('" + n + "', 10, '0'), '" + tipo + "', '" + situacao +
           "', '2026-11-0" + std::to_string(id % 9 + 1) + " 08:30:00')";
}

// Formats one PassagemVinculo row in the column order used by Dados: own id, principal ticket,
// linked ticket, link type, substitution type. The last argument goes in without quotes, so the
// default becomes an SQL NULL and "2" a number; a text value would have to bring its own quotes.
inline std::string Vinculo(int id, int principal, int vinculada, int tipo, const char* tipoSubstituicao = "NULL")
{
    return "(" + std::to_string(id) + ", " + std::to_string(principal) + ", " + std::to_string(vinculada) + ", " +
           std::to_string(tipo) + ", " + tipoSubstituicao + ")";
}

// Returns many statements in one string, so whoever runs it must accept several statements per
// call. Nothing is sent from here. CURRENT_DATE is left in the text and evaluated by the server at
// load time, which makes contract 41007 end on the day of loading, 41003 the day before and 41002
// ten days later. Data loaded before midnight and queried after it would no longer show 41007 as
// valid.
inline std::string Dados()
{
    std::string passagens;
    // Puts the comma before each tuple except the first, so the list can go straight between
    // VALUES and the semicolon, whatever the order of the calls.
    auto p = [&](int id, const char* tipo, const char* situacao) {
        passagens += (passagens.empty() ? "" : ", ") + Passagem(id, tipo, situacao);
    };
    // Each id may appear in one p call only, here or below, since a repeated one would insert the
    // same ticket twice.
    for (int id : {41001, 41003, 41006, 41009, 41301, 41303, 41305, 41307, 41308, 41340, 413401, 41401, 41403, 41411, 41415,
                   41421, 41424, 41501, 41502, 41503, 41601, 41602, 41800})
        p(id, "Z1", "N");
    p(41002, "Z2", "E");
    p(41007, "Z2", "N");
    p(41004, "Z3", "N");
    // "ZX" gets no TipoBilhete row, and kLimpar does not delete that code either, so the
    // unknown-type cases need a database that does not define it.
    p(41005, "ZX", "N");
    p(41302, "Z3", "D");
    p(41304, "Z1", "C");
    p(41306, "ZX", "N");
    // These are the inner tickets of the three chains; the first and last of each chain stay at
    // "N" in the list above.
    for (int id : {41402, 41412, 41413, 41414, 41422, 41423}) p(id, "Z1", "D");
    p(41801, "Z3", "X");

    std::string vinculos;
    // Same comma rule as for the tickets. Direction matters: the second argument is the principal
    // and the third the linked ticket, written principal -> linked in the notes below.
    auto v = [&](int id, int principal, int vinculada, int tipo, const char* sub = "NULL") {
        vinculos += (vinculos.empty() ? "" : ", ") + Vinculo(id, principal, vinculada, tipo, sub);
    };
    // Around 41001: each display rule, an unknown ticket type, the in-process link and a type out of range.
    v(41101, 41002, 41001, 9);
    // The one link that carries a substitution type; the others store NULL.
    v(41102, 41003, 41001, 3, "2");
    v(41103, 41001, 41004, 11);
    v(41104, 41001, 41005, 10);
    v(41105, 41003, 41001, 8);
    // Same pair as 41103 with type 9 instead of 11, so two rows join 41001 and 41004 and only the
    // type tells them apart. 41102 and 41105 do the same for 41003 and 41001.
    v(41106, 41001, 41004, 9);
    // Type 9 seen from the other side: here 41001 is the principal of a "Z2" ticket, while in
    // 41101 a "Z2" ticket is the principal of 41001.
    v(41107, 41001, 41007, 9);
    v(41108, 41001, 41009, 13);
    // The cluster: 41301 -> 41302 -> 41303 -> 41301 (a cycle), excess baggage 41304 of 41302 and of
    // 41305, 41306 (unknown type) -> 41305 and 41306 -> 41307.
    v(41111, 41301, 41302, 3);
    v(41112, 41302, 41303, 10);
    // Closes the cycle, so a walk along the links ends only if it remembers the tickets already
    // visited.
    v(41113, 41303, 41301, 8);
    // The links alone leave two groups, 41301..41303 and 41305..41307. What joins them is 41304,
    // which has no link row but is the excess baggage of both 41302 and 41305 in ExcessoBagagem.
    // Dropping either baggage row would split the cluster.
    v(41114, 41306, 41305, 2);
    v(41115, 41306, 41307, 12);
    // 413401 begins with the digits of 41340, so ids compared as pieces of text instead of whole
    // numbers would mix the two up.
    v(41116, 41340, 413401, 10);
    // Chains: 41401 <- 41402 (refunded) <- 41403; 41411 <- three refunded <- 41415; 41421 <- two refunded <- 41424.
    v(41121, 41402, 41401, 3);
    v(41122, 41403, 41402, 10);
    // The chains mix types 3 and 10 on purpose of coverage: going up from 41411 by type 3 alone
    // reaches 41412 and 41413 and stops there, because 41414 is attached by type 10. Both types
    // are needed to arrive at 41415.
    v(41123, 41412, 41411, 3);
    v(41124, 41413, 41412, 3);
    v(41125, 41414, 41413, 10);
    v(41126, 41415, 41414, 3);
    v(41127, 41422, 41421, 3);
    v(41128, 41423, 41422, 10);
    v(41129, 41424, 41423, 3);
    // In process: 41501 by type 8 only, 41502 by types 8 and 3.
    v(41131, 41001, 41501, 8);
    v(41132, 41001, 41502, 8);
    // The second link of 41502 comes from another principal, 41006. Ticket 41503 has no link row
    // at all and serves as the contrast to 41501 and 41502.
    v(41133, 41006, 41502, 3);
    // The insurance voucher 41801 of ticket 41800.
    v(41141, 41800, 41801, 11);

    // The deletes must come first. Sql() is followed directly by the next INSERT, so its text has
    // to end its own last statement. Agencia is given the plain code 4'\1, whereas codes inside
    // the handwritten SQL double the quote and the backslash. Sale 41010 has two plan lines and
    // two payments: joining both tables directly would give four rows and a plan total of 51
    // instead of 25.5. Certificate 7001 has two cancellations, so a query must pick one to return
    // a single row.
    return kLimpar +
           " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (41001, 'Z1', 'Passagem Normal'),"
           "  (41002, 'Z2', 'MULTA DE REMARCAÇÃO'), (41003, 'Z3', 'Seguro Viagem');"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, TipoBilh, SitBilh, Venda) VALUES " +
           passagens +
           ";"
           " INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo, TipoSubstituicao)"
           "  VALUES " +
           vinculos +
           ";"
           " INSERT INTO ExcessoBagagem (Id, Passagem_Id_Bilhete, Passagem_Id_Excesso) VALUES (41201, 41001, 41006),"
           "  (41202, 41302, 41304), (41203, 41305, 41304);" +
           korvane::test::Cenario()
               .Agencia(41001, "4101", "Agência Centro")
               .Agencia(41002, "4102", "Agência Norte")
               .Agencia(41003, "4'\\1", "Agência Aspas")
               .Sql() +
           " INSERT INTO Pessoa (Id, Nome, NomeUsual, eMailWeb) VALUES (41001, 'Construtora Horizonte Ltda', 'Horizonte',"
           "  'compras@horizonte.test'), (41010, 'Carla Emissora', 'Carla', NULL), (41020, 'Vendedor Aspas', 'Vendedor', NULL),"
           "  (41021, 'Cliente Venda', 'Cliente', NULL), (41022, 'Outro Vendedor', 'Outro', NULL);"
           " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (41010, 41010, 'S41010'),"
           "  (41020, 41020, 'S''\\\\7'), (41022, 41022, 'S''%');"
           " INSERT INTO Usuarios (IdUser, Login, Nome, Pessoa_Id_Funcionario) VALUES (41001, 'carla', 'Carla Emissora', 41010),"
           "  (41002, 'outro', 'Outro Usuário', 41022);"
           // Contracts of customer 41001.
           " INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, StatusContrato, Numero, ValidoAte, Complemento,"
           "  CupomDesctoUnico) VALUES"
           "  (41001, 41001, 'Passagem Requisitada', 'Aprovado', 3, NULL, 'Sem restrição', 1),"
           "  (41002, 41001, 'Passagem Requisitada', 'Aprovado', 1, CURRENT_DATE + INTERVAL 10 DAY, 'Só Centro', 0),"
           "  (41003, 41001, 'Passagem Requisitada', 'Aprovado', 2, CURRENT_DATE - INTERVAL 1 DAY, 'Vencido', 0),"
           "  (41004, 41001, 'Passagem Requisitada', 'Pendente', 4, NULL, 'Pendente', 0),"
           "  (41005, 41001, 'Cliente com desconto', 'Aprovado', 5, NULL, 'Desconto', 0),"
           "  (41006, 41001, 'Passagem Requisitada', 'Aprovado', 6, NULL, 'Só Norte', 0),"
           "  (41007, 41001, 'Passagem Requisitada', 'Aprovado', 7, CURRENT_DATE, 'Até hoje', 0),"
           "  (41008, 41001, 'Cliente com desconto', 'Aprovado', 8, CURRENT_DATE - INTERVAL 1 DAY, 'Desconto vencido', 0);"
           " INSERT INTO ContratoSeccionamento (Id, Contrato_Id, Seccionamento_Id) VALUES (41001, 41002, 41001),"
           "  (41002, 41006, 41002);"
           " INSERT INTO Requisicao (Id, Contrato_Id, NumeroManual) VALUES (41001, 41001, 'REQ-7'), (41002, 41004, 'REQ-8'),"
           "  (41003, 41001, 'A''B\\\\C');"
           " INSERT INTO ALP (Id, Numero, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente) VALUES"
           "  (41001, 9001, 41001, 41010), (41002, 9002, 41001, 41022);"
           " INSERT INTO ALPPassagem (Id, ALP_Id) VALUES (41001, 41001), (41002, 41002);"
           " INSERT INTO PassagemRequisitadaItinerario (Id, Requisicao_Id) VALUES (41001, 41001);"
           " INSERT INTO AlpRequisicao (Id, Requisicao_Id, AlpPassagem_Id, RequisitadaItinerario_Id) VALUES"
           "  (41001, 41001, 41001, 41001);"
           // Sales of agency 41003 by seller 41020 (41013 by another seller, 41012 not confirmed).
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente, Pessoa_Id_Vendedor, Usuarios_Id,"
           "  DataOperacao, DataRegistro, HoraRegistro, Sistema) VALUES"
           "  (41001, 41001, 'Venda', 1, NULL, 41010, 41001, '2026-11-01', '2026-11-01', '09:00:00', 'ZGV'),"
           "  (41002, 41001, 'Venda', 1, NULL, 41010, 41001, '2026-11-01', '2026-11-01', '09:10:00', 'ZGV'),"
           "  (41003, 41001, 'Venda', 1, NULL, 41022, 41002, '2026-11-01', '2026-11-01', '09:20:00', 'ZGV'),"
           "  (41010, 41003, 'Venda', 1, NULL, 41020, 41001, '2026-11-02', '2026-11-02', '10:00:00', 'ZGV'),"
           "  (41011, 41003, 'Venda', 1, 41021, 41020, 41001, '2026-11-03', '2026-11-03', '11:00:00', 'ZGV'),"
           "  (41012, 41003, 'Venda', 0, NULL, 41020, 41001, '2026-11-03', '2026-11-03', '12:00:00', 'ZGV'),"
           "  (41013, 41003, 'Venda', 1, NULL, 41022, 41001, '2026-11-03', '2026-11-03', '13:00:00', 'ZGV'),"
           "  (41014, 41003, 'Cobrador', 1, NULL, 41020, 41001, '2026-11-04', '2026-11-04', '14:00:00', 'ZGV');"
           " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (41001, 10, 10), (41002, 14, 15.5);"
           " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (41010, 41001), (41010, 41002);"
           " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro) VALUES"
           "  (41001, 41010, 'Dinheiro', 100, NULL, '2026-11-02 10:00:00'),"
           "  (41002, 41010, 'Dinheiro', 200, NULL, '2026-11-02 10:00:00'),"
           "  (41003, 41011, 'Cartão de crédito', 30, 1, '2026-11-03 11:00:05'),"
           "  (41004, 41011, 'Dinheiro', 12.25, NULL, '2026-11-03 11:00:06');"
           " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, AutorizacaoCodigo) VALUES"
           "  (41001, 41003, 'Crédito', 'Rede', 'AUT123');"
           " INSERT INTO VendaRemarcacao (Venda_Id, Msgpa50_Id) VALUES (41011, 41001);"
           " INSERT INTO VendaCancelamento (Venda_Id) VALUES (41011);"
           " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id, COO, CCF, NumeroECF, COOCancelado) VALUES"
           "  (41001, 41001, 100, 50, 'ECF01', NULL), (41001, 41002, 101, 51, 'ECF01', 101), (41002, 41003, 7, 3, 'ECF02', NULL);"
           // Card and cheque payments: pending ones of sale 41002 and voucher 41001 (user 41001), completed
           // ones and those of another user.
           " INSERT INTO CartaoPOS (Id, Valor, NumeroAutorizacao, Tipo, NumeroDocumento, Empresa_Id, RedeTEF_Id, BandeiraTEF_Id)"
           "  VALUES (41001, 50, 'POS1', 1, 'D1', NULL, NULL, NULL), (41002, 60, 'POS2', 1, 'D2', 1, NULL, NULL),"
           "  (41003, 70, 'POS3', 0, 'D3', NULL, NULL, NULL), (41004, 80, 'POS4', 1, 'D4', NULL, NULL, NULL),"
           "  (41005, 90, 'POS5', 1, 'D5', NULL, NULL, NULL);"
           " INSERT INTO VendaCartaoPOS (Id, CartaoPOS_Id, PlanoAcerto_Id, Venda_Id) VALUES (41001, 41001, 41101, 41002),"
           "  (41002, 41002, 41102, 41002), (41003, 41004, 41104, 41003);"
           " INSERT INTO ALPCartaoPOS (Id, CartaoPOS_Id, PlanoAcerto_Id, ALP_Id) VALUES (41001, 41003, 41103, 41001),"
           "  (41002, 41005, 41105, 41002);"
           " INSERT INTO Cheque (Id, Valor, NumeroCheque, Banco_Id, Empresa_Id, Pessoa_Id) VALUES"
           "  (41001, 120, 'CH1', NULL, NULL, NULL), (41002, 130, 'CH2', 341, NULL, NULL), (41003, 140, 'CH3', NULL, NULL, NULL);"
           " INSERT INTO VendaCheque (Id, Cheque_Id, PlanoAcerto_Id, Venda_Id) VALUES (41001, 41001, 41201, 41002),"
           "  (41002, 41002, 41202, 41002);"
           " INSERT INTO ALPCheque (Id, Cheque_Id, PlanoAcerto_Id, ALP_Id) VALUES (41001, 41003, 41203, 41001);"
           // Certificate 7001 of the insurance voucher 41801 of ticket 41800, cancelled twice.
           " INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES"
           "  (41001, '00041', 'A1', 7001, '00077');"
           " INSERT INTO SeguroViagemPassagem (Id, SeguroViagemCertificado_Id, Passagem_Id, ValorReferencia, KmReferencia,"
           "  CanalVenda, Seguradora, DataHoraRegistro) VALUES (41001, 41001, 41801, 4.35, 386.5, 'Guiche', 'Capemisa',"
           "  '2026-11-05 10:00:00');"
           " INSERT INTO SeguroViagemPassagemCancelamento (Id, SeguroViagemPassagem_Id, DataHoraRegistro) VALUES"
           "  (41001, 41001, '2026-11-06 08:00:00'), (41002, 41001, '2026-11-07 09:00:00');";
}

} // namespace consultatest

namespace consultatest {
// The same rows as one text, for the suites that load them once.
inline const std::string kDados = Dados();
} // namespace consultatest
