#pragma once

// Pages that block: an engine that stops a rank checker rarely answers with
// an error; it answers 200 with a page that asks for a captcha, a consent or
// JavaScript. Such a page is a failed page with its own reason, never "not found".

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <span>

namespace RankscoutMod {

// One kind of block and the phrases of its pages' readable text, lower case,
// in the languages engines use. A results page may quote a phrase in a
// snippet, so a phrase counts only in a text no longer than a block page's,
// in markup with fewer links than a results page has.
struct BlockSign {
  QLatin1StringView reason;  // "blocked: captcha", ...
  qsizetype maxTextLength;
  std::span<const char* const> phrases;  // UTF-8
};

std::span<const BlockSign> BlockSigns();

inline constexpr int kResultsPageLinks = 12;

// A readable text shorter than this, from markup with a script bundle (a
// script file, or an inline script of at least kInlineBundleBytes), is a page
// that builds itself in a browser.
inline constexpr qsizetype kScriptShellTextLength = 100;
inline constexpr qsizetype kInlineBundleBytes = 1024;
inline constexpr QLatin1StringView kNeedsJavaScript("blocked: needs JavaScript");

// The block a page shows by its readable `text` and its `markup`; empty when
// it shows none.
QString BlockReason(const QString& text, QByteArrayView markup);

}  // namespace RankscoutMod
