// TSMVendas: un-marking a sold ticket, in one transaction on the session's write connection. By default
// the ticket becomes an open ticket (trip, departure, line company, seat and confirming operator
// cleared); a passenger who did not board keeps the trip and loses the seat only. The ticket's first
// child-seat ticket loses its seat, the ticket issued from it (emission link) is un-marked too, the
// other tickets of a disabled-person pass on the same trip go with it, and the travel-insurance voucher
// of the reference ticket (the issued ticket when there is one) is cancelled with its policy.
//
// The delay check asks the permission of the user logged in on the calling session (never a user the
// client names), and asks it before comparing the times, so a user without profile is refused even
// before the trip starts.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uEventoBPe.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kCrLf = "\r\n";

// The ticket by its stored identity, with its complement (a ticket without one is not found), locked.
const char* const kSqlPassagem =
    "SELECT P.Id, P.CodLin, P.Sentido, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodEmb, P.Tarifa, P.TipoBilh,"
    " P.Poltrona, C.Pessoa_Id FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id LIMIT 1 FOR UPDATE";

const char* const kSqlPrimeiroFilho =
    "SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 2 ORDER BY V.Id LIMIT 1";
const char* const kSqlSemPoltrona = "UPDATE MyOrb.MSGPA50 SET Poltrona = NULL WHERE Id = :Id";
const char* const kSqlEmAberto =
    "UPDATE MyOrb.MSGPA50 SET Empresa = NULL, Saida = NULL, HorInic = NULL, Linha = NULL, Viagem = NULL,"
    " HorPart = NULL, Poltrona = NULL, OperConf = NULL WHERE Id = :Id";

const char* const kSqlEmissao =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 10 ORDER BY V.Id LIMIT 1";

const char* const kSqlSituacaoTravada = "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

const char* const kSqlVoucher =
    "SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 11 ORDER BY V.Id LIMIT 1";
const char* const kSqlCancelar = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = :Id";

struct TIdentidade {
    std::string Codigo, Modelo, Serie, Bilhete;
};

// A pass-ticket row: its id and identity.
struct TDoPasse {
    std::int32_t Id = 0;
    TIdentidade Identidade;
};

struct TDesmarcada {
    std::int32_t Id = 0;
    std::string TipoBilh;
    std::vector<TDoPasse> Passe; // the pass's tickets on the trip, read before the trip was cleared
};

class Desmarcacao {
public:
    // dataHora: the database's date-time of the call, as the history lines show it.
    Desmarcacao(TSMVendas& vendas, const TSessao& sessao, const std::string& motivo, bool naoEmbarcada,
                std::string dataHora)
        : vendas_(vendas), sessao_(sessao), motivo_(motivo), naoEmbarcada_(naoEmbarcada),
          dataHora_(std::move(dataHora) + " ( Servidor ) " + kCrLf), c_(KorvaneServidor->ConexaoMysqlGravacao())
    {
    }

    TDesmarcada Desmarcar(const TIdentidade& x, bool verificar)
    {
        auto q = KorvaneServidor->GetDataSet(kSqlPassagem, c_,
                                             vendas::IdentidadeArmazenada(x.Codigo, x.Modelo, x.Serie, x.Bilhete));
        if (q->IsEmpty())
            GerarErroFmt("Passagem não encontrada ou indisponível no sistema.\rEmpresa: %s\rModelo: %s\rSérie: %s\r"
                         "Bilhete: %s",
                         {x.Codigo, x.Modelo, x.Serie, PadL(x.Bilhete, 10, U'0')});
        TDesmarcada d;
        d.Id = q->FieldByName("Id").AsInteger();
        d.TipoBilh = q->FieldByName("TipoBilh").AsString();
        // A NULL fare is no fare known, not a free ticket.
        const bool gratuita = !q->FieldByName("Tarifa").IsNull() && q->FieldByName("Tarifa").AsCurrency() == rtl::Currency(0);
        const std::string poltrona = q->FieldByName("Poltrona").AsString();
        if (verificar) Verificar(*q, x, gratuita);

        // The pass list matches the trip, so it is taken before the trip is cleared.
        if (rtl::SameText(d.TipoBilh, "06")) d.Passe = ListaPasse(q->FieldByName("Pessoa_Id").AsInteger(), d.Id);

        const std::string& dataHora = dataHora_;
        const std::string agencia =
            "Seccionamento: " + sessao_.Seccionamento_Codigo + " - " + sessao_.Seccionamento_Nome + kCrLf;
        const std::string usuario =
            "Usuário......: " + sessao_.Funcionario_CodigoSAT + " - " + sessao_.Funcionario_NomeUsual + kCrLf;
        std::string texto;
        if (rtl::UpperCase(rtl::Trim(x.Modelo)).compare(0, 3, "BPE") == 0) {
            texto = "Operação.....: Embarque não realizado / Desmarcação (não embarcada)\r\nData e hora..: " + dataHora +
                    agencia + usuario + "DADOS ANTERIORES" + kCrLf + "Poltrona.....: " + poltrona;
        } else {
            texto = std::string("Operação.....: Desmarcação ") + (naoEmbarcada_ ? "(não embarcada)" : "(Em aberto)") +
                    kCrLf + motivo_ + agencia + usuario + "Data e hora..: " + dataHora + "DADOS ANTERIORES" + kCrLf +
                    kCrLf + "Linha........: " + q->FieldByName("CodLin").AsString() + kCrLf +
                    "Sentido......: " + (q->FieldByName("Sentido").AsString() == "1" ? "Ida" : "Volta") + kCrLf +
                    "Data saída...: " + q->FieldByName("Saida").AsString() + kCrLf +
                    "Hora saída...: " + q->FieldByName("HorInic").AsString() + kCrLf +
                    "Data viagem..: " + q->FieldByName("Viagem").AsString() + kCrLf +
                    "Hora viagem..: " + q->FieldByName("HorPart").AsString() + kCrLf + "Poltrona.....: " + poltrona;
        }
        KorvaneServidor->GravarHistoricoPassagem(d.Id, texto, c_);

        // The first child-seat ticket loses its seat; further children stay as they are.
        if (const std::int32_t filho = vendas::Consultar<std::int32_t>(c_, kSqlPrimeiroFilho, {{"Id", d.Id}},
                                                                       "Passagem_Id_Vinculada");
            filho != 0) {
            vendas::Executar(c_, kSqlSemPoltrona, {{"Id", filho}});
            KorvaneServidor->GravarHistoricoPassagem(
                filho, "Operação.....:  Desmarcação de poltrona criança \r\nData e hora..: " + dataHora + agencia + usuario,
                c_);
        }

        const bool soPoltrona = naoEmbarcada_ || (d.TipoBilh == "11" && gratuita);
        vendas::Executar(c_, soPoltrona ? kSqlSemPoltrona : kSqlEmAberto, {{"Id", d.Id}});
        return d;
    }

    // The travel-insurance voucher of ticket y cancelled with its policy (once).
    void Voucher(std::int32_t y)
    {
        const std::int32_t v = vendas::Consultar<std::int32_t>(c_, kSqlVoucher, {{"Id", y}}, "Passagem_Id_Vinculada");
        if (v == 0) return;
        vendas::Executar(c_, kSqlCancelar, {{"Id", v}});
        KorvaneServidor->GravarHistoricoPassagem(
            v,
            "Operação.....: Cancelamento de passagem ( Desmarcação ) \r\nData e hora..: " + dataHora_ +
                "Seccionamento: " +
                sessao_.Seccionamento_Codigo + " - " + sessao_.Seccionamento_Nome + kCrLf + "Usuário......: " +
                sessao_.Funcionario_CodigoSAT + " - " + sessao_.Funcionario_NomeUsual + kCrLf,
            c_);
        vendas_.CancelamentoSeguroViagem(v);
    }

    bool AindaValida(std::int32_t id)
    {
        return rtl::SameText(vendas::Consultar<std::string>(c_, kSqlSituacaoTravada, {{"Id", id}}, "SitBilh"), "N");
    }

    db::Connection* Conexao() const { return c_; }

private:
    void Verificar(db::Query& q, const TIdentidade& x, bool gratuita)
    {
        if (q.FieldByName("Viagem").IsNull()) GerarErro("A passagem informada não está marcada.");
        if (q.FieldByName("Poltrona").IsNull())
            GerarErroFmt("A passagem %d não pode ser confirmada porque é uma passagem não embarcada.",
                         {rtl::StrToIntDef(rtl::Trim(x.Bilhete), 0)});
        if (q.FieldByName("TipoBilh").AsString() != "08" && gratuita)
            GerarErro("A passagem informada não pode ser desmarcada porque é uma gratuidade.\r"
                      "Para realizar esta operação desmarque a passagem a qual ela foi vinculada.");
        // The permission first: a user without profile is refused whatever the time.
        const bool comAtraso = vendas_.VerificarPermissao("actDesmarcarPassagemComAtraso", host::UsuarioLogado());
        // A NULL trip time counts as the start of the trip's day.
        double partida = rtl::DateOf(q.FieldByName("Viagem").AsDateTime()).Value;
        if (!q.FieldByName("HorPart").IsNull()) partida += rtl::TimeOf(q.FieldByName("HorPart").AsDateTime()).Value;
        const rtl::TDateTime agora = TSMEvento().Seccionamento_DataHora(q.FieldByName("CodEmb").AsString());
        if (TSMVendas::DesmarcacaoComAtraso(rtl::TDateTime(partida), agora) && !comAtraso) GerarErro("Usuário sem permissão para desmarcar passagem com atraso.");
    }

    std::vector<TDoPasse> ListaPasse(std::int32_t pessoa, std::int32_t passagem)
    {
        data::TClientDataSet lista;
        lista.SetData(host::CarregarListaPessoaPassePassagem(pessoa, passagem).AsBytes());
        std::vector<TDoPasse> r;
        for (lista.First(); !lista.Eof(); lista.Next())
            r.push_back({lista.FieldByName("Id").AsInteger(),
                         {lista.FieldByName("Codigo").AsString(), lista.FieldByName("Modelo").AsString(),
                          lista.FieldByName("Serie").AsString(), lista.FieldByName("Bilhete").AsString()}});
        return r;
    }

    TSMVendas& vendas_;
    const TSessao& sessao_;
    const std::string& motivo_;
    bool naoEmbarcada_;
    std::string dataHora_;
    db::Connection* c_;
};

} // namespace

bool TSMVendas::DesmarcacaoComAtraso(rtl::TDateTime Partida, rtl::TDateTime Agora)
{
    return Partida.Value < Agora.Value;
}

void TSMVendas::DesmarcarPassagem_New(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                                      const std::string& Bilhete, const std::string& IdosoMotivo,
                                      bool PassNaoEmbarcada, const std::shared_ptr<TSessao>& pSessao)
{
    KorvaneServidor->InserirLog("Desmarcando passagem: " + Codigo + " - " + Modelo + " " + Serie + " " + Bilhete);
    vendas::TransacaoPropria("Erro ao desmarcar passagem ", [&](db::Connection* c) {
        if (!pSessao) GerarErro("Sessão não informada.");
        Desmarcacao d(*this, *pSessao, IdosoMotivo, PassNaoEmbarcada, rtl::DateTimeToStr(DataHoraBanco()));
        TDesmarcada referencia = d.Desmarcar({Codigo, Modelo, Serie, Bilhete}, true);

        bool emitida = false;
        {
            auto e = KorvaneServidor->GetDataSet(kSqlEmissao, c, {{"Id", referencia.Id}});
            if (!e->IsEmpty()) {
                KorvaneServidor->InserirLog("Desmarcando passagem vinculada Id: " + e->FieldByName("Id").AsString());
                const TIdentidade ligada{e->FieldByName("Codigo").AsString(), e->FieldByName("Modelo").AsString(),
                                         e->FieldByName("Serie").AsString(), e->FieldByName("Bilhete").AsString()};
                referencia = d.Desmarcar(ligada, false);
                emitida = true;
            }
        }

        for (const TDoPasse& p : referencia.Passe) {
            if (p.Id == referencia.Id || !d.AindaValida(p.Id)) continue;
            d.Desmarcar(p.Identidade, !emitida);
            d.Voucher(p.Id);
        }
        d.Voucher(referencia.Id);
    });
}
