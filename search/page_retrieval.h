#pragma once

#include "search/page_outcome.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

class QElapsedTimer;

namespace platform {
class HtmlDocument;
}

namespace RankscoutMod {

// Waits while `document` is not complete, letting events run after each look.
// The wait ends when strictly more than `limit` has passed since `started`, or
// when `goOn` (if given) answers false after a pass.
PageWaitEnd WaitForPageDocument(const platform::HtmlDocument& document, const QElapsedTimer& started,
                                std::chrono::milliseconds limit, const std::function<bool()>& goOn = {});

// Writes `text` into the file `fileName` in the locale's encoding, creating or
// emptying it. False when the file could not be written.
bool SavePageText(const QString& fileName, const QString& text);

// Whether the upper-cased `pageText` contains the upper-cased `webSite`; an
// empty page holds nothing.
bool HoldsWebSite(const QString& pageText, const QString& webSite);

// 1 + (pageCounter - 1) / pageStep, in its shortest form ("3", not "3.0");
// empty when it is no number (a step of 0).
QString PageNumber(double pageCounter, std::int16_t pageStep);

}  // namespace RankscoutMod
