#include "fiscal/pcnGerador.h"

#include "fiscal/ZuBlocoX.Validador.h"
#include "fiscal/pcnAuxiliar.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>

namespace fiscal {

namespace {

bool Listada(const std::string& lista, const std::string& nome) {
    return !nome.empty() && lista.find("|" + nome + "|") != std::string::npos;
}

// Name of a tag text: without "/" and without its attributes.
std::string NomeDaTag(const std::string& tag) {
    std::string n = tag[0] == '/' ? tag.substr(1) : tag;
    std::size_t b = n.find(' ');
    return b == std::string::npos ? n : n.substr(0, b);
}

int CasasDecimais(TpcnTipoCampo t) {
    switch (t) {
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe6: return 6;
    case tcDe10: return 10;
    default: return -1;
    }
}

bool ValorNumerico(const rtl::Variant& v, long double& numero) {
    try {
        numero = v.AsExtended();
        return std::isfinite(static_cast<double>(numero));
    } catch (const rtl::Exception&) {
        return false;
    }
}

std::string ValorComoTexto(const rtl::Variant& v) {
    try {
        return v.AsString();
    } catch (const rtl::Exception&) {
        return {};
    }
}

} // namespace

std::string TratarTextoXML(bool RetirarEspacos, const std::string& Texto, bool RetirarAcentos, bool QuebraDeLinha,
                           const std::string& Separador) {
    std::string r = RetirarAcentos ? TrocarAcentos(Texto) : Texto;
    r = TratarTextoEntidades(r, false, true);
    if (RetirarEspacos)
        while (r.find("  ") != std::string::npos) r = rtl::StringReplace(r, "  ", " ", rtl::rfReplaceAll);
    if (QuebraDeLinha) r = TrocarQuebrasPorSeparador(r, Separador);
    return rtl::Trim(r);
}

void TGerador::Escrever(const std::string& tag) {
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += std::string(static_cast<std::size_t>(std::max(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao)), ' ') + tag + "\r\n";
    else
        ArquivoFormatoXML += tag;
}

void TGerador::wGrupo(const std::string& TAG, const std::string& ID, bool Identar) {
    if (TAG.empty()) return;
    const bool fecha = TAG[0] == '/';
    const std::string nome = NomeDaTag(TAG);
    const bool semNivel = Listada(IgnorarTagIdentacao, nome);
    if (Identar && fecha && !semNivel) --Opcoes.NivelIdentacao;
    if (!Opcoes.SomenteValidar) Escrever("<" + TAG + ">");
    if (Identar && !fecha && !semNivel) ++Opcoes.NivelIdentacao;

    if (!Listada(IgnorarTagNivel, nome)) {
        if (!fecha) {
            TagNivel += "<" + nome + ">";
        } else if (nome.rfind("det", 0) == 0) {
            std::size_t p = TagNivel.find("<det");
            if (p != std::string::npos) TagNivel.erase(p);
        } else {
            std::size_t p = TagNivel.find("<" + nome + ">");
            if (p != std::string::npos) TagNivel.erase(p, nome.size() + 2);
        }
    }
    if (!fecha && !ID.empty() && LayoutArquivoTXT.Count() > 0) gtNivel(ID);
}

void TGerador::wAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                       const std::string& Alerta) {
    if (rtl::Trim(Alerta).empty()) return;
    std::string linha = Opcoes.FormatoAlerta;
    linha = rtl::StringReplace(linha, "%TAGNIVEL%", TagNivel, rtl::rfReplaceAll);
    linha = rtl::StringReplace(linha, "%TAG%", TAG, rtl::rfReplaceAll);
    linha = rtl::StringReplace(linha, "%ID%", ID, rtl::rfReplaceAll);
    linha = rtl::StringReplace(linha, "%MSG%", Alerta, rtl::rfReplaceAll);
    linha = rtl::StringReplace(linha, "%DESCRICAO%", rtl::Trim(Descricao), rtl::rfReplaceAll);
    ListaDeAlertas.Add(linha);
}

void TGerador::wTexto(const std::string& Texto) { ArquivoFormatoXML += Texto; }

void TGerador::wCampo(TpcnTipoCampo Tipo, const std::string& IDIn, const std::string& TAGIn, int min, int max,
                      int ocorrencias, const rtl::Variant& valor, const std::string& Descricao, bool ParseTextoXML,
                      const std::string& AtributoIn) {
    const std::string ID = rtl::Trim(IDIn), TAG = rtl::Trim(TAGIn);
    std::string Atributo = rtl::Trim(AtributoIn);
    std::string texto;
    bool vazio = false;
    std::string alertaExtra;

    auto data = [&](const char* formato, bool hora) {
        rtl::TDateTime d;
        try {
            d = valor.AsDateTime();
        } catch (const rtl::Exception&) {
            d = rtl::TDateTime(0);
        }
        rtl::TFormatSettings fs = rtl::FormatSettings();
        fs.DateSeparator = '/';
        fs.TimeSeparator = ':';
        texto = rtl::FormatDateTime(formato, d, fs);
        vazio = hora ? rtl::TimeOf(d) == 0 : rtl::DateOf(d) == 0; // the zero date, 30/12/1899
    };

    switch (Tipo) {
    case tcStr: texto = rtl::Trim(ValorComoTexto(valor)); vazio = texto.empty(); break;
    case tcStrOrig: texto = ValorComoTexto(valor); vazio = texto.empty(); break;
    case tcEsp:
        texto = rtl::Trim(ValorComoTexto(valor));
        vazio = ValorComoTexto(valor).empty();
        if (!texto.empty() && !SoDigitos(texto)) alertaExtra = "Conteúdo inválido";
        break;
    case tcInt: {
        std::int64_t n = 0;
        bool inteiro = true;
        try {
            n = valor.AsInt64();
        } catch (const rtl::Exception&) {
            inteiro = false;
        }
        texto = inteiro ? PorZeros(std::to_string(n), std::max(min, static_cast<int>(std::to_string(n).size()))) : "0";
        vazio = n == 0 && ocorrencias == 0;
        break;
    }
    case tcDat: data("yyyy-mm-dd", false); break;
    case tcDatCFe: data("yyyymmdd", false); break;
    case tcDatHor: data("yyyy-mm-dd\"T\"hh:nn:ss", false); break;
    case tcHor: data("hh:nn:ss", true); break;
    case tcHorCFe: data("hhnnss", true); break;
    case tcDatVcto: data("dd/mm/yyyy", false); break;
    case tcDatHorCFe: texto.clear(); vazio = false; break;
    case tcBoolStr: {
        bool b = false;
        try {
            b = valor.AsBoolean();
        } catch (const rtl::Exception&) {
        }
        texto = b ? "true" : "false";
        vazio = false;
        break;
    }
    case tcDe2: case tcDe3: case tcDe4: case tcDe6: case tcDe10: {
        const int casas = CasasDecimais(Tipo);
        long double n = 0;
        if (!ValorNumerico(valor, n)) {
            texto = "0.00";
        } else {
            rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
            if (Opcoes.SuprimirDecimais && n == std::trunc(n)) {
                texto = rtl::FormatFloat("0", n, fs);
            } else {
                texto = rtl::FormatFloat("0." + std::string(static_cast<std::size_t>(casas), '0'), n, fs);
                // Significant digits past the allowed decimals are an alert, never a refusal.
                std::string completo = rtl::FormatFloat("0.000000000000", n, fs);
                std::size_t ponto = completo.find('.');
                if (ponto != std::string::npos &&
                    completo.find_first_not_of('0', ponto + 1 + static_cast<std::size_t>(casas)) != std::string::npos)
                    alertaExtra = "Numero máximo de casas decimais permitidas " + std::to_string(casas);
            }
            texto = rtl::StringReplace(texto, ".", Opcoes.DecimalChar, rtl::rfNone);
            if (!Opcoes.SuprimirDecimais) {
                ++min;
                ++max;
            }
            if (static_cast<int>(texto.size()) < min) {
                bool negativo = !texto.empty() && texto[0] == '-';
                std::string corpo = negativo ? texto.substr(1) : texto;
                texto = (negativo ? "-" : "") + std::string(static_cast<std::size_t>(min) - texto.size(), '0') + corpo;
            }
        }
        vazio = n == 0 && ocorrencias == 0;
        break;
    }
    }

    // Alerts: the value is written all the same.
    const int tamanho = rtl::Length(texto);
    std::string alerta;
    if (ocorrencias == 1 && texto.empty() && min > 0) alerta = "Nenhum valor informado";
    else if (tamanho < min && tamanho > 1) alerta = "Tamanho menor que o mínimo permitido";
    if (tamanho > max) alerta = "Tamanho maior que o máximo permitido";
    if (alerta.empty()) alerta = alertaExtra;
    if (!alerta.empty() && alerta != "Nenhum valor informado") {
        const std::string comoTexto = ValorComoTexto(valor);
        if (!comoTexto.empty()) alerta += " [" + comoTexto + "]";
    }
    wAlerta(ID, TAG, Descricao, alerta);

    if (Opcoes.SomenteValidar) return;
    if (LayoutArquivoTXT.Count() > 0) gtCampo(TAG, texto);
    if (!Atributo.empty()) Atributo = " " + Atributo;

    if (ocorrencias == 1 && vazio) {
        const std::string attr = Opcoes.IdentarXML ? std::string() : Atributo;
        Escrever(Opcoes.TagVaziaNoFormatoResumido ? "<" + TAG + attr + "/>" : "<" + TAG + attr + "></" + TAG + ">");
    } else if (ocorrencias == 1 || !vazio) {
        const std::string conteudo =
            ParseTextoXML ? TratarTextoXML(Opcoes.RetirarEspacos, texto, Opcoes.RetirarAcentos) : texto;
        Escrever("<" + TAG + Atributo + ">" + conteudo + "</" + TAG + ">");
    }
}

void TGerador::wCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                             bool obrigatorio, bool PreencheZeros) {
    std::string digitos = ExtrairDigitos(rtl::Trim(CNPJCPF));
    const int oc = obrigatorio ? 1 : 0;
    const bool presentes = !digitos.empty();
    if (digitos.size() > 11 || digitos.empty()) {
        if (PreencheZeros && (obrigatorio || presentes) && digitos.size() != 14) digitos = PorZeros(digitos, 14);
        wCampo(tcStr, ID1, "CNPJ", 0, 14, oc, digitos);
        if (presentes && !ErroDeCNPJ(digitos).empty()) wAlerta(ID1, "CNPJ", "CNPJ", "Conteúdo inválido");
    } else {
        if (PreencheZeros && digitos.size() != 11) digitos = PorZeros(digitos, 11);
        wCampo(tcStr, ID2, "CPF", 0, 11, oc, digitos);
        if (!ErroDeCPF(digitos).empty()) wAlerta(ID2, "CPF", "CPF", "Conteúdo inválido");
    }
    if (digitos.size() != 0 && digitos.size() != 11 && digitos.size() != 14)
        wAlerta(ID1 + "-" + ID2, "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido");
}

void TGerador::wCampoDocumento(const std::string& ID, const std::string& valor, int cPais, bool obrigatorio, bool cnpj) {
    const std::string tag = cnpj ? "CNPJ" : "CPF";
    if (cPais != 1058) {
        wCampo(tcStr, ID, tag, 0, 0, 1, "");
        return;
    }
    const std::string digitos = ExtrairDigitos(valor);
    const int tamanho = cnpj ? 14 : 11;
    wCampo(tcEsp, ID, tag, tamanho, tamanho, obrigatorio ? 1 : 0, digitos, cnpj ? "CNPJ(MF)" : "CPF");
    if (!digitos.empty() && !(cnpj ? ErroDeCNPJ(digitos) : ErroDeCPF(digitos)).empty())
        wAlerta(ID, tag, cnpj ? "CNPJ(MF)" : "CPF", "Conteúdo inválido");
}

void TGerador::wCampoCNPJ(const std::string& ID, const std::string& CNPJ, int cPais, bool obrigatorio) {
    wCampoDocumento(ID, CNPJ, cPais, obrigatorio, true);
}

void TGerador::wCampoCPF(const std::string& ID, const std::string& CPF, int cPais, bool obrigatorio) {
    wCampoDocumento(ID, CPF, cPais, obrigatorio, false);
}

void TGerador::wCampoNFSe(TpcnTipoCampo Tipo, const std::string& ID, const std::string& TAG, int min, int max,
                          int ocorrencias, const rtl::Variant& valor, const std::string& Descricao, bool ParseTextoXML,
                          const std::string& Atributo) {
    wCampo(Tipo, ID, Prefixo + TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

void TGerador::wGrupoNFSe(const std::string& TAG, const std::string& ID, bool Identar) {
    if (!TAG.empty() && TAG[0] == '/') wGrupo("/" + Prefixo + TAG.substr(1), ID, Identar);
    else wGrupo(Prefixo + TAG, ID, Identar);
}

bool TGerador::SalvarArquivo(const std::string& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) {
    GravarTexto(CaminhoArquivo, FormatoGravacao == fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT, false, true);
    return true;
}

// ---- TXT layout --------------------------------------------------------------------------------

void TGerador::gtNivel(const std::string& ID) {
    IDNivel = rtl::AnsiUpperCase(ID);
    FInicioRegistroTXT = ArquivoFormatoTXT.size();
    const std::string marca = "<" + IDNivel + ">";
    for (const std::string& linha : LayoutArquivoTXT)
        if (rtl::AnsiUpperCase(linha).find(marca) != std::string::npos) ArquivoFormatoTXT += linha + "\r";
}

void TGerador::gtCampo(const std::string& Tag, const std::string& ConteudoProcessado) {
    if (FInicioRegistroTXT > ArquivoFormatoTXT.size()) return;
    std::string registro = ArquivoFormatoTXT.substr(FInicioRegistroTXT);
    registro = rtl::StringReplace(registro, "|" + rtl::AnsiUpperCase(Tag) + "¨", "|" + ConteudoProcessado, rtl::rfReplaceAll);
    ArquivoFormatoTXT.replace(FInicioRegistroTXT, std::string::npos, registro);
}

void TGerador::gtAjustarRegistros(const std::string& ID) {
    rtl::TStringList linhas;
    linhas.SetText(ArquivoFormatoTXT);
    std::string r;
    for (std::string linha : linhas) {
        if (linha.find("¨") != std::string::npos && LayoutArquivoTXT.IndexOf(linha) >= 0) continue;
        linha = rtl::StringReplace(linha, "^ID^", ID, rtl::rfReplaceAll);
        for (std::size_t p = linha.find('|'); p != std::string::npos; p = linha.find('|', p + 1)) {
            std::size_t fim = linha.find("¨", p);
            std::size_t proxima = linha.find('|', p + 1);
            if (fim != std::string::npos && (proxima == std::string::npos || fim < proxima))
                linha.erase(p + 1, fim + std::string("¨").size() - p - 1);
        }
        std::size_t gt = linha.find('>');
        if (gt != std::string::npos) linha = linha.substr(gt + 1);
        std::size_t barra = linha.find('|');
        std::string nome = barra == std::string::npos ? linha : linha.substr(0, barra);
        if (nome.size() >= 3 && nome != "NOTA FISCAL" && !(nome.back() >= '0' && nome.back() <= '9')) {
            char& ultima = linha[nome.size() - 1];
            if (ultima >= 'A' && ultima <= 'Z') ultima = static_cast<char>(ultima - 'A' + 'a');
        }
        r += linha + "\r\n";
    }
    ArquivoFormatoTXT = r;
}

} // namespace fiscal
