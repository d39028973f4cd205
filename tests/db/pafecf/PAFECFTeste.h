#pragma once
// What the fiscal-register database tests share: a small fixture (ids 9_780_000…) of two states with
// an agency each, one printer group with two printers, the BlocoX settings, and a day of printed
// tickets; the counters a point of sale sends for a Reducao Z; and the reading of a packet.
#include "common/uTipo/ImpressoraFiscal.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pafecfteste {

using namespace korvane::test;

// Printer 9780041 "BX978000001" at point of sale 1 and 9780042 "BX978000002" at 2, both of agency
// "97801" (RS). Agencies "97802" (SC) and "97803" (BA, a state without a fare totalizer).
inline const char* const kLimpar =
    "DELETE FROM ZGV.BlocoX WHERE ECFItem_Id IN (0, 9780041, 9780042);"
    "DELETE FROM ECFItemReducaoZ WHERE ECFItem_Id IN (0, 9780041, 9780042);"
    "DELETE FROM VendaItemECF WHERE Id BETWEEN 9780200 AND 9780299;"
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9780100 AND 9780199;"
    "DELETE FROM ECFItem WHERE Id IN (9780041, 9780042);"
    "DELETE FROM ECF WHERE Id = 9780031;"
    "DELETE FROM Seccionamento WHERE Id BETWEEN 9780021 AND 9780023 OR Codigo IN ('97801', '97802', '97803');"
    "DELETE FROM Localidade WHERE Id BETWEEN 9780011 AND 9780013;"
    "DELETE FROM UF WHERE Id BETWEEN 9780001 AND 9780003 OR Sigla IN ('RS', 'SC', 'BA');"
    "DELETE FROM Parametro WHERE Nome IN ('BlocoXCertificadoNumeroSerie', 'BlocoXEstabelecimentoNome',"
    " 'BlocoXNumeroCredenciamentoPAF', 'BlocoXEstabelecimentoIE', 'BlocoXEstabelecimentoCNPJ',"
    " 'BlocoXEstabelecimentoIEMatriz', 'BlocoXEstabelecimentoCNPJMatriz', 'SenhaCertificadoTarnelo');";

inline const char* const kDados =
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9780001, 'Rio Grande do Sul', 'RS', 12),"
    " (9780002, 'Santa Catarina', 'SC', 17), (9780003, 'Bahia', 'BA', 18);"
    "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9780011, 'PORTO ALEGRE', 9780001),"
    " (9780012, 'FLORIANÓPOLIS', 9780002), (9780013, 'SALVADOR', 9780003);"
    "INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (9780021, '97801', 'RODOVIÁRIA POA', 9780011),"
    " (9780022, '97802', 'RODOVIÁRIA FLN', 9780012), (9780023, '97803', 'RODOVIÁRIA SSA', 9780013);"
    "INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (9780031, 9780021, 'Caixas POA');"
    "INSERT INTO ECFItem (Id, ECF_Id, Serial, PDV, TipoECF, MarcaECF, ModeloECF, VersaoSB, NumeroOrdemUsuarioECF,"
    " MFAdicional, NSerieCrip, GTCrip) VALUES"
    " (9780041, 9780031, 'BX978000001', 1, 'ECF-IF', 'BEMATECH', 'MP-4200 TH FI II', '01.00.02', 1, 'A', 'NS1', 'GT1'),"
    " (9780042, 9780031, 'BX978000002', 2, 'ECF-IF', 'EPSON', 'TM-T81 FBIII', '01.01.00', 2, 'B', 'NS2', 'GT2');"
    "INSERT INTO Parametro (Nome, Valor) VALUES ('BlocoXCertificadoNumeroSerie', '4F2A9C'),"
    " ('BlocoXEstabelecimentoNome', 'VIAÇÃO SÃO PAULO LTDA'), ('BlocoXNumeroCredenciamentoPAF', 'CRED978'),"
    " ('BlocoXEstabelecimentoIE', '0960012345'), ('BlocoXEstabelecimentoCNPJ', '12345678000195'),"
    " ('BlocoXEstabelecimentoIEMatriz', '0960099999'), ('BlocoXEstabelecimentoCNPJMatriz', '98765432000198');";

// A day of printed tickets of printer 9780041 (2026-12-10): two boarding in RS, one in SC, one
// without a fare, one from BA only when asked.
inline const char* const kBilhetes =
    "INSERT INTO MyOrb.MSGPA50 (Id, CodEmb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa) VALUES"
    " (9780101, '97801', 100.50, 2.25, 4.00, 0, 0), (9780102, '97801', 80.00, 0, 0, 1.50, 0),"
    " (9780103, '97802', 55.10, 0, 3.00, 0, 2.00), (9780104, '97802', 0, 1.00, 0, 0, 0);"
    "INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, ECFItem_Id, DataImpressao) VALUES"
    " (9780201, 9780301, 9780101, 9780041, '2026-12-10'), (9780202, 9780301, 9780102, 9780041, '2026-12-10'),"
    " (9780203, 9780302, 9780103, 9780041, '2026-12-10'), (9780204, 9780303, 9780104, 9780041, '2026-12-10');";

inline void Preparar() { ExecRaw(std::string(kLimpar) + kDados + kBilhetes, "ZGV"); }

// The counters of a Reducao Z of 2026-12-10 as the point of sale sends them.
inline std::shared_ptr<TZuDadosECF> Dados(const std::string& serial = "BX978000001", std::int32_t pdv = 1,
                                          const std::string& crz = "0042")
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF(serial);
    d->SetPDV(pdv);
    d->SetCRZ(crz);
    d->SetCOO("001234");
    d->SetCRO("002");
    d->SetDataEmissao(rtl::EncodeDate(2026, 12, 11));
    d->SetHoraEmissao(rtl::EncodeTime(0, 5, 30, 0));
    d->SetDataMovimento(rtl::EncodeDate(2026, 12, 10));
    d->SetVendaBrutaDiaria(1234.99);
    d->SetTotalizadorParcial(5000000000.75);
    d->SetValorAcumulado(98765.5);
    d->SetParametrosECF_ISSQN(3);
    return d;
}

// The rows of a packet: each row's columns as text, by column name.
inline std::vector<std::map<std::string, std::string>> Linhas(const rtl::Variant& pacote)
{
    auto cds = Abrir(pacote);
    std::vector<std::map<std::string, std::string>> out;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        std::map<std::string, std::string> linha;
        for (int i = 0; i < cds->FieldCount(); ++i) linha[cds->Fields(i).FieldName()] = cds->Fields(i).AsString();
        out.push_back(linha);
    }
    return out;
}

inline std::string Sql(const std::string& sql) { return ScalarRaw(sql); }

class ComFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicoDeTeste();
        Preparar();
    }
    SessaoDeTeste sessao;
    TSMPAFECF modulo;
};

} // namespace pafecfteste
