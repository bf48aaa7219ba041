#include "shell/chat/desk/section_list.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/chat_desk_texts.h"
#include "platform/navigator.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace cdt = chat_desk_texts;

// The page: a title, the way back and one button per section; a tap closes it with the id.
QWidget* sectionListPage(const QList<ShellApp>& apps) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("section-list"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    auto* back = new KitButton(ButtonKind::text, cdt::sectionsBack, page);
    back->setObjectName(QStringLiteral("section-list-back"));
    back->setIconName(QStringLiteral("arrow_back"));
    QObject::connect(back, &QPushButton::clicked, page, [page] { Navigator::close(page); });
    head->addWidget(back);
    head->addWidget(plainLabel(tx(cdt::sectionsTitle), AppTheme::textFont(20, 700), page->palette().color(QPalette::WindowText), page), 1);
    column->addLayout(head);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(8);
    for (const ShellApp& app : apps) {
        auto* b = new KitButton(ButtonKind::outlined, app.title, list);
        b->setObjectName(QStringLiteral("section-list-item"));
        b->setProperty("sectionId", app.id);
        if (!app.icon.isEmpty()) b->setIconName(app.icon);
        QObject::connect(b, &QPushButton::clicked, page, [page, id = app.id] { Navigator::close(page, id); });
        rows->addWidget(b);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return page;
}

}  // namespace

QString SectionList::startsHereKey(const std::optional<QString>& userId) {
    return QStringLiteral("home.sections-first.") + userId.value_or(QStringLiteral("-"));
}

bool SectionList::startsHere(const std::optional<QString>& userId) {
    StateScope* scope = StateScope::installed();
    if (!scope) return false;
    return scope->get<Preferences>().boolValue(startsHereKey(userId), false);
}

QCoro::Task<> SectionList::show(Navigator* navigator, QList<ShellApp> apps,
                                std::function<void(const QString& sectionId)> onOpen, std::optional<QString> userId) {
    Q_UNUSED(userId);
    QPointer<Navigator> nav = navigator ? navigator : Navigator::root();
    if (!nav) co_return;
    const QVariant chosen = co_await nav->pushForResult(sectionListPage(apps), QStringLiteral("SectionList"));
    if (chosen.isValid() && !chosen.toString().isEmpty() && onOpen) onOpen(chosen.toString());
}

}  // namespace quandrel
