// TSMEvento: special passes (free passes "Normal", passes for auditors and agents, passes for people
// with disabilities "Deficiente"), their companions and vehicle categories.
//
// A pass is current when it is confirmed and one of its validity periods, not cancelled, covers
// today. Three look-up shapes:
//   - by number (NumeroPessoaPasseSetText): one row per current period, no situation condition;
//   - free and auditor passes: one row per pass, current situation "Normal", the categories joined
//     with commas;
//   - disability passes: current situation "Normal", one row per period that makes the pass valid,
//     with the companion and boarding-assistance flags.
#include "host/uPasse.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The pass's current situation: its situation row with the highest Id.
const std::string kSituacao = "(SELECT PessoaPasseSituacao.Situacao FROM PessoaPasseSituacao"
                              " WHERE PessoaPasseSituacao.PessoaPasse_Id = PessoaPasse.Id"
                              " ORDER BY PessoaPasseSituacao.Id DESC LIMIT 1)";

// The category codes of the pass's vehicle types, joined with commas.
const std::string kCategorias = "(SELECT GROUP_CONCAT(TipoVeiculo.CategoriaSAT ORDER BY PessoaPasseCategoria.Id)"
                                " FROM PessoaPasseCategoria"
                                " JOIN TipoVeiculo ON TipoVeiculo.Id = PessoaPasseCategoria.TipoVeiculo_Id"
                                " WHERE PessoaPasseCategoria.PessoaPasse_Id = PessoaPasse.Id)";

// The pass with its beneficiary (and the beneficiary's natural-person row) and its institution.
const std::string kOrigem = " FROM PessoaPasse"
                            " JOIN Pessoa AS Beneficiario ON Beneficiario.Id = PessoaPasse.Pessoa_Id_Beneficiario"
                            " LEFT JOIN PessoaFisica AS BeneficiarioDados ON BeneficiarioDados.Pessoa_Id = Beneficiario.Id"
                            " LEFT JOIN Pessoa AS Instituicao ON Instituicao.Id = PessoaPasse.Pessoa_Id_Instituicao";

// One row per current period of the pass (a pass with two comes twice).
std::string PeriodosVigentes()
{
    return " JOIN PessoaPasseVigencia ON PessoaPasseVigencia.PessoaPasse_Id = PessoaPasse.Id"
           " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
           " WHERE PessoaPasse.Confirmado = 1 AND " +
           host::CondicaoVigente();
}

// The pass has a current period (one row per pass).
std::string TemPeriodoVigente()
{
    return "EXISTS(SELECT 1 FROM PessoaPasseVigencia JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id"
           " WHERE PessoaPasseVigencia.PessoaPasse_Id = PessoaPasse.Id AND " +
           host::CondicaoVigente() + ")";
}

// An optional argument of the number-and-document look-ups: blank binds NULL, which drops its
// condition ("(:Nome IS NULL OR coluna = :Nome)").
rtl::Variant Opcional(const std::string& valor) { return rtl::Trim(valor).empty() ? rtl::Variant(rtl::Null) : rtl::Variant(valor); }

std::string CondicaoOpcional(const std::string& parametro, const std::string& coluna)
{
    return " AND (:" + parametro + " IS NULL OR " + coluna + " = :" + parametro + ")";
}

// ---- Free passes and passes for auditors and agents ------------------------------------------------

// The columns and tables; the birth date of a beneficiary without one reads as nascimentoNulo.
std::string PasseLivre(const std::string& nascimentoNulo)
{
    return "SELECT DISTINCT PessoaPasse.Id, PessoaPasse.Numero, PessoaPasse.Tipo, Beneficiario.Id AS Pessoa_Id,"
           " Beneficiario.Nome, BeneficiarioDados.CPF, IFNULL(BeneficiarioDados.RG, 0) AS RG,"
           " IFNULL(DATE_FORMAT(BeneficiarioDados.DataNascimento, '%d/%m/%Y'), " +
           nascimentoNulo +
           ") AS DataNascimento,"
           " IFNULL(PessoaEndereco.Localidade_Id, 0) AS Localidade_Id, Localidade.Nome AS LocalidadeDescricao,"
           " IFNULL(Instituicao.Id, 0) AS Instituicao_Id, Instituicao.Nome AS Instituicao_Nome,"
           " Instituicao.NomeUsual AS Instituicao_NomeUsual, Beneficiario.Telefone1 AS Telefone,"
           " Beneficiario.Telefone3 AS Celular, Beneficiario.Email, " +
           kSituacao + " AS Situacao, " + kCategorias + " AS Categoria" + kOrigem +
           " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Beneficiario.Id AND PessoaEndereco.Tipo = 'Residencial'"
           " LEFT JOIN Localidade ON Localidade.Id = PessoaEndereco.Localidade_Id"
           " WHERE PessoaPasse.Tipo = :Tipo AND PessoaPasse.Confirmado = 1 AND " +
           TemPeriodoVigente() + " AND " + kSituacao + " = 'Normal'";
}

const char* const kNormal = "Normal";
const char* const kAuditores = "Auditores e agentes";
const char* const kDeficiente = "Deficiente";
const char* const kNascimentoZero = "0";
const char* const kNascimentoNulo = "NULL";

// ---- Passes for people with disabilities -----------------------------------------------------------

// The columns; digital adds the digital-pass flag and its text after Email.
std::string PasseDeficiente(bool digital)
{
    return "SELECT PessoaPasse.Id, PessoaPasse.Numero, PessoaPasse.Tipo, Beneficiario.Id AS Pessoa_Id,"
           " Beneficiario.Nome, BeneficiarioDados.CPF, BeneficiarioDados.RG, Instituicao.Id AS Instituicao_Id,"
           " Instituicao.Nome AS Instituicao_Nome, Instituicao.NomeUsual AS Instituicao_NomeUsual,"
           " Beneficiario.Telefone1 AS Telefone, Beneficiario.Telefone3 AS Celular, Beneficiario.Email, " +
           std::string(digital ? "PessoaPasse.PasseLivreDigital,"
                                 " IF(PessoaPasse.PasseLivreDigital, 'SIM', 'NÃO') AS ePasseLivreDigital, "
                               : "") +
           kSituacao +
           " AS Situacao, IF(PessoaPasse.ObrigatorioAcompanhante, 1, 0) AS ObrigatorioAcompanhante,"
           " IFNULL(PessoaPasse.NecessidadeDeAuxilioNoEmbarque, 99) AS InformarMobilidade,"
           " IF(PessoaPasse.NecessidadeDeAuxilioNoEmbarque, 1, 0) AS NecessidadeDeAuxilioNoEmbarque,"
           " IF(PessoaPasse.TipoDeAuxilioNoEmbarque, 1, 0) AS TipoDeAuxilioNoEmbarque, " +
           kCategorias + " AS Categoria" + kOrigem;
}

std::string PasseDeficienteNormal() { return " AND PessoaPasse.Tipo = :Tipo AND " + kSituacao + " = 'Normal'"; }

// The document look-ups' validity: confirmed, and digital, or with no period that can be joined (a
// cancelled period is not), or with a joined period covering today. One row per joined period that
// passes.
std::string PasseDeficienteDocumento()
{
    return PasseDeficiente(true) +
           " LEFT JOIN (PessoaPasseVigencia JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id)"
           " ON PessoaPasseVigencia.PessoaPasse_Id = PessoaPasse.Id"
           " AND NOT EXISTS(SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)"
           " WHERE PessoaPasse.Confirmado = 1"
           " AND (PessoaPasse.PasseLivreDigital = 1 OR Vigencia.Id IS NULL OR " +
           host::CondicaoVigente() + ")" + PasseDeficienteNormal();
}

} // namespace

rtl::Variant TSMEvento::NumeroPessoaPasseSetText(const std::string& Numero)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT PessoaPasse.Id, PessoaPasse.Numero, PessoaPasse.Tipo, Beneficiario.Id AS Pessoa_Id, Beneficiario.Nome,"
        " BeneficiarioDados.CPF, BeneficiarioDados.RG, Instituicao.Id AS Instituicao_Id,"
        " Instituicao.Nome AS Instituicao_Nome, Instituicao.NomeUsual AS Instituicao_NomeUsual,"
        " IFNULL(Beneficiario.Telefone1, Beneficiario.Telefone3) AS Telefone, " +
            kSituacao + " AS Situacao" + kOrigem + PeriodosVigentes() +
            " AND PessoaPasse.Tipo = :Tipo AND PessoaPasse.Numero = :Numero ORDER BY PessoaPasse.Id",
        {{"Tipo", std::string(kNormal)}, {"Numero", Numero}});
}

rtl::Variant TSMEvento::VerificarPasseLivreSetText(const std::string& Numero)
{
    return KorvaneServidor->ResultOleVariant(
        PasseLivre(kNascimentoZero) + " AND PessoaPasse.Numero = :Numero ORDER BY PessoaPasse.Id",
        {{"Tipo", std::string(kNormal)}, {"Numero", Numero}});
}

rtl::Variant TSMEvento::VerificarPasseAuditoresSetText(const std::string& Numero)
{
    return KorvaneServidor->ResultOleVariant(
        PasseLivre(kNascimentoNulo) + " AND PessoaPasse.Numero = :Numero ORDER BY PessoaPasse.Id",
        {{"Tipo", std::string(kAuditores)}, {"Numero", Numero}});
}

rtl::Variant TSMEvento::VerificarPasseLivreNumeroCPFSetText(const std::string& sNumero, const std::string& sCpf)
{
    auto q = Abrir(R,
                   PasseLivre(kNascimentoZero) + CondicaoOpcional("Numero", "PessoaPasse.Numero") +
                       CondicaoOpcional("CPF", "BeneficiarioDados.CPF") + " ORDER BY PessoaPasse.Id",
                   {{"Tipo", std::string(kNormal)}, {"Numero", Opcional(sNumero)}, {"CPF", Opcional(sCpf)}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Variant TSMEvento::VerificarPasseAuditoresNumeroCPFSetText(const std::string& sNumero, const std::string& sCpf)
{
    auto q = Abrir(R,
                   PasseLivre(kNascimentoNulo) + CondicaoOpcional("Numero", "PessoaPasse.Numero") +
                       CondicaoOpcional("CPF", "BeneficiarioDados.CPF") + " ORDER BY PessoaPasse.Id",
                   {{"Tipo", std::string(kAuditores)}, {"Numero", Opcional(sNumero)}, {"CPF", Opcional(sCpf)}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Variant TSMEvento::VerificarPasseDeficienteSetText(const std::string& Numero)
{
    return KorvaneServidor->ResultOleVariant(PasseDeficiente(false) + PeriodosVigentes() + PasseDeficienteNormal() +
                                                 " AND PessoaPasse.Numero = :Numero ORDER BY PessoaPasse.Id",
                                             {{"Tipo", std::string(kDeficiente)}, {"Numero", Numero}});
}

rtl::Variant TSMEvento::VerificarPasseDeficienteDocumentoSetText(const std::string& sCPF, const std::string& sNumero)
{
    auto q = Abrir(R,
                   PasseDeficienteDocumento() + CondicaoOpcional("CPF", "BeneficiarioDados.CPF") +
                       CondicaoOpcional("Numero", "PessoaPasse.Numero") + " ORDER BY PessoaPasse.Id",
                   {{"Tipo", std::string(kDeficiente)}, {"CPF", Opcional(sCPF)}, {"Numero", Opcional(sNumero)}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Variant TSMEvento::VerificarPasseDeficientePessoaId(std::int32_t iPessoa_Id)
{
    auto q = Abrir(R,
                   PasseDeficienteDocumento() +
                       " AND PessoaPasse.Pessoa_Id_Beneficiario = :Pessoa_Id ORDER BY PessoaPasse.Id DESC LIMIT 1",
                   {{"Tipo", std::string(kDeficiente)}, {"Pessoa_Id", iPessoa_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

rtl::Variant TSMEvento::VerificarPasseAcompanhanteSetText(const std::string& PessoaPasse_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT Id, Nome FROM PessoaPasseAcompanhante WHERE PessoaPasse_Id = :PessoaPasse_Id ORDER BY Nome",
        {{"PessoaPasse_Id", PessoaPasse_Id}});
}

rtl::Variant TSMEvento::PessoaPasseCategoria(std::int32_t pPessoaPasse_Id)
{
    return KorvaneServidor->ResultOleVariant(
        "SELECT PessoaPasseCategoria.Id, TipoVeiculo.CategoriaSAT, TipoVeiculo.Descricao_Empresa"
        " FROM PessoaPasseCategoria"
        " LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = PessoaPasseCategoria.TipoVeiculo_Id"
        " WHERE PessoaPasseCategoria.PessoaPasse_Id = :PessoaPasse_Id ORDER BY PessoaPasseCategoria.Id",
        {{"PessoaPasse_Id", pPessoaPasse_Id}});
}

// One statement in the write connection's own commit mode. The second flag off stores 2.
void TSMEvento::AtualizarPessoaPasseDeficiente(std::int32_t pPessoaPasse_Id, bool eNecessitaDeAuxilioNoEmbarque,
                                               bool eTipoDeAuxilioNoEmbarque)
{
    auto q = KorvaneServidor->CriarADQueryGravacao();
    q->SetSQL("UPDATE PessoaPasse SET NecessidadeDeAuxilioNoEmbarque = :Necessidade,"
              " TipoDeAuxilioNoEmbarque = :TipoAuxilio WHERE Id = :Id");
    db::AssignParams(q->Params(), {{"Necessidade", eNecessitaDeAuxilioNoEmbarque ? 1 : 0},
                                   {"TipoAuxilio", eTipoDeAuxilioNoEmbarque ? 1 : 2},
                                   {"Id", pPessoaPasse_Id}});
    q->ExecSQL();
}
