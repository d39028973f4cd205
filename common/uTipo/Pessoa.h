#pragma once
// People and passes: passengers and customers with their youth, senior and student data, free passes,
// registration scores and the tax-registry look-up.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"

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
