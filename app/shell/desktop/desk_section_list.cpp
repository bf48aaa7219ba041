/*
 * Shows the sections as a grid of buttons on a centred panel and paints a veil behind it. Each
 * setSections call throws the old buttons away and makes new ones; a click hands the section to
 * the open callback, and a press beside the panel runs the close callback. Marks are looked up
 * while the buttons are built, so a changed set of marks needs another setSections call.
 */
#include "shell/desktop/desk_section_list.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "widgets/icon_view.h"
#include "widgets/plain_label.h"

namespace quandrel {
namespace {

// One section: its icon in its accent, its short label and its mark under it.
class DeskSectionItem final : public QPushButton {
public:
    DeskSectionItem(const ShellApp& app, const LiveMark* mark, QWidget* parent) : QPushButton(parent) {
        setObjectName(QStringLiteral("desk-section-") + app.id);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(132, 104);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(4, 8, 4, 4);
        column->setSpacing(4);
        auto* icon = new IconView(app.icon, 34, app.accent, this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* label = plainLabel(app.label(), AppTheme::textFont(12, 600), QColor::fromRgba(deskTone::text), this);
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignHCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
        if (mark) column->addWidget(mark->build(true, this), 0, Qt::AlignHCenter);
        column->addStretch(1);
    }
};

}  // namespace

DeskSectionList::DeskSectionList(std::function<void(const ShellApp&)> onOpen, std::function<void()> onClose,
                                 QWidget* parent)
    : QWidget(parent), _onOpen(std::move(onOpen)), _onClose(std::move(onClose)), _panel(new QWidget(this)),
      _grid(new QGridLayout(_panel)) {
    setObjectName(QStringLiteral("desk-section-list"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(_panel, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    _grid->setSpacing(6);
}

void DeskSectionList::setSections(const QList<ShellApp>& sections, const DeskMarks& marks) {
    // takeAt gives up the layout item but leaves its widget a child of the panel, so both are
    // deleted here.
    while (QLayoutItem* item = _grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A button is 132 wide and the grid's gap is 6, hence 138 a column, with 40 kept free at the
    // sides. A width of 500 gives 460 / 138 = 3 columns; a width of 100 gives 0, raised to 1
    // because the count divides i below.
    const int columns = std::max(1, std::min(6, (width() - 40) / 138));
    int i = 0;
    for (const ShellApp& app : sections) {
        const LiveMark* mark = nullptr;
        for (const auto& [id, m] : marks) {
            if (id == app.id) mark = &m;
        }
        auto* item = new DeskSectionItem(app, mark, _panel);
        // The section is captured by value, as the list it came from need not outlive this call.
        connect(item, &QPushButton::clicked, this, [this, app] {
            if (_onOpen) _onOpen(app);
        });
        _grid->addWidget(item, i / columns, i % columns);
        ++i;
    }
}

void DeskSectionList::setOpacity(qreal opacity) {
    _opacity = opacity;
    update();
}

void DeskSectionList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor veil = QColor::fromRgba(deskTone::scrim);
    // Scales the veil's own alpha; the panel and its buttons are not faded.
    veil.setAlphaF(veil.alphaF() * _opacity);
    p.fillRect(rect(), veil);
}

void DeskSectionList::mousePressEvent(QMouseEvent* event) {
    if (!_panel->geometry().contains(event->position().toPoint()) && _onClose) _onClose();
}

}  // namespace quandrel
