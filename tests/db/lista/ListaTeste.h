#pragma once
// What the list-confirmation tests share, in process and over REST and TCP: the markings packet of a
// point of sale, the list requests on trip 100 of the fare engine's network (MotorTarifaTeste.h), the
// printed-form stock of 00001 RODOV A and the sale's rows around the network.
#include "common/uTipo/Horario.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/lista/Estoque.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"

#include <memory>
#include <string>
#include <vector>

namespace listatest {

using korvane::test::ExecRaw;

struct Marcacao {
    std::string tipo = "Nova";
    std::string sentido = "Ida";
    int poltrona = 1;
    int bilhete = 0;           // the marking's own printed-form number
    int viagem = 100;
    std::string modelo = "RODOV";
};

inline const rtl::TDateTime kViagem(rtl::EncodeDate(2027, 3, 10) + rtl::EncodeTime(8, 0, 0, 0));

// The point of sale's markings packet, rows in the order given.
inline rtl::Variant PacoteMarcacoes(const std::vector<Marcacao>& marcacoes)
{
    data::TClientDataSet m;
    for (const char* campo : {"TipoMarcacao", "Marcacao_Sentido", "Codigo", "Modelo", "Serie", "Empresa_Codigo",
                              "Linha_Codigo", "Linha_Descricao", "Linha_Prefixo", "Sentido", "Categoria_Codigo",
                              "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo"})
        m.FieldDefs().Add(campo, data::ftString, 40);
    for (const char* campo : {"Poltrona", "Bilhete", "Viagem_Id", "Semaforo_Id"}) m.FieldDefs().Add(campo, data::ftInteger);
    for (const char* campo : {"DataHoraSaida", "DataHoraViagem"}) m.FieldDefs().Add(campo, data::ftDateTime);
    m.CreateDataSet();
    for (const Marcacao& x : marcacoes) {
        m.Append();
        auto s = [&](const char* campo, const std::string& v) { m.FieldByName(campo).SetAsString(v); };
        s("TipoMarcacao", x.tipo);
        s("Marcacao_Sentido", x.sentido);
        s("Codigo", "00001");
        s("Modelo", x.modelo);
        s("Serie", "A");
        s("Empresa_Codigo", "00001");
        s("Linha_Codigo", "1001");
        s("Linha_Descricao", "São Paulo - Belo Horizonte");
        s("Linha_Prefixo", "SP-BH");
        s("Sentido", "Ida");
        s("Categoria_Codigo", "01");
        s("Origem_Codigo", "0002");
        s("Destino_Codigo", "0005");
        s("Embarque_Codigo", "0002");
        s("Desembarque_Codigo", "0005");
        m.FieldByName("Poltrona").SetAsInteger(x.poltrona);
        m.FieldByName("Bilhete").SetAsInteger(x.bilhete);
        m.FieldByName("Viagem_Id").SetAsInteger(x.viagem);
        m.FieldByName("Semaforo_Id").SetAsInteger(76500 + x.poltrona);
        m.FieldByName("DataHoraSaida").SetAsDateTime(kViagem);
        m.FieldByName("DataHoraViagem").SetAsDateTime(kViagem);
        m.Post();
    }
    return rtl::Variant(m.Data());
}

// A column of every row of an answer packet, as text.
inline std::vector<std::string> Coluna(const rtl::Variant& pacote, const char* campo)
{
    korvane::test::PacoteAberto a(pacote);
    std::vector<std::string> out;
    for (int i = 0; i < a.Linhas(); ++i) {
        a.Linha(i);
        out.push_back(a[campo].AsString());
    }
    return out;
}

// The request of a list: printed form 00001 RODOV A from 1000 at agency 0002, user 7, no benefit.
template <class P> std::shared_ptr<P> PedidoLista()
{
    auto p = std::make_shared<P>();
    p->Sessao = std::make_shared<TSessao>();
    p->DadosPasseLivre = std::make_shared<TPasseLivre>();
    p->FImpresso = std::make_shared<TImpressoPersistent>();
    p->Contrato = std::make_shared<TContrato>();
    p->Agencia_Codigo = "0002";
    p->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0));
    p->DataViagem = kViagem;
    p->Origem_Codigo = p->Embarque_Codigo = "0002";
    p->Destino_Codigo = p->Desembarque_Codigo = "0005";
    p->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "RODOV";
    p->Serie_Codigo = "A";
    p->Bilhete_Inicial = 1000;
    p->TipoConfirmacao = tpConfirmacao;
    p->Sessao->Usuario_Id = 7;
    p->Sessao->Seccionamento_Id = 2;
    p->Sessao->Seccionamento_Codigo = "0002";
    return p;
}

// Trip 100 of line 1001, leaving 2027-03-10 08:00 outbound, category 01.
template <class H> void Horario(H& h)
{
    h.DataHoraViagem = h.DataHoraSaida = kViagem;
    h.Linha_Codigo = "1001";
    h.Empresa_Codigo = "00001";
    h.Sentido = "Ida";
    h.Horario_Id = 10;
    h.Viagem_Id = 100;
    h.Categoria = "01";
}

inline std::shared_ptr<THorarioConfirmar> Pedido()
{
    auto p = PedidoLista<THorarioConfirmar>();
    p->DadosHorario = std::make_shared<TDadosConsultaHorario>();
    Horario(*p->DadosHorario);
    return p;
}

// The stock of the printed forms 00001 RODOV A: a ticket form that does not control its stock, so
// every number passes the printed-form check unless a record says otherwise.
inline void ReiniciarEstoque()
{
    ExecRaw(kApagarEstoque);
    ExecRaw(R"SQL(
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (76000, 'RODOV');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (76000, 'A');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque)
  VALUES (76000, 'RODOV00001', 'Bilhete de passagem', 1, 'Impresso', 0);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id)
  VALUES (76000, 76000, 'Passagem', 'Normal', 0, 76000, 76000);
)SQL");
}

// Beside the fare network: company 00001 (person 1), travel reasons 1 "Lazer" and 2 "Acompanhante",
// user 7 without grants, connection 75001 of trips 100 (0002 x 0003) and 101 (0003 x 0005), and the
// settings the confirmations read.
inline const char* const kRedeVenda = R"SQL(
DELETE FROM PessoaEmpresa; DELETE FROM ICMSUFEquivalencia; DELETE FROM ViagemMotivoTipo; DELETE FROM Usuarios;
DELETE FROM Permissoes; DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho; DELETE FROM PessoaPasse;
DELETE FROM PessoaPasseVigencia; DELETE FROM PessoaPassePassagem; DELETE FROM MyOrb.MSGPA50; DELETE FROM RegrasPorData;
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 12);
INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES (1, '01', 'Lazer'), (2, '02', 'Acompanhante');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (7, 'ana', 'Ana', 100);
INSERT INTO HorarioConexao (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem) VALUES
  (75001, 2, 5, '2027-03-10');
INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto) VALUES (75001, 1, 10, 100, 2, 3, 0), (75001, 2, 10, 101, 3, 5, 0);
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaPrecificacaoConexao', '0'), ('MotivoViagemObrigatorio', '0'),
  ('OutrosTributos', '4,5'), ('QtdMaxPasseLivreNormal', '2'), ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
)SQL";

} // namespace listatest
