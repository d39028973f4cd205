// The point of sale's seat confirmation byte for byte: the answer packet, the message and the request
// object as the call leaves them, for a table of seats (printed form, BPe, benefits, senior club, fare
// class, connection), compared with the answers recorded in respostas/. A change to how the seat is
// priced or read must give the same bytes.
#include "tests/db/motor/ConfirmacaoTeste.h"
#include "tests/support/RespostaGravada.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace motorconf;

namespace {

struct Caso {
    const char* nome;
    std::function<void(THorarioConfirmarFastPrecificacao&)> ajustar;
};

const Caso kCasos[] = {
    {"impresso", [](auto&) {}},
    {"bpe", [](auto& p) { p.Modelo_Codigo = "BPE"; }},
    {"bpe-outra-poltrona-venda",
     [](auto& p) {
         p.Modelo_Codigo = "BPE";
         p.PoltronaSelecionada = 17;
         p.TipoConfirmacao = tpVenda;
     }},
    {"crianca", [](auto& p) { p.Crianca = true; }},
    {"idoso-gratuito", [](auto& p) { p.IdosoGratuito = true; }},
    {"jovem-parcial", [](auto& p) { p.JovemParcial = true; }},
    {"parcial-e-gratuito",
     [](auto& p) {
         p.JovemParcial = true;
         p.Jovem = true;
     }},
    {"melhor-idade",
     [](auto& p) {
         p.MelhorIdade = true;
         p.IdosoParcial = true;
     }},
    {"classe-tarifaria",
     [](auto& p) {
         p.Origem_Codigo = p.Embarque_Codigo = "0003";
         p.ClasseTarifaria_Id = 3;
         p.ClasseTarifaria_Descricao = "Premium";
         p.ClasseTarifaria_Tipo = "A";
         p.ClasseTarifaria_Percentual = rtl::Currency(10);
     }},
    {"conexao",
     [](auto& p) {
         p.DadosHorario->Conexao_Id = 75001;
         p.ConexaoOrigem_Codigo = p.ConexaoEmbarque_Codigo = "0002";
         p.ConexaoDestino_Codigo = p.ConexaoDesembarque_Codigo = "0005";
     }},
    {"espaco-mulher", [](auto& p) { p.Aproveitamento = "mlEspacoMulher"; }},
};

using RespostasGravadas = ConfirmacaoTeste;

TEST_F(RespostasGravadas, SameBytesAsRecorded)
{
    std::string todas;
    for (const Caso& c : kCasos) {
        ReiniciarNumeracao();
        auto p = PedidoPadrao();
        c.ajustar(*p);
        boost::json::value pedido = korvane::test::PedidoJson(p);
        rtl::Variant pacote = korvane::test::PacotePassagem();
        rpc::Out<std::string> msg;
        std::string recusa;
        bool ok = false;
        try {
            ok = vendas.ConfirmarMarcacaoPoltronaPDV(pedido, pacote, msg);
        } catch (const std::exception& e) {
            recusa = e.what();
        }
        todas += std::string("== ") + c.nome + "\nresultado " + (ok ? "1" : "0") + " " + recusa + "\nmsg " + *msg +
                 "\npedido " + boost::json::serialize(pedido) + "\npacote " +
                 korvane::test::Hex(pacote.AsBytes()) + "\n";
    }
    korvane::test::CompararComGravado("tests/db/motor/respostas/confirmacao_pdv.txt", todas);
}

} // namespace
