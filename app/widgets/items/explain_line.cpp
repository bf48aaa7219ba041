/*
 * Shows one line of text in a dialog, asks a supplied function what it means and lists the answer
 * below. The request runs through _read from the first show; when it lands, the dialog shows an
 * explanation, a "not known" text or a failure, and _stage records which. The function is passed
 * in, with apiExplainLine() as the one backed by the API client, so the dialog does not deal with
 * the client itself. showLineExplanation() puts it all in a modal sheet and returns when that
 * closes.
 */
#include "widgets/items/explain_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "l10n/item_tools_texts.h"
#include "platform/sheets.h"
#include "services/api_client.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace itx = itemToolsTexts;

ExplainFn apiExplainLine(const AppContext& context) {
    return [context](QString text) -> QCoro::Task<std::optional<LineExplanation>> {
        // Looked up on each call, so a function made earlier uses the client the holder has now.
        // The local keeps it alive through the wait, during which the captured context is no
        // longer needed.
        const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
        co_return co_await client->explainLine(std::move(text));
    };
}

QString whoseMoveText(const QString& action) {
    if (action == QLatin1String("person")) return QString::fromUtf8(itx::kExplainPerson);
    if (action == QLatin1String("wait")) return QString::fromUtf8(itx::kExplainWait);
    // Any other action, including a word this code does not know, reads as nobody's move.
    return QString::fromUtf8(itx::kExplainNone);
}

// Goes with whoseMoveText(): only the action worded as the person's own move gets the warning
// colour.
bool whoseMoveIsWarning(const QString& action) { return action == QLatin1String("person"); }

ExplainLineDialog::ExplainLineDialog(ExplainFn explain, QString line, QWidget* parent)
    : QWidget(parent), _explain(std::move(explain)), _line(std::move(line)) {
    setObjectName(QStringLiteral("explain-line-dialog"));
    setMaximumWidth(kWidth);
    const AppTheme& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    column->addWidget(plainLabel(QString::fromUtf8(itx::kExplainTitle), TextStyle{textSize::title, QFont::Bold},
                                 t.role(t.text), this));
    // The line itself, at most four rows, cut with an ellipsis.
    _lineLabel = new ClampedText(_line, AppTheme::textFont(textSize::small),
                                 [] { return AppTheme::current().role(AppTheme::current().mutedText); }, kLineRows, this);
    _lineLabel->setObjectName(QStringLiteral("explain-line-text"));
    column->addWidget(_lineLabel);
    _progress = new QProgressBar(this);
    _progress->setObjectName(QStringLiteral("explain-line-progress"));
    // An empty range makes the bar run without a percentage, as the length of the wait is unknown.
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(3);
    column->addWidget(_progress);
    _answer = new QVBoxLayout;
    _answer->setSpacing(space::s);
    column->addLayout(_answer);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new KitButton(ButtonKind::filled, QString::fromUtf8(itx::kExplainClose), this);
    close->setObjectName(QStringLiteral("explain-line-close"));
    connect(close, &QPushButton::clicked, this, &ExplainLineDialog::closed);
    actions->addWidget(close);
    column->addLayout(actions);

    ReadSource<std::optional<LineExplanation>> source;
    source.get = [this](bool) -> QCoro::Task<std::optional<LineExplanation>> {
        // Both are copied before the wait, so the call does not reach back into the dialog while
        // it is pending. The function must also outlive its own coroutine, which can use what it
        // captured.
        const ExplainFn explain = _explain;
        const QString text = _line;
        co_return co_await explain(text);
    };
    _read.setSource(std::move(source));
    // Any failure reads the same: ask again later.
    _read.onLanded = [this] {
        // Failure is checked first because there is a value to dereference only after a success.
        // That value is itself optional: an empty one means the request worked but the line is not
        // known.
        if (_read.failed()) showFailure();
        else showAnswer(*_read.value());
    };
    // Comes last, once the source and the landing handler are in place; building the dialog alone
    // sends nothing.
    _read.startAtFirstShow();
}

QString ExplainLineDialog::shownLine() const { return _lineLabel->text(); }

QStringList ExplainLineDialog::shownRows() const { return _lineLabel->linesAt(_lineLabel->width()); }

QStringList ExplainLineDialog::answerTexts() const {
    QStringList out;
    for (const QLabel* label : _texts) out << label->text();
    return out;
}

QLabel* ExplainLineDialog::addText(const QString& text, const TextStyle& style, const QColor& color) {
    // In a role or tone of the look, followed through a switch of look.
    QLabel* label = plainLabel(text, style, color, this);
    _answer->addWidget(label);
    // Kept in the order shown, which is the order answerTexts() returns.
    _texts << label;
    return label;
}

// Adds rows without removing earlier ones, so it counts on running once per dialog.
void ExplainLineDialog::showAnswer(const std::optional<LineExplanation>& answer) {
    _progress->hide();
    const AppTheme& t = AppTheme::current();
    if (!answer) {
        _stage = Stage::unknown;
        addText(QString::fromUtf8(itx::kExplainUnknown), TextStyle{textSize::body}, t.role(t.text));
        return;
    }
    _stage = Stage::explained;
    addText(answer->title(), TextStyle{textSize::larger, QFont::Bold}, t.role(t.text));
    addText(answer->what(), TextStyle{textSize::body}, t.role(t.text));
    const QColor move = whoseMoveIsWarning(answer->action()) ? t.shown(tone::yellow) : t.role(t.accent);
    addText(whoseMoveText(answer->action()), TextStyle{textSize::body, QFont::DemiBold}, move);
    // The advice is optional; without it the answer ends at whose move it is.
    if (answer->todo()) addText(*answer->todo(), TextStyle{textSize::body}, t.role(t.text));
}

void ExplainLineDialog::showFailure() {
    _progress->hide();
    _stage = Stage::failed;
    const AppTheme& t = AppTheme::current();
    addText(QString::fromUtf8(itx::kExplainFailed), TextStyle{textSize::body}, t.role(t.error));
}

QCoro::Task<> showLineExplanation(ExplainFn explain, QString line, QWidget* over) {
    auto* dialog = new ExplainLineDialog(std::move(explain), std::move(line));
    auto* sheet = new ModalSheet(dialog);
    // The value passed to finish() is not read: the coroutine ends the same way however the sheet
    // closes.
    QObject::connect(dialog, &ExplainLineDialog::closed, sheet, [sheet] { sheet->finish(true); });
    co_await ModalSheet::present(sheet, over);
}

// The width is fixed at kWidth whatever the texts need, so a short answer does not narrow the
// dialog; only the height follows the content.
QSize ExplainLineDialog::sizeHint() const { return {kWidth, QWidget::sizeHint().height()}; }

}  // namespace quandrel
