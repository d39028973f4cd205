// TSMImpressos: the second copy of a sold ticket — the ticket with its display texts and taxes, its
// issuing company, the ticket it substituted, its payment text, and a history note of the copy when a
// reason is given. Tables: MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.PassagemVinculo,
// VendaRemarcacao, VendaItem, ALPPassagemEmitida, PrefixoLinha, Pessoa and its company data.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Pessoa.h"
#include "common/ZuUtils.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

#include <string>

namespace {

// The ticket with its display texts. By identity the complement's fees count in Total (:ComTaxas 1).
const std::string kSqlPassagem = std::string(
    "SELECT P.Id, TRIM(P.Codigo) AS Codigo, CONCAT(IFNULL(P.Empresa, ''), ' - ', IFNULL(PEE.NomeUsual, '')) AS Empresa,"
    " TRIM(P.Modelo) AS Modelo, TRIM(P.Serie) AS Serie, TRIM(P.Bilhete) AS Bilhete,"
    " CONCAT(IFNULL(P.CodLin, ''), ' - ', IFNULL(LO.Nome, ''), ' x ', IFNULL(LD.Nome, '')) AS Linha,"
    " DATE(P.Venda) AS Venda, P.Hora, CONCAT(IFNULL(P.CodAgExt, ''), ' - ', IFNULL(AX.Nome, '')) AS Agencia,"
    " P.NomePass, P.NumDoc, P.Fone,"
    " CASE P.SitBilh WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelada' WHEN 'D' THEN 'Devolvida'"
    "  WHEN 'S' THEN 'Substituída' ELSE P.SitBilh END AS SitBilh,"
    " P.TipoBilh, (SELECT TV.Descricao_Reduzida FROM TipoVeiculo TV WHERE TV.CategoriaSAT = P.Categ ORDER BY TV.Id LIMIT 1)"
    "  AS Categ,"
    " CASE P.TipLin WHEN '1' THEN 'Municipal' WHEN '2' THEN 'Estadual' WHEN '3' THEN 'Federal' ELSE P.TipLin END AS TipLin,"
    " P.Viagem, P.HorPart AS HorInic,"
    " CONCAT(IFNULL(P.CodOrig, ''), ' - ', IFNULL(SO.Nome, '')) AS CodOrig,"
    " CONCAT(IFNULL(P.CodDes, ''), ' - ', IFNULL(SD.Nome, '')) AS CodDes,"
    " CONCAT(IFNULL(P.CodEmb, ''), ' - ', IFNULL(SE.Nome, '')) AS CodEmb,"
    " CONCAT(IFNULL(P.Desemb, ''), ' - ', IFNULL(SA.Nome, '')) AS Desemb,"
    " P.Poltrona, CASE P.Sentido WHEN '1' THEN 'Ida' WHEN '2' THEN 'Volta' ELSE P.Sentido END AS Sentido,"
    " P.Tarifa, P.Seguro, P.TaxaEmb, P.Pedagio, P.CodAgExt AS AgenciaEmissora,"
    " IF(:ComTaxas = 1, IFNULL(C.IntermediacaoValor, 0), 0) AS IntermediacaoValor,"
    " IF(:ComTaxas = 1, IFNULL(C.TaxaServicoValor, 0), 0) AS TaxaServicoValor,"
    " IF(EXISTS(SELECT 1 FROM VendaRemarcacao VR WHERE VR.Msgpa50_Id = P.Id), 1, 0) AS JaRemarcada,"
    " IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Balsa, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.ExcBag, 0)"
    "  + IFNULL(P.TaxaEmb, 0)"
    "  + IF(:ComTaxas = 1, IFNULL(C.IntermediacaoValor, 0) + IFNULL(C.TaxaServicoValor, 0), 0) AS Total,"
    " IFNULL((SELECT VI.Venda_Id FROM VendaItem VI JOIN ProdutoIndividual ON ProdutoIndividual.Id = VI.ProdutoIndividual_Id"
    "   JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id") + ZU_PRODUTO_IMPRESSO +
    "   WHERE PessoaEmpresa.Codigo = P.Codigo AND ModeloImpresso.Codigo = TRIM(P.Modelo)"
    "   AND SerieImpresso.Codigo = TRIM(P.Serie) AND ProdutoIndividual.Numero = CAST(P.Bilhete AS UNSIGNED)"
    "   ORDER BY VI.Id DESC LIMIT 1), 0) AS Venda_Id,"
    " IFNULL((SELECT AP.ALP_Id FROM ALPPassagemEmitida E JOIN AlpPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "   WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id DESC LIMIT 1), 0) AS ALP_Id,"
    " (SELECT IFNULL(NULLIF(PL.PrefixoANTT, ''), PL.Prefixo) FROM PrefixoLinha PL JOIN Linha L2 ON L2.Id = PL.Linha_Id"
    "   JOIN VeiculoPoderConcedente VPC ON VPC.Id = PL.VeiculoPoderConcedente_Id"
    "   JOIN TipoVeiculo TV2 ON TV2.Id = VPC.TipoVeiculo_Id"
    "   WHERE L2.Codigo = P.CodLin AND TV2.CategoriaSAT = P.Categ ORDER BY PL.Id LIMIT 1) AS Linha_Prefixo"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN PessoaEmpresa EE ON EE.Codigo = P.Empresa LEFT JOIN Pessoa PEE ON PEE.Id = EE.Pessoa_Id"
    " LEFT JOIN Linha L ON L.Codigo = P.CodLin"
    " LEFT JOIN Seccionamento LO ON LO.Id = L.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento LD ON LD.Id = L.SeccionamentoDestino_Id"
    " LEFT JOIN Seccionamento AX ON AX.Codigo = P.CodAgExt"
    " LEFT JOIN Seccionamento SO ON SO.Codigo = P.CodOrig LEFT JOIN Seccionamento SD ON SD.Codigo = P.CodDes"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb LEFT JOIN Seccionamento SA ON SA.Codigo = P.Desemb";

// Compares the stored columns without TRIM, so the values bound here must already have the stored
// form; SegundaVia gets them from vendas::IdentidadeArmazenada. If several rows share the
// identity, the one with the lowest Id wins. The leading space matters because the text is
// appended directly to kSqlPassagem.
const char* const kPorIdentidade =
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete ORDER BY P.Id LIMIT 1";
// Takes the place of kPorIdentidade when the caller knows the ticket's key; the parameter is then
// Id instead of the four identity values.
const char* const kPorId = " WHERE P.Id = :Id";

// The company's printed data; the address of a natural person is the residential one.
const char* const kSqlEmpresaColunas =
    "SELECT Pessoa.Nome, PJ.CNPJ, PJ.InscricaoEstadual, COALESCE(Pessoa.Telefone1, Pessoa.Telefone2, Pessoa.Telefone3)"
    " AS Telefone, PE.Logradouro, PE.Bairro, PE.Numero, PE.CEP, Loc.Nome AS Cidade, UF.Nome AS UF, UF.Sigla AS UF_Sigla"
    " FROM Pessoa LEFT JOIN PessoaJuridica PJ ON PJ.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco PE ON PE.Id = (SELECT E.Id FROM PessoaEndereco E WHERE E.Pessoa_Id = Pessoa.Id"
    "   AND E.Tipo = IF(EXISTS(SELECT 1 FROM PessoaFisica F WHERE F.Pessoa_Id = Pessoa.Id), 'Residencial', 'Comercial')"
    "   ORDER BY E.Id LIMIT 1)"
    " LEFT JOIN Localidade Loc ON Loc.Id = PE.Localidade_Id LEFT JOIN UF ON UF.Id = Loc.UF_Id";
// By identity: the owner of the printed-form product of the company, model and series.
const std::string kSqlEmpresaDoProduto = std::string(kSqlEmpresaColunas) +
                                         " WHERE Pessoa.Id = (SELECT Produto.Pessoa_Id_Empresa FROM Produto" +
                                         ZU_PRODUTO_IMPRESSO " WHERE" ZU_CODIGOS_IMPRESSO " ORDER BY Produto.Id LIMIT 1)";
// By id: the company of the ticket's code.
const std::string kSqlEmpresaDoCodigo =
    std::string(kSqlEmpresaColunas) +
    " WHERE Pessoa.Id = (SELECT Pessoa_Id FROM PessoaEmpresa WHERE Codigo = :Codigo ORDER BY Id LIMIT 1)";

// The ticket that the requested ticket substituted (the principal of its newest link).
const char* const kSqlSubstituida =
    "SELECT P.Empresa, P.Modelo, P.Serie, P.Bilhete,"
    " IFNULL(P.Tarifa, 0) + IFNULL(P.TaxaEmb, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Balsa, 0) AS Tarifa"
    " FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Id ORDER BY V.Id DESC LIMIT 1";

// Turns a NULL column into an empty string, so the LEFT JOINs and subqueries above may find
// nothing without the callers having to test each field.
std::string Texto(const db::Query& q, const char* campo)
{
    const data::TField& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// A NULL date or time becomes the default TDateTime, which a reader of the result can't tell apart
// from a stored zero value.
rtl::TDateTime DataHora(const db::Query& q, const char* campo)
{
    const data::TField& f = q.FieldByName(campo);
    return f.IsNull() ? rtl::TDateTime{} : f.AsDateTime();
}

// A NULL amount becomes zero, in line with the IFNULL(..., 0) terms that build Total in the SQL.
rtl::Currency Moeda(const db::Query& q, const char* campo)
{
    const data::TField& f = q.FieldByName(campo);
    return f.IsNull() ? rtl::Currency{} : f.AsCurrency();
}

} // namespace

// Second copy by company, model, series and number. This route counts the complement's fees in the
// total, looks up the company through the printed-form product and also returns the substituted
// ticket.
std::shared_ptr<TSegundaViaBilhete> TSMImpressos::ImprimirSegundaViaBilhete(
    const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie, const std::string& pBilhete,
    const std::shared_ptr<TSessao>& pSessao, const std::string& pMotivo)
{
    // The 0 fills the place of the ticket key, which SegundaVia does not read when the first
    // argument is true.
    return SegundaVia(true, pEmpresa, pModelo, pSerie, pBilhete, 0, pSessao, pMotivo);
}

// Second copy by the ticket's key. Its result differs from the one by identity: the two complement
// fees come back as zero and stay out of the total, the company comes from the ticket's own code,
// and no substituted ticket is looked up.
std::shared_ptr<TSegundaViaBilhete> TSMImpressos::ImprimirSegundaViaBilhetePorID(std::int32_t pPassagem_Id,
                                                                                 const std::shared_ptr<TSessao>& pSessao,
                                                                                 const std::string& pMotivo)
{
    // The four empty strings are placeholders; on this route SegundaVia takes the identity from
    // the ticket row it has read.
    return SegundaVia(false, "", "", "", "", pPassagem_Id, pSessao, pMotivo);
}

// Shared body of both second-copy methods, with porIdentidade choosing the route. The ticket must
// be read first, because the later steps use its Id, code, agency and fare. A ticket that is not
// found is no error: the caller still gets a result, without payment text, taxes or history note.
// Nothing is caught here, so a failing query or service call ends the whole request with its
// exception.
std::shared_ptr<TSegundaViaBilhete> TSMImpressos::SegundaVia(bool porIdentidade, const std::string& pEmpresa,
                                                             const std::string& pModelo, const std::string& pSerie,
                                                             const std::string& pBilhete, std::int32_t pPassagem_Id,
                                                             const std::shared_ptr<TSessao>& pSessao,
                                                             const std::string& pMotivo)
{
    auto resultado = std::make_shared<TSegundaViaBilhete>();
    auto passagem = std::make_shared<TMSGPA50>();
    auto empresa = std::make_shared<TPessoaEmpresa>();
    // Both objects are handed over before any query runs, so a result for a missing ticket still
    // has a ticket and a company object instead of null ones.
    resultado->SetDadosPassagem(passagem);
    resultado->SetPessoaEmpresa(empresa);

    // 1. The ticket.
    db::TParamValues v;
    // Both routes run the same SELECT, so each must bind ComTaxas. With a fare of 50, insurance 2,
    // boarding fee 5, intermediation 3, service fee 1 and nothing else, Total is 61 by identity
    // (ComTaxas 1) and 57 by id (ComTaxas 0).
    if (porIdentidade) {
        v = vendas::IdentidadeArmazenada(pEmpresa, pModelo, pSerie, pBilhete);
        v.push_back({"ComTaxas", 1});
    } else {
        v = {{"Id", pPassagem_Id}, {"ComTaxas", 0}};
    }
    auto q = KorvaneServidor->GetDataSet(kSqlPassagem + (porIdentidade ? kPorIdentidade : kPorId),
                                         KorvaneServidor->ConexaoMysqlLeitura(), v);
    // Kept in a flag because the later steps also depend on it; only the company lookup runs
    // regardless.
    const bool existe = !q->IsEmpty();
    // By identity the code stays exactly as the caller sent it. By id it is unknown until the
    // ticket row has been read, and it stays empty if there is no row.
    std::string codigo = porIdentidade ? pEmpresa : std::string();
    // Holds the bare agency code for the tax lookup below, since the ticket's Agencia member
    // receives a display text of code and name.
    std::string agencia;
    if (existe) {
        TMSGPA50& p = *passagem;
        p.Id = q->FieldByName("Id").AsInteger();
        if (!porIdentidade) codigo = Texto(*q, "Codigo");
        // Display text, not a key: the SQL joins code and name, so code 01 with name X gives "01 -
        // X", and a missing name leaves "01 - ". Linha, Agencia and the four stop members are
        // built the same way, so don't use them in lookups.
        p.Empresa = Texto(*q, "Empresa");
        p.Modelo = Texto(*q, "Modelo");
        p.Serie = Texto(*q, "Serie");
        p.Bilhete = Texto(*q, "Bilhete");
        p.Linha = Texto(*q, "Linha");
        p.Venda = DataHora(*q, "Venda");
        p.Hora = DataHora(*q, "Hora");
        p.Agencia = Texto(*q, "Agencia");
        p.NomePass = Texto(*q, "NomePass");
        p.NumDoc = Texto(*q, "NumDoc");
        p.Fone = Texto(*q, "Fone");
        // Already translated by the SQL: N arrives as Normal and C as Cancelada, while a code
        // outside the CASE list passes through unchanged. TipLin and Sentido work alike.
        p.SitBilh = Texto(*q, "SitBilh");
        p.TipoBilh = Texto(*q, "TipoBilh");
        p.Categ = Texto(*q, "Categ");
        p.TipLin = Texto(*q, "TipLin");
        p.Viagem = DataHora(*q, "Viagem");
        // The alias hides the source: this value is the ticket's HorPart column, not its HorInic
        // column.
        p.HorInic = DataHora(*q, "HorInic");
        p.CodOrig = Texto(*q, "CodOrig");
        p.CodDes = Texto(*q, "CodDes");
        p.CodEmb = Texto(*q, "CodEmb");
        p.Desemb = Texto(*q, "Desemb");
        p.Poltrona = Texto(*q, "Poltrona");
        p.Sentido = Texto(*q, "Sentido");
        p.Tarifa = Moeda(*q, "Tarifa");
        p.Seguro = Moeda(*q, "Seguro");
        p.TaxaEmb = Moeda(*q, "TaxaEmb");
        p.Pedagio = Moeda(*q, "Pedagio");
        p.IntermediacaoValor = Moeda(*q, "IntermediacaoValor");
        p.TaxaServicoValor = Moeda(*q, "TaxaServicoValor");
        // The SQL yields 1 if at least one VendaRemarcacao row points at the ticket, else 0.
        p.JaRemarcada = q->FieldByName("JaRemarcada").AsInteger();
        agencia = Texto(*q, "AgenciaEmissora");
        // The ANTT prefix is preferred and the line's plain prefix is used when that one is NULL
        // or empty. It depends on the vehicle category as well as the line, and is empty when no
        // prefix matches both.
        resultado->SetPrefixo(Texto(*q, "Linha_Prefixo"));
        // Don't recompute this from the ticket's members: the sum also includes Balsa and ExcBag,
        // which are not copied into the ticket object.
        resultado->SetTotal(static_cast<double>(q->FieldByName("Total").AsFloat()));
        // The sale is found through the form's stock record, whose number is numeric, so a ticket
        // number of 000123 matches 123. The newest sale item wins, and 0 means that no sale was
        // found.
        resultado->SetVenda_Id(q->FieldByName("Venda_Id").AsInteger());
        // Taken from the newest ALPPassagemEmitida row of the ticket; 0 means there is none.
        resultado->SetALP_Id(q->FieldByName("ALP_Id").AsInteger());
    }
    if (existe) passagem->Codigo = codigo; // a ticket that does not exist leaves every member empty

    // 2. The issuing company.
    auto e = porIdentidade ? KorvaneServidor->GetDataSet(kSqlEmpresaDoProduto, KorvaneServidor->ConexaoMysqlLeitura(),
                                                          {{"Empresa", pEmpresa},
                                                           {"Modelo", rtl::Trim(pModelo)},
                                                           {"Serie", rtl::Trim(pSerie)}})
                           : KorvaneServidor->GetDataSet(kSqlEmpresaDoCodigo, KorvaneServidor->ConexaoMysqlLeitura(),
                                                          {{"Codigo", codigo}});
    // By identity this lookup doesn't depend on the ticket row, so the company can be filled even
    // when the ticket was not found. With no match the object keeps its initial values.
    if (!e->IsEmpty()) {
        empresa->Nome = Texto(*e, "Nome");
        // Comes from a LEFT JOIN on PessoaJuridica, so it is empty for a company registered as a
        // natural person without such a row.
        empresa->CNPJ = Texto(*e, "CNPJ");
        empresa->InscEstadual = Texto(*e, "InscricaoEstadual");
        empresa->Telefone = Texto(*e, "Telefone");
        empresa->Endereco = Texto(*e, "Logradouro");
        empresa->Bairro = Texto(*e, "Bairro");
        // The column is text but the member is a number, so a value that isn't a whole number,
        // such as "S/N", becomes 0 instead of raising an error.
        empresa->Numero = rtl::StrToIntDef(Texto(*e, "Numero"), 0);
        empresa->CEP = Texto(*e, "CEP");
        empresa->Cidade = Texto(*e, "Cidade");
        empresa->UF = Texto(*e, "UF");
        empresa->UF_Sigla = Texto(*e, "UF_Sigla");
    }

    // 3. By identity, the ticket it substituted.
    if (porIdentidade && existe) {
        // Needs the Id filled in step 1. The requested ticket is the linked side of
        // PassagemVinculo and the row returned is the principal side; with several links, the one
        // with the highest Id counts.
        auto s = KorvaneServidor->GetDataSet(kSqlSubstituida, KorvaneServidor->ConexaoMysqlGravacao(),
                                             {{"Id", passagem->Id}});
        // Without a link the setter is not called, so no substituted ticket is put into the
        // result.
        if (!s->IsEmpty()) {
            auto substituida = std::make_shared<TMSGPA50>();
            // Here the member gets the bare company code, unlike the main ticket, where it holds
            // code and name.
            substituida->Empresa = Texto(*s, "Empresa");
            substituida->Modelo = Texto(*s, "Modelo");
            substituida->Serie = Texto(*s, "Serie");
            substituida->Bilhete = Texto(*s, "Bilhete");
            // Not the bare fare: the SQL adds boarding fee, insurance and Balsa, so 40 + 3 + 2 + 0
            // arrives as 45.
            substituida->Tarifa = Moeda(*s, "Tarifa");
            resultado->SetDadosPassagemSubstituida(substituida);
        }
    }

    // 4. The payment text and 5. the taxes.
    if (existe) {
        // By identity the payment lookup gets the caller's values as received; by id it gets the
        // trimmed code, model, series and number read in step 1.
        TSMVendas vendas;
        resultado->SetFormasDePagamento(
            porIdentidade ? vendas.FormasDePagamento(pEmpresa, pModelo, pSerie, pBilhete)
                          : vendas.FormasDePagamento(codigo, passagem->Modelo, passagem->Serie, passagem->Bilhete));
        TSMTarifa tarifa;
        // Must receive the bare code saved in agencia; the text in passagem->Agencia also contains
        // the agency's name.
        passagem->PercICMS = tarifa.ICMSAgencia(agencia);
        passagem->PercOutros = tarifa.OutrosTributos("OutrosTributos");
        // One percent of the fare alone; insurance, tolls and fees are not taxed here. A fare of
        // 45.50 gives 0.455, and a rate of 12 then gives an ICMS of 5.46.
        const long double base = static_cast<long double>(passagem->Tarifa.ToDouble()) / 100;
        // Rounding to -2 keeps two decimals. Each tax is rounded separately from the unrounded
        // base, so no rounding error carries over from one to the other.
        passagem->ICMS = static_cast<double>(rtl::SimpleRoundTo(base * passagem->PercICMS, -2));
        passagem->Outros = static_cast<double>(rtl::SimpleRoundTo(base * passagem->PercOutros, -2));
    }

    // 6. The history note of the copy.
    if (existe && pSessao && !pMotivo.empty()) {
        // Written for an existing ticket when both a session and a reason are given; a copy
        // without a reason leaves no trace in the history. The time comes from the server's clock,
        // as the text itself says, and the agency and user come from the session, not from the
        // ticket.
        const std::string texto = "Operação.....: Impressão 2ª Via - Bilhete de embarque\r\nData e hora..: " +
                                  rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) + " ( Servidor ) \r\n" +
                                  "Seccionamento: " + pSessao->Seccionamento_Codigo + " - " +
                                  pSessao->Seccionamento_Nome + "\r\n" + "Usuário......: " +
                                  pSessao->Funcionario_CodigoSAT + " - " + pSessao->Funcionario_NomeUsual + "\r\n" +
                                  "Motivo.......: " + pMotivo + "\r\n";
        // Comes last, so a failure in an earlier step leaves no note of a copy that was never
        // returned. If this write itself throws, the caller gets the exception instead of the
        // copy.
        KorvaneServidor->GravarHistoricoPassagem(passagem->Id, texto, KorvaneServidor->ConexaoMysqlGravacao());
    }
    return resultado;
}
