// Loading templates in our XML format (README.md): libxml2 builds the tree, this file checks every
// element and attribute and makes the report objects. Nothing of a template is fetched from outside:
// no network, no DTD, no entity expansion.
#include "platform/report/Prepared.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace report {

namespace {

std::string Nome(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// Reads one template: Relatorio goes down through Pagina and Banda to Filhos and Objeto, which
// call each other for nested groups. The first fault throws from Falha, and the objects built so
// far are freed by their unique_ptrs. A reader serves a single load, because the names it has seen
// stay in nomes_.
class TLeitor {
public:
    explicit TLeitor(std::string origem) : origem_(std::move(origem)) {}

    [[noreturn]] void Falha(const xmlNode* n, const std::string& msg) const
    {
        throw EReportError("Report template " + origem_ + ", line " + std::to_string(n ? n->line : 0) + ": " + msg);
    }

    // The attributes of `n`, each checked against `aceitos`.
    void Conferir(const xmlNode* n, const std::set<std::string>& aceitos) const
    {
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            const std::string nome = reinterpret_cast<const char*>(a->name);
            if (!aceitos.contains(nome)) Falha(n, "unknown attribute '" + nome + "' of <" + Nome(n) + ">");
        }
    }

    // Tells an absent attribute from an empty one: without width the default applies, while
    // width="" is present and fails as a number.
    bool Tem(const xmlNode* n, const char* attr) const
    {
        return xmlHasProp(n, reinterpret_cast<const xmlChar*>(attr)) != nullptr;
    }

    // The default replaces only an absent attribute; one that is present but empty gives an empty
    // string.
    std::string Texto(const xmlNode* n, const char* attr, const std::string& padrao = {}) const
    {
        xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(attr));
        if (!v) return padrao;
        std::string s = reinterpret_cast<const char*>(v);
        // xmlGetProp returns a copy that belongs to the caller, and libxml2's memory must go back
        // through xmlFree.
        xmlFree(v);
        return s;
    }

    double Numero(const xmlNode* n, const char* attr, double padrao) const
    {
        if (!Tem(n, attr)) return padrao;
        const std::string s = Texto(n, attr);
        double v = 0;
        // from_chars ignores the locale, so the decimal mark is a point on every server.
        auto [fim, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole value must be consumed: "2.5" passes, while "2,5" and "2.5cm" stop early and
        // fail. The minus sign parses, but the range test refuses negative values.
        if (ec != std::errc() || fim != s.data() + s.size() || v < 0 || v > 1000)
            Falha(n, "attribute '" + std::string(attr) + "' is not a number from 0 to 1000: '" + s + "'");
        return v;
    }

    // Only the exact lower-case words count; "True" and "1" fail.
    bool Logico(const xmlNode* n, const char* attr, bool padrao) const
    {
        if (!Tem(n, attr)) return padrao;
        const std::string s = Texto(n, attr);
        if (s == "true") return true;
        if (s == "false") return false;
        Falha(n, "attribute '" + std::string(attr) + "' must be true or false: '" + s + "'");
    }

    TColor Cor(const xmlNode* n, const char* attr, TColor padrao) const
    {
        if (!Tem(n, attr)) return padrao;
        const std::string s = Texto(n, attr);
        if (s == "black") return clBlack;
        if (s == "white") return clWhite;
        if (s == "none") return clNone;
        if (s.size() == 7 && s[0] == '#') {
            unsigned v = 0;
            auto [fim, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
            // The end is checked as well, because from_chars stops at the first character that is
            // not a hex digit: "#12G456" would otherwise pass as 0x12. Six digits reach at most
            // 0xFFFFFF, so clNone can come only from the word "none".
            if (ec == std::errc() && fim == s.data() + 7) return v;
        }
        Falha(n, "attribute '" + std::string(attr) + "' is not a colour (#RRGGBB, black, white, none): '" + s + "'");
    }

    // Maps an attribute's word to an enum value by trying the options in order. The words passed
    // over are collected on the way, so the message of a failed look-up lists every accepted one.
    template <class E>
    E Escolha(const xmlNode* n, const char* attr, E padrao, std::initializer_list<std::pair<const char*, E>> opcoes) const
    {
        if (!Tem(n, attr)) return padrao;
        const std::string s = Texto(n, attr);
        std::string lista;
        for (auto& [nome, valor] : opcoes) {
            if (s == nome) return valor;
            lista += (lista.empty() ? "" : ", ") + std::string(nome);
        }
        Falha(n, "attribute '" + std::string(attr) + "' must be one of " + lista + ": '" + s + "'");
    }

    // The report's objects, each name once (case-blind).
    void Registrar(const xmlNode* n, const std::string& nome)
    {
        // Objects without a name are allowed in any number; the program just cannot look them up
        // by one.
        if (nome.empty()) return;
        std::string chave;
        // The cast to unsigned char matters for bytes above 127, as in UTF-8 names: tolower is
        // undefined for negative values.
        for (char c : nome) chave += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // "Total" and "TOTAL" give the same key and clash, in line with the case-blind look-up of
        // FindObject, which could otherwise reach only one of them.
        if (!nomes_.insert(chave).second) Falha(n, "object name '" + nome + "' used twice");
    }

    // Reads what the objects inside a band have in common. Pages and bands read their own
    // attributes, as they take fewer of these.
    void Geometria(const xmlNode* n, TReportObject& o) const
    {
        o.Left = Numero(n, "left", 0);
        o.Top = Numero(n, "top", 0);
        o.Width = Numero(n, "width", 0);
        o.Height = Numero(n, "height", 0);
        o.Visible = Logico(n, "visible", true);
        o.Align = Escolha(n, "align", TAlign::None,
                          {{"none", TAlign::None}, {"width", TAlign::Width}, {"client", TAlign::Client}});
    }

    // The font's present values serve as defaults, so a template that names only the size keeps
    // the family and colour TFont starts with.
    void Fonte(const xmlNode* n, TFont& f) const
    {
        f.Name = Texto(n, "font", f.Name);
        f.Size = Numero(n, "size", f.Size);
        f.Bold = Logico(n, "bold", f.Bold);
        f.Italic = Logico(n, "italic", f.Italic);
        f.Color = Cor(n, "color", f.Color);
    }

    // The text of a memo or code: text nodes as written, <b> <i> <u> runs and <br/> as tags.
    std::string Conteudo(const xmlNode* n, bool marcas) const
    {
        std::string s;
        for (const xmlNode* c = n->children; c; c = c->next) {
            // Escapes such as &amp; are already decoded in these nodes, and blanks and line breaks
            // are kept as they stand in the template.
            if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
                if (c->content) s += reinterpret_cast<const char*>(c->content);
            } else if (c->type == XML_ELEMENT_NODE) {
                const std::string t = Nome(c);
                // With `marcas` false, as for codes and for memos with tags="false", any element
                // inside the text is an error instead of being dropped.
                if (!marcas || (t != "b" && t != "i" && t != "u" && t != "br"))
                    Falha(c, "element <" + t + "> not allowed in <" + Nome(n) + ">");
                static const std::set<std::string> kNenhum;
                // The formatting elements take no attributes at all, so the set of accepted names
                // is empty.
                Conferir(c, kNenhum);
                if (t == "br") {
                    if (c->children) Falha(c, "<br> holds nothing");
                    // A break becomes a plain newline and not a tag, the same as a line break
                    // typed in the text.
                    s += "\n";
                } else {
                    // The tag is written back as text around its content, read by the same method,
                    // so <b>a<i>b</i></b> comes out unchanged at any depth.
                    s += "<" + t + ">" + Conteudo(c, marcas) + "</" + t + ">";
                }
            } else if (c->type != XML_COMMENT_NODE) {
                // Processing instructions end here, and so do references to entities a document
                // declares: the parser is not asked to replace them, so they arrive as nodes of
                // their own.
                Falha(c, "unexpected content in <" + Nome(n) + ">");
            }
        }
        return s;
    }

    // Makes the object for one element and, for a group, everything beneath it. Each branch checks
    // the attribute names before it reads values, so a misspelt attribute is reported instead of
    // silently leaving a default.
    std::unique_ptr<TReportObject> Objeto(const xmlNode* n)
    {
        // The attributes each element takes, built once: a template of many objects checks them all.
        static const std::set<std::string> kGeometria = {"name", "left", "top", "width", "height", "visible", "align"};
        // Adds an element's own attributes to the common ones; it runs only while the static sets
        // below are first initialised, which the language does once even with several threads.
        auto com = [&](std::initializer_list<const char*> mais) {
            std::set<std::string> s = kGeometria;
            for (auto* m : mais) s.insert(m);
            return s;
        };
        static const std::set<std::string> kMemo =
            com({"dataset", "field", "format", "font", "size", "bold", "italic", "color", "halign", "valign", "tags",
                 "wrap", "stretch", "fill", "frame", "frame-color", "frame-width"});
        static const std::set<std::string> kQRCode = com({"quiet-zone"});
        static const std::set<std::string> kEAN13 = com({"show-text", "font", "size", "bold", "italic", "color"});
        const std::string tipo = Nome(n);
        const std::string nome = Texto(n, "name");
        // Done before the children are read, so when a group and an object inside it share a name,
        // the inner one is reported.
        Registrar(n, nome);
        if (tipo == "memo") {
            Conferir(n, kMemo);
            auto m = std::make_unique<TMemo>(nome);
            Geometria(n, *m);
            m->DataSet = Texto(n, "dataset");
            m->DataField = Texto(n, "field");
            m->DisplayFormat = Texto(n, "format");
            Fonte(n, m->Font);
            m->HAlign = Escolha(n, "halign", THAlign::Left,
                                {{"left", THAlign::Left}, {"center", THAlign::Center}, {"right", THAlign::Right},
                                 {"justify", THAlign::Justify}});
            m->VAlign = Escolha(n, "valign", TVAlign::Top,
                                {{"top", TVAlign::Top}, {"center", TVAlign::Center}, {"bottom", TVAlign::Bottom}});
            m->AllowTags = Logico(n, "tags", true);
            m->WordWrap = Logico(n, "wrap", true);
            m->Stretch = Logico(n, "stretch", false);
            m->Fill = Cor(n, "fill", clNone);
            Moldura(n, m->Frame);
            // Read after AllowTags, which decides whether elements are accepted in the text.
            m->Text = Conteudo(n, m->AllowTags);
            return m;
        }
        if (tipo == "picture") {
            Conferir(n, kGeometria);
            auto p = std::make_unique<TPicture>(nome);
            Geometria(n, *p);
            // A picture's bitmap comes from the program, through Assign, so the element may hold
            // only blanks and comments.
            for (const xmlNode* c = n->children; c; c = c->next) Espaco(c, n);
            return p;
        }
        if (tipo == "qrcode") {
            Conferir(n, kQRCode);
            auto q = std::make_unique<TQRCodeObject>(nome);
            Geometria(n, *q);
            // The number is truncated to whole modules: "2.7" gives 2.
            q->QuietZone = static_cast<int>(Numero(n, "quiet-zone", 2));
            q->Text = Conteudo(n, false);
            return q;
        }
        if (tipo == "ean13") {
            Conferir(n, kEAN13);
            auto e = std::make_unique<TEAN13Object>(nome);
            Geometria(n, *e);
            e->ShowText = Logico(n, "show-text", true);
            Fonte(n, e->Font);
            e->Text = Conteudo(n, false);
            return e;
        }
        if (tipo == "group") {
            Conferir(n, kGeometria);
            auto g = std::make_unique<TGroup>(nome);
            Geometria(n, *g);
            // Groups may hold groups: Filhos calls Objeto again for each child.
            Filhos(n, *g);
            return g;
        }
        Falha(n, "unknown element <" + tipo + ">");
    }

    // Reads the sides as words split by blanks, e.g. "left top". An absent attribute gives an
    // empty stream, so the loop does not run and the sides stay hidden.
    void Moldura(const xmlNode* n, TFrame& f) const
    {
        std::istringstream in(Texto(n, "frame"));
        for (std::string lado; in >> lado;) {
            if (lado == "all") f.All(true);
            else if (lado == "left") f.Left.Visible = true;
            else if (lado == "top") f.Top.Visible = true;
            else if (lado == "right") f.Right.Visible = true;
            else if (lado == "bottom") f.Bottom.Visible = true;
            else Falha(n, "attribute 'frame' takes left, top, right, bottom or all: '" + lado + "'");
        }
        const TColor cor = Cor(n, "frame-color", clBlack);
        const double largura = Numero(n, "frame-width", 0.5);
        // Colour and width go to all four sides, hidden ones included, so a side the program makes
        // visible later already has them.
        for (TFrameLine* l : {&f.Left, &f.Top, &f.Right, &f.Bottom}) {
            l->Color = cor;
            l->Width = largura;
        }
    }

    // Adds the children in document order, and `pai` takes ownership of each. What is not an
    // element must pass Espaco.
    void Filhos(const xmlNode* n, TReportObject& pai)
    {
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) pai.Add(Objeto(c));
            else Espaco(c, n);
        }
    }

    // Between elements only blanks and comments.
    void Espaco(const xmlNode* c, const xmlNode* pai) const
    {
        if (c->type == XML_COMMENT_NODE) return;
        if (c->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(c))) return;
        Falha(c, "content not allowed directly in <" + Nome(pai) + ">");
    }

    std::unique_ptr<TBand> Banda(const xmlNode* n)
    {
        // A band takes neither left, top, width nor align, so those attributes are refused here.
        static const std::set<std::string> kBanda = {"name", "kind", "dataset", "height", "visible"};
        Conferir(n, kBanda);
        const std::string nome = Texto(n, "name");
        Registrar(n, nome);
        // Checked first, as Escolha would otherwise quietly fall back to a data band.
        if (!Tem(n, "kind")) Falha(n, "<band> needs a kind");
        auto b = std::make_unique<TBand>(
            nome, Escolha(n, "kind", TBandKind::Data,
                          {{"title", TBandKind::Title}, {"header", TBandKind::PageHeader}, {"data", TBandKind::Data},
                           {"summary", TBandKind::Summary}, {"footer", TBandKind::PageFooter}}));
        b->DataSet = Texto(n, "dataset");
        // Zero is accepted and is also what an absent height gives.
        b->Height = Numero(n, "height", 0);
        b->Visible = Logico(n, "visible", true);
        Filhos(n, *b);
        return b;
    }

    std::unique_ptr<TPage> Pagina(const xmlNode* n)
    {
        static const std::set<std::string> kPagina = {"name", "width", "height", "margin-left", "margin-top",
                                                      "margin-right", "margin-bottom", "visible"};
        Conferir(n, kPagina);
        const std::string nome = Texto(n, "name");
        Registrar(n, nome);
        auto p = std::make_unique<TPage>(nome);
        // Without attributes a page is A4 upright, 21 by 29.7 cm, and margins of 1 cm leave 19 by
        // 27.7 for its bands.
        p->Width = Numero(n, "width", 21);
        p->Height = Numero(n, "height", 29.7);
        p->MarginLeft = Numero(n, "margin-left", 1);
        p->MarginTop = Numero(n, "margin-top", 1);
        p->MarginRight = Numero(n, "margin-right", 1);
        p->MarginBottom = Numero(n, "margin-bottom", 1);
        p->Visible = Logico(n, "visible", true);
        // Equality fails too: on a width of 21, margins of 10.5 on both sides leave exactly
        // nothing.
        if (p->Width <= p->MarginLeft + p->MarginRight || p->Height <= p->MarginTop + p->MarginBottom)
            Falha(n, "the margins leave no room on the page");
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) {
                Espaco(c, n);
                continue;
            }
            if (Nome(c) != "band") Falha(c, "<page> holds only <band> elements, not <" + Nome(c) + ">");
            p->Add(Banda(c));
        }
        return p;
    }

    // Checks the root and the version before any page is read, and gives the pages back only when
    // the whole tree was accepted.
    std::vector<std::unique_ptr<TPage>> Relatorio(const xmlNode* raiz)
    {
        if (!raiz || Nome(raiz) != "report") Falha(raiz, "the root element must be <report>");
        Conferir(raiz, {"version"});
        // A template without a version is read as version 1.
        if (Tem(raiz, "version") && Texto(raiz, "version") != "1")
            Falha(raiz, "unknown version '" + Texto(raiz, "version") + "'");
        std::vector<std::unique_ptr<TPage>> paginas;
        for (const xmlNode* c = raiz->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) {
                Espaco(c, raiz);
                continue;
            }
            if (Nome(c) != "page") Falha(c, "<report> holds only <page> elements, not <" + Nome(c) + ">");
            paginas.push_back(Pagina(c));
        }
        if (paginas.empty()) Falha(raiz, "the report has no page");
        return paginas;
    }

private:
    std::string origem_;
    // The names in lower case, shared by pages, bands and objects of the whole report; a name used
    // on one page is therefore taken on the others too.
    std::set<std::string> nomes_;
};

} // namespace

void TReport::LoadFromFile(const std::string& path)
{
    // Binary keeps the bytes as stored, leaving line ends and encoding to the XML parser.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EReportError("Report template not found: " + path);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw EReportError("Report template could not be read: " + path);
    // The path goes along as the origin, so that errors in the content name the file.
    LoadFromString(s.str(), path);
}

// Parses the text, builds a complete new set of pages and only then exchanges it with the old one.
void TReport::LoadFromString(const std::string& xml, const std::string& origin)
{
    // libxml2 is set up once, before any thread parses.
    static std::once_flag inicio;
    std::call_once(inicio, [] { xmlInitParser(); });

    // Declared before the document, so the document is freed first. The context also holds the
    // last error, so it must live until the message has been made.
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctx(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!ctx) throw EReportError("Report template " + origin + ": out of memory");
    // The given encoding overrides one declared in the template, so the bytes must be UTF-8.
    // NOERROR and NOWARNING keep libxml2 from printing to stderr; the error is taken from the
    // context below.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlCtxtReadMemory(ctx.get(), xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc || !ctx->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctx.get());
        // The parser may have left no error record or no message, hence the fallback text. Its
        // messages end with a newline, which is trimmed so that it does not break the exception's
        // line.
        std::string msg = e && e->message ? e->message : "not well-formed";
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        throw EReportError("Report template " + origin + " is not valid XML (line " + std::to_string(e ? e->line : 0) +
                           "): " + msg);
    }
    TLeitor leitor(origin);
    auto paginas = leitor.Relatorio(xmlDocGetRootElement(doc.get()));
    // Reached only when nothing has thrown, so a failed load leaves the former pages and
    // preparation untouched. After it, pointers and references to objects of the old pages are no
    // longer valid.
    pages_ = std::move(paginas);
    // The last preparation came from the old pages; dropping it makes the next Export prepare
    // again.
    prepared_.reset();
}

} // namespace report
