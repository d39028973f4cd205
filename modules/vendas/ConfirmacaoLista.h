#pragma once
// The list walk of the seat confirmations that price every new marking of the point of sale's
// markings packet in one call: steps 1 to 7 once, then one row per "Nova" marking in the order of
// direction and seat, with a running ticket number and a row counter. The walk is a layer over an
// engine (TConfirmacaoMarcacao or one derived from it), so the list methods of either fare engine
// share it; the engine's steps build each row from the marking's trip data.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <type_traits>
#include <vector>

#include <boost/json/value.hpp>

namespace confirmacao {

template <class Motor>
class TPercursoLista : public Motor {
    static_assert(std::is_base_of_v<TConfirmacaoMarcacao, Motor>);

public:
    using Motor::Motor;

    // The answer packet; MarcacoesLidas receives the markings packet as it was read. VendaCasada is
    // the point of sale's combined-sale flag, handed to MarcacoesCarregadas.
    rtl::Variant ConfirmarLista(const rtl::Variant& FcdsPassagem, const rtl::Variant& Marcacoes, bool IdaEVolta,
                                bool VendaCasada, rtl::Variant& MarcacoesLidas)
    {
        this->Passo01_Inicio();
        ecf_ = IgualTexto(this->Pedido.Modelo_Codigo.substr(0, 3), "ECF");
        this->Passo03_CarregarPacote(FcdsPassagem);
        this->Passo04_VerificarPasses();
        marcacoes_.SetData(Marcacoes.AsBytes());
        for (const char* campo : {"DataVenda", "Passageiro_Nome"})
            if (data::TField* f = this->Passagem.FindField(campo)) f->Required = false;
        marcacoes_.SetIndexFieldNames("TipoMarcacao;Marcacao_Sentido;Poltrona");
        marcacoes_.SetRange({"Nova"}, {"Nova"});
        struct Restricao {
            data::TClientDataSet& m;
            ~Restricao() { m.CancelRange(); }
        } restricao{marcacoes_};
        MarcacoesCarregadas(marcacoes_.RecordCount(), VendaCasada);
        LerParadasDasMarcacoes();
        Passo05_IdentidadeImpresso();
        this->Passo06_EsvaziarPacote();
        marcacoes_.First();
        TrechoDaRegraConexao();
        this->Passo07_RegraConexao();
        contador_ = 0;
        while (!marcacoes_.Eof()) {
            TrechoDaMarcacao();
            IdentidadeDaMarcacao(IdaEVolta);
            this->ConstruirLinha();
            this->Passagem.Post();
            marcacoes_.Next();
            ++this->NumeroBilhete;
            ++contador_;
        }
        marcacoes_.CancelRange();
        MarcacoesLidas = rtl::Variant(marcacoes_.Data());
        return rtl::Variant(this->Passagem.Data());
    }

    // No series is asked: the printed form of the request, or the number the sale brought.
    void Passo05_IdentidadeImpresso() override
    {
        TPedidoConfirmacao& p = this->Pedido;
        TImpressoPersistent& impresso = *p.FImpresso;
        if (p.TipoConfirmacao == tpVenda) {
            this->NumeroBilhete = impresso.Bilhete_Numero;
            return;
        }
        impresso.Empresa_Codigo = p.Empresa_Codigo;
        impresso.Modelo_Codigo = p.Modelo_Codigo;
        impresso.Serie_Codigo = p.Serie_Codigo;
        impresso.Bilhete_Numero = p.Bilhete_Inicial;
        this->NumeroBilhete = p.Bilhete_Inicial;
    }

    void Passo14_PassageiroPasse() override
    {
        Motor::Passo14_PassageiroPasse();
        // The second row (the second and the third on a connection) carries the companion.
        const TPedidoConfirmacao& p = this->Pedido;
        if (!(p.PasseDeficiente || p.PasseDeficienteParcial) || p.DadosPasseLivre->Pessoa_Acompanhante.empty()) return;
        if (contador_ != 1 && !(this->TemConexao() && contador_ == 2)) return;
        this->Linha.Texto("Passageiro_Nome", p.DadosPasseLivre->Pessoa_Acompanhante);
        this->Linha.Texto("Passageiro_RG", "");
        this->Linha.Texto("Passageiro_Telefone", "");
        this->Linha.Texto("MotivoViagem", TSMEvento().ViagemMotivoTipo_Acompanhante_Descricao());
    }

protected:
    // The number of "Nova" markings, known before the first row; the combined-sale flag of the call.
    virtual void MarcacoesCarregadas(int /*Quantidade*/, bool /*VendaCasada*/) {}
    // The trip data that the connection run of step 7 sees (the markings set on their first row):
    // by default none, the run comes before any row.
    virtual void TrechoDaRegraConexao() { this->Trecho.Viagem_Id = 0; }

    bool TemMarcacao() const { return !marcacoes_.Eof(); }

    // The trip data of the current marking.
    void TrechoDaMarcacao()
    {
        auto texto = [this](const char* campo) { return marcacoes_.FieldByName(campo).AsString(); };
        TTrechoLinha& t = this->Trecho;
        t.Viagem_Id = marcacoes_.FieldByName("Viagem_Id").AsInteger();
        t.Empresa_Codigo = texto("Empresa_Codigo");
        t.Linha_Codigo = texto("Linha_Codigo");
        t.Linha_Descricao = texto("Linha_Descricao");
        t.Linha_Prefixo = texto("Linha_Prefixo");
        t.Sentido = texto("Sentido");
        t.Marcacao_Sentido = texto("Marcacao_Sentido");
        t.Categoria_Codigo = texto("Categoria_Codigo");
        t.Origem_Codigo = texto("Origem_Codigo");
        t.Destino_Codigo = texto("Destino_Codigo");
        t.Embarque_Codigo = texto("Embarque_Codigo");
        t.Desembarque_Codigo = texto("Desembarque_Codigo");
        t.DataHoraSaida = marcacoes_.FieldByName("DataHoraSaida").AsDateTime();
        t.DataHoraViagem = marcacoes_.FieldByName("DataHoraViagem").AsDateTime();
        t.Poltrona = marcacoes_.FieldByName("Poltrona").AsInteger();
        t.Semaforo_Id = marcacoes_.FieldByName("Semaforo_Id").AsInteger();
        t.Modelo_Codigo = texto("Modelo");
        t.EmpresaEmissor = t.Empresa_Codigo;
    }

private:
    // The stops of the request and of every new marking, in one read.
    void LerParadasDasMarcacoes()
    {
        const TTrechoLinha& t = this->Trecho;
        std::vector<std::string> codigos{t.Origem_Codigo, t.Destino_Codigo, t.Embarque_Codigo, t.Desembarque_Codigo};
        for (marcacoes_.First(); !marcacoes_.Eof(); marcacoes_.Next())
            for (const char* campo : {"Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo"})
                codigos.push_back(marcacoes_.FieldByName(campo).AsString());
        this->LerParadas(codigos);
    }

    // On a round trip or a connection each marking keeps its own printed form; a confirmation on a
    // direct trip checks the form against the stock. An ECF model skips both.
    void IdentidadeDaMarcacao(bool IdaEVolta)
    {
        if (ecf_) return;
        TPedidoConfirmacao& p = this->Pedido;
        TImpressoPersistent& impresso = *p.FImpresso;
        if (IdaEVolta || this->TemConexao()) {
            impresso.Empresa_Codigo = marcacoes_.FieldByName("Codigo").AsString();
            impresso.Modelo_Codigo = marcacoes_.FieldByName("Modelo").AsString();
            impresso.Serie_Codigo = marcacoes_.FieldByName("Serie").AsString();
            this->NumeroBilhete = marcacoes_.FieldByName("Bilhete").AsInteger();
            impresso.Bilhete_Numero = this->NumeroBilhete;
        }
        if (p.TipoConfirmacao == tpConfirmacao && p.DadosHorario.Conexao_Id == 0)
            this->Vendas.VerificarImpresso(p.Agencia_Codigo, impresso.Empresa_Codigo, impresso.Modelo_Codigo,
                                           impresso.Serie_Codigo, this->NumeroBilhete, p.IdosoGratuito, impresso,
                                           *p.Sessao);
    }

    data::TClientDataSet marcacoes_;
    bool ecf_ = false;
    int contador_ = 0;
};

// One list method: the request from its JSON value, the markings of the connection when the trip is
// one, the answer and the markings read. The packets change only on success.
template <class Pedido, class Lista>
bool ConfirmarLista(TSMVendas& vendas, const TGeracao& geracao, boost::json::value& FHorarioConfirmar,
                    rtl::Variant& FcdsPassagem, rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                    rpc::Out<std::string>& fMsg, bool fVendaCasada, bool FIdaEVolta)
{
    return Executar(geracao, fMsg, [&] {
        auto pedido = PedidoDoJSON<Pedido>(FHorarioConfirmar);
        TPedidoConfirmacao normal = Normalizar(*pedido);
        Lista motor(vendas, geracao, normal);
        const rtl::Variant& marcacoes = normal.DadosHorario.Conexao_Id != 0 ? FcdsMarcacaoConexao : FcdsMarcacaoNova;
        rtl::Variant lidas;
        rtl::Variant passagem = motor.ConfirmarLista(FcdsPassagem, marcacoes, FIdaEVolta, fVendaCasada, lidas);
        FcdsPassagem = passagem;
        FcdsMarcacaoNova = lidas;
    });
}

} // namespace confirmacao
