/*
 * Seeds the database with SQL text and turns the returned packets into strings that tests can
 * compare. Sql renders a Bilhete into the rows of one sale, Mundo joins six of them to the
 * companies, lines and agencies they refer to, and PAFBPe runs the result once before its suite
 * and Limpeza once after it. The suite's tests share these rows, so a test that changes one
 * changes what later tests read. Ids from 9790000 to 9799999 hold the parts together: a row
 * outside that range survives the cleanup unless its table is also cleaned by code.
 */
#pragma once
// The PAF-BPe registers on a test session, and the small world they read: agencies 9791 (Porto Alegre,
// RS, the selling agency) and 9792 (Florianópolis, SC), company "00979" with its line 97901 (a
// "Normal" trip on 2024-02-10 08:00) and line 97902, the authority "ANTT" with its CNPJ, customer Ana
// Souza (CPF 979.000.001-01), and these tickets of company 00979 sold at 9791, 9791 -> 9792:
//   1 BPe, valid sale on 2024-02-10, paid in two parts (Dinheiro 60, PIX 50), issued from voucher 4
//     (link 10); amount 110 (100 + 5 + 2 + 3); DAV 501, CCE 601
//   2 BPe of a cancelled sale on line 97902; amount 110; DAV 502, CCE 602
//   3 BPe in contingency (not authorised), free (fee 5 only), a passenger with an RG
//   4 exchanged voucher (SitBilh "E", type "10"), its sale made by "zupassagem" and paid by card;
//     DAV 504, CRE 704
//   5 BPe of Ana on 2024-02-29, 6 BPe of Ana on 2024-03-01 (amount 110 each)
#include "host/uConfigLocal.h"
#include "modules/pafbpe/uSMPAFBPe.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pafbpetest {

using korvane::test::ExecRaw;
using V = std::vector<std::string>;

// A legacy ticket of company 00979 with its sale item, sale and complement (id 9790000 + n).
struct Bilhete {
    // Keep this to one digit: the ticket number is nine zeros followed by n, so 3 gives the ten
    // characters "0000000003" while 10 would give eleven.
    int n;
    std::string modelo = "BPE9791RS";
    std::string situacao = "N";
    std::string linha = "97901";
    std::string venda = "2024-02-10";         // the sale's registration day
    // Amounts go into the SQL unquoted, as numbers with a decimal point. The defaults add up to
    // 110, the total the registers are expected to show.
    std::string tarifa = "100", taxa = "5", seguro = "2", pedagio = "3";
    std::string tipo = "01";                  // TipoBilh
    std::string documento = "CPF";            // OrgExp
    // The default is a marker that Sql replaces by 'K' and n, so ticket 3 gets 'K3'. Any other
    // value is inserted as it stands and must bring its own quotes, or be NULL.
    std::string chave = "'K'";                // SQL literal of ChaveAcesso
    // Like contingencia and pessoa, this is inserted without added quotes, which lets a ticket say
    // NULL; a date must carry its quotes inside the string.
    std::string autorizacao = "'2024-02-10 10:00:00'";
    std::string contingencia = "NULL";
    std::string pessoa = "9790010";           // the complement's person (SQL literal)
    std::string sistema = "ZGV";
};

// The sale and the ticket get the same Id, so the item, the complement and the rows Mundo adds
// later can name either by one number. For n = 3 that is 9790003, with protocol 'P3' and document
// '97900003'. The trip stays on 2024-02-10 at 08:00 whatever the sale day.
inline std::string Sql(const Bilhete& b)
{
    const std::string id = std::to_string(9790000 + b.n);
    // Quoted once and used twice: as the sale's registration day, and joined with 09:00:00 as the
    // ticket's moment of sale. The monthly sales report therefore shows 10/02/2024 09:00:00.
    const std::string q = korvane::test::QuotedRaw(b.venda);
    return "INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataRegistro, Sistema) VALUES (" + id +
           ", 9790001, 'Venda', 1, " + q + ", '" + b.sistema + "');"
           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo, DataHoraAutorizacao,"
           " DataHoraContingencia) VALUES (" + id + ", " + id + ", " +
           (b.chave == "'K'" ? "'K" + std::to_string(b.n) + "'" : b.chave) + ", 'P" + std::to_string(b.n) + "', " +
           b.autorizacao + ", " + b.contingencia + ");"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem,"
           " CodLin, Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, TaxaEmb,"
           " Seguro, Pedagio, CodAgExt, TipoBilh, SitBilh, Tipo, NomePass, NumDoc, OrgExp, Fone) VALUES (" + id +
           ", '00979', '00979', '" + b.modelo + "', '1', '000000000" + std::to_string(b.n) + "', CONCAT(" + q +
           ", ' 09:00:00'), '09:00:00', '2024-02-10', '2024-02-10', '" + b.linha +
           "', '1', '08:00:00', '07:30:00', '96', '12', '9791', '9792', '9791', '9792', " + b.tarifa + ", " + b.taxa +
           ", " + b.seguro + ", " + b.pedagio + ", '9791', '" + b.tipo + "', '" + b.situacao +
           "', 'N', 'Passageiro " + std::to_string(b.n) + "', '9790000" + std::to_string(b.n) + "', '" + b.documento +
           "', '51 9790-000" + std::to_string(b.n) + "');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, DescontoPercentagem, TarifaReal) VALUES (" +
           id + ", " + b.pessoa + ", 0, " + b.tarifa + ");";
}

// Dependent rows are found by the sale's or ticket's Id and not by their own. States, agencies,
// lines, the vehicle type, the company and the parameter are also deleted by their code or name,
// whatever their Id, so that a lookup by code meets only the fixture's row. A new table or a new
// code in Mundo needs its own line here.
inline std::string Limpeza()
{
    return "DELETE FROM Venda WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 9790000 AND 9799999;"
           " DELETE FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM DAVPassagem WHERE Passagem_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM CCEPassagem WHERE Passagem_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM CREPassagem WHERE Passagem_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM UF WHERE Id BETWEEN 9790000 AND 9799999 OR Sigla IN ('RS', 'SC');"
           " DELETE FROM Localidade WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM Seccionamento WHERE Id BETWEEN 9790000 AND 9799999 OR Codigo IN ('9791', '9792');"
           " DELETE FROM Linha WHERE Id BETWEEN 9790000 AND 9799999 OR Codigo IN ('97901', '97902');"
           " DELETE FROM Horario WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM Viagem WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM TipoVeiculo WHERE Id BETWEEN 9790000 AND 9799999 OR CategoriaSAT = '96';"
           " DELETE FROM Pessoa WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM PessoaJuridica WHERE Pessoa_Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9790000 AND 9799999 OR Codigo = '00979';"
           " DELETE FROM PoderConcedente WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM PoderConcedenteEmpresa WHERE Id BETWEEN 9790000 AND 9799999;"
           " DELETE FROM ICMSUFEquivalencia WHERE UF_Origem = 'RS' AND UF_Destino = 'SC';"
           " DELETE FROM Parametro WHERE Nome = 'OutrosTributos';";
}

inline std::string Mundo()
{
    // The cleanup runs first, so rows left by an interrupted run cannot collide with the fixed Ids
    // inserted next. The parameter's value is text with a decimal comma, and T2 is expected to
    // give it back as "3,5".
    std::string sql = Limpeza() +
        " INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (9790001, 'Rio Grande do Sul', 'RS', 17),"
        "  (9790002, 'Santa Catarina', 'SC', 17);"
        " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9790001, 'Porto Alegre', 9790001),"
        "  (9790002, 'Florianópolis', 9790002);"
        " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('RS', 'SC', 12);"
        " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9790001, 'Viação Teste Sul Ltda', 'Teste Sul'),"
        "  (9790002, 'Agência Nacional de Transportes Terrestres', 'ANTT'), (9790003, 'Rodoviária de Porto Alegre Ltda', 'POA'),"
        "  (9790010, 'Ana Souza', 'Ana');"
        " INSERT INTO PessoaJuridica (Id, Pessoa_Id, CNPJ, InscricaoEstadual, InscricaoMunicipal) VALUES"
        "  (9790001, 9790001, '97.900.001/0001-01', '979001', '979IM'), (9790002, 9790002, '97.900.002/0001-02', NULL, NULL);"
        " INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG) VALUES (9790010, '979.000.001-01', '9790001');"
        " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9790001, '00979', 9790001);"
        " INSERT INTO PoderConcedente (Id, Descricao) VALUES (9790001, 'ANTT');"
        " INSERT INTO PoderConcedenteEmpresa (Id, PoderConcedente_Id, PessoaJuridica_Id) VALUES (9790001, 9790001, 9790002);"
        " INSERT INTO TipoVeiculo (Id, Descricao_Reduzida, CategoriaSAT, CategoriaPAF) VALUES (9790001, 'CONV', '96', '01');"
        " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '3,5');" +
        korvane::test::Cenario()
            .Agencia(9790001, "9791", "Porto Alegre").Com("Localidade_Id", 9790001).Com("Tipo", "Agência")
            .Com("Pessoa_Id", 9790003)
            .Agencia(9790002, "9792", "Florianópolis").Com("Localidade_Id", 9790002).Com("Tipo", "Agência")
            .Linha(9790001, "97901", 9790001).Com("PoderConcedente_Id", 9790001)
            .Com("SeccionamentoOrigem_Id", 9790001).Com("SeccionamentoDestino_Id", 9790002)
            .Linha(9790002, "97902", 9790001)
            .HorarioDaLinha(9790001, 9790001, "08:00", "Ida").Com("TipoVeiculo_Id", 9790001)
            .ViagemDoHorario(9790001, 9790001, "2024-02-10", "08:00").Com("TipoVeiculo_Id", 9790001)
            .Sql();
    // Ticket 1 keeps every default: 100 + 5 + 2 + 3 = 110, matched by its two payments of 60 and
    // 50.
    Bilhete b1{1};
    Bilhete b2{2};
    // Only the line differs here, and SitBilh stays "N". What makes this sale cancelled is its
    // VendaCancelamento row further down.
    b2.linha = "97902";
    Bilhete b3{3};
    // With the other parts at zero the fee of 5 is the whole amount, equal to this ticket's
    // payment. The zero fare is what puts it among the free boarding coupons.
    b3.tarifa = "0", b3.seguro = "0", b3.pedagio = "0", b3.tipo = "05", b3.documento = "RG";
    // No authorisation but a contingency time makes this the one ticket J1 lists. Without a person
    // it has no CPF, so the monthly report puts it in the group without a document.
    b3.autorizacao = "NULL", b3.contingencia = "'2024-02-10 11:00:00'", b3.pessoa = "NULL";
    Bilhete b4{4};
    // All four amounts are zero, as is the payment. The complement's person stays Ana, so the
    // coupon still shows her CPF although the document kind is RG.
    b4.modelo = "VOUCHER", b4.situacao = "E", b4.tarifa = "0", b4.taxa = "0", b4.seguro = "0", b4.pedagio = "0";
    b4.tipo = "10", b4.documento = "RG", b4.sistema = "zupassagem";
    Bilhete b5{5};
    // The last day of a leap February and, in the next ticket, the first of March test both sides
    // of a month's end: February gives Ana 110 + 110 = 220, and March 110.
    b5.venda = "2024-02-29";
    Bilhete b6{6};
    b6.venda = "2024-03-01";
    for (const Bilhete& b : {b1, b2, b3, b4, b5, b6}) sql += Sql(b);
    // Payments repeat each ticket's total, so a changed amount above needs a change here too. The
    // link has voucher 4 as principal and ticket 1 as linked, which is how D3 shows DAV 504 beside
    // key K1. The closing UPDATE must follow the ticket's INSERT, since Sql writes 09:00 of the
    // sale day; it moves only the voucher's own sale time to the evening before, and its Venda row
    // stays on 2024-02-10.
    sql += " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9790001, 9790001, 'Dinheiro', 60),"
           "  (9790002, 9790001, 'PIX', 50), (9790003, 9790002, 'Dinheiro', 110), (9790004, 9790003, 'Dinheiro', 5),"
           "  (9790005, 9790004, 'Cartão de crédito', 0), (9790006, 9790005, 'Dinheiro', 110), (9790007, 9790006, 'Dinheiro', 110);"
           " INSERT INTO VendaCancelamento (Venda_Id) VALUES (9790002);"
           " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9790004, 9790001, 10);"
           " INSERT INTO DAVPassagem (Passagem_Id, Numero, DataHoraRegistro) VALUES (9790001, 501, '2024-02-10 12:00:00'),"
           "  (9790002, 502, '2024-02-10 12:00:00'), (9790004, 504, '2024-02-09 18:00:00');"
           " INSERT INTO CCEPassagem (Passagem_Id, Numero) VALUES (9790001, 601), (9790002, 602);"
           " INSERT INTO CREPassagem (Passagem_Id, Numero) VALUES (9790004, 704);"
           " UPDATE MyOrb.MSGPA50 SET Venda = '2024-02-09 18:00:00' WHERE Id = 9790004;";
    return sql;
}

inline rtl::TDateTime Dia(int ano, int mes, int dia, int hora = 0)
{
    return rtl::TDateTime(rtl::EncodeDate(ano, mes, dia).Value + hora / 24.0);
}

// The packet's rows, each the given fields' texts joined by "|" ("-" for NULL), sorted (the registers
// do not order their rows).
inline V Linhas(const rtl::Variant& pacote, const V& campos)
{
    return korvane::test::LinhasOrdenadas(pacote.AsBytes(), campos);
}

// Gives the names in the packet's own field order. Passed on to Linhas, they make a test compare
// whole rows instead of chosen fields.
inline V Campos(const rtl::Variant& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V out;
    for (int i = 0; i < cds.FieldCount(); ++i) out.push_back(cds.Fields(i).FieldName());
    return out;
}

// The seeding is per suite, but the session and the module are new for each test, because the
// framework builds a fixture object for every one.
class PAFBPe : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(Mundo());
    }
    static void TearDownTestSuite() { ExecRaw(Limpeza()); }
    // Declared before paf on purpose or not, the order counts: the session is constructed before
    // the module and destroyed after it.
    korvane::test::SessaoDeTeste sessao;
    TSMPAFBPe paf;
};

} // namespace pafbpetest
