#include "objects/messages/report_openers.h"

#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/core/placeholder_screen.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

constexpr Text kTaxReportTitle{"Налоговый отчёт", "Tax report"};

QWidget* leastPanel(const char* className, Text title) {
    StateScope* scope = StateScope::installed();
    if (!scope) return nullptr;
    return new PlaceholderScreen(AppContext(*scope, Navigator::root()), className, title);
}

QCoro::Task<> showLeast(QWidget* context, QString id, QString glyph, QColor colour, const char* className, Text title) {
    DeskObjectShow show{[className, title] { return leastPanel(className, title); },
                        colour,
                        std::move(glyph),
                        std::move(id),
                        {},
                        QString::fromUtf8(title.ru)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace

QCoro::Task<> showTradeRoundsObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    const QString kind = QStringLiteral("trade-rounds");
    std::function<QWidget*()> builder = [kind]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(kind, QStringLiteral("analytics"), nullptr, *app)();
    };
    DeskObjectShow show{std::move(builder), QColor::fromRgba(objtone::accent), QStringLiteral("analytics"), kind,
                        owt::ow(owt::kTradeRoundsText), owt::ow(owt::kTradeRounds)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

QCoro::Task<> showTaxReportObject(QWidget* context) {
    // The registered object, found by kind under the section its line belongs to.
    std::function<QWidget*()> builder = [] () -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(QStringLiteral("tax-report"), QStringLiteral("analytics"), nullptr, *app)();
    };
    const QString title = QString::fromUtf8(kTaxReportTitle.ru);
    DeskObjectShow show{std::move(builder), QColor::fromRgba(0xFF45E89A), QStringLiteral("report"),
                        QStringLiteral("tax-report"), title, title};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel
