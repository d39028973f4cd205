#pragma once
// Readers of the BlocoX web service's replies: the <Resposta> document that the calls cut out of the
// SOAP reply. LerXml is false for any text without a readable <Resposta>; it never raises.
#include "fiscal/pcnLeitor.h"

#include <memory>
#include <string>

namespace fiscal {

// The reply of Enviar and Consultar.
class TRetEnvBlocoX {
public:
    TRetEnvBlocoX() : FLeitor(std::make_unique<TLeitor>()) {}
    bool LerXml();

    TLeitor& Leitor() { return *FLeitor; }
    const std::string& Versao() const { return FVersao; }
    int SituacaoProcCod() const { return FSituacaoProcCod; }
    const std::string& SituacaoProcStr() const { return FSituacaoProcStr; }
    const std::string& Recibo() const { return FRecibo; }
    const std::string& Tipo() const { return FTipo; }
    const std::string& Mensagem() const { return FMensagem; }
    const std::string& DataRef() const { return FDataRef; }

private:
    std::unique_ptr<TLeitor> FLeitor;
    std::string FVersao;
    int FSituacaoProcCod = 0;
    std::string FSituacaoProcStr, FRecibo, FTipo, FMensagem, FDataRef;
};

// The reply of TransmitirArquivo.
class TRetTransmitirBlocoX {
public:
    TRetTransmitirBlocoX() : FLeitor(std::make_unique<TLeitor>()) {}
    bool LerXml();

    TLeitor& Leitor() { return *FLeitor; }
    const std::string& Recibo() const { return FRecibo; }
    int SituacaoProcCod() const { return FSituacaoProcCod; }
    const std::string& SituacaoProcStr() const { return FSituacaoProcStr; }
    const std::string& Mensagem() const { return FMensagem; }

private:
    std::unique_ptr<TLeitor> FLeitor;
    std::string FRecibo;
    int FSituacaoProcCod = 0;
    std::string FSituacaoProcStr, FMensagem;
};

} // namespace fiscal
