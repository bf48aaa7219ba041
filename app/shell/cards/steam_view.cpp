#include "shell/cards/steam_view.h"

#include <QLabel>

#include "l10n/desk_texts.h"
#include "theme/app_theme.h"
#include "theme/chat_style.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

InlineViewLine steamView(const QString& accountId, const QString& label) {
    InlineViewLine line;
    line.id = QStringLiteral("steam-account");
    line.title = tx(desk_texts::steamTitle) + label;
    line.build = [accountId, title = line.title]() -> QWidget* {
        const InlineViewStyle& st = style::inlineView;
        QLabel* view = plainLabel(title, AppTheme::textFont(st.titleSize, st.titleWeight), QColor::fromRgba(st.title));
        view->setObjectName(QStringLiteral("steam-view-") + accountId);
        return view;
    };
    return line;
}

}  // namespace quandrel
