// The record a row of the priced-seat packet becomes, by kind: the ticket row (issuing company, seat,
// dates, Tipo) and the one sale item of its model; the history note, the satellites of a new ticket
// and the refresh of an existing one.
#include "tests/db/gravacaofast/GravacaoFastFixture.h"

using namespace gravacaofast;

namespace {

// Codigo|Empresa|Modelo|Serie|Bilhete|Poltrona|Saida|HorInic|Viagem|Tipo|TipoBilh|CodAgExt|Operador|Classe
const char* const kColunasPassagem =
    "Codigo, Empresa, Modelo, Serie, Bilhete, IFNULL(Poltrona, '-'), IFNULL(Saida, '-'), IFNULL(HorInic, '-'),"
    " IFNULL(Viagem, '-'), IFNULL(Tipo, '-'), TipoBilh, CodAgExt, Operador, Class";

// The ticket's sale items as "BPe/ECF/printed/tourism" counts with the sale of the first found.
std::string Itens(int id)
{
    const std::string i = std::to_string(id);
    // MIN over no rows is NULL, so COALESCE moves on to the next table and reaches '-' only when
    // none of the four holds an item for the ticket. An item written with sale 0 thus stays apart
    // from no item: ECF2 without a sale reads "0/1/0/0 venda 0", TURISMO without one "0/0/0/0
    // venda -".
    return ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = " + i + "), '/',"
                     " (SELECT COUNT(*) FROM VendaItemECF WHERE MSGPA50_Id = " + i + "), '/',"
                     " (SELECT COUNT(*) FROM VendaItem WHERE MSGPA50_Id = " + i + "), '/',"
                     " (SELECT COUNT(*) FROM VendaItemTerceiro WHERE MSGPA50_Id = " + i + "), ' venda ',"
                     " COALESCE((SELECT MIN(Venda_Id) FROM VendaItemBPe WHERE MSGPA50_Id = " + i + "),"
                     "  (SELECT MIN(Venda_Id) FROM VendaItemECF WHERE MSGPA50_Id = " + i + "),"
                     "  (SELECT MIN(Venda_Id) FROM VendaItem WHERE MSGPA50_Id = " + i + "),"
                     "  (SELECT MIN(Venda_Id) FROM VendaItemTerceiro WHERE MSGPA50_Id = " + i + "), '-'))");
}

} // namespace

// All rows are written in one transaction, confirmed together, and only then read back and
// compared. The cases run in table order and share one packet, so a case added in the middle
// shifts the ticket numbers expected after it.
TEST_F(GravacaoFast, EachRowKindWritesItsRecordAndTheItemOfItsModel)
{
    // venda is the sale handed to Estado, with 0 for a row without one. valores holds just the
    // columns in which the case differs from the packet's default row, so an empty list is the
    // plain BPE ticket.
    struct Caso {
        const char* nome;
        int venda;
        Valores valores;
        std::string passagem; // kColunasPassagem
        std::string itens;
    };
    // The tail shared by the dated cases, from the seat to the class. The '-' in its middle is a
    // NULL Tipo, so a case that expects a stored Tipo has to spell the whole tail out.
    const std::string datado = "|07|2027-03-10|08:00:00|2027-03-10|-|01|5101|510|02";
    // A row without its own number gets one from its place in the packet: the first is 51001 and
    // the tenth 51010, although the ninth brought 51002 itself. That repeated 51002 does not
    // collide with the second case, because model and series differ. Case and blanks matter per
    // rule: " VOUCHER " is trimmed and gets a BPe item, while "voucher" still goes to company
    // 51008 but gets its item in VendaItem. Tipo "6" is stored as NULL, or as 8 with
    // VoucherConfigurado; MelhorIdade turns "2" into 5.
    const Caso casos[] = {
        {"BPE, sale", 51001, {}, "51009|51009|       BPE|    1|0000051001" + datado, "1/0/0/0 venda 51001"},
        {"BPE lower case, no sale", 0, {{"Bilhete_Modelo", "bpe"}},
         "51009|51009|       bpe|    1|0000051002" + datado, "1/0/0/0 venda 0"},
        {"VOUCHER: the agency's voucher company", 51001, {{"Bilhete_Modelo", "VOUCHER"}},
         "51008|51009|   VOUCHER|    1|0000051003" + datado, "1/0/0/0 venda 51001"},
        {"voucher lower case: voucher company, no BPe item", 51001, {{"Bilhete_Modelo", "voucher"}},
         "51008|51009|   voucher|    1|0000051004" + datado, "0/0/1/0 venda 51001"},
        {"ECF, sale", 51001, {{"Bilhete_Modelo", "ECF"}}, "51009|51009|       ECF|    1|0000051005" + datado,
         "0/1/0/0 venda 51001"},
        {"ECF always, sale 0", 0, {{"Bilhete_Modelo", "ECF2"}}, "51009|51009|      ECF2|    1|0000051006" + datado,
         "0/1/0/0 venda 0"},
        {"TURISMO, sale", 51001, {{"Bilhete_Modelo", "Turismo"}},
         "51009|51009|   Turismo|    1|0000051007" + datado, "0/0/0/1 venda 51001"},
        {"TURISMO, no sale: no item", 0, {{"Bilhete_Modelo", "TURISMO"}},
         "51009|51009|   TURISMO|    1|0000051008" + datado, "0/0/0/0 venda -"},
        {"printed form, sale", 51001, {{"Bilhete_Modelo", "PASS"}, {"Bilhete_Serie", "A"}, {"Bilhete_Numero", 51002}},
         "51009|51009|      PASS|    A|0000051002" + datado, "0/0/1/0 venda 51001"},
        {"printed form, no sale: no item", 0, {{"Bilhete_Modelo", "PASS"}, {"Bilhete_Serie", "A"}},
         "51009|51009|      PASS|    A|0000051010" + datado, "0/0/0/0 venda -"},
        {"open date: no seat, no dates", 51001, {{"VendaEmAberto", true}},
         "51009|51009|       BPE|    1|0000051011|-|-|-|-|-|01|5101|510|02", "1/0/0/0 venda 51001"},
        {"senior: Tipo 5", 51001, {{"MelhorIdade", true}, {"Tipo", "2"}},
         "51009|51009|       BPE|    1|0000051012|07|2027-03-10|08:00:00|2027-03-10|5|01|5101|510|02",
         "1/0/0/0 venda 51001"},
        {"Tipo 6 is not stored", 51001, {{"Tipo", "6"}}, "51009|51009|       BPE|    1|0000051013" + datado,
         "1/0/0/0 venda 51001"},
        {"configured voucher: Tipo 8", 51001, {{"Tipo", "6"}, {"VoucherConfigurado", true}},
         "51009|51009|       BPE|    1|0000051014|07|2027-03-10|08:00:00|2027-03-10|8|01|5101|510|02",
         "1/0/0/0 venda 51001"},
        {"other Tipo kept", 51001, {{"Tipo", "3"}},
         "51009|51009|       BPE|    1|0000051015|07|2027-03-10|08:00:00|2027-03-10|3|01|5101|510|02",
         "1/0/0/0 venda 51001"},
        {"VOUCHER, no sale: its BPe item all the same", 0, {{"Bilhete_Modelo", " VOUCHER "}},
         "51008|51009|   VOUCHER|    1|0000051016" + datado, "1/0/0/0 venda 0"},
    };
    // The pointers refer to elements of casos, which outlives this list, so no case is copied and
    // each id stays tied to its expectations.
    std::vector<std::pair<const Caso*, int>> gravados;
    Pacote pacote;
    for (const Caso& c : casos) {
        // The sale belongs to the state and not to the row, so each case needs a state of its own.
        auto e = Estado(c.venda);
        const int id = Gravar(*e, pacote.Linha(c.valores));
        // Checked inside the loop because the next write replaces the value: the id given out
        // through pPassagem_Id must be that of the record just written.
        EXPECT_EQ(pPassagem_Id, id) << c.nome;
        gravados.emplace_back(&c, id);
    }
    // The raw reads below do not see uncommitted rows, so the whole batch is confirmed first.
    Confirmar();
    for (const auto& [c, id] : gravados) {
        SCOPED_TRACE(c->nome);
        EXPECT_EQ(Linha(kColunasPassagem, "MyOrb.MSGPA50 WHERE Id = " + std::to_string(id)), c->passagem);
        EXPECT_EQ(Itens(id), c->itens);
    }
    // The printed form's item names the stock form of the ticket's number; a number without one, none.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(P.Bilhete, '|', IFNULL(I.ProdutoIndividual_Id, '-')) FROM VendaItem I"
                        " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id ORDER BY I.Id"),
              (V{"0000051004|-", "0000051002|51002"}));
}

// One row with its optional columns filled, followed into each table it reaches: the ticket, the
// history note, the alternative boarding and the pricing record. Columns not named in the row keep
// the packet's defaults, which is where the passenger's name and the fare of 100 come from.
TEST_F(GravacaoFast, NewTicketCarriesTheSessionTheSaleTimeHistoryAndSatellites)
{
    // The reason for travel has to exist before the ticket is written, since MotViag is expected
    // to hold this row's id, 51001. The duplicate clause lets the insert run again on a database
    // that already has it.
    ExecRaw("INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES (51001, 'T', 'Turismo')"
            " ON DUPLICATE KEY UPDATE Descricao = 'Turismo'");
    Pacote pacote;
    auto e = Estado();
    const int id = Gravar(*e, pacote.Linha({{"Bilhete_Numero", 51001},
                                            {"Passageiro_Celular", "11 98888-0000"},
                                            {"Contrato_ItinerarioID", 4321},
                                            {"Embarque_Alternativo", "5105"},
                                            {"Precificacao_Id", 77},
                                            {"TarifaPraticada", rtl::Currency(110)},
                                            {"MemoriaDeCalculo", "regra 77: 110 -> 100"},
                                            {"Sentido", "Volta"}}));
    // Each agency's state is read once in the call, whatever the steps that ask it.
    EXPECT_EQ(e->UFAgencia, (std::map<std::string, std::string>{{"5101", "XA"}, {"5102", "XB"}}));
    Confirmar();
    const std::string i = std::to_string(id);
    // Several values are converted on the way: Sentido "Volta" is stored as 2, the itinerary id
    // 4321 lands in NumReq and the mobile number in Fone. Tarifa stays at 100 although
    // TarifaPraticada is 110; that figure goes to the pricing record only. On a new ticket Venda
    // keeps the time of day, 14:30:00, as well as Hora.
    EXPECT_EQ(Linha("Venda, Hora, Sentido, Fone, NumReq, NomePass, NumDoc, OrgExp, Tarifa, TaxaEmb, TipVenda, SitBilh,"
                    " TipoSI, TipLin, CodOAg, OperConf, MotViag, ExcBag",
                    "MyOrb.MSGPA50 WHERE Id = " + i),
              "2027-03-09 14:30:00|14:30:00|2|11 98888-0000|4321|ANA TESTE|12.345.678-9|SSP|100.0000|5.0000|1|N|00|3|5101|510|"
              "51001|0.0000");
    // The note is found by ticket number alone, which is enough here because the test writes a
    // single ticket. It is compared by fragments, so the remaining lines of the text are not fixed
    // by this test; the line ends inside the fragments are part of the check.
    const std::string nota = ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cBilhet = '0000051001'");
    EXPECT_NE(nota.find("Operação.....: Venda de Passagem FAST ( ZGV XE )\r\n"), std::string::npos) << nota;
    EXPECT_NE(nota.find("Usuário......: 510 - Vendedor Teste\r\n"), std::string::npos) << nota;
    EXPECT_NE(nota.find("Linha........: 5101\r\nDescrição....: Agência A x Agência B\r\nData saída...: 10/03/2027\r\n"
                        "Hora saída...: 08:00"),
              std::string::npos)
        << nota;
    // The packet carries only the boarding code 5105; the satellite also stores the id it resolves
    // to, 51005.
    EXPECT_EQ(Linha("MSGPA50_Id, Embarque_Codigo, Seccionamento_Id", "MyOrb.MSGPA50EmbarqueAlternativo"),
              i + "|5105|51005");
    // The two fares must not change places: the 110 comes from the packet's TarifaPraticada, and
    // the 100 equals the fare stored on the ticket.
    EXPECT_EQ(Linha("MSGPA50_Id, Precificacao_Id, TarifaPraticada, TarifaPrecificada, MemoriaCalculo",
                    "MyOrb.MSGPA50MemoriaCalculo"),
              i + "|77|110.0000|100.0000|regra 77: 110 -> 100");
    // The row sets no DescontoLiquido, so no net discount record may appear.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.DescontoLiquido"), "0");
}

// Two tickets cover the two ways of having nothing to write: columns absent from the packet, and
// columns present with an empty value.
TEST_F(GravacaoFast, AuditAndAlternativeBoardingOnlyWhenThePacketCarriesThem)
{
    // Without the optional columns neither is written; a NULL boarding or pricing id 0 neither.
    Pacote sem({.Sem = {"MemoriaDeCalculo", "Embarque_Alternativo"}});
    auto e = Estado();
    Gravar(*e, sem.Linha({{"Precificacao_Id", 77}}));
    Pacote com;
    // A number of its own keeps this ticket apart from the first. The calculation text "x" is
    // there to show that it is not enough by itself: with pricing id 0 no audit row is written.
    Gravar(*e, com.Linha({{"Bilhete_Numero", 51101}, {"Precificacao_Id", 0}, {"MemoriaDeCalculo", "x"},
                          {"Embarque_Alternativo", rtl::Null}}));
    Confirmar();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50MemoriaCalculo"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50EmbarqueAlternativo"), "0");
}

// The ticket is inserted and confirmed, then a second transaction with a fresh state updates it
// from a row with the same number and other values.
TEST_F(GravacaoFast, ExistingTicketIsRefreshedWithItsComplementAndNetDiscount)
{
    Pacote pacote;
    auto e = Estado();
    TMSGPA50 passagem;
    // The writer is called directly so that the record object stays at hand: the update below
    // receives the same object, with the Id that this call has set.
    vendas::fast::GravarPassagemFast(*e, pacote.Linha({{"Bilhete_Numero", 51001}}), passagem);
    const int id = passagem.Id;
    Confirmar();
    // The agency's intermediation is no longer in force, though its percentage is still set.
    ExecRaw("UPDATE Seccionamento SET IntermediacaoAtiva = 0, IntermediacaoTipoTrecho = 'AMBOS',"
            " IntermediacaoPercentagem = 10 WHERE Codigo = '5101'");
    // Confirmar ended the first transaction, so the update needs a new one.
    conexao->StartTransaction();
    auto outra = Estado();
    // A later time than the sale's 14:30 shows which clock the update uses.
    outra->DataHoraAgencia = rtl::EncodeDateTime(2027, 3, 9, 16, 5, 0, 0);
    vendas::fast::AtualizarPassagemFast(*outra,
                                        pacote.Linha({{"Bilhete_Numero", 51001},
                                                      {"TarifaGravar", rtl::Currency(90)},
                                                      {"TarifaReal", rtl::Currency(100)},
                                                      {"TarifaPromocional", rtl::Currency(90)},
                                                      {"DescontoValor", rtl::Currency(10)},
                                                      {"DescontoPercentagem", 10.0},
                                                      {"DescontoMsgPassagem", "Promoção 10%"},
                                                      {"TarifaTipo", "Cheia"},
                                                      {"DescontoLiquido", rtl::Currency(10)},
                                                      {"Seguro", rtl::Currency(2)},
                                                      {"Pedagio", rtl::Currency(3)},
                                                      {"Passageiro_Nome", "ANA MARIA TESTE"},
                                                      {"Passageiro_Telefone", "11 4444-0000"},
                                                      {"Passageiro_Celular", ""}}),
                                        passagem);
    Confirmar();
    const std::string i = std::to_string(id);
    // Tarifa follows TarifaGravar, 90, and not TarifaReal, 100. With the mobile number empty, Fone
    // falls back to the telephone. Venda now holds the bare date and Hora the new 16:05:00,
    // whereas the insert stores the time in both. The seat is still 07.
    EXPECT_EQ(Linha("Tarifa, Seguro, Pedagio, NomePass, Fone, Venda, Hora, Poltrona", "MyOrb.MSGPA50 WHERE Id = " + i),
              "90.0000|2.0000|3.0000|ANA MARIA TESTE|11 4444-0000|2027-03-09 00:00:00|16:05:00|07");
    // The undiscounted fare of 100 survives only here, next to the promotional 90 and the discount
    // of 10 between them.
    EXPECT_EQ(Linha("TarifaReal, TarifaPromocional, DescontoValor, DescontoMsgPassagem, TarifaTipo",
                    "MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + i),
              "100.0000|90.0000|10.0000|Promoção 10%|Cheia");
    // Counted by number and not by id, so an update that inserted a second record would show.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0000051001'"), "1");
    // The packet's 10 arrives whole: the percentage takes no part while IntermediacaoAtiva is 0.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, '|', ValorDesconto) FROM MyOrb.DescontoLiquido"), V{i + "|10.0000"});
}
