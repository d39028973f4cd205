// TSMBPe.GerarEmissaoBPe: one sold ticket handed over by the point of sale as its print packets is
// sent to the BPe service, found already issued, or (a voucher) printed here and queued for the
// outside agent; the flags of DadosEmisao tell the client what it still prints itself.
//
// Flags are only ever raised, and only when the call ends well: the roads collect them and the end
// of the call copies them into DadosEmisao, so a call that raises leaves the client's object as it
// came. What the call writes itself (the additional information, a voucher's queue row) stays when a
// later step fails; the BPe service records its own outcome in VendaItemBPe. A BPe ticket's look at
// whether it is issued and its sending run under a named lock of the ticket.
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uTipo.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/bpe/LogEmissaoBPe.h"
#include "modules/bpe/uClassBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "modules/bpe/uSMBPeTrava.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

using bpe::Decorrido;
using bpe::LogEmissao;
using bpe::Relogio;

std::atomic<long> gTempoLeituraMs{90000};
std::mutex gInspecaoMutex;
std::function<void(const TZuBPE&)> gInspecao;

const char* const kSqlRespostaArmazenada =
    "SELECT ChaveAcesso, Protocolo, DataHoraAutorizacao, DataHoraContingencia FROM VendaItemBPe WHERE Id = :Id";

const char* const kTextoTempoEsgotado =
    "O serviço do BP-e não respondeu a tempo: a emissão não foi confirmada. Uma nova chamada verifica se a "
    "passagem foi emitida antes de enviá-la de novo.";

std::string SimNao(bool v) { return v ? "SIM" : "NÃO"; }

// The flags the call raises, copied to DadosEmisao when it ends well.
struct Flags {
    bool ReciboDeCompra = false, PrimeiraVia = false, SegundaVia = false;
};

} // namespace

void TSMBPe::DefinirTempoLeituraEmissao(long ms) { gTempoLeituraMs = ms; }

long TSMBPe::TempoLeituraEmissao() { return gTempoLeituraMs; }

void TSMBPe::InspecionarEmissao(const TZuBPE& c)
{
    std::lock_guard<std::mutex> trava(gInspecaoMutex);
    if (gInspecao) gInspecao(c);
}

void TSMBPe::DefinirInspecaoEmissao(std::function<void(const TZuBPE&)> inspecao)
{
    std::lock_guard<std::mutex> trava(gInspecaoMutex);
    gInspecao = std::move(inspecao);
}

bool TSMBPe::GerarEmissaoBPe(const rtl::Variant& fcds_ole, const rtl::Variant& fcdsPagamento_ole,
                             std::shared_ptr<TEmissaoBPe>& DadosEmisao,
                             std::shared_ptr<TDadosPassagemSubstituicao>& Dados, std::shared_ptr<TZuClassBPe>& DadosBPe,
                             const std::shared_ptr<TSessao>& Sessao, bool eReimpressao, bool eRetransmitir,
                             const std::string& AProtocolo, const std::string& AChaveAcesso,
                             std::int32_t ABPeTipoEvento, bool Imprimir)
{
    (void)DadosBPe; // passed back unchanged
    const Relogio::time_point inicio = Relogio::now();
    if (!DadosEmisao) DadosEmisao = std::make_shared<TEmissaoBPe>();
    TEmissaoBPe& emissao = *DadosEmisao;
    const TSessao sessao = Sessao ? *Sessao : TSessao{};
    const LogEmissao registrar(sessao.Usuario_Login);
    struct AoSair {
        const LogEmissao& log;
        ~AoSair() { log.Descarregar(); }
    } descarregar{registrar};
    const TBPeLogEmissao log = registrar;
    const auto tempo = [&](Relogio::time_point desde) { registrar("Tempo: " + Decorrido(desde)); };

    TSMVendas vendas;
    data::TClientDataSet passagem, pagamento;
    if (!fcds_ole.IsEmptyOrNull()) passagem.SetData(fcds_ole.AsBytes());
    if (!fcdsPagamento_ole.IsEmptyOrNull()) pagamento.SetData(fcdsPagamento_ole.AsBytes());
    if (!passagem.Active() || passagem.IsEmpty())
        throw rtl::Exception("Não foi encontrado a passagem para transmitir ao fisco: " + emissao.Passagem_Codigo + "/" +
                             emissao.Passagem_Modelo + "/" + emissao.Passagem_Serie + "/" + emissao.Passagem_Bilhete);
    passagem.First();
    data::TDataSet& P = passagem;
    const auto texto = [&](const char* campo) { return P.FieldByName(campo).AsString(); };
    const auto inteiro = [&](const char* campo) { return P.FieldByName(campo).AsInteger(); };

    TZuBPE c;
    c.SetTempoLeituraMs(gTempoLeituraMs);
    c.ImprimeIntermediacaoCupomEmbarque = Parametro().AsBoolean("ImprimeIntermediacaoCupomEmbarque");
    const bool imprimirRecibo = Parametro().AsBoolean("ImprimirReciboDeCompra");
    registrar("");
    registrar("-------  IMPRIMIR BP-e --------");
    registrar("Imprime intermediação cupom de embarque: " + SimNao(c.ImprimeIntermediacaoCupomEmbarque));
    registrar("Imprimir recibo de compa.: " + SimNao(imprimirRecibo));

    c.Identificacao.TipoAmbiente = Parametro().AsInteger("BPeTipoAmbiente");
    c.URL = c.Identificacao.TipoAmbiente == 1 ? Parametro().AsString("ApiBPeHostProducao")
                                              : Parametro().AsString("ApiBPeHostHomologacao");

    Relogio::time_point etapa = Relogio::now();
    registrar("Validar dados da agência");
    ValidarDadosAgencia(c, P, log);
    registrar("Fim da validação da agência");
    tempo(etapa);

    c.LimparDadosClasse();
    const std::string tipoBilhete = texto("TipoBilhete");
    registrar("Tipo do bilhete: " + tipoBilhete);

    // A travel-insurance ticket is the client's to print; nothing is sent.
    if (tipoBilhete == "27") {
        etapa = Relogio::now();
        registrar("Seguro viagem");
        emissao.ImprimeSeguroViagem = true;
        registrar("Imprimiu seguro viagem");
        registrar("Fim");
        tempo(etapa);
        return false;
    }

    const std::string modelo = texto("Modelo");
    const bool eVoucher = IgualTexto(rtl::Trim(modelo), "VOUCHER");
    registrar("Modelo: " + modelo);
    registrar("Venda item ident.: " + texto("VendaItem_Id"));
    c.DadosVenda.VendaItemBPe_Id = inteiro("VendaItem_Id");

    const std::string empresaPassagem = texto("Empresa");
    const bool temEmpresa = !rtl::Trim(empresaPassagem).empty();

    // A voucher of a trip whose BPe is issued at boarding becomes a BPe there: nothing here.
    if (eVoucher && vendas.VerificaSeEmitiBPeEmbarque(sessao.Seccionamento_Id, inteiro("Embarque_Id"), inteiro("Viagem_Id"))) {
        etapa = Relogio::now();
        std::string empresa = empresaPassagem;
        if (!temEmpresa) {
            TSMEvento evento;
            empresa = evento.CodigoEmpresaLInha(texto("Linha_Codigo"));
        }
        registrar("Empresa código: " + empresa);
        tempo(etapa);
        if (IgualTexto(texto("Embarque_UF"), "SC") && empresa != "00053") {
            registrar("Continua e imprime...");
        } else {
            if (KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(empresa, texto("Origem_Codigo")) && temEmpresa &&
                tipoBilhete != "13")
                return false;
            etapa = Relogio::now();
            const bool embarque = KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(empresa, texto("Embarque_Codigo"));
            registrar(std::string("DM.BPeHabilitado_EmpresaSeccionamento: ") + (embarque ? "True" : "False"));
            tempo(etapa);
            if (embarque && temEmpresa && tipoBilhete != "13") return false;
            registrar("Continua e imprime...");
        }
    }

    // Filling the model.
    TBPeMapeamento mapa;
    mapa.eVoucher = eVoucher;
    mapa.eReimpressao = eReimpressao;
    mapa.AChaveAcesso = AChaveAcesso;
    mapa.AProtocolo = AProtocolo;
    mapa.ABPeTipoEvento = ABPeTipoEvento;
    mapa.Sessao = &sessao;
    mapa.Dados = Dados.get();
    mapa.Log = log;
    const TBPeTributacao tributacao = ReducaoBaseICMSBPe(c, P, eVoucher);
    CarregarDadosEmissaoBPe(c, P, mapa);
    CarregarValoresBPe(c, passagem, pagamento.Active() ? &pagamento : nullptr, tributacao, mapa);
    CarregarUltimosCamposBPe(c, P);

    etapa = Relogio::now();
    registrar("Configurações de impressão e URL QRCode...");
    c.Usuario_Id = sessao.Usuario_Id;
    c.Log = emissao.Log;
    c.SalvarXML = emissao.SalvarXML;
    c.SalvarJSON = emissao.SalvarJSON;
    c.MetodoSSL = emissao.MetodoSSL;
    c.VOUCHERMsgQRCodeEmbarqueRO.clear();
    if (IgualTexto(c.Passagem.OrigemUF, "RO")) c.VOUCHERMsgQRCodeEmbarqueRO = Parametro().AsString("VOUCHERMsgQRCODEEmbarqueRO");
    c.ArquivoDABPe = (std::filesystem::path(PastaAplicacao()) / "Report" / "DABPE.fr3").string();
    c.URLQRCodeVoucher = c.Identificacao.TipoAmbiente == 1 ? Parametro().AsString("URLQrCodeVoucherProducao")
                                                           : Parametro().AsString("URLQrCodeVoucherHomologacao");
    tempo(etapa);

    CarregarInformacoesAdicionaisBPe(c, P, log);

    Flags flags;
    const std::int32_t passagemId = inteiro("Id");
    // The fiscal numbers are read before anything is sent or printed, so that no read can fail a
    // ticket already issued.
    const auto lerNumeros = [&] {
        const std::int32_t cce = vendas.RetornaNumeroCCE(passagemId);
        const std::int32_t dav = vendas.RetornaNumeroDAV(passagemId);
        return std::pair<std::string, std::string>(cce > 0 ? IntZero(cce, 6) : std::string(),
                                                   dav > 0 ? IntZero(dav, 10) : std::string());
    };
    const auto definirNumeros = [&](const std::pair<std::string, std::string>& n, bool registra) {
        c.Passagem.NumeroCCE = n.first;
        c.Passagem.NumeroDAV = n.second;
        if (!registra) return;
        registrar("Numero CCE: " + c.Passagem.NumeroCCE);
        registrar("Numero DAV: " + c.Passagem.NumeroDAV);
    };
    const auto agenciaEmiteVoucher = [&] {
        return !Parametro().AsBoolean("AgenciaNaoEmiteVouher", sessao.Seccionamento_Codigo);
    };
    // The voucher's request for the agent; the reason of a failed write goes to the emission log.
    const auto enfileirar = [&] {
        const std::string json = c.ExecutarESalvarJSON();
        bool gravou = false;
        try {
            gravou = GravarBPeAgenteVoucher(c.Passagem.PassagemId, json);
        } catch (const std::exception& e) {
            registrar(e.what());
        }
        if (!gravou) throw rtl::Exception("Não foi possível gravar o JSON");
    };
    // Second copy and receipt: the intermediation is off the client's copy unless it is printed.
    const auto segundaVia = [&](const char* textoVia, const char* textoRecibo) {
        if (c.Valor.Intermediacao != rtl::Currency() && !c.ImprimeIntermediacaoCupomEmbarque)
            c.Valor.Intermediacao = rtl::Currency();
        flags.SegundaVia = true;
        registrar(textoVia);
        if (imprimirRecibo) {
            flags.ReciboDeCompra = true;
            registrar(textoRecibo);
        }
    };
    const auto enviar = [&](const char* textoVia, const char* textoRecibo) {
        const auto numeros = lerNumeros();
        registrar.Descarregar();
        bool enviado = false;
        try {
            enviado = c.Executar();
        } catch (const rtl::EAbort&) {
            registrar(std::string("Problema ao emitir BP-e: ") + kTextoTempoEsgotado);
            throw rtl::Exception(kTextoTempoEsgotado);
        }
        if (!enviado) {
            registrar("Problema ao emitir BP-e: " + c.Resposta.Motivo);
            // A refusal without a reason still reads as one.
            throw rtl::Exception(c.Resposta.Motivo.empty() ? std::string("Problema ao emitir BP-e") : c.Resposta.Motivo);
        }
        // Issued: nothing from here on may fail the call.
        definirNumeros(numeros, true);
        c.Identificacao.URLConsulta = c.Resposta.URLConsulta;
        if (c.Resposta.Contingencia) {
            registrar("Contingência");
            bpe::AplicarContingencia(c);
            registrar("Número: " + std::to_string(c.Resposta.Numero));
            flags.PrimeiraVia = true;
        }
        if (Imprimir) {
            registrar("Imprimir");
            flags.PrimeiraVia = true;
            segundaVia(textoVia, textoRecibo);
        }
    };

    if (eVoucher) {
        registrar("Impressão Voucher");
        const bool poltrona = !texto("Poltrona").empty();
        if (inteiro("VendaTrecho_Id") > 0 && P.FieldByName("VendaTrecho_Agrupada").AsBoolean()) {
            // The grouped row of a connection voucher lists the legs of its own connection.
            const int linha = P.RecNo();
            const std::int32_t trecho = P.FieldByName("VendaTrecho_id").AsInteger();
            for (P.First(); !P.Eof(); P.Next()) {
                if (P.FieldByName("VendaTrecho_Agrupada").AsBoolean() || P.FieldByName("VendaTrecho_id").AsInteger() != trecho)
                    continue;
                c.ListaTrecho.push_back({texto("Poltrona"), texto("Embarque_Nome"), texto("Desembarque_Nome"),
                                         texto("Codigo"), texto("Modelo"), texto("Serie"), texto("Bilhete")});
            }
            P.SetRecNo(linha);
            definirNumeros(lerNumeros(), false);
            flags.PrimeiraVia = true;
            if (c.Passagem.Tipo == "8" || (agenciaEmiteVoucher() && poltrona)) flags.SegundaVia = true;
        } else if (inteiro("VendaTrecho_Id") > 0) {
            if (agenciaEmiteVoucher() && poltrona &&
                KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(empresaPassagem, texto("Origem_Codigo"))) {
                registrar("Gerando e salvando JSON");
                enfileirar();
            }
        } else {
            definirNumeros(lerNumeros(), true);
            c.Imprimir();
            registrar("Imprimir");
            if (c.Passagem.Tipo == "8") {
                flags.PrimeiraVia = true;
                registrar("Imprimir segunda via");
            } else if (agenciaEmiteVoucher() && poltrona) {
                flags.SegundaVia = true;
                registrar("Imprimir segunda via");
                if (KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(empresaPassagem, texto("Origem_Codigo"))) {
                    enfileirar();
                    registrar("Salvar JSON");
                }
            }
        }
    } else {
        registrar("é modelo BP-e");
        // One emission of a ticket at a time: two sessions would both find it not issued and both
        // send. The look below is made under the lock, so a session that waited finds what the
        // holder's sending recorded and does not send again.
        const bpe::TravaPassagem trava("emissao", passagemId,
                                       "Outra emissão BP-e da passagem " + std::to_string(passagemId) +
                                           " está em andamento. Tente novamente.");
        if (eRetransmitir) {
            registrar("Retransmitir");
            enviar("Imprimir Segunda via", "Imprimir segunda via recibo de compra");
        } else {
            registrar("SCVenda.BPe_VerificarEReimprimir...");
            etapa = Relogio::now();
            rpc::Out<std::int32_t> venda;
            if (vendas.BPe_VerificarEReimprimir(texto("Codigo"), modelo, texto("serie"), texto("Bilhete"), venda, false)) {
                tempo(etapa);
                registrar("Verificar e retransmitir");
                // The answer the service stored, whatever the packet carried: the print shows its key.
                CarregarRespostaArmazenada(c, P);
                registrar("Chave de acesso: " + c.Resposta.ChaveAcesso);
                if (Imprimir) {
                    etapa = Relogio::now();
                    registrar("Verificando dados PAF-BP-e");
                    definirNumeros(lerNumeros(), true);
                    tempo(etapa);
                    if (c.Identificacao.TipoEmissao == 2) {
                        registrar("Tipo de emissão em contingência");
                        c.Identificacao.ViaImpressao = 1;
                        c.Imprimir();
                        registrar("Imprimir");
                        c.Identificacao.ViaImpressao = 0;
                    }
                    c.Imprimir();
                    registrar("Imprimir");
                    segundaVia("Imprimir segunda via", eReimpressao ? "Imprimir segunda via recibo de compra"
                                                                    : "Imprimir segunda via do recido de compra");
                }
            } else {
                registrar("Executar");
                enviar("Imprimir segunda via", "Imprimir segunda via recido de compra");
            }
        }
    }

    if (flags.ReciboDeCompra) emissao.ImprimeReciboDeCompra = true;
    if (flags.PrimeiraVia) emissao.ImprimePrimeiraVia = true;
    if (flags.SegundaVia) emissao.ImprimeSegundaVia = true;
    registrar("Tempo Total: " + Decorrido(inicio));
    InspecionarEmissao(c);
    return emissao.ImprimePrimeiraVia;
}

void TSMBPe::CarregarRespostaArmazenada(TZuBPE& ZuBPE, data::TDataSet& Passagem)
{
    auto q = bpe::sql::Abrir(kSqlRespostaArmazenada, {{"Id", Passagem.FieldByName("VendaItem_Id").AsInteger()}});
    if (q->IsEmpty()) return;
    const std::string chave = rtl::Trim(q->FieldByName("ChaveAcesso").AsString()); // NULL reads as empty
    if (chave.empty()) return; // nothing stored: the packet's answer stays
    TZuBPe_Resposta& r = ZuBPE.Resposta;
    TZuBPe_Identificacao& id = ZuBPE.Identificacao;
    r.ChaveAcesso = chave;
    r.Protocolo = q->FieldByName("Protocolo").AsString();
    r.URLQRCode = Passagem.FieldByName("URLQRCode").AsString() + "?chBPe=" + chave + "&tpAmb=" +
                  std::to_string(id.TipoAmbiente);
    if (!q->FieldByName("DataHoraAutorizacao").IsNull())
        r.DataHoraRecebimento = q->FieldByName("DataHoraAutorizacao").AsDateTime();
    if (q->FieldByName("DataHoraContingencia").IsNull()) return; // NULL: not issued in contingency
    id.TipoEmissao = 2;
    id.ChaveAcesso = chave;
    id.DataHoraEntradaContingencia = q->FieldByName("DataHoraContingencia").AsDateTime();
    r.DataHoraRecebimento = id.DataHoraEntradaContingencia;
    const std::string serie = rtl::Trim(Passagem.FieldByName("Serie").AsString());
    const std::string numero = rtl::Trim(Passagem.FieldByName("Bilhete").AsString());
    r.Serie = serie.empty() ? 0 : rtl::StrToInt64(serie);
    r.Numero = numero.empty() ? 0 : rtl::StrToInt64(numero);
    id.Serie = std::to_string(r.Serie);
    id.Numero = static_cast<std::int32_t>(r.Numero);
}
