#pragma once
// The update folder ("Update/" in the application folder) and the files the point of sale downloads
// from it. A client's text only ever names a file inside that folder:
//   - a plain name is a file name without "/", "\" or "..";
//   - a client's path (a file of the client's machine) is reduced to its last name, after the last
//     "/" or "\" ("", "." and ".." name no file).
// The packed form of a file is the parameter list with one binary parameter "UPDATE" holding the
// whole file, packed as the provider calls pack parameters.
#include "platform/rtl/Variant.h"

#include <string>

namespace host {

// PastaAplicacao() + "Update/".
std::string PastaUpdate();

// The part of `caminho` after its last "/" or "\" (the whole text when it has none).
std::string UltimoNomeDoCaminho(const std::string& caminho);

// A plain file name: not empty, not "." or "..", without "/", "\" or "..".
bool NomeSimplesValido(const std::string& nome);

// Raises "Nome de arquivo inválido: <nome>" unless `nome` is a plain file name.
void ExigirNomeSimples(const std::string& nome);

// `nome` with its extension (from its last ".") replaced by `extensao`, or `extensao` appended.
std::string TrocarExtensao(const std::string& nome, const std::string& extensao);

// Whether the update folder holds a regular file of that plain name.
bool ExisteNaPastaUpdate(const std::string& nome);

// The file of the update folder as a packed parameter list ("UPDATE"). A name that is not plain is
// refused (ExigirNomeSimples); a missing or unreadable file raises the file-system error
// 'Cannot open file "Update/<nome>". <reason>'.
rtl::Variant PacoteUpdate(const std::string& nome);

} // namespace host
