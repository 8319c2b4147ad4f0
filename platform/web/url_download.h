#pragma once

// Fetches a URL into a local file in one call, running events while it waits;
// always from the server, through the page loads' network access (cookies
// and proxy included), neither reading nor filling the page cache. A download
// counts only when its final answer has a 2xx status and a body that is not
// empty and arrived whole: as long as its Content-Length says, or as a
// chunked body that ended properly. A download that was asked for and failed
// leaves no file under the target name, not even one that was there before,
// so nothing old or partial is ever taken for it.

#include <QString>

namespace platform {

enum class Download {
  Written,        // the whole body is under the target name
  NotWebAddress,  // not an http or https address: nothing was asked, the target left as it is
  Offline,        // the process is offline (connected_state.h): likewise
  NotFound,       // the server answered 404 or 410
  Failed,         // any other failure: an error, a body cut short or empty, a file that could not be written
};

Download DownloadToFile(const QString& url, const QString& localPath);

}  // namespace platform
