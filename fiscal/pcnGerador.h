#pragma once
// TGerador writes fiscal XML element by element: each value is formatted by its field type and
// checked against its lengths; a bad value is written all the same and recorded as an alert.
// A TXT layout can be filled alongside (only when LayoutArquivoTXT has lines).
#include "fiscal/pcnConversao.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace fiscal {

struct TGeradorOpcoes {
    std::string DecimalChar = ".";
    bool SomenteValidar = false; // check and alert only, write nothing
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int NivelIdentacao = 0;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha;
};

// Accents removed (when asked), the XML special characters as entities, blanks folded (when
// asked), line breaks as ";", trimmed.
std::string TratarTextoXML(bool RetirarEspacos, const std::string& Texto, bool RetirarAcentos = true,
                           bool QuebraDeLinha = true, const std::string& Separador = ";");

class TGerador {
public:
    std::string ArquivoFormatoXML;
    std::string ArquivoFormatoTXT;
    rtl::TStringList LayoutArquivoTXT;
    rtl::TStringList ListaDeAlertas;
    std::string TagNivel;
    std::string IDNivel;
    TGeradorOpcoes Opcoes;
    std::string Prefixo;
    std::string IgnorarTagNivel;     // |name|name|
    std::string IgnorarTagIdentacao; // |name|name|

    // "<" + TAG + ">"; TAG may hold attributes or begin with "/" (a closing tag).
    void wGrupo(const std::string& TAG, const std::string& ID = "", bool Identar = true);
    void wCampo(TpcnTipoCampo Tipo, const std::string& ID, const std::string& TAG, int min, int max, int ocorrencias,
                const rtl::Variant& valor, const std::string& Descricao = "", bool ParseTextoXML = true,
                const std::string& Atributo = "");
    void wAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao, const std::string& Alerta);
    void wTexto(const std::string& Texto);
    void wCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                       bool obrigatorio = true, bool PreencheZeros = true);
    void wCampoCNPJ(const std::string& ID, const std::string& CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(const std::string& ID, const std::string& CPF, int cPais, bool obrigatorio);
    void wCampoNFSe(TpcnTipoCampo Tipo, const std::string& ID, const std::string& TAG, int min, int max,
                    int ocorrencias, const rtl::Variant& valor, const std::string& Descricao = "",
                    bool ParseTextoXML = true, const std::string& Atributo = "");
    void wGrupoNFSe(const std::string& TAG, const std::string& ID = "", bool Identar = true);
    // The XML (or TXT) output as one line and a line break, replacing the file.
    bool SalvarArquivo(const std::string& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao = fgXML);

    // TXT layout steps.
    void gtNivel(const std::string& ID);
    void gtCampo(const std::string& Tag, const std::string& ConteudoProcessado);
    void gtAjustarRegistros(const std::string& ID);

private:
    void Escrever(const std::string& tag);
    void wCampoDocumento(const std::string& ID, const std::string& valor, int cPais, bool obrigatorio, bool cnpj);
    std::size_t FInicioRegistroTXT = 0;
};

} // namespace fiscal
