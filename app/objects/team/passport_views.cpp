#include "objects/team/passport_views.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>

#include "l10n/team_proposal_texts.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace tpv = teamProposalTexts;

constexpr qsizetype kPassportManualShown = 12;
constexpr qreal kPatchFontPx = 12;
constexpr int kPatchPad = 10;

QWidget* passportLine(const QString& text, QRgb colour, const QString& key = {}) {
    return objNote(text, colour, {}, key);
}

// A block as wide as its longest line, scrolling sideways; a vertical turn of the wheel goes on
// to the panel around it.
class PatchScroll final : public QScrollArea {
public:
    explicit PatchScroll(PatchBlock* block, QWidget* parent = nullptr) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(false);
        setWidget(block);
        setFixedHeight(block->sizeHint().height() + horizontalScrollBar()->sizeHint().height());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void wheelEvent(QWheelEvent* e) override {
        const QPoint turn = e->angleDelta();
        if (std::abs(turn.y()) > std::abs(turn.x())) {
            e->ignore();
            return;
        }
        QScrollArea::wheelEvent(e);
    }
};

}  // namespace

QRgb passportFlagColour(const QString& key) {
    return key == QLatin1String("runs_programs") || key == QLatin1String("money") ? objtone::danger : objtone::warning;
}

QWidget* passportView(const Passport& passport, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("team-passport"));
    auto* column = flushColumn(w, 6);
    QStringList areas;
    for (const PassportArea& a : passport.areas) areas << a.title;
    column->addWidget(passportLine(tpv::s(tpv::kTouches) + (areas.isEmpty() ? tpv::s(tpv::kNothing) : areas.join(QStringLiteral(", "))),
                                   objtone::soft));
    for (const QString& why : passport.riskWhy) column->addWidget(passportLine(QStringLiteral("· ") + why, objtone::soft));
    for (const PassportRule& r : passport.rules) {
        QString text = tpv::s(tpv::kRuleBefore) + r.title;
        if (!r.why.isEmpty()) text += QStringLiteral(" — ") + r.why;
        column->addWidget(passportLine(text, objtone::danger));
    }
    for (const PassportFlag& f : passport.flags) {
        QString text = f.title;
        if (!f.why.isEmpty()) text += QStringLiteral(" — ") + f.why;
        column->addWidget(passportLine(text, passportFlagColour(f.key), QStringLiteral("team-flag-") + f.key));
    }
    if (!passport.manualOnly.isEmpty()) {
        const qsizetype count = passport.manualOnly.size();
        QString text = tpv::s(tpv::kManualBefore) + QString::number(count) + QStringLiteral("): ") +
                       passport.manualOnly.mid(0, kPassportManualShown).join(QStringLiteral(", "));
        if (count > kPassportManualShown) text += QStringLiteral("…");
        column->addWidget(passportLine(text, objtone::danger, QStringLiteral("team-passport-manual")));
    }
    auto* size = new QWidget(w);
    size->setObjectName(QStringLiteral("team-passport-size"));
    // The two pieces flow onto a second line together when narrow; a wrapping first piece
    // would leave the second beside its middle.
    auto* row = new WrapLayout(0, 2, size);
    const QString sizeText = tpv::s(tpv::kSizeFiles) + QString::number(passport.files) + QStringLiteral(", +") +
                             QString::number(passport.additions) + QStringLiteral(" −") +
                             QString::number(passport.deletions) + QStringLiteral(" · ");
    row->addWidget(plainLabel(sizeText, AppTheme::current().bodySmall, QColor::fromRgba(objtone::soft), size));
    row->addWidget(plainLabel(tpv::s(passport.testsTouched ? tpv::kTestsTouched : tpv::kTestsUntouched),
                              AppTheme::current().bodySmall,
                              QColor::fromRgba(passport.testsTouched ? objtone::soft : objtone::warning), size));
    for (QLabel* l : size->findChildren<QLabel*>()) l->setWordWrap(false);
    column->addWidget(size);
    return w;
}

// ---- the diff ----

PatchLines patchLines(const QString& patch) {
    PatchLines out;
    const qsizetype feeds = patch.count(QLatin1Char('\n'));
    // The pieces of a split at line feeds, the last one dropped when it is empty.
    out.total = feeds + (patch.endsWith(QLatin1Char('\n')) || patch.isEmpty() ? 0 : 1);
    qsizetype from = 0;
    while (out.shown.size() < std::min(out.total, kPatchLinesShown)) {
        qsizetype end = patch.indexOf(QLatin1Char('\n'), from);
        if (end < 0) end = patch.size();
        out.shown << patch.mid(from, end - from);
        from = end + 1;
    }
    return out;
}

QRgb patchLineColour(const QString& line) {
    if (line.startsWith(QLatin1Char('+')) && !line.startsWith(QLatin1String("+++"))) return objtone::positive;
    if (line.startsWith(QLatin1Char('-')) && !line.startsWith(QLatin1String("---"))) return objtone::danger;
    if (line.startsWith(QLatin1String("@@"))) return objtone::accent;
    return objtone::light;
}

PatchBlock::PatchBlock(QStringList lines, QWidget* parent) : QWidget(parent), _lines(std::move(lines)) {
    _font = monoStyle(AppTheme::textFont(kPatchFontPx));
    // Code is shown as typed: no ligatures or other shaping.
    _font.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetrics fm(_font);
    _lineHeight = fm.lineSpacing();
    _charWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    qsizetype longest = 0;
    for (int i = 0; i < _lines.size(); ++i) longest = std::max(longest, drawnText(i).size());
    _width = int(longest) * _charWidth + 2 * kPatchPad;
    setFixedSize(sizeHint());
}

QString PatchBlock::drawnText(int index) const {
    const QString& line = _lines.at(index);
    if (line.size() <= kDrawnChars) return line;
    return line.left(kDrawnChars) + QStringLiteral("…");
}

QSize PatchBlock::sizeHint() const { return {_width, int(_lines.size()) * _lineHeight + 2 * kPatchPad}; }

void PatchBlock::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), QColor::fromRgba(objtone::pageGround));
    p.setFont(_font);
    const QFontMetrics fm(_font);
    const int first = std::max(0, (event->rect().top() - kPatchPad) / _lineHeight);
    const int last = std::min(int(_lines.size()) - 1, (event->rect().bottom() - kPatchPad) / _lineHeight);
    for (int i = first; i <= last; ++i) {
        p.setPen(QColor::fromRgba(patchLineColour(_lines.at(i))));
        p.drawText(kPatchPad, kPatchPad + i * _lineHeight + fm.ascent(), drawnText(i));
    }
}

FilePatch::FilePatch(qint64 number, QString path, QWidget* parent)
    : QWidget(parent), _number(number), _path(std::move(path)), _read(this) {
    setObjectName(QStringLiteral("team-file-patch"));
    auto* column = flushColumn(this);
    _read.setSource(objectRead<FileDiff>([number, path = _path](ApiClient& c) { return c.teamProposalDiff(number, path); }));
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    render();
    launch(load());
}

QCoro::Task<> FilePatch::load() {
    // A retry shows the reading line, not the diff read before.
    _read.setValue(std::nullopt);
    return _read.read();
}

PatchBlock* FilePatch::block() const { return findChild<PatchBlock*>(); }

void FilePatch::render() {
    // Drawn anew only when what it shows changes: the reading line, a failure, a new answer.
    const quint64 shown = lookOf(failure().value_or(QString()), answer().has_value(), _read.answers());
    if (std::exchange(_shown, shown) != shown || !_body) replaceBody(this, _body, content());
}

QWidget* FilePatch::content() {
    if (const std::optional<QString> failure = this->failure())
        return inlineError(*failure, tiedTo(this, [this] { launch(load()); }));
    if (!answer()) return inlineLoading(tpv::s(tpv::kPatchReading));
    const FileDiff& answer = *this->answer();
    const PatchLines lines = patchLines(answer.patch);
    if (lines.shown.isEmpty()) return objNote(tpv::s(tpv::kPatchEmpty), std::nullopt, {}, QStringLiteral("team-patch-empty"));
    auto* body = new QWidget;
    auto* column = flushColumn(body, 8);
    if (lines.total > kPatchLinesShown) {
        column->addWidget(objNote(tpv::s(tpv::kPatchFirst) + QString::number(kPatchLinesShown) + tpv::s(tpv::kPatchOf) +
                                      QString::number(lines.total) + tpv::s(tpv::kPatchOnSite),
                                  objtone::warning, QStringLiteral("info"), QStringLiteral("team-patch-note")));
    } else if (answer.truncated) {
        column->addWidget(
            objNote(tpv::s(tpv::kPatchCut), objtone::warning, QStringLiteral("info"), QStringLiteral("team-patch-note")));
    }
    auto* scroll = new PatchScroll(new PatchBlock(lines.shown));
    scroll->setObjectName(QStringLiteral("patch-") + _path);
    column->addWidget(scroll);
    return body;
}

}  // namespace quandrel
