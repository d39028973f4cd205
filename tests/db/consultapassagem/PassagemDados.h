/*
 * Builds, once per program, a single SQL script held as a text constant; nothing here sends it to
 * a database. A small helper writes each ticket as one VALUES tuple, and the constant's
 * initialiser joins those tuples with fixed statements and two generated id sequences. The order
 * inside the script matters: deletes come first so that it can be loaded again, then the reference
 * rows and the bare tickets, then an update that gives the tickets their common trip and
 * passenger, then the rows that point at them. The statements are separated by semicolons, so it
 * has to be run where several statements in one text are accepted.
 */
#pragma once
// The rows the ticket look-up and payment-text tests share (ids 47000..47999), loaded afresh for every
// test. Tickets of company "00047" (line company "00048"), model "BPE", series "1", number = id:
//   - 47001: the searched ticket, boarding 4701 (state QA) and alighting 4702 (state QB), with its
//     complement, boarding, coupon, leg-by-leg row, the internet voucher it came from (bought with
//     points) and sale 47001 (BPe items 47001 and the cancelled 47005; paid in cash and by a cash-back
//     wallet item);
//   - 47002 cancelled, 47003 without complement, 47004 alighting at 4703 (no state): none is found;
//   - 47020 on trip 47001 (line 4700 outbound, today 08:30 from 4701) whose vehicle is typed in;
//   - 47030: fare 12.34 for the cash discount;
//   - 47040 (sale 47040: cash, credit 3x, plan 99 without name) and 47041 of type "15";
//   - 47050..47062: a chain of substitutions (type-3 links, each ticket replacing the one before),
//     47050 sold in cash (sale 47050), 47052 by credit card (sale 47052);
//   - 47080 with history lines "01".."09", 47081 without lines.
#include <string>

namespace consultapassagem {

// Gives one parenthesised tuple in the column order of the ticket INSERT in kDados: Id, Codigo,
// Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, Tarifa. A column added there needs its value
// added here at the same position. situacao and tipo are put between quotes without escaping, so
// they must hold no quote; tarifa goes in bare and must be a numeric literal with a decimal point.
// Bilhete(47030, "N", "01", "12.34") ends in LPAD('47030', 10, '0'), 'N', '01', 12.34).
inline std::string Bilhete(int id, const std::string& situacao = "N", const std::string& tipo = "01",
                           const std::string& tarifa = "100")
{
    // One number serves as row id and as ticket number, so a test can go from one to the other
    // without a look-up.
    const std::string n = std::to_string(id);
    // Key texts are stored at full width: the model is filled with spaces to 10 characters, the
    // series to 5, and the server pads the number with zeros, 47001 becoming '0000047001'. The
    // history rows further down spell the same widths by hand, so both places must change
    // together.
    return "(" + n + ", '00047', '00048', '       BPE', '    1', LPAD('" + n + "', 10, '0'), '" + situacao + "', '" +
           tipo + "', " + tarifa + ")";
}

// The lambda is called on the spot, so the text is put together once and is constant from then on.
// Being inline, the constant is one object however many sources include the header.
inline const std::string kDados = [] {
    // The deletes make the load independent of what an earlier run left behind. Most go by the
    // reserved id range, on the row's own id or on the ticket or sale it belongs to; a few tables
    // are cleared by company or by parameter name, and a new fixture row outside those conditions
    // would survive and pile up or clash at the next load. The ticket type is inserted with ON
    // DUPLICATE KEY UPDATE, so a row already holding its key is given the description instead of
    // stopping the script.
    std::string s =
        "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '00047';"
        " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 47000 AND 47999;"
        " DELETE FROM MSGPA50Componente WHERE MSGPA50_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Seccionamento WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Localidade WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM UF WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Linha WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Horario WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Viagem WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM ViagemItem WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM ComplementoRota WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM CarroTransito WHERE ViagemItem_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM TipoVeiculo WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM TipoBilhete WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Venda WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaPagamentoItem WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM CarteiraDigitalItem WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM CarteiraDigitalItemVendaPagamento WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM PlanoAcerto WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM PlanoAcertoTEF WHERE PlanoAcerto_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM AcertoTEF WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM ALP WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM ALPPassagem WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM TransacaoFidelidaDeResgate WHERE Referencia_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM EmbarqueItem WHERE MSGPA50_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaTrechoItem WHERE Passagem_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM CupomDesconto WHERE Passagem_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM Parametro WHERE Nome = 'TempoCancelarPassagem';"
        " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '00047';"
        " DELETE FROM EmbarqueItemBagagem WHERE Empresa = '00047';"
        " DELETE FROM ExcessoBagagem WHERE Passagem_Id_Excesso BETWEEN 47000 AND 47999;"
        " DELETE FROM CCEPassagem WHERE Passagem_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM ALPPassagemReserva WHERE MSGPA50_Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaBilhete WHERE Id BETWEEN 47000 AND 47999;"
        " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 47000 AND 47999;"
        // agencies, states, line, vehicle category
        " INSERT INTO UF (Id, Nome, Sigla) VALUES (47001, 'Estado A', 'QA'), (47002, 'Estado B', 'QB');"
        " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (47001, 'Cidade A', 47001), (47002, 'Cidade B', 47002);"
        " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (47001, '4701', 'Origem Sul', 47001),"
        "  (47002, '4702', 'Destino Norte', 47002), (47003, '4703', 'Sem Estado', NULL);"
        " INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id)"
        "  VALUES (47001, '4700', 47000, 47001, 47002);"
        " INSERT INTO TipoVeiculo (Id, CategoriaSAT, Descricao_Empresa) VALUES (47001, 'Q1', 'Convencional Q');"
        " INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (47001, 'Q1', 'Normal Q')"
        "  ON DUPLICATE KEY UPDATE Descricao = VALUES(Descricao);"
        " INSERT INTO Parametro (Nome, Valor) VALUES ('TempoCancelarPassagem', '30');"
        // the tickets
        " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, Tarifa) VALUES ";
    // Only what differs from Bilhete's defaults is passed: type Q1 for 47001 matches the
    // ticket-type row inserted above, C marks 47002 and 47005, and 47030 has its own fare. The
    // list starts without a comma because whatever is appended later brings its own.
    std::string bilhetes = Bilhete(47001, "N", "Q1") + "," + Bilhete(47002, "C") + "," + Bilhete(47003) + "," +
                           Bilhete(47004) + "," + Bilhete(47005, "C") + "," + Bilhete(47020) + "," +
                           Bilhete(47030, "N", "01", "12.34") + "," + Bilhete(47040) + "," + Bilhete(47041, "N", "15") +
                           "," + Bilhete(47080) + "," + Bilhete(47081);
    // Both bounds are included, which gives 13 tickets for the chain.
    for (int id = 47050; id <= 47062; ++id) bilhetes += "," + Bilhete(id);
    s += bilhetes + ";";
    // The range update has to follow the ticket INSERT, and the correction of 47004 has to follow
    // the range update, which would otherwise set its alighting point back to 4702. Travel dates
    // are CURRENT_DATE, so the trip is today's whenever the script runs, while the sale date is
    // fixed. In sale 47001 the cash of 95 and the cash-back of 5 make up the 100 paid; the further
    // 7 is tied to a wallet item of another type. The history lines take their order from a
    // derived table of 1 to 9, padded to two digits.
    s +=
        " UPDATE MyOrb.MSGPA50 SET CodLin = '4700', Linha = '4700', Sentido = '1', Categ = 'Q1', CodOrig = '4701',"
        "  CodDes = '4702', CodEmb = '4701', Desemb = '4702', CodAgExt = '4701', Venda = '2026-12-01 00:00:00',"
        "  Hora = '10:00:00', Saida = CURRENT_DATE, HorInic = '08:30:00', Viagem = CURRENT_DATE, HorPart = '08:45:00',"
        "  Poltrona = '12', Seguro = 2.5, TaxaEmb = 4, Pedagio = 3, Balsa = 1.5, NomePass = 'Ana Souza', NumDoc = '1234',"
        "  OrgExp = 'PASSAP', Fone = '5551' WHERE Id BETWEEN 47000 AND 47999;"
        " UPDATE MyOrb.MSGPA50 SET Desemb = '4703' WHERE Id = 47004;"
        " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor, Pessoa_Id, TarifaReal,"
        "  TarifaPromocional, ValorTotalPago, DataHoraGravacao) VALUES"
        "  (47001, 1.25, 0.75, 47010, 100, 0, 100, '2026-12-01 10:05:00'), (47002, 0, 0, NULL, 100, 0, 100, NULL),"
        "  (47004, 0, 0, NULL, 100, 0, 100, NULL), (47030, NULL, NULL, NULL, 12.34, 0, 12.34, NULL);"
        // what hangs on ticket 47001
        " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (47001, 47001, 1), (47040, 47001, 1),"
        "  (47050, 47001, 1), (47052, 47001, 1);"
        " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (47001, 47001), (47001, 47005), (47040, 47040),"
        "  (47040, 47041), (47050, 47050), (47052, 47052);"
        " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (47001, 47001, 'Dinheiro', 95),"
        "  (47002, 47001, 'Carteira digital', 5), (47003, 47001, 'Carteira digital', 7);"
        " INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Tipo, Valor) VALUES (47001, 47001, 'Cashback', 5),"
        "  (47002, 47001, 'Crédito', 7);"
        " INSERT INTO CarteiraDigitalItemVendaPagamento (Id, CarteiraDigitalItem_Id, VendaPagamento_Id)"
        "  VALUES (47001, 47001, 47002), (47002, 47002, 47003);"
        " INSERT INTO ALP (Id, Tipo) VALUES (47001, 'Internet');"
        " INSERT INTO ALPPassagem (Id, ALP_Id) VALUES (47001, 47001);"
        " INSERT INTO ALPPassagemEmitida (ALPPassagemItinerario_Id, MSGPA50_Id, ALPPassagem_Id) VALUES (0, 47001, 47001);"
        " INSERT INTO TransacaoFidelidaDeResgate (Referencia_Id, ReferenciaTipo) VALUES (47001, 'Alp');"
        " INSERT INTO EmbarqueItem (Embarque_Id, MSGPA50_Id) VALUES (47001, 47001);"
        " INSERT INTO VendaTrechoItem (VendaTrecho_Id, Passagem_Id) VALUES (4709, 47001);"
        " INSERT INTO CupomDesconto (Id, Cupom, Passagem_Id, DataVigenciaInicial, DataVigenciaFinal)"
        "  VALUES (47001, 'CUPOM47001', 47001, CURRENT_DATE, CURRENT_DATE);"
        // trip 47001 and its stop at 4701
        " INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (47001, 47001, '08:30:00', 'Ida');"
        " INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (47001, 47001, CURRENT_DATE, '08:30:00');"
        " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (47001, 47001);"
        " INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id) VALUES (47001, 47001, 47001);"
        " INSERT INTO CarroTransito (ViagemItem_Id, DataSaida, HoraSaida) VALUES (47001, CURRENT_DATE, '08:30:00');"
        // payments of sale 47040 (cash, credit in 3, a plan without name) and of the chain's ends
        " INSERT INTO PlanoAcerto (Id, Planopagto_Id) VALUES (47041, 10), (47042, 14), (47043, 99), (47050, 10),"
        "  (47052, 14);"
        " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (47040, 47041), (47040, 47042), (47040, 47043),"
        "  (47050, 47050), (47052, 47052);"
        " INSERT INTO AcertoTEF (Id, QtdParcela) VALUES (47042, 3);"
        " INSERT INTO PlanoAcertoTEF (PlanoAcerto_Id, AcertoTEF_Id) VALUES (47042, 47042);"
        // history of 47080
        " INSERT INTO MyOrb.MSATA63 (cCodigo, cMod, cSerie, cBilhet, cOrdem, mOp)"
        "  SELECT '00047', '       BPE', '    1', '0000047080', LPAD(seq, 2, '0'), 'nota'"
        "  FROM (SELECT 1 seq UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6"
        "   UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) n;";
    // Each link names the older ticket as principal and its successor as the linked one, in a
    // single INSERT.
    std::string vinculos = " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES ";
    // The loop stops one short of the last ticket because each row uses id + 1: 12 links, from
    // (47050, 47051, 3) to (47061, 47062, 3), join the 13 tickets. The first row has no leading
    // comma. The parentheses around the second operand make it a std::string before it is joined
    // to the literal chosen by the condition; two bare literals cannot be added.
    for (int id = 47050; id < 47062; ++id)
        vinculos += (id == 47050 ? "" : ", ") + ("(" + std::to_string(id) + ", " + std::to_string(id + 1) + ", 3)");
    s += vinculos;
    return s;
}();

} // namespace consultapassagem
