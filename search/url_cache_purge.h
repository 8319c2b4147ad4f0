#pragma once

namespace RankscoutMod {

// Empties the user's page cache and cookie store, so that nothing of one page
// (its cached copy, the cookies it set) reaches the next.
void PurgeUrlCache();

}  // namespace RankscoutMod
