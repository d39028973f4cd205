#pragma once
// What the coupon tests share (ids 9_870_000…): agency "98701" with one printer group holding printer
// 9870041 "EC987000001" at point of sale 1 of company "00987"; its printed tickets and their sale
// items; ticket links; the counters a point of sale sends; and readers of history and situations.
//
// Tickets (company "00987", model " ECF987011", series "    1"):
//   9870101 normal, coupon COO 123 / CCF 45 (sale item 9870201), issued from voucher 9870102 (link 10);
//   9870103 normal, coupon COO 124 (sale item 9870203), linked to 9870104 by a link of type 5;
//   9870105 cancelled already, coupon COO 125 (sale item 9870205).
#include "common/uTipo.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace cupomteste {

using namespace korvane::test;

inline const char* const kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00987';"
    "DELETE FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9870100 AND 9870199;"
    "DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 9870400 AND 9870499;"
    "DELETE FROM ECFItem_Confirmado WHERE ECFItem_Id IN (0, 9870041);"
    "DELETE FROM ECFItem_RG WHERE ECFItem_Id IN (0, 9870041);"
    "DELETE FROM VendaItemECF WHERE Id BETWEEN 9870200 AND 9870299;"
    "DELETE FROM Venda WHERE Id BETWEEN 9870300 AND 9870399;"
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9870100 AND 9870199;"
    "DELETE FROM ECFItem WHERE Id = 9870041;"
    "DELETE FROM ECF WHERE Id = 9870031;"
    "DELETE FROM PessoaEmpresa WHERE Id = 9870052;"
    "DELETE FROM Seccionamento WHERE Id = 9870021 OR Codigo = '98701';"
    "DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente';";

inline const char* const kDados =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9870021, '98701', 'RODOVIÁRIA CUPOM');"
    "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9870052, '00987', 9870051);"
    "INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (9870031, 9870021, 'Caixas cupom');"
    "INSERT INTO ECFItem (Id, ECF_Id, Serial, Pessoa_Id, PDV, Porta, Sequencial, Serie, NumeroBilhete) VALUES"
    " (9870041, 9870031, 'EC987000001', 9870051, 1, 'COM1', 1, '1', 100);"
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh) VALUES"
    " (9870101, '00987', '00987', ' ECF987011', '    1', '0000000101', 'N'),"
    " (9870102, '00987', '00987', '   VOUCHER', '    V', '0000000102', 'S'),"
    " (9870103, '00987', '00987', ' ECF987011', '    1', '0000000103', 'N'),"
    " (9870104, '00987', '00987', ' ECF987011', '    1', '0000000104', 'N'),"
    " (9870105, '00987', '00987', ' ECF987011', '    1', '0000000105', 'C');"
    "INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (9870301, 9870021, 1);"
    "INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, ECFItem_Id, NumeroECF, COO, CCF) VALUES"
    " (9870201, 9870301, 9870101, 9870041, 'EC987000001', 123, 45),"
    " (9870203, 9870301, 9870103, 9870041, 'EC987000001', 124, 46),"
    " (9870205, 9870301, 9870105, 9870041, 'EC987000001', 125, 47);"
    "INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
    " (9870401, 9870102, 9870101, 10), (9870402, 9870104, 9870103, 5);"
    // the cancellation record asks whether the boarding fee was issued virtually: not here
    "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N');";

inline void Preparar() { ExecRaw(std::string(kLimpar) + kDados, "ZGV"); }

inline std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9870061;
    s->Seccionamento_Id = 9870021;
    s->Seccionamento_Codigo = "98701";
    s->Seccionamento_Nome = "RODOVIÁRIA CUPOM";
    s->Funcionario_CodigoSAT = "S987";
    s->Funcionario_NomeUsual = "MARIA";
    return s;
}

// The printer's cancellation data of coupon 123 as the point of sale sends it.
inline std::shared_ptr<TZuDadosECF> Cancelamento(const std::string& coo = "000123")
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("EC987000001");
    d->SetPDV(1);
    d->SetCOO(coo);
    d->SetCOOCancelado("000130");
    d->SetCCFCancelado("0050");
    d->SetValorCancelado(87.65);
    return d;
}

inline std::string Sql(const std::string& sql) { return ScalarRaw(sql); }

// "id:situation" of the tickets, in id order.
inline std::string Situacoes()
{
    return Sql("SELECT GROUP_CONCAT(CONCAT(Id, ':', SitBilh) ORDER BY Id SEPARATOR ' ') FROM MyOrb.MSGPA50"
               " WHERE Id BETWEEN 9870101 AND 9870105");
}

// A ticket's history lines, oldest first, with the database's date-time replaced by "DH".
inline std::vector<std::string> Historico(int passagem)
{
    std::vector<std::string> linhas =
        ColumnRaw("SELECT H.MOP FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.CCODIGO = P.Codigo"
                  " AND H.CMOD = P.Modelo AND H.CSERIE = P.Serie AND H.CBILHET = P.Bilhete WHERE P.Id = " +
                  std::to_string(passagem) + " ORDER BY H.Id");
    static const std::regex dataHora("Data e hora\\.\\.: [0-9/: ]+ \\( Servidor \\) ");
    for (std::string& l : linhas) l = std::regex_replace(l, dataHora, "Data e hora..: DH ( Servidor ) ");
    return linhas;
}

inline std::string Historicos() { return Sql("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00987'"); }

class CupomTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicoDeTeste();
        Preparar();
    }
    SessaoDeTeste sessao;
    TSMPAFECF modulo;
};

} // namespace cupomteste
