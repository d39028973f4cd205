/*
 * Puts the nested parts of the transfer classes in place and instantiates their JSON marshalling.
 * Each constructor here fills pointer members with newly made objects, so code can write into them
 * straight after construction, and some of those objects build parts of their own in turn. The
 * Limpar methods do the reverse and leave the pointers null. The parts are held by shared
 * pointers, so one lives on after its holder for as long as other code keeps a reference.
 */
#include "common/uTipo.h"

#include "platform/json/MarshalImpl.h"

// The session is present from the start, so its values can be set without creating it first.
TConsHorarioParam::TConsHorarioParam()
{
    FSessao = std::make_shared<TSessao>();
}

// Each object gets its own four parts; nothing is shared between two instances. If one allocation
// throws, the parts already made are released and no half-built object remains.
THorarioMarcarPoltrona_V2::THorarioMarcarPoltrona_V2()
{
    DadosHorario = std::make_shared<TDadosConsultaHorario_V2>();
    DadosPasseLivre = std::make_shared<TPasseLivre>();
    Sessao = std::make_shared<TSessao>();
    Impresso = std::make_shared<TImpressoPersistent>();
}

// The same four parts as THorarioMarcarPoltrona_V2, plus the ticket types.
THorarioMarcarPoltronaFast::THorarioMarcarPoltronaFast()
{
    DadosHorario = std::make_shared<TDadosConsultaHorario_V2>();
    DadosPasseLivre = std::make_shared<TPasseLivre>();
    Sessao = std::make_shared<TSessao>();
    Impresso = std::make_shared<TImpressoPersistent>();
    // One TTipoBilhete object, not a list, despite the plural name.
    TiposDeBilhetes = std::make_shared<TTipoBilhete>();
}

// Uses the plain TDadosConsultaHorario, not the _V2 type of the seat-marking classes above, and
// adds a contract.
THorarioConfirmar::THorarioConfirmar()
{
    DadosHorario = std::make_shared<TDadosConsultaHorario>();
    DadosPasseLivre = std::make_shared<TPasseLivre>();
    Sessao = std::make_shared<TSessao>();
    Contrato = std::make_shared<TContrato>();
    FImpresso = std::make_shared<TImpressoPersistent>();
}

// Differs from THorarioConfirmar only in the type of DadosHorario; a part added to one is not
// picked up by the other.
THorarioConfirmarFast::THorarioConfirmarFast()
{
    DadosHorario = std::make_shared<TDadosConsultaHorarioFast>();
    DadosPasseLivre = std::make_shared<TPasseLivre>();
    Sessao = std::make_shared<TSessao>();
    Contrato = std::make_shared<TContrato>();
    FImpresso = std::make_shared<TImpressoPersistent>();
}

// The same set of parts again, here with the TDadosConsultaHorarioFastPrecificacao schedule data.
transfer_fields::THorarioConfirmarFastPrecificacao_1::THorarioConfirmarFastPrecificacao_1()
{
    DadosHorario = std::make_shared<TDadosConsultaHorarioFastPrecificacao>();
    DadosPasseLivre = std::make_shared<TPasseLivre>();
    Sessao = std::make_shared<TSessao>();
    Contrato = std::make_shared<TContrato>();
    FImpresso = std::make_shared<TImpressoPersistent>();
}

// Builds the same part types as THorarioConfirmar, including the plain schedule data.
THorarioConfirmarClasseTarifaria::THorarioConfirmarClasseTarifaria()
{
    DadosHorario = std::make_shared<TDadosConsultaHorario>();
    DadosPasseLivre = std::make_shared<TPasseLivre>();
    Sessao = std::make_shared<TSessao>();
    Contrato = std::make_shared<TContrato>();
    FImpresso = std::make_shared<TImpressoPersistent>();
}

// The list exists but is empty, so a loop over the additional charges runs zero times and needs no
// null check.
TTarifaClass::TTarifaClass()
{
    FAdicionalLista = std::make_shared<json::TObjectList<TTarifaAdicional>>();
}

// Construction goes deeper than these four lines: TDescontoBusca makes its own Bilhete, Efetivo
// and Limite, and TDesctoProgressivo its own DesctoEfetivo. DescontoBusca->Efetivo can therefore
// be used at once.
TTarifaDesconto::TTarifaDesconto()
{
    DescontoBusca = std::make_shared<TDescontoBusca>();
    DescontoAutorizado = std::make_shared<TTarifaDescontoAutorizado>();
    DescontoProgressivo = std::make_shared<TDesctoProgressivo>();
    AdicionalLista = std::make_shared<json::TObjectList<TTarifaAdicional>>();
}

// Drops the parts instead of emptying them: afterwards the four pointers are null, not fresh
// objects as after construction. Only this object's references go, so a part still held elsewhere
// survives. A second call has no effect, and members not named here keep their values.
void TTarifaDesconto::Limpar()
{
    DescontoBusca.reset();
    DescontoAutorizado.reset();
    DescontoProgressivo.reset();
    AdicionalLista.reset();
}

// Differs from TTarifaDesconto in the progressive discount, which is the _v2 type here.
TTarifaDesconto_v2::TTarifaDesconto_v2()
{
    DescontoBusca = std::make_shared<TDescontoBusca>();
    DescontoAutorizado = std::make_shared<TTarifaDescontoAutorizado>();
    DescontoProgressivo = std::make_shared<TDesctoProgressivo_v2>();
    AdicionalLista = std::make_shared<json::TObjectList<TTarifaAdicional>>();
}

// Must name each pointer the constructor fills; one left out would keep its part alive after the
// call.
void TTarifaDesconto_v2::Limpar()
{
    DescontoBusca.reset();
    DescontoAutorizado.reset();
    DescontoProgressivo.reset();
    AdicionalLista.reset();
}

// FEfetivo is a rule held directly by the fare, separate from the DesctoEfetivo that the
// progressive discount creates inside itself.
TTarifaV1::TTarifaV1()
{
    FAdicionalLista = std::make_shared<json::TObjectList<TTarifaAdicional>>();
    FSessao = std::make_shared<TSessao>();
    FEfetivo = std::make_shared<TZuDescontoRegra>();
    FDescontoProgressivo = std::make_shared<TDesctoProgressivo>();
    FTarifaCalculada = std::make_shared<TTarifaCalculadaV1>();
    FDescontoAutorizado = std::make_shared<TTarifaDescontoAutorizado>();
}

// Releases all six parts, the session and the calculated fare included, so read any result that is
// still needed before calling this.
void TTarifaV1::Limpar()
{
    FAdicionalLista.reset();
    FSessao.reset();
    FEfetivo.reset();
    FDescontoProgressivo.reset();
    FDescontoAutorizado.reset();
    FTarifaCalculada.reset();
}

// Makes the same part types as TTarifaV1.
TTarifaV2::TTarifaV2()
{
    FAdicionalLista = std::make_shared<json::TObjectList<TTarifaAdicional>>();
    FSessao = std::make_shared<TSessao>();
    FEfetivo = std::make_shared<TZuDescontoRegra>();
    // Still the first progressive discount type, and the calculated fare below is still the V1
    // type; the version in the class name does not carry over to its parts.
    FDescontoProgressivo = std::make_shared<TDesctoProgressivo>();
    FTarifaCalculada = std::make_shared<TTarifaCalculadaV1>();
    FDescontoAutorizado = std::make_shared<TTarifaDescontoAutorizado>();
}

// Leaves the same six pointers null as TTarifaV1::Limpar; the two bodies are separate, so a change
// to one has to be repeated in the other.
void TTarifaV2::Limpar()
{
    FAdicionalLista.reset();
    FSessao.reset();
    FEfetivo.reset();
    FDescontoProgressivo.reset();
    FDescontoAutorizado.reset();
    FTarifaCalculada.reset();
}

// Efetivo and Limite have the same type but are two objects, so changing the effective rule leaves
// the limit as it was.
TDescontoBusca::TDescontoBusca()
{
    Bilhete = std::make_shared<TZuDescontoBilhete>();
    Efetivo = std::make_shared<TZuDescontoRegra>();
    Limite = std::make_shared<TZuDescontoRegra>();
}

// Runs whenever a fare or discount class above creates its progressive discount, which is why
// those constructors do not set DesctoEfetivo themselves.
TDesctoProgressivo::TDesctoProgressivo()
{
    DesctoEfetivo = std::make_shared<TDesctoEfetivo>();
}

// Shares the TDesctoEfetivo type with the first version.
TDesctoProgressivo_v2::TDesctoProgressivo_v2()
{
    DesctoEfetivo = std::make_shared<TDesctoEfetivo>();
}

// The document data can be filled in directly after construction.
TEmissaoBPe::TEmissaoBPe()
{
    DadosBPe = std::make_shared<TDadosBPe>();
}

// The replaced ticket and the cashback are never null on a new object, so a null test cannot tell
// whether there is one; look at their contents.
TDadosPassagemSubstituicao::TDadosPassagemSubstituicao()
{
    PassagemSubstituida = std::make_shared<TMSGPA50>();
    Cashback = std::make_shared<TCashBack>();
}

// V2 and V3 each create their own cashback in separate constructors.
TVendaSubstituicaoV2::TVendaSubstituicaoV2()
{
    Cashback = std::make_shared<TCashBack>();
}

TVendaSubstituicaoV3::TVendaSubstituicaoV3()
{
    Cashback = std::make_shared<TCashBack>();
}

// Holds a single payment item, not a list.
TVendaPagamento::TVendaPagamento()
{
    VendaPagamentoItem = std::make_shared<TVendaPagamentoItem>();
}

// Uses the same item type as TVendaPagamento.
TVendaPagamentoEmpresa::TVendaPagamentoEmpresa()
{
    VendaPagamentoItem = std::make_shared<TVendaPagamentoItem>();
}

// The TEF part exists for every new settlement, whatever the means of payment, so its presence
// says nothing about how it was paid.
TAcerto::TAcerto()
{
    TEF = std::make_shared<TAcertoTEF>();
}

// The young, elderly and student parts are all created together; a non-null pointer therefore does
// not mean that the passenger belongs to that group.
TPessoaPassageiro::TPessoaPassageiro()
{
    Endereco = std::make_shared<TPessoaEndereco>();
    Jovem = std::make_shared<TPessoaJovem>();
    Idoso = std::make_shared<TPessoaIdoso>();
    Estudante = std::make_shared<TPessoaEstudante>();
}

// Situation can be read before any answer has been filled in; it then holds its initial values.
TPessoaReceitaFederal::TPessoaReceitaFederal()
{
    Situation = std::make_shared<TPessoaReceitaFederalSituation>();
}

// The ticket and the one it replaced are two separate TMSGPA50 objects, so filling one never
// alters the other.
TSegundaViaBilhete::TSegundaViaBilhete()
{
    FPessoaEmpresa = std::make_shared<TPessoaEmpresa>();
    FDadosPassagem = std::make_shared<TMSGPA50>();
    FDadosPassagemSubstituida = std::make_shared<TMSGPA50>();
}


// A class gets its marshalling code here by name, one entry each, including those with no
// constructor above. A version suffix makes a different class: TMSGPA50 and TMSGPA50_v2 both need
// an entry.
JSON_INSTANTIATE(TSessao)
JSON_INSTANTIATE(TConsHorarioParam)
JSON_INSTANTIATE(TDadosConsultaHorario)
JSON_INSTANTIATE(TDadosConsultaHorario_V2)
JSON_INSTANTIATE(TDadosConsultaHorarioFast)
JSON_INSTANTIATE(TDadosConsultaHorarioFastPrecificacao)
JSON_INSTANTIATE(THorarioMarcarPoltrona_V2)
JSON_INSTANTIATE(THorarioMarcarPoltronaFast)
JSON_INSTANTIATE(TTipoBilhete)
JSON_INSTANTIATE(TPasseLivre)
JSON_INSTANTIATE(TContrato)
JSON_INSTANTIATE(TImpresso)
JSON_INSTANTIATE(TImpressoPersistent)
JSON_INSTANTIATE(TVendaBilhete)
JSON_INSTANTIATE(TConsultaPassagem)
JSON_INSTANTIATE(THorarioConfirmar)
JSON_INSTANTIATE(THorarioConfirmarFast)
JSON_INSTANTIATE(THorarioConfirmarFastPrecificacao)
JSON_INSTANTIATE(THorarioConfirmarFastPrecificacaoV2)
JSON_INSTANTIATE(THorarioConfirmarFastPrecificacaoV3)
JSON_INSTANTIATE(THorarioConfirmarClasseTarifaria)
JSON_INSTANTIATE(TClasseTarifaria)
JSON_INSTANTIATE(TConsPrecificacaoV2)
JSON_INSTANTIATE(TTarifaAdicional)
JSON_INSTANTIATE(TTarifaClass)
JSON_INSTANTIATE(TTarifaDesconto)
JSON_INSTANTIATE(TTarifaDesconto_v2)
JSON_INSTANTIATE(TTarifaDescontoAutorizado)
JSON_INSTANTIATE(TTarifaCalculadaV1)
JSON_INSTANTIATE(TTarifaV1)
JSON_INSTANTIATE(TTarifaV2)
JSON_INSTANTIATE(TDescontoBusca)
JSON_INSTANTIATE(TDesctoEfetivo)
JSON_INSTANTIATE(TDesctoProgressivo)
JSON_INSTANTIATE(TDesctoProgressivo_v2)
JSON_INSTANTIATE(TCupomDesconto)
JSON_INSTANTIATE(TCashBack)
JSON_INSTANTIATE(TConsCashBak)
JSON_INSTANTIATE(TGerarCashback)
JSON_INSTANTIATE(TMSGPA50)
JSON_INSTANTIATE(TMSGPA50_v2)
JSON_INSTANTIATE(TMSGPA50Complemento)
JSON_INSTANTIATE(TBPe_Bilhete)
JSON_INSTANTIATE(TDadosChaveAcesso)
JSON_INSTANTIATE(TDadosBPe)
JSON_INSTANTIATE(TEmissaoBPe)
JSON_INSTANTIATE(TNFSeDados)
JSON_INSTANTIATE(TDadosPassageiro)
JSON_INSTANTIATE(TPassageiro)
JSON_INSTANTIATE(TDadosPassagemSubstituicao)
JSON_INSTANTIATE(TVendaSubstituicao)
JSON_INSTANTIATE(TVendaSubstituicaoV2)
JSON_INSTANTIATE(TVendaSubstituicaoV3)
JSON_INSTANTIATE(TVendaCancelamento)
JSON_INSTANTIATE(TVendaPagamento)
JSON_INSTANTIATE(TVendaPagamentoEmpresa)
JSON_INSTANTIATE(TVendaPagamentoItem)
JSON_INSTANTIATE(TVendaPagamentoExcluida)
JSON_INSTANTIATE(TFormaPagamentoPDV)
JSON_INSTANTIATE(TAcerto)
JSON_INSTANTIATE(TAcertoTEF)
JSON_INSTANTIATE(TAcertoTEFNew)
JSON_INSTANTIATE(TCartaoPOS)
JSON_INSTANTIATE(TCheque)
JSON_INSTANTIATE(TAnaliseAntiFraude)
JSON_INSTANTIATE(TMovimentoFinanceiroAbertura)
JSON_INSTANTIATE(TExtratoMovimentoFinanceiroDinheiro)
JSON_INSTANTIATE(TExtratoTransacaoZucardDinheiro)
JSON_INSTANTIATE(TFechamentoParceiro)
JSON_INSTANTIATE(TFechamentoParceiroItem)
JSON_INSTANTIATE(TDevolucaoPassagemV2)
JSON_INSTANTIATE(TContaReembolso)
JSON_INSTANTIATE(TPessoaPassageiro)
JSON_INSTANTIATE(TPessoaEndereco)
JSON_INSTANTIATE(TPessoaJovem)
JSON_INSTANTIATE(TPessoaIdoso)
JSON_INSTANTIATE(TPessoaEstudante)
JSON_INSTANTIATE(TPessoaEmailPreferencia)
JSON_INSTANTIATE(TCadastroClientePontuacaoPeso)
JSON_INSTANTIATE(TPessoaReceitaFederal)
JSON_INSTANTIATE(TPessoaReceitaFederalSituation)
JSON_INSTANTIATE(TPessoaEmpresa)
JSON_INSTANTIATE(TSegundaViaBilhete)
JSON_INSTANTIATE(TECF)
JSON_INSTANTIATE(TECFItem_RG)
JSON_INSTANTIATE(TZuDadosECF)
JSON_INSTANTIATE(TConsEstoqueIntervalo)
JSON_INSTANTIATE(TRemessaEstoqueClass)
JSON_INSTANTIATE(TConsultaEmbarqueAgencia)
JSON_INSTANTIATE(TConsultaEmbarqueItemBagagem)
JSON_INSTANTIATE(TRespostaEmbarqueVirtual)
JSON_INSTANTIATE(TConsultaCarroTransito)
JSON_INSTANTIATE(TDigitacaoCarro)
JSON_INSTANTIATE(TConexaoBanco)
JSON_INSTANTIATE(TDadosVersaoDatasnap)
JSON_INSTANTIATE(TVigencia)
JSON_INSTANTIATE(TTipoRmd)
JSON_INSTANTIATE(TEnviarEmail)
JSON_INSTANTIATE(TConexaoDataSnap)
