#include "platform/shown_caches.h"

#include <QFont>
#include <QPixmapCache>
#include <algorithm>
#include <vector>

namespace quandrel::shown_caches {
namespace {
std::vector<Release>& registered() {
    static std::vector<Release> all;
    return all;
}
int& releaseCount() {
    static int count = 0;
    return count;
}
}  // namespace

void add(Release release) {
    auto& all = registered();
    if (release != nullptr && std::find(all.begin(), all.end(), release) == all.end()) all.push_back(release);
}

void releaseAll() {
    // A copy: a release may make another cache's first use, which registers it.
    const std::vector<Release> all = registered();
    for (const Release release : all) release();
    QPixmapCache::clear();
    // The toolkit keeps every font engine it made, with the glyphs it drew, up to a few
    // megabytes; a session's words and sizes leave most of them unused. Fonts still shown find
    // their engines again on their next paint (the same as after an added application font).
    QFont::cleanup();
    ++releaseCount();
}

int releases() { return releaseCount(); }

}  // namespace quandrel::shown_caches
