#pragma once
// Text routines of the fiscal framework. Texts are UTF-8; positions are characters counted from 1.
// Markers and patterns are searched as they are given (case-sensitive) unless a routine says so.
#include <cstddef>
#include <string>
#include <string_view>

namespace fiscal {

// Text after the first start marker up to the first end marker after it ("" when either is
// missing); with incluirMarcadores, from the start marker through that end marker.
std::string TextoEntre(std::string_view texto, std::string_view inicio, std::string_view fim,
                       bool incluirMarcadores);
// Position of the last occurrence of sub in texto, 0 when none.
int UltimaPosicao(std::string_view sub, std::string_view texto);
// Positions where sub begins, overlapping ones included; 0 for an empty sub.
int ContarOcorrencias(std::string_view texto, std::string_view sub);
// Not empty and made only of 0-9.
bool EhNumerico(std::string_view texto);
std::string ApenasDigitos(std::string_view texto);
std::string Espacos(int quantidade);
// Fill in front up to the length; a longer text keeps its first tamanho characters.
std::string PreencherEsquerda(std::string_view texto, int tamanho, char preenchimento);
std::string RemoverOcorrencias(std::string_view padrao, std::string_view texto);
// The default when the value (trimmed when asked) is empty, else the value untrimmed.
std::string ValorOuPadrao(const std::string& valor, const std::string& padrao, bool aparar);
// CR LF and CR become LF, then LF the new break; a blank text comes back as it is.
std::string TrocarQuebrasDeLinha(std::string_view texto, std::string_view novaQuebra);
// The standard replace (rtl::StringReplace) with replace-all and ignore-case flags.
std::string SubstituirRapido(std::string_view texto, std::string_view antigo, std::string_view novo,
                             bool substituirTodos, bool ignorarCaixa);
// Texts are already UTF-8: ParaUTF8 gives them as they are. DeUTF8 gives valid UTF-8 as it is and
// reads anything else as Windows-1252.
std::string ParaUTF8(std::string_view texto);
std::string DeUTF8(std::string_view bytes);
inline bool TextoVazio(std::string_view texto) { return texto.empty(); }
inline bool TextoPreenchido(std::string_view texto) { return !texto.empty(); }

// 0 when equal, positive when a is newer, negative when b is newer: each part weighs ten times
// the next, numeric parts compared zero-padded to 9 digits.
double CompararVersoes(std::string_view a, std::string_view b, char separador);

// Obscures bytes in memory with the caller's key (exclusive or, the key repeating; a byte equal to
// its key byte stays). The same call restores them, apart from zero bytes. It only hides a value
// from a casual look at memory: it protects nothing.
std::string ObscurecerTexto(std::string_view bytes, std::string_view chave);

} // namespace fiscal
