#pragma once
// XML text by plain search (no parser): tags, contents and declarations. A missing closing tag
// gives an empty result, never a read past the end: replies from outside are read with these.
#include <string>
#include <string_view>

namespace fiscal {

// The element (with its tags when asked) or its content. The opening tag is "<" + tag followed by a
// blank or ">" (a longer name is skipped). When nothing is found and the retry is allowed, the
// namespace prefix of the first ":" + tag is tried once. Upper-casing for ignorarCaixa is ASCII.
std::string ExtrairTag(std::string_view xml, std::string_view tag, bool incluirTags, bool tentarPrefixo,
                       bool ignorarCaixa);
std::string ConteudoDaTag(std::string_view xml, std::string_view tag, bool ignorarCaixa);
// From the first "<?" through the first "?>" after it; "" when either is missing.
std::string LerDeclaracaoXML(std::string_view xml);
std::string SemDeclaracaoXML(std::string_view xml, bool todas);
// "encoding" and after it "utf-8" within the first 50 characters, lower-cased.
bool DeclaracaoEhUTF8(std::string_view xml);

} // namespace fiscal
