/*
 * Supplies two SQL scripts and a session builder that together put the database into a known state
 * for a test and take it out again. kMundo starts with kLimpar, so running it alone removes what
 * an earlier run left and then inserts the rows; kLimpar alone leaves none of them behind. Sessao
 * carries ids and names that repeat rows of kMundo, so it fits the database only after kMundo has
 * run. The same number serves in several tables at once: 9670001 is a refund, an item, a ticket
 * and a user, told apart only by the column that holds it.
 */
#pragma once
// The SCD vouchers' small world, shared by the database and end-to-end tests: refund agency 9671
// (issuer person 9670009, the company "Viação SCD" 00967 with its legal-person row and a residential
// address), stops 9672 and 9673, paying agencies 9674 (UTC+14) and 9675 (UTC-12), operator user
// 9670001 (employee person 9670020), tickets 9670001..9670010 of company 00967, and these refunds:
//   9670001 SCD confirmed: items 9670001 (ticket 9670001, 40.00, "SCD967A"), 9670002 (ticket 9670002,
//           cash 0, no voucher), 9670003 (ticket 9670003, 25.00 with 12.00 of cash-back, "SCD967B")
//   9670002 SCD confirmed to the digital wallet: item 9670004 ("SCD967C")
//   9670003 SCD not confirmed: item 9670005 ("SCD967D")
//   9670004 "Devolução" confirmed: item 9670006 ("SCD967E")
//   9670005 SCD confirmed and reversed: item 9670007 ("SCD967F")
//   9670006 SCD confirmed, automatic by its remark: item 9670008 (15.00, "SCD967G")
// The 12.00 of cash-back of item 9670003 came from wallet item 9670001 spent by payment 9670001.
#include "common/uTipo/Comum.h"

#include <memory>
#include <string>

namespace devscd {

// The cash-back rows are found through a subselect on CarteiraDigitalItem, so they must go before
// the wallet items; in the other order the subselect would find nothing and they would stay. The
// ranges run to 9670099, past the ten tickets, and authorisations are cleared by ticket, so rows
// that a test inserts without an explicit id go too. History rows in MSATA63 are written by the
// code under test under ids unknown here, hence the delete by company code. The text ends without
// a semicolon, so whatever is appended must begin with one.
inline const std::string kLimpar =
    "DELETE FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id BETWEEN 9670001 AND 9670099;"
    " DELETE FROM SCDAutorizacao WHERE Passagem_Id BETWEEN 9670001 AND 9670099;"
    " DELETE FROM CarteiraDigitalItemCashback WHERE CarteiraDigitalItem_Id IN (SELECT Id FROM CarteiraDigitalItem"
    "  WHERE CarteiraDigital_Id = 9670001);"
    " DELETE FROM CarteiraDigitalItemVendaPagamento WHERE VendaPagamento_Id = 9670001;"
    " DELETE FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9670001;"
    " DELETE FROM CarteiraDigital WHERE Id = 9670001 OR Pessoa_Id = 9670050;"
    " DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id BETWEEN 9670001 AND 9670099;"
    " DELETE FROM VendaPagamento WHERE Id = 9670001;"
    " DELETE FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id BETWEEN 9670001 AND 9670099;"
    " DELETE FROM DevolucaoPassagemItem WHERE Id BETWEEN 9670001 AND 9670099;"
    " DELETE FROM DevolucaoPassagem WHERE Id BETWEEN 9670001 AND 9670099;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00967';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9670001 AND 9670099 OR Codigo = '00967';"
    " DELETE FROM Usuarios WHERE IdUser = 9670001;"
    " DELETE FROM PessoaEndereco WHERE Pessoa_Id = 9670009;"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id = 9670009;"
    " DELETE FROM PessoaEmpresa WHERE Id = 9670009 OR Codigo = '00967';"
    " DELETE FROM Pessoa WHERE Id IN (9670009, 9670020, 9670050);"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9670001 AND 9670005 OR Codigo IN ('9671', '9672', '9673', '9674', '9675');"
    " DELETE FROM Localidade WHERE Id BETWEEN 9670001 AND 9670003;"
    " DELETE FROM UF WHERE Id BETWEEN 9670001 AND 9670003";

// TimeZone is in minutes: 840 / 60 gives UTC+14 for 9674 and -720 / 60 gives UTC-12 for 9675, each
// reached through the stop's Localidade and UF. The tickets come from MariaDB's sequence table
// seq_1_to_10: seq 3 makes id 9670003, Bilhete '0009670003' and seat '03'. The header of refund
// 9670001 must agree with its items: 40 + 0 + 25 = 65 in cash, and 12 of cash-back. The commercial
// address is a decoy that shows up if a query ignores Tipo. The wallet item's dates are relative
// to today, so it is unexpired whenever the tests run.
inline const std::string kMundo =
    kLimpar +
    ";"
    " INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9670001, 'Estado SCD', 'Y1', -180),"
    "  (9670002, 'Estado Leste', 'Y2', 840), (9670003, 'Estado Oeste', 'Y3', -720);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9670001, 'Vila SCD', 9670001), (9670002, 'Leste', 9670002),"
    "  (9670003, 'Oeste', 9670003);"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9670009, 'Viação SCD Ltda', 'Viação SCD'),"
    "  (9670020, 'Bruno Bilheteiro', 'Bruno'), (9670050, 'Carla Cliente', 'Carla');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9670009, '00967', 9670009);"
    " INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (9670009, '12.345.678/0001-90', '123456');"
    " INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, Numero, Logradouro, Bairro) VALUES"
    "  (9670009, 'Comercial', 9670002, 1, 'Rua Errada', 'Nenhum'),"
    "  (9670009, 'Residencial', 9670001, 150, 'Avenida das Vans', 'Centro');"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, Pessoa_Id_Emitente) VALUES"
    "  (9670001, '9671', 'SCD Centro', 9670001, 9670009), (9670002, '9672', 'SCD Norte', 9670001, NULL),"
    "  (9670003, '9673', 'SCD Sul', 9670001, NULL), (9670004, '9674', 'SCD Leste', 9670002, NULL),"
    "  (9670005, '9675', 'SCD Oeste', 9670003, NULL);"
    " INSERT INTO Usuarios (IdUser, Login, Nome, Pessoa_Id_Funcionario) VALUES (9670001, 'scd.bruno', 'Bruno', 9670020);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, Poltrona, CodEmb,"
    "  Desemb, CodAgExt, SitBilh, NomePass, NumDoc)"
    " SELECT 9670000 + seq, '00967', '00967', '       BPE', '    1', LPAD(9670000 + seq, 10, '0'), '2026-11-02 09:30:00',"
    "  '2026-11-20', '08:15:00', LPAD(seq, 2, '0'), '9672', '9673', '9671', 'D', CONCAT('PASSAGEIRO ', seq),"
    "  CONCAT('RG-', seq) FROM seq_1_to_10;"
    " INSERT INTO DevolucaoPassagem (Id, Numero, Situacao, Confirmada, Automatica, DataOperacao, DataLiberarPagamento,"
    "  Seccionamento_Id_AgenciaEmitente, Usuario_Id, RestituirCarteiraDigital, Obs, ValorRestituirViaAgencia,"
    "  ValorCashback) VALUES"
    "  (9670001, 96701, 'SCD', 1, 0, '2026-11-10', '2026-12-10', 9670001, 9670001, 0, 'Desistência', 65, 12),"
    "  (9670002, 96702, 'SCD', 1, 0, '2026-11-10', '2026-12-10', 9670001, 9670001, 1, NULL, 30, 0),"
    "  (9670003, NULL, 'SCD', 0, 0, '2026-11-10', '2026-12-10', 9670001, 9670001, 0, NULL, 30, 0),"
    "  (9670004, 96704, 'Devolução', 1, 0, '2026-11-10', NULL, 9670001, 9670001, 0, NULL, 30, 0),"
    "  (9670005, 96705, 'SCD', 1, 0, '2026-11-10', '2026-12-10', 9670001, 9670001, 0, NULL, 30, 0),"
    "  (9670006, 96706, 'SCD', 1, 0, '2026-11-11', '2026-12-11', 9670001, 9670001, 0,"
    "   'Devolução automática pela substituição de passagem', 15, 0);"
    " INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id, DataRegistro, Usuario_Id, Obs) VALUES"
    "  (9670005, '2026-11-12', 9670001, 'Estorno');"
    " INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro, ValorCashback, Identificador)"
    "  VALUES (9670001, 9670001, 9670001, 40, 0, 'SCD967A'), (9670002, 9670001, 9670002, 0, 0, NULL),"
    "  (9670003, 9670001, 9670003, 25, 12, 'SCD967B'), (9670004, 9670002, 9670004, 30, 0, 'SCD967C'),"
    "  (9670005, 9670003, 9670005, 30, 0, 'SCD967D'), (9670006, 9670004, 9670006, 30, 0, 'SCD967E'),"
    "  (9670007, 9670005, 9670007, 30, 0, 'SCD967F'), (9670008, 9670006, 9670008, 15, 0, 'SCD967G');"
    " INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (9670001, 9670050);"
    " INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor,"
    "  Utilizado, DataHoraRegistro, DataValidade, Observacao, Estornado) VALUES (9670001, 9670001, 9670001, 9670001,"
    "  9670003, 'Cashback', 12, 'Pagamento', NOW() - INTERVAL 3 DAY, CURDATE() + INTERVAL 30 DAY, 'Cashback da venda', 0);"
    " INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo, Sistema,"
    "  DataHoraRegistro) VALUES (9670001, 1, 9670003, 5, 1, 'ZGV', NOW());"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9670001, 9670001, 'Carteira digital', 12);"
    " INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id) VALUES (9670001, 9670001);"
    " INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (9670001, 9670001, 12)";

// The operator at paying agency 9674.
inline std::shared_ptr<TSessao> Sessao()
{
    // Each call builds a new object, so a test or thread that changes its session does not affect
    // another.
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9670001;
    // Id, code and name repeat the row of stop 9674 in kMundo and must change together with it,
    // because the history text is expected to read "9674 - SCD Leste".
    s->Seccionamento_Id = 9670004;
    s->Seccionamento_Codigo = "9674";
    s->Seccionamento_Nome = "SCD Leste";
    // S967 is in no row of kMundo, so the "S967 - Bruno" expected in the history text can only
    // come from this session.
    s->Funcionario_CodigoSAT = "S967";
    s->Funcionario_NomeUsual = "Bruno";
    return s;
}

} // namespace devscd
