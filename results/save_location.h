#pragma once

#include <QString>

namespace results {

// Where a Save As or an export proposes `fileName`: the documents folder where
// there is one, else the home folder; never the program's own. Characters that
// file managers refuse or read as something else become "_".
QString ProposedSavePath(const QString& fileName);

// The name a site gives a file: an address by its host, else as typed.
QString SiteForFileName(const QString& webSite);

}  // namespace results
