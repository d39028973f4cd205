#include "fiscal/ZuBlocoX.Comum.h"

#include "fiscal/ZuBlocoX.h"
#include "fiscal/ZuBlocoXUtil.FilesIO.h"
#include "fiscal/pcnAuxiliar.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace fiscal {

std::string TextoTipoCodigo(TZuBlocoX_TipoCodigo valor) {
    switch (valor) {
    case tpcGTIN: return "GTIN";
    case tpcEAN: return "EAN";
    case tpcProprio: return "Proprio";
    }
    return "";
}

std::string TextoSituacaoTributaria(TZuBlocoX_SitTributaria valor) {
    switch (valor) {
    case stIsento: return "Isento";
    case stNaoTributado: return "Nao tributado";
    case stSubstTributaria: return "Substituicao tributaria";
    case stTributado: return "Tributado pelo ICMS";
    case stISSQN: return "Tributado pelo ISSQN";
    }
    return "";
}

std::string TextoIppt(TZuBlocoX_Ippt valor) {
    switch (valor) {
    case ipptProprio: return "Proprio";
    case ipptTerceiros: return "Terceiros";
    }
    return "";
}

TZuBlocoX_BaseFile::TZuBlocoX_BaseFile(TZuBlocoX* AOwner) : TZuComponent(AOwner), FZuBlocoX(AOwner) {}

void TZuBlocoX_BaseFile::GerarXML(bool /*Assinar*/) {
    throw EZuBlocoXException("Método não implementado \"GerarXML\"");
}

void TZuBlocoX_BaseFile::SaveToFile(const std::string& /*AXmlFileName*/, bool /*AAssinar*/) {
    throw EZuBlocoXException("Método não implementado \"SaveToFileName\"");
}

void TZuBlocoX_BaseFile::IniciarXML() {
    FXMLOriginal.clear();
    FXMLAssinado.clear();
    FGerador.ArquivoFormatoXML = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void TZuBlocoX_BaseFile::Campo(const std::string& TAG, const std::string& valor, int min, int max) {
    FGerador.wCampo(tcStr, "", TAG, min, max, 1, valor);
}

std::string TZuBlocoX_BaseFile::Decimais(double valor, int casas) {
    return rtl::FormatFloat("0." + std::string(static_cast<std::size_t>(casas), '0'), valor);
}

std::string TZuBlocoX_BaseFile::Zeros(std::int64_t valor, int largura, bool cortar) {
    std::string texto = std::to_string(valor);
    const auto n = static_cast<std::size_t>(largura);
    if (texto.size() < n) texto.insert(0, n - texto.size(), '0');
    else if (cortar && texto.size() > n) texto.erase(0, texto.size() - n);
    return texto;
}

void TZuBlocoX_BaseFile::GerarCodigo(const TZuBlocoX_Codigo& codigo) {
    if (FZuBlocoX->Configuracoes().VersaoER == erv0204) {
        Campo("Codigo", codigo.CodigoProprio);
        Campo("CodigoTipo", TextoTipoCodigo(codigo.Tipo));
    } else {
        Campo("CodigoGTIN", codigo.CodigoGTIN);
        Campo("CodigoCEST", codigo.CodigoCEST);
        Campo("CodigoNCMSH", codigo.CodigoNCMSH);
        Campo("CodigoProprio", codigo.CodigoProprio);
    }
}

void TZuBlocoX_BaseFile::GerarEstabelecimento() {
    FGerador.wGrupo("Estabelecimento");
    Campo("Ie", FZuBlocoX->Estabelecimento().Ie);
    FGerador.wGrupo("/Estabelecimento");
}

void TZuBlocoX_BaseFile::GerarPafEcf() {
    FGerador.wGrupo("PafEcf");
    Campo("NumeroCredenciamento", FZuBlocoX->PafECF().NumeroCredenciamento);
    FGerador.wGrupo("/PafEcf");
}

void TZuBlocoX_BaseFile::ConcluirXML(bool Assinar, const std::string& docElement) {
    FXMLOriginal = ConverterXmlParaUTF8(FGerador.ArquivoFormatoXML);
    if (Assinar) FXMLAssinado = FZuBlocoX->SSL()->Assinar(FXMLOriginal, docElement, "Mensagem");
}

void TZuBlocoX_BaseFile::GravarXML(const std::string& AXmlFileName) {
    const std::string& texto = FXMLAssinado.empty() ? FXMLOriginal : FXMLAssinado;
    EscreverNoArquivo(AXmlFileName, rtl::Utf8ToWin1252(texto), false, true);
}

} // namespace fiscal
