#include "fiscal/pcnRetEnvBlocoX.h"

namespace fiscal {

namespace {

// The whole text as the current group, then its first <Resposta> as level 1; false without one.
bool ExtrairResposta(TLeitor& leitor) {
    leitor.Grupo = leitor.Arquivo;
    return !leitor.rExtrai(1, "Resposta").empty();
}

std::string Texto(TLeitor& leitor, const char* tag) { return leitor.rCampo(tcStr, tag).AsString(); }
int Inteiro(TLeitor& leitor, const char* tag) { return leitor.rCampo(tcInt, tag).AsInteger(); }

} // namespace

bool TRetEnvBlocoX::LerXml() {
    try {
        TLeitor& l = *FLeitor;
        if (!ExtrairResposta(l)) return false;
        FVersao = l.rAtributo("Versao").AsString();
        FSituacaoProcCod = Inteiro(l, "SituacaoProcessamentoCodigo");
        FSituacaoProcStr = Texto(l, "SituacaoProcessamentoDescricao");
        FRecibo = Texto(l, "Recibo");
        FTipo = Texto(l, "Tipo");
        FMensagem = Texto(l, "Mensagem");
        FDataRef = Texto(l, "DataReferencia");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TRetTransmitirBlocoX::LerXml() {
    try {
        TLeitor& l = *FLeitor;
        if (!ExtrairResposta(l)) return false;
        FRecibo = Texto(l, "Recibo");
        FSituacaoProcCod = Inteiro(l, "SituacaoProcessamentoCodigo");
        FSituacaoProcStr = Texto(l, "SituacaoProcessamentoDescricao");
        FMensagem = Texto(l, "Mensagem");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace fiscal
