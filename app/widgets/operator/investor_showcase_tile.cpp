/*
 * Offers two buttons that fetch the showcase from the server as HTML or CSV and save it to a file
 * the user picks. Both lead to save, and _format ties them together: it holds the format being
 * saved, or nothing when idle. redraw turns it into the buttons' state, so each change of _format
 * must be followed by redraw.
 */
#include "widgets/operator/investor_showcase_tile.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {
}  // namespace

QString InvestorShowcaseTile::proposedName(const QDateTime& now, const QString& format) {
    // The first ten characters of the ISO text are the day, yyyy-MM-dd, which leaves out the time
    // and its colons.
    return u(ip::kShowcaseFileHead) + now.toString(Qt::ISODate).left(10) + QLatin1Char('.') + format;
}

InvestorShowcaseTile::InvestorShowcaseTile(AppContext context, Clock clock, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _clock(std::move(clock)) {
    // An empty clock falls back to the system's local time; a given one fixes the day in the file
    // name.
    if (!_clock) _clock = [] { return QDateTime::currentDateTime(); };
    setObjectName(QStringLiteral("investor-showcase"));
    auto* col = flushColumn(this, style::insight.rowGap);
    col->addWidget(toneLabel(u(ip::kShowcaseTitle), style::insight.nearWhite, textSize::regular, QFont::DemiBold));
    col->addWidget(toneLabel(u(ip::kShowcaseNote), tone::muted, textSize::small));
    auto* buttons = new WrapLayout(space::s, space::s);
    _html = new KitButton(ButtonKind::outlined, u(ip::kShowcaseHtml));
    _html->setObjectName(QStringLiteral("showcase-html"));
    connect(_html, &QPushButton::clicked, this, [this] { launch(save(QStringLiteral("html"))); });
    _csv = new KitButton(ButtonKind::outlined, u(ip::kShowcaseCsv));
    _csv->setObjectName(QStringLiteral("showcase-csv"));
    connect(_csv, &QPushButton::clicked, this, [this] { launch(save(QStringLiteral("csv"))); });
    buttons->addWidget(_html);
    buttons->addWidget(_csv);
    col->addLayout(buttons);
    redraw();
}

void InvestorShowcaseTile::redraw() {
    _html->setEnabled(!_format);
    _csv->setEnabled(!_format);
    // An empty _format equals neither name, so both buttons get their usual text when idle.
    _html->setPlainText(_format == QLatin1String("html") ? u(ip::kShowcaseBusy) : u(ip::kShowcaseHtml));
    _csv->setPlainText(_format == QLatin1String("csv") ? u(ip::kShowcaseBusy) : u(ip::kShowcaseCsv));
}

QCoro::Task<> InvestorShowcaseTile::save(QString format) {
    // The check and the mark both come before the first wait, so a second tap cannot start another
    // save in between.
    if (_format) co_return;
    _format = format;
    redraw();
    // The tile may go during either wait. The client and the name are therefore taken beforehand,
    // and after a wait the tile is reached only through self.
    const QPointer<InvestorShowcaseTile> self(this);
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const QString name = proposedName(_clock(), format);
    std::exception_ptr unexpected;
    try {
        QByteArray bytes = co_await client->exportShowcase(format);
        const std::optional<QString> path =
            co_await FilePicker::saveOne(std::move(bytes), u(ip::kShowcaseDialog), name, self.data());
        // No path means nothing was saved, so no notice is shown.
        if (path) Notices::show(u(ip::kShowcaseSaved), std::nullopt, 4000);
    } catch (const ApiException& e) {
        Notices::show(e.message());
    } catch (const FileSaveError& e) {
        Notices::show(u(ip::kFileNotSaved) + e.reason());
    } catch (...) {
        // Held until the buttons are released below, then reported even if the tile has gone.
        unexpected = std::current_exception();
    }
    if (self) {
        _format.reset();
        redraw();
    }
    if (unexpected) reportFailure(unexpected);
}

}  // namespace quandrel
