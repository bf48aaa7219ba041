#include "shell/chat/current/back_to_dorudod.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "l10n/chat_desk_texts.h"
#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "theme/section_list_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

BackToDorudod::BackToDorudod(std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), _onBack(std::move(onBack)),
      _button(new KitButton(ButtonKind::text, chat_desk_texts::sectionsBack, this)) {
    const SectionListStyle& st = style::sectionList;
    setObjectName(QStringLiteral("back-to-dorudod"));
    _button->setIconName(QStringLiteral("arrow_back"));
    _button->setAccent(QColor::fromRgba(st.pillArrow));
    _button->setFont(AppTheme::textFont(st.pillLabel, QFont::Bold));
    _hint = plainLabel(tx(chat_desk_texts::backEsc), AppTheme::textFont(st.pillHint), QColor::fromRgba(st.pillHintTone),
                       this);
    _hint->setObjectName(QStringLiteral("back-to-dorudod-esc"));
    auto* row = rowLayout(this, QMargins(4, 2, st.pillPadding, 2), 6);
    row->addWidget(_button);
    row->addWidget(_hint);
    connect(_button, &QPushButton::clicked, this, [this] {
        if (_onBack) _onBack();
    });
    qApp->installEventFilter(this);
}

BackToDorudod::~BackToDorudod() { qApp->removeEventFilter(this); }

bool BackToDorudod::somethingOver() const {
    if (_covered && _covered()) return true;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return true;
    const QWidget* top = window();
    for (const ModalSheet* sheet : top->findChildren<ModalSheet*>())
        if (sheet->isVisible()) return true;
    return false;
}

bool BackToDorudod::eventFilter(QObject* watched, QEvent* event) {
    // Key-down only, once per press: a repeat or a release is left alone.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && !somethingOver()) {
            // One key press reaches the filter once per widget it is offered to: take it at the first.
            if (_onBack) _onBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BackToDorudod::paintEvent(QPaintEvent*) {
    // One pill round the way back and its key.
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    QColor fill = t.surface;
    fill.setAlphaF(0.92f);
    p.setPen(QPen(t.outlineVariant, 1));
    p.setBrush(fill);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

bool BackToDorudod::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // The desk places the pill by hand: a new text (another language) resizes it here.
    if (event->type() == QEvent::LayoutRequest) adjustSize();
    return done;
}

}  // namespace quandrel
