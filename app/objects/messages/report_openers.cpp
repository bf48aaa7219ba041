#include "objects/messages/report_openers.h"

#include "l10n/app_localizations.h"
#include "l10n/object_words_texts.h"
#include "objects/framework/object_places.h"
#include "theme/object_style.h"

namespace quandrel {

QCoro::Task<> showTradeRoundsObject(QWidget* context) {
    namespace owt = objectWordsTexts;
    return showObjectOfKind(context, {QStringLiteral("trade-rounds"), QStringLiteral("analytics"),
                                      QStringLiteral("analytics"), objtone::accent, owt::ow(owt::kTradeRounds),
                                      owt::ow(owt::kTradeRoundsText)});
}

QCoro::Task<> showTaxReportObject(QWidget* context) {
    static constexpr Text kTaxReportTitle{"Налоговый отчёт", "Tax report"};
    const QString title = QString::fromUtf8(kTaxReportTitle.ru);
    return showObjectOfKind(context, {QStringLiteral("tax-report"), QStringLiteral("analytics"), QStringLiteral("report"),
                                      objtone::positive, title, title});
}

}  // namespace quandrel
