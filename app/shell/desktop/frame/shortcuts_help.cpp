/*
 * Draws a scrim with a centred panel of shortcut rows and closes through a callback given by the
 * owner. The rows come from a table kept for the whole run, but their widgets are built late, in
 * place, because their arrangement depends on the overlay's width. Showing and resizing both lead
 * to place, which rebuilds rows if needed and then measures and centres the panel. The button, the
 * keys and a tap outside all end in requestClose, which may destroy the overlay.
 */
#include "shell/desktop/frame/shortcuts_help.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/frame_texts.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

// Shared by the panel and its shadow, so that their corners match.
constexpr qreal kPanelRadius = 18;

// One key cap: its text in cyan on a faint white plate.
class ShortcutKeyCap final : public QWidget {
public:
    ShortcutKeyCap(const QString& text, QWidget* parent, const ShortcutsHelpStyle& st)
        : QWidget(parent), _st(st), _text(text) {
        setObjectName(QStringLiteral("ShortcutKeyCap"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF m(font());
        // Text 20.3 px wide gives a cap of 21 + 16 = 37 px. The font must be set before this is
        // measured.
        return QSize(int(std::ceil(m.horizontalAdvance(_text))) + 16, int(std::ceil(m.height())) + 8);
    }
    [[nodiscard]] QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(_st.capPlate));
        p.drawRoundedRect(QRectF(rect()), 7, 7);
        p.setFont(font());
        p.setPen(QColor::fromRgba(tone::cyan));
        p.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    // Held by reference, so the style object must outlive the cap.
    const ShortcutsHelpStyle& _st;
    QString _text;
};

// Absorbs taps: a tap on the panel never closes the help.
class ShortcutsPanel final : public QWidget {
public:
    ShortcutsPanel(QWidget* parent, const ShortcutsHelpStyle& st) : QWidget(parent), _st(st) {
        setObjectName(QStringLiteral("ShortcutsPanel"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor::fromRgba(_st.panelTop));
        fill.setColorAt(1, QColor::fromRgba(_st.panelBottom));
        p.setPen(QPen(QColor::fromRgba(_st.panelEdge), 1));
        p.setBrush(fill);
        // The half-pixel inset centres the 1 px edge on whole pixels and keeps it inside the
        // widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius, kPanelRadius);
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }

private:
    const ShortcutsHelpStyle& _st;
};

}  // namespace

// Both tables are built on the first call and live until the program ends, so the returned
// reference stays valid. Their texts are fixed from then on.
const QList<ShellShortcut>& shellShortcuts(bool digitKeys) {
    static const auto tableOf = [](bool digits) {
        QList<ShellShortcut> rows;
        for (const auto& row : frameTexts::shortcutRows) {
            if (row.digits && !digits) continue;
            ShellShortcut s;
            for (const char* key : row.keys)
                if (key) s.keys << QString::fromUtf8(key);
            s.text = QString::fromUtf8(row.text);
            rows << s;
        }
        return rows;
    };
    static const QList<ShellShortcut> withDigits = tableOf(true);
    static const QList<ShellShortcut> withoutDigits = tableOf(false);
    return digitKeys ? withDigits : withoutDigits;
}

ShortcutsHelp::ShortcutsHelp(std::function<void()> onClose, QWidget* parent, const ShortcutsHelpStyle& st,
                             bool digitKeys)
    : QWidget(parent), _st(st), _onClose(std::move(onClose)), _panel(new ShortcutsPanel(this, st)), _rowsBox(new QWidget),
      _close(new IconButton(QStringLiteral("close"), frameTexts::helpClose, nullptr)), _digitKeys(digitKeys) {
    setObjectName(QStringLiteral("shortcuts-help"));
    setAccessibleName(QStringLiteral("shortcuts-help"));
    setFocusPolicy(Qt::StrongFocus);

    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(_st.padding);
    column->setSpacing(_st.gap);
    auto* head = new QHBoxLayout;
    head->setSpacing(_st.headGap);
    auto* title = new ClampedText(l10n().pick(frameTexts::helpTitle), AppTheme::textFont(_st.titleSize, _st.titleWeight),
                                  [] { return QColor::fromRgba(tone::lightText); }, 1);
    head->addWidget(title, 1, Qt::AlignVCenter);
    _close->setColor(QColor::fromRgba(tone::lightText));
    // Focus has to stay on the overlay, whose keyPressEvent handles the closing keys; the scroll
    // area below refuses it for the same reason.
    _close->setFocusPolicy(Qt::NoFocus);
    // Queued so that the button finishes handling its click before the close can delete it.
    connect(_close, &QToolButton::clicked, this, &ShortcutsHelp::requestClose, Qt::QueuedConnection);
    head->addWidget(_close, 0, Qt::AlignVCenter);
    // The title and button were made without a parent; joining the panel's layout makes them its
    // children.
    column->addLayout(head);
    auto* rowsColumn = new QVBoxLayout(_rowsBox);
    rowsColumn->setContentsMargins(_st.rowsPadding);
    rowsColumn->setSpacing(_st.rowGap);
    auto* scroll = new FittingScroll(_rowsBox);
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);
}

int ShortcutsHelp::maxPanelWidth(int screenWidth) { return screenWidth >= 600 ? 560 : 520; }

void ShortcutsHelp::buildRows() {
    // The cast holds because the constructor gave _rowsBox a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(_rowsBox->layout());
    emptyBox(column, Emptied::later);
    // The old views point into widgets that are being replaced.
    _rows.clear();
    const QFont capFont = AppTheme::textFont(_st.capSize, _st.capWeight);
    const QFont textFont = AppTheme::textFont(_st.lineSize);
    for (const ShellShortcut& s : shellShortcuts(_digitKeys)) {
        auto* row = new QWidget(_rowsBox);
        RowView view;
        auto* capsBox = new QWidget(row);
        auto* caps = new WrapLayout(4, 4, capsBox);
        caps->setContentsMargins(0, 0, 0, 0);
        for (const QString& key : s.keys) {
            auto* cap = new ShortcutKeyCap(key, capsBox, _st);
            cap->setFont(capFont);
            caps->addWidget(cap);
            view.caps << cap;
        }
        auto* text = new ClampedText(s.text, textFont, [] { return QColor::fromRgba(tone::lightText); }, 12);
        text->setLineHeight(1.3);
        view.text = text;
        if (_capsAbove) {
            auto* lines = new QVBoxLayout(row);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(_st.capsAboveGap);
            lines->addWidget(capsBox);
            lines->addWidget(text);
        } else {
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(_st.capsBesideGap);
            // A fixed width lines up the start of the texts across rows, however many caps a row
            // has.
            capsBox->setFixedWidth(kKeyColumn);
            line->addWidget(capsBox, 0, Qt::AlignTop);
            line->addWidget(text, 1);
        }
        column->addWidget(row);
        // Rows made while the overlay shows would appear only later, after the panel was measured.
        row->show();
        _rows << view;
    }
    _built = true;
}

void ShortcutsHelp::place() {
    const bool above = width() < kNarrow;
    // Rows are rebuilt on the first call or when the width crosses kNarrow: going from 500 to 470
    // rebuilds them, going from 500 to 900 just measures again.
    if (!_built || above != _capsAbove) {
        _capsAbove = above;
        buildRows();
    }
    // A width of 500 gives min(520, 468) = 468, and 1000 gives 560. The outer max keeps the result
    // from going negative when the overlay is under 32 px wide.
    const int w = std::max(0, std::min(maxPanelWidth(width()), width() - 2 * kEdge));
    const int room = std::max(0, height() - 2 * kEdge);
    QLayout* l = _panel->layout();
    // Fresh rows must be laid out before the height is asked for, or the panel could be sized from
    // old figures.
    l->activate();
    // Wrapped text makes the height depend on the width, so w has to be settled first.
    const int wanted = l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
    // In an overlay 400 high the room is 368; content wanting 500 is cut to that and scrolls.
    const int h = std::min(room, wanted);
    _panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void ShortcutsHelp::resizeEvent(QResizeEvent*) { place(); }

void ShortcutsHelp::showEvent(QShowEvent*) {
    place();
    // Takes the keys once it has been drawn.
    QTimer::singleShot(0, this, [this] {
        // The overlay may be hidden again before the timer fires. If it is destroyed instead,
        // having it as the timer's context drops the call.
        if (isVisible()) setFocus(Qt::OtherFocusReason);
    });
}

void ShortcutsHelp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(_st.scrim));
    // A soft shadow under the panel.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box = QRectF(_panel->geometry()).translated(0, 8);
    // Ten layers go from 20 px outside the box down to 2 px, so they overlap most next to the
    // panel. The radius grows by the same amount, 38 at the outermost, which keeps the corners
    // concentric. The panel is a child widget and is painted on top.
    for (int i = 10; i >= 1; --i) {
        p.setBrush(QColor::fromRgba(_st.panelShadow));
        p.drawRoundedRect(box.adjusted(-i * 2.0, -i * 2.0, i * 2.0, i * 2.0), kPanelRadius + i * 2.0, kPanelRadius + i * 2.0);
    }
}

void ShortcutsHelp::keyPressEvent(QKeyEvent* e) {
    // The question mark is matched by its text because the key that types it differs between
    // keyboard layouts.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F1 || e->text() == QLatin1String("?")) {
        e->accept();
        requestClose();
        return;
    }
    e->ignore();  // for the views around it
}

void ShortcutsHelp::mousePressEvent(QMouseEvent* e) {
    // Remembered for the release: a press that begins on the panel and ends on the scrim must not
    // close the help.
    _pressedOutside = !_panel->geometry().contains(e->position().toPoint());
    e->accept();
}

void ShortcutsHelp::mouseReleaseEvent(QMouseEvent* e) {
    const bool outside = _pressedOutside && !_panel->geometry().contains(e->position().toPoint());
    // Cleared before requestClose, after which no member may be touched because the overlay may be
    // gone.
    _pressedOutside = false;
    e->accept();
    if (outside) requestClose();
}

void ShortcutsHelp::requestClose() {
    // The desktop may take the overlay away while it closes it.
    if (!_onClose) return;
    // The local copy keeps the callable alive until it returns, even if the call destroys this
    // object and _onClose with it.
    auto call = _onClose;
    call();
}

}  // namespace quandrel
