// TSMAlp: the customer e-mails of an ALP (the phone-sale confirmation and the payment-link invitation),
// composed from our HTML templates in the home folder's "EmailAlp/" and queued in the outbox
// EnviarEmail, which another program sends. A placeholder is "<#" + name + ">", replaced wherever it
// occurs whatever its letter case. Every data value is HTML-escaped, so no name or text of the database
// can change the page. Tables: ALP, ALPPassagem, ALPPassagemReserva, MyOrb.MSGPA50, Pessoa,
// PessoaFisica, PessoaJuridica, Seccionamento, Localidade, UF, AlpPagamentoLink, AlpRecebimento,
// AlpAcertoTEF, AcertoTEF, ALPPlanoAcerto, PlanoAcerto, PlanoAcertoTEF, EnviarEmail.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using alp::Abrir;
using alp::Executar;

namespace {

// The rows of the e-mails: one per itinerary and reserved ticket (an itinerary without one gives one
// row with the ticket's columns empty); none for an ALP without customer.
const char* const kSqlDados =
    "SELECT A.Id AS VOUCHER_Id, A.Tipo AS TipoAlp, A.Numero AS VOUCHER_Numero, A.DataOperacao,"
    " CONCAT(SDA.Codigo, ' - ', SDA.Nome) AS AgenciaDestinoAlp_Nome,"
    " C.Nome AS ClientePagador_Nome, SUBSTRING_INDEX(TRIM(C.Nome), ' ', 1) AS ClientePagador_PrimeiroNome,"
    " IFNULL(NULLIF(CF.CPF, ''), CJ.CNPJ) AS ClientePagador_CPFCNPJ, C.Telefone1 AS ClientePagador_Telefone,"
    " C.eMail AS Cliente_Email,"
    " IFNULL(NULLIF(A.Pessoa_Nome_Destino, ''), D.Nome) AS ResponsavelRetirada_Nome,"
    " IFNULL(NULLIF(A.Pessoa_Docto_Destino, ''), IFNULL(NULLIF(DF.CPF, ''), DJ.CNPJ)) AS ResponsavelRetirada_CPFCNPJ,"
    " IFNULL(NULLIF(A.Pessoa_Telefone_Destino, ''), D.Telefone1) AS ResponsavelRetirada_Telefone,"
    " CONCAT(SO.Nome, '-', IFNULL(UO.Sigla, '')) AS AgenciaOrigem_NomeUF,"
    " CONCAT(SD.Nome, '-', IFNULL(UD.Sigla, '')) AS AgenciaDestino_NomeUF,"
    " TIMESTAMP(M.Viagem, IFNULL(M.HorPart, '00:00:00')) AS ViagemDataHora,"
    " IF(M.Id IS NULL, 'Em aberto', UPPER(M.NomePass)) AS NomePassageiro,"
    " IF(M.Id IS NULL, 'Em aberto', M.Poltrona) AS NumeroPoltrona, P.Quantidade,"
    " Func_ALPValor_Itinerario(P.Id) AS Valor,"
    " (SELECT L.LinkCurto FROM AlpPagamentoLink L WHERE L.Alp_Id = A.Id ORDER BY L.Id DESC LIMIT 1) AS Pagamento_LinkCurto"
    " FROM ALP A JOIN Pessoa C ON C.Id = A.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaFisica CF ON CF.Pessoa_Id = C.Id LEFT JOIN PessoaJuridica CJ ON CJ.Pessoa_Id = C.Id"
    " LEFT JOIN Pessoa D ON D.Id = A.Pessoa_Id_Destino"
    " LEFT JOIN PessoaFisica DF ON DF.Pessoa_Id = D.Id LEFT JOIN PessoaJuridica DJ ON DJ.Pessoa_Id = D.Id"
    " LEFT JOIN Seccionamento SDA ON SDA.Id = A.Seccionamento_Id_AgenciaDestino"
    " LEFT JOIN ALPPassagem P ON P.ALP_Id = A.Id"
    " LEFT JOIN Seccionamento SO ON SO.Id = P.Seccionamento_Id_Origem"
    " LEFT JOIN Localidade LO ON LO.Id = SO.Localidade_Id LEFT JOIN UF UO ON UO.Id = LO.UF_Id"
    " LEFT JOIN Seccionamento SD ON SD.Id = P.Seccionamento_Id_Destino"
    " LEFT JOIN Localidade LD ON LD.Id = SD.Localidade_Id LEFT JOIN UF UD ON UD.Id = LD.UF_Id"
    " LEFT JOIN ALPPassagemReserva R ON R.ALPPassagem_Id = P.Id LEFT JOIN MyOrb.MSGPA50 M ON M.Id = R.MSGPA50_Id"
    " WHERE A.Id = :Alp_Id ORDER BY P.Id, R.Id";

// The card receipts, in order of preference; each joined by two line feeds.
const char* const kSqlRecebimentos =
    "SELECT GROUP_CONCAT(ComprovanteTEF ORDER BY Id SEPARATOR '\\n\\n') FROM AlpRecebimento WHERE ALP_Id = :Alp_Id";
const char* const kSqlAcertos =
    "SELECT GROUP_CONCAT(T.Comprovante1Via ORDER BY AT.Id SEPARATOR '\\n\\n') FROM AlpAcertoTEF AT"
    " JOIN AcertoTEF T ON T.Id = AT.AcertoTEF_Id WHERE AT.ALP_Id = :Alp_Id";
const char* const kSqlSegundasVias =
    "SELECT GROUP_CONCAT(T.Comprovante2Via ORDER BY T.Id SEPARATOR '\\n\\n') FROM ALPPlanoAcerto AP"
    " JOIN PlanoAcerto PA ON PA.Id = AP.PlanoAcerto_Id JOIN PlanoAcertoTEF PT ON PT.PlanoAcerto_Id = PA.Id"
    " JOIN AcertoTEF T ON T.Id = PT.AcertoTEF_Id WHERE AP.ALP_Id = :Alp_Id";

const char* const kSqlFila =
    "INSERT INTO EnviarEmail (Remetente, Destinatario, Assunto, TipoMensagem, Mensagem)"
    " VALUES (:Remetente, :Destinatario, :Assunto, 'html', :Mensagem)";

// The company's texts of the templates and the settings that hold them (empty when not set).
const std::pair<const char*, const char*> kTextosEmpresa[] = {
    {"Empresa_Nome", "EmailAlpEmpresaNome"},     {"Empresa_Logo", "EmailAlpLogo"},
    {"Empresa_Slogan", "EmailAlpSlogan"},        {"Empresa_Contatos", "EmailAlpContatos"},
    {"Empresa_Site", "EmailAlpSite"},            {"Empresa_AppStore", "EmailAlpAppStore"},
    {"Empresa_GooglePlay", "EmailAlpGooglePlay"}, {"Empresa_Endereco", "EmailAlpEndereco"},
    {"Empresa_Descadastro", "EmailAlpDescadastro"},
};

std::string Html(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (const char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&#39;"; break;
        default: r += c;
        }
    }
    return r;
}

void Trocar(std::string& pagina, const std::string& nome, const std::string& valor)
{
    pagina = rtl::StringReplace(pagina, "<#" + nome + ">", valor,
                                static_cast<rtl::ReplaceFlags>(rtl::rfReplaceAll | rtl::rfIgnoreCase));
}

std::string Modelo(const std::string& nome)
{
    const std::string arquivo = PastaAplicacao() + "EmailAlp/" + nome + ".html";
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) GerarErro("Modelo de e-mail não encontrado: EmailAlp/" + nome + ".html");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Opcional(const char* parametro)
{
    try {
        return Parametro().AsString(parametro);
    } catch (const EParametroNaoConfigurado&) {
        return {};
    }
}

// Every placeholder named like a column of the first row, by the column's display text.
void TrocarColunas(std::string& bloco, const db::Query& q)
{
    for (int i = 0; i < q.FieldCount(); ++i) {
        const data::TField& f = q.Fields(i);
        Trocar(bloco, f.FieldName(), f.IsNull() ? std::string() : Html(f.AsString()));
    }
}

std::string Itens(const std::string& modelo, db::Query& q, bool quantidade)
{
    std::string itens;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string item = modelo;
        const data::TField& viagem = q.FieldByName("ViagemDataHora");
        Trocar(item, "AgenciaOrigem_Nome", Html(q.FieldByName("AgenciaOrigem_NomeUF").AsString()));
        Trocar(item, "AgenciaDestino_Nome", Html(q.FieldByName("AgenciaDestino_NomeUF").AsString()));
        Trocar(item, "Viagem_DataHora", viagem.IsNull() ? "Em aberto" : rtl::FormatDateTime("dd/mm/yyyy hh:nn", viagem.AsDateTime()));
        Trocar(item, "Passageiro_Nome", Html(q.FieldByName("NomePassageiro").AsString()));
        Trocar(item, "Poltrona", Html(q.FieldByName("NumeroPoltrona").AsString()));
        Trocar(item, "Valor", Html(rtl::FormatCurr("#,##0.00", q.FieldByName("Valor").AsCurrency(), rtl::FormatSettings())));
        if (quantidade) Trocar(item, "Quantidade", Html(q.FieldByName("Quantidade").AsString()));
        itens += item;
    }
    return itens;
}

// The card receipt as the page shows it: braces as blanks, the copy heading as 17 blanks, one line per
// backslash-separated piece, upper-cased, escaped and followed by our "<br>".
std::string Comprovante(const std::string& texto)
{
    std::string t = rtl::StringReplace(texto, "{", " ", rtl::rfReplaceAll);
    t = rtl::StringReplace(t, "}", " ", rtl::rfReplaceAll);
    t = rtl::StringReplace(t, "2a VIA-ESTABELECIMENTO", std::string(17, ' '), rtl::rfReplaceAll);
    std::string r;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = t.find('\\', inicio);
        r += Html(rtl::UpperCase(t.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio))) + "<br>";
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return r;
}

std::string LerComprovante(db::Connection* c, std::int32_t Alp_Id)
{
    for (const char* sql : {kSqlRecebimentos, kSqlAcertos, kSqlSegundasVias}) {
        auto q = Abrir(c, sql, {{"Alp_Id", Alp_Id}});
        if (!q->IsEmpty() && !q->Fields(0).IsNull()) return q->Fields(0).AsString();
    }
    return {};
}

void Enfileirar(db::Connection* c, const db::Query& q, const std::string& assunto, std::string pagina)
{
    for (const auto& [nome, parametro] : kTextosEmpresa) Trocar(pagina, nome, Html(Opcional(parametro)));
    Executar(c, kSqlFila,
             {{"Remetente", Parametro().AsString("EmailAlpRemetente")},
              {"Destinatario", rtl::LowerCase(q.FieldByName("Cliente_Email").AsString())},
              {"Assunto", assunto},
              {"Mensagem", pagina}});
}

} // namespace

void TSMAlp::EnviarEmailClienteTelevenda(std::int32_t pAlp_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto q = Abrir(c, kSqlDados, {{"Alp_Id", pAlp_Id}});
    if (q->IsEmpty()) return; // no ALP or no customer: nothing to send
    q->First();
    std::string dados = Modelo("Televenda_Dados");
    const std::string comprovante = LerComprovante(c, pAlp_Id);
    Trocar(dados, "Comprovante_TEF", comprovante.empty() ? std::string() : Comprovante(comprovante));
    TrocarColunas(dados, *q);
    std::string pagina = Modelo("Televenda_Estrutura");
    Trocar(pagina, "HTML_Televenda_EstruturaDados", dados);
    Trocar(pagina, "SHTML_TelevendaEstruturaItens", Itens(Modelo("Televenda_Itens"), *q, false));
    q->First();
    Enfileirar(c, *q, "Compra via televenda nº " + q->FieldByName("VOUCHER_Numero").AsString(), pagina);
}

void TSMAlp::EnviarEmailLinkPagamento(std::int32_t pAlp_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto q = Abrir(c, kSqlDados, {{"Alp_Id", pAlp_Id}});
    if (q->IsEmpty()) return;
    q->First();
    std::string pagina = Modelo("LinkPagamento_Estrutura");
    for (const char* parte : {"Header", "Body", "Footer"}) {
        std::string bloco = Modelo(std::string("LinkPagamento_") + parte);
        TrocarColunas(bloco, *q);
        Trocar(pagina, std::string("HTML_LinkDePagamento_EstruturaDados_") + parte, bloco);
    }
    Trocar(pagina, "SHTML_LinkDePagamento_EstruturaItens", Itens(Modelo("LinkPagamento_Itens"), *q, true));
    q->First();
    Enfileirar(c, *q, "Falta pouco para você concluir sua compra", pagina);
}
