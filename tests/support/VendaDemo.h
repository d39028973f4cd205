#pragma once
// The demo sale's world: tomorrow's 08:00 trip 111 of line 1001 (0002 São Paulo to 0005 Belo
// Horizonte) with its running days, fares, discounts, taxes and insurance, the service's BPe issuers
// and numbering, the printed forms and the point-of-sale users of the seed files below, loaded anew
// (the rows they write emptied first); the cashier caixa.tiete (60001, employee SAT601) at 0002.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/RedeDemo.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <memory>
#include <utility>
#include <vector>

namespace korvane::test {

inline const char* const kLimparVendaDemo = R"SQL(
DELETE FROM SeccionamentoCatracaEletronica WHERE Id IN (54001, 54002); DELETE FROM BPeEmpresaEmitente;
DELETE FROM BPeNumeracao; DELETE FROM Fidelidade WHERE Id = 54001; DELETE FROM ZuPassagem.Gateway WHERE Id = 54001;
DELETE FROM ZuPassagem.Gateway_Param WHERE Id = 54001; DELETE FROM ModeloImpresso WHERE Id = 79001;
DELETE FROM SerieImpresso WHERE Id = 79001; DELETE FROM Produto WHERE Id = 79001; DELETE FROM ProdutoImpresso WHERE Id = 79001;
DELETE FROM ProdutoIndividual WHERE Id BETWEEN 79000 AND 79009; DELETE FROM Pessoa WHERE Id BETWEEN 60001 AND 60007;
DELETE FROM PessoaFuncionario WHERE Id BETWEEN 60001 AND 60007; DELETE FROM PessoaFuncionarioAfastamento;
DELETE FROM Usuarios WHERE IdUser BETWEEN 60001 AND 60100; DELETE FROM AlteracaoSenha; DELETE FROM VoipRamal;
DELETE FROM SeccionamentoSituacao; DELETE FROM Permissoes WHERE Id BETWEEN 60001 AND 60099;
DELETE FROM SeccionamentoContrato WHERE Id = 60001; DELETE FROM SeccionamentoPdvSituacao WHERE Id = 60001;
DELETE FROM UFBaseICMS WHERE Id = 1; DELETE FROM SeguroViagemPreco WHERE Id IN (1, 2);
DELETE FROM SeguroViagemCertificado WHERE Id BETWEEN 1 AND 4; DELETE FROM SeguroViagemPassagem;
DELETE FROM ClasseTarifaria WHERE Id IN (1, 2); DELETE FROM ClasseTarifariaPassagem WHERE Id = 1;
DELETE FROM ControleSessaoDatasnap; DELETE FROM MyOrb.MSGPA90; DELETE FROM MyOrb.MSATA63; DELETE FROM VendaItemBPe;
DELETE FROM VendaPagamento; DELETE FROM Venda; DELETE FROM Parametro;
)SQL";

inline void CarregarVendaDemo()
{
    ExecRaw(kLimparRedeDemo);
    ExecRaw(kLimparVendaDemo);
    ExecRaw(kLimparTarifasDemo);
    for (const char* f : {"db/seed/ZGV/010_Localidades.sql", "db/seed/ZGV/020_Agencias.sql", "db/seed/ZGV/030_Parametros.sql",
                          "db/seed/ZGV/040_Rede.sql", "db/seed/ZGV/050_Horarios.sql", "db/seed/ZGV/080_Tarifas.sql",
                          "db/seed/ZGV/130_Descontos.sql", "db/seed/ZGV/160_Tarifa.sql", "db/seed/ZGV/180_Servico.sql",
                          "db/seed/ZGV/210_Login.sql", "db/seed/ZGV/281_ConfirmacaoPoltrona.sql"})
        ExecRaw(ReadText(SourcePath(f)));
    // The sale confirmation's loyalty transaction reads which ticket types earn no points (302_Parcelas.sql).
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('TipoBilheteNaoPontuaFidelidade', '06,15')");
}

// Tomorrow at 08:00: the departure of trip 111.
inline rtl::TDateTime PartidaVendaDemo() { return rtl::IncHour(rtl::IncDay(rtl::Date(), 1), 8); }

inline TSessao SessaoVendaDemo()
{
    TSessao s;
    s.Usuario_Id = 60001;
    s.Usuario_Login = "caixa.tiete";
    s.Perfil_Id = 60100;
    s.Seccionamento_Id = 2;
    s.Seccionamento_Codigo = "0002";
    s.Seccionamento_Nome = "Rodoviária do Tietê";
    s.Funcionario_Id = 60001;
    s.Funcionario_CodigoSAT = "SAT601";
    s.Funcionario_Nome = "Tereza Tietê da Silva";
    s.Funcionario_NomeUsual = "Tereza";
    return s;
}

// The seat confirmation's request for seat `poltrona` under lock `trava` of trip `viagem` of schedule 1
// leaving at `partida`: a BPe of company 00001 sold at 0002 to 0005.
inline std::shared_ptr<THorarioConfirmarFastPrecificacao> PedidoConfirmacaoVendaDemo(rtl::TDateTime partida, int viagem,
                                                                                     int poltrona, int trava)
{
    auto p = PedidoConfirmacao<THorarioConfirmarFastPrecificacao>();
    p->Agencia_Codigo = "0002";
    p->DataVenda = rtl::Now();
    p->DataViagem = partida;
    p->Origem_Codigo = p->Embarque_Codigo = "0002";
    p->Destino_Codigo = p->Desembarque_Codigo = "0005";
    p->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "BPE";
    p->PoltronaSelecionada = poltrona;
    p->QuantidadePoltronaMarcadaNova = 1;
    p->TipoConfirmacao = tpVenda;
    auto& h = *p->DadosHorario;
    h.DataHoraInicial = h.DataHoraViagem = h.DataHoraSaida = partida;
    h.Linha_Id = 1;
    h.Linha_Codigo = "1001";
    h.Linha_Descricao = "São Paulo x Belo Horizonte";
    h.Empresa_Codigo = "00001";
    h.Sentido = "Ida";
    h.Horario_Id = 1;
    h.Viagem_Id = viagem;
    h.Semaforo_Id = trava;
    h.Categoria = "06";
    p->Sessao = std::make_shared<TSessao>(SessaoVendaDemo());
    return p;
}

// What the point of sale fills in on the current row of a priced seat: the passenger, the ticket type,
// the fare to record and the total.
inline void PreencherComoPdv(data::TClientDataSet& cds, rtl::Currency tarifa, rtl::Currency taxa)
{
    cds.Edit();
    for (auto [nome, valor] : std::vector<std::pair<const char*, rtl::Variant>>{
             {"TarifaGravar", tarifa}, {"Total", tarifa + taxa}, {"TipoBilhete", "01"},
             {"Passageiro_Nome", "MARINA ALVES"}, {"Passageiro_RG", "66.015.432-8"},
             {"Passageiro_OrgaoExp", "SSP"}, {"Passageiro_Telefone", "11 98888-1234"},
             {"VendaEmAberto", false}, {"MelhorIdade", false}, {"VendaCasada", false},
             {"PodeSobrePorReserva", false}, {"eOperacaoSimultanea", false}, {"SeguroViagem", 0.0},
             {"DescontoLiquido", rtl::Currency()}, {"PasseLivre_Id", 0}, {"Fidelidade_Id", 0},
             {"ClasseTarifaria_Id", 0}, {"CortesiaAutorizacao_Id", 0}})
        cds.FieldByName(nome).SetValue(valor);
    cds.Post();
}

} // namespace korvane::test
