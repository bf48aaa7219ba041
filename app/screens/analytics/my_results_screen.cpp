#include "screens/analytics/my_results_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"

namespace quandrel {
namespace ip = insightPanelTexts;

namespace {
constexpr Text kResultsTitleText{ip::kResultsTitle, ip::kResultsTitle};
}  // namespace

MyResultsScreen::MyResultsScreen(const AppContext& context, QWidget* parent)
    : PanelColumnScreen(context, "MyResultsScreen", kResultsTitleText, parent) {
    reload();
}

void MyResultsScreen::reload() { launch(load()); }

QCoro::Task<> MyResultsScreen::load() {
    _loading = true;
    redraw();
    const std::shared_ptr<ApiClient> client = context().get<ApiClientHolder>().get();
    try {
        Json answer = co_await tiedTo(this, client->monthlyReport());
        _answer = std::move(answer);
        _error.reset();
    } catch (const ApiException& e) {
        _error = e.message();
    }
    _loading = false;
    redraw();
}

void MyResultsScreen::redraw() {
    if (_content) {
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget;
    auto* col = new QVBoxLayout(_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::ml);
    const AppTheme& t = AppTheme::current();
    if (_loading && !_answer && !_error) {
        col->addWidget(new Spinner(style::insight.spinner), 0, Qt::AlignHCenter);
        addPanel(_content);
        Q_EMIT redrawn();
        return;
    }
    if (_error) {
        QLabel* e = toneLabel(*_error, tone::softError, textSize::body);
        e->setObjectName(QStringLiteral("results-error"));
        col->addWidget(e);
    }
    auto* box = new QWidget;
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(space::xs);
    inner->addWidget(new KitSectionHeader(QString::fromUtf8(ip::kResultsReport)));
    const Json* report = _answer && _answer->is_object() ? jr::field(*_answer, "report") : nullptr;
    if (!report || !report->is_object()) {
        inner->addWidget(toneLabel(QString::fromUtf8(ip::kResultsNoReport), tone::muted, textSize::body));
    } else {
        const Json* title = jr::field(*report, "title");
        QLabel* head = toneLabel(title && title->is_string() ? toQString(*title) : QString(), style::insight.nearWhite, textSize::large, QFont::DemiBold);
        head->setObjectName(QStringLiteral("results-report-title"));
        inner->addWidget(head);
        if (const Json* lines = jr::field(*report, "lines"); lines && lines->is_array()) {
            for (const Json& line : *lines) {
                QLabel* l = toneLabel(line.is_string() ? toQString(line) : textForm(line), style::insight.lightGrey,
                                      textSize::body);
                l->setObjectName(QStringLiteral("results-report-line"));
                inner->addWidget(l);
            }
        }
        const Json* month = jr::field(*report, "month");
        const Json* choices = jr::field(*_answer, "ratingChoices");
        if (month && month->is_string() && choices) {
            MonthRatingLine::Reasons reasons;
            if (choices->is_object()) {
                if (const Json* given = jr::field(*choices, "reasons"); given && given->is_object())
                    for (const auto& [key, value] : given->items())
                        reasons.emplace_back(QString::fromStdString(key),
                                             value.is_string() ? toQString(value) : textForm(value));
            }
            const Json* rating = jr::field(*_answer, "rating");
            std::optional<Json> given = rating && rating->is_object() ? std::optional<Json>(*rating) : std::nullopt;
            inner->addWidget(new MonthRatingLine(context(), toQString(*month), std::move(given), std::move(reasons)));
        }
    }
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("results-report"));
    col->addWidget(panel);
    (void)t;
    addPanel(_content);
    Q_EMIT redrawn();
}

}  // namespace quandrel
