// Every entity's SELECT on the small world of EntidadesFixture.h: what inner joins drop, what left joins
// keep, and the computed columns.
#include "orm/tbAlp.h"
#include "orm/tbBaixaEstoque.h"
#include "orm/tbDevolucao.h"
#include "orm/tbEncomenda.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "tests/db/orm/EntidadesFixture.h"

#include "platform/rtl/DateTime.h"

using namespace entidadestest;
using orm::TGenericDao;
using rtl::Currency;

namespace {

// Adds nothing to EntidadesDb but a suite name. SetUp rebuilds the rows before each test here, so
// the tests don't depend on one another's order, and the ids and texts they expect are the
// literals inserted by Mundo().
class EntidadesCarga : public EntidadesDb {};

// Follows one refund through its related entities: the refund itself, its items, the ticket of an
// item, the reversal and the balance payments. Refund 97001 has its columns filled, 97002 has NULL
// agency, agent and type, and 97003 has neither dates nor related rows.
TEST_F(EntidadesCarga, DevolucaoComItensEstornoESaldo)
{
    auto d = PorChave<TCLDevolucao>("DevolucaoPassagem.Id = :Id", 97001);
    // ASSERT ends the test here on a null pointer; the lines below dereference it, so an EXPECT
    // would go on and crash.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Id(), 97001);
    EXPECT_EQ(d->Numero(), "501");
    EXPECT_EQ(d->DataHoraRegistro(), rtl::EncodeDateTime(2026, 12, 21, 10, 15, 30, 0));
    EXPECT_EQ(d->HoraRegistro(), rtl::EncodeTime(10, 15, 30, 0));
    EXPECT_EQ(d->Confirmada(), 1); // stored as 7
    // CobrarMulta is stored as 5, so like Confirmada it is expected to come back as 1 and not as
    // the stored number.
    EXPECT_EQ(d->CobrarMulta(), 1);
    EXPECT_EQ(d->DevolverTaxaEmb(), 0);
    EXPECT_EQ(d->CobrarComissao(), 1);
    // The raw value counts ten-thousandths: 364.3456 in the row is 3643456 here. A conversion that
    // kept two decimals would fail this line.
    EXPECT_EQ(d->ValorRestituirViaAgencia(), Currency::FromRaw(3643456)); // exact, four decimals
    EXPECT_EQ(d->Seccionamento_Id_AgenciaEmitente(), 97001);
    EXPECT_EQ(d->AgenciaEmitente_Codigo(), "9701");
    EXPECT_EQ(d->AgenteEmitente_Codigo(), "A97003");
    EXPECT_EQ(d->AgenteEmitente_Nome(), "Agente Um");
    EXPECT_EQ(d->Pessoa_Nome_Cliente(), "Cliente Física");
    // Client 97001 has NULL in Telefone1 and '2222-0001' in Telefone2, so the second column wins
    // over the third.
    EXPECT_EQ(d->Pessoa_Telefone_Cliente(), "2222-0001"); // the first telephone that is not NULL
    EXPECT_EQ(d->Pessoa_CPFCNPJ_Cliente(), "11122233344");
    EXPECT_EQ(d->DevolucaoPassagemTipo_Descricao(), "Desistência");
    EXPECT_EQ(d->Usuario_Login(), "u97001");
    EXPECT_EQ(d->DataCaixa(), rtl::EncodeDate(2026, 12, 21));
    // Refund 97001 has one row in DevolucaoPassagemCancel and one in DevolucaoPassagemSaldo, hence
    // both flags. Refund 97002 below has just the payment and 97003 has neither, which covers
    // three of the four combinations.
    EXPECT_EQ(d->TemEstorno(), 1);
    EXPECT_EQ(d->TemSaldo(), 1);
    EXPECT_EQ(d->Protocolo(), "PRT-1");

    // A legal person without agency (left joins keep it); a refund with neither reversal nor payment.
    auto j = PorChave<TCLDevolucao>("DevolucaoPassagem.Id = :Id", 97002);
    ASSERT_NE(j, nullptr);
    // The same getter returns the CPF for a natural person and the CNPJ for a legal one,
    // punctuation included as stored.
    EXPECT_EQ(j->Pessoa_CPFCNPJ_Cliente(), "11.222.333/0001-81");
    EXPECT_EQ(j->Pessoa_Telefone_Cliente(), "1111-0002");
    EXPECT_EQ(j->AgenciaEmitente_Codigo(), "");
    EXPECT_EQ(j->ValorMulta(), Currency(0)); // NULL
    EXPECT_EQ(j->DevolverTaxaEmb(), 1);
    EXPECT_EQ(j->TemEstorno(), 0);
    EXPECT_EQ(j->TemSaldo(), 1);
    auto n = PorChave<TCLDevolucao>("DevolucaoPassagem.Id = :Id", 97003);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->TemEstorno(), 0);
    EXPECT_EQ(n->TemSaldo(), 0);
    // DataRegistro and HoraRegistro are both NULL in this row, and the combined value comes out as
    // the zero date-time.
    EXPECT_EQ(n->DataHoraRegistro(), rtl::TDateTime(0));

    // Both items load although the ticket of the second one can't be loaded as an entity further
    // down: the item keeps its own ticket id and its SELECT does not drop it.
    auto itens = Carregar<TCLDevolucaoPassagemItem>("DevolucaoPassagemItem.DevolucaoPassagem_Id = :Id", 97001);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0]->DevolucaoPassagem_Id(), "97001");
    EXPECT_EQ(itens[0]->MSGPA50_Id(), 97001);
    EXPECT_DOUBLE_EQ(itens[0]->Comissao(), 9.5);
    EXPECT_EQ(itens[0]->Credito(), 1); // stored as 3
    EXPECT_EQ(itens[0]->eForaDoPrazo(), 0);
    EXPECT_EQ(itens[0]->ValorDinheiro(), Currency::FromRaw(1005000));
    EXPECT_EQ(itens[1]->Credito(), 0);
    EXPECT_EQ(itens[1]->eForaDoPrazo(), 1); // stored as 9

    auto p = PorChave<TCLDevolucaoPassagem>("MyOrb.MSGPA50.Id = :Id", 97001);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Passagem_Bilhete(), "0000097001");
    // The ticket keeps the padding of its stored model, while the discount rows hold 'BPE' and '1'
    // without it. TotalDesconto below depends on the two being compared trimmed; an exact match
    // would find no discount.
    EXPECT_EQ(p->Passagem_Modelo(), "   BPE");
    EXPECT_EQ(p->Tarifa(), Currency::FromRaw(1005000));
    EXPECT_EQ(p->IntermediacaoValor(), Currency::FromRaw(12500));
    EXPECT_EQ(p->TaxaServicoValor(), Currency::FromRaw(35000));
    EXPECT_EQ(p->TotalDesconto(), Currency::FromRaw(52500)); // 3 + 2,25 matched on trimmed model and series
    // The route text is made of agency names found by the ticket's codes: CodEmb 9701 gives
    // Agência Um and Desemb 9702 gives Agência Dois. Agencia_Codigo comes from a third code,
    // CodAgExt 9703, so mixing up the joins shows here.
    EXPECT_EQ(p->Itinerario(), "Agência Um x Agência Dois");
    EXPECT_EQ(p->Agencia_Codigo(), "9703");
    // The second ticket's boarding code is no agency's: the inner joins drop it.
    EXPECT_EQ(PorChave<TCLDevolucaoPassagem>("MyOrb.MSGPA50.Id = :Id", 97002), nullptr);

    auto c = PorChave<TCLDevolucaoCancel>("DevolucaoPassagemCancel.DevolucaoPassagem_Id = :Id", 97001);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DevolucaoPassagem_Id(), "97001");
    EXPECT_EQ(c->Usuario_Login(), "u97001");
    EXPECT_EQ(c->Obs(), "Voltou a viajar");
    EXPECT_EQ(c->DataRegistro(), rtl::EncodeDate(2026, 12, 22));

    // The payment's agency and user come from its *_Devolveu columns; TemProtocolo from its refund.
    struct CasoSaldo {
        std::int32_t id;
        // Zero stands for a NULL agency id, as in payment 97002.
        std::int32_t agencia;
        const char* agenciaCodigo;
        const char* login;
        const char* protocolo;
    };
    // Payment 97001 belongs to a refund with a protocol. Payment 97002 has a refund without one
    // and NULL agency and user. Payment 97003 points to refund 99999, which has no row, and must
    // still load, with the same text as a missing protocol.
    for (const CasoSaldo& s : {CasoSaldo{97001, 97002, "9702", "u97001", "Pagamento de saldo disponível"},
                               CasoSaldo{97002, 0, "", "", "Pagamento de saldo ainda não disponível"},
                               CasoSaldo{97003, 97002, "9702", "", "Pagamento de saldo ainda não disponível"}}) {
        // Puts the payment's id into the failure message, since the same assertions run for three
        // rows.
        SCOPED_TRACE(s.id);
        auto sd = PorChave<TCLDevolucaoSaldo>("DevolucaoPassagemSaldo.Id = :Id", s.id);
        ASSERT_NE(sd, nullptr);
        EXPECT_EQ(sd->AgenciaDevolveu_Id(), s.agencia);
        EXPECT_EQ(sd->AgenciaDevolveu_Codigo(), s.agenciaCodigo);
        EXPECT_EQ(sd->Usuario_Login(), s.login);
        EXPECT_EQ(sd->TemProtocolo(), s.protocolo);
    }
    // The loop has already asserted that payment 97001 loads; had it not, the test would have
    // ended there, so the pointer needs no check of its own.
    auto sd = PorChave<TCLDevolucaoSaldo>("DevolucaoPassagemSaldo.Id = :Id", 97001);
    EXPECT_EQ(sd->Usuario_Id(), 97001);
    EXPECT_EQ(sd->Valor(), Currency(50));
    // DataDevolucao is the 23rd, while DataRegistro and DataCaixa of the same row are the 22nd, so
    // reading the wrong column fails.
    EXPECT_EQ(sd->DataDevolucao(), rtl::EncodeDate(2026, 12, 23));
}

// Covers three kinds of stock movement: to an agency, to a collector and a write-off. In each one
// a reversal row supplies the Estorno_ columns, and items whose product has no printed form
// disappear.
TEST_F(EntidadesCarga, RemessasEBaixas)
{
    auto r = PorChave<TCLRemessaEstoque>("RemessaEstoque.Id = :Id", 97001);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Lote(), "L1");
    EXPECT_EQ(r->Confirmada(), 1); // stored as 9
    EXPECT_EQ(r->DataRemessa(), rtl::EncodeDate(2026, 12, 20));
    EXPECT_EQ(r->HoraRecebimento(), rtl::EncodeTime(16, 0, 0, 0));
    EXPECT_EQ(r->UsuarioRecebimento(), "Usuária Teste");
    EXPECT_EQ(r->Seccionamento_Id_Origem(), 97001);
    EXPECT_EQ(r->Origem_Nome(), "Agência Um");
    EXPECT_EQ(r->Destino_Codigo(), "9702");
    EXPECT_EQ(r->Estorno_Data(), rtl::EncodeDate(2026, 12, 22));
    EXPECT_EQ(r->Estorno_Obs(), "Lote errado");
    EXPECT_EQ(r->Estorno_Usuario(), "Usuária Teste");
    EXPECT_EQ(PorChave<TCLRemessaEstoque>("RemessaEstoque.Id = :Id", 97002), nullptr); // destination missing

    // Items: the product without printed-form rows is dropped.
    auto itens = Carregar<TCLRemessaEstoqueItem>("RemessaEstoqueItem.RemessaEstoque_Id = :Id", 97001);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0]->Produto_Codigo(), "P97001");
    // The company code is reached through the product: Pessoa_Id_Empresa 97010 leads to the
    // PessoaEmpresa row whose Codigo is '97010'.
    EXPECT_EQ(itens[0]->Empresa_Codigo(), "97010");
    EXPECT_EQ(itens[0]->ModeloImpresso_Codigo(), "M1");
    EXPECT_EQ(itens[0]->SerieImpresso_Codigo(), "S1");
    EXPECT_EQ(itens[0]->NumeroFinal(), 500);

    auto cob = PorChave<TCLRemessaEstoqueCob>("RemessaEstoqueCob.Id = :Id", 97001);
    ASSERT_NE(cob, nullptr);
    EXPECT_EQ(cob->Cobrador_Codigo(), "A97003");
    EXPECT_EQ(cob->Cobrador_NomeUsual(), "Agente");
    // The reversal row in this table belongs to remittance 97002, so 97001 shows a zero date; its
    // receiving user is NULL and gives an empty name.
    EXPECT_EQ(cob->Estorno_Data(), rtl::TDateTime(0));
    EXPECT_EQ(cob->UsuarioRecebimento(), "");
    // A collector who is no employee: the left join keeps the remittance with empty collector data.
    auto semCobrador = PorChave<TCLRemessaEstoqueCob>("RemessaEstoqueCob.Id = :Id", 97002);
    ASSERT_NE(semCobrador, nullptr);
    // The id is the remittance's own column and stays filled even though no employee row matches
    // it.
    EXPECT_EQ(semCobrador->Pessoa_Id_Cobrador(), 97001);
    EXPECT_EQ(semCobrador->Cobrador_Codigo(), "");
    EXPECT_EQ(semCobrador->Confirmada(), 0);
    EXPECT_EQ(semCobrador->Estorno_Obs(), "Cobrador faltou");
    // Two items are stored for this remittance; the one with product 97002 has no ProdutoImpresso
    // row and is dropped, as for remittances to an agency.
    EXPECT_EQ(Carregar<TCLRemessaEstoqueCobItem>("RemessaEstoqueCobItem.RemessaEstoqueCob_Id = :Id", 97001).size(), 1u);
    auto viagens = Carregar<TCLRemessaEstoqueCobViagem>("RemessaEstoqueCobViagem.RemessaEstoqueCob_Id = :Id", 97001);
    ASSERT_EQ(viagens.size(), 1u); // the trip whose schedule is missing is dropped
    EXPECT_EQ(viagens[0]->Linha_Codigo(), "9701");
    EXPECT_EQ(viagens[0]->Horario_Sentido(), "Ida");
    EXPECT_EQ(viagens[0]->Viagem_HoraSaida(), rtl::EncodeTime(7, 45, 0, 0));
    // The description joins the trip's date and departure time, the schedule's direction and the
    // line's code, in that order and with the date as day/month/year.
    EXPECT_EQ(viagens[0]->Viagem_Descricao(), "30/12/2026 07:45 Ida 9701");

    auto b = PorChave<TCLBaixaEstoque>("BaixaEstoque.Id = :Id", 97001);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Confirmada(), 1);
    EXPECT_EQ(b->Seccionamento_Codigo(), "9701");
    EXPECT_EQ(b->Motivo(), "Extravio");
    EXPECT_EQ(b->Estorno_Hora(), rtl::EncodeTime(9, 30, 0, 0));
    EXPECT_EQ(b->Estorno_Obs(), "Encontrado");
    EXPECT_EQ(b->Estorno_Usuario(), "Usuária Teste");
    // Write-off 97002 names agency 99999, which has no row, so the inner join leaves nothing.
    EXPECT_EQ(PorChave<TCLBaixaEstoque>("BaixaEstoque.Id = :Id", 97002), nullptr);
    auto bi = Carregar<TCLBaixaEstoqueItem>("BaixaEstoqueItem.BaixaEstoque_Id = :Id", 97001);
    ASSERT_EQ(bi.size(), 1u);
    EXPECT_EQ(bi[0]->ProdutoImpresso_Tipo(), "BP");
    EXPECT_EQ(bi[0]->NumeroInicial(), 801);
}

// Compares a voucher with NULL passenger and no refund row with one that has both, then one whose
// issuing agency is missing.
TEST_F(EntidadesCarga, VouchersComESemDevolucao)
{
    // Never refunded and without a registered passenger: still loaded.
    auto a = PorChave<TCLAlp>("Alp.Id = :Id", 97001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Id(), 97001);
    EXPECT_EQ(a->Tipo(), "Aberta");
    EXPECT_EQ(a->Informatizada(), 1);
    EXPECT_EQ(a->AgenciaEmitente_Codigo(), "9701");
    EXPECT_EQ(a->AgenciaDestino_Nome(), "Agência Dois");
    EXPECT_EQ(a->AgenteEmitente_Nome(), "Agente Um");
    EXPECT_EQ(a->Pessoa_CPFCNPJ_Cliente(), "11122233344");
    // Client 97001 has a number in Telefone2 but NULL in Telefone1. The voucher's SELECT does not
    // fall back to the second column as the refund's does, so empty is the expected value. The
    // passenger's telephone below is the same person and the same case.
    EXPECT_EQ(a->Pessoa_Telefone_Cliente(), "");
    EXPECT_EQ(a->PessoaPassageiro_Nome(), "");
    // Pessoa_Id_Destino is NULL here, so the name comes from the text typed into the voucher,
    // while PessoaPassageiro_Nome stays empty.
    EXPECT_EQ(a->Pessoa_Nome_Destino(), "Ana Digitada");
    EXPECT_EQ(a->ValorDinheiro(), Currency::FromRaw(1899000));
    EXPECT_EQ(a->DataHoraRegistro(), rtl::EncodeDateTime(2026, 12, 20, 12, 0, 0, 0));
    EXPECT_EQ(a->Devolucao_DataOperacao(), rtl::TDateTime(0));

    auto r = PorChave<TCLAlp>("Alp.Id = :Id", 97002);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Idoso(), 1);
    EXPECT_EQ(r->Pessoa_CPFCNPJ_Cliente(), "11.222.333/0001-81");
    EXPECT_EQ(r->PessoaPassageiro_CPF(), "11122233344");
    EXPECT_EQ(r->PessoaPassageiro_Telefone(), "");
    EXPECT_EQ(r->Devolucao_DataOperacao(), rtl::EncodeDate(2026, 12, 22));
    EXPECT_EQ(PorChave<TCLAlp>("Alp.Id = :Id", 97003), nullptr); // issuing agency missing: inner join
}

TEST_F(EntidadesCarga, EncomendaComPagamentosTrechosEDevolucao)
{
    // Two payment rows: two rows, one form of payment each.
    auto pagos = Carregar<TCLEncomenda>("Encomenda.Id = :Id", 97001);
    ASSERT_EQ(pagos.size(), 2u);
    std::vector<std::string> formas{pagos[0]->FormaPagamento(), pagos[1]->FormaPagamento()};
    // The SELECT is given no ORDER BY, so the two payment rows may arrive either way round;
    // sorting makes the comparison independent of that.
    std::sort(formas.begin(), formas.end());
    EXPECT_EQ(formas, (std::vector<std::string>{"Dinheiro", "Pix"}));
    // Both rows repeat the same parcel and differ in the payment, so either one serves for the
    // columns below.
    const auto& e = *pagos[0];
    EXPECT_EQ(e.Cortesia(), 1); // stored as 4
    EXPECT_EQ(e.Confirmada(), 1);
    EXPECT_EQ(e.Seccionamento_Id_AgenciaEmitente(), 97001);
    EXPECT_EQ(e.AgenciaEmitente_Nome(), "Agência Um");
    EXPECT_EQ(e.Pessoa_Id_AgenteEmitente(), 97003);
    // For parcels the agent's code is CodigoSAT ('S97003') and the name is NomeUsual ('Agente').
    // The refund reads Codigo ('A97003') and Nome ('Agente Um') of the same person, so the two
    // mappings can't be swapped.
    EXPECT_EQ(e.AgenteEmitente_Codigo(), "S97003");
    EXPECT_EQ(e.AgenteEmitente_Nome(), "Agente");
    EXPECT_EQ(e.Remetente_Docto(), "11122233344");
    EXPECT_EQ(e.Remetente_Nome(), "Cliente Física");
    EXPECT_EQ(e.Pessoa_Docto_Destinatario(), "998877");
    EXPECT_DOUBLE_EQ(e.ValorTarifa(), 45.6);
    EXPECT_EQ(e.HoraRegistro(), rtl::EncodeTime(13, 0, 0, 0));
    EXPECT_EQ(e.CaixaTipo(), 2);

    // A parcel without payment rows still gives one row, with an empty form of payment, because
    // the join to the payments is a left one.
    auto semPagamento = Carregar<TCLEncomenda>("Encomenda.Id = :Id", 97002);
    ASSERT_EQ(semPagamento.size(), 1u);
    EXPECT_EQ(semPagamento[0]->FormaPagamento(), "");
    EXPECT_EQ(semPagamento[0]->Cortesia(), 0);
    EXPECT_EQ(semPagamento[0]->Confirmada(), 0);
    EXPECT_EQ(semPagamento[0]->Remetente_Docto(), "11.222.333/0001-81");
    EXPECT_EQ(semPagamento[0]->Remetente_Telefone(), "1111-0002");

    // Legs newest first, as the parcel module loads them.
    auto trechos = Carregar<TCLExpedicao>("EncomendaExpedicao.Encomenda_Id = :Id ORDER BY EncomendaExpedicao.Id DESC", 97001);
    ASSERT_EQ(trechos.size(), 2u);
    EXPECT_EQ(trechos[0]->Id(), 97002);
    EXPECT_EQ(trechos[0]->Transferido(), "SIM");
    // Km is the difference of the two stops' KmPercurso on the route: 300 at 9703 minus 120 at
    // 9702 gives 180. The older leg, 9701 to 9702, gives 120 minus 0.
    EXPECT_EQ(trechos[0]->KmTrecho(), 180);
    EXPECT_EQ(trechos[0]->SeccInicial_Codigo(), "9702");
    EXPECT_EQ(trechos[0]->SeccFinal_Nome(), "Agência Três");
    EXPECT_EQ(trechos[1]->Transferido(), "NÃO");
    EXPECT_EQ(trechos[1]->KmTrecho(), 120);
    EXPECT_EQ(trechos[1]->Linha_Codigo(), "9701");
    EXPECT_EQ(trechos[1]->Viagem_DataSaida(), rtl::EncodeDate(2026, 12, 30));
    EXPECT_EQ(trechos[1]->Viagem_HoraSaida(), rtl::EncodeTime(7, 45, 0, 0));
    // A transfer row without a trip is no transfer.
    auto outro = Carregar<TCLExpedicao>("EncomendaExpedicao.Encomenda_Id = :Id", 97002);
    ASSERT_EQ(outro.size(), 1u);
    EXPECT_EQ(outro[0]->Transferido(), "NÃO");
    EXPECT_EQ(outro[0]->KmTrecho(), 300);

    auto dv = PorChave<TCLEncomendaDevolucao>("EncomendaDevolucao.Encomenda_Id = :Id", 97001);
    ASSERT_NE(dv, nullptr);
    EXPECT_EQ(dv->Agente_Nome(), "Agente Um");
    EXPECT_EQ(dv->CodigoDevolucao(), "DEV1");
    EXPECT_EQ(dv->ComprovanteTEF(), "TEF1");
    EXPECT_EQ(dv->HoraRegistro(), rtl::EncodeTime(15, 0, 0, 0));
    EXPECT_EQ(dv->DataCaixa(), rtl::EncodeDate(2026, 12, 22));
    // The return of parcel 97002 exists but names agent 99999, so an inner join drops it.
    EXPECT_EQ(PorChave<TCLEncomendaDevolucao>("EncomendaDevolucao.Encomenda_Id = :Id", 97002), nullptr);
}

// The kilometres between two agencies of a line, and what the leg's SELECT makes of them.
TEST_F(EntidadesCarga, KmEntreDuasAgenciasDaLinha)
{
    struct Caso {
        const char* linha;
        const char* de;
        const char* ate;
        // Expected result as text: two decimals, or the word NULL when there is no distance.
        const char* km;
    };
    // The outward route has 9701 at 0, 9702 at 120 and 9703 at 300; the return route has 9703 at
    // 0, 9702 at 180, 9701 at 300 and 9704 at 320.5. Swapped stops give the same positive
    // distance. From 9702 to 9704 the return route gives 320.5 - 180 = 140.50. An unknown stop or
    // line gives NULL, not zero, which is kept for a stop measured against itself.
    for (const Caso& c : {Caso{"9701", "9701", "9702", "120.00"}, Caso{"9701", "9702", "9701", "120.00"},
                          Caso{"9701", "9701", "9703", "300.00"}, Caso{"9701", "9702", "9702", "0.00"},
                          // only on the return route: measured there
                          Caso{"9701", "9702", "9704", "140.50"}, Caso{"9701", "9701", "9999", "NULL"},
                          Caso{"9999", "9701", "9702", "NULL"}}) {
        SCOPED_TRACE(std::string(c.linha) + " " + c.de + " " + c.ate);
        // IFNULL turns an SQL NULL into the word 'NULL', so a missing distance can be compared as
        // text like the others.
        EXPECT_EQ(korvane::test::ScalarRaw(std::string("SELECT IFNULL(Func_LinhaKmTotal('") + c.linha + "', '" + c.de +
                                           "', '" + c.ate + "'), 'NULL')"),
                  c.km);
    }
}

} // namespace
