// The agency-wide card movement report, both generations, on the test database.
#include "tests/db/listas/ListasFixture.h"

using namespace listastest;

namespace {

// Agency 90001 (state ZS) on the 10th: a legacy TEF credit sale whose card number is still stored in
// full and one of 0.00; web voucher payments (a brand found by code, one by number, one of the
// "Portais" issuer); sale items: a credit item alike in every column to the TEF sale, a credit item
// through the Cielo gateway, a link item and a cancelled debit item.
const char* const kMovimento = R"SQL(
DELETE FROM UF WHERE Id = 90001 OR Sigla = 'ZS'; DELETE FROM Localidade WHERE Id = 90001;
INSERT INTO UF (Id, Nome, Sigla) VALUES (90001, 'Zona Sul', 'ZS');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (90001, 'São Paulo', 90001);
UPDATE Seccionamento SET Localidade_Id = 90001 WHERE Id = 90001;
DELETE FROM RedeTEF WHERE Id = 90001; DELETE FROM BandeiraTEF WHERE Id = 90001 OR Codigo = '00077';
INSERT INTO RedeTEF (Id, Descricao) VALUES (90001, 'REDE');
INSERT INTO BandeiraTEF (Id, Descricao, Codigo) VALUES (90001, 'VISA', '00077');
DELETE FROM AcertoTEF WHERE Id BETWEEN 90000 AND 90999;
INSERT INTO AcertoTEF (Id, Agencia, DataRegistro, RedeTEF_Id, BandeiraTEF_Id, TipoCartao, QtdParcela, Valor, Estabelecimento,
  NumeroCartao, CodigoAutorizacao, TipoTransacao) VALUES
 (90601, '9001', '2026-03-10', 90001, 90001, 1, 1, 50.00, 'EST1', '4111111111111111', 'T1', 'VENDA'),
 (90602, '9001', '2026-03-10', 90001, 90001, 1, 1, 0.00, 'EST1', NULL, 'T2', 'VENDA');
DELETE FROM ALP WHERE Id BETWEEN 90000 AND 90999; DELETE FROM AlpTransacaoWeb WHERE ALP_Id BETWEEN 90000 AND 90999;
DELETE FROM AlpTransacaoPagamento WHERE Id BETWEEN 90000 AND 90999;
INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Emissor, Seccionamento_Id_AgenciaEmitente, AlpTransacaoPagamento_Id) VALUES
 (90601, 1, 'Internet', 1, 'Site', 90001, 90601), (90602, 2, 'Internet', 1, NULL, 90001, NULL),
 (90603, 3, 'Internet', 1, 'Portais', 90001, NULL);
INSERT INTO AlpTransacaoPagamento (Id, CartaoBinNumero) VALUES (90601, '411111XXXX');
INSERT INTO AlpTransacaoWeb (ALP_Id, DataRegistro, Situacao, Autorizadora, TipoPagamento, Parcelas, Valor,
  CodigoEstabelecimento, NumeroAutorizacao) VALUES
 (90601, '2026-03-10 08:00:00', 'CON', '77', 'C', 3, 90.00, 'W1', 'WA'),
 (90602, '2026-03-10 09:00:00', 'CON', '41', 'D', 1, 20.00, 'W1', 'WB'),
 (90603, '2026-03-10 09:00:00', 'CON', '77', 'C', 1, 10.00, 'W1', 'WC');
DELETE FROM Venda WHERE Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamento WHERE Id BETWEEN 90000 AND 90999 OR Venda_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamentoItem WHERE Id BETWEEN 90000 AND 90999;
DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id BETWEEN 90000 AND 90999;
INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, DataRegistro) VALUES (90601, 90001, 1, '2026-03-10');
INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (90601, 90601, 'Cartão de crédito', 50.00),
 (90602, 90601, 'Cartão de crédito', 70.00), (90603, 90601, 'Pagamento por link', 30.00),
 (90604, 90601, 'Cartão de débito', 25.00);
INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, Operadora, QtdParcela, CartaoBandeira, AutorizacaoCodigo,
  EstabelecimentoCodigo, CartaoNumero, Gateway, TransacaoAutenticada, DataHoraRegistro) VALUES
 (90601, 90601, 'Crédito', 'REDE', 1, 'VISA', 'T1', 'EST1', '411111******1111', NULL, NULL, '2026-03-10 15:00:00'),
 (90602, 90602, 'Crédito', 'STONE', 1, 'MASTER', 'C1', 'EST2', '5500000000000004', 'paymentcielo', 1, '2026-03-10 15:10:00'),
 (90603, 90603, 'Link', 'LINK', 1, 'LINKB', 'K1', 'EST3', NULL, NULL, NULL, '2026-03-10 15:20:00'),
 (90604, 90604, 'Débito', 'STONE', 1, 'ELO', 'D1', 'EST2', NULL, 'outro', 0, '2026-03-10 23:59:00');
INSERT INTO VendaPagamentoSituacao (Id, VendaPagamento_Id, Situacao) VALUES (90601, 90601, 'Confirmado'),
 (90602, 90602, 'Aprovado'), (90603, 90602, 'Confirmado'), (90604, 90603, 'Aprovado'), (90605, 90604, 'Cancelado');
)SQL";

const V kColunas = {"Tipo", "Bandeira", "TipoTransacao", "Parcelas", "Valor", "UF", "NumeroCartao", "NumeroAutorizacao"};
const std::string kTef = "PDV|VISA|Crédito à vista|1|50|ZS|411111******1111|T1";
const std::string kWebCodigo = "WEB|VISA|Crédito parcelado|3|90|ZS|411111****|WA";
const std::string kWebNumero = "WEB|Elo|Débito|1|20|ZS||WB";
const std::string kCredito = "PDV|MASTER|Crédito à vista|1|70|ZS|550000******0004|C1";
const std::string kLink = "PDV|LINKB|Pagamento por link|1|30|ZS||K1";

} // namespace

TEST_F(ListasDb, MovimentoDeCartaoFiltrosNulosELinhasRepetidas)
{
    ExecRaw(kMovimento);
    struct Caso {
        const char* nome;
        const char* agencia;
        const char* tipo;
        const char* uf;
        V linhas;
    } casos[] = {
        {"no filter: the TEF sale and its twin item both listed", "", "", "", {kTef, kTef, kWebCodigo, kWebNumero, kCredito, kLink}},
        {"agency", "9001", "", "", {kTef, kTef, kWebCodigo, kWebNumero, kCredito, kLink}},
        {"web only", "", "WEB", "", {kWebCodigo, kWebNumero}},
        {"point of sale only", "", "PDV", "", {kTef, kTef, kCredito, kLink}},
        {"state in any case", "", "", "zs", {kTef, kTef, kWebCodigo, kWebNumero, kCredito, kLink}},
        {"other state", "", "", "RJ", {}},
        {"other agency", "9002", "", "", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const rtl::Variant pacote = agencia.ListarMovtoCartao(c.agencia, c.tipo, c.uf, Dia(10), Dia(10));
        EXPECT_EQ(Ordenadas(Campos(pacote, kColunas)), Ordenadas(c.linhas));
    }
    EXPECT_EQ(Nomes(agencia.ListarMovtoCartao("", "", "", Dia(10), Dia(10))),
              (V{"AgenciaCodigo", "AgenciaNome", "DataRegistro", "Operadora", "Tipo", "Bandeira", "TipoTransacao", "Parcelas",
                 "Valor", "CodigoEstabelecimento", "UF", "NumeroCartao", "NumeroAutorizacao"}));
    EXPECT_EQ(Campos(agencia.ListarMovtoCartao("", "", "", Dia(11), Dia(10)), kColunas), V{});
}

TEST_F(ListasDb, MovimentoDeCartaoSegundaGeracao)
{
    ExecRaw(kMovimento);
    const rtl::Variant pacote = agencia.ListarMovtoCartao_v2("9001", "", Dia(10), Dia(10));
    EXPECT_EQ(Ordenadas(Campos(pacote, {"Gateway", "TipoTransacao", "Valor", "CartaoNumero", "venda_id",
                                        "TransacaoAutenticada", "situacao"})),
              Ordenadas({"|Crédito à vista|50|411111******1111|90601|Não|Confirmado",
                         "Cielo|Crédito à vista|70|550000******0004|90601|SIM|Confirmado",
                         "outro|Débito|25||90601|Não|Cancelado"}));
    EXPECT_EQ(Nomes(pacote), (V{"AgenciaCodigo", "AgenciaNome", "DataRegistro", "Operadora", "Gateway", "Bandeira",
                                "TipoTransacao", "Parcelas", "Valor", "CodigoEstabelecimento", "UF", "CartaoNumero",
                                "CartaoTitular", "NumeroAutorizacao", "venda_id", "TransacaoAutenticada",
                                "AdquirenteCodigo", "situacao"}));
    EXPECT_EQ(Campos(agencia.ListarMovtoCartao_v2("", "RJ", Dia(10), Dia(10)), {"venda_id"}), V{});
}
