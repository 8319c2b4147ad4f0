/*
 * Turns a fetched body into the text a reader would see. The content type, or a sniff when there
 * is none, decides between HTML, plain text and no text. The charset comes from the content type,
 * else from a <meta> tag in HTML, else from a byte order mark, else UTF-8, and the body is
 * converted to UTF-8. Plain text is returned as it is. HTML goes through libxml2's SAX parser:
 * TextFromEvents gives each element a role, and TextWriter collapses white space and turns blocks,
 * rows, cells and line breaks into newlines and tabs.
 */
#include "platform/web/html_text.h"

#include <QByteArray>
#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

enum class Kind { Html, Plain, Empty };

// Drops parameters and case: "Text/HTML; charset=UTF-8" gives "text/html".
QByteArray MimeType(QByteArrayView contentType) {
  const qsizetype semicolon = contentType.indexOf(';');
  return contentType.first(semicolon < 0 ? contentType.size() : semicolon).trimmed().toByteArray().toLower();
}

Kind KindOf(QByteArrayView body, QByteArrayView contentType) {
  const QByteArray mime = MimeType(contentType);
  if (mime.isEmpty())
    return body.first(std::min<qsizetype>(body.size(), 1024)).contains('\0') ? Kind::Empty
                                                                            : Kind::Html;
  if (mime == "text/html" || mime == "application/xhtml+xml") return Kind::Html;
  // Other text types, such as text/css, are returned as plain text; all other types give no text.
  if (mime.startsWith("text/")) return Kind::Plain;
  return Kind::Empty;
}

// ---- character encodings ------------------------------------------------

enum class Charset { Unknown, Utf8, Windows1252, Utf16LE, Utf16BE, Other };

struct Encoding {
  Charset charset = Charset::Unknown;
  QByteArray name;  // for Other
};

// Labels as browsers read them: the Latin-1 and ASCII labels mean windows-1252.
Encoding FromLabel(QByteArray label) {
  label = label.trimmed().toLower();
  // A label with only an opening quote loses just that quote.
  if (label.size() >= 2 && (label.front() == '"' || label.front() == '\'')) {
    label.chop(label.back() == label.front() ? 1 : 0);
    label.remove(0, 1);
  }
  static const std::unordered_map<std::string_view, Charset> known = {
      {"utf-8", Charset::Utf8},          {"utf8", Charset::Utf8},
      {"unicode-1-1-utf-8", Charset::Utf8}, {"x-unicode20utf8", Charset::Utf8},
      {"windows-1252", Charset::Windows1252}, {"cp1252", Charset::Windows1252},
      {"x-cp1252", Charset::Windows1252}, {"iso-8859-1", Charset::Windows1252},
      {"iso8859-1", Charset::Windows1252}, {"iso88591", Charset::Windows1252},
      {"iso_8859-1", Charset::Windows1252}, {"iso_8859-1:1987", Charset::Windows1252},
      {"latin1", Charset::Windows1252},  {"l1", Charset::Windows1252},
      {"cp819", Charset::Windows1252},   {"ibm819", Charset::Windows1252},
      {"iso-ir-100", Charset::Windows1252}, {"csisolatin1", Charset::Windows1252},
      {"us-ascii", Charset::Windows1252}, {"ascii", Charset::Windows1252},
      {"ansi_x3.4-1968", Charset::Windows1252}, {"utf-16", Charset::Utf16LE},
      {"utf-16le", Charset::Utf16LE},    {"unicode", Charset::Utf16LE},
      {"ucs-2", Charset::Utf16LE},       {"utf-16be", Charset::Utf16BE},
  };
  if (label.isEmpty()) return {};
  const auto it = known.find(std::string_view(label.constData(), size_t(label.size())));
  if (it != known.end()) return {it->second, {}};
  // A label outside the table is kept by name when QStringDecoder knows it; otherwise the caller
  // falls through to its next source.
  if (QStringDecoder(label.constData()).isValid()) return {Charset::Other, label};
  return {};
}

QByteArray CharsetParameter(QByteArrayView contentType) {
  const QByteArray lower = contentType.toByteArray().toLower();
  const qsizetype at = lower.indexOf("charset=");
  if (at < 0) return {};
  // The 8 characters of "charset=" are skipped and the value runs to the next semicolon:
  // "text/html; charset=UTF-8; x=1" gives "utf-8".
  QByteArray value = lower.mid(at + 8);
  const qsizetype end = value.indexOf(';');
  return end < 0 ? value : value.left(end);
}

// The charset a <meta> near the top of the page names, in either form:
// <meta charset="x"> or <meta http-equiv="Content-Type" content="...; charset=x">.
Encoding MetaCharset(QByteArrayView body) {
  constexpr qsizetype kPrescan = 4096;
  // Only the first 4096 bytes are searched, so a <meta> further down is ignored.
  const QByteArray head = body.first(std::min(body.size(), kPrescan)).toByteArray().toLower();
  for (qsizetype at = head.indexOf("<meta"); at >= 0; at = head.indexOf("<meta", at + 5)) {
    const qsizetype end = head.indexOf('>', at);
    const QByteArray tag = head.mid(at, end < 0 ? -1 : end - at);
    qsizetype c = tag.indexOf("charset");
    if (c < 0) continue;
    c += 7;
    while (c < tag.size() && (tag[c] == ' ' || tag[c] == '\t')) ++c;
    if (c >= tag.size() || tag[c] != '=') continue;
    ++c;
    while (c < tag.size() && (tag[c] == ' ' || tag[c] == '"' || tag[c] == '\'')) ++c;
    qsizetype stop = c;
    while (stop < tag.size() && !QByteArrayView(" \t\"';/>").contains(tag[stop])) ++stop;
    // The http-equiv form is found too, because "charset=" inside its content attribute ends at
    // the quote: content="text/html; charset=iso-8859-1" gives "iso-8859-1", read as windows-1252.
    Encoding found = FromLabel(tag.mid(c, stop - c));
    // A page cannot announce UTF-16 from inside itself.
    if (found.charset == Charset::Utf16LE || found.charset == Charset::Utf16BE)
      found = {Charset::Utf8, {}};
    // A meta naming no known charset, or with no '=' after "charset", is passed over for the next
    // <meta>.
    if (found.charset != Charset::Unknown) return found;
  }
  return {};
}

Encoding BomCharset(QByteArrayView body) {
  if (body.startsWith("\xEF\xBB\xBF")) return {Charset::Utf8, {}};
  if (body.startsWith("\xFF\xFE")) return {Charset::Utf16LE, {}};
  if (body.startsWith("\xFE\xFF")) return {Charset::Utf16BE, {}};
  return {};
}

Encoding ChooseEncoding(QByteArrayView body, QByteArrayView contentType, Kind kind) {
  // A charset in the content type wins over anything in the body, and the <meta> scan applies only
  // to HTML.
  Encoding e = FromLabel(CharsetParameter(contentType));
  if (e.charset == Charset::Unknown && kind == Kind::Html) e = MetaCharset(body);
  if (e.charset == Charset::Unknown) e = BomCharset(body);
  if (e.charset == Charset::Unknown) e.charset = Charset::Utf8;
  return e;
}

QByteArrayView WithoutBom(QByteArrayView body, Charset charset) {
  const Encoding bom = BomCharset(body);
  // The mark is removed only when it agrees with the chosen charset; a mismatching one stays and
  // is decoded as text.
  if (bom.charset != charset) return body;
  return body.sliced(charset == Charset::Utf8 ? 3 : 2);
}

// Indexed by byte minus 0x80 for bytes 0x80 to 0x9F; bytes from 0xA0 up keep their own value as
// the code point.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(QByteArray& out, char32_t c) {
  // Every value passed here is below 0x10000, so three bytes at most suffice; 0xE9 becomes 0xC3
  // 0xA9.
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

QByteArray Windows1252ToUtf8(QByteArrayView bytes) {
  QByteArray out;
  // A guess of one eighth more for bytes that grow to two or three; the array still grows if it is
  // short.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    if (u < 0x80) out += b;
    else AppendUtf8(out, u < 0xA0 ? kWindows1252High[u - 0x80] : char16_t(u));
  }
  return out;
}

// The body as valid UTF-8; bytes that do not decode become U+FFFD.
QByteArray ToUtf8(QByteArrayView body, const Encoding& e) {
  const QByteArrayView bytes = WithoutBom(body, e.charset);
  switch (e.charset) {
    case Charset::Unknown:
    case Charset::Utf8:
      // Valid UTF-8 is copied as it is; otherwise fromUtf8 replaces bad sequences and the result
      // is encoded back.
      if (bytes.isValidUtf8()) return bytes.toByteArray();
      return QString::fromUtf8(bytes).toUtf8();
    case Charset::Windows1252:
      return Windows1252ToUtf8(bytes);
    case Charset::Utf16LE:
      return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes).operator QString().toUtf8();
    case Charset::Utf16BE:
      return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes).operator QString().toUtf8();
    case Charset::Other:
      break;
  }
  QStringDecoder decoder(e.name.constData());
  return QString(decoder.decode(bytes)).toUtf8();
}

// ---- the rendered text --------------------------------------------------

enum class Role { Inline, Skip, Block, Paragraph, LineBreak, Row, Cell, Preformatted };

Role RoleOfName(std::string_view name) {
  // Built once, on the first call; any name not listed, such as span or a, is inline.
  static const std::unordered_map<std::string_view, Role> roles = [] {
    std::unordered_map<std::string_view, Role> r;
    for (const char* n : {"head", "script", "style", "noscript", "template", "title"})
      r[n] = Role::Skip;
    for (const char* n :
         {"address", "article", "aside", "blockquote", "body", "caption", "center", "dd",
          "details", "dialog", "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure",
          "footer", "form", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup",
          "hr", "html", "legend", "li", "main", "menu", "nav", "ol", "optgroup", "option",
          "section", "summary", "table", "tbody", "tfoot", "thead", "ul", "search"})
      r[n] = Role::Block;
    for (const char* n : {"pre", "listing", "plaintext", "xmp", "textarea"})
      r[n] = Role::Preformatted;
    r["p"] = Role::Paragraph;
    r["br"] = Role::LineBreak;
    r["tr"] = Role::Row;
    r["td"] = Role::Cell;
    r["th"] = Role::Cell;
    return r;
  }();
  const auto it = roles.find(name);
  return it == roles.end() ? Role::Inline : it->second;
}

class TextWriter {
 public:
  void Text(const xmlChar* content, int length) {
    const char* p = reinterpret_cast<const char*>(content);
    const char* const end = p + length;
    // Inside preformatted elements each byte is appended alone, so pending breaks flush before it
    // and lineStart_ follows every newline.
    if (preformatted_ > 0) {
      for (; p < end; ++p) Append(p, 1);
      return;
    }
    // Outside preformatted text a word at a time: a run of white space is one pending blank.
    while (p < end) {
      const char* word = p;
      while (p < end && !IsSpace(*p)) ++p;
      if (p > word) Append(word, p - word);
      // White space at a chunk's end or start sets pendingSpace_, so words split across Characters
      // calls still get a blank between them.
      if (p < end) pendingSpace_ = true;
      while (p < end && IsSpace(*p)) ++p;
    }
  }

  void BlockEdge(int breaks) {
    // Edges do not add up: </p> (2) followed by <div> (1) leaves two breaks pending, one blank
    // line.
    pendingBreaks_ = std::max(pendingBreaks_, breaks);
    pendingSpace_ = false;
    pendingTab_ = false;
  }

  void LineBreak() {
    pendingSpace_ = false;
    pendingTab_ = false;
    FlushBreaks();
    // Unlike block edges, each <br> writes its newline at once, so three in a row give three
    // lines.
    out_ += '\n';
    lineStart_ = true;
  }

  void CellEnd() {
    // The tab is written only when the row has more text; the row's end, a block edge, cancels it,
    // so no row ends with a tab.
    pendingTab_ = true;
    pendingSpace_ = false;
  }

  void EnterPreformatted() { ++preformatted_; }
  void LeavePreformatted() { --preformatted_; }

  std::string& Result() { return out_; }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

  // Characters kept as they are, after what is pending.
  void Append(const char* text, std::ptrdiff_t length) {
    if (pendingBreaks_ > 0 || pendingTab_ || pendingSpace_ || lineStart_) Flush();
    out_.append(text, std::size_t(length));
    // Append always gets at least one character, so text[length - 1] is in range.
    lineStart_ = text[length - 1] == '\n';
  }

  void FlushBreaks() {
    // Breaks before any output are dropped, so the text never opens with blank lines. After a
    // newline one fewer is added: two pending after a <br> add a single newline.
    if (pendingBreaks_ > 0 && !out_.empty()) {
      const int have = lineStart_ ? 1 : 0;
      out_.append(size_t(std::max(0, pendingBreaks_ - have)), '\n');
    }
    pendingBreaks_ = 0;
  }

  void Flush() {
    // Pending breaks outrank a pending tab or blank, so only one kind of separator is written,
    // then all pending state clears.
    if (pendingBreaks_ > 0) {
      FlushBreaks();
    } else if (pendingTab_ && !out_.empty()) {
      out_ += '\t';
    } else if (pendingSpace_ && !lineStart_ && !out_.empty()) {
      out_ += ' ';
    }
    pendingSpace_ = pendingTab_ = false;
    lineStart_ = false;
  }

  std::string out_;
  int pendingBreaks_ = 0;
  bool pendingSpace_ = false;
  bool pendingTab_ = false;
  bool lineStart_ = true;
  int preformatted_ = 0;
};

// The line breaks a block's start and end stand for: a paragraph keeps a
// blank line around it, other blocks a line of their own.
int EdgeLines(Role role) {
  switch (role) {
    case Role::Block:
    case Role::Row:
    case Role::Preformatted: return 1;
    case Role::Paragraph: return 2;
    case Role::Inline:
    case Role::Skip:
    case Role::LineBreak:
    case Role::Cell: return 0;
  }
  return 0;
}

// Follows the parser's element events, so no document tree is built. The
// parser closes every element it opens, also those broken markup leaves open.
class TextFromEvents {
 public:
  void Start(const xmlChar* name, const xmlChar** attributes) {
    if (skipDepth_ > 0) {
      // Inside a skipped element only the depth is counted, until the matching end brings it back
      // to 0.
      ++skipDepth_;
      return;
    }
    const Role role = RoleOf(name);
    // Any element with a hidden attribute, whatever its value, is skipped with all its content, as
    // head and script are.
    if (role == Role::Skip || Hidden(attributes)) {
      skipDepth_ = 1;
      return;
    }
    if (role == Role::LineBreak) writer_.LineBreak();
    // Edges come at both start and end, so text before, inside and after a block stays on separate
    // lines.
    if (const int lines = EdgeLines(role)) writer_.BlockEdge(lines);
    if (role == Role::Preformatted) writer_.EnterPreformatted();
  }

  void End(const xmlChar* name) {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return;
    }
    const Role role = RoleOf(name);
    if (role == Role::Cell) writer_.CellEnd();
    if (role == Role::Preformatted) writer_.LeavePreformatted();
    if (const int lines = EdgeLines(role)) writer_.BlockEdge(lines);
  }

  void Characters(const xmlChar* text, int length) {
    if (skipDepth_ == 0) writer_.Text(text, length);
  }

  std::string& Result() { return writer_.Result(); }

 private:
  // Element names come interned from the parser's dictionary: one lookup each.
  Role RoleOf(const xmlChar* name) {
    // Keys are pointers: an unseen pointer falls back to the string lookup once and is cached.
    const auto it = known_.find(name);
    if (it != known_.end()) return it->second;
    const Role role = RoleOfName(reinterpret_cast<const char*>(name));
    known_.emplace(name, role);
    return role;
  }

  static bool Hidden(const xmlChar** attributes) {
    // Attributes come as a null-ended list of name and value pairs, so stepping by two visits only
    // names; a null list means none.
    for (const xmlChar** a = attributes; a && *a; a += 2)
      if (xmlStrcasecmp(*a, BAD_CAST "hidden") == 0) return true;
    return false;
  }

  TextWriter writer_;
  int skipDepth_ = 0;
  std::unordered_map<const xmlChar*, Role> known_;
};

TextFromEvents& Events(void* context) { return *static_cast<TextFromEvents*>(context); }

QString HtmlText(const QByteArray& utf8) {
  // xmlInitParser runs once per process, through a function-local static, before any parse.
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  if (utf8.isEmpty()) return {};
  htmlSAXHandler sax{};
  sax.startElement = [](void* c, const xmlChar* name, const xmlChar** attributes) {
    Events(c).Start(name, attributes);
  };
  sax.endElement = [](void* c, const xmlChar* name) { Events(c).End(name); };
  sax.characters = [](void* c, const xmlChar* text, int length) { Events(c).Characters(text, length); };
  // Ignorable white space and CDATA sections take the same path as text.
  sax.ignorableWhitespace = sax.characters;
  sax.cdataBlock = sax.characters;

  struct ContextFree {
    void operator()(htmlParserCtxt* c) const { htmlFreeParserCtxt(c); }
  };
  const std::unique_ptr<htmlParserCtxt, ContextFree> context(
      htmlCreateMemoryParserCtxt(utf8.constData(), int(utf8.size())));
  if (!context) return {};
  TextFromEvents events;
  *context->sax = sax;
  context->userData = &events;
  // Recovery keeps events coming for broken markup; errors and warnings are silenced, no network
  // is used, and encoding declarations in the markup are ignored.
  htmlCtxtUseOptions(context.get(), HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                                        HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC);
  // The bytes are already UTF-8, whatever the markup declares.
  xmlSwitchEncoding(context.get(), XML_CHAR_ENCODING_UTF8);
  htmlParseDocument(context.get());
  return QString::fromUtf8(events.Result());
}

}  // namespace

QString ReadableText(QByteArrayView body, QByteArrayView contentType) {
  const Kind kind = KindOf(body, contentType);
  // Empty bodies and unsupported types give an empty string without any decoding or parsing.
  if (kind == Kind::Empty || body.isEmpty()) return {};
  const Encoding encoding = ChooseEncoding(body, contentType, kind);
  if (kind == Kind::Plain) return QString::fromUtf8(ToUtf8(body, encoding));
  // The parser takes a NUL for the end of the page; the text after it counts.
  QByteArray utf8 = ToUtf8(body, encoding);
  // For example "<p>a\0b</p>" becomes "<p>ab</p>", whose text is "ab".
  utf8.removeIf([](char c) { return c == '\0'; });
  return HtmlText(utf8);
}

}  // namespace platform
