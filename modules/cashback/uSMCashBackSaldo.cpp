// TSMCashBack: a wallet's cash-back balances and history. The balance is read on the session's write
// connection: the point of sale spends from it right after the sale that earned it, which a replica may
// not have yet; the history (a statement) on the read connection. An item
// counts in a period by the date of its registration, both limits included; "today" is the
// database's date. Items given back (Estornado) are left out: their value lives on in the new item.
#include "common/ZuDialogs.h"
#include "host/uCreditoDisponivel.h"
#include "host/uSMContainer.h"
#include "modules/cashback/uSMCashBack.h"
#include "platform/db/Query.h"

#include <exception>
#include <memory>
#include <string>

namespace {

const char* const kItensDoPeriodo =
    " FROM CarteiraDigitalItem I"
    " WHERE I.CarteiraDigital_Id = :CarteiraDigital_Id AND I.Tipo = 'Cashback' AND I.Estornado = 0";

// The balances read without locks: they decide no write.
const std::string kDisponivel = host::CondicaoCreditoDisponivel(host::LeituraCredito::Simples);

// Unspent and not expired: available when spendable, blocked when not (its detail inactive or missing).
const std::string kSaldo =
    "SELECT"
    " COALESCE(SUM(CASE WHEN I.Utilizado <> 'Não' THEN I.Valor END), 0) AS Utilizado,"
    " COALESCE(SUM(CASE WHEN I.Utilizado = 'Não' AND I.DataValidade < CURDATE() THEN I.Valor END), 0) AS Vencido,"
    " COALESCE(SUM(CASE WHEN I.Utilizado = 'Não' AND I.DataValidade >= CURDATE() AND NOT (" +
    kDisponivel + ") THEN I.Valor END), 0) AS Bloqueado,"
    " COALESCE(SUM(CASE WHEN " + kDisponivel + " THEN I.Valor END), 0) AS Disponivel" +
    kItensDoPeriodo +
    " AND I.DataHoraRegistro >= :DataInicial AND I.DataHoraRegistro < DATE_ADD(:DataFinal, INTERVAL 1 DAY)";

const std::string kSaldoAnterior =
    "SELECT"
    " COALESCE(SUM(CASE WHEN " + kDisponivel + " THEN I.Valor END), 0) AS Disponivel,"
    " COALESCE(SUM(CASE WHEN NOT (" + kDisponivel + ") THEN I.Valor END), 0) AS Bloqueado" +
    kItensDoPeriodo +
    " AND I.Utilizado = 'Não' AND I.DataValidade >= CURDATE() AND I.DataHoraRegistro < :DataInicial";

// A credit is an unspent item not yet expired; anything else (spent, expired) is a debit.
const char* const kHistorico =
    "SELECT L.Passagem_Id,"
    " CASE WHEN I.Utilizado = 'Não' AND I.DataValidade >= CURDATE() THEN 'Crédito' ELSE 'Débito' END AS TipoMovimento,"
    " I.Valor,"
    " CAST(CASE WHEN I.Utilizado = 'Não' AND I.DataValidade >= CURDATE() THEN I.Valor ELSE -I.Valor END"
    "   AS DECIMAL(18,4)) AS Saldo,"
    " CAST(CASE WHEN I.Utilizado = 'Não' AND I.DataValidade < CURDATE() THEN I.Valor ELSE 0 END"
    "   AS DECIMAL(18,4)) AS ValorVencido,"
    " I.DataValidade, I.DataHoraRegistro, I.Observacao,"
    " CASE WHEN I.Utilizado = 'Não' THEN 'Não' ELSE 'Sim' END AS Utilizado,"
    " CASE WHEN L.Ativo = 1 THEN 'Sim' ELSE 'Não' END AS Disponivel,"
    " CASE WHEN I.DataValidade < CURDATE() THEN 'Sim' ELSE 'Não' END AS Vencido,"
    " I.Referencia_Id AS Venda_Id_Entrada,"
    " COALESCE((SELECT IP.VendaPagamento_Id FROM CarteiraDigitalItemVendaPagamento IP"
    "   WHERE IP.CarteiraDigitalItem_Id = I.Id ORDER BY IP.Id DESC LIMIT 1), 0) AS Venda_Id_Saida,"
    " CONCAT(C.Id, ' - ', C.Descricao) AS Descricao_Cashback,"
    " CONCAT(S.Codigo, ' - ', S.Nome) AS Seccionamento_Origem"
    " FROM CarteiraDigitalItem I"
    " JOIN CarteiraDigital CD ON CD.Id = I.CarteiraDigital_Id"
    " JOIN Seccionamento S ON S.Id = I.Seccionamento_Id"
    " JOIN CarteiraDigitalItemCashback L ON L.CarteiraDigitalItem_Id = I.Id"
    " JOIN Cashback C ON C.Id = L.Cashback_Id"
    " JOIN PessoaFisica PF ON PF.Pessoa_Id = CD.Pessoa_Id"
    " JOIN MyOrb.MSGPA50 P ON P.Id = L.Passagem_Id"
    " WHERE I.CarteiraDigital_Id = :CarteiraDigital_Id AND I.Tipo = 'Cashback' AND I.Estornado = 0"
    "   AND I.DataHoraRegistro >= :DataInicial AND I.DataHoraRegistro < DATE_ADD(:DataFinal, INTERVAL 1 DAY)"
    "   AND P.SitBilh IN ('E', 'N', 'D') AND P.Poltrona > 0"
    " ORDER BY I.DataHoraRegistro, I.Id";

std::unique_ptr<db::Query> Consulta(bool gravacao, const std::string& sql, std::int32_t carteira, rtl::TDateTime inicial)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    q->ParamByName("CarteiraDigital_Id").SetAsInteger(carteira);
    q->ParamByName("DataInicial").SetAsDate(rtl::DateOf(inicial));
    return q;
}

} // namespace

void TSMCashBack::ConsultarSaldoCashback(std::int32_t pCarteiraDigital_Id, rtl::TDateTime pDataInicial,
                                         rtl::TDateTime pDataFinal, rpc::Out<rtl::Currency>& pValorUtilizado,
                                         rpc::Out<rtl::Currency>& pValorVencido, rpc::Out<rtl::Currency>& pValorBloqueado,
                                         rpc::Out<rtl::Currency>& pValorDisponivel)
{
    auto q = Consulta(true, kSaldo, pCarteiraDigital_Id, pDataInicial);
    q->ParamByName("DataFinal").SetAsDate(rtl::DateOf(pDataFinal));
    q->Open();
    pValorUtilizado = q->FieldByName("Utilizado").AsCurrency();
    pValorVencido = q->FieldByName("Vencido").AsCurrency();
    pValorBloqueado = q->FieldByName("Bloqueado").AsCurrency();
    pValorDisponivel = q->FieldByName("Disponivel").AsCurrency();
}

rtl::Variant TSMCashBack::ConsultarHistoricoCashback(std::int32_t pCarteiraDigital_Id, rtl::TDateTime pDataInicial,
                                                     rtl::TDateTime pDataFinal,
                                                     rpc::Out<rtl::Currency>& pSaldoDisponivelAnterior,
                                                     rpc::Out<rtl::Currency>& pSaldoBloqueadoAnterior)
{
    try {
        {
            auto q = Consulta(false, kSaldoAnterior, pCarteiraDigital_Id, pDataInicial);
            q->Open();
            pSaldoDisponivelAnterior = q->FieldByName("Disponivel").AsCurrency();
            pSaldoBloqueadoAnterior = q->FieldByName("Bloqueado").AsCurrency();
        }
        auto q = Consulta(false, kHistorico, pCarteiraDigital_Id, pDataInicial);
        q->ParamByName("DataFinal").SetAsDate(rtl::DateOf(pDataFinal));
        q->Open();
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        GerarErro(std::string("Ocorreu um erro ao retornar histórico de cashback: ") + e.what());
    }
}
