#pragma once
// Transfer classes of the unit uTipo: the request and result objects of schedule search, seat
// marking and confirmation, fares, discounts, coupons and cash-back, tickets and electronic tickets,
// substitution and cancellation, payments and settlements, people and passes, fiscal printers,
// printed-form stock, boarding, vehicles in transit, and a few classes the service itself returns.
// They hold data only; the constructors create the nested objects listed with each class.
#include "common/ZuDesconto.h"
#include "common/uBaseObject.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringBuilder.h"
#include "platform/rtl/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TPasseLivre;
class TImpressoPersistent;
class TTipoBilhete;
class TTarifaDescontoAutorizado;
class TDescontoBusca;
class TDesctoProgressivo;
class TDesctoProgressivo_v2;
class TVendaPagamentoItem;
class TAcertoTEF;
class TPessoaEndereco;
class TPessoaJovem;
class TPessoaIdoso;
class TPessoaEstudante;
class TPessoaReceitaFederalSituation;

enum TTipoTarifa { tpNormal, tpParcial };
BOOST_DESCRIBE_ENUM(TTipoTarifa, tpNormal, tpParcial)

enum TTipoGratuidade {
    tgJovem,
    tgIdoso,
    tgPasseLivre,
    tgPasseAuditor,
    tgPasseDeficiente,
    tgCrianca,
    tgMilitar,
    tgCortesia
};
BOOST_DESCRIBE_ENUM(TTipoGratuidade,
    tgJovem, tgIdoso, tgPasseLivre, tgPasseAuditor, tgPasseDeficiente, tgCrianca, tgMilitar, tgCortesia)

enum TTipoConfirmarTipo { tpConfirmacao, tpVenda };
BOOST_DESCRIBE_ENUM(TTipoConfirmarTipo, tpConfirmacao, tpVenda)

enum TTipoAtendimento {
    ctNormal,
    ctRequisitada,
    ctIdosoGratuito,
    ctIdosoParcial,
    ctClienteDesconto,
    ctPasseLivre,
    ctPasseAuditor,
    ctPasseDeficiente,
    ctPasseCrianca,
    ctIdoso,
    ctAlp,
    ctTelevenda,
    ctWeb,
    ctSubistituicao,
    ctExcesso,
    ctContingencia,
    ctJovem,
    ctMilitar,
    ctCortesia,
    ctEstudanteParcial,
    ctViagemDeTurismo,
    ctAcaoPromocional,
    ctRemessa,
    ctPasseDeficienteParcial
};
BOOST_DESCRIBE_ENUM(TTipoAtendimento,
    ctNormal, ctRequisitada, ctIdosoGratuito, ctIdosoParcial, ctClienteDesconto, ctPasseLivre, ctPasseAuditor,
    ctPasseDeficiente, ctPasseCrianca, ctIdoso, ctAlp, ctTelevenda, ctWeb, ctSubistituicao, ctExcesso,
    ctContingencia, ctJovem, ctMilitar, ctCortesia, ctEstudanteParcial, ctViagemDeTurismo, ctAcaoPromocional,
    ctRemessa, ctPasseDeficienteParcial)

enum TTipoPagamento { tpDinheiro, tpDebito, tpCredito, tpPIX, tpCarteiraDigital, tpCheque, tpPOS };
BOOST_DESCRIBE_ENUM(TTipoPagamento, tpDinheiro, tpDebito, tpCredito, tpPIX, tpCarteiraDigital, tpCheque, tpPOS)

enum TTipoPagamentoOperacao { tpOpCredito, tpOpDebito };
BOOST_DESCRIBE_ENUM(TTipoPagamentoOperacao, tpOpCredito, tpOpDebito)

enum TTipoModulo { mdEncomenda, mdVenda, mdAlp, mdMenu, mdTelevenda, mdRequisitada, mdCancelamento };
BOOST_DESCRIBE_ENUM(TTipoModulo, mdEncomenda, mdVenda, mdAlp, mdMenu, mdTelevenda, mdRequisitada, mdCancelamento)

enum TTipoAcertoTEF { acDinheiro, acCartao, acCheque, acTodos, acPOS, acPIX };
BOOST_DESCRIBE_ENUM(TTipoAcertoTEF, acDinheiro, acCartao, acCheque, acTodos, acPOS, acPIX)

// The four stop codes of a fare look-up.
struct TItinerarioTarifaDesconto {
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
};
BOOST_DESCRIBE_STRUCT(TItinerarioTarifaDesconto, (),
    (Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo))

// Fare parts and discount of a fare look-up, with the ids and values of up to eleven additional fares.
struct TBuscaTarifaDesconto {
    rtl::Currency Tarifa{};
    rtl::Currency TarifaReal{};
    rtl::Currency Adicional{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Seguro{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    rtl::Currency TarifaCheia{};
    rtl::Currency TarifaLiquida{};
    std::int32_t Desconto_Id{};
    rtl::Currency DescontoAutorizado{};
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoProgressivo{};
    rtl::Currency DescontoLimite{};
    rtl::Currency DescontoEfetivo{};
    std::string TipoDesconto;
    std::string TipoTarifa;
    std::string MsgDesconto;
    rtl::Currency Percentual{};
    std::array<std::int32_t, 11> AdicionalListaId{};
    std::array<rtl::Currency, 11> AdicionalListaValor{};
};
BOOST_DESCRIBE_STRUCT(TBuscaTarifaDesconto, (),
    (Tarifa, TarifaReal, Adicional, TaxaEmbarque, Seguro, Pedagio, Balsa, TarifaCheia, TarifaLiquida,
     Desconto_Id, DescontoAutorizado, DescontoRecurso, DescontoProgressivo, DescontoLimite, DescontoEfetivo,
     TipoDesconto, TipoTarifa, MsgDesconto, Percentual, AdicionalListaId, AdicionalListaValor))

// A loyalty rule.
struct TFidelidade {
    std::int32_t Id{};
    std::string Descricao;
    std::string Tipo;
    rtl::Currency Valor{};
    bool VendaEmAberto{};
    bool VendaAntecipada{};
};
BOOST_DESCRIBE_STRUCT(TFidelidade, (),
    (Id, Descricao, Tipo, Valor, VendaEmAberto, VendaAntecipada))

// The branded-card configuration of an agency.
struct TSeccionamentoCartaoZucard {
    std::int32_t Id{};
    std::int32_t Seccionamento_Id{};
    std::int32_t Pessoa_Id{};
    std::string CartaoNumero;
    std::string CartaoCarteira;
    std::string CartaoSenha;
    bool Ativo{};
};
BOOST_DESCRIBE_STRUCT(TSeccionamentoCartaoZucard, (),
    (Id, Seccionamento_Id, Pessoa_Id, CartaoNumero, CartaoCarteira, CartaoSenha, Ativo))

// The registration score of a passenger.
struct TCadastroClientePontuacao {
    std::int32_t Agente_Id{};
    std::int32_t Agencia_Id{};
    std::int32_t Cliente_Id{};
    std::string Evento;
    std::int32_t NomeCompleto{};
    std::int32_t Documento{};
    std::int32_t CPF{};
    std::int32_t Celular{};
    std::int32_t Telefone{};
    std::int32_t Email{};
    std::int32_t Cidade{};
    std::int32_t Sexo{};
    std::int32_t DataNascimento{};
};
BOOST_DESCRIBE_STRUCT(TCadastroClientePontuacao, (),
    (Agente_Id, Agencia_Id, Cliente_Id, Evento, NomeCompleto, Documento, CPF, Celular, Telefone, Email, Cidade,
     Sexo, DataNascimento))

// Up to eleven company codes, each with a count.
struct TPassagemEmpresaQtd {
    std::array<std::string, 11> Empresa{};
    std::array<std::int32_t, 11> Qtd{};
};
BOOST_DESCRIBE_STRUCT(TPassagemEmpresaQtd, (),
    (Empresa, Qtd))

// The session data that the point of sale sends inside many requests, as the login returned it.
class TSessao {
public:
    std::int32_t Usuario_Id{};
    std::string Usuario_Login;
    std::string Usuario_Nome;
    std::string Usuario_Email;
    std::int32_t Seccionamento_Id{};
    std::string Seccionamento_Codigo;
    std::string Seccionamento_Nome;
    std::string Seccionamento_UF;
    std::int32_t Seccionamento_eRodoviaria{};
    std::int32_t Perfil_Id{};
    std::string Perfil_Nome;
    std::int32_t Funcionario_Id{};
    std::string Funcionario_Codigo;
    std::string Funcionario_CodigoSAT;
    std::string Funcionario_Nome;
    std::string Funcionario_NomeUsual;
    std::string Funcionario_TipoRMD;
    std::int32_t Terminal_Id{};
    std::string Terminal_Nome;
    std::string Terminal_MAC;
    bool PodeSobrepor{};

    JSON_TRANSFER_CLASS(TSessao, "uTipo", (),
        (Usuario_Id, Usuario_Login, Usuario_Nome, Usuario_Email, Seccionamento_Id, Seccionamento_Codigo,
         Seccionamento_Nome, Seccionamento_UF, Seccionamento_eRodoviaria, Perfil_Id, Perfil_Nome,
         Funcionario_Id, Funcionario_Codigo, Funcionario_CodigoSAT, Funcionario_Nome, Funcionario_NomeUsual,
         Funcionario_TipoRMD, Terminal_Id, Terminal_Nome, Terminal_MAC, PodeSobrepor),
        (),
        ())
};

// Request of a schedule search.
class TConsHorarioParam {
public:
    TConsHorarioParam();

    JSON_PROPERTY(std::string, Origem)
    JSON_PROPERTY(std::string, Destino)
    JSON_PROPERTY(std::string, Embarque)
    JSON_PROPERTY(std::string, Desembarque)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(std::string, Horario_Sentido)
    JSON_PROPERTY(rtl::TDateTime, Horario_HorarioSaida)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(std::shared_ptr<TSessao>, Sessao)
    JSON_PROPERTY(bool, MostrarTarifa)
    JSON_PROPERTY(bool, MostrarSomenteHorarioFretamento)

private:
    std::string FOrigem;
    std::string FDestino;
    std::string FEmbarque;
    std::string FDesembarque;
    std::string FLinha_Codigo;
    std::string FHorario_Sentido;
    rtl::TDateTime FHorario_HorarioSaida{};
    rtl::TDateTime FDataViagem{};
    std::shared_ptr<TSessao> FSessao;
    bool FMostrarTarifa{};
    bool FMostrarSomenteHorarioFretamento{};

    JSON_TRANSFER_CLASS(TConsHorarioParam, "uTipo", (),
        (),
        (),
        (FOrigem, FDestino, FEmbarque, FDesembarque, FLinha_Codigo, FHorario_Sentido, FHorario_HorarioSaida,
         FDataViagem, FSessao, FMostrarTarifa, FMostrarSomenteHorarioFretamento))
};

// The schedule row that a seat-marking or confirmation request refers to.
class TDadosConsultaHorario {
public:
    rtl::TDateTime DataHoraInicial{};
    rtl::TDateTime DataHoraViagem{};
    rtl::TDateTime DataHoraSaida{};
    std::string Linha_Codigo;
    std::string Empresa_Codigo;
    std::int32_t PoltronaEspecialIdoso{};
    std::int32_t PoltronaEspecialJovem{};
    std::int32_t PoltronaEspecialDeficiente{};
    std::int32_t PoltronaEspecialAcaoPromo{};
    std::string Sentido;
    std::int32_t Viagem_Id{};
    std::int32_t Horario_Id{};
    std::int32_t Conexao_Id{};
    std::string Categoria;

    JSON_TRANSFER_CLASS(TDadosConsultaHorario, "uTipo", (),
        (DataHoraInicial, DataHoraViagem, DataHoraSaida, Linha_Codigo, Empresa_Codigo, PoltronaEspecialIdoso,
         PoltronaEspecialJovem, PoltronaEspecialDeficiente, PoltronaEspecialAcaoPromo, Sentido, Viagem_Id,
         Horario_Id, Conexao_Id, Categoria),
        (),
        ())
};

// Schedule data of the seat-marking requests, with the line id, the partial-senior quota and the
// promotional action's description.
class TDadosConsultaHorario_V2 {
public:
    rtl::TDateTime DataHoraInicial{};
    rtl::TDateTime DataHoraViagem{};
    rtl::TDateTime DataHoraSaida{};
    std::int32_t Linha_Id{};
    std::string Linha_Codigo;
    std::string Empresa_Codigo;
    std::int32_t PoltronaEspecialIdoso{};
    std::int32_t PoltronaEspecialJovem{};
    std::int32_t PoltronaEspecialDeficiente{};
    std::int32_t PoltronaEspecialIdosoParcial{};
    std::int32_t PoltronaEspecialAcaoPromo{};
    std::string PoltronaEspecialAcaoPromo_Descricao;
    std::string Sentido;
    std::int32_t Horario_Id{};
    std::int32_t Viagem_Id{};
    std::int32_t Conexao_Id{};
    std::string Categoria;

    JSON_TRANSFER_CLASS(TDadosConsultaHorario_V2, "uTipo", (),
        (DataHoraInicial, DataHoraViagem, DataHoraSaida, Linha_Id, Linha_Codigo, Empresa_Codigo,
         PoltronaEspecialIdoso, PoltronaEspecialJovem, PoltronaEspecialDeficiente, PoltronaEspecialIdosoParcial,
         PoltronaEspecialAcaoPromo, PoltronaEspecialAcaoPromo_Descricao, Sentido, Horario_Id, Viagem_Id,
         Conexao_Id, Categoria),
        (),
        ())
};

// Schedule data of the fast seat confirmation, with line and company names and the seat lock row of the
// marking.
class TDadosConsultaHorarioFast {
public:
    rtl::TDateTime DataHoraInicial{};
    rtl::TDateTime DataHoraViagem{};
    rtl::TDateTime DataHoraSaida{};
    std::string Linha_Codigo;
    std::string Linha_Descricao;
    std::string Empresa_Codigo;
    std::string Empresa_Nome;
    std::string Empresa_NomeUsual;
    std::int32_t PoltronaEspecialIdoso{};
    std::int32_t PoltronaEspecialJovem{};
    std::int32_t PoltronaEspecialDeficiente{};
    std::int32_t PoltronaEspecialAcaoPromo{};
    std::string Sentido;
    std::int32_t Viagem_Id{};
    std::int32_t Conexao_Id{};
    std::int32_t Semaforo_Id{};
    std::string Categoria;
    std::string Linha_Prefixo;

    JSON_TRANSFER_CLASS(TDadosConsultaHorarioFast, "uTipo", (),
        (DataHoraInicial, DataHoraViagem, DataHoraSaida, Linha_Codigo, Linha_Descricao, Empresa_Codigo,
         Empresa_Nome, Empresa_NomeUsual, PoltronaEspecialIdoso, PoltronaEspecialJovem,
         PoltronaEspecialDeficiente, PoltronaEspecialAcaoPromo, Sentido, Viagem_Id, Conexao_Id, Semaforo_Id,
         Categoria, Linha_Prefixo),
        (),
        ())
};

// Schedule data of the priced fast seat confirmation.
class TDadosConsultaHorarioFastPrecificacao {
public:
    rtl::TDateTime DataHoraInicial{};
    rtl::TDateTime DataHoraViagem{};
    rtl::TDateTime DataHoraSaida{};
    std::int32_t Linha_Id{};
    std::string Linha_Codigo;
    std::string Linha_Descricao;
    std::string Empresa_Codigo;
    std::string Empresa_Nome;
    std::string Empresa_NomeUsual;
    std::int32_t PoltronaEspecialIdoso{};
    std::int32_t PoltronaEspecialJovem{};
    std::int32_t PoltronaEspecialDeficiente{};
    std::int32_t PoltronaEspecialAcaoPromo{};
    std::string Sentido;
    std::int32_t Horario_Id{};
    std::int32_t Viagem_Id{};
    std::int32_t Conexao_Id{};
    std::int32_t Semaforo_Id{};
    std::string Categoria;
    std::string Linha_Prefixo;

    JSON_TRANSFER_CLASS(TDadosConsultaHorarioFastPrecificacao, "uTipo", (),
        (DataHoraInicial, DataHoraViagem, DataHoraSaida, Linha_Id, Linha_Codigo, Linha_Descricao,
         Empresa_Codigo, Empresa_Nome, Empresa_NomeUsual, PoltronaEspecialIdoso, PoltronaEspecialJovem,
         PoltronaEspecialDeficiente, PoltronaEspecialAcaoPromo, Sentido, Horario_Id, Viagem_Id, Conexao_Id,
         Semaforo_Id, Categoria, Linha_Prefixo),
        (),
        ())
};

// Seat-marking request.
class THorarioMarcarPoltrona_V2 : public TZuBaseObject {
public:
    THorarioMarcarPoltrona_V2();

    rtl::Variant cdsHorario; // data packets
    rtl::Variant cdsHorarioConexao;
    std::shared_ptr<TDadosConsultaHorario_V2> DadosHorario;
    bool TipoHorarioConexao{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    bool Jovem{};
    bool Militar{};
    bool PasseDeficiente{};
    bool PasseLivre{};
    bool VerificarAtendimento{};
    bool TipoBilheteJovemParcial{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::int32_t VendaBilhete_Id{};
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TSessao> Sessao;
    std::shared_ptr<TImpressoPersistent> Impresso;
    bool MelhorIdade{};
    bool EstudanteParcial{};
    bool eConexao{};

    JSON_TRANSFER_CLASS(THorarioMarcarPoltrona_V2, "uTipo", (TZuBaseObject),
        (cdsHorario, cdsHorarioConexao, DadosHorario, TipoHorarioConexao, IdosoParcial, IdosoGratuito,
         AcaoPromocional, Jovem, Militar, PasseDeficiente, PasseLivre, VerificarAtendimento,
         TipoBilheteJovemParcial, Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo,
         VendaBilhete_Id, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent,
         PoltronaEspecialDeficienteIdent, PoltronaEspecialAcaoPromoIdent, QuantidadePoltronaMarcada,
         QuantidadePoltronaMarcadaNova, QuantidadePoltronaLivre, QuantidadePoltronaIdosoIdentDisp,
         QuantidadePoltronaJovemIdentDisp, QuantidadePoltronaDeficienteIdentDisp,
         QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada, DadosPasseLivre, TipoConfirmacao, Sessao,
         Impresso, MelhorIdade, EstudanteParcial, eConexao),
        (),
        ())
};

// Fast seat-marking request.
class THorarioMarcarPoltronaFast : public TZuBaseObject {
public:
    THorarioMarcarPoltronaFast();

    rtl::Variant cdsHorario; // data packets
    rtl::Variant cdsHorarioConexao;
    std::shared_ptr<TDadosConsultaHorario_V2> DadosHorario;
    bool TipoHorarioConexao{};
    bool VerificarAtendimento{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::int32_t VendaBilhete_Id{};
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t MultiplicadorBeneficioOperacaoSimultanea{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TSessao> Sessao;
    std::shared_ptr<TImpressoPersistent> Impresso;
    bool MelhorIdade{};
    bool VendaCasada{};
    std::shared_ptr<TTipoBilhete> TiposDeBilhetes;
    std::string TipoBilheteUF;
    std::string TipoBilheteCodigo;
    std::string TipoBilheteTipoTrecho;
    std::string TipoBilheteClassificacao;
    std::string TipoBilheteCategorias;
    std::int32_t TipoBilheteVendaBilhete_Id{};

    JSON_TRANSFER_CLASS(THorarioMarcarPoltronaFast, "uTipo", (TZuBaseObject),
        (cdsHorario, cdsHorarioConexao, DadosHorario, TipoHorarioConexao, VerificarAtendimento, Embarque_Codigo,
         Origem_Codigo, Desembarque_Codigo, Destino_Codigo, VendaBilhete_Id, PoltronaEspecialJovemIdent,
         PoltronaEspecialIdosoIdent, PoltronaEspecialDeficienteIdent, PoltronaEspecialAcaoPromoIdent,
         QuantidadePoltronaMarcada, QuantidadePoltronaMarcadaNova, QuantidadePoltronaLivre,
         QuantidadePoltronaIdosoIdentDisp, QuantidadePoltronaJovemIdentDisp,
         QuantidadePoltronaDeficienteIdentDisp, QuantidadePoltronaAcaoPromoIdentDisp,
         MultiplicadorBeneficioOperacaoSimultanea, PoltronaSelecionada, DadosPasseLivre, TipoConfirmacao,
         Sessao, Impresso, MelhorIdade, VendaCasada, TiposDeBilhetes, TipoBilheteUF, TipoBilheteCodigo,
         TipoBilheteTipoTrecho, TipoBilheteClassificacao, TipoBilheteCategorias, TipoBilheteVendaBilhete_Id),
        (),
        ())
};

// Switches of the ticket kinds offered for a marking.
class TTipoBilhete {
public:
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool JovemParcial{};
    bool Jovem{};
    bool EstudanteParcial{};
    bool Estudante{};
    bool Crianca{};
    bool AcaoPromocional{};
    bool PasseLivre{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool PasseLivreAuditorFiscal{};
    bool Militar{};
    bool Reserva{};
    bool ALP{};

    JSON_TRANSFER_CLASS(TTipoBilhete, "uTipo", (),
        (IdosoParcial, IdosoGratuito, JovemParcial, Jovem, EstudanteParcial, Estudante, Crianca,
         AcaoPromocional, PasseLivre, PasseDeficiente, PasseDeficienteParcial, PasseLivreAuditorFiscal, Militar,
         Reserva, ALP),
        (),
        ())
};

// Free or discount pass used for a ticket, with the holder, an optional companion and the pass leg.
class TPasseLivre {
public:
    std::int32_t Id{};
    TTipoGratuidade Tipo{};
    std::string Numero;
    std::int32_t Pessoa_Id{};
    std::string Pessoa_Nome;
    std::string Pessoa_NomeUsual;
    std::string Pessoa_CPF;
    std::string Pessoa_RG;
    std::string Pessoa_Telefone;
    std::string Pessoa_Celular;
    std::string Pessoa_Email;
    rtl::TDateTime Pessoa_DataNascimento{};
    std::int32_t Pessoa_Localidade_Id{};
    std::string Pessoa_LocalidadeDescricao;
    std::string Pessoa_Acompanhante;
    std::string Pessoa_Acompanhante_Documento;
    bool TemAcompanhante{};
    std::string Categoria;
    std::string Codigo_Origem;
    std::string Codigo_Destino;

    JSON_TRANSFER_CLASS(TPasseLivre, "uTipo", (),
        (Id, Tipo, Numero, Pessoa_Id, Pessoa_Nome, Pessoa_NomeUsual, Pessoa_CPF, Pessoa_RG, Pessoa_Telefone,
         Pessoa_Celular, Pessoa_Email, Pessoa_DataNascimento, Pessoa_Localidade_Id, Pessoa_LocalidadeDescricao,
         Pessoa_Acompanhante, Pessoa_Acompanhante_Documento, TemAcompanhante, Categoria, Codigo_Origem,
         Codigo_Destino),
        (),
        ())
};

// Customer contract checked at confirmation when VerificarContrato is set.
class TContrato {
public:
    std::int32_t Id{};
    std::int32_t Tipo{};
    std::int32_t Requisicao_Id{};
    std::int32_t Numero{};
    std::string NumeroManual;
    rtl::Currency PercAcrescimo{};
    rtl::Currency PercDesconto{};
    rtl::Currency ValorAcrescimo{};
    rtl::Currency ValorDesconto{};
    bool AssumeRegraDescto{};
    rtl::Currency Saldo{};
    std::int32_t Qtd_PassagemEmitir{};
    std::int32_t Qtd_PassagemRestante{};
    std::int32_t Cliente_Id{};
    std::string Cliente_Nome;
    std::string Cliente_NomeUsual;
    std::string Cliente_CPF;
    std::string Cliente_RG;
    std::string Cliente_Telefone;
    std::string Cliente_Celular;
    std::string Cliente_Email;
    rtl::TDateTime Cliente_DataNascimento{};
    std::string Empresa_Codigo;
    std::string Empresa_NomeUsual;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Categoria;
    rtl::Currency Desconto{};
    std::int32_t Itinerario_Id{};
    std::int32_t Itinerario_Qtd{};
    rtl::Currency Itinerario_Valor{};
    std::string UF_Origem;
    std::string UF_Destino;
    bool Liberado{};
    bool CupomDesctoUnico{};

    JSON_TRANSFER_CLASS(TContrato, "uTipo", (),
        (Id, Tipo, Requisicao_Id, Numero, NumeroManual, PercAcrescimo, PercDesconto, ValorAcrescimo,
         ValorDesconto, AssumeRegraDescto, Saldo, Qtd_PassagemEmitir, Qtd_PassagemRestante, Cliente_Id,
         Cliente_Nome, Cliente_NomeUsual, Cliente_CPF, Cliente_RG, Cliente_Telefone, Cliente_Celular,
         Cliente_Email, Cliente_DataNascimento, Empresa_Codigo, Empresa_NomeUsual, Origem_Codigo,
         Destino_Codigo, Categoria, Desconto, Itinerario_Id, Itinerario_Qtd, Itinerario_Valor, UF_Origem,
         UF_Destino, Liberado, CupomDesctoUnico),
        (),
        ())
};

// Printed form (pre-printed ticket stock) and its state, used as query and answer of the stock look-ups.
class TImpresso {
public:
    std::int32_t Id{};
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::int32_t Bilhete_Numero{};
    std::int32_t ProdutoIndividual_Id{};
    std::string Produto_Codigo;
    std::int32_t Produto_NumeroInicial{};
    std::int32_t Produto_NumeroFinal{};
    bool ControlaEstoque{};
    bool ExisteEstoque{};
    std::string Seccionamento_Codigo;
    std::string Funcionario_CodigoSAT;
    std::string Tipo;
    std::string SubTipo;
    bool Informatizado{};
    bool InformatizadoSet{};
    bool Cancelado{};
    bool CanceladoSet{};
    bool Utilizado{};
    bool UtilizadoSet{};
    bool Destruido{};
    bool DestruidoSet{};
    bool EmTransito{};
    bool EmTransitoSet{};
    bool Extraviado{};
    bool ExtraviadoSet{};

    JSON_TRANSFER_CLASS(TImpresso, "uTipo", (),
        (Id, Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Numero, ProdutoIndividual_Id, Produto_Codigo,
         Produto_NumeroInicial, Produto_NumeroFinal, ControlaEstoque, ExisteEstoque, Seccionamento_Codigo,
         Funcionario_CodigoSAT, Tipo, SubTipo, Informatizado, InformatizadoSet, Cancelado, CanceladoSet,
         Utilizado, UtilizadoSet, Destruido, DestruidoSet, EmTransito, EmTransitoSet, Extraviado, ExtraviadoSet),
        (),
        ())
};

// Printed form carried inside requests.
class TImpressoPersistent {
public:
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::int32_t Bilhete_Numero{};
    std::int32_t ProdutoIndividual_Id{};
    bool ControlaEstoque{};
    bool ExisteEstoque{};
    std::string Seccionamento_Codigo;
    std::string Funcionario_CodigoSAT;
    std::string Tipo;
    std::string SubTipo;
    bool Informatizado{};
    bool Cancelado{};
    bool Utilizado{};
    bool Destruido{};
    bool EmTransito{};
    bool Extraviado{};

    JSON_TRANSFER_CLASS(TImpressoPersistent, "uTipo", (),
        (Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Numero, ProdutoIndividual_Id, ControlaEstoque,
         ExisteEstoque, Seccionamento_Codigo, Funcionario_CodigoSAT, Tipo, SubTipo, Informatizado, Cancelado,
         Utilizado, Destruido, EmTransito, Extraviado),
        (),
        ())
};

// Ticket type offered for sale and its rules (messages, age limits, what the fare includes, discount
// allowed).
class TVendaBilhete {
public:
    JSON_PROPERTY(std::int32_t, VendaBilhete_Id)
    JSON_PROPERTY(std::string, DescontoTipo)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(bool, ImprimirBilhete)
    JSON_PROPERTY(bool, ImprimirBilheteMensagem)
    JSON_PROPERTY(bool, IncluirTaxaEmbarque)
    JSON_PROPERTY(bool, IncluirSeguro)
    JSON_PROPERTY(bool, IncluirPedagio)
    JSON_PROPERTY(bool, IncluirOutros)
    JSON_PROPERTY(std::int32_t, ValidarIdadeMinima)
    JSON_PROPERTY(std::int32_t, ValidarIdadeMaxima)
    JSON_PROPERTY(bool, HabilitarNoMenuAcaoPromocional)
    JSON_PROPERTY(std::string, BilheteMensagem)
    JSON_PROPERTY(bool, PermitirAplicarDesconto)
    JSON_PROPERTY(bool, PermitirDescontoFaixaEtaria)
    JSON_PROPERTY(std::int32_t, TipoBilhete_Id)
    JSON_PROPERTY(std::string, Codigo)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(std::int32_t, UF_Id_Poder)
    JSON_PROPERTY_FIELD(bool, eFeridado, FeFeriado)
    JSON_PROPERTY(bool, FrequenciaOk)

private:
    std::int32_t FVendaBilhete_Id{};
    std::string FDescontoTipo;
    rtl::Currency FDescontoValor{};
    bool FImprimirBilhete{};
    bool FImprimirBilheteMensagem{};
    bool FIncluirTaxaEmbarque{};
    bool FIncluirSeguro{};
    bool FIncluirPedagio{};
    bool FIncluirOutros{};
    std::int32_t FValidarIdadeMinima{};
    std::int32_t FValidarIdadeMaxima{};
    bool FHabilitarNoMenuAcaoPromocional{};
    std::string FBilheteMensagem;
    bool FPermitirAplicarDesconto{};
    bool FPermitirDescontoFaixaEtaria{};
    std::int32_t FTipoBilhete_Id{};
    std::string FCodigo;
    std::string FDescricao;
    std::int32_t FUF_Id_Poder{};
    bool FeFeriado{};
    bool FFrequenciaOk{};

    JSON_TRANSFER_CLASS(TVendaBilhete, "uTipo", (),
        (),
        (),
        (FVendaBilhete_Id, FDescontoTipo, FDescontoValor, FImprimirBilhete, FImprimirBilheteMensagem,
         FIncluirTaxaEmbarque, FIncluirSeguro, FIncluirPedagio, FIncluirOutros, FValidarIdadeMinima,
         FValidarIdadeMaxima, FHabilitarNoMenuAcaoPromocional, FBilheteMensagem, FPermitirAplicarDesconto,
         FPermitirDescontoFaixaEtaria, FTipoBilhete_Id, FCodigo, FDescricao, FUF_Id_Poder, FeFeriado,
         FFrequenciaOk))
};

// Filter of a ticket search.
class TConsultaPassagem {
public:
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string Bilhete;
    std::string Agencia_Codigo;
    std::string PoltronaInicial;
    std::string PoltronaFinal;
    std::string Linha_Codigo;
    std::string Linha_Tipo;
    std::string EmpresaViajou_Codigo;
    std::string HoraSaida;
    std::string Sentido;
    std::string Viagem_Sentido;
    std::string PoderConcedente_Id;
    std::string TipoVeiculo_Id;
    std::string DataVendaInicial;
    std::string DataVendaFinal;
    std::string DataSaidaInicial;
    std::string DataSaidaFinal;
    std::string DataViagemInicial;
    std::string DataViagemFinal;
    std::string Passageiro_NomeComecado;
    std::string Passageiro_NomeContendo;
    std::string FFiltro;
    std::string Passageiro_CPF;

    JSON_TRANSFER_CLASS(TConsultaPassagem, "uTipo", (),
        (Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete, Agencia_Codigo, PoltronaInicial, PoltronaFinal,
         Linha_Codigo, Linha_Tipo, EmpresaViajou_Codigo, HoraSaida, Sentido, Viagem_Sentido, PoderConcedente_Id,
         TipoVeiculo_Id, DataVendaInicial, DataVendaFinal, DataSaidaInicial, DataSaidaFinal, DataViagemInicial,
         DataViagemFinal, Passageiro_NomeComecado, Passageiro_NomeContendo, FFiltro, Passageiro_CPF),
        (),
        ())
};

// Seat-confirmation request (first of a family of six).
class THorarioConfirmar : public TZuBaseObject {
public:
    THorarioConfirmar();

    std::string Agencia_Codigo;
    std::int32_t Conexao_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    bool TipoHorarioConexao{};
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    bool Requisitada{};
    bool VerificarContrato{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::int32_t Bilhete_Inicial{};
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TDadosConsultaHorario> DadosHorario;
    std::shared_ptr<TSessao> Sessao;
    std::string FcdsMarcacaoNova;
    std::string FcdsMarcacaoConexao;
    std::string FcdsPassagem;
    std::string Aproveitamento;

    JSON_TRANSFER_CLASS(THorarioConfirmar, "uTipo", (TZuBaseObject),
        (Agencia_Codigo, Conexao_Id, DataVenda, DataViagem, TipoHorarioConexao, Jovem, JovemParcial,
         EstudanteParcial, Militar, IdosoParcial, IdosoGratuito, AcaoPromocional, AcaoPromocional_Id,
         PasseDeficiente, PasseDeficienteParcial, MelhorIdade, PasseLivre, Requisitada, VerificarContrato,
         Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo, Empresa_Codigo, Modelo_Codigo,
         Serie_Codigo, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent, PoltronaEspecialAcaoPromoIdent,
         PoltronaEspecialDeficienteIdent, Bilhete_Inicial, QuantidadePoltronaMarcada,
         QuantidadePoltronaMarcadaNova, QuantidadePoltronaLivre, QuantidadePoltronaJovemIdentDisp,
         QuantidadePoltronaIdosoIdentDisp, QuantidadePoltronaDeficienteIdentDisp,
         QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada, DadosPasseLivre, TipoConfirmacao, FImpresso,
         Contrato, DadosHorario, Sessao, FcdsMarcacaoNova, FcdsMarcacaoConexao, FcdsPassagem, Aproveitamento),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of THorarioConfirmarFast (a described list holds at most 52 names).
struct THorarioConfirmarFast_1 {
    std::string Agencia_Codigo;
    std::int32_t Conexao_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    bool TipoHorarioConexao{};
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool Crianca{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    bool Requisitada{};
    bool VerificarContrato{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string ConexaoEmbarque_Codigo;
    std::string ConexaoOrigem_Codigo;
    std::string ConexaoDesembarque_Codigo;
    std::string ConexaoDestino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::int32_t Bilhete_Inicial{};
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TDadosConsultaHorarioFast> DadosHorario;
    std::shared_ptr<TSessao> Sessao;
};
BOOST_DESCRIBE_STRUCT(THorarioConfirmarFast_1, (),
    (Agencia_Codigo, Conexao_Id, DataVenda, DataViagem, TipoHorarioConexao, Jovem, JovemParcial,
     EstudanteParcial, Militar, IdosoParcial, IdosoGratuito, AcaoPromocional, AcaoPromocional_Id,
     PasseDeficiente, Crianca, PasseDeficienteParcial, MelhorIdade, PasseLivre, Requisitada, VerificarContrato,
     Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo, ConexaoEmbarque_Codigo,
     ConexaoOrigem_Codigo, ConexaoDesembarque_Codigo, ConexaoDestino_Codigo, Empresa_Codigo, Modelo_Codigo,
     Serie_Codigo, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent, PoltronaEspecialAcaoPromoIdent,
     PoltronaEspecialDeficienteIdent, Bilhete_Inicial, QuantidadePoltronaMarcada, QuantidadePoltronaMarcadaNova,
     QuantidadePoltronaLivre, QuantidadePoltronaJovemIdentDisp, QuantidadePoltronaIdosoIdentDisp,
     QuantidadePoltronaDeficienteIdentDisp, QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada,
     DadosPasseLivre, TipoConfirmacao, FImpresso, Contrato, DadosHorario, Sessao))

} // namespace transfer_fields

// Single-seat confirmation request, with the connection stops.
class THorarioConfirmarFast : public TZuBaseObject, public transfer_fields::THorarioConfirmarFast_1 {
public:
    THorarioConfirmarFast();

    std::string FcdsMarcacaoNova;
    std::string FcdsMarcacaoConexao;
    std::string FcdsPassagem;
    std::string Aproveitamento;
    bool VendaCasada{};

    JSON_TRANSFER_CLASS(THorarioConfirmarFast, "uTipo",
        (TZuBaseObject, transfer_fields::THorarioConfirmarFast_1),
        (FcdsMarcacaoNova, FcdsMarcacaoConexao, FcdsPassagem, Aproveitamento, VendaCasada),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of THorarioConfirmarFastPrecificacao (a described list holds at most 52 names).
struct THorarioConfirmarFastPrecificacao_1 {
    std::string Agencia_Codigo;
    std::int32_t Conexao_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    bool TipoHorarioConexao{};
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool Crianca{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    bool Requisitada{};
    bool VerificarContrato{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string ConexaoEmbarque_Codigo;
    std::string ConexaoOrigem_Codigo;
    std::string ConexaoDesembarque_Codigo;
    std::string ConexaoDestino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::int32_t Bilhete_Inicial{};
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TDadosConsultaHorarioFastPrecificacao> DadosHorario;
    std::shared_ptr<TSessao> Sessao;
};
BOOST_DESCRIBE_STRUCT(THorarioConfirmarFastPrecificacao_1, (),
    (Agencia_Codigo, Conexao_Id, DataVenda, DataViagem, TipoHorarioConexao, Jovem, JovemParcial,
     EstudanteParcial, Militar, Crianca, IdosoParcial, IdosoGratuito, AcaoPromocional, AcaoPromocional_Id,
     PasseDeficiente, PasseDeficienteParcial, MelhorIdade, PasseLivre, Requisitada, VerificarContrato,
     Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo, ConexaoEmbarque_Codigo,
     ConexaoOrigem_Codigo, ConexaoDesembarque_Codigo, ConexaoDestino_Codigo, Empresa_Codigo, Modelo_Codigo,
     Serie_Codigo, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent, PoltronaEspecialAcaoPromoIdent,
     PoltronaEspecialDeficienteIdent, Bilhete_Inicial, QuantidadePoltronaMarcada, QuantidadePoltronaMarcadaNova,
     QuantidadePoltronaLivre, QuantidadePoltronaJovemIdentDisp, QuantidadePoltronaIdosoIdentDisp,
     QuantidadePoltronaDeficienteIdentDisp, QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada,
     DadosPasseLivre, TipoConfirmacao, FImpresso, Contrato, DadosHorario, Sessao))

} // namespace transfer_fields

// Priced single-seat confirmation request with the fare class, simultaneous operation and ticket type.
class THorarioConfirmarFastPrecificacao
    : public TZuBaseObject, public transfer_fields::THorarioConfirmarFastPrecificacao_1 {
public:
    THorarioConfirmarFastPrecificacao();

    std::string FcdsMarcacaoNova;
    std::string FcdsMarcacaoConexao;
    std::string FcdsPassagem;
    std::string Aproveitamento;
    bool VendaCasada{};
    std::int32_t ClasseTarifaria_Id{};
    std::string ClasseTarifaria_Descricao;
    std::string ClasseTarifaria_Tipo;
    rtl::Currency ClasseTarifaria_Percentual{};
    rtl::Currency ClasseTarifaria_ValorAcrescimo{};
    bool eOperacaoSimultanea{};
    std::string TipoBilhete;

    JSON_TRANSFER_CLASS(THorarioConfirmarFastPrecificacao, "uTipo",
        (TZuBaseObject, transfer_fields::THorarioConfirmarFastPrecificacao_1),
        (FcdsMarcacaoNova, FcdsMarcacaoConexao, FcdsPassagem, Aproveitamento, VendaCasada, ClasseTarifaria_Id,
         ClasseTarifaria_Descricao, ClasseTarifaria_Tipo, ClasseTarifaria_Percentual,
         ClasseTarifaria_ValorAcrescimo, eOperacaoSimultanea, TipoBilhete),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of THorarioConfirmarFastPrecificacaoV2 (a described list holds at most 52 names).
struct THorarioConfirmarFastPrecificacaoV2_1 {
    std::string Agencia_Codigo;
    std::int32_t Conexao_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    bool TipoHorarioConexao{};
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool Crianca{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    bool Requisitada{};
    bool VerificarContrato{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string ConexaoEmbarque_Codigo;
    std::string ConexaoOrigem_Codigo;
    std::string ConexaoDesembarque_Codigo;
    std::string ConexaoDestino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::int32_t Bilhete_Inicial{};
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TDadosConsultaHorarioFastPrecificacao> DadosHorario;
    std::shared_ptr<TSessao> Sessao;
};
BOOST_DESCRIBE_STRUCT(THorarioConfirmarFastPrecificacaoV2_1, (),
    (Agencia_Codigo, Conexao_Id, DataVenda, DataViagem, TipoHorarioConexao, Jovem, JovemParcial,
     EstudanteParcial, Militar, Crianca, IdosoParcial, IdosoGratuito, AcaoPromocional, AcaoPromocional_Id,
     PasseDeficiente, PasseDeficienteParcial, MelhorIdade, PasseLivre, Requisitada, VerificarContrato,
     Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo, ConexaoEmbarque_Codigo,
     ConexaoOrigem_Codigo, ConexaoDesembarque_Codigo, ConexaoDestino_Codigo, Empresa_Codigo, Modelo_Codigo,
     Serie_Codigo, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent, PoltronaEspecialAcaoPromoIdent,
     PoltronaEspecialDeficienteIdent, Bilhete_Inicial, QuantidadePoltronaMarcada, QuantidadePoltronaMarcadaNova,
     QuantidadePoltronaLivre, QuantidadePoltronaJovemIdentDisp, QuantidadePoltronaIdosoIdentDisp,
     QuantidadePoltronaDeficienteIdentDisp, QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada,
     DadosPasseLivre, TipoConfirmacao, FImpresso, Contrato, DadosHorario, Sessao))

} // namespace transfer_fields

// Priced single-seat confirmation request.
class THorarioConfirmarFastPrecificacaoV2
    : public TZuBaseObject, public transfer_fields::THorarioConfirmarFastPrecificacaoV2_1 {
public:
    THorarioConfirmarFastPrecificacaoV2();

    std::string FcdsMarcacaoNova;
    std::string FcdsMarcacaoConexao;
    std::string FcdsPassagem;
    std::string Aproveitamento;
    bool VendaCasada{};

    JSON_TRANSFER_CLASS(THorarioConfirmarFastPrecificacaoV2, "uTipo",
        (TZuBaseObject, transfer_fields::THorarioConfirmarFastPrecificacaoV2_1),
        (FcdsMarcacaoNova, FcdsMarcacaoConexao, FcdsPassagem, Aproveitamento, VendaCasada),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of THorarioConfirmarFastPrecificacaoV3 (a described list holds at most 52 names).
struct THorarioConfirmarFastPrecificacaoV3_1 {
    std::string Agencia_Codigo;
    std::int32_t Conexao_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    bool TipoHorarioConexao{};
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool Crianca{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    bool Requisitada{};
    bool VerificarContrato{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string ConexaoEmbarque_Codigo;
    std::string ConexaoOrigem_Codigo;
    std::string ConexaoDesembarque_Codigo;
    std::string ConexaoDestino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::int32_t Bilhete_Inicial{};
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TDadosConsultaHorarioFastPrecificacao> DadosHorario;
    std::shared_ptr<TSessao> Sessao;
};
BOOST_DESCRIBE_STRUCT(THorarioConfirmarFastPrecificacaoV3_1, (),
    (Agencia_Codigo, Conexao_Id, DataVenda, DataViagem, TipoHorarioConexao, Jovem, JovemParcial,
     EstudanteParcial, Militar, Crianca, IdosoParcial, IdosoGratuito, AcaoPromocional, AcaoPromocional_Id,
     PasseDeficiente, PasseDeficienteParcial, MelhorIdade, PasseLivre, Requisitada, VerificarContrato,
     Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo, ConexaoEmbarque_Codigo,
     ConexaoOrigem_Codigo, ConexaoDesembarque_Codigo, ConexaoDestino_Codigo, Empresa_Codigo, Modelo_Codigo,
     Serie_Codigo, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent, PoltronaEspecialAcaoPromoIdent,
     PoltronaEspecialDeficienteIdent, Bilhete_Inicial, QuantidadePoltronaMarcada, QuantidadePoltronaMarcadaNova,
     QuantidadePoltronaLivre, QuantidadePoltronaJovemIdentDisp, QuantidadePoltronaIdosoIdentDisp,
     QuantidadePoltronaDeficienteIdentDisp, QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada,
     DadosPasseLivre, TipoConfirmacao, FImpresso, Contrato, DadosHorario, Sessao))

} // namespace transfer_fields

// Priced single-seat confirmation request with the fare class.
class THorarioConfirmarFastPrecificacaoV3
    : public TZuBaseObject, public transfer_fields::THorarioConfirmarFastPrecificacaoV3_1 {
public:
    THorarioConfirmarFastPrecificacaoV3();

    std::string FcdsMarcacaoNova;
    std::string FcdsMarcacaoConexao;
    std::string FcdsPassagem;
    std::string Aproveitamento;
    bool VendaCasada{};
    std::int32_t ClasseTarifaria_Id{};
    std::string ClasseTarifaria_Descricao;
    std::string ClasseTarifaria_Tipo;
    rtl::Currency ClasseTarifaria_Percentual{};
    rtl::Currency ClasseTarifaria_ValorAcrescimo{};

    JSON_TRANSFER_CLASS(THorarioConfirmarFastPrecificacaoV3, "uTipo",
        (TZuBaseObject, transfer_fields::THorarioConfirmarFastPrecificacaoV3_1),
        (FcdsMarcacaoNova, FcdsMarcacaoConexao, FcdsPassagem, Aproveitamento, VendaCasada, ClasseTarifaria_Id,
         ClasseTarifaria_Descricao, ClasseTarifaria_Tipo, ClasseTarifaria_Percentual,
         ClasseTarifaria_ValorAcrescimo),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of THorarioConfirmarClasseTarifaria (a described list holds at most 52 names).
struct THorarioConfirmarClasseTarifaria_1 {
    std::string Agencia_Codigo;
    std::int32_t Conexao_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    bool TipoHorarioConexao{};
    bool Jovem{};
    bool JovemParcial{};
    bool EstudanteParcial{};
    bool Militar{};
    bool IdosoParcial{};
    bool IdosoGratuito{};
    bool AcaoPromocional{};
    std::int32_t AcaoPromocional_Id{};
    bool PasseDeficiente{};
    bool PasseDeficienteParcial{};
    bool MelhorIdade{};
    bool PasseLivre{};
    bool Requisitada{};
    bool VerificarContrato{};
    std::string Embarque_Codigo;
    std::string Origem_Codigo;
    std::string Desembarque_Codigo;
    std::string Destino_Codigo;
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string PoltronaEspecialJovemIdent;
    std::string PoltronaEspecialIdosoIdent;
    std::string PoltronaEspecialAcaoPromoIdent;
    std::string PoltronaEspecialDeficienteIdent;
    std::int32_t Bilhete_Inicial{};
    std::int32_t QuantidadePoltronaMarcada{};
    std::int32_t QuantidadePoltronaMarcadaNova{};
    std::int32_t QuantidadePoltronaLivre{};
    std::int32_t QuantidadePoltronaJovemIdentDisp{};
    std::int32_t QuantidadePoltronaIdosoIdentDisp{};
    std::int32_t QuantidadePoltronaDeficienteIdentDisp{};
    std::int32_t QuantidadePoltronaAcaoPromoIdentDisp{};
    std::int32_t PoltronaSelecionada{};
    std::shared_ptr<TPasseLivre> DadosPasseLivre;
    TTipoConfirmarTipo TipoConfirmacao{};
    std::shared_ptr<TImpressoPersistent> FImpresso;
    std::shared_ptr<TContrato> Contrato;
    std::shared_ptr<TDadosConsultaHorario> DadosHorario;
    std::shared_ptr<TSessao> Sessao;
    std::string FcdsMarcacaoNova;
    std::string FcdsMarcacaoConexao;
    std::string FcdsPassagem;
    std::string Aproveitamento;
    std::int32_t ClasseTarifaria_Id{};
};
BOOST_DESCRIBE_STRUCT(THorarioConfirmarClasseTarifaria_1, (),
    (Agencia_Codigo, Conexao_Id, DataVenda, DataViagem, TipoHorarioConexao, Jovem, JovemParcial,
     EstudanteParcial, Militar, IdosoParcial, IdosoGratuito, AcaoPromocional, AcaoPromocional_Id,
     PasseDeficiente, PasseDeficienteParcial, MelhorIdade, PasseLivre, Requisitada, VerificarContrato,
     Embarque_Codigo, Origem_Codigo, Desembarque_Codigo, Destino_Codigo, Empresa_Codigo, Modelo_Codigo,
     Serie_Codigo, PoltronaEspecialJovemIdent, PoltronaEspecialIdosoIdent, PoltronaEspecialAcaoPromoIdent,
     PoltronaEspecialDeficienteIdent, Bilhete_Inicial, QuantidadePoltronaMarcada, QuantidadePoltronaMarcadaNova,
     QuantidadePoltronaLivre, QuantidadePoltronaJovemIdentDisp, QuantidadePoltronaIdosoIdentDisp,
     QuantidadePoltronaDeficienteIdentDisp, QuantidadePoltronaAcaoPromoIdentDisp, PoltronaSelecionada,
     DadosPasseLivre, TipoConfirmacao, FImpresso, Contrato, DadosHorario, Sessao, FcdsMarcacaoNova,
     FcdsMarcacaoConexao, FcdsPassagem, Aproveitamento, ClasseTarifaria_Id))

} // namespace transfer_fields

// Seat-confirmation request with the fare class.
class THorarioConfirmarClasseTarifaria
    : public TZuBaseObject, public transfer_fields::THorarioConfirmarClasseTarifaria_1 {
public:
    THorarioConfirmarClasseTarifaria();

    std::string ClasseTarifaria_Descricao;
    std::string ClasseTarifaria_Tipo;
    rtl::Currency ClasseTarifaria_Percentual{};
    rtl::Currency ClasseTarifaria_ValorAcrescimo{};

    JSON_TRANSFER_CLASS(THorarioConfirmarClasseTarifaria, "uTipo",
        (TZuBaseObject, transfer_fields::THorarioConfirmarClasseTarifaria_1),
        (ClasseTarifaria_Descricao, ClasseTarifaria_Tipo, ClasseTarifaria_Percentual,
         ClasseTarifaria_ValorAcrescimo),
        (),
        ())
};

// Fare class with its three percentage levels.
class TClasseTarifaria {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(rtl::Currency, PercentualLight)
    JSON_PROPERTY(rtl::Currency, PercentualStandard)
    JSON_PROPERTY(rtl::Currency, PercentualPremium)

private:
    std::int32_t FId{};
    std::string FDescricao;
    rtl::Currency FPercentualLight{};
    rtl::Currency FPercentualStandard{};
    rtl::Currency FPercentualPremium{};

    JSON_TRANSFER_CLASS(TClasseTarifaria, "uTipo", (),
        (),
        (),
        (FId, FDescricao, FPercentualLight, FPercentualStandard, FPercentualPremium))
};

// Request and result of the dynamic pricing of a leg.
class TConsPrecificacaoV2 {
public:
    JSON_PROPERTY(rtl::TDateTime, VendaData)
    JSON_PROPERTY(rtl::TDateTime, ViagemData)
    JSON_PROPERTY(std::int32_t, Agencia_Id)
    JSON_PROPERTY(std::int32_t, Linha_Id)
    JSON_PROPERTY(std::int32_t, Horario_Id)
    JSON_PROPERTY(rtl::Currency, TarifaBase)
    JSON_PROPERTY(TTipoTarifa, TipoTarifa)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::int32_t, TipoVeiculo_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::int32_t, Funcionario_Id)
    JSON_PROPERTY(rtl::Currency, TarifaPrecificada)
    JSON_PROPERTY(rtl::Currency, PrecoApOtimo)
    JSON_PROPERTY(rtl::Currency, PrecoApBom)
    JSON_PROPERTY(rtl::Currency, PrecoApMedio)
    JSON_PROPERTY(rtl::Currency, PrecoApMinimo)
    JSON_PROPERTY(rtl::Currency, PrecoApNenhum)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoPanoramico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoConfort)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoEconomico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoMulher)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoNenhum)
    JSON_PROPERTY(std::string, MemoriaDeCalculo)
    JSON_PROPERTY(std::int32_t, Precificacao_Id)
    JSON_PROPERTY(bool, TemDescontoPoltrona)
    JSON_PROPERTY(bool, RegraPoltrona)
    JSON_PROPERTY(bool, RegraAproveitamento)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaConvencional)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaExecutivo)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeito)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeitoConjugado)

private:
    rtl::TDateTime FVendaData{};
    rtl::TDateTime FViagemData{};
    std::int32_t FAgencia_Id{};
    std::int32_t FLinha_Id{};
    std::int32_t FHorario_Id{};
    rtl::Currency FTarifaBase{};
    TTipoTarifa FTipoTarifa{};
    rtl::TDateTime FDataVenda{};
    rtl::TDateTime FDataViagem{};
    std::int32_t FViagem_Id{};
    std::int32_t FTipoVeiculo_Id{};
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    std::int32_t FFuncionario_Id{};
    rtl::Currency FTarifaPrecificada{};
    rtl::Currency FPrecoApOtimo{};
    rtl::Currency FPrecoApBom{};
    rtl::Currency FPrecoApMedio{};
    rtl::Currency FPrecoApMinimo{};
    rtl::Currency FPrecoApNenhum{};
    rtl::Currency FPrecoEspacoPanoramico{};
    rtl::Currency FPrecoEspacoConfort{};
    rtl::Currency FPrecoEspacoEconomico{};
    rtl::Currency FPrecoEspacoMulher{};
    rtl::Currency FPrecoEspacoNenhum{};
    std::string FMemoriaDeCalculo;
    std::int32_t FPrecificacao_Id{};
    bool FTemDescontoPoltrona{};
    bool FRegraPoltrona{};
    bool FRegraAproveitamento{};
    rtl::Currency FPrecoCategoriaConvencional{};
    rtl::Currency FPrecoCategoriaExecutivo{};
    rtl::Currency FPrecoCategoriaLeito{};
    rtl::Currency FPrecoCategoriaLeitoConjugado{};

    JSON_TRANSFER_CLASS(TConsPrecificacaoV2, "uTipo", (),
        (),
        (),
        (FVendaData, FViagemData, FAgencia_Id, FLinha_Id, FHorario_Id, FTarifaBase, FTipoTarifa, FDataVenda,
         FDataViagem, FViagem_Id, FTipoVeiculo_Id, FOrigem_Codigo, FDestino_Codigo, FEmbarque_Codigo,
         FDesembarque_Codigo, FFuncionario_Id, FTarifaPrecificada, FPrecoApOtimo, FPrecoApBom, FPrecoApMedio,
         FPrecoApMinimo, FPrecoApNenhum, FPrecoEspacoPanoramico, FPrecoEspacoConfort, FPrecoEspacoEconomico,
         FPrecoEspacoMulher, FPrecoEspacoNenhum, FMemoriaDeCalculo, FPrecificacao_Id, FTemDescontoPoltrona,
         FRegraPoltrona, FRegraAproveitamento, FPrecoCategoriaConvencional, FPrecoCategoriaExecutivo,
         FPrecoCategoriaLeito, FPrecoCategoriaLeitoConjugado))
};

// One additional fare item.
class TTarifaAdicional {
public:
    std::int32_t FId{};
    std::string FDescricao;
    rtl::Currency FValor{};

    JSON_TRANSFER_CLASS(TTarifaAdicional, "uTipo", (),
        (FId, FDescricao, FValor),
        (),
        ())
};

// Request and result of the basic fare look-up, with the SQL texts it ran.
class TTarifaClass {
public:
    TTarifaClass();

    std::string FCallTarifa;
    std::string FSelectTarifa;
    std::string FSelectAdicional;
    std::string FSelectTipoVeiculo;
    std::string FSelectCategoria;
    std::string FLinha;
    std::string FOrigem;
    std::string FDestino;
    std::string FEmbarque;
    std::string FDesembarque;
    std::string FCategoria;
    std::int32_t FTipoVeiculo{};
    rtl::TDateTime FDataOperacao{};
    rtl::TDateTime FDataOperacao_Local{};
    rtl::TDateTime FDataViagem{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    std::string FSentido;
    std::string FAgencia;
    std::int32_t FFuncionario{};
    bool FBuscarLinhaEstadual{};
    bool FBuscarAdicionalLista{};
    rtl::Currency FTarifaCalc{};
    rtl::Currency FTarifa{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FAdicional{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> FAdicionalLista;
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FKmTotal{};
    rtl::Currency FKmRecurso{};
    std::string FLinhaTarifa;
    std::string FMsgErro;
    std::string FDescto_TipoTarifa;
    rtl::Currency FDescto_Percentagem{};
    rtl::Currency FDescto_ValorTarifa{};
    rtl::Currency FDescto_ValorLiquido{};
    rtl::Currency FDescto_ValorCheio{};
    rtl::Currency FRecibo_DesctoEfetivo{};

    JSON_TRANSFER_CLASS(TTarifaClass, "uTipo", (),
        (FCallTarifa, FSelectTarifa, FSelectAdicional, FSelectTipoVeiculo, FSelectCategoria, FLinha, FOrigem,
         FDestino, FEmbarque, FDesembarque, FCategoria, FTipoVeiculo, FDataOperacao, FDataOperacao_Local,
         FDataViagem, FDataSaida, FHoraSaida, FSentido, FAgencia, FFuncionario, FBuscarLinhaEstadual,
         FBuscarAdicionalLista, FTarifaCalc, FTarifa, FSeguro, FTaxaEmbarque, FAdicional, FPedagio, FBalsa,
         FAdicionalLista, FDescontoRecurso, FKmTotal, FKmRecurso, FLinhaTarifa, FMsgErro, FDescto_TipoTarifa,
         FDescto_Percentagem, FDescto_ValorTarifa, FDescto_ValorLiquido, FDescto_ValorCheio,
         FRecibo_DesctoEfetivo),
        (),
        ())
};

// Request and result of a fare with discounts.
class TTarifaDesconto {
public:
    TTarifaDesconto();
    // Lets go of the nested objects and the list; the slots become empty, the other fields
    // keep their values.
    void Limpar();

    std::shared_ptr<TTarifaDescontoAutorizado> DescontoAutorizado;
    std::shared_ptr<TDescontoBusca> DescontoBusca;
    std::shared_ptr<TDesctoProgressivo> DescontoProgressivo;
    std::string Linha_Codigo;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Categoria_Codigo;
    std::string Agencia_Codigo;
    std::int32_t Funcionario_Id{};
    std::string Horario_Sentido;
    rtl::TDateTime DataViagem{};
    std::int32_t TipoVeiculo_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    bool BuscarLinhaEstadual{};
    bool BuscarLinhaFederal{};
    bool BuscarAdicionalLista{};
    bool MarcacaoIdosoParcial{};
    bool MelhorIdade{};
    bool TarifaParcial{};
    rtl::Currency TarifaCalc{};
    rtl::Currency Tarifa{};
    rtl::Currency TarifaReferencial{};
    rtl::Currency Seguro{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Adicional{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> AdicionalLista;
    rtl::Currency DescontoRecurso{};
    rtl::Currency KmTotal{};
    rtl::Currency KmRecurso{};
    std::string LinhaTarifa;
    std::string MsgErro;
    bool MostrarMsgErro{};
    std::string Descto_TipoTarifa;
    rtl::Currency Descto_Percentagem{};
    rtl::Currency Descto_ValorTarifa{};
    rtl::Currency Descto_ValorLiquido{};
    rtl::Currency Descto_ValorCheio{};
    rtl::Currency Recibo_DesctoEfetivo{};
    bool TemConexao{};
    std::string Conexao_Origem;
    std::string Conexao_Destino;
    std::string Conexao_Embarque;
    std::string Conexao_Desembarque;
    bool Conexao_Exclusivo{};

    JSON_TRANSFER_CLASS(TTarifaDesconto, "uTipo", (),
        (DescontoAutorizado, DescontoBusca, DescontoProgressivo, Linha_Codigo, Origem_Codigo, Destino_Codigo,
         Embarque_Codigo, Desembarque_Codigo, Categoria_Codigo, Agencia_Codigo, Funcionario_Id, Horario_Sentido,
         DataViagem, TipoVeiculo_Id, DataVenda, DataSaida, HoraSaida, BuscarLinhaEstadual, BuscarLinhaFederal,
         BuscarAdicionalLista, MarcacaoIdosoParcial, MelhorIdade, TarifaParcial, TarifaCalc, Tarifa,
         TarifaReferencial, Seguro, TaxaEmbarque, Adicional, Pedagio, Balsa, AdicionalLista, DescontoRecurso,
         KmTotal, KmRecurso, LinhaTarifa, MsgErro, MostrarMsgErro, Descto_TipoTarifa, Descto_Percentagem,
         Descto_ValorTarifa, Descto_ValorLiquido, Descto_ValorCheio, Recibo_DesctoEfetivo, TemConexao,
         Conexao_Origem, Conexao_Destino, Conexao_Embarque, Conexao_Desembarque, Conexao_Exclusivo),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of TTarifaDesconto_v2 (a described list holds at most 52 names).
struct TTarifaDesconto_v2_1 {
    std::shared_ptr<TTarifaDescontoAutorizado> DescontoAutorizado;
    std::shared_ptr<TDescontoBusca> DescontoBusca;
    std::shared_ptr<TDesctoProgressivo_v2> DescontoProgressivo;
    std::string Linha_Codigo;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Categoria_Codigo;
    std::string Agencia_Codigo;
    std::int32_t Funcionario_Id{};
    std::string Horario_Sentido;
    rtl::TDateTime DataViagem{};
    std::int32_t TipoVeiculo_Id{};
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    bool BuscarLinhaEstadual{};
    bool BuscarLinhaFederal{};
    bool BuscarAdicionalLista{};
    bool MarcacaoIdosoParcial{};
    bool MelhorIdade{};
    bool TarifaParcial{};
    rtl::Currency TarifaCalc{};
    rtl::Currency Tarifa{};
    rtl::Currency TarifaReferencial{};
    rtl::Currency Seguro{};
    rtl::Currency TaxaEmbarque{};
    rtl::Currency Adicional{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> AdicionalLista;
    rtl::Currency DescontoRecurso{};
    rtl::Currency KmTotal{};
    rtl::Currency KmRecurso{};
    std::string LinhaTarifa;
    std::string MsgErro;
    bool MostrarMsgErro{};
    std::string Descto_TipoTarifa;
    rtl::Currency Descto_Percentagem{};
    rtl::Currency Descto_ValorTarifa{};
    rtl::Currency Descto_ValorLiquido{};
    rtl::Currency Descto_ValorCheio{};
    rtl::Currency Recibo_DesctoEfetivo{};
    bool TemConexao{};
    std::string Conexao_Origem;
    std::string Conexao_Destino;
    std::string Conexao_Embarque;
    std::string Conexao_Desembarque;
    bool Conexao_Exclusivo{};
};
BOOST_DESCRIBE_STRUCT(TTarifaDesconto_v2_1, (),
    (DescontoAutorizado, DescontoBusca, DescontoProgressivo, Linha_Codigo, Origem_Codigo, Destino_Codigo,
     Embarque_Codigo, Desembarque_Codigo, Categoria_Codigo, Agencia_Codigo, Funcionario_Id, Horario_Sentido,
     DataViagem, TipoVeiculo_Id, DataVenda, DataSaida, HoraSaida, BuscarLinhaEstadual, BuscarLinhaFederal,
     BuscarAdicionalLista, MarcacaoIdosoParcial, MelhorIdade, TarifaParcial, TarifaCalc, Tarifa,
     TarifaReferencial, Seguro, TaxaEmbarque, Adicional, Pedagio, Balsa, AdicionalLista, DescontoRecurso,
     KmTotal, KmRecurso, LinhaTarifa, MsgErro, MostrarMsgErro, Descto_TipoTarifa, Descto_Percentagem,
     Descto_ValorTarifa, Descto_ValorLiquido, Descto_ValorCheio, Recibo_DesctoEfetivo, TemConexao,
     Conexao_Origem, Conexao_Destino, Conexao_Embarque, Conexao_Desembarque, Conexao_Exclusivo))

} // namespace transfer_fields

// Request and result of a fare with discounts, second generation.
class TTarifaDesconto_v2 : public transfer_fields::TTarifaDesconto_v2_1 {
public:
    TTarifaDesconto_v2();
    // Lets go of the nested objects and the list; the slots become empty, the other fields
    // keep their values.
    void Limpar();

    std::string TipoRecurso;
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    std::string TipoTarifa;
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoEfetivo{};
    rtl::Currency DescontoPercentagem{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};

    JSON_TRANSFER_CLASS(TTarifaDesconto_v2, "uTipo", (transfer_fields::TTarifaDesconto_v2_1),
        (TipoRecurso, TarifaReal, TarifaPromocional, TipoTarifa, DescontoValor, DescontoEfetivo,
         DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio),
        (),
        ())
};

// Identity of the printed authorisation of a discount.
class TTarifaDescontoAutorizado {
public:
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string Bilhete_Codigo;

    JSON_TRANSFER_CLASS(TTarifaDescontoAutorizado, "uTipo", (),
        (Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Codigo),
        (),
        ())
};

// The calculated part of a priced fare.
class TTarifaCalculadaV1 {
public:
    JSON_PROPERTY(rtl::Currency, TarifaReal)
    JSON_PROPERTY(rtl::Currency, TarifaGravar)
    JSON_PROPERTY(rtl::Currency, TarifaReferencial)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(std::string, TarifaTipo)
    JSON_PROPERTY(std::string, RecursoTipo)
    JSON_PROPERTY(std::string, DescontoMsgPassagem)
    JSON_PROPERTY(rtl::Currency, DescontoPercentual)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(rtl::Currency, DescontoRecurso)
    JSON_PROPERTY(rtl::Currency, DescontoEfetivo)
    JSON_PROPERTY(rtl::Currency, DescontoLimite)
    JSON_PROPERTY(rtl::Currency, DescontoAutorizado)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(rtl::Currency, PrecoApOtimo)
    JSON_PROPERTY(rtl::Currency, PrecoApBom)
    JSON_PROPERTY(rtl::Currency, PrecoApMedio)
    JSON_PROPERTY(rtl::Currency, PrecoApMinimo)
    JSON_PROPERTY(rtl::Currency, PrecoApNenhum)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoPanoramico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoConfort)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoEconomico)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoMulher)
    JSON_PROPERTY(rtl::Currency, PrecoEspacoNenhum)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaConvencional)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaExecutivo)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeito)
    JSON_PROPERTY(rtl::Currency, PrecoCategoriaLeitoConjugado)

private:
    rtl::Currency FTarifaReal{};
    rtl::Currency FTarifaGravar{};
    rtl::Currency FTarifaReferencial{};
    rtl::Currency FTarifaPromocional{};
    std::string FTarifaTipo;
    std::string FRecursoTipo;
    std::string FDescontoMsgPassagem;
    rtl::Currency FDescontoPercentual{};
    rtl::Currency FDescontoValor{};
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FDescontoEfetivo{};
    rtl::Currency FDescontoLimite{};
    rtl::Currency FDescontoAutorizado{};
    rtl::Currency FDescontoBeneficio{};
    rtl::Currency FPrecoApOtimo{};
    rtl::Currency FPrecoApBom{};
    rtl::Currency FPrecoApMedio{};
    rtl::Currency FPrecoApMinimo{};
    rtl::Currency FPrecoApNenhum{};
    rtl::Currency FPrecoEspacoPanoramico{};
    rtl::Currency FPrecoEspacoConfort{};
    rtl::Currency FPrecoEspacoEconomico{};
    rtl::Currency FPrecoEspacoMulher{};
    rtl::Currency FPrecoEspacoNenhum{};
    rtl::Currency FPrecoCategoriaConvencional{};
    rtl::Currency FPrecoCategoriaExecutivo{};
    rtl::Currency FPrecoCategoriaLeito{};
    rtl::Currency FPrecoCategoriaLeitoConjugado{};

    JSON_TRANSFER_CLASS(TTarifaCalculadaV1, "uTipo", (),
        (),
        (),
        (FTarifaReal, FTarifaGravar, FTarifaReferencial, FTarifaPromocional, FTarifaTipo, FRecursoTipo,
         FDescontoMsgPassagem, FDescontoPercentual, FDescontoValor, FDescontoRecurso, FDescontoEfetivo,
         FDescontoLimite, FDescontoAutorizado, FDescontoBeneficio, FPrecoApOtimo, FPrecoApBom, FPrecoApMedio,
         FPrecoApMinimo, FPrecoApNenhum, FPrecoEspacoPanoramico, FPrecoEspacoConfort, FPrecoEspacoEconomico,
         FPrecoEspacoMulher, FPrecoEspacoNenhum, FPrecoCategoriaConvencional, FPrecoCategoriaExecutivo,
         FPrecoCategoriaLeito, FPrecoCategoriaLeitoConjugado))
};

namespace transfer_fields {

// Fields 1 to 50 of TTarifaV1 (a described list holds at most 52 names).
class TTarifaV1_1 {
protected:
    std::int32_t FAgencia_Id{};
    std::string FAgencia_Codigo;
    std::int32_t FLinha_Id{};
    std::int32_t FViagem_Id{};
    std::string FLinha_Codigo;
    std::int32_t FHorario_Id{};
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    std::string FConexao_Origem;
    std::string FConexao_Destino;
    std::string FConexao_Embarque;
    std::string FConexao_Desembarque;
    std::string FCategoria_Codigo;
    rtl::TDateTime FDataOperacao{};
    bool FBuscarLinhaEstadual{};
    bool FBuscarTarifaAdicional{};
    std::string FHorario_Sentido;
    rtl::TDateTime FDataViagem{};
    rtl::TDateTime FHoraViagem{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    rtl::TDateTime FDataVenda{};
    std::int32_t FPoltrona{};
    std::shared_ptr<TSessao> FSessao;
    std::string FTipoAproveitamento;
    std::string FMsgErro;
    std::string FErroCodigo;
    std::string FLinhaTarifa;
    rtl::Currency FTarifaPrecificada{};
    rtl::Currency FTarifaCalc{};
    rtl::Currency FTarifa{};
    TTipoTarifa FTipoTarifa{};
    rtl::Currency FTarifaReferencial{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FAdicional{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FKmTotal{};
    rtl::Currency FKmRecurso{};
    rtl::Currency FTarifaAntesRecurso{};
    std::string FTipoRecurso;
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> FAdicionalLista;
    std::shared_ptr<TZuDescontoRegra> FEfetivo;
    bool FeDescontoProgressivo{};
    std::shared_ptr<TDesctoProgressivo> FDescontoProgressivo;
    std::string FDescontoPoltrona;

    BOOST_DESCRIBE_CLASS(TTarifaV1_1, (), (),
        (FAgencia_Id, FAgencia_Codigo, FLinha_Id, FViagem_Id, FLinha_Codigo, FHorario_Id, FOrigem_Codigo,
         FDestino_Codigo, FEmbarque_Codigo, FDesembarque_Codigo, FConexao_Origem, FConexao_Destino,
         FConexao_Embarque, FConexao_Desembarque, FCategoria_Codigo, FDataOperacao, FBuscarLinhaEstadual,
         FBuscarTarifaAdicional, FHorario_Sentido, FDataViagem, FHoraViagem, FDataSaida, FHoraSaida, FDataVenda,
         FPoltrona, FSessao, FTipoAproveitamento, FMsgErro, FErroCodigo, FLinhaTarifa, FTarifaPrecificada,
         FTarifaCalc, FTarifa, FTipoTarifa, FTarifaReferencial, FSeguro, FTaxaEmbarque, FAdicional, FPedagio,
         FBalsa, FDescontoRecurso, FKmTotal, FKmRecurso, FTarifaAntesRecurso, FTipoRecurso, FAdicionalLista,
         FEfetivo, FeDescontoProgressivo, FDescontoProgressivo, FDescontoPoltrona),
        ())
};

// Fields 51 to 100 of TTarifaV1 (a described list holds at most 52 names).
class TTarifaV1_2 {
protected:
    std::string FListaTarifaPoltrona;
    std::string FListaTarifaCategoria;
    std::string FListaAcrescimoDescontoPoltronaPrecificacao;
    rtl::Currency FTarifaMax{};
    bool FeTarifaPromocional{};
    rtl::Currency FTarifaPromocional{};
    rtl::Currency FTarifaItinerario{};
    std::string FTarifaPromocionalMsgVigencia;
    rtl::Currency FPoltronaPercentagem{};
    rtl::Currency FTarifaPagar{};
    rtl::Currency FTarifaMenorPreco{};
    std::int32_t FMenorPoltrona{};
    rtl::Currency FTarifaMaiorPreco{};
    bool FePrecificacao{};
    bool FeVendaCasada{};
    bool FeExclusivoConexao{};
    bool FeDescontoConexao{};
    rtl::Currency FDescontoPercentagem{};
    rtl::Currency FDescontoBeneficio{};
    rtl::Currency FDescontoValor{};
    bool FeAcaoPromocional{};
    bool FePasseDeficienteParcial{};
    bool FeIdosoParcial{};
    bool FeIdosoConexaoEstadual{};
    bool FeMelhorIdade{};
    bool FeJovemParcial{};
    bool FeEstudanteParcial{};
    bool FePasseDeficiente{};
    bool FeMostrarMsgErro{};
    bool FeConexao{};
    bool FeCalcularBeneficios{};
    std::int32_t FAcaoPromocional_Id{};
    std::shared_ptr<TTarifaCalculadaV1> FTarifaCalculada;
    std::shared_ptr<TTarifaDescontoAutorizado> FDescontoAutorizado;
    bool FeMemoriaDeCalculo{};
    rtl::Currency FTarifaPraticada{};
    std::string FMemoriaDeCalculo;
    std::int32_t FPrecificacao_Id{};
    bool FePrecificacaoVedidIrir{};
    std::string FListaPrecoEspacoNenhum;
    std::string FListaPrecoEspacoPanoramico;
    std::string FListaPrecoEspacoConfort;
    std::string FListaPrecoEspacoEconomico;
    std::string FListaPrecoEspacoMulher;
    std::string FListaPrecoApOtimo;
    std::string FListaPrecoApBom;
    std::string FListaPrecoApMedio;
    std::string FListaPrecoApMinimo;
    std::string FListaPrecoApNenhum;
    std::string FListaTarifaPrecificada;

    BOOST_DESCRIBE_CLASS(TTarifaV1_2, (), (),
        (FListaTarifaPoltrona, FListaTarifaCategoria, FListaAcrescimoDescontoPoltronaPrecificacao, FTarifaMax,
         FeTarifaPromocional, FTarifaPromocional, FTarifaItinerario, FTarifaPromocionalMsgVigencia,
         FPoltronaPercentagem, FTarifaPagar, FTarifaMenorPreco, FMenorPoltrona, FTarifaMaiorPreco,
         FePrecificacao, FeVendaCasada, FeExclusivoConexao, FeDescontoConexao, FDescontoPercentagem,
         FDescontoBeneficio, FDescontoValor, FeAcaoPromocional, FePasseDeficienteParcial, FeIdosoParcial,
         FeIdosoConexaoEstadual, FeMelhorIdade, FeJovemParcial, FeEstudanteParcial, FePasseDeficiente,
         FeMostrarMsgErro, FeConexao, FeCalcularBeneficios, FAcaoPromocional_Id, FTarifaCalculada,
         FDescontoAutorizado, FeMemoriaDeCalculo, FTarifaPraticada, FMemoriaDeCalculo, FPrecificacao_Id,
         FePrecificacaoVedidIrir, FListaPrecoEspacoNenhum, FListaPrecoEspacoPanoramico,
         FListaPrecoEspacoConfort, FListaPrecoEspacoEconomico, FListaPrecoEspacoMulher, FListaPrecoApOtimo,
         FListaPrecoApBom, FListaPrecoApMedio, FListaPrecoApMinimo, FListaPrecoApNenhum,
         FListaTarifaPrecificada),
        ())
};

} // namespace transfer_fields

// Request and result of the fare engine with dynamic pricing; the Lista texts are the per-seat and per-
// category price lists of the engine.
class TTarifaV1 : public transfer_fields::TTarifaV1_1, public transfer_fields::TTarifaV1_2 {
public:
    TTarifaV1();
    // Lets go of the nested objects and the list; the slots become empty. A Sessao borrowed
    // from the request stays usable by its other holders.
    void Limpar();

    JSON_PROPERTY(std::int32_t, Agencia_Id)
    JSON_PROPERTY(std::string, Agencia_Codigo)
    JSON_PROPERTY(std::int32_t, Linha_Id)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(std::int32_t, Horario_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::string, Conexao_Origem)
    JSON_PROPERTY(std::string, Conexao_Destino)
    JSON_PROPERTY(std::string, Conexao_Embarque)
    JSON_PROPERTY(std::string, Conexao_Desembarque)
    JSON_PROPERTY(std::string, Categoria_Codigo)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(bool, BuscarLinhaEstadual)
    JSON_PROPERTY(bool, BuscarTarifaAdicional)
    JSON_PROPERTY(std::string, Horario_Sentido)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(rtl::TDateTime, HoraViagem)
    JSON_PROPERTY(rtl::TDateTime, DataSaida)
    JSON_PROPERTY(rtl::TDateTime, HoraSaida)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(std::int32_t, Poltrona)
    JSON_PROPERTY(std::shared_ptr<TSessao>, Sessao)
    JSON_PROPERTY(std::string, TipoAproveitamento)
    JSON_PROPERTY(std::string, MsgErro)
    JSON_PROPERTY(std::string, ErroCodigo)
    JSON_PROPERTY(std::string, LinhaTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaPrecificada)
    JSON_PROPERTY(rtl::Currency, TarifaCalc)
    JSON_PROPERTY(rtl::Currency, Tarifa)
    JSON_PROPERTY(TTipoTarifa, TipoTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaReferencial)
    JSON_PROPERTY(rtl::Currency, Seguro)
    JSON_PROPERTY(rtl::Currency, TaxaEmbarque)
    JSON_PROPERTY(rtl::Currency, Adicional)
    JSON_PROPERTY(rtl::Currency, Pedagio)
    JSON_PROPERTY(rtl::Currency, Balsa)
    JSON_PROPERTY(rtl::Currency, DescontoRecurso)
    JSON_PROPERTY(rtl::Currency, KmTotal)
    JSON_PROPERTY(rtl::Currency, KmRecurso)
    JSON_PROPERTY(rtl::Currency, TarifaAntesRecurso)
    JSON_PROPERTY(std::string, TipoRecurso)
    JSON_PROPERTY(std::shared_ptr<json::TObjectList<TTarifaAdicional>>, AdicionalLista)
    JSON_PROPERTY(std::shared_ptr<TZuDescontoRegra>, Efetivo)
    JSON_PROPERTY(bool, eDescontoProgressivo)
    JSON_PROPERTY(std::shared_ptr<TDesctoProgressivo>, DescontoProgressivo)
    JSON_PROPERTY(std::string, DescontoPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaCategoria)
    JSON_PROPERTY(std::string, ListaAcrescimoDescontoPoltronaPrecificacao)
    JSON_PROPERTY(rtl::Currency, TarifaMax)
    JSON_PROPERTY(bool, eTarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaItinerario)
    JSON_PROPERTY(std::string, TarifaPromocionalMsgVigencia)
    JSON_PROPERTY(rtl::Currency, PoltronaPercentagem)
    JSON_PROPERTY(rtl::Currency, TarifaPagar)
    JSON_PROPERTY(rtl::Currency, TarifaMenorPreco)
    JSON_PROPERTY(std::int32_t, MenorPoltrona)
    JSON_PROPERTY(rtl::Currency, TarifaMaiorPreco)
    JSON_PROPERTY(bool, ePrecificacao)
    JSON_PROPERTY(bool, eVendaCasada)
    JSON_PROPERTY(bool, eExclusivoConexao)
    JSON_PROPERTY(bool, eDescontoConexao)
    JSON_PROPERTY(rtl::Currency, DescontoPercentagem)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(bool, eAcaoPromocional)
    JSON_PROPERTY(bool, ePasseDeficienteParcial)
    JSON_PROPERTY(bool, eIdosoParcial)
    JSON_PROPERTY(bool, eIdosoConexaoEstadual)
    JSON_PROPERTY(bool, eMelhorIdade)
    JSON_PROPERTY(bool, eJovemParcial)
    JSON_PROPERTY(bool, eEstudanteParcial)
    JSON_PROPERTY(bool, ePasseDeficiente)
    JSON_PROPERTY(bool, eMostrarMsgErro)
    JSON_PROPERTY(bool, eConexao)
    JSON_PROPERTY(bool, eCalcularBeneficios)
    JSON_PROPERTY(std::int32_t, AcaoPromocional_Id)
    JSON_PROPERTY(std::shared_ptr<TTarifaCalculadaV1>, TarifaCalculada)
    JSON_PROPERTY(std::shared_ptr<TTarifaDescontoAutorizado>, DescontoAutorizado)
    JSON_PROPERTY(bool, eMemoriaDeCalculo)
    JSON_PROPERTY(rtl::Currency, TarifaPraticada)
    JSON_PROPERTY(std::string, MemoriaDeCalculo)
    JSON_PROPERTY(std::int32_t, Precificacao_Id)
    JSON_PROPERTY(bool, ePrecificacaoVedidIrir)
    JSON_PROPERTY(std::string, ListaPrecoEspacoNenhum)
    JSON_PROPERTY(std::string, ListaPrecoEspacoPanoramico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoConfort)
    JSON_PROPERTY(std::string, ListaPrecoEspacoEconomico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoMulher)
    JSON_PROPERTY(std::string, ListaPrecoApOtimo)
    JSON_PROPERTY(std::string, ListaPrecoApBom)
    JSON_PROPERTY(std::string, ListaPrecoApMedio)
    JSON_PROPERTY(std::string, ListaPrecoApMinimo)
    JSON_PROPERTY(std::string, ListaPrecoApNenhum)
    JSON_PROPERTY(std::string, ListaTarifaPrecificada)
    JSON_PROPERTY(std::string, ListaPoltronasAndar1)
    JSON_PROPERTY(std::string, ListaPoltronasAndar2)
    JSON_PROPERTY(std::int32_t, iAndar)
    JSON_PROPERTY(std::string, ListaIdPrecificacao)
    JSON_PROPERTY(std::string, ListaPoltrona)

private:
    std::string FListaPoltronasAndar1;
    std::string FListaPoltronasAndar2;
    std::int32_t FiAndar{};
    std::string FListaIdPrecificacao;
    std::string FListaPoltrona;

    JSON_TRANSFER_CLASS(TTarifaV1, "uTipo", (transfer_fields::TTarifaV1_1, transfer_fields::TTarifaV1_2),
        (),
        (),
        (FListaPoltronasAndar1, FListaPoltronasAndar2, FiAndar, FListaIdPrecificacao, FListaPoltrona))
};

namespace transfer_fields {

// Fields 1 to 50 of TTarifaV2 (a described list holds at most 52 names).
class TTarifaV2_1 {
protected:
    std::int32_t FAgencia_Id{};
    std::string FAgencia_Codigo;
    std::int32_t FLinha_Id{};
    std::int32_t FViagem_Id{};
    std::string FLinha_Codigo;
    std::int32_t FHorario_Id{};
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    std::string FConexao_Origem;
    std::string FConexao_Destino;
    std::string FConexao_Embarque;
    std::string FConexao_Desembarque;
    std::string FCategoria_Codigo;
    rtl::TDateTime FDataOperacao{};
    bool FBuscarLinhaEstadual{};
    bool FBuscarTarifaAdicional{};
    std::string FHorario_Sentido;
    rtl::TDateTime FDataViagem{};
    rtl::TDateTime FHoraViagem{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    rtl::TDateTime FDataVenda{};
    std::int32_t FPoltrona{};
    std::shared_ptr<TSessao> FSessao;
    std::string FTipoAproveitamento;
    std::string FMsgErro;
    std::string FErroCodigo;
    std::string FLinhaTarifa;
    rtl::Currency FTarifaPrecificada{};
    rtl::Currency FTarifaCalc{};
    rtl::Currency FTarifa{};
    TTipoTarifa FTipoTarifa{};
    rtl::Currency FTarifaReferencial{};
    rtl::Currency FSeguro{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FAdicional{};
    rtl::Currency FPedagio{};
    rtl::Currency FBalsa{};
    rtl::Currency FDescontoRecurso{};
    rtl::Currency FKmTotal{};
    rtl::Currency FKmRecurso{};
    rtl::Currency FTarifaAntesRecurso{};
    std::string FTipoRecurso;
    std::shared_ptr<json::TObjectList<TTarifaAdicional>> FAdicionalLista;
    std::shared_ptr<TZuDescontoRegra> FEfetivo;
    bool FeDescontoProgressivo{};
    std::shared_ptr<TDesctoProgressivo> FDescontoProgressivo;
    std::string FDescontoPoltrona;

    BOOST_DESCRIBE_CLASS(TTarifaV2_1, (), (),
        (FAgencia_Id, FAgencia_Codigo, FLinha_Id, FViagem_Id, FLinha_Codigo, FHorario_Id, FOrigem_Codigo,
         FDestino_Codigo, FEmbarque_Codigo, FDesembarque_Codigo, FConexao_Origem, FConexao_Destino,
         FConexao_Embarque, FConexao_Desembarque, FCategoria_Codigo, FDataOperacao, FBuscarLinhaEstadual,
         FBuscarTarifaAdicional, FHorario_Sentido, FDataViagem, FHoraViagem, FDataSaida, FHoraSaida, FDataVenda,
         FPoltrona, FSessao, FTipoAproveitamento, FMsgErro, FErroCodigo, FLinhaTarifa, FTarifaPrecificada,
         FTarifaCalc, FTarifa, FTipoTarifa, FTarifaReferencial, FSeguro, FTaxaEmbarque, FAdicional, FPedagio,
         FBalsa, FDescontoRecurso, FKmTotal, FKmRecurso, FTarifaAntesRecurso, FTipoRecurso, FAdicionalLista,
         FEfetivo, FeDescontoProgressivo, FDescontoProgressivo, FDescontoPoltrona),
        ())
};

} // namespace transfer_fields

// Request and result of the fare engine with dynamic pricing, second generation.
class TTarifaV2 : public transfer_fields::TTarifaV2_1 {
public:
    TTarifaV2();
    // Lets go of the nested objects and the list; the slots become empty. A Sessao borrowed
    // from the request stays usable by its other holders.
    void Limpar();

    JSON_PROPERTY(std::int32_t, Agencia_Id)
    JSON_PROPERTY(std::string, Agencia_Codigo)
    JSON_PROPERTY(std::int32_t, Linha_Id)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(std::int32_t, Horario_Id)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::string, Conexao_Origem)
    JSON_PROPERTY(std::string, Conexao_Destino)
    JSON_PROPERTY(std::string, Conexao_Embarque)
    JSON_PROPERTY(std::string, Conexao_Desembarque)
    JSON_PROPERTY(std::string, Categoria_Codigo)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(bool, BuscarLinhaEstadual)
    JSON_PROPERTY(bool, BuscarTarifaAdicional)
    JSON_PROPERTY(std::string, Horario_Sentido)
    JSON_PROPERTY(rtl::TDateTime, DataViagem)
    JSON_PROPERTY(rtl::TDateTime, HoraViagem)
    JSON_PROPERTY(rtl::TDateTime, DataSaida)
    JSON_PROPERTY(rtl::TDateTime, HoraSaida)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(std::int32_t, Poltrona)
    JSON_PROPERTY(std::shared_ptr<TSessao>, Sessao)
    JSON_PROPERTY(std::string, TipoAproveitamento)
    JSON_PROPERTY(std::string, MsgErro)
    JSON_PROPERTY(std::string, ErroCodigo)
    JSON_PROPERTY(std::string, LinhaTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaPrecificada)
    JSON_PROPERTY(rtl::Currency, TarifaCalc)
    JSON_PROPERTY(rtl::Currency, Tarifa)
    JSON_PROPERTY(TTipoTarifa, TipoTarifa)
    JSON_PROPERTY(rtl::Currency, TarifaReferencial)
    JSON_PROPERTY(rtl::Currency, Seguro)
    JSON_PROPERTY(rtl::Currency, TaxaEmbarque)
    JSON_PROPERTY(rtl::Currency, Adicional)
    JSON_PROPERTY(rtl::Currency, Pedagio)
    JSON_PROPERTY(rtl::Currency, Balsa)
    JSON_PROPERTY(rtl::Currency, DescontoRecurso)
    JSON_PROPERTY(rtl::Currency, KmTotal)
    JSON_PROPERTY(rtl::Currency, KmRecurso)
    JSON_PROPERTY(rtl::Currency, TarifaAntesRecurso)
    JSON_PROPERTY(std::string, TipoRecurso)
    JSON_PROPERTY(std::shared_ptr<json::TObjectList<TTarifaAdicional>>, AdicionalLista)
    JSON_PROPERTY(std::shared_ptr<TZuDescontoRegra>, Efetivo)
    JSON_PROPERTY(bool, eDescontoProgressivo)
    JSON_PROPERTY(std::shared_ptr<TDesctoProgressivo>, DescontoProgressivo)
    JSON_PROPERTY(std::string, DescontoPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaPoltrona)
    JSON_PROPERTY(std::string, ListaTarifaCategoria)
    JSON_PROPERTY(std::string, ListaAcrescimoDescontoPoltronaPrecificacao)
    JSON_PROPERTY(rtl::Currency, TarifaMax)
    JSON_PROPERTY(bool, eTarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(rtl::Currency, TarifaItinerario)
    JSON_PROPERTY(std::string, TarifaPromocionalMsgVigencia)
    JSON_PROPERTY(rtl::Currency, PoltronaPercentagem)
    JSON_PROPERTY(rtl::Currency, TarifaPagar)
    JSON_PROPERTY(rtl::Currency, TarifaMenorPreco)
    JSON_PROPERTY(std::int32_t, MenorPoltrona)
    JSON_PROPERTY(rtl::Currency, TarifaMaiorPreco)
    JSON_PROPERTY(bool, ePrecificacao)
    JSON_PROPERTY(bool, eVendaCasada)
    JSON_PROPERTY(bool, eExclusivoConexao)
    JSON_PROPERTY(rtl::Currency, DescontoPercentagem)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(bool, eAcaoPromocional)
    JSON_PROPERTY(bool, ePasseDeficienteParcial)
    JSON_PROPERTY(bool, eIdosoParcial)
    JSON_PROPERTY(bool, eIdosoConexaoEstadual)
    JSON_PROPERTY(bool, eMelhorIdade)
    JSON_PROPERTY(bool, eJovemParcial)
    JSON_PROPERTY(bool, eEstudanteParcial)
    JSON_PROPERTY(bool, ePasseDeficiente)
    JSON_PROPERTY(bool, eMostrarMsgErro)
    JSON_PROPERTY(bool, eConexao)
    JSON_PROPERTY(bool, eCalcularBeneficios)
    JSON_PROPERTY(std::int32_t, AcaoPromocional_Id)
    JSON_PROPERTY(std::shared_ptr<TTarifaCalculadaV1>, TarifaCalculada)
    JSON_PROPERTY(std::shared_ptr<TTarifaDescontoAutorizado>, DescontoAutorizado)
    JSON_PROPERTY(bool, eMemoriaDeCalculo)
    JSON_PROPERTY(rtl::Currency, TarifaPraticada)
    JSON_PROPERTY(std::string, MemoriaDeCalculo)
    JSON_PROPERTY(std::int32_t, Precificacao_Id)
    JSON_PROPERTY(std::string, ListaPrecoEspacoNenhum)
    JSON_PROPERTY(std::string, ListaPrecoEspacoPanoramico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoConfort)
    JSON_PROPERTY(std::string, ListaPrecoEspacoEconomico)
    JSON_PROPERTY(std::string, ListaPrecoEspacoMulher)
    JSON_PROPERTY(std::string, ListaPrecoApOtimo)
    JSON_PROPERTY(std::string, ListaPrecoApBom)
    JSON_PROPERTY(std::string, ListaPrecoApMedio)
    JSON_PROPERTY(std::string, ListaPrecoApMinimo)
    JSON_PROPERTY(std::string, ListaPrecoApNenhum)
    JSON_PROPERTY(std::string, ListaTarifaPrecificada)
    JSON_PROPERTY(std::string, ListaPoltronasAndar1)
    JSON_PROPERTY(std::string, ListaPoltronasAndar2)
    JSON_PROPERTY(std::int32_t, iAndar)
    JSON_PROPERTY(std::string, ListaIdPrecificacao)

private:
    std::string FListaTarifaPoltrona;
    std::string FListaTarifaCategoria;
    std::string FListaAcrescimoDescontoPoltronaPrecificacao;
    rtl::Currency FTarifaMax{};
    bool FeTarifaPromocional{};
    rtl::Currency FTarifaPromocional{};
    rtl::Currency FTarifaItinerario{};
    std::string FTarifaPromocionalMsgVigencia;
    rtl::Currency FPoltronaPercentagem{};
    rtl::Currency FTarifaPagar{};
    rtl::Currency FTarifaMenorPreco{};
    std::int32_t FMenorPoltrona{};
    rtl::Currency FTarifaMaiorPreco{};
    bool FePrecificacao{};
    bool FeVendaCasada{};
    bool FeExclusivoConexao{};
    rtl::Currency FDescontoPercentagem{};
    rtl::Currency FDescontoBeneficio{};
    rtl::Currency FDescontoValor{};
    bool FeAcaoPromocional{};
    bool FePasseDeficienteParcial{};
    bool FeIdosoParcial{};
    bool FeIdosoConexaoEstadual{};
    bool FeMelhorIdade{};
    bool FeJovemParcial{};
    bool FeEstudanteParcial{};
    bool FePasseDeficiente{};
    bool FeMostrarMsgErro{};
    bool FeConexao{};
    bool FeCalcularBeneficios{};
    std::int32_t FAcaoPromocional_Id{};
    std::shared_ptr<TTarifaCalculadaV1> FTarifaCalculada;
    std::shared_ptr<TTarifaDescontoAutorizado> FDescontoAutorizado;
    bool FeMemoriaDeCalculo{};
    rtl::Currency FTarifaPraticada{};
    std::string FMemoriaDeCalculo;
    std::int32_t FPrecificacao_Id{};
    std::string FListaPrecoEspacoNenhum;
    std::string FListaPrecoEspacoPanoramico;
    std::string FListaPrecoEspacoConfort;
    std::string FListaPrecoEspacoEconomico;
    std::string FListaPrecoEspacoMulher;
    std::string FListaPrecoApOtimo;
    std::string FListaPrecoApBom;
    std::string FListaPrecoApMedio;
    std::string FListaPrecoApMinimo;
    std::string FListaPrecoApNenhum;
    std::string FListaTarifaPrecificada;
    std::string FListaPoltronasAndar1;
    std::string FListaPoltronasAndar2;
    std::int32_t FiAndar{};
    std::string FListaIdPrecificacao;

    JSON_TRANSFER_CLASS(TTarifaV2, "uTipo", (transfer_fields::TTarifaV2_1),
        (),
        (),
        (FListaTarifaPoltrona, FListaTarifaCategoria, FListaAcrescimoDescontoPoltronaPrecificacao, FTarifaMax,
         FeTarifaPromocional, FTarifaPromocional, FTarifaItinerario, FTarifaPromocionalMsgVigencia,
         FPoltronaPercentagem, FTarifaPagar, FTarifaMenorPreco, FMenorPoltrona, FTarifaMaiorPreco,
         FePrecificacao, FeVendaCasada, FeExclusivoConexao, FDescontoPercentagem, FDescontoBeneficio,
         FDescontoValor, FeAcaoPromocional, FePasseDeficienteParcial, FeIdosoParcial, FeIdosoConexaoEstadual,
         FeMelhorIdade, FeJovemParcial, FeEstudanteParcial, FePasseDeficiente, FeMostrarMsgErro, FeConexao,
         FeCalcularBeneficios, FAcaoPromocional_Id, FTarifaCalculada, FDescontoAutorizado, FeMemoriaDeCalculo,
         FTarifaPraticada, FMemoriaDeCalculo, FPrecificacao_Id, FListaPrecoEspacoNenhum,
         FListaPrecoEspacoPanoramico, FListaPrecoEspacoConfort, FListaPrecoEspacoEconomico,
         FListaPrecoEspacoMulher, FListaPrecoApOtimo, FListaPrecoApBom, FListaPrecoApMedio, FListaPrecoApMinimo,
         FListaPrecoApNenhum, FListaTarifaPrecificada, FListaPoltronasAndar1, FListaPoltronasAndar2, FiAndar,
         FListaIdPrecificacao))
};

// Request and result of a discount search.
class TDescontoBusca {
public:
    TDescontoBusca();

    std::string Tipos;
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    std::string Linha_Codigo;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string Horario_Sentido;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Agencia_Codigo;
    std::int32_t TipoVeiculo_Id{};
    std::int32_t Funcionario_Id{};
    std::int32_t Viagem_Id{};
    std::int32_t Poltrona{};
    rtl::Currency Tarifa{};
    std::shared_ptr<TZuDescontoBilhete> Bilhete;
    std::shared_ptr<TZuDescontoRegra> Efetivo;
    std::shared_ptr<TZuDescontoRegra> Limite;
    rtl::Currency Autorizado{};
    std::int32_t TipoVeiculo{};
    bool VendaCasada{};
    std::string TipoAproveitamento;
    bool ExclusivoConexao{};

    JSON_TRANSFER_CLASS(TDescontoBusca, "uTipo", (),
        (Tipos, DataVenda, DataViagem, Linha_Codigo, DataSaida, HoraSaida, Horario_Sentido, Origem_Codigo,
         Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Agencia_Codigo, TipoVeiculo_Id, Funcionario_Id,
         Viagem_Id, Poltrona, Tarifa, Bilhete, Efetivo, Limite, Autorizado, TipoVeiculo, VendaCasada,
         TipoAproveitamento, ExclusivoConexao),
        (),
        ())
};

// Effective discount of a fare.
class TDesctoEfetivo {
public:
    std::string TipoTarifa;
    rtl::Currency Percentagem{};
    rtl::Currency ValorTarifa{};
    rtl::Currency ValorLiquido{};
    rtl::Currency ValorCheio{};

    JSON_TRANSFER_CLASS(TDesctoEfetivo, "uTipo", (),
        (TipoTarifa, Percentagem, ValorTarifa, ValorLiquido, ValorCheio),
        (),
        ())
};

// Fare with progressive discount applied (first of a family of two).
class TDesctoProgressivo {
public:
    TDesctoProgressivo();

    rtl::Currency Tarifa{};
    rtl::Currency DescRecurso{};
    rtl::Currency DescEfetivo{};
    std::shared_ptr<TDesctoEfetivo> DesctoEfetivo;

    JSON_TRANSFER_CLASS(TDesctoProgressivo, "uTipo", (),
        (Tarifa, DescRecurso, DescEfetivo, DesctoEfetivo),
        (),
        ())
};

// Fare with progressive discount applied, with the real and promotional fares.
class TDesctoProgressivo_v2 {
public:
    TDesctoProgressivo_v2();

    rtl::Currency Tarifa{};
    rtl::Currency DescRecurso{};
    rtl::Currency DescEfetivo{};
    std::shared_ptr<TDesctoEfetivo> DesctoEfetivo;
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency DesctoEfetivoValor{};

    JSON_TRANSFER_CLASS(TDesctoProgressivo_v2, "uTipo", (),
        (Tarifa, DescRecurso, DescEfetivo, DesctoEfetivo, TarifaReal, TarifaPromocional, DesctoEfetivoValor),
        (),
        ())
};

// Discount coupon and its use.
class TCupomDesconto {
public:
    std::int32_t Id{};
    std::int32_t Emissor{};
    std::string Agencia_Emitente;
    std::int32_t Seccionamento_Id{};
    std::int32_t Pessoa_Id{};
    std::int32_t Usuario_Id{};
    std::string Agente_Emitente;
    std::int32_t Tipo{};
    std::int32_t Passagem_Id{};
    std::string Passageiro_CPF;
    std::string Passageiro_Nome;
    std::string CupomDesconto;
    std::int32_t Percentagem{};
    rtl::Currency DescontoMaximoPermitido{};
    std::string Observacao;
    rtl::TDateTime DataVigenciaInicial{};
    rtl::TDateTime DataVigenciaFinal{};
    rtl::TDateTime DataHoraRegistro{};
    bool SomenteUnicaCompra{};
    bool Confirmado{};

    JSON_TRANSFER_CLASS(TCupomDesconto, "uTipo", (),
        (Id, Emissor, Agencia_Emitente, Seccionamento_Id, Pessoa_Id, Usuario_Id, Agente_Emitente, Tipo,
         Passagem_Id, Passageiro_CPF, Passageiro_Nome, CupomDesconto, Percentagem, DescontoMaximoPermitido,
         Observacao, DataVigenciaInicial, DataVigenciaFinal, DataHoraRegistro, SomenteUnicaCompra, Confirmado),
        (),
        ())
};

// Cash-back rule found for a sale.
class TCashBack {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(std::string, Emissor)
    JSON_PROPERTY(std::string, Tipo)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(rtl::Currency, Percentagem)
    JSON_PROPERTY(bool, AplicarSobreDescontos)
    JSON_PROPERTY(std::int32_t, Precedencia)

private:
    std::int32_t FId{};
    std::string FDescricao;
    std::string FEmissor;
    std::string FTipo;
    rtl::Currency FValor{};
    rtl::Currency FPercentagem{};
    bool FAplicarSobreDescontos{};
    std::int32_t FPrecedencia{};

    JSON_TRANSFER_CLASS(TCashBack, "uTipo", (),
        (),
        (),
        (FId, FDescricao, FEmissor, FTipo, FValor, FPercentagem, FAplicarSobreDescontos, FPrecedencia))
};

// Query of the cash-back rules of a leg (the class name lacks the second c).
class TConsCashBak {
public:
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    std::string Linha_Codigo;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string Horario_Sentido;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Agencia_Codigo;
    std::int32_t TipoVeiculo_Id{};
    std::string Categoria_Codigo;

    JSON_TRANSFER_CLASS(TConsCashBak, "uTipo", (),
        (DataVenda, DataViagem, Linha_Codigo, DataSaida, HoraSaida, Horario_Sentido, Origem_Codigo,
         Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Agencia_Codigo, TipoVeiculo_Id, Categoria_Codigo),
        (),
        ())
};

// Cash-back credit to record in a digital wallet.
class TGerarCashback {
public:
    std::int32_t CarteiraDigital_Id{};
    std::int32_t Usuario_Id{};
    std::int32_t Seccionamento_Id{};
    std::int32_t VendaPagamento_Id{};
    std::int32_t Cashback_Id{};
    std::int32_t Passagem_Id{};
    std::int32_t Referencia_Id{};
    std::string Tipo;
    rtl::Currency Valor{};
    std::string Utilizado;
    rtl::TDateTime DataOperacao{};
    rtl::TDateTime DataValidade{};
    rtl::Currency Percentual{};
    bool Ativo{};
    std::string Observacao;

    JSON_TRANSFER_CLASS(TGerarCashback, "uTipo", (),
        (CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, VendaPagamento_Id, Cashback_Id, Passagem_Id,
         Referencia_Id, Tipo, Valor, Utilizado, DataOperacao, DataValidade, Percentual, Ativo, Observacao),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of TMSGPA50 (a described list holds at most 52 names).
struct TMSGPA50_1 {
    std::int32_t Id{};
    std::string Codigo;
    std::string Modelo;
    std::string Empresa;
    std::string Serie;
    std::string Bilhete;
    std::string CodLin;
    std::string Linha;
    std::string Agencia;
    rtl::TDateTime Saida{};
    rtl::TDateTime HorInic{};
    rtl::TDateTime Viagem{};
    rtl::TDateTime HorPart{};
    std::string Sentido;
    std::string Categ;
    std::string Poltrona;
    std::string CodOrig;
    std::string CodDes;
    std::string CodEmb;
    std::string Desemb;
    std::string CodAgExt;
    std::string CodOAg;
    std::string NomePass;
    std::string NumDoc;
    std::string Tipo;
    rtl::Currency Desconto{};
    std::string NumReq;
    std::string OExpReq;
    std::string CidOri;
    rtl::Currency Acres{};
    std::string OrgExp;
    std::string Fone;
    rtl::TDateTime Venda{};
    rtl::TDateTime Hora{};
    std::string TipVenda;
    std::string TipoBilh;
    std::string SitBilh;
    rtl::Currency Tarifa{};
    rtl::Currency Seguro{};
    rtl::Currency SeguroViagem{};
    rtl::Currency TaxaEmb{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    rtl::Currency ExcBag{};
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoPercentagem{};
    rtl::Currency DescontoAVistaValor{};
    rtl::Currency DescontoAVistaPercentual{};
};
BOOST_DESCRIBE_STRUCT(TMSGPA50_1, (),
    (Id, Codigo, Modelo, Empresa, Serie, Bilhete, CodLin, Linha, Agencia, Saida, HorInic, Viagem, HorPart,
     Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, CodOAg, NomePass, NumDoc, Tipo,
     Desconto, NumReq, OExpReq, CidOri, Acres, OrgExp, Fone, Venda, Hora, TipVenda, TipoBilh, SitBilh, Tarifa,
     Seguro, SeguroViagem, TaxaEmb, Pedagio, Balsa, ExcBag, TarifaReal, TarifaPromocional, DescontoValor,
     DescontoPercentagem, DescontoAVistaValor, DescontoAVistaPercentual))

// Fields 51 to 100 of TMSGPA50 (a described list holds at most 52 names).
struct TMSGPA50_2 {
    std::int32_t Viagem_Id{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency IntermediacaoPercentagem{};
    rtl::Currency TaxaServicoValor{};
    rtl::Currency TaxaServicoPercentagem{};
    std::string TarifaTipo;
    rtl::Currency ValorTotalPago{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};
    std::string Seccionamento_UF_ICMS;
    rtl::Currency ICMSValor{};
    rtl::Currency ICMSPercentagem{};
    rtl::Currency OutrosTributosValor{};
    std::string IDAmigo;
    std::int32_t Pessoa_Id{};
    std::int32_t Desconto_Id{};
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoAutorizado{};
    rtl::Currency DescontoCupomDesconto{};
    rtl::Currency DescontoLimite{};
    rtl::Currency DescontoEfetivo{};
    rtl::TDateTime DataDigit{};
    std::string CupomDesconto;
    std::string Operador;
    std::string OpConfir;
    std::string OpDigit;
    std::string OpResv;
    rtl::TDateTime DataConfir{};
    rtl::TDateTime HoraConfir{};
    std::string ModRMD;
    std::string SerieRMD;
    std::string NumRMD;
    std::string Classe;
    std::string TipLin;
    std::string TipoSI;
    std::string CatViag;
    std::int32_t MotViag{};
    std::string FormasDePagamento;
    double ICMS{};
    double Outros{};
    double PercICMS{};
    double PercOutros{};
    rtl::TDateTime DataHoraEmissaoLimite{};
    std::int32_t JaRemarcada{};
    std::int32_t UFEmbarque_Id{};
    std::int32_t UFDesembarque_Id{};
    std::string Contrato_BilheteEmpresa;
    std::string Contrato_BilheteModelo;
};
BOOST_DESCRIBE_STRUCT(TMSGPA50_2, (),
    (Viagem_Id, IntermediacaoValor, IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem,
     TarifaTipo, ValorTotalPago, DescontoMsgPassagem, DescontoBeneficio, Seccionamento_UF_ICMS, ICMSValor,
     ICMSPercentagem, OutrosTributosValor, IDAmigo, Pessoa_Id, Desconto_Id, Origem_Codigo, Destino_Codigo,
     DescontoRecurso, DescontoAutorizado, DescontoCupomDesconto, DescontoLimite, DescontoEfetivo, DataDigit,
     CupomDesconto, Operador, OpConfir, OpDigit, OpResv, DataConfir, HoraConfir, ModRMD, SerieRMD, NumRMD,
     Classe, TipLin, TipoSI, CatViag, MotViag, FormasDePagamento, ICMS, Outros, PercICMS, PercOutros,
     DataHoraEmissaoLimite, JaRemarcada, UFEmbarque_Id, UFDesembarque_Id, Contrato_BilheteEmpresa,
     Contrato_BilheteModelo))

} // namespace transfer_fields

// A ticket row of the legacy ticket table MyOrb.MSGPA50: fare parts, discounts, taxes and the operators who
// sold, confirmed, typed and reserved it.
class TMSGPA50 : public transfer_fields::TMSGPA50_1, public transfer_fields::TMSGPA50_2 {
public:
    std::string Contrato_BilheteSerie;
    std::string Contrato_BilheteNumero;
    std::int32_t Venda_Id{};
    std::int32_t PassagemVinculada_Id{};
    std::string TipoDescricao;
    std::int32_t Informatizado{};
    std::int32_t PDV{};
    std::string TrocaTitularidade_Usuario;
    std::int32_t Passageiro_Id{};

    JSON_TRANSFER_CLASS(TMSGPA50, "uTipo", (transfer_fields::TMSGPA50_1, transfer_fields::TMSGPA50_2),
        (Contrato_BilheteSerie, Contrato_BilheteNumero, Venda_Id, PassagemVinculada_Id, TipoDescricao,
         Informatizado, PDV, TrocaTitularidade_Usuario, Passageiro_Id),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of TMSGPA50_v2 (a described list holds at most 52 names).
struct TMSGPA50_v2_1 {
    std::int32_t Id{};
    std::string Codigo;
    std::string Modelo;
    std::string Empresa;
    std::string Serie;
    std::string Bilhete;
    std::string CodLin;
    std::string Linha;
    std::string Agencia;
    rtl::TDateTime Saida{};
    rtl::TDateTime HorInic{};
    rtl::TDateTime Viagem{};
    rtl::TDateTime HorPart{};
    std::string Sentido;
    std::string Categ;
    std::string Poltrona;
    std::string CodOrig;
    std::string CodDes;
    std::string CodEmb;
    std::string Desemb;
    std::string CodAgExt;
    std::string CodOAg;
    std::string NomePass;
    std::string NumDoc;
    std::string Tipo;
    rtl::Currency Desconto{};
    std::string NumReq;
    std::string OExpReq;
    std::string CidOri;
    rtl::Currency Acres{};
    std::string OrgExp;
    std::string Fone;
    rtl::TDateTime Venda{};
    rtl::TDateTime Hora{};
    std::string TipVenda;
    std::string TipoBilh;
    std::string SitBilh;
    rtl::Currency Tarifa{};
    rtl::Currency Seguro{};
    rtl::Currency TaxaEmb{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    rtl::Currency ExcBag{};
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoPercentagem{};
    std::int32_t Viagem_Id{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency IntermedicacoPercentagem{};
};
BOOST_DESCRIBE_STRUCT(TMSGPA50_v2_1, (),
    (Id, Codigo, Modelo, Empresa, Serie, Bilhete, CodLin, Linha, Agencia, Saida, HorInic, Viagem, HorPart,
     Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, CodOAg, NomePass, NumDoc, Tipo,
     Desconto, NumReq, OExpReq, CidOri, Acres, OrgExp, Fone, Venda, Hora, TipVenda, TipoBilh, SitBilh, Tarifa,
     Seguro, TaxaEmb, Pedagio, Balsa, ExcBag, TarifaReal, TarifaPromocional, DescontoValor, DescontoPercentagem,
     Viagem_Id, IntermediacaoValor, IntermedicacoPercentagem))

} // namespace transfer_fields

// Ticket row of the legacy ticket table, second generation (its intermediation percentage travels as
// IntermedicacoPercentagem).
class TMSGPA50_v2 : public transfer_fields::TMSGPA50_v2_1 {
public:
    rtl::Currency TaxaServicoValor{};
    rtl::Currency TaxaServicoPercentagem{};
    std::string TarifaTipo;
    rtl::Currency ValorTotalPago{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};
    std::string Seccionamento_UF_ICMS;
    rtl::Currency ICMSValor{};
    rtl::Currency OutrosTributosValor{};
    std::string IDAmigo;
    std::int32_t Pessoa_Id{};
    std::int32_t Desconto_Id{};
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoAutorizado{};
    rtl::Currency DescontoCupomDesconto{};
    rtl::Currency DescontoLimite{};
    rtl::Currency DescontoEfetivo{};
    rtl::TDateTime DataDigit{};
    std::string CupomDesconto;
    rtl::Currency CupomDescontoPercentual{};
    std::string Operador;
    std::string OpConfir;
    std::string OpDigit;
    std::string OpResv;
    rtl::TDateTime DataConfir{};
    rtl::TDateTime HoraConfir{};
    std::string ModRMD;
    std::string SerieRMD;
    std::string NumRMD;
    std::string Classe;
    std::string TipLin;
    std::string TipoSI;
    std::string CatViag;
    std::int32_t MotViag{};
    std::string FormasDePagamento;
    double ICMS{};
    double Outros{};
    double PercICMS{};
    double PercOutros{};
    rtl::TDateTime DataHoraEmissaoLimite{};
    std::int32_t JaRemarcada{};
    std::int32_t UFEmbarque_Id{};
    std::int32_t UFDesembarque_Id{};
    std::string Contrato_BilheteEmpresa;
    std::string Contrato_BilheteModelo;
    std::string Contrato_BilheteSerie;
    std::string Contrato_BilheteNumero;
    std::int32_t Venda_Id{};
    std::int32_t PassagemVinculada_Id{};
    std::string TipoDescricao;
    std::int32_t Informatizado{};
    std::int32_t PDV{};

    JSON_TRANSFER_CLASS(TMSGPA50_v2, "uTipo", (transfer_fields::TMSGPA50_v2_1),
        (TaxaServicoValor, TaxaServicoPercentagem, TarifaTipo, ValorTotalPago, DescontoMsgPassagem,
         DescontoBeneficio, Seccionamento_UF_ICMS, ICMSValor, OutrosTributosValor, IDAmigo, Pessoa_Id,
         Desconto_Id, DescontoRecurso, DescontoAutorizado, DescontoCupomDesconto, DescontoLimite,
         DescontoEfetivo, DataDigit, CupomDesconto, CupomDescontoPercentual, Operador, OpConfir, OpDigit,
         OpResv, DataConfir, HoraConfir, ModRMD, SerieRMD, NumRMD, Classe, TipLin, TipoSI, CatViag, MotViag,
         FormasDePagamento, ICMS, Outros, PercICMS, PercOutros, DataHoraEmissaoLimite, JaRemarcada,
         UFEmbarque_Id, UFDesembarque_Id, Contrato_BilheteEmpresa, Contrato_BilheteModelo,
         Contrato_BilheteSerie, Contrato_BilheteNumero, Venda_Id, PassagemVinculada_Id, TipoDescricao,
         Informatizado, PDV),
        (),
        ())
};

// The complement row of a ticket (MyOrb.MSGPA50Complemento).
class TMSGPA50Complemento {
public:
    std::int32_t MSGPA50_Id{};
    std::int32_t Viagem_Id{};
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency IntermediacaoPercentagem{};
    rtl::Currency TaxaServicoValor{};
    rtl::Currency TaxaServicoPercentagem{};
    std::string TarifaTipo;
    rtl::Currency ValorTotalPago{};
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoPercentagem{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};
    std::string Seccionamento_UF_ICMS;
    rtl::Currency ICMSValor{};
    rtl::Currency ICMSPercentagem{};
    rtl::Currency OutrosTributosValor{};
    std::string IDAmigo;
    std::int32_t Pessoa_Id{};
    std::int32_t Desconto_Id{};
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::int32_t Passageiro_Id{};
    rtl::TDateTime PassageiroDataNascimento{};

    JSON_TRANSFER_CLASS(TMSGPA50Complemento, "uTipo", (),
        (MSGPA50_Id, Viagem_Id, TarifaReal, TarifaPromocional, IntermediacaoValor, IntermediacaoPercentagem,
         TaxaServicoValor, TaxaServicoPercentagem, TarifaTipo, ValorTotalPago, DescontoValor,
         DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio, Seccionamento_UF_ICMS, ICMSValor,
         ICMSPercentagem, OutrosTributosValor, IDAmigo, Pessoa_Id, Desconto_Id, Origem_Codigo, Destino_Codigo,
         Passageiro_Id, PassageiroDataNascimento),
        (),
        ())
};

// Identity of an electronic bus ticket (BPe) number.
class TBPe_Bilhete {
public:
    std::string Codigo;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;

    JSON_TRANSFER_CLASS(TBPe_Bilhete, "uTipo", (),
        (Codigo, Modelo, Serie, Bilhete),
        (),
        ())
};

// Access-key data of an electronic ticket.
class TDadosChaveAcesso {
public:
    JSON_PROPERTY(std::string, BilheteEmpresa)
    JSON_PROPERTY(std::string, EmpresaNomeUsual)
    JSON_PROPERTY(std::string, BilheteModelo)
    JSON_PROPERTY(std::string, BilheteSerie)
    JSON_PROPERTY(std::string, BilheteNumero)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::int32_t, Poltrona)
    JSON_PROPERTY(std::string, ChaveAcesso)

private:
    std::string FBilheteEmpresa;
    std::string FEmpresaNomeUsual;
    std::string FBilheteModelo;
    std::string FBilheteSerie;
    std::string FBilheteNumero;
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::int32_t FPoltrona{};
    std::string FChaveAcesso;

    JSON_TRANSFER_CLASS(TDadosChaveAcesso, "uTipo", (),
        (),
        (),
        (FBilheteEmpresa, FEmpresaNomeUsual, FBilheteModelo, FBilheteSerie, FBilheteNumero, FOrigem_Codigo,
         FDestino_Codigo, FPoltrona, FChaveAcesso))
};

// Authorisation data of an electronic ticket.
class TDadosBPe {
public:
    bool eContingencia{};
    std::int32_t BPe_Id{};
    std::int32_t EventoTipo{};
    std::string RejeicaoCodigo;
    std::string RejeicaoMotivo;
    std::string MsgFisco;
    std::string MsgRetorno;
    std::string CodigoRetorno;
    std::string ChaveAcesso;
    std::string Protocolo;
    rtl::TDateTime DataHoraAutorizacao{};
    rtl::TDateTime DataHoraContingencia{};

    JSON_TRANSFER_CLASS(TDadosBPe, "uTipo", (),
        (eContingencia, BPe_Id, EventoTipo, RejeicaoCodigo, RejeicaoMotivo, MsgFisco, MsgRetorno, CodigoRetorno,
         ChaveAcesso, Protocolo, DataHoraAutorizacao, DataHoraContingencia),
        (),
        ())
};

// Request to issue, print, reprint or retransmit the electronic ticket of a ticket row, with the print
// switches and the answer in DadosBPe.
class TEmissaoBPe {
public:
    TEmissaoBPe();

    std::int32_t Passagem_Id{};
    std::string Passagem_Codigo;
    std::string Passagem_Empresa;
    std::string Passagem_Modelo;
    std::string Passagem_Serie;
    std::string Passagem_Bilhete;
    bool eImpressao{};
    bool eReImpressao{};
    bool eRetransmissao{};
    std::shared_ptr<TDadosBPe> DadosBPe;
    bool ImprimeSeguroViagem{};
    bool Log{};
    std::int32_t Usuario_Id{};
    bool SalvarXML{};
    bool SalvarJSON{};
    std::int32_t MetodoSSL{};
    std::string VOUCHERMsgQRCodeEmbarqueRO;
    std::string URLQRCodeVoucher;
    std::string NomeImpressora;
    std::int32_t TipoAmbiente{};
    std::string URL;
    bool ImprimeReciboDeCompra{};
    bool ImprimeIntermediacaoCupomEmbarque{};
    bool ImprimePrimeiraVia{};
    bool ImprimeSegundaVia{};
    std::string ArquivoDABPe;

    JSON_TRANSFER_CLASS(TEmissaoBPe, "uTipo", (),
        (Passagem_Id, Passagem_Codigo, Passagem_Empresa, Passagem_Modelo, Passagem_Serie, Passagem_Bilhete,
         eImpressao, eReImpressao, eRetransmissao, DadosBPe, ImprimeSeguroViagem, Log, Usuario_Id, SalvarXML,
         SalvarJSON, MetodoSSL, VOUCHERMsgQRCodeEmbarqueRO, URLQRCodeVoucher, NomeImpressora, TipoAmbiente, URL,
         ImprimeReciboDeCompra, ImprimeIntermediacaoCupomEmbarque, ImprimePrimeiraVia, ImprimeSegundaVia,
         ArquivoDABPe),
        (),
        ())
};

// Service-invoice (NFSe) data of a ticket and its customer.
class TNFSeDados {
public:
    std::int32_t VendaPassagemNFSe_Id{};
    std::int32_t NFSe_Id{};
    std::string Link_PDF;
    std::string XML;
    std::string Motivo;
    std::string Situacao;
    rtl::TDateTime DataRegistro{};
    rtl::TDateTime DataCompetencia{};
    std::int32_t MSGPA50_Id{};
    std::int32_t Venda_Id{};
    std::string TipoPessoa;
    std::string CPF_CNPJ;
    std::string Nome;
    std::string Telefone;
    std::string Email;
    std::string Logradouro;
    std::string Complemento;
    std::string Numero;
    std::string UF;
    std::string Localidade;
    std::string Bairro;
    std::string CEP;
    bool eSomenteVisualizacao{};
    bool eRetransmissao{};
    bool eSubstituicao{};

    JSON_TRANSFER_CLASS(TNFSeDados, "uTipo", (),
        (VendaPassagemNFSe_Id, NFSe_Id, Link_PDF, XML, Motivo, Situacao, DataRegistro, DataCompetencia,
         MSGPA50_Id, Venda_Id, TipoPessoa, CPF_CNPJ, Nome, Telefone, Email, Logradouro, Complemento, Numero, UF,
         Localidade, Bairro, CEP, eSomenteVisualizacao, eRetransmissao, eSubstituicao),
        (),
        ())
};

// Passenger data of a ticket.
class TDadosPassageiro {
public:
    std::int32_t Id{};
    std::string Codigo;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;
    std::string TipoBilh;
    std::int32_t Passageiro_Id{};
    std::string Passageiro_CPF;
    std::string Passageiro_Nome;
    std::string Passageiro_Documento;
    std::string Passageiro_TipoDoc;
    std::string Passageiro_Email;
    std::string Passageiro_Telefone;
    rtl::TDateTime Passageiro_DataNascimento{};

    JSON_TRANSFER_CLASS(TDadosPassageiro, "uTipo", (),
        (Id, Codigo, Modelo, Serie, Bilhete, TipoBilh, Passageiro_Id, Passageiro_CPF, Passageiro_Nome,
         Passageiro_Documento, Passageiro_TipoDoc, Passageiro_Email, Passageiro_Telefone,
         Passageiro_DataNascimento),
        (),
        ())
};

// Passenger of a sale (uCLPassagem has a smaller class of this name).
class TPassageiro {
public:
    std::int32_t Id{};
    std::int32_t Pessoa_Id{};
    std::string Nome;
    std::string DocumentoTipo;
    std::string DocumentoNumero;
    std::string CPF;
    std::string Telefone;
    std::string Sexo;
    std::string GrauRelacionamento;
    bool Brasileiro{};
    rtl::TDateTime DataNascimento{};

    JSON_TRANSFER_CLASS(TPassageiro, "uTipo", (),
        (Id, Pessoa_Id, Nome, DocumentoTipo, DocumentoNumero, CPF, Telefone, Sexo, GrauRelacionamento,
         Brasileiro, DataNascimento),
        (),
        ())
};

// Data of a ticket being substituted.
class TDadosPassagemSubstituicao {
public:
    TDadosPassagemSubstituicao();

    std::int32_t Passagem_Id{};
    bool eVoucher{};
    bool eRemarcacao{};
    bool eConexao{};
    bool eMelhorIdade{};
    bool eSubstituicao{};
    bool SubstituicaoDeVoucherOuBPe{};
    bool SubstituicaoPorTrocaDeEmpresa{};
    std::string ChaveDeAcesso;
    std::string Protocolo;
    std::string CodigoLinha;
    std::string Sentido;
    std::string Categoria;
    std::string Origem;
    std::string Destino;
    std::string Embarque;
    std::string Desembarque;
    std::string PassNome;
    std::string PassDoc;
    std::int32_t PassId{};
    std::int32_t PassTipoDoc{};
    std::string PassCPF;
    std::string PassTelefone;
    std::string PassCelular;
    std::string PassEmail;
    rtl::TDateTime PassDataNascimento{};
    rtl::TDateTime DataHoraSaida{};
    rtl::TDateTime DataHoraEmbarque{};
    rtl::TDateTime DataViagem{};
    rtl::TDateTime DataSaida{};
    rtl::Currency TotalPago{};
    rtl::Currency DiferencaValor{};
    bool TemIntermediacaoValor{};
    bool TemTaxaServicoValor{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency TaxaServicoValor{};
    bool eParcial{};
    std::shared_ptr<TMSGPA50> PassagemSubstituida;
    std::shared_ptr<TMSGPA50Complemento> PassagemSubstituidaComplemento;
    std::string PassagemSubstituidaFormaPagamento;
    std::string Contrato_EmpresaCodigo;
    std::int32_t TrocaTitularAutorizacao_Existe{};
    std::string TrocaTitularAutorizacao_Usuario;
    std::shared_ptr<TCashBack> Cashback;

    JSON_TRANSFER_CLASS(TDadosPassagemSubstituicao, "uTipo", (),
        (Passagem_Id, eVoucher, eRemarcacao, eConexao, eMelhorIdade, eSubstituicao, SubstituicaoDeVoucherOuBPe,
         SubstituicaoPorTrocaDeEmpresa, ChaveDeAcesso, Protocolo, CodigoLinha, Sentido, Categoria, Origem,
         Destino, Embarque, Desembarque, PassNome, PassDoc, PassId, PassTipoDoc, PassCPF, PassTelefone,
         PassCelular, PassEmail, PassDataNascimento, DataHoraSaida, DataHoraEmbarque, DataViagem, DataSaida,
         TotalPago, DiferencaValor, TemIntermediacaoValor, TemTaxaServicoValor, IntermediacaoValor,
         TaxaServicoValor, eParcial, PassagemSubstituida, PassagemSubstituidaComplemento,
         PassagemSubstituidaFormaPagamento, Contrato_EmpresaCodigo, TrocaTitularAutorizacao_Existe,
         TrocaTitularAutorizacao_Usuario, Cashback),
        (),
        ())
};

// Substitution request of a sale (first of a family of three).
class TVendaSubstituicao {
public:
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t PassagemVinculo_Id{};
    std::int32_t SubstituicaoIsencao_Id{};
    std::int32_t PassagemVinculo_Principal{};
    bool PassagemVinculo_PrincipalBPe{};
    std::int32_t PassagemVinculo_Vinculada{};
    rtl::Currency ValorDiferenca{};
    rtl::Currency ValorRemarcacao{};
    rtl::Currency ValorRestituirViaFatura{};
    rtl::Currency ValorRestituirViaAgencia{};
    rtl::Currency ValorRecebido{};
    bool Ressarcimento{};
    bool TrocaDeEmpresa{};
    bool eRemarcacao{};
    std::int32_t SessaoSeccionamento_Id{};
    std::string SessaoSeccionamento_Codigo;
    std::string SessaoSeccionamento_Nome;
    std::int32_t SessaoFuncionario_Id{};
    std::string SessaoFuncionario_CodigoSAT;
    std::string SessaoFuncionario_NomeUsual;
    std::int32_t SessaoUsuario_Id{};
    std::int32_t Contrato_Id{};
    rtl::Currency ValorRequisitada{};
    bool eIsento{};
    rtl::TDateTime PassagemDataVendaOriginal{};
    std::int32_t VendaPessoa_Id{};
    bool RestituirCarteiraDigital{};
    rtl::Currency ValorSeguroViagem{};

    JSON_TRANSFER_CLASS(TVendaSubstituicao, "uTipo", (),
        (Venda_Id, ALP_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, PassagemVinculo_Principal,
         PassagemVinculo_PrincipalBPe, PassagemVinculo_Vinculada, ValorDiferenca, ValorRemarcacao,
         ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido, Ressarcimento, TrocaDeEmpresa,
         eRemarcacao, SessaoSeccionamento_Id, SessaoSeccionamento_Codigo, SessaoSeccionamento_Nome,
         SessaoFuncionario_Id, SessaoFuncionario_CodigoSAT, SessaoFuncionario_NomeUsual, SessaoUsuario_Id,
         Contrato_Id, ValorRequisitada, eIsento, PassagemDataVendaOriginal, VendaPessoa_Id,
         RestituirCarteiraDigital, ValorSeguroViagem),
        (),
        ())
};

// Substitution request of a sale with the cash-back rule.
class TVendaSubstituicaoV2 {
public:
    TVendaSubstituicaoV2();

    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t PassagemVinculo_Id{};
    std::int32_t SubstituicaoIsencao_Id{};
    std::int32_t PassagemVinculo_Principal{};
    bool PassagemVinculo_PrincipalBPe{};
    std::int32_t PassagemVinculo_Vinculada{};
    rtl::Currency ValorDiferenca{};
    rtl::Currency ValorRemarcacao{};
    rtl::Currency ValorRestituirViaFatura{};
    rtl::Currency ValorRestituirViaAgencia{};
    rtl::Currency ValorRecebido{};
    bool Ressarcimento{};
    bool TrocaDeEmpresa{};
    bool eRemarcacao{};
    std::int32_t SessaoSeccionamento_Id{};
    std::string SessaoSeccionamento_Codigo;
    std::string SessaoSeccionamento_Nome;
    std::int32_t SessaoFuncionario_Id{};
    std::string SessaoFuncionario_CodigoSAT;
    std::string SessaoFuncionario_NomeUsual;
    std::int32_t SessaoUsuario_Id{};
    std::int32_t Contrato_Id{};
    rtl::Currency ValorRequisitada{};
    bool eIsento{};
    rtl::TDateTime PassagemDataVendaOriginal{};
    std::int32_t VendaPessoa_Id{};
    bool RestituirCarteiraDigital{};
    rtl::Currency ValorSeguroViagem{};
    std::shared_ptr<TCashBack> Cashback;

    JSON_TRANSFER_CLASS(TVendaSubstituicaoV2, "uTipo", (),
        (Venda_Id, ALP_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, PassagemVinculo_Principal,
         PassagemVinculo_PrincipalBPe, PassagemVinculo_Vinculada, ValorDiferenca, ValorRemarcacao,
         ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido, Ressarcimento, TrocaDeEmpresa,
         eRemarcacao, SessaoSeccionamento_Id, SessaoSeccionamento_Codigo, SessaoSeccionamento_Nome,
         SessaoFuncionario_Id, SessaoFuncionario_CodigoSAT, SessaoFuncionario_NomeUsual, SessaoUsuario_Id,
         Contrato_Id, ValorRequisitada, eIsento, PassagemDataVendaOriginal, VendaPessoa_Id,
         RestituirCarteiraDigital, ValorSeguroViagem, Cashback),
        (),
        ())
};

// Substitution request of a sale with the cash-back rule and the amount returned as cash-back.
class TVendaSubstituicaoV3 {
public:
    TVendaSubstituicaoV3();

    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t PassagemVinculo_Id{};
    std::int32_t SubstituicaoIsencao_Id{};
    std::int32_t PassagemVinculo_Principal{};
    bool PassagemVinculo_PrincipalBPe{};
    std::int32_t PassagemVinculo_Vinculada{};
    rtl::Currency ValorDiferenca{};
    rtl::Currency ValorRemarcacao{};
    rtl::Currency ValorRestituirViaFatura{};
    rtl::Currency ValorRestituirViaAgencia{};
    rtl::Currency ValorRecebido{};
    bool Ressarcimento{};
    bool TrocaDeEmpresa{};
    bool eRemarcacao{};
    std::int32_t SessaoSeccionamento_Id{};
    std::string SessaoSeccionamento_Codigo;
    std::string SessaoSeccionamento_Nome;
    std::int32_t SessaoFuncionario_Id{};
    std::string SessaoFuncionario_CodigoSAT;
    std::string SessaoFuncionario_NomeUsual;
    std::int32_t SessaoUsuario_Id{};
    std::int32_t Contrato_Id{};
    rtl::Currency ValorRequisitada{};
    bool eIsento{};
    rtl::TDateTime PassagemDataVendaOriginal{};
    std::int32_t VendaPessoa_Id{};
    bool RestituirCarteiraDigital{};
    rtl::Currency ValorSeguroViagem{};
    rtl::Currency ValorRestituirViaCashback{};
    std::shared_ptr<TCashBack> Cashback;

    JSON_TRANSFER_CLASS(TVendaSubstituicaoV3, "uTipo", (),
        (Venda_Id, ALP_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, PassagemVinculo_Principal,
         PassagemVinculo_PrincipalBPe, PassagemVinculo_Vinculada, ValorDiferenca, ValorRemarcacao,
         ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido, Ressarcimento, TrocaDeEmpresa,
         eRemarcacao, SessaoSeccionamento_Id, SessaoSeccionamento_Codigo, SessaoSeccionamento_Nome,
         SessaoFuncionario_Id, SessaoFuncionario_CodigoSAT, SessaoFuncionario_NomeUsual, SessaoUsuario_Id,
         Contrato_Id, ValorRequisitada, eIsento, PassagemDataVendaOriginal, VendaPessoa_Id,
         RestituirCarteiraDigital, ValorSeguroViagem, ValorRestituirViaCashback, Cashback),
        (),
        ())
};

// Cancellation of a sale.
class TVendaCancelamento {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, Usuario_Id)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(rtl::TDateTime, HoraOperacao)
    JSON_PROPERTY(std::string, Obs)

private:
    std::int32_t FId{};
    std::int32_t FVenda_Id{};
    std::int32_t FUsuario_Id{};
    rtl::TDateTime FDataOperacao{};
    rtl::TDateTime FHoraOperacao{};
    std::string FObs;

    JSON_TRANSFER_CLASS(TVendaCancelamento, "uTipo", (),
        (),
        (),
        (FId, FVenda_Id, FUsuario_Id, FDataOperacao, FHoraOperacao, FObs))
};

// One payment of a sale (first of a family of two), with its card or transaction detail in
// VendaPagamentoItem.
class TVendaPagamento : public TZuBaseObject {
public:
    TVendaPagamento();

    std::int32_t Id{};
    std::int32_t Venda_Id{};
    std::string Tipo;
    std::int32_t Agencia_Id{};
    std::string Agencia_Codigo;
    std::int32_t Usuario_Id{};
    std::string Funcionario_Codigo;
    TTipoPagamento TipoPagamento{};
    rtl::Currency Valor{};
    rtl::TDateTime DataHoraRegistro{};
    std::shared_ptr<TVendaPagamentoItem> VendaPagamentoItem;
    std::int32_t CarteiraDigital_Id{};
    std::int32_t CarteiraDigitalItem_Id{};
    rtl::Currency CarteiraDigital_ValorRecebido{};

    JSON_TRANSFER_CLASS(TVendaPagamento, "uTipo", (TZuBaseObject),
        (Id, Venda_Id, Tipo, Agencia_Id, Agencia_Codigo, Usuario_Id, Funcionario_Codigo, TipoPagamento, Valor,
         DataHoraRegistro, VendaPagamentoItem, CarteiraDigital_Id, CarteiraDigitalItem_Id,
         CarteiraDigital_ValorRecebido),
        (),
        ())
};

// One payment of a sale, with the company and passenger it belongs to.
class TVendaPagamentoEmpresa : public TZuBaseObject {
public:
    TVendaPagamentoEmpresa();

    std::int32_t Id{};
    std::int32_t Venda_Id{};
    std::string Tipo;
    std::int32_t Agencia_Id{};
    std::string Agencia_Codigo;
    std::int32_t Usuario_Id{};
    std::string Funcionario_Codigo;
    TTipoPagamento TipoPagamento{};
    rtl::Currency Valor{};
    rtl::TDateTime DataHoraRegistro{};
    std::shared_ptr<TVendaPagamentoItem> VendaPagamentoItem;
    std::int32_t CarteiraDigital_Id{};
    std::int32_t CarteiraDigitalItem_Id{};
    rtl::Currency CarteiraDigital_ValorRecebido{};
    std::int32_t Empresa_Id{};
    std::int32_t Passageiro_Id{};

    JSON_TRANSFER_CLASS(TVendaPagamentoEmpresa, "uTipo", (TZuBaseObject),
        (Id, Venda_Id, Tipo, Agencia_Id, Agencia_Codigo, Usuario_Id, Funcionario_Codigo, TipoPagamento, Valor,
         DataHoraRegistro, VendaPagamentoItem, CarteiraDigital_Id, CarteiraDigitalItem_Id,
         CarteiraDigital_ValorRecebido, Empresa_Id, Passageiro_Id),
        (),
        ())
};

// Card or transaction detail of a payment.
class TVendaPagamentoItem {
public:
    std::int32_t Id{};
    std::int32_t PessoaCartao_Id{};
    std::int32_t VendaPagamento_Id{};
    std::string Operacao;
    TTipoPagamentoOperacao TipoOperacao{};
    std::string Operadora;
    std::int32_t QtdParcela{};
    std::string AutorizacaoCodigo;
    std::string EstabelecimentoCodigo;
    std::string Comprovante1Via;
    std::string Comprovante2Via;
    std::string ComprovanteNSU;
    std::string CartaoNumero;
    std::string CartaoBandeira;
    rtl::TDateTime DataHoraRegistro{};
    rtl::TDateTime DataHoraTransacao{};
    bool eCancelamento{};
    std::string Gateway;

    JSON_TRANSFER_CLASS(TVendaPagamentoItem, "uTipo", (),
        (Id, PessoaCartao_Id, VendaPagamento_Id, Operacao, TipoOperacao, Operadora, QtdParcela,
         AutorizacaoCodigo, EstabelecimentoCodigo, Comprovante1Via, Comprovante2Via, ComprovanteNSU,
         CartaoNumero, CartaoBandeira, DataHoraRegistro, DataHoraTransacao, eCancelamento, Gateway),
        (),
        ())
};

// A payment removed from a sale, with the reason.
class TVendaPagamentoExcluida {
public:
    std::int32_t Id{};
    std::int32_t Venda_Id{};
    std::int32_t Usuario_Id{};
    std::int32_t Agencia_Id{};
    std::int32_t VendaPagamento_Id{};
    std::int32_t VendaPagamentoItem_Id{};
    rtl::Currency Valor{};
    std::string Motivo;

    JSON_TRANSFER_CLASS(TVendaPagamentoExcluida, "uTipo", (),
        (Id, Venda_Id, Usuario_Id, Agencia_Id, VendaPagamento_Id, VendaPagamentoItem_Id, Valor, Motivo),
        (),
        ())
};

// How the point of sale splits the amount of a sale over the payment kinds.
class TFormaPagamentoPDV {
public:
    std::int32_t Pessoa_Id{};
    std::int32_t Venda_Id{};
    rtl::Currency ValorTotal{};
    rtl::Currency TotalPago{};
    rtl::Currency ValorDinheiro{};
    rtl::Currency ValorDebito{};
    rtl::Currency ValorPIX{};
    rtl::Currency ValorCredito{};
    rtl::Currency ValorDigital{};
    rtl::Currency ValorLink{};
    rtl::Currency ValorCheque{};
    rtl::Currency ValorPOS{};
    rtl::Currency ValorDesconto{};
    rtl::Currency ValorAcrescimo{};
    rtl::Currency DescontoPercentual{};
    rtl::Currency AcrescimoPercentual{};
    std::string DescontoMsg;
    std::string Operacao;
    std::string Empresa;
    bool Televenda{};
    bool MultiEmpresa{};
    bool eVenda{};
    bool eGratuidade{};
    std::int32_t Passagem_Id{};
    bool TemMulta{};

    JSON_TRANSFER_CLASS(TFormaPagamentoPDV, "uTipo", (),
        (Pessoa_Id, Venda_Id, ValorTotal, TotalPago, ValorDinheiro, ValorDebito, ValorPIX, ValorCredito,
         ValorDigital, ValorLink, ValorCheque, ValorPOS, ValorDesconto, ValorAcrescimo, DescontoPercentual,
         AcrescimoPercentual, DescontoMsg, Operacao, Empresa, Televenda, MultiEmpresa, eVenda, eGratuidade,
         Passagem_Id, TemMulta),
        (),
        ())
};

// Settlement of a sale, ALP voucher or parcel payment, with the card settlement data in TEF.
class TAcerto : public TZuBaseObject {
public:
    TAcerto();

    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t Encomenda_Id{};
    std::int32_t PlanoPagto_Id{};
    TTipoAcertoTEF TipoAcerto{};
    TTipoModulo TipoModulo{};
    std::shared_ptr<TAcertoTEF> TEF;
    std::string Agencia;
    std::string Agente;
    std::string NomeCliente;
    std::string NumeroAutorizacaoPOS;
    std::string NumeroCheque;
    double Valor{};
    double ValorPago{};

    JSON_TRANSFER_CLASS(TAcerto, "uTipo", (TZuBaseObject),
        (Venda_Id, ALP_Id, Encomenda_Id, PlanoPagto_Id, TipoAcerto, TipoModulo, TEF, Agencia, Agente,
         NomeCliente, NumeroAutorizacaoPOS, NumeroCheque, Valor, ValorPago),
        (),
        ())
};

// Card (TEF) settlement data (first of a family of two).
class TAcertoTEF {
public:
    std::string Rede;
    std::string Bandeira;
    std::string Modalidade;
    std::string Comprovante1Via;
    std::string Comprovante2Via;
    std::string NSUComprovante;
    std::string NSU;
    std::string CodigoEstabelecimento;
    std::string CodigoAutorizacao;
    std::string CodigoAutenticacao;
    std::string NumeroCartao;
    std::int32_t QtdParcela{};
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t Encomenda_Id{};
    double Valor{};
    std::string Agencia;

    JSON_TRANSFER_CLASS(TAcertoTEF, "uTipo", (),
        (Rede, Bandeira, Modalidade, Comprovante1Via, Comprovante2Via, NSUComprovante, NSU,
         CodigoEstabelecimento, CodigoAutorizacao, CodigoAutenticacao, NumeroCartao, QtdParcela, Venda_Id,
         ALP_Id, Encomenda_Id, Valor, Agencia),
        (),
        ())
};

// Card (TEF) settlement data, with description, hash, establishment and the cancellation, reprint and debit
// switches.
class TAcertoTEFNew {
public:
    std::string Rede;
    std::string Bandeira;
    std::string Modalidade;
    std::string Comprovante1Via;
    std::string Comprovante2Via;
    std::string NSUComprovante;
    std::string NSU;
    std::string CodigoEstabelecimento;
    std::string CodigoAutorizacao;
    std::string CodigoAutenticacao;
    std::string NumeroCartao;
    std::int32_t QtdParcela{};
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t Encomenda_Id{};
    double Valor{};
    std::string Agencia;
    std::string Descricao;
    std::string CodigoHASH;
    std::string Estabelecimento;
    bool eCancelamento{};
    bool eReimpressao{};
    bool eDebito{};

    JSON_TRANSFER_CLASS(TAcertoTEFNew, "uTipo", (),
        (Rede, Bandeira, Modalidade, Comprovante1Via, Comprovante2Via, NSUComprovante, NSU,
         CodigoEstabelecimento, CodigoAutorizacao, CodigoAutenticacao, NumeroCartao, QtdParcela, Venda_Id,
         ALP_Id, Encomenda_Id, Valor, Agencia, Descricao, CodigoHASH, Estabelecimento, eCancelamento,
         eReimpressao, eDebito),
        (),
        ())
};

// A card payment taken on a separate card terminal (POS).
class TCartaoPOS {
public:
    std::int32_t Id{};
    std::int32_t PlanoAcerto_Id{};
    std::int32_t Venda_Id{};
    std::int32_t Empresa_Id{};
    std::int32_t RedeTEF_Id{};
    std::int32_t BandeiraTEF_Id{};
    rtl::TDateTime DataHora{};
    rtl::Currency Valor{};
    std::string NumeroDocumento;
    std::string NumeroAutorizacao;
    std::int32_t Tipo{};

    JSON_TRANSFER_CLASS(TCartaoPOS, "uTipo", (),
        (Id, PlanoAcerto_Id, Venda_Id, Empresa_Id, RedeTEF_Id, BandeiraTEF_Id, DataHora, Valor, NumeroDocumento,
         NumeroAutorizacao, Tipo),
        (),
        ())
};

// A cheque payment.
class TCheque {
public:
    std::int32_t Id{};
    std::int32_t PlanoAcerto_Id{};
    std::int32_t Venda_Id{};
    std::int32_t Empresa_Id{};
    std::int32_t Pessoa_Id{};
    std::int32_t Banco_Id{};
    rtl::TDateTime DataHoraRegistro{};
    rtl::TDateTime DataHoraPreDatado{};
    std::string Agencia;
    std::string Conta;
    std::string NumeroCheque;
    std::string Observacao;

    JSON_TRANSFER_CLASS(TCheque, "uTipo", (),
        (Id, PlanoAcerto_Id, Venda_Id, Empresa_Id, Pessoa_Id, Banco_Id, DataHoraRegistro, DataHoraPreDatado,
         Agencia, Conta, NumeroCheque, Observacao),
        (),
        ())
};

// Anti-fraud analysis request of a card payment.
class TAnaliseAntiFraude {
public:
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, ALP_Id)
    JSON_PROPERTY(std::int32_t, Transacao_Id)
    JSON_PROPERTY(std::int32_t, Autorizadora_Codigo)
    JSON_PROPERTY(std::string, DataVencimento)
    JSON_PROPERTY(std::string, CVV)
    JSON_PROPERTY(std::string, NumeroCartao)
    JSON_PROPERTY(std::int32_t, Cliente_Id)
    JSON_PROPERTY(std::string, Nome)
    JSON_PROPERTY(rtl::TDateTime, DataNascimento)
    JSON_PROPERTY(std::string, CPF)
    JSON_PROPERTY(std::string, Documento)
    JSON_PROPERTY(std::string, Telefone)
    JSON_PROPERTY(std::string, Celular)
    JSON_PROPERTY(std::string, eMail)
    JSON_PROPERTY(std::string, CEP)
    JSON_PROPERTY(std::string, UF_Sigla)
    JSON_PROPERTY(std::string, Bairro)
    JSON_PROPERTY(std::string, Cidade)
    JSON_PROPERTY(std::string, Logradouro)
    JSON_PROPERTY(std::int32_t, Numero)
    JSON_PROPERTY(std::string, Pais)
    JSON_PROPERTY(std::int32_t, TimeZone)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(std::int32_t, Parcelas)

private:
    std::int32_t FVenda_Id{};
    std::int32_t FALP_Id{};
    std::int32_t FTransacao_Id{};
    std::int32_t FAutorizadora_Codigo{};
    std::string FDataVencimento;
    std::string FCVV;
    std::string FNumeroCartao;
    std::int32_t FCliente_Id{};
    std::string FNome;
    rtl::TDateTime FDataNascimento{};
    std::string FCPF;
    std::string FDocumento;
    std::string FTelefone;
    std::string FCelular;
    std::string FeMail;
    std::string FCEP;
    std::string FUF_Sigla;
    std::string FBairro;
    std::string FCidade;
    std::string FLogradouro;
    std::int32_t FNumero{};
    std::string FPais;
    std::int32_t FTimeZone{};
    rtl::Currency FValor{};
    std::int32_t FParcelas{};

    JSON_TRANSFER_CLASS(TAnaliseAntiFraude, "uTipo", (),
        (),
        (),
        (FVenda_Id, FALP_Id, FTransacao_Id, FAutorizadora_Codigo, FDataVencimento, FCVV, FNumeroCartao,
         FCliente_Id, FNome, FDataNascimento, FCPF, FDocumento, FTelefone, FCelular, FeMail, FCEP, FUF_Sigla,
         FBairro, FCidade, FLogradouro, FNumero, FPais, FTimeZone, FValor, FParcelas))
};

// Opening of an agency cash session.
class TMovimentoFinanceiroAbertura {
public:
    std::int32_t Id{};
    rtl::TDateTime DataHoraAbertura{};
    rtl::TDateTime DataHoraFechamento{};
    rtl::TDateTime DataHoraAlteracao{};
    std::int32_t Usuario_Id{};
    std::int32_t Seccionamento_Id{};
    std::string Observacao;

    JSON_TRANSFER_CLASS(TMovimentoFinanceiroAbertura, "uTipo", (),
        (Id, DataHoraAbertura, DataHoraFechamento, DataHoraAlteracao, Usuario_Id, Seccionamento_Id, Observacao),
        (),
        ())
};

// Filter of a cash statement.
class TExtratoMovimentoFinanceiroDinheiro {
public:
    std::string Agencia_Codigo;
    rtl::TDateTime DataVenda{};

    JSON_TRANSFER_CLASS(TExtratoMovimentoFinanceiroDinheiro, "uTipo", (),
        (Agencia_Codigo, DataVenda),
        (),
        ())
};

// Filter of the cash statement of the branded card.
class TExtratoTransacaoZucardDinheiro {
public:
    std::string Agencia_Codigo;
    rtl::TDateTime DataInicial{};
    rtl::TDateTime DataFinal{};
    std::int32_t TipoDePeriodo{};

    JSON_TRANSFER_CLASS(TExtratoTransacaoZucardDinheiro, "uTipo", (),
        (Agencia_Codigo, DataInicial, DataFinal, TipoDePeriodo),
        (),
        ())
};

// Closing of a partner agency for a period.
class TFechamentoParceiro {
public:
    std::int32_t Id{};
    std::string Empresa_Codigo;
    std::int32_t Seccionamento_Id{};
    std::string TipoDocumento;
    std::string CodigoReceita;
    rtl::TDateTime DataFechamentoInicial{};
    rtl::TDateTime DataFechamentoFinal{};
    rtl::TDateTime DataEmissao{};
    rtl::TDateTime DataVencimento{};
    rtl::Currency ValorEmDinheiro{};
    rtl::Currency ValorEmComissao{};
    rtl::Currency ValorDoBoleto{};
    rtl::Currency ValorOcorrencia{};

    JSON_TRANSFER_CLASS(TFechamentoParceiro, "uTipo", (),
        (Id, Empresa_Codigo, Seccionamento_Id, TipoDocumento, CodigoReceita, DataFechamentoInicial,
         DataFechamentoFinal, DataEmissao, DataVencimento, ValorEmDinheiro, ValorEmComissao, ValorDoBoleto,
         ValorOcorrencia),
        (),
        ())
};

// One item of a partner closing.
class TFechamentoParceiroItem {
public:
    std::int32_t Id{};
    std::int32_t FechamentoParceiro_Id{};
    rtl::TDateTime DataFechamento{};
    rtl::Currency ValorEmDinheiro{};
    rtl::Currency ValorEmComissao{};
    rtl::Currency ValorSaldo{};
    rtl::Currency ValorOcorrencia{};

    JSON_TRANSFER_CLASS(TFechamentoParceiroItem, "uTipo", (),
        (Id, FechamentoParceiro_Id, DataFechamento, ValorEmDinheiro, ValorEmComissao, ValorSaldo,
         ValorOcorrencia),
        (),
        ())
};

// Refund request and refund filter.
class TDevolucaoPassagemV2 {
public:
    std::int32_t AgenciaEmitente_Id{};
    std::int32_t AgenteEmitente_Id{};
    std::int32_t DevolucaoPassagemTipo_Id{};
    std::int32_t PessoaCliente_Id{};
    std::string PessoaCliente_nome;
    std::string PessoaCliente_doc;
    bool DevolverTaxaEmbarque{};
    bool CobrarMulta{};
    std::string Observacao;
    std::string Situacao;
    std::int32_t Numero{};
    std::string Confirmado;
    std::string Automatica;
    std::string DataRegistro_Inicial;
    std::string DataRegistro_Final;
    bool RestituirCarteiraDigital{};

    JSON_TRANSFER_CLASS(TDevolucaoPassagemV2, "uTipo", (),
        (AgenciaEmitente_Id, AgenteEmitente_Id, DevolucaoPassagemTipo_Id, PessoaCliente_Id, PessoaCliente_nome,
         PessoaCliente_doc, DevolverTaxaEmbarque, CobrarMulta, Observacao, Situacao, Numero, Confirmado,
         Automatica, DataRegistro_Inicial, DataRegistro_Final, RestituirCarteiraDigital),
        (),
        ())
};

// Bank or PIX account for a refund.
class TContaReembolso {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, VendaPagamentoReembolso_Id)
    JSON_PROPERTY(std::int32_t, Pessoa_Id)
    JSON_PROPERTY(std::int32_t, TipoReembolso)
    JSON_PROPERTY(std::int32_t, TipoChave)
    JSON_PROPERTY(std::string, ChavePix)
    JSON_PROPERTY(std::string, Banco)
    JSON_PROPERTY(std::string, Agencia)
    JSON_PROPERTY(std::string, Conta)
    JSON_PROPERTY(std::int32_t, TipoConta)

private:
    std::int32_t FId{};
    std::int32_t FVendaPagamentoReembolso_Id{};
    std::int32_t FPessoa_Id{};
    std::int32_t FTipoReembolso{};
    std::int32_t FTipoChave{};
    std::string FChavePix;
    std::string FBanco;
    std::string FAgencia;
    std::string FConta;
    std::int32_t FTipoConta{};

    JSON_TRANSFER_CLASS(TContaReembolso, "uTipo", (),
        (),
        (),
        (FId, FVendaPagamentoReembolso_Id, FPessoa_Id, FTipoReembolso, FTipoChave, FChavePix, FBanco, FAgencia,
         FConta, FTipoConta))
};

// Passenger or customer registration with address and the youth, senior and student data.
class TPessoaPassageiro {
public:
    TPessoaPassageiro();

    std::int32_t Id{};
    std::string Nome;
    std::string NomeUsual;
    std::string Telefone;
    std::string Celular;
    std::string Genero;
    rtl::TDateTime DataNascimento{};
    std::string Email;
    std::string Tipo;
    std::int32_t eCliente{};
    std::string Situacao;
    std::string CPF_CNPJ;
    std::string RG_IE;
    std::string RGOrgaoExpedidor;
    std::string IDAmigo;
    std::int32_t Localidade_Id{};
    std::string EstadoCivil;
    std::int32_t Profissao_Id{};
    std::shared_ptr<TPessoaEndereco> Endereco;
    std::string TipoBeneficiario;
    std::int32_t Usuario_Id{};
    std::int32_t Agencia_Id{};
    std::string TipoCadastro;
    TCadastroClientePontuacao Pontuacao;
    std::shared_ptr<TPessoaJovem> Jovem;
    std::shared_ptr<TPessoaIdoso> Idoso;
    std::shared_ptr<TPessoaEstudante> Estudante;

    JSON_TRANSFER_CLASS(TPessoaPassageiro, "uTipo", (),
        (Id, Nome, NomeUsual, Telefone, Celular, Genero, DataNascimento, Email, Tipo, eCliente, Situacao,
         CPF_CNPJ, RG_IE, RGOrgaoExpedidor, IDAmigo, Localidade_Id, EstadoCivil, Profissao_Id, Endereco,
         TipoBeneficiario, Usuario_Id, Agencia_Id, TipoCadastro, Pontuacao, Jovem, Idoso, Estudante),
        (),
        ())
};

// Address of a passenger.
class TPessoaEndereco {
public:
    std::string Logradouro;
    std::string Bairro;
    std::string CEP;
    std::string Numero;
    std::string Complemento;
    std::int32_t Localidade_Id{};

    JSON_TRANSFER_CLASS(TPessoaEndereco, "uTipo", (),
        (Logradouro, Bairro, CEP, Numero, Complemento, Localidade_Id),
        (),
        ())
};

// Youth-pass data of a passenger.
class TPessoaJovem {
public:
    std::string NISNumero;
    rtl::TDateTime DataEmissao{};
    rtl::TDateTime DataVencimento{};
    std::string Situacao;

    JSON_TRANSFER_CLASS(TPessoaJovem, "uTipo", (),
        (NISNumero, DataEmissao, DataVencimento, Situacao),
        (),
        ())
};

// Senior-pass data of a passenger.
class TPessoaIdoso {
public:
    rtl::Currency Renda{};
    std::string NumeroBeneficio;
    std::string TipoDocumento;
    std::string OrgaoEmissor;
    rtl::TDateTime DataEmissao{};
    rtl::TDateTime DataVencimento{};
    std::string Instituicao;
    std::int32_t EmiteGratuito{};
    std::string Tipo;
    std::string Situacao;

    JSON_TRANSFER_CLASS(TPessoaIdoso, "uTipo", (),
        (Renda, NumeroBeneficio, TipoDocumento, OrgaoEmissor, DataEmissao, DataVencimento, Instituicao,
         EmiteGratuito, Tipo, Situacao),
        (),
        ())
};

// Student data of a passenger.
class TPessoaEstudante {
public:
    std::int32_t Entidade_Id{};
    std::string Entidade_Nome;
    std::string CIENumero;
    rtl::TDateTime DataEmissao{};
    rtl::TDateTime DataVencimento{};

    JSON_TRANSFER_CLASS(TPessoaEstudante, "uTipo", (),
        (Entidade_Id, Entidade_Nome, CIENumero, DataEmissao, DataVencimento),
        (),
        ())
};

// E-mail preferences of a person.
class TPessoaEmailPreferencia {
public:
    std::int32_t Id{};
    std::int32_t Pessoa_Id{};
    bool EmailTransacional{};
    bool EmailNovidades{};
    bool EmailCarrinhoAbandonado{};
    bool EmailNPS{};

    JSON_TRANSFER_CLASS(TPessoaEmailPreferencia, "uTipo", (),
        (Id, Pessoa_Id, EmailTransacional, EmailNovidades, EmailCarrinhoAbandonado, EmailNPS),
        (),
        ())
};

// Weights of the customer-registration score.
class TCadastroClientePontuacaoPeso {
public:
    std::int32_t CPF{};
    std::int32_t Nome{};
    std::int32_t Celular{};
    std::int32_t Telefone{};
    std::int32_t Documento{};
    std::int32_t Email{};
    std::int32_t Cidade{};
    std::int32_t DataNascimento{};
    std::int32_t Sexo{};

    JSON_TRANSFER_CLASS(TCadastroClientePontuacaoPeso, "uTipo", (),
        (CPF, Nome, Celular, Telefone, Documento, Email, Cidade, DataNascimento, Sexo),
        (),
        ())
};

// Result of a tax-registry look-up of a CPF.
class TPessoaReceitaFederal {
public:
    TPessoaReceitaFederal();

    std::int32_t PersonId{};
    std::string Name;
    std::string Ni;
    rtl::TDateTime BirthDate{};
    rtl::TDateTime ConsultationDate{};
    rtl::TDateTime Deceased{};
    std::shared_ptr<TPessoaReceitaFederalSituation> Situation;

    JSON_TRANSFER_CLASS(TPessoaReceitaFederal, "uTipo", (),
        (PersonId, Name, Ni, BirthDate, ConsultationDate, Deceased, Situation),
        (),
        ())
};

// Registration situation inside that result.
class TPessoaReceitaFederalSituation {
public:
    std::string Code;
    std::string Description;

    JSON_TRANSFER_CLASS(TPessoaReceitaFederalSituation, "uTipo", (),
        (Code, Description),
        (),
        ())
};

// Company data printed on a ticket copy.
class TPessoaEmpresa {
public:
    std::string Nome;
    std::string NomeUsual;
    std::string CNPJ;
    std::string InscEstadual;
    std::string Endereco;
    std::string Complemento;
    std::int32_t Numero{};
    std::string Bairro;
    std::string Telefone;
    std::string CEP;
    std::string Cidade;
    std::string UF;
    std::string UF_Sigla;

    JSON_TRANSFER_CLASS(TPessoaEmpresa, "uTipo", (),
        (Nome, NomeUsual, CNPJ, InscEstadual, Endereco, Complemento, Numero, Bairro, Telefone, CEP, Cidade, UF,
         UF_Sigla),
        (),
        ())
};

// Data of a second copy of a ticket.
class TSegundaViaBilhete {
public:
    TSegundaViaBilhete();

    JSON_PROPERTY(double, Total)
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, ALP_Id)
    JSON_PROPERTY(std::string, Prefixo)
    JSON_PROPERTY(std::string, FormasDePagamento)
    JSON_PROPERTY(std::shared_ptr<TPessoaEmpresa>, PessoaEmpresa)
    JSON_PROPERTY(std::shared_ptr<TMSGPA50>, DadosPassagem)
    JSON_PROPERTY(std::shared_ptr<TMSGPA50>, DadosPassagemSubstituida)

private:
    double FTotal{};
    std::int32_t FVenda_Id{};
    std::int32_t FALP_Id{};
    std::string FPrefixo;
    std::string FFormasDePagamento;
    std::shared_ptr<TPessoaEmpresa> FPessoaEmpresa;
    std::shared_ptr<TMSGPA50> FDadosPassagem;
    std::shared_ptr<TMSGPA50> FDadosPassagemSubstituida;

    JSON_TRANSFER_CLASS(TSegundaViaBilhete, "uTipo", (),
        (),
        (),
        (FTotal, FVenda_Id, FALP_Id, FPrefixo, FFormasDePagamento, FPessoaEmpresa, FDadosPassagem,
         FDadosPassagemSubstituida))
};

// Fiscal printer (ECF) of a cashier.
class TECF {
public:
    std::string Empresa_Codigo;
    std::string Serial;
    std::string PortaSerial;
    std::string ModeloBilhete;
    std::int32_t NumeroBilhete{};
    std::string SerieBilhete;
    std::int32_t PDV{};

    JSON_TRANSFER_CLASS(TECF, "uTipo", (),
        (Empresa_Codigo, Serial, PortaSerial, ModeloBilhete, NumeroBilhete, SerieBilhete, PDV),
        (),
        ())
};

// One general-report item of a fiscal printer.
class TECFItem_RG {
public:
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::string, COO)
    JSON_PROPERTY(std::string, CCF)
    JSON_PROPERTY(std::string, TipoDocumento)
    JSON_PROPERTY(double, Valor)
    JSON_PROPERTY(double, Totalizador)
    JSON_PROPERTY(std::string, GRG)
    JSON_PROPERTY(std::string, CRO)
    JSON_PROPERTY(std::string, CDC)
    JSON_PROPERTY(std::string, GNF)
    JSON_PROPERTY(std::string, CRZ)
    JSON_PROPERTY(std::string, Agencia)
    JSON_PROPERTY(std::string, COOCancelado)
    JSON_PROPERTY(std::string, CCFCancelado)
    JSON_PROPERTY(std::string, NumeroFabricacaoECF)
    JSON_PROPERTY_FIELD(bool, TemVinculo, FVinculo)
    JSON_PROPERTY(std::string, COOVinculo)
    JSON_PROPERTY(std::string, CCFVinculo)

private:
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    std::string FCOO;
    std::string FCCF;
    std::string FTipoDocumento;
    double FValor{};
    double FTotalizador{};
    std::string FGRG;
    std::string FCRO;
    std::string FCDC;
    std::string FGNF;
    std::string FCRZ;
    std::string FAgencia;
    std::string FCOOCancelado;
    std::string FCCFCancelado;
    std::string FNumeroFabricacaoECF;
    bool FVinculo{};
    std::string FCOOVinculo;
    std::string FCCFVinculo;

    JSON_TRANSFER_CLASS(TECFItem_RG, "uTipo", (),
        (),
        (),
        (FDataRegistro, FHoraRegistro, FCOO, FCCF, FTipoDocumento, FValor, FTotalizador, FGRG, FCRO, FCDC, FGNF,
         FCRZ, FAgencia, FCOOCancelado, FCCFCancelado, FNumeroFabricacaoECF, FVinculo, FCOOVinculo, FCCFVinculo))
};

// Fiscal printer counters sent by the client.
class TZuDadosECF {
public:
    JSON_PROPERTY(std::int32_t, ECFReducaoZ_Id)
    JSON_PROPERTY(rtl::TDateTime, DataEmissao)
    JSON_PROPERTY(rtl::TDateTime, HoraEmissao)
    JSON_PROPERTY(rtl::TDateTime, DataMovimento)
    JSON_PROPERTY(double, VendaBrutaDiaria)
    JSON_PROPERTY(double, TotalizadorParcial)
    JSON_PROPERTY(double, ValorAcumulado)
    JSON_PROPERTY(std::int32_t, ParametrosECF_ISSQN)
    JSON_PROPERTY_FIELD(std::string, NumeroFabricacaoECF, FNumeroFabricacao)
    JSON_PROPERTY(std::string, CBP)
    JSON_PROPERTY(std::string, CRZ)
    JSON_PROPERTY(std::string, COO)
    JSON_PROPERTY(std::string, COOVinculado)
    JSON_PROPERTY(std::string, CCF)
    JSON_PROPERTY(std::string, COOCancelado)
    JSON_PROPERTY(std::string, CCFCancelado)
    JSON_PROPERTY(std::string, CRO)
    JSON_PROPERTY_FIELD(std::string, MFDAdicional, FMFAdicional)
    JSON_PROPERTY(std::string, Aliquota)
    JSON_PROPERTY(std::string, NumeroOrdemUsuario)
    JSON_PROPERTY(std::string, GRG)
    JSON_PROPERTY(std::string, GNF)
    JSON_PROPERTY(double, ValorCancelado)
    JSON_PROPERTY(bool, VendaCartao)
    JSON_PROPERTY(std::int32_t, NF)
    JSON_PROPERTY(bool, ModoEmRede)
    JSON_PROPERTY(std::int32_t, PDV)
    JSON_PROPERTY(std::int32_t, Passagem_Id)

private:
    std::int32_t FECFReducaoZ_Id{};
    rtl::TDateTime FDataEmissao{};
    rtl::TDateTime FHoraEmissao{};
    rtl::TDateTime FDataMovimento{};
    double FVendaBrutaDiaria{};
    double FTotalizadorParcial{};
    double FValorAcumulado{};
    std::int32_t FParametrosECF_ISSQN{};
    std::string FNumeroFabricacao;
    std::string FCBP;
    std::string FCRZ;
    std::string FCOO;
    std::string FCOOVinculado;
    std::string FCCF;
    std::string FCOOCancelado;
    std::string FCCFCancelado;
    std::string FCRO;
    std::string FMFAdicional;
    std::string FAliquota;
    std::string FNumeroOrdemUsuario;
    std::string FGRG;
    std::string FGNF;
    double FValorCancelado{};
    bool FVendaCartao{};
    std::int32_t FNF{};
    bool FModoEmRede{};
    std::int32_t FPDV{};
    std::int32_t FPassagem_Id{};

    JSON_TRANSFER_CLASS(TZuDadosECF, "uTipo", (),
        (),
        (),
        (FECFReducaoZ_Id, FDataEmissao, FHoraEmissao, FDataMovimento, FVendaBrutaDiaria, FTotalizadorParcial,
         FValorAcumulado, FParametrosECF_ISSQN, FNumeroFabricacao, FCBP, FCRZ, FCOO, FCOOVinculado, FCCF,
         FCOOCancelado, FCCFCancelado, FCRO, FMFAdicional, FAliquota, FNumeroOrdemUsuario, FGRG, FGNF,
         FValorCancelado, FVendaCartao, FNF, FModoEmRede, FPDV, FPassagem_Id))
};

// Filter of the printed-form stock.
class TConsEstoqueIntervalo {
public:
    std::string Seccionamento_Codigo;
    std::string Funcionario_Codigo;
    std::string Produto_Codigo;
    bool Utilizado{};
    bool UtilizadoSet{};
    bool Cancelado{};
    bool CanceladoSet{};
    bool Destruido{};
    bool DestruidoSet{};
    bool EmTransito{};
    bool EmTransitoSet{};
    bool Extraviado{};
    bool ExtraviadoSet{};
    std::string Tipo;

    JSON_TRANSFER_CLASS(TConsEstoqueIntervalo, "uTipo", (),
        (Seccionamento_Codigo, Funcionario_Codigo, Produto_Codigo, Utilizado, UtilizadoSet, Cancelado,
         CanceladoSet, Destruido, DestruidoSet, EmTransito, EmTransitoSet, Extraviado, ExtraviadoSet, Tipo),
        (),
        ())
};

// Filter of printed-form remittances.
class TRemessaEstoqueClass {
public:
    std::string Agencia_Codigo;
    std::int32_t Confirmada{};
    std::int32_t Estornada{};
    std::string AgenteOrigem_Codigo;
    std::string AgenteDestino_Codigo;
    std::string Agencia_Origem_Codigo;
    std::string Agencia_Destino_Codigo;
    rtl::TDateTime DataRemessaInicial{};
    rtl::TDateTime DataRemessaFinal{};
    std::int32_t Recebido{};
    rtl::TDateTime DataRecInicial{};
    rtl::TDateTime DataRecFinal{};

    JSON_TRANSFER_CLASS(TRemessaEstoqueClass, "uTipo", (),
        (Agencia_Codigo, Confirmada, Estornada, AgenteOrigem_Codigo, AgenteDestino_Codigo,
         Agencia_Origem_Codigo, Agencia_Destino_Codigo, DataRemessaInicial, DataRemessaFinal, Recebido,
         DataRecInicial, DataRecFinal),
        (),
        ())
};

// Filter of the agency boarding list.
class TConsultaEmbarqueAgencia {
public:
    std::string Embarque_Codigo;
    std::string Linha_Codigo;
    std::string Horario_Sentido;
    rtl::TDateTime Viagem_DataSaida{};
    std::string Viagem_HoraSaida;
    rtl::TDateTime Viagem_DataViagem{};
    bool SomenteNaoEmbarcadaApp{};
    std::int32_t Usuario_Id{};

    JSON_TRANSFER_CLASS(TConsultaEmbarqueAgencia, "uTipo", (),
        (Embarque_Codigo, Linha_Codigo, Horario_Sentido, Viagem_DataSaida, Viagem_HoraSaida, Viagem_DataViagem,
         SomenteNaoEmbarcadaApp, Usuario_Id),
        (),
        ())
};

// Baggage tag of a boarding item.
class TConsultaEmbarqueItemBagagem {
public:
    std::int32_t Id{};
    std::int32_t Embarque_Id{};
    std::int32_t EmbarqueItem_Id{};
    std::int32_t EmbarqueItemBagagem_Id{};
    std::int32_t Passagem_Id{};
    std::string Empresa;
    std::string Serie;
    std::string Modelo;
    std::int32_t Numero{};
    std::int32_t EmbarqueUsuario_Id{};
    rtl::TDateTime EmbarqueDataHora{};
    std::int32_t DesembarqueUsuario_Id{};
    rtl::TDateTime DesembarqueDataHora{};
    bool OffLine{};
    std::string Linha_Codigo;
    std::string Linha_Sentido;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string DadosAntigo_Empresa;
    std::string DadosAntigo_Modelo;
    std::string DadosAntigo_Serie;
    std::int32_t DadosAntigo_Numero{};

    JSON_TRANSFER_CLASS(TConsultaEmbarqueItemBagagem, "uTipo", (),
        (Id, Embarque_Id, EmbarqueItem_Id, EmbarqueItemBagagem_Id, Passagem_Id, Empresa, Serie, Modelo, Numero,
         EmbarqueUsuario_Id, EmbarqueDataHora, DesembarqueUsuario_Id, DesembarqueDataHora, OffLine,
         Linha_Codigo, Linha_Sentido, DataSaida, HoraSaida, DadosAntigo_Empresa, DadosAntigo_Modelo,
         DadosAntigo_Serie, DadosAntigo_Numero),
        (),
        ())
};

// Answer of an electronic boarding-fee ticket.
class TRespostaEmbarqueVirtual {
public:
    std::string Erro;
    std::string Bilhete;
    std::int32_t Codigo{};
    std::string Mensagem;
    std::string TarifaDescricao;
    bool Ok{};

    JSON_TRANSFER_CLASS(TRespostaEmbarqueVirtual, "uTipo", (),
        (Erro, Bilhete, Codigo, Mensagem, TarifaDescricao, Ok),
        (),
        ())
};

// Filter of the vehicles-in-transit query.
class TConsultaCarroTransito {
public:
    std::int32_t Ordem{};
    std::int32_t TipoPeriodo{};
    std::string Seccionamento_Codigo;
    std::string DataInicial;
    std::string DataFinal;
    std::string Linha_Codigo;
    std::string Horario_Sentido;
    std::string Viagem_DataSaida;
    std::string Viagem_HoraSaida;
    std::string Viagem_MapaViagem;
    std::string Viagem_MapaEletronico;
    std::string Viagem_Tipo;
    std::string Viagem_Intermediaria;
    std::string Veiculo_Codigo;
    std::string Cobrador_Codigo;
    std::string Motorista_Codigo;
    bool ReceitaTotal{};

    JSON_TRANSFER_CLASS(TConsultaCarroTransito, "uTipo", (),
        (Ordem, TipoPeriodo, Seccionamento_Codigo, DataInicial, DataFinal, Linha_Codigo, Horario_Sentido,
         Viagem_DataSaida, Viagem_HoraSaida, Viagem_MapaViagem, Viagem_MapaEletronico, Viagem_Tipo,
         Viagem_Intermediaria, Veiculo_Codigo, Cobrador_Codigo, Motorista_Codigo, ReceitaTotal),
        (),
        ())
};

// Record of a vehicle in transit at one stop.
class TDigitacaoCarro {
public:
    std::int32_t Id{};
    std::int32_t Viagem_Id{};
    std::int32_t ViagemItem_Id{};
    std::int32_t Pessoa_Id_Agente{};
    std::int32_t Pessoa_Id_Agente2{};
    std::string Seccionamento_Codigo;
    rtl::TDateTime DataRegistro{};
    rtl::TDateTime HoraRegistro{};
    rtl::TDateTime DataChegada{};
    rtl::TDateTime HoraChegada{};
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::int32_t PassChegada{};
    std::int32_t PassSaida{};
    std::int32_t PassEmbarque{};
    std::int32_t PassDesembarque{};
    std::string Obs;
    std::string MotivoAtraso;
    std::int32_t MotivoAtraso_Id{};
    std::string MotivoAtraso_Descricao;
    bool eImportado{};

    JSON_TRANSFER_CLASS(TDigitacaoCarro, "uTipo", (),
        (Id, Viagem_Id, ViagemItem_Id, Pessoa_Id_Agente, Pessoa_Id_Agente2, Seccionamento_Codigo, DataRegistro,
         HoraRegistro, DataChegada, HoraChegada, DataSaida, HoraSaida, PassChegada, PassSaida, PassEmbarque,
         PassDesembarque, Obs, MotivoAtraso, MotivoAtraso_Id, MotivoAtraso_Descricao, eImportado),
        (),
        ())
};

// Database connection description returned by the monitor module.
class TConexaoBanco {
public:
    std::string Endereco;
    std::string Banco;
    std::int32_t Porta{};
    std::string Usuario;

    JSON_TRANSFER_CLASS(TConexaoBanco, "uTipo", (),
        (Endereco, Banco, Porta, Usuario),
        (),
        ())
};

// Server and client versions returned by the monitor module.
class TDadosVersaoDatasnap {
public:
    std::string VersaoServidor;
    std::string VersaoCliente;

    JSON_TRANSFER_CLASS(TDadosVersaoDatasnap, "uTipo", (),
        (VersaoServidor, VersaoCliente),
        (),
        ())
};

// A validity period.
class TVigencia {
public:
    std::int32_t Id{};
    rtl::TDateTime DataInicial{};
    rtl::TDateTime HoraInicial{};
    std::string ObsInicial;
    rtl::TDateTime DataFinal{};
    rtl::TDateTime HoraFinal{};
    std::string ObsFinal;

    JSON_TRANSFER_CLASS(TVigencia, "uTipo", (),
        (Id, DataInicial, HoraInicial, ObsInicial, DataFinal, HoraFinal, ObsFinal),
        (),
        ())
};

// A kind of RMD, code and description.
class TTipoRmd {
public:
    std::string Codigo;
    std::string Descricao;

    JSON_TRANSFER_CLASS(TTipoRmd, "uTipo", (),
        (Codigo, Descricao),
        (),
        ())
};

// An e-mail to queue in the outbox table; the caller appends the body to Mensagem, a text builder
// (in JSON the runtime's TStringBuilder object).
class TEnviarEmail {
public:
    std::string Remetente;
    std::string Destinatario;
    std::string Assunto;
    rtl::TStringBuilder Mensagem; // the body, built up line by line

    JSON_TRANSFER_CLASS(TEnviarEmail, "uTipo", (),
        (Remetente, Destinatario, Assunto, Mensagem),
        (),
        ())
};

// A connected point-of-sale client as the service lists it.
class TConexaoDataSnap {
public:
    JSON_PROPERTY(std::int32_t, TerminalId)
    JSON_PROPERTY(std::string, Sessao)
    JSON_PROPERTY(std::string, IP)
    JSON_PROPERTY(std::string, Estacao)
    JSON_PROPERTY(std::string, Versao)
    JSON_PROPERTY(std::string, SeccionamentoCodigo)
    JSON_PROPERTY(std::string, VersaoSO)

private:
    std::int32_t FTerminalId{};
    std::string FSessao;
    std::string FIP;
    std::string FEstacao;
    std::string FVersao;
    std::string FSeccionamentoCodigo;
    std::string FVersaoSO;

    JSON_TRANSFER_CLASS(TConexaoDataSnap, "uTipo", (),
        (),
        (),
        (FTerminalId, FSessao, FIP, FEstacao, FVersao, FSeccionamentoCodigo, FVersaoSO))
};
