// TSMBPe: filling an emission's TZuBPE from the current row of the ticket packet (the sale's print
// data) for everything but the money: the issuing agency check, identification, agency, issuer, the
// stored answer of a reprint, ticket and its printed notices, passenger, substitution, trip, the
// last ticket fields and the document's additional information; and the agency's local time and
// time zone.
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/data/DataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

using bpe::sql::Abrir;

namespace {

// The inner SELECT turns an Id that is not in Seccionamento into NULL before the function sees it.
// With no FROM on the outer SELECT, the statement still returns one row, so an unknown agency
// shows up as a NULL value and not as an empty result.
const char* const kSqlHoraLocal =
    "SELECT Func_HoraLocalSecc((SELECT Id FROM Seccionamento WHERE Id = :Id), CURRENT_TIMESTAMP) AS DataHora";
// Both joins are inner: a stop without a locality, or a locality without a state, gives no row at
// all, which FusoHorarioAgencia reads as 0.
const char* const kSqlFusoHorario =
    "SELECT U.TimeZone FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id JOIN UF U ON U.Id = L.UF_Id"
    " WHERE S.Id = :Id LIMIT 1";

const char* const kCRLF = "\r\n";

void Registrar(const TBPeLogEmissao& log, const std::string& texto) { bpe::RegistrarEmissao(log, texto); }

std::string Texto(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }
std::int32_t Inteiro(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsInteger(); }

// A stored number that may be a padded text ("  012"): blanks dropped, empty or NULL read as 0; any
// other text raises the conversion error.
std::int64_t NumeroArmazenado(data::TDataSet& d, const char* campo)
{
    const std::string t = rtl::Trim(d.FieldByName(campo).AsString());
    return t.empty() ? 0 : rtl::StrToInt64(t);
}

// Joins a date column and a time column into one moment. A TDateTime counts days in its whole part
// and the time of day in its fraction, so each argument is cut to the part wanted before the sum.
// With 45000.75 as the date and 2.25 as the time, the result is 45000 + 0.25, that is 06:00 of day
// 45000; a plain sum would land on 45003.
rtl::TDateTime DataEHora(rtl::TDateTime data, rtl::TDateTime hora)
{
    return rtl::TDateTime(rtl::DateOf(data).Value + rtl::TimeOf(hora).Value);
}

// A coordinate with "." as the decimal point whatever the process's number format: the shortest text
// that reads back as the same double.
std::string Coordenada(double v)
{
    // The shortest round-trip text of a double fits well within 64 characters, so the result's
    // error code is not consulted. to_chars writes no terminating zero: the string must be built
    // from the range up to r.ptr.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The emission log's section lines: "Carregando FZuBPe.<section>..." on creation, "Tempo: <ms> ms"
// when the section ends.
class Secao {
public:
    // The clock starts in the initialiser list, before the opening line is written, so the time
    // logged includes that write. The steady clock keeps the measure right when the machine's time
    // is adjusted.
    Secao(const TBPeLogEmissao& log, const char* nome) : log_(log), inicio_(std::chrono::steady_clock::now())
    {
        Registrar(log_, std::string("Carregando FZuBPe.") + nome + "...");
    }
    // Has to be called by hand, as there is no destructor doing it. When a section throws, its
    // opening line stays in the log without a "Tempo" line, which shows where the loading stopped.
    void Fim()
    {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio_).count();
        Registrar(log_, "Tempo: " + std::to_string(ms) + " ms");
    }

private:
    // A reference, not a copy: the log passed in must outlive the section. Here it is the Log of
    // the caller's mapping, which lasts for the whole loading.
    const TBPeLogEmissao& log_;
    std::chrono::steady_clock::time_point inicio_;
};

// The break goes before the new line and not after it, so an empty text gets no leading blank
// line. A text that already ends in a break gets a second one: "A\r\n" plus "#DAV1" becomes
// "A\r\n\r\n#DAV1", with a blank line between them.
void AcrescentarLinha(std::string& texto, const std::string& linha)
{
    if (!texto.empty()) texto += kCRLF;
    texto += linha;
}

} // namespace

// The caller's log receives the line when one was given; an empty one sends it to the server's
// log, so callers need not test for it.
void bpe::RegistrarEmissao(const TBPeLogEmissao& Log, const std::string& Texto)
{
    if (Log)
        Log(Texto);
    else
        KorvaneServidor->InserirLog(Texto);
}

// Takes the database's clock and lets Func_HoraLocalSecc move it to the agency's local time. Both
// an empty result and a NULL value lead to the fallback.
rtl::TDateTime TSMBPe::HoraLocalAgencia(std::int32_t Agencia_Id)
{
    auto q = Abrir(kSqlHoraLocal, {{"Id", Agencia_Id}});
    // No agency gives NULL: the machine's clock is the best there is.
    if (q->IsEmpty() || q->Fields(0).IsNull()) return rtl::Now();
    return q->Fields(0).AsDateTime();
}

// Reads the same TimeZone column as the events' FusoOrigem, but finds the stop by Id and not by
// code. 0 stands for a stored zero, a NULL and an agency without a state alike, so the caller
// cannot tell them apart.
std::int32_t TSMBPe::FusoHorarioAgencia(std::int32_t Agencia_Id)
{
    auto q = Abrir(kSqlFusoHorario, {{"Id", Agencia_Id}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger(); // NULL reads as 0
}

// Raises nothing for missing data: the outcome is left in Agencia.OK, and the caller has to look
// at it before issuing. The loop goes through the whole table without stopping at the first gap,
// so one log message names every missing field.
void TSMBPe::ValidarDadosAgencia(TZuBPE& ZuBPE, data::TDataSet& Passagem, const TBPeLogEmissao& Log)
{
    struct Item {
        const char* campo;
        const char* texto;
        bool numero; // 0 is missing too
    };
    // The message lists the gaps in this order. A further required field needs just a row here,
    // with a column name the packet has.
    static const Item itens[] = {
        {"AgenciaEmitente_RazaoSocial", "Razão social da agência", false},
        {"AgenciaEmitente_CNPJ", "CNPJ da agência", false},
        {"AgenciaEmitente_Endereco", "Endereço da agência", false},
        {"AgenciaEmitente_EnderecoNumero", "Número da agência", true},
        {"AgenciaEmitente_EnderecoBairro", "Bairro da agência", false},
        {"AgenciaEmitente_Localidade", "Localidade da agência", false},
        {"AgenciaEmitente_UF", "UF da agência", false},
        {"AgenciaEmitente_CodigoIBGE", "Código IBGE da agência", false},
    };
    std::string msg = std::string("Atenção: Existem informações pendentes no cadastro dessa agência.") + kCRLF + kCRLF +
                      "Erro(s): " + kCRLF;
    bool falta = false;
    for (const Item& i : itens) {
        const data::TField& f = Passagem.FieldByName(i.campo);
        const bool vazio = f.IsNull() || (i.numero ? f.AsInteger() == 0 : f.AsString().empty());
        if (!vazio) continue;
        msg += std::string(i.texto) + kCRLF;
        falta = true;
    }
    if (falta) {
        msg += std::string(kCRLF) + "Entre em contato com o suporte técnico ZER/IRUDE";
        Registrar(Log, msg);
    }
    // Assigned on both outcomes, so an answer left from an earlier ticket does not survive in a
    // reused object.
    ZuBPE.Agencia.OK = !falta;
}

// Reads the packet's current row and does not move it, so the caller positions it first. The order
// of the sections matters: the identification is filled with the values of a normal emission, then
// the reprint block and the substitution replace some of them. CarregarInformacoesAdicionaisBPe
// later reads the origin code and state stored here, so it must run after this method.
void TSMBPe::CarregarDadosEmissaoBPe(TZuBPE& ZuBPE, data::TDataSet& P, const TBPeMapeamento& Mapa)
{
    TZuBPE& c = ZuBPE;

    Secao secaoIdentificacao(Mapa.Log, "Identificacao");
    TZuBPe_Identificacao& id = c.Identificacao;
    // The consultation address stands in the series until a contingency answer gives the real one.
    id.Serie = Texto(P, "ConsultaPublica");
    id.CodigoUF = Inteiro(P, "AgenciaAutorizada_CodigoIBGE");
    id.TipoAmbiente = Parametro().AsInteger("BPeTipoAmbiente");
    id.Modelo = "63";
    id.ModalidadeTransporte = 1;
    // One stop gives both the emission time and its zone. They must stay paired: the local time of
    // one stop with the zone of another would name a different instant.
    const std::int32_t embarque = Inteiro(P, "Embarque_Id");
    id.DataHoraEmissao = HoraLocalAgencia(embarque);
    c.TimeZone = FusoHorarioAgencia(embarque);
    // Type 3 for a voucher, 1 otherwise. The reprint block below may replace it with the digit of
    // the stored key, but is skipped for a voucher, which therefore keeps 3.
    id.TipoEmissao = Mapa.eVoucher ? 3 : 1;
    id.TipoBPe = 0;
    id.VersaoAplicativo = "1.00";
    id.PresencaComprador = 1;
    id.UFInicioViagem = Texto(P, "Viagem_SeccInicioUF");
    id.CodigoInicioViagem = Texto(P, "Viagem_SeccInicioIBGE");
    id.UFFimViagem = Texto(P, "Viagem_SeccFimUF");
    id.CodigoFimViagem = Texto(P, "Viagem_SeccFimIBGE");
    secaoIdentificacao.Fim();

    Secao secaoAgencia(Mapa.Log, "Agencia");
    TZuBPe_Agencia& ag = c.Agencia;
    ag.RazaoSocial = Texto(P, "AgenciaEmitente_RazaoSocial");
    ag.CNPJ = Texto(P, "AgenciaEmitente_CNPJ");
    ag.Endereco.Logradouro = Texto(P, "AgenciaEmitente_Endereco");
    ag.Endereco.NomeMunicipio = Texto(P, "AgenciaEmitente_Localidade");
    ag.Endereco.UF = Texto(P, "AgenciaEmitente_UF");
    ag.Endereco.Numero = Inteiro(P, "AgenciaEmitente_EnderecoNumero");
    ag.Endereco.Bairro = Texto(P, "AgenciaEmitente_EnderecoBairro");
    ag.Endereco.CodigoMunicipio = Texto(P, "AgenciaEmitente_CodigoIBGE");
    secaoAgencia.Fim();

    Secao secaoEmitente(Mapa.Log, "Emitente");
    TZuBPe_Emitente& em = c.Emitente;
    em.CNPJ = Texto(P, "EmpresaEmitente_CNPJ");
    em.InscricaoEstadual = Texto(P, "EmpresaEmitente_IE");
    em.RazaoSocial = Texto(P, "EmpresaEmitente_RazaoSocial");
    em.NomeFantasia = Texto(P, "EmpresaEmitente_NomeFantasia");
    em.InscricaoMunicipal = Texto(P, "EmpresaEmitente_IM");
    em.Endereco.Logradouro = Texto(P, "EmpresaEmitente_Logradouro");
    em.Endereco.Numero = Inteiro(P, "EmpresaEmitente_Numero");
    em.Endereco.Bairro = Texto(P, "EmpresaEmitente_Bairro");
    em.Endereco.NomeMunicipio = Texto(P, "EmpresaEmitente_Municipio");
    em.Endereco.CodigoMunicipio = Texto(P, "EmpresaEmitente_CodigoIBGE");
    em.Endereco.UF = Texto(P, "EmpresaEmitente_UF");
    em.Endereco.CEP = Texto(P, "EmpresaEmitente_CEP");
    em.CNAE = Inteiro(P, "EmpresaEmitente_CNAE");
    em.CRT = Inteiro(P, "EmpresaEmitente_CRT");
    em.TAR = Texto(P, "EmpresaEmitente_TAR");
    secaoEmitente.Fim();

    // A reprint of a BPe shows the answer already stored; a contingency key (emission-type digit 2,
    // the 35th of the 44) also puts the contingency number, series and entry time in the identification.
    const bool temChave = !rtl::Trim(Texto(P, "ChaveAcesso")).empty();
    // A reprint enters with or without a key; the fiscal voucher flow enters only once the ticket
    // has one; a plain voucher stays out even when reprinted. A reprint without a key gets the
    // stored answer but keeps emission type 1.
    if ((Mapa.eReimpressao || (Mapa.eVoucherFisco && temChave)) && !Mapa.eVoucher) {
        Registrar(Mapa.Log, "Carregando dados para reeimpressão...");
        TZuBPe_Resposta& r = c.Resposta;
        const std::string chave = Texto(P, "ChaveAcesso");
        r.ChaveAcesso = chave;
        // Uses the environment put in the identification above, so that section has to be filled
        // first.
        r.URLQRCode = Texto(P, "URLQRCode") + "?chBPe=" + chave + "&tpAmb=" + std::to_string(id.TipoAmbiente);
        r.Protocolo = Texto(P, "Protocolo");
        r.DataHoraRecebimento = P.FieldByName("DataHoraRegistroBPe").AsDateTime();
        // Converted to a number, so leading zeros go: a stored "001" becomes 1, while BilheteSerie
        // further down keeps the text "001".
        r.Serie = NumeroArmazenado(P, "Serie");
        r.Numero = NumeroArmazenado(P, "Bilhete");
        // A stored key of another length has no emission-type digit: the voucher flow keeps its type.
        if (!chave.empty() && (!Mapa.eVoucherFisco || chave.size() == 44)) {
            // A key too short or a non-digit there is a stored key that cannot be: the conversion error.
            id.TipoEmissao = rtl::StrToInt(chave.size() >= 35 ? chave.substr(34, 1) : std::string());
            // Any other digit changes just the emission type; the series then still holds the
            // consultation address set at the start.
            if (id.TipoEmissao == 2) {
                id.ChaveAcesso = chave;
                id.Numero = static_cast<std::int32_t>(r.Numero);
                id.Serie = std::to_string(r.Serie);
                id.DataHoraEntradaContingencia = DataEHora(P.FieldByName("DataRegistro").AsDateTime(),
                                                           P.FieldByName("HoraRegistro").AsDateTime());
                id.JustificativaContingencia.clear();
                // Replaces the registration time read above with the moment the sale was recorded,
                // so this line must come after that assignment.
                r.DataHoraRecebimento = id.DataHoraEntradaContingencia;
                id.ViaImpressao = 1;
            }
        }
    }

    Secao secaoPassagem(Mapa.Log, "Passagem");
    TZuBPe_Passagem& pa = c.Passagem;
    // The bare code is kept aside because the boarding notice compares it with a list of codes,
    // which the text with the description appended would not match.
    const std::string tipoBilhete = Texto(P, "TipoBilhete");
    pa.PassagemId = Inteiro(P, "Id");
    pa.Tipo = Texto(P, "Tipo");
    pa.TipoBilhete = tipoBilhete + " - " + KorvaneServidor->TipoBilhete_Descricao(tipoBilhete);
    pa.TipoBilh = tipoBilhete;
    pa.AgenteEmissao = Texto(P, "AgenteEmitente_Codigo") + " - " + Texto(P, "AgenteEmitente_Nome");
    pa.BilheteCodigo = Texto(P, "Codigo");
    pa.BilheteModelo = rtl::Trim(Texto(P, "Modelo"));
    pa.BilheteSerie = rtl::Trim(Texto(P, "Serie"));
    pa.BilheteNumero = Texto(P, "Bilhete");
    pa.OrigemCodigo = Texto(P, "Embarque_Codigo");
    pa.OrigemDescricao = Texto(P, "Embarque_Nome");
    pa.OrigemUF = Texto(P, "Embarque_UF");
    pa.OrigemCodigoInstalacaoANTT = RetornaCodigoInstalacaoANTT(pa.OrigemCodigo);
    pa.DestinoCodigo = Texto(P, "Desembarque_Codigo");
    pa.DestinoDescricao = Texto(P, "Desembarque_Nome");
    pa.DestinoUF = Texto(P, "Desembarque_UF");
    pa.DestinoCodigoInstalacaoANTT = RetornaCodigoInstalacaoANTT(pa.DestinoCodigo);
    pa.DataHoraEmbarque = DataEHora(P.FieldByName("Embarque_ViagemData").AsDateTime(),
                                    P.FieldByName("Embarque_ViagemHora").AsDateTime());
    pa.VendaBilheteMensagem = Texto(P, "VendaBilheteMensagem");
    // The notice needs both an origin in MT and a configured text. In other cases an empty text is
    // assigned, which clears what a previous ticket may have left.
    const std::string procon = Parametro().AsString("DadosContatoProconMT");
    pa.MensagemProcon = IgualTexto(pa.OrigemUF, "MT") && !procon.empty() ? procon : std::string();
    pa.InformacaoSAC = Parametro().AsString("InformacaoSAC");
    // The fiscal voucher flow asks by ticket id, the others take the value from the packet. Values
    // other than 1 print no notice.
    const std::int32_t intransferivel =
        Mapa.eVoucherFisco ? VerificaBilheteIntransferivel(pa.PassagemId) : Inteiro(P, "TipoBilheteIntransferivel");
    pa.MensagemIntransferivel = intransferivel == 1 ? "Este bilhete é intransferível" : "";
    pa.MensagemRemarcacao.clear();
    // The number decides whether the notice is printed, while the text prints the percentage as
    // the parameter holds it. Zero or less leaves the message cleared above.
    if (Parametro().AsFloat("PercentMultaRemarcacao") > 0)
        pa.MensagemRemarcacao = "A partir de 3 (três) horas antes do horário do início da viagem até a data de validade "
                                "do bilhete, faculta-se à transportadora efetuar a cobrança de até " +
                                Parametro().AsString("PercentMultaRemarcacao") +
                                "% do valor da tarifa a título de remarcação";
    const std::string site = Parametro().AsString("SiteEmpresa");
    pa.MensagemDireitosDeveres = "Mais informação sobre direitos e deveres dos passageiros podem ser consultados no "
                                 "Guia de Orientação aos Passageiros ";
    if (!site.empty()) pa.MensagemDireitosDeveres += site + "/guia-do-passageiro";
    pa.MensagemEmbarque = TextoNaLista(tipoBilhete, {"05", "06", "08", "09", "11", "17", "22"})
                              ? "O passageiro deve comparecer ao ponto de embarque até 30 (trinta) minutos antes da "
                                "hora do embarque, o não comparecimento acarretará na perda deste benefício"
                              : "O horário de apresentação para embarque deverá ser de 30 (trinta) minutos antes do "
                                "horário de início da viagem do passageiro";

    TZuBPe_Passageiro& px = pa.Passageiro;
    px.CPF = Texto(P, "Passageiro_CPF");
    px.Nome = Texto(P, "Passageiro_Nome");
    px.Telefone = Texto(P, "Passageiro_Telefone");
    // The two flows name the document columns differently in their packets, so number and type
    // must both be chosen by the same flag.
    const std::string documento = Texto(P, Mapa.eVoucherFisco ? "Passageiro_NumDocto" : "Passageiro_NumeroDocto");
    const std::string tipoDocumento = Texto(P, Mapa.eVoucherFisco ? "Passageiro_TipoDocto" : "Passageiro_OrgExpDocto");
    px.NumeroDocumento = ApenasNumeros(documento);
    if (tipoDocumento == "RG") {
        px.TipoDocumento = 1;
    } else if (tipoDocumento == "PASSAP") {
        px.TipoDocumento = 3;
        px.NumeroDocumento = documento; // a passport number keeps its letters and signs
    } else if (tipoDocumento == "CNH") {
        px.TipoDocumento = 4;
    } else {
        // The comparisons above are exact, so an empty type, an unknown one or a lower-case "rg"
        // ends here as 5.
        px.TipoDocumento = 5;
    }

    secaoPassagem.Fim();

    TZuBPe_Substituicao& sub = c.Substituicao;
    sub.eSubstituicao = false;
    if (!Mapa.AChaveAcesso.empty()) {
        // A substitution needs the key, an event type and a protocol together; only then does the
        // BPe type go from 0 to 3. With a key alone, the key and protocol are still copied below,
        // but the flag stays false and the type 0.
        if (Mapa.ABPeTipoEvento != 0 && !Mapa.AProtocolo.empty()) {
            sub.eSubstituicao = true;
            sub.TipoSubstituicao = Mapa.ABPeTipoEvento;
            id.TipoBPe = 3;
        }
        sub.ChaveBilheteSubstituicao = Mapa.AChaveAcesso;
        sub.Protocolo = Mapa.AProtocolo;
    }

    Secao secaoViagem(Mapa.Log, "Viagem");
    TZuBPe_Viagem& v = c.Viagem;
    v.CodigoLinha = Texto(P, "Linha_Codigo");
    v.DescricaoLinha = Texto(P, "Linha_Descricao");
    v.PrefixoLinha = Texto(P, "Linha_Prefixo");
    v.CodigoLinhaPassagem = Texto(P, "Linha_Passagem_Codigo");
    v.DescricaoLinhaPassagem = Texto(P, "Linha_Passagem_Descricao");
    v.TipoViagem = Texto(P, "Viagem_Tipo");
    v.TipoServicoCategoria = Inteiro(P, "BPeTipoServico_Codigo");
    v.TipoServicoDescricao = Texto(P, "BPeTipoServico_Descricao");
    v.Plataforma = Texto(P, "Viagem_Plataforma");
    v.DataHoraViagem = DataEHora(P.FieldByName("Viagem_DataSaida").AsDateTime(),
                                 P.FieldByName("Viagem_HoraSaida").AsDateTime());
    v.Poltrona = Texto(P, "Poltrona");
    v.Acomodacao = 1;
    v.TipoTrecho = 1;
    v.Sentido = Texto(P, "Sentido");
    // Boarding later than the trip's start (a stop after the first) is subject to delay.
    v.SujeitoAtraso = rtl::TimeOf(P.FieldByName("Viagem_HoraSaida").AsDateTime()).Value !=
                              rtl::TimeOf(P.FieldByName("Embarque_ViagemHora").AsDateTime()).Value
                          ? 1
                          : 0;
    secaoViagem.Fim();
}

// Writes fields that CarregarDadosEmissaoBPe leaves alone and takes the ticket's id from the
// packet, so it does not depend on the object having been filled before.
void TSMBPe::CarregarUltimosCamposBPe(TZuBPE& ZuBPE, data::TDataSet& Passagem)
{
    ZuBPE.Passagem.SequencialEmbarque = Inteiro(Passagem, "Sequencial");
    ZuBPE.TipoBilheteAcompanhante = VerificaTipoBilheteAcompanhante(Inteiro(Passagem, "Id"));
}

// The texts are composed once and stored, then read back on later calls, so a changed parameter
// does not alter the notices of a ticket already issued. The early return also leaves
// Passagem.NumeroDAV as it was, because the DAV is read further down.
void TSMBPe::CarregarInformacoesAdicionaisBPe(TZuBPE& ZuBPE, data::TDataSet& P, const TBPeLogEmissao& Log)
{
    TZuBPE& c = ZuBPE;
    const std::int32_t passagem = Inteiro(P, "Id");
    Registrar(Log, "Função: ExisteInformacaoComplementarBPe...");
    if (BPe_ExisteInformacaoComplementar(passagem)) {
        // Written at the first emission: a reprint or retransmission shows the same texts.
        Registrar(Log, "Função: RetornaInformacaoAdicionalBPe...");
        rpc::Out<std::string> fisco, contribuinte;
        BPe_RetornaInformacaoAdicional(passagem, fisco, contribuinte);
        c.InformacoesAdicionais.Fisco = rtl::Trim(*fisco);
        c.InformacoesAdicionais.Contribuinte = rtl::Trim(*contribuinte);
        return;
    }

    const std::string inicial = Parametro().AsString("InformacoesAdicionaisVoucherBPe");
    c.InformacoesAdicionais.Contribuinte = inicial;
    std::string texto = rtl::Trim(inicial).empty() ? std::string() : inicial + kCRLF;
    const std::string tipoBilhete = Texto(P, "TipoBilhete");
    // The comparison is exact and the loop stops at the first match, so the benefit data enters
    // the text at most once.
    for (const char* t : {"06", "22", "10", "11"})
        if (tipoBilhete == t) {
            texto += RetornaDadosBeneficioPassageiro(passagem) + kCRLF;
            break;
        }
    const std::int32_t dav = Inteiro(P, "NumeroDAV");
    // A DAV of zero or less becomes an empty text, which also drops the #DAV marker below.
    c.Passagem.NumeroDAV = dav > 0 ? IntZero(dav, 10) : std::string();

    // Where the fiscal register of BPe sales is in force, the markers it asks for: the DAV, the
    // origin agency's position and the registered program's digest.
    const std::string ufsPAF = Parametro().AsString("HabilitaPAFBPeUF");
    const std::string modelo = rtl::Trim(Texto(P, "Modelo"));
    // The states are looked for as a substring: in "MT,SP" the state "SP" is found at position 3.
    // The test for an empty state has to stay, since searching for an empty text succeeds at
    // position 0 and would switch the markers on for a ticket without an origin state.
    if (!c.Passagem.OrigemUF.empty() && ufsPAF.find(c.Passagem.OrigemUF) != std::string::npos &&
        modelo.substr(0, 3) == "BPE") {
        const auto inicio = std::chrono::steady_clock::now();
        Registrar(Log, "Grava informações adicionais...");
        if (!c.Passagem.NumeroDAV.empty()) AcrescentarLinha(texto, "#DAV" + c.Passagem.NumeroDAV);
        TSMPrincipal principal;
        rpc::Out<double> x, y;
        principal.RetornaGeoLocalizacaoSeccionamento(c.Passagem.OrigemCodigo, x, y);
        // The comma separates the two numbers, so neither may use it as its decimal sign: -15.5
        // and -56.25 give "#GPS-15.5,-56.25" under any number format of the process.
        AcrescentarLinha(texto, "#GPS" + Coordenada(*x) + "," + Coordenada(*y));
        texto += kCRLF;
        texto += "#MD5" + ConfigLocal().PAFBPe_MD5();
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
        Registrar(Log, "Tempo: " + std::to_string(ms) + " ms");
    }
    // The pieces above end in a line break, which the trim takes off: "Aviso\r\n" is kept as
    // "Aviso".
    c.InformacoesAdicionais.Contribuinte = rtl::Trim(texto);

    // With both texts empty nothing is stored, and the next call composes them again. Fisco is
    // stored as the object holds it, since this path does not fill it.
    if (!c.InformacoesAdicionais.Fisco.empty() || !c.InformacoesAdicionais.Contribuinte.empty())
        BPe_GravaInformacaoAdicional(passagem, c.InformacoesAdicionais.Fisco, c.InformacoesAdicionais.Contribuinte);
}
