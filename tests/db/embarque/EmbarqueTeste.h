#pragma once
// The boarding-fee module on a test session, and the small world its tests share, rebuilt before
// every test:
//   stops 5801 (installation code PR-CWB-01, listed: a terminal turnstile), 5802 (pr-cwb-02, listed
//   in upper case), 5803 (no code, in a town without IBGE code), 5804 (PR-CWB-09, not listed: the
//   e-ticket stop, with company 00012's electronic turnstile) and 5805 (the stocked-ticket stop), all
//   but 5803 in Curitiba (IBGE 4106902);
//   company 00012 (turnstile code 37 active, 99 inactive) and 00013 (no turnstile code);
//   line 5801 (authority ANTT) with schedule 58001 "Ida" and its trip 58001 on 2027-05-10 08:00,
//   5804 at km 0 and 5801 at km 123.9 of its route;
//   the e-ticket stock of company "12" in Curitiba: ANTT bands of 100 km (TX100-1, TX100-2), 123 km
//   (TX123-1) and 200 km (TX200-1, TX200-2 already used), a DER-PR band of 50 km with a used ticket;
//   tickets 58101.. (MyOrb.MSGPA50) made by each test with Passagem().
#include "common/uTipo/Embarque.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "platform/rpc/Out.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace embarquetest {

using korvane::test::ColumnRaw;
using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

inline const std::string kMundo =
    "DELETE FROM Seccionamento WHERE Id BETWEEN 58000 AND 58999 OR Codigo LIKE '58__';"
    " DELETE FROM Localidade WHERE Id BETWEEN 58000 AND 58999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 58000 AND 58999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 58000 AND 58999 OR Codigo IN ('00012', '00013', '00099');"
    " DELETE FROM PessoaEmpresaCatracaCuritiba; DELETE FROM SeccionamentoCatracaEletronica WHERE Id BETWEEN 58000 AND 58999;"
    " DELETE FROM TicketEmbarque; DELETE FROM TicketEmbarqueEstoque;"
    " DELETE FROM PoderConcedente WHERE Id = 58001;"
    " DELETE FROM Linha WHERE Id = 58001 OR Codigo = '5801'; DELETE FROM Horario WHERE Id = 58001;"
    " DELETE FROM Viagem WHERE Id = 58001; DELETE FROM ItinerarioLinhaRota WHERE Id = 58001;"
    " DELETE FROM ComplementoRota WHERE Id IN (58001, 58002); DELETE FROM LinhaKmTempo WHERE ItinerarioLinhaRota_Id = 58001;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 58000 AND 58999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 58000 AND 58999;"
    " DELETE FROM Embarque_Eletronico.tipo_tarifa; DELETE FROM Embarque_Eletronico.taxa;"
    " DELETE FROM Embarque_Eletronico.lote; DELETE FROM Embarque_Eletronico.bilhete; DELETE FROM Embarque_Eletronico.embarque;"
    " DELETE FROM Parametro WHERE Nome IN ('HabilitarQRCodeCatracaCuritiba', 'ListaCodigoInstalacaoANTTCatracaCuritiba',"
    "  'TaxaVirtualTipoAmbiente', 'APIEmbarqueVirtualProducaoUrl', 'APIEmbarqueVirtualHomolocacaoUrl',"
    "  'TaxaVirtualAutorizador', 'HabilitarCatracaEletronicaEmitente');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarQRCodeCatracaCuritiba', 'S'),"
    "  ('ListaCodigoInstalacaoANTTCatracaCuritiba', 'PR-CWB-01,  PR-CWB-02,,'), ('TaxaVirtualTipoAmbiente', '1'),"
    "  ('APIEmbarqueVirtualProducaoUrl', ''), ('APIEmbarqueVirtualHomolocacaoUrl', ''),"
    "  ('TaxaVirtualAutorizador', 'segredo-58'), ('HabilitarCatracaEletronicaEmitente', '0');"
    " INSERT INTO Localidade (Id, Nome, UF_Id, CodigoIBGE) VALUES (58001, 'Curitiba', 4, '4106902'),"
    "  (58002, 'Ponta Grossa', 4, NULL);"
    + korvane::test::Cenario()
          .Agencia(58001, "5801", "Rodoferroviária de Curitiba").Com("Localidade_Id", 58001).Com("CodigoInstalacaoANTT", "PR-CWB-01")
          .Agencia(58002, "5802", "Terminal Guadalupe").Com("Localidade_Id", 58001).Com("CodigoInstalacaoANTT", "pr-cwb-02")
          .Agencia(58003, "5803", "Ponta Grossa").Com("Localidade_Id", 58002)
          .Agencia(58004, "5804", "Campo Largo").Com("Localidade_Id", 58001).Com("CodigoInstalacaoANTT", "PR-CWB-09")
          .Agencia(58005, "5805", "Terminal Boqueirão").Com("Localidade_Id", 58001)
          .Sql() +
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (58001, 'Viação Araucária Ltda', 'Viação Araucária'),"
    "  (58002, 'Expresso Pinhão Ltda', 'Expresso Pinhão');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (58001, '00012', 58001), (58002, '00013', 58002);"
    " INSERT INTO PessoaEmpresaCatracaCuritiba (Id, PessoaEmpresa_Id, CatracaEmpresaCodigo, Ativo) VALUES"
    "  (58001, 58001, '37', 1), (58002, 58001, '99', 0), (58003, 58002, '41', 0);"
    " INSERT INTO SeccionamentoCatracaEletronica (Id, Seccionamento_Id, PessoaEmpresa_Id, Ativo) VALUES (58001, 58004, 58001, 1);"
    " INSERT INTO PoderConcedente (Id, Descricao, Sigla) VALUES (58001, 'Agência Nacional de Transportes Terrestres', 'ANTT');"
    + korvane::test::Cenario()
          .Linha(58001, "5801", 58001).Com("Descricao", "Campo Largo x Curitiba").Com("PoderConcedente_Id", 58001)
          .Horario(58001, "08:00:00")
          .Viagem(58001, "2027-05-10")
          .Sql() +
    " INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (58001, 58001);"
    " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (58001, 58004), (58002, 58001);"
    " INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES"
    "  (58001, 58001, 'Ida', 0), (58001, 58002, 'Ida', 123.9);"
    " INSERT INTO Embarque_Eletronico.tipo_tarifa (id, nome) VALUES (1, 'Taxa até 100 km'), (2, 'Taxa até 123 km'),"
    "  (3, 'Taxa até 200 km'), (4, 'Taxa estadual');"
    " INSERT INTO Embarque_Eletronico.taxa (id, id_tipo_tarifa, empresa, localidade, km, orgao_regulador) VALUES"
    "  (1, 1, '12', '4106902', 100, 'ANTT'), (2, 2, '12', '4106902', 123, 'ANTT'), (3, 3, '12', '4106902', 200, 'ANTT'),"
    "  (4, 4, '12', '4106902', 50, 'DER-PR');"
    " INSERT INTO Embarque_Eletronico.lote (id, id_taxa) VALUES (1, 1), (2, 2), (3, 3), (4, 4);"
    " INSERT INTO Embarque_Eletronico.bilhete (id, id_lote, numero, usado) VALUES (1, 1, 'TX100-1', 0), (2, 1, 'TX100-2', 0),"
    "  (3, 2, 'TX123-1', 0), (4, 3, 'TX200-1', 0), (5, 3, 'TX200-2', 1), (6, 4, 'DER-1', 1)";

inline void ReiniciarMundo() { ExecRaw(kMundo); }

// A ticket of trip 58001 from 5804 to 5801, boarding at `embarque`.
inline void Passagem(int id, const std::string& embarque, const std::string& tipoBilh = "01",
                     const std::string& tarifa = "150.00", const std::string& modelo = "BPe", const std::string& sitBilh = "V")
{
    const std::string n = std::to_string(id);
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido,"
            " HorInic, HorPart, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb, CodAgExt, TipoBilh, SitBilh) VALUES (" +
            n + ", '00012', '00012', " + QuotedRaw(std::string(10 - modelo.size(), ' ') + modelo) + ", '    1', '0000" + n +
            "0', '2027-05-10', '2027-05-10', '5801', '1', '08:00:00', '08:05:00', '5804', '5801', " + QuotedRaw(embarque) +
            ", '5801', " + tarifa + ", 6.50, '5804', " + QuotedRaw(tipoBilh) + ", " + QuotedRaw(sitBilh) + ")",
            "MyOrb");
}

// A voucher link: `vinculada` was issued from `principal`.
inline void Vinculo(int id, int principal, int vinculada, int tipo = 10)
{
    ExecRaw("INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
                std::to_string(id) + ", " + std::to_string(principal) + ", " + std::to_string(vinculada) + ", " +
                std::to_string(tipo) + ")",
            "MyOrb");
}

inline void DefinirParametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("UPDATE Parametro SET Valor = " + QuotedRaw(valor) + " WHERE Nome = " + QuotedRaw(nome));
}

// The issue rows: "ticket:fee ticket:status", in order.
inline V Embarques()
{
    return ColumnRaw("SELECT CONCAT(E.id_passagem, ':', B.numero, ':', E.status) FROM embarque E"
                     " JOIN bilhete B ON B.id = E.id_bilhete ORDER BY E.id",
                     "Embarque_Eletronico");
}

inline V Usados()
{
    return ColumnRaw("SELECT numero FROM bilhete WHERE usado = 1 ORDER BY id", "Embarque_Eletronico");
}

// A file of the test home, "" when it does not exist.
inline std::string LerArquivo(const std::string& relativo)
{
    std::ifstream in(korvane::test::HomeDeTeste() + relativo, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void ApagarArquivo(const std::string& relativo)
{
    std::remove((korvane::test::HomeDeTeste() + relativo).c_str());
}

// Each test on a fresh world, as one session.
class EmbarqueDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarMundo(); }

    // QRCode's result and answer as "result|Ok|Bilhete|TarifaDescricao|Erro".
    std::string QR(const std::string& empresa, const std::string& agencia, const std::string& orgao, double km,
                   int passagem)
    {
        rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> resposta;
        const bool r = modulo.QRCode(empresa, agencia, orgao, km, passagem, resposta);
        const TRespostaEmbarqueVirtual& a = **resposta;
        return std::string(r ? "1" : "0") + "|" + (a.Ok ? "1" : "0") + "|" + a.Bilhete + "|" + a.TarifaDescricao + "|" +
               a.Erro;
    }

    korvane::test::SessaoDeTeste sessao;
    TSMEmbarqueVirtual modulo;
};

inline const std::string kSemCredito =
    "Agência não possui créditos da taxa de embarque!\r\nUse a contingência manual da taxa de embarque.";

} // namespace embarquetest
