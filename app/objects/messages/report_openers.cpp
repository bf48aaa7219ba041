/*
 * Shows the two reports where objects open. The public functions only choose the screen's
 * registered name, its class name, titles and look, and hand back the task of showReportScreen
 * without being coroutines themselves. That helper wraps the building of the screen in a closure
 * and awaits showDeskObject with it.
 */
#include "objects/messages/report_openers.h"

#include "l10n/app_localizations.h"
#include "l10n/navigation_texts.h"
#include "l10n/object_words_texts.h"
#include "l10n/tax_rounds_texts.h"
#include "navigation/deferred_sections.h"
#include "objects/framework/object_places.h"
#include "shell/cards/object_views.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

// The report's own screen, found by its registered name, shown where objects open.
QCoro::Task<> showReportScreen(QWidget* context, QString name, const char* className, Text title, QRgb colour,
                               QString glyph, QString lineTitle, QString subtitle) {
    // The app context is asked for when the builder runs, and without one it gives null. className
    // is kept as a bare pointer, so callers must pass text that outlives the builder, as the
    // literals below do.
    std::function<QWidget*()> builder = [name, className, title]() -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return buildNamedScreen(name, *app, className, title);
    };
    DeskObjectShow show{std::move(builder), QColor::fromRgba(colour), std::move(glyph), name, std::move(subtitle),
                        std::move(lineTitle)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace

QCoro::Task<> showTradeRoundsObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    return showReportScreen(context, QStringLiteral("trade-rounds"), "TradeRoundsScreen", taxRoundsTexts::kRoundsTitle,
                            objtone::accent, QStringLiteral("analytics"), owt::ow(owt::kTradeRounds),
                            owt::ow(owt::kTradeRoundsText));
}

QCoro::Task<> showTaxReportObject(QWidget* context) {
    // One text serves as both the line title and the subtitle.
    const QString title = QString::fromUtf8(texts::kTaxReportTitle.ru);
    return showReportScreen(context, QStringLiteral("tax-report"), "TaxReportScreen", texts::kTaxReportTitle,
                            objtone::positive, QStringLiteral("report"), title, title);
}

}  // namespace quandrel
