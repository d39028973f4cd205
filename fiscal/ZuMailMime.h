#pragma once
// The MIME writer of the mail component: a tree of parts (leaves with their encoded body, multiparts
// with their children) written as an RFC 5322/2045 message with CR LF line breaks, and the
// encodings it needs (quoted-printable, base64 in lines of 76, RFC 2047 words for headers).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fiscal::mime {

struct Parte {
    std::vector<std::pair<std::string, std::string>> cabecalhos; // besides Content-Type of a multipart
    std::string multipart;                                       // "mixed", "alternative", "related"; empty: a leaf
    std::vector<Parte> filhas;
    std::string corpo; // a leaf's body, already encoded
};

// Quoted-printable (RFC 2045 6.7): line breaks of the text kept as CR LF, lines of at most 76 characters.
std::string QuotedPrintable(std::string_view texto);
// Base64 in lines of 76 characters, each ended by CR LF.
std::string Base64EmLinhas(std::string_view bytes);
// The text as it is when it is printable ASCII, else one RFC 2047 "Q" word in that charset.
std::string PalavraCodificada(std::string_view texto, const std::string& charset);
// The text converted between two charsets (iconv names); unchanged when the conversion fails.
std::string Converter(std::string_view texto, const std::string& de, const std::string& para);
// A media type by the file name's extension (application/octet-stream when unknown).
std::string TipoPorExtensao(const std::string& nome);

// The part with its headers and body; multiparts get a boundary of their own.
std::string Escrever(const Parte& parte);

} // namespace fiscal::mime
