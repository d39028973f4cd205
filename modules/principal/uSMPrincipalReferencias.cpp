// TSMPrincipal: reference look-ups of agencies, companies, lines and tax numbers.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/principal/PrincipalSql.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

const char* const kSeccionamentoNaoEncontrado = "Seccionamento não encontrado";
const char* const kEmpresaNaoCadastrada = "Empresa não cadastrada ou indisponível: %s";

// A company's person by its company code.
const std::string kEmpresaPessoa = " FROM PessoaEmpresa JOIN Pessoa ON Pessoa.Id = PessoaEmpresa.Pessoa_Id"
                                   " WHERE PessoaEmpresa.Codigo = :Codigo";

// The states and countries of two agencies' towns.
const std::string kTipoLinha =
    "SELECT LocalidadeOrigem.UF_Id AS UF_Id_Origem, PaisRegiaoOrigem.Pais_Id AS Pais_Id_Origem,"
    " LocalidadeDestino.UF_Id AS UF_Id_Destino, PaisRegiaoDestino.Pais_Id AS Pais_Id_Destino"
    " FROM (Seccionamento AS Origem, Seccionamento AS Destino)"
    " JOIN Localidade AS LocalidadeOrigem ON LocalidadeOrigem.Id = Origem.Localidade_Id"
    " JOIN UF AS UFOrigem ON UFOrigem.Id = LocalidadeOrigem.UF_Id"
    " JOIN PaisRegiao AS PaisRegiaoOrigem ON PaisRegiaoOrigem.Id = UFOrigem.PaisRegiao_Id"
    " JOIN Localidade AS LocalidadeDestino ON LocalidadeDestino.Id = Destino.Localidade_Id"
    " JOIN UF AS UFDestino ON UFDestino.Id = LocalidadeDestino.UF_Id"
    " JOIN PaisRegiao AS PaisRegiaoDestino ON PaisRegiaoDestino.Id = UFDestino.PaisRegiao_Id"
    " WHERE Origem.Codigo = :Origem AND Destino.Codigo = :Destino";

// An agency's contract and situation on a date. An outsourced or travel agency needs no contract
// while it has none at all; once it has one, an "Ativo" contract must cover the date and the
// following DiaLimite days (calendar days: the end date is compared as a date). The newest situation
// row decides whether it is blocked; an agency without one is not.
const std::string kSituacaoSeccionamento =
    "SELECT Seccionamento.Codigo, " + principal::kCondicaoContratoSeccionamento + " AS SituacaoContrato,"
    " (SELECT IF(Situacao = 'Bloqueada', 1, 0) FROM SeccionamentoSituacao"
    " WHERE Seccionamento_Id = Seccionamento.Id ORDER BY Id DESC LIMIT 1) AS Bloqueado"
    " FROM Seccionamento WHERE Seccionamento.Id = :Seccionamento_Id";

} // namespace

std::unique_ptr<db::Query> TSMPrincipal::Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// ---- Agencies ------------------------------------------------------------------------------------

std::int32_t TSMPrincipal::Secc_Id(const std::string& Codigo)
{
    auto q = Abrir(R, "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt("Seccionamento não cadastrado ou indisponivel: %s", {Codigo});
    return q->FieldByName("Id").AsInteger();
}

std::int32_t TSMPrincipal::Seccionamento_Id(const std::string& Usuario)
{
    auto q = Abrir(R, "SELECT Seccionamento_Id FROM Usuarios WHERE Login = :Login", {{"Login", Usuario}});
    if (q->IsEmpty()) GerarErro(kSeccionamentoNaoEncontrado);
    return q->FieldByName("Seccionamento_Id").AsInteger();
}

std::int32_t TSMPrincipal::Seccionamento_Id_Usuario(std::int32_t Usuario)
{
    auto q = Abrir(R, "SELECT Seccionamento_Id FROM Usuarios WHERE IdUser = :IdUser", {{"IdUser", Usuario}});
    if (q->IsEmpty()) GerarErro(kSeccionamentoNaoEncontrado);
    return q->FieldByName("Seccionamento_Id").AsInteger();
}

rtl::TDateTime TSMPrincipal::Seccionamento_DataHora(const std::string& Codigo)
{
    auto q = Abrir(R,
                   "SELECT Func_HoraLocalSecc((SELECT Id FROM Seccionamento WHERE Codigo = :Codigo), CURRENT_TIMESTAMP)"
                   " AS DataHora",
                   {{"Codigo", Codigo}});
    return q->FieldByName("DataHora").AsDateTime();
}

rtl::Variant TSMPrincipal::SeccionamentoSimples()
{
    return KorvaneServidor->ResultOleVariant("SELECT Id, Codigo, Nome, Func_RemoveAccents(Nome) AS NomeSemAcento,"
                                             " eRodoviaria, eEmbarqueDesembarque FROM Seccionamento");
}

void TSMPrincipal::RetornaGeoLocalizacaoSeccionamento(const std::string& pSeccionamento_Codigo, rpc::Out<double>& pX,
                                                      rpc::Out<double>& pY)
{
    pX = 0;
    pY = 0;
    try {
        auto q = Abrir(R,
                       "SELECT ST_X(Localidade.GeoLocalizacao) AS pX, ST_Y(Localidade.GeoLocalizacao) AS pY"
                       " FROM Seccionamento JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
                       " WHERE Seccionamento.Codigo = :pCodigo",
                       {{"pCodigo", pSeccionamento_Codigo}});
        if (q->IsEmpty()) return;
        pX = q->FieldByName("pX").AsFloat();
        pY = q->FieldByName("pY").AsFloat();
    } catch (...) {
        // The position is optional on every document that asks for it: no answer is 0, 0.
        pX = 0;
        pY = 0;
    }
}

std::string TSMPrincipal::CalcTipLin(const std::string& Origem, const std::string& Destino)
{
    auto q = Abrir(R, kTipoLinha, {{"Origem", Origem}, {"Destino", Destino}});
    if (q->IsEmpty()) return {};
    if (q->FieldByName("Pais_Id_Origem").AsInteger() != q->FieldByName("Pais_Id_Destino").AsInteger()) return "4";
    if (q->FieldByName("UF_Id_Origem").AsInteger() != q->FieldByName("UF_Id_Destino").AsInteger()) return "3";
    return "2";
}

bool TSMPrincipal::ValidarSituacaoSeccionamento(std::int32_t pSeccionamento_Id, rpc::Out<std::string>& pMsg)
{
    pMsg = std::string();
    const rtl::TDateTime hoje = rtl::DateOf(DataServidor());
    const std::int32_t diaLimite = Parametro().AsInteger("PrazoLimiteEmDiasParaAcessoTerceiroVencido");
    auto q = Abrir(R, kSituacaoSeccionamento,
                   {{"Seccionamento_Id", pSeccionamento_Id}, {"DataOperacao", hoje}, {"DiaLimite", diaLimite}});
    if (q->IsEmpty()) {
        pMsg = std::string("Não foi possível verificar a situação deste seccionamento, entre em contato com o Comercial.");
        return false;
    }
    const std::string codigo = q->FieldByName("Codigo").AsString();
    if (q->FieldByName("Bloqueado").AsInteger() == 1) {
        pMsg = rtl::Format("Agência %s bloqueada.\r\nFavor entrar em contato com o Comercial.", {codigo});
        return false;
    }
    if (q->FieldByName("SituacaoContrato").AsInteger() == 0) {
        pMsg = rtl::Format("Não existe contrato vigente em %s para a agência %s.",
                           {rtl::FormatDateTime("dd/MM/yyyy", hoje), codigo});
        return false;
    }
    return true;
}

// ---- Companies -----------------------------------------------------------------------------------

bool TSMPrincipal::ExisteEmpresaAgenciadoraNFSe(const std::string& pEmpresa_Codigo, const std::string& pSeccionamento_Codigo)
{
    auto q = Abrir(W,
                   "SELECT 1 FROM zgv.NFSeEmpresaUF"
                   " JOIN NFSeEmpresa ON NFSeEmpresa.Id = NFSeEmpresaUF.NFSeEmpresa_Id"
                   " JOIN UF ON UF.Id = NFSeEmpresaUF.UF_Id"
                   " JOIN Localidade ON Localidade.UF_Id = UF.Id"
                   " JOIN Seccionamento ON Seccionamento.Localidade_Id = Localidade.Id"
                   " WHERE Seccionamento.Codigo = :Seccionamento_Codigo"
                   " AND NFSeEmpresa.EmpresaAgenciadora_Codigo = :EmpresaCodigo",
                   {{"Seccionamento_Codigo", pSeccionamento_Codigo}, {"EmpresaCodigo", pEmpresa_Codigo}});
    return !q->IsEmpty();
}

std::string TSMPrincipal::Empresa_Nome(const std::string& Codigo)
{
    auto q = Abrir(R, "SELECT Pessoa.Nome" + kEmpresaPessoa, {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt(kEmpresaNaoCadastrada, {Codigo});
    return q->FieldByName("Nome").AsString();
}

std::string TSMPrincipal::Empresa_NomeUsual(const std::string& Codigo)
{
    auto q = Abrir(W, "SELECT Pessoa.NomeUsual" + kEmpresaPessoa, {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt(kEmpresaNaoCadastrada, {Codigo});
    return q->FieldByName("NomeUsual").AsString();
}

std::string TSMPrincipal::Empresa_CNPJ(const std::string& Codigo)
{
    auto q = Abrir(R,
                   "SELECT PessoaJuridica.CNPJ FROM PessoaEmpresa"
                   " JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = PessoaEmpresa.Pessoa_Id"
                   " WHERE PessoaEmpresa.Codigo = :Codigo",
                   {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt(kEmpresaNaoCadastrada, {Codigo});
    return q->FieldByName("CNPJ").AsString();
}

// ---- People's tax numbers ------------------------------------------------------------------------

bool TSMPrincipal::ExistsCPF_CNPJ(const std::string& CPF_CNPJ)
{
    // The tables keep the numbers masked; the argument is masked as given (untrimmed), only its
    // trimmed length tells a CNPJ from a CPF.
    const std::string numero = FormatarCPFCNPJ(CPF_CNPJ);
    if (rtl::Trim(CPF_CNPJ).size() > 11)
        return !Abrir(R, "SELECT CNPJ FROM PessoaJuridica WHERE CNPJ = :CNPJ", {{"CNPJ", numero}})->IsEmpty();
    return !Abrir(R, "SELECT CPF FROM PessoaFisica WHERE CPF = :CPF", {{"CPF", numero}})->IsEmpty();
}

// ---- Lines ---------------------------------------------------------------------------------------

std::string TSMPrincipal::Linha_Descricao(const std::string& Codigo)
{
    if (Codigo.empty()) return {};
    auto q = Abrir(W,
                   "SELECT CONCAT(Origem.Nome, ' x ', Destino.Nome) AS Descricao FROM Linha"
                   " JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
                   " JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
                   " WHERE Linha.Codigo = :Codigo",
                   {{"Codigo", Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao").AsString();
}

std::string TSMPrincipal::Prefixo_Linha(const std::string& Linha_Codigo, const std::string& Categoria_Codigo)
{
    auto q = Abrir(R,
                   "SELECT IFNULL(PrefixoLinha.PrefixoANTT, PrefixoLinha.Prefixo) AS Prefixo FROM Linha"
                   " JOIN PrefixoLinha ON PrefixoLinha.Linha_Id = Linha.Id"
                   " JOIN VeiculoPoderConcedente ON VeiculoPoderConcedente.Id = PrefixoLinha.VeiculoPoderConcedente_Id"
                   " JOIN TipoVeiculo ON TipoVeiculo.Id = VeiculoPoderConcedente.TipoVeiculo_Id"
                   " WHERE Linha.Codigo = :Linha_Codigo AND TipoVeiculo.CategoriaSAT = :Categoria_Codigo",
                   {{"Linha_Codigo", Linha_Codigo}, {"Categoria_Codigo", Categoria_Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Prefixo").AsString();
}

std::string TSMPrincipal::PoderConcedente_Descricao(std::int32_t Id)
{
    auto q = Abrir(R, "SELECT Descricao FROM PoderConcedente WHERE Id = :Id", {{"Id", Id}});
    if (q->IsEmpty()) GerarErroFmt("Poder concedente não cadastrado ou indisponível: %d", {Id});
    return q->FieldByName("Descricao").AsString();
}

std::string TSMPrincipal::MapaViagem(std::int32_t Viagem_Id)
{
    auto q = Abrir(R, "SELECT MapaViagem FROM Viagem WHERE Id = :Id", {{"Id", Viagem_Id}});
    if (q->IsEmpty()) GerarErroFmt("Mapa de viagem não cadastrado: %d", {Viagem_Id});
    return q->FieldByName("MapaViagem").AsString();
}
