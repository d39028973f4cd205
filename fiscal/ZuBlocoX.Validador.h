#pragma once
// Brazilian document numbers and codes: checks and display formats (TZuValidador) and the
// weighted-sum check-digit calculator (TZuCalcDigito). ErroDeCPF and ErroDeCNPJ are the checks
// the framework itself uses (the holder of a certificate, the XML writer's CNPJ/CPF fields).
#include "fiscal/ZuBlocoX.Base.h"

#include <functional>
#include <memory>
#include <string>

namespace fiscal {

enum TZuValTipoDocto {
    docCPF, docCNPJ, docUF, docInscEst, docNumCheque, docPIS, docCEP, docCartaoCredito, docSuframa,
    docGTIN, docRenavam, docEmail, docCNH
};

enum TZuCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

using TZuValidadorMsg = std::function<void(const std::string& Mensagem)>;

class TZuCalcDigito {
public:
    TZuCalcDigito() { CalculoPadrao(); }

    std::string Documento;
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    TZuCalcDigFormula FormulaDigito = frModulo11;

    int SomaDigitos() const { return FSomaDigitos; }
    int ModuloFinal() const { return FModuloFinal; }
    int DigitoFinal() const { return FDigitoFinal; }

    // Weights from the last character to the first, starting at MultiplicadorInicial (or at
    // MultiplicadorAtual when it lies between the two ends) and running towards MultiplicadorFinal,
    // back to the start after passing it.
    void Calcular();
    // Weights 2 to 9, current weight 0, frModulo11.
    void CalculoPadrao();

private:
    int FSomaDigitos = 0;
    int FModuloFinal = 0;
    int FDigitoFinal = 0;
};

class TZuValidador : public TZuComponent {
public:
    explicit TZuValidador(TZuComponent* AOwner = nullptr);

    TZuValTipoDocto TipoDocto = docCPF;
    std::string Complemento;     // state for docInscEst and docCEP
    bool ExibeDigitoCorreto = false;
    std::string IgnorarChar = "./-";
    bool AjustarTamanho = false;
    bool PermiteVazio = false;
    bool RaiseExcept = false;
    TZuValidadorMsg OnMsgErro;

    const std::string& Documento() const { return FDocumento; }
    // A different value is stored and cleaned; the last result is forgotten.
    void SetDocumento(const std::string& valor);

    const std::string& DoctoValidado() const { return FDoctoValidado; }
    const std::string& MsgErro() const { return FMsgErro; }
    const std::string& DigitoCalculado() const { return FDigitoCalculado; }
    TZuCalcDigito& Modulo() { return FModulo; }

    // True when the document passes its kind's check; otherwise MsgErro says why (and OnMsgErro
    // hears it, and RaiseExcept raises it).
    bool Validar();
    std::string Formatar();

private:
    void Limpar();
    void ValidarCPF();
    void ValidarCNPJ();
    void ValidarUF(const std::string& uf);
    void ValidarInscEst();
    void ValidarCheque();
    void ValidarPIS();
    void ValidarCEP();
    void ValidarCartao();
    void ValidarSuframa();
    void ValidarGTIN();
    void ValidarRenavam();
    void ValidarEmail();
    void ValidarCNH();
    void Ajustar(std::size_t tamanho);
    // Adjusted when asked; false with the message unless it is that many digits.
    bool TamanhoFixo(std::size_t tamanho, const char* mensagem);
    std::string DoisDigitos(const std::string& corpo, int multiplicadorFinal);
    std::string DigitoPadrao(const std::string& corpo, TZuCalcDigFormula formula);
    // Keeps the calculated digit(s); a difference gives the message (and, when asked, the appendix
    // with the calculated digits).
    void Conferir(const std::string& calculado, const std::string& informado, const std::string& mensagem,
                  const std::string& apendice);
    std::string Apendice(const std::string& texto) const;

    std::string FDocumento;
    std::string FDoctoValidado;
    std::string FMsgErro;
    std::string FDigitoCalculado;
    TZuCalcDigito FModulo;
};

// Empty when valid, else the message; never raises for a bad document.
std::string ErroDeDocumento(TZuValTipoDocto tipo, const std::string& documento, const std::string& complemento);
std::string ErroDeCPF(const std::string& documento);
std::string ErroDeCNPJ(const std::string& documento);

} // namespace fiscal
