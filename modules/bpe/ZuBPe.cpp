// TZuBPE: creation, the clearing of the model, the events, the address shortcut, the shared look-ups
// and the availability check of the service's host.
#include "modules/bpe/ZuBPe.h"

#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

// Gives a new object usable identification values, then takes the token from the local
// configuration and composes the user agent. These defaults last until the first
// LimparDadosClasse, which sets them to zero or empty and does not bring them back.
TZuBPE::TZuBPE()
{
    // Identification defaults; the owner's configuration comes after.
    Identificacao.VersaoAplicativo = "1.00";
    // 2 is homologation, as TipoEmissao() reads it, so a new object works in the test environment
    // until production is chosen explicitly.
    Identificacao.TipoAmbiente = 2;
    Identificacao.Modelo = "63";
    Identificacao.CodigoVerificador = 9;
    Identificacao.TipoEmissao = 1;
    Identificacao.TipoBPe = 0;
    Identificacao.PresencaComprador = 2;
    FToken = ConfigLocal().BPeToken();
    std::error_code ec;
    // On Linux this link points to the running program. The error_code overload reports failure
    // without throwing; in that case a blank version goes into the user agent and construction
    // continues.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const TZuVersao versao = ec ? TZuVersao{} : VersaoArquivo(exe.string());
    FUserAgent = "Mozilla/4.0 (compatible; IndyLibrary) ZGV/" + VersaoParaTexto(versao);
}

TZuBPE::~TZuBPE() = default;

// The choice is not stored but derived by comparing URL with the configured public address. Any
// other URL, including one typed by hand, counts as IpFixo, and so does an empty public address,
// which would otherwise match an empty URL.
TZuURLs TZuBPE::URLS() const
{
    const std::string publico = ConfigLocal().BPeURLApiService();
    return !publico.empty() && URL == publico ? TZuURLs::ApiService : TZuURLs::IpFixo;
}

// Copies the configured address into URL at the moment of the call; a later change of the
// configuration takes effect only when this is called again.
void TZuBPE::SetURLS(TZuURLs valor)
{
    URL = valor == TZuURLs::ApiService ? ConfigLocal().BPeURLApiService() : ConfigLocal().BPeURLIpFixo();
}

// Only 1 means production. Any other value, such as the 0 left by LimparDadosClasse, reads as
// homologation.
TBPeEmissao TZuBPE::TipoEmissao() const
{
    return Identificacao.TipoAmbiente == 1 ? TBPeEmissao::tpProducao : TBPeEmissao::tpHomologacao;
}

void TZuBPE::SetTipoEmissao(TBPeEmissao valor) { Identificacao.TipoAmbiente = valor == TBPeEmissao::tpProducao ? 1 : 2; }

// Describes the environment the service answered with, which is held apart from the one requested
// in Identificacao.
std::string TZuBPE::TipoAmbienteResposta() const { return Resposta.TipoAmbiente == 1 ? "Produção" : "Homologação"; }

// Empties the ticket data so that LerXml can fill it without remains of the previous ticket. The
// service address, the token and the event handlers are not touched, so the object stays
// configured.
void TZuBPE::LimparDadosClasse()
{
    Versao.clear();
    IdBPe.clear();
    Id = 0;

    TZuBPe_Identificacao& i = Identificacao;
    i.CodigoUF = i.TipoAmbiente = i.Numero = 0;
    i.Modelo.clear();
    i.Serie.clear();
    i.ChaveAcesso.clear();
    i.CodigoVerificador = i.ModalidadeTransporte = 0;
    i.DataHoraEmissao = {};
    i.TipoEmissao = 0;
    i.VersaoAplicativo.clear();
    i.TipoBPe = i.PresencaComprador = 0;
    i.UFInicioViagem.clear();
    i.CodigoInicioViagem.clear();
    i.UFFimViagem.clear();
    i.CodigoFimViagem.clear();
    i.DataHoraEntradaContingencia = {};
    i.JustificativaContingencia.clear();

    Emitente = TZuBPe_Emitente{};

    const TZuBPe_CompradorEndereco vazio{};
    Comprador.Nome.clear();
    Comprador.CNPJ.clear();
    Comprador.CPF.clear();
    Comprador.IdEstrangeiro.clear();
    Comprador.IE.clear();
    Comprador.Endereco = vazio;

    Agencia.RazaoSocial.clear();
    Agencia.CNPJ.clear();
    Agencia.Endereco = TZuBPe_Endereco{};

    TZuBPe_Passagem& p = Passagem;
    p.OrigemCodigo.clear();
    p.OrigemDescricao.clear();
    p.DestinoCodigo.clear();
    p.DestinoDescricao.clear();
    p.DataHoraEmbarque = {};
    p.BilheteCodigo.clear();
    p.BilheteModelo.clear();
    p.BilheteSerie.clear();
    p.BilheteNumero.clear();
    p.Passageiro = TZuBPe_Passageiro{};

    TZuBPe_Viagem& v = Viagem;
    v.CodigoLinha.clear();
    v.DescricaoLinha.clear();
    v.TipoViagem.clear();
    v.DataHoraViagem = {};
    v.TipoServicoCategoria = v.Acomodacao = v.TipoTrecho = 0;
    v.DataHoraConexao = {};
    v.PrefixoLinha.clear();
    v.Poltrona.clear();
    v.Plataforma.clear();

    Valor.Total = Valor.Desconto = Valor.Pago = Valor.Troco = 0;
    Valor.TipoDesconto = 0;
    Valor.CodigoDesconto.clear();
    Valor.DescricaoDesconto.clear();
    Valor.Msg.clear();
    Valor.TipoMsg.clear();
    Valor.Componentes.clear();

    TZuBPe_Passagem& s = PassagemSubstituida;
    s.OrigemCodigo.clear();
    s.OrigemDescricao.clear();
    s.OrigemUF.clear();
    s.DestinoCodigo.clear();
    s.DestinoDescricao.clear();
    s.DestinoUF.clear();
    s.DataHoraEmbarque = {};
    s.DataHoraVenda = {};
    s.BilheteCodigo.clear();
    s.BilheteModelo.clear();
    s.BilheteSerie.clear();
    s.BilheteNumero.clear();

    // LerXml appends to Pagamento and to Valor.Componentes, so both lists must be empty
    // beforehand: without this, reading a file with two payments twice would give four.
    Pagamento.clear();
    ListaTrecho.clear();

    NaoEmbarcou = TZuBPe_NaoEmbarcou{};
    Cancelado = TZuBPe_Cancelado{};
    TrocarPoltrona = TZuBPe_TrocarPoltrona{};
}

// Reports to the handler if one is set and returns normally, so a caller that must stop has to do
// so itself. In contingency (emission type 2) errors are swallowed.
void TZuBPE::DoOnErro(std::int32_t ACodigo, const std::string& AErro)
{
    if (OnErro && Identificacao.TipoEmissao != 2) OnErro(ACodigo, AErro);
}

void TZuBPE::DoOnResposta(const TZuBPe_Resposta& AResposta)
{
    if (OnResposta) OnResposta(AResposta);
}

// An unknown code gives an empty text, not an error; 99 is the real code for "Outros".
std::string TZuBPE::DescricaoTipoDesconto(std::int32_t codigo)
{
    switch (codigo) {
    case 1: return "Tarifa promocional";
    case 2: return "Idoso";
    case 3: return "Criança";
    case 4: return "Deficiente";
    case 5: return "Estudante";
    case 6: return "Animal Doméstico";
    case 7: return "Acordo Coletivo";
    case 8: return "Profissional em Deslocamento";
    case 9: return "Profissional da Empresa";
    case 10: return "Jovem";
    case 99: return "Outros";
    default: return {};
    }
}

// Takes the number, while a payment keeps its form as text: "03" there corresponds to 3 here.
std::string TZuBPE::DescricaoFormaPagamento(std::int32_t codigo)
{
    switch (codigo) {
    case 1: return "Dinheiro";
    case 2: return "Cheque";
    case 3: return "Cartão de Crédito";
    case 4: return "Cartão de Débito";
    case 5: return "Vale Transporte";
    case 99: return "Outros";
    default: return {};
    }
}

std::string TZuBPe_ICMS::TipoDescricao() const
{
    switch (Tipo) {
    case TTipoICMS_BPe::tpICMS: return "ICMS";
    case TTipoICMS_BPe::tpICMS00: return "ICMS00";
    case TTipoICMS_BPe::tpICMS20: return "ICMS20";
    case TTipoICMS_BPe::tpICMS45: return "ICMS45";
    case TTipoICMS_BPe::tpICMS90: return "ICMS90";
    case TTipoICMS_BPe::tpICMSOutraUF: return "ICMSOutraUF";
    case TTipoICMS_BPe::tpICMSUFFim: return "ICMSUFFim";
    }
    // Reached only when Tipo holds a value outside the listed ones. Leaving out a default lets the
    // compiler warn when a new kind has no text.
    return {};
}

// Maps the IBGE state code of the answer to name and abbreviation, for example 35 to "São
// Paulo/SP". A code outside the table, 0 included, gives an empty text.
std::string TZuBPe_Resposta::UF() const
{
    switch (CodigoUF) {
    case 11: return "Rondônia/RO";
    case 12: return "Acre/AC";
    case 13: return "Amazonas/AM";
    case 14: return "Roraima/RR";
    case 15: return "Pará/PA";
    case 16: return "Amapá/AP";
    case 17: return "Tocantins/TO";
    case 21: return "Maranhão/MA";
    case 22: return "Piauí/PI";
    case 23: return "Ceará/CE";
    case 24: return "Rio Grande do Norte/RN";
    case 25: return "Paraíba/PB";
    case 26: return "Pernambuco/PE";
    case 27: return "Alagoas/AL";
    case 28: return "Sergipe/SE";
    case 29: return "Bahia/BA";
    case 31: return "Minas Gerais/MG";
    case 32: return "Espírito Santo/ES";
    case 33: return "Rio de Janeiro/RJ";
    case 35: return "São Paulo/SP";
    case 41: return "Paraná/PR";
    case 42: return "Santa Catarina/SC";
    case 43: return "Rio Grande do Sul/RS";
    case 50: return "Mato Grosso do Sul/MS";
    case 51: return "Mato Grosso/MT";
    case 52: return "Goiás/GO";
    case 53: return "Distrito Federal/DF";
    default: return {};
    }
}

namespace {

// The Internet checksum that ICMP uses: add the data as big-endian 16-bit words, fold the carries
// back into the low 16 bits and invert. The checksum field must be zero while this runs.
std::uint16_t SomaIcmp(const unsigned char* dados, std::size_t n)
{
    std::uint32_t soma = 0;
    // Writing the limit as i + 1 < n keeps it correct for n = 0, where n - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < n; i += 2) soma += static_cast<std::uint32_t>(dados[i] << 8 | dados[i + 1]);
    // A last odd byte counts as the high half of a word whose low half is zero.
    if (n % 2) soma += static_cast<std::uint32_t>(dados[n - 1] << 8);
    while (soma >> 16) soma = (soma & 0xFFFF) + (soma >> 16);
    return static_cast<std::uint16_t>(~soma);
}

} // namespace

// Sends one echo request to the configured host and returns its IPv4 address if something comes
// back, otherwise the configured fallback. The argument plays no part in the choice. The call
// blocks: name resolution takes as long as the system allows, and the answer is awaited for up to
// half a second more.
std::string TZuBPE::VerificaERetornaIPAtivo(const std::string& sHost)
{
    (void)sHost;
    const std::string fallback = ConfigLocal().BPeIPFallback();
    const std::string host = ConfigLocal().BPeHostVerificacaoIP();
    if (host.empty()) return fallback;
    addrinfo dica{};
    // Restricting the look-up to IPv4 is what makes the copy into a sockaddr_in and the size of
    // the text buffer right.
    dica.ai_family = AF_INET;
    addrinfo* lista = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &dica, &lista) != 0 || !lista) return fallback;
    sockaddr_in destino{};
    // The first address is copied out before the list is freed; further addresses of the host are
    // not tried.
    std::memcpy(&destino, lista->ai_addr, sizeof destino);
    freeaddrinfo(lista);
    char texto[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &destino.sin_addr, texto, sizeof texto);

    // The unprivileged ICMP socket (net.ipv4.ping_group_range); where the system refuses it, the
    // fallback answers.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s < 0) return fallback;
    // 500000 microseconds, half a second. Without this limit recv would wait forever for a host
    // that does not answer.
    timeval espera{0, 500000};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    unsigned char pacote[16] = {};
    pacote[0] = ICMP_ECHO;
    pacote[6] = 0;
    pacote[7] = 1;
    // Computed last, with bytes 2 and 3 still zero. The words that are not zero are 0x0800 (echo
    // request) and 0x0001 (sequence), the sum is 0x0801 and its complement 0xF7FE, stored as F7
    // and FE.
    const std::uint16_t soma = SomaIcmp(pacote, sizeof pacote);
    pacote[2] = static_cast<unsigned char>(soma >> 8);
    pacote[3] = static_cast<unsigned char>(soma & 0xFF);
    bool respondeu = false;
    if (::sendto(s, pacote, sizeof pacote, 0, reinterpret_cast<sockaddr*>(&destino), sizeof destino) > 0) {
        unsigned char resposta[128];
        // Any received data counts as an answer; a timeout gives -1 and leads to the fallback.
        respondeu = ::recv(s, resposta, sizeof resposta, 0) > 0;
    }
    ::close(s);
    return respondeu ? std::string(texto) : fallback;
}
