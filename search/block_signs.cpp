/*
 * Decides from a page's readable text and markup whether it blocks rather than lists results.
 * BlockReason clears markup with at least kResultsPageLinks "<a" tags. It then tests each sign of
 * kSigns in order, only when the whitespace-collapsed text fits that sign's limit, against text
 * case-folded once. Failing that, a very short text over a script bundle means JavaScript is
 * needed.
 */
#include "search/block_signs.h"

#include <array>

namespace RankscoutMod {
namespace {

// Matched against case-folded text, so entries must stay lower case with plain apostrophes; a
// phrase may occur anywhere in the text.
constexpr std::array kCaptchaPhrases = {
    "unusual traffic from your computer network",
    "our systems have detected unusual traffic",
    "verify you are a human",
    "verify you are human",
    "i'm not a robot",
    "i am not a robot",
    "are you a robot",
    "complete the security check",
    "solve the captcha",
    "type the characters you see",
    "ungewöhnlichen datenverkehr",
    "ich bin kein roboter",
    "trafic exceptionnel",
    "je ne suis pas un robot",
    "tráfico inusual",
    "no soy un robot",
    "traffico insolito",
    "non sono un robot",
    "tráfego incomum",
    "não sou um robô",
    "ongebruikelijk verkeer",
    "ik ben geen robot",
    "необычный трафик",
    "я не робот",
    "通常と異なるトラフィック",
    "ロボットではありません",
    "异常流量",
    "我不是机器人",
};

constexpr std::array kConsentPhrases = {
    "before you continue to",
    "we use cookies and data to",
    "bevor sie zu",
    "wir verwenden cookies und daten",
    "avant d'accéder à",
    "nous utilisons des cookies et des données",
    "antes de ir a",
    "utilizamos cookies y datos",
    "prima di continuare",
    "utilizziamo cookie e dati",
    "voordat je verdergaat naar",
    "we gebruiken cookies en gegevens",
    "прежде чем перейти к",
    "мы используем файлы cookie и данные",
};

constexpr std::array kJavaScriptPhrases = {
    "please enable javascript",
    "enable javascript to continue",
    "javascript is required",
    "javascript is disabled",
    "you need to enable javascript",
    "turn on javascript",
    "bitte aktivieren sie javascript",
    "javascript aktivieren",
    "veuillez activer javascript",
    "activez javascript",
    "activa javascript",
    "habilite o javascript",
    "attiva javascript",
    "abilita javascript",
    "включите javascript",
    "javascript を有効",
    "javascriptを有効",
    "启用 javascript",
};

// A consent page explains itself at length; a captcha or JavaScript page in a few lines.
constexpr std::array kSigns = {
    BlockSign{QLatin1StringView("blocked: captcha"), 3000, kCaptchaPhrases},
    BlockSign{QLatin1StringView("blocked: consent page"), 8000, kConsentPhrases},
    BlockSign{kNeedsJavaScript, 3000, kJavaScriptPhrases},
};

// Lower case, with typographic apostrophes as plain ones.
QString Folded(const QString& text) {
  return text.toCaseFolded().replace(QChar(0x2019), QLatin1Char('\''));
}

// Whether the tag `tag` ("<a", "<script") opens at `at` of `markup`.
bool TagAt(QByteArrayView markup, qsizetype at, QByteArrayView tag) {
  // The tag needs a following blank or '>', so "<abbr>" is not an "<a", and a tag at the markup's
  // very end never counts.
  if (at + tag.size() >= markup.size()) return false;
  const char after = markup[at + tag.size()];
  return markup.sliced(at, tag.size()).compare(tag, Qt::CaseInsensitive) == 0 &&
         (after == ' ' || after == '>' || after == '\t' || after == '\n' || after == '\r');
}

// How many times `tag` opens in `markup`, up to `enough`.
int TagCount(QByteArrayView markup, QByteArrayView tag, int enough) {
  int count = 0;
  // Stops at `enough`, so a long results page is only scanned to its twelfth anchor.
  for (qsizetype at = markup.indexOf('<'); at >= 0 && count < enough; at = markup.indexOf('<', at + 1))
    if (TagAt(markup, at, tag)) ++count;
  return count;
}

// Whether a script of `markup` is a bundle: loaded from a file, or inline
// and at least kInlineBundleBytes long.
bool HasScriptBundle(QByteArrayView markup) {
  static constexpr QByteArrayView open("<script");
  static constexpr QByteArrayView close("</script");
  const QByteArray lower = markup.toByteArray().toLower();
  for (qsizetype at = lower.indexOf(open); at >= 0; at = lower.indexOf(open, at + open.size())) {
    if (!TagAt(lower, at, open)) continue;
    const qsizetype tagEnd = lower.indexOf('>', at);
    // No '>' after this tag means no later tag is complete either, so the search ends here.
    if (tagEnd < 0) return false;
    if (QByteArrayView(lower).sliced(at, tagEnd - at).contains("src=")) return true;
    const qsizetype end = lower.indexOf(close, tagEnd);
    // The inline body runs from the '>' to "</script", or to the markup's end when unclosed; '>'
    // at 100 and "</script" at 1200 give 1100 > 1024, a bundle.
    if ((end < 0 ? lower.size() : end) - tagEnd > kInlineBundleBytes) return true;
  }
  return false;
}

}  // namespace

std::span<const BlockSign> BlockSigns() { return kSigns; }

QString BlockReason(const QString& text, QByteArrayView markup) {
  const QString simplified = text.simplified();
  // A results page links to its results; a page that blocks links to little.
  if (TagCount(markup, "<a", kResultsPageLinks) >= kResultsPageLinks) return {};
  QString folded;
  for (const BlockSign& sign : kSigns) {
    // Example: a 5000-character text skips the 3000-character captcha and JavaScript signs but is
    // tested for consent (8000).
    if (simplified.size() > sign.maxTextLength) continue;
    if (folded.isEmpty()) folded = Folded(simplified);
    // The first matching sign in kSigns order wins, so a short page with both captcha and consent
    // phrases reports a captcha.
    for (const char* phrase : sign.phrases)
      if (folded.contains(QString::fromUtf8(phrase))) return sign.reason;
  }
  // Example: 40 characters of text over `<script src=...>` give kNeedsJavaScript though no phrase
  // matched.
  if (simplified.size() < kScriptShellTextLength && HasScriptBundle(markup)) return kNeedsJavaScript;
  return {};
}

}  // namespace RankscoutMod
