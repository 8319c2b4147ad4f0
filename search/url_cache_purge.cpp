/*
 * Gives the search library a call that empties the page cache and cookie store.
 */
#include "search/url_cache_purge.h"

#include "platform/web/network_access.h"

namespace RankscoutMod {

void PurgeUrlCache() { platform::EmptyCacheAndCookies(); }

}  // namespace RankscoutMod
