/*
 * Holds the database state and the call arguments for the check-in issue tests as ready-made SQL
 * strings and small object factories. A test runs kLimpar, then kMundo, and then whichever of the
 * optional scripts it needs to steer the issue towards another source of ticket numbers. The
 * scripts and the factories share literal ids and codes, so the session from Sessao() and the form
 * from Forma() match stored rows only while both sides carry the same values. The dates are SQL
 * expressions, which the server works out each time a script runs.
 */
#pragma once
// The world of the check-in issue tests (TSMAlp::EmissaoWebChekin), ids 10000000-10049999: agencies 7K01 (origin and
// boarding), 7K02 (destination) and 7K03 (the clerk's, where the sale 10000501 is made by Clara,
// employee F7K / S7K, user 10000001); company 77001. ALP 10000001 has itinerary 10000001 (7K01 to 7K02)
// holding reserved tickets 10000101 and 10000102 (tomorrow 08:00, fare 45.67 and 32.10) through
// reservations 10000001 and 10000002. Client forms M7K/1 numbers 500-509 and the clerk's computerised
// forms INF7/2 numbers 700-701 (kFormasDoCaixa) are in stock at 7K03; kEletronico turns electronic
// tickets on at 7K03 (VOUCHER series 7 from 900), kImpressora gives 7K03 the fiscal printer SER-7K.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "tests/db/alp/AlpFixture.h"

#include <memory>
#include <string>

namespace emissaocheckin {

using namespace alptest;

// Among the statements written here, rows that refer to others go before the rows they refer to:
// sale items before Venda, ProdutoImpresso before Produto and ModeloImpresso, Localidade before
// UF. Desconto is the exception, because its subquery finds the discounts through DescontoItem;
// with the items deleted first it would match nothing and leave the discounts behind. The
// BPeHabilitado_Seccionamento row is shared by the whole database, so it is reset to '0' instead
// of deleted. Deleting absent rows does nothing, so the script can also run on a database without
// this world.
inline const std::string kLimpar =
    LimparAlp(10000000, 10049999, {"7K01", "7K02", "7K03"}) +
    " DELETE FROM ALPContraPartida WHERE ALP_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '77001';"
    " DELETE FROM MyOrb.Desconto WHERE Id IN (SELECT Desconto_Id FROM MyOrb.DescontoItem WHERE Empresa = '77001');"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '77001';"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM Venda WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM ProdutoImpresso WHERE Produto_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM Produto WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM Embalagem WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM ECFItem WHERE Id BETWEEN 10000000 AND 10049999; DELETE FROM ECF WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM BPeNumeracao WHERE Empresa = '77001';"
    " DELETE FROM ParametroSeccionamento WHERE Seccionamento_Id BETWEEN 10000000 AND 10049999;"
    " UPDATE Parametro SET Valor = '0' WHERE Nome = 'BPeHabilitado_Seccionamento';"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 10000000 AND 10049999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 10000000 AND 10049999;"
    " DELETE FROM Localidade WHERE Id BETWEEN 10000000 AND 10049999; DELETE FROM UF WHERE Id BETWEEN 10000000 AND 10049999;";

// A reserved ticket of the world: fare, departure day offset and situation.
inline std::string Reservado(int id, const std::string& tarifa, int dias = 1, const std::string& situacao = "N")
{
    // The departure day stays an SQL expression, so a string built before midnight and run after
    // it still gives a day relative to the run. The default dias of 1 yields CURRENT_DATE +
    // INTERVAL 1 DAY; 0 means today and a negative value a past day.
    const std::string i = std::to_string(id), d = "CURRENT_DATE + INTERVAL " + std::to_string(dias) + " DAY";
    // Modelo and Serie are right-aligned with blanks to 10 and 5 characters, and LPAD turns id
    // 10000101 into ticket number 0010000101, the text the tests expect on an untouched ticket.
    // The fare enters the statement unquoted, so it must be a numeric literal with a decimal
    // point; passing it as text keeps 45.67 exact. TipoBilh, Tipo and Operador are not set here,
    // which lets a test see whether the issue filled them.
    return " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Viagem, Saida, HorInic, HorPart,"
           " CodLin, Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa,"
           " CodAgExt, SitBilh, NomePass, Fone, DataCaixa) VALUES (" + i + ", '77001', '77001', '   RESERVA', '    9', LPAD(" + i +
           ", 10, '0'), NOW(), " + d + ", " + d + ", '08:00:00', '08:00:00', '7K1', '7K1', '1', '01', '12', '7K01', '7K02',"
           " '7K01', '7K02', " + tarifa + ", 1.25, 3.00, 0, 0, '7K01', '" + situacao + "', 'Rita Reserva', '(11) 97000-0000',"
           " CURRENT_DATE);";
}

// Most of these are plain inserts with fixed ids, so kLimpar has to run first. INSERT IGNORE is
// kept for the two global parameters, whose rows may already exist and then keep their value. The
// itinerary's Quantidade of 2 equals its two reservations; raising it to 3 makes the check-in
// refuse for pending itineraries. The ICMSSaida of 12.5 comes back as the Aliquota of the fiscal
// items. seq_500_to_509 is a virtual table of MariaDB's Sequence engine and gives one row per
// number, ten in all.
inline const std::string kMundo =
    // Electronic tickets off (the setting is global: it stays, off, after the tests).
    " INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('BPeHabilitado_Seccionamento', '0');"
    // The print stage's boarding-ticket numbers off (global, likewise).
    " INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('HabilitarCodigoBarraCatracaCuritiba', 'N');"
    " INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (10000001, 'Estado Check-in', 'Q7', 12.5);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (10000001, 'Cidade Check-in', 10000001);" +
    korvane::test::Cenario()
        .Agencia(10000001, "7K01", "Origem CK").Com("Localidade_Id", 10000001)
        .Agencia(10000002, "7K02", "Destino CK").Com("Localidade_Id", 10000001)
        .Agencia(10000003, "7K03", "Guichê CK").Com("Localidade_Id", 10000001)
        .Empresa(10000001, "Viação Check-in", "77001")
        .Sql() +
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (10000601, 'Clara Caixa', 'Clara');"
    " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES (10000601, 10000601, 'F7K', 'S7K');"
    " INSERT INTO Usuarios (IdUser, Login, Seccionamento_Id, Pessoa_Id_Funcionario) VALUES (10000001, 'clara7k', 10000003, 10000601);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Pessoa_Id_Vendedor, DataOperacao) VALUES (10000501, 10000003, 'Venda',"
    "  10000601, CURRENT_DATE);"
    " INSERT INTO ALP (Id, Numero, Tipo, Idoso, Confirmada, Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino,"
    "  DataOperacao) VALUES (10000001, 701, 'Televenda', 0, 1, 10000003, 10000002, CURRENT_DATE);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
    "  VALUES (10000001, 10000001, 2, 10000001, 10000002);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
    "  VALUES (10000001, 10000001, 10000002);" +
    Reservado(10000101, "45.67") + Reservado(10000102, "32.10") +
    " INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (10000001, 10000001, 10000101),"
    "  (10000002, 10000001, 10000102);"
    // The forms: a manual block (the client's numbers) and a computerised one (the clerk's).
    " INSERT INTO Embalagem (Id, Descricao, Divisivel) VALUES (10000001, 'Bloco CK', 1);"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (10000001, 'M7K'), (10000002, 'INF7');"
    " INSERT INTO SerieImpresso (Id, Codigo) VALUES (10000001, '1'), (10000002, '2');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, Numerado, Consumivel) VALUES"
    "  (10000001, 'PCK1', 'Passagem manual', 10000001, 10000001, 'Impresso', 1, 0),"
    "  (10000002, 'PCK2', 'Passagem informatizada', 10000001, 10000001, 'Impresso', 1, 0);"
    " INSERT INTO ProdutoImpresso (Produto_Id, Tipo, SubTipo, ModeloImpresso_Id, SerieImpresso_Id, Informatizado) VALUES"
    "  (10000001, 'Passagem', 'Normal', 10000001, 10000001, 0), (10000002, 'Passagem', 'Normal', 10000002, 10000002, 1);"
    " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, Utilizado)"
    "  SELECT 10000001, seq, 10000003, 10000601, 0 FROM seq_500_to_509;";

// These forms take precedence over the one the client sends: with them in stock, a call passing
// M7K number 500 still issues 700 and 701. Two rows are exactly enough for the two tickets, so a
// second conversion would find no free number.
inline const std::string kFormasDoCaixa =
    " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, Utilizado)"
    "  VALUES (10000002, 700, 10000003, 10000601, 0), (10000002, 701, 10000003, 10000601, 0);";
// Needs the parameter row from kMundo: without it the UPDATE and the INSERT ... SELECT would touch
// nothing and raise no error. The id is looked up by name because the row is inserted without a
// fixed one. UltimoBilhete holds the last number used, so 899 makes the two tickets 900 and 901.
inline const std::string kEletronico =
    " UPDATE Parametro SET Valor = '1' WHERE Nome = 'BPeHabilitado_Seccionamento';"
    " INSERT INTO ParametroSeccionamento (Parametro_Id, Seccionamento_Id)"
    "  SELECT Id, 10000003 FROM Parametro WHERE Nome = 'BPeHabilitado_Seccionamento';"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('77001', '7K03', 'VOUCHER', '7', 899);";
// The Serial must equal the one set in Contadores(), since the sale items are expected to point at
// this ECFItem. NumeroBilhete starts at 0 and ends at 501 once tickets 500 and 501 are issued.
inline const std::string kImpressora =
    " INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (10000001, 10000003, 'ECF CK');"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Pessoa_Id, PDV, NumeroBilhete) VALUES (10000001, 10000001, 'SER-7K', 10000001, 3, 0);";

// Clara's session at 7K03.
inline std::shared_ptr<TSessao> Sessao()
{
    // The values repeat the rows of kMundo and must change together with them. They surface in
    // different places: S7K becomes the tickets' Operador, 10000601 the counterpart's issuing
    // agent, and F7K and the agency name appear in the history note.
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 10000001;
    s->Seccionamento_Id = 10000003;
    s->Seccionamento_Codigo = "7K03";
    s->Seccionamento_Nome = "Guichê CK";
    s->Funcionario_Id = 10000601;
    s->Funcionario_Codigo = "F7K";
    s->Funcionario_CodigoSAT = "S7K";
    return s;
}

// The form chosen at the point of sale (company 77001).
inline std::shared_ptr<TImpressoPersistent> Forma(const std::string& modelo = "M7K", const std::string& serie = "1", int numero = 500)
{
    // The number is the first of a run: 500 gives the two tickets 500 and 501. Model and series
    // are passed without padding, though the tickets store them right-aligned.
    auto f = std::make_shared<TImpressoPersistent>();
    f->Empresa_Codigo = "77001";
    f->Modelo_Codigo = modelo;
    f->Serie_Codigo = serie;
    f->Bilhete_Numero = numero;
    return f;
}

// The counters of fiscal printer SER-7K as the client read them (COO 120, CCF 40, GRG 7, GNF 9, point of
// sale 3).
inline std::shared_ptr<TZuDadosECF> Contadores()
{
    // The counters are set as text, which is how a test can pass "12a" to make the conversion
    // fail. Each ticket adds its position to COO, CCF, GRG and GNF, so COO 120 is stored as 121
    // and 122, while CRZ, CRO and CBP are the same on both. Each call builds a new object, so a
    // test can alter its copy, for instance to switch on network mode, without affecting another.
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("SER-7K");
    d->SetCRZ("31");
    d->SetCRO("2");
    d->SetCBP("5");
    d->SetMFDAdicional("A");
    d->SetNumeroOrdemUsuario("1");
    d->SetCOO("120");
    d->SetCCF("40");
    d->SetGRG("7");
    d->SetGNF("9");
    d->SetTotalizadorParcial(89.9);
    d->SetPDV(3);
    return d;
}

} // namespace emissaocheckin
