// TSMVendas: the print layout of a ticket on a computerised form, from the form template of its
// product and number range. Three generations share one engine: the layout object
// (GerarLayoutImpressao_NEW), the flat layout string (GerarLayoutImpressao) and the flat string of a
// special pass holder's ticket (GerarLayoutImpressaoPasse). Each call reads on the session's write
// connection and writes nothing (apart from the result table of the replaced-ticket routine).
#include "common/ZuDesconto.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uCLPessoa.h"
#include "common/uLayoutImpressao.h"
#include "common/uTipo.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/LayoutImpressaoSql.h"
#include "modules/vendas/TokenMaiusculo.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

using namespace vendas::layout;

namespace {

constexpr double kZeroData = 0.0; // 30/12/1899, the date of a NULL column

// A template field that is not printed in this layout (the rule says so, or the ticket has no such
// column in the current form).
struct CampoOmitido {};

// An exact comparison with zero is enough, because the value stands for an absent date and is not
// the result of a calculation.
bool DataValida(rtl::TDateTime d) { return d.Value != kZeroData; }

// For the discount search: a NaN compares false with every date, whereas the zero date would take
// part in comparisons as a real day in 1899.
rtl::TDateTime DataOuNaN(rtl::TDateTime d)
{
    return DataValida(d) ? d : rtl::TDateTime(std::numeric_limits<double>::quiet_NaN());
}

// Two overloads, so that column amounts stay in Currency and the tax products, calculated in long
// double, are formatted without a conversion at each call.
std::string Moeda(rtl::Currency v) { return FormatarMoeda(v); }
std::string Moeda(long double v) { return FormatarMoeda(v); }

// Builds the log text of a failure: message, class name and, for the rtl exceptions that carry
// one, the stack trace. Other exceptions end after the class name.
std::string ErroComClasse(const std::exception& e)
{
    std::string texto = std::string(e.what()) + " " + rtl::ExceptionClassName(e);
    if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&e)) {
        const std::string rastro = nosso->StackTrace().ToString();
        if (!rastro.empty()) texto += " " + rastro;
    }
    return texto;
}

// The SQL text goes in before the parameters are assigned, and both before Open, which runs the
// statement with them. The caller owns the open query, and the connection must outlive it.
std::unique_ptr<db::Query> Abrir(db::Connection* conexao, const std::string& sql, const db::TParamValues& params)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(conexao);
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// The rate and the amount of a tax argument ("12,00;3,45;"): the rate as a percentage, the amount as
// given (upper-cased) and the printed text. An empty argument leaves the three empty.
struct Imposto {
    // Each part feeds a template field of its own: for the ICMS they are ICMSPerc, ICMSValor and
    // ICMS, for the other taxes OutrosPerc, OutrosValor and Outros.
    std::string Percentual, Valor, Texto;
};

// Takes its argument by value because the extraction consumes it. From "12,00;3,45;" the first
// call takes "12,00" and the second "3,45". The ICMS text shows rate and amount, and in the flat
// string it closes with " );" instead of " )"; the text of the other taxes shows the amount alone.
Imposto LerImposto(std::string origem, bool icms, bool plano)
{
    Imposto r;
    // Without this return an absent tax would go on to be converted and printed as if it had
    // figures; this way its fields stay blank.
    if (origem.empty()) return r;
    std::string taxa, valor;
    // Identical calls, but their order matters: the first removes the rate from origem, which
    // leaves the amount at the front for the second.
    vendas::ExtrairTokenMaiusculo(origem, ';', taxa);
    vendas::ExtrairTokenMaiusculo(origem, ';', valor);
    r.Percentual = FormatarPercentual(rtl::StrToCurr(taxa));
    r.Valor = valor;
    if (icms)
        r.Texto = "ICMS ( " + r.Percentual + " ) " + " Vlr ( " + Moeda(rtl::StrToCurr(valor)) + (plano ? " );" : " )");
    else
        r.Texto = "Outros Vlr ( " + Moeda(rtl::StrToCurr(valor)) + " )";
    return r;
}

// One call of the engine: its arguments, queries and working values.
class MotorLayout {
public:
    // Copies the four identity texts but keeps the service by reference, so the engine must not
    // outlive the call that creates it. No query runs yet; that waits for Preparar.
    MotorLayout(TSMVendas& vendas, Geracao geracao, const std::string& Empresa, const std::string& Modelo,
                const std::string& Serie, const std::string& Bilhete)
        : FVendas(vendas), FGeracao(geracao), FEmpresa(Empresa), FModelo(Modelo), FSerie(Serie), FBilhete(Bilhete),
          FConexao(KorvaneServidor->ConexaoMysqlGravacao())
    {
    }

    // Payments, taxes and the reprint mark of the call.
    const rtl::TStringList* TiposPagamento = nullptr; // layout object
    // Printed as it stands in the TipoPagamento field; the flat string has no list to choose from.
    std::string TipoPagamentoPlano;                   // flat string
    // Read by the layout object alone, where it adds "/R" to DescricaoSAT.
    bool Reimpressao = false;
    // Must be set before Preparar, which looks up the pass's number and expiry with it.
    std::int32_t PessoaPasse_Id = 0;

    // FGeracao is already fixed by the constructor and decides the closing of the ICMS text. The
    // pass form does not call this, so its tax members stay empty.
    void LerImpostos(const std::string& pICMS, const std::string& pOutros)
    {
        FICMS = LerImposto(pICMS, true, FGeracao == gPlano);
        FOutros = LerImposto(pOutros, false, FGeracao == gPlano);
    }

    // Steps 3 to 11: template, ticket and the working values settled before the first field.
    void Preparar();
    // The template rows, in print order.
    db::Query& Modelo() { return *FModelo_q; }
    // The value of the current template row; CampoOmitido when it is left out.
    std::string ValorCampo();
    // The terminal's printer: the lowest id (the highest for the pass form); empty when none.
    std::string Impressora(std::int32_t Terminal_Id, bool ultima);

    // For log entries: the identity as the caller gave it, without the zero padding used for the
    // ticket lookup.
    std::string Identidade() const { return FEmpresa + "/" + FModelo + "/" + FSerie + "/" + FBilhete; }

private:
    // The company code is padded with zeros to five places for the ticket lookup, so "12" becomes
    // "00012". The template and printer queries take the code unpadded.
    db::TParamValues IdentidadeArmazenada() const
    {
        return vendas::IdentidadeArmazenada(PadL(FEmpresa, 5, U'0'), FModelo, FSerie, FBilhete);
    }
    const data::TField* Coluna(const std::string& nome) const { return FBilhete_q->FindField(nome); }
    // The column of that exact name (the ticket query's own spelling), case included.
    bool ExisteCampo(const std::string& nome) const
    {
        // FindField may match a name in another case, so the spelling is compared afterwards: a
        // template name "valortarifa" does not count as the column ValorTarifa.
        const data::TField* f = Coluna(nome);
        return f && f->DisplayName() == nome;
    }
    // FieldByName raises for a name that is no column, so a name that comes from the template is
    // checked with ExisteCampo first where a missing column should only omit the field.
    std::string Texto(const std::string& nome) const { return FBilhete_q->FieldByName(nome).AsString(); }
    rtl::Currency Valor(const std::string& nome) const { return FBilhete_q->FieldByName(nome).AsCurrency(); }
    std::string TipoBilh() const { return Texto("TipoBilh"); }

    void CarregarPassagemOriginal();
    void IdentificarPassageiro();
    void IdentificarPassageiroPlano();
    void RegrasTipoBilhete();
    void RegrasTipoBilhetePasse();
    void MensagensDesconto();
    bool Gratuito() const;
    rtl::Currency DescontoLiquidoBilhete();
    rtl::Currency ICMSSaidaAgencia(const std::string& codigo);
    bool LinhaSemPrefixo();
    std::string RegraICMS();
    std::string RegraOutros();
    rtl::Currency BaseTarifa() const;
    std::string ValorMonetarioNovo(const std::string& nome);
    std::optional<std::string> ValorComum(const std::string& nome);
    std::string ValorTextoNovo(const std::string& nome);
    std::string ValorPlano(const std::string& nome);
    std::string ValorPasse(const std::string& nome);
    // This reader and the two below dereference FComplemento_q, which stays null unless the ticket
    // has a complement. Callers test the pointer and IsEmpty before they use them.
    std::string Complemento(const std::string& nome) const { return FComplemento_q->FieldByName(nome).AsString(); }
    rtl::Currency ComplementoValor(const std::string& nome) const
    {
        return FComplemento_q->FieldByName(nome).AsCurrency();
    }
    bool ComplementoNulo(const std::string& nome) const { return FComplemento_q->FieldByName(nome).IsNull(); }

    TSMVendas& FVendas;
    Geracao FGeracao;
    std::string FEmpresa, FModelo, FSerie, FBilhete;
    // Borrowed from KorvaneServidor, not owned.
    db::Connection* FConexao;
    // FModelo_q is the cursor the generating loops move; ValorCampo reads whichever row it stands
    // on. The other two stay on their first row.
    std::unique_ptr<db::Query> FModelo_q, FBilhete_q, FComplemento_q;

    Imposto FICMS, FOutros;
    // Not the same as having complement figures: the flag comes from the ticket query, while the
    // complement query may still return no row. The money rules therefore test both.
    bool FTemComplemento = false;  // the ticket has a complement row (current form)
    // Grows in steps: region prefix, kind rule, discount message, promotional mark. Some kind
    // rules replace it whole, so the order of the steps matters.
    std::string FTextoTipo;         // the kind text
    // The default for kinds without a text of their own; the kind rules and then a campaign
    // message may replace it.
    std::string FTextoEmbarque = "Bilhete de embarque";
    std::string FTextoVendaProibida; // current form: the no-counter-sale text
    std::string FTextoGratuidade;    // flat form: the gratuity text
    std::string FTextoExtra, FTextoTipoExtra;
    std::string FDocumento, FOrgao, FCPF;
    std::string FOriginalData, FOriginalNumero, FOriginalPagamento;
    std::string FPasseNumero, FPasseVencimento;
    // Settled in Preparar and read by the field rules: a promotional leg, a fare taken from the
    // ticket itself, a net discount, and a trip under the Rondônia tax reduction.
    bool FPromocional = false, FTarifaDoBilhete = false, FDescontoLiquido = false, FRondonia = false;
    // Unset until the first field asks, so the setting is read at most once for each engine.
    std::optional<bool> FLinhaSemPrefixo;
    // Because it carries over, the order of the template rows counts: ValorPromocional may print
    // what ValorTarifa left here, and the ICMS and Outros rules overwrite it too.
    double R = 0; // the running fare value, carried from field to field
    double D = 0; // the running net-discount total, likewise
};

// Must run once before Modelo or ValorCampo is used. It opens the template, then the ticket, and
// stops with an error when either is missing; after that each generation settles its own texts and
// flags.
void MotorLayout::Preparar()
{
    // A number that is not a number can be in no range.
    std::int64_t numero = 0;
    // The converted number only serves the range search; FBilhete stays as text. With "000123" the
    // range is searched for 123 and the ticket for "000123".
    const bool numerico = rtl::TryStrToInt64(rtl::Trim(FBilhete), numero);
    FModelo_q = Abrir(FConexao, kSqlModelo,
                      {{"Empresa", FEmpresa}, {"Modelo", FModelo}, {"Serie", FSerie}, {"Numero", numero}});
    // For a text such as "12A" the query ran with 0, so its rows mean nothing; the numerico test
    // rejects the call even if some range includes 0.
    if (!numerico || FModelo_q->IsEmpty()) GerarErro("Formulário não disponivel para esse modelo e série.");

    KorvaneServidor->InserirLog("GerarLayoutImpressao: " + Identidade() + " modelo aberto");
    FBilhete_q = Abrir(FConexao, SqlBilhete(FGeracao), IdentidadeArmazenada());
    if (FBilhete_q->IsEmpty()) GerarErro("Bilhete não encontrado.");
    KorvaneServidor->InserirLog("GerarLayoutImpressao: " + Identidade() + " bilhete aberto");

    // The closing dash of "EST-" and "FED-" is there for the kind rules to append to. The pass
    // form leaves it out, because its rules and messages bring their own.
    const bool estadual = Texto("TipLin") == "2";
    if (FGeracao == gPasse)
        FTextoTipo = estadual ? "EST" : "FED";
    else
        FTextoTipo = estadual ? "EST-" : "FED-";
    if (FGeracao != gPasse) {
        // A ticket whose trip is not found (an open date, a trip not confirmed) is not an extra trip.
        const data::TField& tipoViagem = FBilhete_q->FieldByName("Viagem_Tipo");
        const bool extra = !tipoViagem.IsNull() && tipoViagem.AsString() != "Normal";
        FTextoExtra = extra ? "Extra" : "";
        FTextoTipoExtra = extra ? "SIM" : "NAO";
    }

    // The order is fixed by what each step reads: the complement flag before the passenger, whose
    // step opens the complement, and the kind rules before the discount and promotional marks,
    // which would be lost when a kind replaces the text.
    if (FGeracao == gNovo) {
        FTemComplemento = FBilhete_q->FieldByName("ExisteComplemento").AsInteger() == 1;
        CarregarPassagemOriginal();
        // Both conditions are needed: the line must be one of the Rondônia state lines, and
        // boarding and landing must lie in the same state.
        FRondonia = FVendas.SMEvento().VerificarSeLinhaEstadualRondonia(Texto("Linha_Codigo")) &&
                    rtl::AnsiSameText(Texto("Embarque_UF"), Texto("Desembarque_UF"));
        IdentificarPassageiro();
        RegrasTipoBilhete();
        // A ticket with a complement brings its own discount message, which ValorTextoNovo appends
        // at the Tipo field. For the others a failing discount search is only logged here and the
        // layout goes on without the message; the flat and pass forms let the failure pass to the
        // caller.
        if (!FTemComplemento) {
            try {
                MensagensDesconto();
            } catch (const std::exception& e) {
                KorvaneServidor->InserirLog(std::string("Erro no SMDesconto ") + e.what() + rtl::ExceptionClassName(e));
            }
        }
        if (FVendas.SMDesconto().LinhaDescontoRecurso(Texto("Linha_Codigo"), Texto("Origem_Codigo"),
                                                      Texto("Destino_Codigo"), Texto("Embarque_Codigo"),
                                                      Texto("Desembarque_Codigo"), true)) {
            // Besides marking the text, the flag makes the money rules prefer the promotional fare
            // and keeps the complement's discount message off the Tipo field.
            FPromocional = true;
            FTextoTipo += "-TARIFA PROMOCIONAL";
        }
        // Comes after the kind rules, so the campaign message takes the place of the boarding text
        // they chose.
        if (FVendas.TipoBilheteAcaoPromocional(TipoBilh()))
            FTextoEmbarque = vendas::Consultar<std::string>(FConexao, kSqlMensagemCampanha,
                                                            {{"TipoBilhete", TipoBilh()}}, "BilheteMensagem");
    } else if (FGeracao == gPlano) {
        IdentificarPassageiroPlano();
        RegrasTipoBilhete();
        MensagensDesconto();
    } else {
        RegrasTipoBilhetePasse();
        MensagensDesconto();
        // A pass that is not found is no error: its number and expiry print blank.
        auto passe = Abrir(FConexao, kSqlPasse, {{"Id", PessoaPasse_Id}});
        if (!passe->IsEmpty()) {
            FPasseNumero = passe->FieldByName("Numero").AsString();
            FPasseVencimento = passe->FieldByName("DataFinal").AsString();
        }
    }
}

// Fills the data of the ticket this one replaced. The first statement runs the routine for the
// ticket and the second reads its result table without parameters, so the row found depends on the
// routine having just run.
void MotorLayout::CarregarPassagemOriginal()
{
    vendas::Executar(FConexao, kSqlConsPassagemOriginal, {{"Passagem_Id", FBilhete_q->FieldByName("Passagem_Id").AsInteger()}});
    auto q = Abrir(FConexao, kSqlPassagemOriginal, {});
    // A ticket that replaced no other leaves the three texts empty, and their fields print blank.
    if (q->IsEmpty()) return;
    // Gives one text of four parts, such as 00012/M/1/345.
    FOriginalNumero = q->FieldByName("Codigo").AsString() + "/" + q->FieldByName("Modelo").AsString() + "/" +
                      q->FieldByName("Serie").AsString() + "/" + q->FieldByName("Bilhete").AsString();
    FOriginalData = rtl::FormatDateTime("dd/mm/yyyy", q->FieldByName("Venda").AsDateTime());
    FOriginalPagamento = q->FieldByName("FormaPagamento").AsString();
}

// Starts from the document on the ticket and replaces it with the registered person's when the
// complement names one.
void MotorLayout::IdentificarPassageiro()
{
    FDocumento = Texto("DocumentoPassageiro");
    FOrgao = Texto("OrgaoExpedidor");
    FCPF.clear();
    if (!FTemComplemento) return;
    // The query stays open after this method, since the fare, tax and Tipo rules read it later.
    FComplemento_q = Abrir(FConexao, kSqlComplemento, {{"Id", FBilhete_q->FieldByName("Passagem_Id").AsInteger()}});
    // Without a person in the complement, the document and issuing body of the ticket stand.
    if (FComplemento_q->IsEmpty() || ComplementoNulo("Pessoa_Id")) return;
    // Cleared before the search, so a person id that finds no row prints blanks and not the
    // ticket's document beside an unknown person.
    FDocumento.clear();
    FOrgao.clear();
    auto pessoa = Abrir(FConexao, kSqlPessoaComplemento,
                        {{"Pessoa_Id", FComplemento_q->FieldByName("Pessoa_Id").AsInteger()}});
    if (pessoa->IsEmpty()) return;
    FCPF = pessoa->FieldByName("CPF").AsString();
    FDocumento = pessoa->FieldByName("RG").AsString();
    // The issuing body comes from the ticket here as well, beside the person's own CPF and RG.
    FOrgao = Texto("OrgaoExpedidor");
}

// The flat form has one document text and must decide which field it belongs in: one that passes
// as a CPF goes to the CPF field, any other stays the document with its issuing body.
void MotorLayout::IdentificarPassageiroPlano()
{
    const std::string documento = Texto("DocumentoPassageiro");
    std::string digitos;
    // Only the digits are checked, so "123.456.789-09" is tested as "12345678909". The person
    // search below uses the text as the ticket has it.
    for (char c : documento)
        if (c >= '0' && c <= '9') digitos += c;
    if (!ValidarCPF(digitos)) {
        FCPF.clear();
        FDocumento = documento;
        FOrgao = Texto("OrgaoExpedidor");
        return;
    }
    FCPF = documento;
    FDocumento.clear();
    FOrgao.clear();
    auto pessoa = Abrir(FConexao, kSqlPessoaCPF, {{"CPF", documento}});
    // With no person found, the CPF stays as written on the ticket, and document and issuing body
    // print blank.
    if (pessoa->IsEmpty()) return;
    FCPF = pessoa->FieldByName("CPF").AsString();
    FDocumento = pessoa->FieldByName("RG").AsString();
}

// The ticket-kind rules, in their order. The flat string's differ: a gratuity text where the layout
// object has its no-counter-sale text, no fare flags, no rule for "22" and "18", and "11" for every
// subtype.
void MotorLayout::RegrasTipoBilhete()
{
    // At most one rule applies. Those that assign FTextoTipo drop the region prefix ("05", "06",
    // "22", "08", "09", "10"); those that append keep it, as in "FED-Excesso de bagagem". A kind
    // without a rule leaves the bare prefix.
    const std::string k = TipoBilh();
    const bool plano = FGeracao == gPlano;
    // The state of the issuing agency, not of the trip; FRondonia is a separate test.
    const bool ro = Texto("AgenciaEmitenteUF") == "RO";
    // Separates a reduced fare from a free one for kinds "10" and "11": only with an amount is the
    // ticket's own fare printed.
    const bool temTarifa = Valor("ValorTarifa") != rtl::Currency(0);
    if (k == "02") {
        FTextoTipo += "Req ";
        if (FBilhete_q->FieldByName("CupomDesctoUnico").AsBoolean()) FTextoTipo += "/ " + Texto("NumeroRequisicao");
    } else if (k == "03") {
        FTextoTipo += "Alp " + Texto("ALP_Numero");
    } else if (k == "05") {
        // The next line picks the member to assign by generation. Both members end up in the same
        // template field, VendaProibida, with a different wording.
        FTextoTipo = "PASSE LIVRE";
        (plano ? FTextoGratuidade : FTextoVendaProibida) = plano ? "Autorização de Viagem - Passe Livre" : "VENDA PROIBIDA";
        FTextoEmbarque = "BILHETE DE EMBARQUE GRATUIDADE";
    } else if (k == "06" || (k == "22" && !plano)) {
        FTextoTipo = "PASSE - Lei 8899";
        if (!plano)
            FTextoEmbarque = k == "22" ? "BILHETE DE EMBARQUE PASSE DEFICIENTE PARCIAL" : "BILHETE DE EMBARQUE GRATUIDADE";
    } else if (k == "11") {
        // In the layout object an "11" ticket of Tipo "5" skips this whole rule and keeps the bare
        // prefix and the default boarding text.
        if (plano || Texto("Tipo") != "5") {
            // The comparison works because nothing has been appended yet: the text is exactly
            // "EST-" or "FED-", which gives "EST-Idoso Lei 1307" or "FED-Idoso Lei 10.741".
            FTextoTipo += rtl::AnsiSameText(FTextoTipo, "EST-") ? "Idoso Lei 1307" : "Idoso Lei 10.741";
            FTextoEmbarque = "BILHETE DE VIAGEM DO IDOSO";
            if (plano) FTextoGratuidade = "Bilhete de Viagem do Idoso";
            else if (temTarifa) FTarifaDoBilhete = true;
        }
    } else if (k == "08") {
        FTextoTipo = "CRIANCA Lei 2521";
        FTextoEmbarque = "GRATUIDADE DE CRIANÇA";
        if (plano) FTextoGratuidade = "Gratuidade de Criança";
    } else if (k == "09") {
        FTextoTipo = "PASSE DEC. 4552";
        FTextoEmbarque = "BILHETE DE EMBARQUE GRATUIDADE";
        if (plano) FTextoGratuidade = "Passe Livre Auditores e Agentes do Trabalho";
    } else if (k == "10") {
        FTextoTipo = "Lei 12.852";
        FTextoEmbarque = "BILHETE DE VIAGEM DO JOVEM";
        if (!plano && temTarifa) FTarifaDoBilhete = true;
    } else if (k == "12") {
        FTextoTipo += "Televenda " + Texto("ALP_Numero");
        if (FBilhete_q->FieldByName("ALP_IdosoParcial").AsInteger() == 1) FTextoTipo += " Idoso";
    } else if (k == "13") {
        FTextoTipo += "Excesso de bagagem";
    } else if (k == "15") {
        // With ALP_Id 77 on an interstate line the text becomes "FED-Voucher PD77 PASS WEB".
        FTextoTipo += "Voucher PD" + Texto("ALP_Id") + " PASS WEB";
        (plano ? FTextoGratuidade : FTextoVendaProibida) = "VENDA PROIBIDA BALCAO";
    } else if (k == "16") {
        if (ro) FTextoTipo += "Lei 2078";
        FTextoEmbarque = "TRANSPORTE MILITAR GRATUITO";
    } else if (k == "18" && !plano) {
        // Set whatever the amount, unlike kinds "10" and "11", which need a nonzero fare.
        FTarifaDoBilhete = true;
        if (ro) FTextoTipo += "Lei 3948";
        FTextoEmbarque = "BILHETE DE VIAGEM DO ESTUDANTE";
    }
}

// The prefix has no closing dash in this form, so each addition starts with one; the result reads
// "EST-Idoso Lei 1307" as in the other forms. Kinds other than "13" and "11" keep "EST" or "FED".
void MotorLayout::RegrasTipoBilhetePasse()
{
    const std::string k = TipoBilh();
    if (k == "13")
        FTextoTipo += "-Excesso de bagagem";
    else if (k == "11")
        FTextoTipo += rtl::ContainsText(FTextoTipo, "EST") ? "-Idoso Lei 1307" : "-Idoso Lei 10.741";
}

// The effective and limit discount rules of the ticket's leg and their messages on the kind text.
void MotorLayout::MensagensDesconto()
{
    // Describes the ticket's leg, dates, agency, seller and vehicle to the discount service; the
    // rules found are read back from this same object.
    auto busca = std::make_shared<TDescontoBusca>();
    busca->Tipos = "dtEfetivo,dtLimite";
    busca->Linha_Codigo = Texto("Linha_Codigo");
    busca->DataSaida = DataOuNaN(FBilhete_q->FieldByName("DataSaida").AsDateTime());
    busca->HoraSaida = DataOuNaN(FBilhete_q->FieldByName("HoraSaida").AsDateTime());
    busca->Horario_Sentido = Texto("Sentido");
    const rtl::TDateTime viagem = FBilhete_q->FieldByName("DataViagem").AsDateTime();
    // Some discounts are valid by travel date. Then the travel date takes the place of the sale
    // date in the search; a ticket without a travel date uses its sale date without asking.
    busca->DataVenda = DataValida(viagem) && FVendas.VendaPorDataViagemVigencia(viagem)
                           ? viagem
                           : FBilhete_q->FieldByName("DataVenda").AsDateTime();
    busca->DataViagem = DataOuNaN(viagem);
    busca->Origem_Codigo = Texto("Origem_Codigo");
    busca->Destino_Codigo = Texto("Destino_Codigo");
    busca->Embarque_Codigo = Texto("Embarque_Codigo");
    busca->Desembarque_Codigo = Texto("Desembarque_Codigo");
    busca->Agencia_Codigo = Texto("CodigoAgencia");
    // The ticket holds the operator's code, while the search needs the person's id.
    busca->Funcionario_Id =
        vendas::Consultar<std::int32_t>(FConexao, kSqlFuncionario, {{"Codigo", Texto("CodigoOperador")}}, "Pessoa_Id");
    busca->TipoVeiculo_Id = FVendas.SMEvento().TipoVeiculo_Id(Texto("Categ"));
    std::shared_ptr<TZuDescontoRegra> regra;
    // Both searches run before either result is read, since the limit rule is needed when the
    // effective one gives nothing.
    FVendas.SMDesconto().BuscarRegra("Efetivo", regra, busca);
    FVendas.SMDesconto().BuscarRegra("Limite", regra, busca);
    const TZuDescontoRegra& efetivo = *busca->Efetivo;
    const TZuDescontoRegra& limite = *busca->Limite;
    // The effective rule wins: with 10 percent effective and 20 percent limit only the effective
    // branch runs. The limit message appears only when the effective percentage is not above zero.
    if (efetivo.Percentagem() > rtl::Currency(0)) {
        // The flat and pass forms print the message of any effective rule. The layout object
        // reacts only to the type "Líquida", which also switches the money rules to show the fare
        // before the discount.
        if (FGeracao != gNovo) {
            FTextoTipo += "-" + efetivo.MsgPassagem();
        } else if (efetivo.TipoTarifa() == "Líquida") {
            FDescontoLiquido = true;
            // An "11" ticket already has its own kind text, so it gets the flag without the
            // message.
            if (TipoBilh() != "11") FTextoTipo += "-" + efetivo.MsgPassagem();
        }
    } else if (limite.Percentagem() > rtl::Currency(0)) {
        FTextoTipo += "-" + limite.MsgPassagem();
    }
}

// Whether the fare fields print as zero. Kinds "10" and "11" count as free only when the ticket's
// fare is zero; the five listed last are free at any amount.
bool MotorLayout::Gratuito() const
{
    const std::string k = TipoBilh();
    if ((k == "11" || k == "10") && Valor("ValorTarifa") == rtl::Currency(0)) return true;
    return k == "17" || k == "06" || k == "16" || k == "08" || k == "09";
}

// The discount recorded for this ticket, looked up by its padded identity; the money rules add it
// to the fare to show the price before discount.
rtl::Currency MotorLayout::DescontoLiquidoBilhete()
{
    return vendas::Consultar<rtl::Currency>(FConexao, kSqlDescontoLiquido, IdentidadeArmazenada(), "ValorDesconto");
}

// Goes to the read connection and not to FConexao like the engine's other queries.
rtl::Currency MotorLayout::ICMSSaidaAgencia(const std::string& codigo)
{
    return vendas::Consultar<rtl::Currency>(KorvaneServidor->ConexaoMysqlLeitura(), kSqlICMSSaidaAgencia,
                                            {{"Codigo", codigo}}, "ICMSSaida");
}

// Whether the line's code occurs in LinhaNaoImprimePrefixo (without case). A setting that is not
// configured lists no line.
bool MotorLayout::LinhaSemPrefixo()
{
    if (!FLinhaSemPrefixo) {
        std::string lista;
        try {
            // Only the missing setting is absorbed, leaving an empty list in which no code is
            // found. Any other failure leaves the method and is dealt with as a failure of the
            // field.
            lista = TParametro(FConexao).AsString("LinhaNaoImprimePrefixo");
        } catch (const EParametroNaoConfigurado&) {
        }
        // A text search and not a comparison of list items: the code "12" is also found in the
        // list "123;45".
        FLinhaSemPrefixo = rtl::Pos(rtl::AnsiUpperCase(Texto("Linha_Codigo")), rtl::AnsiUpperCase(lista)) > 0;
    }
    return *FLinhaSemPrefixo;
}

// The real fare of the complement when there is a row, otherwise the fare on the ticket. Both tax
// rules calculate from it.
rtl::Currency MotorLayout::BaseTarifa() const
{
    if (FComplemento_q && !FComplemento_q->IsEmpty()) return ComplementoValor("TarifaReal");
    return Valor("ValorTarifa");
}

std::string MotorLayout::RegraICMS()
{
    std::string v = FICMS.Texto;
    const rtl::Currency base = BaseTarifa();
    // A side effect that later fields see: ValorPromocional may print R.
    R = base.ToDouble();
    // Kinds other than "15" only report figures: the complement's if it has an ICMS amount, else
    // the text from the call's argument. Kind "15" ignores both and calculates from the rate of
    // the boarding point.
    if (TipoBilh() != "15") {
        if (FComplemento_q && !FComplemento_q->IsEmpty() && !ComplementoNulo("ICMSValor"))
            v = "ICMS ( " + FormatarPercentual(ComplementoValor("ICMSPercentagem")) + " ) " + " Vlr ( " +
                Moeda(ComplementoValor("ICMSValor")) + " )";
        return v;
    }
    const rtl::Currency r = ICMSSaidaAgencia(Texto("Embarque_Codigo"));
    // With a base of 100 and a rate of 12 this gives 12; under the Rondônia reduction with a
    // setting of 80 it becomes 9.60. The printed percentage stays 12, because only the amount is
    // reduced.
    long double valor = static_cast<long double>(base.ToDouble()) * r.ToDouble() / 100;
    if (FRondonia) valor = valor * TParametro(FConexao).AsCurrency("ReducaoBaseCalculoRO").ToDouble() / 100;
    return "ICMS ( " + FormatarPercentual(r) + " ) " + " Vlr ( " + Moeda(valor) + " )";
}

// Same pattern as RegraICMS, but for kind "15" the rate is a general setting and no reduction
// applies: a base of 200 at 1.5 percent gives 3. The text shows no percentage.
std::string MotorLayout::RegraOutros()
{
    std::string v = FOutros.Texto;
    const rtl::Currency base = BaseTarifa();
    R = base.ToDouble();
    if (TipoBilh() != "15") {
        if (FComplemento_q && !FComplemento_q->IsEmpty() && !ComplementoNulo("OutrosTributosValor"))
            v = "Outros Vlr ( " + Moeda(ComplementoValor("OutrosTributosValor")) + " )";
        return v;
    }
    const long double valor =
        static_cast<long double>(base.ToDouble()) * TParametro(FConexao).AsCurrency("OutrosTributos").ToDouble() / 100;
    return "Outros Vlr ( " + Moeda(valor) + " )";
}

// Rules A and B: a money field, with or without the complement figures. R and D carry on.
std::string MotorLayout::ValorMonetarioNovo(const std::string& nome)
{
    // A money field that is no column of the ticket query is left out of the layout, not printed
    // as zero.
    if (!ExisteCampo(nome)) throw CampoOmitido{};
    const rtl::Currency F = Valor(nome);
    const rtl::Currency VT = Valor("ValorTarifa");
    const std::string k = TipoBilh();
    const bool gratuito = Gratuito();
    if (FTemComplemento) {
        // The flag may be set while the query returned no row; the figures then count as zero,
        // which the rules below treat as no promotional fare.
        const bool temFiguras = FComplemento_q && !FComplemento_q->IsEmpty();
        const rtl::Currency TR = temFiguras ? ComplementoValor("TarifaReal") : rtl::Currency(0);
        const rtl::Currency TP = temFiguras ? ComplementoValor("TarifaPromocional") : rtl::Currency(0);
        // When the ticket's own fare is to be printed, the promotional substitution is switched
        // off.
        const bool promocional = FPromocional && !FTarifaDoBilhete;
        std::string valor;
        if (nome == "ValorTarifa") {
            // A reduced but paid fare of the elderly or the young is printed as the ticket has it,
            // ahead of the complement's figures.
            if ((k == "11" || k == "10") && VT != rtl::Currency(0)) {
                R = VT.ToDouble();
                valor = Moeda(rtl::Currency(R));
            } else {
                R = TR.ToDouble();
                if (promocional) R = (TP == rtl::Currency(0) ? VT : TP).ToDouble();
                valor = Moeda(rtl::Currency(R));
                // Without a promotional fare, a recorded discount is added back. With a ticket
                // fare of 80 and a discount of 20, R becomes 80, D becomes 100, and 100 is
                // printed; ValorPromocional later prints the 80. With no discount the real fare is
                // printed and R holds it.
                if (TP == rtl::Currency(0) && k != "11") {
                    D = DescontoLiquidoBilhete().ToDouble();
                    if (D <= 0) {
                        R = TR.ToDouble();
                        valor = Moeda(rtl::Currency(R));
                    } else {
                        R = F.ToDouble();
                        D = D + R;
                        valor = Moeda(rtl::Currency(D));
                    }
                }
            }
        } else if (nome == "ValorTotal") {
            // The total is rebuilt on the promotional fare: 70 with insurance 2, toll 5 and others
            // 1 prints 78. When the promotional fare is zero the ticket's fare takes its place.
            // Other tickets print the stored total.
            if (promocional)
                valor = Moeda((TP == rtl::Currency(0) ? VT : TP) + Valor("ValorSeguro") + Valor("ValorPedagio") +
                              Valor("ValorOutros"));
            else
                valor = Moeda(F);
        } else if (nome == "ValorPromocional") {
            valor = Moeda(FTarifaDoBilhete ? VT : TP);
            // No promotional fare on record: the net fare that ValorTarifa left in R is printed
            // when a discount was found, or when a promotional leg's R differs from the real fare.
            // This relies on ValorTarifa coming earlier in the template.
            if (TP == rtl::Currency(0)) {
                if (D > 0 && k != "11") valor = Moeda(rtl::Currency(R));
                if (promocional && rtl::Currency(R) != TR) valor = Moeda(rtl::Currency(R));
            }
        } else {
            // Fields such as insurance or toll keep their own amount on a free ticket; only the
            // running fare is reset.
            if (gratuito) R = 0;
            return Moeda(F);
        }
        // Overrides whatever the branches above chose, so the fare, total and promotional fields
        // of a free ticket print as zero.
        if (gratuito) {
            R = 0;
            valor = Moeda(rtl::Currency(0));
        }
        return valor;
    }
    // No complement, but a net discount rule. A fare of 80 with a recorded discount of 20 prints
    // 100 here and leaves 80 in R for ValorPromocional. Kind "11" prints the 80 itself, and zero
    // as its promotional value.
    if (FDescontoLiquido && nome == "ValorTarifa") {
        R = F.ToDouble();
        if (k == "11") return Moeda(rtl::Currency(R));
        D = DescontoLiquidoBilhete().ToDouble() + R;
        return Moeda(rtl::Currency(D));
    }
    if (FDescontoLiquido && nome == "ValorPromocional") return k == "11" ? Moeda(rtl::Currency(0)) : Moeda(rtl::Currency(R));
    return Moeda(F);
}

// The text rules the layout object and the flat string share (their names are distinct from the
// other rules', so the order among them does not matter); nothing when the name is none of them, or
// is a date that is the zero date.
std::optional<std::string> MotorLayout::ValorComum(const std::string& nome)
{
    // An empty text is an answer and prints blank; nullopt tells the caller to go on with its own
    // rules.
    if (nome == "HorarioEmTransito") return Texto(nome);
    if (nome == "DocumentoPassageiro") return FDocumento;
    if (nome == "OrgaoExpedidor") return FOrgao;
    if (nome == "CPFPassageiro") return FCPF;
    // A zero date falls through to nullopt, so 30/12/99 is not printed; the caller then reaches
    // its plain column rule.
    if (nome == "DataViagem" || nome == "DataEmissao") {
        const rtl::TDateTime d = FBilhete_q->FieldByName(nome).AsDateTime();
        if (DataValida(d)) return rtl::FormatDateTime("dd/mm/yy", d);
    }
    if (nome == "Extra") return FTextoExtra;
    if (nome == "TipoExtra") return FTextoTipoExtra;
    if (nome == "BilheteDeEmbarque") return FTextoEmbarque;
    if (nome == "ICMSValor") return FICMS.Valor;
    if (nome == "ICMSPerc") return FICMS.Percentual;
    if (nome == "OutrosValor") return FOutros.Valor;
    if (nome == "OutrosPerc") return FOutros.Percentual;
    // The amount is read only for kinds "02" and "14". For other kinds, or without a surcharge,
    // the field goes on to the caller's rules as an ordinary column.
    if (nome == "ReqAcrescimo" && (TipoBilh() == "02" || TipoBilh() == "14") && Valor(nome) > rtl::Currency(0))
        return " Outros: " + Moeda(Valor(nome));
    return std::nullopt;
}

// Rule C: a text field of the layout object.
std::string MotorLayout::ValorTextoNovo(const std::string& nome)
{
    if (nome == "DescricaoSAT" && Reimpressao) return Texto("DescricaoSAT") + "/R";
    // The complement's message joins the text here and not in Preparar, which searches the
    // discount rules only for tickets without a complement. A promotional leg already has its own
    // mark and skips it.
    if (nome == "Tipo") {
        if (FComplemento_q && !FComplemento_q->IsEmpty() && !ComplementoNulo("DescontoMsgPassagem") && !FPromocional)
            FTextoTipo += "-" + Complemento("DescontoMsgPassagem");
        return FTextoTipo;
    }
    if (auto v = ValorComum(nome)) return *v;
    // The clock is that of the selling agency's Seccionamento, whereas the flat and pass forms
    // print the server's time.
    if (nome == "EmissaoHora")
        return rtl::FormatDateTime("hh:nn:ss",
                                   FVendas.DataHoraSeccionamento(FVendas.SeccionamentoId(Texto("CodigoAgencia"))));
    // A line listed as without prefix prints an empty code, so the field stays in the layout with
    // its position; the description, start time and prefix below are left out altogether. The flat
    // string blanks all four.
    if (nome == "Linha_Codigo" && LinhaSemPrefixo()) return "";
    if ((nome == "Linha_Descricao" || nome == "HorarioInicial" || nome == "Linha_Prefixo") && LinhaSemPrefixo())
        throw CampoOmitido{};
    // Dereferenced without a test, so TiposPagamento must be set before the first text field is
    // asked for; GerarLayoutImpressao_NEW does it right after building the engine.
    const rtl::TStringList& pagamentos = *TiposPagamento;
    if (nome == "TipoPagamento") {
        if (pagamentos.Count() > 0) return pagamentos[0];
        return rtl::AnsiSameText(TipoBilh(), "15") ? "CARTÃO DE CRÉDITO WEB/TELEVENDA" : "Dinheiro";
    }
    // The numbered slots start at the second payment: with two descriptions only TipoPagamento1 is
    // filled. An unfilled slot 1 or 2 goes on to the column rule at the end and is omitted if
    // there is no such column.
    if (nome == "TipoPagamento1" && pagamentos.Count() >= 2) return pagamentos[1];
    if (nome == "TipoPagamento2" && pagamentos.Count() >= 3) return pagamentos[2];
    // A fourth payment takes precedence over the first half of the Rondônia tax note;
    // TipoPagamento4 carries the second half whatever the payments.
    if (nome == "TipoPagamento3") {
        if (pagamentos.Count() >= 4) return pagamentos[3];
        return FRondonia ? "Red.Base Cálc.conf.Anexo II" : "";
    }
    if (nome == "TipoPagamento4") {
        if (FRondonia) return "(Pte 2,Item 22 do RICMS/RO)";
        throw CampoOmitido{};
    }
    if (nome == "VendaProibida") return FTextoVendaProibida;
    if (nome == "ICMS") return RegraICMS();
    if (nome == "Outros") return RegraOutros();
    if (nome == "PassagemOriginalDataVenda") return FOriginalData;
    if (nome == "PassagemOriginalBilhete") return FOriginalNumero;
    if (nome == "PassagemOriginalFormaPagto") return FOriginalPagamento;
    // The last resort: a name without a rule prints the ticket column of that exact spelling, and
    // a name that is no column either is omitted.
    if (ExisteCampo(nome)) return Texto(nome);
    throw CampoOmitido{};
}

// The flat string's field rules; a name that is no column raises (the caller logs it).
std::string MotorLayout::ValorPlano(const std::string& nome)
{
    // The template's flag is tested before any name, so a field marked as money is formatted
    // straight from its column and none of the rules below apply to it.
    if (FModelo_q->FieldByName("FormatarValor").AsBoolean()) return Moeda(FBilhete_q->FieldByName(nome).AsCurrency());
    if (nome == "Tipo") return FTextoTipo;
    if (auto v = ValorComum(nome)) return *v;
    if (nome == "EmissaoHora") return rtl::FormatDateTime("hh:nn:ss", rtl::Now());
    if ((nome == "Linha_Codigo" || nome == "Linha_Descricao" || nome == "HorarioInicial" || nome == "Linha_Prefixo") &&
        LinhaSemPrefixo())
        return "";
    if (nome == "TipoPagamento") return TipoPagamentoPlano;
    if (nome == "TipoPagamento3") return "";
    // The flat form's gratuity text goes out in this field, where the layout object prints its
    // sale notice.
    if (nome == "VendaProibida") return FTextoGratuidade;
    // The text made from the call's argument, without the complement figures or the calculation
    // for kind "15" that the layout object uses.
    if (nome == "ICMS") return FICMS.Texto;
    if (nome == "Outros") return FOutros.Texto;
    return FBilhete_q->FieldByName(nome).AsString();
}

// Shares none of the common rules: dates, document and the rest print as the column's own text,
// and only the pass data, the kind text and the time are special.
std::string MotorLayout::ValorPasse(const std::string& nome)
{
    if (FModelo_q->FieldByName("FormatarValor").AsBoolean()) return Moeda(FBilhete_q->FieldByName(nome).AsCurrency());
    if (nome == "Tipo") return FTextoTipo;
    if (nome == "Passe") return FPasseNumero;
    if (nome == "VencimentoPasse") return FPasseVencimento;
    if (nome == "EmissaoHora") return rtl::FormatDateTime("hh:nn:ss", rtl::Now());
    return FBilhete_q->FieldByName(nome).AsString();
}

// CampoOmitido can come only from the two layout object rules. It is no std::exception, so the
// flat loop's handler would not catch it; the flat and pass rules return a text or raise.
std::string MotorLayout::ValorCampo()
{
    const std::string nome = FModelo_q->FieldByName("NomeCampo").AsString();
    if (FGeracao == gPlano) return ValorPlano(nome);
    if (FGeracao == gPasse) return ValorPasse(nome);
    if (FModelo_q->FieldByName("FormatarValor").AsBoolean()) return ValorMonetarioNovo(nome);
    return ValorTextoNovo(nome);
}

// The query delivers the printers in id order, so the first row is the lowest and Last the
// highest.
std::string MotorLayout::Impressora(std::int32_t Terminal_Id, bool ultima)
{
    auto q = Abrir(FConexao, kSqlImpressora,
                   {{"Empresa", FEmpresa}, {"Modelo", FModelo}, {"Serie", FSerie}, {"Terminal_Id", Terminal_Id}});
    if (q->IsEmpty()) return "";
    if (ultima) q->Last();
    return q->FieldByName("Impressora").AsString();
}

// One record of the flat string: the value and the template row's columns as text, nothing escaped.
std::string RegistroPlano(const std::string& valor, db::Query& modelo)
{
    // Nine parts joined by "_" and closed by "@". The value X at 10 and 20, with no prefix or
    // suffix and size 8, begins "X_10_20___8": empty columns keep their place, since the reader
    // can only go by position.
    std::string r = valor;
    for (const char* coluna : {"Superior", "Esquerda", "Prefixo", "Sufixo", "FonteTamanho", "FonteNegrito",
                               "FonteItalico", "FonteSublinhado"}) {
        r += "_";
        r += modelo.FieldByName(coluna).AsString();
    }
    return r + "@";
}

// The two flat generations: the string, the printer (required) and the page of the template.
void GerarPlano(MotorLayout& motor, bool passe, std::int32_t Terminal_Id, rpc::Out<std::string>& Layout,
                rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP, rpc::Out<std::int32_t>& Altura,
                rpc::Out<std::int32_t>& Largura)
{
    // The texts are emptied before Preparar can raise; height and width are first set by a
    // template row.
    Layout = std::string();
    Impressora = std::string();
    LPP = std::string();
    motor.Preparar();
    db::Query& modelo = motor.Modelo();
    for (modelo.First(); !modelo.Eof(); modelo.Next()) {
        // Page data stands on every template row, so after the loop the last row's values remain.
        LPP = modelo.FieldByName("LPP").AsString();
        Altura = modelo.FieldByName("Altura").AsInteger();
        Largura = modelo.FieldByName("Largura").AsInteger();
        // In the pass form a failing field ends the whole call. In the flat form it is logged and
        // skipped; the record is complete before append is called, so no partial record enters the
        // string.
        if (passe) {
            Layout->append(RegistroPlano(motor.ValorCampo(), modelo));
            continue;
        }
        try {
            Layout->append(RegistroPlano(motor.ValorCampo(), modelo));
        } catch (const std::exception& e) {
            KorvaneServidor->InserirLog("9205 - Gerando layout de impressão - " + ErroComClasse(e));
        }
    }
    // Checked after the string is built. A terminal without a printer is an error here, while the
    // layout object simply returns an empty printer name.
    const std::string impressora = motor.Impressora(Terminal_Id, passe);
    if (impressora.empty()) GerarErro("Impressora não cadastrada ou indisponível.");
    Impressora = impressora;
}

} // namespace

// Member form of the shared function: it changes both the source text and the destination through
// their references.
void TSMVendas::ExtrairTokenMaiusculo(std::string& Origem, char Separador, std::string& Destino)
{
    vendas::ExtrairTokenMaiusculo(Origem, Separador, Destino);
}

void TSMVendas::GerarLayoutImpressao_NEW(const std::string& Empresa, const std::string& Modelo,
                                         const std::string& Serie, const std::string& Bilhete,
                                         std::int32_t Terminal_Id, rpc::Out<std::shared_ptr<TLayout>>& LayoutImpressao,
                                         const rtl::TStringList& pTipoPagamento, const std::string& pICMS,
                                         const std::string& pOutros, bool bReimpressao)
{
    // Emptied first, so a call that fails before the layout is created hands back null and no
    // earlier object.
    LayoutImpressao = std::shared_ptr<TLayout>();
    // Everything runs inside this block, the tax conversion included: failures are logged and not
    // passed on, so the caller must test LayoutImpressao for null.
    try {
        MotorLayout motor(*this, gNovo, Empresa, Modelo, Serie, Bilhete);
        // The engine keeps only the address; the caller's list has to live until the last field is
        // read.
        motor.TiposPagamento = &pTipoPagamento;
        motor.Reimpressao = bReimpressao;
        motor.LerImpostos(pICMS, pOutros);
        motor.Preparar();
        auto layout = std::make_shared<TLayout>();
        // Handed over before the fields are built, so a failure after this point, such as in the
        // printer search, still leaves the caller the fields gathered so far.
        LayoutImpressao = layout;
        db::Query& modelo = motor.Modelo();
        for (modelo.First(); !modelo.Eof(); modelo.Next()) {
            try {
                layout->SetLPP(modelo.FieldByName("LPP").AsString());
                layout->SetAltura(modelo.FieldByName("Altura").AsInteger());
                layout->SetLargura(modelo.FieldByName("Largura").AsInteger());
                // Joins the layout only once all its properties are set. An omitted or failing
                // field therefore disappears whole and the loop goes on with the next row; an
                // omission is not logged, a failure is.
                auto campo = std::make_shared<TImpressao>();
                campo->SetCampo(motor.ValorCampo());
                campo->SetSuperior(modelo.FieldByName("Superior").AsInteger());
                campo->SetEsquerda(modelo.FieldByName("Esquerda").AsInteger());
                campo->SetPrefixo(modelo.FieldByName("Prefixo").AsString());
                campo->SetSufixo(modelo.FieldByName("Sufixo").AsString());
                campo->SetFonteTamanho(modelo.FieldByName("FonteTamanho").AsInteger());
                campo->SetFonteNegrito(modelo.FieldByName("FonteNegrito").AsBoolean());
                campo->SetFonteItalico(modelo.FieldByName("FonteItalico").AsBoolean());
                campo->SetFonteSublinhado(modelo.FieldByName("FonteSublinhado").AsBoolean());
                layout->Dados()->Add(std::move(campo));
            } catch (const CampoOmitido&) {
            } catch (const std::exception& e) {
                KorvaneServidor->InserirLog("10579 - Gerando layout new - " + motor.Identidade() + " " +
                                            ErroComClasse(e));
            }
        }
        KorvaneServidor->InserirLog("GerarLayoutImpressao_NEW: " + motor.Identidade() + " campos montados");
        layout->SetImpressora(motor.Impressora(Terminal_Id, false));
        KorvaneServidor->InserirLog("*** GerarLayoutImpressao_NEW -> Sucesso! ");
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog("10633 - Gerando layout new - " + ErroComClasse(e));
    }
}

// The point of sale sends its payment descriptions as a JSON array of texts (null or an empty array
// for none); a text holds one description a line.
void TSMVendas::GerarLayoutImpressao_NEW(const std::string& Empresa, const std::string& Modelo,
                                         const std::string& Serie, const std::string& Bilhete,
                                         std::int32_t Terminal_Id, rpc::Out<std::shared_ptr<TLayout>>& LayoutImpressao,
                                         const boost::json::value& pTipoPagamento, const std::string& pICMS,
                                         const std::string& pOutros, bool bReimpressao)
{
    // Stays empty for null and for any JSON value other than an array or a text; the TipoPagamento
    // field then falls back to its default wording.
    rtl::TStringList pagamentos;
    if (const auto* lista = pTipoPagamento.if_array()) {
        // Array items that are not texts are skipped, so the payments after them move up one slot.
        for (const auto& item : *lista)
            if (const auto* texto = item.if_string()) pagamentos.Add(std::string(texto->c_str(), texto->size()));
    } else if (const auto* texto = pTipoPagamento.if_string()) {
        pagamentos.SetText(std::string(texto->c_str(), texto->size()));
    }
    GerarLayoutImpressao_NEW(Empresa, Modelo, Serie, Bilhete, Terminal_Id, LayoutImpressao, pagamentos, pICMS, pOutros,
                             bReimpressao);
}

void TSMVendas::GerarLayoutImpressao(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                     const std::string& Bilhete, std::int32_t Terminal_Id,
                                     rpc::Out<std::string>& Layout, rpc::Out<std::string>& Impressora,
                                     rpc::Out<std::string>& LPP, rpc::Out<std::int32_t>& Altura,
                                     rpc::Out<std::int32_t>& Largura, const std::string& pTipoPagamento,
                                     const std::string& pICMS, const std::string& pOutros)
{
    // Unlike the layout object, this form lets a missing template, ticket or printer reach the
    // caller as an error.
    MotorLayout motor(*this, gPlano, Empresa, Modelo, Serie, Bilhete);
    motor.TipoPagamentoPlano = pTipoPagamento;
    motor.LerImpostos(pICMS, pOutros);
    GerarPlano(motor, false, Terminal_Id, Layout, Impressora, LPP, Altura, Largura);
}

void TSMVendas::GerarLayoutImpressaoPasse(const std::string& Empresa, const std::string& Modelo,
                                          const std::string& Serie, const std::string& Bilhete,
                                          std::int32_t Terminal_Id, rpc::Out<std::string>& Layout,
                                          rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                          rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                          std::int32_t PessoaPasse_Id)
{
    MotorLayout motor(*this, gPasse, Empresa, Modelo, Serie, Bilhete);
    // Set before GerarPlano, whose Preparar looks up the pass with it. The flag passed as true
    // there selects the highest printer id and the loop without a handler for each field.
    motor.PessoaPasse_Id = PessoaPasse_Id;
    GerarPlano(motor, true, Terminal_Id, Layout, Impressora, LPP, Altura, Largura);
}
