#pragma once
// Schedule search, seat marking and seat confirmation requests, with the schedule rows they refer to.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uBaseObject.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Pessoa.h"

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

// Fields 1 to 50 of THorarioConfirmarFastPrecificacao (a described list holds at most 52 names), and of
// its V2 and V3, which carry the same fields.
struct THorarioConfirmarFastPrecificacao_1 {
    THorarioConfirmarFastPrecificacao_1(); // creates the nested objects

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

// Fields 1 to 50 of THorarioConfirmarFastPrecificacaoV2: the same as the first generation's.
using THorarioConfirmarFastPrecificacaoV2_1 = THorarioConfirmarFastPrecificacao_1;

} // namespace transfer_fields

// Priced single-seat confirmation request.
class THorarioConfirmarFastPrecificacaoV2
    : public TZuBaseObject, public transfer_fields::THorarioConfirmarFastPrecificacaoV2_1 {
public:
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

// Fields 1 to 50 of THorarioConfirmarFastPrecificacaoV3: the same as the first generation's.
using THorarioConfirmarFastPrecificacaoV3_1 = THorarioConfirmarFastPrecificacao_1;

} // namespace transfer_fields

// Priced single-seat confirmation request with the fare class.
class THorarioConfirmarFastPrecificacaoV3
    : public TZuBaseObject, public transfer_fields::THorarioConfirmarFastPrecificacaoV3_1 {
public:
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
