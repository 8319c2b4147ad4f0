#include "search/search_words.h"

#include <QByteArray>
#include <QUrl>

#include <cstdlib>

namespace RankscoutMod {
namespace {

QLatin1StringView Separator(Words form) {
  switch (form) {
    case Words::Plus:
    case Words::Form: return QLatin1StringView("+");
    case Words::Dash:
    case Words::FormDash: return QLatin1StringView("-");
    case Words::Pct2B: return QLatin1StringView("%2B");
    case Words::Pct252B: return QLatin1StringView("%252B");
    case Words::Pct20:
    case Words::FormPct20: return QLatin1StringView("%20");
  }
  return QLatin1StringView("+");
}

// "#" percent-encoded as deep as the form's separator is: a "#" copied into
// an address would end it, cutting off every piece after the words.
QLatin1StringView Hash(Words form) {
  return form == Words::Pct252B ? QLatin1StringView("%2523") : QLatin1StringView("%23");
}

// A blank becomes the form's separator and "#" its escape; every other character stays.
QString Encoded(const QString& words, Words form) {
  QString encoded;
  encoded.reserve(words.size());
  for (const QChar c : words) {
    if (c == QLatin1Char(' ')) encoded += Separator(form);
    else if (c == QLatin1Char('#')) encoded += Hash(form);
    else encoded += c;
  }
  return encoded;
}

QString PercentEncoded(const QString& words) { return QString::fromLatin1(QUrl::toPercentEncoding(words)); }

bool IsSkippedBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
         c == QLatin1Char('\r');
}

}  // namespace

const QString& EncodedWords::operator[](Words which) const {
  switch (which) {
    case Words::Plus: return plus;
    case Words::Dash: return dash;
    case Words::Pct2B: return pct2B;
    case Words::Pct252B: return pct252B;
    case Words::Pct20: return pct20;
    case Words::Form: return form;
    case Words::FormPct20: return formPct20;
    case Words::FormDash: return formDash;
  }
  return plus;
}

EncodedWords EncodeWords(const QString& words) {
  // A blank percent-encodes to "%20", and nothing else does.
  const QString formPct20 = PercentEncoded(words);
  return {Encoded(words, Words::Plus),
          Encoded(words, Words::Dash),
          Encoded(words, Words::Pct2B),
          Encoded(words, Words::Pct252B),
          Encoded(words, Words::Pct20),
          QString(formPct20).replace(QLatin1String("%20"), Separator(Words::Form)),
          formPct20,
          PercentEncoded(QString(words).replace(QLatin1Char(' '), Separator(Words::FormDash)))};
}

std::optional<double> ReadLeadingNumber(const QString& text) {
  // Gather the characters that belong to the number, skipping blanks, then
  // let strtod read them; anything that does not fit ends the number.
  QByteArray number;
  enum class Part { Sign, Mantissa, ExponentSign, Exponent } part = Part::Sign;
  bool seenPoint = false;
  bool seenMantissaDigit = false;
  qsizetype exponentStart = -1;
  for (const QChar c : text) {
    if (IsSkippedBlank(c)) continue;
    const char ch = c.toLatin1();
    const bool digit = c.isDigit() && c.unicode() < 128;
    if (part == Part::Sign) {
      part = Part::Mantissa;
      if (ch == '+' || ch == '-') {
        number += ch;
        continue;
      }
    }
    if (part == Part::Mantissa) {
      if (digit) {
        number += ch;
        seenMantissaDigit = true;
      } else if (ch == '.' && !seenPoint) {
        number += ch;
        seenPoint = true;
      } else if ((ch == 'e' || ch == 'E') && seenMantissaDigit) {
        exponentStart = number.size();
        number += 'e';
        part = Part::ExponentSign;
      } else {
        break;
      }
      continue;
    }
    if (part == Part::ExponentSign) {
      part = Part::Exponent;
      if (ch == '+' || ch == '-') {
        number += ch;
        continue;
      }
    }
    if (digit) {
      number += ch;
    } else {
      break;
    }
  }
  // An exponent mark without digits is not part of the number.
  if (exponentStart >= 0) {
    const QByteArray exponent = number.mid(exponentStart + 1);
    if (exponent.isEmpty() || exponent == "+" || exponent == "-") number.truncate(exponentStart);
  }
  if (!seenMantissaDigit) return std::nullopt;
  return std::strtod(number.constData(), nullptr);
}

double LeadingNumber(const QString& text) { return ReadLeadingNumber(text).value_or(0); }

}  // namespace RankscoutMod
