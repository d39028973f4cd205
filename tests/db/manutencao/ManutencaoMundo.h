#pragma once
// The tickets, users and sale of the support-correction tests (company "00993", agencies "9931" plain
// and "9932" with an active ZuCard terminal).
//   9930001 VIAGEM 1/9930001, Ana Suporte, seat 10, sold in sale 9930001 (paid 50.00: 30.00 cash and
//     20.00 debit card with its card "Venda" row), cashier day 2030-05-01, re-marking 9930001 and
//     substitution 9930001 on its link to 9930009 (type 3).
//   9930002 the same trip and passenger as 9930001, without sale (a duplicate).
//   9930003 issued at the ZuCard agency 9932.
//   9930004 BPE of series "000"; 9930005 BPE issued (key and protocol); 9930006 BPE with a key only,
//     both in sale 9930002.
//   9930007 and 9930008 a pair to link; 9930009 the substitute of 9930001; 9930010 without name.
//   Printed form: product 9930001 (model "VIAGEM", series "1", company 00993), numbers 9930001 (used)
//     and 9930007.
// Users: 9930001 holds the grant through the profile 9930100; 9930002 of profile 9930101, which holds
// only another action of the module and the grant under "SISPDV"; 9930003 of profile 9930100 with a
// blocking row of its own; 9930004 without profile; 9930005 of profile 9930101 with a grant of its own.
#include "common/ZuUtils.h"
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>
#include <vector>

namespace manutencaotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline constexpr int kSuporte = 9930001;
inline constexpr int kSemGrant = 9930002;
inline constexpr int kBloqueado = 9930003;
inline constexpr int kSemPerfil = 9930004;
inline constexpr int kGrantProprio = 9930005;

inline const char* const kSemPermissao = "Usuário sem permissão para manutenção de suporte.";
inline const char* const kZuCard =
    "Passagem emitida com vínculo \"TALURO\" ZuCard. Não é possível realizar alteração.";

inline const char* const kLimpar =
    "DROP TRIGGER IF EXISTS TR_LogSistema_FalhaTeste;"
    " DELETE FROM LogSistema WHERE Usuario_Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9930000 AND 9939999"
    "   OR Passagem_Id_Vinculada BETWEEN 9930000 AND 9939999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM VendaTransacaoCartao WHERE Venda_Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM VendaRemarcacao WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM VendaSubstituicao WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 9930000 AND 9939999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9930000 AND 9939999;"
    " DELETE FROM Permissoes WHERE IdUser BETWEEN 9930000 AND 9939999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9930000 AND 9939999 OR Codigo IN ('9931', '9932');"
    " DELETE FROM PessoaEmpresa WHERE Id = 9930009; DELETE FROM Pessoa WHERE Id = 9930009;";

// A ticket of company 00993 on line 9930, trip 2030-05-10 08:00 from 9931, issued at `agencia`.
inline std::string Bilhete(int id, const std::string& modelo, const std::string& serie, const std::string& nome,
                           const std::string& agencia = "9931", const std::string& poltrona = "'10'")
{
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin,"
           " Linha, Sentido, HorInic, HorPart, Categ, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, Agencia, TipoBilh,"
           " SitBilh, Tarifa, Poltrona, NomePass, NumDoc, OrgExp, DataCaixa) VALUES (" +
           std::to_string(id) + ", '00993', '00993', '" + PadL(modelo, 10, U' ') + "', '" + PadL(serie, 5, U' ') +
           "', '" + IntZero(id, 10) + "', '2030-05-01 10:00:00', '2030-05-10', '2030-05-10', '9930', '9930', '1',"
           " '08:00:00', '08:00:00', '01', '9931', '9933', '9931', '9933', '" + agencia + "', '" + agencia +
           "', '01', 'N', 50, " + poltrona + ", " + nome + ", '12.345', 'SSP', '2030-05-01');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (" + std::to_string(id) + ");";
}

inline std::string Mundo()
{
    std::string sql = kLimpar;
    sql += Bilhete(9930001, "VIAGEM", "1", "'Ana Suporte'") + Bilhete(9930002, "VIAGEM", "1", "'Ana Suporte'", "9931", "'11'") +
           Bilhete(9930003, "VIAGEM", "1", "'Zu Cartão'", "9932") + Bilhete(9930004, "BPE", "000", "'Bia Zero'") +
           Bilhete(9930005, "BPE", "1", "'Caio Emitido'") + Bilhete(9930006, "BPE", "1", "'Dora Chave'") +
           Bilhete(9930007, "VIAGEM", "1", "'Eva Antiga'") + Bilhete(9930008, "VIAGEM", "1", "'Eva Nova'") +
           Bilhete(9930009, "VIAGEM", "1", "'Ana Substituta'") + Bilhete(9930010, "VIAGEM", "1", "NULL");
    sql +=
        " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataHora) VALUES (9930001, 9930001, 'Venda', 1,"
        "  '2030-05-01 10:00:00'), (9930002, 9930001, 'Venda', 1, '2030-05-01 10:00:00');"
        " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES"
        "  (9930001, 9930001, NULL, NULL),"
        "  (9930002, 9930005, '35300512345678000199630010099300051993000050', '135300000000001'),"
        "  (9930002, 9930006, '35300512345678000199630010099300061993000060', NULL);"
        " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9930001, 9930001, 'Dinheiro', 30),"
        "  (9930002, 9930001, 'Cartão de Débito', 20);"
        " INSERT INTO VendaTransacaoCartao (Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES"
        "  ('Venda', 9930001, 9930001, 20);"
        " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9930001, 9930002, 1),"
        "  (9930002, 9930001, 0);"
        " INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor, DataCaixa) VALUES"
        "  (9930001, 9930001, 9930001, 5, '2030-05-02');"
        " INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
        "  (9930001, 9930001, 9930009, 3);"
        " INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, DataCaixa) VALUES"
        "  (9930001, 9930001, 9930001, '2030-05-03');"
        " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (9930001, 'P993', 'Bilhete 993', 9930009);"
        " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9930001, 'VIAGEM');"
        " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9930001, '1');"
        " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES"
        "  (9930001, 9930001, 9930001, 9930001);"
        " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Utilizado) VALUES (9930001, 9930001, 1),"
        "  (9930001, 9930007, 0);"
        " INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo) VALUES (9930100, NULL, 'Suporte 993', NULL, 'P'),"
        "  (9930101, NULL, 'Outro 993', NULL, 'P'), (9930001, 'sup993', 'Suporte', 9930100, 'U'),"
        "  (9930002, 'sem993', 'Sem', 9930101, 'U'), (9930003, 'blq993', 'Bloqueado', 9930100, 'U'),"
        "  (9930004, 'nada993', 'Nada', NULL, 'U'), (9930005, 'own993', 'Proprio', 9930101, 'U');"
        " INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES"
        "  (9930100, 'ManutencaoSuporte', 'actManutencaoSuporte', 0),"
        "  (9930101, 'ManutencaoSuporte', 'actOutra', 0), (9930101, 'SISPDV', 'actManutencaoSuporte', 0),"
        "  (9930003, 'ManutencaoSuporte', 'actManutencaoSuporte', 1),"
        "  (9930005, 'ManutencaoSuporte', 'actManutencaoSuporte', NULL);";
    return sql + korvane::test::Cenario()
                     .Agencia(9930001, "9931", "Agência Suporte")
                     .Agencia(9930002, "9932", "Agência ZuCard")
                     .Empresa(9930009, "Viação Suporte", "00993")
                     .Sql();
}

// The audit rows of the tests' users: label | detail | user | Sistema | Operacao | Atualizado.
inline V Auditoria()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Texto, Mensagem, Usuario_Id, Sistema, Operacao, Atualizado,"
                     " DataOperacao = CURRENT_DATE) FROM LogSistema WHERE Usuario_Id BETWEEN 9930000 AND 9939999"
                     " ORDER BY Id");
}

inline std::string Coluna(int id, const std::string& coluna)
{
    return ScalarRaw("SELECT IFNULL(" + coluna + ", '-') FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
}

// Sale 9930001 balanced: what its tickets in force cost equals what it was paid.
inline bool VendaEquilibrada()
{
    return ScalarRaw("SELECT Func_VendaValorTotalPassagens(9930001) = (SELECT SUM(Valor) FROM VendaPagamento"
                     " WHERE Venda_Id = 9930001)") == "1";
}

// What sale 9930001 was paid with and what its card operator holds.
inline std::string Pagamentos()
{
    return ScalarRaw("SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(Tipo, '=', Valor) ORDER BY Id) FROM VendaPagamento"
                     " WHERE Venda_Id = 9930001), ' / ', (SELECT GROUP_CONCAT(CONCAT(Tipo, '=', Valor) ORDER BY Id)"
                     " FROM VendaTransacaoCartao WHERE Venda_Id = 9930001))");
}

} // namespace manutencaotest
