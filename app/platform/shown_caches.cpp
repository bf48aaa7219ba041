#include "platform/shown_caches.h"

#include <QFont>
#include <QPixmapCache>
#include <algorithm>
#include <utility>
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
struct Ageing {
    Release mark;
    Release drop;
    bool operator==(const Ageing&) const = default;
};
std::vector<Ageing>& ageing() {
    static std::vector<Ageing> all;
    return all;
}
bool& marked() {
    static bool any = false;
    return any;
}
int& dropCount() {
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

void addAgeing(Release mark, Release drop) {
    auto& all = ageing();
    const Ageing one{mark, drop};
    if (mark != nullptr && drop != nullptr && std::find(all.begin(), all.end(), one) == all.end()) all.push_back(one);
}

void markOld() {
    for (const Ageing& one : std::vector<Ageing>(ageing())) one.mark();
    marked() = true;
}

void dropOld() {
    if (!std::exchange(marked(), false)) return;
    for (const Ageing& one : std::vector<Ageing>(ageing())) one.drop();
    // The layouts let go held fonts the closed window alone used; the toolkit keeps their engines.
    QFont::cleanup();
    ++dropCount();
}

int drops() { return dropCount(); }

}  // namespace quandrel::shown_caches
