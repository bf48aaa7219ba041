/*
 * Builds a settings row that mirrors ChatOnlyMode in both directions, or an empty hidden widget
 * under a redesigned look.
 */
#include "screens/common/chat_only_switch.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/look_texts.h"
#include "shell/core/chat_design.h"
#include "shell/core/chat_only_mode.h"
#include "theme/app_theme.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/switch_row.h"

namespace quandrel {
namespace {

SwitchRowLook chatOnlyRowLook() {
    const auto& t = AppTheme::current();
    return {10, t.bodyLarge.withSize(15).font(), t.bodySmall.withSize(12.5).font(), t.shown(tone::cyan), false};
}

}  // namespace

ChatOnlySwitch::ChatOnlySwitch(ChatOnlyMode& mode, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chat-only-switch"));
    // The look is read once, at construction; on this path there is no row and no connection to
    // the mode.
    if (ChatLook::redesigned()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto* column = flushColumn(this);
    // The row's callbacks may run after the mode is gone, so they hold it weakly and do nothing
    // then.
    QPointer<ChatOnlyMode> held(&mode);
    auto* row = new SwitchRow(look_texts::chatOnlyTitle, look_texts::chatOnlySubtitle, chatOnlyRowLook,
                              [held](bool on) {
                                  if (held) held->set(on);
                              },
                              this);
    row->setObjectName(QStringLiteral("chat-only-mode"));
    row->setOn(mode.on());
    // Follows changes made elsewhere, so the switch doesn't go stale.
    connect(&mode, &Holder::changed, row, [row, held] {
        if (held) row->setOn(held->on());
    });
    column->addWidget(row);
}

}  // namespace quandrel
