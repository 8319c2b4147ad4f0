#pragma once

#include "search/engine_definition.h"

#include <QString>

#include <optional>

namespace RankscoutMod {

// The encoded forms of some search words.
struct EncodedWords {
  QString plus, dash, pct2B, pct252B, pct20;
  // UTF-8, every character but letters, digits and "-._~" percent-encoded;
  // blanks as "+", as "%20", or as "-".
  QString form, formPct20, formDash;
  const QString& operator[](Words which) const;
};

// The forms of `words`. In the first five each blank becomes the form's
// separator, each "#" "%23" ("%2523" in the twice-encoded form), all else is
// kept; the Form ones percent-encode.
EncodedWords EncodeWords(const QString& words);

// The number at the start of `text`, read the way the pages box is read:
// optional sign, digits, a "." and an exponent, blanks inside skipped;
// nothing when the text does not start with a number.
std::optional<double> ReadLeadingNumber(const QString& text);

// The pages box's value: ReadLeadingNumber, 0 when there is no number.
double LeadingNumber(const QString& text);

}  // namespace RankscoutMod
