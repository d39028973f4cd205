/*
 * Rebuilds a small set of states, agencies, sales and tickets in the database before each test,
 * then leaves the test to call the sales module and read the tables back with raw SQL. The rows
 * and ids are the same for every test and are not removed afterwards; the next SetUp clears them.
 * Several tables are emptied whole, so tests may count rows without a filter, but two runs on one
 * database at the same time would disturb each other.
 */
#pragma once
// The world of the ticket satellites: states "XA" and "XB" (ICMS from XA to XB 12 %; in XB the base is
// the fare, the boarding fee and the toll), agencies "4301" (XA) and "4302" (XB), company "43009" owning
// line "4301", the setting OutrosTributos 3,65 %, sale 43001, and tickets 43001 (fare 100, boarding fee
// 5, insurance 2, toll 3, ferry 1) and 43002 (fare 9.375), both from 4301 to 4302.
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace satelites {

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

// The deletes come first so that the script can run again over its own rows. Several go by code as
// well as by id, because a row left under another id with code "4301" could otherwise be found in
// place of this one. The builder's SQL is appended as further statements, so the fixed part has to
// end with a semicolon.
inline const std::string kMundo =
    "DELETE FROM UF WHERE Id IN (43001, 43002) OR Sigla IN ('XA', 'XB');"
    " DELETE FROM Localidade WHERE Id IN (43001, 43002);"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 43000 AND 43999 OR Codigo IN ('4301', '4302');"
    " DELETE FROM Pessoa WHERE Id = 43009; DELETE FROM PessoaEmpresa WHERE Id = 43009 OR Codigo = '43009';"
    " DELETE FROM Linha WHERE Id = 43001 OR Codigo = '4301';"
    " DELETE FROM ICMSUFEquivalencia; DELETE FROM UFBaseICMS;"
    " DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'SeccNaoCobraRemarcacaoPass');"
    " DELETE FROM Venda; DELETE FROM VendaItemBPe; DELETE FROM VendaRemarcacao; DELETE FROM AlpRequisicao;"
    " DELETE FROM MSGPA50Componente;"
    " DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.MSGPA50Complemento;"
    " DELETE FROM MyOrb.MSGPA50PedagioIntegrado; DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo;"
    " DELETE FROM MyOrb.DescontoLiquido; DELETE FROM MyOrb.Desconto; DELETE FROM MyOrb.DescontoItem;"
    " DELETE FROM MyOrb.PassagemVinculo;"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (43001, 'Estado A', 'XA'), (43002, 'Estado B', 'XB');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (43001, 'Cidade A', 43001), (43002, 'Cidade B', 43002);"
    " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('XA', 'XB', 12);"
    " INSERT INTO UFBaseICMS (UF_Id, eTarifa, eTaxaEmbarque, eSeguro, ePedagio, eBalsa) VALUES (43002, 1, 1, 0, 1, 0);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '3,65');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (43001, 43001, 'Venda');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, CodOrig, CodDes, CodEmb, Desemb,"
    "  Tarifa, TaxaEmb, Seguro, Pedagio, Balsa, TipoBilh, SitBilh) VALUES"
    "  (43001, '43009', '43009', '       BPE', '    1', '0000043001', '4301', '4301', '4302', '4301', '4302',"
    "   100, 5, 2, 3, 1, '01', 'N'),"
    "  (43002, '43009', '43009', '       BPE', '    1', '0000043002', '4301', '4301', '4302', '4301', '4302',"
    "   9.375, 0, 0, 0, 0, '01', 'N');" +
    korvane::test::Cenario()
        .Agencia(43001, "4301", "Agência A").Com("Localidade_Id", 43001)
        .Agencia(43002, "4302", "Agência B").Com("Localidade_Id", 43002)
        .Empresa(43009, "Viação Teste", "43009")
        .Linha(43001, "4301")
        .Sql();

class Satelites : public ::testing::Test {
protected:
    // Runs after the session and the module are constructed, so their constructors see the tables
    // as the previous test left them.
    void SetUp() override { ExecRaw(kMundo); }

    // Declared before the module so that the session exists while the module is constructed and
    // until after it is destroyed.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace satelites
