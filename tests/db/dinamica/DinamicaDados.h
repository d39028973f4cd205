#pragma once
// What the dynamic-pricing confirmation tests share, in process and over the transports: the rows
// beside the fare engine's small network (tests/db/motortarifa/MotorTarifaTeste.h) and the seat
// request of trip 100.
#include "platform/rtl/DateTime.h"
#include "tests/support/PacotePassagem.h"

#include <memory>

namespace dinamicatest {

inline const rtl::TDateTime kViagem(rtl::EncodeDate(2027, 3, 10) + rtl::EncodeTime(8, 0, 0, 0));

// Beside the fare network: company 00001, travel reason "Lazer", user 78007 without grants, ICMS
// 12 % from SP to MG, and the settings the confirmations read (HabilitaPrecificacaoConexao on, which
// these generations never read).
inline const char* const kRedeVenda = R"SQL(
DELETE FROM PessoaEmpresa; DELETE FROM ICMSUFEquivalencia; DELETE FROM ViagemMotivoTipo; DELETE FROM Usuarios;
DELETE FROM Permissoes; DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho; DELETE FROM PessoaPasse;
DELETE FROM PessoaPasseVigencia; DELETE FROM PessoaPassePassagem; DELETE FROM MyOrb.MSGPA50; DELETE FROM RegrasPorData;
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 12);
INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES (78001, '01', 'Lazer');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (78007, 'dina', 'Dina', 100);
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaPrecificacaoConexao', '1'), ('MotivoViagemObrigatorio', '0'),
  ('OutrosTributos', '4,5'), ('QtdMaxPasseLivreNormal', '2'), ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";

// The seat request: seat 3 of trip 100, printed form 00001 RODOV A 78100 at agency 0002, no benefit.
template <class P> std::shared_ptr<P> Pedido()
{
    auto p = korvane::test::PedidoConfirmacao<P>();
    p->Agencia_Codigo = "0002";
    p->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0));
    p->DataViagem = kViagem;
    p->Origem_Codigo = p->Embarque_Codigo = "0002";
    p->Destino_Codigo = p->Desembarque_Codigo = "0005";
    p->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "RODOV";
    p->Serie_Codigo = "A";
    p->Bilhete_Inicial = 78100;
    p->PoltronaSelecionada = 3;
    p->TipoConfirmacao = tpConfirmacao;
    p->Sessao->Usuario_Id = 78007;
    p->Sessao->Seccionamento_Id = 2;
    p->Sessao->Seccionamento_Codigo = "0002";
    auto& h = *p->DadosHorario;
    h.DataHoraViagem = h.DataHoraSaida = kViagem;
    h.Linha_Id = 1;
    h.Linha_Codigo = "1001";
    h.Linha_Descricao = "São Paulo - Belo Horizonte";
    h.Linha_Prefixo = "SP-BH";
    h.Empresa_Codigo = "00001";
    h.Sentido = "Ida";
    h.Horario_Id = 10;
    h.Viagem_Id = 100;
    h.Semaforo_Id = 78003;
    h.Categoria = "01";
    return p;
}

} // namespace dinamicatest
