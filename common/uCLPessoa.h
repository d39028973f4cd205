#pragma once
// Transfer classes of the unit uCLPessoa (people, employees) and the CPF, CNPJ and e-mail checks.
#include "platform/json/Transfer.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TPessoaFisica;
class TPessoaJuridica;

enum TTipoPessoa { tpFisica, tpJuridica };
BOOST_DESCRIBE_ENUM(TTipoPessoa, tpFisica, tpJuridica)

// A person (natural or legal) with the data of either kind.
class TPessoa {
public:
    TPessoa();

    std::int32_t Id{};
    std::string Nome;
    std::string NomeUsual;
    std::string Telefone1;
    std::string Telefone2;
    std::string Telefone3;
    std::string Email;
    TTipoPessoa Tipo{};
    std::shared_ptr<TPessoaFisica> Fisica;
    std::shared_ptr<TPessoaJuridica> Juridica;

    JSON_TRANSFER_CLASS(TPessoa, "uCLPessoa", (),
        (Id, Nome, NomeUsual, Telefone1, Telefone2, Telefone3, Email, Tipo, Fisica, Juridica),
        (),
        ())
};

// Natural-person data.
class TPessoaFisica {
public:
    std::int32_t Id{};
    std::string Nome;
    std::string NomeUsual;
    std::string CPF;
    std::string RG;
    std::string Orgao_RG;

    JSON_TRANSFER_CLASS(TPessoaFisica, "uCLPessoa", (),
        (Id, Nome, NomeUsual, CPF, RG, Orgao_RG),
        (),
        ())
};

// Legal-person data.
class TPessoaJuridica {
public:
    std::int32_t Id{};
    std::string RazaoSocial;
    std::string NomeFantasia;
    std::string CNPJ;
    std::string InscEst;
    rtl::TDateTime DataRegistro{};

    JSON_TRANSFER_CLASS(TPessoaJuridica, "uCLPessoa", (),
        (Id, RazaoSocial, NomeFantasia, CNPJ, InscEst, DataRegistro),
        (),
        ())
};

// An employee.
class TPessoaFuncionario {
public:
    std::int32_t Id{};
    std::string Nome;
    std::string NomeUsual;
    std::string Codigo;
    std::string CodigoSAT;
    std::string TipoRMD;

    JSON_TRANSFER_CLASS(TPessoaFuncionario, "uCLPessoa", (),
        (Id, Nome, NomeUsual, Codigo, CodigoSAT, TipoRMD),
        (),
        ())
};


// ---- Document checks ------------------------------------------------------------------------

// Weighted sum of the digits taken from the right: the rightmost digit has weight C, each next one
// to the left one more, and after a digit of weight B the next has weight A again. A character
// that is not a digit raises EConvertError.
std::int32_t SomaPesos(std::string_view digitos, std::int32_t A, std::int32_t B, std::int32_t C);
// Check digit of SomaPesos: r = sum mod 11; 11 - r when r is more than 1, otherwise 0.
std::int32_t DigitoModulo11(std::string_view digitos, std::int32_t A, std::int32_t B, std::int32_t C);
// True for exactly 11 digits, not one digit repeated, with both check digits right. Separators are
// not removed: callers strip "." and "-" first (ApenasNumeros). Never raises.
bool ValidarCPF(std::string_view texto);
// The same for a CNPJ: exactly 14 digits, not one digit repeated, both check digits of modulo 11
// with the weights 2 to 9 from the right. Never raises.
bool ValidarCNPJ(std::string_view texto);
// True for a syntactically valid e-mail address: a local part of plain words joined by single dots
// or of quoted strings, "@", and a domain of at least two labels of letters, digits and inner
// hyphens. Never raises.
bool ValidarEmail(std::string_view texto);
