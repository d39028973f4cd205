#pragma once
// What the seat-confirmation tests share: the fare engine's small network (MotorTarifaTeste.h, with
// its stand-in of the effective rule search), the sale's look-ups around it, a request of one seat of
// trip 100 and the call of ConfirmarMarcacaoPoltronaPDV on a test session.
//
// Added to the network: fare 0003 x 0005 33.33; companies 00001 (BPe issuer everywhere) and 00053
// (none); BPe numbering of agency 0002: 00001 "BPE0002SP" series 1 from 1000, 00001 "VOUCHER" series 7
// from 2000, 00053 "VOUCHER" series 8 from 3000, 00001 "TURISMO" series 9 from 4000; ICMS SP x MG
// 12 %; OutrosTributos 4.5 %; travel reason 1 "Lazer"; users 7 (no grants) and 8 (may confirm an
// unboarded ticket); connection 75001: leg 1 trip 100 (0002 x 0003), leg 2 trip 101 (0003 x 0005).
#include "modules/vendas/uSMVendas.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/support/PacotePassagem.h"

#include <boost/json.hpp>

#include <functional>
#include <string>

namespace motorconf {

inline const char* const kRedeVenda = R"SQL(
DELETE FROM PessoaEmpresa; DELETE FROM BPeEmpresaEmitente; DELETE FROM BPeNumeracao; DELETE FROM ICMSUFEquivalencia;
DELETE FROM ViagemMotivoTipo; DELETE FROM Usuarios; DELETE FROM Permissoes; DELETE FROM HorarioConexao;
DELETE FROM HorarioConexaoTrecho; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseVigencia;
DELETE FROM PessoaPassePassagem; DELETE FROM MyOrb.MSGPA50; DELETE FROM RegrasPorData;
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor,
  ValorReferencial) VALUES (1, 3, 5, NULL, 1, 33.33, NULL);
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (53, '00053', 1);
INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo) VALUES (1, NULL, 1, 1);
INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 12);
INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES (1, '01', 'Lazer'), (2, '02', 'Acompanhante');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (7, 'ana', 'Ana', 100), (8, 'bruno', 'Bruno', 100);
INSERT INTO Permissoes (Id, IdUser, Modulo, ObjName, Bloqueio) VALUES (1, 8, 'SISPDV', 'actMarcarPassagemNaoEmbarcada', 0);
INSERT INTO HorarioConexao (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (75001, 2, 5, '2027-03-10');
INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES (75001, 1, 10, 100, 2, 3, 0), (75001, 2, 10, 101, 3, 5, 0);
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaPrecificacaoConexao', '0'), ('MotivoViagemObrigatorio', '0'),
  ('OutrosTributos', '4,5'), ('QtdMaxPasseLivreNormal', '2'), ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";

// The numbering rows, back at their first numbers.
inline void ReiniciarNumeracao()
{
    korvane::test::ExecRaw(
        "DELETE FROM BPeNumeracao;"
        " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES"
        " ('00001', '0002', 'BPE0002SP', '1', 1000), ('00001', '0002', 'VOUCHER', '7', 2000),"
        " ('00053', '0002', 'VOUCHER', '8', 3000), ('00001', '0002', 'TURISMO', '9', 4000)");
}

inline std::int32_t UltimoBilhete(const std::string& empresa, const std::string& modelo)
{
    return std::stoi(korvane::test::ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Empresa = " +
                                              korvane::test::QuotedRaw(empresa) +
                                              " AND Modelo = " + korvane::test::QuotedRaw(modelo)));
}

using Pedido = std::shared_ptr<THorarioConfirmarFastPrecificacao>;

// Seat 4 of trip 100, 0002 x 0005, printed form 00001 "RODOV" "A" 4711, sold at agency 0002 by user 7
// on 2027-03-01 09:15, no benefit, no contract.
inline Pedido PedidoPadrao()
{
    auto p = korvane::test::PedidoConfirmacao<THorarioConfirmarFastPrecificacao>();
    p->Agencia_Codigo = "0002";
    p->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0));
    p->DataViagem = rtl::TDateTime(rtl::EncodeDate(2027, 3, 10) + rtl::EncodeTime(8, 0, 0, 0));
    p->Origem_Codigo = "0002";
    p->Destino_Codigo = "0005";
    p->Embarque_Codigo = "0002";
    p->Desembarque_Codigo = "0005";
    p->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "RODOV";
    p->Serie_Codigo = "A";
    p->Bilhete_Inicial = 4711;
    p->PoltronaSelecionada = 4;
    p->TipoConfirmacao = tpConfirmacao;
    auto& h = *p->DadosHorario;
    h.DataHoraViagem = p->DataViagem;
    h.DataHoraSaida = p->DataViagem;
    h.Linha_Id = 1;
    h.Linha_Codigo = "1001";
    h.Linha_Descricao = "São Paulo - Belo Horizonte";
    h.Empresa_Codigo = "00001";
    h.Sentido = "Ida";
    h.Horario_Id = 10;
    h.Viagem_Id = 100;
    h.Semaforo_Id = 75555;
    h.Categoria = "01";
    h.Linha_Prefixo = "SP-BH";
    p->Sessao->Usuario_Id = 7;
    p->Sessao->Seccionamento_Id = 2;
    p->Sessao->Seccionamento_Codigo = "0002";
    p->FImpresso->Empresa_Codigo = "00001";
    return p;
}

class ConfirmacaoTeste : public motortest::MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        korvane::test::ExecRaw(kRedeVenda);
    }
    void SetUp() override
    {
        MotorTeste::SetUp();
        ReiniciarNumeracao();
    }

    // The point of sale's call: the request as JSON, the packet as sent; the answer packet.
    rtl::Variant Confirmar(const Pedido& p, rtl::Variant pacote = korvane::test::PacotePassagem())
    {
        boost::json::value pedido = korvane::test::PedidoJson(p);
        rpc::Out<std::string> msg;
        EXPECT_TRUE(vendas.ConfirmarMarcacaoPoltronaPDV(pedido, pacote, msg));
        return pacote;
    }

    // The message of a refused call ("(aceita)" when it is accepted), and whether the packet stayed as sent.
    std::string Recusa(const Pedido& p, rtl::Variant pacote = korvane::test::PacotePassagem())
    {
        boost::json::value pedido = korvane::test::PedidoJson(p);
        return Recusa(pedido, pacote);
    }
    std::string Recusa(boost::json::value& pedido, rtl::Variant pacote = korvane::test::PacotePassagem())
    {
        const rtl::TBytes enviado = pacote.AsBytes();
        rpc::Out<std::string> msg;
        try {
            vendas.ConfirmarMarcacaoPoltronaPDV(pedido, pacote, msg);
        } catch (const std::exception& e) {
            EXPECT_EQ(pacote.AsBytes(), enviado) << "the packet changed on a refusal";
            return e.what();
        }
        return "(aceita)";
    }

    TSMVendas vendas;
};

} // namespace motorconf
