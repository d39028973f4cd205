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

// The file of the update folder as a packed parameter list ("UPDATE"). A name that is not plain is
// refused (ExigirNomeSimples); a missing or unreadable file raises the file-system error
// 'Cannot open file "Update/<nome>". <reason>'.
rtl::Variant PacoteUpdate(const std::string& nome);

// The file of the update folder that a client's path names by its last name (UltimoNomeDoCaminho),
// packed as PacoteUpdate does. A last name of "", "." or ".." names no file: the file-open error,
// as for a missing file.
rtl::Variant PacoteUpdateDoCaminho(const std::string& caminho);

// The package of the program a client's path names: the update folder's file of its last name with
// the extension ".zip" ("C:\Korvane\KorvanePDV.exe" gives "KorvanePDV.zip"). A last name of "", "."
// or ".." names no program: the file-open error of the package name.
rtl::Variant PacoteAtualizacaoDoCaminho(const std::string& caminho);

// Whether the update folder holds a newer program than the one at a client's path. The client's path
// is a file of the client's machine and the server never opens it: it counts as a missing file
// (version 0.0.0.0), so the update folder's file of its last name is newer when it carries a version.
bool AtualizacaoNaPastaUpdate(const std::string& caminho);

} // namespace host
