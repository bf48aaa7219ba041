/*
 * Maps a setting text to a look; the build's own text is parsed once and kept, and a test override
 * goes before it.
 */
#include "shell/core/chat_design.h"

#ifndef QUANDREL_CHAT_DESIGN
#define QUANDREL_CHAT_DESIGN ""
#endif

namespace quandrel {
namespace {

std::optional<ChatDesign::Look>& lookForTests() {
    static std::optional<ChatDesign::Look> look;
    return look;
}

}  // namespace

ChatDesign::Look ChatDesign::parse(const QString& setting) {
    const QString s = setting.trimmed().toLower();
    if (s == QLatin1String("current") || s == QLatin1String("old") || s == QLatin1String("classic") ||
        s == QStringLiteral("прежний"))
        return current;
    if (s == QLatin1String("a") || s == QLatin1String("console") || s == QStringLiteral("консоль")) return console;
    if (s == QLatin1String("b") || s == QLatin1String("stream") || s == QStringLiteral("поток")) return stream;
    return desk;
}

ChatDesign::Look ChatDesign::parse() {
    // Checked on each call, ahead of the static below, so an override set after the built look was
    // first read still takes effect, and clearing it brings the built look back.
    if (lookForTests()) return *lookForTests();
    static const Look built = parse(QString::fromUtf8(QUANDREL_CHAT_DESIGN));
    return built;
}

void ChatDesign::setForTests(std::optional<Look> look) { lookForTests() = look; }

}  // namespace quandrel
