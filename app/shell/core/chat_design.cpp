#include "shell/core/chat_design.h"

#include <QVBoxLayout>

#include "l10n/look_texts.h"
#include "shell/core/chat_only_mode.h"
#include "theme/app_theme.h"
#include "widgets/kit/switch_row.h"

#ifndef QUANDREL_CHAT_DESIGN
#define QUANDREL_CHAT_DESIGN ""
#endif

namespace quandrel {
namespace {

std::optional<ChatDesign::Look>& lookForTests() {
    static std::optional<ChatDesign::Look> look;
    return look;
}

SwitchRowLook chatOnlyRowLook() {
    const auto& t = AppTheme::current();
    return {10, t.bodyLarge.withSize(15).font(), t.bodySmall.withSize(12.5).font(), t.shown(tone::cyan), false};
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
    if (lookForTests()) return *lookForTests();
    static const Look built = parse(QString::fromUtf8(QUANDREL_CHAT_DESIGN));
    return built;
}

void ChatDesign::setForTests(std::optional<Look> look) { lookForTests() = look; }

ChatOnlySwitch::ChatOnlySwitch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chat-only-switch"));
    if (ChatLook::redesigned()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new SwitchRow(look_texts::chatOnlyTitle, look_texts::chatOnlySubtitle, chatOnlyRowLook,
                              [](bool on) { ChatOnlyMode::set(on); }, this);
    row->setObjectName(QStringLiteral("chat-only-mode"));
    row->setOn(ChatOnlyMode::on());
    connect(&ChatOnlyMode::notifier(), &ChatOnlyMode::changed, row, &SwitchRow::setOn);
    column->addWidget(row);
}

}  // namespace quandrel
