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

// Loads PageUrl, waits for it at most a little over 5 seconds while events
// run, dumps its text into TempFileName, scans it for WebSite (unless the
// answer was an error page) and appends the page number to RankingPages on a
// hit; records the page's outcome in PageOutcomes; then deletes the dump and
// purges the URL cache. Sets EngineIndex to kCancelledEngineIndex when the
// results window is no longer shown; ends the wait early on StopRequested.
void FetchAndScanPage();

// Waits while `document` is not complete, letting events run after each look.
// The wait ends when strictly more than `limit` has passed since `started`, or
// when `goOn` (if given) answers false after a pass.
PageWaitEnd WaitForPageDocument(const platform::HtmlDocument& document, const QElapsedTimer& started,
                                std::chrono::milliseconds limit, const std::function<bool()>& goOn = {});

// Writes `text` into the file `fileName` in the locale's encoding, creating or
// emptying it. False when the file could not be written.
bool SavePageText(const QString& fileName, const QString& text);

// Appends the current page number to RankingPages when `pageText` holds
// WebSite (HoldsWebSite).
void ScanForWebSite(const QString& pageText);

// Whether the upper-cased `pageText` contains the upper-cased `webSite`; an
// empty page holds nothing.
bool HoldsWebSite(const QString& pageText, const QString& webSite);

// The page number of the current page: PageNumber(PageCounter, PageStep).
QString CurrentPageNumber();

// 1 + (pageCounter - 1) / pageStep, in its shortest form ("3", not "3.0");
// empty when it is no number (a step of 0).
QString PageNumber(double pageCounter, std::int16_t pageStep);

}  // namespace RankscoutMod
